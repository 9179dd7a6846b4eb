/*
 * Keeps a bridge's centre line, its list of widths and its property record in step while it is
 * drawn, edited, joined, stored and hit-tested. A null renderBitmap marks a bridge still being
 * drawn: SetProperties then changes just the last width, and CreateBridge ends that state by
 * taking the bitmap slot. Edits that alter the geometry mark cachedBounds stale, then recompute
 * the box and pre-render. The box is built from the widest segment, while the hit perimeter and
 * the SVG stroke use the single width in the record.
 */
#include "items/city/BridgeItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/ItemRecord.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// Put into cachedBounds when the geometry changes; the negative corner tells it apart from kEmpty.
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);

// The throw-away pen that decides a band's width and its corners: mitred joins, flat ends.
void SetBandPen(Pen& pen)
{
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
}

} // namespace

CBridgeItem::CBridgeItem() : CSegmentedPathItem<CItem>(ITEM_BRIDGE, 0, 0)
{
    // The list starts with one width although the path has no figure yet, so it can run one ahead
    // of the figures until CreateBridge evens it out.
    segmentWidths.assign(1, properties.m_size);
    renderBitmap = nullptr;
    boundingBox.SetShowScaleHandles(true);
}

CBridgeItem::CBridgeItem(const CBridgeItem& source)
    : CSegmentedPathItem<CItem>(source), properties(source.properties), toolSettings(source.toolSettings)
{
    itemType = ITEM_BRIDGE;
    // Just the pointer is copied, so both bridges use the same image list.
    textureImageList = source.textureImageList;
    boundingBox.SetShowScaleHandles(true);
}

CBridgeItem& CBridgeItem::operator=(const CBridgeItem& source)
{
    if (this == &source)
        return *this;
    CSegmentedPathItem<CItem>::operator=(source);
    itemType = ITEM_BRIDGE;
    toolSettings = source.toolSettings;
    properties = source.properties;
    textureImageList = source.textureImageList;
    boundingBox.SetShowScaleHandles(true);
    return *this;
}

CBridgeItem::~CBridgeItem() = default;

// Copies through operator=, so a member added to the class has to be copied there as well as in
// the copy constructor. The caller owns the new object.
CItem* CBridgeItem::Clone()
{
    auto* copy = new CBridgeItem();
    *copy = *this;
    return copy;
}

void CBridgeItem::Reset()
{
    ResetSegments();
}

// A null argument leaves the current image list or bitmap slot as it is.
void CBridgeItem::CreateBridge(CTileImageList* textures, Bitmap** slot)
{
    if (textures != nullptr)
        textureImageList = textures;
    if (slot != nullptr)
        renderBitmap = slot;
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    RecomputeBoundingBox();
    // A segment that was opened but got no point.
    if (segmentWidths.size() > static_cast<size_t>(itemfigures::CountFigures(itemPath)))
        segmentWidths.pop_back();
    PreRenderItem(false, wxString(), kEmpty);
}

// The other bridge arrives by value, so whatever the join does to it leaves the caller's object
// alone.
bool CBridgeItem::AddBridge(CBridgeItem bridge)
{
    return AddSegmentedItem(bridge, false);
}

// ---------------------------------------------------------------- records

CItemProperties* CBridgeItem::GetProperties()
{
    return SizedRecord(properties);
}

// With a segment selected, the size shown is what IsSizeCommon left in width; with a single
// segment and no selection it comes from the list. With several segments and none selected, m_size
// is not overwritten here.
CBridgeProperties CBridgeItem::GetItemProperties()
{
    CBridgeProperties copy(properties);
    int width = copy.m_size;
    copy.m_uniformSize = IsSizeCommon(&width);
    DropShownSize(copy);
    if (selectedSegment >= 0 || segmentWidths.size() == 1)
        copy.m_size = selectedSegment < 0 ? segmentWidths.front() : width;
    return copy;
}

bool CBridgeItem::SetProperties(CItemProperties* record)
{
    // The cast gives null for a null record too, so GetItemType is called on a real object.
    auto* bridge = dynamic_cast<CBridgeProperties*>(record);
    if (bridge == nullptr || record->GetItemType() != ITEM_BRIDGE)
        return false;
    CBridgeProperties copy(*bridge);
    if (properties == copy || propertiesLocked)
        return false;
    // A changed name alters nothing drawn, so the box and the pre-rendered bitmap are kept.
    if (properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    bool geometry = copy.m_size != properties.m_size || copy.m_railingShow != properties.m_railingShow ||
                    copy.m_railingWidth != properties.m_railingWidth || copy.m_postsShow != properties.m_postsShow ||
                    copy.m_postsWidth != properties.m_postsWidth;
    if (geometry)
        cachedBounds = kStale;
    const bool sizeBit = copy.IsEditingAllowed(CBridgeProperties::FLAG_SIZE);
    properties = copy;
    const int size = copy.m_size;
    // Compares with the segment's own width, not the record's: with a record of 20 and a segment
    // of 30, an incoming 20 leaves the record's size unchanged but still narrows that segment, so
    // the box has to be recomputed.
    auto setWidth = [&](size_t k) {
        if (k >= segmentWidths.size())
            return;
        if (segmentWidths[k] != size) {
            cachedBounds = kStale;
            geometry = true;
        }
        segmentWidths.Set(k, size);
    };
    // For a placed bridge with widths 20, 30, 40 and a new size of 25, selecting segment 1 gives
    // 20, 25, 40, and no selection gives 25, 25, 25. While drawing, the size flag is not consulted
    // and the last width alone changes.
    if (renderBitmap != nullptr) {
        // a width left out of the record (bridges of several widths) keeps every bridge's own
        if (sizeBit && selectedSegment >= 0)
            setWidth(static_cast<size_t>(selectedSegment));
        else if (sizeBit)
            for (size_t k = 0; k < segmentWidths.size(); ++k)
                setWidth(k);
    } else if (!segmentWidths.empty()) {
        segmentWidths.SetBack(size);
    }
    properties.ResetFlags();
    if (geometry)
        RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmpty);
    return true;
}

// ---------------------------------------------------------------- geometry

RectF CBridgeItem::GetBounds(bool unrotated)
{
    // One pen serves all segments: widths 20 and 30 with shown railings of 4 give 30 + 2 * 4 = 38.
    double w = segmentWidths.empty() ? 0.0 : *std::max_element(segmentWidths.begin(), segmentWidths.end());
    if (segmentWidths.size() == 1)
        w = segmentWidths.front();
    if (properties.m_railingShow)
        w += 2.0 * properties.m_railingWidth;
    std::unique_ptr<GraphicsPath> band(itemPath->Clone());
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(w));
    SetBandPen(pen);
    Widen(band.get(), &pen, false, 0.25);
    // GDI+ prepends each matrix step, so points first move to the centroid's origin, then turn
    // back by the item's angle, then return. Turning the band rather than its box gives the box of
    // the unturned shape.
    if (unrotated && rotationAngle != 0.0) {
        const PointF c = FindCentroid(nullptr);
        Matrix turn;
        turn.Translate(c.X, c.Y);
        turn.Rotate(static_cast<REAL>(-rotationAngle));
        turn.Translate(-c.X, -c.Y);
        band->Transform(&turn);
    }
    RectF b(0.0f, 0.0f, 0.0f, 0.0f);
    if (band->GetPointCount() > 0)
        band->GetBounds(&b);
    double x = b.X, y = b.Y, width = b.Width, height = b.Height;
    if (properties.m_postsShow) {
        // The factor is the square root of 2: posts 10 wide move each side out by about 14.1.
        const double grow = properties.m_postsWidth * 1.4142135623730951;
        x -= grow;
        y -= grow;
        width += 2.0 * grow;
        height += 2.0 * grow;
    }
    return RectF(REAL(std::trunc(x)), REAL(std::trunc(y)), REAL(std::ceil(width)), REAL(std::ceil(height)));
}

double CBridgeItem::GetPenWidth()
{
    const double widest =
        segmentWidths.empty() ? 0.0 : *std::max_element(segmentWidths.begin(), segmentWidths.end());
    return widest + properties.m_railingWidth;
}

void CBridgeItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath)
{
    if (out == nullptr || itemPath->GetPointCount() == 0)
        return;
    std::unique_ptr<GraphicsPath> band(itemPath->Clone());
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(properties.m_size));
    SetBandPen(pen);
    Widen(band.get(), &pen, false, 0.25);
    // Adds to what out already holds, so a caller wanting the perimeter alone passes an empty
    // path.
    out->AddPath(band.get(), FALSE);
}

bool CBridgeItem::ContainsPoint(CAppData data)
{
    // The item's own tool decides: near the centre line or a handle, or inside the box.
    const ToolSubType tool = appData.GetTool();
    if (selected && (tool == TOOL_POINTS_EDIT || tool == TOOL_TRANSFORM)) {
        data.m_nToolSubType = tool;
        return CItem::ContainsPoint(data);
    }
    const PointF p = data.m_ptDown;
    // The left and top edges count as inside, the right and bottom ones do not. A point in the box
    // can still miss, because the perimeter has the final say.
    const RectF b = GetBounds(false);
    if (!(p.X >= b.X && p.X < b.X + b.Width && p.Y >= b.Y && p.Y < b.Y + b.Height))
        return false;
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    return perimeter.IsVisible(p) != FALSE;
}

bool CBridgeItem::ContainsPoint(PointF point, CAppData)
{
    if (selected && appData.GetTool() == TOOL_TRANSFORM)
        return boundingBox.Contains(point, rotationAngle);
    // Just the point is handed on; the tool is read from the item's own appData, not from the
    // argument.
    CAppData fresh;
    fresh.m_ptDown = point;
    return ContainsPoint(fresh);
}

// ---------------------------------------------------------------- storage and SVG

void CBridgeItem::Serialize(CXMLArchive& ar, int major, int minor, bool undo)
{
    ar.StartObjectGroup(ITEM_BRIDGE);
    CItem::Serialize(ar, major, minor, undo);
    // Segment widths are stored from 0.26 on; an archive written for an older version holds
    // what that version reads.
    const bool withWidths = major > 0 || minor >= 26;
    if (ar.IsStoring()) {
        // Loading below reads the same parts in the same order, so a change to one branch needs
        // the same change in the other.
        SerializeOwnedPath(ar, &itemPath);
        SerializeOwnedPath(ar, &clickPath);
        if (withWidths)
            ar.SaveSegmentWidthsToArchive(&segmentWidths.Values(), true);
        properties.Serialize(ar);
    } else {
        segmentWidths.clear();
        SerializeOwnedPath(ar, &itemPath);
        const int points = itemPath->GetPointCount();
        SerializeOwnedPath(ar, &clickPath);
        if (withWidths)
            segmentWidths.Edit([&](std::vector<int>& list) { ar.LoadSegmentWidthsFromArchive(&list, true); });
        properties.Serialize(ar);
        // Runs after the record is read because both branches may need its m_size. A 0.25 path of
        // five points gets five equal entries; from 0.26 on, stored widths 20, 30 for four figures
        // become 20, 30, 30, 30.
        if (!withWidths) {
            // Older files keep one deck width: every point gets it, so every segment does.
            segmentWidths.assign(static_cast<size_t>(std::max(points, 1)), properties.m_size);
        } else {
            // A segment without a width takes the last one, or the deck width when there is none.
            const size_t figures = static_cast<size_t>(itemfigures::CountFigures(itemPath));
            const int pad = segmentWidths.empty() ? properties.m_size : segmentWidths.back();
            if (segmentWidths.size() < figures)
                segmentWidths.resize(figures, pad);
        }
        RecomputeBoundingBox();
    }
    ar.EndObjectGroup();
}

void CBridgeItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    graphics->Body() += "<g>\n";
    // The copy is scaled so that itemPath stays in map units; the pen scales as well, so a deck of
    // 30 at scale 2 is stroked 60 wide.
    std::unique_ptr<GraphicsPath> copy(itemPath->Clone());
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&scaling);
    Pen pen(properties.m_color, static_cast<REAL>(properties.m_size * scale));
    pen.SetDashStyle(DashStyleSolid);
    SetBandPen(pen);
    graphics->DrawPath(&pen, copy.get());
    graphics->Body() += "</g>\n";
}
