// The structure, plot and shape records: twins of fill, texture and outline with no value of
// their own. The main flag word is kept out of copy and merge, and out of the comparison except
// in the plot's; the outline is stored between the fill and the texture.
#include <memory>

#include <gtest/gtest.h>

#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/city/PlotProperties.h"
#include "properties/annotation/ShapeProperties.h"
#include "properties/dungeon/StructureProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// What tells the twins apart.
template <class R>
struct Twin;

// The primary template has no body, so a type added to the Twins list without a specialization
// does not compile. The colours and sizes are written out as literals, independent of CDefaults,
// and a changed factory default has to be changed here as well.
template <>
struct Twin<CStructureProperties> {
    static constexpr ItemType kind = ITEM_STRUCTURE;
    static constexpr const char* golden = "StructureProperties.xml";
    static constexpr bool comparesMainFlags = false;
    static constexpr unsigned int fillColor = 0xFFC0C0C0U;
    static constexpr int outlineSize = 5;
    static constexpr unsigned int outlineColor = 0xFF000000U;
};

// Differs from the structure's entry in kind and golden file alone.
template <>
struct Twin<CShapeProperties> {
    static constexpr ItemType kind = ITEM_SHAPE;
    static constexpr const char* golden = "ShapeProperties.xml";
    static constexpr bool comparesMainFlags = false;
    static constexpr unsigned int fillColor = 0xFFC0C0C0U;
    static constexpr int outlineSize = 5;
    static constexpr unsigned int outlineColor = 0xFF000000U;
};

// The plot is the one twin whose operator== takes the main flag word, and it has its own colours
// and a thinner outline, 2 instead of 5.
template <>
struct Twin<CPlotProperties> {
    static constexpr ItemType kind = ITEM_PLOT;
    static constexpr const char* golden = "PlotProperties.xml";
    static constexpr bool comparesMainFlags = true;
    static constexpr unsigned int fillColor = 0xFFD2DE9EU;
    static constexpr int outlineSize = 2;
    static constexpr unsigned int outlineColor = 0xFF48521BU;
};

// One change for each sub-record, written once for the three types because they share member
// names. A renamed member in one record breaks the build for that type.
template <class R>
PartTable<R> TwinParts()
{
    return {
        VLT_PART(R, "fill", m_fill, SetStyle(OUTLINE_STYLE_DASH)),
        VLT_PART(R, "texture", m_texture, SetAngle(22.5)),
        VLT_PART(R, "outline", m_outline, SetColor(Color(0xFF0000FFU))),
        VLT_OUTLINE_TEXTURE_PART(R, "outline texture", m_outline),
    };
}

// Fills in the name and the sub-records and leaves the main flag word at 0xFFFFFFFF and light
// blocking off. Tests below rely on particular values, among them the name "Watchtower", the blend
// mode and the outline colour 0xFF445566.
template <class R>
R ChangedTwin()
{
    R r;
    r.m_name.SetName("Watchtower");
    r.m_fill.Set(false, 75, Color(0xFF998877U), OUTLINE_STYLE_DOT);
    r.m_texture.Set(true, 80, 50, "Cobbles.png", "City", Color(0xFF112233U), 33.0, true, BLEND_MODE_MULTIPLY);
    r.m_outline.Set(false, 7, OUTLINE_STYLE_DASH, Color(0xFF445566U), 65, "Rope.png", "Symbols");
    return r;
}

// The fixture is empty and serves to run each typed test once for every record in Twins, with the
// record as TypeParam.
template <class R>
class TwinRecord : public ::testing::Test {};

using Twins = ::testing::Types<CStructureProperties, CPlotProperties, CShapeProperties>;
TYPED_TEST_SUITE(TwinRecord, Twins);

TYPED_TEST(TwinRecord, DefaultsAreThoseOfTheTable)
{
    using R = TypeParam;
    using T = Twin<R>;
    const R r;
    EXPECT_EQ(r.GetItemType(), T::kind);
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_FALSE(r.IsLightBlocking());
    ExpectFill(r.m_fill, true, OUTLINE_STYLE_SOLID, 100, T::fillColor, "fill");
    ExpectTexture(r.m_texture, false, 100, 100, "Dots.png", "Cartography", 0xFF000000U, "texture");
    // The twins' outline starts with an empty texture name and category, unlike the stream's,
    // which starts with "Dots.png" from "Cartography".
    ExpectOutline(r.m_outline, true, T::outlineSize, OUTLINE_STYLE_SOLID, T::outlineColor, 100, "", "", "outline");

    R changed = ChangedTwin<R>();
    changed.m_flags = 0x5;
    // Sets a sub-record's flag word as well, to show that loading the defaults leaves both levels
    // of flags alone.
    changed.m_fill.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x5ULL) << "no flag word changes";
    EXPECT_EQ(changed.m_fill.m_flags, 0x2U);
    // Needed before the comparison because of the plot: its operator== would see 0x5 against
    // 0xFFFFFFFF.
    changed.ResetFlags();
    EXPECT_TRUE(changed == R());
}

// Checks each record against its own group in CDefaults. Structure and shape share the same
// literals above, so the typed test alone covers the values and this one ties each record to its
// group.
TEST(TwinRecordDefaults, TakenFromEachKindsGroupOfTheFactoryDefaults)
{
    const CDefaults d;
    const CStructureProperties structure;
    ExpectFill(structure.m_fill, d.structureFillShow, d.structureFillStyle, d.structureFillOpacity,
        d.structureFillColor.GetValue(), "structure fill");
    ExpectTexture(structure.m_texture, d.structureTextureShow, d.structureTextureScale, d.structureTextureOpacity,
        d.structureTextureName, d.structureTextureCategory, d.structureTextureColor.GetValue(), "structure texture");
    // The outline's show and its empty texture names are passed as literals rather than taken from
    // CDefaults, here and for the two other kinds.
    ExpectOutline(structure.m_outline, true, d.structureOutlineSize, d.structureOutlineStyle,
        d.structureOutlineColor.GetValue(), d.structureOutlineOpacity, "", "", "structure outline");

    const CShapeProperties shape;
    ExpectFill(shape.m_fill, d.shapeFillShow, d.shapeFillStyle, d.shapeFillOpacity, d.shapeFillColor.GetValue(),
        "shape fill");
    ExpectTexture(shape.m_texture, d.shapeTextureShow, d.shapeTextureScale, d.shapeTextureOpacity, d.shapeTextureName,
        d.shapeTextureCategory, d.shapeTextureColor.GetValue(), "shape texture");
    ExpectOutline(shape.m_outline, true, d.shapeOutlineSize, d.shapeOutlineStyle, d.shapeOutlineColor.GetValue(),
        d.shapeOutlineOpacity, "", "", "shape outline");

    const CPlotProperties plot;
    ExpectFill(plot.m_fill, d.plotFillShow, d.plotFillStyle, d.plotFillOpacity, d.plotFillColor.GetValue(),
        "plot fill");
    ExpectTexture(plot.m_texture, d.plotTextureShow, d.plotTextureScale, d.plotTextureOpacity, d.plotTextureName,
        d.plotTextureCategory, d.plotTextureColor.GetValue(), "plot texture");
    ExpectOutline(plot.m_outline, true, d.plotOutlineSize, d.plotOutlineStyle, d.plotOutlineColor.GetValue(),
        d.plotOutlineOpacity, "", "", "plot outline");
    // The records are expected to start with an empty name, so the default names have to be empty
    // too.
    EXPECT_TRUE(d.structureName.empty() && d.shapeName.empty() && d.plotName.empty());
}

TYPED_TEST(TwinRecord, SubRecordsCopiedMergedComparedAndReset)
{
    using R = TypeParam;
    const auto parts = TwinParts<R>();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TYPED_TEST(TwinRecord, CopyAndMergeLeaveTheMainFlagWord)
{
    using R = TypeParam;
    R source = ChangedTwin<R>();
    // Clears every main bit, yet the fill and the name must still arrive: they are guarded by
    // their own flag words, which are still full.
    source.m_flags = 0;
    source.SetLightBlocking(true);
    R target;
    target = source;
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL) << "the target keeps its own main flag word";
    EXPECT_FALSE(target.IsLightBlocking()) << "never copied";
    EXPECT_TRUE(target.m_fill == source.m_fill);
    EXPECT_EQ(target.m_name.GetName(), "Watchtower");

    std::unique_ptr<CItemProperties> clone(source.Clone());
    ASSERT_EQ(clone->GetItemType(), Twin<R>::kind);
    EXPECT_FALSE(clone->IsLightBlocking());
    // The source's word is 0, but the clone has the full word of a new record, because the copy
    // does not carry the main flag word over.
    EXPECT_EQ(clone->m_flags, 0xFFFFFFFFULL);
    EXPECT_TRUE(dynamic_cast<const R&>(*clone) == target);

    R mine;
    // An unusual value, so that a merge which cleared bits or reset the word would be noticed.
    mine.m_flags = 0x12;
    R other = ChangedTwin<R>();
    other.SetLightBlocking(true);
    mine + other;
    EXPECT_EQ(mine.m_flags, 0x12ULL) << "the merge leaves the main flag word";
    // The names differ, "" against "Watchtower", and the name's lowest bit goes: 0xFFFF becomes
    // 0xFFFE. That change lands in the name's own word, not in the main one.
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_TRUE(mine.m_name.GetName().empty()) << "values never change";
}

TYPED_TEST(TwinRecord, ComparisonAndIsOnlyNameDif)
{
    using R = TypeParam;
    // Selects the expected result for a changed main flag word: unequal for the plot, equal for
    // the structure and the shape.
    const bool withMainFlags = Twin<R>::comparesMainFlags;
    const R base = ChangedTwin<R>();
    struct Case {
        const char* what;
        void (*change)(R&);
        bool equal;
        bool onlyName;
    };
    // A changed main flag word beside a changed name still counts as a name difference alone, even
    // for the plot, whose operator== does take that word. The stream answers false in the same
    // case. The last row changes 0xFF445566 to 0x00445566, so only alpha differs, and the records
    // must stay equal.
    const Case cases[] = {
        {"nothing", [](R&) {}, true, false},
        {"main flag word", [](R& r) { r.m_flags = 0; }, !withMainFlags, false},
        {"light blocking", [](R& r) { r.SetLightBlocking(true); }, true, false},
        {"name", [](R& r) { r.m_name.SetName("Keep"); }, false, true},
        {"name and main flag word",
            [](R& r) {
                r.m_name.SetName("Keep");
                r.m_flags = 0;
            },
            false, true},
        {"name and outline texture",
            [](R& r) {
                r.m_name.SetName("Keep");
                // Takes a copy of the outline's texture, changes it and sets it back, so the
                // difference lies inside the outline while the record's own texture stays the
                // same.
                CPropertyTexture t = r.m_outline.GetTexture();
                t.SetShow(true);
                r.m_outline.SetTexture(t);
            },
            false, false},
        {"other name empty", [](R& r) { r.m_name.SetName(""); }, false, false},
        {"outline colour alpha", [](R& r) { r.m_outline.SetColor(Color(0x00445566U)); }, true, false},
    };
    for (const Case& c : cases) {
        R other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        // Tests operator!= separately, so that the two operators cannot drift apart.
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TYPED_TEST(TwinRecord, KindChecksAndNoSizeFlags)
{
    using R = TypeParam;
    R target = ChangedTwin<R>();
    // A twin of another kind is refused as any other kind.
    CForeignRecord other(Twin<R>::kind == ITEM_PLOT ? ITEM_SHAPE : ITEM_PLOT);
    other.m_flags = 0;
    target.SetProperties(&other);
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedTwin<R>());
    EXPECT_FALSE(target.IsOnlyNameDif(&other));

    target.ClearSizeFlags();
    // Unlike the stream, the twins have no size bits, so the word stays full. This also shows that
    // the 0 of the refused record was not taken over.
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL);
}

TYPED_TEST(TwinRecord, StoresAndLoadsInEveryForm)
{
    using R = TypeParam;
    R stored = ChangedTwin<R>();
    // Equality does not cover everything: light blocking is left out of it, and so is the main
    // flag word except in the plot.
    ExpectRoundTrips<R>(stored, [&](const R& loaded, const char* form) { EXPECT_TRUE(loaded == stored) << form; });
}

TYPED_TEST(TwinRecord, GoldenXmlStoresFillOutlineTexture)
{
    using R = TypeParam;
    R record = ChangedTwin<R>();
    ExpectGoldenXml<R>(record, Twin<R>::golden, [&](const R& loaded) { EXPECT_TRUE(loaded == record); });
    const std::string text = ReadDataFile(Twin<R>::golden);
    const size_t fill = text.find("<SolidFillProp>");
    const size_t outline = text.find("<OutlineProp>");
    // The first texture element in the file is the one nested in the outline. The record's own is
    // found by searching on from the outline's closing tag.
    const size_t outlineTexture = text.find("<TextureProp>");
    const size_t outlineEnd = text.find("</OutlineProp>");
    const size_t texture = text.find("<TextureProp>", outlineEnd);
    // A missing element gives npos, the largest size_t, so a lost fill or outline fails one of the
    // order checks. If the closing tag is missing, the search from npos finds nothing and the last
    // check fails.
    EXPECT_LT(text.find("<LightBlocking>"), fill);
    EXPECT_LT(fill, outline);
    EXPECT_LT(outline, outlineTexture);
    EXPECT_LT(outlineTexture, outlineEnd);
    EXPECT_NE(texture, std::string::npos);
}

// Writes the fill first and the outline between fill and texture, whereas the stream's file has
// the outline before the fill. The order must match the loader's, since a swapped pair would be
// read as each other's values.
template <class R>
BinaryFileBuilder TwinFile(const FileVersion& v, const R& r)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, r.m_name);
    // Passes true, so that a loaded value can be told from the default false.
    PutLightBlocking(file, v.major, v.minor, true);
    PutSolidFill(file, r.m_fill);
    PutOutline(file, r.m_outline, v.major, v.minor);
    PutTexture(file, r.m_texture, v.major, v.minor);
    return file;
}

TYPED_TEST(TwinRecord, OlderFilesHaveNoGatesOfTheirOwn)
{
    using R = TypeParam;
    const R stored = ChangedTwin<R>();
    for (const FileVersion& v : kOlderVersions) {
        R loaded;
        LoadOlderFile(loaded, TwinFile(v, stored), v);
        // The stored true is expected back from 0.22 on within major version 0. For earlier files,
        // and for any other major version, light blocking must be false.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_name.GetName(), "Watchtower") << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
        EXPECT_TRUE(loaded.m_outline == stored.m_outline) << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetTextureName(), "Cobbles.png") << VersionName(v);
        // From 0.22 on the stored multiply mode comes back, and before that the texture must load
        // as additive. The texture is therefore checked by single values and not by comparing it
        // whole with the stored one.
        EXPECT_EQ(loaded.m_texture.GetBlendMode(),
            IsFileVersionAtLeast(v.major, v.minor, 22) ? BLEND_MODE_MULTIPLY : BLEND_MODE_ADDITIVE)
            << VersionName(v);
    }
}

}  // namespace
