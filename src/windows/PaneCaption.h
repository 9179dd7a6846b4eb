#pragma once
// Showing a docking pane's new caption. The manager paints a docked pane's caption from the
// pane's record, and the text does not change any pane's size, so a docked, shown pane only has
// its caption strip painted again; a whole update of the manager would lay out and paint every
// pane and bar of the frame. Any other pane (floating, hidden, without a caption or not laid
// out yet) gets the manager's update.
class wxAuiManager;
class wxAuiPaneInfo;

// Call after pane.Caption(...). Returns true when only the caption strip was repainted.
bool ShowPaneCaption(wxAuiManager& manager, wxAuiPaneInfo& pane);
