// Groups that earlier writers left open (walls, streams): our files close them and say so on the
// root; files without that mark are read in the open form. A store nested deeper than the reader
// reads fails with its message instead of writing a file that never opens.
#include <string>

#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"

namespace {

// A list of two "walls" each holding one value, then one value of their parent; closed says
// whether the walls' groups are closed after their content.
void StoreList(CXMLArchive& ar, bool closed)
{
    ar.StartObjectGroup(ITEM_LANDMASS);
    ar.AddChildrenCount(2);
    for (int w = 1; w <= 2; ++w) {
        ar.StartObjectGroup(ITEM_WALL);
        ar.AddAttribute(XMLAttributeVLT::Size, w * 10);
        if (closed)
            ar.EndOpenFormGroup();
    }
    ar.AddAttribute(XMLAttributeVLT::Opacity, 77);
    ar.EndObjectGroup();
}

// Reads what StoreList wrote: the two sizes and the parent's value.
void LoadList(CXMLArchive& ar, int sizes[2], int& after)
{
    ar.StartObjectGroup(ITEM_LANDMASS);
    int count = 0;
    ar.LoadChildrenCount(count);
    for (int w = 0; w < count && w < 2; ++w) {
        ar.StartObjectGroup(ITEM_WALL);
        ar.LoadAttribute(XMLAttributeVLT::Size, sizes[w]);
        ar.EndOpenFormGroup();
    }
    ar.LoadAttribute(XMLAttributeVLT::Opacity, after);
    ar.EndObjectGroup();
}

} // namespace

TEST(ArchiveOpenForm, ClosedGroupsAreSiblingsAndTheOpenFormStillReads)
{
    ArchiveRecordingServices services;
    ArchiveTempDir dir;
    for (bool closed : {true, false}) {
        const std::string path = dir.Path(closed ? "closed.vltx" : "open.vltx");
        {
            CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
            StoreList(ar, closed);
            ASSERT_TRUE(ar.Close());
        }
        const std::string text = ArchiveReadText(path);
        // Ours: the mark on the root and the second wall beside the first; the open form (as
        // earlier writers made it): no mark, the second wall and the parent's value inside the first.
        EXPECT_EQ(text.find("groups=\"closed\"") != std::string::npos, closed);
        const size_t firstEnd = text.find("</Wall>");
        const size_t second = text.find("<Wall>", text.find("<Wall>") + 1);
        EXPECT_EQ(firstEnd < second, closed) << text;
        int sizes[2] = {0, 0};
        int after = 0;
        CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, false);
        EXPECT_EQ(ar.ClosesOpenFormGroups(), closed);
        LoadList(ar, sizes, after);
        EXPECT_TRUE(ar.IsOk()) << text;
        EXPECT_EQ(sizes[0], 10);
        EXPECT_EQ(sizes[1], 20);
        EXPECT_EQ(after, 77);
    }
    // A file that uses no such group gets no mark.
    const std::string plain = dir.Path("plain.vltx");
    {
        CXMLArchive ar(wxString::FromUTF8(plain), VLT_FILE_XML, true);
        ar.StartObjectGroup(ITEM_STAIRS);
        ar.EndObjectGroup();
        ASSERT_TRUE(ar.Close());
    }
    EXPECT_EQ(ArchiveReadText(plain).find("groups="), std::string::npos);
    // The binary and memory forms have no groups: the call changes nothing there.
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        StoreList(ar, true);
        ASSERT_TRUE(ar.Close());
    }
    int sizes[2] = {0, 0};
    int after = 0;
    CXMLArchive ar(buffer, false);
    LoadList(ar, sizes, after);
    EXPECT_TRUE(ar.IsOk());
    EXPECT_EQ(sizes[1], 20);
    EXPECT_EQ(after, 77);
    EXPECT_TRUE(services.messages.empty());
}

TEST(ArchiveOpenForm, AStoreNestedDeeperThanTheReaderReadsFailsWithItsMessage)
{
    ArchiveRecordingServices services;
    ArchiveTempDir dir;
    // The deepest nesting a store accepts reads back; one group more fails the store, leaves no
    // file and tells the user.
    int deepest = 0;
    for (int depth = 90; depth <= 100; ++depth) {
        const std::string path = dir.Path("deep" + std::to_string(depth) + ".vltx");
        bool stored;
        {
            CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
            for (int d = 0; d < depth; ++d)
                ar.StartObjectGroup(ITEM_WALL);
            ar.AddAttribute(XMLAttributeVLT::Size, depth);
            for (int d = 0; d < depth; ++d)
                ar.EndObjectGroup();
            stored = ar.Close();
        }
        if (!stored) {
            EXPECT_FALSE(ArchiveFileExists(path)) << depth;
            ASSERT_EQ(services.messages.size(), 1u) << depth;
            break;
        }
        deepest = depth;
        CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, false);
        for (int d = 0; d < depth; ++d)
            ar.StartObjectGroup(ITEM_WALL);
        int value = 0;
        ar.LoadAttribute(XMLAttributeVLT::Size, value);
        EXPECT_TRUE(ar.IsOk()) << depth;
        EXPECT_EQ(value, depth);
    }
    EXPECT_GE(deepest, 90);
    EXPECT_LT(deepest, 100) << "a store this deep would not open again";
}
