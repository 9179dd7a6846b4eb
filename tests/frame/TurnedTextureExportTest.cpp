// A texture turned with its item (a wall tower's roof) is exported where the view shows it: the
// view draws the item from its cached bitmap, the export draws it straight onto the picture, and
// both must turn the pattern about the same point of the map.
#include <algorithm>
#include <cstdint>
#include <vector>
#include <wx/filedlg.h>
#include "ScreenStaleSupport.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/ShippedData.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "gdiplus/GdiplusString.h"

namespace {

class TurnedTextureExport : public stale::Fixture
{
protected:
    // File > Export at the scale typed (percent) into the file.
    void ExportAt(const wxString& path, const wxString& percent)
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog)) {
                dialog->CallAfter([dialog, percent] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    if (auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9001)))
                        field->SetValue(percent);
                    dialog->EndModal(wxID_OK);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        wxCommandEvent event(wxEVT_MENU, 8012);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(100);
    }
    std::vector<CItem*> ItemsOf(ItemType kind)
    {
        std::vector<CItem*> all, out;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            landmass->GetAllChildrenVector(&all);
        // the towers stand on their walls
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->GetItemType() == ITEM_CITY_WALL) {
                std::vector<CItem*> towers;
                all[i]->GetAllChildrenVector(&towers);
                all.insert(all.end(), towers.begin(), towers.end());
            }
        for (CItem* item : all)
            if (item->GetItemType() == kind && item->GetVisibility())
                out.push_back(item);
        return out;
    }
};

// The pixels of a rectangle of a picture (row by row), cut to the picture.
std::vector<std::uint32_t> Cut(const std::vector<std::uint32_t>& pixels, int width, const wxRect& r)
{
    const int height = width > 0 ? int(pixels.size() / size_t(width)) : 0;
    std::vector<std::uint32_t> out;
    for (int y = r.y; y < r.GetBottom() + 1; ++y)
        for (int x = r.x; x < r.GetRight() + 1; ++x)
            out.push_back(x >= 0 && y >= 0 && x < width && y < height ? pixels[size_t(y) * size_t(width) + size_t(x)]
                                                                       : 0u);
    return out;
}

// The City sample's wall towers stand turned on the wall, their cobbled roofs turned with them:
// every tower's pixels in the picture exported at 100 % are those the view shows at zoom 1.
TEST_F(TurnedTextureExport, ATurnedTowersTextureIsExportedAsTheViewShowsIt)
{
    // the sample's textures, from the shipped art
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    BecomeMainFrame(frame);
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    window->Update();
    Settle();
    SettleShoreline();
    window->Update();
    Settle();
    int shownWidth = 0;
    const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &shownWidth);
    ASSERT_GT(shownWidth, 0);
    const Gdiplus::PointF origin = view->ViewToMapCoordinates(Gdiplus::PointF(0, 0));

    const wxString path = m_folder + "/city.png";
    ExportAt(path, "100");
    Gdiplus::Bitmap exported(ToGdiplusString(path).c_str());
    ASSERT_EQ(exported.GetLastStatus(), Gdiplus::Ok);
    int exportedWidth = 0;
    const std::vector<std::uint32_t> picture = stale::Pixels(&exported, &exportedWidth);

    const std::vector<CItem*> towers = ItemsOf(ITEM_WALL_TOWER);
    ASSERT_GE(towers.size(), 4u);
    const int shownHeight = int(shown.size() / size_t(shownWidth));
    int compared = 0;
    for (CItem* tower : towers) {
        const Gdiplus::RectF b = tower->GetBounds(false);
        const wxRect onMap(int(b.X), int(b.Y), int(b.Width), int(b.Height));
        const wxRect onScreen(onMap.x - int(origin.X), onMap.y - int(origin.Y), onMap.width, onMap.height);
        // only the towers the window shows whole
        if (onScreen.x < 0 || onScreen.y < 0 || onScreen.GetRight() >= shownWidth || onScreen.GetBottom() >= shownHeight)
            continue;
        ++compared;
        const std::vector<std::uint32_t> a = Cut(shown, shownWidth, onScreen), e = Cut(picture, exportedWidth, onMap);
        stale::MaybeSave(a, onMap.width, wxString::Format("tower-%d-%d-shown", onMap.x, onMap.y));
        stale::MaybeSave(e, onMap.width, wxString::Format("tower-%d-%d-exported", onMap.x, onMap.y));
        const stale::Difference d = stale::CompareNear(a, e, onMap.width);
        EXPECT_EQ(d.pixels, 0) << "the tower at (" << b.X << ", " << b.Y << "), " << b.Width << " x " << b.Height
                               << " (within its box): " << d.Text();
    }
    EXPECT_GE(compared, 4);
}

} // namespace
