// The wall record: a light-blocking kind whose comparison takes light blocking and the whole
// main flag word while its IsOnlyNameDif takes neither; Set(width, defaults) for the records
// that hold a wall; the total widths; "Show" read from 0.20 and the stroke from 0.21.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/WallProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Expands to one row of the table below: the name, the flag bit, a function that writes the value
// and a function that compares the member. Both are lambdas without a capture, so the value pasted
// into the first has to be a constant. The macro is undefined again straight after the table.
#define WALL_FIELD(name, bit, member, value)                                                                          \
    {                                                                                                                 \
        name, bit, [](CWallProperties& r) { r.member = value; },                                                      \
            [](const CWallProperties& a, const CWallProperties& b) { return a.member == b.member; }                   \
    }

// Each row ties one field to the bit that guards it. The value a row writes has to differ from the
// default, or a copied field could not be told from one left alone: size 16 stands against 12,
// notch size 5 against 8. Show and light blocking are written out by hand because they are reached
// through accessors and not through a member.
FieldTable<CWallProperties> WallFields()
{
    return {
        {"show", 0x20, [](CWallProperties& r) { r.SetShow(false); },
            [](const CWallProperties& a, const CWallProperties& b) { return a.GetShow() == b.GetShow(); }},
        WALL_FIELD("size", 0x1, m_size, 16),
        WALL_FIELD("show notches", 0x2, m_showNotches, true),
        WALL_FIELD("notch size", 0x4, m_notchSize, 5),
        WALL_FIELD("notch position", 0x8, m_notchPosition, NOTCH_POSITION_OUTSIDE),
        WALL_FIELD("notch shape", 0x10, m_notchShape, NOTCH_SHAPE_CIRCLE),
        {"light blocking", 0x80000000U, [](CWallProperties& r) { r.SetLightBlocking(true); },
            [](const CWallProperties& a, const CWallProperties& b) {
                return a.IsLightBlocking() == b.IsLightBlocking();
            }},
    };
}

#undef WALL_FIELD

// The common "everything is different" wall, built from the table values and from sub-records
// moved off their defaults. The uniform size marker is not among the values set here, so tests
// that need it turn it on themselves.
CWallProperties ChangedWall()
{
    CWallProperties w = ChangedRecord(WallFields());
    w.m_name.SetName("North");
    w.m_fill.Set(false, 90, Color(0xFF606060U), OUTLINE_STYLE_DOT);
    w.m_outline.Set(true, 3, OUTLINE_STYLE_DASH, Color(0xFF101010U), 85, "Stone.png", "Dungeon");
    w.m_texture.Set(true, 45, 70, "Bricks.png", "Dungeon", Color(0xFF404040U), 15.0, true, BLEND_MODE_MULTIPLY);
    w.m_stroke.Set(true, 14, 60, Color(0xFF202020U));
    return w;
}

// Many values are checked twice, against CDefaults and against a literal. The first ties the
// constructor to the factory values, the second catches a change of the factory value itself, such
// as a wall size that is no longer 12.
TEST(WallProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CWallProperties w;
    EXPECT_EQ(w.GetItemType(), ITEM_WALL);
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(w.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(w.m_name.GetName().empty());
    EXPECT_FALSE(w.IsLightBlocking());
    EXPECT_FALSE(w.m_uniformSize);
    EXPECT_EQ(w.m_size, d.wallSize);
    EXPECT_EQ(w.m_size, 12);
    EXPECT_EQ(w.GetShow(), d.wallShow);
    EXPECT_TRUE(w.GetShow());
    EXPECT_EQ(w.m_showNotches, d.wallShowNotches);
    EXPECT_FALSE(w.m_showNotches);
    EXPECT_EQ(w.m_notchSize, d.wallNotchSize);
    EXPECT_EQ(w.m_notchSize, 8);
    EXPECT_EQ(w.m_notchPosition, d.wallNotchPosition);
    EXPECT_EQ(w.m_notchPosition, NOTCH_POSITION_CENTER);
    // The class constants have to agree with the factory values, as the test of notch values out
    // of range expects the same centre and square after loading.
    EXPECT_EQ(CWallProperties::DEFAULT_NOTCH_POSITION, d.wallNotchPosition);
    EXPECT_EQ(w.m_notchShape, d.wallNotchShape);
    EXPECT_EQ(w.m_notchShape, NOTCH_SHAPE_SQUARE);
    EXPECT_EQ(CWallProperties::DEFAULT_NOTCH_SHAPE, d.wallNotchShape);

    EXPECT_EQ(w.m_fill.GetShow(), d.wallFillShow);
    EXPECT_EQ(w.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(w.m_fill.GetOpacity(), d.wallFillOpacity);
    EXPECT_EQ(w.m_fill.GetColor(), d.wallFillColor);
    EXPECT_EQ(w.m_fill.GetColor().GetValue(), 0xFF808080U);
    EXPECT_EQ(w.m_outline.GetShow(), d.wallOutlineShow);
    EXPECT_TRUE(w.m_outline.GetShow());
    EXPECT_EQ(w.m_outline.GetSize(), d.wallOutlineSize);
    EXPECT_EQ(w.m_outline.GetSize(), 2);
    EXPECT_EQ(w.m_outline.GetStyle(), d.wallOutlineStyle);
    EXPECT_EQ(w.m_outline.GetColor(), d.wallOutlineColor);
    EXPECT_EQ(w.m_outline.GetOpacity(), d.wallOutlineOpacity);
    EXPECT_TRUE(w.m_outline.GetTexture().GetTextureName().empty());
    EXPECT_TRUE(w.m_outline.GetTexture().GetCategoryName().empty());
    EXPECT_EQ(w.m_texture.GetShow(), d.wallTextureShow);
    EXPECT_EQ(w.m_texture.GetScale(), d.wallTextureScale);
    EXPECT_EQ(w.m_texture.GetScale(), 30);
    EXPECT_EQ(w.m_texture.GetOpacity(), d.wallTextureOpacity);
    EXPECT_EQ(w.m_texture.GetTextureName(), d.wallTextureName);
    EXPECT_EQ(w.m_texture.GetCategoryName(), d.wallTextureCategory);
    EXPECT_EQ(w.m_texture.GetColor(), d.wallTextureColor);
    EXPECT_EQ(w.m_texture.GetAngle(), d.textureAngle);
    EXPECT_FALSE(w.m_texture.GetWrap());
    EXPECT_EQ(w.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);
    EXPECT_EQ(w.m_stroke.GetShow(), d.wallShadowShow);
    EXPECT_FALSE(w.m_stroke.GetShow());
    EXPECT_EQ(w.m_stroke.GetSize(), d.wallShadowSize);
    EXPECT_EQ(w.m_stroke.GetSize(), 10);
    EXPECT_EQ(w.m_stroke.GetOpacity(), d.wallShadowOpacity);
    EXPECT_EQ(w.m_stroke.GetOpacity(), 75);
    EXPECT_EQ(w.m_stroke.GetColor(), d.wallShadowColor);

    // Applying the defaults to a used record resets the values, including the name and the uniform
    // size marker, but neither the flag word nor light blocking. The flag word is therefore given
    // an unusual value first, so that a reset to all bits would show.
    CWallProperties changed = ChangedWall();
    changed.m_uniformSize = true;
    changed.m_flags = 0x80000001;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x80000001ULL);
    EXPECT_FALSE(changed.m_uniformSize);
    EXPECT_TRUE(changed.m_name.GetName().empty());
    EXPECT_EQ(changed.m_size, 12);
    EXPECT_TRUE(changed.IsLightBlocking()) << "light blocking is not a default value";
}

// Unlike SetProperties with the defaults, Set keeps the name and the uniform size marker. It does
// not obey the flag words either: with 0x3 the notch size bit 0x4 is clear, yet the notch size
// goes from 5 back to 8, and the fill returns to its defaults although its own word is only 0x1.
TEST(WallProperties, SetTakesTheWidthAndLeavesNameUniformSizeAndFlags)
{
    CWallProperties w = ChangedWall();
    w.m_uniformSize = true;
    w.m_flags = 0x3;
    w.m_fill.m_flags = 0x1;
    w.Set(20, CDefaults());
    EXPECT_EQ(w.m_name.GetName(), "North");
    EXPECT_TRUE(w.m_uniformSize);
    EXPECT_EQ(w.m_flags, 0x3ULL);
    EXPECT_EQ(w.m_fill.m_flags, 0x1U);
    EXPECT_EQ(w.m_size, 20);

    // The expected record starts from the constructor defaults and receives only what must
    // survive, so the one comparison covers all the values that are not listed. Its flag words are
    // assigned as well because the comparison takes them, and the main word comes after the
    // setters so that it ends at exactly 0x3.
    CWallProperties expected;
    expected.m_size = 20;
    expected.m_name.Set("North");
    expected.m_uniformSize = true;
    expected.SetLightBlocking(true);  // not a defaults value: kept
    expected.m_flags = 0x3;
    expected.m_fill.m_flags = 0x1;
    EXPECT_TRUE(w == expected) << "every other value at the wall defaults";
}

TEST(WallProperties, TotalSizes)
{
    struct Case {
        int size;
        int outlineSize;
        bool outlineShown;
        double total;
        double autoWall;
    };
    // The plain total adds the outline width whether or not the outline is shown: 12 + 2 = 14 in
    // both of the first rows. The automatic wall total ignores a hidden outline and, for a shown
    // one, adds 15 percent of the wall size in these rows, not the outline width: 10 + 1.5 = 11.5,
    // and a wall of 0 stays 0. The long decimal matters, since the doubles are compared exactly
    // and a sum done in another precision would fail.
    const Case cases[] = {
        {12, 2, true, 14.0, 13.800000071525574},
        {12, 2, false, 14.0, 12.0},
        {10, 2, true, 12.0, 11.5},
        {0, 3, true, 3.0, 0.0},
    };
    for (const Case& c : cases) {
        CWallProperties w;
        w.m_size = c.size;
        w.m_outline.SetSize(c.outlineSize);
        w.m_outline.SetShow(c.outlineShown);
        EXPECT_EQ(w.GetTotalSize(), c.total) << c.size;
        EXPECT_EQ(w.GetTotalSizeAutoWall(), c.autoWall) << c.size << (c.outlineShown ? " shown" : " hidden");
    }
}

// One table feeds the copy, merge and comparison checks, so a field added to it is covered by all
// three. The merge check also gets the full 32-bit word, the state of a newly built wall.
TEST(WallProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = WallFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CWallProperties>());
    ExpectMergePerField(fields, MainFlags<CWallProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CWallProperties>());

    // A setter that switched its own bit on would make a value look editable after a mere
    // assignment, so the word is cleared first and must still be 0.
    CWallProperties shown;
    shown.m_flags = 0;
    shown.SetShow(false);
    EXPECT_EQ(shown.m_flags, 0ULL) << "SetShow sets no bit";
}

TEST(WallProperties, CopyCloneAndUniformSize)
{
    CWallProperties source = ChangedWall();
    source.m_uniformSize = true;
    // Only the light blocking bit is set, so the size of 16 must not arrive and the target keeps
    // 12. The outline offers just its colour and keeps size 2, while its nested texture still
    // comes across because it has flags of its own. The stroke offers nothing and stays hidden.
    source.m_flags = 0x80000000;
    source.m_outline.m_flags = CPropertyOutline::FLAG_COLOR;
    source.m_stroke.m_flags = 0;

    CWallProperties target;
    // The copy is reached through the base type, the way code that holds only a CItemProperties
    // would call it.
    static_cast<CItemProperties&>(target).SetProperties(&source);
    EXPECT_EQ(target.m_flags, 0x80000000ULL);
    EXPECT_TRUE(target.IsLightBlocking());
    EXPECT_TRUE(target.m_uniformSize) << "copied whatever the flags";
    EXPECT_EQ(target.m_size, 12);
    EXPECT_EQ(target.m_outline.GetColor().GetValue(), 0xFF101010U);
    EXPECT_EQ(target.m_outline.GetSize(), 2);
    EXPECT_EQ(target.m_outline.GetTexture().GetTextureName(), "Stone.png");
    EXPECT_FALSE(target.m_stroke.GetShow());
    EXPECT_EQ(target.m_name.GetName(), "North");

    // The caller owns the clone, hence the unique_ptr. A clone of the wrong type would make the
    // reference cast throw and fail the test. Being equal to the target means that the clone went
    // through the same guarded copy and has size 12, not 16.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_TRUE(dynamic_cast<const CWallProperties&>(*clone) == target);

    source.m_flags = 0;
    CWallProperties notBlocking;
    notBlocking = source;
    EXPECT_FALSE(notBlocking.IsLightBlocking()) << "light blocking only under its bit";

    CWallProperties a;
    CWallProperties b;
    b.m_uniformSize = true;
    EXPECT_FALSE(a == b);
    // The merge works on its left operand, so the result of the expression can be dropped. A
    // differing uniform size makes the records unequal, yet the merge neither takes it over nor
    // clears a bit for it.
    a + b;
    EXPECT_FALSE(a.m_uniformSize) << "not merged";
    EXPECT_EQ(a.m_flags, 0xFFFFFFFFULL);
}

TEST(WallProperties, MergeComparisonAndIsOnlyNameDif)
{
    CWallProperties mine;
    mine.m_name.SetName("Same");
    CWallProperties other;
    other.m_name.SetName("Same");
    // Size 13 against the default 12 is the one real difference, so bit 0x1 goes and 0xFFFFFFFF
    // becomes 0xFFFFFFFE. The fill colour differs from the default in its alpha byte alone, which
    // does not count as a difference, and the fill word stays whole.
    other.m_size = 13;
    other.m_fill.SetColor(Color(0x10808080U));
    mine + other;
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU) << "cleared even when the names are equal";
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFEULL) << "only the size bit";
    EXPECT_EQ(mine.m_fill.m_flags, 0xFFFFU);

    const CWallProperties base = ChangedWall();
    struct Case {
        const char* what;
        void (*change)(CWallProperties&);
        bool equal;
        bool onlyName;
    };
    // Each row changes a copy of the base and states both answers. IsOnlyNameDif needs a changed
    // name, so "nothing" gives false, and it passes over light blocking, the main word and uniform
    // size, which the comparison does count. Show and the flags of a sub-record still count in
    // both. Renaming to an empty string makes the records unequal but is not accepted as a name
    // difference.
    const Case cases[] = {
        {"nothing", [](CWallProperties&) {}, true, false},
        {"main flag word", [](CWallProperties& w) { w.m_flags = 0x3F; }, false, false},
        {"light blocking", [](CWallProperties& w) { w.SetLightBlocking(false); }, false, false},
        {"name and light blocking",
            [](CWallProperties& w) {
                w.m_name.SetName("South");
                w.SetLightBlocking(false);
            },
            false, true},
        {"name and main flag word",
            [](CWallProperties& w) {
                w.m_name.SetName("South");
                w.m_flags = 0;
            },
            false, true},
        {"name and uniform size",
            [](CWallProperties& w) {
                w.m_name.SetName("South");
                w.m_uniformSize = true;
            },
            false, true},
        {"name and show",
            [](CWallProperties& w) {
                w.m_name.SetName("South");
                // The changed wall is hidden, so true is the value that makes a difference here.
                w.SetShow(true);
            },
            false, false},
        {"name and stroke flags",
            [](CWallProperties& w) {
                w.m_name.SetName("South");
                w.m_stroke.m_flags = 0;
            },
            false, false},
        {"fill colour alpha", [](CWallProperties& w) { w.m_fill.SetColor(Color(0x00606060U)); }, true, false},
        {"empty name", [](CWallProperties& w) { w.m_name.SetName(""); }, false, false},
    };
    for (const Case& c : cases) {
        CWallProperties changed = base;
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal) << c.what;
        EXPECT_EQ(base != changed, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&changed), c.onlyName) << c.what;
    }
}

TEST(WallProperties, ResetClearSizeFlagsAndRefusedKinds)
{
    CWallProperties w;
    w.ClearSizeFlags();
    EXPECT_EQ(w.m_flags, 0xFFFFFFFEULL) << "every bit but 0x1";
    EXPECT_FALSE(w.IsEditingAllowed(0x1));
    EXPECT_TRUE(w.IsEditingAllowed(0x80000000U));

    w.m_flags = 0;
    w.m_name.m_flags = 0;
    w.m_fill.m_flags = 0;
    w.m_outline.m_flags = 0;
    // The nested texture is changed in a local copy and then put back. Without the SetTexture call
    // the outline would keep its old texture flags, and the check after the reset would prove
    // nothing.
    CPropertyTexture nested = w.m_outline.GetTexture();
    nested.m_flags = 0;
    w.m_outline.SetTexture(nested);
    w.m_texture.m_flags = 0;
    w.m_stroke.m_flags = 0;
    // For a wall the reset goes down into every sub-record and into the texture inside the
    // outline. The canvas record behaves differently and leaves its sub-records alone.
    w.ResetFlags();
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(w.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_texture.m_flags, 0xFFFFU);
    EXPECT_EQ(w.m_stroke.m_flags, 0xFFFFU);

    CWallProperties wall = ChangedWall();
    // The door carries other flags and another light blocking value than the wall, so accepting it
    // would break the comparison below. A null record is ignored in the same way.
    CForeignRecord door(ITEM_DOOR_WINDOW);
    door.m_flags = 0;
    door.SetLightBlocking(false);
    wall.SetProperties(&door);
    wall.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(wall == ChangedWall());
    EXPECT_FALSE(wall.IsOnlyNameDif(&door));
}

TEST(WallProperties, StoresAndLoadsInEveryForm)
{
    CWallProperties stored = ChangedWall();
    ExpectRoundTrips<CWallProperties>(stored, [&](const CWallProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_TRUE(loaded.IsLightBlocking()) << form;
    });
}

TEST(WallProperties, GoldenXml)
{
    CWallProperties record = ChangedWall();
    // The same data file is the starting text of the version 0.19 test below, so a change to it
    // affects both tests.
    ExpectGoldenXml<CWallProperties>(
        record, "WallProperties.xml", [&](const CWallProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// Writes the fields in the order in which the record reads them; a value out of place would shift
// all that follow. The notch values are parameters, not taken from the wall, so that a test can
// write numbers the enumerations do not have.
BinaryFileBuilder WallFile(const FileVersion& v, const CWallProperties& w, int notchPosition, int notchShape)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, w.m_name);
    PutLightBlocking(file, v.major, v.minor, w.IsLightBlocking());
    if (IsFileVersionAtLeast(v.major, v.minor, 20))
        file.Bool(w.GetShow());
    file.Int(w.m_size).Bool(w.m_showNotches).Int(w.m_notchSize).Int(notchPosition).Int(notchShape);
    PutSolidFill(file, w.m_fill);
    PutOutline(file, w.m_outline, v.major, v.minor);
    PutTexture(file, w.m_texture, v.major, v.minor);
    if (IsFileVersionAtLeast(v.major, v.minor, 21))
        PutShadow(file, w.m_stroke);
    return file;
}

// A field that a version lacks must leave the loaded record at its default. A 0.20 file gives the
// stored hidden state but the default stroke and no light blocking, 0.21 adds the stroke, and
// light blocking arrives from 0.22 on.
TEST(WallProperties, OlderFilesReadShowFrom20AndTheStrokeFrom21)
{
    const CWallProperties stored = ChangedWall();
    for (const FileVersion& v : kOlderVersions) {
        CWallProperties loaded;
        LoadOlderFile(loaded, WallFile(v, stored, stored.m_notchPosition, stored.m_notchShape), v);
        const bool show = IsFileVersionAtLeast(v.major, v.minor, 20);
        const bool stroke = IsFileVersionAtLeast(v.major, v.minor, 21);
        EXPECT_EQ(loaded.GetShow(), show ? stored.GetShow() : true) << VersionName(v) << ": kept when not read";
        EXPECT_TRUE(loaded.m_stroke == (stroke ? stored.m_stroke : CWallProperties().m_stroke)) << VersionName(v);
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_EQ(loaded.m_size, 16) << VersionName(v);
        EXPECT_EQ(loaded.m_notchPosition, NOTCH_POSITION_OUTSIDE) << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
        EXPECT_TRUE(loaded.m_outline == stored.m_outline) << VersionName(v);
    }
}

TEST(WallProperties, XmlFileOfVersion19WithoutShowOrStroke)
{
    std::string text = ReadDataFile("WallProperties.xml");
    // Changing the version alone is not enough: the elements that came later have to be cut out
    // too, with the exact indentation of the data file.
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.19\"");
    // A file of that version has neither "LightBlocking", "Show" nor the stroke.
    ReplaceOnce(text, "        <LightBlocking>1</LightBlocking>\n        <Show>0</Show>\n", "");
    const size_t stroke = text.find("        <ShadowProp>");
    // Stops the test here, as erasing from npos would throw.
    ASSERT_NE(stroke, std::string::npos);
    const std::string end = "        </ShadowProp>\n";
    // The count runs from the start of the block to the end of the closing line. With the block at
    // 100 and the closing line at 300, 300 + 22 - 100 = 222 characters go, line break included.
    text.erase(stroke, text.find(end) + end.size() - stroke);
    CWallProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.GetShow());
    EXPECT_FALSE(loaded.IsLightBlocking());
    EXPECT_EQ(loaded.m_size, 16);
    EXPECT_TRUE(loaded.m_stroke == CWallProperties().m_stroke);
    EXPECT_EQ(loaded.m_texture.GetTextureName(), "Bricks.png");
}

TEST(WallProperties, NotchEnumerationsOutOfRangeBecomeDefaults)
{
    const CWallProperties stored = ChangedWall();
    for (const auto& [position, shape] : {std::pair{3, 2}, std::pair{-1, -1}, std::pair{1000, 77}}) {
        // The target starts with the outside position and the circle shape, so finding centre and
        // square afterwards shows that the defaults were written and not that old values were
        // kept.
        CWallProperties loaded = ChangedWall();
        LoadOlderFile(loaded, WallFile({0, 27}, stored, position, shape), {0, 27});
        EXPECT_EQ(loaded.m_notchPosition, NOTCH_POSITION_CENTER) << position;
        EXPECT_EQ(loaded.m_notchShape, NOTCH_SHAPE_SQUARE) << shape;
    }
}

}  // namespace
