#pragma once
// Background pictures for the panel tests: a real picture (one pixel of PNG) that carries a text
// after its end, which picture readers pass over, so that copies of different files can be told
// apart by their text.
#include <string>
#include <wx/ffile.h>
#include <wx/string.h>

namespace picture_fixture {

inline const std::string& OnePixelPng()
{
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
        0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x50, 0x48, 0x50, 0x00, 0x00, 0x01, 0x44, 0x00, 0xA1, 0x44,
        0x26, 0x6D, 0x7B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    static const std::string png(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return png;
}

// The picture with the text after it; false when the file cannot be written.
inline bool WritePictureWithText(const wxString& path, const char* text)
{
    wxFFile file(path, "wb");
    if (!file.IsOpened())
        return false;
    const std::string bytes = OnePixelPng() + text;
    return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

// The text after the picture; the whole file when it holds no such picture; empty when there is
// no file.
inline wxString TextAfterPicture(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return wxString();
    bytes.resize(size_t(file.Length()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    const std::string& png = OnePixelPng();
    if (bytes.compare(0, png.size(), png) == 0)
        bytes.erase(0, png.size());
    return wxString::FromUTF8(bytes.c_str());
}

} // namespace picture_fixture
