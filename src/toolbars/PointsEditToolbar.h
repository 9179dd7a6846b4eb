#pragma once
// The tool bar of the points-edit tool: the edit mode (full path points, shape control points
// with the fractal pen, branches), the operation a click in the map performs, two switches for
// Bezier control points and one-shot fractal actions. It never calls the view: every change of
// its record goes to the main frame with settings code 40, the actions as "UWM_TOOLBAR_ACTION".
#include <initializer_list>
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class CMapPenPanel;
class wxBitmapButton;
class wxBitmapToggleButton;
class wxStaticLine;

// The one-shot actions on the selected item's fractal.
enum ActionTool : int {
    ACTION_RANDOM_FRACTAL = 0,
    ACTION_NESTED_FRACTAL = 1,
    ACTION_REMOVE_FRACTAL = 2
};

class CPointsEditToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CPointsEditToolbar);

public:
    static constexpr int kImageCount = 18;
    // The base names of the images, in image order.
    static const char* const kImageNames[kImageCount];

    CPointsEditToolbar() = default;
    CPointsEditToolbar(wxWindow* parent, wxWindowID id = 12799, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and the state flags (an item is selected; the first selected item is a
    // path, carries fractal segments, can take branches), then shows them.
    void SetToolBar(const CPointEditToolSettings& settings, bool selection, bool pathItem, bool fractalSegments,
                    bool branchable);
    void UpdateToolBar();
    void SendSettingsUpdate();
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    const CPointEditToolSettings& GetToolSettings() const { return m_settings; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    CMapPenPanel* GetPenPanel() const { return m_penPanel; }

private:
    enum Control : int {
        ALL_POINTS, CONTROL_POINTS, BRANCHES, SEPARATOR_A, SELECT, EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE,
        SEPARATOR_B, LINK, SHOW_ALL, CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH, PEN_PANEL, SEPARATOR_C,
        RANDOM_FRACTAL, NESTED_FRACTAL, REMOVE_FRACTAL, CONTROL_COUNT
    };

    void OnSettingsChange(wxCommandEvent& event);
    void OnAllPointsClick(wxCommandEvent& event);
    void OnControlPointsClick(wxCommandEvent& event);
    void OnBranchesClick(wxCommandEvent& event);
    void OnSelNodeClick(wxCommandEvent& event);
    void OnMoveNodeClick(wxCommandEvent& event);
    void OnAddNodeClick(wxCommandEvent& event);
    void OnDeleteNodeClick(wxCommandEvent& event);
    void OnRemoveCurveClick(wxCommandEvent& event);
    void OnAddCurveClick(wxCommandEvent& event);
    void OnCtrlLinkClick(wxCommandEvent& event);
    void OnShowAllClick(wxCommandEvent& event);
    void OnCreateBranchClick(wxCommandEvent& event);
    void OnJoinBranchClick(wxCommandEvent& event);
    void OnDeleteBranchClick(wxCommandEvent& event);
    void OnRandomFractalClick(wxCommandEvent& event);
    void OnFracterizeClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);

    void ModeClicked(PointEditPointType mode);
    void OperationClicked(PointEditAction operation, std::initializer_list<Control> released);
    void PostAction(ActionTool action);
    void ShowControl(Control control, bool show);
    void EnableControl(Control control, bool enable);
    void Press(Control control, bool pressed);
    void HandPenToPanel();

    CPointEditToolSettings m_settings;
    bool m_selectionState = false;
    bool m_pathItem = false;
    bool m_fractalSegments = false;
    bool m_branchable = false;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};
    CMapPenPanel* m_penPanel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
