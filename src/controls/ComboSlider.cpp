#include "controls/ComboSlider.h"
#include <climits>
#include <wx/intl.h>
#include "controls/SliderFrame.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxComboSlider, wxComboCtrl);

wxBEGIN_EVENT_TABLE(wxComboSlider, wxComboCtrl)
    EVT_TEXT(wxID_ANY, wxComboSlider::OnTextUpdated)
    EVT_SCROLL(wxComboSlider::OnSliderScroll)
    EVT_COMMAND(wxID_ANY, VLT_HIDE_SLIDER, wxComboSlider::OnHideSlider)
wxEND_EVENT_TABLE()

wxComboSlider::wxComboSlider(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxComboCtrl(parent, id, value, pos, size, style, validator, name)
{
    m_popup = new wxSliderFrame(this, wxSliderFrame::ID_POPUP, _("wxSliderFrame"), wxDefaultPosition,
                                wxSize(100, 50), wxFRAME_NO_TASKBAR);
}

wxComboSlider::~wxComboSlider()
{
    delete m_popup;
    m_popup = nullptr;
}

int wxComboSlider::ParseLeadingInteger(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && wxIsspace(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '-' || *it == '+')) {
        negative = *it == '-';
        ++it;
    }
    long long value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
        value = value * 10 + (*it - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;   // saturates; keeps reading the digits
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

wxPoint wxComboSlider::PopupPosition(const wxPoint& origin, const wxSize& client, int popupClientWidth)
{
    return wxPoint(origin.x + client.x - popupClientWidth - 2, origin.y + client.y - 1);
}

void wxComboSlider::FitToText(const wxString& longest)
{
    const int needed = GetTextExtent(longest).x + GetButtonSize().x + 12;
    if (needed > GetSize().x) {
        SetMinSize(wxSize(needed, -1));
        SetSize(wxSize(needed, -1));
    }
}

void wxComboSlider::SetRange(int min, int max)
{
    if (m_popup)
        m_popup->SetRange(min, max);
}

void wxComboSlider::DropHideSlider(bool hide)
{
    if (!m_popup)
        return;
    if (m_shown || hide) {
        m_shown = false;
        m_popup->Hide();
        SetFocus();
        return;
    }
    const wxPoint origin = ClientToScreen(GetClientAreaOrigin());
    m_popup->Move(PopupPosition(origin, GetClientSize(), m_popup->GetClientSize().x));
    m_popup->Show();
    m_shown = true;
}

void wxComboSlider::SetSliderFromText(const wxString& text)
{
    if (m_popup)
        m_popup->SetPos(ParseLeadingInteger(text));
}

void wxComboSlider::SetValue(const wxString& value)
{
    wxComboCtrl::SetValue(value);
    SetSliderFromText(value);
}

void wxComboSlider::ChangeValue(const wxString& value)
{
    wxComboCtrl::ChangeValue(value);
    SetSliderFromText(value);
}

bool wxComboSlider::SetBackgroundColour(const wxColour& colour)
{
    if (m_popup)
        m_popup->SetBackgroundColour(colour);
    return wxComboCtrl::SetBackgroundColour(colour);
}

bool wxComboSlider::SetForegroundColour(const wxColour& colour)
{
    if (m_popup)
        m_popup->SetForegroundColour(colour);
    return wxComboCtrl::SetForegroundColour(colour);
}

void wxComboSlider::OnButtonClick()
{
    DropHideSlider(false);
}

void wxComboSlider::ShowPopup()
{
    if (!m_shown)
        DropHideSlider(false);
}

void wxComboSlider::HidePopup(bool)
{
    if (m_shown)
        DropHideSlider(true);
}

void wxComboSlider::DoSetPopupControl(wxComboPopup*)
{
}

void wxComboSlider::OnTextUpdated(wxCommandEvent& event)
{
    SetSliderFromText(GetValue());
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent copy(event);
        copy.SetId(GetId());
        copy.SetEventObject(this);
        parent->HandleWindowEvent(copy);
    }
}

void wxComboSlider::OnSliderScroll(wxScrollEvent& event)
{
    event.Skip();
    SetValue(wxString::Format("%d ", event.GetPosition()) + m_units);
}

void wxComboSlider::OnHideSlider(wxCommandEvent& event)
{
    if (event.GetEventObject() == m_popup && m_popup) {
        m_shown = false;
        m_popup->Hide();
    } else {
        event.Skip();
    }
}
