// Seeded runs of what users do on a mixed map (items drawn with the creation tools, property
// changes of a selected item, undos and redos), the view's picture compared after each step with
// a full re-render of the document. The pointer input is synthesized (exact sequences, fast).
#include <memory>
#include <random>
#include "ScreenStaleSupport.h"
#include "properties/city/BuildingProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RoadProperties.h"

using namespace Gdiplus;

namespace {

class ScreenSeeded : public stale::Synthesized
{
protected:
    // A change of the record a user makes in the kind's panel; false for kinds left alone here.
    static bool Tweak(CItemProperties& record, std::mt19937& random)
    {
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        if (auto* road = dynamic_cast<CRoadProperties*>(&record)) {
            road->m_size = pick(2, 14);
            road->m_flags |= 0x1;
            return true;
        }
        if (auto* building = dynamic_cast<CBuildingProperties*>(&record)) {
            if (pick(0, 1) == 0)
                building->m_outline.SetSize(pick(1, 8));
            else
                building->m_roof.SetType(RoofType(pick(0, 3)));
            return true;
        }
        if (auto* light = dynamic_cast<CLightSourceProperties*>(&record)) {
            light->SetSpread(pick(60, 700));
            return true;
        }
        if (auto* region = dynamic_cast<CRegionProperties*>(&record)) {
            region->m_fill.SetColor(Color(255, BYTE(pick(0, 255)), BYTE(pick(0, 255)), BYTE(pick(0, 255))));
            return true;
        }
        return false;
    }
    std::vector<CItem*> Items()
    {
        std::vector<CItem*> all;
        Base()->GetAllChildrenVector(&all);
        return all;
    }
};

} // namespace

// Seed 1 once found a redone building drawn as first added (its slot held that picture); seed 2,
// a bridge that wiped what lay under it.
class ScreenSeededRuns : public ScreenSeeded, public ::testing::WithParamInterface<unsigned>
{
};

TEST_P(ScreenSeededRuns, RandomStepsShowAsAFullReRender)
{
    Open(800, 600);
    std::mt19937 random(GetParam());
    const auto any = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    const auto point = [&] { return PointF(std::round(any(20, 560)), std::round(any(20, 580))); };
    const ToolSubType open[] = {TOOL_ROAD, TOOL_RAILROAD, TOOL_SEA_ROUTE, TOOL_STREAM, TOOL_CORRIDOR,
                                TOOL_WALL, TOOL_BRIDGE, TOOL_PATH};
    const ToolSubType closed[] = {TOOL_REGION, TOOL_CAVE};
    const ToolSubType dragged[] = {TOOL_BUILDING, TOOL_LIGHT};
    const int steps = 170;
    int failures = 0;
    for (int step = 0; step < steps && failures < 3; ++step) {
        const int what = std::uniform_int_distribution<int>(0, 9)(random);
        std::string did;
        if (what <= 3) {
            // an item drawn: a path of two or three clicks, an outline, or a drag
            const int family = std::uniform_int_distribution<int>(0, 2)(random);
            if (family == 0) {
                const ToolSubType tool = open[std::uniform_int_distribution<size_t>(0, std::size(open) - 1)(random)];
                Use(tool, std::uniform_int_distribution<int>(0, 1)(random) == 0 ? kDefaults : int(PEN_LINE));
                // one or two of the kind in a row, the pointer moving between the clicks
                const int count = std::uniform_int_distribution<int>(1, 2)(random);
                for (int k = 0; k < count; ++k) {
                    const PointF a = point(), b = point();
                    Tap(a);
                    Mouse(wxEVT_MOTION, PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2), false);
                    Tap(b);
                    if (std::uniform_int_distribution<int>(0, 1)(random) == 0)
                        Tap(point());
                    Finish(b);
                }
                did = std::to_string(count) + " open paths of tool " + std::to_string(int(tool));
            } else if (family == 1) {
                const ToolSubType tool = closed[std::uniform_int_distribution<size_t>(0, std::size(closed) - 1)(random)];
                Use(tool, PEN_LINE);
                const PointF c = point();
                const float r = any(30, 120);
                const PointF first(c.X - r, c.Y - r);
                for (const PointF& p : {first, PointF(c.X + r, c.Y - r), PointF(c.X + r, c.Y + r), PointF(c.X - r, c.Y + r)})
                    Tap(p);
                Tap(first);
                Finish(first);
                did = "an outline of tool " + std::to_string(int(tool));
            } else {
                const ToolSubType tool = dragged[std::uniform_int_distribution<size_t>(0, std::size(dragged) - 1)(random)];
                Use(tool, kDefaults);
                const PointF a = point();
                Pull(a, PointF(a.X + std::round(any(12, 90)), a.Y + std::round(any(12, 90))));
                did = "a drag of tool " + std::to_string(int(tool));
            }
        } else if (what <= 5) {
            // a property change of an item picked with the select tool
            const std::vector<CItem*> items = Items();
            if (items.empty())
                continue;
            CItem* item = items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
            const RectF box = item->GetBounds(false);
            frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
            Settle(200);
            Tap(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
            CItem* selected = view->GetFirstSelectedItem();
            if (selected == nullptr || selected->GetProperties() == nullptr)
                continue;
            std::unique_ptr<CItemProperties> record(selected->GetProperties()->Clone());
            if (!Tweak(*record, random))
                continue;
            Send(*record);
            did = "a property change of kind " + std::to_string(int(selected->GetItemType()));
        } else if (what <= 8) {
            Step(8023);
            did = "an undo (" + std::string(doc->GetUndoString().utf8_str()) + " left)";
        } else {
            Step(8024);
            did = "a redo (" + std::string(doc->GetUndoString().utf8_str()) + ")";
        }
        const stale::Difference d = AgainstFullRender(true);
        if (d.pixels != 0)
            ++failures;
        EXPECT_EQ(d.pixels, 0) << "step " << step << ", " << did << ": " << d.Text();
    }
    EXPECT_GT(Items().size(), 10u) << "the run drew a mixed map";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScreenSeededRuns, ::testing::Values(1u, 2u));
