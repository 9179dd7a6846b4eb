// The wind rose record: six values, four level lines and two circle lines; comparison and
// IsOnlyNameDif without the main flag word; the level lines assigned and merged entry by entry;
// six "OutlineProp" groups read back by position.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/annotation/WindroseProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Setter and getter are passed separately, since the wind rose is reached through methods and not
// through its members. The row thus tests both of them together with the bit.
#define WINDROSE_FIELD(name, bit, setter, getter, value)                                                    \
    {                                                                                                        \
        name, bit, [](CWindroseProperties& w) { w.setter(value); },                                          \
            [](const CWindroseProperties& a, const CWindroseProperties& b) { return a.getter() == b.getter(); } \
    }

// The six values use bits 0x1 to 0x20. The lines have no row, because each carries its own flag
// word and no bit in the main one. Fractions such as 75.5 and 300.25 are exact in binary, so
// comparing the doubles with == is sound.
FieldTable<CWindroseProperties> WindroseFields()
{
    return {
        WINDROSE_FIELD("inner radius", 0x1, SetInnerRadius, GetInnerRadius, 75.5),
        WINDROSE_FIELD("outer radius", 0x2, SetOuterRadius, GetOuterRadius, 300.25),
        WINDROSE_FIELD("line reach", 0x4, SetLineReach, GetLineReach, WINDROSE_LINE_REACH_CUSTOM),
        WINDROSE_FIELD("custom line length", 0x8, SetCustomLineLength, GetCustomLineLength, 1200.5),
        WINDROSE_FIELD("cardinal levels", 0x10, SetCardinalLevels, GetCardinalLevels, 1),
        WINDROSE_FIELD("sweep angle", 0x20, SetSweepAngle, GetSweepAngle, 180),
    };
}

#undef WINDROSE_FIELD

// An outline with the given size and colour, every flag set.
CPropertyOutline Line(int size, Color color)
{
    CPropertyOutline line;
    line.Set(true, size, OUTLINE_STYLE_DASH, color, 70, "Dots.png", "Cartography");
    return line;
}

// Every value changed, each of the six lines its own size (1 to 6), every flag set.
CWindroseProperties ChangedWindrose()
{
    CWindroseProperties w = ChangedRecord(WindroseFields());
    w.m_name.SetName("North Star");
    // Distinct sizes and colours make a swapped line visible: level 2, for example, gets size 3
    // and colour 0xFF100002. The setter copies them in full because Line sets every flag.
    for (int level = 0; level < 4; ++level)
        w.SetCardinalLineProperties(level, Line(level + 1, Color(0xFF100000U + level)));
    w.SetInnerCircleLineProperties(Line(5, Color(0xFF200000U)));
    w.SetOuterCircleLineProperties(Line(6, Color(0xFF300000U)));
    return w;
}

// All six lines start from the same windroseOutline defaults, so one check serves level lines and
// circle lines. The label what tells which of them failed.
void ExpectDefaultLine(const CPropertyOutline& line, const CDefaults& d, const char* what)
{
    EXPECT_TRUE(line.GetShow()) << what;
    EXPECT_EQ(line.GetSize(), d.windroseOutlineSize) << what;
    EXPECT_EQ(line.GetSize(), 2) << what;
    EXPECT_EQ(line.GetStyle(), d.windroseOutlineStyle) << what;
    EXPECT_EQ(line.GetColor(), d.windroseOutlineColor) << what;
    EXPECT_EQ(line.GetColor().GetValue(), 0xFF000000U) << what;
    EXPECT_EQ(line.GetOpacity(), d.windroseOutlineOpacity) << what;
    EXPECT_EQ(line.m_flags, 0xFFFFU) << what;
    // An outline's texture has values of its own. By default both of its texts are empty and its
    // colour is 0, which is fully transparent.
    const CPropertyTexture texture = line.GetTexture();
    EXPECT_TRUE(texture.GetTextureName().empty()) << what;
    EXPECT_TRUE(texture.GetCategoryName().empty()) << what;
    EXPECT_EQ(texture.GetColor().GetValue(), 0U) << what;
    EXPECT_EQ(texture.GetBlendMode(), BLEND_MODE_ADDITIVE) << what;
}

TEST(WindroseProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CWindroseProperties w;
    EXPECT_EQ(w.GetItemType(), ITEM_WINDROSE);
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(w.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_name.GetName(), d.windroseName);
    EXPECT_TRUE(w.m_name.GetName().empty());
    EXPECT_FALSE(w.IsLightBlocking());
    EXPECT_EQ(w.GetInnerRadius(), d.windroseInnerCircle);
    EXPECT_EQ(w.GetInnerRadius(), 50.0);
    EXPECT_EQ(w.GetOuterRadius(), d.windroseOuterCircle);
    EXPECT_EQ(w.GetOuterRadius(), 250.0);
    EXPECT_EQ(w.GetLineReach(), d.windroseLineReach);
    EXPECT_EQ(w.GetLineReach(), WINDROSE_LINE_REACH_MAP_EDGE);
    EXPECT_EQ(w.GetCustomLineLength(), d.windroseCustomLineLength);
    EXPECT_EQ(w.GetCustomLineLength(), 1000.0);
    EXPECT_EQ(w.GetCardinalLevels(), d.windroseLevel);
    EXPECT_EQ(w.GetCardinalLevels(), 3);
    EXPECT_EQ(w.GetSweepAngle(), d.windroseSweepAngle);
    EXPECT_EQ(w.GetSweepAngle(), 360);
    // There are four level lines whatever GetCardinalLevels returns. Its default is 3, and the
    // line at index 3 is checked as well.
    for (int level = 0; level < 4; ++level)
        ExpectDefaultLine(w.GetCardinalLineProperties(level), d, "level line");
    ExpectDefaultLine(w.GetInnerCircleLineProperties(), d, "inner circle");
    ExpectDefaultLine(w.GetOuterCircleLineProperties(), d, "outer circle");
}

TEST(WindroseProperties, SetPropertiesFromDefaults)
{
    CWindroseProperties w = ChangedWindrose();
    // The flag words are set to recognisable values first, so that the checks below can tell which
    // of them survive SetProperties.
    w.m_flags = 0x21;
    for (int level = 0; level < 4; ++level) {
        // This is a local copy. The cleared word reaches the record when the line is handed back
        // to the setter.
        CPropertyOutline line = w.GetCardinalLineProperties(level);
        line.m_flags = 0;
        w.SetCardinalLineProperties(level, line);
    }
    // The circle line gets 0x3 instead of 0, again by way of a copy, to show that its word is
    // treated unlike those of the level lines.
    CPropertyOutline circle = w.GetInnerCircleLineProperties();
    circle.m_flags = 0x3;
    w.SetInnerCircleLineProperties(circle);

    // Changing two defaults proves that the values come from the object passed in and not from
    // built-in constants.
    CDefaults d;
    d.windroseName = "Compass";
    d.windroseInnerCircle = 70;
    w.SetProperties(d);
    EXPECT_EQ(w.m_name.GetName(), "Compass") << "the name comes from the defaults";
    EXPECT_EQ(w.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(w.GetInnerRadius(), 70.0);
    EXPECT_EQ(w.m_flags, 0x21ULL) << "the main flag word is left alone";
    // The words were set to 0 above. Coming back as 0xFFFF shows that the level lines are replaced
    // as a whole and not filled in.
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(w.GetCardinalLineProperties(level).m_flags, 0xFFFFU) << "the level lines are made anew";
        EXPECT_EQ(w.GetCardinalLineProperties(level).GetSize(), 2);
    }
    // The inner circle's size goes from 5 back to 2 while its word stays 0x3, so here the values
    // are written into the existing line.
    EXPECT_EQ(w.GetInnerCircleLineProperties().m_flags, 0x3U) << "the circle lines keep their flag words";
    EXPECT_EQ(w.GetInnerCircleLineProperties().GetSize(), 2);
    EXPECT_TRUE(w.GetInnerCircleLineProperties().GetShow());

    CWindroseProperties named = ChangedWindrose();
    named.SetProperties(CDefaults());
    EXPECT_TRUE(named.m_name.GetName().empty()) << "the built-in defaults empty the name";
}

TEST(WindroseProperties, FieldTableOfCopyAndMerge)
{
    const auto fields = WindroseFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CWindroseProperties>());
    ExpectMergePerField(fields, MainFlags<CWindroseProperties>(), 0xFFFFFFFFULL);
    // Comparison is tested by hand: two default records, one value changed in the second. Since ==
    // ignores the main flag word for this kind, the difference must come from the value.
    for (const auto& f : fields) {
        CWindroseProperties a;
        CWindroseProperties b;
        f.change(b);
        EXPECT_FALSE(a == b) << f.name;
    }
}

TEST(WindroseProperties, LinesAreAssignedEntryByEntryWithTheirOwnFlags)
{
    CWindroseProperties source = ChangedWindrose();
    // With the main word and the name's word at 0, none of the six values and no name text may be
    // copied. Whatever still arrives is governed by the lines' own words.
    source.m_flags = 0;
    source.m_name.m_flags = 0;
    CPropertyOutline line2 = source.GetCardinalLineProperties(2);
    // Level 2 keeps its size bit alone, so one line tests the guard per value while the other
    // lines are copied in full.
    line2.m_flags = CPropertyOutline::FLAG_SIZE;
    source.SetCardinalLineProperties(2, line2);
    CWindroseProperties target;
    target = source;
    EXPECT_EQ(target.m_flags, 0ULL);
    // The source holds 75.5, but its bit 0x1 is clear, so the target keeps the default.
    EXPECT_EQ(target.GetInnerRadius(), 50.0);
    EXPECT_EQ(target.GetCardinalLineProperties(0).GetSize(), 1);
    EXPECT_EQ(target.GetCardinalLineProperties(3).GetSize(), 4);
    // Size 3 crosses over, but the source's colour 0xFF100002 does not, and the default black
    // remains.
    EXPECT_EQ(target.GetCardinalLineProperties(2).GetSize(), 3);
    EXPECT_EQ(target.GetCardinalLineProperties(2).GetColor().GetValue(), 0xFF000000U) << "colour bit clear";
    EXPECT_EQ(target.GetCardinalLineProperties(2).m_flags, CPropertyOutline::FLAG_SIZE);
    EXPECT_EQ(target.GetInnerCircleLineProperties().GetSize(), 5);
    EXPECT_EQ(target.GetOuterCircleLineProperties().GetSize(), 6);
    EXPECT_TRUE(target.m_name.GetName().empty());
    // The name's flag word is copied even though the text it guards is not.
    EXPECT_EQ(target.m_name.m_flags, 0U);

    // Cloning must obey the same guards as assigning to a new record, so the clone equals target
    // and not source.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CWindroseProperties&>(*clone);
    EXPECT_TRUE(cloned == target);
}

TEST(WindroseProperties, SetCardinalLinePropertiesIsTheGuardedAssignment)
{
    CWindroseProperties w;
    CPropertyOutline line;
    // Every value differs from the defaults, but the next line leaves the colour bit alone.
    // Anything else that shows up in the entry would have passed the guard wrongly.
    line.Set(false, 9, OUTLINE_STYLE_DOT, Color(0xFF00FF00U), 10, "Sand.png", "Terrain");
    line.m_flags = CPropertyOutline::FLAG_COLOR;
    // The texture has its own word and is edited as a copy, so it must be put back with SetTexture
    // before the line is used.
    CPropertyTexture texture = line.GetTexture();
    texture.m_flags = 0;
    line.SetTexture(texture);
    w.SetCardinalLineProperties(2, line);

    const CPropertyOutline entry = w.GetCardinalLineProperties(2);
    EXPECT_EQ(entry.GetColor().GetValue(), 0xFF00FF00U);
    // Show, size and opacity keep the defaults true, 2 and 100 instead of false, 9 and 10, while
    // the entry takes over the flag word as it is.
    EXPECT_TRUE(entry.GetShow());
    EXPECT_EQ(entry.GetSize(), 2);
    EXPECT_EQ(entry.GetOpacity(), 100);
    EXPECT_EQ(entry.m_flags, CPropertyOutline::FLAG_COLOR);
    // The texture's word is replaced by 0, yet its name stays empty: the guard also works one
    // level further down.
    EXPECT_EQ(entry.GetTexture().m_flags, 0U);
    EXPECT_TRUE(entry.GetTexture().GetTextureName().empty());
    const CWindroseProperties fresh;
    // Comparing the other three entries with a new record shows that the level argument selected
    // entry 2 and no other.
    for (int level : {0, 1, 3})
        EXPECT_TRUE(w.GetCardinalLineProperties(level) == fresh.GetCardinalLineProperties(level)) << level;
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL);

    // Levels outside 0 to 3 are refused.
    CWindroseProperties other;
    // These are the first index past the end and the first one below the start. The record must
    // stay equal to a new one.
    other.SetCardinalLineProperties(4, line);
    other.SetCardinalLineProperties(-1, line);
    EXPECT_TRUE(other == fresh);
    // Reading outside the range is allowed and yields an outline equal to a default-constructed
    // one.
    EXPECT_TRUE(other.GetCardinalLineProperties(4) == CPropertyOutline());

    // The circle setters apply the same guard: the colour arrives, while the size stays 2 and does
    // not become 9.
    CWindroseProperties circles;
    circles.SetOuterCircleLineProperties(line);
    EXPECT_EQ(circles.GetOuterCircleLineProperties().GetColor().GetValue(), 0xFF00FF00U);
    EXPECT_EQ(circles.GetOuterCircleLineProperties().GetSize(), 2);
    circles.SetInnerCircleLineProperties(line);
    EXPECT_EQ(circles.GetInnerCircleLineProperties().m_flags, CPropertyOutline::FLAG_COLOR);
}

TEST(WindroseProperties, MergeOfTheLines)
{
    CWindroseProperties mine;
    mine.m_name.SetName("Same");
    CWindroseProperties other;
    other.m_name.SetName("Same");
    // One level line differs in colour and the inner circle in size, so each merge result can be
    // traced to one changed value.
    CPropertyOutline ordinal = other.GetCardinalLineProperties(1);
    ordinal.SetColor(Color(0xFF0000FFU));
    other.SetCardinalLineProperties(1, ordinal);
    CPropertyOutline inner = other.GetInnerCircleLineProperties();
    inner.SetSize(7);
    other.SetInnerCircleLineProperties(inner);

    CWindroseProperties& result = mine + other;
    EXPECT_EQ(&result, &mine);
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL) << "nothing in the main flag word";
    // The names are equal, and the merge still clears bit 0x1 of the name's word.
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    // A difference within a line clears a bit in that line's own word. The lines that agree keep
    // 0xFFFF, and the main word does not show that any line differs.
    EXPECT_EQ(mine.GetCardinalLineProperties(1).m_flags, 0xFFFFU & ~CPropertyOutline::FLAG_COLOR);
    for (int level : {0, 2, 3})
        EXPECT_EQ(mine.GetCardinalLineProperties(level).m_flags, 0xFFFFU) << level;
    EXPECT_EQ(mine.GetInnerCircleLineProperties().m_flags, 0xFFFFU & ~CPropertyOutline::FLAG_SIZE);
    EXPECT_EQ(mine.GetOuterCircleLineProperties().m_flags, 0xFFFFU);
    EXPECT_EQ(mine.GetCardinalLineProperties(1).GetColor().GetValue(), 0xFF000000U) << "values never change";
}

TEST(WindroseProperties, ComparisonAndIsOnlyNameDif)
{
    const CWindroseProperties base = ChangedWindrose();
    struct Case {
        const char* what;
        void (*change)(CWindroseProperties&);
        bool equal;
        bool onlyName;
    };
    // The main flag word counts neither for == nor for IsOnlyNameDif in this kind, unlike in the
    // line record. The flag words of the outlines and of the name do count for ==.
    const Case cases[] = {
        {"nothing", [](CWindroseProperties&) {}, true, false},
        {"main flag word", [](CWindroseProperties& w) { w.m_flags = 0x3; }, true, false},
        {"light blocking (not a light-blocking kind)", [](CWindroseProperties& w) { w.SetLightBlocking(true); }, true,
            false},
        {"a level line", [](CWindroseProperties& w) {
             CPropertyOutline line = w.GetCardinalLineProperties(3);
             line.SetOpacity(1);
             w.SetCardinalLineProperties(3, line);
         }, false, false},
        {"a level line's flag word", [](CWindroseProperties& w) {
             // With its word at 0 the setter copies no value, so the entry differs from the base
             // in its flag word alone, and that is enough to make the records unequal.
             CPropertyOutline line = w.GetCardinalLineProperties(0);
             line.m_flags = 0;
             w.SetCardinalLineProperties(0, line);
         }, false, false},
        {"outer circle", [](CWindroseProperties& w) {
             CPropertyOutline line = w.GetOuterCircleLineProperties();
             line.SetShow(false);
             w.SetOuterCircleLineProperties(line);
         }, false, false},
        {"name flags", [](CWindroseProperties& w) { w.m_name.m_flags = 0; }, false, true},
        {"other name empty", [](CWindroseProperties& w) { w.m_name.Set(""); }, false, false},
        {"name", [](CWindroseProperties& w) { w.m_name.Set("South Star"); }, false, true},
        {"name and main flag word",
            [](CWindroseProperties& w) {
                // Even together with a new name, the changed main word is ignored, so the name
                // remains the sole difference.
                w.m_name.Set("South Star");
                w.m_flags = 0x3;
            },
            false, true},
        {"name and sweep angle",
            [](CWindroseProperties& w) {
                // ChangedWindrose has a sweep angle of 180, so 90 is a real second difference.
                w.m_name.Set("South Star");
                w.SetSweepAngle(90);
            },
            false, false},
    };
    for (const Case& c : cases) {
        // The copy constructor, unlike the guarded assignment, gives an equal record to start
        // from, and each case begins with a new one.
        CWindroseProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(WindroseProperties, ResetFlagsSizeFlagsAndKindChecks)
{
    CWindroseProperties w;
    // 0x1 is the inner radius here, and ClearSizeFlags must not touch it.
    w.m_flags = 0x1;
    w.ClearSizeFlags();
    EXPECT_EQ(w.m_flags, 0x1ULL) << "no size bit in this kind";

    w.m_name.m_flags = 0;
    // The outline comes in by value, so the lambda edits its own copy and returns it. It clears
    // two words, the outline's and its texture's, and the texture must be set back because it is a
    // copy too.
    const auto zeroed = [](CPropertyOutline line) {
        line.m_flags = 0;
        CPropertyTexture texture = line.GetTexture();
        texture.m_flags = 0;
        line.SetTexture(texture);
        return line;
    };
    // The setters pass on a cleared flag word although no value is copied with it, which is how
    // the record gets its lines into this state.
    for (int level = 0; level < 4; ++level)
        w.SetCardinalLineProperties(level, zeroed(w.GetCardinalLineProperties(level)));
    w.SetInnerCircleLineProperties(zeroed(w.GetInnerCircleLineProperties()));
    w.SetOuterCircleLineProperties(zeroed(w.GetOuterCircleLineProperties()));
    // One call has to reach every depth: the main word, the name, all six lines and the texture
    // inside each line.
    w.ResetFlags();
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(w.m_name.m_flags, 0xFFFFU);
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(w.GetCardinalLineProperties(level).m_flags, 0xFFFFU);
        EXPECT_EQ(w.GetCardinalLineProperties(level).GetTexture().m_flags, 0xFFFFU);
    }
    EXPECT_EQ(w.GetInnerCircleLineProperties().GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(w.GetOuterCircleLineProperties().m_flags, 0xFFFFU);
    EXPECT_EQ(w.GetOuterCircleLineProperties().GetTexture().m_flags, 0xFFFFU);

    CWindroseProperties target = ChangedWindrose();
    const CWindroseProperties before = target;
    // A record of another kind is ignored by SetProperties and gives false in IsOnlyNameDif.
    CForeignRecord line(ITEM_LINE);
    target.SetProperties(&line);
    EXPECT_TRUE(target == before);
    EXPECT_FALSE(target.IsOnlyNameDif(&line));
    // Called through the base, SetProperties accepts a record of the same kind. The source has all
    // flags set, so the inner radius goes from 75.5 to 50.
    CItemProperties* asBase = &target;
    CWindroseProperties source;
    asBase->SetProperties(&source);
    EXPECT_EQ(target.GetInnerRadius(), 50.0);
}

TEST(WindroseProperties, StoresAndLoadsInEveryFormWithTheLinesInOrder)
{
    CWindroseProperties stored = ChangedWindrose();
    ExpectRoundTrips<CWindroseProperties>(stored, [&](const CWindroseProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        // Level n must return with size n + 1, then 5 for the inner and 6 for the outer circle.
        // The groups are read back by position, so a mixed-up order shows as a wrong number.
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(loaded.GetCardinalLineProperties(level).GetSize(), level + 1) << form;
        EXPECT_EQ(loaded.GetInnerCircleLineProperties().GetSize(), 5) << form;
        EXPECT_EQ(loaded.GetOuterCircleLineProperties().GetSize(), 6) << form;
    });
}

TEST(WindroseProperties, GoldenXml)
{
    CWindroseProperties record = ChangedWindrose();
    ExpectGoldenXml<CWindroseProperties>(
        record, "WindroseProperties.xml", [&](const CWindroseProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(WindroseProperties, LoadsOlderVersions)
{
    CWindroseProperties written = ChangedWindrose();
    written.SetLightBlocking(true);
    // The versions cover both sides of the change at 0.22: light blocking loads as true from 0.22
    // and 0.27 and as false from 0.19, 0.21 and 1.0.
    const FileVersion versions[] = {{0, 19}, {0, 21}, {0, 22}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, written.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        // The six values stand in the order of their flag bits: both radii, line reach, custom
        // length, levels, sweep angle.
        file.Double(75.5).Double(300.25).Int(WINDROSE_LINE_REACH_CUSTOM).Double(1200.5).Int(1).Int(180);
        // The level lines come first, from 0 to 3, then the inner circle, then the outer.
        // PutOutline gets the version as well and must be given the one the file was opened with.
        for (int level = 0; level < 4; ++level)
            PutOutline(file, written.GetCardinalLineProperties(level), v.major, v.minor);
        PutOutline(file, written.GetInnerCircleLineProperties(), v.major, v.minor);
        PutOutline(file, written.GetOuterCircleLineProperties(), v.major, v.minor);
        CWindroseProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.GetCustomLineLength(), 1200.5) << VersionName(v);
        EXPECT_EQ(loaded.GetSweepAngle(), 180) << VersionName(v);
        // The outer circle is the last group in the file, so its size 6 is right only if
        // everything before it was read at the proper length.
        EXPECT_EQ(loaded.GetOuterCircleLineProperties().GetSize(), 6) << VersionName(v);
    }
}

TEST(WindroseProperties, LoadedLineReachOutOfRangeBecomesTheDefault)
{
    CWindroseProperties stored;
    // The cast puts a number into the record that loading must refuse; storing does not correct
    // it.
    stored.SetLineReach(static_cast<WindroseLineReach>(3));
    for (Form form : kAllForms) {
        CWindroseProperties loaded;
        // A valid reach other than the default is set beforehand, so finding the map edge
        // afterwards proves that loading wrote it.
        loaded.SetLineReach(WINDROSE_LINE_REACH_BORDER);
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetLineReach(), WINDROSE_LINE_REACH_MAP_EDGE) << FormName(form);
    }
}

}  // namespace
