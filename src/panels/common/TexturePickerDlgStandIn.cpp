/*
 * Holds one texture and set pair for a parent window and reports a new choice to it. The setters
 * change the pair silently; ChooseTexture compares against it, so a preset pair decides whether an
 * event goes out.
 */
#include "panels/common/TexturePickerDlgStandIn.h"

#include <wx/display.h>
#include "frame/MainFrameEvents.h"

bool CTexturePickerDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, style))
        return false;
    Hide();
    return true;
}

void CTexturePickerDlg::SetCurrentCategoryIndex(int category)
{
    m_category = category;
}

void CTexturePickerDlg::Show(const wxRect& anchor, bool modal)
{
    const int index = wxDisplay::GetFromPoint(anchor.GetPosition());
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxSize size = GetSize();
    wxPoint at(anchor.GetLeft(), anchor.GetBottom() + 1);
    // With an anchor bottom of 900, at.y is 901; a 300 pixel high picker would reach 1201, past a
    // screen bottom of 1079, so it goes above.
    if (at.y + size.y > screen.GetBottom())
        at.y = anchor.GetTop() - size.y;
    Move(at);
    ++m_shows;
    m_modal = modal;
    // The stand-in has no list to pick from: it is shown modeless either way.
    wxFrame::Show(true);
}

void CTexturePickerDlg::ChooseTexture(int texture, int category)
{
    if (texture != m_selection || category != m_category) {
        m_selection = texture;
        m_category = category;
        if (wxWindow* parent = GetParent()) {
            wxCommandEvent chosen(UWM_TEXTURE_SELECTION, GetId());
            chosen.SetEventObject(this);
            // Texture 3 of set 2 travels as 196610.
            chosen.SetInt(texture * 65536 + category);
            // The queue keeps its own copy, so the local event may end here; the parent handles it
            // after this method returns.
            parent->GetEventHandler()->AddPendingEvent(chosen);
        }
    }
    Hide();
}
