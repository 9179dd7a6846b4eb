#pragma once
// wxTreeCheckCtrl: a tree whose items can show a two-state image before their label, by default
// the platform's unchecked and checked check box, in the layers window a closed and an open eye.
// A click on the image toggles it before the owner sees the click, so the owner reads the new
// state with GetCheck in the same event.
#include <wx/treectrl.h>
#include "archive/AppSettings.h"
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

private:
    void OnItemStateClick(wxTreeEvent& event);

    wxDECLARE_EVENT_TABLE();
};
