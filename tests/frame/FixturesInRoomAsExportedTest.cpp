// Fixtures drawn with their tools inside a room on a new map, as a user draws them: the window at
// 100 % shows each one whole, rim, edge softening and shading on every side, as the export at
// 100 % and a full re-render draw it.
#include <cstdint>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "UserTyping.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ComboSlider.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "windows/PropertiesWndWx.h"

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
        *exported = ExportedPixels();
        ASSERT_EQ(shown->size(), exported->size());
    }
};

TEST_F(FixturesInRoomAsExported, EachFixtureShowsWholeAsTheExportDrawsIt)
{
    // how the tool draws: a drag of the rectangle, its corners clicked round, a path clicked from
    // one point to the other and finished, a click on the room's wall, or spiral or platform
    // stairs: a drag from the centre to the size, then the start and the end of the arc clicked
    enum Gesture { kDrag, kCorners, kClickedPath, kOnTheWall, kSpiral, kPlatform };
    const struct {
        const char* what;
        ToolSubType tool;
        ItemType kind;
        Gesture gesture;
        PointF from, to;
    } cases[] = {
        // the walk's pool, a drag of about 70 x 60, and one from odd corners
        {"pool", TOOL_POOL, ITEM_POOL, kDrag, PointF(150, 150), PointF(220, 210)},
        {"pool at odd corners", TOOL_POOL, ITEM_POOL, kDrag, PointF(163, 171), PointF(231, 229)},
        {"structure", TOOL_STRUCTURE, ITEM_STRUCTURE, kDrag, PointF(150, 150), PointF(220, 210)},
        {"zone", TOOL_ZONE, ITEM_ZONE, kCorners, PointF(150, 150), PointF(220, 210)},
        // stairs across, down and at a slant, their treads casting shadows on the steps: a run of
        // 100 puts every tread on a whole pixel, runs of 35 and 47 put them between pixels
        {"stairs across", TOOL_STAIRS, ITEM_STAIRS, kClickedPath, PointF(160, 180), PointF(260, 180)},
        {"stairs of 35 across", TOOL_STAIRS, ITEM_STAIRS, kClickedPath, PointF(165, 180), PointF(200, 180)},
        {"stairs of 47 down", TOOL_STAIRS, ITEM_STAIRS, kClickedPath, PointF(183, 140), PointF(183, 187)},
        {"stairs at a slant", TOOL_STAIRS, ITEM_STAIRS, kClickedPath, PointF(151.5f, 163.5f), PointF(247, 221)},
        {"stairs at a steep slant", TOOL_STAIRS, ITEM_STAIRS, kClickedPath, PointF(150, 300), PointF(213, 150)},
        {"spiral stairs", TOOL_STAIRS, ITEM_STAIRS, kSpiral, PointF(250, 215), PointF(300, 215)},
        {"spiral stairs off the grid", TOOL_STAIRS, ITEM_STAIRS, kSpiral, PointF(251, 213), PointF(293, 254)},
        {"platform stairs", TOOL_STAIRS, ITEM_STAIRS, kPlatform, PointF(251, 213), PointF(293, 254)},
        {"door on the top wall", TOOL_DOOR_WINDOW, ITEM_DOOR_WINDOW, kOnTheWall, PointF(230, 100), PointF()},
        {"light source", TOOL_LIGHT, ITEM_LIGHT_SOURCE, kDrag, PointF(180, 180), PointF(190, 190)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenBlankMap();
        ASSERT_FALSE(HasFatalFailure());
        Use(TOOL_ROOM, kDefaults);
        Pull(PointF(100, 100), PointF(400, 330));
        ASSERT_EQ(AllItems().size(), 1u) << "the room";
        if (c.gesture == kCorners) {
            // the zone's pen draws corner by corner: the drag's rectangle clicked round
            Use(c.tool, PEN_LINE);
            const PointF corners[] = {c.from, PointF(c.to.X, c.from.Y), c.to, PointF(c.from.X, c.to.Y), c.from};
            for (const PointF& p : corners) {
                Mouse(wxEVT_MOTION, p, false);
                Tap(p);
            }
        } else if (c.gesture == kClickedPath) {
            Use(c.tool, PEN_LINE);
            ClickPath(c.from, PointF((c.from.X + c.to.X) / 2, (c.from.Y + c.to.Y) / 2), c.to);
        } else if (c.gesture == kSpiral || c.gesture == kPlatform) {
            // the kind as the stairs tool bar sets it, for this drawing
            Use(c.tool, kDefaults);
            CStairsToolSettings& stairs = GetViewHost().tools.stairs;
            stairs.StairKind = c.gesture == kSpiral ? STAIR_TYPE_SPIRAL : STAIR_TYPE_PLATFORM;
            Pull(c.from, c.to);
            Tap(PointF(c.from.X + 50, c.from.Y - 35));
            Tap(PointF(c.from.X - 50, c.from.Y + 35));
            stairs.StairKind = STAIR_TYPE_SEGMENT;
        } else if (c.gesture == kOnTheWall) {
            // the pointer come from beside the wall, as a user's does
            Use(c.tool, kDefaults);
            Mouse(wxEVT_MOTION, PointF(c.from.X + 1, c.from.Y + 1), false);
            Tap(c.from);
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
        if (c.gesture == kSpiral || c.gesture == kPlatform) {
            EXPECT_EQ(static_cast<CStairsItem*>(fixture)->GetStairType(),
                      c.gesture == kSpiral ? STAIR_TYPE_SPIRAL : STAIR_TYPE_PLATFORM);
        }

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

// A pool in a room whose rim width is typed into its panel: at each width the window shows the
// rim whole, its antialiased outer edge too, as the export and a full re-render draw it.
TEST_F(FixturesInRoomAsExported, APoolsRimTypedInItsPanelShowsAsTheExportDrawsIt)
{
    constexpr int kEdgeSize = 12906;  // the Edge section's Size field
    const struct {
        const char* typed;
        int width;  // what the record takes: the whole pixels typed
    } widths[] = {{"1", 1}, {"2.5", 2}, {"3", 3}, {"7", 7}, {"12.5", 12}};
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(100, 100), PointF(400, 330));
    Use(TOOL_POOL, kDefaults);
    Pull(PointF(163, 171), PointF(231, 229));
    std::vector<CItem*> all = AllItems();
    CPoolItem* pool = nullptr;
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->GetAllChildrenVector(&all);
        if (all[i]->GetItemType() == ITEM_POOL)
            pool = static_cast<CPoolItem*>(all[i]);
    }
    ASSERT_NE(pool, nullptr) << "the pool drawn in the room";
    for (const auto& w : widths) {
        SCOPED_TRACE(w.typed);
        // the pool picked with the select tool, its panel shown
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        window->SetFocus();
        Tap(PointF(197, 200));
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
        ASSERT_EQ(view->GetVectorSelectedIDs(), std::vector<int>{pool->GetItemID()}) << "the pool picked";
        wxWindow* panel = frame->m_propertiesWnd->GetShownPanel();
        ASSERT_NE(panel, nullptr);
        auto* field = dynamic_cast<wxComboSlider*>(panel->FindWindow(kEdgeSize));
        ASSERT_NE(field, nullptr) << "the rim's width field";
        OpenSectionsHolding(field);
        ASSERT_TRUE(field->IsShownOnScreen());
        user::TypeInto(field, w.typed);
        user::Tab();
        PumpFor(600);  // a typed number is sent once the typing stops
        Settle();
        ASSERT_EQ(pool->properties.m_walls.m_size, w.width) << "the rim's width taken";
        // nothing selected, as the export shows the map
        view->ForcedDeselectAllItems(true);
        Settle();

        std::vector<std::uint32_t> shown, exported;
        int width = 0;
        Capture(&shown, &exported, &width);
        ASSERT_FALSE(HasFatalFailure());
        // a pixel a tenth covered by the rim's edge differs by more than this
        constexpr int kTolerance = 4;
        const stale::Difference againstExport = stale::Compare(shown, exported, width, kTolerance);
        EXPECT_EQ(againstExport.pixels, 0) << "against the export: " << againstExport.Text();
        const std::vector<std::uint32_t> fresh = FullRender(&width);
        const stale::Difference againstFresh = stale::Compare(shown, fresh, width, kTolerance);
        EXPECT_EQ(againstFresh.pixels, 0) << "against a full re-render: " << againstFresh.Text();
        if (againstExport.pixels != 0 || againstFresh.pixels != 0) {
            stale::MaybeSave(shown, width, wxString("pool-rim-") + w.typed + "-shown");
            stale::MaybeSave(exported, width, wxString("pool-rim-") + w.typed + "-exported");
        }
    }
}

} // namespace
