#include "geometry/text/TextOnPath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "geometry/text/TextAdvances.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

// One extra character is laid out after the text: its caret line marks the caret position after
// the last character, and its measured box gives the last character its neighbour.
constexpr wchar_t kSentinel = L'a';
// With repeat after length, one copy of the text per this many map units of path.
constexpr double kRepeatLength = 800.0;
// Point indexes are computed in 64 bits and kept within this bound, so absurd measures (a huge
// font, an unmeasurable text) cannot overflow.
constexpr long long kIndexLimit = 1LL << 40;

// Truncation toward zero that stays defined for any double: not-a-number gives 0.
long long TruncateIndex(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<long long>(std::clamp(value, -double(kIndexLimit), double(kIndexLimit)));
}

// A character that GDI+ is given as two code units.
bool IsSurrogatePair(wchar_t c)
{
    const char32_t u = char32_t(c);
    return u >= 0x10000 && u <= 0x10FFFF;
}

INT TruncateInt(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<INT>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

} // namespace

CTextOnPath::CTextOnPath() = default;

CTextOnPath::~CTextOnPath()
{
    FreeGlyphPaths();
}

CTextOnPath::CTextOnPath(const CTextOnPath& other)
{
    CopyFrom(other);
}

CTextOnPath& CTextOnPath::operator=(const CTextOnPath& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void CTextOnPath::CopyFrom(const CTextOnPath& other)
{
    m_text = other.m_text;
    m_faceName = other.m_faceName;
    m_fillColor = other.m_fillColor;
    m_outlineColor = other.m_outlineColor;
    m_outlineWidth = other.m_outlineWidth;
    m_fontSize = other.m_fontSize;
    m_layoutSize = other.m_layoutSize;
    m_textWidth = other.m_textWidth;
    m_outline = other.m_outline;
    m_positionFlip = other.m_positionFlip;
    m_repeatAfterLength = other.m_repeatAfterLength;
    m_alignment = other.m_alignment;
    m_position = other.m_position;
    m_fontStyle = other.m_fontStyle;
    FreeGlyphPaths();
    m_glyphPaths.reserve(other.m_glyphPaths.size());
    for (const GraphicsPath* glyph : other.m_glyphPaths)
        m_glyphPaths.push_back(glyph->Clone());
    m_cursorLines = other.m_cursorLines;
    m_characterBoxes = other.m_characterBoxes;
    m_measure = other.m_measure;
}

void CTextOnPath::MeasurePending() const
{
    if (!m_measure.pending)
        return;
    PendingMeasure measure = std::move(m_measure);
    m_measure = PendingMeasure();
    const std::u16string face = ToGdiplusString(measure.face);
    FontFamily family(face.c_str());
    Font font(&family, REAL(measure.size), measure.style, UnitPoint);
    m_characterBoxes = MeasureCharacterAdvances(measure.units, measure.lengths, &font);
    m_textWidth = 0.0;
    for (size_t i = 0; i + 1 < m_characterBoxes.size(); ++i)
        m_textWidth += m_characterBoxes[i].Width;
}

const std::vector<RectF>& CTextOnPath::GetCharacterBoxes() const
{
    MeasurePending();
    return m_characterBoxes;
}

double CTextOnPath::GetTextWidth() const
{
    MeasurePending();
    return m_textWidth;
}

void CTextOnPath::FreeGlyphPaths()
{
    for (GraphicsPath* glyph : m_glyphPaths)
        delete glyph;
    m_glyphPaths.clear();
}

void CTextOnPath::SetFont(const wxString& faceName, int style, const Color& fillColor, double size)
{
    const std::u16string face = ToGdiplusString(faceName);
    FontFamily family(face.c_str());

    // A style the family has; bold, italic and regular in that order when it lacks the requested
    // one; the requested one when the family cannot tell.
    int chosen = style;
    if (family.IsAvailable()) {
        const BOOL requested = family.IsStyleAvailable(style);
        if (family.GetLastStatus() == Ok && !requested) {
            for (int candidate : {int(FontStyleBold), int(FontStyleItalic), int(FontStyleRegular)}) {
                const BOOL has = family.IsStyleAvailable(candidate);
                if (family.GetLastStatus() != Ok)
                    break;
                if (has) {
                    chosen = candidate;
                    break;
                }
            }
        }
    }

    m_fillColor = fillColor;
    m_faceName = faceName;
    m_fontSize = size;
    m_fontStyle = chosen;
}

void CTextOnPath::SetOutlineParameters(bool outline, const Color& outlineColor, double outlineWidth)
{
    m_outline = outline;
    m_outlineColor = outlineColor;
    m_outlineWidth = outlineWidth;
}

void CTextOnPath::BuildTextOnPath(GraphicsPath* path, double size)
{
    const std::wstring text = m_text.ToStdWstring();
    const std::wstring working = text + kSentinel;
    m_layoutSize = size;

    FreeGlyphPaths();
    m_cursorLines.clear();
    m_characterBoxes.clear();
    m_textWidth = 0.0;
    m_measure = PendingMeasure();

    // The advance of each character, measured as the first character of the rest of the text
    // (GDI+ is given code units: a character above U+FFFF is two of them).
    std::u16string units = ToGdiplusString(working);
    std::vector<int> lengths;
    lengths.reserve(working.size());
    for (wchar_t c : working)
        lengths.push_back(IsSurrogatePair(c) ? 2 : 1);

    // About one point per map unit from the path's start to its end.
    std::vector<PointF> points;
    if (path)
        CUtilities::GetEquidistantAlongPath(path, points, 1.0, 0.0, false, nullptr, true, false);
    if (points.empty()) {
        // Nothing is placed (nor scaled): the boxes are measured when asked for.
        m_measure.pending = true;
        m_measure.units = std::move(units);
        m_measure.lengths = std::move(lengths);
        m_measure.face = m_faceName;
        m_measure.size = m_fontSize;
        m_measure.style = m_fontStyle;
        return;
    }

    const std::u16string face = ToGdiplusString(m_faceName);
    FontFamily family(face.c_str());
    Font font(&family, REAL(m_fontSize), m_fontStyle, UnitPoint);
    m_characterBoxes = MeasureCharacterAdvances(units, lengths, &font);
    for (size_t i = 0; i + 1 < m_characterBoxes.size(); ++i)
        m_textWidth += m_characterBoxes[i].Width;

    if (!points.empty()) {
        // Text reads left to right: a path drawn right to left is taken from its far end.
        if (m_positionFlip && points.front().X > points.back().X)
            std::reverse(points.begin(), points.end());

        const int count = int(std::min<size_t>(points.size(), size_t(INT_MAX)));
        bool placed = false;
        if (m_repeatAfterLength) {
            const double length = CUtilities::GetPolylineLength(points.data(), count);
            const long long copies = std::min<long long>(TruncateIndex(length / kRepeatLength), count);
            if (copies >= 1) {
                // One copy per run of m points; only the last copy carries the sentinel. Points
                // left over after copies x m are not used.
                const int m = int(count / copies);
                const wxString plain(text), withSentinel(working);
                for (long long j = 0; j < copies; ++j)
                    BuildTextOnPoints(j + 1 < copies ? plain : withSentinel, points.data() + j * m, m, &font);
                placed = true;
            }
        }
        if (!placed)
            BuildTextOnPoints(wxString(working), points.data(), count, &font);

        // The last glyph is normally the sentinel's. With the text ending at the path's end the
        // sentinel starts past the end and is never placed. The caret lines keep their last
        // entry: the caret position after the last character.
        if (!m_glyphPaths.empty() && m_alignment != TEXT_PATH_ALIGN_END) {
            delete m_glyphPaths.back();
            m_glyphPaths.pop_back();
        }
    }

    Matrix scale;
    scale.Scale(REAL(size), REAL(size));
    for (GraphicsPath* glyph : m_glyphPaths)
        glyph->Transform(&scale);
    for (LineF& line : m_cursorLines) {
        line.P1 = PointF(REAL(line.P1.X * size), REAL(line.P1.Y * size));
        line.P2 = PointF(REAL(line.P2.X * size), REAL(line.P2.Y * size));
    }
}

int CTextOnPath::BuildTextOnPoints(const wxString& text, const PointF* points, int count, Font* font)
{
    if (!points || count <= 0 || !font)
        return 0;
    MeasurePending();
    const long long n = count;

    // Where the first character starts.
    long long s = 0;
    PointF start(0.0f, 0.0f);
    switch (m_alignment) {
    case TEXT_PATH_ALIGN_END:
        s = TruncateIndex(double(n) - m_textWidth);
        break;
    case TEXT_PATH_ALIGN_CENTER:
        s = TruncateIndex((double(n) - m_textWidth) * 0.5);
        break;
    case TEXT_PATH_ALIGN_START:
        s = 0;
        break;
    default:
        break;
    }
    if (m_alignment == TEXT_PATH_ALIGN_START || m_alignment == TEXT_PATH_ALIGN_CENTER ||
        m_alignment == TEXT_PATH_ALIGN_END) {
        // An empty text ending at the path's end starts one past the last point: take the last.
        start = points[std::clamp<long long>(s, 0, n - 1)];
    }

    FontFamily family;
    font->GetFamily(&family);
    const INT style = font->GetStyle();
    const REAL em = font->GetSize();
    StringFormat format;

    const std::wstring chars = text.ToStdWstring();
    for (size_t i = 0; i < chars.size() && i < m_characterBoxes.size(); ++i) {
        const long long w = std::max(0LL, TruncateIndex(m_characterBoxes[i].Width));
        const long long h = w / 2;
        const long long next = s + w;
        if (s + h < 0 || s + h >= n) {
            // Starts before the first point or ends beyond the last: not placed, but counted.
            s = next;
            continue;
        }

        // The direction point at the character's middle; an odd width whose middle lies on the
        // last point would reach one past it.
        const PointF q = points[std::min(s + w - h, n - 1)];
        const double dx = double(q.X) - double(start.X);
        const double dy = double(q.Y) - double(start.Y);
        const double d = std::sqrt(dx * dx + dy * dy);
        double angle = 0.0;
        if (d != 0.0) {
            if (q.X < start.X)
                angle = std::asin(std::clamp(-dy / d, -1.0, 1.0)) * 180.0 / std::numbers::pi - 180.0;
            else
                angle = std::asin(std::clamp(dy / d, -1.0, 1.0)) * 180.0 / std::numbers::pi;
        }

        // The glyph at the start point, its text box above, across or below the path, turned
        // about the start point.
        const INT x0 = TruncateInt(start.X);
        const INT y0 = TruncateInt(start.Y);
        auto glyph = std::make_unique<GraphicsPath>(FillModeWinding);
        bool add = true;
        INT y = y0;
        switch (m_position) {
        case TEXT_PATH_POSITION_ABOVE:
            y = TruncateInt(double(y0) - em);
            break;
        case TEXT_PATH_POSITION_ACROSS:
            y = TruncateInt(double(y0) - em / 1.5);
            break;
        case TEXT_PATH_POSITION_BELOW:
            y = y0;
            break;
        default:
            add = false;
            break;
        }
        if (add) {
            const std::u16string character = ToGdiplusString(std::wstring(1, chars[i]));
            glyph->AddString(character.c_str(), INT(character.size()), &family, style, em, Rect(x0, y, 0, 0),
                             &format);
        }
        Matrix turn;
        turn.RotateAt(REAL(angle), PointF(REAL(x0), REAL(y0)));
        glyph->Transform(&turn);
        m_glyphPaths.push_back(glyph.release());

        // The caret line across the text at the start point, one em to either side.
        const double radians = angle * std::numbers::pi / 180.0;
        const double across = double(em) * std::sin(radians);
        const double along = double(em) * std::cos(radians);
        m_cursorLines.emplace_back(PointF(REAL(start.X + across), REAL(start.Y - along)),
                                   PointF(REAL(start.X - across), REAL(start.Y + along)));

        if (next >= 0 && next < n)
            start = points[next];
        s = next;
    }
    return int(std::clamp<long long>(s, INT_MIN, INT_MAX));
}

void CTextOnPath::DrawTextOnPath(Graphics* graphics, const Matrix* matrix, double scale) const
{
    if (!graphics || m_glyphPaths.empty())
        return;
    SolidBrush brush(m_fillColor);
    Pen pen(m_outlineColor, REAL(scale * m_outlineWidth));
    std::vector<std::unique_ptr<GraphicsPath>> copies;
    copies.reserve(m_glyphPaths.size());
    for (const GraphicsPath* glyph : m_glyphPaths) {
        copies.emplace_back(glyph->Clone());
        if (matrix && copies.back())
            copies.back()->Transform(matrix);
    }
    for (const auto& copy : copies) {
        if (!copy)
            continue;
        graphics->FillPath(&brush, copy.get());
        if (m_outline)
            graphics->DrawPath(&pen, copy.get());
    }
}

RectF CTextOnPath::GetBounds() const
{
    RectF bounds(0.0f, 0.0f, 0.0f, 0.0f);
    for (const GraphicsPath* glyph : m_glyphPaths) {
        RectF b;
        glyph->GetBounds(&b);
        if (b.Width == 0.0f)
            continue;
        if (bounds.Width == 0.0f)
            bounds = b;
        else
            RectF::Union(bounds, bounds, b);
    }
    return bounds;
}

void CTextOnPath::GetCursorLine(Graphics* /*graphics*/, GraphicsPath* /*path*/, const Matrix* matrix, int index,
                                PointF* a, PointF* b) const
{
    PointF first(0.0f, 0.0f), second(0.0f, 0.0f);
    if (index >= 0 && size_t(index) < m_cursorLines.size()) {
        first = m_cursorLines[size_t(index)].P1;
        second = m_cursorLines[size_t(index)].P2;
        if (matrix) {
            matrix->TransformPoints(&first, 1);
            matrix->TransformPoints(&second, 1);
        }
    }
    if (a)
        *a = first;
    if (b)
        *b = second;
}

int CTextOnPath::GetCharFromPoint(const RectF& origin, const PointF& point) const
{
    double px = double(point.X) - double(origin.X);
    double py = double(point.Y) - double(origin.Y);
    if (origin.Width > 0.0f) {
        px /= m_layoutSize;
        py /= m_layoutSize;
    } else {
        px *= m_layoutSize;
        py *= m_layoutSize;
    }
    if (m_glyphPaths.empty())
        return -1;

    int candidate = 0;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_glyphPaths.size(); ++i) {
        RectF b;
        m_glyphPaths[i]->GetBounds(&b);
        const double left = b.X, top = b.Y, right = double(b.X) + b.Width, bottom = double(b.Y) + b.Height;
        const double middle = double(b.X) + double(b.Width) / 2.0;
        if (left <= px && px < right && top <= py && py < bottom)
            return int(px > middle ? i + 1 : i);
        const double cx = middle, cy = double(b.Y) + double(b.Height) / 2.0;
        const double distance = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        if (distance < best) {
            best = distance;
            candidate = int(px > right ? i + 1 : i);
        }
    }
    return candidate;
}

void CTextOnPath::Reset()
{
    // The text width outlives a reset.
    MeasurePending();
    FreeGlyphPaths();
    m_cursorLines.clear();
    m_characterBoxes.clear();
    m_text.clear();
}

void CTextOnPath::TransformTextPath(const Matrix* matrix)
{
    if (!matrix || m_glyphPaths.empty())
        return;
    for (GraphicsPath* glyph : m_glyphPaths)
        glyph->Transform(matrix);
}

void CTextOnPath::GetTextPath(GraphicsPath* path) const
{
    if (!path)
        return;
    for (const GraphicsPath* glyph : m_glyphPaths)
        path->AddPath(glyph, FALSE);
}
