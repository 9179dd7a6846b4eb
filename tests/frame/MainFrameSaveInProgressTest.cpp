// A road still being drawn when the user saves is not lost: the map counts it as a change (the
// tab's mark, the question on closing), and a save ends it first, so the file holds what the
// window shows. Driven with real clicks and keys.
#include <functional>
#include <wx/aui/aui.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RoadItem.h"
#include "windows/ToolWnd.h"

namespace {

void MovePointer(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
    PumpFor(40);
}

void ClickAt(const wxPoint& screen)
{
    MovePointer(screen);
    wxUIActionSimulator().MouseClick();
    PumpFor(150);
}

// The road tool's points, the last one double-clicked as many users end a line.
void DrawRoad(CMapWindow* window, std::initializer_list<wxPoint> points)
{
    const wxPoint* last = points.end() - 1;
    for (const wxPoint* p = points.begin(); p != last; ++p)
        ClickAt(window->ClientToScreen(*p));
    MovePointer(window->ClientToScreen(*last));
    wxUIActionSimulator().MouseDblClick();
    PumpFor(200);
}

std::vector<CRoadItem*> Roads(CVizOdirazaDoc* doc)
{
    std::vector<CRoadItem*> found;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
        std::vector<CItem*> children;
        landmass->GetAllChildrenVector(&children);
        for (CItem* item : children)
            if (auto* road = dynamic_cast<CRoadItem*>(item))
                found.push_back(road);
    }
    return found;
}

// Ctrl+S typed into the map window.
void PressSave(CMapWindow* window)
{
    window->SetFocus();
    PumpUntil([&] { return wxWindow::FindFocus() == window; }, 1000);
    wxUIActionSimulator().Char('s', wxMOD_CONTROL);
}

TEST_F(MapFrameFixture, ARoadBeingDrawnIsEndedAndWrittenBySave)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    if (tools.IsOk()) {
        tools.Hide();
        frame->GetAuiManager().Update();
    }
    PumpFor(300);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    ASSERT_FALSE(doc->IsModified());
    ASSERT_FALSE(view->GetFrame()->GetLabel().EndsWith("*"));

    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    DrawRoad(window, {wxPoint(150, 150), wxPoint(300, 220), wxPoint(450, 160)});
    // the double click leaves the road under way, and the map shows it as a change
    EXPECT_TRUE(view->HasUnsavedDrawing());
    EXPECT_TRUE(Roads(doc).empty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->GetFrame()->GetLabel().EndsWith("*")) << view->GetFrame()->GetLabel();

    // the map has no file: Ctrl+S asks for one, and the road is in it
    const wxString path = m_folder + "/roads.vlt";
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        PressSave(window);
        PumpUntil([&] { return wxFileExists(path) && !doc->IsModified(); }, 15000);
    }
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_FALSE(view->HasUnsavedDrawing());
    ASSERT_EQ(Roads(doc).size(), 1u);
    EXPECT_GE(Roads(doc).front()->GetNumberPoints(), 3);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(view->GetFrame()->GetLabel().EndsWith("*")) << view->GetFrame()->GetLabel();

    // a second road on the saved, unchanged map: closing now asks (answered Cancel, nothing
    // closes), and Ctrl+S writes it without a dialog
    DrawRoad(window, {wxPoint(200, 400), wxPoint(420, 430)});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->GetFrame()->GetLabel().EndsWith("*"));
    {
        DialogScript script([](wxDialog*) { return int(wxID_CANCEL); });
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
        close.SetEventObject(frame);
        close.SetCanVeto(true);
        frame->GetEventHandler()->ProcessEvent(close);
        EXPECT_TRUE(close.GetVeto());
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_TRUE(script.messages.front().StartsWith("Do you want to save changes")) << script.messages.front();
    }
    ASSERT_TRUE(frame->IsShown());
    {
        DialogScript script([](wxDialog*) { return int(wxID_CANCEL); });
        PressSave(window);
        PumpUntil([&] { return !doc->IsModified(); }, 5000);
        EXPECT_TRUE(script.seen.empty());
    }
    EXPECT_EQ(Roads(doc).size(), 2u);

    // opened again, the file holds both roads
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    manager->CloseDocuments(true);
    PumpFor(100);
    wxDocument* opened = manager->CreateDocument(path, wxDOC_SILENT);
    auto* reopened = dynamic_cast<CVizOdirazaDoc*>(opened);
    ASSERT_NE(reopened, nullptr);
    PumpFor(100);
    EXPECT_EQ(Roads(reopened).size(), 2u);
}

// Closing one map (File > Close, the close box of its tab) asks about what would be lost: Cancel
// keeps the map, Yes writes the road being drawn, No closes without saving. A map with nothing
// changed closes without a question.
TEST_F(MapFrameFixture, ClosingOneMapAsksAboutTheRoadBeingDrawn)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    if (tools.IsOk()) {
        tools.Hide();
        frame->GetAuiManager().Update();
    }
    PumpFor(300);
    const wxString path = m_folder + "/closing.vlt";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    DrawRoad(window, {wxPoint(150, 150), wxPoint(300, 220), wxPoint(450, 160)});
    ASSERT_TRUE(doc->IsModified());

    auto closeWith = [&](int answer, const std::function<void()>& close) {
        DialogScript script([answer](wxDialog*) { return answer; });
        close();
        PumpFor(200);
        return script.messages;
    };
    // Ctrl+W typed into the current map's window (each reopening makes a new one)
    auto fileClose = [&] {
        CVLTView* current = frame->GetCurrentView();
        ASSERT_NE(current, nullptr);
        CMapWindow* keys = current->GetScrolledWindow();
        keys->SetFocus();
        PumpUntil([&] { return wxWindow::FindFocus() == keys; }, 1000);
        wxUIActionSimulator().Char('w', wxMOD_CONTROL);
    };
    // Cancel, from File > Close and from the tab: the map stays, its road still under way
    std::vector<wxString> asked = closeWith(wxID_CANCEL, fileClose);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().StartsWith("Do you want to save changes")) << asked.front();
    asked = closeWith(wxID_CANCEL, [&] { view->GetFrame()->Close(); });
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_TRUE(view->HasUnsavedDrawing());

    // Yes: the road is written and the map closes
    asked = closeWith(wxID_YES, fileClose);
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().empty(); }, 3000));
    auto* reopened = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(reopened, nullptr);
    PumpFor(100);
    EXPECT_EQ(Roads(reopened).size(), 1u);

    // unchanged: no question; changed and answered No: closed, the file as it was
    EXPECT_TRUE(closeWith(wxID_CANCEL, fileClose).empty());
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().empty(); }, 3000));
    reopened = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(reopened, nullptr);
    PumpFor(100);
    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    ASSERT_NE(frame->GetCurrentView(), nullptr);
    DrawRoad(frame->GetCurrentView()->GetScrolledWindow(), {wxPoint(200, 400), wxPoint(420, 430)});
    ASSERT_TRUE(reopened->IsModified());
    EXPECT_EQ(closeWith(wxID_NO, fileClose).size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().empty(); }, 3000));
    reopened = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(reopened, nullptr);
    PumpFor(100);
    EXPECT_EQ(Roads(reopened).size(), 1u);
}

} // namespace
