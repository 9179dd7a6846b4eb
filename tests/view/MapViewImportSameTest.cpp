// An import with its shortcuts (the renders of the items it joins and of the landmass put off to
// its end, the area to redraw gathered) leaves the map as the plain import does, which renders
// again at every join: seeded lines of the line kinds, many of them sharing ends with each other
// and with lines already on the map, are imported into the same map each way, with the same item
// ids, and the map's bytes (bitmap slots named by their order), the undo step and the ids are
// compared; the landmass's combined bitmap is compared with the map drawn again whole.
#include "ViewTestSupport.h"

#include <cstring>
#include <random>

#include "archive/files/XMLArchive.h"
#include "properties/map/ImportProperties.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct Outcome {
    std::vector<std::uint8_t> bytes;
    UndoRedoParams step;
    bool recorded = false;
    std::vector<int> ids;
    std::vector<size_t> counts;   // children per kind of the base landmass
    std::vector<std::uint32_t> combined, redrawn;
    int combinedWidth = 0;
};

// One import: the entries of kind and name, each line's points.
struct Lines {
    std::vector<CImportProperties> records;
    std::vector<std::vector<PointF>> points;
};

struct ImportSame : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(800, 600);
        firstId = g_lastItemID + 100000;
    }
    void TearDown() override
    {
        if (view) {
            MapViewFixture::TearDown();
            view.reset();
        }
        g_lastItemID = std::max(g_lastItemID, firstId + 100000);
    }
    std::vector<std::uint8_t> Canonical(std::vector<std::uint8_t> bytes)
    {
        for (size_t i = 0; i < doc->GetBitmapHolderCount(); ++i) {
            const std::uint64_t address = reinterpret_cast<std::uintptr_t>(doc->GetBitmapHolder(i));
            const std::uint64_t number = i + 1;
            for (size_t at = 0; at + 8 <= bytes.size(); ++at)
                if (std::memcmp(&bytes[at], &address, 8) == 0)
                    std::memcpy(&bytes[at], &number, 8);
        }
        return bytes;
    }
    void Import(const Lines& lines, bool intoCurrent)
    {
        std::vector<std::unique_ptr<GraphicsPath>> owned;
        std::vector<GraphicsPath*> paths, controls;
        for (const auto& points : lines.points) {
            for (auto* list : {&paths, &controls}) {
                owned.push_back(std::make_unique<GraphicsPath>());
                owned.back()->AddLines(points.data(), int(points.size()));
                list->push_back(owned.back().get());
            }
        }
        view->AddImportedItems(lines.records, &paths, &controls, intoCurrent);
    }
    Outcome Run(const Lines& before, const Lines& imported, bool shortcuts, bool selectFirst)
    {
        if (view) {
            MapViewFixture::TearDown();
            view.reset();
        }
        g_lastItemID = firstId;
        Open();
        // what the map holds already, imported the plain way
        view->SetImportShortcuts(false);
        Import(before, false);
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        doc->CreateDocVarsBaseline(50);
        view->EmptyDirtyRegion();
        // a selected child is hit through its selection box under the transform tool
        if (selectFirst)
            for (int k = 0; k < CLandmassItem::kKindCount; ++k)
                if (!base->lists[k].empty()) {
                    view->GetAppData()->m_nToolSubType = TOOL_TRANSFORM;
                    base->AddItemToSelection(base->lists[k].front(), PointF(-1, -1), *view->GetAppData(), true);
                    break;
                }
        view->SetImportShortcuts(shortcuts);
        Import(imported, true);
        view->SetImportShortcuts(true);
        Outcome out;
        {
            std::vector<std::uint8_t> bytes;
            CXMLArchive ar(bytes, true);
            doc->DocVarsGetPointer()->Serialize(ar, 0, 27, nullptr, nullptr, true);
            ar.Close();
            out.bytes = Canonical(bytes);
        }
        out.recorded = doc->GetUpdateMgr()->CanUndo();
        out.step = doc->DocVarsGetPointer()->GetUndoRedoParams();
        out.ids = view->GetVectorAllIDs();
        for (int k = 0; k < CLandmassItem::kKindCount; ++k)
            out.counts.push_back(base->lists[k].size());
        out.combined = PixelsOf(*base->GetCombinedBitmapSlot(), &out.combinedWidth);
        // the map drawn again whole from what it holds: what the import's bitmap must show
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        int width = 0;
        out.redrawn = PixelsOf(*base->GetCombinedBitmapSlot(), &width);
        return out;
    }
    void ExpectSame(const Lines& before, const Lines& imported, bool selectFirst, const std::string& label)
    {
        SCOPED_TRACE(label);
        const Outcome plain = Run(before, imported, false, selectFirst);
        const Outcome fast = Run(before, imported, true, selectFirst);
        EXPECT_EQ(fast.counts, plain.counts) << "the same joins";
        EXPECT_TRUE(fast.bytes == plain.bytes) << "the map's bytes differ (" << fast.bytes.size() << " against "
                                               << plain.bytes.size() << ")";
        EXPECT_EQ(fast.ids, plain.ids);
        EXPECT_TRUE(plain.recorded);
        EXPECT_EQ(fast.recorded, plain.recorded);
        EXPECT_EQ(fast.step.undoAction, plain.step.undoAction);
        EXPECT_EQ(fast.step.itemIds, plain.step.itemIds);
        EXPECT_EQ(fast.step.dirty.X, plain.step.dirty.X);
        EXPECT_EQ(fast.step.dirty.Y, plain.step.dirty.Y);
        EXPECT_EQ(fast.step.dirty.Width, plain.step.dirty.Width);
        EXPECT_EQ(fast.step.dirty.Height, plain.step.dirty.Height);
        EXPECT_EQ(fast.combinedWidth, plain.combinedWidth);
        // the plain import redraws the landmass over each join's rectangle as it goes and can leave
        // a few stale pixels where a later join's outline differs; the bitmap is held to the map
        // drawn again whole
        EXPECT_TRUE(fast.combined == fast.redrawn)
            << "the combined bitmap differs from the map drawn again whole in " << viewtest::DifferingWords(fast.combined, fast.redrawn)
            << " pixels (the plain import's in " << viewtest::DifferingWords(plain.combined, plain.redrawn) << ")";
        size_t joined = 0;
        for (size_t k = 0; k < plain.counts.size(); ++k)
            joined += plain.counts[k];
        // every import but the one of one river ends with a landmass (not a child of the base)
        const size_t lineCount = before.records.size() + imported.records.size() - 1;
        if (lineCount > 10) {
            EXPECT_LT(joined, lineCount) << "some lines were joined";
        }
    }
    int firstId = 0;
};

// Lines between the nodes of a coarse grid (so that many share their ends), each of two to five
// points that wander off the straight way; kinds drawn from the given ones.
Lines Seeded(unsigned seed, int count, const std::vector<ItemType>& kinds)
{
    std::mt19937 random(seed);
    const auto node = [&] {
        return PointF(60.0f + 80.0f * float(random() % 9), 60.0f + 80.0f * float(random() % 6));
    };
    Lines lines;
    for (int i = 0; i < count; ++i) {
        const PointF a = node();
        PointF b = node();
        if (b.X == a.X && b.Y == a.Y)
            b.X += 80.0f;
        std::vector<PointF> points{a};
        const int inner = int(random() % 4);
        for (int k = 1; k <= inner; ++k) {
            const float t = float(k) / float(inner + 1);
            points.emplace_back(a.X + (b.X - a.X) * t + float(random() % 11) - 5.0f,
                                a.Y + (b.Y - a.Y) * t + float(random() % 11) - 5.0f);
        }
        points.push_back(b);
        // now and then a line that runs backwards or repeats one already given
        if (random() % 7 == 0)
            std::reverse(points.begin(), points.end());
        if (random() % 11 == 0 && !lines.points.empty())
            points = lines.points[random() % lines.points.size()];
        CImportProperties record;
        record.m_itemType = kinds[random() % kinds.size()];
        record.m_name = wxString::Format("Line %d", i + 1);
        lines.records.push_back(record);
        lines.points.push_back(points);
    }
    return lines;
}

TEST_F(ImportSame, SeededLinesJoinAsThePlainImportJoinsThem)
{
    const std::vector<ItemType> all = {ITEM_RIVER, ITEM_ROAD, ITEM_RAILROAD, ITEM_TRAVEL_ROUTE, ITEM_PATH,
                                       ITEM_STREAM};
    struct Case {
        unsigned seed;
        int before;
        int imported;
        std::vector<ItemType> kinds;
        const char* label;
        bool selectFirst = false;
    };
    const Case cases[] = {
        {1, 0, 40, {ITEM_ROAD}, "roads into an empty map"},
        {2, 3, 40, {ITEM_RIVER}, "rivers into a map with rivers"},
        {3, 4, 30, {ITEM_ROAD, ITEM_RIVER}, "roads and rivers into a map with both"},
        {4, 5, 60, all, "every line kind"},
        {5, 0, 1, {ITEM_RIVER}, "one river"},
        {6, 6, 50, {ITEM_ROAD, ITEM_RIVER, ITEM_PATH}, "with a selected line on the map", true},
        {7, 30, 250, all, "many lines of every kind"},
    };
    for (const Case& c : cases) {
        const Lines lines = Seeded(c.seed, c.before + c.imported, c.kinds);
        Lines before, imported;
        for (size_t i = 0; i < lines.records.size(); ++i) {
            Lines& into = int(i) < c.before ? before : imported;
            into.records.push_back(lines.records[i]);
            into.points.push_back(lines.points[i]);
        }
        // a landmass and a region among the lines: kinds that join nothing
        CImportProperties island;
        island.m_itemType = ITEM_LANDMASS;
        island.m_name = "Island";
        imported.records.push_back(island);
        imported.points.push_back({PointF(100, 100), PointF(300, 100), PointF(300, 250), PointF(100, 250)});
        ExpectSame(before, imported, c.selectFirst, c.label);
    }
}

} // namespace
