// The landmass tool: presses add points to the document's temporary landmass (following a coast
// when asked, closing on the start point, finishing an Add outline that comes back into its
// landmass); the tool switch then makes a new landmass, scatters islands over the outline (Fill),
// or unites the outline with, or cuts it from, the landmass under its start point.
#include <memory>
#include <vector>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include "app/VizOdirazaDoc.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewItemEvents.h"

using namespace Gdiplus;

namespace {

// LastDrawnPoint returns this value for a drawing without points, and the press handler tests for
// it with IsUnsetEither before it looks for a coast there.
const PointF kUnset(-1.0f, -1.0f);


// These pens get their end point on the button release, so a press with one of them neither closes
// the outline nor finishes an Add outline; ProcessLandmassToolLUp does both.
bool IsBezierPen(MapPenType pen)
{
    return pen == PEN_BEZIER || pen == PEN_BEZIER_FRACTAL;
}

// A missing path counts as 0 points, so callers treat it like an empty one.
int OutlinePoints(CItem* item)
{
    GraphicsPath* path = item->GetItemPath();
    return path != nullptr ? path->GetPointCount() : 0;
}

// The last point of the drawing: its outline's last point from 2 points on, its start with 1.
PointF LastDrawnPoint(CItem* item)
{
    const int count = item->GetNumberPoints();
    if (count >= 2)
        return item->GetLastPoint();
    if (count == 1)
        return item->GetStartingPoint();
    return kUnset;
}

} // namespace

CLandmassItem* CVLTView::LandmassToolItem()
{
    // The cast gives null when the tool holds no landmass item, and each caller here returns on
    // null.
    return dynamic_cast<CLandmassItem*>(GetToolItemOf(TOOL_LANDMASS));
}

// A press has one of four results: it sets the start point, adds a stretch of followed coast,
// closes the outline, or adds a plain point. The done flag keeps the later steps from handling a
// press that an earlier one used up.
void CVLTView::ProcessLandmassToolLDown(PointF point)
{
    CLandmassItem* drawn = LandmassToolItem();
    if (drawn == nullptr || m_pDocVars == nullptr)
        return;
    CLandmassToolSettings& settings = GetViewHost().tools.landmass;
    // SetToolSettings clears the pen state when the pen changes
    drawn->SetToolSettings(&settings);
    // App data and label options are handed over on each press, so a change made halfway through
    // an outline takes effect at the next press.
    drawn->SetAppData(*GetAppData());
    drawn->SetAutoLabelOptions(m_pDocVars->m_autoLabelOptions, true);
    const bool follow = settings.Following;
    const MapPenType pen = settings.PenType;

    // the first point
    if (OutlinePoints(drawn) == 0 && settings.DrawMode != 3 && itemfigures::IsUnsetEither(drawn->GetStartingPoint())) {
        if (follow) {
            // With following on, the start point moves onto the coast's perimeter. The coast is
            // then looked up again from the moved point, and that result is remembered in
            // m_pFollowItem.
            CItem* coast = PointFollow(point, ITEM_LANDMASS);
            if (coast != nullptr && coast->GetItemPath() != nullptr)
                point = coast->GetPerimeterPoint(point);
        }
        drawn->AddPoint(point);
        m_pFollowItem = follow ? PointFollow(point, ITEM_LANDMASS) : nullptr;
        return;
    }

    bool done = false;
    if (follow) {
        const PointF last = LastDrawnPoint(drawn);
        CItem* atLast = itemfigures::IsUnsetEither(last) ? nullptr : PointFollow(last, ITEM_LANDMASS);
        CItem* atPoint = PointFollow(point, ITEM_LANDMASS);
        // The coast is traced only if the last point and the press find the same item. Between two
        // different coasts, or from open water, the press falls through to the ordinary close or
        // add steps.
        if (atLast != nullptr && atLast == atPoint) {
            // along the followed coast between the two presses
            m_pFollowItem = atLast;
            const bool closes = drawn->IsOverStartPoint(point);
            // A closing press is rarely exactly on the start point, so the segment runs to the
            // start point itself and leaves no small gap.
            const PointF end = closes ? drawn->GetStartingPoint() : point;
            GraphicsPath segment, clicks;
            atLast->GetPathSegment(&segment, &clicks, last, end, drawn->GetItemClickPath(), nullptr);
            drawn->AddSegment(&segment, &clicks, pen == PEN_FREEHAND || closes, false);
            // The segment has to be in the outline before the tool finishes, because finishing
            // works on the outline as it stands.
            if (closes)
                FinishToolFromRelease(true);
            done = true;
        } else {
            m_pFollowItem = atPoint;
        }
    } else {
        m_pFollowItem = nullptr;
    }

    if (!done && drawn->IsOverStartPoint(point) && !IsBezierPen(pen)) {
        FinishToolFromRelease(true);
        done = true;
    }
    if (!done) {
        drawn->AddPoint(point);
        // an Add outline that comes back into the landmass it started in finishes by itself
        auto& landmasses = *Landmasses();
        if (OutlinePoints(drawn) >= 3 && settings.DrawMode == 1 && !IsBezierPen(pen) && landmasses.size() > 1) {
            const CAppData data = *GetAppData();
            // The search runs from the last landmass down to index 1 and leaves out index 0: with
            // 3 landmasses it tries 2, then 1. The first one holding the start point decides
            // alone; if the press is outside it, the outline stays open and no lower landmass is
            // tried.
            for (size_t i = landmasses.size(); i-- > 1;) {
                if (!landmasses[i]->ContainsPoint(drawn->GetStartingPoint(), data))
                    continue;
                if (landmasses[i]->ContainsPoint(point, data))
                    FinishToolFromRelease(true);
                break;
            }
        }
    }
    // Capture lets a drag's release reach the map window even outside its edges. The HasCapture
    // test avoids a second capture, since wxWidgets wants each one paired with a release.
    if ((IsBezierPen(pen) || pen == PEN_FREEHAND) && m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
        m_pMapWindow->CaptureMouse();
}

// The draw mode picks the result: 0 adds the drawing as one landmass, 3 adds a landmass for each
// fill outline, 1 and 2 merge the drawing into an existing landmass. In each mode the changed area
// joins the dirty region before the undo step and the shoreline take their bounds from it.
void CVLTView::FinishLandmass(bool reduce, double range)
{
    CLandmassItem* drawn = LandmassToolItem();
    if (drawn == nullptr || m_pDoc == nullptr || m_pDocVars == nullptr || Landmasses() == nullptr)
        return;
    CLandmassToolSettings& settings = GetViewHost().tools.landmass;
    std::vector<CLandmassItem*>& landmasses = *Landmasses();
    const double reach = GetShownShorelineReach();
    const bool centreSnap = m_nGridSnap == 1 && IsSnapGridShown();
    auto entryFor = [&](CLandmassItem* landmass) {
        CLayersItem entry;
        // The position is that of the last landmass, so call this only after push_back: when a
        // fourth landmass has just been added, the entry gets position 3.
        entry.SetLandmassPosition(int(landmasses.size()) - 1);
        entry.SetItemType(ITEM_LANDMASS);
        entry.SetVisible(drawn->GetVisibility());
        CItemProperties* properties = landmass->GetProperties();
        entry.SetItemName(properties != nullptr ? properties->m_name.GetName() : wxString());
        return entry;
    };
    auto selectedIds = [&] {
        std::vector<int> ids;
        for (CLandmassItem* landmass : landmasses)
            landmass->GetVectorSelectedIDs(&ids);
        return ids;
    };
    auto dirtyBounds = [&] {
        RectF bounds;
        m_dirtyRegion.GetBounds(&bounds, m_scratchGraphics.get());
        return bounds;
    };

    switch (settings.DrawMode) {
    case 0: {
        Bitmap** first = m_pDoc->NewBitmapHolder();
        Bitmap** second = m_pDoc->NewBitmapHolder();
        // The outline is completed on the tool's item first, so the copy made below starts from
        // the finished landmass.
        drawn->CreateLandmass(m_pFeatureImages, m_pTextureImages, second, first, reduce, range, centreSnap);
        auto* landmass = new CLandmassItem();
        *landmass = *drawn;
        landmasses.push_back(landmass);
        ++m_itemCounters[ITEM_LANDMASS];
        AddToDirtyRegion(GrowByUpdateMargin(drawn->GetBoundsWithShoreline(reach)));
        const RectF undo = dirtyBounds();
        m_pDoc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_ADD, undo, selectedIds());
        const CLayersItem entry = entryFor(landmass);
        ReCalculateShoreline(undo);
        PostLayersEntry(UWM_LAYERS_ADD_ITEM, 0, entry);
        break;
    }
    case 3: {
        std::vector<GraphicsPath*> outlines, clicks;
        // FinishFill hands over the paths in both lists, and they are deleted after the loop.
        drawn->FinishFill(&outlines, &clicks, settings);
        if (m_pMapWindow != nullptr)
            m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
        std::vector<CLayersItem> entries;
        for (size_t i = 0; i < outlines.size(); ++i) {
            auto* landmass = new CLandmassItem();
            Bitmap** first = m_pDoc->NewBitmapHolder();
            Bitmap** second = m_pDoc->NewBitmapHolder();
            // The name goes on the tool's item before the copy, so the island takes it over. With
            // the counter at 5 the island is "Landmass 5" and the next one "Landmass 6".
            drawn->SetName(wxString::Format(_("Landmass %d"), m_itemCounters[ITEM_LANDMASS]));
            ++m_itemCounters[ITEM_LANDMASS];
            *landmass = *drawn;
            // the two-slot form takes the combined (second) slot first
            landmass->AssignRenderBitmap(second, first);
            // All islands are copies of one item, and the undo step lists landmasses by id, so
            // each needs its own.
            landmass->SetItemID(CItem::GetNewUniqueID());
            landmass->SetImageLists(m_pFeatureImages, m_pTextureImages);
            // An outline without a matching click path serves as its own click path.
            landmass->SetBothItemPaths(outlines[i], i < clicks.size() ? clicks[i] : outlines[i]);
            landmasses.push_back(landmass);
            AddToDirtyRegion(GrowByUpdateMargin(landmass->GetBoundsWithShoreline(reach)));
            entries.push_back(entryFor(landmass));
        }
        for (GraphicsPath* path : outlines)
            delete path;
        for (GraphicsPath* path : clicks)
            delete path;
        // The layers panel gets all the islands in one message, and the record takes over the
        // entries, so the vector must not be used afterwards.
        PostToFrame(UWM_LAYERS_ADD_MULTIPLEITEMS, 0, new TEventRecord<std::vector<CLayersItem>>(std::move(entries)));
        const RectF undo = dirtyBounds();
        m_pDoc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_ADD, undo, selectedIds());
        ReCalculateShoreline(undo);
        drawn->Reset();
        if (m_pMapWindow != nullptr)
            m_pMapWindow->SetCursor(wxCursor(wxCURSOR_ARROW));
        break;
    }
    case 1:
    case 2: {
        const CAppData data = *GetAppData();
        CLandmassItem* target = nullptr;
        for (size_t i = landmasses.size(); i-- > 1 && target == nullptr;)
            if (landmasses[i]->ContainsPoint(drawn->GetStartingPoint(), data))
                target = landmasses[i];
        // Without a landmass under the start point nothing is merged, and the screen update at the
        // end is skipped as well.
        if (target == nullptr)
            return;
        // The target's point count decides on the dialog, not the drawing's.
        if (target->GetNumberPoints() >= kMergeDialogPoints) {
            wxProgressDialog progress("Veltrana", _("Merging Items...."), 100, nullptr,
                                      wxPD_APP_MODAL | wxPD_AUTO_HIDE);
            DoFinishAddSubLandmass(target, &progress);
        } else {
            DoFinishAddSubLandmass(target, nullptr);
        }
        ReCalculateShoreline(dirtyBounds());
        break;
    }
    default: break;
    }
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kUnset);
}

// Unites the drawing with the landmass (mode 1) or cuts it out (mode 2), and records the undo
// step. The progress dialog may be null; shoreline and redraw are left to the caller.
void CVLTView::DoFinishAddSubLandmass(CLandmassItem* landmass, wxProgressDialog* progress)
{
    CLandmassItem* drawn = LandmassToolItem();
    if (drawn == nullptr || m_pDoc == nullptr)
        return;
    CViewHost& host = GetViewHost();
    const bool reduce = host.frame != nullptr ? host.appSettings.autoReducePoints : true;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    if (landmass == nullptr)
        return;
    CLandmassToolSettings& settings = host.tools.landmass;
    const int mode = settings.DrawMode;
    if (mode != 1 && mode != 2)
        return;
    const double reach = GetShownShorelineReach();
    const bool centreSnap = m_nGridSnap == 1 && IsSnapGridShown();
    // A cut can shrink the landmass, so its old bounds are marked before the merge. If it shrinks
    // from 100 wide to 60, the strip from 60 to 100 lies outside the new bounds and would keep its
    // old picture.
    if (mode == 2)
        AddToDirtyRegion(GrowByUpdateMargin(landmass->GetBoundsWithShoreline(reach)));
    // The outline is closed before the merge because the boolean operation combines areas, not
    // open lines.
    drawn->ClosePathItem(drawn->GetItemPath(), &settings, reduce, centreSnap);
    landmass->Merge(drawn, mode == 2 ? BooleanPathDifference : BooleanPathUnion, progress);
    AddToDirtyRegion(GrowByUpdateMargin(landmass->GetBoundsWithShoreline(reach)));
    RectF undo;
    m_dirtyRegion.GetBounds(&undo, m_scratchGraphics.get());
    m_pDoc->DocVarsUpdate(UNDO_TARGET_LANDMASS, mode == 2 ? UNDO_ACTION_SUBTRACT_FROM : UNDO_ACTION_ADD_TO, undo,
                          std::vector<int>{landmass->GetItemID()});
    if (progress != nullptr) {
        wxMilliSleep(100);
        // Reaching the maximum of 100 lets the auto-hide dialog close.
        progress->Update(100, wxString());
        // The measured area is added again after the dialog's last update, so the caller's
        // shoreline step and redraw still cover it.
        AddToDirtyRegion(undo);
    }
}
