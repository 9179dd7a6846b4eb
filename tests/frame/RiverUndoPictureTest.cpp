// The rivers of an island of the overland sample drawn after an undo and a redo as a full
// re-render of the restored map draws them: a flipped island's pasted copy dragged with the
// transform tool, and a path label nudged with a river by the arrow keys, each undone and redone,
// in the back buffer and on the screen, the map restored byte for byte.
#include <algorithm>
#include "IslandPictures.h"
#include "DocumentBytes.h"
#include "items/annotation/LabelItem.h"

using namespace Gdiplus;

namespace {

class RiverUndo : public islandpictures::Fixture
{
protected:
    // The undo and then the redo of the last step, each giving back the map it was (by bytes)
    // and drawn as a full re-render draws it.
    void ExpectUndoAndRedoDrawnAfresh(const std::vector<std::uint8_t>& before, const std::string& step)
    {
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        ASSERT_TRUE(after != before) << step << " changed nothing";
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << step << ", undone: another map";
        const Pictures undone = AgainstFullRenderOnScreen();
        EXPECT_EQ(undone.buffer.pixels, 0) << step << ", undone: " << undone.buffer.Text();
        EXPECT_EQ(undone.screen.pixels, 0) << step << ", undone, on the screen: " << undone.screen.Text();
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << step << ", redone: another map";
        const Pictures redone = AgainstFullRenderOnScreen();
        EXPECT_EQ(redone.buffer.pixels, 0) << step << ", redone: " << redone.buffer.Text();
        EXPECT_EQ(redone.screen.pixels, 0) << step << ", redone, on the screen: " << redone.screen.Text();
    }
    void ZoomTo(double zoom)
    {
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
    }
};

// The island flipped, copied and pasted, the copy dragged by the transform tool: the copy's
// river that runs past the map's left edge, after the undo and the redo of the drag (the picture
// checked after the drag is one drawn at the moved place).
TEST_F(RiverUndo, TheDragOfAFlippedIslandsPastedCopyUndoneAndRedoneDrawsItsRiverAfresh)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    SelectIsland(0);
    if (HasFatalFailure())
        return;
    CLandmassItem* island = chosen;
    ASSERT_FALSE(island->lists[ITEM_RIVER].empty());
    Menu(8035);
    SelectIsland(0);
    if (HasFatalFailure())
        return;
    Menu(wxID_COPY);
    Menu(wxID_PASTE);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    // the copy, on top, chosen by a click on it
    CLandmassItem* copy = doc->DocVarsGetPointer()->m_landmasses.back();
    ASSERT_NE(copy, island);
    ASSERT_FALSE(copy->lists[ITEM_RIVER].empty());
    const RectF box = copy->GetRotatedBounds();
    const PointF inside(box.X + box.Width * 0.3f, box.Y + box.Height * 0.3f);
    Click(inside);
    Settle();
    ASSERT_TRUE(copy->IsSelected());
    ASSERT_FALSE(island->IsSelected());
    // (the press of the drag is no second click of a double click)
    const int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    PumpFor((doubleClick > 0 ? doubleClick : 500) + 100);
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    Drag(inside, PointF(inside.X + 37.3f, inside.Y + 21.7f));
    const Pictures moved = AgainstFullRenderOnScreen();
    EXPECT_EQ(moved.buffer.pixels, 0) << "dragged: " << moved.buffer.Text();
    EXPECT_EQ(moved.screen.pixels, 0) << "dragged, on the screen: " << moved.screen.Text();
    ExpectUndoAndRedoDrawnAfresh(before, "the copy dragged");
}

// A box drawn round a path label of the island picks the label and the south river beside it:
// the pick nudged three times by each arrow key with the transform tool (one step each run), at
// two zooms; the river's mouth cut into the coast after each undo and redo.
TEST_F(RiverUndo, ALabelAndRiverNudgedByArrowKeysUndoneAndRedoneLeaveTheRiverMouthAsAFullRenderDraws)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    // (an undo reads the map back: the island and its label are looked up again each time)
    const auto pathLabel = [this]() -> CItem* {
        for (CItem* item : doc->DocVarsGetPointer()->m_landmasses[1]->lists[ITEM_LABEL])
            if (static_cast<CLabelItem*>(item)->GetLabelType() == 1)
                return item;
        return nullptr;
    };
    ASSERT_NE(pathLabel(), nullptr) << "the island has no path label";
    for (double zoom : {1.5, 1.0}) {
        ZoomTo(zoom);
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        for (int code : {WXK_LEFT, WXK_DOWN, WXK_RIGHT}) {
            // the label picked by a box round it, with what else the box meets
            CItem* label = pathLabel();
            ASSERT_NE(label, nullptr);
            const std::vector<CItem*>& rivers = doc->DocVarsGetPointer()->m_landmasses[1]->lists[ITEM_RIVER];
            RectF around = label->GetBounds(false);
            view->ForcedDeselectAllItems(true);
            view->GetAppData()->m_ptDown = PointF(around.X - 2, around.Y - 2);
            around.Inflate(2, 2);
            view->SelectInRect(around);
            Settle();
            ASSERT_TRUE(label->IsSelected());
            ASSERT_TRUE(std::any_of(rivers.begin(), rivers.end(), [](CItem* river) { return river->IsSelected(); }))
                << "the box took no river";
            const std::string step = "zoom " + std::to_string(zoom) + ", nudged by key " + std::to_string(code);
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            window->SetFocus();
            // a key held down: three presses and one release
            for (int i = 0; i < 3; ++i) {
                wxKeyEvent key(wxEVT_KEY_DOWN);
                key.m_keyCode = code;
                key.SetEventObject(window);
                window->GetEventHandler()->ProcessEvent(key);
            }
            wxKeyEvent up(wxEVT_KEY_UP);
            up.m_keyCode = code;
            up.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(up);
            Settle();
            const Pictures nudged = AgainstFullRenderOnScreen();
            EXPECT_EQ(nudged.buffer.pixels, 0) << step << ": " << nudged.buffer.Text();
            EXPECT_EQ(nudged.screen.pixels, 0) << step << ", on the screen: " << nudged.screen.Text();
            ExpectUndoAndRedoDrawnAfresh(before, step);
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
