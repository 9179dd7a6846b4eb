// The sample maps that ship: written through the model, with the shipped themes and the creation
// tools, by a disabled test (run it by hand with --gtest_also_run_disabled_tests
// --gtest_filter='*WriteSampleMaps' after a change to the file form, to the themes or to the
// maps), and opened as a user opens them: File > Open Sample Map..., the file
// chosen in the file dialog, the map drawn, and Save going to Save As so that the shipped file
// stays as it is. The startup dialog's sample-map choice opens the same dialog.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include "FrameDriving.h"
#include "VltPaths.h"
#include "archive/art/ShippedData.h"
#include "dialogs/app/StartupDlg.h"
#include "items/city/BridgeItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/CityWallItem.h"
#include "items/core/AppData.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/SVGImage.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/landmass/Shoreline.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/city/PlotItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "archive/settings/Defaults.h"
#include "archive/settings/Preset.h"
#include "archive/settings/Theme.h"
#include "view/ViewHost.h"
#include "view/VLTView.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "properties/annotation/FeatureProperties.h"
#include "windows/PropertiesWndWx.h"
#include "properties/map/CanvasProperties.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

const wxString kShipped = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";

// What each shipped map is and the kinds of item it must hold (on its landmasses or inside their
// items: the towers of a city wall, the samples of a legend).
struct Sample {
    const char* file;
    std::vector<ItemType> kinds;
};
const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = {
        {"Overland - The Saltmere Isle.vltx",
         {ITEM_RIVER, ITEM_ROAD, ITEM_WATER, ITEM_LABEL, ITEM_FEATURE, ITEM_LEGEND, ITEM_WINDROSE}},
        {"Dungeon - The Drowned Crypt.vltx",
         {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_WALL, ITEM_LIGHT_SOURCE, ITEM_LABEL, ITEM_CAVE, ITEM_STAIRS, ITEM_POOL,
          ITEM_FEATURE}},
        {"City - Harrowford.vltx",
         {ITEM_BUILDING, ITEM_CITY_WALL, ITEM_WALL_TOWER, ITEM_BRIDGE, ITEM_RIVER, ITEM_ROAD, ITEM_PLOT, ITEM_LABEL,
          ITEM_FEATURE}},
    };
    return samples;
}

// ---------------------------------------------------------------- building the maps

const wxString kShippedThemes = wxString(VLT_RESOURCES_DIR) + "/Themes/";
const wxString kColourSet = "Colour Drawings";

// The map being built, its view and the shipped theme its items take.
struct Building {
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    CTheme theme;
};
Building g_map;

template <class T> T* Add(CLandmassItem* land, ItemType kind, T* item)
{
    item->SetItemID(CItem::GetNewUniqueID());
    if (CItemProperties* record = g_map.theme.GetItemThemeProperty(kind))
        item->SetProperties(record);
    land->GetItemArrayForItem(kind)->push_back(item);
    return item;
}

// The map takes the shipped theme: the canvas and every kind's record.
void UseTheme(const wxString& name)
{
    g_map.theme.LoadFromThemeFolder(kShippedThemes + name, name);
    g_map.theme.m_mapProperties = g_map.doc->DocVarsGetPointer()->m_mapProperties;
    g_map.doc->SetMapTheme(g_map.theme, true);
}

// The creation tool's temporary item, set up as the tool sets it up on its first step.
CItem* Tool(ToolSubType tool)
{
    g_map.view->SetTool(tool, TOOL_TYPE_CREATE, true, true, false);
    CItem* item = g_map.view->GetToolItemOf(tool);
    CToolSettings* settings = GetViewHost().tools.Of(tool);
    settings->PenType = PEN_LINE;
    settings->DrawMode = 0;
    settings->Merge = false;
    item->SetToolSettings(settings);
    item->SetAppData(*g_map.view->GetAppData());
    return item;
}
// The tool chosen again, as a tool ends its item: the item is finished into the map.
void Finish(ToolSubType tool)
{
    g_map.view->SetTool(tool, TOOL_TYPE_CREATE, true, false, false);
    PumpFor(10);
}
void ToolPath(ToolSubType tool, const std::vector<PointF>& points)
{
    CItem* item = Tool(tool);
    for (PointF p : points)
        item->AddPoint(p);
    Finish(tool);
}
void ToolDrag(ToolSubType tool, PointF from, PointF to)
{
    CItem* item = Tool(tool);
    GetViewHost().tools.Of(tool)->PenType = PEN_SHAPE;
    GetViewHost().tools.Of(tool)->ShapeKind = 0;
    item->SetToolSettings(GetViewHost().tools.Of(tool));
    item->AddPoint(from);
    item->SetPreviewPoint(to);
    Finish(tool);
}
// A feature of the art set placed as a click of the feature tool places it.
void Feature(const wxString& set, const wxString& category, const wxString& file, PointF at, double scale = 1.0)
{
    g_map.doc->m_defaultFeature.m_image.artSet = set;
    g_map.doc->m_defaultFeature.m_image.category = category;
    g_map.doc->m_defaultFeature.m_image.fileName = file;
    g_map.doc->m_defaultFeature.m_scale = scale;
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_SINGLE;
    auto* item = static_cast<CFeatureItem*>(Tool(TOOL_FEATURE));
    PumpFor(5);
    // the map's first feature: named as the frame names the tool's next feature when the user
    // chooses the tool, which this builder never does before its first click
    if (item->properties.m_name.GetName().IsEmpty())
        item->SetName(wxString::Format("Feature %d", g_map.view->GetTotalNumberOfItem(ITEM_FEATURE)));
    g_map.view->ProcessFeatureToolLDown(at, item, &GetViewHost().tools.feature);
    PumpFor(5);
}
void GameFeature(const wxString& category, const wxString& file, PointF at, double scale = 1.0)
{
    Feature(CFeatureProperties().m_image.artSet, category, file, at, scale);
}

void Label(CLandmassItem* land, const wxString& text, PointF centre, double size)
{
    auto* label = new CLabelItem();
    Add(land, ITEM_LABEL, label);
    label->SetText(text);
    label->properties.m_font.SetSize(size);
    label->SetPosition(centre, true);
}

// A label whose text runs along the guide path (a river's course, a coast).
void PathLabel(CLandmassItem* land, const wxString& text, const std::vector<PointF>& guide, double size)
{
    auto* label = new CLabelItem();
    Add(land, ITEM_LABEL, label);
    CLabelToolSettings settings;
    settings.LabelKind = LABEL_TYPE_PATH;
    settings.PenType = PEN_LINE;
    label->SetToolSettings(&settings);
    label->properties.m_font.SetSize(size);
    for (PointF p : guide)
        label->AddPoint(p);
    label->SetLabelPathFinished();
    label->SetText(text);
}

// An island whose coast runs through the corners with fractal pieces between them.
CLandmassItem* Island(CVizOdirazaDoc* doc, const std::vector<PointF>& corners, const wxString& name)
{
    auto* land = new CLandmassItem();
    CToolSettings settings;
    settings.PenType = PEN_FRACTAL;
    settings.FractalFactor = 5;
    settings.FractalAmplitude = 14;
    land->ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    GraphicsPath coast, click;
    for (size_t i = 0; i < corners.size(); ++i)
        land->AddFractalSegment(&coast, corners[i], corners[(i + 1) % corners.size()], settings, 1.0);
    coast.CloseFigure();
    click.AddLines(corners.data(), INT(corners.size()));
    click.CloseFigure();
    land->SetBothItemPaths(&coast, &click);
    land->startingPoint = corners.front();
    land->SetItemID(CItem::GetNewUniqueID());
    land->SetName(name);
    if (CItemProperties* record = g_map.theme.GetItemThemeProperty(ITEM_LANDMASS))
        land->SetProperties(record);
    doc->DocVarsGetPointer()->m_landmasses.push_back(land);
    return land;
}

// A lake whose shore wanders round an ellipse, so that it reads as water and not as a box.
void Lake(CLandmassItem* land, PointF centre, float rx, float ry)
{
    auto* lake = new CLakeItem();
    std::vector<PointF> shore;
    for (int i = 0; i < 36; ++i) {
        const double a = 2 * 3.14159265358979 * i / 36;
        const double wobble = 1 + 0.12 * std::sin(3 * a + 0.5) + 0.06 * std::sin(7 * a);
        shore.emplace_back(centre.X + float(rx * wobble * std::cos(a)), centre.Y + float(ry * wobble * std::sin(a)));
    }
    GraphicsPath outline;
    outline.AddPolygon(shore.data(), INT(shore.size()));
    lake->SetBothItemPaths(&outline, &outline);
    lake->SetStartingPoint(shore.front());
    Add(land, ITEM_WATER, lake);
}

void River(CLandmassItem* land, const std::vector<PointF>& course, int source, int mouth)
{
    auto* river = new CRiverItem();
    Add(land, ITEM_RIVER, river);
    river->properties.m_size = source;
    river->properties.m_endSize = mouth;
    river->SetPolyline(course);
}

void Road(CLandmassItem* land, const std::vector<PointF>& course)
{
    auto* road = new CRoadItem();
    Add(land, ITEM_ROAD, road);
    road->SetPolyline(course);
}

// The map's grid shown and its border framed with the shipped frame and corners.
void GridAndBorder()
{
    CDocVars* vars = g_map.doc->DocVarsGetPointer();
    if (vars->m_gridOptions.empty())
        vars->m_gridOptions.emplace_back();
    vars->m_gridOptions.front().SetShow(true);
    g_map.doc->m_gridOverlay.SetAllGridOverlayOptions(vars->m_gridOptions);
    vars->m_borderOptions.SetShowFrameImage(true);
    vars->m_borderOptions.SetFrameImageName("Classic Frame.png");
    vars->m_borderOptions.SetShowCornerImage(true);
    vars->m_borderOptions.SetCornerImageName("Classic Corner.png");
    g_map.doc->m_bordersOverlay.SetBorderOverlayOptions(vars->m_borderOptions);
    g_map.doc->m_bordersOverlay.SetVisible(true);
}

void BuildOverland(CVizOdirazaDoc* doc)
{
    UseTheme("Overland");
    CLandmassItem* sea = doc->DocVarsGetPointer()->m_landmasses.front();
    CLandmassItem* isle = Island(doc,
                                 {{260, 150}, {620, 90}, {980, 170}, {1180, 360}, {1120, 640}, {900, 820},
                                  {560, 860}, {300, 760}, {170, 520}, {190, 300}},
                                 "The Saltmere Isle");
    Island(doc, {{1250, 720}, {1330, 690}, {1370, 770}, {1290, 830}}, "Gull Rock");
    // three rings round every coast
    CShorelineOptions rings;
    rings.SetOptions(CDefaults());
    rings.m_edge.SetShow(true);
    g_map.view->SetAllShorelineOptions({rings}, false, false);

    Lake(isle, PointF(635, 380), 85, 55);
    River(isle, {{630, 430}, {600, 520}, {640, 620}, {600, 720}, {560, 880}}, 4, 16);
    River(isle, {{900, 300}, {960, 420}, {1040, 500}, {1180, 520}}, 3, 12);
    Road(isle, {{330, 640}, {450, 560}, {600, 560}, {760, 600}, {900, 700}});
    Road(isle, {{760, 600}, {800, 450}, {760, 300}, {640, 180}});

    // mountains along the north, forests in the west and south, towns by the roads
    for (PointF p : {PointF(380, 230), PointF(460, 200), PointF(540, 240), PointF(870, 230), PointF(950, 260)})
        GameFeature("Mountains and Hills", "Mountains.svg", p);
    GameFeature("Mountains and Hills", "Volcano.svg", PointF(1040, 330));
    GameFeature("Mountains and Hills", "Hills.svg", PointF(430, 330));
    Feature(kColourSet, "Mountains and Hills", "Snowy Mountain.svg", PointF(700, 200));
    for (PointF p : {PointF(260, 420), PointF(300, 480), PointF(250, 560), PointF(820, 760), PointF(720, 790)})
        GameFeature("Trees and Forests", "Forest.svg", p);
    Feature(kColourSet, "Trees and Forests", "Pine Tree.svg", PointF(340, 420));
    Feature(kColourSet, "Trees and Forests", "Broadleaf Tree.svg", PointF(980, 640));
    GameFeature("Settlements", "Town.svg", PointF(330, 640));
    GameFeature("Settlements", "Village.svg", PointF(760, 640));
    GameFeature("Settlements", "Castle.svg", PointF(640, 160));
    Feature(kColourSet, "Settlements", "Castle.svg", PointF(900, 700));
    Feature(kColourSet, "Water and Ships", "Sailboat.svg", PointF(1250, 420));
    GameFeature("Water and Ships", "Lighthouse.svg", PointF(210, 300));

    PathLabel(isle, "River Mirrow", {{612, 500}, {636, 600}, {606, 700}}, 14);
    PathLabel(sea, "The Windward Coast", {{1000, 130}, {1150, 220}, {1250, 360}}, 18);
    Label(sea, "The Saltmere Isle", PointF(680, 40), 36);
    Label(sea, "Grey Sound", PointF(1280, 200), 22);
    Label(sea, "Gull Rock", PointF(1310, 880), 16);
    Label(isle, "Mirrow Lake", PointF(635, 300), 16);
    Label(isle, "Portsalt", PointF(330, 690), 18);
    Label(isle, "Kettle Cross", PointF(760, 690), 16);
    Label(isle, "Highmoor", PointF(640, 120), 16);

    // a wind rose and a legend in the open sea
    CItem* rose = Tool(TOOL_WINDROSE);
    rose->startingPoint = PointF(1240, 100);
    rose->SetPreviewPoint(PointF(1240, 100));
    Finish(TOOL_WINDROSE);
    // the legend's samples, drawn into its box
    ToolDrag(TOOL_LEGEND, PointF(30, 700), PointF(300, 925));
    GameFeature("Mountains and Hills", "Mountains.svg", PointF(75, 745), 0.5);
    GameFeature("Trees and Forests", "Forest.svg", PointF(75, 800), 0.6);
    GameFeature("Settlements", "Town.svg", PointF(75, 855), 0.5);
    ToolPath(TOOL_ROAD, {{50, 900}, {100, 900}});
    // each sample's name is its text in the legend
    for (CItem* item : *sea->GetItemArrayForItem(ITEM_LEGEND)) {
        auto* legend = static_cast<CLegendItem*>(item);
        const wxString names[] = {"Mountains", "Forest", "Town"};
        std::vector<CItem*>& samples = *legend->GetItemArrayForItem(ITEM_FEATURE);
        for (size_t i = 0; i < samples.size() && i < std::size(names); ++i)
            samples[i]->GetProperties()->m_name.SetName(names[i]);
        for (CItem* road : *legend->GetItemArrayForItem(ITEM_ROAD))
            road->GetProperties()->m_name.SetName("Road");
    }
    GridAndBorder();
}

// A room of the dungeon: its outline is the rectangle.
void Room(CLandmassItem* floor, RectF r, const wxString& name)
{
    auto* room = new CRoomItem();
    Add(floor, ITEM_CLOSED_AREA, room);
    const PointF corners[] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height},
                              {r.X, r.Y}};
    GraphicsPath outline;
    outline.AddLines(corners, 5);
    outline.CloseFigure();
    room->SetBothItemPaths(&outline, &outline);
    room->SetStartingPoint(corners[0]);
    room->GetProperties()->m_name.SetName(name);
}

void Corridor(CLandmassItem* floor, const std::vector<PointF>& course)
{
    auto* corridor = new CCorridorItem();
    Add(floor, ITEM_CORRIDOR, corridor);
    GraphicsPath line;
    line.AddLines(course.data(), INT(course.size()));
    corridor->SetBothItemPaths(&line, &line);
    corridor->SetStartingPoint(course.front());
}

// A free-standing wall with a door set into it at the point.
void WallWithDoor(CLandmassItem* floor, const std::vector<PointF>& course, PointF door)
{
    auto* wall = new CWallItem();
    Add(floor, ITEM_WALL, wall);
    wall->SetPolyline(course);
    wall->CreateWall(nullptr, nullptr, nullptr);
    CDoorWinItem leaf;
    leaf.SetPreviewParent(wall);
    leaf.SetPreviewPoint(door);
    leaf.Create(nullptr, nullptr);
    wall->AddDoorWin(&leaf, CAppData(), nullptr);
}

void Light(CLandmassItem* floor, PointF centre, double spread)
{
    auto* light = new CLightSourceItem();
    Add(floor, ITEM_LIGHT_SOURCE, light);
    CLightSourceProperties record = light->GetItemProperties();
    record.SetSpread(spread);
    light->SetProperties(&record);
    light->AddPoint(centre);
    light->SetPreviewPoint(centre);
    light->Create(nullptr);
}

void BuildDungeon(CVizOdirazaDoc* doc)
{
    UseTheme("Dungeon");
    CLandmassItem* floor = doc->DocVarsGetPointer()->m_landmasses.front();
    Room(floor, RectF(120, 140, 300, 240), "Guard Hall");
    Room(floor, RectF(620, 120, 380, 300), "Flooded Chapel");
    Room(floor, RectF(160, 560, 260, 220), "Ossuary");
    Room(floor, RectF(640, 560, 340, 240), "Crypt of the Tide Kings");
    Corridor(floor, {{420, 260}, {620, 260}});
    Corridor(floor, {{270, 380}, {270, 560}});
    Corridor(floor, {{420, 670}, {640, 670}});
    Corridor(floor, {{810, 420}, {810, 560}});
    WallWithDoor(floor, {{520, 200}, {520, 320}}, PointF(520, 260));
    WallWithDoor(floor, {{210, 470}, {330, 470}}, PointF(270, 470));
    WallWithDoor(floor, {{530, 610}, {530, 730}}, PointF(530, 670));
    // a flooded cave off the chapel, a pool in it and stairs down from the guard hall
    ToolPath(TOOL_CAVE, {{1010, 180}, {1090, 150}, {1100, 300}, {1060, 420}, {1000, 380}});
    ToolDrag(TOOL_POOL, PointF(700, 200), PointF(820, 300));
    ToolPath(TOOL_STAIRS, {{160, 200}, {160, 320}});
    Light(floor, PointF(270, 260), 110);
    Light(floor, PointF(810, 270), 150);
    Light(floor, PointF(290, 670), 100);
    Light(floor, PointF(810, 680), 140);
    GameFeature("Dungeon Dressing", "Altar.svg", PointF(940, 160));
    GameFeature("Dungeon Dressing", "Sarcophagus.svg", PointF(760, 700));
    GameFeature("Dungeon Dressing", "Sarcophagus.svg", PointF(860, 700));
    Feature(kColourSet, "Dungeon Dressing", "Barrel.svg", PointF(380, 170));
    Feature(kColourSet, "Dungeon Dressing", "Candle.svg", PointF(200, 620));
    Feature(kColourSet, "Creatures", "Spider.svg", PointF(1050, 260));
    Label(floor, "The Drowned Crypt", PointF(560, 50), 32);
    Label(floor, "Guard Hall", PointF(270, 200), 16);
    Label(floor, "Flooded Chapel", PointF(810, 150), 16);
    Label(floor, "Ossuary", PointF(290, 620), 16);
    Label(floor, "Crypt of the Tide Kings", PointF(810, 620), 16);
    GridAndBorder();
}

// A building with the roof; a plain one keeps the building defaults (a gable roof) rather than the
// theme's look.
void Building(CLandmassItem* ground, BuildingType type, RoofType roof, PointF from, PointF to, bool plain = false)
{
    auto* building = new CBuildingItem();
    Add(ground, ITEM_BUILDING, building);
    building->SetBuildingType(type);
    CBuildingProperties record = plain ? CBuildingProperties() : building->GetItemProperties();
    if (!plain) {
        const CPropertyRoof was = record.m_roof;
        record.m_roof.Set(true, was.GetColor(), was.GetSize(), true, was.GetShadeAngle(), roof);
    }
    building->SetProperties(&record);
    building->startingPoint = from;
    building->previewPoint = to;
    building->FinalizeShapePath();
}

void BuildCity(CVizOdirazaDoc* doc)
{
    UseTheme("City");
    // tiled roofs over the cobbled streets
    CPreset tiled;
    const wxString roofFile = "Tiled Roofs" + GetPresetExtensionFromItemType(ITEM_BUILDING, false);
    tiled.LoadPreset(kShippedThemes + "City/" + roofFile, "City", "Tiled Roofs", roofFile, ITEM_BUILDING);
    g_map.theme.m_building = *static_cast<CBuildingProperties*>(tiled.GetProperties());
    // the town's ground reaches beyond the map on every side
    std::vector<PointF> edge;
    for (float x = -300; x < 1600; x += 380)
        edge.emplace_back(x, -300.0f);
    for (float y = -300; y < 1300; y += 400)
        edge.emplace_back(1600.0f, y);
    for (float x = 1600; x > -300; x -= 380)
        edge.emplace_back(x, 1300.0f);
    for (float y = 1300; y > -300; y -= 400)
        edge.emplace_back(-300.0f, y);
    CLandmassItem* ground = Island(doc, edge, "Harrow Vale");
    River(ground, {{0, 520}, {300, 480}, {620, 540}, {900, 500}, {1300, 560}}, 36, 44);
    auto* wall = new CCityWallItem();
    Add(ground, ITEM_CITY_WALL, wall);
    wall->SetPolyline({{300, 150}, {950, 150}, {1050, 400}, {1000, 800}, {420, 860}, {230, 640}, {240, 300}, {300, 150}});
    // towers on the wall's corners
    for (PointF at : {PointF(950, 150), PointF(1050, 400), PointF(1000, 800), PointF(420, 860), PointF(230, 640)}) {
        CItem* tower = Tool(TOOL_WALL_TOWER);
        tower->startingPoint = at;
        tower->SetPosition(at, false);
        tower->SetPreviewPoint(at);
        static_cast<CWallTowerItem*>(tower)->SetPreviewParent(wall);
        Finish(TOOL_WALL_TOWER);
    }
    auto* bridge = new CBridgeItem();
    Add(ground, ITEM_BRIDGE, bridge);
    bridge->SetPolyline({{640, 470}, {640, 610}});
    // round posts without an outline: outlined squares at the deck's corners and sides read as
    // selection handles
    bridge->properties.m_postsShape = BRIDGE_POST_SHAPE_CIRCLE;
    bridge->properties.m_postsShowOutline = false;
    Road(ground, {{640, 60}, {640, 470}});
    Road(ground, {{640, 610}, {640, 960}});
    Road(ground, {{300, 320}, {640, 320}, {1000, 320}});
    Road(ground, {{280, 700}, {640, 700}, {980, 700}});
    // garden plots outside the wall
    ToolDrag(TOOL_PLOT, PointF(1080, 640), PointF(1240, 760));
    ToolDrag(TOOL_PLOT, PointF(1080, 780), PointF(1240, 900));
    ToolDrag(TOOL_PLOT, PointF(60, 160), PointF(200, 300));
    const BuildingType types[] = {BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_INTERSECT, BUILDING_TYPE_RECTANGLE,
                                  BUILDING_TYPE_POLYGON};
    const RoofType roofs[] = {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD};
    int n = 0;
    for (float y : {190.0f, 360.0f}) {
        for (float x : {340.0f, 450.0f, 700.0f, 810.0f}) {
            // the first row's two plain houses show the building defaults
            Building(ground, types[n % 4], roofs[n % 4], PointF(x, y), PointF(x + 80, y + 70), n == 0 || n == 2);
            ++n;
        }
    }
    for (float x : {330.0f, 450.0f, 700.0f, 830.0f}) {
        Building(ground, types[n % 4], roofs[(n + 1) % 4], PointF(x, 730), PointF(x + 90, 810));
        ++n;
    }
    Building(ground, BUILDING_TYPE_ELLIPSE, ROOF_TYPE_SIMPLE_HIP, PointF(560, 250), PointF(620, 300));
    GameFeature("Landmarks", "Fountain.svg", PointF(560, 380));
    GameFeature("Landmarks", "Well.svg", PointF(900, 640));
    Feature(kColourSet, "Trees and Forests", "Broadleaf Tree.svg", PointF(1160, 700));
    Feature(kColourSet, "Trees and Forests", "Broadleaf Tree.svg", PointF(130, 230));
    Label(ground, "Harrowford", PointF(640, 40), 34);
    PathLabel(ground, "River Harrow", {{900, 470}, {1100, 500}, {1280, 530}}, 18);
    Label(ground, "Old Bridge", PointF(720, 450), 14);
    Label(ground, "Market Street", PointF(820, 300), 14);
    GridAndBorder();
}

// What ships, in the data folders as the program's start-up leaves it.
void InstallShipped()
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
}

// How many pixels of the two pictures differ by more than a little.
int DifferingPixels(Bitmap& a, Bitmap& b)
{
    int differing = 0;
    for (UINT y = 0; y < a.GetHeight(); y += 2)
        for (UINT x = 0; x < a.GetWidth(); x += 2) {
            Color p, q;
            a.GetPixel(INT(x), INT(y), &p);
            b.GetPixel(INT(x), INT(y), &q);
            const int d = std::abs(int(p.GetR()) - q.GetR()) + std::abs(int(p.GetG()) - q.GetG()) +
                          std::abs(int(p.GetB()) - q.GetB()) + std::abs(int(p.GetA()) - q.GetA());
            differing += d > 24 ? 1 : 0;
        }
    return differing;
}

// Every item of the kind in the map: in the landmasses' lists and in those of the items inside them.
std::vector<CItem*> AllOf(CVizOdirazaDoc* doc, ItemType kind)
{
    std::vector<CItem*> found;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses) {
        std::vector<CParentItem*> parents {land};
        land->GetAllParentsVector(&parents);
        std::set<CParentItem*> seen;
        for (CParentItem* parent : parents)
            if (seen.insert(parent).second)
                if (std::vector<CItem*>* list = parent->GetItemArrayForItem(kind))
                    found.insert(found.end(), list->begin(), list->end());
    }
    return found;
}
size_t CountOf(CVizOdirazaDoc* doc, ItemType kind) { return AllOf(doc, kind).size(); }

// Opens the installed sample through File > Open Sample Map..., the file chosen in the dialog;
// the map opened, or null.
CVizOdirazaDoc* OpenSample(CMainFrameWx* frame, const wxString& file)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const wxString installed = GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS) + file;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, installed);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    const size_t open = manager->GetDocumentsVector().size();
    SendMenuCommand(frame, 8006);
    if (!PumpUntil([&] { return manager->GetDocumentsVector().size() == open + 1; }))
        return nullptr;
    PumpFor(100);
    return dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
}

} // namespace

// Writes the sample maps into resources/Sample Maps through the model: each starts as File > New
// makes a map, then gets its items.
TEST_F(MapFrameFixture, DISABLED_WriteSampleMaps)
{
    CMainFrameWx* frame = MakeMapFrame();
    const std::vector<std::pair<wxSize, void (*)(CVizOdirazaDoc*)>> builders = {
        {wxSize(1400, 950), &BuildOverland}, {wxSize(1120, 880), &BuildDungeon}, {wxSize(1300, 1000), &BuildCity}};
    wxFileName::Mkdir(kShipped, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (size_t i = 0; i < builders.size(); ++i) {
        CVizOdirazaDoc* doc = NewBlankMap(frame, builders[i].first.x, builders[i].first.y, long(i + 1));
        ASSERT_NE(doc, nullptr);
        g_map.doc = doc;
        g_map.view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(g_map.view, nullptr);
        g_map.theme = CTheme();
        builders[i].second(doc);
        g_map.view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, true, true, false);
        ASSERT_TRUE(doc->DoSaveDocument(kShipped + Samples()[i].file)) << Samples()[i].file;
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        PumpFor(50);
    }
}

// Each shipped map opens from File > Open Sample Map... in the sample maps folder with File >
// Open's filters, as a new unmodified map holding the items it shows, draws them, and Save asks
// for a new file: the shipped file is left as it was.
TEST_F(MapFrameFixture, SampleMapsOpenFromTheMenuDrawAndSaveThroughSaveAs)
{
    InstallShipped();
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.file);
        const wxString installed = GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS) + sample.file;
        const std::string before = ReadBytes(installed);
        ASSERT_FALSE(before.empty());
        wxString folder, wildcard;
        {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    folder = files->GetDirectory();
                    wildcard = files->GetWildcard();
                    AcceptFile(files, installed);
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            const size_t open = manager->GetDocumentsVector().size();
            SendMenuCommand(frame, 8006);
            ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == open + 1; }));
        }
        EXPECT_EQ(wxFileName::DirName(folder).GetFullPath(),
                  wxFileName::DirName(GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS)).GetFullPath());
        EXPECT_EQ(wildcard, "Veltrana Map (*.vlt) |*.vlt|Veltrana Map (XML) (*.vltx) |*.vltx");
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        PumpFor(200);
        MaybeScreenshot(wxFileName(sample.file).GetName());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(doc->GetFilename().empty());
        EXPECT_EQ(doc->GetUserReadableName(), sample.file);
        for (size_t i = 0; i < manager->GetHistoryFilesCount(); ++i)
            EXPECT_NE(manager->GetHistoryFile(i), installed) << "a sample is not a recent map";

        for (ItemType kind : sample.kinds)
            EXPECT_GT(CountOf(doc, kind), 0u) << "kind " << int(kind);
        // every map: a grid shown, a framed border, a textured canvas and floor or land
        CDocVars* vars = doc->DocVarsGetPointer();
        EXPECT_TRUE(std::any_of(vars->m_gridOptions.begin(), vars->m_gridOptions.end(),
                                [](const CGridOptions& grid) { return grid.GetShow(); }));
        EXPECT_TRUE(doc->m_bordersOverlay.GetVisible());
        EXPECT_TRUE(vars->m_borderOptions.GetShowFrameImage());
        EXPECT_TRUE(vars->m_canvas.GetProperties().m_texture.GetShow());
        // every feature's picture is in the shipped art, and the map shows both art sets
        std::set<wxString> sets;
        // and its own name, as the feature tool numbers them (the layers list tells them apart)
        std::set<wxString> names;
        for (CItem* item : AllOf(doc, ITEM_FEATURE)) {
            const wxString name = static_cast<CFeatureItem*>(item)->properties.m_name.GetName();
            EXPECT_FALSE(name.IsEmpty()) << "a feature without a name";
            EXPECT_TRUE(names.insert(name).second) << "two features named " << name.utf8_str();
            const CFeatureListEntry& art = static_cast<CFeatureItem*>(item)->properties.m_image;
            CTileImage* image = nullptr;
            EXPECT_TRUE(frame->GetFeatureImageList()->LoadTileImage(art.fileName, art.category, art.artSet, &image))
                << art.fileName.utf8_str();
            if (image != nullptr) {
                std::lock_guard<std::recursive_mutex> hold(image->GetLock());
                EXPECT_FALSE(image->GetVector() != nullptr && image->GetVector()->IsMissing())
                    << art.fileName.utf8_str();
            }
            sets.insert(art.artSet);
        }
        EXPECT_EQ(sets.size(), 2u);
        if (sample.kinds.front() == ITEM_RIVER) {
            // overland: shoreline rings, textured land, and labels along the river and the coast
            const std::vector<CShorelineOptions> rings = doc->GetFirstView() != nullptr && vars->m_shoreline
                                                             ? vars->m_shoreline->GetAllShorelineOptions()
                                                             : std::vector<CShorelineOptions>();
            EXPECT_TRUE(std::any_of(rings.begin(), rings.end(),
                                    [](const CShorelineOptions& r) { return r.m_edge.GetShow(); }));
            ASSERT_GT(vars->m_landmasses.size(), 1u);
            EXPECT_TRUE(vars->m_landmasses[1]->GetLandmassProperties().m_texture.GetShow());
            size_t along = 0;
            for (CItem* item : AllOf(doc, ITEM_LABEL))
                along += static_cast<CLabelItem*>(item)->GetLabelType() == LABEL_TYPE_PATH;
            EXPECT_GE(along, 2u);
            const std::vector<CItem*> legends = AllOf(doc, ITEM_LEGEND);
            ASSERT_FALSE(legends.empty());
            EXPECT_FALSE(static_cast<CParentItem*>(legends.front())->GetItemArrayForItem(ITEM_FEATURE)->empty())
                << "the legend shows samples";
        }
        for (CItem* item : AllOf(doc, ITEM_CLOSED_AREA))
            EXPECT_TRUE(static_cast<CRoomItem*>(item)->properties.m_texture.GetShow()) << "a textured floor";
        std::set<int> roofs;
        for (CItem* item : AllOf(doc, ITEM_BUILDING))
            roofs.insert(int(static_cast<CBuildingItem*>(item)->properties.m_roof.GetType()));
        if (!AllOf(doc, ITEM_BUILDING).empty()) {
            EXPECT_GE(roofs.size(), 3u) << "roofs of several kinds";
        }
        // a map just opened shows no selection, and nothing in it looks like one: bridge posts
        // are round and plain, since outlined squares around the deck read as selection handles
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses) {
            EXPECT_FALSE(land->IsSelected() || land->IsChildSelected());
            for (CItem* item : *land->GetItemArrayForItem(ITEM_BRIDGE)) {
                auto* bridge = dynamic_cast<CBridgeItem*>(item);
                if (bridge != nullptr && bridge->properties.m_postsShow) {
                    EXPECT_EQ(bridge->properties.m_postsShape, BRIDGE_POST_SHAPE_CIRCLE);
                    EXPECT_FALSE(bridge->properties.m_postsShowOutline);
                }
            }
        }
        // the dungeon's walls hold its doors
        size_t doors = 0;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* wall : *land->GetItemArrayForItem(ITEM_WALL))
                if (auto* parent = dynamic_cast<CWallItem*>(wall))
                    doors += parent->children.size();
        const bool walls = std::find(sample.kinds.begin(), sample.kinds.end(), ITEM_WALL) != sample.kinds.end();
        EXPECT_EQ(doors > 0, walls);

        // the items draw over the landmasses
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        const wxSize size = doc->DocVarsGetPointer()->m_mapProperties.m_size;
        Bitmap bare(size.x / 2, size.y / 2, PixelFormat32bppARGB), full(size.x / 2, size.y / 2, PixelFormat32bppARGB);
        {
            Graphics graphics(&bare);
            EXPECT_TRUE(view->RenderMap(&graphics, 0.5, kLayerCanvas | kLayerLandmass, false, "png", nullptr, false));
        }
        {
            Graphics graphics(&full);
            EXPECT_TRUE(view->RenderMap(&graphics, 0.5, ~0ULL, true, "png", nullptr, false));
        }
        // every fourth pixel of the half-size pictures is compared: at least 1% of the map changes
        EXPECT_GT(DifferingPixels(bare, full), size.x * size.y / 16 / 100) << "the items draw";

        // Save asks for a file (Save As) under the sample's name; the chosen file is written and
        // the sample stays
        const wxString copy = m_folder + "/" + wxFileName(sample.file).GetName() + " copy.vltx";
        bool asked = false;
        wxString proposed;
        {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    asked = (files->GetWindowStyle() & wxFD_SAVE) != 0;
                    proposed = files->GetFilename();
                    AcceptFile(files, copy);
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            SendMenuCommand(frame, wxID_SAVE);
            PumpUntil([&] { return wxFileExists(copy); });
        }
        EXPECT_TRUE(asked);
        EXPECT_EQ(proposed, wxFileName(sample.file).GetName());
        EXPECT_TRUE(wxFileExists(copy));
        EXPECT_EQ(doc->GetFilename(), copy);
        EXPECT_EQ(ReadBytes(installed), before);
    }
}

// The startup dialog's "Open Sample Map" opens the same file dialog in the sample maps folder.
TEST_F(MapFrameFixture, StartupSampleChoiceOpensTheSampleMapDialog)
{
    InstallShipped();
    CAppSettings settings;
    settings.autoUpdate = false;
    settings.showStartup = true;
    CMainFrameWx* frame = MakeMapFrame(settings);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const wxString installed = GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS) + Samples()[1].file;
    wxString folder;
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CStartupDlg*>(dialog) != nullptr) {
            dialog->CallAfter([dialog] {
                wxCommandEvent click(wxEVT_BUTTON, 9004);
                click.SetEventObject(dialog->FindWindow(9004));
                dialog->GetEventHandler()->ProcessEvent(click);
            });
            return int(wxID_NONE);
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            folder = files->GetDirectory();
            AcceptFile(files, installed);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    frame->SetShowStartup(true);
    wxCommandEvent startup(UWM_VIEW_STARTUP, 0);
    frame->GetEventHandler()->ProcessEvent(startup);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == 1; }));
    EXPECT_EQ(wxFileName::DirName(folder).GetFullPath(),
              wxFileName::DirName(GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS)).GetFullPath());
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().front());
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetFilename().empty());
    EXPECT_EQ(doc->GetUserReadableName(), Samples()[1].file);
}

// Help > View Help Document opens the help document that ships, a PDF, with the system's opener.
TEST_F(MapFrameFixture, HelpDocumentThatShipsIsAPdfAndOpens)
{
    InstallShipped();
    const wxString shipped = GetDataPath() + "/Documents/";
    CMainFrameWx* frame = MakeMapFrame();
    std::vector<wxString> opened;
    frame->SetLinkLauncher([&](const wxString& path) {
        opened.push_back(path);
        return 1L;
    });
    SendMenuCommand(frame, 8145);
    ASSERT_EQ(opened, (std::vector<wxString> {shipped + "HelpDocument.pdf"}));
    EXPECT_EQ(ReadBytes(opened.front()).substr(0, 5), "%PDF-");
    SendMenuCommand(frame, 8147);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back(), shipped + "Release Notes.txt");
    EXPECT_FALSE(ReadBytes(opened.back()).empty());
}

// The feature tool on a map starts with a picture, and the feature panel with a category, that
// suit the map: mountains on a new (overland) map, dungeon dressing in a dungeon, landmarks in a
// city.
TEST_F(MapFrameFixture, TheFeatureToolStartsWithArtForTheKindOfMap)
{
    InstallShipped();
    CMainFrameWx* frame = MakeMapFrame();
    struct Case {
        const char* sample;  // null: a new blank map
        const char* category;
    };
    for (const Case& c : {Case {nullptr, "Mountains and Hills"}, Case {Samples()[1].file, "Dungeon Dressing"},
                          Case {Samples()[2].file, "Landmarks"}}) {
        SCOPED_TRACE(c.sample != nullptr ? c.sample : "new map");
        CVizOdirazaDoc* doc = c.sample != nullptr ? OpenSample(frame, c.sample) : NewBlankMap(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
        PumpFor(100);
        const std::string set = CFeatureProperties().m_image.artSet.ToStdString();
        EXPECT_EQ(doc->m_defaultFeature.m_image.artSet.ToStdString(), set);
        EXPECT_EQ(doc->m_defaultFeature.m_image.category.ToStdString(), c.category);
        CFeaturePropPanel* panel = frame->m_propertiesWnd->GetFeaturePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsShownOnScreen());
        EXPECT_EQ(panel->m_setChoice->GetStringSelection().ToStdString(), set);
        EXPECT_EQ(panel->m_categoryChoice->GetStringSelection().ToStdString(), c.category);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        PumpFor(50);
    }
}
