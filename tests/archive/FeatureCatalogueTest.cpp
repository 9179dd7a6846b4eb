// The feature catalogue on temporary folders: the walk (order, filters, exclusions, limits), its
// agreement with the feature image library, the "All Categories" row arithmetic, the search and
// the feature list files.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "ArchiveTestSupport.h"
#include "archive/art/ArtFolders.h"
#include "archive/art/FeatureCatalogue.h"
#include "archive/files/XMLArchive.h"
#include "items/art/TileImageList.h"

namespace {

// Makes the folders on the way and an empty file (the walk opens no picture).
void Touch(const ArchiveTempDir& dir, const std::string& relative)
{
    // Splitting the relative path through wxFileName leaves only the folder part for Mkdir:
    // "b/c/x.png" gives "b/c". wxPATH_MKDIR_FULL creates missing parents and accepts folders that
    // are already there, so several files can share one folder. The write comes last because it
    // needs the folder to exist.
    const wxFileName file(dir.File(relative));
    wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ArchiveWriteText(dir.Path(relative), "");
}

// Takes the whole relative path as folders, so even a last part that looks like a file name, such
// as "Folder.vtfls", becomes a folder.
void MakeFolder(const ArchiveTempDir& dir, const std::string& relative)
{
    wxFileName::Mkdir(dir.File(relative), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

// Ends in a slash because the tests append names directly: Root(dir) + "absent/" and root +
// "Ruins" must be paths below the temporary folder.
wxString Root(const ArchiveTempDir& dir)
{
    return wxString::FromUTF8(dir.Dir()) + "/";
}

// Converts to plain strings so that one EXPECT_EQ compares a whole list, order and length
// included, and prints readable names when it fails.
std::vector<std::string> Names(const std::vector<wxString>& names)
{
    std::vector<std::string> out;
    for (const wxString& name : names)
        out.push_back(name.ToStdString());
    return out;
}

// The library as the main frame builds it from the same folder.
void BuildLibrary(CTileImageList& library, const wxString& folder, const std::vector<wxString>& excluded)
{
    // The exclusion is checked on the set folder before its categories are read, so an excluded
    // set adds nothing. Categories go in by the order ArtSubFolders returns, which the index
    // comparisons against the catalogue rely on.
    for (const wxString& set : ArtSubFolders(folder))
        if (!IsExcludedArtFolder(excluded, set))
            for (const wxString& category : ArtSubFolders(set))
                library.AddTileFolder(category);
}

// Fills just the three parts that identify a picture; whatever else an entry holds keeps its
// default.
CFeatureListEntry Entry(const wxString& artSet, const wxString& category, const wxString& fileName)
{
    CFeatureListEntry entry;
    entry.artSet = artSet;
    entry.category = category;
    entry.fileName = fileName;
    return entry;
}

} // namespace

TEST(FeatureCatalogue, WalkOrdersByCharacterCodeAndDropsEmptyFoldersAndNonPictures)
{
    // "A" beside "a" and "B" beside "b" need a file system that tells case apart; elsewhere the
    // pairs would merge into one folder.
    ArchiveTempDir dir;
    Touch(dir, "b/c/x.png");
    Touch(dir, "A/c/x.png");
    Touch(dir, "a/Zeta/x.png");
    Touch(dir, "a/alpha/x.png");
    Touch(dir, "Text/words/notes.txt"); // only text: no category, so no set
    MakeFolder(dir, "Empty/none");
    Touch(dir, "B/c/Tree.PNG");
    Touch(dir, "B/c/notes.txt");
    Touch(dir, "B/c/Rock.svg");
    Touch(dir, "B/c/.hidden.png");
    Touch(dir, ".Hidden/c/x.png");

    CFeatureCatalogue catalogue;
    ASSERT_TRUE(catalogue.Build(Root(dir), {}));
    // Capital letters have lower codes than small ones, so A and B precede a and b. "Empty",
    // "Text" and ".Hidden" must be gone as well: a leftover "Text" would sort between "B" and "a"
    // and shift the indices used below.
    EXPECT_EQ(Names(catalogue.GetSetNames()), (std::vector<std::string>{"A", "B", "a", "b"}));
    // Set 2 is "a". "Zeta" comes first because Z is code 90 and a is 97; an order that ignores
    // case would put "alpha" first.
    EXPECT_EQ(Names(catalogue.GetCategoryNames(2)), (std::vector<std::string>{"Zeta", "alpha"}));

    // Set 1 is "B" and its only category is "c". Of its four files the text file and the hidden
    // picture drop out, which leaves two.
    const std::vector<FeatureDetails>& pictures = catalogue.GetDetails(1, 0);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "Rock.svg");
    EXPECT_EQ(pictures[0].extension, ".svg");
    EXPECT_EQ(pictures[0].path, wxString::FromUTF8(dir.Path("B/c/Rock.svg")));
    EXPECT_EQ(pictures[1].name, "Tree.PNG");
    // The name keeps the case found on disk while the extension is stored in lower case with its
    // dot, so "Tree.PNG" yields ".png".
    EXPECT_EQ(pictures[1].extension, ".png");
    // With four sets the valid indices are 0 to 3. One past the end and a negative index both give
    // an empty result, so a caller may ask without checking the range first.
    EXPECT_TRUE(catalogue.GetDetails(4, 0).empty());
    EXPECT_TRUE(catalogue.GetCategoryNames(-1).empty());
}

TEST(FeatureCatalogue, ExcludedPathsMatchExactly)
{
    ArchiveTempDir dir;
    Touch(dir, "Ruins/c/x.png");
    Touch(dir, "Trees/c/x.png");
    const wxString root = Root(dir);
    // An exclusion counts only as the full path of the set in the same case and without a closing
    // slash. The other three spellings exclude nothing, so both sets remain.
    const struct {
        wxString excluded;
        std::vector<std::string> sets;
    } cases[] = {
        {root + "Ruins", {"Trees"}},
        {root + "ruins", {"Ruins", "Trees"}},
        {root + "Ruins/", {"Ruins", "Trees"}},
        {"Ruins", {"Ruins", "Trees"}},
    };
    for (const auto& c : cases) {
        CFeatureCatalogue catalogue;
        catalogue.Build(root, {c.excluded});
        EXPECT_EQ(Names(catalogue.GetSetNames()), c.sets) << c.excluded;
    }
}

TEST(FeatureCatalogue, MissingFolderGivesNothingAndRebuildDiscards)
{
    ArchiveTempDir dir;
    Touch(dir, "S/c/x.png");
    CFeatureCatalogue catalogue;
    ASSERT_TRUE(catalogue.Build(Root(dir), {}));
    EXPECT_EQ(catalogue.GetSetCount(), 1);
    // A failed build also drops what the earlier one held: the count goes from 1 to 0, and
    // position (0, 0), valid a moment ago, is empty.
    EXPECT_FALSE(catalogue.Build(Root(dir) + "absent/", {}));
    EXPECT_EQ(catalogue.GetSetCount(), 0);
    EXPECT_TRUE(catalogue.GetDetails(0, 0).empty());
}

TEST(FeatureCatalogue, GridsHoldAtMostTheirSizeAndFurtherLibraryIndexesAreNotFound)
{
    ArchiveTempDir dir;
    // The bound is inclusive, so there is one set more than the grid holds. Padding to three
    // digits makes character order equal number order; without it "S10" would sort before "S2".
    for (int i = 0; i <= kFeatureGridSize; ++i)
        Touch(dir, wxString::Format("S%03d/c/x.png", i).ToStdString());
    // S000 already has "c" from the first loop, and "c" sorts before "c000". With a grid of 200,
    // the size the literals below fit, the held categories are "c" and "c000" to "c198", which
    // leaves "c200" outside.
    for (int i = 0; i <= kFeatureGridSize; ++i)
        Touch(dir, wxString::Format("S000/c%03d/x.png", i).ToStdString());
    CFeatureCatalogue catalogue;
    catalogue.Build(Root(dir), {});
    EXPECT_EQ(catalogue.GetSetCount(), kFeatureGridSize);
    EXPECT_EQ(catalogue.GetCategoryCount(0), kFeatureGridSize);

    // BuildLibrary's loops have no grid limit, so the library also gets the folders the catalogue
    // cut off. The lookup has to refuse those instead of handing out an index beyond the grid:
    // S199 is the last set found, S200 the first refused.
    CTileImageList library;
    BuildLibrary(library, Root(dir), {});
    FeaturePosition at;
    EXPECT_TRUE(catalogue.GetFeatureIndexes(&library, Entry("S199", "c", "x.png"), &at));
    EXPECT_EQ(at.set, 199);
    EXPECT_FALSE(catalogue.GetFeatureIndexes(&library, Entry("S200", "c", "x.png"), &at));
    EXPECT_FALSE(catalogue.GetFeatureIndexes(&library, Entry("S000", "c200", "x.png"), &at));
}

// Hidden entries, links, empty folders, text files and an excluded set: every picture of the
// library sits at the same indices in the catalogue.
TEST(FeatureCatalogue, IndexesEqualTheLibrarysOnAFolderWithEveryKindOfEntry)
{
    ArchiveTempDir dir;
    // The names cover pairs that differ only in case, an upper-case extension, hidden files and
    // folders, a folder with nothing but text, and blanks at every level of the path.
    for (const char* file : {"Zeta/Rocks/b.png", "Zeta/Rocks/B.png", "Zeta/Rocks/.a.png", "Zeta/Rocks/c.JPG",
                             "Zeta/Rocks/d.txt", "Zeta/.Hidden/a.png", "Zeta/Only text/t.txt", "Zeta/trees/p.svg",
                             "alpha/Rocks/q.gif", "Excluded/Rocks/a.png", "Text/t/t.txt", "a b/c d/e f.tif"})
        Touch(dir, file);
    MakeFolder(dir, "Zeta/Empty");
    MakeFolder(dir, "Empty set");
    // One link points to a picture and one to a category folder. Whether links are followed
    // matters less here than that both walks treat them alike, since a difference would shift the
    // later indices.
    ASSERT_EQ(symlink(dir.Path("Zeta/Rocks/b.png").c_str(), dir.Path("Zeta/Rocks/link.png").c_str()), 0);
    ASSERT_EQ(symlink(dir.Path("alpha/Rocks").c_str(), dir.Path("alpha/Linked").c_str()), 0);
    const std::vector<wxString> excluded{Root(dir) + "Excluded"};

    CFeatureCatalogue catalogue;
    catalogue.Build(Root(dir), excluded);
    CTileImageList library;
    BuildLibrary(library, Root(dir), excluded);

    // Counts the visited pictures, so that loops which run too short or not at all are noticed by
    // the comparison after them.
    int pictures = 0;
    for (int s = 0; s < catalogue.GetSetCount(); ++s)
        for (int c = 0; c < catalogue.GetCategoryCount(s); ++c)
            for (int p = 0; p < static_cast<int>(catalogue.GetDetails(s, c).size()); ++p) {
                // A round trip: the position becomes an entry of three names, the names are looked
                // up through the library, and the result must be the position started from.
                const CFeatureListEntry entry = catalogue.EntryAt({s, c, p});
                FeaturePosition at;
                EXPECT_TRUE(catalogue.GetFeatureIndexes(&library, entry, &at)) << entry.fileName;
                EXPECT_EQ(at.set, s) << entry.fileName;
                EXPECT_EQ(at.category, c) << entry.fileName;
                EXPECT_EQ(at.picture, p) << entry.fileName;
                ++pictures;
            }
    // The loop shows that the catalogue's pictures are found in the library; equal totals show
    // that the library holds no further ones.
    EXPECT_EQ(size_t(pictures), library.GetCount());
    // "a b" precedes "alpha" because a blank has a lower code than the letter l.
    EXPECT_EQ(Names(catalogue.GetSetNames()), (std::vector<std::string>{"Zeta", "a b", "alpha"}));
}

TEST(FeatureCatalogue, UnknownEntriesHaveNoIndexes)
{
    ArchiveTempDir dir;
    Touch(dir, "S/c/x.png");
    CFeatureCatalogue catalogue;
    catalogue.Build(Root(dir), {});
    CTileImageList library;
    BuildLibrary(library, Root(dir), {});
    FeaturePosition at;
    // Each entry is wrong in one part only: the set, then the category, then the file name. A
    // lookup that skipped one of the three comparisons would accept one of them.
    for (const CFeatureListEntry& entry : {Entry("T", "c", "x.png"), Entry("S", "d", "x.png"),
                                           Entry("S", "c", "y.png")})
        EXPECT_FALSE(catalogue.GetFeatureIndexes(&library, entry, &at)) << entry.artSet << entry.category;
    // The entry itself exists, so the refusal comes from the null library alone.
    EXPECT_FALSE(catalogue.GetFeatureIndexes(nullptr, Entry("S", "c", "x.png"), &at));
}

TEST(FeatureCatalogue, AllCategoriesRowsNumberOnAcrossCategories)
{
    ArchiveTempDir dir;
    for (const char* file : {"S/c1/a.png", "S/c1/b.png", "S/c2/a.png", "S/c2/b.png", "S/c2/c.png", "S/c3/a.png",
                             "S/c3/b.png"})
        Touch(dir, file);
    CFeatureCatalogue catalogue;
    catalogue.Build(Root(dir), {});
    EXPECT_EQ(catalogue.GetAllCategoriesCount(0), 7);
    // the third category's second picture: the first two counts plus 1
    EXPECT_EQ(catalogue.GetAllCategoriesRow(0, 2, 1), 2 + 3 + 1);
    // The third category has two pictures, so picture 2 is one past its end and gives -1 rather
    // than a row number.
    EXPECT_EQ(catalogue.GetAllCategoriesRow(0, 2, 2), -1);
    EXPECT_EQ(catalogue.FindPicture(0, 2, "b.png"), 1);
    // "c.png" exists in the second category but not in the third, which shows that the lookup
    // stays within the category asked for.
    EXPECT_EQ(catalogue.FindPicture(0, 2, "c.png"), -1);

    // With 2, 3 and 2 pictures the categories start at rows 0, 2 and 5. The table takes the first
    // and last row of each, where an error of one would show: row 4 is the last of the second
    // category, row 5 the first of the third.
    const struct {
        int row, category, picture;
    } rows[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {4, 1, 2}, {5, 2, 0}, {6, 2, 1}};
    for (const auto& r : rows) {
        int category = -1, picture = -1;
        ASSERT_TRUE(catalogue.FindAllCategoriesRow(0, r.row, &category, &picture)) << r.row;
        EXPECT_EQ(category, r.category) << r.row;
        EXPECT_EQ(picture, r.picture) << r.row;
        // Turning the found category and picture back into a row must give the starting row, so
        // the two directions are checked as inverses.
        EXPECT_EQ(catalogue.GetAllCategoriesRow(0, category, picture), r.row);
    }
    int category = -1, picture = -1;
    // Seven rows are numbered 0 to 6, so 7 is the first one refused.
    EXPECT_FALSE(catalogue.FindAllCategoriesRow(0, 7, &category, &picture));
    EXPECT_FALSE(catalogue.FindAllCategoriesRow(0, -1, &category, &picture));
}

TEST(FeatureCatalogue, SearchMatchesTheNameBeforeItsLastDotInCatalogueOrder)
{
    ArchiveTempDir dir;
    for (const char* file : {"B/trees/Pine tree.png", "B/trees/Oak.png", "A/x/Tree stump.svg", "A/x/a.tree.png",
                             "A/tree/Rock.png"})
        Touch(dir, file);
    CFeatureCatalogue catalogue;
    catalogue.Build(Root(dir), {});

    // Set -1 searches all sets, while a set that does not exist finds nothing. Matching ignores
    // case and looks at the file name only: "Rock.png" in the category "tree" is no hit for
    // "tree". "png" finds nothing because the extension is cut off first, yet "a.tree.png" still
    // matches through "a.tree".
    const struct {
        const char* text;
        int set;
        std::vector<std::string> names;
    } cases[] = {
        {"tree", -1, {"Tree stump.svg", "a.tree.png", "Pine tree.png"}},
        {"tree", 1, {"Pine tree.png"}},
        {"png", -1, {}},
        {"rock", 0, {"Rock.png"}},
        {"tree", 5, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const FeaturePosition& at : catalogue.Search(c.text, c.set))
            names.push_back(catalogue.EntryAt(at).fileName.ToStdString());
        EXPECT_EQ(names, c.names) << c.text << " in " << c.set;
    }
    // Only the last dot counts, and a name without one is shown whole.
    EXPECT_EQ(FeatureRowText("Pine tree.png"), "Pine tree");
    EXPECT_EQ(FeatureRowText("a.b.png"), "a.b");
    EXPECT_EQ(FeatureRowText("plain"), "plain");
}

TEST(FeatureCatalogue, ListFilesMatchTheNamePatternInPathOrder)
{
    ArchiveTempDir dir;
    // Saves a list of one entry through the same Serialize that belongs to the list class, so the
    // files read back have the real format. The lambda returns nothing because ASSERT_TRUE can
    // only be used in a void function.
    const auto write = [&](const std::string& name, const CFeatureListEntry& entry) {
        CFeatureList list;
        list.AddFeatureListEntry(entry);
        CXMLArchive archive(dir.File(name), VLT_FILE_XML, true);
        list.Serialize(archive);
        ASSERT_TRUE(archive.Close());
    };
    write("Ruins.vtfls", Entry("S", "c", "ruin.png"));
    write("Forest.vtfls", Entry("S", "c", "oak.png"));
    write("Trees.vtfls.bak", Entry("S", "c", "pine.png"));
    write(".Hidden.vtfls", Entry("S", "c", "h.png"));
    ArchiveWriteText(dir.Path("notes.txt"), "x");
    // Its name fits the pattern, but a folder is not a list file and must be passed over.
    MakeFolder(dir, "Folder.vtfls");

    const std::vector<CFeatureList> lists = LoadFeatureListFiles(wxString::FromUTF8(dir.Dir()) + "/");
    // Forest, Ruins and the .bak file remain; the hidden file, the text file and the folder do
    // not. The size is asserted because the lines below index into the result.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].GetFeatureListName(), "Forest");
    EXPECT_EQ(lists[1].GetFeatureListName(), "Ruins");
    // Only the last extension is removed to get the list name, so "Trees.vtfls.bak" becomes
    // "Trees.vtfls".
    EXPECT_EQ(lists[2].GetFeatureListName(), "Trees.vtfls");
    ASSERT_EQ(lists[0].GetSize(), 1);
    EXPECT_EQ(lists[0].GetEntry(0).fileName, "oak.png");
    EXPECT_TRUE(lists[2].GetListChange());
    EXPECT_TRUE(LoadFeatureListFiles(wxString::FromUTF8(dir.Dir()) + "/absent/").empty());
}

// A feature list file that cannot be read is told as a feature list, naming it (no map was being
// opened); the feature panel keeps what was read, the list manager leaves it out.
TEST(FeatureCatalogue, AnUnreadableListFileIsToldAsAFeatureList)
{
    ArchiveTempDir dir;
    ArchiveWriteText(dir.Path("Broken.vtfls"), "garbage");
    for (const bool skipRefused : {false, true}) {
        // Created anew in each round, so the single message expected below belongs to this round's
        // load.
        ArchiveRecordingServices services;
        const std::vector<CFeatureList> lists =
            LoadFeatureListFiles(wxString::FromUTF8(dir.Dir()) + "/", "*.vtfls", skipRefused);
        // The flag decides only whether the refused file leaves a list behind. The message is
        // expected in both rounds, so skipping a file does not silence it.
        EXPECT_EQ(lists.size(), skipRefused ? 0u : 1u);
        ASSERT_EQ(services.messages.size(), 1u);
        const wxString& told = services.messages[0];
        EXPECT_TRUE(told.Contains("feature list file \"" + wxString::FromUTF8(dir.Path("Broken.vtfls")) + "\""))
            << told;
        EXPECT_FALSE(told.Contains("map")) << told;
        EXPECT_FALSE(told.Contains("not opened")) << told;
    }
}

TEST(FeatureSets, SetsAndCategoriesByCharacterCodeWithHiddenAndFilesLeftOut)
{
    ArchiveTempDir dir;
    MakeFolder(dir, "b/Rocks");
    MakeFolder(dir, "b/.hidden");
    MakeFolder(dir, "A/zeta");
    MakeFolder(dir, "A/Alpha");
    // This set gets no category folder, only a picture directly inside it. Unlike the catalogue's
    // walk, ReadFeatureSets keeps such a set, with an empty category list, and it also keeps
    // category folders without pictures, like "Rocks".
    MakeFolder(dir, "a");
    MakeFolder(dir, ".secret/Cat");
    Touch(dir, "notes.txt");
    Touch(dir, "a/file.png");
    const std::vector<CFeatureSet> sets = ReadFeatureSets(Root(dir));
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].name, "A");
    EXPECT_EQ(Names(sets[0].categories), (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_EQ(sets[1].name, "a");
    EXPECT_TRUE(sets[1].categories.empty());
    EXPECT_EQ(sets[2].name, "b");
    EXPECT_EQ(Names(sets[2].categories), (std::vector<std::string>{"Rocks"}));
    // A missing folder gives an empty list, the same answer as a folder without sets.
    EXPECT_TRUE(ReadFeatureSets(Root(dir) + "missing/").empty());
}
