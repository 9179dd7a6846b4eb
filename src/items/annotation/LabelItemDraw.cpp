// CLabelItem: drawing. A point label draws its background shape, stroke, glyphs and (while typed)
// caret and selection, either into its cached bitmap unrotated or onto the map turned by its
// angle; a path label draws its glyphs along the guide path, with the guide, selection band and
// caret while it is drawn or edited. The cached bitmap is turned only when composited.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DeferredPreRender.h"
#include "items/core/DirtyRect.h"
#include "gdiplus/KeptPixels.h"
#include "items/core/SharedPicture.h"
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
    return Color(static_cast<BYTE>(std::clamp(alpha, 0.0, 255.0)), colour.GetR(), colour.GetG(), colour.GetB());
}

// An opacity read from a damaged map may be any int: it draws as the nearest of 0 to 100 percent.
int Percent(int opacity)
{
    return std::clamp(opacity, 0, 100);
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

// The bytes of every value a cached picture is drawn from, numbers bit for bit.
struct PictureKey {
    explicit PictureKey(std::string* bytes) : out(bytes), on(bytes != nullptr)
    {
        if (out != nullptr)
            out->clear();
    }

    template <class T>
    void Add(const T& value)
    {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        out->append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Add(const std::u16string& s)
    {
        Add(s.size());
        out->append(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(char16_t));
    }
    void Add(const RectF& r)
    {
        Add(r.X);
        Add(r.Y);
        Add(r.Width);
        Add(r.Height);
    }
    // This picture is not kept.
    void Refuse() { out->clear(); }

    std::string* out;
    bool on;
};

// Pictures of point labels (their cached bitmaps' pixels) drawn once per distinct key: labels
// alike (a name repeated at one size and look) draw the first one's pixels, kept once, instead
// of filling and stroking their glyphs again. The table only finds the pictures labels hold: a
// picture goes with the last label drawing it (every label of a closed map), and the table's
// entries of pictures gone are swept out as it grows. Large pictures are not kept.
constexpr INT kMaxKeptPicturePixels = 256 * 256;

using Picture = sharedpicture::Pixels;

struct KeptPictures {
    std::mutex lock;
    bool on = true;
    size_t swept = 0;   // the entries left by the last sweep
    std::unordered_map<std::string, std::weak_ptr<const Picture>> pictures;
};

KeptPictures& Pictures()
{
    static KeptPictures kept;
    return kept;
}

} // namespace

namespace labeltext {

size_t KeptPictureCount()
{
    const std::lock_guard<std::mutex> hold(Pictures().lock);
    return Pictures().pictures.size();
}

size_t KeptPictureBytes()
{
    const std::lock_guard<std::mutex> hold(Pictures().lock);
    size_t bytes = 0;
    for (const auto& entry : Pictures().pictures)
        if (const std::shared_ptr<const Picture> picture = entry.second.lock())
            bytes += picture->bytes.size();
    return bytes;
}

void KeepPictures(bool on)
{
    const std::lock_guard<std::mutex> hold(Pictures().lock);
    Pictures().on = on;
    Pictures().pictures.clear();
    Pictures().swept = 0;
}

} // namespace labeltext

namespace {

std::atomic<bool> g_keepMapOutlines{true};

// The whole pixel a point label's picture starts from: the top-left of its bounds rounded down.
// The picture holds the bounds' fraction in its drawing and is put down at whole pixels, so that
// its pixels are the ones the map form draws at one to one.
PointF WholeCorner(const RectF& bounds)
{
    return PointF(std::floor(bounds.X), std::floor(bounds.Y));
}

bool SameBits(REAL a, REAL b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void CLabelItem::KeepMapOutlines(bool on)
{
    g_keepMapOutlines = on;
}

const GraphicsPath* CLabelItem::KeptMapOutline(const std::u16string& s16, REAL em, PointF origin)
{
    const wxString& face = properties.m_font.GetFace();
    const int style = GetFontStyle();
    const int alignment = static_cast<int>(properties.GetAlignment());
    MapOutlineMemo& memo = mapOutlineMemo;
    if (memo.outline && memo.text == s16 && memo.face == face && memo.style == style && SameBits(memo.em, em) &&
        SameBits(memo.origin.X, origin.X) && SameBits(memo.origin.Y, origin.Y) && memo.alignment == alignment)
        return memo.outline.get();
    // Labels alike share their layouts through the kept table (a print page or an export finds
    // there what another label laid out a whole number of pixels away).
    std::unique_ptr<GraphicsPath> path = TextOutline(s16, face, style, em, origin, alignment, true);
    // The key first, so that memory running out leaves no outline under another key.
    memo.outline.reset();
    if (!path)
        return nullptr;
    memo.text = s16;
    memo.face = face;
    memo.style = style;
    memo.em = em;
    memo.origin = origin;
    memo.alignment = alignment;
    memo.outline = std::move(path);
    return memo.outline.get();
}

std::unique_ptr<GraphicsPath> CLabelItem::MapOutline(const std::u16string& s16, REAL em, PointF origin)
{
    if (g_keepMapOutlines)
        if (const GraphicsPath* kept = KeptMapOutline(s16, em, origin))
            if (std::unique_ptr<GraphicsPath> copy{kept->Clone()})
                return copy;
    return TextOutline(s16, properties.m_font.GetFace(), GetFontStyle(), em, origin,
                       static_cast<int>(properties.GetAlignment()), false);
}

void CLabelItem::MapFormOffset(double zoom, double* dx, double* dy) const
{
    const double size = properties.m_font.GetSize();
    const CPropertyOutline backOutline = properties.GetBackgroundOutline();
    const double margin = std::ceil(size * 0.25) * zoom;
    const double spread = properties.m_stroke.GetShow() ? properties.m_stroke.GetSize() * zoom : 0.0;
    const double rim = backOutline.GetShow() ? backOutline.GetSize() * zoom : 0.0;
    *dx = spread;
    *dy = spread;
    if (properties.GetBackgroundFill().GetShow()) {
        *dx = spread + margin + rim;
        *dy = margin + rim;
        if (properties.GetBackgroundShape() != BACKGROUND_SHAPE_CIRCLE)
            *dy += spread;
    }
}

namespace {

// The box a pen of the width strokes along the flattened figures with mitred joins (the
// library's default, miter limit 10: a join whose mitre is longer than ten widths is bevelled),
// from the box of their points: half the width past every point, and each mitre's point.
RectF StrokedBox(const GraphicsPath& flat, REAL width)
{
    const INT n = flat.GetPointCount();
    RectF box;
    if (n <= 0)
        return box;
    std::vector<PointF> p(static_cast<size_t>(n));
    std::vector<BYTE> t(static_cast<size_t>(n));
    flat.GetPathPoints(p.data(), n);
    flat.GetPathTypes(t.data(), n);
    REAL left = p[0].X, top = p[0].Y, right = left, bottom = top;
    const auto take = [&](PointF q) {
        left = std::min(left, q.X);
        top = std::min(top, q.Y);
        right = std::max(right, q.X);
        bottom = std::max(bottom, q.Y);
    };
    const double half = width / 2.0;
    constexpr double kMiterLimit = 10.0;
    for (INT first = 0; first < n;) {
        INT last = first;
        while (last + 1 < n && (t[static_cast<size_t>(last + 1)] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++last;
        const INT count = last - first + 1;
        for (INT i = first; i <= last; ++i) {
            const PointF at = p[static_cast<size_t>(i)];
            take(at);
            if (count < 3)
                continue;
            // the neighbours along the figure that are not on this point (every figure of a glyph closed)
            INT a = i, b = i;
            PointF from = at, to = at;
            for (INT k = 0; k < count && from.X == at.X && from.Y == at.Y; ++k) {
                a = a == first ? last : a - 1;
                from = p[static_cast<size_t>(a)];
            }
            for (INT k = 0; k < count && to.X == at.X && to.Y == at.Y; ++k) {
                b = b == last ? first : b + 1;
                to = p[static_cast<size_t>(b)];
            }
            const double ux = from.X - at.X, uy = from.Y - at.Y, vx = to.X - at.X, vy = to.Y - at.Y;
            const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
            if (!(lu > 0.0) || !(lv > 0.0))
                continue;
            // the mitre's length past the point: half the width over the sine of half the angle
            const double cosine = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
            const double sine = std::sqrt((1.0 - cosine) / 2.0);
            if (sine * kMiterLimit < 1.0)
                continue;
            const double bx = ux / lu + vx / lv, by = uy / lu + vy / lv;
            const double lb = std::hypot(bx, by);
            if (!(lb > 1e-9))
                continue;
            const double reach = half / sine;
            take(PointF(static_cast<REAL>(at.X - bx / lb * reach), static_cast<REAL>(at.Y - by / lb * reach)));
        }
        first = last + 1;
    }
    const REAL h = static_cast<REAL>(half);
    return RectF(left - h, top - h, right - left + 2 * h, bottom - top + 2 * h);
}

} // namespace

namespace {

// How far letters drawn from a picture's top-left corner, stroked by a pen of the outline's width
// (0 for none), reach past a picture of the size on each side: whole pixels and one more for the
// edges' smoothing, 0 where they stay within it. Flattens the letters.
void InkMargins(GraphicsPath& letters, int outline, REAL width, REAL height, int margins[4])
{
    RectF ink;
    if (letters.GetPointCount() > 0) {
        letters.Flatten(nullptr, 0.25f);
        ink = StrokedBox(letters, static_cast<REAL>(outline));
        // The library puts a smoothed fill's pixels down to a pixel right of and below its outline:
        // a letter ending just short of the picture's edge still inks the pixel past it.
        ink.Width += 1.0f;
        ink.Height += 1.0f;
    }
    const auto past = [](double by) { return by > 0.0 ? static_cast<int>(std::ceil(by)) + 1 : 0; };
    const bool inked = ink.Width > 0.0f && ink.Height > 0.0f && std::isfinite(ink.X) && std::isfinite(ink.Y) &&
                       std::isfinite(ink.Width) && std::isfinite(ink.Height);
    margins[0] = inked ? past(-static_cast<double>(ink.X)) : 0;
    margins[1] = inked ? past(-static_cast<double>(ink.Y)) : 0;
    margins[2] = inked ? past(static_cast<double>(ink.X) + ink.Width - width) : 0;
    margins[3] = inked ? past(static_cast<double>(ink.Y) + ink.Height - height) : 0;
}

} // namespace

void CLabelItem::PictureMargins(const RectF& bounds, int* left, int* top, int* right, int* bottom)
{
    *left = *top = *right = *bottom = 0;
    if (text.empty() || (labelType == LABEL_TYPE_POINT && properties.GetBackgroundFill().GetShow() &&
                         properties.GetBackgroundShape() == BACKGROUND_SHAPE_CIRCLE))
        return;
    const CPropertyOutline& textOutline = properties.m_textOutline;
    const int outline = textOutline.GetShow() ? std::max(textOutline.GetSize(), 0) : 0;
    PictureMemo& memo = pictureMemo;
    int margins[4] = {0, 0, 0, 0};
    if (labelType == LABEL_TYPE_PATH) {
        // The glyphs as laid out along the guide, in map units: the picture draws them from the
        // bounds' corner. Each laid-out glyph path's stamp names its points.
        const std::vector<GraphicsPath*>& glyphs = textOnPath.GetGlyphPaths();
        bool same = memo.valid && memo.type == LABEL_TYPE_PATH && memo.outline == outline && memo.x == bounds.X &&
                    memo.y == bounds.Y && memo.width == bounds.Width && memo.height == bounds.Height &&
                    memo.glyphs.size() == glyphs.size();
        for (size_t i = 0; same && i < glyphs.size(); ++i)
            same = memo.glyphs[i] == glyphs[i]->GetStamp();
        if (!same) {
            memo.valid = false;
            GraphicsPath letters;
            textOnPath.GetTextPath(&letters);
            Matrix place;
            place.Translate(-bounds.X, -bounds.Y);
            letters.Transform(&place);
            InkMargins(letters, outline, bounds.Width, bounds.Height, margins);
            memo.type = LABEL_TYPE_PATH;
            memo.glyphs.clear();
            for (const GraphicsPath* glyph : glyphs)
                memo.glyphs.push_back(glyph->GetStamp());
            memo.outline = outline;
            memo.x = bounds.X;
            memo.y = bounds.Y;
            memo.width = bounds.Width;
            memo.height = bounds.Height;
            std::copy(margins, margins + 4, memo.margins);
            memo.valid = true;
        }
    } else {
        double dx = 0.0, dy = 0.0;
        MapFormOffset(1.0, &dx, &dy);
        const int style = GetFontStyle();
        const int align = static_cast<int>(properties.GetAlignment());
        const double size = properties.m_font.GetSize();
        const PointF corner = WholeCorner(bounds);
        const PointF fraction(bounds.X - corner.X, bounds.Y - corner.Y);
        if (!(memo.valid && memo.type == LABEL_TYPE_POINT && memo.text == text &&
              memo.face == properties.m_font.GetFace() && memo.size == size && memo.style == style &&
              memo.align == align && memo.outline == outline && memo.dx == dx && memo.dy == dy &&
              memo.x == fraction.X && memo.y == fraction.Y && memo.width == bounds.Width &&
              memo.height == bounds.Height)) {
            memo.valid = false;
            // The letters as the cached picture lays them out from its whole-pixel corner, then
            // measured against the bounds.
            const PointF at(static_cast<REAL>(bounds.X + dx) - corner.X, static_cast<REAL>(bounds.Y + dy) - corner.Y);
            const std::unique_ptr<GraphicsPath> letters =
                TextOutline(Utf16(text), properties.m_font.GetFace(), style, static_cast<REAL>(size), at, align, true);
            if (!letters)
                return;
            Matrix back;
            back.Translate(-fraction.X, -fraction.Y);
            letters->Transform(&back);
            InkMargins(*letters, outline, bounds.Width, bounds.Height, margins);
            memo.type = LABEL_TYPE_POINT;
            memo.text = text;
            memo.face = properties.m_font.GetFace();
            memo.size = size;
            memo.style = style;
            memo.align = align;
            memo.outline = outline;
            memo.dx = dx;
            memo.dy = dy;
            memo.x = fraction.X;
            memo.y = fraction.Y;
            memo.width = bounds.Width;
            memo.height = bounds.Height;
            std::copy(margins, margins + 4, memo.margins);
            memo.valid = true;
        }
    }
    *left = memo.margins[0];
    *top = memo.margins[1];
    *right = memo.margins[2];
    *bottom = memo.margins[3];
}

RectF CLabelItem::PictureOver(const RectF& bounds, bool* grown)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    PictureMargins(bounds, &left, &top, &right, &bottom);
    if (grown != nullptr)
        *grown = left != 0 || top != 0 || right != 0 || bottom != 0;
    if (labelType == LABEL_TYPE_POINT) {
        // from the whole pixel at or before the bounds' corner to the whole pixel at or past
        // their far side, and the margins
        const PointF corner = WholeCorner(bounds);
        const double width = std::ceil(double(bounds.X - corner.X) + bounds.Width);
        const double height = std::ceil(double(bounds.Y - corner.Y) + bounds.Height);
        return RectF(corner.X - static_cast<REAL>(left), corner.Y - static_cast<REAL>(top),
                     static_cast<REAL>(width + left + right), static_cast<REAL>(height + top + bottom));
    }
    return RectF(bounds.X - static_cast<REAL>(left), bounds.Y - static_cast<REAL>(top),
                 bounds.Width + static_cast<REAL>(left + right), bounds.Height + static_cast<REAL>(top + bottom));
}

RectF CLabelItem::GetPictureBounds()
{
    return PictureOver(GetBounds(false), nullptr);
}

void CLabelItem::PrepareMapForm(double zoom)
{
    // A circle's text is placed by measuring on the target graphics: that one is laid out as it
    // is drawn.
    if (labelType != LABEL_TYPE_POINT || text.empty() || !g_keepMapOutlines ||
        (properties.GetBackgroundFill().GetShow() && properties.GetBackgroundShape() == BACKGROUND_SHAPE_CIRCLE))
        return;
    const RectF bz = Scaled(GetBounds(false), zoom);
    double dx = 0.0, dy = 0.0;
    MapFormOffset(zoom, &dx, &dy);
    const PointF origin(static_cast<REAL>(bz.X + dx), static_cast<REAL>(bz.Y + dy));
    KeptMapOutline(Utf16(text), static_cast<REAL>(properties.m_font.GetSize() * zoom), origin);
}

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

bool CLabelItem::DrawsLines() const
{
    if (labelType != LABEL_TYPE_POINT || properties.GetBackgroundFill().GetShow() || properties.m_stroke.GetShow() ||
        properties.m_textOutline.GetShow())
        return true;
    return (renderBitmap == nullptr || editing) && blinkState && !selectionDragging;
}

// ---------------------------------------------------------------- point labels

RectF CLabelItem::GetBackgroundAreaRectangle()
{
    if (labelType != LABEL_TYPE_POINT)
        return kEmptyRect;
    static const wxString placeholder(wxS("a"));
    const wxString& measured = text.empty() ? placeholder : text;
    const int style = GetFontStyle();
    const double size = properties.m_font.GetSize();
    const bool strokeShown = properties.m_stroke.GetShow();
    const int strokeSize = properties.m_stroke.GetSize();
    const int shape = static_cast<int>(properties.GetBackgroundShape());
    BackgroundMemo& memo = backgroundMemo;
    if (memo.valid && memo.position.X == position.X && memo.position.Y == position.Y && memo.size == size &&
        memo.style == style && memo.stroke == strokeShown && memo.strokeSize == strokeSize && memo.shape == shape &&
        memo.text == measured && memo.face == properties.m_font.GetFace())
        return memo.box;
    const RectF box = MeasureBackgroundArea(measured);
    memo = BackgroundMemo{true, measured, properties.m_font.GetFace(), size, style, position, strokeShown,
                          strokeSize, shape, box};
    return box;
}

RectF CLabelItem::MeasureBackgroundArea(const wxString& measured)
{
    const std::u16string s = Utf16(measured);
    const std::u16string face = Utf16(properties.m_font.GetFace());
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

void CLabelItem::DrawPointLabel(Graphics* g, bool preRender, double zoom, std::string* pictureKey)
{
    // With a key asked for, nothing is drawn: the key receives every value the cached form's
    // drawing reads (empty when that drawing needs the graphics itself to measure).
    PictureKey key(pictureKey);
    if (key.on && !preRender) {
        key.Refuse();
        return;
    }
    if (g == nullptr && !key.on)
        return;
    const REAL z = static_cast<REAL>(zoom);
    const double size = properties.m_font.GetSize();
    const int opacity = Percent(properties.GetOpacity());
    const std::u16string s16 = Utf16(text);
    const int n = static_cast<int>(text.length());

    // 1. Text brush (the family, font and format are made where the text is laid out).
    const int textAlpha = properties.GetFontColorShow() ? static_cast<int>(opacity * 255.0 / 100.0) : 0;
    const Color textColour = WithAlpha(properties.m_font.GetColor(), textAlpha);
    SolidBrush textBrush(textColour);

    // 2. The zoomed bounds.
    const RectF bz = Scaled(GetBounds(false), zoom);
    const PointF centreZ(bz.X + bz.Width / 2, bz.Y + bz.Height / 2);

    // 3. Selection highlight, one band per line, always in map coordinates.
    if (selectionPosition != selectionAnchor && key.on) {
        key.Refuse();
        return;
    }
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
    if (!key.on)
        SetGraphicsQuality(g, appData.m_previewQuality);
    const CPropertyOutline& textOutline = properties.m_textOutline;
    const Color outlineColour =
        WithAlpha(textOutline.GetColor(), Percent(textOutline.GetOpacity()) * opacity * 255.0 / 10000.0);
    const REAL outlineWidth = static_cast<REAL>(textOutline.GetSize() * zoom);
    Pen outlinePen(outlineColour, outlineWidth);
    const CPropertySolidFill fill = properties.GetBackgroundFill();
    const CPropertyOutline backOutline = properties.GetBackgroundOutline();
    const Color backColour = WithAlpha(fill.GetColor(), Percent(fill.GetOpacity()) * 255.0 / 100.0);
    SolidBrush backBrush(backColour);
    // The background outline takes the fill's opacity, not its own.
    const Color rimColour = WithAlpha(backOutline.GetColor(), Percent(fill.GetOpacity()) * 255.0 / 100.0);
    const REAL rimWidth = static_cast<REAL>(backOutline.GetSize() * zoom);
    Pen backPen(rimColour, rimWidth);
    CPropertyShadow stroke = properties.m_stroke;
    stroke.SetOpacity(Percent(properties.m_stroke.GetOpacity()) * opacity / 100);

    // 6. Offset of the layout origin from the top-left of the zoomed bounds.
    const double spread = properties.m_stroke.GetShow() ? properties.m_stroke.GetSize() * zoom : 0.0;
    double dx = 0.0, dy = 0.0;
    MapFormOffset(zoom, &dx, &dy);
    if (fill.GetShow() && properties.GetBackgroundShape() == BACKGROUND_SHAPE_CIRCLE) {
        if (key.on) {
            // measured on the target graphics
            key.Refuse();
            return;
        }
        const RectF t = FindTightRectangle(g, text);
        dy = bz.Height / 2 - t.Height * zoom / 2;
        const RectF rt = GetTextRectangle();
        if (rt.Width <= rt.Height)
            dx += (rt.Height - rt.Width) / 2 * zoom;
    }

    // 7. The text as a path. The cached form draws from the whole pixel at or before the bounds'
    // corner (where its picture is put down), the bounds' fraction in its drawing: its letters are
    // the map form's moved by whole pixels.
    const PointF corner = preRender ? WholeCorner(bz) : PointF(0.0f, 0.0f);
    const PointF origin(static_cast<REAL>(bz.X + dx) - corner.X, static_cast<REAL>(bz.Y + dy) - corner.Y);
    if (key.on) {
        // What the cached form below draws, in its order.
        key.Add(appData.m_previewQuality);
        key.Add(zoom);
        key.Add(s16);
        key.Add(Utf16(properties.m_font.GetFace()));
        key.Add(GetFontStyle());
        key.Add(static_cast<REAL>(size * zoom));
        key.Add(origin.X);
        key.Add(origin.Y);
        key.Add(static_cast<int>(properties.GetAlignment()));
        key.Add(fill.GetShow());
        if (fill.GetShow()) {
            RectF r = Scaled(GetBackgroundAreaRectangle(), zoom);
            r.Offset(-corner.X, -corner.Y);
            key.Add(static_cast<int>(properties.GetBackgroundShape()));
            key.Add(r);
            key.Add(backColour.GetValue());
            key.Add(backOutline.GetShow());
            key.Add(rimColour.GetValue());
            key.Add(rimWidth);
        }
        key.Add(properties.m_stroke.GetShow());
        if (properties.m_stroke.GetShow()) {
            key.Add(stroke.GetShow());
            key.Add(stroke.GetSize());
            key.Add(stroke.GetOpacity());
            key.Add(stroke.GetColor().GetValue());
            key.Add(bz.X - corner.X);
            key.Add(bz.Y - corner.Y);
            key.Add(bz.Width);
            key.Add(bz.Height);
            key.Add(static_cast<REAL>(-spread));
        }
        key.Add(textColour.GetValue());
        key.Add(textOutline.GetShow());
        if (textOutline.GetShow()) {
            key.Add(outlineColour.GetValue());
            key.Add(outlineWidth);
        }
        return;
    }
    // Only the layout goes through the font libraries (under their lock): the glyph path is drawn
    // without it. The cached form's layout depends on the text and its style alone, so labels alike
    // share one.
    const std::unique_ptr<GraphicsPath> laidOut =
        s16.empty() ? std::make_unique<GraphicsPath>(FillModeWinding)
        : preRender ? TextOutline(s16, properties.m_font.GetFace(), GetFontStyle(), static_cast<REAL>(size * zoom),
                                  origin, static_cast<int>(properties.GetAlignment()), true)
                    : MapOutline(s16, static_cast<REAL>(size * zoom), origin);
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
        // 8. The cached form: unrotated, relative to the whole pixel at or before the bounds'
        // top-left.
        if (fill.GetShow()) {
            RectF r = Scaled(GetBackgroundAreaRectangle(), zoom);
            r.Offset(-corner.X, -corner.Y);
            drawBackground(r, nullptr);
        }
        if (properties.m_stroke.GetShow()) {
            const PointF from(bz.X - corner.X, bz.Y - corner.Y);
            DrawShadow(g, &textPath, nullptr, stroke, SHADOW_TYPE_OUTER, RectF(from.X, from.Y, bz.Width, bz.Height),
                       zoom, true, PointF(from.X - static_cast<REAL>(spread), from.Y - static_cast<REAL>(spread)),
                       false, false, false);
        }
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
        stroke.SetOpacity(Percent(properties.m_stroke.GetOpacity()) * Percent(properties.GetOpacity()) / 100);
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
    // While renders wait (a batch of changes) the picture is only noted: what the bitmap holds
    // then is not the label's new look, to be kept or replaced under its key.
    if (labelType == LABEL_TYPE_POINT && renderBitmap != nullptr && CDeferredPreRenders::Active() == nullptr) {
        // A whole picture is the one of a label alike where one was drawn, else drawn and kept.
        std::string key;
        INT width = 0, height = 0;
        KeptPictures& kept = Pictures();
        const RectF bounds = GetBounds(false);
        // The picture holds what the letters draw past the bounds, and starts from the whole
        // pixel at or before their corner: drawn whole where either moves it off the bounds.
        int left = 0, top = 0, right = 0, bottom = 0;
        PictureMargins(bounds, &left, &top, &right, &bottom);
        const PointF corner = WholeCorner(bounds);
        const PointF fraction(bounds.X - corner.X, bounds.Y - corner.Y);
        const bool grown = left != 0 || top != 0 || right != 0 || bottom != 0 || fraction.X != 0.0f ||
                           fraction.Y != 0.0f;
        const RectF grownBounds = PictureOver(bounds, nullptr);
        pictureFraction = fraction;
        // Only where the whole picture is drawn afresh: a kept bitmap of its size is redrawn in
        // part, and whole (cleared and drawn unclipped) where the part is not smaller both ways.
        const auto whole = [&] {
            const Bitmap* bitmap = *renderBitmap;
            return grown || bitmap == nullptr || IsEmptyRect(rect) || INT(bitmap->GetWidth()) != width ||
                   INT(bitmap->GetHeight()) != height || !(bounds.Width > rect.Width && bounds.Height > rect.Height);
        };
        if (renderBitmap != nullptr && CachedBitmapSize(grownBounds, width, height) && whole() &&
            std::int64_t(width) * height <= kMaxKeptPicturePixels) {
            {
                const std::lock_guard<std::mutex> hold(kept.lock);
                if (!kept.on)
                    width = 0;
            }
            if (width > 0)
                DrawPointLabel(nullptr, true, 1.0, &key);
        }
        if (!key.empty()) {
            key.append(reinterpret_cast<const char*>(&width), sizeof width);
            key.append(reinterpret_cast<const char*>(&height), sizeof height);
            key.append(reinterpret_cast<const char*>(&left), sizeof left);
            key.append(reinterpret_cast<const char*>(&top), sizeof top);
            std::shared_ptr<const Picture> found;
            {
                const std::lock_guard<std::mutex> hold(kept.lock);
                const auto it = kept.pictures.find(key);
                if (it != kept.pictures.end())
                    found = it->second.lock();
            }
            if (found) {
                if (Bitmap* same = sharedpicture::Over(std::move(found))) {
                    delete *renderBitmap;
                    *renderBitmap = same;
                    return;
                }
            }
        }
        if (grown)
            DrawWholePicture(live, grownBounds, left, top, false);
        else
            CItem::PreRenderItem(live, name, rect);
        if (key.empty())
            return;
        std::shared_ptr<const Picture> picture = sharedpicture::Read(*renderBitmap, width, height);
        if (!picture)
            return;
        {
            const std::lock_guard<std::mutex> hold(kept.lock);
            if (kept.on) {
                const auto [it, added] = kept.pictures.try_emplace(std::move(key), picture);
                if (!added) {
                    // a label alike drawn meanwhile on another thread: its picture, the same bytes
                    if (std::shared_ptr<const Picture> other = it->second.lock())
                        picture = std::move(other);
                    else
                        it->second = picture;
                }
                if (kept.pictures.size() > 2 * kept.swept + 256) {
                    std::erase_if(kept.pictures, [](const auto& entry) { return entry.second.expired(); });
                    kept.swept = kept.pictures.size();
                }
            }
        }
        // the label draws the kept copy too: one copy of the pixels for every label alike
        if (Bitmap* same = sharedpicture::Over(std::move(picture))) {
            delete *renderBitmap;
            *renderBitmap = same;
        }
        return;
    }
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    // A path label's picture holds what its letters draw past its bounds (a text outline's half
    // width and mitred points): then it is drawn whole.
    if (labelType == LABEL_TYPE_PATH && renderBitmap != nullptr && CDeferredPreRenders::Active() == nullptr) {
        const RectF bounds = GetBounds(false);
        int left = 0, top = 0, right = 0, bottom = 0;
        PictureMargins(bounds, &left, &top, &right, &bottom);
        if (left != 0 || top != 0 || right != 0 || bottom != 0) {
            DrawWholePicture(live, PictureOver(bounds, nullptr), left, top, false);
            return;
        }
    }
    CItem::PreRenderItem(live, name, rect);
}

bool CLabelItem::PictureForAnotherFraction(const RectF& bounds) const
{
    if (labelType != LABEL_TYPE_POINT || std::isnan(pictureFraction.X))
        return false;
    const PointF corner = WholeCorner(bounds);
    return pictureFraction.X != bounds.X - corner.X || pictureFraction.Y != bounds.Y - corner.Y;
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
    // (no picture is drawn again here: the bands of a compose draw a child from several threads
    // at once; a move by a part of a pixel draws it again at the release, the undo or the redo)
    const RectF b = GetBounds(false);
    // the picture's corner: the bounds' (a point label's at whole pixels) less what the letters
    // draw past them
    const RectF picture = PictureOver(b, nullptr);
    const REAL x = picture.X, y = picture.Y;
    const REAL w = static_cast<REAL>(bitmap->GetWidth());
    const REAL h = static_cast<REAL>(bitmap->GetHeight());
    if (labelType == LABEL_TYPE_PATH || rotationAngle == 0.0) {
        graphics->DrawImage(bitmap, RectF(x, y, w, h), 0.0f, 0.0f, w, h, UnitPixel);
        return;
    }
    Matrix place;
    {
        const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
        place.Translate(c.X, c.Y);
        place.Rotate(static_cast<REAL>(rotationAngle));
        place.Translate(-c.X, -c.Y);
    }
    place.Translate(x, y);
    Matrix saved;
    graphics->GetTransform(&saved);
    graphics->MultiplyTransform(&place, MatrixOrderPrepend);
    graphics->DrawImage(bitmap, RectF(0.0f, 0.0f, w, h), 0.0f, 0.0f, w, h, UnitPixel);
    graphics->SetTransform(&saved);
}
