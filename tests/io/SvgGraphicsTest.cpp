// The SVG writer: numbers, colours, path data, style attributes, elements and the document.
#include <gtest/gtest.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <wx/filename.h>
#include "DecimalCommaLocale.h"
#include "archive/files/VersionInformation.h"
#include "gdiplus/Gdiplus.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

namespace {

// Binary mode keeps every byte, so the result can be compared exactly. A file that can't be opened
// gives an empty string, which then fails the comparison in the test.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A temporary folder removed with its contents at the end of the test.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal. The result points into that same array, hence the copy into
        // m_path before the constructor ends.
        char tmpl[] = "/tmp/vlt-svg-XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    // As a destructor this also runs when an ASSERT leaves the test early.
    ~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    std::string File(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

CVersionInformation Version(int major, int minor, int patch)
{
    CVersionInformation v;
    v.SetVersionNumbers(major, minor, patch);
    return v;
}

// A path from points and point-type bytes, as a file or an edit would give them.
std::unique_ptr<GraphicsPath> MakePath(std::vector<PointF> points, std::vector<BYTE> types)
{
    // The count comes from points alone, so types must hold at least as many bytes. In a type byte
    // the low three bits give the kind (0 start, 1 line, 3 Bezier), 0x20 is a marker and 0x80
    // closes the figure.
    return std::make_unique<GraphicsPath>(points.data(), types.data(), static_cast<INT>(points.size()));
}

} // namespace

TEST(SvgGraphicsNumbers, SixSignificantDigitsInTheGeneralNotation)
{
    // Fixed notation holds while the decimal exponent, taken after rounding to six digits, lies
    // from -4 to 5. So 123456 stays whole while 1234567 turns to 1.23457e+06, and 0.0001 stays
    // fixed while 0.00001 becomes 1e-05. Trailing zeros are dropped, and negative zero keeps its
    // sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1234567.0f, "1.23457e+06"}, {0.00001f, "1e-05"}, {0.0001f, "0.0001"}, {0.1f, "0.1"},
        {100.0f, "100"},             {1.0f, "1"},         {0.5f, "0.5"},       {12345.67f, "12345.7"},
        {123456.0f, "123456"},       {-2.25f, "-2.25"},   {-0.0f, "-0"},       {0.0f, "0"},
        {1.0f / 3.0f, "0.333333"},   {128.0f / 255.0f, "0.501961"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SvgGraphics::FormatNumber(c.value), c.text) << c.value;
}

TEST(SvgGraphicsText, AttributesEndInABlank)
{
    // The closing blank lets attributes be joined one after another with no separator. The values
    // differ in type: an integer with a unit, a literal, a float and a std::string.
    EXPECT_EQ(SvgGraphics::attribute("width", 800, "px"), "width=\"800px\" ");
    EXPECT_EQ(SvgGraphics::attribute("fill", "none"), "fill=\"none\" ");
    EXPECT_EQ(SvgGraphics::attribute("stroke-width", 2.5f), "stroke-width=\"2.5\" ");
    EXPECT_EQ(SvgGraphics::attribute("id", std::string("path3")), "id=\"path3\" ");
}

TEST(SvgGraphicsText, ColoursAndFillOpacity)
{
    // Alpha alone decides on "transparent": white and black with alpha 0 both give it, while alpha
    // 1 already gives an rgb text. The opacity is alpha over 255, so 0x80 is 128 / 255 = 0.501961
    // and 1 / 255 is 0.00392157.
    const struct {
        ARGB argb;
        const char* color;
        const char* fill;
    } cases[] = {
        {0xFFFF0000, "rgb(255,0,0)", "fill=\"rgb(255,0,0)\" fill-opacity=\"1\" "},
        {0x80102030, "rgb(16,32,48)", "fill=\"rgb(16,32,48)\" fill-opacity=\"0.501961\" "},
        {0x00FFFFFF, "transparent", "fill=\"transparent\" fill-opacity=\"0\" "},
        {0x00000000, "transparent", "fill=\"transparent\" fill-opacity=\"0\" "},
        {0x01000000, "rgb(0,0,0)", "fill=\"rgb(0,0,0)\" fill-opacity=\"0.00392157\" "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SvgGraphics::SetColor(Color(c.argb)), c.color);
        SolidBrush brush{Color(c.argb)};
        EXPECT_EQ(SvgGraphics::GetFillString(&brush), c.fill);
    }
    // A hatch has no single colour, so its foreground stands for the whole fill; the 9,9,9
    // background must not show up in the text.
    HatchBrush hatch(HatchStyleCross, Color(255, 1, 2, 3), Color(255, 9, 9, 9));
    EXPECT_EQ(SvgGraphics::GetFillString(&hatch), "fill=\"rgb(1,2,3)\" fill-opacity=\"1\" ");
}

TEST(SvgGraphicsText, StrokeOfADefaultPen)
{
    // No miter limit is set here, so the library's default of 10 applies, and 10 * 0.5 + 4 gives
    // the 9 expected below.
    Pen pen(Color(128, 10, 20, 30), 3.0f);
    EXPECT_EQ(SvgGraphics::GetSrokeString(&pen),
              "stroke=\"rgb(10,20,30)\" stroke-width=\"3\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" "
              "stroke-miterlimit=\"9\" stroke-opacity=\"0.501961\" ");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(SvgGraphics::SetStyle(&pen).rfind("fill=\"none\" stroke=\"rgb(10,20,30)\" ", 0), 0u);
}

TEST(SvgGraphicsText, DashArraysAreThePensOwnScaledByTheWidth)
{
    // The library's pens draw dash 3 on 1 off, dot 1 on 1 off, dash-dot 3 1 1 1, dash-dot-dot
    // 3 1 1 1 1 1, each length times the width; a custom pattern as set.
    const REAL pattern[] = {4, 1.5f};
    // All pens below are 2 wide: dash 3 1 becomes "6 2 ", and the custom 4 1.5 becomes "8 3 ". A
    // blank follows each length, the last one too.
    const struct {
        DashStyle style;
        const char* dashes; // null: no attribute
    } cases[] = {
        {DashStyleSolid, nullptr},        {DashStyleDash, "6 2 "},
        {DashStyleDot, "2 2 "},           {DashStyleDashDot, "6 2 2 2 "},
        {DashStyleDashDotDot, "6 2 2 2 2 2 "}, {DashStyleCustom, "8 3 "},
    };
    for (const auto& c : cases) {
        Pen pen(Color(255, 0, 0, 0), 2.0f);
        // Setting a pattern turns the style to custom by itself; the ASSERT below confirms it
        // before the text is judged.
        if (c.style == DashStyleCustom)
            pen.SetDashPattern(pattern, 2);
        else
            pen.SetDashStyle(c.style);
        ASSERT_EQ(pen.GetDashStyle(), c.style);
        const std::string stroke = SvgGraphics::GetSrokeString(&pen);
        if (c.dashes) {
            // The searched text runs on to stroke-opacity, so it also shows that no
            // stroke-dashoffset is written when the offset is zero.
            EXPECT_NE(stroke.find(std::string("stroke-dasharray=\"") + c.dashes + "\" stroke-opacity"),
                      std::string::npos)
                << stroke;
        } else {
            EXPECT_EQ(stroke.find("stroke-dasharray"), std::string::npos) << stroke;
        }
    }
    // A dash offset, counted in widths by the pen, moves the pattern as on screen.
    Pen shifted(Color(255, 0, 0, 0), 2.0f);
    shifted.SetDashStyle(DashStyleDash);
    // The offset is scaled like the lengths: 1.5 widths of 2 give 3.
    shifted.SetDashOffset(1.5f);
    EXPECT_NE(SvgGraphics::GetSrokeString(&shifted).find("stroke-dasharray=\"6 2 \" stroke-dashoffset=\"3\" "),
              std::string::npos);
}

TEST(SvgGraphicsText, FillsNameTheFillRuleOfTheirPath)
{
    SvgGraphics svg(100, 100);
    SolidBrush brush(Color(255, 255, 0, 0));
    Pen pen(Color(255, 0, 0, 255), 1.0f);
    GraphicsPath alternate;  // the default mode
    alternate.AddRectangle(RectF(0, 0, 10, 10));
    GraphicsPath winding(FillModeWinding);
    winding.AddRectangle(RectF(0, 0, 10, 10));
    svg.FillPath(&brush, &alternate);
    svg.DrawFilledPath(&brush, &pen, &winding);
    // This call comes last so that its element can be cut from the end of the body by searching
    // backwards for the tag.
    svg.DrawPath(&pen, &alternate);
    const std::string& body = svg.Body();
    EXPECT_NE(body.find("fill-opacity=\"1\" fill-rule=\"evenodd\" stroke=\"none\" d="), std::string::npos) << body;
    EXPECT_NE(body.find("fill-opacity=\"1\" fill-rule=\"nonzero\" stroke=\"rgb(0,0,255)\""), std::string::npos)
        << body;
    // A stroke alone fills nothing and names no rule.
    const std::string last = body.substr(body.rfind("\t<path"));
    EXPECT_EQ(last.find("fill-rule"), std::string::npos) << last;
}

TEST(SvgGraphicsText, TheCanvasIsARectangleMovedByTheTranslation)
{
    SvgGraphics svg(100, 100);
    // Only the corner moves: 0 - 10 and 0 - 20 give x and y, while the width and height stay 300
    // and 200.
    svg.TranslateTransform(-10, -20);
    svg.FillCanvas(Color(128, 250, 240, 230), 0, 0, 300, 200);
    EXPECT_EQ(svg.Body(), "\t<rect x=\"-10\" y=\"-20\" width=\"300\" height=\"200\" fill=\"rgb(250,240,230)\" "
                          "fill-opacity=\"0.501961\" stroke=\"none\" />\n");
    // The count numbers path elements only, so a rectangle must not use up an id.
    EXPECT_EQ(svg.GetPathCount(), 0);
}

TEST(SvgGraphicsText, CapsJoinsAndMiterLimit)
{
    const struct {
        LineCap start, end;
        LineJoin join;
        // The written limit is half the pen's plus 4: 10 gives 9, 3 gives 5.5 and 1 gives 4.5.
        REAL miter;
        const char* expected; // between stroke-width and stroke-opacity
    } cases[] = {
        {LineCapFlat, LineCapSquare, LineJoinBevel, 10,
         "stroke-linecap=\"square\" stroke-linejoin=\"bevel\" stroke-miterlimit=\"9\" "},
        {LineCapSquare, LineCapRound, LineJoinRound, 3,
         "stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-miterlimit=\"5.5\" "},
        // The start cap is not consulted; a triangle end cap and a clipped miter write nothing.
        {LineCapRound, LineCapTriangle, LineJoinMiterClipped, 1, "stroke-miterlimit=\"4.5\" "},
        {LineCapFlat, LineCapArrowAnchor, LineJoinMiter, 10, "stroke-linejoin=\"miter\" stroke-miterlimit=\"9\" "},
    };
    for (const auto& c : cases) {
        Pen pen(Color(255, 0, 0, 0), 1.0f);
        pen.SetStartCap(c.start);
        pen.SetEndCap(c.end);
        pen.SetLineJoin(c.join);
        pen.SetMiterLimit(c.miter);
        EXPECT_EQ(SvgGraphics::GetSrokeString(&pen),
                  std::string("stroke=\"rgb(0,0,0)\" stroke-width=\"1\" ") + c.expected + "stroke-opacity=\"1\" ");
    }
}

TEST(SvgGraphicsText, APenOfABrushIsWrittenOpaqueBlack)
{
    // Both the red and the alpha of 100 must be lost: a pen made from a brush has no colour of its
    // own to write, so the stroke falls back to black with opacity 1.
    HatchBrush hatch(HatchStyleCross, Color(100, 200, 0, 0));
    Pen pen(&hatch, 1.0f);
    // If the library took the pen for a solid one, the checks below would test the wrong branch,
    // so the test stops here.
    ASSERT_NE(pen.GetPenType(), PenTypeSolidColor);
    const std::string stroke = SvgGraphics::GetSrokeString(&pen);
    EXPECT_EQ(stroke.rfind("stroke=\"rgb(0,0,0)\" ", 0), 0u) << stroke;
    EXPECT_NE(stroke.find("stroke-opacity=\"1\" "), std::string::npos) << stroke;
}

TEST(SvgGraphicsPathData, FiguresLinesCurvesAndCloseMarks)
{
    // In the types, 0x81 is a line that closes its figure, 0x83 a curve end that closes it, 0x21 a
    // marked line and 0x20 a marked start. The closing cubic repeats the curve's end for both
    // control points, as in "C 5 6 5 6 0 0", which draws a straight line home.
    const struct {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        const char* expected;
    } cases[] = {
        // a closed triangle ends with an explicit line back to its start, then the close
        {{{0, 0}, {10, 0}, {10, 10}}, {0, 1, 0x81}, "M 0 0 L 10 0 L 10 10 L 0 0 Z"},
        // an open polyline
        {{{1.5f, 2}, {3, 4}}, {0, 1}, "M 1.5 2 L 3 4"},
        // a curve stays a curve; a closed one ends with a cubic back to the start
        {{{0, 0}, {1, 2}, {3, 4}, {5, 6}}, {0, 3, 3, 3}, "M 0 0 C 1 2 3 4 5 6"},
        {{{0, 0}, {1, 2}, {3, 4}, {5, 6}}, {0, 3, 3, 0x83}, "M 0 0 C 1 2 3 4 5 6 C 5 6 5 6 0 0 Z"},
        // line then curve, closed; the curve's start point is the line's end
        {{{2, 2}, {8, 2}, {9, 3}, {9, 7}, {8, 8}}, {0, 1, 3, 3, 0x83}, "M 2 2 L 8 2 C 9 3 9 7 8 8 C 8 8 8 8 2 2 Z"},
        // the second figure's M follows the first figure's last number directly
        {{{0, 0}, {10, 0}, {10, 10}, {5, 5}, {6, 5}}, {0, 1, 0x81, 0, 1},
         "M 0 0 L 10 0 L 10 10 L 0 0 ZM 5 5 L 6 5"},
        // a marked start still opens its figure
        {{{0, 0}, {1, 0}, {5, 5}, {6, 5}}, {0, 0x21, 0x20, 1}, "M 0 0 L 1 0M 5 5 L 6 5"},
        {{{1234567, 0.1f}, {100, -3}}, {0, 1}, "M 1.23457e+06 0.1 L 100 -3"},
    };
    SvgGraphics svg(10, 10);
    for (const auto& c : cases) {
        auto path = MakePath(c.points, c.types);
        // Checks that the library took the arrays whole; otherwise the text below would be
        // compared for a different path.
        ASSERT_EQ(path->GetPointCount(), static_cast<INT>(c.points.size()));
        // One writer serves all the cases, so each result must hold the data of its own path and
        // nothing left from the one before.
        EXPECT_EQ(svg.GraphicsPathToSvg(path.get()), c.expected);
    }
    GraphicsPath empty;
    EXPECT_EQ(svg.GraphicsPathToSvg(&empty), "");
}

TEST(SvgGraphicsPathData, TranslationIsSetNotAddedAndLeavesThePathAlone)
{
    SvgGraphics svg(10, 10);
    auto path = MakePath({{150, 60}, {160, 70}}, {0, 1});
    svg.TranslateTransform(-100, -50);
    EXPECT_EQ(svg.GraphicsPathToSvg(path.get()), "M 50 10 L 60 20");
    // The same offset is set a second time. Were it added to the first, the start would come out
    // as 150 - 200 and 60 - 100, that is -50 -40.
    svg.TranslateTransform(-100, -50);
    EXPECT_EQ(svg.GraphicsPathToSvg(path.get()), "M 50 10 L 60 20");
    // This replaces both parts, so y returns to the path's own 60 and x becomes 150.5.
    svg.TranslateTransform(0.5, 0);
    EXPECT_EQ(svg.GraphicsPathToSvg(path.get()), "M 150.5 60 L 160.5 70");
    PointF points[2];
    // Reads the points back from the path: the offset may go into the text but not into the
    // caller's object.
    ASSERT_EQ(path->GetPathPoints(points, 2), Ok);
    EXPECT_EQ(points[0].X, 150.0f);
    EXPECT_EQ(points[0].Y, 60.0f);
}

TEST(SvgGraphicsElements, OneLinePerCallInCallOrder)
{
    SvgGraphics svg(100, 100);
    SolidBrush brush(Color(255, 255, 0, 0));
    Pen pen(Color(255, 0, 0, 255), 2.0f);
    auto path = MakePath({{0, 0}, {10, 0}, {10, 10}}, {0, 1, 0x81});
    GraphicsPath empty;

    EXPECT_EQ(svg.FillPath(&brush, path.get()), Ok);
    svg.StartGroup();
    // An empty path succeeds but writes nothing and takes no id, which is why the next element is
    // path2.
    EXPECT_EQ(svg.DrawPath(&pen, &empty), Ok);
    EXPECT_EQ(svg.DrawPath(&pen, path.get()), Ok);
    // Text already in the body keeps its coordinates; only the elements from here on are moved.
    svg.TranslateTransform(5, -5);
    // With 5, -5 added, the ends 1 2 and 3 4.5 become 6 -3 and 8 -0.5.
    svg.DrawLine(&pen, PointF(1, 2), PointF(3, 4.5f));
    EXPECT_EQ(svg.FillPath(&brush, &empty), Ok);
    EXPECT_EQ(svg.DrawFilledPath(&brush, &pen, path.get()), Ok);
    svg.EndGroup();

    const std::string stroke = "stroke=\"rgb(0,0,255)\" stroke-width=\"2\" stroke-linecap=\"butt\" "
                               "stroke-linejoin=\"miter\" stroke-miterlimit=\"9\" stroke-opacity=\"1\" ";
    const std::string fill = "fill=\"rgb(255,0,0)\" fill-opacity=\"1\" ";
    const std::string expected =
        "\t<path " + fill + "fill-rule=\"evenodd\" stroke=\"none\" d=\"M 0 0 L 10 0 L 10 10 L 0 0 Z\" id=\"path1\" />\n"
        "<g>\n"
        "\t<path fill=\"none\" " + stroke + "d=\"M 0 0 L 10 0 L 10 10 L 0 0 Z\" id=\"path2\" />\n"
        "\t<line x1=\"6\" y1=\"-3\" x2=\"8\" y2=\"-0.5\" fill=\"none\" " + stroke + "/>\n"
        "\t<path " + fill + "fill-rule=\"evenodd\" " + stroke + "d=\"M 5 -5 L 15 -5 L 15 5 L 5 -5 Z\" id=\"path3\" />\n"
        "</g>\n";
    EXPECT_EQ(svg.Body(), expected);
    // Three paths were written; the line and the two empty paths are not counted.
    EXPECT_EQ(svg.GetPathCount(), 3);
}

TEST(SvgGraphicsDocument, ExactBytesOfASmallDocumentUnderADecimalCommaLocale)
{
    // the numbers are the same whatever the interface language
    DecimalCommaLocale locale;
    // Without an active comma locale the test would prove nothing, so it stops here. A writer that
    // followed the locale would put 0,501961 in the fill-opacity.
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    TempFolder folder;
    const std::string file = folder.File("small.svg");
    SvgGraphics svg(800, 600);
    svg.StartGroup();
    SolidBrush brush(Color(128, 0, 128, 0));
    auto path = MakePath({{0, 0}, {10, 0}, {10, 10}}, {0, 1, 0x81});
    svg.FillPath(&brush, path.get());
    svg.EndGroup();

    ASSERT_TRUE(svg.WriteSVGFile(wxString::FromUTF8(file), Version(1, 2, 3)));
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<!-- Created with Veltrana version 1.2.3. -->\n"
        "\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg \twidth=\"800px\" \n"
        "\theight=\"600px\" \n"
        "\txmlns=\"http://www.w3.org/2000/svg\" \n"
        "\tversion=\"1.1\" >\n"
        "<g>\n"
        "\t<path fill=\"rgb(0,128,0)\" fill-opacity=\"0.501961\" fill-rule=\"evenodd\" stroke=\"none\" "
        "d=\"M 0 0 L 10 0 L 10 10 L 0 0 Z\" id=\"path1\" />\n"
        "</g>\n"
        "</svg>\n";
    EXPECT_EQ(ReadAll(file), expected);

    // The body is kept: a second write after more drawing holds both, and overwrites the file.
    Pen pen(Color(255, 0, 0, 0), 1.0f);
    // Drawn after EndGroup, so the line has to land behind the closing tag of the group.
    svg.DrawLine(&pen, PointF(0, 0), PointF(1, 1));
    ASSERT_TRUE(svg.WriteSVGFile(wxString::FromUTF8(file), Version(1, 2, 3)));
    // Everything before the first group is the document's head, which does not change between the
    // two writes.
    const std::string frame = expected.substr(0, expected.find("<g>\n"));
    // Equality of the whole file also rules out text left over from, or appended to, the first
    // write.
    EXPECT_EQ(ReadAll(file), frame + svg.Body() + "</svg>\n");
    EXPECT_NE(svg.Body().find("id=\"path1\" />\n</g>\n\t<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" "),
              std::string::npos);
}

TEST(SvgGraphicsDocument, AFileThatCannotBeWrittenIsReported)
{
    TempFolder folder;
    SvgGraphics svg(10, 10);
    svg.StartGroup();
    // The parent folder does not exist, and the writer is expected to fail rather than create it.
    const std::string missing = folder.File("no-such-folder/out.svg");
    EXPECT_FALSE(svg.WriteSVGFile(wxString::FromUTF8(missing), Version(1, 0, 0)));
    EXPECT_FALSE(wxFileName::Exists(wxString::FromUTF8(missing)));
    // A failed write must leave the drawing intact, so that it can still be written elsewhere.
    EXPECT_EQ(svg.Body(), "<g>\n");
    // A device that takes no bytes: the write fails.
    if (access("/dev/full", W_OK) == 0) {
        // The device opens normally and refuses only the bytes. A writer that buffers this short
        // text would meet the error as late as its final flush, and must still report it.
        EXPECT_FALSE(svg.WriteSVGFile("/dev/full", Version(1, 0, 0)));
    }
}
