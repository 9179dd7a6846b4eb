// The SVG writer's elements and document against a plain writer kept here: each attribute and
// number appended one by one to a string, numbers as printf's %.6g in the "C" locale writes
// them. Seeded paths, pens and brushes of every kind, long paths and long dash patterns (text
// longer than any buffer the writer keeps), numbers from the tiny to the huge, negative, -0
// and the halves of a sixth digit, with and without a translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "archive/files/VersionInformation.h"
#include "gdiplus/Gdiplus.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

namespace writerbytes {

// ---------------------------------------------------------------- the plain writer

std::string Number(float value)
{
    char buffer[64];
    // to_chars ignores the locale and adds no terminator, so the end pointer sets the length. Six
    // digits need at most 12 characters, as in -1.23457e+06, well within the buffer.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr);
}

std::string Colour(const Color& c)
{
    // Alpha is the top byte of the value, so this holds exactly when alpha is 0, whatever the
    // other three bytes are. 0x01000000 is the first value written as rgb.
    if (c.GetValue() <= 0x00FFFFFFu)
        return "transparent";
    char buffer[32];
    // The longest text, rgb(255,255,255), takes 16 characters and a terminator.
    std::snprintf(buffer, sizeof buffer, "rgb(%d,%d,%d)", c.GetRed(), c.GetGreen(), c.GetBlue());
    return buffer;
}

std::string Attribute(const char* name, const std::string& value)
{
    // The closing blank is part of the format: elements are built by joining these strings with
    // nothing in between.
    return std::string(name) + "=\"" + value + "\" ";
}

float Opacity(const Color& c)
{
    // The division is done in float, as the number is then printed from a float: alpha 51 gives
    // 0.2.
    return float(c.GetAlpha()) / 255.0f;
}

Color BrushColour(const Brush* brush)
{
    Color c(Color::Black);
    // Starting from a failure means that a brush kind without a case below ends as opaque black.
    Status status = GenericError;
    switch (brush->GetType()) {
    case BrushTypeSolidColor: status = static_cast<const SolidBrush*>(brush)->GetColor(&c); break;
    case BrushTypeHatchFill: status = static_cast<const HatchBrush*>(brush)->GetForegroundColor(&c); break;
    case BrushTypeLinearGradient: {
        // The call fills two colours, so it needs room for both; only the first stands for the
        // gradient.
        Color two[2];
        status = static_cast<const LinearGradientBrush*>(brush)->GetLinearColors(two);
        c = two[0];
        break;
    }
    default: break;
    }
    // The status decides, not c, because a case may have changed c although its call failed.
    return status == Ok ? c : Color(Color::Black);
}

std::string Fill(const Brush* brush)
{
    // Colour and opacity come from the same value, so "transparent" goes together with opacity 0.
    const Color c = BrushColour(brush);
    return Attribute("fill", Colour(c)) + Attribute("fill-opacity", Number(Opacity(c)));
}

std::string FillRule(const GraphicsPath* path)
{
    return Attribute("fill-rule", path->GetFillMode() == FillModeWinding ? "nonzero" : "evenodd");
}

std::string Stroke(const Pen* pen)
{
    Color c(Color::Black);
    // The colour is asked for only when the pen is a solid one. In the other cases, or if the call
    // fails, the stroke is black with full alpha, which also sets the opacity at the end.
    if (pen->GetPenType() != PenTypeSolidColor || pen->GetColor(&c) != Ok)
        c = Color(Color::Black);
    std::string out = Attribute("stroke", Colour(c));
    const float width = pen->GetWidth();
    out += Attribute("stroke-width", Number(width));
    const LineCap cap = pen->GetEndCap();
    // Caps outside these three have no counterpart in SVG, so the attribute is left out rather
    // than replaced. The joins below follow the same rule.
    if (cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound)
        out += Attribute("stroke-linecap", cap == LineCapFlat ? "butt" : cap == LineCapSquare ? "square" : "round");
    const LineJoin join = pen->GetLineJoin();
    if (join == LineJoinMiter || join == LineJoinBevel || join == LineJoinRound)
        out += Attribute("stroke-linejoin", join == LineJoinMiter ? "miter" : join == LineJoinBevel ? "bevel" : "round");
    // Half the limit plus 4: a pen that reports 10 gives 9, and one that reports 1 gives 4.5.
    out += Attribute("stroke-miterlimit", Number(pen->GetMiterLimit() * 0.5f + 4.0f));
    if (pen->GetDashStyle() != DashStyleSolid) {
        const INT count = pen->GetDashPatternCount();
        // The max keeps a negative count from turning into a huge unsigned size.
        std::vector<REAL> pattern(std::size_t(std::max<INT>(count, 0)));
        // With no pattern to read, both dash attributes are left out, the offset included.
        if (count > 0 && pen->GetDashPattern(pattern.data(), count) == Ok) {
            // The pen counts dashes in widths, SVG in plain units. A width of 2.5 turns 3 1 into
            // "7.5 2.5 "; a width of zero or less would collapse or reverse the lengths, so they
            // are then taken as they are.
            const float unit = width > 0.0f ? width : 1.0f;
            std::string dashes;
            for (REAL length : pattern)
                dashes += Number(length * unit) + " ";
            out += Attribute("stroke-dasharray", dashes);
            const float offset = pen->GetDashOffset() * unit;
            // Negative zero compares equal to zero too, so neither is written.
            if (offset != 0.0f)
                out += Attribute("stroke-dashoffset", Number(offset));
        }
    }
    return out + Attribute("stroke-opacity", Number(Opacity(c)));
}

std::string Point(const PointF& p)
{
    return Number(p.X) + " " + Number(p.Y);
}

std::string PathData(const std::vector<PointF>& given, const std::vector<BYTE>& types, double tx, double ty)
{
    // The translation is narrowed to float before it is added. The line elements in the test add
    // in double and narrow afterwards; the two orders can round differently, so they must not be
    // merged into one helper.
    const REAL dx = REAL(tx), dy = REAL(ty);
    const auto at = [&](std::size_t k) { return PointF(given[k].X + dx, given[k].Y + dy); };
    std::string out;
    PointF start(0, 0);
    // The loop has no step of its own: each branch moves i by the points it used, one or three.
    for (std::size_t i = 0; i < given.size();) {
        // Masking drops the 0x20 and 0x80 marks, so a marked start still counts as a start.
        const BYTE kind = types[i] & 0x07;
        if (kind == 0) {
            // There is no blank before M, so a later figure follows the text before it directly,
            // as in "ZM 5 5".
            out += "M " + Point(at(i));
            start = at(i);
            ++i;
        } else if (kind == 3 && i + 2 < given.size()) {
            // A curve takes three points at once. When fewer are left the condition fails and they
            // are written as lines: with 10 points and i at 8, points 8 and 9 each become an L.
            out += " C " + Point(at(i)) + " " + Point(at(i + 1)) + " " + Point(at(i + 2));
            // Only the third point's byte is looked at for the close mark. The added cubic has
            // both control points on the curve's end, so it runs straight back to the start.
            if (types[i + 2] & 0x80)
                out += " C " + Point(at(i + 2)) + " " + Point(at(i + 2)) + " " + Point(start) + " Z";
            i += 3;
        } else {
            // Besides true lines this takes each kind that is neither a start nor a full curve.
            out += " L " + Point(at(i));
            if (types[i] & 0x80)
                out += " L " + Point(start) + " Z";
            ++i;
        }
    }
    return out;
}

std::string PathElement(const std::string& style, const std::string& data, int id)
{
    // The style must already end in a blank, since d= follows it directly.
    return "\t<path " + style + "d=\"" + data + "\" id=\"path" + std::to_string(id) + "\" />\n";
}

// ---------------------------------------------------------------- seeded inputs

class Seeds
{
public:
    // The generator gives the same sequence for a seed everywhere, but the standard leaves the
    // distributions' method open, so the drawn values may differ between standard libraries.
    explicit Seeds(unsigned seed) : m_rng(seed) {}

    // Both ends are included, so Pick(0, 3) has four outcomes.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }

    // A coordinate: mostly as maps hold them, else an edge of the number format.
    float Value()
    {
        // Drawn on every call, even where the chosen case makes no use of it.
        const float c = std::uniform_real_distribution<float>(-5000.0f, 20000.0f)(m_rng);
        // Of the fourteen outcomes, 11 to 13 fall to the default, so 3 in 14 are plain
        // coordinates.
        switch (Pick(0, 13)) {
        case 0: return float(std::round(double(c) * 100.0) / 100.0 + 0.005);  // x.xx5
        case 1: return float(int(c)) + 0.5f;
        case 2: return -0.0f;
        case 3: return 0.0f;
        case 4: return c * 1e-9f;                                          // tiny
        case 5: return c * 1e20f;                                          // huge
        case 6: return Chance(0.5) ? std::numeric_limits<float>::denorm_min() : std::numeric_limits<float>::max();
        case 7: return float(std::pow(10.0, Pick(-12, 12))) * (Chance(0.5) ? -1.0f : 1.0f);
        // At this size neighbouring floats lie 0.0078125 apart, so the steps from -2 to 2 land on
        // 99999.5 itself and the two floats on either side.
        case 8: return 99999.5f + float(Pick(-2, 2)) * 0.0078125f;         // beside the switch of notation
        case 9: return float(int(c));                                      // whole
        case 10: return float(Pick(-1000001, 1000001));                    // whole, every length
        default: return c;
        }
    }

    // Figures of starts, lines and Bezier runs (some cut short), some closed.
    void Path(std::size_t points, std::vector<PointF>& p, std::vector<BYTE>& t)
    {
        p.clear();
        t.clear();
        // The inner loops test the size as well, so the result has exactly the asked number of
        // points. The limit can cut a curve after one or two points, which reaches the fallback to
        // lines in PathData.
        while (p.size() < points) {
            p.emplace_back(Value(), Value());
            t.push_back(BYTE(Chance(0.1) ? 0x20 : 0));  // a start with a stray mark now and then
            const int segments = Pick(1, 8);
            for (int s = 0; s < segments && p.size() < points; ++s) {
                const int run = Chance(0.4) ? 3 : 1;
                for (int k = 0; k < run && p.size() < points; ++k) {
                    p.emplace_back(Value(), Value());
                    t.push_back(BYTE(run == 3 ? 3 : 1));
                }
            }
            // The list can't be empty here, as a start was just added. When the limit leaves no
            // room for a segment the mark falls on the start itself, where PathData ignores it.
            if (Chance(0.5))
                t.back() |= 0x80;
        }
    }

    std::unique_ptr<Pen> MakePen()
    {
        // At least a quarter of the pens get alpha 0, to reach the transparent branch often. The
        // order in which the arguments are drawn is up to the compiler; this does no harm, because
        // the expected text is read back from the finished pen.
        const Color colour(BYTE(Pick(0, 3) == 0 ? 0 : Pick(0, 255)), BYTE(Pick(0, 255)), BYTE(Pick(0, 255)),
                           BYTE(Pick(0, 255)));
        // Zero and -1 are there for the dash scaling, which treats widths that are not positive in
        // its own way.
        const float widths[] = {0.0f, -1.0f, 0.25f, 1.0f, 2.5f, 7.125f, 1234.5f};
        auto pen = std::make_unique<Pen>(colour, widths[Pick(0, 6)]);
        const LineCap caps[] = {LineCapFlat, LineCapSquare, LineCapRound, LineCapTriangle, LineCapRoundAnchor};
        // The two caps are drawn separately, so a writer that used the start cap would soon
        // differ.
        pen->SetLineCap(caps[Pick(0, 4)], caps[Pick(0, 4)], DashCapFlat);
        const LineJoin joins[] = {LineJoinMiter, LineJoinBevel, LineJoinRound, LineJoinMiterClipped};
        pen->SetLineJoin(joins[Pick(0, 3)]);
        pen->SetMiterLimit(float(Pick(0, 40)) * 0.75f);
        // 0 to 4 are the values of the built-in styles from solid to dash-dot-dot; 5 stands for a
        // custom pattern.
        const int dash = Pick(0, 5);
        if (dash == 5) {
            // A custom pattern, at times longer than a buffer's worth of text.
            std::vector<REAL> pattern(std::size_t(Chance(0.3) ? Pick(200, 400) : Pick(1, 6)));
            // Lengths run from 1/64 to 62.5 and are not zero, since the library takes only
            // positive ones. Sixty-fourths are exact in a float.
            for (REAL& length : pattern)
                length = float(Pick(1, 4000)) / 64.0f;
            pen->SetDashPattern(pattern.data(), INT(pattern.size()));
        } else {
            pen->SetDashStyle(DashStyle(dash));
        }
        // Offsets go from -3 to 3 and may land on zero or on a solid pen, where no offset is to be
        // written.
        if (Chance(0.3))
            pen->SetDashOffset(float(Pick(-8, 8)) * 0.375f);
        return pen;
    }

    std::unique_ptr<Brush> MakeBrush()
    {
        const Color colour(BYTE(Pick(0, 3) == 0 ? 0 : Pick(0, 255)), BYTE(Pick(0, 255)), BYTE(Pick(0, 255)),
                           BYTE(Pick(0, 255)));
        switch (Pick(0, 2)) {
        // The second colours of the hatch and the gradient are fixed and must not appear in the
        // output.
        case 0: return std::make_unique<HatchBrush>(HatchStyleCross, colour, Color(0xFF445566));
        case 1: return std::make_unique<LinearGradientBrush>(PointF(0, 0), PointF(10, 10), colour, Color(0xFF040506));
        default: return std::make_unique<SolidBrush>(colour);
        }
    }

private:
    // Shared by all the draws, so one more or one fewer anywhere changes all the values after it.
    std::mt19937 m_rng;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SvgWriterBytes, SeededElementsAreWhatThePlainWriterWrites)
{
    Seeds seeds(20261231);
    SvgGraphics svg(1234, 567);
    std::string expected;
    int id = 0;
    // The last pair tests rounding: near 1e7 floats are about 1 apart, so fractions vanish, and
    // -1e-7 is lost on ordinary coordinates.
    const double translations[][2] = {{0, 0}, {0.3, -2.75}, {-1234.567, 89.0625}, {1e7, -1e-7}};
    std::vector<PointF> points;
    std::vector<BYTE> types;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // Where this round's text begins, so that a difference shows one round and not the whole
        // body.
        const std::size_t before = expected.size();
        const auto& t = translations[seeds.Pick(0, 3)];
        // Set anew each round; it replaces the offset of the round before.
        svg.TranslateTransform(t[0], t[1]);
        // Now and then a path far longer than a buffer's worth of text.
        seeds.Path(std::size_t(seeds.Chance(0.05) ? seeds.Pick(2000, 5000) : seeds.Pick(1, 60)), points, types);
        GraphicsPath path(points.data(), types.data(), INT(points.size()), seeds.Chance(0.5) ? FillModeWinding
                                                                                               : FillModeAlternate);
        // The path as the library keeps it (it may mark the figures its own way).
        const INT count = path.GetPointCount();
        std::vector<PointF> kept(std::size_t(std::max<INT>(count, 0)));
        std::vector<BYTE> keptTypes(kept.size());
        if (count > 0) {
            ASSERT_EQ(path.GetPathPoints(kept.data(), count), Ok);
            ASSERT_EQ(path.GetPathTypes(keptTypes.data(), count), Ok);
        }
        const std::string data = PathData(kept, keptTypes, t[0], t[1]);
        EXPECT_EQ(svg.GraphicsPathToSvg(&path), data);
        const auto pen = seeds.MakePen();
        const auto brush = seeds.MakeBrush();
        switch (seeds.Pick(0, 4)) {
        case 0:
            svg.FillPath(brush.get(), &path);
            // The id grows only when an element is written, matching a writer that skips empty
            // paths without using up a number.
            if (count > 0)
                expected += PathElement(Fill(brush.get()) + FillRule(&path) + "stroke=\"none\" ", data, ++id);
            break;
        case 1:
            svg.DrawPath(pen.get(), &path);
            if (count > 0)
                expected += PathElement("fill=\"none\" " + Stroke(pen.get()), data, ++id);
            break;
        case 2:
            svg.DrawFilledPath(brush.get(), pen.get(), &path);
            if (count > 0)
                expected += PathElement(Fill(brush.get()) + FillRule(&path) + Stroke(pen.get()), data, ++id);
            break;
        case 3:
            svg.DrawPath(pen.get(), points.data(), types.data(), INT(points.size()));
            // This call gets the raw arrays, so the expected data comes from them and not from the
            // library's copy. No check for an empty path is needed, as at least one point is
            // drawn.
            expected += PathElement("fill=\"none\" " + Stroke(pen.get()), PathData(points, types, t[0], t[1]), ++id);
            break;
        default: {
            const PointF a(seeds.Value(), seeds.Value()), b(seeds.Value(), seeds.Value());
            svg.DrawLine(pen.get(), a, b);
            // Here the sum is made in double and narrowed once, unlike in PathData.
            expected += "\t<line " + Attribute("x1", Number(float(a.X + t[0]))) +
                        Attribute("y1", Number(float(a.Y + t[1]))) + Attribute("x2", Number(float(b.X + t[0]))) +
                        Attribute("y2", Number(float(b.Y + t[1]))) + "fill=\"none\" " + Stroke(pen.get()) + "/>\n";
            break;
        }
        }
        if (seeds.Chance(0.05)) {
            const Color colour(BYTE(seeds.Pick(0, 255)), BYTE(seeds.Pick(0, 255)), BYTE(seeds.Pick(0, 255)),
                               BYTE(seeds.Pick(0, 255)));
            const double x = seeds.Value(), y = seeds.Value(), w = seeds.Value(), h = seeds.Value();
            svg.FillCanvas(colour, x, y, w, h);
            // The translation moves the corner only; width and height are written as given.
            expected += "\t<rect " + Attribute("x", Number(float(x + t[0]))) + Attribute("y", Number(float(y + t[1]))) +
                        Attribute("width", Number(float(w))) + Attribute("height", Number(float(h))) +
                        Attribute("fill", Colour(colour)) + Attribute("fill-opacity", Number(Opacity(colour))) +
                        "stroke=\"none\" />\n";
        }
        if (seeds.Chance(0.05)) {
            svg.StartGroup();
            // Body gives access to the text itself, and a caller may append to it. This works only
            // if all earlier elements are already in it, and the appended line must keep its place
            // before the closing tag.
            svg.Body() += "<g opacity=\"0.5\" >\n";
            svg.EndGroup();
            expected += "<g>\n<g opacity=\"0.5\" >\n</g>\n";
        }
        // The text of this round alone; stop at the first round that differs.
        ASSERT_EQ(svg.Body().substr(std::min(before, svg.Body().size())), expected.substr(before));
    }
    EXPECT_EQ(svg.GetPathCount(), id);
    // Guards against a run that draws too little to outgrow the writer's buffers.
    ASSERT_GT(expected.size(), 200000u);

    // The document around it, to a file by name and to an open file at its position.
    CVersionInformation version;
    version.SetVersionNumbers(3, 14, 159);
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<!-- Created with Veltrana version 3.14.159. -->\n\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg \twidth=\"1234px\" \n\theight=\"567px\" \n\txmlns=\"http://www.w3.org/2000/svg\" \n\tversion=\"1.1\" >\n" +
        expected + "</svg>\n";
    char folder[] = "/tmp/vlt-svgbytes-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string named = std::string(folder) + "/named.svg", open = std::string(folder) + "/open.svg";
    // A longer file than the document: writing by name replaces all of it.
    { std::ofstream(named, std::ios::binary) << std::string(document.size() + 100, 'x'); }
    ASSERT_TRUE(svg.WriteSVGFile(wxString::FromUTF8(named), version));
    // Compared inside EXPECT_TRUE so that a failure does not print two documents of over 200000
    // characters.
    EXPECT_TRUE(ReadFile(named) == document);
    // The leading colons are needed because the local string named open hides the function. O_EXCL
    // makes the call fail if the file already exists.
    const int fd = ::open(open.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    // Moves the file position to 2, so the document must follow these bytes: WriteSVG may neither
    // rewind nor truncate.
    ASSERT_EQ(::write(fd, "ab", 2), 2);
    EXPECT_TRUE(svg.WriteSVG(fd, version));
    // A result of 0 also shows that WriteSVG left the descriptor open for its owner to close.
    EXPECT_EQ(::close(fd), 0);
    EXPECT_TRUE(ReadFile(open) == "ab" + document);
    // The body stays as it was for a second document.
    EXPECT_EQ(svg.Body(), expected);
    // Both files go first, because rmdir removes only an empty folder.
    std::remove(named.c_str());
    std::remove(open.c_str());
    ::rmdir(folder);
}

TEST(SvgWriterBytes, AnOpenFileThatTakesNothingIsReported)
{
    SvgGraphics svg(10, 10);
    svg.StartGroup();
    const int full = ::open("/dev/full", O_WRONLY);
    if (full >= 0) {
        // Opening this device succeeds and each write fails for lack of space, so the error can
        // come only from the writing itself.
        EXPECT_FALSE(svg.WriteSVG(full, CVersionInformation()));
        ::close(full);
    }
    const int readOnly = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(readOnly, 0);
    // The device would take any bytes, but the descriptor was opened for reading, so the write is
    // refused.
    EXPECT_FALSE(svg.WriteSVG(readOnly, CVersionInformation()));
    ::close(readOnly);
}

} // namespace writerbytes
