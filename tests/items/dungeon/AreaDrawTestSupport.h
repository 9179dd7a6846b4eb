#pragma once
// Rooms, corridors and caves in plain colours for the drawing tests: every effect off unless a test
// turns it on, a bitmap cell so that they count as finished, doors placed through the door tool's
// steps, and a transparent canvas to draw them on.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/ItemsTestSupport.h"
#include "items/SelectTestSupport.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/RoomItem.h"

namespace areadraw_test {

constexpr Gdiplus::ARGB kFloor = 0xFF2040C0;
constexpr Gdiplus::ARGB kWall = 0xFFC02020;
constexpr Gdiplus::ARGB kEdge = 0xFF10E010;

// The wall record: size, an opaque fill, the outline hidden (size 0), no columns or texture.
inline void PlainWalls(CWallProperties& walls, int size)
{
    walls.m_size = size;
    walls.m_fill.SetColor(Gdiplus::Color(kWall));
    walls.m_fill.SetOpacity(100);
    walls.m_outline.SetShow(false);
    walls.m_outline.SetSize(0);
    walls.m_outline.SetColor(Gdiplus::Color(kEdge));
    walls.m_outline.SetOpacity(100);
    walls.m_showNotches = false;
    walls.m_texture.SetShow(false);
}

template <class Record>
void PlainFloor(Record& record)
{
    record.m_fill.SetShow(true);
    record.m_fill.SetColor(Gdiplus::Color(kFloor));
    record.m_fill.SetOpacity(100);
    record.m_texture.SetShow(false);
    record.m_innerStroke.SetShow(false);
    record.m_outerStroke.SetShow(false);
}

inline void AddPolygon(Gdiplus::GraphicsPath& path, const std::vector<Gdiplus::PointF>& corners)
{
    path.StartFigure();
    path.AddLines(corners.data(), static_cast<Gdiplus::INT>(corners.size()));
    path.CloseFigure();
}

// A finished room of the outline (corners as clicked) with plain walls of the size.
struct PlainRoom {
    explicit PlainRoom(const std::vector<Gdiplus::PointF>& corners, int wall = 10)
    {
        PlainFloor(room.properties);
        PlainWalls(room.properties.m_walls, wall);
        Gdiplus::GraphicsPath outline;
        AddPolygon(outline, corners);
        room.SetBothItemPaths(&outline, &outline);
        room.renderBitmap = &cell;
        services.holder = &room;
    }
    ~PlainRoom() { delete cell; }
    // A door or window placed on the wall at the point through the door tool's steps.
    CDoorWinItem* AddDoor(Gdiplus::PointF at, const CDoorWinProperties& record)
    {
        auto* door = new CDoorWinItem();
        CDoorWinProperties r(record);
        door->SetProperties(&r);
        door->SetPreviewParent(&room);
        door->SetPreviewPoint(at);
        door->Create(nullptr, nullptr);
        room.children.doorWins.push_back(door);
        return door;
    }
    seltest::CRecordingServices services;
    CRoomItem room;
    Gdiplus::Bitmap* cell = nullptr;
};

// A finished corridor of the segments (polylines), each with its width, plain walls of the size.
struct PlainCorridor {
    PlainCorridor(const std::vector<std::vector<Gdiplus::PointF>>& segments, const std::vector<int>& widths,
                  int wall = 10)
    {
        PlainFloor(corridor.properties);
        PlainWalls(corridor.properties.m_walls, wall);
        Gdiplus::GraphicsPath centre;
        for (const auto& segment : segments) {
            centre.StartFigure();
            centre.AddLines(segment.data(), static_cast<Gdiplus::INT>(segment.size()));
        }
        corridor.SetBothItemPaths(&centre, &centre);
        corridor.SetPathStartWidths(widths);
        corridor.renderBitmap = &cell;
        services.holder = &corridor;
    }
    ~PlainCorridor() { delete cell; }
    CDoorWinItem* AddDoor(Gdiplus::PointF at, const CDoorWinProperties& record)
    {
        auto* door = new CDoorWinItem();
        CDoorWinProperties r(record);
        door->SetProperties(&r);
        door->SetPreviewParent(&corridor);
        door->SetPreviewPoint(at);
        door->Create(nullptr, nullptr);
        corridor.children.doorWins.push_back(door);
        return door;
    }
    seltest::CRecordingServices services;
    CCorridorItem corridor;
    Gdiplus::Bitmap* cell = nullptr;
};

// A door record of the width: opaque fill, closed Plain of the wall's depth unless told.
inline CDoorWinProperties DoorRecord(int width, DoorWinStyle style = DOOR_WIN_STYLE_PLAIN,
                                     DoorWinDepth depth = DOOR_WIN_DEPTH_SAME_AS_WALL, bool open = false)
{
    CDoorWinProperties r;
    r.m_size = width;
    r.m_doorStyle = style;
    r.m_doorDepth = depth;
    r.m_doorOpen = open;
    r.m_fill.SetShow(true);
    r.m_fill.SetColor(Gdiplus::Color(255, 200, 200, 40));
    r.m_fill.SetOpacity(100);
    return r;
}

// The item drawn once on a transparent canvas.
template <class Item>
std::unique_ptr<items_test::Canvas> DrawOn(Item& item, int w, int h, bool temporary = false, bool relative = false,
                                           double scale = 1.0)
{
    auto canvas = std::make_unique<items_test::Canvas>(w, h);
    item.Draw(&canvas->graphics, temporary, relative, scale);
    return canvas;
}

inline std::string Hex(Gdiplus::ARGB c)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(c));
    return text;
}

} // namespace areadraw_test
