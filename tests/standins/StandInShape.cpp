/*
 * Implements a simple map item on top of a chosen base class: one GDI+ path holds its geometry and
 * a record holds its properties. SetRect and SetPolyline rebuild the path together with the base's
 * click path; bounds, hit test, starting point and drawing then read it. The base's path type
 * picks between two treatments throughout: an open path counts as a line of kLineWidth, other
 * kinds as a filled area. The object owns the path through a raw pointer, so copying clones it and
 * the destructor deletes it.
 */
#include "items/landmass/StandInShape.h"

#include <cmath>

#include "items/core/parent/ParentItem.h"
#include "items/landmass/SelectedRecords.h"

using namespace Gdiplus;

template <class Base>
CStandInShape<Base>::CStandInShape(ItemType type)
    : itemPath(new GraphicsPath())
    , record(MakeDefaultRecord(type))
{
}

template <class Base>
CStandInShape<Base>::CStandInShape(const CStandInShape& source)
    : Base(source)
    , toolSettings(source.toolSettings)
    , itemPath(source.itemPath->Clone())
    , record(source.record ? source.record->Clone() : nullptr)
{
    // Assigned after the base's copy constructor has run, so these values hold whatever that
    // constructor does with them.
    this->itemType = source.itemType;
    this->pathType = source.pathType;
    this->segmentEditable = source.segmentEditable;
    this->lightBlockingCapable = source.lightBlockingCapable;
    this->selected = source.selected;
}

template <class Base>
CStandInShape<Base>& CStandInShape<Base>::operator=(const CStandInShape& source)
{
    // Without this test, assigning an item to itself would delete the path and then clone the
    // deleted one.
    if (this == &source)
        return *this;
    Base::operator=(source);
    this->itemType = source.itemType;
    this->pathType = source.pathType;
    this->lightBlockingCapable = source.lightBlockingCapable;
    toolSettings = source.toolSettings;
    delete itemPath;
    itemPath = source.itemPath->Clone();
    record.reset(source.record ? source.record->Clone() : nullptr);
    return *this;
}

template <class Base>
CStandInShape<Base>::~CStandInShape()
{
    delete itemPath;
}

// The multipliers are odd, so each channel runs through 256 values before it repeats. Kind 0 gives
// 0xFF005028 and kind 1 gives 0xFF6185DD.
template <class Base>
ARGB CStandInShape<Base>::ColourOf(ItemType type)
{
    // Spread the kinds over the hue circle so that neighbouring kinds differ.
    const unsigned k = static_cast<unsigned>(type);
    const unsigned r = (k * 97u) % 256u, g = (k * 53u + 80u) % 256u, b = (k * 181u + 40u) % 256u;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

template <class Base>
RectF CStandInShape<Base>::GetBounds(bool)
{
    RectF b;
    itemPath->GetBounds(&b);
    if (this->pathType == PATH_KIND_OPEN) {
        // GDI+ reports the bare geometry here, so half the line width is added on each side: with
        // a width of 4, a span from 10 to 20 becomes 8 to 22.
        const REAL h = static_cast<REAL>(kLineWidth / 2.0);
        b = RectF(b.X - h, b.Y - h, b.Width + 2 * h, b.Height + 2 * h);
    }
    return b;
}

template <class Base>
bool CStandInShape<Base>::ContainsPoint(PointF point, CAppData)
{
    if (itemPath->GetPointCount() == 0)
        return false;
    if (this->pathType == PATH_KIND_OPEN)
        return this->PathOutlineContainsPoint(itemPath, point, kLineWidth);
    return itemPath->IsVisible(point) != FALSE;
}

template <class Base>
PointF CStandInShape<Base>::GetStartingPoint()
{
    if (itemPath->GetPointCount() > 0) {
        std::vector<PointF> points(static_cast<size_t>(itemPath->GetPointCount()));
        itemPath->GetPathPoints(points.data(), static_cast<INT>(points.size()));
        return points.front();
    }
    // Reached with an empty path, for example after SetPolyline got a single point, which it keeps
    // only as the starting point.
    return this->startingPoint;
}

template <class Base>
void CStandInShape<Base>::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    if (graphics == nullptr || itemPath->GetPointCount() == 0)
        return;
    // The transform works on a clone, so drawing leaves the item's own geometry unchanged.
    GraphicsPath* p = itemPath->Clone();
    Matrix m;
    if (ownBitmap) {
        const RectF b = this->GetBounds(false);
        m.Translate(-std::trunc(b.X), -std::trunc(b.Y));
    }
    // Appending scales after the shift. A left edge at 12.7 moves to 0.7 and, at scale 2, lands at
    // 1.4.
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale), MatrixOrderAppend);
    p->Transform(&m);
    const Color colour(ColourOf(this->itemType));
    if (this->pathType == PATH_KIND_OPEN) {
        Pen pen(colour, static_cast<REAL>(kLineWidth * scale));
        graphics->DrawPath(&pen, p);
    } else {
        SolidBrush brush(colour);
        graphics->FillPath(&brush, p);
    }
    delete p;
}

template <class Base>
bool CStandInShape<Base>::SetProperties(CItemProperties* properties)
{
    if (properties == nullptr || record == nullptr || this->propertiesLocked ||
        properties->GetItemType() != this->itemType)
        return false;
    record->SetProperties(properties);
    this->PreRenderItem(false, wxString(), RectF());
    return true;
}

template <class Base>
void CStandInShape<Base>::Join(CItem* other)
{
    this->AddOpenPathItem(other, true, false);
    this->cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    this->RecomputeBoundingBox();
    this->PreRenderItem(false, wxString(), RectF());
}

template <class Base>
void CStandInShape<Base>::SetRect(RectF rect)
{
    itemPath->Reset();
    itemPath->AddRectangle(rect);
    this->clickPath->Reset();
    this->clickPath->AddRectangle(rect);
    this->startingPoint = PointF(rect.X, rect.Y);
    this->RecomputeBoundingBox();
}

template <class Base>
void CStandInShape<Base>::SetPolyline(const std::vector<PointF>& points)
{
    itemPath->Reset();
    this->clickPath->Reset();
    // A line needs two points; with fewer, both paths stay empty and the item can't be hit or
    // drawn.
    if (points.size() >= 2) {
        itemPath->AddLines(points.data(), static_cast<INT>(points.size()));
        this->clickPath->AddLines(points.data(), static_cast<INT>(points.size()));
    }
    if (!points.empty())
        this->startingPoint = points.front();
    this->RecomputeBoundingBox();
}

// The member definitions live in this source file, so a further base class needs its own line here
// to link.
template class CStandInShape<CItem>;
template class CStandInShape<CParentItem>;
