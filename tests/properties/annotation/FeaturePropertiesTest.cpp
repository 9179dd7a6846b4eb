// The feature record: defaults, the guarded copy (the artwork's three strings under one bit, the
// fill list replaced whole), merge, comparison with the main flag word and light blocking,
// IsOnlyNameDif, reset, and storage: the ink from 0.21 (older colourised files blend
// additively), the lists and stroke from 0.22, the list name from 0.25, and fill-list counts
// bounded by the data and capped.
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/annotation/FeatureProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

using Entries = std::vector<CFeatureListEntry>;

}  // namespace

// Readable entries in failure messages.
static void PrintTo(const CFeatureListEntry& e, std::ostream* os)
{
    *os << "{" << e.artSet.utf8_string() << ", " << e.category.utf8_string() << ", " << e.fileName.utf8_string() << "}";
}

namespace {

// Arguments run from art set to file name, the reverse of the order in which a binary file stores
// the three strings.
CFeatureListEntry Entry(const char* artSet, const char* category, const char* fileName)
{
    CFeatureListEntry entry;
    entry.artSet = artSet;
    entry.category = category;
    entry.fileName = fileName;
    return entry;
}

// The change is code written against a parameter named f, and the member is pasted behind a. and
// b., so it may be a field or a getter call. Commas in the change must stand inside parentheses,
// as in the fill list row, or the preprocessor would split it into further arguments.
#define FEATURE_FIELD(name, bit, change, member)                                                             \
    {                                                                                                        \
        name, bit, [](CFeatureProperties& f) { change; },                                                    \
            [](const CFeatureProperties& a, const CFeatureProperties& b) { return a.member == b.member; }    \
    }

// Name, stroke and light blocking have no row: the first two have flag words of their own, and
// light blocking goes under 0x80000000, which has its own test. ChangedFeature sets these three
// separately.
FieldTable<CFeatureProperties> FeatureFields()
{
    // Rows that assign a member leave the flag word alone, while those that call a setter also set
    // the field's bit. A test that needs a bit clear must clear it after the change.
    return {
        FEATURE_FIELD("artwork", 0x800, f.m_image = Entry("Eastern Set", "Trees", "Oak.png"), m_image),
        FEATURE_FIELD("opacity", 0x4, f.m_opacity = 55, m_opacity),
        FEATURE_FIELD("scale", 0x8, f.m_scale = 1.5, m_scale),
        FEATURE_FIELD("angle", 0x10, f.m_angle = 45.0, m_angle),
        FEATURE_FIELD("colour", 0x20, f.m_color = Color(0xFF112233U), m_color.GetValue()),
        FEATURE_FIELD("colorize", 0x40, f.m_colorize = true, m_colorize),
        FEATURE_FIELD("flip horizontal", 0x80, f.m_flipH = true, m_flipH),
        FEATURE_FIELD("flip vertical", 0x100, f.m_flipV = true, m_flipV),
        FEATURE_FIELD("fill spacing", 0x200, f.m_fillSpacing = 150, m_fillSpacing),
        FEATURE_FIELD("fill type", 0x400, f.m_fillType = FEATURE_FILL_TYPE_BRICK, m_fillType),
        FEATURE_FIELD("ink opacity", 0x1000, f.SetInkOpacity(40), GetInkOpacity()),
        FEATURE_FIELD("ink blend mode", 0x2000, f.SetInkBlendMode(BLEND_MODE_ALPHA), GetInkBlendMode()),
        FEATURE_FIELD("multi-image", 0x4000, f.SetMultipleImage(true), GetMultipleImage()),
        FEATURE_FIELD("multi-image mode", 0x8000, f.SetMultipleMode(FEATURE_LIST_MODE_IN_ORDER), GetMultipleMode()),
        FEATURE_FIELD("fill list", 0x10000,
            f.SetFillImageArray({Entry("Eastern Set", "Trees", "Oak.png"), Entry("Eastern Set", "Trees", "Elm.png")}),
            GetFillImageArray()),
        FEATURE_FIELD("fill list name", 0x20000, f.SetFillListName("Forest"), GetFillListName()),
    };
}

#undef FEATURE_FIELD

// Every value changed from the defaults, every flag set.
CFeatureProperties ChangedFeature()
{
    // Starts with a change for every table row, then adds the parts that no row covers. A new
    // field without a row would keep its default here, and the storage tests built on this record
    // could not notice its loss.
    CFeatureProperties f = ChangedRecord(FeatureFields());
    f.m_name.SetName("Campfire");
    f.m_stroke.Set(true, 6, 80, Color(0x80FF00FFU));
    f.SetLightBlocking(true);
    return f;
}

// Most values are checked twice, against CDefaults and against a literal. The first fails when the
// record stops following the defaults, the second when the default itself moves.
TEST(FeatureProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CFeatureProperties f;
    EXPECT_EQ(f.GetItemType(), ITEM_FEATURE);
    // The main word has 32 bits set, while name and stroke have 16-bit patterns of their own.
    EXPECT_EQ(f.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(f.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(f.m_name.GetName().empty());
    EXPECT_FALSE(f.IsLightBlocking());
    EXPECT_EQ(f.m_image.artSet, "Zovud Uzudazo Dediz");
    EXPECT_EQ(f.m_image.category, "Other Symbols");
    EXPECT_EQ(f.m_image.fileName, "Fire.png");
    EXPECT_EQ(f.m_opacity, d.featureOpacity);
    EXPECT_EQ(f.m_opacity, 100);
    EXPECT_EQ(f.m_scale, d.featureScale);
    EXPECT_EQ(f.m_scale, 1.0);
    EXPECT_EQ(f.m_angle, d.featureAngle);
    EXPECT_EQ(f.m_angle, 0.0);
    EXPECT_EQ(f.m_color, d.featureColor);
    EXPECT_EQ(f.m_color.GetValue(), 0xFF502800U);
    EXPECT_EQ(f.m_colorize, d.featureColorize);
    EXPECT_FALSE(f.m_colorize);
    EXPECT_EQ(f.m_flipH, d.featureFlipH);
    EXPECT_EQ(f.m_flipV, d.featureFlipV);
    EXPECT_FALSE(f.m_flipH || f.m_flipV);
    EXPECT_EQ(f.m_stroke.GetShow(), d.featureShadowShow);
    EXPECT_FALSE(f.m_stroke.GetShow());
    EXPECT_EQ(f.m_stroke.GetSize(), d.featureShadowSize);
    // The record gives its stroke values of its own: a shadow by itself is shown, has size 5 and
    // opaque white.
    EXPECT_EQ(f.m_stroke.GetSize(), 4);
    EXPECT_EQ(f.m_stroke.GetOpacity(), d.featureShadowOpacity);
    EXPECT_EQ(f.m_stroke.GetColor(), d.featureShadowColor);
    EXPECT_EQ(f.m_stroke.GetColor().GetValue(), 0x00FFFFFFU) << "the stroke's colour has alpha 0";
    EXPECT_EQ(f.m_stroke.m_flags, 0xFFFFU);
    EXPECT_EQ(f.m_fillSpacing, d.featureFillSpacing);
    EXPECT_EQ(f.m_fillSpacing, 100);
    EXPECT_EQ(f.m_fillType, d.featureType);
    EXPECT_EQ(f.m_fillType, FEATURE_FILL_TYPE_SCATTER);
    EXPECT_EQ(f.GetInkOpacity(), d.featureOpacity2);
    EXPECT_EQ(f.GetInkOpacity(), 100);
    EXPECT_EQ(f.GetInkBlendMode(), d.featureColorBlendMode);
    EXPECT_EQ(f.GetInkBlendMode(), BLEND_MODE_MULTIPLY);
    EXPECT_EQ(f.GetMultipleImage(), d.featureMultiImage);
    EXPECT_FALSE(f.GetMultipleImage());
    EXPECT_EQ(f.GetMultipleMode(), d.featureMultiImageMode);
    EXPECT_EQ(f.GetMultipleMode(), FEATURE_LIST_MODE_RANDOM);
    EXPECT_TRUE(f.GetFillImageArray().empty());
    EXPECT_EQ(f.GetFillListName(), d.featureText);
    EXPECT_EQ(f.GetFillListName(), "MyFeatures");

    // Copy construction ignores the flag bits, unlike assignment, which takes a value only under
    // its bit.
    const CFeatureProperties copy(ChangedFeature());  // the memberwise copy keeps everything
    EXPECT_EQ(copy.GetFillImageArray().size(), 2U);
    EXPECT_TRUE(copy == ChangedFeature());
}

// Runs the three generic checks over one table, so a new field needs only a new row to be covered
// by copy, merge and comparison.
TEST(FeatureProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = FeatureFields();
    // The record also carries the flag words of its name and stroke, so the helpers are told to
    // work on the main one.
    ExpectGuardedCopyPerBit(fields, MainFlags<CFeatureProperties>());
    ExpectMergePerField(fields, MainFlags<CFeatureProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CFeatureProperties>());
}

// Each accessor must set exactly the bit under which its value is copied; otherwise a change made
// through it would be lost in a guarded copy.
TEST(FeatureProperties, AccessorsSetTheirBits)
{
    struct Case {
        const char* what;
        void (*set)(CFeatureProperties&);
        unsigned long long bit;
    };
    // Setting an empty list and clearing the list both leave no entries, but only
    // SetFillImageArray sets bit 0x10000. ClearFillImageArray leaves the flag word as it was, so
    // after it the empty list is copied only if the bit was already set.
    const Case cases[] = {
        {"ink opacity", [](CFeatureProperties& f) { f.SetInkOpacity(5); }, 0x1000},
        {"ink blend mode", [](CFeatureProperties& f) { f.SetInkBlendMode(BLEND_MODE_ADDITIVE); }, 0x2000},
        {"multi-image", [](CFeatureProperties& f) { f.SetMultipleImage(true); }, 0x4000},
        {"multi-image mode", [](CFeatureProperties& f) { f.SetMultipleMode(FEATURE_LIST_MODE_IN_ORDER); }, 0x8000},
        {"fill list", [](CFeatureProperties& f) { f.SetFillImageArray({}); }, 0x10000},
        {"fill list entry", [](CFeatureProperties& f) { f.AddItemToFillImageArray(Entry("A", "B", "C.png")); },
            0x10000},
        {"fill list name", [](CFeatureProperties& f) { f.SetFillListName("Rocks"); }, 0x20000},
        {"emptying the fill list", [](CFeatureProperties& f) { f.ClearFillImageArray(); }, 0},
    };
    for (const Case& c : cases) {
        CFeatureProperties f;
        // With an empty word to start from, the comparison below shows a wrong or an additional
        // bit as well as a missing one.
        f.m_flags = 0;
        c.set(f);
        EXPECT_EQ(f.m_flags, c.bit) << c.what;
    }

    CFeatureProperties f;
    f.AddItemToFillImageArray(Entry("A", "B", "1.png"));
    f.AddItemToFillImageArray(Entry("A", "B", "2.png"));
    // Entries are appended, so their order is the order of the calls.
    EXPECT_EQ(f.GetFillImageArray(), (Entries{Entry("A", "B", "1.png"), Entry("A", "B", "2.png")}));
    f.ClearFillImageArray();
    EXPECT_TRUE(f.GetFillImageArray().empty());
}

// Art set, category and file name identify one picture together. If they had separate bits, a copy
// could join the file name of one picture to the art set of another.
TEST(FeatureProperties, ArtworkStringsTravelTogetherUnderOneBit)
{
    CFeatureProperties a;
    CFeatureProperties b;
    b.m_image.artSet = "Another Set";  // same file name and category
    a + b;
    // One differing string out of three is enough to clear the bit: the word becomes 0xFFFFF7FF.
    EXPECT_EQ(a.m_flags, 0xFFFFFFFFULL & ~0x800ULL);

    // After ClearImage the target keeps its artwork.
    CFeatureProperties source = ChangedFeature();
    // Only the flag bit goes; the three strings stay in the record, as the second copy below
    // shows.
    source.ClearImage();
    EXPECT_EQ(source.m_flags & 0x800, 0U);
    CFeatureProperties target;
    target = source;
    EXPECT_EQ(target.m_image, CFeatureProperties().m_image);
    EXPECT_EQ(target.m_opacity, 55) << "the other values still arrive";

    // Setting the bit again by hand is enough to bring the old artwork across, with no string
    // assigned anew.
    source.m_flags |= 0x800;
    target = source;
    EXPECT_EQ(target.m_image.artSet, "Eastern Set");
    EXPECT_EQ(target.m_image.category, "Trees");
    EXPECT_EQ(target.m_image.fileName, "Oak.png");
}

// Two lists agree only if they have the same length and equal entries at each position. Order and
// letter case count, so the same pictures in another order clear the bit.
TEST(FeatureProperties, FillListsMergeByEqualEntriesInOrder)
{
    const CFeatureListEntry oak = Entry("Eastern Set", "Trees", "Oak.png");
    const CFeatureListEntry elm = Entry("Eastern Set", "Trees", "Elm.png");
    struct Case {
        const char* what;
        Entries mine;
        Entries theirs;
        bool kept;
    };
    const Case cases[] = {
        {"two empty lists", {}, {}, true},
        {"same entries in the same order", {oak, elm}, {oak, elm}, true},
        {"same entries in another order", {oak, elm}, {elm, oak}, false},
        {"different lengths", {oak}, {oak, oak}, false},
        {"entries differing in case", {oak}, {Entry("Eastern Set", "trees", "Oak.png")}, false},
    };
    for (const Case& c : cases) {
        CFeatureProperties mine;
        mine.SetFillImageArray(c.mine);
        CFeatureProperties theirs;
        theirs.SetFillImageArray(c.theirs);
        // Compared before the merge, because the merge may clear bits in mine, and the comparison
        // also looks at the main flag word.
        EXPECT_EQ(mine == theirs, c.kept) << c.what;
        mine + theirs;
        EXPECT_EQ((mine.m_flags & 0x10000) != 0, c.kept) << c.what;
        EXPECT_EQ(mine.GetFillImageArray(), c.mine) << c.what << ": values never change";
    }

    // The guarded copy replaces the whole list.
    CFeatureProperties target;
    // Three entries are held and one arrives: appending would leave four and overwriting by
    // position three, so a single elm shows replacement.
    target.SetFillImageArray({oak, oak, oak});
    CFeatureProperties source;
    source.SetFillImageArray({elm});
    target = source;
    EXPECT_EQ(target.GetFillImageArray(), Entries{elm});
}

// Light blocking is a plain value under the top bit of the main word, 0x80000000, and takes part
// in copy, merge and comparison like the fields in the table.
TEST(FeatureProperties, LightBlockingIsCopiedMergedAndCompared)
{
    CFeatureProperties source;
    source.SetLightBlocking(true);
    // Reduced to the one bit, so the copy below can succeed only through it.
    source.m_flags = 0x80000000ULL;
    CFeatureProperties target;
    target = source;
    EXPECT_TRUE(target.IsLightBlocking());
    // Clone returns a new object that the caller must delete, hence the unique_ptr. The question
    // is put through the base class, as code that does not know the kind would do.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_TRUE(clone->IsLightBlocking());

    // The source still blocks light; only the permission to copy it is withdrawn.
    source.m_flags = 0;
    CFeatureProperties untouched;
    untouched = source;
    EXPECT_FALSE(untouched.IsLightBlocking()) << "copied only under bit 0x80000000";

    CFeatureProperties a;
    CFeatureProperties b;
    b.SetLightBlocking(true);
    EXPECT_FALSE(a == b) << "records differing only in light blocking are unequal";
    a + b;
    // The top bit is the only one cleared, as the two records agree in everything else.
    EXPECT_EQ(a.m_flags, 0x7FFFFFFFULL);
}

// IsOnlyNameDif means that the name differs and nothing else does. Two equal records therefore
// give false, and so does any second difference beside the name, including one in a flag word.
TEST(FeatureProperties, ComparisonAndIsOnlyNameDif)
{
    const CFeatureProperties base = ChangedFeature();
    struct Case {
        const char* what;
        void (*change)(CFeatureProperties&);
        bool equal;
        bool onlyName;
    };
    // No row has both columns true. Name Show and the alpha of the colour are ignored, so changing
    // them leaves the records equal. A different flag word inside the name counts as a name
    // difference, but one in the stroke or the main word counts as another difference. An empty
    // name on the other side gives false, although nothing but the name has changed.
    const Case cases[] = {
        {"nothing", [](CFeatureProperties&) {}, true, false},
        {"name Show", [](CFeatureProperties& f) { f.m_name.m_show = false; }, true, false},
        {"colour alpha", [](CFeatureProperties& f) { f.m_color = Color(0x00112233U); }, true, false},
        {"main flag word", [](CFeatureProperties& f) { f.m_flags = 0x3; }, false, false},
        {"light blocking", [](CFeatureProperties& f) { f.SetLightBlocking(false); }, false, false},
        {"stroke", [](CFeatureProperties& f) { f.m_stroke.SetSize(1); }, false, false},
        {"stroke flags", [](CFeatureProperties& f) { f.m_stroke.m_flags = 0; }, false, false},
        {"other name empty", [](CFeatureProperties& f) { f.m_name.Set(""); }, false, false},
        {"name", [](CFeatureProperties& f) { f.m_name.Set("Bonfire"); }, false, true},
        {"name flags", [](CFeatureProperties& f) { f.m_name.m_flags = 0x1; }, false, true},
        {"name and main flag word",
            [](CFeatureProperties& f) {
                f.m_name.Set("Bonfire");
                f.m_flags = 0x3;
            },
            false, false},
        {"name and light blocking",
            [](CFeatureProperties& f) {
                f.m_name.Set("Bonfire");
                f.SetLightBlocking(false);
            },
            false, false},
        {"name and fill list",
            [](CFeatureProperties& f) {
                f.m_name.Set("Bonfire");
                f.ClearFillImageArray();
            },
            false, false},
        {"name and stroke flags",
            [](CFeatureProperties& f) {
                f.m_name.Set("Bonfire");
                f.m_stroke.m_flags = 0;
            },
            false, false},
        {"name and artwork",
            [](CFeatureProperties& f) {
                f.m_name.Set("Bonfire");
                f.m_image.fileName = "Smoke.png";
            },
            false, false},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh copy of the base, so one row's change does not reach the next.
        CFeatureProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

// The name's bit goes even though both names are the same, so after a merge no name is passed on
// to the records that were merged. The main word is not touched by differences in the name or the
// stroke.
TEST(FeatureProperties, MergeClearsTheNameBitAndMergesTheStroke)
{
    CFeatureProperties mine;
    mine.m_name.SetName("Same");
    CFeatureProperties other;
    other.m_name.SetName("Same");
    other.m_stroke.SetOpacity(20);
    CFeatureProperties& result = mine + other;
    // The merge returns its left operand itself, not a new record, so several merges can be
    // chained onto one record.
    EXPECT_EQ(&result, &mine);
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    // The opacities 100 and 20 differ, which clears that one bit in the stroke's word and leaves
    // the value 100 in place.
    EXPECT_EQ(mine.m_stroke.m_flags, 0xFFFFU & ~CPropertyShadow::FLAG_OPACITY);
    EXPECT_EQ(mine.m_stroke.GetOpacity(), 100);
}

// A clone behaves like a new record assigned from the source, not like a full copy: values whose
// bit is clear come out as defaults.
TEST(FeatureProperties, CloneResetKindChecksAndSizeFlags)
{
    CFeatureProperties source = ChangedFeature();
    // Opacity 55 and the whole stroke are held back from here on, the first through the main word
    // and the second through its own.
    source.m_flags &= ~0x4ULL;
    source.m_stroke.m_flags = 0;
    std::unique_ptr<CItemProperties> clone(source.Clone());
    ASSERT_EQ(clone->GetItemType(), ITEM_FEATURE);
    const auto& cloned = dynamic_cast<const CFeatureProperties&>(*clone);
    EXPECT_EQ(cloned.m_opacity, 100) << "a clear bit gives the default";
    EXPECT_EQ(cloned.m_stroke.GetSize(), 4);
    EXPECT_EQ(cloned.m_scale, 1.5);
    EXPECT_EQ(cloned.GetFillImageArray().size(), 2U);
    // The flag word is carried over as it is, so a clone of this clone would hold back the same
    // values.
    EXPECT_EQ(cloned.m_flags, source.m_flags);

    CFeatureProperties f = ChangedFeature();
    // One bit unrelated to size is left set, which shows that ClearSizeFlags neither clears nor
    // adds anything here.
    f.m_flags = 0x4;
    f.ClearSizeFlags();
    EXPECT_EQ(f.m_flags, 0x4ULL) << "no size bit in this kind";
    f.m_name.m_flags = 0;
    f.m_stroke.m_flags = 0;
    // One call restores all three words; resetting the main word alone would leave name and stroke
    // out of later copies.
    f.ResetFlags();
    EXPECT_EQ(f.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(f.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(f.m_stroke.m_flags, 0xFFFFU);

    CFeatureProperties target;
    const CFeatureProperties before = target;
    // A record of another kind must be refused, since reading it as a feature would be an invalid
    // cast. The same call with null must also leave the target unchanged.
    CForeignRecord path(ITEM_PATH);
    path.m_flags = 0;
    target.SetProperties(&path);
    target.SetProperties(nullptr);
    EXPECT_TRUE(target == before);
    EXPECT_FALSE(target.IsOnlyNameDif(&path));
    // Called through the base pointer, so the record has to find out for itself that the source is
    // a feature.
    CItemProperties* asBase = &target;
    asBase->SetProperties(&source);
    EXPECT_EQ(target.m_scale, 1.5) << "a feature record is applied through the base";
}

TEST(FeatureProperties, StoresAndLoadsInEveryForm)
{
    // Tests run without a main frame: the record is stored and loaded all the same.
    CFeatureProperties stored = ChangedFeature();
    ExpectRoundTrips<CFeatureProperties>(stored, [&](const CFeatureProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        // Equality already covers the list; this separate check prints the entries through PrintTo
        // when they differ.
        EXPECT_EQ(loaded.GetFillImageArray(), stored.GetFillImageArray()) << form;
    });

    // A default record covers the empty name and the empty fill list, where a count of zero must
    // be stored and read without entries.
    CFeatureProperties empty;
    ExpectRoundTrips<CFeatureProperties>(empty, [&](const CFeatureProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == empty) << form;
    });
}

// Loading must empty the list first: five old entries and two loaded ones would otherwise make
// seven.
TEST(FeatureProperties, LoadingAListReplacesTheEntriesHeld)
{
    CFeatureProperties stored = ChangedFeature();
    for (Form form : kAllForms) {
        CFeatureProperties loaded;
        for (int i = 0; i < 5; ++i)
            loaded.AddItemToFillImageArray(Entry("Old", "Old", "Old.png"));
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetFillImageArray(), stored.GetFillImageArray()) << FormName(form);
    }
}

// Fixes the stored text against a file and also loads that text back. Two tests further down edit
// fragments of the same file, so a change to its version, count or list name text has to be
// followed there.
TEST(FeatureProperties, GoldenXml)
{
    CFeatureProperties record = ChangedFeature();
    ExpectGoldenXml<CFeatureProperties>(
        record, "FeatureProperties.xml", [&](const CFeatureProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// Even without entries the count is written, so a reader finds the list's place before the name.
// The match includes line breaks and indentation, so a new element between these four fails it.
TEST(FeatureProperties, AnEmptyListIsACountOfZeroBeforeTheListName)
{
    CFeatureProperties record;
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { record.Serialize(ar); });
    EXPECT_NE(text.find("<MultiImageMode>2</MultiImageMode>\n        <Children Ct=\"0\"/>\n"
                        "        <Text0>MyFeatures</Text0>\n        <ShadowProp>"),
        std::string::npos)
        << text;
}

// Here the fallback is the feature's own default and not the value held before loading. The ink
// blend mode becomes multiply, unlike the additive mode that a texture falls back to.
TEST(FeatureProperties, LoadedEnumerationsOutOfRangeBecomeDefaults)
{
    CFeatureProperties stored;
    stored.m_fillType = static_cast<FeatureFillType>(9);
    stored.SetInkBlendMode(static_cast<BlendMode>(77));
    stored.SetMultipleMode(static_cast<FeatureListMode>(-1));
    for (Form form : kAllForms) {
        CFeatureProperties loaded;
        // The three values held are valid but not defaults, so keeping them instead of falling
        // back would be seen.
        loaded.m_fillType = FEATURE_FILL_TYPE_TILE;
        loaded.SetInkBlendMode(BLEND_MODE_ALPHA);
        loaded.SetMultipleMode(FEATURE_LIST_MODE_IN_ORDER);
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.m_fillType, FEATURE_FILL_TYPE_SCATTER) << FormName(form);
        EXPECT_EQ(loaded.GetInkBlendMode(), BLEND_MODE_MULTIPLY) << FormName(form);
        EXPECT_EQ(loaded.GetMultipleMode(), FEATURE_LIST_MODE_RANDOM) << FormName(form);
    }
}

// ------------------------------------------------------------------------- older versions

// The feature as a binary file of the given version holds it; `count` replaces the list's
// count when it is not negative (the entries written stay the record's).
BinaryFileBuilder FeatureFile(const FileVersion& v, const CFeatureProperties& f, int count = -1)
{
    // Values follow one another without names, so the order and the version gates below must match
    // what Serialize reads. One value too many or too few shifts everything behind it.
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, f.m_name);
    PutLightBlocking(file, v.major, v.minor, f.IsLightBlocking());
    file.String(Utf8(f.m_image.fileName)).String(Utf8(f.m_image.category)).String(Utf8(f.m_image.artSet));
    file.Double(f.m_scale).Double(f.m_angle).UInt(f.m_color.GetValue()).Int(f.m_opacity);
    file.Bool(f.m_colorize).Bool(f.m_flipH).Bool(f.m_flipV).Int(f.m_fillSpacing).Int(f.m_fillType);
    if (IsFileVersionAtLeast(v.major, v.minor, 21))
        file.Int(f.GetInkOpacity()).Int(f.GetInkBlendMode());
    if (IsFileVersionAtLeast(v.major, v.minor, 22)) {
        file.Bool(f.GetMultipleImage()).Int(f.GetMultipleMode());
        const Entries entries = f.GetFillImageArray();
        // With a count given, the file claims that many entries but still contains only those of
        // the record, which is what the tests of false counts need.
        file.Int(count >= 0 ? count : static_cast<int>(entries.size()));
        for (const CFeatureListEntry& e : entries)
            file.String(Utf8(e.fileName)).String(Utf8(e.category)).String(Utf8(e.artSet));
    }
    // The list name arrived in 0.25 but stands between the entries and the stroke, both from 0.22.
    // That is why the gate for 22 is asked a second time below instead of being joined with the
    // one above.
    if (IsFileVersionAtLeast(v.major, v.minor, 25))
        file.String(Utf8(f.GetFillListName()));
    if (IsFileVersionAtLeast(v.major, v.minor, 22))
        PutShadow(file, f.m_stroke);
    return file;
}

// Values that a version lacks must keep the new record's defaults, with one exception: the ink
// blend mode of a colourised feature is set to additive.
TEST(FeatureProperties, LoadsOlderVersions)
{
    const CFeatureProperties written = ChangedFeature();  // colorize on, ink blend mode 2
    const CFeatureProperties fresh;
    // The pairs 20 and 21, 21 and 22, and 24 and 25 stand on both sides of a gate; 1.0 checks a
    // change of the major number.
    const FileVersion versions[] = {{0, 20}, {0, 21}, {0, 22}, {0, 24}, {0, 25}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        const bool ink = IsFileVersionAtLeast(v.major, v.minor, 21);
        const bool lists = IsFileVersionAtLeast(v.major, v.minor, 22);
        const bool listName = IsFileVersionAtLeast(v.major, v.minor, 25);
        CFeatureProperties loaded;
        LoadOlderFile(loaded, FeatureFile(v, written), v);
        const std::string at = VersionName(v);
        EXPECT_EQ(loaded.m_name.GetName(), "Campfire") << at;
        // Asks for major 0 directly instead of using IsFileVersionAtLeast, so a 1.0 file is
        // expected to leave light blocking off.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << at;
        EXPECT_EQ(loaded.m_image, written.m_image) << at;
        EXPECT_EQ(loaded.m_scale, 1.5) << at;
        EXPECT_EQ(loaded.m_fillType, FEATURE_FILL_TYPE_BRICK) << at;
        EXPECT_EQ(loaded.GetInkOpacity(), ink ? 40 : 100) << at;
        EXPECT_EQ(loaded.GetInkBlendMode(), ink ? BLEND_MODE_ALPHA : BLEND_MODE_ADDITIVE)
            << at << ": an older colourised feature blends additively";
        EXPECT_EQ(loaded.GetMultipleImage(), lists) << at;
        EXPECT_EQ(loaded.GetMultipleMode(), lists ? FEATURE_LIST_MODE_IN_ORDER : FEATURE_LIST_MODE_RANDOM) << at;
        EXPECT_EQ(loaded.GetFillImageArray(), lists ? written.GetFillImageArray() : Entries{}) << at;
        EXPECT_EQ(loaded.GetFillListName(), listName ? "Forest" : "MyFeatures") << at;
        // The stroke shares the gate of the lists, so before 0.22 the comparison is with a new
        // record's stroke.
        EXPECT_TRUE(loaded.m_stroke == (lists ? written.m_stroke : fresh.m_stroke)) << at;
    }
}

// The switch to additive depends on the colorize value read from the file, so that value must be
// loaded before the decision is made.
TEST(FeatureProperties, OlderFileWithoutColorizeKeepsTheInkBlendMode)
{
    const FileVersion v{0, 20};
    CFeatureProperties written = ChangedFeature();
    written.m_colorize = false;
    // Two different starting modes show that the value is really kept; with multiply alone, a
    // reset to the default would pass too.
    for (const BlendMode held : {BLEND_MODE_MULTIPLY, BLEND_MODE_ALPHA}) {
        CFeatureProperties loaded;
        loaded.SetInkBlendMode(held);
        LoadOlderFile(loaded, FeatureFile(v, written), v);
        EXPECT_EQ(loaded.GetInkBlendMode(), held);
        EXPECT_FALSE(loaded.m_colorize);
    }
    // With colorize on, the mode is set to 1 whatever the record held.
    written.m_colorize = true;
    CFeatureProperties loaded;
    // Neither the default nor the expected result, so additive can come only from the load.
    loaded.SetInkBlendMode(BLEND_MODE_ALPHA);
    LoadOlderFile(loaded, FeatureFile(v, written), v);
    EXPECT_EQ(loaded.GetInkBlendMode(), BLEND_MODE_ADDITIVE);
}

// The entries have been stored since 0.22 and their name since 0.25, so 0.24 is the last version
// with the one and without the other.
TEST(FeatureProperties, XmlFileOfVersion24ReadsTheListButNotItsName)
{
    std::string text = ReadDataFile("FeatureProperties.xml");
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.24\"");
    // The element is removed along with the version change, since a 0.24 file has no list name.
    // What follows it must still be found, which the stroke check confirms.
    ReplaceOnce(text, "        <Text0>Forest</Text0>\n", "");
    CFeatureProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetFillImageArray(), ChangedFeature().GetFillImageArray());
    EXPECT_EQ(loaded.GetFillListName(), "MyFeatures");
    EXPECT_TRUE(loaded.m_stroke == ChangedFeature().m_stroke);
}

// ------------------------------------------------------------------------- list counts

TEST(FeatureProperties, AHugeListCountInASmallBinaryFileFailsTheLoadWithoutEntries)
{
    const FileVersion v{0, 27};
    CFeatureProperties written = ChangedFeature();
    CFeatureProperties loaded;
    loaded.AddItemToFillImageArray(Entry("Old", "Old", "Old.png"));
    // The file claims 2147483647 entries but holds two. The load has to report failure when the
    // data runs out, and no memory may be reserved on the word of the count alone.
    EXPECT_FALSE(LoadBinaryFile(FeatureFile(v, written, 0x7FFFFFFF), [&](CXMLArchive& ar) { loaded.Serialize(ar); }));
    // Neither the entries that could be read nor the one held before remain, so a failed list
    // leaves no partial result.
    EXPECT_TRUE(loaded.GetFillImageArray().empty());
    EXPECT_EQ(loaded.m_name.GetName(), "Campfire") << "the values before the count are read";
}

TEST(FeatureProperties, AHugeListCountInASmallXmlFileFailsTheLoadWithoutEntries)
{
    std::string text = ReadDataFile("FeatureProperties.xml");
    // The count says 2000000000 while the text still holds two entries, the XML counterpart of the
    // binary case above.
    ReplaceOnce(text, "<Children Ct=\"2\"/>", "<Children Ct=\"2000000000\"/>");
    TempDir dir;
    {
        // The inner block closes the stream, so the whole text is on disk before the archive opens
        // the file.
        std::ofstream out(dir.Path() / "huge.vltx", std::ios::binary);
        out << text;
    }
    CFeatureProperties loaded;
    CXMLArchive ar(dir.File("huge.vltx"), VLT_FILE_XML, false);
    loaded.Serialize(ar);
    // The archive is opened directly here so that its state can be asked after Serialize, which
    // reports nothing itself.
    EXPECT_FALSE(ar.IsOk());
    EXPECT_TRUE(loaded.GetFillImageArray().empty());
}

// Unlike a false count, a long list whose entries are all present is no error. The surplus must
// still be read from the file, or the list name would be taken from the middle of the entries.
TEST(FeatureProperties, ListsLongerThanTheCapAreReadButNotKept)
{
    const FileVersion v{0, 27};
    CFeatureProperties written = ChangedFeature();
    Entries many;
    for (int i = 0; i < CFeatureProperties::MAX_FILL_IMAGES + 50; ++i)
        many.push_back(Entry("S", "C", "F.png"));
    // The last entry lies 50 places beyond the cap and has a name of its own, so finding F.png at
    // the end shows that the first entries are kept, not the last.
    many.back().fileName = "Last.png";
    written.SetFillImageArray(many);
    CFeatureProperties loaded;
    LoadOlderFile(loaded, FeatureFile(v, written), v);
    const Entries kept = loaded.GetFillImageArray();
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_EQ(kept.size(), static_cast<size_t>(CFeatureProperties::MAX_FILL_IMAGES));
    EXPECT_EQ(kept.back().fileName, "F.png");
    EXPECT_EQ(loaded.GetFillListName(), "Forest") << "the values after the list stay aligned";
    EXPECT_TRUE(loaded.m_stroke == written.m_stroke);
}

}  // namespace
