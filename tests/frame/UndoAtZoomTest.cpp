// A property change of one item made at one map pixel to a screen pixel, the view then zoomed
// in or out on the item or away from it (the changed area then clear of the window), then the
// change undone and redone: each time the view's back buffer holds what a full re-render gives,
// byte for byte, the item in either state.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include "MixedMapFixture.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RoadProperties.h"

using namespace Gdiplus;

namespace {

struct ZoomedUndoCase {
    std::string name;
    ItemType kind;
    std::function<void(CItemProperties&)> change;
    double zoom;
    bool away;  // the zoom centred at the map's right edge, level with the item, which is then left of the window
};

void PrintTo(const ZoomedUndoCase& c, std::ostream* os) { *os << c.name; }

void LabelColour(CItemProperties& r) { static_cast<CLabelProperties&>(r).m_font.SetColor(Color(0xFFC02040)); }
void LabelSize(CItemProperties& r)
{
    CPropertyFont& font = static_cast<CLabelProperties&>(r).m_font;
    font.SetSize(font.GetSize() + 9);
}
void RegionFill(CItemProperties& r) { static_cast<CRegionProperties&>(r).m_fill.SetColor(Color(0xFFC02040)); }
void RegionOutline(CItemProperties& r)
{
    CPropertyOutline& outline = static_cast<CRegionProperties&>(r).m_outline;
    outline.SetShow(true);
    outline.SetColor(Color(0xFF102030));
    outline.SetSize(outline.GetSize() + 4);
}
void RoadWidth(CItemProperties& r)
{
    auto& road = static_cast<CRoadProperties&>(r);
    road.m_size += 5;
    road.m_fill.SetColor(Color(0xFFC02040));
}

class UndoAtZoom : public stale::MixedMapFixture, public ::testing::WithParamInterface<ZoomedUndoCase>
{
protected:
    // Of the items of the kind nearest the map's left edge, the first that a box just around it
    // selects alone; failing that, the first it selects as the only one of its kind (a road's box
    // holds other small items).
    CItem* SelectOneOf(ItemType kind)
    {
        std::vector<CItem*> byRight = List(kind);
        std::stable_sort(byRight.begin(), byRight.end(), [](CItem* a, CItem* b) {
            const RectF p = a->GetBounds(false), q = b->GetBounds(false);
            return p.X + p.Width < q.X + q.Width;
        });
        for (bool alone : {true, false})
            for (CItem* item : byRight) {
                RectF around = item->GetBounds(false);
                around.Inflate(2, 2);
                SelectIn(around);
                const std::vector<CItem*>& all = List(kind);
                const bool onlyOfKind = item->IsSelected() &&
                    std::count_if(all.begin(), all.end(), [](CItem* i) { return i->IsSelected(); }) == 1;
                if (alone ? view->GetVectorSelectedIDs() == std::vector<int>{item->GetItemID()} : onlyOfKind)
                    return item;
            }
        return nullptr;
    }
};

TEST_P(UndoAtZoom, UndoAndRedoShowWhatAFullReRenderShows)
{
    const ZoomedUndoCase& c = GetParam();
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(17, 300, stale::kLakeMapSizes);
    doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), CUpdateMgr::kDefaultDepth);

    CItem* item = SelectOneOf(c.kind);
    ASSERT_NE(item, nullptr);
    const RectF bounds = item->GetBounds(false);
    std::unique_ptr<CItemProperties> record(item->GetProperties()->Clone());
    c.change(*record);
    SendRecord(*record);
    PumpFor(100);
    Settle();
    ASSERT_TRUE(doc->WeHaveUndosLeft() != 0);
    stale::Difference d = AgainstFullRender(false, 0);
    EXPECT_EQ(d.pixels, 0) << "the change: " << d.Text();

    const PointF centre(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2);
    view->ZoomTo(c.away ? PointF(kWidth, centre.Y) : centre, c.zoom);
    Settle();
    d = AgainstFullRender(false, 0);
    EXPECT_EQ(d.pixels, 0) << "the zoom: " << d.Text();

    Menu(8023);
    d = AgainstFullRender(false, 0);
    EXPECT_EQ(d.pixels, 0) << "the undo: " << d.Text();
    Menu(8024);
    d = AgainstFullRender(false, 0);
    EXPECT_EQ(d.pixels, 0) << "the redo: " << d.Text();
}

std::vector<ZoomedUndoCase> Cases()
{
    const struct {
        const char* name;
        ItemType kind;
        void (*change)(CItemProperties&);
    } changes[] = {
        {"LabelColour", ITEM_LABEL, LabelColour},     {"LabelSize", ITEM_LABEL, LabelSize},
        {"RegionFill", ITEM_REGION, RegionFill},      {"RegionOutline", ITEM_REGION, RegionOutline},
        {"RoadWidth", ITEM_ROAD, RoadWidth},
    };
    const struct {
        const char* name;
        double zoom;
    } zooms[] = {{"In", 2.3}, {"Out", 0.6}, {"ByAFraction", 1.737}};
    std::vector<ZoomedUndoCase> cases;
    for (const auto& change : changes)
        for (const auto& zoom : zooms)
            for (bool away : {false, true})
                cases.push_back({std::string(change.name) + "Zoomed" + zoom.name + (away ? "Away" : "OnIt"), change.kind,
                                 change.change, zoom.zoom, away});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoAtZoom, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ZoomedUndoCase>& info) {
                             return info.param.name;
                         });

} // namespace
