/*
 * Shows one building record as a row of toggle buttons plus a shape panel, and posts the record
 * when the user changes something. The template buttons, images, tips and template values are
 * parallel arrays sharing one index, and m_controls starts with the same order. Data comes in
 * through SetToolBar, which only displays it; clicks and the panel's change events alter
 * m_settings and then call SendSettingsUpdate. UpdateToolBar is the one place that brings buttons,
 * "Rotate" and panel in line with the record, and it does nothing until CreateControls has filled
 * m_controls.
 */
#include "toolbars/city/BuildingToolbar.h"

#include <memory>
#include <utility>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// 9603 is not used: the template it would stand for has no outline.
constexpr int kTemplateIds[CBuildingToolbar::kTemplateCount] = {9600, 9601, 9602, 9604, 9605, 9606, 9607, 9608};
// These follow the template ids, which end at 9608.
enum : int { ID_ROTATE = 9609, ID_SHAPE_PANEL = 9610 };

// Same order as kImageNames: the template tips first, then the one for "Rotate" at index
// kTemplateCount.
const char* const kTips[CBuildingToolbar::kImageCount] = {
    "Rectangle Draw", "Ellipse Draw", "Polygon Draw", "Intersect", "Double Intersect", "Miter Intersect",
    "Double Miter",   "Courtyard",    "Rotate"};

// The joined templates: "Rotate" applies to them.
bool IsJoined(int type)
{
    return type == BUILDING_TYPE_INTERSECT || type == BUILDING_TYPE_DOUBLE_INTERSECT ||
           type == BUILDING_TYPE_MITER_INTERSECT || type == BUILDING_TYPE_DOUBLE_MITER;
}

}  // namespace

const char* const CBuildingToolbar::kImageNames[kImageCount] = {
    "RectangleShape", "EllipseShape",        "PolygonShape",  "JoinBuilding", "JoinDoubleBuilding",
    "MiterBuilding",  "MiterDoubleBuilding", "RectOpenShape", "RotateCW"};

// Entry t belongs to the button with id kTemplateIds[t], so reordering one array means reordering
// the ids, tips, image names and the Control enum as well.
const BuildingType CBuildingToolbar::kTemplates[kTemplateCount] = {
    BUILDING_TYPE_RECTANGLE,        BUILDING_TYPE_ELLIPSE,         BUILDING_TYPE_POLYGON,
    BUILDING_TYPE_INTERSECT,        BUILDING_TYPE_DOUBLE_INTERSECT, BUILDING_TYPE_MITER_INTERSECT,
    BUILDING_TYPE_DOUBLE_MITER,     BUILDING_TYPE_COURTYARD};

wxIMPLEMENT_DYNAMIC_CLASS(CBuildingToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CBuildingToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CBuildingToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(9600, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(9601, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(9602, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(9604, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(9605, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(9606, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(9607, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(9608, CBuildingToolbar::OnTemplateClick)
    EVT_TOGGLEBUTTON(ID_ROTATE, CBuildingToolbar::OnRotateClick)
wxEND_EVENT_TABLE()

CBuildingToolbar::CBuildingToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

CMapShapePanel* CBuildingToolbar::GetShapePanel() const
{
    // Null until CreateControls has run, since m_controls starts out empty; SetAppColorTheme
    // relies on that.
    return static_cast<CMapShapePanel*>(m_controls[SHAPE_PANEL]);
}

void CBuildingToolbar::CreateControls()
{
    SetName("Building Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The toggles below take their pictures from m_images, so the images have to be loaded first.
    SetSizedBitmaps();

    auto toggle = [this](int id, int image) {
        auto* button = new wxBitmapToggleButton(this, id, m_images[image], wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT, wxDefaultValidator, "check");
        button->SetValue(false);
        return button;
    };
    for (int t = 0; t < kTemplateCount; ++t)
        m_controls[t] = toggle(kTemplateIds[t], t);
    m_controls[SEPARATOR] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    // Image index and control index part here: "Rotate" has image 8 but control slot 9, because
    // the separator, which has no image, takes slot 8.
    m_controls[ROTATE] = toggle(ID_ROTATE, kTemplateCount);
    auto* panel = new CMapShapePanel();
    panel->Create(this, ID_SHAPE_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    panel->SetExtraStyle(0);
    // m_controls holds plain pointers; the bar is the parent window of these children and destroys
    // them with itself.
    m_controls[SHAPE_PANEL] = panel;
    // Relies on each slot being filled by now. The sizer places the children in the order of the
    // Control enum, and only the separator stretches to the full height.
    for (int c = 0; c < CONTROL_COUNT; ++c)
        sizer->Add(m_controls[c], 0, c == SEPARATOR ? wxEXPAND | wxALL : wxALIGN_CENTER_VERTICAL | wxALL, 5);

    for (int t = 0; t < kTemplateCount; ++t)
        m_controls[t]->SetToolTip(wxGetTranslation(kTips[t]));
    m_controls[ROTATE]->SetToolTip(wxGetTranslation(kTips[kTemplateCount]));
    // The panel is put in building mode before UpdateToolBar hands it the first template and
    // record.
    panel->SetBuildingMode(true);
    UpdateToolBar();
}

void CBuildingToolbar::SetToolBar(const CBuildingToolSettings& settings, double resolution, double worldUnitValue,
                                  double mapUnit)
{
    m_settings = settings;
    m_resolution = resolution;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
    UpdateToolBar();
}

void CBuildingToolbar::UpdateToolBar()
{
    // A bar made by the default constructor has no children yet; the record is kept in m_settings
    // and shown when CreateControls gets to its own UpdateToolBar call.
    if (m_controls[RECTANGLE] == nullptr)
        return;
    // 1.
    for (int t = 0; t < kTemplateCount; ++t)
        static_cast<wxBitmapToggleButton*>(m_controls[t])->SetValue(false);
    // 2. a template outside the eight leaves "Rotate" and the panel as they are
    CMapShapePanel* panel = GetShapePanel();
    for (int t = 0; t < kTemplateCount; ++t) {
        if (kTemplates[t] != m_settings.m_BuildingType)
            continue;
        static_cast<wxBitmapToggleButton*>(m_controls[t])->SetValue(true);
        // Hidden for the rectangle, ellipse, polygon and courtyard. Hiding does not clear
        // m_BuildingRotate, so the turn survives a visit to those templates.
        m_controls[ROTATE]->Show(IsJoined(kTemplates[t]));
        panel->SetBuildingType(kTemplates[t]);
        panel->Show();
    }
    // 3. the turn shows whether or not "Rotate" does
    static_cast<wxBitmapToggleButton*>(m_controls[ROTATE])->SetValue(m_settings.m_BuildingRotate);
    // 4. the panel gets the base fields only
    panel->SetToolSettings(m_settings);
    panel->SetMapValues(m_resolution, m_worldUnitValue, m_mapUnit);
    panel->UpdateToolBar();
    // 5.
    Layout();
    // Showing or hiding "Rotate" changes the width the row needs, so the bar is laid out again and
    // then resized to its contents.
    Fit();
    Refresh();
}

void CBuildingToolbar::SendSettingsUpdate()
{
    // the whole building record, so the view can take it as its own type
    SendToolSettings(m_settings, kSettingsCode);
}

// The turn, the pen and the shape kind stay: a turn made on a joined template comes back with it.
void CBuildingToolbar::OnTemplateClick(wxCommandEvent& event)
{
    // The index is searched for because the ids have a gap: 9605 is found at index 4, not 5, and
    // selects BUILDING_TYPE_DOUBLE_INTERSECT.
    int clicked = -1;
    for (int t = 0; t < kTemplateCount; ++t)
        if (kTemplateIds[t] == event.GetId())
            clicked = t;
    if (clicked < 0)
        return;
    m_settings.m_BuildingType = kTemplates[clicked];
    for (int t = 0; t < kTemplateCount; ++t)
        if (t != clicked)
            static_cast<wxBitmapToggleButton*>(m_controls[t])->SetValue(false);
    // Also presses the clicked button again if the click released it, so one template stays
    // selected.
    UpdateToolBar();
    SendSettingsUpdate();
}

// Every click swaps the ratio and the fixed size (their units stay), so two clicks give back the
// first values.
void CBuildingToolbar::OnRotateClick(wxCommandEvent&)
{
    // The toggle has already changed state when its event arrives, so its value is the new turn.
    m_settings.m_BuildingRotate = static_cast<wxBitmapToggleButton*>(m_controls[ROTATE])->GetValue();
    // A ratio of 2 to 1 becomes 1 to 2, and a fixed size of 30 by 10 becomes 10 by 30. The swap
    // depends on the click, not on the turn's value, so setting m_BuildingRotate elsewhere does
    // not exchange the sides.
    std::swap(m_settings.ProportionWidth, m_settings.ProportionHeight);
    std::swap(m_settings.FixedWidth, m_settings.FixedHeight);
    GetShapePanel()->SetBuildingRotate(m_settings.m_BuildingRotate);
    SendSettingsUpdate();
    // Hands the swapped numbers to the panel, which would otherwise go on showing the old ones.
    UpdateToolBar();
}

void CBuildingToolbar::OnSettingsChange(wxCommandEvent& event)
{
    // The unique_ptr owns the holder taken from the event and frees it on return, so the fields
    // are copied into m_settings before then. Without a holder the record is posted unchanged.
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (holder)
        TakeShapePanelFields(m_settings, *holder->GetSettings());
    SendSettingsUpdate();
}

void CBuildingToolbar::SetUISize(UISize size)
{
    // The size is stored before loading, since SetSizedBitmaps reads m_uiSize and m_colorTemp; the
    // buttons get the images last.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CBuildingToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CBuildingToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CBuildingToolbar::SetBitmapsToButtons()
{
    // Without buttons the loaded images just stay in m_images; CreateControls loads them afresh
    // anyway.
    if (m_controls[RECTANGLE] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount];
    for (int b = 0; b < kTemplateCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[b]);
    // Closes the gap left by the separator: image 8 goes to control 9.
    buttons[kTemplateCount] = static_cast<wxAnyButton*>(m_controls[ROTATE]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CBuildingToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The callback passes the theme on to the nested panel, and skips it while the bar has no
    // children.
    ColourToolbar(this, theme, [this, theme] {
        if (GetShapePanel() != nullptr)
            GetShapePanel()->SetAppColorTheme(theme);
    });
}
