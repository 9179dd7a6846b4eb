// The view's static event table read as a table, and every command of it given through the main
// frame, which passes command and update events to the active view first.
#include <map>
#include <set>
#include "FrameDriving.h"

namespace {

// Reads the view's static table.
struct TableReader : CVLTView {
    static const wxEventTable& Table() { return CVLTView::sm_eventTable; }
};

struct Row {
    wxEventType type;
    int id;
    wxEventFunction method;
};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const wxEventTableEntry* e = TableReader::Table().entries; e->m_fn != nullptr; ++e)
        rows.push_back({e->m_eventType, e->m_id, e->m_fn->GetEvtMethod()});
    return rows;
}

const Row* Find(const std::vector<Row>& rows, wxEventType type, int id)
{
    for (const Row& row : rows)
        if (row.type == type && row.id == id)
            return &row;
    return nullptr;
}

class ViewEventTable : public MapFrameFixture
{
};

} // namespace

TEST_F(ViewEventTable, HoldsTheTimerTheCursorSeventyMenuAndSixtyNineUpdateEntries)
{
    // the document template makes the view by its class name
    const wxClassInfo* info = wxClassInfo::FindClass("CVLTView");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxView)));
    const std::vector<Row> rows = Rows();
    EXPECT_EQ(rows.size(), 141u);
    std::set<int> menus, updates;
    int timers = 0, cursors = 0;
    for (const Row& row : rows) {
        if (row.type == wxEVT_MENU)
            EXPECT_TRUE(menus.insert(row.id).second) << "two menu entries for " << row.id;
        else if (row.type == wxEVT_UPDATE_UI)
            EXPECT_TRUE(updates.insert(row.id).second) << "two update entries for " << row.id;
        else if (row.type == wxEVT_TIMER && row.id == 1)
            ++timers;
        else if (row.type == wxEVT_SET_CURSOR)
            ++cursors;
        else
            ADD_FAILURE() << "an entry of another kind for " << row.id;
    }
    EXPECT_EQ(menus.size(), 70u);
    EXPECT_EQ(updates.size(), 69u);
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(cursors, 1);
    // every command has its update entry but print
    for (int id : menus)
        EXPECT_EQ(updates.count(id), id == 8020 ? 0u : 1u) << id;
    // the context menu's cut and copy run the stock cut and copy handlers; the five ruler units
    // share one handler that tells them apart by the id
    const auto method = [&](wxEventType type, int id) {
        const Row* row = Find(rows, type, id);
        return row != nullptr ? row->method : nullptr;
    };
    for (wxEventType type : std::vector<wxEventType>{wxEVT_MENU, wxEVT_UPDATE_UI}) {
        EXPECT_EQ(method(type, 8025), method(type, 5031));
        EXPECT_EQ(method(type, 8026), method(type, 5032));
        for (int id = 8090; id <= 8093; ++id)
            EXPECT_EQ(method(type, id), method(type, 8089)) << id;
        EXPECT_NE(method(type, 8025), nullptr);
    }
}

TEST_F(ViewEventTable, EveryCommandOfTheTableReachesTheViewThroughTheFrame)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    // a dialog a command opens is cancelled
    DialogScript script([](wxDialog*) { return int(wxID_CANCEL); });
    const std::vector<Row> rows = Rows();
    for (const Row& row : rows) {
        if (row.type == wxEVT_UPDATE_UI) {
            wxUpdateUIEvent event(row.id);
            event.SetEventObject(frame);
            // The zoom, automatic-label, projection, shoreline and metadata update handlers only
            // pass the event on: reaching them leaves it skipped; an unrouted one stays unskipped.
            const bool passesOn = (row.id >= 8097 && row.id <= 8101) || row.id == 8071 || row.id == 8080 ||
                                  row.id == 8084 || row.id == 8085;
            const bool processed = frame->GetEventHandler()->ProcessEvent(event);
            if (passesOn)
                EXPECT_TRUE(processed || event.GetSkipped()) << "update " << row.id;
            else
                EXPECT_TRUE(processed) << "update " << row.id;
        } else if (row.type == wxEVT_MENU && row.id != 8020) {
            wxCommandEvent event(wxEVT_MENU, row.id);
            event.SetEventObject(frame);
            EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(event)) << "command " << row.id;
            PumpFor(10);
        }
    }
}

// 8091 gives millimetres (3) and 8092 centimetres (2).
TEST_F(ViewEventTable, TheRulerUnitIdsSelectTheirUnits)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    auto* view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
    ASSERT_NE(view, nullptr);
    const std::map<int, int> units = {{8089, 0}, {8090, 1}, {8091, 3}, {8092, 2}, {8093, 4}};
    for (const auto& [id, unit] : units) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(20);
        EXPECT_EQ(view->GetRulerUnits(), unit) << id;
    }
}
