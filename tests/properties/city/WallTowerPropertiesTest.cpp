// The wall tower record: the city wall's defaults (its wall edge from the outer edge), colour
// and size under bits 0x1 and 0x2, comparison and IsOnlyNameDif with the main flag word, no
// ClearSizeFlags, and "Color" stored before "Size".
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "CityRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/city/CityWallProperties.h"
#include "properties/city/WallTowerProperties.h"

using namespace records_test;
using namespace city_records_test;
using Gdiplus::Color;

namespace {

// The rows work as in the city wall's table, but the bits are the other way round: 0x1 guards the
// colour and 0x2 the size. A flag value such as 0x2 therefore cannot be carried over from one test
// file to the other with the same meaning.
FieldTable<CWallTowerProperties> WallTowerFields()
{
    return {
        {"colour", 0x1, [](CWallTowerProperties& t) { t.m_color = Color(0xFF607080U); },
            [](const CWallTowerProperties& a, const CWallTowerProperties& b) {
                return a.m_color.GetValue() == b.m_color.GetValue();
            }},
        {"size", 0x2, [](CWallTowerProperties& t) { t.m_size = 80; },
            [](const CWallTowerProperties& a, const CWallTowerProperties& b) { return a.m_size == b.m_size; }},
    };
}

// Builds a record whose values differ from the defaults. Light blocking is left off, unlike in
// ChangedCityWall, and the golden XML expects it stored as 0.
CWallTowerProperties ChangedTower()
{
    CWallTowerProperties t = ChangedRecord(WallTowerFields());
    t.m_name.SetName("North Tower");
    t.m_roof.Set(true, Color(0xFF008000U), 5, true, LIGHT_SOURCE_ANGLE_TOP_RIGHT, ROOF_TYPE_MANSARD);
    t.m_texture.Set(true, 45, 65, "Slate.png", "Roofs", Color(0xFF102030U), 5.0, true, BLEND_MODE_MULTIPLY);
    CPropertyTexture edgeTexture;
    // The edge's texture has another name, scale and category than the main one ("Crenel.png"
    // against "Slate.png"), so a mix-up of the two shows.
    edgeTexture.Set(true, 35, 75, "Crenel.png", "Walls", Color(0xFF405060U), 8.0, false, BLEND_MODE_ALPHA);
    t.m_wallEdge.Set(false, 16, WALL_EDGE_STYLE_BATTLEMENT_NARROW, Color(0xFF777777U), edgeTexture, false,
        Color(0xFF888888U));
    return t;
}

TEST(WallTowerProperties, DefaultsAreTheCityWallDefaults)
{
    // A new city wall serves as the expected value, so the two kinds cannot drift apart in their
    // defaults without failing here.
    const CCityWallProperties wall;
    const CWallTowerProperties t;
    EXPECT_EQ(t.GetItemType(), ITEM_WALL_TOWER);
    EXPECT_EQ(t.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(t.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(t.m_name.GetName().empty());
    EXPECT_FALSE(t.IsLightBlocking());
    EXPECT_EQ(t.m_size, wall.m_size);
    EXPECT_EQ(t.m_size, 50);
    EXPECT_EQ(t.m_color, wall.m_color);
    EXPECT_EQ(t.m_color.GetValue(), 0xFF5A5A5AU);
    EXPECT_TRUE(t.m_texture == wall.m_texture);
    EXPECT_TRUE(t.m_roof == wall.m_roof);
    EXPECT_EQ(t.m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP);
    EXPECT_TRUE(t.m_wallEdge == wall.m_outerEdge) << "the tower's edge is the outer edge's defaults";
    EXPECT_EQ(t.m_wallEdge.GetTexture().m_flags, 0xFFFFU);

    // The edge comes from the outer edge's group of the defaults, not the inner one's.
    CDefaults d;
    // A default size of 10 is shared by both of the wall's edges and could not tell which group
    // was read. With 44 and 33 set, only the outer group gives 33 and "Outer.png".
    d.cityWallWallEdgeSize = 44;
    d.cityWallWallEdge2Size = 33;
    d.cityWallWallEdgeTextureName = "Inner.png";
    d.cityWallWallEdge2TextureName = "Outer.png";
    CWallTowerProperties fromDefaults = ChangedTower();
    // These partial flag words must survive the call, while the edge's texture, whose word is
    // cleared below, must come back with a full one.
    fromDefaults.m_flags = 0x2;
    fromDefaults.m_wallEdge.m_flags = 0x8;
    CPropertyTexture zeroed = fromDefaults.m_wallEdge.GetTexture();
    zeroed.m_flags = 0;
    fromDefaults.m_wallEdge.SetTexture(zeroed);
    fromDefaults.SetProperties(d);
    EXPECT_EQ(fromDefaults.m_wallEdge.GetSize(), 33);
    EXPECT_EQ(fromDefaults.m_wallEdge.GetTexture().GetTextureName(), "Outer.png");
    EXPECT_EQ(fromDefaults.m_wallEdge.GetTexture().m_flags, 0xFFFFU) << "its texture arrives as a new texture";
    EXPECT_EQ(fromDefaults.m_wallEdge.m_flags, 0x8U);
    EXPECT_EQ(fromDefaults.m_flags, 0x2ULL);
    EXPECT_EQ(fromDefaults.m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP) << "roof type 2 whatever the record held";
    EXPECT_EQ(fromDefaults.m_name.GetName(), "North Tower") << "the name is left alone";
}

TEST(WallTowerProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = WallTowerFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CWallTowerProperties>());
    ExpectMergePerField(fields, MainFlags<CWallTowerProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CWallTowerProperties>());
}

TEST(WallTowerProperties, GuardedCopyAndMergeOfSubRecords)
{
    CWallTowerProperties source = ChangedTower();
    // Bit 0x2 lets the size of 80 through. The colour's bit 0x1 is clear, so the target keeps its
    // default 0xFF5A5A5A.
    source.m_flags = 0x2;
    // Only the roof's colour may cross, so its size stays at the default 2 instead of becoming 5.
    source.m_roof.m_flags = CPropertyRoof::FLAG_COLOR;
    // An empty word holds back the edge's own values, leaving size 10 rather than 16, but not its
    // texture.
    source.m_wallEdge.m_flags = 0;
    source.SetLightBlocking(true);
    CWallTowerProperties target;
    target = source;
    EXPECT_EQ(target.m_size, 80);
    EXPECT_EQ(target.m_color.GetValue(), 0xFF5A5A5AU);
    EXPECT_EQ(target.m_roof.GetColor().GetValue(), 0xFF008000U);
    EXPECT_EQ(target.m_roof.GetSize(), 2);
    EXPECT_EQ(target.m_wallEdge.GetSize(), 10);
    EXPECT_EQ(target.m_wallEdge.GetTexture().GetTextureName(), "Crenel.png") << "the edge's texture has its own flags";
    EXPECT_EQ(target.m_texture.GetTextureName(), "Slate.png");
    EXPECT_FALSE(target.IsLightBlocking()) << "not a light-blocking kind";

    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CWallTowerProperties&>(*clone);
    // The clone equals the target of the guarded assignment, not the source: with the colour bit
    // clear it holds the default colour. Cloning a record with cleared flags therefore does not
    // keep all its values.
    EXPECT_TRUE(cloned == target);

    CWallTowerProperties mine;
    mine.m_name.SetName("Same");
    CWallTowerProperties other;
    other.m_name.SetName("Same");
    other.SetLightBlocking(true);
    other.m_wallEdge.SetShape(WALL_EDGE_STYLE_FLAT);
    other.m_texture.SetOpacity(3);
    CWallTowerProperties& result = mine + other;
    EXPECT_EQ(&result, &mine);
    // The two records differ in light blocking, but bit 0x80000000 stays set, where a merge of two
    // city walls would clear it.
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL) << "light blocking is not merged in this kind";
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    // FLAG_STYLE is the bit for the value set through SetShape.
    EXPECT_EQ(mine.m_wallEdge.m_flags, 0xFFFFU & ~CPropertyWallEdge::FLAG_STYLE);
    EXPECT_EQ(mine.m_texture.m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_OPACITY);
    EXPECT_EQ(mine.m_roof.m_flags, 0xFFFFU);
}

TEST(WallTowerProperties, ComparisonAndIsOnlyNameDif)
{
    const CWallTowerProperties base = ChangedTower();
    struct Case {
        const char* what;
        void (*change)(CWallTowerProperties&);
        bool equal;
        bool onlyName;
    };
    // Flag words count in ==, the sub-records' as well as the main one: clearing only the roof's
    // word makes two records unequal.
    const Case cases[] = {
        {"nothing", [](CWallTowerProperties&) {}, true, false},
        {"light blocking (not a light-blocking kind)", [](CWallTowerProperties& t) { t.SetLightBlocking(false); },
            true, false},
        {"main flag word", [](CWallTowerProperties& t) { t.m_flags = 0x3; }, false, false},
        {"wall edge", [](CWallTowerProperties& t) { t.m_wallEdge.SetShowOutline(true); }, false, false},
        {"roof flags", [](CWallTowerProperties& t) { t.m_roof.m_flags = 0; }, false, false},
        {"name", [](CWallTowerProperties& t) { t.m_name.Set("South Tower"); }, false, true},
        {"other name empty", [](CWallTowerProperties& t) { t.m_name.Set(""); }, false, false},
        {"name and main flag word",
            [](CWallTowerProperties& t) {
                // Unlike the city wall, this kind includes the main flag word in IsOnlyNameDif, so
                // a new name together with a changed word gives false.
                t.m_name.Set("South Tower");
                t.m_flags = 0x3;
            },
            false, false},
        {"name and size",
            [](CWallTowerProperties& t) {
                t.m_name.Set("South Tower");
                t.m_size = 1;
            },
            false, false},
    };
    for (const Case& c : cases) {
        CWallTowerProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(WallTowerProperties, ResetSizeFlagsAndKindChecks)
{
    CWallTowerProperties t;
    t.m_flags = 0;
    t.m_name.m_flags = 0;
    t.m_roof.m_flags = 0;
    t.m_texture.m_flags = 0;
    t.m_wallEdge.m_flags = 0;
    CPropertyTexture inner = t.m_wallEdge.GetTexture();
    // A partial word of 0x9 makes it visible that ResetFlags leaves the edge's texture alone.
    inner.m_flags = 0x9;
    t.m_wallEdge.SetTexture(inner);
    t.ResetFlags();
    EXPECT_EQ(t.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(t.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(t.m_roof.m_flags, 0xFFFFU);
    EXPECT_EQ(t.m_texture.m_flags, 0xFFFFU);
    EXPECT_EQ(t.m_wallEdge.m_flags, 0xFFFFU);
    EXPECT_EQ(t.m_wallEdge.GetTexture().m_flags, 0x9U) << "the edge's texture keeps its flag word";

    // The word is full at this point, so a cleared size bit would give 0xFFFFFFFD.
    t.ClearSizeFlags();
    EXPECT_EQ(t.m_flags, 0xFFFFFFFFULL) << "ClearSizeFlags does nothing to a wall tower";

    CWallTowerProperties target = ChangedTower();
    const CWallTowerProperties before = target;
    CForeignRecord wall(ITEM_CITY_WALL);
    wall.m_flags = 0;
    // A city wall record is of another kind, so nothing is copied from it and IsOnlyNameDif
    // answers false.
    target.SetProperties(&wall);
    EXPECT_TRUE(target == before);
    EXPECT_FALSE(target.IsOnlyNameDif(&wall));
    CItemProperties* asBase = &target;
    const CWallTowerProperties fresh;
    // The call through the base pointer must reach the tower's own copy, and the full flag words
    // of the new record let every compared value through.
    asBase->SetProperties(&fresh);
    EXPECT_TRUE(target == fresh);
}

TEST(WallTowerProperties, StoresAndLoadsInEveryForm)
{
    CWallTowerProperties stored = ChangedTower();
    ExpectRoundTrips<CWallTowerProperties>(stored, [&](const CWallTowerProperties& loaded,
                                                                  const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
    });
}

TEST(WallTowerProperties, GoldenXmlWithColourBeforeSize)
{
    CWallTowerProperties record = ChangedTower();
    ExpectGoldenXml<CWallTowerProperties>(
        record, "WallTowerProperties.xml", [&](const CWallTowerProperties& loaded) { EXPECT_TRUE(loaded == record); });
    const std::string text = ReadDataFile("WallTowerProperties.xml");
    // The number 4284510336 is 0xFF607080 in decimal. The line breaks and the eight spaces are
    // part of the match, so the three elements must follow one another directly and with this
    // indentation.
    EXPECT_NE(text.find("<LightBlocking>0</LightBlocking>\n        <Color>4284510336</Color>\n        <Size>80</Size>"),
        std::string::npos);
}

TEST(WallTowerProperties, LoadsOlderVersions)
{
    const CWallTowerProperties written = ChangedTower();
    const FileVersion versions[] = {{0, 19}, {0, 21}, {0, 22}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        // Each version gets its own builder, since the bytes written for light blocking and for
        // textures depend on the version.
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, written.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        file.UInt(0xFF607080U).Int(80);  // colour, then size
        PutTexture(file, written.m_texture, v.major, v.minor);
        PutRoof(file, written.m_roof);
        PutWallEdge(file, written.m_wallEdge, v.major, v.minor);
        CWallTowerProperties loaded;
        LoadOlderFile(loaded, file, v);
        // Loading does set light blocking for 0.22 and 0.27, even though copying and merging pass
        // over it in this kind.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_color.GetValue(), 0xFF607080U) << VersionName(v);
        EXPECT_EQ(loaded.m_size, 80) << VersionName(v);
        EXPECT_TRUE(loaded.m_roof == written.m_roof) << VersionName(v);
        EXPECT_EQ(loaded.m_wallEdge.GetShape(), WALL_EDGE_STYLE_BATTLEMENT_NARROW) << VersionName(v);
        // The blend mode is taken from the file from 0.22 on. For 0.19 and 0.21 the record ends up
        // with BLEND_MODE_ADDITIVE, although the written texture has BLEND_MODE_MULTIPLY.
        EXPECT_EQ(loaded.m_texture.GetBlendMode(), v.major > 0 || v.minor >= 22 ? BLEND_MODE_MULTIPLY
                                                                                : BLEND_MODE_ADDITIVE)
            << VersionName(v);
    }
}

}  // namespace
