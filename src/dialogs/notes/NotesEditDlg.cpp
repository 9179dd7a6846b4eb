/*
 * Edits a working copy of a note held in m_note: the caller gives the record before showing the
 * dialog and reads it back after wxID_OK. The constructor builds the list style and the controls,
 * while the note's text reaches the editor only when the init event runs LoadText. From then on
 * the handlers write title, type, font and alignment choices into m_note at once, and formatting
 * goes straight to the rich-text buffer. The text itself returns to m_note when OK serialises the
 * buffer. Each selection change sends control back to UpdateButtonsFromTextSelected, which sets
 * the tool row from the text.
 */
#include "dialogs/notes/NotesEditDlg.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include "archive/art/Thumbnails.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/FitToEntries.h"
#include "controls/FontChoice.h"
#include "controls/ResourceImages.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/notes/NotesHtml.h"
#include "dialogs/notes/RTFToWxXML.h"
#include "dialogs/notes/StdInputStreamAdapter.h"

namespace {

// OK and Cancel have their own ids instead of wxID_OK and wxID_CANCEL, so the stock dialog
// handling does not apply to them; their handlers end the dialog with the standard return codes.
enum {
    ID_TITLE = 9000, ID_TYPE, ID_CUT, ID_COPY, ID_PASTE, ID_SELECT_ALL, ID_FONT, ID_SIZE, ID_BOLD, ID_ITALIC,
    ID_UNDERLINE, ID_LEFT, ID_CENTER, ID_RIGHT, ID_FONT_COLOUR, ID_BACK_COLOUR, ID_BULLETS, ID_INDENT_MORE,
    ID_INDENT_LESS, ID_EDITOR, ID_OK = 9021, ID_CANCEL = 9022
};

// The name is the key by which the buffer's style sheet finds the list definition, so Init and the
// handlers that make or restyle bulleted text must use the same string.
const char kListStyle[] = "Bullet List 1";

// The rich-text handler the note text is read and written with; the tutorial window adds it at
// start-up, and so does the first editor when there is none yet.
void EnsureXmlHandler()
{
    // The handler list is static and owns what is added to it, so the handler is not deleted here.
    // The check keeps a second editor from adding a duplicate.
    if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
}

} // namespace

// In rising order, with gaps: 18 is followed by 20, so a text of size 19 has no entry. The first
// and last values are also the limits OnFontsizeComboboxEnter accepts for a typed size; change
// them together.
const int CNotesEditDlg::kFontSizes[38] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30,
                                           32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 56, 60, 66, 70, 76, 80, 86, 90, 96};

wxIMPLEMENT_DYNAMIC_CLASS(CNotesEditDlg, wxDialog);

// The size box has two routes: picking an entry sends the combobox event, while a typed number is
// applied only when Enter is pressed.
wxBEGIN_EVENT_TABLE(CNotesEditDlg, wxDialog)
    EVT_INIT_DIALOG(CNotesEditDlg::OnInitDialog)
    EVT_TEXT(ID_TITLE, CNotesEditDlg::OnTitleTextctrlTextUpdated)
    EVT_CHOICE(ID_TYPE, CNotesEditDlg::OnTypeChoiceSelected)
    EVT_BUTTON(ID_CUT, CNotesEditDlg::OnCutButtonClick)
    EVT_BUTTON(ID_COPY, CNotesEditDlg::OnCopyButtonClick)
    EVT_BUTTON(ID_PASTE, CNotesEditDlg::OnPasteButtonClick)
    EVT_BUTTON(ID_SELECT_ALL, CNotesEditDlg::OnSelectallButtonClick)
    EVT_COMBOBOX(ID_FONT, CNotesEditDlg::OnFontChoiceSelected)
    EVT_COMBOBOX(ID_SIZE, CNotesEditDlg::OnFontsizeComboboxSelected)
    EVT_TEXT_ENTER(ID_SIZE, CNotesEditDlg::OnFontsizeComboboxEnter)
    EVT_TOGGLEBUTTON(ID_BOLD, CNotesEditDlg::OnBoldTogglebuttonClick)
    EVT_TOGGLEBUTTON(ID_ITALIC, CNotesEditDlg::OnItalicTogglebuttonClick)
    EVT_TOGGLEBUTTON(ID_UNDERLINE, CNotesEditDlg::OnUnderlineTogglebuttonClick)
    EVT_TOGGLEBUTTON(ID_LEFT, CNotesEditDlg::OnLeftalignTogglebuttonClick)
    EVT_TOGGLEBUTTON(ID_CENTER, CNotesEditDlg::OnCenteralignTogglebuttonClick)
    EVT_TOGGLEBUTTON(ID_RIGHT, CNotesEditDlg::OnRightalignTogglebuttonClick)
    EVT_COLOURPICKER_CHANGED(ID_FONT_COLOUR, CNotesEditDlg::OnFontColourctrlColourPickerChanged)
    EVT_COLOURPICKER_CHANGED(ID_BACK_COLOUR, CNotesEditDlg::OnBackgroundColourctrlColourPickerChanged)
    EVT_TOGGLEBUTTON(ID_BULLETS, CNotesEditDlg::OnBulletTogglebuttonClick)
    EVT_BUTTON(ID_INDENT_MORE, CNotesEditDlg::OnIncreaseindentButtonClick)
    EVT_BUTTON(ID_INDENT_LESS, CNotesEditDlg::OnDecreaseindentButtonClick)
    EVT_BUTTON(ID_OK, CNotesEditDlg::OnOkButtonClick)
    EVT_BUTTON(ID_CANCEL, CNotesEditDlg::OnCancelButtonClick)
    EVT_RICHTEXT_SELECTION_CHANGED(ID_EDITOR, CNotesEditDlg::OnRichtextSelchanged)
wxEND_EVENT_TABLE()

CNotesEditDlg::CNotesEditDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                             const wxString& caption, const wxPoint& position, const wxSize& size, long style)
    : m_theme(theme), m_temperature(temperature)
{
    // Init must come first: Create builds the controls and hands the style sheet to the editor's
    // buffer.
    Init();
    Create(parent, id, caption, position, size, style);
}

CNotesEditDlg::~CNotesEditDlg()
{
    // The buffer only borrows the sheet, and the editor is destroyed later, by the base class.
    // Detaching first leaves it no pointer to the deleted sheet. The editor is null when the
    // dialog was default-constructed and never created.
    if (m_editor != nullptr)
        m_editor->GetBuffer().SetStyleSheet(nullptr);
    delete m_styleSheet;
}

// Builds the style sheet that this dialog owns, with one list style of ten levels. It runs once
// per dialog, since a second call would replace the pointer without freeing the first sheet.
void CNotesEditDlg::Init()
{
    m_styleSheet = new wxRichTextStyleSheet;
    auto* list = new wxRichTextListStyleDefinition(kListStyle);
    for (int i = 0; i < 10; ++i) {
        const wxString bullet = i == 1 || i == 3 ? "standard/square" : "standard/circle";
        // Indents are in tenths of a millimetre: level 0 starts at 60 (6 mm), level 1 at 120 and
        // level 9 at 600, and each sets its text another 60 in from the bullet. The indent buttons
        // move by the same 60, so one click equals one level.
        list->SetAttributes(i, 60 * (i + 1), 60, wxTEXT_ATTR_BULLET_STYLE_STANDARD, bullet);
    }
    m_styleSheet->AddListStyle(list);
}

bool CNotesEditDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                           const wxSize& size, long style)
{
    // Keeps command events from the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, position, size, style, "dialog");
    CreateControls();
    // The sizer's minimum becomes the dialog's minimum and the window is fitted to it, so the size
    // passed in does not decide the final one. Centring comes afterwards because it depends on
    // that size.
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CNotesEditDlg::CreateControls()
{
    // Must be in place before LoadText or OnSaveText runs, because the buffer finds its XML reader
    // by type in the handler list.
    EnsureXmlHandler();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row1, 0, wxALL, 5);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    row1->Add(new wxStaticText(this, wxID_STATIC, _("Title")), 0, centred, 5);
    m_title = new wxTextCtrl(this, ID_TITLE, wxString(), wxDefaultPosition, wxSize(200, -1), 0);
    row1->Add(m_title, 0, centred, 5);
    row1->AddSpacer(5);
    row1->Add(new wxStaticText(this, wxID_STATIC, _("Type")), 0, centred, 5);
    const wxString types[] = {_("Location"), _("Game Master"), _("History"), _("Story")};
    // The index of an entry is stored as the note's type by a plain cast and is used to select it
    // again on opening, so the order here must stay that of the NoteType values.
    m_type = new wxChoice(this, ID_TYPE, wxDefaultPosition, wxDefaultSize, 4, types);
    row1->Add(m_type, 0, centred, 5);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row2, 0, wxLEFT | wxRIGHT, 5);
    const wxString set = m_temperature == APP_COLOR_COOL ? "Blue" : "Orange";
    const double scale = GetContentScaleFactor();
    // Picks the picture from the folder for the colour temperature and scales it for the display.
    // An image that did not load is passed on as an invalid bitmap and is not scaled.
    const auto image = [&](const char* name) {
        const wxBitmap bitmap = LoadResourceImage("/Dialog Buttons/" + set + "/" + name);
        return bitmap.IsOk() ? LoadDIPImage(bitmap, scale) : bitmap;
    };
    const int buttonFlags = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM;
    const auto button = [&](int id, const char* name, const wxString& tip) {
        auto* b = new wxBitmapButton(this, id, image(name), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->SetToolTip(tip);
        row2->Add(b, 0, buttonFlags, 5);
    };
    // The toggles are not kept in members; later code finds them by id through Toggle, so each id
    // must be used for one control only.
    const auto toggle = [&](int id, const char* name, const wxString& tip) {
        auto* t = new wxBitmapToggleButton(this, id, image(name), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        t->SetToolTip(tip);
        t->SetValue(false);
        row2->Add(t, 0, buttonFlags, 5);
    };
    button(ID_CUT, "cut", _("Cut"));
    button(ID_COPY, "CopyLayer", _("Copy"));
    button(ID_PASTE, "PasteLayer", _("Paste"));
    button(ID_SELECT_ALL, "SelectAll", _("Select All"));
    row2->AddSpacer(5);
    m_fontChoice = new wxFontChoice(this, ID_FONT, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY);
    m_fontChoice->SetPopupMaxHeight(300);
    m_fontChoice->SetTrueTypeOnly(true);
    m_fontChoice->LoadFontNames();
    // During construction m_note is still a default record, so this is only a starting choice. The
    // face of the real text is selected when the dialog opens.
    m_fontChoice->SelectFont(m_note.m_font.GetFace());
    // widened to its longest face, as the size box to its longest size: at its default width a
    // face showed cut ("DejaVu S")
    int widest = 0;
    for (const wxString& face : m_fontChoice->GetFontNames())
        widest = std::max(widest, m_fontChoice->GetTextExtent(face).x);
    if (const int needed = m_fontChoice->GetSizeFromTextSize(widest).x; needed > m_fontChoice->GetSize().x)
        m_fontChoice->SetMinSize(wxSize(needed, m_fontChoice->GetMinSize().y));
    row2->Add(m_fontChoice, 0, centred, 5);
    wxArrayString sizes;
    for (int size : kFontSizes)
        sizes.Add(wxString::Format("%d", size));
    // Without wxTE_PROCESS_ENTER the box would send no Enter event, and a typed size would never
    // be applied.
    m_sizeBox = new wxComboBox(this, ID_SIZE, wxString(), wxDefaultPosition, wxSize(50, -1), sizes,
                               wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    // at 50 the drop button leaves no room for a digit: the box widens to its longest size
    FitToEntries(m_sizeBox);
    row2->Add(m_sizeBox, 0, centred, 5);
    row2->AddSpacer(5);
    toggle(ID_BOLD, "bold", _("Bold"));
    toggle(ID_ITALIC, "italic", _("Italic"));
    toggle(ID_UNDERLINE, "underline", _("Underline"));
    row2->AddSpacer(5);
    toggle(ID_LEFT, "justify-left", _("Align Left"));
    toggle(ID_CENTER, "justify-center", _("Align Center"));
    toggle(ID_RIGHT, "justify-right", _("Align Right"));
    row2->AddSpacer(5);
    toggle(ID_BULLETS, "list", _("Bullets On/Off"));
    button(ID_INDENT_MORE, "increase-indent", _("Increase Indent"));
    button(ID_INDENT_LESS, "decrease-indent", _("Decrease Indent"));
    row2->AddSpacer(5);
    // Black is a placeholder for both pickers until the tool row is first set from the text.
    m_fontColour = new wxColourPickerInvalidCtrl(m_theme, m_temperature, this, ID_FONT_COLOUR, *wxBLACK,
                                                 wxDefaultPosition, wxSize(55, 26));
    m_fontColour->SetToolTip(_("Font Color"));
    row2->Add(m_fontColour, 0, centred, 5);
    m_backColour = new wxColourPickerInvalidCtrl(m_theme, m_temperature, this, ID_BACK_COLOUR, *wxBLACK,
                                                 wxDefaultPosition, wxSize(55, 26));
    m_backColour->SetToolTip(_("Background Color"));
    row2->Add(m_backColour, 0, buttonFlags, 5);

    // With wxWANTS_CHARS the editor receives keys such as Tab and Enter itself, where the dialog
    // would otherwise use them for navigation or the default button.
    m_editor = new wxRichTextCtrl(this, ID_EDITOR, wxString(), wxDefaultPosition, wxSize(100, 300),
                                  wxBORDER_SIMPLE | wxWANTS_CHARS);
    top->Add(m_editor, 0, wxEXPAND | wxALL, 5);

    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row3, 0, wxALIGN_RIGHT | wxALL, 5);
    row3->Add(new wxButton(this, ID_OK, _("OK")), 0, centred, 5);
    row3->Add(new wxButton(this, ID_CANCEL, _("Cancel")), 0, centred, 5);
    // Escape and the close box end the dialog as Cancel does
    SetEscapeId(ID_CANCEL);

    ApplyDialogColours(this, m_theme);
    // List styles are applied by name, and the name is looked up in this sheet. The buffer does
    // not take ownership; the destructor detaches and deletes it.
    m_editor->GetBuffer().SetStyleSheet(m_styleSheet);
    for (auto [button, name] : {std::pair{m_fontColour, "fontColor"}, std::pair{m_backColour, "backColor"}}) {
        const wxBitmap label = image(name);
        if (label.IsOk())
            button->SetCustomLabelBitmap(label);
    }
}

// Gives null when the id is unknown or belongs to another kind of control, for instance a plain
// button. Callers in this class use the result unchecked, so they must pass ids of toggles made in
// CreateControls.
wxBitmapToggleButton* CNotesEditDlg::Toggle(int id) const
{
    return dynamic_cast<wxBitmapToggleButton*>(FindWindow(id));
}

wxBitmapButton* CNotesEditDlg::Button(int id) const
{
    return dynamic_cast<wxBitmapButton*>(FindWindow(id));
}

// Tells the format by its beginning: text starting with the RTF signature is converted to the
// control's XML in memory, and anything else of two or more characters is read as that XML. Both
// paths end in the same handler, whose result is returned.
bool CNotesEditDlg::LoadText()
{
    const wxString& text = m_note.m_text;
    wxRichTextBuffer& buffer = m_editor->GetBuffer();
    if (text.StartsWith("{\\rtf1")) {
        // the RTF as UTF-8, whatever the process's locale
        std::stringstream rtf(text.utf8_string());
        std::stringstream xml;
        {
            // The inner scope destroys the converter and its stream wrappers before the XML they
            // wrote is read.
            format::utils::stream_source source(rtf);
            CRTFToWxXML converter(xml);
            format::utils::stream_logger logger(std::cerr);
            rtf_process(source.internal_init(), converter.internal_init(), logger.internal_init());
        }
        myStdInputStreamAdapter input(xml);
        return buffer.LoadFile(input, wxRICHTEXT_TYPE_XML);
    }
    // An empty or one-character text counts as no text: the editor stays empty and this is a
    // success, so no error is shown and OK saves as usual.
    if (text.length() < 2)
        return true;
    wxStringInputStream input(text);
    return buffer.LoadFile(input, wxRICHTEXT_TYPE_XML);
}

// Runs when the dialog is about to be shown, not when it is constructed, so SetNoteProperties must
// have been called by then.
void CNotesEditDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_keepUnreadText = !LoadText();
    // Loading must not count as an edit. OnOkButtonClick relies on the modified flag to tell
    // whether the user wrote something after a failed load, so this has to follow LoadText.
    m_editor->DiscardEdits();
    m_editor->SetInsertionPoint(0);
    m_editor->LayoutContent();
    m_editor->PositionCaret();
    m_editor->SetupScrollbars(true);
    m_editor->Refresh(false);
    // ChangeValue sends no text event, so filling the box does not call the title handler.
    m_title->ChangeValue(m_note.m_title);
    // A stored type outside the list, such as 4 with four entries, leaves the choice unselected
    // and the record's value untouched until the user picks one.
    if (m_note.m_noteType >= 0 && m_note.m_noteType < int(m_type->GetCount()))
        m_type->SetSelection(m_note.m_noteType);
    UpdateButtonsFromTextSelected();
    m_editor->SetFocus();
    if (m_keepUnreadText)
        wxMessageBox(_("The text of this note could not be read. It is kept as it is unless you write a new text."),
                     "Veltrana", wxOK | wxICON_ERROR, this);
}

void CNotesEditDlg::OnSaveText()
{
    // With no target string the stream collects the output in its own buffer, which GetString
    // returns as text. A note that came in as RTF is stored as XML from here on.
    wxStringOutputStream out(nullptr, wxConvUTF8);
    SaveRichTextXml(m_editor->GetBuffer(), out);
    m_note.m_text = out.GetString();
}

void CNotesEditDlg::OnOkButtonClick(wxCommandEvent&)
{
    // a text the editor could not read stays unless the user wrote new content
    if (!m_keepUnreadText || m_editor->IsModified())
        OnSaveText();
    // Only the text is written at this point; the other fields have been kept current in m_note by
    // their handlers.
    EndModal(wxID_OK);
}

void CNotesEditDlg::OnCancelButtonClick(wxCommandEvent&)
{
    // The changes already made to m_note are not rolled back. The return code is what tells the
    // caller to ignore the record.
    EndModal(wxID_CANCEL);
}

// ---------------------------------------------------------------- title, type, clipboard

void CNotesEditDlg::OnTitleTextctrlTextUpdated(wxCommandEvent&)
{
    if (m_title->GetValue() != m_note.m_title)
        m_note.m_title = m_title->GetValue();
}

// The selection index is the stored value; it follows the order of the entries built in
// CreateControls.
void CNotesEditDlg::OnTypeChoiceSelected(wxCommandEvent&)
{
    m_note.m_noteType = static_cast<NoteType>(m_type->GetSelection());
}

void CNotesEditDlg::OnCutButtonClick(wxCommandEvent&)
{
    m_editor->Cut();
}

void CNotesEditDlg::OnCopyButtonClick(wxCommandEvent&)
{
    m_editor->Copy();
}

void CNotesEditDlg::OnPasteButtonClick(wxCommandEvent&)
{
    if (m_editor->CanPaste())
        m_editor->Paste();
}

void CNotesEditDlg::OnSelectallButtonClick(wxCommandEvent&)
{
    m_editor->SelectAll();
    m_editor->SetFocus();
}

// ---------------------------------------------------------------- font

void CNotesEditDlg::OnFontChoiceSelected(wxCommandEvent&)
{
    const wxString face = m_fontChoice->GetSelectedFont();
    m_note.m_font.SetFace(face);
    // With a selection, the attribute carries just the face, so differing sizes, weights and
    // colours inside it survive. Without one, a whole font is begun for the text typed next, and
    // its size must be set too or it would be the editor's default.
    if (m_editor->HasSelection()) {
        wxRichTextAttr attr;
        attr.SetFontFaceName(face);
        m_editor->SetStyle(m_editor->GetSelectionRange(), attr);
    } else {
        wxFont font = m_editor->GetFont();
        font.SetFaceName(face);
        // with no size entry selected (a size not in the list), the note's size
        const int selection = m_sizeBox->GetSelection();
        // With 14 selected in the box the new font gets 14 points. With nothing selected, as for a
        // text of size 19, the size comes from the note's font, cut to a whole number.
        long size = 0;
        if (selection == wxNOT_FOUND || !m_sizeBox->GetString(unsigned(selection)).ToLong(&size))
            size = static_cast<long>(m_note.m_font.GetSize());
        if (size > 0)
            font.SetPointSize(int(size));
        m_editor->BeginFont(font);
    }
    m_editor->SetFocus();
}

// Shared by the two size box handlers, which check the number first. It records the size in the
// note's font, then restyles the selection or sets the font for the text typed next.
void CNotesEditDlg::ApplyFontSize(int size)
{
    m_note.m_font.SetSize(size);
    if (m_editor->HasSelection()) {
        wxRichTextAttr attr;
        m_editor->GetStyleForRange(m_editor->GetSelectionRange(), attr);
        attr.SetFontPointSize(size);
        // Point and pixel sizes share one stored number, and flags say which it is. The style read
        // from the range may carry the pixel flag, so it is removed to make the new number count
        // as points.
        attr.RemoveFlag(wxTEXT_ATTR_FONT_PIXEL_SIZE);
        attr.SetListStyleName(kListStyle);
        m_editor->SetStyle(m_editor->GetSelectionRange(), attr);
    } else {
        wxFont font = m_editor->GetFont();
        font.SetFaceName(m_fontChoice->GetSelectedFont());
        font.SetPointSize(size);
        m_editor->BeginFont(font);
    }
    m_editor->SetFocus();
}

void CNotesEditDlg::OnFontsizeComboboxSelected(wxCommandEvent&)
{
    const int selection = m_sizeBox->GetSelection();
    long size = 0;
    if (selection == wxNOT_FOUND || !m_sizeBox->GetString(unsigned(selection)).ToLong(&size))
        return;
    ApplyFontSize(int(size));
}

void CNotesEditDlg::OnFontsizeComboboxEnter(wxCommandEvent&)
{
    long size = 0;
    // Text that is no number becomes 0 and falls to the range check below. So "abc", 5 and 97
    // change nothing, while 19 is accepted although the list lacks it.
    if (!m_sizeBox->GetValue().ToLong(&size))
        size = 0;
    if (size < 6 || size > 96 || double(size) == m_note.m_font.GetSize())
        return;
    ApplyFontSize(int(size));
}

// The note's font follows the button's new state, whereas the Apply calls toggle the selection by
// its own current style. The two agree because the buttons are set from the selection each time it
// changes. The id must be one of the three style buttons, since anything but bold and italic is
// handled as underline.
void CNotesEditDlg::StyleToggle(int id, int attribute, bool pressed)
{
    if (id == ID_BOLD)
        m_note.m_font.SetBold(pressed);
    else if (id == ID_ITALIC)
        m_note.m_font.SetItalic(pressed);
    else
        m_note.m_font.SetUnderlined(pressed);
    if (m_editor->HasSelection()) {
        if (attribute == wxTEXT_ATTR_FONT_WEIGHT)
            m_editor->ApplyBoldToSelection();
        else if (attribute == wxTEXT_ATTR_FONT_ITALIC)
            m_editor->ApplyItalicToSelection();
        else
            m_editor->ApplyUnderlineToSelection();
    } else if (pressed) {
        // Nothing visible changes yet: the begun style applies to what is typed next at the caret.
        if (attribute == wxTEXT_ATTR_FONT_WEIGHT)
            m_editor->BeginBold();
        else if (attribute == wxTEXT_ATTR_FONT_ITALIC)
            m_editor->BeginItalic();
        else
            m_editor->BeginUnderline();
    } else {
        m_editor->EndStyle();
    }
    m_editor->SetFocus();
}

void CNotesEditDlg::OnBoldTogglebuttonClick(wxCommandEvent& event)
{
    StyleToggle(ID_BOLD, wxTEXT_ATTR_FONT_WEIGHT, event.IsChecked());
}

void CNotesEditDlg::OnItalicTogglebuttonClick(wxCommandEvent& event)
{
    StyleToggle(ID_ITALIC, wxTEXT_ATTR_FONT_ITALIC, event.IsChecked());
}

void CNotesEditDlg::OnUnderlineTogglebuttonClick(wxCommandEvent& event)
{
    StyleToggle(ID_UNDERLINE, wxTEXT_ATTR_FONT_UNDERLINE, event.IsChecked());
}

// ---------------------------------------------------------------- paragraphs

void CNotesEditDlg::SetAlignment(AlignH alignment, int pressedId)
{
    m_note.m_alignH = alignment;
    // Makes the three toggles act as one group. The clicked one is set as well, so a second click
    // on it cannot leave all three up. SetValue sends no event, so this does not re-enter the
    // handlers.
    for (int id : {ID_LEFT, ID_CENTER, ID_RIGHT})
        Toggle(id)->SetValue(id == pressedId);
    // With no selection the control aligns the paragraph at the caret.
    m_editor->ApplyAlignmentToSelection(alignment == ALIGN_H_LEFT     ? wxTEXT_ALIGNMENT_LEFT
                                        : alignment == ALIGN_H_CENTER ? wxTEXT_ALIGNMENT_CENTRE
                                                                      : wxTEXT_ALIGNMENT_RIGHT);
    m_editor->SetFocus();
}

void CNotesEditDlg::OnLeftalignTogglebuttonClick(wxCommandEvent&)
{
    SetAlignment(ALIGN_H_LEFT, ID_LEFT);
}

void CNotesEditDlg::OnCenteralignTogglebuttonClick(wxCommandEvent&)
{
    SetAlignment(ALIGN_H_CENTER, ID_CENTER);
}

void CNotesEditDlg::OnRightalignTogglebuttonClick(wxCommandEvent&)
{
    SetAlignment(ALIGN_H_RIGHT, ID_RIGHT);
}

void CNotesEditDlg::OnFontColourctrlColourPickerChanged(wxColourPickerEvent&)
{
    const wxColour colour = m_fontColour->GetColour();
    // The note stores the colour fully opaque.
    m_note.m_font.SetColor(Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue()));
    if (m_editor->HasSelection()) {
        wxRichTextAttr attr;
        attr.SetTextColour(colour);
        wxRichTextAttr combined;
        m_editor->GetStyleForRange(m_editor->GetSelectionRange(), combined);
        const long caret = m_editor->GetCaretPosition();
        const wxRichTextLine* line = m_editor->GetVisibleLineForCaretPosition(caret);
        // The control's caret position is one less than the insertion point: on a line starting at
        // position 40, a caret of 39 stands before its first character. Only there, and only for
        // bulleted text, is the list style named along with the colour. The line can be null,
        // hence the check before it is used.
        if (combined.GetBulletStyle() != 0 && line != nullptr && caret == line->GetAbsoluteRange().GetStart() - 1)
            attr.SetListStyleName(kListStyle);
        m_editor->SetStyle(m_editor->GetSelectionRange(), attr);
    } else {
        m_editor->BeginTextColour(colour);
    }
    m_editor->SetFocus();
}

void CNotesEditDlg::OnBackgroundColourctrlColourPickerChanged(wxColourPickerEvent&)
{
    const wxColour colour = m_backColour->GetColour();
    m_note.m_color = Gdiplus::Color(Gdiplus::ARGB(colour.Red() | colour.Green() << 8 | colour.Blue() << 16));
    wxRichTextAttr attr;
    // Only the background is set in the attribute, so the selection's other formatting is kept.
    attr.SetBackgroundColour(colour);
    if (m_editor->HasSelection())
        m_editor->SetStyle(m_editor->GetSelectionRange(), attr);
    else
        m_editor->BeginStyle(attr);
    m_editor->SetFocus();
}

void CNotesEditDlg::OnBulletTogglebuttonClick(wxCommandEvent&)
{
    const long point = m_editor->GetInsertionPoint();
    // Without a selection the range covers the single position at the insertion point, as its end
    // is exclusive; paragraph formatting applied to it reaches the paragraph holding it.
    const wxRichTextRange range = m_editor->HasSelection() ? m_editor->GetSelectionRange()
                                                           : wxRichTextRange(point, point + 1);
    wxRichTextAttr combined;
    m_editor->GetStyleForRange(range, combined);
    if (combined.GetBulletStyle() == 0) {
        // Numbering starts from 1, and the level of -1 lets the control choose each paragraph's
        // level from its present indent instead of forcing one. The undo flag makes the change
        // reversible in the editor.
        m_editor->SetListStyle(range, kListStyle, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
        if (m_editor->HasSelection()) {
            wxRichTextAttr attr;
            m_editor->GetStyleForRange(m_editor->GetSelectionRange(), attr);
            attr.SetListStyleName(kListStyle);
            m_editor->SetStyle(m_editor->GetSelectionRange(), attr);
        }
    } else {
        m_editor->ClearListStyle(range, wxRICHTEXT_SETSTYLE_WITH_UNDO);
    }
    m_editor->SetFocus();
}

void CNotesEditDlg::OnIncreaseindentButtonClick(wxCommandEvent&)
{
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    const long point = m_editor->GetInsertionPoint();
    // The new indent is worked out from the style at the insertion point and then applied to the
    // whole range.
    if (m_editor->GetStyle(point, attr)) {
        const bool bulleted = attr.GetBulletStyle() != 0;
        long flags = wxTEXT_ATTR_LEFT_INDENT;
        if (bulleted) {
            attr.SetBulletNumber(attr.GetBulletNumber() + 1);
            flags |= wxTEXT_ATTR_BULLET_NUMBER;
        }
        // A bulleted paragraph at 60 with number 1 goes to 120 with number 2. The second argument
        // is the sub-indent, which keeps a bulleted paragraph's text 60 clear of its bullet; plain
        // paragraphs get none.
        attr.SetLeftIndent(attr.GetLeftIndent() + 60, bulleted ? 60 : 0);
        attr.SetFlags(attr.GetFlags() | flags);
        const wxRichTextRange range = m_editor->HasSelection() ? m_editor->GetSelectionRange()
                                                               : wxRichTextRange(point, point + 1);
        m_editor->SetStyle(range, attr);
    }
    m_editor->SetFocus();
}

void CNotesEditDlg::OnDecreaseindentButtonClick(wxCommandEvent&)
{
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    const long point = m_editor->GetInsertionPoint();
    // A paragraph already at the margin is left alone, so repeated clicks do nothing there.
    if (m_editor->GetStyle(point, attr) && attr.GetLeftIndent() > 0) {
        // Goes back one step but stops at the margin: 120 gives 60, 60 gives 0, and 30 would give
        // -30 and so also becomes 0.
        const long indent = attr.GetLeftIndent() - 60 < 1 ? 0 : attr.GetLeftIndent() - 60;
        if (attr.GetBulletStyle() == 0) {
            attr.SetLeftIndent(indent, attr.GetLeftSubIndent() - 60);
        } else {
            if (attr.GetBulletNumber() != 0)
                attr.SetBulletNumber(std::max(attr.GetBulletNumber() - 1, 0));
            attr.SetLeftIndent(indent, 60);
        }
        attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_LEFT_INDENT);
        const wxRichTextRange range = m_editor->HasSelection() ? m_editor->GetSelectionRange()
                                                               : wxRichTextRange(point, point + 1);
        m_editor->SetStyle(range, attr);
    }
    m_editor->SetFocus();
}

// ---------------------------------------------------------------- the tool row

void CNotesEditDlg::OnRichtextSelchanged(wxRichTextEvent&)
{
    // Keeps the tool row in step while the user selects; the same refresh runs once when the
    // dialog opens.
    UpdateButtonsFromTextSelected();
}

// Only reads the text and sets the controls; m_note is not written here. It needs the controls
// from CreateControls to exist.
void CNotesEditDlg::UpdateButtonsFromTextSelected()
{
    const bool selection = m_editor->HasSelection();
    const long point = m_editor->GetInsertionPoint();
    const wxRichTextRange range = selection ? m_editor->GetSelectionRange() : wxRichTextRange(point, point + 1);
    wxRichTextAttr style;
    // For a selection the style holds what its characters have in common; otherwise it is the
    // style at the insertion point.
    if (selection)
        m_editor->GetStyleForRange(range, style);
    else
        m_editor->GetStyle(point, style);
    m_fontColour->SetColour(style.GetTextColour());
    // Text without a background colour of its own is shown as white.
    m_backColour->SetColour(style.HasBackgroundColour() && style.GetBackgroundColour().IsOk()
                                ? style.GetBackgroundColour()
                                : wxColour(255, 255, 255));
    // An alignment that is none of these three, such as justified, leaves all three buttons up.
    const wxTextAttrAlignment alignment = style.GetAlignment();
    Toggle(ID_LEFT)->SetValue(alignment == wxTEXT_ALIGNMENT_LEFT);
    Toggle(ID_CENTER)->SetValue(alignment == wxTEXT_ALIGNMENT_CENTRE);
    Toggle(ID_RIGHT)->SetValue(alignment == wxTEXT_ALIGNMENT_RIGHT);
    wxRichTextAttr combined;
    m_editor->GetStyleForRange(range, combined);
    Toggle(ID_BULLETS)->SetValue(combined.GetBulletStyle() != 0);
    // text whose style names no face or size is drawn in the editor's own font: the boxes show it
    const wxFont editorFont = m_editor->GetFont();
    const wxString face = style.HasFontFaceName() && !style.GetFontFaceName().empty() ? style.GetFontFaceName()
                                                                                      : editorFont.GetFaceName();
    const int size = style.HasFontSize() && style.GetFontSize() > 0 ? style.GetFontSize() : editorFont.GetPointSize();
    m_fontChoice->SelectFont(face);
    // A size missing from the list, such as 19, is not found and clears the selection.
    // OnFontChoiceSelected then falls back to the size in the note's font.
    m_sizeBox->SetSelection(m_sizeBox->FindString(wxString::Format("%d", size)));
    Toggle(ID_BOLD)->SetValue(m_editor->IsSelectionBold());
    Toggle(ID_ITALIC)->SetValue(m_editor->IsSelectionItalics());
    Toggle(ID_UNDERLINE)->SetValue(m_editor->IsSelectionUnderlined());
}
