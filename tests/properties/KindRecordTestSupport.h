#pragma once
// Helpers shared by the tests of the per-kind records: the main flag word as a member of the
// kind (for the field tables), round trips with a value stored after the record, golden files,
// a record of a foreign kind, and the bytes of older binary files, sub-record by sub-record.
#include <functional>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "archive/files/XMLArchive.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEdge.h"
#include "properties/PropertyImage.h"
#include "properties/PropertyName.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

namespace records_test {

// The main flag word as a member of the kind R, as the field-table checks take it.
template <class R>
constexpr unsigned long long R::*MainFlags()
{
    return static_cast<unsigned long long R::*>(&CItemProperties::m_flags);
}

// A record of a kind that is none of the tested ones, keeping every base operation.
class CForeignRecord : public CItemProperties {
public:
    explicit CForeignRecord(ItemType type = ITEM_PATH) : CItemProperties(type) {}
};

// Stores the record followed by a marker value, loads both back into a fresh record of the kind
// in each form, checks that the marker follows the record, and hands the loaded record to
// `check`.
template <class R>
void ExpectRoundTrips(R& stored, const std::function<void(const R& loaded, const char* form)>& check)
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
        EXPECT_EQ(marker, 4242) << FormName(form) << ": the record read exactly what it wrote";
        check(loaded, FormName(form));
    }
}

// The record stored as XML gives the golden file's text, and the golden file loads into a
// fresh record, handed to `check`.
template <class R>
void ExpectGoldenXml(R& record, const std::string& file, const std::function<void(const R& loaded)>& check)
{
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { record.Serialize(ar); });
    EXPECT_EQ(text, ReadDataFile(file)) << text;
    R loaded;
    LoadXmlText(ReadDataFile(file), [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    check(loaded);
}

// Replaces the first occurrence of `from` (which must be present) in `text`.
inline void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// ------------------------------------------------ bytes of older binary files, as each wrote them

inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

inline void PutName(BinaryFileBuilder& file, const CPropertyName& name)
{
    file.Bool(name.m_show).String(Utf8(name.m_name));
}

// "LightBlocking" is in files of major version 0 from minor 22 on.
inline void PutLightBlocking(BinaryFileBuilder& file, int major, int minor, bool blocking)
{
    if (major == 0 && minor >= 22)
        file.Bool(blocking);
}

inline void PutSolidFill(BinaryFileBuilder& file, const CPropertySolidFill& fill)
{
    file.Bool(fill.GetShow()).Int(fill.GetOpacity()).Int(fill.GetStyle()).UInt(fill.GetColor().GetValue());
}

inline void PutTexture(BinaryFileBuilder& file, const CPropertyTexture& texture, int major, int minor)
{
    file.Bool(texture.GetShow()).Int(texture.GetScale()).Int(texture.GetOpacity());
    file.String(Utf8(texture.GetCategoryName())).String(Utf8(texture.GetTextureName()));
    file.UInt(texture.GetColor().GetValue()).Double(texture.GetAngle());
    if (IsFileVersionAtLeast(major, minor, 20))
        file.Bool(texture.GetWrap());
    if (IsFileVersionAtLeast(major, minor, 22))
        file.Int(texture.GetBlendMode());
}

inline void PutOutline(BinaryFileBuilder& file, const CPropertyOutline& outline, int major, int minor)
{
    file.Bool(outline.GetShow()).Int(outline.GetSize()).Int(outline.GetOpacity());
    file.UInt(outline.GetColor().GetValue()).Int(outline.GetStyle());
    PutTexture(file, outline.GetTexture(), major, minor);
}

inline void PutShadow(BinaryFileBuilder& file, const CPropertyShadow& shadow)
{
    file.Bool(shadow.GetShow()).Int(shadow.GetSize()).Int(shadow.GetOpacity()).UInt(shadow.GetColor().GetValue());
}

inline void PutSoftEdge(BinaryFileBuilder& file, const CPropertySoftEdge& softEdge)
{
    file.Bool(softEdge.GetShow()).Int(softEdge.GetSpread());
}

inline void PutImage(BinaryFileBuilder& file, const CPropertyImage& image)
{
    file.Bool(image.GetShow()).Int(image.GetScale()).Int(image.GetOpacity());
    file.Int(image.GetXOffset()).Int(image.GetYOffset()).Bool(image.GetAutoFit());
    file.String(Utf8(image.GetFileName())).String(Utf8(image.GetFileExt()));
}

inline void PutEdge(BinaryFileBuilder& file, const CPropertyEdge& edge, int major, int minor)
{
    file.Bool(edge.GetShow()).Int(edge.GetLevel()).Int(edge.GetReach()).UInt(edge.GetColor().GetValue());
    file.Int(edge.GetType()).Int(edge.GetScale()).Bool(edge.GetLineFade()).Bool(edge.GetProgDash());
    file.String(Utf8(edge.GetImageName())).String(Utf8(edge.GetImageCat()));
    PutOutline(file, edge.GetOutline(), major, minor);
    if (IsFileVersionAtLeast(major, minor, 27))
        file.Int(edge.GetOffset());
}

// The versions the older-file tests load: before and after each gate of the records and
// sub-records, and a later major version.
struct FileVersion {
    int major;
    int minor;
};
inline const FileVersion kOlderVersions[] = {{0, 19}, {0, 20}, {0, 21}, {0, 22}, {0, 24}, {0, 25}, {0, 26},
    {0, 27}, {1, 0}};

inline std::string VersionName(const FileVersion& v)
{
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

// Loads the record from the binary file, then a marker value 2024 that the file must end with.
template <class R>
void LoadOlderFile(R& record, BinaryFileBuilder file, const FileVersion& v)
{
    file.Int(2024);
    int marker = 0;
    EXPECT_TRUE(LoadBinaryFile(file, [&](CXMLArchive& ar) {
        record.Serialize(ar);
        ar.LoadAttribute(XMLAttributeVLT::Size, marker);
    })) << VersionName(v);
    EXPECT_EQ(marker, 2024) << VersionName(v) << ": the record read exactly what the file holds";
}

}  // namespace records_test
