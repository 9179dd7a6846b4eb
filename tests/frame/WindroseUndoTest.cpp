// A wind rose placed on the map with its tool: after an undo or redo that brings it back from the
// step, its rays still run to the map's edge, on the window and in the exported picture, as they
// did when it was placed.
#include <cmath>
#include <wx/image.h>
#include "BarsOnAMap.h"
#include "items/annotation/WindroseItem.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
long DifferingPixels(const wxImage& a, const wxImage& b);
} // namespace viewtest

namespace {

using Gdiplus::PointF;

class WindroseUndo : public BarsOnAMap
{
protected:
    CWindroseItem* Rose()
    {
        std::vector<CItem*>& roses = Items(ITEM_WINDROSE);
        return roses.size() == 1 ? dynamic_cast<CWindroseItem*>(roses.front()) : nullptr;
    }
    // The rose's reach, the map's diagonal as placed, the window and the export as they are.
    void ExpectAsPlaced(double reach, const wxImage& shown, Gdiplus::Bitmap& exported, const char* step)
    {
        SCOPED_TRACE(step);
        ASSERT_NE(Rose(), nullptr);
        EXPECT_NEAR(Rose()->GetMaxSpread(), reach, 0.5) << "the rays reach the map's edge";
        EXPECT_EQ(viewtest::DifferingPixels(shown, Shown()), 0) << "the window shows the rose as placed";
        std::unique_ptr<Gdiplus::Bitmap> now = Exported();
        EXPECT_EQ(DifferingBitmapPixels(exported, *now), 0) << "the export draws the rose as placed";
    }
};

TEST_F(WindroseUndo, ARoseBroughtBackByUndoOrRedoReachesTheMapsEdge)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Tool(TOOL_WINDROSE, TOOL_TYPE_CREATE);
    ClickMap(PointF(700, 250));
    Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
    ASSERT_NE(Rose(), nullptr);
    const double reach = std::hypot(1000.0, 800.0);
    ASSERT_NEAR(Rose()->GetMaxSpread(), reach, 0.5);
    const wxImage shown = Shown();
    std::unique_ptr<Gdiplus::Bitmap> exported = Exported();

    // the placement undone and redone
    Menu(8023);
    EXPECT_TRUE(Items(ITEM_WINDROSE).empty());
    Menu(8024);
    ExpectAsPlaced(reach, shown, *exported, "placement redone");

    // the rose taken by a click on its inner circle, deleted (Edit > Delete) and the deletion undone
    ClickMap(PointF(750, 250));
    ASSERT_TRUE(Rose()->IsSelected()) << "the click took the rose";
    Menu(8030);
    ASSERT_TRUE(Items(ITEM_WINDROSE).empty()) << "the rose was deleted";
    Menu(8023);
    ExpectAsPlaced(reach, shown, *exported, "deletion undone");
}

} // namespace
