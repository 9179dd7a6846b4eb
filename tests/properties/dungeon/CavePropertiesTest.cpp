// The cave record: two own values on bits 0x2 and 0x4 (0x1 stands for nothing), strokes and an
// outline in place of walls, no light blocking; IsOnlyNameDif takes the main flag word, the
// comparison does not; "Opacity" read from 0.27.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/CaveProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Each row ties a flag bit to a change and to a comparison of the same value. The changed value
// has to differ from the default (merge walls false, opacity 100), or a copy test could not tell a
// copied value from an untouched one.
FieldTable<CCaveProperties> CaveFields()
{
    using R = CCaveProperties;
    return {
        {"merge walls", 0x2, [](R& r) { r.m_mergeWalls = true; },
            [](const R& a, const R& b) { return a.m_mergeWalls == b.m_mergeWalls; }},
        {"opacity", 0x4, [](R& r) { r.m_opacity = 35; },
            [](const R& a, const R& b) { return a.m_opacity == b.m_opacity; }},
    };
}

// One row for each sub-record with a flag word of its own. The outline's texture gets a separate
// row because it is nested inside m_outline and is reached only through it. Like the fields, a
// part's change must move away from the default: the inner stroke goes from opacity 75 to 20, the
// outline from shown to hidden.
PartTable<CCaveProperties> CaveParts()
{
    using R = CCaveProperties;
    return {
        VLT_PART(R, "inner stroke", m_innerStroke, SetOpacity(20)),
        VLT_PART(R, "outer stroke", m_outerStroke, SetColor(Color(0xFF0000FFU))),
        VLT_PART(R, "outline", m_outline, SetShow(false)),
        VLT_OUTLINE_TEXTURE_PART(R, "outline texture", m_outline),
        VLT_PART(R, "fill", m_fill, SetOpacity(15)),
        VLT_PART(R, "texture", m_texture, SetWrap(true)),
    };
}

// Gives the same values on every call, so the tests use one call as the subject and a second call
// as the reference for "nothing changed". The own fields come from CaveFields, which keeps opacity
// 35 in one place; the sub-records are filled in here.
CCaveProperties ChangedCave()
{
    CCaveProperties c = ChangedRecord(CaveFields());
    c.m_name.SetName("Bat grotto");
    c.m_innerStroke.Set(false, 16, 60, Color(0xFF201000U));
    c.m_outerStroke.Set(true, 6, 80, Color(0xFF002010U));
    c.m_outline.Set(false, 4, OUTLINE_STYLE_DASH_DOT_DOT, Color(0xFF3A2A1AU), 75, "Rock.png", "Caves");
    c.m_fill.Set(true, 90, Color(0xFF704020U), OUTLINE_STYLE_DASH);
    c.m_texture.Set(true, 40, 55, "Gravel.png", "Caves", Color(0xFF605040U), 60.0, false, BLEND_MODE_ALPHA);
    return c;
}

TEST(CaveProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Values are checked twice: against CDefaults, which proves that the record takes them from
    // the right member, and against a literal, which catches a change of the default itself. The
    // first check alone would follow such a change without failing.
    const CDefaults d;
    const CCaveProperties c;
    EXPECT_EQ(c.GetItemType(), ITEM_CAVE);
    EXPECT_EQ(c.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(c.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(c.m_name.GetName(), d.caveName);
    EXPECT_TRUE(c.m_name.GetName().empty());
    EXPECT_FALSE(c.IsLightBlocking());
    EXPECT_EQ(c.m_mergeWalls, d.caveMergeWalls);
    EXPECT_FALSE(c.m_mergeWalls);
    EXPECT_EQ(c.m_opacity, d.caveOpacity);
    EXPECT_EQ(c.m_opacity, 100);
    ExpectShadow(c.m_innerStroke, d.caveShadowShow, d.caveShadowSize, d.caveShadowOpacity,
        d.caveShadowColor.GetValue(), "inner stroke");
    ExpectShadow(c.m_innerStroke, true, 10, 75, 0xFF000000U, "inner stroke");
    ExpectShadow(c.m_outerStroke, d.caveShadow2Show, d.caveShadow2Size, d.caveShadow2Opacity,
        d.caveShadow2Color.GetValue(), "outer stroke");
    ExpectShadow(c.m_outerStroke, false, 10, 100, 0xFF000000U, "outer stroke");
    ExpectOutline(c.m_outline, d.caveOutlineShow, d.caveOutlineSize, d.caveOutlineStyle,
        d.caveOutlineColor.GetValue(), d.caveOutlineOpacity, "", "", "outline");
    ExpectOutline(c.m_outline, true, 2, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "", "", "outline");
    ExpectFill(c.m_fill, d.caveFillShow, d.caveFillStyle, d.caveFillOpacity, d.caveFillColor.GetValue(), "floor");
    ExpectFill(c.m_fill, true, OUTLINE_STYLE_SOLID, 100, 0xFF803B00U, "floor");
    ExpectTexture(c.m_texture, d.caveTextureShow, d.caveTextureScale, d.caveTextureOpacity, d.caveTextureName,
        d.caveTextureCategory, d.caveTextureColor.GetValue(), "floor texture");
    ExpectTexture(c.m_texture, false, 100, 100, "Dots.png", "Cartography", 0xFF000000U, "floor texture");

    CCaveProperties changed = ChangedCave();
    // With 0x1 alone, the bits of both own values are clear. The comparison below still needs
    // merge walls false and opacity 100, so loading the defaults must not depend on the flags, and
    // the word itself must stay 0x1.
    changed.m_flags = 0x1;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x1ULL);
    changed.ResetFlags();
    EXPECT_TRUE(changed == CCaveProperties());
}

TEST(CaveProperties, OwnFieldsAndSubRecords)
{
    // The own values are guarded by bits of the main flag word, the sub-records by flag words of
    // their own, so the two tables go through different helpers.
    const auto fields = CaveFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CCaveProperties>());
    ExpectMergePerField(fields, MainFlags<CCaveProperties>(), 0xFFFFFFFFULL);
    ExpectFieldsCompared(fields, false);

    const auto parts = CaveParts();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(CaveProperties, LightBlockingTakesNoPart)
{
    // The source has its light blocking switched on and bit 0x80000000 set, which is the strongest
    // case for a copy. The target must still end up with false, through assignment as well as
    // through Clone.
    CCaveProperties source = ChangedCave();
    source.SetLightBlocking(true);
    CCaveProperties target;
    target = source;
    EXPECT_FALSE(target.IsLightBlocking());
    EXPECT_EQ(target.m_flags, source.m_flags) << "the main flag word is copied whole";
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_FALSE(clone->IsLightBlocking());
    // The cast to a reference throws std::bad_cast if Clone returned another type, so a wrong kind
    // fails the test instead of being compared.
    EXPECT_TRUE(dynamic_cast<const CCaveProperties&>(*clone) == target);
    EXPECT_TRUE(source == ChangedCave()) << "not compared";

    CCaveProperties mine;
    // Starts with bit 0x80000000 clear, so a merge that set it would show. Merge walls (false
    // against true) and opacity (100 against 35) differ, which takes away 0x2 and 0x4: 0x7FFFFFFF
    // becomes 0x7FFFFFF9.
    mine.m_flags = 0x7FFFFFFF;
    mine + source;
    EXPECT_EQ(mine.m_flags, 0x7FFFFFF9ULL) << "bit 0x80000000 left as it was; 0x2 and 0x4 cleared";
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
}

TEST(CaveProperties, IsOnlyNameDifAndKindChecks)
{
    const CCaveProperties base = ChangedCave();
    struct Case {
        const char* what;
        void (*change)(CCaveProperties&);
        bool equal;
        bool onlyName;
    };
    // The flag columns hold the expected results of operator== and of IsOnlyNameDif. They are
    // independent: identical records are equal, yet IsOnlyNameDif is false because the name has to
    // differ.
    const Case cases[] = {
        {"nothing", [](CCaveProperties&) {}, true, false},
        {"main flag word", [](CCaveProperties& c) { c.m_flags = 0x6; }, true, false},
        {"name", [](CCaveProperties& c) { c.m_name.SetName("Deep grotto"); }, false, true},
        {"name and light blocking",
            [](CCaveProperties& c) {
                c.m_name.SetName("Deep grotto");
                c.SetLightBlocking(true);
            },
            false, true},
        {"name and main flag word",
            [](CCaveProperties& c) {
                c.m_name.SetName("Deep grotto");
                c.m_flags = 0x6;
            },
            false, false},
        {"name and outline texture",
            [](CCaveProperties& c) {
                c.m_name.SetName("Deep grotto");
                // The texture is fetched into a local, edited and set back, since a change to the
                // local t alone would not reach the outline. It checks that a difference two
                // levels down still counts.
                CPropertyTexture t = c.m_outline.GetTexture();
                t.SetCategoryName("Other");
                c.m_outline.SetTexture(t);
            },
            false, false},
    };
    for (const Case& c : cases) {
        // Every case works on a fresh copy of base, so no change carries over into the next one.
        CCaveProperties changed = base;
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal) << c.what;
        EXPECT_EQ(base != changed, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&changed), c.onlyName) << c.what;
    }

    CCaveProperties target = ChangedCave();
    // A record of another kind, with an empty flag word. Neither it nor the null pointer may alter
    // the target, and neither may throw.
    CForeignRecord room(ITEM_CLOSED_AREA);
    room.m_flags = 0;
    target.SetProperties(&room);
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedCave());
    EXPECT_FALSE(target.IsOnlyNameDif(&room));
    target.ClearSizeFlags();
    // Shows two things: this kind has no size bit to clear, and the foreign record's word of 0 was
    // not taken over. The equality check above cannot show the second, because it ignores the main
    // flag word.
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL);
    EXPECT_TRUE(target.IsEditingAllowed(0x4));
}

TEST(CaveProperties, StoresAndLoadsInEveryForm)
{
    CCaveProperties stored = ChangedCave();
    ExpectRoundTrips<CCaveProperties>(
        stored, [&](const CCaveProperties& loaded, const char* form) { EXPECT_TRUE(loaded == stored) << form; });
}

TEST(CaveProperties, GoldenXml)
{
    CCaveProperties record = ChangedCave();
    ExpectGoldenXml<CCaveProperties>(
        record, "CaveProperties.xml", [&](const CCaveProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// Builds a binary file of the given version by hand. The order of the calls is the file layout, so
// it has to match the order in which the record reads its values.
BinaryFileBuilder CaveFile(const FileVersion& v, const CCaveProperties& c)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, c.m_name);
    // Writes true whatever the record holds, so that the loading test can see whether the value
    // was read; the record's own default is false.
    PutLightBlocking(file, v.major, v.minor, true);
    file.Bool(c.m_mergeWalls);
    // The integer must be left out below 0.27. Written there, it would be taken for the start of
    // the fill and shift everything after it.
    if (IsFileVersionAtLeast(v.major, v.minor, 27))
        file.Int(c.m_opacity);
    PutSolidFill(file, c.m_fill);
    PutTexture(file, c.m_texture, v.major, v.minor);
    PutShadow(file, c.m_innerStroke);
    PutShadow(file, c.m_outerStroke);
    PutOutline(file, c.m_outline, v.major, v.minor);
    return file;
}

TEST(CaveProperties, OlderFilesReadOpacityFrom27)
{
    const CCaveProperties stored = ChangedCave();
    for (const FileVersion& v : kOlderVersions) {
        // Starts from the defaults, so a value that the file does not hold keeps its default:
        // opacity stays 100 before 0.27 and becomes 35 from then on.
        CCaveProperties loaded;
        LoadOlderFile(loaded, CaveFile(v, stored), v);
        EXPECT_EQ(loaded.m_opacity, IsFileVersionAtLeast(v.major, v.minor, 27) ? 35 : 100) << VersionName(v);
        // Asserted on its own because the comparison of cave records leaves light blocking out.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_TRUE(loaded.m_mergeWalls) << VersionName(v);
        // The outline is the last item in the file, so it comes out right only if everything
        // before it was read at its proper length.
        EXPECT_TRUE(loaded.m_outline == stored.m_outline) << VersionName(v);
        EXPECT_TRUE(loaded.m_outerStroke == stored.m_outerStroke) << VersionName(v);
    }
}

}  // namespace
