// Another tool's key pressed in the middle of drawing an item, as a user does in the shown frame:
// the item is finished as a right click on the same clicks would finish it (the same nodes, one
// undo step of the same name) when it has the points its kind needs, and dropped without a trace
// otherwise; the clicks after the key belong to the new tool. Both with the program settled
// between the inputs and with the last click, the key and the next click taken together.
#include <cmath>
#include <sstream>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ClickedPoints.h"
#include "ScreenStaleSupport.h"
#include "UserTyping.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023;

std::vector<PointF> Clicks(CItem* item)
{
    return clicked::PathPoints(item != nullptr ? item->GetItemClickPath() : nullptr);
}

using clicked::Holds;
using clicked::Text;

struct Row {
    const char* name;
    ToolSubType tool;
    ItemType kind;
    size_t clicks;       // how many of the points are clicked before the key
    char key;            // the other tool's key
    ToolSubType next;    // the tool it chooses
    bool made;           // whether the item has the points its kind needs
};

const Row kRows[] = {
    {"river", TOOL_RIVER, ITEM_RIVER, 3, 'n', TOOL_LINE, true},
    {"river of one click", TOOL_RIVER, ITEM_RIVER, 1, 'n', TOOL_LINE, false},
    {"road", TOOL_ROAD, ITEM_ROAD, 3, 'n', TOOL_LINE, true},
    {"corridor", TOOL_CORRIDOR, ITEM_CORRIDOR, 3, 'v', TOOL_SELECT, true},
    {"room", TOOL_ROOM, ITEM_CLOSED_AREA, 3, 'n', TOOL_LINE, true},
    {"room of two clicks", TOOL_ROOM, ITEM_CLOSED_AREA, 2, 'n', TOOL_LINE, false},
    {"landmass", TOOL_LANDMASS, ITEM_LANDMASS, 4, 'n', TOOL_LINE, true},
    {"landmass of two clicks", TOOL_LANDMASS, ITEM_LANDMASS, 2, 'v', TOOL_SELECT, false},
};

const std::vector<PointF> kPoints = {PointF(120, 160), PointF(420, 200), PointF(360, 460), PointF(150, 420)};
// where the new tool is used after the key
const PointF kNextFrom(640, 140), kNextTo(860, 320);

class OtherToolKey : public stale::Fixture
{
protected:
    std::vector<CItem*>& Items(ToolSubType tool, ItemType kind)
    {
        if (tool == TOOL_LANDMASS) {
            landmasses.assign(doc->DocVarsGetPointer()->m_landmasses.begin(),
                              doc->DocVarsGetPointer()->m_landmasses.end());
            return landmasses;
        }
        return List(kind);
    }
    void ChooseFor(const Row& row)
    {
        CToolSettings* settings = Choose(row.tool);
        if (row.tool == TOOL_ROOM)
            settings->ShapeKind = 3;   // the room's polygon, clicked corner by corner
    }
    // The row's clicks ended by a right click: the item made, its clicks and its undo name.
    void ByRightClick(const Row& row, std::vector<PointF>* clicks, wxString* undo)
    {
        ChooseFor(row);
        const size_t before = Items(row.tool, row.kind).size();
        for (size_t i = 0; i < row.clicks; ++i)
            Click(kPoints[i]);
        Click(kPoints[row.clicks - 1], wxMOUSE_BTN_RIGHT);
        PumpFor(100);
        Settle();
        ASSERT_EQ(Items(row.tool, row.kind).size(), before + 1) << "the right click makes the item";
        *clicks = Clicks(Items(row.tool, row.kind).back());
        *undo = doc->GetUndoString();
        Menu(kUndo);
        ASSERT_EQ(Items(row.tool, row.kind).size(), before);
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, true, false, false);
        PumpFor(50);
    }
    // The row's clicks, the other tool's key and the first click with the new tool, settled one by
    // one or sent together.
    void ByKey(const Row& row, bool together)
    {
        ChooseFor(row);
        for (size_t i = 0; i + 1 < row.clicks; ++i)
            Click(kPoints[i]);
        window->SetFocus();
        if (together) {
            MoveTo(kPoints[row.clicks - 1]);
            ASSERT_TRUE(user::SendTogether({{false, {}}, {false, {}, row.key}, {true, OnScreen(kNextFrom)}, {false, {}}}));
            PumpFor(300);
        } else {
            Click(kPoints[row.clicks - 1]);
            wxUIActionSimulator().Char(row.key);
            PumpFor(200);
            Settle();
            CheckFinished(row, "after the key");
            Click(kNextFrom);
        }
        PumpFor(100);
        Settle();
    }
    // What the key left: the item made or dropped, nothing of it half drawn, the new tool current.
    void CheckFinished(const Row& row, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(int(view->GetAppData()->m_nToolSubType), int(row.next)) << "the key's tool is current";
        CItem* temp = view->GetToolItemOf(row.tool);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->GetItemPath() != nullptr ? temp->GetItemPath()->GetPointCount() : 0, 0)
            << "the item is left half drawn";
    }
    std::vector<CItem*> landmasses;
};

} // namespace

TEST_F(OtherToolKey, FinishesOrDropsTheItemAndTheNextClicksBelongToTheNewTool)
{
    Open();
    for (bool together : {false, true}) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(row.name) + (together ? ", the key taken with the clicks around it" : ", settled"));
            std::vector<PointF> byRight;
            wxString undoByRight;
            if (row.made) {
                ByRightClick(row, &byRight, &undoByRight);
                ASSERT_FALSE(HasFatalFailure());
            }
            const std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());
            const wxString undoBefore = doc->GetUndoString();
            const size_t count = Items(row.tool, row.kind).size();
            const size_t lines = List(ITEM_LINE).size();

            ByKey(row, together);
            ASSERT_FALSE(HasFatalFailure());
            CheckFinished(row, "after the next click");
            ASSERT_EQ(Items(row.tool, row.kind).size(), count + (row.made ? 1 : 0))
                << (row.made ? "the item is not made" : "an item too short for its kind is made");
            if (row.made) {
                const std::vector<PointF> clicks = Clicks(Items(row.tool, row.kind).back());
                EXPECT_EQ(clicks.size(), byRight.size()) << Text(clicks) << "; by a right click:" << Text(byRight);
                for (size_t i = 0; i < row.clicks; ++i)
                    EXPECT_TRUE(Holds(clicks, kPoints[i])) << "click " << i << " is missing from" << Text(clicks);
                EXPECT_FALSE(Holds(clicks, kNextFrom)) << "the click after the key joined the item:" << Text(clicks);
                EXPECT_EQ(doc->GetUndoString(), undoByRight) << "one step named as the right click names it";
            } else {
                EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "the dropped item changed the map";
                EXPECT_EQ(doc->GetUndoString(), undoBefore) << "the dropped item made an undo step";
            }
            {
                const stale::Difference d = AgainstFullRender(true);
                EXPECT_EQ(d.pixels, 0) << "after the key: " << d.Text();
            }

            // the new tool carries on from the click after the key
            if (row.next == TOOL_LINE) {
                ASSERT_TRUE(view->IsAddingItems()) << "the click after the key starts a line";
                EXPECT_TRUE(Holds({view->GetToolItemOf(TOOL_LINE)->GetStartingPoint()}, kNextFrom));
                Click(kNextTo);
                Click(kNextTo, wxMOUSE_BTN_RIGHT);
                PumpFor(100);
                Settle();
                ASSERT_EQ(List(ITEM_LINE).size(), lines + 1) << "the new tool's item is made";
                const std::vector<PointF> line = Clicks(List(ITEM_LINE).back());
                EXPECT_TRUE(Holds(line, kNextFrom) && Holds(line, kNextTo)) << Text(line);
                const stale::Difference d = AgainstFullRender(true);
                EXPECT_EQ(d.pixels, 0) << "after the new tool's item: " << d.Text();
                Menu(kUndo);
                EXPECT_EQ(List(ITEM_LINE).size(), lines);
            } else {
                EXPECT_FALSE(view->IsAddingItems()) << "the click after the key draws nothing";
                EXPECT_EQ(List(ITEM_LINE).size(), lines);
            }
            if (row.made) {
                Menu(kUndo);
                EXPECT_EQ(Items(row.tool, row.kind).size(), count) << "one undo step takes the item away";
            }
            EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "the map is not back as before the item";
            EXPECT_EQ(doc->GetUndoString(), undoBefore);
            const stale::Difference d = AgainstFullRender(true);
            EXPECT_EQ(d.pixels, 0) << "undone: " << d.Text();
            view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, true, false, false);
            PumpFor(50);
        }
    }
}
