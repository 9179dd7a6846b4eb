/*
 * Wraps one horizontal slider in a dialog and relays what happens there to the parent window.
 * Scroll events and a request to hide on deactivation are queued on the parent's event handler, so
 * the parent acts on them once the current event is finished. The constructor runs Create, which
 * makes the slider that the range and position methods then use directly.
 */
#include "controls/SliderFrame.h"
#include "controls/OwnInputGroup.h"
#include <algorithm>
#include <wx/sizer.h>
#include <wx/slider.h>

wxDEFINE_EVENT(VLT_HIDE_SLIDER, wxCommandEvent);

wxIMPLEMENT_CLASS(wxSliderFrame, wxDialog);

wxBEGIN_EVENT_TABLE(wxSliderFrame, wxDialog)
    EVT_ACTIVATE(wxSliderFrame::OnActivate)
    EVT_COMMAND_SCROLL(wxSliderFrame::ID_SLIDER, wxSliderFrame::OnSliderScroll)
wxEND_EVENT_TABLE()

wxSliderFrame::wxSliderFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool wxSliderFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
{
    wxDialog::Create(parent, id, title, pos, size, style, wxASCII_STR(wxDialogNameStr));
    // the slider of a field inside a modal dialog takes its own keys and clicks
    KeepOwnInput(this);
    // The slider does not exist yet, so the SetBackgroundColour override reaches the dialog alone;
    // its test of m_slider keeps this call from using a null pointer.
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_slider = new wxSlider(this, ID_SLIDER, 0, 0, 100, wxDefaultPosition, wxSize(-1, 16), wxSL_HORIZONTAL,
                            wxDefaultValidator, "slider");
    // 16 pixels is below what GTK's scale needs to draw its trough and thumb at all: take the
    // platform's height where it is larger.
    const int needed = m_slider->GetBestSize().y;
    if (needed > 16)
        m_slider->SetMinSize(wxSize(-1, needed));
    sizer->Add(m_slider, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    m_slider->SetThumbLength(12);
    // Fits the dialog to the sizer's minimum, so the slider's least height has to be settled
    // before this.
    sizer->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

int wxSliderFrame::PageSize(int min, int max)
{
    // A tenth of the number of positions, rounded down: 0..100 gives 101 / 10 = 10, while 0..5
    // gives 6 / 10 = 0, raised to 1 so that a page step still moves.
    return std::max(1, (max - min + 1) / 10);
}

void wxSliderFrame::SetRange(int min, int max)
{
    m_slider->SetRange(min, max);
    m_slider->SetPageSize(PageSize(min, max));
}

int wxSliderFrame::GetPos() const
{
    return m_slider->GetValue();
}

void wxSliderFrame::SetPos(int pos)
{
    m_slider->SetValue(pos);
}

bool wxSliderFrame::SetBackgroundColour(const wxColour& colour)
{
    if (m_slider)
        m_slider->SetBackgroundColour(colour);
    return wxDialog::SetBackgroundColour(colour);
}

bool wxSliderFrame::SetForegroundColour(const wxColour& colour)
{
    if (m_slider)
        m_slider->SetForegroundColour(colour);
    return wxDialog::SetForegroundColour(colour);
}

void wxSliderFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive())
        return;
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent hide(VLT_HIDE_SLIDER, 0);
        hide.SetEventObject(this);
        parent->GetEventHandler()->AddPendingEvent(hide);
    }
}

void wxSliderFrame::OnSliderScroll(wxScrollEvent& event)
{
    event.Skip();
    // Command events do not propagate beyond a dialog by default, so the parent is sent a queued
    // copy.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->AddPendingEvent(event);
}
