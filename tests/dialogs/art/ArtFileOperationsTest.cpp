// The art manager's disk layer on temporary folders: free folder names, a folder replaced without
// losing it when the replacing rename fails, the answers to one operation's conflicts, a file
// copied onto itself, and the new name of a renamed file.
#include <algorithm>
#include <vector>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "ArtManagerTestSupport.h"
#include "archive/art/ArtFolders.h"
#include "dialogs/art/ArtFileOperations.h"

namespace {

using ArtFileOperationsTest = DialogTest;

// Makes the missing parent folders first, so a test can name a deep path straight away. The file
// is closed when the function returns, which puts the text on disk before the next step reads it.
void WriteText(const wxString& path, const char* text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(wxString(text));
}

// A file that cannot be opened reads as an empty text, so a lost file shows up as a failed
// comparison with the expected content.
wxString ReadText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text);
    return text;
}

// Every entry of the folder, hidden ones included.
std::vector<wxString> AllEntries(const wxString& folder)
{
    std::vector<wxString> names;
    // The empty file spec matches every name. Since wxDIR_DOTDOT is not among the flags, "." and
    // ".." stay out of the list.
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS | wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    // A folder is listed in no fixed order, so the names are sorted before they are compared with
    // a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// The steps build on each other: the first check needs the base folder to be absent, the later
// ones need the folders made in between.
TEST_F(ArtFileOperationsTest, FreeFolderNamesNumberTheWantedName)
{
    CArtFileOperations disk;
    const wxString base = m_dataFolder + "/Features";
    EXPECT_EQ(FreeFolderName(disk, base, ""), "New Folder") << "no Features folder yet";
    wxFileName::Mkdir(base + "/New Folder", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(base + "/New Folder1", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(base + "/Trees3", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // "New Folder" and "New Folder1" are taken, so the first free number is 2. "Trees3" does not
    // count as "Trees", which therefore stays free without a number below.
    EXPECT_EQ(FreeFolderName(disk, base, ""), "New Folder2");
    EXPECT_EQ(FreeFolderName(disk, base + "/", "New Folder"), "New Folder2") << "a trailing separator counts as none";
    EXPECT_EQ(FreeFolderName(disk, base, "Trees"), "Trees");
    WriteText(base + "/Rocks", "a file, not a folder");
    EXPECT_EQ(FreeFolderName(disk, base, "Rocks"), "Rocks") << "only folders take a name";
}

// The same replacement runs twice on the same folders: first with a rename that fails, where both
// folders must come out unchanged, then on the real disk. The second half relies on the first
// having left everything in place.
TEST_F(ArtFileOperationsTest, AReplacedFolderGoesOnlyOnceTheOtherTookItsPlace)
{
    const wxString set = m_dataFolder + "/Features/Dungeon";
    WriteText(set + "/Doors/door.png", "new door");
    WriteText(set + "/Old/door.png", "old door");
    WriteText(set + "/Old/gate.png", "old gate");
    {
        // Given the path of the folder that is to move in, so that the failure strikes the
        // replacing step. The block ends its use before the real disk takes over.
        FailingRename failing(set + "/Doors");
        EXPECT_FALSE(ReplaceFolder(failing, set + "/Doors", set + "/Old"));
        EXPECT_EQ(ReadText(set + "/Old/door.png"), "old door") << "the folder to replace keeps its files";
        EXPECT_EQ(ReadText(set + "/Old/gate.png"), "old gate");
        EXPECT_EQ(ReadText(set + "/Doors/door.png"), "new door");
        // AllEntries lists hidden names too, so a folder set aside under a dotted name would also
        // be noticed.
        EXPECT_EQ(AllEntries(set), (std::vector<wxString> {"Doors", "Old"})) << "nothing is left aside";
    }
    CArtFileOperations disk;
    EXPECT_TRUE(ReplaceFolder(disk, set + "/Doors", set + "/Old"));
    EXPECT_EQ(ReadText(set + "/Old/door.png"), "new door");
    // The gate existed just in the old folder. Its absence shows that the folder was replaced as a
    // whole and not merged with the new one.
    EXPECT_FALSE(wxFileExists(set + "/Old/gate.png"));
    EXPECT_EQ(AllEntries(set), std::vector<wxString> {"Old"});
    // a free place: a plain rename
    EXPECT_TRUE(ReplaceFolder(disk, set + "/Old", set + "/Gates"));
    EXPECT_EQ(AllEntries(set), std::vector<wxString> {"Gates"});
}

// Runs the conflict policy without a disk: a scripted list stands in for the user's answers and a
// lambda for the transfer. Outcomes, questions and successful transfers are recorded separately,
// since a wrong question can still lead to a right outcome.
TEST_F(ArtFileOperationsTest, OneAnswerStandsForTheRestOnceTheBoxIsTicked)
{
    struct Entry
    {
        const char* name;
        bool exists;
    };
    struct Answer
    {
        ConflictAnswer answer;
        bool applyToAll;
    };
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        std::vector<Answer> answers;           // in the order asked
        std::vector<TransferOutcome> outcomes;
        std::vector<wxString> asked;
        std::vector<wxString> transferred;     // name and replace flag of each successful transfer
    };
    // In the first case "a" is taken and answered with Keep for all, giving Kept. "b" is free and
    // goes through plainly. "c" is taken, but the question is not put again: its plain transfer is
    // refused, which gives Failed and not Kept. In the second case the ticked Replace also reaches
    // the free "b", which is transferred with the replace flag set.
    const std::vector<Case> cases = {
        {"No for all: free names go on, taken ones fail",
         {{"a", true}, {"b", false}, {"c", true}},
         {{ConflictAnswer::Keep, true}},
         {TransferOutcome::Kept, TransferOutcome::Done, TransferOutcome::Failed},
         {"a"},
         {"b keep"}},
        {"Yes for all: every later entry replaces",
         {{"a", true}, {"b", false}, {"c", true}},
         {{ConflictAnswer::Replace, true}},
         {TransferOutcome::Done, TransferOutcome::Done, TransferOutcome::Done},
         {"a"},
         {"a replace", "b replace", "c replace"}},
        {"without the box each conflict is asked",
         {{"a", true}, {"b", true}, {"c", false}},
         {{ConflictAnswer::Replace, false}, {ConflictAnswer::Keep, false}},
         {TransferOutcome::Done, TransferOutcome::Kept, TransferOutcome::Done},
         {"a", "b"},
         {"a replace", "c keep"}},
        {"a free name whose plain transfer fails is asked as a conflict",
         {{"locked", false}},
         {{ConflictAnswer::Replace, false}},
         {TransferOutcome::Done},
         {"locked"},
         {"locked replace"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> asked;
        std::vector<wxString> transferred;
        std::size_t next = 0;
        // A new policy for each case, because a ticked answer is remembered for the rest of one
        // operation and must not reach the next case.
        CConflictPolicy policy([&](const wxString& name, bool& applyToAll) {
            asked.push_back(name);
            EXPECT_LT(next, c.answers.size());
            // EXPECT_LT records a failure but does not stop the lambda, so an unexpected extra
            // question gets a Keep and does not read past the end of the answers.
            const Answer a = next < c.answers.size() ? c.answers[next] : Answer {ConflictAnswer::Keep, false};
            ++next;
            applyToAll = a.applyToAll;
            return a.answer;
        });
        std::vector<TransferOutcome> outcomes;
        for (const Entry& e : c.entries) {
            const wxString name = e.name;
            // The callback's result tells the policy whether the transfer worked. "locked" is
            // announced as free yet refuses the plain attempt, which is what makes the policy ask
            // about it and try again with replace.
            outcomes.push_back(policy.Transfer(name, e.exists, [&](bool replace) {
                // a taken name, or the locked one, refuses a plain transfer
                if (!replace && (e.exists || name == "locked"))
                    return false;
                // Reached on success alone, so a refused plain attempt leaves no entry: "locked"
                // is tried twice but appears once, as "locked replace".
                transferred.push_back(name + (replace ? " replace" : " keep"));
                return true;
            }));
        }
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(transferred, c.transferred);
    }
}

TEST_F(ArtFileOperationsTest, AFileCopiedOntoItselfStaysIntact)
{
    const wxString path = m_dataFolder + "/Backgrounds/sky.png";
    WriteText(path, "sky pixels");
    CArtFileOperations disk;
    EXPECT_FALSE(disk.Copy(path, path, false)) << "without replacing, the taken name refuses";
    // The second spelling leads through ".." to the same file, so comparing the two paths as plain
    // text would not find them equal. Opening the target for writing would then empty the source
    // before it was read.
    for (const wxString& same : {path, m_dataFolder + "/Backgrounds/../Backgrounds/sky.png"}) {
        EXPECT_TRUE(disk.Copy(path, same, true));
        EXPECT_EQ(ReadText(path), "sky pixels") << same;
    }
    EXPECT_TRUE(disk.Copy(path, m_dataFolder + "/Backgrounds/sea.png", false));
    EXPECT_EQ(ReadText(m_dataFolder + "/Backgrounds/sea.png"), "sky pixels");
}

// The old extension is added unless the typed name already ends in it. "oak.jpg" becomes
// "oak.jpg.png", and "oak.PNG" becomes "oak.PNG.png" because letter case counts. In "my.oak.png"
// the last extension decides, so the name stays as typed.
TEST_F(ArtFileOperationsTest, ARenamedFileKeepsItsExtension)
{
    struct Case
    {
        const char* oldName;
        const char* typed;
        const char* newName;
        bool appended;
    };
    for (const Case c : {Case {"tree.png", "oak", "oak.png", true}, Case {"tree.png", "tree", "tree.png", true},
                         Case {"tree.png", "oak.png", "oak.png", false}, Case {"tree.png", "oak.jpg", "oak.jpg.png", true},
                         Case {"tree.png", "oak.PNG", "oak.PNG.png", true},
                         Case {"tree.png", "my.oak.png", "my.oak.png", false}}) {
        SCOPED_TRACE(c.typed);
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // the flag unwritten in either case.
        bool appended = !c.appended;
        EXPECT_EQ(RenamedFileName(c.oldName, c.typed, &appended), c.newName);
        EXPECT_EQ(appended, c.appended);
    }
}

} // namespace
