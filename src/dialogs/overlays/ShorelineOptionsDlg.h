#pragma once
// The map's shoreline rings (one to five, one shown at a time) and the landmasses the shoreline
// is drawn around. Rings are edited in a working copy drawn live around a sample island on the
// map's canvas; the landmass ticks are kept in the dialog too, and the opener applies both after
// OK, so Cancel leaves the map as it was. Numbers typed out of range are corrected, with a
// message, when their field is left.
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "items/landmass/ShorelineOptions.h"
#include "properties/map/CanvasProperties.h"

class CLandmassItem;
class CLineStyleCombo;
class CPreviewImageList;
class CShorelinePreviewStatic;
class CTexturePickerDlg;
class CTextureSample;
class CTileImageList;
class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxStaticText;
class wxTreeCheckCtrl;
class wxTreeEvent;

class CShorelineOptionsDlg : public wxDialog
{
public:
    enum {
        ID_RING_CHOICE = 11201,
        ID_ADD,
        ID_REMOVE,
        ID_TYPE,
        ID_COLOR,
        ID_REACH,
        ID_OPACITY,
        ID_OFFSET,
        ID_LEVELS,
        ID_SKETCH,
        ID_SCALE,
        ID_STYLE,
        ID_FADE,
        ID_SIZE,
        ID_DASH,
        ID_SELECT_ALL,
        ID_LANDMASS_TREE,
        ID_PREVIEW,
        ID_TEXTURE_PICKER
    };

    CShorelineOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                         const wxString& title, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void SetShorelineOptions(std::vector<CShorelineOptions> rings) { m_rings = std::move(rings); }
    std::vector<CShorelineOptions> GetShorelineOptions() const { return m_rings; }
    // The texture thumbnails (for the sketch sample and picker) and the texture library.
    void SetImageLists(std::vector<CPreviewImageList*>* texturePreviews, CTileImageList* textures);
    void SetCanvasProperties(const CCanvasProperties& canvas);
    // The ring shown first; a position past the list's end shows its last ring.
    void SetShoreSelection(int index) { m_selected = index; }
    int GetShoreSelection() const { return m_selected; }
    // The map's landmasses, the base one first (not owned, not changed): their names and
    // shoreline switches are read when the dialog is shown.
    void SetLandmasses(const std::vector<CLandmassItem*>* landmasses);
    // The shoreline switch chosen for each landmass, in the list's order (the base one included).
    const std::vector<bool>& GetShorelineVisibilities() const { return m_visible; }
    // Rings added or deleted, or a landmass switch changed.
    bool GetIndividualLandShoreShowChange() const { return m_showChanged; }

    // The selected ring into the controls, the preview and the landmass tree.
    void UpdateOptions();

    // The dialog's controls, by label.
    struct Controls {
        wxChoice* ringChoice = nullptr;
        wxBitmapButton* add = nullptr;
        wxBitmapButton* remove = nullptr;
        wxChoice* type = nullptr;
        wxColourPickerInvalidCtrl* color = nullptr;
        wxComboSlider* reach = nullptr;
        wxComboSlider* opacity = nullptr;
        wxComboSlider* offset = nullptr;
        wxStaticText* levelsLabel = nullptr;
        wxComboSlider* levels = nullptr;
        wxStaticText* sketchLabel = nullptr;
        CTextureSample* sketch = nullptr;
        wxStaticText* scaleLabel = nullptr;
        wxComboSlider* scale = nullptr;
        wxStaticText* styleLabel = nullptr;
        CLineStyleCombo* style = nullptr;
        wxCheckBox* fade = nullptr;
        wxStaticText* sizeLabel = nullptr;
        wxComboSlider* size = nullptr;
        wxCheckBox* dash = nullptr;
        wxCheckBox* selectAll = nullptr;
        wxTreeCheckCtrl* tree = nullptr;
        CShorelinePreviewStatic* preview = nullptr;
    };
    const Controls& GetControls() const { return m_c; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }

private:
    void CreateControls();
    CPropertyEdge& Ring() { return m_rings[size_t(m_selected)].m_edge; }
    void UpdatePreview();
    void LocateSketch();
    void ApplyTypeRules(const CPropertyEdge& ring);
    void ApplyLineRules(const CPropertyEdge& ring);
    void RebuildLandmassTree();
    bool AllItemsSelected() const;
    int StoredValue(int id) const;
    void StoreValue(int id, int value);
    void TakeTyped(int id, int low, int high);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnShorelineChoiceSelected(wxCommandEvent& event);
    void OnAddButtonClick(wxCommandEvent& event);
    void OnDeleteButtonClick(wxCommandEvent& event);
    void OnWaveComboSelected(wxCommandEvent& event);
    void OnEdgecolorButtonColourPickerChanged(wxColourPickerEvent& event);
    void OnReachEditTextUpdated(wxCommandEvent& event);
    void OnOpacityEditTextUpdated(wxCommandEvent& event);
    void OnOffsetEditTextUpdated(wxCommandEvent& event);
    void OnLevEditTextUpdated(wxCommandEvent& event);
    void OnTexturescaleEditTextUpdated(wxCommandEvent& event);
    void OnOutlineStyleComboSelected(wxCommandEvent& event);
    void OnOutlineEditTextUpdated(wxCommandEvent& event);
    void OnLinefadeCheckClick(wxCommandEvent& event);
    void OnDashCheckClick(wxCommandEvent& event);
    void OnSelectallCheckboxClick(wxCommandEvent& event);
    void OnLandmassTreeStateClick(wxTreeEvent& event);
    void OnSketchSampleClick(wxCommandEvent& event);
    void OnTextureSelected(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    AppColorTheme m_colorTheme;
    AppColorTemp m_colorTemp;
    std::vector<CShorelineOptions> m_rings;
    int m_selected = 0;
    CCanvasProperties m_canvas;
    const std::vector<CLandmassItem*>* m_landmasses = nullptr;
    std::vector<bool> m_visible;
    std::vector<CPreviewImageList*>* m_texturePreviews = nullptr;
    CTileImageList* m_textures = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    bool m_initialized = false;
    bool m_showChanged = false;
    Controls m_c;

    wxDECLARE_EVENT_TABLE();
};
