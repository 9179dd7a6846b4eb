#pragma once
// The notification a pane's window gets when the docking manager has just docked or floated its
// pane. The toolkit's manager cannot be given a new window operation, but its update moves a
// redocked pane's window back into the managed window, and a floated one into its new floating
// frame, through the window's virtual Reparent, before it lays the panes out. A window that wants
// the notification implements this interface and calls NotifyAuiDockState from its Reparent
// override, after the base Reparent.
class wxSize;
class wxWindow;
class wxWindowBase;

class IAuiDockStateListener
{
public:
    virtual ~IAuiDockStateListener() = default;
    // floating: the pane has just been put into a new floating frame (true) or docked again
    // (false). The pointers are the pane record's best and minimum sizes, writable; sizes written
    // while docking are used by the layout of the same update.
    virtual void AUIDockStateChange(bool floating, wxSize* bestSize, wxSize* minSize) = 0;
};

// Called by a pane window's Reparent after the window has moved to newParent: when the move is the
// manager docking the window's pane again (the pane is docked but still has its floating frame),
// or floating it (the new parent is a floating frame of the manager and the pane has no frame
// yet), calls the listener once. While the floating call runs the pane record holds its new
// frame, which the manager itself stores only after the move. Any other move calls nothing.
void NotifyAuiDockState(wxWindow* window, IAuiDockStateListener* listener, wxWindowBase* newParent);
