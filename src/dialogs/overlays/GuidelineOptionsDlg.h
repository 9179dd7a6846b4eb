#pragma once
// The look of every guideline of a map: line width, dash style, colour and opacity, edited in a
// copy of the map's guideline record. A value whose flag bit is clear is shown as undecided (an
// empty field, no style sample, the colour button's mixed look) and stays so until it is edited.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "properties/map/GuidelineProperties.h"

class CLineStyleCombo;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboSlider;

class CGuidelineOptionsDlg : public wxDialog
{
public:
    enum { ID_WIDTH = 10801, ID_STYLE = 10802, ID_COLOR = 10803, ID_OPACITY = 10804 };

    CGuidelineOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                         const wxString& title, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // The flag-guarded assignment of the record (the name is not copied).
    void SetProperties(const CGuidelineProperties& properties) { m_properties = properties; }
    CGuidelineProperties GetProperties() const { return m_properties; }

    wxComboSlider* GetWidthField() const { return m_width; }
    CLineStyleCombo* GetStyleCombo() const { return m_style; }
    wxColourPickerInvalidCtrl* GetColorPicker() const { return m_color; }
    wxComboSlider* GetOpacityField() const { return m_opacity; }

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnWidthTextTextUpdated(wxCommandEvent& event);
    void OnOpacityTextTextUpdated(wxCommandEvent& event);
    void OnLinestyleChoiceSelected(wxCommandEvent& event);
    void OnLineColorColourPickerChanged(wxColourPickerEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    AppColorTemp m_colorTemp;
    AppColorTheme m_colorTheme;
    CGuidelineProperties m_properties;
    bool m_initialized = false;
    wxComboSlider* m_width = nullptr;
    CLineStyleCombo* m_style = nullptr;
    wxColourPickerInvalidCtrl* m_color = nullptr;
    wxComboSlider* m_opacity = nullptr;

    wxDECLARE_EVENT_TABLE();
};
