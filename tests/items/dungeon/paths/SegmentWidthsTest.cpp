// The width lists of the segmented kinds keep their widest entry, which the paths' and streams'
// bounds grow by without reading the entries: after every change, through the list itself and
// through every writer of the kinds, the kept entry is the largest of the list as it stands.
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/core/ItemPathFigures.h"
#include "items/dungeon/AreaStorageTestSupport.h"
#include "items/dungeon/PathStreamTestSupport.h"
#include "items/dungeon/SegmentWidths.h"

using namespace Gdiplus;

namespace {

int PlainWidest(const std::vector<int>& list) { return *std::max_element(list.begin(), list.end()); }

// The list equals its mirror, and its widest entry is the mirror's largest (0 for none).
void ExpectMirrors(const CSegmentWidths& widths, const std::vector<int>& mirror)
{
    ASSERT_EQ(widths.Values(), mirror);
    ASSERT_EQ(widths.size(), mirror.size());
    ASSERT_EQ(widths.Widest(), mirror.empty() ? 0 : PlainWidest(mirror));
}

} // namespace

// Seeded runs of every change the list offers, against a plain vector changed alike: values
// repeat (the widest one twice, then lowered once), run negative and reach the ends of int.
TEST(SegmentWidths, TheKeptWidestIsTheLargestEntryAfterEveryChange)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const int values[] = {0, 1, 2, 4, 7, 7, 12, 40, -3, -40, INT_MAX, INT_MIN, 16, 16};
        auto value = [&]() { return values[rng() % std::size(values)]; };
        CSegmentWidths widths;
        std::vector<int> mirror;
        int counts[14] = {};
        for (int step = 0; step < 4000; ++step) {
            const unsigned op = rng() % 14;
            const size_t n = mirror.size();
            const size_t at = n == 0 ? 0 : rng() % n;
            const int v = value();
            switch (op) {
            case 0: if (n == 0) continue; widths.Set(at, v); mirror[at] = v; break;
            case 1: if (n == 0) continue; widths.SetFront(v); mirror.front() = v; break;
            case 2: if (n == 0) continue; widths.SetBack(v); mirror.back() = v; break;
            case 3: widths.Fill(v); std::fill(mirror.begin(), mirror.end(), v); break;
            case 4: { const size_t c = rng() % 5; widths.assign(c, v); mirror.assign(c, v); break; }
            case 5: widths.push_back(v); mirror.push_back(v); break;
            case 6: if (n == 0) continue; widths.pop_back(); mirror.pop_back(); break;
            case 7: if (n == 0) continue; widths.EraseAt(at); mirror.erase(mirror.begin() + static_cast<long>(at)); break;
            case 8: if (rng() % 8 != 0) continue; widths.clear(); mirror.clear(); break;
            case 9: { const size_t c = rng() % 7; widths.resize(c); mirror.resize(c); break; }
            case 10: { const size_t c = rng() % 7; widths.resize(c, v); mirror.resize(c, v); break; }
            case 11: {  // a whole list given, copied or moved in
                std::vector<int> list(rng() % 5);
                for (int& w : list)
                    w = value();
                mirror = list;
                if (rng() % 2 == 0)
                    widths = list;
                else
                    widths = std::move(list);
                break;
            }
            case 12: {  // copied out and back, by construction or assignment
                CSegmentWidths copy(widths);
                ExpectMirrors(copy, mirror);
                CSegmentWidths other;
                other.push_back(INT_MAX);
                other = copy;
                widths = other;
                break;
            }
            case 13:  // a writer handed the vector itself
                widths.Edit([&](std::vector<int>& list) {
                    if (!list.empty())
                        list[at] = v;
                    list.push_back(value());
                });
                if (n != 0)
                    mirror[at] = v;
                mirror.push_back(widths.back());
                break;
            }
            ++counts[op];
            ExpectMirrors(widths, mirror);
        }
        for (int count : counts)
            EXPECT_GT(count, 20);
    }
}

namespace {

// What a path or stream grows its box by, from its widths and record as they are read out.
double PlainGrowth(CItem& item)
{
    int widest = 0;
    double grow = 0.0;
    const std::vector<int> starts = item.GetPathStartWidths(), ends = item.GetPathEndWidths();
    if (auto* path = dynamic_cast<CPathItem*>(&item)) {
        if (!starts.empty())
            grow = PlainWidest(starts) / 2.0;
        if (path->properties.m_softEdge.GetShow())
            grow += path->properties.m_softEdge.GetSpread() / 2.0;
        if (path->properties.m_outline.GetShow())
            grow += path->properties.m_outline.GetSize();
        return grow;
    }
    auto& stream = dynamic_cast<CStreamItem&>(item);
    for (int w : starts)
        widest = std::max(widest, w);
    for (int w : ends)
        widest = std::max(widest, w);
    grow = widest / 2.0;
    if (stream.properties.m_softEdge.GetShow())
        grow += stream.properties.m_softEdge.GetSpread() / 2.0;
    if (stream.properties.m_outline.GetShow())
        grow += stream.properties.m_outline.GetSize();
    return grow;
}

double KeptGrowth(CItem& item)
{
    if (auto* path = dynamic_cast<CPathItem*>(&item))
        return path->BoundsGrowth();
    return dynamic_cast<CStreamItem&>(item).BoundsGrowth();
}

// A record of the item's kind with the given size (and end size) applied through SetProperties.
void ApplySize(CItem& item, int size, bool sizeBit)
{
    if (auto* path = dynamic_cast<CPathItem*>(&item)) {
        CPathProperties record = path->properties;
        record.ResetFlags();
        record.m_size = size;
        if (sizeBit)
            record.m_flags |= CPathProperties::FLAG_SIZE;
        path->SetProperties(&record);
        return;
    }
    auto& stream = dynamic_cast<CStreamItem&>(item);
    CStreamProperties record = stream.properties;
    record.ResetFlags();
    record.m_size = size;
    record.m_endSize = size / 2;
    if (sizeBit)
        record.m_flags |= CStreamProperties::FLAG_SIZE | CStreamProperties::FLAG_END_SIZE;
    stream.SetProperties(&record);
}

using Writer = std::function<void(CItem&, std::mt19937&)>;

struct WriterRow {
    const char* name;
    Writer write;
};

// Every way a width list of a path or stream is written from outside the list.
std::vector<WriterRow> Writers()
{
    auto width = [](std::mt19937& rng) { return 1 + static_cast<int>(rng() % 60); };
    auto figures = [](CItem& item) { return itemfigures::CountFigures(item.GetItemPath()); };
    return {
        {"start widths set", [=](CItem& item, std::mt19937& rng) { item.SetPathStartWidths({width(rng), width(rng), 2}); }},
        {"end widths set", [=](CItem& item, std::mt19937& rng) { item.SetPathEndWidths({width(rng), 1, width(rng)}); }},
        {"a segment's size, selected", [=](CItem& item, std::mt19937& rng) {
             item.selectedSegment = static_cast<int>(rng() % 3);
             ApplySize(item, width(rng), true);
             item.selectedSegment = -1;
         }},
        {"every segment's size", [=](CItem& item, std::mt19937& rng) { ApplySize(item, width(rng), true); }},
        {"a size without its bit", [=](CItem& item, std::mt19937& rng) { ApplySize(item, width(rng), false); }},
        {"the widest segment deleted", [=](CItem& item, std::mt19937&) {
             const std::vector<int> starts = item.GetPathStartWidths();
             if (starts.size() < 2 || figures(item) < 2)
                 return;
             item.selectedSegment = static_cast<int>(std::max_element(starts.begin(), starts.end()) - starts.begin());
             item.DeleteSegmentSelected();
         }},
        {"a new segment", [=](CItem& item, std::mt19937&) { item.NewPath(); }},
        {"widths fitted to the figures", [=](CItem& item, std::mt19937& rng) {
             std::vector<int> many(static_cast<size_t>(figures(item)) + 2, 1);
             many.back() = 90 + width(rng);  // the widest is dropped by the fit
             item.SetPathStartWidths(many);
             if (auto* path = dynamic_cast<CPathItem*>(&item))
                 path->FitSegmentWidths();
             else
                 dynamic_cast<CStreamItem&>(item).FitSegmentWidths();
         }},
        {"a polyline drawn again", [=](CItem& item, std::mt19937& rng) {
             const float y = static_cast<float>(width(rng));
             if (auto* path = dynamic_cast<CPathItem*>(&item))
                 path->SetPolyline({{0, y}, {50, y}});
             else
                 dynamic_cast<CStreamItem&>(item).SetPolyline({{0, y}, {50, y}});
         }},
        {"loaded from bytes", [=](CItem& item, std::mt19937& rng) {
             std::unique_ptr<CItem> other(item.Clone());
             other->SetPathStartWidths({width(rng), 3});
             ASSERT_TRUE(areastore::LoadSnapshot(item, areastore::Snapshot(*other)));
         }},
        {"assigned from another", [=](CItem& item, std::mt19937& rng) {
             if (auto* path = dynamic_cast<CPathItem*>(&item)) {
                 std::unique_ptr<CPathItem> other(pathtest::NewPath(pathtest::ThreeSegments(), {width(rng), 1, 1}));
                 *path = *other;
             } else {
                 std::unique_ptr<CStreamItem> other(
                     pathtest::NewStream(pathtest::ThreeSegments(), {width(rng), 1, 1}, {1, width(rng), 1}));
                 dynamic_cast<CStreamItem&>(item) = *other;
             }
         }},
        {"another joined in", [=](CItem& item, std::mt19937& rng) {
             if (auto* path = dynamic_cast<CPathItem*>(&item)) {
                 std::unique_ptr<CPathItem> other(pathtest::NewPath({{{100, 0}, {160, 30}}}, {80 + width(rng)}));
                 path->AddPath(*other);
             } else {
                 std::unique_ptr<CStreamItem> other(
                     pathtest::NewStream({{{100, 0}, {160, 30}}}, {80 + width(rng)}, {3}));
                 dynamic_cast<CStreamItem&>(item).AddStream(*other);
             }
         }},
        {"reset", [=](CItem& item, std::mt19937&) {
             if (auto* path = dynamic_cast<CPathItem*>(&item))
                 path->Reset();
             else
                 dynamic_cast<CStreamItem&>(item).Reset();
         }},
    };
}

} // namespace

// Seeded paths and streams (with and without bitmaps, one segment or three) written through
// each writer in turn, in seeded orders: after each, the growth their bounds use equals the one
// read from the widths they answer with, and their box equals that of a copy given those widths.
TEST(SegmentWidths, PathsAndStreamsGrowByTheirWidestWidthAfterEveryWriter)
{
    const std::vector<WriterRow> writers = Writers();
    std::vector<int> used(writers.size(), 0);
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 rng(seed);
        const bool stream = seed % 2 == 0;
        Bitmap* bitmap = nullptr;
        Bitmap** slot = seed % 3 == 0 ? nullptr : &bitmap;
        std::unique_ptr<CItem> item;
        const auto segments = seed % 4 < 2 ? pathtest::ThreeSegments() : std::vector<std::vector<PointF>>{{{0, 0}, {80, 40}}};
        const std::vector<int> starts = segments.size() == 3 ? std::vector<int>{30, 30, 4} : std::vector<int>{30};
        if (stream)
            item.reset(pathtest::NewStream(segments, starts, std::vector<int>(starts.size(), 6), slot));
        else
            item.reset(pathtest::NewPath(segments, starts, slot));
        for (int step = 0; step < 30; ++step) {
            const size_t row = rng() % writers.size();
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + writers[row].name);
            item->GetBounds(false);  // a remembered box from before the write
            writers[row].write(*item, rng);
            ++used[row];
            ASSERT_EQ(KeptGrowth(*item), PlainGrowth(*item));
            // A copy (a new path: nothing remembered) handed the same widths as whole lists.
            std::unique_ptr<CItem> fresh(item->Clone());
            fresh->SetPathStartWidths(item->GetPathStartWidths());
            fresh->SetPathEndWidths(item->GetPathEndWidths());
            EXPECT_TRUE(item->GetBounds(false).Equals(fresh->GetBounds(false)));
        }
        item.reset();
        delete bitmap;
    }
    for (size_t row = 0; row < writers.size(); ++row)
        EXPECT_GT(used[row], 10) << writers[row].name;
}
