/*
 * Runs two tool bars, one with pen controls and one empty. In the line bar, data goes from the
 * record to the controls in UpdateToolBar, and from a control to the record in the event handlers,
 * which then post the whole record. Setting the choice or the check box from code raises no wx
 * command event, so loading a record does not come back as an edit. The light source bar keeps its
 * record and look values and refits itself when they change.
 */
#include "toolbars/LineToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "controls/previews/PenPreviewStatic.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLineToolbar, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CLightSourceToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CLineToolbar, wxPanel)
    EVT_CHOICE(CLineToolbar::ID_PEN, CLineToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(CLineToolbar::ID_MERGE, CLineToolbar::OnMergeCheckClick)
wxEND_EVENT_TABLE()

namespace {
// Positions in the pen choice. They must match the order of the Append calls in CreateControls,
// because both directions of the pen mapping rely on them.
enum : int { ENTRY_BEZIER = 0, ENTRY_LINE = 1, ENTRY_FREEHAND = 2 };
}

CLineToolbar::CLineToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CLineToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CLineToolbar::CreateControls()
{
    SetName("Line Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    m_penLabel = new wxStaticText(this, ID_PEN_LABEL, _("Pen"));
    sizer->Add(m_penLabel, 0, flags, 5);
    m_penChoice = new wxChoice(this, ID_PEN);
    sizer->Add(m_penChoice, 0, flags, 5);
    m_preview = new CPenPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(55, 20), wxBORDER_NONE);
    sizer->Add(m_preview, 0, flags, 5);
    m_separator = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    sizer->Add(m_separator, 0, wxEXPAND | wxALL, 5);
    m_mergeCheck = new wxCheckBox(this, ID_MERGE, _("Merge"));
    m_mergeCheck->SetValue(false);
    sizer->Add(m_mergeCheck, 0, flags, 5);

    m_penChoice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
    m_penChoice->Append(_("Line"));
    m_penChoice->Append(_("Freehand"));
    // Comes after the entries are appended, since a selection can only be set on an entry that
    // exists.
    UpdateToolBar();
}

void CLineToolbar::SetToolBar(CLineToolSettings settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CLineToolbar::UpdateToolBar()
{
    // Before Create there are no controls; the record is kept and CreateControls shows it later.
    if (m_penChoice == nullptr)
        return;
    const MapPenType pen = m_settings.PenType;
    // A pen that is neither Bézier nor line is shown as Freehand, but the record keeps its own
    // value until the user picks an entry.
    m_penChoice->SetSelection(pen == PEN_BEZIER ? ENTRY_BEZIER : pen == PEN_LINE ? ENTRY_LINE : ENTRY_FREEHAND);
    m_preview->SetPreviewParameters(m_settings);
    m_mergeCheck->SetValue(m_settings.Merge);
    if (pen == PEN_BEZIER || pen == PEN_LINE) {
        m_preview->Show();
        m_mergeCheck->Show();
        m_separator->Show();
    } else if (pen == PEN_FREEHAND) {
        m_preview->Hide();
        m_mergeCheck->Show();
        m_separator->Hide();
    }
    // any further pen keeps the shape the bar had
    Layout();
    // The sizer gives hidden controls no room, so the bar shrinks for Freehand and grows back for
    // the other two pens.
    Fit();
}

void CLineToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

void CLineToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    const int entry = m_penChoice->GetSelection();
    m_settings.PenType = entry == ENTRY_BEZIER ? PEN_BEZIER : entry == ENTRY_LINE ? PEN_LINE : PEN_FREEHAND;
    // Runs after the new pen is stored, since it sets the selection and the visible controls from
    // the record.
    UpdateToolBar();
    SendSettingsUpdate();
}

void CLineToolbar::OnMergeCheckClick(wxCommandEvent&)
{
    m_settings.Merge = m_mergeCheck->GetValue();
    SendSettingsUpdate();
}

CLightSourceToolbar::CLightSourceToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
{
    Create(parent, id, pos, size, style);
}

bool CLightSourceToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CLightSourceToolbar::CreateControls()
{
    SetName("Light Source Toolbar");
    // An empty sizer still gives Refit something to measure.
    SetSizer(new wxBoxSizer(wxHORIZONTAL));
}

void CLightSourceToolbar::SetToolBar(CLightSourceToolSettings settings)
{
    m_settings = settings;
    Layout();
    Fit();
}

void CLightSourceToolbar::SetUISize(UISize size)
{
    m_uiSize = size;
    Refit();
}

void CLightSourceToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    Refit();
}

void CLightSourceToolbar::Refit()
{
    // Without a sizer, as before CreateControls, there is nothing to fit.
    if (GetSizer() != nullptr) {
        GetSizer()->SetSizeHints(this);
        GetSizer()->Fit(this);
    }
    Refresh(true);
}
