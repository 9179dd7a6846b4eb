#pragma once
// CProjectionOverlay: the map's graticule, the parallels and meridians of the chosen projection
// with degree labels over a horizontally centred projection area. It keeps its settings (the
// options it derives from), whether it is shown, and a bitmap of the graticule pre-rendered at
// map scale that the view composes; printing and export draw it afresh at their own scale.
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "properties/map/ProjectionOptions.h"

class CXMLArchive;
namespace Gdiplus {
class Bitmap;
class Graphics;
}

// One degree label of a graticule: in a rectangle with a horizontal and a vertical alignment
// (0 near, 1 centre, 2 far), or rotated about an anchor.
struct GraticuleLabel {
    wxString text;
    Gdiplus::RectF rect;
    int horizontal = 0;
    int vertical = 0;
    bool rotated = false;
    Gdiplus::PointF anchor;
    double angle = 0.0;  // degrees, clockwise on the map
    bool centred = false; // rotated: centred on the anchor, else its bottom centre on it
};

// What a graticule draws, in drawing pixels: every figure is a polyline (a straight line has two
// points), circles are given by their bounds.
struct Graticule {
    std::vector<std::vector<Gdiplus::PointF>> parallels;
    std::vector<std::vector<Gdiplus::PointF>> meridians;
    std::vector<std::vector<Gdiplus::PointF>> seams; // the transverse Mercator's far-side frame
    std::vector<Gdiplus::RectF> circles;
    std::vector<GraticuleLabel> labels;
};

class CProjectionOverlay : public CProjectionOptions
{
public:
    CProjectionOverlay() = default;
    ~CProjectionOverlay();
    CProjectionOverlay(const CProjectionOverlay&) = delete;
    CProjectionOverlay& operator=(const CProjectionOverlay&) = delete;

    void SetVisible(bool value) { visible = value; }
    bool GetVisible() const { return visible; }
    // Takes the settings field by field (the font by its flag-guarded copy); the bitmap stays
    // until the next pre-render.
    void SetProjectionOverlayOptions(CProjectionOptions options);
    CProjectionOptions GetProjectionOverlayOptions() const;

    // Replaces the bitmap by one of `size` pixels holding the graticule at zoom 1. The doubles
    // are not used.
    void PreRenderProjectionOverlay(wxSize size, double, double);
    // Pre-renders first when there is no bitmap, then copies it to the target's origin.
    void RenderProjectionOverlay(Gdiplus::Graphics* target, wxSize size);
    // Draws the graticule of a map of `size` map pixels at `zoom`: straight into the target when
    // direct, else through a temporary bitmap copied in within the target's clip. The float is
    // not used. Leaves the target's text rendering hint anti-aliased and grid-fitted.
    void DrawProjectionOverlay(Gdiplus::Graphics* target, wxSize size, float, double zoom, bool direct);
    // The azimuthal graticule (types 5 and 6); the float and both flags are not used.
    void DrawAzimuthalEquidistantProjection(Gdiplus::Graphics* target, wxSize size, float, double zoom, bool,
                                            bool);
    // The figures and labels DrawProjectionOverlay draws for the map size and zoom.
    Graticule BuildGraticule(wxSize size, double zoom) const;

    // Group "Projection": "Show", then the options.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    Gdiplus::Bitmap* GetBitmap() const { return bitmap; }

private:
    void BuildStraight(Graticule& out, int W, int H, int mx, double zoom) const;
    void BuildCurved(Graticule& out, int W, int H, int mx, double zoom) const;
    void BuildTransverse(Graticule& out, int W, int H, int mx, double zoom) const;
    void BuildAzimuthal(Graticule& out, int W, int H, int mx, double zoom) const;
    void DrawGraticule(Gdiplus::Graphics* surface, const Graticule& graticule, double zoom) const;

    bool visible = false;
    Gdiplus::Bitmap* bitmap = nullptr;
};
