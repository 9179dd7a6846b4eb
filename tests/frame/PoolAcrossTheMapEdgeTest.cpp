// The pool of the Dungeon sample's north-east room, copied and pasted with the Edit menu (the
// paste puts it in the map's corner), nudged with the transform tool's arrow keys across the
// map's top or left edge: the window shows what a full re-render shows, where the pool stood
// too (its picture sits in its box a pixel off the exact outline once the box's corner is cut
// toward zero past the edge), and the Undo gives the map back.
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class PoolAcrossTheMapEdge : public stale::SampleNodes
{};

TEST_F(PoolAcrossTheMapEdge, EachPressRedrawsWhereThePoolStood)
{
    const struct {
        const char* what;
        int arrow;
        int presses;
    } cases[] = {
        {"up once", WXK_UP, 1},
        {"up twice", WXK_UP, 2},
        {"up three times", WXK_UP, 3},
        {"left three times", WXK_LEFT, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
        ASSERT_FALSE(HasFatalFailure());
        // the room's light lies over its pool: deleted first, the next click picks the pool
        Tool(TOOL_SELECT);
        Tap(PointF(810, 270));
        Step(8030);
        Tap(PointF(810, 270));
        ASSERT_NE(view->GetFirstSelectedItem(), nullptr);
        ASSERT_EQ(view->GetFirstSelectedItem()->GetItemType(), ITEM_POOL);
        Step(wxID_COPY);
        Step(wxID_PASTE);
        Check("pasted");
        CItem* pasted = nullptr;
        for (CItem* item : AllItems())
            if (item->GetItemType() == ITEM_POOL && item->GetBounds(false).X < 10 && item->GetBounds(false).Y < 10)
                pasted = item;
        ASSERT_NE(pasted, nullptr) << "the pasted pool in the map's corner";
        const RectF at = pasted->GetBounds(false);
        Tap(PointF(at.X + at.Width / 2, at.Y + at.Height / 2));
        ASSERT_EQ(view->GetFirstSelectedItem(), pasted);
        const std::string before = Bytes();
        Tool(TOOL_TRANSFORM);
        window->SetFocus();
        for (int press = 0; press < c.presses; ++press)
            Key(wxEVT_KEY_DOWN, c.arrow);
        Key(wxEVT_KEY_UP, c.arrow);
        Settle(300);
        Check("nudged");
        Step(8023);
        EXPECT_EQ(Bytes(), before) << "the Undo of the nudges";
        Check("undone");
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace
