// The grid, projection and border option records: defaults, comparison, round trips and the
// values older files lack.
#include <gtest/gtest.h>
#include <regex>
#include "properties/RecordTestSupport.h"
#include "archive/files/XMLArchive.h"
#include "properties/map/BorderOptions.h"
#include "properties/map/GridOptions.h"
#include "properties/map/ProjectionOptions.h"

using namespace records_test;

namespace {

// Removes every element with one of the names (leaf elements only) and sets the file version.
std::string AsOlderFile(std::string text, const std::string& version, std::initializer_list<const char*> names)
{
    // The pattern also takes the white space in front of an element, so no blank line stays
    // behind. It allows no "<" between the tags, so an element with children is left alone. Each
    // occurrence of a name goes, not just the first.
    for (const char* name : names)
        text = std::regex_replace(text, std::regex(std::string("\\s*<") + name + ">[^<]*</" + name + ">"), "");
    // The pattern has to match the version that StoreXmlText writes. Without a match regex_replace
    // returns the text unchanged, and the test would then load it as a current file.
    return std::regex_replace(text, std::regex("version=\"0\\.27\""), "version=\"" + version + "\"");
}

// Returns a step that writes the record inside a grid overlay group. The step holds a reference,
// so the record must outlive it; the tests here use it within the same statement.
template <class Record> ArchiveStep Store(Record& record)
{
    return [&record](CXMLArchive& ar) {
        ar.StartGridOverlayGroup();
        record.Serialize(ar, 0, 27);
        ar.EndPropertyGroup();
    };
}

// Counterpart of Store. It opens the same group but takes the version from the file, so the
// version written by AsOlderFile decides which values the record tries to read.
template <class Record> ArchiveStep Load(Record& record)
{
    return [&record](CXMLArchive& ar) {
        int major = 0, minor = 0;
        ar.GetFileSpecVersion(&major, &minor);
        ar.StartGridOverlayGroup();
        record.Serialize(ar, major, minor);
        ar.EndPropertyGroup();
    };
}

// A value that the version test looks at must differ from its default here, or reading it and
// skipping it would give the same result. That is why antiAliasing and cellClip, which default to
// true, are switched off.
CGridOptions ChangedGrid()
{
    CGridOptions g;
    g.show = true;
    g.lineSize = 9;
    g.gridType = GRID_TYPE_DOT;
    g.hexType = HEX_TYPE_HORIZONTAL;
    g.sizeUnit = SIZE_UNIT_INCHES;
    g.labelSeparator = GRID_LABEL_SEP_HYPHEN;
    g.antiAliasing = false;
    g.cellClip = false;
    g.xLabelStart = 5;
    g.yLabelStart = -2;
    g.width = 800;
    g.font.SetFace("Liberation Serif");
    return g;
}

// The two margins differ from each other, and the outline colour and texture values differ from
// their defaults, so the version test can tell a value that was read from one that was left alone.
CBorderOptions ChangedBorder()
{
    CBorderOptions b;
    b.m_opacity = 60;
    b.m_frameImageName = "Frame.png";
    b.m_cornerImageName = "Corner.png";
    b.m_spareName = "spare";
    b.m_borderStyle = BORDER_LINE_STYLE_DASH;
    b.m_showMargin = true;
    b.m_xMargin = 12;
    b.m_yMargin = 14;
    b.m_showBorderOutline = true;
    b.m_borderOutlineColor = Gdiplus::Color(0xFF00FF00U);
    b.m_borderLineTexture.SetShow(true);
    b.m_borderLineTexture.SetScale(150);
    return b;
}

} // namespace

TEST(OverlayOptionsTest, DefaultsAreTheTables)
{
    const CGridOptions g;
    EXPECT_EQ(SIZE_UNIT_PIXELS, g.sizeUnit);
    // Collecting the integers in vectors checks them in one comparison and prints both lists on
    // failure. The position is the only link between an expected number and its field, so both
    // lists must change together.
    EXPECT_EQ((std::vector<int> {100, 100, 100, 4, 4, 80, 80, 0, 0}),
              (std::vector<int> {g.horSpace, g.vertSpace, g.unitHeight, g.lineSize, g.dotSize, g.opacity,
                                 g.labelOpacity, g.xLabelStart, g.yLabelStart}));
    EXPECT_EQ(0xFF000000u, g.color.GetValue());
    EXPECT_EQ(OUTLINE_STYLE_DASH, g.outlineStyle);
    EXPECT_FALSE(g.isoVert || g.labelShow || g.show);
    EXPECT_TRUE(g.antiAliasing && g.cellClip);
    EXPECT_EQ("Arial", g.font.GetFace());
    EXPECT_DOUBLE_EQ(14.0, g.font.GetSize());
    EXPECT_EQ(0xFFFFu, g.font.m_flags);

    const CProjectionOptions p;
    // Read by position: line width 2, line opacity 80, latitudes from 90 down to -90 every 15
    // degrees, longitudes from -180 to 180 every 15, width 1500 and label opacity 80.
    EXPECT_EQ((std::vector<int> {2, 80, 90, -90, 15, -180, 180, 15, 1500, 80}),
              (std::vector<int> {p.lineWidth, p.lineOpacity, p.latTop, p.latBottom, p.latInterval, p.lonLeft,
                                 p.lonRight, p.lonInterval, p.projWidth, p.labelOpacity}));
    EXPECT_TRUE(p.showLabels);
    // Transparent black, in contrast to the opaque black of the grid colour above.
    EXPECT_EQ(0x00000000u, p.labelFont.GetColor().GetValue());

    const CBorderOptions b;
    EXPECT_TRUE(b.m_showBorderLine);
    EXPECT_EQ((std::vector<int> {10, 100, 100, 100, 20, 0, 0}),
              (std::vector<int> {b.m_borderLineSize, b.m_frameImageScale, b.m_cornerImageScale, b.m_opacity,
                                 b.m_softEdgeSpread, b.m_xMargin, b.m_yMargin}));
    EXPECT_EQ("Dots.png", b.m_borderLineTexture.GetTextureName());
    EXPECT_EQ("Cartography", b.m_borderLineTexture.GetCategoryName());
    EXPECT_EQ(50, b.m_borderLineTexture.GetOpacity());
    EXPECT_FALSE(b.m_borderLineTexture.GetShow());
}

// Two grids that differ only in being shown count as equal. The other two records have no such
// exception in what is checked here: showLabels does make two projections differ.
TEST(OverlayOptionsTest, GridComparisonIgnoresOnlyItsVisibility)
{
    CGridOptions a, b;
    b.show = true;
    EXPECT_TRUE(a == b);
    b.yLabelStart = 1;
    EXPECT_TRUE(a != b);
    CProjectionOptions p, q;
    q.showLabels = false;
    EXPECT_TRUE(p != q);
    // Makes both records equal again, so that the label font's face is the only difference in the
    // next check.
    q = p;
    q.labelFont.SetFace("Other");
    EXPECT_TRUE(p != q);
    CBorderOptions x, y;
    y.m_softEdgeSpread = 21;
    EXPECT_TRUE(x != y);
}

TEST(OverlayOptionsTest, RecordsSurviveEveryForm)
{
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        CGridOptions grid = ChangedGrid(), gridBack;
        RoundTrip(form, Store(grid), Load(gridBack));
        EXPECT_TRUE(grid == gridBack);
        // Grid equality leaves out show, so a lost visibility would pass the line above; it needs
        // its own check.
        EXPECT_TRUE(gridBack.show);

        CProjectionOptions projection, projectionBack;
        projection.projectionType = PROJECTION_TYPE_AZIMUTHAL_SOUTH;
        // Within the accepted latitudes, so the load keeps it. A value below -90 would be replaced
        // by the default and break the round trip.
        projection.latBottom = -45;
        projection.showLabels = false;
        projection.labelFont.SetItalic(true);
        RoundTrip(form, Store(projection), Load(projectionBack));
        EXPECT_TRUE(projection == projectionBack);

        CBorderOptions border = ChangedBorder(), borderBack;
        RoundTrip(form, Store(border), Load(borderBack));
        EXPECT_TRUE(border == borderBack);
    }
}

// In the file the element LabelShow holds the opacity, 80, and LabelOpacity holds the flag, 1 for
// true. Loading relies on the same pairing, so giving the names their plain meaning would change
// the stored format.
TEST(OverlayOptionsTest, ProjectionLabelValuesCarryEachOthersNames)
{
    CProjectionOptions p;
    const std::string text = StoreXmlText(Store(p));
    EXPECT_NE(std::string::npos, text.find("<LabelShow>80</LabelShow>"));
    EXPECT_NE(std::string::npos, text.find("<LabelOpacity>1</LabelOpacity>"));
}

TEST(OverlayOptionsTest, ValuesAddedLaterKeepTheirDefaultsInOlderFiles)
{
    CGridOptions grid = ChangedGrid();
    const std::string gridText = StoreXmlText(Store(grid));
    // The flags say which values a file of that version holds: size unit and separator in 0.22,
    // anti-aliasing as well in 0.24, cell clip and label starts as well in 0.25, and none of them
    // in 0.19. They must agree with the list of removed elements.
    const struct {
        const char* version;
        std::initializer_list<const char*> missing;
        bool sizeUnit, separator, antiAliasing, clipAndStarts;
    } gridCases[] = {
        {"0.19", {"SizeUnit", "GridLabelSeparator", "GridAntiAliasing", "GridCellClip", "GridLabelXStartValue",
                  "GridLabelYStartValue"}, false, false, false, false},
        {"0.22", {"GridAntiAliasing", "GridCellClip", "GridLabelXStartValue", "GridLabelYStartValue"}, true, true,
         false, false},
        {"0.24", {"GridCellClip", "GridLabelXStartValue", "GridLabelYStartValue"}, true, true, true, false},
        {"0.25", {}, true, true, true, true},
    };
    const CGridOptions fresh;
    for (const auto& c : gridCases) {
        SCOPED_TRACE(c.version);
        CGridOptions back;
        // For 0.22, for example, four elements are taken out and the version is rewritten, so the
        // record must skip exactly those four and still find the font that follows.
        LoadXmlText(AsOlderFile(gridText, c.version, c.missing), Load(back));
        // A value that the version holds must equal the stored one, any other the default of a
        // fresh record. The same pattern holds for the four lines below.
        EXPECT_EQ(c.sizeUnit ? grid.sizeUnit : fresh.sizeUnit, back.sizeUnit);
        EXPECT_EQ(c.separator ? grid.labelSeparator : fresh.labelSeparator, back.labelSeparator);
        EXPECT_EQ(c.antiAliasing ? grid.antiAliasing : fresh.antiAliasing, back.antiAliasing);
        EXPECT_EQ(c.clipAndStarts ? grid.cellClip : fresh.cellClip, back.cellClip);
        EXPECT_EQ(c.clipAndStarts ? grid.yLabelStart : fresh.yLabelStart, back.yLabelStart);
        // the values before the gates and the font after them are read in every version
        EXPECT_EQ(grid.lineSize, back.lineSize);
        EXPECT_EQ(grid.hexType, back.hexType);
        EXPECT_EQ("Liberation Serif", back.font.GetFace());
    }

    CBorderOptions border = ChangedBorder();
    std::string borderText = StoreXmlText(Store(border));
    // the outline colour is the second "Color"; an older file ends before the outline values
    const size_t outline = borderText.find("<BorderShowOutline>");
    // The text is cut and not filtered by name, because removing "Color" would also take the first
    // one, which older files do have. The cut loses the closing tags, so they are added again to
    // keep the XML well-formed.
    const std::string upToOutline = borderText.substr(0, outline) + "</Grid>\n</VLT>\n";
    const CBorderOptions plain;
    {
        // Version 0.22 lacks the margin values as well. The style and the spare name come from the
        // file, while margins, outline and line texture stay as constructed.
        CBorderOptions back;
        LoadXmlText(AsOlderFile(upToOutline, "0.22", {"BorderShowMargin", "BorderMargin"}), Load(back));
        EXPECT_EQ(plain.m_showMargin, back.m_showMargin);
        EXPECT_EQ(plain.m_xMargin, back.m_xMargin);
        EXPECT_EQ(BORDER_LINE_STYLE_DASH, back.m_borderStyle);
        EXPECT_EQ("spare", back.m_spareName);
        EXPECT_TRUE(plain.m_borderLineTexture == back.m_borderLineTexture);
    }
    {
        // In version 0.23 the margins are read, so the vertical one is 14, but the outline and the
        // line texture are still missing and keep their defaults.
        CBorderOptions back;
        LoadXmlText(AsOlderFile(upToOutline, "0.23", {}), Load(back));
        EXPECT_EQ(14, back.m_yMargin);
        EXPECT_FALSE(back.m_showBorderOutline);
        EXPECT_EQ(plain.m_borderOutlineColor.GetValue(), back.m_borderOutlineColor.GetValue());
        EXPECT_TRUE(plain.m_borderLineTexture == back.m_borderLineTexture);
    }
}

TEST(OverlayOptionsTest, EnumerationsOutOfRangeTakeTheirDefaults)
{
    CGridOptions grid = ChangedGrid();
    grid.outlineStyle = OUTLINE_STYLE_DOT;
    std::string text = StoreXmlText(Store(grid));
    // GRID_TYPE_DOT is stored as 4 and, below, OUTLINE_STYLE_DOT as 2. If those numbers changed,
    // nothing would be replaced and the expected defaults would not appear, so the test would fail
    // and not pass by accident.
    text = std::regex_replace(text, std::regex("<Type>4</Type>"), "<Type>99</Type>");
    text = std::regex_replace(text, std::regex("<OutlineStyle>2</OutlineStyle>"), "<OutlineStyle>-3</OutlineStyle>");
    CGridOptions back;
    LoadXmlText(text, Load(back));
    EXPECT_EQ(GRID_TYPE_RECTANGLE, back.gridType);
    EXPECT_EQ(OUTLINE_STYLE_DASH, back.outlineStyle);
    EXPECT_EQ(HEX_TYPE_HORIZONTAL, back.hexType);

    CBorderOptions border;
    border.m_borderStyle = BORDER_LINE_STYLE_DOUBLE;
    std::string borderText = StoreXmlText(Store(border));
    // The pattern runs up to the "<" of the closing tag, so it matches the whole value 1 and not
    // the start of a longer number.
    borderText = std::regex_replace(borderText, std::regex("<BorderLineStyle>1<"), "<BorderLineStyle>7<");
    CBorderOptions borderBack;
    LoadXmlText(borderText, Load(borderBack));
    EXPECT_EQ(BORDER_LINE_STYLE_SINGLE, borderBack.m_borderStyle);
}

TEST(OverlayOptionsTest, LoadedValuesOutOfRangeKeepTheirDefaults)
{
    // element, value written in its place; every one would loop forever, divide by zero or make
    // a huge bitmap if it reached the drawing
    const auto replaced = [](std::string text, const char* element, const char* value) {
        // The angle brackets make the name match in full, so "Size" does not hit "SizeUnit" and
        // "Opacity" does not hit "LabelOpacity". Only the first occurrence is replaced, so later
        // elements of the same name keep their value.
        return std::regex_replace(text, std::regex(std::string("<") + element + ">[^<]*<"),
                                  std::string("<") + element + ">" + value + "<", std::regex_constants::format_first_only);
    };
    // The cases cover zero, negative and far too large values. An opacity of 101 is just one above
    // 100.
    const struct {
        const char* element;
        const char* value;
    } gridCases[] = {{"HorSpace", "0"}, {"VertSpace", "-5"}, {"UnitHeight", "0"}, {"DotSize", "-1"},
                     {"Width", "2000000000"}, {"Height", "-3"}, {"Size", "99999"}, {"Opacity", "101"}};
    const CGridOptions fresh;
    CGridOptions grid;
    grid.width = 640;
    grid.height = 480;
    const std::string gridText = StoreXmlText(Store(grid));
    for (const auto& c : gridCases) {
        SCOPED_TRACE(c.element);
        CGridOptions back;
        LoadXmlText(replaced(gridText, c.element, c.value), Load(back));
        const std::string name = c.element;
        // Apart from width and height the grid was stored with its default values, so these fields
        // must equal the defaults in every case, whether the file value was accepted or refused.
        EXPECT_EQ(fresh.horSpace, back.horSpace);
        EXPECT_EQ(fresh.vertSpace, back.vertSpace);
        EXPECT_EQ(fresh.unitHeight, back.unitHeight);
        EXPECT_EQ(fresh.dotSize, back.dotSize);
        EXPECT_EQ(fresh.lineSize, back.lineSize);
        EXPECT_EQ(fresh.opacity, back.opacity);
        // Only the replaced field falls back: with a width of 2000000000 the width becomes the
        // default while the height is still the 480 from the file.
        EXPECT_EQ(name == "Width" ? fresh.width : 640, back.width);
        EXPECT_EQ(name == "Height" ? fresh.height : 480, back.height);
    }

    // The limits are tried on both sides: -91 lies just below the lowest latitude and -181 just
    // below the lowest longitude, and the width is tried both as 0 and as 100000.
    const struct {
        const char* element;
        const char* value;
    } projectionCases[] = {{"LatInterval", "0"}, {"LongInterval", "-15"}, {"LatTop", "2000000000"},
                           {"LatBottom", "-91"}, {"LongLeft", "-181"}, {"LongRight", "900"}, {"Width", "0"},
                           {"Width", "100000"}};
    CProjectionOptions projection;
    // The two intervals and the width differ from their defaults 15, 15 and 1500, so a field reset
    // together with a bad neighbour would be noticed.
    projection.latInterval = 10;
    projection.lonInterval = 30;
    projection.projWidth = 1200;
    const std::string projectionText = StoreXmlText(Store(projection));
    const CProjectionOptions plain;
    for (const auto& c : projectionCases) {
        // The value is part of the trace because Width occurs twice in the table.
        SCOPED_TRACE(std::string(c.element) + "=" + c.value);
        CProjectionOptions back;
        LoadXmlText(replaced(projectionText, c.element, c.value), Load(back));
        const std::string name = c.element;
        EXPECT_EQ(name == "LatInterval" ? plain.latInterval : 10, back.latInterval);
        EXPECT_EQ(name == "LongInterval" ? plain.lonInterval : 30, back.lonInterval);
        EXPECT_EQ(name == "Width" ? plain.projWidth : 1200, back.projWidth);
        EXPECT_EQ(plain.latTop, back.latTop);
        EXPECT_EQ(plain.latBottom, back.latBottom);
        EXPECT_EQ(plain.lonLeft, back.lonLeft);
        EXPECT_EQ(plain.lonRight, back.lonRight);
    }

    CBorderOptions border;
    border.m_showMargin = true;
    border.m_xMargin = 30;
    border.m_borderLineSize = 12;
    const std::string borderText = StoreXmlText(Store(border));
    for (const char* element : {"BorderLineSize", "BorderFrameScale", "BorderCornerScale", "BorderMargin"}) {
        SCOPED_TRACE(element);
        CBorderOptions back;
        LoadXmlText(replaced(borderText, element, "-7"), Load(back));
        const std::string name = element;
        // A bad line size gives the default 10, and in the other three cases the stored 12 must
        // survive. The margin works the same way with 0 and 30.
        EXPECT_EQ(name == "BorderLineSize" ? 10 : 12, back.m_borderLineSize);
        EXPECT_EQ(name == "BorderMargin" ? 0 : 30, back.m_xMargin);
        // The scales were stored as 100, which is also their default, so the expected value is the
        // same in every case.
        EXPECT_EQ(100, back.m_frameImageScale);
        EXPECT_EQ(100, back.m_cornerImageScale);
    }
}
