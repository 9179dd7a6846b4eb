// The path data tokenizer and the SVG file reader: tokens by table, path data cases and transforms
// on small files (read under a decimal-comma locale), and every SVG the application ships.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "DecimalCommaLocale.h"
#include "ForkedChild.h"
#include "VltPaths.h"
#include "gdiplus/Gdiplus.h"
#include "io/SVGPathTokenizer.h"
#include "io/SVGPathsParser.h"

using namespace Gdiplus;

namespace {

struct Token
{
    char command;
    double number;
    bool operator==(const Token& other) const { return command == other.command && number == other.number; }
};

std::ostream& operator<<(std::ostream& out, const Token& token)
{
    return out << '(' << (token.command != 0 ? token.command : '0') << ' ' << token.number << ')';
}

std::vector<Token> Tokens(const char* text)
{
    agg::svg::path_tokenizer tokenizer;
    tokenizer.set_path_str(text);
    std::vector<Token> tokens;
    // every token consumes a character, so more tokens than characters means a stuck position
    while (tokens.size() <= std::strlen(text) && tokenizer.next())
        tokens.push_back({tokenizer.last_command(), tokenizer.last_number()});
    return tokens;
}

std::vector<PointF> Points(const GraphicsPath* path)
{
    std::vector<PointF> points(size_t(path->GetPointCount()));
    if (!points.empty())
        path->GetPathPoints(points.data(), INT(points.size()));
    return points;
}

std::vector<BYTE> Types(const GraphicsPath* path)
{
    std::vector<BYTE> types(size_t(path->GetPointCount()));
    if (!types.empty())
        path->GetPathTypes(types.data(), INT(types.size()));
    return types;
}

int FigureCount(const GraphicsPath* path)
{
    int figures = 0;
    for (BYTE type : Types(path))
        figures += (type & PathPointTypePathTypeMask) == PathPointTypeStart ? 1 : 0;
    return figures;
}

bool ClosesFigure(const GraphicsPath* path)
{
    for (BYTE type : Types(path))
        if ((type & PathPointTypeCloseSubpath) != 0)
            return true;
    return false;
}

std::string Listed(const std::vector<PointF>& points)
{
    std::ostringstream out;
    for (const PointF& p : points)
        out << '(' << p.X << ", " << p.Y << ") ";
    return out.str();
}

// Points without repeats of the point before (the graphics library may keep or merge those).
std::vector<PointF> Distinct(const std::vector<PointF>& points)
{
    std::vector<PointF> distinct;
    for (const PointF& p : points)
        if (distinct.empty() || !distinct.back().Equals(p))
            distinct.push_back(p);
    return distinct;
}

void ExpectPoints(const GraphicsPath* path, const std::vector<PointF>& wanted, const char* what)
{
    const std::vector<PointF> points = Distinct(Points(path));
    const std::vector<PointF> expected = Distinct(wanted);
    bool same = points.size() == expected.size();
    for (size_t i = 0; same && i < points.size(); ++i)
        same = std::fabs(points[i].X - expected[i].X) < 1e-4f && std::fabs(points[i].Y - expected[i].Y) < 1e-4f;
    EXPECT_TRUE(same) << what << ": got " << Listed(points) << "expected " << Listed(expected);
}

std::string DataFile(const char* name)
{
    return std::string(VLT_TEST_DATA_DIR) + "/io/" + name;
}

} // namespace

TEST(SVGPathTokenizer, TokensByTable)
{
    struct Case
    {
        const char* text;
        std::vector<Token> tokens;
    };
    const Case cases[] = {
        {"", {}},
        {"M10,20", {{'M', 10}, {'M', 20}}},
        {"M 10-20", {{'M', 10}, {'M', -20}}},
        {"1.5.5", {{0, 1.5}, {0, 0.5}}},
        {"1e-3", {{0, 0.001}}},
        {"Z M 5 5", {{'Z', 0}, {'M', 5}, {'M', 5}}},
        {"M 1 2 L", {{'M', 1}, {'M', 2}, {'L', 2}}},
        {"3 4 m 1 1", {{0, 3}, {0, 4}, {'m', 1}, {'m', 1}}},
        {"L +2.5E+1 -.5", {{'L', 25}, {'L', -0.5}}},
        // letters that are no commands are skipped like separators
        {"M 1 B x 2", {{'M', 1}, {'M', 2}}},
        // arc letters are commands, so their numbers do not count for the line before
        {"L 1 1 A 5 5", {{'L', 1}, {'L', 1}, {'A', 5}, {'A', 5}}},
        // a sign, point or exponent letter that starts no number reads 0 and is consumed
        {"1e", {{0, 1}, {0, 0}}},
        {"M 1 -", {{'M', 1}, {'M', 0}}},
        {"L .", {{'L', 0}, {'L', 0}}},
        {"M-", {{'M', 0}, {'M', 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << '"' << c.text << '"';
}

TEST(SVGPathTokenizer, NothingBeforeATextAndZeroAfterAReset)
{
    agg::svg::path_tokenizer tokenizer;
    EXPECT_FALSE(tokenizer.next());
    tokenizer.set_path_str("C 7");
    ASSERT_TRUE(tokenizer.next());
    tokenizer.set_path_str("");
    EXPECT_FALSE(tokenizer.next());
    EXPECT_EQ(tokenizer.last_command(), 0);
    EXPECT_EQ(tokenizer.last_number(), 0.0);
}

TEST(SVGPathsParser, PathDataCasesUnderADecimalCommaLocale)
{
    DecimalCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no decimal-comma locale could be built";
    CSVGPathsParser parser(DataFile("PathCases.svg"));
    const std::vector<CSVGItemAtribs> records = parser.GetPathsAttributes();
    const std::vector<GraphicsPath*>& outlines = *parser.GetPaths();
    const std::vector<GraphicsPath*>& controls = *parser.GetControlPaths();
    // SVG:path and svg:Path are no path elements; rect and circle are not read
    const char* names[] = {"triangle", "dropped", "joined", "pairs", "smooth", "quadratic",
                           "arc", "lone", "", "prefixed", "styled"};
    ASSERT_EQ(records.size(), std::size(names));
    ASSERT_EQ(outlines.size(), records.size());
    ASSERT_EQ(controls.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].m_name, wxString(names[i])) << i;

    EXPECT_TRUE(records[0].m_closed);
    EXPECT_TRUE(ClosesFigure(outlines[0]));
    ExpectPoints(outlines[0], {{0, 0}, {10, 0}, {10, 10}}, "triangle");
    ExpectPoints(controls[0], {{0, 0}, {10, 0}, {10, 10}}, "triangle's control");
    EXPECT_FALSE(ClosesFigure(controls[0]));

    ExpectPoints(controls[1], {{0, 0}, {10, 0}}, "dropped closing anchor");

    EXPECT_FALSE(records[2].m_closed);
    ExpectPoints(outlines[2], {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, "joined");
    EXPECT_EQ(FigureCount(outlines[2]), 1);
    ExpectPoints(controls[2], {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, "joined control");
    EXPECT_EQ(FigureCount(controls[2]), 1);

    ExpectPoints(outlines[3], {{10, 10}, {20, 20}}, "repeated pair");

    // the S curve's first control point reflects (10, 10) about (10, 0)
    const std::vector<PointF> smooth = Distinct(Points(outlines[4]));
    ASSERT_EQ(smooth.size(), 7u);
    EXPECT_TRUE(smooth[smooth.size() - 3].Equals(PointF(10, -10))) << Listed(smooth);
    EXPECT_TRUE(smooth[smooth.size() - 2].Equals(PointF(20, -10))) << Listed(smooth);

    // T with no quadratic before it: its control point is the current point, a straight curve
    ExpectPoints(outlines[5], {{0, 0}, {0, 0}, {10.0f / 3, 0}, {10, 0}}, "T after M");

    ExpectPoints(outlines[6], {{0, 0}, {20, 0}}, "arc skipped");
    ExpectPoints(controls[6], {{0, 0}, {20, 0}}, "arc skipped, control");

    // the lone M before Z reaches neither the control path nor the next figure
    ExpectPoints(controls[7], {{0, 0}, {10, 0}, {10, 10}}, "lone M");
    ExpectPoints(outlines[7], {{0, 0}, {10, 0}, {10, 10}}, "lone M outline");

    EXPECT_FALSE(records[8].m_closed);
    EXPECT_EQ(outlines[8]->GetPointCount(), 0);
    EXPECT_EQ(controls[8]->GetPointCount(), 0);

    // decimals read with a point under the comma locale; the group's translate is not applied
    ExpectPoints(outlines[9], {{1.5f, 2.25f}, {12, 2.25f}, {12, 12.25f}}, "prefixed");

    ExpectPoints(outlines[10], {{0, 0}, {5, 0}}, "styled");
}

TEST(SVGPathsParser, TransformsPersistToLaterPaths)
{
    DecimalCommaLocale locale;
    CSVGPathsParser parser(DataFile("PathTransforms.svg"));
    const std::vector<GraphicsPath*>& outlines = *parser.GetPaths();
    ASSERT_EQ(outlines.size(), 8u);
    // a transform after "d" does not move its own path...
    ExpectPoints(outlines[0], {{1, 1}, {2, 2}}, "transform after d");
    // ...but every later one: translate(10) is (10, 0)
    ExpectPoints(outlines[1], {{11, 1}, {12, 2}}, "translate with one number");
    // scale(2) is (2, 2); the translation stays
    ExpectPoints(outlines[2], {{12, 2}, {14, 4}}, "scale with one number");
    // 10-5 is the one number 10
    ExpectPoints(outlines[3], {{10, 0}, {12, 0}}, "translate(10-5)");
    // the first two of three numbers; rotate and matrix change nothing
    ExpectPoints(outlines[4], {{1, 2}, {3, 2}}, "translate(1 2 3)");
    ExpectPoints(outlines[5], {{1, 2}, {3, 2}}, "translate()");
    // relative coordinates are scaled but not translated
    ExpectPoints(outlines[6], {{30, 30}, {45, 30}}, "relative");
    ExpectPoints(outlines[7], {{1, 0.75f}, {1.5f, 0.75f}}, "transform in a style");
}

TEST(SVGPathsParser, UnreadableAndMalformedFiles)
{
    CSVGPathsParser missing(DataFile("NoSuchFile.svg"));
    EXPECT_FALSE(missing.IsOk());
    EXPECT_TRUE(missing.GetPaths()->empty());
    EXPECT_TRUE(missing.GetControlPaths()->empty());
    EXPECT_TRUE(missing.GetPathsAttributes().empty());

    // the path read before the XML error is kept, nothing after it
    CSVGPathsParser broken(DataFile("Truncated.svg"));
    EXPECT_TRUE(broken.IsOk());
    ASSERT_EQ(broken.GetPathsAttributes().size(), 1u);
    EXPECT_EQ(broken.GetPathsAttributes()[0].m_name, "kept");
    ASSERT_EQ(broken.GetPaths()->size(), 1u);
    EXPECT_EQ((*broken.GetPaths())[0]->GetPointCount(), 2);
}

namespace {

// What a reader read, and the messages the model showed meanwhile.
std::string Summary(const CSVGPathsParser& reader, const forked::MessageLog& log)
{
    CSVGPathsParser& r = const_cast<CSVGPathsParser&>(reader);
    std::string text = "ok " + std::to_string(r.IsOk()) + ", refused " + std::to_string(r.IsRefused()) + ", paths " +
                       std::to_string(r.GetPaths()->size()) + ", controls " + std::to_string(r.GetControlPaths()->size()) +
                       ", records " + std::to_string(r.GetPathsAttributes().size());
    for (const wxString& message : log.messages)
        text += "\nmessage: " + std::string(message.utf8_str());
    return text;
}

std::string ReadInChild(const std::string& file)
{
    return forked::Run([&file] {
        forked::MessageLog log;
        CSVGPathsParser reader(file);
        return Summary(reader, log);
    });
}

std::string WriteSvg(const std::string& name, const std::string& paths)
{
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vlt-svg-" + std::to_string(::getpid()) + "-" + name + ".svg")).string();
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\">" << paths << "</svg>";
    return file;
}

} // namespace

// Points at -3e38 and 3e38 are floats, but the drawing they span is not: moved to the origin its
// width would be infinite. The file is refused with a message naming the path, and nothing of it
// is handed on.
TEST(SVGPathsParser, AFileWithAFarPointIsRefusedWithAMessage)
{
    const std::string result = ReadInChild(DataFile("FarPoints.svg"));
    EXPECT_EQ(result, "ok 0, refused 1, paths 0, controls 0, records 0\n"
                      "message: The file \"FarPoints.svg\" cannot be imported: path 2 (\"far\") has a coordinate "
                      "that is not a number or lies more than 1,000,000,000 units from the origin. Nothing was "
                      "imported.");
}

TEST(SVGPathsParser, CoordinatesBeyondTheLimitRefuseTheFileAndThoseWithinItDoNot)
{
    struct Case
    {
        const char* paths;
        bool refused;
    };
    const Case cases[] = {
        {"<path d=\"M 1e300 5 L 20 30\"/>", true},
        {"<path d=\"M 0 0 L 20 -1e39\"/>", true},
        {"<path d=\"M 0 0 L 1e400 0\"/>", true},           // beyond a double
        {"<path d=\"M 0 0 L -1e400 0\"/>", true},
        {"<path d=\"M 0 0 H 2e9\"/>", true},
        {"<path d=\"M 0 0 l 6e8 0 l 6e8 0\"/>", true},     // relative steps add up past the limit
        {"<path transform=\"scale(1e30)\" d=\"M 1e10 2 L 3 4\"/>", true},
        {"<path transform=\"translate(1e400)\" d=\"M 0 0 L 1 1\"/>", true},
        {"<path transform=\"scale(1e400)\" d=\"M 0 0\"/>", true},   // infinity times 0
        {"<path d=\"M 1 1 C 2 2 3 3 4 3e38\"/>", true},
        {"<path d=\"M 0 0 L 4 4\"/><path d=\"M 1 1 Q 5e9 0 2 2\"/>", true},
        {"<path d=\"M 0 0 L 1e-400 1e9\"/>", false},        // below a double: 0; the limit itself
        {"<path d=\"M -1e9 -1e9 L 1e9 1e9\"/>", false},
        {"<path transform=\"scale(1e30)\" d=\"M 0 0\"/><path transform=\"scale(1)\" d=\"M 5 5 L 6 6\"/>", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = WriteSvg("limit" + std::to_string(n++), c.paths);
        const std::string result = ReadInChild(file);
        std::remove(file.c_str());
        EXPECT_EQ(result.find("refused 1") != std::string::npos, c.refused) << c.paths << "\n" << result;
        EXPECT_EQ(result.find("message: ") != std::string::npos, c.refused) << c.paths << "\n" << result;
        if (!c.refused) {
            EXPECT_EQ(result.find("ok 1"), 0u) << c.paths << "\n" << result;
        }
    }
    // the old fixture of numbers beyond a float is refused at its first path
    EXPECT_NE(ReadInChild(DataFile("HugeNumbers.svg")).find("path 1 (\"far\")"), std::string::npos);
}

// Outlines without points (arcs only, a moveto only, no path data) have no place in the drawing:
// its bounds are those of the outlines that hold points, not stretched to the origin.
TEST(SVGPathsParser, OutlinesWithoutPointsAreLeftOutOfTheDrawingBounds)
{
    const std::string result = forked::Run([] {
        CSVGPathsParser reader(DataFile("EmptyOutlines.svg"));
        std::ostringstream out;
        out << reader.GetPaths()->size() << " paths;";
        for (const GraphicsPath* path : *reader.GetPaths())
            out << ' ' << path->GetPointCount();
        const RectF bounds = reader.GetDrawingBounds();
        out << "; bounds " << bounds.X << ' ' << bounds.Y << ' ' << bounds.Width << ' ' << bounds.Height;
        return out.str();
    });
    // the three empty outlines are still listed (the dialog offers every path)
    EXPECT_EQ(result, "5 paths; 0 0 0 3 2; bounds 100 120 220 60");

    const std::string nothing = WriteSvg("empty", "<path d=\"A 1 1 0 0 1 5 5\"/><path/>");
    CSVGPathsParser reader(nothing);
    std::remove(nothing.c_str());
    EXPECT_TRUE(reader.GetDrawingBounds().IsEmptyArea());
    EXPECT_EQ(reader.GetDrawingBounds().X + reader.GetDrawingBounds().Y, 0.0f);
}

namespace {
// Counts path elements with expat on its own, the oracle for the shipped files.
void CountPath(void* data, const char* name, const char**)
{
    if (std::strcmp(name, "path") == 0 || std::strcmp(name, "svg:path") == 0)
        ++*static_cast<size_t*>(data);
}
size_t CountPaths(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t count = 0;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(parser, CountPath, nullptr);
    XML_Parse(parser, text.data(), int(text.size()), 1);
    XML_ParserFree(parser);
    return count;
}
} // namespace

TEST(SVGPathsParser, EveryShippedSvgReadsWithFiniteBounds)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VLT_RESOURCES_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg")
            continue;
        ++files;
        const std::string file = entry.path().string();
        CSVGPathsParser parser(file);
        const std::vector<GraphicsPath*>& outlines = *parser.GetPaths();
        EXPECT_EQ(outlines.size(), CountPaths(file)) << file;
        EXPECT_EQ(parser.GetControlPaths()->size(), outlines.size()) << file;
        for (const GraphicsPath* path : outlines) {
            if (path->GetPointCount() == 0)
                continue;
            RectF bounds;
            path->GetBounds(&bounds);
            EXPECT_TRUE(std::isfinite(bounds.X) && std::isfinite(bounds.Y) && std::isfinite(bounds.Width) &&
                        std::isfinite(bounds.Height))
                << file;
        }
    }
    EXPECT_GT(files, 0u);
}
