/*
 * Runs the settings bar for labels: two buttons choose between a point and a path label, and the
 * path kind adds a pen choice, a nested pen panel and a check box. All handlers work on one
 * record, m_settings; they change it, call UpdateToolBar where the visible controls depend on the
 * change, and send the whole record with SendSettingsUpdate. Changes made in the nested panel
 * arrive as a settings event and are merged into the same record first. CreateControls must have
 * run before the controls are used.
 */
#include "toolbars/LabelToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/ToolbarPattern.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLabelToolbar, wxPanel);

// The settings event is accepted from any id.
wxBEGIN_EVENT_TABLE(CLabelToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CLabelToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(CLabelToolbar::ID_POINT, CLabelToolbar::OnPointLabelClick)
    EVT_TOGGLEBUTTON(CLabelToolbar::ID_PATH, CLabelToolbar::OnPathLabelClick)
    EVT_CHOICE(CLabelToolbar::ID_PEN, CLabelToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(CLabelToolbar::ID_FOLLOWING, CLabelToolbar::OnFollowingCheckClick)
wxEND_EVENT_TABLE()

CLabelToolbar::CLabelToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// The children need an existing parent window, so CreateControls is handed over as a callback and
// not called here directly.
bool CLabelToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CLabelToolbar::CreateControls()
{
    SetName("Label Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // Both buttons below are built from m_images, so the images are loaded first.
    SetSizedBitmaps();
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    m_pointButton = new wxBitmapToggleButton(this, ID_POINT, m_images[0], wxDefaultPosition, wxDefaultSize,
                                             wxBU_EXACTFIT, wxDefaultValidator, "check");
    m_pointButton->SetValue(false);
    sizer->Add(m_pointButton, 0, flags, 5);
    m_pathButton = new wxBitmapToggleButton(this, ID_PATH, m_images[1], wxDefaultPosition, wxDefaultSize,
                                            wxBU_EXACTFIT, wxDefaultValidator, "check");
    m_pathButton->SetValue(false);
    sizer->Add(m_pathButton, 0, flags, 5);
    m_separators[0] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    sizer->Add(m_separators[0], 0, wxEXPAND | wxALL, 5);
    m_penLabel = new wxStaticText(this, ID_PEN_LABEL, _("Pen"));
    sizer->Add(m_penLabel, 0, flags, 5);
    m_penChoice = new wxChoice(this, ID_PEN);
    sizer->Add(m_penChoice, 0, flags, 5);
    // Made in two steps, the object first and its window with Create. Like the other children it
    // belongs to this window, which deletes it; the member pointers own nothing.
    m_penPanel = new CMapPenPanel();
    m_penPanel->Create(this, ID_PEN_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_penPanel->SetExtraStyle(0);
    sizer->Add(m_penPanel, 0, flags, 5);
    m_separators[1] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    sizer->Add(m_separators[1], 0, wxEXPAND | wxALL, 5);
    m_followingCheck = new wxCheckBox(this, ID_FOLLOWING, _("Following"));
    m_followingCheck->SetValue(false);
    sizer->Add(m_followingCheck, 0, flags, 5);

    m_pointButton->SetToolTip(_("Horizontal"));
    m_pathButton->SetToolTip(_("Custom Path"));
    AppendMapPenEntries(m_penChoice);
    // Must stay last: it uses every child, while its own guard looks at the point button alone.
    UpdateToolBar();
}

void CLabelToolbar::SetToolBar(CLabelToolSettings settings)
{
    m_settings = settings;
    UpdateToolBar();
}

// Shows the record and sends nothing. Any label kind other than path is shown as a point label.
void CLabelToolbar::UpdateToolBar()
{
    if (m_pointButton == nullptr)
        return;
    SelectEntry(m_penChoice, m_settings.PenType);
    m_followingCheck->SetValue(m_settings.Following);
    const bool path = m_settings.LabelKind == LABEL_TYPE_PATH;
    m_pathButton->SetValue(path);
    m_pointButton->SetValue(!path);
    if (path) {
        m_separators[0]->Show();
        m_penLabel->Show();
        m_penChoice->Show();
        // Hidden first and shown again only for a pen other than freehand, so a switch to freehand
        // takes the panel away. For the other pens it is filled from the record before it appears.
        m_penPanel->Hide();
        if (m_settings.PenType != PEN_FREEHAND) {
            m_penPanel->SetToolBar(static_cast<const CToolSettings&>(m_settings));
            m_penPanel->Show();
        }
        m_separators[1]->Show();
        m_followingCheck->Show();
    } else {
        // a point label needs only the two buttons
        for (wxWindow* w : {static_cast<wxWindow*>(m_separators[0]), static_cast<wxWindow*>(m_penLabel),
                            static_cast<wxWindow*>(m_penChoice), static_cast<wxWindow*>(m_penPanel),
                            static_cast<wxWindow*>(m_separators[1]), static_cast<wxWindow*>(m_followingCheck)})
            w->Hide();
    }
    // Layout closes the gaps of the hidden controls, and Fit then sizes the bar to what is left.
    Layout();
    Fit();
}

void CLabelToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

// Takes over the holder carried by the event; the unique_ptr frees it when the handler returns.
// Only the pen panel's fields are copied into the label record, so the label kind and the rest
// stay. The record is sent even if the event carried no holder.
void CLabelToolbar::OnSettingsChange(wxCommandEvent& event)
{
    std::unique_ptr<CToolSettingsHolder> report = TakeSettingsHolder(event);
    if (report != nullptr)
        TakePenPanelFields(m_settings, *report->GetSettings());
    SendSettingsUpdate();
}

// UpdateToolBar sets both buttons from LabelKind, so the kind is stored before the call. A second
// click on the pressed button, which would release it, leaves it pressed.
void CLabelToolbar::OnPointLabelClick(wxCommandEvent&)
{
    m_settings.LabelKind = LABEL_TYPE_POINT;
    m_pathButton->SetValue(false);
    UpdateToolBar();
    SendSettingsUpdate();
}

void CLabelToolbar::OnPathLabelClick(wxCommandEvent&)
{
    m_settings.LabelKind = LABEL_TYPE_PATH;
    m_pointButton->SetValue(false);
    UpdateToolBar();
    SendSettingsUpdate();
}

void CLabelToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    // The entry's position is used directly as the pen type, so AppendMapPenEntries has to add the
    // entries in the order of the enum values. UpdateToolBar follows because the pen decides
    // whether the pen panel shows.
    m_settings.PenType = static_cast<MapPenType>(m_penChoice->GetSelection());
    UpdateToolBar();
    SendSettingsUpdate();
}

// No other control depends on this flag, so the bar needs no update before sending.
void CLabelToolbar::OnFollowingCheckClick(wxCommandEvent&)
{
    m_settings.Following = m_followingCheck->GetValue();
    SendSettingsUpdate();
}

// Stores the size before loading, as SetSizedBitmaps reads both the size and the colour
// temperature from the members.
void CLabelToolbar::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLabelToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLabelToolbar::SetSizedBitmaps()
{
    // The order is that of the buttons in SetBitmapsToButtons: point first, then path.
    static const char* const names[2] = {"AlongLine", "AlongPath"};
    LoadToolbarImages(m_uiSize, m_colorTemp, names, 2, m_images);
}

void CLabelToolbar::SetBitmapsToButtons()
{
    // Before Create there are no buttons; the loaded images wait in m_images.
    if (m_pointButton == nullptr)
        return;
    wxAnyButton* buttons[2] = {m_pointButton, m_pathButton};
    PutImagesOnButtons(this, buttons, m_images, 2);
}
