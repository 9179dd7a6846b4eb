// CLandmassItem: its rectangles (the outline's, with the shoreline's reach, with the children
// that stand beyond the coast) and the cache of the outline's bounds.
#include <algorithm>
#include <cmath>

#include "items/annotation/LabelItem.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DirtyRect.h"
#include "items/landmass/ChildBoxes.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

// The kinds that may stand beyond the coast, in the order their bounds are joined.
constexpr ItemType kOutlyingKinds[] = {ITEM_FEATURE,  ITEM_LABEL,    ITEM_BOUNDARY, ITEM_BRIDGE,      ITEM_CITY_WALL,
                                       ITEM_RAILROAD, ITEM_BUILDING, ITEM_WALL,     ITEM_TRAVEL_ROUTE};

// Bounds that no cached bitmap can hold (not finite, or past the bitmap limits; only far
// coordinates of a damaged file give a child such bounds). Such a child is never composed, so it
// does not widen the combined bitmap, which would then be too large itself and leave the whole
// landmass out.
bool BeyondAnyBitmap(const RectF& r)
{
    INT width = 0, height = 0;
    const RectF atLeastOnePixel(r.X, r.Y, std::max(r.Width, 1.0f), std::max(r.Height, 1.0f));
    return !std::isfinite(r.X) || !std::isfinite(r.Y) || !CachedBitmapSize(atLeastOnePixel, width, height);
}

// Whole pixels that hold the rectangle: left and top down, right and bottom up.
RectF WholePixels(const RectF& r)
{
    const double left = std::floor(static_cast<double>(r.X));
    const double top = std::floor(static_cast<double>(r.Y));
    const double right = std::ceil(static_cast<double>(r.X) + r.Width);
    const double bottom = std::ceil(static_cast<double>(r.Y) + r.Height);
    return RectF(static_cast<REAL>(left), static_cast<REAL>(top), static_cast<REAL>(right - left),
                 static_cast<REAL>(bottom - top));
}

// What a child that may stand beyond the coast draws on the map: a label's letters past its
// bounds too.
RectF DrawnReach(CItem* child, ItemType kind)
{
    if (kind == ITEM_LABEL)
        if (auto* label = dynamic_cast<CLabelItem*>(child))
            return label->GetDrawnReach();
    const RectF turned = child->GetRotatedBounds();
    if (kind == ITEM_FEATURE) {
        // with the art a feature draws past its bounds
        const RectF dangle = child->GetDangle();
        if (dangle.Width != 0.0f && dangle.Height != 0.0f)
            return JoinRects(turned, dangle);
    }
    return turned;
}

RectF Grow(const RectF& r, double by)
{
    const REAL d = static_cast<REAL>(by);
    return RectF(r.X - d, r.Y - d, r.Width + 2 * d, r.Height + 2 * d);
}

} // namespace

RectF CLandmassItem::GetBounds(bool rotated)
{
    if (baseLandmass) {
        cachedBounds = RectF(0.0f, 0.0f, static_cast<REAL>(baseSize.GetWidth()), static_cast<REAL>(baseSize.GetHeight()));
        return cachedBounds;
    }
    const bool cacheValid = cachedBounds.X != -1.0f && cachedBounds.Y != -1.0f;
    if (cacheValid && !rotated)
        return WholePixels(cachedBounds);
    const double w = properties.m_outline.GetShow() ? properties.m_outline.GetSize() : 0.0;
    GraphicsPath* flat = outline->Clone();
    flat->Flatten(nullptr, 0.25f);
    RectF result;
    if (!cacheValid) {
        RectF plain;
        flat->GetBounds(&plain);
        cachedBounds = Grow(plain, w);
        result = cachedBounds;
    }
    if (rotated) {
        if (rotationAngle != 0.0) {
            Matrix turn;
            turn.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
            flat->Transform(&turn);
        }
        RectF turned;
        flat->GetBounds(&turned);
        result = Grow(turned, w);
    }
    delete flat;
    return WholePixels(result);
}

RectF CLandmassItem::GetBoundsWithDangle()
{
    return BoundsWithOutlying([](CItem* child, ItemType kind) {
        return kind == ITEM_FEATURE ? DrawnReach(child, kind) : child->GetRotatedBounds();
    });
}

RectF CLandmassItem::GetCombinedPictureBounds()
{
    return BoundsWithOutlying(&DrawnReach);
}

RectF CLandmassItem::BoundsWithOutlying(RectF (*reachOf)(CItem*, ItemType))
{
    RectF result = GetBounds(false);
    if (baseLandmass)
        return result;
    for (ItemType kind : kOutlyingKinds)
        for (CItem* child : lists[kind]) {
            const RectF reach = reachOf(child, kind);
            if (!BeyondAnyBitmap(reach))
                result = JoinRects(result, reach);
        }
    return result;
}

RectF CLandmassItem::GetCombinedPictureBoundsAround(const RectF& dirty)
{
    if (baseLandmass)
        return GetBounds(false);
    if (dangleBoxes == nullptr)
        dangleBoxes = std::make_unique<CChildBoxes>(&DrawnReach);
    // Joined in the same order as GetCombinedPictureBounds joins them, to the same rectangle.
    RectF result = GetBounds(false);
    for (ItemType kind : kOutlyingKinds)
        for (const RectF& reach : dangleBoxes->Measured(kind, lists[kind], dirty))
            if (!BeyondAnyBitmap(reach))
                result = JoinRects(result, reach);
    return result;
}

RectF CLandmassItem::GetBoundsWithShoreline(double reach)
{
    RectF result = GetRotatedBounds();
    if (reach > 0.0)
        result = Grow(result, reach);
    for (ItemType kind : kOutlyingKinds)
        for (CItem* child : lists[kind])
            result = JoinRects(result, DrawnReach(child, kind));
    return result;
}

RectF CLandmassItem::GetRotatedBoundsWithShoreline(double reach)
{
    const RectF box = boundingBox.GetBounds(rotationAngle);
    return Grow(box, reach > 0.0 ? std::trunc(reach) : 1.0);
}

RectF CLandmassItem::GetSelectionRectWithShoreline(double reach)
{
    if (selected)
        return GetBoundsWithShoreline(reach);
    if (IsChildSelected())
        return GetSelectionRect(false);
    return RectF(0.0f, 0.0f, 0.0f, 0.0f);
}
