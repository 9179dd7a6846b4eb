// The undo ring of a map: menu labels, depth, folding of property edits, restored content, and
// the landmasses a reload frees being forgotten by the view.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/AllKindsMap.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "view/VLTView.h"
#include <wx/frame.h>

namespace {
class UndoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
    }
    void TearDown() override { CloseAllDocuments(); }

    int CountUndos()
    {
        int n = 0;
        while (doc->GetUpdateMgr()->CanUndo()) {
            doc->DocVarsUndo();
            ++n;
        }
        return n;
    }
    // A further landmass with holders and an id, as a finished drawing adds one.
    CLandmassItem* AddLandmass()
    {
        auto* landmass = new CLandmassItem();
        Gdiplus::Bitmap** render = doc->NewBitmapHolder();
        landmass->AssignRenderBitmap(doc->NewBitmapHolder(), render);
        vars->m_landmasses.push_back(landmass);
        return landmass;
    }

    CVizOdirazaDoc* doc = nullptr;
    CDocVars* vars = nullptr;
};
}

TEST_F(UndoFixture, MenuLabelsNameTheStep)
{
    EXPECT_EQ(doc->GetUndoString(), "Undo ");
    EXPECT_EQ(doc->GetRedoString(), "Redo ");
    EXPECT_EQ(doc->WeHaveUndosLeft(), 0);
    doc->DocVarsUpdate(ITEM_LANDMASS, UNDO_ACTION_MOVE, Gdiplus::RectF(10, 10, 5, 5), {7});
    EXPECT_EQ(doc->GetUndoString(), "Undo Move Landmass");
    EXPECT_EQ(doc->WeHaveUndosLeft(), 1);
    EXPECT_TRUE(doc->IsModified());
    const Gdiplus::RectF dirty = vars->GetUndoRedoParams().dirty;
    EXPECT_EQ(dirty.X, 9);
    EXPECT_EQ(dirty.Y, 9);
    EXPECT_EQ(dirty.Width, 7);
    EXPECT_EQ(dirty.Height, 7);
    EXPECT_EQ(vars->GetUndoRedoParams().itemIds, std::vector<int>{7});

    doc->DocVarsUndo();
    EXPECT_EQ(doc->GetRedoString(), "Redo Move Landmass");
    EXPECT_EQ(doc->WeHaveRedosLeft(), 1);
    EXPECT_EQ(doc->WeHaveUndosLeft(), 0);

    // tool kinds have no target; values out of the tables show as marks
    doc->DocVarsUpdate(ITEM_MEASURE_TOOL, UNDO_ACTION_DELETE, Gdiplus::RectF(), {});
    EXPECT_EQ(doc->GetUndoString(), "Undo Delete ");
    EXPECT_EQ(doc->WeHaveRedosLeft(), 0);
    doc->DocVarsUpdate(static_cast<UndoRedoTarget>(50), static_cast<UndoRedoAction>(50), Gdiplus::RectF(), {});
    EXPECT_EQ(doc->GetUndoString(), "Undo ## **");
}

TEST_F(UndoFixture, DepthFiftyKeepsFortyNineUndos)
{
    doc->CreateDocVarsBaseline(50);
    for (int i = 0; i < 49; ++i)
        doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    EXPECT_EQ(CountUndos(), 49);
    // back at the newest, then one more step overwrites the oldest snapshot
    while (doc->GetUpdateMgr()->CanRedo())
        doc->DocVarsRedo();
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    EXPECT_EQ(CountUndos(), 49);
    // at the oldest, undo moves nothing and reloads the current snapshot
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_EQ(doc->WeHaveUndosLeft(), 0);
}

TEST_F(UndoFixture, UndoRestoresContentAndRecordingDropsRedo)
{
    vars->m_mapProperties.m_worldUnit = "leagues";
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    vars->m_mapProperties.m_worldUnit = "miles";
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    doc->DocVarsUndo();
    EXPECT_EQ(vars->m_mapProperties.m_worldUnit, "leagues");
    doc->DocVarsRedo();
    EXPECT_EQ(vars->m_mapProperties.m_worldUnit, "miles");
    doc->DocVarsUndo();
    doc->DocVarsUndo();
    vars->m_metadata = CMetadataInfo();
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE_NAME, Gdiplus::RectF(), {});
    EXPECT_FALSE(doc->GetUpdateMgr()->CanRedo());
    EXPECT_EQ(doc->WeHaveRedosLeft(), 0);
}

TEST_F(UndoFixture, SameKindPropertyEditsFoldIntoOneStep)
{
    doc->DocVarsUpdate(ITEM_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(0, 0, 10, 10), {1});
    doc->SetCummulativeUpdateItemType(ITEM_REGION);
    // a second edit of the same kind continues the step, as the property setters do
    ASSERT_EQ(doc->GetCummulativeUpdateItemType(), ITEM_REGION);
    vars->m_mapProperties.m_worldUnit = "folded";
    doc->DocVarsUpdateCurrent(Gdiplus::RectF(100, 100, 10, 10));
    const Gdiplus::RectF dirty = vars->GetUndoRedoParams().dirty;
    EXPECT_EQ(dirty.X, -1);
    EXPECT_EQ(dirty.GetRight(), 110);
    EXPECT_EQ(dirty.GetBottom(), 110);
    EXPECT_EQ(CountUndos(), 1);
    doc->DocVarsRedo();
    EXPECT_EQ(vars->m_mapProperties.m_worldUnit, "folded");
    // a new step of any kind ends the run
    doc->DocVarsUpdate(ITEM_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    EXPECT_EQ(doc->GetCummulativeUpdateItemType(), ITEM_NONE);
}

TEST_F(UndoFixture, UndoAcrossAreasReturnsBoth)
{
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_MOVE, Gdiplus::RectF(0, 0, 10, 10), {});
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_MOVE, Gdiplus::RectF(200, 200, 10, 10), {});
    const Gdiplus::RectF area = doc->DocVarsUndo();
    EXPECT_LE(area.X, -1);
    EXPECT_GE(area.GetRight(), 211);
}

TEST_F(UndoFixture, ReloadKeepsLandmassObjectsAndResetsTheViewsPointers)
{
    CLandmassItem* base = vars->m_landmasses.front();
    doc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_ADD, Gdiplus::RectF(), {});
    CLandmassItem* island = AddLandmass();
    // the undo frees the island: its id is read while it lives
    const int islandId = island->GetItemID();
    doc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_ADD, Gdiplus::RectF(), {islandId});
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    // a window of its own, so that the view keeps the landmass of a pending screen update
    auto* frame = new wxFrame(nullptr, wxID_ANY, "map");
    view->Attach(doc, frame);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, island, Gdiplus::PointF(-1.0f, -1.0f));
    ASSERT_EQ(view->GetPendingUpdateLandmass(), island);

    doc->DocVarsUndo();
    ASSERT_EQ(vars->m_landmasses.size(), 1u);
    EXPECT_EQ(vars->m_landmasses.front(), base) << "an unchanged landmass keeps its object";
    EXPECT_EQ(view->GetPendingUpdateLandmass(), nullptr) << "the freed landmass is forgotten";

    doc->DocVarsRedo();
    ASSERT_EQ(vars->m_landmasses.size(), 2u);
    EXPECT_EQ(vars->m_landmasses.front(), base);
    EXPECT_EQ(vars->m_landmasses[1]->GetItemID(), islandId);
    CloseAllDocuments();
    frame->Destroy();
}

TEST_F(UndoFixture, ResetReusesBuffersOfTheSameDepth)
{
    doc->CreateDocVarsBaseline(5);
    const void* slot = doc->GetUpdateMgr()->GetSlotIdentity(0);
    doc->CreateDocVarsBaseline(5);
    EXPECT_EQ(doc->GetUpdateMgr()->GetSlotIdentity(0), slot);
    doc->CreateDocVarsBaseline(7);
    EXPECT_EQ(doc->GetUpdateMgr()->GetDepth(), 7);
    for (int i = 0; i < 10; ++i)
        doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    EXPECT_EQ(CountUndos(), 6);
}

TEST_F(UndoFixture, DroppedMiddleLandmassIsFreedAndTheOthersStay)
{
    CLandmassItem* a = vars->m_landmasses.front();
    CLandmassItem* b = AddLandmass();
    CLandmassItem* c = AddLandmass();
    doc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_ADD, Gdiplus::RectF(), {});
    const int idC = c->GetItemID();
    vars->m_landmasses.erase(vars->m_landmasses.begin() + 1);
    delete b;
    doc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_DELETE, Gdiplus::RectF(), {});
    doc->DocVarsUndo();
    ASSERT_EQ(vars->m_landmasses.size(), 3u);
    EXPECT_EQ(vars->m_landmasses[0], a);
    EXPECT_EQ(vars->m_landmasses[2], c);
    doc->DocVarsRedo();
    ASSERT_EQ(vars->m_landmasses.size(), 2u);
    EXPECT_EQ(vars->m_landmasses[0], a);
    EXPECT_EQ(vars->m_landmasses[1], c) << "the last landmass reloads into its own object";
    EXPECT_EQ(vars->m_landmasses[1]->GetItemID(), idC);
}

TEST(DocVarsSnapshot, OlderVersionsHoldOneGridRecord)
{
    CDocVars vars;
    vars.m_gridOptions.resize(3);
    vars.m_gridOptions[0].lineSize = 9;
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        vars.Serialize(ar, 0, 26, nullptr, nullptr, true);
        ASSERT_TRUE(ar.Close());
    }
    CDocVars loaded;
    CXMLArchive ar(buffer, false);
    // (only the grid records are looked at: the theme stores the current form whatever version it
    // is handed, so a 0.26 memory store is not read back whole)
    loaded.Serialize(ar, 0, 26, nullptr, nullptr, true);
    ASSERT_EQ(loaded.m_gridOptions.size(), 1u);
    EXPECT_EQ(loaded.m_gridOptions[0].lineSize, 9);

    // the current version keeps the whole list
    std::vector<std::uint8_t> current;
    {
        CXMLArchive store(current, true);
        vars.Serialize(store, 0, 27, nullptr, nullptr, true);
    }
    CDocVars all;
    CXMLArchive load(current, false);
    all.Serialize(load, 0, 27, nullptr, nullptr, true);
    EXPECT_EQ(all.m_gridOptions.size(), 3u);
}

// Each step restores exactly what was recorded, whatever the slot held before: a map that shrinks
// is written into slots made ready for a larger one (and reused ones hold older, larger bytes),
// and undo and redo give back the same document bytes as at the step.
TEST_F(UndoFixture, StepsThatShrinkAndGrowTheMapRestoreItsExactBytes)
{
    const auto bytes = [&] {
        std::vector<std::uint8_t> out;
        CXMLArchive ar(out, true);
        vars->Serialize(ar, 0, 27, nullptr, nullptr, true);
        ar.Close();
        return out;
    };
    doc->CreateDocVarsBaseline(3);
    std::vector<std::vector<std::uint8_t>> states{bytes()};
    const auto step = [&](int landmasses) {
        while (int(vars->m_landmasses.size()) > landmasses) {
            delete vars->m_landmasses.back();
            vars->m_landmasses.pop_back();
        }
        while (int(vars->m_landmasses.size()) < landmasses)
            AddLandmass()->SetName(wxString::Format("Isle %d of the Long Name Reach", int(vars->m_landmasses.size())));
        doc->DocVarsUpdate(UNDO_TARGET_LANDMASS, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
        states.push_back(bytes());
    };
    for (int landmasses : {12, 2, 7, 1, 9})
        step(landmasses);
    ASSERT_LT(states[2].size(), states[1].size());
    // the ring of 3 keeps the last 3 states
    for (size_t i = states.size() - 1; i-- > states.size() - 3;) {
        doc->DocVarsUndo();
        EXPECT_EQ(bytes(), states[i]) << "undo to state " << i;
    }
    for (size_t i = states.size() - 2; i < states.size(); ++i) {
        doc->DocVarsRedo();
        EXPECT_EQ(bytes(), states[i]) << "redo to state " << i;
    }
}

namespace {

// The document's bytes as a fresh store in the snapshot form gives them.
std::vector<std::uint8_t> SnapshotBytes(CDocVars* vars)
{
    std::vector<std::uint8_t> out;
    CXMLArchive ar(out, true);
    vars->Serialize(ar, 0, 27, nullptr, nullptr, true);
    ar.Close();
    return out;
}

// How the snapshot is stored: on how many threads, with how many parts of their own.
struct PartsSetting {
    int threads;
    std::size_t ownParts;
};

// The plain one-thread store of the document, the setting given back afterwards.
std::vector<std::uint8_t> PlainSnapshotBytes(CDocVars* vars, const PartsSetting& setting)
{
    CXMLArchive::SetRecordParts(1);
    std::vector<std::uint8_t> bytes = SnapshotBytes(vars);
    CXMLArchive::SetRecordParts(setting.threads, 0, setting.ownParts);
    return bytes;
}

// Gives the base landmass one real child of every kind, then copies copies of each, moved by
// offset(i) (seeded offsets, none for identical copies, huge ones far off the map).
void FillWithCopies(CDocVars* vars, int copies, const std::function<Gdiplus::PointF(int)>& offset)
{
    CLandmassItem& base = *vars->m_landmasses.front();
    allkinds::FillChildren(base);
    for (int k = 0; k < CLandmassItem::kKindCount; ++k) {
        std::vector<CItem*>& list = base.lists[k];
        const std::size_t originals = list.size();
        for (int c = 0; c < copies; ++c)
            for (std::size_t i = 0; i < originals; ++i) {
                CItem* copy = list[i]->Clone();
                copy->SetItemID(CItem::GetNewUniqueID());
                const Gdiplus::PointF by = offset(c);
                Gdiplus::Matrix move;
                move.Translate(by.X, by.Y);
                copy->Transform(&move, true, false, false);
                list.push_back(copy);
            }
    }
}

} // namespace

// Each step's slot holds the bytes of a fresh store of the map after the edit, and undo and redo
// bring those bytes back: a move, a deletion, an addition, a rename and a text edit, on maps of
// every kind of item as users make them (empty, identical copies, items far off the map, a
// seeded spread).
TEST_F(UndoFixture, EachStepHoldsTheBytesOfAFreshStoreAndUndoRestoresThem)
{
    std::mt19937 random(76);
    std::uniform_real_distribution<float> spread(-900.0f, 900.0f);
    struct Case {
        const char* name;
        int copies;   // -1: no children at all
        std::function<Gdiplus::PointF(int)> offset;
    };
    const Case cases[] = {
        {"empty map", -1, nullptr},
        {"one of every kind", 0, nullptr},
        {"identical copies", 6, [](int) { return Gdiplus::PointF(0, 0); }},
        {"far off the map", 4, [](int c) { return Gdiplus::PointF(c % 2 ? 3.0e7f : -3.0e7f, 1.0e8f * float(c)); }},
        {"seeded spread", 30, [&](int) { return Gdiplus::PointF(spread(random), spread(random)); }},
    };
    for (const Case& c : cases) {
        CloseAllDocuments();
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
        if (c.copies >= 0)
            FillWithCopies(vars, c.copies, c.offset ? c.offset : [](int) { return Gdiplus::PointF(0, 0); });
        doc->CreateDocVarsBaseline(10);
        std::vector<std::vector<std::uint8_t>> states{SnapshotBytes(vars)};
        std::vector<CItem*>& regions = vars->m_landmasses.front()->lists[ITEM_REGION];
        std::vector<CItem*>& labels = vars->m_landmasses.front()->lists[ITEM_LABEL];
        std::vector<std::function<void()>> edits{[&] { vars->m_landmasses.front()->SetName("Mainland"); }};
        if (regions.size() > 3 && !labels.empty()) {
            edits.push_back([&] {
                Gdiplus::Matrix move;
                move.Translate(4, 0);
                regions[regions.size() / 2]->Transform(&move, false);
            });
            edits.push_back([&] {
                delete regions[3];
                regions.erase(regions.begin() + 3);
            });
            edits.push_back([&] {
                CItem* copy = regions.back()->Clone();
                copy->SetItemID(CItem::GetNewUniqueID());
                regions.insert(regions.begin() + 1, copy);
            });
            edits.push_back([&] { regions[2]->SetName("Renamed in the middle of the list"); });
            edits.push_back([&] { static_cast<CLabelItem*>(labels.back())->SetText(L"Gr\u00fcnwald \u6771"); });
        }
        int slot = 0;
        for (const auto& edit : edits) {
            edit();
            doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
            states.push_back(SnapshotBytes(vars));
            const ArchiveBytes held = doc->GetUpdateMgr()->GetSlotBytes(++slot);
            EXPECT_TRUE(std::equal(states.back().begin(), states.back().end(), held.begin(), held.end()))
                << c.name << ", step " << slot;
        }
        for (std::size_t i = states.size() - 1; i-- > 0;) {
            doc->DocVarsUndo();
            EXPECT_EQ(SnapshotBytes(vars), states[i]) << c.name << ", undo to state " << i;
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            doc->DocVarsRedo();
            EXPECT_EQ(SnapshotBytes(vars), states[i]) << c.name << ", redo to state " << i;
        }
    }
}

namespace {

// Long lists stored in parts on several threads while it lives (parts of at least minimum
// records, all but the first stored by the helper threads); the default splitting afterwards.
struct StoredInParts {
    StoredInParts(int threads, std::size_t minimum) : threads(threads), minimum(minimum)
    {
        CXMLArchive::SetRecordParts(threads, minimum, 1);
    }
    ~StoredInParts() { CXMLArchive::SetRecordParts(0); }
    // The document's snapshot bytes stored the plain way, in one part; the parts stay set after.
    std::vector<std::uint8_t> PlainBytes(CDocVars* vars) const
    {
        CXMLArchive::SetRecordParts(1);
        std::vector<std::uint8_t> bytes = SnapshotBytes(vars);
        CXMLArchive::SetRecordParts(threads, minimum, 1);
        return bytes;
    }
    const int threads;
    const std::size_t minimum;
};

std::vector<std::uint8_t> FileBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// A map whose long lists are stored in parts at the same time gives the bytes of the plain
// store, record after record on one thread: in the undo ring's slots, after undo and redo, and
// in a saved binary file; on maps of every kind as users make them (empty, identical copies,
// items far off the map, paths of one point, a seeded spread).
TEST_F(UndoFixture, StoringInPartsGivesTheBytesOfThePlainStore)
{
    std::mt19937 random(7676);
    std::uniform_real_distribution<float> spread(-2000.0f, 2000.0f);
    struct Case {
        const char* name;
        int copies;   // -1: no children at all
        std::function<Gdiplus::PointF(int)> offset;
        bool onePointPaths;
    };
    const Case cases[] = {
        {"empty map", -1, nullptr, false},
        {"identical copies", 12, [](int) { return Gdiplus::PointF(0, 0); }, false},
        {"far off the map", 9, [](int c) { return Gdiplus::PointF(c % 2 ? 1.0e8f : -1.0e8f, c % 3 ? -1.0e8f : 1.0e8f); },
         false},
        {"paths of one point", 5, [](int c) { return Gdiplus::PointF(float(c), 0); }, true},
        {"seeded spread", 40, [&](int) { return Gdiplus::PointF(spread(random), spread(random)); }, false},
    };
    const wxString file = TestHome() + "/parts.vlt";
    for (const Case& c : cases) {
        CloseAllDocuments();
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
        if (c.copies >= 0)
            FillWithCopies(vars, c.copies, c.offset);
        CLandmassItem& base = *vars->m_landmasses.front();
        if (c.onePointPaths) {
            for (int i = 0; i < 9; ++i) {
                const Gdiplus::PointF at(float(10 * i), 5.0f);
                auto* road = new CRoadItem();
                road->SetPolyline({at});
                road->SetItemID(CItem::GetNewUniqueID());
                base.GetItemArrayForItem(ITEM_ROAD)->push_back(road);
                CItem* region = CreateChildOfKind(ITEM_REGION);
                const BYTE start = Gdiplus::PathPointTypeStart;
                Gdiplus::GraphicsPath dot(&at, &start, 1);
                region->SetBothItemPaths(&dot, &dot);
                region->SetItemID(CItem::GetNewUniqueID());
                base.GetItemArrayForItem(ITEM_REGION)->push_back(region);
            }
        }
        // the plain store of each state, and the map's file
        const auto plain = [&] {
            std::vector<std::uint8_t> bytes;
            {
                StoredInParts plainStore(1, 1);
                bytes = SnapshotBytes(vars);
            }
            CXMLArchive::SetRecordParts(4, 2, 1);   // the steps after it store in parts again
            return bytes;
        };
        const auto saved = [&](int threads) {
            StoredInParts parts(threads, 2);
            EXPECT_TRUE(doc->DoSaveDocument(file)) << c.name;
            return FileBytes(file);
        };
        const std::vector<std::uint8_t> plainFile = saved(1);
        ASSERT_FALSE(plainFile.empty());
        EXPECT_TRUE(saved(4) == plainFile) << c.name << ": saved file";

        StoredInParts parts(4, 2);
        doc->CreateDocVarsBaseline(6);
        std::vector<std::vector<std::uint8_t>> states{plain()};
        EXPECT_TRUE(SnapshotBytes(vars) == states.back()) << c.name << ": fresh store";
        std::vector<CItem*>& regions = base.lists[ITEM_REGION];
        const std::vector<std::function<void()>> edits{
            [&] { base.SetName("Mainland"); },
            [&] {
                if (regions.empty())
                    return;
                Gdiplus::Matrix move;
                move.Translate(4, 0);
                regions[regions.size() / 2]->Transform(&move, false);
            },
            [&] {
                if (regions.size() > 1) {
                    delete regions[1];
                    regions.erase(regions.begin() + 1);
                }
            },
        };
        int slot = 0;
        for (const auto& edit : edits) {
            edit();
            doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
            states.push_back(plain());
            const ArchiveBytes held = doc->GetUpdateMgr()->GetSlotBytes(++slot);
            EXPECT_TRUE(std::equal(states.back().begin(), states.back().end(), held.begin(), held.end()))
                << c.name << ", step " << slot;
        }
        for (std::size_t i = states.size() - 1; i-- > 0;) {
            doc->DocVarsUndo();
            EXPECT_TRUE(plain() == states[i]) << c.name << ", undo to state " << i;
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            doc->DocVarsRedo();
            EXPECT_TRUE(plain() == states[i]) << c.name << ", redo to state " << i;
        }
    }
    wxRemoveFile(file);
}

// Seeded runs of edits, undos, redos and folded edits through a short ring that wraps many
// times, long lists stored in parts by the helper threads: every snapshot the ring still keeps
// holds exactly the bytes of the plain one-thread store of its state, whatever blocks it shares with the others, and each undo and redo brings those bytes
// back. A move of one item shares every block but the few it changed; a step that changed
// nothing shares them all. Maps: empty, identical copies, items far off the map, and seeded
// spreads of several sizes (the largest spans hundreds of blocks).
TEST_F(UndoFixture, SeededRunsThroughAWrappingRingKeepEveryStatesBytes)
{
    struct Case {
        const char* name;
        int copies;   // -1: no children at all
        std::function<Gdiplus::PointF(int)> offset;
        unsigned seed;
        int depth;   // 1: a ring of one slot, every step written over the one it came from
    };
    std::mt19937 spreadRandom(760);
    std::uniform_real_distribution<float> spread(-1500.0f, 1500.0f);
    const auto seeded = [&](int) { return Gdiplus::PointF(spread(spreadRandom), spread(spreadRandom)); };
    const Case cases[] = {
        {"empty map", -1, nullptr, 1, 4},
        {"identical copies", 20, [](int) { return Gdiplus::PointF(0, 0); }, 2, 4},
        {"far off the map", 12, [](int c) { return Gdiplus::PointF(c % 2 ? 3.0e7f : -3.0e7f, -1.0e8f * float(c)); }, 3, 4},
        {"small seeded spread", 3, seeded, 4, 4},
        {"seeded spread, a ring of one", 40, seeded, 6, 1},
        {"large seeded spread", 150, seeded, 5, 4},
    };
    StoredInParts parts(4, 2);
    const auto fresh = [&] { return parts.PlainBytes(vars); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAllDocuments();
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
        if (c.copies >= 0)
            FillWithCopies(vars, c.copies, c.offset);
        doc->CreateDocVarsBaseline(c.depth);
        const CUpdateMgr* ring = doc->GetUpdateMgr();

        // The history as a list of (slot, bytes): what the ring should keep.
        struct Kept {
            int slot;
            std::vector<std::uint8_t> bytes;
        };
        std::vector<Kept> history{{0, fresh()}};
        std::size_t at = 0;   // the state shown
        const auto checkKept = [&](int step) {
            for (const Kept& kept : history) {
                const ArchiveBytes held = ring->GetSlotBytes(kept.slot);
                ASSERT_TRUE(std::equal(kept.bytes.begin(), kept.bytes.end(), held.begin(), held.end()))
                    << "step " << step << ", slot " << kept.slot;
            }
        };
        std::mt19937 random(c.seed);
        const auto anyList = [&]() -> std::vector<CItem*>* {
            CLandmassItem& base = *vars->m_landmasses.front();
            std::vector<std::vector<CItem*>*> filled;
            for (int k = 0; k < CLandmassItem::kKindCount; ++k)
                if (!base.lists[k].empty())
                    filled.push_back(&base.lists[k]);
            return filled.empty() ? nullptr : filled[random() % filled.size()];
        };
        const auto edit = [&]() -> bool {   // true: one item moved, nothing else
            std::vector<CItem*>* list = anyList();
            const int what = list == nullptr ? 4 + int(random() % 2) : int(random() % 6);
            switch (what) {
            case 0: {
                CItem* item = (*list)[random() % list->size()];
                Gdiplus::Matrix move;
                move.Translate(float(int(random() % 9) - 4), random() % 5 == 0 ? 2.0e7f : 1.0f);
                item->Transform(&move, true, false, false);
                return true;
            }
            case 1: {
                const std::size_t i = random() % list->size();
                delete (*list)[i];
                list->erase(list->begin() + long(i));
                return false;
            }
            case 2: {
                CItem* copy = (*list)[random() % list->size()]->Clone();
                copy->SetItemID(CItem::GetNewUniqueID());
                list->insert(list->begin() + long(random() % (list->size() + 1)), copy);
                return false;
            }
            case 3:
                (*list)[random() % list->size()]->SetName(wxString('x', random() % 40));
                return false;
            case 4:
                vars->m_landmasses.front()->SetName(wxString('m', random() % 12));
                return false;
            default:   // nothing changed at all
                return false;
            }
        };
        for (int step = 0; step < 40; ++step) {
            const unsigned op = random() % 20;
            if (op < 3) {
                const bool could = ring->CanUndo();
                doc->DocVarsUndo();
                if (could) {
                    --at;
                } else {
                    ASSERT_EQ(at, 0u);
                }
                ASSERT_EQ(fresh(), history[at].bytes) << "undo at step " << step;
            } else if (op < 5) {
                const bool could = ring->CanRedo();
                doc->DocVarsRedo();
                if (could)
                    ++at;
                ASSERT_EQ(fresh(), history[at].bytes) << "redo at step " << step;
            } else if (op < 6 && at + 1 == history.size() && at > 0) {
                edit();
                doc->DocVarsUpdateCurrent(Gdiplus::RectF(0, 0, 1, 1));
                history[at].bytes = fresh();
            } else {
                const std::size_t before = history[at].bytes.size();
                const bool moved = edit();
                const std::vector<std::uint8_t> bytes = fresh();
                const int from = history[at].slot;
                const bool same = bytes == history[at].bytes;
                doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, Gdiplus::RectF(), {});
                history.resize(at + 1);   // the steps that could have been redone are gone
                const int slot = (from + 1) % c.depth;
                history.push_back({slot, bytes});
                if (history.size() > std::size_t(c.depth))
                    history.erase(history.begin());
                at = history.size() - 1;
                const std::size_t blocks = (bytes.size() + CUpdateMgr::kBlockBytes - 1) / CUpdateMgr::kBlockBytes;
                if (same) {
                    EXPECT_EQ(ring->GetSharedBlockCount(slot, from), blocks) << "step " << step;
                } else if (moved && bytes.size() == before && blocks > 4) {
                    EXPECT_GE(ring->GetSharedBlockCount(slot, from), blocks - 2) << "step " << step;
                }
            }
            checkKept(step);
        }
        // all the way back and forward again
        while (ring->CanUndo()) {
            doc->DocVarsUndo();
            --at;
            ASSERT_EQ(fresh(), history[at].bytes) << "final undo to " << at;
        }
        EXPECT_EQ(at, 0u);
        while (ring->CanRedo()) {
            doc->DocVarsRedo();
            ++at;
            ASSERT_EQ(fresh(), history[at].bytes) << "final redo to " << at;
        }
        EXPECT_EQ(at, history.size() - 1);
    }
}

// A child forked as the auto-save writer forks has none of the helper threads: it stores the
// map itself, and its bytes are the plain store's (with the helpers left to take every part but
// the first, a child that waited for them would never finish).
TEST_F(UndoFixture, AForkedChildStoresWithoutTheHelperThreads)
{
    FillWithCopies(vars, 12, [](int c) { return Gdiplus::PointF(float(7 * c), float(-3 * c)); });
    std::vector<std::uint8_t> plain;
    {
        StoredInParts plainStore(1, 1);
        plain = SnapshotBytes(vars);
    }
    StoredInParts parts(4, 2);
    ASSERT_TRUE(SnapshotBytes(vars) == plain);   // the helpers have started, in this process
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(30);
        _exit(SnapshotBytes(vars) == plain ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was stopped by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The filing of a big map's step into its slot runs while the interface goes on: a step, an undo
// or redo, a folded edit, a reset of the history or the document's end that comes right after a
// step waits for it, and brings back exactly the plain store's bytes of its state. Seeded runs on
// maps of a few sizes (empty, one of every kind, a spread of many blocks), no slot read between
// the operations; each filing held back a little, so that the next operation finds it under way.
TEST_F(UndoFixture, OperationsRightAfterAStepFindItFiled)
{
    struct Case {
        const char* name;
        int copies;   // -1: no children at all
        unsigned seed;
    };
    const Case cases[] = {{"empty map", -1, 11}, {"one of every kind", 0, 12}, {"a spread of many blocks", 120, 13}};
    StoredInParts parts(4, 2);
    struct SlowFiling {
        SlowFiling() { CUpdateMgr::SetFilingDelay(15); }
        ~SlowFiling() { CUpdateMgr::SetFilingDelay(0); }
    } slow;
    const auto plain = [&] { return parts.PlainBytes(vars); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAllDocuments();
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
        if (c.copies >= 0)
            FillWithCopies(vars, c.copies, [](int i) { return Gdiplus::PointF(float(11 * i), float(5 * i)); });
        doc->CreateDocVarsBaseline(8);
        const CUpdateMgr* ring = doc->GetUpdateMgr();
        std::vector<std::vector<std::uint8_t>> history{plain()};
        if (c.copies > 100) {   // big enough to be filed on a thread of its own
            ASSERT_GT(history[0].size(), 32 * CUpdateMgr::kBlockBytes);
        }
        std::size_t at = 0;
        std::mt19937 random(c.seed);
        CLandmassItem& base = *vars->m_landmasses.front();
        const auto change = [&] {
            std::vector<CItem*>& regions = base.lists[ITEM_REGION];
            if (regions.empty() || random() % 3 == 0) {
                base.SetName(wxString('n', 1 + random() % 30));
                return;
            }
            Gdiplus::Matrix move;
            move.Translate(float(int(random() % 7) - 3), random() % 4 == 0 ? 1.0e7f : 0.0f);
            regions[random() % regions.size()]->Transform(&move, true, false, false);
        };
        for (int op = 0; op < 60; ++op) {
            const unsigned what = random() % 10;
            if (what < 2 && ring->CanUndo()) {
                doc->DocVarsUndo();
                ASSERT_EQ(plain(), history[--at]) << "undo, operation " << op;
            } else if (what < 3 && ring->CanRedo()) {
                doc->DocVarsRedo();
                ASSERT_EQ(plain(), history[++at]) << "redo, operation " << op;
            } else if (what < 4 && at > 0 && at + 1 == history.size()) {
                change();
                doc->DocVarsUpdateCurrent(Gdiplus::RectF(0, 0, 2, 2));
                history[at] = plain();
            } else if (what < 5 && op % 4 == 0) {
                change();
                doc->CreateDocVarsBaseline(8);
                history = {plain()};
                at = 0;
                EXPECT_FALSE(ring->CanUndo());
            } else {
                change();
                doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, Gdiplus::RectF(), {});
                history.resize(at + 1);
                history.push_back(plain());
                if (history.size() > 8)
                    history.erase(history.begin());
                at = history.size() - 1;
            }
        }
        while (ring->CanUndo()) {
            doc->DocVarsUndo();
            ASSERT_EQ(plain(), history[--at]) << "final undo";
        }
        EXPECT_EQ(at, 0u);
        change();
        doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, Gdiplus::RectF(), {});
        // the document ends while the last step may still be filed
    }
}

// A map opened from its file holds the plain store of what it read as its undo baseline, however
// soon the interface goes on while that baseline is filed: a slot read, a step, an undo and a redo
// right after the open, and a map closed at once. Binary and text files, of a map filed at once
// and of one filed on a thread of its own, the filing held back so that the next operation finds
// it under way.
TEST_F(UndoFixture, AMapOpenedFromItsFileHoldsWhatItReadAsItsBaseline)
{
    StoredInParts parts(4, 2);
    struct SlowFiling {
        SlowFiling() { CUpdateMgr::SetFilingDelay(15); }
        ~SlowFiling() { CUpdateMgr::SetFilingDelay(0); }
    } slow;
    for (const int copies : {0, 120}) {
        CloseAllDocuments();
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
        FillWithCopies(vars, copies, [](int i) { return Gdiplus::PointF(float(13 * i), float(-7 * i)); });
        for (const char* form : {"vlt", "vltx"}) {
            SCOPED_TRACE(wxString::Format("%d copies, .%s", copies, form).ToStdString());
            const wxString file = TestHome() + "/opened." + form;
            ASSERT_TRUE(doc->DoSaveDocument(file));
            {
                // closed while its baseline may still be filed
                CVizOdirazaDoc closed;
                ASSERT_TRUE(closed.DoOpenDocument(file));
            }
            CVizOdirazaDoc opened;
            ASSERT_TRUE(opened.DoOpenDocument(file));
            CDocVars* read = opened.DocVarsGetPointer();
            const std::vector<std::uint8_t> baseline = parts.PlainBytes(read);
            if (copies > 0) {   // big enough to be filed on a thread of its own
                ASSERT_GT(baseline.size(), 32 * CUpdateMgr::kBlockBytes);
            }
            CUpdateMgr* ring = opened.GetUpdateMgr();
            EXPECT_TRUE(ring->HoldsCurrent(read));
            EXPECT_TRUE(ring->GetSlotBytes(0) == ArchiveBytes(baseline.begin(), baseline.end()));
            EXPECT_FALSE(ring->CanUndo());

            // a step right after the open, then back and forth (the snapshots hold each item's
            // identity: this map's own)
            CVizOdirazaDoc again;
            ASSERT_TRUE(again.DoOpenDocument(file));
            CDocVars* state = again.DocVarsGetPointer();
            const std::vector<std::uint8_t> first = parts.PlainBytes(state);
            CLandmassItem& base = *state->m_landmasses.front();
            std::vector<CItem*>& regions = base.lists[ITEM_REGION];
            ASSERT_FALSE(regions.empty());
            Gdiplus::Matrix move;
            move.Translate(5.0f, -3.0f);
            regions.back()->Transform(&move, true, false, false);
            again.DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, Gdiplus::RectF(), {});
            const std::vector<std::uint8_t> moved = parts.PlainBytes(state);
            EXPECT_FALSE(moved == first);
            ASSERT_TRUE(again.GetUpdateMgr()->CanUndo());
            again.DocVarsUndo();
            EXPECT_TRUE(parts.PlainBytes(state) == first) << "undo of the first step";
            again.DocVarsRedo();
            EXPECT_TRUE(parts.PlainBytes(state) == moved) << "redo of the first step";
            again.DocVarsUndo();
            EXPECT_TRUE(again.GetUpdateMgr()->HoldsCurrent(state));
        }
    }
}

namespace {

// Fills the base landmass with count regions, count / 16 rivers (their outlines built) and
// count / 3 labels, seeded: most spread over the map, every fifth one where the one before it
// is, every seventh far off the map.
void FillSeeded(CDocVars* vars, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(0.0f, 3800.0f);
    CLandmassItem& base = *vars->m_landmasses.front();
    Gdiplus::PointF at;
    const auto next = [&](int i) {
        if (i % 7 == 6)
            at = Gdiplus::PointF(i % 2 ? 1.0e8f : -1.0e8f, i % 3 ? -1.0e8f : 1.0e8f);
        else if (i % 5 != 4)
            at = Gdiplus::PointF(spread(random), spread(random));
        return at;
    };
    for (int i = 0; i < count; ++i) {
        const Gdiplus::PointF p = next(i);
        const float w = 10.0f + float(random() % 50), h = 10.0f + float(random() % 50);
        const Gdiplus::PointF corners[] = {p, {p.X + w, p.Y}, {p.X + w * 0.7f, p.Y + h}};
        Gdiplus::GraphicsPath outline;
        outline.AddLines(corners, 3);
        outline.CloseFigure();
        CItem* region = CreateChildOfKind(ITEM_REGION);
        region->SetBothItemPaths(&outline, &outline);
        region->SetItemID(CItem::GetNewUniqueID());
        base.GetItemArrayForItem(ITEM_REGION)->push_back(region);
    }
    for (int i = 0; i < count / 16; ++i) {
        const Gdiplus::PointF p = next(i);
        auto* river = new CRiverItem();
        river->properties.m_size = 2;
        river->properties.m_endSize = 5;
        river->SetPolyline({p, {p.X + 30, p.Y + 8}, {p.X + 65, p.Y - 6}, {p.X + 90, p.Y + 12}});
        river->BuildRiverPath();
        river->SetItemID(CItem::GetNewUniqueID());
        base.GetItemArrayForItem(ITEM_RIVER)->push_back(river);
    }
    for (int i = 0; i < count / 3; ++i) {
        auto* label = new CLabelItem();
        label->SetText(i % 5 == 4 ? L"Grey Sound" : wxString::Format("Place %d", int(random() % 1000)));
        label->SetPosition(next(i), true);
        label->SetItemID(CItem::GetNewUniqueID());
        base.GetItemArrayForItem(ITEM_LABEL)->push_back(label);
    }
}

} // namespace

// The long lists of a snapshot split as the program splits them (parts and thresholds of their
// own kinds, 12 threads, helpers woken for each run, the first part stored here) give the bytes
// of the plain one-thread store, with the helpers left every part but the first and with the
// parts taken by whoever comes first; a step moving one item holds the plain bytes, and undo and
// redo bring them back. Seeded maps of every size round the lists' split points and part counts:
// empty, one item, just below, at and above the least list split (1,024 regions, 64 rivers), the
// sizes where the part count stops growing (6,144 regions, 384 rivers), and 10,000 items, with
// identical neighbours and items far off the map.
TEST_F(UndoFixture, TheProgramsSplitGivesThePlainBytesAtEverySize)
{
    const int sizes[] = {0, 1, 1023, 1024, 1025, 1040, 6143, 6144, 6145, 10000};
    struct Reset {
        ~Reset() { CXMLArchive::SetRecordParts(0); }
    } reset;
    const auto plain = [&] {
        CXMLArchive::SetRecordParts(1);
        std::vector<std::uint8_t> bytes = SnapshotBytes(vars);
        CXMLArchive::SetRecordParts(12, 0, 1);
        return bytes;
    };
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        CloseAllDocuments();
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
        FillSeeded(vars, size, 7600u + unsigned(size));
        const std::vector<std::uint8_t> before = plain();
        CXMLArchive::SetRecordParts(12);
        ASSERT_TRUE(SnapshotBytes(vars) == before) << "parts taken by whoever comes first";
        CXMLArchive::SetRecordParts(12, 0, 1);
        ASSERT_TRUE(SnapshotBytes(vars) == before) << "the helpers' parts";

        doc->CreateDocVarsBaseline(3);
        std::vector<CItem*>& regions = vars->m_landmasses.front()->lists[ITEM_REGION];
        if (!regions.empty()) {
            Gdiplus::Matrix move;
            move.Translate(3, -2);
            std::size_t i = regions.size() / 2;
            if (i % 7 == 6)
                --i;   // not one far off the map, which a move this small leaves where it is
            regions[i]->Transform(&move, true, false, false);
        }
        doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, Gdiplus::RectF(), {});
        const std::vector<std::uint8_t> after = plain();
        ASSERT_EQ(after != before, !regions.empty());
        for (const auto& [slot, bytes] : {std::pair{0, &before}, std::pair{1, &after}}) {
            const ArchiveBytes held = doc->GetUpdateMgr()->GetSlotBytes(slot);
            EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), held.begin(), held.end())) << "slot " << slot;
        }
        doc->DocVarsUndo();
        EXPECT_TRUE(plain() == before) << "undo";
        doc->DocVarsRedo();
        EXPECT_TRUE(plain() == after) << "redo";
    }
}

// Each step after the first is stored into the places its lists' parts took in the step before,
// passing over the paths whose bytes are there already: on a seeded map of every kind the
// big-map edit holds (regions, roads, rivers, labels, features), each list long enough to be
// stored in parts, every step's slot holds the plain one-thread store of its state. Steps: none
// changed, one region moved (twice, so that its neighbours' paths are passed over), a label at
// a part's first record growing and shrinking back, another one letter shorter, a road gaining
// a point, a river moved, a
// feature removed, the rivers emptied, and a step after two undos (the buffer written by them).
// With one thread, the program's own split, and the helpers storing all but the first part.
TEST_F(UndoFixture, StepsStoredIntoTheLastStepsPlacesHoldThePlainBytes)
{
    struct Reset {
        ~Reset() { CXMLArchive::SetRecordParts(0); }
    } reset;
    for (const PartsSetting setting : {PartsSetting{1, 0}, PartsSetting{12, 0}, PartsSetting{12, 1}}) {
        SCOPED_TRACE(testing::Message() << setting.threads << " threads, own parts " << setting.ownParts);
        CloseAllDocuments();
        doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        vars = doc->DocVarsGetPointer();
        FillSeeded(vars, 3300, 8176u);
        CLandmassItem& base = *vars->m_landmasses.front();
        std::mt19937 random(8177u);
        for (int i = 0; i < 1100; ++i) {
            const Gdiplus::PointF at(float(random() % 3800), float(random() % 3800));
            auto* road = new CRoadItem();
            road->SetPolyline({at, {at.X + 40, at.Y + 5}, {at.X + 70, at.Y - 12}});
            road->SetItemID(CItem::GetNewUniqueID());
            base.GetItemArrayForItem(ITEM_ROAD)->push_back(road);
            auto* feature = new CFeatureItem();
            feature->SetFeatureType(FEATURE_TYPE_SINGLE);
            feature->SetProperties(&doc->m_defaultFeature);
            feature->SetPosition(at, false);
            feature->SetItemID(CItem::GetNewUniqueID());
            base.GetItemArrayForItem(ITEM_FEATURE)->push_back(feature);
        }
        const auto plain = [&] { return PlainSnapshotBytes(vars, setting); };
        CXMLArchive::SetRecordParts(setting.threads, 0, setting.ownParts);
        doc->CreateDocVarsBaseline(16);
        int slot = 0;
        const auto move = [](CItem* item, float dx) {
            Gdiplus::Matrix m;
            m.Translate(dx, 1);
            item->Transform(&m, true, false, false);
        };
        std::vector<CItem*>& regions = base.lists[ITEM_REGION];
        std::vector<CItem*>& labels = base.lists[ITEM_LABEL];
        std::vector<CItem*>& rivers = base.lists[ITEM_RIVER];
        std::vector<CItem*>& features = base.lists[ITEM_FEATURE];
        ASSERT_GE(labels.size(), 1024u);
        const std::vector<std::pair<const char*, std::function<void()>>> steps{
            {"none changed", [] {}},
            {"a region moved", [&] { move(regions[1500], 5); }},
            {"it moved again", [&] { move(regions[1500], -3); }},
            {"a label grows", [&] { static_cast<CLabelItem*>(labels[412])->SetText("A much longer place name"); }},
            {"it shrinks back", [&] { static_cast<CLabelItem*>(labels[412])->SetText("P"); }},
            {"another one letter shorter", [&] {
                 auto* label = static_cast<CLabelItem*>(labels[700]);
                 label->SetText(label->GetText().RemoveLast());
             }},
            {"a road gains a point", [&] {
                 static_cast<CRoadItem*>(base.lists[ITEM_ROAD][600])->SetPolyline({{5, 5}, {50, 9}, {90, 2}, {120, 30}});
             }},
            {"a river moved", [&] { move(rivers[100], 7); }},
            {"a feature removed", [&] {
                 delete features[300];
                 features.erase(features.begin() + 300);
             }},
            {"the rivers emptied", [&] {
                 for (CItem* river : rivers)
                     delete river;
                 rivers.clear();
             }},
            {"none changed after it", [] {}},
        };
        for (const auto& [name, edit] : steps) {
            SCOPED_TRACE(name);
            edit();
            doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
            const std::vector<std::uint8_t> expected = plain();
            const ArchiveBytes held = doc->GetUpdateMgr()->GetSlotBytes(++slot);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), held.begin(), held.end()));
        }
        doc->DocVarsUndo();
        doc->DocVarsUndo();
        slot -= 2;
        // undo reads the landmasses' children anew
        std::vector<CItem*>& read = vars->m_landmasses.front()->lists[ITEM_REGION];
        move(read[20], 2);
        doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
        const std::vector<std::uint8_t> expected = plain();
        const ArchiveBytes held = doc->GetUpdateMgr()->GetSlotBytes(++slot);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), held.begin(), held.end())) << "a step after undo";
        move(read[21], 2);
        doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
        const std::vector<std::uint8_t> next = plain();
        const ArchiveBytes nextHeld = doc->GetUpdateMgr()->GetSlotBytes(++slot);
        EXPECT_TRUE(std::equal(next.begin(), next.end(), nextHeld.begin(), nextHeld.end())) << "the step after it";
    }
}

// The filing leaves uncompared the paths the store passed over (their bytes are those the last
// store left at the same place, which the slot the step came from holds): seeded runs of steps on
// maps with every kind of record and long lists stored in parts (one item moved, many, none, a
// label growing and shrinking, undo, redo, a new step after undo, the current step stored again)
// through a ring that wraps: every slot the ring keeps holds the plain one-thread store of its
// state, every undo and redo brings it back, and with parts the filing did pass paths over. With
// one thread (no parts), two, and the program's own split; maps empty, of identical copies, and
// seeded with items far off the map.
TEST_F(UndoFixture, FilingPassesOverTheStoresKeptPathsAndKeepsEveryStepsBytes)
{
    struct Reset {
        ~Reset() { CXMLArchive::SetRecordParts(0); }
    } reset;
    struct Map {
        const char* name;
        int copies;   // -1: no children at all
        bool seeded;
    };
    const Map maps[] = {{"empty", -1, false}, {"identical copies", 40, false}, {"every kind, seeded", 6, true}};
    for (const PartsSetting setting : {PartsSetting{1, 0}, PartsSetting{2, 1}, PartsSetting{12, 0}})
        for (const Map& map : maps) {
            SCOPED_TRACE(testing::Message() << map.name << ", " << setting.threads << " threads");
            CloseAllDocuments();
            doc = MakeNewMap();
            ASSERT_NE(doc, nullptr);
            vars = doc->DocVarsGetPointer();
            if (map.copies >= 0)
                FillWithCopies(vars, map.copies, [](int) { return Gdiplus::PointF(0, 0); });
            if (map.seeded)
                FillSeeded(vars, 3300, 9100u);
            const auto plain = [&] { return PlainSnapshotBytes(vars, setting); };
            CXMLArchive::SetRecordParts(setting.threads, 0, setting.ownParts);
            constexpr int kDepth = 7;
            doc->CreateDocVarsBaseline(kDepth);
            const CUpdateMgr* ring = doc->GetUpdateMgr();
            struct Kept {
                int slot;
                std::vector<std::uint8_t> bytes;
            };
            std::vector<Kept> history{{0, plain()}};
            std::size_t at = 0;
            std::mt19937 random(9101u + unsigned(setting.threads));
            CLandmassItem* base = vars->m_landmasses.front();
            const auto anyItem = [&]() -> CItem* {
                std::vector<std::vector<CItem*>*> filled;
                for (int k = 0; k < CLandmassItem::kKindCount; ++k)
                    if (!base->lists[k].empty())
                        filled.push_back(&base->lists[k]);
                if (filled.empty())
                    return nullptr;
                std::vector<CItem*>& list = *filled[random() % filled.size()];
                return list[random() % list.size()];
            };
            const auto move = [&](int count) {
                for (int i = 0; i < count; ++i)
                    if (CItem* item = anyItem()) {
                        Gdiplus::Matrix m;
                        m.Translate(float(int(random() % 9) - 4), 1.0f);
                        item->Transform(&m, true, false, false);
                    }
            };
            const auto relabel = [&](bool longer) {
                std::vector<CItem*>& labels = base->lists[ITEM_LABEL];
                if (!labels.empty())
                    static_cast<CLabelItem*>(labels[random() % labels.size()])
                        ->SetText(longer ? wxString('L', 30 + random() % 30) : wxString("s"));
            };
            std::size_t passed = 0;
            for (int step = 0; step < 36; ++step) {
                SCOPED_TRACE(step);
                const unsigned op = random() % 10;
                if (op == 0) {
                    if (ring->CanUndo())
                        --at;
                    doc->DocVarsUndo();
                    base = vars->m_landmasses.front();   // read anew
                    ASSERT_TRUE(plain() == history[at].bytes) << "undo";
                } else if (op == 1) {
                    if (ring->CanRedo())
                        ++at;
                    doc->DocVarsRedo();
                    base = vars->m_landmasses.front();
                    ASSERT_TRUE(plain() == history[at].bytes) << "redo";
                } else if (op == 2 && at + 1 == history.size() && at > 0) {
                    move(1);
                    doc->DocVarsUpdateCurrent(Gdiplus::RectF(0, 0, 1, 1));
                    history[at].bytes = plain();
                } else {
                    switch (op) {
                    case 3: move(40); break;
                    case 4: break;   // nothing changed
                    case 5: relabel(true); break;
                    case 6: relabel(false); break;
                    default: move(1); break;
                    }
                    const int from = history[at].slot;
                    doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, Gdiplus::RectF(), {});
                    passed += ring->GetPassedOverBytes();
                    history.resize(at + 1);
                    history.push_back({(from + 1) % kDepth, plain()});
                    if (history.size() > std::size_t(kDepth))
                        history.erase(history.begin());
                    at = history.size() - 1;
                }
                for (const Kept& kept : history) {
                    const ArchiveBytes held = ring->GetSlotBytes(kept.slot);
                    ASSERT_TRUE(std::equal(kept.bytes.begin(), kept.bytes.end(), held.begin(), held.end()))
                        << "slot " << kept.slot;
                }
            }
            while (ring->CanUndo()) {
                doc->DocVarsUndo();
                ASSERT_TRUE(plain() == history[--at].bytes) << "final undo to " << at;
            }
            while (ring->CanRedo()) {
                doc->DocVarsRedo();
                ASSERT_TRUE(plain() == history[++at].bytes) << "final redo to " << at;
            }
            // A new history on the same ring, after a step that changed a region's outline alone
            // (within its bounds): the first slot holds an older state than the bytes the last
            // store left, which differ from it in that path only.
            doc->CreateDocVarsBaseline(kDepth);
            if (std::vector<CItem*>& regions = base->lists[ITEM_REGION]; !regions.empty()) {
                const Gdiplus::RectF bounds = regions.front()->GetBounds(false);
                const Gdiplus::PointF corners[] = {{bounds.X, bounds.Y}, {bounds.GetRight(), bounds.Y},
                                                   {bounds.X + bounds.Width * 0.3f, bounds.GetBottom()},
                                                   {bounds.X, bounds.GetBottom()}};
                Gdiplus::GraphicsPath outline;
                outline.AddLines(corners, 4);
                outline.CloseFigure();
                regions.front()->SetBothItemPaths(&outline, &outline);
                doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
            }
            doc->CreateDocVarsBaseline(kDepth);
            const std::vector<std::uint8_t> baseline = plain();
            const ArchiveBytes first = ring->GetSlotBytes(0);
            ASSERT_TRUE(std::equal(baseline.begin(), baseline.end(), first.begin(), first.end())) << "new history";
            move(1);
            doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, Gdiplus::RectF(), {});
            const std::vector<std::uint8_t> next = plain();
            const ArchiveBytes held = ring->GetSlotBytes(1);
            ASSERT_TRUE(std::equal(next.begin(), next.end(), held.begin(), held.end())) << "its first step";
            doc->DocVarsUndo();
            ASSERT_TRUE(plain() == baseline) << "its undo";
            if (setting.threads > 1 && map.copies >= 0) {
                EXPECT_GT(passed, 0u) << "no path was passed over";
            }
        }
}
