#pragma once
// Table-driven checks of the flag rules shared by the sub-records and records: one row per field
// with its flag bit, a change away from the default, and an exact comparison of the field.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace records_test {

template <class T>
struct Field {
    const char* name;
    unsigned int bit;  // the field's flag bit (0: no bit)
    std::function<void(T&)> change;  // moves the field away from its default value
    std::function<bool(const T&, const T&)> same;  // the two fields are exactly equal
};

template <class T>
using FieldTable = std::vector<Field<T>>;

// A record with every field changed.
template <class T>
T ChangedRecord(const FieldTable<T>& fields)
{
    T record;
    for (const auto& f : fields)
        f.change(record);
    return record;
}

// Every field is exactly equal in both records.
template <class T>
void ExpectSameFields(const FieldTable<T>& fields, const T& a, const T& b, const char* what)
{
    for (const auto& f : fields)
        EXPECT_TRUE(f.same(a, b)) << what << ": field " << f.name;
}

// The guarded copy from a source whose flag word holds one field's bit copies that field (and
// the fields sharing its bit) and no other; the target's flag word becomes the source's.
template <class T, class Flags>
void ExpectGuardedCopyPerBit(const FieldTable<T>& fields, Flags T::*flagWord)
{
    T source = ChangedRecord(fields);
    for (const auto& f : fields) {
        if (f.bit == 0)
            continue;
        source.*flagWord = f.bit;
        T target;
        target = source;
        EXPECT_EQ(target.*flagWord, static_cast<Flags>(f.bit)) << f.name;
        for (const auto& g : fields) {
            if (g.bit == 0)
                continue;
            EXPECT_EQ(g.same(target, source), g.bit == f.bit) << "copy under " << f.name << ": field " << g.name;
        }
    }
}

// Merging with a record that differs in one field clears that field's bit only, and changes no
// value.
template <class T, class Flags>
void ExpectMergePerField(const FieldTable<T>& fields, Flags T::*flagWord, Flags allSet)
{
    for (const auto& f : fields) {
        if (f.bit == 0)
            continue;
        T mine;
        T other;
        f.change(other);
        mine + other;
        EXPECT_EQ(mine.*flagWord, static_cast<Flags>(allSet & ~static_cast<Flags>(f.bit))) << f.name;
        ExpectSameFields(fields, mine, T(), "merge keeps values");
    }
    T mine;
    const T other;
    mine + other;
    EXPECT_EQ(mine.*flagWord, allSet) << "equal records keep every bit";
}

// Two records differing in one field are unequal; so are two differing in their flag word only.
template <class T, class Flags>
void ExpectComparePerField(const FieldTable<T>& fields, Flags T::*flagWord)
{
    EXPECT_TRUE(T() == T());
    for (const auto& f : fields) {
        T a;
        T b;
        f.change(b);
        b.*flagWord = a.*flagWord;
        EXPECT_FALSE(a == b) << f.name;
    }
    T a;
    T b;
    b.*flagWord = 0;
    EXPECT_FALSE(a == b) << "flag words";
}

}  // namespace records_test
