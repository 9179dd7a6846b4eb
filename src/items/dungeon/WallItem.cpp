/*
 * Keeps a wall as a path with one width per figure, owns the doors and windows set into it, and
 * draws, measures and hit-tests them together. A change of shape raises geometryDirty;
 * FreshPerimeter then drops the cached outlines and rebuilds the one asked for, and bounds are
 * measured from it. GetBounds remembers its box with the stamps and sizes it came from and
 * measures again when one of them differs. A changed record has to reach the doors through
 * FitChildren before the wall is rendered.
 */
#include "items/dungeon/WallItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/ItemPens.h"
#include "items/core/SingleChildList.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/RoomProperties.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// Written into cachedBounds when a new record changes the wall's shape.
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);
// Room handed to the child list when a wall is created or copied.
constexpr int kChildRoom = 300;

// Zero in one direction is enough, so the box of a perfectly straight horizontal line counts as
// empty and Unite passes over it.
bool IsEmpty(const RectF& r) { return r.Width <= 0.0f || r.Height <= 0.0f; }

// An empty rectangle must not take part in the union, as its zero position would pull the result
// to the origin: (0, 0, 0, 0) joined with (100, 100, 20, 20) would give (0, 0, 120, 120) instead
// of the second box.
void Unite(RectF& into, const RectF& add)
{
    if (IsEmpty(add))
        return;
    if (IsEmpty(into))
        into = add;
    else
        RectF::Union(into, into, add);
}

RectF BoundsOf(GraphicsPath* path)
{
    RectF b(0.0f, 0.0f, 0.0f, 0.0f);
    if (path != nullptr && path->GetPointCount() > 0)
        path->GetBounds(&b);
    return b;
}

// The record's shadow bits of a room or corridor stroke, copied flag by flag into the wall's shadow.
void TakeStroke(CPropertyShadow& into, const CPropertyShadow& from)
{
    // Values whose flag is not set keep what the wall's shadow already had.
    if (from.m_flags & CPropertyShadow::FLAG_SHOW)
        into.SetShow(from.GetShow());
    if (from.m_flags & CPropertyShadow::FLAG_SIZE)
        into.SetSize(from.GetSize());
    if (from.m_flags & CPropertyShadow::FLAG_OPACITY)
        into.SetOpacity(from.GetOpacity());
    if (from.m_flags & CPropertyShadow::FLAG_COLOR)
        into.SetColor(from.GetColor());
}

} // namespace

CWallItem::CWallItem() : CSegmentedParentItem(ITEM_WALL)
{
    segmentWidths.assign(1, properties.m_size);
    children.reserve(kChildRoom);
}

CWallItem::CWallItem(const CWallItem& source)
    : CSegmentedParentItem(source)
    , properties(source.properties)
    , toolSettings(source.toolSettings)
{
    itemType = ITEM_WALL;
    // The destructor deletes the children, so two walls must not hold the same child pointers.
    CopyChildArray(&children, &source.children, kChildRoom);
}

CWallItem& CWallItem::operator=(const CWallItem& source)
{
    if (this == &source)
        return *this;
    CSegmentedParentItem::operator=(source);
    itemType = ITEM_WALL;
    toolSettings = source.toolSettings;
    properties = source.properties;
    CopyChildArray(&children, &source.children, kChildRoom);
    // The selection would otherwise still refer to the children held before the copy.
    selectedChildren.clear();
    return *this;
}

CWallItem::~CWallItem()
{
    // Emptied first, so that no selection entry outlives the child it points to.
    selectedChildren.clear();
    DeleteChildrenArray(&children);
    children.clear();
}

CItem* CWallItem::Clone()
{
    auto* copy = new CWallItem();
    *copy = *this;
    return copy;
}

// ---------------------------------------------------------------- drawing a wall

void CWallItem::Reset()
{
    ResetSegments();
    ClearCaches();
}

// Finishes a wall whose points are set. A null argument keeps the image list or slot the item
// already has. Widths are brought in line with the figures before the first rendering, since the
// perimeter is built from both.
void CWallItem::CreateWall(CTileImageList* images, Bitmap** itemSlot, Bitmap** combinedSlot)
{
    geometryDirty = true;
    if (images != nullptr)
        textureImageList = images;
    if (itemSlot != nullptr)
        renderBitmap = itemSlot;
    if (combinedSlot != nullptr)
        secondRenderBitmap = combinedSlot;
    // With the shape pen the figure is added here, so the path holds it before bounds and widths
    // are worked out.
    if (toolSettings.PenType == PEN_SHAPE)
        AddShapePenFigure(*this, itemPath, toolSettings, ShapePenRatio(toolSettings));
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    RecomputeBoundingBox();
    // A segment that was opened but got no point.
    if (segmentWidths.size() > static_cast<size_t>(itemfigures::CountFigures(itemPath)))
        segmentWidths.pop_back();
    FitSegmentWidths();
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
}

bool CWallItem::AddWall(CWallItem wall)
{
    return AddSegmentedItem(wall, true);
}

// ---------------------------------------------------------------- records

CItemProperties* CWallItem::GetProperties()
{
    return SizedRecord(properties);
}

CWallProperties CWallItem::GetItemProperties()
{
    return SizedRecordCopy(properties);
}

CItemProperties* CWallItem::GetSelectedItemProperties(std::vector<int>* ids)
{
    return childlist::SelectedRecord(selectedChildren, ITEM_DOOR_WINDOW, doorWinProperties, ids,
                                     [this] { return GetProperties(); });
}

// Returns true when something was taken over. The new record is put together in w first, then
// compared with the present one to find the least work: nothing, the combined picture for a new
// name, or a full rendering, with the geometry rebuilt if a size or visibility that shapes the
// wall differs.
bool CWallItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    // Runs before w is copied, so that whatever it changes in properties takes part in the
    // comparison.
    if (!propertiesLocked)
        TakeSingleSegmentWidths(properties);
    // Starts from the present record: a kind not listed below leaves w equal to it and the method
    // returns false.
    CWallProperties w(properties);
    switch (record->GetItemType()) {
    case ITEM_WALL:
        if (auto* wall = dynamic_cast<CWallProperties*>(record))
            w = *wall;
        break;
    case ITEM_CORRIDOR:
        if (auto* corridor = dynamic_cast<CCorridorProperties*>(record)) {
            // The corridor's wall record replaces the whole of w, and then the flagged values of
            // its inner stroke go on top. Rooms are handled the same way.
            w = corridor->m_walls;
            TakeStroke(w.m_stroke, corridor->m_innerStroke);
        }
        break;
    case ITEM_CLOSED_AREA:
        if (auto* room = dynamic_cast<CRoomProperties*>(record)) {
            w = room->m_walls;
            TakeStroke(w.m_stroke, room->m_innerStroke);
        }
        break;
    default:
        break;
    }
    if (w == properties || propertiesLocked)
        return false;
    if (properties.IsOnlyNameDif(&w)) {
        properties = w;
        properties.ResetFlags();
        PreRenderCombined(false, wxString(), kEmpty, false);
        return true;
    }
    // A change of colour or texture is not in this list, so it keeps the cached perimeters and
    // costs a rendering alone. A new property that alters the outline has to be added here.
    bool geometry = w.m_outline.GetSize() != properties.m_outline.GetSize() || w.m_size != properties.m_size ||
                    w.m_notchSize != properties.m_notchSize || w.m_showNotches != properties.m_showNotches ||
                    w.m_stroke.GetShow() != properties.m_stroke.GetShow() ||
                    w.m_stroke.GetSize() != properties.m_stroke.GetSize();
    if (geometry)
        cachedBounds = kStale;
    const bool sizeBit = w.IsEditingAllowed(CWallProperties::FLAG_SIZE);
    properties = w;
    // Widths held per segment can change although the record's sizes are the same, so this too can
    // call for a geometry rebuild.
    if (ApplySizeToWidths(properties.m_size, sizeBit))
        geometry = true;
    properties.ResetFlags();
    // Comes after the assignment, since the doors are fitted to the record now in properties.
    FitChildren();
    if (geometry) {
        geometryDirty = true;
        RecomputeBoundingBox();
    }
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
    return true;
}

void CWallItem::FitChildren()
{
    // A wall has a single stroke, so it is handed over twice. Children that are not doors or
    // windows are passed over.
    for (CItem* child : children)
        if (auto* door = dynamic_cast<CDoorWinItem*>(child))
            door->SetParentProperties(properties, properties.m_stroke, properties.m_stroke);
}

RectF CWallItem::FitDoorsToOutline()
{
    // Without children nothing is rendered and the returned area is empty.
    if (children.empty())
        return RectF();
    const RectF area = dungeonarea::DoorsRefitted(children, [this] { FitChildren(); });
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
    return area;
}

void CWallItem::ReRenderAll(RectF area, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    // Called first because it gets the same id list that the base class then renders with.
    dungeonarea::ListOpeningsOfReshaped(*this, children, ids, action);
    CParentItem::ReRenderAll(area, ids, action, target);
}

// The three door path methods share one walk over the children and differ in the door method it
// calls and in the final flag, which is false for the clip path.
void CWallItem::GetOverallDoorGapPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, children, path, &CDoorWinItem::GetLightGapPath, true);
}

void CWallItem::GetOverallDoorBlockPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, children, path, &CDoorWinItem::GetLightBlockPath, true);
}

void CWallItem::GetOverallDoorClipPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, children, path, &CDoorWinItem::GetLightClipPath, false);
}

// ---------------------------------------------------------------- children

std::vector<CItem*>* CWallItem::GetItemArrayForItem(ItemType type)
{
    return type == ITEM_DOOR_WINDOW ? &children : nullptr;
}

// Stores a clone, so the caller keeps its own item; the returned pointer belongs to the wall. The
// area is measured after the clone has joined the children, so it takes in the new door, and one
// that can block light also passes the area to AddLightSourceUpdate. The data is stored even when
// the item is null.
CItem* CWallItem::AddDoorWin(CItem* item, CAppData data, RectF* dirty)
{
    WriteAppData() = data;
    if (item == nullptr)
        return nullptr;
    CItem* copy = item->Clone();
    children.push_back(copy);
    RectF rect = GetBounds(false);
    if (copy->IsLightBlockingCapable())
        AddLightSourceUpdate(&rect);
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return copy;
}

bool CWallItem::HasWideDoor()
{
    for (CItem* child : children) {
        const auto* record = dynamic_cast<const CDoorWinProperties*>(child->GetProperties());
        if (record != nullptr && record->m_doorDepth == DOOR_WIN_DEPTH_WIDE)
            return true;
    }
    return false;
}


// ---------------------------------------------------------------- geometry

void CWallItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    // The kind is used as an index into the caches, hence the range check.
    if (out == nullptr || kind < PERIMETER_INNER || kind > PERIMETER_BOTH)
        return;
    GraphicsPath* cache = FreshPerimeter(kind);
    // Appended as separate figures; what the caller already has in its path stays unconnected.
    if (cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

// Returns the item's own cached path, not a copy; a later change of geometry clears it. Dirty
// geometry drops the other kinds as well, and those are rebuilt when asked for because an empty
// cache counts as not built. A wall without any outline is therefore built again at each call.
GraphicsPath* CWallItem::FreshPerimeter(PerimeterPath kind)
{
    if (geometryDirty)
        ClearCaches();
    GraphicsPath* cache = caches[kind];
    if (geometryDirty || cache->GetPointCount() == 0) {
        std::vector<std::vector<double>> angles;
        // Without notches the list stays empty and is handed on as such.
        if (properties.m_showNotches)
            GetColumnAngles(&angles, itemPath, clickPath);
        Pen pen(Color(0xFFFF0000), 1.0f);
        pen.SetLineJoin(LineJoinMiter);
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        pen.SetDashCap(DashCapRound);
        GetPerimeterPathOpenPathMultiWidth(cache, kind, segmentWidths, &pen);
        GetWallNotches(cache, clickPath, &angles, properties, segmentWidths, 1.0, 0);
        // Merges the overlapping outlines of the segments and notches into one, so that no inner
        // edges remain.
        if (cache->GetPointCount() > 0)
            UnionAll(cache, 0.25, ClipperLib::pftPositive, false);
        ++perimeterBuilds;
        geometryDirty = false;
    }
    return cache;
}

namespace {

// A door's share of the wall's bounds key: its path's stamp, 0 when hidden or pathless.
std::uint64_t DoorStamp(CItem* child)
{
    // Zero for a hidden door makes showing or hiding it change the key, although its path stays
    // the same.
    GraphicsPath* path = child->GetVisibility() ? child->GetItemPath() : nullptr;
    return path != nullptr ? path->GetStamp() : 0;
}

} // namespace

// Compares what the remembered box was computed from with the present state. FreshPerimeter may
// rebuild the outline on the way, so the cheap test for an untouched perimeter comes first; a
// perimeter that was empty does not pass it and goes the long way.
bool CWallItem::BoundsMemoHolds()
{
    const BoundsMemo& m = boundsMemo;
    if (!m.valid)
        return false;
    // A perimeter that was whole when remembered and has not changed since needs no check of its
    // own (FreshPerimeter would leave it as it is).
    const bool untouched = !geometryDirty && m.perimeterShown && caches[PERIMETER_OUTER]->GetStamp() == m.perimeter;
    // The door counts are compared here, which lets the loop below index both lists safely.
    if ((!untouched && m.perimeter != FreshPerimeter(PERIMETER_OUTER)->GetStamp())
        || m.outline != properties.m_outline.GetSize() || m.stroke != properties.m_stroke.GetShow()
        || m.strokeSize != properties.m_stroke.GetSize() || m.doors.size() != children.size())
        return false;
    for (size_t i = 0; i < children.size(); ++i)
        if (m.doors[i] != DoorStamp(children[i]))
            return false;
    return true;
}

RectF CWallItem::GetBounds(bool unrotated)
{
    // The box of a wall turned back by its angle bypasses the memo, which holds the wall as it
    // stands. At angle 0 both boxes are the same and the memo serves.
    if (unrotated && rotationAngle != 0.0)
        return MeasuredBounds(true);
    // Every hit test asks (a Merge-on add asks each wall of its area), and most walls have not
    // changed: the perimeter is not copied nor the doors' paths cloned again.
    if (BoundsMemoHolds())
        return boundsMemo.box;
    BoundsMemo& m = boundsMemo;
    m.box = MeasuredBounds(unrotated);
    // Read after measuring, so that the stamp belongs to the outline the box was taken from.
    GraphicsPath* outer = FreshPerimeter(PERIMETER_OUTER);
    m.perimeter = outer->GetStamp();
    m.perimeterShown = outer->GetPointCount() > 0;
    m.outline = properties.m_outline.GetSize();
    m.stroke = properties.m_stroke.GetShow();
    m.strokeSize = properties.m_stroke.GetSize();
    m.doors.clear();
    for (CItem* child : children)
        m.doors.push_back(DoorStamp(child));
    m.valid = true;
    return m.box;
}

RectF CWallItem::MeasuredBounds(bool unrotated)
{
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    Matrix turn;
    const bool turned = unrotated && rotationAngle != 0.0;
    if (turned) {
        const PointF c = FindCentroid(nullptr);
        // The doors' paths are turned by the same matrix further down; turning each about its own
        // centre would move it out of its opening.
        turn.RotateAt(static_cast<REAL>(-rotationAngle), c);
        perimeter.Transform(&turn);
    }
    RectF b = BoundsOf(&perimeter);
    const REAL outline = static_cast<REAL>(properties.m_outline.GetSize());
    // The outline widens the wall alone, before the doors are joined in, while the stroke below
    // widens the joined box.
    if (!IsEmpty(b))
        b.Inflate(outline, outline);
    for (CItem* child : children) {
        if (!child->GetVisibility() || child->GetItemPath() == nullptr)
            continue;
        std::unique_ptr<GraphicsPath> path(child->GetItemPath()->Clone());
        if (turned)
            path->Transform(&turn);
        Unite(b, BoundsOf(path.get()));
    }
    if (properties.m_stroke.GetShow()) {
        const REAL s = static_cast<REAL>(properties.m_stroke.GetSize());
        b.Inflate(s, s);
    }
    // Whole numbers with a margin. A box at x 10.6 and 50.2 wide becomes x 8 and width 51 + 4 =
    // 55, reaching 63 where the wall ends at 60.8. At -10.6 truncation gives -10, and the margin
    // still covers the fraction.
    const double w = std::ceil(b.Width), h = std::ceil(b.Height);
    return RectF(static_cast<REAL>(std::trunc(b.X) - 2.0), static_cast<REAL>(std::trunc(b.Y) - 2.0),
                 static_cast<REAL>(std::trunc(w) + 4.0), static_cast<REAL>(std::trunc(h) + 4.0));
}

// The widest segment plus the outline, with an extra share for a wide door. Widths of 10 and 20,
// size 20 and outline 2 give 22, or 20 + 6.6 + 2 = 28.6 with such a door.
double CWallItem::GetPenWidth()
{
    double width = segmentWidths.empty() ? 0.0 : *std::max_element(segmentWidths.begin(), segmentWidths.end());
    if (HasWideDoor())
        width += static_cast<double>(0.3f) * (properties.m_size + properties.m_outline.GetSize());
    return width + properties.m_outline.GetSize();
}

bool CWallItem::ContainsPoint(CAppData data)
{
    const ToolSubType tool = data.GetTool();
    auto anyChild = [&]() {
        for (CItem* child : children)
            if (child->ContainsPoint(data))
                return true;
        return false;
    };
    // A selected wall being transformed or edited is left to the base class test, with the doors
    // as a second chance, and skips the narrower test below.
    if (selected && (tool == TOOL_TRANSFORM || tool == TOOL_POINTS_EDIT))
        return CItem::ContainsPoint(data) || anyChild();
    const PointF p = data.m_ptDown;
    // The quick rejection. The box includes the visible doors, so it can come before the test of
    // the children as well.
    const RectF b = GetBounds(false);
    if (p.X < b.X || p.Y < b.Y || p.X >= b.X + b.Width || p.Y >= b.Y + b.Height)
        return false;
    const double zoom = itemfigures::Usable(data.GetZoom());
    // The reach shrinks as the zoom grows, to stay about the same on screen: 5 units at zoom 1,
    // 2.5 at zoom 2.
    if (PathOutlineContainsPoint(itemPath, p, properties.m_size + 5.0 / zoom))
        return true;
    return anyChild();
}


// ---------------------------------------------------------------- drawing

void CWallItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    const bool beingDrawn = renderBitmap == nullptr;
    // Widths and paths are copied because the piece being drawn, the shift and the zoom change
    // them; the item's own geometry stays as it is.
    std::vector<int> widths = segmentWidths;
    std::unique_ptr<GraphicsPath> path(itemPath->Clone());
    std::unique_ptr<GraphicsPath> clicks(clickPath->Clone());
    GraphicsPath opening(FillModeWinding), shadowGap(FillModeWinding);
    if (!live) {
        // Live drawing skips the openings. Otherwise the gaps of the doors are collected and
        // merged, so that overlapping ones act as one hole.
        CDoorWinItem::AppendOpeningGaps(children, &opening, &shadowGap, nullptr);
        if (shadowGap.GetPointCount() > 0)
            UnionAll(&shadowGap, 0.25, ClipperLib::pftPositive, false);
        if (opening.GetPointCount() > 0)
            UnionAll(&opening, 0.25, ClipperLib::pftPositive, false);
    }

    const RectF bounds = GetBounds(false);
    // Wall, click points and both gap paths move together, and are scaled together below; leaving
    // one out would put the openings or notches beside the wall.
    if (ownBitmap) {
        Matrix m;
        m.Translate(-bounds.X, -bounds.Y);
        path->Transform(&m);
        clicks->Transform(&m);
        opening.Transform(&m);
        shadowGap.Transform(&m);
    }

    if (beingDrawn)
        AddDrawingPiece(path.get(), widths, properties.m_size, graphics, scale, false);

    if (path->GetPointCount() == 0)
        return;
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    path->Transform(&scaling);
    clicks->Transform(&scaling);
    opening.Transform(&scaling);
    shadowGap.Transform(&scaling);

    if (beingDrawn) {
        // Measured after the zoom, so previewBounds is in scaled units here.
        if (!itemfigures::IsUnsetEither(startingPoint) || (toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize))
            path->GetBounds(&previewBounds);
        else
            previewBounds = kEmpty;
    }

    bool editing;
    if (beingDrawn && live)
        editing = true;
    else
        editing = appData.m_bDragging || (appData.GetTool() == TOOL_POINTS_EDIT && selected);

    std::vector<std::vector<double>> angles;
    std::vector<std::vector<PointF>> clickPoints;
    if (properties.m_showNotches) {
        // The angles and click points come from paths already scaled, so the notches need no
        // further conversion of position.
        GetColumnAngles(&angles, path.get(), clicks.get());
        std::vector<std::vector<BYTE>> types;
        GetPathDataFromMultiPath(clicks.get(), clickPoints, types);
    }
    // Flattened after the zoom and after the angles were read. The allowed error of 0.25 then
    // holds in the final size; flattened before a zoom of 4 it would grow to a full unit.
    path->Flatten(nullptr, 0.25f);

    const RectF area(static_cast<REAL>(bounds.X * scale), static_cast<REAL>(bounds.Y * scale),
                     static_cast<REAL>(bounds.Width * scale), static_cast<REAL>(bounds.Height * scale));
    DrawWallPath(graphics, path.get(), clicks.get(), &angles, &opening, &shadowGap, CWallProperties(properties),
                 widths, properties.m_stroke, scale, area, false, editing, ownBitmap);
    // Drawn after the wall body, so that the notches lie on top of it.
    DrawWallNotches(graphics, &clickPoints, &angles, properties, widths, editing, scale);

    // Point editing shows the middle line of the wall over the finished drawing.
    if (appData.GetTool() == TOOL_POINTS_EDIT && selected) {
        Pen pen(Color(0xFF000000), static_cast<REAL>(2.0 * scale));
        itempens::SetRoundPen(pen);
        graphics->DrawPath(&pen, path.get());
    }
}

void CWallItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    // The export strokes the segments in the fill's colour, with its opacity worked into the
    // colour and its style used as the dash style.
    StrokeSegments(graphics, scale, itempens::WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()),
                   static_cast<DashStyle>(properties.m_fill.GetStyle()));
}
