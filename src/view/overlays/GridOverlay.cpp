/*
 * Keeps a list of grids and, index for index, a list of owned bitmaps. PreRenderGrid fills the
 * bitmaps and RenderGrid copies them into the map. Changes to the list or to a grid leave the
 * bitmaps alone, so PreRenderGrid has to run again before they show.
 */
#include "view/overlays/GridOverlay.h"

#include <algorithm>
#include <cmath>
#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/OverlayBitmap.h"

using namespace Gdiplus;

CGridOverlay::~CGridOverlay()
{
    DeleteBitmaps();
}

void CGridOverlay::DeleteBitmaps()
{
    for (Bitmap* bitmap : bitmaps)
        delete bitmap;
    // An empty list is what makes RenderGrid draw the bitmaps anew.
    bitmaps.clear();
}

void CGridOverlay::SetVisible(bool visible, int index)
{
    if (ValidIndex(index))
        grids[size_t(index)].SetShow(visible);
}

void CGridOverlay::SetAllVisible(bool visible)
{
    for (CGridOptions& grid : grids)
        grid.SetShow(visible);
}

bool CGridOverlay::GetVisible(int index) const
{
    return ValidIndex(index) && grids[size_t(index)].GetShow();
}

bool CGridOverlay::GetAnyVisible() const
{
    return std::any_of(grids.begin(), grids.end(), [](const CGridOptions& g) { return g.GetShow(); });
}

void CGridOverlay::SetGridOverlayOptions(CGridOptions options, int index)
{
    // A negative index appends as well.
    if (index >= 0 && index < int(grids.size()))
        grids[size_t(index)] = options;
    else
        grids.push_back(options);
}

void CGridOverlay::SetAllGridOverlayOptions(std::vector<CGridOptions> options)
{
    grids.clear();
    for (const CGridOptions& grid : options)
        grids.push_back(grid);
}

CGridOptions CGridOverlay::GetGridOverlayOptions(int index) const
{
    return ValidIndex(index) ? grids[size_t(index)] : CGridOptions();
}

void CGridOverlay::Serialize(CXMLArchive& ar, int major, int minor)
{
    ar.StartGridOverlayGroup();
    // True for versions from 0.27 on.
    if (major != 0 || minor > 26) {
        if (ar.IsStoring()) {
            ar.AddChildrenCount(int(grids.size()));
            for (CGridOptions& grid : grids)
                grid.Serialize(ar, major, minor);
        } else {
            int count = 0;
            ar.LoadChildrenCount(count);
            // Stops at the first archive error, so a wrong count cannot keep the loop going.
            // Loaded grids are added after those already in the list.
            for (int i = 0; i < count && ar.IsOk(); ++i) {
                CGridOptions grid;
                grid.Serialize(ar, major, minor);
                grids.push_back(grid);
            }
        }
    } else {
        // older files hold one grid
        if (grids.empty())
            grids.emplace_back();
        grids.front().Serialize(ar, 0, minor);
    }
    ar.EndPropertyGroup();
}

void CGridOverlay::PreRenderGrid(wxSize mapSize, double, double)
{
    DeleteBitmaps();
    int widest = 0;
    for (size_t i = 0; i < grids.size(); ++i) {
        const CGridOptions& grid = grids[i];
        // The maximum runs over the shown grids up to this one: line sizes 3 and 9 add 4 pixels to
        // the first bitmap and 10 to the second.
        if (grid.GetShow())
            widest = std::max(widest, grid.lineSize);
        Bitmap* bitmap = NewOverlayBitmap(mapSize.GetWidth() + (long long)widest + 1,
                                          mapSize.GetHeight() + (long long)widest + 1);
        // Hidden grids and failed bitmaps take a place too, which keeps both lists in step.
        bitmaps.push_back(bitmap);
        if (bitmap && grid.GetShow()) {
            Graphics graphics(bitmap);
            DrawGridOverlay(&graphics, mapSize, PointF(0, 0), 1.0, 1.0, int(i), false);
        }
    }
}

void CGridOverlay::RenderGrid(Graphics* graphics, wxSize mapSize)
{
    if (bitmaps.empty())
        PreRenderGrid(mapSize, 1.0, 1.0);
    if (!graphics)
        return;
    for (size_t i = 0; i < grids.size() && i < bitmaps.size(); ++i) {
        Bitmap* bitmap = bitmaps[i];
        if (!bitmap)
            continue;
        const CGridOptions& grid = grids[i];
        // Room for the half line outside the grid area. A line size of 5 gives 3, so a grid 900
        // wide on a map of 1000 has its bitmap at 50 - 3 = 47.
        const double d = std::ceil(grid.lineSize * 0.5);
        const int x = int((mapSize.GetWidth() - grid.width) * 0.5 - d);
        const int y = int((mapSize.GetHeight() - grid.height) * 0.5 - d);
        const INT w = INT(bitmap->GetWidth()), h = INT(bitmap->GetHeight());
        graphics->DrawImage(bitmap, Rect(x, y, w, h), 0, 0, w, h, UnitPixel);
    }
}
