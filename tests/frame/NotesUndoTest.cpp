// Words written into the map through a dialog stay through undo and redo of the map's other edits.
// A note written into a room through Edit > Item Notes... (New, or Open on a note it has) is work
// on the map like any other edit: the map shows itself changed, an undo of an edit made after the
// note leaves the note as written, and undoing the note's own step and redoing it takes the note
// away and gives it back. The map's metadata (Map > Metadata...), which has no undo step of its
// own, stays as typed while the edits before and after it are undone and redone. The rooms are
// drawn with their tool, the dialogs answered as a user answers them.
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include "ScreenStaleSupport.h"
#include "dialogs/edit/MetadataDlg.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "NotesListDriving.h"
#include "dialogs/notes/NotesListDlg.h"

using Gdiplus::PointF;

namespace {

class NotesUndo : public stale::Fixture
{
protected:
    void TearDown() override
    {
        SetMainFrameTargetForTesting(nullptr);
        stale::Fixture::TearDown();
    }
    // Edit > Item Notes... on the selected item; in the list New (row < 0) or Open on the row,
    // the editor's title set to the one given and OK, then the list that opens again closed.
    void WriteNote(int row, const wxString& title)
    {
        int lists = 0;
        DialogScript script([&](wxDialog* dialog) {
            if (const auto answer = notesdriving::AnswerList(dialog, row, &lists))
                return *answer;
            if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
                editor->CallAfter([editor, title] {
                    editor->TitleBox()->SetValue(title);
                    wxCommandEvent ok(wxEVT_BUTTON, 9021);
                    editor->FindWindow(9021)->ProcessWindowEvent(ok);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        Menu(8068);
        ASSERT_TRUE(PumpUntil([&] { return lists == 2; })) << "the notes list did not open again";
        Settle();
        EXPECT_EQ(script.seen, (std::vector<wxString>{"CNotesListDlg", "CNotesEditDlg", "CNotesListDlg"}));
    }
    void SelectRoom()
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        Click(PointF(200, 175));
        ASSERT_TRUE(List(ITEM_CLOSED_AREA).front()->IsSelected());
    }
    std::vector<std::string> Titles(CItem* item)
    {
        std::vector<std::string> titles;
        for (const CNotesProperties& note : item->GetNotesArray())
            titles.push_back(note.m_title.ToStdString());
        return titles;
    }
    // A second room, an edit that has nothing to do with the note.
    void DrawOtherRoom()
    {
        Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;
        Drag(PointF(500, 100), PointF(700, 250));
        Choose(TOOL_ROOM, PEN_SHAPE);   // chosen again, which ends the room
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u);
    }
};

} // namespace

TEST_F(NotesUndo, ANoteWrittenOrRewrittenStaysThroughTheUndoOfALaterEdit)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    SetMainFrameTargetForTesting(frame);
    Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;   // a rectangle
    Drag(PointF(100, 100), PointF(300, 250));
    Choose(TOOL_ROOM, PEN_SHAPE);
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    CItem* room = List(ITEM_CLOSED_AREA).front();
    const wxString saved = wxFileName::CreateTempFileName("notes-undo") + ".vltx";
    ASSERT_TRUE(doc->OnSaveDocument(saved));
    ASSERT_FALSE(doc->IsModified());

    struct Case {
        const char* what;
        int row;   // -1: New
        const char* title;
        std::vector<std::string> before, after;
    };
    const Case cases[] = {
        {"a new note", -1, "Guard room", {}, {"Guard room"}},
        {"the note opened and retitled", 0, "Guard hall", {"Guard room"}, {"Guard hall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectRoom();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Titles(room), c.before);
        WriteNote(c.row, c.title);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Titles(room), c.after);
        EXPECT_TRUE(doc->IsModified()) << "the map does not show the note as a change to save";

        DrawOtherRoom();
        ASSERT_FALSE(HasFatalFailure());
        Menu(8023);   // Edit > Undo: the other room goes
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
        room = List(ITEM_CLOSED_AREA).front();
        EXPECT_EQ(Titles(room), c.after) << "the undo of the other room took the note back";

        Menu(8023);   // the note's own step
        room = List(ITEM_CLOSED_AREA).front();
        EXPECT_EQ(Titles(room), c.before);
        Menu(8024);   // Edit > Redo
        room = List(ITEM_CLOSED_AREA).front();
        EXPECT_EQ(Titles(room), c.after);
        Menu(8024);
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u);
        room = List(ITEM_CLOSED_AREA).front();
        EXPECT_EQ(Titles(room), c.after);
        Menu(8023);   // the other room away again, for the next case
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
        room = List(ITEM_CLOSED_AREA).front();
        ASSERT_TRUE(doc->OnSaveDocument(saved));
    }
    wxRemoveFile(saved);
}

TEST_F(NotesUndo, MetadataStaysAsTypedThroughTheUndoAndRedoOfOtherEdits)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;
    Drag(PointF(100, 100), PointF(300, 250));
    Choose(TOOL_ROOM, PEN_SHAPE);
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    // Map > Metadata...: the author typed into its field, then OK
    DialogScript script([](wxDialog* dialog) {
        if (auto* metadata = dynamic_cast<CMetadataDlg*>(dialog)) {
            metadata->CallAfter([metadata] {
                metadata->GetField(CMetadataDlg::FIELD_AUTHOR)->SetValue("Ada");
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                metadata->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
            });
            return int(wxID_NONE);
        }
        return int(wxID_CANCEL);
    });
    Menu(8085);
    ASSERT_EQ(script.seen, (std::vector<wxString>{"CMetadataDlg"}));
    ASSERT_EQ(doc->DocVarsGetPointer()->m_metadata.GetAuthor(), "Ada");
    DrawOtherRoom();
    ASSERT_FALSE(HasFatalFailure());

    const std::pair<int, size_t> steps[] = {{8023, 1}, {8023, 0}, {8024, 1}, {8024, 2}};
    for (const auto& [command, rooms] : steps) {
        Menu(command);
        SCOPED_TRACE(std::string(command == 8023 ? "undo" : "redo") + " to " + std::to_string(rooms) + " rooms");
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), rooms);
        EXPECT_EQ(doc->DocVarsGetPointer()->m_metadata.GetAuthor(), "Ada") << "the metadata went back";
    }
}
