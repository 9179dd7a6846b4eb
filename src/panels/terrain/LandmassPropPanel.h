#pragma once
// The property panel of landmasses (item kind 2): name and overall opacity, then the sections
// Outline (no style), Inner Stroke, Texture, Background Image and Solid Fill, which keep at least
// one of them on. Out-of-range values are corrected under "Invalid Value". A picked background
// file outside the application path is used in place or copied into Backgrounds, as the folder
// settings or the question box say; a saved preset never carries the background file, and an
// applied one never changes it.
#include <vector>
#include <wx/string.h>

#include "dialogs/common/QuestionDlg.h"
#include "panels/common/PropPanel.h"
#include "panels/common/PanelSections.h"
#include "properties/overland/LandmassProperties.h"

class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxTextCtrl;

class CLandmassPropPanel : public TPropPanel<CLandmassPropPanel, CLandmassProperties>
{
public:
    // The default background image, in the Backgrounds folder.
    static const wxString gDefaultImage;
    static const wxString gDefaultImageExt;

    CLandmassPropPanel();

    // As every panel, but the lock is applied on every call.
    bool SetProperties(CLandmassProperties record, std::vector<int>* indices, bool locked);
    // As every panel, but the preset's background file is never taken.
    void SetFromPreset(CItemProperties* preset, bool severalSelected);
    void UpdateProperties();
    unsigned long long KeptFlags(const CLandmassProperties& record, bool toolDefaults) const;
    // Shows the name in the image field and the picker and stores the path and extension (bit
    // 0x1); neither switches the image on nor sends.
    void SetNewBackgroundFile(const wxString& name, const wxString& path, const wxString& ext);
    void SetAskAboutFolder(bool ask, bool copy);

    CTexturePickerDlg* GetTexturePicker() const { return m_texture.picker; }
    CQuestionDlg& GetQuestionDlg() { return m_questionDlg; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

    bool m_bAskAboutFolder = false;
    bool m_bCopyToFolder = false;

private:
    void BuildBackgroundImage(wxSizer* top);
    void OnBackgroundFilePicked(wxFileDirPickerEvent& event);
    void OnOffsetText(wxTextCtrl* field);
    void OnOffsetKillFocus(wxFocusEvent& event);
    // The "Background Image" header taken: the default image when switched on without a file.
    void OnBackgroundImageSwitched(bool on);
    // Saves a copy without the background image.
    void OnSavePreset(wxCommandEvent& event);

    panel::OutlineSection m_outline;
    panel::StrokeSection m_innerStroke;
    panel::TextureSection m_texture;
    panel::SolidFillSection m_fill;
    wxCollapsibleSleak* m_imageSection = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxFilePickerCtrl* m_filePicker = nullptr;
    wxTextCtrl* m_xOffset = nullptr;
    wxTextCtrl* m_yOffset = nullptr;
    CQuestionDlg m_questionDlg;

    wxDECLARE_DYNAMIC_CLASS(CLandmassPropPanel);
};
