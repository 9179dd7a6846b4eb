// The action hint: its state, measuring and drawing.
#include "view/ActionHintOverlay.h"

#include <algorithm>
#include <wx/intl.h>
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"

using namespace Gdiplus;

namespace {

// Turns a hint's type, point and name into a label beside that point, or strokes an outline when
// no point is set. Setters store the state, and the next draw uses it up: a drawn point or outline
// is cleared, so each has to be set again to show again. Measuring and drawing share BuildText,
// which keeps their placement the same for equal arguments. Text is laid out in zoomed pixels,
// while recorded rectangles are converted back to map pixels. Each table entry pairs an
// instruction with whether the item's name follows it.
struct HintText {
    const char* text;
    bool name;
};

// The index is the hint type's value, so entries can't be reordered alone; DrawActionHint also
// tests 24 and 25 by number. The strings are the translation keys, line breaks included.
const HintText kHints[26] = {
    {"Click to Start \r\n Following", true},
    {"Click to Continue \r\n Following", true},
    {"Click to Start Partitioning", true},
    {"Click to Finish Partitioning", true},
    {"Click to Continue Partitioning", true},
    {"Click to Partition", true},
    {"Click to Create Delta", false},
    {"Click to Start River", false},
    {"Click to End River", false},
    {"Click to Start Branch", false},
    {"Click to Merge", false},
    {"Click to Finish", false},
    {"Release to Merge", false},
    {"Click to Start Adding to", true},
    {"Click to Finish Adding to", true},
    {"Click to Add", false},
    {"Click to Start Subtracting from", true},
    {"Click to Finish Subtracting from", true},
    {"Click to Subtract", false},
    {"Click to Set Start Angle", false},
    {"Click to Set End Angle", false},
    {"Click to Start Bridge", false},
    {"Click to End Bridge", false},
    {"Click to Create Branch", false},
    {"Release to \r\n Change Parent", false},
    {"Shift + Release to Change \r\n Parent to", true},
};

const Color kDotColor(0xFFB5E61DU);

// Exact float comparison works here because -1 is assigned as a marker, not computed.
bool NoPoint(const PointF& p)
{
    return p.X == -1.0f || p.Y == -1.0f;
}

} // namespace

wxString CActionHintOverlay::GetHintText(ActionHintType type)
{
    // The enum is int-based, so both ends are checked before the table is indexed.
    if (type < 0 || type > 25)
        return wxString();
    return wxString(kHints[type].text);
}

bool CActionHintOverlay::HintTakesName(ActionHintType type)
{
    return type >= 0 && type <= 25 && kHints[type].name;
}

// Leaves any outline in place: a set point takes precedence in DrawActionHint, and the outline
// waits for a draw without one.
void CActionHintOverlay::SetHighlightPoint(PointF point, ActionHintType type, const wxString& text)
{
    highlightPoint = point;
    hintType = type;
    wxString shortened = text.length() > 14 ? text.Left(14) + "..." : text;
    name = shortened.IsEmpty() ? wxString() : " " + shortened;
}

void CActionHintOverlay::Invalidate()
{
    highlightPoint = PointF(-1.0f, -1.0f);
    highlightOutline.clear();
    previousRect = RectF();
    previousHighlightRect = RectF();
}

bool CActionHintOverlay::IsValid() const
{
    const bool pointSet = highlightPoint.X != -1.0f || highlightPoint.Y != -1.0f;
    // An outline counts whatever the type, since drawing it never consults the type.
    return (hintType != ACTION_HINT_NONE && pointSet) || !highlightOutline.empty();
}

RectF CActionHintOverlay::ToMapRect(const RectF& P, double zoom)
{
    // The 33 pixel margin is added before dividing, so it shrinks in map units as zoom grows. At
    // zoom 2, path bounds (133, 83, 100, 20) become (50, 25, 83, 43).
    return RectF(REAL((P.X - 33.0) / zoom), REAL((P.Y - 33.0) / zoom), REAL((P.Width + 66.0) / zoom),
                 REAL((P.Height + 66.0) / zoom));
}

RectF CActionHintOverlay::BuildText(Graphics* graphics, double zoom, PointF scroll, wxRect client, double c,
                                    GraphicsPath* path, RectF* measured, PointF* origin)
{
    // Only the instruction is translated; the name already carries its leading blank.
    wxString text = wxGetTranslation(GetHintText(hintType));
    if (HintTakesName(hintType))
        text += name;
    const std::u16string wide = ToGdiplusString(text);
    const double d = 10.0 * c;
    FontFamily family(reinterpret_cast<const WCHAR*>(u"Arial"));
    const REAL size = REAL(13.0 * c);
    Font font(&family, size, FontStyleRegular, UnitPixel);
    RectF M;
    graphics->MeasureString(reinterpret_cast<const WCHAR*>(wide.c_str()), INT(wide.size()), &font, PointF(0, 0), &M);
    const double x = highlightPoint.X, y = highlightPoint.Y;
    double o = 1.5 * d;
    // Text goes left of the point when it would not fit on the right. With a client 800 wide from
    // 0, text 200 wide and c = 1, the switch comes at window x 584, and the offset becomes -215.
    if ((client.x + client.width - 1) - M.Width - 1.5 * d <= x * zoom - scroll.X)
        o = -1.5 * d - M.Width;
    // The bubble (the text and 5 px around it, its outline) stays inside the shown map, where
    // the paints reach: moved right or down where it would start before the area, up where it
    // would end past it.
    const double inset = 7.0;
    const double left = scroll.X + client.x + inset, top = scroll.Y + client.y + inset;
    const double bottom = scroll.Y + client.y + client.height - inset;
    double tx = x * zoom + o;
    double ty = y * zoom - 0.5 * M.Height;
    tx = std::max(tx, left - M.X);
    // The top limit is applied last, so text taller than the area keeps its beginning visible.
    ty = std::max(std::min(ty, bottom - M.Height - M.Y), top - M.Y);
    const PointF T{REAL(tx), REAL(ty)};
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    // Winding fill keeps overlapping glyph contours solid.
    path->SetFillMode(FillModeWinding);
    path->AddString(reinterpret_cast<const WCHAR*>(wide.c_str()), INT(wide.size()), &family, FontStyleRegular, size,
                    T, &format);
    *measured = M;
    *origin = T;
    RectF bounds;
    path->GetBounds(&bounds);
    return bounds;
}

RectF CActionHintOverlay::GetCurrentBounds(double zoom, PointF scroll, wxRect client, double contentScale)
{
    if (hintType == ACTION_HINT_REFUSED || hintType == ACTION_HINT_NONE)
        return RectF();
    // One pixel is enough: this graphics only serves to measure text. The point is not cleared, so
    // a draw can follow.
    Bitmap scratch(1, 1, PixelFormat32bppARGB);
    Graphics graphics(&scratch);
    GraphicsPath path;
    RectF M;
    PointF T;
    return ToMapRect(BuildText(&graphics, zoom, scroll, client, contentScale, &path, &M, &T), zoom);
}

void CActionHintOverlay::DrawActionHint(Graphics* graphics, double zoom, PointF scroll, wxRect client,
                                        double c)
{
    if (NoPoint(highlightPoint)) {
        if (highlightOutline.empty()) {
            previousRect = RectF();
            previousHighlightRect = RectF();
            return;
        }
        GraphicsPath polygon;
        polygon.AddPolygon(highlightOutline.data(), INT(highlightOutline.size()));
        RectF B;
        // Bounds are taken before scaling, which leaves them in map pixels. Scaling the path
        // instead of the graphics keeps the pen one pixel wide.
        polygon.GetBounds(&B);
        Matrix scale(REAL(zoom), 0, 0, REAL(zoom), 0, 0);
        polygon.Transform(&scale);
        Pen pen(kDotColor, 1.0f);
        graphics->DrawPath(&pen, &polygon);
        if (highlightPoint.X != -1.0f)
            RectF::Union(previousRect, previousRect, B);
        else
            previousRect = B;
        previousRect.Inflate(4.0f, 4.0f);
        previousHighlightRect = previousRect;
        highlightOutline.clear();
        return;
    }

    const SmoothingMode smoothing = graphics->GetSmoothingMode();
    const TextRenderingHint textHint = graphics->GetTextRenderingHint();
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    const double d = 10.0 * c;
    const double x = highlightPoint.X, y = highlightPoint.Y;
    // The two release hints, 24 and 25, show text without a dot.
    if (hintType != 24 && hintType != 25 && hintType != ACTION_HINT_REFUSED) {
        const RectF dot(REAL(x * zoom - d / 2), REAL(y * zoom - d / 2), REAL(d), REAL(d));
        SolidBrush fill(kDotColor);
        graphics->FillEllipse(&fill, dot);
        Pen black(Color(0xFF000000U), 4.0f);
        graphics->DrawEllipse(&black, dot);
        const double ring = 12.0 * c;
        Pen white(Color(0xFFFFFFFFU), 2.0f);
        // At c = 1 the black stroke spans radii 3 to 7 and this ring covers 5 to 7, leaving green,
        // black, then white outwards.
        graphics->DrawEllipse(&white, RectF(REAL(x * zoom - ring / 2), REAL(y * zoom - ring / 2), REAL(ring), REAL(ring)));
    }
    if (hintType != ACTION_HINT_REFUSED) {
        GraphicsPath text;
        RectF M;
        PointF T;
        const RectF P = BuildText(graphics, zoom, scroll, client, c, &text, &M, &T);
        // M was measured from (0, 0), so the text origin T is added.
        const RectF bubble(M.X + T.X - 5.0f, M.Y + T.Y - 5.0f, M.Width + 10.0f, M.Height + 10.0f);
        Pen outline(Color(0xC8000000U), 2.0f);
        SolidBrush back(Color(0x78FFFFFFU));
        DrawRoundedMarquee(graphics, &outline, &back, &bubble, nullptr, 6.0, true, true);
        Pen halo(Color(0xFFFFFFFFU), REAL(3.0 * c));
        halo.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        halo.SetLineJoin(LineJoinRound);
        // Stroked before the fill, so the ink covers the halo's inner half and leaves 1.5 c around
        // the letters.
        graphics->DrawPath(&halo, &text);
        SolidBrush ink(Color(0xFF000000U));
        graphics->FillPath(&ink, &text);
        previousRect = ToMapRect(P, zoom);
    }
    // A refused hint gets here too: its point is used up, while previousRect keeps its earlier
    // value.
    highlightPoint = PointF(-1.0f, -1.0f);
    graphics->SetSmoothingMode(smoothing);
    graphics->SetTextRenderingHint(textHint);
}
