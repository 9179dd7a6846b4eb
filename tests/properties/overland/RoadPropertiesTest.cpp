// The road record: width, surface, edge lines, centre line and texture, and uniform size; its
// comparison takes uniform size but not the main flag word, and the centre line is stored as a
// second "OutlineProp" group, read back by position.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/overland/RoadProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Builds the road that the other tests copy, merge and store. Its values differ from the defaults,
// for example width 7 against 4 and a solid fill against a dashed one, so a value that gets lost
// on the way shows up. Uniform size and light blocking are not set here; a test that needs them
// sets them itself.
CRoadProperties ChangedRoad()
{
    CRoadProperties r;
    r.m_name.SetName("King's Way");
    r.m_size = 7;
    r.m_fill.Set(true, 80, Color(0xFF806040U), OUTLINE_STYLE_SOLID);
    // The edge lines and the centre line get different sizes, styles, colours, opacities and
    // texture names, so an exchange of the two groups cannot pass a comparison.
    r.m_outline.Set(true, 3, OUTLINE_STYLE_DOT, Color(0xFF403020U), 90, "Edge.png", "Roads");
    r.m_centerLine.Set(true, 2, OUTLINE_STYLE_DASH_DOT, Color(0xFFFFFF00U), 60, "Centre.png", "Roads");
    r.m_texture.Set(true, 40, 30, "Cobble.png", "City", Color(0xFF202020U), 10.0, false, BLEND_MODE_MULTIPLY);
    return r;
}

TEST(RoadProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Most values are checked against the factory defaults, and some also against a literal. The
    // literal catches a default that is changed in CDefaults and in the record alike.
    const CDefaults d;
    const CRoadProperties r;
    EXPECT_EQ(r.GetItemType(), ITEM_ROAD);
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_FALSE(r.IsLightBlocking());
    EXPECT_FALSE(r.m_uniformSize);
    EXPECT_EQ(r.m_size, d.roadSize);
    EXPECT_EQ(r.m_size, 4);
    EXPECT_EQ(r.m_fill.GetShow(), d.roadFillShow);
    EXPECT_EQ(r.m_fill.GetStyle(), d.roadFillStyle);
    EXPECT_EQ(r.m_fill.GetStyle(), OUTLINE_STYLE_DASH);
    EXPECT_EQ(r.m_fill.GetOpacity(), d.roadFillOpacity);
    EXPECT_EQ(r.m_fill.GetColor(), d.roadFillColor);
    EXPECT_EQ(r.m_fill.GetColor().GetValue(), 0xFF502800U);
    EXPECT_EQ(r.m_outline.GetShow(), d.roadOutlineShow);
    EXPECT_FALSE(r.m_outline.GetShow());
    EXPECT_EQ(r.m_outline.GetSize(), d.roadOutlineSize);
    EXPECT_EQ(r.m_outline.GetSize(), 2);
    EXPECT_EQ(r.m_outline.GetStyle(), d.roadOutlineStyle);
    EXPECT_EQ(r.m_outline.GetColor(), d.roadOutlineColor);
    EXPECT_EQ(r.m_outline.GetOpacity(), d.roadOutlineOpacity);
    EXPECT_EQ(r.m_centerLine.GetShow(), d.roadOutline2Show);
    EXPECT_EQ(r.m_centerLine.GetSize(), d.roadOutline2Size);
    EXPECT_EQ(r.m_centerLine.GetSize(), 1);
    EXPECT_EQ(r.m_centerLine.GetStyle(), d.roadOutline2Style);
    EXPECT_EQ(r.m_centerLine.GetStyle(), OUTLINE_STYLE_DASH);
    EXPECT_EQ(r.m_centerLine.GetColor(), d.roadOutline2Color);
    EXPECT_EQ(r.m_centerLine.GetOpacity(), d.roadOutline2Opacity);
    EXPECT_TRUE(r.m_centerLine.GetTexture().GetTextureName().empty());
    EXPECT_EQ(r.m_texture.GetShow(), d.roadTextureShow);
    EXPECT_EQ(r.m_texture.GetScale(), d.roadTextureScale);
    EXPECT_EQ(r.m_texture.GetOpacity(), d.roadTextureOpacity);
    EXPECT_EQ(r.m_texture.GetOpacity(), 50);
    EXPECT_EQ(r.m_texture.GetTextureName(), d.roadTextureName);
    EXPECT_EQ(r.m_texture.GetCategoryName(), d.roadTextureCategory);
    EXPECT_EQ(r.m_texture.GetColor(), d.roadTextureColor);
    EXPECT_EQ(r.m_texture.GetAngle(), d.textureAngle);
    EXPECT_EQ(r.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    // Applying the factory defaults is not guarded by the main flag word: with all bits clear the
    // values are still overwritten, and the word itself stays 0. The final comparison passes in
    // spite of that 0 because it leaves the main word out, but it does prove that uniform size
    // went back to false.
    CRoadProperties changed = ChangedRoad();
    changed.m_uniformSize = true;
    changed.m_flags = 0;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0ULL);
    EXPECT_TRUE(changed == CRoadProperties());
}

TEST(RoadProperties, WidthFollowsItsBitAndUniformSizeIsAlwaysCopied)
{
    // Each row holds a name, the flag bit, a setter and an equality test for one value. Width is
    // the only row, under bit 0x1; the name, fill, lines and texture carry flag words of their
    // own.
    const FieldTable<CRoadProperties> fields = {
        {"size", 0x1, [](auto& r) { r.m_size = 9; }, [](const auto& a, const auto& b) { return a.m_size == b.m_size; }},
    };
    ExpectGuardedCopyPerBit(fields, MainFlags<CRoadProperties>());
    ExpectMergePerField(fields, MainFlags<CRoadProperties>(), 0xFFFFFFFFULL);

    CRoadProperties source = ChangedRoad();
    source.m_uniformSize = true;
    // All bits but 0x1 are set, so the copy must leave out the width: the target keeps its default
    // 4 and does not take 7.
    source.m_flags = 0xFFFFFFFE;
    source.SetLightBlocking(true);
    // Only the colour of the centre line may be copied. The target therefore gets the new colour
    // but keeps size 1 instead of 2. The line's texture still arrives, since this word does not
    // guard it.
    source.m_centerLine.m_flags = CPropertyOutline::FLAG_COLOR;
    CRoadProperties target;
    target = source;
    EXPECT_EQ(target.m_size, 4) << "width unchanged under a clear bit";
    EXPECT_TRUE(target.m_uniformSize);
    EXPECT_FALSE(target.IsLightBlocking());
    // The flag word itself is copied whole, even though its clear bit held back the width.
    EXPECT_EQ(target.m_flags, source.m_flags);
    EXPECT_EQ(target.m_centerLine.GetColor().GetValue(), 0xFFFFFF00U);
    EXPECT_EQ(target.m_centerLine.GetSize(), 1);
    EXPECT_EQ(target.m_centerLine.GetTexture().GetTextureName(), "Centre.png");
    EXPECT_TRUE(target.m_outline == source.m_outline);
    EXPECT_EQ(target.m_name.GetName(), "King's Way");

    // The clone equals the target of the guarded copy, so it too has width 4 and not the source's
    // 7. The caller owns the clone, and the reference cast throws if it is of another type.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_TRUE(dynamic_cast<const CRoadProperties&>(*clone) == target);
}

TEST(RoadProperties, ComparisonMergeAndIsOnlyNameDif)
{
    const CRoadProperties base = ChangedRoad();
    // One change to a copy of the base road, with the expected result of == and of IsOnlyNameDif.
    struct Case {
        const char* what;
        void (*change)(CRoadProperties&);
        bool equal;
        bool onlyName;
    };
    // The two comparisons look at different things. == sees uniform size but not the main flag
    // word, while IsOnlyNameDif is the reverse: a new name with another uniform size still counts
    // as a name-only difference, a new name with another flag word does not. Equal names and an
    // empty new name both give false.
    const Case cases[] = {
        {"nothing", [](CRoadProperties&) {}, true, false},
        {"main flag word", [](CRoadProperties& r) { r.m_flags = 0; }, true, false},
        {"light blocking", [](CRoadProperties& r) { r.SetLightBlocking(true); }, true, false},
        {"uniform size", [](CRoadProperties& r) { r.m_uniformSize = true; }, false, false},
        {"name and uniform size",
            [](CRoadProperties& r) {
                r.m_name.SetName("Queen's Way");
                r.m_uniformSize = true;
            },
            false, true},
        {"name and main flag word",
            [](CRoadProperties& r) {
                r.m_name.SetName("Queen's Way");
                r.m_flags = 0;
            },
            false, false},
        {"name and width",
            [](CRoadProperties& r) {
                r.m_name.SetName("Queen's Way");
                r.m_size = 8;
            },
            false, false},
        {"centre line", [](CRoadProperties& r) { r.m_centerLine.SetOpacity(59); }, false, false},
        {"centre line texture flags",
            [](CRoadProperties& r) {
                // The texture is changed in a local copy and then set back into the line. Its flag
                // word takes part in the comparison, unlike the main word of the road.
                CPropertyTexture t = r.m_centerLine.GetTexture();
                t.m_flags = 0;
                r.m_centerLine.SetTexture(t);
            },
            false, false},
        {"empty name", [](CRoadProperties& r) { r.m_name.SetName(""); }, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy of the base, so changes do not add up from one case to
        // the next.
        CRoadProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }

    CRoadProperties mine = base;
    CRoadProperties other = base;
    other.m_uniformSize = true;
    other.m_centerLine.SetStyle(OUTLINE_STYLE_SOLID);
    // The merge works on its left operand, and its result is not used. A value that differs costs
    // the left side its flag bit: only the centre line style differs, so only that bit goes, and
    // the edge lines keep 0xFFFF. The name bit is cleared although both names are the same.
    mine + other;
    EXPECT_FALSE(mine.m_uniformSize) << "not merged";
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(mine.m_centerLine.m_flags, 0xFFFFU & ~CPropertyOutline::FLAG_STYLE);
    EXPECT_EQ(mine.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
}

TEST(RoadProperties, ResetClearSizeFlagsAndRefusedKinds)
{
    CRoadProperties r;
    // Width is the road's only size bit in the main word, so 0xFFFFFFFF becomes 0xFFFFFFFE.
    r.ClearSizeFlags();
    EXPECT_EQ(r.m_flags, 0xFFFFFFFEULL);

    // Every flag word is set to 0 first, including those of the textures inside the two lines, so
    // a word that ResetFlags skipped would still be 0 below.
    r.m_flags = 0;
    r.m_name.m_flags = 0;
    r.m_fill.m_flags = 0;
    for (CPropertyOutline* line : {&r.m_outline, &r.m_centerLine}) {
        line->m_flags = 0;
        CPropertyTexture t = line->GetTexture();
        t.m_flags = 0;
        line->SetTexture(t);
    }
    r.m_texture.m_flags = 0;
    r.ResetFlags();
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_centerLine.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_centerLine.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_texture.m_flags, 0xFFFFU);
    EXPECT_TRUE(r.IsEditingAllowed(0x1));

    CRoadProperties road = ChangedRoad();
    // A record of another kind and a null pointer must both leave the road as it was. The cast
    // gives the null the pointer type of the record overload.
    CForeignRecord river(ITEM_RIVER);
    road.SetProperties(&river);
    road.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(road == ChangedRoad());
    EXPECT_FALSE(road.IsOnlyNameDif(&river));
}

TEST(RoadProperties, StoresAndLoadsTheCentreLineIntoTheCentreLine)
{
    CRoadProperties stored = ChangedRoad();
    // Both lines are stored under the same group name, so the two colours are checked apart from
    // ==: yellow must come back in the centre line and brown in the edge lines.
    ExpectRoundTrips<CRoadProperties>(stored, [&](const CRoadProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.m_centerLine.GetColor().GetValue(), 0xFFFFFF00U) << form;
        EXPECT_EQ(loaded.m_outline.GetColor().GetValue(), 0xFF403020U) << form;
    });
}

TEST(RoadProperties, GoldenXml)
{
    CRoadProperties record = ChangedRoad();
    ExpectGoldenXml<CRoadProperties>(
        record, "RoadProperties.xml", [&](const CRoadProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(RoadProperties, OlderFiles)
{
    const CRoadProperties stored = ChangedRoad();
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        // The calls follow the order of the values in the file: name, light blocking, width, fill,
        // edge lines, centre line, texture. Moving one would make the loader read the wrong
        // values.
        PutName(file, stored.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        file.Int(stored.m_size);
        PutSolidFill(file, stored.m_fill);
        PutOutline(file, stored.m_outline, v.major, v.minor);
        PutOutline(file, stored.m_centerLine, v.major, v.minor);
        PutTexture(file, stored.m_texture, v.major, v.minor);
        CRoadProperties loaded;
        LoadOlderFile(loaded, file, v);
        // Light blocking is passed as true for every version, but it is expected back only for
        // major 0 from minor 22 on; 0.21 must load as false.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_size, 7) << VersionName(v);
        EXPECT_TRUE(loaded.m_outline == stored.m_outline) << VersionName(v);
        EXPECT_TRUE(loaded.m_centerLine == stored.m_centerLine) << VersionName(v);
        // Files before minor 22 give the default additive blend mode instead of the stored
        // multiply. This is why the texture is not compared as a whole, as the two lines are.
        EXPECT_EQ(loaded.m_texture.GetBlendMode(),
            IsFileVersionAtLeast(v.major, v.minor, 22) ? BLEND_MODE_MULTIPLY : BLEND_MODE_ADDITIVE)
            << VersionName(v);
    }
}

}  // namespace
