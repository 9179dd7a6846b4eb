#pragma once
// The program's strings are 32-bit wchar_t; GDI+ strings are UTF-16. Only this layer converts:
// characters above U+FFFF become surrogate pairs and back; a code point that is not a character
// (an unpaired surrogate, a value above U+10FFFF) becomes U+FFFD.

#include <string>
#include "gdiplus/GdiplusTypes.h"

class wxString;

namespace Gdiplus {

std::u16string ToGdiplusString(const std::wstring& text);
std::u16string ToGdiplusString(const wchar_t* text);
std::u16string ToGdiplusString(const wxString& text);

// length -1: up to the terminating null.
std::wstring FromGdiplusString(const WCHAR* text, INT length = -1);
std::wstring FromGdiplusString(const std::u16string& text);
wxString ToWxString(const WCHAR* text, INT length = -1);
wxString ToWxString(const std::u16string& text);

} // namespace Gdiplus
