// CItem: the automatic label (the item's name written into the map without a label item):
// centred on a closed item, wrapped into its box when it does not fit there, along each subpath
// of an open item; and the label's area added to redraw rectangles.
#include <cmath>
#include <memory>
#include <string>

#include "items/core/Item.h"
#include "gdiplus/GdiplusString.h"
#include "geometry/text/TextOnPath.h"
#include "items/core/DirtyRect.h"
#include "properties/ItemProperties.h"

using namespace Gdiplus;

namespace {

// The colour's red, green and blue with the alpha of an opacity in percent.
Color WithOpacity(const Color& colour, double opacity)
{
    // Truncated, not rounded: 50 percent gives 127.5 and so an alpha of 127, while 100 percent
    // gives 255.
    const double a = std::trunc(opacity * 255.0 / 100.0);
    // Clamped before the cast, because converting a double outside BYTE's range is undefined. An
    // opacity of 150 gives 382 and ends at 255; a NaN or infinite one becomes 0, fully
    // transparent.
    const BYTE alpha = static_cast<BYTE>(std::isfinite(a) ? std::fmin(std::fmax(a, 0.0), 255.0) : 0.0);
    return Color(alpha, colour.GetR(), colour.GetG(), colour.GetB());
}

} // namespace

// Closed items return from their own branch, so autoLabelBounds is reset and filled only for open
// items. AddAutoLabelRect reads it later, which makes its answer as recent as the last label drawn
// here.
void CItem::DrawAutoLabel(Graphics* graphics, wxString face, Color colour, double size, double opacity, double scale)
{
    if (!showAutoLabel || !visible || graphics == nullptr)
        return;
    CItemProperties* record = GetProperties();
    if (record == nullptr)
        return;
    const wxString name = record->m_name.GetName();
    if (name.empty())
        return;
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr)
        return;
    const Color fill = WithOpacity(colour, opacity);

    if (pathType == PATH_KIND_CLOSED) {
        const std::u16string faceName = ToGdiplusString(face);
        const std::u16string text = ToGdiplusString(name);
        const INT length = static_cast<INT>(text.size());
        FontFamily family(faceName.c_str());
        SolidBrush brush(fill);
        StringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);

        const PointF centre = FindCentroid(itemPath);
        // A 1000 by 1000 box around the scaled centroid, so that centre alignment puts the text on
        // it. A centroid of (200, 100) at scale 2 gives (400, 200) and a box starting at (-100,
        // -300).
        const RectF layout(static_cast<REAL>(centre.X * scale - 500.0), static_cast<REAL>(centre.Y * scale - 500.0),
                           1000.0f, 1000.0f);
        const REAL emSize = static_cast<REAL>(size * scale);
        GraphicsPath textPath;
        // This path is only measured, never drawn; it shares layout, format and em size with the
        // DrawString below so that its bounds stand for the drawn text.
        textPath.AddString(text.c_str(), length, &family, FontStyleRegular, emSize, layout, &format);
        RectF tb;
        textPath.GetBounds(&tb);

        // Flatten and Transform change a path in place, so they work on a clone and the item's own
        // path stays as it is.
        std::unique_ptr<GraphicsPath> outline(itemPath->Clone());
        outline->Flatten(nullptr, 0.25f);
        Matrix toTarget;
        toTarget.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        outline->Transform(&toTarget);

        Font font(&family, emSize, FontStyleRegular, UnitPixel);
        // The text fits when all four corners of its bounds lie inside the filled outline; both
        // are in target units by now.
        const bool fits = outline->IsVisible(tb.X, tb.Y) && outline->IsVisible(tb.X, tb.Y + tb.Height) &&
                          outline->IsVisible(tb.X + tb.Width, tb.Y) &&
                          outline->IsVisible(tb.X + tb.Width, tb.Y + tb.Height);
        if (fits) {
            graphics->DrawString(text.c_str(), length, &font, layout, &format, &brush);
        } else {
            // Wrapped into the outline's box, whole lines only, an ellipsis where lines run out.
            format.SetTrimming(StringTrimmingEllipsisCharacter);
            format.SetFormatFlags(format.GetFormatFlags() | StringFormatFlagsLineLimit);
            RectF box;
            outline->GetBounds(&box);
            graphics->DrawString(text.c_str(), length, &font, box, &format, &brush);
        }
        return;
    }

    if (pathType != PATH_KIND_OPEN)
        return;
    CTextOnPath label;
    label.SetPostionFlip(true);
    label.SetRepeatAfterLength(true);
    // The size goes in unscaled here, unlike emSize above; the scale is passed to BuildTextOnPath
    // instead.
    label.SetFont(face, FontStyleRegular, fill, size);
    label.SetText(name);
    autoLabelBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    GraphicsPathIterator figures(itemPath);
    GraphicsPath subpath;
    BOOL closed = FALSE;
    while (figures.NextSubpath(&subpath, &closed) > 0) {
        label.BuildTextOnPath(&subpath, scale);
        label.DrawTextOnPath(graphics, nullptr, 1.0);
        RectF area(0.0f, 0.0f, 0.0f, 0.0f);
        for (GraphicsPath* glyph : label.GetGlyphPaths()) {
            RectF g;
            glyph->GetBounds(&g);
            // A width of 0 marks an area with nothing in it yet. Glyphs without an outline, such
            // as spaces, measure as an empty rectangle at the origin and are left out, since
            // joining one would stretch the area to (0, 0).
            if (area.Width == 0.0f)
                area = g;
            else if (g.Width != 0.0f)
                area = JoinRects(area, g);
        }
        if (area.Width != 0.0f)
            autoLabelBounds = autoLabelBounds.Width == 0.0f ? area : JoinRects(autoLabelBounds, area);
        subpath.Reset();
    }
}

void CItem::AddAutoLabelRect(RectF* rect)
{
    if (rect == nullptr)
        return;
    if (autoLabelBounds.Width != 0.0f && autoLabelBounds.Height != 0.0f) {
        AddDirtyRect(*rect, autoLabelBounds);
        // The margin grows the whole rectangle, not just the label's part; the dangle is added
        // afterwards and gets none.
        rect->Inflate(1.0f, 1.0f);
    }
    const RectF dangle = GetDangle();
    if (dangle.Width != 0.0f && dangle.Height != 0.0f)
        AddDirtyRect(*rect, dangle);
}
