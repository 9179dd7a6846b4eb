// The feature list: entries without duplicates, the next and random picks, and its record, which
// is the whole content of a feature list file.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureList.h"
#include "properties/RecordTestSupport.h"

using namespace records_test;

namespace {

CFeatureListEntry Entry(const char* set, const char* category, const char* file)
{
    CFeatureListEntry entry;
    entry.artSet = set;
    entry.category = category;
    entry.fileName = file;
    return entry;
}

// Copies the list out in index order, so that one comparison checks its length, order and content.
std::vector<CFeatureListEntry> Entries(const CFeatureList& list)
{
    std::vector<CFeatureListEntry> all;
    for (int i = 0; i < list.GetSize(); ++i)
        all.push_back(list.GetEntry(i));
    return all;
}

const CFeatureListEntry kA = Entry("Set", "Trees", "oak.png");
const CFeatureListEntry kB = Entry("Set", "Trees", "pine.png");
const CFeatureListEntry kC = Entry("Set", "Hills", "hill.svg");

}  // namespace

TEST(FeatureList, AddingKeepsOneOfEachEntryAndCaseCounts)
{
    CFeatureList list;
    list.AddFeatureListEntry(kA);
    list.AddFeatureListEntry(kB);
    // The repeated entry is dropped and the first one keeps its place. Equality covers the exact
    // spelling, so "OAK.png" below is a third entry.
    list.AddFeatureListEntry(kA);
    EXPECT_EQ((std::vector<CFeatureListEntry>{kA, kB}), Entries(list));
    EXPECT_TRUE(list.GetListChange());
    list.AddFeatureListEntry(Entry("Set", "Trees", "OAK.png"));
    EXPECT_EQ(3, list.GetSize());
    EXPECT_EQ(-1, list.GetIndex(kC));
    EXPECT_EQ(1, list.GetIndex(kB));
}

TEST(FeatureList, RemovingShiftsLaterEntriesAndIgnoresBadIndices)
{
    CFeatureList list;
    for (const auto& e : {kA, kB, kC})
        list.AddFeatureListEntry(e);
    // With three entries the valid indices are 0 to 2, so 3 is the nearest bad one above and -1
    // the nearest below.
    list.RemoveFeatureListEntry(3);
    list.RemoveFeatureListEntry(-1);
    EXPECT_EQ(3, list.GetSize());
    list.RemoveFeatureListEntry(0);
    EXPECT_EQ((std::vector<CFeatureListEntry>{kB, kC}), Entries(list));
    list.ClearList();
    EXPECT_EQ(0, list.GetSize());
}

// The change flag records that a removal was asked for, not that the content differs. Code that
// reads it may see a change on a list that is still empty.
TEST(FeatureList, RemovingAnInvalidIndexStillMarksTheListChanged)
{
    CFeatureList list;
    list.RemoveFeatureListEntry(5);
    EXPECT_TRUE(list.GetListChange());
}

TEST(FeatureList, NextEntryWrapsToTheFirst)
{
    CFeatureList list;
    for (const auto& e : {kA, kB, kC})
        list.AddFeatureListEntry(e);
    struct Case { int index; CFeatureListEntry expected; };
    // Index 2 is the last and wraps to 0, and an index out of range gives the first entry as well.
    // Since GetIndex answers -1 for an unknown entry, its result can be passed on directly.
    for (const Case& c : {Case{0, kB}, Case{1, kC}, Case{2, kA}, Case{-1, kA}, Case{-2, kA}, Case{7, kA}})
        EXPECT_EQ(c.expected, list.GetNextEntry(c.index)) << c.index;
}

TEST(FeatureList, RandomNameIsTheSharedGeneratorsNextNumberModuloTheSize)
{
    CFeatureList list;
    for (const auto& e : {kA, kB, kC})
        list.AddFeatureListEntry(e);
    for (unsigned seed : {1u, 7u, 99u}) {
        std::srand(seed);
        const int r = std::rand();
        // Seeding again rewinds the generator after the number was read ahead, so GetRandomName
        // draws that same r. Any extra draw inside it would shift the sequence and break the
        // match.
        std::srand(seed);
        EXPECT_EQ(list.GetEntry(r % 3), list.GetRandomName());
    }
}

TEST(FeatureList, RoundTripsKeepOrderAndDuplicatesAndLeaveNameAndFlagAlone)
{
    CFeatureList stored;
    for (const auto& e : {kA, kB, kC})
        stored.AddFeatureListEntry(e);
    for (Form form : kAllForms) {
        CFeatureList loaded;
        loaded.AddFeatureListEntry(Entry("old", "old", "old"));  // replaced by loading
        int marker = 0;
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                stored.Serialize(ar);
                // The number written right after the list shows whether loading consumed exactly
                // the list's own data. Reading too much or too little would leave marker without
                // 77.
                ar.AddAttribute(XMLAttributeVLT::Size, 77);
            },
            [&](CXMLArchive& ar) {
                loaded.Serialize(ar);
                ar.LoadAttribute(XMLAttributeVLT::Size, marker);
            });
        EXPECT_EQ(77, marker) << FormName(form);
        EXPECT_EQ((std::vector<CFeatureListEntry>{kA, kB, kC}), Entries(loaded)) << FormName(form);
        EXPECT_EQ(wxString(), loaded.GetFeatureListName());
    }
}

// The file as the feature list manager writes it: the count, then one group per entry.
TEST(FeatureList, FileTextIsTheCountThenOneGroupPerEntry)
{
    CFeatureList list;
    list.AddFeatureListEntry(kA);
    list.AddFeatureListEntry(kC);
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { list.Serialize(ar); });
    const std::string body =
        "<Children Ct=\"2\"/>\n"
        "    <FeatureList>\n"
        "        <Text0>Set</Text0>\n"
        "        <Text1>Trees</Text1>\n"
        "        <Text2>oak.png</Text2>\n"
        "    </FeatureList>\n"
        "    <FeatureList>\n"
        "        <Text0>Set</Text0>\n"
        "        <Text1>Hills</Text1>\n"
        "        <Text2>hill.svg</Text2>\n"
        "    </FeatureList>\n";
    EXPECT_NE(std::string::npos, text.find(body)) << text;

    // A duplicate stored in a file is kept, and GetIndex finds its first place.
    std::string withDuplicate = text;
    // Replacing the file name and the category turns the second group into a copy of kA. The 20 is
    // the length of "<Text1>Hills</Text1>".
    const std::string second = "<Text2>hill.svg</Text2>";
    withDuplicate.replace(withDuplicate.find(second), second.size(), "<Text2>oak.png</Text2>");
    withDuplicate.replace(withDuplicate.find("<Text1>Hills</Text1>"), 20, "<Text1>Trees</Text1>");
    CFeatureList loaded;
    LoadXmlText(withDuplicate, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    // Loading does not go through the duplicate check of AddFeatureListEntry, so both copies stay
    // and the size matches the stored count.
    EXPECT_EQ((std::vector<CFeatureListEntry>{kA, kA}), Entries(loaded));
    EXPECT_EQ(0, loaded.GetIndex(kA));
}

// Binary bytes: a 32-bit count, then per entry three strings, each a 32-bit length and UTF-8.
TEST(FeatureList, MemoryBytesAreCountThenLengthPrefixedStrings)
{
    CFeatureList list;
    list.AddFeatureListEntry(Entry("S", "Ca", "f.png"));
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        list.Serialize(ar);
        // The archive is closed before the buffer is compared, so that everything written has
        // reached it.
        ar.Close();
    }
    // Numbers are stored low byte first: count 1, then length 1 and "S", length 2 and "Ca", length
    // 5 and "f.png", 24 bytes in all with no terminators.
    const std::vector<std::uint8_t> expected = {1, 0, 0, 0, 1, 0, 0, 0, 'S', 2, 0, 0, 0, 'C', 'a',
                                                5, 0, 0, 0, 'f', '.', 'p', 'n', 'g'};
    EXPECT_EQ(expected, buffer);
}

TEST(FeatureList, ACountLargerThanTheGroupsStopsLoadingAtTheEnd)
{
    // The count claims three entries but the bytes end after one. Loading has to stop there and
    // not add empty entries to reach the count; the check allows the one entry to be kept or
    // dropped.
    std::vector<std::uint8_t> buffer = {3, 0, 0, 0, 1, 0, 0, 0, 'S', 1, 0, 0, 0, 'C', 1, 0, 0, 0, 'f'};
    CFeatureList loaded;
    CXMLArchive ar(buffer, false);
    loaded.Serialize(ar);
    EXPECT_LE(loaded.GetSize(), 1);
}

// A whole feature list file, byte for byte, and read back from those bytes.
TEST(FeatureList, AFeatureListFileHoldsTheRecordAloneInTheXmlForm)
{
    TempDir dir;
    const wxString path = dir.File("Forest.vtfls");
    CFeatureList list;
    list.AddFeatureListEntry(kB);
    {
        CXMLArchive ar(path, VLT_FILE_XML, true);
        list.Serialize(ar);
        // Closing before the file is read completes the document, including its end tag, and
        // reports whether writing worked.
        ASSERT_TRUE(ar.Close());
    }
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<VLT version=\"0.27\" vltversion=\"0.0.0\">\n"
        "    <Children Ct=\"1\"/>\n"
        "    <FeatureList>\n"
        "        <Text0>Set</Text0>\n"
        "        <Text1>Trees</Text1>\n"
        "        <Text2>pine.png</Text2>\n"
        "    </FeatureList>\n"
        "</VLT>\n";
    // Binary mode keeps the stream from translating line ends, which a byte for byte comparison
    // needs.
    std::ifstream in(dir.Path() / "Forest.vtfls", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(expected, text);

    CFeatureList loaded;
    // The name is not part of the stored record, as the expected text shows, so the one set before
    // loading is still there afterwards.
    loaded.SetFeatureListName("Forest");
    // The writer names the XML form itself, while the reader derives it from the path, so the
    // .vtfls extension has to lead to a form that reads XML.
    CXMLArchive ar(path, GetVLTFileType(path), false);
    loaded.Serialize(ar);
    EXPECT_EQ(1, loaded.GetSize());
    EXPECT_EQ(kB, loaded.GetEntry(0));
    EXPECT_EQ(wxString("Forest"), loaded.GetFeatureListName());
}
