// The contour region record: three values and two colour lists under main bits, six
// sub-records, the second soft edge behind the 0.25 gate (hidden with spread 40 before it), and
// colour lists read from files bounded by the data and capped.
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/overland/ContourRegionProperties.h"

using namespace records_test;
using Gdiplus::Color;
using Colors = std::vector<Color>;

namespace {

// Expands to a lambda that compares one getter's result on two records. It serves only the table
// below and is undefined right after it.
#define CONTOUR_SAME(getter) [](const auto& a, const auto& b) { return a.getter() == b.getter(); }

// One row per value under a main flag bit: its name, its bit, a change away from the default, and
// a test for sameness. The copy and merge tests and ChangedContour all work from this table, so a
// new value with a main bit needs a row here.
FieldTable<CContourRegionProperties> ContourFields()
{
    return {
        {"contour spacing", 0x1, [](auto& r) { r.SetContourSpacing(REGION_CONTOUR_SPACING_INNER); },
            CONTOUR_SAME(GetContourSpacing)},
        {"contour opacity", 0x2, [](auto& r) { r.SetContourOpacity(40); }, CONTOUR_SAME(GetContourOpacity)},
        {"line is shade colour", 0x4, [](auto& r) { r.SetLineIsShadeColor(true); }, CONTOUR_SAME(GetLineIsShadeColor)},
        {"shade colours", 0x8, [](auto& r) { r.SetSelectedShadeColor(4, Color(0xFF112233U)); },
            CONTOUR_SAME(GetArrayShadeColors)},
        {"line colours", 0x10, [](auto& r) { r.SetSelectedLineColor(9, Color(0xFF332211U)); },
            CONTOUR_SAME(GetArrayLineColors)},
    };
}

#undef CONTOUR_SAME

// Starts from a record whose table fields are changed and then fills the name and the sub-records.
// The two soft edges get different spreads, 18 and 26, so a test can tell which one a file value
// went into. The data file ContourRegionProperties.xml matches this record, so changing a value
// here means changing that file too.
CContourRegionProperties ChangedContour()
{
    CContourRegionProperties c = ChangedRecord(ContourFields());
    c.m_name.SetName("Highlands");
    c.m_outline.Set(true, 3, OUTLINE_STYLE_DASH, Color(0xFF223344U), 55, "Contour.png", "Lines");
    c.m_fill.Set(true, 70, Color(0xFF80A040U), OUTLINE_STYLE_SOLID);
    c.m_texture.Set(true, 80, 35, "Rock.png", "Terrain", Color(0xFF504030U), 33.0, true, BLEND_MODE_ALPHA);
    c.m_shoreEdge.Set(true, EDGE_TYPE_SHADELINE, 6, 25, 2, 110, Color(0xFF99AABBU), false, true, "Lines.png",
        "Cartography", 3, OUTLINE_STYLE_DOT, 40);
    c.m_softEdge.Set(true, 18);
    CPropertySoftEdge contourEdge;
    contourEdge.Set(true, 26);
    // The second soft edge is not a public member like m_softEdge; it is built separately and
    // handed over through its setter, which obeys the flag bits of the edge it is given.
    c.SetContourSoftEdge(contourEdge);
    return c;
}

TEST(ContourRegionProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CContourRegionProperties c;
    EXPECT_EQ(c.GetItemType(), ITEM_CONTOUR_REGION);
    // The main flag word starts with its low 32 bits set, although just five of them belong to
    // fields in the table. The sub-records have flag words of their own, starting as 0xFFFF.
    EXPECT_EQ(c.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(c.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(c.m_name.GetName().empty());
    EXPECT_FALSE(c.IsLightBlocking());

    EXPECT_EQ(c.GetContourSpacing(), d.contourSpacing);
    EXPECT_EQ(c.GetContourSpacing(), REGION_CONTOUR_SPACING_EQUAL);
    EXPECT_EQ(CContourRegionProperties::DEFAULT_CONTOUR_SPACING, d.contourSpacing);
    EXPECT_EQ(c.GetContourOpacity(), d.contourOpacity);
    EXPECT_EQ(c.GetContourOpacity(), 100);
    EXPECT_EQ(c.GetLineIsShadeColor(), d.contourLineIsShadeColor);
    EXPECT_FALSE(c.GetLineIsShadeColor());
    // Ten entries: three fixed colours of their own and then seven times the one default colour
    // from CDefaults. The line list below is built the same way.
    const Colors shade = {Color(0xFFE6F496U), Color(0xFFE0F180U), Color(0xFFCFE93BU), d.contourShadeColor,
        d.contourShadeColor, d.contourShadeColor, d.contourShadeColor, d.contourShadeColor, d.contourShadeColor,
        d.contourShadeColor};
    const Colors line = {Color(0xFFDAEE65U), Color(0xFFCCE830U), Color(0xFFB6D217U), d.contourLineColor,
        d.contourLineColor, d.contourLineColor, d.contourLineColor, d.contourLineColor, d.contourLineColor,
        d.contourLineColor};
    EXPECT_EQ(c.GetArrayShadeColors(), shade);
    EXPECT_EQ(c.GetArrayLineColors(), line);
    // Index 9 is the last entry of the ten and holds the repeated default, opaque grey.
    EXPECT_EQ(c.GetSelectedShadeColor(9).GetValue(), 0xFF808080U);
    EXPECT_EQ(c.GetSelectedLineColor(9).GetValue(), 0xFF808080U);

    EXPECT_EQ(c.m_outline.GetShow(), d.contourOutlineShow);
    EXPECT_FALSE(c.m_outline.GetShow());
    EXPECT_EQ(c.m_outline.GetSize(), d.contourOutlineSize);
    EXPECT_EQ(c.m_outline.GetStyle(), d.contourOutlineStyle);
    EXPECT_EQ(c.m_outline.GetColor(), d.contourOutlineColor);
    EXPECT_EQ(c.m_outline.GetOpacity(), d.contourOutlineOpacity);
    EXPECT_TRUE(c.m_outline.GetTexture().GetTextureName().empty());
    EXPECT_EQ(c.m_fill.GetShow(), d.contourFillShow);
    EXPECT_FALSE(c.m_fill.GetShow());
    EXPECT_EQ(c.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(c.m_fill.GetOpacity(), d.contourFillOpacity);
    EXPECT_EQ(c.m_fill.GetOpacity(), 38);
    EXPECT_EQ(c.m_fill.GetColor(), d.contourFillColor);
    EXPECT_EQ(c.m_texture.GetShow(), d.contourTextureShow);
    EXPECT_EQ(c.m_texture.GetScale(), d.contourTextureScale);
    EXPECT_EQ(c.m_texture.GetOpacity(), d.contourTextureOpacity);
    EXPECT_EQ(c.m_texture.GetOpacity(), 50);
    EXPECT_EQ(c.m_texture.GetTextureName(), d.contourTextureName);
    EXPECT_EQ(c.m_texture.GetCategoryName(), d.contourTextureCategory);
    EXPECT_EQ(c.m_texture.GetColor(), d.contourTextureColor);
    EXPECT_EQ(c.m_texture.GetAngle(), d.textureAngle);
    EXPECT_EQ(c.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    const CPropertyEdge& e = c.m_shoreEdge;
    EXPECT_EQ(e.GetShow(), d.contourEdgeShow);
    EXPECT_EQ(e.GetType(), d.contourEdgeType);
    EXPECT_EQ(e.GetType(), EDGE_TYPE_SHADE);
    EXPECT_EQ(e.GetLevel(), d.contourEdgeLevel);
    EXPECT_EQ(e.GetLevel(), 3);
    EXPECT_EQ(e.GetReach(), d.contourEdgeReach);
    EXPECT_EQ(e.GetOffset(), d.contourEdgeOffset);
    EXPECT_EQ(e.GetScale(), d.contourEdgeScale);
    EXPECT_EQ(e.GetColor(), d.contourEdgeColor);
    EXPECT_EQ(e.GetLineFade(), d.contourEdgeLineFade);
    EXPECT_EQ(e.GetProgDash(), d.contourEdgeProgDash);
    EXPECT_EQ(e.GetImageName(), d.contourEdgeImageName);
    EXPECT_EQ(e.GetImageCat(), d.contourEdgeImageCategory);
    EXPECT_TRUE(e.GetOutline().GetShow());
    EXPECT_EQ(e.GetOutline().GetSize(), d.contourEdgeOutlineSize);
    EXPECT_EQ(e.GetOutline().GetColor().GetValue(), 0xFFA9BCC4U);
    EXPECT_EQ(e.GetOutline().GetOpacity(), d.contourEdgeOutlineOpacity);

    // The braces copy both soft edges into one temporary list, so the same checks run for each:
    // hidden, spread 40 and all bits set.
    for (const CPropertySoftEdge& soft : {c.m_softEdge, c.GetContourSoftEdge()}) {
        EXPECT_FALSE(soft.GetShow());
        EXPECT_EQ(soft.GetSpread(), d.regionSoftEdgeSpread);
        EXPECT_EQ(soft.GetSpread(), 40);
        EXPECT_EQ(soft.m_flags, 0xFFFFU);
    }

    CContourRegionProperties changed = ChangedContour();
    // Only the shade colour bit stays set. The reset to the factory defaults must still restore
    // every compared value, since it does not go by the bits, and must leave the word itself at
    // 0x8.
    changed.m_flags = 0x8;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x8ULL);
    EXPECT_TRUE(changed == c) << "the lists are rebuilt";
}

// The table drives both ways in which the bits are used: a copy takes a value only under its bit,
// and a merge clears the bit of a value that differs. The loop then shows that each field alone
// makes two records unequal.
TEST(ContourRegionProperties, FieldTableOfCopyAndMerge)
{
    const auto fields = ContourFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CContourRegionProperties>());
    ExpectMergePerField(fields, MainFlags<CContourRegionProperties>(), 0xFFFFFFFFULL);
    for (const auto& f : fields) {
        CContourRegionProperties a;
        CContourRegionProperties b;
        f.change(b);
        EXPECT_FALSE(a == b) << f.name;
    }
}

// A list is replaced as one value and not entry by entry, so a copy can change its length. The
// lengths 4 and 2 differ from the default 10 and show which list was taken over.
TEST(ContourRegionProperties, ListsAreCopiedWholeUnderTheirBits)
{
    const CContourRegionProperties defaults;
    // A record with a 4-entry shade list and a 2-entry line list, loaded from a small file.
    CContourRegionProperties four;
    {
        BinaryFileBuilder file(0, 27);
        // The values follow the order of ContourFile: name, light blocking, spacing, opacity, line
        // flag, lists, sub-records. The spacing 2 and opacity 100 are the defaults. The binary
        // form has no names, so a value out of place would shift everything behind it.
        file.Bool(true).String("").Bool(false).Int(2).Int(100).Bool(false);
        file.Int(4).UInt(0xFF000001U).UInt(0xFF000002U).UInt(0xFF000003U).UInt(0xFF000004U);
        file.Int(2).UInt(0xFF0000AAU).UInt(0xFF0000BBU);
        PutOutline(file, defaults.m_outline, 0, 27);
        PutSolidFill(file, defaults.m_fill);
        PutTexture(file, defaults.m_texture, 0, 27);
        PutEdge(file, defaults.m_shoreEdge, 0, 27);
        // The contour soft edge comes before the common one. Both have the same layout, so
        // exchanging the two lines would go unnoticed by the reader and swap their values.
        PutSoftEdge(file, defaults.GetContourSoftEdge());
        PutSoftEdge(file, defaults.m_softEdge);
        LoadOlderFile(four, file, {0, 27});
    }
    // The checks below compare lengths, so the test stops here if the two short lists did not
    // load.
    ASSERT_EQ(four.GetArrayShadeColors().size(), 4U);
    ASSERT_EQ(four.GetArrayLineColors().size(), 2U);

    CContourRegionProperties target;
    // With the shade bit as the only one set, the four shade colours pass to the target and the
    // two line colours do not.
    four.m_flags = CContourRegionProperties::FLAG_SHADE_COLORS;
    target = four;
    EXPECT_EQ(target.GetArrayShadeColors(), four.GetArrayShadeColors()) << "the target then has 4 entries";
    EXPECT_EQ(target.GetArrayLineColors().size(), 10U) << "the line list under a clear bit stays";

    CContourRegionProperties self = ChangedContour();
    const CContourRegionProperties before = self;
    // Assigning a record to itself, here through a second reference, must not lose the lists, as
    // it would if the target's were emptied before the source's were read.
    CContourRegionProperties& alias = self;
    self = alias;
    EXPECT_TRUE(self == before);

    // A clone obeys the same bits: it gets the four shade entries, but its line list has the ten
    // default entries, not the two of the source. The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<CItemProperties> clone(four.Clone());
    EXPECT_EQ(dynamic_cast<const CContourRegionProperties&>(*clone).GetArrayShadeColors().size(), 4U);
    EXPECT_EQ(dynamic_cast<const CContourRegionProperties&>(*clone).GetArrayLineColors().size(), 10U);
}

TEST(ContourRegionProperties, ListComparisonAndMerge)
{
    // Lists of 10 and 9 entries, and lists differing in alpha only, loaded from small files.
    const auto withShade = [](const Colors& shade) {
        const CContourRegionProperties defaults;
        BinaryFileBuilder file(0, 27);
        file.Bool(true).String("").Bool(false).Int(2).Int(100).Bool(false);
        file.Int(static_cast<int>(shade.size()));
        for (const Color& c : shade)
            file.UInt(c.GetValue());
        const Colors line = defaults.GetArrayLineColors();
        file.Int(static_cast<int>(line.size()));
        for (const Color& c : line)
            file.UInt(c.GetValue());
        PutOutline(file, defaults.m_outline, 0, 27);
        PutSolidFill(file, defaults.m_fill);
        PutTexture(file, defaults.m_texture, 0, 27);
        PutEdge(file, defaults.m_shoreEdge, 0, 27);
        PutSoftEdge(file, defaults.GetContourSoftEdge());
        PutSoftEdge(file, defaults.m_softEdge);
        CContourRegionProperties record;
        LoadOlderFile(record, file, {0, 27});
        return record;
    };
    const Colors ten = CContourRegionProperties().GetArrayShadeColors();
    Colors nine = ten;
    nine.pop_back();
    Colors alphaOnly = ten;
    // Clears the top byte and leaves red, green and blue, so this list differs from the default
    // one in alpha alone.
    for (Color& c : alphaOnly)
        c = Color(c.GetValue() & 0x00FFFFFFU);

    CContourRegionProperties mine;
    // The operator works on its left operand, and its result is not needed. A list of nine against
    // one of ten counts as different, so bit 0x8 is cleared and the word becomes 0xFFFFFFF7.
    mine + withShade(nine);
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL & ~0x8ULL);
    EXPECT_EQ(mine.GetArrayShadeColors(), ten) << "the lists never change";

    CContourRegionProperties alpha;
    alpha + withShade(alphaOnly);
    // Alpha does not count when lists are merged or records are compared, so no bit is cleared and
    // the records are equal. A test that cares about alpha has to compare the lists themselves.
    EXPECT_EQ(alpha.m_flags, 0xFFFFFFFFULL);
    EXPECT_TRUE(CContourRegionProperties() == withShade(alphaOnly));

    // Two empty lists count as equal, but an empty list against the ten default entries does not.
    EXPECT_TRUE(withShade({}) == withShade({})) << "two empty lists are equal";
    EXPECT_FALSE(withShade({}) == CContourRegionProperties());
}

TEST(ContourRegionProperties, SelectedColoursInsideAndOutsideTheLists)
{
    CContourRegionProperties c;
    // Starting from an empty word shows which bits the setters set themselves.
    c.m_flags = 0;
    const Colors before = c.GetArrayShadeColors();
    // The lists have ten entries, so 10 is the first index past the end and -1 the first before
    // the start. Such a call changes neither the list nor the flag word.
    c.SetSelectedShadeColor(10, Color(0xFF123456U));
    c.SetSelectedShadeColor(-1, Color(0xFF123456U));
    c.SetSelectedLineColor(10, Color(0xFF123456U));
    EXPECT_EQ(c.GetArrayShadeColors(), before);
    EXPECT_EQ(c.m_flags, 0ULL) << "no bit either";
    // Outside the list the getter gives grey with alpha 0, which differs from the opaque grey
    // 0xFF808080 of a default entry only in alpha.
    EXPECT_EQ(c.GetSelectedLineColor(10).GetValue(), 0x00808080U);
    EXPECT_EQ(c.GetSelectedShadeColor(-1).GetValue(), 0x00808080U);

    c.SetSelectedShadeColor(0, Color(0xFF123456U));
    EXPECT_EQ(c.GetSelectedShadeColor(0).GetValue(), 0xFF123456U);
    EXPECT_EQ(c.m_flags, 0x8ULL);
    c.SetSelectedLineColor(9, Color(0xFF654321U));
    EXPECT_EQ(c.GetSelectedLineColor(9).GetValue(), 0xFF654321U);
    // The bits add up: 0x8 from the shade colour and 0x10 from the line colour make 0x18.
    EXPECT_EQ(c.m_flags, 0x18ULL);

    CPropertySoftEdge edge;
    edge.Set(true, 77);
    // Only the spread bit is left, so the setter takes the 77 but not the show flag, and stores
    // the flag word as given.
    edge.m_flags = CPropertySoftEdge::FLAG_SPREAD;
    c.SetContourSoftEdge(edge);
    EXPECT_EQ(c.GetContourSoftEdge().GetSpread(), 77);
    EXPECT_FALSE(c.GetContourSoftEdge().GetShow()) << "show only under its bit";
    EXPECT_EQ(c.GetContourSoftEdge().m_flags, CPropertySoftEdge::FLAG_SPREAD);
}

// Runs each change against equality and IsOnlyNameDif together. The main flag word and light
// blocking count for neither of them, but the flag word of a sub-record does.
TEST(ContourRegionProperties, ComparisonAndIsOnlyNameDif)
{
    const CContourRegionProperties base = ChangedContour();
    struct Case {
        const char* what;
        void (*change)(CContourRegionProperties&);
        bool equal;
        // True only if the names differ and everything else that is compared agrees. Two equal
        // records therefore give false, and so does a record whose name is empty.
        bool onlyName;
    };
    const Case cases[] = {
        {"nothing", [](CContourRegionProperties&) {}, true, false},
        {"main flag word", [](CContourRegionProperties& c) { c.m_flags = 0; }, true, false},
        {"light blocking", [](CContourRegionProperties& c) { c.SetLightBlocking(true); }, true, false},
        {"name", [](CContourRegionProperties& c) { c.m_name.SetName("Lowlands"); }, false, true},
        {"name and main flag word",
            [](CContourRegionProperties& c) {
                c.m_name.SetName("Lowlands");
                c.m_flags = 0;
            },
            false, true},
        {"name and a line colour",
            [](CContourRegionProperties& c) {
                c.m_name.SetName("Lowlands");
                c.SetSelectedLineColor(0, Color(0xFF000000U));
            },
            false, false},
        {"name and contour soft edge",
            [](CContourRegionProperties& c) {
                c.m_name.SetName("Lowlands");
                // The edge is copied out, changed and set back, as the record offers no direct
                // access to it.
                CPropertySoftEdge e = c.GetContourSoftEdge();
                e.SetSpread(1);
                c.SetContourSoftEdge(e);
            },
            false, false},
        {"name and soft edge flags",
            [](CContourRegionProperties& c) {
                c.m_name.SetName("Lowlands");
                c.m_softEdge.m_flags = 0;
            },
            false, false},
        {"shore edge level", [](CContourRegionProperties& c) { c.m_shoreEdge.SetLevel(7); }, false, false},
        {"empty name", [](CContourRegionProperties& c) { c.m_name.SetName(""); }, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from its own copy of base, so the changes do not add up across the
        // table.
        CContourRegionProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
    // A record of another item kind is never a mere name difference, and passing it to
    // SetProperties must change nothing.
    CForeignRecord region(ITEM_REGION);
    EXPECT_FALSE(base.IsOnlyNameDif(&region));
    CContourRegionProperties target = base;
    // A flag word of 0 differs from the target's, so the last check below would notice if the
    // foreign word were taken over.
    region.m_flags = 0;
    target.SetProperties(&region);
    // A null pointer is ignored as well. The cast selects the overload for item records, beside
    // the one that takes the factory defaults.
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == base);
    EXPECT_EQ(target.m_flags, base.m_flags);
}

// Merging clears bits in the main word and in the sub-records; ResetFlags has to set them again
// before the record can take part in another full copy or merge. It must reach the contour soft
// edge too, which is not a public member.
TEST(ContourRegionProperties, ResetAfterAMergeSetsBothSoftEdges)
{
    CContourRegionProperties mine;
    CContourRegionProperties other = ChangedContour();
    CPropertyOutline edgeOutline = other.m_shoreEdge.GetOutline();
    // Changes a value in the outline nested in the shore edge, so the merge clears a bit one level
    // further down.
    edgeOutline.SetSize(11);
    other.m_shoreEdge.SetOutline(edgeOutline);
    mine + other;
    // These three must hold first: if the merge had cleared nothing, the checks after the reset
    // would pass without showing anything.
    ASSERT_NE(mine.m_softEdge.m_flags, 0xFFFFU);
    ASSERT_NE(mine.GetContourSoftEdge().m_flags, 0xFFFFU);
    ASSERT_NE(mine.m_shoreEdge.GetOutline().m_flags, 0xFFFFU);
    CPropertyTexture nested = mine.m_outline.GetTexture();
    // The word of the texture nested in the outline is cleared by hand, so its return to 0xFFFF
    // must be the work of ResetFlags.
    nested.m_flags = 0;
    mine.m_outline.SetTexture(nested);

    mine.ResetFlags();
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_softEdge.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.GetContourSoftEdge().m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_outline.m_flags, 0xFFFFU);
    // The reset goes down into the outline's texture but, as the check further below shows, not
    // into the shore edge's outline. The two nested records are treated differently.
    EXPECT_EQ(mine.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_texture.m_flags, 0xFFFFU);
    EXPECT_EQ(mine.m_shoreEdge.m_flags, 0xFFFFU);
    EXPECT_NE(mine.m_shoreEdge.GetOutline().m_flags, 0xFFFFU) << "the shore edge resets its own word only";

    // Sets exactly the five bits of the field table. None of them stands for a size, so
    // ClearSizeFlags leaves the word as it is.
    mine.m_flags = 0x1F;
    mine.ClearSizeFlags();
    EXPECT_EQ(mine.m_flags, 0x1FULL);
}

TEST(ContourRegionProperties, StoresAndLoadsInEveryForm)
{
    CContourRegionProperties stored = ChangedContour();
    // A colour with alpha 0x40. Record equality would not notice the loss of that alpha, so the
    // lists are compared directly as well.
    stored.SetSelectedShadeColor(2, Color(0x40102030U));
    ExpectRoundTrips<CContourRegionProperties>(stored, [&](const CContourRegionProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.GetArrayShadeColors(), stored.GetArrayShadeColors()) << form << ": alpha too";
    });
}

// Pins the exact XML text of the changed record and checks that the same file loads back to an
// equal one. Several tests below also edit this data file, so they depend on its layout.
TEST(ContourRegionProperties, GoldenXml)
{
    CContourRegionProperties record = ChangedContour();
    ExpectGoldenXml<CContourRegionProperties>(record, "ContourRegionProperties.xml",
        [&](const CContourRegionProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// A contour record as a file of the given version writes it, with the given list counts and
// entries.
BinaryFileBuilder ContourFile(const FileVersion& v, const CContourRegionProperties& r, int shadeCount,
    const Colors& shade, int lineCount, const Colors& line)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, r.m_name);
    PutLightBlocking(file, v.major, v.minor, false);
    file.Int(r.GetContourSpacing()).Int(r.GetContourOpacity()).Bool(r.GetLineIsShadeColor());
    // The count is written apart from the entries, so a test can announce more colours than
    // follow, or a negative number.
    file.Int(shadeCount);
    for (const Color& c : shade)
        file.UInt(c.GetValue());
    file.Int(lineCount);
    for (const Color& c : line)
        file.UInt(c.GetValue());
    PutOutline(file, r.m_outline, v.major, v.minor);
    PutSolidFill(file, r.m_fill);
    PutTexture(file, r.m_texture, v.major, v.minor);
    PutEdge(file, r.m_shoreEdge, v.major, v.minor);
    // The contour soft edge is in files of each version, the common one only from 0.25 on. As in
    // the hand-built files above, the contour edge comes first.
    PutSoftEdge(file, r.GetContourSoftEdge());
    if (IsFileVersionAtLeast(v.major, v.minor, 25))
        PutSoftEdge(file, r.m_softEdge);
    return file;
}

// The ordinary case: the counts match the record's own lists.
BinaryFileBuilder ContourFile(const FileVersion& v, const CContourRegionProperties& r)
{
    const Colors shade = r.GetArrayShadeColors();
    const Colors line = r.GetArrayLineColors();
    return ContourFile(v, r, static_cast<int>(shade.size()), shade, static_cast<int>(line.size()), line);
}

TEST(ContourRegionProperties, OlderFilesAndTheSecondSoftEdge)
{
    const CContourRegionProperties stored = ChangedContour();
    for (const FileVersion& v : kOlderVersions) {
        CContourRegionProperties loaded;
        // Fills the soft edge with values that neither the file nor the defaults hold, so a load
        // that left it alone would show as spread 99.
        loaded.m_softEdge.Set(true, 99);
        loaded.m_softEdge.m_flags = 0x2;
        LoadOlderFile(loaded, ContourFile(v, stored), v);
        EXPECT_EQ(loaded.GetArrayShadeColors(), stored.GetArrayShadeColors()) << VersionName(v);
        EXPECT_EQ(loaded.GetContourSoftEdge().GetSpread(), 26) << VersionName(v);
        EXPECT_EQ(loaded.m_shoreEdge.GetLevel(), 6) << VersionName(v);
        // From 0.25 on the edge comes from the file: shown, spread 18. Before that the load itself
        // must set it to hidden with spread 40, since a record that is loaded again would
        // otherwise keep its old edge.
        if (IsFileVersionAtLeast(v.major, v.minor, 25)) {
            EXPECT_TRUE(loaded.m_softEdge.GetShow()) << VersionName(v);
            EXPECT_EQ(loaded.m_softEdge.GetSpread(), 18) << VersionName(v);
        } else {
            EXPECT_FALSE(loaded.m_softEdge.GetShow()) << VersionName(v) << ": whatever the record held";
            EXPECT_EQ(loaded.m_softEdge.GetSpread(), 40) << VersionName(v);
        }
        EXPECT_EQ(loaded.m_softEdge.m_flags, 0x2U) << VersionName(v) << ": its flag word is left alone";
    }
}

// The same gate in the XML form, with both the version and the element taken back to the older
// state.
TEST(ContourRegionProperties, XmlFileOfVersion24WithoutTheSecondSoftEdge)
{
    std::string text = ReadDataFile("ContourRegionProperties.xml");
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.24\"");
    // The size 18 picks the common soft edge; the contour edge has the same element layout, but
    // with 26.
    ReplaceOnce(text,
        "        <SoftEdgeProp>\n            <Show>1</Show>\n            <Size>18</Size>\n        </SoftEdgeProp>\n", "");
    CContourRegionProperties loaded;
    loaded.m_softEdge.Set(true, 99);
    // This Serialize takes no version, so the gate must go by the version in the file, which was
    // set to 0.24 above.
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_FALSE(loaded.m_softEdge.GetShow());
    EXPECT_EQ(loaded.m_softEdge.GetSpread(), 40);
    EXPECT_EQ(loaded.GetContourSoftEdge().GetSpread(), 26);
    EXPECT_EQ(loaded.GetArrayLineColors(), ChangedContour().GetArrayLineColors());
}

TEST(ContourRegionProperties, CountsFromFilesAreBoundedByTheDataAndCapped)
{
    const CContourRegionProperties stored;
    const FileVersion v{0, 27};

    // A huge count in a small file: refused by the archive, nothing allocated, lists empty.
    {
        CContourRegionProperties loaded;
        // Announces 0x7FFFFFFF colours while a single one follows. If the list were sized by the
        // count first, the load would ask for gigabytes of memory.
        BinaryFileBuilder file = ContourFile(v, stored, 0x7FFFFFFF, {Color(0xFF010101U)}, 0, {});
        int marker = 0;
        EXPECT_FALSE(LoadBinaryFile(file, [&](CXMLArchive& ar) {
            loaded.Serialize(ar);
            // Reads once more after the refused count; the archive must still report failure at
            // the end.
            ar.LoadAttribute(XMLAttributeVLT::Size, marker);
        }));
        EXPECT_TRUE(loaded.GetArrayShadeColors().empty());
        EXPECT_TRUE(loaded.GetArrayLineColors().empty());
    }
    // A count larger than its entries but within the bytes that follow: the loop stops at the
    // end of the data.
    {
        CContourRegionProperties loaded;
        // At four bytes each, 150 colours take 600 bytes, and only one was written. The loop reads
        // the bytes of the following sub-records as colours until the data ends, so the exact
        // length is open and the test asks only for fewer than 150.
        BinaryFileBuilder file = ContourFile(v, stored, 150, {Color(0xFF010101U)}, 0, {});
        EXPECT_FALSE(LoadBinaryFile(file, [&](CXMLArchive& ar) { loaded.Serialize(ar); }));
        EXPECT_LT(loaded.GetArrayShadeColors().size(), 150U);
    }
    // A negative count is refused as well and gives an empty list.
    {
        CContourRegionProperties loaded;
        EXPECT_FALSE(LoadBinaryFile(ContourFile(v, stored, -5, {}, 0, {}), [&](CXMLArchive& ar) { loaded.Serialize(ar); }));
        EXPECT_TRUE(loaded.GetArrayShadeColors().empty());
    }
    // A count of 0 gives an empty list and the rest of the record in place.
    {
        CContourRegionProperties loaded;
        // Unlike the cases above this file is well formed, so the sub-records after the two zero
        // counts must load in their proper places.
        LoadOlderFile(loaded, ContourFile(v, stored, 0, {}, 0, {}), v);
        EXPECT_TRUE(loaded.GetArrayShadeColors().empty());
        EXPECT_TRUE(loaded.GetArrayLineColors().empty());
        EXPECT_TRUE(loaded.m_outline == stored.m_outline);
        EXPECT_TRUE(loaded.m_softEdge == stored.m_softEdge);
    }
    // A long list keeps the first entries up to the cap; what follows stays in place.
    {
        // With 200 entries above the cap, the surplus must still be read and dropped. If the loop
        // stopped at the cap, the line count would be taken from the middle of the shade colours.
        const int n = CContourRegionProperties::MAX_LIST_COLORS + 200;
        Colors many;
        // Each colour carries its own index in the lower bytes, so the last one kept must read
        // MAX_LIST_COLORS - 1. That shows the first entries were kept and not the last.
        for (int i = 0; i < n; ++i)
            many.push_back(Color(0xFF000000U | static_cast<unsigned>(i)));
        CContourRegionProperties loaded;
        LoadOlderFile(loaded, ContourFile(v, stored, n, many, 1, {Color(0xFFABCDEFU)}), v);
        const Colors kept = loaded.GetArrayShadeColors();
        ASSERT_EQ(kept.size(), static_cast<size_t>(CContourRegionProperties::MAX_LIST_COLORS));
        EXPECT_EQ(kept.back().GetValue(), 0xFF000000U | (CContourRegionProperties::MAX_LIST_COLORS - 1));
        // One distinct line colour right behind the long list shows that the reader was at the
        // correct position again.
        EXPECT_EQ(loaded.GetArrayLineColors(), Colors{Color(0xFFABCDEFU)});
        EXPECT_TRUE(loaded.m_shoreEdge == stored.m_shoreEdge);
    }
    // The XML form: a count larger than the elements that follow is refused.
    {
        std::string text = ReadDataFile("ContourRegionProperties.xml");
        ReplaceOnce(text, "<Children Ct=\"10\"/>", "<Children Ct=\"2000000000\"/>");
        CContourRegionProperties loaded;
        TempDir dir;
        {
            // The stream lives in its own block, so it is flushed and closed before the archive
            // opens the file.
            std::ofstream out(dir.Path() / "huge.vltx", std::ios::binary);
            out << text;
        }
        // The archive is opened here directly so that its state can be checked after the load. It
        // is declared after the temporary directory and is therefore destroyed before it.
        CXMLArchive ar(dir.File("huge.vltx"), VLT_FILE_XML, false);
        loaded.Serialize(ar);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_TRUE(loaded.GetArrayShadeColors().empty());
    }
}

// An XML group that ends before the lists (older theme and preset files hold only some values)
// leaves both lists as they were, as it leaves every other value; a count that is there still
// replaces its list, and the second list alone may be missing.
TEST(ContourRegionProperties, GroupEndingBeforeAListKeepsIt)
{
    const std::string text = ReadDataFile("ContourRegionProperties.xml");
    const size_t lists = text.find("        <Children Ct=\"10\"/>");
    // Searching from one character past the first match finds the line list's count, as both lists
    // have ten entries and so the same text.
    const size_t secondList = text.find("        <Children Ct=\"10\"/>", lists + 1);
    const size_t end = text.find("    </ContourRegionProp>");
    // A count that is not found gives npos, the largest possible position, and fails one of these
    // two checks before the text is cut at a wrong place.
    ASSERT_LT(lists, secondList);
    ASSERT_LT(secondList, end);
    const CContourRegionProperties changed = ChangedContour();
    // Loads into a record with one changed entry in each list. A list that was kept then differs
    // both from the default list and from the one in the data file, so the tests can tell all
    // three apart.
    auto loadInto = [](const std::string& file) {
        CContourRegionProperties loaded;
        loaded.SetSelectedShadeColor(1, Color(0xFF0A0B0CU));
        loaded.SetSelectedLineColor(8, Color(0xFF0C0B0AU));
        LoadXmlText(file, [&](CXMLArchive& ar) {
            loaded.Serialize(ar);
            // Checked inside the step, while the archive still exists. A missing list is not an
            // error, in contrast to a count that is refused.
            EXPECT_TRUE(ar.IsOk());
        });
        return loaded;
    };
    // Holds the lists as loadInto prepares them before loading, to compare the kept ones with.
    CContourRegionProperties before;
    before.SetSelectedShadeColor(1, Color(0xFF0A0B0CU));
    before.SetSelectedLineColor(8, Color(0xFF0C0B0AU));

    // the group ends after "LineIsShadeColor": both lists keep their ten entries
    const CContourRegionProperties noLists = loadInto(text.substr(0, lists) + text.substr(end));
    // The opacity 40 comes from the file, which shows that the values ahead of the cut were read
    // and the load did not simply do nothing.
    EXPECT_EQ(noLists.GetContourOpacity(), 40);
    EXPECT_EQ(noLists.GetArrayShadeColors(), before.GetArrayShadeColors());
    EXPECT_EQ(noLists.GetArrayLineColors(), before.GetArrayLineColors());

    // the group ends after the shade list: that one is read, the line list is kept
    const CContourRegionProperties shadeOnly = loadInto(text.substr(0, secondList) + text.substr(end));
    // The shade list is replaced in full by the one in the file, including the entry that loadInto
    // had changed, while the line list keeps its changed entry.
    EXPECT_EQ(shadeOnly.GetArrayShadeColors(), changed.GetArrayShadeColors());
    EXPECT_EQ(shadeOnly.GetArrayLineColors(), before.GetArrayLineColors());
}

TEST(ContourRegionProperties, SpacingOutOfRangeBecomesTheDefault)
{
    // The default spacing is stored as 2, so 3 is the first value above it; -1 lies below the
    // range and 99 far above.
    for (const int spacing : {-1, 3, 99}) {
        CContourRegionProperties record;
        // Starts from a spacing that is not the default, so the expected EQUAL must come from the
        // load.
        record.SetContourSpacing(REGION_CONTOUR_SPACING_OUTER);
        BinaryFileBuilder patched(0, 27);
        // The same order as ContourFile, with the tested spacing in fourth place and two empty
        // lists after the line flag. The sub-records follow with default values only because the
        // reader expects them.
        patched.Bool(true).String("").Bool(false).Int(spacing).Int(100).Bool(false).Int(0).Int(0);
        const CContourRegionProperties d;
        PutOutline(patched, d.m_outline, 0, 27);
        PutSolidFill(patched, d.m_fill);
        PutTexture(patched, d.m_texture, 0, 27);
        PutEdge(patched, d.m_shoreEdge, 0, 27);
        PutSoftEdge(patched, d.GetContourSoftEdge());
        PutSoftEdge(patched, d.m_softEdge);
        LoadOlderFile(record, patched, {0, 27});
        EXPECT_EQ(record.GetContourSpacing(), REGION_CONTOUR_SPACING_EQUAL) << spacing;
    }
}

}  // namespace
