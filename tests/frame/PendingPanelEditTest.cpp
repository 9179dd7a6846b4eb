// A number typed into the properties pane reaches the item it was typed for, also when the user
// picks another item, on the map or in the layers pane, or runs a command from the keyboard,
// before the typing pause has sent it.
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>
#include "BarsOnAMap.h"
#include "controls/ComboSlider.h"
#include "items/landmass/LandmassTestSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "items/overland/RiverItem.h"
#include "panels/overland/RiverPropPanel.h"
#include "windows/LayersWnd.h"
#include "windows/PropertiesWndWx.h"

using namespace Gdiplus;

namespace {

class PendingPanelEdit : public BarsOnAMap
{
protected:
    void SetUp() override
    {
        BarsOnAMap::SetUp();
        Open();
        BecomeMainFrame(frame);   // the view's selection reaches the properties pane
        for (const RectF& at : {RectF(100, 100, 200, 100), RectF(500, 400, 200, 100)}) {
            CItem* river = landtest::MakeChild(ITEM_RIVER, at);
            river->GetProperties()->m_name.SetName(Items(ITEM_RIVER).empty() ? "First" : "Second");
            river->AssignRenderBitmap(doc->NewBitmapHolder());
            Items(ITEM_RIVER).push_back(river);
        }
        doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, 1000, 800), {});
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        wxCommandEvent layers(UWM_UPDATE_LAYERS, 0);
        frame->GetEventHandler()->ProcessEvent(layers);
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
        Settle();
    }
    CRiverItem* River(size_t i) { return static_cast<CRiverItem*>(Items(ITEM_RIVER)[i]); }

    // The river panel's start-size field: its first shown number field (blank for a drawn river).
    wxComboSlider* StartSizeField()
    {
        CRiverPropPanel* panel = frame->m_propertiesWnd->GetRiverPanel();
        if (panel == nullptr || !panel->IsShownOnScreen())
            return nullptr;
        for (PanelNumberField& field : panel->GetCore().numbers)
            if (field.control->IsShownOnScreen())
                return field.control;
        return nullptr;
    }

    // The screen point of the label of the river row named so in the layers pane (the default
    // position when there is none).
    wxPoint RowOnScreen(const wxString& name)
    {
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        wxTreeItemId row = Find(tree, tree->GetRootItem(), name);
        if (!row.IsOk())
            return wxDefaultPosition;
        tree->EnsureVisible(row);
        Settle();
        wxRect rect;
        if (!tree->GetBoundingRect(row, rect, true))
            return wxDefaultPosition;
        return tree->ClientToScreen(wxPoint(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2));
    }
    static wxTreeItemId Find(CCustomTreeCtrl* tree, wxTreeItemId node, const wxString& name)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c)) {
            if (tree->GetItemText(c) == name)
                return c;
            if (wxTreeItemId below = Find(tree, c, name); below.IsOk())
                return below;
        }
        return wxTreeItemId();
    }
    std::string Rows()
    {
        std::string out;
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId node, int depth) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c)) {
                out += std::string(size_t(depth) * 2, ' ') + tree->GetItemText(c).ToStdString() + "\n";
                walk(c, depth + 1);
            }
        };
        walk(tree->GetRootItem(), 0);
        return out;
    }

    // Selects the first river with a click, types the size into its start-size field and, at
    // once, does what `leave` does (no pause for the typing to be sent).
    void TypeThenLeave(const wxString& size, const std::function<void()>& leave)
    {
        ClickMap(PointF(200, 150));
        ASSERT_TRUE(River(0)->IsSelected());
        wxComboSlider* field = nullptr;
        PumpUntil([&] { return (field = StartSizeField()) != nullptr; }, 3000);
        ASSERT_NE(field, nullptr) << "the river panel shows the start size";
        const wxRect shown = field->GetTextCtrl()->GetScreenRect();
        barsonamap::ClickScreen(wxPoint(shown.x + 10, shown.y + shown.height / 2));
        ASSERT_TRUE(PumpUntil([field] { return wxWindow::FindFocus() == field->GetTextCtrl() || wxWindow::FindFocus() == field; },
                              2000))
            << "the click gave the field the keyboard";
        field->GetTextCtrl()->SelectAll();
        wxUIActionSimulator sim;
        sim.Text(size.utf8_str());
        leave();
        PumpFor(1200);
        Settle();
    }

    // The start size of the river named so in the map file at the path, read by opening a copy of
    // the file as a map of its own (-1 when it cannot be opened or holds no such river).
    int SizeInFile(const wxString& path, const wxString& name)
    {
        const wxString copy = m_folder + "/read-back.vlt";
        if (!wxFileExists(path) || !wxCopyFile(path, copy, true))
            return -1;
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        auto* read = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(copy, wxDOC_SILENT));
        if (read == nullptr)
            return -1;
        Settle();
        int size = -1;
        for (CLandmassItem* landmass : read->DocVarsGetPointer()->m_landmasses) {
            std::vector<CItem*> children;
            landmass->GetAllChildrenVector(&children);
            for (CItem* item : children)
                if (auto* river = dynamic_cast<CRiverItem*>(item); river != nullptr && river->GetProperties()->m_name.GetName() == name)
                    size = river->properties.m_size;
        }
        read->Modify(false);
        manager->CloseDocument(read, true);
        Settle();
        return size;
    }
    bool StillOpen(const wxDocument* map) const
    {
        const wxDocVector open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        return std::find(open.begin(), open.end(), map) != open.end();
    }

    // Where a press picks the second river: on the map, or on its row in the layers pane.
    struct SecondRiverPress {
        const char* where;
        std::function<wxPoint()> press;
    };
    std::vector<SecondRiverPress> SecondRiverPresses()
    {
        return {{"on the map", [this] { return OnScreen(PointF(600, 450)); }},
                {"on its layers row", [this] { return RowOnScreen("Second"); }}};
    }
};

// A press that picks the second river at once after typing, on the map or on its row in the
// layers pane: the first river takes the typed size and the second keeps its 10; one undo gives
// the first its 10 again.
TEST_F(PendingPanelEdit, ASizeTypedThenAPressOnAnotherItemChangesTheItemItWasTypedFor)
{
    for (const SecondRiverPress& c : SecondRiverPresses()) {
        SCOPED_TRACE(c.where);
        const wxPoint at = c.press();
        ASSERT_NE(at, wxDefaultPosition) << "the second river has no row:\n" << Rows();
        ASSERT_NO_FATAL_FAILURE(TypeThenLeave("25", [at] {
            wxUIActionSimulator sim;
            sim.MouseMove(at);
            sim.MouseClick();
        }));
        EXPECT_TRUE(River(1)->IsSelected()) << "the press selected the second river";
        EXPECT_FALSE(River(0)->IsSelected());
        EXPECT_EQ(River(0)->properties.m_size, 25) << "the typed size was lost";
        EXPECT_EQ(River(1)->properties.m_size, 10) << "the typed size went to the item picked next";
        Menu(8023);   // Edit > Undo
        ASSERT_EQ(Items(ITEM_RIVER).size(), 2u) << "the undo took back the edit, not the rivers";
        EXPECT_EQ(River(0)->properties.m_size, 10);
        EXPECT_EQ(River(1)->properties.m_size, 10);
        ClearSelection();
    }
}

// A size beyond the field's range (1 to 40 px) typed and the second river picked at once, on the
// map or on its layers row: the first river takes the nearest bound, 40, and the second keeps its
// 10; the range message comes once, after the press is done (the second river picked); one undo
// gives the first its 10 again.
TEST_F(PendingPanelEdit, ASizeOutOfRangeTypedThenAPressOnAnotherItemChangesTheItemItWasTypedFor)
{
    for (const SecondRiverPress& c : SecondRiverPresses()) {
        SCOPED_TRACE(c.where);
        const wxPoint at = c.press();
        ASSERT_NE(at, wxDefaultPosition) << "the second river has no row:\n" << Rows();
        bool secondPicked = false;
        DialogScript script([&](wxDialog*) {
            secondPicked = River(1)->IsSelected();
            return int(wxID_OK);
        });
        ASSERT_NO_FATAL_FAILURE(TypeThenLeave("55", [at] {
            wxUIActionSimulator sim;
            sim.MouseMove(at);
            sim.MouseClick();
        }));
        EXPECT_TRUE(River(1)->IsSelected()) << "the press selected the second river";
        EXPECT_FALSE(River(0)->IsSelected());
        EXPECT_EQ(River(0)->properties.m_size, 40) << "the typed size did not reach its river as the nearest bound";
        EXPECT_EQ(River(1)->properties.m_size, 10) << "the typed size went to the item picked next";
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages.front(), "A value between 1 px and 40 px is required. Replaced with closest value.");
        EXPECT_TRUE(secondPicked) << "the message came before the press picked the second river";
        Menu(8023);   // Edit > Undo
        ASSERT_EQ(Items(ITEM_RIVER).size(), 2u) << "the undo took back the edit, not the rivers";
        EXPECT_EQ(River(0)->properties.m_size, 10);
        EXPECT_EQ(River(1)->properties.m_size, 10);
        ClearSelection();
    }
}

// A name typed into the first river's name field (no Return) and the second river picked on the
// map or on its layers row, after the typing pause: the first river takes the name, the second
// keeps its own.
TEST_F(PendingPanelEdit, ANameTypedThenAPressOnAnotherItemRenamesTheItemItWasTypedFor)
{
    for (const SecondRiverPress& c : SecondRiverPresses()) {
        SCOPED_TRACE(c.where);
        ClickMap(PointF(200, 150));
        ASSERT_TRUE(River(0)->IsSelected());
        wxTextCtrl* name = nullptr;
        PumpUntil(
            [&] {
                CRiverPropPanel* panel = frame->m_propertiesWnd->GetRiverPanel();
                name = panel != nullptr && panel->IsShownOnScreen() ? panel->GetCore().nameField : nullptr;
                return name != nullptr && name->GetValue() == "First";
            },
            3000);
        ASSERT_NE(name, nullptr) << "the river panel shows the first river's name";
        const wxRect shown = name->GetScreenRect();
        barsonamap::ClickScreen(wxPoint(shown.x + 10, shown.y + shown.height / 2));
        ASSERT_TRUE(PumpUntil([name] { return wxWindow::FindFocus() == name; }, 2000));
        name->SelectAll();
        wxUIActionSimulator sim;
        sim.Text("Delta");
        PumpFor(700);   // past the typing pause: a name waits for the focus to leave
        const wxPoint at = c.press();
        ASSERT_NE(at, wxDefaultPosition) << "the second river has no row:\n" << Rows();
        sim.MouseMove(at);
        sim.MouseClick();
        PumpFor(500);
        Settle();
        EXPECT_TRUE(River(1)->IsSelected()) << "the press selected the second river";
        EXPECT_EQ(River(0)->GetProperties()->m_name.GetName().ToStdString(), "Delta") << "the typed name was lost";
        EXPECT_EQ(River(1)->GetProperties()->m_name.GetName().ToStdString(), "Second") << "the typed name went to the item picked next";
        Menu(8023);   // Edit > Undo
        ASSERT_EQ(Items(ITEM_RIVER).size(), 2u) << "the undo took back the rename, not the rivers";
        EXPECT_EQ(River(0)->GetProperties()->m_name.GetName().ToStdString(), "First");
        ClearSelection();
        wxCommandEvent layers(UWM_UPDATE_LAYERS, 0);
        frame->GetEventHandler()->ProcessEvent(layers);
        Settle();
    }
}

// A size typed and, at once, a file command with the focus still in the field (by its key, or
// Save As as its menu item sends it, having no key): Save and Save As write the typed size and
// leave the map unchanged since; Close sees the change and asks about it first (answered Cancel,
// the map stays open with the size).
TEST_F(PendingPanelEdit, ASizeTypedThenAFileCommandIsInWhatTheCommandSees)
{
    const wxString saved = m_folder + "/rivers.vlt";
    // A command sent as its menu item sends it comes ahead of the keys still queued: it is sent
    // once the typed text shows in the field, well within the typing pause.
    const auto shown = [this](int size, std::function<void()> command) {
        return [this, size, command] {
            wxComboSlider* field = StartSizeField();
            ASSERT_TRUE(PumpUntil([&] { return field != nullptr && field->GetValue() == wxString::Format("%d", size); }, 400))
                << "the typed size shows in the field";
            command();
        };
    };
    const auto keys = [](int key) { return [key] { wxUIActionSimulator().Char(key, wxMOD_CONTROL); }; };
    struct Case {
        const char* command;
        std::function<void()> run;
        int size;
        wxString file;   // the file the command writes; empty for none
    };
    const Case cases[] = {
        {"Save (Ctrl+S)", keys('s'), 25, saved},
        {"Save As (its menu item)", shown(30, [this] { Menu(wxID_SAVEAS); }), 30, m_folder + "/rivers-as.vlt"},
        {"Close (Ctrl+W)", keys('w'), 35, wxString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(doc->OnSaveDocument(saved)) << "each command starts from the saved map";
        ASSERT_FALSE(doc->IsModified());
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, c.file);
                return int(wxID_NONE);
            }
            return int(wxID_CANCEL);
        });
        ASSERT_NO_FATAL_FAILURE(TypeThenLeave(wxString::Format("%d", c.size), c.run));
        if (!c.file.empty()) {
            PumpUntil([&] { return wxFileExists(c.file) && doc->GetFilename() == c.file; }, 15000);
            Settle();
            EXPECT_EQ(River(0)->properties.m_size, c.size);
            EXPECT_FALSE(doc->IsModified()) << "the typed size came after the save";
            EXPECT_EQ(SizeInFile(c.file, "First"), c.size) << "the file lacks the typed size";
            EXPECT_EQ(SizeInFile(c.file, "Second"), 10);
        } else {
            EXPECT_EQ(script.messages.size(), 1u) << "closing did not ask about the typed size";
            ASSERT_TRUE(StillOpen(doc)) << "the map closed with the typed size unsaved";
            EXPECT_EQ(River(0)->properties.m_size, c.size);
            EXPECT_TRUE(doc->IsModified());
        }
        ClearSelection();
    }
}

} // namespace
