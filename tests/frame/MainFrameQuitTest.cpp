// Quitting from the keyboard and the menus: File ends with the stock Quit, and Ctrl+Q closes the
// frame as its close button does, asking about each unsaved map first.
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "view/MapWindow.h"

TEST_F(MapFrameFixture, FileQuitAndCtrlQCloseTheFrameAskingAboutUnsavedMaps)
{
    CMainFrameWx* frame = MakeMapFrame();
    // the File menu ends with Quit, with a map open and without
    const auto lastOfFile = [frame] {
        wxMenu* file = frame->GetMenuBar()->GetMenu(0);
        return file->FindItemByPosition(file->GetMenuItemCount() - 1);
    };
    ASSERT_NE(lastOfFile(), nullptr);
    EXPECT_EQ(lastOfFile()->GetId(), wxID_EXIT) << "no map open";
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(lastOfFile(), nullptr);
    EXPECT_EQ(lastOfFile()->GetId(), wxID_EXIT) << "a map open";
    EXPECT_EQ(lastOfFile()->GetItemLabelText(), "Quit");
    doc->Modify(true);

    // Ctrl+Q typed into the map: the unsaved map is asked about; Cancel keeps frame and map
    CMapWindow* keys = frame->GetCurrentView()->GetScrolledWindow();
    keys->SetFocus();
    PumpUntil([&] { return wxWindow::FindFocus() == keys; }, 1000);
    DialogScript cancel([](wxDialog*) { return int(wxID_CANCEL); });
    wxUIActionSimulator().Char('q', wxMOD_CONTROL);
    PumpUntil([&] { return !cancel.messages.empty(); }, 3000);
    ASSERT_EQ(cancel.messages.size(), 1u);
    EXPECT_TRUE(cancel.messages.front().StartsWith("Do you want to save changes")) << cancel.messages.front();
    PumpFor(100);
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 1u);
}
