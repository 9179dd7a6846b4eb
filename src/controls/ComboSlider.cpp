#include "controls/ComboSlider.h"
#include <algorithm>
#include <climits>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include "controls/EscapeClosesDropDown.h"
#include "controls/SliderFrame.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxComboSlider, wxComboCtrl);

wxBEGIN_EVENT_TABLE(wxComboSlider, wxComboCtrl)
    EVT_TEXT(wxID_ANY, wxComboSlider::OnTextUpdated)
    EVT_SCROLL(wxComboSlider::OnSliderScroll)
    EVT_COMMAND(wxID_ANY, VLT_HIDE_SLIDER, wxComboSlider::OnHideSlider)
    EVT_SYS_COLOUR_CHANGED(wxComboSlider::OnSysColourChanged)
wxEND_EVENT_TABLE()

namespace {

// The toolkit's default combo box colours, asked once until the system colours change.
struct ComboColours {
    bool known = false;
    wxVisualAttributes attributes;
};

ComboColours& SharedComboColours()
{
    static ComboColours colours;
    return colours;
}

// Past this many kept calls the popup is made and they are played into it.
constexpr size_t kMaxPendingSliderCalls = 16;

} // namespace

wxComboSlider::wxComboSlider(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    // Created here rather than by the base's constructor so that this class's OnThemeChange runs.
    Create(parent, id, value, pos, size, style, validator, name);
    m_hasPopup = true;
    // Escape over the open slider closes the slider, not the dialog around the field.
    EscapeClosesDropDown(this, [this] { return m_shown; }, [this] { DropHideSlider(true); });
}

wxComboSlider::~wxComboSlider()
{
    WatchTopLevel(false);
    delete m_popup;
    m_popup = nullptr;
}

void wxComboSlider::OnThemeChange()
{
    ComboColours& shared = SharedComboColours();
    if (!shared.known) {
        shared.attributes = wxComboBox::GetClassDefaultAttributes();
        shared.known = true;
    }
    const wxVisualAttributes& attributes = shared.attributes;
    if (!m_hasTcBgCol)
        m_tcBgCol = attributes.colBg;
    if (!m_hasFgCol)
        SetOwnForegroundColour(attributes.colFg);
    if (!HasTransparentBackground())
        SetOwnBackgroundColour(GetParent()->GetBackgroundColour());
}

void wxComboSlider::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    SharedComboColours().known = false;
    event.Skip();   // the base asks the colours again
}

wxSliderFrame* wxComboSlider::GetSliderPopup() const
{
    return m_popup != nullptr || !m_hasPopup ? m_popup : MakePopup();
}

wxSliderFrame* wxComboSlider::MakePopup() const
{
    auto* self = const_cast<wxComboSlider*>(this);
    m_popup = new wxSliderFrame(self, wxSliderFrame::ID_POPUP, _("wxSliderFrame"), wxDefaultPosition,
                                wxSize(100, 50), wxFRAME_NO_TASKBAR);
    // what it would have been told had it been made with the combo, in the same order
    for (const SliderCall& call : m_pendingCalls) {
        if (call.range)
            m_popup->SetRange(call.a, call.b);
        else
            m_popup->SetPos(call.a);
    }
    m_pendingCalls.clear();
    m_pendingCalls.shrink_to_fit();
    if (m_popupBackgroundSet)
        m_popup->SetBackgroundColour(m_popupBackground);
    if (m_popupForegroundSet)
        m_popup->SetForegroundColour(m_popupForeground);
    return m_popup;
}

void wxComboSlider::CallSlider(const SliderCall& call)
{
    if (m_popup != nullptr) {
        if (call.range)
            m_popup->SetRange(call.a, call.b);
        else
            m_popup->SetPos(call.a);
        return;
    }
    if (!m_hasPopup)
        return;
    // a position after a position leaves only the later one
    if (!call.range && !m_pendingCalls.empty() && !m_pendingCalls.back().range)
        m_pendingCalls.back() = call;
    else
        m_pendingCalls.push_back(call);
    if (m_pendingCalls.size() > kMaxPendingSliderCalls)
        MakePopup();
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

int wxComboSlider::DropButtonWidth()
{
    // The toolkit sizes the button from the field's height, square when the field is low: a field
    // not laid out yet (in a collapsed section it is laid out 0 high) would answer 0. On screen
    // the field has its best height, so the button is asked at that height.
    const int best = GetBestSize().y;
    const wxSize size = GetSize();
    if (size.y >= best)
        return GetButtonSize().x;
    SetSize(wxSize(size.x, best));
    RecalcAndRefresh();
    const int width = GetButtonSize().x;
    SetSize(size);
    RecalcAndRefresh();
    return width;
}

int wxComboSlider::WidthForText(const wxString& text)
{
    const wxTextCtrl* entry = GetTextCtrl();
    if (entry == nullptr)
        return GetTextExtent(text).x + DropButtonWidth() + 12;
    // the entry's size for the text, beside the drop button
    return entry->GetSizeFromTextSize(entry->GetTextExtent(text).x).x + DropButtonWidth();
}

void wxComboSlider::FitToText(const wxString& longest)
{
    const int needed = WidthForText(longest);
    // never narrower than the field is or was made at least
    if (needed > std::max(GetSize().x, GetMinSize().x)) {
        SetMinSize(wxSize(needed, -1));
        SetSize(wxSize(needed, -1));
    }
}

void wxComboSlider::FitRange()
{
    if (!m_rangeSet)
        return;
    const wxString low = wxString::Format("%d ", m_min) + m_units;
    const wxString high = wxString::Format("%d ", m_max) + m_units;
    FitToText(GetTextExtent(low).x > GetTextExtent(high).x ? low : high);
}

void wxComboSlider::SetRange(int min, int max)
{
    CallSlider({true, min, max});
    m_rangeSet = true;
    m_min = min;
    m_max = max;
    FitRange();
}

void wxComboSlider::SetUnits(const wxString& units)
{
    m_units = units;
    FitRange();
}

void wxComboSlider::DropHideSlider(bool hide)
{
    if (!m_hasPopup)
        return;
    if (m_shown || hide) {
        m_shown = false;
        WatchTopLevel(false);
        if (m_popup)   // one never made was never shown
            m_popup->Hide();
        SetFocus();
        return;
    }
    GetSliderPopup();
    const wxPoint origin = ClientToScreen(GetClientAreaOrigin());
    m_popup->Move(PopupPosition(origin, GetClientSize(), m_popup->GetClientSize().x));
    m_popup->Show();
    m_shown = true;
    WatchTopLevel(true);
}

void wxComboSlider::WatchTopLevel(bool watch)
{
    if (m_watchedTop) {
        m_watchedTop->Unbind(wxEVT_MOVE, &wxComboSlider::OnTopLevelMoved, this);
        m_watchedTop = nullptr;
    }
    if (watch) {
        // the top-level window now: a floating pane's field changes it
        m_watchedTop = wxGetTopLevelParent(this);
        if (m_watchedTop)
            m_watchedTop->Bind(wxEVT_MOVE, &wxComboSlider::OnTopLevelMoved, this);
    }
}

void wxComboSlider::OnTopLevelMoved(wxMoveEvent& event)
{
    event.Skip();
    if (m_shown)
        DropHideSlider(true);
}

void wxComboSlider::SetSliderFromText(const wxString& text)
{
    CallSlider({false, ParseLeadingInteger(text), 0});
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
    if (m_popup) {
        m_popup->SetBackgroundColour(colour);
    } else if (m_hasPopup) {
        m_popupBackgroundSet = true;
        m_popupBackground = colour;
    }
    return TThemeKept<wxComboCtrl>::SetBackgroundColour(colour);
}

bool wxComboSlider::SetForegroundColour(const wxColour& colour)
{
    if (m_popup) {
        m_popup->SetForegroundColour(colour);
    } else if (m_hasPopup) {
        m_popupForegroundSet = true;
        m_popupForeground = colour;
    }
    return TThemeKept<wxComboCtrl>::SetForegroundColour(colour);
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
        WatchTopLevel(false);
        m_popup->Hide();
    } else {
        event.Skip();
    }
}
