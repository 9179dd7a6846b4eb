/*
 * Runs the shared bar behind four area tools; the derived classes add only a record type, numbers
 * and a send call. Input flows one way: a handler writes the record returned by Settings(), mode
 * and pen changes then call UpdateToolBar to show it, and SendSettingsUpdate posts it.
 * CreateControls fills m_controls once, and a null NEW slot tells the refreshing methods that the
 * bar is not built yet. Images take their own path: a new size or colour temperature is stored,
 * the bitmaps are reloaded, then put on the buttons.
 */
#include "toolbars/overland/AreaToolbar.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// The control ids after the stock New and Add: k of block × 100 + k.
enum : int { K_SUBTRACT = 0, K_PEN_CHOICE = 1, K_PEN_PANEL = 2, K_FOLLOWING = 3, K_SNAP_TO_EDGE = 4 };

// The position here is also the DrawMode value and the index into kTips, kImageNames and m_images,
// so all of them must keep one order: 2 is Subtract, "Subtract" and "SubFromItem".
const CAreaToolbar::Control kButtons[CAreaToolbar::kImageCount] = {CAreaToolbar::NEW, CAreaToolbar::ADD,
                                                                   CAreaToolbar::SUBTRACT};
const char* const kTips[CAreaToolbar::kImageCount] = {"New", "Add", "Subtract"};

}  // namespace

const char* const CAreaToolbar::kImageNames[kImageCount] = {"DrawNewItem", "AddToItem", "SubFromItem"};

// wxPanel is named as the base because CAreaToolbar declares no wx class info of its own.
wxIMPLEMENT_DYNAMIC_CLASS(CRegionToolbar, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CBoundaryToolbar, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CLakeToolbar, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CContourRegionToolbar, wxPanel);

// Sending is left to the derived classes because only they hold the record under its full type;
// the base code sees a plain CToolSettings reference.
void CRegionToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }
void CBoundaryToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }
void CLakeToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }
void CContourRegionToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

// New and Add carry stock ids: their toggle events end here, so they never reach the frame's
// commands of the same ids.
wxBEGIN_EVENT_TABLE(CAreaToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CAreaToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(wxID_ANY, CAreaToolbar::OnToggleClick)
    EVT_CHOICE(wxID_ANY, CAreaToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(wxID_ANY, CAreaToolbar::OnCheckClick)
wxEND_EVENT_TABLE()

CAreaToolbar::CAreaToolbar(int block, const char* name) : m_block(block), m_name(name) {}

bool CAreaToolbar::CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // CreateControls ends up in the pure virtual Settings(), so it must not run from the base
    // constructor. It is reached through the derived Create, when the override and its record
    // already exist.
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

CMapPenPanel* CAreaToolbar::GetPenPanel() const
{
    return static_cast<CMapPenPanel*>(m_controls[PEN_PANEL]);
}

void CAreaToolbar::CreateControls()
{
    SetName(m_name);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The toggle buttons below take their bitmaps from m_images in their constructors, so the
    // images must be loaded first.
    SetSizedBitmaps();

    // For the region bar, block 136, Subtract gets 13600, the pen choice 13601 and Snap to Edge
    // 13604.
    const int buttonIds[kImageCount] = {wxID_NEW, wxID_ADD, Id(K_SUBTRACT)};
    for (int b = 0; b < kImageCount; ++b) {
        auto* toggle = new wxBitmapToggleButton(this, buttonIds[b], m_images[b], wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT, wxDefaultValidator, "check");
        toggle->SetValue(false);
        m_controls[kButtons[b]] = toggle;
    }
    m_controls[SEPARATOR_A] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    m_controls[PEN_LABEL] = new wxStaticText(this, wxID_STATIC, _("Pen"));
    m_controls[PEN_CHOICE] = new wxChoice(this, Id(K_PEN_CHOICE));
    // Built in two steps so that the extra style is in place before Create makes the window.
    auto* penPanel = new CMapPenPanel();
    penPanel->SetExtraStyle(0);
    penPanel->Create(this, Id(K_PEN_PANEL), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_controls[PEN_PANEL] = penPanel;
    m_controls[SEPARATOR_B] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    auto* following = new wxCheckBox(this, Id(K_FOLLOWING), _("Following"));
    following->SetValue(false);
    m_controls[FOLLOWING] = following;
    auto* snap = new wxCheckBox(this, Id(K_SNAP_TO_EDGE), _("Snap to Edge"));
    snap->SetValue(false);
    m_controls[SNAP_TO_EDGE] = snap;
    // The enum order is the left-to-right order on screen, and each slot must be filled by now.
    // Separators stretch to the bar's height; the rest are centred.
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        if (c == SEPARATOR_A || c == SEPARATOR_B)
            sizer->Add(m_controls[c], 0, wxEXPAND | wxALL, 5);
        else
            sizer->Add(m_controls[c], 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }

    for (int b = 0; b < kImageCount; ++b)
        m_controls[kButtons[b]]->SetToolTip(wxGetTranslation(kTips[b]));
    // The pens must be in the list before UpdateToolBar can select one.
    AppendMapPenEntries(static_cast<wxChoice*>(m_controls[PEN_CHOICE]));
    UpdateToolBar();
}

void CAreaToolbar::UpdateToolBar()
{
    // A record set before the controls exist is only stored; the call at the end of CreateControls
    // shows it later.
    if (m_controls[NEW] == nullptr)
        return;
    const CToolSettings& settings = Settings();
    // 1. the mode buttons as one group; a mode the bar does not know leaves them
    if (settings.DrawMode >= 0 && settings.DrawMode <= 2)
        for (int b = 0; b < kImageCount; ++b)
            static_cast<wxBitmapToggleButton*>(m_controls[kButtons[b]])->SetValue(settings.DrawMode == b);
    // 2.
    SelectEntry(static_cast<wxChoice*>(m_controls[PEN_CHOICE]), settings.PenType);
    // 3. the pen panel, refreshed out of sight so it never shows half updated
    CMapPenPanel* panel = GetPenPanel();
    if (settings.PenType == PEN_FREEHAND) {
        panel->Hide();
    } else {
        // Freeze and Thaw are counted by wxWidgets, so no return may come between them.
        Freeze();
        panel->Hide();
        panel->SetToolBar(settings);
        panel->Show();
        Thaw();
    }
    // 4.
    static_cast<wxCheckBox*>(m_controls[FOLLOWING])->SetValue(settings.Following);
    static_cast<wxCheckBox*>(m_controls[SNAP_TO_EDGE])->SetValue(settings.SnapToEdge);
    // 5.
    Layout();
    // Hiding or showing the pen panel changes the space needed, so the bar is resized to its
    // contents.
    Fit();
}

void CAreaToolbar::OnToggleClick(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == wxID_NEW)
        OnModeClick(0);
    else if (id == wxID_ADD)
        OnModeClick(1);
    else if (id == Id(K_SUBTRACT))
        OnModeClick(2);
    else
        event.Skip();
}

void CAreaToolbar::OnModeClick(int mode)
{
    // Clicking the pressed button releases it on screen while DrawMode stays the same; the refresh
    // presses it again. SetValue sends no toggle event, so this does not loop.
    Settings().DrawMode = mode;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CAreaToolbar::OnPenTypeComboSelected(wxCommandEvent& event)
{
    // Command events climb from child windows, so a choice with another id can arrive here; it is
    // passed on.
    if (event.GetId() != Id(K_PEN_CHOICE)) {
        event.Skip();
        return;
    }
    // The list position is stored as the pen type, so the entries must stand in the order of the
    // MapPenType values.
    Settings().PenType = static_cast<MapPenType>(event.GetSelection());
    UpdateToolBar();
    SendSettingsUpdate();
}

void CAreaToolbar::OnCheckClick(wxCommandEvent& event)
{
    // The box already shows its new state and the layout does not depend on it, so no refresh is
    // needed.
    if (event.GetId() == Id(K_FOLLOWING)) {
        Settings().Following = static_cast<wxCheckBox*>(m_controls[FOLLOWING])->GetValue();
        SendSettingsUpdate();
    } else if (event.GetId() == Id(K_SNAP_TO_EDGE)) {
        Settings().SnapToEdge = event.GetInt() != 0;
        SendSettingsUpdate();
    } else {
        event.Skip();
    }
}

void CAreaToolbar::OnSettingsChange(wxCommandEvent& event)
{
    // The unique_ptr frees the holder on return. Without a holder the record stays as it was but
    // is still posted.
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (holder)
        TakePenPanelFields(Settings(), *holder->GetSettings());
    SendSettingsUpdate();
}

void CAreaToolbar::SetUISize(UISize size)
{
    // Works before the controls exist too: the size is kept, and CreateControls loads the images
    // with it.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CAreaToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CAreaToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CAreaToolbar::SetBitmapsToButtons()
{
    if (m_controls[NEW] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount];
    for (int b = 0; b < kImageCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[kButtons[b]]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CAreaToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The pen panel gets the theme through this callback; the null test covers a bar whose
    // controls are not created yet.
    ColourToolbar(this, theme, [this, theme] {
        if (GetPenPanel() != nullptr)
            GetPenPanel()->SetAppColorTheme(theme);
    });
}
