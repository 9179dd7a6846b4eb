#pragma once
// wxTreeCheckCtrl: a tree whose items can show a two-state image before their label, by default
// the platform's unchecked and checked check box, in the layers window a closed and an open eye.
// A click on the image toggles it before the owner sees the click, so the owner reads the new
// state with GetCheck in the same event.
#include <unordered_map>
#include <wx/treectrl.h>
#include "archive/settings/AppSettings.h"
#include "items/core/ItemEnums.h"

// The state of an item's two-state image is the layers entry's TreeState: the check-box names.
constexpr TreeState TREE_STATE_UNCHECKED = TREE_STATE_HIDDEN;  // unchecked, or not visible
constexpr TreeState TREE_STATE_CHECKED = TREE_STATE_SHOWN;     // checked, or visible

class wxTreeCheckCtrl : public wxTreeCtrl
{
public:
    wxTreeCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);
    ~wxTreeCheckCtrl() override = default;

    // The check-box state images (index 0 unchecked, 1 checked), drawn by the platform renderer on
    // the tree's background colour.
    void Init();
    // Replaces the state images by the closed and open eye of the colour temperature (any value
    // but 0 takes the warm set). When an image cannot be loaded the current images stay.
    void UseEyeCheckBox(AppColorTemp temperature);

    // Sets state 0 or 1 when it differs from the item's state; any other value, the current
    // state or an invalid item: nothing.
    void SetCheck(const wxTreeItemId& item, TreeState state);
    // The item's state, -1 when it shows no image.
    int GetCheck(const wxTreeItemId& item) const;
    // Gives the item the unchecked image whatever the flag; false for an invalid item.
    bool EnableCheckBox(const wxTreeItemId& item, bool enable);
    // The items in state 0 or 1 among those reached from the root in visible order (items in
    // collapsed branches or outside the window are not counted).
    int GetCheckCount() const;
    // The first direct child of the parent whose label equals the text exactly (case-sensitive);
    // grandchildren are not searched. Invalid when none matches or the parent is invalid.
    wxTreeItemId FindItemFromText(const wxTreeItemId& parent, const wxString& text) const;

    // When on, the state of an item under a collapsed parent is kept here and handed to the
    // toolkit only when the parent expands: the toolkit measures an item's text as soon as its
    // state is set, which made filling a large tree cost about 60 times filling it without
    // images. The state reads back the same either way; an item is always given its image
    // before it can be shown. Off by default.
    void SetDeferHiddenStates(bool defer);
    // Items whose state is held back (for tests).
    size_t GetDeferredStateCount() const { return m_deferred.size(); }

protected:
    int DoGetItemState(const wxTreeItemId& item) const override;
    void DoSetItemState(const wxTreeItemId& item, int state) override;
    // A tree squeezed smaller than its scroll bars (a pane of a small frame) shows none until it
    // has room again (see FitScrollBarsToSize).
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    void OnItemStateClick(wxTreeEvent& event);
    void OnItemExpanding(wxTreeEvent& event);
    void OnItemDeleted(wxTreeEvent& event);
    // Hands the held states of the item's direct children to the toolkit.
    void GiveChildrenTheirStates(const wxTreeItemId& item);

    bool m_deferStates = false;
    std::unordered_map<void*, int> m_deferred;  // by item id
    bool m_scrollBarsFit = true;

    wxDECLARE_EVENT_TABLE();
};
