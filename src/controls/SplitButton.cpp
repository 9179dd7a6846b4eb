/*
 * Paints a two-part button and turns mouse, key and menu input into one kind of queued
 * wxEVT_BUTTON. The handlers store the look of both parts through SetStates, which asks for a
 * repaint, and OnPaint draws from those states. The main part reports on release or on a key, the
 * arrow part runs the menu and its handler takes the chosen id. In both cases m_menuResult is
 * written before SendButtonEvent is queued, so it is in place when the owner's handler runs.
 */
#include "controls/SplitButton.h"
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include "archive/settings/AppSettings.h"

namespace {

const wxColour kDarkHot(63, 63, 70);

// Used for the push buttons of the light theme only: with a dark system appearance they come from
// the generic renderer, while the arrow and the focus rectangle still come from the platform's.
wxRendererNative& ButtonRenderer()
{
    return wxSystemSettings::GetAppearance().IsDark() ? wxRendererNative::GetGeneric() : wxRendererNative::Get();
}

} // namespace

wxSplitButton::wxSplitButton(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& label,
                             const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL, "DropDownButton"),
      m_label(label),
      m_theme(theme)
{
    // Label width plus the arrow part plus 20 pixels of room: a label 60 wide gives 60 + 20 + 20 =
    // 100. With an explicit size no minimum is set.
    if (size == wxDefaultSize)
        SetMinSize(wxSize(GetTextExtent(m_label).x + m_dropDownWidth + 20, wxButton::GetDefaultSize().y));

    Bind(wxEVT_PAINT, &wxSplitButton::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &wxSplitButton::OnLeftUp, this);
    Bind(wxEVT_LEFT_DOWN, &wxSplitButton::OnLeftDown, this);
    Bind(wxEVT_KILL_FOCUS, &wxSplitButton::OnKillFocus, this);
    Bind(wxEVT_SET_FOCUS, &wxSplitButton::OnSetFocus, this);
    Bind(wxEVT_KEY_DOWN, &wxSplitButton::OnKeyDown, this);
    Bind(wxEVT_LEAVE_WINDOW, &wxSplitButton::OnMouseLeave, this);
    Bind(wxEVT_ENTER_WINDOW, &wxSplitButton::OnMouseEnter, this);

    m_menu = new wxMenu();
    // Item events of a popup menu reach the menu itself first, so one binding here catches a
    // choice whatever ids the owner has added.
    m_menu->Bind(wxEVT_MENU, &wxSplitButton::OnPopupClick, this);
}

wxSplitButton::~wxSplitButton()
{
    // PopupMenu leaves the menu with its caller, so it is released here.
    delete m_menu;
}

// In a window 100 wide with an arrow part of 20, this covers x from 0 to 81 and DropDownRect
// covers 78 to 97. The arrow part is painted second and so lies over the four shared pixels.
wxRect wxSplitButton::MainRect() const
{
    const wxSize size = GetSize();
    return wxRect(0, 0, size.x - m_dropDownWidth + 2, size.y);
}

wxRect wxSplitButton::DropDownRect() const
{
    const wxSize size = GetSize();
    return wxRect(size.x - m_dropDownWidth - 2, 0, m_dropDownWidth, size.y);
}

// One dividing x decides, so a point belongs to a single part although the painted rectangles
// overlap: at 100 wide, 79 is the main part and 80 the arrow part.
bool wxSplitButton::IsOnMainPart(int x) const
{
    return x < GetSize().x - m_dropDownWidth;
}

bool wxSplitButton::Enable(bool enable)
{
    m_enabled = enable;
    wxPanel::Enable(enable);
    const int state = enable ? 0 : int(wxCONTROL_DISABLED);
    SetStates(state, state);
    return enable;
}

void wxSplitButton::SetStates(int main, int dropDown)
{
    m_mainState = main;
    m_dropState = dropDown;
    Refresh();
}

void wxSplitButton::DrawLabel(wxDC& dc, const wxColour& colour)
{
    wxRect rect = MainRect();
    // The text is drawn from the top of the rectangle, so the rectangle moves down by half the
    // spare height: 30 high with text of 16 moves by 7.
    rect.Offset(0, (rect.height - dc.GetCharHeight()) / 2);
    dc.SetFont(GetFont());
    dc.SetTextForeground(colour);
    dc.DrawLabel(m_label, wxNullBitmap, rect, wxALIGN_CENTER_HORIZONTAL, -1);
}

void wxSplitButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    const wxColour fg = GetForegroundColour();
    const wxRect dropRect = DropDownRect();

    if (m_theme != APP_THEME_LIGHT) {
        dc.SetBrush(wxBrush(m_dropState != 0 ? kDarkHot : GetBackgroundColour()));
        dc.SetPen(wxPen(fg, 1));
        dc.DrawRectangle(0, 0, size.x, size.y);
        DrawLabel(dc, fg);
        // Painted after the label, so label text that runs into the arrow part is covered while
        // that part is lit.
        if (m_dropState != 0) {
            dc.SetBrush(wxBrush(kDarkHot));
            dc.SetPen(wxPen(kDarkHot, 1));
            dc.DrawRectangle(wxRect(dropRect).Deflate(1));
        }
        // A triangle pointing down, relative to the arrow part's corner. With a = 20 and h = 24
        // its points are (6, 10), (14, 10) and (10, 14).
        const int a = m_dropDownWidth;
        const int h = size.y;
        const wxPoint arrow[3] = {{a / 2 - a / 5, h / 2 - a / 10}, {a / 2 + a / 5, h / 2 - a / 10},
                                  {a / 2, h / 2 - a / 10 + a / 5}};
        dc.SetBrush(wxBrush(fg));
        dc.SetPen(wxPen(fg, 1));
        dc.DrawPolygon(3, arrow, dropRect.x, dropRect.y);
        if (HasFocus()) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(wxPen(fg, 1, wxPENSTYLE_DOT));
            dc.DrawRectangle(FocusRect());
        }
        return;
    }

    // Focus is not kept in the stored states but asked for at each paint, which is why gaining and
    // losing it both have to cause a repaint.
    const int focused = HasFocus() ? int(wxCONTROL_FOCUSED) : 0;
    ButtonRenderer().DrawPushButton(this, dc, MainRect(), m_mainState | focused);
    // The disabled label colour is only drawn, never stored as the window's foreground: stored,
    // every paint while disabled would lighten it further, and enabling would keep it.
    wxColour disabled = fg;
    disabled.MakeDisabled(255);
    DrawLabel(dc, m_enabled ? fg : disabled);
    ButtonRenderer().DrawPushButton(this, dc, dropRect, m_dropState);
    wxRendererNative::Get().DrawDropArrow(this, dc, dropRect, m_dropState);
    if (focused != 0)
        wxRendererNative::Get().DrawFocusRect(this, dc, FocusRect());
}

wxRect wxSplitButton::FocusRect() const
{
    return MainRect().Deflate(4);
}

void wxSplitButton::PopUpMenu()
{
    SetStates(0, wxCONTROL_PRESSED);
    // PopupMenu does not return until the menu closes, so the pressed look is painted now instead
    // of waiting for the next paint event.
    Update();
    PopupMenu(m_menu, 0, GetSize().y);
    // The main part's state is read after the menu has closed, so a change made by another handler
    // meanwhile is kept; the arrow part is released.
    SetStates(m_mainState, 0);
}

void wxSplitButton::OnLeftDown(wxMouseEvent& event)
{
    if (IsOnMainPart(event.GetX()))
        SetStates(wxCONTROL_PRESSED, wxCONTROL_PRESSED);
    else
        PopUpMenu();
    // Skipped so that the toolkit still does its own work for a press, such as moving the focus
    // here.
    event.Skip();
}

// From the keyboard as a push button with a drop-down: Return, Enter or Space press the main
// part, Down (with Alt or without) or F4 opens the menu. Other keys go on (Tab moves the focus,
// Escape reaches the dialog).
void wxSplitButton::OnKeyDown(wxKeyEvent& event)
{
    if (!m_enabled) {
        event.Skip();
        return;
    }
    const int modifiers = event.GetModifiers();
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        // Leaving the switch leads to the Skip at the end, so Ctrl+Space, for example, goes on as
        // a key not handled here.
        if (modifiers != wxMOD_NONE)
            break;
        m_menuResult = 0;
        CallAfter(&wxSplitButton::SendButtonEvent);
        return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        if (modifiers != wxMOD_NONE && modifiers != wxMOD_ALT)
            break;
        PopUpMenu();
        return;
    case WXK_F4:
        if (modifiers != wxMOD_NONE)
            break;
        PopUpMenu();
        return;
    default:
        break;
    }
    event.Skip();
}

void wxSplitButton::OnSetFocus(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}

// A release over the arrow part just clears the pressed look, since its menu was already opened by
// the press.
void wxSplitButton::OnLeftUp(wxMouseEvent& event)
{
    SetStates(0, 0);
    if (IsOnMainPart(event.GetX())) {
        m_menuResult = 0;
        CallAfter(&wxSplitButton::SendButtonEvent);
    }
    event.Skip();
}

// Not skipped, so the menu command ends here and the owner hears of the choice as wxEVT_BUTTON
// alone.
void wxSplitButton::OnPopupClick(wxCommandEvent& event)
{
    m_menuResult = event.GetId();
    CallAfter(&wxSplitButton::SendButtonEvent);
}

void wxSplitButton::SendButtonEvent()
{
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    // Lets a handler get from the event to this control, where it reads the menu result.
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void wxSplitButton::OnKillFocus(wxFocusEvent& event)
{
    SetStates(wxCONTROL_CURRENT, wxCONTROL_CURRENT);
    event.Skip();
}

void wxSplitButton::OnMouseEnter(wxMouseEvent& event)
{
    // Both parts light up together, wherever the pointer enters. The themes painted by hand only
    // test whether m_dropState is zero, so hot and pressed look the same there.
    SetStates(wxCONTROL_CURRENT, wxCONTROL_CURRENT);
    event.Skip();
}

void wxSplitButton::OnMouseLeave(wxMouseEvent& event)
{
    SetStates(0, 0);
    event.Skip();
}
