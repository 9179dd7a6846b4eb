// Ctrl-clicks of the select tool on the shipped dungeon add items of another kind to what is
// selected, whichever kind was picked first: each wall added to each light and each light to each
// wall; a second Ctrl-click takes the item out again.
#include <algorithm>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class CtrlClickAcrossKinds : public stale::SampleNodes
{
protected:
    std::vector<CItem*> Everything()
    {
        std::vector<CItem*> all = AllItems();
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->GetAllChildrenVector(&all);
        return all;
    }
    std::vector<int> Selected()
    {
        std::vector<int> ids = view->GetVectorSelectedIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool Shown(PointF p)
    {
        const wxPoint at = window->ScreenToClient(OnScreen(p));
        return wxRect(window->GetClientSize()).Deflate(4).Contains(at);
    }
    // A point where a plain click picks the item alone: its centre for a light, the middle or a
    // quarter of one of its segments for a wall (a door may sit in the middle); none: (-1, -1).
    PointF PickedAlone(CItem* item)
    {
        std::vector<PointF> candidates;
        if (item->GetItemType() == ITEM_WALL) {
            GraphicsPath* path = item->GetItemPath();
            std::vector<PointF> points(size_t(path->GetPointCount()));
            path->GetPathPoints(points.data(), INT(points.size()));
            for (size_t i = 1; i < points.size(); ++i)
                for (const float t : {0.5f, 0.25f, 0.75f})
                    candidates.emplace_back(points[i - 1].X + (points[i].X - points[i - 1].X) * t,
                                            points[i - 1].Y + (points[i].Y - points[i - 1].Y) * t);
        } else {
            const RectF box = item->GetBounds(true);
            candidates.emplace_back(box.X + box.Width / 2, box.Y + box.Height / 2);
        }
        for (const PointF& p : candidates) {
            if (!Shown(p))
                continue;
            Click(p);
            if (Selected() == std::vector<int> {item->GetItemID()})
                return p;
        }
        return PointF(-1, -1);
    }
};

} // namespace

TEST_F(CtrlClickAcrossKinds, ALightAndAWallAreSelectedTogetherInEitherOrder)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    Tool(TOOL_SELECT);
    window->SetFocus();
    std::vector<std::pair<CItem*, PointF>> lights, walls;
    for (CItem* item : Everything()) {
        if (!item->GetVisibility() || (item->GetItemType() != ITEM_LIGHT_SOURCE && item->GetItemType() != ITEM_WALL))
            continue;
        const PointF at = PickedAlone(item);
        if (at.X >= 0)
            (item->GetItemType() == ITEM_WALL ? walls : lights).emplace_back(item, at);
    }
    ASSERT_FALSE(lights.empty()) << "no light a click picks alone";
    ASSERT_FALSE(walls.empty()) << "no wall a click picks alone";
    for (const auto& [light, atLight] : lights)
        for (const auto& [wall, atWall] : walls) {
            SCOPED_TRACE("light " + std::to_string(light->GetItemID()) + ", wall " + std::to_string(wall->GetItemID()));
            std::vector<int> both {light->GetItemID(), wall->GetItemID()};
            std::sort(both.begin(), both.end());
            Click(atLight);
            ASSERT_EQ(Selected(), std::vector<int> {light->GetItemID()});
            Click(atWall, wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
            EXPECT_EQ(Selected(), both) << "the wall Ctrl-clicked after the light";
            Click(atWall);
            ASSERT_EQ(Selected(), std::vector<int> {wall->GetItemID()});
            Click(atLight, wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
            EXPECT_EQ(Selected(), both) << "the light Ctrl-clicked after the wall";
            Click(atLight, wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
            EXPECT_EQ(Selected(), std::vector<int> {wall->GetItemID()}) << "the light Ctrl-clicked again";
        }
}
