#pragma once
// The property panel of the map canvas (item kind 1), the background under every landmass: the
// sections "Texture" (texture, colour, scale, opacity, blend), "Background Image" (an image file
// with opacity, scale, auto fit and offsets) and "Solid Fill" (colour, opacity). The canvas is no
// item: one record, no selection, no lock; the change carries no indices. Loading shows every
// value whatever its bit says, but for the blend choice and "Auto Fit". A picked image outside
// the application path is used in place or copied into Backgrounds, as the folder settings or
// the question box say.
#include <wx/string.h>

#include "dialogs/common/QuestionDlg.h"
#include "panels/common/PropPanel.h"
#include "properties/map/CanvasProperties.h"

class CTexturePickerDlg;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxTextCtrl;

class CCanvasPropPanel : public TPropPanel<CCanvasPropPanel, CCanvasProperties>
{
public:
    // The default background image, in the Backgrounds folder.
    static const wxString gDefaultImage;
    static const wxString gDefaultImageExt;

    CCanvasPropPanel();

    // Takes the record's texture, fill and image (each by its guarded copy) and reloads; sends
    // nothing.
    bool SetCanvasProperties(CCanvasProperties record);
    // Takes the preset's texture, fill and image the same way, sends at once as a preset, then
    // reloads.
    void SetFromPreset(CItemProperties* preset);
    // Loads every control from the record.
    void UpdateProperties();
    // Shows the name in the file field and the picker and stores the path and extension (bit
    // 0x1); neither switches the image on nor sends.
    void SetNewBackgroundFile(const wxString& name, const wxString& path, const wxString& ext);
    void SetAskAboutFolder(bool ask, bool copy);

    // The file picker's filters: label and patterns, "|" between all parts, ending with "||".
    static wxString FileWildcard();

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    // The panel's own question box (made on first use).
    CQuestionDlg& GetQuestionDlg();

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

    bool m_bAskAboutFolder = false;
    bool m_bCopyToFolder = false;

private:
    void OnFilebrowsectrlFilePickerChanged(wxFileDirPickerEvent& event);
    void OnOffsetText(wxTextCtrl* field);
    void OnOffsetKillFocus(wxFocusEvent& event);
    // The "Background Image" header taken: the default image when switched on without a file.
    void OnBackgroundImageSwitched(bool on);
    // Image scale and offsets follow "Auto Fit": enabled only while it is off.
    void EnableFitted();
    void ShowOffsets();

    CTexturePickerDlg* m_texturePicker = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxFilePickerCtrl* m_filePicker = nullptr;
    wxTextCtrl* m_xOffset = nullptr;
    wxTextCtrl* m_yOffset = nullptr;
    std::vector<wxWindow*> m_fitted;
    CQuestionDlg m_questionDlg;

    wxDECLARE_DYNAMIC_CLASS(CCanvasPropPanel);
};
