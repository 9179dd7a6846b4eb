// 1,000 items selected in a map of 10,000 (the roads of one landmass) reaching the layers tree,
// each node selected and listed right after its nearest selected previous sibling: a band in the
// middle, as Select All over part of the map gives, and every tenth road. Against the same listing
// walked back sibling by sibling through the toolkit (the rule as first written), in the same run;
// and the layers window's whole pass over the band's entries (finding the nodes, opening their
// branches, listing them).
#include <benchmark/benchmark.h>
#include "BenchMapScene.h"
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/event.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "controls/CustomTreeCtrl.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/core/LayersItem.h"
#include "properties/ItemProperties.h"
#include "windows/LayersWnd.h"

namespace {

constexpr int kItems = 10000;
constexpr int kBandStart = 4000;
constexpr int kBand = 1000;

wxFrame* frame = nullptr;
CLayersWnd* layers = nullptr;
CCustomTreeCtrl* tree = nullptr;
std::unique_ptr<CLandmassItem> base;
std::vector<wxTreeItemId> band;        // the band's nodes, in tree order
std::vector<wxTreeItemId> spread;      // every tenth road, in tree order
std::vector<CLayersItem> entries;      // their entries, as the view sends them

void Reset()
{
    wxEventBlocker quiet(tree, wxEVT_TREE_SEL_CHANGING);
    quiet.Block(wxEVT_TREE_SEL_CHANGED);
    tree->UnselectAll();
    tree->ClearList(false);
    wxTheApp->ProcessPendingEvents();
}

// The listing walked back through the previous siblings one by one.
void OldRuleAdd(std::vector<wxTreeItemId>& list, const wxTreeItemId& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        if (list.empty()) {
            list.push_back(item);
        } else if (!tree->GetItemParent(item).IsOk() || !tree->GetPrevSibling(item).IsOk()) {
            list.insert(list.begin(), item);
        } else {
            wxTreeItemId selected;
            for (wxTreeItemId s = tree->GetPrevSibling(item); s.IsOk(); s = tree->GetPrevSibling(s)) {
                if (tree->IsSelected(s)) {
                    selected = s;
                    break;
                }
            }
            const auto at = selected.IsOk() ? std::find(list.begin(), list.end(), selected) : list.end();
            if (!selected.IsOk())
                list.insert(list.begin(), item);
            else if (at != list.end())
                list.insert(at + 1, item);
            else
                list.push_back(item);
        }
    }
    const wxTreeItemId parent = tree->GetItemParent(item);
    list.erase(std::remove(list.begin(), list.end(), parent), list.end());
}

void TreeListBand(benchmark::State& state)
{
    // as the layers window selects from the view: without selection notices to itself
    wxEventBlocker quiet(tree, wxEVT_TREE_SEL_CHANGING);
    quiet.Block(wxEVT_TREE_SEL_CHANGED);
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        for (const wxTreeItemId& node : state.range(0) == 0 ? band : spread) {
            tree->SelectItem(node, true, false);
            tree->AddToSelectionList(node);
        }
        benchmark::DoNotOptimize(tree->GetSelectionList().size());
    }
    state.counters["listed"] = double(tree->GetSelectionList().size());
}

void TreeListBandOldRule(benchmark::State& state)
{
    std::vector<wxTreeItemId> list;
    wxEventBlocker quiet(tree, wxEVT_TREE_SEL_CHANGING);
    quiet.Block(wxEVT_TREE_SEL_CHANGED);
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        list.clear();
        state.ResumeTiming();
        for (const wxTreeItemId& node : state.range(0) == 0 ? band : spread) {
            tree->SelectItem(node, true, false);
            OldRuleAdd(list, node);
        }
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["listed"] = double(list.size());
}

void LayersSelectBand(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        layers->SetSelectedItems(&entries);
    }
    state.counters["listed"] = double(tree->GetSelectionList().size());
}

// The layers window with 10,000 roads under one branch, and the benchmarks registered; false when
// the tree does not hold the branch.
bool Prepare()
{
    frame = new wxFrame(nullptr, wxID_ANY, "layers", wxPoint(0, 0), wxSize(800, 700));
    wxTheApp->SetTopWindow(frame);
    layers = new CLayersWnd(frame, CLayersWnd::kWindowId, wxPoint(0, 0), wxSize(320, 680));
    layers->SetSize(0, 0, 320, 680);
    tree = layers->GetTreeCtrl();
    frame->Show();
    for (int i = 0; i < 30; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    base = std::make_unique<CLandmassItem>();
    base->baseLandmass = true;
    base->properties.m_name.Set("Base");
    for (int i = 0; i < kItems; ++i) {
        CItem* road = CreateChildOfKind(ITEM_ROAD);
        road->GetProperties()->m_name.Set(wxString::Format("Road number %d", i));
        base->lists[ITEM_ROAD].push_back(road);
    }
    layers->ClearTree(false);
    layers->AddLandmasstoTree(base.get());
    // the roads' branch: the one node below the canvas with all the roads
    wxTreeItemId roads;
    for (wxTreeItemId item = tree->GetRootItem(); item.IsOk(); item = tree->GetNext(item))
        if (tree->GetChildrenCount(item, false) == size_t(kItems))
            roads = item;
    if (!roads.IsOk()) {
        std::fprintf(stderr, "the roads' branch is missing\n");
        return false;
    }
    wxTreeItemIdValue cookie;
    int index = 0;
    for (wxTreeItemId c = tree->GetFirstChild(roads, cookie); c.IsOk(); c = tree->GetNextChild(roads, cookie), ++index) {
        if (index % 10 == 0)
            spread.push_back(c);
        if (index >= kBandStart && index < kBandStart + kBand) {
            band.push_back(c);
            CLayersItem entry;
            entry.SetLandmassPosition(0);
            entry.SetItemType(ITEM_ROAD);
            entry.SetItemPosition(index);
            entries.push_back(entry);
        }
    }
    std::printf("nodes: %zu below the roads' branch, band of %zu\n", tree->GetChildrenCount(roads, false), band.size());

    // argument 0: the band; 1: every tenth road of the 10,000
    for (auto* bench : {benchmark::RegisterBenchmark("TreeListBand", TreeListBand)->Arg(0)->Arg(1),
                        benchmark::RegisterBenchmark("TreeListBandOldRule", TreeListBandOldRule)->Arg(0)->Arg(1),
                        benchmark::RegisterBenchmark("LayersSelectBand", LayersSelectBand)})
        bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    return true;
}

void Ratios(CRatioReporter& reporter)
{
    reporter.PrintRatio("band of 1,000 of 10,000 / the sibling-by-sibling listing", "TreeListBand/0",
                        "TreeListBandOldRule/0");
    reporter.PrintRatio("every tenth of 10,000 / the sibling-by-sibling listing", "TreeListBand/1",
                        "TreeListBandOldRule/1");
    reporter.PrintRatio("layers window's whole pass / the sibling-by-sibling listing alone", "LayersSelectBand",
                        "TreeListBandOldRule/0");

    Reset();
    layers->ClearTree(false);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    base.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(argc, argv, Prepare, Ratios);
}
