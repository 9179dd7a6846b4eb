#pragma once
// CMapAreaPreviewStatic: in the new-map-from-area dialog, the current map fitted into the window
// with a selection frame that the user moves and resizes with the mouse. Every change made with
// the mouse posts wxEVT_BUTTON with the preview's id to itself (it travels up to the dialog,
// which reads the area back with GetSettings); typed numbers come in through SetSettings.
#include <memory>
#include <wx/window.h>
#include "controls/previews/PreviewGeometry.h"
#include "geometry/BoundingMagic.h"

class CNewAreaMapSettings;
namespace Gdiplus { class Bitmap; class Graphics; }

class CMapAreaPreviewStatic : public wxWindow
{
public:
    CMapAreaPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0);
    ~CMapAreaPreviewStatic() override;

    // Stores a copy and repaints without erasing.
    void SetSettings(CNewAreaMapSettings settings);
    CNewAreaMapSettings GetSettings() const;
    // The current map's picture (not owned) and its size. No repaint.
    void SetMapBitmap(Gdiplus::Bitmap* bitmap, wxSize mapSize);

    // One paint's picture: nothing without a map bitmap or an empty size; else white, the fitted
    // map and the frame with its eight handles. Recomputes the preview scale and the frame box.
    void DrawPreview(Gdiplus::Graphics* graphics, wxSize client);

    double GetPreviewScale() const { return m_scale; }
    int GetCurrentHandle() const { return m_handle; }
    const CBoundingMagic& GetSelectionBox() const { return m_box; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    int HandleUnder(const Gdiplus::PointF& point) const;
    bool FrameContains(const Gdiplus::PointF& point) const;
    MapArea Area() const;

    Gdiplus::Bitmap* m_mapBitmap = nullptr;
    std::unique_ptr<CNewAreaMapSettings> m_settings;
    wxSize m_mapSize = wxSize(0, 0);
    CBoundingMagic m_box;
    double m_scale = 1.0;               // preview pixels per source map pixel
    int m_handle = SCALE_NONE;
    Gdiplus::PointF m_last = Gdiplus::PointF(-1.0f, -1.0f);
    bool m_moving = false;

    wxDECLARE_EVENT_TABLE();
};
