// CLegendItem: drawing the box with the legend tool, bounds, records and transforms. The
// transforms carry the samples' texts along in the rectangles they return.
#include <algorithm>
#include <cmath>
#include <memory>

#include "items/annotation/LegendItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "items/overland/RiverItem.h"
#include "properties/annotation/LabelProperties.h"

using namespace Gdiplus;
using itemfigures::IsUnsetEither;
using itemfigures::LastPointOf;

namespace {

// Marks a point that has not been set. Reset writes it, and AddPoint tests the starting point to
// tell the first click from later ones.
const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

void CLegendItem::RefreshBox()
{
    RecomputeBoundingBox();
}

void CLegendItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    // Copies the values into the legend's own settings, and only their CToolSettings part. The
    // drawing methods read this member.
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

// Takes both lists as given, null included, whereas Create keeps the present list when it is
// passed null.
void CLegendItem::SetImageLists(CTileImageList* artwork, CTileImageList* textures)
{
    featureImageList = artwork;
    textureImageList = textures;
}

double CLegendItem::GetPenWidth()
{
    return properties.GetBorderProperties().GetSize();
}

RectF CLegendItem::GetBounds(bool rotated)
{
    return GetBounds(boxPath, rotated);
}

// Works on a clone, so the path handed in is left as it is. A null or empty path gives a zero
// rectangle. Draw also uses this overload to measure a box that is still being drawn.
RectF CLegendItem::GetBounds(GraphicsPath* path, bool rotated)
{
    if (path == nullptr || path->GetPointCount() == 0)
        return kEmpty;
    std::unique_ptr<GraphicsPath> copy(path->Clone());
    // The border width is cut to a whole number, so 2.7 widens the path as 2. The width counts
    // even when the border is hidden.
    Pen pen(Color(0xFF000000), static_cast<REAL>(static_cast<int>(properties.GetBorderProperties().GetSize())));
    pen.SetLineJoin(LineJoinMiter);
    pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
    Widen(copy.get(), &pen, true, 0.25);
    copy->Flatten(nullptr, 0.25f);
    // Turned after widening, so that the border's thickness is turned along with the outline.
    if (rotated && rotationAngle != 0.0) {
        Matrix turn;
        turn.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
        copy->Transform(&turn);
    }
    RectF b;
    copy->GetBounds(&b);
    // Pads the result to whole units. For measured bounds (10.4, 20.6, 50.2, 30) it gives X = 9, Y
    // = 19, width 54 and height 33, which reaches to 63 where the outline ends at 60.6.
    return RectF(static_cast<REAL>(std::trunc(static_cast<double>(b.X) - 1.0)),
                 static_cast<REAL>(std::trunc(static_cast<double>(b.Y) - 1.0)),
                 static_cast<REAL>(std::ceil(static_cast<double>(b.Width) + 3.0)),
                 static_cast<REAL>(std::ceil(static_cast<double>(b.Height) + 3.0)));
}

void CLegendItem::AddPoint(PointF p)
{
    // The first click only sets the starting point; a path segment needs a second one.
    if (IsUnsetEither(startingPoint)) {
        startingPoint = p;
        return;
    }
    // With one point so far, the segment begins at the starting point; otherwise it begins where
    // the path ends.
    PointF last = startingPoint;
    if (GetNumberPoints() != 1)
        LastPointOf(boxPath, last);
    // A click within half a unit on both axes adds nothing. After (10, 10) the point (10.4, 10.5)
    // is dropped and (10.6, 10) is taken.
    if (std::fabs(p.X - last.X) <= 0.5f && std::fabs(p.Y - last.Y) <= 0.5f)
        return;
    // A point over the start is left out of the click path but still goes to the box path.
    if (!IsOverStartPoint(p))
        clickPath->AddLine(last, p);
    AddLineOrBezierPenStep(*this, boxPath, toolSettings.PenType, last, p);
}

void CLegendItem::FinalizeShapePath()
{
    const double ratio =
        static_cast<double>(toolSettings.ProportionHeight) / static_cast<double>(toolSettings.ProportionWidth);
    AddShapePenFigure(*this, boxPath, toolSettings, ratio);
}

// Ends the drawing and makes the legend renderable. The two slots are addresses of bitmap pointers
// held elsewhere, which the render methods fill. Until the first slot is set, Draw treats the box
// as temporary and PreRenderCombined does nothing.
void CLegendItem::Create(CTileImageList* artwork, CTileImageList* textures, Bitmap** renderSlot,
                         Bitmap** combinedSlot, bool simplify, double tolerance)
{
    if (artwork != nullptr)
        featureImageList = artwork;
    if (textures != nullptr)
        textureImageList = textures;
    itemID = GetNewUniqueID();
    renderBitmap = renderSlot;
    secondRenderBitmap = combinedSlot;
    if (toolSettings.PenType == PEN_SHAPE) {
        FinalizeShapePath();
    } else {
        if (toolSettings.PenType == PEN_LINE) {
            PointF last = startingPoint;
            LastPointOf(boxPath, last);
            // A line already ending within half a unit of its start gets no extra closing segment.
            if (std::fabs(startingPoint.X - last.X) > 0.5f || std::fabs(startingPoint.Y - last.Y) > 0.5f) {
                if (previewPoints.empty()) {
                    boxPath->AddLine(last, startingPoint);
                } else {
                    // The closing stretch follows the preview points and then ends exactly on the
                    // starting point.
                    previewPoints.push_back(startingPoint);
                    boxPath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
                }
            }
        }
        boxPath->CloseFigure();
    }
    previewPoint = kUnset;
    if (simplify) {
        // Has to come before the bounds are computed, since it changes the path they are taken
        // from. The two counts are not used further.
        int before = 0, after = 0;
        SimplifyPath(boxPath, clickPath, tolerance, before, after);
    }
    RefreshBox();
    // The box's own bitmap first, then the combined one, which copies it. The empty rectangle asks
    // for the whole bitmap.
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
}

void CLegendItem::Reset()
{
    startingPoint = kUnset;
    previewPoint = kUnset;
    boxPath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    // Only lets go of the slot; no bitmap is deleted here. With no slot the legend is back in its
    // drawing state.
    renderBitmap = nullptr;
}

bool CLegendItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_LEGEND)
        return false;
    const CLegendProperties given = *static_cast<CLegendProperties*>(record);
    // An equal record or a locked legend returns false, and nothing is redrawn.
    if (!(given != properties) || propertiesLocked)
        return false;
    // A new name does not change the look of the box, so its own bitmap is kept and only the
    // combined one is redrawn.
    if (properties.IsOnlyNameDif(&given)) {
        properties = given;
        properties.ResetFlags();
        PreRenderCombined(false, wxString(), kEmpty, false);
        return true;
    }
    const bool geometry = given.GetBorderProperties().GetSize() != properties.GetBorderProperties().GetSize() ||
                          given.GetBorderProperties().GetShow() != properties.GetBorderProperties().GetShow();
    if (geometry)
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    // Read before the new record is assigned, because the river step below needs the old and the
    // new width.
    const double penBefore = GetPenWidth();
    properties = given;
    properties.ResetFlags();
    if (geometry)
        RefreshBox();
    // a river sample ending by the border runs on into it as far as the border is wide
    CRiverItem::RedrawAtWidthChange(riverSamples, this, penBefore, GetPenWidth());
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
    return true;
}

// Changes only labels that are both selected and named in the id list; a null list changes none.
bool CLegendItem::SetLabelProperties(CLabelProperties record, RectF* dirty, std::vector<int>* ids)
{
    if (labelSamples.empty()) {
        if (dirty != nullptr)
            *dirty = kEmpty;
        return false;
    }
    // A margin that grows with the zoom: 5 units at zoom 1, 9 at zoom 2.
    const REAL m = static_cast<REAL>(4.0 * appData.GetZoom() + 1.0);
    const auto grown = [m](RectF r) { return RectF(r.X - m, r.Y - m, r.Width + 2 * m, r.Height + 2 * m); };
    RectF area = kEmpty;
    bool changed = false;
    for (CItem* label : labelSamples) {
        if (!label->IsSelected() || ids == nullptr ||
            std::find(ids->begin(), ids->end(), label->GetItemID()) == ids->end())
            continue;
        // The extent before the change is added first, and the one after it only when the label
        // accepted the record. The rectangle handed back therefore names matching labels even when
        // none changed.
        area = UniteDirty(area, grown(label->GetRotatedBounds()));
        if (label->SetProperties(&record)) {
            area = UniteDirty(area, grown(label->GetRotatedBounds()));
            changed = true;
        }
    }
    if (changed)
        PreRenderCombined(false, wxString(), area, false);
    if (dirty != nullptr)
        *dirty = area;
    return changed;
}

// ---------------------------------------------------------------- transforms

void CLegendItem::SetPosition(PointF target, bool)
{
    const PointF c = FindCentroid(nullptr);
    Matrix shift;
    shift.Translate(target.X - c.X, target.Y - c.Y);
    // Calls the base version by name, so the override below, with its own redraw, is not entered.
    CParentItem::Transform(&shift, true, false, false);
}

// With the legend selected, the box and its children move together; otherwise only the selected
// children do.
RectF CLegendItem::Transform(Matrix* matrix, bool apply, bool second, bool third)
{
    RectF dirty = kEmpty;
    if (selected)
        dirty = CItem::Transform(matrix, second);
    if (apply) {
        if (selected) {
            TransformChildren(matrix, second, third);
        } else {
            // Runs over a copy of the selection, so the loop holds even if transforming a child
            // alters the set.
            for (CItem* child : std::vector<CItem*>(selectedChildren.begin(), selectedChildren.end())) {
                // A locked child stays put unless something inside it is selected.
                if (child->locked && !child->IsChildSelected())
                    continue;
                child->SetAppData(appData);
                dirty = UniteDirty(dirty, child->Transform(matrix, true, second, third));
                // Label samples carry no automatic text, so only the other kinds add a text
                // rectangle.
                if (child->GetItemType() != ITEM_LABEL)
                    dirty = UniteDirty(dirty, GetItemLabelBounds(child));
            }
        }
    }
    if (second || !selected)
        PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}

RectF CLegendItem::ProcessTransformTool(PointF from, PointF to, bool keepProportions, bool dragging,
                                        bool skipWater, bool withChildren, CItem* item)
{
    RectF dirty =
        CParentItem::ProcessTransformTool(from, to, keepProportions, dragging, skipWater, withChildren, item);
    AddAllSelectedItemLabelBounds(&dirty);
    return dirty;
}

RectF CLegendItem::ChildPointsEdit(PointF from, PointF to, bool dragging)
{
    RectF dirty = CParentItem::ChildPointsEdit(from, to, dragging);
    // Without a changed area the texts are not added, so an edit that did nothing still returns an
    // empty rectangle.
    if (dirty.Width > 0.0f || dirty.Height > 0.0f)
        AddAllSelectedItemLabelBounds(&dirty);
    return dirty;
}

// A step on the selected samples, with their texts redrawn where they were drawn before it: a
// turn or a flip moves each sample's right edge, where its text begins, and the text left there
// must go.
template <class Step>
RectF CLegendItem::WithSampleTexts(Step step)
{
    RectF before = kEmpty;
    // With the whole legend selected no old text area is gathered, and the step's own result is
    // returned.
    if (!selected)
        AddAllSelectedItemLabelBounds(&before);
    RectF dirty = step();
    if (before.Width == 0.0f || before.Height == 0.0f)
        return dirty;
    // Redraws the old text area now that the samples have moved, which clears the texts left
    // there. The new text places are then added to the rectangle returned.
    PreRenderCombined(false, wxString(), before, false);
    AddAllSelectedItemLabelBounds(&dirty);
    return UniteDirty(dirty, before);
}

// The four turning and flipping methods name the base version inside the lambda; an unqualified
// call would come back here and recurse.
RectF CLegendItem::Rotate(PointF from, PointF to, bool dragging)
{
    return WithSampleTexts([&] { return CParentItem::Rotate(from, to, dragging); });
}

RectF CLegendItem::Rotate(double degrees, PointF centre, bool dragging, bool aboutCentre)
{
    return WithSampleTexts([&] { return CParentItem::Rotate(degrees, centre, dragging, aboutCentre); });
}

RectF CLegendItem::Flip(bool horizontal, bool vertical)
{
    return WithSampleTexts([&] { return CParentItem::Flip(horizontal, vertical); });
}

RectF CLegendItem::Flip(bool horizontal, bool vertical, PointF axis)
{
    return WithSampleTexts([&] { return CParentItem::Flip(horizontal, vertical, axis); });
}

// Leaves the rectangle alone when it is null, when texts are off, or when no sample is selected.
void CLegendItem::AddAllSelectedItemLabelBounds(RectF* rect)
{
    if (rect == nullptr || !properties.GetLabelShow() || !IsChildSelected())
        return;
    RectF texts = kEmpty;
    for (CItem* child : selectedChildren)
        if (child->GetItemType() != ITEM_LABEL)
            texts = UniteDirty(texts, GetItemLabelBounds(child));
    *rect = UniteDirty(*rect, texts);
}
