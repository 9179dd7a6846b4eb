// An import that runs out of memory part way (an allocation refused while its items are made,
// joined or first drawn) leaves both open maps and the program alive: the map imported into is as
// it was, the other untouched, the user told. So does a drawing that runs out of memory on a thread
// other than the user interface's (the shoreline's worker and its rings, the sides of a wide band,
// the crew of a full re-render): the program and the maps live, the drawing's memory is given back
// and the user is told. The failure is made by refusing one large allocation of the program's, the
// one of the given number after the import or drawing starts (on a worker thread only, for the
// drawings).
#include <shapefil.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <wx/radiobut.h>
#include "FrameDriving.h"
#include "ImportDriving.h"
#include "archive/files/XMLArchive.h"
#include "dialogs/io/ImportProgressDlg.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "geometry/tasks/OffsetPathTask.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/Shoreline.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"

namespace {

// Allocations of at least this many bytes are counted while armed; the one numbered g_refuse is
// refused (once).
constexpr std::size_t kLarge = 16 * 1024;
std::atomic<bool> g_armed{false};
std::atomic<long> g_countdown{0};
std::atomic<bool> g_refused{false};
// only allocations made on a thread other than the user interface's are counted
std::atomic<bool> g_workersOnly{false};
// the size from which allocations are counted
std::atomic<std::size_t> g_least{kLarge};

void* Allocate(std::size_t size)
{
    if (size >= g_least.load(std::memory_order_relaxed) && g_armed.load(std::memory_order_relaxed) &&
        (!g_workersOnly.load(std::memory_order_relaxed) || !wxThread::IsMain()) && g_countdown.fetch_sub(1) == 1) {
        g_armed = false;
        g_refused = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace Gdiplus;

namespace {

std::vector<std::uint8_t> SavedBytes(CVizOdirazaDoc* document)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    document->Serialize(ar);
    ar.Close();
    return bytes;
}

struct Refusal {
    bool newMap;
    long number;
};

struct ImportMemory : MapFrameFixture, ::testing::WithParamInterface<Refusal> {
    void TearDown() override
    {
        g_armed = false;
        MapFrameFixture::TearDown();
    }
    size_t DocumentCount() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }
};

} // namespace

TEST_P(ImportMemory, AnImportOutOfMemoryLeavesBothOpenMapsAndTheProgramAlive)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    CItem* forest = landtest::MakeChild(ITEM_REGION, RectF(100, 50, 200, 100));
    forest->AssignRenderBitmap(doc->NewBitmapHolder());
    forest->SetName("Forest");
    base->lists[ITEM_REGION].push_back(forest);
    doc->CreateDocVarsBaseline(50);
    CVizOdirazaDoc* other = NewBlankMap(frame, 600, 500, 2);
    ASSERT_NE(other, nullptr);
    const std::vector<std::uint8_t> before = SavedBytes(doc), otherBefore = SavedBytes(other);

    const wxString squares = m_folder + "/squares";
    WriteSquaresShapefile(squares, 200, 20, 0.05, 0.03);
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, squares + ".shp");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
            PressRadio(GetParam().newMap ? import->NewMapButton() : import->CurrentMapButton());
            import->PercentField()->SetValue("50000");
            // from here on the program's large allocations are counted
            g_refused = false;
            g_countdown = GetParam().number;
            g_armed = true;
            ClickOkLater(dialog);   // Landmass, the first kind offered
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    frame->GetDocumentManager()->ActivateView(doc->GetFirstView(), true);
    PumpFor(100);
    wxCommandEvent event(UWM_NEW_MAP, 0);
    event.SetInt(5);
    frame->GetEventHandler()->AddPendingEvent(event);
    PumpUntil([&] { return !script.messages.empty(); }, 60000);
    PumpFor(500);
    g_armed = false;
    ASSERT_TRUE(g_refused) << "an allocation was refused";
    ASSERT_FALSE(script.messages.empty());
    EXPECT_TRUE(script.messages[0].Contains("not enough memory")) << script.messages[0];
    EXPECT_EQ(DocumentCount(), 2u) << "both maps are open";
    EXPECT_TRUE(SavedBytes(doc) == before) << "the map imported into is as it was";
    EXPECT_TRUE(SavedBytes(other) == otherBefore);
    EXPECT_TRUE(frame->IsShown());
}

// Into the open map and into a map made for the import: the first large allocation (the new
// map's dialog), and ones while the shapes are made into items, joined and first drawn.
INSTANTIATE_TEST_SUITE_P(Refused, ImportMemory,
                         ::testing::Values(Refusal{false, 1}, Refusal{false, 100}, Refusal{false, 300}, Refusal{true, 1},
                                           Refusal{true, 100}, Refusal{true, 300}, Refusal{true, 380}));

namespace {

enum class Drawn { shoreline, wideRiver, crew };

struct WorkerRefusal {
    Drawn drawn;
    long number;
    std::size_t least = kLarge;
};

struct WorkerMemory : MapFrameFixture, ::testing::WithParamInterface<WorkerRefusal> {
    void TearDown() override
    {
        g_armed = false;
        g_workersOnly = false;
        g_least = kLarge;
        offsetpath::SetThreadedFromSamples(offsetpath::kThreadedFromSamples);
        concurrentprerender::SetWorkers(0);
        MapFrameFixture::TearDown();
    }
};

std::string DrawnName(const ::testing::TestParamInfo<WorkerRefusal>& info)
{
    const char* names[] = {"Shoreline", "WideRiver", "Crew"};
    return std::string(names[int(info.param.drawn)]) + "_" + std::to_string(info.param.number) +
           (info.param.least < kLarge ? "_any" : "");
}

} // namespace

TEST_P(WorkerMemory, ADrawingOutOfMemoryOnAWorkerLeavesTheMapsAndTheProgramAliveAndIsTold)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
    CVizOdirazaDoc* other = NewBlankMap(frame, 600, 500, 2);
    ASSERT_NE(other, nullptr);
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 900);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CDocVars* vars = doc->DocVarsGetPointer();
    auto* island = new CLandmassItem();
    landtest::SetFractalCoast(*island, 200, 150, 700);
    island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    island->SetItemID(CItem::GetNewUniqueID());
    vars->m_landmasses.push_back(island);
    island->SetAppData(*view->GetAppData());

    std::function<void()> draw;
    std::function<bool()> drawnAgain;
    switch (GetParam().drawn) {
    case Drawn::shoreline: {
        // three ring styles, drawn by the shoreline's worker, each ring on a thread of its own
        std::vector<CShorelineOptions> rings(3, vars->m_shoreline->GetShorelineOptions(0));
        for (size_t i = 0; i < rings.size(); ++i) {
            rings[i].m_edge.SetShow(true);
            rings[i].m_edge.SetType(i == 0 ? EDGE_TYPE_OUTLINE : i == 1 ? EDGE_TYPE_SHADE : EDGE_TYPE_SHADELINE);
            rings[i].m_edge.SetLevel(6);
            rings[i].m_edge.SetReach(60);
        }
        vars->m_shoreline->SetAllShorelineOptions(rings);
        const int before = vars->m_shoreline->GetRenderCount();
        draw = [&] { view->ReCalculateShoreline(RectF()); };
        drawnAgain = [&, before] { return vars->m_shoreline->GetRenderCount() > before; };
        break;
    }
    case Drawn::wideRiver: {
        // a long river widening along its course: its two sides on threads of their own
        offsetpath::SetThreadedFromSamples(0);
        auto* river = static_cast<CRiverItem*>(landtest::MakeChild(ITEM_RIVER, RectF(250, 200, 500, 400)));
        std::vector<PointF> course;
        for (int row = 0; row < 12; ++row) {
            course.emplace_back(row % 2 == 0 ? 250.0f : 750.0f, 200.0f + row * 30.0f);
            course.emplace_back(row % 2 == 0 ? 750.0f : 250.0f, 200.0f + row * 30.0f);
        }
        river->SetPolyline(course);
        river->properties.m_endSize = 30;
        river->AssignRenderBitmap(doc->NewBitmapHolder());
        island->lists[ITEM_RIVER].push_back(river);
        river->SetAppData(*view->GetAppData());
        draw = [&, river] { river->PreRenderItem(false, wxString(), RectF()); };
        drawnAgain = [&, river] {
            river->PreRenderItem(false, wxString(), RectF());
            return *river->GetRenderBitmapSlot() != nullptr;
        };
        break;
    }
    case Drawn::crew: {
        // forty soft-edged forests, drawn side by side by the crew of a full re-render
        concurrentprerender::SetWorkers(4);
        std::vector<CItem*> kept;
        for (int i = 0; i < 40; ++i) {
            auto* forest = static_cast<CRegionItem*>(
                landtest::MakeChild(ITEM_REGION, RectF(250 + (i % 8) * 60, 200 + (i / 8) * 60, 150, 150)));
            forest->properties.m_softEdge.SetShow(true);
            forest->properties.m_softEdge.SetSpread(40);
            forest->properties.m_texture.SetShow(false);
            forest->AssignRenderBitmap(doc->NewBitmapHolder());
            island->lists[ITEM_REGION].push_back(forest);
            kept.push_back(forest);
        }
        draw = [&] { view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE); };
        drawnAgain = [&, kept] {
            draw();
            return std::all_of(kept.begin(), kept.end(), [](CItem* c) { return *c->GetRenderBitmapSlot() != nullptr; });
        };
        break;
    }
    }
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    PumpFor(300);
    const std::vector<std::uint8_t> before = SavedBytes(doc), otherBefore = SavedBytes(other);

    DialogScript script([](wxDialog*) { return int(wxID_OK); });
    g_refused = false;
    g_countdown = GetParam().number;
    g_workersOnly = true;
    g_least = GetParam().least;
    g_armed = true;
    draw();
    PumpUntil([&] { return !script.messages.empty(); }, 20000);
    PumpFor(300);
    g_armed = false;
    ASSERT_TRUE(g_refused) << "an allocation on a worker was refused";
    ASSERT_EQ(script.messages.size(), 1u) << "told once";
    EXPECT_TRUE(script.messages[0].Contains("not enough memory")) << script.messages[0];
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 2u) << "both maps are open";
    EXPECT_TRUE(SavedBytes(doc) == before) << "the map drawn is as it was";
    EXPECT_TRUE(SavedBytes(other) == otherBefore);
    EXPECT_TRUE(frame->IsShown());
    // memory back: the drawing is made again
    EXPECT_TRUE(PumpUntil([&] {
        if (GetParam().drawn == Drawn::shoreline)
            draw();
        return drawnAgain();
    }, 20000));
}

// The first large allocation on a worker while the rings or the river's sides are drawn, and the
// river's later ones; the forests make only small ones there, and the first of any size counts.
// (Most later allocations of the rings and the forests are the polygon library's, which gives up
// its operation when one is refused and throws nothing.)
INSTANTIATE_TEST_SUITE_P(Refused, WorkerMemory,
                         ::testing::Values(WorkerRefusal{Drawn::shoreline, 1}, WorkerRefusal{Drawn::wideRiver, 1},
                                           WorkerRefusal{Drawn::wideRiver, 3}, WorkerRefusal{Drawn::crew, 1, 1}),
                         DrawnName);
