// The river record: six own values, banks, water and texture, and uniform size; its comparison
// takes the whole main flag word and uniform size, and ClearSizeFlags clears both widths.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/overland/RiverProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Builds one table entry: name, flag bit, a setter for the changed value and a comparison of that
// member alone. The value is pasted into the lambda's body, so nothing is captured; a value with a
// comma outside parentheses would be split into two macro arguments.
#define RIVER_FIELD(name, bit, member, value)                                                                         \
    {                                                                                                                 \
        name, bit, [](CRiverProperties& r) { r.member = value; },                                                     \
            [](const CRiverProperties& a, const CRiverProperties& b) { return a.member == b.member; }                 \
    }

// The six bits together make 0x3F. Each value must differ from the default, such as 11 against 6
// for the size, or a field that was not copied would look copied. Uniform size has no bit and so
// is not listed.
FieldTable<CRiverProperties> RiverFields()
{
    return {
        RIVER_FIELD("size", 0x1, m_size, 11),
        RIVER_FIELD("end size", 0x2, m_endSize, 3),
        RIVER_FIELD("show shorelines", 0x4, m_showShorelines, true),
        RIVER_FIELD("shoreline size", 0x8, m_shorelineSize, 2),
        RIVER_FIELD("shoreline opacity", 0x10, m_shorelineOpacity, 45),
        RIVER_FIELD("shoreline colour", 0x20, m_shorelineColor, Color(0xFF0040C0U)),
    };
}

#undef RIVER_FIELD

CRiverProperties ChangedRiver()
{
    // The table sets the record's own six values; the name and the sub-records are not in it and
    // are changed by hand below.
    CRiverProperties r = ChangedRecord(RiverFields());
    r.m_name.SetName("Silverrun");
    r.m_outline.Set(false, 2, OUTLINE_STYLE_DOT, Color(0xFF102030U), 70, "Bank.png", "Water");
    r.m_fill.Set(true, 75, Color(0xFF4060A0U), OUTLINE_STYLE_DASH);
    r.m_texture.Set(true, 50, 35, "Ripple.png", "Water", Color(0xFF203040U), 20.0, true, BLEND_MODE_ALPHA);
    return r;
}

TEST(RiverProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CRiverProperties r;
    EXPECT_EQ(r.GetItemType(), ITEM_RIVER);
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(r.m_name.GetName().empty());
    EXPECT_FALSE(r.IsLightBlocking());
    EXPECT_FALSE(r.m_uniformSize);
    EXPECT_EQ(r.m_size, d.riverSize);
    // Both widths start from the one field riverSize, so a new river does not narrow.
    EXPECT_EQ(r.m_endSize, d.riverSize);
    EXPECT_EQ(r.m_size, 6);
    EXPECT_EQ(r.m_endSize, 6);
    EXPECT_EQ(r.m_showShorelines, d.riverShowShorelines);
    EXPECT_FALSE(r.m_showShorelines);
    EXPECT_EQ(r.m_shorelineSize, d.riverShorelizeSize);
    EXPECT_EQ(r.m_shorelineSize, 1);
    EXPECT_EQ(r.m_shorelineOpacity, d.riverShorelineOpacity);
    EXPECT_EQ(r.m_shorelineColor, d.riverShorelineColor);
    EXPECT_EQ(r.m_shorelineColor.GetValue(), 0xFF000000U);
    EXPECT_EQ(r.m_outline.GetShow(), d.riverOutlineShow);
    EXPECT_TRUE(r.m_outline.GetShow());
    EXPECT_EQ(r.m_outline.GetSize(), d.riverOutlineSize);
    EXPECT_EQ(r.m_outline.GetSize(), 3);
    EXPECT_EQ(r.m_outline.GetStyle(), d.riverOutlineStyle);
    EXPECT_EQ(r.m_outline.GetColor(), d.riverOutlineColor);
    EXPECT_EQ(r.m_outline.GetOpacity(), d.riverOutlineOpacity);
    EXPECT_TRUE(r.m_outline.GetTexture().GetTextureName().empty());
    EXPECT_EQ(r.m_fill.GetShow(), d.riverFillShow);
    EXPECT_EQ(r.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(r.m_fill.GetOpacity(), d.riverFillOpacity);
    EXPECT_EQ(r.m_fill.GetColor(), d.riverFillColor);
    EXPECT_EQ(r.m_fill.GetColor().GetValue(), 0xFF71725DU);
    EXPECT_EQ(r.m_texture.GetShow(), d.riverTextureShow);
    EXPECT_EQ(r.m_texture.GetScale(), d.riverTextureScale);
    EXPECT_EQ(r.m_texture.GetOpacity(), d.riverTextureOpacity);
    EXPECT_EQ(r.m_texture.GetOpacity(), 50);
    EXPECT_EQ(r.m_texture.GetTextureName(), d.riverTextureName);
    EXPECT_EQ(r.m_texture.GetCategoryName(), d.riverTextureCategory);
    EXPECT_EQ(r.m_texture.GetColor(), d.riverTextureColor);
    EXPECT_EQ(r.m_texture.GetColor().GetValue(), 0xFF502800U);
    EXPECT_EQ(r.m_texture.GetAngle(), d.textureAngle);
    EXPECT_FALSE(r.m_texture.GetWrap());
    EXPECT_EQ(r.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    CRiverProperties changed = ChangedRiver();
    changed.m_uniformSize = true;
    // Only the bits of size and shoreline colour are set, yet the final comparison needs all six
    // values back at their defaults: this reset does not go by the flags.
    changed.m_flags = 0x21;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x21ULL);
    EXPECT_FALSE(changed.m_uniformSize);
    // The river's equality includes the main flag word, so the 0x21 that the reset kept has to be
    // made full before comparing.
    changed.m_flags = 0xFFFFFFFF;
    EXPECT_TRUE(changed == CRiverProperties());
}

TEST(RiverProperties, FieldTableOfCopyMergeAndComparison)
{
    // One table drives all three checks, so a new field with a flag bit needs only a new entry in
    // RiverFields. The last argument of the merge check is the full word of a new record.
    const auto fields = RiverFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CRiverProperties>());
    ExpectMergePerField(fields, MainFlags<CRiverProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CRiverProperties>());
}

TEST(RiverProperties, UniformSizeIsCopiedAndComparedButNotMergedNorNameTested)
{
    CRiverProperties source = ChangedRiver();
    source.m_uniformSize = true;
    // With no bit set, none of the six guarded values is copied: the size stays at 6 instead of
    // becoming 11. Uniform size crosses all the same.
    source.m_flags = 0;
    CRiverProperties target;
    target = source;
    EXPECT_TRUE(target.m_uniformSize) << "copied whatever the flags";
    EXPECT_EQ(target.m_size, 6);

    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CRiverProperties&>(*clone);
    EXPECT_TRUE(cloned == target);

    CRiverProperties a;
    CRiverProperties b;
    b.m_uniformSize = true;
    EXPECT_FALSE(a == b);
    // The records differ in uniform size alone. The merge neither takes the value over nor clears
    // a bit for it.
    a + b;
    EXPECT_FALSE(a.m_uniformSize);
    EXPECT_EQ(a.m_flags, 0xFFFFFFFFULL);
    b.m_name.SetName("Renamed");
    // Uniform size still differs at this point, so the result shows that IsOnlyNameDif does not
    // look at it, although operator== does.
    EXPECT_TRUE(a.IsOnlyNameDif(&b));
}

TEST(RiverProperties, ComparisonMergeAndIsOnlyNameDif)
{
    const CRiverProperties base = ChangedRiver();
    struct Case {
        const char* what;
        void (*change)(CRiverProperties&);
        bool equal;
        bool onlyName;
    };
    // The word 0x3F keeps the bits of all six fields and still makes the records unequal, since
    // the whole word is compared. For the same reason a rename together with a changed word is no
    // longer a pure name difference.
    const Case cases[] = {
        {"nothing", [](CRiverProperties&) {}, true, false},
        {"main flag word", [](CRiverProperties& r) { r.m_flags = 0x3F; }, false, false},
        {"light blocking", [](CRiverProperties& r) { r.SetLightBlocking(true); }, true, false},
        {"shoreline colour alpha", [](CRiverProperties& r) { r.m_shorelineColor = Color(0x000040C0U); }, true, false},
        {"name", [](CRiverProperties& r) { r.m_name.SetName("Goldrun"); }, false, true},
        {"empty name", [](CRiverProperties& r) { r.m_name.SetName(""); }, false, false},
        {"name and main flag word",
            [](CRiverProperties& r) {
                r.m_name.SetName("Goldrun");
                r.m_flags = 0x3F;
            },
            false, false},
        {"name and end size",
            [](CRiverProperties& r) {
                r.m_name.SetName("Goldrun");
                // The base has an end size of 3 from the field table, so 4 is a real second
                // difference beside the name.
                r.m_endSize = 4;
            },
            false, false},
        {"name and outline texture flags",
            [](CRiverProperties& r) {
                r.m_name.SetName("Goldrun");
                // Goes two levels down, to the flag word of the texture inside the outline, which
                // is enough to rule out a pure name difference.
                CPropertyTexture t = r.m_outline.GetTexture();
                t.m_flags = 0;
                r.m_outline.SetTexture(t);
            },
            false, false},
        {"fill flags", [](CRiverProperties& r) { r.m_fill.m_flags = 0; }, false, false},
    };
    for (const Case& c : cases) {
        CRiverProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }

    CRiverProperties mine = base;
    CRiverProperties other = base;
    // Same red, green and blue as the base with alpha 0x10 instead of 0xFF. Only the texture
    // scale, 51 against 50, should cost a value its bit.
    other.m_shorelineColor = Color(0x100040C0U);
    other.m_texture.SetScale(51);
    other.SetLightBlocking(true);
    mine + other;
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL) << "alpha and light blocking take no part";
    EXPECT_EQ(mine.m_texture.m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_SCALE);
    // The names are equal here, and the merge clears the lowest bit of the name's word
    // nevertheless.
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
}

TEST(RiverProperties, ResetClearSizeFlagsAndRefusedKinds)
{
    CRiverProperties r;
    r.ClearSizeFlags();
    // The size bits 0x1 and 0x2 are removed, which turns 0xFFFFFFFF into 0xFFFFFFFC. The shoreline
    // size, bit 0x8, is kept.
    EXPECT_EQ(r.m_flags, 0xFFFFFFFCULL) << "both widths, not the shoreline bits";
    EXPECT_FALSE(r.IsEditingAllowed(0x3));
    EXPECT_TRUE(r.IsEditingAllowed(0x4));

    // Zeroing each word by hand makes sure that the full words checked below were set by
    // ResetFlags.
    r.m_flags = 0;
    r.m_name.m_flags = 0;
    r.m_outline.m_flags = 0;
    CPropertyTexture nested = r.m_outline.GetTexture();
    nested.m_flags = 0;
    r.m_outline.SetTexture(nested);
    r.m_fill.m_flags = 0;
    r.m_texture.m_flags = 0;
    r.ResetFlags();
    EXPECT_EQ(r.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(r.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(r.m_texture.m_flags, 0xFFFFU);

    CRiverProperties river = ChangedRiver();
    CForeignRecord stream(ITEM_STREAM);
    stream.m_flags = 0;
    river.SetProperties(&stream);
    // The cast gives the null pointer the base pointer type, which picks the overload that takes a
    // record.
    river.SetProperties(static_cast<const CItemProperties*>(nullptr));
    // ChangedRiver builds the same record on each call, so a new one can stand for the state
    // before the two refused calls.
    EXPECT_TRUE(river == ChangedRiver());
    EXPECT_FALSE(river.IsOnlyNameDif(&stream));
}

TEST(RiverProperties, StoresAndLoadsInEveryForm)
{
    CRiverProperties stored = ChangedRiver();
    // An alpha of 0x20 is invisible to operator==, so the colour is also compared directly after
    // loading to show that alpha is stored.
    stored.m_shorelineColor = Color(0x200040C0U);
    ExpectRoundTrips<CRiverProperties>(stored, [&](const CRiverProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.m_shorelineColor, stored.m_shorelineColor) << form;
    });

    // Done after the general round trips, because equality includes uniform size and the
    // comparison there would fail once it is true. The newly built record starts with false and
    // must still have false after loading.
    stored.m_uniformSize = true;
    CRiverProperties loaded;
    RoundTrip(Form::Memory, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_FALSE(loaded.m_uniformSize) << "uniform size is never stored";
}

TEST(RiverProperties, GoldenXml)
{
    CRiverProperties record = ChangedRiver();
    // The file must load to exactly the values of ChangedRiver, so changes there or in RiverFields
    // have to be carried into the golden file.
    ExpectGoldenXml<CRiverProperties>(
        record, "RiverProperties.xml", [&](const CRiverProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(RiverProperties, OlderFiles)
{
    const CRiverProperties stored = ChangedRiver();
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, stored.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        // The six own values stand between light blocking and the outline, in the order of
        // RiverFields. They repeat its literals, so an edit to one place needs the same edit in
        // the other.
        file.Int(11).Int(3).Bool(true).Int(2).Int(45).UInt(0xFF0040C0U);
        PutOutline(file, stored.m_outline, v.major, v.minor);
        PutSolidFill(file, stored.m_fill);
        PutTexture(file, stored.m_texture, v.major, v.minor);
        CRiverProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        // The fields are compared one by one, not as a whole record, because the texture's blend
        // mode is expected to differ for versions below 22.
        for (const auto& f : RiverFields())
            EXPECT_TRUE(f.same(loaded, stored)) << VersionName(v) << ": " << f.name;
        EXPECT_TRUE(loaded.m_outline == stored.m_outline) << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetBlendMode(),
            IsFileVersionAtLeast(v.major, v.minor, 22) ? BLEND_MODE_ALPHA : BLEND_MODE_ADDITIVE)
            << VersionName(v);
    }
}

}  // namespace
