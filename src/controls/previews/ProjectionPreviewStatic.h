#pragma once
// CProjectionPreviewStatic: the live preview of the projection dialog, drawn with the map's
// projection overlay on a background chosen for contrast with the line colour.
#include <wx/window.h>
#include "properties/map/ProjectionOptions.h"

namespace Gdiplus { class Graphics; }

// The graticule being edited, shrunk from the map's width to the window's.
class CProjectionPreviewStatic : public wxWindow
{
public:
    CProjectionPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = 0);

    // Copies every value, the label font by its flag-guarded copy, and repaints.
    void SetPreviewParameters(CProjectionOptions options);
    void SetMapSize(wxSize size) { m_mapSize = size; }
    const CProjectionOptions& GetSettings() const { return m_settings; }

    // The settings as drawn in a window width: projection width and label font size times
    // width / map width. Before a map size (or in a window of width 0) there is no scale: false.
    bool ScaledSettings(int windowWidth, CProjectionOptions& out) const;
    // One paint's picture: the contrasting background and, when there is a scale, the
    // graticule of the scaled settings.
    void DrawPreview(Gdiplus::Graphics* graphics, wxSize size) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    wxSize m_mapSize = wxSize(0, 0);
    CProjectionOptions m_settings;

    wxDECLARE_EVENT_TABLE();
};
