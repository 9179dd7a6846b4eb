/*
 * Shows a two-state image on tree items through the toolkit's state images and can hold back the
 * states of items in collapsed branches. Setting, reading and clicking all end in DoSetItemState
 * and DoGetItemState, which look at m_deferred before turning to the toolkit. A held state leaves
 * that map when the parent expands, when the item is set directly or deleted, or when holding back
 * is switched off. While an entry exists, it and not the toolkit's value is the item's true state.
 */
#include "controls/TreeCheckCtrl.h"

#include <algorithm>
#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>

#include "controls/ResourceImages.h"
#include "controls/ScrollBarsLeastSize.h"

wxBEGIN_EVENT_TABLE(wxTreeCheckCtrl, wxTreeCtrl)
    EVT_TREE_STATE_IMAGE_CLICK(wxID_ANY, wxTreeCheckCtrl::OnItemStateClick)
    EVT_TREE_ITEM_EXPANDING(wxID_ANY, wxTreeCheckCtrl::OnItemExpanding)
    EVT_TREE_DELETE_ITEM(wxID_ANY, wxTreeCheckCtrl::OnItemDeleted)
wxEND_EVENT_TABLE()


wxTreeCheckCtrl::wxTreeCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, "treeCtrl")
{
    Init();
}

void wxTreeCheckCtrl::Init()
{
    const wxSize size = wxRendererNative::Get().GetCheckBoxSize(this, 0);
    // A bitmap needs at least one pixel each way, even if the renderer answers 0.
    const int w = std::max(1, size.x), h = std::max(1, size.y);
    auto* images = new wxImageList(w, h, true, 1);
    // The order matters: an image's place in the list is the state it stands for, so unchecked
    // comes first.
    for (int flags : {0, static_cast<int>(wxCONTROL_CHECKED)}) {
        wxBitmap bitmap(w, h);
        {
            // The inner block ends the memory context, which lets go of the bitmap before the list
            // copies it.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(GetBackgroundColour()));
            dc.Clear();
            wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(0, 0, w, h), flags);
        }
        images->Add(bitmap);
    }
    // Assigning hands the list to the tree, which deletes it when it is replaced or the tree goes.
    AssignStateImageList(images);
}

void wxTreeCheckCtrl::UseEyeCheckBox(AppColorTemp temperature)
{
    const wxString set = temperature != APP_COLOR_COOL ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
    // The eyes take the size of the check boxes they stand in for, so rows keep their height.
    const wxSize size = wxRendererNative::Get().GetCheckBoxSize(this, 0);
    // At least 16 each way: a check box of 13 gives 16, one of 20 stays 20.
    const wxSize side(std::max(16, size.x), std::max(16, size.y));
    const wxBitmap closed = LoadResourceImage(set + "NoeyeLayer", side);
    const wxBitmap open = LoadResourceImage(set + "EyeLayer", side);
    if (!closed.IsOk() || !open.IsOk())
        return;
    auto* images = new wxImageList(closed.GetWidth(), closed.GetHeight(), true, 1);
    images->Add(closed);
    images->Add(open);
    AssignStateImageList(images);
    Refresh();
}

void wxTreeCheckCtrl::SetCheck(const wxTreeItemId& item, TreeState state)
{
    if (!item.IsOk())
        return;
    // The comparison sees held states too, so repeating a state costs no toolkit update even under
    // a collapsed parent.
    if ((state == TREE_STATE_UNCHECKED || state == TREE_STATE_CHECKED) && GetItemState(item) != state)
        SetItemState(item, state);
}

int wxTreeCheckCtrl::GetCheck(const wxTreeItemId& item) const
{
    return item.IsOk() ? GetItemState(item) : wxTREE_ITEMSTATE_NONE;
}

bool wxTreeCheckCtrl::EnableCheckBox(const wxTreeItemId& item, bool)
{
    if (!item.IsOk())
        return false;
    // A checked item goes back to unchecked here, so a checked state has to be set after this
    // call.
    SetItemState(item, TREE_STATE_UNCHECKED);
    return true;
}

int wxTreeCheckCtrl::GetCheckCount() const
{
    int count = 0;
    // From the root, or the first item below it that is shown (a hidden root, a scrolled tree):
    // the toolkit walks the visible order only from a visible item.
    for (wxTreeItemId item = GetFirstVisibleItem(); item.IsOk(); item = GetNextVisible(item)) {
        // Items without an image answer -1 and are passed over.
        const int state = GetItemState(item);
        if (state == TREE_STATE_UNCHECKED || state == TREE_STATE_CHECKED)
            ++count;
    }
    return count;
}

wxTreeItemId wxTreeCheckCtrl::FindItemFromText(const wxTreeItemId& parent, const wxString& text) const
{
    if (!parent.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextSibling(child)) {
        if (GetItemText(child) == text)
            return child;
    }
    return wxTreeItemId();
}

void wxTreeCheckCtrl::OnItemStateClick(wxTreeEvent& event)
{
    // With two images the next state after 0 is 1, and after 1 it wraps to 0.
    if (event.GetItem().IsOk())
        SetItemState(event.GetItem(), wxTREE_ITEMSTATE_NEXT);
    event.Skip();
}

// ---------------------------------------------------------------- held-back states

void wxTreeCheckCtrl::SetDeferHiddenStates(bool defer)
{
    m_deferStates = defer;
    if (!defer) {
        // The map is taken over before the loop, so anything the toolkit calls back meanwhile
        // finds no held states. It is cleared as well because a moved-from map has no promised
        // content.
        const auto held = std::move(m_deferred);
        m_deferred.clear();
        for (const auto& [id, state] : held)
            wxTreeCtrl::DoSetItemState(wxTreeItemId(id), state);
    }
}

int wxTreeCheckCtrl::DoGetItemState(const wxTreeItemId& item) const
{
    if (!m_deferred.empty()) {
        const auto held = m_deferred.find(item.GetID());
        if (held != m_deferred.end())
            return held->second;
    }
    return wxTreeCtrl::DoGetItemState(item);
}

void wxTreeCheckCtrl::DoSetItemState(const wxTreeItemId& item, int state)
{
    if (m_deferStates && item.IsOk()) {
        // A child of the hidden root or of an expanded item can be on screen at once.
        const wxTreeItemId parent = GetItemParent(item);
        if (parent.IsOk() && !IsExpanded(parent)) {
            // The last value wins: setting 1 and then 0 under a collapsed parent leaves 0, and the
            // toolkit is told once.
            m_deferred[item.GetID()] = state;
            return;
        }
    }
    // The toolkit gets the state now, so an older held value has to go, or DoGetItemState would go
    // on answering with it.
    if (!m_deferred.empty())
        m_deferred.erase(item.GetID());
    wxTreeCtrl::DoSetItemState(item, state);
}

void wxTreeCheckCtrl::GiveChildrenTheirStates(const wxTreeItemId& item)
{
    if (m_deferred.empty() || !item.IsOk())
        return;
    wxTreeItemIdValue cookie;
    // Direct children only: grandchildren stay held until their own parent expands.
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextSibling(child)) {
        const auto held = m_deferred.find(child.GetID());
        if (held == m_deferred.end())
            continue;
        // Copied first, since erasing makes the iterator unusable.
        const int state = held->second;
        m_deferred.erase(held);
        wxTreeCtrl::DoSetItemState(child, state);
    }
}

void wxTreeCheckCtrl::OnItemExpanding(wxTreeEvent& event)
{
    // This event comes before the branch opens, so the images are in place when the children first
    // show.
    GiveChildrenTheirStates(event.GetItem());
    event.Skip();
}

void wxTreeCheckCtrl::OnItemDeleted(wxTreeEvent& event)
{
    // The key is the address of the toolkit's item. A later item could get the same address and
    // would then take over the deleted one's state.
    if (!m_deferred.empty())
        m_deferred.erase(event.GetItem().GetID());
    event.Skip();
}

void wxTreeCheckCtrl::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // Before the base call, so that the tree is laid out with the scroll bars already shown or
    // hidden to suit the new size. The tree is both the window and its own scroll helper.
    FitScrollBarsToSize(this, this, width, height, m_scrollBarsFit);
    wxTreeCtrl::DoSetSize(x, y, width, height, sizeFlags);
}
