#pragma once
// The settings bar of the feature tool: the placement kind (single, tile, brick, scatter, along a
// path, filling a path), the order of a new feature among its siblings, spacing, count, jitter and
// flips, the pen and draw mode of the path kinds, and the cycling of the feature list. Which
// controls show depends on the placement kind. Every change posts the whole record to the main
// frame with settings code 34.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/DrawToolSettings.h"

class wxComboSlider;

class CFeatureToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CFeatureToolbar);

public:
    static constexpr int kSettingsCode = 34;
    static constexpr int kImageCount = 12;
    // The base names of the twelve button images, in member order.
    static const char* const kImageNames[kImageCount];

    // The children in row order.
    enum Control : int {
        SINGLE, TILE, BRICK, SCATTER, ALONG_PATH, FILL_PATH, SEPARATOR_A, NEW_ON_TOP, NEW_ON_BOTTOM, AUTO_ORDER,
        SPACING_LABEL, HORZ_SPACING, VERT_LABEL, VERT_SPACING, COUNT_LABEL, COUNT, SEPARATOR_B, JITTER_SIZE_LABEL,
        JITTER_SIZE, ROTATION_LABEL, JITTER_ROTATION, FLIP_X, FLIP_Y, NEW, ADD, SUBTRACT, SEPARATOR_C, PEN_LABEL,
        PEN_CHOICE, SEPARATOR_D, CYCLE_LIST, RANDOM, IN_ORDER, CONTROL_COUNT
    };
    // The ids of the controls (the separators take the static id).
    enum : int {
        ID_SINGLE = 10700, ID_TILE, ID_BRICK, ID_SCATTER, ID_ALONG_PATH, ID_FILL_PATH, ID_NEW_ON_TOP,
        ID_NEW_ON_BOTTOM, ID_AUTO_ORDER, ID_SPACING_LABEL, ID_HORZ_SPACING, ID_VERT_LABEL, ID_VERT_SPACING,
        ID_COUNT_LABEL, ID_COUNT, ID_JITTER_SIZE_LABEL, ID_JITTER_SIZE, ID_ROTATION_LABEL, ID_JITTER_ROTATION,
        ID_FLIP_X, ID_FLIP_Y, ID_NEW, ID_ADD, ID_SUBTRACT, ID_PEN_LABEL, ID_PEN, ID_CYCLE_LIST, ID_RANDOM,
        ID_IN_ORDER
    };

    CFeatureToolbar() = default;
    CFeatureToolbar(wxWindow* parent, wxWindowID id = 10699, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 10699, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the whole record and shows it; nothing is posted.
    void SetToolBar(CFeatureToolSettings settings);
    void UpdateToolBar();
    void SendSettingsUpdate();

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();

    // Whether a control shows for a placement kind (0 to 5).
    static bool ShownInKind(Control control, int toolMode);

    const CFeatureToolSettings& GetToolSettings() const { return m_settings; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }

private:
    void OnNodragClick(wxCommandEvent&) { PlacementKindClicked(FEATURE_TOOL_SINGLE); }
    void OnTileClick(wxCommandEvent&) { PlacementKindClicked(FEATURE_TOOL_TILE); }
    void OnBrickClick(wxCommandEvent&) { PlacementKindClicked(FEATURE_TOOL_BRICK); }
    void OnScatterClick(wxCommandEvent&) { PlacementKindClicked(FEATURE_TOOL_SCATTER); }
    void OnPathClick(wxCommandEvent&) { PlacementKindClicked(FEATURE_TOOL_ALONG_PATH); }
    void OnRegionClick(wxCommandEvent&) { PlacementKindClicked(FEATURE_TOOL_FILL_PATH); }
    void OnNewOnTopClick(wxCommandEvent&) { OrderClicked(FEATURE_PLACEMENT_TOP); }
    void OnNewOnBottomClick(wxCommandEvent&) { OrderClicked(FEATURE_PLACEMENT_BOTTOM); }
    void OnAutoOrderClick(wxCommandEvent&) { OrderClicked(FEATURE_PLACEMENT_AUTO); }
    void OnHorzSpaceEditUpdated(wxCommandEvent&) { NumberTyped(HORZ_SPACING); }
    void OnVertSpaceEditUpdated(wxCommandEvent&) { NumberTyped(VERT_SPACING); }
    void OnCountEditTextUpdated(wxCommandEvent&) { NumberTyped(COUNT); }
    void OnJittersizeComboTextUpdated(wxCommandEvent&) { NumberTyped(JITTER_SIZE); }
    void OnJitterrotComboTextUpdated(wxCommandEvent&) { NumberTyped(JITTER_ROTATION); }
    void OnJitterflipxCheckboxClick(wxCommandEvent& event);
    void OnJitterflipyCheckboxClick(wxCommandEvent& event);
    void OnNewClick(wxCommandEvent&) { DrawModeClicked(0); }
    void OnAddClick(wxCommandEvent&) { DrawModeClicked(1); }
    void OnSubtractClick(wxCommandEvent&) { DrawModeClicked(2); }
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnMultiCheckClick(wxCommandEvent& event);
    void OnRandomRadioSelected(wxCommandEvent& event);
    void OnOrderRadioSelected(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    void PlacementKindClicked(FeatureToolMode mode);
    void OrderClicked(FeaturePlacement placement);
    void DrawModeClicked(int mode);
    void NumberTyped(Control field);
    void Press(Control control, bool pressed);
    // The placement buttons, the spacing label and the rows that depend on the kind (0 to 5).
    void ShowKind(int toolMode);
    wxComboSlider* Field(Control control) const;
    // The record's number behind a field, with its range.
    int& Number(Control control, int& min, int& max);

    CFeatureToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};
