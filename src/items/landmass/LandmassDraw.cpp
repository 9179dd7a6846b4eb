// CLandmassItem: painting one landmass (fill, texture and inner shadow inside the outline, then
// the outline) or writing it to the SVG writer; its children are drawn separately.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "io/SvgGraphics.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPens.h"
#include "items/core/Prefetch.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

using itempens::WithOpacity;

// Works in a fixed order: the clip is cut first, then fill, image, texture, inner shadow and
// outline go over one another, and the clip is put back last. The path is a copy from OutlineAt,
// already moved and scaled, which this method deletes; so nothing done to it on the way, such as
// joining the piece under the mouse, reaches the outline itself.
void CLandmassItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    // CutRiverMouths builds its narrower clip from this copy, and the end of the method restores
    // it; without that, whatever is drawn next on the same graphics would have the river mouths
    // cut out too.
    Region savedClip;
    graphics->GetClip(&savedClip);
    GraphicsPath* p = OutlineAt(ownBitmap, scale);
    // b is in map units and includes the outline's width; w is the bare box of the path as already
    // moved and scaled. The image is placed from w, so only its offset still needs scaling: an
    // offset of 10 at scale 2 lands 20 pixels from the path's left edge.
    const RectF b = GetBounds(false);
    RectF w;
    p->GetBounds(&w);
    const bool dragging = appData.m_bDragging;
    const bool pointEditing = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    if (dragging && ownBitmap)
        SetGraphicsQuality(graphics, 0);

    // Must come before the fill, since the cut has to hold for the area and the outline alike. It
    // is skipped during a drag, which leaves mouthRivers and the held-out marks as the last full
    // drawing set them.
    if (!dragging && !lists[ITEM_RIVER].empty())
        CutRiverMouths(graphics, p, ownBitmap, b, scale, savedClip);

    if (!baseLandmass) {
        // While the coast is being drawn, dragged or edited by its points, only the line is
        // painted. The next condition therefore draws the line in those states even where the
        // outline is set hidden, or nothing would show.
        if (!live && !dragging && !pointEditing) {
            FillOwnArea(graphics, p);
            const CPropertyImage& image = properties.m_image;
            if (image.GetShow() && !image.GetFileName().IsEmpty())
                DrawBackgroundImage(image.GetOpacity(), image.GetFileName(),
                                    PointF(static_cast<REAL>(w.X + image.GetXOffset() * scale),
                                           static_cast<REAL>(w.Y + image.GetYOffset() * scale)),
                                    image.GetScale() / 100.0 * scale, graphics, p);
            if (properties.m_texture.GetShow() && textureImageList != nullptr)
                DrawBackgroundImage(true, textureImageList, PointF(w.X, w.Y), scale, properties.m_texture, graphics, p,
                                    w, false);
            if (properties.m_shadow.GetShow())
                DrawShadow(graphics, p, p, properties.m_shadow, SHADOW_TYPE_INNER, b, scale, ownBitmap,
                           PointF(0.0f, 0.0f), false, true, false);
        }
        if (properties.m_outline.GetShow() || live || dragging || pointEditing) {
            const CPropertyOutline& line = properties.m_outline;
            Pen pen(WithOpacity(line.GetColor(), line.GetOpacity()), static_cast<REAL>(line.GetSize() * scale));
            if (renderBitmap == nullptr) {
                // The landmass being drawn: the piece that still follows the mouse joins the outline.
                AppendPieceUnderMouse(graphics, p, scale);
                if (!line.GetShow()) {
                    pen.SetColor(Color(0xFF000000));
                    pen.SetWidth(static_cast<REAL>(2.0 * scale));
                }
                // A -1 in either coordinate stands for no starting point. Otherwise the box is
                // taken after the piece under the mouse has joined the path, so it covers that
                // piece too; it is in scaled units and leaves out the pen's width.
                if (startingPoint.X == -1.0f || startingPoint.Y == -1.0f)
                    previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
                else
                    p->GetBounds(&previewBounds);
            }
            RoundEnds(pen);
            graphics->DrawPath(&pen, p);
        }
    }
    if (renderBitmap == nullptr && live)
        DrawStartingPoint(graphics, startingPoint, scale);
    graphics->SetClip(&savedClip, CombineModeReplace);
    delete p;
}

// Gives a new path that the caller must delete: Draw does so at its end, PreRenderInBands holds it
// in a unique_ptr. The path is in the bitmap's pixels when ownBitmap is set, otherwise in scaled
// map coordinates.
GraphicsPath* CLandmassItem::OutlineAt(bool ownBitmap, double scale)
{
    GraphicsPath* p = outline->Clone();
    // These bounds are rounded out to whole pixels, so at scale 1 the shift below moves the coast
    // by whole pixels and leaves its place within a pixel as it was.
    const RectF b = GetBounds(false);
    Matrix m1;
    m1.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    Matrix m;
    if (ownBitmap)
        m.Translate(-b.X, -b.Y);
    // Appending makes the scaling act after the shift. With bounds starting at (100, 50) and scale
    // 2, the point (110, 60) goes to (10, 10) and then (20, 20); the other way round it would land
    // at (120, 70), away from the bitmap's corner.
    m.Multiply(&m1, MatrixOrderAppend);
    p->Transform(&m);
    return p;
}

// Called by Draw and, on several threads at once, by the bands of PreRenderInBands. It must
// therefore change no member, and the graphics and path passed in must belong to the calling
// thread.
void CLandmassItem::FillOwnArea(Graphics* graphics, GraphicsPath* p)
{
    if (!properties.m_fill.GetShow())
        return;
    SolidBrush brush(WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()));
    graphics->FillPath(&brush, p);
}

// The bands' counterpart of the outline step in Draw, without the cases for editing. The pen here
// and the pen there have to stay alike, or an island drawn in bands would get another coastline
// than one drawn at once. Like FillOwnArea it runs on several threads and may only read members.
void CLandmassItem::DrawOwnOutline(Graphics* graphics, GraphicsPath* p, double scale)
{
    if (!properties.m_outline.GetShow())
        return;
    const CPropertyOutline& line = properties.m_outline;
    Pen pen(WithOpacity(line.GetColor(), line.GetOpacity()), static_cast<REAL>(line.GetSize() * scale));
    RoundEnds(pen);
    graphics->DrawPath(&pen, p);
}

// The round join matters beyond looks: it keeps the stroke within half the pen's width of the
// line, even at a sharp corner. The reach PreRenderInBands allows around each band counts on that;
// a mitred corner could stick out much further.
void CLandmassItem::RoundEnds(Pen& pen)
{
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
}

// Writes only the area and the line: the clip, image, texture and shadow steps of the other Draw
// have no part here. The path is scaled but not shifted, so it keeps its place on the map.
void CLandmassItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    const CPropertyOutline& line = properties.m_outline;
    const CPropertySolidFill& fill = properties.m_fill;
    SolidBrush brush(WithOpacity(fill.GetColor(), fill.GetOpacity()));
    // The width is written unscaled.
    Pen pen(WithOpacity(line.GetColor(), line.GetOpacity()), static_cast<REAL>(line.GetSize()));
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    GraphicsPath* p = outline->Clone();
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    p->Transform(&m);
    if (line.GetShow() && fill.GetShow())
        graphics->DrawFilledPath(&brush, &pen, p);
    else if (fill.GetShow())
        graphics->FillPath(&brush, p);
    else
        graphics->DrawPath(&pen, p);  // with neither shown the outline is written all the same
    delete p;
}

namespace {

// One switch for all landmasses. While it is off, MouthBandOf builds each band anew and neither
// reads nor replaces the kept one.
std::atomic<bool> g_keepMouthBands{true};

} // namespace

// Switching off does not drop bands already kept; once on again they are compared with the coast
// as before, so an outdated one is not used.
void CLandmassItem::KeepMouthBands(bool on)
{
    g_keepMouthBands = on;
}

// Gives the coast's line widened to the pen's width, as a path the caller owns. Widening a long
// coast is costly, so the last result is kept with what it was made from. The coast arrives
// already scaled, so another scale counts as another coast and replaces the kept band. The pen is
// compared by width alone, which holds as long as the pens passed in share their joins and caps.
GraphicsPath* CLandmassItem::MouthBandOf(GraphicsPath* coast, Pen* pen)
{
    const INT n = std::max(coast->GetPointCount(), 0);
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (n > 0) {
        coast->GetPathPoints(points.data(), n);
        coast->GetPathTypes(types.data(), n);
    }
    const int fillMode = int(coast->GetFillMode());
    const REAL width = pen->GetWidth();
    // The cheap comparisons come first and the points last. Points must match exactly, so the
    // smallest move of the coast builds a new band, and a coordinate that is NaN never matches. A
    // null band means nothing has been kept yet.
    const auto same = [&](const MouthBand& kept) {
        return kept.band && kept.width == width && kept.fillMode == fillMode && kept.types == types &&
               std::equal(points.begin(), points.end(), kept.points.begin(), kept.points.end(),
                          [](const PointF& u, const PointF& v) { return u.X == v.X && u.Y == v.Y; });
    };
    // Read once, so that the lookup and the store below agree even if the switch is flipped
    // between them.
    const bool keep = g_keepMouthBands && mouthBand;
    if (keep) {
        // The lock is held through the clone as well, so that another thread cannot replace the
        // kept band while it is being copied.
        const std::lock_guard<std::mutex> guard(mouthBand->lock);
        if (same(*mouthBand))
            return mouthBand->band->Clone();
    }
    // The widening runs outside the lock, so a long coast holds up no other thread. Two threads
    // may then build the same band at once; the later store simply replaces the earlier.
    auto* band = new GraphicsPath();
    band->AddPath(coast, FALSE);
    Widen(band, pen, false, 0.25);
    if (keep) {
        // The caller gets the built path and may change or delete it, so a separate copy is kept.
        // It is made before the lock is taken, to hold that briefly.
        std::shared_ptr<GraphicsPath> copy(band->Clone());
        const std::lock_guard<std::mutex> guard(mouthBand->lock);
        mouthBand->points = std::move(points);
        mouthBand->types = std::move(types);
        mouthBand->fillMode = fillMode;
        mouthBand->width = width;
        mouthBand->band = std::move(copy);
    }
    return band;
}

// Takes out of the clip only what lies both in a river's water and in the band along the coast.
// Water at the shoreline opens the outline and the fill beneath it, while the same river further
// inland cuts nothing from the land. The caller restores savedClip afterwards.
void CLandmassItem::CutRiverMouths(Graphics* graphics, GraphicsPath* coast, bool ownBitmap, const RectF& b,
                                   double scale, const Region& savedClip)
{
    // Two units wider than the outline, so the cut passes the line's edge by one on either side.
    // An outline of 4 at scale 1 gives a band of 6, reaching 3 from the coast where the line
    // reaches 2.
    Pen black(Color(0xFF000000), static_cast<REAL>((properties.m_outline.GetSize() + 2) * scale));
    const std::unique_ptr<GraphicsPath> band(MouthBandOf(coast, &black));
    Region mouths(band.get());
    Region rivers;
    // A new Region covers the whole plane. Without this the union would stay infinite, and the
    // entire coast band would be cut away.
    rivers.MakeEmpty();
    Matrix m1;
    m1.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    // These members describe the kept picture, so only a drawing into the own bitmap starts them
    // afresh; drawing elsewhere must leave them alone.
    if (ownBitmap) {
        mouthsHeldOut = heldMouthsUnsure = false;
        heldMouthsArea = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        mouthRivers.clear();
    }
    for (CItem* river : lists[ITEM_RIVER]) {
        if (!river->GetVisibility())
            continue;
        if (appData.m_nToolSubType == TOOL_POINTS_EDIT && river->appData.m_bLeftDown) {
            // the picture kept is drawn again once the button is up (RedrawHeldRiverCuts)
            if (ownBitmap) {
                // Notes what RedrawHeldRiverCuts has to repair later. A river whose area cannot be
                // told sets heldMouthsUnsure, which makes that method take the whole landmass
                // instead of the joined areas.
                mouthsHeldOut = true;
                RectF area;
                if (RiverArea(river, area))
                    AddDirtyRect(heldMouthsArea, area);
                else
                    heldMouthsUnsure = true;
            }
            continue;
        }
        if (river->IsSelected() && river->appData.m_bDragging)
            continue;
        // The river's built water area, tapered and run into the coast at its mouth.
        auto* water = dynamic_cast<CRiverItem*>(river);
        if (water == nullptr)
            continue;
        GraphicsPath* shape = water->GetCurrentRiverOutline()->Clone();
        Region region(shape);
        // The same shift and then the same scaling as in OutlineAt; in another order the water
        // would not meet the coast it is intersected with.
        if (ownBitmap)
            region.Translate(-b.X, -b.Y);
        region.Transform(&m1);
        rivers.Union(&region);
        delete shape;
        if (ownBitmap)
            mouthRivers.push_back(river->GetItemID());
    }
    // Sorted by ID, so the list does not depend on the order in which the rivers are drawn.
    if (ownBitmap)
        std::sort(mouthRivers.begin(), mouthRivers.end());
    mouths.Intersect(&rivers);
    // The cut is made in a clone because Draw still needs savedClip unchanged to restore it.
    Region* clip = savedClip.Clone();
    clip->Exclude(&mouths);
    graphics->SetClip(clip, CombineModeReplace);
    delete clip;
}

// Brings the pictures up to date after a river's points were edited with the button down, and
// returns the area changed, empty if nothing was held out or the button is still down. Lakes and
// the own picture come first, because the combined picture is composed from them.
RectF CLandmassItem::RedrawHeldRiverCuts()
{
    RectF area(0.0f, 0.0f, 0.0f, 0.0f);
    if (appData.m_bLeftDown)
        return area;
    for (CItem* item : lists[ITEM_WATER]) {
        auto* lake = dynamic_cast<CLakeItem*>(item);
        if (lake == nullptr || !lake->ShoreHeldOut())
            continue;
        lake->PreRenderItem(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f));
        // The box grows by 4 on each side: a lake at (10, 10) sized 100 by 50 gives (6, 6) sized
        // 108 by 58.
        RectF bounds = lake->GetBounds(false);
        // the shore's pen and its smoothing
        bounds.Inflate(4.0f, 4.0f);
        AddDirtyRect(area, bounds);
    }
    if (mouthsHeldOut) {
        // The area has to be read before the own picture is drawn again, since CutRiverMouths
        // empties heldMouthsArea when it draws into the own bitmap.
        AddDirtyRect(area, heldMouthsUnsure || IsEmptyRect(heldMouthsArea) ? GetBounds(false) : heldMouthsArea);
        // the own picture is drawn whole (PreRenderItem)
        PreRenderItem(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f));
    }
    // the compose takes the changed part alone
    if (!IsEmptyRect(area))
        PreRenderCombined(false, wxString(), area, true);
    return area;
}

// Adds to p what would be joined if the user clicked now: the ready preview segment if there is
// one, otherwise a piece built from the mouse's place and the tool's settings. Points are scaled
// but not shifted, so p must come from OutlineAt with ownBitmap false.
void CLandmassItem::AppendPieceUnderMouse(Graphics* graphics, GraphicsPath* p, double scale)
{
    if (GraphicsPath* preview = GetPreviewSegment(); preview != nullptr && preview->GetPointCount() > 0) {
        GraphicsPath* copy = preview->Clone();
        Matrix m1;
        m1.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        copy->Transform(&m1);
        p->AddPath(copy, TRUE);
        delete copy;
        return;
    }
    const bool unsetMouse = previewPoint.X == -1.0f || previewPoint.Y == -1.0f;
    if ((unsetMouse && previewPoints.empty()) || fractalSets.empty() || fractalSets[0].empty())
        return;
    const REAL s = static_cast<REAL>(scale);
    PointF last;
    // With a single point set, the end of the line is taken from the starting point rather than
    // from the path.
    if (GetNumberPoints() == 1)
        last = PointF(startingPoint.X * s, startingPoint.Y * s);
    else
        p->GetLastPoint(&last);
    const PointF mouse(previewPoint.X * s, previewPoint.Y * s);
    const double lx = last.X, ly = last.Y;
    // A mouse within half a scaled pixel of the line's end adds nothing. With the end at (100,
    // 100), a mouse at (100.4, 99.7) stops here and one at (100.6, 100) goes on.
    if (lx - 0.5 <= mouse.X && mouse.X <= lx + 0.5 && ly - 0.5 <= mouse.Y && mouse.Y <= ly + 0.5)
        return;
    if (toolSettings.DrawMode == 3) {
        if (toolSettings.ShapeKind == 3) {
            if (!previewPoints.empty())
                AddLineSegments(p, &previewPoints, scale);
            else
                p->AddLine(last, mouse);
        } else {
            // The scale passed is 1.0 because both points have been scaled already.
            AddShapeToPath(p, mouse, PointF(startingPoint.X * s, startingPoint.Y * s), false, toolSettings, 1.0);
        }
        return;
    }
    switch (toolSettings.PenType) {
    case PEN_FRACTAL:
        if (!previewPoints.empty()) {
            AddFractalSegments(p, toolSettings, scale);
        } else if (toolSettings.AutoSegment) {
            // Goes back to map units, because previewPoints holds unscaled points and
            // AddFractalSegments is given the scale itself.
            const PointF u(last.X / s, last.Y / s);
            const double dx = static_cast<double>(previewPoint.X) - u.X, dy = static_cast<double>(previewPoint.Y) - u.Y;
            // Cuts the way to the mouse into equal pieces of at most 100 map units: a distance of
            // 250 gives 3 pieces of about 83, so 4 points. The list is a member and stays filled
            // after this call.
            const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / 100.0)));
            previewPoints = {u};
            for (int k = 1; k <= n; ++k)
                previewPoints.emplace_back(static_cast<REAL>(u.X + k * dx / n), static_cast<REAL>(u.Y + k * dy / n));
            AddFractalSegments(p, toolSettings, scale);
        } else {
            AddFractalSegment(p, last, mouse, 0, scale, false);
        }
        break;
    case PEN_BEZIER:
        AddBezierSegment(p, last, scale);
        // The guides go straight onto the graphics, before Draw strokes the path, so the outline
        // lies over them.
        DrawBezierGuides(last, graphics, scale);
        break;
    case PEN_BEZIER_FRACTAL:
        AddBezierFractalSegment(p, CBezierCurve(bezierPoints[0], bezierPoints[1], bezierPoints[2], bezierPoints[3]),
                                last, graphics, toolSettings, scale);
        break;
    case PEN_LINE:
        if (!previewPoints.empty())
            AddLineSegments(p, &previewPoints, scale);
        else
            p->AddLine(last, mouse);
        break;
    default:
        break;
    }
}

namespace {

// From this many features their label rectangles are cleared in runs of kClearRun side by side.
constexpr size_t kClearSideBySideFrom = 4096, kClearRun = 1024;

} // namespace

// Goes through the kinds one by one: a kind whose bit is in the mask and whose label is switched
// on gets its labels drawn, and features left out have their old label rectangles cleared instead.
void CLandmassItem::DrawAutoLabels(Graphics* graphics, double scale, unsigned long long mask, bool selectedOnly,
                                   bool evenWhenHidden)
{
    if (graphics == nullptr || (!visible && !evenWhenHidden))
        return;
    struct LabelKind {
        CAutoLabelOptions::Member member;
        unsigned long long bit;
        ItemType kind;  // ITEM_LANDMASS: the landmass itself
    };
    // The order of the rows is the order of drawing, so where labels overlap, those of a later row
    // lie on top. The bits do not follow that order.
    static constexpr LabelKind kinds[] = {
        {CAutoLabelOptions::MEMBER_LANDMASS, 0x1, ITEM_LANDMASS},
        {CAutoLabelOptions::MEMBER_REGION, 0x2, ITEM_REGION},
        {CAutoLabelOptions::MEMBER_BOUNDARY, 0x20, ITEM_BOUNDARY},
        {CAutoLabelOptions::MEMBER_WATER, 0x4, ITEM_WATER},
        {CAutoLabelOptions::MEMBER_FEATURE, 0x10, ITEM_FEATURE},
        {CAutoLabelOptions::MEMBER_ROAD, 0x40, ITEM_ROAD},
        {CAutoLabelOptions::MEMBER_RAILROAD, 0x2000000, ITEM_RAILROAD},
        {CAutoLabelOptions::MEMBER_TRAVEL_ROUTE, 0x80, ITEM_TRAVEL_ROUTE},
        {CAutoLabelOptions::MEMBER_RIVER, 0x8, ITEM_RIVER}};
    for (const LabelKind& k : kinds) {
        const CAutoLabelOptions::Label& label = autoLabelOptions.m_labels[k.member];
        const bool drawn = (mask & k.bit) != 0 && label.show;
        if (!drawn) {
            // Every partial compose of a big map passes here: the features' bounds are fetched
            // a few places ahead, and written only where a label was measured.
            if (k.kind == ITEM_FEATURE) {
                const std::vector<CItem*>& features = lists[ITEM_FEATURE];
                constexpr size_t ahead = 8;
                const auto clear = [&features](size_t begin, size_t end) {
                    for (size_t i = begin; i < end; ++i) {
                        // Bounded by the end of the run, so the look ahead never reads past the
                        // list.
                        if (i + ahead < end)
                            PrefetchBytes(&features[i + ahead]->autoLabelBounds, sizeof(RectF));
                        static const RectF none(0.0f, 0.0f, 0.0f, 0.0f);
                        // Compares bytes, not numbers: a rectangle holding -0.0 counts as measured
                        // and is merely cleared once more.
                        if (std::memcmp(&features[i]->autoLabelBounds, &none, sizeof(RectF)) != 0)
                            features[i]->ClearAutoLabelBounds();
                    }
                };
                // Many of them: in runs side by side (each feature's rectangle is written by one
                // thread, and read by none other meanwhile), the walk waiting on memory.
                if (features.size() >= kClearSideBySideFrom && concurrentprerender::Workers() > 1)
                    concurrentprerender::RunEach((features.size() + kClearRun - 1) / kClearRun, [&](size_t run) {
                        // The number of runs is rounded up and the last one cut short: 5000
                        // features make 5 runs, the last from 4096 to 4999.
                        clear(run * kClearRun, std::min(features.size(), (run + 1) * kClearRun));
                    });
                else
                    clear(0, features.size());
            }
            continue;
        }
        const auto draw = [&](CItem* item) {
            if (selectedOnly && !item->IsSelected())
                return;
            item->DrawAutoLabel(graphics, label.font.GetFace(), label.font.GetColor(), label.font.GetSize(),
                                static_cast<double>(label.opacity), scale);
        };
        if (k.kind == ITEM_LANDMASS) {
            // The base landmass gets no label of its own, though its children still get theirs.
            if (!baseLandmass)
                draw(this);
            continue;
        }
        for (CItem* item : lists[k.kind])
            draw(item);
    }
}
