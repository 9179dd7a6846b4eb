#pragma once
// CExportPreviewStatic: in the export settings dialog, the map about to be exported, fitted into
// the window, with the grid of tiles the export cuts it into when tiling is on.
#include <wx/window.h>
#include "io/ExportSettings.h"

namespace Gdiplus { class Bitmap; class Graphics; }

class CExportPreviewStatic : public wxWindow
{
public:
    CExportPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);

    // Stores both and repaints without erasing; mapSize is the map bitmap's size.
    void SetSettings(CExportSettings settings, wxSize mapSize);
    // The rendered map (not owned; the owner keeps it while the preview shows it). No repaint.
    void SetMapBitmap(Gdiplus::Bitmap* bitmap) { m_mapBitmap = bitmap; }

    // One paint's picture in a graphics of the client size: nothing without a map bitmap or an
    // empty size; else white, the fitted map and the tile lines.
    void DrawPreview(Gdiplus::Graphics* graphics, wxSize client) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    Gdiplus::Bitmap* m_mapBitmap = nullptr;
    CExportSettings m_settings;
    wxSize m_mapSize = wxSize(0, 0);

    wxDECLARE_EVENT_TABLE();
};
