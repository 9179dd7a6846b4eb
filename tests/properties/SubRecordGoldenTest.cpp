// The XML form of every sub-record, element by element, against a fixed file.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "SubRecordTables.h"

using namespace records_test;

namespace {

// One of each sub-record, every field changed from its default.
struct AllSubRecords {
    // These initializers apply when no values are given. The struct is an aggregate, so a brace
    // list can replace them, in the order of declaration; a new member has to be added to that
    // list at the same place.
    CPropertySolidFill fill = ChangedRecord(SolidFillFields());
    CPropertyOutline outline = ChangedRecord(OutlineFields());
    CPropertyTexture texture = ChangedRecord(TextureFields());
    CPropertyShadow shadow = ChangedRecord(ShadowFields());
    CPropertySoftEdge softEdge = ChangedRecord(SoftEdgeFields());
    CPropertyImage image = ChangedRecord(ImageFields());
    CPropertyEdge edge = ChangedRecord(EdgeFields());
    CPropertyFont font = ChangedRecord(FontFields());
    CPropertyRoof roof = ChangedRecord(RoofFields());
    CPropertyWallEdge wallEdge = ChangedRecord(WallEdgeFields());

    // Serves storing and loading alike, as the archive decides the direction. The order of the
    // calls fixes the order of the elements in the golden file, so changing it breaks the text
    // comparison.
    void Serialize(CXMLArchive& ar)
    {
        fill.Serialize(ar, 0, 27);
        outline.Serialize(ar, 0, 27);
        texture.Serialize(ar, 0, 27);
        shadow.Serialize(ar, 0, 27);
        softEdge.Serialize(ar, 0, 27);
        image.Serialize(ar, 0, 27);
        edge.Serialize(ar, 0, 27);
        font.Serialize(ar, 0, 27);
        roof.Serialize(ar, 0, 27);
        wallEdge.Serialize(ar, 0, 27);
    }
};

TEST(SubRecordGolden, XmlElementsAndOrder)
{
    AllSubRecords records;
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { records.Serialize(ar); });
    // Both texts are read in binary mode, so indentation and line ends count too. On failure the
    // full new text is printed.
    EXPECT_EQ(text, ReadDataFile("SubRecords.xml")) << text;
}

TEST(SubRecordGolden, GoldenFileLoads)
{
    AllSubRecords expected;
    // Starts from default records instead of the changed ones. Otherwise an element that was not
    // loaded would already hold the expected value and the comparisons below would pass.
    AllSubRecords loaded{CPropertySolidFill(), CPropertyOutline(), CPropertyTexture(), CPropertyShadow(),
        CPropertySoftEdge(), CPropertyImage(), CPropertyEdge(), CPropertyFont(), CPropertyRoof(), CPropertyWallEdge()};
    LoadXmlText(ReadDataFile("SubRecords.xml"), [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.fill == expected.fill);
    EXPECT_TRUE(loaded.outline == expected.outline);
    EXPECT_TRUE(loaded.texture == expected.texture);
    EXPECT_TRUE(loaded.shadow == expected.shadow);
    EXPECT_TRUE(loaded.softEdge == expected.softEdge);
    EXPECT_TRUE(loaded.image == expected.image);
    EXPECT_TRUE(loaded.edge == expected.edge);
    EXPECT_TRUE(loaded.font == expected.font);
    EXPECT_TRUE(loaded.roof == expected.roof);
    EXPECT_TRUE(loaded.wallEdge == expected.wallEdge);
}

}  // namespace
