#pragma once
// CShorelinePreviewStatic: the live preview of the shoreline options dialog: a small fixed
// island over the map's canvas fill with the rings the dialog is editing, drawn by the map's own
// shoreline engine (whose worker runs from the preview's construction to its destruction) and
// landmass item.
#include <vector>
#include <wx/window.h>
#include "geometry/Utilities.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "properties/map/CanvasProperties.h"

class CTileImageList;
namespace Gdiplus { class Graphics; }

class CShorelinePreviewStatic : public wxWindow, public CUtilities
{
public:
    CShorelinePreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = 0);
    ~CShorelinePreviewStatic() override;

    // Gives the island its outline (16 Bezier segments) and record.
    void CreateTempLandmass();
    // Replaces the rings by copies of the given ones; no repaint.
    void SetAllShorelineOptions(std::vector<CShorelineOptions> rings);
    // Shows every given ring; a list of the same length replaces the rings that differ (and
    // asks for nothing when none differs), a list of another length replaces the whole list.
    void SetPreviewParameters(std::vector<CShorelineOptions> rings);
    // The canvas fill: solid fill, texture and image, each by its guarded copy.
    void SetCanvasProperties(CCanvasProperties properties);
    // The library of the canvas texture and the ring textures (not owned).
    void SetImageLists(CTileImageList* images);

    std::vector<CShorelineOptions> GetRings() const { return m_shoreline.GetAllShorelineOptions(); }
    CLandmassItem& GetIsland() { return m_island; }
    bool HasRingWorker() const { return m_shoreline.HasWorker(); }

    // One paint's picture: the island centred, the canvas, the rings, the island on top.
    void DrawPreview(Gdiplus::Graphics* graphics, wxSize size);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    CShoreline m_shoreline;
    CLandmassItem m_island;
    CCanvasProperties m_canvas;
    CTileImageList* m_images = nullptr;

    wxDECLARE_EVENT_TABLE();
};
