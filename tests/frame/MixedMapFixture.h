#pragma once
// A shown frame's map filled from a seed with a mix of small items in the big-map benchmark's
// shares (regions, a few lakes, roads, rivers, labels, features), drawn afresh and shown with the
// layers tree filled.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "../../bench/MixedMap.h"
#include "archive/files/XMLArchive.h"
#include "geometry/Utilities.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

namespace stale {

// How big the mixed map's items are: each kind's margin from the map's far edges, an area's least
// side and its random growth, a line's step, a river's end width and a label's font size.
struct MixedMapSizes
{
    float regionMargin, regionSide, regionGrowth;
    bool lakes;  // every twentieth item a lake in place of the seventh region
    float lakeMargin = 0, lakeSide = 0, lakeGrowth = 0;
    float lineMargin, lineStep;
    int riverEndSize;
    float labelMargin, labelSize, labelGrowth;
    float featureMargin;
};

// Sizes of a map of small items with a few lakes, the seeded runs' map.
inline constexpr MixedMapSizes kLakeMapSizes{.regionMargin = 90, .regionSide = 16, .regionGrowth = 60,
                                             .lakes = true, .lakeMargin = 140, .lakeSide = 40, .lakeGrowth = 80,
                                             .lineMargin = 200, .lineStep = 40, .riverEndSize = 6,
                                             .labelMargin = 160, .labelSize = 10, .labelGrowth = 14,
                                             .featureMargin = 80};

// What one step of a seeded run leaves: the map's bytes, every item's selection and drag state
// (its paths' stamps aside: they differ from one open to the next), the process-wide previous
// selection flags and the view's pixels; where the items' contexts are recorded, also the places
// of the selected items and whether each item's copy of the view context is the view's.
struct StepOutcome
{
    std::string what;
    std::vector<std::uint8_t> bytes;
    std::vector<int> selected;
    std::vector<CItem::DeselectState> states;
    // each label's editing flag, caret, anchor and drag flag, in order
    std::vector<std::array<int, 4>> labels;
    std::vector<bool> contexts;
    bool previous = false, previousOpenPath = false;
    std::vector<std::uint32_t> pixels;
    int width = 0;
};

// What one seeded run of box selections, nudges, undos and redos is told: the box of each
// selection (from the step's draw and a random corner), what a step leaves, whether a selection
// leaves an outcome before its nudge, and a check told each step that left one.
struct SeededSteps
{
    std::function<Gdiplus::RectF(int what, Gdiplus::PointF corner)> box;
    std::function<StepOutcome(const std::string& what)> record;
    bool recordSelections = false;
    std::function<void(const std::string& what)> check = {};
};

class MixedMapFixture : public Fixture
{
protected:
    float Rand(int range) { return float(random() % unsigned(range)); }
    Gdiplus::PointF Place(float margin)
    {
        return Gdiplus::PointF(20 + Rand(int(kWidth - margin - 20)), 20 + Rand(int(kHeight - margin - 20)));
    }
    std::vector<Gdiplus::PointF> Course(Gdiplus::PointF from, int points, float step)
    {
        std::vector<Gdiplus::PointF> course{from};
        for (int i = 1; i < points; ++i) {
            const Gdiplus::PointF last = course.back();
            course.emplace_back(std::min(float(kWidth - 4), last.X + step * 0.5f + Rand(int(step))),
                                std::min(float(kHeight - 4), std::max(4.0f, last.Y + Rand(int(step)) - step * 0.5f)));
        }
        return course;
    }
    template <class T>
    T* Add(ItemType kind, T* item)
    {
        // a picture slot of the document's, as an opened map's items have
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        Base()->GetItemArrayForItem(kind)->push_back(item);
        return item;
    }
    // A closed five-cornered item of the kind over the rectangle.
    CItem* AddArea(ItemType kind, Gdiplus::RectF r)
    {
        CItem* area = CreateChildOfKind(kind);
        mixedmap::FiveCornered(area, r);
        return Add(kind, area);
    }

    void BuildMixedMap(unsigned seed, int count, const MixedMapSizes& s)
    {
        random.seed(seed);
        static const wchar_t* names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound"};
        for (int i = 0; i < count; ++i) {
            const int kind = i % 20;
            if (kind < 6 || (kind < 7 && !s.lakes)) {
                const Gdiplus::PointF p = Place(s.regionMargin);
                AddArea(ITEM_REGION, Gdiplus::RectF(p.X, p.Y, s.regionSide + Rand(int(s.regionGrowth)),
                                                    s.regionSide + Rand(int(s.regionGrowth))));
            } else if (kind < 7) {
                const Gdiplus::PointF p = Place(s.lakeMargin);
                AddArea(ITEM_WATER, Gdiplus::RectF(p.X, p.Y, s.lakeSide + Rand(int(s.lakeGrowth)),
                                                   s.lakeSide + Rand(int(s.lakeGrowth))));
            } else if (kind < 11) {
                auto* road = new CRoadItem();
                road->SetPolyline(Course(Place(s.lineMargin), 4, s.lineStep));
                Add(ITEM_ROAD, road);
            } else if (kind < 12) {
                auto* river = new CRiverItem();
                river->properties.m_size = 2;
                river->properties.m_endSize = s.riverEndSize;
                river->SetPolyline(Course(Place(s.lineMargin), 5, s.lineStep));
                Add(ITEM_RIVER, river);
            } else if (kind < 17) {
                auto* label = new CLabelItem();
                label->SetText(names[i % 4]);
                label->properties.m_font.SetSize(s.labelSize + Rand(int(s.labelGrowth)));
                label->SetPosition(Place(s.labelMargin), true);
                Add(ITEM_LABEL, label);
            } else {
                auto* feature = new CFeatureItem();
                feature->SetFeatureType(FEATURE_TYPE_SINGLE);
                feature->SetProperties(&doc->m_defaultFeature);
                feature->SetPosition(Place(s.featureMargin), false);
                Add(ITEM_FEATURE, feature);
            }
        }
        ShowDrawnAfresh();
    }

    // A river of the landmass through the points, its pictures' holder the document's.
    CRiverItem* AddRiver(CLandmassItem* to, int size, int endSize, const std::vector<Gdiplus::PointF>& points)
    {
        auto* river = new CRiverItem();
        river->properties.m_size = size;
        river->properties.m_endSize = endSize;
        river->SetPolyline(points);
        river->SetItemID(CItem::GetNewUniqueID());
        river->AssignRenderBitmap(doc->NewBitmapHolder());
        to->lists[ITEM_RIVER].push_back(river);
        return river;
    }
    // Where the island's coast takes in a point walked from `from` along (dx, dy), as a river's
    // end tests it.
    Gdiplus::PointF CoastFrom(CLandmassItem* island, Gdiplus::PointF from, float dx, float dy)
    {
        const double reach = island->GetPenWidth() + 2.0;
        CUtilities u;
        Gdiplus::PointF p = from;
        for (int i = 0; i < 4000; ++i, p = Gdiplus::PointF(p.X + dx, p.Y + dy))
            if (u.PathOutlineContainsPoint(island->GetItemPath(), p, reach))
                return p;
        ADD_FAILURE() << "no coast from (" << from.X << ", " << from.Y << ")";
        return p;
    }
    // Every item drawn afresh, the window composed in full and the layers tree filled again.
    void ShowDrawnAfresh()
    {
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
        wxCommandEvent layers(UWM_UPDATE_LAYERS, 0);
        frame->GetEventHandler()->ProcessEvent(layers);
        Settle();
    }

    void Key(wxEventType type, int code)
    {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    }
    // Presses of one arrow key and its release with the transform tool, as a user nudges.
    void Nudge(int code, int presses)
    {
        window->SetFocus();
        for (int i = 0; i < presses; ++i)
            Key(wxEVT_KEY_DOWN, code);
        Key(wxEVT_KEY_UP, code);
        Settle();
    }

    void SelectIn(Gdiplus::RectF area)
    {
        view->ForcedDeselectAllItems(true);
        // a box dragged from its corner: inside an island it takes the island's children
        view->GetAppData()->m_ptDown = Gdiplus::PointF(area.X, area.Y);
        view->SelectInRect(area);
        Settle();
    }
    // The map file opened again in the same frame, shown as Open shows a new map.
    void Reopen(const wxString& path)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        doc->Modify(false);
        manager->CloseDocuments(true);
        Settle();
        ShowOpened(path, [this] { frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false); });
    }
    // The seeded run of steps from the map file: each step draws undo, redo (while there is one
    // to take) or a box selection with its nudge; what each step leaves.
    std::vector<StepOutcome> RunSeededSteps(const wxString& path, unsigned seed, int steps, const SeededSteps& run)
    {
        Reopen(path);
        std::vector<StepOutcome> outcomes;
        if (HasFatalFailure())
            return outcomes;
        random.seed(seed);
        int done = 0, back = 0;
        for (int step = 0; step < steps; ++step) {
            const int what = int(random() % 10);
            const std::string where = "step " + std::to_string(step);
            if (what < 3 && done > 0) {
                Menu(8023);
                --done;
                ++back;
                outcomes.push_back(run.record(where + " (undo)"));
            } else if (what < 5 && back > 0) {
                Menu(8024);
                --back;
                ++done;
                outcomes.push_back(run.record(where + " (redo)"));
            } else {
                const Gdiplus::PointF corner = Place(260);
                SelectIn(run.box(what, corner));
                if (run.recordSelections)
                    outcomes.push_back(run.record(where + " (selection)"));
                if (!view->IsItemSelected())
                    continue;
                static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
                Nudge(arrows[random() % 4], 1 + int(random() % 3));
                ++done;
                back = 0;
                outcomes.push_back(run.record(where + " (nudge)"));
            }
            if (run.check)
                run.check(outcomes.back().what);
        }
        return outcomes;
    }

    // What the map and the view hold now; with contexts, also the selection and the items' contexts.
    StepOutcome RecordStep(const std::string& what, bool contexts)
    {
        StepOutcome out;
        out.what = what;
        // the map file's form: the snapshot form holds what each open gives anew (bitmap slots)
        out.bytes = FileFormBytes(doc->DocVarsGetPointer());
        const CAppData shown = *view->GetAppData();
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
                for (CItem* item : landmass->lists[kind]) {
                    CItem::DeselectState state;
                    item->ReadDeselectState(state);
                    state.itemPathStamp = state.clickPathStamp = 0;
                    if (contexts && item->IsSelected())
                        out.selected.push_back(int(out.states.size()));
                    out.states.push_back(state);
                    if (auto* label = dynamic_cast<CLabelItem*>(item))
                        out.labels.push_back({label->editing, label->selectionPosition, label->selectionAnchor,
                                              label->selectionDragging});
                    if (contexts)
                        out.contexts.push_back(CItem::SameAppData(item->GetAppData(), shown));
                }
        out.previous = CItem::GetPreviousSelection();
        out.previousOpenPath = CItem::GetPreviousSelectionOpenPath();
        out.pixels = Pixels(view->GetViewBitmap(), &out.width);
        return out;
    }
    // Each step of the second run left what the same step of the first left; undos counts the
    // first run's undos.
    void ExpectSameSteps(const std::vector<StepOutcome>& second, const std::vector<StepOutcome>& first, int* undos)
    {
        ASSERT_EQ(second.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE(first[i].what);
            ASSERT_EQ(second[i].what, first[i].what);
            *undos += first[i].what.find("undo") != std::string::npos ? 1 : 0;
            EXPECT_TRUE(second[i].bytes == first[i].bytes);
            EXPECT_EQ(second[i].selected, first[i].selected);
            ASSERT_EQ(second[i].states.size(), first[i].states.size());
            ASSERT_EQ(second[i].contexts.size(), first[i].contexts.size());
            int states = 0, contexts = 0;
            for (size_t k = 0; k < first[i].states.size(); ++k)
                states += std::memcmp(&second[i].states[k], &first[i].states[k], sizeof(CItem::DeselectState)) != 0;
            for (size_t k = 0; k < first[i].contexts.size(); ++k)
                contexts += second[i].contexts[k] != first[i].contexts[k];
            EXPECT_EQ(states, 0) << "items whose selection state differs";
            EXPECT_TRUE(second[i].labels == first[i].labels) << "labels whose editing state differs";
            EXPECT_EQ(contexts, 0) << "items holding the view's context in one run only";
            EXPECT_EQ(second[i].previous, first[i].previous);
            EXPECT_EQ(second[i].previousOpenPath, first[i].previousOpenPath);
            const Difference d = Compare(second[i].pixels, first[i].pixels, first[i].width, 0);
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
    }

    static constexpr int kWidth = 1000, kHeight = 800;
    std::mt19937 random;
};

}  // namespace stale
