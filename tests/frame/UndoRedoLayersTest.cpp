// Undo and redo give back the whole map: after a run of edits made with the pointer and the keys,
// undoing them all and redoing them all shows, after every redo, the document's bytes, the layers
// tree and the map's pixels that the state had before it was undone.
#include "VltPaths.h"
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>
#include "BarsOnAMap.h"
#include "ImportDriving.h"
#include "app/WxMyApp.h"
#include "dialogs/io/SVGImportDlg.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "archive/files/XMLArchive.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/MainFrameEvents.h"
#include "items/core/LayersItem.h"
#include "windows/LayersWnd.h"
#include "items/annotation/LabelItem.h"
#include "../../bench/MixedMap.h"
#include "items/landmass/ChildFactory.h"
#include "items/overland/RoadItem.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
}

namespace {

using Gdiplus::PointF;
using namespace barsonamap;

} // namespace

class UndoRedoLayers : public BarsOnAMap
{
protected:
    struct State {
        std::vector<std::uint8_t> bytes;
        std::string tree;
        wxImage pixels;
    };

    CCustomTreeCtrl* Tree() { return frame->m_layersWnd->GetTreeCtrl(); }

    // The tree as "label(eye)" lines, two spaces per level, expanded nodes marked "+"; an item
    // node whose address names no item of the map is marked "<stale>".
    std::string TreeDump()
    {
        std::ostringstream out;
        Dump(Tree()->GetRootItem(), 0, out);
        return out.str();
    }
    void Dump(wxTreeItemId node, int depth, std::ostringstream& out)
    {
        CCustomTreeCtrl* tree = Tree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c)) {
            CLayersItem entry;
            frame->m_layersWnd->GetItemParentage(c, &entry);
            const bool item = entry.GetItemPosition() >= 0 && entry.GetRootType() != LAYER_ROOT_GRID &&
                              entry.GetRootType() != LAYER_ROOT_SHORELINES && entry.GetItemType() != ITEM_NONE;
            const bool stale = item && ResolveLayersRecord(entry, *doc->DocVarsGetPointer()) == nullptr;
            out << std::string(std::size_t(depth) * 2, ' ') << tree->GetItemText(c) << "(" << tree->GetItemState(c)
                << ")" << (tree->IsExpanded(c) ? "+" : "") << (stale ? " <stale>" : "") << "\n";
            Dump(c, depth + 1, out);
        }
    }
    wxTreeItemId FindNode(const wxString& label, wxTreeItemId from = wxTreeItemId())
    {
        CCustomTreeCtrl* tree = Tree();
        if (!from.IsOk())
            from = tree->GetRootItem();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(from, cookie); c.IsOk(); c = tree->GetNextSibling(c)) {
            if (tree->GetItemText(c) == label)
                return c;
            if (wxTreeItemId found = FindNode(label, c); found.IsOk())
                return found;
        }
        return wxTreeItemId();
    }
    wxPoint LabelPoint(wxTreeItemId node)
    {
        Tree()->EnsureVisible(node);
        Settle();
        wxRect rect;
        Tree()->GetBoundingRect(node, rect, true);
        return Tree()->ClientToScreen(wxPoint(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2));
    }
    wxPoint EyePoint(wxTreeItemId node)
    {
        Tree()->EnsureVisible(node);
        Settle();
        wxRect rect;
        Tree()->GetBoundingRect(node, rect, false);
        const int y = rect.y + rect.height / 2;
        int first = -1, last = -1;
        for (int x = 0; x < Tree()->GetClientSize().x; ++x) {
            int flags = 0;
            if (Tree()->HitTest(wxPoint(x, y), flags) == node && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        EXPECT_GE(first, 0) << "no eye on the row";
        return Tree()->ClientToScreen(wxPoint((first + last) / 2, y));
    }
    // Every branch of the tree opened with a click on its button, as a user who looks for a row.
    void ExpandAll()
    {
        Tree()->ExpandAll();
        Settle();
    }

    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        PumpFor(80);
        Settle();
    }
    // The map's window at rest: the select tool, nothing selected, the pointer over the tree.
    void AtRest()
    {
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
        window->SetFocus();
        Key('d', wxMOD_CONTROL);
        MoveTo(Tree()->ClientToScreen(wxPoint(Tree()->GetClientSize().x - 4, Tree()->GetClientSize().y - 4)));
        PumpFor(300);
        Settle();
    }
    // The state as the user leaves it, the tree opened wide to look at it.
    State Record(bool open = true)
    {
        AtRest();
        if (open)
            ExpandAll();
        const wxRect area(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
        return State {DocumentBytes(doc->DocVarsGetPointer()), TreeDump(), viewtest::ReadScreen(area)};
    }
    void ExpectState(const State& expected, const std::string& what)
    {
        const State now = Record(false);
        bool held = false;
        for (int slot = 0; slot < doc->GetUpdateMgr()->GetDepth() && !held; ++slot) {
            const ArchiveBytes bytes = doc->GetUpdateMgr()->GetSlotBytes(slot);
            held = bytes.size() == expected.bytes.size() && std::equal(bytes.begin(), bytes.end(), expected.bytes.begin());
        }
        EXPECT_TRUE(now.bytes == expected.bytes) << what << ": the document's bytes differ (a slot holds them: " << held << ", sizes " << now.bytes.size() << " " << expected.bytes.size() << ")";
        EXPECT_EQ(now.tree, expected.tree) << what;
        const long differing = viewtest::DifferingPixels(now.pixels, expected.pixels);
        EXPECT_EQ(differing, 0) << what << ": the map's pixels differ";
        wxString shots;
        if (differing != 0 && wxGetEnv("VLT_SHOT_DIR", &shots)) {
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
                wxImage::AddHandler(new wxPNGHandler);
            now.pixels.SaveFile(shots + "/" + what + "-now.png", wxBITMAP_TYPE_PNG);
            expected.pixels.SaveFile(shots + "/" + what + "-expected.png", wxBITMAP_TYPE_PNG);
        }
        EXPECT_EQ(now.tree.find("<stale>"), std::string::npos) << what << "\n" << now.tree;
    }

    void Road(std::initializer_list<PointF> points)
    {
        Tool(TOOL_ROAD, TOOL_TYPE_CREATE);
        for (PointF p : points)
            ClickMap(p);
    }
    void Label(PointF at, const char* text)
    {
        Tool(TOOL_LABEL, TOOL_TYPE_CREATE);
        ClickMap(at);
        wxUIActionSimulator().Text(text);
        PumpFor(100);
        ClickMap(PointF(960, 760));
    }
};

TEST_F(UndoRedoLayers, TenEditsUndoneAndRedoneGiveBackTheMapTheTreeAndThePicture)
{
    Open();
    ExpandAll();
    std::vector<State> states {Record()};
    // a region, two labels, four roads
    Tool(TOOL_REGION, TOOL_TYPE_CREATE);
    for (PointF p : {PointF(100, 100), PointF(400, 110), PointF(380, 400), PointF(120, 380)})
        ClickMap(p);
    states.push_back(Record());
    ASSERT_EQ(Items(ITEM_REGION).size(), 1u);
    Label(PointF(500, 150), "North");
    states.push_back(Record());
    Label(PointF(500, 450), "South");
    states.push_back(Record());
    ASSERT_EQ(Items(ITEM_LABEL).size(), 2u);
    const PointF roads[4][3] = {{{50, 500}, {300, 560}, {600, 520}},
                                {{80, 650}, {350, 700}, {700, 640}},
                                {{600, 80}, {700, 250}, {900, 300}},
                                {{650, 450}, {800, 600}, {950, 560}}};
    for (const auto& road : roads) {
        Road({road[0], road[1], road[2]});
        states.push_back(Record());
    }
    ASSERT_EQ(Items(ITEM_ROAD).size(), 4u);
    ExpandAll();
    // the region hidden with its eye
    const wxTreeItemId region = FindNode(Items(ITEM_REGION).front()->GetProperties()->m_name.GetName());
    ASSERT_TRUE(region.IsOk()) << TreeDump();
    ClickScreen(EyePoint(region));
    states.push_back(Record());
    EXPECT_FALSE(Items(ITEM_REGION).front()->GetVisibility());
    // a road locked, another moved forward, each chosen in the tree
    ClickScreen(LabelPoint(FindNode(Items(ITEM_ROAD)[1]->GetProperties()->m_name.GetName())));
    window->SetFocus();
    Key('2', wxMOD_CONTROL);
    states.push_back(Record());
    ClickScreen(LabelPoint(FindNode(Items(ITEM_ROAD)[0]->GetProperties()->m_name.GetName())));
    window->SetFocus();
    Key('f', wxMOD_CONTROL);
    states.push_back(Record());
    ASSERT_EQ(states.size(), 11u);
    for (std::size_t i = 1; i < states.size(); ++i)
        ASSERT_FALSE(states[i].bytes == states[i - 1].bytes) << "edit " << i << " changed nothing";

    for (std::size_t i = states.size() - 1; i-- > 0;) {
        window->SetFocus();
        Key('z', wxMOD_CONTROL);
        ExpectState(states[i], "undo to state " + std::to_string(i));
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        window->SetFocus();
        Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
        ExpectState(states[i], "redo to state " + std::to_string(i));
    }
}

// ---------------------------------------------------------------- the tree after an import

namespace {

} // namespace

struct ImportCase {
    const char* name;
    int newMapKind;   // the frame's new-map event: 4 an SVG drawing, 5 a shape file
    const char* file;
    bool inView;   // the imported items land inside the map's window
};

class TreeAfterImport : public UndoRedoLayers, public ::testing::WithParamInterface<ImportCase>
{
};

// The tree lists the map's items and overlays after the import, its undo and its redo, with what
// the user had open still open; the map's window shows the new landmasses at once.
TEST_P(TreeAfterImport, ListsEveryItemAndOverlayAndKeepsWhatWasOpen)
{
    const ImportCase& c = GetParam();
    Open();
    Road({PointF(100, 500), PointF(300, 560), PointF(500, 520)});
    AtRest();
    ExpandAll();
    const std::string before = TreeDump();
    for (const char* root : {"Shorelines(", "Grid(", "Projection(", "Border("})
        ASSERT_NE(before.find("\n" + std::string(root)), std::string::npos) << before;
    const std::size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();

    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, wxString(VLT_TEST_DATA_DIR) + "/io/" + c.file);
            return int(wxID_NONE);
        }
        if (auto* svg = dynamic_cast<CSVGImportDlg*>(dialog)) {
            PressRadio(svg->CurrentMapButton());
            // both paths as landmasses, the kind each path is offered first
            return int(wxID_OK);
        }
        if (auto* shapes = dynamic_cast<CImportShapeDlg*>(dialog)) {
            PressRadio(shapes->CurrentMapButton());
            shapes->PercentField()->SetValue("10000");
            shapes->CallAfter([shapes] {
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(shapes->FindWindow(wxID_OK));
                shapes->ProcessWindowEvent(ok);
            });
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    const wxRect area(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    const wxImage unchanged = viewtest::ReadScreen(area);
    wxCommandEvent event(UWM_NEW_MAP, 0);
    event.SetInt(c.newMapKind);
    frame->GetEventHandler()->AddPendingEvent(event);
    ASSERT_TRUE(PumpUntil([&] { return doc->DocVarsGetPointer()->m_landmasses.size() > landmasses; }, 20000))
        << "dialogs: " << wxJoin(wxArrayString(script.seen.size(), script.seen.data()), ',') << " " << (script.messages.empty() ? wxString() : script.messages.front());
    Settle();
    ASSERT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 1u) << "into the open map";
    // the map shows the imported items at once: its window as a whole new drawing of the map draws it
    MoveTo(Tree()->ClientToScreen(wxPoint(Tree()->GetClientSize().x - 4, Tree()->GetClientSize().y - 4)));
    PumpFor(300);
    Settle();
    const wxImage shown = viewtest::ReadScreen(area);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    window->Refresh();
    window->Update();
    Settle();
    const wxImage repainted = viewtest::ReadScreen(area);
    if (c.inView) {
        ASSERT_GT(viewtest::DifferingPixels(repainted, unchanged), 0) << "the import drew nothing in the window";
    }
    EXPECT_EQ(viewtest::DifferingPixels(shown, repainted), 0) << "the window still shows the map before the import";

    const auto check = [&](const std::string& what) {
        const std::string tree = TreeDump();
        for (const char* root : {"Shorelines(", "Grid(", "Projection(", "Border("})
            EXPECT_NE(tree.find("\n" + std::string(root)), std::string::npos) << what << ": no " << root << "\n" << tree;
        EXPECT_EQ(tree.find("<stale>"), std::string::npos) << what << "\n" << tree;
        // what was open stays open: the canvas, its roads, the overlay roots
        for (const char* open : {"Canvas(1)+", "  Roads(1)+", "Shorelines(0)+", "Grid(0)+"})
            EXPECT_NE(tree.find(open), std::string::npos) << what << ": " << open << " closed\n" << tree;
        // one node for each landmass the map holds besides the base
        const wxTreeItemId branch = FindNode("Landmasses");
        ASSERT_TRUE(branch.IsOk()) << what << "\n" << tree;
        EXPECT_EQ(Tree()->GetChildrenCount(branch, false), doc->DocVarsGetPointer()->m_landmasses.size() - 1) << what;
    };
    check("after the import");
    window->SetFocus();
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), landmasses);
    EXPECT_EQ(FindNode("Landmasses").IsOk(), landmasses > 1);
    EXPECT_EQ(TreeDump().find("<stale>"), std::string::npos) << TreeDump();
    window->SetFocus();
    Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
    check("after undo and redo");
}

INSTANTIATE_TEST_SUITE_P(Files, TreeAfterImport,
                         ::testing::Values(ImportCase {"Svg", 4, "Coast.svg", true},
                                           ImportCase {"Shapes", 5, "nc.shp", false}),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- the tree's context menu

namespace {

// The popup menu the program opens while it exists, and a user's choice in it: the states of
// its commands are read once it is open, the command chosen, and the menu closed with Escape.
class PopupChoice : public wxEventFilter
{
public:
    explicit PopupChoice(int choose) : m_choose(choose) { wxEvtHandler::AddFilter(this); }
    ~PopupChoice() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN && !opened) {
            auto& open = static_cast<wxMenuEvent&>(event);
            if (wxMenu* menu = open.GetMenu(); menu != nullptr && menu->FindItem(8063) != nullptr) {
                opened = true;
                wxTheApp->CallAfter([this, menu] { Choose(menu); });
            }
        }
        return Event_Skip;
    }
    bool opened = false;
    std::map<int, bool> enabled;

private:
    void Choose(wxMenu* menu)
    {
        PumpFor(100);
        for (int id : {int(wxID_CUT), int(wxID_COPY), 8030, 8063, 8067})
            if (wxMenuItem* item = menu->FindItem(id))
                enabled[id] = item->IsEnabled();
        if (m_choose != 0 && enabled[m_choose])
            menu->SendEvent(m_choose, menu->FindItem(m_choose)->IsCheckable() ? 1 : -1);
        wxUIActionSimulator().Char(WXK_ESCAPE);
    }
    int m_choose;
};

} // namespace

// A right click on a road's row offers the map's commands for that road, and Lock In Place
// chosen there locks it, as the Edit menu does; the row then shows the lock.
TEST_F(UndoRedoLayers, TheTreesMenuOffersTheCommandsOfTheClickedItemAndLocksIt)
{
    Open();
    Road({PointF(100, 500), PointF(300, 560), PointF(500, 520)});
    AtRest();
    Road({PointF(100, 200), PointF(300, 260), PointF(500, 220)});
    AtRest();
    ExpandAll();
    ASSERT_EQ(Items(ITEM_ROAD).size(), 2u);
    CItem* road = Items(ITEM_ROAD)[1];
    const wxTreeItemId node = FindNode(road->GetProperties()->m_name.GetName());
    ASSERT_TRUE(node.IsOk()) << TreeDump();
    EXPECT_EQ(Tree()->GetItemImage(node), -1) << "no lock shown on a free road";
    // the right click itself picks the row, as it does on the map
    PopupChoice popup(8063);
    MoveTo(LabelPoint(node));
    wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
    PumpUntil([&] { return popup.opened && !popup.enabled.empty(); }, 5000);
    Settle();
    ASSERT_TRUE(popup.opened) << "no menu on the row";
    EXPECT_TRUE(Tree()->IsSelected(node));
    for (int id : {int(wxID_CUT), int(wxID_COPY), 8030, 8063, 8067})
        EXPECT_TRUE(popup.enabled[id]) << "command " << id << " is disabled for the selected road";
    road = Items(ITEM_ROAD)[1];
    EXPECT_TRUE(road->GetLockStatus()) << "Lock In Place did nothing";
    EXPECT_EQ(doc->GetUndoString(), "Undo Lock Road");
    const wxTreeItemId locked = FindNode(road->GetProperties()->m_name.GetName());
    ASSERT_TRUE(locked.IsOk());
    EXPECT_EQ(Tree()->GetItemImage(locked), 0) << "the row shows the lock";
    EXPECT_EQ(Tree()->GetItemImage(FindNode(Items(ITEM_ROAD)[0]->GetProperties()->m_name.GetName())), -1);
    // undone, the row shows the road free again; redone, locked again
    window->SetFocus();
    Key('z', wxMOD_CONTROL);
    EXPECT_FALSE(Items(ITEM_ROAD)[1]->GetLockStatus());
    EXPECT_EQ(Tree()->GetItemImage(FindNode(Items(ITEM_ROAD)[1]->GetProperties()->m_name.GetName())), -1);
    window->SetFocus();
    Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(Items(ITEM_ROAD)[1]->GetLockStatus());
    EXPECT_EQ(Tree()->GetItemImage(FindNode(Items(ITEM_ROAD)[1]->GetProperties()->m_name.GetName())), 0);
}

// ---------------------------------------------------------------- a seeded walk

namespace {

// A 900 x 700 map of seeded roads, regions and labels on its base landmass, saved to the path.
bool WriteWalkMap(const wxString& path, unsigned seed)
{
    CVizOdirazaDoc doc;
    CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(900, 700));
    std::mt19937 random(seed);
    const auto at = [&] {
        return PointF(float(60 + random() % 700), float(60 + random() % 500));
    };
    for (int i = 0; i < 12; ++i) {
        const PointF p = at();
        const float s = float(40 + random() % 120);
        if (i % 3 == 0) {
            auto* road = new CRoadItem();
            road->SetPolyline({p, PointF(p.X + s, p.Y + s * 0.3f), PointF(p.X + s * 1.5f, p.Y - s * 0.4f)});
            road->SetItemID(CItem::GetNewUniqueID());
            base->GetItemArrayForItem(ITEM_ROAD)->push_back(road);
        } else if (i % 3 == 1) {
            auto* label = new CLabelItem();
            label->SetText(wxString::Format("Place %d", i));
            label->SetPosition(p, true);
            label->SetItemID(CItem::GetNewUniqueID());
            base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        } else {
            const PointF corners[] = {p, {p.X + s, p.Y + s * 0.2f}, {p.X + s * 0.7f, p.Y + s}, {p.X, p.Y + s * 0.8f}};
            Gdiplus::GraphicsPath outline;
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

} // namespace

class UndoRedoWalk : public UndoRedoLayers
{
protected:
    void TearDown() override
    {
        GetVltApp()->SetMainFrameForTesting(nullptr);
        UndoRedoLayers::TearDown();
    }
    void OpenFile(const wxString& path)
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1700, 1000));
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_TRUE(PumpUntil([&] { return view != nullptr && view->IsInitialized(); }));
        Settle();
        window = view->GetScrolledWindow();
        view->ZoomTo(PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        SetMainFrameTargetForTesting(frame);
        // the items' removals and additions reach the layers tree through the program's main frame
        GetVltApp()->SetMainFrameForTesting(frame);
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
        MoveTo(Tree()->ClientToScreen(wxPoint(Tree()->GetClientSize().x - 4, Tree()->GetClientSize().y - 4)));
        PumpFor(300);
        Settle();
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        Settle();
    }
    // Whether the menus show the command enabled, as their update handlers decide.
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }
    // The state with nothing selected (Edit, Deselect), the tree opened wide or as it is.
    State Now(bool open)
    {
        Menu(8029);
        if (open)
            ExpandAll();
        Settle();
        const wxRect area(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
        return State {DocumentBytes(doc->DocVarsGetPointer()), TreeDump(), viewtest::ReadScreen(area)};
    }
    // The item rows of the tree (rows under a branch of the canvas, with no rows of their own).
    std::vector<wxTreeItemId> ItemRows()
    {
        std::vector<wxTreeItemId> rows;
        const std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId node) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = Tree()->GetFirstChild(node, cookie); c.IsOk(); c = Tree()->GetNextSibling(c)) {
                CLayersItem entry;
                frame->m_layersWnd->GetItemParentage(c, &entry);
                if (entry.GetItemPosition() >= 0 && entry.GetItemType() != ITEM_NONE &&
                    (entry.GetRootType() == LAYER_ROOT_NONE || entry.GetRootType() == LAYER_ROOT_CANVAS))
                    rows.push_back(c);
                walk(c);
            }
        };
        walk(Tree()->GetRootItem());
        return rows;
    }
};

// A hundred seeded steps of edits made through the layers tree and the menus, undos and redos:
// after every undo and redo the map, the tree and the picture are those the state had.
class UndoRedoSeededWalk : public UndoRedoWalk, public ::testing::WithParamInterface<unsigned> {};

TEST_P(UndoRedoSeededWalk, SeededEditsUndosAndRedosGiveBackEveryState)
{
    const unsigned seed = GetParam();
    const wxString path = m_folder + "/walk.vlt";
    ASSERT_TRUE(WriteWalkMap(path, seed));
    OpenFile(path);
    if (HasFatalFailure())
        return;
    std::mt19937 random(seed);
    std::vector<State> states {Now(true)};
    std::size_t at = 0;
    // the edits: layer order, lock, flip, rotate, delete, copy and paste, hide or show
    const int commands[] = {8056, 8057, 8058, 8059, 8063, 8035, 8037, 8030, 8026, 0};
    int edits = 0, undos = 0, redos = 0;
    for (int step = 0; step < 100; ++step) {
        const int roll = int(random() % 4);
        const std::string where = "step " + std::to_string(step) + " (seed " + std::to_string(seed) + ")";
        if (roll == 0 && at > 0) {
            Menu(8023);
            --at;
            ++undos;
            ExpectState(states[at], where + ": undo to state " + std::to_string(at));
            continue;
        }
        if (roll == 1 && at + 1 < states.size()) {
            Menu(8024);
            ++at;
            ++redos;
            ExpectState(states[at], where + ": redo to state " + std::to_string(at));
            continue;
        }
        const std::vector<wxTreeItemId> rows = ItemRows();
        if (rows.empty())
            continue;
        const wxTreeItemId row = rows[random() % rows.size()];
        const int command = commands[random() % std::size(commands)];
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        const wxString undoBefore = doc->GetUndoString();
        if (command == 0) {
            // the row's eye clicked: the tree turns it, then the layers window hears of it
            wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, Tree(), row);
            Tree()->GetEventHandler()->ProcessEvent(click);
            Settle();
        } else {
            Tree()->UnselectAll();
            Tree()->SelectItem(row);
            Settle();
            // only a command the menu shows enabled can be chosen
            if (!Enabled(command))
                continue;
            Menu(command);
            if (command == 8026)
                Menu(wxID_PASTE);
        }
        if (DocumentBytes(doc->DocVarsGetPointer()) == before) {
            // nothing to do for that row (a lone label flipped): no step either
            EXPECT_EQ(doc->GetUndoString(), undoBefore) << where << ": command " << command << " changed nothing";
            continue;
        }
        states.resize(at + 1);
        states.push_back(Now(true));
        EXPECT_EQ(states.back().tree.find("<stale>"), std::string::npos)
            << where << ": command " << command << " on " << Tree()->GetItemText(row) << ", regions " << Items(ITEM_REGION).size() << ", roads " << Items(ITEM_ROAD).size() << "\n" << states.back().tree;
        ++at;
        ++edits;
    }
    EXPECT_GT(edits, 20);
    EXPECT_GT(undos, 10);
    EXPECT_GT(redos, 10);
}

// Seed 11 hides the only region and a last label: the branches' eyes after the rebuilds of undo
// and redo must read as before.
INSTANTIATE_TEST_SUITE_P(Seeds, UndoRedoSeededWalk, ::testing::Values(20261230u, 11u));

// A command that finds nothing to change records no step: the front-most region moved forward
// or sent to the front, a lone label flipped (it keeps its place and its text). The undo that
// follows takes back the edit before them.
// An undo and a redo while another item is selected in the layers tree: the selection is dropped
// on the way, and its box goes from the map with it (the step's own area lies elsewhere).
TEST_F(UndoRedoWalk, AnUndoWithAnotherItemSelectedLeavesNoSelectionBoxBehind)
{
    const wxString path = m_folder + "/boxes.vlt";
    ASSERT_TRUE(WriteWalkMap(path, 11));
    OpenFile(path);
    if (HasFatalFailure())
        return;
    const auto rowsOf = [&](ItemType kind) {
        std::vector<wxTreeItemId> found;
        for (const wxTreeItemId& row : ItemRows()) {
            CLayersItem entry;
            frame->m_layersWnd->GetItemParentage(row, &entry);
            if (entry.GetItemType() == kind)
                found.push_back(row);
        }
        return found;
    };
    const auto select = [&](wxTreeItemId row) {
        Tree()->UnselectAll();
        Tree()->SelectItem(row);
        Settle();
    };
    std::vector<State> states {Now(true)};
    const std::vector<wxTreeItemId> regions = rowsOf(ITEM_REGION);
    ASSERT_FALSE(regions.empty());
    select(regions.front());
    Menu(8037);   // a region rotated clockwise: a step of its own
    states.push_back(Now(true));
    ASSERT_FALSE(states[1].bytes == states[0].bytes);
    for (const bool undo : {true, false}) {
        for (const wxTreeItemId& road : rowsOf(ITEM_ROAD)) {
            select(road);
            Menu(undo ? 8023 : 8024);
            ExpectState(states[undo ? 0 : 1], std::string(undo ? "undo" : "redo") + " with a road selected");
            Menu(undo ? 8024 : 8023);
            ExpectState(states[undo ? 1 : 0], "and back");
        }
    }
}

TEST_F(UndoRedoWalk, ACommandThatChangesNothingRecordsNoStep)
{
    const wxString path = m_folder + "/order.vlt";
    ASSERT_TRUE(WriteWalkMap(path, 7));
    OpenFile(path);
    if (HasFatalFailure())
        return;
    // the row of that kind with the highest (front) or lowest item position
    const auto rowOf = [&](ItemType kind, bool front) {
        wxTreeItemId found;
        int position = front ? -1 : 1 << 30;
        for (const wxTreeItemId& row : ItemRows()) {
            CLayersItem entry;
            frame->m_layersWnd->GetItemParentage(row, &entry);
            if (entry.GetItemType() == kind &&
                (front ? entry.GetItemPosition() > position : entry.GetItemPosition() < position)) {
                position = entry.GetItemPosition();
                found = row;
            }
        }
        return found;
    };
    const auto select = [&](wxTreeItemId row) {
        ASSERT_TRUE(row.IsOk());
        Menu(8029);
        Tree()->UnselectAll();
        Tree()->SelectItem(row);
        Settle();
    };
    const std::vector<std::uint8_t> start = DocumentBytes(doc->DocVarsGetPointer());
    select(rowOf(ITEM_REGION, false));
    Menu(8037);   // the back-most region rotated clockwise: a step
    const std::vector<std::uint8_t> rotated = DocumentBytes(doc->DocVarsGetPointer());
    ASSERT_FALSE(rotated == start);
    const wxString undoText = doc->GetUndoString();
    const struct {
        ItemType kind;
        int command;
    } cases[] = {{ITEM_REGION, 8056}, {ITEM_REGION, 8058}, {ITEM_LABEL, 8035}};
    for (const auto& c : cases) {
        select(rowOf(c.kind, true));
        Menu(c.command);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == rotated) << "command " << c.command;
        EXPECT_EQ(doc->GetUndoString(), undoText) << "command " << c.command;
    }
    Menu(8029);
    Menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == start) << "the undo takes back the rotation";
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
}
