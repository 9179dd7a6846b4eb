// The door/window record: a light-blocking kind whose new records block light; seven own values
// with two enumerations checked on load; the flips read from 0.21; IsOnlyNameDif takes the main
// flag word, the comparison does not.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/DoorWinProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Each row pairs a change with a comparison of the same member. The value is pasted into a lambda
// that captures nothing, so it must be a constant and not a local variable. For example, the size
// row sets m_size to 45 and then compares m_size of two records.
#define DOOR_FIELD(name, bit, member, value)                                                                          \
    {                                                                                                                 \
        name, bit, [](CDoorWinProperties& r) { r.member = value; },                                                   \
            [](const CDoorWinProperties& a, const CDoorWinProperties& b) { return a.member == b.member; }             \
    }

// Each change moves its field off the default: 45 against a default size of 60, true against false
// for the flags, BAR against PLAIN. A row whose value equalled the default could not show whether
// a copy took place.
FieldTable<CDoorWinProperties> DoorFields()
{
    return {
        DOOR_FIELD("size", 0x1, m_size, 45),
        DOOR_FIELD("door follow", 0x2, m_doorFollow, true),
        DOOR_FIELD("door open", 0x4, m_doorOpen, true),
        DOOR_FIELD("door style", 0x8, m_doorStyle, DOOR_WIN_STYLE_BAR),
        DOOR_FIELD("door depth", 0x10, m_doorDepth, DOOR_WIN_DEPTH_NARROW_GAP),
        DOOR_FIELD("door flip hinge", 0x20, m_doorFlipHinge, true),
        DOOR_FIELD("door flip open", 0x40, m_doorFlipOpen, true),
        {"light blocking", 0x80000000U, [](CDoorWinProperties& r) { r.SetLightBlocking(false); },
            [](const CDoorWinProperties& a, const CDoorWinProperties& b) {
                // Light blocking is reached through its setter and getter, so this row is written
                // out instead of using the macro.
                return a.IsLightBlocking() == b.IsLightBlocking();
            }},
    };
}

#undef DOOR_FIELD

// The sub-records carry flag words of their own, so they are kept apart from DoorFields, whose
// bits belong to the record's main word.
PartTable<CDoorWinProperties> DoorParts()
{
    using R = CDoorWinProperties;
    return {
        VLT_PART(R, "fill", m_fill, SetColor(Color(0xFF8B4513U))),
        VLT_PART(R, "outline", m_outline, SetSize(3)),
        VLT_OUTLINE_TEXTURE_PART(R, "outline texture", m_outline),
        VLT_PART(R, "texture", m_texture, SetTextureName("Planks.png")),
    };
}

// The fixture for most tests below. Its values also stand in DoorWinProperties.xml, and two tests
// search that text for exact elements, so a value changed here must be changed there as well.
CDoorWinProperties ChangedDoor()
{
    CDoorWinProperties d = ChangedRecord(DoorFields());
    d.m_name.SetName("Iron gate");
    d.m_fill.Set(false, 85, Color(0xFF8B4513U), OUTLINE_STYLE_DASH);
    d.m_outline.Set(false, 4, OUTLINE_STYLE_DOT, Color(0xFF202020U), 70, "Iron.png", "Dungeon");
    // Wrap is set to true and the blend mode to ALPHA so that the tests of older versions can tell
    // a value read from the file from one left at its default.
    d.m_texture.Set(true, 40, 65, "Planks.png", "Dungeon", Color(0xFF654321U), 90.0, true, BLEND_MODE_ALPHA);
    return d;
}

// Most values are checked twice, against CDefaults and against a literal. The first ties the
// record to the defaults, the second notices when the defaults themselves change.
TEST(DoorWinProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CDoorWinProperties r;
    EXPECT_EQ(r.GetItemType(), ITEM_DOOR_WINDOW);
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_name.GetName(), d.doorWinName);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_TRUE(r.IsLightBlocking()) << "unlike the other kinds";

    EXPECT_EQ(r.m_size, d.doorWinSize);
    EXPECT_EQ(r.m_size, 60);
    EXPECT_EQ(r.m_doorFollow, d.doorWinDoorFollow);
    EXPECT_FALSE(r.m_doorFollow);
    EXPECT_EQ(r.m_doorOpen, d.doorWinDoorOpen);
    EXPECT_FALSE(r.m_doorOpen);
    // Both flips take their start value from doorWinDoorOpen, so a change of that default moves
    // three fields at once.
    EXPECT_EQ(r.m_doorFlipHinge, d.doorWinDoorOpen) << "from the DoorOpen default";
    EXPECT_EQ(r.m_doorFlipOpen, d.doorWinDoorOpen) << "from the DoorOpen default";
    EXPECT_EQ(r.m_doorStyle, d.doorWinDoorStyle);
    EXPECT_EQ(r.m_doorStyle, DOOR_WIN_STYLE_PLAIN);
    EXPECT_EQ(CDoorWinProperties::DEFAULT_DOOR_STYLE, d.doorWinDoorStyle);
    EXPECT_EQ(r.m_doorDepth, d.doorWinDoorDepth);
    EXPECT_EQ(r.m_doorDepth, DOOR_WIN_DEPTH_WIDE);
    EXPECT_EQ(CDoorWinProperties::DEFAULT_DOOR_DEPTH, d.doorWinDoorDepth);

    ExpectFill(r.m_fill, true, OUTLINE_STYLE_SOLID, 100, d.doorWinFillColor.GetValue(), "fill");
    ExpectFill(r.m_fill, true, OUTLINE_STYLE_SOLID, 100, 0xFFFFFFFFU, "fill");
    ExpectOutline(r.m_outline, true, d.doorWinOutlineSize, OUTLINE_STYLE_SOLID, d.doorWinOutlineColor.GetValue(), 100,
        "", "", "outline");
    ExpectOutline(r.m_outline, true, 2, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "", "", "outline");
    ExpectTexture(r.m_texture, d.doorWinTextureShow, d.doorWinTextureScale, d.doorWinTextureOpacity,
        d.doorWinTextureName, d.doorWinTextureCategory, d.doorWinTextureColor.GetValue(), "texture");
    ExpectTexture(r.m_texture, false, 20, 100, "Dots.png", "Cartography", 0xFF000000U, "texture");

    // The word 0x3 leaves the light-blocking bit clear while the value has to go from false back
    // to true. Applying the defaults must therefore restore the value without setting bit
    // 0x80000000, although the setter sets it on a path record.
    CDoorWinProperties changed = ChangedDoor();
    changed.m_flags = 0x3;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x3ULL) << "no flag word changes, light blocking's bit neither";
    EXPECT_TRUE(changed.IsLightBlocking());
    changed.ResetFlags();
    // The comparison ignores the main flag word, so this equality is about the values and the flag
    // words of the name and the sub-records.
    EXPECT_TRUE(changed == CDoorWinProperties());
}

// The table drives three checks: a copy takes a field under its bit, a merge clears the bit of a
// field that differs, and the comparison notices each change. A new field of the record needs a
// row in DoorFields to be covered here.
TEST(DoorWinProperties, OwnFieldsCopiedMergedAndCompared)
{
    const auto fields = DoorFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CDoorWinProperties>());
    ExpectMergePerField(fields, MainFlags<CDoorWinProperties>(), 0xFFFFFFFFULL);
    ExpectFieldsCompared(fields, false);
}

TEST(DoorWinProperties, SubRecordsCopiedMergedComparedAndReset)
{
    const auto parts = DoorParts();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

// A clone is a new record followed by the guarded copy. With the style bit alone set, BAR arrives,
// while size stays at 60 instead of 45 and light blocking stays true although the source holds
// false.
TEST(DoorWinProperties, CloneKeepsTheDefaultLightBlockingUnderAClearBit)
{
    CDoorWinProperties source = ChangedDoor();
    source.m_flags = CDoorWinProperties::FLAG_DOOR_STYLE;
    // Clone returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    ASSERT_EQ(clone->GetItemType(), ITEM_DOOR_WINDOW);
    const auto& door = dynamic_cast<const CDoorWinProperties&>(*clone);
    EXPECT_TRUE(door.IsLightBlocking()) << "the default, whatever the source held";
    EXPECT_EQ(door.m_doorStyle, DOOR_WIN_STYLE_BAR);
    EXPECT_EQ(door.m_size, 60);
    EXPECT_EQ(door.m_flags, source.m_flags);
    // The name is guarded by its own flag word, which is still full, so it arrives although the
    // main word holds a single bit.
    EXPECT_EQ(door.m_name.GetName(), "Iron gate");

    // Now the light-blocking bit is the one that is set, so the source's false replaces the
    // default true of the new record.
    source.m_flags = 0x80000000;
    std::unique_ptr<CItemProperties> blocking(source.Clone());
    EXPECT_FALSE(blocking->IsLightBlocking()) << "copied under its bit";
}

// The two operations are checked side by side because they differ on the main flag word: the
// comparison skips it, while IsOnlyNameDif answers false as soon as it differs.
TEST(DoorWinProperties, ComparisonAndIsOnlyNameDif)
{
    const CDoorWinProperties base = ChangedDoor();
    struct Case {
        const char* what;
        void (*change)(CDoorWinProperties&);
        bool equal;
        bool onlyName;
    };
    const Case cases[] = {
        {"nothing", [](CDoorWinProperties&) {}, true, false},
        {"main flag word", [](CDoorWinProperties& d) { d.m_flags = 0x7; }, true, false},
        {"light blocking", [](CDoorWinProperties& d) { d.SetLightBlocking(true); }, false, false},
        {"name", [](CDoorWinProperties& d) { d.m_name.SetName("Oak door"); }, false, true},
        {"name and main flag word",
            [](CDoorWinProperties& d) {
                // The names differ and the values agree, yet 0x7 against the full word is enough
                // for IsOnlyNameDif to answer false.
                d.m_name.SetName("Oak door");
                d.m_flags = 0x7;
            },
            false, false},
        {"name and light blocking",
            [](CDoorWinProperties& d) {
                d.m_name.SetName("Oak door");
                // The base holds false with its bit already set, so the setter changes the value
                // here and leaves the flag word as it was.
                d.SetLightBlocking(true);
            },
            false, false},
        {"name and door depth",
            [](CDoorWinProperties& d) {
                d.m_name.SetName("Oak door");
                d.m_doorDepth = DOOR_WIN_DEPTH_SAME_AS_WALL;
            },
            false, false},
        {"other name empty", [](CDoorWinProperties& d) { d.m_name.SetName(""); }, false, false},
        {"fill colour alpha", [](CDoorWinProperties& d) { d.m_fill.SetColor(Color(0x208B4513U)); }, true, false},
    };
    // Each row starts from a fresh copy of the base, so changes don't add up. The operators == and
    // != are both called, since either could be altered alone.
    for (const Case& c : cases) {
        CDoorWinProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(DoorWinProperties, MergeAndKindChecks)
{
    CDoorWinProperties mine = ChangedDoor();
    CDoorWinProperties other = ChangedDoor();
    other.SetLightBlocking(true);
    // The operator changes its left operand, so the result can be dropped. Of the main word, the
    // light-blocking bit goes: 0xFFFFFFFF becomes 0x7FFFFFFF.
    mine + other;
    EXPECT_EQ(mine.m_flags, 0x7FFFFFFFULL) << "light blocking differs";
    // The name's lowest bit is cleared although both names are "Iron gate".
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_FALSE(mine.IsLightBlocking()) << "values never change";

    CDoorWinProperties target = ChangedDoor();
    CForeignRecord stairs(ITEM_STAIRS);
    // A cleared word makes an accepted copy visible: the comparison below would not notice it, but
    // the check for 0xFFFFFFFF at the end of the test would.
    stairs.m_flags = 0;
    target.SetProperties(&stairs);
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedDoor());
    EXPECT_FALSE(target.IsOnlyNameDif(&stairs));

    // Size has bit 0x1 in this kind too, yet the call leaves it set; a path record clears it.
    target.ClearSizeFlags();
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL) << "no size flags to clear in this kind";
}

TEST(DoorWinProperties, StoresAndLoadsInEveryForm)
{
    CDoorWinProperties stored = ChangedDoor();
    ExpectRoundTrips<CDoorWinProperties>(stored, [&](const CDoorWinProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        // A new door blocks light, so false can come from the stored data alone.
        EXPECT_FALSE(loaded.IsLightBlocking()) << form;
    });
}

TEST(DoorWinProperties, GoldenXml)
{
    CDoorWinProperties record = ChangedDoor();
    ExpectGoldenXml<CDoorWinProperties>(
        record, "DoorWinProperties.xml", [&](const CDoorWinProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// Writes the fields in the order in which the record reads them. The values follow each other
// without names, so one too many or too few shifts everything after it. Style and depth are passed
// in apart from the record so that a test can write numbers outside the enumerations.
BinaryFileBuilder DoorFile(const FileVersion& v, const CDoorWinProperties& d, int style, int depth)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, d.m_name);
    PutLightBlocking(file, v.major, v.minor, d.IsLightBlocking());
    file.Int(d.m_size).Bool(d.m_doorFollow).Bool(d.m_doorOpen).Int(style).Int(depth);
    if (IsFileVersionAtLeast(v.major, v.minor, 21))
        file.Bool(d.m_doorFlipHinge).Bool(d.m_doorFlipOpen);
    PutSolidFill(file, d.m_fill);
    PutOutline(file, d.m_outline, v.major, v.minor);
    PutTexture(file, d.m_texture, v.major, v.minor);
    return file;
}

// The stored flips are true and their default is false, so the version test itself is the expected
// value. Light blocking is the reverse, stored false with default true: a 0.21 file gives true,
// 0.22 gives false and 1.0 gives true again.
TEST(DoorWinProperties, OlderFilesReadTheFlipsFrom21)
{
    const CDoorWinProperties stored = ChangedDoor();
    for (const FileVersion& v : kOlderVersions) {
        CDoorWinProperties loaded;
        LoadOlderFile(loaded, DoorFile(v, stored, stored.m_doorStyle, stored.m_doorDepth), v);
        const bool flips = IsFileVersionAtLeast(v.major, v.minor, 21);
        EXPECT_EQ(loaded.m_doorFlipHinge, flips) << VersionName(v) << ": kept at false when not read";
        EXPECT_EQ(loaded.m_doorFlipOpen, flips) << VersionName(v);
        EXPECT_EQ(loaded.IsLightBlocking(), !(v.major == 0 && v.minor >= 22)) << VersionName(v)
                                                                               << ": the default true kept";
        EXPECT_EQ(loaded.m_doorStyle, DOOR_WIN_STYLE_BAR) << VersionName(v);
        EXPECT_EQ(loaded.m_doorDepth, DOOR_WIN_DEPTH_NARROW_GAP) << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetTextureName(), "Planks.png") << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetWrap(), IsFileVersionAtLeast(v.major, v.minor, 20)) << VersionName(v);
        // This holds for each version because the outline's own texture keeps its default wrap and
        // blend mode in ChangedDoor.
        EXPECT_TRUE(loaded.m_outline == stored.m_outline) << VersionName(v);
    }
}

// The current golden text is cut back to what version 0.20 holds. Wrap stays in, since it is read
// from 0.20 on, while light blocking, the flips and both blend modes go.
TEST(DoorWinProperties, XmlFileOfVersion20WithoutFlips)
{
    std::string text = ReadDataFile("DoorWinProperties.xml");
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.20\"");
    ReplaceOnce(text, "        <LightBlocking>0</LightBlocking>\n", "");
    ReplaceOnce(text, "        <DoorFlipHinge>1</DoorFlipHinge>\n        <DoorFlipOpen>1</DoorFlipOpen>\n", "");
    ReplaceOnce(text, "            <ColorBlendMode>2</ColorBlendMode>\n", "");
    ReplaceOnce(text, "                <ColorBlendMode>1</ColorBlendMode>\n", "");
    CDoorWinProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_FALSE(loaded.m_doorFlipHinge);
    EXPECT_FALSE(loaded.m_doorFlipOpen);
    EXPECT_TRUE(loaded.IsLightBlocking());
    EXPECT_EQ(loaded.m_doorDepth, DOOR_WIN_DEPTH_NARROW_GAP);
    EXPECT_EQ(loaded.m_fill.GetOpacity(), 85) << "the groups after the flips are read in place";
    EXPECT_EQ(loaded.m_texture.GetTextureName(), "Planks.png");
}

TEST(DoorWinProperties, StyleAndDepthOutOfRangeBecomeDefaults)
{
    const CDoorWinProperties stored = ChangedDoor();
    for (const auto& [style, depth] : {std::pair{6, 4}, std::pair{-1, -1}, std::pair{0x7FFFFFFF, 99}}) {
        // The record starts with BAR and NARROW_GAP, so the checks show that a bad number is
        // replaced by the default and does not merely leave the old value in place.
        CDoorWinProperties loaded = ChangedDoor();
        LoadOlderFile(loaded, DoorFile({0, 27}, stored, style, depth), {0, 27});
        EXPECT_EQ(loaded.m_doorStyle, DOOR_WIN_STYLE_PLAIN) << style;
        EXPECT_EQ(loaded.m_doorDepth, DOOR_WIN_DEPTH_WIDE) << depth;
    }
    std::string text = ReadDataFile("DoorWinProperties.xml");
    // BAR is stored as 4. Only the style is spoiled, and the depth next to it must still load as
    // stored, so the two are checked independently.
    ReplaceOnce(text, "<DoorStyle>4</DoorStyle>", "<DoorStyle>12</DoorStyle>");
    CDoorWinProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_doorStyle, DOOR_WIN_STYLE_PLAIN);
    EXPECT_EQ(loaded.m_doorDepth, DOOR_WIN_DEPTH_NARROW_GAP);
}

}  // namespace
