// The roof styles each building kind offers and the mappings between their entries, the stored
// roof type and a preset's roof type, as one table over the nine kinds and one beyond them.
#include <gtest/gtest.h>
#include <string>

#include "panels/city/RoofStyles.h"

namespace {

std::string Joined(const std::vector<const char*>& names)
{
    std::string all;
    for (const char* name : names)
        all += (all.empty() ? "" : ",") + std::string(name);
    return all;
}

} // namespace

TEST(RoofStyles, EntriesTypesAndAllowedRoofsPerBuildingKind)
{
    const struct {
        int kind;
        const char* names;
        RoofType ofEntry[5];       // entries 0-3 and -1 (none selected)
        int entryForType[4];       // Gable, Hip, Simple Hip, Mansard when the list is refilled
        int entryShown[4];         // the entry that shows each stored type
        bool allowed[4];
    } kinds[] = {
        {0, "Gable,Hip,Simple Hip,Mansard", {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 2, 3}, {0, 1, 2, 3}, {true, true, true, true}},
        {1, "Gable,Hip,Simple Hip,Mansard", {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 2, 3}, {0, 1, 2, 3}, {true, true, true, true}},
        {2, "Gable,Hip,Simple Hip,Mansard", {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 2, 3}, {0, 1, 2, 3}, {true, true, true, true}},
        {3, "Gable,Hip", {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 0, 0}, {0, 1, -1, -1}, {true, true, false, false}},
        {4, "Gable,Hip,Simple Hip,Mansard", {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 2, 3}, {0, 1, 2, 3}, {true, true, true, true}},
        {5, "Gable", {ROOF_TYPE_GABLE, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 0, 0, 0}, {0, -1, -1, -1}, {true, false, false, false}},
        {6, "Gable,Hip,Mansard", {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 0, 2}, {0, 1, 2, 2}, {true, true, false, true}},
        {7, "Gable", {ROOF_TYPE_GABLE, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 0, 0, 0}, {0, -1, -1, -1}, {true, false, false, false}},
        {8, "Gable,Simple Hip,Mansard", {ROOF_TYPE_GABLE, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 1, 2}, {0, 1, 1, 2}, {true, false, true, true}},
        // buildings of several kinds
        {9, "Gable,Hip,Simple Hip,Mansard", {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD, ROOF_TYPE_GABLE},
         {0, 1, 2, 3}, {0, 1, 2, 3}, {true, true, true, true}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(Joined(RoofStyleNames(k.kind)), k.names);
        for (int entry = 0; entry < 4; ++entry)
            EXPECT_EQ(RoofTypeOfEntry(k.kind, entry), k.ofEntry[entry]) << "entry " << entry;
        EXPECT_EQ(RoofTypeOfEntry(k.kind, -1), k.ofEntry[4]);
        for (int type = 0; type < 4; ++type) {
            EXPECT_EQ(RoofEntryForType(k.kind, type), k.entryForType[type]) << "type " << type;
            EXPECT_EQ(RoofEntryShown(k.kind, type), k.entryShown[type]) << "type " << type;
            EXPECT_EQ(RoofTypeAllowed(k.kind, type), k.allowed[type]) << "type " << type;
        }
        // a refilled list never lands a roof outside the kind's list, and lands an allowed one
        // on itself
        const int entries = int(RoofStyleNames(k.kind).size());
        for (int type = 0; type < 4; ++type) {
            const int entry = RoofEntryForType(k.kind, type);
            EXPECT_LT(entry, entries);
            if (RoofTypeAllowed(k.kind, type)) {
                EXPECT_EQ(RoofTypeOfEntry(k.kind, entry), type) << "type " << type;
            }
        }
    }
    EXPECT_EQ(RoofEntryForType(0, 7), 0) << "a type without a name";
}
