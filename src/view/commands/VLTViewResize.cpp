// Map resize and crop: every landmass with its children moves so that the anchored point keeps
// its place, what no longer lies on the map goes, and the border, wind roses, grids and
// projection fit the new size.
#include "dialogs/newmap/MapCreationTypes.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "gdiplus/Matrix.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

// Moves the landmasses first, then crops to the new size, then fits the overlays and renders the
// base landmass again. The guard also rejects an empty landmass list, which the later use of
// front() relies on.
void CVLTView::ResizeMap(wxSize oldSize, wxSize newSize, ResizeDirection anchor)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    SelectAllItems(true, false);
    // halves truncate toward zero (dx = -5 gives -2)
    const int dx = newSize.GetWidth() - oldSize.GetWidth(), dy = newSize.GetHeight() - oldSize.GetHeight();
    // The offset is the part of the size change that goes to the left of and above the anchor.
    // From 1000 x 800 to 1200 x 700, dx is 200 and dy is -100: RESIZE_CENTER moves by (100, -50),
    // RESIZE_BOTTOM_RIGHT by (200, -100) and RESIZE_TOP_LEFT by nothing. An unlisted value acts
    // like RESIZE_TOP_LEFT.
    int ox = 0, oy = 0;
    switch (anchor) {
    case RESIZE_TOP_LEFT: break;
    case RESIZE_TOP_MIDDLE: ox = dx / 2; break;
    case RESIZE_TOP_RIGHT: ox = dx; break;
    case RESIZE_MIDDLE_LEFT: oy = dy / 2; break;
    case RESIZE_CENTER: ox = dx / 2; oy = dy / 2; break;
    case RESIZE_MIDDLE_RIGHT: ox = dx; oy = dy / 2; break;
    case RESIZE_BOTTOM_LEFT: oy = dy; break;
    case RESIZE_BOTTOM_MIDDLE: ox = dx / 2; oy = dy; break;
    case RESIZE_BOTTOM_RIGHT: ox = dx; oy = dy; break;
    default: break;
    }
    Matrix matrix;
    matrix.Translate(REAL(ox), REAL(oy));
    const double reach = GetShownShorelineReach();
    auto& landmasses = *Landmasses();
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        // Marked once before and once after the move, so that both the place left and the place
        // taken are in the dirty region.
        AddToDirtyRegion(landmass->GetBoundsWithShoreline(reach));
        landmass->Transform(&matrix, true, false, false);
        AddToDirtyRegion(landmass->GetBoundsWithShoreline(reach));
    }
    // Cropping must follow the move, because it compares the bounds with a rectangle of the new
    // size that starts at (0, 0).
    CropMapItems(newSize);

    const bool borderShown = m_bordersOverlay->GetVisible();
    SetBorderOptions(m_pDocVars->m_borderOptions, borderShown, false);
    UpdateWindroseOverall(m_pDocVars->m_mapProperties, m_pDocVars->m_borderOptions, borderShown);

    // grids are clamped one dimension at a time, never widened
    std::vector<CGridOptions> grids = m_pDocVars->m_gridOptions;
    // The loop works on a copy of the grid list, so SetGridOptions can change the stored one
    // meanwhile. A grid too large both ways is set twice: for a 600 x 500 map, a 1000 x 800 grid
    // is passed as 600 x 800 and then as 600 x 500.
    for (size_t i = 0; i < grids.size(); ++i) {
        CGridOptions& grid = grids[i];
        if (newSize.GetWidth() < grid.width) {
            grid.width = newSize.GetWidth();
            SetGridOptions(grid, int(i), false, false);
        }
        if (newSize.GetHeight() < grid.height) {
            grid.height = newSize.GetHeight();
            SetGridOptions(grid, int(i), false, false);
        }
    }
    if (newSize.GetWidth() < m_pDocVars->m_projectionOptions.projWidth) {
        CProjectionOptions projection = m_pDocVars->m_projectionOptions;
        projection.projWidth = newSize.GetWidth();
        SetProjectionOverlayOptions(projection, false);
    }

    CLandmassItem* base = Landmasses()->front();
    // The size is set before the two render calls so that they work with the new one.
    base->SetBaseLandmassSize(newSize);
    base->PreRenderItem(false, wxString(), RectF());
    base->PreRenderCombined(false, wxString(), RectF(), false);
    DeselectAllItems(true, false, nullptr);
    PostToFrame(UWM_MINIMAP_UPDATE, 0);
}

void CVLTView::CropMapItems(wxSize size)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    const float W = float(size.GetWidth()), H = float(size.GetHeight());
    SelectAllItems(true, false);
    auto& landmasses = *Landmasses();
    // Stops at index 1, so the base landmass at index 0 is never deleted: with four entries, 3, 2
    // and 1 are visited. Going backwards means that erasing an entry does not shift those still to
    // be visited.
    for (size_t i = landmasses.size(); i-- > 1;) {
        CLandmassItem* landmass = landmasses[i];
        const RectF b = landmass->GetBounds(false);
        // kept when its bounds overlap the open rectangle (0, 0, W, H)
        if (b.X + b.Width > 0 && b.Y < H && b.X < W && b.Y + b.Height > 0)
            continue;
        // Cleared before the delete so that the member does not point to a destroyed landmass.
        if (m_pUpdateLandmass == landmass)
            m_pUpdateLandmass = nullptr;
        landmasses.erase(landmasses.begin() + long(i));
        delete landmass;
        if (wxEvtHandler* frame = GetViewHost().frame) {
            // The record carries the index and not the deleted pointer. Indexes are posted from
            // high to low, so if 3 and 1 go, removing 3 first leaves position 1 valid for a
            // receiver that follows the same order.
            CLayersItem record;
            record.SetLandmassPosition(int(i));
            record.SetItemType(ITEM_LANDMASS);
            record.SetItemPosition(-1);
            wxCommandEvent event = MakeRecordEvent(UWM_LAYERS_DELETE_ITEM, record);
            PostRecordEvent(frame, event);
        }
    }
    // The list still has its first entry here, because the loop spares it.
    landmasses.front()->CropItems(0, RectF(0.0f, 0.0f, W, H));
    DeselectAllItems(true, false, nullptr);
}
