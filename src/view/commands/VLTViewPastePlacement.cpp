// Where a pasted copy lands: by the paste's origin, alone or in a group, on the target landmass or
// into the selected parent on it; the new-map origins scale the copies too. The start point set
// here decides which nested parent insertion hands the copy to.
#include "gdiplus/Gdiplus.h"
#include "items/core/Item.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/commands/VLTViewPasteKinds.h"
#include "view/ViewHost.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

PointF CVLTView::PasteSnap(PointF point)
{
    if (m_nGridSnap != 1 || !IsSnapGridShown())
        return point;
    // a scratch grid set from the first grid's options
    CGridOverlay scratch;
    scratch.SetGridOverlayOptions(m_gridOverlay->GetGridOverlayOptions(0), 0);
    return scratch.CalculateSnapCenter(point, GetMapSize(), GetAppData()->m_bCtrlDown, 0);
}

namespace {

RectF UnscaledTransferBounds(const std::vector<CItem*>* buffer)
{
    return buffer != nullptr ? GroupBounds(*buffer) : RectF(0.0f, 0.0f, 0.0f, 0.0f);
}

bool ScalesAsBox(ItemType kind)
{
    return kind == ITEM_LABEL || kind == ITEM_FEATURE;
}

// One copy of a group moved (or scaled) as the rest of the group. A parent (room, corridor, wall,
// legend and the like) transforms itself and its children only while it is selected, and the copy
// was deselected before it is placed: it is taken as selected for this transform alone, so that it
// keeps its place in the group.
void MoveWithGroup(CItem* item, Matrix* move, bool render, bool scaleChildren = false)
{
    const bool parent = !item->selected && dynamic_cast<CParentItem*>(item) != nullptr;
    if (parent)
        item->selected = true;
    item->Transform(move, true, render, scaleChildren);
    if (parent)
        item->selected = false;
}

} // namespace

void CVLTView::MoveAddedItem(CItem* item, CLandmassItem* target, PasteOrigin origin, bool group, PointF centre,
                             RectF bounds, double scale, bool render)
{
    if (item == nullptr || target == nullptr)
        return;
    const float X = bounds.X, Y = bounds.Y, W = bounds.Width, H = bounds.Height;
    const wxSize map = GetMapSize();

    // 1. the paste point, the group's move onto it
    const PointF mouse = GetAppData()->m_ptMouse;
    const PointF P = PasteSnap(mouse);
    Matrix M1;
    M1.Translate(P.X - centre.X, P.Y - centre.Y);

    // 2. half the item's size
    const int n = item->GetChildrenCount();
    const RectF own = item->GetBounds(false);
    const PointF Q0 = PasteSnap(PointF(own.Width / 2, own.Height / 2));

    // 3. the reference point
    PointF Q = Q0;
    if (target->IsChildSelected()) {
        CItem* S = target->GetFirstSelectedChild();
        const bool intoArea = S != nullptr && S->GetItemType() != item->GetItemType() &&
                              S->GetItemType() >= ITEM_CORRIDOR && S->GetItemType() <= ITEM_CAVE;
        Q = intoArea ? S->FindCentroid(S->GetItemPath()) : target->FindCentroid(nullptr);
    } else if (!target->IsBaseLandmass()) {
        Q = target->FindCentroid(target->GetItemPath());
    }

    // 4. the start point
    item->SetStartingPoint(origin == PASTE_MENU ? Q : P);

    const bool base = target->IsBaseLandmass();
    // Only the new-map origins need the transfer buffer's bounds: a paste of many items does not
    // walk that buffer once per item.
    const auto transferBounds = [] { return UnscaledTransferBounds(GetViewHost().transferItems); };
    if (!base) {
        // 5. onto a landmass that is not the base
        switch (origin) {
        case PASTE_AT_POINT:
            if (group)
                MoveWithGroup(item, &M1, render);
            else
                item->SetPosition(mouse.X == -1.0f ? Q : P, true);
            break;
        case PASTE_MENU:
            if (group) {
                Matrix move;
                move.Translate(Q.X - (X + W / 2), Q.Y - (Y + H / 2));
                MoveWithGroup(item, &move, render && n <= 0);
            } else {
                item->SetPosition(Q, true);
            }
            break;
        case PASTE_LAYERS:
            if (group) {
                Matrix move;
                move.Translate(Q.X - X, Q.Y - Y);
                MoveWithGroup(item, &move, render && n <= 0);
            } else {
                item->SetStartingPoint(Q);
                item->SetPosition(Q, true);
            }
            break;
        case PASTE_NEW_MAP_SELECTION: {
            const RectF transfer = transferBounds();
            Matrix move;
            move.Translate(float(map.x / 2) - transfer.X - transfer.Width / 2,
                           float(map.y / 2) - transfer.Y - transfer.Height / 2);
            item->Transform(&move, true);
            break;
        }
        case PASTE_NEW_MAP_AREA:
            break;
        }
        return;
    }

    // 6. onto the base landmass
    switch (origin) {
    case PASTE_AT_POINT:
        if (group)
            MoveWithGroup(item, &M1, render);
        else
            item->SetPosition(mouse.X == -1.0f ? Q : P, true);
        break;
    case PASTE_MENU:
    case PASTE_LAYERS: {
        Matrix move;
        move.Translate(-X, -Y);
        if (group)
            MoveWithGroup(item, &move, render && n <= 0);
        else
            item->Transform(&move, true, render && n <= 0, false);
        if (!group) {
            const PointF c = target->FindCentroid(target->GetItemPath());
            if (c.X != Q.X || c.Y != Q.Y) {
                item->SetStartingPoint(Q);
                item->SetPosition(Q, true);
            }
        }
        break;
    }
    case PASTE_NEW_MAP_SELECTION:
    case PASTE_NEW_MAP_AREA: {
        Matrix Ms;
        Ms.Scale(float(scale), float(scale));
        // A wind rose scaled alone keeps its centre (its handles scale it in place): here its
        // centre goes where the map's scale takes it, as every other item's does.
        const bool rose = item->GetItemType() == ITEM_WINDROSE;
        const PointF roseCentre = rose ? item->FindCentroid(nullptr) : PointF();
        if (ScalesAsBox(item->GetItemType()))
            item->TransformWithScale(&Ms, false);
        else if (origin == PASTE_NEW_MAP_SELECTION)
            MoveWithGroup(item, &Ms, true);
        else
            MoveWithGroup(item, &Ms, false, true);
        if (rose)
            item->SetPosition(PointF(float(double(roseCentre.X) * scale), float(double(roseCentre.Y) * scale)),
                              origin == PASTE_NEW_MAP_SELECTION);
        if (origin == PASTE_NEW_MAP_SELECTION) {
            const RectF transfer = transferBounds();
            // the scaled group centred in the new map (products taken in double, then as float)
            const float bx = float(double(transfer.X) * scale), by = float(double(transfer.Y) * scale);
            const float bw = float(double(transfer.Width) * scale), bh = float(double(transfer.Height) * scale);
            Matrix move;
            move.Translate(float(map.x / 2) - bx - bw / 2, float(map.y / 2) - by - bh / 2);
            MoveWithGroup(item, &move, true);
        }
        break;
    }
    }
}
