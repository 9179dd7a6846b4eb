/*
 * Builds an open line from drawn points, strokes it with decorative end caps, and keeps its box
 * and cached bitmap in step with its path and record. AddPoint extends linePath for drawing and
 * clickPath alongside it, and CreateLine ends the drawing and renders the bitmap. MakePen turns a
 * record into a pen plus cap shapes, which Draw and GetBounds share so that the measured and
 * painted extents come from the same geometry. Changes that alter the geometry drop the cached
 * bounds first, then refresh the box, then render again.
 */
#include "items/annotation/LineItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "items/core/LineCapShapes.h"
#include "items/core/ItemPenSteps.h"
#include "properties/overland/RoadProperties.h"
#include "properties/overland/SearouteProperties.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;
using itemfigures::IsUnsetEither;
using itemfigures::LastPointOf;

namespace {

const PointF kUnset(-1.0f, -1.0f);
constexpr int kNoCustomCap = 255;

// Each figure of a flattened path cut down to the stretches its caps are placed by: its first
// point with the next distinct one, and its last point with the distinct one before it. The
// caps come out where they would on the whole figure, at a fraction of the cost.
void CapEnds(GraphicsPath* flat, GraphicsPath& out)
{
    // Expects a path that is already flattened: every point is treated as a vertex of straight
    // segments, so curve control points would be taken for points on the line.
    const int count = flat->GetPointCount();
    if (count <= 0)
        return;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    flat->GetPathPoints(points.data(), count);
    flat->GetPathTypes(types.data(), count);
    const auto same = [](PointF a, PointF b) { return a.X == b.X && a.Y == b.Y; };
    size_t start = 0;
    // Runs one step past the last point so that the final figure is closed off by the same code as
    // the others; the size test comes first and keeps types[i] from being read there.
    for (size_t i = 1; i <= points.size(); ++i) {
        if (i < points.size() && (types[i] & PathPointTypePathTypeMask) != PathPointTypeStart)
            continue;
        const size_t end = i - 1;
        std::vector<PointF> kept{points[start]};
        // With five distinct points A B C D E, next stops at B and before at E, so A, B, D and E
        // are kept and C is dropped. With only A and B, the two later tests fail and B is not
        // added twice. Repeated points at either end are skipped because they would give a cap no
        // direction.
        size_t next = start + 1;
        while (next <= end && same(points[next], points[start]))
            ++next;
        size_t before = end;
        while (before > start && same(points[before - 1], points[end]))
            --before;
        if (next <= end)
            kept.push_back(points[next]);
        if (before > start && before - 1 > next)
            kept.push_back(points[before - 1]);
        if (end > next)
            kept.push_back(points[end]);
        // A figure whose points all coincide keeps a single point and adds no lines, so it gets no
        // cap stretch. StartFigure keeps the stretch of one figure from being joined to the next.
        out.StartFigure();
        if (kept.size() >= 2)
            out.AddLines(kept.data(), static_cast<INT>(kept.size()));
        start = i;
    }
}

}  // namespace

// Bundles the pen with the shapes its caps were built from, because DrawCustomCapPath and
// GetCustomCapGeometry need both. A kind stays at kNoCustomCap when BuildLineCapShape yields no
// shape for that end.
struct CLineItem::CapPen {
    std::unique_ptr<Pen> pen;
    GraphicsPath startShape;
    GraphicsPath endShape;
    std::unique_ptr<CustomLineCap> startCap;
    std::unique_ptr<CustomLineCap> endCap;
    int startKind = kNoCustomCap;
    int endKind = kNoCustomCap;
};

// The caller owns the result. Code that sees only the header's declaration of CapPen has an
// incomplete type and must release it through DeletePen; the methods here use unique_ptr, since
// the struct is defined above them.
CLineItem::CapPen* CLineItem::MakePen(const CLineProperties& record, double scale)
{
    auto* capPen = new CapPen();
    const Color colour = record.m_color;
    const int alpha = AlphaOfOpacity(record.m_opacity);
    // The clamp keeps the cast to BYTE from wrapping: an alpha of 256 would otherwise become 0 and
    // make the line invisible.
    capPen->pen = std::make_unique<Pen>(Color(static_cast<BYTE>(std::clamp(alpha, 0, 255)), colour.GetR(),
                                              colour.GetG(), colour.GetB()),
                                        static_cast<REAL>(record.m_size * scale));
    Pen& pen = *capPen->pen;
    pen.SetDashStyle(static_cast<DashStyle>(record.m_style));
    pen.SetLineJoin(LineJoinRound);
    // Plain ends: round with dashes, flat when solid.
    const LineCap plain = record.m_style != OUTLINE_STYLE_SOLID ? LineCapRound : LineCapFlat;
    LineCap ends[2] = {plain, plain};
    const LineToolCap caps[2] = {record.m_startCap, record.m_endCap};
    GraphicsPath* shapes[2] = {&capPen->startShape, &capPen->endShape};
    for (int i = 0; i < 2; ++i) {
        bool fill = true;
        float inset = 0.0f;
        if (!BuildLineCapShape(caps[i], *shapes[i], fill, inset))
            continue;
        // Exactly one of the two paths is passed: a filled cap goes in as the fill path, an
        // outlined one as the stroke path.
        auto cap = std::make_unique<CustomLineCap>(fill ? shapes[i] : nullptr, fill ? nullptr : shapes[i], LineCapFlat,
                                                   inset);
        // The cap grows with the pen width times this scale, so its size follows m_size x
        // m_capSize, the product GetBounds also uses for its margin.
        cap->SetWidthScale(static_cast<REAL>(record.m_capSize));
        if (i == 0) {
            pen.SetCustomStartCap(cap.get());
            capPen->startCap = std::move(cap);
            capPen->startKind = caps[i];
        } else {
            pen.SetCustomEndCap(cap.get());
            capPen->endCap = std::move(cap);
            capPen->endKind = caps[i];
        }
        // Recording the custom cap here matters because SetLineCap runs after the loop and sets
        // both ends: with the plain value left in place it would replace the cap just installed.
        ends[i] = LineCapCustom;
    }
    pen.SetLineCap(ends[0], ends[1], DashCapFlat);
    return capPen;
}

void CLineItem::DeletePen(CapPen* pen)
{
    delete pen;
}

// ---------------------------------------------------------------- construction

CLineItem::CLineItem() : linePath(new GraphicsPath())
{
    itemType = ITEM_LINE;
    pathType = PATH_KIND_OPEN;
    startingPoint = kUnset;
}

// linePath must already point to a path when the assignment runs, because operator= deletes the
// old one before it takes the clone.
CLineItem::CLineItem(const CLineItem& source) : CItem(source), linePath(new GraphicsPath())
{
    *this = source;
}

CLineItem& CLineItem::operator=(const CLineItem& source)
{
    // Without this test, assigning an item to itself would delete linePath and then clone the
    // freed path.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_LINE;
    startingPoint = source.startingPoint;
    selected = source.selected;
    toolSettings = source.toolSettings;
    selectedSegment = source.selectedSegment;
    properties = source.properties;
    delete linePath;
    linePath = source.linePath->Clone();
    textureImageList = source.textureImageList;
    return *this;
}

CLineItem::~CLineItem()
{
    delete linePath;
}

CItem* CLineItem::Clone()
{
    auto* copy = new CLineItem();
    *copy = *this;
    return copy;
}

CItemProperties* CLineItem::GetProperties()
{
    return &properties;
}

double CLineItem::GetPenWidth()
{
    return properties.m_size;
}

void CLineItem::RefreshBox()
{
    RecomputeBoundingBox();
}

void CLineItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

void CLineItem::SetSelected(bool select, PointF point, CAppData data)
{
    SetSelectedOpenPath(select, point, data);
}

void CLineItem::SetToolSettings(CToolSettings* settings)
{
    // A null pointer leaves the current settings alone. The cast below is unchecked, so callers
    // must pass a CLineToolSettings.
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    toolSettings = *static_cast<CLineToolSettings*>(settings);
}

void CLineItem::Reset()
{
    ResetDrawnPaths(*this, linePath);
}

void CLineItem::CreateLine(Bitmap** slot)
{
    // A null slot keeps the bitmap slot the item already has. Once a slot is set, Draw skips its
    // preview branch, and clearing previewPoint also ends the segment that follows the mouse.
    if (slot != nullptr)
        renderBitmap = slot;
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    RefreshBox();
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

void CLineItem::AddLine(CLineItem other)
{
    AddOpenPathItem(&other, true, false);
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

// ---------------------------------------------------------------- drawing the points

void CLineItem::AddPoint(PointF p)
{
    PointF last;
    // When TakeDrawnPoint returns false, neither path is extended from here; otherwise last is the
    // point the new segment starts from.
    if (!TakeDrawnPoint(p, linePath, last))
        return;
    if (toolSettings.PenType == PEN_FREEHAND) {
        freehandPoints[++freehandCount] = p;
        if (freehandCount == 4) {
            // Slot 3 becomes the midpoint of its neighbours, so (10, 0) and (20, 10) give (15, 5).
            // The curve then ends heading from slot 2 towards slot 4, and the next one starts at
            // that midpoint with slot 4 as its first control, so the two meet without a corner.
            freehandPoints[3] = PointF((freehandPoints[2].X + freehandPoints[4].X) / 2.0f,
                                       (freehandPoints[2].Y + freehandPoints[4].Y) / 2.0f);
            linePath->AddBezier(freehandPoints[0], freehandPoints[1], freehandPoints[2], freehandPoints[3]);
            freehandPoints[0] = freehandPoints[3];
            freehandPoints[1] = freehandPoints[4];
            // Slots 0 and 1 are already filled for the next curve, so three more points complete
            // it. The click path gets a straight chord to the joint instead of the curve.
            freehandCount = 1;
            clickPath->AddLine(last, freehandPoints[0]);
        }
        return;
    }
    clickPath->AddLine(last, p);
    if (toolSettings.PenType == PEN_LINE) {
        if (previewPoints.empty())
            linePath->AddLine(last, p);
        else
            linePath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
    } else if (toolSettings.PenType == PEN_BEZIER) {
        // Nothing is added to linePath here. With the other three points all on p, the pending
        // segment is a straight line from last until those points are moved.
        bezierPoints[0] = last;
        bezierPoints[1] = p;
        bezierPoints[2] = p;
        bezierPoints[3] = p;
    }
}

// ---------------------------------------------------------------- drawing

void CLineItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    // All drawing works on a clone, so neither the zoom nor the preview segment ever reaches the
    // stored path.
    std::unique_ptr<GraphicsPath> copy(linePath->Clone());
    copy->Transform(&zoom);
    const RectF r = GetBounds(false);
    if (ownBitmap) {
        Matrix shift;
        shift.Translate(-r.X, -r.Y);
        copy->Transform(&shift);
    }

    // The cheap outline while dragged or point-edited.
    if (appData.m_bDragging || (appData.GetTool() == TOOL_POINTS_EDIT && selected)) {
        Pen thin(Color(255, 0, 0, 0), 2.0f);
        thin.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        thin.SetLineJoin(LineJoinRound);
        graphics->DrawPath(&thin, copy.get());
        return;
    }

    std::unique_ptr<CapPen> pen(MakePen(properties, scale));

    if (renderBitmap == nullptr) {
        // No bitmap slot means the line is still being drawn, so the segment from its last point
        // to the mouse is added to the copy. With a single point, the start is scaled by hand from
        // startingPoint; otherwise it is read from the copy, which is already zoomed.
        if (GetNumberPoints() > 0 && !IsUnsetEither(previewPoint)) {
            PointF last = PointF(static_cast<REAL>(startingPoint.X * scale), static_cast<REAL>(startingPoint.Y * scale));
            if (GetNumberPoints() != 1)
                LastPointOf(copy.get(), last);
            const PointF mouse(static_cast<REAL>(previewPoint.X * scale), static_cast<REAL>(previewPoint.Y * scale));
            // A mouse within half a unit of the last point on both axes adds no segment, which
            // avoids a stub too short to give the end cap a direction.
            if (std::fabs(mouse.X - last.X) > 0.5f || std::fabs(mouse.Y - last.Y) > 0.5f) {
                if (toolSettings.PenType == PEN_BEZIER) {
                    AddBezierSegment(copy.get(), last, scale);
                    DrawBezierGuides(last, graphics, scale);
                } else if (toolSettings.PenType == PEN_LINE) {
                    if (previewPoints.empty())
                        copy->AddLine(last, mouse);
                    else
                        AddLineSegments(copy.get(), &previewPoints, scale);
                }
            }
        }
        // Taken after the preview segment is added, so the bounds cover it as well. They are in
        // zoomed coordinates.
        if (!IsUnsetEither(startingPoint))
            copy->GetBounds(&previewBounds);
        else
            previewBounds = RectF(0, 0, 0, 0);
    }

    if (ownBitmap) {
        // GetBounds returns whole numbers, so the casts lose nothing. An empty path has zero
        // bounds and leaves just below, before a bitmap is created.
        const INT w = static_cast<INT>(r.Width);
        const INT h = static_cast<INT>(r.Height);
        if (w <= 0 || h <= 0)
            return;
        Bitmap bitmap(w, h, PixelFormat32bppPARGB);
        if (bitmap.GetLastStatus() != Ok)
            return;  // too large to allocate: skipped
        {
            // The inner scope destroys this Graphics before ApplyAlphaMask works on the bitmap, so
            // the drawing is complete and nothing else holds the bitmap by then.
            Graphics target(&bitmap);
            SetGraphicsQuality(&target, static_cast<int>(appData.m_previewQuality));
            Color c;
            pen->pen->GetColor(&c);
            // At 50 % opacity, a stroke painted with its own alpha would reach 75 % where two
            // passes overlap. Painting at 255 and masking afterwards leaves 50 % everywhere, caps
            // included.
            pen->pen->SetColor(Color(255, c.GetR(), c.GetG(), c.GetB()));
            DrawCustomCapPath(&target, pen->pen.get(), copy.get(), &pen->startShape, &pen->endShape,
                              properties.m_startCap, properties.m_endCap);
        }
        const int alpha = AlphaOfOpacity(properties.m_opacity);
        ApplyAlphaMask(&bitmap, static_cast<BYTE>(alpha), Rect(0, 0, 0, 0));
        graphics->DrawImage(&bitmap, RectF(0, 0, static_cast<REAL>(w), static_cast<REAL>(h)), 0, 0,
                            static_cast<REAL>(w), static_cast<REAL>(h), UnitPixel);
        return;
    }
    DrawCustomCapPath(graphics, pen->pen.get(), copy.get(), &pen->startShape, &pen->endShape, properties.m_startCap,
                      properties.m_endCap);
}

void CLineItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    const int alpha = AlphaOfOpacity(properties.m_opacity);
    const Color c = properties.m_color;
    // Uses a pen of its own instead of MakePen, so the ends are round for solid lines too, where
    // MakePen would choose flat ones.
    Pen pen(Color(static_cast<BYTE>(alpha), c.GetR(), c.GetG(), c.GetB()), static_cast<REAL>(properties.m_size * scale));
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_style));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    std::unique_ptr<GraphicsPath> copy(linePath->Clone());
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    graphics->DrawPath(&pen, copy.get());
}

// ---------------------------------------------------------------- bounds and hits

RectF CLineItem::GetBounds(bool unrotated)
{
    std::unique_ptr<GraphicsPath> copy(linePath->Clone());
    copy->Flatten(nullptr, 0.25f);
    // Measures with a copy of the record at full opacity, so the result depends on shape and width
    // alone. The scale of 1.0 below keeps the bounds in item units, not zoomed ones.
    CLineProperties record = properties;
    record.m_color = Color(0xFFFF0000);
    record.m_opacity = 100;
    std::unique_ptr<CapPen> pen(MakePen(record, 1.0));
    if (unrotated && rotationAngle != 0.0) {
        Matrix turn;
        // Turns the path back by the item's angle about its centroid, giving the box the line
        // would have without its rotation. With unrotated false, the points are measured as they
        // stand.
        turn.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
        copy->Transform(&turn);
    }
    if (copy->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    RectF b;
    copy->GetBounds(&b, nullptr, pen->pen.get());
    // The library's pen bounds leave the caps out: add the cap shapes themselves.
    GraphicsPath ends, startCaps, endCaps;
    CapEnds(copy.get(), ends);
    if (GetCustomCapGeometry(pen->pen.get(), &ends, &pen->startShape, &pen->endShape, properties.m_startCap,
                             properties.m_endCap, nullptr, &startCaps, &endCaps)) {
        const LineToolCap kinds[2] = {properties.m_startCap, properties.m_endCap};
        GraphicsPath* shapes[2] = {&startCaps, &endCaps};
        for (int i = 0; i < 2; ++i) {
            if (shapes[i]->GetPointCount() == 0)
                continue;
            RectF capBounds;
            shapes[i]->GetBounds(&capBounds);
            if (kinds[i] == LINE_TOOL_CAP_OPEN_ARROW) {
                // Outlined caps are stroked with a mitred pen of the cap's width (at least 2): the
                // arrow's tip, arms 1.5 wide over 3 long, reaches sqrt(5) half widths past it.
                const double stroke = std::max(2.0, static_cast<double>(properties.m_size) * properties.m_capSize);
                // The arms' half angle has a tangent of 1.5 / 3, hence a sine of 1 / sqrt(5), and
                // a mitre reaches half the width divided by that sine. Size 4 with cap size 3
                // strokes at 12 and grows the box by about 13.4; size 1 with cap size 1 uses the
                // minimum of 2 and grows it by about 2.2.
                const REAL grow = static_cast<REAL>(stroke / 2.0 * std::sqrt(5.0));
                capBounds.Inflate(grow, grow);
            }
            RectF::Union(b, b, capBounds);
        }
    }
    const bool noCaps = properties.m_startCap == kNoCustomCap && properties.m_endCap == kNoCustomCap;
    // One cap is enough to bring in the margin. For size 3 and cap size 4, d is 12 and h is 6: an
    // X of 10.7 becomes 4, and a width of 20.3 becomes 33, since 32.3 is rounded up to make up for
    // the corner moving left.
    const int d = noCaps ? 0 : properties.m_size * properties.m_capSize;
    const double h = d * 0.5;
    return RectF(static_cast<REAL>(std::trunc(b.X - h)), static_cast<REAL>(std::trunc(b.Y - h)),
                 static_cast<REAL>(std::trunc(std::ceil(b.Width + 2 * h))),
                 static_cast<REAL>(std::trunc(std::ceil(b.Height + 2 * h))));
}

void CLineItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath)
{
    if (out == nullptr)
        return;
    // The path is appended, and Widen is then handed the whole of out, so figures that were
    // already in it go through the same call.
    out->AddPath(linePath, FALSE);
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(properties.m_size));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_style));
    Widen(out, &pen, false, 0.25);
}

bool CLineItem::ContainsPoint(CAppData data)
{
    // While a selected line is being transformed or point-edited, the base class decides the hit;
    // in other cases the point must lie near the stroke itself.
    if (selected && (data.GetTool() == TOOL_TRANSFORM || data.GetTool() == TOOL_POINTS_EDIT))
        return CItem::ContainsPoint(data);
    const double zoom = GlobalGetZoomLevel();
    // Dividing by the zoom keeps the 5 unit margin constant on screen: at zoom 2, a line of size 3
    // is tested with 2.5 + 3 = 5.5.
    return PathOutlineContainsPoint(linePath, data.m_ptDown, 5.0 / zoom + properties.m_size);
}

int CLineItem::GetSelectedPath(PointF point)
{
    std::vector<GraphicsPath*> strokes;
    std::vector<bool> holes;
    // The split-off paths belong to this method. The search therefore leaves its loop with break
    // instead of returning, so that the deletes below always run. Where strokes overlap, the
    // lowest index wins.
    SplitSubpaths(linePath, strokes, holes);
    int found = -1;
    if (strokes.size() >= 2) {
        for (size_t i = 0; i < strokes.size(); ++i)
            if (PathOutlineContainsPointSubPath(strokes[i], point, properties.m_size + 5.0, false)) {
                found = static_cast<int>(i);
                break;
            }
    }
    for (GraphicsPath* stroke : strokes)
        delete stroke;
    return found;
}

void CLineItem::DeleteSegmentSelected()
{
    if (selectedSegment == -1)
        return;
    RemoveSubpathPair(linePath, selectedSegment);
    // The cached bounds still describe the path with the deleted stroke, so they are dropped
    // before the box is recomputed. The index is cleared afterwards because it no longer names
    // that stroke.
    geometryDirty = true;
    cachedBounds = RectF(-1, -1, 0, 0);
    RefreshBox();
    selectedSegment = -1;
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

// ---------------------------------------------------------------- records and storage

void CLineItem::TakeRecord(const CLineProperties& record)
{
    // Must be compared before the record is assigned, or old and new would always match. Colour,
    // opacity and dash style are left out: changing them only renders the bitmap again.
    const bool geometry = record.m_size != properties.m_size || record.m_capSize != properties.m_capSize ||
                          record.m_startCap != properties.m_startCap || record.m_endCap != properties.m_endCap;
    if (geometry)
        cachedBounds = RectF(-1, -1, 0, 0);
    properties = record;
    properties.ResetFlags();
    if (geometry) {
        // The angle is cleared before RefreshBox, so the new box is built upright around the
        // points as they now lie.
        rotationAngle = 0.0;
        RefreshBox();
    }
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

bool CLineItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    // The reported item type is what justifies each static_cast below, so a record must report the
    // kind it really is. A kind without a case changes nothing and returns false.
    switch (record->GetItemType()) {
    case ITEM_LINE: {
        const CLineProperties copy = *static_cast<CLineProperties*>(record);
        if (!(copy != properties) || propertiesLocked)
            return false;
        // A change of name alone is stored without touching the bounds, the rotation or the
        // bitmap, as nothing visible differs.
        if (properties.IsOnlyNameDif(&copy)) {
            properties = copy;
            properties.ResetFlags();
            return true;
        }
        TakeRecord(copy);
        return true;
    }
    case ITEM_ROAD: {
        // Project rule: a properties-locked item refuses records of every kind.
        if (propertiesLocked)
            return false;
        const auto* road = static_cast<CRoadProperties*>(record);
        // Starts from the line's own record, so whatever a road does not supply, such as the caps
        // and cap size, is kept. Unlike a line record, a road record is not compared first: it
        // renders again and returns true even if the values are equal.
        CLineProperties line = properties;
        line.m_size = road->m_size;
        line.m_color = road->m_fill.GetColor();
        line.m_opacity = road->m_fill.GetOpacity();
        line.m_style = road->m_fill.GetStyle();
        line.ResetFlags();
        TakeRecord(line);
        return true;
    }
    case ITEM_TRAVEL_ROUTE: {
        if (propertiesLocked)
            return false;
        const auto* route = static_cast<CSearouteProperties*>(record);
        CLineProperties line = properties;
        line.m_size = route->m_size;
        line.m_opacity = route->m_opacity;
        line.m_style = route->m_lineStyle;
        line.m_color = route->m_color;
        line.m_capSize = route->m_capSize;
        line.m_startCap = route->m_endCap;
        line.m_endCap = route->m_endCap;
        line.ResetFlags();
        TakeRecord(line);
        return true;
    }
    default:
        return false;
    }
}

void CLineItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(ITEM_LINE);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    SerializeOwnedPath(ar, &linePath);
    SerializeOwnedPath(ar, &clickPath);
    properties.Serialize(ar);
    // The box depends on both the path and the pen size, so it is refreshed only once both have
    // been loaded. Storing leaves it as it is.
    if (!ar.IsStoring())
        RefreshBox();
    ar.EndObjectGroup();
}
