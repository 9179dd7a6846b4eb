/*
 * Turns one point-edit record and a few flags about the selection into which toggles, buttons and
 * pen panel are visible, enabled and pressed. kControls lays out the row, and a row's index is
 * also the Control value used to reach m_controls. SetToolBar brings in a record and UpdateToolBar
 * shows it without posting; mode and operation clicks change the record through ModeClicked and
 * OperationClicked, which post it. Pen panel reports are merged into the same record, while the
 * three fractal buttons post an action and leave the record alone.
 */
#include "toolbars/PointsEditToolbar.h"

#include <wx/bmpbuttn.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/ToolbarPattern.h"

namespace {

enum : int {
    ID_ALL_POINTS = 12800,
    ID_CONTROL_POINTS,
    ID_BRANCHES,
    ID_SELECT,
    ID_EDIT,
    ID_ADD,
    ID_DELETE,
    ID_MAKE_LINE,
    ID_MAKE_CURVE,
    ID_LINK,
    ID_SHOW_ALL,
    ID_CREATE_BRANCH,
    ID_JOIN_BRANCH,
    ID_DELETE_BRANCH,
    ID_PEN_PANEL,
    ID_RANDOM_FRACTAL,
    ID_NESTED_FRACTAL,
    ID_REMOVE_FRACTAL
};

// The kind decides which window CreateControls builds, and so which casts are valid later: Press
// needs a Toggle, and setting a bitmap needs a Toggle or a Button.
enum class Kind { Toggle, Button, Separator, PenPanel };

// One child of the bar. Its position must agree with the Control enumeration, because
// CreateControls stores row c in m_controls[c] and the other methods look it up by name.
struct ControlRow {
    Kind kind;
    int id;
    const char* tooltip;
    int image;  // index into the image table, -1 for none
};

// The 21 children in sizer order.
const ControlRow kControls[] = {
    {Kind::Toggle, ID_ALL_POINTS, "Full Path Points", 0},
    {Kind::Toggle, ID_CONTROL_POINTS, "Shape Control Points", 1},
    {Kind::Toggle, ID_BRANCHES, "Branches", 2},
    {Kind::Separator, wxID_STATIC, nullptr, -1},
    {Kind::Toggle, ID_SELECT, "Select Item", 3},
    {Kind::Toggle, ID_EDIT, "Edit Point or Segment (SHIFT)", 4},
    {Kind::Toggle, ID_ADD, "Add Point (CTRL)", 5},
    {Kind::Toggle, ID_DELETE, "Delete Point (ALT)", 6},
    {Kind::Toggle, ID_MAKE_LINE, "Make Line", 7},
    {Kind::Toggle, ID_MAKE_CURVE, "Make Curve", 8},
    {Kind::Separator, wxID_STATIC, nullptr, -1},
    {Kind::Toggle, ID_LINK, "Link Bezier Control Points", 15},
    {Kind::Toggle, ID_SHOW_ALL, "Show all Bezier Control Points", 17},
    {Kind::Toggle, ID_CREATE_BRANCH, "Create Branch", 9},
    {Kind::Toggle, ID_JOIN_BRANCH, "Join Branch", 10},
    {Kind::Toggle, ID_DELETE_BRANCH, "Delete Branch", 11},
    {Kind::PenPanel, ID_PEN_PANEL, nullptr, -1},
    {Kind::Separator, wxID_STATIC, nullptr, -1},
    {Kind::Button, ID_RANDOM_FRACTAL, "New Random Fractal", 12},
    {Kind::Button, ID_NESTED_FRACTAL, "Nested Fractal", 13},
    {Kind::Button, ID_REMOVE_FRACTAL, "Remove Fractal", 14},
};
// LINK has a second picture: its row holds 15, the unlinked image, and this one is set for the
// pressed state.
constexpr int kLinkPressedImage = 16;

}  // namespace

// The image numbers in kControls are positions in this list, and m_images is loaded in the same
// order. The SHOW_ALL row, for example, holds 17 and gets ShowAllBezierControls, the last of the
// 18 names. Inserting a name in the middle shifts the numbers after it.
const char* const CPointsEditToolbar::kImageNames[kImageCount] = {
    "PathPointsEdit", "ControlPointsEdit", "BranchPointsEdit", "selectMode",   "MovePoint",
    "PlusPoint",      "MinusPoint",        "MakeLine",         "MakeCurve",    "PlusBranchPoint",
    "MinusBranchPoint", "MinusBranch",     "RandomFractal",    "Fractalize",   "Defractalize",
    "BezierUnlinkPoint", "BezierLinkPoint", "ShowAllBezierControls"};

wxIMPLEMENT_DYNAMIC_CLASS(CPointsEditToolbar, wxPanel);

// Toggle rows raise toggle events and the three Button rows raise button events, so changing a
// row's kind also means changing its macro here.
wxBEGIN_EVENT_TABLE(CPointsEditToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CPointsEditToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(ID_ALL_POINTS, CPointsEditToolbar::OnAllPointsClick)
    EVT_TOGGLEBUTTON(ID_CONTROL_POINTS, CPointsEditToolbar::OnControlPointsClick)
    EVT_TOGGLEBUTTON(ID_BRANCHES, CPointsEditToolbar::OnBranchesClick)
    EVT_TOGGLEBUTTON(ID_SELECT, CPointsEditToolbar::OnSelNodeClick)
    EVT_TOGGLEBUTTON(ID_EDIT, CPointsEditToolbar::OnMoveNodeClick)
    EVT_TOGGLEBUTTON(ID_ADD, CPointsEditToolbar::OnAddNodeClick)
    EVT_TOGGLEBUTTON(ID_DELETE, CPointsEditToolbar::OnDeleteNodeClick)
    EVT_TOGGLEBUTTON(ID_MAKE_LINE, CPointsEditToolbar::OnRemoveCurveClick)
    EVT_TOGGLEBUTTON(ID_MAKE_CURVE, CPointsEditToolbar::OnAddCurveClick)
    EVT_TOGGLEBUTTON(ID_LINK, CPointsEditToolbar::OnCtrlLinkClick)
    EVT_TOGGLEBUTTON(ID_SHOW_ALL, CPointsEditToolbar::OnShowAllClick)
    EVT_TOGGLEBUTTON(ID_CREATE_BRANCH, CPointsEditToolbar::OnCreateBranchClick)
    EVT_TOGGLEBUTTON(ID_JOIN_BRANCH, CPointsEditToolbar::OnJoinBranchClick)
    EVT_TOGGLEBUTTON(ID_DELETE_BRANCH, CPointsEditToolbar::OnDeleteBranchClick)
    EVT_BUTTON(ID_RANDOM_FRACTAL, CPointsEditToolbar::OnRandomFractalClick)
    EVT_BUTTON(ID_NESTED_FRACTAL, CPointsEditToolbar::OnFracterizeClick)
    EVT_BUTTON(ID_REMOVE_FRACTAL, CPointsEditToolbar::OnRemoveClick)
wxEND_EVENT_TABLE()

CPointsEditToolbar::CPointsEditToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CPointsEditToolbar::CreateControls()
{
    SetName("Points Edit Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    SetSizedBitmaps();
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        const ControlRow& row = kControls[c];
        switch (row.kind) {
        case Kind::Toggle:
        {
            auto* toggle = new wxBitmapToggleButton(this, row.id, m_images[row.image], wxDefaultPosition,
                                                    wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "check");
            toggle->SetValue(false);
            m_controls[c] = toggle;
            sizer->Add(toggle, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
            break;
        }
        case Kind::Button:
            m_controls[c] = new wxBitmapButton(this, row.id, m_images[row.image], wxDefaultPosition,
                                               wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
            sizer->Add(m_controls[c], 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
            break;
        case Kind::Separator:
            m_controls[c] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
            sizer->Add(m_controls[c], 0, wxEXPAND | wxALL, 5);
            break;
        case Kind::PenPanel:
            m_penPanel = new CMapPenPanel();
            m_penPanel->Create(this, row.id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
            m_controls[c] = m_penPanel;
            // The pen panel keeps its place in the sizer while hidden, so leaving its mode does
            // not take the space away.
            sizer->Add(m_penPanel, 0, wxALL | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
            break;
        }
    }
    for (int c = 0; c < CONTROL_COUNT; ++c)
        if (kControls[c].tooltip != nullptr)
            m_controls[c]->SetToolTip(wxGetTranslation(kControls[c].tooltip));
    static_cast<wxBitmapToggleButton*>(m_controls[LINK])->SetBitmapPressed(m_images[kLinkPressedImage]);
    // UpdateToolBar decides these four again in each of the three modes; hidden is what remains if
    // the record's mode is none of them.
    for (Control hidden : {LINK, SHOW_ALL, SEPARATOR_B, SEPARATOR_C})
        m_controls[hidden]->Hide();
    HandPenToPanel();
    UpdateToolBar();
}

void CPointsEditToolbar::HandPenToPanel()
{
    // The pen type is forced to the fractal pen whatever the incoming record held. This changes
    // the record itself, so later posts carry PEN_FRACTAL too, until SetToolBar brings in another
    // record.
    m_settings.PenType = PEN_FRACTAL;
    m_penPanel->SetToolBar(m_settings);
}

void CPointsEditToolbar::SetToolBar(const CPointEditToolSettings& settings, bool selection, bool pathItem,
                                    bool fractalSegments, bool branchable)
{
    // The selection, fractal and branch flags are kept beside the record because ModeClicked needs
    // them as well: a mode change has to enable the right controls without a new SetToolBar call.
    m_settings = settings;
    m_selectionState = selection;
    m_pathItem = pathItem;
    m_fractalSegments = fractalSegments;
    m_branchable = branchable;
    UpdateToolBar();
}

void CPointsEditToolbar::ShowControl(Control control, bool show)
{
    m_controls[control]->Show(show);
}

void CPointsEditToolbar::EnableControl(Control control, bool enable)
{
    m_controls[control]->Enable(enable);
}

void CPointsEditToolbar::Press(Control control, bool pressed)
{
    // The cast holds only for Toggle rows. SetValue raises no toggle event, so pressing from code
    // does not run the click handlers or post anything.
    static_cast<wxBitmapToggleButton*>(m_controls[control])->SetValue(pressed);
}

void CPointsEditToolbar::UpdateToolBar()
{
    // Visibility follows the mode, enabling follows the selection flags, and the pressed tool
    // follows NodeAction. ModeClicked applies the first two again for a user's click, so a rule
    // changed here has to be changed there too.
    const int mode = m_settings.PointDisplay;
    const int operation = m_settings.NodeAction;
    if (mode == POINT_EDIT_ALL_POINTS || mode == POINT_EDIT_CONTROL_POINTS) {
        const bool allPoints = mode == POINT_EDIT_ALL_POINTS;
        for (Control c : {SELECT, EDIT, ADD, DELETE})
            ShowControl(c, true);
        for (Control c : {MAKE_LINE, MAKE_CURVE, SEPARATOR_B, LINK, SHOW_ALL})
            ShowControl(c, allPoints);
        // The panel is refilled before it is shown, so it does not appear with the values of an
        // earlier record.
        if (!allPoints)
            HandPenToPanel();
        for (Control c : {PEN_PANEL, SEPARATOR_C, RANDOM_FRACTAL, NESTED_FRACTAL, REMOVE_FRACTAL})
            ShowControl(c, !allPoints);
        for (Control c : {CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH})
            ShowControl(c, false);
        const Control operations[] = {SELECT, EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE};
        // Without a selection SELECT looks pressed, but NodeAction keeps its value. If the record
        // says add, the bar shows SELECT now and ADD again once SetToolBar reports a selection
        // with the same action.
        if (!m_selectionState) {
            Press(SELECT, true);
            for (Control c : {EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE}) {
                Press(c, false);
                EnableControl(c, false);
            }
            for (Control c : {PEN_PANEL, RANDOM_FRACTAL, NESTED_FRACTAL, REMOVE_FRACTAL})
                EnableControl(c, false);
        } else {
            for (Control c : {EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE})
                EnableControl(c, true);
            for (Control c : {PEN_PANEL, RANDOM_FRACTAL, NESTED_FRACTAL, REMOVE_FRACTAL})
                EnableControl(c, m_fractalSegments);
            // The toggle of each operation 0 to 5; branch operations leave the six as they are.
            const Control ofOperation[] = {SELECT, ADD, DELETE, EDIT, MAKE_LINE, MAKE_CURVE};
            // The range check keeps the index inside the six entries: operation 3 presses EDIT and
            // releases the other five, while a branch operation would index past the end.
            if (operation >= POINT_ACTION_SEL_NODE && operation <= POINT_ACTION_ADD_CURVE)
                for (Control c : operations)
                    Press(c, c == ofOperation[operation]);
        }
        Press(ALL_POINTS, allPoints);
        Press(CONTROL_POINTS, !allPoints);
        // These two are options independent of the operation, so each follows its own record
        // field.
        Press(LINK, m_settings.LinkControls);
        Press(SHOW_ALL, m_settings.ShowAllPoints);
    } else if (mode == POINT_EDIT_BRANCHES) {
        ShowControl(SELECT, true);
        for (Control c : {EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE, LINK, SHOW_ALL, SEPARATOR_B})
            ShowControl(c, false);
        for (Control c : {CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH})
            ShowControl(c, true);
        for (Control c : {PEN_PANEL, SEPARATOR_C, RANDOM_FRACTAL, NESTED_FRACTAL, REMOVE_FRACTAL})
            ShowControl(c, false);
        if (!m_selectionState) {
            Press(SELECT, true);
            for (Control c : {CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH}) {
                Press(c, false);
                EnableControl(c, false);
            }
        } else {
            for (Control c : {CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH})
                EnableControl(c, m_branchable);
            const Control branchToggles[] = {SELECT, CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH};
            // Index into branchToggles. Selecting gives 0, and the first branch operation gives 0
            // + 1 = 1, which is CREATE_BRANCH. A point operation such as add leaves -1, and the
            // toggles keep their state.
            int pressed = -1;
            if (operation == POINT_ACTION_SEL_NODE)
                pressed = 0;
            else if (operation >= POINT_ACTION_CREATE_BRANCH && operation <= POINT_ACTION_DELETE_BRANCH)
                pressed = operation - POINT_ACTION_CREATE_BRANCH + 1;
            if (pressed >= 0)
                for (int i = 0; i < 4; ++i)
                    Press(branchToggles[i], i == pressed);
        }
    } else {
        return;
    }
    // Places the children again within the present panel size; ModeClicked also fits the panel to
    // them.
    Layout();
}

void CPointsEditToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kPointEditSettingsCode);
}

void CPointsEditToolbar::ModeClicked(PointEditPointType mode)
{
    m_settings.PointDisplay = mode;
    // The clicked toggle has already changed itself, so just the other two are released. The sum
    // turns the mode into its toggle and relies on the mode values counting from 0 in the order of
    // the first three rows: mode 1 is the second toggle, CONTROL_POINTS.
    for (Control c : {ALL_POINTS, CONTROL_POINTS, BRANCHES})
        if (c != static_cast<Control>(static_cast<int>(ALL_POINTS) + static_cast<int>(mode)))
            Press(c, false);
    // A mode change goes back to selecting, because the previous operation may have no visible
    // toggle in the new mode: a branch operation has none among the path points.
    m_settings.NodeAction = POINT_ACTION_SEL_NODE;
    Press(SELECT, true);
    for (Control c : {EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE, CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH})
        Press(c, false);

    const bool all = mode == POINT_EDIT_ALL_POINTS;
    const bool control = mode == POINT_EDIT_CONTROL_POINTS;
    const bool branches = mode == POINT_EDIT_BRANCHES;
    ShowControl(SELECT, true);
    for (Control c : {EDIT, ADD, DELETE})
        ShowControl(c, !branches);
    for (Control c : {MAKE_LINE, MAKE_CURVE, SEPARATOR_B, LINK, SHOW_ALL})
        ShowControl(c, all);
    for (Control c : {CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH})
        ShowControl(c, branches);
    if (control)
        HandPenToPanel();
    for (Control c : {PEN_PANEL, SEPARATOR_C, RANDOM_FRACTAL, NESTED_FRACTAL, REMOVE_FRACTAL})
        ShowControl(c, control);

    if (all) {
        for (Control c : {EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE})
            EnableControl(c, m_selectionState);
    } else if (control) {
        for (Control c : {EDIT, ADD, DELETE})
            EnableControl(c, m_selectionState);
        // Both flags are needed. With a selection but no fractal segments, the point tools above
        // are enabled and the fractal controls stay disabled.
        for (Control c : {PEN_PANEL, RANDOM_FRACTAL, NESTED_FRACTAL, REMOVE_FRACTAL})
            EnableControl(c, m_selectionState && m_fractalSegments);
    } else {
        for (Control c : {CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH})
            EnableControl(c, m_selectionState && m_branchable);
    }
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CPointsEditToolbar::OnAllPointsClick(wxCommandEvent&) { ModeClicked(POINT_EDIT_ALL_POINTS); }
void CPointsEditToolbar::OnControlPointsClick(wxCommandEvent&) { ModeClicked(POINT_EDIT_CONTROL_POINTS); }
void CPointsEditToolbar::OnBranchesClick(wxCommandEvent&) { ModeClicked(POINT_EDIT_BRANCHES); }

// Shared end of the operation clicks. The caller lists the toggles that may be down and must be
// released; the clicked one is left as the click set it. Together the lists make separate toggles
// behave like a radio group.
void CPointsEditToolbar::OperationClicked(PointEditAction operation, std::initializer_list<Control> released)
{
    m_settings.NodeAction = operation;
    for (Control c : released)
        Press(c, false);
    SendSettingsUpdate();
}

void CPointsEditToolbar::OnSelNodeClick(wxCommandEvent&)
{
    // SELECT is visible in all three modes, so it releases both the point and the branch toggles;
    // the other operations name just SELECT and the toggles of their own group.
    OperationClicked(POINT_ACTION_SEL_NODE,
                     {EDIT, ADD, DELETE, MAKE_LINE, MAKE_CURVE, CREATE_BRANCH, JOIN_BRANCH, DELETE_BRANCH});
}
void CPointsEditToolbar::OnMoveNodeClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_MOVE_NODE, {SELECT, ADD, DELETE, MAKE_LINE, MAKE_CURVE});
}
void CPointsEditToolbar::OnAddNodeClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_ADD_NODE, {SELECT, EDIT, DELETE, MAKE_LINE, MAKE_CURVE});
}
void CPointsEditToolbar::OnDeleteNodeClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_DELETE_NODE, {SELECT, EDIT, ADD, MAKE_LINE, MAKE_CURVE});
}
void CPointsEditToolbar::OnRemoveCurveClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_REMOVE_CURVE, {SELECT, EDIT, ADD, DELETE, MAKE_CURVE});
}
void CPointsEditToolbar::OnAddCurveClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_ADD_CURVE, {SELECT, EDIT, ADD, DELETE, MAKE_LINE});
}
void CPointsEditToolbar::OnCreateBranchClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_CREATE_BRANCH, {SELECT, JOIN_BRANCH, DELETE_BRANCH});
}
void CPointsEditToolbar::OnJoinBranchClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_JOIN_BRANCH, {SELECT, CREATE_BRANCH, DELETE_BRANCH});
}
void CPointsEditToolbar::OnDeleteBranchClick(wxCommandEvent&)
{
    OperationClicked(POINT_ACTION_DELETE_BRANCH, {SELECT, CREATE_BRANCH, JOIN_BRANCH});
}

void CPointsEditToolbar::OnCtrlLinkClick(wxCommandEvent&)
{
    // Linking is outside the operation group: the new state is read from the toggle, no other
    // toggle is released and NodeAction stays.
    m_settings.LinkControls = static_cast<wxBitmapToggleButton*>(m_controls[LINK])->GetValue();
    SendSettingsUpdate();
}

void CPointsEditToolbar::OnShowAllClick(wxCommandEvent&)
{
    m_settings.ShowAllPoints = static_cast<wxBitmapToggleButton*>(m_controls[SHOW_ALL])->GetValue();
    SendSettingsUpdate();
}

void CPointsEditToolbar::PostAction(ActionTool action)
{
    // The fractal buttons ask for a single action rather than a lasting setting, so no record is
    // sent. The int carries the action, and the extra long carries the code that this bar's
    // settings posts also use.
    wxCommandEvent event(UWM_TOOLBAR_ACTION, 0);
    event.SetInt(action);
    event.SetExtraLong(kPointEditSettingsCode);
    PostToMainFrame(event);
}

void CPointsEditToolbar::OnRandomFractalClick(wxCommandEvent&) { PostAction(ACTION_RANDOM_FRACTAL); }
void CPointsEditToolbar::OnFracterizeClick(wxCommandEvent&) { PostAction(ACTION_NESTED_FRACTAL); }
void CPointsEditToolbar::OnRemoveClick(wxCommandEvent&) { PostAction(ACTION_REMOVE_FRACTAL); }

void CPointsEditToolbar::OnSettingsChange(wxCommandEvent& event)
{
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (!holder)
        return;
    const CToolSettings& pen = *holder->GetSettings();
    // Five fractal fields are taken over one by one, so the mode, operation and pen type of this
    // record stay. The panel already shows these values and is not refilled.
    m_settings.FractalAmplitude = pen.FractalAmplitude;
    m_settings.FractalFactor = pen.FractalFactor;
    m_settings.AutoAmplitude = pen.AutoAmplitude;
    m_settings.AutoSegment = pen.AutoSegment;
    m_settings.FractalTension = pen.FractalTension;
    SendSettingsUpdate();
}

void CPointsEditToolbar::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CPointsEditToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CPointsEditToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CPointsEditToolbar::SetBitmapsToButtons()
{
    // The first control stands for all of them. With none built, the chosen size and colour are
    // picked up when CreateControls loads the images.
    if (m_controls[ALL_POINTS] == nullptr)
        return;
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        if (kControls[c].image < 0)
            continue;
        // Rows with an image are toggles or push buttons, and both derive from wxAnyButton; the
        // rows with -1 are separators and the pen panel.
        auto* button = static_cast<wxAnyButton*>(m_controls[c]);
        button->SetBitmap(m_images[kControls[c].image], wxLEFT);
    }
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        if (kControls[c].image < 0)
            continue;
        auto* button = static_cast<wxAnyButton*>(m_controls[c]);
        // The greyed picture is made from the new image, so a disabled button follows the size and
        // colour too.
        button->SetBitmapDisabled(m_images[kControls[c].image].ConvertToDisabled(255));
    }
    // The pressed image belongs to no row, so the loops above do not reach it.
    static_cast<wxAnyButton*>(m_controls[LINK])->SetBitmapPressed(m_images[kLinkPressedImage]);
    for (int c = 0; c < CONTROL_COUNT; ++c)
        if (kControls[c].image >= 0) {
            // The best size is cached from the old picture; without dropping it the button could
            // keep its former size.
            m_controls[c]->InvalidateBestSize();
            m_controls[c]->SetSize(m_controls[c]->GetBestSize());
        }
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

void CPointsEditToolbar::SetAppColorTheme(AppColorTheme theme)
{
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    m_penPanel->SetAppColorTheme(theme);
    // GetChildren lists direct children only, so the controls inside the pen panel are left to the
    // panel's own SetAppColorTheme.
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    Refresh();
}
