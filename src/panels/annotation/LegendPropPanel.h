#pragma once
// The property panel of legends (item kind 32): name, the font of the entry labels with its style
// and alignment toggles, the border with a texture of its own, the box texture and the solid
// fill. The "Font" header is the legend's label show and is never refused; Border, Texture and
// Solid Fill keep at least one of them on. Only the Border header shows differing values as
// undetermined; a differing texture or fill show stands unchecked.
#include <functional>
#include <vector>
#include <wx/bitmap.h>

#include "panels/common/PropPanel.h"
#include "properties/annotation/LegendProperties.h"

class CTexturePickerDlg;
class wxBitmapToggleButton;
class wxCheckBox;
class wxComboBox;
class wxCollapsibleSleak;
class wxFontChoice;
class wxInitDialogEvent;

class CLegendPropPanel : public TPropPanel<CLegendPropPanel, CLegendProperties>
{
public:
    CLegendPropPanel();

    // Loads every control from the record; the source changes nothing in what is shown.
    void UpdateProperties(PropertyChangeSource source = PROPERTY_CHANGE_EDIT);
    unsigned long long KeptFlags(const CLegendProperties& record, bool) const { return record.m_flags; }

    // The look: "Save Preset" by interface size, the six style and alignment images by colour
    // temperature only. An interface size outside the three leaves every image as it was.
    void SetSizedBitmaps();
    // Normal and greyed images on "Save Preset" and the six toggles, then the panel refits.
    void SetBitmapsToButtons();
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);

    // The entries of the font size list, in their order.
    static std::vector<wxString> FontSizeEntries();

    // The picker of the box texture's sample (first) and of the border texture's (second).
    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    CTexturePickerDlg* GetBorderTexturePicker() const { return m_borderTexturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

    // bold, italic, underline, align left, align centre, align right
    wxBitmap m_styleBitmaps[6];

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnNameTextctrlTextUpdated(wxCommandEvent& event);
    void OnFontChoiceSelected(wxCommandEvent& event);
    void OnFontSizeChoiceSelected(wxCommandEvent& event);
    void OnFontSizeChoiceUpdated(wxCommandEvent& event);
    void OnStyleToggled(wxCommandEvent& event);
    void OnAlignmentToggled(wxCommandEvent& event);

    // The six toggles in the order of m_styleBitmaps.
    std::vector<wxBitmapToggleButton*> StyleToggles() const;
    void EnableFontCaptions(bool enable);
    // The border texture "Show" box by the border texture: undetermined for differing values.
    void ShowBorderTextureBox();
    void ChangeFont(const std::function<void(CPropertyFont&)>& change);

    CTexturePickerDlg* m_texturePicker = nullptr;
    CTexturePickerDlg* m_borderTexturePicker = nullptr;
    wxCollapsibleSleak* m_fontSection = nullptr;
    wxCollapsibleSleak* m_textureSection = nullptr;
    wxCollapsibleSleak* m_fillSection = nullptr;
    wxFontChoice* m_fontChoice = nullptr;
    wxComboBox* m_fontSize = nullptr;
    wxBitmapToggleButton* m_bold = nullptr;
    wxBitmapToggleButton* m_italic = nullptr;
    wxBitmapToggleButton* m_underline = nullptr;
    wxBitmapToggleButton* m_alignLeft = nullptr;
    wxBitmapToggleButton* m_alignCenter = nullptr;
    wxBitmapToggleButton* m_alignRight = nullptr;
    wxCheckBox* m_borderTextureShow = nullptr;
    // "Font", "Font Size", "Font Color", "Style", "Alignment": they follow the label show, not
    // the lock
    std::vector<wxWindow*> m_fontCaptions;
    // Set while the panel writes its own controls.
    bool m_writing = false;

    wxDECLARE_DYNAMIC_CLASS(CLegendPropPanel);
    wxDECLARE_EVENT_TABLE();
};
