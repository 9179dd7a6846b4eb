// Opening a map holds the frame's paints until the program is next idle, then paints once: the
// screen, every window's place and size and every pane's state are those of an open that paints
// as it goes, and the map is painted once instead of once per layout of the frame.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include "FrameDriving.h"
#include "archive/settings/Defaults.h"
#include "geometry/BoundingMagic.h"
#include "WindowSnapshot.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LabelItem.h"
#include "items/core/ReadBoxes.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RoadItem.h"
#include "controls/CustomTreeCtrl.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "windows/LayersWnd.h"
#include "windows/MiniMapWnd.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
// Gives the top-level window the input focus (the server's, with no window manager).
void FocusTopLevel(wxWindow* topLevel);
}

namespace {

using namespace Gdiplus;

// A map (1,024 x 1,024 unless told) of seeded regions, roads and labels on its base landmass.
bool WriteMap(const wxString& path, unsigned seed = 5, wxSize size = wxSize(1024, 1024))
{
    CVizOdirazaDoc doc;
    CDocVars* vars = doc.DocVarsGetPointer();
    vars->m_mapProperties.m_size = size;
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, doc.NewBitmapHolder(), size);
    vars->m_landmasses.push_back(base);
    std::srand(seed);
    auto place = [size] {
        return PointF(float(40 + std::rand() % (size.x - 120)), float(40 + std::rand() % (size.y - 120)));
    };
    for (int i = 0; i < 60; ++i) {
        const PointF at = place();
        const float s = float(20 + std::rand() % 80);
        if (i % 3 == 0) {
            auto* road = new CRoadItem();
            road->SetPolyline({at, PointF(at.X + s, at.Y + s * 0.3f), PointF(at.X + s * 1.5f, at.Y - s * 0.4f)});
            road->SetItemID(CItem::GetNewUniqueID());
            base->GetItemArrayForItem(ITEM_ROAD)->push_back(road);
        } else if (i % 3 == 1) {
            auto* label = new CLabelItem();
            label->SetText(L"Harbour");
            label->SetPosition(at, true);
            label->SetItemID(CItem::GetNewUniqueID());
            base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        } else {
            const PointF corners[] = {at, {at.X + s, at.Y + s * 0.2f}, {at.X + s * 0.7f, at.Y + s}, {at.X, at.Y + s * 0.8f}};
            GraphicsPath outline;
            outline.AddLines(corners, 4);
            outline.CloseFigure();
            CItem* region = CreateChildOfKind(ITEM_REGION);
            region->SetBothItemPaths(&outline, &outline);
            region->SetStartingPoint(corners[0]);
            region->SetItemID(CItem::GetNewUniqueID());
            base->GetItemArrayForItem(ITEM_REGION)->push_back(region);
        }
    }
    return doc.DoSaveDocument(path);
}

// Counts the paints one window receives while it exists.
class SeenPaints : public wxEventFilter
{
public:
    SeenPaints() { wxEvtHandler::AddFilter(this); }
    ~SeenPaints() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == window && window != nullptr)
            ++count;
        return Event_Skip;
    }
    wxObject* window = nullptr;
    int count = 0;
};

// What the frame shows once idle: its client area's pixels, every window below it with its
// place, and every pane's state, place and caption, and the menu bar's menus.

struct FrameState {
    wxImage pixels;
    // the same after a repaint of the whole frame
    wxImage repainted;
    std::vector<std::string> windows;
    std::vector<std::string> panes;
    std::vector<wxPoint> unplaced;
};

// A window given no area shows nothing, but where the toolkit leaves it (and the pixel it may
// keep there) follows the frame's timing: two opens painting as they go can place an empty tool
// bar apart. Such a window is listed without its place, and its pixel is not compared.
// The toolkit's stand-in allocation for a window it gives nothing is 1 x 1; which of the two an
// empty tool bar has when the open ends follows the timing too.
bool NoArea(const wxSize& size)
{
    return size.x <= 0 || size.y <= 0 || (size.x == 1 && size.y == 1);
}

void WritePlaces(CMainFrameWx* frame, wxWindow* window, FrameState& state)
{
    const wxRect r = window->GetScreenRect();
    const bool empty = NoArea(r.GetSize());
    if (empty)
        state.unplaced.push_back(frame->ScreenToClient(r.GetPosition()));
    state.windows.push_back(wxString::Format("%s %s shown=%d at=%s size=%dx%d client=%dx%d",
                                             window->GetClassInfo()->GetClassName(), window->GetName(),
                                             window->IsShownOnScreen(),
                                             empty ? wxString("none") : wxString::Format("%d,%d", r.x, r.y),
                                             empty ? 0 : r.width, empty ? 0 : r.height,
                                             empty ? 0 : window->GetClientSize().x, empty ? 0 : window->GetClientSize().y)
                                .ToStdString());
    for (wxWindow* child : window->GetChildren())
        WritePlaces(frame, child, state);
}

// The first pixel that differs, and the deepest shown window under it, for a failure's message.
std::string FirstDifference(CMainFrameWx* frame, const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return "the sizes differ";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) &&
                a.GetBlue(x, y) == b.GetBlue(x, y))
                continue;
            const wxPoint at = frame->ClientToScreen(wxPoint(x, y));
            wxString under;
            std::function<void(wxWindow*)> find = [&](wxWindow* window) {
                if (!window->IsShownOnScreen() || !window->GetScreenRect().Contains(at))
                    return;
                under << " > " << window->GetClassInfo()->GetClassName() << " " << window->GetName();
                for (wxWindow* child : window->GetChildren())
                    find(child);
            };
            find(frame);
            return wxString::Format("first at %d,%d: %02x%02x%02x against %02x%02x%02x, under%s", x, y, a.GetRed(x, y),
                                    a.GetGreen(x, y), a.GetBlue(x, y), b.GetRed(x, y), b.GetGreen(x, y),
                                    b.GetBlue(x, y), under)
                .ToStdString();
        }
    return "none";
}

// The first line of two snapshots that differs, for a failure's message.
std::string FirstDifferingLine(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "line " + std::to_string(i) + ":\n" + a[i] + "\nagainst\n" + b[i];
    return a.size() == b.size() ? "none" : "the counts differ";
}

long DifferingBytes(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    const size_t bytes = size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3;
    long differing = 0;
    for (size_t i = 0; i < bytes; ++i)
        differing += a.GetData()[i] != b.GetData()[i];
    return differing;
}

// Whether the mini map under window still waits to rebuild its thumbnail: a rebuild soon after
// the last one comes by a timer, which two reads a while apart may both precede.
bool MiniMapWaits(wxWindow* window)
{
    if (auto* map = dynamic_cast<CMiniMapWnd*>(window); map != nullptr && map->GetRefreshTimer().IsRunning())
        return true;
    for (wxWindow* child : window->GetChildren())
        if (MiniMapWaits(child))
            return true;
    return false;
}

// Both images with the pixels at the given client points made black.
void Blank(wxImage& image, const std::vector<wxPoint>& points)
{
    for (const wxPoint& p : points)
        if (p.x >= 0 && p.y >= 0 && p.x < image.GetWidth() && p.y < image.GetHeight())
            image.SetRGB(p.x, p.y, 0, 0, 0);
}

wxImage SteadyPicture(CMainFrameWx* frame);

FrameState Capture(CMainFrameWx* frame)
{
    FrameState state;
    // the tab bar's id is counted up by each tab bar the frame makes
    static const wxRegEx tabId("^( *wxAuiTabCtrl id=)[0-9]+");
    // a window given no area: its size as the toolkit left it is not compared (see NoArea)
    static const wxRegEx noArea(" size=(0x[0-9]+|[0-9]+x0|1x1) ");
    for (std::string line : snapshot::Of(frame)) {
        wxString text = line;
        tabId.Replace(&text, "\\1tab");
        noArea.Replace(&text, " size=none ");
        state.windows.push_back(text.ToStdString());
    }
    WritePlaces(frame, frame, state);
    wxAuiPaneInfoArray& panes = frame->GetAuiManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes[i];
        state.panes.push_back(wxString::Format("%s shown=%d floating=%d caption=%s rect=%d,%d %dx%d", pane.name,
                                               pane.IsShown(), pane.IsFloating(), pane.caption, pane.rect.x,
                                               pane.rect.y, pane.rect.width, pane.rect.height)
                                  .ToStdString());
    }
    if (wxMenuBar* bar = frame->GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            state.panes.push_back(("menu " + bar->GetMenuLabel(i)).ToStdString());
    state.pixels = SteadyPicture(frame);
    frame->Refresh();
    frame->Update();
    state.repainted = SteadyPicture(frame);
    return state;
}

// The frame's client area once three reads a while apart agree: the toolkit's controls fade into
// a new state (a box ticked or enabled) over a few frames, longer than two reads apart under load.
wxImage SteadyPicture(CMainFrameWx* frame)
{
    const wxRect area(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    wxImage last;
    int agreeing = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        // The toolkit draws the controls of a window without the focus in their "backdrop"
        // colours; with no window manager the focus follows the pointer, which another test's
        // window on the same display may come under: the frame takes it here, and a picture is
        // taken only while it has it.
        frame->Raise();
        viewtest::FocusTopLevel(frame);
        PumpFor(150);
        Settle();
        if (viewtest::IsCoveredByOthers(area) || !frame->IsActive())
            continue;
        wxImage image = viewtest::ReadScreen(area);
        if (viewtest::IsCoveredByOthers(area) || MiniMapWaits(frame) || !frame->IsActive())
            continue;
        agreeing = last.IsOk() && DifferingBytes(image, last) == 0 ? agreeing + 1 : 0;
        if (agreeing == 2)
            return image;
        last = image;
    }
    return wxImage();
}


// The layers tree as a user sees it: each entry's text, image, tick, expansion and selection, by depth.
void WriteEntries(CCustomTreeCtrl* tree, const wxTreeItemId& item, int depth, std::vector<std::string>& lines)
{
    if (!item.IsOk())
        return;
    lines.push_back(std::string(size_t(depth) * 2, ' ') +
                    wxString::Format("%s image=%d tick=%d expanded=%d selected=%d", tree->GetItemText(item),
                                     tree->GetItemImage(item), tree->GetCheck(item), tree->IsExpanded(item),
                                     tree->IsSelected(item))
                        .ToStdString());
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        WriteEntries(tree, child, depth + 1, lines);
}

std::vector<std::string> LayersEntries(CMainFrameWx* frame)
{
    std::vector<std::string> lines;
    if (frame->m_layersWnd != nullptr && frame->m_layersWnd->GetTreeCtrl() != nullptr)
        WriteEntries(frame->m_layersWnd->GetTreeCtrl(), frame->m_layersWnd->GetTreeCtrl()->GetRootItem(), 0, lines);
    return lines;
}

// Every entry of a menu bar as a user finds it: each menu's title and state, each entry's id,
// kind, label, help text, enabled and ticked state, by depth.
void DescribeMenu(wxMenu* menu, int depth, std::vector<std::string>& lines)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        lines.push_back(std::string(size_t(depth) * 2, ' ') +
                        wxString::Format("%d kind=%d label=%s help=%s enabled=%d ticked=%d", item->GetId(),
                                         int(item->GetKind()), item->GetItemLabel(), item->GetHelp(),
                                         item->IsEnabled(), item->IsCheckable() && item->IsChecked())
                            .ToStdString());
        if (item->GetSubMenu() != nullptr)
            DescribeMenu(item->GetSubMenu(), depth + 1, lines);
    }
}

std::vector<std::string> DescribeMenuBar(wxMenuBar* bar)
{
    std::vector<std::string> lines;
    for (size_t i = 0; bar != nullptr && i < bar->GetMenuCount(); ++i) {
        lines.push_back(wxString::Format("menu %s enabled=%d", bar->GetMenuLabel(i), bar->IsEnabledTop(i)).ToStdString());
        DescribeMenu(bar->GetMenu(i), 1, lines);
    }
    return lines;
}

// What a user's session leaves in a bar besides what the frame's updates set again: every
// label and help text, every entry disabled and every tick turned over.
void UseEveryEntry(wxMenu* menu)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (item->GetSubMenu() != nullptr)
            UseEveryEntry(item->GetSubMenu());
        item->SetItemLabel(item->GetItemLabel() + " used");
        item->SetHelp("used");
        if (item->IsCheckable())
            item->Check(!item->IsChecked());
        item->Enable(false);
    }
}

class MapOpenPaints : public MapFrameFixture
{
protected:
    // Opens the map as the Open command does and waits until the frame is idle with it; counts
    // the map window's paints and whether the frame held its paints as the open began.
    CVLTView* Open(const wxString& path)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        SeenPaints paints;
        wxDocument* doc = manager->CreateDocument(path, wxDOC_SILENT);
        heldDuringOpen = m_frames.front()->ArePaintsHeld();
        auto* view = doc != nullptr ? dynamic_cast<CVLTView*>(doc->GetFirstView()) : nullptr;
        paints.window = view != nullptr ? view->GetScrolledWindow() : nullptr;
        PumpUntil([&] { return view != nullptr && view->IsInitialized(); });
        Settle();
        mapPaints = paints.count;
        return view;
    }

    void CloseMaps()
    {
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
        PumpFor(100);
    }

    bool heldDuringOpen = false;
    int mapPaints = 0;
};

// The frame shows the same windows, panes and pixels in both states (points the toolkit places
// in its own time blanked in both), as the opens left it and after a repaint of the whole frame.
void ExpectSameFrame(CMainFrameWx* frame, FrameState& shown, FrameState& plain)
{
    ASSERT_TRUE(plain.pixels.IsOk());
    ASSERT_TRUE(shown.pixels.IsOk());
    ASSERT_TRUE(plain.repainted.IsOk());
    ASSERT_TRUE(shown.repainted.IsOk());
    for (FrameState* state : {&plain, &shown})
        for (wxImage* image : {&state->pixels, &state->repainted}) {
            Blank(*image, plain.unplaced);
            Blank(*image, shown.unplaced);
        }
    EXPECT_TRUE(shown.windows == plain.windows) << FirstDifferingLine(shown.windows, plain.windows);
    EXPECT_TRUE(shown.panes == plain.panes) << FirstDifferingLine(shown.panes, plain.panes);
    EXPECT_EQ(DifferingBytes(shown.repainted, plain.repainted), 0)
        << "the frame shows the same pixels either way; "
        << FirstDifference(frame, shown.repainted, plain.repainted);
    EXPECT_EQ(DifferingBytes(shown.pixels, plain.pixels), 0)
        << "as the opens left it too; " << FirstDifference(frame, shown.pixels, plain.pixels);
    EXPECT_EQ(DifferingBytes(shown.pixels, shown.repainted), 0)
        << "every window painted its area; " << FirstDifference(frame, shown.pixels, shown.repainted);
}

TEST_F(MapOpenPaints, AHeldOpenShowsWhatAnOpenPaintingAsItGoesShows)
{
    const wxString path = m_folder + "/open-paints.vlt";
    ASSERT_TRUE(WriteMap(path));
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));  // room for the map window beside the docked panes
    Settle();
    // a first open makes what the frame makes once (panels, the tools palette shown)
    ASSERT_NE(Open(path), nullptr);
    CloseMaps();

    frame->SetHoldPaintsOnOpen(false);
    ASSERT_NE(Open(path), nullptr);
    EXPECT_FALSE(heldDuringOpen);
    const int plainMapPaints = mapPaints;
    FrameState plain = Capture(frame);
    CloseMaps();

    frame->SetHoldPaintsOnOpen(true);
    CVLTView* view = Open(path);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(heldDuringOpen) << "the frame holds its paints from the making of the map's window";
    EXPECT_FALSE(frame->ArePaintsHeld()) << "and paints them once idle";
    EXPECT_EQ(mapPaints, 1) << "the map is painted once, not once per layout of the frame";
    EXPECT_GT(plainMapPaints, 1) << "the open painting as it goes paints the map once per layout";
    FrameState held = Capture(frame);

    ExpectSameFrame(frame, held, plain);
}

// The panes that catch up with an open at idle (the tool bars their buttons' states, the layers
// tree its rows' places, the status bar the zoom) do so before the held paints are let go: the
// open paints each of them once, the map's window once, and the frame shows what a repaint of it
// shows.
TEST_F(MapOpenPaints, AnOpenPaintsEveryPaneOnce)
{
    const wxString path = m_folder + "/open-paints.vlt";
    ASSERT_TRUE(WriteMap(path));
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    Settle();
    // the first open makes what the frame makes once; the second is a map opened with none open
    ASSERT_NE(Open(path), nullptr);
    CloseMaps();
    std::vector<wxWindow*> panes;
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        if (dynamic_cast<wxAuiToolBar*>(window) != nullptr && window->IsShownOnScreen())
            panes.push_back(window);
        for (wxWindow* child : window->GetChildren())
            collect(child);
    };
    collect(frame);
    ASSERT_GE(panes.size(), 3u) << "the frame's tool bars";
    ASSERT_NE(frame->m_layersWnd, nullptr);
    panes.push_back(frame->m_layersWnd->GetTreeCtrl());
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    panes.push_back(frame->GetStatusBar());
    std::vector<std::unique_ptr<SeenPaints>> seen;
    for (wxWindow* pane : panes) {
        seen.push_back(std::make_unique<SeenPaints>());
        seen.back()->window = pane;
    }
    ASSERT_NE(Open(path), nullptr);
    EXPECT_TRUE(heldDuringOpen);
    EXPECT_EQ(mapPaints, 1);
    for (size_t i = 0; i < panes.size(); ++i)
        EXPECT_EQ(seen[i]->count, 1) << panes[i]->GetClassInfo()->GetClassName() << " " << panes[i]->GetName()
                                     << " id " << panes[i]->GetId() << " is painted once by the open";
    seen.clear();
    FrameState opened = Capture(frame);
    ASSERT_TRUE(opened.pixels.IsOk());
    ASSERT_TRUE(opened.repainted.IsOk());
    Blank(opened.pixels, opened.unplaced);
    Blank(opened.repainted, opened.unplaced);
    EXPECT_EQ(DifferingBytes(opened.pixels, opened.repainted), 0)
        << FirstDifference(frame, opened.pixels, opened.repainted);
    CloseMaps();
}

TEST_F(MapOpenPaints, AnOpenWhileAnotherWindowHasTheFocusLeavesWhatARepaintShows)
{
    // the toolkit draws the frame's windows in other colours while another window is active (a
    // user's other program, a dialog): the open paints in those, and once the frame is active
    // again it shows what a repaint of all of it shows
    const wxString path = m_folder + "/open-paints.vlt";
    ASSERT_TRUE(WriteMap(path));
    CMainFrameWx* frame = MakeMapFrame();
    Settle();
    auto* other = new wxFrame(nullptr, wxID_ANY, "Other", frame->GetPosition() + wxPoint(-300, 0), wxSize(200, 150));
    other->Show();
    PumpUntil([other] { return other->IsShownOnScreen(); });
    viewtest::FocusTopLevel(other);
    PumpUntil([frame] { return !frame->IsActive(); }, 2000);
    EXPECT_FALSE(frame->IsActive());
    ASSERT_NE(Open(path), nullptr);
    other->Destroy();
    Settle();
    FrameState opened = Capture(frame);
    ASSERT_TRUE(opened.pixels.IsOk());
    ASSERT_TRUE(opened.repainted.IsOk());
    Blank(opened.pixels, opened.unplaced);
    Blank(opened.repainted, opened.unplaced);
    EXPECT_EQ(DifferingBytes(opened.pixels, opened.repainted), 0)
        << FirstDifference(frame, opened.pixels, opened.repainted);
    CloseMaps();
}

TEST_F(MapOpenPaints, NothingIsHeldWithoutAShownFrameOrWhenAnOpenFails)
{
    const wxString path = m_folder + "/open-paints.vlt";
    ASSERT_TRUE(WriteMap(path));
    CMainFrameWx* frame = MakeMapFrame();
    Settle();
    // a file that is no map: the open fails with a message, and the frame paints again
    const wxString broken = m_folder + "/broken.vlt";
    wxFFile(broken, "w").Write("not a map");
    {
        DialogScript script([](wxDialog*) { return int(wxID_OK); });
        EXPECT_EQ(wxDocManager::GetDocumentManager()->CreateDocument(broken, wxDOC_SILENT), nullptr);
        EXPECT_TRUE(frame->ArePaintsHeld()) << "the map's window was made before the file was read";
        Settle();
    }
    EXPECT_FALSE(frame->ArePaintsHeld());
    // a hidden frame holds nothing: it has nothing to paint
    frame->Hide();
    Settle();
    frame->HoldPaintsUntilIdle();
    EXPECT_FALSE(frame->ArePaintsHeld());
    frame->Show();
    Settle();
    frame->HoldPaintsUntilIdle();
    EXPECT_TRUE(frame->ArePaintsHeld());
    Settle();
    EXPECT_FALSE(frame->ArePaintsHeld());
}

TEST_F(MapOpenPaints, AnOpenFillsTheLayersTreeOnceWithWhatEachQueuedRebuildGives)
{
    // the opened map queues a rebuild as it is read and another as it becomes the active one:
    // the first is passed over, the tree the same as when both fill it
    const wxString path = m_folder + "/open-paints.vlt";
    ASSERT_TRUE(WriteMap(path));
    CMainFrameWx* frame = MakeMapFrame();
    Settle();
    frame->SetPassOverQueuedLayersRebuilds(false);
    int before = frame->GetLayersRebuilds();
    ASSERT_NE(Open(path), nullptr);
    const int plainRebuilds = frame->GetLayersRebuilds() - before;
    const std::vector<std::string> plain = LayersEntries(frame);
    CloseMaps();

    frame->SetPassOverQueuedLayersRebuilds(true);
    before = frame->GetLayersRebuilds();
    ASSERT_NE(Open(path), nullptr);
    EXPECT_EQ(frame->GetLayersRebuilds() - before, 1);
    EXPECT_EQ(plainRebuilds, 2) << "both queued rebuilds fill the tree when none is passed over";
    EXPECT_EQ(GetViewHost().queuedLayersRebuilds, 0);
    const std::vector<std::string> passed = LayersEntries(frame);
    ASSERT_GT(plain.size(), 40u) << "the tree lists the map's items";
    EXPECT_TRUE(passed == plain) << FirstDifferingLine(passed, plain);

    // a rebuild asked for in place (an import, an undo) always fills the tree, even with one queued
    GetViewHost().queuedLayersRebuilds = 1;
    before = frame->GetLayersRebuilds();
    wxCommandEvent now(UWM_UPDATE_LAYERS, 0);
    frame->ProcessWindowEvent(now);
    EXPECT_EQ(frame->GetLayersRebuilds() - before, 1);
    GetViewHost().queuedLayersRebuilds = 0;
}

// The thumbnail a bitmap's pixels, row by row (none without one).
std::vector<BYTE> ThumbnailBytes(Gdiplus::Bitmap* bitmap)
{
    std::vector<BYTE> bytes;
    if (bitmap == nullptr)
        return bytes;
    const UINT w = bitmap->GetWidth(), h = bitmap->GetHeight();
    Gdiplus::BitmapData data;
    Gdiplus::Rect all(0, 0, INT(w), INT(h));
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return bytes;
    for (UINT y = 0; y < h; ++y) {
        const BYTE* row = static_cast<const BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
        bytes.insert(bytes.end(), row, row + size_t(w) * 4);
    }
    bitmap->UnlockBits(&data);
    return bytes;
}

// The thumbnail a fresh pane of the mini map's size rebuilds from the whole image (in the bands
// chosen by the image's size, as the frame's pane draws it).
std::vector<BYTE> FreshPlainThumbnail(CMainFrameWx* frame, std::shared_ptr<Gdiplus::Bitmap> image)
{
    long long now = 0;
    CMiniMapWnd::SetClock([&now] { return now; });
    CMiniMapWnd::ResetThrottle();
    auto* pane = new CMiniMapWnd(frame);
    pane->SetClientSize(frame->m_miniMapWnd->GetClientSize());
    CAppData data;
    // the first update starts the throttle; the second rebuilds
    for (int i = 0; i < 2; ++i) {
        now += 1000;
        pane->SetMiniMap(image, Gdiplus::Rect(0, 0, 100, 100), data, false, Gdiplus::RectF(0, 0, 0, 0));
    }
    std::vector<BYTE> bytes = ThumbnailBytes(pane->GetThumbnail());
    pane->Destroy();
    CMiniMapWnd::SetClock(nullptr);
    Settle();
    return bytes;
}

// A map's first thumbnail is drawn beside the frame's first paint and taken by the mini map's
// update: it is the thumbnail an open without that drawing shows, and a fresh pane's full rebuild
// of the view's image, for seeded maps of several sizes opened one after another (a smaller one
// after a bigger one, too: the pane keeps the part it redrew from map to map).
TEST_F(MapOpenPaints, AnOpensThumbnailDrawnBesideThePaintIsTheOneItsUpdateDraws)
{
    struct Case {
        unsigned seed;
        wxSize size;
    };
    const Case cases[] = {{11, wxSize(1024, 1024)}, {12, wxSize(1024, 1024)}, {13, wxSize(1500, 1100)},
                          {14, wxSize(1600, 1200)}, {15, wxSize(1500, 1100)}, {16, wxSize(900, 1300)}};
    CMainFrameWx* frame = MakeMapFrame();
    Settle();
    ASSERT_NE(frame->m_miniMapWnd, nullptr);
    CViewHost& host = GetViewHost();
    const auto prepare = host.prepareMiniMap;
    ASSERT_TRUE(prepare);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << c.size.x << " x " << c.size.y);
        const wxString path = m_folder + wxString::Format("/thumb-%u.vlt", c.seed);
        ASSERT_TRUE(WriteMap(path, c.seed, c.size));
        std::vector<BYTE> shown[2];
        for (const bool prepared : {false, true}) {
            host.prepareMiniMap = prepared ? prepare : nullptr;
            const int taken = frame->m_miniMapWnd->GetPreparedRebuildsTaken();
            CVLTView* view = Open(path);
            ASSERT_NE(view, nullptr);
            PumpUntil([&] { return !MiniMapWaits(frame); });
            Settle();
            EXPECT_EQ(frame->m_miniMapWnd->GetPreparedRebuildsTaken() - taken, prepared ? 1 : 0);
            EXPECT_EQ(frame->m_miniMapWnd->GetSource(), view->GetViewBitmap());
            shown[prepared] = ThumbnailBytes(frame->m_miniMapWnd->GetThumbnail());
            ASSERT_FALSE(shown[prepared].empty());
            const std::vector<BYTE> fresh = FreshPlainThumbnail(frame, view->GetSharedViewBitmap());
            size_t differ = 0;
            for (size_t i = 0; i < std::min(fresh.size(), shown[prepared].size()); ++i)
                differ += fresh[i] != shown[prepared][i];
            EXPECT_TRUE(shown[prepared] == fresh)
                << (prepared ? "drawn beside the paint" : "drawn by the update") << ": " << differ << " of "
                << fresh.size() << " bytes differ";
            CloseMaps();
        }
        EXPECT_TRUE(shown[1] == shown[0]);
    }
    host.prepareMiniMap = prepare;
}

// The read's shortcuts (items made without the paths the read replaces, the defaults' translation
// looked up once, one selection-box matrix per thread, the boxes of regions, roads and point
// labels set on a thread while the read goes on) leave the frame's pixels and the layers tree as a
// read without them does.
TEST_F(MapOpenPaints, AnOpenTakingTheReadsShortcutsShowsWhatOneWithoutShows)
{
    const auto shortcuts = [](bool on) {
        CItem::LeavePathsToTheRead(on);
        CDefaults::HonourTranslationPins(on);
        CBoundingMagic::ShareMatrix(on);
        readboxes::SetOn(on, 1);
    };
    struct Restore {
        void (*set)(bool);
        ~Restore()
        {
            set(true);
            readboxes::SetOn(true);
        }
    } restore{+shortcuts};
    const wxString path = m_folder + "/open-paints.vlt";
    ASSERT_TRUE(WriteMap(path));
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    Settle();
    ASSERT_NE(Open(path), nullptr);
    CloseMaps();

    shortcuts(false);
    ASSERT_NE(Open(path), nullptr);
    FrameState plain = Capture(frame);
    const std::vector<std::string> plainTree = LayersEntries(frame);
    CloseMaps();

    shortcuts(true);
    ASSERT_NE(Open(path), nullptr);
    FrameState quick = Capture(frame);
    const std::vector<std::string> quickTree = LayersEntries(frame);
    ASSERT_GT(plainTree.size(), 40u) << "the tree lists the map's items";
    EXPECT_TRUE(quickTree == plainTree) << FirstDifferingLine(quickTree, plainTree);
    ExpectSameFrame(frame, quick, plain);
}

TEST_F(MapOpenPaints, AKeptMenuBarShowsWhatANewOneShows)
{
    const wxString path = m_folder + "/open-paints.vlt";
    ASSERT_TRUE(WriteMap(path));
    CMainFrameWx* frame = MakeMapFrame();
    wxFileHistory history;
    history.AddFileToHistory(m_folder + "/one.vlt");
    frame->SetRecentFileList(&history);
    struct Forget {
        CMainFrameWx* frame;
        ~Forget() { frame->SetRecentFileList(nullptr); }
    } forget{frame};
    Settle();
    // a first open makes what the frame makes once (panels, the tools palette shown)
    ASSERT_NE(Open(path), nullptr);
    CloseMaps();

    // the reference: new bars at each switch, a map joining the history while no map is open
    frame->SetKeepMenuBars(false);
    ASSERT_NE(Open(path), nullptr);
    CloseMaps();
    EXPECT_EQ(frame->GetKeptMenuBar(), nullptr);
    const std::vector<std::string> newClosed = DescribeMenuBar(frame->GetMenuBar());
    history.AddFileToHistory(m_folder + "/two.vlt");
    ASSERT_NE(Open(path), nullptr);
    const std::vector<std::string> newMenus = DescribeMenuBar(frame->GetMenuBar());
    FrameState plain = Capture(frame);
    CloseMaps();
    history.RemoveFileFromHistory(0);

    // kept bars: the open builds the bar with a map and keeps the one without; the close installs
    // that one again and keeps the bar with a map, used the while
    frame->SetKeepMenuBars(true);
    wxMenuBar* closed = frame->GetMenuBar();
    ASSERT_NE(Open(path), nullptr);
    wxMenuBar* opened = frame->GetMenuBar();
    EXPECT_NE(opened, closed);
    EXPECT_EQ(frame->GetKeptMenuBar(), closed);
    for (size_t i = 0; i < opened->GetMenuCount(); ++i) {
        opened->SetMenuLabel(i, opened->GetMenuLabel(i) + " used");
        UseEveryEntry(opened->GetMenu(i));
    }
    CloseMaps();
    EXPECT_EQ(frame->GetMenuBar(), closed);
    EXPECT_EQ(frame->GetKeptMenuBar(), opened);
    const std::vector<std::string> keptClosed = DescribeMenuBar(closed);
    history.AddFileToHistory(m_folder + "/two.vlt");
    ASSERT_NE(Open(path), nullptr);
    EXPECT_EQ(frame->GetMenuBar(), opened) << "the kept bar is installed again";
    EXPECT_EQ(frame->GetKeptMenuBar(), closed);
    EXPECT_EQ(history.GetMenus().GetCount(), 1u) << "only the installed bar's Recent Maps is kept";
    const std::vector<std::string> keptMenus = DescribeMenuBar(frame->GetMenuBar());
    FrameState kept = Capture(frame);

    ASSERT_GT(newMenus.size(), 150u);
    EXPECT_TRUE(keptMenus == newMenus) << FirstDifferingLine(keptMenus, newMenus);
    EXPECT_TRUE(keptClosed == newClosed) << FirstDifferingLine(keptClosed, newClosed);
    const wxMenuItem* recent = frame->GetMenuBar()->FindItem(8021);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetSubMenu()->GetMenuItemCount(), 2u) << "both maps of the history, once";
    ExpectSameFrame(frame, kept, plain);
    CloseMaps();
}

} // namespace
