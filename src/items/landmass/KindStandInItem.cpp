/*
 * Gives an item of whatever kind a plain body: one path, stroked or filled in a flat colour, and a
 * record that takes the kind's properties. The kind given at construction picks a path kind, and
 * that decides how bounds, hit test and drawing treat the path. The item owns its path through a
 * raw pointer, so copying, assigning and destroying handle it by hand. Methods that change the
 * path recompute the bounding box afterwards.
 */
#include "items/landmass/KindStandInItem.h"

#include "archive/XMLArchive.h"
#include "items/core/ItemRecord.h"
#include "items/landmass/SelectedRecords.h"

using namespace Gdiplus;


CKindStandInItem::CKindStandInItem(ItemType type)
    : itemPath(new GraphicsPath())
    , record(MakeDefaultRecord(type))
{
    itemType = type;
    pathType = PathKindOf(type);
    segmentEditable = pathType != PATH_KIND_POINT;
    lightBlockingCapable = type == ITEM_CLOSED_AREA || type == ITEM_CORRIDOR || type == ITEM_WALL ||
                           type == ITEM_CITY_WALL || type == ITEM_BUILDING;
}

// The path and record are cloned, not shared, since each item frees its own.
CKindStandInItem::CKindStandInItem(const CKindStandInItem& source)
    : CItem(source)
    , itemPath(source.itemPath->Clone())
    , record(source.record ? source.record->Clone() : nullptr)
{
    itemType = source.itemType;
    pathType = source.pathType;
    segmentEditable = source.segmentEditable;
    lightBlockingCapable = source.lightBlockingCapable;
    selected = source.selected;
    toolSettings = source.toolSettings;
}

CKindStandInItem& CKindStandInItem::operator=(const CKindStandInItem& source)
{
    // Without this, assigning an item to itself would delete the path and then clone the deleted
    // one.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = source.itemType;
    pathType = source.pathType;
    segmentEditable = source.segmentEditable;
    lightBlockingCapable = source.lightBlockingCapable;
    toolSettings = source.toolSettings;
    delete itemPath;
    itemPath = source.itemPath->Clone();
    record.reset(source.record ? source.record->Clone() : nullptr);
    return *this;
}

CKindStandInItem::~CKindStandInItem()
{
    delete itemPath;
}

PathKind CKindStandInItem::PathKindOf(ItemType type)
{
    switch (type) {
    case ITEM_BOUNDARY:
    case ITEM_RIVER:
    case ITEM_ROAD:
    case ITEM_TRAVEL_ROUTE:
    case ITEM_WALL:
    case ITEM_PATH:
    case ITEM_STREAM:
    case ITEM_RAILROAD:
    case ITEM_LINE:
    case ITEM_CITY_WALL:
    case ITEM_BRIDGE:
        return PATH_KIND_OPEN;
    case ITEM_STAIRS:
    case ITEM_DOOR_WINDOW:
    case ITEM_WALL_TOWER:
    case ITEM_LIGHT_SOURCE:
    case ITEM_WINDROSE:
    case ITEM_LABEL:
    case ITEM_FEATURE:
    case ITEM_LINK:
        return PATH_KIND_POINT;
    // Kinds not listed count as areas, so a new line or point kind needs a case above, or it is
    // filled and tested as a closed shape.
    default:
        return PATH_KIND_CLOSED;
    }
}

ARGB CKindStandInItem::ColourOf(ItemType type)
{
    // Spread the kinds over the hue circle so that neighbouring kinds differ.
    const unsigned k = static_cast<unsigned>(type);
    // The factors are odd, so each channel takes 256 different values before it repeats. Kind 2
    // gives r 194, g 186, b 146, that is 0xFFC2BA92.
    const unsigned r = (k * 97u) % 256u, g = (k * 53u + 80u) % 256u, b = (k * 181u + 40u) % 256u;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

CItem* CKindStandInItem::Clone()
{
    return new CKindStandInItem(*this);
}

RectF CKindStandInItem::GetBounds(bool)
{
    RectF b;
    itemPath->GetBounds(&b);
    // The path's own box leaves out the stroke: a level line would have no height. Half the line
    // width on each side makes it kLineWidth high.
    if (pathType == PATH_KIND_OPEN) {
        const REAL h = static_cast<REAL>(kLineWidth / 2.0);
        b = RectF(b.X - h, b.Y - h, b.Width + 2 * h, b.Height + 2 * h);
    }
    return b;
}

bool CKindStandInItem::ContainsPoint(PointF point, CAppData)
{
    if (itemPath->GetPointCount() == 0)
        return false;
    // An open path is hit on its stroke only; IsVisible would take the area it encloses as if it
    // were closed.
    if (pathType == PATH_KIND_OPEN)
        return PathOutlineContainsPoint(itemPath, point, kLineWidth);
    return itemPath->IsVisible(point) != FALSE;
}

PointF CKindStandInItem::GetStartingPoint()
{
    if (itemPath->GetPointCount() > 0) {
        // GetPathPoints fails unless the array holds every point, so all are copied to read the
        // first.
        std::vector<PointF> points(static_cast<size_t>(itemPath->GetPointCount()));
        itemPath->GetPathPoints(points.data(), static_cast<INT>(points.size()));
        return points.front();
    }
    return startingPoint;
}

void CKindStandInItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    if (graphics == nullptr || itemPath->GetPointCount() == 0)
        return;
    GraphicsPath* p = itemPath->Clone();
    Matrix m;
    if (ownBitmap) {
        const RectF b = GetBounds(false);
        // Moves the item to the bitmap's origin by whole units, keeping the fraction: a left edge
        // at 12.7 goes to 0.7.
        m.Translate(-std::trunc(b.X), -std::trunc(b.Y));
    }
    // Appended, so that the scale follows the move: at scale 2 that edge lands at 1.4. Prepended,
    // it would land at 13.4.
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale), MatrixOrderAppend);
    p->Transform(&m);
    const Color colour(ColourOf(itemType));
    if (pathType == PATH_KIND_OPEN) {
        // Transforming the path does not widen the pen, so its width is scaled here.
        Pen pen(colour, static_cast<REAL>(kLineWidth * scale));
        graphics->DrawPath(&pen, p);
    } else {
        SolidBrush brush(colour);
        graphics->FillPath(&brush, p);
    }
    delete p;
}

void CKindStandInItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    // The path goes by address, so that a read can put another in its place.
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, &itemPath);
    if (!ar.IsStoring()) {
        // The box cached before the read belongs to the old path; it is reset before the new one
        // is computed.
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
        RecomputeBoundingBox();
    }
}

void CKindStandInItem::Join(CItem* other)
{
    AddOpenPathItem(other, true, false);
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), RectF());
}

void CKindStandInItem::SetRect(RectF rect)
{
    itemPath->Reset();
    itemPath->AddRectangle(rect);
    // The click path gets the same outline, so both have to be changed together.
    clickPath->Reset();
    clickPath->AddRectangle(rect);
    startingPoint = PointF(rect.X, rect.Y);
    RecomputeBoundingBox();
}

void CKindStandInItem::SetPolyline(const std::vector<PointF>& points)
{
    itemPath->Reset();
    clickPath->Reset();
    // A line needs two points. With one, both paths stay empty and GetStartingPoint falls back on
    // startingPoint, set below; with none, the former start stays.
    if (points.size() >= 2) {
        itemPath->AddLines(points.data(), static_cast<INT>(points.size()));
        clickPath->AddLines(points.data(), static_cast<INT>(points.size()));
    }
    if (!points.empty())
        startingPoint = points.front();
    RecomputeBoundingBox();
}

bool CKindStandInItem::SetProperties(CItemProperties* properties)
{
    // Refused properties leave the item unchanged; those of another kind do not fit this record.
    if (properties == nullptr || record == nullptr || propertiesLocked || properties->GetItemType() != itemType)
        return false;
    record->SetProperties(properties);
    // Rendered again only after the record has the new values.
    PreRenderItem(false, wxString(), RectF());
    return true;
}
