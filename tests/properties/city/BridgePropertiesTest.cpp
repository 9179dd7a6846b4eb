// The bridge record: sixteen values under their bits, two textures, uniform size copied and
// compared but neither merged nor name-tested; comparison without the main flag word; the
// railing values stored under crossed element names.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/city/BridgeProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Exercises the bridge record from its defaults through copy, merge, comparison, flag reset and
// storage. A table pairs each flag bit with a function that changes one value and a function that
// compares it. Shared helpers walk that table, and the fully changed sample record used by the
// later tests is built from it too. The name and the two textures carry flag words of their own,
// so the tests set and check those beside the main word. The macro pastes the value into a lambda
// without captures, so a row cannot use a local variable of the enclosing function.
#define BRIDGE_FIELD(name, bit, member, value)                                                               \
    {                                                                                                        \
        name, bit, [](CBridgeProperties& b) { b.member = value; },                                           \
            [](const CBridgeProperties& a, const CBridgeProperties& b) { return a.member == b.member; }      \
    }

// The rows use the bits 0x1 to 0x8000 once each, so a copy or merge that tests the wrong bit fails
// under the name of its row. A new value has to differ from the default, as 70 does from 50,
// because the comparison loop further down expects inequality after a single change. Uniform size
// has no row because no bit stands for it.
FieldTable<CBridgeProperties> BridgeFields()
{
    return {
        BRIDGE_FIELD("size", 0x1, m_size, 70),
        BRIDGE_FIELD("shadowing", 0x400, m_shadowing, false),
        BRIDGE_FIELD("colour", 0x2, m_color, Color(0xFF223344U)),
        BRIDGE_FIELD("planks show", 0x4, m_planksShow, false),
        BRIDGE_FIELD("planks colour", 0x1000, m_planksColor, Color(0xFF556677U)),
        BRIDGE_FIELD("planks width", 0x8, m_planksWidth, 12),
        BRIDGE_FIELD("planks automatic width", 0x200, m_planksAutoWidth, false),
        BRIDGE_FIELD("railing show", 0x10, m_railingShow, false),
        BRIDGE_FIELD("railing colour", 0x20, m_railingColor, Color(0xFF8899AAU)),
        BRIDGE_FIELD("railing width", 0x40, m_railingWidth, 7),
        BRIDGE_FIELD("posts show", 0x80, m_postsShow, false),
        BRIDGE_FIELD("posts shape", 0x100, m_postsShape, BRIDGE_POST_SHAPE_CIRCLE),
        BRIDGE_FIELD("posts colour", 0x800, m_postsColor, Color(0xFFBBCCDDU)),
        BRIDGE_FIELD("posts width", 0x2000, m_postsWidth, 11),
        BRIDGE_FIELD("posts show outline", 0x4000, m_postsShowOutline, false),
        BRIDGE_FIELD("posts outline colour", 0x8000, m_postsOutlineColor, Color(0xFFEE0011U)),
    };
}

#undef BRIDGE_FIELD

// Every value changed from the defaults, every flag set; uniform size false (it is not stored).
CBridgeProperties ChangedBridge()
{
    // Only the table's values are set by this call; the name and the two textures are not in the
    // table and are filled in by hand. Uniform size stays false so that a record loaded from a
    // file can equal this one.
    CBridgeProperties b = ChangedRecord(BridgeFields());
    b.m_name.SetName("Kings Crossing");
    // Apart from both being shown, the two textures differ in each argument, so a copy or load
    // that swaps them is noticed. Wrap is on for this one, against a default of off, which lets
    // the version test see whether wrap was read.
    b.m_texture.Set(true, 35, 75, "Planks.png", "Wood", Color(0xFF332211U), 10.0, true, BLEND_MODE_ALPHA);
    b.m_railingTexture.Set(true, 45, 85, "Iron.png", "Metal", Color(0xFF665544U), 20.0, false, BLEND_MODE_MULTIPLY);
    return b;
}

TEST(BridgeProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CBridgeProperties b;
    EXPECT_EQ(b.GetItemType(), ITEM_BRIDGE);
    EXPECT_EQ(b.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(b.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(b.m_name.GetName().empty());
    EXPECT_FALSE(b.IsLightBlocking());
    EXPECT_FALSE(b.m_uniformSize);
    EXPECT_EQ(b.m_size, d.bridgeSize);
    // The literal pins the default itself: the line above would still pass if the factory value
    // and the record changed together.
    EXPECT_EQ(b.m_size, 50);
    EXPECT_EQ(b.m_shadowing, d.bridgeShadowing);
    EXPECT_TRUE(b.m_shadowing);
    EXPECT_EQ(b.m_color, d.bridgeColor);
    EXPECT_EQ(b.m_color.GetValue(), 0xFF513619U);
    EXPECT_EQ(b.m_planksShow, d.bridgePlanksShow);
    EXPECT_EQ(b.m_planksColor, d.bridgePlanksColor);
    EXPECT_EQ(b.m_planksWidth, d.bridgePlanksWidth);
    EXPECT_EQ(b.m_planksWidth, 10);
    EXPECT_EQ(b.m_planksAutoWidth, d.bridgePlanksAutoWidth);
    EXPECT_EQ(b.m_railingShow, d.bridgeRailingShow);
    EXPECT_EQ(b.m_railingColor, d.bridgeRailingColor);
    EXPECT_EQ(b.m_railingWidth, d.bridgeRailingWidth);
    EXPECT_EQ(b.m_railingWidth, 4);
    EXPECT_EQ(b.m_postsShow, d.bridgePostsShow);
    EXPECT_EQ(b.m_postsShape, d.bridgePostsShape);
    EXPECT_EQ(b.m_postsShape, BRIDGE_POST_SHAPE_SQUARE);
    EXPECT_EQ(b.m_postsColor, d.bridgePostsColor);
    EXPECT_EQ(b.m_postsColor.GetValue(), 0xFF855829U);
    EXPECT_EQ(b.m_postsWidth, d.bridgePostsWidth);
    EXPECT_EQ(b.m_postsWidth, 8);
    EXPECT_EQ(b.m_postsShowOutline, d.bridgePostsShowOutline);
    EXPECT_EQ(b.m_postsOutlineColor, d.bridgePostsOutlineColor);

    EXPECT_EQ(b.m_texture.GetShow(), d.bridgeTextureShow);
    EXPECT_EQ(b.m_texture.GetScale(), d.bridgeTextureScale);
    EXPECT_EQ(b.m_texture.GetScale(), 20);
    EXPECT_EQ(b.m_texture.GetOpacity(), d.bridgeTextureOpacity);
    EXPECT_EQ(b.m_texture.GetTextureName(), d.bridgeTextureName);
    EXPECT_EQ(b.m_texture.GetCategoryName(), d.bridgeTextureCategory);
    EXPECT_EQ(b.m_texture.GetColor(), d.bridgeTextureColor);
    EXPECT_EQ(b.m_texture.GetAngle(), d.textureAngle);
    EXPECT_FALSE(b.m_texture.GetWrap());
    EXPECT_EQ(b.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);
    EXPECT_EQ(b.m_railingTexture.GetShow(), d.bridgeTexture2Show);
    EXPECT_EQ(b.m_railingTexture.GetScale(), d.bridgeTexture2Scale);
    EXPECT_EQ(b.m_railingTexture.GetOpacity(), d.bridgeTexture2Opacity);
    EXPECT_EQ(b.m_railingTexture.GetTextureName(), d.bridgeTexture2Name);
    EXPECT_EQ(b.m_railingTexture.GetCategoryName(), d.bridgeTexture2Category);
    EXPECT_EQ(b.m_railingTexture.GetColor(), d.bridgeTexture2Color);
    EXPECT_EQ(b.m_railingTexture.GetAngle(), d.textureAngle);
    EXPECT_EQ(b.m_railingTexture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    // Taking over the factory defaults ignores the flags: with 0x41 only the size and railing
    // width bits are set, yet all values return to their defaults. The flag words themselves stay
    // as they were, in the main word as well as in the texture.
    CBridgeProperties changed = ChangedBridge();
    changed.m_uniformSize = true;
    changed.m_flags = 0x41;
    changed.m_texture.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_TRUE(changed.m_name.GetName().empty());
    EXPECT_FALSE(changed.m_uniformSize);
    EXPECT_EQ(changed.m_flags, 0x41ULL);
    EXPECT_EQ(changed.m_texture.m_flags, 0x2U);
    // Equality looks at the flag word of a texture, so the 0x2 left in the deck texture has to go
    // back to 0xFFFF before the records can be equal. The main word would not matter here.
    changed.ResetFlags();
    EXPECT_TRUE(changed == b);
}

TEST(BridgeProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = BridgeFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CBridgeProperties>());
    ExpectMergePerField(fields, MainFlags<CBridgeProperties>(), 0xFFFFFFFFULL);
    // Comparison is tested by hand because bridge equality leaves the main flag word out. Each
    // pass starts from two default records and changes one value in one of them, so a member
    // forgotten in the comparison is reported by its row name.
    for (const auto& f : fields) {
        CBridgeProperties a;
        CBridgeProperties b;
        f.change(b);
        EXPECT_FALSE(a == b) << f.name;
    }
}

// Merging clears a bit where the two records disagree and leaves the values alone. Here the planks
// colours differ, so the main word goes from 0xFFFFFFFF to 0xFFFFEFFF, while the wrap difference
// is recorded in the deck texture's own word.
TEST(BridgeProperties, PlanksOfDifferentColoursClearOnlyTheirColourBit)
{
    CBridgeProperties mine;
    mine.m_name.SetName("Same");
    CBridgeProperties other;
    other.m_name.SetName("Same");
    other.m_planksColor = Color(0xFF102030U);
    other.m_texture.SetWrap(true);
    // The operator changes its left operand and returns a reference to it, so mine holds the
    // outcome and no third record is made.
    CBridgeProperties& result = mine + other;
    EXPECT_EQ(&result, &mine);
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL & ~0x1000ULL);
    EXPECT_TRUE(mine.IsEditingAllowed(0x4));
    EXPECT_FALSE(mine.IsEditingAllowed(0x1000));
    // The names are equal, yet bit 0x1 of the name's flag word is cleared by the merge.
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_EQ(mine.m_texture.m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_WRAP);
    EXPECT_EQ(mine.m_railingTexture.m_flags, 0xFFFFU);
}

TEST(BridgeProperties, UniformSizeIsCopiedAndComparedButNeitherMergedNorNameTested)
{
    CBridgeProperties source = ChangedBridge();
    source.m_uniformSize = true;
    // Clearing bit 0x1 blocks the size alone, so the target keeps 50 although the source holds 70.
    // The flag word is taken over whole, including the cleared bit.
    source.m_flags = 0xFFFFFFFEULL;
    CBridgeProperties target;
    target = source;
    EXPECT_EQ(target.m_size, 50) << "bit 0x1 clear: the width stays";
    EXPECT_TRUE(target.m_uniformSize) << "copied whatever the flags";
    EXPECT_EQ(target.m_flags, 0xFFFFFFFEULL);

    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CBridgeProperties&>(*clone);
    // The clone equals the target and not the source: its size is 50 as well, so cloning passes
    // through the same guarded copy instead of duplicating each value.
    EXPECT_TRUE(cloned == target);

    CBridgeProperties a;
    CBridgeProperties b;
    b.m_uniformSize = true;
    EXPECT_FALSE(a == b);
    b.m_name.SetName("Renamed");
    // The name test passes although the uniform sizes differ and full equality fails. The record
    // called may have an empty name, as here; the record passed in may not, which the case table
    // below covers.
    EXPECT_TRUE(a.IsOnlyNameDif(&b));
    a + b;
    EXPECT_FALSE(a.m_uniformSize) << "one width for both only where each has one";
    b + b;
    EXPECT_TRUE(b.m_uniformSize);
    // No bit is cleared in the main word, since all values that have a bit agree and uniform size
    // has none.
    EXPECT_EQ(a.m_flags, 0xFFFFFFFFULL);
}

TEST(BridgeProperties, ComparisonAndIsOnlyNameDif)
{
    const CBridgeProperties base = ChangedBridge();
    // Each row gives one change and the two answers expected after it. The lambdas capture
    // nothing, which is what allows them to convert to a plain function pointer.
    struct Case {
        const char* what;
        void (*change)(CBridgeProperties&);
        bool equal;
        bool onlyName;
    };
    // Equal names count as no name difference, so the unchanged row expects false for the name
    // test. The alpha row goes from 0xFFBBCCDD to 0x00BBCCDD and must still compare equal: only
    // red, green and blue decide.
    const Case cases[] = {
        {"nothing", [](CBridgeProperties&) {}, true, false},
        {"main flag word", [](CBridgeProperties& b) { b.m_flags = 0x3; }, true, false},
        {"light blocking (not a light-blocking kind)", [](CBridgeProperties& b) { b.SetLightBlocking(true); }, true,
            false},
        {"posts colour alpha", [](CBridgeProperties& b) { b.m_postsColor = Color(0x00BBCCDDU); }, true, false},
        {"railing texture", [](CBridgeProperties& b) { b.m_railingTexture.SetScale(1); }, false, false},
        {"deck texture flags", [](CBridgeProperties& b) { b.m_texture.m_flags = 0; }, false, false},
        {"name", [](CBridgeProperties& b) { b.m_name.Set("Queens Crossing"); }, false, true},
        {"other name empty", [](CBridgeProperties& b) { b.m_name.Set(""); }, false, false},
        {"name and main flag word",
            [](CBridgeProperties& b) {
                b.m_name.Set("Queens Crossing");
                // The name test must skip the main flag word just as equality does, so the answer
                // stays true with the word cut down to 0x3.
                b.m_flags = 0x3;
            },
            false, true},
        {"name and railing width",
            [](CBridgeProperties& b) {
                b.m_name.Set("Queens Crossing");
                // One further difference is enough to make the answer false, even though the name
                // differs too.
                b.m_railingWidth = 1;
            },
            false, false},
    };
    for (const Case& c : cases) {
        // A new copy for each row keeps one row's change from leaking into the next.
        CBridgeProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(BridgeProperties, ResetClearSizeFlagsLightBlockingAndKindChecks)
{
    CBridgeProperties b;
    // All four flag words are emptied first, because a single reset call has to refill the main
    // word and those of the name and both textures.
    b.m_flags = 0;
    b.m_name.m_flags = 0;
    b.m_texture.m_flags = 0;
    b.m_railingTexture.m_flags = 0;
    b.ResetFlags();
    EXPECT_EQ(b.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(b.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_texture.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_railingTexture.m_flags, 0xFFFFU);
    b.ClearSizeFlags();
    // The planks, railing and posts widths under 0x8, 0x40 and 0x2000 keep their bits; only the
    // size of the bridge itself counts here.
    EXPECT_EQ(b.m_flags, 0xFFFFFFFEULL) << "bit 0x1 and nothing else";

    CBridgeProperties blocking;
    // All flags of the source are set, so the value is held back by the kind of record and not by
    // a cleared bit.
    blocking.SetLightBlocking(true);
    CBridgeProperties target;
    target = blocking;
    EXPECT_FALSE(target.IsLightBlocking()) << "never copied in this kind";

    CBridgeProperties kept = ChangedBridge();
    const CBridgeProperties before = kept;
    // A record of another kind must be refused as a whole: nothing is copied from it, and the name
    // test answers false.
    CForeignRecord building(ITEM_BUILDING);
    building.m_flags = 0;
    kept.SetProperties(&building);
    EXPECT_TRUE(kept == before);
    EXPECT_FALSE(kept.IsOnlyNameDif(&building));
    // The call through the base class pointer has to reach the bridge's own copy. The fresh record
    // has all flags set, so the guarded values are all replaced.
    CItemProperties* asBase = &kept;
    const CBridgeProperties fresh;
    asBase->SetProperties(&fresh);
    EXPECT_TRUE(kept == fresh);
}

TEST(BridgeProperties, StoresAndLoadsInEveryForm)
{
    CBridgeProperties stored = ChangedBridge();
    // The railing values are checked by name as well, because their element names are crossed:
    // reading and writing must cross them in the same way, or show and width would change places.
    ExpectRoundTrips<CBridgeProperties>(stored, [&](const CBridgeProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_FALSE(loaded.m_railingShow) << form;
        EXPECT_EQ(loaded.m_railingWidth, 7) << form;
    });

    CBridgeProperties uniform;
    uniform.m_uniformSize = true;
    ExpectRoundTrips<CBridgeProperties>(uniform, [&](const CBridgeProperties& loaded, const char* form) {
        // Only the flag is checked, since the stored record holds true and the loaded one false,
        // so the two can never be equal.
        EXPECT_FALSE(loaded.m_uniformSize) << form << ": uniform size is not stored";
    });
}

TEST(BridgeProperties, GoldenXmlWithTheCrossedRailingNames)
{
    CBridgeProperties record = ChangedBridge();
    // Show becomes true so that it is written as 1, which cannot be mistaken for the width of 7 in
    // the text searched below.
    record.m_railingShow = true;
    record.m_railingWidth = 7;
    ExpectGoldenXml<CBridgeProperties>(
        record, "BridgeProperties.xml", [&](const CBridgeProperties& loaded) { EXPECT_TRUE(loaded == record); });
    const std::string text = ReadDataFile("BridgeProperties.xml");
    // The search text includes the line break and the indentation, so it fixes the order of the
    // two elements as well as their contents.
    EXPECT_NE(text.find("<RailingWidth>1</RailingWidth>\n        <RailingShow>7</RailingShow>"), std::string::npos)
        << "the railing show flag under \"RailingWidth\", the width under \"RailingShow\"";
}

TEST(BridgeProperties, LoadsOlderVersions)
{
    const CBridgeProperties written = ChangedBridge();
    const FileVersion versions[] = {{0, 19}, {0, 21}, {0, 22}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        // Binary data carries no element names, so these calls must follow the order in which the
        // record reads. One value too many or too few would shift everything behind it.
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, written.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        file.Int(70).Bool(false).UInt(0xFF223344U);  // size, shadowing, colour
        file.Bool(false).Int(12).Bool(false).UInt(0xFF556677U);  // planks
        // Show comes before width here; the crossing concerns the XML names and not the binary
        // order.
        file.Bool(false).Int(7).UInt(0xFF8899AAU);  // railing
        file.Bool(false).Int(BRIDGE_POST_SHAPE_CIRCLE).UInt(0xFFBBCCDDU).Int(11).Bool(false).UInt(0xFFEE0011U);
        PutTexture(file, written.m_texture, v.major, v.minor);
        PutTexture(file, written.m_railingTexture, v.major, v.minor);
        CBridgeProperties loaded;
        LoadOlderFile(loaded, file, v);
        // True is passed for each version, but the loaded record reports it only from 0.22 up to
        // the last 0.x version. The 1.0 file yields false.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        // The table comparison is used because whole records cannot be equal for 0.19: wrap is
        // written as true but comes back as the default false.
        ExpectSameFields(BridgeFields(), loaded, written, VersionName(v).c_str());
        EXPECT_EQ(loaded.m_railingTexture.GetTextureName(), "Iron.png") << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetWrap(), v.major > 0 || v.minor >= 20) << VersionName(v);
    }
}

TEST(BridgeProperties, LoadedPostShapeOutOfRangeBecomesTheDefault)
{
    CBridgeProperties stored;
    stored.m_postsShape = static_cast<BridgePostShape>(2);
    for (Form form : kAllForms) {
        CBridgeProperties loaded;
        // The target starts as a circle so that the outcome tells two cases apart: a load that
        // merely skipped the bad value 2 would leave the circle, while the expected square shows
        // that the default was put in.
        loaded.m_postsShape = BRIDGE_POST_SHAPE_CIRCLE;
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.m_postsShape, BRIDGE_POST_SHAPE_SQUARE) << FormName(form);
    }
}

}  // namespace
