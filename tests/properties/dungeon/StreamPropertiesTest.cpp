// The stream record: start and end widths under one element name, the end width set to the
// start width for files before 0.19; the comparison takes the main flag word; both widths are
// size flags; uniform size is copied whatever the flags.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/StreamProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Each row gives a field's name, its bit in the main flag word, a lambda that changes the field
// and one that compares it between two records. The new widths, 30 and 12, differ from the default
// 50 and from each other, so a skipped or swapped width shows up. Later tests expect these two
// numbers, so changing them here means changing those too.
FieldTable<CStreamProperties> StreamFields()
{
    return {
        {"size", 0x1, [](CStreamProperties& r) { r.m_size = 30; },
            [](const CStreamProperties& a, const CStreamProperties& b) { return a.m_size == b.m_size; }},
        {"end size", 0x2, [](CStreamProperties& r) { r.m_endSize = 12; },
            [](const CStreamProperties& a, const CStreamProperties& b) { return a.m_endSize == b.m_endSize; }},
    };
}

// Each row pairs a sub-record with one setter call that moves it off its starting value, such as
// the soft edge's spread from 10 to 4. The outline's texture has a row of its own beside the
// outline that holds it.
PartTable<CStreamProperties> StreamParts()
{
    using R = CStreamProperties;
    return {
        VLT_PART(R, "outline", m_outline, SetShow(false)),
        VLT_OUTLINE_TEXTURE_PART(R, "outline texture", m_outline),
        VLT_PART(R, "fill", m_fill, SetColor(Color(0xFF3060A0U))),
        VLT_PART(R, "texture", m_texture, SetBlendMode(BLEND_MODE_ALPHA)),
        VLT_PART(R, "soft edge", m_softEdge, SetSpread(4)),
    };
}

// Builds the filled-in record that most tests below start from. The main flag word stays at
// 0xFFFFFFFF, since only values are changed. Uniform size and light blocking also keep their
// default of false, and tests that need them set them by hand.
CStreamProperties ChangedStream()
{
    // Applies the table's changes first, which gives start width 30 and end width 12. The lines
    // below then fill in the name and the sub-records.
    CStreamProperties s = ChangedRecord(StreamFields());
    s.m_name.SetName("Mill race");
    s.m_outline.Set(false, 6, OUTLINE_STYLE_DASH, Color(0xFF604000U), 90, "Reeds.png", "Water");
    s.m_fill.Set(true, 85, Color(0xFF3060A0U), OUTLINE_STYLE_DOT);
    s.m_texture.Set(true, 70, 45, "Ripples.png", "Water", Color(0xFF2040FFU), 5.0, true, BLEND_MODE_ALPHA);
    s.m_softEdge.Set(false, 4);
    return s;
}

TEST(StreamProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CStreamProperties s;
    EXPECT_EQ(s.GetItemType(), ITEM_STREAM);
    EXPECT_EQ(s.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(s.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(s.m_name.GetName().empty());
    EXPECT_FALSE(s.IsLightBlocking());
    EXPECT_FALSE(s.m_uniformSize);
    // Defaults are checked twice, against CDefaults and against literals. A changed factory
    // default therefore fails here even when the record follows it.
    EXPECT_EQ(s.m_size, d.streamSize);
    EXPECT_EQ(s.m_size, 50);
    EXPECT_EQ(s.m_endSize, d.streamSize) << "the same default as the start width";
    EXPECT_EQ(s.m_endSize, 50);

    ExpectOutline(s.m_outline, d.streamOutlineShow, d.streamOutlineSize, d.streamOutlineStyle,
        d.streamOutlineColor.GetValue(), d.streamOutlineOpacity, d.streamOutlineTextureName,
        d.streamOutlineTextureCategory, "edge");
    ExpectOutline(s.m_outline, true, 15, OUTLINE_STYLE_SOLID, 0xFF805200U, 100, "Dots.png", "Cartography", "edge");
    ExpectFill(s.m_fill, d.streamFillShow, OUTLINE_STYLE_SOLID, d.streamFillOpacity, d.streamFillColor.GetValue(),
        "water");
    ExpectFill(s.m_fill, true, OUTLINE_STYLE_SOLID, 100, 0xFF54707BU, "water");
    ExpectTexture(s.m_texture, d.streamTextureShow, d.streamTextureScale, d.streamTextureOpacity, d.streamTextureName,
        d.streamTextureCategory, d.streamTextureColor.GetValue(), "texture");
    ExpectTexture(s.m_texture, false, 100, 100, "Dots.png", "Cartography", 0xFF000000U, "texture");
    ExpectSoftEdge(s.m_softEdge, d.streamSoftEdgeShow, d.streamSoftEdgeSpread, "soft edge");
    ExpectSoftEdge(s.m_softEdge, true, 10, "soft edge");

    CStreamProperties changed = ChangedStream();
    changed.m_uniformSize = true;
    // Bit 0x1 is left out on purpose of the check: the start width must still go from 30 back to
    // 50, which shows that loading from CDefaults does not obey the flags.
    changed.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x2ULL) << "no flag word changes";
    EXPECT_FALSE(changed.m_uniformSize);
    // The comparison takes the main flag word, so 0x2 against a new record's 0xFFFFFFFF would
    // count as a difference. The flags must be reset before the values can be compared.
    changed.ResetFlags();
    EXPECT_TRUE(changed == CStreamProperties());
}

TEST(StreamProperties, OwnFieldsAndSubRecords)
{
    const auto fields = StreamFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CStreamProperties>());
    ExpectMergePerField(fields, MainFlags<CStreamProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CStreamProperties>());
    ExpectFieldsCompared(fields, true);

    const auto parts = StreamParts();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(StreamProperties, UniformSizeAndLightBlocking)
{
    CStreamProperties source = ChangedStream();
    source.m_uniformSize = true;
    source.SetLightBlocking(true);
    source.m_flags = 0x80000000;  // light blocking's bit only
    CStreamProperties target;
    target = source;
    EXPECT_TRUE(target.m_uniformSize) << "copied whatever the flags";
    EXPECT_FALSE(target.IsLightBlocking()) << "never copied";
    // Bit 0x1 is clear in the source, so its 30 is held back and the target keeps its default 50.
    // The flag word itself is copied, as the next check shows.
    EXPECT_EQ(target.m_size, 50);
    EXPECT_EQ(target.m_flags, 0x80000000ULL);

    // The clone equals the target rather than the source: it too has width 50 and not 30. Cloning
    // therefore obeys the source's flags, and a field whose bit is clear comes out with its
    // default.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_TRUE(dynamic_cast<const CStreamProperties&>(*clone) == target);
    EXPECT_FALSE(clone->IsLightBlocking());

    CStreamProperties a;
    CStreamProperties b;
    b.SetLightBlocking(true);
    EXPECT_TRUE(a == b) << "light blocking is not compared";
    b.m_uniformSize = true;
    EXPECT_FALSE(a == b) << "uniform size is";
    // The operator changes its left operand, so the result is not used. Merging clears bits in a
    // where the two records differ and leaves its values alone.
    a + b;
    EXPECT_EQ(a.m_flags, 0xFFFFFFFFULL) << "neither is merged";
    EXPECT_FALSE(a.m_uniformSize);
}

TEST(StreamProperties, MergeKeepsTheStartWidthBitWhenOnlyEndWidthsDiffer)
{
    CStreamProperties mine = ChangedStream();
    CStreamProperties other = ChangedStream();
    other.m_endSize = 20;
    mine + other;
    // The start widths are both 30, so bit 0x1 stays. The end widths are 12 and 20, so 0x2 is
    // cleared: 0xFFFFFFFF without 0x2 is 0xFFFFFFFD.
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFDULL);
    // Both names are "Mill race", yet the name's lowest bit is cleared: the merge drops it even
    // for equal names.
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_EQ(mine.m_endSize, 12);
}

TEST(StreamProperties, ClearSizeFlagsAndIsOnlyNameDif)
{
    CStreamProperties s;
    s.ClearSizeFlags();
    EXPECT_EQ(s.m_flags, 0xFFFFFFFCULL) << "both widths, every other bit kept";
    // The main word is now 0xFFFFFFFC. Mask 0x3 has no bit in common with it, while 0x7 shares
    // 0x4, and one shared bit is enough to allow editing.
    EXPECT_FALSE(s.IsEditingAllowed(0x3));
    EXPECT_TRUE(s.IsEditingAllowed(0x7));

    const CStreamProperties base = ChangedStream();
    struct Case {
        const char* what;
        void (*change)(CStreamProperties&);
        bool onlyName;
    };
    // The name has to differ, and the other record's name must not be empty, for the answer to be
    // true. Uniform size is passed over here although operator== compares it, while the main flag
    // word and the widths do count.
    const Case cases[] = {
        {"nothing", [](CStreamProperties&) {}, false},
        {"name", [](CStreamProperties& r) { r.m_name.SetName("Brook"); }, true},
        {"name and uniform size",
            [](CStreamProperties& r) {
                r.m_name.SetName("Brook");
                r.m_uniformSize = true;
            },
            true},
        {"name and light blocking",
            [](CStreamProperties& r) {
                r.m_name.SetName("Brook");
                r.SetLightBlocking(true);
            },
            true},
        {"name and main flag word",
            [](CStreamProperties& r) {
                r.m_name.SetName("Brook");
                r.ClearSizeFlags();
            },
            false},
        {"name and end width",
            [](CStreamProperties& r) {
                r.m_name.SetName("Brook");
                r.m_endSize = 13;
            },
            false},
        {"other name empty", [](CStreamProperties& r) { r.m_name.SetName(""); }, false},
    };
    for (const Case& c : cases) {
        CStreamProperties other = base;
        c.change(other);
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }

    CStreamProperties target = ChangedStream();
    CForeignRecord river(ITEM_RIVER);
    // With a flag word of 0, a river that was wrongly accepted could show up in the comparison
    // below, which takes the main flag word.
    river.m_flags = 0;
    target.SetProperties(&river);
    // The cast gives the null the record pointer type, so the call goes to the same overload as
    // the river's.
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedStream());
    EXPECT_FALSE(target.IsOnlyNameDif(&river));
}

TEST(StreamProperties, StoresAndLoadsInEveryForm)
{
    CStreamProperties stored = ChangedStream();
    ExpectRoundTrips<CStreamProperties>(stored, [&](const CStreamProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.m_size, 30) << form;
        EXPECT_EQ(loaded.m_endSize, 12) << form;
    });
}

TEST(StreamProperties, GoldenXmlHasTwoSizeElements)
{
    CStreamProperties record = ChangedStream();
    ExpectGoldenXml<CStreamProperties>(
        record, "StreamProperties.xml", [&](const CStreamProperties& loaded) { EXPECT_TRUE(loaded == record); });
    // Both widths are stored under the same element name, so only their order tells them apart:
    // start width first, then end width, directly before the outline. The match includes line
    // breaks and indentation.
    EXPECT_NE(ReadDataFile("StreamProperties.xml")
                  .find("        <Size>30</Size>\n        <Size>12</Size>\n        <OutlineProp>"),
        std::string::npos);
}

// Writes the values in the order the loader takes them, leaving out what the given version did not
// store.
BinaryFileBuilder StreamFile(const FileVersion& v, const CStreamProperties& s)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, s.m_name);
    PutLightBlocking(file, v.major, v.minor, false);
    file.Int(s.m_size);
    // At 0.18 the outline follows the start width directly. A loader that read an end width there
    // would take the outline's first bytes for it.
    if (IsFileVersionAtLeast(v.major, v.minor, 19))
        file.Int(s.m_endSize);
    PutOutline(file, s.m_outline, v.major, v.minor);
    PutSolidFill(file, s.m_fill);
    PutTexture(file, s.m_texture, v.major, v.minor);
    PutSoftEdge(file, s.m_softEdge);
    return file;
}

TEST(StreamProperties, OlderFilesGetTheStartWidthAsEndWidth)
{
    const CStreamProperties stored = ChangedStream();
    // 0.18 and 0.19 lie on either side of the end width's gate: the first must load 30 as end
    // width, the second 12.
    const FileVersion versions[] = {{0, 15}, {0, 18}, {0, 19}, {0, 22}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        CStreamProperties loaded;
        LoadOlderFile(loaded, StreamFile(v, stored), v);
        EXPECT_EQ(loaded.m_size, 30) << VersionName(v);
        EXPECT_EQ(loaded.m_endSize, IsFileVersionAtLeast(v.major, v.minor, 19) ? 12 : 30) << VersionName(v);
        EXPECT_TRUE(loaded.m_outline == stored.m_outline) << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
        // The soft edge is written after the texture, so its match also shows that the texture
        // took up the right number of bytes in this version.
        EXPECT_TRUE(loaded.m_softEdge == stored.m_softEdge) << VersionName(v);
    }
}

TEST(StreamProperties, XmlFileOfVersion18WithOneSize)
{
    std::string text = ReadDataFile("StreamProperties.xml");
    // Turns the stored file into one of version 0.18 by changing its version and cutting the
    // elements such a file does not hold. Elements are read in order, so one left behind would be
    // met where another is expected.
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.18\"");
    ReplaceOnce(text, "        <LightBlocking>0</LightBlocking>\n", "");
    ReplaceOnce(text, "        <Size>12</Size>\n", "");
    // The deeper indented lines belong to the texture inside the outline, the others to the
    // record's own texture. Spaces and values must match the stored file exactly.
    ReplaceOnce(text, "                <TextureWrap>0</TextureWrap>\n", "");
    ReplaceOnce(text, "            <TextureWrap>1</TextureWrap>\n", "");
    ReplaceOnce(text, "                <ColorBlendMode>1</ColorBlendMode>\n", "");
    ReplaceOnce(text, "            <ColorBlendMode>2</ColorBlendMode>\n", "");
    CStreamProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_size, 30);
    // The element with 12 is gone, so 30 can only have come from the start width.
    EXPECT_EQ(loaded.m_endSize, 30);
    EXPECT_EQ(loaded.m_outline.GetSize(), 6) << "the outline group is the next element read";
    EXPECT_EQ(loaded.m_outline.GetTexture().GetTextureName(), "Reeds.png");
    EXPECT_EQ(loaded.m_softEdge.GetSpread(), 4);
}

}  // namespace
