// The shapefile reader on small files written with shapelib's own writer: polygons with rings,
// polylines with parts, points, the "name" field's forms, other shape types and missing files.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <shapefil.h>
#include "gdiplus/Gdiplus.h"
#include "io/SHPPathsParser.h"
#include "ForkedChild.h"
#include "VltPaths.h"

using namespace Gdiplus;

namespace {

using Part = std::vector<std::pair<double, double>>;
using Shape = std::vector<Part>;

class ShapeFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("vlt-shp-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes base.shp and base.shx with the shapes; returns the .shp file's name.
    std::string WriteShapes(const char* base, int type, const std::vector<Shape>& shapes)
    {
        const std::string path = (m_dir / base).string();
        SHPHandle shp = SHPCreate(path.c_str(), type);
        for (const Shape& shape : shapes) {
            std::vector<int> starts;
            std::vector<double> x;
            std::vector<double> y;
            for (const Part& part : shape) {
                starts.push_back(int(x.size()));
                for (const auto& [px, py] : part) {
                    x.push_back(px);
                    y.push_back(py);
                }
            }
            SHPObject* object = SHPCreateObject(type, -1, int(starts.size()), starts.data(), nullptr, int(x.size()),
                                                x.data(), y.data(), nullptr, nullptr);
            SHPWriteObject(shp, -1, object);
            SHPDestroyObject(object);
        }
        SHPClose(shp);
        return path + ".shp";
    }

    // A table of one field; a value of nullptr is written as null.
    void WriteTable(const char* base, const char* field, DBFFieldType type, const std::vector<const char*>& values,
                    int width = 20)
    {
        DBFHandle dbf = DBFCreate((m_dir / base).string().c_str());
        DBFAddField(dbf, field, type, width, 0);
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i] == nullptr)
                DBFWriteNULLAttribute(dbf, int(i), 0);
            else if (type == FTString)
                DBFWriteStringAttribute(dbf, int(i), 0, values[i]);
            else
                DBFWriteIntegerAttribute(dbf, int(i), 0, std::stoi(values[i]));
        }
        DBFClose(dbf);
    }

    std::filesystem::path m_dir;
};

std::vector<PointF> Points(const GraphicsPath* path)
{
    std::vector<PointF> points(size_t(path->GetPointCount()));
    if (!points.empty())
        path->GetPathPoints(points.data(), INT(points.size()));
    return points;
}

// Figures, and whether any of them is closed.
std::pair<int, bool> Figures(const GraphicsPath* path)
{
    std::vector<BYTE> types(size_t(path->GetPointCount()));
    if (!types.empty())
        path->GetPathTypes(types.data(), INT(types.size()));
    int figures = 0;
    bool closed = false;
    for (BYTE type : types) {
        figures += (type & PathPointTypePathTypeMask) == PathPointTypeStart ? 1 : 0;
        closed = closed || (type & PathPointTypeCloseSubpath) != 0;
    }
    return {figures, closed};
}

const Part kRingA = {{10, 50}, {20, 50}, {20, 40}, {10, 50}};
const Part kRingB = {{-180, 90}, {-170, 90}, {-170, 80}, {-180, 90}};
const Part kRingC = {{0, 0}, {5, 0}, {5, 5}, {0, 0}};

} // namespace

TEST_F(ShapeFiles, PolygonsGiveOnePathPairPerShapeWithAFigurePerRing)
{
    const std::string file = WriteShapes("lands", SHPT_POLYGON, {{kRingA, kRingB}, {kRingC}});
    WriteTable("lands", "name", FTString, {"North", "South"});
    CSHPPathsParser reader(file);
    ASSERT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.GetShapeType(), SHPT_POLYGON);
    ASSERT_EQ(reader.GetPaths()->size(), 2u);
    ASSERT_EQ(reader.GetControlPaths()->size(), 2u);
    EXPECT_EQ(*reader.GetPathNames(), (std::vector<wxString>{"North", "South"}));

    const GraphicsPath* outline = (*reader.GetPaths())[0];
    const GraphicsPath* control = (*reader.GetControlPaths())[0];
    EXPECT_EQ(Figures(outline), std::make_pair(2, true));
    EXPECT_EQ(Figures(control), std::make_pair(2, false));
    // every vertex, the closing repeat included; (10, 50) -> (190, 40), (-180, 90) -> (0, 0)
    const std::vector<PointF> points = Points(outline);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_TRUE(points[0].Equals(PointF(190, 40)));
    EXPECT_TRUE(points[2].Equals(PointF(200, 50)));
    EXPECT_TRUE(points[4].Equals(PointF(0, 0)));
    EXPECT_EQ(Points(control).size(), 8u);
    EXPECT_EQ(Figures((*reader.GetPaths())[1]).first, 1);
}

TEST_F(ShapeFiles, PolylinePartsEachGiveAPathNamedAfterTheirShape)
{
    const Part first = {{-10, 40}, {0, 45}};
    const Part second = {{0, 45}, {5, 60}, {2, 55}};
    const Part third = {{-5, 50}, {-4, 51}};
    const std::string file = WriteShapes("rivers", SHPT_ARC, {{first, second, third}});
    WriteTable("rivers", "name", FTString, {"Long River"});
    CSHPPathsParser reader(file);
    EXPECT_EQ(reader.GetShapeType(), SHPT_ARC);
    ASSERT_EQ(reader.GetPaths()->size(), 3u);
    ASSERT_EQ(reader.GetControlPaths()->size(), 3u);
    EXPECT_EQ(*reader.GetPathNames(), (std::vector<wxString>{"Long River", "Long River", "Long River"}));
    EXPECT_EQ(Points((*reader.GetPaths())[1]).size(), 3u);
    EXPECT_EQ(Figures((*reader.GetPaths())[1]), std::make_pair(1, false));
    EXPECT_TRUE(Points((*reader.GetControlPaths())[2])[0].Equals(PointF(175, 40)));
    // bounds in the file's own units: from (-10, 40) to (5, 60)
    const RectF bounds = reader.GetLayerBounds();
    EXPECT_FLOAT_EQ(bounds.X, -10);
    EXPECT_FLOAT_EQ(bounds.Y, 40);
    EXPECT_FLOAT_EQ(bounds.Width, 15);
    EXPECT_FLOAT_EQ(bounds.Height, 20);
}

TEST_F(ShapeFiles, PointsGiveNamesButNoPaths)
{
    for (int type : {SHPT_POINT, SHPT_MULTIPOINT}) {
        const std::string file = WriteShapes("towns", type, {{{{1, 2}}}, {{{3, 4}}}});
        WriteTable("towns", "name", FTString, {"Ash", "Elm"});
        CSHPPathsParser reader(file);
        EXPECT_EQ(reader.GetShapeType(), type);
        EXPECT_TRUE(reader.GetPaths()->empty());
        EXPECT_TRUE(reader.GetControlPaths()->empty());
        EXPECT_EQ(*reader.GetPathNames(), (std::vector<wxString>{"Ash", "Elm"})) << type;
    }
}

TEST_F(ShapeFiles, OnlyATextFieldNamedNameInAnyCaseGivesNames)
{
    const std::vector<Shape> shapes = {{kRingA}, {kRingC}};
    struct Case
    {
        const char* field;
        DBFFieldType type;
        std::vector<const char*> values;
        std::vector<wxString> names;
    };
    const Case cases[] = {
        {"Name", FTString, {"North", "South"}, {"North", "South"}},
        {"NAME", FTString, {"North", "South"}, {"North", "South"}},
        {"NAMES", FTString, {"North", "South"}, {}},
        {"name", FTInteger, {"1", "2"}, {"", ""}},
        {"name", FTString, {nullptr, "South"}, {"", "South"}},
    };
    for (const Case& c : cases) {
        const std::string file = WriteShapes("fields", SHPT_POLYGON, shapes);
        WriteTable("fields", c.field, c.type, c.values);
        CSHPPathsParser reader(file);
        EXPECT_EQ(reader.GetPaths()->size(), 2u);
        EXPECT_EQ(*reader.GetPathNames(), c.names) << c.field << ' ' << c.type;
    }
}

TEST_F(ShapeFiles, NonAsciiNamesReadUnderTheCLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const std::string file = WriteShapes("isles", SHPT_POLYGON, {{kRingA}, {kRingC}});
    // UTF-8, then the same name in Latin-1 bytes
    WriteTable("isles", "name", FTString, {"\xC3\x86r\xC3\xB8", "\xC6r\xF8"});
    CSHPPathsParser reader(file);
    std::setlocale(LC_ALL, previous.c_str());
    const wxString expected = wxString::FromUTF8("\xC3\x86r\xC3\xB8");
    EXPECT_EQ(*reader.GetPathNames(), (std::vector<wxString>{expected, expected}));
}

// A writer cuts a text at its field's width in bytes, which may fall within a UTF-8 character:
// the name keeps the whole characters before it. A Latin-1 text that ends in a byte that could
// begin a UTF-8 character stays Latin-1.
TEST_F(ShapeFiles, UtfEightNamesCutAtTheFieldsWidthKeepTheirWholeCharacters)
{
    const std::string file = WriteShapes("cut", SHPT_POLYGON, {{kRingA}, {kRingB}, {kRingC}});
    WriteTable("cut", "name", FTString,
               {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCF\x8C",   // 4 whole letters of 8
                "Z\xC3\xBCrich-Nord", "abcdefgh\xE9"},
               9);
    CSHPPathsParser reader(file);
    EXPECT_EQ(*reader.GetPathNames(),
              (std::vector<wxString>{wxString::FromUTF8("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7"),
                                     wxString::FromUTF8("Z\xC3\xBCrich-N"), wxString::FromUTF8("abcdefgh\xC3\xA9")}));
}

// A table that names no code page and is not UTF-8 was most likely written in the Western code
// page of its writer's system: the bytes 0x80 to 0x9F are its letters and signs, not controls.
TEST_F(ShapeFiles, EightBitNamesOfATableThatNamesNoCodePageReadAsWindowsWestern)
{
    const std::string file = WriteShapes("western", SHPT_POLYGON, {{kRingA}, {kRingB}, {kRingC}});
    WriteTable("western", "name", FTString, {"\x8Cuvre \x80", "O\x92" "Brien \x96 Caf\xE9", "\xC6r\xF8"});
    CSHPPathsParser reader(file);
    EXPECT_EQ(*reader.GetPathNames(),
              (std::vector<wxString>{wxString::FromUTF8("\xC5\x92uvre \xE2\x82\xAC"),
                                     wxString::FromUTF8("O\xE2\x80\x99" "Brien \xE2\x80\x93 Caf\xC3\xA9"),
                                     wxString::FromUTF8("\xC3\x86r\xC3\xB8")}));
}

// Tables in a single-byte code page that their .cpg file or their header's language driver
// names (as other programs write them) give the names those programs show, whatever the locale.
TEST(ShapeFileData, NamesReadInTheCodePageTheTableNames)
{
    const struct
    {
        const char* base;
        std::vector<const char*> names;   // UTF-8
    } cases[] = {
        {"Cyrillic1251", {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2"}},
        {"Greek1253", {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
                       "\xCE\x98\xCE\xB5\xCF\x83\xCF\x83\xCE\xB1\xCE\xBB\xCE\xBF\xCE\xBD\xCE\xAF\xCE\xBA\xCE\xB7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        CSHPPathsParser reader(std::string(VLT_TEST_DATA_DIR) + "/io/" + c.base + ".shp");
        ASSERT_TRUE(reader.IsOk());
        std::vector<wxString> expected;
        for (const char* name : c.names)
            expected.push_back(wxString::FromUTF8(name));
        EXPECT_EQ(*reader.GetPathNames(), expected);
    }
}

TEST_F(ShapeFiles, OtherShapeTypesAndMissingFilesGiveNothing)
{
    const std::string file = WriteShapes("tracks", SHPT_ARCZ, {{{{1, 2}, {3, 4}}}});
    WriteTable("tracks", "name", FTString, {"Track"});
    CSHPPathsParser tracks(file);
    EXPECT_EQ(tracks.GetShapeType(), SHPT_ARCZ);
    EXPECT_TRUE(tracks.GetPaths()->empty());
    EXPECT_TRUE(tracks.GetPathNames()->empty());

    CSHPPathsParser missing((m_dir / "none.shp").string());
    EXPECT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.GetShapeType(), 0);
    EXPECT_TRUE(missing.GetPaths()->empty());
    EXPECT_TRUE(missing.GetPathNames()->empty());
    const RectF bounds = missing.GetLayerBounds();
    EXPECT_EQ(bounds.X + bounds.Y + bounds.Width + bounds.Height, 0.0f);

    // shapes without a table: paths but no names
    CSHPPathsParser untabled(WriteShapes("bare", SHPT_POLYGON, {{kRingC}}));
    EXPECT_EQ(untabled.GetPaths()->size(), 1u);
    EXPECT_TRUE(untabled.GetPathNames()->empty());
}

// Real data: the North Carolina counties (polygons, a few counties of several rings) and a storm
// track file of Z polylines, as a GIS package ships them.
TEST(ShapeFileData, CountiesGiveAPathPerCountyWithTheirRings)
{
    CSHPPathsParser reader(std::string(VLT_TEST_DATA_DIR) + "/io/nc.shp");
    ASSERT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.GetShapeType(), SHPT_POLYGON);
    ASSERT_EQ(reader.GetPaths()->size(), 100u);
    ASSERT_EQ(reader.GetControlPaths()->size(), 100u);
    int rings = 0;
    for (const GraphicsPath* county : *reader.GetPaths())
        rings += Figures(county).first;
    EXPECT_EQ(rings, 108);
    // the table's field is "NAME"
    ASSERT_EQ(reader.GetPathNames()->size(), 100u);
    EXPECT_EQ(reader.GetPathNames()->front(), "Ashe");
    const RectF bounds = reader.GetLayerBounds();
    EXPECT_NEAR(bounds.X, -84.323853, 1e-5);
    EXPECT_NEAR(bounds.Y, 33.881992, 1e-5);
    EXPECT_NEAR(bounds.Width, 8.866875, 1e-5);
    EXPECT_NEAR(bounds.Height, 2.707657, 1e-5);
    const std::vector<PointF> first = Points((*reader.GetPaths())[0]);
    ASSERT_FALSE(first.empty());
    EXPECT_NEAR(first[0].X, 180 - 81.472755, 1e-4);
    EXPECT_NEAR(first[0].Y, 90 - 36.234356, 1e-4);
}

TEST(ShapeFileData, ZPolylinesGiveNothing)
{
    CSHPPathsParser reader(std::string(VLT_TEST_DATA_DIR) + "/io/storms_xyz.shp");
    ASSERT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.GetShapeType(), SHPT_ARCZ);
    EXPECT_TRUE(reader.GetPaths()->empty());
    EXPECT_TRUE(reader.GetControlPaths()->empty());
    EXPECT_TRUE(reader.GetPathNames()->empty());
}

namespace {

std::string Summary(CSHPPathsParser& reader, const forked::MessageLog& log)
{
    std::string text = "ok " + std::to_string(reader.IsOk()) + ", refused " + std::to_string(reader.IsRefused()) +
                       ", paths " + std::to_string(reader.GetPaths()->size()) + ", controls " +
                       std::to_string(reader.GetControlPaths()->size()) + ", names";
    for (const wxString& name : *reader.GetPathNames())
        text += " \"" + std::string(name.utf8_str()) + "\"";
    for (const wxString& message : log.messages)
        text += "\nmessage: " + std::string(message.utf8_str());
    return text;
}

std::string ReadInChild(const std::string& file)
{
    return forked::Run([&file] {
        forked::MessageLog log;
        CSHPPathsParser reader(file);
        return Summary(reader, log);
    });
}

} // namespace

// A vertex whose longitude is not a number: the file is refused with a message naming the shape,
// and no path or name of it is handed on (shapelib's extents pass over the vertex, so the layer's
// bounds alone do not show it).
TEST(ShapeFileData, AVertexThatIsNotANumberRefusesTheFile)
{
    const std::string result = ReadInChild(std::string(VLT_TEST_DATA_DIR) + "/io/NanVertex.shp");
    EXPECT_EQ(result, "ok 0, refused 1, paths 0, controls 0, names\n"
                      "message: The file \"NanVertex.shp\" cannot be imported: shape 2 has a coordinate that is "
                      "not a number or lies more than 1,000,000,000 units from the origin. Nothing was imported.");
}

TEST_F(ShapeFiles, VerticesBeyondTheLimitRefuseTheFile)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case
    {
        double x, y;
        bool refused;
    };
    const Case cases[] = {
        {nan, 5, true}, {5, nan, true}, {inf, 5, true}, {5, -inf, true}, {1e300, 5, true}, {5, 1e39, true},
        {-2e9, 5, true}, {1e9, -1e9, false}, {-180, 90, false},
    };
    for (int type : {SHPT_POLYGON, SHPT_ARC}) {
        for (const Case& c : cases) {
            const Part part = {{0, 0}, {c.x, c.y}, {5, 5}, {0, 0}};
            const std::string file = WriteShapes("far", type, {{kRingA}, {part}});
            WriteTable("far", "name", FTString, {"Near", "Far"});
            const std::string result = ReadInChild(file);
            const std::string where = std::to_string(c.x) + ", " + std::to_string(c.y) + " type " + std::to_string(type);
            EXPECT_EQ(result.find("refused 1") != std::string::npos, c.refused) << where << "\n" << result;
            EXPECT_EQ(result.find("message: ") != std::string::npos, c.refused) << where << "\n" << result;
            if (!c.refused) {
                EXPECT_EQ(result.find("ok 1, refused 0, paths 2, controls 2, names \"Near\" \"Far\""), 0u)
                    << where << "\n" << result;
            }
        }
    }
}

// A table whose field is "NAME" names the items, and a polyline of two parts gives both parts
// its shape's name: the names line up with the paths.
TEST(ShapeFileData, AnUpperCaseNameFieldNamesEveryPartOfAPolyline)
{
    const std::string result = ReadInChild(std::string(VLT_TEST_DATA_DIR) + "/io/UpperName.shp");
    EXPECT_EQ(result, "ok 1, refused 0, paths 3, controls 3, names \"Long River\" \"Long River\" \"Brook\"");
}

namespace {

// The figures of each path the generator of the damaged-shape fixtures wrote beside each file:
// "path i" starts a path (a shape of a polygon file, a part of a polyline file's shape), each
// further line is a figure of "x,y" points.
std::vector<std::vector<std::vector<PointF>>> ExpectedPaths(const std::string& base)
{
    std::vector<std::vector<std::vector<PointF>>> paths;
    std::ifstream in(std::string(VLT_TEST_DATA_DIR) + "/io/" + base + ".expected");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("path", 0) == 0) {
            paths.emplace_back();
            continue;
        }
        std::vector<PointF> figure;
        std::istringstream points(line);
        std::string point;
        while (points >> point) {
            const size_t comma = point.find(',');
            figure.emplace_back(std::stof(point.substr(0, comma)), std::stof(point.substr(comma + 1)));
        }
        paths.back().push_back(figure);
    }
    return paths;
}

// The figures of a path, each its points in order.
std::vector<std::vector<PointF>> FiguresOf(const GraphicsPath* path)
{
    const std::vector<PointF> points = Points(path);
    std::vector<BYTE> types(points.size());
    if (!types.empty())
        path->GetPathTypes(types.data(), INT(types.size()));
    std::vector<std::vector<PointF>> figures;
    for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
            figures.emplace_back();
        figures.back().push_back(points[i]);
    }
    return figures;
}

std::string Described(const std::vector<std::vector<PointF>>& figures)
{
    std::ostringstream out;
    for (const auto& figure : figures) {
        out << "[";
        for (const PointF& p : figure)
            out << " " << p.X << "," << p.Y;
        out << " ]";
    }
    return out.str();
}

} // namespace

// Files written byte by byte as other programs write them (big-endian and little-endian header
// fields, null shape records, polygons of several rings with a hole, a polyline shape of several
// parts): every path holds the figures of its shape's rings or its part, with every vertex, and
// a null shape gives an empty path that keeps the names in line.
TEST(ShapeFileData, RingsHolesPartsAndNullShapesReadAsWritten)
{
    struct Case
    {
        const char* base;
        std::vector<wxString> names;
        size_t pathsOfExpected;   // a polyline's parts are paths of their own
    };
    const Case cases[] = {
        {"RingsAndNulls", {"Isle of Lakes", "Lost", "Twins"}, 3},
        {"CoastLines", {"Shore", "Many", "Many", "Many"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        CSHPPathsParser reader(std::string(VLT_TEST_DATA_DIR) + "/io/" + c.base + ".shp");
        ASSERT_TRUE(reader.IsOk());
        EXPECT_EQ(reader.GetUnreadShapes(), 0);
        EXPECT_TRUE(reader.GetReadProblem().empty());
        std::vector<std::vector<std::vector<PointF>>> expected = ExpectedPaths(c.base);
        if (reader.GetShapeType() == SHPT_ARC) {
            // each part of a shape its own path; a null shape gives none
            std::vector<std::vector<std::vector<PointF>>> parts;
            for (const auto& shape : expected)
                for (const auto& part : shape)
                    parts.push_back({part});
            expected = parts;
        }
        ASSERT_EQ(expected.size(), c.pathsOfExpected);
        ASSERT_EQ(reader.GetPaths()->size(), expected.size());
        ASSERT_EQ(reader.GetControlPaths()->size(), expected.size());
        EXPECT_EQ(*reader.GetPathNames(), c.names);
        for (size_t i = 0; i < expected.size(); ++i) {
            for (const GraphicsPath* path : {(*reader.GetPaths())[i], (*reader.GetControlPaths())[i]}) {
                const std::vector<std::vector<PointF>> figures = FiguresOf(path);
                ASSERT_EQ(figures.size(), expected[i].size()) << "path " << i << ": " << Described(figures);
                for (size_t f = 0; f < figures.size(); ++f) {
                    ASSERT_EQ(figures[f].size(), expected[i][f].size()) << "path " << i << " " << Described(figures);
                    for (size_t p = 0; p < figures[f].size(); ++p)
                        EXPECT_TRUE(figures[f][p].Equals(expected[i][f][p])) << "path " << i << " " << Described(figures);
                }
            }
        }
    }
}

// A main file cut short inside its second record: the records before and after it that lie in
// the file are read, the one that does not is counted and told, and the names stay in line.
TEST(ShapeFileData, ACutShortFileReadsWhatItHoldsAndCountsTheRest)
{
    CSHPPathsParser reader(std::string(VLT_TEST_DATA_DIR) + "/io/CutShort.shp");
    ASSERT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.GetShapeCount(), 3);
    EXPECT_EQ(reader.GetUnreadShapes(), 2) << "the cut record and the third, which lies past the end";
    const std::vector<std::vector<std::vector<PointF>>> expected = ExpectedPaths("CutShort");
    ASSERT_EQ(reader.GetPaths()->size(), 1u);
    EXPECT_EQ(FiguresOf((*reader.GetPaths())[0]).size(), expected[0].size());
    EXPECT_EQ(*reader.GetPathNames(), (std::vector<wxString>{"A"}));
    EXPECT_TRUE(reader.GetReadProblem().Contains("2 of the 3 shapes")) << reader.GetReadProblem();
}

// Why the shapes could not be opened, as the user is told it: no main file, no index beside it,
// a main file and index that are no shapefile.
TEST_F(ShapeFiles, AFileThatCannotBeOpenedSaysWhy)
{
    const std::string lands = WriteShapes("lands", SHPT_POLYGON, {{kRingA}});
    std::filesystem::copy_file(lands, m_dir / "alone.shp");
    std::ofstream(m_dir / "text.shp") << "no shapes here\n";
    std::ofstream(m_dir / "text.shx") << "no index either\n";
    const std::pair<std::string, const char*> cases[] = {
        {(m_dir / "missing.shp").string(), "cannot be opened for reading"},
        {(m_dir / "alone.shp").string(), "its index \"alone.shx\" is not beside it"},
        {(m_dir / "text.shp").string(), "it is not a shapefile"},
    };
    for (const auto& [file, told] : cases) {
        CSHPPathsParser reader(file);
        EXPECT_FALSE(reader.IsOk()) << file;
        EXPECT_FALSE(reader.IsRefused()) << file;
        EXPECT_TRUE(reader.GetReadProblem().Contains(told)) << file << ": " << reader.GetReadProblem();
    }
    CSHPPathsParser whole(lands);
    EXPECT_TRUE(whole.IsOk());
    EXPECT_TRUE(whole.GetReadProblem().empty());
}
