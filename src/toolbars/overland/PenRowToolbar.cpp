/*
 * Builds and runs a one-row settings bar: the shared half makes the controls, and the two concrete
 * bars hold the record and decide which pens are offered. SetToolBar copies a record in and
 * UpdateToolBar shows it; a user's change is written into the same record, which
 * SendSettingsUpdate then posts whole. The shared code reaches the record only through the virtual
 * Settings(). UpdateToolBar does nothing until CreateControls has filled m_controls.
 */
#include "toolbars/overland/PenRowToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "controls/previews/PenPreviewStatic.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"

// wxWidgets can make these bars by class name through the default constructor, which creates no
// window, so Create has to follow. The run-time class information names wxPanel as the parent and
// leaves CPenRowToolbar out.
wxIMPLEMENT_DYNAMIC_CLASS(CSearouteToolbar, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CBridgeToolbar, wxPanel);

bool CPenRowToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // CreateControls calls virtual methods. The derived constructors call Create from their
    // bodies, when the record and the overrides are already in place.
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

wxChoice* CPenRowToolbar::GetPenChoice() const
{
    return static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
}

CPenPreviewStatic* CPenRowToolbar::GetPenPreview() const
{
    return static_cast<CPenPreviewStatic*>(m_controls[PEN_PREVIEW]);
}

// The controls take the ids from the bar's first id on, in order (the separator the static id).
void CPenRowToolbar::CreateControls()
{
    SetName(m_name);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // On the travel route bar the first id is 14300, which gives choice 14301, preview 14302,
    // Merge 14303 and Following 14304.
    m_controls[PEN_LABEL] = new wxStaticText(this, m_firstId, _("Pen"), wxDefaultPosition, wxDefaultSize, 0);
    m_controls[PEN_CHOICE] = new wxChoice(this, m_firstId + 1);
    m_controls[PEN_PREVIEW] = new CPenPreviewStatic(this, m_firstId + 2, wxDefaultPosition, wxSize(55, 20), 0);
    m_controls[SEPARATOR] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    auto* merge = new wxCheckBox(this, m_firstId + 3, _("Merge"));
    merge->SetValue(false);
    m_controls[MERGE] = merge;
    if (m_following) {
        auto* following = new wxCheckBox(this, m_firstId + 4, _("Following"));
        following->SetValue(false);
        m_controls[FOLLOWING] = following;
    }
    // The row follows the order of the Control enum. On a bar without Following that slot stays
    // null and is passed over.
    for (wxWindow* control : m_controls) {
        if (control == nullptr)
            continue;
        if (control == m_controls[SEPARATOR])
            sizer->Add(control, 0, wxALL | wxEXPAND, 5);
        else
            sizer->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }
    // The bindings use the same offsets from m_firstId as the controls above, so the two must
    // change together.
    Bind(wxEVT_CHOICE, &CPenRowToolbar::OnPenTypeComboSelected, this, m_firstId + 1);
    Bind(wxEVT_CHECKBOX, &CPenRowToolbar::OnMergeCheckClick, this, m_firstId + 3);
    if (m_following)
        Bind(wxEVT_CHECKBOX, &CPenRowToolbar::OnFollowingCheckClick, this, m_firstId + 4);
    AppendPenEntries(GetPenChoice());
    UpdateToolBar();
}

void CPenRowToolbar::SetChecks()
{
    // SetValue raises no checkbox event, so showing the record posts nothing.
    static_cast<wxCheckBox*>(m_controls[MERGE])->SetValue(Settings().Merge);
    if (m_controls[FOLLOWING] != nullptr)
        static_cast<wxCheckBox*>(m_controls[FOLLOWING])->SetValue(Settings().Following);
}

void CPenRowToolbar::OnMergeCheckClick(wxCommandEvent& event)
{
    Settings().Merge = event.GetInt() != 0;
    SendSettingsUpdate();
}

void CPenRowToolbar::OnFollowingCheckClick(wxCommandEvent& event)
{
    Settings().Following = event.GetInt() != 0;
    SendSettingsUpdate();
}

void CPenRowToolbar::SetAppColorTheme(AppColorTheme theme)
{
    ColourToolbar(this, theme, {});
}

// ---------------------------------------------------------------- travel route

void CSearouteToolbar::SetToolBar(const CSearouteToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CSearouteToolbar::AppendPenEntries(wxChoice* choice)
{
    // The order matters: UpdateToolBar and OnPenTypeComboSelected both take entries 0, 1 and 2 as
    // Bezier, line and freehand.
    choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
    choice->Append(_("Line"));
    choice->Append(_("Freehand"));
}

void CSearouteToolbar::UpdateToolBar()
{
    // A record set before Create is only stored; CreateControls shows it at its end.
    if (GetControl(PEN_CHOICE) == nullptr)
        return;
    const MapPenType pen = m_settings.PenType;
    // Any pen other than Bezier or line selects entry 2; the record itself is not changed.
    GetPenChoice()->SetSelection(pen == PEN_BEZIER ? 0 : pen == PEN_LINE ? 1 : 2);
    GetPenPreview()->SetPreviewParameters(m_settings);
    SetChecks();
    // a pen the bar does not offer leaves the preview as it is
    if (pen == PEN_BEZIER || pen == PEN_LINE)
        GetPenPreview()->Show();
    else if (pen == PEN_FREEHAND)
        GetPenPreview()->Hide();
    Layout();
    Fit();
}

void CSearouteToolbar::OnPenTypeComboSelected(wxCommandEvent& event)
{
    const int entry = event.GetSelection();
    // With no selection the index is negative and the pen stays as it was, though the record is
    // still posted.
    if (entry >= 0)
        m_settings.PenType = entry == 0 ? PEN_BEZIER : entry == 1 ? PEN_LINE : PEN_FREEHAND;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CSearouteToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

// ---------------------------------------------------------------- bridge

void CBridgeToolbar::SetToolBar(const CBridgeToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CBridgeToolbar::AppendPenEntries(wxChoice* choice)
{
    choice->Append(_("Line"));
}

// The one entry shows whatever pen the record holds; the record keeps it.
void CBridgeToolbar::UpdateToolBar()
{
    if (GetControl(PEN_CHOICE) == nullptr)
        return;
    GetPenChoice()->SetSelection(0);
    GetPenPreview()->SetPreviewParameters(m_settings);
    SetChecks();
    Layout();
    Fit();
}

void CBridgeToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    m_settings.PenType = PEN_LINE;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CBridgeToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}
