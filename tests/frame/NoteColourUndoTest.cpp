// A background colour given to a note's text in the note editor (Edit > Item Notes..., Open, the
// text selected, the background colour button, OK) is a change of the map like any other change of
// the note: the map shows itself changed, Undo gives the text its old colour back and Redo the new
// one, and the colour comes back from the saved file. A colour chosen with nothing selected and
// nothing typed after it colours no text: the note keeps nothing the map stores, and the map does
// not ask to be saved.
#include <functional>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include "ScreenStaleSupport.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "NotesListDriving.h"
#include "dialogs/notes/NotesListDlg.h"

using Gdiplus::PointF;

namespace {

class NoteColourUndo : public stale::Fixture
{
protected:
    void TearDown() override
    {
        SetMainFrameTargetForTesting(nullptr);
        stale::Fixture::TearDown();
    }
    // Edit > Item Notes... on the selected item; in the list New (row < 0) or Open on the row,
    // the editor worked on by edit and OK pressed, then the list that opens again closed.
    void EditNote(int row, const std::function<void(CNotesEditDlg*)>& edit)
    {
        int lists = 0;
        DialogScript script([&](wxDialog* dialog) {
            if (const auto answer = notesdriving::AnswerList(dialog, row, &lists))
                return *answer;
            if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
                editor->CallAfter([editor, edit] {
                    edit(editor);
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
    // The colour chosen with the editor's background colour button, its palette's answer sent as
    // the button sends it.
    static void PickBackground(CNotesEditDlg* editor, const wxColour& colour)
    {
        wxColourPickerInvalidCtrl* button = editor->BackgroundColourButton();
        button->SetColour(colour);
        wxColourPickerEvent changed(button, button->GetId(), colour);
        button->GetEventHandler()->ProcessEvent(changed);
    }
    void SelectRoom()
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        Click(PointF(200, 175));
        ASSERT_TRUE(List(ITEM_CLOSED_AREA).front()->IsSelected());
    }
    CNotesProperties Note() { return List(ITEM_CLOSED_AREA).front()->GetNotesArray().at(0); }
    // The background colour of the note's first word as the editor shows it; "none" when the
    // text has none of its own.
    static std::string Background(const CNotesProperties& note)
    {
        wxRichTextBuffer buffer;
        wxRichTextXMLHandler reader;
        wxStringInputStream in(note.m_text);
        if (!reader.LoadFile(&buffer, in))
            return "unreadable";
        wxRichTextAttr style;
        buffer.GetStyle(1, style);
        if (!style.HasBackgroundColour())
            return "none";
        return style.GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
    }
};

} // namespace

TEST_F(NoteColourUndo, TheBackgroundGivenToANotesTextIsUndoneRedoneAndSaved)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    SetMainFrameTargetForTesting(frame);
    Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;   // a rectangle
    Drag(PointF(100, 100), PointF(300, 250));
    Choose(TOOL_ROOM, PEN_SHAPE);
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    SelectRoom();
    ASSERT_FALSE(HasFatalFailure());
    EditNote(-1, [](CNotesEditDlg* editor) { editor->Editor()->WriteText("Old light"); });
    ASSERT_FALSE(HasFatalFailure());
    const wxString saved = wxFileName::CreateTempFileName("note-colour") + ".vltx";
    ASSERT_TRUE(doc->OnSaveDocument(saved));
    ASSERT_FALSE(doc->IsModified());
    const CNotesProperties plain = Note();
    ASSERT_EQ(Background(plain), "none");

    // nothing selected: the colour waits for text to be typed, and none is
    SelectRoom();
    ASSERT_FALSE(HasFatalFailure());
    EditNote(0, [](CNotesEditDlg* editor) {
        editor->Editor()->SetInsertionPoint(3);
        PickBackground(editor, wxColour(0x90, 0x10, 0x60));
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Note().m_text, plain.m_text);
    EXPECT_FALSE(doc->IsModified()) << "a colour that coloured no text made the map ask to be saved";

    // the whole text selected and coloured
    SelectRoom();
    ASSERT_FALSE(HasFatalFailure());
    EditNote(0, [](CNotesEditDlg* editor) {
        editor->Editor()->SelectAll();
        PickBackground(editor, wxColour(0x20, 0x80, 0x40));
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Background(Note()), "#208040");
    EXPECT_TRUE(doc->IsModified()) << "the map does not show the coloured note as a change to save";

    Menu(8023);   // Edit > Undo
    EXPECT_EQ(Background(Note()), "none") << "Undo left the note coloured";
    EXPECT_EQ(Note().m_text, plain.m_text);
    Menu(8024);   // Edit > Redo
    EXPECT_EQ(Background(Note()), "#208040") << "Redo did not colour the note again";

    ASSERT_TRUE(doc->OnSaveDocument(saved));
    ShowOpened(saved);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    EXPECT_EQ(Background(Note()), "#208040") << "the saved file lost the note's colour";
    wxRemoveFile(saved);
}
