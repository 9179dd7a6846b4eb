// CCorridorItem: drawing the corridor alone to a graphics (the floor and the wall band from the
// wall core, door openings, the wall columns, the segment under the pointer while it is drawn)
// and to the SVG writer as one floor-coloured stroke per segment.
#include <memory>
#include <vector>

#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPens.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"

using namespace Gdiplus;

namespace {

const RectF kNoBounds(0.0f, 0.0f, 0.0f, 0.0f);

using Part = dungeonarea::DrawPart;
using dungeonarea::PathBounds;
using dungeonarea::Scaled;

// Works on copies of the centre line and click path, so the preview segment joined on below does
// not enter the stored corridor. A Walls call leaves the floor out, a Floor call stops after it,
// and Whole paints both unless merged walls are left to the landmass.
void DrawCorridor(CCorridorItem& corridor, Graphics* graphics, bool temporary, bool relative, double scale, Part part)
{
    if (graphics == nullptr)
        return;
    const CCorridorProperties& record = corridor.properties;
    std::vector<int> widths = corridor.pathStartWidths;
    std::unique_ptr<GraphicsPath> P(corridor.GetItemPath()->Clone());
    std::unique_ptr<GraphicsPath> C(corridor.clickPath->Clone());
    Matrix M;
    M.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));

    // Without a bitmap cell the corridor shows the segment under the pointer, whoever draws it.
    if (corridor.renderBitmap == nullptr) {
        GraphicsPath* preview = corridor.GetPreviewSegment();
        const PointF pointer = corridor.GetPreviewPoint();
        if (preview != nullptr && preview->GetPointCount() > 0) {
            std::unique_ptr<GraphicsPath> copy(preview->Clone());
            P->AddPath(copy.get(), TRUE);
        } else if (!itemfigures::IsUnsetEither(pointer)) {
            // After a single click there is no segment to take a last point from, so the line
            // starts at the starting point.
            const PointF last = corridor.GetNumberPoints() == 1
                                    ? corridor.GetStartingPoint()
                                    : itemfigures::LastPointOr(P.get(), corridor.GetStartingPoint());
            // A pointer that has hardly moved from the last node would give a segment of next to
            // no length.
            if (!itemfigures::WithinHalfPixel(last, pointer)) {
                if (corridor.toolSettings.PenType == PEN_LINE) {
                    if (!corridor.previewPoints.empty())
                        corridor.AddLineSegments(P.get(), &corridor.previewPoints, 1.0);
                    else
                        P->AddLine(last, pointer);
                } else {
                    corridor.AddBezierSegment(P.get(), last, 1.0);
                    corridor.DrawBezierGuides(last, graphics, scale);
                }
            }
        }
        // The preview's box is kept in scaled units and is emptied once no starting point is set
        // and no fixed-size shape is in use, so no old area stays behind.
        if (corridor.IsStartingPointValid() ||
            (corridor.toolSettings.PenType == PEN_SHAPE && corridor.toolSettings.FixedSize)) {
            std::unique_ptr<GraphicsPath> scaled(P->Clone());
            scaled->Transform(&M);
            corridor.previewBounds = PathBounds(scaled.get());
        } else {
            corridor.previewBounds = kNoBounds;
        }
    }

    // The box goes by the stored centre line; the preview segment in P does not count.
    RectF B = corridor.GetBounds(false);

    // The openings of the doors and windows: through the wall band and through both strokes.
    GraphicsPath D1(FillModeWinding), D2(FillModeWinding), D3(FillModeWinding);
    dungeonarea::GatherOpenings(corridor, corridor.children.doorWins, temporary, &M, &D1, &D2, &D3);

    Matrix T;
    // Relative drawing puts the corridor's box at the origin. With B at 200, 100 a node at 230,
    // 140 moves to 30, 40, and B itself follows so that the wall call gets a box at the same
    // place.
    if (relative) {
        T.Translate(-B.X, -B.Y);
        for (GraphicsPath* path : {P.get(), C.get(), &D1, &D2, &D3})
            path->Transform(&T);
        B.X = B.Y = 0.0f;
    }

    GraphicsPath F, K;  // K holds both edges of the band: alternate filling makes it a ring
    corridor.GetWallCorePath(P.get(), &F, &K, scale, widths);

    const bool creating = temporary && corridor.renderBitmap == nullptr;
    const bool editing =
        corridor.appData.m_bDragging || (corridor.appData.GetTool() == TOOL_POINTS_EDIT && corridor.IsSelected());
    // While the corridor is being drawn or edited only the wireframe shows, so the floor is left
    // unfilled.
    if (!creating && !editing && part != Part::Walls) {
        SolidBrush floor(ColorWithOpacity(record.m_fill.GetColor(), record.m_fill.GetOpacity()));
        graphics->FillPath(&floor, &F);
        if (record.m_texture.GetShow() && corridor.textureImageList != nullptr) {
            std::unique_ptr<GraphicsPath> centre(P->Clone());
            centre->Transform(&M);
            const RectF W = PathBounds(centre.get());
            corridor.DrawBackgroundImage(true, corridor.textureImageList, PointF(W.X, W.Y), scale, record.m_texture,
                                         graphics, &F, Scaled(W, scale), false);
        }
    }
    if (part == Part::Floor)
        return;
    // Merged walls are painted by the landmass with the other merged areas.
    if (part == Part::Whole && corridor.renderBitmap != nullptr && record.m_mergeWalls)
        return;
    const bool wireframe = creating || editing;

    const CWallProperties& walls = record.m_walls;
    std::vector<std::vector<PointF>> columns;
    std::vector<std::vector<double>> angles;
    GraphicsPath N;
    if (walls.m_showNotches) {
        GraphicsPath R;
        // The perimeter comes in map units of the stored line, so it needs the same shift as P
        // before the two are used together.
        corridor.GetPerimeterPath(&R, PERIMETER_INNER);
        if (relative)
            R.Transform(&T);
        corridor.GetWallColumnsPath(P.get(), C.get(), &R, &columns, &angles, scale, widths);
        // An empty row is skipped here but stays in columns, where its place still matches its row
        // of angles. AddLines alone would join a row to the one before it; StartFigure keeps them
        // apart.
        for (const std::vector<PointF>& row : columns) {
            if (row.empty())
                continue;
            N.StartFigure();
            N.AddLines(row.data(), static_cast<INT>(row.size()));
        }
    }
    corridor.DrawWallPath(graphics, &F, &K, &N, &angles, &D1, &D2, &D3, CWallProperties(walls),
                          CPropertyShadow(record.m_innerStroke), CPropertyShadow(record.m_outerStroke), scale,
                          Scaled(B, scale), true, wireframe, relative);
    // The columns go on after the wall path, so they lie over it.
    if (walls.m_showNotches)
        corridor.DrawWallNotches(graphics, &columns, &angles, CWallProperties(walls), wireframe, scale);

    // P is scaled only now, since the wall core and the columns take it unscaled together with the
    // scale. Scaling it earlier would apply the scale twice.
    if (corridor.appData.GetTool() == TOOL_POINTS_EDIT && corridor.IsSelected()) {
        P->Transform(&M);
        Pen black(Color(255, 0, 0, 0), static_cast<REAL>(2.0 * scale));
        itempens::SetRoundPen(black);
        graphics->DrawPath(&black, P.get());
    }
}

} // namespace

void CCorridorItem::Draw(Graphics* graphics, bool temporary, bool relative, double scale)
{
    DrawCorridor(*this, graphics, temporary, relative, scale, Part::Whole);
}

// With temporary false the drawing does not count as being created, and a part other than Whole
// passes by the test for merged walls.
void CCorridorItem::DrawMergedPart(Graphics* graphics, double scale, bool walls)
{
    DrawCorridor(*this, graphics, false, false, scale, walls ? Part::Walls : Part::Floor);
}

void CCorridorItem::GetMergedFloorPath(GraphicsPath* out, double scale)
{
    if (out != nullptr)
        GetWallCorePath(itemPath, out, nullptr, scale, pathStartWidths);
}

void CCorridorItem::Draw(SvgGraphics* svg, double scale)
{
    if (svg == nullptr)
        return;
    const Color colour = ColorWithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity());
    Matrix M;
    M.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    // Figures without points keep their index: the widths go by the centre line's figures.
    const std::vector<itemfigures::Figure> figures = itemfigures::ReadFigures(itemPath);
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].Empty())
            continue;
        // Each segment has its own width and so its own pen. The width is multiplied by the scale
        // here because transforming the path does not touch the pen: a width of 50 at scale 2
        // strokes 100 wide.
        Pen pen(colour, static_cast<REAL>(SegmentWidth(pathStartWidths, i) * scale));
        // Flat caps end the stroke at the end nodes, square like the floor's bands.
        pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapRound);
        pen.SetLineJoin(LineJoinMiter);
        pen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
        GraphicsPath segment(figures[i].points.data(), figures[i].types.data(), figures[i].Count());
        segment.Transform(&M);
        svg->DrawPath(&pen, &segment);
    }
}
