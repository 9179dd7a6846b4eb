#pragma once
// TODO: stand-ins for the new-map previews until the custom controls bring the real ones: the
// theme preview (CMapPreviewStatic, which draws sample overland, dungeon and city maps in the
// theme) and the area preview (CMapAreaPreviewStatic, which draws the source map with a
// draggable area frame and sends a button event after each drag step). They keep only the
// interface the map creation dialogs call and paint a plain placeholder (the area preview its
// frame); they draw no sample map and cannot be dragged.
#include <algorithm>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include "dialogs/MapCreationTypes.h"
#include "dialogs/NewAreaMapSettings.h"

class CTheme;
class CTileImageList;
namespace Gdiplus {
class Bitmap;
}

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

class CMapAreaPreviewStatic : public wxPanel
{
public:
    CMapAreaPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0)
        : wxPanel(parent, id, pos, size, style)
    {
        SetMinSize(size);
        Bind(wxEVT_PAINT, &CMapAreaPreviewStatic::OnPaint, this);
    }

    void SetMapBitmap(Gdiplus::Bitmap* bitmap, const wxSize& sourceSize)
    {
        m_bitmap = bitmap;
        m_sourceSize = sourceSize;
        Refresh();
    }
    void SetSettings(const CNewAreaMapSettings& settings)
    {
        m_settings = settings;
        Refresh();
    }
    CNewAreaMapSettings GetSettings() const { return m_settings; }

private:
    // The source map as a grey field and the area as a frame, fitted into the window.
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        const wxSize client = GetClientSize();
        if (m_sourceSize.x <= 0 || m_sourceSize.y <= 0)
            return;
        const double k = std::min(double(client.x) / m_sourceSize.x, double(client.y) / m_sourceSize.y);
        dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, int(m_sourceSize.x * k), int(m_sourceSize.y * k));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(30, 90, 200), 2));
        dc.DrawRectangle(int(m_settings.GetXOffset() * k), int(m_settings.GetYOffset() * k),
                         int(m_settings.GetSelWidth() * k), int(m_settings.GetSelHeight() * k));
    }

    Gdiplus::Bitmap* m_bitmap = nullptr;  // not owned
    wxSize m_sourceSize;
    CNewAreaMapSettings m_settings;
};
