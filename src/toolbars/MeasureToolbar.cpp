/*
 * Keeps one measure settings record and shows it in a row of controls. UpdateToolBar goes from the
 * record to the controls; the event handlers go the other way, writing the record first and then
 * posting all of it. CreateControls fills the control pointers, and until then UpdateToolBar and
 * SetBitmapsToButtons return early, so a record handed over before that is kept and shown when the
 * controls are built.
 */
#include "toolbars/MeasureToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMeasureToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CMeasureToolbar, wxPanel)
    EVT_TOGGLEBUTTON(CMeasureToolbar::ID_DRAW, CMeasureToolbar::OnDrawButtonClick)
    EVT_TOGGLEBUTTON(CMeasureToolbar::ID_SELECT, CMeasureToolbar::OnSelectButtonClick)
    EVT_CHOICE(CMeasureToolbar::ID_UNITS, CMeasureToolbar::OnUnitComboSelected)
    EVT_CHECKBOX(CMeasureToolbar::ID_FOLLOWING, CMeasureToolbar::OnFollowingCheckClick)
wxEND_EVENT_TABLE()

CMeasureToolbar::CMeasureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    Create(parent, id, pos, size, style);
}

bool CMeasureToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void CMeasureToolbar::CreateControls()
{
    SetName("Measure Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The toggles below take their bitmaps from m_images as they are built, so the images are
    // loaded first.
    SetSizedBitmaps();
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    m_drawButton = new wxBitmapToggleButton(this, ID_DRAW, m_images[0], wxDefaultPosition, wxDefaultSize,
                                            wxBU_EXACTFIT, wxDefaultValidator, "check");
    sizer->Add(m_drawButton, 0, flags, 5);
    m_selectButton = new wxBitmapToggleButton(this, ID_SELECT, m_images[1], wxDefaultPosition, wxDefaultSize,
                                              wxBU_EXACTFIT, wxDefaultValidator, "check");
    sizer->Add(m_selectButton, 0, flags, 5);
    m_unitsLabel = new wxStaticText(this, ID_UNITS_LABEL, _("Units"));
    sizer->Add(m_unitsLabel, 0, flags, 5);
    m_unitChoice = new wxChoice(this, ID_UNITS);
    sizer->Add(m_unitChoice, 0, flags, 5);
    m_followingCheck = new wxCheckBox(this, ID_FOLLOWING, _("Following"));
    m_followingCheck->SetValue(false);
    sizer->Add(m_followingCheck, 0, flags, 5);

    m_drawButton->SetToolTip(_("Draw Mode"));
    m_selectButton->SetToolTip(_("Select Mode"));
    // The position of an entry is the MeasureUnit value that OnUnitComboSelected stores: picking
    // Centimeters, index 2, gives the unit with value 2. Reordering the list changes what a choice
    // means.
    for (const char* unit : {"Pixels", "Inches", "Centimeters", "Millimeters", "World Units"})
        m_unitChoice->Append(wxGetTranslation(unit));
    UpdateToolBar();
}

void CMeasureToolbar::SetToolBar(CMeasureToolSettings settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CMeasureToolbar::UpdateToolBar()
{
    // CreateControls makes all the controls in one run, so one null pointer stands for all of
    // them.
    if (m_drawButton == nullptr)
        return;
    const bool select = m_settings.SelectMode;
    // SetValue on a toggle or check box raises no event, so showing the record does not post it
    // back.
    m_drawButton->SetValue(!select);
    m_selectButton->SetValue(select);
    // select mode hides Following without changing it
    m_followingCheck->Show(!select);
    if (!select)
        m_followingCheck->SetValue(m_settings.Following);
    SelectEntry(m_unitChoice, m_settings.Unit);
    Layout();
    Fit();
}

void CMeasureToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

void CMeasureToolbar::OnDrawButtonClick(wxCommandEvent&)
{
    // A click flips the toggle by itself, so clicking Draw while it is down would leave it up;
    // UpdateToolBar presses it again from the record.
    m_settings.SelectMode = false;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CMeasureToolbar::OnSelectButtonClick(wxCommandEvent&)
{
    m_settings.SelectMode = true;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CMeasureToolbar::OnUnitComboSelected(wxCommandEvent&)
{
    // The choice already shows the new unit and no other control depends on it, so UpdateToolBar
    // is not called.
    m_settings.Unit = static_cast<MeasureUnit>(m_unitChoice->GetSelection());
    SendSettingsUpdate();
}

void CMeasureToolbar::OnFollowingCheckClick(wxCommandEvent& event)
{
    m_settings.Following = event.IsChecked();
    SendSettingsUpdate();
}

void CMeasureToolbar::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CMeasureToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CMeasureToolbar::SetSizedBitmaps()
{
    // The order is that of m_images and of the buttons in SetBitmapsToButtons: 0 is draw, 1 is
    // select.
    static const char* const names[2] = {"FreeShape", "RectangleShape"};
    LoadToolbarImages(m_uiSize, m_colorTemp, names, 2, m_images);
}

void CMeasureToolbar::SetBitmapsToButtons()
{
    if (m_drawButton == nullptr)
        return;
    wxAnyButton* buttons[2] = {m_drawButton, m_selectButton};
    PutImagesOnButtons(this, buttons, m_images, 2);
}
