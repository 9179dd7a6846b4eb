// Particulars of the image, shore edge, font, roof and wall edge sub-records.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "SubRecordTables.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

TEST(SubRecordImage, CopyAndMergeTreatNameAndExtensionTogether)
{
    CPropertyImage source;
    source.Set(true, true, "/a/b/c.png", "png", 50, 60, 1, 2);
    // Narrowed after Set, so that the copy below is guarded by the file bit alone: name and
    // extension move together, while show and scale keep the target's values.
    source.m_flags = CPropertyImage::FLAG_FILE;
    CPropertyImage target;
    target.Set(false, false, "/x/y.jpg", "jpg", 100, 100, 0, 0);
    target = source;
    EXPECT_EQ(target.GetFileName(), "/a/b/c.png");
    EXPECT_EQ(target.GetFileExt(), "png");
    EXPECT_FALSE(target.GetShow());
    EXPECT_EQ(target.GetScale(), 100);

    struct Case {
        const char* nameA;
        const char* extA;
        const char* nameB;
        const char* extB;
        bool keep;
    };
    // One bit covers both strings, so a difference in either clears it. The third case shows that
    // the extension compares with case: "png" and "PNG" differ.
    for (const Case c : {Case{"/a.png", "png", "/a.png", "png", true}, Case{"/a.png", "png", "/b.png", "png", false},
             Case{"/a.png", "png", "/a.png", "PNG", false}}) {
        CPropertyImage a;
        CPropertyImage b;
        a.Set(true, false, c.nameA, c.extA, 100, 100, 0, 0);
        b.Set(true, false, c.nameB, c.extB, 100, 100, 0, 0);
        // The merge works on the left operand, so the result of the expression is not needed; a
        // loses the bits of fields that differ from b.
        a + b;
        EXPECT_EQ(a.IsEditingAllowed(CPropertyImage::FLAG_FILE), c.keep) << c.nameB << " " << c.extB;
    }
}

TEST(SubRecordImage, FileTitleAndCurrentFolder)
{
    struct Case {
        const char* path;
        const char* title;
        const char* folder;
    };
    // The folder is the name of the last folder alone, not its path: "/home/user/maps/b/c.png"
    // gives "b". Both slash and backslash separate, and a file without a folder, or directly under
    // the root, gives an empty name.
    const Case cases[] = {
        {"/home/user/maps/b/c.png", "c.png", "b"},
        {"b/c.png", "c.png", "b"},
        {"c.png", "c.png", ""},
        {"/c.png", "c.png", ""},
        {"C:\\Art\\b\\c.png", "c.png", "b"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CPropertyImage image;
        image.SetFileName(c.path);
        EXPECT_EQ(image.GetFileTitle(), c.title) << c.path;
        EXPECT_EQ(image.GetCurrentFolder(), c.folder) << c.path;
    }
}

TEST(SubRecordImage, ClearFlagClearsTheGivenBits)
{
    CPropertyImage image;
    image.ClearFlag(CPropertyImage::FLAG_FILE | CPropertyImage::FLAG_SCALE);
    // The two flags together are 0x5, so 0xFFFF becomes 0xFFFA and the other bits stay set.
    EXPECT_EQ(image.m_flags, 0xFFFFU & ~0x5U);
}

TEST(SubRecordEdge, SetShowsTheOutlineInTheEdgeColour)
{
    CPropertyEdge edge;
    // The edge and its outline have separate flag words. They get different values here, neither
    // empty nor full, so that a change to either word by Set would show.
    edge.m_flags = 0x12;
    CPropertyOutline outline = edge.GetOutline();
    outline.m_flags = 0x4;
    edge.SetOutline(outline);
    // The colour goes to the outline too, and the last three arguments are the outline's size 4,
    // dash style and opacity 60.
    edge.Set(true, EDGE_TYPE_SHADELINE, 3, 40, 5, 120, Color(0xFF3366CCU), true, false, "Waves.png", "Water", 4,
        OUTLINE_STYLE_DASH, 60);
    EXPECT_EQ(edge.m_flags, 0x12U);
    EXPECT_EQ(edge.GetReach(), 40);
    EXPECT_EQ(edge.GetOffset(), 5);
    EXPECT_EQ(edge.GetScale(), 120);
    const CPropertyOutline o = edge.GetOutline();
    EXPECT_EQ(o.m_flags, 0x4U);
    EXPECT_TRUE(o.GetShow());
    EXPECT_EQ(o.GetColor().GetValue(), 0xFF3366CCU);
    EXPECT_EQ(o.GetSize(), 4);
    EXPECT_EQ(o.GetStyle(), OUTLINE_STYLE_DASH);
    EXPECT_EQ(o.GetOpacity(), 60);
    // The two strings given to Set do not reach the outline's texture, whose names stay empty and
    // whose colour is 0.
    EXPECT_TRUE(o.GetTexture().GetTextureName().empty());
    EXPECT_TRUE(o.GetTexture().GetCategoryName().empty());
    EXPECT_EQ(o.GetTexture().GetColor().GetValue(), 0U);
}

TEST(SubRecordEdge, HasOutlineForOutlineAndShadeLineTypes)
{
    const std::pair<EdgeType, bool> cases[] = {{EDGE_TYPE_OUTLINE, true}, {EDGE_TYPE_SHADE, false},
        {EDGE_TYPE_SHADELINE, true}, {EDGE_TYPE_SKETCH, false}, {EDGE_TYPE_STROKE, false}};
    for (const auto& [type, has] : cases) {
        CPropertyEdge edge;
        edge.SetType(type);
        EXPECT_EQ(edge.HasOutline(), has) << type;
    }
}

TEST(SubRecordEdge, MergeOfOffsetsTouchesOnlyTheOffsetBit)
{
    CPropertyEdge a;
    CPropertyEdge b;
    // Derived from the default of a, so the offsets differ whatever that default is.
    b.SetOffset(a.GetOffset() + 3);
    a + b;
    EXPECT_EQ(a.m_flags, 0xFFFFU & ~CPropertyEdge::FLAG_OFFSET);

    CPropertyEdge c;
    CPropertyEdge d;
    // The offset bit is already cleared and the offsets are equal, so this checks that a merge
    // does not bring the bit back. The level differs, so its bit goes as well.
    c.m_flags &= ~CPropertyEdge::FLAG_OFFSET;
    d.SetLevel(c.GetLevel() + 1);
    c + d;
    EXPECT_EQ(c.m_flags, 0xFFFFU & ~(CPropertyEdge::FLAG_OFFSET | CPropertyEdge::FLAG_LEVEL));
}

TEST(SubRecordEdge, OutlineTakesPartInCopyMergeCompareButNotInReset)
{
    CPropertyEdge a;
    CPropertyEdge b;
    CPropertyOutline outline = b.GetOutline();
    outline.SetSize(outline.GetSize() + 9);
    b.SetOutline(outline);
    // Compared before the merge, because the merge changes the flag words that take part in the
    // comparison.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    a + b;
    // The edge has no bit of its own for the outline: the differing size shows up as a cleared
    // FLAG_SIZE in the outline's word, while the edge's word stays full.
    EXPECT_EQ(a.m_flags, 0xFFFFU);
    EXPECT_EQ(a.GetOutline().m_flags, 0xFFFFU & ~CPropertyOutline::FLAG_SIZE);

    CPropertyEdge source;
    // With no bit set, the edge's own fields are not copied. The outline is copied all the same,
    // guarded by its own word, so size 31 still arrives together with that word.
    source.m_flags = 0;
    CPropertyOutline sourceOutline;
    sourceOutline.SetSize(31);
    sourceOutline.m_flags = CPropertyOutline::FLAG_SIZE;
    source.SetOutline(sourceOutline);
    CPropertyEdge target;
    target = source;
    EXPECT_EQ(target.GetOutline().GetSize(), 31);
    EXPECT_EQ(target.GetOutline().m_flags, CPropertyOutline::FLAG_SIZE);

    target.m_flags = 0;
    target.ResetFlags();
    EXPECT_EQ(target.m_flags, 0xFFFFU);
    EXPECT_EQ(target.GetOutline().m_flags, CPropertyOutline::FLAG_SIZE) << "the outline keeps its flag word";
}

// Writes an edge in the order in which Serialize reads it, since a binary file has no names to
// find values by. The offset 9 is written on request, between the outline and the closing 4321,
// which belongs to the test and not to the edge.
BinaryFileBuilder OldEdge(int minor, bool withOffset)
{
    BinaryFileBuilder file(0, minor);
    file.Bool(true).Int(3).Int(40).UInt(0xFF3366CCU).Int(EDGE_TYPE_SHADE).Int(120).Bool(true).Bool(true);
    file.String("Waves.png").String("Water");
    // outline with its texture (0.26 texture: wrap and blend mode present)
    file.Bool(true).Int(4).Int(60).UInt(0xFF3366CCU).Int(OUTLINE_STYLE_DASH);
    file.Bool(false).Int(100).Int(100).String("").String("").UInt(0).Double(0.0).Bool(false).Int(1);
    if (withOffset)
        file.Int(9);
    file.Int(4321);
    return file;
}

TEST(SubRecordEdge, OffsetReadFromVersion27On)
{
    for (const auto& [minor, offset] : {std::pair{26, 2}, std::pair{27, 9}}) {
        CPropertyEdge loaded;
        // Preset so that version 26, which has no offset in the file, can be seen to leave the
        // value alone; version 27 replaces it with 9.
        loaded.SetOffset(2);
        int after = 0;
        EXPECT_TRUE(LoadBinaryFile(OldEdge(minor, minor >= 27), [&](CXMLArchive& ar) {
            loaded.Serialize(ar, 0, minor);
            // Reads the value that follows the edge to prove that the right number of bytes was
            // used. If an offset were read at version 26, it would swallow 4321 and leave nothing
            // for this call.
            ar.LoadAttribute(XMLAttributeVLT::Size, after);
        })) << minor;
        EXPECT_EQ(loaded.GetOffset(), offset) << minor;
        EXPECT_EQ(loaded.GetType(), EDGE_TYPE_SHADE) << minor;
        EXPECT_EQ(loaded.GetImageCat(), "Water") << minor;
        EXPECT_EQ(loaded.GetOutline().GetStyle(), OUTLINE_STYLE_DASH) << minor;
        EXPECT_EQ(after, 4321) << minor;
    }
}

TEST(SubRecordFont, SetKeepsTheIntegerSizeAsADouble)
{
    CPropertyFont font;
    font.m_flags = 0x1;
    // The size goes in as the integer 12 and is read back as the double 12.0; the flag word set
    // beforehand must survive Set.
    font.Set("Arial", 12, true, false, true, Color(0x80112233U));
    EXPECT_EQ(font.m_flags, 0x1U);
    EXPECT_EQ(font.GetSize(), 12.0);
    EXPECT_TRUE(font.GetBold());
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(*font.GetFacePointer(), "Arial");
}

TEST(SubRecordFont, ColourComparesAndMergesWithAlpha)
{
    CPropertyFont a;
    CPropertyFont b;
    // Both colours are the same red and differ in alpha alone, 0x80 against 0xFF. That is enough
    // to make fonts unequal, unlike roofs, which ignore alpha.
    a.SetColor(Color(0x80FF0000U));
    b.SetColor(Color(0xFFFF0000U));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    a + b;
    EXPECT_EQ(a.m_flags, 0xFFFFU & ~CPropertyFont::FLAG_COLOR);
}

TEST(SubRecordFont, SizeIsAnIntegerInFilesBeforeVersion20)
{
    BinaryFileBuilder old(0, 19);
    // The size takes 4 bytes here and 8 bytes from version 20 on, so a wrong choice would shift
    // all values after it, including the closing 77.
    old.String("Times New Roman").Int(12).Bool(true).Bool(false).Bool(false).UInt(0xFF000000U).Int(77);
    CPropertyFont font;
    int after = 0;
    EXPECT_TRUE(LoadBinaryFile(old, [&](CXMLArchive& ar) {
        font.Serialize(ar, 0, 19);
        ar.LoadAttribute(XMLAttributeVLT::Size, after);
    }));
    EXPECT_EQ(font.GetFace(), "Times New Roman");
    EXPECT_EQ(font.GetSize(), 12.0);
    EXPECT_TRUE(font.GetBold());
    EXPECT_EQ(after, 77);

    // The closing value is 78 this time, because after still holds 77 from the first load and a
    // skipped read would otherwise go unnoticed.
    BinaryFileBuilder current(0, 20);
    current.String("Arial").Double(10.5).Bool(false).Bool(true).Bool(false).UInt(0xFF000000U).Int(78);
    EXPECT_TRUE(LoadBinaryFile(current, [&](CXMLArchive& ar) {
        font.Serialize(ar, 0, 20);
        ar.LoadAttribute(XMLAttributeVLT::Size, after);
    }));
    EXPECT_EQ(font.GetSize(), 10.5);
    EXPECT_TRUE(font.GetItalic());
    EXPECT_EQ(after, 78);
}

TEST(SubRecordFont, XmlSizeOfAnOldFile)
{
    // The size is written without a decimal part, as an integer. The colour 4278190080 is
    // 0xFF000000, opaque black.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<VLT version=\"0.19\" vltversion=\"1.0.0\">\n"
                            "    <FontProp>\n"
                            "        <Face0>Arial</Face0>\n"
                            "        <Size>12</Size>\n"
                            "        <Bold>0</Bold>\n"
                            "        <Italic>1</Italic>\n"
                            "        <Underlined>0</Underlined>\n"
                            "        <Color>4278190080</Color>\n"
                            "    </FontProp>\n"
                            "</VLT>\n";
    CPropertyFont font;
    LoadXmlText(xml, [&](CXMLArchive& ar) { font.Serialize(ar, 0, 19); });
    EXPECT_EQ(font.GetSize(), 12.0);
    EXPECT_TRUE(font.GetItalic());
}

TEST(SubRecordRoof, SetLeavesFlagsAndColoursCompareOnRGB)
{
    CPropertyRoof roof;
    roof.m_flags = 0x20;
    roof.Set(true, Color(0xFF804020U), 25, true, LIGHT_SOURCE_ANGLE_BOTTOM_LEFT, ROOF_TYPE_HIP);
    EXPECT_EQ(roof.m_flags, 0x20U);
    EXPECT_EQ(roof.GetShadeAngle(), LIGHT_SOURCE_ANGLE_BOTTOM_LEFT);
    EXPECT_EQ(roof.GetType(), ROOF_TYPE_HIP);

    CPropertyRoof a;
    CPropertyRoof b;
    // The same RGB with alpha 0x00 and 0xFF: the roofs count as equal, and the merge therefore
    // keeps the colour bit.
    a.SetColor(Color(0x00804020U));
    b.SetColor(Color(0xFF804020U));
    EXPECT_TRUE(a == b);
    a + b;
    EXPECT_TRUE(a.IsEditingAllowed(CPropertyRoof::FLAG_COLOR));
}

TEST(SubRecordWallEdge, TextureTakesPartButKeepsItsFlagsOnReset)
{
    CPropertyTexture texture;
    texture.SetTextureName("Bricks.png");
    // Set must take over the texture with this narrowed flag word, and must leave the wall edge's
    // own 0x4 as it is.
    texture.m_flags = CPropertyTexture::FLAG_TEXTURE_NAME;
    CPropertyWallEdge edge;
    edge.m_flags = 0x4;
    edge.Set(true, 12, WALL_EDGE_STYLE_BATTLEMENT_WIDE, Color(0xFF777777U), texture, true, Color(0xFF111111U));
    EXPECT_EQ(edge.m_flags, 0x4U);
    EXPECT_EQ(edge.GetTexture().GetTextureName(), "Bricks.png");
    EXPECT_EQ(edge.GetTexture().m_flags, CPropertyTexture::FLAG_TEXTURE_NAME);
    // Resets the wall edge's word to 0xFFFF but does not descend into the texture.
    edge.ResetFlags();
    EXPECT_EQ(edge.m_flags, 0xFFFFU);
    EXPECT_EQ(edge.GetTexture().m_flags, CPropertyTexture::FLAG_TEXTURE_NAME) << "the texture keeps its flag word";

    CPropertyWallEdge a;
    CPropertyWallEdge b;
    CPropertyTexture other;
    other.SetOpacity(10);
    b.SetTexture(other);
    EXPECT_FALSE(a == b);
    a + b;
    // As with an edge's outline, the difference is recorded in the nested word: the texture loses
    // its opacity bit and the wall edge loses none.
    EXPECT_EQ(a.m_flags, 0xFFFFU);
    EXPECT_EQ(a.GetTexture().m_flags, 0xFFFFU & ~CPropertyTexture::FLAG_OPACITY);
}

TEST(SubRecordEnums, OwnerSetEnumerationsKeepTheirValueWhenTheFileHoldsAnInvalidOne)
{
    CPropertyEdge edge;
    // The setters accept numbers outside the enumerations, which is how the invalid values 40, 9,
    // -1 and 5 get into the archive.
    edge.SetType(static_cast<EdgeType>(40));
    CPropertyRoof roof;
    roof.SetShadeAngle(static_cast<LightSourceAngle>(9));
    roof.SetType(static_cast<RoofType>(-1));
    CPropertyWallEdge wallEdge;
    wallEdge.SetShape(static_cast<WallEdgeStyle>(5));
    for (Form form : kAllForms) {
        CPropertyEdge loadedEdge;
        // The presets are what must remain after loading. They are valid values, so a reader that
        // took over the stored number would be noticed.
        loadedEdge.SetType(EDGE_TYPE_SHADE);
        CPropertyRoof loadedRoof;
        loadedRoof.SetShadeAngle(LIGHT_SOURCE_ANGLE_TOP_RIGHT);
        loadedRoof.SetType(ROOF_TYPE_HIP);
        CPropertyWallEdge loadedWallEdge;
        loadedWallEdge.SetShape(WALL_EDGE_STYLE_SIMPLE);
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                edge.Serialize(ar, 0, 27);
                roof.Serialize(ar, 0, 27);
                wallEdge.Serialize(ar, 0, 27);
            },
            [&](CXMLArchive& ar) {
                // Loads in the order of the store step, because values in the binary form are
                // found by position.
                loadedEdge.Serialize(ar, 0, 27);
                loadedRoof.Serialize(ar, 0, 27);
                loadedWallEdge.Serialize(ar, 0, 27);
            });
        EXPECT_EQ(loadedEdge.GetType(), EDGE_TYPE_SHADE) << FormName(form);
        EXPECT_EQ(loadedRoof.GetShadeAngle(), LIGHT_SOURCE_ANGLE_TOP_RIGHT) << FormName(form);
        EXPECT_EQ(loadedRoof.GetType(), ROOF_TYPE_HIP) << FormName(form);
        EXPECT_EQ(loadedWallEdge.GetShape(), WALL_EDGE_STYLE_SIMPLE) << FormName(form);
    }
}

}  // namespace
