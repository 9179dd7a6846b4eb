// The note editor and the notes list as a user drives them: loading RTF and rich-text notes,
// what OK and Cancel keep, the tool row's commands and how it follows the text, the list's
// buttons, deletion and the HTML exports.
#include <clocale>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include "dialogs/DialogTestSupport.h"
#include "RtfTestSupport.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/FontChoice.h"
#include "controls/ResourceImages.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "dialogs/notes/NotesListDlg.h"
#include "dialogs/notes/NotesHtml.h"

namespace {

using NotesEditDlgTest = DialogTest;
using NotesListDlgTest = DialogTest;

// Every dialog built in this file takes this style, so the dialogs differ only in class, theme,
// colour temperature and title.
constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Only the title and the text are set. The note type, font and colour keep the defaults of
// CNotesProperties, and a test that needs others sets them on the returned copy.
CNotesProperties NoteWithText(const wxString& text, const wxString& title = "Note")
{
    CNotesProperties note;
    note.m_title = title;
    note.m_text = text;
    return note;
}

// Opens the editor on the note, lets the driver work in it while it is shown, then presses the
// button (9021 OK, 9022 Cancel). Returns the dialog's result.
int Edit(CNotesEditDlg& dialog, const CNotesProperties& note, const std::function<void()>& driver, int button)
{
    // The note goes in before the modal loop starts, so the driver finds it already handed to the
    // dialog.
    dialog.SetNoteProperties(note);
    return RunModal(&dialog, [&] {
        // The driver runs to its end before the closing button is pressed, so whatever it reads is
        // the state before OK or Cancel has acted. Tests therefore copy control values into locals
        // here and check them after Edit returns.
        driver();
        ClickOn(dialog.FindWindow(button));
    });
}

void Toggle(CNotesEditDlg& dialog, int id)
{
    // SetValue changes the button without sending an event, so the dialog would not notice it. The
    // event is built by hand and carries the new state: a button that was off is set on and the
    // event's int is 1.
    wxBitmapToggleButton* toggle = dialog.Toggle(id);
    toggle->SetValue(!toggle->GetValue());
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
    event.SetEventObject(toggle);
    event.SetInt(toggle->GetValue() ? 1 : 0);
    toggle->ProcessWindowEvent(event);
}

// ProcessWindowEvent runs the handlers before it returns, so a caller can read the result on its
// next line. The event carries only the window and its id, and the type can be changed for
// controls that are not buttons.
void Press(wxWindow* window, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent event(type, window->GetId());
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

void EnterSize(CNotesEditDlg& dialog, const wxString& text)
{
    // ChangeValue sends no text event, unlike SetValue, so the dialog learns of the typed size
    // only through the Enter event that follows.
    dialog.SizeBox()->ChangeValue(text);
    Press(dialog.SizeBox(), wxEVT_TEXT_ENTER);
}

void PickColour(wxColourPickerInvalidCtrl* button, const wxColour& colour)
{
    // SetColour alone tells nobody. The picker event, holding the same colour, is what makes the
    // dialog apply it to the text.
    button->SetColour(colour);
    wxColourPickerEvent event(button, button->GetId(), colour);
    button->ProcessWindowEvent(event);
}

// The result holds more than the indents the flag names: the bullet test reads the bullet style
// from it too.
wxRichTextAttr ParagraphStyle(wxRichTextCtrl* editor, long position)
{
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    editor->GetStyle(position, attr);
    return attr;
}

} // namespace

TEST_F(NotesEditDlgTest, AFreshNoteOpensEmptyAndOkStoresAnEmptyDocument)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    // The offered sizes are a list with gaps, 38 entries from 6 to 96.
    // TheToolRowShowsTheSelectedText depends on 19 being one of the gaps.
    EXPECT_EQ(dialog.SizeBox()->GetCount(), 38u);
    EXPECT_EQ(dialog.SizeBox()->GetString(0), "6");
    EXPECT_EQ(dialog.SizeBox()->GetString(37), "96");
    EXPECT_EQ(dialog.SizeBox()->FindString("19"), wxNOT_FOUND);
    EXPECT_EQ(dialog.TypeChoice()->GetCount(), 4u);
    CNotesProperties fresh;
    fresh.m_title = "Untitled 1";
    bool empty = false;
    EXPECT_EQ(Edit(dialog, fresh, [&] { empty = dialog.Editor()->GetValue().empty(); }, 9021), wxID_OK);
    EXPECT_TRUE(empty);
    const CNotesProperties stored = dialog.GetNoteProperties();
    // Even an empty editor is stored as an XML document, not as an empty string.
    EXPECT_TRUE(stored.m_text.StartsWith("<?xml")) << stored.m_text;
    // It starts as "x" so that the empty text expected below can only come from the loader having
    // written to it.
    std::string text = "x";
    EXPECT_TRUE(LoadsAsRichText(stored.m_text.utf8_string(), &text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(stored.m_title, "Untitled 1");
}

// Text whose style names no face or size is drawn in the editor's own font: the font box shows
// the family that font is drawn in (not the list's first name) and the size box its size.
TEST_F(NotesEditDlgTest, AFreshNoteShowsTheFontItsTextIsDrawnIn)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    wxString face;
    wxString size;
    wxFont editorFont;
    // Nothing is edited, so the boxes show what the dialog itself chose on loading. The editor's
    // font is taken in the same moment to compare with them.
    Edit(dialog, NoteWithText(""), [&] {
        face = dialog.FontChoice()->GetSelectedFont();
        size = dialog.SizeBox()->GetValue();
        editorFont = dialog.Editor()->GetFont();
    }, 9022);
    // the family fontconfig gives the editor font's face, as the text is drawn
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(editorFont.GetFaceName().utf8_str().data()));
    // Fontconfig needs the configuration's substitutions and then the defaults applied to the
    // pattern before FcFontMatch can give the font that drawing would use. The null configuration
    // means the current one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    ASSERT_TRUE(match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch);
    // The family string belongs to the match pattern, so it is copied before that pattern is
    // destroyed.
    const wxString drawn = wxString::FromUTF8(reinterpret_cast<const char*>(family));
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    EXPECT_EQ(face, drawn) << "the editor's font is " << editorFont.GetFaceName();
    EXPECT_EQ(size, wxString::Format("%d", editorFont.GetPointSize()));
}

TEST_F(NotesEditDlgTest, AnRtfNoteOpensConvertedCancelKeepsItAndOkStoresXml)
{
    const wxString rtf = "{\\rtf1{\\b Bold} and plain}";
    // Each button gets a new dialog on the same RTF. The editor shows the converted text both
    // times, and only the stored text differs: the RTF source after Cancel, an XML document after
    // OK.
    for (int button : {9022, 9021}) {
        CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                             wxSize(400, 300), kStyle);
        wxString shown;
        const int result = Edit(dialog, NoteWithText(rtf), [&] { shown = dialog.Editor()->GetValue(); }, button);
        EXPECT_EQ(shown, "Bold and plain");
        if (button == 9022) {
            EXPECT_EQ(result, wxID_CANCEL);
            EXPECT_EQ(dialog.GetNoteProperties().m_text, rtf) << "Cancel leaves the text";
        } else {
            EXPECT_EQ(result, wxID_OK);
            // The stored XML is loaded back and compared as text, so the test does not depend on
            // how the writer lays the document out.
            std::string text;
            EXPECT_TRUE(LoadsAsRichText(dialog.GetNoteProperties().m_text.utf8_string(), &text));
            EXPECT_EQ(text, "Bold and plain");
        }
    }
}

TEST_F(NotesEditDlgTest, NonAsciiRtfConvertsAlikeUnderEveryLocale)
{
    // The string setlocale returns may be overwritten by the next call, so it is copied before the
    // loop changes the locale.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        // A null result means this system lacks the locale. It is skipped and the test goes on
        // with the others.
        if (std::setlocale(LC_ALL, locale) == nullptr)
            continue;
        CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                             wxSize(400, 300), kStyle);
        wxString shown;
        // The same letter comes once as raw UTF-8 bytes and twice as the escape \'e9. Both forms
        // must give one character, "café été", whatever the C library's locale says about bytes
        // above 127.
        Edit(dialog, NoteWithText(wxString::FromUTF8("{\\rtf1 caf\xC3\xA9 \\'e9t\\'e9}")),
             [&] { shown = dialog.Editor()->GetValue(); }, 9022);
        EXPECT_EQ(shown, wxString::FromUTF8("caf\xC3\xA9 \xC3\xA9t\xC3\xA9")) << locale;
    }
    // The locale belongs to the whole process, so later tests would run under the last one tried
    // if it were not put back.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(NotesEditDlgTest, AnUnreadableTextIsToldAndSurvivesOkAfterATitleChange)
{
    // not RTF: another letter case, or a blank before it; then no rich-text document either
    for (const wxString& text : {wxString("{\\RTF1 x}"), wxString(" {\\rtf1 x}"), wxString("<richtext>")}) {
        // A new recorder for each text starts the count at nothing. It is there before the dialog
        // opens and lasts until OK has run, so the single message expected below covers both
        // loading and saving.
        MessageBoxes boxes;
        CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                             wxSize(400, 300), kStyle);
        // The title change gives OK something to store, which shows that it keeps the new title
        // while leaving the unread text as it was.
        Edit(dialog, NoteWithText(text), [&] { dialog.TitleBox()->SetValue("Renamed"); }, 9021);
        ASSERT_EQ(boxes.texts.size(), 1u) << text;
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(dialog.GetNoteProperties().m_text, text) << "OK keeps a text it could not read";
        EXPECT_EQ(dialog.GetNoteProperties().m_title, "Renamed");
    }
}

TEST_F(NotesEditDlgTest, ImagesByColourTemperatureAndColoursByTheme)
{
    for (AppColorTemp temperature : {APP_COLOR_COOL, APP_COLOR_WARM}) {
        std::vector<wxString> names;
        // The watcher is set before the dialog is constructed, because the constructor is where
        // the images are expected to be asked for.
        WatchResourceImagesForTesting([&](const wxString& name) { names.push_back(name); });
        CNotesEditDlg dialog(APP_THEME_LIGHT, temperature, nullptr, 8999, "Item Note", wxDefaultPosition,
                             wxSize(400, 300), kStyle);
        // The watcher holds a reference to names, which ends with this pass of the loop, so it is
        // taken away first.
        WatchResourceImagesForTesting(nullptr);
        // The colour temperature picks the folder: with APP_COLOR_WARM the bold image must be
        // asked for as "/Dialog Buttons/Orange/bold".
        const wxString set = temperature == APP_COLOR_COOL ? "Blue" : "Orange";
        for (const char* image : {"cut", "CopyLayer", "PasteLayer", "SelectAll", "bold", "italic", "underline",
                                  "justify-left", "justify-center", "justify-right", "list", "increase-indent",
                                  "decrease-indent", "fontColor", "backColor"}) {
            const wxString name = "/Dialog Buttons/" + set + "/" + image;
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
    }
    CNotesEditDlg dark(APP_THEME_DARK, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                       wxSize(400, 300), kStyle);
    EXPECT_EQ(dark.TitleBox()->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(dark.TitleBox()->GetForegroundColour(), wxColour(241, 241, 241));
    // A theme value that is cast from a number must look like the light theme. It is compared with
    // a light dialog built the same way, not with fixed colours.
    CNotesEditDlg other(static_cast<AppColorTheme>(2), APP_COLOR_COOL, nullptr, 8999, "Item Note",
                        wxDefaultPosition, wxSize(400, 300), kStyle);
    CNotesEditDlg light(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                        wxSize(400, 300), kStyle);
    EXPECT_EQ(other.TitleBox()->GetBackgroundColour(), light.TitleBox()->GetBackgroundColour());
}

TEST_F(NotesEditDlgTest, TypedSizesInRangeAndDifferentAreTaken)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    CNotesProperties note = NoteWithText(" ");
    // The known starting size lets a refused entry be seen as no change from 12.
    note.m_font.SetSize(12);
    struct Step {
        const char* typed;
        double size;   // the note's font size afterwards
    };
    // 5 and 97 lie just outside the range and leave 12. The ends 6 and 96 are taken. "abc" is no
    // number and leaves 96, and typing 96 again changes nothing.
    const Step steps[] = {{"5", 12}, {"97", 12}, {"6", 6}, {"96", 96}, {"abc", 96}, {"96", 96}};
    std::vector<double> sizes;
    Edit(dialog, note, [&] {
        for (const Step& step : steps) {
            EnterSize(dialog, step.typed);
            // The size is read after each entry while the dialog is still open, so each step is
            // seen on its own and not just the last.
            sizes.push_back(dialog.GetNoteProperties().m_font.GetSize());
        }
    }, 9022);
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], steps[i].size) << steps[i].typed;
}

TEST_F(NotesEditDlgTest, StylesBegunWithoutASelectionEndInTheOrderBegun)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    wxRichTextAttr typed;
    CNotesProperties note;
    Edit(dialog, NoteWithText(" "), [&] {
        // Trace: bold begins, then italic, and the third toggle ends whichever began last, the
        // italic. Typed text is thus bold and not italic, while the note's own font follows the
        // buttons and ends with bold off and italic on.
        Toggle(dialog, 9008);   // Bold on
        Toggle(dialog, 9009);   // Italic on
        Toggle(dialog, 9008);   // Bold off: ends the italic, begun last
        dialog.Editor()->SetFocus();
        wxUIActionSimulator& sim = TestInput();
        sim.Text("ab");
        // Simulated keys arrive through the event loop, so the test waits for them. Waiting for
        // exactly "ab" also shows that a note text of one blank opens as an empty editor.
        PumpUntil([&] { return dialog.Editor()->GetValue() == "ab"; });
        dialog.Editor()->GetStyle(0, typed);
        // The note is copied while the dialog is open, together with the style of the first typed
        // letter, so both describe the same moment.
        note = dialog.GetNoteProperties();
    }, 9022);
    EXPECT_EQ(typed.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(typed.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_FALSE(note.m_font.GetBold()) << "the note keeps the toggles' last states";
    EXPECT_TRUE(note.m_font.GetItalic());
}

TEST_F(NotesEditDlgTest, BulletsAndIndentsFollowTheParagraph)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    std::vector<std::pair<long, long>> indents;
    int bulletsOn = 0;
    int bulletsOff = 0;
    Edit(dialog, NoteWithText("{\\rtf1 Line}"), [&] {
        wxRichTextCtrl* editor = dialog.Editor();
        // With no selection the indent and bullet commands work on the paragraph that holds the
        // caret.
        editor->SetInsertionPoint(0);
        // wxRichText measures indents in tenths of a millimetre, so one step of 60 is 6 mm. The
        // decrease puts -60 in the sub-indent, and a further press at 0 must leave both numbers
        // alone.
        Press(dialog.Button(9017));   // increase: 60, 0
        indents.push_back({ParagraphStyle(editor, 0).GetLeftIndent(), ParagraphStyle(editor, 0).GetLeftSubIndent()});
        Press(dialog.Button(9018));   // decrease: 0, -60
        indents.push_back({ParagraphStyle(editor, 0).GetLeftIndent(), ParagraphStyle(editor, 0).GetLeftSubIndent()});
        Press(dialog.Button(9018));   // at 0: nothing
        indents.push_back({ParagraphStyle(editor, 0).GetLeftIndent(), ParagraphStyle(editor, 0).GetLeftSubIndent()});
        // An indent smaller than one step is set directly, as the buttons alone move in steps of
        // 60. Decreasing from 30 must stop at 0 and not reach -30.
        wxRichTextAttr thirty;
        thirty.SetLeftIndent(30, 0);
        editor->SetStyle(wxRichTextRange(0, 1), thirty);
        Press(dialog.Button(9018));   // 30: to 0
        indents.push_back({ParagraphStyle(editor, 0).GetLeftIndent(), ParagraphStyle(editor, 0).GetLeftSubIndent()});

        // The same button is pressed twice, so the second press finds the paragraph bulleted by
        // the first. A bullet style of 0 means no bullet.
        Toggle(dialog, 9016);
        bulletsOn = ParagraphStyle(editor, 0).GetBulletStyle();
        Toggle(dialog, 9016);
        bulletsOff = ParagraphStyle(editor, 0).GetBulletStyle();
    }, 9022);
    ASSERT_EQ(indents.size(), 4u);
    EXPECT_EQ(indents[0], std::make_pair(60L, 0L));
    EXPECT_EQ(indents[1], std::make_pair(0L, -60L));
    EXPECT_EQ(indents[2], std::make_pair(0L, -60L));
    EXPECT_EQ(indents[3].first, 0L);
    EXPECT_NE(bulletsOn, 0) << "a plain paragraph gets the list style";
    EXPECT_EQ(bulletsOff, 0) << "a bulleted one loses it";
}

TEST_F(NotesEditDlgTest, TheToolRowShowsTheSelectedText)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    wxColour withBackground;
    wxColour without;
    // The starting values are the opposite of what is expected, 0 where wxNOT_FOUND should come
    // and wxNOT_FOUND where an index should, so a step that never ran cannot pass.
    int sizeAt19 = 0;
    int sizeAt12 = wxNOT_FOUND;
    bool boldShown = false;
    // RTF gives font sizes in half points, so \fs38 is 19 pt and \fs24 is 12 pt. The shown text is
    // "plain big bold": "plain" takes positions 0 to 4, "big" 6 to 8 and "bold" 10 to 13, and the
    // selections below end one past the last letter.
    Edit(dialog, NoteWithText("{\\rtf1 plain {\\fs38 big} {\\fs24\\b bold}}"), [&] {
        wxRichTextCtrl* editor = dialog.Editor();
        editor->SetSelection(0, 5);
        PickColour(dialog.BackgroundColourButton(), wxColour(200, 10, 20));
        // The tool row is updated by a direct call after each selection, so the test need not wait
        // for the dialog to do it by itself.
        dialog.UpdateButtonsFromTextSelected();
        withBackground = dialog.BackgroundColourButton()->GetColour();
        editor->SetSelection(6, 9);
        dialog.UpdateButtonsFromTextSelected();
        // Text without a background must turn the button back to white and not leave the colour of
        // the text selected before.
        without = dialog.BackgroundColourButton()->GetColour();
        sizeAt19 = dialog.SizeBox()->GetSelection();
        editor->SetSelection(10, 14);
        dialog.UpdateButtonsFromTextSelected();
        sizeAt12 = dialog.SizeBox()->GetSelection();
        boldShown = dialog.Toggle(9008)->GetValue();
    }, 9022);
    EXPECT_EQ(withBackground, wxColour(200, 10, 20));
    EXPECT_EQ(without, wxColour(255, 255, 255));
    EXPECT_EQ(sizeAt19, wxNOT_FOUND) << "19 pt is not in the list";
    EXPECT_EQ(sizeAt12, dialog.SizeBox()->FindString("12"));
    EXPECT_TRUE(boldShown);
    // The note keeps the picked background in COLORREF order, not in the ARGB order of Gdiplus:
    // (200, 10, 20) becomes 0x140AC8, with red 0xC8 lowest. Code that reads this value must not
    // take its low byte for blue.
    const Gdiplus::Color background = dialog.GetNoteProperties().m_color;
    EXPECT_EQ(background.GetValue(), Gdiplus::ARGB(200 | 10 << 8 | 20 << 16)) << "red in the low byte, no alpha";
}

TEST_F(NotesListDlgTest, ButtonsFollowTheNotesAndTheSelection)
{
    CNotesListDlg empty(APP_THEME_LIGHT, nullptr, 8999, "Item Notes List", wxDefaultPosition, wxSize(400, 300), kStyle);
    empty.SetItemName("Island");
    RunModal(&empty, [&] {
        EXPECT_EQ(empty.GetTitle(), "Island Notes");
        EXPECT_TRUE(empty.ButtonById(9001)->IsEnabled());
        // With no notes, only 9001 and Close can be used. Later, 9005 needs just a note in the
        // list, while 9002 to 9004 also need a selected row.
        for (int id : {9002, 9003, 9004, 9005})
            EXPECT_FALSE(empty.ButtonById(id)->IsEnabled()) << id;
        EXPECT_TRUE(empty.ButtonById(wxID_CANCEL)->IsEnabled());
        ClickOn(empty.ButtonById(wxID_CANCEL));
    });

    CNotesListDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Item Notes List", wxDefaultPosition, wxSize(400, 300), kStyle);
    CNotesProperties odd = NoteWithText(" ", "Odd");
    // The type column must stay blank for a value it has no name for, and the row must still be
    // listed.
    odd.m_noteType = static_cast<NoteType>(7);
    CNotesProperties story = NoteWithText(" ", "Tale");
    story.m_noteType = NOTE_TYPE_STORY;
    dialog.AddNote(story);
    dialog.AddNote(odd);
    // The function answers the message boxes, here always with No, and their texts are recorded
    // for the check at the end.
    MessageBoxes boxes([](const wxString&) { return int(wxID_NO); });
    const int result = RunModal(&dialog, [&] {
        wxListCtrl* list = dialog.List();
        EXPECT_EQ(list->GetItemText(0, 1), "Story");
        EXPECT_EQ(list->GetItemText(1, 1), "") << "a type outside the four";
        EXPECT_TRUE(dialog.ButtonById(9005)->IsEnabled());
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        for (int id : {9002, 9003, 9004})
            EXPECT_TRUE(dialog.ButtonById(id)->IsEnabled()) << id;
        ClickOn(dialog.ButtonById(9002));   // answered No
        // Answering No must leave both the count and the changed flag untouched, since that flag
        // tells the caller whether the notes differ.
        EXPECT_EQ(dialog.GetNumberOfNotes(), 2);
        EXPECT_FALSE(dialog.GetNotesChange());
        wxUIActionSimulator& sim = TestInput();
        // A key goes to the focused window, so this checks that Escape ends the dialog even when
        // the list has the focus.
        list->SetFocus();
        sim.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(result, wxID_CANCEL) << "Escape ends it as Close does";
    EXPECT_EQ(boxes.texts, std::vector<wxString>{"Do you want to permanently delete this note?"});
}

// A double-click on a note opens it, as Open does: the list ends with OK, the editing request
// going out to the frame.
TEST_F(NotesListDlgTest, ADoubleClickedNoteOpensAsOpenDoes)
{
    CNotesListDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Item Notes List", wxDefaultPosition, wxSize(400, 300), kStyle);
    dialog.AddNote(NoteWithText(" ", "Tale"));
    const int result = RunModal(&dialog, [&] {
        wxListCtrl* list = dialog.List();
        wxRect row;
        ASSERT_TRUE(list->GetItemRect(0, row));
        // The point lies 20 pixels in from the row's left edge and halfway down it, then is turned
        // into screen coordinates, which the simulator works in.
        const wxPoint at = list->ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2));
        wxUIActionSimulator& sim = TestInput();
        sim.MouseMove(at);
        // The pointer moves asynchronously, and a double-click sent too early would land where the
        // pointer was before.
        PumpUntil([&] { return wxGetMousePosition() == at; });
        sim.MouseDblClick();
        PumpUntil([&] { return !dialog.IsModal(); }, 1500);
        // If the double-click did not end the dialog in time, it is ended here with another
        // result, so the test fails on that result and does not hang.
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    EXPECT_EQ(result, wxID_OK);
}

TEST_F(NotesListDlgTest, DeletingTheOnlyNoteEmptiesTheList)
{
    CNotesListDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Item Notes List", wxDefaultPosition, wxSize(400, 300), kStyle);
    dialog.AddNote(NoteWithText(" ", "Only"));
    MessageBoxes boxes([](const wxString&) { return int(wxID_YES); });
    RunModal(&dialog, [&] {
        dialog.List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ClickOn(dialog.ButtonById(9002));
        // The list control is checked while the dialog is shown, and the stored notes after it has
        // closed: the deletion must reach both.
        EXPECT_EQ(dialog.List()->GetItemCount(), 0);
        EXPECT_FALSE(dialog.ButtonById(9005)->IsEnabled());
        ClickOn(dialog.ButtonById(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.GetNumberOfNotes(), 0);
    EXPECT_TRUE(dialog.GetNotesChange());
}

namespace {

// Answers the save dialogs with Cancel and records their default names.
class CancelSaving : public wxModalDialogHook
{
public:
    // The hook is registered for the object's lifetime only, so the scope it is declared in
    // decides which dialogs it can answer.
    CancelSaving() { Register(); }
    ~CancelSaving() override { Unregister(); }
    std::vector<wxString> defaultNames;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        // wxID_NONE lets a dialog be shown as usual, which other dialogs, such as the notes list,
        // need. Any other value becomes the dialog's result without it being shown.
        if (files == nullptr)
            return wxID_NONE;
        defaultNames.push_back(files->GetFilename());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

std::string ReadFile(const wxString& path)
{
    // A file that cannot be opened reads as an empty string, so the searches made in it afterwards
    // find nothing.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A note as the editor saves it.
wxString RichNote(const wxString& text)
{
    // The text is put into the RTF as it stands, so a brace or backslash in it would be read as
    // RTF.
    return RtfNoteToRichXml("{\\rtf1 " + text + "}");
}

} // namespace

TEST_F(NotesListDlgTest, ExportsWriteTheNotesAsHtml)
{
    const wxString folder = m_dataFolder + "/exports";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CNotesListDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Item Notes List", wxDefaultPosition, wxSize(400, 300), kStyle);
    dialog.SetItemName("Harbour");
    // Five notes cover the forms a text can have: saved rich text at 0 and 3, a blank at 1, raw
    // RTF at 2 and plain words at 4. The first title needs HTML escaping. The export calls below
    // use these indexes.
    dialog.AddNote(NoteWithText(RichNote("First body"), "Docks & <Piers>"));
    dialog.AddNote(NoteWithText(" ", "Blank"));
    dialog.AddNote(NoteWithText("{\\rtf1 Third body}", "Tower"));
    dialog.AddNote(NoteWithText(RichNote("Fourth body"), "Gate"));
    // a text the note editor never converted, as the map-wide export finds it too
    dialog.AddNote(NoteWithText("Plain words & more", "Ledger"));
    // The recorder outlives the inner block, so it covers the cancelled exports and the written
    // ones alike.
    MessageBoxes boxes;
    {
        CancelSaving cancel;
        RunModal(&dialog, [&] {
            dialog.List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            ClickOn(dialog.ButtonById(9004));
            ClickOn(dialog.ButtonById(9005));
            EXPECT_NE(dialog.List()->GetItemState(0, wxLIST_STATE_SELECTED), 0) << "the row selected again";
            ClickOn(dialog.ButtonById(wxID_CANCEL));
        });
        // The single export offers the note's title as it is, and the full export offers the item
        // name followed by " Notes".
        EXPECT_EQ(cancel.defaultNames, (std::vector<wxString>{"Docks & <Piers>", "Harbour Notes"}));
        wxArrayString written;
        EXPECT_EQ(wxDir::GetAllFiles(folder, &written), 0u) << "cancelled exports write nothing";
    }
    dialog.ExportNote(0, folder + "/one.html");
    const std::string one = ReadFile(folder + "/one.html");
    EXPECT_NE(one.find("First body"), std::string::npos) << one;
    // the page is titled with the note's title; its body holds the note's text only
    EXPECT_NE(one.find("<title>Docks &amp; &lt;Piers&gt;</title>"), std::string::npos) << one;
    // The title also stands in the page's head, so the search starts at the body tag. std::min
    // keeps substr within range when find returns npos, which would otherwise throw.
    EXPECT_EQ(one.substr(std::min(one.find("<body"), one.size())).find("Docks"), std::string::npos)
        << "one note: its text only";
    dialog.ExportNote(4, folder + "/plain.html");
    const std::string plain = ReadFile(folder + "/plain.html");
    EXPECT_NE(plain.find("Plain words &amp; more"), std::string::npos) << "a plain text exported as it reads\n" << plain;

    dialog.ExportAll(folder + "/all.html");
    const std::string html = ReadFile(folder + "/all.html");
    EXPECT_NE(html.find("<title>Harbour Notes</title>"), std::string::npos) << html;
    // The order of the notes is checked by comparing positions. A missing piece gives npos, the
    // largest value, so it fails where it must come before the next one.
    const size_t first = html.find("Docks &amp; &lt;Piers&gt;");
    const size_t third = html.find("Tower");
    const size_t fourth = html.find("Gate");
    ASSERT_NE(first, std::string::npos) << html;
    EXPECT_LT(first, html.find("First body"));
    EXPECT_LT(html.find("First body"), third);
    EXPECT_LT(third, html.find("Third body")) << "an RTF note converted";
    EXPECT_LT(html.find("Third body"), fourth);
    EXPECT_LT(fourth, html.find("Fourth body"));
    // every note is exported: a blank one under its title, a plain text as its words
    const size_t blank = html.find("Blank");
    EXPECT_LT(html.find("First body"), blank) << html;
    EXPECT_LT(blank, third) << html;
    const size_t ledger = html.find("Ledger");
    EXPECT_LT(html.find("Fourth body"), ledger) << html;
    EXPECT_LT(ledger, html.find("Plain words &amp; more")) << html;
    // The last piece has nothing after it to be compared with, and a missing one would pass the
    // comparison above as npos, so its presence is checked by itself.
    EXPECT_NE(html.find("Plain words &amp; more"), std::string::npos) << html;
    EXPECT_NE(html.find("Times New Roman"), std::string::npos);

    EXPECT_TRUE(boxes.texts.empty());
    // a file that cannot be written is told
    dialog.ExportAll("/proc/vlt-notes.html");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Veltrana");
}

namespace {

// The text of a page's body as an HTML reader finds it: xmllint decodes the page in the
// encoding the page declares, else in ISO-8859-1.
std::string BodyTextAsRead(const wxString& path)
{
    std::string text;
    // The path stands between single quotes in the shell command, so it must not contain one
    // itself.
    const std::string command = "xmllint --html --xpath 'string(//body)' '" + path.utf8_string() + "' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the output. The buffer is not zero-terminated, so exactly
        // n bytes are appended. If xmllint is not installed, the shell still starts and the result
        // is an empty string.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

} // namespace

// The exported pages say they are UTF-8, so that a browser or an editor reads the notes as they
// were written: letters beyond ASCII, right-to-left text and emoji.
TEST_F(NotesListDlgTest, ExportedPagesReadBackAsWritten)
{
    const wxString folder = m_dataFolder + "/exports-read";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The words mix two-byte sequences, é and Hebrew letters, with a four-byte emoji, so a page
    // read in a single-byte encoding cannot give them back.
    const std::string words = "Caf\xC3\xA9 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80";
    CNotesListDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Item Notes List", wxDefaultPosition, wxSize(400, 300), kStyle);
    dialog.SetItemName(wxString::FromUTF8("M\xC3\xBChle"));
    // The literal is split after \x9C because b and e are hex digits and would otherwise be read
    // as part of the escape.
    dialog.AddNote(NoteWithText(RichNote(wxString::FromUTF8(words)), wxString::FromUTF8("\xC3\x9C" "ber")));
    dialog.AddNote(NoteWithText(RichNote("Second"), "Two"));
    dialog.ExportNote(0, folder + "/one.html");
    dialog.ExportAll(folder + "/all.html");
    for (const char* name : {"/one.html", "/all.html"}) {
        const std::string body = BodyTextAsRead(folder + name);
        // If the page declared no encoding, é would be decoded as two ISO-8859-1 characters and
        // the search would fail. Both kinds of export are checked, since each writes its own page.
        EXPECT_NE(body.find(words), std::string::npos) << name << ": " << body;
    }
}

namespace {

// The sizes the box offers that it cannot show whole beside its drop button, each as
// "size (needed > has)".
std::vector<std::string> ClippedSizes(wxComboBox* box)
{
    // A throwaway box on the same parent tells how much width the border and the drop button take:
    // the width for a text of 100 pixels, less those 100. It is destroyed as soon as it has been
    // measured.
    auto* probe = new wxComboBox(box->GetParent(), wxID_ANY, "");
    const int inset = probe->GetSizeFromTextSize(100).x - 100;
    probe->Destroy();
    std::vector<std::string> clipped;
    for (const wxString& size : box->GetStrings()) {
        // The width needed is the text in the box's own font plus the inset. With an inset of 40,
        // a text of 16 pixels needs 56, so a box 50 wide would be listed as clipping it.
        const int needed = box->GetTextExtent(size).x + inset;
        if (needed > box->GetSize().x)
            clipped.push_back(wxString::Format("%s (%d > %d)", size, needed, box->GetSize().x).utf8_string());
    }
    return clipped;
}

} // namespace

// The size box shows the size the text takes, and every size it offers, whole: at its width of
// 50 the drop button left no room for a digit and the box looked empty.
TEST_F(NotesEditDlgTest, TheSizeBoxShowsEverySizeWhole)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    std::vector<std::string> clipped;
    wxString shown;
    Edit(dialog, NoteWithText(""), [&] {
        // The measuring is done while the dialog is shown, when the box has its final size.
        clipped = ClippedSizes(dialog.SizeBox());
        shown = dialog.SizeBox()->GetValue();
    }, 9022);
    // An empty box would clip nothing that a user could see, so the box must also show a size.
    EXPECT_FALSE(shown.empty());
    std::string all;
    for (const std::string& line : clipped)
        all += line + "\n";
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " clipped:\n" << all;
}

// The font box shows every face it offers whole, the face of the text among them: at its
// default width it showed "DejaVu S" for DejaVu Sans.
TEST_F(NotesEditDlgTest, TheFontBoxShowsEveryFaceWhole)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), kStyle);
    std::vector<std::string> clipped;
    Edit(dialog, NoteWithText(""), [&] {
        wxFontChoice* box = dialog.FontChoice();
        // Without names the loop would find nothing clipped and the test would pass for no reason.
        // A failure here leaves only this function, and Edit still presses Cancel, so the dialog
        // closes.
        ASSERT_FALSE(box->GetFontNames().empty());
        const int inset = box->GetSizeFromTextSize(100).x - 100;
        for (const wxString& face : box->GetFontNames()) {
            // The same sum as in ClippedSizes, with the inset measured on the font box itself.
            const int needed = box->GetTextExtent(face).x + inset;
            if (needed > box->GetSize().x)
                clipped.push_back(wxString::Format("%s (%d > %d)", face, needed, box->GetSize().x).utf8_string());
        }
    }, 9022);
    std::string all;
    for (const std::string& line : clipped)
        all += line + "\n";
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " clipped:\n" << all;
}
