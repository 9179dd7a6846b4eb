/*
 * Draws and hit-tests a small marker whose whole geometry is one point, position. The bounds,
 * centroid and box are all derived from that point, so code that moves it must call RefreshBox
 * afterwards, as SetPosition, Transform, TransformProjection and loading do. While previewPoint is
 * set, Draw puts the marker there instead, but hits and bounds still follow position.
 */
#include "items/annotation/LinkItem.h"

#include <cmath>

#include "archive/files/XMLArchive.h"
#include "items/core/BaseProjection.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// A link at (100, 50) has the box from (92, 42) with sides of 17, reaching (109, 59). These are
// item units and do not vary with zoom.
constexpr float kHalfBox = 8.0f;
constexpr float kBoxSide = 17.0f;
// The transform tool's extra hit margin, device pixels.
constexpr double kTransformMargin = 7.0;

// A point counts as unset as soon as either coordinate is exactly -1, not only when both are.
bool IsSet(PointF p)
{
    return p.X != -1.0f && p.Y != -1.0f;
}

RectF Union(const RectF& a, const RectF& b)
{
    RectF out;
    RectF::Union(out, a, b);
    return out;
}

}  // namespace

CLinkItem::CLinkItem() : iconSize(16.0f, 16.0f), position(-1.0f, -1.0f)
{
    itemType = ITEM_LINK;
    pathType = PATH_KIND_POINT;
}

CLinkItem::CLinkItem(const CLinkItem& source)
    : CItem(source), properties(source.properties), iconSize(source.iconSize), position(source.position)
{
    itemType = ITEM_LINK;
    // A copy is a placed link, never one in preview: the (0, 0) a copied item starts with would
    // count as a preview point and draw its marker about the map's corner.
    previewPoint = PointF(-1.0f, -1.0f);
}

CLinkItem& CLinkItem::operator=(const CLinkItem& source)
{
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_LINK;
    properties = source.properties;
    iconSize = source.iconSize;
    position = source.position;
    return *this;
}

CItem* CLinkItem::Clone()
{
    // Goes through the copy constructor, so the clone has no preview point; assignment leaves that
    // field to CItem.
    return new CLinkItem(*this);
}

CItemProperties* CLinkItem::GetProperties()
{
    return &properties;
}

void CLinkItem::RefreshBox()
{
    boundingBox.Set(GetBounds(true), GetTightBounds(true), rotationAngle, FindCentroid(nullptr), 1.0);
}

void CLinkItem::SetPosition(PointF point, bool)
{
    position = point;
    RefreshBox();
}

RectF CLinkItem::ProcessTransformTool(PointF from, PointF to, bool, bool, bool, CItem*)
{
    // Only the difference between the points counts: dragging from (10, 10) to (15, 12) moves the
    // link by (5, 2), wherever it was grabbed. The flags and the item are ignored.
    Matrix move;
    move.Translate(to.X - from.X, to.Y - from.Y);
    return Transform(&move, false);
}

void CLinkItem::SetSelected(bool select, PointF, CAppData data)
{
    selected = select;
    WriteAppData() = data;
}

int CLinkItem::ProcessTransformEditMouseOver(PointF point, bool*)
{
    // Starts from the stored app data because ContainsPoint takes the zoom from its argument; only
    // the tested point is replaced. The bool pointer is never written.
    CAppData data = appData;
    data.m_ptDown = point;
    return ContainsPoint(data) ? 1 : 0;
}

void CLinkItem::Draw(Graphics* graphics, bool, bool, double scale)
{
    if (graphics == nullptr)
        return;
    const int alpha = AlphaOfOpacity(properties.GetOpacity());
    const Color colour = properties.GetColor();
    SolidBrush brush(Color(static_cast<BYTE>(alpha), colour.GetR(), colour.GetG(), colour.GetB()));
    // The side is cut to a whole number before it is halved: scale 1.3 gives 20.8, so side 20 and
    // half 10, and a centre at 100 puts the left edge at 130 - 10 = 120.
    const int side = static_cast<int>(16.0 * scale);
    const int half = side / 2;
    const bool preview = IsSet(previewPoint);
    const PointF centre = preview ? previewPoint : position;
    const float x = static_cast<float>(centre.X * scale - half);
    const float y = static_cast<float>(centre.Y * scale - half);
    const float s = static_cast<float>(side);
    // Recorded in scaled coordinates, and set even when the shape is one the switch does not draw.
    if (preview)
        previewBounds = RectF(x, y, s, s);
    switch (properties.GetShape()) {
    case LINK_TYPE_TRIANGLE: {
        const PointF corners[3] = {PointF(static_cast<float>(centre.X * scale), y), PointF(x, y + s),
                                   PointF(x + s, y + s)};
        graphics->FillPolygon(&brush, corners, 3, FillModeAlternate);
        break;
    }
    case LINK_TYPE_SQUARE:
        graphics->FillRectangle(&brush, x, y, s, s);
        break;
    case LINK_TYPE_CIRCLE:
        graphics->FillEllipse(&brush, x, y, s, s);
        break;
    default:
        break;
    }
}

bool CLinkItem::ContainsPoint(CAppData data)
{
    RectF box = GetBounds(false);
    if (appData.GetTool() == TOOL_TRANSFORM) {
        // The margin is divided by the zoom to stay constant on screen: at zoom 2 it is 3.5 on
        // each side, so the box of 17 becomes 24. The tool is read from the item's own app data,
        // but the zoom and the point from the argument.
        const float e = static_cast<float>(kTransformMargin / data.GetZoom());
        box = RectF(box.X - e, box.Y - e, box.Width + 2 * e, box.Height + 2 * e);
    }
    GraphicsPath path;
    path.AddRectangle(box);
    return path.IsVisible(data.m_ptDown) != FALSE;
}

bool CLinkItem::ContainsPoint(PointF point, CAppData)
{
    GraphicsPath path;
    path.AddRectangle(GetBounds(false));
    return path.IsVisible(point) != FALSE;
}

RectF CLinkItem::Transform(Matrix* matrix, bool)
{
    // Taken before the move, so that the returned union covers both the old and the new place. A
    // null matrix leaves the position alone and returns the current bounds.
    const RectF before = GetBounds(false);
    if (matrix != nullptr) {
        PointF p = position;
        matrix->TransformPoints(&p, 1);
        position = p;
    }
    RefreshBox();
    return Union(before, GetBounds(false));
}

RectF CLinkItem::GetBounds(bool)
{
    return RectF(position.X - kHalfBox, position.Y - kHalfBox, kBoxSide, kBoxSide);
}

PointF CLinkItem::FindCentroid(GraphicsPath*)
{
    // Gives the centre of the box after its corner is cut to whole units: (100.6, 50.2) yields
    // (100, 50). Truncation goes towards zero, so a coordinate of 5.5 yields 6. The path argument
    // is ignored.
    return PointF(std::trunc(position.X - kHalfBox) + kHalfBox, std::trunc(position.Y - kHalfBox) + kHalfBox);
}

void CLinkItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    if (from == nullptr || to == nullptr)
        return;
    // Starting from NaN means that a Reverse which leaves its outputs untouched also fails the
    // range test, and the link then stays where it was.
    double latitude = std::nan("");
    double longitude = std::nan("");
    from->Reverse(position, latitude, longitude);
    // Written so that NaN fails every test.
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0))
        return;
    position = to->Forward(latitude, longitude);
    RefreshBox();
}

void CLinkItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(ITEM_LINK);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    if (ar.IsStoring())
        ar.AddAttribute(XMLAttributeVLT::Position, position);
    else
        ar.LoadAttribute(XMLAttributeVLT::Position, position);
    properties.Serialize(ar);
    // The box is derived from position and is not stored here, so it is rebuilt after loading.
    if (!ar.IsStoring())
        RefreshBox();
    ar.EndObjectGroup();
}

bool CLinkItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_LINK)
        return false;
    const CLinkProperties copy = *static_cast<CLinkProperties*>(record);
    if (copy == properties || propertiesLocked)
        return false;
    // Neither the box nor a bitmap needs refreshing: the bounds depend on position alone, and Draw
    // reads the colour, opacity and shape from the record each time.
    properties = copy;
    properties.ResetFlags();  // main and name flag words all set
    return true;
}

bool CLinkItem::IsPreview(CToolSettings)
{
    return IsSet(previewPoint);
}
