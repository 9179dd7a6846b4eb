// The image library: folder scans (order, filters, names from the path), lookups by names and
// by positions, first-use loading and emptying.
#include "items/ItemsTestSupport.h"

#include <cstdlib>
#include <set>
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"

using namespace Gdiplus;
using namespace items_test;

namespace {

constexpr ARGB kRed = 0xFFFF0000;

std::vector<std::string> Names(CTileImageList& list)
{
    std::vector<std::string> names;
    CTileImage* image = nullptr;
    for (int i = 0; list.LoadTileImage(i, &image); ++i)
        names.push_back(image->GetName().ToStdString());
    return names;
}

// Two art sets: "Set A" with categories "Trees" (t1, t2, t3) and "Hills" (h1), and "Set B"
// with "Trees" (u1, u2). Folders are added in that order.
struct LibraryFixture : ::testing::Test {
    void SetUp() override
    {
        for (const char* f : {"Set A/Trees/t1.png", "Set A/Trees/t2.png", "Set A/Trees/t3.png", "Set A/Hills/h1.png",
                              "Set B/Trees/u1.png", "Set B/Trees/u2.png"})
            WriteSolidPng(folder.Path() / f, 2, 2, kRed);
        for (const char* f : {"Set A/Trees", "Set A/Hills", "Set B/Trees"})
            list.AddTileFolder(folder.Wx(f));
    }
    TempFolder folder;
    CTileImageList list;
};

} // namespace

TEST(TileImageListScan, SortsCaseSensitivelyKeepsImageExtensionsAndSkipsSubfoldersAndHidden)
{
    TempFolder folder;
    const auto category = folder.Path() / "Art" / "Cat";
    for (const char* f : {"b.png", "A.svg", "c.txt", "a.JPG", "noextension", ".hidden.png", "sub/inner.png",
                          "d.tif", "e.gif", "f.jpeg", "g.bmp", "h.tiff", "i.webp"})
        WriteText(category / f, "x");
    CTileImageList list;
    list.AddTileFolder(folder.Wx("Art/Cat"));
    const std::vector<std::string> expected = {"A.svg", "a.JPG", "b.png", "d.tif", "e.gif", "f.jpeg", "g.bmp", "h.tiff"};
    EXPECT_EQ(expected, Names(list));

    // names from the path: art set, category, file name; the path is kept whole
    CTileImage* image = nullptr;
    ASSERT_TRUE(list.LoadTileImage(0, &image));
    EXPECT_EQ("Art", image->GetArtSet());
    EXPECT_EQ("Cat", image->GetCategory());
    EXPECT_EQ(folder.Wx("Art/Cat/A.svg"), image->GetFilePath());

    // a missing folder adds nothing
    list.AddTileFolder(folder.Wx("Art/none"));
    EXPECT_EQ(expected.size(), list.GetCount());
}

TEST(TileImageListScan, DuplicateKeyIsListedTwiceButFoundAsTheFirst)
{
    TempFolder folder;
    // "ab" + "c" + "x.png" and "a" + "bc" + "x.png" make the same key
    WriteSolidPng(folder.Path() / "ab" / "c" / "x.png", 2, 2, 0xFF0000FF);
    WriteSolidPng(folder.Path() / "a" / "bc" / "x.png", 2, 2, kRed);
    CTileImageList list;
    list.AddTileFolder(folder.Wx("ab/c"));
    list.AddTileFolder(folder.Wx("a/bc"));
    EXPECT_EQ(2u, list.GetCount());
    CTileImage* image = nullptr;
    ASSERT_TRUE(list.LoadTileImage("x.png", "bc", "a", &image));
    EXPECT_EQ("ab", image->GetArtSet());
}

TEST_F(LibraryFixture, NameLookupLoadsOnFirstUse)
{
    CTileImage* image = nullptr;
    ASSERT_TRUE(list.LoadTileImage(3, &image));
    CTileImage* byIndex = image;

    // full names use the index; blank category or art set walk the list
    ASSERT_TRUE(list.LoadTileImage("h1.png", "Hills", "Set A", &image));
    EXPECT_EQ(byIndex, image);
    EXPECT_TRUE(image->IsLoaded());
    EXPECT_EQ(0, image->GetKind());
    EXPECT_EQ(2.0, image->GetWidth());

    ASSERT_TRUE(list.LoadTileImage("u2.png", "", "", &image));
    EXPECT_EQ("Set B", image->GetArtSet());
    ASSERT_TRUE(list.LoadTileImage("t2.png", "", "Set A", &image));
    EXPECT_EQ("Trees", image->GetCategory());

    image = byIndex;
    EXPECT_FALSE(list.LoadTileImage("h1.png", "Trees", "Set A", &image));
    EXPECT_EQ(nullptr, image);
    image = byIndex;
    EXPECT_FALSE(list.LoadTileImage("nothere.png", "", "", &image));
    EXPECT_EQ(nullptr, image);
    for (int index : {-1, 6, 1000}) {
        image = byIndex;
        EXPECT_FALSE(list.LoadTileImage(index, &image)) << index;
        EXPECT_EQ(nullptr, image) << index;
    }
}

TEST_F(LibraryFixture, IndexLookupsCountRunsOfArtSetsCategoriesAndItems)
{
    EXPECT_EQ(0, list.GetIndexFromArtSet("Set A"));
    EXPECT_EQ(1, list.GetIndexFromArtSet("Set B"));
    EXPECT_EQ(-1, list.GetIndexFromArtSet("Set C"));

    // the same category name is first in both art sets
    EXPECT_EQ(0, list.GetIndexFromCategory("Trees", "Set A"));
    EXPECT_EQ(0, list.GetIndexFromCategory("Trees", "Set B"));
    EXPECT_EQ(1, list.GetIndexFromCategory("Hills", "Set A"));
    EXPECT_EQ(1, list.GetIndexFromCategory("Hills", ""));
    EXPECT_EQ(-1, list.GetIndexFromCategory("Hills", "Set B"));
    EXPECT_EQ(-1, list.GetIndexFromCategory("", ""));

    EXPECT_EQ("Trees", list.GetCategoryFromIndex(0, 1));
    EXPECT_EQ("Hills", list.GetCategoryFromIndex(1, 0));
    EXPECT_EQ("", list.GetCategoryFromIndex(1, 1));

    struct Case {
        int item, category, artSet;
        const char* name;
    } cases[] = {{0, 0, 0, "t1.png"}, {2, 0, 0, "t3.png"}, {0, 1, 0, "h1.png"}, {1, 0, 1, "u2.png"},
                 {3, 0, 0, ""},       {1, 1, 0, ""},       {0, 0, 2, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.name, list.GetNameFromIndex(c.item, c.category, c.artSet))
            << c.item << " " << c.category << " " << c.artSet;

    EXPECT_EQ(2, list.GetIndexFromName("t3.png", "Trees", "Set A"));
    EXPECT_EQ(1, list.GetIndexFromName("u2.png", "Trees", "Set B"));
    // a name of a later category is not in this one
    EXPECT_EQ(-1, list.GetIndexFromName("h1.png", "Trees", "Set A"));
    // a blank category counts across the categories of the art set
    EXPECT_EQ(3, list.GetIndexFromName("h1.png", "", "Set A"));
}

TEST_F(LibraryFixture, NextNameWrapsWithinTheRunAndRandomNameStaysInIt)
{
    CTileImage* next = list.GetNextName("t1.png", "Trees", "Set A");
    ASSERT_NE(nullptr, next);
    EXPECT_EQ("t2.png", next->GetName());
    // the last image of a category gives the category's first
    next = list.GetNextName("t3.png", "Trees", "Set A");
    ASSERT_NE(nullptr, next);
    EXPECT_EQ("t1.png", next->GetName());
    next = list.GetNextName("u2.png", "Trees", "Set B");
    ASSERT_NE(nullptr, next);
    EXPECT_EQ("u1.png", next->GetName());
    EXPECT_EQ(nullptr, list.GetNextName("h1.png", "Trees", "Set A"));
    EXPECT_EQ(nullptr, list.GetNextName("t1.png", "Rivers", ""));

    std::srand(7);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        CTileImage* image = list.GetRandomName("Trees", "Set B");
        ASSERT_NE(nullptr, image);
        EXPECT_EQ("Set B", image->GetArtSet());
        seen.insert(image->GetName().ToStdString());
    }
    EXPECT_EQ((std::set<std::string>{"u1.png", "u2.png"}), seen);
    EXPECT_EQ(nullptr, list.GetRandomName("Rivers", ""));
}

TEST_F(LibraryFixture, RemoveAllLeavesEveryLookupEmpty)
{
    list.RemoveAll();
    CTileImage* image = reinterpret_cast<CTileImage*>(&list);
    EXPECT_EQ(0u, list.GetCount());
    EXPECT_FALSE(list.LoadTileImage("t1.png", "Trees", "Set A", &image));
    EXPECT_EQ(nullptr, image);
    EXPECT_FALSE(list.LoadTileImage(0, &image));
    EXPECT_EQ(-1, list.GetIndexFromName("t1.png", "Trees", "Set A"));
    EXPECT_EQ(nullptr, list.GetNextName("t1.png", "Trees", "Set A"));
    EXPECT_EQ(nullptr, list.GetRandomName("", ""));
    EXPECT_EQ("", list.GetNameFromIndex(0, 0, 0));
    EXPECT_EQ(-1, list.GetIndexFromCategory("Trees", ""));
    EXPECT_EQ("", list.GetCategoryFromIndex(0, 0));
    EXPECT_EQ(-1, list.GetIndexFromArtSet("Set A"));

    // filled again after emptying
    list.AddTileFolder(folder.Wx("Set B/Trees"));
    EXPECT_EQ((std::vector<std::string>{"u1.png", "u2.png"}), Names(list));
}
