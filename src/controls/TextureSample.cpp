/*
 * Draws one thumbnail, picked by category and texture index from the owner's lists, inside a thin
 * frame, and posts a button event when pressed. OnPaint tries the looks in order: disabled, mixed,
 * then thumbnail. Hovering is not stored: entering and leaving merely cause a repaint, which asks
 * where the pointer is.
 */
#include "controls/TextureSample.h"
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include "controls/MixedLook.h"
#include "windows/PreviewImageList.h"

wxBEGIN_EVENT_TABLE(CTextureSample, wxWindow)
    EVT_PAINT(CTextureSample::OnPaint)
    EVT_ERASE_BACKGROUND(CTextureSample::OnEraseBkgnd)
    EVT_LEFT_DOWN(CTextureSample::OnLButtonDown)
    EVT_ENTER_WINDOW(CTextureSample::OnMouseEnter)
    EVT_LEAVE_WINDOW(CTextureSample::OnMouseLeave)
wxEND_EVENT_TABLE()

CTextureSample::CTextureSample(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, wxASCII_STR(wxPanelNameStr))
{
}

void CTextureSample::SetCurrentTexture(int texture)
{
    // Stored even while disabled; the repaint in Enable shows it once the swatch is enabled again.
    m_texture = texture;
    if (IsEnabled())
        Refresh(false);
}

bool CTextureSample::Enable(bool enable)
{
    const bool changed = wxWindow::Enable(enable);
    if (changed)
        Refresh(false);
    return changed;
}

bool CTextureSample::IsPointerOver() const
{
    return GetScreenRect().Contains(wxGetMousePosition());
}

void CTextureSample::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxRect rect(GetClientAreaOrigin(), GetClientSize());
    const wxColour frameColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME);
    // Under the pointer the frame is drawn in the highlight colour, so the swatch reads as
    // clickable; otherwise the looks are the same.
    const bool hot = IsPointerOver();
    const wxPen framePen(hot ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : frameColour, 1);

    // Comes before the other looks, so a disabled swatch shows neither its texture nor the
    // highlight frame.
    if (!IsEnabled()) {
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.SetPen(wxPen(frameColour, 1));
        dc.DrawRectangle(rect);
        return;
    }
    if (m_texture == -1) {
        DrawMixedLook(dc, rect);
        if (hot) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(framePen);
            dc.DrawRectangle(rect);
        }
        return;
    }

    // The thumbnail is drawn with transparency, so this white shows through it and fills what it
    // leaves free.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(rect);
    // Lists not set, a category outside them or an empty slot leave the white ground and the
    // frame.
    if (m_lists && m_category >= 0 && m_category < static_cast<int>(m_lists->size()) && (*m_lists)[m_category]) {
        wxImageList* images = (*m_lists)[m_category]->GetImageList();
        // The index may be stale after the textures reload: an index outside the list draws
        // the background and frame only.
        if (images && m_texture >= 0 && m_texture < images->GetImageCount()) {
            dc.SetClippingRegion(rect);
            images->Draw(m_texture, dc, rect.x, rect.y, wxIMAGELIST_DRAW_TRANSPARENT);
            dc.DestroyClippingRegion();
        }
    }
    // Last, so that a thumbnail filling the swatch cannot cover the frame.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(framePen);
    dc.DrawRectangle(rect);
}

void CTextureSample::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area
}

void CTextureSample::OnLButtonDown(wxMouseEvent&)
{
    // Queued, so the owner's handler runs after this mouse event. The event carries the id but no
    // event object, so owners tell swatches apart by id.
    GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_BUTTON, GetId()));
}

void CTextureSample::OnMouseEnter(wxMouseEvent&)
{
    Refresh(false);
}

void CTextureSample::OnMouseLeave(wxMouseEvent&)
{
    Refresh(false);
}
