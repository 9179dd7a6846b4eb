#pragma once
// Helpers of the city wall and wall tower tests: walls built from point lists, towers placed on
// them, a slot for cached bitmaps.
#include <vector>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"
#include "items/ItemsTestSupport.h"
#include "items/city/CityWallItem.h"
#include "items/city/WallTowerItem.h"
#include "items/core/ItemPathFigures.h"

namespace citywalltest {

using Segments = std::vector<std::vector<Gdiplus::PointF>>;

// The centre line becomes one figure per segment (closed ones closed), the click path the same,
// and the widths as given.
inline void SetSegments(CCityWallItem& wall, const Segments& segments, std::vector<int> widths,
                        std::vector<bool> closed = {})
{
    Gdiplus::GraphicsPath* path = wall.GetItemPath();
    path->Reset();
    wall.clickPath->Reset();
    for (size_t k = 0; k < segments.size(); ++k) {
        const auto& s = segments[k];
        for (Gdiplus::GraphicsPath* p : {path, wall.clickPath}) {
            p->StartFigure();
            p->AddLines(s.data(), static_cast<Gdiplus::INT>(s.size()));
            if (k < closed.size() && closed[k])
                p->CloseFigure();
        }
    }
    wall.SetPathStartWidths(std::move(widths));
    wall.geometryDirty = true;
}

// A wall with nothing shown but its body, in the colour given.
inline void PlainLook(CCityWallItem& wall, Gdiplus::ARGB colour = 0xFF808080)
{
    wall.properties.m_color = Gdiplus::Color(colour);
    wall.properties.m_texture.SetShow(false);
    wall.properties.m_roof.SetShow(false);
    wall.properties.m_innerEdge.SetShow(false);
    wall.properties.m_outerEdge.SetShow(false);
}

// A tower of the kind and size placed on the wall nearest p, held by nobody.
inline void Place(CWallTowerItem& tower, CCityWallItem& wall, TowerShapeType type, int size, Gdiplus::PointF p)
{
    tower.SetTowerType(type);
    tower.properties.m_size = size;
    tower.SetPreviewParent(&wall);
    tower.GetItemPath()->Reset();
    tower.SetFromParent(tower.GetItemPath(), p);
}

// A tower with nothing shown but its body.
inline void PlainLook(CWallTowerItem& tower, Gdiplus::ARGB colour = 0xFFA0A0A0)
{
    tower.properties.m_color = Gdiplus::Color(colour);
    tower.properties.m_texture.SetShow(false);
    tower.properties.m_roof.SetShow(false);
    tower.properties.m_wallEdge.SetShow(false);
}

struct Slot {
    Gdiplus::Bitmap* bitmap = nullptr;
    ~Slot() { delete bitmap; }
};

} // namespace citywalltest
