// A label of the map that lies over a room (the room drawn around it, as in the Dungeon sample,
// where the room names are labels of the map), opened with the label tool: its new text, or its
// old one after Escape, is written back over that label. The map keeps one label there, the room
// takes none, and the window, the undo and the saved file show that one label.
#include <algorithm>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "items/annotation/LabelItem.h"

using namespace Gdiplus;

namespace {

class LabelOverARoom : public stale::Synthesized
{
protected:
    void SetUp() override
    {
        stale::Synthesized::SetUp();
        OpenSample("Dungeon - The Drowned Crypt.vltx");
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    // The labels of the map: the landmasses' own and those inside rooms and other items.
    std::vector<CItem*> Labels()
    {
        std::vector<CItem*> labels;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses) {
            std::vector<CParentItem*> parents{land};
            land->GetAllParentsVector(&parents);
            for (CParentItem* parent : parents)
                if (std::vector<CItem*>* own = parent->GetItemArrayForItem(ITEM_LABEL))
                    for (CItem* label : *own)
                        if (std::find(labels.begin(), labels.end(), label) == labels.end())
                            labels.push_back(label);
        }
        return labels;
    }
    CLabelItem* MapLabel(const wxString& text)
    {
        for (CItem* item : List(ITEM_LABEL))
            if (static_cast<CLabelItem*>(item)->GetText() == text)
                return static_cast<CLabelItem*>(item);
        return nullptr;
    }
    // A point of the map on the label, found by its own hit test over its box.
    bool PointOn(CLabelItem* label, PointF* at)
    {
        const RectF box = label->GetRotatedBounds();
        for (float y = box.Y + 2; y < box.GetBottom(); y += 2)
            for (float x = box.X + 2; x < box.GetRight(); x += 2) {
                CAppData data = *view->GetAppData();
                data.m_ptDown = data.m_ptMouse = PointF(x, y);
                if (label->ContainsPoint(data)) {
                    *at = PointF(x, y);
                    return true;
                }
            }
        return false;
    }
    // A label typed with the label tool at a point of a room, the select tool chosen after: the
    // label made, or null when no one label of that text was added.
    CLabelItem* TypeLabel(PointF at, const char* text)
    {
        const size_t count = Labels().size();
        Choose(TOOL_LABEL);
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(100);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        Settle();
        CLabelItem* made = nullptr;
        if (Labels().size() == count + 1)
            for (CItem* item : Labels())
                if (static_cast<CLabelItem*>(item)->GetText() == text)
                    made = static_cast<CLabelItem*>(item);
        return made;
    }
    // The label opened with the label tool by a click on it, the text typed at its end, and a
    // click at the point given finishing it.
    void TypeOn(CLabelItem* label, const char* more, PointF finish)
    {
        PointF on;
        ASSERT_TRUE(PointOn(label, &on));
        Choose(TOOL_LABEL);
        Click(on);
        ASSERT_TRUE(view->GetLabelToolItem()->IsEditing()) << "a click on the label opened it";
        wxUIActionSimulator sim;
        sim.Char(WXK_END);
        sim.Text(more);
        PumpFor(100);
        Click(finish);
        Settle();
        EXPECT_FALSE(view->GetLabelToolItem()->IsEditing());
    }
};

TEST_F(LabelOverARoom, ItsTextIsWrittenBackOverItself)
{
    const struct {
        const char* what;
        bool typed;  // "Old " typed before the text; else Escape
        const char* text;
    } cases[] = {
        {"left with Escape", false, "Guard Hall"},
        {"typed into", true, "Old Guard Hall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLabelItem* label = MapLabel("Guard Hall");
        ASSERT_NE(label, nullptr) << "the sample's label over the Guard Hall";
        const int id = label->GetItemID();
        const size_t count = Labels().size();
        const std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());
        PointF on;
        ASSERT_TRUE(PointOn(label, &on));
        Choose(TOOL_LABEL);
        Click(on);
        ASSERT_TRUE(view->GetLabelToolItem()->IsEditing()) << "a click on the label opened it";
        wxUIActionSimulator sim;
        if (c.typed) {
            sim.Char(WXK_HOME);
            sim.Text("Old ");
            PumpFor(100);
            // switching the tool finishes the editing
            frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        } else {
            sim.Char(WXK_ESCAPE);
        }
        PumpFor(200);
        Settle();

        EXPECT_EQ(Labels().size(), count) << "labels on the map";
        auto* now = dynamic_cast<CLabelItem*>(view->GetItemFromID(id));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetText().utf8_string(), c.text);
        EXPECT_FALSE(now->IsEditing()) << "the label is still open for editing";
        EXPECT_EQ(MapLabel(c.text), now) << "the label is the map's, as it was";
        Check("finished");
        if (c.typed) {
            Menu(8023);
            EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "one Undo gives back the map";
            Check("undone");
            Menu(8024);
            Settle();
            EXPECT_EQ(Labels().size(), count) << "labels on the map after the redo";
            Check("redone");
        } else {
            EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "Escape changed the map";
        }
    }
    // saved in both forms and opened again: the one label, and the same bytes when saved again
    const size_t count = Labels().size();
    for (const char* name : {"room-label.vlt", "room-label.vltx"}) {
        SCOPED_TRACE(name);
        const wxString file = m_folder + "/" + name;
        const std::string saved = Saved(file);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
        ShowOpened(file);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Labels().size(), count) << "labels on the reopened map";
        EXPECT_NE(MapLabel("Old Guard Hall"), nullptr);
        EXPECT_EQ(MapLabel("Guard Hall"), nullptr) << "the old text came back beside the new";
        Check("reopened");
        EXPECT_TRUE(Saved(m_folder + "/again-" + name) == saved) << "saved again, the file differs";
    }
}

// A label typed into a room is the room's; opened again and typed into, it shows its new text,
// Undo gives back its old one and Redo the new, the window each time as a full re-render.
TEST_F(LabelOverARoom, ALabelTypedInARoomIsEditedAndUndone)
{
    const size_t count = Labels().size();
    CLabelItem* made = TypeLabel(PointF(180, 330), "Barracks");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(MapLabel("Barracks"), nullptr) << "the label typed into the room is the room's";
    Check("typed");
    const int id = made->GetItemID();
    const std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());
    // a click on the floor beside finishes it
    TypeOn(made, " two", PointF(257, 474));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Labels().size(), count + 1) << "labels on the map";
    auto* now = dynamic_cast<CLabelItem*>(view->GetItemFromID(id));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetText().utf8_string(), "Barracks two");
    Check("edited");
    Menu(8023);
    Settle();
    now = dynamic_cast<CLabelItem*>(view->GetItemFromID(id));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetText().utf8_string(), "Barracks") << "undone";
    EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "one Undo gives back the map";
    Check("undone");
    Menu(8024);
    Settle();
    now = dynamic_cast<CLabelItem*>(view->GetItemFromID(id));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetText().utf8_string(), "Barracks two") << "redone";
    Check("redone");
}

// A label whose letters hang below its box (g, p, y), typed into a room and then opened again and
// typed on: the room's picture holds the whole of its letters each time, as a full re-render
// draws them, after its Undo and its Redo too.
TEST_F(LabelOverARoom, ALabelsDescendersInARoomAreDrawn)
{
    CLabelItem* made = TypeLabel(PointF(700, 300), "Deep gypsy pool");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(MapLabel("Deep gypsy pool"), nullptr) << "the label typed into the room is the room's";
    Check("typed");
    TypeOn(made, " gap", PointF(900, 380));
    ASSERT_FALSE(HasFatalFailure());
    Check("typed on");
    Menu(8023);
    Settle();
    Check("undone");
    Menu(8024);
    Settle();
    Check("redone");
}

} // namespace
