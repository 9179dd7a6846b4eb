// Rooms, corridors and caves: the light mask of each light source they hold, the part of the map
// the light sees past the area's walls, its doors and its light-blocking features and walls; and
// the column shapes of a corridor's wall, which block light as the wall does.
#include <memory>
#include <vector>

#include "items/core/Item.h"
#include "items/dungeon/AreaRendering.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"

using namespace Gdiplus;

namespace {

// Strict overlap: rectangles that only touch do not overlap.
bool Overlaps(const RectF& a, const RectF& b)
{
    return a.X + a.Width > b.X && b.X + b.Width > a.X && a.Y + a.Height > b.Y && b.Y + b.Height > a.Y;
}

void Append(GraphicsPath* to, GraphicsPath* from)
{
    if (from->GetPointCount() > 0)
        to->AddPath(from, FALSE);
}

using Blocker = dungeonarea::AreaLightBase::Blocker;

// The children of a list that block light at all, with their bounds.
void Gather(const std::vector<CItem*>& list, std::vector<Blocker>& out)
{
    for (CItem* child : list)
        if (child->IsLightBlocking())
            out.push_back({child, child->GetBounds(false)});
}

// A candidate blocks this light: it lies near it and does not hold it.
bool Blocks(const Blocker& candidate, const RectF& lightBounds, PointF centre)
{
    return Overlaps(candidate.bounds, lightBounds) && !candidate.item->Contains(centre);
}

} // namespace

void CCorridorItem::AddWallNotches(GraphicsPath* target)
{
    if (target == nullptr || !properties.m_walls.m_showNotches)
        return;
    const std::vector<int> widths = GetPathStartWidths();
    GraphicsPath floorSide;
    GetPerimeterPath(&floorSide, PERIMETER_INNER);
    std::vector<std::vector<PointF>> rows;
    std::vector<std::vector<double>> angleRows;
    GetWallColumnsPath(itemPath, clickPath, &floorSide, &rows, &angleRows, 1.0, widths);
    // One open figure per segment with columns. The angle lists go with their rows, so that a
    // segment without columns does not hand its neighbour's figure the wrong angles.
    GraphicsPath columns;
    std::vector<std::vector<double>> angles;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].empty())
            continue;
        columns.StartFigure();
        columns.AddLines(rows[i].data(), static_cast<INT>(rows[i].size()));
        angles.push_back(i < angleRows.size() ? angleRows[i] : std::vector<double>());
    }
    if (columns.GetPointCount() > 0)
        GetWallNotches(target, &columns, &angles, CWallProperties(properties.m_walls), 1.0, 0);
}

namespace dungeonarea {

void PrepareLightBase(CRoomItem& room, AreaLightBase& base)
{
    room.GetPerimeterPath(&base.walls, PERIMETER_BOTH);
    room.GetOverallDoorGapPath(&base.gaps);
    room.GetOverallDoorBlockPath(&base.blocks);
    room.GetOverallDoorClipPath(&base.clips);
    base.wallClips = true;
}

void PrepareLightBase(CCorridorItem& corridor, AreaLightBase& base, bool notches)
{
    corridor.GetPerimeterPath(&base.walls, PERIMETER_BOTH);
    if (notches)
        corridor.AddWallNotches(&base.walls);
    corridor.GetOverallDoorGapPath(&base.gaps);
    corridor.GetOverallDoorBlockPath(&base.blocks);
    corridor.GetOverallDoorClipPath(&base.clips);
    base.wallClips = true;
}

void BuildLightMask(CUtilities& tools, CItem& area, CDungeonChildLists& children, AreaLightBase& base,
                    CItem* light, double scale, const Region* confine, Region& mask)
{
    if (!base.gathered) {
        Gather(children.features, base.blockingFeatures);
        Gather(children.walls, base.blockingWalls);
        base.gathered = true;
    }
    // Fresh copies of the area's own share for this light.
    std::unique_ptr<GraphicsPath> blockers(base.walls.Clone());
    std::unique_ptr<GraphicsPath> gaps(base.gaps.Clone());
    std::unique_ptr<GraphicsPath> blocks(base.blocks.Clone());
    std::unique_ptr<GraphicsPath> clips(base.clips.Clone());

    const RectF lightBounds = light->GetBounds(false);
    const PointF centre = light->FindCentroid(nullptr);
    // The rectangle the light's view is bounded by: the area, the light and the blockers taken.
    RectF extent = area.GetBounds(false);
    RectF::Union(extent, extent, lightBounds);

    // Features first, then walls; the cheap tests come before any outline is built.
    for (const Blocker& feature : base.blockingFeatures) {
        if (!Blocks(feature, lightBounds, centre))
            continue;
        GraphicsPath outline;
        feature.item->GetPerimeterPath(&outline, PERIMETER_OUTER);
        tools.UnionAll(&outline, 1.0, ClipperLib::pftEvenOdd, false);
        Append(blockers.get(), &outline);
        RectF::Union(extent, extent, feature.bounds);
    }
    for (const Blocker& candidate : base.blockingWalls) {
        if (!Blocks(candidate, lightBounds, centre))
            continue;
        GraphicsPath outline;
        candidate.item->GetPerimeterPath(&outline, PERIMETER_OUTER);
        if (auto* wall = dynamic_cast<CWallItem*>(candidate.item)) {
            // Each wall's doors united on their own, then added to the light's paths.
            GraphicsPath wallGaps, wallBlocks;
            wall->GetOverallDoorGapPath(&wallGaps);
            wall->GetOverallDoorBlockPath(&wallBlocks);
            Append(gaps.get(), &wallGaps);
            Append(blocks.get(), &wallBlocks);
            if (base.wallClips)
                wall->GetOverallDoorClipPath(clips.get());
        }
        tools.UnionAll(&outline, 1.0, ClipperLib::pftPositive, false);
        Append(blockers.get(), &outline);
        RectF::Union(extent, extent, candidate.bounds);
    }

    // Light passes through the doorways; door leaves and frames stop it again, even there.
    tools.UnionAll(blockers.get(), 1.0, ClipperLib::pftPositive, false);
    if (blockers->GetPointCount() > 0 && gaps->GetPointCount() > 0) {
        GraphicsPath passed;
        {
            CBooleanPath difference(blockers.get(), gaps.get(), BooleanPathDifference, nullptr, nullptr, nullptr);
            difference.GetMergedPath(&passed, nullptr);
        }
        blockers->Reset();
        Append(blockers.get(), &passed);
    }
    Append(blockers.get(), blocks.get());
    tools.UnionAll(blockers.get(), 1.0, ClipperLib::pftEvenOdd, false);

    const auto* source = dynamic_cast<CLightSourceItem*>(light);
    const PointF position = source != nullptr ? source->GetPosition() : centre;
    GraphicsPath visible;
    CUtilities::GetVisibilityMask(position, extent, blockers->GetPointCount() > 0 ? blockers.get() : nullptr,
                                  &visible, scale);
    mask.MakeEmpty();
    mask.Union(&visible);
    if (confine != nullptr)
        mask.Intersect(confine);
    if (clips->GetPointCount() > 0) {
        Matrix toOutput;
        toOutput.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        clips->Transform(&toOutput);
        mask.Exclude(clips.get());
    }
}

} // namespace dungeonarea
