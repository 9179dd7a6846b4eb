// CLandmassItem: the clip a light source is drawn through: its visibility polygon against the
// light-blocking children near it (features, closed areas, corridors, walls, city walls,
// buildings) with the light paths of their doors and windows, confined to the coast.
#include "items/annotation/FeatureItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/CityWallItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

struct ObstacleKind {
    ItemType kind;
    int perimeter;  // the perimeter kind asked of the item
    ClipperLib::PolyFillType fill;
};

constexpr ObstacleKind kObstacles[] = {{ITEM_FEATURE, 1, ClipperLib::pftEvenOdd},
                                       {ITEM_CLOSED_AREA, 2, ClipperLib::pftPositive},
                                       {ITEM_CORRIDOR, 2, ClipperLib::pftPositive},
                                       {ITEM_WALL, 1, ClipperLib::pftPositive},
                                       {ITEM_CITY_WALL, 1, ClipperLib::pftPositive},
                                       {ITEM_BUILDING, 1, ClipperLib::pftPositive}};

constexpr int kCourtyardBuilding = 8;

bool StrictOverlap(const RectF& c, const RectF& light)
{
    return c.X + c.Width > light.X && light.Y + light.Height > c.Y && light.X + light.Width > c.X &&
           c.Y + c.Height > light.Y;
}

// Whether the candidate stands over the light's centroid (a courtyard building by its inner
// perimeter, so that a light in the courtyard is outside it).
bool CoversCentroid(CItem* candidate, PointF centroid)
{
    if (auto* building = dynamic_cast<CBuildingItem*>(candidate)) {
        if (static_cast<int>(building->GetBuildingType()) == kCourtyardBuilding) {
            GraphicsPath perimeter;
            building->GetPerimeterPath(&perimeter, static_cast<PerimeterPath>(1));
            return perimeter.IsVisible(centroid) != FALSE;
        }
    }
    return candidate->Contains(centroid);
}

// A room's or corridor's door light paths, united on their own, appended to the light's.
template <class Area>
void AppendAreaDoorPaths(Area& area, GraphicsPath& gaps, GraphicsPath& blocks, GraphicsPath& clips)
{
    GraphicsPath areaGaps, areaBlocks;
    area.GetOverallDoorGapPath(&areaGaps);
    area.GetOverallDoorBlockPath(&areaBlocks);
    area.GetOverallDoorClipPath(&clips);
    if (areaGaps.GetPointCount() > 0)
        gaps.AddPath(&areaGaps, FALSE);
    if (areaBlocks.GetPointCount() > 0)
        blocks.AddPath(&areaBlocks, FALSE);
}

} // namespace

void CLandmassItem::BuildLightClip(CItem* light, double scale, bool composing, const Region* confine, Region& clip)
{
    const RectF lightBounds = light->GetBounds(false);
    RectF area = GetBounds(false);
    RectF::Union(area, area, lightBounds);
    const PointF centroid = light->FindCentroid(nullptr);
    const auto* source = dynamic_cast<CLightSourceItem*>(light);
    const PointF centre = source != nullptr ? source->GetPosition() : centroid;
    GraphicsPath obstacles, gaps, blocks, lightClips;
    for (const ObstacleKind& obstacle : kObstacles) {
        for (CItem* candidate : lists[obstacle.kind]) {
            if (!candidate->IsLightBlocking())
                continue;
            const RectF b = candidate->GetBounds(false);
            if (!StrictOverlap(b, lightBounds))
                continue;
            if (composing && obstacle.kind == ITEM_FEATURE) {
                // In the combined bitmap features count by their type.
                const auto* feature = dynamic_cast<CFeatureItem*>(candidate);
                const FeatureType type = feature != nullptr ? feature->GetFeatureType() : FEATURE_TYPE_SINGLE;
                if (type == FEATURE_TYPE_COMBINED || (type == FEATURE_TYPE_SINGLE && candidate->Contains(centroid)))
                    continue;
            } else if (CoversCentroid(candidate, centroid)) {
                continue;
            }
            GraphicsPath outline;
            candidate->GetPerimeterPath(&outline, static_cast<PerimeterPath>(obstacle.perimeter));
            // In the combined bitmap a city wall's towers block light with it.
            if (composing && obstacle.kind == ITEM_CITY_WALL)
                if (auto* cityWall = dynamic_cast<CCityWallItem*>(candidate))
                    cityWall->GetTowerPerimeters(&outline);
            if (auto* corridor = dynamic_cast<CCorridorItem*>(candidate))
                corridor->AddWallNotches(&outline);
            if (auto* room = dynamic_cast<CRoomItem*>(candidate)) {
                AppendAreaDoorPaths(*room, gaps, blocks, lightClips);
            } else if (auto* corridor = dynamic_cast<CCorridorItem*>(candidate)) {
                AppendAreaDoorPaths(*corridor, gaps, blocks, lightClips);
            } else if (auto* wall = dynamic_cast<CWallItem*>(candidate)) {
                // A wall's doors through its own unions, united apart from the other candidates' doors.
                GraphicsPath wallGaps, wallBlocks;
                wall->GetOverallDoorGapPath(&wallGaps);
                wall->GetOverallDoorBlockPath(&wallBlocks);
                wall->GetOverallDoorClipPath(&lightClips);
                gaps.AddPath(&wallGaps, FALSE);
                blocks.AddPath(&wallBlocks, FALSE);
            } else if (obstacle.kind == ITEM_CLOSED_AREA || obstacle.kind == ITEM_CORRIDOR ||
                       obstacle.kind == ITEM_WALL) {
                if (auto* holder = dynamic_cast<CParentItem*>(candidate))
                    if (std::vector<CItem*>* doors = holder->GetItemArrayForItem(ITEM_DOOR_WINDOW))
                        AppendDoorLightPaths(*doors, &gaps, &blocks, &lightClips);
            }
            UnionAll(&outline, 1.0, obstacle.fill, false);
            obstacles.AddPath(&outline, FALSE);
            RectF::Union(area, area, b);
        }
    }
    if (obstacles.GetPointCount() > 0 || blocks.GetPointCount() > 0) {
        UnionAll(&obstacles, 1.0, ClipperLib::pftPositive, false);
        // Light passes through the doors' gaps; the doors' own blocks stop it even there.
        if (gaps.GetPointCount() > 0 && obstacles.GetPointCount() > 0) {
            GraphicsPath passed;
            {
                CBooleanPath difference(&obstacles, &gaps, BooleanPathDifference);
                difference.GetMergedPath(&passed, nullptr);
            }
            obstacles.Reset();
            obstacles.AddPath(&passed, FALSE);
        }
        obstacles.AddPath(&blocks, FALSE);
        UnionAll(&obstacles, 1.0, ClipperLib::pftEvenOdd, false);
    }
    GraphicsPath mask;
    GetVisibilityMask(centre, area, obstacles.GetPointCount() > 0 ? &obstacles : nullptr, &mask, scale);
    clip.MakeEmpty();
    clip.Union(&mask);
    if (confine != nullptr)
        clip.Intersect(confine);
    // What the doors keep dark stays dark even where the light reaches.
    if (lightClips.GetPointCount() > 0) {
        Matrix toTarget;
        toTarget.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        lightClips.Transform(&toTarget);
        clip.Exclude(&lightClips);
    }
}
