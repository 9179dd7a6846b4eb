#pragma once
// The note editor: one note's title, type and formatted text, edited in the toolkit's rich-text
// control under a row of clipboard, font, style, alignment, list, indent and colour buttons. The
// text is stored as the rich-text control's XML; a note still in RTF is converted on opening.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "properties/annotation/NotesProperties.h"

class wxBitmapButton;
class wxBitmapToggleButton;
class wxChoice;
class wxComboBox;
class wxColourPickerInvalidCtrl;
class wxColourPickerEvent;
class wxFontChoice;
class wxRichTextCtrl;
class wxRichTextEvent;
class wxRichTextStyleSheet;
class wxTextCtrl;

class CNotesEditDlg : public wxDialog
{
public:
    CNotesEditDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                  const wxString& caption, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CNotesEditDlg() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                const wxSize& size, long style);
    void CreateControls();

    // The record's assignment: the font fields only where the given record's bits are set.
    void SetNoteProperties(const CNotesProperties& note) { m_note = note; }
    CNotesProperties GetNoteProperties() const { return CNotesProperties(m_note); }
    // The editor's content into the note's text, as the rich-text control's XML.
    void OnSaveText();
    // The tool row from the selected text, or from the text at the caret.
    void UpdateButtonsFromTextSelected();

    // The entries of the size box.
    static const int kFontSizes[38];

    wxTextCtrl* TitleBox() const { return m_title; }
    wxChoice* TypeChoice() const { return m_type; }
    wxFontChoice* FontChoice() const { return m_fontChoice; }
    wxComboBox* SizeBox() const { return m_sizeBox; }
    wxBitmapToggleButton* Toggle(int id) const;
    wxBitmapButton* Button(int id) const;
    wxColourPickerInvalidCtrl* FontColourButton() const { return m_fontColour; }
    wxColourPickerInvalidCtrl* BackgroundColourButton() const { return m_backColour; }
    wxRichTextCtrl* Editor() const { return m_editor; }
    wxRichTextStyleSheet* StyleSheet() const { return m_styleSheet; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);
    void OnCancelButtonClick(wxCommandEvent& event);
    void OnTitleTextctrlTextUpdated(wxCommandEvent& event);
    void OnTypeChoiceSelected(wxCommandEvent& event);
    void OnCutButtonClick(wxCommandEvent& event);
    void OnCopyButtonClick(wxCommandEvent& event);
    void OnPasteButtonClick(wxCommandEvent& event);
    void OnSelectallButtonClick(wxCommandEvent& event);
    void OnFontChoiceSelected(wxCommandEvent& event);
    void OnFontsizeComboboxSelected(wxCommandEvent& event);
    void OnFontsizeComboboxEnter(wxCommandEvent& event);
    void OnBoldTogglebuttonClick(wxCommandEvent& event);
    void OnItalicTogglebuttonClick(wxCommandEvent& event);
    void OnUnderlineTogglebuttonClick(wxCommandEvent& event);
    void OnLeftalignTogglebuttonClick(wxCommandEvent& event);
    void OnCenteralignTogglebuttonClick(wxCommandEvent& event);
    void OnRightalignTogglebuttonClick(wxCommandEvent& event);
    void OnFontColourctrlColourPickerChanged(wxColourPickerEvent& event);
    void OnBackgroundColourctrlColourPickerChanged(wxColourPickerEvent& event);
    void OnBulletTogglebuttonClick(wxCommandEvent& event);
    void OnIncreaseindentButtonClick(wxCommandEvent& event);
    void OnDecreaseindentButtonClick(wxCommandEvent& event);
    void OnRichtextSelchanged(wxRichTextEvent& event);

    // Loads the note's text; false when there was a text the loader did not take.
    bool LoadText();
    void ApplyFontSize(int size);
    void SetAlignment(AlignH alignment, int pressedId);
    void StyleToggle(int id, int attribute, bool pressed);

    AppColorTheme m_theme = APP_THEME_LIGHT;
    AppColorTemp m_temperature = APP_COLOR_COOL;
    CNotesProperties m_note;
    wxRichTextStyleSheet* m_styleSheet = nullptr;
    // The note's text could not be loaded: OK keeps it unless the content was changed.
    bool m_keepUnreadText = false;

    wxTextCtrl* m_title = nullptr;
    wxChoice* m_type = nullptr;
    wxFontChoice* m_fontChoice = nullptr;
    wxComboBox* m_sizeBox = nullptr;
    wxColourPickerInvalidCtrl* m_fontColour = nullptr;
    wxColourPickerInvalidCtrl* m_backColour = nullptr;
    wxRichTextCtrl* m_editor = nullptr;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CNotesEditDlg);
    CNotesEditDlg() = default;
};
