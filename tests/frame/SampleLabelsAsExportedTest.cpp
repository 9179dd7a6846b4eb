// The point labels of the shipped sample maps, opened as the program's first start installs them
// and shown at one map pixel to a screen pixel, lie on the same pixels of the window as in the map
// exported at 100 %: a label whose bounds start at a fraction of a pixel is not a pixel off, and no
// letter is cut at the edge of its cached picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/ShippedData.h"
#include "items/annotation/LabelItem.h"

using namespace Gdiplus;

namespace {

// How far a channel of a label's pixel may differ: the window composes a label's picture over the
// map, the export fills its letters over it; the two roundings of a smoothed edge differ by a
// unit or two.
constexpr int kRounding = 2;

class SampleLabelsAsExported : public stale::Fixture, public ::testing::WithParamInterface<const char*>
{
protected:
    // The window's picture once its paints ran (the whole map at one to one), and the map as the
    // export draws it at 100 %.
    void Capture(std::vector<std::uint32_t>* shown, std::vector<std::uint32_t>* drawn)
    {
        window->Refresh();
        window->Update();
        Settle();
        SettleShoreline();
        window->Update();
        Settle();
        int width = 0;
        *shown = stale::Pixels(view->GetViewBitmap(), &width);
        const wxSize size = view->GetMapSize();
        ASSERT_EQ(width, size.GetWidth()) << "the whole map is in the window";
        ASSERT_EQ(shown->size(), size_t(size.GetWidth()) * size_t(size.GetHeight()));
        *drawn = ExportedPixels();
        ASSERT_EQ(drawn->size(), shown->size()) << "the map as the export draws it";
    }
    // The pixels the label's letters (and background) ink, drawn alone as the export draws them,
    // and their neighbours.
    std::vector<bool> InkOf(CLabelItem* label, const wxSize& size)
    {
        Bitmap alone(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
        {
            Graphics graphics(&alone);
            graphics.Clear(Color(0u));
            label->Draw(&graphics, false, false, 1.0);
        }
        const std::vector<std::uint32_t> pixels = stale::Pixels(&alone);
        const int w = size.GetWidth(), h = size.GetHeight();
        std::vector<bool> ink(pixels.size(), false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if ((pixels[size_t(y) * size_t(w) + size_t(x)] >> 24) == 0)
                    continue;
                for (int v = std::max(0, y - 1); v <= std::min(h - 1, y + 1); ++v)
                    for (int u = std::max(0, x - 1); u <= std::min(w - 1, x + 1); ++u)
                        ink[size_t(v) * size_t(w) + size_t(u)] = true;
            }
        return ink;
    }
};

TEST_P(SampleLabelsAsExported, EveryPointLabelShowsOnThePixelsTheExportDraws)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    OpenFile(GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS) + GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const wxSize size = view->GetMapSize();
    std::vector<std::uint32_t> shown, drawn;
    Capture(&shown, &drawn);
    ASSERT_FALSE(HasFatalFailure());

    std::vector<CLabelItem*> labels;
    std::vector<CItem*> all;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        land->GetAllChildrenVector(&all);
    for (CItem* item : all)
        if (auto* label = dynamic_cast<CLabelItem*>(item); label != nullptr && label->GetVisibility())
            labels.push_back(label);
    ASSERT_FALSE(labels.empty());
    std::vector<std::vector<bool>> inks;
    for (CLabelItem* label : labels)
        inks.push_back(InkOf(label, size));

    // What lies under the labels, in the window and in the export: where that differs already, a
    // label's pixel is not the label's to answer for.
    for (CLabelItem* label : labels)
        label->SetVisibility(false);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        landmass->PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    std::vector<std::uint32_t> shownUnder, drawnUnder;
    Capture(&shownUnder, &drawnUnder);
    ASSERT_FALSE(HasFatalFailure());
    for (CLabelItem* label : labels)
        label->SetVisibility(true);
    const auto close = [](std::uint32_t p, std::uint32_t q) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > kRounding)
                return false;
        return true;
    };
    int checked = 0, fractional = 0;
    for (size_t k = 0; k < labels.size(); ++k) {
        CLabelItem* label = labels[k];
        if (label->GetLabelType() != LABEL_TYPE_POINT || label->GetRotationAngle() != 0.0)
            continue;
        const RectF b = label->GetBounds(false);
        long inked = 0, differing = 0;
        std::uint32_t first = 0, against = 0;
        for (size_t i = 0; i < inks[k].size(); ++i) {
            if (!inks[k][i] || !close(shownUnder[i], drawnUnder[i]))
                continue;
            ++inked;
            if (close(shown[i], drawn[i]))
                continue;
            if (differing++ == 0) {
                first = shown[i];
                against = drawn[i];
            }
        }
        if (inked == 0)
            continue;
        ++checked;
        if (b.X != std::floor(b.X) || b.Y != std::floor(b.Y))
            ++fractional;
        EXPECT_EQ(differing, 0) << label->GetText().utf8_string() << " (bounds from " << b.X << ", " << b.Y
                                << "): " << differing << " of its " << inked
                                << " pixels differ from the export's; first " << std::hex << first << " against "
                                << against;
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(fractional, 0) << "some label starts at a fraction of a pixel";
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleLabelsAsExported,
                         ::testing::Values("City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                                           "Overland - The Saltmere Isle.vltx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

} // namespace
