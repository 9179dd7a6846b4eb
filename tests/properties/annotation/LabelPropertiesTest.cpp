// The label and legend records. The label's assignment, comparison and merge leave the name out,
// its comparison takes the main flag word, IsOnlyNameDif is always false, and its background and
// font colour show are read from 0.26 and 0.27. The legend follows the common pattern and takes
// its name from the defaults.
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/annotation/LegendProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Expands to one table row: label, flag bit, a setter call and a getter comparison. The lambdas
// capture nothing, so the value must be a constant that can stand inside them. It must also differ
// from the record's default, or a test could not tell a copied value from an untouched one.
#define ACCESSOR_FIELD(R, name, bit, setter, getter, value)                                                           \
    {                                                                                                                 \
        name, bit, [](R& r) { r.setter(value); }, [](const R& a, const R& b) { return a.getter() == b.getter(); }     \
    }

// Label values that live in the main flag word. The bits are 0x1, 0x4, 0x8, 0x10 and 0x20; 0x2 is
// left out because no label value belongs to it.
FieldTable<CLabelProperties> LabelFields()
{
    using R = CLabelProperties;
    // The entries move away from the defaults: opacity 100 to 70, alignment left to right, path
    // position centre to below, shape rounded to octagon, font colour show true to false. If a
    // default changes to one of these values, pick another here.
    return {
        ACCESSOR_FIELD(R, "opacity", 0x1, SetOpacity, GetOpacity, 70),
        ACCESSOR_FIELD(R, "alignment", 0x4, SetAlignment, GetAlignment, ALIGN_H_RIGHT),
        ACCESSOR_FIELD(R, "path position", 0x8, SetPathPosition, GetPathPosition, ALIGN_V_BELOW),
        ACCESSOR_FIELD(R, "background shape", 0x10, SetBackgroundShape, GetBackgroundShape, BACKGROUND_SHAPE_OCTAGON),
        ACCESSOR_FIELD(R, "font colour show", 0x20, SetFontColorShow, GetFontColorShow, false),
    };
}

// The legend has just two values of its own under the main flag word. They go from label show true
// to false and from left to centred alignment; the rest of the record sits in sub-records with
// their own flag words.
FieldTable<CLegendProperties> LegendFields()
{
    using R = CLegendProperties;
    return {
        ACCESSOR_FIELD(R, "label show", 0x1, SetLabelShow, GetLabelShow, false),
        ACCESSOR_FIELD(R, "font alignment", 0x2, SetFontAlignment, GetFontAlignment, ALIGN_H_CENTER),
    };
}

#undef ACCESSOR_FIELD

// A sub-record reached through the record's getter (a copy) and setter (a guarded assignment).
#define ACCESSOR_PART(R, label, Type, getter, setter, changeExpr)                                                    \
    records_test::Part<R>                                                                                             \
    {                                                                                                                 \
        label,                                                                                                        \
            [](R& r) {                                                                                                \
                Type s = r.getter();                                                                                  \
                s.changeExpr;                                                                                         \
                r.setter(s);                                                                                          \
            },                                                                                                        \
            [](const R& r) -> unsigned long long { return r.getter().m_flags; },                                     \
            [](R& r, unsigned long long f) {                                                                          \
                Type s = r.getter();                                                                                  \
                s.m_flags = static_cast<unsigned int>(f);                                                             \
                r.setter(s);                                                                                          \
            },                                                                                                        \
            [](const R& a, const R& b) { return a.getter() == b.getter(); }                                           \
    }

// The texture inside an outline reached through the record's getter and setter.
#define ACCESSOR_OUTLINE_TEXTURE_PART(R, label, getter, setter)                                                      \
    records_test::Part<R>                                                                                             \
    {                                                                                                                 \
        label,                                                                                                        \
            [](R& r) {                                                                                                \
                CPropertyOutline o = r.getter();                                                                      \
                CPropertyTexture t = o.GetTexture();                                                                  \
                t.SetOpacity(t.GetOpacity() - 9);                                                                     \
                o.SetTexture(t);                                                                                      \
                r.setter(o);                                                                                          \
            },                                                                                                        \
            [](const R& r) -> unsigned long long { return r.getter().GetTexture().m_flags; },                        \
            [](R& r, unsigned long long f) {                                                                          \
                CPropertyOutline o = r.getter();                                                                      \
                CPropertyTexture t = o.GetTexture();                                                                  \
                t.m_flags = static_cast<unsigned int>(f);                                                             \
                o.SetTexture(t);                                                                                      \
                r.setter(o);                                                                                          \
            },                                                                                                        \
            [](const R& a, const R& b) { return a.getter().GetTexture() == b.getter().GetTexture(); }                 \
    }

// Sub-records of the label. Stroke, text outline and font are reached as members, while the
// background fill and outline go through getter and setter. The outline textures have rows of
// their own because a texture carries a flag word separate from that of its outline.
PartTable<CLabelProperties> LabelParts()
{
    using R = CLabelProperties;
    // The edit in a row has to leave the default for the tests to see it: the stroke and the
    // background fill are hidden by default and get shown, the text outline goes from solid to
    // dash, the font becomes italic, and the background outline leaves black.
    return {
        VLT_PART(R, "stroke", m_stroke, SetShow(true)),
        VLT_PART(R, "text outline", m_textOutline, SetStyle(OUTLINE_STYLE_DASH)),
        VLT_OUTLINE_TEXTURE_PART(R, "text outline texture", m_textOutline),
        VLT_PART(R, "font", m_font, SetItalic(true)),
        ACCESSOR_PART(R, "background fill", CPropertySolidFill, GetBackgroundFill, SetBackgroundFill, SetShow(true)),
        ACCESSOR_PART(R, "background outline", CPropertyOutline, GetBackgroundOutline, SetBackgroundOutline,
            SetColor(Color(0xFF0000A0U))),
        ACCESSOR_OUTLINE_TEXTURE_PART(R, "background outline texture", GetBackgroundOutline, SetBackgroundOutline),
    };
}

// Sub-records of the legend, which are reached through accessors throughout. The edits again leave
// the defaults, for instance font size 30 to 18.5, fill opacity 100 to 80 and border size 10 to 4.
PartTable<CLegendProperties> LegendParts()
{
    using R = CLegendProperties;
    return {
        ACCESSOR_PART(R, "font", CPropertyFont, GetFontProperties, SetFontProperties, SetSize(18.5)),
        ACCESSOR_PART(R, "fill", CPropertySolidFill, GetFillProperties, SetFillProperties, SetOpacity(80)),
        ACCESSOR_PART(R, "texture", CPropertyTexture, GetTextureProperties, SetTextureProperties, SetShow(true)),
        ACCESSOR_PART(R, "border", CPropertyOutline, GetBorderProperties, SetBorderProperties, SetSize(4)),
        ACCESSOR_OUTLINE_TEXTURE_PART(R, "border texture", GetBorderProperties, SetBorderProperties),
    };
}

#undef ACCESSOR_PART
#undef ACCESSOR_OUTLINE_TEXTURE_PART

// Builds the label that most label tests start from. Its values are chosen to differ from the
// defaults, so a value that is lost on copy or load shows up as a default. Several tests and the
// golden XML rely on the exact values, so a change here has to be carried over to them.
CLabelProperties ChangedLabel()
{
    // Starts from the values in the field table, such as opacity 70 and the octagon; the lines
    // after it fill the name and the sub-records, which that table does not cover.
    CLabelProperties l = ChangedRecord(LabelFields());
    l.m_name.SetName("The Old Mill");
    l.m_stroke.Set(true, 4, 80, Color(0xFFEEEEEEU));
    l.m_textOutline.Set(true, 2, OUTLINE_STYLE_DOT, Color(0xFF101010U), 90, "Ink.png", "Lettering");
    l.m_font.Set("Liberation Serif", 24, true, true, false, Color(0xFF202080U));
    // The fraction is deliberate test data: a file that holds the size as a double gives 24.5
    // back, while one that holds it as an integer gives 24.
    l.m_font.SetSize(24.5);
    CPropertySolidFill fill;
    fill.Set(true, 60, Color(0xFFFFF0C0U), OUTLINE_STYLE_SOLID);
    // The fill has to be handed back through the setter, since editing what the getter returns
    // would change a copy and leave the label as it was.
    l.SetBackgroundFill(fill);
    CPropertyOutline outline;
    outline.Set(false, 3, OUTLINE_STYLE_DASH, Color(0xFF703000U), 85, "Frame.png", "Borders");
    l.SetBackgroundOutline(outline);
    return l;
}

// The legend counterpart of ChangedLabel, with the same demand: values away from the defaults, and
// a non-empty name, which the name comparison cases below depend on.
CLegendProperties ChangedLegend()
{
    CLegendProperties l = ChangedRecord(LegendFields());
    l.m_name.SetName("Key");
    CPropertyFont font;
    font.Set("Liberation Sans", 16, false, true, true, Color(0xFF333333U));
    l.SetFontProperties(font);
    CPropertySolidFill fill;
    fill.Set(false, 90, Color(0xFFF5F5DCU), OUTLINE_STYLE_DASH);
    l.SetFillProperties(fill);
    CPropertyTexture texture;
    texture.Set(true, 50, 30, "Parchment.png", "Paper", Color(0xFF806040U), 0.5, true, BLEND_MODE_MULTIPLY);
    l.SetTextureProperties(texture);
    CPropertyOutline border;
    // Size 6 against the default 10, along with a texture name other than the default "Dots.png",
    // makes a border that failed to load easy to tell from one that did.
    border.Set(true, 6, OUTLINE_STYLE_DASH_DOT, Color(0xFF402000U), 95, "Knots.png", "Borders");
    l.SetBorderProperties(border);
    return l;
}

// ------------------------------------------------------------------------------------- label

TEST(LabelProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Values are checked twice, once against CDefaults and once against a literal. The first check
    // fails if the record stops following the defaults, the second if the defaults themselves are
    // changed without notice.
    const CDefaults d;
    const CLabelProperties l;
    EXPECT_EQ(l.GetItemType(), ITEM_LABEL);
    // A new record has its flag bits set, so assigning it to another label hands over its values.
    // The name keeps a narrower word of its own, 0xFFFF.
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(l.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(l.m_name.GetName().empty());
    EXPECT_FALSE(l.IsLightBlocking());

    ExpectShadow(l.m_stroke, d.labelShadowShow, d.labelShadowSize, d.labelShadowOpacity,
        d.labelShadowColor.GetValue(), "stroke");
    ExpectShadow(l.m_stroke, false, 2, 100, 0xFFFFFFFFU, "stroke");
    ExpectOutline(l.m_textOutline, d.labelOutlineShow, d.labelOutlineSize, d.labelOutlineStyle,
        d.labelOutlineColor.GetValue(), d.labelOutlineOpacity, "", "", "text outline");
    ExpectOutline(l.m_textOutline, false, 1, OUTLINE_STYLE_SOLID, 0xFFFFFFFFU, 100, "", "", "text outline");
    ExpectFont(l.m_font, d.labelFontFace, d.labelFontSize, d.labelFontBold, d.labelFontItalic, d.labelFontUnderlined,
        d.labelFontColor.GetValue(), "font");
    ExpectFont(l.m_font, "Arial", 30.0, false, false, false, 0xFF000000U, "font");
    EXPECT_EQ(l.GetFontColorShow(), d.labelShow);
    EXPECT_TRUE(l.GetFontColorShow());
    EXPECT_EQ(l.GetOpacity(), d.labelOpacity);
    EXPECT_EQ(l.GetOpacity(), 100);
    EXPECT_EQ(l.GetAlignment(), d.labelAlignH);
    EXPECT_EQ(l.GetAlignment(), ALIGN_H_LEFT);
    // Ties the class constant to the factory default. A file with an out-of-range alignment ends
    // at this same value, so the two must not drift apart.
    EXPECT_EQ(CLabelProperties::DEFAULT_ALIGNMENT, d.labelAlignH);
    EXPECT_EQ(l.GetPathPosition(), d.labelAlignV);
    EXPECT_EQ(l.GetPathPosition(), ALIGN_V_CENTER);
    EXPECT_EQ(CLabelProperties::DEFAULT_PATH_POSITION, d.labelAlignV);
    EXPECT_EQ(l.GetBackgroundShape(), d.labelBackgroundShape);
    EXPECT_EQ(l.GetBackgroundShape(), BACKGROUND_SHAPE_ROUNDED);
    EXPECT_EQ(CLabelProperties::DEFAULT_BACKGROUND_SHAPE, d.labelBackgroundShape);
    ExpectFill(l.GetBackgroundFill(), d.labelFillShow, OUTLINE_STYLE_SOLID, d.labelFillOpacity,
        d.labelFillColor.GetValue(), "background fill");
    ExpectFill(l.GetBackgroundFill(), false, OUTLINE_STYLE_SOLID, 100, 0xFFFFFFFFU, "background fill");
    ExpectOutline(l.GetBackgroundOutline(), d.labelOutline2Show, d.labelOutline2Size, d.labelOutline2Style,
        d.labelOutline2Color.GetValue(), d.labelOutline2Opacity, "", "", "background outline");
    ExpectOutline(l.GetBackgroundOutline(), true, 1, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "", "",
        "background outline");

    // Applies the factory defaults to a label that is already changed. The odd flag words 0x21 and
    // 0x2 are markers: they would be lost if applying defaults also rewrote the flags.
    CLabelProperties changed = ChangedLabel();
    changed.m_flags = 0x21;
    changed.m_name.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_name.GetName(), "The Old Mill") << "the label's defaults leave the name";
    EXPECT_EQ(changed.m_name.m_flags, 0x2U);
    EXPECT_EQ(changed.m_flags, 0x21ULL);
    // The reset has to come before the comparison, because label equality includes the main flag
    // word and 0x21 would not equal the 0xFFFFFFFF of a new label. The name still differs at that
    // point, but equality leaves it out.
    changed.ResetFlags();
    EXPECT_EQ(changed.m_name.m_flags, 0xFFFFU) << "the reset covers the name's flag word";
    EXPECT_TRUE(changed == CLabelProperties());
}

TEST(LabelProperties, OwnFieldsAndSubRecords)
{
    // Runs the shared checks over the label's own values: guarded copy, merge and comparison. The
    // per-field comparison check and the argument true belong to the label, whose equality takes
    // in the main flag word; the legend test passes false.
    const auto fields = LabelFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CLabelProperties>());
    ExpectMergePerField(fields, MainFlags<CLabelProperties>(), 0xFFFFFFFFULL);
    ExpectComparePerField(fields, MainFlags<CLabelProperties>());
    ExpectFieldsCompared(fields, true);

    // The sub-records are checked apart from the main fields because their copy and merge are
    // governed by their own flag words, not by a bit in the label's word.
    const auto parts = LabelParts();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(LabelProperties, TheNameTakesNoPartInCopyComparisonAndMerge)
{
    CLabelProperties source = ChangedLabel();
    // Just the opacity bit stays set, so of the label's own values the assignment may carry over
    // opacity 70, while the alignment in the target remains at its default, left.
    source.m_flags = 0x1;
    CLabelProperties target;
    target.m_name.SetName("Keep me");
    // A marker value: an assignment that touched the name's flag word would replace 0x4 with the
    // source's 0xFFFF.
    target.m_name.m_flags = 0x4;
    target = source;
    EXPECT_EQ(target.m_name.GetName(), "Keep me");
    EXPECT_EQ(target.m_name.m_flags, 0x4U);
    EXPECT_EQ(target.m_flags, 0x1ULL) << "the main flag word becomes the source's";
    EXPECT_EQ(target.GetOpacity(), 70);
    EXPECT_EQ(target.GetAlignment(), ALIGN_H_LEFT);

    // Clone returns a new record that the caller owns, hence the unique_ptr. Its empty name agrees
    // with the assignment, which does not carry names either.
    std::unique_ptr<CItemProperties> clone(ChangedLabel().Clone());
    EXPECT_TRUE(clone->m_name.GetName().empty()) << "a clone has an empty name";
    // The cast to a reference throws if the clone is of another kind, so it checks the type as
    // well as the contents.
    EXPECT_TRUE(dynamic_cast<const CLabelProperties&>(*clone) == ChangedLabel());

    CLabelProperties a = ChangedLabel();
    CLabelProperties b = ChangedLabel();
    b.m_name.SetName("Another name");
    // Changes the name's flag word as well as its text, to show that neither has a say in label
    // equality.
    b.m_name.m_flags = 0;
    EXPECT_TRUE(a == b) << "names are not compared";
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a.IsOnlyNameDif(&b)) << "a label never differs only in its name";
    // From here the two labels differ in the main flag word, 0x7 against 0xFFFFFFFF, and that
    // alone makes them unequal although their values still match.
    b.m_flags = 0x7;
    EXPECT_FALSE(a == b) << "main flag words are compared";

    CLabelProperties mine = ChangedLabel();
    CLabelProperties other = ChangedLabel();
    // ChangedLabel has font colour show off, so turning it on makes the two labels differ in that
    // value. Light blocking is made to differ too, but it must leave no trace in the flags.
    other.SetFontColorShow(true);
    other.SetLightBlocking(true);
    // The operator works on its left operand in place and the result is not used. A differing
    // value loses its bit in the left label: 0xFFFFFFFF without 0x20 is 0xFFFFFFDF.
    mine + other;
    EXPECT_EQ(mine.m_flags, 0xFFFFFFDFULL) << "only the font colour show bit";
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFFU) << "a merge never changes the name's flag word";
}

TEST(LabelProperties, AccessorsSetTheirBitsAndBackgroundSettersGuard)
{
    CLabelProperties l;
    // The word is cleared first so that the bits found afterwards come from the setters: 0x1, 0x4,
    // 0x8, 0x10 and 0x20 add up to 0x3D.
    l.m_flags = 0;
    l.SetOpacity(50);
    l.SetAlignment(ALIGN_H_CENTER);
    l.SetPathPosition(ALIGN_V_ABOVE);
    l.SetBackgroundShape(BACKGROUND_SHAPE_CIRCLE);
    l.SetFontColorShow(false);
    EXPECT_EQ(l.m_flags, 0x3DULL) << "bit 0x2 stands for no value";

    CPropertySolidFill fill;
    fill.Set(true, 10, Color(0xFF00FF00U), OUTLINE_STYLE_DOT);
    // With no bit set the setter takes over the flag word, now 0, but none of the values: the
    // background fill stays hidden and white although the source is shown and green.
    fill.m_flags = 0;
    l.SetBackgroundFill(fill);
    EXPECT_EQ(l.GetBackgroundFill().m_flags, 0U);
    EXPECT_FALSE(l.GetBackgroundFill().GetShow()) << "no flagged value, no change";
    EXPECT_EQ(l.GetBackgroundFill().GetColor().GetValue(), 0xFFFFFFFFU);
    // With the colour bit alone, green is taken over while the opacity stays at 100 rather than
    // becoming the source's 10.
    fill.m_flags = CPropertySolidFill::FLAG_COLOR;
    l.SetBackgroundFill(fill);
    EXPECT_EQ(l.GetBackgroundFill().GetColor().GetValue(), 0xFF00FF00U);
    EXPECT_EQ(l.GetBackgroundFill().GetOpacity(), 100);

    CPropertyOutline outline;
    outline.Set(false, 9, OUTLINE_STYLE_DASH, Color(0xFF123456U), 20, "Tex.png", "Cat");
    // Flags the size alone, so 9 is taken over and the outline stays shown although the source has
    // it off. The texture still comes across, since this word does not cover the texture's own
    // flags.
    outline.m_flags = CPropertyOutline::FLAG_SIZE;
    l.SetBackgroundOutline(outline);
    EXPECT_EQ(l.GetBackgroundOutline().GetSize(), 9);
    EXPECT_TRUE(l.GetBackgroundOutline().GetShow());
    EXPECT_EQ(l.GetBackgroundOutline().GetTexture().GetTextureName(), "Tex.png") << "the texture by its own flags";
}

TEST(LabelProperties, KindChecksAndNoSizeFlags)
{
    CLabelProperties target = ChangedLabel();
    // A record that reports another kind. Its flag word is set to 0 so that a wrongly accepted
    // copy would overwrite the label's word and make the equality check below fail.
    CForeignRecord legend(ITEM_LEGEND);
    legend.m_flags = 0;
    target.SetProperties(&legend);
    // The cast gives the null pointer the base record type, so the call goes to the overload that
    // takes a record. The label has to come through unchanged.
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedLabel());
    // The label gives up no bit of its main word here, so the word stays full.
    target.ClearSizeFlags();
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL);

    CLabelProperties source = ChangedLabel();
    // With no bit set there is no main value to copy, so the flag word falling to 0 is the sign
    // that the record was accepted through the base class.
    source.m_flags = 0;
    static_cast<CItemProperties&>(target).SetProperties(&source);
    EXPECT_EQ(target.m_flags, 0ULL) << "a label is applied through the base";
}

TEST(LabelProperties, StoresAndLoadsInEveryForm)
{
    // The name gets a check of its own because label equality ignores it: a loaded label with a
    // lost name would still compare equal to the stored one.
    CLabelProperties stored = ChangedLabel();
    ExpectRoundTrips<CLabelProperties>(stored, [&](const CLabelProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.m_name.GetName(), "The Old Mill") << form << ": stored like every record's";
        EXPECT_EQ(loaded.m_font.GetSize(), 24.5) << form;
    });
}

TEST(LabelProperties, GoldenXml)
{
    // Compares against the stored XML and then inspects the loaded record. The name must be
    // checked by itself, as equality says nothing about it; the two texture names show that the
    // text outline and the background outline are not mixed up.
    CLabelProperties record = ChangedLabel();
    ExpectGoldenXml<CLabelProperties>(record, "LabelProperties.xml", [&](const CLabelProperties& loaded) {
        EXPECT_TRUE(loaded == record);
        EXPECT_EQ(loaded.m_name.GetName(), "The Old Mill");
        EXPECT_EQ(loaded.m_textOutline.GetTexture().GetTextureName(), "Ink.png");
        EXPECT_EQ(loaded.GetBackgroundOutline().GetTexture().GetTextureName(), "Frame.png");
    });
}

// Writes a font in the order the loader reads it: face, size, three style switches, colour. The
// size is a double from 0.20 on and an integer before, so 24.5 is cut to 24 in the earlier files.
void PutFont(BinaryFileBuilder& file, const CPropertyFont& font, int major, int minor)
{
    file.String(Utf8(font.GetFace()));
    if (IsFileVersionAtLeast(major, minor, 20))
        file.Double(font.GetSize());
    else
        file.Int(static_cast<int>(font.GetSize()));
    file.Bool(font.GetBold()).Bool(font.GetItalic()).Bool(font.GetUnderlined()).UInt(font.GetColor().GetValue());
}

// Builds a binary label file in the layout of the given version. The enumerations come in as plain
// integers instead of being read from the label, which lets a test write values that the
// enumerations do not have.
BinaryFileBuilder LabelFile(const FileVersion& v, const CLabelProperties& l, int alignH, int alignV, int shape)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, l.m_name);
    PutLightBlocking(file, v.major, v.minor, false);
    file.Int(l.GetOpacity()).Int(alignH).Int(alignV);
    // The gates must agree with those of the loader. The binary data carries no field names to
    // recover by, so a value written or left out at the wrong version would shift whatever is read
    // after it.
    if (IsFileVersionAtLeast(v.major, v.minor, 26))
        file.Int(shape);
    if (IsFileVersionAtLeast(v.major, v.minor, 27))
        file.Bool(l.GetFontColorShow());
    PutFont(file, l.m_font, v.major, v.minor);
    PutOutline(file, l.m_textOutline, v.major, v.minor);
    PutShadow(file, l.m_stroke);
    // The background groups come last, after the stroke, even though the shape that belongs to
    // them is written near the start. Both places share the 0.26 gate.
    if (IsFileVersionAtLeast(v.major, v.minor, 26)) {
        PutSolidFill(file, l.GetBackgroundFill());
        PutOutline(file, l.GetBackgroundOutline(), v.major, v.minor);
    }
    return file;
}

TEST(LabelProperties, OlderFilesReadTheBackgroundFrom26AndFontColorShowFrom27)
{
    const CLabelProperties stored = ChangedLabel();
    const CLabelProperties defaults;
    // The same label is written in the layout of each older version and loaded into a new label,
    // so a value that the version lacks must show the default and not the stored one.
    for (const FileVersion& v : kOlderVersions) {
        CLabelProperties loaded;
        LoadOlderFile(loaded,
            LabelFile(v, stored, stored.GetAlignment(), stored.GetPathPosition(), stored.GetBackgroundShape()), v);
        const bool background = IsFileVersionAtLeast(v.major, v.minor, 26);
        const bool fontColorShow = IsFileVersionAtLeast(v.major, v.minor, 27);
        EXPECT_EQ(loaded.GetBackgroundShape(), background ? BACKGROUND_SHAPE_OCTAGON : BACKGROUND_SHAPE_ROUNDED)
            << VersionName(v);
        // The stored value is false and the default is true, so the expected result is the reverse
        // of the gate: a 0.26 file leaves true, a 0.27 file gives false.
        EXPECT_EQ(loaded.GetFontColorShow(), !fontColorShow) << VersionName(v) << ": the default true kept";
        EXPECT_TRUE(loaded.GetBackgroundFill() == (background ? stored : defaults).GetBackgroundFill())
            << VersionName(v);
        EXPECT_TRUE(loaded.GetBackgroundOutline() == (background ? stored : defaults).GetBackgroundOutline())
            << VersionName(v);
        EXPECT_EQ(loaded.GetPathPosition(), ALIGN_V_BELOW) << VersionName(v);
        EXPECT_TRUE(loaded.m_stroke == stored.m_stroke) << VersionName(v);
        EXPECT_EQ(loaded.m_font.GetFace(), "Liberation Serif") << VersionName(v);
        // The integer size of files before 0.20 drops the fraction, so the expected size there is
        // 24.0, not the stored 24.5.
        EXPECT_EQ(loaded.m_font.GetSize(), IsFileVersionAtLeast(v.major, v.minor, 20) ? 24.5 : 24.0) << VersionName(v);
    }
}

TEST(LabelProperties, XmlFilesOfVersions25And26)
{
    // The older XML files are made by editing the golden one, so the texts replaced below,
    // indentation included, have to match that file. A change to its layout needs a change here
    // too.
    const std::string golden = ReadDataFile("LabelProperties.xml");
    // 0.26: no "Show"; the background is read.
    std::string v26 = golden;
    ReplaceOnce(v26, "version=\"0.27\"", "version=\"0.26\"");
    // The search text runs on into the font group so that it finds the label's own "Show", which
    // stands directly before that group, and not a "Show" inside a sub-record.
    ReplaceOnce(v26, "        <Show>0</Show>\n        <FontProp>", "        <FontProp>");
    CLabelProperties loaded26;
    LoadXmlText(v26, [&](CXMLArchive& ar) { loaded26.Serialize(ar); });
    // The golden file holds 0 here, so true can only be the default that was kept after the
    // element was taken out.
    EXPECT_TRUE(loaded26.GetFontColorShow());
    EXPECT_EQ(loaded26.GetBackgroundShape(), BACKGROUND_SHAPE_OCTAGON);
    EXPECT_TRUE(loaded26.GetBackgroundFill() == ChangedLabel().GetBackgroundFill());
    EXPECT_TRUE(loaded26.GetBackgroundOutline() == ChangedLabel().GetBackgroundOutline());

    // 0.25: "FontProp" follows "AlignV" directly, and the background groups are absent.
    std::string v25 = v26;
    ReplaceOnce(v25, "version=\"0.26\"", "version=\"0.25\"");
    // The octagon is stored as 3. Once the element is gone, the loaded label must fall back to the
    // rounded shape.
    ReplaceOnce(v25, "        <BackgroundShape>3</BackgroundShape>\n", "");
    const size_t background = v25.find("        <SolidFillProp>");
    // Stops the test if the fill group is not found, because erasing from npos would throw instead
    // of giving a readable failure.
    ASSERT_NE(background, std::string::npos);
    // Removes the text from the fill group up to the closing label tag, which takes the background
    // outline with it.
    v25.erase(background, v25.find("    </LabelProp>") - background);
    // Checks the edited text before it is loaded, so that a failure below points to the loader and
    // not to the edits. The 2 is the stored form of the path position "below".
    ASSERT_NE(v25.find("<AlignV>2</AlignV>\n        <FontProp>"), std::string::npos) << v25;
    CLabelProperties loaded25;
    LoadXmlText(v25, [&](CXMLArchive& ar) { loaded25.Serialize(ar); });
    EXPECT_TRUE(loaded25.GetFontColorShow());
    EXPECT_EQ(loaded25.GetBackgroundShape(), BACKGROUND_SHAPE_ROUNDED);
    EXPECT_TRUE(loaded25.GetBackgroundFill() == CLabelProperties().GetBackgroundFill());
    EXPECT_TRUE(loaded25.GetBackgroundOutline() == CLabelProperties().GetBackgroundOutline());
    EXPECT_EQ(loaded25.m_font.GetFace(), "Liberation Serif");
    EXPECT_TRUE(loaded25.m_stroke == ChangedLabel().m_stroke);
}

TEST(LabelProperties, EnumerationsOutOfRangeBecomeDefaults)
{
    const CLabelProperties stored = ChangedLabel();
    // One step past the last alignment, one below the first, and one far outside.
    for (const int bad : {3, -1, 1000}) {
        // Starts from changed values on purpose. In a new label the defaults would be there
        // already, and a loader that merely skipped the bad value would pass unnoticed.
        CLabelProperties loaded = ChangedLabel();
        // Version 0.27 is used so that the shape is part of the file. The shape has one valid
        // value more than the alignments, 3 being the octagon, so 3 is raised to 4 and 1000 to
        // 1001, while -1 is already out of range.
        LoadOlderFile(loaded, LabelFile({0, 27}, stored, bad, bad, bad >= 0 ? bad + 1 : bad), {0, 27});
        EXPECT_EQ(loaded.GetAlignment(), ALIGN_H_LEFT) << bad;
        EXPECT_EQ(loaded.GetPathPosition(), ALIGN_V_CENTER) << bad;
        EXPECT_EQ(loaded.GetBackgroundShape(), BACKGROUND_SHAPE_ROUNDED) << bad;
    }
}

// ------------------------------------------------------------------------------------ legend

TEST(LegendProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // The same double check as for the label, against CDefaults and against literals. The name is
    // compared with the defaults as well, because the legend takes it from there.
    const CDefaults d;
    const CLegendProperties l;
    EXPECT_EQ(l.GetItemType(), ITEM_LEGEND);
    EXPECT_EQ(l.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(l.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(l.m_name.GetName(), d.legendName);
    EXPECT_TRUE(l.m_name.GetName().empty());
    EXPECT_FALSE(l.IsLightBlocking());
    EXPECT_EQ(l.GetLabelShow(), d.legendShow);
    EXPECT_TRUE(l.GetLabelShow());
    EXPECT_EQ(l.GetFontAlignment(), d.legendAlignH);
    EXPECT_EQ(l.GetFontAlignment(), ALIGN_H_LEFT);
    EXPECT_EQ(CLegendProperties::DEFAULT_FONT_ALIGNMENT, d.legendAlignH);
    ExpectFont(l.GetFontProperties(), d.legendFontFace, d.legendFontSize, d.legendFontBold, d.legendFontItalic,
        d.legendFontUnderlined, d.legendFontColor.GetValue(), "font");
    ExpectFont(l.GetFontProperties(), "Arial", 30.0, false, false, false, 0xFF000000U, "font");
    ExpectFill(l.GetFillProperties(), d.legendFillShow, d.legendFillStyle, d.legendFillOpacity,
        d.legendFillColor.GetValue(), "fill");
    ExpectFill(l.GetFillProperties(), true, OUTLINE_STYLE_SOLID, 100, 0xFFFFFFFFU, "fill");
    ExpectTexture(l.GetTextureProperties(), d.legendTextureShow, d.legendTextureScale, d.legendTextureOpacity,
        d.legendTextureName, d.legendTextureCategory, d.legendTextureColor.GetValue(), "texture");
    ExpectTexture(l.GetTextureProperties(), false, 100, 100, "Dots.png", "Cartography", 0xFF000000U, "texture");
    ExpectOutline(l.GetBorderProperties(), d.legendOutlineShow, d.legendOutlineSize, d.legendOutlineStyle,
        d.legendOutlineColor.GetValue(), d.legendOutlineOpacity, d.legendOutlineTextureName,
        d.legendOutlineTextureCategory, "border");
    ExpectOutline(l.GetBorderProperties(), true, 10, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "Dots.png", "Cartography",
        "border");

    CLegendProperties changed = ChangedLegend();
    // A marker again: applying the defaults replaces values and the name, but must leave this flag
    // word at 0x2.
    changed.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_TRUE(changed.m_name.GetName().empty()) << "the legend's defaults empty the name";
    EXPECT_EQ(changed.m_flags, 0x2ULL);
    changed.ResetFlags();
    // Legend equality includes the name, so this also confirms that the name was emptied. It
    // cannot speak for the main flag word, which the legend's comparison leaves out.
    EXPECT_TRUE(changed == CLegendProperties());
}

TEST(LegendProperties, OwnFieldsAndSubRecords)
{
    // Unlike the label test, there is no per-field comparison check and the last argument is
    // false, since two legends can be equal with different main flag words.
    const auto fields = LegendFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CLegendProperties>());
    ExpectMergePerField(fields, MainFlags<CLegendProperties>(), 0xFFFFFFFFULL);
    ExpectFieldsCompared(fields, false);

    const auto parts = LegendParts();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(LegendProperties, CopyMergeComparisonAndIsOnlyNameDif)
{
    CLegendProperties source = ChangedLegend();
    // With the alignment bit alone, the target takes the centred alignment but keeps label show at
    // true, although the source has it off.
    source.m_flags = CLegendProperties::FLAG_FONT_ALIGNMENT;
    source.SetLightBlocking(true);
    // The name follows its own flag word, so clearing that is what keeps "Key" out of the target;
    // the main word has no influence on it.
    source.m_name.m_flags = 0;
    CLegendProperties target;
    target = source;
    EXPECT_EQ(target.m_flags, source.m_flags);
    EXPECT_FALSE(target.IsLightBlocking()) << "never copied";
    EXPECT_TRUE(target.GetLabelShow());
    EXPECT_EQ(target.GetFontAlignment(), ALIGN_H_CENTER);
    EXPECT_TRUE(target.m_name.GetName().empty()) << "the name under its own bit";
    std::unique_ptr<CItemProperties> clone(source.Clone());
    // The clone is made from the same partly flagged source, so it must end up like the assignment
    // target: flagged values taken over, the others at their defaults.
    EXPECT_TRUE(dynamic_cast<const CLegendProperties&>(*clone) == target);
    EXPECT_FALSE(clone->IsLightBlocking());

    CLegendProperties mine = ChangedLegend();
    CLegendProperties other = ChangedLegend();
    other.SetLightBlocking(true);
    mine.m_flags = 0xFFFFFFFF;
    // Both legends hold equal values, so the main word stays full even though light blocking
    // differs. The name's word still loses bit 0x1, from 0xFFFF to 0xFFFE, although both names are
    // "Key".
    mine + other;
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL) << "light blocking takes no part";
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);

    const CLegendProperties base = ChangedLegend();
    // One change to a legend together with the two answers it must give: whether the legends are
    // still equal, and whether they differ in the name alone. The changes are lambdas without
    // captures, so they fit a plain function pointer.
    struct Case {
        const char* what;
        void (*change)(CLegendProperties&);
        bool equal;
        bool onlyName;
    };
    // Equality and IsOnlyNameDif follow different rules. Identical legends give false for the
    // second, as there is no difference to report. The main flag word does not break equality, but
    // together with a new name it turns the second answer to false. A changed name flag word
    // counts as a name difference, and an empty name in the other legend gives false.
    const Case cases[] = {
        {"nothing", [](CLegendProperties&) {}, true, false},
        {"main flag word", [](CLegendProperties& l) { l.m_flags = 0; }, true, false},
        {"light blocking", [](CLegendProperties& l) { l.SetLightBlocking(true); }, true, false},
        {"name", [](CLegendProperties& l) { l.m_name.SetName("Map key"); }, false, true},
        {"name flags", [](CLegendProperties& l) { l.m_name.m_flags = 0x1; }, false, true},
        {"name and main flag word",
            [](CLegendProperties& l) {
                l.m_name.SetName("Map key");
                l.m_flags = 0;
            },
            false, false},
        {"name and border texture",
            [](CLegendProperties& l) {
                l.m_name.SetName("Map key");
                // The texture is two levels down and the getters hand out copies, so the change
                // has to be put back step by step: texture into outline, outline into legend.
                CPropertyOutline b = l.GetBorderProperties();
                CPropertyTexture t = b.GetTexture();
                t.SetWrap(true);
                b.SetTexture(t);
                l.SetBorderProperties(b);
            },
            false, false},
        {"other name empty", [](CLegendProperties& l) { l.m_name.SetName(""); }, false, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes from adding up.
        CLegendProperties changed = base;
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal) << c.what;
        EXPECT_EQ(base != changed, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&changed), c.onlyName) << c.what;
    }

    CLegendProperties refusing = ChangedLegend();
    CForeignRecord label(ITEM_LABEL);
    // Zero would show in the legend's flag word if the foreign record were accepted. Equality does
    // not look at that word, so the check for a full word at the end is the one that proves it was
    // left alone.
    label.m_flags = 0;
    refusing.SetProperties(&label);
    EXPECT_TRUE(refusing == ChangedLegend());
    EXPECT_FALSE(refusing.IsOnlyNameDif(&label));
    refusing.ClearSizeFlags();
    EXPECT_EQ(refusing.m_flags, 0xFFFFFFFFULL);
}

TEST(LegendProperties, StoresAndLoadsInEveryFormWithTheBorderBack)
{
    // Equality covers the name here, unlike for the label, so the name needs no check of its own.
    // Light blocking lies outside equality and is checked with the older files below.
    CLegendProperties stored = ChangedLegend();
    ExpectRoundTrips<CLegendProperties>(stored, [&](const CLegendProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_TRUE(loaded.GetBorderProperties() == stored.GetBorderProperties()) << form;
    });
}

TEST(LegendProperties, GoldenXml)
{
    CLegendProperties record = ChangedLegend();
    ExpectGoldenXml<CLegendProperties>(record, "LegendProperties.xml", [&](const CLegendProperties& loaded) {
        EXPECT_TRUE(loaded == record);
        // The stored 6 differs from the default 10, so this fails if the border group is skipped
        // on loading.
        EXPECT_EQ(loaded.GetBorderProperties().GetSize(), 6);
    });
}

// Writes a binary legend in the loader's order. It has no version checks itself; the helpers that
// get the version write what differs between versions. The alignment is a plain integer so that
// invalid values can be written.
BinaryFileBuilder LegendFile(const FileVersion& v, const CLegendProperties& l, int alignH)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, l.m_name);
    // Writes true, the opposite of the legend's default, so the test can tell whether the value
    // was read; LabelFile writes false.
    PutLightBlocking(file, v.major, v.minor, true);
    file.Bool(l.GetLabelShow()).Int(alignH);
    PutFont(file, l.GetFontProperties(), v.major, v.minor);
    PutSolidFill(file, l.GetFillProperties());
    PutTexture(file, l.GetTextureProperties(), v.major, v.minor);
    PutOutline(file, l.GetBorderProperties(), v.major, v.minor);
    return file;
}

TEST(LegendProperties, OlderFilesHaveNoGatesOfTheirOwn)
{
    const CLegendProperties stored = ChangedLegend();
    for (const FileVersion& v : kOlderVersions) {
        CLegendProperties loaded;
        LoadOlderFile(loaded, LegendFile(v, stored, stored.GetFontAlignment()), v);
        // Light blocking is read from 0.22 on. For earlier versions the new legend keeps its
        // default, false, even though the writer was given true.
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
        EXPECT_FALSE(loaded.GetLabelShow()) << VersionName(v);
        EXPECT_EQ(loaded.GetFontAlignment(), ALIGN_H_CENTER) << VersionName(v);
        EXPECT_TRUE(loaded.GetFillProperties() == stored.GetFillProperties()) << VersionName(v);
        EXPECT_TRUE(loaded.GetBorderProperties() == stored.GetBorderProperties()) << VersionName(v);
    }
    // Values just past the last alignment and below the first. The legend starts out centred, so
    // ending at left shows that the loader really put the default in place.
    for (const int bad : {3, -2}) {
        CLegendProperties loaded = ChangedLegend();
        LoadOlderFile(loaded, LegendFile({0, 27}, stored, bad), {0, 27});
        EXPECT_EQ(loaded.GetFontAlignment(), ALIGN_H_LEFT) << bad;
    }
}

}  // namespace
