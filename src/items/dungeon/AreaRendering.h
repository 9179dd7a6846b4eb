#pragma once
// What the combined pre-render (AreaPreRender.cpp), the light masks (AreaLights.cpp) and the
// children's drawing for printing and export (AreaChildrenDraw.cpp) of rooms, corridors and caves
// share. Included by their sources only.
#include <vector>

#include "gdiplus/Gdiplus.h"

class CCorridorItem;
class CDungeonChildLists;
class CItem;
class CRoomItem;
class CUtilities;

namespace dungeonarea {

// What an area itself contributes to the light of each of its light sources, built once per
// pre-render or drawing and copied for every light: its wall band and its doors' light paths.
// A cave contributes nothing (everything stays empty).
struct AreaLightBase {
    Gdiplus::GraphicsPath walls;   // the area's own wall band as one blocker outline
    Gdiplus::GraphicsPath gaps;    // where its doors let light pass, united
    Gdiplus::GraphicsPath blocks;  // what of its doors stops light, united
    Gdiplus::GraphicsPath clips;   // what its doors keep dark, as the doors give it
    // Rooms and corridors also keep dark what the doors of a blocking wall keep dark; caves do not.
    bool wallClips = false;

    // The area's light-blocking features and walls with their bounds, gathered at the first light
    // (neither changes while the lights are drawn), so that each light screens them by bounds
    // alone.
    struct Blocker {
        CItem* item;
        Gdiplus::RectF bounds;
    };
    bool gathered = false;
    std::vector<Blocker> blockingFeatures, blockingWalls;
};

// The wall band (PerimeterPath 2) and the door paths of a room or corridor. A corridor adds its
// wall's columns to the band when notches is set.
void PrepareLightBase(CRoomItem& room, AreaLightBase& base);
void PrepareLightBase(CCorridorItem& corridor, AreaLightBase& base, bool notches);

// The region one light lights inside an area, in output pixels (map pixels x scale): the part of
// the rectangle holding the area's bounds, the light's bounds and those of the blockers that the
// light sees past them, within confine (null: not confined), less the door clip shapes. Blockers:
// the base's walls, and the light-blocking features and walls of the area whose bounds overlap the
// light's strictly and that do not hold the light's centre (with their doors' gaps, blocks and,
// for rooms and corridors, clips). tools runs the path unions.
void BuildLightMask(CUtilities& tools, CItem& area, CDungeonChildLists& children, AreaLightBase& base,
                    CItem* light, double scale, const Gdiplus::Region* confine, Gdiplus::Region& mask);

// The opening doors' gaps (the first figure of each gap path) united into one outline and united
// with the outline; nothing changes when no door opens the wall.
void UniteOpeningGaps(CUtilities& tools, const std::vector<CItem*>& doors, Gdiplus::GraphicsPath* outline,
                      const Gdiplus::Matrix* toOutput);

} // namespace dungeonarea
