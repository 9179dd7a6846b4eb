// Seeded walks over the shipped overland, city and dungeon maps through the frame: roads drawn across
// roads, bridges put on streets, mountains along a road, spiral stairs at a corridor's mouth,
// buildings selected together and given an outline size or a roof style, sizes changed, undos and
// redos. After each step the view's picture is compared with a full re-render of the document.
// By hand: VLT_WALK_SEED and VLT_WALK_STEPS walk another seed further, VLT_WALK_STOP ends the walk
// before a step (its pictures then under VLT_SHOT_DIR), VLT_WALK_VERBOSE lists every step,
// VLT_WALK_EXACT counts every differing pixel (no neighbour in the other picture taken for it).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include "ScreenStaleSupport.h"
#include "properties/city/BuildingProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/overland/RoadProperties.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

class ScreenWalk : public stale::Synthesized
{
protected:
    // The part of the map the window shows, less a margin.
    RectF Shown(float margin = 30)
    {
        const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
        const wxSize client = window->GetClientSize();
        const double z = view->GetZoom();
        const wxSize map = view->GetMapSize();
        const float right = std::min(float(origin.X + client.x / z), float(map.GetWidth()));
        const float bottom = std::min(float(origin.Y + client.y / z), float(map.GetHeight()));
        return RectF(origin.X + margin, origin.Y + margin, right - origin.X - 2 * margin,
                     bottom - origin.Y - 2 * margin);
    }
    PointF Inside(PointF p)
    {
        const RectF r = Shown();
        return PointF(std::round(std::clamp(p.X, r.X, r.GetRight())), std::round(std::clamp(p.Y, r.Y, r.GetBottom())));
    }
    // The items of a kind whose box lies in the shown part of the map.
    std::vector<CItem*> Visible(ItemType kind)
    {
        std::vector<CItem*> out;
        const RectF shown = Shown();
        for (CItem* item : AllItems()) {
            if (item->GetItemType() != kind)
                continue;
            const RectF box = item->GetBounds(false);
            if (shown.Contains(PointF(box.X + box.Width / 2, box.Y + box.Height / 2)))
                out.push_back(item);
        }
        return out;
    }
    // The item's path as flattened points, those in the shown part of the map.
    std::vector<PointF> PathPoints(CItem* item)
    {
        std::vector<PointF> out;
        GraphicsPath* path = item->GetItemPath();
        if (path == nullptr)
            return out;
        std::unique_ptr<GraphicsPath> flat(path->Clone());
        flat->Flatten(nullptr, 2.0f);
        const INT count = flat->GetPointCount();
        if (count <= 0)
            return out;
        std::vector<PointF> all(static_cast<size_t>(count));
        flat->GetPathPoints(all.data(), count);
        const RectF shown = Shown();
        for (const PointF& p : all)
            if (shown.Contains(p))
                out.push_back(p);
        return out;
    }
    static std::string Text(PointF p)
    {
        return "(" + std::to_string(int(std::lround(p.X))) + ", " + std::to_string(int(std::lround(p.Y))) + ")";
    }
    // How many items of the kind the map holds, nested ones too (stairs in a corridor).
    size_t Count(ItemType kind)
    {
        std::vector<CItem*> open = AllItems();
        size_t n = 0;
        while (!open.empty()) {
            CItem* item = open.back();
            open.pop_back();
            n += item->GetItemType() == kind ? 1 : 0;
            if (item->GetChildrenCount() > 0)
                item->GetAllChildrenVector(&open);
        }
        return n;
    }
    std::string Made(ItemType kind, size_t before)
    {
        return " (" + std::to_string(Count(kind) - before) + " made)";
    }
    template <class T>
    T* Pick(const std::vector<T*>& from)
    {
        return from.empty() ? nullptr : from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    int Int(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
    float Real(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }
    PointF Anywhere()
    {
        const RectF r = Shown();
        return PointF(std::round(Real(r.X, r.GetRight())), std::round(Real(r.Y, r.GetBottom())));
    }
    // Two points of a road's path some way apart, the first before the second along it.
    bool Stretch(CItem* road, PointF* a, PointF* b, float least)
    {
        const std::vector<PointF> points = PathPoints(road);
        for (int attempt = 0; attempt < 8 && points.size() >= 2; ++attempt) {
            const size_t i = std::uniform_int_distribution<size_t>(0, points.size() - 2)(random);
            for (size_t j = i + 1; j < points.size(); ++j) {
                const float dx = points[j].X - points[i].X, dy = points[j].Y - points[i].Y;
                if (std::hypot(dx, dy) >= least) {
                    *a = points[i];
                    *b = points[j];
                    return true;
                }
            }
        }
        return false;
    }
    // Clicks the points with the chosen tool and finishes with a right click on the last one.
    void Path(const std::vector<PointF>& points)
    {
        for (size_t i = 0; i < points.size(); ++i) {
            if (i > 0)
                Mouse(wxEVT_MOTION,
                      PointF((points[i - 1].X + points[i].X) / 2, (points[i - 1].Y + points[i].Y) / 2), false);
            Tap(points[i]);
        }
        Finish(points.back());
    }
    // The select tool and a click on each point, Ctrl held from the second on; what is selected.
    std::vector<int> Select(const std::vector<PointF>& at)
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        for (size_t i = 0; i < at.size(); ++i)
            Tap(at[i], i > 0);
        return view->GetVectorSelectedIDs();
    }
    static PointF Centre(CItem* item)
    {
        const RectF box = item->GetBounds(false);
        return PointF(std::round(box.X + box.Width / 2), std::round(box.Y + box.Height / 2));
    }
    // The first selected item's record changed by change, sent as its panel sends it; false when
    // nothing of the kind is selected.
    template <class Record, class Change>
    bool Edit(ItemType kind, Change change)
    {
        CItem* selected = view->GetFirstSelectedItem();
        if (selected == nullptr || selected->GetItemType() != kind || selected->GetProperties() == nullptr)
            return false;
        std::unique_ptr<CItemProperties> record(selected->GetProperties()->Clone());
        auto* typed = dynamic_cast<Record*>(record.get());
        if (typed == nullptr)
            return false;
        change(*typed);
        Send(*record);
        return true;
    }

    // One step of the walk; what it did, empty when it found nothing to do.
    std::string Walk()
    {
        lastCase = cases.empty() ? Int(0, 10) : cases[size_t(Int(0, int(cases.size()) - 1))];
        switch (lastCase) {
        case 0: {
            // a road across a road (two clicks, a right click)
            PointF a, b;
            CItem* road = Pick(Visible(ITEM_ROAD));
            Use(TOOL_ROAD, Int(0, 1) == 0 ? kDefaults : int(PEN_LINE));
            const size_t roads = Count(ITEM_ROAD);
            if (road == nullptr || !Stretch(road, &a, &b, 6)) {
                Path({Anywhere(), Anywhere()});
                return "a road" + Made(ITEM_ROAD, roads);
            }
            const float length = std::hypot(b.X - a.X, b.Y - a.Y);
            const PointF across(-(b.Y - a.Y) / length, (b.X - a.X) / length), at((a.X + b.X) / 2, (a.Y + b.Y) / 2);
            const float before = Real(30, 150), after = Real(30, 150);
            const PointF from = Inside(PointF(at.X - across.X * before, at.Y - across.Y * before));
            const PointF to = Inside(PointF(at.X + across.X * after, at.Y + across.Y * after));
            Path({from, to});
            return "a road across a road from " + Text(from) + " to " + Text(to) + Made(ITEM_ROAD, roads);
        }
        case 1: {
            // a bridge on a street
            PointF a, b;
            CItem* road = Pick(Visible(ITEM_ROAD));
            if (road == nullptr || !Stretch(road, &a, &b, 40))
                return {};
            Use(TOOL_BRIDGE, kDefaults);
            const size_t bridges = Count(ITEM_BRIDGE);
            const PointF from(std::round(a.X + (b.X - a.X) * 0.2f), std::round(a.Y + (b.Y - a.Y) * 0.2f));
            const PointF to(std::round(a.X + (b.X - a.X) * 0.8f), std::round(a.Y + (b.Y - a.Y) * 0.8f));
            Path({from, to});
            return "a bridge on a street from " + Text(from) + " to " + Text(to) + Made(ITEM_BRIDGE, bridges);
        }
        case 2: {
            // mountains along a line just north of a road
            PointF a, b;
            CItem* road = Pick(Visible(ITEM_ROAD));
            if (road == nullptr || !Stretch(road, &a, &b, 60))
                return {};
            Use(TOOL_FEATURE, kDefaults);
            GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_ALONG_PATH;
            GetViewHost().tools.feature.PenType = PEN_LINE;
            const float north = Real(12, 30);
            const PointF from = Inside(PointF(a.X, a.Y - north)), to = Inside(PointF(b.X, b.Y - north));
            const size_t features = Count(ITEM_FEATURE);
            Path({from, to});
            return "features along a road from " + Text(from) + " to " + Text(to) + Made(ITEM_FEATURE, features);
        }
        case 3: {
            // a corridor, spiral stairs at its mouth, their undo and redo or not
            const PointF a = Anywhere();
            const float angle = Real(0, 6.283f), length = Real(80, 260);
            const PointF b = Inside(PointF(a.X + std::cos(angle) * length, a.Y + std::sin(angle) * length));
            Use(TOOL_CORRIDOR, PEN_LINE);
            Path({a, b});
            const float d = std::max(1.0f, std::hypot(b.X - a.X, b.Y - a.Y));
            const PointF along((b.X - a.X) / d, (b.Y - a.Y) / d), side(-along.Y, along.X);
            const float r = Real(20, 40), back = Real(0, 20);
            const PointF centre(std::round(b.X - along.X * back), std::round(b.Y - along.Y * back));
            const size_t stairs = Count(ITEM_STAIRS);
            Use(TOOL_STAIRS, kDefaults);
            GetViewHost().tools.stairs.StairKind = STAIR_TYPE_SPIRAL;
            Pull(centre, Inside(PointF(centre.X + along.X * r, centre.Y + along.Y * r)));
            Tap(Inside(PointF(centre.X + side.X * r, centre.Y + side.Y * r)));
            Tap(Inside(PointF(centre.X - along.X * r, centre.Y - along.Y * r)));
            return "a corridor and spiral stairs at its end " + Text(b) + Made(ITEM_STAIRS, stairs);
        }
        case 4: {
            // a building dragged out
            Use(TOOL_BUILDING, kDefaults);
            const PointF a = Anywhere();
            Pull(a, Inside(PointF(a.X + std::round(Real(15, 80)), a.Y + std::round(Real(15, 80)))));
            return "a building";
        }
        case 5: {
            // buildings near each other selected together, their outline size set
            const std::vector<CItem*> buildings = Visible(ITEM_BUILDING);
            CItem* first = Pick(buildings);
            if (first == nullptr)
                return {};
            std::vector<PointF> at{Centre(first)};
            for (CItem* other : buildings) {
                const PointF c = Centre(other);
                if (other != first && at.size() < size_t(Int(2, 4)) && std::hypot(c.X - at[0].X, c.Y - at[0].Y) < 160)
                    at.push_back(c);
            }
            const size_t selected = Select(at).size();
            const int size = Int(1, 8);
            if (!Edit<CBuildingProperties>(ITEM_BUILDING, [&](CBuildingProperties& r) { r.m_outline.SetSize(size); }))
                return {};
            return std::to_string(selected) + " buildings given Outline Size " + std::to_string(size);
        }
        case 6: {
            // a building's roof style
            CItem* building = Pick(Visible(ITEM_BUILDING));
            if (building == nullptr)
                return {};
            Select({Centre(building)});
            const RoofType roof = RoofType(Int(0, 3));
            if (!Edit<CBuildingProperties>(ITEM_BUILDING, [&](CBuildingProperties& r) { r.m_roof.SetType(roof); }))
                return {};
            return "Roof Style " + std::to_string(int(roof));
        }
        case 7: {
            // a road's or a corridor's Size
            const bool corridor = Int(0, 1) == 0;
            CItem* item = Pick(Visible(corridor ? ITEM_CORRIDOR : ITEM_ROAD));
            if (item == nullptr)
                return {};
            const std::vector<PointF> points = PathPoints(item);
            if (points.empty())
                return {};
            Select({points[points.size() / 2]});
            const int size = corridor ? Int(10, 60) : Int(2, 20);
            const bool done =
                corridor ? Edit<CCorridorProperties>(ITEM_CORRIDOR,
                                                     [&](CCorridorProperties& r) {
                                                         r.m_size = size;
                                                         r.m_flags |= 0x1;
                                                     })
                         : Edit<CRoadProperties>(ITEM_ROAD, [&](CRoadProperties& r) {
                               r.m_size = size;
                               r.m_flags |= 0x1;
                           });
            return done ? std::string(corridor ? "a corridor's" : "a road's") + " Size " + std::to_string(size)
                        : std::string();
        }
        // as Edit offers them: only while there is a step to take back or to do again
        case 8:
        case 9:
            if (doc->WeHaveUndosLeft() == 0)
                return {};
            Step(kUndo);
            return "an undo (" + std::string(doc->GetUndoString().utf8_str()) + " left)";
        default:
            if (doc->WeHaveRedosLeft() == 0)
                return {};
            Step(kRedo);
            return "a redo (" + std::string(doc->GetUndoString().utf8_str()) + ")";
        }
    }

    // Run for 40 steps from the seed, or for VLT_WALK_STEPS steps from VLT_WALK_SEED where set.
    void RunFromEnvironment(unsigned seed)
    {
        int steps = 40;
        wxString value;
        if (wxGetEnv("VLT_WALK_STEPS", &value))
            steps = wxAtoi(value);
        if (wxGetEnv("VLT_WALK_SEED", &value))
            seed = unsigned(wxAtoi(value));
        Run(seed, steps);
    }

    // Walks the given number of steps from the seed, comparing after each; stops after three
    // differing pictures.
    void Run(unsigned seed, int steps)
    {
        random.seed(seed);
        std::srand(seed);   // the fractal pens' offsets: the same walk each time
        const bool verbose = wxGetEnv("VLT_WALK_VERBOSE", nullptr);
        wxString value;
        const int stop = wxGetEnv("VLT_WALK_STOP", &value) ? wxAtoi(value) : 0;
        int failures = 0;
        for (int step = 0; step < steps && failures < 3 && (stop == 0 || step < stop); ++step) {
            const std::string did = Walk();
            if (did.empty()) {
                if (verbose)
                    std::fprintf(stderr, "step %d: case %d found nothing\n", step, lastCase);
                continue;
            }
            const stale::Difference d = AgainstFullRender(!wxGetEnv("VLT_WALK_EXACT", nullptr));
            if (verbose)
                std::fprintf(stderr, "step %d: %s: %s\n", step, did.c_str(), d.Text().c_str());
            if (d.pixels != 0)
                ++failures;
            EXPECT_EQ(d.pixels, 0) << "seed " << seed << ", step " << step << ", " << did << ": " << d.Text();
        }
    }

    std::mt19937 random;
    int lastCase = 0;
    std::vector<int> cases;   // the steps to choose from; empty for all
};

const char* const kOverland = "Overland - The Saltmere Isle.vltx";
const char* const kCity = "City - Harrowford.vltx";
const char* const kDungeon = "Dungeon - The Drowned Crypt.vltx";

} // namespace

class ScreenWalks : public ScreenWalk, public ::testing::WithParamInterface<std::tuple<const char*, unsigned>>
{
};

TEST_P(ScreenWalks, EachStepShowsAsAFullReRender)
{
    auto [map, seed] = GetParam();
    OpenSample(map);
    if (HasFatalFailure())
        return;
    RunFromEnvironment(seed);
}

INSTANTIATE_TEST_SUITE_P(SampleMaps, ScreenWalks,
                         ::testing::Combine(::testing::Values(kOverland, kCity), ::testing::Values(1u)));

// The dungeon map, walked with corridors and spiral stairs at their mouths, corridor sizes, undos
// and redos only.
TEST_F(ScreenWalk, ADungeonWalkOfCorridorsAndStairsShowsAsAFullReRender)
{
    OpenSample(kDungeon);
    if (HasFatalFailure())
        return;
    cases = {3, 3, 7, 8, 9, 10};
    RunFromEnvironment(1);
}

// Spiral stairs wider than a slanted corridor, put at its middle: the corridor's picture is
// composed again inside the stairs' box only, and shows them up to its floor's edge just as the
// corridor composed whole does, at every slant.
TEST_F(ScreenWalk, SpiralStairsAcrossASlantedCorridorShowAsAFullReRender)
{
    Open();
    if (HasFatalFailure())
        return;
    const struct {
        PointF from, to;
    } corridors[] = {{PointF(373, 366), PointF(40, 182)},
                     {PointF(734, 76), PointF(366, 40)},
                     {PointF(931, 163), PointF(960, 362)}};
    for (const auto& c : corridors) {
        Use(TOOL_CORRIDOR, PEN_LINE);
        Path({c.from, c.to});
        const PointF centre(std::round((c.from.X + c.to.X) / 2), std::round((c.from.Y + c.to.Y) / 2));
        const float dx = c.to.X - c.from.X, dy = c.to.Y - c.from.Y, d = std::hypot(dx, dy);
        const PointF along(dx / d, dy / d), side(-along.Y, along.X);
        constexpr float r = 30;
        Use(TOOL_STAIRS, kDefaults);
        GetViewHost().tools.stairs.StairKind = STAIR_TYPE_SPIRAL;
        Pull(centre, PointF(std::round(centre.X + along.X * r), std::round(centre.Y + along.Y * r)));
        Tap(PointF(std::round(centre.X + side.X * r), std::round(centre.Y + side.Y * r)));
        Tap(PointF(std::round(centre.X - along.X * r), std::round(centre.Y - along.Y * r)));
        const stale::Difference diff = AgainstFullRender();
        EXPECT_EQ(diff.pixels, 0) << "the corridor from " << Text(c.from) << " to " << Text(c.to) << ": "
                                  << diff.Text();
    }
    EXPECT_EQ(Count(ITEM_STAIRS), std::size(corridors));
}
