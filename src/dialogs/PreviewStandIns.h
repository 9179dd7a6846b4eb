#pragma once
// TODO: stand-in for the theme preview of the new-map dialogs (CMapPreviewStatic, which draws
// sample overland, dungeon and city maps in the theme) until the sample-map preview lands. It
// keeps only the interface the dialogs call and paints a plain placeholder.
#include <wx/dcclient.h>
#include <wx/panel.h>
#include "dialogs/MapCreationTypes.h"

class CTheme;
class CTileImageList;

class CMapPreviewStatic : public wxPanel
{
public:
    CMapPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0)
        : wxPanel(parent, id, pos, size, style)
    {
        SetMinSize(size);
        Bind(wxEVT_PAINT, &CMapPreviewStatic::OnPaint, this);
    }

    void SetImageLists(CTileImageList*, CTileImageList*) {}
    void SetMapPreviewTheme(const CTheme&) { Refresh(); }
    void SetItemToolSet(MapToolSet toolSet)
    {
        if (toolSet == m_toolSet)
            return;
        m_toolSet = toolSet;
        Refresh();
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetBrush(wxBrush(wxColour(214, 226, 200)));
        dc.SetPen(wxPen(wxColour(120, 120, 120)));
        dc.DrawRectangle(GetClientRect());
        static const char* const names[] = {"Overland", "Dungeon", "City"};
        dc.DrawText(wxString("Sample map: ") + names[m_toolSet >= 0 && m_toolSet <= 2 ? m_toolSet : 0], 10, 10);
    }

    MapToolSet m_toolSet = static_cast<MapToolSet>(-1);
};
