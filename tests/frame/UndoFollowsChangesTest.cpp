// An undo or redo on a big map does the work its step changed, not the map's size: the children's
// boxes are kept over the reload, the context is not handed to every child again, and only the
// children the step can draw again are visited; and it leaves what visiting every child leaves.
#include <functional>
#include <random>
#include "MixedMapFixture.h"
#include "archive/files/XMLArchive.h"
#include "items/landmass/ChildBoxes.h"

using namespace Gdiplus;

namespace {

class UndoFollowsChanges : public stale::MixedMapFixture
{
protected:
    void TearDown() override
    {
        CParentItem::SetFollowChanges(true);
        stale::MixedMapFixture::TearDown();
    }
    void BuildMixedMap(unsigned seed, int count)
    {
        stale::MixedMapFixture::BuildMixedMap(seed, count, stale::kLakeMapSizes);
    }
    // The seeded run of box selections, nudges, undos and redos from the map file, following
    // the changes or visiting every child; what each step leaves.
    // With check, what the view shows after each step is checked too (check is told the step).
    std::vector<stale::StepOutcome> Run(const wxString& path, bool follow, unsigned seed, int steps,
                                        const std::function<void(const std::string&)>& check = {})
    {
        CParentItem::SetFollowChanges(follow);
        return RunSeededSteps(
            path, seed, steps,
            {.box = [this](int, PointF corner) { return RectF(corner.X, corner.Y, 100 + Rand(140), 100 + Rand(140)); },
             .record =
                 [this](const std::string& what) {
                     window->Update();
                     Settle();
                     return RecordStep(what, true);
                 },
             .check = check});
    }
};

// After an undo of one item's nudge on a mixed map of a thousand items (the nudge's compose of
// the whole map leaves the boxes to be measured again), its redo and undo build no kind's box
// index again and hand the context to no parent's children; they give back the saved bytes and
// show what a full re-render shows.
TEST_F(UndoFollowsChanges, AnUndoOfANudgeKeepsTheBoxesAndTheHandedContext)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(5, 1000);
    doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), CUpdateMgr::kDefaultDepth);
    const auto bytes = [this] {
        std::vector<std::uint8_t> out;
        CXMLArchive ar(out, true);
        doc->DocVarsGetPointer()->Serialize(ar, 0, 27, nullptr, nullptr, true);
        ar.Close();
        return out;
    };
    random.seed(3);
    for (ItemType kind : {ITEM_REGION, ITEM_LABEL, ITEM_ROAD}) {
        SCOPED_TRACE("a nudge of a " + std::to_string(int(kind)));
        std::vector<CItem*>& items = *Base()->GetItemArrayForItem(kind);
        CItem* item = items[random() % items.size()];
        RectF around = item->GetRotatedBounds();
        around.Inflate(1, 1);
        const std::vector<std::uint8_t> before = bytes();
        SelectIn(around);
        ASSERT_TRUE(view->IsItemSelected());
        Nudge(WXK_RIGHT, 2);
        const std::vector<std::uint8_t> nudged = bytes();
        ASSERT_FALSE(nudged == before);
        Menu(8023);
        for (int command : {8024, 8023}) {
            const std::uint64_t builds = CChildBoxes::GetBuilds(), handDowns = CParentItem::GetHandDowns();
            Menu(command);
            window->Update();
            Settle();
            EXPECT_EQ(CChildBoxes::GetBuilds() - builds, 0u) << "indexes built again by " << command;
            EXPECT_EQ(CParentItem::GetHandDowns() - handDowns, 0u) << "hand-downs by " << command;
            EXPECT_TRUE(bytes() == (command == 8024 ? nudged : before)) << command;
        }
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << d.Text();
    }
}

// A deselect of every item given a context other than the one last handed down (the pointer
// moved meanwhile) changes every item's copy: the next re-render, back at the handed context,
// hands it to every item again.
TEST_F(UndoFollowsChanges, ADeselectThatChangesTheContextsIsHandedOverAgain)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(8, 1000);
    const auto notHolding = [this](const CAppData& context) {
        int count = 0;
        for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
            for (CItem* item : Base()->lists[kind])
                count += !CItem::SameAppData(item->GetAppData(), context);
        return count;
    };
    const RectF corner(0, 0, 40, 40);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        view->ReRenderAll(corner, false, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        CAppData* live = view->GetAppData();
        const CAppData handed = *live;
        ASSERT_EQ(notHolding(handed), 0);
        live->m_ptMouse = PointF(handed.m_ptMouse.X + 7, handed.m_ptMouse.Y + 9);
        view->ForcedDeselectAllItems(true);
        EXPECT_EQ(notHolding(*live), 0);
        *live = handed;
        view->ReRenderAll(corner, false, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        EXPECT_EQ(notHolding(handed), 0) << "items left holding the context of the deselect";
        Settle();
    }
}

// Seeded runs on a mixed map of a thousand items: after every selection with its nudge, every
// undo and every redo, following the changes leaves the bytes, the selection, every item's
// selection state and copy of the context, the previous-selection flags and the view's pixels
// that visiting every child leaves.
TEST_F(UndoFollowsChanges, LeaveWhatVisitingEveryChildLeaves)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(29, 1000);
    const wxString path = m_folder + "/seeded.vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    for (unsigned seed : {6u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<stale::StepOutcome> full = Run(path, false, seed, 24);
        const std::vector<stale::StepOutcome> followed = Run(path, true, seed, 24);
        if (HasFatalFailure())
            return;
        int undos = 0;
        ExpectSameSteps(followed, full, &undos);
        if (HasFatalFailure())
            return;
        EXPECT_GT(undos, 2);
    }
}

// A map opened from its file keeps its rivers' water areas unbuilt in the state it opened in
// (they are built when the rivers are first drawn): an undo back to it gives them back unbuilt
// and draws again only what its step changed. The lakes it draws again leave their shore out where the rivers
// run into them, as a full re-render does, rather than stroking it across the rivers' mouths.
TEST_F(UndoFollowsChanges, AnUndoAfterOpeningLeavesTheLakeShoreOutAtRiverMouths)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    AddArea(ITEM_WATER, RectF(300, 300, 160, 120));
    for (float y : {330.0f, 380.0f}) {
        auto* river = new CRiverItem();
        river->properties.m_size = 6;
        river->properties.m_endSize = 12;
        river->SetPolyline({PointF(180, y), PointF(260, y + 6), PointF(340, y - 4), PointF(400, y + 8)});
        Add(ITEM_RIVER, river);
    }
    AddArea(ITEM_REGION, RectF(430, 250, 60, 50));
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Settle();
    const wxString path = m_folder + "/mouths.vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    Reopen(path);
    if (HasFatalFailure())
        return;
    SelectIn(RectF(420, 230, 90, 90));
    ASSERT_TRUE(view->IsItemSelected());
    Nudge(WXK_RIGHT, 2);
    Menu(8023);
    const stale::Difference d = AgainstFullRender();
    EXPECT_EQ(d.pixels, 0) << d.Text();
}

// Seeded runs of box selections, nudges, undos and redos on a mixed map opened from its file:
// after every step the view shows what a full re-render of the document shows.
TEST_F(UndoFollowsChanges, EachStepOfASeededRunShowsAsAFullReRender)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(29, 200);
    const wxString path = m_folder + "/seeded.vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    for (unsigned seed : {11u, 6u, 3u}) {
        int undos = 0;
        Run(path, true, seed, 8, [&](const std::string& what) {
            undos += what.find("undo") != std::string::npos ? 1 : 0;
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << "seed " << seed << ", " << what << ": " << d.Text();
        });
        if (HasFatalFailure())
            return;
        EXPECT_GT(undos, 1) << "seed " << seed;
    }
}

} // namespace
