// The corridor and closed-area records: light-blocking kinds that hold a whole wall record,
// copied, compared, merged, reset and stored through the walls' own operations; "Opacity" read
// from 0.27; only the corridor has a size flag.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "HeldWallsTestSupport.h"
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/RoomProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Expands to one table row. Setter and comparison are generated from the same member name, so they
// cannot drift apart.
#define MEMBER_FIELD(R, name, bit, member, value)                                                                     \
    {                                                                                                                 \
        name, bit, [](R& r) { r.member = value; }, [](const R& a, const R& b) { return a.member == b.member; }        \
    }
// Light blocking is reached through accessors instead of a public member, so it needs a row form
// of its own. Corridor and closed area share its bit, 0x80000000.
#define LIGHT_BLOCKING_FIELD(R)                                                                                       \
    {                                                                                                                 \
        "light blocking", 0x80000000U, [](R& r) { r.SetLightBlocking(true); },                                        \
            [](const R& a, const R& b) { return a.IsLightBlocking() == b.IsLightBlocking(); }                         \
    }

// Size takes bit 0x1 here, which puts merge walls on 0x2 and opacity on 0x4. m_uniformSize has no
// row because no flag guards it; the tests below check it separately.
FieldTable<CCorridorProperties> CorridorFields()
{
    using R = CCorridorProperties;
    return {
        MEMBER_FIELD(R, "size", 0x1, m_size, 64),
        MEMBER_FIELD(R, "merge walls", 0x2, m_mergeWalls, true),
        MEMBER_FIELD(R, "opacity", 0x4, m_opacity, 55),
        LIGHT_BLOCKING_FIELD(R),
    };
}

// Without a size, merge walls and opacity each sit one bit lower than in the corridor. The same
// bit therefore means different things in the two kinds: 0x2 is merge walls there and opacity
// here.
FieldTable<CRoomProperties> RoomFields()
{
    using R = CRoomProperties;
    return {
        MEMBER_FIELD(R, "merge walls", 0x1, m_mergeWalls, true),
        MEMBER_FIELD(R, "opacity", 0x2, m_opacity, 45),
        LIGHT_BLOCKING_FIELD(R),
    };
}

#undef MEMBER_FIELD
#undef LIGHT_BLOCKING_FIELD

// The parts the corridor and the closed area share.
template <class R>
PartTable<R> AreaParts()
{
    // The record's own four sub-records come first; the parts of the held walls are appended
    // afterwards, so the helpers also check every one of those through the record that holds them.
    PartTable<R> parts = {
        VLT_PART(R, "fill", m_fill, SetColor(Color(0xFFA0A0A0U))),
        VLT_PART(R, "texture", m_texture, SetCategoryName("Dungeon")),
        VLT_PART(R, "inner stroke", m_innerStroke, SetSize(14)),
        VLT_PART(R, "outer stroke", m_outerStroke, SetShow(true)),
    };
    for (auto& p : HeldWallParts<R>())
        parts.push_back(p);
    return parts;
}

// Sets what both kinds have in common to values other than the defaults. Size, merge walls,
// opacity and light blocking are left to the field tables. The tests below rely on what
// ChangeWalls leaves behind, such as the name "Outer walls", size 18 and light blocking switched
// on.
template <class R>
void ChangeArea(R& r)
{
    r.m_name.SetName("Hall of Echoes");
    r.m_fill.Set(false, 85, Color(0xFFB0A090U), OUTLINE_STYLE_DASH);
    r.m_texture.Set(true, 60, 70, "Flagstones.png", "Dungeon", Color(0xFF554433U), 45.0, true, BLEND_MODE_ALPHA);
    r.m_innerStroke.Set(false, 12, 65, Color(0xFF100000U));
    r.m_outerStroke.Set(true, 8, 90, Color(0xFF000010U));
    ChangeWalls(r.m_walls);
}

// m_uniformSize stays false here, as neither the field table nor ChangeArea touches it; a test
// that needs it true sets it itself.
CCorridorProperties ChangedCorridor()
{
    CCorridorProperties c = ChangedRecord(CorridorFields());
    ChangeArea(c);
    return c;
}

// Built fresh on each call with equal content, so a second call serves as the unchanged reference.
CRoomProperties ChangedRoom()
{
    CRoomProperties r = ChangedRecord(RoomFields());
    ChangeArea(r);
    return r;
}

// Holds the literal values that both kinds share. The callers add the comparison with their own
// CDefaults members, which are separate for corridor and room and could come to differ.
template <class R>
void ExpectAreaDefaults(const R& r, unsigned int fillColor, int wallWidth)
{
    ExpectShadow(r.m_innerStroke, true, 10, 75, 0xFF000000U, "inner stroke");
    ExpectShadow(r.m_outerStroke, false, 10, 100, 0xFF000000U, "outer stroke");
    ExpectFill(r.m_fill, true, OUTLINE_STYLE_SOLID, 100, fillColor, "floor");
    ExpectTexture(r.m_texture, false, 100, 100, "Dots.png", "Cartography", 0xFF000000U, "floor texture");
    ExpectHeldWallDefaults(r.m_walls, wallWidth, "walls");
}

// ----------------------------------------------------------------------------------- corridor

TEST(CorridorProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // As with the cave, the comparison with CDefaults proves the wiring and the literal pins the
    // value.
    const CDefaults d;
    const CCorridorProperties c;
    EXPECT_EQ(c.GetItemType(), ITEM_CORRIDOR);
    EXPECT_EQ(c.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(c.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(c.m_name.GetName(), d.corridorName);
    EXPECT_TRUE(c.m_name.GetName().empty());
    EXPECT_FALSE(c.IsLightBlocking());
    EXPECT_FALSE(c.m_uniformSize);
    EXPECT_EQ(c.m_size, d.corridorSize);
    EXPECT_EQ(c.m_size, 80);
    EXPECT_EQ(c.m_opacity, d.corridorOpacity);
    EXPECT_EQ(c.m_opacity, 100);
    EXPECT_EQ(c.m_mergeWalls, d.corridorMergeWalls);
    EXPECT_FALSE(c.m_mergeWalls);
    EXPECT_EQ(c.m_walls.m_size, d.corridorWallSize);
    ExpectAreaDefaults(c, 0xFFC0C0C0U, 15);
    ExpectShadow(c.m_innerStroke, d.corridorShadowShow, d.corridorShadowSize, d.corridorShadowOpacity,
        d.corridorShadowColor.GetValue(), "inner stroke");
    ExpectShadow(c.m_outerStroke, d.corridorShadow2Show, d.corridorShadow2Size, d.corridorShadow2Opacity,
        d.corridorShadow2Color.GetValue(), "outer stroke");
    ExpectFill(c.m_fill, d.corridorFillShow, d.corridorFillStyle, d.corridorFillOpacity,
        d.corridorFillColor.GetValue(), "floor");
    ExpectTexture(c.m_texture, d.corridorTextureShow, d.corridorTextureScale, d.corridorTextureOpacity,
        d.corridorTextureName, d.corridorTextureCategory, d.corridorTextureColor.GetValue(), "floor texture");

    CCorridorProperties changed = ChangedCorridor();
    // Set to true so that the later check for false proves that loading the defaults resets it,
    // and does not merely find it untouched.
    changed.m_uniformSize = true;
    changed.m_flags = 0x5;
    // Both flag words get values that are neither empty nor full, so a reset to all bits would be
    // noticed in either of them.
    changed.m_walls.m_flags = 0x1;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x5ULL) << "no flag word changes";
    EXPECT_EQ(changed.m_walls.m_flags, 0x1ULL);
    EXPECT_FALSE(changed.m_uniformSize);
    EXPECT_EQ(changed.m_walls.m_name.GetName(), "Outer walls") << "the walls keep their name";
    EXPECT_TRUE(changed.m_walls.IsLightBlocking()) << "and their light blocking";
    // The size returns from 18 to 15, so the walls do take their defaults even though their name
    // and light blocking are left alone.
    EXPECT_EQ(changed.m_walls.m_size, 15);
    EXPECT_TRUE(changed.m_walls.GetShow());
}

TEST(CorridorProperties, OwnFieldsAndSubRecords)
{
    // Checks the corridor's own bits against its main flag word, then the sub-records, including
    // those inside the walls, against theirs.
    const auto fields = CorridorFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CCorridorProperties>());
    ExpectMergePerField(fields, MainFlags<CCorridorProperties>(), 0xFFFFFFFFULL);
    ExpectFieldsCompared(fields, false);

    const auto parts = AreaParts<CCorridorProperties>();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(CorridorProperties, WallsAreCopiedUnderTheirOwnFlags)
{
    CCorridorProperties source = ChangedCorridor();
    // Clears only the walls' size bit; the corridor keeps its own 0x1. Both words use 0x1 for a
    // size, so this tells apart a copy that looks at the right word from one that applies the
    // corridor's word to the walls.
    source.m_walls.m_flags &= ~0x1ULL;
    source.m_uniformSize = true;
    CCorridorProperties target;
    target = source;
    EXPECT_EQ(target.m_size, 64) << "the corridor's own bit 0x1 is set";
    EXPECT_EQ(target.m_walls.m_size, 15) << "the walls' bit 0x1 is clear";
    // The flag word is copied whole, with its cleared bit, although the value behind that bit was
    // not.
    EXPECT_EQ(target.m_walls.m_flags, source.m_walls.m_flags);
    EXPECT_TRUE(target.m_walls.IsLightBlocking()) << "the walls' own light blocking under their bit";
    EXPECT_EQ(target.m_walls.m_name.GetName(), "Outer walls");
    EXPECT_TRUE(target.m_uniformSize) << "copied whatever the flags";
    EXPECT_TRUE(target.IsLightBlocking());

    std::unique_ptr<CItemProperties> clone(source.Clone());
    ASSERT_EQ(clone->GetItemType(), ITEM_CORRIDOR);
    // The clone has to match target, not source: it too ends up with wall size 15 where source has
    // 18, so Clone follows the same flag rules as assignment.
    EXPECT_TRUE(dynamic_cast<const CCorridorProperties&>(*clone) == target);

    // 0x7 covers size, merge walls and opacity but leaves out 0x80000000, so the source's true
    // must not arrive.
    source.m_flags = 0x7;
    CCorridorProperties notBlocking;
    notBlocking = source;
    EXPECT_FALSE(notBlocking.IsLightBlocking()) << "light blocking only under its bit";
}

TEST(CorridorProperties, ComparisonMergeAndIsOnlyNameDif)
{
    // Both records hold the defaults, so no value differs and no main bit may be lost. The name
    // bit is the exception: it goes from 0xFFFF to 0xFFFE even though the two names are equal.
    CCorridorProperties mine;
    CCorridorProperties other;
    mine + other;
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(mine.m_walls.m_flags, 0xFFFFFFFFULL) << "equal walls keep every wall bit";
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_EQ(mine.m_walls.m_name.m_flags, 0xFFFEU) << "the walls' name bit is cleared too";

    const CCorridorProperties base = ChangedCorridor();
    struct Case {
        const char* what;
        void (*change)(CCorridorProperties&);
        bool equal;
        bool onlyName;
    };
    // The two comparisons differ in what they ignore. Equality skips the corridor's main flag word
    // but not the walls' word nor m_uniformSize. IsOnlyNameDif does look at the main flag word and
    // skips m_uniformSize. It also returns false when the other record's name is empty, although
    // the names differ then.
    const Case cases[] = {
        {"nothing", [](CCorridorProperties&) {}, true, false},
        {"main flag word", [](CCorridorProperties& c) { c.m_flags = 0x3; }, true, false},
        {"walls' main flag word", [](CCorridorProperties& c) { c.m_walls.m_flags = 0x3; }, false, false},
        {"uniform size", [](CCorridorProperties& c) { c.m_uniformSize = true; }, false, false},
        {"light blocking", [](CCorridorProperties& c) { c.SetLightBlocking(false); }, false, false},
        {"name", [](CCorridorProperties& c) { c.m_name.SetName("Long hall"); }, false, true},
        {"name and uniform size",
            [](CCorridorProperties& c) {
                c.m_name.SetName("Long hall");
                c.m_uniformSize = true;
            },
            false, true},
        {"name and walls' name",
            [](CCorridorProperties& c) {
                c.m_name.SetName("Long hall");
                // Only the corridor's own name may differ; a second difference in the name of the
                // held walls already makes the answer false.
                c.m_walls.m_name.SetName("Inner walls");
            },
            false, false},
        {"name and main flag word",
            [](CCorridorProperties& c) {
                c.m_name.SetName("Long hall");
                // Changes the word from 0xFFFFFFFF to 0xFFFFFFFE; one bit is enough for
                // IsOnlyNameDif to refuse.
                c.ClearSizeFlags();
            },
            false, false},
        {"name and light blocking",
            [](CCorridorProperties& c) {
                c.m_name.SetName("Long hall");
                c.SetLightBlocking(false);
            },
            false, false},
        {"other name empty", [](CCorridorProperties& c) { c.m_name.SetName(""); }, false, false},
    };
    for (const Case& c : cases) {
        // Copied from base anew for each case. The copy is complete because base has all of its
        // flags set.
        CCorridorProperties changed = base;
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal) << c.what;
        EXPECT_EQ(base != changed, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&changed), c.onlyName) << c.what;
    }
}

TEST(CorridorProperties, ClearSizeFlagsAndKindChecks)
{
    CCorridorProperties c;
    // Takes bit 0x1 away, 0xFFFFFFFF becoming 0xFFFFFFFE, and does not reach into the walls.
    // Editing is then refused for the size and still allowed for 0x6, the bits of merge walls and
    // opacity.
    c.ClearSizeFlags();
    EXPECT_EQ(c.m_flags, 0xFFFFFFFEULL);
    EXPECT_EQ(c.m_walls.m_flags, 0xFFFFFFFFULL) << "the walls' size bit stays";
    EXPECT_FALSE(c.IsEditingAllowed(0x1));
    EXPECT_TRUE(c.IsEditingAllowed(0x6));

    CCorridorProperties target = ChangedCorridor();
    // A foreign kind with an empty flag word, followed by a null pointer: both must leave the
    // corridor as it was.
    CForeignRecord wall(ITEM_WALL);
    wall.m_flags = 0;
    target.SetProperties(&wall);
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedCorridor());
    EXPECT_FALSE(target.IsOnlyNameDif(&wall));
    const CWallProperties walls;
    EXPECT_FALSE(target.IsOnlyNameDif(&walls)) << "its own walls' kind is another kind";
}

TEST(CorridorProperties, StoresAndLoadsInEveryForm)
{
    CCorridorProperties stored = ChangedCorridor();
    ExpectRoundTrips<CCorridorProperties>(stored, [&](const CCorridorProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        // Equality alone would also pass if stored and loaded both held defaults. These two lines
        // make sure that the walls really carried light blocking and a name through each form.
        EXPECT_TRUE(loaded.m_walls.IsLightBlocking()) << form;
        EXPECT_EQ(loaded.m_walls.m_name.GetName(), "Outer walls") << form;
    });
}

TEST(CorridorProperties, GoldenXml)
{
    // Opacity 55 and the other changed values also appear in the data file, which the version 0.26
    // test below edits as text. A changed value here therefore has to be changed there as well.
    CCorridorProperties record = ChangedCorridor();
    ExpectGoldenXml<CCorridorProperties>(
        record, "CorridorProperties.xml", [&](const CCorridorProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// The call order is the file layout. It differs from the closed area's in the size, which stands
// before merge walls.
BinaryFileBuilder CorridorFile(const FileVersion& v, const CCorridorProperties& c)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, c.m_name);
    PutLightBlocking(file, v.major, v.minor, c.IsLightBlocking());
    file.Int(c.m_size).Bool(c.m_mergeWalls);
    // Left out below 0.27, because a reader of such a version would take these bytes for the start
    // of the fill.
    if (IsFileVersionAtLeast(v.major, v.minor, 27))
        file.Int(c.m_opacity);
    PutSolidFill(file, c.m_fill);
    PutTexture(file, c.m_texture, v.major, v.minor);
    PutShadow(file, c.m_innerStroke);
    PutShadow(file, c.m_outerStroke);
    // The walls come last and are given the version, because their content has gates of its own at
    // 0.20, 0.21 and 0.22.
    PutWalls(file, c.m_walls, v.major, v.minor);
    return file;
}

TEST(CorridorProperties, OlderFilesReadOpacityFrom27AndTheWallsByTheirOwnGates)
{
    const CCorridorProperties stored = ChangedCorridor();
    for (const FileVersion& v : kOlderVersions) {
        CCorridorProperties loaded;
        LoadOlderFile(loaded, CorridorFile(v, stored), v);
        // One gate serves the corridor and its walls. Both were stored as true, so false can only
        // mean that the value was not read.
        const bool lightBlocking = v.major == 0 && v.minor >= 22;
        EXPECT_EQ(loaded.m_opacity, IsFileVersionAtLeast(v.major, v.minor, 27) ? 55 : 100) << VersionName(v);
        EXPECT_EQ(loaded.IsLightBlocking(), lightBlocking) << VersionName(v);
        EXPECT_EQ(loaded.m_walls.IsLightBlocking(), lightBlocking) << VersionName(v);
        // The changed walls are hidden, so from 0.20 on false is read from the file; before that
        // the result is true. The stroke's show value one line down works the other way round,
        // being false before 0.21 and true from then on.
        EXPECT_EQ(loaded.m_walls.GetShow(), !IsFileVersionAtLeast(v.major, v.minor, 20)) << VersionName(v);
        EXPECT_EQ(loaded.m_walls.m_stroke.GetShow(), IsFileVersionAtLeast(v.major, v.minor, 21)) << VersionName(v);
        EXPECT_EQ(loaded.m_size, 64) << VersionName(v);
        // Sizes have no gate and must arrive in every version: 64 for the corridor, 18 for its
        // walls.
        EXPECT_EQ(loaded.m_walls.m_size, 18) << VersionName(v);
        EXPECT_TRUE(loaded.m_outerStroke == stored.m_outerStroke) << VersionName(v);
    }
}

TEST(CorridorProperties, XmlFileOfVersion26WithoutOpacity)
{
    // Turns the current data file into one of version 0.26 by lowering the version and removing
    // the element that came with 0.27.
    std::string text = ReadDataFile("CorridorProperties.xml");
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.26\"");
    // The text must match exactly, indentation and line end included. The value 55 picks out the
    // corridor's own opacity among the opacities of its sub-records.
    ReplaceOnce(text, "        <Opacity>55</Opacity>\n", "");
    CCorridorProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    // The default, not 55. The checks that follow show that the gap does not disturb the values
    // around it; the fill's opacity of 85 is a separate value and is still read.
    EXPECT_EQ(loaded.m_opacity, 100);
    EXPECT_TRUE(loaded.m_mergeWalls);
    EXPECT_EQ(loaded.m_fill.GetOpacity(), 85);
    EXPECT_EQ(loaded.m_walls.m_size, 18);
}

// -------------------------------------------------------------------------------- closed area

TEST(RoomProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Same pattern as for the corridor, but against the room members of CDefaults, which are
    // separate values even where they are equal today.
    const CDefaults d;
    const CRoomProperties r;
    EXPECT_EQ(r.GetItemType(), ITEM_CLOSED_AREA);
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_name.GetName(), d.roomName);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_FALSE(r.IsLightBlocking());
    EXPECT_EQ(r.m_opacity, d.roomOpacity);
    EXPECT_EQ(r.m_opacity, 100);
    EXPECT_EQ(r.m_mergeWalls, d.roomMergeWalls);
    EXPECT_FALSE(r.m_mergeWalls);
    EXPECT_EQ(r.m_walls.m_size, d.roomWallSize);
    ExpectAreaDefaults(r, 0xFFC0C0C0U, 15);
    ExpectShadow(r.m_innerStroke, d.roomShadowShow, d.roomShadowSize, d.roomShadowOpacity,
        d.roomShadowColor.GetValue(), "inner stroke");
    ExpectShadow(r.m_outerStroke, d.roomShadow2Show, d.roomShadow2Size, d.roomShadow2Opacity,
        d.roomShadow2Color.GetValue(), "outer stroke");
    ExpectFill(r.m_fill, d.roomFillShow, d.roomFillStyle, d.roomFillOpacity, d.roomFillColor.GetValue(), "floor");
    ExpectTexture(r.m_texture, d.roomTextureShow, d.roomTextureScale, d.roomTextureOpacity, d.roomTextureName,
        d.roomTextureCategory, d.roomTextureColor.GetValue(), "floor texture");

    CRoomProperties changed = ChangedRoom();
    changed.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x2ULL);
    EXPECT_EQ(changed.m_walls.m_size, 15);
    // Loading the defaults left the flag word at 0x2 and, as the corridor test shows, does not
    // touch the walls' name or light blocking. These have to be put back by hand before the record
    // can equal a new one.
    changed.ResetFlags();
    changed.SetLightBlocking(false);
    changed.m_walls.SetLightBlocking(false);
    changed.m_walls.m_name.Set("");
    EXPECT_TRUE(changed == CRoomProperties());
}

TEST(RoomProperties, OwnFieldsAndSubRecords)
{
    // The same checks as for the corridor with a different bit layout, so a bit number carried
    // over from the corridor would fail here.
    const auto fields = RoomFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CRoomProperties>());
    ExpectMergePerField(fields, MainFlags<CRoomProperties>(), 0xFFFFFFFFULL);
    ExpectFieldsCompared(fields, false);

    const auto parts = AreaParts<CRoomProperties>();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(RoomProperties, CopyComparisonMergeAndIsOnlyNameDif)
{
    CRoomProperties source = ChangedRoom();
    // Leaves a single bit in the main word. Only the opacity, 45, may then be copied; merge walls
    // and light blocking are true in the source and must stay false in the target.
    source.m_flags = CRoomProperties::FLAG_OPACITY;
    CRoomProperties target;
    target = source;
    EXPECT_EQ(target.m_flags, source.m_flags);
    EXPECT_EQ(target.m_opacity, 45);
    EXPECT_FALSE(target.m_mergeWalls);
    EXPECT_FALSE(target.IsLightBlocking());
    EXPECT_EQ(target.m_walls.m_size, 18) << "the walls under their own flags";
    std::unique_ptr<CItemProperties> clone(source.Clone());
    // The source itself has merge walls set, so the clone equals target only if Clone obeys the
    // reduced flag word too.
    EXPECT_TRUE(dynamic_cast<const CRoomProperties&>(*clone) == target);

    CRoomProperties mine = ChangedRoom();
    CRoomProperties other = ChangedRoom();
    // One difference at each level: light blocking in the room, the notch shape in its walls. Each
    // merge clears a bit in its own word, 0x80000000 giving 0x7FFFFFFF and 0x10 giving 0xFFFFFFEF.
    other.SetLightBlocking(false);
    other.m_walls.m_notchShape = NOTCH_SHAPE_SQUARE;
    mine + other;
    EXPECT_EQ(mine.m_flags, 0x7FFFFFFFULL);
    EXPECT_EQ(mine.m_walls.m_flags, 0xFFFFFFEFULL) << "the walls' notch shape bit";

    const CRoomProperties base = ChangedRoom();
    struct Case {
        const char* what;
        void (*change)(CRoomProperties&);
        bool equal;
        bool onlyName;
    };
    // The room's main flag word does not affect equality but does affect IsOnlyNameDif, while the
    // walls' main flag word counts in both.
    const Case cases[] = {
        {"nothing", [](CRoomProperties&) {}, true, false},
        {"main flag word", [](CRoomProperties& r) { r.m_flags = 0; }, true, false},
        {"walls' main flag word only", [](CRoomProperties& r) { r.m_walls.m_flags = 0x1; }, false, false},
        {"light blocking", [](CRoomProperties& r) { r.SetLightBlocking(false); }, false, false},
        {"name", [](CRoomProperties& r) { r.m_name.SetName("Crypt"); }, false, true},
        {"name and main flag word",
            [](CRoomProperties& r) {
                r.m_name.SetName("Crypt");
                r.m_flags = 0;
            },
            false, false},
        {"name and walls' light blocking",
            [](CRoomProperties& r) {
                r.m_name.SetName("Crypt");
                // The record's own light blocking stays the same here; the difference lies only in
                // the held walls and still counts.
                r.m_walls.SetLightBlocking(false);
            },
            false, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes apart.
        CRoomProperties changed = base;
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal) << c.what;
        EXPECT_EQ(base != changed, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&changed), c.onlyName) << c.what;
    }

    CRoomProperties refusing = ChangedRoom();
    // The corridor is the closest relative, with the same sub-records and walls, and is refused
    // all the same: what decides is the item type, not the similarity.
    CForeignRecord corridor(ITEM_CORRIDOR);
    corridor.m_flags = 0;
    refusing.SetProperties(&corridor);
    EXPECT_TRUE(refusing == ChangedRoom());
    EXPECT_FALSE(refusing.IsOnlyNameDif(&corridor));
    // In this kind 0x1 belongs to merge walls. Clearing it as the corridor does would block the
    // editing of that value, which the last check rules out.
    refusing.ClearSizeFlags();
    EXPECT_EQ(refusing.m_flags, 0xFFFFFFFFULL) << "no size flag in this kind";
    EXPECT_TRUE(refusing.IsEditingAllowed(0x1));
}

TEST(RoomProperties, StoresAndLoadsInEveryForm)
{
    // Equality covers the walls with their flag word as well, so a form that lost any of the
    // compared values would fail; the form's name is added to the message.
    CRoomProperties stored = ChangedRoom();
    ExpectRoundTrips<CRoomProperties>(
        stored, [&](const CRoomProperties& loaded, const char* form) { EXPECT_TRUE(loaded == stored) << form; });
}

TEST(RoomProperties, GoldenXml)
{
    CRoomProperties record = ChangedRoom();
    ExpectGoldenXml<CRoomProperties>(
        record, "RoomProperties.xml", [&](const CRoomProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// Laid out like the corridor file without the size, so merge walls follows directly after light
// blocking.
BinaryFileBuilder RoomFile(const FileVersion& v, const CRoomProperties& r)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, r.m_name);
    PutLightBlocking(file, v.major, v.minor, r.IsLightBlocking());
    file.Bool(r.m_mergeWalls);
    // The same gate as in the reader; both must agree, or every later item is read from the wrong
    // place.
    if (IsFileVersionAtLeast(v.major, v.minor, 27))
        file.Int(r.m_opacity);
    PutSolidFill(file, r.m_fill);
    PutTexture(file, r.m_texture, v.major, v.minor);
    PutShadow(file, r.m_innerStroke);
    PutShadow(file, r.m_outerStroke);
    PutWalls(file, r.m_walls, v.major, v.minor);
    return file;
}

TEST(RoomProperties, OlderFilesReadOpacityFrom27)
{
    const CRoomProperties stored = ChangedRoom();
    for (const FileVersion& v : kOlderVersions) {
        // Starts from defaults, so opacity stays 100 for files before 0.27, while 45 comes from
        // the file after that.
        CRoomProperties loaded;
        LoadOlderFile(loaded, RoomFile(v, stored), v);
        EXPECT_EQ(loaded.m_opacity, IsFileVersionAtLeast(v.major, v.minor, 27) ? 45 : 100) << VersionName(v);
        EXPECT_TRUE(loaded.m_mergeWalls) << VersionName(v);
        // The walls are the last item written, so a correct notch position also shows that all
        // items before them were read at the right length.
        EXPECT_EQ(loaded.m_walls.m_notchPosition, NOTCH_POSITION_INSIDE) << VersionName(v);
        EXPECT_TRUE(loaded.m_innerStroke == stored.m_innerStroke) << VersionName(v);
    }
}

}  // namespace
