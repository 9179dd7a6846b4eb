#pragma once
// CBorderPreviewStatic: the live preview of the map border dialog, drawn with the map's border
// overlay on a background chosen for contrast with the border line colour.
#include <wx/window.h>
#include "properties/map/BorderOptions.h"

class CTileImageList;
namespace Gdiplus { class Graphics; }

// The map border being edited, inset by its margins when they are shown.
class CBorderPreviewStatic : public wxWindow
{
public:
    CBorderPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);

    // Copies the whole record and repaints.
    void SetPreviewParameters(CBorderOptions options);
    // The border artwork library, then the texture library (not owned).
    void SetImageList(CTileImageList* first, CTileImageList* second);

    void DrawPreview(Gdiplus::Graphics* graphics, wxSize size) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    CTileImageList* m_first = nullptr;
    CTileImageList* m_second = nullptr;
    CBorderOptions m_options;

    wxDECLARE_EVENT_TABLE();
};
