// CParentItem: centring the selected children on the parent (on the canvas for the base
// landmass) and aligning them on a reference rectangle, with the lakes and the parent's own
// bitmap re-rendered where a moved river meets them.
#include <vector>

#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

enum AlignWhich : int { ALIGN_LEFT, ALIGN_HCENTER, ALIGN_RIGHT, ALIGN_TOP, ALIGN_VCENTER, ALIGN_BOTTOM };

// The same operation on a nested parent, which aligns its own selection.
RectF AlignNested(CItem* child, int which)
{
    switch (which) {
    case ALIGN_LEFT: return child->AlignChildrenLeft(kEmptyRect);
    case ALIGN_HCENTER: return child->AlignChildrenHCenter(kEmptyRect);
    case ALIGN_RIGHT: return child->AlignChildrenRight(kEmptyRect);
    case ALIGN_TOP: return child->AlignChildrenTop(kEmptyRect);
    case ALIGN_VCENTER: return child->AlignChildrenVCenter(kEmptyRect);
    default: return child->AlignChildrenBottom(kEmptyRect);
    }
}

// The move that lines the child's bounds b up with the reference r.
PointF AlignOffset(int which, const RectF& r, const RectF& b)
{
    switch (which) {
    case ALIGN_LEFT: return PointF(r.X - b.X, 0.0f);
    case ALIGN_HCENTER: return PointF((r.X + r.Width / 2.0f) - (b.X + b.Width / 2.0f), 0.0f);
    case ALIGN_RIGHT: return PointF((r.X + r.Width) - (b.X + b.Width), 0.0f);
    case ALIGN_TOP: return PointF(0.0f, r.Y - b.Y);
    case ALIGN_VCENTER: return PointF(0.0f, (r.Y + r.Height / 2.0f) - (b.Y + b.Height / 2.0f));
    default: return PointF(0.0f, (r.Y + r.Height) - (b.Y + b.Height));
    }
}

// The river rule: a river child met the parent's bounds (before or after its move), and the
// lakes that the moved river's area meets are re-rendered whole.
class RiverRule
{
public:
    explicit RiverRule(CParentItem* parent)
        : m_parent(parent)
    {
    }

    void Check(CItem* child)
    {
        if (!m_met && child->GetItemType() == ITEM_RIVER
            && RectsIntersect(child->GetBounds(false), m_parent->GetBounds(false)))
            m_met = true;
    }

    void RefreshLakes(CItem* child, const RectF& area)
    {
        if (child->GetItemType() != ITEM_RIVER)
            return;
        std::vector<CItem*>* lakes = m_parent->GetItemArrayForItem(ITEM_WATER);
        if (lakes == nullptr)
            return;
        for (CItem* lake : *lakes) {
            if (lake == nullptr || !RectsIntersect(lake->GetBounds(false), area))
                continue;
            CAppData data = m_parent->appData;
            data.m_bDragging = false;
            lake->SetAppData(data);
            lake->PreRenderItem(false, wxString(), kEmptyRect);
        }
    }

    bool Met() const { return m_met; }

private:
    CParentItem* m_parent;
    bool m_met = false;
};

RectF MoveBy(CItem* child, PointF offset)
{
    Matrix move;
    move.Translate(offset.X, offset.Y);
    // With its own children, rendering nothing itself.
    return child->Transform(&move, true, false, false);
}

} // namespace

void CParentItem::CenterChildren(PointF point, bool horizontal)
{
    CenterCommon(point, horizontal, false);
}

void CParentItem::CenterChildrenByBounds(PointF point, bool horizontal)
{
    CenterCommon(point, horizontal, true);
}

void CParentItem::CenterCommon(PointF point, bool horizontal, bool byBounds)
{
    if (selectedChildren.empty())
        return;
    CItem* first = selectedChildren.front();
    if (first->IsChildSelected()) {
        if (byBounds)
            first->CenterChildrenByBounds(point, horizontal);
        else
            first->CenterChildren(point, horizontal);
    } else {
        PointF target;
        if (IsBaseLandmass()) {
            // The canvas centre: the base landmass spans the canvas from (0, 0).
            const RectF canvas = GetBounds(false);
            target = PointF(canvas.Width / 2.0f, canvas.Height / 2.0f);
        } else {
            target = FindCentroid(nullptr);
        }
        PointF source;
        if (IsMultiSelection()) {
            source = point;
        } else if (byBounds) {
            const RectF b = first->GetBounds(false);
            source = PointF(b.X + b.Width / 2.0f, b.Y + b.Height / 2.0f);
        } else {
            source = first->FindCentroid(nullptr);
        }
        const PointF offset =
            horizontal ? PointF(target.X - source.X, 0.0f) : PointF(0.0f, target.Y - source.Y);

        RiverRule rivers(this);
        for (CItem* child = first; child != nullptr; child = GetNextSelectedChild(child)) {
            rivers.Check(child);
            MoveBy(child, offset);
            rivers.Check(child);
            rivers.RefreshLakes(child, child->GetBounds(false));
            if (child->GetItemType() == ITEM_WATER)
                child->PreRenderItem(false, wxString(), kEmptyRect);
        }
        if (rivers.Met())
            PreRenderItem(false, wxString(), kEmptyRect);
    }
    PreRenderCombined(false, wxString(), kEmptyRect, false);
}

RectF CParentItem::AlignCommon(RectF rect, int which)
{
    if (selectedChildren.empty())
        return kEmptyRect;
    if (IsEmptyRect(rect))
        rect = selectedChildren.front()->GetRotatedBounds();

    RectF touched = kEmptyRect;
    RiverRule rivers(this);
    const std::vector<CItem*> children(selectedChildren.begin(), selectedChildren.end());
    for (CItem* child : children) {
        // Left edges are lined up on the rotated box, every other measure on the bounds.
        const RectF b = which == ALIGN_LEFT ? child->GetRotatedBounds() : child->GetBounds(false);
        if (child->IsChildSelected()) {
            AddDirtyRect(touched, AlignNested(child, which));
            continue;
        }
        rivers.Check(child);
        const RectF moved = MoveBy(child, AlignOffset(which, rect, b));
        rivers.Check(child);
        rivers.RefreshLakes(child, moved);
        AddDirtyRect(touched, moved);
    }
    if (rivers.Met())
        PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), touched, rivers.Met());
    return touched;
}

RectF CParentItem::AlignChildrenLeft(RectF rect) { return AlignCommon(rect, ALIGN_LEFT); }
RectF CParentItem::AlignChildrenHCenter(RectF rect) { return AlignCommon(rect, ALIGN_HCENTER); }
RectF CParentItem::AlignChildrenRight(RectF rect) { return AlignCommon(rect, ALIGN_RIGHT); }
RectF CParentItem::AlignChildrenTop(RectF rect) { return AlignCommon(rect, ALIGN_TOP); }
RectF CParentItem::AlignChildrenVCenter(RectF rect) { return AlignCommon(rect, ALIGN_VCENTER); }
RectF CParentItem::AlignChildrenBottom(RectF rect) { return AlignCommon(rect, ALIGN_BOTTOM); }
