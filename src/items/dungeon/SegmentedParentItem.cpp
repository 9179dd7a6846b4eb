#include "items/dungeon/SegmentedParentItem.h"

#include <cstdlib>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/SingleChildList.h"
#include "items/landmass/ChildListStorage.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

CSegmentedParentItem::CSegmentedParentItem(ItemType type) : CSegmentedPathItem<CParentItem>(type, 0, 0)
{
    lightBlockingCapable = true;
    segmentEditable = false;
    renderBitmap = nullptr;
    secondRenderBitmap = nullptr;
    for (GraphicsPath*& c : caches)
        c = new GraphicsPath();
}

CSegmentedParentItem::CSegmentedParentItem(const CSegmentedParentItem& source)
    : CSegmentedPathItem<CParentItem>(source)
{
    lightBlockingCapable = true;
    secondRenderBitmap = source.secondRenderBitmap;
    textureImageList = source.textureImageList;
    for (int k = 0; k < 3; ++k)
        caches[k] = source.caches[k]->Clone();
    // The copied perimeters stay valid as long as the source's were.
    geometryDirty = source.geometryDirty;
}

CSegmentedParentItem& CSegmentedParentItem::operator=(const CSegmentedParentItem& source)
{
    if (this == &source)
        return *this;
    CSegmentedPathItem<CParentItem>::operator=(source);
    lightBlockingCapable = true;
    secondRenderBitmap = source.secondRenderBitmap;
    textureImageList = source.textureImageList;
    for (int k = 0; k < 3; ++k) {
        GraphicsPath* copy = source.caches[k]->Clone();
        delete caches[k];
        caches[k] = copy;
    }
    geometryDirty = source.geometryDirty;
    return *this;
}

CSegmentedParentItem::~CSegmentedParentItem()
{
    for (GraphicsPath* c : caches)
        delete c;
}

void CSegmentedParentItem::GetAllChildrenVector(std::vector<CItem*>* out)
{
    childlist::AppendAll(ChildList(), out);
}

void CSegmentedParentItem::CopyChildren(std::vector<CItem*>* out)
{
    childlist::CopySelected(ChildList(), out);
}

bool CSegmentedParentItem::DrawChildren(SvgGraphics* graphics, double scale, unsigned long long mask, bool,
                                        bool selectedOnly)
{
    return childlist::DrawOnLayer(ChildList(), ChildLayer(), mask, graphics, scale, selectedOnly);
}

bool CSegmentedParentItem::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool,
                                        bool selectedOnly)
{
    return childlist::DrawOnLayer(ChildList(), ChildLayer(), mask, graphics, scale, selectedOnly);
}

void CSegmentedParentItem::PreRenderCombined(bool, wxString, RectF rect, bool)
{
    childlist::ComposeCombined(*this, ChildList(), rect);
}

RectF CSegmentedParentItem::MovePoints(PointF from, PointF to, bool dragging)
{
    RectF dirty = CItem::MovePoints(from, to, dragging);
    ChildrenFollowedMove(&dirty);
    return dirty;
}

RectF CSegmentedParentItem::MoveSegment(PointF from, PointF to, bool dragging)
{
    RectF dirty = CItem::MoveSegment(from, to, dragging);
    ChildrenFollowedMove(&dirty);
    return dirty;
}

void CSegmentedParentItem::ChildrenFollowedMove(RectF* dirty)
{
    // The item's own picture was drawn at the bounds it had with the children where they stood;
    // the children taking their places on the moved line can change those bounds, and with them
    // the corner the picture is composed from: drawn again then, and both boxes repainted.
    const RectF drawnAt = GetBounds(false);
    FitChildList();
    const RectF now = GetBounds(false);
    if (!drawnAt.Equals(now)) {
        PreRenderItem(false, wxString(), kEmpty);
        if (dirty != nullptr) {
            if (dirty->Width <= 0.0f && dirty->Height <= 0.0f)
                *dirty = drawnAt;
            else
                RectF::Union(*dirty, *dirty, drawnAt);
            RectF::Union(*dirty, *dirty, now);
        }
    }
    PreRenderCombined(false, wxString(), kEmpty, false);
}

bool CSegmentedParentItem::DeleteNode(PointF point, RectF* dirty)
{
    const bool itself = selected;
    const bool done = CParentItem::DeleteNode(point, dirty);
    FitChildList();
    if (done && itself)
        DrawnAfterChildrenFollowed(dirty);
    return done;
}

bool CSegmentedParentItem::MakeLine(PointF point, RectF* dirty)
{
    const bool itself = selected;
    const bool done = CParentItem::MakeLine(point, dirty);
    FitChildList();
    if (done && itself)
        DrawnAfterChildrenFollowed(dirty);
    return done;
}

void CSegmentedParentItem::DrawnAfterChildrenFollowed(RectF* dirty)
{
    // The pictures were made before the children (doors, towers) took their places on the new
    // line: made again, and the reported area covers where the children are now.
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
    if (dirty == nullptr)
        return;
    const RectF now = GetBounds(false);
    if (dirty->Width <= 0.0f && dirty->Height <= 0.0f)
        *dirty = now;
    else
        RectF::Union(*dirty, *dirty, now);
}

bool CSegmentedParentItem::AddNode(PointF point)
{
    const bool itself = selected;
    const bool done = childlist::OnSelfOrFirstSelected(*this, selectedChildren, [&](CItem& on, bool own) {
        return own ? on.CItem::AddNode(point) : on.AddNode(point);
    });
    FitChildList();
    // The band, its edges and its texture are drawn from the flattened centre line: a point added
    // on a straight stretch gives it a joint of its own, so the pictures are made again.
    if (done && itself)
        DrawnAfterChildrenFollowed(nullptr);
    return done;
}

bool CSegmentedParentItem::MakeCurve(PointF point)
{
    const bool done = childlist::OnSelfOrFirstSelected(*this, selectedChildren, [&](CItem& on, bool own) {
        return own ? on.CItem::MakeCurve(point) : on.MakeCurve(point);
    });
    FitChildList();
    return done;
}

bool CSegmentedParentItem::CreateBranch(PointF point)
{
    const bool done = childlist::OnSelfOrFirstSelected(*this, selectedChildren, [&](CItem& on, bool own) {
        return own ? on.CItem::CreateBranch(point) : on.CreateBranch(point);
    });
    FitChildList();
    return done;
}

bool CSegmentedParentItem::JoinBranch(PointF point)
{
    const bool done = childlist::OnSelfOrFirstSelected(*this, selectedChildren, [&](CItem& on, bool own) {
        return own ? on.CItem::JoinBranch(point) : on.JoinBranch(point);
    });
    FitChildList();
    return done;
}

RectF CSegmentedParentItem::Transform(Matrix* matrix, bool render)
{
    const bool wasClean = !geometryDirty;
    const RectF dirty = CItem::Transform(matrix, false);
    if (wasClean && !geometryDirty && matrix != nullptr)
        for (GraphicsPath* c : caches)
            if (c->GetPointCount() > 0)
                c->Transform(matrix);
    if (render)
        PreRenderItem(false, wxString(), kEmpty);
    return dirty;
}

RectF CSegmentedParentItem::Scale(PointF from, PointF to, bool keepProportions, bool dragging, bool withChildren)
{
    GraphicsPath* line = GetItemPath();
    if (line == nullptr)
        return CParentItem::Scale(from, to, keepProportions, dragging, withChildren);
    // The step scales the line and moves it back to its anchor. A line with no breadth on the
    // scaled axis comes back to its very points, but perimeters built from it part way (at the
    // scaled place) and carried back come out a fraction of a pixel off: a change no file holds
    // that would make the step seem to change the map. Those are given back as they were.
    const std::unique_ptr<GraphicsPath> lineBefore(line->Clone());
    const std::unique_ptr<GraphicsPath> clicksBefore(clickPath != nullptr ? clickPath->Clone() : nullptr);
    std::unique_ptr<GraphicsPath> cachesBefore[3];
    for (int k = 0; k < 3; ++k)
        cachesBefore[k].reset(caches[k]->Clone());
    const bool wasDirty = geometryDirty;

    const RectF dirty = CParentItem::Scale(from, to, keepProportions, dragging, withChildren);

    line = GetItemPath();
    if (line == nullptr || !itemfigures::SamePath(lineBefore.get(), line) ||
        (clicksBefore != nullptr) != (clickPath != nullptr) ||
        (clicksBefore != nullptr && !itemfigures::SamePath(clicksBefore.get(), clickPath)))
        return dirty;
    bool moved = wasDirty != geometryDirty;
    for (int k = 0; k < 3 && !moved; ++k)
        moved = !itemfigures::SamePath(cachesBefore[k].get(), caches[k]);
    if (!moved)
        return dirty;
    for (int k = 0; k < 3; ++k) {
        delete caches[k];
        caches[k] = cachesBefore[k].release();
    }
    geometryDirty = wasDirty;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}

void CSegmentedParentItem::ClearCaches()
{
    for (GraphicsPath* c : caches)
        c->Reset();
}

void CSegmentedParentItem::AddDrawingPiece(GraphicsPath* path, std::vector<int>& widths, int size, Graphics* graphics,
                                           double scale, bool guidesAtPointer)
{
    GraphicsPath* preview = GetPreviewSegment();
    if (preview != nullptr && preview->GetPointCount() > 0) {
        path->AddPath(preview, TRUE);
        return;
    }
    if (itemfigures::IsUnsetEither(previewPoint))
        return;
    PointF v;
    if (GetNumberPoints() == 1) {
        v = startingPoint;
        if (!widths.empty())
            widths.back() = size;
    } else {
        v = itemfigures::LastPointOr(path, startingPoint);
    }
    if (itemfigures::WithinHalfPixel(v, previewPoint))
        return;
    const CToolSettings& settings = *GetToolSettings();
    switch (settings.PenType) {
    case PEN_BEZIER:
        AddBezierSegment(path, v, 1.0);
        DrawBezierGuides(guidesAtPointer ? previewPoint : v, graphics, scale);
        break;
    case PEN_SHAPE:
        AddShapeToPath(path, previewPoint, startingPoint, false, settings, ShapePenRatio(settings));
        break;
    case PEN_LINE:
        if (!previewPoints.empty())
            AddLineSegments(path, &previewPoints, 1.0);
        else
            path->AddLine(v, previewPoint);
        break;
    default:
        break;
    }
}

void CSegmentedParentItem::SerializeChildrenAndCaches(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind,
                                                      int major, int minor, bool undo)
{
    SerializeChildList(ar, list, kind, major, minor, undo, textureImageList, [this](CItem* gone) {
        RemoveFromSelection(gone);
        delete gone;
    });
    if (!undo)
        return;
    // A snapshot holds the perimeters the item has, and reading it gives them back as they were:
    // built again from the path, they can come out a fraction of a pixel from perimeters that
    // moved with the item, and the bounds a pixel narrower than the step left them.
    if (ar.IsStoring() && geometryDirty)
        for (int kind = PERIMETER_INNER; kind <= PERIMETER_BOTH; ++kind) {
            GraphicsPath scratch;
            GetPerimeterPath(&scratch, static_cast<PerimeterPath>(kind));
        }
    for (GraphicsPath*& cache : caches)
        SerializeOwnedPath(ar, &cache);
    if (!ar.IsStoring() && ar.IsOk())
        geometryDirty = false;
}

void CSegmentedParentItem::StrokeSegments(SvgGraphics* graphics, double scale, Color colour, DashStyle dash,
                                          bool magnitudes)
{
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    auto figures = itemfigures::FigurePaths(itemPath);
    for (size_t k = 0; k < figures.size(); ++k) {
        const int width = SegmentWidthAt(k);
        Pen pen(colour, static_cast<REAL>((magnitudes ? std::abs(width) : width) * scale));
        pen.SetDashStyle(dash);
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        pen.SetDashCap(DashCapRound);
        pen.SetLineJoin(LineJoinMiter);
        figures[k]->Transform(&scaling);
        graphics->DrawPath(&pen, figures[k].get());
    }
}
