// The city wall record: size, colour, texture, roof and two wall edges; a light-blocking kind
// with uniform size, compared with its main flag word, IsOnlyNameDif without it; the edges' own
// flag words reset but not their textures'; two "WallEdgeProp" groups read back by position.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "CityRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/city/CityWallProperties.h"

using namespace records_test;
using namespace city_records_test;
using Gdiplus::Color;

namespace {

// Each row holds a field's label, its bit in the main flag word, a change to a value unlike the
// default, and a test of that one field. ChangedCityWall uses the rows to build a record, and
// FieldTableOfCopyMergeAndComparison runs the copy, merge and comparison checks over them. Only
// the two values guarded by main bits fit here. Light blocking and uniform size, and the
// sub-records with their own flag words, are handled by hand in the tests below.
FieldTable<CCityWallProperties> CityWallFields()
{
    return {
        {"size", 0x1, [](CCityWallProperties& w) { w.m_size = 65; },
            [](const CCityWallProperties& a, const CCityWallProperties& b) { return a.m_size == b.m_size; }},
        {"colour", 0x2, [](CCityWallProperties& w) { w.m_color = Color(0xFF405060U); },
            [](const CCityWallProperties& a, const CCityWallProperties& b) {
                // This compares the packed ARGB number, so alpha counts here, while == on two
                // records ignores alpha (see the "colour alpha" row further down).
                return a.m_color.GetValue() == b.m_color.GetValue();
            }},
    };
}

// Only the name and the scale vary, so they are what tells the main, inner edge and outer edge
// textures apart when one lands in the wrong place.
CPropertyTexture Texture(const char* name, int scale)
{
    CPropertyTexture texture;
    texture.Set(true, scale, 55, name, "Stone", Color(0xFF203040U), 12.0, true, BLEND_MODE_ALPHA);
    return texture;
}

// Every value changed from the defaults, every flag set; the two edges told apart by their size.
CCityWallProperties ChangedCityWall()
{
    CCityWallProperties w = ChangedRecord(CityWallFields());
    w.m_name.SetName("Old Ramparts");
    w.m_texture = Texture("Blocks.png", 40);
    w.m_roof.Set(true, Color(0xFF800000U), 3, true, LIGHT_SOURCE_ANGLE_BOTTOM_LEFT, ROOF_TYPE_HIP);
    // Show and outline are false because the inner edge's defaults are true. Size 12 against 14
    // and "Inner.png" against "Outer.png" reveal edges that were swapped on the way.
    w.m_innerEdge.Set(false, 12, WALL_EDGE_STYLE_BATTLEMENT_WIDE, Color(0xFF111111U), Texture("Inner.png", 15), false,
        Color(0xFF222222U));
    w.m_outerEdge.Set(true, 14, WALL_EDGE_STYLE_BATTLEMENT_MIX, Color(0xFF333333U), Texture("Outer.png", 25), false,
        Color(0xFF444444U));
    // The uniform size stays false on purpose. It takes part in == but is not stored, so setting
    // it here would make the round trip and golden file comparisons fail.
    w.SetLightBlocking(true);
    return w;
}

// Checks the edge's own values and that its flag word is full; the edge's texture is left to the
// caller. The text in what tells the failing call apart, since several calls share these lines.
void ExpectDefaultEdge(const CPropertyWallEdge& edge, bool show, int size, WallEdgeStyle style, Color color,
    bool showOutline, Color outlineColor, const char* what)
{
    EXPECT_EQ(edge.GetShow(), show) << what;
    EXPECT_EQ(edge.GetSize(), size) << what;
    EXPECT_EQ(edge.GetShape(), style) << what;
    EXPECT_EQ(edge.GetColor(), color) << what;
    EXPECT_EQ(edge.GetShowOutline(), showOutline) << what;
    EXPECT_EQ(edge.GetOutlineColor(), outlineColor) << what;
    EXPECT_EQ(edge.m_flags, 0xFFFFU) << what;
}

TEST(CityWallProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Comparing with a fresh CDefaults ties the record to the factory settings. The literal
    // numbers beside some checks pin the settings themselves, because a changed default would move
    // both sides of the first kind of check together.
    const CDefaults d;
    const CCityWallProperties w;
    EXPECT_EQ(w.GetItemType(), ITEM_CITY_WALL);
    // A new main word has 32 bits set and a sub-record's word has 16, so a copy from a new record
    // carries every guarded value.
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(w.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(w.m_name.GetName().empty());
    EXPECT_FALSE(w.IsLightBlocking());
    EXPECT_FALSE(w.m_uniformSize);
    EXPECT_EQ(w.m_size, d.cityWallSize);
    EXPECT_EQ(w.m_size, 50);
    EXPECT_EQ(w.m_color, d.cityWallColor);
    EXPECT_EQ(w.m_color.GetValue(), 0xFF5A5A5AU);

    EXPECT_EQ(w.m_texture.GetShow(), d.cityWallTextureShow);
    EXPECT_EQ(w.m_texture.GetScale(), d.cityWallTextureScale);
    EXPECT_EQ(w.m_texture.GetScale(), 30);
    EXPECT_EQ(w.m_texture.GetOpacity(), d.cityWallTextureOpacity);
    EXPECT_EQ(w.m_texture.GetTextureName(), d.cityWallTextureName);
    EXPECT_EQ(w.m_texture.GetCategoryName(), d.cityWallTextureCategory);
    EXPECT_EQ(w.m_texture.GetColor(), d.cityWallTextureColor);
    // The angle comes from the general textureAngle default, not from one of the city wall's own.
    EXPECT_EQ(w.m_texture.GetAngle(), d.textureAngle);
    EXPECT_FALSE(w.m_texture.GetWrap());
    EXPECT_EQ(w.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    EXPECT_EQ(w.m_roof.GetShow(), d.cityWallRoofShow);
    EXPECT_FALSE(w.m_roof.GetShow());
    EXPECT_EQ(w.m_roof.GetShade(), d.cityWallRoofShade);
    EXPECT_EQ(w.m_roof.GetSize(), d.cityWallRoofSize);
    EXPECT_EQ(w.m_roof.GetShadeAngle(), d.cityWallRoofShadeAngle);
    EXPECT_EQ(w.m_roof.GetColor(), d.cityWallRoofColor);
    EXPECT_EQ(w.m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP);

    ExpectDefaultEdge(w.m_innerEdge, d.cityWallWallEdgeShow, d.cityWallWallEdgeSize, d.cityWallWallEdgeStyle,
        d.cityWallWallEdgeColor, d.cityWallWallEdgeShowOutline, d.cityWallWallEdgeOutlineColor, "inner edge");
    ExpectDefaultEdge(w.m_outerEdge, d.cityWallWallEdge2Show, d.cityWallWallEdge2Size, d.cityWallWallEdge2Style,
        d.cityWallWallEdge2Color, d.cityWallWallEdge2ShowOutline, d.cityWallWallEdge2OutlineColor, "outer edge");
    // The inner edge is checked a second time, now against literal values instead of the CDefaults
    // members.
    ExpectDefaultEdge(w.m_innerEdge, true, 10, WALL_EDGE_STYLE_SIMPLE, Color(0xFF828282U), true, Color(0xFF000000U),
        "inner edge values");
    const CPropertyTexture inner = w.m_innerEdge.GetTexture();
    EXPECT_EQ(inner.GetShow(), d.cityWallWallEdgeTextureShow);
    EXPECT_EQ(inner.GetScale(), d.cityWallWallEdgeTextureScale);
    EXPECT_EQ(inner.GetOpacity(), d.cityWallWallEdgeTextureOpacity);
    EXPECT_EQ(inner.GetTextureName(), d.cityWallWallEdgeTextureName);
    EXPECT_EQ(inner.GetCategoryName(), d.cityWallWallEdgeTextureCategory);
    EXPECT_EQ(inner.GetColor(), d.cityWallWallEdgeTextureColor);
    EXPECT_EQ(inner.GetAngle(), d.textureAngle);
    EXPECT_EQ(inner.GetBlendMode(), BLEND_MODE_ADDITIVE);
    const CPropertyTexture outer = w.m_outerEdge.GetTexture();
    EXPECT_EQ(outer.GetScale(), d.cityWallWallEdge2TextureScale);
    EXPECT_EQ(outer.GetTextureName(), d.cityWallWallEdge2TextureName);
    EXPECT_EQ(outer.GetColor(), d.cityWallWallEdge2TextureColor);
    EXPECT_EQ(outer.GetScale(), 30);
}

TEST(CityWallProperties, SetPropertiesFromDefaults)
{
    CCityWallProperties w = ChangedCityWall();
    w.m_uniformSize = true;
    // Odd flag words are put in first so that the checks at the end can show that loading defaults
    // leaves them as they were: 0x2, 0x1 and 0x4 must all come back unchanged.
    w.m_flags = 0x2;
    w.m_roof.m_flags = 0x1;
    w.m_innerEdge.m_flags = 0x4;
    // The texture is a local copy, so clearing its flags reaches an edge only through SetTexture.
    // Both edges get a zero word here, and 0xFFFF afterwards proves that the old textures were
    // replaced.
    CPropertyTexture zeroed = w.m_outerEdge.GetTexture();
    zeroed.m_flags = 0;
    w.m_outerEdge.SetTexture(zeroed);
    w.m_innerEdge.SetTexture(zeroed);

    CDefaults d;
    // The two edges get different sizes, 44 and 33, so reading both from one group of defaults, or
    // from the wrong one, would fail.
    d.cityWallWallEdgeSize = 44;
    d.cityWallWallEdge2Size = 33;
    w.SetProperties(d);
    EXPECT_EQ(w.m_name.GetName(), "Old Ramparts") << "the name is left alone";
    EXPECT_FALSE(w.m_uniformSize);
    // ChangedCityWall had set ROOF_TYPE_HIP, so this type can only come from SetProperties.
    EXPECT_EQ(w.m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP) << "roof type 2 whatever the record held";
    EXPECT_EQ(w.m_innerEdge.GetSize(), 44);
    EXPECT_EQ(w.m_outerEdge.GetSize(), 33);
    EXPECT_EQ(w.m_innerEdge.GetTexture().GetTextureName(), "Dots.png");
    EXPECT_EQ(w.m_flags, 0x2ULL);
    EXPECT_EQ(w.m_roof.m_flags, 0x1U);
    EXPECT_EQ(w.m_innerEdge.m_flags, 0x4U);
    EXPECT_EQ(w.m_innerEdge.GetTexture().m_flags, 0xFFFFU) << "the edge textures arrive as new textures";
    EXPECT_EQ(w.m_outerEdge.GetTexture().m_flags, 0xFFFFU);
}

TEST(CityWallProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = CityWallFields();
    // The same rows drive all three checks, so a new field guarded by the main word is covered
    // here by adding its row to CityWallFields.
    ExpectGuardedCopyPerBit(fields, MainFlags<CCityWallProperties>());
    ExpectMergePerField(fields, MainFlags<CCityWallProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CCityWallProperties>());
}

TEST(CityWallProperties, GuardedCopyLightBlockingAndUniformSize)
{
    CCityWallProperties source = ChangedCityWall();
    source.m_uniformSize = true;
    // Bit 0x80000000 guards light blocking and bit 0x2 the colour. Bit 0x1 is missing, so the
    // target keeps its default size of 50 instead of taking 65.
    source.m_flags = 0x80000002ULL;
    source.m_outerEdge.m_flags = CPropertyWallEdge::FLAG_SIZE;
    CCityWallProperties target;
    // Assignment must stand apart from the declaration. Written as one statement it would run the
    // copy constructor, not operator=, and there would be no default values for the cleared bits
    // to leave in place.
    target = source;
    EXPECT_EQ(target.m_size, 50);
    EXPECT_EQ(target.m_color.GetValue(), 0xFF405060U);
    EXPECT_TRUE(target.IsLightBlocking());
    EXPECT_TRUE(target.m_uniformSize) << "copied whatever the flags";
    EXPECT_EQ(target.m_outerEdge.GetSize(), 14);
    EXPECT_EQ(target.m_outerEdge.GetShape(), WALL_EDGE_STYLE_SIMPLE);
    EXPECT_EQ(target.m_outerEdge.GetTexture().GetTextureName(), "Outer.png") << "the edge's texture has its own flags";
    // The inner edge's flag word is still full, so its size crosses although the outer edge copies
    // little more than its own size.
    EXPECT_EQ(target.m_innerEdge.GetSize(), 12);
    EXPECT_EQ(target.m_roof.GetType(), ROOF_TYPE_HIP);

    source.m_flags = 0;
    CCityWallProperties untouched;
    untouched = source;
    EXPECT_FALSE(untouched.IsLightBlocking());

    // Clone hands over a raw pointer, which the unique_ptr takes and frees. The dynamic_cast to a
    // reference throws if the clone is of another kind, which fails the test.
    std::unique_ptr<CItemProperties> clone(ChangedCityWall().Clone());
    const auto& cloned = dynamic_cast<const CCityWallProperties&>(*clone);
    EXPECT_TRUE(cloned == ChangedCityWall());
}

TEST(CityWallProperties, MergeOfLightBlockingUniformSizeAndSubRecords)
{
    CCityWallProperties mine;
    mine.m_name.SetName("Same");
    CCityWallProperties other;
    other.m_name.SetName("Same");
    other.SetLightBlocking(true);
    other.m_uniformSize = true;
    other.m_innerEdge.SetOutlineColor(Color(0xFF010101U));
    other.m_roof.SetSize(9);
    // The merge works in place on the left record and returns it. A bit left set means that both
    // records agree on that value, and a cleared bit means that they differ.
    CCityWallProperties& result = mine + other;
    EXPECT_EQ(&result, &mine);
    // Size and colour are equal in both records, so their bits stay. Light blocking is false
    // against true, which takes 0x80000000 out of 0xFFFFFFFF.
    EXPECT_EQ(mine.m_flags, 0x7FFFFFFFULL) << "light blocking only";
    EXPECT_FALSE(mine.m_uniformSize) << "one width for both only where each has one";
    CCityWallProperties both = other;
    // The result is dropped because the left operand itself holds it. Here true meets true, the
    // case in which the uniform size survives.
    both + other;
    EXPECT_TRUE(both.m_uniformSize);
    // Both names are "Same", yet bit 0x1 is cleared: the merge gives up the name bit even for
    // equal names.
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_EQ(mine.m_innerEdge.m_flags, 0xFFFFU & ~CPropertyWallEdge::FLAG_OUTLINE_COLOR);
    EXPECT_EQ(mine.m_outerEdge.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_roof.m_flags, 0xFFFFU & ~CPropertyRoof::FLAG_SIZE);
    EXPECT_EQ(mine.m_texture.m_flags, 0xFFFFU);
    EXPECT_TRUE(mine.IsEditingAllowed(0x1));
}

TEST(CityWallProperties, ComparisonAndIsOnlyNameDif)
{
    const CCityWallProperties base = ChangedCityWall();
    // The rows hold plain function pointers, so their lambdas must not capture anything.
    struct Case {
        const char* what;
        void (*change)(CCityWallProperties&);
        bool equal;
        bool onlyName;
    };
    // IsOnlyNameDif is false when nothing differs, and also when the other record's name is empty;
    // it needs a real new name.
    const Case cases[] = {
        {"nothing", [](CCityWallProperties&) {}, true, false},
        {"colour alpha", [](CCityWallProperties& w) { w.m_color = Color(0x10405060U); }, true, false},
        {"main flag word", [](CCityWallProperties& w) { w.m_flags = 0x3; }, false, false},
        {"light blocking", [](CCityWallProperties& w) { w.SetLightBlocking(false); }, false, false},
        {"uniform size", [](CCityWallProperties& w) { w.m_uniformSize = true; }, false, false},
        {"outer edge texture", [](CCityWallProperties& w) {
             CPropertyTexture t = w.m_outerEdge.GetTexture();
             t.SetAngle(1.0);
             w.m_outerEdge.SetTexture(t);
         }, false, false},
        {"name", [](CCityWallProperties& w) { w.m_name.Set("New Ramparts"); }, false, true},
        {"other name empty", [](CCityWallProperties& w) { w.m_name.Set(""); }, false, false},
        {"name and main flag word",
            [](CCityWallProperties& w) {
                // The changed word 0x3 makes == fail, but IsOnlyNameDif looks past it and still
                // answers true. The wall tower answers false in the same case.
                w.m_name.Set("New Ramparts");
                w.m_flags = 0x3;
            },
            false, true},
        {"name and uniform size",
            [](CCityWallProperties& w) {
                w.m_name.Set("New Ramparts");
                w.m_uniformSize = true;
            },
            false, false},
        {"name and light blocking",
            [](CCityWallProperties& w) {
                w.m_name.Set("New Ramparts");
                w.SetLightBlocking(false);
            },
            false, false},
    };
    for (const Case& c : cases) {
        // Each row starts again from base, so changes do not pile up.
        CCityWallProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(CityWallProperties, ResetKeepsTheEdgeTexturesFlagsAndClearSizeFlags)
{
    CCityWallProperties w;
    w.m_flags = 0;
    w.m_name.m_flags = 0;
    w.m_texture.m_flags = 0;
    w.m_roof.m_flags = 0;
    for (CPropertyWallEdge* edge : {&w.m_innerEdge, &w.m_outerEdge}) {
        edge->m_flags = 0;
        CPropertyTexture t = edge->GetTexture();
        // A word of 0x5 is neither empty nor full, so it would show a reset as well as a clearing.
        t.m_flags = 0x5;
        edge->SetTexture(t);
    }
    w.ResetFlags();
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(w.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_texture.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_roof.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_innerEdge.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_outerEdge.m_flags, 0xFFFFU);
    // ResetFlags fills the edge's own word but does not reach into the texture it holds.
    EXPECT_EQ(w.m_innerEdge.GetTexture().m_flags, 0x5U);
    EXPECT_EQ(w.m_outerEdge.GetTexture().m_flags, 0x5U);

    // This runs on the full word that ResetFlags left, so the one cleared bit is plain to see.
    w.ClearSizeFlags();
    EXPECT_EQ(w.m_flags, 0xFFFFFFFEULL) << "bit 0x1 and nothing else";

    CCityWallProperties target = ChangedCityWall();
    const CCityWallProperties before = target;
    CForeignRecord tower(ITEM_WALL_TOWER);
    tower.m_flags = 0;
    // SetProperties takes a pointer to any kind of record, so it must check the kind: a wall tower
    // leaves the city wall unchanged.
    target.SetProperties(&tower);
    EXPECT_TRUE(target == before);
    EXPECT_FALSE(target.IsOnlyNameDif(&tower));
    CItemProperties* asBase = &target;
    const CCityWallProperties fresh;
    // Called through the base class, this must still reach the city wall's own copy. The new
    // record's flag words are full, so everything compared by == is taken over, the empty name
    // included.
    asBase->SetProperties(&fresh);
    EXPECT_TRUE(target == fresh);
}

TEST(CityWallProperties, StoresAndLoadsInEveryFormWithTheEdgesInOrder)
{
    CCityWallProperties stored = ChangedCityWall();
    ExpectRoundTrips<CCityWallProperties>(stored, [&](const CCityWallProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.m_innerEdge.GetSize(), 12) << form;
        EXPECT_EQ(loaded.m_innerEdge.GetTexture().GetTextureName(), "Inner.png") << form;
        EXPECT_EQ(loaded.m_outerEdge.GetSize(), 14) << form;
        EXPECT_EQ(loaded.m_outerEdge.GetTexture().GetTextureName(), "Outer.png") << form;
    });

    CCityWallProperties uniform;
    uniform.m_uniformSize = true;
    ExpectRoundTrips<CCityWallProperties>(uniform, [&](const CCityWallProperties& loaded, const char* form) {
        EXPECT_FALSE(loaded.m_uniformSize) << form << ": uniform size is not stored";
    });
}

TEST(CityWallProperties, GoldenXml)
{
    CCityWallProperties record = ChangedCityWall();
    ExpectGoldenXml<CCityWallProperties>(
        record, "CityWallProperties.xml", [&](const CCityWallProperties& loaded) { EXPECT_TRUE(loaded == record); });
    const std::string text = ReadDataFile("CityWallProperties.xml");
    // The number 4282404960 is 0xFF405060 in decimal. Size 65 belongs to the wall alone, as the
    // roof has 3 and the edges 12 and 14.
    EXPECT_LT(text.find("<Size>65</Size>"), text.find("<Color>4282404960</Color>")) << "size before colour";
}

TEST(CityWallProperties, LoadsOlderVersions)
{
    const CCityWallProperties written = ChangedCityWall();
    const FileVersion versions[] = {{0, 19}, {0, 21}, {0, 22}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        BinaryFileBuilder file(v.major, v.minor);
        // The bytes carry no field names, so these calls must follow the order in which the record
        // reads: name, light blocking, size, colour, texture, roof, inner edge, outer edge.
        PutName(file, written.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        file.Int(65).UInt(0xFF405060U);
        PutTexture(file, written.m_texture, v.major, v.minor);
        PutRoof(file, written.m_roof);
        PutWallEdge(file, written.m_innerEdge, v.major, v.minor);
        PutWallEdge(file, written.m_outerEdge, v.major, v.minor);
        CCityWallProperties loaded;
        LoadOlderFile(loaded, file, v);
        // The same true is passed for every version, but the loaded record is light-blocking only
        // for 0.22 and 0.27, not for 0.19, 0.21 or 1.0.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_size, 65) << VersionName(v);
        EXPECT_TRUE(loaded.m_roof == written.m_roof) << VersionName(v);
        EXPECT_EQ(loaded.m_innerEdge.GetShape(), WALL_EDGE_STYLE_BATTLEMENT_WIDE) << VersionName(v);
        // The outer edge's texture comes last, so a correct name here also shows that the parts
        // before it took the right number of bytes.
        EXPECT_EQ(loaded.m_outerEdge.GetTexture().GetTextureName(), "Outer.png") << VersionName(v);
    }
}

}  // namespace
