// A city wall or wall tower whose Size (and a wall's widths) in the map file are negative (a
// hand-edited file): the map opened is drawn as the map of their magnitudes, and the item clicked
// with the select tool is the one drawn there, not the ground underneath.
#include <fstream>
#include <iterator>
#include <string>
#include <wx/filename.h>
#include "ScreenStaleSupport.h"
#include "items/city/CityWallItem.h"
#include "items/city/WallTowerItem.h"

using Gdiplus::PointF;

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value after the first `value` after each occurrence of the element negated.
int NegateAfter(std::string& text, const std::string& element, const std::string& value = "<Size>")
{
    int changed = 0;
    for (size_t at = text.find(element); at != std::string::npos; at = text.find(element, at + 1)) {
        const size_t size = text.find(value, at);
        if (size == std::string::npos)
            break;
        text.insert(size + value.size(), "-");
        ++changed;
    }
    return changed;
}

struct NegativeCase {
    const char* name;
    bool wallNegative;
    bool widthsNegative;
    bool towersNegative;
};

const NegativeCase kNegativeCases[] = {
    {"WallSize", true, false, false},
    {"WallWidths", false, true, false},
    {"WallSizeAndWidths", true, true, false},
    {"TowerSize", false, false, true},
    {"All", true, true, true},
};

void PrintTo(const NegativeCase& c, std::ostream* out) { *out << c.name; }

class NegativeSizeClick : public stale::Fixture, public ::testing::WithParamInterface<NegativeCase>
{
protected:
    CCityWallItem* Wall()
    {
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* item : land->lists[ITEM_CITY_WALL])
                return dynamic_cast<CCityWallItem*>(item);
        return nullptr;
    }
    // The whole map drawn straight from the document.
    std::vector<std::uint32_t> Rendered(int* width)
    {
        const wxSize size = view->GetMapSize();
        Gdiplus::Bitmap direct(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics graphics(&direct);
            graphics.Clear(Gdiplus::Color(0u));
            view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false);
        }
        return stale::Pixels(&direct, width);
    }
};

TEST_P(NegativeSizeClick, TheClickTakesTheWallOrTowerDrawnThere)
{
    const NegativeCase& c = GetParam();
    const std::string sample = std::string(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx";
    std::string text = ReadText(sample);
    ASSERT_FALSE(text.empty());
    if (c.wallNegative) {
        ASSERT_EQ(NegateAfter(text, "<CityWallProp>"), 1);
    }
    if (c.widthsNegative) {
        ASSERT_EQ(NegateAfter(text, "<CityWall>", "<SW c=\"1\" w=\""), 1);
    }
    if (c.towersNegative) {
        ASSERT_EQ(NegateAfter(text, "<WallTowerProp>"), 5);
    }
    const wxString base = wxFileName::CreateTempFileName("negative-size");
    wxRemoveFile(base);
    const std::string path = (base + ".vltx").ToStdString();
    std::ofstream(path, std::ios::binary) << text;

    OpenFile(sample);
    if (HasFatalFailure())
        return;
    int width = 0;
    const std::vector<std::uint32_t> original = Rendered(&width);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    ShowOpened(path);
    std::remove(path.c_str());
    if (HasFatalFailure())
        return;
    CCityWallItem* wall = Wall();
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->towers.size(), 5u);
    EXPECT_EQ(wall->properties.m_size, c.wallNegative ? -50 : 50);
    EXPECT_EQ(wall->GetPathStartWidths(), std::vector<int>{c.widthsNegative ? -50 : 50});
    const stale::Difference drawn = stale::Compare(original, Rendered(&width), width, 0);
    EXPECT_EQ(drawn.pixels, 0) << "drawn otherwise than the map of positive sizes: " << drawn.Text();

    // The wall's west side runs from (240, 300) down to (230, 640), drawn 50 wide: a click 12
    // pixels east of its centre line lies on the drawn wall.
    Click(PointF(248.5f, 420));
    EXPECT_TRUE(wall->IsSelected()) << "the click on the wall took another item";

    // The tower standing on the wall's corner at (230, 640), a turned square of side 50: a click
    // near its centre.
    CItem* tower = nullptr;
    for (CItem* t : wall->towers)
        if (auto* wt = dynamic_cast<CWallTowerItem*>(t); wt != nullptr && wt->GetPosition().Equals(PointF(230, 640)))
            tower = t;
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(dynamic_cast<CWallTowerItem*>(tower)->properties.m_size, c.towersNegative ? -50 : 50);
    Click(PointF(700, 500));  // off every item first
    Click(PointF(230, 645));
    EXPECT_TRUE(tower->IsSelected()) << "the click on the tower took another item";
    EXPECT_FALSE(wall->IsSelected());
}

INSTANTIATE_TEST_SUITE_P(HandEditedFile, NegativeSizeClick, ::testing::ValuesIn(kNegativeCases),
                         [](const ::testing::TestParamInfo<NegativeCase>& info) { return std::string(info.param.name); });

} // namespace
