// The element-name table and the group element names: file-format vocabulary, checked against
// entries copied by hand, one or more from every column of the table.
#include <gtest/gtest.h>
#include <cctype>
#include <set>
#include <string>
#include "archive/files/XMLArchive.h"

TEST(XmlAttributes, NamesOfIds)
{
    const struct {
        int id;
        const char* name;
    } cases[] = {
        { 0, "Show" },           { 1, "Color" },           { 2, "Opacity" },              { 3, "Size" },
        { 6, "SizeWX" },         { 9, "Text" },            { 15, "Type" },                { 19, "ProgDash" },
        { 23, "OutlineStyle" },  { 28, "ID" },             { 29, "Landing" },             { 30, "TreadWidth" },
        { 37, "StartCap" },      { 46, "GroupId" },        { 59, "BorderShowCorner" },    { 60, "BorderSoftEdge" },
        { 65, "BorderLineStyle" }, { 71, "ShadeAngle" },   { 80, "IsoVert" },             { 89, "RailingColor" },
        { 90, "PostsShow" },     { 97, "RiverShorelizeSize" }, { 109, "ResolutionUnit" }, { 114, "LockedProperties" },
        { 119, "ColorBlendMode" }, { 120, "GridLabelSeparator" }, { 127, "LightBlocking" }, { 135, "WindroseCustomLineLength" },
        { 139, "GuidelineIsVertical" }, { 140, "BackgroundShape" }, { 141, "MetadataTitle" }, { 146, "MetadataLicenseURL" },
        { 148, "MetadataComments" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const XMLAttributeVLT id = static_cast<XMLAttributeVLT>(c.id);
        EXPECT_STREQ(c.name, GetXMLAttributeName(id));
        EXPECT_EQ(wxString(c.name), wxString(arrayAttribStrings[c.id]));
        EXPECT_EQ(wxString(c.name), wxString(GetXMLAttributeNameW(id)));
    }
    // each enumerator bears its element's name
    EXPECT_EQ(2, static_cast<int>(XMLAttributeVLT::Opacity));
    EXPECT_EQ(28, static_cast<int>(XMLAttributeVLT::ID));
    EXPECT_EQ(97, static_cast<int>(XMLAttributeVLT::RiverShorelizeSize));
    EXPECT_EQ(148, static_cast<int>(XMLAttributeVLT::MetadataComments));
}

TEST(XmlAttributes, IdsOutsideTheTableHaveTheEmptyName)
{
    for (int id : { 149, 150, 1000, -1 }) {
        EXPECT_STREQ("", GetXMLAttributeName(static_cast<XMLAttributeVLT>(id)));
        EXPECT_STREQ(L"", GetXMLAttributeNameW(static_cast<XMLAttributeVLT>(id)));
    }
}

TEST(XmlAttributes, EveryNameIsAPlainAsciiXmlName)
{
    std::set<std::string> seen;
    for (int i = 0; i < XMLAttributeCount; ++i) {
        const std::string name = GetXMLAttributeName(static_cast<XMLAttributeVLT>(i));
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0])));
        for (char c : name)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(name).second);
    }
}
