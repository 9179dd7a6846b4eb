// The building record: size and five sub-records, a light-blocking kind compared with its main
// flag word, IsOnlyNameDif without it; the size and the inner texture from 0.23.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "CityRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/city/BuildingProperties.h"

using namespace records_test;
using namespace city_records_test;
using Gdiplus::Color;

namespace {

// Exercises the building record, whose own data is a size and a light-blocking value while the
// rest sits in a name, a fill, two textures, an outline and a roof. The main flag word guards only
// the first two; each sub-record is copied and merged under its own word. The table therefore has
// a single row, and the sub-records are tested by hand against a fully changed sample. Unlike the
// name test, equality includes the main flag word. The storage tests build files of several
// versions and expect defaults where an older one has no value.
FieldTable<CBuildingProperties> BuildingFields()
{
    return {
        {"size", 0x1, [](CBuildingProperties& b) { b.m_size = 140; },
            [](const CBuildingProperties& a, const CBuildingProperties& b) { return a.m_size == b.m_size; }},
    };
}

// Every value changed from the defaults, every flag set.
CBuildingProperties ChangedBuilding()
{
    // The values are picked to stand apart from the defaults, such as size 140 against 100 and
    // roof size 4 against 2. The two textures differ from each other too, so a swap between outer
    // and inner shows up.
    CBuildingProperties b;
    b.m_name.SetName("Town Hall");
    b.m_size = 140;
    b.m_fill.Set(false, 70, Color(0xFF336699U), OUTLINE_STYLE_DOT);
    b.m_outerTexture.Set(true, 40, 60, "Bricks.png", "City", Color(0xFF112233U), 15.0, true, BLEND_MODE_ALPHA);
    b.m_innerTexture.Set(true, 25, 90, "Tiles.png", "Floors", Color(0xFF445566U), 30.0, false, BLEND_MODE_MULTIPLY);
    b.m_outline.Set(false, 5, OUTLINE_STYLE_DASH, Color(0xFF778899U), 80, "Dots.png", "Cartography");
    b.m_roof.Set(false, Color(0xFFAA0000U), 4, false, LIGHT_SOURCE_ANGLE_BOTTOM_RIGHT, ROOF_TYPE_MANSARD);
    // Light blocking is set because this kind copies, compares and stores it.
    b.SetLightBlocking(true);
    return b;
}

TEST(BuildingProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CBuildingProperties b;
    EXPECT_EQ(b.GetItemType(), ITEM_BUILDING);
    EXPECT_EQ(b.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(b.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(b.m_name.GetName().empty());
    EXPECT_FALSE(b.IsLightBlocking());
    EXPECT_EQ(b.m_size, d.buildingSize);
    EXPECT_EQ(b.m_size, 100);

    EXPECT_EQ(b.m_fill.GetShow(), d.buildingFillShow);
    EXPECT_EQ(b.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(b.m_fill.GetOpacity(), d.buildingFillOpacity);
    EXPECT_EQ(b.m_fill.GetColor(), d.buildingFillColor);
    EXPECT_EQ(b.m_fill.GetColor().GetValue(), 0xFF6E4414U);

    // Both textures start from the same set of defaults, so one loop covers them. The literals pin
    // the factory values themselves, which the comparisons with d alone would not do.
    for (const CPropertyTexture* t : {&b.m_outerTexture, &b.m_innerTexture}) {
        EXPECT_EQ(t->GetShow(), d.buildingTextureShow);
        EXPECT_FALSE(t->GetShow());
        EXPECT_EQ(t->GetScale(), d.buildingTextureScale);
        EXPECT_EQ(t->GetScale(), 20);
        EXPECT_EQ(t->GetOpacity(), d.buildingTextureOpacity);
        EXPECT_EQ(t->GetTextureName(), d.buildingTextureName);
        EXPECT_EQ(t->GetTextureName(), "Dots.png");
        EXPECT_EQ(t->GetCategoryName(), d.buildingTextureCategory);
        EXPECT_EQ(t->GetColor(), d.buildingTextureColor);
        EXPECT_EQ(t->GetAngle(), d.textureAngle);
        EXPECT_FALSE(t->GetWrap());
        EXPECT_EQ(t->GetBlendMode(), BLEND_MODE_ADDITIVE);
        EXPECT_EQ(t->m_flags, 0xFFFFU);
    }

    EXPECT_EQ(b.m_outline.GetShow(), d.buildingOutlineShow);
    EXPECT_TRUE(b.m_outline.GetShow());
    EXPECT_EQ(b.m_outline.GetSize(), d.buildingOutlineSize);
    EXPECT_EQ(b.m_outline.GetStyle(), d.buildingOutlineStyle);
    EXPECT_EQ(b.m_outline.GetColor(), d.buildingOutlineColor);
    EXPECT_EQ(b.m_outline.GetOpacity(), d.buildingOutlineOpacity);
    // The outline holds a texture of its own, whose names start empty, unlike the "Dots.png" of
    // the building textures.
    EXPECT_TRUE(b.m_outline.GetTexture().GetTextureName().empty());
    EXPECT_TRUE(b.m_outline.GetTexture().GetCategoryName().empty());

    EXPECT_EQ(b.m_roof.GetShow(), d.buildingRoofShow);
    EXPECT_TRUE(b.m_roof.GetShow());
    EXPECT_EQ(b.m_roof.GetShade(), d.buildingRoofShade);
    EXPECT_TRUE(b.m_roof.GetShade());
    EXPECT_EQ(b.m_roof.GetSize(), d.buildingRoofSize);
    EXPECT_EQ(b.m_roof.GetShadeAngle(), d.buildingRoofShadeAngle);
    EXPECT_EQ(b.m_roof.GetColor(), d.buildingRoofColor);
    EXPECT_EQ(b.m_roof.GetType(), d.buildingRoofType);
    EXPECT_EQ(b.m_roof.GetType(), ROOF_TYPE_GABLE);

    // Narrow flags do not hold back the defaults: the inner texture and the name are reset
    // although the main word is only 0x1. The words 0x1 and 0x2 survive, so a caller who wants
    // them full again has to reset them separately.
    CBuildingProperties changed = ChangedBuilding();
    changed.m_flags = 0x1;
    changed.m_roof.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_TRUE(changed.m_name.GetName().empty()) << "the name text is emptied";
    EXPECT_EQ(changed.m_flags, 0x1ULL);
    EXPECT_EQ(changed.m_roof.m_flags, 0x2U);
    EXPECT_EQ(changed.m_size, 100);
    EXPECT_TRUE(changed.m_innerTexture == b.m_innerTexture);
}

TEST(BuildingProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = BuildingFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CBuildingProperties>());
    ExpectMergePerField(fields, MainFlags<CBuildingProperties>(), 0xFFFFFFFFULL);
    // The shared comparison helper fits here because building equality takes the main flag word
    // into account.
    ExpectComparePerField(fields, MainFlags<CBuildingProperties>());
}

TEST(BuildingProperties, GuardedCopyOfSubRecordsAndLightBlocking)
{
    CBuildingProperties source = ChangedBuilding();
    // Only the light-blocking bit is set. The size therefore stays at 100, while the name and the
    // outline still arrive, as the main word does not guard the sub-records.
    source.m_flags = 0x80000000ULL;
    // Inside a sub-record the same rule holds one level down: the roof type is copied, but the
    // roof size keeps its default of 2 instead of 4.
    source.m_roof.m_flags = CPropertyRoof::FLAG_TYPE;
    source.m_innerTexture.m_flags = CPropertyTexture::FLAG_TEXTURE_NAME;
    source.m_fill.m_flags = 0;
    CBuildingProperties target;
    target = source;
    EXPECT_EQ(target.m_size, 100);
    EXPECT_TRUE(target.IsLightBlocking());
    EXPECT_EQ(target.m_roof.GetType(), ROOF_TYPE_MANSARD);
    EXPECT_EQ(target.m_roof.GetSize(), 2);
    // The flag word of the sub-record is taken over along with the one value it lets through.
    EXPECT_EQ(target.m_roof.m_flags, CPropertyRoof::FLAG_TYPE);
    EXPECT_EQ(target.m_innerTexture.GetTextureName(), "Tiles.png");
    EXPECT_EQ(target.m_innerTexture.GetScale(), 20);
    EXPECT_EQ(target.m_outerTexture.GetTextureName(), "Bricks.png");
    // With no flag set in the source fill, the target keeps the default true although the source
    // holds false.
    EXPECT_TRUE(target.m_fill.GetShow());
    EXPECT_EQ(target.m_outline.GetSize(), 5);
    EXPECT_EQ(target.m_name.GetName(), "Town Hall");

    // The source still has light blocking on; only its bit is gone now, so this target must stay
    // at false.
    source.m_flags = 0;
    CBuildingProperties untouched;
    untouched = source;
    EXPECT_FALSE(untouched.IsLightBlocking()) << "light blocking only under bit 0x80000000";

    // The temporary building is destroyed at the end of this statement while the clone is read
    // afterwards, so the clone must not refer to anything inside its source. The smart pointer
    // owns and deletes it.
    std::unique_ptr<CItemProperties> clone(ChangedBuilding().Clone());
    const auto& cloned = dynamic_cast<const CBuildingProperties&>(*clone);
    EXPECT_TRUE(cloned == ChangedBuilding());
}

TEST(BuildingProperties, MergeOfLightBlockingAndSubRecords)
{
    CBuildingProperties mine;
    mine.m_name.SetName("Same");
    CBuildingProperties other;
    other.m_name.SetName("Same");
    other.SetLightBlocking(true);
    other.m_roof.SetShadeAngle(LIGHT_SOURCE_ANGLE_TOP_RIGHT);
    other.m_innerTexture.SetScale(5);
    // This is a copy, so the new opacity reaches the outline only when the texture is set back.
    // The merge must then find a difference two levels down.
    CPropertyTexture nested = other.m_outline.GetTexture();
    nested.SetOpacity(1);
    other.m_outline.SetTexture(nested);
    CBuildingProperties& result = mine + other;
    EXPECT_EQ(&result, &mine);
    // Light blocking has the top bit, so 0xFFFFFFFF becomes 0x7FFFFFFF. The differences in roof
    // and textures leave no trace in the main word.
    EXPECT_EQ(mine.m_flags, 0x7FFFFFFFULL) << "light blocking differs, the sizes agree";
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_EQ(mine.m_roof.m_flags, 0xFFFFU & ~CPropertyRoof::FLAG_SHADE_ANGLE);
    EXPECT_EQ(mine.m_innerTexture.m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_SCALE);
    EXPECT_EQ(mine.m_outerTexture.m_flags, 0xFFFFU);
    // The differing opacity is recorded in the word of the nested texture, so a check for mixed
    // values has to look there too.
    EXPECT_EQ(mine.m_outline.GetTexture().m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_OPACITY);
    EXPECT_EQ(mine.m_fill.m_flags, 0xFFFFU);
    EXPECT_FALSE(mine.IsLightBlocking()) << "values never change";
}

TEST(BuildingProperties, ComparisonAndIsOnlyNameDif)
{
    const CBuildingProperties base = ChangedBuilding();
    // Each row holds one change with the answers expected from equality and from the name test,
    // which follow different rules on the main flag word.
    struct Case {
        const char* what;
        void (*change)(CBuildingProperties&);
        bool equal;
        bool onlyName;
    };
    // A changed flag word alone makes the records unequal, but it is no name difference either,
    // since the names match. An empty name in the record passed in also gives false, although the
    // names differ.
    const Case cases[] = {
        {"nothing", [](CBuildingProperties&) {}, true, false},
        {"main flag word", [](CBuildingProperties& b) { b.m_flags = 0x1; }, false, false},
        {"light blocking", [](CBuildingProperties& b) { b.SetLightBlocking(false); }, false, false},
        {"roof", [](CBuildingProperties& b) { b.m_roof.SetShow(true); }, false, false},
        {"inner texture flags", [](CBuildingProperties& b) { b.m_innerTexture.m_flags = 0; }, false, false},
        {"name", [](CBuildingProperties& b) { b.m_name.Set("Guild Hall"); }, false, true},
        {"other name empty", [](CBuildingProperties& b) { b.m_name.Set(""); }, false, false},
        {"name and main flag word",
            [](CBuildingProperties& b) {
                // Here the two rules part: the name test skips the main word and says true, while
                // equality says false.
                b.m_name.Set("Guild Hall");
                b.m_flags = 0x1;
            },
            false, true},
        {"name and light blocking",
            [](CBuildingProperties& b) {
                // Skipping the flag word does not extend to light blocking, which is a value and
                // has to agree.
                b.m_name.Set("Guild Hall");
                b.SetLightBlocking(false);
            },
            false, false},
        {"name and size",
            [](CBuildingProperties& b) {
                b.m_name.Set("Guild Hall");
                b.m_size = 1;
            },
            false, false},
    };
    for (const Case& c : cases) {
        // Each row works on its own copy, so the changes do not add up.
        CBuildingProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(BuildingProperties, ResetAndClearSizeFlagsAndKindChecks)
{
    CBuildingProperties b;
    b.m_flags = 0;
    b.m_name.m_flags = 0;
    b.m_fill.m_flags = 0;
    b.m_outerTexture.m_flags = 0;
    b.m_innerTexture.m_flags = 0;
    b.m_outline.m_flags = 0;
    // The nested texture is emptied through a copy that is set back, because the reset has to
    // reach this inner word as well as the outline's own.
    CPropertyTexture nested = b.m_outline.GetTexture();
    nested.m_flags = 0;
    b.m_outline.SetTexture(nested);
    b.m_roof.m_flags = 0;
    b.ResetFlags();
    EXPECT_EQ(b.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(b.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_outerTexture.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_innerTexture.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(b.m_roof.m_flags, 0xFFFFU);

    b.ClearSizeFlags();
    // Bit 0x80000000 for light blocking must survive, since it is no size.
    EXPECT_EQ(b.m_flags, 0xFFFFFFFEULL) << "bit 0x1 and nothing else";

    CBuildingProperties target = ChangedBuilding();
    const CBuildingProperties before = target;
    CForeignRecord bridge(ITEM_BRIDGE);
    // The zero would show if the foreign record's flag word were taken over, because building
    // equality compares that word.
    bridge.m_flags = 0;
    target.SetProperties(&bridge);
    EXPECT_TRUE(target == before);
    EXPECT_FALSE(target.IsOnlyNameDif(&bridge));
    // Called through the base class, the copy must still be the building's own. The fresh record
    // has all flags set, so size and light blocking are both replaced.
    CItemProperties* asBase = &target;
    const CBuildingProperties fresh;
    asBase->SetProperties(&fresh);
    EXPECT_TRUE(target == fresh);
}

TEST(BuildingProperties, StoresAndLoadsInEveryForm)
{
    CBuildingProperties stored = ChangedBuilding();
    ExpectRoundTrips<CBuildingProperties>(stored, [&](const CBuildingProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        // The textures are checked by name on top of equality, so that a mix-up of the two is easy
        // to read from the failure.
        EXPECT_EQ(loaded.m_innerTexture.GetTextureName(), "Tiles.png") << form;
        EXPECT_EQ(loaded.m_outerTexture.GetTextureName(), "Bricks.png") << form;
    });
}

TEST(BuildingProperties, GoldenXml)
{
    CBuildingProperties record = ChangedBuilding();
    // The file is compared with a record whose values all differ from the defaults, so an element
    // that was not read back would break the equality.
    ExpectGoldenXml<CBuildingProperties>(
        record, "BuildingProperties.xml", [&](const CBuildingProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(BuildingProperties, SizeAndInnerTextureFromVersion23)
{
    const CBuildingProperties written = ChangedBuilding();
    const FileVersion versions[] = {{0, 19}, {0, 21}, {0, 22}, {0, 23}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        // The versions 0.22 and 0.23 stand on either side of the limit, so a reader that is one
        // version off fails in one of them.
        const bool inner = IsFileVersionAtLeast(v.major, v.minor, 23);
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, written.m_name);
        PutLightBlocking(file, v.major, v.minor, true);
        // Size and inner texture sit between light blocking and the fill. Writer and reader must
        // agree on whether they are present, because binary data has no names and the fill would
        // otherwise be read from the wrong place.
        if (inner) {
            file.Int(written.m_size);
            PutTexture(file, written.m_innerTexture, v.major, v.minor);
        }
        // The order is fixed from here on: fill, outline, outer texture, roof. The outer texture
        // comes late although the inner one is near the start.
        PutSolidFill(file, written.m_fill);
        PutOutline(file, written.m_outline, v.major, v.minor);
        PutTexture(file, written.m_outerTexture, v.major, v.minor);
        PutRoof(file, written.m_roof);
        CBuildingProperties loaded;
        LoadOlderFile(loaded, file, v);
        const std::string at = VersionName(v);
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << at;
        // Older files leave the defaults in place: size 100 instead of 140, and below it
        // "Dots.png" at scale 20 instead of "Tiles.png" at 25.
        EXPECT_EQ(loaded.m_size, inner ? 140 : 100) << at;
        EXPECT_EQ(loaded.m_innerTexture.GetTextureName(), inner ? "Tiles.png" : "Dots.png") << at;
        EXPECT_EQ(loaded.m_innerTexture.GetScale(), inner ? 25 : 20) << at;
        EXPECT_TRUE(loaded.m_fill == written.m_fill) << at;
        // Outline and outer texture are written by version and may lack values in older files, so
        // one value of each is checked. Fill and roof do not depend on the version and can be
        // compared whole.
        EXPECT_EQ(loaded.m_outline.GetSize(), 5) << at;
        EXPECT_EQ(loaded.m_outerTexture.GetTextureName(), "Bricks.png") << at;
        // The roof is the last part of the file, so a match here also shows that the reader kept
        // its place through everything before it.
        EXPECT_TRUE(loaded.m_roof == written.m_roof) << at;
    }
}

}  // namespace

namespace {

TEST(BuildingProperties, XmlFileOfVersion22GoesFromLightBlockingToTheFill)
{
    // The golden file as a 0.22 file writes it: no size, no inner texture.
    std::string text = ReadDataFile("BuildingProperties.xml");
    // Only the version text is changed here; the content has to be cut to match it, or the reader
    // would meet elements it does not expect in a 0.22 file.
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.22\"");
    const size_t from = text.find("        <Size>140</Size>\n");
    const std::string groupEnd = "        </TextureProp>\n";
    // The inner texture follows the size, so the first closing tag after the size ends that
    // texture and the outer one stays in the text.
    const size_t to = text.find(groupEnd, from);
    // These checks must stop the test before the cut, as erasing from a position that was not
    // found would throw.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The length of the closing line is added so that the tag itself goes too; without it a stray
    // end tag would be left behind.
    text.erase(from, to + groupEnd.size() - from);

    CBuildingProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    const CBuildingProperties fresh;
    EXPECT_EQ(loaded.m_size, 100);
    EXPECT_TRUE(loaded.m_innerTexture == fresh.m_innerTexture);
    EXPECT_TRUE(loaded.IsLightBlocking());
    // The fill comes right after the removed part, so reading it correctly shows that the loader
    // went straight on from light blocking.
    EXPECT_TRUE(loaded.m_fill == ChangedBuilding().m_fill);
    EXPECT_TRUE(loaded.m_outerTexture == ChangedBuilding().m_outerTexture);
    EXPECT_TRUE(loaded.m_roof == ChangedBuilding().m_roof);
}

}  // namespace
