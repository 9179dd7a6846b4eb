#pragma once
// Landmasses for the tests: an island with a fractal coastline, children of every kind (the
// stand-ins of kinds built later), bitmap slots kept by the fixture, and a services fake that
// records what the model posts and forgets.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "archive/AppServices.h"
#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/landmass/BitmapSlots.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/LabelPlacement.h"
#include "items/core/LayersItem.h"
#include "items/city/CityWallItem.h"
#include "items/city/BridgeItem.h"
#include "items/city/PlotItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/ZoneItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/NestedParentStandIn.h"
#include "items/overland/ClosedAreaItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"

// The flat water colour of the lakes these tests add.
constexpr Gdiplus::ARGB kTestWaterColour = 0xFF3060C0;
#include "items/overland/RegionItem.h"

namespace landtest {

// A seeded wandering course of the points given from the first, eastwards: for roads and rivers
// of the SVG byte tests.
inline std::vector<Gdiplus::PointF> SeededCourse(std::mt19937& rng, Gdiplus::PointF from, int points)
{
    std::uniform_real_distribution<float> step(-30.0f, 45.0f);
    std::vector<Gdiplus::PointF> course{from};
    for (int i = 1; i < points; ++i)
        course.emplace_back(course.back().X + 20.0f + step(rng) * 0.5f, course.back().Y + step(rng));
    return course;
}

// An island whose coastline is a fractal square (x, y, side).
inline void SetFractalCoast(CLandmassItem& land, float x, float y, float side)
{
    CToolSettings settings;
    settings.PenType = PEN_FRACTAL;
    settings.FractalFactor = 4;
    settings.FractalAmplitude = 6;
    const Gdiplus::PointF corners[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
    land.ReRollFractalArray(4, FRACTAL_ROLL_NEW);
    Gdiplus::GraphicsPath coast, click;
    for (int i = 0; i < 4; ++i)
        land.AddFractalSegment(&coast, corners[i], corners[i + 1], settings, 1.0);
    coast.CloseFigure();
    click.AddLines(corners, 4);
    click.CloseFigure();
    land.SetBothItemPaths(&coast, &click);
    land.startingPoint = corners[0];
}

// A plain rectangle coastline.
inline void SetRectCoast(CLandmassItem& land, Gdiplus::RectF rect)
{
    Gdiplus::GraphicsPath coast, click;
    coast.AddRectangle(rect);
    click.AddRectangle(rect);
    land.SetBothItemPaths(&coast, &click);
    land.startingPoint = Gdiplus::PointF(rect.X, rect.Y);
}

// A new landmass of a rectangle coastline filled with one opaque colour, nothing else drawn
// (no outline, shadow or texture), given a fresh id.
inline CLandmassItem* NewFilledRectLandmass(Gdiplus::RectF rect, Gdiplus::ARGB color)
{
    auto* land = new CLandmassItem();
    SetRectCoast(*land, rect);
    land->properties.m_outline.SetShow(false);
    land->properties.m_shadow.SetShow(false);
    land->properties.m_texture.SetShow(false);
    land->properties.m_fill.SetShow(true);
    land->properties.m_fill.SetColor(Gdiplus::Color(color));
    land->properties.m_fill.SetOpacity(100);
    land->SetItemID(CItem::GetNewUniqueID());
    return land;
}

// A new child of the kind at the rectangle (lines run along its diagonal), given a fresh id.
// A light source as a flat box of its kind's colour, for tests that read a light's clip by
// that colour (the glow itself is tested with the light).
inline CItem* StandInLight(Gdiplus::RectF rect)
{
    auto* light = new CKindStandInItem(ITEM_LIGHT_SOURCE);
    light->SetRect(rect);
    return light;
}

inline CItem* MakeChild(ItemType kind, Gdiplus::RectF rect)
{
    CItem* child = CreateChildOfKind(kind);
    if (auto* river = dynamic_cast<CRiverItem*>(child)) {
        // A river looks like the flat stand-ins: a 10 px band of its kind's colour along the
        // diagonal, no outline or shore lines.
        const Gdiplus::PointF a(rect.X, rect.Y), b(rect.X + rect.Width, rect.Y + rect.Height);
        river->properties.m_size = river->properties.m_endSize = 10;
        river->SetPolyline({a, b});
        river->properties.m_outline.SetShow(false);
        river->properties.m_showShorelines = false;
        river->properties.m_texture.SetShow(false);
        river->properties.m_fill.Set(true, 100, Gdiplus::Color(CKindStandInItem::ColourOf(kind)), OUTLINE_STYLE_SOLID);
    } else if (auto* light = dynamic_cast<CLightSourceItem*>(child)) {
        // A disc light filling the rectangle's smaller side, placed at its centre.
        CLightSourceProperties record = light->GetItemProperties();
        record.SetSpread(std::min(rect.Width, rect.Height) / 2.0);
        light->SetProperties(&record);
        const Gdiplus::PointF centre(rect.X + rect.Width / 2, rect.Y + rect.Height / 2);
        light->AddPoint(centre);
        light->SetPreviewPoint(centre);
        light->Create(nullptr);
    } else if (auto* road = dynamic_cast<CRoadItem*>(child)) {
        // A road, travel route or railroad looks like the open stand-ins: a thin line of its
        // kind's colour along the diagonal whose bounds reach 2 px beyond it.
        const Gdiplus::Color colour(CKindStandInItem::ColourOf(kind));
        road->properties.m_size = 2;
        road->properties.m_outline.SetShow(false);
        road->properties.m_outline.SetSize(0);
        road->properties.m_centerLine.SetShow(false);
        road->properties.m_texture.SetShow(false);
        road->properties.m_fill.Set(true, 100, colour, OUTLINE_STYLE_SOLID);
        road->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* wall = dynamic_cast<CWallItem*>(child)) {
        // A wall looks like the open stand-ins: a band of its kind's colour along the diagonal, no
        // outline, shadow, columns or texture.
        wall->properties.m_size = CKindStandInItem::kLineWidth;
        wall->properties.m_outline.SetShow(false);
        wall->properties.m_outline.SetSize(0);
        wall->properties.m_stroke.SetShow(false);
        wall->properties.m_showNotches = false;
        wall->properties.m_texture.SetShow(false);
        wall->properties.m_fill.Set(true, 100, Gdiplus::Color(CKindStandInItem::ColourOf(kind)), OUTLINE_STYLE_SOLID);
        wall->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* cityWall = dynamic_cast<CCityWallItem*>(child)) {
        // A city wall looks like the open stand-ins: a band of its kind's colour along the
        // diagonal, no roof line, edges or texture.
        cityWall->properties.m_size = CKindStandInItem::kLineWidth;
        cityWall->properties.m_roof.SetShow(false);
        cityWall->properties.m_innerEdge.SetShow(false);
        cityWall->properties.m_outerEdge.SetShow(false);
        cityWall->properties.m_texture.SetShow(false);
        cityWall->properties.m_color = Gdiplus::Color(CKindStandInItem::ColourOf(kind));
        cityWall->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* path = dynamic_cast<CPathItem*>(child)) {
        // A path or stream looks like the open stand-ins: a band of its kind's colour along the
        // diagonal, no outline, soft edge or texture.
        path->properties.m_size = CKindStandInItem::kLineWidth;
        path->properties.m_outline.SetShow(false);
        path->properties.m_softEdge.SetShow(false);
        path->properties.m_texture.SetShow(false);
        path->properties.m_fill.Set(true, 100, Gdiplus::Color(CKindStandInItem::ColourOf(kind)), OUTLINE_STYLE_SOLID);
        path->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* stream = dynamic_cast<CStreamItem*>(child)) {
        stream->properties.m_size = stream->properties.m_endSize = CKindStandInItem::kLineWidth;
        stream->properties.m_outline.SetShow(false);
        stream->properties.m_softEdge.SetShow(false);
        stream->properties.m_texture.SetShow(false);
        stream->properties.m_fill.Set(true, 100, Gdiplus::Color(CKindStandInItem::ColourOf(kind)),
                                      OUTLINE_STYLE_SOLID);
        stream->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* bridge = dynamic_cast<CBridgeItem*>(child)) {
        // A bridge looks like the open stand-ins: a plain deck of its kind's colour along the
        // diagonal, without planks, railings, posts, shading or texture.
        CBridgeProperties& r = bridge->properties;
        r.m_size = CKindStandInItem::kLineWidth;
        r.m_color = Gdiplus::Color(CKindStandInItem::ColourOf(kind));
        r.m_planksShow = r.m_railingShow = r.m_postsShow = r.m_shadowing = false;
        r.m_texture.SetShow(false);
        bridge->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* route = dynamic_cast<CSearouteItem*>(child)) {
        route->properties.m_size = 4;
        route->properties.m_opacity = 100;
        route->properties.m_lineStyle = OUTLINE_STYLE_SOLID;
        route->properties.m_endCap = LINE_TOOL_CAP_NONE;
        route->properties.m_color = Gdiplus::Color(CKindStandInItem::ColourOf(kind));
        route->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* railroad = dynamic_cast<CRailroadItem*>(child)) {
        railroad->properties.m_size = 2;
        railroad->properties.m_opacity = 100;
        railroad->properties.m_style = RAILROAD_STYLE_SINGLE;
        railroad->properties.m_color = Gdiplus::Color(CKindStandInItem::ColourOf(kind));
        railroad->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
    } else if (auto* door = dynamic_cast<CDoorWinItem*>(child)) {
        // A door stands at the rectangle's centre with the rectangle as its leaf, until a parent
        // fits it to its wall.
        door->SetPosition(Gdiplus::PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2), false);
        door->GetItemPath()->AddRectangle(rect);
    } else if (auto* leaf = dynamic_cast<CKindStandInItem*>(child)) {
        if (leaf->GetPathType() == PATH_KIND_OPEN)
            leaf->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
        else
            leaf->SetRect(rect);
    } else if (dynamic_cast<CRoomItem*>(child) || dynamic_cast<CCaveItem*>(child) ||
               dynamic_cast<CCorridorItem*>(child)) {
        // Dungeon areas: the rectangle (corridors its diagonal) as outline and click path.
        Gdiplus::GraphicsPath outline;
        if (child->GetPathType() == PATH_KIND_OPEN)
            outline.AddLine(rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height);
        else
            outline.AddRectangle(rect);
        child->SetBothItemPaths(&outline, &outline);
        child->SetStartingPoint(Gdiplus::PointF(rect.X, rect.Y));
    } else if (auto* parent = dynamic_cast<CNestedParentStandIn*>(child)) {
        if (parent->GetPathType() == PATH_KIND_OPEN)
            parent->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
        else
            parent->SetRect(rect);
    } else if (auto* area = dynamic_cast<CClosedAreaItem*>(child)) {
        // A region looks like the flat stand-ins: an opaque fill of its kind's colour and
        // nothing that reaches beyond its rectangle.
        if (auto* region = dynamic_cast<CRegionItem*>(child)) {
            region->properties.m_outline.SetShow(false);
            region->properties.m_softEdge.SetShow(false);
            region->properties.m_texture.SetShow(false);
            region->properties.m_fill.Set(true, 100, Gdiplus::Color(CKindStandInItem::ColourOf(kind)),
                                          OUTLINE_STYLE_SOLID);
        }
        // A zone: the same flat fill, without soft edge or outline, so that its bounds are its
        // rectangle.
        if (auto* zone = dynamic_cast<CZoneItem*>(child)) {
            zone->properties.m_outline.SetShow(false);
            zone->properties.m_softEdge.SetShow(false);
            zone->properties.m_texture.SetShow(false);
            zone->properties.m_fill.Set(true, 100, Gdiplus::Color(CKindStandInItem::ColourOf(kind)),
                                        OUTLINE_STYLE_SOLID);
        }
        // Water: an opaque flat fill, no outline, texture or shoreline.
        if (auto* lake = dynamic_cast<CLakeItem*>(child)) {
            lake->properties.m_outline.SetShow(false);
            lake->properties.m_texture.SetShow(false);
            lake->properties.m_shoreEdge.SetShow(false);
            lake->properties.m_fill.Set(true, 100, Gdiplus::Color(kTestWaterColour), OUTLINE_STYLE_SOLID);
        }
        // A plot: its fill only (its bounds still grow by 2 around the rectangle).
        if (auto* plot = dynamic_cast<CPlotItem*>(child)) {
            plot->properties.m_outline.SetShow(false);
            plot->properties.m_outline.SetSize(0);
            plot->properties.m_texture.SetShow(false);
        }
        area->SetRect(rect);
    } else if (auto* feature = dynamic_cast<CFeatureItem*>(child)) {
        feature->SetPosition(Gdiplus::PointF(rect.X, rect.Y), false);
        feature->SetSize(Gdiplus::PointF(rect.Width, rect.Height));
    } else if (auto* rose = dynamic_cast<CWindroseItem*>(child)) {
        // Lines of half the rectangle's width from its centre, no outer circle.
        CWindroseProperties record = rose->properties;
        record.SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
        record.SetCustomLineLength(rect.Width / 2.0);
        CPropertyOutline outer = record.GetOuterCircleLineProperties();
        outer.SetShow(false);
        record.SetOuterCircleLineProperties(outer);
        rose->SetProperties(&record);
        rose->SetPreviewPoint(Gdiplus::PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2));
        rose->Create();
    } else if (auto* label = dynamic_cast<CLabelItem*>(child)) {
        labeltest::PlaceLabelIn(*label, rect);
    }
    child->SetItemID(CItem::GetNewUniqueID());
    return child;
}

// Every kind a landmass holds, in kind order.
inline std::vector<ItemType> HeldKinds()
{
    std::vector<ItemType> kinds;
    for (int k = 0; k < CLandmassItem::kKindCount; ++k)
        if (CLandmassItem::HoldsKind(static_cast<ItemType>(k)))
            kinds.push_back(static_cast<ItemType>(k));
    return kinds;
}

// Services that record the posted layers entries and the forgotten items.
class CRecordingServices : public CAppServices
{
public:
    CRecordingServices() { SetAppServices(this); }
    ~CRecordingServices() override { SetAppServices(nullptr); }
    void PostLayersDeleteItem(CLayersItem* entry) override
    {
        deleted.push_back(*entry);
        delete entry;
    }
    void PostLayersAddChildren(CLayersItem* entry) override
    {
        refilled.push_back(*entry);
        delete entry;
    }
    void ForgetItem(CItem* item) override { forgotten.push_back(item); }
    bool IsDragging() const override { return dragging; }
    bool HasMainFrame() const override { return mainFrame; }

    std::vector<CLayersItem> deleted;
    std::vector<CLayersItem> refilled;
    std::vector<CItem*> forgotten;
    bool dragging = false;
    bool mainFrame = true;
};

// Stores the landmass into a memory snapshot (identity) and returns the bytes.
inline std::vector<std::uint8_t> Snapshot(CLandmassItem& land, int minor = 27, bool identity = true)
{
    std::vector<std::uint8_t> buffer;
    CXMLArchive ar(buffer, true);
    land.Serialize(ar, 0, minor, identity);
    ar.Close();
    return buffer;
}

inline bool Reload(CLandmassItem& land, std::vector<std::uint8_t>& buffer, int minor = 27, bool identity = true)
{
    CXMLArchive ar(buffer, false);
    if (identity) {
        // The document reads the first id copy of each landmass itself.
        int id = -1;
        ar.PeakID(id);
    }
    land.Serialize(ar, 0, minor, identity);
    return ar.IsOk();
}

// A bitmap's pixels (premultiplied ARGB words), row by row; empty for none or one that cannot be
// read.
inline std::vector<std::uint32_t> BitmapPixels(Gdiplus::Bitmap* bitmap)
{
    std::vector<std::uint32_t> pixels;
    if (bitmap == nullptr)
        return pixels;
    const INT w = static_cast<INT>(bitmap->GetWidth()), h = static_cast<INT>(bitmap->GetHeight());
    Gdiplus::BitmapData data;
    const Gdiplus::Rect all(0, 0, w, h);
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return pixels;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (INT y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w)],
                    static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                    static_cast<size_t>(w) * 4);
    bitmap->UnlockBits(&data);
    return pixels;
}

// Sets every pixel of the bitmap to one premultiplied ARGB word; false when it cannot be written.
inline bool FillBitmap(Gdiplus::Bitmap* bitmap, std::uint32_t pixel)
{
    const INT w = static_cast<INT>(bitmap->GetWidth()), h = static_cast<INT>(bitmap->GetHeight());
    Gdiplus::BitmapData data;
    const Gdiplus::Rect all(0, 0, w, h);
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return false;
    for (INT y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) +
                                                     static_cast<std::ptrdiff_t>(y) * data.Stride);
        std::fill(row, row + w, pixel);
    }
    bitmap->UnlockBits(&data);
    return true;
}

} // namespace landtest
