// Rooms, corridors and caves: the combined bitmap of an area with everything it holds. The area's
// own bitmap is placed first, then its children in a fixed layer order: the fixtures and features
// cut at the floor's edge (or let out through open doorways), each light source under its light
// mask, then doors, labels and links; last the area's opacity. A changed rectangle is cleared and
// redrawn alone while the bitmap keeps its size; anything else redraws the whole bitmap.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "gdiplus/KeptPixels.h"
#include "items/core/BitmapPart.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DirtyRect.h"
#include "items/dungeon/AreaRendering.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/RoomItem.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// A whole number of map pixels kept inside the int range (0 for a value that is not finite).
int ToInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double low = static_cast<double>(std::numeric_limits<int>::min());
    const double high = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp(value, low, high));
}

// An integer rectangle of map pixels; empty when its width or height is 0.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width == 0 || height == 0; }
    RectF Map() const
    {
        return RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
    }
};

// Every pixel the rectangle touches: its left and top edges down, its right and bottom edges up
// (a rectangle from a half pixel reaches a pixel further than its width rounded up).
PixelRect PixelsOf(const RectF& rect)
{
    const int x = ToInt(std::floor(rect.X)), y = ToInt(std::floor(rect.Y));
    if (rect.Width == 0.0f || rect.Height == 0.0f)
        return {x, y, 0, 0};
    return {x, y, ToInt(std::ceil(double(rect.X) + rect.Width)) - x,
            ToInt(std::ceil(double(rect.Y) + rect.Height)) - y};
}

// What a child covers when it is drawn from its cached bitmap (a parent's combined bitmap at its
// bounds with dangle; features and labels turned), with a pixel to spare for the whole pixels of
// the bitmaps.
RectF Reach(CItem* child)
{
    RectF reach = child->GetBoundsWithDangle();
    const ItemType kind = child->GetItemType();
    if (kind == ITEM_FEATURE || kind == ITEM_LABEL)
        reach = JoinRects(reach, child->GetRotatedBounds());
    reach.Inflate(1.0f, 1.0f);
    return reach;
}

// The shown children of one layer from their cached bitmaps; in a partial update only those that
// reach into the rectangle.
void RenderLayer(const std::vector<CItem*>& list, Graphics* graphics, const RectF* partial)
{
    for (CItem* child : list) {
        if (!child->GetVisibility())
            continue;
        if (partial == nullptr || RectsIntersect(Reach(child), *partial))
            child->RenderItem(graphics);
    }
}

// What differs between rooms, corridors and caves.
struct AreaParts {
    CParentItem& area;
    CDungeonChildLists& children;
    bool cave;    // no doors; lights, labels and links end at the outline
    int opacity;  // percent
    // The area's own share of every light's blockers (not set for caves).
    std::function<void(dungeonarea::AreaLightBase&)> prepareLights;
};

void PreRenderArea(const AreaParts& parts, RectF rect)
{
    CParentItem& area = parts.area;
    CDungeonChildLists& children = parts.children;
    PixelRect r = PixelsOf(rect);
    // A temporary item being drawn has no cells.
    if (area.secondRenderBitmap == nullptr || area.renderBitmap == nullptr)
        return;
    const RectF b = area.GetBounds(false);
    const RectF d = area.GetBoundsWithDangle();

    if (area.appData.m_bDragging) {
        int* acc = area.dragRenderRect;
        RectF running(static_cast<REAL>(acc[0]), static_cast<REAL>(acc[1]), static_cast<REAL>(acc[2]),
                      static_cast<REAL>(acc[3]));
        AddDirtyRect(running, r.Map());
        acc[0] = ToInt(running.X);
        acc[1] = ToInt(running.Y);
        acc[2] = ToInt(running.Width);
        acc[3] = ToInt(running.Height);
    }

    Bitmap*& combined = *area.secondRenderBitmap;
    INT width = 0, height = 0;
    if (!CachedBitmapSize(d, width, height)) {
        // Nothing that could be drawn (no area, or too large to allocate): no bitmap at all.
        delete combined;
        combined = nullptr;
        return;
    }
    const int tBx = ToInt(std::trunc(b.X)), tBy = ToInt(std::trunc(b.Y));
    const int tDx = ToInt(std::trunc(d.X)), tDy = ToInt(std::trunc(d.Y));
    RectF lightTest = rect;
    const bool keep = combined != nullptr && !r.Empty() && static_cast<INT>(combined->GetWidth()) == width &&
                      static_cast<INT>(combined->GetHeight()) == height;
    if (!keep) {
        delete combined;
        // over memory of its own, which a part of it is later redrawn through
        combined = NewClearedBitmapWithPixels(width, height, PixelFormat32bppPARGB);
        if (combined->GetLastStatus() != Ok) {
            delete combined;
            combined = nullptr;
            return;
        }
        // The whole of D: the bitmap's own pixels.
        r = {tDx, tDy, width, height};
        lightTest = d;
    }
    // The bitmap's pixels that are redrawn: those in the changed rectangle, all of them for a
    // new bitmap. They are drawn through a bitmap of their own over them (the clips are those of
    // the whole compose, none cut to the rectangle: see CBitmapPart).
    const long long left = std::max<long long>(0, static_cast<long long>(r.x) - tDx);
    const long long top = std::max<long long>(0, static_cast<long long>(r.y) - tDy);
    const long long right = std::min<long long>(width, static_cast<long long>(r.x) + r.width - tDx);
    const long long bottom = std::min<long long>(height, static_cast<long long>(r.y) + r.height - tDy);
    if (right <= left || bottom <= top)
        return;
    Rect part(static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right - left),
              static_cast<INT>(bottom - top));
    std::optional<CBitmapPart> over;
    Bitmap* target = combined;
    if (part.Width != width || part.Height != height) {
        over.emplace(combined, part);
        target = over->Get();
        if (target == nullptr) {
            // (its pixels out of reach: the whole bitmap is drawn again)
            over.reset();
            target = combined;
            part = Rect(0, 0, width, height);
            lightTest = d;
        }
    }
    // The target's pixel (0, 0) in map pixels.
    const int ox = tDx + part.X, oy = tDy + part.Y;
    const RectF partialRect(static_cast<REAL>(ox), static_cast<REAL>(oy), static_cast<REAL>(part.Width),
                            static_cast<REAL>(part.Height));
    const RectF* partial = keep ? &partialRect : nullptr;

    {
        Graphics graphics(target);
        // The own bitmap's origin is at B.
        graphics.TranslateTransform(static_cast<REAL>(tBx - ox), static_cast<REAL>(tBy - oy));
        CUtilities::SetGraphicsQuality(&graphics, area.appData.m_previewQuality);
        // The whole of D, as the bitmap is drawn whole.
        graphics.SetClip(Rect(tDx - tBx, tDy - tBy, width, height), CombineModeReplace);
        if (*area.renderBitmap == nullptr)
            area.PreRenderItem(false, wxString(), kEmptyRect);
        graphics.Clear(Color(0x00FFFFFF));
        if (Bitmap* own = *area.renderBitmap) {
            const REAL w = static_cast<REAL>(own->GetWidth()), h = static_cast<REAL>(own->GetHeight());
            graphics.DrawImage(own, RectF(0.0f, 0.0f, w, h), 0.0f, 0.0f, w, h, UnitPixel);
        }

        // Map pixels from here on.
        graphics.ResetTransform();
        graphics.TranslateTransform(static_cast<REAL>(-ox), static_cast<REAL>(-oy));
        Region redrawn;  // C0
        graphics.GetClip(&redrawn);

        // The children stay on the floor, except through the doorways of open doors.
        GraphicsPath outline(FillModeAlternate);
        area.GetPerimeterPath(&outline, PERIMETER_INNER);
        if (!parts.cave)
            dungeonarea::UniteOpeningGaps(area, children.doorWins, &outline, nullptr);
        Region floor(&outline);  // C1 in a cave
        floor.Intersect(&redrawn);
        graphics.SetClip(&floor, CombineModeReplace);
        for (const std::vector<CItem*>* layer : {&children.zones, &children.streams, &children.pools, &children.paths,
                                                 &children.structures, &children.stairs, &children.walls,
                                                 &children.features})
            RenderLayer(*layer, &graphics, partial);

        // Rooms and corridors light beyond their walls through the doorways; caves end at the
        // outline.
        const Region* lightBound = parts.cave ? &floor : &redrawn;
        dungeonarea::AreaLightBase base;
        bool prepared = false;
        for (CItem* light : children.lightSources) {
            const bool taken = r.Empty() ? light->GetVisibility() : RectsIntersect(light->GetBounds(false), lightTest);
            if (!taken)
                continue;
            if (!area.appData.m_bDragging) {
                // While dragging the lights are drawn unmasked, under the children's clip.
                if (!prepared && parts.prepareLights)
                    parts.prepareLights(base);
                prepared = true;
                Region mask;
                dungeonarea::BuildLightMask(area, area, children, base, light, 1.0, lightBound, mask);
                graphics.SetClip(&mask, CombineModeReplace);
            }
            light->RenderItem(&graphics);
        }

        graphics.SetClip(lightBound, CombineModeReplace);
        if (!parts.cave)
            RenderLayer(children.doorWins, &graphics, partial);
        RenderLayer(children.labels, &graphics, partial);
        for (CItem* link : children.links) {
            if (!link->GetVisibility() || (partial != nullptr && !RectsIntersect(Reach(link), *partial)))
                continue;
            // A preview left by an interrupted drawing is not shown.
            link->SetPreviewPoint(PointF(-1.0f, -1.0f));
            link->Draw(&graphics, false, false, 1.0);
        }
    }

    over.reset();
    if (parts.opacity != 100) {
        // Bounded as colours are: an opacity beyond 0-100 from a file does not wrap around.
        const BYTE alpha = ColorWithOpacity(Color(), parts.opacity).GetA();
        CUtilities::ApplyAlphaMask(combined, alpha, part);
    }
}

} // namespace

namespace dungeonarea {

void UniteOpeningGaps(CUtilities& tools, const std::vector<CItem*>& doors, GraphicsPath* outline,
                      const Matrix* toOutput)
{
    GraphicsPath openings(FillModeWinding);
    if (outline == nullptr || !CDoorWinItem::AppendOpeningGaps(doors, &openings, nullptr, nullptr) ||
        openings.GetPointCount() == 0)
        return;
    tools.UnionAll(&openings, 1.0, ClipperLib::pftPositive, false);
    if (toOutput != nullptr)
        openings.Transform(toOutput);
    GraphicsPath united;
    {
        CBooleanPath unite(outline, &openings, BooleanPathUnion, nullptr, nullptr, nullptr);
        unite.GetMergedPath(&united, nullptr);
    }
    outline->Reset();
    if (united.GetPointCount() > 0)
        outline->AddPath(&united, FALSE);
}

} // namespace dungeonarea

void CRoomItem::PreRenderCombined(bool, wxString, RectF rect, bool)
{
    PreRenderArea({*this, children, false, properties.m_opacity,
                   [this](dungeonarea::AreaLightBase& base) { dungeonarea::PrepareLightBase(*this, base); }},
                  rect);
}

void CCorridorItem::PreRenderCombined(bool, wxString, RectF rect, bool)
{
    // The wall's columns throw shadows in the combined bitmap.
    PreRenderArea({*this, children, false, properties.m_opacity,
                   [this](dungeonarea::AreaLightBase& base) { dungeonarea::PrepareLightBase(*this, base, true); }},
                  rect);
}

void CCorridorItem::ReRenderAll(RectF area, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    dungeonarea::ListOpeningsOfReshaped(*this, children.doorWins, ids, action);
    CParentItem::ReRenderAll(area, ids, action, target);
}

void CRoomItem::ReRenderAll(RectF area, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    dungeonarea::ListOpeningsOfReshaped(*this, children.doorWins, ids, action);
    CParentItem::ReRenderAll(area, ids, action, target);
}

void CCaveItem::PreRenderCombined(bool, wxString, RectF rect, bool)
{
    PreRenderArea({*this, children, true, properties.m_opacity, nullptr}, rect);
}
