// Selecting changes nothing a map stores: after a box drawn round a locked item or round
// unlocked ones, a click, Select All and Deselect, the whole store equals the undo's current
// snapshot.
#include <string>
#include "MixedMapFixture.h"
#include "archive/files/XMLArchive.h"
#include "items/annotation/LabelItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;

namespace {

std::vector<std::uint8_t> StoreBytes(CDocVars* vars)
{
    std::vector<std::uint8_t> out;
    CXMLArchive ar(out, true);
    vars->Serialize(ar, 0, 27, nullptr, nullptr, true);
    ar.Close();
    out.resize(ar.GetStoredSize());
    return out;
}

// Where two stores first part, with the text round it in each.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    if (at == a.size() && at == b.size())
        return "equal";
    const auto around = [at](const std::vector<std::uint8_t>& v) {
        const std::size_t from = at > 80 ? at - 80 : 0;
        std::string s;
        for (std::size_t i = from; i < v.size() && i < at + 80; ++i)
            s += v[i] >= 32 && v[i] < 127 ? char(v[i]) : '.';
        return s;
    };
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first at " +
           std::to_string(at) + ":\n" + around(a) + "\n" + around(b);
}

class SelectionKeepsStore : public stale::MixedMapFixture
{
};

} // namespace

// A locked region among unlocked regions, a lake, roads, a river and a label, with the select and
// the transform tool: a box dragged round the locked region (it selects that region alone),
// clicks on a road, the locked region, the river and the label, Select All, Deselect and a box
// round a region, the lake and a road.
TEST_F(SelectionKeepsStore, SelectingLeavesTheStoreAsTheUndoHoldsIt)
{
    Open(800, 600);
    if (HasFatalFailure())
        return;
    CItem* locked = AddArea(ITEM_REGION, RectF(300, 200, 80, 60));
    AddArea(ITEM_REGION, RectF(100, 100, 60, 50));
    AddArea(ITEM_REGION, RectF(520, 380, 70, 40));
    AddArea(ITEM_WATER, RectF(120, 380, 90, 70));
    for (const auto& course : {std::vector<PointF>{PointF(90, 300), PointF(180, 320), PointF(250, 290)},
                               std::vector<PointF>{PointF(480, 120), PointF(560, 160), PointF(650, 140)}}) {
        auto* road = new CRoadItem();
        road->SetPolyline(course);
        Add(ITEM_ROAD, road);
    }
    auto* river = new CRiverItem();
    river->properties.m_size = 2;
    river->properties.m_endSize = 6;
    river->SetPolyline({PointF(420, 470), PointF(520, 500), PointF(640, 480)});
    Add(ITEM_RIVER, river);
    auto* label = new CLabelItem();
    label->SetText(L"Kettle Cross");
    label->properties.m_font.SetSize(14);
    label->SetPosition(PointF(600, 250), true);
    Add(ITEM_LABEL, label);
    for (ItemType kind : {ITEM_REGION, ITEM_WATER, ITEM_ROAD, ITEM_RIVER, ITEM_LABEL})
        for (CItem* item : List(kind))
            item->SetItemID(CItem::GetNewUniqueID());
    locked->SetLockStatus(true);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Settle();
    CDocVars* vars = doc->DocVarsGetPointer();
    CUpdateMgr* undo = doc->GetUpdateMgr();
    ToolSubType tool = TOOL_SELECT;
    // the box select tool's band dragged, then the tool taken up again
    const auto Box = [&](PointF from, PointF to) {
        frame->ToolSelection(TOOL_BOX_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle();
        Drag(from, to);
        frame->ToolSelection(tool, TOOL_TYPE_EDIT, true, false);
        Settle();
    };
    const auto centre = [](CItem* item) {
        const RectF r = item->GetBounds(false);
        return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
    };
    const struct {
        const char* what;
        std::function<void()> step;
        size_t selected;  // how many items the step leaves selected
    } steps[] = {
        {"a box round the locked region", [&] { Box(PointF(280, 180), PointF(400, 280)); }, 1},
        {"a click on a road", [&] { Click(PointF(180, 320)); }, 1},
        {"a click on the locked region", [&] { Click(PointF(340, 230)); }, 1},
        {"a click on a river", [&] { Click(PointF(520, 500)); }, 1},
        {"a click on a label", [&] { Click(centre(label)); }, 1},
        {"Select All", [&] { Menu(wxID_SELECTALL); }, 8},
        {"Deselect", [&] { Menu(8029); }, 0},
        {"a box round unlocked items", [&] { Box(PointF(70, 80), PointF(260, 470)); }, 3},
        {"Deselect again", [&] { Menu(8029); }, 0},
    };
    for (ToolSubType taken : {TOOL_SELECT, TOOL_TRANSFORM}) {
        tool = taken;
        SCOPED_TRACE(tool == TOOL_SELECT ? "select tool" : "transform tool");
        undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
        const ArchiveBytes slot = undo->GetSlotBytes(0);
        const std::vector<std::uint8_t> kept(slot.begin(), slot.end());
        ASSERT_TRUE(undo->HoldsCurrent(vars));
        frame->ToolSelection(tool, TOOL_TYPE_EDIT, true, false);
        Settle();
        for (const auto& s : steps) {
            SCOPED_TRACE(s.what);
            s.step();
            EXPECT_EQ(view->GetVectorSelectedIDs().size(), s.selected);
            EXPECT_TRUE(undo->HoldsCurrent(vars)) << FirstDifference(kept, StoreBytes(vars));
        }
    }
}
