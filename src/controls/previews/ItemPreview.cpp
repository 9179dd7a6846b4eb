/*
 * Draws one sample item of a chosen kind with a property record, leaving the look to the item's
 * own drawing code. The first drawing builds the item from the sample table and keeps it; each
 * drawing then fits the record, hands it to the item, works out a zoom, draws, and adds the frame
 * and corner marks. Below a zoom of 1 the geometry is enlarged by the inverse zoom, so widths
 * shrink while the figure keeps its place. Canvas previews go through a temporary CCanvas and use
 * no sample item.
 */
#include "controls/previews/ItemPreview.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "items/annotation/LabelItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "properties/city/BridgeProperties.h"
#include "properties/map/CanvasProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/PropertyShadow.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/city/WallTowerProperties.h"
#include "properties/annotation/WindroseProperties.h"
#include "view/Canvas.h"

using namespace Gdiplus;

namespace {

// The figure each kind's sample is built from.
enum class Sample { Area, MiddleLine, Diagonal, WallBand, Inset, Door, Tower, Circle, Point, Text, Position };

// How a kind's sample is set up. A kind with no entry gets no item, and DrawItemPreview then
// leaves the rectangle untouched.
struct KindSample {
    ItemType type;
    Sample sample;
    // Whether the figure also goes into the item's click path, besides its drawing path.
    bool clickPath;
    // Whether BuildSample gives the item the texture list.
    bool textures;
};

const KindSample kSamples[] = {
    {ITEM_LANDMASS, Sample::Area, true, true},
    {ITEM_REGION, Sample::Area, true, true},
    {ITEM_BOUNDARY, Sample::Area, true, true},
    {ITEM_WATER, Sample::Area, true, true},
    {ITEM_RIVER, Sample::MiddleLine, true, true},
    {ITEM_ROAD, Sample::MiddleLine, true, true},
    {ITEM_TRAVEL_ROUTE, Sample::Diagonal, true, false},
    {ITEM_CORRIDOR, Sample::MiddleLine, true, true},
    {ITEM_CLOSED_AREA, Sample::Area, true, true},
    {ITEM_CAVE, Sample::Area, true, true},
    {ITEM_POOL, Sample::Area, true, true},
    {ITEM_WALL, Sample::MiddleLine, true, true},
    {ITEM_STRUCTURE, Sample::Area, true, true},
    {ITEM_STAIRS, Sample::MiddleLine, true, true},
    {ITEM_DOOR_WINDOW, Sample::Door, false, true},
    {ITEM_PATH, Sample::MiddleLine, true, true},
    {ITEM_STREAM, Sample::MiddleLine, true, true},
    {ITEM_ZONE, Sample::Area, true, true},
    {ITEM_SHAPE, Sample::Area, true, true},
    {ITEM_RAILROAD, Sample::MiddleLine, true, false},
    {ITEM_LINE, Sample::Diagonal, true, false},
    {ITEM_PLOT, Sample::Area, true, true},
    {ITEM_BUILDING, Sample::Inset, true, true},
    {ITEM_CITY_WALL, Sample::WallBand, true, true},
    {ITEM_WALL_TOWER, Sample::Tower, false, true},
    {ITEM_BRIDGE, Sample::MiddleLine, true, true},
    {ITEM_LIGHT_SOURCE, Sample::Circle, true, false},
    {ITEM_CONTOUR_REGION, Sample::Area, true, true},
    {ITEM_WINDROSE, Sample::Point, false, false},
    {ITEM_LEGEND, Sample::Area, true, true},
    {ITEM_LABEL, Sample::Text, false, false},
    {ITEM_LINK, Sample::Position, false, false},
};

// Null means that the kind has no sample, as with the canvas kind.
const KindSample* FindSample(ItemType type)
{
    for (const KindSample& entry : kSamples)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// Null for a null record as well as for one of another class, so callers that test the result just
// skip the kind's special handling.
template <class Record>
Record* As(CItemProperties* record)
{
    return dynamic_cast<Record*>(record);
}

// One step of shrinking: 1 / b to the power of the whole number of times size fills k of the
// dimension. Worked in floating point, so that a huge size read from a file cannot overflow.
double Shrink(double size, double dimension, double k, double b)
{
    // The negated test catches a NaN dimension along with zero and negative ones.
    if (!(dimension > 0.0))
        return 1.0;
    // With size 100, dimension 50, k 0.85 and b 1.5 the quotient is 2.35, so n is 2 and the result
    // 1 / 2.25, about 0.44. Size 40 gives n = 0 and no shrinking.
    const double n = std::trunc(size / (dimension * k));
    if (std::isnan(n) || n <= 0.0)
        return 1.0;
    // The cap turns an infinite n into a finite exponent.
    return std::pow(b, -std::min(n, 1000.0));
}

// StartFigure keeps the line from being joined to a figure already in the path.
void AddMiddleLine(GraphicsPath* path, int w, int m)
{
    path->StartFigure();
    path->AddLine(0.0f, static_cast<REAL>(m), static_cast<REAL>(w), static_cast<REAL>(m));
}

// Adds the figures that need only a path and the window size. The other samples need calls on the
// item and are handled in BuildSample, or in RebuildTower for the tower.
void AddFigure(GraphicsPath* path, Sample sample, int w, int h)
{
    const REAL fw = static_cast<REAL>(w), fh = static_cast<REAL>(h);
    // Integer division comes first: a height of 50 gives q = 12 and m = 25.
    const REAL q = static_cast<REAL>(h / 4), m = static_cast<REAL>(h / 2);
    switch (sample) {
    case Sample::Area: {
        // Three sides lie 20 outside the window, so only the top edge shows. In 200 x 100 it runs
        // along y = 25, with the inside of the area below it.
        const PointF points[] = {{-20.0f, q}, {fw + 20.0f, q}, {fw + 20.0f, fh + 20.0f}, {-20.0f, fh + 20.0f}};
        path->StartFigure();
        path->AddLines(points, 4);
        path->CloseFigure();
        break;
    }
    case Sample::MiddleLine:
        AddMiddleLine(path, w, h / 2);
        break;
    case Sample::Diagonal:
        path->StartFigure();
        path->AddLine(0.2f * fw, 0.2f * fh, 0.8f * fw, 0.8f * fh);
        break;
    case Sample::WallBand: {
        // Here only the bottom edge crosses the window, at half the height, with the inside of the
        // band above it.
        const PointF points[] = {{-40.0f, -40.0f}, {fw + 40.0f, -40.0f}, {fw + 40.0f, m}, {-40.0f, m}};
        path->StartFigure();
        path->AddLines(points, 4);
        path->CloseFigure();
        break;
    }
    case Sample::Inset: {
        const PointF points[] = {{5.0f, 5.0f}, {fw - 5.0f, 5.0f}, {fw - 5.0f, fh - 5.0f}, {5.0f, fh - 5.0f}};
        path->StartFigure();
        path->AddLines(points, 4);
        path->CloseFigure();
        break;
    }
    default:
        break;
    }
}

// Scales both paths in place about the origin; a call with 1 / t is undone by one with t.
void ScalePaths(CItem* item, double factor)
{
    Matrix matrix;
    matrix.Scale(static_cast<REAL>(factor), static_cast<REAL>(factor));
    if (GraphicsPath* path = item->GetItemPath())
        path->Transform(&matrix);
    if (GraphicsPath* click = item->GetItemClickPath())
        click->Transform(&matrix);
}

// The first entry of a width list replaced (or added to an empty list).
std::vector<int> WithFirst(std::vector<int> widths, int value)
{
    // Later entries are kept: {10, 6} with 14 becomes {14, 6}, and an empty list becomes {14}.
    if (widths.empty())
        widths.push_back(value);
    else
        widths[0] = value;
    return widths;
}

} // namespace

CItemPreview::CItemPreview() = default;

// Only the sample item is owned; the record and the image list are left to their owners.
CItemPreview::~CItemPreview()
{
    delete m_item;
}

// Does not touch a sample that is already built, so the kind has to be set before the first
// drawing.
void CItemPreview::SetPreviewItem(ItemType type, CTileImageList* images)
{
    m_type = type;
    m_images = images;
}

// Keeps only the pointer, so the record has to stay alive until it is replaced or the last drawing
// is done.
void CItemPreview::SetPreviewParameters(CItemProperties* record, const wxString& text, bool locked)
{
    m_record = record;
    m_text = text;
    m_locked = locked;
}

void CItemPreview::DrawPreview(Graphics* graphics, wxRect rect, Color background)
{
    if (m_type == ITEM_CANVAS)
        DrawCanvasPreview(graphics, rect, background);
    else
        DrawItemPreview(graphics, rect, background);
}

// Runs once, with the size of that first rectangle. A later drawing at another size keeps the
// paths made here.
void CItemPreview::BuildSample(wxRect rect)
{
    // Set before the early returns, so a kind without a sample or an item is not tried again at
    // each drawing.
    m_built = true;
    const KindSample* entry = FindSample(m_type);
    if (!entry)
        return;
    m_item = m_type == ITEM_LANDMASS ? new CLandmassItem() : CreateChildOfKind(m_type);
    if (!m_item)
        return;
    const int w = rect.width, h = rect.height;
    GraphicsPath* path = m_item->GetItemPath();
    GraphicsPath* click = entry->clickPath ? m_item->GetItemClickPath() : nullptr;
    switch (entry->sample) {
    case Sample::Door:
        if (path) {
            GraphicsPath line, door;
            AddMiddleLine(&line, w, h / 2);
            // The cast relies on the table giving Sample::Door to ITEM_DOOR_WINDOW alone, and on
            // the factory making a CDoorWinItem for it.
            static_cast<CDoorWinItem*>(m_item)->AddDoorWinShape(
                &door, &line, PointF(0.5f * static_cast<REAL>(w), static_cast<REAL>(h / 2)), 20.0);
            path->AddPath(&door, FALSE);
        }
        break;
    case Sample::Circle: {
        // The shorter side is the diameter: 200 x 80 gives a circle of 80 built at the origin,
        // with the item's position set to (100, 40).
        const REAL s = static_cast<REAL>(std::min(w, h));
        if (path)
            path->AddEllipse(0.0f, 0.0f, s, s);
        if (click)
            click->AddEllipse(0.0f, 0.0f, s, s);
        m_item->SetPosition(PointF(static_cast<REAL>(w / 2), static_cast<REAL>(h / 2)), true);
        break;
    }
    case Sample::Point:
        m_item->SetPreviewPoint(PointF(0.5f * static_cast<REAL>(w), static_cast<REAL>(h / 4)));
        break;
    case Sample::Text:
        static_cast<CLabelItem*>(m_item)->SetText(wxS("ABC"));
        break;
    case Sample::Position:
        m_item->SetPosition(PointF(0.5f * static_cast<REAL>(w), static_cast<REAL>(h / 4)), false);
        break;
    // Nothing is added yet, because the tower's outline depends on the zoom, which RebuildTower
    // receives at each drawing.
    case Sample::Tower:
        break;
    default:
        if (path)
            AddFigure(path, entry->sample, w, h);
        if (click)
            AddFigure(click, entry->sample, w, h);
        break;
    }
    if (entry->textures)
        m_item->SetTextureImageList(m_images);
}

// Copies sizes from the record into the item's width lists. For light sources and wind roses it
// changes the record itself to suit the window. A record of an unexpected class changes nothing.
void CItemPreview::FitRecord(int w, int h)
{
    switch (m_type) {
    case ITEM_RIVER:
        if (auto* r = As<CRiverProperties>(m_record)) {
            m_item->SetPathStartWidths(WithFirst(m_item->GetPathStartWidths(), r->m_size));
            m_item->SetPathEndWidths(WithFirst(m_item->GetPathEndWidths(), r->m_endSize));
        }
        break;
    case ITEM_ROAD:
        if (auto* r = As<CRoadProperties>(m_record))
            m_item->SetPathStartWidths(WithFirst(m_item->GetPathStartWidths(), r->m_size));
        break;
    case ITEM_WALL:
        if (auto* r = As<CWallProperties>(m_record))
            m_item->SetPathStartWidths(WithFirst(m_item->GetPathStartWidths(), r->m_size));
        break;
    case ITEM_PATH:
        if (auto* r = As<CPathProperties>(m_record))
            m_item->SetPathStartWidths(WithFirst(m_item->GetPathStartWidths(), r->m_size));
        break;
    case ITEM_CITY_WALL:
        if (auto* r = As<CCityWallProperties>(m_record))
            m_item->SetPathStartWidths(WithFirst(m_item->GetPathStartWidths(), r->m_size));
        break;
    case ITEM_STREAM:
        if (auto* r = As<CStreamProperties>(m_record))
            m_item->SetPathStartWidths(WithFirst(m_item->GetPathStartWidths(), r->m_size));
        break;
    case ITEM_CORRIDOR:
        if (auto* r = As<CCorridorProperties>(m_record))
            m_item->SetPathStartWidths(WithFirst(m_item->GetPathStartWidths(), r->m_size));
        break;
    case ITEM_LIGHT_SOURCE:
        if (auto* r = As<CLightSourceProperties>(m_record))
            r->SetSpread(static_cast<double>(std::min(w, h)));
        break;
    case ITEM_WINDROSE:
        if (auto* r = As<CWindroseProperties>(m_record)) {
            r->SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
            // Twice the longer side is more than the distance from the sample point to any corner:
            // 200 x 80 gives 400.
            r->SetCustomLineLength(2.0 * std::max(w, h));
            // The radius is only ever lowered: with h = 80, 60 becomes 40 and 30 stays.
            if (r->GetInnerRadius() > 0.5 * h)
                r->SetInnerRadius(0.5 * h);
        }
        break;
    default:
        break;
    }
}

// Kinds without a case, and records of an unexpected class, keep a zoom of 1. The record is only
// read.
double CItemPreview::ZoomFor(ItemType type, CItemProperties* record, int w, int h)
{
    double t = 1.0;
    switch (type) {
    case ITEM_ROAD:
        if (auto* r = As<CRoadProperties>(record))
            t = Shrink(r->m_size, h, 0.85, 1.5);
        break;
    case ITEM_PATH:
        if (auto* r = As<CPathProperties>(record))
            t = Shrink(r->m_size, h, 0.85, 1.5);
        break;
    case ITEM_CORRIDOR:
        // Two limits apply, the walls against the height and the corridor's size against the
        // width, and the stronger shrink wins. In 200 x 100, walls of 50 give 1 / 1.75 and a size
        // of 180 gives 1 / 3.06, so t is about 0.33.
        if (auto* r = As<CCorridorProperties>(record))
            t = std::min(Shrink(r->m_walls.m_size, h, 0.4, 1.75), Shrink(r->m_size, w, 0.4, 1.75));
        break;
    case ITEM_CLOSED_AREA:
        if (auto* r = As<CRoomProperties>(record))
            t = Shrink(r->m_walls.m_size, h, 0.4, 1.75);
        break;
    case ITEM_POOL:
        if (auto* r = As<CPoolProperties>(record))
            t = Shrink(r->m_walls.m_size, h, 0.4, 1.75);
        break;
    case ITEM_WALL:
        if (auto* r = As<CWallProperties>(record))
            t = Shrink(r->m_size, h, 0.7, 1.6);
        break;
    case ITEM_CITY_WALL:
        if (auto* r = As<CCityWallProperties>(record))
            t = Shrink(r->m_size, h, 0.7, 1.6);
        break;
    case ITEM_STAIRS:
        if (auto* r = As<CStairsProperties>(record))
            t = Shrink(r->m_size, h, 0.7, 1.6);
        break;
    case ITEM_WALL_TOWER:
        if (auto* r = As<CWallTowerProperties>(record))
            t = Shrink(r->m_size, h, 0.7, 1.6);
        break;
    case ITEM_BRIDGE:
        if (auto* r = As<CBridgeProperties>(record))
            t = Shrink(r->m_size, h, 0.7, 1.6);
        break;
    case ITEM_STREAM:
        if (auto* r = As<CStreamProperties>(record))
            t = Shrink(r->m_size, h, 0.75, 1.4);
        break;
    case ITEM_LABEL:
        if (auto* r = As<CLabelProperties>(record)) {
            // the font size counts in whole points; only a font taller than the window shrinks
            const double size = r->m_font.GetSize();
            // A size equal to the height is not shrunk. With h = 50, size 120 gives a floor of 2,
            // so t is 1.75 to the power -2, about 0.33.
            if (std::isfinite(size) && h > 0 && std::trunc(size) > h)
                t = std::pow(1.75, -std::min(std::floor(std::trunc(size) / h), 1000.0));
        }
        break;
    default:
        break;
    }
    // Keeps 1 / t at 10 or less: a road of size 500 in a height of 50 would come out near 0.01 and
    // is drawn at 0.1.
    return std::max(t, 0.1);
}

void CItemPreview::RebuildDoor(int w, int h)
{
    auto* door = static_cast<CDoorWinItem*>(m_item);
    GraphicsPath line;
    AddMiddleLine(&line, w, h / 2);
    // The record and the wall below are handed over before AddDoorWinShape runs, so the shape is
    // made with both in place.
    door->SetProperties(m_record);
    // a wall of its own, as a door in a preview has none: width 20, edges 2
    CWallProperties wall;
    wall.m_size = 20;
    wall.m_outline.SetSize(2);
    door->SetParentProperties(wall, CPropertyShadow(), CPropertyShadow());
    GraphicsPath shape;
    door->AddDoorWinShape(&shape, &line, PointF(0.5f * static_cast<REAL>(w), static_cast<REAL>(h / 2)), 20.0);
    if (GraphicsPath* path = door->GetItemPath())
        path->AddPath(&shape, FALSE);
    door->SetTextureImageList(m_images);
}

// Lays out the line and point in enlarged coordinates, since DrawItemPreview does not scale this
// kind's paths. With w = 200, h = 50 and t = 0.390625 the point is (256, 64), which drawing at t
// brings back to (100, 25).
void CItemPreview::RebuildTower(int w, int h, double t)
{
    auto* tower = static_cast<CWallTowerItem*>(m_item);
    const REAL inv = static_cast<REAL>(1.0 / t);
    GraphicsPath line;
    line.AddLine(0.0f, static_cast<REAL>(h / 2) * inv, static_cast<REAL>(w) * inv, static_cast<REAL>(h / 2) * inv);
    const PointF point(0.5f * static_cast<REAL>(w) * inv, static_cast<REAL>(h / 2) * inv);
    tower->SetProperties(m_record);
    // a city wall of its own, as a tower in a preview has none: width 50, edges 10
    CCityWallProperties wall;
    wall.m_size = 50;
    wall.m_innerEdge.SetSize(10);
    wall.m_outerEdge.SetSize(10);
    tower->SetParentProperties(wall);
    GraphicsPath shape;
    tower->AddTowerToPath(&shape, &line, point);
    if (GraphicsPath* path = tower->GetItemPath())
        path->AddPath(&shape, FALSE);
    tower->SetTextureImageList(m_images);
}

void CItemPreview::DrawItemPreview(Graphics* graphics, wxRect rect, Color background)
{
    // no record yet, or no room: nothing to draw
    if (!m_record || rect.width <= 0 || rect.height <= 0)
        return;
    if (!m_built)
        BuildSample(rect);
    if (!m_item)
        return;
    const int w = rect.width, h = rect.height;
    // DrawFrame and DrawZoomLabel take their place from m_rect, so it is set before either runs.
    m_rect = rect;
    SolidBrush fill(background);
    graphics->FillRectangle(&fill, rect.x, rect.y, w, h);

    // Comes before SetProperties so that the item receives the record with its fitted values.
    FitRecord(w, h);
    m_item->SetProperties(m_record);

    const double t = ZoomFor(m_type, m_record, w, h);
    m_lastZoom = t;
    const bool shrunk = t < 1.0;
    if (shrunk && m_type != ITEM_WALL_TOWER)
        ScalePaths(m_item, 1.0 / t);
    if (m_type == ITEM_DOOR_WINDOW)
        RebuildDoor(w, h);
    else if (m_type == ITEM_WALL_TOWER)
        RebuildTower(w, h, t);

    auto* landmass = As<CLandmassProperties>(m_record);
    if (m_type == ITEM_LANDMASS && landmass && landmass->m_opacity != 100) {
        // a translucent landmass: drawn opaque off screen, then faded as a whole
        Bitmap layer(w, h, PixelFormat32bppPARGB);
        {
            // The inner scope ends this Graphics before the mask works on the layer's pixels.
            Graphics layerGraphics(&layer);
            CUtilities::SetGraphicsQuality(&layerGraphics, PREVIEW_QUALITY_2);
            m_item->Draw(&layerGraphics, false, false, 1.0);
        }
        // An opacity of 50 gives 127.5, cut to 127 by the cast; the clamp keeps an opacity outside
        // 0 to 100 within a byte.
        const double alpha = std::clamp(landmass->m_opacity / 100.0 * 255.0, 0.0, 255.0);
        CUtilities::ApplyAlphaMask(&layer, static_cast<BYTE>(alpha), Rect(0, 0, w, h));
        graphics->DrawImage(&layer, 0.0f, 0.0f);
    } else {
        m_item->Draw(graphics, false, false, m_type == ITEM_LANDMASS ? 1.0 : t);
    }

    DrawFrame(graphics);
    if (shrunk) {
        DrawZoomLabel(graphics, t);
        // The sample is reused, so its paths go back to window size; otherwise the next shrunk
        // drawing would enlarge them a second time.
        if (m_type != ITEM_WALL_TOWER)
            ScalePaths(m_item, t);
    }
    // Comes last, so the mark lies over the frame and the zoom text.
    if (m_locked)
        CUtilities::DrawPng(graphics, wxS("/Item Hints/LockedItem.png"),
                            PointF(static_cast<REAL>(rect.x + w - 1 - 12), static_cast<REAL>(rect.y + h - 1 - 12)),
                            true, 1.0);
}

// Leaves m_built and m_lastZoom as they were, as neither a sample nor a zoom is involved. The
// CCanvas lives for this one drawing.
void CItemPreview::DrawCanvasPreview(Graphics* graphics, wxRect rect, Color background)
{
    if (!m_record || rect.width <= 0 || rect.height <= 0)
        return;
    m_rect = rect;
    SolidBrush fill(background);
    graphics->FillRectangle(&fill, rect.x, rect.y, rect.width, rect.height);
    CCanvas canvas;
    canvas.SetImageLists(m_images);
    canvas.SetProperties(m_record);
    canvas.DrawCanvas(graphics, wxSize(rect.width, rect.height), 1.0, 1.0, PREVIEW_QUALITY_2, false);
    DrawFrame(graphics);
}

void CItemPreview::DrawFrame(Graphics* graphics) const
{
    // The pen is centred on the last row and column: a rectangle 200 wide at x = 0 has its right
    // line at x = 199.
    Pen pen(Color(0xFF000000U), 2.0f);
    graphics->DrawRectangle(&pen, static_cast<REAL>(m_rect.x), static_cast<REAL>(m_rect.y),
                            static_cast<REAL>(m_rect.width - 1), static_cast<REAL>(m_rect.height - 1));
}

// Rounds to whole percent, so 1 / 1.5 reads 67%.
wxString CItemPreview::ZoomLabel(double t)
{
    return wxString::Format(wxS("%0.0f%%"), t * 100.0);
}

void CItemPreview::DrawZoomLabel(Graphics* graphics, double t) const
{
    const std::u16string text = ToGdiplusString(ZoomLabel(t));
    const std::u16string face = ToGdiplusString(wxString(wxS("Arial Black")));
    Font font(reinterpret_cast<const WCHAR*>(face.c_str()), 10.0f, FontStyleRegular, UnitPoint);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    RectF bounds;
    // The empty layout rectangle sets no width limit, so the text is measured without wrapping.
    graphics->MeasureString(reinterpret_cast<const WCHAR*>(text.c_str()), -1, &font, RectF(), &format, &bounds);
    // Near alignment starts the text at at.X and centre alignment puts its middle on at.Y, so it
    // ends in the bottom right corner. In 200 x 100 at the origin, text of 30 x 18 gets (169, 90)
    // and spans y from 81 to 99.
    const PointF at(static_cast<REAL>(m_rect.x + m_rect.width - 1) - bounds.Width,
                    static_cast<REAL>(m_rect.y + m_rect.height - 1) - bounds.Height / 2.0f);
    SolidBrush brush(Color(0xFF000000U));
    graphics->DrawString(reinterpret_cast<const WCHAR*>(text.c_str()), -1, &font, RectF(at.X, at.Y, 0.0f, 0.0f),
                         &format, &brush);
}
