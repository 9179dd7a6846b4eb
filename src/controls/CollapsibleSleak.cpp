/*
 * Runs a section whose header strip is painted by hand above a child pane. The collapsed state has
 * no field of its own: it is whether the pane is hidden, so size, layout and painting all ask
 * IsCollapsed. A click goes from OnLButtonUp to Collapse, which shows or hides the pane and lets
 * OnStateChange resize the control and, if the style allows, lay out the top-level window.
 * Painting and hit tests use the header size that Layout last gave m_headerSizer.
 */
#include "controls/CollapsibleSleak.h"
#include <algorithm>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxCollapsibleSleak, wxControl);

wxBEGIN_EVENT_TABLE(wxCollapsibleSleak, wxControl)
    EVT_LEFT_UP(wxCollapsibleSleak::OnLButtonUp)
    EVT_CHECKBOX(wxID_ANY, wxCollapsibleSleak::OnButton)
    EVT_SIZE(wxCollapsibleSleak::OnSize)
    EVT_PAINT(wxCollapsibleSleak::OnPaint)
    EVT_ERASE_BACKGROUND(wxCollapsibleSleak::OnEraseBackground)
wxEND_EVENT_TABLE()

wxCollapsibleSleak::~wxCollapsibleSleak()
{
    // The sizer is never given to SetSizer, so this class has to delete it. The check box is a
    // child window and goes with the base class; detaching it first ends its link to the sizer.
    if (m_headerSizer) {
        if (m_checkbox)
            m_headerSizer->Detach(m_checkbox);
        delete m_headerSizer;
    }
}

bool wxCollapsibleSleak::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    m_label = label;

    m_checkbox = new wxCheckBox(this, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxDefaultSize, 0,
                                wxDefaultValidator, "check");
    m_checkbox->Hide();
    m_headerSizer = new wxBoxSizer(wxVERTICAL);
    const wxSize box = m_checkbox->GetSize();
    // Sizers leave hidden windows out of the minimum size, so this spacer, as large as the check
    // box, is what gives the header its height: an 18-pixel box with 2 above and below makes 22.
    m_headerSizer->Add(box.x, box.y, 0, wxLEFT | wxTOP | wxBOTTOM, 2);
    m_headerSizer->Add(m_checkbox, 0, wxALIGN_RIGHT | wxLEFT | wxTOP | wxBOTTOM, 2);

    m_pane = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                         "wxCollapsiblePanePane");
    // A hidden pane means that the section starts collapsed.
    m_pane->Hide();
    return true;
}

int wxCollapsibleSleak::GetHeaderHeight() const
{
    return m_headerSizer ? m_headerSizer->GetMinSize().y : 0;
}

wxRect wxCollapsibleSleak::GetCheckboxRect() const
{
    if (!m_headerSizer || !m_checkbox)
        return wxRect();
    // For a header of 200 by 22 and an 18-pixel box, the rectangle starts at x = 200 - 3 - 18 =
    // 179 and y = 2.
    const wxSize header = m_headerSizer->GetSize();
    const wxSize box = m_checkbox->GetSize();
    return wxRect(header.x - 3 - box.x, static_cast<int>((header.y - box.y) * 0.5), box.x, box.y);
}

wxColour wxCollapsibleSleak::HeaderRowColour(const wxColour& bg, int row, int h)
{
    const wxColour dark = bg.ChangeLightness(80);
    if (h <= 1)
        return dark;
    // h is at least 2 here, so the division is valid. With 160 at the top, 200 at the bottom and
    // 21 rows, row 10 gives 160 + (10 * 40 * 100 / 20) / 100 = 180.
    auto channel = [&](int top, int bottom) { return top + ((row * (bottom - top) * 100) / (h - 1)) / 100; };
    return wxColour(channel(dark.Red(), bg.Red()), channel(dark.Green(), bg.Green()), channel(dark.Blue(), bg.Blue()),
                    255);
}

bool wxCollapsibleSleak::IsCollapsed() const
{
    return !m_pane || !m_pane->IsShown();
}

wxWindow* wxCollapsibleSleak::GetPane() const
{
    return m_pane;
}

void wxCollapsibleSleak::SetLabel(const wxString& label)
{
    m_label = label;
    Layout();
}

bool wxCollapsibleSleak::SetBackgroundColour(const wxColour& colour)
{
    // The colour reaches the pane, its children and their children, and goes no deeper.
    if (m_pane) {
        m_pane->SetBackgroundColour(colour);
        for (wxWindow* child : m_pane->GetChildren()) {
            child->SetBackgroundColour(colour);
            for (wxWindow* grandChild : child->GetChildren())
                grandChild->SetBackgroundColour(colour);
        }
    }
    Refresh();
    return true;
}

bool wxCollapsibleSleak::SetForegroundColour(const wxColour& colour)
{
    // The pane's foreground is also the colour OnPaint uses for the label of an enabled section.
    if (m_pane) {
        m_pane->SetForegroundColour(colour);
        for (wxWindow* child : m_pane->GetChildren()) {
            child->SetForegroundColour(colour);
            for (wxWindow* grandChild : child->GetChildren())
                grandChild->SetForegroundColour(colour);
        }
    }
    Refresh();
    return true;
}

void wxCollapsibleSleak::ShowCheckbox(bool show)
{
    m_showCheckbox = show;
    if (!show && m_checkbox)
        m_checkbox->Hide();
}

void wxCollapsibleSleak::EnableCheckbox(bool enable)
{
    m_checkboxEnabled = enable;
    if (m_checkbox)
        m_checkbox->Enable(enable);
    Refresh();
}

void wxCollapsibleSleak::SetCheckState(wxCheckBoxState state)
{
    // A state set by code sends no event; only a click on the drawn box does.
    m_checkState = state;
    Refresh();
}

wxSize wxCollapsibleSleak::DoGetBestSize() const
{
    if (!m_headerSizer)
        return wxControl::DoGetBestSize();
    const wxSize header = m_headerSizer->GetMinSize();
    if (IsCollapsed())
        return header;
    // the pane sits 1 pixel in from either side (Layout): the section is 2 wider than the pane
    const wxSize pane = m_pane->GetBestSize();
    // A header of 20 by 22 over a pane of 150 by 80 gives 152 by 104.
    return wxSize(std::max(header.x, pane.x + 2), header.y + pane.y + 2);
}

void wxCollapsibleSleak::Collapse(bool collapse)
{
    if (!m_pane || IsCollapsed() == collapse)
        return;
    // The cached best size belongs to the old state and has to go before GetBestSize is asked
    // below. The pane must be shown or hidden by then too, since DoGetBestSize looks at it.
    InvalidateBestSize();
    const int h = GetHeaderHeight();
    const wxSize size = GetSize();
    // Before the first layout the control is smaller than its header: no negative pane size.
    m_pane->SetSize(1, h, std::max(0, size.x - 2), std::max(0, size.y - h - 1), wxSIZE_AUTO);
    m_pane->Show(!collapse);
    if (collapse) {
        OnStateChange(GetBestSize(), true);
    } else {
        Freeze();
        OnStateChange(GetBestSize(), false);
        Thaw();
    }
}

void wxCollapsibleSleak::OnStateChange(const wxSize& size, bool collapsing)
{
    SetSize(size);
    if (HasFlag(wxCP_NO_TLW_RESIZE))
        return;
    wxWindow* top = wxGetTopLevelParent(this);
    if (!top || !wxDynamicCast(top, wxTopLevelWindow) || !top->GetSizer())
        return;
    bool hasStaticBox = false;
    for (wxWindow* child : m_pane->GetChildren())
        hasStaticBox = hasStaticBox || wxDynamicCast(child, wxStaticBox);
    if (hasStaticBox && !collapsing) {
        top->Freeze();
        top->Layout();
        top->Thaw();
    } else {
        top->Layout();
    }
}

bool wxCollapsibleSleak::Layout()
{
    if (!m_pane || !m_headerSizer)
        return false;
    const wxSize size = GetSize();
    const wxSize header = m_headerSizer->GetMinSize();
    // The header sizer is not attached to the window, so it is sized by hand: full width, minimum
    // height.
    m_headerSizer->SetDimension(0, 0, size.x, header.y);
    m_headerSizer->Layout();
    if (IsCollapsed())
        Refresh();
    else
        // a section not yet laid out can be smaller than its header: the pane gets no negative size
        m_pane->SetSize(1, header.y, std::max(0, size.x - 2), std::max(0, size.y - header.y - 1), wxSIZE_AUTO);
    return true;
}

void wxCollapsibleSleak::OnLButtonUp(wxMouseEvent& event)
{
    event.Skip();
    if (!m_headerSizer)
        return;
    const wxPoint point = event.GetPosition();
    const wxRect header(wxPoint(0, 0), m_headerSizer->GetSize());
    const wxRect box = GetCheckboxRect();
    if (m_showCheckbox && m_checkboxEnabled && box.Contains(point)) {
        // Read before the next line overwrites the state. An undetermined or checked box becomes
        // unchecked, an unchecked one checked.
        const int wasUndetermined = m_checkState == wxCHK_UNDETERMINED ? 1 : 0;
        m_checkState = m_checkState == wxCHK_UNCHECKED ? wxCHK_CHECKED : wxCHK_UNCHECKED;
        wxCommandEvent report(wxEVT_BUTTON, GetId());
        report.SetEventObject(this);
        report.SetInt(wasUndetermined);
        GetEventHandler()->AddPendingEvent(report);
        Refresh();
    } else if (!m_checkboxEnabled && box.Contains(point)) {
        // a disabled check box swallows the click
    } else if (header.Contains(point)) {
        Collapse(!IsCollapsed());
        // Built after Collapse, so the event carries the new state. Collapse called from code
        // sends no such event.
        wxCollapsiblePaneEvent changed(this, GetId(), IsCollapsed());
        GetEventHandler()->ProcessEvent(changed);
    }
}

void wxCollapsibleSleak::OnButton(wxCommandEvent& event)
{
    // Check box events also rise from controls inside the pane; those are skipped so that handlers
    // further up still get them.
    if (event.GetEventObject() != m_checkbox)
        event.Skip();
}

void wxCollapsibleSleak::OnSize(wxSizeEvent&)
{
    Layout();
}

// The empty handler replaces the default background clearing, so nothing is wiped before OnPaint
// draws.
void wxCollapsibleSleak::OnEraseBackground(wxEraseEvent&)
{
}

void wxCollapsibleSleak::OnPaint(wxPaintEvent&)
{
    // A paint handler must create its wxPaintDC even when it draws nothing, so this stands before
    // the early return.
    wxPaintDC dc(this);
    if (!m_headerSizer)
        return;
    const int s = std::max(1, static_cast<int>(GetContentScaleFactor()));
    const wxSize headerSize = m_headerSizer->GetSize();
    const int W = headerSize.x;
    const int H = headerSize.y;
    const wxColour bg = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    const wxColour dark = bg.ChangeLightness(80);

    if (H == 1) {
        dc.SetPen(wxPen(dark, 1));
        dc.DrawLine(0, 0, W, 0);
    } else if (H > 1) {
        for (int i = 0; i < H; ++i) {
            dc.SetPen(wxPen(HeaderRowColour(bg, i, H), 1));
            dc.DrawLine(0, i, W, i);
        }
    }

    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    if (wxSystemSettings::GetAppearance().IsDark()) {
        dc.SetPen(wxPen(grey, s));
        dc.SetBrush(wxBrush(grey));
    } else {
        // no brush chosen: the arrow is filled with the context's current brush
        dc.SetPen(wxPen(IsEnabled() ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT) : grey, s));
    }
    const wxSize cb = m_checkbox->GetSize();
    wxRect arrowBox(2, static_cast<int>((H - cb.y) * 0.5), cb.x, cb.y);
    // With s = 1, a 22-pixel header and an 18-pixel box, this leaves 14 by 14 at (4, 4), and the
    // arrow starts at (7, 7). Collapsed, its tip is at (15, 11), pointing right; expanded, at (11,
    // 15), pointing down.
    arrowBox.Deflate(2 * s);
    const int n = 8 * s;
    const int px = (arrowBox.width - n) / 2 + arrowBox.x;
    const int py = (arrowBox.height - n) / 2 + arrowBox.y;
    if (IsCollapsed()) {
        const wxPoint arrow[3] = {{px, py}, {px + n, py + 4 * s}, {px, py + n}};
        dc.DrawPolygon(3, arrow, 0, 0, wxODDEVEN_RULE);
    } else {
        const wxPoint arrow[3] = {{px, py}, {px + n, py}, {px + 4 * s, py + n}};
        dc.DrawPolygon(3, arrow, 0, 0, wxODDEVEN_RULE);
    }

    if (m_showCheckbox) {
        int flags = 0;
        if (!m_checkboxEnabled || !IsEnabled())
            flags |= wxCONTROL_DISABLED;
        if (m_checkState == wxCHK_CHECKED)
            flags |= wxCONTROL_CHECKED;
        else if (m_checkState == wxCHK_UNDETERMINED)
            flags |= wxCONTROL_UNDETERMINED;
        wxRendererNative::Get().DrawCheckBox(this, dc, GetCheckboxRect(), flags);
    }

    dc.SetFont(*wxSMALL_FONT);
    dc.SetTextForeground(IsEnabled() ? m_pane->GetForegroundColour() : grey);
    // A fixed sample text gives the line height, so the label's position does not depend on its
    // letters.
    const int th = dc.GetTextExtent("ABCDEFHXfgkj").y;
    dc.SetClippingRegion(0, 0, W, H);
    dc.DrawText(m_label, arrowBox.x + arrowBox.width + 4, H / 2 - th / 2);
    dc.DestroyClippingRegion();

    dc.SetPen(wxPen(dark, 1));
    // The frame is drawn last, and the transparent brush keeps it from painting over the header.
    // Collapsed, it surrounds the header; expanded, the whole control.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (IsCollapsed())
        dc.DrawRectangle(0, 0, W, H);
    else
        dc.DrawRectangle(wxPoint(0, 0), GetSize());
}
