// Fixtures drawn with their tools inside a room on a new map, as a user draws them: the window at
// 100 % shows each one whole, rim and edge softening on every side, as the export at 100 % and a
// full re-render draw it.
#include <cstdint>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class FixturesInRoomAsExported : public stale::Synthesized
{
protected:
    // The window's picture (the back buffer once its paints ran) and the map as the export
    // draws it at 100 %, whole.
    void Capture(std::vector<std::uint32_t>* shown, std::vector<std::uint32_t>* exported, int* width)
    {
        *shown = ShownNow(width);
        const wxSize size = view->GetMapSize();
        ASSERT_EQ(*width, size.GetWidth()) << "the whole map is in the window";
        Bitmap drawn(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
        {
            Graphics graphics(&drawn);
            graphics.Clear(Color(0u));
            ASSERT_TRUE(view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false));
        }
        *exported = stale::Pixels(&drawn);
        ASSERT_EQ(shown->size(), exported->size());
    }
};

TEST_F(FixturesInRoomAsExported, EachFixtureShowsWholeAsTheExportDrawsIt)
{
    const struct {
        const char* what;
        ToolSubType tool;
        ItemType kind;
        PointF from, to;
    } cases[] = {
        // the walk's pool, a drag of about 70 x 60, and one from odd corners
        {"pool", TOOL_POOL, ITEM_POOL, PointF(150, 150), PointF(220, 210)},
        {"pool at odd corners", TOOL_POOL, ITEM_POOL, PointF(163, 171), PointF(231, 229)},
        {"structure", TOOL_STRUCTURE, ITEM_STRUCTURE, PointF(150, 150), PointF(220, 210)},
        {"zone", TOOL_ZONE, ITEM_ZONE, PointF(150, 150), PointF(220, 210)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenBlankMap();
        ASSERT_FALSE(HasFatalFailure());
        Use(TOOL_ROOM, kDefaults);
        Pull(PointF(100, 100), PointF(400, 330));
        ASSERT_EQ(AllItems().size(), 1u) << "the room";
        if (c.tool == TOOL_ZONE) {
            // the zone's pen draws corner by corner: the drag's rectangle clicked round
            Use(c.tool, PEN_LINE);
            const PointF corners[] = {c.from, PointF(c.to.X, c.from.Y), c.to, PointF(c.from.X, c.to.Y), c.from};
            for (const PointF& p : corners) {
                Mouse(wxEVT_MOTION, p, false);
                Tap(p);
            }
        } else {
            Use(c.tool, kDefaults);
            Pull(c.from, c.to);
        }
        std::vector<CItem*> all = AllItems();
        CItem* fixture = nullptr;
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->GetAllChildrenVector(&all);  // the room's fixtures too
            if (all[i]->GetItemType() == c.kind)
                fixture = all[i];
        }
        ASSERT_NE(fixture, nullptr) << "the fixture drawn in the room";

        std::vector<std::uint32_t> shown, exported;
        int width = 0;
        Capture(&shown, &exported, &width);
        ASSERT_FALSE(HasFatalFailure());
        const stale::Difference againstExport = stale::Compare(shown, exported, width, 12);
        EXPECT_EQ(againstExport.pixels, 0) << "against the export: " << againstExport.Text();
        const std::vector<std::uint32_t> fresh = FullRender(&width);
        const stale::Difference againstFresh = stale::Compare(shown, fresh, width, 12);
        EXPECT_EQ(againstFresh.pixels, 0) << "against a full re-render: " << againstFresh.Text();
        if (againstExport.pixels != 0 || againstFresh.pixels != 0) {
            stale::MaybeSave(shown, width, wxString("fixture-in-room-") + c.what + "-shown");
            stale::MaybeSave(exported, width, wxString("fixture-in-room-") + c.what + "-exported");
        }
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace
