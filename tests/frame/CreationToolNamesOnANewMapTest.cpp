// A map made or opened while a creation tool is current: the tool's first item takes the number
// after those the map holds, as it does when the tool is chosen on the map ("Closed Area 1" on a
// new map, not "Closed Area 0" followed by "Closed Area 2").
#include "ScreenStaleSupport.h"

namespace {

class CreationToolNames : public stale::Fixture
{
protected:
    // The map now current, shown at one map pixel to a screen pixel from its corner.
    void TakeCurrentMap()
    {
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        doc = dynamic_cast<CVizOdirazaDoc*>(view->GetDocument());
        window = view->GetScrolledWindow();
        view->ZoomTo(Gdiplus::PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
    }
    // A rectangle drawn with the room tool's polygon, the tool as it is current (not chosen
    // again), closed on its first corner: the name of the room made.
    std::string RoomName(const Gdiplus::RectF& box)
    {
        CToolSettings* room = WithPen(TOOL_ROOM, PEN_LINE);
        if (room == nullptr)
            return "no room tool";
        room->ShapeKind = 3;
        window->SetFocus();
        const std::size_t before = List(ITEM_CLOSED_AREA).size();
        const Gdiplus::PointF corners[] = {Gdiplus::PointF(box.X, box.Y), Gdiplus::PointF(box.GetRight(), box.Y),
                                           Gdiplus::PointF(box.GetRight(), box.GetBottom()),
                                           Gdiplus::PointF(box.X, box.GetBottom())};
        for (const Gdiplus::PointF& p : corners)
            Click(p);
        Click(corners[0]);
        PumpFor(200);
        if (List(ITEM_CLOSED_AREA).size() != before + 1)
            return "no room";
        return List(ITEM_CLOSED_AREA).back()->GetProperties()->m_name.GetName().ToStdString();
    }
    // What the properties window offers the next item as its name.
    std::string ToolName()
    {
        CItemProperties* record = doc->GetToolItem(ITEM_CLOSED_AREA) != nullptr
                                      ? doc->GetToolItem(ITEM_CLOSED_AREA)->GetProperties()
                                      : nullptr;
        return record == nullptr ? "no tool item" : record->m_name.GetName().ToStdString();
    }
};

} // namespace

TEST_F(CreationToolNames, ANewMapMadeWithTheRoomToolCurrentNumbersItsRoomsFromOne)
{
    Open(900, 700);
    Choose(TOOL_ROOM);
    ASSERT_NE(NewBlankMap(frame, 900, 700, 2), nullptr);
    TakeCurrentMap();
    EXPECT_EQ(ToolName(), "Closed Area 1");
    EXPECT_EQ(RoomName(Gdiplus::RectF(100, 100, 120, 90)), "Closed Area 1");
    EXPECT_EQ(RoomName(Gdiplus::RectF(300, 100, 120, 90)), "Closed Area 2");
}

TEST_F(CreationToolNames, AMapOpenedWithTheRoomToolCurrentNumbersItsRoomsAfterItsOwn)
{
    Open(900, 700);
    Choose(TOOL_ROOM);
    ASSERT_EQ(RoomName(Gdiplus::RectF(100, 100, 120, 90)), "Closed Area 1");
    ASSERT_EQ(RoomName(Gdiplus::RectF(300, 100, 120, 90)), "Closed Area 2");
    const wxString path = m_folder + "/rooms.vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    // the room tool stays current while the map is opened again
    ShowOpened(path);
    TakeCurrentMap();
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u);
    EXPECT_EQ(ToolName(), "Closed Area 3");
    EXPECT_EQ(RoomName(Gdiplus::RectF(100, 300, 120, 90)), "Closed Area 3");
}
