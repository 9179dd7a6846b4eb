// Printing a map in tiles keeps each river's water area (its hit test and the coast's mouth) as
// the view's own render built it: the pages do not build it again.
#include "ViewTestSupport.h"

#include "io/PrintSettings.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// A map with one island and two rivers, put together in the beforeView hook so that the items are
// already in the document when the view first renders them.
struct MapViewPrintRiver : MapViewFixture {
    CLandmassItem* island = nullptr;
    // The same pointers as in island->lists[ITEM_RIVER], kept so that the test can reach the
    // rivers; the fixture deletes none of them.
    std::vector<CRiverItem*> rivers;

    void SetUp() override
    {
        mapSize = wxSize(520, 400);
        // Set ahead of Open(), which has to run it: the lambda needs doc, and until it has run
        // island is null and rivers is empty.
        beforeView = [this] {
            island = new CLandmassItem();
            landtest::SetRectCoast(*island, RectF(20, 20, 480, 360));
            island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
            doc->DocVarsGetPointer()->m_landmasses.push_back(island);
            // Rivers across the tiles' edges, one running into the coast.
            const std::vector<std::vector<PointF>> courses = {
                {{60, 80}, {180, 150}, {300, 120}, {500, 210}},
                {{90, 330}, {210, 260}, {330, 300}, {440, 240}},
            };
            for (const auto& course : courses) {
                auto* river = new CRiverItem();
                river->properties.m_size = 8;
                river->properties.m_endSize = 18;
                river->SetPolyline(course);
                river->SetItemID(CItem::GetNewUniqueID());
                river->AssignRenderBitmap(doc->NewBitmapHolder());
                island->lists[ITEM_RIVER].push_back(river);
                rivers.push_back(river);
            }
        };
        Open();
    }
};

TEST_F(MapViewPrintRiver, TilesKeepTheRiversAreas)
{
    std::vector<std::uint64_t> built;
    for (CRiverItem* river : rivers) {
        // A river with no area built would keep its stamp through printing and prove nothing, so
        // points are required before the stamp is recorded.
        ASSERT_GT(river->GetRiverOutline()->GetPointCount(), 0);
        built.push_back(river->GetRiverOutline()->GetStamp());
    }
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetTilingWidth(200);
    print.SetTilingHeight(170);
    print.SetPrintScale(1.0);
    view->SetPrintSettings(print);
    const wxSize page(2480, 3508), ppi(300, 300);
    const int pages = view->GetPrintPageCount(page, ppi);
    ASSERT_GE(pages, 6);
    for (int p = 0; p < pages; ++p) {
        wxSize destination;
        // The unique_ptr frees each tile before the next is rendered; only the rendering matters
        // here, so no page DC is involved.
        std::unique_ptr<Bitmap> tile(view->RenderPrintPage(p, page, ppi, &destination));
        ASSERT_TRUE(tile) << "page " << p;
    }
    // Compared by index, as built was filled in the order of rivers, and only after the last page,
    // so a rebuild by any tile shows.
    for (size_t i = 0; i < rivers.size(); ++i)
        EXPECT_EQ(rivers[i]->GetRiverOutline()->GetStamp(), built[i]) << "river " << i;
}

} // namespace
