#pragma once
// The map border's settings: a margin, the border line with its texture and outline, a frame
// image along the edges and a corner image, edited in a working copy with a live preview. The
// frame and corner images are listed from the Borders data folder's "Frames" and "Corners"
// folders every time the controls are refreshed; at least one of line, frame and corner stays
// shown. Numbers typed out of range are corrected, with a message, when their field is left.
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "properties/map/BorderOptions.h"

class CBorderPreviewStatic;
class CPreviewImageList;
class CTexturePickerDlg;
class CTextureSample;
class CTileImageList;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxImageList;
class wxListCtrl;
class wxListEvent;

class CBorderOptionsDlg : public wxDialog
{
public:
    enum {
        ID_MARGIN_SHOW = 11001,
        ID_X_MARGIN,
        ID_Y_MARGIN,
        ID_BORDER_SHOW,
        ID_BORDER_STYLE,
        ID_BORDER_SIZE,
        ID_BORDER_COLOR,
        ID_TEXTURE_SHOW,
        ID_TEXTURE_SAMPLE,
        ID_TEXTURE_COLOR,
        ID_TEXTURE_SCALE,
        ID_TEXTURE_OPACITY,
        ID_TEXTURE_BLEND,
        ID_OUTLINE_SHOW,
        ID_OUTLINE_COLOR,
        ID_FRAME_SHOW,
        ID_FRAME_SCALE,
        ID_FRAME_LIST,
        ID_CORNER_SHOW,
        ID_CORNER_SCALE,
        ID_CORNER_LIST,
        ID_PREVIEW,
        ID_TEXTURE_PICKER
    };

    CBorderOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                      const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CBorderOptionsDlg() override;

    // Replaces the working copy; the controls load it when the dialog is shown.
    void SetBorderOptions(CBorderOptions options) { m_options = options; }
    CBorderOptions GetBorderOptions() const { return m_options; }
    // The map's size in pixels; recomputes the largest margins.
    void SetMapSize(wxSize size);
    // The largest margins: half the map side, less the line when it is shown, never below 0.
    // A larger stored margin is brought down to it (and its text rewritten).
    void CalcXMarginMax();
    void CalcYMarginMax();
    int GetXMarginMax() const { return m_xMarginMax; }
    int GetYMarginMax() const { return m_yMarginMax; }
    // The border library goes to the preview; the texture thumbnails and library are kept for
    // the texture sample and picker (none owned). Before the dialog is shown.
    void SetImageLists(CTileImageList* borders, std::vector<CPreviewImageList*>* texturePreviews,
                       CTileImageList* textures);
    // Every control from the working copy, then the preview.
    void UpdateBorderOptions();
    void LoadFrameImageList();
    void LoadCornerImageList();

    const std::vector<wxString>& GetFrameImageNames() const { return m_frameNames; }
    const std::vector<wxString>& GetCornerImageNames() const { return m_cornerNames; }
    wxImageList* GetFrameImages() const { return m_frameImages; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }

    // The dialog's controls, by group and label.
    struct Controls {
        wxCheckBox* marginShow = nullptr;
        wxComboSlider* xMargin = nullptr;
        wxComboSlider* yMargin = nullptr;
        wxCheckBox* borderShow = nullptr;
        wxChoice* borderStyle = nullptr;
        wxComboSlider* borderSize = nullptr;
        wxColourPickerInvalidCtrl* borderColor = nullptr;
        wxCheckBox* textureShow = nullptr;
        CTextureSample* textureSample = nullptr;
        wxColourPickerInvalidCtrl* textureColor = nullptr;
        wxComboSlider* textureScale = nullptr;
        wxComboSlider* textureOpacity = nullptr;
        wxChoice* textureBlend = nullptr;
        wxCheckBox* outlineShow = nullptr;
        wxColourPickerInvalidCtrl* outlineColor = nullptr;
        wxCheckBox* frameShow = nullptr;
        wxComboSlider* frameScale = nullptr;
        wxListCtrl* frameList = nullptr;
        wxCheckBox* cornerShow = nullptr;
        wxComboSlider* cornerScale = nullptr;
        wxListCtrl* cornerList = nullptr;
        CBorderPreviewStatic* preview = nullptr;
    };
    const Controls& GetControls() const { return m_c; }

private:
    // What one of the two image lists is built from.
    struct ImageListKind {
        const char* folder;
        wxSize thumbnail;
        wxListCtrl* control;
        wxImageList** images;
        std::vector<wxString>* names;
    };
    // A number field's row of the range check.
    struct FieldRule {
        int id;
        bool percent;
        int low;
        int high;
        bool textureCaption;  // "Veltrana" with the dialog as parent; else "Invalid Value"
    };

    void CreateControls();
    void LoadImageList(const ImageListKind& kind);
    // Shows the image group's values and selects the stored image (else the first one).
    void UpdateImageGroup(bool shown, int scale, wxCheckBox* box, wxComboSlider* field, wxListCtrl* list,
                          void (CBorderOptionsDlg::*load)(), const std::vector<wxString>& names,
                          wxString (CBorderOptions::*getName)() const,
                          void (CBorderOptions::*setName)(const wxString&));
    void LocateTexture();
    void ShowTextureValues(bool enable);
    void RefreshPreview();
    void SetTexture(const CPropertyTexture& texture) { m_options.SetBorderLineTexture(texture); }
    int StoredValue(int id) const;
    void StoreValue(int id, int value);
    // The value of a Show box among border line, frame and corner, keeping one of them on.
    bool KeepOneShown(wxCheckBox* clicked, wxCheckBox* other1, wxCheckBox* other2);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnMarginCheckboxClick(wxCommandEvent& event);
    void OnXMarginTextUpdated(wxCommandEvent& event);
    void OnYMarginTextUpdated(wxCommandEvent& event);
    void OnBorderCheckboxClick(wxCommandEvent& event);
    void OnBorderstyleChoiceSelected(wxCommandEvent& event);
    void OnBordersizeTextUpdated(wxCommandEvent& event);
    void OnBorderColorPickerChanged(wxColourPickerEvent& event);
    void OnBordertextureCheckboxClick(wxCommandEvent& event);
    void OnTextureSampleClick(wxCommandEvent& event);
    void OnTextureSelected(wxCommandEvent& event);
    void OnBordertextureColorPickerChanged(wxColourPickerEvent& event);
    void OnBordertexturescaleTextUpdated(wxCommandEvent& event);
    void OnBordertextureopacityTextUpdated(wxCommandEvent& event);
    void OnBordertextureblendChoiceSelected(wxCommandEvent& event);
    void OnBorderoutlineCheckboxClick(wxCommandEvent& event);
    void OnBorderoutlineColorPickerChanged(wxColourPickerEvent& event);
    void OnFrameimageCheckboxClick(wxCommandEvent& event);
    void OnFramescaleTextUpdated(wxCommandEvent& event);
    void OnFrameImageListSelected(wxListEvent& event);
    void OnCornerCheckboxClick(wxCommandEvent& event);
    void OnCornerscaleTextUpdated(wxCommandEvent& event);
    void OnCornerImageListSelected(wxListEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // Stores the field's number when it lies in low .. high and differs; true when stored.
    bool TakeTyped(int id, int low, int high);

    CBorderOptions m_options;
    wxSize m_mapSize = wxSize(0, 0);
    int m_xMarginMax = 100;
    int m_yMarginMax = 100;
    AppColorTheme m_colorTheme;
    AppColorTemp m_colorTemp;
    std::vector<CPreviewImageList*>* m_texturePreviews = nullptr;
    CTileImageList* m_textures = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    wxImageList* m_frameImages = nullptr;
    wxImageList* m_cornerImages = nullptr;
    std::vector<wxString> m_frameNames;
    std::vector<wxString> m_cornerNames;
    bool m_initialized = false;

    Controls m_c;

    wxDECLARE_EVENT_TABLE();
};
