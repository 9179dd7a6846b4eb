// The records of regions, zones, boundaries and water: sub-records only. Their shared rules
// (the copy keeps the target's main flag word, the merge leaves it, the comparison and
// IsOnlyNameDif ignore it) run as typed tests over the four kinds; defaults, resets and stored
// order are checked per kind.
#include <memory>

#include <gtest/gtest.h>

#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/dungeon/ZoneProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Changes every sub-record the region and zone hold, and the name.
template <class R>
R ChangedRegionOrZone()
{
    // The values are chosen to differ from the defaults of both kinds, such as a soft edge hidden
    // with spread 12 against shown with 40, and fill opacity 44 against 38. A sub-record that a
    // copy, a reset or a load skips then shows up as an inequality.
    R r;
    r.m_name.SetName("Marsh");
    r.m_softEdge.Set(false, 12);
    r.m_outline.Set(true, 3, OUTLINE_STYLE_DOT, Color(0xFF202020U), 60, "Dash.png", "Lines");
    r.m_fill.Set(false, 44, Color(0xFF336633U), OUTLINE_STYLE_DASH);
    r.m_texture.Set(true, 70, 20, "Swamp.png", "Terrain", Color(0xFF114411U), 5.0, true, BLEND_MODE_MULTIPLY);
    return r;
}

// The typed tests take from a kind the record type, its item type, the golden file name, a changed
// record and a writer for older files. A new kind must supply these same five names, because the
// tests reach them only through TypeParam.
struct RegionKind {
    using R = CRegionProperties;
    static constexpr ItemType kType = ITEM_REGION;
    static constexpr const char* kGolden = "RegionProperties.xml";
    static R Changed() { return ChangedRegionOrZone<R>(); }
    // Writes only what follows the name and the light blocking value, which OlderFiles puts first.
    // The order of the calls is the stored order under test, so it has to stay in step with the
    // record's own reading order. Only the outline and texture writers are given the version.
    static void PutSubRecords(BinaryFileBuilder& file, const R& r, const FileVersion& v)
    {
        PutSoftEdge(file, r.m_softEdge);
        PutOutline(file, r.m_outline, v.major, v.minor);
        PutSolidFill(file, r.m_fill);
        PutTexture(file, r.m_texture, v.major, v.minor);
    }
};

// Every member is declared again although the base has the same names. The base's static functions
// are bound to the region type, so an inherited Changed() would still return a CRegionProperties
// and the zone would go untested.
struct ZoneKind : RegionKind {
    using R = CZoneProperties;
    static constexpr ItemType kType = ITEM_ZONE;
    static constexpr const char* kGolden = "ZoneProperties.xml";
    static R Changed() { return ChangedRegionOrZone<R>(); }
    static void PutSubRecords(BinaryFileBuilder& file, const R& r, const FileVersion& v)
    {
        PutSoftEdge(file, r.m_softEdge);
        PutOutline(file, r.m_outline, v.major, v.minor);
        PutSolidFill(file, r.m_fill);
        PutTexture(file, r.m_texture, v.major, v.minor);
    }
};

// Unlike the region and the zone, this kind has no soft edge but has a shadow, which is stored
// between the fill and the texture.
struct BoundaryKind {
    using R = CBoundaryProperties;
    static constexpr ItemType kType = ITEM_BOUNDARY;
    static constexpr const char* kGolden = "BoundaryProperties.xml";
    static R Changed()
    {
        // Turns the default states round where the defaults test pins them: the outline goes from
        // shown to hidden and from size 7 to 9, the shadow from hidden to shown and from size 40
        // to 22.
        R r;
        r.m_name.SetName("Border March");
        r.m_outline.Set(false, 9, OUTLINE_STYLE_DASH_DOT, Color(0xFF800000U), 30, "Line.png", "Lines");
        r.m_fill.Set(false, 15, Color(0xFF880000U), OUTLINE_STYLE_DOT);
        r.m_shadow.Set(true, 22, 35, Color(0xFF700000U));
        r.m_texture.Set(true, 90, 25, "Hatch.png", "Cartography", Color(0xFF600000U), 45.0, false, BLEND_MODE_ALPHA);
        return r;
    }
    static void PutSubRecords(BinaryFileBuilder& file, const R& r, const FileVersion& v)
    {
        PutOutline(file, r.m_outline, v.major, v.minor);
        PutSolidFill(file, r.m_fill);
        PutShadow(file, r.m_shadow);
        PutTexture(file, r.m_texture, v.major, v.minor);
    }
};

// The shore edge takes the first place in the stored order, ahead of the outline. Its writer needs
// the version, as those of the outline and the texture do.
struct LakeKind {
    using R = CLakeProperties;
    static constexpr ItemType kType = ITEM_WATER;
    static constexpr const char* kGolden = "LakeProperties.xml";
    static R Changed()
    {
        R r;
        r.m_name.SetName("Mirror Lake");
        // The type EDGE_TYPE_SHADELINE and the offset 3 set here are read back as literals in
        // ShoreEdgeImageAndOffsetSurviveStorage, so a change here has to be made there too.
        r.m_shoreEdge.Set(true, EDGE_TYPE_SHADELINE, 5, 40, 3, 90, Color(0xFF8090A0U), true, false, "Ripples.png",
            "Water", 4, OUTLINE_STYLE_DASH, 50);
        r.m_outline.Set(false, 2, OUTLINE_STYLE_SOLID, Color(0xFF101020U), 80, "", "");
        r.m_fill.Set(true, 85, Color(0xFF5060A0U), OUTLINE_STYLE_SOLID);
        r.m_texture.Set(true, 110, 65, "Waves.png", "Water", Color(0xFF0000A0U), 90.0, true, BLEND_MODE_ADDITIVE);
        return r;
    }
    static void PutSubRecords(BinaryFileBuilder& file, const R& r, const FileVersion& v)
    {
        PutEdge(file, r.m_shoreEdge, v.major, v.minor);
        PutOutline(file, r.m_outline, v.major, v.minor);
        PutSolidFill(file, r.m_fill);
        PutTexture(file, r.m_texture, v.major, v.minor);
    }
};

// The fixture holds no state and exists to carry the type parameter. Each TYPED_TEST on it runs
// once per type in the list below, so a kind added to that list gets all the shared checks without
// further code.
template <class Kind>
class SubRecordOnlyRecords : public ::testing::Test {};
using SubRecordOnlyKinds = ::testing::Types<RegionKind, ZoneKind, BoundaryKind, LakeKind>;
TYPED_TEST_SUITE(SubRecordOnlyRecords, SubRecordOnlyKinds);

TYPED_TEST(SubRecordOnlyRecords, NewRecordsHaveTheirKindAndEveryFlag)
{
    using R = typename TypeParam::R;
    // Serves twice: its own values are checked first, and at the end it is the untouched record
    // that a reset one has to equal.
    const R r;
    EXPECT_EQ(r.GetItemType(), TypeParam::kType);
    // The main flag word starts as 32 set bits, while the flag words of the name and the
    // sub-records start as 16 set bits.
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_FALSE(r.IsLightBlocking());
    EXPECT_EQ(r.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_TRUE(r.m_outline.GetTexture().GetTextureName().empty());
    EXPECT_TRUE(r.m_outline.GetTexture().GetCategoryName().empty());
    EXPECT_EQ(r.m_texture.GetAngle(), CDefaults().textureAngle);
    EXPECT_FALSE(r.m_texture.GetWrap());
    EXPECT_EQ(r.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);
    EXPECT_EQ(r.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);

    // Starting from a record with changed values, the reset must bring back the empty name and
    // every compared sub-record value, since the last check compares with a newly built record.
    R changed = TypeParam::Changed();
    changed.m_flags = 0x7;
    changed.m_fill.m_flags = 0x1;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x7ULL) << "defaults leave the flags";
    EXPECT_EQ(changed.m_fill.m_flags, 0x1U);
    // The fill's flag word has to be full again before the comparison, because flag words of
    // sub-records take part in equality. The main word can stay at 0x7, as equality does not look
    // at it.
    changed.m_fill.m_flags = 0xFFFF;
    EXPECT_TRUE(changed == r);
}

TYPED_TEST(SubRecordOnlyRecords, CopyTakesNameAndSubRecordsButNotTheMainFlagWord)
{
    using R = typename TypeParam::R;
    R source = TypeParam::Changed();
    // With the main word at zero, a copy that was guarded by it would bring nothing across. The
    // name and the sub-records are still expected to arrive.
    source.m_flags = 0;
    source.SetLightBlocking(true);
    // Sub-records do guard their copy by their own flag word. With only the opacity bit set, the
    // fill's opacity is taken and its colour is not.
    source.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;

    R target;
    // A separate statement, so that the assignment operator runs. Written as an initialiser on the
    // declaration it would call the copy constructor instead.
    target = source;
    const R d;
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL) << "the target keeps its own main flag word";
    EXPECT_FALSE(target.IsLightBlocking());
    EXPECT_EQ(target.m_name.GetName(), source.m_name.GetName());
    EXPECT_EQ(target.m_fill.GetOpacity(), source.m_fill.GetOpacity());
    // The colour is still that of a new record because its bit was off in the source, yet the next
    // check shows that the fill's flag word itself was taken over.
    EXPECT_EQ(target.m_fill.GetColor(), d.m_fill.GetColor());
    EXPECT_EQ(target.m_fill.m_flags, CPropertySolidFill::FLAG_OPACITY);
    // The source's outline and texture kept their full flag words, so these two arrive whole and
    // can be compared directly.
    EXPECT_TRUE(target.m_outline == source.m_outline);
    EXPECT_TRUE(target.m_texture == source.m_texture);

    R viaBase;
    viaBase.m_flags = 0x9;
    // Calls the pointer overload through a base reference, as code that knows only CItemProperties
    // would. It must give the same result as the assignment, and again leave the target's main
    // word, here 0x9.
    static_cast<CItemProperties&>(viaBase).SetProperties(&source);
    EXPECT_TRUE(viaBase == target);
    EXPECT_EQ(viaBase.m_flags, 0x9ULL);

    // The caller owns the record that Clone returns, hence the unique_ptr.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    // An ASSERT, so the test ends here on a wrong kind; the dynamic_cast to a reference below
    // would otherwise throw std::bad_cast.
    ASSERT_EQ(clone->GetItemType(), TypeParam::kType);
    const R& cloned = dynamic_cast<const R&>(*clone);
    // The clone equals the target of the assignment, not the source: it behaves like a new record
    // that was then assigned to. Its fill colour is the default and its main word is full,
    // although the source's word is zero.
    EXPECT_TRUE(cloned == target);
    EXPECT_EQ(cloned.m_flags, 0xFFFFFFFFULL);
}

TYPED_TEST(SubRecordOnlyRecords, MergeLeavesTheMainFlagWord)
{
    using R = typename TypeParam::R;
    R mine;
    mine.m_flags = 0x1234;
    mine.m_name.SetName("Same");
    R other;
    other.m_flags = 0;
    other.m_name.SetName("Same");
    other.m_fill.SetOpacity(1);
    // Keeps red, green and blue and drops alpha to zero, so a region's 0xFF502800 becomes
    // 0x00502800. The merge must treat the two as the same colour and leave the texture's word
    // full.
    other.m_texture.SetColor(Color(0x00000000U | (mine.m_texture.GetColor().GetValue() & 0x00FFFFFFU)));
    other.SetLightBlocking(true);
    // The operator works on its left operand and returns a reference to it. A value that differs
    // between the two records is marked by clearing its flag bit in the left one.
    R& result = mine + other;
    EXPECT_EQ(&result, &mine);
    EXPECT_EQ(mine.m_flags, 0x1234ULL);
    // The lowest bit of the name's word is cleared even though both names are "Same": the merge
    // takes it out without regard to equality.
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_EQ(mine.m_fill.m_flags, 0xFFFFU & ~CPropertySolidFill::FLAG_OPACITY);
    EXPECT_EQ(mine.m_texture.m_flags, 0xFFFFU) << "colours merge on red, green and blue";
    // The left record keeps its own opacity beside the cleared bit; the 1 from the other record is
    // not taken over.
    EXPECT_EQ(mine.m_fill.GetOpacity(), R().m_fill.GetOpacity()) << "values never change";
}

TYPED_TEST(SubRecordOnlyRecords, ComparisonAndIsOnlyNameDif)
{
    using R = typename TypeParam::R;
    const R base = TypeParam::Changed();
    // One change with the expected answers of operator== and IsOnlyNameDif. The change is a plain
    // function pointer, so the lambdas in the table must not capture anything.
    struct Case {
        const char* what;
        void (*change)(R&);
        bool equal;
        bool onlyName;
    };
    // The two answers are not opposites. An unchanged record is equal but has no name difference,
    // and a record renamed to an empty name is unequal yet does not count as differing only by
    // name.
    const Case cases[] = {
        {"nothing", [](R&) {}, true, false},
        {"main flag word", [](R& r) { r.m_flags = 0; }, true, false},
        {"light blocking", [](R& r) { r.SetLightBlocking(true); }, true, false},
        {"name Show", [](R& r) { r.m_name.m_show = false; }, true, false},
        {"fill colour alpha",
            [](R& r) { r.m_fill.SetColor(Color(r.m_fill.GetColor().GetValue() & 0x00FFFFFFU)); }, true, false},
        {"name", [](R& r) { r.m_name.SetName("Renamed"); }, false, true},
        {"empty name", [](R& r) { r.m_name.SetName(""); }, false, false},
        {"name and main flag word",
            [](R& r) {
                r.m_name.SetName("Renamed");
                // Still a pure name difference, because the main word is left out of both
                // comparisons. The river record answers differently for the same change.
                r.m_flags = 0;
            },
            false, true},
        {"name and fill", [](R& r) {
             r.m_name.SetName("Renamed");
             r.m_fill.SetOpacity(3);
         }, false, false},
        {"name and texture flags",
            [](R& r) {
                r.m_name.SetName("Renamed");
                // The value fields of the texture are the same here; its flag word alone is enough
                // to make this more than a name difference.
                r.m_texture.m_flags = 0;
            },
            false, false},
        {"outline texture",
            [](R& r) {
                // The texture inside the outline is changed on a local copy, which must be handed
                // back with SetTexture to have an effect on the record.
                CPropertyTexture t = r.m_outline.GetTexture();
                t.SetScale(7);
                r.m_outline.SetTexture(t);
            },
            false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy of the base, so changes do not add up from one row to
        // the next.
        R other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TYPED_TEST(SubRecordOnlyRecords, RecordsOfAnotherKindAreRefused)
{
    using R = typename TypeParam::R;
    R r = TypeParam::Changed();
    // The region and zone twins refuse each other too.
    CRegionProperties region;
    CZoneProperties zone;
    CForeignRecord path;
    // The casts give all elements one type, which the braced list needs for its element type to be
    // deduced.
    for (const CItemProperties* other : {static_cast<const CItemProperties*>(&region),
             static_cast<const CItemProperties*>(&zone), static_cast<const CItemProperties*>(&path),
             static_cast<const CItemProperties*>(nullptr)}) {
        // Skips the record of the tested kind, which would rightly be accepted: the region is left
        // out for RegionKind and the zone for ZoneKind. The null test has to come first, as the
        // last element is a null pointer and is meant to reach the checks below.
        if (other != nullptr && other->GetItemType() == TypeParam::kType)
            continue;
        // Works on a copy so that r stays the reference. Had the other record been accepted, its
        // default values would replace the changed ones and the comparison would fail.
        R target = r;
        target.SetProperties(other);
        EXPECT_TRUE(target == r);
        EXPECT_FALSE(r.IsOnlyNameDif(other));
    }
    // These are the two bits that the river record clears as its sizes. Here the call must leave
    // both set.
    r.m_flags = 0x3;
    r.ClearSizeFlags();
    EXPECT_EQ(r.m_flags, 0x3ULL) << "no size bit";
}

TYPED_TEST(SubRecordOnlyRecords, StoresAndLoadsInEveryForm)
{
    using R = typename TypeParam::R;
    R stored = TypeParam::Changed();
    // Equality ignores light blocking and the name's m_show, so losing either in storage would go
    // unnoticed by the comparison. That is why both are set here and checked on their own after
    // loading.
    stored.SetLightBlocking(true);
    stored.m_name.m_show = false;
    ExpectRoundTrips<R>(stored, [&](const R& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_TRUE(loaded.IsLightBlocking()) << form;
        EXPECT_FALSE(loaded.m_name.m_show) << form;
    });
}

TYPED_TEST(SubRecordOnlyRecords, GoldenXml)
{
    using R = typename TypeParam::R;
    R record = TypeParam::Changed();
    // The loaded record must equal Changed(), so an edit to a value there needs the matching edit
    // in the golden file of that kind.
    ExpectGoldenXml<R>(record, TypeParam::kGolden, [&](const R& loaded) { EXPECT_TRUE(loaded == record); });
}

TYPED_TEST(SubRecordOnlyRecords, OlderFiles)
{
    using R = typename TypeParam::R;
    const R stored = TypeParam::Changed();
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        // The calls lay the file out front to back: name, light blocking, then the sub-records of
        // the kind. Moving one would shift everything after it.
        PutName(file, stored.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        TypeParam::PutSubRecords(file, stored, v);
        R loaded;
        LoadOlderFile(loaded, file, v);
        // True is passed to the writer for each version, but is expected back only from 0.22 on:
        // 0.21 gives false, 0.22 gives true, and a major number other than 0 gives false. It needs
        // its own check because equality ignores it.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_name.GetName(), stored.m_name.GetName()) << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
        // Below 20 the wrap is expected to be off whatever was stored. The boundary's changed
        // texture has it off anyway, so for that kind the expected value is false for every
        // version.
        EXPECT_EQ(loaded.m_texture.GetWrap(), IsFileVersionAtLeast(v.major, v.minor, 20) && stored.m_texture.GetWrap())
            << VersionName(v);
        // Below 22 the blend mode falls back to BLEND_MODE_ADDITIVE. The region and zone
        // (MULTIPLY) and the boundary (ALPHA) tell the two outcomes apart; the lake stores
        // ADDITIVE and expects the same either way.
        const BlendMode blend = IsFileVersionAtLeast(v.major, v.minor, 22) ? stored.m_texture.GetBlendMode()
                                                                            : BLEND_MODE_ADDITIVE;
        EXPECT_EQ(loaded.m_texture.GetBlendMode(), blend) << VersionName(v);
        // Whole records are compared only from 27 on. For lower versions the checks above name the
        // values that are expected to hold or to fall back.
        if (IsFileVersionAtLeast(v.major, v.minor, 27)) {
            EXPECT_TRUE(loaded == stored) << VersionName(v);
        }
    }
}

// ------------------------------------------------------------------------- per kind

TEST(RegionProperties, RegionAndZoneDefaultsAreEqualAndThoseOfTheFactoryDefaults)
{
    // The first half ties the records to the fields of CDefaults, taking some through the region's
    // fields and some through the zone's. The loop below then holds both records to the same
    // literal values.
    const CDefaults d;
    const CRegionProperties region;
    const CZoneProperties zone;
    EXPECT_EQ(region.m_softEdge.GetShow(), d.regionSoftEdgeShow);
    EXPECT_EQ(region.m_softEdge.GetSpread(), d.regionSoftEdgeSpread);
    EXPECT_EQ(zone.m_softEdge.GetShow(), d.zoneSoftEdgeShow);
    EXPECT_EQ(zone.m_softEdge.GetSpread(), d.zoneSoftEdgeSpread);
    EXPECT_EQ(zone.m_outline.GetShow(), d.zoneOutlineShow);
    EXPECT_EQ(zone.m_outline.GetSize(), d.zoneOutlineSize);
    EXPECT_EQ(zone.m_fill.GetOpacity(), d.zoneFillOpacity);
    EXPECT_EQ(zone.m_fill.GetColor(), d.zoneFillColor);
    EXPECT_EQ(zone.m_texture.GetOpacity(), d.zoneTextureOpacity);
    EXPECT_EQ(zone.m_texture.GetColor(), d.zoneTextureColor);
    EXPECT_EQ(region.m_outline.GetStyle(), d.regionOutlineStyle);
    EXPECT_EQ(region.m_outline.GetColor(), d.regionOutlineColor);
    EXPECT_EQ(region.m_outline.GetOpacity(), d.regionOutlineOpacity);
    EXPECT_EQ(region.m_fill.GetShow(), d.regionFillShow);
    EXPECT_EQ(region.m_texture.GetShow(), d.regionTextureShow);
    EXPECT_EQ(region.m_texture.GetScale(), d.regionTextureScale);
    EXPECT_EQ(region.m_texture.GetTextureName(), d.regionTextureName);
    EXPECT_EQ(region.m_texture.GetCategoryName(), d.regionTextureCategory);

    // Both kinds are read through their common base CRegionZoneProperties. The literals catch a
    // changed factory default, which the comparisons above would follow without failing.
    for (const CRegionZoneProperties* r : {static_cast<const CRegionZoneProperties*>(&region),
             static_cast<const CRegionZoneProperties*>(&zone)}) {
        EXPECT_TRUE(r->m_softEdge.GetShow());
        EXPECT_EQ(r->m_softEdge.GetSpread(), 40);
        EXPECT_FALSE(r->m_outline.GetShow());
        EXPECT_EQ(r->m_outline.GetSize(), 2);
        EXPECT_EQ(r->m_outline.GetStyle(), OUTLINE_STYLE_SOLID);
        EXPECT_EQ(r->m_outline.GetColor().GetValue(), 0xFF000000U);
        EXPECT_EQ(r->m_outline.GetOpacity(), 100);
        EXPECT_TRUE(r->m_fill.GetShow());
        EXPECT_EQ(r->m_fill.GetOpacity(), 38);
        EXPECT_EQ(r->m_fill.GetColor().GetValue(), 0xFF6B8000U);
        EXPECT_FALSE(r->m_texture.GetShow());
        EXPECT_EQ(r->m_texture.GetScale(), 100);
        EXPECT_EQ(r->m_texture.GetOpacity(), 50);
        EXPECT_EQ(r->m_texture.GetTextureName(), "Dots.png");
        EXPECT_EQ(r->m_texture.GetCategoryName(), "Cartography");
        EXPECT_EQ(r->m_texture.GetColor().GetValue(), 0xFF502800U);
    }
}

TEST(RegionProperties, ResetFlagsOfRegionAndZone)
{
    CZoneProperties zone;
    // All flag words are zeroed first, so a full word afterwards can only come from ResetFlags.
    zone.m_flags = 0;
    zone.m_name.m_flags = 0;
    zone.m_softEdge.m_flags = 0;
    zone.m_outline.m_flags = 0;
    CPropertyTexture nested = zone.m_outline.GetTexture();
    nested.m_flags = 0;
    zone.m_outline.SetTexture(nested);
    zone.m_fill.m_flags = 0;
    zone.m_texture.m_flags = 0;
    zone.ResetFlags();
    EXPECT_EQ(zone.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(zone.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(zone.m_softEdge.m_flags, 0xFFFFU);
    EXPECT_EQ(zone.m_outline.m_flags, 0xFFFFU);
    // The reset reaches down into the texture within the outline. The shore edge of the lake
    // behaves differently, as its own test shows.
    EXPECT_EQ(zone.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(zone.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(zone.m_texture.m_flags, 0xFFFFU);
}

TEST(BoundaryProperties, DefaultsShowTheLineAndAreThoseOfTheFactoryDefaults)
{
    // Most values are checked twice, against the field of CDefaults and against a literal. The
    // first shows where the value comes from, the second that the value itself has not moved.
    const CDefaults d;
    const CBoundaryProperties b;
    EXPECT_TRUE(b.m_outline.GetShow()) << "shown although no defaults value switches it on";
    EXPECT_EQ(b.m_outline.GetSize(), d.boundaryOutlineSize);
    EXPECT_EQ(b.m_outline.GetSize(), 7);
    EXPECT_EQ(b.m_outline.GetStyle(), d.boundaryOutlineStyle);
    EXPECT_EQ(b.m_outline.GetColor(), d.boundaryOutlineColor);
    EXPECT_EQ(b.m_outline.GetColor().GetValue(), 0xFFFF0000U);
    EXPECT_EQ(b.m_outline.GetOpacity(), d.boundaryOutlineOpacity);
    EXPECT_EQ(b.m_outline.GetOpacity(), 24);
    EXPECT_EQ(b.m_fill.GetShow(), d.boundaryFillShow);
    EXPECT_EQ(b.m_fill.GetOpacity(), d.boundaryFillOpacity);
    EXPECT_EQ(b.m_fill.GetOpacity(), 10);
    EXPECT_EQ(b.m_fill.GetColor(), d.boundaryFillColor);
    EXPECT_EQ(b.m_shadow.GetShow(), d.boundaryShadowShow);
    EXPECT_FALSE(b.m_shadow.GetShow());
    EXPECT_EQ(b.m_shadow.GetSize(), d.boundaryShadowSize);
    EXPECT_EQ(b.m_shadow.GetSize(), 40);
    EXPECT_EQ(b.m_shadow.GetOpacity(), d.boundaryShadowOpacity);
    EXPECT_EQ(b.m_shadow.GetOpacity(), 50);
    EXPECT_EQ(b.m_shadow.GetColor(), d.boundaryShadowColor);
    EXPECT_EQ(b.m_shadow.GetColor().GetValue(), 0xFF960000U);
    EXPECT_EQ(b.m_texture.GetShow(), d.boundaryTextureShow);
    EXPECT_EQ(b.m_texture.GetScale(), d.boundaryTextureScale);
    EXPECT_EQ(b.m_texture.GetOpacity(), d.boundaryTextureOpacity);
    EXPECT_EQ(b.m_texture.GetTextureName(), d.boundaryTextureName);
    EXPECT_EQ(b.m_texture.GetCategoryName(), d.boundaryTextureCategory);
    EXPECT_EQ(b.m_texture.GetColor(), d.boundaryTextureColor);
    EXPECT_EQ(b.m_texture.GetColor().GetValue(), 0xFF502800U);
}

TEST(BoundaryProperties, ResetFlags)
{
    CBoundaryProperties b;
    b.m_flags = 0;
    b.m_name.m_flags = 0;
    b.m_outline.m_flags = 0;
    // The nested texture's word can be zeroed only on a copy that is then set back into the
    // outline.
    CPropertyTexture nested = b.m_outline.GetTexture();
    nested.m_flags = 0;
    b.m_outline.SetTexture(nested);
    b.m_fill.m_flags = 0;
    b.m_shadow.m_flags = 0;
    b.m_texture.m_flags = 0;
    b.ResetFlags();
    EXPECT_EQ(b.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(b.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_fill.m_flags, 0xFFFFU);
    // The shadow is the sub-record that only this kind has, so no other reset test covers its
    // word.
    EXPECT_EQ(b.m_shadow.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_texture.m_flags, 0xFFFFU);
}

TEST(LakeProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CLakeProperties w;
    const CPropertyEdge& e = w.m_shoreEdge;
    EXPECT_EQ(e.GetShow(), d.lakeEdgeShow);
    EXPECT_FALSE(e.GetShow());
    EXPECT_EQ(e.GetType(), d.lakeEdgeType);
    EXPECT_EQ(e.GetType(), EDGE_TYPE_OUTLINE);
    EXPECT_EQ(e.GetLevel(), d.lakeEdgeLevel);
    EXPECT_EQ(e.GetLevel(), 3);
    EXPECT_EQ(e.GetReach(), d.lakeEdgeReach);
    EXPECT_EQ(e.GetReach(), 30);
    EXPECT_EQ(e.GetOffset(), d.lakeEdgeOffset);
    EXPECT_EQ(e.GetScale(), d.lakeEdgeScale);
    EXPECT_EQ(e.GetColor(), d.lakeEdgeColor);
    EXPECT_EQ(e.GetColor().GetValue(), 0xFFA9BCC4U);
    EXPECT_EQ(e.GetLineFade(), d.lakeEdgeLineFade);
    EXPECT_EQ(e.GetProgDash(), d.lakeEdgeProgDash);
    EXPECT_EQ(e.GetImageName(), d.lakeEdgeImageName);
    EXPECT_EQ(e.GetImageName(), "Waves.png");
    EXPECT_EQ(e.GetImageCat(), d.lakeEdgeImageCategory);
    // The edge is hidden by default, yet the outline it contains is shown and has the same colour
    // as the edge, 0xFFA9BCC4.
    const CPropertyOutline edgeOutline = e.GetOutline();
    EXPECT_TRUE(edgeOutline.GetShow());
    EXPECT_EQ(edgeOutline.GetSize(), d.lakeEdgeOutlineSize);
    EXPECT_EQ(edgeOutline.GetStyle(), d.lakeEdgeOutlineStyle);
    EXPECT_EQ(edgeOutline.GetColor().GetValue(), 0xFFA9BCC4U);
    EXPECT_EQ(edgeOutline.GetOpacity(), d.lakeEdgeOutlineOpacity);
    EXPECT_EQ(edgeOutline.GetOpacity(), 24);

    EXPECT_EQ(w.m_outline.GetShow(), d.lakeOutlineShow);
    EXPECT_TRUE(w.m_outline.GetShow());
    EXPECT_EQ(w.m_outline.GetSize(), d.lakeOutlineSize);
    EXPECT_EQ(w.m_outline.GetSize(), 3);
    EXPECT_EQ(w.m_outline.GetColor(), d.lakeOutlineColor);
    EXPECT_EQ(w.m_outline.GetOpacity(), d.lakeOutlineOpacity);
    EXPECT_EQ(w.m_fill.GetShow(), d.lakeFillShow);
    EXPECT_EQ(w.m_fill.GetOpacity(), d.lakeFillOpacity);
    EXPECT_EQ(w.m_fill.GetColor(), d.lakeFillColor);
    EXPECT_EQ(w.m_fill.GetColor().GetValue(), 0xFF71725DU);
    EXPECT_EQ(w.m_texture.GetShow(), d.lakeTextureShow);
    EXPECT_EQ(w.m_texture.GetScale(), d.lakeTextureScale);
    // Opacity and colour of the water texture come from the canvas fields of CDefaults, while its
    // show, scale and names come from lake fields. A change to the canvas defaults therefore
    // changes new lakes too.
    EXPECT_EQ(w.m_texture.GetOpacity(), d.canvasTextureOpacity);
    EXPECT_EQ(w.m_texture.GetOpacity(), 100);
    EXPECT_EQ(w.m_texture.GetColor(), d.canvasTextureColor);
    EXPECT_EQ(w.m_texture.GetColor().GetValue(), 0xFF000000U);
    EXPECT_EQ(w.m_texture.GetTextureName(), d.lakeTextureName);
    EXPECT_EQ(w.m_texture.GetCategoryName(), d.lakeTextureCategory);
}

TEST(LakeProperties, ResetFlagsSetsTheShoreEdgeWordOnly)
{
    CLakeProperties mine;
    CLakeProperties other;
    // Prepares one difference on each of three levels: the edge's level, the size of its outline
    // and the scale of that outline's texture. The getters' results are changed as local copies,
    // so they are set back from the inside out, texture first, then outline.
    CPropertyOutline differentOutline = other.m_shoreEdge.GetOutline();
    differentOutline.SetSize(9);
    CPropertyTexture differentTexture = differentOutline.GetTexture();
    differentTexture.SetScale(12);
    differentOutline.SetTexture(differentTexture);
    other.m_shoreEdge.SetOutline(differentOutline);
    other.m_shoreEdge.SetLevel(8);
    // The returned reference is not needed; the merge is run for the bits it clears in mine.
    mine + other;
    // ASSERTs, because the checks after the reset mean nothing unless the merge has really cleared
    // a bit on all three levels.
    ASSERT_EQ(mine.m_shoreEdge.m_flags, 0xFFFFU & ~CPropertyEdge::FLAG_LEVEL);
    ASSERT_EQ(mine.m_shoreEdge.GetOutline().m_flags, 0xFFFFU & ~CPropertyOutline::FLAG_SIZE);
    ASSERT_EQ(mine.m_shoreEdge.GetOutline().GetTexture().m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_SCALE);

    mine.m_flags = 0;
    mine.m_outline.m_flags = 0;
    CPropertyTexture nested = mine.m_outline.GetTexture();
    nested.m_flags = 0;
    mine.m_outline.SetTexture(nested);
    mine.m_fill.m_flags = 0;
    mine.m_texture.m_flags = 0;
    mine.ResetFlags();
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFFU);
    // The edge's own word becomes full again, while the words nested inside it stay as the merge
    // left them. In contrast, the texture within m_outline is reset along with its outline.
    EXPECT_EQ(mine.m_shoreEdge.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_shoreEdge.GetOutline().m_flags, 0xFFFFU & ~CPropertyOutline::FLAG_SIZE)
        << "the outline inside the shore edge keeps its word";
    EXPECT_EQ(mine.m_shoreEdge.GetOutline().GetTexture().m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_SCALE);
    EXPECT_EQ(mine.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_texture.m_flags, 0xFFFFU);
}

TEST(LakeProperties, ShoreEdgeImageAndOffsetSurviveStorage)
{
    CLakeProperties stored = LakeKind::Changed();
    // Replaces "Ripples.png" by the name a new lake has by default. An image equal to the default
    // must come back just as well when the other edge values are changed.
    stored.m_shoreEdge.SetImageName("Waves.png");
    ExpectRoundTrips<CLakeProperties>(stored, [&](const CLakeProperties& loaded, const char* form) {
        EXPECT_EQ(loaded.m_shoreEdge.GetImageName(), "Waves.png") << form;
        EXPECT_EQ(loaded.m_shoreEdge.GetOffset(), 3) << form;
        EXPECT_EQ(loaded.m_shoreEdge.GetType(), EDGE_TYPE_SHADELINE) << form;
    });
}

}  // namespace
