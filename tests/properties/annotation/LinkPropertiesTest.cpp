// The link record: its copy from another record through the base does nothing, its merge
// compares the colour with alpha, its comparison takes the main flag word, and its
// IsOnlyNameDif treats the file path as the name.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/annotation/LinkProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// File path and extension share bit 0x4, so a guarded copy takes both or neither. The rows go
// through setters and getters, and each value differs from its default, for example opacity 35
// against 100.
FieldTable<CLinkProperties> LinkFields()
{
    return {
        {"file path", 0x4, [](auto& r) { r.SetFilePath("/maps/notes/keep.txt"); },
            [](const auto& a, const auto& b) { return a.GetFilePath() == b.GetFilePath(); }},
        {"extension", 0x4, [](auto& r) { r.SetExtension("txt"); },
            [](const auto& a, const auto& b) { return a.GetExtension() == b.GetExtension(); }},
        {"shape", 0x8, [](auto& r) { r.SetShape(LINK_TYPE_SQUARE); },
            [](const auto& a, const auto& b) { return a.GetShape() == b.GetShape(); }},
        {"colour", 0x10, [](auto& r) { r.SetColor(Color(0xFF0000FFU)); },
            [](const auto& a, const auto& b) { return a.GetColor() == b.GetColor(); }},
        {"opacity", 0x20, [](auto& r) { r.SetOpacity(35); },
            [](const auto& a, const auto& b) { return a.GetOpacity() == b.GetOpacity(); }},
    };
}

// The name stays out of the table because neither assignment nor comparison of links looks at it.
// Tests that care about it must check it separately.
CLinkProperties ChangedLink()
{
    CLinkProperties link = ChangedRecord(LinkFields());
    link.m_name.SetName("Keep");
    return link;
}

TEST(LinkProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CLinkProperties link;
    EXPECT_EQ(link.GetItemType(), ITEM_LINK);
    EXPECT_EQ(link.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(link.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(link.m_name.GetName().empty());
    EXPECT_FALSE(link.IsLightBlocking());
    EXPECT_EQ(link.GetFilePath(), d.linkFilePath);
    EXPECT_TRUE(link.GetFilePath().empty());
    // The default extension is held in the member linkSecondText of CDefaults.
    EXPECT_EQ(link.GetExtension(), d.linkSecondText);
    EXPECT_TRUE(link.GetExtension().empty());
    EXPECT_EQ(link.GetShape(), d.linkType);
    EXPECT_EQ(link.GetShape(), LINK_TYPE_CIRCLE);
    // Ties the class constant to the factory defaults, so that the two places stating the default
    // shape cannot drift apart.
    EXPECT_EQ(CLinkProperties::DEFAULT_SHAPE, d.linkType);
    EXPECT_EQ(link.GetColor(), d.linkColor);
    EXPECT_EQ(link.GetColor().GetValue(), 0xFF000000U);
    EXPECT_EQ(link.GetOpacity(), d.linkOpacity);
    EXPECT_EQ(link.GetOpacity(), 100);
}

TEST(LinkProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = LinkFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CLinkProperties>());
    ExpectMergePerField(fields, MainFlags<CLinkProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CLinkProperties>());
}

TEST(LinkProperties, SettersOfTheTextsSetNoBit)
{
    CLinkProperties source;
    // Starting from an empty word makes any bit raised by a setter visible.
    source.m_flags = 0;
    source.SetFilePath("/a/b.png");
    source.SetExtension("png");
    EXPECT_EQ(source.m_flags, 0ULL);
    CLinkProperties target;
    target = source;
    EXPECT_TRUE(target.GetFilePath().empty()) << "copied only when bit 0x4 was already set";
    // With the bit set by hand, the same two texts that stayed behind a moment ago are both
    // copied.
    source.m_flags = CLinkProperties::FLAG_FILE;
    target = source;
    EXPECT_EQ(target.GetFilePath(), "/a/b.png");
    EXPECT_EQ(target.GetExtension(), "png");

    // Unlike the text setters, these three raise their own bits: 0x4 | 0x8 | 0x10 | 0x20 gives
    // 0x3C.
    source.SetShape(LINK_TYPE_TRIANGLE);
    source.SetColor(Color(0xFF00FF00U));
    source.SetOpacity(10);
    EXPECT_EQ(source.m_flags, 0x3CULL);
    // 0x18 covers shape and colour together, so 0x3C becomes 0x24: file and opacity remain.
    source.ClearFlag(0x18);
    EXPECT_EQ(source.m_flags, 0x24ULL);
}

TEST(LinkProperties, CopyCloneAndTheBaseCopyThatDoesNothing)
{
    CLinkProperties source = ChangedLink();
    source.SetLightBlocking(true);
    // The opacity keeps its changed value 35 in the source, but without its bit the copy must
    // leave the target's 100 in place.
    source.ClearFlag(CLinkProperties::FLAG_OPACITY);

    CLinkProperties target;
    target = source;
    EXPECT_EQ(target.m_flags, source.m_flags);
    EXPECT_EQ(target.GetFilePath(), "/maps/notes/keep.txt");
    EXPECT_EQ(target.GetOpacity(), 100);
    EXPECT_TRUE(target.m_name.GetName().empty()) << "the name is not copied";
    EXPECT_FALSE(target.IsLightBlocking());

    // A clone follows the same guarded rules as an assignment to a new link, so it must equal
    // target, with opacity 100 and not the source's 35.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    // ASSERT ends the test on a wrong kind, before the cast below could throw.
    ASSERT_EQ(clone->GetItemType(), ITEM_LINK);
    EXPECT_TRUE(dynamic_cast<const CLinkProperties&>(*clone) == target);

    CLinkProperties untouched;
    // The reference to the base selects the base's SetProperties. Even a record of the same kind
    // changes nothing there, so code that holds links as CItemProperties cannot copy them this
    // way; operator= on the concrete type does it.
    CItemProperties& asBase = untouched;
    asBase.SetProperties(&source);
    EXPECT_TRUE(untouched == CLinkProperties()) << "a link takes nothing through SetProperties";
}

TEST(LinkProperties, MergeComparesColoursWithAlphaAndLeavesTheName)
{
    CLinkProperties mine;
    mine.m_name.SetName("Same");
    CLinkProperties other;
    other.m_name.SetName("Same");
    // The default colour is 0xFF000000, so only alpha differs. The merge sees that and clears
    // 0x10, leaving 0xFFFFFFEF, while == still calls the two links equal.
    other.SetColor(Color(0x80000000U));
    CLinkProperties& result = mine + other;
    EXPECT_EQ(&result, &mine);
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL & ~0x10ULL);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFFU) << "the name's flags are left as they are";
    EXPECT_TRUE(CLinkProperties() == other) << "comparison takes red, green and blue only";

    CLinkProperties lightBlocking;
    lightBlocking.SetLightBlocking(true);
    CLinkProperties plain;
    // The result is dropped on purpose, because + changes its left operand. Differing light
    // blocking clears no bit.
    plain + lightBlocking;
    EXPECT_EQ(plain.m_flags, 0xFFFFFFFFULL);
}

TEST(LinkProperties, ComparisonIgnoresNamesAndLightBlocking)
{
    const CLinkProperties base = ChangedLink();
    // The three changes below are exactly what link comparison leaves out: the name, the name's
    // flag word and light blocking.
    CLinkProperties other = base;
    other.m_name.SetName("Different");
    other.m_name.m_flags = 0;
    other.SetLightBlocking(true);
    EXPECT_TRUE(base == other);
    EXPECT_FALSE(base != other);
}

TEST(LinkProperties, IsOnlyNameDifTreatsTheFilePathAsTheName)
{
    const CLinkProperties mine = ChangedLink();
    struct Case {
        const char* what;
        void (*change)(CLinkProperties&);
        bool onlyName;
    };
    // The path must differ and must not be empty in the other link. The extension may change along
    // with it, as a new path often brings one, but shape, opacity and the main flag word must
    // match.
    const Case cases[] = {
        {"another path", [](CLinkProperties& l) { l.SetFilePath("/maps/notes/tower.txt"); }, true},
        {"another path and extension",
            [](CLinkProperties& l) {
                l.SetFilePath("/maps/notes/tower.rtf");
                l.SetExtension("rtf");
            },
            true},
        {"empty path", [](CLinkProperties& l) { l.SetFilePath(""); }, false},
        {"same path", [](CLinkProperties&) {}, false},
        {"same path, another name", [](CLinkProperties& l) { l.m_name.SetName("Renamed"); }, false},
        {"another path and colour alpha only",
            [](CLinkProperties& l) {
                // ChangedLink has colour 0xFF0000FF, so this changes alpha alone, which
                // IsOnlyNameDif ignores just as == does.
                l.SetFilePath("/x.txt");
                l.SetColor(Color(0x100000FFU));
            },
            true},
        {"another path and shape",
            [](CLinkProperties& l) {
                l.SetFilePath("/x.txt");
                l.SetShape(LINK_TYPE_TRIANGLE);
            },
            false},
        {"another path and opacity",
            [](CLinkProperties& l) {
                l.SetFilePath("/x.txt");
                l.SetOpacity(1);
            },
            false},
        {"another path and main flags",
            [](CLinkProperties& l) {
                // The setter for the path touches no flag, so clearing 0x4 is the second
                // difference that turns the answer to false.
                l.SetFilePath("/x.txt");
                l.ClearFlag(0x4);
            },
            false},
    };
    for (const Case& c : cases) {
        CLinkProperties other = mine;
        c.change(other);
        EXPECT_EQ(mine.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
    // Another kind of record and a null pointer are both valid arguments, and the answer is false
    // for each.
    CForeignRecord foreign(ITEM_FEATURE);
    EXPECT_FALSE(mine.IsOnlyNameDif(&foreign));
    EXPECT_FALSE(mine.IsOnlyNameDif(nullptr));
}

TEST(LinkProperties, FileNameAndBaseOperations)
{
    // The name is what follows the last separator, slash or backslash alike. A path without either
    // comes back whole.
    CLinkProperties link;
    link.SetFilePath("/maps/notes/keep.txt");
    EXPECT_EQ(link.GetFileName(), "keep.txt");
    link.SetFilePath("C:\\Maps\\tower.rtf");
    EXPECT_EQ(link.GetFileName(), "tower.rtf");
    link.SetFilePath("plain.txt");
    EXPECT_EQ(link.GetFileName(), "plain.txt");

    // In a link 0x4 belongs to the file texts, not to a size, and ClearSizeFlags leaves it set.
    link.m_flags = 0x4;
    link.m_name.m_flags = 0;
    link.ClearSizeFlags();
    EXPECT_EQ(link.m_flags, 0x4ULL);
    link.ResetFlags();
    EXPECT_EQ(link.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(link.m_name.m_flags, 0xFFFFU);
}

// Link comparison leaves out alpha, the name and light blocking, so a storage test that relied on
// == alone would miss a loss of any of them. They are compared one by one here.
void ExpectSameLink(const CLinkProperties& a, const CLinkProperties& b, const char* what)
{
    EXPECT_TRUE(a == b) << what;
    EXPECT_EQ(a.GetColor(), b.GetColor()) << what << ": alpha too";
    EXPECT_EQ(a.m_name.GetName(), b.m_name.GetName()) << what;
    EXPECT_EQ(a.IsLightBlocking(), b.IsLightBlocking()) << what;
}

TEST(LinkProperties, StoresAndLoadsInEveryForm)
{
    CLinkProperties stored = ChangedLink();
    // Alpha 0x7F and light blocking set to true are not the defaults, so ExpectSameLink can tell
    // whether they were really stored. Assignment does not carry light blocking, but storage does.
    stored.SetColor(Color(0x7F0000FFU));
    stored.SetLightBlocking(true);
    ExpectRoundTrips<CLinkProperties>(
        stored, [&](const CLinkProperties& loaded, const char* form) { ExpectSameLink(loaded, stored, form); });
}

TEST(LinkProperties, GoldenXml)
{
    CLinkProperties record = ChangedLink();
    ExpectGoldenXml<CLinkProperties>(
        record, "LinkProperties.xml", [&](const CLinkProperties& loaded) { ExpectSameLink(loaded, record, "golden"); });
}

TEST(LinkProperties, OlderFilesAndShapesOutOfRange)
{
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        // The values must follow in file order: name, light blocking, path, extension, shape,
        // colour, opacity.
        file.Bool(true).String("Keep");
        PutLightBlocking(file, v.major, v.minor, true);
        file.String("/maps/keep.txt").String("txt").Int(LINK_TYPE_SQUARE).UInt(0xFF0000FFU).Int(35);
        CLinkProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_EQ(loaded.GetFilePath(), "/maps/keep.txt") << VersionName(v);
        EXPECT_EQ(loaded.GetExtension(), "txt") << VersionName(v);
        EXPECT_EQ(loaded.GetShape(), LINK_TYPE_SQUARE) << VersionName(v);
        EXPECT_EQ(loaded.GetColor().GetValue(), 0xFF0000FFU) << VersionName(v);
        EXPECT_EQ(loaded.GetOpacity(), 35) << VersionName(v);
        // Light blocking loads as true from 0.22 onwards within major version 0. From other
        // versions it must come out false.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
    }
    // One number below the valid shapes and two above them, one of these far out.
    for (const int shape : {-1, 3, 1000}) {
        BinaryFileBuilder file(0, 27);
        // Version 0.27 holds light blocking, so its value is written directly here, as the Bool
        // after the name.
        file.Bool(true).String("").Bool(false).String("").String("").Int(shape).UInt(0xFF000000U).Int(100);
        CLinkProperties loaded;
        // The triangle is neither the stored number nor the default, so a circle afterwards proves
        // that loading wrote the default itself.
        loaded.SetShape(LINK_TYPE_TRIANGLE);
        LoadOlderFile(loaded, file, {0, 27});
        EXPECT_EQ(loaded.GetShape(), LINK_TYPE_CIRCLE) << shape << " becomes the default shape";
    }
}

}  // namespace
