/*
 * Paints a miniature map in the look of a theme, composed off screen and copied to the window in
 * one step. SetMapPreviewTheme copies the theme's records into members and asks for a repaint;
 * DrawStatic then draws the canvas, the samples of the chosen set and a frame. The samples keep
 * their shapes between paints and get their records again at each one, just before they are drawn,
 * so a new theme needs nothing rebuilt. Item geometry is in sample units, while the bitmap and its
 * clips are in pixels, which is why the scale goes along with every draw call.
 */
#include "dialogs/newmap/MapPreviewStatic.h"
#include <memory>
#include <wx/dcclient.h>
#include "archive/settings/Theme.h"
#include "archive/art/Thumbnails.h"
#include "gdiplus/Gdiplus.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/WallItem.h"
#include "view/Canvas.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CMapPreviewStatic, wxWindow)
    EVT_PAINT(CMapPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CMapPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

namespace {

// Set by the first paint of any preview in the process; only that paint clears its window.
bool s_firstDraw = false;

// The designed width in pixels: one sample unit is width / kSampleWidth pixels.
constexpr double kSampleWidth = 450.0;

// Restores the clip kept at construction when it goes out of scope.
class KeptClip
{
public:
    // The Graphics must outlive this object, as the destructor still uses the pointer.
    explicit KeptClip(Graphics* graphics) : m_graphics(graphics) { graphics->GetClip(&m_clip); }
    ~KeptClip() { m_graphics->SetClip(&m_clip, CombineModeReplace); }
    // A copy would restore the same clip a second time, perhaps over a newer one.
    KeptClip(const KeptClip&) = delete;
    KeptClip& operator=(const KeptClip&) = delete;

private:
    Graphics* m_graphics;
    Region m_clip;
};

} // namespace

CMapPreviewStatic::CMapPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxWindow(parent, id, pos, size, style, "panel")
{
    // Keeps sizers from shrinking the preview below the size asked for; with wxDefaultSize no
    // minimum is set.
    SetMinSize(size);
}

// The members go in reverse order; the closed area sample frees its walls and doors.
CMapPreviewStatic::~CMapPreviewStatic() = default;

bool CMapPreviewStatic::HasDrawn()
{
    return s_firstDraw;
}

void CMapPreviewStatic::SetMapPreviewTheme(CTheme theme)
{
    // the canvas takes only its look: solid fill, texture and image
    m_canvasRecord.m_fill = theme.m_canvas.m_fill;
    m_canvasRecord.m_texture = theme.m_canvas.m_texture;
    m_canvasRecord.m_image = theme.m_canvas.m_image;

    // Some names differ from the theme's: water takes the lake record, route the sea route, closed
    // area the room and door the door and window record.
    m_landmassRecord = theme.m_landmass;
    m_regionRecord = theme.m_region;
    m_boundaryRecord = theme.m_boundary;
    m_waterRecord = theme.m_lake;
    m_riverRecord = theme.m_river;
    m_roadRecord = theme.m_road;
    m_routeRecord = theme.m_searoute;
    m_railroadRecord = theme.m_railroad;

    m_corridorRecord = theme.m_corridor;
    m_closedAreaRecord = theme.m_room;
    m_caveRecord = theme.m_cave;
    m_poolRecord = theme.m_pool;
    m_wallRecord = theme.m_wall;
    m_stairsRecord = theme.m_stairs;
    m_doorRecord = theme.m_doorWin;
    // Path and stream are kept twice, for dungeon and city, because DrawCity limits the soft edge
    // in its own path record and the dungeon's must stay as the theme has it.
    m_dungeonPathRecord = theme.m_path;
    m_cityPathRecord = theme.m_path;
    m_dungeonStreamRecord = theme.m_stream;
    m_cityStreamRecord = theme.m_stream;

    m_cityWallRecord = theme.m_cityWall;
    m_bridgeRecord = theme.m_bridge;
    m_plotRecord = theme.m_plot;
    // One record per building, since DrawCity gives them different roof types.
    for (CBuildingProperties& record : m_buildingRecords)
        record = theme.m_building;
    for (CWallTowerProperties& record : m_towerRecords)
        record = theme.m_wallTower;
    // No background erase is needed, as the next paint covers the client area.
    Refresh(false);
}

void CMapPreviewStatic::SetItemToolSet(MapToolSet toolSet)
{
    if (toolSet == m_toolSet)
        return;
    m_toolSet = toolSet;
    Refresh(false);
}

void CMapPreviewStatic::OnPaint(wxPaintEvent&)
{
    // The paint DC has to exist even when DrawStatic returns early: on Windows the area would
    // otherwise stay invalid and paint events would keep coming.
    wxPaintDC dc(this);
    DrawStatic(dc);
}

void CMapPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never cleared: every paint covers the whole client area
}

void CMapPreviewStatic::DrawStatic(wxDC& dc)
{
    const wxPoint origin = GetClientAreaOrigin();
    const wxSize size = GetClientSize();
    const int w = size.GetWidth(), h = size.GetHeight();
    // a window with no width has no scale (and no height nothing to show)
    if (w <= 0 || h <= 0)
        return;
    // Only the width sets the scale. A client area of 225 by 150 pixels gives 0.5, so sample x 400
    // lands on pixel 200 and 450 by 300 units are visible; a taller window shows more units, not
    // larger samples.
    const double s = w / kSampleWidth;
    // For paths and regions used as clips: the Graphics has no transform of its own, so they must
    // be brought from sample units to pixels first.
    Matrix toPixels;
    toPixels.Scale(static_cast<REAL>(s), static_cast<REAL>(s));

    if (!s_firstDraw) {
        dc.Clear();
        s_firstDraw = true;
    }

    Bitmap image(w, h, PixelFormat32bppPARGB);
    // Without a usable bitmap nothing is copied and the window keeps what it showed.
    if (image.GetLastStatus() != Ok)
        return;
    {
        // The Graphics ends with this block, so its drawing is finished before the bitmap is read
        // for the copy.
        Graphics graphics(&image);
        CUtilities::SetGraphicsQuality(&graphics, PREVIEW_QUALITY_2);
        graphics.SetClip(RectF(0.0f, 0.0f, static_cast<REAL>(w), static_cast<REAL>(h)), CombineModeReplace);

        CCanvas canvas;
        canvas.SetImageLists(m_textures);
        // The canvas works on a local copy, which leaves m_canvasRecord as the theme set it.
        CCanvasProperties canvasRecord;
        canvasRecord = m_canvasRecord;
        canvas.SetProperties(&canvasRecord);
        // The canvas size is given in sample units: 225 by 150 pixels at scale 0.5 make 450 by
        // 300.
        canvas.DrawCanvas(&graphics, wxSize(static_cast<int>(w / s), static_cast<int>(h / s)), 1.0, s,
                          PREVIEW_QUALITY_2, false);

        // before SetImageLists there are no samples to draw
        if (m_built) {
            switch (m_toolSet) {
            case MAP_TOOL_SET_OVERLAND: DrawOverland(&graphics, s, toPixels); break;
            case MAP_TOOL_SET_DUNGEON: DrawDungeon(&graphics, s); break;
            case MAP_TOOL_SET_CITY: DrawCity(&graphics, s); break;
            default: break;
            }
        }

        // Drawn last, over the samples. The pen is centred on its line, so the right and bottom
        // edges go at w - 1 and h - 1 to stay visible inside the bitmap.
        Pen frame(Color(0xFF000000U), 2.0f);
        graphics.DrawRectangle(&frame, origin.x, origin.y, static_cast<int>(w - 1.0), static_cast<int>(h - 1.0));
    }
    CopyBitmapToWxDC(&image, dc, 0, 0);
}

// Draws from the bottom up: land, region, boundary, lake, river, then the lines of road, railroad
// and sea routes.
void CMapPreviewStatic::DrawOverland(Graphics* graphics, double s, const Matrix& toPixels)
{
    // the landmass draws the river among its children, for its river mouths
    std::vector<CItem*>* rivers = m_landmass.GetItemArrayForItem(ITEM_RIVER);
    rivers->push_back(&m_river);
    m_landmass.SetProperties(&m_landmassRecord);
    m_landmass.Draw(graphics, false, false, s);
    // The river is a member of this class and is only lent for the draw. clear() empties the whole
    // array, so the river has to be its sole entry.
    rivers->clear();

    // the region only on land
    {
        // Must be made before SetClip, or it would keep the land clip instead of the full one.
        KeptClip kept(graphics);
        // A clone, because the transform to pixels must not change the landmass's own path; Clone
        // allocates, so the unique_ptr frees it.
        std::unique_ptr<GraphicsPath> land(m_landmass.GetItemPath()->Clone());
        land->Transform(&toPixels);
        graphics->SetClip(land.get(), CombineModeReplace);
        m_region.SetProperties(&m_regionRecord);
        m_region.Draw(graphics, false, false, s);
    }

    m_boundary.SetProperties(&m_boundaryRecord);
    m_boundary.Draw(graphics, false, false, s);

    // assign replaces the content, so the list holds one river however often the window is
    // painted.
    m_waterRivers.assign(1, &m_river);
    m_water.SetArrayRiverItems(&m_waterRivers);
    m_water.SetProperties(&m_waterRecord);
    m_water.Draw(graphics, false, false, s);

    // the river only on land and outside the lake's shrunk outline
    {
        // Built wholly in sample units and transformed last; mixing in pixel shapes earlier would
        // cut the river in the wrong place.
        Region riverClip(m_landmass.GetBounds(false));
        riverClip.Exclude(m_water.GetLakeShrunkPath());
        riverClip.Intersect(m_landmass.GetItemPath());
        riverClip.Transform(&toPixels);
        KeptClip kept(graphics);
        graphics->SetClip(&riverClip, CombineModeReplace);
        // Written into the kept record, not a copy, so GetRiverRecord returns 4 here after an
        // overland paint until the next theme.
        m_riverRecord.m_endSize = 4;
        m_river.SetProperties(&m_riverRecord);
        // Start and end widths pair up by index: the first pair narrows from 13 to 4, the second
        // stays at 4.
        m_river.SetPathStartWidths({13, 4});
        m_river.SetPathEndWidths({4, 4});
        m_river.Draw(graphics, false, false, s);
    }

    m_road.SetProperties(&m_roadRecord);
    m_road.Draw(graphics, false, false, s);
    m_railroad.SetProperties(&m_railroadRecord);
    m_railroad.Draw(graphics, false, false, s);
    for (CSearouteItem* route : {&m_route1, &m_route2, &m_route3}) {
        route->SetProperties(&m_routeRecord);
        route->Draw(graphics, false, false, s);
    }
}

// Sizes that must fit the fixed sample shapes are set on local copies, so the kept records still
// hold the theme's sizes.
void CMapPreviewStatic::DrawDungeon(Graphics* graphics, double s)
{
    m_corridor.SetProperties(&m_corridorRecord);
    m_corridor.Draw(graphics, false, false, s);
    m_cave.SetProperties(&m_caveRecord);
    m_cave.Draw(graphics, false, false, s);

    CPathProperties path(m_dungeonPathRecord);
    path.m_size = 60;
    m_dungeonPath.SetProperties(&path);
    m_dungeonPath.Draw(graphics, false, false, s);

    for (CWallItem* wall : m_walls) {
        CWallProperties record(m_wallRecord);
        record.m_showNotches = false;
        record.m_size = 8;
        wall->SetProperties(&record);
    }
    m_closedArea.SetProperties(&m_closedAreaRecord);

    CDoorWinProperties door(m_doorRecord);
    door.m_outline.SetShow(true);
    // Door 6 is the one wide, split door. Size and style are written on each pass because the
    // record is shared, so door 7 is back at 20 and plain.
    for (int i = 0; i < 8; ++i) {
        door.m_size = i == 6 ? 60 : 20;
        door.m_doorStyle = i == 6 ? DOOR_WIN_STYLE_HORIZONTAL_SPLIT : DOOR_WIN_STYLE_PLAIN;
        FitDoor(i, door);
    }

    // The area goes first and its children after it, so that walls and doors lie over the floor.
    m_closedArea.Draw(graphics, false, false, s);
    m_closedArea.DrawChildren(graphics, s, 0x24000, true, false);

    CPoolProperties pool(m_poolRecord);
    pool.m_walls.m_size = 8;
    m_pool.SetProperties(&pool);
    m_pool.Draw(graphics, false, false, s);

    CStairsProperties stairs(m_stairsRecord);
    stairs.m_size = 25;
    m_stairs.SetProperties(&stairs);
    // The type comes from the record set just above, so SetProperties has to run first. Types
    // other than spiral and segment are drawn as platform stairs.
    switch (m_stairs.GetStairType()) {
    case STAIR_TYPE_SPIRAL: m_stairs.DrawSpiralStairs(graphics, false, false, s); break;
    case STAIR_TYPE_SEGMENT: m_stairs.DrawSegmentStairs(graphics, false, false, s); break;
    default: m_stairs.DrawPlatformStairs(graphics, false, false, s); break;
    }

    CStreamProperties stream(m_dungeonStreamRecord);
    stream.m_size = 50;
    m_dungeonStream.SetProperties(&stream);
    m_dungeonStream.Draw(graphics, false, false, s);
}

void CMapPreviewStatic::DrawCity(Graphics* graphics, double s)
{
    for (CPlotItem* plot : {&m_plot1, &m_plot2}) {
        plot->SetProperties(&m_plotRecord);
        plot->Draw(graphics, false, false, s);
    }

    CStreamProperties stream(m_cityStreamRecord);
    // Equal start and end sizes keep the stream at one width, whatever the theme says.
    stream.m_size = 50;
    stream.m_endSize = 50;
    m_cityStream.SetProperties(&stream);
    m_cityStream.Draw(graphics, false, false, s);

    // a wide soft edge would blur the narrow streets: at most 20, kept until the next theme
    if (m_cityPathRecord.m_softEdge.GetSpread() > 20)
        m_cityPathRecord.m_softEdge.SetSpread(20);
    m_cityPath.SetProperties(&m_cityPathRecord);
    m_cityPath.SetPathStartWidths({40, 20, 20, 20});
    m_cityPath.Draw(graphics, false, false, s);

    CCityWallProperties wall(m_cityWallRecord);
    wall.m_size = 20;
    wall.m_innerEdge.SetSize(3);
    wall.m_outerEdge.SetSize(5);
    m_cityWall.SetProperties(&wall);
    m_cityWall.Draw(graphics, false, false, s);

    CBridgeProperties bridge(m_bridgeRecord);
    bridge.m_size = 40;
    m_bridge.SetProperties(&bridge);
    m_bridge.Draw(graphics, false, false, s);

    // The sample buildings have fixed roof types: 1 and 2 gable, 3 mansard, the rest simple hip.
    // This replaces the theme's type in the kept records, while their other settings stay.
    const RoofType roofs[8] = {ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_GABLE,      ROOF_TYPE_GABLE,      ROOF_TYPE_MANSARD,
                               ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_SIMPLE_HIP};
    for (int i = 0; i < 8; ++i)
        m_buildingRecords[i].m_roof.SetType(roofs[i]);
    for (int i = 0; i < 8; ++i) {
        m_buildings[i].SetProperties(&m_buildingRecords[i]);
        m_buildings[i].Draw(graphics, false, false, s);
    }

    // Both towers are drawn from one resized copy of the first record.
    CWallTowerProperties tower(m_towerRecords[0]);
    tower.m_size = 20;
    tower.m_wallEdge.SetSize(5);
    for (CWallTowerItem& item : m_towers) {
        item.SetProperties(&tower);
        item.Draw(graphics, false, false, s);
    }
}
