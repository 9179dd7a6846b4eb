#pragma once
// CRulerOverlay: the two rulers along the top and left edges of the map view, graduated in the
// chosen unit with numbered major ticks and minor ticks, and red cursor ticks that follow the
// mouse. Both strips are cached so that a mouse move only redraws the cursor ticks. Not stored
// in the map file.
#include <limits>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "view/overlays/RulerSettings.h"

namespace Gdiplus {
class Bitmap;
class Graphics;
}

// The graduation of a ruler: the label step in units, the major spacing M in pixels and the
// number of minor divisions per major interval.
struct RulerScale {
    double step = 1.0;
    double major = 0.0;
    int minors = 1;
};

// The ticks of the top ruler in the target's coordinates: major ticks with their labels, and
// the minor ticks.
struct RulerTicks {
    std::vector<double> majors;
    std::vector<wxString> labels;
    std::vector<double> minors;
};

class CRulerOverlay
{
public:
    CRulerOverlay() = default;
    ~CRulerOverlay();
    CRulerOverlay(const CRulerOverlay&) = delete;
    CRulerOverlay& operator=(const CRulerOverlay&) = delete;

    void SetVisible(bool value) { visible = value; }
    bool GetVisible() const { return visible; }
    void SetMapResolution(double value) { resolution = value; }
    void SetMapUnits(double pixels, double units)
    {
        mapScalePixels = pixels;
        mapScaleUnits = units;
    }
    void Set(CRulerSettings settings) { rulerUnits = settings.units; }
    void SetCursorPosition(wxPoint position) { cursor = position; }

    // Pixels per ruler unit; a unit that cannot be measured (no resolution, no map scale)
    // counts as one pixel.
    double GetPixelsPerRulerUnits() const;
    wxString GetRulerUnitsAbb() const;
    // The ruler width (20 x the content scale factor) in both coordinates.
    Gdiplus::PointF GetRulerOffset(double contentScale) const;
    // Whether the point lies on the top or the left ruler of a map of that size drawn at the
    // origin at the zoom.
    bool RulerContainsPoint(wxSize mapSize, Gdiplus::PointF origin, double zoom, double contentScale,
                            Gdiplus::PointF point) const;

    // The graduation for a map of that width at the zoom.
    RulerScale GetRulerScale(int mapWidth, double zoom) const;
    // The ticks along a ruler of a map extent of `length` map pixels at the zoom, from the
    // ruler's corner at `origin` (the target coordinate of the ruler's start) with ruler width rw;
    // of those, the ones of the major intervals that reach into [from, to] (target coordinates).
    RulerTicks GetRulerTicks(int mapWidth, int length, double zoom, double origin, double rw,
                             double from = -std::numeric_limits<double>::infinity(),
                             double to = std::numeric_limits<double>::infinity()) const;

    // Rebuilds both strips and copies them into the target at P; with cursorTicks, draws the
    // cursor ticks at the current mouse position. The double and the first flag are not used.
    void DrawRulerOverlay(Gdiplus::Graphics* target, wxSize mapSize, wxPoint P, wxRect window,
                          Gdiplus::PointF offset, double zoom, double, bool, bool cursorTicks, double contentScale);
    // Draws the red cursor ticks; with restore, first copies the cached strips over the old
    // ones and shifts the new lines by the offset; with remember, keeps the lines drawn.
    void DrawCursorTicks(Gdiplus::Graphics* target, wxSize mapSize, wxPoint P, wxRect window, Gdiplus::PointF offset,
                         double zoom, bool restore, double contentScale, bool remember);

    Gdiplus::Bitmap* GetHorizontalStrip() const { return horizontal; }
    Gdiplus::Bitmap* GetVerticalStrip() const { return vertical; }
    // x1, y1, x2, y2 of the top ruler's cursor tick, then of the left ruler's.
    const float* GetLastCursorTicks() const { return lastTicks; }
    wxPoint GetCursorPosition() const { return cursor; }
    // The labels the last DrawRulerOverlay drew, both strips together.
    int GetLabelsDrawn() const { return labelsDrawn; }

private:
    Gdiplus::Bitmap* horizontal = nullptr;
    Gdiplus::Bitmap* vertical = nullptr;
    wxPoint cursor {0, 0};
    bool visible = false;
    double resolution = 300.0;
    double mapScalePixels = 1.0;
    double mapScaleUnits = 1.0;
    int rulerUnits = 0;
    float lastTicks[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int labelsDrawn = 0;
};
