/*
 * Draws overlapping rooms and corridors as one shape by laying down floors first, then stroking
 * each area's walls under a clip that leaves out its neighbours' floors. ShownMerged builds the
 * group that Paint takes, and the helpers tell the two kinds apart by cast, passing over other
 * items.
 */
#include "items/landmass/MergedAreaGroup.h"

#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace mergedareas {

namespace {

// Touching edges do not count: with a spanning x 0 to 10 and b starting at 10, 10 < 10 fails.
bool StrictOverlap(const RectF& a, const RectF& b)
{
    return a.X < b.X + b.Width && a.Y < b.Y + b.Height && b.X < a.X + a.Width && b.Y < a.Y + a.Height;
}

void DrawPart(CItem* area, Graphics* graphics, double scale, bool walls)
{
    if (auto* room = dynamic_cast<CRoomItem*>(area))
        room->DrawMergedPart(graphics, scale, walls);
    else if (auto* corridor = dynamic_cast<CCorridorItem*>(area))
        corridor->DrawMergedPart(graphics, scale, walls);
}

void AppendFloor(CItem* area, GraphicsPath* out, double scale)
{
    if (auto* room = dynamic_cast<CRoomItem*>(area))
        room->GetMergedFloorPath(out, scale);
    else if (auto* corridor = dynamic_cast<CCorridorItem*>(area))
        corridor->GetMergedFloorPath(out, scale);
}

} // namespace

bool MergesWalls(CItem* item)
{
    if (auto* room = dynamic_cast<CRoomItem*>(item))
        return room->properties.m_mergeWalls;
    if (auto* corridor = dynamic_cast<CCorridorItem*>(item))
        return corridor->properties.m_mergeWalls;
    return false;
}

std::vector<CItem*> ShownMerged(const std::vector<CItem*>& corridors, const std::vector<CItem*>& rooms)
{
    std::vector<CItem*> group;
    for (const std::vector<CItem*>* list : {&corridors, &rooms})
        for (CItem* area : *list)
            if (area->GetVisibility() && MergesWalls(area))
                group.push_back(area);
    return group;
}

void Paint(Graphics* graphics, const std::vector<CItem*>& group, const std::vector<CItem*>& painted, double scale,
           const std::function<void(CItem*)>& children)
{
    if (graphics == nullptr || painted.empty())
        return;
    for (CItem* area : painted)
        DrawPart(area, graphics, scale, false);

    // The caller's clip, put back after each area so that one area's cuts never reach the next.
    Region kept;
    graphics->GetClip(&kept);
    for (CItem* area : painted) {
        const RectF bounds = area->GetBounds(false);
        Region clip;
        graphics->GetClip(&clip);
        bool cut = false;
        // Walks group, not painted, so a neighbour that is not being painted still cuts these
        // walls.
        for (CItem* other : group) {
            if (other == area || !StrictOverlap(bounds, other->GetBounds(false)))
                continue;
            // Each floor on its own: the holes of a room are not floor.
            GraphicsPath floor;
            // In one shared path, the default alternate fill would turn the overlap of two floors
            // back into a hole.
            AppendFloor(other, &floor, scale);
            if (floor.GetPointCount() > 0) {
                clip.Exclude(&floor);
                cut = true;
            }
        }
        if (cut)
            graphics->SetClip(&clip, CombineModeReplace);
        // With floors spanning x 0 to 10 and 6 to 16, the walls at 10 and 6 fall inside the other
        // floor and vanish.
        DrawPart(area, graphics, scale, true);
        graphics->SetClip(&kept, CombineModeReplace);
    }

    // Children wait until all walls are drawn, so no neighbour's wall covers them.
    if (children)
        for (CItem* area : painted)
            children(area);
}

} // namespace mergedareas
