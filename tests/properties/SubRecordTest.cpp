// Particulars of the fill, outline, texture, shadow and soft edge sub-records: constructor
// values, colours with alpha, nested textures, version gates of the texture and loaded
// enumerations outside their range.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "SubRecordTables.h"
#include "archive/AppServices.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Later tests lean on these values: a field that a guarded copy or an old file leaves alone is
// recognised by still having its constructor value.
TEST(SubRecordDefaults, ConstructorValues)
{
    const CPropertySolidFill fill;
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(fill.GetOpacity(), 100);
    EXPECT_EQ(fill.GetColor().GetValue(), 0xFFFFFFFFU);

    const CPropertyOutline outline;
    EXPECT_EQ(outline.GetColor().GetValue(), 0xFF000000U);
    // The nested texture starts with a full flag word of its own, so a new outline passes on all
    // of its texture when copied.
    EXPECT_EQ(outline.GetTexture().m_flags, 0xFFFFU);

    const CPropertyTexture texture;
    EXPECT_FALSE(texture.GetShow());
    EXPECT_FALSE(texture.GetWrap());
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetOpacity(), 100);
    EXPECT_TRUE(texture.GetCategoryName().empty());
    EXPECT_TRUE(texture.GetTextureName().empty());
    EXPECT_EQ(texture.GetColor().GetValue(), 0xFF000000U);
    EXPECT_EQ(texture.GetAngle(), 0.0);
    // Additive is also the mode that a load of an older file falls back to, so a test of that
    // fallback has to start from another mode.
    EXPECT_EQ(texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    const CPropertyShadow shadow;
    EXPECT_TRUE(shadow.GetShow());
    EXPECT_EQ(shadow.GetSize(), 5);
    EXPECT_EQ(shadow.GetOpacity(), 100);
    EXPECT_EQ(shadow.GetColor().GetValue(), 0xFFFFFFFFU);
}

// Set writes values only, while a single setter such as SetBlendMode also sets its bit. Code that
// fills a record through Set must therefore choose the flag word itself.
TEST(SubRecordDefaults, SetLeavesFlagsUnchanged)
{
    CPropertySolidFill fill;
    // A word that is neither empty nor full shows both a bit added and a bit cleared by Set.
    fill.m_flags = 0x2;
    fill.Set(false, 10, Color(0xFF112233U), OUTLINE_STYLE_DASH);
    EXPECT_EQ(fill.m_flags, 0x2U);
    EXPECT_FALSE(fill.GetShow());
    EXPECT_EQ(fill.GetStyle(), OUTLINE_STYLE_DASH);

    CPropertyTexture texture;
    texture.m_flags = 0;
    texture.Set(true, 50, 60, "A.png", "Cat", Color(0xFF010203U), 12.0, true, BLEND_MODE_MULTIPLY);
    EXPECT_EQ(texture.m_flags, 0U);
    EXPECT_EQ(texture.GetTextureName(), "A.png");
    EXPECT_EQ(texture.GetBlendMode(), BLEND_MODE_MULTIPLY);

    CPropertyShadow shadow;
    shadow.m_flags = 0x8;
    shadow.Set(false, 2, 3, Color(0xFF000001U));
    EXPECT_EQ(shadow.m_flags, 0x8U);
    EXPECT_EQ(shadow.GetSize(), 2);

    CPropertySoftEdge soft;
    soft.m_flags = 0;
    soft.Set(true, 40);
    EXPECT_EQ(soft.m_flags, 0U);
    EXPECT_EQ(soft.GetSpread(), 40);
}

// The alpha byte is opacity times 255 / 100 with the fraction dropped: 50 gives 127.5 and so 127,
// 1 gives 2.55 and so 2, 99 gives 252.45 and so 252. Rounding to nearest would turn the first into
// 128 and the second into 3.
TEST(SubRecordColors, ColorWithAlphaTruncatesOpacity)
{
    struct Case {
        int opacity;
        unsigned alpha;
    };
    for (const Case c : {Case{50, 127}, Case{100, 255}, Case{0, 0}, Case{1, 2}, Case{99, 252}}) {
        CPropertySolidFill fill;
        fill.Set(true, c.opacity, Color(0x10203040U), OUTLINE_STYLE_SOLID);
        // The colour's own alpha 0x10 is replaced, not combined: opacity 50 gives 0x7F203040.
        EXPECT_EQ(fill.GetColorWithAlpha().GetValue(), (c.alpha << 24) | 0x203040U) << c.opacity;
        CPropertyOutline outline;
        outline.Set(true, 1, OUTLINE_STYLE_SOLID, Color(0x10203040U), c.opacity, "", "");
        EXPECT_EQ(outline.GetColorWithAlpha().GetValue(), (c.alpha << 24) | 0x203040U) << c.opacity;
    }
}

// Comparison and merge look at red, green and blue only. A merge that counted alpha would clear
// the colour bit for colours that these records hold to be equal.
TEST(SubRecordColors, ColoursDifferingInAlphaOnlyAreTheSame)
{
    CPropertySolidFill a;
    CPropertySolidFill b;
    a.SetColor(Color(0x10FF0000U));
    b.SetColor(Color(0xFFFF0000U));
    EXPECT_TRUE(a == b);
    // The operator changes its left operand: it clears the flag of each field in which the two
    // records differ. That is why the result can be dropped here.
    a + b;
    EXPECT_TRUE(a.IsEditingAllowed(CPropertySolidFill::FLAG_COLOR));

    CPropertyOutline oa;
    CPropertyOutline ob;
    oa.SetColor(Color(0x00000080U));
    ob.SetColor(Color(0xFF000080U));
    oa + ob;
    EXPECT_TRUE(oa.IsEditingAllowed(CPropertyOutline::FLAG_COLOR));

    CPropertyTexture ta;
    CPropertyTexture tb;
    ta.SetColor(Color(0x01ABCDEFU));
    tb.SetColor(Color(0xFEABCDEFU));
    EXPECT_TRUE(ta == tb);

    CPropertyShadow sa;
    CPropertyShadow sb;
    sa.SetColor(Color(0x00123456U));
    // At this point sb still has the constructor's white, so the records differ in more than
    // alpha.
    EXPECT_FALSE(sa == sb) << "different red, green, blue";
    sb.SetColor(Color(0x80123456U));
    EXPECT_TRUE(sa == sb);
}

// The copy takes a field only if the source's flag word has its bit, then takes over the flag word
// itself. The target thus ends with the new name beside its old category, and with flags 0x8.
TEST(SubRecordTexture, CopyUnderNameBitOnlyKeepsTargetCategory)
{
    CPropertyTexture source;
    source.Set(true, 20, 30, "New.png", "NewCat", Color(0xFF0000FFU), 5.0, true, BLEND_MODE_ALPHA);
    // Narrowed to the name bit after Set, which does not touch the flags. With the full word a new
    // texture has, every value would be copied and the category check would fail.
    source.m_flags = 0x8;
    CPropertyTexture target;
    target.Set(false, 100, 100, "Old.png", "OldCat", Color(0xFF000000U), 0.0, false, BLEND_MODE_ADDITIVE);
    target = source;
    EXPECT_EQ(target.GetTextureName(), "New.png");
    EXPECT_EQ(target.GetCategoryName(), "OldCat");
    EXPECT_EQ(target.m_flags, 0x8U);
    EXPECT_FALSE(target.GetShow());
}

// Name and category are merged each under its own bit, although together they pick one texture.
// Equal names keep 0x8, different categories lose 0x20, so the word becomes 0xFFDF.
TEST(SubRecordTexture, MergeOfEqualNamesAndDifferentCategories)
{
    CPropertyTexture a;
    CPropertyTexture b;
    a.Set(true, 100, 100, "Dots.png", "Cartography", Color(0xFF000000U), 0.0, false, BLEND_MODE_ADDITIVE);
    b.Set(true, 100, 100, "Dots.png", "Terrain", Color(0xFF000000U), 0.0, false, BLEND_MODE_ADDITIVE);
    a + b;
    EXPECT_TRUE(a.IsEditingAllowed(CPropertyTexture::FLAG_TEXTURE_NAME));
    EXPECT_FALSE(a.IsEditingAllowed(CPropertyTexture::FLAG_CATEGORY));
    EXPECT_EQ(a.m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_CATEGORY);
}

TEST(SubRecordTexture, SetBlendModeSetsBit0x100)
{
    CPropertyTexture t;
    // Starting from an empty word makes any further bit set by the setter visible.
    t.m_flags = 0;
    t.SetBlendMode(BLEND_MODE_MULTIPLY);
    EXPECT_EQ(t.m_flags, 0x100U);
}

// Outline Set takes a texture name and category but no other texture value, so the rest is reset
// and nothing of an earlier texture remains. Both flag words, the outline's and the nested one,
// stay as they were.
TEST(SubRecordOutline, SetResetsTheTextureWhateverItHeld)
{
    CPropertyOutline outline;
    CPropertyTexture texture;
    // Every value differs from what Set is expected to leave, so a field that is not reset shows
    // up below.
    texture.Set(true, 50, 40, "X.png", "Y", Color(0xFF00FF00U), 90.0, true, BLEND_MODE_ALPHA);
    outline.SetTexture(texture);
    outline.m_flags = 0x3;
    // A local copy is changed here, so its new flag word has no effect on the outline until it is
    // handed back through SetTexture.
    CPropertyTexture nested = outline.GetTexture();
    nested.m_flags = 0x5;
    outline.SetTexture(nested);  // flag word 0x5 arrives, values under 0x1 and 0x4 again

    outline.Set(true, 8, OUTLINE_STYLE_DOT, Color(0xFF332211U), 70, "Dots.png", "Cartography");
    EXPECT_EQ(outline.m_flags, 0x3U);
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), 8);
    EXPECT_EQ(outline.GetStyle(), OUTLINE_STYLE_DOT);
    EXPECT_EQ(outline.GetOpacity(), 70);
    const CPropertyTexture t = outline.GetTexture();
    EXPECT_EQ(t.m_flags, 0x5U) << "Set leaves the texture's flag word";
    EXPECT_FALSE(t.GetShow());
    EXPECT_EQ(t.GetScale(), 100);
    EXPECT_EQ(t.GetOpacity(), 100);
    EXPECT_EQ(t.GetTextureName(), "Dots.png");
    EXPECT_EQ(t.GetCategoryName(), "Cartography");
    // A constructed texture has 0xFF000000, but after Set the alpha is 0 as well. Comparing whole
    // textures would miss this, since their comparison ignores alpha, hence the check on the raw
    // value.
    EXPECT_EQ(t.GetColor().GetValue(), 0x00000000U);
    EXPECT_EQ(t.GetAngle(), 0.0);
    EXPECT_FALSE(t.GetWrap());
    EXPECT_EQ(t.GetBlendMode(), BLEND_MODE_ADDITIVE);
}

// The outline's flag word guards only its own fields. The nested texture is copied, merged and
// reset by its own word, so clearing the outline's flags does not hold the texture back.
TEST(SubRecordOutline, NestedTextureTakesPartInCopyMergeCompareAndReset)
{
    CPropertyOutline source;
    CPropertyTexture texture;
    texture.SetTextureName("Stone.png");
    texture.SetScale(40);
    // Assigned after the setters, because a setter can add its own bit to the word.
    texture.m_flags = CPropertyTexture::FLAG_TEXTURE_NAME;
    source.SetTexture(texture);
    source.m_flags = 0;  // no outline value

    CPropertyOutline target;
    target.Set(true, 3, OUTLINE_STYLE_SOLID, Color(0xFF000000U), 100, "Dots.png", "Cartography");
    target = source;
    EXPECT_EQ(target.m_flags, 0U);
    EXPECT_EQ(target.GetSize(), 3);
    EXPECT_EQ(target.GetTexture().GetTextureName(), "Stone.png");
    EXPECT_EQ(target.GetTexture().GetScale(), 100) << "scale bit clear in the source texture";
    EXPECT_EQ(target.GetTexture().m_flags, CPropertyTexture::FLAG_TEXTURE_NAME);

    CPropertyOutline a;
    CPropertyOutline b;
    CPropertyTexture other;
    other.SetScale(55);
    b.SetTexture(other);
    // Compared before the merge, while both records still have full flag words and only the
    // texture's scale, 100 against 55, sets them apart.
    EXPECT_FALSE(a == b) << "textures differ";
    a + b;
    EXPECT_EQ(a.m_flags, 0xFFFFU);
    // The differing scale clears bit 0x2 in the nested word, giving 0xFFFD, while the outline's
    // own word stays full.
    EXPECT_EQ(a.GetTexture().m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_SCALE);

    // Only the outer word is emptied; the nested one still lacks its scale bit from the merge, so
    // one ResetFlags call has to restore both.
    a.m_flags = 0;
    a.ResetFlags();
    EXPECT_EQ(a.m_flags, 0xFFFFU);
    EXPECT_EQ(a.GetTexture().m_flags, 0xFFFFU);
}

TEST(SubRecordTexture, StoredAndLoadedWithoutAMainFrame)
{
    // A precondition: with a main frame present, the rest would pass without showing anything
    // about the case without one.
    ASSERT_FALSE(AppServices().HasMainFrame());
    CPropertyTexture stored;
    stored.Set(true, 80, 70, "Grass.png", "Terrain", Color(0xFF00AA00U), 45.0, true, BLEND_MODE_MULTIPLY);
    for (Form form : kAllForms) {
        // Declared inside the loop so that values loaded in one form cannot make the next form
        // pass.
        CPropertyTexture loaded;
        int after = 0;
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                stored.Serialize(ar, 0, 27);
                // A marker behind the texture: if loading reads one value too many or too few, 99
                // does not come back.
                ar.AddAttribute(XMLAttributeVLT::Size, 99);
            },
            [&](CXMLArchive& ar) {
                loaded.Serialize(ar, 0, 27);
                ar.LoadAttribute(XMLAttributeVLT::Size, after);
            });
        EXPECT_EQ(loaded, stored) << FormName(form);
        EXPECT_EQ(after, 99) << FormName(form);
    }
}

// A texture of an older file: the values up to the angle, then those its version has.
BinaryFileBuilder OldTexture(int minor, bool withWrap, bool withBlend)
{
    BinaryFileBuilder file(0, minor);
    // Binary values carry no names, so this order is the format itself: category comes before
    // texture name, and the colour is an unsigned number.
    file.Bool(true).Int(80).Int(70).String("Terrain").String("Grass.png").UInt(0xFF00AA00U).Double(45.0);
    if (withWrap)
        file.Bool(true);
    if (withBlend)
        file.Int(BLEND_MODE_ALPHA);
    file.Int(1234);  // a value after the texture
    return file;
}

// A missing wrap leaves the record's value alone, while a missing blend mode is set to additive.
// Reading a value that the file does not have would take the marker 1234 in its place and shift
// all that follows.
TEST(SubRecordTexture, VersionGatesOfWrapAndBlendMode)
{
    struct Case {
        int minor;
        bool fileHasWrap;
        bool fileHasBlend;
        bool wrap;
        BlendMode blend;
    };
    // Versions 21 and 22 stand on either side of the blend mode's gate; wrap's gate lies above 19
    // and no later than 21.
    const Case cases[] = {
        {19, false, false, false, BLEND_MODE_ADDITIVE},  // wrap kept, blend mode set to 1
        {21, true, false, true, BLEND_MODE_ADDITIVE},  // wrap read, blend mode set to 1
        {22, true, true, true, BLEND_MODE_ALPHA},  // both read
        {27, true, true, true, BLEND_MODE_ALPHA},
    };
    for (const Case& c : cases) {
        CPropertyTexture loaded;
        loaded.Set(false, 1, 1, "", "", Color(0U), 0.0, false, BLEND_MODE_MULTIPLY);  // blend 0 before loading
        int minor = -1;
        int after = 0;
        EXPECT_TRUE(LoadBinaryFile(OldTexture(c.minor, c.fileHasWrap, c.fileHasBlend), [&](CXMLArchive& ar) {
            ar.GetFileSpecVersion(nullptr, &minor);
            loaded.Serialize(ar, 0, minor);
            ar.LoadAttribute(XMLAttributeVLT::Size, after);
        })) << c.minor;
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(loaded.GetWrap(), c.wrap) << c.minor;
        EXPECT_EQ(loaded.GetBlendMode(), c.blend) << c.minor;
        EXPECT_EQ(loaded.GetTextureName(), "Grass.png") << c.minor;
        EXPECT_EQ(loaded.GetCategoryName(), "Terrain") << c.minor;
        EXPECT_EQ(loaded.GetAngle(), 45.0) << c.minor;
        EXPECT_EQ(after, 1234) << c.minor;
    }
}

TEST(SubRecordTexture, XmlFileOfVersion19WithoutWrapOrBlendMode)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<VLT version=\"0.19\" vltversion=\"1.0.0\">\n"
                            "    <TextureProp>\n"
                            "        <Show>1</Show>\n"
                            "        <Scale>80</Scale>\n"
                            "        <Opacity>70</Opacity>\n"
                            "        <Text0>Terrain</Text0>\n"
                            "        <Text1>Grass.png</Text1>\n"
                            "        <Color>4278233600</Color>\n"
                            "        <Angle>45</Angle>\n"
                            "    </TextureProp>\n"
                            "    <Size>1234</Size>\n"
                            "</VLT>\n";
    // Wrap starts as true here, unlike the constructor's false, so keeping the value can be told
    // from resetting it. The blend mode starts as alpha and has to change.
    CPropertyTexture loaded;
    loaded.Set(false, 1, 1, "", "", Color(0U), 0.0, true, BLEND_MODE_ALPHA);
    int after = 0;
    LoadXmlText(xml, [&](CXMLArchive& ar) {
        int major = -1;
        int minor = -1;
        ar.GetFileSpecVersion(&major, &minor);
        loaded.Serialize(ar, major, minor);
        ar.LoadAttribute(XMLAttributeVLT::Size, after);
    });
    EXPECT_TRUE(loaded.GetWrap()) << "kept";
    EXPECT_EQ(loaded.GetBlendMode(), BLEND_MODE_ADDITIVE) << "set to 1";
    // The file holds the colour as a decimal number: 4278233600 is 0xFF00AA00.
    EXPECT_EQ(loaded.GetColor().GetValue(), 0xFF00AA00U);
    EXPECT_EQ(after, 1234);
}

// The fallback depends on the record: a fill's style becomes solid and a texture's blend mode
// additive, but an outline keeps the style it held before loading.
TEST(SubRecordEnums, LoadedValuesOutsideTheirRangeBecomeTheDefault)
{
    CPropertySolidFill fill;
    fill.SetStyle(static_cast<OutlineStyle>(17));
    CPropertyTexture texture;
    texture.SetBlendMode(static_cast<BlendMode>(-3));
    CPropertyOutline outline;
    outline.SetStyle(static_cast<OutlineStyle>(5));
    for (Form form : kAllForms) {
        // The loading records start with valid values other than the constructor's, which
        // separates falling back to a fixed default from keeping what was there.
        CPropertySolidFill loadedFill;
        loadedFill.SetStyle(OUTLINE_STYLE_DASH);
        CPropertyTexture loadedTexture;
        loadedTexture.SetBlendMode(BLEND_MODE_ALPHA);
        CPropertyOutline loadedOutline;
        loadedOutline.SetStyle(OUTLINE_STYLE_DOT);  // as its owner's defaults would set it
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                fill.Serialize(ar, 0, 27);
                texture.Serialize(ar, 0, 27);
                outline.Serialize(ar, 0, 27);
            },
            [&](CXMLArchive& ar) {
                // Loaded in the order in which they were stored, since the three records follow
                // one another in one archive.
                loadedFill.Serialize(ar, 0, 27);
                loadedTexture.Serialize(ar, 0, 27);
                loadedOutline.Serialize(ar, 0, 27);
            });
        EXPECT_EQ(loadedFill.GetStyle(), OUTLINE_STYLE_SOLID) << FormName(form);
        EXPECT_EQ(loadedTexture.GetBlendMode(), BLEND_MODE_ADDITIVE) << FormName(form);
        EXPECT_EQ(loadedOutline.GetStyle(), OUTLINE_STYLE_DOT) << FormName(form);
    }
}

}  // namespace
