// The partition tool: the first press picks the item under it; an open item is cut at that
// point at once, a closed one collects a cutting path with the chosen pen until the path comes
// back to its outline, and is then cut in two along it. The item keeps the first piece and its
// identity; a copy with its own id, bitmap holders and " fracture" name takes the other.
#include <initializer_list>
#include <memory>
#include <vector>
#include <wx/event.h>
#include "app/VizOdirazaDoc.h"
#include "geometry/BooleanPath.h"
#include "geometry/Utilities.h"
#include "gdiplus/GraphicsPathIterator.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/annotation/PartitionItem.h"
#include "items/core/LayersItem.h"
#include "items/core/parent/ParentItem.h"
#include "items/dungeon/DoorHolders.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;


namespace {

// Stands for "no point". LastToolPoint returns it for a path without points, and
// TriggerScreenUpdate gets it where no position is passed on.
const PointF kUnset(-1.0f, -1.0f);
// The leading space belongs to the suffix, as it is appended straight to the name: "Cave" becomes
// "Cave fracture".
const wxString kFracture(" fracture");


// A press with one of these pens does not try to finish the cut. It captures the mouse, and the
// cut is finished later: on release for the two Bezier pens, during the drag for freehand.
bool IsDragPen(MapPenType pen)
{
    return pen == PEN_BEZIER || pen == PEN_BEZIER_FRACTAL || pen == PEN_FREEHAND;
}

// The closed kinds that hold children: their new piece takes two bitmap holders, goes to the
// layers tree with its children, and each piece then prunes them.
bool PrunesChildren(ItemType kind)
{
    return kind == ITEM_CLOSED_AREA || kind == ITEM_CAVE || kind == ITEM_LEGEND;
}

// Once both pieces of a cut room, corridor or wall are on the map, each one's doors and windows
// are fitted to its new outline as after any edit of its points (a map opened again fits them
// so); the area they took and take now joins the dirty rectangle.
void FitDoorsOfPieces(std::initializer_list<CItem*> pieces, RectF* dirty)
{
    // The results gather in the caller's rectangle, so this has to run before the final renders
    // and the undo record that use it.
    for (CItem* piece : pieces) {
        *dirty = UniteDirty(*dirty, FitDoorsOfItem(piece));
    }
}

// Queues a layers record (or list of records) to the main frame; the receiver deletes it.
// Without a main frame the record is freed here.
template <typename Record>
void PostLayersRecord(wxEventType type, Record* record)
{
    // QueueEvent takes the heap event over and returns before it is handled. The record must
    // therefore be on the heap, and the caller must not touch it after this call, whichever way it
    // goes.
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr) {
        delete record;
        return;
    }
    auto* event = new wxCommandEvent(type, 0);
    event->SetClientData(record);
    frame->QueueEvent(event);
}

// Compares addresses, not ids or names. The result is the landmass position that layers records
// carry; -1 means that the item is not a top-level landmass, which includes a null item.
int IndexOf(const std::vector<CLandmassItem*>& landmasses, const CItem* item)
{
    for (size_t i = 0; i < landmasses.size(); ++i)
        if (landmasses[i] == item)
            return int(i);
    return -1;
}

// A null path and a path without points both give an empty vector, so callers need only one test
// before they use front() or back().
std::vector<PointF> PointsOf(GraphicsPath* path)
{
    std::vector<PointF> points;
    if (path == nullptr)
        return points;
    const INT n = path->GetPointCount();
    if (n <= 0)
        return points;
    points.resize(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    return points;
}

// Gives an empty string for a null item and for one without properties, so the hints can pass on
// whatever they found.
wxString NameOfItem(CItem* item)
{
    CItemProperties* properties = item != nullptr ? item->GetProperties() : nullptr;
    return properties != nullptr ? properties->m_name.GetName() : wxString();
}

// The last point of a tool item: its path's last point from 2 points on, its start point with 1.
PointF LastToolPoint(CItem* item)
{
    const int count = item->GetNumberPoints();
    if (count >= 2)
        return item->GetLastPoint();
    if (count == 1)
        return item->GetStartingPoint();
    return kUnset;
}

} // namespace

// The zoom of the main frame's view context, 1 without a main frame.
double CVLTView::FrameZoom()
{
    return GetViewHost().frame != nullptr ? GetAppData()->GetZoom() : 1.0;
}

// ---------------------------------------------------------------- press, release and drag

void CVLTView::ProcessPartitionToolLDown(PointF point)
{
    // What lasts from one mouse event to the next is kept in this tool item: the target, the start
    // point and the cutting path. No points together with an unset start means that no cut has
    // begun, and the branch below knows a first press by that.
    auto* partition = dynamic_cast<CPartitionItem*>(GetToolItem(ITEM_PARTITION));
    if (partition == nullptr)
        return;
    CViewHost& host = GetViewHost();
    // Handed over on each press and not just the first, so the settings can change between two
    // points of one cut.
    partition->SetPartitionToolSettings(host.tools.partition);
    partition->SetAppData(*GetAppData());

    // Dividing by the zoom keeps the reach the same on screen: 5 map units at zoom 1, 2.5 at zoom
    // 2, 10 at zoom 0.5.
    const double tolerance = 5.0 / GetZoom();
    if (partition->GetNumberPoints() == 0 && itemfigures::IsUnsetEither(partition->GetStartingPoint())) {
        // first press: the item to cut
        CItem* target = PointFollow(point, ITEM_PARTITION);
        // A press that meets no item, or that gives no core point below, leaves the tool item
        // without target and points, so the next press counts as a first one again.
        if (target == nullptr)
            return;
        // The cut starts at the point the target gives for the press, not at the raw mouse
        // position. CreatePartition passes the end of the cut through the same call, so both ends
        // are matched to the target in the same way.
        const PointF core = target->GetCorePoint(point);
        if (itemfigures::IsUnsetEither(core))
            return;
        // The target has to be set before an open item is finished two lines down, as
        // FinishPartitioningOpenPathItem refuses to work without one.
        partition->SetTargetItem(target);
        partition->AddPoint(core);
        // For an open item this one press is the whole cut. If the cut is refused, the code goes
        // on to the ordinary preview redraw.
        if (target->GetPathType() == PATH_KIND_OPEN && FinishPartitioningOpenPathItem())
            return;
        AddToDirtyRegion(partition->GetPreviewBounds(true));
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
        // The capture keeps moves and the release coming to this window when the pointer leaves it
        // during the drag. HasCapture is asked first because wxWidgets stacks captures, and each
        // one needs its own release.
        if (target->GetPathType() == PATH_KIND_CLOSED && IsDragPen(partition->GetPenInForce()) &&
            m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
            m_pMapWindow->CaptureMouse();
        return;
    }

    // a later press continues the cut
    CItem* target = partition->GetTargetItem();
    // PointFollowComplex fills this in beside the item it returns. FOLLOW_SAME_OUTLINE is the
    // value that lets the cut end; without a target it stays FOLLOW_NONE and this press cannot
    // finish anything.
    FollowType follow = FOLLOW_NONE;
    CItem* followed = nullptr;
    if (target != nullptr) {
        target->SetAppData(*GetAppData());
        // A press outside the target is ignored and the cut so far is kept. The outline test
        // beside it lets in a press that lands just outside the edge; without it many closing
        // presses would be lost, since the cut has to end on that edge.
        if (!target->ContainsPoint(point, *GetAppData()) &&
            !CUtilities().PathOutlineContainsPoint(target->GetItemPath(), point, tolerance))
            return;
        followed = target->PointFollowComplex(point, partition->GetStartingPoint(), ITEM_PARTITION, &follow);
    } else {
        followed = PointFollow(point, ITEM_PARTITION);
    }

    const bool ruleD = IsDragPen(partition->GetPenInForce());
    // Without Following a point is simply added, provided the target reported some outline or area
    // to follow. With it, the cut may also run along the outline of another item.
    if (!host.tools.partition.Following) {
        if (follow != FOLLOW_NONE)
            partition->AddPoint(point);
    } else {
        CItem* parent = GetItemParent(followed);
        if (parent == nullptr) {
            if (follow != FOLLOW_NONE && followed != nullptr && followed->GetItemType() == ITEM_LANDMASS)
                partition->AddPoint(point);
        } else {
            // Finds the end of the cut so far as LastToolPoint does, but also accepts a start
            // point that is set while the path still counts no points.
            const int count = partition->GetNumberPoints();
            PointF last = kUnset;
            if (count >= 2)
                last = partition->GetLastPoint();
            else if (count == 1 || !itemfigures::IsUnsetEither(partition->GetStartingPoint()))
                last = partition->GetStartingPoint();
            CItem* atLast = itemfigures::IsUnsetEither(last) ? nullptr : PointFollow(last, ITEM_PARTITION);
            CItem* atPoint = PointFollow(point, ITEM_PARTITION);
            // The item must be neither the one being followed nor its parent, and both ends must
            // lie on it. Say A is being cut and B lies inside it: with the last point and this
            // press both on B, the cut runs along B's outline between them; with only one of them
            // on B it takes the plain point.
            if (atLast != nullptr && atLast != parent && atLast != followed && atLast == atPoint) {
                // both points on a third item's outline: take its stretch between them
                GraphicsPath segment, clicks;
                atLast->GetPathSegment(&segment, &clicks, last, point, partition->GetItemClickPath(), nullptr);
                partition->AddSegment(&segment, &clicks, ruleD && partition->GetPenInForce() == PEN_FREEHAND, false);
            } else {
                partition->AddPoint(point);
            }
        }
    }

    // A drag pen stops here even when the press is on the outline, since its stroke is not
    // complete until the drag or the release.
    if (ruleD) {
        if (m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
            m_pMapWindow->CaptureMouse();
        return;
    }
    // Takes at least two points and a press back on the target's own outline. When
    // FinishPartitioningItem refuses, the cut stays in the tool and the preview is drawn as for
    // any other point.
    if (partition->GetNumberPoints() > 1 && followed != nullptr && follow == FOLLOW_SAME_OUTLINE &&
        FinishPartitioningItem())
        return;
    AddToDirtyRegion(partition->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
}

void CVLTView::ProcessPartitionToolLUp(PointF point)
{
    auto* partition = dynamic_cast<CPartitionItem*>(GetToolItem(ITEM_PARTITION));
    if (partition == nullptr || partition->GetTargetItem() == nullptr)
        return;
    const MapPenType pen = partition->GetPenInForce();
    // While a Bezier pen drags, the mouse holds a handle and not the end of the segment, so the
    // release position says little about where the cut is. The end point that the pen returns is
    // tested instead. Other pens have nothing to complete on release.
    PointF end;
    if (pen == PEN_BEZIER_FRACTAL)
        end = partition->FinishBezierFractal(point, GetViewHost().tools.partition);
    else if (pen == PEN_BEZIER)
        end = partition->FinishBezier(point);
    else
        return;

    FollowType follow = FOLLOW_NONE;
    // The same closing test as in the press handler, but made with the segment's end: the release
    // finishes the cut only if that end is on the target's own outline.
    CItem* followed = partition->GetTargetItem()->PointFollowComplex(end, partition->GetStartingPoint(),
                                                                      ITEM_PARTITION, &follow);
    AddToDirtyRegion(partition->GetPreviewBounds(true));
    if (partition->GetNumberPoints() > 1 && followed != nullptr && follow == FOLLOW_SAME_OUTLINE &&
        FinishPartitioningItem())
        return;
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
}

void CVLTView::ProcessPartitionToolMouseMove(PointF point)
{
    auto* partition = dynamic_cast<CPartitionItem*>(GetToolItem(ITEM_PARTITION));
    if (partition == nullptr)
        return;
    partition->SetPreviewPoint(point);
    FollowType follow = FOLLOW_NONE;
    // One copy serves all the hit tests of this move, so they work with the same view data.
    const CAppData data = *GetAppData();
    CItem* candidate = nullptr;
    // Turned off when the pointer is outside the target and off its outline. No hint is given
    // there, but the preview is still redrawn to the pointer.
    bool considered = true;
    if (CItem* target = partition->GetTargetItem()) {
        target->SetAppData(data);
        if (!target->ContainsPoint(point, data) &&
            !CUtilities().PathOutlineContainsPoint(target->GetItemPath(), point, 5.0 / FrameZoom()))
            considered = false;
        else
            candidate = target->PointFollowComplex(point, partition->GetStartingPoint(), ITEM_PARTITION, &follow);
    } else if (Landmasses() != nullptr && !Landmasses()->empty()) {
        // No cut has begun yet, so the candidate is whatever a first press might take. The
        // landmass at index 0 is asked only when one of its children holds the point, and in that
        // case no other landmass is asked.
        auto& landmasses = *Landmasses();
        if (landmasses.front()->ChildContainsPoint(point, data, nullptr, false)) {
            candidate = landmasses.front()->PointFollowComplex(point, point, ITEM_PARTITION, &follow);
        } else {
            // Runs from the last landmass down to index 1 and stops at the first hit. With three
            // landmasses the test sees 3, 2 and 1, so the body runs for 2 and 1; with a single
            // landmass it does not run at all.
            for (size_t i = landmasses.size(); i-- > 1 && candidate == nullptr;) {
                CLandmassItem* landmass = landmasses[i];
                // The visibility and bounds tests are cheap and spare hidden or distant landmasses
                // the search along their outlines.
                if (landmass->GetVisibility() && landmass->GetBounds(false).Contains(point))
                    candidate = landmass->PointFollowComplex(point, point, ITEM_PARTITION, &follow);
            }
        }
    }

    if (considered && candidate != nullptr) {
        const wxString name = NameOfItem(candidate);
        const bool begun = partition->GetNumberPoints() > 0 || !itemfigures::IsUnsetEither(partition->GetStartingPoint());
        if (candidate->GetPathType() == PATH_KIND_CLOSED) {
            // Hint 2 comes before the cut has begun. After that it is 3 on the target's own
            // outline, where the cut can end, and 4 anywhere else.
            const int hint = !begun ? 2 : (follow == FOLLOW_SAME_OUTLINE ? 3 : 4);
            m_actionHint.SetHighlightPoint(point, ActionHintType(hint), name);
        } else {
            // An open item gets hint 5, whether or not a cut has begun; stairs, bridges and labels
            // get none.
            const ItemType kind = candidate->GetItemType();
            if (kind != ITEM_STAIRS && kind != ITEM_BRIDGE && kind != ITEM_LABEL)
                m_actionHint.SetHighlightPoint(point, ActionHintType(5), name);
        }
        // Mirrors the Following branch of the press handler, so that the preview shows the stretch
        // a press at this point would take. Nothing is added to the cut itself here.
        if (GetViewHost().tools.partition.Following && begun) {
            if (CItem* parent = GetItemParent(candidate)) {
                const PointF last = LastToolPoint(partition);
                CItem* atLast = itemfigures::IsUnsetEither(last) ? nullptr : PointFollow(last, ITEM_PARTITION);
                CItem* atPoint = PointFollow(point, ITEM_PARTITION);
                if (atLast != nullptr && atLast == atPoint && atLast != parent && atLast != candidate) {
                    m_actionHint.SetHighlightPoint(point, ActionHintType(1), NameOfItem(atLast));
                    // Emptied first, so that nothing of the stretch from the previous move stays
                    // in the preview.
                    partition->GetPreviewSegment()->Reset();
                    atLast->GetPathSegment(partition->GetPreviewSegment(), nullptr, last, point,
                                           partition->GetItemClickPath(), nullptr);
                } else if (atPoint != nullptr && atPoint != parent && atPoint != candidate) {
                    // The pointer is on another item but the last point is not, so there is no
                    // common stretch to show and only the item's name is given.
                    m_actionHint.SetHighlightPoint(point, ActionHintType(0), NameOfItem(atPoint));
                }
            }
        }
    }
    AddToDirtyRegion(partition->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
    GetAppData()->m_nCursorType = CursorType(0);
}

void CVLTView::ProcessPartitionToolMouseMoveDragging(PointF point)
{
    auto* partition = dynamic_cast<CPartitionItem*>(GetToolItem(ITEM_PARTITION));
    if (partition == nullptr)
        return;
    const MapPenType pen = partition->GetPenInForce();
    CItem* target = partition->GetTargetItem();
    if (pen == PEN_BEZIER || pen == PEN_BEZIER_FRACTAL) {
        // a symmetric handle about the segment's end
        if (!itemfigures::IsUnsetEither(partition->bezierPoints[0])) {
            const PointF anchor = partition->bezierPoints[3];
            partition->bezierPoints[1] = point;
            // Mirrors the pointer through the anchor. With the anchor at (100, 50) and the pointer
            // at (110, 60) the opposite handle goes to (90, 40), so the curve passes the anchor
            // without a corner.
            partition->bezierPoints[2] = PointF(2.0f * anchor.X - point.X, 2.0f * anchor.Y - point.Y);
        }
    } else if (pen == PEN_FREEHAND && target != nullptr && !itemfigures::IsUnsetEither(partition->GetStartingPoint())) {
        const CAppData data = *GetAppData();
        target->SetAppData(data);
        // Moves outside the target add no points. The stroke is not ended by them and goes on once
        // the pointer is inside again.
        if (target->ContainsPoint(point, data)) {
            partition->AddPoint(point);
            CItem* back = target->PointFollow(point, ITEM_PARTITION, nullptr);
            // The stroke starts on the outline, so its first points are still close to it. Without
            // the minimum of 6 points the cut could end right where it began.
            if (partition->GetNumberPoints() >= 6 && back != nullptr) {
                // the stroke is back on the outline: a last line to the pointer ends the cut
                const PointF last = partition->GetLastPoint();
                // The line goes into both the path and the control path, as CreatePartition reads
                // both and takes the cut's end from the last point.
                partition->GetItemPath()->AddLine(last, point);
                partition->GetItemClickPath()->AddLine(last, point);
                if (FinishPartitioningItem())
                    return;
            }
            if (GetViewHost().tools.partition.Following)
                if (CItem* followed = PointFollow(point, ITEM_PARTITION))
                    m_actionHint.SetHighlightPoint(point, ActionHintType(1), NameOfItem(followed));
        }
    }
    AddToDirtyRegion(partition->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
}

// ---------------------------------------------------------------- the split of a closed outline

bool CVLTView::CreatePartition(GraphicsPath& outlineOne, GraphicsPath& outlineTwo, GraphicsPath& clicksOne,
                               GraphicsPath& clicksTwo, CItem* target)
{
    // Fills the four paths for the caller and leaves the target's own paths as they are. Each
    // refusal comes before the cut is reversed in place, so after one the user can go on drawing
    // the same cut.
    auto* partition = dynamic_cast<CPartitionItem*>(GetToolItem(ITEM_PARTITION));
    if (partition == nullptr || target == nullptr || target->GetItemPath() == nullptr)
        return false;
    GraphicsPath* cut = partition->GetItemPath();
    GraphicsPath* cutClicks = partition->GetItemClickPath();
    // Copied before the reversal further down, which would make the start the last point.
    const std::vector<PointF> cutPoints = PointsOf(cut);
    if (cutPoints.empty())
        return false;
    const PointF start = partition->GetStartingPoint();
    // the cut ends where its last point meets the outline (within the click tolerance)
    PointF end = cutPoints.back();
    target->SetAppData(*GetAppData());
    const PointF onOutline = target->GetCorePoint(end);
    if (!itemfigures::IsUnsetEither(onOutline))
        end = onOutline;

    // the two ways along the outline from the start to the end of the cut
    outlineOne.Reset();
    outlineTwo.Reset();
    // The last argument receives the other way round the outline. Both stretches run from start to
    // end, and that is why one reversed cut can close either of them.
    target->GetPathSegment(&outlineOne, nullptr, start, end, nullptr, &outlineTwo);
    // Two pieces need two stretches. If either is empty there is nothing to divide, for instance
    // when no way round is found between the two points.
    if (outlineOne.GetPointCount() == 0 || outlineTwo.GetPointCount() == 0)
        return false;
    // Read before the cut is appended to the outlines: the control paths below need the points of
    // the stretch alone.
    const std::vector<PointF> stretchOne = PointsOf(&outlineOne);
    const std::vector<PointF> stretchTwo = PointsOf(&outlineTwo);

    // the cut runs back from the end to the start, and meets the first stretch's start exactly
    cut->Reverse();
    if (cutClicks != nullptr)
        cutClicks->Reverse();
    {
        // A GDI+ path does not let its points be changed in place, so it is taken apart and
        // rebuilt. The reversed cut ends at the old start point, and giving it the exact first
        // point of the stretch avoids a tiny extra edge when the figure closes.
        const INT n = cut->GetPointCount();
        std::vector<PointF> points(static_cast<size_t>(n));
        std::vector<BYTE> types(static_cast<size_t>(n));
        cut->GetPathPoints(points.data(), n);
        cut->GetPathTypes(types.data(), n);
        points.back() = stretchOne.front();
        types.front() = BYTE(PathPointTypeStart);
        GraphicsPath rebuilt(points.data(), types.data(), n);
        cut->Reset();
        cut->AddPath(&rebuilt, FALSE);
    }
    // On a square from (0, 0) to (100, 100) cut from (50, 0) to (50, 100), one stretch goes over
    // the two right corners and the other over the two left ones, both ending at (50, 100). The
    // cut then leads each back to (50, 0). Connecting with TRUE keeps stretch and cut one figure.
    for (GraphicsPath* outline : {&outlineOne, &outlineTwo}) {
        outline->AddPath(cut, TRUE);
        outline->CloseFigure();
    }

    // control paths: the stretch's ends and the target's own control points met on it exactly,
    // then the cut's inner control points
    const std::vector<PointF> targetClicks = PointsOf(target->GetItemClickPath());
    const std::vector<PointF> innerClicks = PointsOf(cutClicks);
    auto same = [](PointF a, PointF b) { return a.X == b.X && a.Y == b.Y; };
    // In the square above, the right stretch gives (50, 0), (100, 0), (100, 100) and (50, 100).
    // Points that are on the stretch but not among the target's control points are left out, so a
    // curved outline does not turn each of its path points into a control point.
    auto controlOf = [&](const std::vector<PointF>& stretch, GraphicsPath* into) {
        std::vector<PointF> list{stretch.front()};
        for (const PointF& p : stretch) {
            bool control = false;
            for (const PointF& q : targetClicks)
                if (same(p, q)) {
                    control = true;
                    break;
                }
            // Compared with the last entry so that a control point at the very start of the
            // stretch is not listed twice.
            if (control && !same(p, list.back()))
                list.push_back(p);
        }
        if (!same(stretch.back(), list.back()))
            list.push_back(stretch.back());
        // The first and last control points of the cut are skipped, as the ends of the stretch
        // already stand for them. Writing i + 1 < size() also holds for an empty list, where
        // size() - 1 would wrap round to a huge number.
        for (size_t i = 1; i + 1 < innerClicks.size(); ++i)
            list.push_back(innerClicks[i]);
        into->Reset();
        // AddLines needs at least two points. A single one becomes a line of no length, so the
        // control path is not left empty.
        if (list.size() >= 2)
            into->AddLines(list.data(), INT(list.size()));
        else
            into->AddLine(list.front(), list.front());
    };
    controlOf(stretchOne, &clicksOne);
    controlOf(stretchTwo, &clicksTwo);

    // further figures (islands and holes): each goes with the piece it lies in, or is cut out of
    // both when it reaches into both
    GraphicsPath* whole = target->GetItemPath();
    GraphicsPath* wholeClicks = target->GetItemClickPath();
    GraphicsPathIterator figures(whole);
    // With one figure the work is done. Without control paths the further figures could not be
    // handed out in pairs, so they are not handed out at all.
    if (figures.GetSubpathCount() <= 1 || wholeClicks == nullptr)
        return true;
    GraphicsPathIterator clickFigures(wholeClicks);
    // A zoom of zero or less counts as 1, which keeps the division below valid. With a pen width
    // of 3 and a zoom of 2 the reach is (3 + 5) / 2 = 4.
    const double zoom = target->GetAppData().GetZoom() > 0.0 ? target->GetAppData().GetZoom() : 1.0;
    const double reach = (target->GetPenWidth() + 5.0) / zoom;
    CUtilities utilities;
    for (;;) {
        GraphicsPath figure, clickFigure;
        BOOL closed = FALSE, clickClosed = FALSE;
        // Outline figures and control figures are walked in step, the first with the first and so
        // on. This relies on both paths holding them in the same order, and it stops as soon as
        // either runs out.
        if (figures.NextSubpath(&figure, &closed) <= 0 || clickFigures.NextSubpath(&clickFigure, &clickClosed) <= 0)
            break;
        if (utilities.PathOutlineContainsPoint(&figure, start, reach))
            continue;  // the figure being cut
        RectF box;
        figure.GetBounds(&box);
        // IsVisible is true if any part of the bounding box meets the region, so a figure close to
        // the cut can count as lying in both pieces although its own shape does not cross. The
        // regions are built anew each time because the outlines change as figures are placed.
        const bool inOne = Region(&outlineOne).IsVisible(box) != FALSE;
        const bool inTwo = Region(&outlineTwo).IsVisible(box) != FALSE;
        if (inOne && inTwo) {
            for (auto [outline, control] : {std::pair{&outlineOne, &clicksOne}, std::pair{&outlineTwo, &clicksTwo}}) {
                GraphicsPath merged, mergedControl;
                // The outline and its control path are inputs of the difference, so the result
                // goes to separate paths and replaces them afterwards. An empty result is dropped
                // and the piece keeps its outline.
                CBooleanPath difference(outline, &figure, BooleanPathDifference, control, &clickFigure, nullptr);
                difference.GetMergedPath(&merged, &mergedControl);
                if (merged.GetPointCount() > 0) {
                    outline->Reset();
                    outline->AddPath(&merged, FALSE);
                    control->Reset();
                    control->AddPath(&mergedControl, FALSE);
                }
            }
        } else if (inTwo) {
            // Added without a connecting line, so the figure stays a figure of its own. One that
            // meets neither region goes to the first piece.
            outlineTwo.AddPath(&figure, FALSE);
            clicksTwo.AddPath(&clickFigure, FALSE);
        } else {
            outlineOne.AddPath(&figure, FALSE);
            clicksOne.AddPath(&clickFigure, FALSE);
        }
    }
    return true;
}

// ---------------------------------------------------------------- the cut of a closed item

bool CVLTView::FinishPartitioningItem()
{
    // True means that the map is changed, the undo step is recorded and the tool is ready for a
    // new first press. False means that the target has its full outline, and the callers just go
    // on showing the preview.
    auto* partition = dynamic_cast<CPartitionItem*>(GetToolItem(ITEM_PARTITION));
    if (partition == nullptr || partition->GetTargetItem() == nullptr || m_pDoc == nullptr || Landmasses() == nullptr)
        return false;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(*wxHOURGLASS_CURSOR);
    CItem* target = partition->GetTargetItem();
    CItem* parent = GetItemParent(target);
    std::vector<CLandmassItem*>& landmasses = *Landmasses();
    GraphicsPath outlineOne, outlineTwo, clicksOne, clicksTwo;

    if (parent == nullptr) {
        // a top-level landmass
        auto* landmass = dynamic_cast<CLandmassItem*>(target);
        if (landmass == nullptr || !CreatePartition(outlineOne, outlineTwo, clicksOne, clicksTwo, target))
            return false;
        // Only the id of the item that was cut is given to the undo record; the new piece's id is
        // not in the list.
        const std::vector<int> ids{target->GetItemID()};
        target->SetBothItemPaths(&outlineOne, &clicksOne);
        const int index = IndexOf(landmasses, target);
        RectF dirty = target->GetBounds(false);

        auto* piece = new CLandmassItem();
        *piece = *landmass;
        // Fetched in a statement of its own, because C++ does not fix the order in which two calls
        // in one argument list run. This way the first holder is allocated first.
        Bitmap** combined = m_pDoc->NewBitmapHolder();
        piece->AssignRenderBitmap(combined, m_pDoc->NewBitmapHolder());
        // Follows the assignment, which would otherwise overwrite the new id with the original's.
        piece->SetItemID(CItem::GetNewUniqueID());
        piece->SetImageLists(m_pFeatureImages, m_pTextureImages);
        wxString name;
        if (CItemProperties* properties = target->GetProperties())
            name = properties->m_name.GetName();
        piece->SetName(name + kFracture);
        piece->SetBothItemPaths(&outlineTwo, &clicksTwo);
        RectF::Union(dirty, dirty, piece->GetBounds(false));
        // Appended at the end, so the positions of the other landmasses do not move and index
        // stays right for the original.
        landmasses.push_back(piece);

        // The first record is the new landmass and its children's records follow. They are
        // collected before the pruning below, so the list describes the copy while it still has
        // all its children.
        auto* records = new std::vector<CLayersItem>();
        CLayersItem record;
        record.SetLandmassPosition(int(landmasses.size()) - 1);
        record.SetItemType(ITEM_LANDMASS);
        record.SetVisible(true);
        record.SetItemName(name + kFracture);
        records->push_back(record);
        AddChildrenToCopyParent(piece, records);
        PostLayersRecord(UWM_LAYERS_ADD_MULTIPLEITEMS, records);

        // Each piece is pruned with a record of its own position. Cutting number 1 of three
        // landmasses gives 1 for the original and 3 for the copy, which is last in a list that now
        // has four.
        CLayersItem own;
        own.SetLandmassPosition(index);
        landmass->DeleteChildrenOutsideOutline(own);
        CLayersItem other;
        other.SetLandmassPosition(int(landmasses.size()) - 1);
        piece->DeleteChildrenOutsideOutline(other);

        // Rendered after the pruning, so the pictures no longer show the children that were
        // dropped.
        landmass->PreRenderCombined(false, wxString(), dirty, false);
        piece->PreRenderCombined(false, wxString(), dirty, false);
        AddToDirtyRegion(dirty);
        m_pDoc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_PARTITION, dirty, ids);
        partition->Reset();
        RectF shore;
        // Asked after the dirty rectangle has been added above, so the shoreline is worked out
        // again over both pieces and anything else already waiting to be redrawn.
        m_dirtyRegion.GetBounds(&shore, m_scratchGraphics.get());
        ReCalculateShoreline(shore);
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kUnset);
        return true;
    }

    // an item inside a parent
    CItem* grandparent = GetItemParent(parent);
    // The landmass is the grandparent when the item lies inside a cave or another nested parent,
    // and the parent itself otherwise.
    const int landmassIndex = IndexOf(landmasses, grandparent != nullptr ? grandparent : parent);
    RectF dirty = target->GetBounds(false);
    if (!CreatePartition(outlineOne, outlineTwo, clicksOne, clicksTwo, target))
        return false;
    // kept so that a refused add leaves the target whole
    std::unique_ptr<GraphicsPath> keptPath(target->GetItemPath()->Clone());
    std::unique_ptr<GraphicsPath> keptClicks(target->GetItemClickPath()->Clone());
    target->SetBothItemPaths(&outlineOne, &clicksOne);
    const std::vector<int> ids{target->GetItemID()};
    // The copy gets this holder instead of sharing the original's bitmap.
    Bitmap** holder = m_pDoc->NewBitmapHolder();

    const ItemType kind = target->GetItemType();
    std::unique_ptr<CItem> copy(target->Clone());
    if (copy == nullptr) {
        target->SetBothItemPaths(keptPath.get(), keptClicks.get());
        return false;
    }
    if (PrunesChildren(kind)) {
        if (auto* nested = dynamic_cast<CParentItem*>(copy.get()))
            nested->AssignRenderBitmap(holder, m_pDoc->NewBitmapHolder());
        else
            copy->AssignRenderBitmap(holder);
    } else {
        copy->AssignRenderBitmap(holder);
    }
    copy->SetItemID(CItem::GetNewUniqueID());
    if (kind != ITEM_FEATURE)
        copy->SetTextureImageList(m_pTextureImages);
    // The clone was made after the target had taken the first outline, so until this line both
    // hold the same piece.
    copy->SetBothItemPaths(&outlineTwo, &clicksTwo);
    RectF::Union(dirty, dirty, copy->GetBounds(false));
    wxString name;
    if (CItemProperties* properties = target->GetProperties())
        name = properties->m_name.GetName();
    copy->SetName(name + kFracture);

    RectF grown;
    // The parent returns the item it now holds, and the clone is deleted right after. From here on
    // only added stands for the new piece; a change meant for it must be made on the clone before
    // this call or on added after it.
    CItem* added = parent->AddItem(copy.get(), *GetAppData(), &grown, -1);
    copy.reset();
    if (added == nullptr) {
        // Both paths go back together, and the pictures are then composed again because the map
        // must show the whole item.
        target->SetBothItemPaths(keptPath.get(), keptClicks.get());
        parent->PreRenderCombined(false, wxString(), dirty, false);
        if (grandparent != nullptr)
            grandparent->PreRenderCombined(false, wxString(), dirty, false);
        return false;
    }
    // The parent goes first: the grandparent's picture contains the parent's and would otherwise
    // pick up the old one.
    parent->PreRenderCombined(false, wxString(), dirty, false);
    if (grandparent != nullptr)
        grandparent->PreRenderCombined(false, wxString(), dirty, false);

    CLandmassItem* home = landmassIndex >= 0 ? landmasses[size_t(landmassIndex)] : nullptr;
    if (PrunesChildren(kind)) {
        auto* records = new std::vector<CLayersItem>();
        CLayersItem record;
        record.SetLandmassPosition(landmassIndex);
        record.SetItemType(kind);
        record.SetVisible(true);
        record.SetItemName(name + kFracture);
        records->push_back(record);
        if (auto* nested = dynamic_cast<CParentItem*>(added))
            AddChildrenToCopyParent(nested, records);
        // Without a landmass position the records have no place to name. They have not been handed
        // over yet, so they are freed here.
        if (landmassIndex >= 0)
            PostLayersRecord(UWM_LAYERS_ADD_MULTIPLEITEMS, records);
        else
            delete records;
        for (CItem* piece : {added, target}) {
            auto* nested = dynamic_cast<CParentItem*>(piece);
            if (nested == nullptr)
                continue;
            CLayersItem entry;
            entry.SetLandmassPosition(landmassIndex);
            // Looked up now, after the add, and separately for each piece. The position is the
            // place in the landmass's list, or -1 without a landmass.
            entry.SetParentPosition(home != nullptr ? home->GetIndexFromList(piece) : -1);
            entry.SetParentItemType(kind);
            nested->DeleteChildrenOutsideOutline(entry);
        }
        FitDoorsOfPieces({added, target}, &dirty);
        // the pieces' pictures changed with the children they dropped: the items that hold them
        // compose them again
        parent->PreRenderCombined(false, wxString(), dirty, false);
        if (grandparent != nullptr)
            grandparent->PreRenderCombined(false, wxString(), dirty, false);
    } else if (landmassIndex >= 0) {
        auto* record = new CLayersItem();
        record->SetLandmassPosition(landmassIndex);
        record->SetItemType(kind);
        record->SetVisible(true);
        record->SetItemName(name + kFracture);
        // A pool, structure, zone or feature inside a nested parent also names that parent by its
        // position in the landmass and its type. Directly on the landmass the landmass position is
        // enough.
        const bool nestedParent = parent->GetItemType() != ITEM_LANDMASS;
        if (kind == ITEM_FEATURE)
            record->SetItemPosition(parent->GetIndexFromList(added));
        const bool placed = kind == ITEM_POOL || kind == ITEM_STRUCTURE || kind == ITEM_ZONE || kind == ITEM_FEATURE;
        if (nestedParent && placed) {
            record->SetParentPosition(home != nullptr ? home->GetIndexFromList(parent) : -1);
            record->SetParentItemType(parent->GetItemType());
        }
        PostLayersRecord(UWM_LAYERS_ADD_ITEM, record);
    }

    AddToDirtyRegion(dirty);
    m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_PARTITION, dirty, ids);
    partition->Reset();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kUnset);
    return true;
}

// ---------------------------------------------------------------- the cut of an open item

bool CVLTView::FinishPartitioningOpenPathItem()
{
    auto* partition = dynamic_cast<CPartitionItem*>(GetToolItem(ITEM_PARTITION));
    if (partition == nullptr || partition->GetTargetItem() == nullptr || m_pDoc == nullptr || Landmasses() == nullptr)
        return false;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(*wxHOURGLASS_CURSOR);
    CItem* target = partition->GetTargetItem();
    CItem* parent = GetItemParent(target);
    // An open item is cut only inside a parent; there is no top-level branch here as there is for
    // closed items.
    if (parent == nullptr)
        return false;
    // Left null when the parent is itself the landmass. The choice of landmass and of layers
    // positions further down depends on this.
    CItem* grandparent = parent->GetItemType() == ITEM_LANDMASS ? nullptr : GetItemParent(parent);
    std::vector<CLandmassItem*>& landmasses = *Landmasses();

    const std::vector<int> ids{target->GetItemID()};
    GraphicsPath outlineOne, outlineTwo, clicksOne, clicksTwo;
    std::vector<int> startOne, startTwo, endOne, endTwo;
    target->GetOpenPathSegment(&outlineOne, &outlineTwo, &clicksOne, &clicksTwo, &startOne, &startTwo, &endOne,
                               &endTwo, partition->GetStartingPoint());
    // Happens when the press leaves one side without points, as at the very end of the path. The
    // tool is reset, so the press is given up and the target has not been touched yet.
    if (outlineOne.GetPointCount() == 0 || outlineTwo.GetPointCount() == 0) {
        partition->Reset();
        return false;
    }

    // kept so that a refused add leaves the target whole
    std::unique_ptr<GraphicsPath> keptPath(target->GetItemPath()->Clone());
    std::unique_ptr<GraphicsPath> keptClicks(target->GetItemClickPath()->Clone());
    // An open item has widths that go with its paths, so a restore needs all four values.
    const std::vector<int> keptStart = target->GetPathStartWidths();
    const std::vector<int> keptEnd = target->GetPathEndWidths();

    // Taken before the cut and joined with the bounds after it, so the rectangle also covers the
    // part the target gives up.
    RectF dirty = target->GetBounds(false);
    // The values ending in One belong to outlineOne and those ending in Two to outlineTwo. Mixing
    // them would give a piece widths made for the other stretch.
    target->SetPathStartWidths(startOne);
    target->SetPathEndWidths(endOne);
    target->SetBothItemPaths(&outlineOne, &clicksOne);
    RectF::Union(dirty, dirty, target->GetBounds(false));
    parent->PreRenderCombined(false, wxString(), dirty, false);
    if (grandparent != nullptr)
        grandparent->PreRenderCombined(false, wxString(), dirty, false);

    Bitmap** holder = m_pDoc->NewBitmapHolder();
    std::unique_ptr<CItem> copy(target->Clone());
    const ItemType kind = target->GetItemType();
    // Captures by reference, so it uses the dirty rectangle as it is when called: after a refused
    // add it covers the copy's bounds too. It also resets the tool, since with an open item there
    // is no longer cut to go on with.
    auto restore = [&]() {
        target->SetPathStartWidths(keptStart);
        target->SetPathEndWidths(keptEnd);
        target->SetBothItemPaths(keptPath.get(), keptClicks.get());
        parent->PreRenderCombined(false, wxString(), dirty, false);
        if (grandparent != nullptr)
            grandparent->PreRenderCombined(false, wxString(), dirty, false);
        partition->Reset();
    };
    if (copy == nullptr) {
        restore();
        return false;
    }
    if (kind == ITEM_CORRIDOR || kind == ITEM_WALL || kind == ITEM_CITY_WALL) {
        // Parents of their own: the copy gets a bitmap cell for its children's combined picture
        // too. It needs no library handed over: the clone keeps the original's artwork and
        // texture libraries (a corridor's), and its features theirs.
        if (auto* nested = dynamic_cast<CParentItem*>(copy.get()))
            nested->AssignRenderBitmap(holder, m_pDoc->NewBitmapHolder());
        else
            copy->AssignRenderBitmap(holder);
    } else {
        copy->AssignRenderBitmap(holder);
    }
    copy->SetTextureImageList(m_pTextureImages);
    copy->SetItemID(CItem::GetNewUniqueID());
    copy->SetPathStartWidths(startTwo);
    copy->SetPathEndWidths(endTwo);
    copy->SetBothItemPaths(&outlineTwo, &clicksTwo);
    RectF::Union(dirty, dirty, copy->GetBounds(false));
    wxString name;
    if (CItemProperties* properties = target->GetProperties())
        name = properties->m_name.GetName();
    copy->SetName(name + kFracture);
    // Cleared on the copy before the add, as the copy is deleted straight after it and a later
    // change would be lost.
    if (CToolSettings* settings = copy->GetToolSettings()) {
        settings->Merge = false;
        settings->SpareFlag = false;
    }

    RectF grown;
    CItem* added = parent->AddItem(copy.get(), *GetAppData(), &grown, -1);
    copy.reset();
    if (added == nullptr) {
        restore();
        return false;
    }

    int landmassIndex = -1;
    int parentPosition = -1;
    ItemType parentType = ITEM_NONE;
    // With a grandparent the records name the landmass, then the parent's place in it. Without one
    // the parent is the landmass, and the parent position stays -1 with type ITEM_NONE.
    if (grandparent != nullptr) {
        grandparent->PreRenderCombined(false, wxString(), dirty, false);
        landmassIndex = IndexOf(landmasses, grandparent);
        parentPosition = grandparent->GetIndexFromList(parent);
        parentType = parent->GetItemType();
    } else {
        parent->PreRenderCombined(false, wxString(), dirty, false);
        landmassIndex = IndexOf(landmasses, parent);
    }
    CLandmassItem* home = landmassIndex >= 0 ? landmasses[size_t(landmassIndex)] : nullptr;

    if (kind == ITEM_CORRIDOR || kind == ITEM_WALL || kind == ITEM_CITY_WALL) {
        auto* records = new std::vector<CLayersItem>();
        CLayersItem record;
        record.SetLandmassPosition(landmassIndex);
        record.SetParentPosition(parentPosition);
        record.SetParentItemType(parentType);
        record.SetItemType(kind);
        record.SetVisible(true);
        record.SetItemName(name + kFracture);
        records->push_back(record);
        if (auto* nested = dynamic_cast<CParentItem*>(added))
            AddChildrenToCopyParent(nested, records);
        if (landmassIndex >= 0)
            PostLayersRecord(UWM_LAYERS_ADD_MULTIPLEITEMS, records);
        else
            delete records;
        auto* holderParent = dynamic_cast<CParentItem*>(parent);
        for (CItem* piece : {added, target}) {
            auto* nested = dynamic_cast<CParentItem*>(piece);
            if (nested == nullptr)
                continue;
            CLayersItem entry;
            entry.SetLandmassPosition(landmassIndex);
            // A wall inside a nested parent takes two steps to find. For the wall at place 3 of a
            // parent at place 1 of the landmass, the first position is 1 and the second is 3.
            if (kind == ITEM_WALL && parent->GetItemType() != ITEM_LANDMASS) {
                entry.SetParentPosition(parentPosition);
                entry.SetParentItemType(parentType);
                entry.SetSecondParentPosition(holderParent != nullptr ? holderParent->GetIndexFromList(piece) : -1);
                entry.SetSecondParentItemType(ITEM_WALL);
            } else {
                // Here one step is enough. A wall is looked up in its parent, which is the
                // landmass in this branch, and the other kinds in the landmass found above.
                CItem* list = kind == ITEM_WALL ? parent : static_cast<CItem*>(home);
                entry.SetParentPosition(list != nullptr ? list->GetIndexFromList(piece) : -1);
                entry.SetParentItemType(kind);
            }
            nested->DeleteChildrenOutsideOutline(entry);
        }
        // After the pruning and before the renders below: fitting widens the dirty rectangle that
        // those renders, the redraw and the undo record are given.
        FitDoorsOfPieces({added, target}, &dirty);
        // the pieces' pictures changed with the children they dropped: the items that hold them
        // compose them again
        parent->PreRenderCombined(false, wxString(), dirty, false);
        if (grandparent != nullptr)
            grandparent->PreRenderCombined(false, wxString(), dirty, false);
    } else if (landmassIndex >= 0) {
        // Other kinds have no children to list, so one record is enough. It goes out only with a
        // known landmass, and is not created otherwise.
        auto* record = new CLayersItem();
        record->SetLandmassPosition(landmassIndex);
        record->SetParentPosition(parentPosition);
        record->SetParentItemType(parentType);
        record->SetItemType(added->GetItemType());
        record->SetVisible(true);
        record->SetItemName(name + kFracture);
        PostLayersRecord(UWM_LAYERS_ADD_ITEM, record);
    }

    AddToDirtyRegion(dirty);
    // Recorded last, when both pieces, their children and the dirty rectangle are final. The tool
    // is reset only after this, as ids and bounds were taken from the target it points to.
    m_pDoc->DocVarsUpdate(added->GetItemType(), UNDO_ACTION_PARTITION, dirty, ids);
    partition->Reset();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kUnset);
    return true;
}
