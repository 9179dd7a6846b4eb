/*
 * Holds one zone record and shows it in one of two states, drawing with a pen or placing a
 * primitive shape, with the pen type deciding which. SetToolBar brings a record in and
 * UpdateToolBar displays it; the click handlers change the record, switch the visible children and
 * post it. Two nested panels edit parts of the same record: they are fed when shown, and their
 * reports come back through OnSettingsChange, which merges the fields and posts the whole. The pen
 * last used is remembered apart from the record, because choosing a primitive replaces the
 * record's pen. The child pointers are null until CreateControls has run.
 */
#include "toolbars/dungeon/ZoneToolbar.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// 16209 stays unused: the two panels follow the pen choice at 16210 and 16211.
enum : int {
    // The seven toggle ids must stay consecutive and in the order of kButtons, because
    // CreateControls computes them as ID_NEW + b; b = 4 gives 16204, the rectangle.
    ID_NEW = 16200, ID_ADD, ID_SUBTRACT, ID_FREESHAPE, ID_RECTANGLE, ID_ELLIPSE, ID_POLYGON, ID_PEN_LABEL,
    ID_PEN_CHOICE, ID_PEN_PANEL = 16210, ID_SHAPE_PANEL, ID_FOLLOWING, ID_SNAP_TO_EDGE
};

using Z = CZoneToolbar;
// Maps an image index to its Control. The two differ after Subtract, where a separator takes a
// slot: Pen Draw has image 3 but Control 4. kTips and kImageNames follow the same order.
const Z::Control kButtons[Z::kImageCount] = {Z::NEW,       Z::ADD,     Z::SUBTRACT, Z::FREESHAPE,
                                             Z::RECTANGLE, Z::ELLIPSE, Z::POLYGON};
const char* const kTips[Z::kImageCount] = {"New",           "Add",          "Subtract",    "Pen Draw",
                                           "Rectangle Draw", "Ellipse Draw", "Polygon Draw"};
// The index is the DrawMode stored in the record: 0 New, 1 Add, 2 Subtract.
const Z::Control kModes[3] = {Z::NEW, Z::ADD, Z::SUBTRACT};
// The index is the ShapeKind stored in the record: 0 rectangle, 1 ellipse, 2 polygon. Freehand
// drawing stores 3, which has no entry here.
const Z::Control kPrimitives[3] = {Z::RECTANGLE, Z::ELLIPSE, Z::POLYGON};

}  // namespace

const char* const CZoneToolbar::kImageNames[kImageCount] = {"DrawNewItem",  "AddToItem",      "SubFromItem",
                                                            "FreeShape",    "RectangleShape", "EllipseShape",
                                                            "PolygonShape"};

wxIMPLEMENT_DYNAMIC_CLASS(CZoneToolbar, wxPanel);

// The settings change is caught for any id, since both panels report through it and
// OnSettingsChange sorts them by id.
wxBEGIN_EVENT_TABLE(CZoneToolbar, wxPanel)
    EVT_TOGGLEBUTTON(ID_NEW, CZoneToolbar::OnNewClick)
    EVT_TOGGLEBUTTON(ID_ADD, CZoneToolbar::OnAddClick)
    EVT_TOGGLEBUTTON(ID_SUBTRACT, CZoneToolbar::OnSubtractClick)
    EVT_TOGGLEBUTTON(ID_FREESHAPE, CZoneToolbar::OnFreeshapeClick)
    EVT_TOGGLEBUTTON(ID_RECTANGLE, CZoneToolbar::OnRectangleClick)
    EVT_TOGGLEBUTTON(ID_ELLIPSE, CZoneToolbar::OnEllipseClick)
    EVT_TOGGLEBUTTON(ID_POLYGON, CZoneToolbar::OnPolygonClick)
    EVT_CHOICE(ID_PEN_CHOICE, CZoneToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(ID_FOLLOWING, CZoneToolbar::OnFollowingCheckClick)
    EVT_CHECKBOX(ID_SNAP_TO_EDGE, CZoneToolbar::OnSnapedgeClick)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CZoneToolbar::OnSettingsChange)
wxEND_EVENT_TABLE()

CZoneToolbar::CZoneToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CZoneToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

CMapPenPanel* CZoneToolbar::GetPenPanel() const
{
    // Null before CreateControls, as is the shape panel below.
    return static_cast<CMapPenPanel*>(m_controls[PEN_PANEL]);
}

CMapShapePanel* CZoneToolbar::GetShapePanel() const
{
    return static_cast<CMapShapePanel*>(m_controls[SHAPE_PANEL]);
}

wxChoice* CZoneToolbar::PenChoice() const
{
    return static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
}

ShapeDrawControls CZoneToolbar::ShapeControls() const
{
    // Bundles the children for the shared shape helpers. It is built anew for each call, so it
    // carries the current map values. The freeshape toggle comes last here, although it stands
    // before the primitives on the bar.
    auto toggle = [this](Control c) { return static_cast<wxBitmapToggleButton*>(m_controls[c]); };
    return {{toggle(RECTANGLE), toggle(ELLIPSE), toggle(POLYGON), toggle(FREESHAPE)},
            m_controls[PEN_LABEL],
            PenChoice(),
            nullptr,   // the pen panel stands where the other bars have a preview
            GetShapePanel(),
            m_resolution,
            m_worldUnitValue,
            m_mapUnit};
}

void CZoneToolbar::CreateControls()
{
    SetName("Zone Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The toggles below are constructed with these images, so they are loaded first.
    SetSizedBitmaps();

    auto line = [this] { return new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL); };
    auto check = [this](int id, const wxString& text) {
        auto* box = new wxCheckBox(this, id, text);
        box->SetValue(false);
        return box;
    };
    for (int b = 0; b < kImageCount; ++b) {
        auto* toggle = new wxBitmapToggleButton(this, ID_NEW + b, m_images[b], wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT, wxDefaultValidator, "check");
        toggle->SetValue(false);
        m_controls[kButtons[b]] = toggle;
        // Places the separator directly after Subtract, which keeps the creation order equal to
        // the Control order.
        if (b == 2)
            m_controls[SEPARATOR_A] = line();
    }
    m_controls[SEPARATOR_B] = line();
    m_controls[PEN_LABEL] = new wxStaticText(this, ID_PEN_LABEL, _("Pen"));
    m_controls[PEN_CHOICE] = new wxChoice(this, ID_PEN_CHOICE);
    auto* penPanel = new CMapPenPanel();
    penPanel->Create(this, ID_PEN_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // With no extra style bits set, wxWS_EX_BLOCK_EVENTS is off too, so command events from inside
    // the panel can climb to this bar. The same holds for the shape panel.
    penPanel->SetExtraStyle(0);
    m_controls[PEN_PANEL] = penPanel;
    auto* shapePanel = new CMapShapePanel();
    shapePanel->Create(this, ID_SHAPE_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    shapePanel->SetExtraStyle(0);
    m_controls[SHAPE_PANEL] = shapePanel;
    m_controls[SEPARATOR_C] = line();
    m_controls[FOLLOWING] = check(ID_FOLLOWING, _("Following"));
    m_controls[SNAP_TO_EDGE] = check(ID_SNAP_TO_EDGE, _("Snap to Edge"));
    // Control order is also the order on the bar; the separators stretch to its height while the
    // rest are centred.
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        if (c == SEPARATOR_A || c == SEPARATOR_B || c == SEPARATOR_C)
            sizer->Add(m_controls[c], 0, wxEXPAND | wxALL, 5);
        else
            sizer->Add(m_controls[c], 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }

    for (int b = 0; b < kImageCount; ++b)
        m_controls[kButtons[b]]->SetToolTip(wxGetTranslation(kTips[b]));
    // The entries must exist before UpdateToolBar, which selects one of them by the record's pen.
    AppendMapPenEntries(PenChoice());
    UpdateToolBar();
}

void CZoneToolbar::SetToolBar(const CZoneToolSettings& settings, double resolution, double worldUnitValue,
                              double mapUnit)
{
    // Everything is stored before the display, because UpdateToolBar passes the map values on to
    // the shape panel through ShapeControls.
    m_settings = settings;
    m_resolution = resolution;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
    UpdateToolBar();
}

void CZoneToolbar::Press(Control control, bool pressed)
{
    // Setting a toggle from code raises no click event, so handlers can call this without setting
    // each other off.
    static_cast<wxBitmapToggleButton*>(m_controls[control])->SetValue(pressed);
}

void CZoneToolbar::ShowPenPanel()
{
    // The freehand pen has no panel. The hidden panel is not fed and keeps what it last showed
    // until another pen is chosen.
    if (m_settings.PenType == PEN_FREEHAND) {
        GetPenPanel()->Hide();
        return;
    }
    GetPenPanel()->SetToolBar(m_settings);
    GetPenPanel()->Show();
}

void CZoneToolbar::UpdateToolBar()
{
    // Without controls the record is only kept; CreateControls shows it at its end.
    if (m_controls[NEW] == nullptr)
        return;
    // 1. the modes; one the bar does not know leaves the three as they are
    if (m_settings.DrawMode >= 0 && m_settings.DrawMode <= 2)
        for (int m = 0; m < 3; ++m)
            Press(kModes[m], m_settings.DrawMode == m);
    // 2. the entry whose index is the pen (the shape pen has none)
    SelectEntry(PenChoice(), m_settings.PenType);
    if (m_settings.PenType == PEN_SHAPE) {
        // 3. the primitive state; a shape kind without a toggle leaves the four as they are
        const int shape = m_settings.ShapeKind;
        // With shape 2 the polygon toggle goes down and the other three come up. Shape 3 together
        // with the shape pen fails this test and presses nothing.
        if (shape >= 0 && shape <= 2) {
            Press(FREESHAPE, false);
            for (int p = 0; p < 3; ++p)
                Press(kPrimitives[p], p == shape);
        }
        m_controls[PEN_LABEL]->Hide();
        PenChoice()->Hide();
        // The panel is filled before it is shown, so it does not appear with the values of an
        // earlier record.
        FeedShapePanel(ShapeControls(), m_settings);
        GetShapePanel()->Show();
        GetPenPanel()->Hide();
        m_controls[FOLLOWING]->Hide();
    } else {
        // 4. the freeshape state with the record's pen, which Freeshape restores later
        m_savedPen = m_settings.PenType;
        Press(FREESHAPE, true);
        for (Control c : kPrimitives)
            Press(c, false);
        m_controls[PEN_LABEL]->Show();
        PenChoice()->Show();
        ShowPenPanel();
        GetShapePanel()->Hide();
        m_controls[FOLLOWING]->Show();
    }
    // 5. "Snap to Edge" shows in both states
    static_cast<wxCheckBox*>(m_controls[FOLLOWING])->SetValue(m_settings.Following);
    // Setting a check box from code raises no event, so showing the record posts nothing.
    static_cast<wxCheckBox*>(m_controls[SNAP_TO_EDGE])->SetValue(m_settings.SnapToEdge);
    Layout();
    Fit();
}

void CZoneToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

// The clicked mode's toggle keeps the state the click gave it; nothing is laid out again.
void CZoneToolbar::ChooseMode(int mode)
{
    // Clicking Add, for example, stores 1, releases New and Subtract and posts. The visible
    // children do not depend on the mode.
    m_settings.DrawMode = mode;
    for (int m = 0; m < 3; ++m)
        if (m != mode)
            Press(kModes[m], false);
    SendSettingsUpdate();
}

void CZoneToolbar::OnNewClick(wxCommandEvent&)
{
    ChooseMode(0);
}

void CZoneToolbar::OnAddClick(wxCommandEvent&)
{
    ChooseMode(1);
}

void CZoneToolbar::OnSubtractClick(wxCommandEvent&)
{
    ChooseMode(2);
}

// Back to drawing with the pen last shown or chosen; no finish request.
void CZoneToolbar::OnFreeshapeClick(wxCommandEvent&)
{
    // Puts the shape kind outside 0 to 2, so that no primitive is meant.
    m_settings.ShapeKind = 3;
    // The saved pen must not be the shape pen, or the record would stay in the primitive state.
    // UpdateToolBar keeps to this by saving the pen only in its freehand branch.
    m_settings.PenType = m_savedPen;
    for (Control c : kPrimitives)
        Press(c, false);
    m_controls[PEN_LABEL]->Show();
    PenChoice()->Show();
    SelectEntry(PenChoice(), m_settings.PenType);
    GetShapePanel()->Hide();
    m_controls[FOLLOWING]->Show();
    // Hidden first, so that ShowPenPanel can feed the panel before it appears again.
    GetPenPanel()->Hide();
    ShowPenPanel();
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CZoneToolbar::ChoosePrimitive(int shapeKind)
{
    // The shared helper comes before the post below, so the record is already changed when it is
    // sent.
    ChoosePrimitiveShape(m_settings, shapeKind, TOOL_ZONE, ShapeControls());
    // ShapeControls carries neither the pen panel nor the "Following" box, so the bar hides these
    // two itself.
    GetPenPanel()->Hide();
    m_controls[FOLLOWING]->Hide();
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CZoneToolbar::OnRectangleClick(wxCommandEvent&)
{
    ChoosePrimitive(0);
}

void CZoneToolbar::OnEllipseClick(wxCommandEvent&)
{
    ChoosePrimitive(1);
}

void CZoneToolbar::OnPolygonClick(wxCommandEvent&)
{
    ChoosePrimitive(2);
}

void CZoneToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    // The entry index is the pen's number, so the order in which AppendMapPenEntries fills the
    // choice must follow MapPenType.
    const int entry = PenChoice()->GetSelection();
    if (entry != wxNOT_FOUND) {
        m_settings.PenType = static_cast<MapPenType>(entry);
        m_savedPen = m_settings.PenType;
    }
    // Shows, refills or hides the pen panel for the new pen and fits the bar to it.
    UpdateToolBar();
    SendSettingsUpdate();
}

void CZoneToolbar::OnFollowingCheckClick(wxCommandEvent&)
{
    m_settings.Following = static_cast<wxCheckBox*>(m_controls[FOLLOWING])->GetValue();
    SendSettingsUpdate();
}

void CZoneToolbar::OnSnapedgeClick(wxCommandEvent&)
{
    m_settings.SnapToEdge = static_cast<wxCheckBox*>(m_controls[SNAP_TO_EDGE])->GetValue();
    SendSettingsUpdate();
}

// Each panel's report brings only that panel's fields; a report from elsewhere brings none. The
// record is posted and the report's copy freed in every case.
void CZoneToolbar::OnSettingsChange(wxCommandEvent& event)
{
    // The unique_ptr owns the reported copy and frees it on return. With no holder no field
    // changes, yet the record is still posted below.
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (holder) {
        // Taking only the sender's fields keeps the other panel's stale values from overwriting
        // the record: id 16210 brings pen fields, 16211 shape fields.
        if (event.GetId() == ID_PEN_PANEL)
            TakePenPanelFields(m_settings, *holder->GetSettings());
        else if (event.GetId() == ID_SHAPE_PANEL)
            TakeShapePanelFields(m_settings, *holder->GetSettings());
    }
    SendSettingsUpdate();
}

void CZoneToolbar::SetUISize(UISize size)
{
    // The image loader reads the stored size, so it is set before loading, and the buttons take
    // the images last.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CZoneToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CZoneToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CZoneToolbar::SetBitmapsToButtons()
{
    // Called before the controls exist, this leaves the loaded images in m_images; there are no
    // buttons to put them on yet.
    if (m_controls[NEW] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount];
    for (int b = 0; b < kImageCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[kButtons[b]]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CZoneToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The panels have their own theme method, which this callback runs for both, hidden or not.
    // The tests allow for a theme set before CreateControls.
    ColourToolbar(this, theme, [this, theme] {
        if (GetPenPanel() != nullptr)
            GetPenPanel()->SetAppColorTheme(theme);
        if (GetShapePanel() != nullptr)
            GetShapePanel()->SetAppColorTheme(theme);
    });
}
