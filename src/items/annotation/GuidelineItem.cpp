/*
 * Draws and hit-tests one straight line that runs the full width or height of the map, and stores
 * it in the map archive. The line is fully given by an axis flag and one coordinate in map pixels;
 * Draw scales that coordinate, while ContainsPoint compares it with a map point directly. Colour,
 * size and dash style come from the properties record, which changes through SetProperties or
 * assignment and is read afresh on each draw and hit test.
 */
#include "items/annotation/GuidelineItem.h"

#include <algorithm>

#include "archive/files/XMLArchive.h"

using namespace Gdiplus;

namespace {

// Floor for the grab width, not for drawing: Draw takes the raw line size, so a line of size 1 is
// drawn 1 wide but hit-tested as 4.
constexpr double kMinPenWidth = 4.0;

}  // namespace

CGuidelineItem::CGuidelineItem()
{
    InitKind();
    segmentEditable = false;
    startingPoint = PointF(-1.0f, -1.0f);
}

// Shared by the constructor and the assignment, which calls it after the base part has been copied
// so that the kind settings hold whatever the base copied.
void CGuidelineItem::InitKind()
{
    itemType = ITEM_GUIDELINE;
    pathType = PATH_KIND_POINT;
    boundingBox.SetCornerHandlesOnly(true);
}

CGuidelineItem::CGuidelineItem(const CGuidelineItem& source) : CItem(source)
{
    *this = source;
}

CGuidelineItem& CGuidelineItem::operator=(const CGuidelineItem& source)
{
    if (this == &source)
        return *this;
    CItem::operator=(source);
    InitKind();
    startingPoint = source.startingPoint;
    selected = source.selected;
    mapProperties = source.mapProperties;
    properties = source.properties;  // flag word and guarded line; the name stays
    position = source.position;
    isVertical = source.isVertical;
    return *this;
}

CItem* CGuidelineItem::Clone()
{
    auto* copy = new CGuidelineItem();
    *copy = *this;
    return copy;
}

void CGuidelineItem::SetPosition(PointF point, bool)
{
    // The shift is the difference between target and centroid, so a centroid at (10, 10) and a
    // point at (15, 30) translate by (5, 20).
    const PointF centre = FindCentroid(nullptr);
    Matrix move;
    move.Translate(point.X - centre.X, point.Y - centre.Y);
    CItem::Transform(&move, false);
}

CItemProperties* CGuidelineItem::GetProperties()
{
    return &properties;
}

void CGuidelineItem::Draw(Graphics* graphics, bool, bool, double scale)
{
    if (graphics == nullptr)
        return;
    const CPropertyOutline line = properties.GetLineProperties();
    // Device pixels: the line keeps its width at every zoom.
    Pen pen(line.GetColorWithAlpha(), static_cast<REAL>(line.GetSize()));
    pen.SetDashStyle(static_cast<DashStyle>(line.GetStyle()));
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    // With position 100, scale 0.5 and a map 800 high, a vertical line runs from (50, 0) to (50,
    // 400).
    const REAL p = static_cast<REAL>(position * scale);
    if (isVertical)
        graphics->DrawLine(&pen, p, 0.0f, p, static_cast<REAL>(mapProperties.m_size.GetHeight() * scale));
    else
        graphics->DrawLine(&pen, 0.0f, p, static_cast<REAL>(mapProperties.m_size.GetWidth() * scale), p);
}

bool CGuidelineItem::ContainsPoint(PointF point, CAppData data)
{
    WriteAppData() = data;
    // Dividing by the zoom turns device pixels into map pixels, so the grab band looks equally
    // wide at any zoom. Size 1 at zoom 2 gives 4 / 2 * 0.5, or 1 map pixel on each side. The zoom
    // must not be zero.
    const double h = GetPenWidth() / data.GetZoom() * 0.5;
    const double v = isVertical ? point.X : point.Y;
    return v >= position - h && v <= position + h;
}

double CGuidelineItem::GetPenWidth()
{
    return std::max(static_cast<double>(properties.GetLineProperties().GetSize()), kMinPenWidth);
}

bool CGuidelineItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_GUIDELINE)
        return false;
    // The cast is unchecked and relies on the item type test above.
    const auto* given = static_cast<CGuidelineProperties*>(record);
    // The outline comparison leaves the colour's alpha out.
    if (propertiesLocked || given->GetLineProperties() == properties.GetLineProperties())
        return false;
    properties = *given;
    properties.ResetFlags();  // main, name, line and texture flag words all set
    return true;
}

void CGuidelineItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool)
{
    ar.StartObjectGroup(ITEM_GUIDELINE);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, false);
    if (ar.IsStoring()) {
        ar.AddAttribute(XMLAttributeVLT::Position, position);
        ar.AddAttribute(XMLAttributeVLT::GuidelineIsVertical, isVertical);
    } else {
        ar.LoadAttribute(XMLAttributeVLT::Position, position);
        ar.LoadAttribute(XMLAttributeVLT::GuidelineIsVertical, isVertical);
    }
    // The record is read or written after the two attributes and inside the group, in the same
    // order both ways. The map size is not stored here; it arrives through SetMapProperties.
    properties.Serialize(ar);
    ar.EndObjectGroup();
}
