// Long runs of records stored in parts straight into the places their parts took in the last
// store into the same buffer: the bytes are always those of the plain store, record after record
// on one thread, whatever the records did in between.
#include "ArchiveTestSupport.h"
#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include "gdiplus/Matrix.h"

namespace {

// A snapshot of three lists of records and a few values between them. Record i of a list stores
// its length in values, each a number from the list's seed, the record and the value's index,
// then its text (the first list's records), its path (none for a null one) and one more value.
struct PlacesMap {
    PlacesMap()
    {
        for (auto& list : paths)
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i] = Polyline(static_cast<float>(i), 1 + static_cast<int>(i % 4));
    }
    static std::unique_ptr<Gdiplus::GraphicsPath> Polyline(float x, int points)
    {
        auto path = std::make_unique<Gdiplus::GraphicsPath>();
        std::vector<Gdiplus::PointF> at;
        for (int k = 0; k < points; ++k)
            at.emplace_back(x + static_cast<float>(k), static_cast<float>(k * k));
        if (points > 0)
            path->AddLines(at.data(), points);
        return path;
    }
    std::vector<std::vector<int>> lengths{std::vector<int>(200, 3), std::vector<int>(37, 1), std::vector<int>(120, 2)};
    std::vector<std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>> paths = [] {
        std::vector<std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>> p(3);
        p[0].resize(200);
        p[2].resize(120);
        return p;
    }();
    std::vector<wxString> texts = [] {
        std::vector<wxString> t(200);
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = i % 7 == 0 ? wxString() : wxString::Format("record %zu", i);
        return t;
    }();
    std::vector<int> seeds{1, 2, 3};
    int throwAt = -1;   // a record of the first list whose store throws

    void Store(CXMLArchive& ar) const
    {
        ar.AddAttribute(XMLAttributeVLT::Level, 77);
        for (std::size_t l = 0; l < lengths.size(); ++l) {
            ar.AddChildrenCount(static_cast<int>(lengths[l].size()));
            ar.StoreRecords(lengths[l].size(), 2, 0, [this, l](CXMLArchive& into, std::size_t i) {
                if (l == 0 && static_cast<int>(i) == throwAt)
                    throw std::runtime_error("record");
                for (int k = 0; k < lengths[l][i]; ++k)
                    into.AddAttribute(XMLAttributeVLT::Level, seeds[l] * 1000003 + static_cast<int>(i) * 131 + k);
                if (l == 0 && i < texts.size())
                    into.AddAttribute(XMLAttributeVLT::Text, texts[i], 0);
                if (i < paths[l].size()) {
                    into.SavePathToArchive(paths[l][i].get());
                    into.AddAttribute(XMLAttributeVLT::Level, static_cast<int>(i));
                }
            });
            ar.AddAttribute(XMLAttributeVLT::Show, l % 2 == 0);
        }
    }
    std::vector<std::uint8_t> Plain() const
    {
        CXMLArchive::SetRecordParts(1);
        std::vector<std::uint8_t> bytes;
        {
            CXMLArchive ar(bytes, true);
            Store(ar);
            EXPECT_TRUE(ar.Close());
        }
        return bytes;
    }
};

struct PartsReset {
    ~PartsReset() { CXMLArchive::SetRecordParts(0); }
};

} // namespace

// Each step of seeded edits is stored into one buffer with the places of the step before, and
// compared with the plain store: records keeping their sizes, one growing or shrinking at the
// first and the last record of a part, in the first and the last part, growth past the buffer's
// end, a list that gains records (and the lists after it moving), lists going empty and coming
// back, records of no bytes, a store that throws half way; paths that move (and move back), made
// again alike, swapped with one of the same size, gaining points, of no points or none, and the
// buffer written over by others, its bytes forgotten; texts changed in place (the same
// characters' memory), growing, going empty and coming back, swapped. With one thread (never in
// parts), and with 2, 4 and 12, the helpers taking every part but the first or whoever comes
// first, each run three times. Every path the store names as left where the store before left it
// has those very bytes there.
TEST(ArchivePartPlaces, StoresIntoThePlacesOfTheLastStoreGiveThePlainBytes)
{
    PartsReset reset;
    struct Setting {
        int threads;
        std::size_t ownParts;
    };
    const Setting settings[] = {{1, 0}, {2, 1}, {4, 0}, {4, 1}, {12, 0}, {12, 1}};
    for (const Setting& setting : settings) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(testing::Message() << setting.threads << " threads, own parts " << setting.ownParts
                                            << ", round " << round);
            std::mt19937 random(8100u + static_cast<unsigned>(setting.threads * 10 + round));
            PlacesMap map;
            // parts of the first list: 200 records in min(100, 4 * threads) parts
            const std::size_t parts = std::min<std::size_t>(100, 4 * static_cast<std::size_t>(setting.threads));
            const auto partBegin = [&](std::size_t p) { return 200 * p / parts; };
            std::vector<int>& first = map.lengths[0];
            auto& firstPaths = map.paths[0];
            ArchiveBytes buffer;
            CArchivePartPlaces places;
            std::size_t passedOver = 0;   // paths found where the store before left them
            const auto move = [](Gdiplus::GraphicsPath& path, float dx) {
                Gdiplus::Matrix m;
                m.Translate(dx, 0);
                path.Transform(&m);
            };
            const std::vector<std::pair<const char*, std::function<void()>>> edits{
                {"the same again", [] {}},
                {"values change", [&] { map.seeds[0] += 5; }},
                {"grows at a part's first record", [&] { first[partBegin(1)] += 4; }},
                {"grows at a part's last record", [&] { first[partBegin(2) - 1] += 1; }},
                {"shrinks in the middle", [&] { first[100] = 0; }},
                {"shrinks, then one after grows as much", [&] {
                     first[partBegin(1) + 1] -= 2;
                     first[partBegin(3)] += 2;
                 }},
                {"shrinks, then one after grows more", [&] {
                     first[10] -= 1;
                     first[150] += 3;
                 }},
                {"the first part grows", [&] { first[0] += 7; }},
                {"the last part grows past the buffer", [&] { first.back() += 40000; }},
                {"the last part shrinks back", [&] { first.back() = 1; }},
                {"the middle list gains records", [&] { map.lengths[1].resize(60, 4); }},
                {"the middle list goes empty", [&] { map.lengths[1].clear(); }},
                {"records of no bytes", [&] { std::fill(map.lengths[2].begin(), map.lengths[2].end(), 0); }},
                {"one of them grows", [&] { map.lengths[2][61] = 5; }},
                {"the lists come back", [&] {
                     map.lengths[1].assign(37, 1);
                     map.lengths[2].assign(120, 2);
                 }},
                {"a store throws", [&] { map.throwAt = 170; }},
                {"after the throw", [&] { map.throwAt = -1; }},
                {"the same after it", [] {}},
                {"a path moves", [&] { move(*firstPaths[57], 3); }},
                {"a path moves back", [&] { move(*firstPaths[57], -3); }},
                {"a path made again with the same points", [&] { firstPaths[58] = PlacesMap::Polyline(58, 3); }},
                {"paths of the same size swap places", [&] { std::swap(firstPaths[4], firstPaths[8]); }},
                {"a path gains points", [&] { firstPaths[90]->AddLine(0.0f, 0.0f, 5.0f, 5.0f); }},
                {"a path of no points, and none", [&] {
                     firstPaths[120] = std::make_unique<Gdiplus::GraphicsPath>();
                     firstPaths[121].reset();
                 }},
                {"the middle list's values change", [&] { map.seeds[1] += 1; }},
                {"a text changes in place", [&] { map.texts[57][0] = 'Q'; }},
                {"a text grows", [&] { map.texts[10] += " and more"; }},
                {"a text goes empty", [&] { map.texts[121].clear(); }},
                {"it comes back", [&] { map.texts[121] = "back"; }},
                {"texts swap", [&] { std::swap(map.texts[4], map.texts[9]); }},
                {"a text and the path after it change", [&] {
                     map.texts[60][1] = 'Z';
                     move(*firstPaths[60], 2);
                 }},
                {"the buffer is written over, and its bytes forgotten", [&] {
                     std::fill(buffer.begin(), buffer.end(), std::uint8_t(0xA5));
                     places.ForgetBytes();
                 }},
                {"the last list's paths move", [&] {
                     for (std::size_t i = 0; i < map.paths[2].size(); i += 3)
                         move(*map.paths[2][i], 0.5f);
                 }},
            };
            std::vector<std::pair<const char*, std::function<void()>>> steps = edits;
            for (int i = 0; i < 12; ++i) {
                // seeded size changes anywhere in the three lists
                steps.push_back({"seeded sizes", [&] {
                                     for (int k = 0; k < 3; ++k) {
                                         std::vector<int>& list = map.lengths[random() % 3];
                                         if (!list.empty())
                                             list[random() % list.size()] = static_cast<int>(random() % 6);
                                         wxString& text = map.texts[random() % map.texts.size()];
                                         if (random() % 2 == 0 && !text.empty())
                                             text[0] = wxUniChar('a' + static_cast<int>(random() % 26));
                                         else if (random() % 2 == 0)
                                             text = wxString('x', random() % 12);
                                         auto& paths = map.paths[random() % 2 == 0 ? 0 : 2];
                                         auto& path = paths[random() % paths.size()];
                                         if (random() % 3 == 0)
                                             path = PlacesMap::Polyline(1.0f, static_cast<int>(random() % 5));
                                         else if (path)
                                             move(*path, 1.0f);
                                     }
                                 }});
            }
            for (const auto& [name, edit] : steps) {
                SCOPED_TRACE(name);
                edit();
                const std::vector<std::uint8_t> plain = map.throwAt < 0 ? map.Plain() : std::vector<std::uint8_t>();
                CXMLArchive::SetRecordParts(setting.threads, 2, setting.ownParts);
                const std::vector<std::uint8_t> before(buffer.begin(), buffer.end());
                std::size_t stored = 0;
                bool threw = false;
                try {
                    CXMLArchive ar(buffer, true, &places);
                    map.Store(ar);
                    EXPECT_TRUE(ar.Close());
                    stored = ar.GetStoredSize();
                } catch (const std::runtime_error&) {
                    threw = true;
                }
                ASSERT_EQ(threw, map.throwAt >= 0);
                if (threw)
                    continue;
                ASSERT_EQ(stored, plain.size());
                ASSERT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin()));
                // where the store says it left the bytes of the one before, they are there
                std::vector<CArchivePartPlaces::KeptPart> kept;
                places.FindKeptParts(kept);
                for (const CArchivePartPlaces::KeptPart& part : kept)
                    for (std::size_t m = 0; m < part.count; ++m) {
                        const CArchivePartPlaces::PathMark& mark = part.marks[m];
                        if (!mark.passed)
                            continue;
                        const std::size_t at = part.start + mark.at, n = CArchivePartPlaces::PathBytes(mark.points);
                        ASSERT_LE(at + n, std::min(part.end, before.size()));
                        ASSERT_TRUE(std::equal(before.begin() + long(at), before.begin() + long(at + n),
                                               buffer.begin() + long(at)))
                            << "bytes at " << at;
                        ++passedOver;
                    }
            }
            if (setting.threads > 1) {
                EXPECT_GT(passedOver, 0u);
            }
        }
    }
}
