// Storage and SVG output of stairs: one fixed file per stair type that stores back to the same
// bytes, the binary form's round trip, a stair type this build does not know, and the SVG group.
#include "VltPaths.h"
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/dungeon/StairsTestSupport.h"

using namespace Gdiplus;
using namespace stairstest;

namespace {

// Checks stairs storage by loading fixture files, storing them again and comparing bytes, and
// checks drawing by counting elements in the SVG text. Load and Store wrap an archive around
// CStairsItem::Serialize, while the byte and temporary file helpers prepare input and read the
// result back. An archive has to be closed before its file is read, so writers either call Close
// or end their scope first. A file that cannot be opened reads as an empty string, which callers
// have to check for.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The stream closes when the function returns, so the bytes are on file before a caller loads
    // them.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/dungeon/" + name; }

std::string TempFile(const std::string& name)
{
    // The process id keeps test processes running at the same time from overwriting each other's
    // files. Within one process the same name gives the same path, so callers remove the file
    // after use.
    return (std::filesystem::temp_directory_path() / ("vlt-stairs-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // The search goes on one character after the last hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

void Load(CStairsItem& stairs, const std::string& path)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    stairs.Serialize(ar, 0, 27, false);
    // A fatal assertion leaves only this helper, not the test that called it, so the caller's own
    // checks still run after a failed load.
    ASSERT_TRUE(ar.IsOk()) << path;
}

void Store(CStairsItem& stairs, const std::string& path)
{
    CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
    stairs.Serialize(ar, 0, 27, false);
    // Close is called by hand because its result tells whether the file was written completely;
    // leaving it to the destructor would lose that answer.
    ASSERT_TRUE(ar.Close()) << path;
}

struct Golden {
    const char* file;
    StairType type;
    PointF start;
    PointF end;
    double startAngle;
    double sweepAngle;
    int pathPoints;
};

} // namespace

TEST(StairsStorage, EachFixtureLoadsItsValuesAndStoresBackToTheSameBytes)
{
    // The angles are the decimals written in the fixtures, not multiples of kPi. 6.283185307 is
    // about 2e-10 away from 2 pi, too far for EXPECT_DOUBLE_EQ, so the rounded text has to be
    // repeated here. The segment row shows an unused arc: no end point and a full sweep.
    const Golden rows[] = {
        {"stairs-segment.vltx", STAIR_TYPE_SEGMENT, {0, 0}, {-1, -1}, 0.0, 6.283185307, 3},
        {"stairs-spiral.vltx", STAIR_TYPE_SPIRAL, {100, 100}, {160, 150}, 0.0, 1.570796327, 13},
        {"stairs-platform.vltx", STAIR_TYPE_PLATFORM, {200, 120}, {280, 180}, -1.570796327, 4.71238898, 13},
    };
    for (const Golden& row : rows) {
        const std::string bytes = ReadBytes(Fixture(row.file));
        // Stops early when a fixture is absent, as the later comparisons would only report
        // confusing differences.
        ASSERT_FALSE(bytes.empty()) << row.file;
        EXPECT_EQ(Count(bytes, "<Stairs>"), 1u);
        EXPECT_EQ(Count(bytes, "<StairsProp>"), 1u);
        CStairsItem stairs;
        Load(stairs, Fixture(row.file));
        EXPECT_EQ(stairs.GetStairType(), row.type) << row.file;
        EXPECT_TRUE(stairs.GetStairsStartPoint().Equals(row.start)) << row.file;
        EXPECT_TRUE(stairs.GetStairsEndPoint().Equals(row.end)) << row.file;
        EXPECT_DOUBLE_EQ(stairs.GetStartAngle(), row.startAngle) << row.file;
        EXPECT_DOUBLE_EQ(stairs.GetSweepAngle(), row.sweepAngle) << row.file;
        EXPECT_EQ(stairs.GetItemPath()->GetPointCount(), row.pathPoints) << row.file;
        // loading refits the box
        EXPECT_GT(stairs.boundingBox.GetBounds(0.0).Width, 0.0f) << row.file;
        const std::string back = TempFile(row.file);
        Store(stairs, back);
        // Comparing bytes also catches a changed element order or number format, which comparing
        // loaded values would miss.
        EXPECT_EQ(ReadBytes(back), bytes) << row.file;
        std::filesystem::remove(back);
    }
    CStairsItem segment;
    Load(segment, Fixture("stairs-segment.vltx"));
    EXPECT_EQ(segment.properties.m_name.GetName(), "Cellar Steps");
    EXPECT_EQ(segment.properties.m_treadWidth, 12);
    EXPECT_TRUE(segment.properties.m_landing);
}

TEST(StairsStorage, TheBinaryFormCarriesTheArcOfEveryType)
{
    for (StairType type : {STAIR_TYPE_SEGMENT, STAIR_TYPE_SPIRAL, STAIR_TYPE_PLATFORM}) {
        CStairsItem stairs;
        CStairsToolSettings s = Settings(type);
        stairs.SetToolSettings(&s);
        // Set for segment stairs as well, which do not draw an arc, because the record must keep
        // it for each type. The numbers are exact in binary, so a round trip through float or
        // double cannot blur them.
        stairs.SetSpiralParameters(0.25, 1.75, PointF(12.5f, 30), PointF(70, 95.5f));
        stairs.CreateStairs(nullptr, nullptr);
        const std::string path = TempFile("binary-" + std::to_string(int(type)) + ".vlt");
        {
            // The inner block ends the writing archive's life before the same path is opened for
            // reading.
            CXMLArchive ar(wxString(path), VLT_FILE_BINARY, true);
            stairs.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.Close());
        }
        CStairsItem back;
        {
            CXMLArchive ar(wxString(path), VLT_FILE_BINARY, false);
            back.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.IsOk());
        }
        std::filesystem::remove(path);
        EXPECT_EQ(back.GetStairType(), type);
        EXPECT_TRUE(back.GetStairsStartPoint().Equals(PointF(12.5f, 30)));
        EXPECT_TRUE(back.GetStairsEndPoint().Equals(PointF(70, 95.5f)));
        EXPECT_DOUBLE_EQ(back.GetStartAngle(), 0.25);
        EXPECT_DOUBLE_EQ(back.GetSweepAngle(), 1.75);
    }
}

TEST(StairsStorage, AStairTypeOutsideTheKnownOnesLoadsAsSegmentStairs)
{
    const std::string bytes = ReadBytes(Fixture("stairs-platform.vltx"));
    // One value above the known types and one below, so a check of just one end of the range would
    // not pass.
    for (const char* type : {"<Type>7</Type>", "<Type>-1</Type>"}) {
        std::string text = bytes;
        const size_t at = text.find("<Type>2</Type>");
        ASSERT_NE(at, std::string::npos);
        // 14 is the length of the text being replaced; the new text may be longer, as with -1, and
        // the string grows to fit.
        text.replace(at, 14, type);
        const std::string path = TempFile("odd-type.vltx");
        WriteBytes(path, text);
        CStairsItem stairs;
        Load(stairs, path);
        std::filesystem::remove(path);
        EXPECT_EQ(stairs.GetStairType(), STAIR_TYPE_SEGMENT) << type;
        // Only the type falls back: the end point from the platform fixture is still loaded, so
        // the unknown value does not break off reading.
        EXPECT_TRUE(stairs.GetStairsEndPoint().Equals(PointF(280, 180))) << type;
    }
}

// ---------------------------------------------------------------- SVG

TEST(StairsSvg, ASegmentRunIsOneGroupOfFloorTreadsAndOutline)
{
    auto stairs = Stairs({{0, 0}, {100, 0}});
    SvgGraphics svg(200, 100);
    stairs->Draw(&svg, 1.0);
    const std::string& body = svg.Body();
    // A reverse search limited to position 0 is a test for the start of the text; it gives 0 only
    // if the group opens there.
    EXPECT_EQ(body.rfind("<g>\n", 0), 0u);
    EXPECT_EQ(body.substr(body.size() - 5), "</g>\n");
    // treads at 10 ... 90: the end of the run is the outline's
    EXPECT_EQ(Count(body, "<line "), 9u);
    EXPECT_EQ(Count(body, "<path "), 2u);
    // a bend without a landing adds its corner tread
    auto bend = Stairs({{0, 0}, {100, 0}, {100, 100}});
    SvgGraphics corner(200, 200);
    bend->Draw(&corner, 1.0);
    const size_t withCorner = Count(corner.Body(), "<line ");
    // The flag is set directly on the record and the same item is drawn again, so the landing is
    // the only difference between the two counts.
    bend->properties.m_landing = true;
    SvgGraphics landing(200, 200);
    bend->Draw(&landing, 1.0);
    EXPECT_EQ(Count(landing.Body(), "<line ") + 1, withCorner);
}

TEST(StairsSvg, ATreadWidthOfZeroOrLessWritesNoTreads)
{
    // Zero and negative widths could not carry a loop to the end of the run. INT_MIN is included
    // because it has no positive counterpart in int, so negating it would overflow.
    for (int width : {0, -4, INT_MIN}) {
        auto run = Stairs({{0, 0}, {100, 0}});
        run->properties.m_treadWidth = width;
        SvgGraphics svg(200, 100);
        run->Draw(&svg, 1.0);
        EXPECT_EQ(Count(svg.Body(), "<line "), 0u) << width;
        EXPECT_EQ(Count(svg.Body(), "<path "), 2u) << width;

        auto spiral = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {50, 100});
        spiral->properties.m_treadWidth = width;
        SvgGraphics arc(200, 200);
        spiral->Draw(&arc, 1.0);
        EXPECT_EQ(Count(arc.Body(), "<line "), 0u) << width;
        EXPECT_EQ(Count(arc.Body(), "<path "), 2u) << width;   // band fill and outline
    }
}

TEST(StairsSvg, SpiralTreadsStandEveryTreadWidthAlongTheOuterArc)
{
    // a half turn of radius 60: arc length 60 pi, samples every 5, treads on every second one
    auto spiral = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {50, 100});
    SvgGraphics svg(200, 200);
    spiral->Draw(&svg, 1.0);
    // 60 pi / 5 is about 37.7, cut to 37 samples and then to the even number 36, which gives 18
    // treads. Rounding down to an even count keeps whole pairs of samples, one tread for each
    // pair.
    const int m = (int(60 * kPi / 5.0) / 2) * 2;
    EXPECT_EQ(Count(svg.Body(), "<line "), size_t(m / 2));
    EXPECT_EQ(svg.Body().rfind("<g>\n", 0), 0u);
}
