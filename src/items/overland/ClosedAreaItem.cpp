/*
 * Holds the outline of a closed area and carries it from the first clicked point to a finished,
 * rendered and stored item. AddPoint grows the outline, FinishArea closes it, and RefreshBounds
 * must follow a change of shape or margin because drawing and layers are placed by the box.
 * Derived classes supply the look through Record, OutlineRecord and BoundsMargin. Soft-edged areas
 * can be drawn in two stages: PrepareSoftArea queues jobs that make the layer pieces, and
 * DrawSoftArea uses them if its inputs still match, or else builds the pieces itself.
 */
#include "items/overland/ClosedAreaItem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "geometry/LayerPieces.h"
#include "items/core/DenseOutline.h"
#include "items/core/ItemRecord.h"
#include "items/core/ReadBoxes.h"
#include "properties/map/CanvasProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/ZoneProperties.h"

using namespace Gdiplus;

namespace {

// Marks a point that has not been set. The test is exact equality on both coordinates, so (-1, 5)
// is a set point.
const PointF kUnset(-1.0f, -1.0f);

bool IsUnset(PointF p) { return p.X == -1.0f && p.Y == -1.0f; }

} // namespace

// An item made for reading starts with a null outline, and Serialize passes the address of that
// pointer to the path reader. Otherwise the outline exists from the start and the other methods
// use it without a null test.
CClosedAreaItem::CClosedAreaItem(ItemType type, const CToolSettings& defaults)
    : toolSettings(defaults)
    , outlinePath(MadeForRead() ? nullptr : new GraphicsPath())
{
    itemType = type;
    pathType = PATH_KIND_CLOSED;
    segmentEditable = true;
    startingPoint = kUnset;
    previewPoint = kUnset;
    renderBitmap = nullptr;
}

// The outline is cloned because each item deletes its own in the destructor. The texture list is
// only a shared pointer that this class never frees.
CClosedAreaItem::CClosedAreaItem(const CClosedAreaItem& source)
    : CItem(source)
    , toolSettings(source.toolSettings)
    , outlinePath(source.outlinePath->Clone())
{
    itemType = source.itemType;
    selected = source.selected;
    startingPoint = source.startingPoint;
    textureImageList = source.textureImageList;
}

// The assignment for derived classes, which add their own look record. The self test matters:
// without it the outline would be deleted and then cloned from freed memory.
void CClosedAreaItem::AssignArea(const CClosedAreaItem& source)
{
    if (this == &source)
        return;
    CItem::operator=(source);
    itemType = source.itemType;
    selected = source.selected;
    startingPoint = source.startingPoint;
    toolSettings = source.toolSettings;
    textureImageList = source.textureImageList;
    delete outlinePath;
    outlinePath = source.outlinePath->Clone();
}

CClosedAreaItem::~CClosedAreaItem()
{
    delete outlinePath;
}

// The settings are copied by value, so later drawing does not depend on the caller's object. Null
// keeps the current ones.
void CClosedAreaItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    toolSettings = *settings;
}

// The first point only sets the start and rolls a new fractal array; the outline stays empty. From
// the second point on, AddDrawnPoint extends the outline with the tool's settings.
void CClosedAreaItem::AddPoint(PointF point)
{
    if (IsUnset(startingPoint)) {
        startingPoint = point;
        freehandPoints[0] = point;
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    AddDrawnPoint(outlinePath, toolSettings, point, toolSettings.AutoSegment);
}

// The fill goes first so that the texture lies on top of it. Without a texture list the texture is
// skipped and the fill still drawn.
void CClosedAreaItem::DrawFillAndTexture(Graphics* graphics, GraphicsPath* path, const RectF& w, double zoom,
                                         const CPropertySolidFill& fill, const CPropertyTexture& texture)
{
    if (fill.GetShow()) {
        SolidBrush brush(fill.GetColorWithAlpha());
        graphics->FillPath(&brush, path);
    }
    if (texture.GetShow() && textureImageList != nullptr) {
        const RectF extent(static_cast<REAL>(w.X * zoom), static_cast<REAL>(w.Y * zoom),
                           static_cast<REAL>(w.Width * zoom), static_cast<REAL>(w.Height * zoom));
        DrawBackgroundImage(true, textureImageList, PointF(w.X, w.Y), zoom, texture, graphics, path, extent, false);
    }
}

namespace {

// Read when an area is prepared, not when it is drawn: switching it off leaves pieces that are
// already prepared usable.
std::atomic<bool> g_prepareSoftAreas{true};

// Order counts: the same rectangles in another sequence are not equal, since layers are matched to
// pieces by index.
bool SamePieces(const std::vector<LayerPiece>& a, const std::vector<LayerPiece>& b)
{
    const auto same = [](const Rect& p, const Rect& q) {
        return p.X == q.X && p.Y == q.Y && p.Width == q.Width && p.Height == q.Height;
    };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i].window, b[i].window) || !same(a[i].shown, b[i].shown))
            return false;
    return true;
}

} // namespace

// Layer pieces of a soft edge made ahead, with what they were made from.
struct PreparedSoftArea {
    double zoom = 0.0;
    // left and top are the layer's origin cut to whole pixels, while area below keeps the
    // fraction. spread is already multiplied by the zoom.
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0, spread = 0.0;
    std::vector<LayerPiece> pieces;
    // One slot for each piece, null until its job has run; DrawSoftArea refuses the whole set
    // while one is null.
    std::vector<std::unique_ptr<Bitmap>> layers;
    // An own copy, so the jobs do not depend on the path the caller passed in.
    std::unique_ptr<GraphicsPath> path;
    RectF area;
    bool filled = false;
    Color fillColour;
    PreviewQuality quality = PREVIEW_QUALITY_0;
};

void CClosedAreaItem::PrepareSoftAreas(bool on)
{
    g_prepareSoftAreas = on;
}

// The queued jobs hold a raw pointer to the prepared data, so they must have finished before it is
// dropped.
void CClosedAreaItem::DropPreparedSoftArea()
{
    preparedSoft.reset();
}

// Sets up the inputs here and leaves the pixel work to the jobs, which the caller runs before
// DrawSoftArea. Textured areas are not prepared, because the jobs only clear to the fill and
// soften. The memory the layers will take is added to bytes, which must not be null once there are
// jobs to queue.
void CClosedAreaItem::PrepareSoftArea(Graphics* target, GraphicsPath* path, const RectF& b, double zoom,
                                      const CPropertySolidFill& fill, const CPropertyTexture& texture,
                                      const CPropertySoftEdge& softEdge, std::vector<std::function<void()>>* jobs,
                                      size_t* bytes)
{
    // Dropped before the tests, so that an early return cannot leave an older set behind.
    preparedSoft.reset();
    if (!g_prepareSoftAreas || target == nullptr || path == nullptr || jobs == nullptr ||
        (texture.GetShow() && textureImageList != nullptr))
        return;
    double width = 0.0, height = 0.0;
    PointF o;
    if (!LayerSpan(b, zoom, false, width, height, o))
        return;
    auto prepared = std::make_shared<PreparedSoftArea>();
    prepared->zoom = zoom;
    prepared->left = std::trunc(o.X);
    prepared->top = std::trunc(o.Y);
    prepared->width = width;
    prepared->height = height;
    prepared->area = RectF(o.X, o.Y, static_cast<REAL>(width), static_cast<REAL>(height));
    prepared->spread = softEdge.GetSpread() * zoom;
    // An outline crowded with points is thinned to a cell derived from half the spread, the same
    // way as in DrawSoftArea, so both ways of drawing soften along the same line.
    std::unique_ptr<GraphicsPath> reduced(
        denseoutline::Reduced(path, 1.0, denseoutline::BandCell(prepared->spread * 0.5, 1.0)));
    // A null result means there is no reduced copy; the path is then cloned.
    prepared->path.reset(reduced ? reduced.release() : path->Clone());
    if (!prepared->path)
        return;
    prepared->pieces = VisibleLayerPieces(target, prepared->left, prepared->top, width, height,
                                          SoftLayerReach(prepared->spread));
    if (prepared->pieces.empty())
        return;
    // Sized before the first job is queued and not resized later: each job writes only its own
    // slot.
    prepared->layers.resize(prepared->pieces.size());
    prepared->filled = fill.GetShow();
    prepared->fillColour = fill.GetColorWithAlpha();
    prepared->quality = appData.m_previewQuality;
    for (size_t i = 0; i < prepared->pieces.size(); ++i) {
        // Four bytes a pixel: a window of 512 by 256 adds 524288 bytes.
        const LayerPiece& piece = prepared->pieces[i];
        *bytes += size_t(piece.window.Width) * size_t(piece.window.Height) * 4;
        // Raw pointers: the prepared data and this item, which holds the memo, must both outlive
        // the jobs.
        PreparedSoftArea* p = prepared.get();
        SoftEdgeAreaMemo* memo = &softEdgeArea;
        jobs->push_back([p, i, memo] {
            p->layers[i] = MakeLayerPiece(p->pieces[i], [&](const LayerPiece& piece, Bitmap* layer, Graphics* g) {
                // The quality was noted when the job was queued, so the job does not read appData,
                // which may have changed since.
                SetGraphicsQuality(g, p->quality);
                if (p->filled)
                    g->Clear(p->fillColour);
                SoftenLayerPiece(piece, layer, p->path.get(), p->area, false, p->spread, memo);
            });
        });
    }
    // Stored only when complete. Moving the shared pointer leaves the object where it is, so the
    // pointers held by the jobs stay valid.
    preparedSoft = std::move(prepared);
}

// Draws the prepared pieces if they fit this call, or else makes and draws each piece now. Either
// way the softened interior alone is drawn here, not the outline.
void CClosedAreaItem::DrawSoftArea(Graphics* graphics, GraphicsPath* path, const RectF& w, const RectF& b,
                                   double zoom, bool intoBitmap, const CPropertySolidFill& fill,
                                   const CPropertyTexture& texture, const CPropertySoftEdge& softEdge)
{
    // Taken out of the item at once: a prepared set serves one draw, and is released on return
    // even when it does not match.
    const std::shared_ptr<PreparedSoftArea> prepared = std::move(preparedSoft);
    preparedSoft.reset();
    double width = 0.0, height = 0.0;
    PointF o;
    if (!LayerSpan(b, zoom, intoBitmap, width, height, o))
        return;
    const RectF area(o.X, o.Y, static_cast<REAL>(width), static_cast<REAL>(height));
    const double spread = softEdge.GetSpread() * zoom;
    // Only a texture is placed by the centroid and the turned bounds.
    const bool textured = texture.GetShow() && textureImageList != nullptr;
    // Zoom, place, size, spread, fill, quality and visible pieces must all be equal; a scrolled
    // view, for example, can show other pieces. The outline is not compared, so callers must drop
    // the set when the shape changes.
    if (prepared && !textured && !intoBitmap && prepared->zoom == zoom && prepared->left == std::trunc(o.X) &&
        prepared->top == std::trunc(o.Y) && prepared->width == width && prepared->height == height &&
        prepared->spread == spread && prepared->filled == fill.GetShow() &&
        prepared->fillColour.GetValue() == fill.GetColorWithAlpha().GetValue() &&
        prepared->quality == appData.m_previewQuality &&
        std::all_of(prepared->layers.begin(), prepared->layers.end(), [](const auto& l) { return l != nullptr; }) &&
        SamePieces(prepared->pieces, VisibleLayerPieces(graphics, prepared->left, prepared->top, width, height,
                                                        SoftLayerReach(spread)))) {
        for (size_t i = 0; i < prepared->pieces.size(); ++i)
            DrawLayerPiece(graphics, prepared->left, prepared->top, prepared->pieces[i], prepared->layers[i].get());
        return;
    }
    const PointF centroid = textured ? FindCentroid(nullptr) : PointF();
    const RectF turned = textured ? GetBounds(true) : RectF();
    // the mask's band along a crowded outline, built on the outline reduced to the band's scale
    std::unique_ptr<GraphicsPath> reduced(denseoutline::Reduced(path, 1.0, denseoutline::BandCell(spread * 0.5, 1.0)));
    // The reduced copy is owned by the pointer above, which outlives the drawing below; the
    // caller's path is not changed.
    if (reduced != nullptr)
        path = reduced.get();
    DrawLayerPieces(graphics, std::trunc(o.X), std::trunc(o.Y), width, height, SoftLayerReach(spread),
                    [&](const LayerPiece& piece, Bitmap* layer, Graphics* fillGraphics) {
                        // The order is fixed: fill, then texture, then the softening, which works
                        // on what the layer already holds.
                        SetGraphicsQuality(fillGraphics, appData.m_previewQuality);
                        if (fill.GetShow())
                            fillGraphics->Clear(fill.GetColorWithAlpha());
                        if (textured)
                            FillWithTexture(fillGraphics, textureImageList, area, texture, appData.m_previewQuality,
                                            PointF(w.X, w.Y), zoom, centroid, turned, intoBitmap);
                        SoftenLayerPiece(piece, layer, path, area, intoBitmap, spread, &softEdgeArea);
                    });
}

// Turns the drawn line into a finished item. The closing piece is added before the figure is
// closed, simplifying works on the closed outline, and the box is taken from the result before the
// render is started.
void CClosedAreaItem::FinishArea(CTileImageList* textures, Bitmap** slot, bool simplify, double tolerance,
                                 bool follow)
{
    textureImageList = textures;
    renderBitmap = slot;
    itemID = GetNewUniqueID();
    AddDrawnClosing(outlinePath, toolSettings, follow);
    outlinePath->CloseFigure();
    previewPoint = kUnset;
    if (simplify) {
        int before = 0, after = 0;
        // The point counts are required by the call and not used here.
        SimplifyPath(outlinePath, clickPath, tolerance, before, after);
    }
    RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
}

// Empties the geometry so that the next AddPoint starts a new outline. The pointer to the bitmap
// slot is let go without touching the bitmap; tool settings, item ID and look stay.
void CClosedAreaItem::Reset()
{
    startingPoint = kUnset;
    outlinePath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    renderBitmap = nullptr;
}

// Replaces both the outline and the click path with the same polygon, so that the two agree. An
// empty list leaves both paths empty and the starting point as it was.
void CClosedAreaItem::SetPolygon(const std::vector<PointF>& points)
{
    outlinePath->Reset();
    clickPath->Reset();
    if (!points.empty()) {
        outlinePath->AddPolygon(points.data(), static_cast<INT>(points.size()));
        clickPath->AddPolygon(points.data(), static_cast<INT>(points.size()));
        startingPoint = points.front();
    }
    geometryDirty = true;
    RefreshBounds();
}

void CClosedAreaItem::SetRect(RectF rect)
{
    // Corners run from the top left through the top right: (10, 20) with size 30 by 40 gives (10,
    // 20), (40, 20), (40, 60), (10, 60).
    SetPolygon({PointF(rect.X, rect.Y), PointF(rect.X + rect.Width, rect.Y), PointF(rect.X + rect.Width, rect.Y + rect.Height),
                PointF(rect.X, rect.Y + rect.Height)});
}

void CClosedAreaItem::RefreshBounds()
{
    // The old box is overwritten first, so that it cannot pass for the new one.
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
}

// The point is where the centroid goes, not the top left corner.
void CClosedAreaItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

// The size counts even if the outline is hidden, so it serves hit tests as well as drawing.
double CClosedAreaItem::GetPenWidth()
{
    return static_cast<double>(OutlineRecord().GetSize());
}

// The path's bounds grown by the margin, then put on whole numbers. A left edge of 10.5, a width
// of 20.25 and a margin of 2 span 8.5 to 32.75, which gives a left of 8 and a width of ceil(24.25)
// = 25.
RectF CClosedAreaItem::GetBounds(bool unrotated)
{
    const RectF b = FlatPathBounds(outlinePath, unrotated);
    const double w = BoundsMargin();
    const double x = b.X - w, y = b.Y - w;
    const double right = b.X + b.Width + w, bottom = b.Y + b.Height + w;
    const double tx = std::trunc(x), ty = std::trunc(y);
    return RectF(static_cast<REAL>(tx), static_cast<REAL>(ty), static_cast<REAL>(std::ceil(right - x)),
                 static_cast<REAL>(std::ceil(bottom - y)));
}

// Reading and writing share this one sequence: base item, outline, click path, look record.
// Changing the order changes the stored format. The box is worked out again after a read, once the
// record with its margin is there.
void CClosedAreaItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(itemType);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    SerializeReadPath(ar, &outlinePath);
    SerializeReadPath(ar, &clickPath);
    Record().Serialize(ar);
    if (!ar.IsStoring()) {
        geometryDirty = true;
        // a map's long list of regions has their boxes set apart while its read goes on
        const auto setBox = [](CItem* item) { static_cast<CClosedAreaItem*>(item)->RefreshBounds(); };
        // Only regions read without identity from an archive in good order are offered for later;
        // if Later declines, the box is set here.
        if (!(itemType == ITEM_REGION && !identity && ar.IsOk() && readboxes::Later(this, setBox)))
            setBox(this);
    }
    ar.EndObjectGroup();
}

// Gives the layer's size in whole pixels and its origin. A width of 10.5 at zoom 1.5 is 15.75 and
// becomes 15; a side below one pixel returns false. On false the output arguments are left
// untouched, so callers must test the result.
bool CClosedAreaItem::LayerSpan(const RectF& bounds, double zoom, bool intoBitmap, double& width, double& height,
                                PointF& origin)
{
    // Keeps the origin well inside the range of a 32-bit integer.
    constexpr double kMaxPlace = double(1 << 30);
    const double w = std::trunc(static_cast<double>(bounds.Width) * zoom);
    const double h = std::trunc(static_cast<double>(bounds.Height) * zoom);
    const double x = intoBitmap ? 0.0 : static_cast<double>(bounds.X) * zoom;
    const double y = intoBitmap ? 0.0 : static_cast<double>(bounds.Y) * zoom;
    // The tests are written as negated conditions because a NaN fails every comparison and is
    // refused this way.
    if (!(w >= 1.0 && h >= 1.0 && std::isfinite(w) && std::isfinite(h)) || !(std::fabs(x) < kMaxPlace) ||
        !(std::fabs(y) < kMaxPlace))
        return false;
    width = w;
    height = h;
    origin = PointF(static_cast<REAL>(x), static_cast<REAL>(y));
    return true;
}

void CClosedAreaItem::SetExportPen(Pen& pen, const CPropertyOutline& outline)
{
    pen.SetColor(ColorWithOpacity(outline.GetColor(), outline.GetOpacity()));
    // The size is not scaled, although ExportPath scales the path.
    pen.SetWidth(static_cast<REAL>(outline.GetSize()));
    pen.SetDashStyle(static_cast<DashStyle>(outline.GetStyle()));
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
}

// Returns a scaled copy that the caller must delete; the stored outline keeps its own units.
GraphicsPath* CClosedAreaItem::ExportPath(double scale)
{
    GraphicsPath* p = outlinePath->Clone();
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    p->Transform(&m);
    return p;
}

// A drag puts items into wireframe whether selected or not; point editing does so for the selected
// one only.
bool CClosedAreaItem::IsWireframe() const
{
    return appData.m_bDragging || (appData.m_nToolSubType == TOOL_POINTS_EDIT && selected);
}

// Returns a new path in drawing pixels, which the caller must delete. Bounds are used only for the
// item's own bitmap, so other callers may pass an empty rectangle.
GraphicsPath* CClosedAreaItem::DrawingPath(double zoom, bool ownBitmap, RectF bounds)
{
    GraphicsPath* p = outlinePath->Clone();
    Matrix m;
    if (ownBitmap)
        m.Translate(-bounds.X, -bounds.Y);
    m.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
    p->Transform(&m);
    // points crowded below a pixel at this zoom: drawn through the reduced copy
    if (GraphicsPath* reduced = denseoutline::Reduced(p, 1.0)) {
        // The reduced copy replaces the scaled one, so the caller still has exactly one path to
        // free.
        delete p;
        p = reduced;
    }
    return p;
}

// Appends the preview piece to the path passed in, so that path must be a copy and not the stored
// outline.
void CClosedAreaItem::DrawDrawingAids(Graphics* graphics, GraphicsPath* path, double zoom)
{
    if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
        GraphicsPath* preview = previewSegment->Clone();
        Matrix m;
        m.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
        preview->Transform(&m);
        path->AddPath(preview, TRUE);
        delete preview;
    } else if (!IsUnset(previewPoint) && !fractalSets.empty() &&
               !fractalSets[static_cast<size_t>(std::clamp(fractalSetIndex, 0,
                                                           static_cast<int>(fractalSets.size()) - 1))]
                    .empty()) {
        DrawPreviewSegment(graphics, path, toolSettings, zoom, true, kUnset);
    }
    // Measured after the preview was added, so the bounds include it; without a starting point
    // they are zero.
    if (!IsUnset(startingPoint))
        path->GetBounds(&previewBounds);
    else
        previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    DrawStartingPoint(graphics, startingPoint, zoom);
}

// An area with a hidden outline would show nothing to grab, so a faint line is drawn along it for
// the transform and control point tools. Its alpha is 0x64, 100 of 255. The base selection box
// follows in either case.
void CClosedAreaItem::DrawOutlineSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    const bool tool = appData.m_nToolSubType == TOOL_TRANSFORM ||
                      (appData.m_nToolSubType == TOOL_POINTS_EDIT && kind == POINT_EDIT_CONTROL_POINTS);
    if (graphics != nullptr && selected && tool && !OutlineRecord().GetShow() && outlinePath->GetPointCount() > 0) {
        GraphicsPath* p = DrawingPath(scale, false, RectF());
        Pen faint(Color(0x64000000), 2.0f);
        graphics->DrawPath(&faint, p);
        delete p;
    }
    CItem::DrawSelectionBox(graphics, kind, scale);
}

// Copies the parts of another item's look that an area can use. Parts the source lacks keep their
// values: a canvas gives no outline, and only a zone gives a soft edge. On false nothing has been
// written.
bool CClosedAreaItem::TakeAreaLook(const CItemProperties* source, CPropertySolidFill& fill, CPropertyOutline& outline,
                                   CPropertySoftEdge* softEdge, CPropertyTexture& texture)
{
    if (source == nullptr)
        return false;
    // The item type picks the record class and the cast confirms it; a record that does not match
    // its type ends in false.
    switch (source->GetItemType()) {
    case ITEM_CANVAS:
        if (auto* r = dynamic_cast<const CCanvasProperties*>(source)) {
            fill = r->m_fill;
            texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_LANDMASS:
        if (auto* r = dynamic_cast<const CLandmassProperties*>(source)) {
            fill = r->m_fill;
            outline = r->m_outline;
            texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_CORRIDOR:
        if (auto* r = dynamic_cast<const CCorridorProperties*>(source)) {
            fill = r->m_fill;
            // Corridors and rooms keep their outline within the walls record.
            outline = r->m_walls.m_outline;
            texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_CLOSED_AREA:
        if (auto* r = dynamic_cast<const CRoomProperties*>(source)) {
            fill = r->m_fill;
            outline = r->m_walls.m_outline;
            texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_CAVE:
        if (auto* r = dynamic_cast<const CCaveProperties*>(source)) {
            fill = r->m_fill;
            outline = r->m_outline;
            texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_ZONE:
        if (auto* r = dynamic_cast<const CZoneProperties*>(source)) {
            fill = r->m_fill;
            outline = r->m_outline;
            // Null is allowed for callers that have no soft edge; the rest of the zone's look is
            // still taken.
            if (softEdge != nullptr)
                *softEdge = r->m_softEdge;
            texture = r->m_texture;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

