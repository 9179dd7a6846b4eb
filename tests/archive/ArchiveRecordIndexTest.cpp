// The index of a store's records answers for each record loaded whether it holds the very bytes
// its item stored: the answer equals a plain comparison of the two records, whatever changed,
// grew, shrank or moved between the store and the bytes loaded, with the bytes compared ahead at
// their stored places or not.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "archive/files/XMLArchive.h"

namespace {

struct Records {
    std::vector<std::vector<std::uint8_t>> lists[2];   // each list's records, in order
};

// Two lists of records of 1 to 60 bytes (a few of 5,000), with a few bytes before each list.
Records MakeRecords(std::mt19937& random)
{
    Records out;
    for (auto& list : out.lists) {
        const std::size_t count = 200 + random() % 400;
        for (std::size_t i = 0; i < count; ++i) {
            std::vector<std::uint8_t> record(random() % 50 == 0 ? 5000 : 1 + random() % 60);
            for (std::uint8_t& b : record)
                b = static_cast<std::uint8_t>(random() % 4);   // few values: equal runs are common
            list.push_back(std::move(record));
        }
    }
    return out;
}

// The records laid out after a header of 7 bytes before each list; each record's place.
std::vector<std::uint8_t> Lay(const Records& records, std::vector<std::size_t> (&at)[2])
{
    std::vector<std::uint8_t> bytes;
    for (int l = 0; l < 2; ++l) {
        bytes.insert(bytes.end(), 7, static_cast<std::uint8_t>(9 + l));
        at[l].clear();
        for (const auto& record : records.lists[l]) {
            at[l].push_back(bytes.size());
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
    }
    return bytes;
}

} // namespace

TEST(ArchiveRecordIndex, AnUnchangedRecordIsOneWhoseBytesEqualTheStoredOnes)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const Records stored = MakeRecords(random);
        std::vector<std::size_t> storedAt[2];
        const std::vector<std::uint8_t> storedBytes = Lay(stored, storedAt);
        // the items are the records' addresses in the stored form
        std::vector<const void*> items[2];
        for (int l = 0; l < 2; ++l)
            for (const auto& record : stored.lists[l])
                items[l].push_back(&record);
        CArchiveRecordIndex index;
        for (int l = 0; l < 2; ++l) {
            ASSERT_TRUE(index.BeginList(&stored.lists[l], storedAt[l].empty() ? 0 : storedAt[l].front(), items[l]));
            for (std::size_t i = 0; i < stored.lists[l].size(); ++i)
                index.SetLength(i, stored.lists[l][i].size());
            index.EndList();
        }
        ASSERT_TRUE(index.Prepare(storedBytes.data(), storedBytes.size()));

        // the loaded form: a few records changed in one byte (first, last or any, a long one's last), grown by
        // a byte or cut by one, a boundary between two moved, and the last list's tail cut off
        Records loaded = stored;
        const std::size_t changes = random() % 12;
        for (std::size_t c = 0; c < changes; ++c) {
            auto& list = loaded.lists[random() % 2];
            const std::size_t i = random() % list.size();
            auto& record = list[i];
            switch (random() % 7) {
            case 0: record.front() ^= 1; break;
            case 1: record.back() ^= 2; break;
            case 2: record[random() % record.size()] ^= 3; break;
            case 3: record.push_back(static_cast<std::uint8_t>(random() % 4)); break;
            case 4:
                if (record.size() > 1)
                    record.pop_back();
                break;
            case 5: {
                // the last byte of a long record
                auto long_ = std::find_if(list.begin(), list.end(), [](const auto& r) { return r.size() > 1000; });
                if (long_ != list.end())
                    long_->back() ^= 1;
                break;
            }
            default:
                // the boundary moves: the bytes stay as stored, the records do not
                if (i + 1 < list.size() && list[i + 1].size() > 1) {
                    record.push_back(list[i + 1].front());
                    list[i + 1].erase(list[i + 1].begin());
                }
                break;
            }
        }
        std::vector<std::size_t> loadedAt[2];
        std::vector<std::uint8_t> loadedBytes = Lay(loaded, loadedAt);
        if (random() % 3 == 0)
            loadedBytes.resize(loadedBytes.size() - std::min<std::size_t>(loadedBytes.size(), random() % 300));

        // half the runs compare the bytes at their stored places ahead
        if (seed % 2 == 0)
            index.CompareAhead(loadedBytes.data(), loadedBytes.size());

        std::size_t passed = 0, expectedPassed = 0, unequal = 0;
        for (int l = 0; l < 2; ++l)
            for (std::size_t i = 0; i < loaded.lists[l].size(); ++i) {
                const std::size_t at = loadedAt[l][i];
                if (at >= loadedBytes.size())
                    break;
                const std::size_t n = loadedBytes.size() - at;
                const std::size_t length = stored.lists[l][i].size();
                const bool same = length <= n
                                  && std::memcmp(storedBytes.data() + storedAt[l][i], loadedBytes.data() + at, length) == 0;
                const std::size_t answer = index.UnchangedRecord(&stored.lists[l], items[l][i], loadedBytes.data() + at, n);
                EXPECT_EQ(answer, same ? length : 0) << "list " << l << " record " << i;
                passed += answer != 0 ? 1 : 0;
                expectedPassed += same ? 1 : 0;
                unequal += same ? 0 : 1;
            }
        EXPECT_EQ(index.PassedOverRecords(), expectedPassed);
        EXPECT_EQ(passed, expectedPassed);
        if (changes > 3) {
            EXPECT_GT(unequal, 0u);
        }
    }
}
