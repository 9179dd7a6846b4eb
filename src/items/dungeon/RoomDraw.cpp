// CRoomItem: drawing the room alone (floor, walls with their strokes, door openings and columns,
// the creation preview) to a graphics, and as one filled, stroked path to the SVG writer. The
// room's children are drawn by the combined pre-render and DrawChildren.
#include <memory>
#include <vector>

#include "io/SvgGraphics.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/ItemPens.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace {

const RectF kNoBounds(0.0f, 0.0f, 0.0f, 0.0f);

using Part = dungeonarea::DrawPart;
using dungeonarea::PathBounds;
using dungeonarea::Scaled;

// Does the work for both Draw and DrawMergedPart. Floor fill and texture go down first, then the
// wall band with its openings, then the columns, so each later step lies over the earlier ones.
// Part::Floor stops after the texture, Part::Walls skips fill and texture, and Part::Whole does
// both unless the room merges its walls.
void DrawRoom(CRoomItem& room, Graphics* graphics, bool temporary, bool relative, double scale, Part part)
{
    if (graphics == nullptr)
        return;
    const CRoomProperties& record = room.properties;
    // True only for Part::Whole, so the calls from DrawMergedPart still paint a room whose merge
    // flag is set.
    const bool merged = part == Part::Whole && record.m_mergeWalls;
    Region kept;
    // Every return below this line puts this clip back with CombineModeReplace; a new early exit
    // must do the same, or the caller goes on drawing with a changed clip.
    graphics->GetClip(&kept);

    // Copies, because both paths are scaled and shifted below and P may also take in the preview;
    // the room's own outline stays in map units.
    std::unique_ptr<GraphicsPath> P(room.GetItemPath()->Clone());
    std::unique_ptr<GraphicsPath> C(room.clickPath->Clone());
    RectF B = room.GetBounds(false);

    // A room being created shows the segment (or shape) under the pointer.
    const bool creating = temporary && room.renderBitmap == nullptr;
    // TRUE in the AddPath below joins the preview segment to the open figure, so it continues from
    // the last point instead of starting a new figure.
    if (creating) {
        GraphicsPath* preview = room.GetPreviewSegment();
        if (preview != nullptr && preview->GetPointCount() > 0)
            P->AddPath(preview, TRUE);
        else
            AddShapeToolPreview(room, P.get(), room.toolSettings, ShapePenRatio(room.toolSettings), graphics, scale);
        // Measured again because the preview enlarges the path, and before the scaling because
        // GetBounds widens by the wall width in map units.
        B = room.GetBounds(P.get(), false);
    }

    Matrix M;
    M.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    P->Transform(&M);
    // Set only while the room has no bitmap of its own. A fixed-size shape has an extent before
    // any starting point exists; for the other pens there is none until a start is set.
    if (room.renderBitmap == nullptr)
        room.previewBounds = room.IsStartingPointValid() ||
                                     (room.toolSettings.PenType == PEN_SHAPE && room.toolSettings.FixedSize)
                                 ? PathBounds(P.get())
                                 : kNoBounds;
    C->Transform(&M);

    // The openings of the doors and windows: through the wall band and through both strokes.
    GraphicsPath D1(FillModeWinding), D2(FillModeWinding), D3(FillModeWinding);
    dungeonarea::GatherOpenings(room, room.children.doorWins, temporary, &M, &D1, &D2, &D3);

    // While the room is dragged or its points are edited, floor and texture are left out and the
    // wall calls get the wireframe flag.
    const bool editing =
        room.appData.m_bDragging || (room.appData.GetTool() == TOOL_POINTS_EDIT && room.IsSelected());
    if (!creating) {
        if (relative) {
            Matrix T;
            T.Translate(-B.X, -B.Y);
            for (GraphicsPath* path : {P.get(), C.get(), &D1, &D2, &D3})
                path->Transform(&T);
        }
        const RectF W = PathBounds(P.get());
        if (!editing && part != Part::Walls) {
            if (record.m_fill.GetShow() && !merged) {
                SolidBrush floor(ColorWithOpacity(record.m_fill.GetColor(), record.m_fill.GetOpacity()));
                graphics->FillPath(&floor, P.get());
            }
            if (record.m_texture.GetShow() && !merged && room.textureImageList != nullptr)
                room.DrawBackgroundImage(true, room.textureImageList, PointF(W.X, W.Y), scale, record.m_texture,
                                         graphics, P.get(), Scaled(W, scale), false);
        }
    }
    if (part == Part::Floor) {
        graphics->SetClip(&kept, CombineModeReplace);
        return;
    }

    std::unique_ptr<GraphicsPath> Q(P->Clone());
    // A room still being created passes this test even when set to merge, so its walls show while
    // it is drawn.
    if (merged && !creating) {
        // Its floor and walls are painted by the landmass with the other merged areas.
        graphics->SetClip(&kept, CombineModeReplace);
        return;
    }
    const bool wireframe = creating || editing;

    const CWallProperties& walls = record.m_walls;
    std::vector<std::vector<double>> angles;
    std::vector<std::vector<PointF>> columns;
    // Without columns both vectors stay empty and are passed on that way.
    if (walls.m_showNotches) {
        room.GetColumnAngles(&angles, Q.get(), C.get());
        std::vector<std::vector<BYTE>> types;
        room.GetPathDataFromMultiPath(C.get(), columns, types);
    }
    // Flattened only after the column angles are taken from the curves. P keeps its curves for the
    // outline drawn under the points tool. The path is already scaled, so the tolerance of 0.25 is
    // in output pixels at any zoom.
    Q->Flatten(nullptr, 0.25f);
    room.DrawWallPath(graphics, Q.get(), nullptr, C.get(), &angles, &D1, &D2, &D3, CWallProperties(walls),
                      CPropertyShadow(record.m_innerStroke), CPropertyShadow(record.m_outerStroke), scale,
                      Scaled(B, scale), true, wireframe, relative);
    room.DrawWallNotches(graphics, &columns, &angles, CWallProperties(walls), wireframe, scale);

    if (room.appData.GetTool() == TOOL_POINTS_EDIT && room.IsSelected()) {
        Pen black(Color(255, 0, 0, 0), static_cast<REAL>(2.0 * scale));
        itempens::SetRoundPen(black);
        graphics->DrawPath(&black, P.get());
    }
    if (creating && !(room.toolSettings.PenType == PEN_SHAPE && room.toolSettings.FixedSize))
        room.DrawStartingPoint(graphics, room.GetStartingPoint(), scale);
    graphics->SetClip(&kept, CombineModeReplace);
}

} // namespace

void CRoomItem::Draw(Graphics* graphics, bool temporary, bool relative, double scale)
{
    DrawRoom(*this, graphics, temporary, relative, scale, Part::Whole);
}

void CRoomItem::DrawMergedPart(Graphics* graphics, double scale, bool walls)
{
    // Temporary is false, so the creation preview never enters a merged group. A full room takes
    // two calls, first with walls false, then with walls true.
    DrawRoom(*this, graphics, false, false, scale, walls ? Part::Walls : Part::Floor);
}

void CRoomItem::GetMergedFloorPath(GraphicsPath* out, double scale)
{
    if (out == nullptr || itemPath->GetPointCount() == 0)
        return;
    std::unique_ptr<GraphicsPath> floor(itemPath->Clone());
    Matrix M;
    M.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    floor->Transform(&M);
    // FALSE starts a new figure, so the floors of several rooms can gather in one path without
    // lines joining them.
    out->AddPath(floor.get(), FALSE);
}

void CRoomItem::Draw(SvgGraphics* svg, double scale)
{
    if (svg == nullptr)
        return;
    SolidBrush brush(ColorWithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()));
    const CWallProperties& walls = properties.m_walls;
    // A wall of size 10 with its outline shown gives 10 + 1.5 = 11.5, stroked 23 wide at scale 2.
    // The pen is centred on the outline, so half of that lies over the floor.
    const double width = walls.m_size + (walls.m_outline.GetShow() ? walls.m_size * 0.15 : 0.0);
    Pen pen(ColorWithOpacity(walls.m_fill.GetColor(), walls.m_fill.GetOpacity()), static_cast<REAL>(width * scale));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetDashStyle(static_cast<DashStyle>(walls.m_outline.GetStyle()));
    std::unique_ptr<GraphicsPath> path(itemPath->Clone());
    Matrix M;
    M.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    path->Transform(&M);
    svg->DrawFilledPath(&brush, &pen, path.get());
}
