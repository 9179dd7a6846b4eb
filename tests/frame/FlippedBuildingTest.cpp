// A building flipped through the menu keeps its faces shaded by where they look, and the undo of
// the flip gives back the picture and the file the map had.
#include <cstdint>
#include <vector>
#include <wx/ffile.h>
#include "ScreenStaleSupport.h"
#include "items/city/BuildingItem.h"

namespace {

class FlippedBuilding : public stale::Fixture
{
protected:
    std::vector<std::uint32_t> Shown(int* width)
    {
        window->Update();
        Settle();
        window->Update();
        Settle();
        return stale::Pixels(view->GetViewBitmap(), width);
    }
    std::string Saved(const wxString& path)
    {
        EXPECT_TRUE(doc->DoSaveDocument(path));
        wxFFile file(path, "rb");
        wxString text;
        EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvISO8859_1));
        return std::string(text.mb_str(wxConvISO8859_1));
    }
};

// The City sample's hipped house at (340, 190) - (420, 260), lit from the top left, is the same
// box mirrored: flipped across or up and down it must look as it did, its bottom and right faces
// darkened. Undone, the map is as it was, to the pixel and to the byte of its file.
TEST_F(FlippedBuilding, AFlippedHouseIsShadedAsBeforeAndTheUndoGivesBackItsPixelsAndFile)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    BecomeMainFrame(frame);
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    CBuildingItem* house = nullptr;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        for (CItem* item : landmass->lists[ITEM_BUILDING]) {
            const Gdiplus::RectF b = item->GetBounds(false);
            if (b.Contains(Gdiplus::PointF(380, 225)) && b.Width < 120)
                house = dynamic_cast<CBuildingItem*>(item);
        }
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(house->GetItemProperties().m_roof.GetShade());
    const wxRect box(330, 180, 101, 91);
    const Gdiplus::PointF origin = view->ViewToMapCoordinates(Gdiplus::PointF(0, 0));
    const wxRect onScreen(box.x - int(origin.X), box.y - int(origin.Y), box.width, box.height);
    const auto cut = [&](const std::vector<std::uint32_t>& pixels, int width) {
        std::vector<std::uint32_t> out;
        for (int y = onScreen.y; y <= onScreen.GetBottom(); ++y)
            for (int x = onScreen.x; x <= onScreen.GetRight(); ++x)
                out.push_back(pixels[size_t(y) * size_t(width) + size_t(x)]);
        return out;
    };
    int width = 0;
    const std::vector<std::uint32_t> opened = Shown(&width);
    ASSERT_GT(width, onScreen.GetRight());
    const std::string file = Saved(m_folder + "/opened.vltx");

    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    Click(Gdiplus::PointF(380, 200));
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    const std::vector<std::uint32_t> selected = Shown(&width);
    for (int command : {8035, 8036}) {
        Menu(command);
        const stale::Difference d = stale::CompareNear(cut(Shown(&width), width), cut(selected, width), box.width);
        EXPECT_EQ(d.pixels, 0) << (command == 8035 ? "flipped across: " : "flipped up and down: ") << d.Text();
        Menu(8023);
        const stale::Difference undone =
            stale::Compare(cut(Shown(&width), width), cut(selected, width), box.width, 0);
        EXPECT_EQ(undone.pixels, 0) << "undone: " << undone.Text();
    }
    view->DeselectAllItems(false, false, nullptr);
    const stale::Difference last = stale::Compare(Shown(&width), opened, width, 0);
    EXPECT_EQ(last.pixels, 0) << "deselected after the undos: " << last.Text();
    EXPECT_TRUE(Saved(m_folder + "/undone.vltx") == file) << "the file saved after the undos";
}

} // namespace
