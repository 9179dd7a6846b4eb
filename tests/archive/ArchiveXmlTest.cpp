// The XML form: the document the archive prints, the text of every value kind, and damaged files.
#include "DecimalCommaLocale.h"
#include "ArchiveTestSupport.h"
#include <clocale>
#include <cstdlib>

namespace {

using A = XMLAttributeVLT;

// What ArchiveStoreSmall must produce with services that report version 1.1.1. The colour is the
// decimal form of 0xFF000000, and the 0.1f coordinate shows its ten digits as 0.1000000015.
const char* const SmallXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<VLT version=\"0.27\" vltversion=\"1.1.1\">\n"
    "    <Show>1</Show>\n"
    "    <Level>-2</Level>\n"
    "    <Opacity>0.5</Opacity>\n"
    "    <Color>4278190080</Color>\n"
    "    <Text0>abc</Text0>\n"
    "    <Label>\n"
    "        <Position X=\"0.1000000015\" Y=\"2.5\"/>\n"
    "    </Label>\n"
    "    <ID>7</ID>\n"
    "</VLT>\n";

// Stores through fn into an XML file and returns the file's text.
template <class Fn> std::string StoreXml(const ArchiveTempDir& dir, Fn store, const char* name = "t.vltx")
{
    CXMLArchive ar(dir.File(name), VLT_FILE_XML, true);
    store(ar);
    // The file is read back after Close, which has to succeed before the document can be expected
    // on disk.
    EXPECT_TRUE(ar.Close());
    return ArchiveReadText(dir.Path(name));
}

// Wraps a body in the declaration and root element for comparison. "0.0.0" is what the archive
// writes when no application services are set, so tests using this must not create
// ArchiveRecordingServices. The body brings its own indentation of four spaces and its final line
// end.
std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VLT version=\"0.27\" vltversion=\"0.0.0\">\n" + body + "</VLT>\n";
}

} // namespace

TEST(ArchiveXml, FixedSmallFile)
{
    // The file in the data folder, the literal above and a fresh store must agree. The first check
    // separates a changed data file from a changed writer.
    EXPECT_EQ(SmallXml, ArchiveReadText(ArchiveDataPath("small.vltx")));
    ArchiveTempDir dir;
    ArchiveRecordingServices services(1, 1, 1);
    EXPECT_EQ(SmallXml, StoreXml(dir, ArchiveStoreSmall));

    const wxString path = wxString::FromUTF8(ArchiveDataPath("small.vltx"));
    ASSERT_EQ(VLT_FILE_XML, GetVLTFileType(path));
    CXMLArchive ar(path, VLT_FILE_XML, false);
    int major = -1, minor = -1;
    ar.GetFileSpecVersion(&major, &minor);
    EXPECT_EQ(0, major);
    // "0.27" is split at the point into two whole numbers, 0 and 27; it is not read as a fraction.
    EXPECT_EQ(27, minor);
    EXPECT_TRUE(ar.GetAppVersion() == CVersionInformation());   // "vltversion" is never read
    ArchiveCheckSmall(ar);
    EXPECT_TRUE(ar.Close());
}

TEST(ArchiveXml, TextOfEveryValueKind)
{
    ArchiveTempDir dir;
    // The types are those of GDI+: 0 starts a figure, 1 is a line, and 0x81 is a line with the
    // flag 0x80 that closes the figure. In the document 0x81 appears as 129.
    auto triangle = ArchiveMakePath({ { 0, 0 }, { 10, 0.5f }, { 5, 8 } }, { 0, 1, 0x81 });
    Gdiplus::GraphicsPath empty;
    const std::vector<int> widths = { 4, 6, 8 };
    const std::vector<int> none;
    const std::string text = StoreXml(dir, [&](CXMLArchive& ar) {
        ar.AddAttribute(A::Show, false);
        ar.AddAttribute(A::Opacity, 2.0 / 3.0);
        ar.AddAttribute(A::Scale, 1.0);
        ar.AddAttribute(A::Angle, 1e-7);
        ar.AddAttribute(A::XOffset, -12345678901.0);
        ar.AddAttribute(A::Level, -17);
        ar.AddAttribute(A::GroupId, 18446744073709551615ull);
        ar.AddAttribute(A::Position, Gdiplus::PointF(0.1f, 2.5f));
        ar.AddAttribute(A::SizeWX, wxSize(-3, 7));
        ar.AddAttribute(A::Color, Gdiplus::Color(0xFF000000u));
        // The index is appended to the element name, so index 2 gives MetadataTitle2.
        ar.AddAttribute(A::MetadataTitle, wxString("Title"), 2);
        ar.AddAttribute(A::Type, ArchiveTestEnum::MinusThree);
        ar.StartObjectGroup(ITEM_GUIDELINE);
        // The guideline's property element is plain "Prop", unlike the route below, whose element
        // is "TravelRouteProp". The two blocks also show a property group standing in an object
        // group and one nested in another property group.
        ar.StartPropertyGroup(ITEM_GUIDELINE);
        ar.EndPropertyGroup();
        ar.EndObjectGroup();
        ar.StartObjectGroup(ITEM_TRAVEL_ROUTE);
        ar.StartPropertyGroup(ITEM_TRAVEL_ROUTE);
        ar.StartPropertyGroup(PROPGROUP_AUTO_LABEL);
        ar.EndPropertyGroup();
        ar.EndPropertyGroup();
        ar.EndObjectGroup();
        // A path becomes one element with the count in "c" and a run of "x y type " triples in
        // "p". The second triangle point is therefore "10 0.5 1 ", with a blank after the last
        // number too.
        ar.SavePathToArchive(triangle.get());
        // An empty path and, below, an empty width list still write their element with a count of
        // 0. Without it the loader, which reads by position, would take the next element in its
        // place.
        ar.SavePathToArchive(&empty);
        ar.SaveSegmentWidthsToArchive(&widths, true);
        ar.SaveSegmentWidthsToArchive(&none, false);
        ar.AddChildrenCount(2);
        // This call takes the element name as given, without an index, but the text is still
        // escaped: "<" becomes "&lt;".
        ar.AddAttributeToDoc(wxS("Custom"), wxS("x<y"));
        ar.StartGridOverlayGroup();
        ar.StartProjectionOverlayGroup();
        ar.StartBorderOverlayGroup();
        ar.StartMapGroup();
        ar.StartListGroup();
        ar.StartThemeGroup();
        // Six groups were opened by six different calls, and EndObjectGroup closes whichever is
        // innermost, so six calls bring the document back to the root.
        for (int i = 0; i < 6; ++i)
            ar.EndObjectGroup();
    });
    EXPECT_EQ(Document("    <Show>0</Show>\n"
                       "    <Opacity>0.6666666667</Opacity>\n"
                       "    <Scale>1</Scale>\n"
                       "    <Angle>1e-07</Angle>\n"
                       "    <XOffset>-1.23456789e+10</XOffset>\n"
                       "    <Level>-17</Level>\n"
                       "    <GroupId>18446744073709551615</GroupId>\n"
                       "    <Position X=\"0.1000000015\" Y=\"2.5\"/>\n"
                       "    <SizeWX W=\"-3\" H=\"7\"/>\n"
                       "    <Color>4278190080</Color>\n"
                       "    <MetadataTitle2>Title</MetadataTitle2>\n"
                       "    <Type>-3</Type>\n"
                       "    <Guideline>\n"
                       "        <Prop/>\n"
                       "    </Guideline>\n"
                       "    <TravelRoute>\n"
                       "        <TravelRouteProp>\n"
                       "            <AutoLabelProp/>\n"
                       "        </TravelRouteProp>\n"
                       "    </TravelRoute>\n"
                       "    <Path c=\"3\" p=\"0 0 0 10 0.5 1 5 8 129 \"/>\n"
                       "    <Path c=\"0\" p=\"\"/>\n"
                       "    <SW c=\"3\" w=\"4 6 8 \"/>\n"
                       "    <EW c=\"0\" w=\"\"/>\n"
                       "    <Children Ct=\"2\"/>\n"
                       "    <Custom>x&lt;y</Custom>\n"
                       "    <Grid>\n"
                       "        <Projection>\n"
                       "            <Border>\n"
                       "                <Map>\n"
                       "                    <FeatureList>\n"
                       "                        <Theme/>\n"
                       "                    </FeatureList>\n"
                       "                </Map>\n"
                       "            </Border>\n"
                       "        </Projection>\n"
                       "    </Grid>\n"),
              text);
}

TEST(ArchiveXml, DoublesKeepTenDigitsAndPathsTheirPointsAndTypes)
{
    ArchiveTempDir dir;
    // 0.1f and 0.3f have no exact binary form, so they show that ten digits are enough to restore
    // a float bit for bit. The double 2/3 stored next to them needs more and comes back rounded.
    auto triangle = ArchiveMakePath({ { 0.1f, 0 }, { 10, 0.3f }, { 5, 8 } }, { 0, 1, 0x81 });
    StoreXml(dir, [&](CXMLArchive& ar) {
        ar.AddAttribute(A::Opacity, 2.0 / 3.0);
        ar.SavePathToArchive(triangle.get());
        Gdiplus::GraphicsPath empty;
        ar.SavePathToArchive(&empty);
    });
    CXMLArchive ar(dir.File("t.vltx"), VLT_FILE_XML, false);
    double d = 0;
    ar.LoadAttribute(A::Opacity, d);
    EXPECT_EQ(0.6666666667, d);
    Gdiplus::GraphicsPath* path = nullptr;
    EXPECT_EQ(3, ar.LoadPathFromArchive(&path));
    ASSERT_NE(nullptr, path);
    EXPECT_TRUE(ArchiveGetPathData(triangle.get()) == ArchiveGetPathData(path));
    // ArchiveMakePath built a winding path; the fill mode is not in the file and a loaded path is
    // alternate.
    EXPECT_EQ(Gdiplus::FillModeAlternate, path->GetFillMode());
    // The caller owns the loaded path and has to delete it.
    delete path;
    // Cleared so that the check after the next load sees a new path and not the old, deleted
    // pointer.
    path = nullptr;
    // Zero points is a valid result here: the return value alone does not tell whether a path was
    // created, so the pointer is checked as well.
    EXPECT_EQ(0, ar.LoadPathFromArchive(&path));
    ASSERT_NE(nullptr, path);   // a new empty path
    EXPECT_EQ(0, path->GetPointCount());
    delete path;
    EXPECT_TRUE(ar.Close());
}

// Every text comes back exactly in each form: line ends of every kind, tabs, texts of white space
// alone, markup characters and letters outside ASCII.
TEST(ArchiveXml, StringsComeBackExactlyInEveryForm)
{
    // XML parsers turn "\r\n" and a lone "\r" into "\n", so line ends are tried in several orders
    // and at both ends of a text. "&amp;\r\n&#13;" looks like markup already and must come back as
    // those literal characters.
    const char* const texts[] = {
        "a\rb", "a\r\nb", "a\nb", "a\n\rb", "\r\r\n\n", "x\r", "\rx",
        "\ta\tb\t", "  ", "\n", "\t", "\r", "\r\n", " \t\r\n ", "\v\f",
        "  a b  ", "\n  indented\n", "<&>\"'", "&amp;\r\n&#13;",
        "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8C\x8D\r\n", "",
    };
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    // Declared outside the loop because the memory form is stored by one archive and loaded by
    // another, and both work on this buffer.
    std::vector<std::uint8_t> buffer;
    for (const char* form : { "t.vltx", "t.vlt", "memory" }) {
        SCOPED_TRACE(form);
        const bool memory = std::string(form) == "memory";
        {
            std::unique_ptr<CXMLArchive> ar = memory
                ? std::make_unique<CXMLArchive>(buffer, true)
                : std::make_unique<CXMLArchive>(dir.File(form), VLT_FILE_XML, true);
            int index = 0;
            for (const char* text : texts)
                ar->AddAttribute(A::Text, wxString::FromUTF8(text), index++);
            // The storing archive is closed here and destroyed at the end of the block, before the
            // loading one opens the same file or buffer.
            ASSERT_TRUE(ar->Close());
        }
        std::unique_ptr<CXMLArchive> ar = memory
            ? std::make_unique<CXMLArchive>(buffer, false)
            : std::make_unique<CXMLArchive>(dir.File(form), GetVLTFileType(dir.File(form)), false);
        for (const char* text : texts) {
            SCOPED_TRACE(::testing::PrintToString(std::string(text)));
            // Not empty, so that the empty text at the end of the list has to be really loaded to
            // pass.
            wxString s = wxS("unchanged");
            // Face with index 99 was never stored. Loading still works because values are found by
            // their position in the archive, which is why storing and loading code must keep the
            // same order.
            ar->LoadAttribute(A::Face, s, 99);   // whatever id and index the loader passes
            EXPECT_EQ(wxString::FromUTF8(text), s);
        }
        EXPECT_TRUE(ar->IsOk());
        EXPECT_TRUE(ar->IsExhausted());
    }
    EXPECT_TRUE(services.messages.empty());
}

// How the XML form writes the texts a parser would change: a carriage return, and every
// character of a text that is white space alone, as a character reference; other white space
// as it stands.
TEST(ArchiveXml, CarriageReturnsAndBlankTextsAreCharacterReferences)
{
    ArchiveTempDir dir;
    const std::string text = StoreXml(dir, [](CXMLArchive& ar) {
        // A parser would turn a raw "\r" into "\n", so it is written as "&#13;"; the "\n" beside
        // it needs no such care. "a\r\nb\rc" thus becomes "a&#13;", a line end, then "b&#13;c".
        ar.AddAttribute(A::Text, wxString("a\r\nb\rc"), 0);
        // Nothing but white space: a parser may drop such text as indentation, so each of its
        // characters is written as a reference.
        ar.AddAttribute(A::Text, wxString(" \t\n"), 1);
        // One visible letter is enough to keep the text, so its blanks, tab and line end stay as
        // they are.
        ar.AddAttribute(A::Text, wxString(" a\tb\n"), 2);
        ar.AddAttributeToDoc(wxS("Custom"), wxS("<\r>"));
        // An empty text is written with a start and an end tag and still takes its place in the
        // order of values.
        ar.AddAttribute(A::Text, wxString(), 3);
        ar.AddAttribute(A::Level, 3);
    });
    EXPECT_EQ(Document("    <Text0>a&#13;\nb&#13;c</Text0>\n"
                       "    <Text1>&#32;&#9;&#10;</Text1>\n"
                       "    <Text2> a\tb\n</Text2>\n"
                       "    <Custom>&lt;&#13;&gt;</Custom>\n"
                       "    <Text3></Text3>\n"
                       "    <Level>3</Level>\n"),
              text);
}

// Files written before kept these characters as they stand: they read as they always did, line
// ends as line feeds and blank texts as empty, and the indentation between elements and blanks
// around numbers change no value.
TEST(ArchiveXml, OlderFilesReadAsBefore)
{
    ArchiveTempDir dir;
    // The text is written byte for byte, so the mixed "\r\n", "\r" and "\n" reach the parser
    // unchanged.
    ArchiveWriteText(dir.Path("old.vltx"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     "<VLT version=\"0.27\" vltversion=\"1.1.1\">\r\n"
                     "    <Text0>one\r\ntwo\rthree\n</Text0>\r\n"
                     "    <Text1>   </Text1>\r\n"
                     "    <Text2>\r\n</Text2>\n"
                     "    <Show>\n 1 \n</Show>\n"
                     "\t<Level>  -2\t</Level>\n"
                     "    <Opacity> 0.5 </Opacity>\n"
                     "    <Text3>  a b  </Text3>\n"
                     "    <Label>\n\n        <Position X=\" 0.25 \" Y=\"2.5\"/>\n    </Label>\n"
                     "    <ID>7</ID>\n"
                     "</VLT>\n");
    CXMLArchive ar(dir.File("old.vltx"), VLT_FILE_XML, false);
    // b and c start as "x" because their blank elements must be read as empty strings, not
    // skipped.
    wxString a, b = wxS("x"), c = wxS("x"), d;
    bool show = false;
    int level = 0, id = 0;
    double opacity = 0;
    Gdiplus::PointF position;
    ar.LoadAttribute(A::Text, a, 0);
    ar.LoadAttribute(A::Text, b, 1);
    ar.LoadAttribute(A::Text, c, 2);
    ar.LoadAttribute(A::Show, show);
    ar.LoadAttribute(A::Level, level);
    ar.LoadAttribute(A::Opacity, opacity);
    ar.LoadAttribute(A::Text, d, 3);
    ar.StartObjectGroup(ITEM_LABEL);
    ar.LoadAttribute(A::Position, position);
    ar.EndObjectGroup();
    ar.LoadAttribute(A::ID, id);
    // The three kinds of line end have each become one "\n": "\r\n" counts once, not twice.
    EXPECT_EQ(wxS("one\ntwo\nthree\n"), a);
    EXPECT_EQ(wxS(""), b);
    EXPECT_EQ(wxS(""), c);
    EXPECT_TRUE(show);
    EXPECT_EQ(-2, level);
    EXPECT_EQ(0.5, opacity);
    // Blanks at both ends survive when the text has visible characters, while blanks around
    // numbers, as in " 0.25 ", are passed over.
    EXPECT_EQ(wxS("  a b  "), d);
    EXPECT_EQ(Gdiplus::PointF(0.25f, 2.5f), position);
    EXPECT_EQ(7, id);
    EXPECT_TRUE(ar.IsExhausted());
    EXPECT_TRUE(ar.Close());
}

TEST(ArchiveXml, NumbersUseTheCLocaleWhateverTheInterfaceLanguage)
{
    // a German locale: its decimal separator is a comma
    ArchiveTempDir dir;
    // Stays in scope for the store and the load, so both directions run under the comma locale.
    DecimalCommaLocale locale;
    // Without the locale the checks below would pass without testing anything, so its absence
    // fails the test.
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";

    const std::string text = StoreXml(dir, [](CXMLArchive& ar) {
        ar.AddAttribute(A::Opacity, 0.5);
        ar.AddAttribute(A::Position, Gdiplus::PointF(1.25f, -0.5f));
    });
    // A writer that follows the locale would give "0,5". A reader that follows it would stop at
    // the point in "0.5" and return 0, so the values are loaded again below as well.
    EXPECT_NE(std::string::npos, text.find("<Opacity>0.5</Opacity>"));
    EXPECT_NE(std::string::npos, text.find("X=\"1.25\" Y=\"-0.5\""));
    {
        CXMLArchive ar(dir.File("t.vltx"), VLT_FILE_XML, false);
        double d = 0;
        Gdiplus::PointF p;
        ar.LoadAttribute(A::Opacity, d);
        ar.LoadAttribute(A::Position, p);
        EXPECT_EQ(0.5, d);
        EXPECT_EQ(Gdiplus::PointF(1.25f, -0.5f), p);
    }
}

TEST(ArchiveXml, DamagedFilesFailCleanlyAndLeaveValuesUnchanged)
{
    // The first three cases break the document itself, the others just the path in front of a good
    // Level. A count of 3 needs nine numbers, for example, but "1 2 0 3 4 1 " has six. The count
    // of 2000000000 must be held against the text and not trusted for the size of the arrays.
    struct Case {
        const char* name;
        const char* xml;
    } cases[] = {
        { "empty", "" },
        { "not well formed", "<VLT version=\"0.27\"><Level>3</Level>" },
        { "no root", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n" },
        { "path with too few points", "<VLT><Path c=\"3\" p=\"1 2 0 3 4 1 \"/><Level>3</Level></VLT>" },
        { "path without points", "<VLT><Path c=\"1\"/><Level>3</Level></VLT>" },
        { "path count beyond its text", "<VLT><Path c=\"2000000000\" p=\"1 2 0 \"/><Level>3</Level></VLT>" },
        { "path with a nan", "<VLT><Path c=\"1\" p=\"nan 2 0 \"/><Level>3</Level></VLT>" },
        { "negative path count", "<VLT><Path c=\"-1\" p=\"\"/><Level>3</Level></VLT>" },
    };
    ArchiveTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveWriteText(dir.Path("bad.vltx"), c.xml);
        // Created anew for each case, so the messages counted below belong to one file. It stands
        // before the archive and so outlives it.
        ArchiveRecordingServices services;
        CXMLArchive ar(dir.File("bad.vltx"), GetVLTFileType(dir.File("bad.vltx")), false);
        Gdiplus::GraphicsPath* path = nullptr;
        ar.LoadPathFromArchive(&path);
        EXPECT_EQ(nullptr, path);
        int level = 9;
        ar.LoadAttribute(A::Level, level);
        // The error stays set: once the path has failed, even the intact Level of 3 is not loaded
        // and the 9 remains.
        EXPECT_EQ(9, level);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_FALSE(ar.Close());
        // One message per archive, although two loads and Close met the error. The ASSERT also
        // guards the access to messages[0].
        ASSERT_EQ(1u, services.messages.size());
        EXPECT_NE(wxString::npos, services.messages[0].find(dir.File("bad.vltx")));
    }
}

TEST(ArchiveXml, WidthListsBoundedByTheirText)
{
    ArchiveTempDir dir;
    ArchiveWriteText(dir.Path("w.vltx"),
                     "<VLT><SW c=\"2\" w=\"5 7 \"/><EW/><SW c=\"3\" w=\"5 7 \"/></VLT>");
    CXMLArchive ar(dir.File("w.vltx"), VLT_FILE_XML, false);
    // Longer than the first stored list, which shows that loading replaces the content: the result
    // is 5 7, without the old third entry.
    std::vector<int> w = { 1, 2, 3 };
    ar.LoadSegmentWidthsFromArchive(&w, true);
    EXPECT_EQ((std::vector<int> { 5, 7 }), w);
    ar.LoadSegmentWidthsFromArchive(&w, false);   // no count: counts as 0, vector kept
    EXPECT_EQ((std::vector<int> { 5, 7 }), w);
    EXPECT_TRUE(ar.IsOk());
    ar.LoadSegmentWidthsFromArchive(&w, true);   // announces 3, holds 2
    EXPECT_EQ((std::vector<int> { 5, 7 }), w);
    EXPECT_FALSE(ar.IsOk());
}

TEST(ArchiveXml, StoresThatWouldMakeTheFileUnreadableAreRefused)
{
    ArchiveTempDir dir;
    // The target already exists, and this content has to survive a refused store.
    ArchiveWriteText(dir.Path("keep.vltx"), "old");
    struct Case {
        // An id or item kind without an element name cannot be written. In the last case the
        // second EndObjectGroup has no open group left and would close the root element.
        const char* name;
        std::function<void(CXMLArchive&)> store;
    } cases[] = {
        { "id beyond the table", [](CXMLArchive& ar) { ar.AddAttribute(static_cast<A>(149), 1); } },
        { "kind without a label", [](CXMLArchive& ar) { ar.StartObjectGroup(ITEM_MEASURE_TOOL); } },
        { "group closed twice", [](CXMLArchive& ar) { ar.StartMapGroup(); ar.EndObjectGroup(); ar.EndObjectGroup(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveRecordingServices services;
        CXMLArchive ar(dir.File("keep.vltx"), VLT_FILE_XML, true);
        c.store(ar);
        // A valid value after the mistake must not clear the error; Close still has to refuse the
        // file.
        ar.AddAttribute(A::Level, 1);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_FALSE(ar.Close());
        EXPECT_EQ(1u, services.messages.size());
        // The file keeps its old text, so a failed store costs the user nothing that was saved
        // before.
        EXPECT_EQ("old", ArchiveReadText(dir.Path("keep.vltx")));
    }
}

TEST(ArchiveXml, GroupElementNames)
{
    // The property element is the object's name with "Prop" added, except for the guideline, where
    // it is "Prop" alone. These names are part of the file format: renaming one changes the files
    // the archive writes.
    const struct {
        ItemType type;
        const char* object;
        const char* property;
    } kinds[] = {
        { ITEM_CANVAS, "Canvas", "CanvasProp" },           { ITEM_LANDMASS, "Landmass", "LandmassProp" },
        { ITEM_REGION, "Region", "RegionProp" },           { ITEM_BOUNDARY, "Boundary", "BoundaryProp" },
        { ITEM_WATER, "Water", "WaterProp" },              { ITEM_RIVER, "River", "RiverProp" },
        { ITEM_ROAD, "Road", "RoadProp" },                 { ITEM_TRAVEL_ROUTE, "TravelRoute", "TravelRouteProp" },
        { ITEM_CORRIDOR, "Corridor", "CorridorProp" },     { ITEM_CLOSED_AREA, "ClosedArea", "ClosedAreaProp" },
        { ITEM_CAVE, "Cave", "CaveProp" },                 { ITEM_POOL, "Pool", "PoolProp" },
        { ITEM_WALL, "Wall", "WallProp" },                 { ITEM_STRUCTURE, "Structure", "StructureProp" },
        { ITEM_STAIRS, "Stairs", "StairsProp" },           { ITEM_DOOR_WINDOW, "Door-Window", "Door-WindowProp" },
        { ITEM_PATH, "Path", "PathProp" },                 { ITEM_STREAM, "Stream", "StreamProp" },
        { ITEM_ZONE, "Zone", "ZoneProp" },                 { ITEM_SHAPE, "Shape", "ShapeProp" },
        { ITEM_RAILROAD, "Railroad", "RailroadProp" },     { ITEM_LINE, "Line", "LineProp" },
        { ITEM_PLOT, "Plot", "PlotProp" },                 { ITEM_BUILDING, "Building", "BuildingProp" },
        { ITEM_CITY_WALL, "CityWall", "CityWallProp" },    { ITEM_WALL_TOWER, "WallTower", "WallTowerProp" },
        { ITEM_BRIDGE, "Bridge", "BridgeProp" },           { ITEM_LIGHT_SOURCE, "LightSource", "LightSourceProp" },
        { ITEM_CONTOUR_REGION, "ContourRegion", "ContourRegionProp" }, { ITEM_WINDROSE, "Windrose", "WindroseProp" },
        { ITEM_GUIDELINE, "Guideline", "Prop" },           { ITEM_LEGEND, "Legend", "LegendProp" },
        { ITEM_LABEL, "Label", "LabelProp" },              { ITEM_FEATURE, "Feature", "FeatureProp" },
        { ITEM_LINK, "Link", "LinkProp" },
    };
    // The position in this list is the number of the PropertyGroup, from 0 to 11, so the order
    // must follow the enumeration.
    const char* const propertyGroups[] = { "ShoreEdgeProp", "ImageProp",     "NameProp", "OutlineProp",
                                           "RoofProp",      "ShadowProp",    "SoftEdgeProp", "SolidFillProp",
                                           "FontProp",      "TextureProp",   "WallEdgeProp", "AutoLabelProp" };
    ArchiveTempDir dir;
    const std::string text = StoreXml(dir, [&](CXMLArchive& ar) {
        // Each kind opens and closes its own two levels, so the elements stand side by side under
        // the root in the order of the table.
        for (const auto& k : kinds) {
            ar.StartObjectGroup(k.type);
            ar.StartPropertyGroup(k.type);
            ar.EndPropertyGroup();
            ar.EndObjectGroup();
        }
        // The 12 has to match the length of propertyGroups; a new group needs both changed.
        for (int g = 0; g < 12; ++g) {
            ar.StartPropertyGroup(static_cast<PropertyGroup>(g));
            ar.EndPropertyGroup();
        }
    });
    // Built from the same tables in the same order as the calls above, so a new entry extends both
    // sides of the comparison.
    std::string expected;
    for (const auto& k : kinds)
        expected += std::string("    <") + k.object + ">\n        <" + k.property + "/>\n    </" + k.object + ">\n";
    for (const char* g : propertyGroups)
        expected += std::string("    <") + g + "/>\n";
    EXPECT_EQ(Document(expected), text);
}

TEST(ArchiveXml, VersionGateReadsLaterValuesOnlyFromTheirVersion)
{
    // a record that gained the "Scale" value in format 0.20; a file of 0.18 lacks the element, one
    // without a version attribute counts as 0.18 too
    auto load = [](CXMLArchive& ar, double& scale, int& level) {
        int major = 0, minor = 0;
        ar.GetFileSpecVersion(&major, &minor);
        // Both numbers are needed. 0.18 skips the value and 0.27 reads it; the test on major lets
        // a 1.0 file through, whose minor number of 0 is below 20.
        if (major > 0 || minor >= 20)
            ar.LoadAttribute(A::Scale, scale);
        // Values are read by position, so asking for Scale in a 0.18 file would use up the Level
        // element and leave nothing for this call.
        ar.LoadAttribute(A::Level, level);
    };
    struct Case {
        const char* xml;
        double scale;
        int level;
    } cases[] = {
        { "<VLT version=\"0.18\"><Level>5</Level></VLT>", 1.5, 5 },
        { "<VLT><Level>5</Level></VLT>", 1.5, 5 },
        { "<VLT version=\"0.27\"><Scale>0.75</Scale><Level>6</Level></VLT>", 0.75, 6 },
    };
    ArchiveTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ArchiveWriteText(dir.Path("v.vltx"), c.xml);
        CXMLArchive ar(dir.File("v.vltx"), VLT_FILE_XML, false);
        // 1.5 is the default a caller would set beforehand; it must still be there after loading a
        // file that lacks the value.
        double scale = 1.5;
        int level = 0;
        load(ar, scale, level);
        EXPECT_EQ(c.scale, scale);
        EXPECT_EQ(c.level, level);
        // Skipping a value by version is no error, so Close succeeds for the older files too.
        EXPECT_TRUE(ar.Close());
    }
}
