// Rooms, corridors and caves: their children drawn directly, without the combined bitmap, for
// printing and export. On a graphics the fixtures and features stay on the floor (or pass out
// through open doorways), each light is cut to what it sees, and doors, windows and labels come
// last; the SVG writer takes every child in one plain order, without clips or lighting.
#include <functional>

#include "archive/GlobalFunctions.h"
#include "items/core/ChildDrawing.h"
#include "items/dungeon/AreaRendering.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;
using childdraw::DrawItem;

namespace {

bool HasBit(unsigned long long mask, ItemType kind)
{
    return IsItemTypeSelectable(true, mask, kind);
}

// The shown children of a list whose kind is in the mask (only the selected ones with
// selectedOnly), in list order; whether any was drawn.
template <class Target>
bool DrawList(const std::vector<CItem*>& list, ItemType kind, Target* target, double scale, unsigned long long mask,
              bool selectedOnly)
{
    if (!HasBit(mask, kind))
        return false;
    bool drawn = false;
    for (CItem* child : list) {
        if (!child->GetVisibility() || (selectedOnly && !child->IsSelected()))
            continue;
        DrawItem(child, target, scale);
        drawn = true;
    }
    return drawn;
}

// Walls with their doors and windows: with the Wall bit as every parent kind is drawn; without
// it, when children of unselected parents are asked for, only the walls' doors and windows.
template <class Target>
bool DrawWalls(const std::vector<CItem*>& walls, Target* target, double scale, unsigned long long mask,
               bool exportChildren, bool selectedOnly)
{
    return childdraw::DrawParentStep(walls, target, scale, mask, HasBit(mask, ITEM_WALL), exportChildren,
                                     selectedOnly);
}

// The kinds that lie on the floor, in drawing order (the walls are drawn between stairs and
// features).
struct FloorLayer {
    std::vector<CItem*> CDungeonChildLists::*list;
    ItemType kind;
};
constexpr FloorLayer kUnderWalls[] = {{&CDungeonChildLists::zones, ITEM_ZONE},
                                      {&CDungeonChildLists::streams, ITEM_STREAM},
                                      {&CDungeonChildLists::pools, ITEM_POOL},
                                      {&CDungeonChildLists::paths, ITEM_PATH},
                                      {&CDungeonChildLists::structures, ITEM_STRUCTURE},
                                      {&CDungeonChildLists::stairs, ITEM_STAIRS}};

template <class Target>
bool DrawFloorKinds(CDungeonChildLists& children, Target* target, double scale, unsigned long long mask,
                    bool exportChildren, bool selectedOnly)
{
    bool drawn = false;
    for (const FloorLayer& layer : kUnderWalls)
        drawn |= DrawList(children.*layer.list, layer.kind, target, scale, mask, selectedOnly);
    drawn |= DrawWalls(children.walls, target, scale, mask, exportChildren, selectedOnly);
    drawn |= DrawList(children.features, ITEM_FEATURE, target, scale, mask, selectedOnly);
    return drawn;
}

// What differs between rooms, corridors and caves.
struct AreaParts {
    CParentItem& area;
    CDungeonChildLists& children;
    bool cave;  // no doors; lights and labels end at the outline
    // The area's own share of every light's blockers (not set for caves).
    std::function<void(dungeonarea::AreaLightBase&)> prepareLights;
};

bool DrawAreaChildren(const AreaParts& parts, Graphics* graphics, double scale, unsigned long long mask,
                      bool exportChildren, bool selectedOnly)
{
    if (graphics == nullptr)
        return false;
    CParentItem& area = parts.area;
    CDungeonChildLists& children = parts.children;
    bool drawn = false;
    Region entry;
    graphics->GetClip(&entry);

    // The floor's edge in output pixels, widened by the doorways of open doors.
    Matrix toOutput;
    toOutput.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    GraphicsPath outline(FillModeAlternate);
    area.GetPerimeterPath(&outline, PERIMETER_INNER);
    outline.Transform(&toOutput);
    if (!parts.cave)
        dungeonarea::UniteOpeningGaps(area, children.doorWins, &outline, &toOutput);
    Region floor(&outline);
    floor.Intersect(&entry);
    graphics->SetClip(&floor, CombineModeReplace);
    drawn |= DrawFloorKinds(children, graphics, scale, mask, exportChildren, selectedOnly);

    // Rooms and corridors light and label beyond their walls; a cave keeps both inside.
    Region caveClip;
    const Region* above = &entry;
    if (parts.cave) {
        graphics->GetClip(&caveClip);
        above = &caveClip;
    }
    graphics->SetClip(above, CombineModeReplace);
    if (HasBit(mask, ITEM_LIGHT_SOURCE) && !children.lightSources.empty()) {
        dungeonarea::AreaLightBase base;
        if (parts.prepareLights)
            parts.prepareLights(base);
        for (CItem* light : children.lightSources) {
            if (!light->GetVisibility() || (selectedOnly && !light->IsSelected()))
                continue;
            Region lit;
            dungeonarea::BuildLightMask(area, area, children, base, light, scale, above, lit);
            graphics->SetClip(&lit, CombineModeReplace);
            light->Draw(graphics, false, false, scale);
            graphics->SetClip(above, CombineModeReplace);
            drawn = true;
        }
    }
    graphics->SetClip(above, CombineModeReplace);
    if (!parts.cave)
        drawn |= DrawList(children.doorWins, ITEM_DOOR_WINDOW, graphics, scale, mask, selectedOnly);
    drawn |= DrawList(children.labels, ITEM_LABEL, graphics, scale, mask, selectedOnly);
    graphics->SetClip(&entry, CombineModeReplace);
    return drawn;
}

bool DrawAreaChildren(const AreaParts& parts, SvgGraphics* svg, double scale, unsigned long long mask,
                      bool exportChildren, bool selectedOnly)
{
    CDungeonChildLists& children = parts.children;
    bool drawn = false;
    // The area's own doors and windows first, under everything else.
    if (!parts.cave)
        drawn |= DrawList(children.doorWins, ITEM_DOOR_WINDOW, svg, scale, mask, selectedOnly);
    drawn |= DrawFloorKinds(children, svg, scale, mask, exportChildren, selectedOnly);
    drawn |= DrawList(children.lightSources, ITEM_LIGHT_SOURCE, svg, scale, mask, selectedOnly);
    drawn |= DrawList(children.labels, ITEM_LABEL, svg, scale, mask, selectedOnly);
    return drawn;
}

} // namespace

bool CRoomItem::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                             bool selectedOnly)
{
    return DrawAreaChildren(
        {*this, children, false,
         [this](dungeonarea::AreaLightBase& base) { dungeonarea::PrepareLightBase(*this, base); }},
        graphics, scale, mask, exportChildren, selectedOnly);
}

bool CRoomItem::DrawChildren(SvgGraphics* svg, double scale, unsigned long long mask, bool exportChildren,
                             bool selectedOnly)
{
    return DrawAreaChildren({*this, children, false, nullptr}, svg, scale, mask, exportChildren, selectedOnly);
}

bool CCorridorItem::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                                 bool selectedOnly)
{
    // Printed light is not stopped by the wall's columns (the combined bitmap's is).
    return DrawAreaChildren(
        {*this, children, false,
         [this](dungeonarea::AreaLightBase& base) { dungeonarea::PrepareLightBase(*this, base, false); }},
        graphics, scale, mask, exportChildren, selectedOnly);
}

bool CCorridorItem::DrawChildren(SvgGraphics* svg, double scale, unsigned long long mask, bool exportChildren,
                                 bool selectedOnly)
{
    return DrawAreaChildren({*this, children, false, nullptr}, svg, scale, mask, exportChildren, selectedOnly);
}

bool CCaveItem::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                             bool selectedOnly)
{
    return DrawAreaChildren({*this, children, true, nullptr}, graphics, scale, mask, exportChildren, selectedOnly);
}

bool CCaveItem::DrawChildren(SvgGraphics* svg, double scale, unsigned long long mask, bool exportChildren,
                             bool selectedOnly)
{
    return DrawAreaChildren({*this, children, true, nullptr}, svg, scale, mask, exportChildren, selectedOnly);
}
