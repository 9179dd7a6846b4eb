// A legend with part of a sample or of a sample's name past its box (a flipped sample, one drawn
// near the edge): the window, a full re-render and the exported map (File > Export Map) all show
// it cut at the box's edge.
#include <cstdint>
#include <vector>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "ScreenStaleSupport.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "items/annotation/LegendItem.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

class LegendExport : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(1000, 800);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }

    CLegendItem* Legend()
    {
        return List(ITEM_LEGEND).size() == 1 ? dynamic_cast<CLegendItem*>(List(ITEM_LEGEND).front()) : nullptr;
    }

    // File > Export Map into a PNG file, the export settings accepted as they open: the file's
    // pixels (opaque ARGB, row by row), none when it was not written.
    std::vector<std::uint32_t> ExportedMap(int* width)
    {
        const wxString path = m_folder + "/exported.png";
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog) != nullptr) {
                dialog->CallAfter([dialog] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    dialog->EndModal(wxID_OK);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8012);
        Settle();
        std::vector<std::uint32_t> out;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        if (!wxFileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_PNG))
            return out;
        *width = image.GetWidth();
        const unsigned char* rgb = image.GetData();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            out.push_back(0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 |
                          rgb[3 * i + 2]);
        return out;
    }

    // The window's picture of the map (its back buffer, one pixel to a map unit).
    std::vector<std::uint32_t> Shown(int* width)
    {
        window->Update();
        Settle();
        return stale::Pixels(view->GetViewBitmap(), width);
    }
};

// Two ways a user puts part of a legend's samples past its box: a river and a region flipped
// vertically together (the river, near the top, goes down over the bottom edge), and a road drawn
// near the right edge, whose name runs on past it. (The export drew the river's end and the names
// outside the box, where the window cuts them.)
struct PastTheBox {
    const char* name;
    bool flipped;
};

class LegendPastTheBox : public LegendExport, public ::testing::WithParamInterface<PastTheBox>
{
};

TEST_P(LegendPastTheBox, IsCutAtTheBoxInTheWindowAndTheExport)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(200, 150), PointF(700, 500));
    ASSERT_NE(Legend(), nullptr);
    const RectF box = Legend()->GetBounds(false);
    CItem* past = nullptr;
    if (GetParam().flipped) {
        Draw(TOOL_RIVER, {PointF(300, 200), PointF(420, 230)});
        Draw(TOOL_REGION, {PointF(460, 440), PointF(530, 440), PointF(530, 490), PointF(460, 490)});
        ASSERT_EQ(Legend()->riverSamples.size(), 1u);
        ASSERT_EQ(Legend()->regionSamples.size(), 1u);
        CItem* river = Legend()->riverSamples.front();
        CItem* region = Legend()->regionSamples.front();
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        const auto middle = [](CItem* item) {
            const RectF b = item->GetBounds(false);
            return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
        };
        Click(PointF(650, 200));  // the legend, away from its samples
        PumpFor(700);
        Click(middle(region));
        PumpFor(700);
        Click(middle(river), wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
        PumpFor(700);
        ASSERT_TRUE(river->IsSelected() && region->IsSelected());
        Menu(8036);  // Edit > Flip Vertical
        ASSERT_GT(river->GetBounds(false).GetBottom(), box.GetBottom()) << "the river went past the box";
        past = river;
    } else {
        Draw(TOOL_ROAD, {PointF(560, 300), PointF(640, 310)});
        ASSERT_EQ(Legend()->roadSamples.size(), 1u);
        past = Legend()->roadSamples.front();
        ASSERT_GT(Legend()->GetItemLabelBounds(past).GetRight(), box.GetRight()) << "the road's name runs past the box";
    }
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "the window against a full re-render";
    EXPECT_EQ(AgainstDirectRender().Text(), "no pixel differs") << "the window against the map drawn for export";
    int width = 0, exportedWidth = 0;
    const std::vector<std::uint32_t> shown = Shown(&width);
    const std::vector<std::uint32_t> exported = ExportedMap(&exportedWidth);
    ASSERT_FALSE(exported.empty()) << "no file was exported";
    ASSERT_EQ(exportedWidth, width);
    EXPECT_EQ(stale::CompareNear(shown, exported, width).Text(), "no pixel differs")
        << "the window against the exported file";
}

const PastTheBox kPastTheBox[] = {{"RiverFlippedOverTheBottom", true}, {"RoadNameOverTheRightEdge", false}};
INSTANTIATE_TEST_SUITE_P(Samples, LegendPastTheBox, ::testing::ValuesIn(kPastTheBox),
                         [](const ::testing::TestParamInfo<PastTheBox>& info) { return std::string(info.param.name); });

} // namespace
