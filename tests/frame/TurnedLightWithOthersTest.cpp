// A light of the dungeon sample turned by its rotate handle, then taken with a room: grouped with
// it, or picked with it by a Ctrl-click. The turned light's own box reaches past its bounds at its
// corners. Copy and paste, cut, flip and delete of the two, each undone again, at 100 and 117 %:
// after each the screen shows what a full re-render shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
void FocusTopLevel(wxWindow* topLevel);
} // namespace viewtest

namespace {

constexpr int kUndo = 8023, kDelete = 8030, kFlipAcross = 8035, kGroup = 8061;

class TurnedLightWithOthers : public stale::SampleNodes, public ::testing::WithParamInterface<double>
{
protected:
    // The screen against a full re-render, a failure under the step's name when they differ.
    void CheckScreen(const std::string& step)
    {
        const stale::Difference d = ScreenAgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << step << " at " << GetParam() * 100 << " %: " << d.Text();
    }
    CItem* OneSelected() { return view->GetVectorSelectedIDs().size() == 1 ? view->GetFirstSelectedItem() : nullptr; }
    // The light, and the room, picked: the room by a Ctrl-click on a point where a plain click
    // picks it alone. Whether both are selected.
    bool PickBoth(PointF light, PointF room)
    {
        view->ForcedDeselectAllItems(true);
        Tool(TOOL_SELECT);
        Tap(light);
        Tap(room, true);
        return view->GetVectorSelectedIDs().size() == 2;
    }
};

TEST_P(TurnedLightWithOthers, LeavesNoCornerOfItsBoxBehind)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    viewtest::FocusTopLevel(frame);
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ZoomTo(PointF(0, 0), GetParam());
    view->SetScrollPosition(GetParam() == 1.0 ? wxPoint(140, 122) : wxPoint(163, 143));
    Settle();
    const PointF light(791.5f, 686.5f);
    Tool(TOOL_SELECT);
    Tap(light);
    CItem* lamp = OneSelected();
    ASSERT_TRUE(lamp != nullptr && lamp->GetItemType() == ITEM_LIGHT_SOURCE) << "the light picked";
    Tool(TOOL_TRANSFORM);
    TurnByHandle(lamp, 42);
    ASSERT_EQ(doc->GetUndoString(), "Undo Rotate Light Source");

    // a room above and left of the light, nearest first, and a point in sight where a click picks
    // it alone: the light's box is then the corner of the boxes of the two
    const RectF lit = lamp->GetBounds(false);
    std::vector<CItem*> rooms;
    for (CItem* item : AllItems()) {
        const RectF b = item->GetBounds(false);
        if (item->GetItemType() == ITEM_CLOSED_AREA && b.GetRight() < lit.X && b.GetBottom() < lit.Y)
            rooms.push_back(item);
    }
    const auto far = [&](CItem* item) {
        const RectF b = item->GetBounds(false);
        return std::hypot(lit.X - b.GetRight(), lit.Y - b.GetBottom());
    };
    std::sort(rooms.begin(), rooms.end(), [&](CItem* a, CItem* b) { return far(a) < far(b); });
    const wxRect client = wxRect(window->GetClientSize()).Deflate(20);
    PointF room(-1, -1);
    for (CItem* item : rooms) {
        const RectF b = item->GetBounds(false);
        for (const PointF& p : {PointF(b.X + 6, b.Y + b.Height / 2), PointF(b.X + b.Width - 6, b.Y + b.Height / 2),
                                PointF(b.X + b.Width / 2, b.Y + 6), PointF(b.X + b.Width / 2, b.Y + b.Height - 6)}) {
            if (!client.Contains(window->ScreenToClient(OnScreen(p))))
                continue;
            view->ForcedDeselectAllItems(true);
            Tool(TOOL_SELECT);
            Tap(p);
            if (OneSelected() == item) {
                room = p;
                break;
            }
        }
        if (room.X >= 0)
            break;
    }
    ASSERT_GE(room.X, 0.0f) << "a room above and left of the light, picked with a click";
    ASSERT_TRUE(PickBoth(light, room)) << "the light and the room picked";
    {
        // (the light's turned box reaches out of the boxes of the two and their margin)
        const RectF all = view->GrowByUpdateMargin(view->GetSelectionRect(false));
        const RectF turned = lamp->GetRotatedBounds();
        ASSERT_TRUE(turned.GetRight() > all.GetRight() || turned.GetBottom() > all.GetBottom())
            << "the light's turned box within the selection's";
    }
    CheckScreen("the light and the room picked");
    const std::string start = Bytes();

    struct Edit {
        const char* name;
        std::vector<int> commands;
    };
    const Edit edits[] = {{"copied and pasted", {wxID_COPY, wxID_PASTE}},
                          {"cut", {wxID_CUT}},
                          {"flipped across", {kFlipAcross}},
                          {"deleted", {kDelete}}};
    for (const bool grouped : {false, true}) {
        for (const Edit& edit : edits) {
            const std::string what = std::string(grouped ? "the group of the light and the room " : "the light and the room ") + edit.name;
            ASSERT_TRUE(PickBoth(light, room)) << what << ": the light and the room picked";
            if (grouped) {
                Step(kGroup);
                ASSERT_TRUE(view->IsGroupSelected()) << what << ": grouped";
            }
            CheckScreen(what + ", before");
            const std::string before = Bytes();
            for (int command : edit.commands)
                Step(command);
            ASSERT_NE(Bytes(), before) << what << ": the map changed";
            CheckScreen(what);
            // back to the light and the room on their own
            // (each edit is one undo step, the group another)
            for (int i = 0; i < (grouped ? 2 : 1); ++i)
                Step(kUndo);
            ASSERT_EQ(Bytes(), start) << what << ": undone";
            CheckScreen(what + ", undone");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, TurnedLightWithOthers, ::testing::Values(1.0, 1.17),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? std::string("At100") : std::string("At117");
                         });

} // namespace
