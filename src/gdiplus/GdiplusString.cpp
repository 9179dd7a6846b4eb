/*
 * Converts text between the program's 32-bit wide strings and UTF-16. The public overloads reduce
 * their argument to a pointer and a length, and two file-local loops do the work, one for each
 * direction. Null pointers become empty strings, and a negative length has the text measured up to
 * its terminator.
 */
#include "gdiplus/GdiplusString.h"
#include <wx/string.h>

namespace Gdiplus {

namespace {

constexpr char32_t Replacement = 0xFFFD;

std::u16string Encode(const wchar_t* text, size_t length)
{
    static_assert(sizeof(wchar_t) == 4, "the program's wide strings are 32-bit");
    std::u16string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = char32_t(text[i]);
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = Replacement;
        if (c >= 0x10000) {
            // For U+1F600 the remainder is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its
            // lower ten, 0x200, give 0xDE00.
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

std::wstring Decode(const WCHAR* text, size_t length)
{
    std::wstring out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        // The bound on i + 1 keeps a high surrogate at the end of the text from reading past it;
        // such a unit falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        out.push_back(wchar_t(c));
    }
    return out;
}

size_t LengthOf(const WCHAR* text, INT length)
{
    if (!text)
        return 0;
    if (length >= 0)
        return size_t(length);
    return std::char_traits<char16_t>::length(text);
}

} // namespace

std::u16string ToGdiplusString(const std::wstring& text)
{
    return Encode(text.data(), text.size());
}

std::u16string ToGdiplusString(const wchar_t* text)
{
    return text ? Encode(text, std::char_traits<wchar_t>::length(text)) : std::u16string();
}

std::u16string ToGdiplusString(const wxString& text)
{
    return ToGdiplusString(text.ToStdWstring());
}

std::wstring FromGdiplusString(const WCHAR* text, INT length)
{
    return Decode(text, LengthOf(text, length));
}

std::wstring FromGdiplusString(const std::u16string& text)
{
    return Decode(text.data(), text.size());
}

wxString ToWxString(const WCHAR* text, INT length)
{
    return wxString(FromGdiplusString(text, length));
}

wxString ToWxString(const std::u16string& text)
{
    return wxString(FromGdiplusString(text));
}

} // namespace Gdiplus
