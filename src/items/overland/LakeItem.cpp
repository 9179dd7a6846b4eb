// CLakeItem stand-in: the river-update flag and a flat outline.
#include "items/overland/LakeItem.h"

#include <cmath>

#include "items/core/ItemRecord.h"

CLakeItem::CLakeItem()
    : riverUpdate(false)
    , itemPath(new Gdiplus::GraphicsPath())
{
    itemType = ITEM_WATER;
    pathType = PATH_KIND_CLOSED;
}

CLakeItem::CLakeItem(const CLakeItem& source)
    : CItem(source)
    , riverUpdate(false)
    , itemPath(source.itemPath->Clone())
{
    itemType = ITEM_WATER;
    selected = source.selected;
}

CLakeItem& CLakeItem::operator=(const CLakeItem& source)
{
    if (this == &source)
        return *this;
    CItem::operator=(source);
    riverUpdate = false;
    delete itemPath;
    itemPath = source.itemPath->Clone();
    return *this;
}

CItem* CLakeItem::Clone()
{
    return new CLakeItem(*this);
}

void CLakeItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, &itemPath);
}

CLakeItem::~CLakeItem()
{
    delete itemPath;
}

Gdiplus::RectF CLakeItem::GetBounds(bool)
{
    Gdiplus::RectF b;
    itemPath->GetBounds(&b);
    return b;
}

bool CLakeItem::ContainsPoint(Gdiplus::PointF point, CAppData)
{
    return itemPath->GetPointCount() > 0 && itemPath->IsVisible(point) != FALSE;
}

void CLakeItem::Draw(Gdiplus::Graphics* graphics, bool, bool ownBitmap, double scale)
{
    if (graphics == nullptr || itemPath->GetPointCount() == 0)
        return;
    Gdiplus::GraphicsPath* p = itemPath->Clone();
    Gdiplus::Matrix m;
    if (ownBitmap) {
        const Gdiplus::RectF b = GetBounds(false);
        m.Translate(-std::trunc(b.X), -std::trunc(b.Y));
    }
    m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale), Gdiplus::MatrixOrderAppend);
    p->Transform(&m);
    Gdiplus::SolidBrush brush{Gdiplus::Color(kWaterColour)};
    graphics->FillPath(&brush, p);
    delete p;
}

void CLakeItem::SetRect(Gdiplus::RectF rect)
{
    itemPath->Reset();
    itemPath->AddRectangle(rect);
    clickPath->Reset();
    clickPath->AddRectangle(rect);
    startingPoint = Gdiplus::PointF(rect.X, rect.Y);
    RecomputeBoundingBox();
}
