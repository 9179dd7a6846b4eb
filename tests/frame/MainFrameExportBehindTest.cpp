// The map behind the Export Settings dialog: repainted while the dialog shows its preview, the
// map window shows what it showed before the dialog opened.
#include <functional>
#include <wx/filedlg.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include "FrameDriving.h"
#include "VltPaths.h"
#include "app/UndoRedo.h"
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

// The map window's pixels, the sample map at the zoom: before File > Export > Map opens its
// settings dialog, while the dialog shows (the map repainted behind it), and once it closed and
// the whole map was drawn again (every item's bitmap made afresh, the back buffer composed
// whole); the dialog's rectangle.
struct Behind {
    wxImage before, during, fresh;
    wxRect area, dialog;
};

// Outside the dialog and the toolkit scrollbar's strips along the map window's bottom and right
// edges, the map behind the dialog shows what it showed before and what a full re-render shows.
void ExpectStillButTheScrollbar(const Behind& seen)
{
    const int strip = 12;
    const wxPoint at = seen.area.GetPosition();
    const wxRect bottom(seen.area.x, seen.area.GetBottom() - strip, seen.area.width, strip + 1);
    const wxRect right(seen.area.GetRight() - strip, seen.area.y, strip + 1, seen.area.height);
    const auto shown = [&](const wxImage& image) {
        return Without(Without(Without(image, at, seen.dialog), at, bottom), at, right);
    };
    EXPECT_EQ(viewtest::DifferingPixels(shown(seen.during), shown(seen.before)), 0) << "against before";
    EXPECT_EQ(viewtest::DifferingPixels(shown(seen.during), shown(seen.fresh)), 0) << "against a full re-render";
}

class ExportBehind : public MapFrameFixture
{
protected:
    // `alter`, when given, changes the shown dialog (its settings, its place) before the map is
    // repainted behind it; the zoom centres the map point `centre`.
    Behind OpenAt(double zoom, const char* shot, std::function<void(wxDialog*)> alter = nullptr,
                  Gdiplus::PointF centre = Gdiplus::PointF(700, 475))
    {
        Behind seen;
        CMainFrameWx* frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1600, 1000));
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        if (manager->CreateDocument(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx",
                                    wxDOC_SILENT) == nullptr)
            return seen;
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (view == nullptr)
            return seen;
        PumpUntil([view] { return view->IsInitialized(); });
        Settle();
        view->ZoomTo(centre, zoom);
        Settle();
        wxWindow* map = view->GetScrolledWindow();
        const auto drawnAfresh = [view, map] {
            view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
            view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
            Settle();
            map->Refresh();
            map->Update();
        };
        PumpFor(500);
        seen.area = map->GetScreenRect();
        viewtest::FocusTopLevel(frame);
        PumpFor(200);
        seen.before = viewtest::ReadScreen(seen.area);
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, m_folder + "/behind.png");
                return int(wxID_NONE);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog) != nullptr) {
                dialog->CallAfter([&, dialog] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    PumpFor(300);
                    if (alter) {
                        alter(dialog);
                        PumpFor(300);
                    }
                    // the map repainted behind the open dialog, as when a window over it goes away
                    map->Refresh();
                    map->Update();
                    PumpFor(300);
                    seen.dialog = dialog->GetScreenRect();
                    seen.during = viewtest::ReadScreen(seen.area);
                    MaybeScreenshot(shot);
                    dialog->EndModal(wxID_CANCEL);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        wxCommandEvent command(wxEVT_MENU, 8012);
        frame->GetEventHandler()->ProcessEvent(command);
        seen.dialog.Inflate(2, 2);
        Settle();
        drawnAfresh();
        PumpFor(300);
        seen.fresh = viewtest::ReadScreen(seen.area);
        return seen;
    }
};

TEST_F(ExportBehind, TheMapBehindTheExportSettingsDialogIsRepaintedAtItsOwnZoom)
{
    // zoomed out, as a user looks over the whole map
    const Behind seen = OpenAt(0.3459, "export-settings-over-the-map");
    ASSERT_TRUE(seen.during.IsOk()) << "the Export Settings dialog was shown";
    const auto shown = [&](const wxImage& image) { return Without(image, seen.area.GetPosition(), seen.dialog); };
    EXPECT_EQ(viewtest::DifferingPixels(shown(seen.during), shown(seen.before)), 0);
    EXPECT_EQ(viewtest::DifferingPixels(shown(seen.during), shown(seen.fresh)), 0) << "against a full re-render";
}

// Zoomed so that the map is wider than its window: the toolkit's overlay scrollbar, drawn over
// the map, shows before the dialog opens and is hidden while it is open. The map stays where it
// was (it moved down by half the scrollbar's width, and the parts repainted behind the dialog no
// longer met the rest); only the scrollbar's own strips along the window's edges may differ.
TEST_F(ExportBehind, TheMapBehindTheDialogStaysPutWhileTheToolkitHidesItsScrollbar)
{
    const Behind seen = OpenAt(0.8, "export-settings-over-the-scrolled-map");
    ASSERT_TRUE(seen.during.IsOk()) << "the Export Settings dialog was shown";
    ExpectStillButTheScrollbar(seen);
}

// The dialog's preview changed (a new export scale, the tiling shown) and the dialog moved over
// the map, zoomed out over the whole map and zoomed in on its legend (its box from 30, 700 to
// 300, 925): the map behind it stays at its own zoom, its legend text whole.
TEST_F(ExportBehind, TheMapBehindStaysAtItsZoomAsThePreviewChangesAndTheDialogMoves)
{
    for (const double zoom : {0.3459, 1.5}) {
        SCOPED_TRACE(zoom);
        const Behind seen = OpenAt(zoom, "export-settings-moved-over-the-map", [](wxDialog* dialog) {
            if (auto* scale = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9001)))
                scale->SetValue("50");
            PumpFor(300);
            if (auto* tiling = dynamic_cast<wxCheckBox*>(dialog->FindWindow(9014))) {
                tiling->SetValue(true);
                wxCommandEvent click(wxEVT_CHECKBOX, 9014);
                click.SetInt(1);
                click.SetEventObject(tiling);
                tiling->ProcessWindowEvent(click);
            }
            PumpFor(300);
            for (const wxPoint& to : {wxPoint(0, 0), wxPoint(600, 300), wxPoint(200, 150)}) {
                dialog->Move(to);
                PumpFor(200);
            }
        }, Gdiplus::PointF(165, 812));
        ASSERT_TRUE(seen.during.IsOk()) << "the Export Settings dialog was shown";
        ExpectStillButTheScrollbar(seen);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace
