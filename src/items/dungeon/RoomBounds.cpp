// CRoomItem: the perimeters of the wall band, bounds, stroke extent, dangle and hit tests.
#include <algorithm>
#include <memory>

#include "items/core/DirtyRect.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/RoomItem.h"
#include "properties/dungeon/DoorWinProperties.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// A pen for widening the wall band: mitred joins, flat caps.
void SetBandPen(Pen& pen)
{
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapFlat);
}

// What the perimeter build adds to each widened figure: the wall columns of its click figure.
struct ColumnContext {
    CRoomItem* room;
    std::vector<GraphicsPath*> clickFigures;
    std::vector<std::vector<double>> angles;
};

void AddFigureColumns(void* context, GraphicsPath* widened, size_t figure)
{
    auto* c = static_cast<ColumnContext*>(context);
    if (figure < c->clickFigures.size())
        c->room->GetWallNotches(widened, c->clickFigures[figure], &c->angles, c->room->properties.m_walls, 1.0,
                                static_cast<int>(figure));
}

} // namespace

double CRoomItem::WallWidth() const
{
    return properties.m_walls.GetTotalSizeAutoWall();
}

CRoomItem::WallInputs CRoomItem::CurrentWallInputs() const
{
    const CWallProperties& wall = properties.m_walls;
    WallInputs in;
    in.width = WallWidth();
    in.notches = wall.m_showNotches;
    in.notchSize = wall.m_notchSize;
    in.notchPosition = static_cast<int>(wall.m_notchPosition);
    in.notchShape = static_cast<int>(wall.m_notchShape);
    in.outer = properties.m_outerStroke.GetShow();
    in.outerSize = properties.m_outerStroke.GetSize();
    const dungeonarea::OutlineMark mark = dungeonarea::MarkOf(itemPath);
    in.outlinePoints = mark.points;
    in.lastX = mark.lastX;
    in.lastY = mark.lastY;
    return in;
}

void CRoomItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    if (out == nullptr || kind < PERIMETER_INNER || kind > PERIMETER_BOTH)
        return;
    GraphicsPath* cache = perimeterCache[kind];
    // A wall record changed in place counts as a change of properties, an outline changed by a
    // base edit as a change of the outline.
    const WallInputs inputs = CurrentWallInputs();
    if (!(inputs == perimeterInputs))
        geometryDirty = true;
    if (cache->GetPointCount() == 0 || geometryDirty) {
        if (geometryDirty)
            for (GraphicsPath* each : perimeterCache)
                each->Reset();
        geometryDirty = false;
        perimeterInputs = inputs;
        BuildPerimeter(kind);
    }
    if (cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

void CRoomItem::BuildPerimeter(PerimeterPath kind)
{
    GraphicsPath* cache = perimeterCache[kind];
    cache->Reset();
    ColumnContext context{this, {}, {}};
    const bool columns = properties.m_walls.m_showNotches;
    if (columns) {
        GetColumnAngles(&context.angles, itemPath, clickPath);
        std::vector<bool> unused;
        SplitSubpaths(clickPath, context.clickFigures, unused);
    }
    // The band's edges lie half its width either side of the outline. A wall of 1 px (the least
    // the panel takes) would widen by a pen of 0 or 0.15 px, which yields no two edges: the room
    // would lose its floor side, and every child clipped to it. Such a wall is widened by 1 px.
    const double band = std::max(WallWidth() - 1.0, 1.0);
    GetPerimeterPathFromPath(itemPath, cache, kind, band, columns ? AddFigureColumns : nullptr, &context);
    for (GraphicsPath* figure : context.clickFigures)
        delete figure;
}

RectF CRoomItem::GetBounds(GraphicsPath* path, bool unrotated)
{
    if (path == nullptr)
        return kEmptyRect;
    std::unique_ptr<GraphicsPath> copy(path->Clone());
    Pen pen(Color(255, 0, 0, 0), static_cast<REAL>(WallWidth()));
    SetBandPen(pen);
    if (copy->GetPointCount() > 0) {
        Widen(copy.get(), &pen, false, 0.25);
        copy->Flatten(nullptr, 0.25f);
    }
    if (unrotated && rotationAngle != 0.0) {
        Matrix back;
        back.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
        copy->Transform(&back);
    }
    RectF r;
    copy->GetBounds(&r);
    double x = double(r.X) - 1.0, y = double(r.Y) - 1.0;
    double w = double(r.Width) + 3.0, h = double(r.Height) + 3.0;
    auto grow = [&](double by) {
        x -= by;
        y -= by;
        w += 2.0 * by;
        h += 2.0 * by;
    };
    if (properties.m_walls.m_showNotches)
        grow(2.0 * properties.m_walls.m_notchSize);
    if (properties.m_outerStroke.GetShow())
        grow(properties.m_outerStroke.GetSize());
    return dungeonarea::WholeBounds(x, y, w, h);
}

RectF CRoomItem::GetBounds(bool unrotated)
{
    if (unrotated && rotationAngle != 0.0)
        return GetBounds(itemPath, true);
    // The landmass asks every area's bounds whenever it composes: keep them until the outline,
    // a transform, a load or the wall record changes them.
    const WallInputs inputs = CurrentWallInputs();
    if (!dungeonarea::IsStaleBounds(cachedBounds) && inputs == boundsInputs)
        return cachedBounds;
    cachedBounds = GetBounds(itemPath, false);
    boundsInputs = inputs;
    return cachedBounds;
}

double CRoomItem::GetPenWidth()
{
    const double w = WallWidth();
    return dungeonarea::WithDoorAndStrokeExtras(*this, w, w);
}

RectF CRoomItem::GetDangle()
{
    return dungeonarea::AreaDangle(*this);
}

RectF CRoomItem::GetBoundsWithDangle()
{
    return dungeonarea::WithDangle(GetBounds(false), GetDangle());
}

RectF CRoomItem::Rotate(double degrees, PointF centre, bool dragging, bool aboutCentre)
{
    return dungeonarea::ChangedWithDangle(*this,
                                          [&] { return CParentItem::Rotate(degrees, centre, dragging, aboutCentre); });
}

RectF CRoomItem::Flip(bool horizontal, bool vertical)
{
    return dungeonarea::ChangedWithDangle(*this, [&] { return CParentItem::Flip(horizontal, vertical); });
}

RectF CRoomItem::Flip(bool horizontal, bool vertical, PointF axis)
{
    return dungeonarea::ChangedWithDangle(*this, [&] { return CParentItem::Flip(horizontal, vertical, axis); });
}

bool CRoomItem::ContainsPoint(CAppData data)
{
    if (CItem::ContainsPoint(data))
        return true;
    for (CItem* door : children.doorWins)
        if (door->ContainsPoint(data))
            return true;
    return false;
}

bool CRoomItem::WallContainsPoint(PointF point, CAppData)
{
    GraphicsPath band(FillModeAlternate);
    GetPerimeterPath(&band, PERIMETER_BOTH);
    band.SetFillMode(FillModeAlternate);
    return band.IsVisible(point) != FALSE;
}

void CRoomItem::GetOverallDoorGapPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, path, &CDoorWinItem::GetLightGapPath, true);
}

void CRoomItem::GetOverallDoorBlockPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, path, &CDoorWinItem::GetLightBlockPath, true);
}

void CRoomItem::GetOverallDoorClipPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, path, &CDoorWinItem::GetLightClipPath, false);
}
