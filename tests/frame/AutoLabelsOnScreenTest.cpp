// The map's automatic labels switched on in Map > Auto Labels... for named items drawn with their
// tools, then the items edited as a user edits them: moved with the keys and the pointer, named
// again, undone and redone. The window shows what drawing the whole map again shows, at 100, 150
// and 300 %, and saving and opening again keeps the labels.
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "dialogs/edit/ItemAutoLabelDlg.h"
#include "properties/map/AutoLabelOptions.h"

using Gdiplus::GraphicsPath;
using Gdiplus::INT;
using Gdiplus::PointF;

namespace {

class AutoLabelsOnScreen : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(900, 700);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    // The item picked with the select tool by a click at the point, as a user picks it.
    void Pick(CItem* item, PointF on)
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        PumpFor(100);
        Menu(8029);  // Deselect
        Click(on);
        Settle();
        ASSERT_TRUE(item->IsSelected());
    }
    void Name(CItem* item, PointF on, const wxString& name)
    {
        Pick(item, on);
        std::unique_ptr<CItemProperties> record(item->GetProperties()->Clone());
        record->m_name.SetName(name);
        SendRecord(*record);
        PumpFor(100);
        Settle();
        Menu(8029);  // Deselect
    }
    // Map > Auto Labels..., the kinds ticked on with the size, OK.
    void ShowAutoLabels(const std::vector<int>& members, double size)
    {
        DialogScript answer([&](wxDialog* dialog) {
            if (auto* labels = dynamic_cast<CItemAutoLabelDlg*>(dialog)) {
                CAutoLabelOptions options = labels->GetAutoLabelOptions();
                for (int m : members) {
                    options.m_labels[m].show = true;
                    options.m_labels[m].font.SetSize(size);
                }
                labels->SetAutoLabelOptions(options);
                return int(wxID_OK);
            }
            return int(wxID_OK);
        });
        Menu(8071);
        PumpFor(200);
        Settle();
    }
    void Nudge(CItem* item, PointF on, int key, int times)
    {
        Pick(item, on);
        window->SetFocus();
        wxUIActionSimulator sim;
        for (int i = 0; i < times; ++i) {
            sim.Char(key);
            PumpFor(30);
        }
        PumpFor(300);
        Settle();
    }
};

// An item named again while its kind's labels are shown: its new name is drawn whole along it and
// nothing of the old one stays, through undo and redo too (the redraw covered the item's own box,
// which letters standing off a path pass).
TEST_F(AutoLabelsOnScreen, AnItemNamedAgainShowsItsNewNameWhole)
{
    Draw(TOOL_RIVER, {PointF(120, 200), PointF(300, 160), PointF(520, 240), PointF(760, 200)});
    Draw(TOOL_ROAD, {PointF(560, 620), PointF(700, 520), PointF(860, 600)});
    Draw(TOOL_LANDMASS, {PointF(60, 380), PointF(360, 360), PointF(400, 640), PointF(80, 660), PointF(60, 380)});
    Choose(TOOL_FEATURE, kDefaults);
    Click(PointF(600, 380));
    Settle();
    ASSERT_EQ(List(ITEM_RIVER).size(), 1u);
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
    ASSERT_EQ(List(ITEM_FEATURE).size(), 1u);
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    CItem* island = doc->DocVarsGetPointer()->m_landmasses[1];
    const struct {
        CItem* item;
        PointF on;
        const char *first, *again;
    } cases[] = {
        {List(ITEM_RIVER).front(), PointF(300, 160), "Silver Water", "Long Grey Winding Water"},
        {List(ITEM_ROAD).front(), PointF(700, 520), "King's Way", "Old Road"},
        {List(ITEM_FEATURE).front(), PointF(600, 380), "Tor", "The Tall Grey Tor of Winds"},
        {island, PointF(230, 500), "Isle", "The Isle of Many Names"},
    };
    for (const auto& c : cases)
        Name(c.item, c.on, c.first);
    ShowAutoLabels({CAutoLabelOptions::MEMBER_RIVER, CAutoLabelOptions::MEMBER_ROAD, CAutoLabelOptions::MEMBER_FEATURE,
                    CAutoLabelOptions::MEMBER_LANDMASS},
                   24);
    AgainstFullRenderAtEveryZoom("labels on");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.again);
        Name(c.item, c.on, c.again);
        AgainstFullRenderAtEveryZoom("named again");
        Menu(8023);
        EXPECT_EQ(c.item->GetProperties()->m_name.GetName(), c.first);
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        EXPECT_EQ(c.item->GetProperties()->m_name.GetName(), c.again);
        AgainstFullRenderAtEveryZoom("redone");
    }
}

// Named items with their labels shown, moved with the arrow keys, each step undone and redone,
// then the map saved and opened again.
TEST_F(AutoLabelsOnScreen, MovedItemsTakeTheirLabelsAlong)
{
    Draw(TOOL_RIVER, {PointF(120, 200), PointF(300, 160), PointF(520, 240), PointF(760, 200)});
    Draw(TOOL_REGION, {PointF(200, 380), PointF(480, 380), PointF(480, 560), PointF(200, 560)});
    ASSERT_EQ(List(ITEM_RIVER).size(), 1u);
    ASSERT_EQ(List(ITEM_REGION).size(), 1u);
    Name(List(ITEM_RIVER).front(), PointF(300, 160), "Silver Water Runs Long");
    Name(List(ITEM_REGION).front(), PointF(340, 470), "Marsh");
    ShowAutoLabels({CAutoLabelOptions::MEMBER_RIVER, CAutoLabelOptions::MEMBER_REGION}, 24);
    AgainstFullRenderAtEveryZoom("labels on");

    const struct {
        const char* what;
        ItemType kind;
        PointF on;
        int key;
    } moves[] = {
        {"river down", ITEM_RIVER, PointF(300, 160), WXK_DOWN},
        {"region right", ITEM_REGION, PointF(340, 470), WXK_RIGHT},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Nudge(List(m.kind).front(), m.on, m.key, 1);
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before) << "the key moved the item";
        AgainstFullRenderAtEveryZoom("moved");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before);
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after);
        AgainstFullRenderAtEveryZoom("redone");
    }

    // dragged far with the pointer: the name drawn where the river now runs
    {
        SCOPED_TRACE("river dragged");
        CItem* river = List(ITEM_RIVER).front();
        Pick(river, PointF(300, 161));
        const Gdiplus::RectF b = river->GetBounds(false);
        const PointF middle(b.X + b.Width / 2, b.Y + b.Height / 2);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Drag(middle, PointF(middle.X + 40, middle.Y + 130));
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before) << "the drag moved the river";
        AgainstFullRenderAtEveryZoom("moved");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before);
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        AgainstFullRenderAtEveryZoom("redone");
    }

    // a point of the river dragged with the points tool: the name follows its new course
    {
        SCOPED_TRACE("river's point dragged");
        CItem* river = List(ITEM_RIVER).front();
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        Menu(8029);  // Deselect
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        GraphicsPath* path = river->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        ASSERT_GT(points.size(), 3u);
        const PointF p = points.back();
        window->SetFocus();
        Click(p);
        PumpFor(700);
        ASSERT_TRUE(river->IsSelected());
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Drag(p, PointF(p.X + 30, p.Y + 140));
        EXPECT_FALSE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the point moved";
        AgainstFullRenderAtEveryZoom("moved");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before);
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        AgainstFullRenderAtEveryZoom("redone");
    }

    ASSERT_EQ(AgainstFullRender().pixels, 0);
    Menu(8029);  // Deselect
    ExpectSavedAndReopenedInBothForms("auto");
}

// A named road and river with their labels shown, each lengthened by a stroke drawn on from its
// end (the two join): the name stands at the middle of the longer item, and nothing of it stays
// where it was; undone and redone.
TEST_F(AutoLabelsOnScreen, AnItemLengthenedByAJoinShowsItsNameOnlyWhereItNowStands)
{
    Draw(TOOL_ROAD, {PointF(80, 520), PointF(220, 470), PointF(360, 520)});
    Draw(TOOL_RIVER, {PointF(80, 160), PointF(220, 110), PointF(360, 170)});
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
    ASSERT_EQ(List(ITEM_RIVER).size(), 1u);
    Name(List(ITEM_ROAD).front(), PointF(220, 470), "Coast Road");
    Name(List(ITEM_RIVER).front(), PointF(220, 110), "Mill Water");
    ShowAutoLabels({CAutoLabelOptions::MEMBER_RIVER, CAutoLabelOptions::MEMBER_ROAD}, 24);
    AgainstFullRenderAtEveryZoom("labels on");
    const struct {
        ToolSubType tool;
        ItemType kind;
        PointF end;
    } cases[] = {{TOOL_ROAD, ITEM_ROAD, PointF(360, 520)}, {TOOL_RIVER, ITEM_RIVER, PointF(360, 170)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        CToolSettings* settings = Choose(c.tool);
        settings->Merge = true;
        for (PointF p : {c.end, PointF(c.end.X + 200, c.end.Y - 60), PointF(c.end.X + 420, c.end.Y + 30)})
            Click(p);
        Click(PointF(c.end.X + 420, c.end.Y + 30), wxMOUSE_BTN_RIGHT);
        settings->Merge = false;
        Settle();
        ASSERT_EQ(List(c.kind).size(), 1u) << "the stroke joined the item";
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before);
        AgainstFullRenderAtEveryZoom("joined");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "undone";
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        AgainstFullRenderAtEveryZoom("redone");
    }
}

// Named open items with their labels shown, turned and flipped from the Edit menu and shortened by
// deleting their last point: the name is drawn along where the item now runs, and nothing of it
// stays where it was; each step undone and redone.
TEST_F(AutoLabelsOnScreen, ItemsTurnedFlippedAndShortenedShowTheirNamesOnlyWhereTheyRun)
{
    Draw(TOOL_ROAD, {PointF(80, 520), PointF(220, 470), PointF(360, 540), PointF(520, 470), PointF(700, 560)});
    Draw(TOOL_RIVER, {PointF(80, 160), PointF(220, 110), PointF(360, 170), PointF(560, 90), PointF(760, 200)});
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
    ASSERT_EQ(List(ITEM_RIVER).size(), 1u);
    Name(List(ITEM_ROAD).front(), PointF(220, 470), "Coast Road");
    Name(List(ITEM_RIVER).front(), PointF(220, 110), "Mill Water");
    ShowAutoLabels({CAutoLabelOptions::MEMBER_RIVER, CAutoLabelOptions::MEMBER_ROAD}, 24);
    AgainstFullRenderAtEveryZoom("labels on");
    const struct {
        ItemType kind;
        PointF on;
    } items[] = {{ITEM_ROAD, PointF(220, 470)}, {ITEM_RIVER, PointF(220, 110)}};
    for (const auto& item : items) {
        for (int command : {8036, 8037}) {  // Flip Vertical, Rotate 90 CW
            SCOPED_TRACE(testing::Message() << int(item.kind) << " command " << command);
            Pick(List(item.kind).front(), item.on);
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            Menu(command);
            const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
            EXPECT_FALSE(after == before);
            AgainstFullRenderAtEveryZoom("done");
            Menu(8023);
            EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "undone";
            AgainstFullRenderAtEveryZoom("undone");
        }
        SCOPED_TRACE(testing::Message() << int(item.kind) << " last point deleted");
        CItem* it = List(item.kind).front();
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        Menu(8029);
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        window->SetFocus();
        Click(item.on);
        PumpFor(700);
        ASSERT_TRUE(it->IsSelected());
        GraphicsPath* path = it->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_DELETE_NODE;
        Click(points.back());
        PumpFor(700);
        EXPECT_FALSE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the point was deleted";
        AgainstFullRenderAtEveryZoom("deleted");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "undone";
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        AgainstFullRenderAtEveryZoom("redone");
    }
}

// The labels of the rivers ticked off in Map > Auto Labels... ("Select All" cleared, then OK) and
// ticked on again: each change is one step; its undo and redo give back the map and the picture.
TEST_F(AutoLabelsOnScreen, ItemsTickedOffInTheDialogComeBackWithUndo)
{
    Draw(TOOL_RIVER, {PointF(120, 200), PointF(300, 160), PointF(520, 240), PointF(760, 200)});
    ASSERT_EQ(List(ITEM_RIVER).size(), 1u);
    CItem* river = List(ITEM_RIVER).front();
    Name(river, PointF(300, 160), "Silver Water");
    ShowAutoLabels({CAutoLabelOptions::MEMBER_RIVER}, 24);
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked on" : "ticked off");
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        int shown = 0;
        DialogScript answer([&](wxDialog* dialog) {
            if (auto* labels = dynamic_cast<CItemAutoLabelDlg*>(dialog)) {
                ++shown;
                dialog->CallAfter([labels, ticked] {
                    auto* kind = dynamic_cast<wxChoice*>(labels->FindWindow(CItemAutoLabelDlg::ID_ITEM_TYPE));
                    for (int i = 0; kind != nullptr && i < CItemAutoLabelDlg::kKindCount; ++i)
                        if (CItemAutoLabelDlg::KindOfChoice(i) == ITEM_RIVER) {
                            kind->SetSelection(i);
                            wxCommandEvent chosen(wxEVT_CHOICE, kind->GetId());
                            chosen.SetEventObject(kind);
                            chosen.SetInt(i);
                            kind->GetEventHandler()->ProcessEvent(chosen);
                        }
                    auto* all = dynamic_cast<wxCheckBox*>(labels->FindWindow(CItemAutoLabelDlg::ID_SELECT_ALL));
                    if (all != nullptr) {
                        all->SetValue(ticked);
                        wxCommandEvent clicked(wxEVT_CHECKBOX, all->GetId());
                        clicked.SetEventObject(all);
                        clicked.SetInt(ticked ? 1 : 0);
                        all->GetEventHandler()->ProcessEvent(clicked);
                    }
                    wxCommandEvent ok(wxEVT_BUTTON, CItemAutoLabelDlg::ID_OK);
                    ok.SetEventObject(labels->FindWindow(CItemAutoLabelDlg::ID_OK));
                    labels->GetEventHandler()->ProcessEvent(ok);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        Menu(8071);
        PumpFor(300);
        Settle();
        ASSERT_EQ(shown, 1);
        EXPECT_EQ(river->GetAutoLabelVisibility(), ticked);
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before) << "the tick changed nothing";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives back another map";
        EXPECT_EQ(List(ITEM_RIVER).front()->GetAutoLabelVisibility(), !ticked);
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redo gives back another map";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
        river = List(ITEM_RIVER).front();
    }
}

}  // namespace
