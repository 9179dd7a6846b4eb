// A damaged binary map: the map of every kind with one byte changed, the first point of a wall
// moved from x 20 to 1,310,720, which once made the graphics library abort the program during the
// map's first render. The fixture is the project's own map of every kind with that byte changed;
// the first test makes the map again and states the bytes, so the fixture can be made again
// (VLT_WRITE_FIXTURES=1 writes it into the source tree).
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <wx/docview.h>
#include <wx/filename.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "archive/files/XMLArchive.h"
#include "items/landmass/AllKindsMap.h"
#include "FileBytes.h"

namespace {

const std::string kFixture = std::string(VLT_TEST_DATA_DIR) + "/archive/all-kinds-far-wall.vlt";

// The changed byte: the last of the x of the plain wall's first path point (20.0f is 00 00 A0 41),
// 0x41 in the map of every kind, 0x49 in the fixture (1,310,720.0f). The wall's click path, stored
// next, keeps its copy of the point.
constexpr size_t kDamagedOffset = 23344;
constexpr char kUndamaged = '\x41';
constexpr char kDamaged = '\x49';

// The map of every kind, made as File New makes a map (1,000 x 700): the base landmass holds every kind
// (allkinds::FillChildren), an island a plain region. Item ids are counted from 1 so that the saved
// bytes are the same on every run.
std::string AllKindsMapBytes(const wxString& path)
{
    const int counter = g_lastItemID;
    g_lastItemID = 0;
    CVizOdirazaDoc* doc = MakeNewMap();
    if (doc == nullptr)
        return std::string();
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(1000, 700);
    allkinds::FillChildren(*vars->m_landmasses.front());
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, Gdiplus::RectF(820, 20, 100, 100));
    island->lists[ITEM_REGION].push_back(landtest::MakeChild(ITEM_REGION, Gdiplus::RectF(840, 40, 50, 50)));
    vars->m_landmasses.push_back(island);
    const bool saved = doc->OnSaveDocument(path);
    CloseAllDocuments();
    g_lastItemID = std::max(counter, g_lastItemID);
    return saved ? ReadBytes(path) : std::string();
}

class DamagedMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestHome() + "/damaged";
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    void TearDown() override { CloseAllDocuments(); }

    wxString folder;
};

} // namespace

TEST_F(DamagedMap, TheFixtureIsTheMapOfEveryKindWithTheWallMovedFarAway)
{
    const std::string made = AllKindsMapBytes(folder + "/all-kinds.vlt");
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(AllKindsMapBytes(folder + "/again.vlt"), made) << "the map is made the same every time";
    // The wall's first point, x then y: in its path, then in its click path, and nowhere else.
    const float start[2] = {allkinds::kWallStart.X, allkinds::kWallStart.Y};
    const std::string pattern(reinterpret_cast<const char*>(start), sizeof(start));
    const size_t at = made.find(pattern);
    ASSERT_NE(at, std::string::npos);
    const size_t copy = made.find(pattern, at + 1);
    EXPECT_EQ(copy, at + 22);  // past the two points (x, y, type: 9 bytes each) and the next count
    EXPECT_EQ(made.find(pattern, copy + 1), std::string::npos);
    EXPECT_EQ(at + 3, kDamagedOffset);
    ASSERT_EQ(made[at + 3], kUndamaged);
    std::string damaged = made;
    damaged[at + 3] = kDamaged;
    if (std::getenv("VLT_WRITE_FIXTURES") != nullptr)
        WriteBytes(kFixture, damaged);
    EXPECT_TRUE(ReadBytes(kFixture) == damaged) << "the fixture differs from the map of every kind in more "
                                                   "than its one byte";
}

// The damaged map opens through the document manager, whose view draws it once as every opened
// map is drawn first; the far wall is left out and the rest is drawn.
TEST_F(DamagedMap, TheFarWallFixtureOpensAndIsDrawn)
{
    const wxString path = folder + "/far-wall.vlt";
    ASSERT_TRUE(wxCopyFile(kFixture, path));
    CDialogAnswerer answers;
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr) << "the archive is whole: the map opens";
    EXPECT_TRUE(answers.messages.empty());
    std::vector<CLandmassItem*>& lands = doc->DocVarsGetPointer()->m_landmasses;
    ASSERT_EQ(lands.size(), 2u);
    CLandmassItem* base = lands[0];
    ASSERT_EQ(base->lists[ITEM_WALL].size(), 2u);
    CItem* wall = base->lists[ITEM_WALL].front();
    EXPECT_GT(wall->GetBounds(false).Width, 1e6f);
    // The first render composed the base landmass without the wall (too large for a bitmap).
    Gdiplus::Bitmap* combined = *base->GetCombinedBitmapSlot();
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(*wall->GetCombinedBitmapSlot(), nullptr);
    EXPECT_NE(*base->lists[ITEM_WALL].back()->GetCombinedBitmapSlot(), nullptr) << "the other wall";
    // The map composed as the screen shows it: the kinds around the wall and the island drawn.
    const wxSize size = doc->DocVarsGetPointer()->m_mapProperties.m_size;
    Gdiplus::Bitmap screen(size.GetWidth(), size.GetHeight(), Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&screen);
        for (CLandmassItem* land : lands)
            land->RenderItem(&graphics);
        EXPECT_EQ(graphics.GetLastStatus(), Gdiplus::Ok);
    }
    const auto colourAt = [&](float x, float y) {
        Gdiplus::Color c;
        screen.GetPixel(INT(x), INT(y), &c);
        return c.GetValue() & 0x00FFFFFFu;
    };
    for (ItemType kind : {ITEM_REGION, ITEM_RIVER, ITEM_ZONE, ITEM_CITY_WALL}) {
        const Gdiplus::RectF cell = allkinds::CellOf(kind);
        EXPECT_EQ(colourAt(cell.X + cell.Width / 2, cell.Y + cell.Height / 2),
                  CKindStandInItem::ColourOf(kind) & 0x00FFFFFFu)
            << kind;
    }
    EXPECT_EQ(colourAt(865, 65), CKindStandInItem::ColourOf(ITEM_REGION) & 0x00FFFFFFu) << "the island's region";
}
