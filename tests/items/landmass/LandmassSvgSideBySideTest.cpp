// The SVG export of a big seeded map, its regions, roads and rivers written on the worker threads
// and the document streamed into its file, is byte for byte the plain writing: every child written
// in turn into a body held whole and written at the end. On one thread and on many, at two scales,
// with hidden and selected children, for masks that leave kinds out, and for masks of kinds that
// have no SVG form.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "AllKindsMap.h"
#include "items/ItemsTestSupport.h"
#include "archive/files/VersionInformation.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/ChildFactory.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

// The layer mask's bits of the kinds the map holds most.
constexpr unsigned long long kAll = ~0ULL, kRegions = 1ULL << 1, kFeatures = 1ULL << 4, kLabels = 1ULL << 8;

// The island of every kind and thousands of seeded regions, roads, rivers, labels and features,
// some hidden, some selected; the first children of each kind hidden now and then, and a run of
// hidden ones longer than a worker's share.
void AddSeededItems(CLandmassItem& island)
{
    std::mt19937 rng(136);
    std::uniform_real_distribution<float> at(0.0f, 2000.0f), size(6.0f, 70.0f);
    std::uniform_int_distribution<int> chance(0, 99);
    for (int i = 0; i < 4000; ++i) {
        const PointF p(at(rng) + 0.123f, at(rng) * 0.9f + 0.377f);
        CItem* item = nullptr;
        ItemType kind = ITEM_REGION;
        switch (i % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
            item = landtest::MakeChild(ITEM_REGION, RectF(p.X, p.Y, size(rng), size(rng)));
            break;
        case 4:
        case 5: {
            auto* road = new CRoadItem();
            road->SetPolyline(landtest::SeededCourse(rng, p, 3 + i % 4));
            if (i % 7 == 0)
                road->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
            item = road;
            kind = ITEM_ROAD;
            break;
        }
        case 6: {
            auto* river = new CRiverItem();
            river->properties.m_size = 2 + i % 5;
            river->properties.m_endSize = 6 + i % 7;
            river->SetPolyline(landtest::SeededCourse(rng, p, 5));
            item = river;
            kind = ITEM_RIVER;
            break;
        }
        case 7:
        case 8:
            item = CreateChildOfKind(ITEM_LABEL);
            kind = ITEM_LABEL;
            break;
        default:
            item = CreateChildOfKind(ITEM_FEATURE);
            kind = ITEM_FEATURE;
            break;
        }
        item->SetItemID(CItem::GetNewUniqueID());
        const bool longHiddenRun = i >= 1000 && i < 2000;
        item->SetVisibility(!longHiddenRun && chance(rng) >= 10);
        item->selected = chance(rng) < 30;
        island.lists[kind].push_back(item);
    }
}

// The children as one group in the whole document: through the export's own path (the writing
// streamed into its file), or the plain way (every child in turn into a body written at the end).
struct Written {
    std::string bytes;
    bool drawn = false;
};

Written Export(CLandmassItem& island, double scale, unsigned long long mask, bool selectedOnly, bool plain,
               const items_test::TempFolder& folder)
{
    Written out;
    const wxSize size(int(2100 * scale), int(2000 * scale));
    const auto draw = [&](SvgGraphics* writer) {
        writer->StartGroup();
        writer->TranslateTransform(3.25, -1.5);
        out.drawn = island.DrawLandmassChildren(writer, scale, mask, true, selectedOnly);
        writer->EndGroup();
    };
    const wxString path = folder.Wx(plain ? "plain.svg" : "export.svg");
    CLandmassItem::WriteSvgSideBySide(!plain);
    if (plain) {
        SvgGraphics writer(size.GetWidth(), size.GetHeight());
        draw(&writer);
        EXPECT_TRUE(writer.WriteSVGFile(path, CVersionInformation()));
    } else {
        EXPECT_EQ(ExportSvg(path, size, draw, CVersionInformation()), ExportResult::Written);
    }
    CLandmassItem::WriteSvgSideBySide(true);
    out.bytes = ReadBytes(path);
    return out;
}

} // namespace

TEST(LandmassSvgSideBySide, TheExportIsByteForByteThePlainWriting)
{
    CLandmassItem island;
    allkinds::Fill(island);
    AddSeededItems(island);
    const items_test::TempFolder folder;
    const struct {
        double scale;
        unsigned long long mask;
        bool selectedOnly;
    } cases[] = {
        {1.0, kAll, false},
        {0.63, kAll, false},
        {1.0, kAll, true},
        // no regions: the roads are the first written side by side
        {1.37, kAll & ~kRegions, false},
        // only kinds with no SVG form: whether any is shown is all there is
        {1.0, kLabels, false},
        {1.0, kLabels | kFeatures, true},
    };
    for (const int workers : {1, 8}) {
        concurrentprerender::SetWorkers(workers);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "workers " << workers << " scale " << c.scale << " mask " << std::hex
                                              << c.mask << " selected only " << c.selectedOnly);
            const Written plain = Export(island, c.scale, c.mask, c.selectedOnly, true, folder);
            const Written exported = Export(island, c.scale, c.mask, c.selectedOnly, false, folder);
            EXPECT_EQ(exported.drawn, plain.drawn);
            ASSERT_GT(plain.bytes.size(), 300u);
            EXPECT_EQ(exported.bytes.size(), plain.bytes.size());
            EXPECT_TRUE(exported.bytes == plain.bytes);
        }
    }
    concurrentprerender::SetWorkers(0);

    // None shown of the only kind asked for.
    for (CItem* label : island.lists[ITEM_LABEL])
        label->SetVisibility(false);
    const Written plain = Export(island, 1.0, kLabels, false, true, folder);
    const Written exported = Export(island, 1.0, kLabels, false, false, folder);
    EXPECT_EQ(exported.drawn, plain.drawn);
    EXPECT_TRUE(exported.bytes == plain.bytes);
}
