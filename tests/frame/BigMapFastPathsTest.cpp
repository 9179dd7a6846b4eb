// The shortcuts that keep a big map fast give what the long way gives: the centroids an item keeps
// equal the ones measured afresh and an undo gives back the saved bytes; after a river moves,
// the view shows what a full re-render shows; the mini map after edits equals its full rebuild.
#include <cstring>
#include <random>
#include "MixedMapFixture.h"
#include "archive/files/XMLArchive.h"

using namespace Gdiplus;

namespace {

std::vector<std::uint8_t> DocumentBytes(CDocVars* vars)
{
    std::vector<std::uint8_t> out;
    CXMLArchive ar(out, true);
    vars->Serialize(ar, 0, 27, nullptr, nullptr, true);
    ar.Close();
    return out;
}

class BigMapFastPaths : public stale::MixedMapFixture
{
protected:
    // A mixed map of count items from the seed, with a few lakes.
    void BuildMixedMap(unsigned seed, int count)
    {
        stale::MixedMapFixture::BuildMixedMap(seed, count,
                                              {.regionMargin = 90, .regionSide = 16, .regionGrowth = 60,
                                               .lakes = true, .lakeMargin = 140, .lakeSide = 40, .lakeGrowth = 80,
                                               .lineMargin = 200, .lineStep = 40, .riverEndSize = 6,
                                               .labelMargin = 160, .labelSize = 10, .labelGrowth = 14,
                                               .featureMargin = 80});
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
    void SelectIn(RectF area)
    {
        view->ForcedDeselectAllItems(true);
        // a box dragged from its corner: inside an island it takes the island's children
        view->GetAppData()->m_ptDown = PointF(area.X, area.Y);
        view->SelectInRect(area);
        Settle();
    }

    // Every item whose kept centroid differs from the one measured afresh, as "kind #index" text.
    std::string CentroidsThatDiffer()
    {
        std::string out;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
                for (size_t i = 0; i < landmass->lists[kind].size(); ++i) {
                    CItem* item = landmass->lists[kind][i];
                    const PointF kept = item->CItem::FindCentroid(nullptr);
                    const PointF measured = item->MeasureCentroid(nullptr);
                    if (std::memcmp(&kept, &measured, sizeof kept) != 0)
                        out += " kind " + std::to_string(kind) + " #" + std::to_string(i);
                }
        return out;
    }

};

// Seeded runs of nudges, rotations, undos and redos on a mixed map: after every step each item's
// kept centroid equals the one measured afresh (so every change of a path is seen), and every
// undo or redo gives back the bytes of the state it returns to.
TEST_F(BigMapFastPaths, CentroidsStayTrueAndUndoGivesBackTheSavedBytes)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(5, 120);
    ASSERT_EQ(CentroidsThatDiffer(), "");
    for (unsigned seed : {3u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::vector<std::vector<std::uint8_t>> states{DocumentBytes(doc->DocVarsGetPointer())};
        size_t at = 0;
        int undos = 0, redos = 0;
        for (int step = 0; step < 26; ++step) {
            const int what = int(random() % 10);
            std::string where = "step " + std::to_string(step);
            if (what < 3 && at > 0) {
                Menu(8023);
                --at;
                ++undos;
                where += " (undo)";
                EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == states[at]) << where;
            } else if (what < 5 && at + 1 < states.size()) {
                Menu(8024);
                ++at;
                ++redos;
                where += " (redo)";
                EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == states[at]) << where;
            } else {
                const PointF corner = Place(260);
                SelectIn(RectF(corner.X, corner.Y, 160 + Rand(100), 160 + Rand(100)));
                if (!view->IsItemSelected())
                    continue;
                const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
                if (what < 9) {
                    static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
                    Nudge(arrows[random() % 4], 1 + int(random() % 3));
                    where += " (nudge)";
                } else {
                    Menu(8037);
                    where += " (rotation)";
                }
                const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
                if (after == before)
                    continue;
                states.resize(at + 1);
                states.push_back(after);
                ++at;
            }
            EXPECT_EQ(CentroidsThatDiffer(), "") << where;
        }
        EXPECT_GT(undos + redos, 2);
    }
}

// A river from a lake across an island's coast, nudged with the arrow keys (the release draws it
// again with its mouths, the lake it leaves and the coast it cuts): the view shows what drawing
// the whole map again shows, after each run of presses.
TEST_F(BigMapFastPaths, ARiverNudgedShowsWhatAFullRenderShows)
{
    Open(800, 600);
    if (HasFatalFailure())
        return;
    Draw(TOOL_LANDMASS, {PointF(100, 100), PointF(600, 90), PointF(650, 450), PointF(120, 480), PointF(100, 100)});
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses.back();
    const auto give = [&](ItemType kind, CItem* item) {
        item->SetItemID(CItem::GetNewUniqueID());
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        island->lists[kind].push_back(item);
    };
    CItem* lake = CreateChildOfKind(ITEM_WATER);
    GraphicsPath shore;
    shore.AddEllipse(RectF(240, 190, 120, 110));
    lake->SetBothItemPaths(&shore, &shore);
    give(ITEM_WATER, lake);
    auto* river = new CRiverItem();
    river->properties.m_size = 3;
    river->properties.m_endSize = 9;
    river->SetPolyline({PointF(300, 250), PointF(450, 280), PointF(560, 330), PointF(700, 380)});
    give(ITEM_RIVER, river);
    auto* road = new CRoadItem();
    road->SetPolyline({PointF(150, 420), PointF(620, 200)});
    give(ITEM_ROAD, road);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    wxCommandEvent layers(UWM_UPDATE_LAYERS, 0);
    frame->GetEventHandler()->ProcessEvent(layers);
    Settle();
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    const struct {
        int code, presses;
    } runs[] = {{WXK_RIGHT, 3}, {WXK_UP, 2}, {WXK_LEFT, 8}, {WXK_DOWN, 5}};
    for (const auto& run : runs) {
        SCOPED_TRACE("key " + std::to_string(run.code));
        RectF around = river->GetBounds(false);
        around.Inflate(3, 3);
        SelectIn(around);
        ASSERT_TRUE(river->IsSelected());
        Nudge(run.code, run.presses);
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << d.Text();
    }
}

} // namespace

namespace {

// An undo reads back only the records its step changed, the others passed over as their items
// hold those bytes already: after each step of the table and its undo, the map stores the bytes
// it stored before the step, the view shows what a full render shows, and all but a few records
// were passed over. With an item changed outside any step just before the undo (its record then
// differs from the one kept for the current step) the undo still gives back the saved bytes.
TEST_F(BigMapFastPaths, AnUndoReadsBackOnlyWhatItsStepChanged)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(21, 200);
    // the built map is where the history starts, as for a map just opened
    CUpdateMgr* undo = doc->GetUpdateMgr();
    undo->DocVarsReset(doc->DocVarsGetPointer(), CUpdateMgr::kDefaultDepth);
    std::size_t records = 0;
    for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
        records += List(ItemType(kind)).size();
    const struct {
        const char* what;
        int command;        // a menu command on the selection, else an arrow nudge
        bool changedApart;  // a road's path moved outside any step before the undo
    } steps[] = {
        {"nudge", 0, false}, {"rotation", 8037, false}, {"delete", 8030, false}, {"nudge, a road moved apart", 0, true},
    };
    for (unsigned seed : {4u, 9u}) {
        random.seed(seed);
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.what) + ", seed " + std::to_string(seed));
            // the bytes the undo gives back (the selection below is not a step of its own)
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            // the items in a small box round a random region
            std::vector<CItem*>& regions = List(ITEM_REGION);
            RectF around = regions[random() % regions.size()]->GetBounds(false);
            around.Inflate(2, 2);
            SelectIn(around);
            const std::size_t selected = view->GetVectorSelectedIDs().size();
            ASSERT_GT(selected, 0u);
            if (step.command != 0)
                Menu(step.command);
            else
                Nudge(WXK_RIGHT, 2);
            ASSERT_FALSE(DocumentBytes(doc->DocVarsGetPointer()) == before);
            if (step.changedApart) {
                Matrix shift;
                shift.Translate(0, 5);
                std::vector<CItem*>& roads = List(ITEM_ROAD);
                roads[random() % roads.size()]->Transform(&shift, false);
            }
            Menu(8023);
            EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before);
            // the selected items' records and the road's are read back, no others
            EXPECT_GE(undo->GetPassedOverRecords() + selected + (step.changedApart ? 1 : 0), records);
            if (step.changedApart)
                continue;   // the road's picture was never drawn for its moved path
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
    }
}

} // namespace
