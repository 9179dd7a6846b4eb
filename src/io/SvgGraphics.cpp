#include "io/SvgGraphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <charconv>
#include <span>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>
#include <wx/string.h>
#include "archive/files/VersionInformation.h"
#include "gdiplus/brushes/Brush.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/brushes/HatchBrush.h"
#include "gdiplus/brushes/LinearGradientBrush.h"
#include "gdiplus/brushes/PathGradientBrush.h"
#include "gdiplus/Pen.h"
#include "gdiplus/brushes/SolidBrush.h"

using namespace Gdiplus;

namespace {

constexpr BYTE kPointKindMask = 0x07;
constexpr BYTE kKindStart = 0;
constexpr BYTE kKindLine = 1;
constexpr BYTE kKindBezier = 3;
constexpr BYTE kCloseFlag = 0x80;

float Opacity(const Color& color)
{
    return static_cast<float>(color.GetAlpha()) / 255.0f;
}

// The colour a brush fills with: a solid brush's own colour; for the other kinds the colour that
// stands for them best (a hatch's foreground, a gradient's first colour, a path gradient's
// centre); opaque black for a texture or a colour that cannot be read.
Color BrushColor(const Brush* brush)
{
    Color color(Color::Black);
    if (!brush)
        return color;
    Status status = GenericError;
    switch (brush->GetType()) {
    case BrushTypeSolidColor:
        status = static_cast<const SolidBrush*>(brush)->GetColor(&color);
        break;
    case BrushTypeHatchFill:
        status = static_cast<const HatchBrush*>(brush)->GetForegroundColor(&color);
        break;
    case BrushTypeLinearGradient: {
        Color colors[2];
        status = static_cast<const LinearGradientBrush*>(brush)->GetLinearColors(colors);
        if (status == Ok)
            color = colors[0];
        break;
    }
    case BrushTypePathGradient:
        status = static_cast<const PathGradientBrush*>(brush)->GetCenterColor(&color);
        break;
    default:
        break;
    }
    return status == Ok ? color : Color(Color::Black);
}

// The longest number written: "-1.17549e-38" and the like.
constexpr std::size_t kNumberChars = 16;

// to_chars in the general form with a precision is printf's %.6g in the "C" locale.
char* WriteNumberExactly(char* p, float value)
{
    return std::to_chars(p, p + kNumberChars, value, std::chars_format::general, 6).ptr;
}

// The powers of ten a float's six leading digits are scaled by (10^-50 to 10^50).
const double* PowersOfTen()
{
    static const auto table = [] {
        std::array<double, 101> t{};
        for (int k = -50; k <= 50; ++k)
            t[std::size_t(k + 50)] = std::pow(10.0, double(k));
        return t;
    }();
    return table.data();
}

// Six digits (100000 to 999999) with the decimal exponent of the first, in %.6g's notation: the
// fixed form for exponents from -4 to 5, trailing zeros dropped.
char* WriteDigits(char* p, bool negative, long digits, int e)
{
    // The six digits as characters in one word, the first in its lowest byte, so that each run
    // of them is stored in one move from a register (digits stored one by one and read back as
    // a word would stall on the store).
    static_assert(std::endian::native == std::endian::little);
    // Two digits at a time: each pair's bytes from a table, the three pairs found apart.
    static const auto pairs = [] {
        std::array<std::uint16_t, 100> t{};
        for (int k = 0; k < 100; ++k)
            t[std::size_t(k)] = std::uint16_t(k / 10 | (k % 10) << 8);
        return t;
    }();
    const auto x = std::uint32_t(digits);
    const std::uint64_t v = std::uint64_t(pairs[x / 10000]) | std::uint64_t(pairs[x / 100 % 100]) << 16 |
                            std::uint64_t(pairs[x % 100]) << 32;
    const int last = 7 - __builtin_clzll(v) / 8;  // the last digit kept: trailing zeros go
    const std::uint64_t d = v + 0x303030303030ULL;
    const auto store = [](char* at, std::uint64_t word) { std::memcpy(at, &word, 8); };
    if (negative)
        *p++ = '-';
    if (e >= 0 && e < 6) {
        store(p, d);
        p += e + 1;
        if (last > e) {
            *p++ = '.';
            store(p, d >> (8 * (e + 1)));
            p += last - e;
        }
    } else if (e < 0 && e >= -4) {
        std::memcpy(p, "0.000000", 8);
        p += 1 - e;
        store(p, d);
        p += last + 1;
    } else {
        *p++ = char(d);
        if (last > 0) {
            *p++ = '.';
            store(p, d >> 8);
            p += last;
        }
        *p++ = 'e';
        *p++ = e < 0 ? '-' : '+';
        const int x = e < 0 ? -e : e;
        if (x >= 100)
            *p++ = char('0' + x / 100);
        *p++ = char('0' + x / 10 % 10);
        *p++ = char('0' + x % 10);
    }
    return p;
}

// The same text as WriteNumberExactly for values from 10^-7 to 10^6 (the map's coordinates and
// widths): such a float times 10^k for k up to 12 is exact in double precision (its 24 bits
// times the 28 bits of 5^k, times 2^k), so its six digits are rounded from the exact value and
// only an exact half (rounded to even by printf) takes the exact way. False for the others.
bool WriteCommonNumber(char*& p, float value, double a)
{
    static constexpr double kExact[13] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (!(a >= 1e-7 && a < 1e6))
        return false;
    int e;
    if (a >= 1.0)
        // Counted without branches: coordinates of every length follow one another.
        e = int(a >= 1e1) + int(a >= 1e2) + int(a >= 1e3) + int(a >= 1e4) + int(a >= 1e5);
    else
        e = a >= 1e-1 ? -1 : a >= 1e-2 ? -2 : a >= 1e-3 ? -3 : a >= 1e-4 ? -4 : a >= 1e-5 ? -5 : a >= 1e-6 ? -6 : -7;
    double scaled = a * kExact[5 - e];
    // The bounds below 1 are not exact in binary: the exact scaled value puts a miss right.
    if (scaled < 1e5) {
        if (5 - e >= 12)
            return false;
        --e;
        scaled = a * kExact[5 - e];
    } else if (scaled >= 1e6) {
        ++e;
        scaled = a * kExact[5 - e];
    }
    const long whole = long(scaled);
    const double fraction = scaled - double(whole);
    if (fraction == 0.5)
        return false;
    long digits = whole + (fraction > 0.5 ? 1 : 0);
    if (digits >= 1000000) {
        digits /= 10;
        ++e;
    }
    p = WriteDigits(p, value < 0, digits, e);
    return true;
}

// A whole number from 0 to 999999 in decimal, two digits at a time.
char* WriteSmall(char* p, std::uint32_t n)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const auto pair = [&](char* at, std::uint32_t k) { std::memcpy(at, kPairs + 2 * k, 2); };
    if (n < 10) {
        *p = char('0' + n);
        return p + 1;
    }
    if (n < 100) {
        pair(p, n);
        return p + 2;
    }
    if (n < 1000) {
        *p = char('0' + n / 100);
        pair(p + 1, n % 100);
        return p + 3;
    }
    if (n < 10000) {
        pair(p, n / 100);
        pair(p + 2, n % 100);
        return p + 4;
    }
    if (n < 100000) {
        *p = char('0' + n / 10000);
        pair(p + 1, n / 100 % 100);
        pair(p + 3, n % 100);
        return p + 5;
    }
    pair(p, n / 10000);
    pair(p + 2, n / 100 % 100);
    pair(p + 4, n % 100);
    return p + 6;
}

// The same digits as WriteSmall, stored as one word of eight characters: the two after the
// number are left for what follows to overwrite, so the room must hold eight.
char* WriteSmallWord(char* p, std::uint32_t n)
{
    static_assert(std::endian::native == std::endian::little);
    static const auto pairs = [] {
        std::array<std::uint16_t, 100> t{};
        for (int k = 0; k < 100; ++k)
            t[std::size_t(k)] = std::uint16_t(('0' + k / 10) | ('0' + k % 10) << 8);
        return t;
    }();
    const int length = 1 + int(n >= 10) + int(n >= 100) + int(n >= 1000) + int(n >= 10000) + int(n >= 100000);
    // Six digits with the leading zeros, the first in the lowest byte; the zeros shifted out.
    const std::uint64_t six = std::uint64_t(pairs[n / 10000]) | std::uint64_t(pairs[n / 100 % 100]) << 16 |
                              std::uint64_t(pairs[n % 100]) << 32;
    const std::uint64_t word = six >> (8 * (6 - length));
    std::memcpy(p, &word, 8);
    return p + length;
}

// The same text as WriteNumberExactly, made from the six leading digits rounded in double
// precision: a float's value scaled by a power of ten is within far less than a millionth of a
// unit of the exact one, so the rounding only differs where the scaled value lies that near a
// half, and those (and zeros, infinities and NaN) take the exact way. Writes at most
// kNumberChars characters.
char* WriteNumber(char* p, float value)
{
    const double a = std::fabs(double(value));
    // Whole numbers below a million (most coordinates of a map): their digits as they stand,
    // which is what six significant digits leave of them. Negative zero keeps its sign below.
    if (a < 1e6) {
        const int whole = int(value);
        if (double(whole) == double(value) && (whole != 0 || !std::signbit(value))) {
            if (whole < 0)
                *p++ = '-';
            return WriteSmallWord(p, std::uint32_t(whole < 0 ? -whole : whole));
        }
    }
    if (WriteCommonNumber(p, value, a))
        return p;
    if (!(a > 0.0) || !std::isfinite(a))
        return WriteNumberExactly(p, value);
    const double* pow10 = PowersOfTen() + 50;
    // The decimal exponent from the binary one (log10 2 < 0.30103), put right by the powers.
    int binary = 0;
    std::frexp(a, &binary);
    int e = int(std::floor(double(binary - 1) * 0.30102999566398120));
    while (e < 38 && a >= pow10[e + 1])
        ++e;
    while (e > -46 && a < pow10[e])
        --e;
    double scaled = a * pow10[5 - e];
    // The powers are rounded: a value beside one may land a place off.
    if (scaled < 99999.5) {
        --e;
        scaled = a * pow10[5 - e];
    } else if (scaled >= 999999.5e1) {
        ++e;
        scaled = a * pow10[5 - e];
    }
    const double whole = std::floor(scaled);
    if (std::fabs(scaled - whole - 0.5) < 1e-6)
        return WriteNumberExactly(p, value);
    long digits = long(whole) + (scaled - whole > 0.5 ? 1 : 0);
    if (digits >= 1000000) {
        digits /= 10;
        ++e;
    }
    if (digits < 100000 || digits > 999999)
        return WriteNumberExactly(p, value);
    return WriteDigits(p, value < 0, digits, e);
}

// A point's two numbers with a space between.
char* WritePoint(char* p, const PointF& point)
{
    p = WriteNumber(p, point.X);
    *p++ = ' ';
    return WriteNumber(p, point.Y);
}

// Text made in a buffer of its own and appended to a string block by block: each write first
// asks for room for its longest text, so that the string grows once a block, not once a word.
class TextSink
{
public:
    static constexpr std::size_t kSize = 4096;

    explicit TextSink(std::string& out) : m_out(out) {}
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink() { Flush(); }

    // Where the next n characters (at most kSize) go; Done says where they end.
    char* Room(std::size_t n)
    {
        if (std::size_t(m_buffer + kSize - m_p) < n)
            Flush();
        return m_p;
    }
    void Done(char* p) { m_p = p; }
    // How long the text is with what is not yet flushed.
    std::size_t Size() const { return m_out.size() + std::size_t(m_p - m_buffer); }
    void Flush()
    {
        m_out.append(m_buffer, std::size_t(m_p - m_buffer));
        m_p = m_buffer;
    }

private:
    std::string& m_out;
    char m_buffer[kSize];
    char* m_p = m_buffer;
};

template <std::size_t N>
char* WriteText(char* p, const char (&text)[N])
{
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

// The longest integer written: "-2147483648".
constexpr std::size_t kIntegerChars = 11;

char* WriteInteger(char* p, int value)
{
    if (value >= 0 && value < 1000000)
        return WriteSmall(p, std::uint32_t(value));
    return std::to_chars(p, p + kIntegerChars, value).ptr;
}

// The longest colour value: "rgb(255,255,255)" (longer than "transparent").
constexpr std::size_t kColorChars = 16;

char* WriteColor(char* p, const Color& color)
{
    if (color.GetValue() <= 0x00FFFFFFu)
        return WriteText(p, "transparent");
    p = WriteText(p, "rgb(");
    p = WriteInteger(p, color.GetRed());
    *p++ = ',';
    p = WriteInteger(p, color.GetGreen());
    *p++ = ',';
    p = WriteInteger(p, color.GetBlue());
    *p++ = ')';
    return p;
}

// An attribute whose name and opening quote are given as one text (name=") with a number and
// the closing quote and blank.
template <std::size_t N>
void WriteNumberAttribute(TextSink& sink, const char (&nameAndQuote)[N], float value)
{
    char* p = WriteText(sink.Room(N + kNumberChars + 2), nameAndQuote);
    p = WriteNumber(p, value);
    sink.Done(WriteText(p, "\" "));
}

// The text of each alpha's opacity (the alpha over 255), made once.
struct OpacityText {
    char chars[kNumberChars];
    std::size_t size;
};

const OpacityText& OpacityTextOf(BYTE alpha)
{
    static const auto table = [] {
        std::array<OpacityText, 256> t{};
        for (std::size_t k = 0; k < t.size(); ++k)
            t[k].size = std::size_t(WriteNumber(t[k].chars, Opacity(Color(BYTE(k), 0, 0, 0))) - t[k].chars);
        return t;
    }();
    return table[alpha];
}

// An opacity attribute of the colour's alpha.
template <std::size_t N>
void WriteOpacityAttribute(TextSink& sink, const char (&nameAndQuote)[N], const Color& color)
{
    const OpacityText& text = OpacityTextOf(color.GetAlpha());
    char* p = WriteText(sink.Room(N + kNumberChars + 2), nameAndQuote);
    std::memcpy(p, text.chars, kNumberChars);
    sink.Done(WriteText(p + text.size, "\" "));
}

template <std::size_t N>
void WriteColorAttribute(TextSink& sink, const char (&nameAndQuote)[N], const Color& color)
{
    char* p = WriteText(sink.Room(N + kColorChars + 2), nameAndQuote);
    p = WriteColor(p, color);
    sink.Done(WriteText(p, "\" "));
}

// A whole fixed text.
template <std::size_t N>
void WriteFixed(TextSink& sink, const char (&text)[N])
{
    sink.Done(WriteText(sink.Room(N), text));
}

void WriteFill(TextSink& sink, const Brush* brush)
{
    const Color color = BrushColor(brush);
    WriteColorAttribute(sink, "fill=\"", color);
    WriteOpacityAttribute(sink, "fill-opacity=\"", color);
}

void WriteFillRule(TextSink& sink, const GraphicsPath* path)
{
    // The map fills alternate (even-odd) unless a path says winding; SVG's default is non-zero.
    const bool winding = path != nullptr && path->GetFillMode() == FillModeWinding;
    if (winding)
        WriteFixed(sink, "fill-rule=\"nonzero\" ");
    else
        WriteFixed(sink, "fill-rule=\"evenodd\" ");
}

void WriteStroke(TextSink& sink, const Pen* pen)
{
    Color color(Color::Black);
    if (pen->GetPenType() != PenTypeSolidColor || pen->GetColor(&color) != Ok)
        color = Color(Color::Black);
    WriteColorAttribute(sink, "stroke=\"", color);

    const float width = pen->GetWidth();
    WriteNumberAttribute(sink, "stroke-width=\"", width);

    switch (pen->GetEndCap()) {
    case LineCapFlat:
        WriteFixed(sink, "stroke-linecap=\"butt\" ");
        break;
    case LineCapSquare:
        WriteFixed(sink, "stroke-linecap=\"square\" ");
        break;
    case LineCapRound:
        WriteFixed(sink, "stroke-linecap=\"round\" ");
        break;
    default:
        break;
    }

    switch (pen->GetLineJoin()) {
    case LineJoinMiter:
        WriteFixed(sink, "stroke-linejoin=\"miter\" ");
        break;
    case LineJoinBevel:
        WriteFixed(sink, "stroke-linejoin=\"bevel\" ");
        break;
    case LineJoinRound:
        WriteFixed(sink, "stroke-linejoin=\"round\" ");
        break;
    default:
        break;
    }

    WriteNumberAttribute(sink, "stroke-miterlimit=\"", pen->GetMiterLimit() * 0.5f + 4.0f);

    // The dashes as the pen draws them: the library multiplies its dash pattern (its own for the
    // fixed styles, the caller's for a custom one) by the width, a width of 0 or less by one pixel.
    if (pen->GetDashStyle() != DashStyleSolid) {
        const INT count = pen->GetDashPatternCount();
        // The fixed styles' patterns (six lengths at most) without a vector of their own.
        REAL few[8];
        std::vector<REAL> many;
        REAL* pattern = few;
        if (count > INT(std::size(few))) {
            many.resize(std::size_t(count));
            pattern = many.data();
        }
        if (count > 0 && pen->GetDashPattern(pattern, count) == Ok) {
            const float unit = width > 0.0f ? width : 1.0f;
            WriteFixed(sink, "stroke-dasharray=\"");
            for (const REAL length : std::span<const REAL>(pattern, std::size_t(count))) {
                char* p = WriteNumber(sink.Room(kNumberChars + 1), length * unit);
                *p++ = ' ';
                sink.Done(p);
            }
            WriteFixed(sink, "\" ");
            const float offset = pen->GetDashOffset() * unit;
            if (offset != 0.0f)
                WriteNumberAttribute(sink, "stroke-dashoffset=\"", offset);
        }
    }

    WriteOpacityAttribute(sink, "stroke-opacity=\"", color);
}

void WriteUnfilledStroke(TextSink& sink, const Pen* pen)
{
    WriteFixed(sink, "fill=\"none\" ");
    WriteStroke(sink, pen);
}

// A path element's end: the path data's closing quote, its id and the element's end.
// A piece's paths (ids given) leave their numbers out: where each goes is kept in ids.
void WritePathEnd(TextSink& sink, int id, std::vector<std::size_t>* ids)
{
    char* p = WriteText(sink.Room(24 + kIntegerChars), "\" id=\"path");
    if (ids != nullptr) {
        sink.Done(p);
        ids->push_back(sink.Size());
    } else {
        p = WriteInteger(p, id);
    }
    sink.Done(WriteText(p, "\" />\n"));
}

// The path data of the points and types, moved by the translation in single precision as a
// translated copy of the path would have been.
void WritePathData(TextSink& sink, const PointF* given, const BYTE* types, std::size_t n, REAL dx, REAL dy)
{
    const auto at = [&](std::size_t k) { return PointF(given[k].X + dx, given[k].Y + dy); };
    // Room for the longest text written at once: a closed Bezier, two segments of three points
    // and the close.
    constexpr std::size_t kSegmentChars = 2 * (3 + 3 * (2 * kNumberChars + 2)) + 2;
    PointF start(0, 0);
    std::size_t i = 0;
    while (i < n) {
        char* q = sink.Room(kSegmentChars);
        const BYTE kind = types[i] & kPointKindMask;
        if (kind == kKindStart) {
            // Every figure's start opens it, whatever flags it carries, so that a marked start
            // cannot join its figure to the one before.
            q = WriteText(q, "M ");
            q = WritePoint(q, at(i));
            start = at(i);
            ++i;
        } else if (kind == kKindBezier && i + 2 < n) {
            q = WriteText(q, " C ");
            q = WritePoint(q, at(i));
            *q++ = ' ';
            q = WritePoint(q, at(i + 1));
            *q++ = ' ';
            q = WritePoint(q, at(i + 2));
            if (types[i + 2] & kCloseFlag) {
                // The closing segment, written as a straight cubic back to the start.
                q = WriteText(q, " C ");
                q = WritePoint(q, at(i + 2));
                *q++ = ' ';
                q = WritePoint(q, at(i + 2));
                *q++ = ' ';
                q = WritePoint(q, start);
                q = WriteText(q, " Z");
            }
            i += 3;
        } else {
            // A line point (or the rest of a Bezier run that is not whole).
            q = WriteText(q, " L ");
            q = WritePoint(q, at(i));
            if (types[i] & kCloseFlag) {
                q = WriteText(q, " L ");
                q = WritePoint(q, start);
                // Without the close a thick outline of flat caps would end in two caps at its
                // start, a notch cut into that corner; with it the corner is joined as the others.
                q = WriteText(q, " Z");
            }
            ++i;
        }
        sink.Done(q);
    }
}

} // namespace

SvgGraphics::SvgGraphics(int width, int height) : m_width(width), m_height(height) {}

void SvgGraphics::StartGroup()
{
    m_body += "<g>\n";
    WriteAhead();
}

void SvgGraphics::EndGroup()
{
    m_body += "</g>\n";
    WriteAhead();
}

void SvgGraphics::TranslateTransform(double dx, double dy)
{
    m_translateX = dx;
    m_translateY = dy;
}

// ---------------------------------------------------------------- text builders

std::string SvgGraphics::FormatNumber(float value)
{
    char buffer[kNumberChars];
    return std::string(buffer, WriteNumber(buffer, value));
}

std::string SvgGraphics::attribute(const char* name, const char* value, const char* unit)
{
    std::string out(name);
    out += "=\"";
    out += value;
    out += unit;
    out += "\" ";
    return out;
}

std::string SvgGraphics::attribute(const char* name, const std::string& value, const char* unit)
{
    return attribute(name, value.c_str(), unit);
}

std::string SvgGraphics::attribute(const char* name, int value, const char* unit)
{
    return attribute(name, std::to_string(value), unit);
}

std::string SvgGraphics::attribute(const char* name, float value, const char* unit)
{
    return attribute(name, FormatNumber(value), unit);
}

std::string SvgGraphics::SetColor(const Color& color)
{
    char buffer[kColorChars];
    return std::string(buffer, WriteColor(buffer, color));
}

std::string SvgGraphics::GetFillString(const Brush* brush)
{
    std::string out;
    {
        TextSink sink(out);
        WriteFill(sink, brush);
    }
    return out;
}

std::string SvgGraphics::GetSrokeString(const Pen* pen)
{
    std::string out;
    {
        TextSink sink(out);
        WriteStroke(sink, pen);
    }
    return out;
}

std::string SvgGraphics::SetStyle(const Pen* pen)
{
    std::string out;
    {
        TextSink sink(out);
        WriteUnfilledStroke(sink, pen);
    }
    return out;
}

std::string SvgGraphics::GetFillRule(const GraphicsPath* path)
{
    std::string out;
    {
        TextSink sink(out);
        WriteFillRule(sink, path);
    }
    return out;
}

std::string SvgGraphics::GraphicsPathToSvg(const GraphicsPath* path) const
{
    std::string out;
    const INT count = path ? path->GetPointCount() : 0;
    if (count <= 0)
        return out;
    std::vector<PointF> points(static_cast<std::size_t>(count));
    std::vector<BYTE> types(static_cast<std::size_t>(count));
    if (path->GetPathPoints(points.data(), count) != Ok || path->GetPathTypes(types.data(), count) != Ok)
        return out;
    {
        TextSink sink(out);
        WritePathData(sink, points.data(), types.data(), points.size(), static_cast<REAL>(m_translateX),
                      static_cast<REAL>(m_translateY));
    }
    return out;
}

// ---------------------------------------------------------------- elements

// One path element: a path without points writes nothing and takes no id. The style attributes
// come from the caller, then the path data (none when the path's points cannot be read) and the id.
template <typename Style>
void SvgGraphics::WritePathElement(const GraphicsPath* path, const Style& style)
{
    const INT count = path ? path->GetPointCount() : 0;
    if (count <= 0)
        return;
    ++m_pathCount;
    {
        TextSink sink(m_body);
        WriteFixed(sink, "\t<path ");
        style(sink);
        WriteFixed(sink, "d=\"");
        m_points.resize(static_cast<std::size_t>(count));
        m_types.resize(static_cast<std::size_t>(count));
        if (path->GetPathPoints(m_points.data(), count) == Ok && path->GetPathTypes(m_types.data(), count) == Ok)
            WritePathData(sink, m_points.data(), m_types.data(), m_points.size(), static_cast<REAL>(m_translateX),
                          static_cast<REAL>(m_translateY));
        WritePathEnd(sink, m_pathCount, m_piece ? &m_idsAt : nullptr);
    }
    WriteAhead();
}

void SvgGraphics::FillCanvas(const Color& color, double x, double y, double width, double height)
{
    {
        TextSink sink(m_body);
        WriteFixed(sink, "\t<rect ");
        WriteNumberAttribute(sink, "x=\"", static_cast<float>(x + m_translateX));
        WriteNumberAttribute(sink, "y=\"", static_cast<float>(y + m_translateY));
        WriteNumberAttribute(sink, "width=\"", static_cast<float>(width));
        WriteNumberAttribute(sink, "height=\"", static_cast<float>(height));
        WriteColorAttribute(sink, "fill=\"", color);
        WriteOpacityAttribute(sink, "fill-opacity=\"", color);
        WriteFixed(sink, "stroke=\"none\" />\n");
    }
    WriteAhead();
}

Status SvgGraphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    WritePathElement(path, [&](TextSink& sink) {
        WriteFill(sink, brush);
        WriteFillRule(sink, path);
        WriteFixed(sink, "stroke=\"none\" ");
    });
    return Ok;
}

Status SvgGraphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    WritePathElement(path, [&](TextSink& sink) { WriteUnfilledStroke(sink, pen); });
    return Ok;
}

Status SvgGraphics::DrawPath(const Pen* pen, const PointF* points, const BYTE* types, INT count)
{
    if (points == nullptr || types == nullptr || count <= 0)
        return Ok;
    ++m_pathCount;
    {
        TextSink sink(m_body);
        WriteFixed(sink, "\t<path ");
        WriteUnfilledStroke(sink, pen);
        WriteFixed(sink, "d=\"");
        WritePathData(sink, points, types, std::size_t(count), static_cast<REAL>(m_translateX),
                      static_cast<REAL>(m_translateY));
        WritePathEnd(sink, m_pathCount, m_piece ? &m_idsAt : nullptr);
    }
    WriteAhead();
    return Ok;
}

Status SvgGraphics::DrawFilledPath(const Brush* brush, const Pen* pen, const GraphicsPath* path)
{
    WritePathElement(path, [&](TextSink& sink) {
        WriteFill(sink, brush);
        WriteFillRule(sink, path);
        WriteStroke(sink, pen);
    });
    return Ok;
}

void SvgGraphics::DrawLine(const Pen* pen, PointF start, PointF end)
{
    {
        TextSink sink(m_body);
        WriteFixed(sink, "\t<line ");
        WriteNumberAttribute(sink, "x1=\"", static_cast<float>(start.X + m_translateX));
        WriteNumberAttribute(sink, "y1=\"", static_cast<float>(start.Y + m_translateY));
        WriteNumberAttribute(sink, "x2=\"", static_cast<float>(end.X + m_translateX));
        WriteNumberAttribute(sink, "y2=\"", static_cast<float>(end.Y + m_translateY));
        WriteUnfilledStroke(sink, pen);
        WriteFixed(sink, "/>\n");
    }
    WriteAhead();
}

// ---------------------------------------------------------------- pieces

SvgGraphics SvgGraphics::Piece() const
{
    SvgGraphics piece(m_width, m_height);
    piece.m_translateX = m_translateX;
    piece.m_translateY = m_translateY;
    piece.m_piece = true;
    return piece;
}

void SvgGraphics::ClearPiece()
{
    m_body.clear();
    m_idsAt.clear();
    m_pathCount = 0;
}

void SvgGraphics::Append(const SvgGraphics& piece)
{
    const std::string& text = piece.m_body;
    std::size_t from = 0;
    for (const std::size_t at : piece.m_idsAt) {
        m_body.append(text, from, at - from);
        char id[kIntegerChars];
        m_body.append(id, WriteInteger(id, ++m_pathCount));
        from = at;
    }
    m_body.append(text, from);
    WriteAhead();
}

// ---------------------------------------------------------------- document

std::string SvgGraphics::DocumentHead(const CVersionInformation& version) const
{
    const std::string versionText = std::to_string(version.GetMajor()) + "." + std::to_string(version.GetMinor()) +
                                    "." + std::to_string(version.GetPatch());
    std::string head;
    head += "<?xml ";
    head += attribute("version", "1.0");
    head += attribute("encoding", "UTF-8");
    head += attribute("standalone", "no");
    head += "?>\n";
    head += "<!-- Created with Veltrana version " + versionText + "." + " -->\n\n";
    head += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    head += "<svg \t";
    head += attribute("width", m_width, "px");
    head += "\n\t";
    head += attribute("height", m_height, "px");
    head += "\n\t";
    head += attribute("xmlns", "http://www.w3.org/2000/svg");
    head += "\n\t";
    head += attribute("version", "1.1");
    head += ">\n";
    return head;
}

namespace {

// Writes the chunks whole, in order, going on after a write the system took in part; false when
// one could not be wholly written.
bool WriteAll(int fd, iovec* next, int left)
{
    while (left > 0) {
        const ssize_t n = ::writev(fd, next, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // Past the chunks written whole, into the one partly written.
        std::size_t done = std::size_t(n);
        while (left > 0 && done >= next->iov_len) {
            done -= next->iov_len;
            ++next;
            --left;
        }
        if (left > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    return true;
}

const char kTail[] = "</svg>\n";

} // namespace

bool SvgGraphics::WriteSVG(int fd, CVersionInformation version) const
{
    const std::string head = DocumentHead(version);
    // The frame and the body in one write where the system takes it whole; the body is not copied.
    iovec chunks[3] = {{const_cast<char*>(head.data()), head.size()},
                       {const_cast<char*>(m_body.data()), m_body.size()},
                       {const_cast<char*>(kTail), sizeof kTail - 1}};
    return WriteAll(fd, chunks, 3);
}

void SvgGraphics::StreamTo(int fd, const CVersionInformation& version)
{
    m_stream = fd;
    m_streamWritten = true;
    m_body = DocumentHead(version);
    m_body.reserve(kStreamPiece + kStreamPiece / 4);
}

void SvgGraphics::WriteBody()
{
    if (m_streamWritten) {
        iovec chunk{m_body.data(), m_body.size()};
        m_streamWritten = WriteAll(m_stream, &chunk, 1);
    }
    // After a failed write the rest is made only to be dropped: the document is incomplete.
    m_body.clear();
}

bool SvgGraphics::EndStream()
{
    if (m_stream < 0)
        return false;
    m_body += kTail;
    WriteBody();
    m_stream = -1;
    return m_streamWritten;
}

bool SvgGraphics::WriteSVGFile(const wxString& path, CVersionInformation version)
{
    const int fd = ::open(path.utf8_string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // A short write or a failed close leaves an incomplete file: the caller tells the user.
    const bool written = WriteSVG(fd, version);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}
