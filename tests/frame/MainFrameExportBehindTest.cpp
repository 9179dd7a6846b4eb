// The map behind the Export Settings dialog: repainted while the dialog shows its preview, the
// map window shows what it showed before the dialog opened.
#include <wx/filedlg.h>
#include "FrameDriving.h"
#include "VltPaths.h"
#include "dialogs/io/ExportSettingsDlg.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
long DifferingPixels(const wxImage& a, const wxImage& b);
}

namespace {

// The picture with the rectangle (screen coordinates, the picture at `at`) made black.
wxImage Without(wxImage image, const wxPoint& at, const wxRect& hidden)
{
    const wxRect area = wxRect(hidden.GetPosition() - at, hidden.GetSize()).Intersect(wxRect(image.GetSize()));
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            image.SetRGB(x, y, 0, 0, 0);
    return image;
}

TEST_F(MapFrameFixture, TheMapBehindTheExportSettingsDialogIsRepaintedAtItsOwnZoom)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_NE(manager->CreateDocument(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx",
                                      wxDOC_SILENT),
              nullptr);
    auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    PumpUntil([view] { return view->IsInitialized(); });
    Settle();
    // zoomed out, as a user looks over the whole map
    view->ZoomTo(Gdiplus::PointF(700, 475), 0.3459);
    Settle();
    PumpFor(500);
    wxWindow* map = view->GetScrolledWindow();
    const wxRect area = map->GetScreenRect();
    viewtest::FocusTopLevel(frame);
    PumpFor(200);
    const wxImage before = viewtest::ReadScreen(area);

    wxImage during;
    wxRect dialogRect;
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, m_folder + "/behind.png");
                return int(wxID_NONE);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog) != nullptr) {
                dialog->CallAfter([&, dialog] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    PumpFor(300);
                    // the map repainted behind the open dialog, as when a window over it goes away
                    map->Refresh();
                    map->Update();
                    PumpFor(300);
                    dialogRect = dialog->GetScreenRect();
                    during = viewtest::ReadScreen(area);
                    MaybeScreenshot("export-settings-over-the-map");
                    dialog->EndModal(wxID_CANCEL);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        wxCommandEvent command(wxEVT_MENU, 8012);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    ASSERT_TRUE(during.IsOk()) << "the Export Settings dialog was shown";
    dialogRect.Inflate(2, 2);
    EXPECT_EQ(viewtest::DifferingPixels(Without(during, area.GetPosition(), dialogRect),
                                        Without(before, area.GetPosition(), dialogRect)),
              0);
}

} // namespace
