// The river tool: a river grows click by click inside the landmass where it began, ends by
// itself on that landmass's coast, may branch from an existing river (taking its look, not its
// widths), may follow a neighbouring outline, and starts a new sub-path with Option held.
#include <cmath>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "geometry/Utilities.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "properties/overland/RiverProperties.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewItemEvents.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace {

// Marks a missing point: the river's starting point is tested against it, and screen updates that
// concern no single point are given it.
const PointF kUnset(-1.0f, -1.0f);

bool IsUnset(PointF p)
{
    // The comparison is exact, and one coordinate at -1 is enough: (-1, 40) counts as unset,
    // (-0.5, 40) as a real point.
    return p.X == -1.0f || p.Y == -1.0f;
}

// The guide's last point: the path's last point from 2 points on, else the start point.
PointF GuideLastPoint(CItem* river)
{
    // The starting point can be set while the path still has no points of its own, as after a
    // first click, so the result may itself be unset and callers test it with IsUnset.
    if (river->GetNumberPoints() >= 2)
        return river->GetLastPoint();
    return river->GetStartingPoint();
}

// A landmass's coastline passes within the tolerance of the point; the base landmass has none.
// (The outline hit test takes its tolerance as a stroke width, half on either side of a side:
// the nearest coast point is measured instead.)
bool OnCoast(CLandmassItem* landmass, PointF p, double tolerance)
{
    if (landmass->IsBaseLandmass())
        return false;
    GraphicsPath* outline = landmass->GetItemPath();
    // A first, coarse test. The stroke is twice the tolerance wide, so it reaches one tolerance to
    // either side: with 2.5 the stroke is 5 wide. An absent or empty outline ends here, before the
    // nearest point is asked for.
    if (outline == nullptr || outline->GetPointCount() == 0 ||
        !CUtilities().PathOutlineContainsPoint(outline, p, 2.0 * tolerance))
        return false;
    const PointF nearest = landmass->GetPerimeterPoint(p);
    // An unset nearest point is refused before the distance is taken, since otherwise the distance
    // would be measured to (-1, -1). The extra 0.001 absorbs float rounding for a point lying just
    // at the tolerance.
    return !IsUnset(nearest) && std::hypot(nearest.X - p.X, nearest.Y - p.Y) <= tolerance + 1e-3;
}

// The first river of the list under the point (in list order, or from the end).
CItem* RiverIn(const std::vector<CItem*>& rivers, PointF p, const CAppData& data, bool fromEnd)
{
    for (size_t k = 0; k < rivers.size(); ++k) {
        // Counting from the end turns the index round: with three rivers, k = 0 looks at index 2
        // and k = 2 at index 0.
        CItem* river = rivers[fromEnd ? rivers.size() - 1 - k : k];
        if (river->GetVisibility() && river->ContainsPoint(p, data))
            return river;
    }
    return nullptr;
}

wxString NameOf(CItem* item)
{
    CItemProperties* properties = item->GetProperties();
    return properties != nullptr ? properties->m_name.GetName() : wxString();
}

} // namespace

void CVLTView::ProcessRiverToolLDown(PointF point)
{
    // The cast gives null both for no tool item and for one that is not a river, so the test below
    // covers the two cases.
    auto* river = dynamic_cast<CRiverItem*>(GetToolItemOf(TOOL_RIVER));
    if (river == nullptr || m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    CRiverToolSettings& settings = GetViewHost().tools.river;
    const MapPenType pen = settings.PenType;
    // Compared before SetToolSettings hands the river the current settings, because afterwards the
    // pen it had could no longer be told from the new one. Preview points gathered with another
    // pen are dropped.
    if (river->GetToolSettings()->PenType != pen)
        river->previewPoints.clear();
    river->SetToolSettings(&settings);
    // A copy, so the whole press works with the keys and tool as they were when it began.
    CAppData data = *GetAppData();
    // Like the pen, the sub-type is compared with the river's old app data, so this must stay
    // ahead of SetAppData.
    if (river->GetAppData().m_nToolSubType != data.m_nToolSubType)
        river->ClearPointAndSegmentSelection();
    river->SetAppData(data);
    auto& landmasses = *Landmasses();
    // Five window pixels expressed in map units: 2.5 at zoom 2, 10 at zoom 0.5. The catch distance
    // thus looks the same on screen at any zoom.
    const double tolerance = 5.0 / FrameZoom();
    // wxWidgets stacks captures, and each needs its own release, so the mouse is taken only when
    // the window does not hold it yet.
    auto capture = [&](bool wanted) {
        if (wanted && m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
            m_pMapWindow->CaptureMouse();
    };
    // These pens hold the mouse from the second click on. PEN_SHAPE is not among them: it captures
    // on the first click only.
    const bool dragPen = pen == PEN_BEZIER || pen == PEN_BEZIER_FRACTAL || pen == PEN_FREEHAND;

    // the first click
    if (river->GetItemPath() == nullptr || (river->GetNumberPoints() == 0 && IsUnset(river->GetStartingPoint()))) {
        // The first click is accepted wherever it falls. The landmass tests further down apply
        // from the second click on, and are made against the river's starting point.
        river->AddPoint(point);
        if (settings.Merge) {
            // a branch takes the look of the river it starts on, not its widths
            CItem* from = nullptr;
            // Topmost first, down to and including the base landmass. A landmass that holds the
            // point but has no river there does not end the search; the ones below it are still
            // tried.
            for (size_t i = landmasses.size(); i-- > 0 && from == nullptr;) {
                CLandmassItem* landmass = landmasses[i];
                if (!landmass->GetVisibility() || !landmass->ContainsPoint(point, data))
                    continue;
                // The landmass's own rivers come before those kept inside its parent items, which
                // are looked through only when this finds none.
                from = RiverIn(landmass->lists[ITEM_RIVER], point, data, false);
                if (from != nullptr)
                    break;
                std::vector<CParentItem*> parents;
                landmass->GetAllParentsVector(&parents);
                for (size_t k = parents.size(); k-- > 0 && from == nullptr;)
                    if (parents[k]->GetVisibility())
                        if (std::vector<CItem*>* rivers = parents[k]->GetItemArrayForItem(ITEM_RIVER))
                            from = RiverIn(*rivers, point, data, true);
                if (from != nullptr)
                    break;
            }
            if (from != nullptr) {
                if (auto* record = dynamic_cast<CRiverProperties*>(from->GetProperties())) {
                    // Worked on as a copy, so that clearing the size flags leaves the record of
                    // the river branched from as it is.
                    CRiverProperties look(*record);
                    look.ClearSizeFlags();
                    river->SetProperties(&look);
                }
                river->SetBranchStart(from);
            }
        }
        capture(pen == PEN_SHAPE);
        // Following, the coast and the sub-path key play no part in a first click, because they
        // all need an earlier point.
        return;
    }

    const bool option = data.m_bAltDown;
    auto newSubPath = [&] {
        river->NewPath();
        CRiverProperties& record = m_pDoc->m_defaultRecords.m_river;
        // This writes to the document's default record, not to a copy: with m_size 4 and m_endSize
        // 12 both are 12 afterwards, so the new sub-path starts as wide as the previous one ended.
        record.m_size = record.m_endSize;
        // an owned copy: the receiver frees it, the document's record stays the document's
        PostToFrame(UWM_PROPERTIES_CHANGE, int(ITEM_RIVER), new TEventRecord<CRiverProperties>(record));
        // QueueEvent takes ownership of the event and delivers it later, which is why it is
        // created on the heap and not deleted here. Without a frame the selection is not sent.
        if (wxEvtHandler* frame = GetViewHost().frame) {
            auto* select = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
            select->SetInt(int(TOOL_RIVER));
            select->SetExtraLong(long(TOOL_TYPE_CREATE));
            frame->QueueEvent(select);
        }
    };

    // following a neighbouring outline
    if (settings.Following) {
        const PointF last = GuideLastPoint(river);
        CItem* atLast = IsUnset(last) ? nullptr : PointFollow(last, ITEM_RIVER);
        CItem* atPoint = PointFollow(point, ITEM_RIVER);
        // Both ends must lie on the same item for its outline to be followed between them. Two
        // misses are both null and must not pass as equal, hence the null test first.
        if (atLast != nullptr && atLast == atPoint) {
            GraphicsPath* preview = river->GetPreviewSegment();
            // The preview segment is filled by the mouse move. While it is empty the click is not
            // turned into a segment but goes on below as an ordinary point.
            if (preview != nullptr && preview->GetPointCount() > 0) {
                m_pFollowItem = atLast;
                GraphicsPath segment, clicks;
                atLast->GetPathSegment(&segment, &clicks, last, point, river->GetItemClickPath(), nullptr);
                river->AddSegment(&segment, &clicks, pen == PEN_FREEHAND, false);
                if (option)
                    newSubPath();
                capture(dragPen);
                return;
            }
        } else {
            // The outline is only entered or left here: the item under the click, or null, is
            // remembered and the click continues as an ordinary one.
            m_pFollowItem = atPoint;
        }
    } else {
        m_pFollowItem = nullptr;
    }

    // the coast of the river's landmass ends it
    const PointF start = river->GetStartingPoint();
    const PointF last = GuideLastPoint(river);
    const bool deltaPen = settings.m_Delta && (pen == PEN_FRACTAL || pen == PEN_BEZIER_FRACTAL);
    // Stops at index 1 because the base landmass at index 0 has no coast to end on. Only the
    // topmost landmass holding the start or the last point is examined; the break at the end keeps
    // lower ones out.
    for (size_t i = landmasses.size(); i-- > 1;) {
        CLandmassItem* landmass = landmasses[i];
        if (!landmass->ContainsPoint(start, data) && !landmass->ContainsPoint(last, data))
            continue;
        if (deltaPen)
            river->SetRiverDeltaParentPath(landmass->GetItemPath());
        if (OnCoast(landmass, point, tolerance)) {
            river->AddPoint(point);
            // PEN_BEZIER, and PEN_BEZIER_FRACTAL without m_Delta, stay open after a coast click
            // and keep the mouse; any other pen finishes the river at once. PEN_BEZIER_FRACTAL
            // with m_Delta on therefore finishes too.
            if (!(pen == PEN_BEZIER || (pen == PEN_BEZIER_FRACTAL && !settings.m_Delta))) {
                FinishToolFromRelease(true);
                return;
            }
            capture(dragPen);
            // Returning matters here: the loop below could otherwise add the same point a second
            // time.
            return;
        }
        break;
    }

    // inside the landmass where the river began; clicks elsewhere are ignored
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        const bool holdsStart = landmass->ContainsPoint(start, data);
        const bool holdsClick = landmass->ContainsPoint(point, data);
        // A higher landmass that holds the click but not the start covers the spot, so the click
        // is ignored even if the river's own landmass lies beneath it.
        if (!holdsStart) {
            if (holdsClick)
                break;
            continue;
        }
        if (!holdsClick)
            break;
        // True only when the loop above stopped at another landmass, one holding the last point
        // but not the start; in the other cases a click on this coast has already returned.
        if (OnCoast(landmass, point, tolerance))
            river->SetLandmassSnapped(true);
        river->AddPoint(point);
        // The two Bezier pens do not start a sub-path from an ordinary click. After a followed
        // segment the key works with every pen.
        if (option && pen != PEN_BEZIER && pen != PEN_BEZIER_FRACTAL)
            newSubPath();
        break;
    }
    // Reached by ignored clicks as well, so a drag pen takes the mouse even when no point was
    // added.
    capture(dragPen);
}

// Adds no point: it only renews the preview, the hints, the look and the cursor, then asks for a
// repaint. The press depends on it, since following needs the preview segment built here.
void CVLTView::ProcessRiverToolMouseMove(PointF point)
{
    auto* river = dynamic_cast<CRiverItem*>(GetToolItemOf(TOOL_RIVER));
    if (river == nullptr || m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    CRiverToolSettings& settings = GetViewHost().tools.river;
    // A pointer this time, not a copy as in the press, because the cursor type is written back
    // through it at the end.
    CAppData* data = GetAppData();
    auto& landmasses = *Landmasses();
    const double tolerance = 5.0 / FrameZoom();
    const MapPenType pen = settings.PenType;
    const bool deltaPen = settings.m_Delta && (pen == PEN_FRACTAL || pen == PEN_BEZIER_FRACTAL);
    const PointF start = river->GetStartingPoint();
    // The starting point is asked as well because after one click the path may still report no
    // points.
    const bool begun = river->GetNumberPoints() > 0 || !IsUnset(start);

    // The plain preview is set first and stays if the grid finds no tile path. Ctrl suspends the
    // snapping, and before the first click there is no point to lead a path from.
    river->SetPreviewPoint(point);
    if (m_nGridSnap == 1 && IsSnapGridShown() && !data->m_bCtrlDown && begun && m_gridOverlay != nullptr &&
        m_pDocVars != nullptr) {
        std::vector<PointF> tiles;
        if (m_gridOverlay->GetTilePath(GuideLastPoint(river), point, &tiles, m_pDocVars->m_mapProperties.m_size, 0))
            river->SetPreviewPoint(&tiles);
    }
    if (data->m_bAltDown && begun)
        m_actionHint.SetHighlightPoint(point, ActionHintType(23), wxString());
    if (settings.Following) {
        const PointF last = GuideLastPoint(river);
        CItem* atLast = IsUnset(last) ? nullptr : PointFollow(last, ITEM_RIVER);
        CItem* atPoint = PointFollow(point, ITEM_RIVER);
        if (atLast != nullptr && atLast == atPoint) {
            m_actionHint.SetHighlightPoint(point, ActionHintType(1), NameOf(atLast));
            // Emptied first, so that nothing of the previous move's segment is left in the
            // preview.
            river->GetPreviewSegment()->Reset();
            atLast->GetPathSegment(river->GetPreviewSegment(), nullptr, last, point, river->GetItemClickPath(),
                                   nullptr);
        } else if (atPoint != nullptr) {
            m_actionHint.SetHighlightPoint(point, ActionHintType(0), NameOf(atPoint));
        }
    }

    // Before the first click this is the topmost landmass under the pointer. Afterwards it is the
    // one holding the river's start, wherever the pointer is, with the base landmass standing in
    // when no other holds it.
    CLandmassItem* home = nullptr;
    if (!begun) {
        for (size_t i = landmasses.size(); i-- > 0 && home == nullptr;)
            if (landmasses[i]->ContainsPoint(point, *data))
                home = landmasses[i];
        if (home != nullptr) {
            // The coast goes before a merge: near the coast the coast hint is shown even if a
            // river lies under the pointer too.
            if (OnCoast(home, point, tolerance))
                m_actionHint.SetHighlightPoint(point, ActionHintType(deltaPen ? 6 : 7), wxString());
            else if (settings.Merge && home->RiverContainsPoint(point, *data, nullptr))
                m_actionHint.SetHighlightPoint(point, ActionHintType(9), wxString());
        }
    } else {
        for (size_t i = landmasses.size(); i-- > 1 && home == nullptr;)
            if (landmasses[i]->ContainsPoint(start, *data))
                home = landmasses[i];
        if (home == nullptr)
            home = landmasses.front();
        if (deltaPen)
            river->SetRiverDeltaParentPath(home->GetItemPath());
        if (home->ContainsPoint(point, *data)) {
            if (settings.Merge) {
                // the preview shows the look the river takes on merging
                CItem* under = RiverIn(home->lists[ITEM_RIVER], point, *data, false);
                if (under != nullptr) {
                    m_actionHint.SetHighlightPoint(point, ActionHintType(10), wxString());
                    // A river that began as a branch keeps the look it took then. Any other shows
                    // the look of the river under the pointer, and goes back to the document's
                    // default once the pointer leaves it.
                    if (!river->IsBranchStart())
                        river->SetProperties(under->GetProperties());
                } else if (!river->IsBranchStart()) {
                    river->SetProperties(&m_pDoc->m_defaultRecords.m_river);
                }
            }
            if (OnCoast(home, point, tolerance))
                m_actionHint.SetHighlightPoint(point, ActionHintType(deltaPen ? 6 : 8), wxString());
        }
    }

    CLandmassItem* startLandmass = nullptr;
    // Looked up apart from the landmass above because the base landmass must not stand in here.
    // When no other landmass holds the start this stays null, and only the preview's bounds are
    // repainted instead of a whole landmass.
    for (size_t i = landmasses.size(); i-- > 1 && startLandmass == nullptr && !IsUnset(start);)
        if (landmasses[i]->ContainsPoint(start, *data))
            startLandmass = landmasses[i];
    if (startLandmass != nullptr) {
        AddToDirtyRegion(startLandmass->GetBounds(false));
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, startLandmass, kUnset);
    } else {
        AddToDirtyRegion(river->GetPreviewBounds(true));
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
    }
    data->m_nCursorType = CursorType(10);
}
