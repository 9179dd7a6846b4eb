// The landmass record: opacity and five sub-records; a separate, by-value IsOnlyNameDif that
// ignores the main flag word while the virtual one keeps the base answer; the inner stroke is
// stored before the fill.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/overland/LandmassProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Builds a record whose values differ from the defaults, so a field that a copy or a load skips
// shows up as a leftover default: opacity 80 against 100, outline size 6 against 4, shadow size 25
// against 40. No flag word is touched here, so they keep their constructed state. Two calls give
// equal records, which lets tests compare against a fresh call.
CLandmassProperties ChangedLandmass()
{
    CLandmassProperties l;
    l.m_name.SetName("Westreach");
    l.m_opacity = 80;
    // The last two strings end up in the outline's own nested texture, which is a separate object
    // from m_texture below and has its own flag word.
    l.m_outline.Set(false, 6, OUTLINE_STYLE_DASH, Color(0xFF303030U), 75, "Coast.png", "Cartography");
    l.m_fill.Set(true, 90, Color(0xFFA08050U), OUTLINE_STYLE_DOT);
    l.m_shadow.Set(true, 25, 60, Color(0xFF401000U));
    l.m_texture.Set(true, 60, 40, "Grass.png", "Terrain", Color(0xFF00A000U), 12.5, true, BLEND_MODE_ALPHA);
    l.m_image.Set(true, false, "/maps/art/west.png", "png", 150, 70, 3, -3);
    return l;
}

TEST(LandmassProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Most values are checked against CDefaults, and some also against a literal. The literal pins
    // the default itself, because a changed default would otherwise move both sides together and
    // pass.
    const CDefaults d;
    const CLandmassProperties l;
    EXPECT_EQ(l.GetItemType(), ITEM_LANDMASS);
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(l.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(l.m_name.GetName().empty());
    EXPECT_FALSE(l.IsLightBlocking());
    EXPECT_EQ(l.m_opacity, d.landmassOpacity);
    EXPECT_EQ(l.m_opacity, 100);

    EXPECT_EQ(l.m_outline.GetShow(), d.landmassOutlineShow);
    EXPECT_TRUE(l.m_outline.GetShow());
    EXPECT_EQ(l.m_outline.GetSize(), d.landmassOutlineSize);
    EXPECT_EQ(l.m_outline.GetSize(), 4);
    EXPECT_EQ(l.m_outline.GetStyle(), d.landmassOutlineStyle);
    EXPECT_EQ(l.m_outline.GetColor(), d.landmassOutlineColor);
    EXPECT_EQ(l.m_outline.GetOpacity(), d.landmassOutlineOpacity);
    // The nested outline texture starts with empty names and colour 0, while m_texture further
    // down takes its names and colour from the defaults.
    EXPECT_TRUE(l.m_outline.GetTexture().GetTextureName().empty());
    EXPECT_TRUE(l.m_outline.GetTexture().GetCategoryName().empty());
    EXPECT_EQ(l.m_outline.GetTexture().GetColor().GetValue(), 0U);

    EXPECT_EQ(l.m_fill.GetShow(), d.landmassFillShow);
    EXPECT_EQ(l.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(l.m_fill.GetOpacity(), d.landmassFillOpacity);
    EXPECT_EQ(l.m_fill.GetColor(), d.landmassFillColor);
    EXPECT_EQ(l.m_fill.GetColor().GetValue(), 0xFFC6A26FU);

    EXPECT_EQ(l.m_shadow.GetShow(), d.landmassShadowShow);
    EXPECT_FALSE(l.m_shadow.GetShow());
    EXPECT_EQ(l.m_shadow.GetSize(), d.landmassShadowSize);
    EXPECT_EQ(l.m_shadow.GetSize(), 40);
    EXPECT_EQ(l.m_shadow.GetOpacity(), d.landmassShadowOpacity);
    EXPECT_EQ(l.m_shadow.GetColor(), d.landmassShadowColor);
    EXPECT_EQ(l.m_shadow.GetColor().GetValue(), 0xFF502800U);

    EXPECT_EQ(l.m_texture.GetShow(), d.landmassTextureShow);
    EXPECT_EQ(l.m_texture.GetScale(), d.landmassTextureScale);
    EXPECT_EQ(l.m_texture.GetOpacity(), d.landmassTextureOpacity);
    EXPECT_EQ(l.m_texture.GetTextureName(), d.landmassTextureName);
    EXPECT_EQ(l.m_texture.GetCategoryName(), d.landmassTextureCategory);
    EXPECT_EQ(l.m_texture.GetColor(), d.landmassTextureColor);
    EXPECT_EQ(l.m_texture.GetAngle(), d.textureAngle);
    EXPECT_FALSE(l.m_texture.GetWrap());
    EXPECT_EQ(l.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    EXPECT_EQ(l.m_image.GetShow(), d.landmassImageShow);
    EXPECT_EQ(l.m_image.GetAutoFit(), d.landmassImageAutoFit);
    EXPECT_EQ(l.m_image.GetScale(), d.landmassImageScale);
    EXPECT_EQ(l.m_image.GetOpacity(), d.landmassImageOpacity);
    EXPECT_EQ(l.m_image.GetXOffset(), d.landmassImageXOffset);
    EXPECT_EQ(l.m_image.GetYOffset(), d.landmassImageYOffset);
    EXPECT_EQ(l.m_image.GetFileName(), d.imageName);
    EXPECT_EQ(l.m_image.GetFileExt(), d.imageExt);

    EXPECT_TRUE(l == CLandmassProperties());

    CLandmassProperties changed = ChangedLandmass();
    changed.m_flags = 0x1;
    changed.m_shadow.m_flags = 0x2;
    // Loading defaults replaces values but leaves flag words alone, so the 0x1 and 0x2 set just
    // before must survive.
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x1ULL);
    EXPECT_EQ(changed.m_shadow.m_flags, 0x2U);
    // The shadow word has to be full again before the comparison, because sub-record flag words
    // count in equality. The main word may stay 0x1, as equality ignores it. The name must be back
    // to empty too, since names are compared.
    changed.m_shadow.m_flags = 0xFFFF;
    EXPECT_TRUE(changed == CLandmassProperties());
}

// Each row holds a label, the guarding bit, a setter and a comparer for one field. The setter's 55
// differs from the default 100, so a copied value can be told from an untouched one.
FieldTable<CLandmassProperties> LandmassFields()
{
    return {
        {"opacity", 0x1, [](auto& r) { r.m_opacity = 55; },
            [](const auto& a, const auto& b) { return a.m_opacity == b.m_opacity; }},
    };
}

TEST(LandmassProperties, OpacityFollowsItsBit)
{
    ExpectGuardedCopyPerBit(LandmassFields(), MainFlags<CLandmassProperties>());
    ExpectMergePerField(LandmassFields(), MainFlags<CLandmassProperties>(), 0xFFFFFFFFULL);

    CLandmassProperties source = ChangedLandmass();
    // This is the full word without bit 0x1, so the source's opacity of 80 is held back.
    // Assignment leaves the target at 100, and Clone gives 100 as well: the clone is filtered by
    // the flags and is not an exact duplicate of its source.
    source.m_flags = 0xFFFFFFFE;
    CLandmassProperties target;
    target = source;
    EXPECT_EQ(target.m_opacity, 100);
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_EQ(dynamic_cast<const CLandmassProperties&>(*clone).m_opacity, 100);
}

// Each sub-record filters its values by its own flag word, so one landmass copy can take some
// parts and leave others. The flag words themselves are copied even where the values are not.
TEST(LandmassProperties, CopyDelegatesToSubRecordsAndName)
{
    CLandmassProperties source = ChangedLandmass();
    source.SetLightBlocking(true);
    source.m_outline.m_flags = CPropertyOutline::FLAG_SIZE;
    source.m_fill.m_flags = 0;
    source.m_shadow.m_flags = CPropertyShadow::FLAG_COLOR;
    source.m_texture.m_flags = CPropertyTexture::FLAG_SCALE;
    source.m_image.m_flags = CPropertyImage::FLAG_FILE;
    source.m_name.m_flags = 0;

    CLandmassProperties target;
    // The call goes through the base type, so it has to reach the landmass copy by virtual
    // dispatch.
    static_cast<CItemProperties&>(target).SetProperties(&source);
    const CLandmassProperties d;
    EXPECT_EQ(target.m_flags, source.m_flags);
    EXPECT_FALSE(target.IsLightBlocking()) << "not a light-blocking kind";
    EXPECT_EQ(target.m_outline.GetSize(), 6);
    EXPECT_EQ(target.m_outline.GetShow(), d.m_outline.GetShow());
    // The outline word held only FLAG_SIZE, yet the texture name arrives, because the nested
    // texture is guarded by its own word, which is still full.
    EXPECT_EQ(target.m_outline.GetTexture().GetTextureName(), "Coast.png");
    // With a fill word of 0 no value crosses, but the 0 itself does. The expected fill is
    // therefore the default one with its flags cleared.
    EXPECT_TRUE(target.m_fill == [&] {
        CPropertySolidFill f = d.m_fill;
        f.m_flags = 0;
        return f;
    }());
    EXPECT_EQ(target.m_shadow.GetColor().GetValue(), 0xFF401000U);
    EXPECT_EQ(target.m_shadow.GetSize(), 40);
    EXPECT_EQ(target.m_texture.GetScale(), 60);
    // Only FLAG_SCALE was set, so the scale of 60 is taken while the default texture name stays
    // and "Grass.png" is left behind.
    EXPECT_EQ(target.m_texture.GetTextureName(), "Dots.png");
    EXPECT_EQ(target.m_image.GetFileName(), "/maps/art/west.png");
    EXPECT_FALSE(target.m_image.GetShow());
    EXPECT_TRUE(target.m_name.GetName().empty());

    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_TRUE(dynamic_cast<const CLandmassProperties&>(*clone) == target);
}

TEST(LandmassProperties, MergeAndComparison)
{
    // The last two members are the main and shadow flag words expected in the left record after
    // the merge.
    struct Case {
        const char* what;
        void (*change)(CLandmassProperties&);
        bool equal;
        unsigned long long main;
        unsigned int shadow;
    };
    // A differing value clears its bit in the word of the record that owns it: shadow size 41
    // against 40 clears FLAG_SIZE in the shadow word and leaves the main word full. The colour
    // 0x10502800 differs from the default 0xFF502800 in alpha alone, and that counts as equal.
    // Clearing the other record's main word does not reach the merged word, whereas cleared image
    // flags are enough to make the records unequal.
    const Case cases[] = {
        {"nothing", [](CLandmassProperties&) {}, true, 0xFFFFFFFF, 0xFFFF},
        {"opacity 80", [](CLandmassProperties& l) { l.m_opacity = 80; }, false, 0xFFFFFFFE, 0xFFFF},
        {"inner stroke alpha", [](CLandmassProperties& l) { l.m_shadow.SetColor(Color(0x10502800U)); }, true,
            0xFFFFFFFF, 0xFFFF},
        {"inner stroke size", [](CLandmassProperties& l) { l.m_shadow.SetSize(41); }, false, 0xFFFFFFFF,
            0xFFFF & ~CPropertyShadow::FLAG_SIZE},
        {"light blocking", [](CLandmassProperties& l) { l.SetLightBlocking(true); }, true, 0xFFFFFFFF, 0xFFFF},
        {"main flag word", [](CLandmassProperties& l) { l.m_flags = 0; }, true, 0xFFFFFFFF, 0xFFFF},
        {"name", [](CLandmassProperties& l) { l.m_name.SetName("Other"); }, false, 0xFFFFFFFF, 0xFFFF},
        {"image flags", [](CLandmassProperties& l) { l.m_image.m_flags = 0; }, false, 0xFFFFFFFF, 0xFFFF},
    };
    for (const Case& c : cases) {
        CLandmassProperties mine;
        CLandmassProperties other;
        c.change(other);
        EXPECT_EQ(mine == other, c.equal) << c.what;
        EXPECT_EQ(mine != other, !c.equal) << c.what;
        // The merge is used for its effect on the left operand, where it clears bits of differing
        // fields, so the result is dropped. The comparisons must run before it because it changes
        // flag words.
        mine + other;
        EXPECT_EQ(mine.m_flags, c.main) << c.what;
        EXPECT_EQ(mine.m_shadow.m_flags, c.shadow) << c.what;
        // The name loses bit 0x1 in every case here, even when both names are empty and equal.
        EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU) << c.what;
        EXPECT_EQ(mine.m_opacity, 100) << c.what << ": values never change";
    }
}

TEST(LandmassProperties, IsOnlyNameDifByValueAndThroughTheBase)
{
    const CLandmassProperties mine = ChangedLandmass();
    struct Case {
        const char* what;
        void (*change)(CLandmassProperties&);
        bool onlyName;
    };
    // A true answer needs an incoming name that is not empty and differs from "Westreach", with
    // the remaining compared parts equal. One step in a value is enough to spoil it, such as
    // opacity 81 against 80 or texture scale 61 against 60.
    const Case cases[] = {
        {"incoming name empty", [](CLandmassProperties& l) { l.m_name.Set(""); }, false},
        {"same name and flags", [](CLandmassProperties&) {}, false},
        {"another name", [](CLandmassProperties& l) { l.m_name.Set("Eastreach"); }, true},
        {"another name and main flags",
            [](CLandmassProperties& l) {
                l.m_name.Set("Eastreach");
                l.m_flags = 0;
            },
            true},
        {"another name and light blocking",
            [](CLandmassProperties& l) {
                l.m_name.Set("Eastreach");
                l.SetLightBlocking(true);
            },
            true},
        {"another name and texture scale",
            [](CLandmassProperties& l) {
                l.m_name.Set("Eastreach");
                l.m_texture.SetScale(61);
            },
            false},
        {"another name and opacity",
            [](CLandmassProperties& l) {
                l.m_name.Set("Eastreach");
                l.m_opacity = 81;
            },
            false},
        {"another name and outline texture flags",
            [](CLandmassProperties& l) {
                l.m_name.Set("Eastreach");
                // The texture is changed in a local copy and put back with SetTexture. A
                // difference this deep, in flags alone, still turns the answer to false.
                CPropertyTexture t = l.m_outline.GetTexture();
                t.m_flags = 0;
                l.m_outline.SetTexture(t);
            },
            false},
    };
    for (const Case& c : cases) {
        // The assignment is filtered by flags, so it gives a full copy only because the words in
        // mine are all set.
        CLandmassProperties other = mine;
        c.change(other);
        EXPECT_EQ(mine.IsOnlyNameDif(other), c.onlyName) << c.what;
        // The argument type picks the overload: a record gets the landmass comparison, a pointer
        // gets the virtual one, which answers false even in the cases where the first says true.
        EXPECT_FALSE(mine.IsOnlyNameDif(&other)) << c.what << ": the base answer through a pointer";
        EXPECT_FALSE(static_cast<const CItemProperties&>(mine).IsOnlyNameDif(&other)) << c.what;
    }
}

TEST(LandmassProperties, RefusedKindsResetAndClearSizeFlags)
{
    CLandmassProperties l = ChangedLandmass();
    CForeignRecord foreign(ITEM_REGION);
    // If the foreign record were accepted, this 0 would show up in the main word. That word is
    // checked separately below, because equality does not look at it.
    foreign.m_flags = 0;
    l.SetProperties(&foreign);
    // A null pointer is accepted and leaves the record as it was. The cast names the pointer
    // overload.
    l.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(l == ChangedLandmass());
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL);

    l.m_flags = 0;
    l.m_name.m_flags = 0;
    l.m_outline.m_flags = 0;
    // The nested texture's word is cleared on its own, so the check after ResetFlags proves that
    // the reset reaches through the outline into it.
    CPropertyTexture nested = l.m_outline.GetTexture();
    nested.m_flags = 0;
    l.m_outline.SetTexture(nested);
    l.m_fill.m_flags = 0;
    l.m_shadow.m_flags = 0;
    l.m_texture.m_flags = 0;
    l.m_image.m_flags = 0;
    // On an empty main word this must set nothing. The second call below, on a full word, must
    // clear nothing.
    l.ClearSizeFlags();
    EXPECT_EQ(l.m_flags, 0ULL);
    l.ResetFlags();
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(l.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(l.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(l.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(l.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(l.m_shadow.m_flags, 0xFFFFU);
    EXPECT_EQ(l.m_texture.m_flags, 0xFFFFU);
    EXPECT_EQ(l.m_image.m_flags, 0xFFFFU);
    l.ClearSizeFlags();
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL) << "the landmass has no size bit";
    EXPECT_TRUE(l.IsEditingAllowed(0x1));
}

TEST(LandmassProperties, StoresAndLoadsInEveryForm)
{
    CLandmassProperties stored = ChangedLandmass();
    stored.SetLightBlocking(true);
    ExpectRoundTrips<CLandmassProperties>(stored, [&](const CLandmassProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        // Light blocking needs its own check because equality ignores it. Unlike SetProperties,
        // which leaves it behind, storing and loading keeps it.
        EXPECT_TRUE(loaded.IsLightBlocking()) << form;
    });
}

TEST(LandmassProperties, GoldenXml)
{
    CLandmassProperties record = ChangedLandmass();
    ExpectGoldenXml<CLandmassProperties>(
        record, "LandmassProperties.xml", [&](const CLandmassProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(LandmassProperties, OlderFiles)
{
    const CLandmassProperties stored = ChangedLandmass();
    for (const FileVersion& v : kOlderVersions) {
        // The fields have no names in this form, so the calls below must follow the reading order
        // exactly: name, light blocking, opacity, outline, shadow, fill, texture, image. Swapping
        // two of them would make the later reads start in the wrong place.
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, stored.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        file.Int(stored.m_opacity);
        PutOutline(file, stored.m_outline, v.major, v.minor);
        PutShadow(file, stored.m_shadow);
        PutSolidFill(file, stored.m_fill);
        PutTexture(file, stored.m_texture, v.major, v.minor);
        PutImage(file, stored.m_image);
        CLandmassProperties loaded;
        LoadOlderFile(loaded, file, v);
        // The file is built with light blocking true, but the value is expected back only from
        // 0.22 on within major version 0. A 0.21 file must load as false, the default.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_opacity, 80) << VersionName(v);
        EXPECT_TRUE(loaded.m_shadow == stored.m_shadow) << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
        EXPECT_TRUE(loaded.m_image == stored.m_image) << VersionName(v);
        // The texture is checked field by field, since whole equality would fail for versions
        // where wrap is not expected back. There it must load as false although the stored record
        // has true.
        EXPECT_EQ(loaded.m_texture.GetTextureName(), "Grass.png") << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetWrap(), IsFileVersionAtLeast(v.major, v.minor, 20)) << VersionName(v);
    }
}

}  // namespace
