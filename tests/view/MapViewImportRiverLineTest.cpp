// One line of many parts imported as rivers (each part starting where the one before it ends, as
// a shapefile's line of parts arrives) joins into the same rivers whether the rivers' hit tests
// use their kept perimeters or build them again for every test (the plain computations): seeded
// lines, compared river by river.
#include "ViewTestSupport.h"

#include <cmath>
#include <random>

#include "geometry/Utilities.h"
#include "items/overland/RiverItem.h"
#include "properties/map/ImportProperties.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct River {
    int id = 0;
    std::vector<PointF> points;
    std::vector<BYTE> types;
    std::vector<int> starts, ends;
};

bool operator==(const River& a, const River& b)
{
    if (a.id != b.id || a.types != b.types || a.starts != b.starts || a.ends != b.ends ||
        a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (!a.points[i].Equals(b.points[i]))
            return false;
    return true;
}

// count parts of two to four points, each from the end of the one before: a wandering line in
// rows across the map, each row a line of its own (the next row begins apart from the row before,
// so that each row's parts join into a river of their own beside the others).
std::vector<std::vector<PointF>> LineOf(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> step(2.0f, 9.0f), wobble(-6.0f, 6.0f);
    std::vector<std::vector<PointF>> parts;
    PointF at(40, 60);
    float row = 60.0f, direction = 1.0f;
    for (int k = 0; k < count; ++k) {
        std::vector<PointF> part{at};
        const int more = 1 + int(random() % 3);
        bool rowEnds = false;
        for (int i = 0; i < more && !rowEnds; ++i) {
            const PointF next(at.X + direction * step(random), row + wobble(random));
            if (next.X > 760 || next.X < 40) {  // the row's end: the next row runs back, apart
                direction = -direction;
                row += 40.0f;
                at = PointF(std::clamp(next.X, 40.0f, 760.0f), row);
                rowEnds = true;
            } else {
                at = next;
                part.push_back(at);
            }
        }
        if (part.size() >= 2)
            parts.push_back(part);
    }
    return parts;
}

struct ImportRiverLine : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(800, 600);
        firstId = g_lastItemID + 100000;
    }
    void TearDown() override
    {
        CUtilities::SetShortcuts(true);
        if (view) {
            MapViewFixture::TearDown();
            view.reset();
        }
        g_lastItemID = std::max(g_lastItemID, firstId + 100000);
    }
    std::vector<River> Run(const std::vector<std::vector<PointF>>& parts, bool shortcuts)
    {
        if (view) {
            MapViewFixture::TearDown();
            view.reset();
        }
        g_lastItemID = firstId;
        Open();
        doc->CreateDocVarsBaseline(10);
        std::vector<std::unique_ptr<GraphicsPath>> owned;
        std::vector<GraphicsPath*> paths, controls;
        std::vector<CImportProperties> records;
        for (size_t k = 0; k < parts.size(); ++k) {
            for (auto* list : {&paths, &controls}) {
                owned.push_back(std::make_unique<GraphicsPath>());
                owned.back()->AddLines(parts[k].data(), INT(parts[k].size()));
                list->push_back(owned.back().get());
            }
            CImportProperties record;
            record.m_itemType = ITEM_RIVER;
            record.m_name = wxString::Format("River %d", int(k) + 1);
            records.push_back(record);
        }
        CUtilities::SetShortcuts(shortcuts);
        view->AddImportedItems(records, &paths, &controls, true);
        CUtilities::SetShortcuts(true);
        std::vector<River> rivers;
        for (CItem* item : base->lists[ITEM_RIVER]) {
            auto* river = dynamic_cast<CRiverItem*>(item);
            if (river == nullptr)
                continue;
            River r;
            r.id = river->GetItemID();
            GraphicsPath* line = river->GetItemPath();
            r.points.resize(size_t(line->GetPointCount()));
            r.types.resize(r.points.size());
            if (!r.points.empty()) {
                line->GetPathPoints(r.points.data(), INT(r.points.size()));
                line->GetPathTypes(r.types.data(), INT(r.types.size()));
            }
            r.starts = river->startWidths;
            r.ends = river->endWidths;
            rivers.push_back(std::move(r));
        }
        return rivers;
    }
    int firstId = 0;
};

} // namespace

TEST_F(ImportRiverLine, TheLinesPartsJoinAsThePlainTestsJoinThem)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const std::vector<std::vector<PointF>> parts = LineOf(seed, 400);
        const std::vector<River> plain = Run(parts, false);
        const std::vector<River> kept = Run(parts, true);
        ASSERT_EQ(kept.size(), plain.size()) << "the same joins";
        int differing = 0;
        for (size_t i = 0; i < kept.size(); ++i)
            differing += !(kept[i] == plain[i]);
        EXPECT_EQ(differing, 0) << "of " << kept.size() << " rivers";
        // parts joined, and rivers enough beside each other that many tests are refused
        EXPECT_LT(plain.size(), parts.size() * 9 / 10);
        EXPECT_GT(plain.size(), 3u);
    }
}
