// CLabelItem: drawing. A point label draws its background shape, stroke, glyphs and (while typed)
// caret and selection, either into its cached bitmap unrotated or onto the map turned by its
// angle; a path label draws its glyphs along the guide path, with the guide, selection band and
// caret while it is drawn or edited. The cached bitmap is turned only when composited.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "gdiplus/Gdiplus.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "properties/PropertyShadow.h"

using namespace Gdiplus;
using namespace labeltext;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const Color kSelectionGrey(255, 168, 168, 168);
const Color kCaretColour(180, 60, 60, 60);
constexpr REAL kCaretWidth = 4.0f;

Color WithAlpha(const Color& colour, double alpha)
{
    return Color(static_cast<BYTE>(std::clamp(static_cast<int>(alpha), 0, 255)), colour.GetR(), colour.GetG(),
                 colour.GetB());
}

RectF Scaled(const RectF& r, double z)
{
    const REAL s = static_cast<REAL>(z);
    return RectF(r.X * s, r.Y * s, r.Width * s, r.Height * s);
}

void AddOctagon(GraphicsPath& path, const RectF& r)
{
    const REAL c = 0.2f * std::min(r.Width, r.Height);
    const PointF p[8] = {PointF(r.X, r.Y + c),
                         PointF(r.X + c, r.Y),
                         PointF(r.X + r.Width - c, r.Y),
                         PointF(r.X + r.Width, r.Y + c),
                         PointF(r.X + r.Width, r.Y + r.Height - c),
                         PointF(r.X + r.Width - c, r.Y + r.Height),
                         PointF(r.X + c, r.Y + r.Height),
                         PointF(r.X, r.Y + r.Height - c)};
    path.AddPolygon(p, 8);
}

} // namespace

void CLabelItem::Draw(Graphics* graphics, bool, bool preRender, double zoom)
{
    if (labelType == LABEL_TYPE_POINT) {
        DrawPointLabel(graphics, preRender, zoom);
        return;
    }
    // Text along a path is laid out glyph by glyph while it is drawn.
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    DrawPathLabel(graphics, preRender, zoom);
}

void CLabelItem::Draw(SvgGraphics*, double) {}

// ---------------------------------------------------------------- point labels

RectF CLabelItem::GetBackgroundAreaRectangle()
{
    if (labelType != LABEL_TYPE_POINT)
        return kEmptyRect;
    const std::u16string s = Low16(text.empty() ? wxString(wxS("a")) : text);
    const std::u16string face = Low16(properties.m_font.GetFace());
    GraphicsPath path(FillModeWinding);
    {
        // Only the layout needs the font lock; flattening and measuring the path do not.
        const std::lock_guard<std::recursive_mutex> fonts(FontLock());
        FontFamily family(face.c_str());
        StringFormat near;
        near.SetAlignment(StringAlignmentNear);
        path.AddString(s.c_str(), static_cast<INT>(s.size()), &family, GetFontStyle(),
                       static_cast<REAL>(properties.m_font.GetSize()), RectF(position.X, position.Y, 0.0f, 0.0f),
                       &near);
    }
    path.Flatten(nullptr, 0.25f);
    RectF b;
    path.GetBounds(&b);
    const REAL g = static_cast<REAL>(std::ceil(properties.m_font.GetSize() * 0.25));
    b = RectF(b.X - g, b.Y - g, b.Width + 2 * g, b.Height + 2 * g);
    if (properties.m_stroke.GetShow()) {
        const REAL s2 = static_cast<REAL>(properties.m_stroke.GetSize());
        b = RectF(b.X - s2, b.Y - s2, b.Width + 2 * s2, b.Height + 2 * s2);
    }
    if (properties.GetBackgroundShape() == BACKGROUND_SHAPE_CIRCLE) {
        if (b.Width > b.Height) {
            b.Y -= (b.Width - b.Height) / 2;
            b.Height = b.Width;
        } else {
            b.X -= (b.Height - b.Width) / 2;
            b.Width = b.Height;
        }
    }
    return b;
}

void CLabelItem::DrawPointLabel(Graphics* g, bool preRender, double zoom)
{
    if (g == nullptr)
        return;
    const REAL z = static_cast<REAL>(zoom);
    const double size = properties.m_font.GetSize();
    const int opacity = properties.GetOpacity();
    const std::u16string s16 = Low16(text);
    const int n = static_cast<int>(text.length());

    // 1. Text brush (the family, font and format are made where the text is laid out).
    const int textAlpha = properties.GetFontColorShow() ? static_cast<int>(opacity * 255.0 / 100.0) : 0;
    SolidBrush textBrush(WithAlpha(properties.m_font.GetColor(), textAlpha));

    // 2. The zoomed bounds.
    const RectF bz = Scaled(GetBounds(false), zoom);
    const PointF centreZ(bz.X + bz.Width / 2, bz.Y + bz.Height / 2);

    // 3. Selection highlight, one band per line, always in map coordinates.
    if (selectionPosition != selectionAnchor) {
        const int lo = std::min(selectionPosition, selectionAnchor);
        const int hi = std::min(std::max(selectionPosition, selectionAnchor), n);
        const PointF c = FindCentroid(nullptr);
        SolidBrush grey(kSelectionGrey);
        int a = std::max(lo, 0);
        while (a < hi) {
            if (text[static_cast<size_t>(a)] == L'\n') {
                ++a;
                continue;
            }
            int b = a;
            while (b + 1 < hi && text[static_cast<size_t>(b + 1)] != L'\n')
                ++b;
            const RectF boxA = GetCharBounds(g, text, a + 1);
            const RectF boxB = GetCharBounds(g, text, b + 1);
            GraphicsPath band;
            band.AddRectangle(RectF(boxA.X, boxA.Y, boxB.X + boxB.Width - boxA.X, boxA.Height));
            Matrix place;
            place.Scale(z, z);
            place.RotateAt(static_cast<REAL>(rotationAngle), c);
            band.Transform(&place);
            g->FillPath(&grey, &band);
            a = b + 1;
        }
    }

    // 4-5. Quality, pens and brushes.
    SetGraphicsQuality(g, appData.m_previewQuality);
    const CPropertyOutline& textOutline = properties.m_textOutline;
    Pen outlinePen(WithAlpha(textOutline.GetColor(), textOutline.GetOpacity() * opacity * 255.0 / 10000.0),
                   static_cast<REAL>(textOutline.GetSize() * zoom));
    const CPropertySolidFill fill = properties.GetBackgroundFill();
    const CPropertyOutline backOutline = properties.GetBackgroundOutline();
    SolidBrush backBrush(WithAlpha(fill.GetColor(), fill.GetOpacity() * 255.0 / 100.0));
    // The background outline takes the fill's opacity, not its own.
    Pen backPen(WithAlpha(backOutline.GetColor(), fill.GetOpacity() * 255.0 / 100.0),
                static_cast<REAL>(backOutline.GetSize() * zoom));
    CPropertyShadow stroke = properties.m_stroke;
    stroke.SetOpacity(properties.m_stroke.GetOpacity() * opacity / 100);

    // 6. Offset of the layout origin from the top-left of the zoomed bounds.
    const double margin = std::ceil(size * 0.25) * zoom;
    const double spread = properties.m_stroke.GetShow() ? properties.m_stroke.GetSize() * zoom : 0.0;
    const double rim = backOutline.GetShow() ? backOutline.GetSize() * zoom : 0.0;
    double dx = spread, dy = spread;
    if (fill.GetShow()) {
        dx = spread + margin + rim;
        dy = margin + rim;
        if (properties.GetBackgroundShape() != BACKGROUND_SHAPE_CIRCLE) {
            dy += spread;
        } else {
            const RectF t = FindTightRectangle(g, text);
            dy = bz.Height / 2 - t.Height * zoom / 2;
            const RectF rt = GetTextRectangle();
            if (rt.Width <= rt.Height)
                dx += (rt.Height - rt.Width) / 2 * zoom;
        }
    }

    // 7. The text as a path.
    const PointF origin = preRender ? PointF(static_cast<REAL>(dx), static_cast<REAL>(dy))
                                    : PointF(static_cast<REAL>(bz.X + dx), static_cast<REAL>(bz.Y + dy));
    // Only the layout goes through the font libraries (under their lock): the glyph path is drawn
    // without it. The cached form's layout depends on the text and its style alone, so labels alike
    // share one.
    const std::unique_ptr<GraphicsPath> laidOut =
        s16.empty() ? std::make_unique<GraphicsPath>(FillModeWinding)
                    : TextOutline(s16, properties.m_font.GetFace(), GetFontStyle(), static_cast<REAL>(size * zoom),
                                  origin, static_cast<int>(properties.GetAlignment()), preRender);
    GraphicsPath& textPath = *laidOut;

    const auto drawBackground = [&](const RectF& r, const Matrix* turn) {
        const BackgroundShape shape = properties.GetBackgroundShape();
        if (shape == BACKGROUND_SHAPE_ROUNDED) {
            DrawRoundedMarquee(g, &backPen, &backBrush, &r, turn, 0.0, false, backOutline.GetShow());
            return;
        }
        GraphicsPath area;
        if (shape == BACKGROUND_SHAPE_CIRCLE)
            area.AddEllipse(r);
        else if (shape == BACKGROUND_SHAPE_RECTANGLE)
            area.AddRectangle(r);
        else
            AddOctagon(area, r);
        if (turn != nullptr)
            area.Transform(turn);
        g->FillPath(&backBrush, &area);
        if (backOutline.GetShow())
            g->DrawPath(&backPen, &area);
    };
    const auto drawText = [&] {
        g->FillPath(&textBrush, &textPath);
        if (textOutline.GetShow())
            g->DrawPath(&outlinePen, &textPath);
    };

    if (preRender) {
        // 8. The cached form: unrotated, relative to the top-left of the bounds.
        if (fill.GetShow()) {
            RectF r = Scaled(GetBackgroundAreaRectangle(), zoom);
            r.Offset(-bz.X, -bz.Y);
            drawBackground(r, nullptr);
        }
        if (properties.m_stroke.GetShow())
            DrawShadow(g, &textPath, nullptr, stroke, SHADOW_TYPE_OUTER, RectF(0.0f, 0.0f, bz.Width, bz.Height), zoom,
                       true, PointF(static_cast<REAL>(-spread), static_cast<REAL>(-spread)), false, false, false);
        drawText();
        return;
    }

    // 9. The map form, turned about the centre of the zoomed bounds.
    Matrix turn;
    turn.RotateAt(static_cast<REAL>(rotationAngle), centreZ);
    textPath.Transform(&turn);
    if (fill.GetShow())
        drawBackground(Scaled(GetBackgroundAreaRectangle(), zoom), &turn);
    if (properties.m_stroke.GetShow()) {
        GraphicsPath box;
        box.AddRectangle(bz);
        box.Transform(&turn);
        RectF turned;
        box.GetBounds(&turned);
        DrawShadow(g, &textPath, nullptr, stroke, SHADOW_TYPE_OUTER, Scaled(turned, 1.0 / zoom), zoom, false,
                   PointF(static_cast<REAL>(-spread), static_cast<REAL>(-spread)), false, false, false);
    }
    drawText();

    // The caret.
    if (!((renderBitmap == nullptr || editing) && blinkState && !selectionDragging))
        return;
    const int c = std::clamp(selectionPosition, 0, n);
    double x = 0.0, y = 0.0, h = 0.0;
    if (text.empty()) {
        const RectF t = FindTightRectangle(g, wxS("a"));
        x = t.X + size * 0.1511627906976744;
        y = t.Y;
        h = t.Height;
    } else if (c == 0) {
        const RectF r = GetCharBounds(g, text, 1);
        x = r.X;
        y = r.Y;
        h = r.Height;
    } else if (text[static_cast<size_t>(c - 1)] != L'\n') {
        const RectF r = GetCharBounds(g, text, c);
        x = r.X + r.Width;
        y = r.Y;
        h = r.Height;
    } else {
        RectF r;
        if (c < n - 1 && text[static_cast<size_t>(c)] != L'\n') {
            r = GetCharBounds(g, text, c + 1);
        } else {
            wxString probe = text;
            probe.insert(static_cast<size_t>(c), wxS("a"));
            r = GetCharBounds(g, probe, c + 1);
        }
        x = r.X;
        y = r.Y;
        h = r.Height;
    }
    PointF ends[2] = {PointF(static_cast<REAL>(x * zoom), static_cast<REAL>(y * zoom)),
                      PointF(static_cast<REAL>(x * zoom), static_cast<REAL>(y * zoom + h * appData.GetZoom()))};
    turn.TransformPoints(ends, 2);
    Pen caret(kCaretColour, kCaretWidth);
    g->DrawLine(&caret, ends[0], ends[1]);
}

// ---------------------------------------------------------------- path labels

void CLabelItem::DrawPathLabel(Graphics* g, bool preRender, double zoom)
{
    if (g == nullptr)
        return;
    const REAL z = static_cast<REAL>(zoom);
    // 1. The guide pen and the zoomed guide.
    Pen guidePen(Color(255, 255, 0, 0), 2.0f * z);
    guidePen.SetLineJoin(LineJoinRound);
    guidePen.SetDashCap(DashCapRound);
    std::unique_ptr<GraphicsPath> guide(labelPath->Clone());
    Matrix zoomed;
    zoomed.Scale(z, z);
    guide->Transform(&zoomed);

    // 2. Placement relative to the bounds when caching.
    const RectF b = GetBounds(false);
    Matrix place;
    if (preRender) {
        place.Translate(-b.X, -b.Y);
        guide->Transform(&place);
    }

    // 3. The guide path.
    if (renderBitmap != nullptr) {
        if (editing)
            g->DrawPath(&guidePen, guide.get());
    } else {
        if (!labelPathFinished) {
            if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
                std::unique_ptr<GraphicsPath> segment(previewSegment->Clone());
                segment->Transform(&zoomed);
                guide->AddPath(segment.get(), TRUE);
            } else if (!(previewPoint.X == -1.0f && previewPoint.Y == -1.0f) && GetNumberPoints() > 0) {
                DrawPreviewSegment(g, guide.get(), toolSettings, zoom, true, PointF(-1.0f, -1.0f));
            }
        }
        if (IsStartingPointValid()) {
            RectF r;
            guide->GetBounds(&r);
            previewBounds = r;
        } else {
            previewBounds = kEmptyRect;
        }
        g->DrawPath(&guidePen, guide.get());
    }

    // 4. Points are zoomed first, then placed.
    place.Scale(z, z);

    // 5. The selection band along the guide.
    if (selectionPosition != selectionAnchor) {
        const int lo = std::min(selectionPosition, selectionAnchor);
        const int hi = std::max(selectionPosition, selectionAnchor);
        PointF a1, a2, b1, b2;
        textOnPath.GetCursorLine(g, guide.get(), &place, lo, &a1, &a2);
        textOnPath.GetCursorLine(g, guide.get(), &place, hi, &b1, &b2);
        const PointF m1((a1.X + a2.X) / 2, (a1.Y + a2.Y) / 2);
        const PointF m2((b1.X + b2.X) / 2, (b1.Y + b2.Y) / 2);
        GraphicsPath band;
        GetPathSegmentFromSubPath(guide.get(), &band, nullptr, m1, m2, pathType == PATH_KIND_CLOSED, GetPenWidth());
        const double width = 0.8 * std::hypot(double(a2.X) - a1.X, double(a2.Y) - a1.Y);
        Pen widener(Color(255, 0, 0, 0), static_cast<REAL>(width));
        if (band.GetPointCount() > 1 && width > 0.0) {
            Widen(&band, &widener, false, 0.25);
            SolidBrush grey(kSelectionGrey);
            g->FillPath(&grey, &band);
        }
    }

    // 6. The stroke, in the cached picture only.
    if (renderBitmap != nullptr && !editing && properties.m_stroke.GetShow()) {
        GraphicsPath glyphs;
        textOnPath.GetTextPath(&glyphs);
        glyphs.Transform(&zoomed);
        if (preRender) {
            Matrix shift;
            shift.Translate(-b.X, -b.Y);
            glyphs.Transform(&shift);
        }
        CPropertyShadow stroke = properties.m_stroke;
        stroke.SetOpacity(properties.m_stroke.GetOpacity() * properties.GetOpacity() / 100);
        const REAL spread = static_cast<REAL>(properties.m_stroke.GetSize() * zoom);
        DrawShadow(g, &glyphs, nullptr, stroke, SHADOW_TYPE_OUTER,
                   preRender ? RectF(0.0f, 0.0f, b.Width, b.Height) : b, zoom, preRender, PointF(-spread, -spread),
                   false, true, false);
    }

    // 7. The glyphs.
    textOnPath.DrawTextOnPath(g, &place, zoom);

    // 8. The caret.
    if (labelPathFinished && (renderBitmap == nullptr || editing) && blinkState && !selectionDragging) {
        PointF a, c;
        textOnPath.GetCursorLine(g, guide.get(), &place, selectionPosition, &a, &c);
        Pen caret(kCaretColour, kCaretWidth);
        g->DrawLine(&caret, a, c);
    }
}

// ---------------------------------------------------------------- cached bitmap

void CLabelItem::CreateLabel(Bitmap** slot, bool simplify)
{
    renderBitmap = slot;
    if (labelType == LABEL_TYPE_PATH && simplify) {
        int before = 0, after = 0;
        SimplifyPath(labelPath, clickPath, 0.6, before, after);
    }
    itemID = GetNewUniqueID();
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmptyRect);
}

void CLabelItem::PreRenderItem(bool live, wxString name, RectF rect)
{
    if (labelType == LABEL_TYPE_POINT) {
        CItem::PreRenderItem(live, name, rect);
        return;
    }
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    CItem::PreRenderItem(live, name, rect);
}

void CLabelItem::RenderItem(Graphics* graphics)
{
    if (graphics == nullptr || renderBitmap == nullptr || editing || !visible)
        return;
    if (*renderBitmap == nullptr)
        PreRenderItem(false, wxString(), kEmptyRect);
    Bitmap* bitmap = *renderBitmap;
    if (bitmap == nullptr)
        return;
    const RectF b = GetBounds(false);
    const REAL w = static_cast<REAL>(bitmap->GetWidth());
    const REAL h = static_cast<REAL>(bitmap->GetHeight());
    if (labelType == LABEL_TYPE_PATH || rotationAngle == 0.0) {
        graphics->DrawImage(bitmap, RectF(b.X, b.Y, w, h), 0.0f, 0.0f, w, h, UnitPixel);
        return;
    }
    Matrix place;
    {
        const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
        place.Translate(c.X, c.Y);
        place.Rotate(static_cast<REAL>(rotationAngle));
        place.Translate(-c.X, -c.Y);
    }
    place.Translate(b.X, b.Y);
    Matrix saved;
    graphics->GetTransform(&saved);
    graphics->MultiplyTransform(&place, MatrixOrderPrepend);
    graphics->DrawImage(bitmap, RectF(0.0f, 0.0f, w, h), 0.0f, 0.0f, w, h, UnitPixel);
    graphics->SetTransform(&saved);
}
