// The line record: seven values, comparison and IsOnlyNameDif with the whole main flag word, the
// base's ResetFlags and ClearSizeFlags, and storage.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/annotation/LineProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// One row of the table: the flag bit, a lambda that writes the changed value and a lambda that
// compares it. Both lambdas are built from the same member argument, so a row cannot change one
// member and compare another.
#define LINE_FIELD(name, bit, member, value)                                                                 \
    {                                                                                                        \
        name, bit, [](CLineProperties& l) { l.member = value; },                                             \
            [](const CLineProperties& a, const CLineProperties& b) { return a.member == b.member; }          \
    }

// Each value here must differ from the default in CDefaults (size 9 against 4, cap size 3 against
// 1, opacity 65 against 100). With an equal value, a skipped copy would look the same as a done
// one.
FieldTable<CLineProperties> LineFields()
{
    return {
        LINE_FIELD("size", 0x4, m_size, 9),
        LINE_FIELD("cap size", 0x100, m_capSize, 3),
        LINE_FIELD("opacity", 0x8, m_opacity, 65),
        LINE_FIELD("style", 0x10, m_style, OUTLINE_STYLE_DASH_DOT),
        LINE_FIELD("colour", 0x20, m_color, Color(0xFF804020U)),
        LINE_FIELD("end cap", 0x40, m_endCap, LINE_TOOL_CAP_CIRCLE),
        LINE_FIELD("start cap", 0x80, m_startCap, LINE_TOOL_CAP_OPEN_ARROW),
    };
}

#undef LINE_FIELD

// The name is set apart from the table because its flags live in a word of their own,
// m_name.m_flags, and it has no bit among the rows.
CLineProperties ChangedLine()
{
    CLineProperties l = ChangedRecord(LineFields());
    l.m_name.SetName("Trade Route");
    return l;
}

TEST(LineProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Most values are checked twice, against CDefaults and against a literal, so a changed factory
    // default fails here even while record and defaults still agree.
    const CDefaults d;
    const CLineProperties l;
    EXPECT_EQ(l.GetItemType(), ITEM_LINE);
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(l.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(l.m_name.GetName().empty());
    EXPECT_FALSE(l.IsLightBlocking());
    EXPECT_EQ(l.m_size, d.lineSize);
    EXPECT_EQ(l.m_size, 4);
    EXPECT_EQ(l.m_capSize, d.lineCapSize);
    EXPECT_EQ(l.m_capSize, 1);
    EXPECT_EQ(l.m_opacity, d.lineOpacity);
    EXPECT_EQ(l.m_opacity, 100);
    EXPECT_EQ(l.m_style, d.lineOutlineStyle);
    EXPECT_EQ(l.m_style, OUTLINE_STYLE_SOLID);
    EXPECT_EQ(l.m_color, d.lineColor);
    EXPECT_EQ(l.m_color.GetValue(), 0xFF002864U);
    EXPECT_EQ(l.m_endCap, d.lineEndCap);
    EXPECT_EQ(l.m_startCap, d.lineStartCap);
    EXPECT_EQ(l.m_endCap, LINE_TOOL_CAP_ARROW);
    EXPECT_EQ(l.m_startCap, LINE_TOOL_CAP_ARROW);

    // With 0x8 alone, just the opacity bit is set, yet size and start cap return to their defaults
    // as well. Taking values from CDefaults is therefore not guarded by the flag word, and it
    // leaves that word as it was.
    CLineProperties named = ChangedLine();
    named.m_flags = 0x8;
    named.SetProperties(CDefaults());
    EXPECT_EQ(named.m_name.GetName(), "Trade Route") << "the name is left alone";
    EXPECT_EQ(named.m_flags, 0x8ULL);
    EXPECT_EQ(named.m_size, 4);
    EXPECT_EQ(named.m_startCap, LINE_TOOL_CAP_ARROW);
}

TEST(LineProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = LineFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CLineProperties>());
    ExpectMergePerField(fields, MainFlags<CLineProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CLineProperties>());
}

TEST(LineProperties, ComparisonAndIsOnlyNameDif)
{
    const CLineProperties base = ChangedLine();
    // The change is a plain function pointer, so the lambdas below must not capture. The two
    // expected results are separate because they are not opposites: an emptied name makes the
    // records unequal without counting as a name-only difference.
    struct Case {
        const char* what;
        void (*change)(CLineProperties&);
        bool equal;
        bool onlyName;
    };
    // The base colour is 0xFF804020, so 0x20804020 differs in alpha alone and still compares
    // equal. The main flag word does count, both for == and for IsOnlyNameDif.
    const Case cases[] = {
        {"nothing", [](CLineProperties&) {}, true, false},
        {"colour alpha", [](CLineProperties& l) { l.m_color = Color(0x20804020U); }, true, false},
        {"light blocking (not a light-blocking kind)", [](CLineProperties& l) { l.SetLightBlocking(false); }, true,
            false},
        {"main flag word", [](CLineProperties& l) { l.m_flags = 0xFF; }, false, false},
        {"name flags", [](CLineProperties& l) { l.m_name.m_flags = 0; }, false, true},
        {"name", [](CLineProperties& l) { l.m_name.Set("Old Route"); }, false, true},
        {"other name empty", [](CLineProperties& l) { l.m_name.Set(""); }, false, false},
        {"name and main flag word",
            [](CLineProperties& l) {
                l.m_name.Set("Old Route");
                l.m_flags = 0xFF;
            },
            false, false},
        {"name and cap size",
            [](CLineProperties& l) {
                // ChangedLine has cap size 3, so 2 is a real second difference and the changed
                // name no longer stands alone.
                l.m_name.Set("Old Route");
                l.m_capSize = 2;
            },
            false, false},
    };
    for (const Case& c : cases) {
        // Copy construction takes the name and all flag words along, as the "nothing" case proves.
        // A fresh copy per case keeps one change from leaking into the next.
        CLineProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(LineProperties, MergeClearsTheNameBitAndNeverLightBlocking)
{
    CLineProperties mine;
    // Both names are equal on purpose: the merge still clears bit 0x1 of the name's word, 0xFFFF
    // to 0xFFFE.
    mine.m_name.SetName("Same");
    CLineProperties other;
    other.m_name.SetName("Same");
    other.SetLightBlocking(true);
    // The + operator works in place: it changes the flags of its left operand and returns a
    // reference to it, not a new record.
    CLineProperties& result = mine + other;
    EXPECT_EQ(&result, &mine);
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);

    // Declared first and assigned afterwards, so that operator= runs and not the copy constructor.
    CLineProperties target;
    target = other;
    EXPECT_FALSE(target.IsLightBlocking()) << "light blocking is never copied in this kind";
}

TEST(LineProperties, BaseResetAndSizeFlagsCloneAndKindChecks)
{
    CLineProperties l;
    l.m_flags = 0x4;
    l.ClearSizeFlags();
    EXPECT_EQ(l.m_flags, 0x4ULL) << "the size bit is never cleared by ClearSizeFlags";
    // Both flag words are now off their full value, so ResetFlags has to restore each of them to
    // pass.
    l.m_name.m_flags = 0;
    l.ResetFlags();
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(l.m_name.m_flags, 0xFFFFU);

    CLineProperties source = ChangedLine();
    // 0x40 is the end cap's bit. The clone is a guarded copy: it takes the circle end cap and the
    // flag word, while start cap and size stay at the defaults of a new record.
    source.m_flags = 0x40;
    // The caller owns what Clone returns, hence the unique_ptr.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CLineProperties&>(*clone);
    EXPECT_EQ(cloned.m_endCap, LINE_TOOL_CAP_CIRCLE);
    EXPECT_EQ(cloned.m_startCap, LINE_TOOL_CAP_ARROW);
    EXPECT_EQ(cloned.m_size, 4);
    EXPECT_EQ(cloned.m_flags, 0x40ULL);

    CLineProperties target = ChangedLine();
    const CLineProperties before = target;
    // A record of another kind must be ignored as a whole. Its flag word is 0, and == compares
    // that word, so even a copy of the flags alone would be noticed.
    CForeignRecord windrose(ITEM_WINDROSE);
    windrose.m_flags = 0;
    target.SetProperties(&windrose);
    EXPECT_TRUE(target == before);
    EXPECT_FALSE(target.IsOnlyNameDif(&windrose));
    // Through the base pointer a record of the same kind is accepted, and its flag word 0x40
    // arrives with it.
    CItemProperties* asBase = &target;
    asBase->SetProperties(&source);
    EXPECT_EQ(target.m_flags, 0x40ULL);
}

TEST(LineProperties, StoresAndLoadsInEveryForm)
{
    CLineProperties stored = ChangedLine();
    ExpectRoundTrips<CLineProperties>(stored, [&](const CLineProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
    });
}

TEST(LineProperties, GoldenXml)
{
    CLineProperties record = ChangedLine();
    ExpectGoldenXml<CLineProperties>(
        record, "LineProperties.xml", [&](const CLineProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(LineProperties, LoadsOlderVersions)
{
    // The versions lie on both sides of the light-blocking change: of these four, 0.22 alone loads
    // it as true.
    const FileVersion versions[] = {{0, 19}, {0, 21}, {0, 22}, {1, 0}};
    for (const FileVersion& v : versions) {
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, ChangedLine().m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        // The order of the calls is the order in the file: size, opacity, style, colour, then cap
        // size. It differs from the order of the flag bits, where cap size has the highest one.
        file.Int(9).Int(65).Int(OUTLINE_STYLE_DASH_DOT).UInt(0xFF804020U).Int(3);
        file.Int(LINE_TOOL_CAP_OPEN_ARROW).Int(LINE_TOOL_CAP_CIRCLE);  // start cap, then end cap
        CLineProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        loaded.SetLightBlocking(false);
        EXPECT_TRUE(loaded == ChangedLine()) << VersionName(v);
    }
}

TEST(LineProperties, LoadedEnumerationsOutOfRangeBecomeDefaults)
{
    CLineProperties stored;
    // Neither 5 for the style nor 6 and -2 for the caps is accepted on loading, so values past
    // either end are covered.
    stored.m_style = static_cast<OutlineStyle>(5);
    stored.m_startCap = static_cast<LineToolCap>(6);
    stored.m_endCap = static_cast<LineToolCap>(-2);
    for (Form form : kAllForms) {
        CLineProperties loaded;
        // Valid values other than the defaults are put in first. If loading merely skipped a bad
        // number, these would remain and the checks below would fail.
        loaded.m_style = OUTLINE_STYLE_DOT;
        loaded.m_startCap = LINE_TOOL_CAP_NONE;
        loaded.m_endCap = LINE_TOOL_CAP_SQUARE;
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.m_style, OUTLINE_STYLE_SOLID) << FormName(form);
        EXPECT_EQ(loaded.m_startCap, LINE_TOOL_CAP_ARROW) << FormName(form);
        EXPECT_EQ(loaded.m_endCap, LINE_TOOL_CAP_ARROW) << FormName(form);
    }
}

}  // namespace
