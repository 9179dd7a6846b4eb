// The travel route and railroad records: plain line records with six values under bits 0x4 to
// 0x80 (bits 0x1 and 0x2 stand for nothing); both compare the whole main flag word, keep the
// base reset and have no size bits to clear.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/overland/RailroadProperties.h"
#include "properties/overland/SearouteProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Makes one table row: name, flag bit, setter and equality test. The value is pasted into a lambda
// without captures, so it must be a constant expression or a temporary such as a Color, not a
// local variable.
#define LINE_FIELD(R, name, bit, member, value)                                                                       \
    {                                                                                                                 \
        name, bit, [](R& r) { r.member = value; }, [](const R& a, const R& b) { return a.member == b.member; }        \
    }

// The values differ from the defaults, for example size 6 against 4 and opacity 70 against 100.
// The older-file test below writes the same values by hand, so a change here must be made there
// too.
FieldTable<CSearouteProperties> RouteFields()
{
    using R = CSearouteProperties;
    return {
        LINE_FIELD(R, "size", 0x4, m_size, 6),
        LINE_FIELD(R, "opacity", 0x8, m_opacity, 70),
        LINE_FIELD(R, "line style", 0x10, m_lineStyle, OUTLINE_STYLE_DOT),
        LINE_FIELD(R, "colour", 0x20, m_color, Color(0xFF640028U)),
        LINE_FIELD(R, "end cap", 0x40, m_endCap, LINE_TOOL_CAP_CIRCLE),
        LINE_FIELD(R, "cap size", 0x80, m_capSize, 3),
    };
}

// The rows are in the order of the flag bits, which is not the order in the file: there the two
// spacing values come before style and colour. Automatic spacing is set to false because its
// default is true.
FieldTable<CRailroadProperties> RailroadFields()
{
    using R = CRailroadProperties;
    return {
        LINE_FIELD(R, "size", 0x4, m_size, 10),
        LINE_FIELD(R, "opacity", 0x8, m_opacity, 65),
        LINE_FIELD(R, "style", 0x10, m_style, RAILROAD_STYLE_SUBWAY),
        LINE_FIELD(R, "colour", 0x20, m_color, Color(0xFF333333U)),
        LINE_FIELD(R, "cross-tie spacing", 0x40, m_crossTieSpacing, 20),
        LINE_FIELD(R, "automatic spacing", 0x80, m_autoSpacing, false),
    };
}

#undef LINE_FIELD

CSearouteProperties ChangedRoute()
{
    // The table covers only the values under main flag bits. The name has its own flag word and is
    // set separately.
    CSearouteProperties r = ChangedRecord(RouteFields());
    r.m_name.SetName("Spice Route");
    return r;
}

CRailroadProperties ChangedRailroad()
{
    CRailroadProperties r = ChangedRecord(RailroadFields());
    r.m_name.SetName("Northern Line");
    return r;
}

TEST(SearouteProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CSearouteProperties r;
    EXPECT_EQ(r.GetItemType(), ITEM_TRAVEL_ROUTE);
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_FALSE(r.IsLightBlocking());
    EXPECT_EQ(r.m_size, d.travelRouteSize);
    EXPECT_EQ(r.m_size, 4);
    EXPECT_EQ(r.m_opacity, d.travelRouteOpacity);
    EXPECT_EQ(r.m_opacity, 100);
    EXPECT_EQ(r.m_capSize, d.travelRouteCapSize);
    EXPECT_EQ(r.m_capSize, 1);
    EXPECT_EQ(r.m_lineStyle, d.travelRouteOutlineStyle);
    EXPECT_EQ(r.m_lineStyle, OUTLINE_STYLE_DASH);
    // The class constant and the factory default are defined apart from each other; this keeps
    // them equal.
    EXPECT_EQ(CSearouteProperties::DEFAULT_LINE_STYLE, d.travelRouteOutlineStyle);
    EXPECT_EQ(r.m_color, d.travelRouteColor);
    EXPECT_EQ(r.m_color.GetValue(), 0xFF002864U);
    EXPECT_EQ(r.m_endCap, d.travelRouteEndCap);
    EXPECT_EQ(r.m_endCap, LINE_TOOL_CAP_ARROW);
    EXPECT_EQ(CSearouteProperties::DEFAULT_END_CAP, d.travelRouteEndCap);

    CSearouteProperties changed = ChangedRoute();
    // Only bits 0x4 and 0x40 are set, yet all six values must return to their defaults, and the
    // word must stay 0x44.
    changed.m_flags = 0x44;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x44ULL);
    // The word must be full again before the comparison, because == includes it for this record;
    // with 0x44 the records would differ even with equal values.
    changed.m_flags = 0xFFFFFFFF;
    EXPECT_TRUE(changed == CSearouteProperties());
}

TEST(RailroadProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CRailroadProperties r;
    EXPECT_EQ(r.GetItemType(), ITEM_RAILROAD);
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_FALSE(r.IsLightBlocking());
    EXPECT_EQ(r.m_size, d.railroadSize);
    EXPECT_EQ(r.m_size, 8);
    EXPECT_EQ(r.m_opacity, d.railroadOpacity);
    EXPECT_EQ(r.m_opacity, 100);
    EXPECT_EQ(r.m_crossTieSpacing, d.railroadCrossTieSpace);
    EXPECT_EQ(r.m_crossTieSpacing, 16);
    EXPECT_EQ(r.m_style, d.railroadStyle);
    EXPECT_EQ(r.m_style, RAILROAD_STYLE_SINGLE);
    EXPECT_EQ(CRailroadProperties::DEFAULT_STYLE, d.railroadStyle);
    EXPECT_EQ(r.m_color, d.railroadColor);
    EXPECT_EQ(r.m_color.GetValue(), 0xFF000000U);
    EXPECT_EQ(r.m_autoSpacing, d.railroadAutoSpace);
    EXPECT_TRUE(r.m_autoSpacing);

    CRailroadProperties changed = ChangedRailroad();
    // As for the route, the defaults ignore the flag word: opacity, style, colour and automatic
    // spacing are reset although their bits are clear in 0x44.
    changed.m_flags = 0x44;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x44ULL);
    changed.m_flags = 0xFFFFFFFF;
    EXPECT_TRUE(changed == CRailroadProperties());
}

TEST(SearouteProperties, FieldTableOfCopyMergeAndComparison)
{
    // The same table drives all three checks, so a new value needs just one new row to be tested
    // for copy, merge and comparison.
    ExpectGuardedCopyPerBit(RouteFields(), MainFlags<CSearouteProperties>());
    ExpectMergePerField(RouteFields(), MainFlags<CSearouteProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(RouteFields(), MainFlags<CSearouteProperties>());
}

TEST(RailroadProperties, FieldTableOfCopyMergeAndComparison)
{
    ExpectGuardedCopyPerBit(RailroadFields(), MainFlags<CRailroadProperties>());
    ExpectMergePerField(RailroadFields(), MainFlags<CRailroadProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(RailroadFields(), MainFlags<CRailroadProperties>());
}

// The rules both line records share, written once for either.
template <class R>
void ExpectLineRecordRules(const R& base, const char* other, const char* kind)
{
    // The merge never touches bits 0x1 and 0x2; colours merge on red, green and blue; light
    // blocking plays no part; the name bit is cleared.
    for (const unsigned long long start : {0xFFFFFFFFULL, 0xFFFFFFFCULL}) {
        // The two start words differ only in bits 0x1 and 0x2. Since the size differs, bit 0x4 is
        // lost: 0xFFFFFFFF becomes 0xFFFFFFFB, and 0xFFFFFFFC becomes 0xFFFFFFF8.
        R mine = base;
        mine.m_flags = start;
        R theirs = base;
        theirs.m_size += 2;
        // Removes only the alpha, so 0xFF640028 becomes 0x00640028. The colour bit must survive
        // the merge.
        theirs.m_color = Color(theirs.m_color.GetValue() & 0x00FFFFFFU);
        theirs.SetLightBlocking(true);
        mine + theirs;
        EXPECT_EQ(mine.m_flags, start & ~0x4ULL) << kind;
        EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU) << kind;
        // The merge only marks the size as different; it does not take over the other record's
        // value.
        EXPECT_EQ(mine.m_size, base.m_size) << kind;
    }

    struct Case {
        const char* what;
        void (*change)(R&);
        bool equal;
        bool onlyName;
    };
    // 0xFC holds exactly the six value bits, yet it compares unequal to the full word, which shows
    // that the unused bits count as well. Alpha and light blocking do not count. A changed flag
    // word inside the name is treated as a name difference, while an empty name is not accepted as
    // a mere renaming.
    const Case cases[] = {
        {"nothing", [](R&) {}, true, false},
        {"main flag word", [](R& r) { r.m_flags = 0xFC; }, false, false},
        {"light blocking", [](R& r) { r.SetLightBlocking(true); }, true, false},
        {"colour alpha", [](R& r) { r.m_color = Color(r.m_color.GetValue() & 0x00FFFFFFU); }, true, false},
        {"name flags", [](R& r) { r.m_name.m_flags = 0; }, false, true},
        {"empty name", [](R& r) { r.m_name.Set(""); }, false, false},
        {"name and main flag word",
            [](R& r) {
                r.m_name.Set("Other");
                r.m_flags = 0xFC;
            },
            false, false},
        {"name and opacity",
            [](R& r) {
                r.m_name.Set("Other");
                r.m_opacity = 1;
            },
            false, false},
    };
    for (const Case& c : cases) {
        R changed = base;
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal) << kind << ": " << c.what;
        EXPECT_EQ(base != changed, !c.equal) << kind << ": " << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&changed), c.onlyName) << kind << ": " << c.what;
    }
    R renamed = base;
    // The name passed in must be non-empty and differ from that of the base, or IsOnlyNameDif
    // would return false.
    renamed.m_name.Set(other);
    EXPECT_TRUE(base.IsOnlyNameDif(&renamed)) << kind;

    // Copy: the main flag word, the name, never light blocking; clone as default plus copy.
    R source = base;
    source.SetLightBlocking(true);
    // With the opacity bit clear, the target keeps the default opacity of a new record instead of
    // taking 70 or 65 from the base. The word is still copied, including the cleared bit.
    source.m_flags &= ~0x8ULL;
    R target;
    target = source;
    EXPECT_EQ(target.m_flags, source.m_flags) << kind;
    EXPECT_EQ(target.m_opacity, R().m_opacity) << kind;
    EXPECT_EQ(target.m_name.GetName(), base.m_name.GetName()) << kind;
    EXPECT_FALSE(target.IsLightBlocking()) << kind;
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_TRUE(dynamic_cast<const R&>(*clone) == target) << kind;

    // Base reset, no size bits, other kinds refused.
    R flags = base;
    // Bit 0x4 guards the size of these records, yet ClearSizeFlags must leave it set, as it has no
    // effect here.
    flags.m_flags = 0x4;
    flags.m_name.m_flags = 0;
    flags.ClearSizeFlags();
    EXPECT_EQ(flags.m_flags, 0x4ULL) << kind;
    flags.ResetFlags();
    EXPECT_EQ(flags.m_flags, 0xFFFFFFFFULL) << kind;
    EXPECT_EQ(flags.m_name.m_flags, 0xFFFFU) << kind;

    R refusing = base;
    CForeignRecord road(ITEM_ROAD);
    // The word 0 makes a wrong copy visible: if the foreign record were accepted, its flag word
    // would arrive too, and == would then fail.
    road.m_flags = 0;
    refusing.SetProperties(&road);
    refusing.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(refusing == base) << kind;
    EXPECT_FALSE(refusing.IsOnlyNameDif(&road)) << kind;
}

TEST(SearouteProperties, SharedLineRecordRules)
{
    // The record type is deduced from the first argument. The second is the new name for the
    // renaming check, and the third labels the failure messages.
    ExpectLineRecordRules(ChangedRoute(), "Salt Route", "travel route");
}

TEST(RailroadProperties, SharedLineRecordRules)
{
    ExpectLineRecordRules(ChangedRailroad(), "Southern Line", "railroad");
}

TEST(SearouteProperties, StoresAndLoadsInEveryForm)
{
    CSearouteProperties stored = ChangedRoute();
    // The alpha 0x40 is not opaque, so a store that drops it or forces it to 0xFF is noticed. As
    // == ignores alpha, the colour is also compared directly.
    stored.m_color = Color(0x40640028U);
    ExpectRoundTrips<CSearouteProperties>(stored, [&](const CSearouteProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.m_color, stored.m_color) << form;
    });
}

TEST(RailroadProperties, StoresAndLoadsInEveryForm)
{
    CRailroadProperties stored = ChangedRailroad();
    // Light blocking is not part of ==, so it is checked on its own after loading.
    stored.SetLightBlocking(true);
    ExpectRoundTrips<CRailroadProperties>(stored, [&](const CRailroadProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_TRUE(loaded.IsLightBlocking()) << form;
    });
}

TEST(SearouteProperties, GoldenXml)
{
    CSearouteProperties record = ChangedRoute();
    // The record loaded back must equal the one that was stored, in addition to the match with the
    // expected XML.
    ExpectGoldenXml<CSearouteProperties>(
        record, "SearouteProperties.xml", [&](const CSearouteProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(RailroadProperties, GoldenXml)
{
    CRailroadProperties record = ChangedRailroad();
    ExpectGoldenXml<CRailroadProperties>(
        record, "RailroadProperties.xml", [&](const CRailroadProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(SearouteProperties, OlderFilesAndEnumerationsOutOfRange)
{
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        file.Bool(true).String("Spice Route");
        PutLightBlocking(file, v.major, v.minor, false);
        // The values follow the file order: size, opacity, line style, colour, end cap, cap size.
        // They are those of the changed route, so the whole record can be compared.
        file.Int(6).Int(70).Int(OUTLINE_STYLE_DOT).UInt(0xFF640028U).Int(LINE_TOOL_CAP_CIRCLE).Int(3);
        CSearouteProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_TRUE(loaded == ChangedRoute()) << VersionName(v);
    }
    BinaryFileBuilder file(0, 27);
    // The 5 in the place of the line style and the second 6, in the place of the end cap, are
    // outside their enumerations. The first 6 is an ordinary size.
    file.Bool(true).String("").Bool(false).Int(6).Int(70).Int(5).UInt(0xFF640028U).Int(6).Int(3);
    // Loading starts from a record with a dotted line and a circle cap. The expected dash and
    // arrow can therefore come only from the fallback, not from values left untouched.
    CSearouteProperties loaded = ChangedRoute();
    LoadOlderFile(loaded, file, {0, 27});
    EXPECT_EQ(loaded.m_lineStyle, OUTLINE_STYLE_DASH) << "an unknown style becomes the default";
    EXPECT_EQ(loaded.m_endCap, LINE_TOOL_CAP_ARROW) << "an unknown cap becomes the default";
}

TEST(RailroadProperties, OlderFilesAndEnumerationsOutOfRange)
{
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        file.Bool(true).String("Northern Line");
        PutLightBlocking(file, v.major, v.minor, false);
        // In the file, cross-tie spacing and automatic spacing precede style and colour, unlike in
        // the flag bits.
        file.Int(10).Int(65).Int(20).Bool(false).Int(RAILROAD_STYLE_SUBWAY).UInt(0xFF333333U);
        CRailroadProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_TRUE(loaded == ChangedRailroad()) << VersionName(v);
    }
    BinaryFileBuilder file(0, 27);
    // The style is -3, so this covers a value below the range, where the route test uses values
    // above it.
    file.Bool(true).String("").Bool(false).Int(10).Int(65).Int(20).Bool(false).Int(-3).UInt(0xFF333333U);
    // The style is subway before loading, so the expected single style shows that the bad value
    // was replaced, not skipped.
    CRailroadProperties loaded = ChangedRailroad();
    LoadOlderFile(loaded, file, {0, 27});
    EXPECT_EQ(loaded.m_style, RAILROAD_STYLE_SINGLE) << "an unknown style becomes the default";
}

}  // namespace
