// The layers window's full rebuild (ClearTree, then AddLandmasstoTree per landmass) of maps of
// 1,000 and 10,000 items (five landmasses with roads, labels and closed areas holding two walls
// with a door each) against filling a plain wxTreeCtrl with the same labels in the same shape,
// both frozen while filled, in the same run. The ratio must not grow with the count. A second
// reference fills a plain tree that shows eyes too (a state image set on every node, which makes
// the toolkit measure the node's text at once), the toolkit's own cost of an eye per node.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/init.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "controls/CustomTreeCtrl.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/core/parent/ParentItem.h"
#include "properties/ItemProperties.h"
#include "windows/LayersWnd.h"

namespace {

// BuildMap splits by whole-number division, so a map holds exactly the asked count only when it
// divides evenly by this and by the shares below it, as 1,000 and 10,000 do.
constexpr int kLandmasses = 5;

// Owns its landmasses. The shape stays empty until RecordShape reads it off the layers tree, and a
// parent's index is always lower than its children's, which FillPlain relies on.
struct Map {
    std::vector<std::unique_ptr<CLandmassItem>> landmasses;
    // The filled tree's shape: each node's parent (an index into this list, -1 for the root's
    // children) and label, in the order they were made.
    std::vector<std::pair<int, wxString>> shape;
};

// The benchmark functions receive only their state, so they reach the windows through these
// pointers. The frame is the parent of the other three and takes them with it when it is
// destroyed.
wxFrame* frame = nullptr;
CLayersWnd* layers = nullptr;
wxTreeCtrl* plain = nullptr;
wxTreeCtrl* plainEyes = nullptr;
Map maps[2];   // 1,000 and 10,000 items

// A label carries its name as its text, the other kinds in their name property.
CItem* Child(ItemType kind, const wxString& name)
{
    CItem* child = CreateChildOfKind(kind);
    if (kind == ITEM_LABEL)
        static_cast<CLabelItem*>(child)->SetText(name);
    else
        child->GetProperties()->m_name.Set(name);
    return child;
}

// Five landmasses, each with a fifth of the items: 30 % roads, 30 % labels, the rest closed
// areas of five items each (the area, two walls, a door in each wall).
void BuildMap(Map& map, int items)
{
    // For 1,000 items: 200 per landmass, 60 roads, 60 labels and (200 - 60 - 60) / 5 = 16 areas,
    // and 60 + 60 + 16 * 5 gives the 200 back. For 10,000: 600, 600 and 160 areas.
    const int perLandmass = items / kLandmasses;
    const int roads = perLandmass * 3 / 10, labels = perLandmass * 3 / 10;
    const int areas = (perLandmass - roads - labels) / 5;
    // One number runs through all kinds and landmasses, so no two of these items share a label.
    int serial = 0;
    for (int l = 0; l < kLandmasses; ++l) {
        auto* landmass = new CLandmassItem();
        landmass->baseLandmass = l == 0;
        landmass->properties.m_name.Set(wxString::Format("Landmass %d", l));
        for (int i = 0; i < roads; ++i)
            landmass->lists[ITEM_ROAD].push_back(Child(ITEM_ROAD, wxString::Format("Road number %d", ++serial)));
        for (int i = 0; i < labels; ++i)
            landmass->lists[ITEM_LABEL].push_back(Child(ITEM_LABEL, wxString::Format("Label text %d", ++serial)));
        for (int i = 0; i < areas; ++i) {
            CItem* area = Child(ITEM_CLOSED_AREA, wxString::Format("Closed area %d", ++serial));
            for (int w = 0; w < 2; ++w) {
                CItem* wall = Child(ITEM_WALL, wxString::Format("Wall %d", ++serial));
                // The casts are unchecked: they need the factory to make walls and closed areas as
                // parent items.
                static_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(
                    Child(ITEM_DOOR_WINDOW, wxString::Format("Door %d", ++serial)));
                static_cast<CParentItem*>(area)->GetItemArrayForItem(ITEM_WALL)->push_back(wall);
            }
            landmass->lists[ITEM_CLOSED_AREA].push_back(area);
        }
        // From here the map owns the landmass and, through its lists, the items were reached from
        // it alone.
        map.landmasses.emplace_back(landmass);
    }
}

// Clearing comes first, so a timed pass also pays for removing the nodes that the previous fill
// left.
void Rebuild(const Map& map)
{
    layers->ClearTree(false);
    for (const auto& landmass : map.landmasses)
        layers->AddLandmasstoTree(landmass.get());
}

// Fills the layers tree once, untimed, and copies its nodes in the order a depth-first walk meets
// them. A top node A with children A1 and A2, followed by B, becomes (-1, A), (0, A1), (0, A2),
// (-1, B). Needs the layers window and a built map.
void RecordShape(Map& map)
{
    Rebuild(map);
    map.shape.clear();
    wxTreeCtrl* tree = layers->GetTreeCtrl();
    std::vector<std::pair<wxTreeItemId, int>> stack;
    wxTreeItemIdValue cookie;
    // The root itself is not recorded; -1 stands for it. Siblings are followed without the cookie,
    // so one cookie can serve every GetFirstChild call.
    for (wxTreeItemId c = tree->GetFirstChild(tree->GetRootItem(), cookie); c.IsOk(); c = tree->GetNextSibling(c))
        stack.emplace_back(c, -1);
    // Depth first, each node before its children.
    std::vector<std::pair<wxTreeItemId, int>> order(stack.rbegin(), stack.rend());
    while (!order.empty()) {
        // Copied out, not referenced, because pop_back ends the life of the entry.
        const auto [node, parent] = order.back();
        order.pop_back();
        // Taken before the node is added, so it is the node's own position, which its children
        // then store as their parent.
        const int index = int(map.shape.size());
        map.shape.emplace_back(parent, tree->GetItemText(node));
        std::vector<wxTreeItemId> children;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c))
            children.push_back(c);
        // Pushed last to first, so that the first child is popped next and the siblings keep their
        // order.
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            order.emplace_back(*c, index);
    }
}

// Replays the shape in one pass: made runs parallel to it, so a parent's index finds a node that
// has already been appended. Deleting the old nodes falls inside the timed pass, as clearing does
// in Rebuild.
void FillPlain(wxTreeCtrl* tree, const Map& map, bool eyes)
{
    tree->Freeze();
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot(wxString());
    std::vector<wxTreeItemId> made;
    made.reserve(map.shape.size());
    for (const auto& [parent, label] : map.shape) {
        made.push_back(tree->AppendItem(parent < 0 ? root : made[size_t(parent)], label));
        if (eyes)
            tree->SetItemState(made.back(), 1);
    }
    tree->Thaw();
}

// An argument of 1000 picks the first map and any other value the second. The node count reported
// is that of the recorded shape, the same for all three benchmarks.
void LayersRebuild(benchmark::State& state)
{
    const Map& map = maps[state.range(0) == 1000 ? 0 : 1];
    for (auto _ : state)
        Rebuild(map);
    state.counters["nodes"] = double(map.shape.size());
}

void PlainFill(benchmark::State& state)
{
    const Map& map = maps[state.range(0) == 1000 ? 0 : 1];
    for (auto _ : state)
        FillPlain(plain, map, false);
    state.counters["nodes"] = double(map.shape.size());
}

void PlainFillWithEyes(benchmark::State& state)
{
    const Map& map = maps[state.range(0) == 1000 ? 0 : 1];
    for (auto _ : state)
        FillPlain(plainEyes, map, true);
    state.counters["nodes"] = double(map.shape.size());
}

} // namespace

// The benchmark library goes first and takes its own flags out of argv before the toolkit reads
// it. GDI+ is started before any landmass is made.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);

    frame = new wxFrame(nullptr, wxID_ANY, "layers", wxPoint(0, 0), wxSize(800, 700));
    wxTheApp->SetTopWindow(frame);
    layers = new CLayersWnd(frame, CLayersWnd::kWindowId, wxPoint(0, 0), wxSize(320, 680));
    layers->SetSize(0, 0, 320, 680);
    plain = new wxTreeCtrl(frame, wxID_ANY, wxPoint(400, 0), wxSize(320, 680),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_HIDE_ROOT);
    // Same size and style as the other plain tree, so that only the state images set them apart.
    plainEyes = new wxTreeCtrl(frame, wxID_ANY, wxPoint(400, 0), wxSize(320, 680),
                               wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_HIDE_ROOT);
    {
        auto* images = new wxImageList(16, 16, true, 2);
        for (const wxColour& colour : {*wxLIGHT_GREY, *wxBLUE}) {
            wxImage image(16, 16);
            image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
            images->Add(wxBitmap(image));
        }
        // The tree takes ownership of the list, so it is not deleted here. Its two images make
        // state 1, which FillPlain sets, a valid index.
        plainEyes->AssignStateImageList(images);
    }
    frame->Show();
    // Lets the frame's first show and paint events run out before anything is built or timed.
    for (int i = 0; i < 30; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    BuildMap(maps[0], 1000);
    BuildMap(maps[1], 10000);
    RecordShape(maps[0]);
    RecordShape(maps[1]);
    std::printf("nodes: %zu and %zu\n", maps[0].shape.size(), maps[1].shape.size());

    // The arguments must stay in step with the choice of map in the benchmark functions and with
    // the names in the ratios below.
    for (auto* bench : {benchmark::RegisterBenchmark("LayersRebuild", LayersRebuild),
                        benchmark::RegisterBenchmark("PlainFill", PlainFill),
                        benchmark::RegisterBenchmark("PlainFillWithEyes", PlainFillWithEyes)})
        bench->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.PrintRatio("layers rebuild / plain tree fill, 1,000 items", "LayersRebuild/1000", "PlainFill/1000");
    reporter.PrintRatio("layers rebuild / plain tree fill, 10,000 items (aim under 20)", "LayersRebuild/10000",
                        "PlainFill/10000");
    reporter.PrintRatio("layers rebuild / plain tree with eyes, 1,000 items", "LayersRebuild/1000",
                        "PlainFillWithEyes/1000");
    reporter.PrintRatio("layers rebuild / plain tree with eyes, 10,000 items", "LayersRebuild/10000",
                        "PlainFillWithEyes/10000");
    // A ratio that is not positive skips the growth line, which also keeps the division from a
    // zero. Ratios of 8 and 10 would print 1.25.
    const double small = reporter.Ratio("LayersRebuild/1000", "PlainFill/1000");
    const double large = reporter.Ratio("LayersRebuild/10000", "PlainFill/10000");
    if (small > 0 && large > 0)
        std::printf("growth of the ratio from 1,000 to 10,000 items: %.2f (1.00 = constant)\n", large / small);

    // The tree is emptied while its landmasses still exist. Destroy only schedules the frame's
    // deletion, which the pending events then carry out, and the landmasses go last, before the
    // toolkit ends, as the global maps would otherwise hold them past main.
    layers->ClearTree(false);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    for (Map& map : maps)
        map.landmasses.clear();
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
