#pragma once
// CGridOverlay: the ordered list of a map's grids (rectangles, hexagons, diamonds, isometric
// cells or dots) with one pre-rendered bitmap per grid that the view composes; drawing at any
// scale for print, export and previews; snapping points to a grid and laying paths through its
// cells.
#include <functional>
#include <memory>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "properties/map/GridOptions.h"

class CXMLArchive;
namespace Gdiplus {
class Bitmap;
class Graphics;
}

// One cell label: its text and the point where it is drawn (left edge, middle of the line).
struct GridLabel {
    wxString text;
    Gdiplus::PointF position;
};

// One line of a grid with the dash offset (in pen widths) that aligns its pattern to the cells.
struct GridLine {
    Gdiplus::PointF from, to;
    float dashOffset = 0.0f;
};

// What one grid draws at a scale, in grid coordinates (the grid's top-left corner at 0, 0).
struct GridDrawing {
    std::vector<GridLine> lines;
    std::vector<Gdiplus::PointF> dots;
    std::vector<GridLabel> labels;
    int columns = 0; // the label column and row counts of the kind
    int rows = 0;
    float penWidth = 0.0f;
    bool clipToArea = false; // vertical hexes: the lines are clipped to the grid area
    Gdiplus::RectF clip;
};

// The line bitmap of one grid drawn ahead of its composition, in exact mode (the working bitmap
// sized by rounding up, no clip of the target's): it draws no text, so any thread may make it.
// Handed to DrawGridOverlay for the same grid and scale, it stands in for the lines drawn there
// when what it was drawn from is what the draw builds. Lines are drawn in black only, so what is
// kept is each pixel's alpha, a row after another: a quarter of the bitmap's bytes.
struct PreparedGridLines {
    CGridOptions grid;
    double scale = 0.0;
    GridDrawing drawing;
    int width = 0, height = 0;
    std::vector<unsigned char> alpha;
    PreparedGridLines();
    ~PreparedGridLines();
};

class CGridOverlay
{
public:
    CGridOverlay() = default;
    ~CGridOverlay();
    CGridOverlay(const CGridOverlay&) = delete;
    CGridOverlay& operator=(const CGridOverlay&) = delete;

    // ---- the list (an index must be a valid list index)
    void SetVisible(bool visible, int index);
    void SetAllVisible(bool visible);
    bool GetVisible(int index) const;
    bool GetAnyVisible() const;
    int GetNumberofGrids() const { return int(grids.size()); }
    // Assigns grid index, or appends the record when the index is not below the count.
    void SetGridOverlayOptions(CGridOptions options, int index);
    void SetAllGridOverlayOptions(std::vector<CGridOptions> options);
    CGridOptions GetGridOverlayOptions(int index) const;
    std::vector<CGridOptions> GetAllGridOverlayOptions() const { return grids; }
    // Group "Grid": from 0.27 a count and every grid, before that one grid only.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    // ---- drawing
    // One bitmap per grid for a map of that size, the shown grids drawn at scale 1. The doubles
    // are not used. A bitmap too large to make is left null (and not drawn).
    void PreRenderGrid(wxSize mapSize, double, double);
    // Copies every grid's bitmap into the graphics with the grid area centred in the map;
    // pre-renders first when there are no bitmaps.
    void RenderGrid(Gdiplus::Graphics* graphics, wxSize mapSize);
    // Draws grid index into the target, its origin at offset x scale. The size and the first
    // double are not used. exact: working bitmaps sized by rounding up, the target's clip left
    // alone; else sized by truncation, the target's clip copied into them.
    void DrawGridOverlay(Gdiplus::Graphics* target, wxSize, Gdiplus::PointF offset, double, double scale,
                         int index, bool exact, const PreparedGridLines* prepared = nullptr);
    // The line bitmap DrawGridOverlay draws in exact mode for that grid at that scale; null when
    // it cannot be made.
    static std::unique_ptr<PreparedGridLines> PrepareGridLines(const CGridOptions& grid, double scale);
    // The lines, dots and labels of a grid at a scale; textWidth measures a label and
    // fontHeight is the label font's line height (both in drawing pixels).
    static GridDrawing BuildGridDrawing(const CGridOptions& grid, double scale,
                                        const std::function<double(const wxString&)>& textWidth,
                                        double fontHeight);
    // The dash offset, in pen widths, that sits the pattern of the style the same way on every
    // cell edge of length L.
    static double DashOffset(int style, double L, double penWidth);

    // ---- snapping and tiles (map pixels at scale 1)
    Gdiplus::PointF CalculateSnapCoordinates(Gdiplus::PointF point, wxSize mapSize, bool bypass, int index);
    Gdiplus::PointF CalculateSnapCenter(Gdiplus::PointF point, wxSize mapSize, bool bypass, int index);
    bool GetTilePath(Gdiplus::PointF from, Gdiplus::PointF to, std::vector<Gdiplus::PointF>* out, wxSize mapSize,
                     int index);
    Gdiplus::RectF DrawTilePath(Gdiplus::Graphics* graphics, std::vector<Gdiplus::PointF>* path, double scale,
                                wxSize mapSize, int index);

    const std::vector<Gdiplus::Bitmap*>& GetBitmaps() const { return bitmaps; }
    Gdiplus::PointF GetLastEdgeProjection() const { return lastEdgeProjection; }

private:
    bool ValidIndex(int index) const { return index >= 0 && index < int(grids.size()); }
    void DeleteBitmaps();
    Gdiplus::PointF SnapHexEdge(const CGridOptions& grid, Gdiplus::PointF local);
    Gdiplus::PointF ProjectOnEdge(Gdiplus::PointF p, Gdiplus::PointF a, Gdiplus::PointF b, double& distance);

    std::vector<CGridOptions> grids;
    Gdiplus::PointF lastEdgeProjection {0.0f, 0.0f};
    std::vector<Gdiplus::Bitmap*> bitmaps;
};
