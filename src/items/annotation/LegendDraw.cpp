// CLegendItem: the box (live, into its own bitmap, to SVG), the samples with their automatic
// texts, and the combined bitmap redrawn whole or inside a changed rectangle.
#include <cmath>
#include <memory>

#include "geometry/Utilities.h"
#include "gdiplus/GdiplusAdditions.h"
#include "io/SvgGraphics.h"
#include "items/annotation/LabelText.h"
#include "items/annotation/LegendItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;
using itemfigures::IsUnsetEither;
using itemfigures::LastPointOf;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// The largest combined bitmap: the raster surfaces' side limit and 2^28 pixels.
constexpr double kMaxPixels = double(1 << 28);

// The layer-mask bit of a sample kind.
unsigned long long LayerBit(ItemType kind)
{
    // Each kind has a bit of its own, one of them above 32 bits, so the mask needs the 64-bit
    // type. An unknown kind gives 0, and DrawChildren therefore never draws it.
    switch (kind) {
    case ITEM_REGION: return 0x2ULL;
    case ITEM_CONTOUR_REGION: return 0x400000000ULL;
    case ITEM_WATER: return 0x4ULL;
    case ITEM_RIVER: return 0x8ULL;
    case ITEM_ROAD: return 0x40ULL;
    case ITEM_RAILROAD: return 0x2000000ULL;
    case ITEM_TRAVEL_ROUTE: return 0x80ULL;
    case ITEM_BOUNDARY: return 0x20ULL;
    case ITEM_SHAPE: return 0x4000000ULL;
    case ITEM_LINE: return 0x8000000ULL;
    case ITEM_FEATURE: return 0x10ULL;
    case ITEM_LABEL: return 0x100ULL;
    default: return 0ULL;
    }
}

// Whether something drawn within r can reach the clip bounds (one pixel of slack).
bool MeetsClip(const RectF& r, const RectF& clip)
{
    // The limits are inclusive. A rectangle from 0 to 10 meets a clip starting at 11 but not one
    // starting at 11.5.
    return r.X - 1 <= clip.X + clip.Width && clip.X <= r.X + r.Width + 1 && r.Y - 1 <= clip.Y + clip.Height &&
           clip.Y <= r.Y + r.Height + 1;
}

RectF Scaled(const RectF& r, double s)
{
    return RectF(static_cast<REAL>(r.X * s), static_cast<REAL>(r.Y * s), static_cast<REAL>(r.Width * s),
                 static_cast<REAL>(r.Height * s));
}

// The map area the combined bitmap covers for bounds g: from g's corner in whole units, g's size
// rounded up (as the bitmap is made and placed).
RectF CombinedArea(const RectF& g)
{
    // The corner is cut toward zero, so bounds (12.7, 5, 30.2, 10) become (12, 5, 31, 10).
    // PreRenderCombined places and sizes its bitmap by the same rounding; if one changes, printed
    // samples are cut at a different edge than those on screen.
    return RectF(static_cast<REAL>(static_cast<int>(g.X)), static_cast<REAL>(static_cast<int>(g.Y)),
                 static_cast<REAL>(std::ceil(static_cast<double>(g.Width))),
                 static_cast<REAL>(std::ceil(static_cast<double>(g.Height))));
}

} // namespace

// ---------------------------------------------------------------- the box

void CLegendItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    // The shift, preview and zoom below act on a clone and leave the stored box unchanged.
    std::unique_ptr<GraphicsPath> copy(boxPath->Clone());
    RectF b = GetBounds(false);
    // In its own bitmap the box starts at pixel (0, 0), so the corner of its bounds is moved there
    // before scaling.
    if (ownBitmap) {
        Matrix shift;
        shift.Translate(-b.X, -b.Y);
        copy->Transform(&shift);
    }
    // No render slot yet means that the box is still being drawn.
    const bool temporary = renderBitmap == nullptr;
    const double ratio =
        static_cast<double>(toolSettings.ProportionHeight) / static_cast<double>(toolSettings.ProportionWidth);
    if (temporary && live && !ownBitmap) {
        // While drawing, the pending segment is attached to the end of the path; without one, the
        // shape tool's preview is added.
        if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
            copy->AddPath(previewSegment, true);
        } else {
            AddShapeToolPreview(*this, copy.get(), toolSettings, ratio, graphics, scale);
        }
        // Measured again with the preview included and before the zoom, so these bounds are still
        // in map units.
        b = GetBounds(copy.get(), false);
    }
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    const bool fixedTool = toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize;
    if (temporary) {
        // These bounds are kept after the zoom, in drawing units. With no starting point they are
        // emptied, except for a fixed-size shape, which has a preview before any click.
        if (!IsUnsetEither(startingPoint) || fixedTool)
            copy->GetBounds(&previewBounds);
        else
            previewBounds = kEmpty;
    }
    RectF r;
    copy->GetBounds(&r);

    const bool dragging = appData.m_bDragging;
    const bool pointEdited = selected && appData.GetTool() == TOOL_POINTS_EDIT;
    // Fill and texture are left out while the box is drawn live, dragged or edited by its points;
    // the outline is still drawn.
    if ((!temporary || !live) && !dragging && !pointEdited) {
        const CPropertySolidFill fill = properties.GetFillProperties();
        if (fill.GetShow()) {
            const auto alpha = static_cast<ARGB>(AlphaOfOpacity(fill.GetOpacity()));
            // The opacity replaces the top byte of the colour: 0xFF336699 with alpha 0x80 becomes
            // 0x80336699.
            SolidBrush brush(Color((fill.GetColor().GetValue() & 0xFFFFFFu) | (alpha << 24)));
            graphics->FillPath(&brush, copy.get());
        }
        if (properties.GetTextureProperties().GetShow() && textureImageList != nullptr)
            DrawBackgroundImage(true, textureImageList, PointF(r.X, r.Y), scale, properties.GetTextureProperties(), graphics,
                                copy.get(), Scaled(r, scale), false);
    }
    const CPropertyOutline border = properties.GetBorderProperties();
    const bool force = temporary && live;
    // A textured border is used only for finished drawing. Live drawing, dragging and point
    // editing fall back to the plain outline.
    if (border.GetShow() && !dragging && !pointEdited && border.GetTexture().GetShow() &&
        textureImageList != nullptr && !live) {
        // Turns curves into short straight pieces before the texture is laid along the path.
        copy->Flatten(nullptr, 0.25f);
        CPropertySolidFill band;
        band.Set(true, border.GetOpacity(), border.GetColor(), static_cast<OutlineStyle>(0));
        CUtilities::DrawTextureAlongPath(graphics, textureImageList, copy.get(), nullptr, border.GetTexture(), band,
                                         appData.m_previewQuality, border.GetSize() * scale,
                                         border.GetTexture().GetScale() / 100.0 * scale, false, 0,
                                         Scaled(b, scale), true, ownBitmap, false);
    } else {
        DrawItemOutline(graphics, copy.get(), border, scale, force);
    }
    // Marks where the drawing began. A fixed-size shape needs no such mark.
    if (temporary && live && !fixedTool)
        DrawStartingPoint(graphics, startingPoint, scale);
}

void CLegendItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    const CPropertySolidFill fill = properties.GetFillProperties();
    const CPropertyOutline border = properties.GetBorderProperties();
    const bool showFill = fill.GetShow();
    const bool showBorder = border.GetShow();
    // With neither fill nor border shown, nothing is written to the output.
    if (!showFill && !showBorder)
        return;
    const auto fillAlpha = static_cast<ARGB>(AlphaOfOpacity(fill.GetOpacity()));
    const auto borderAlpha = static_cast<ARGB>(AlphaOfOpacity(border.GetOpacity()));
    SolidBrush brush(Color((fill.GetColor().GetValue() & 0xFFFFFFu) | (fillAlpha << 24)));
    Pen pen(Color((border.GetColor().GetValue() & 0xFFFFFFu) | (borderAlpha << 24)),
            static_cast<REAL>(border.GetSize() * scale));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    pen.SetDashStyle(static_cast<DashStyle>(border.GetStyle()));
    std::unique_ptr<GraphicsPath> copy(boxPath->Clone());
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    // At least one of the two is shown by now, so the last branch means fill without border.
    if (showFill && showBorder)
        graphics->DrawFilledPath(&brush, &pen, copy.get());
    else if (showBorder)
        graphics->DrawPath(&pen, copy.get());
    else
        graphics->FillPath(&brush, copy.get());
}

// ---------------------------------------------------------------- samples and texts

bool CLegendItem::DrawChildren(Graphics* graphics, double scale, unsigned long long layers, bool,
                               bool selectedOnly)
{
    if (graphics == nullptr)
        return false;
    // The caller's clip is saved here and put back before returning.
    Region kept;
    graphics->GetClip(&kept);
    // The samples and texts are cut where the combined bitmap ends, as the window shows them: a
    // sample moved or flipped past the box is not drawn outside it in a print or an export.
    Region inside(Scaled(CombinedArea(GetBoundsWithDangle()), scale));
    // Cutting the caller's clip with the legend's area keeps both limits in force.
    inside.Intersect(&kept);
    graphics->SetClip(&inside, CombineModeReplace);
    bool drawn = false;
    for (ItemType kind : kDrawOrder) {
        // Sets the clip anew before the labels, so that one left behind by an earlier sample's
        // Draw does not cut them.
        if (kind == ITEM_LABEL)
            graphics->SetClip(&inside, CombineModeReplace);
        if ((layers & LayerBit(kind)) == 0)
            continue;
        // Within a kind, list order is drawing order, which is what AddFeature's placements rely
        // on.
        for (CItem* sample : *GetItemArrayForItem(kind)) {
            if (!sample->GetVisibility() || (selectedOnly && !sample->IsSelected()))
                continue;
            sample->Draw(graphics, false, false, scale);
            drawn = true;
        }
    }
    // The texts again start from the full area. They depend on the label setting alone and not on
    // the layer mask or the selection, and they do not count toward the return value.
    graphics->SetClip(&inside, CombineModeReplace);
    if (properties.GetLabelShow())
        DrawAutoLegendLabels(graphics, scale);
    graphics->SetClip(&kept, CombineModeReplace);
    return drawn;
}

// The style bits add up, so bold with underline gives 1 + 4 = 5. Measuring and drawing both take
// the style from here, which keeps the measured text as wide as the drawn one.
int CLegendItem::GetFontStyle()
{
    const CPropertyFont font = properties.GetFontProperties();
    int style = FontStyleRegular;
    if (font.GetBold())
        style |= FontStyleBold;
    if (font.GetItalic())
        style |= FontStyleItalic;
    if (font.GetUnderlined())
        style |= FontStyleUnderline;
    // A family that lacks the style is still asked for it: the text library makes the font
    // with a synthesised style.
    return style;
}

// Draws each visible sample's name to its right. If the font can't be made, no text is drawn at
// all.
void CLegendItem::DrawAutoLegendLabels(Graphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    const CPropertyFont face = properties.GetFontProperties();
    FontFamily family(labeltext::Utf16(face.GetFace()).c_str());
    if (!family.IsAvailable())
        return;
    const double size = face.GetSize();
    Font font(&family, static_cast<REAL>(size * scale), GetFontStyle(), UnitPixel);
    if (!font.IsAvailable())
        return;
    // Text is always opaque, whatever alpha the stored colour carries.
    SolidBrush brush(Color(face.GetColor().GetValue() | 0xFF000000u));
    StringFormat format;
    switch (properties.GetFontAlignment()) {
    case 0: format.SetAlignment(StringAlignmentNear); break;
    case 1: format.SetAlignment(StringAlignmentCenter); break;
    case 2: format.SetAlignment(StringAlignmentFar); break;
    default: break;
    }
    // Texts wholly outside the clip are passed over: they would draw nothing.
    RectF clip;
    graphics->GetClipBounds(&clip);
    std::vector<CItem*> samples;
    GetAllChildrenVector(&samples);
    for (CItem* sample : samples) {
        // Hidden samples get no text, and label samples are texts already.
        if (!sample->GetVisibility() || sample->GetItemType() == ITEM_LABEL)
            continue;
        const RectF b = sample->GetBounds(false);
        // The gap of 5 is added after scaling. Bounds (10, 20, 40, 30) with size 12 give (55, 29)
        // at scale 1, as LabelBox does, and (50 * 2 + 5, 30 + 40 - 12) = (105, 58) at scale 2,
        // with a box of 400 by 400.
        const RectF layout(static_cast<REAL>((static_cast<double>(b.X) + b.Width) * scale + 5.0),
                           static_cast<REAL>((b.Height * scale * 0.5 + b.Y * scale) - size * scale * 0.5),
                           static_cast<REAL>(200.0 * scale), static_cast<REAL>(200.0 * scale));
        CItemProperties* record = sample->GetProperties();
        // The test uses the whole layout box, so a short name may be drawn although its letters
        // miss the clip, but no visible one is skipped for that reason.
        if (record == nullptr || !MeetsClip(layout, clip))
            continue;
        const std::u16string text = labeltext::Utf16(record->m_name.GetName());
        graphics->DrawString(text.c_str(), static_cast<INT>(text.size()), &font, layout, &format, &brush);
    }
}

// ---------------------------------------------------------------- the combined bitmap

void CLegendItem::PreRenderCombined(bool, wxString, RectF dirty, bool)
{
    // Both slots must be set: the combined bitmap goes into the second and is built from the
    // first.
    if (renderBitmap == nullptr || secondRenderBitmap == nullptr)
        return;
    // An empty rectangle asks for the whole bitmap; growing it by the selected samples' texts
    // first would redraw only those texts and leave a changed box stale.
    if (dirty.Width != 0.0f && dirty.Height != 0.0f)
        AddAllSelectedItemLabelBounds(&dirty);
    // The whole pixels that hold the rectangle: its size alone, rounded up from a corner rounded
    // down, would leave out the last row or column of one that starts inside a pixel.
    int x0 = static_cast<int>(std::floor(dirty.X));
    int y0 = static_cast<int>(std::floor(dirty.Y));
    // For 10.6 with size 5 the start is 10 and the end is ceil(15.6) = 16, so 6 pixels are taken;
    // rounding up the size alone would give 5 and stop at 15. A size of 0 stays 0 and keeps its
    // meaning of a whole redraw.
    const auto span = [](REAL from, REAL size, int start) {
        return size == 0.0f ? 0 : static_cast<int>(std::ceil(static_cast<double>(from) + size)) - start;
    };
    int w = span(dirty.X, dirty.Width, x0);
    int h = span(dirty.Y, dirty.Height, y0);
    // Two rectangles are in play: the box's bounds, where its own bitmap sits, and the larger area
    // with overhang that the combined bitmap covers.
    const RectF b = GetBounds(false);
    const RectF g = GetBoundsWithDangle();
    const double wd = std::ceil(static_cast<double>(g.Width));
    const double hd = std::ceil(static_cast<double>(g.Height));

    // During a drag the changed rectangles grow into one, stored as x, y, width, height. (10, 10,
    // 20, 20) with (25, 5, 10, 10) becomes (10, 5, 25, 25). A stored rectangle without width or
    // height is simply replaced.
    if (appData.m_bDragging) {
        int* acc = dragRenderRect;
        if (acc[2] != 0 && acc[3] != 0) {
            const int left = std::min(acc[0], x0), top = std::min(acc[1], y0);
            const int right = std::max(acc[0] + acc[2], x0 + w), bottom = std::max(acc[1] + acc[3], y0 + h);
            acc[0] = left; acc[1] = top; acc[2] = right - left; acc[3] = bottom - top;
        } else {
            acc[0] = x0; acc[1] = y0; acc[2] = w; acc[3] = h;
        }
    }

    // A reference to the slot itself, so the owner of the pointer sees every replacement and each
    // null.
    Bitmap*& bitmap = *secondRenderBitmap;
    // A bitmap too large to make is dropped rather than kept, since the old one would show an
    // outdated legend.
    if (!BitmapSizeFits(wd, hd, kMaxPixels)) {
        delete bitmap;
        bitmap = nullptr;
        return;
    }
    const INT W = static_cast<INT>(wd);
    const INT H = static_cast<INT>(hd);
    // Pixels are kept only for a partial redraw into a bitmap of unchanged size. Otherwise a new
    // one is made and the rectangle grows to the whole area.
    const bool reuse = bitmap != nullptr && w != 0 && h != 0 && static_cast<INT>(bitmap->GetWidth()) == W &&
                       static_cast<INT>(bitmap->GetHeight()) == H;
    if (!reuse) {
        // The old bitmap goes first, so the two large ones are not in memory together.
        delete bitmap;
        bitmap = new Bitmap(W, H, PixelFormat32bppPARGB);
        if (bitmap->GetLastStatus() != Ok || static_cast<INT>(bitmap->GetWidth()) != W) {
            // A legend as large as the map may not fit in memory: it is left undrawn.
            delete bitmap;
            bitmap = nullptr;
            return;
        }
        x0 = static_cast<int>(std::floor(g.X));
        y0 = static_cast<int>(std::floor(g.Y));
        w = static_cast<int>(std::ceil(g.Width));
        h = static_cast<int>(std::ceil(g.Height));
    }

    Graphics graphics(bitmap);
    const auto bx = static_cast<int>(b.X), by = static_cast<int>(b.Y);
    const auto gx = static_cast<int>(g.X), gy = static_cast<int>(g.Y);
    // The origin is put at the corner of the box's own bitmap. With the box at X 50 and the
    // combined area at 42, the shift is 8 pixels.
    graphics.TranslateTransform(static_cast<REAL>(-(gx - bx)), static_cast<REAL>(-(gy - by)));
    CUtilities::SetGraphicsQuality(&graphics, appData.m_previewQuality);
    // The clip is given relative to the box because the shift is already set: map X 42 becomes 42
    // - 50 = -8, and the shift of 8 takes it to pixel 0.
    if (w != 0 && h != 0)
        graphics.SetClip(Rect(x0 + static_cast<int>(-b.X), y0 + static_cast<int>(-b.Y), w, h), CombineModeReplace);

    // The box's own bitmap may not exist yet and is made here on demand.
    if (*renderBitmap == nullptr)
        PreRenderItem(false, wxString(), kEmpty);
    // Clearing respects the clip, so a partial redraw empties only the changed part and keeps the
    // other pixels.
    graphics.Clear(Color(0x00FFFFFF));
    if (Bitmap* own = *renderBitmap) {
        const auto ow = static_cast<INT>(own->GetWidth()), oh = static_cast<INT>(own->GetHeight());
        // The size is given in pixels, which keeps the bitmap's stored resolution from scaling the
        // copy.
        graphics.DrawImage(own, Rect(0, 0, ow, oh), 0, 0, ow, oh, UnitPixel);
    }

    graphics.ResetTransform();
    // From here on drawing uses map coordinates, as the samples do. The clip stays on the same
    // pixels, and its bounds read below come out in map units.
    graphics.TranslateTransform(static_cast<REAL>(-gx), static_cast<REAL>(-gy));
    Region kept;
    graphics.GetClip(&kept);
    // A partial redraw passes over the samples whose cached bitmaps lie wholly outside it.
    RectF clip;
    graphics.GetClipBounds(&clip);
    const auto reaches = [&](CItem* sample) {
        return MeetsClip(JoinRects(sample->GetBoundsWithDangle(), sample->GetRotatedBounds()), clip);
    };
    for (ItemType kind : kDrawOrder) {
        // Labels are drawn after the loop, once the clip is restored. A kind placed behind them in
        // kDrawOrder would not be drawn here.
        if (kind == ITEM_LABEL)
            break;
        for (CItem* sample : *GetItemArrayForItem(kind))
            if (reaches(sample))
                sample->RenderItem(&graphics);
    }
    graphics.SetClip(&kept, CombineModeReplace);
    for (CItem* label : labelSamples)
        if (reaches(label))
            label->RenderItem(&graphics);
    // The texts come last, over the box and all the samples.
    if (properties.GetLabelShow())
        DrawAutoLegendLabels(&graphics, 1.0);
}
