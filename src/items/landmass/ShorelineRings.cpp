// CShoreline: drawing the ring styles around the working outlines: ring lines and filled rings
// (each ring one job on a thread of its own), the textured band that fades out to sea, and the
// soft stroke along the coast.
#include <algorithm>
#include <cmath>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "items/core/Item.h"
#include "items/landmass/Shoreline.h"
#include "items/landmass/ShorelineTask.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertyTexture.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// Replaces the top byte and keeps the RGB bits: alpha 127 on 0xFF204060 gives 0x7F204060. The
// clamp keeps a value outside 0-255 from spilling beyond that byte.
Color WithAlpha(Color colour, int alpha)
{
    return Color((colour.GetValue() & 0x00FFFFFFu) | (static_cast<ARGB>(std::clamp(alpha, 0, 255)) << 24));
}

// A clip of width 0 stands for no clip, so everything meets it. The comparisons are strict:
// rectangles that only share an edge do not meet.
bool Meets(const RectF& a, const RectF& clip)
{
    return clip.Width == 0.0f || (a.X + a.Width > clip.X && clip.X + clip.Width > a.X && a.Y + a.Height > clip.Y &&
                                  clip.Y + clip.Height > a.Y);
}

std::atomic<bool> g_keepRings{true};

// Rings of this many styles are kept at most (the dialog allows five, the worker and the export
// draw at their own zooms).
constexpr size_t kKeptRingStyles = 2 * CShoreline::kMaxStyles;

} // namespace

void CShoreline::KeepRings(bool on)
{
    // Switching off does not empty the kept list; entries made earlier are found again once it is
    // switched back on.
    g_keepRings = on;
}

bool CShoreline::SameKey(const KeptRings& a, const KeptRings& b)
{
    // Floating-point values are compared exactly, since a near match could hand out rings of
    // slightly different geometry. The plain numbers come first, so most misses need not walk the
    // points.
    return a.zoom == b.zoom && a.level == b.level && a.reach == b.reach && a.offset == b.offset &&
           a.clip.X == b.clip.X && a.clip.Y == b.clip.Y && a.clip.Width == b.clip.Width &&
           a.clip.Height == b.clip.Height && a.fillModes == b.fillModes && a.types == b.types &&
           a.points.size() == b.points.size() &&
           std::equal(a.points.begin(), a.points.end(), b.points.begin(),
                      [](const std::vector<PointF>& p, const std::vector<PointF>& q) {
                          return p.size() == q.size() &&
                                 std::equal(p.begin(), p.end(), q.begin(), [](const PointF& u, const PointF& v) {
                                     return u.X == v.X && u.Y == v.Y;
                                 });
                      });
}

// The key must hold everything BuildRings reads: the outlines, zoom, clip, level, reach and
// offset. Colour, opacity and dashes are left out because they only affect how finished rings are
// painted. A new input to the geometry has to be added here and in SameKey, or stale rings are
// drawn.
CShoreline::KeptRings CShoreline::RingsKey(const CPropertyEdge& edge, double zoom) const
{
    KeptRings key;
    key.zoom = zoom;
    key.clip = workingDirty;
    key.level = edge.GetLevel();
    key.reach = edge.GetReach();
    key.offset = edge.GetOffset();
    for (GraphicsPath* outline : workingOutlines) {
        const INT n = std::max(outline->GetPointCount(), 0);
        // An empty outline still adds its empty entries, so points, types and fill modes stay in
        // step by index.
        key.points.emplace_back(size_t(n));
        key.types.emplace_back(size_t(n));
        if (n > 0) {
            outline->GetPathPoints(key.points.back().data(), n);
            outline->GetPathTypes(key.types.back().data(), n);
        }
        key.fillModes.push_back(int(outline->GetFillMode()));
    }
    return key;
}

bool CShoreline::TakeKeptRings(const KeptRings& key, std::vector<std::unique_ptr<GraphicsPath>>& rings)
{
    if (!g_keepRings)
        return false;
    // Held until the rings are cloned, because another thread's KeepRingsOf may erase the entry as
    // soon as the lock is free. The caller owns the clones.
    const std::lock_guard<std::mutex> guard(keptLock);
    for (const KeptRings& k : kept) {
        if (!SameKey(k, key))
            continue;
        rings.clear();
        for (const auto& ring : k.rings)
            rings.emplace_back(ring->Clone());
        return true;
    }
    return false;
}

void CShoreline::KeepRingsOf(KeptRings key, const std::vector<std::unique_ptr<GraphicsPath>>& rings)
{
    if (!g_keepRings)
        return;
    // The cloning is done before the lock is taken, so other drawings wait only for the list to be
    // changed.
    for (const auto& ring : rings)
        key.rings.emplace_back(ring->Clone());
    const std::lock_guard<std::mutex> guard(keptLock);
    // The lock is free between a miss in TakeKeptRings and this call, so two threads can build the
    // same rings; the later result replaces the earlier one instead of standing beside it.
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const KeptRings& k) { return SameKey(k, key); }),
               kept.end());
    // With ten entries kept, the eleventh pushes out the first. A hit does not move an entry, so
    // the order is that of keeping, not of last use.
    if (kept.size() >= kKeptRingStyles)
        kept.erase(kept.begin());
    kept.push_back(std::move(key));
}

void CShoreline::Draw(Graphics* graphics, double zoom)
{
    if (graphics == nullptr)
        return;
    CUtilities utilities;
    for (GraphicsPath* path : workingOutlines) {
        int before = 0, after = 0;
        // Simplifies the working outlines in place, before any key is taken from them, so the kept
        // rings are matched against the simplified points. This write is one reason the caller
        // must hold the lock.
        utilities.SimplifyPath(path, nullptr, 8.0, before, after);
    }
    if (workingOutlines.empty())
        return;
    // Blur radius of the sketch band in whole pixels, growing with the zoom: 40 at zoom 1, 20 at
    // zoom 0.5.
    const int blur = static_cast<int>(zoom * 80.0 * 0.5);
    // Styles are painted in list order, so a later one lies over an earlier one.
    for (const CShorelineOptions& style : styles) {
        if (!style.m_edge.GetShow())
            continue;
        switch (style.m_edge.GetType()) {
        case EDGE_TYPE_OUTLINE:
        case EDGE_TYPE_SHADE:
        case EDGE_TYPE_SHADELINE:
            DrawRings(graphics, style, zoom);
            break;
        case EDGE_TYPE_SKETCH:
            DrawSketch(graphics, style, zoom, blur);
            break;
        case EDGE_TYPE_STROKE:
            DrawStroke(graphics, style, zoom);
            break;
        default:
            break;  // an unknown kind draws nothing
        }
    }
}

void CShoreline::DrawRings(Graphics* graphics, const CShorelineOptions& style, double zoom)
{
    const CPropertyEdge& edge = style.m_edge;
    const int level = edge.GetLevel();
    // Also protects the divisions by the level below and by the spacing in the ring tasks, which
    // would be zero for level 0.
    if (level <= 0)
        return;
    std::vector<std::unique_ptr<GraphicsPath>> rings;
    // Built before the lookup and moved into the list only after BuildRings, which leaves the
    // working outlines unchanged, so the key still fits the rings.
    KeptRings key = RingsKey(edge, zoom);
    if (!TakeKeptRings(key, rings)) {
        BuildRings(edge, zoom, rings);
        KeepRingsOf(std::move(key), rings);
    }
    // an opacity from a file beyond 0-100 draws as the nearest in range (the bands' half and the
    // faded lines' alphas are taken from it)
    const double a = std::clamp(edge.GetOutline().GetOpacity(), 0, 100) * 255.0 / 100.0;
    const Color colour = edge.GetColor();
    Pen pen(WithAlpha(colour, static_cast<int>(a)), static_cast<REAL>(edge.GetOutline().GetSize() * zoom));
    pen.SetDashStyle(static_cast<DashStyle>(edge.GetOutline().GetStyle()));
    pen.SetDashCap(DashCapRound);
    // Fills take half the line's alpha: opacity 40 gives 102 for the pen and 51 for the brush.
    SolidBrush brush(WithAlpha(colour, static_cast<int>(a * 0.5)));

    // Index 0 is the ring nearest the coast. Each ring path covers everything inside it, so fills
    // pile up towards the land: with level 3 the water at the coast is painted three times and the
    // outermost band once.
    for (int i = 0; i < level && size_t(i) < rings.size(); ++i) {
        GraphicsPath* ring = rings[static_cast<size_t>(i)].get();
        // The alpha falls by a constant factor from ring to ring. With level 5 and full opacity
        // the factor is 0.7, giving 255, 178, 124 and so on. Level 1 would make the factor
        // negative, but its only ring has exponent 0 and keeps the full alpha.
        if (edge.GetLineFade())
            pen.SetColor(WithAlpha(colour, static_cast<int>(std::pow(0.9 - 1.0 / level, i) * a)));
        // Dashes shorten out to sea, measured in pen widths: with level 4 the first ring is solid
        // and the next have dashes of 16, 12 and 8 with gaps of 4. This overrides the outline's
        // own dash style.
        if (edge.GetProgDash()) {
            if (i == 0) {
                pen.SetDashStyle(DashStyleSolid);
            } else {
                const REAL pattern[2] = {static_cast<REAL>(4 * (level + 1 - i)), 4.0f};
                pen.SetDashPattern(pattern, 2);
            }
        }
        switch (edge.GetType()) {
        case EDGE_TYPE_OUTLINE:
            graphics->DrawPath(&pen, ring);
            break;
        case EDGE_TYPE_SHADE:
            graphics->FillPath(&brush, ring);
            break;
        // Shade-line, the only other type Draw sends here: filled rings with lines, the outermost
        // left without a line so the shading ends softly.
        default:
            graphics->FillPath(&brush, ring);
            if (i < level - 1)
                graphics->DrawPath(&pen, ring);
            break;
        }
    }
}

void CShoreline::BuildRings(const CPropertyEdge& edge, double zoom, std::vector<std::unique_ptr<GraphicsPath>>& rings)
{
    const int level = edge.GetLevel();
    CUtilities utilities;
    // the scaled copies are deleted however the drawing ends (a ring's job may run out of memory)
    std::vector<GraphicsPath*> sources;
    // Declared after the list it refers to, so it is destroyed first and still finds the pointers.
    struct Copies {
        std::vector<GraphicsPath*>& paths;
        ~Copies()
        {
            for (GraphicsPath* path : paths)
                delete path;
        }
    } copies{sources};
    sources.reserve(workingOutlines.size());
    Matrix scale;
    scale.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
    for (GraphicsPath* outline : workingOutlines) {
        // Scaling is done on a clone; the working outlines stay unscaled for the styles drawn
        // after this one.
        sources.push_back(outline->Clone());
        sources.back()->Transform(&scale);
        utilities.UnionAll(sources.back(), 1.0, ClipperLib::pftEvenOdd, false);
    }
    // The same float power as in CShorelineTask::RingDistance, so the quotient for the last ring
    // is exactly 1 and that ring lies at the full reach plus offset.
    const double spacing = static_cast<double>(std::pow(1.4f, static_cast<float>(level))) - 1.0;
    rings.clear();
    std::vector<std::unique_ptr<CShorelineTask>> tasks;
    for (int k = 1; k <= level; ++k) {
        // The task keeps a raw pointer to the path. Growing the vector moves the unique_ptr but
        // not the path it owns, so the pointer stays valid.
        rings.push_back(std::make_unique<GraphicsPath>());
        tasks.push_back(std::make_unique<CShorelineTask>(&sources, rings.back().get(), workingDirty, spacing,
                                                         edge.GetReach(), edge.GetOffset(), k, zoom));
    }
    // All tasks are started before the first wait; waiting inside this loop would build the rings
    // one after another.
    for (auto& task : tasks)
        task->Start();
    for (auto& task : tasks)
        task->Wait();
    tasks.clear();
}

// Collects a band around the coasts and the land as regions, fills a bitmap with the texture,
// fades it by the blurred band, cuts the land out and draws the result.
void CShoreline::DrawSketch(Graphics* graphics, const CShorelineOptions& style, double zoom, int blur)
{
    const CPropertyEdge& edge = style.m_edge;
    const double off = 2.0 * edge.GetOffset() * zoom;
    CUtilities utilities;
    Region band, land;
    band.MakeEmpty();
    land.MakeEmpty();
    bool any = false;
    for (GraphicsPath* outline : workingOutlines) {
        RectF b;
        outline->GetBounds(&b);
        const REAL grow = static_cast<REAL>(edge.GetReach() * zoom + off);
        if (!Meets(RectF(b.X - grow, b.Y - grow, b.Width + 2 * grow, b.Height + 2 * grow), workingDirty))
            continue;
        GraphicsPath* p = outline->Clone();
        Matrix scale;
        scale.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
        p->Transform(&scale);
        if (off > 0.0)
            utilities.OffsetPathClipper(p, static_cast<int>(off), ClipperLib::jtRound, ClipperLib::etOpenButt, 1.0,
                                        0.25);
        // The band's half width is the scaled reach, held to 0.9 of the smaller side of the
        // outline's box. At zoom 1, a reach of 100 around a 50 by 80 box becomes 45, and the pen
        // is 90 wide because it covers both sides of the coast.
        double h = edge.GetReach() * zoom;
        RectF pb;
        p->GetBounds(&pb);
        const double dx = std::trunc(std::fabs(zoom - 1.0) * std::floor(pb.X));
        const double dy = std::trunc(std::fabs(zoom - 1.0) * std::floor(pb.Y));
        const double m = std::min(0.9 * (std::ceil(pb.Width) + 2 * dx), 0.9 * (std::ceil(pb.Height) + 2 * dy));
        if (h > m)
            h = m;
        // Widening replaces the path by the shape of its stroke, so it works on a clone; the
        // unwidened path is still needed for the land.
        GraphicsPath* a = p->Clone();
        Pen pen(Color(0xFF000000), static_cast<REAL>(2.0 * h));
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        pen.SetLineJoin(LineJoinRound);
        utilities.Widen(a, &pen, false, 2.0);
        band.Union(a);
        land.Union(p);
        any = true;
        delete a;
        delete p;
    }
    if (!any || imageList == nullptr)
        return;
    RectF bandBounds;
    band.GetBounds(&bandBounds, graphics);
    // The box is enlarged by the blur on each side so the soft edge is not cut off: a band from
    // 100.5, 200 wide, with blur 40 starts at 60 and is 280 wide.
    const INT rx = static_cast<INT>(std::floor(bandBounds.X)) - blur;
    const INT ry = static_cast<INT>(std::floor(bandBounds.Y)) - blur;
    const INT rw = static_cast<INT>(std::ceil(bandBounds.Width)) + 2 * blur;
    const INT rh = static_cast<INT>(std::ceil(bandBounds.Height)) + 2 * blur;
    if (rw <= 0 || rh <= 0)
        return;
    // Moves both regions from drawing coordinates to those of the bitmaps, whose corner is (0, 0).
    band.Translate(static_cast<REAL>(-rx), static_cast<REAL>(-ry));
    land.Translate(static_cast<REAL>(-rx), static_cast<REAL>(-ry));
    Bitmap texture(rw, rh, PixelFormat32bppPARGB);
    Bitmap mask(rw, rh, PixelFormat32bppARGB);
    if (texture.GetLastStatus() != Ok || mask.GetLastStatus() != Ok)
        return;
    {
        Graphics g(&texture);
        CPropertyTexture record;
        record.SetScale(edge.GetScale());
        record.SetOpacity(AlphaOfOpacity(edge.GetOutline().GetOpacity()));
        record.SetColor(edge.GetColor());
        record.SetCategoryName(edge.GetImageCat());
        record.SetTextureName(edge.GetImageName());
        CItem blank;
        blank.DrawBackgroundImage(true, imageList, PointF(static_cast<REAL>(rx), static_cast<REAL>(ry)), zoom, record,
                                  &g, RectF(0.0f, 0.0f, static_cast<REAL>(rw), static_cast<REAL>(rh)));
    }
    {
        // The block ends the Graphics before the blur works on the mask's pixels.
        Graphics g(&mask);
        SolidBrush black(Color(0xFF000000));
        g.FillRegion(&black, &band);
    }
    CUtilities::ApplyBlur(&mask, blur, 0, 0, 0, false);
    CUtilities::ApplyAlphaMask(&texture, &mask);
    {
        Graphics g(&texture);
        // Cutting the land comes after the mask, so the blur that spread inland goes too and the
        // coast keeps a sharp edge. Clear obeys the clip, so only land becomes transparent.
        g.SetClip(&land, CombineModeReplace);
        g.Clear(Color(0x00FFFFFF));
    }
    graphics->DrawImage(&texture, RectF(static_cast<REAL>(rx), static_cast<REAL>(ry), static_cast<REAL>(rw),
                                        static_cast<REAL>(rh)),
                        0.0f, 0.0f, static_cast<REAL>(rw), static_cast<REAL>(rh), UnitPixel);
}

// Joins the outlines into one path and draws a single outer shadow around it, with the reach as
// its size. Unlike the other kinds it does not test against the working dirty rectangle.
void CShoreline::DrawStroke(Graphics* graphics, const CShorelineOptions& style, double zoom)
{
    const CPropertyEdge& edge = style.m_edge;
    CUtilities utilities;
    GraphicsPath u;
    for (GraphicsPath* outline : workingOutlines)
        u.AddPath(outline, FALSE);
    Matrix scale;
    scale.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
    u.Transform(&scale);
    const double off = 2.0 * edge.GetOffset() * zoom;
    if (off > 0.0) {
        // The joined outlines are united before growing, so the offset works on one clean set of
        // contours.
        utilities.UnionAll(&u, 1.0, ClipperLib::pftEvenOdd, false);
        utilities.OffsetPathClipper(&u, static_cast<int>(off), ClipperLib::jtRound, ClipperLib::etOpenButt, 1.0, 0.25);
    }
    RectF b;
    u.GetBounds(&b);
    const REAL grow = static_cast<REAL>(off + edge.GetReach() * zoom);
    const REAL z = static_cast<REAL>(zoom);
    // The path is already scaled, but the area is divided back to unscaled units: at zoom 2, a
    // left edge of 200 with a growth of 60 gives 70.
    const RectF area((b.X - grow) / z, (b.Y - grow) / z, (b.Width + 2 * grow) / z, (b.Height + 2 * grow) / z);
    CPropertyShadow shadow;
    shadow.SetShow(true);
    shadow.SetSize(edge.GetReach());
    shadow.SetOpacity(edge.GetOutline().GetOpacity());
    shadow.SetColor(edge.GetColor());
    CUtilities::DrawShadow(graphics, &u, &u, shadow, SHADOW_TYPE_OUTER, area, zoom, false, PointF(0.0f, 0.0f), false,
                           false, true);
}
