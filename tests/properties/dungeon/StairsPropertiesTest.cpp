// The stairs record: nine own values, seven sub-records, no light blocking; the comparison and
// IsOnlyNameDif leave the main flag word out; the arrow is stored between the step texture and
// the railing fill.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/StairsProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Makes one row of the field table: the name, the flag bit, a setter and a comparison. The member
// and the value are pasted into lambdas that capture nothing, so the value must be a constant
// there. It is undefined again right after the table.
#define STAIRS_FIELD(name, bit, member, value)                                                                        \
    {                                                                                                                 \
        name, bit, [](CStairsProperties& r) { r.member = value; },                                                    \
            [](const CStairsProperties& a, const CStairsProperties& b) { return a.member == b.member; }               \
    }

// The nine values that the main flag word guards, each with its bit, from 0x1 to 0x100. Every
// value differs from its default, 48 against 40 for the size and the opposite for each bool; an
// equal value would make a missed copy look like a good one.
FieldTable<CStairsProperties> StairsFields()
{
    return {
        STAIRS_FIELD("size", 0x1, m_size, 48),
        STAIRS_FIELD("landing", 0x2, m_landing, true),
        STAIRS_FIELD("tread width", 0x4, m_treadWidth, 12),
        STAIRS_FIELD("railing width", 0x8, m_railingWidth, 7),
        STAIRS_FIELD("railing show", 0x10, m_railingShow, true),
        STAIRS_FIELD("stagger texture", 0x20, m_staggerTexture, false),
        STAIRS_FIELD("invert direction", 0x40, m_invertDirection, true),
        STAIRS_FIELD("shadowing", 0x80, m_shadowing, false),
        STAIRS_FIELD("depth shading", 0x100, m_depthShading, true),
    };
}

#undef STAIRS_FIELD

// The sub-records, each guarded by its own flag word. The textures inside the two outlines and the
// arrow have rows of their own because they carry a further flag word. The arrow is an outline
// record too, so it takes the same two kinds of row.
PartTable<CStairsProperties> StairsParts()
{
    using R = CStairsProperties;
    return {
        VLT_PART(R, "step fill", m_stepFill, SetOpacity(40)),
        VLT_PART(R, "step outline", m_stepOutline, SetSize(4)),
        VLT_OUTLINE_TEXTURE_PART(R, "step outline texture", m_stepOutline),
        VLT_PART(R, "step texture", m_stepTexture, SetShow(true)),
        VLT_PART(R, "railing fill", m_railingFill, SetColor(Color(0xFF804000U))),
        VLT_PART(R, "railing texture", m_railingTexture, SetScale(35)),
        VLT_PART(R, "railing outline", m_railingOutline, SetOpacity(60)),
        VLT_OUTLINE_TEXTURE_PART(R, "railing outline texture", m_railingOutline),
        VLT_PART(R, "arrow", m_arrow, SetShow(true)),
        VLT_OUTLINE_TEXTURE_PART(R, "arrow texture", m_arrow),
    };
}

CStairsProperties ChangedStairs()
{
    // ChangedRecord supplies a record with the nine table values already set; only the name and
    // the sub-records are filled in here. Each call gives equal records, which the merge and
    // foreign-record tests rely on.
    CStairsProperties s = ChangedRecord(StairsFields());
    s.m_name.SetName("Down to the vault");
    s.m_stepFill.Set(true, 90, Color(0xFFB0B0B0U), OUTLINE_STYLE_DASH);
    s.m_stepOutline.Set(true, 3, OUTLINE_STYLE_DOT, Color(0xFF101010U), 80, "Step.png", "Dungeon");
    s.m_stepTexture.Set(true, 25, 70, "Stone.png", "Dungeon", Color(0xFF303030U), 10.0, true, BLEND_MODE_ALPHA);
    s.m_railingFill.Set(false, 50, Color(0xFF402000U), OUTLINE_STYLE_SOLID);
    s.m_railingTexture.Set(true, 15, 60, "Wood.png", "Dungeon", Color(0xFF605040U), 45.0, false, BLEND_MODE_MULTIPLY);
    s.m_railingOutline.Set(false, 6, OUTLINE_STYLE_DASH_DOT, Color(0xFF202020U), 55, "", "");
    s.m_arrow.Set(true, 9, OUTLINE_STYLE_SOLID, Color(0xFFFF0000U), 95, "Arrow.png", "Symbols");
    return s;
}

TEST(StairsProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CStairsProperties s;
    EXPECT_EQ(s.GetItemType(), ITEM_STAIRS);
    EXPECT_EQ(s.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(s.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(s.m_name.GetName().empty());
    EXPECT_FALSE(s.IsLightBlocking());

    // Bools widen to 0 or 1, so one struct and one loop serve sizes and switches alike. Each value
    // is held against CDefaults and against a stated number; the second catches a change in
    // CDefaults itself.
    struct Value {
        const char* what;
        int actual;
        int defaults;
        int stated;
    };
    const Value values[] = {
        {"size", s.m_size, d.stairsSize, 40},
        {"tread width", s.m_treadWidth, d.stairsTreadWidth, 10},
        {"landing", s.m_landing, d.stairsLanding, false},
        {"stagger texture", s.m_staggerTexture, d.stairsStaggerTexture, true},
        {"invert direction", s.m_invertDirection, d.stairsInvertDirection, false},
        {"shadowing", s.m_shadowing, d.stairsShadowing, true},
        {"depth shading", s.m_depthShading, d.stairsDepthShading, false},
        {"railing width", s.m_railingWidth, d.stairsRailingWidth, 5},
        {"railing show", s.m_railingShow, d.stairsRailingShow, false},
    };
    for (const Value& v : values) {
        EXPECT_EQ(v.actual, v.defaults) << v.what;
        EXPECT_EQ(v.actual, v.stated) << v.what;
    }

    // CDefaults is asked for show, opacity and colour only; the solid style is given as a constant
    // in both calls.
    ExpectFill(s.m_stepFill, d.stairsFillShow, OUTLINE_STYLE_SOLID, d.stairsFillOpacity, d.stairsFillColor.GetValue(),
        "step fill");
    ExpectFill(s.m_stepFill, true, OUTLINE_STYLE_SOLID, 100, 0xFFC0C0C0U, "step fill");
    ExpectOutline(s.m_stepOutline, d.stairsOutlineShow, d.stairsOutlineSize, d.stairsOutlineStyle,
        d.stairsOutlineColor.GetValue(), d.stairsOutlineOpacity, "", "", "step outline");
    ExpectOutline(s.m_stepOutline, true, 2, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "", "", "step outline");
    ExpectTexture(s.m_stepTexture, d.stairsTextureShow, d.stairsTextureScale, d.stairsTextureOpacity,
        d.stairsTextureName, d.stairsTextureCategory, d.stairsTextureColor.GetValue(), "step texture");
    ExpectTexture(s.m_stepTexture, false, 20, 100, "Dots.png", "Cartography", 0xFF000000U, "step texture");
    ExpectFill(s.m_railingFill, d.stairsFill2Show, OUTLINE_STYLE_SOLID, d.stairsFill2Opacity,
        d.stairsFill2Color.GetValue(), "railing fill");
    ExpectFill(s.m_railingFill, true, OUTLINE_STYLE_SOLID, 100, 0xFF000000U, "railing fill");
    ExpectTexture(s.m_railingTexture, d.stairsTexture2Show, d.stairsTexture2Scale, d.stairsTexture2Opacity,
        d.stairsTexture2Name, d.stairsTexture2Category, d.stairsTexture2Color.GetValue(),
        "railing texture");
    ExpectTexture(s.m_railingTexture, false, 20, 100, "Dots.png", "Cartography", 0xFF000000U, "railing texture");
    ExpectOutline(s.m_railingOutline, d.stairsOutline2Show, d.stairsOutline2Size, d.stairsOutline2Style,
        d.stairsOutline2Color.GetValue(), d.stairsOutline2Opacity, "", "", "railing outline");
    ExpectOutline(s.m_railingOutline, true, 1, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "", "", "railing outline");
    // For the arrow, only show and colour are looked up in CDefaults. Size 2, the solid style and
    // opacity 100 are stated directly, so they are not tied to any member there.
    ExpectOutline(s.m_arrow, d.stairsOutline3Show, 2, OUTLINE_STYLE_SOLID, d.stairsOutline3Color.GetValue(), 100, "",
        "", "arrow");
    ExpectOutline(s.m_arrow, false, 2, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "", "", "arrow");

    CStairsProperties changed = ChangedStairs();
    changed.m_flags = 0x3;
    // A sub-record's flag word is set to an odd value as well, to show that the reset to defaults
    // changes values and leaves flag words alone at both levels.
    changed.m_stepFill.m_flags = 0x1;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x3ULL) << "no flag word changes";
    EXPECT_EQ(changed.m_stepFill.m_flags, 0x1U);
    // The comparison includes the flag words of the sub-records, so the step fill with its 0x1
    // would still differ from a fresh record. ResetFlags has to come before the comparison.
    changed.ResetFlags();
    EXPECT_TRUE(changed == CStairsProperties()) << "every value back at the defaults, the name emptied";
}

// Unlike the sub-records, these values depend on the main flag word: a copy takes a value only
// when its bit is set, and a merge clears the bit of a value that differs. The merge check starts
// from the full word 0xFFFFFFFF.
TEST(StairsProperties, OwnFieldsCopiedMergedAndCompared)
{
    const auto fields = StairsFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CStairsProperties>());
    ExpectMergePerField(fields, MainFlags<CStairsProperties>(), 0xFFFFFFFFULL);
    ExpectFieldsCompared(fields, false);
}

// The same four checks as for the pool, here run over the stairs' sub-records and the textures
// nested in them.
TEST(StairsProperties, SubRecordsCopiedMergedComparedAndReset)
{
    const auto parts = StairsParts();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(StairsProperties, LightBlockingTakesNoPart)
{
    CStairsProperties source;
    source.SetLightBlocking(true);
    CStairsProperties target;
    // The source has its full flag word, so a clear bit cannot be the reason that light blocking
    // stays behind.
    target = source;
    EXPECT_FALSE(target.IsLightBlocking()) << "never copied, even under its bit";
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_FALSE(clone->IsLightBlocking());
    EXPECT_TRUE(source == CStairsProperties()) << "not compared";

    CStairsProperties mine;
    // The two records differ in light blocking, yet no bit goes out.
    mine + source;
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL) << "bit 0x80000000 left as it was";
    CStairsProperties cleared;
    // The opposite direction: a top bit that is already clear must not come back. The other bits
    // stay because the two records hold equal values.
    cleared.m_flags = 0x7FFFFFFF;
    cleared + CStairsProperties();
    EXPECT_EQ(cleared.m_flags, 0x7FFFFFFFULL);
}

TEST(StairsProperties, MergeClearsTheNameBitAndKeepsValues)
{
    CStairsProperties mine = ChangedStairs();
    CStairsProperties other = ChangedStairs();
    // This is the single difference between the two records, true here against false in mine. Its
    // bit is 0x20, so 0xFFFFFFFF becomes 0xFFFFFFDF.
    other.m_staggerTexture = true;
    CStairsProperties& result = mine + other;
    // The operator returns its left operand, not a new record, so merges can be chained.
    EXPECT_EQ(&result, &mine);
    EXPECT_EQ(mine.m_flags, 0xFFFFFFDFULL) << "only the stagger bit is cleared";
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU) << "cleared although both names are equal";
    // A merge only records the disagreement in the flags; the value of the left operand stays, and
    // the other's true is not taken over.
    EXPECT_FALSE(mine.m_staggerTexture);
}

TEST(StairsProperties, CloneAndKindChecks)
{
    CStairsProperties source = ChangedStairs();
    // Only the tread width is left open to copying among the own values. The clone therefore gets
    // 12 for it but keeps the default size 40, though the source has 48.
    source.m_flags = CStairsProperties::FLAG_TREAD_WIDTH;
    source.m_arrow.m_flags = 0;
    std::unique_ptr<CItemProperties> clone(source.Clone());
    ASSERT_EQ(clone->GetItemType(), ITEM_STAIRS);
    const auto& stairs = dynamic_cast<const CStairsProperties&>(*clone);
    EXPECT_EQ(stairs.m_flags, source.m_flags);
    EXPECT_EQ(stairs.m_treadWidth, 12);
    EXPECT_EQ(stairs.m_size, 40) << "a clear bit gives the default";
    EXPECT_FALSE(stairs.m_arrow.GetShow()) << "the arrow's clear flags give the default arrow";
    // The step outline kept its own full flag word, so it is copied whole, texture included,
    // although the main word has nearly all bits clear.
    EXPECT_EQ(stairs.m_stepOutline.GetTexture().GetTextureName(), "Step.png");

    CStairsProperties target = ChangedStairs();
    CForeignRecord door(ITEM_DOOR_WINDOW);
    // With zero flags in the door record, the check for 0xFFFFFFFF below would notice if its main
    // word had been taken over.
    door.m_flags = 0;
    target.SetProperties(&door);
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedStairs());
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL);
    EXPECT_FALSE(target.IsOnlyNameDif(&door));
    // The pointer form does nothing for null or for another kind, so this call shows that it does
    // act on a matching one. The target held 0xFFFFFFFF before, and the source's narrower word
    // replaces it.
    static_cast<CItemProperties&>(target).SetProperties(&source);
    EXPECT_EQ(target.m_flags, source.m_flags) << "a record of the same kind is applied through the base";
}

TEST(StairsProperties, IsOnlyNameDifIgnoresMainFlagsAndLightBlocking)
{
    const CStairsProperties base = ChangedStairs();
    struct Case {
        const char* what;
        void (*change)(CStairsProperties&);
        bool onlyName;
    };
    // The base record has the non-empty name "Down to the vault". A case expects true only if the
    // name changes to another non-empty one and nothing else that is compared changes with it.
    const Case cases[] = {
        {"nothing", [](CStairsProperties&) {}, false},
        {"other name empty", [](CStairsProperties& s) { s.m_name.Set(""); }, false},
        {"name", [](CStairsProperties& s) { s.m_name.Set("Up"); }, true},
        {"name and main flag word",
            [](CStairsProperties& s) {
                s.m_name.Set("Up");
                s.m_flags = 0;
            },
            true},
        {"name and light blocking",
            [](CStairsProperties& s) {
                s.m_name.Set("Up");
                s.SetLightBlocking(true);
            },
            true},
        {"name and depth shading",
            [](CStairsProperties& s) {
                s.m_name.Set("Up");
                // The base has depth shading on, so switching it off is a real difference.
                s.m_depthShading = false;
            },
            false},
        {"name and arrow flags",
            [](CStairsProperties& s) {
                s.m_name.Set("Up");
                // The arrow's values stay the same here; its flag word alone is enough to make the
                // records differ in more than the name.
                s.m_arrow.m_flags = 0;
            },
            false},
    };
    for (const Case& c : cases) {
        CStairsProperties other = base;
        c.change(other);
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

// The record has a size, a tread width and a railing width, but none of their bits is cleared.
TEST(StairsProperties, ClearSizeFlagsDoesNothing)
{
    CStairsProperties s;
    s.ClearSizeFlags();
    EXPECT_EQ(s.m_flags, 0xFFFFFFFFULL);
}

TEST(StairsProperties, StoresAndLoadsInEveryForm)
{
    CStairsProperties stored = ChangedStairs();
    // The comparison does not see light blocking, so it is set here and checked separately after
    // loading; equality alone would not notice its loss.
    stored.SetLightBlocking(true);
    ExpectRoundTrips<CStairsProperties>(stored, [&](const CStairsProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_TRUE(loaded.IsLightBlocking()) << form << ": stored although it takes no other part";
    });
}

TEST(StairsProperties, GoldenXmlListsTheArrowBetweenStepTextureAndRailingFill)
{
    CStairsProperties record = ChangedStairs();
    ExpectGoldenXml<CStairsProperties>(record, "StairsProperties.xml", [&](const CStairsProperties& loaded) {
        EXPECT_TRUE(loaded == record);
        // The arrow and the railing outline are records of the same type. Their different sizes, 9
        // and 6, show that neither was read in the other's place.
        EXPECT_EQ(loaded.m_arrow.GetSize(), 9);
        EXPECT_EQ(loaded.m_railingOutline.GetSize(), 6);
    });
}

// Writes the binary layout by hand in the order the record reads it: name, light blocking, the
// nine own values in the order of their bits, then the sub-records. Int and Bool can be chained.
// Moving one entry would shift all that follow.
BinaryFileBuilder StairsFile(const FileVersion& v, const CStairsProperties& s)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, s.m_name);
    // The value true is written whatever the record holds, so the loading test can tell a value
    // that was read from the default false.
    PutLightBlocking(file, v.major, v.minor, true);
    file.Int(s.m_size).Bool(s.m_landing).Int(s.m_treadWidth).Int(s.m_railingWidth).Bool(s.m_railingShow);
    file.Bool(s.m_staggerTexture).Bool(s.m_invertDirection).Bool(s.m_shadowing).Bool(s.m_depthShading);
    PutSolidFill(file, s.m_stepFill);
    PutOutline(file, s.m_stepOutline, v.major, v.minor);
    PutTexture(file, s.m_stepTexture, v.major, v.minor);
    PutOutline(file, s.m_arrow, v.major, v.minor);
    PutSolidFill(file, s.m_railingFill);
    PutTexture(file, s.m_railingTexture, v.major, v.minor);
    PutOutline(file, s.m_railingOutline, v.major, v.minor);
    return file;
}

TEST(StairsProperties, OlderFilesHaveNoGatesOfTheirOwn)
{
    const CStairsProperties stored = ChangedStairs();
    for (const FileVersion& v : kOlderVersions) {
        CStairsProperties loaded;
        LoadOlderFile(loaded, StairsFile(v, stored), v);
        // Light blocking is expected from 0.22 on within major version 0: 0.21 loads false and
        // 0.22 loads true.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_name.GetName(), "Down to the vault") << VersionName(v);
        // The own values must load alike from each version, so the field table is used again and
        // its names tell which one failed.
        for (const auto& f : StairsFields())
            EXPECT_TRUE(f.same(loaded, stored)) << VersionName(v) << ": " << f.name;
        EXPECT_TRUE(loaded.m_arrow == stored.m_arrow) << VersionName(v);
        // This is the last piece of the file; if any earlier one had been read with the wrong
        // length, the values here would be off.
        EXPECT_TRUE(loaded.m_railingOutline == stored.m_railingOutline) << VersionName(v);
        // The stored texture has wrap on. The gate at 0.20 belongs to the texture, not to the
        // stairs: a 0.19 file leaves it off, a 0.20 file turns it on.
        EXPECT_EQ(loaded.m_stepTexture.GetWrap(), IsFileVersionAtLeast(v.major, v.minor, 20)) << VersionName(v);
    }
}

}  // namespace
