#include "frame/WindowPlacement.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <wx/app.h>
#include <wx/aui/floatpane.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/persist/toplevel.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include "controls/ThemeKept.h"

namespace {

// A floating pane's frame: the docking manager may make it long before it shows (while the main
// frame is not yet shown or has another size), so it takes its place as it shows. It stays inside
// the work area of its screen, no larger than that, as it shows, as it is sized and once let go
// after a drag.
// Its theme font and colours are looked up once (see TThemeKept).
class CPlacedFloatingFrame : public TThemeKept<wxAuiFloatingFrame>
{
public:
    CPlacedFloatingFrame(wxWindow* parent, wxAuiManager* manager, const wxAuiPaneInfo& pane)
        : TThemeKept<wxAuiFloatingFrame>(parent, manager, pane, wxID_ANY, FrameStyle(pane))
    {
        // the frame's menu bar may have changed since: its shortcuts are taken again before a
        // key is handled
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            ShareFrameShortcuts(this, GetParent(), m_sharedShortcuts);
            event.Skip();
        });
        // Dragged by its caption, the pane is moved by the frame's own docking manager, whose
        // drag ends without a notice here: once moved, the frame is kept inside the work area
        // when the button is let go.
        Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
            event.Skip();
            m_moved = true;
        });
        Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
            event.Skip();
            // the release of the button ends in an idle event of its own
            if (!m_moved || wxGetMouseState().LeftIsDown())
                return;
            m_moved = false;
            if (IsShown())
                KeepInWorkArea();
        });
    }

    bool Show(bool show = true) override
    {
        if (!show)
            m_heldForFrame = false;
        if (show && !IsShown()) {
            // Shown before its frame (as the stored layout is laid out at start), a pane with a
            // place of its own keeps it as far as the screen allows: one stored on a bigger screen
            // or a monitor since taken away comes onto the frame's screen by the least move, not
            // to the screen's middle, where the panes would lie over one another.
            const wxPoint at = GetPosition();
            const bool placed = at != wxDefaultPosition && at != wxPoint(0, 0);
            const bool overShownFrame = !FramePlacementArea(OwningFrame(this)).IsEmpty();
            if (!placed || overShownFrame)
                PlaceOverFrame(this);
            KeepInWorkArea();
            if (overShownFrame)
                TakeStoredPlace();
            // before its frame it would stand alone on the screen while the artwork loads
            const wxWindow* owner = OwningFrame(this);
            if (owner != nullptr && !owner->IsShown()) {
                m_heldForFrame = true;
                return false;
            }
        }
        const bool changed = TThemeKept<wxAuiFloatingFrame>::Show(show);
        if (show)
            ShareFrameShortcuts(this, GetParent(), m_sharedShortcuts);
        return changed;
    }

    // A pane of the stored layout (made while the main frame was hidden) that first shows over
    // the shown frame lies clear of its docked panes where the map window has room: a place
    // stored on a wider screen, or an older layout's, would leave it over the properties.
    // The frame's layout may change once more with what made the pane show (a map opened lays out
    // its bars): the place is looked at again once the events waiting have been handled.
    void TakeStoredPlace()
    {
        if (!m_storedPlace)
            return;
        m_storedPlace = false;
        auto* manager = dynamic_cast<CFrameAuiManager*>(GetOwnerManager());
        if (manager == nullptr)
            return;
        manager->KeepClearOfDocks(this);
        wxWeakRef<wxWindow> self(this);
        CallAfter([self, manager] {
            if (self && self->IsShown() && !self->IsBeingDeleted())
                manager->KeepClearOfDocks(self.get());
        });
    }

    // Shows the frame held back by Show until its main frame showed.
    void ShowHeld()
    {
        if (!m_heldForFrame || IsBeingDeleted())
            return;
        m_heldForFrame = false;
        TThemeKept<wxAuiFloatingFrame>::Show(true);
        ShareFrameShortcuts(this, GetParent(), m_sharedShortcuts);
    }

    // Brings the whole frame onto the work area of its screen, moved as little as that takes.
    void KeepInWorkArea()
    {
        if (IsBeingDeleted())
            return;
        const wxRect area = WorkArea();
        const wxRect at = GetScreenRect();
        if (area.IsEmpty() || area.Contains(at))
            return;
        const wxSize size(std::min(at.width, area.width), std::min(at.height, area.height));
        const wxPoint to(std::clamp(at.x, area.x, area.GetRight() + 1 - size.x),
                         std::clamp(at.y, area.y, area.GetBottom() + 1 - size.y));
        if (size != at.GetSize())
            SetSize(size);
        if (to != at.GetPosition())
            Move(to);
    }

protected:
    // A pane's size (the tools palette asks for the height of all its buttons) is cut to the work
    // area's: the pane scrolls or shrinks within it.
    void DoSetSize(int x, int y, int width, int height, int flags) override
    {
        const wxSize most = WorkArea().GetSize();
        if (most.x > 0 && most.y > 0) {
            width = std::min(width, most.x);
            height = std::min(height, most.y);
        }
        TThemeKept<wxAuiFloatingFrame>::DoSetSize(x, y, width, height, flags);
    }
    void DoSetClientSize(int width, int height) override
    {
        const wxSize most = WorkArea().GetSize() - (GetSize() - GetClientSize());
        if (most.x > 0 && most.y > 0) {
            width = std::min(width, most.x);
            height = std::min(height, most.y);
        }
        TThemeKept<wxAuiFloatingFrame>::DoSetClientSize(width, height);
    }
    void DoSetSizeHints(int minW, int minH, int maxW, int maxH, int incW, int incH) override
    {
        const wxSize most = WorkArea().GetSize();
        if (most.x > 0 && most.y > 0) {
            minW = std::min(minW, most.x);
            minH = std::min(minH, most.y);
        }
        TThemeKept<wxAuiFloatingFrame>::DoSetSizeHints(minW, minH, maxW, maxH, incW, incH);
    }
    // moved by the window manager (the user dragged the frame)
    void OnMoveFinished() override
    {
        TThemeKept<wxAuiFloatingFrame>::OnMoveFinished();
        CallAfter([this] {
            if (IsShown())
                KeepInWorkArea();
        });
    }

private:
    // The work area of the screen the frame is on; of its main frame's while it is on none.
    wxRect WorkArea() const
    {
        int display = wxDisplay::GetFromWindow(this);
        if (display == wxNOT_FOUND && GetParent() != nullptr)
            display = wxDisplay::GetFromWindow(GetParent());
        return wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    }

    // The toolkit's floating frame draws a title bar of its own, blank for a pane without a
    // caption (the tools palette, the tool bars), above the gripper that moves the pane: such a
    // pane floats in a frame without one.
    static long FrameStyle(const wxAuiPaneInfo& pane)
    {
        long style = wxRESIZE_BORDER | wxSYSTEM_MENU | wxCAPTION | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT |
                     wxCLIP_CHILDREN;
        if (!pane.HasCaption())
            style &= ~wxCAPTION;
        return style;
    }

    std::vector<void*> m_sharedShortcuts;
    bool m_moved = false;  // moved since the last check against the work area
    bool m_heldForFrame = false;  // asked to show while the main frame was hidden
    // made while the main frame was hidden: its place is the stored layout's
    bool m_storedPlace = GetParent() != nullptr && !GetParent()->IsShown();
};

// On a screen smaller than the least size the frame's layout asks for, that least size would keep
// the frame's bottom (its status bar, its resize grip) below the screen's edge: the frame may be as
// small as the work area of its screen, its decorations included (known only once it is shown, so
// this is done again as it is sized). A frame that reaches past the area is then brought inside it.
void KeepLeastSizeOnScreen(wxTopLevelWindow* frame)
{
    const int display = wxDisplay::GetFromWindow(frame);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    if (area.IsEmpty())
        return;
    const wxSize least = frame->GetMinSize();
    const wxSize decorations = frame->GetSize() - frame->GetClientSize();
    const wxSize most(area.width - std::max(0, decorations.x), area.height - std::max(0, decorations.y));
    if (most.x <= 0 || most.y <= 0 || (least.x <= most.x && least.y <= most.y))
        return;
    frame->SetMinSize(wxSize(std::min(least.x, most.x), std::min(least.y, most.y)));
    if (!frame->IsShown() || frame->IsMaximized() || frame->IsFullScreen())
        return;
    const wxRect at = frame->GetScreenRect();
    if (area.Contains(at))
        return;
    const wxSize size(std::min(at.width, area.width), std::min(at.height, area.height));
    frame->SetSize(std::clamp(at.x, area.x, area.GetRight() + 1 - size.x),
                   std::clamp(at.y, area.y, area.GetBottom() + 1 - size.y), size.x, size.y);
}

// The toolkit's persistent geometry of a top-level window (the same kind and values), which also
// follows the window's normal rectangle: the toolkit stores the rectangle the window has as it
// closes, which for a maximised or full-screen window is the screen's, and restores it as the size
// the window takes when it is un-maximised.
class CPersistentFrameGeometry : public wxPersistentWindow<wxTopLevelWindow>,
                                 private wxTopLevelWindow::GeometrySerializer
{
public:
    explicit CPersistentFrameGeometry(wxTopLevelWindow* frame) : wxPersistentWindow<wxTopLevelWindow>(frame)
    {
        // The window manager's new size can come before its news that the window is maximised:
        // both are looked at once the events waiting have been handled, or a maximised frame
        // would be taken for a normal one (stored as its normal size, or sized back inside).
        frame->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            AfterPendingEvents(true);
        });
        frame->Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
            event.Skip();
            AfterPendingEvents(false);
        });
    }

    void Save() const override
    {
        const wxTopLevelWindow* frame = Get();
        // A frame closed is hidden before it is destroyed, and the window manager may have taken
        // back its maximised state by then: a hidden frame is saved as it was last shown.
        m_savedMaximised = frame->IsShown() ? frame->IsMaximized() || frame->IsFullScreen() : m_shownMaximised;
        // Hidden, the frame may also have lost its decorations by then (the window manager takes
        // them back as the window goes): its rectangle would be stored without them, and the next
        // start would centre it as if it were that much smaller. It is saved as last seen shown.
        m_replaceRect = !m_normal.IsEmpty() && (m_savedMaximised || !frame->IsShown());
        frame->SaveGeometry(*this);
        if (m_replaceRect && m_normalDecorKnown) {
            // (the toolkit writes none for a window it knows no decorations of)
            SaveValue("decor_l", m_normalDecor[0]);
            SaveValue("decor_r", m_normalDecor[1]);
            SaveValue("decor_t", m_normalDecor[2]);
            SaveValue("decor_b", m_normalDecor[3]);
        }
        m_replaceRect = false;
    }

    bool Restore() override
    {
        wxTopLevelWindow* frame = Get();
        const Stored read = StoredPlace();
        const bool restored = frame->RestoreToGeometry(*this);
        // Until the frame is seen shown and not maximised, its normal place is the one stored
        // (a maximised start goes back to it when un-maximised), else the size it was made with.
        // Read from the frame before it is shown, the rectangle and the decorations around it
        // would be the toolkit's guesses, not what the window manager makes of them.
        if (restored && read.hasRect) {
            m_normal = read.rect;
            m_normalDecor = read.decor;
            m_normalDecorKnown = read.hasDecor;
        } else {
            m_normal = frame->GetScreenRect();
        }
        return restored;
    }

    wxString GetKind() const override { return wxASCII_STR(wxPERSIST_TLW_KIND); }

private:
    void AfterPendingEvents(bool sized)
    {
        wxWeakRef<wxTopLevelWindow> frame(Get());
        frame->CallAfter([this, frame, sized] {
            if (!frame)
                return;
            if (sized)
                KeepLeastSizeOnScreen(frame.get());
            FollowNormalRect();
        });
    }

    void FollowNormalRect()
    {
        const wxTopLevelWindow* frame = Get();
        if (!frame->IsShown())
            return;
        m_shownMaximised = frame->IsMaximized() || frame->IsFullScreen();
        if (!m_shownMaximised && !frame->IsIconized()) {
            m_normal = frame->GetScreenRect();
#ifdef __WXGTK__
            // the decorations of the normal window go with its rectangle: those of the maximised
            // one (no borders) would give the next start a client area larger by the difference
            const wxTopLevelWindow::DecorSize& decor = frame->m_decorSize;
            m_normalDecor = {decor.left, decor.right, decor.top, decor.bottom};
            m_normalDecorKnown = decor.left != 0 || decor.right != 0 || decor.top != 0 || decor.bottom != 0;
#endif
        }
    }

    bool SaveField(const wxString& name, int value) const override
    {
        if (name == "Maximized")
            value = m_savedMaximised ? 1 : 0;
        if (m_replaceRect) {
            if (name == "x")
                value = m_normal.x;
            else if (name == "y")
                value = m_normal.y;
            else if (name == "w")
                value = m_normal.width;
            else if (name == "h")
                value = m_normal.height;
            else if (m_normalDecorKnown && name.StartsWith("decor_"))
                return true;  // the normal window's, written after
        }
        return SaveValue(name, value);
    }

    // A field edited by hand past what a window can have is passed over, as if not stored: the
    // window system refuses windows wider, taller or further out than 32767 pixels (with a
    // critical warning at every redraw), and a number past the int range is read as a long first.
    bool RestoreField(const wxString& name, int* value) override
    {
        constexpr long kMostPixels = 32767;
        long read = 0;
        if (!RestoreValue(name, &read) || read < std::numeric_limits<int>::min() ||
            read > std::numeric_limits<int>::max())
            return false;
        if ((name == "w" || name == "h") && (read <= 0 || read > kMostPixels))
            return false;
        if ((name == "x" || name == "y" || name.StartsWith("decor_")) && (read < -kMostPixels || read > kMostPixels))
            return false;
        *value = int(read);
        return true;
    }

    // The normal place as the store holds it.
    struct Stored {
        wxRect rect;
        std::array<int, 4> decor {};  // left, right, top, bottom
        bool hasRect = false;
        bool hasDecor = false;
    };
    Stored StoredPlace()
    {
        Stored stored;
        int x = 0, y = 0, w = 0, h = 0;
        stored.hasRect = RestoreField("x", &x) && RestoreField("y", &y) && RestoreField("w", &w) &&
                         RestoreField("h", &h);
        if (stored.hasRect)
            stored.rect = wxRect(x, y, w, h);
        stored.hasDecor = RestoreField("decor_l", &stored.decor[0]) && RestoreField("decor_r", &stored.decor[1]) &&
                          RestoreField("decor_t", &stored.decor[2]) && RestoreField("decor_b", &stored.decor[3]);
        return stored;
    }

    wxRect m_normal;
    std::array<int, 4> m_normalDecor {};  // the decorations around m_normal: left, right, top, bottom
    bool m_normalDecorKnown = false;
    bool m_shownMaximised = false;  // maximised or full screen when last seen shown
    mutable bool m_savedMaximised = false;
    mutable bool m_replaceRect = false;
};

} // namespace

bool RegisterAndRestoreFrameGeometry(wxTopLevelWindow* frame, const wxString& name)
{
    frame->SetName(name);
    wxPersistenceManager& manager = wxPersistenceManager::Get();
    manager.Register(frame, new CPersistentFrameGeometry(frame));
    const bool restored = manager.Restore(frame);
    KeepLeastSizeOnScreen(frame);
    return restored;
}

wxRect FramePlacementArea(const wxWindow* frame)
{
    if (frame == nullptr || !frame->IsShown())
        return wxRect();
    const wxSize client = frame->GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return wxRect();
    return wxRect(frame->ClientToScreen(wxPoint(0, 0)), client);
}

wxPoint PlaceInArea(const wxRect& area, const wxSize& size, const wxPoint& wanted, const wxRect& screen)
{
    if (area.IsEmpty())
        return wanted;
    // a place is kept as far as the rectangle allows, the window's top and left edges inside it
    const auto within = [&size](const wxPoint& at, const wxRect& rect) {
        const auto along = [](int start, int length, int from, int span) {
            return std::max(from, std::min(start, from + span - length));
        };
        return wxPoint(along(at.x, size.x, rect.x, rect.width), along(at.y, size.y, rect.y, rect.height));
    };
    wxPoint place;
    // the toolkit's "no place" and the screen's origin both mean: centred
    if (wanted == wxDefaultPosition || wanted == wxPoint(0, 0)) {
        const wxPoint centred(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
        place = wxPoint(std::max(centred.x, area.x), std::max(centred.y, area.y));
    } else {
        place = within(wanted, area);
    }
    // a window wider or taller than the frame's area would run past the screen's edge where the
    // frame lies near it (not every window manager brings it back)
    return screen.IsEmpty() ? place : within(place, screen);
}

namespace {

// The work area of the screen the frame is on (of the window's, else the first, when it is on none).
wxRect ScreenWorkArea(const wxWindow* frame, const wxWindow* window)
{
    int display = frame != nullptr ? wxDisplay::GetFromWindow(frame) : wxNOT_FOUND;
    if (display == wxNOT_FOUND && window != nullptr)
        display = wxDisplay::GetFromWindow(window);
    return wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
}

} // namespace

wxWindow* OwningFrame(const wxWindow* window)
{
    if (window == nullptr)
        return nullptr;
    if (wxWindow* parent = window->GetParent())
        return wxGetTopLevelParent(parent);
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    return top != window ? top : nullptr;
}

void PlaceOverFrame(wxTopLevelWindow* window)
{
    if (window == nullptr)
        return;
    const wxWindow* frame = OwningFrame(window);
    const wxRect area = FramePlacementArea(frame);
    if (area.IsEmpty()) {
        if (!wxRect(wxDisplay(window).GetClientArea()).Contains(window->GetRect()) ||
            window->GetPosition() == wxPoint(0, 0))
            window->CentreOnScreen();
        return;
    }
    const wxPoint place = PlaceInArea(area, window->GetSize(), window->GetPosition(), ScreenWorkArea(frame, window));
    if (place != window->GetPosition())
        window->Move(place);
}

// An open modal dialog following its frame (see CDialogPlacementHook). `open` lists the dialogs
// open over the frame, the innermost last.
class CDialogOverFrame
{
public:
    using OpenList = std::vector<std::unique_ptr<CDialogOverFrame>>;

    // centred: the dialog was centred on the area as it opened, though the area may be too
    // small to hold it there (a frame the window manager has yet to maximise)
    CDialogOverFrame(wxDialog* dialog, wxWindow* frame, const OpenList& open, bool centred)
        : m_dialog(dialog), m_frame(frame), m_open(open), m_area(FramePlacementArea(frame)),
          m_centred(centred || IsCentredOn(dialog->GetRect(), m_area))
    {
        frame->Bind(wxEVT_SIZE, &CDialogOverFrame::OnFrameSize, this);
        frame->Bind(wxEVT_MOVE, &CDialogOverFrame::OnFrameMove, this);
        frame->Bind(wxEVT_ACTIVATE, &CDialogOverFrame::OnFrameActivate, this);
    }
    ~CDialogOverFrame()
    {
        if (m_frame) {
            m_frame->Unbind(wxEVT_SIZE, &CDialogOverFrame::OnFrameSize, this);
            m_frame->Unbind(wxEVT_MOVE, &CDialogOverFrame::OnFrameMove, this);
            m_frame->Unbind(wxEVT_ACTIVATE, &CDialogOverFrame::OnFrameActivate, this);
        }
    }
    CDialogOverFrame(const CDialogOverFrame&) = delete;
    CDialogOverFrame& operator=(const CDialogOverFrame&) = delete;

    const wxDialog* Dialog() const { return m_dialog.get(); }
    bool IsOpen() const { return m_dialog && m_frame && m_dialog->IsModal(); }

    // Whether the dialog lies centred on the frame's area (within the rounding of the centring
    // itself); one that did as it opened stays centred as the area changes.
    static bool IsCentredOn(const wxRect& window, const wxRect& area)
    {
        const int slack = 2;
        return !area.IsEmpty() && std::abs(window.x + window.width / 2 - (area.x + area.width / 2)) <= slack &&
               std::abs(window.y + window.height / 2 - (area.y + area.height / 2)) <= slack;
    }

private:
    void OnFrameSize(wxSizeEvent& event)
    {
        event.Skip();
        FollowArea();
    }
    void OnFrameMove(wxMoveEvent& event)
    {
        event.Skip();
        FollowArea();
    }
    // The window manager brought the frame forward (it put it over the dialog): the dialog, which
    // holds the program's input, goes back in front; of dialogs opened one over another, the
    // innermost.
    void OnFrameActivate(wxActivateEvent& event)
    {
        event.Skip();
        if (!event.GetActive() || !IsOpen() || !m_dialog->IsShown())
            return;
        const auto innermost = std::find_if(m_open.rbegin(), m_open.rend(),
                                            [](const std::unique_ptr<CDialogOverFrame>& open) { return open->IsOpen(); });
        if (innermost != m_open.rend() && innermost->get() == this)
            m_dialog->Raise();
    }
    void FollowArea()
    {
        if (!IsOpen())
            return;
        // While the window manager takes the frame in, its area passes through sizes of a few
        // pixels: only an area that can hold the dialog is followed.
        const wxRect area = FramePlacementArea(m_frame);
        const wxRect shown = m_dialog->GetRect();
        if (area == m_area || area.width < shown.width || area.height < shown.height)
            return;
        m_area = area;
        const wxPoint place = PlaceInArea(area, shown.GetSize(), m_centred ? wxDefaultPosition : shown.GetPosition(),
                                          ScreenWorkArea(m_frame.get(), m_dialog.get()));
        if (place != shown.GetPosition())
            m_dialog->Move(place);
    }

    wxWeakRef<wxDialog> m_dialog;
    wxWeakRef<wxWindow> m_frame;
    const OpenList& m_open;
    wxRect m_area;
    bool m_centred;
};

CDialogPlacementHook::CDialogPlacementHook()
{
    Register();
}

CDialogPlacementHook::~CDialogPlacementHook()
{
    Unregister();
}

int CDialogPlacementHook::Enter(wxDialog* dialog)
{
    // the toolkit's native dialogs are made and placed over their parent only as they show
    if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr || dynamic_cast<wxFileDialogBase*>(dialog) != nullptr ||
        dynamic_cast<wxDirDialogBase*>(dialog) != nullptr)
        return wxID_NONE;
    // A dialog given no place of its own is centred, and stays so as its frame's area changes; so
    // does one given the place that centres it on the area, judged before it is moved onto the
    // screen (over a frame at the screen's edge it is then centred no more).
    wxWindow* frame = OwningFrame(dialog);
    const wxRect area = FramePlacementArea(frame);
    const wxPoint asked = dialog->GetPosition();
    const bool centred = !area.IsEmpty() && (asked == wxDefaultPosition || asked == wxPoint(0, 0) ||
                                             CDialogOverFrame::IsCentredOn(dialog->GetRect(), area));
    PlaceOverFrame(dialog);
    // a dialog that another hook answered without showing it never comes to Exit
    std::erase_if(m_open, [](const std::unique_ptr<CDialogOverFrame>& open) { return !open->IsOpen(); });
    if (frame != nullptr)
        m_open.push_back(std::make_unique<CDialogOverFrame>(dialog, frame, m_open, centred));
    return wxID_NONE;
}

void CDialogPlacementHook::Exit(wxDialog* dialog)
{
    std::erase_if(m_open, [dialog](const std::unique_ptr<CDialogOverFrame>& open) {
        return open->Dialog() == nullptr || open->Dialog() == dialog;
    });
}

// A pane dragged out of its dock follows the pointer translucent; once the button is let go the
// manager leaves it so (it makes opaque only a pane moved by its own floating frame). Every
// floating pane is opaque after such a drag ends, whether the pane floats on or docked again, and
// lies inside the work area of its screen.
void CFrameAuiManager::OnFrameLeftUp(wxMouseEvent& event)
{
    const bool endsDrag = m_action == actionDragFloatingPane;
    const bool translucent = (m_flags & wxAUI_MGR_TRANSPARENT_DRAG) != 0;
    event.Skip();
    if (!endsDrag)
        return;
    // let go where it may run off the screen, the pane is brought back onto it
    CallAfter([this, translucent] {
        wxAuiPaneInfoArray& panes = GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i) {
            if (!panes.Item(i).IsFloating() || panes.Item(i).frame == nullptr)
                continue;
            if (translucent)
                panes.Item(i).frame->SetTransparent(255);
            if (auto* placed = dynamic_cast<CPlacedFloatingFrame*>(panes.Item(i).frame))
                placed->KeepInWorkArea();
        }
    });
}

void CFrameAuiManager::ShowPanesHeldForFrame()
{
    for (size_t i = 0; i < m_panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = m_panes.Item(i);
        if (auto* placed = dynamic_cast<CPlacedFloatingFrame*>(pane.frame); placed != nullptr && pane.IsShown())
            placed->ShowHeld();
    }
}

wxAuiFloatingFrame* CFrameAuiManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    return new CPlacedFloatingFrame(parent, this, pane);
}

void CFrameAuiManager::KeepClearOfDocks(wxWindow* floating)
{
    if (floating == nullptr)
        return;
    wxRect map;
    std::vector<wxRect> docked;
    for (size_t i = 0; i < m_panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = m_panes.Item(i);
        if (!pane.IsShown() || pane.IsFloating() || pane.window == nullptr || !pane.window->IsShown())
            continue;
        if (pane.dock_direction == wxAUI_DOCK_CENTER)
            map = pane.window->GetScreenRect();
        else
            docked.push_back(pane.window->GetScreenRect());
    }
    const wxRect at = floating->GetScreenRect();
    if (map.IsEmpty() || std::none_of(docked.begin(), docked.end(), [&at](const wxRect& r) { return r.Intersects(at); }))
        return;
    // along each direction in which the map window can hold the pane
    wxPoint to = at.GetPosition();
    if (at.width <= map.width)
        to.x = std::clamp(to.x, map.x, map.GetRight() + 1 - at.width);
    if (at.height <= map.height)
        to.y = std::clamp(to.y, map.y, map.GetBottom() + 1 - at.height);
    if (to != at.GetPosition())
        floating->Move(to);
}

bool CFrameAuiManager::KeepRoomForCentre(int least)
{
    int centre = -1;
    for (size_t i = 0; i < m_panes.GetCount(); ++i)
        if (m_panes.Item(i).dock_direction == wxAUI_DOCK_CENTER && m_panes.Item(i).IsShown())
            centre = m_panes.Item(i).rect.width;
    if (centre < 0 || centre >= least)
        return false;
    struct Dock {
        wxAuiDockInfo* dock;
        int excess;
    };
    std::vector<Dock> docks;
    int total = 0;
    for (size_t i = 0; i < m_docks.GetCount(); ++i) {
        wxAuiDockInfo& dock = m_docks.Item(i);
        if (!dock.IsVertical() || dock.toolbar || dock.fixed || dock.panes.IsEmpty())
            continue;
        int leastWidth = dock.min_size;
        for (size_t p = 0; p < dock.panes.GetCount(); ++p)
            if (dock.panes.Item(p)->IsShown())
                leastWidth = std::max(leastWidth, dock.panes.Item(p)->min_size.x);
        if (dock.size > leastWidth) {
            docks.push_back({&dock, dock.size - leastWidth});
            total += dock.size - leastWidth;
        }
    }
    if (total <= 0)
        return false;
    const int need = std::min(least - centre, total);
    int given = 0;
    for (size_t i = 0; i < docks.size(); ++i) {
        const int cut = i + 1 == docks.size() ? need - given
                                              : int(static_cast<long long>(need) * docks[i].excess / total);
        docks[i].dock->size -= std::min(cut, docks[i].excess);
        given += cut;
    }
    return true;
}
