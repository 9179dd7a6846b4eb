// The pattern every sub-record follows (guarded copy, merge, comparison, setters, reset, storage
// in every archive form), checked field by field from each sub-record's table.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "SubRecordTables.h"

using namespace records_test;

namespace {

// Declared without a general definition, so a type that lacks a specialization fails to link. A
// new sub-record needs a specialization here and an entry in SubRecordTypes.
template <class T> FieldTable<T> FieldsOf();
template <> FieldTable<CPropertySolidFill> FieldsOf() { return SolidFillFields(); }
template <> FieldTable<CPropertyTexture> FieldsOf() { return TextureFields(); }
template <> FieldTable<CPropertyOutline> FieldsOf() { return OutlineFields(); }
template <> FieldTable<CPropertyShadow> FieldsOf() { return ShadowFields(); }
template <> FieldTable<CPropertySoftEdge> FieldsOf() { return SoftEdgeFields(); }
template <> FieldTable<CPropertyImage> FieldsOf() { return ImageFields(); }
template <> FieldTable<CPropertyEdge> FieldsOf() { return EdgeFields(); }
template <> FieldTable<CPropertyFont> FieldsOf() { return FontFields(); }
template <> FieldTable<CPropertyRoof> FieldsOf() { return RoofFields(); }
template <> FieldTable<CPropertyWallEdge> FieldsOf() { return WallEdgeFields(); }

template <class T>
class SubRecordPattern : public ::testing::Test {};

using SubRecordTypes = ::testing::Types<CPropertySolidFill, CPropertyTexture, CPropertyOutline, CPropertyShadow,
    CPropertySoftEdge, CPropertyImage, CPropertyEdge, CPropertyFont, CPropertyRoof, CPropertyWallEdge>;
// Instantiates each TYPED_TEST below once per listed type, with TypeParam as the record.
TYPED_TEST_SUITE(SubRecordPattern, SubRecordTypes);

TYPED_TEST(SubRecordPattern, FlagWordStartsAt0xFFFFAndResetsThere)
{
    TypeParam r;
    EXPECT_EQ(r.m_flags, 0xFFFFU);
    // Cleared first, since a new record already holds 0xFFFF and a reset that did nothing would
    // pass.
    r.m_flags = 0;
    r.ResetFlags();
    EXPECT_EQ(r.m_flags, 0xFFFFU);
}

TYPED_TEST(SubRecordPattern, EachSetterSetsItsOwnBitOnly)
{
    for (const auto& f : FieldsOf<TypeParam>()) {
        TypeParam r;
        // Starting from an empty word, the bit found after the change must come from the setter
        // itself.
        r.m_flags = 0;
        f.change(r);
        EXPECT_EQ(r.m_flags, f.bit) << f.name;
        // The word holds just the field's bit, so the extra 0x8000 shows that one shared bit is
        // enough and not all bits asked for are needed. The inverted mask shares none and is
        // refused.
        EXPECT_TRUE(r.IsEditingAllowed(f.bit | 0x8000U)) << f.name;
        EXPECT_FALSE(r.IsEditingAllowed(~f.bit)) << f.name;
    }
}

TYPED_TEST(SubRecordPattern, GuardedCopyCopiesFlaggedValuesOnly)
{
    ExpectGuardedCopyPerBit(FieldsOf<TypeParam>(), &TypeParam::m_flags);
}

TYPED_TEST(SubRecordPattern, GuardedCopyWithEveryBitCopiesEverything)
{
    const auto fields = FieldsOf<TypeParam>();
    const TypeParam source = ChangedRecord(fields);
    // Starts with default values, so the changed ones can come from the assignment alone.
    TypeParam target;
    target = source;
    ExpectSameFields(fields, target, source, "copy with every bit");
}

TYPED_TEST(SubRecordPattern, MergeClearsTheBitOfTheDifferingFieldOnly)
{
    ExpectMergePerField(FieldsOf<TypeParam>(), &TypeParam::m_flags, 0xFFFFU);
}

TYPED_TEST(SubRecordPattern, MergeKeepsClearedBitsCleared)
{
    TypeParam mine;
    // The fields are equal and the other word is full, so the merge has no reason to clear a bit
    // and must not restore the missing ones either: 0x3 stays 0x3.
    mine.m_flags = 0x3;
    const TypeParam other;
    mine + other;
    EXPECT_EQ(mine.m_flags, 0x3U);
}

TYPED_TEST(SubRecordPattern, ComparisonSeesEveryFieldAndTheFlagWord)
{
    ExpectComparePerField(FieldsOf<TypeParam>(), &TypeParam::m_flags);
}

TYPED_TEST(SubRecordPattern, StoresAndLoadsEveryValueInEveryForm)
{
    const auto fields = FieldsOf<TypeParam>();
    // Not const, because Serialize is used for storing as well as for loading.
    TypeParam stored = ChangedRecord(fields);
    for (Form form : kAllForms) {
        // A new record for each form, so that values loaded through one form cannot hide a failure
        // in the next.
        TypeParam loaded;
        int after = 0;
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                stored.Serialize(ar, 0, 27);
                // A marker behind the record: in the binary form, a load that used too many or too
                // few bytes would not find 4711 here.
                ar.AddAttribute(XMLAttributeVLT::Level, 4711);
            },
            [&](CXMLArchive& ar) {
                loaded.Serialize(ar, 0, 27);
                ar.LoadAttribute(XMLAttributeVLT::Level, after);
            });
        ExpectSameFields(fields, loaded, stored, FormName(form));
        EXPECT_EQ(after, 4711) << "the value after the sub-record, " << FormName(form);
    }
}

}  // namespace
