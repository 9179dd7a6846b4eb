#pragma once
// Rooms, corridors and caves with children for the tests of the combined bitmap, the light masks
// and the children's drawing: bitmap cells the fixture owns, plain areas, flat children of a
// colour per kind, light-blocking features, real doors set into a room's wall, and children that
// log what is drawn.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/SelectTestSupport.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/BitmapSlots.h"
#include "items/landmass/KindStandInItem.h"
#include "properties/dungeon/DoorWinProperties.h"

namespace arearender {

// Bitmap cells as the document keeps them: owned here, freed with their bitmaps.
using Cells = landtest::Slots;

inline Gdiplus::Color KindColour(ItemType kind)
{
    return Gdiplus::Color(CKindStandInItem::ColourOf(kind));
}

// Whether two colours agree within the tolerance on every channel.
inline bool Near(const Gdiplus::Color& a, const Gdiplus::Color& b, int tolerance = 3)
{
    return std::abs(a.GetA() - b.GetA()) <= tolerance && std::abs(a.GetR() - b.GetR()) <= tolerance &&
           std::abs(a.GetG() - b.GetG()) <= tolerance && std::abs(a.GetB() - b.GetB()) <= tolerance;
}

// A closed outline through the rectangle's corners, ending on its first point as drawn ones do.
inline void SetRectOutline(CItem& area, Gdiplus::RectF r)
{
    const Gdiplus::PointF corners[] = {
        {r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}, {r.X, r.Y}};
    Gdiplus::GraphicsPath outline;
    outline.AddLines(corners, 5);
    outline.CloseFigure();
    area.SetBothItemPaths(&outline, &outline);
}

// Walls 10 thick with nothing around them: no outline, strokes, columns or texture.
inline void PlainWalls(CWallProperties& walls)
{
    walls.m_size = 10;
    walls.m_outline.SetShow(false);
    walls.m_outline.SetSize(0);
    walls.m_showNotches = false;
    walls.m_texture.SetShow(false);
}

inline void MakeRoom(CRoomItem& room, Gdiplus::RectF rect, Cells* cells)
{
    PlainWalls(room.properties.m_walls);
    room.properties.m_innerStroke.SetShow(false);
    room.properties.m_outerStroke.SetShow(false);
    SetRectOutline(room, rect);
    if (cells != nullptr)
        room.AssignRenderBitmap(cells->Make(), cells->Make());
}

// A cave whose bounds reach margin beyond its outline (a shown outline that wide).
inline void MakeCave(CCaveItem& cave, const std::vector<Gdiplus::PointF>& corners, int margin, Cells* cells)
{
    cave.properties.m_outline.SetShow(margin > 0);
    cave.properties.m_outline.SetSize(margin);
    cave.properties.m_innerStroke.SetShow(false);
    cave.properties.m_outerStroke.SetShow(false);
    Gdiplus::GraphicsPath outline;
    outline.AddLines(corners.data(), static_cast<Gdiplus::INT>(corners.size()));
    outline.AddLine(corners.back(), corners.front());
    outline.CloseFigure();
    cave.SetBothItemPaths(&outline, &outline);
    if (cells != nullptr)
        cave.AssignRenderBitmap(cells->Make(), cells->Make());
}

// A flat child of the kind's colour: a box, or for the line kinds a 4-pixel line from the
// rectangle's corner to its opposite one. With cells it gets its own bitmap cell.
inline CItem* Flat(ItemType kind, Gdiplus::RectF rect, Cells* cells)
{
    auto* child = new CKindStandInItem(kind);
    if (child->GetPathType() == PATH_KIND_OPEN)
        child->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    else
        child->SetRect(rect);
    child->SetItemID(CItem::GetNewUniqueID());
    if (cells != nullptr)
        child->AssignRenderBitmap(cells->Make());
    return child;
}

// A feature that blocks light (the stand-in kinds cannot), drawn as a flat box.
class CBlockingFeature : public CKindStandInItem
{
public:
    explicit CBlockingFeature(Gdiplus::RectF rect) : CKindStandInItem(ITEM_FEATURE)
    {
        lightBlockingCapable = true;
        GetProperties()->SetLightBlocking(true);
        SetRect(rect);
    }
    CItem* Clone() override { return new CBlockingFeature(*this); }
};

// A door of the record placed on the area's wall line at the point (the services must hand the
// area out as the door's parent).
inline CDoorWinItem* PlaceDoor(CParentItem& area, Gdiplus::PointF at, const CDoorWinProperties& record)
{
    auto* door = new CDoorWinItem();
    CDoorWinProperties copy = record;
    door->SetProperties(&copy);
    door->SetPreviewParent(&area);
    door->SetPreviewPoint(at);
    door->Create(nullptr, nullptr);
    area.GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(door);
    return door;
}

inline CDoorWinProperties DoorRecord(bool open, DoorWinStyle style, DoorWinDepth depth, bool blocking = true)
{
    CDoorWinProperties record;
    record.m_size = 40;
    record.m_doorOpen = open;
    record.m_doorStyle = style;
    record.m_doorDepth = depth;
    record.SetLightBlocking(blocking);
    return record;
}

// What was drawn, in order, by name.
using DrawLog = std::vector<std::string>;

// A flat child that logs its drawing to a graphics and to the SVG writer.
class CLogged : public CKindStandInItem
{
public:
    CLogged(ItemType kind, std::string name, DrawLog* log, Gdiplus::RectF rect)
        : CKindStandInItem(kind), name(std::move(name)), log(log)
    {
        if (GetPathType() == PATH_KIND_OPEN)
            SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
        else
            SetRect(rect);
    }
    CItem* Clone() override { return new CLogged(*this); }
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override
    {
        log->push_back(name);
        CKindStandInItem::Draw(graphics, live, ownBitmap, scale);
    }
    void Draw(SvgGraphics*, double) override { log->push_back(name); }
    std::string name;
    DrawLog* log;
};

// A wall that logs its own drawing; its doors are logged children.
class CLoggedWall : public CWallItem
{
public:
    CLoggedWall(std::string name, DrawLog* log, Gdiplus::RectF rect) : name(std::move(name)), log(log)
    {
        properties.m_size = 4;
        SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    }
    CItem* Clone() override { return new CLoggedWall(*this); }
    void Draw(Gdiplus::Graphics*, bool, bool, double) override { log->push_back(name); }
    void Draw(SvgGraphics*, double) override { log->push_back(name); }
    CLogged* AddDoor(const std::string& doorName, Gdiplus::RectF rect)
    {
        auto* door = new CLogged(ITEM_DOOR_WINDOW, doorName, log, rect);
        children.push_back(door);
        return door;
    }
    std::string name;
    DrawLog* log;
};

} // namespace arearender
