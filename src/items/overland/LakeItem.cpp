#include "items/overland/LakeItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/AppServices.h"
#include "io/SvgGraphics.h"
#include "items/core/DenseOutline.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/RiverItem.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/PropertyShadow.h"
#include "properties/overland/RiverProperties.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// Colour with a percentage opacity: alpha trunc(o x 255 / 100), the colour's own alpha dropped.
Color WithOpacity(Color c, double alpha)
{
    const int a = std::clamp(static_cast<int>(alpha), 0, 255);
    return Color(static_cast<BYTE>(a), c.GetR(), c.GetG(), c.GetB());
}

void SetRoundPen(Pen& pen)
{
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
}

} // namespace

CLakeItem::CLakeItem()
    : CClosedAreaItem(ITEM_WATER, CLakeToolSettings())
    , riverUpdate(false)
    , shorelineChanged(false)
    , shrunkPath(new GraphicsPath())
{
}

CLakeItem::CLakeItem(const CLakeItem& source)
    : CClosedAreaItem(source)
    , properties(source.properties)
    , riverUpdate(false)
    , shorelineChanged(false)
    , shrunkPath(source.shrunkPath->Clone())
{
    for (GraphicsPath* ring : source.shorelineRings)
        shorelineRings.push_back(ring->Clone());
}

CLakeItem& CLakeItem::operator=(const CLakeItem& source)
{
    if (this == &source)
        return *this;
    AssignArea(source);
    properties = source.properties;
    delete shrunkPath;
    shrunkPath = source.shrunkPath->Clone();
    FreeRings(shorelineRings);
    for (GraphicsPath* ring : source.shorelineRings)
        shorelineRings.push_back(ring->Clone());
    riverUpdate = false;
    shorelineChanged = false;
    riverList = nullptr;
    return *this;
}

CLakeItem::~CLakeItem()
{
    delete shrunkPath;
    FreeRings(shorelineRings);
}

CItem* CLakeItem::Clone()
{
    auto* copy = new CLakeItem();
    *copy = *this;
    return copy;
}

void CLakeItem::FreeRings(std::vector<GraphicsPath*>& rings)
{
    for (GraphicsPath* ring : rings)
        delete ring;
    rings.clear();
}

void CLakeItem::Reset()
{
    CClosedAreaItem::Reset();
    shrunkPath->Reset();
}

void CLakeItem::CreateLake(CTileImageList* textures, Bitmap** slot, bool simplify, double tolerance, bool follow)
{
    FinishArea(textures, slot, simplify, tolerance, follow);
}

double CLakeItem::BoundsMargin()
{
    return properties.m_outline.GetShow() ? properties.m_outline.GetSize() : 0.0;
}

void CLakeItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    DrawOutlineSelectionBox(graphics, kind, scale);
}

void CLakeItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    CClosedAreaItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
}

// ---------------------------------------------------------------- records

void CLakeItem::ApplyRecord(const CLakeProperties& record, bool shoreChanged)
{
    const bool reach = record.m_outline.GetSize() != properties.m_outline.GetSize() ||
                       record.m_outline.GetShow() != properties.m_outline.GetShow();
    if (shoreChanged)
        shorelineChanged = true;
    properties = record;
    properties.ResetFlags();
    if (reach)
        RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
}

bool CLakeItem::SetProperties(CItemProperties* record)
{
    // A properties-locked item refuses records of every kind.
    if (record == nullptr || propertiesLocked)
        return false;
    switch (record->GetItemType()) {
    case ITEM_WATER: {
        auto* own = dynamic_cast<CLakeProperties*>(record);
        if (own == nullptr || !(*own != properties))
            return false;
        if (properties.IsOnlyNameDif(own)) {
            properties = *own;
            properties.ResetFlags();
            return true;
        }
        ApplyRecord(*own, !(own->m_shoreEdge == properties.m_shoreEdge));
        return true;
    }
    case ITEM_RIVER:
    case ITEM_POOL: {
        CLakeProperties look = properties;
        if (auto* river = dynamic_cast<CRiverProperties*>(record)) {
            look.m_fill = river->m_fill;
            look.m_outline = river->m_outline;
            look.m_texture = river->m_texture;
        } else if (auto* pool = dynamic_cast<CPoolProperties*>(record)) {
            look.m_fill = pool->m_fill;
            look.m_outline = pool->m_walls.m_outline;
            look.m_texture = pool->m_texture;
        } else {
            return false;
        }
        ApplyRecord(look, false);
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- shrunk path and moves

void CLakeItem::BuildLakeShrunkPath()
{
    if (!geometryDirty)
        return;
    shrunkPath->Reset();
    // The stroke works in whole pixels: a 1.5 px pen is stroked as 6 px on the outline scaled by
    // 4, so that the inner edge lies 0.75 px inside the shore once scaled back.
    std::unique_ptr<GraphicsPath> fine(GetItemPath()->Clone());
    Matrix up, down;
    up.Scale(4.0f, 4.0f);
    down.Scale(0.25f, 0.25f);
    fine->Transform(&up);
    // a shore crowded below a pixel is shrunk through its reduced copy (one pixel is 4 units here)
    if (GraphicsPath* reduced = denseoutline::Reduced(fine.get(), 4.0))
        fine.reset(reduced);
    GetPerimeterPathFromPath(fine.get(), shrunkPath, PERIMETER_INNER, 1.5 * 4);
    shrunkPath->Transform(&down);
    geometryDirty = false;
}

RectF CLakeItem::Transform(Matrix* matrix, bool render)
{
    // The inner shore moves with the outline before the outline is drawn: a turn or a mirror
    // drawn at once builds it anew from the moved outline, which moving it after would turn twice.
    if (matrix != nullptr)
        shrunkPath->Transform(matrix);
    return CItem::Transform(matrix, render);
}

RectF CLakeItem::FinishDragging(ToolSubType tool, unsigned char* dragKind, std::vector<CItem*>* moved,
                                std::vector<CItem*>* landmasses, int landmass, bool reparent)
{
    if (appData.m_nToolSubType != TOOL_TRANSFORM)
        return CItem::FinishDragging(tool, dragKind, moved, landmasses, landmass, reparent);
    if (dragKind != nullptr) {
        if (*dragKind != 0)
            moving = *dragKind;
        else
            *dragKind = moving;
    }
    if ((moving & (2 | 4 | 8)) != 0)
        return CItem::FinishDragging(tool, dragKind, moved, landmasses, landmass, reparent);
    if ((moving & 1) == 0)
        return kEmpty;
    const RectF r = GetRotatedBounds();
    // The drag drew the picture again at its first step, which may lie a fraction of a pixel from
    // where the lake is let go (a move by whole pixels through a half one at 400 %): moved on from
    // there, the picture stands off the lake, and is drawn again where the lake now is.
    if (PictureOffByAFraction() || PictureOffInItsBox()) {
        PreRenderItem(false, wxString(), kEmpty);
        return r;
    }
    std::vector<CItem*>* rivers = AppServices().GetItemArray(this, ITEM_RIVER);
    if (rivers == nullptr)
        return kEmpty;
    for (CItem* river : *rivers) {
        if (river == nullptr || !river->GetVisibility())
            continue;
        const RectF b = river->GetBounds(false);
        if (r.X + r.Width > b.X && r.Y + r.Height > b.Y && b.X + b.Width > r.X && b.Y + b.Height > r.Y) {
            PreRenderItem(false, wxString(), kEmpty);
            return r;
        }
    }
    return kEmpty;
}

// ---------------------------------------------------------------- shoreline rings

int CLakeItem::ClampLevel(int level)
{
    return std::min(level, 10);
}

int CLakeItem::ClampReach(int reach)
{
    return std::clamp(reach, 0, 300);
}

double CLakeItem::RingWidth(int k, int n, int reach, double zoom)
{
    const double d = std::pow(1.4, n) - 1.0;
    return (2.0 * reach) * (std::pow(1.4, k) - 1.0) / d * zoom;
}

int CLakeItem::FadedAlpha(double a, int i)
{
    const double f = static_cast<double>(0.2f);  // single precision, as the fade step is stored
    return std::max(0, static_cast<int>(a - i * (f * a)));
}

void CLakeItem::BuildRings(GraphicsPath* s, const CPropertyEdge& edge, double zoom, std::vector<GraphicsPath*>& out)
{
    out.push_back(s->Clone());
    const int n = ClampLevel(edge.GetLevel()), r = ClampReach(edge.GetReach());
    auto ring = [&](double width) {
        // a crowded shore is widened through its copy reduced to the ring's scale
        GraphicsPath* band = denseoutline::Reduced(s, 1.0, denseoutline::BandCell(width, 1.0));
        if (band == nullptr)
            band = s->Clone();
        Pen pen(Color(0xFF000000), static_cast<REAL>(width));
        SetRoundPen(pen);
        CUtilities u;
        u.Widen(band, &pen, true, 2.0);
        u.UnionAll(band, 0.25, ClipperLib::pftPositive, false);
        out.push_back(band);
    };
    switch (edge.GetType()) {
    case EDGE_TYPE_OUTLINE:
    case EDGE_TYPE_SHADE:
    case EDGE_TYPE_SHADELINE:
        for (int k = 1; k <= n; ++k)
            ring(static_cast<float>(RingWidth(k, n, r, zoom)));
        break;
    case EDGE_TYPE_SKETCH:
        ring(2.0 * r * zoom);
        break;
    default:
        break;
    }
}

void CLakeItem::DrawShoreline(Graphics* g, GraphicsPath* s, const RectF& w, const std::vector<GraphicsPath*>& rings,
                              double zoom)
{
    const CPropertyEdge& edge = properties.m_shoreEdge;
    const CPropertyOutline line = edge.GetOutline();
    // an opacity from a file beyond 0-100 draws as the nearest in range (the bands' half and the
    // faded lines' alphas are taken from it)
    const double a = std::clamp(line.GetOpacity(), 0, 100) * 255.0 / 100.0;
    const Color colour = edge.GetColor();
    const int n = static_cast<int>(rings.size()) - 1;
    const EdgeType type = edge.GetType();
    if (type == EDGE_TYPE_OUTLINE || type == EDGE_TYPE_SHADE || type == EDGE_TYPE_SHADELINE) {
        Region saved;
        g->GetClip(&saved);
        g->SetClip(s, CombineModeReplace);
        Pen q(WithOpacity(colour, a), static_cast<REAL>(line.GetSize() * zoom));
        q.SetDashStyle(static_cast<DashStyle>(line.GetStyle()));
        SetRoundPen(q);
        SolidBrush brush(WithOpacity(colour, a * 0.5));
        const int levels = ClampLevel(edge.GetLevel());
        for (int i = 0; i < n; ++i) {
            if (type != EDGE_TYPE_SHADE) {
                if (edge.GetLineFade())
                    q.SetColor(WithOpacity(colour, FadedAlpha(a, i)));
                if (edge.GetProgDash() && i > 0) {
                    const REAL dash[2] = {static_cast<REAL>((levels - i) * 4), 4.0f};
                    q.SetDashPattern(dash, 2);
                }
                g->DrawPath(&q, rings[static_cast<size_t>(i) + 1]);
            }
            if (type != EDGE_TYPE_OUTLINE)
                g->FillPath(&brush, rings[static_cast<size_t>(i) + 1]);
        }
        g->SetClip(&saved, CombineModeReplace);
    } else if (type == EDGE_TYPE_SKETCH) {
        if (rings.size() < 2 || textureImageList == nullptr)
            return;
        Region r1(s), r2(rings[1]);
        Rect e;
        r1.GetBounds(&e, g);
        if (e.Width <= 0 || e.Height <= 0)
            return;
        r1.Translate(-e.X, -e.Y);
        r2.Translate(-e.X, -e.Y);
        Bitmap strip(e.Width, e.Height, PixelFormat32bppPARGB);
        Bitmap mask(e.Width, e.Height, PixelFormat32bppARGB);
        if (strip.GetLastStatus() != Ok || mask.GetLastStatus() != Ok)
            return;
        {
            Graphics sg(&strip);
            CPropertyTexture texture;
            texture.SetOpacity(line.GetOpacity());
            texture.SetScale(edge.GetScale());
            texture.SetColor(colour);
            texture.SetCategoryName(edge.GetImageCat());
            texture.SetTextureName(edge.GetImageName());
            DrawBackgroundImage(true, textureImageList, PointF(static_cast<REAL>(e.X), static_cast<REAL>(e.Y)), zoom,
                                texture, &sg, &r1);
            Graphics mg(&mask);
            SolidBrush black(Color(0xFF000000));
            mg.FillRegion(&black, &r2);
        }
        ApplyBlur(&mask, static_cast<int>(zoom * 40 * 0.5), 0, 0, 0, false);
        ApplyAlphaMask(&strip, &mask);
        g->DrawImage(&strip, e.X, e.Y, e.Width, e.Height);
    } else if (type == EDGE_TYPE_STROKE) {
        const double r = ClampReach(edge.GetReach());
        CPropertyShadow shadow;
        shadow.Set(true, static_cast<int>(r), line.GetOpacity(), colour);
        const RectF rect(static_cast<REAL>((w.X - r * zoom) / zoom), static_cast<REAL>((w.Y - r * zoom) / zoom),
                         static_cast<REAL>((w.Width + 2 * r * zoom) / zoom),
                         static_cast<REAL>((w.Height + 2 * r * zoom) / zoom));
        DrawShadow(g, s, s, shadow, SHADOW_TYPE_INNER, rect, zoom, false, PointF(0, 0), false, true, false);
    }
}

// ---------------------------------------------------------------- drawing

void CLakeItem::DrawOutlineOpen(Graphics* g, GraphicsPath* s, Pen* pen, Matrix* toBitmap, bool intoBitmap,
                                double zoom)
{
    // The clip runs a zoom's pixel beyond the stroke on each side: a crowded shore's band is
    // built on a copy reduced to cells within half of that.
    const double reach = (properties.m_outline.GetSize() + 2) * zoom;
    std::unique_ptr<GraphicsPath> band(
        denseoutline::Reduced(s, 1.0, std::min(denseoutline::BandCell(reach, 1.0), std::max(zoom, 0.5) / 2)));
    if (band == nullptr)
        band.reset(s->Clone());
    Pen wide(Color(0xFF000000), static_cast<REAL>(reach));
    SetRoundPen(wide);
    Widen(band.get(), &wide, true, 0.25);
    Region o(band.get());
    std::vector<CItem*>* rivers = riverList != nullptr ? riverList : AppServices().GetItemArray(this, ITEM_RIVER);
    if (rivers != nullptr && !riverUpdate) {
        Matrix m1;
        m1.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
        for (CItem* item : *rivers) {
            auto* river = dynamic_cast<CRiverItem*>(item);
            if (river == nullptr || !river->GetVisibility())
                continue;
            const CAppData rc = river->GetAppData();
            // Left out only while the points tool holds this river (its release draws the lakes
            // it meets again): every child is handed a press's button state, and a lake drawn
            // then (picked, let go, a corner dragged) keeps its picture once the button is up.
            if (appData.m_nToolSubType == TOOL_POINTS_EDIT && rc.m_bLeftDown && river->IsSelected()) {
                if (intoBitmap)
                    shoreHeldOut = true;
                continue;
            }
            if (river->IsSelected() && rc.m_bDragging)
                continue;
            // A river not drawn since a reload (an undo draws only what its step changed) holds
            // no water area yet: without it the shore would be stroked across its mouth.
            Region water(river->GetCurrentRiverOutline());
            if (intoBitmap)
                water.Transform(toBitmap);
            water.Transform(&m1);
            o.Exclude(&water);
        }
    }
    Region c;
    g->GetClip(&c);
    o.Intersect(&c);
    g->SetClip(&o, CombineModeReplace);
    g->DrawPath(pen, s);
    g->SetClip(&c, CombineModeReplace);
}

void CLakeItem::Draw(Graphics* graphics, bool drawing, bool intoBitmap, double zoom)
{
    if (graphics == nullptr)
        return;
    const CPropertyOutline& outline = properties.m_outline;
    Pen pen(outline.GetColorWithAlpha(), static_cast<REAL>(outline.GetSize() * zoom));
    pen.SetDashStyle(static_cast<DashStyle>(outline.GetStyle()));
    SetRoundPen(pen);
    if (intoBitmap)
        shoreHeldOut = false;
    const RectF b = GetBounds(false);
    std::unique_ptr<GraphicsPath> s(DrawingPath(zoom, intoBitmap, b));
    RectF w;
    s->GetBounds(&w);
    // The river outlines are in map units: moved into the bitmap before the zoom (b is whole pixels).
    Matrix toBitmap;
    toBitmap.Translate(-b.X, -b.Y);

    if (renderBitmap == nullptr && drawing) {
        std::unique_ptr<GraphicsPath> t(s->Clone());
        DrawDrawingAids(graphics, t.get(), zoom);
        graphics->DrawPath(&pen, t.get());
        return;
    }
    const bool wire = IsWireframe();
    if (!wire) {
        DrawFillAndTexture(graphics, s.get(), w, zoom, properties.m_fill, properties.m_texture);
        if (properties.m_shoreEdge.GetShow()) {
            if (intoBitmap) {
                // The cache serves while it was built from this very outline: a shape change
                // whose flag another drawing (an export) already cleared is still seen.
                if (geometryDirty || shorelineChanged || shorelineRings.empty() ||
                    !itemfigures::SamePath(shorelineRings.front(), s.get())) {
                    shorelineChanged = false;
                    FreeRings(shorelineRings);
                    BuildRings(s.get(), properties.m_shoreEdge, zoom, shorelineRings);
                    ++ringBuilds;
                }
                DrawShoreline(graphics, s.get(), w, shorelineRings, zoom);
            } else {
                // Rings in this drawing's own frame serve it only; the cache is left as it is.
                std::vector<GraphicsPath*> rings;
                BuildRings(s.get(), properties.m_shoreEdge, zoom, rings);
                DrawShoreline(graphics, s.get(), w, rings, zoom);
                FreeRings(rings);
            }
        }
    }
    const bool thin = wire || (!outline.GetShow() && drawing);
    if (thin) {
        SetDragingPen(pen, zoom, outline);
        DrawOutlineOpen(graphics, s.get(), &pen, &toBitmap, intoBitmap, zoom);
    } else if (outline.GetShow()) {
        DrawOutlineOpen(graphics, s.get(), &pen, &toBitmap, intoBitmap, zoom);
    }
    if (renderBitmap != nullptr && !drawing && !appData.m_bDragging &&
        !(appData.m_nToolSubType == TOOL_POINTS_EDIT && selected && IsPointSelected()))
        BuildLakeShrunkPath();
}

void CLakeItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    Pen pen(properties.m_outline.GetColorWithAlpha(), static_cast<REAL>(properties.m_outline.GetSize() * scale));
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_outline.GetStyle()));
    SetRoundPen(pen);
    std::unique_ptr<GraphicsPath> p(ExportPath(scale));
    const bool outline = properties.m_outline.GetShow(), fill = properties.m_fill.GetShow();
    if (outline && fill)
        graphics->DrawFilledPath(&brush, &pen, p.get());
    else if (fill && !outline)
        graphics->FillPath(&brush, p.get());
    else
        graphics->DrawPath(&pen, p.get());
}
