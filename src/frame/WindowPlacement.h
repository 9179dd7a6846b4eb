#pragma once
// Where the program's dialogs and floating windows open: over their frame and below its menu bar,
// never at the screen's origin. One rule for every window: a window without a place of its own is
// centred on its frame's area, one with a place is kept there or brought just inside the area.
#include <memory>
#include <vector>
#include <wx/aui/framemanager.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>

class wxTopLevelWindow;
class wxWindow;

// The screen rectangle a frame's dialogs and floating windows may take: the frame's client area,
// which lies below its menu bar. Empty for no frame or a frame that is not shown.
wxRect FramePlacementArea(const wxWindow* frame);

// The top-left corner for a window of the size: with no place asked for (the default position or
// the screen's origin) the corner that centres it on the area; else wanted, moved just as far as
// needed to bring the window into the area. A window larger than the area keeps its top and left
// edges inside it. Given the work area of the screen, the window is then moved just as far as
// needed to lie on that too (a window larger than the work area keeps its top and left edges on
// it): the screen comes first, the frame's area second. An empty area leaves wanted as it is.
wxPoint PlaceInArea(const wxRect& area, const wxSize& size, const wxPoint& wanted, const wxRect& screen = wxRect());

// The frame a top-level window belongs to: its parent's top-level window, else the application's
// top window (when that is not the window itself).
wxWindow* OwningFrame(const wxWindow* window);

// The menus' shortcuts of the frame work in the floating window too, as they do in the frame
// (a text field with the focus keeps the keys it uses itself): the floating window shares the
// frame's current shortcut groups. `shared` lists the groups it took before (a map's menu bar
// replaces the frame's), so that those the frame no longer has are given back.
void ShareFrameShortcuts(wxWindow* floating, wxWindow* frame, std::vector<void*>& shared);

// Hands the frame to the toolkit's persistence under the name (which becomes the window's name)
// and restores its stored geometry; false when none was stored. The same values as the toolkit's
// are kept, but the size and position stored for a frame quit while maximised (or full screen)
// are those it had before, with the window manager's decorations it had then: un-maximised after
// a restart it takes them back, not the screen's, and not a size larger by the borders a maximised
// window goes without. A frame not seen un-maximised since it started keeps the stored ones.
// On a screen smaller than the frame's least size that least size is cut to the screen's work area.
bool RegisterAndRestoreFrameGeometry(wxTopLevelWindow* frame, const wxString& name);

// Moves the window over its frame unless it lies there already. Without a shown frame it is
// centred on its screen.
void PlaceOverFrame(wxTopLevelWindow* window);

class CDialogOverFrame;

// Places every modal dialog over its frame as the dialog opens (native message and file dialogs
// are placed by the toolkit over their parent). Registered while it lives.
// While such a dialog is open it keeps to its frame, as a window manager may still be placing a
// frame shown just before the dialog (maximising it, bringing it to the front): when the frame's
// area changes, a dialog centred on the old area is centred on the new one (any other is brought
// inside it), and when the frame comes to the front the dialog is raised above it.
class CDialogPlacementHook : public wxModalDialogHook
{
public:
    CDialogPlacementHook();
    ~CDialogPlacementHook() override;
    CDialogPlacementHook(const CDialogPlacementHook&) = delete;
    CDialogPlacementHook& operator=(const CDialogPlacementHook&) = delete;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<std::unique_ptr<CDialogOverFrame>> m_open;
};

// The frame's docking manager: a floating pane's window opens over the managed frame as it shows,
// where it is when it lies there (a floating position the layout gives), else centred; shown
// before the frame (the stored layout at start), a pane with a place keeps it. It is kept inside
// the work area of its screen (of the frame's, when it lies on none), no larger than that area,
// moved as little as that takes, also after a drag.
// A paint of the frame draws only the manager's parts (captions, borders, sashes, grippers,
// buttons) that meet its update region, and none without creating a paint context at all: a
// child window's repaint reaches the frame's paint handler with only that window's area to
// paint. Painting by the manager itself (its updates) draws every part as before.
class CFrameAuiManager : public wxAuiManager
{
public:
    CFrameAuiManager();

    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;

    // Side docks laid out wider than the frame leaves room for (widened on a bigger screen, the
    // frame made narrower) would leave the centre pane, the map, no width at all: the docks give
    // way, each in proportion to how far it is wider than its panes' least width and no further,
    // until the centre pane is `least` wide. True when a dock was narrowed (the caller updates).
    bool KeepRoomForCentre(int least);

    // A floating pane that lies over a docked pane (or tool bar) of the frame is moved over the
    // map window, as little as that takes, in each direction in which the map window can hold it.
    void KeepClearOfDocks(wxWindow* floating);

    // The floating panes asked to show while the frame was still hidden (the stored layout laid
    // out at start) wait for it; the frame shows them once it has shown itself.
    void ShowPanesHeldForFrame();

    // On by default; off, every paint of the frame draws every part (the reference the tests
    // compare with).
    void SetPaintTouchedPartsOnly(bool only) { m_paintTouchedOnly = only; }
    // How many parts the frame's paints drew since the count was reset (all the parts drawn on
    // each paint when painting them all).
    size_t GetPartsPainted() const { return m_partsPainted; }
    void ResetPartsPainted() { m_partsPainted = 0; }

private:
    void OnFramePaint(wxPaintEvent& event);
    void OnFrameLeftUp(wxMouseEvent& event);

    bool m_paintTouchedOnly = true;
    size_t m_partsPainted = 0;
};
