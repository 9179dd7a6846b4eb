#pragma once
// Helpers of the feature, wind rose, line, building, bridge, city wall and wall tower record
// tests: the main flag word as a member of the kind (for the field tables), round trips with a
// value stored after the record, golden files, a record of a foreign kind, and the bytes that
// files of older versions hold, sub-record by sub-record.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "archive/XMLArchive.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyName.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyRoof.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"
#include "properties/PropertyWallEdge.h"

namespace kind_test {

using namespace records_test;

// The main flag word as a member of the kind R, as the field-table checks take it.
template <class R>
constexpr unsigned long long R::*MainFlagsOf()
{
    return static_cast<unsigned long long R::*>(&CItemProperties::m_flags);
}

// A record of another kind, keeping every base operation.
class COtherKindRecord : public CItemProperties {
public:
    explicit COtherKindRecord(ItemType type) : CItemProperties(type) {}
};

// Stores the record followed by a marker value and loads both back into a fresh record of the
// kind, in each form; the marker must follow the record, and `check` sees the loaded record.
template <class R>
void ExpectRoundTripsInEveryForm(R& stored, const std::function<void(const R& loaded, const char* form)>& check)
{
    for (Form form : kAllForms) {
        R loaded;
        int marker = 0;
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                stored.Serialize(ar);
                ar.AddAttribute(XMLAttributeVLT::Size, 4242);
            },
            [&](CXMLArchive& ar) {
                loaded.Serialize(ar);
                ar.LoadAttribute(XMLAttributeVLT::Size, marker);
            });
        EXPECT_EQ(marker, 4242) << FormName(form) << ": the record reads exactly what it wrote";
        check(loaded, FormName(form));
    }
}

// The record stored as XML gives the golden file's text, and the golden file loads back into a
// fresh record equal to it.
template <class R>
void ExpectGoldenXmlFile(R& record, const std::string& file)
{
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { record.Serialize(ar); });
    EXPECT_EQ(text, ReadDataFile(file)) << text;
    R loaded;
    LoadXmlText(ReadDataFile(file), [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded == record) << file;
}

// Replaces the first occurrence of `from`, which must be present.
inline void ReplaceFirst(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// ------------------------------------------- bytes of binary files, as each version wrote them

struct FileVersion {
    int major;
    int minor;
};

inline std::string VersionText(const FileVersion& v)
{
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The name group and "LightBlocking" (in files of major version 0 from minor 22 on).
inline void PutNameAndLightBlocking(BinaryFileBuilder& file, const FileVersion& v, const CPropertyName& name,
    bool lightBlocking)
{
    file.Bool(name.m_show).String(Utf8(name.m_name));
    if (v.major == 0 && v.minor >= 22)
        file.Bool(lightBlocking);
}

inline void PutTexture(BinaryFileBuilder& file, const FileVersion& v, const CPropertyTexture& texture)
{
    file.Bool(texture.GetShow()).Int(texture.GetScale()).Int(texture.GetOpacity());
    file.String(Utf8(texture.GetCategoryName())).String(Utf8(texture.GetTextureName()));
    file.UInt(texture.GetColor().GetValue()).Double(texture.GetAngle());
    if (IsFileVersionAtLeast(v.major, v.minor, 20))
        file.Bool(texture.GetWrap());
    if (IsFileVersionAtLeast(v.major, v.minor, 22))
        file.Int(texture.GetBlendMode());
}

inline void PutOutline(BinaryFileBuilder& file, const FileVersion& v, const CPropertyOutline& outline)
{
    file.Bool(outline.GetShow()).Int(outline.GetSize()).Int(outline.GetOpacity());
    file.UInt(outline.GetColor().GetValue()).Int(outline.GetStyle());
    PutTexture(file, v, outline.GetTexture());
}

inline void PutSolidFill(BinaryFileBuilder& file, const CPropertySolidFill& fill)
{
    file.Bool(fill.GetShow()).Int(fill.GetOpacity()).Int(fill.GetStyle()).UInt(fill.GetColor().GetValue());
}

inline void PutShadow(BinaryFileBuilder& file, const CPropertyShadow& shadow)
{
    file.Bool(shadow.GetShow()).Int(shadow.GetSize()).Int(shadow.GetOpacity()).UInt(shadow.GetColor().GetValue());
}

inline void PutRoof(BinaryFileBuilder& file, const CPropertyRoof& roof)
{
    file.Bool(roof.GetShow()).Bool(roof.GetShade()).Int(roof.GetShadeAngle()).Int(roof.GetSize());
    file.UInt(roof.GetColor().GetValue()).Int(roof.GetType());
}

inline void PutWallEdge(BinaryFileBuilder& file, const FileVersion& v, const CPropertyWallEdge& edge)
{
    file.Bool(edge.GetShow()).Int(edge.GetSize()).Int(edge.GetShape()).UInt(edge.GetColor().GetValue());
    file.Bool(edge.GetShowOutline()).UInt(edge.GetOutlineColor().GetValue());
    PutTexture(file, v, edge.GetTexture());
}

// Loads the record from the binary file followed by a marker value 2024, which must come out
// right after the record, with every byte of the file read.
template <class R>
void LoadOlderBinary(R& record, BinaryFileBuilder file, const FileVersion& v)
{
    file.Int(2024);
    int marker = 0;
    EXPECT_TRUE(LoadBinaryFile(file, [&](CXMLArchive& ar) {
        record.Serialize(ar);
        ar.LoadAttribute(XMLAttributeVLT::Size, marker);
    })) << VersionText(v);
    EXPECT_EQ(marker, 2024) << VersionText(v) << ": the record reads exactly what the file holds";
}

}  // namespace kind_test
