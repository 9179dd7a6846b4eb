/*
 * Holds a city wall whose path has one width per figure, owns the towers standing on it, and
 * answers for its bounds, hits and followed outlines. Geometry is built on demand: a change sets
 * geometryDirty, the next GetPerimeterPath rebuilds its cache, and GetBounds rests on that result.
 * SetProperties passes changed looks to ApplyRecord, which settles widths and bounds before
 * rendering again. Point and outline queries try the towers from last to first before the wall's
 * own core outline. A wall being drawn has no render slot; CreateCityWall completes it and Reset
 * returns it to that state.
 */
#include "items/city/CityWallItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "archive/GlobalFunctions.h"
#include "items/city/WallTowerItem.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/SingleChildList.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// Marks cachedBounds as outdated; it differs from kEmpty, which IsZero would take for "none".
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);
// Capacity reserved for tower pointers, not a limit on their number.
constexpr int kTowerRoom = 300;

// The position counts too: an empty rectangle at (5, 5) is not "none".
bool IsZero(const RectF& r) { return r.X == 0.0f && r.Y == 0.0f && r.Width == 0.0f && r.Height == 0.0f; }

// A missing or empty path yields the zero rectangle, which UniteRects then leaves out.
RectF BoundsOf(GraphicsPath* path)
{
    RectF b(0.0f, 0.0f, 0.0f, 0.0f);
    if (path != nullptr && path->GetPointCount() > 0)
        path->GetBounds(&b);
    return b;
}

// The union of two rectangles taken as they are (a zero rectangle counts as "none").
RectF UniteRects(const RectF& a, const RectF& b)
{
    // Without these exits a zero rectangle would drag the union to the origin: (100, 100, 50, 50)
    // would become (0, 0, 150, 150).
    if (IsZero(a))
        return b;
    if (IsZero(b))
        return a;
    RectF u;
    RectF::Union(u, a, b);
    return u;
}

} // namespace

CCityWallItem::CCityWallItem() : CSegmentedParentItem(ITEM_CITY_WALL)
{
    startingPoint = kUnset;
    // One width is present from the start, so the first segment already has its own.
    segmentWidths.assign(1, properties.m_size);
    towers.reserve(kTowerRoom);
}

CCityWallItem::CCityWallItem(const CCityWallItem& source)
    : CSegmentedParentItem(source)
    , properties(source.properties)
    , toolSettings(source.toolSettings)
{
    itemType = ITEM_CITY_WALL;
    // The destructor deletes whatever the list holds, so the two walls must not share tower
    // pointers; the children are copied through the helper.
    CopyChildArray(&towers, &source.towers, kTowerRoom);
}

CCityWallItem& CCityWallItem::operator=(const CCityWallItem& source)
{
    // Assigning a wall to itself would otherwise copy the tower list onto itself.
    if (this == &source)
        return *this;
    CSegmentedParentItem::operator=(source);
    itemType = ITEM_CITY_WALL;
    toolSettings = source.toolSettings;
    properties = source.properties;
    CopyChildArray(&towers, &source.towers, kTowerRoom);
    // The previous selection belonged to the towers just replaced.
    selectedChildren.clear();
    return *this;
}

CCityWallItem::~CCityWallItem()
{
    // Emptied before the towers go, so no selection outlives them.
    selectedChildren.clear();
    DeleteChildrenArray(&towers);
    towers.clear();
}

CItem* CCityWallItem::Clone()
{
    // The caller owns the copy. Going through the assignment gives it its own towers and an empty
    // selection.
    auto* copy = new CCityWallItem();
    *copy = *this;
    return copy;
}

// ---------------------------------------------------------------- drawing a wall

void CCityWallItem::Reset()
{
    ResetSegments();
    ClearCaches();
    // Without a render slot Draw treats the wall as being drawn and adds the piece under the
    // mouse.
    renderBitmap = nullptr;
    branchStart = false;
    branchItem = nullptr;
}

// Completes a drawn wall. A null argument keeps the pointer already held. The path and widths must
// be settled before the bounds, and the bounds before rendering.
void CCityWallItem::CreateCityWall(CTileImageList* images, Bitmap** itemSlot, Bitmap** combinedSlot)
{
    geometryDirty = true;
    if (images != nullptr)
        textureImageList = images;
    if (itemSlot != nullptr)
        renderBitmap = itemSlot;
    if (combinedSlot != nullptr)
        secondRenderBitmap = combinedSlot;
    // A shape pen leaves its figure to this moment; it has to be in the path before the figures
    // are counted below.
    if (toolSettings.PenType == PEN_SHAPE)
        AddShapePenFigure(*this, itemPath, toolSettings, ShapePenRatio(toolSettings));
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    // A segment that was opened but got no point.
    if (segmentWidths.size() > static_cast<size_t>(itemfigures::CountFigures(itemPath)))
        segmentWidths.pop_back();
    FitSegmentWidths();
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
}

bool CCityWallItem::AddCityWall(CCityWallItem wall)
{
    return AddSegmentedItem(wall, true);
}

// ---------------------------------------------------------------- records

CItemProperties* CCityWallItem::GetProperties()
{
    return SizedRecord(properties);
}

CCityWallProperties CCityWallItem::GetItemProperties()
{
    return SizedRecordCopy(properties);
}

CItemProperties* CCityWallItem::GetSelectedItemProperties(std::vector<int>* ids)
{
    return childlist::SelectedRecord(selectedChildren, ITEM_WALL_TOWER, towerProperties, ids,
                                     [this] { return GetProperties(); });
}

// Returns true when a record was taken. A wall record that is equal to the present one, or arrives
// while the wall is locked, changes nothing and returns false.
bool CCityWallItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    if (record->GetItemType() == ITEM_CITY_WALL) {
        const auto* wall = dynamic_cast<const CCityWallProperties*>(record);
        // The type tag alone does not prove the class; a record whose tag and class disagree is
        // refused.
        if (wall == nullptr)
            return false;
        const CCityWallProperties w(*wall);
        if (w == properties || propertiesLocked)
            return false;
        // A new name changes neither geometry nor the wall's own picture, so only the combined
        // rendering is repeated.
        if (properties.IsOnlyNameDif(&w)) {
            properties = w;
            properties.ResetFlags();
            PreRenderCombined(false, wxString(), kEmpty, false);
            return true;
        }
        return ApplyRecord(w, true);
    }
    if (record->GetItemType() == ITEM_WALL_TOWER) {
        // A locked wall keeps its look whichever kind of record arrives.
        const auto* tower = dynamic_cast<const CWallTowerProperties*>(record);
        if (tower == nullptr || propertiesLocked)
            return false;
        // Starts from the wall's own record, so the Size and everything else not listed here
        // survive. A tower has a single edge, which serves as both inner and outer edge of the
        // wall.
        CCityWallProperties w(properties);
        w.m_color = tower->m_color;
        w.m_roof = tower->m_roof;
        w.m_texture = tower->m_texture;
        w.m_innerEdge = tower->m_wallEdge;
        w.m_outerEdge = tower->m_wallEdge;
        return ApplyRecord(w, false);
    }
    return false;
}

bool CCityWallItem::ApplyRecord(const CCityWallProperties& w, bool sizeRules)
{
    // Needs the old record, so it stands before properties is overwritten; the comparison below
    // needs the old values as well.
    if (sizeRules)
        TakeSingleSegmentWidths(properties);
    bool geometry = w.m_size != properties.m_size || w.m_innerEdge.GetShow() != properties.m_innerEdge.GetShow() ||
                    w.m_outerEdge.GetShow() != properties.m_outerEdge.GetShow() ||
                    w.m_innerEdge.GetSize() != properties.m_innerEdge.GetSize() ||
                    w.m_outerEdge.GetSize() != properties.m_outerEdge.GetSize();
    if (geometry)
        cachedBounds = kStale;
    // Read from the incoming record, because the flags of the stored copy are reset below.
    const bool sizeBit = w.IsEditingAllowed(CCityWallProperties::FLAG_SIZE);
    properties = w;
    // A changed width makes the perimeters stale as well.
    if (sizeRules && ApplySizeToWidths(properties.m_size, sizeBit))
        geometry = true;
    properties.ResetFlags();
    if (geometry) {
        // Set before the bounds are recomputed, so the next perimeter request does not answer from
        // the old cache.
        geometryDirty = true;
        RecomputeBoundingBox();
    }
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
    return true;
}

void CCityWallItem::FitTowers()
{
    for (CItem* child : towers)
        if (auto* tower = dynamic_cast<CWallTowerItem*>(child)) {
            // The view finds the same wall again; without one the link stays this wall.
            tower->SetPreviewParent(this);
            tower->SetParentProperties(properties);
        }
}

// ---------------------------------------------------------------- towers

RectF CCityWallItem::TransformChildren(Matrix* matrix, bool render, bool scaleChildren)
{
    // Identity by default, in the order of GDI+: four linear elements, then the shift.
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    if (matrix != nullptr)
        matrix->GetElements(e);
    // A shift by (5, 0) has the elements 1, 0, 0, 1, 5, 0 and counts as a move. The comparison is
    // exact, so the slightest turn or scaling goes to the base class.
    const bool moveOnly = e[0] == 1.0f && e[1] == 0.0f && e[2] == 0.0f && e[3] == 1.0f;
    if (matrix == nullptr || scaleChildren || !moveOnly)
        return CSegmentedParentItem::TransformChildren(matrix, render, scaleChildren);
    for (CItem* child : towers) {
        child->SetAppData(appData);
        if (auto* tower = dynamic_cast<CWallTowerItem*>(child))
            tower->MoveWithWall(matrix, render);
        else
            child->Transform(matrix, render);
        // Follows the move, so each child is rendered at its new place.
        if (render)
            child->PreRenderCombined(false, wxString(), kEmpty, true);
    }
    return kEmpty;
}

std::vector<CItem*>* CCityWallItem::GetItemArrayForItem(ItemType type)
{
    return type == ITEM_WALL_TOWER ? &towers : nullptr;
}

// Stores a copy and returns it; the wall owns that copy and the caller keeps the item passed in.
// Anything but a wall tower gives null and leaves dirty untouched, though the application data has
// been taken over by then.
CItem* CCityWallItem::AddWallTower(CItem* item, CAppData data, RectF* dirty)
{
    WriteAppData() = data;
    auto* tower = dynamic_cast<CWallTowerItem*>(item);
    if (tower == nullptr)
        return nullptr;
    auto* copy = new CWallTowerItem(*tower);
    copy->SetPreviewParent(this);
    towers.push_back(copy);
    // Taken after the tower joined the list, so the area covers it as well.
    const RectF rect = GetBounds(false);
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return copy;
}

void CCityWallItem::GetTowerPerimeters(GraphicsPath* out)
{
    if (out == nullptr)
        return;
    // Appends to out without clearing it, and leaves hidden towers out.
    for (CItem* child : towers)
        if (child->GetVisibility())
            child->GetPerimeterPath(out, PERIMETER_OUTER);
}


// ---------------------------------------------------------------- geometry

void CCityWallItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    // kind is used as an index into caches, so values outside the range must stop here.
    if (out == nullptr || kind < PERIMETER_INNER || kind > PERIMETER_BOTH)
        return;
    GraphicsPath* cache = caches[kind];
    if (cache->GetPointCount() > 0 && !geometryDirty) {
        out->AddPath(cache, FALSE);
        return;
    }
    // One flag covers the caches of all kinds and is cleared below. Resetting only the requested
    // kind would leave the others looking current with old geometry.
    if (geometryDirty)
        ClearCaches();
    else
        cache->Reset();
    // The larger of roof and outer edge counts, not their sum: a segment of 40 with roof 4 and
    // edge 10 is built as 50.
    int grow = properties.m_roof.GetShow() ? properties.m_roof.GetSize() : 0;
    if (properties.m_outerEdge.GetShow())
        grow = std::max(grow, properties.m_outerEdge.GetSize());
    // One width per figure: a figure without its own takes the last one, else the Size.
    std::vector<int> widths;
    const int figures = itemfigures::CountFigures(itemPath);
    for (int k = 0; k < figures; ++k)
        widths.push_back(std::abs(SegmentWidthAt(static_cast<size_t>(k))) + grow);
    Pen pen(Color(0xFFFF0000), 1.0f);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
    if (figures > 0)
        GetPerimeterPathOpenPathMultiWidth(cache, kind, widths, &pen);
    ++perimeterBuilds;
    // Cleared even when the result is empty; an empty cache fails the test at the top, so the next
    // call builds again.
    geometryDirty = false;
    if (cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

RectF CCityWallItem::GetBounds(bool rotated)
{
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    Matrix turn;
    const bool turned = rotated && rotationAngle != 0.0;
    if (turned) {
        // Turns the perimeter back by the item's angle, which gives the bounds in the wall's
        // unturned position.
        turn.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
        perimeter.Transform(&turn);
    }
    RectF r = BoundsOf(&perimeter);
    // A margin of one unit on each side, plus the edge size: an outer edge of 10 adds 11 per side
    // and 22 to the width.
    r.Inflate(1.0f, 1.0f);
    if (properties.m_outerEdge.GetShow()) {
        const REAL s = static_cast<REAL>(properties.m_outerEdge.GetSize());
        r.Inflate(s, s);
    }
    RectF u = kEmpty;
    for (CItem* child : towers) {
        if (!turned) {
            u = UniteRects(u, child->GetBounds(false));
        } else {
            // A rectangle turned as such would come out too large, so the tower's perimeter is
            // turned and measured instead.
            GraphicsPath p;
            child->GetPerimeterPath(&p, PERIMETER_OUTER);
            p.Transform(&turn);
            u = UniteRects(u, BoundsOf(&p));
        }
    }
    if (!IsZero(u))
        RectF::Union(r, r, u);
    // The position is cut towards zero and the size rounded up: x = -3.5 with width 20.2 gives -3
    // and 21.
    const double w = std::ceil(r.Width), h = std::ceil(r.Height);
    return RectF(static_cast<REAL>(std::trunc(r.X)), static_cast<REAL>(std::trunc(r.Y)), static_cast<REAL>(w),
                 static_cast<REAL>(h));
}

// Width of the widest segment, negative ones by magnitude; 0 when there are none.
double CCityWallItem::GetPenWidth()
{
    double widest = 0.0;
    for (size_t k = 0; k < segmentWidths.size(); ++k)
        widest = std::max(widest, double(std::abs(segmentWidths[k])));
    return widest;
}

bool CCityWallItem::ContainsPoint(CAppData data)
{
    const ToolSubType tool = data.GetTool();
    // While the selected wall is being transformed or its points edited, the general item test
    // applies instead of the distance to the centre line.
    if (selected && (tool == TOOL_TRANSFORM || tool == TOOL_POINTS_EDIT))
        return CItem::ContainsPoint(data);
    const double zoom = itemfigures::Usable(GlobalGetZoomLevel());
    // A negative Size (a hand-edited file) is as wide a band as its magnitude, as it is drawn; the
    // wall's towers are reached through this test too.
    return PathOutlineContainsPoint(itemPath, data.m_ptDown, 5.0 / zoom + std::abs(properties.m_size));
}


// ---------------------------------------------------------------- following

void CCityWallItem::OwnCorePath(GraphicsPath* core)
{
    // Unscaled and with the width of each segment; the following methods share it so that hits,
    // points and path pieces refer to one outline.
    GetCityWallCorePath(itemPath, core, segmentWidths, 1.0);
}

CItem* CCityWallItem::PointFollow(PointF p, ItemType type, CItem*)
{
    const RectF b = GetBounds(false);
    // Cheap rejection before any path is built. The right and bottom borders are outside, so
    // adjoining rectangles do not both claim a point.
    if (p.X < b.X || p.Y < b.Y || p.X >= b.X + b.Width || p.Y >= b.Y + b.Height)
        return nullptr;
    CItem* found = nullptr;
    // New towers are appended, so the reverse order asks the latest one first.
    for (auto it = towers.rbegin(); it != towers.rend(); ++it) {
        if (!(*it)->GetVisibility())
            continue;
        found = (*it)->PointFollow(p, type, nullptr);
        if (found != nullptr)
            break;
    }
    // A tower may answer with this wall itself; the search then goes on, and the last return still
    // yields the wall.
    if (found != nullptr && found != this)
        return found;
    GraphicsPath core;
    // Partitions follow the centre line; other kinds follow the outline of the body.
    if (type == ITEM_PARTITION)
        core.AddPath(itemPath, FALSE);
    else
        OwnCorePath(&core);
    const double zoom = itemfigures::Usable(appData.GetZoom());
    // The reach shrinks as the zoom grows: 5 units at zoom 1, 2.5 at zoom 2.
    if (PathOutlineContainsPoint(&core, p, 5.0 / zoom))
        return this;
    return found;
}

CItem* CCityWallItem::PointFollowComplex(PointF p, PointF q, ItemType type, FollowType* follow)
{
    const RectF b = GetBounds(false);
    if (p.X < b.X || p.Y < b.Y || p.X >= b.X + b.Width || p.Y >= b.Y + b.Height)
        return nullptr;
    for (auto it = towers.rbegin(); it != towers.rend(); ++it) {
        if (!(*it)->GetVisibility())
            continue;
        // Any tower's answer ends the search, and the tower is then the one given follow to fill
        // in. The second point q is only passed on; the wall itself tests p.
        if (CItem* found = (*it)->PointFollowComplex(p, q, type, follow))
            return found;
    }
    GraphicsPath core;
    if (type == ITEM_PARTITION)
        core.AddPath(itemPath, FALSE);
    else
        OwnCorePath(&core);
    const double zoom = itemfigures::Usable(appData.GetZoom());
    if (!PathOutlineContainsPoint(&core, p, 5.0 / zoom))
        return nullptr;
    // Written only for a hit on the wall itself; callers may pass null.
    if (follow != nullptr)
        *follow = FOLLOW_SAME_OUTLINE;
    return this;
}

PointF CCityWallItem::GetPerimeterPoint(PointF point)
{
    GraphicsPath core;
    OwnCorePath(&core);
    // Uses the same outline as PointFollow outside partitions, with the widest segment's width as
    // the last argument.
    const PointF on = GetPointAlongPath(&core, point, true, GetPenWidth());
    return on;
}

void CCityWallItem::GetPathSegment(GraphicsPath* out, GraphicsPath*, PointF a, PointF b, GraphicsPath* extra,
                                   GraphicsPath* extra2)
{
    GraphicsPath core;
    OwnCorePath(&core);
    // Cuts the piece between a and b out of the wall's core outline; the unnamed path argument is
    // not used.
    CUtilities::GetPathSegment(&core, out, extra2, nullptr, nullptr, a, b, 5.0, appData.GetZoom(), true, extra);
}
