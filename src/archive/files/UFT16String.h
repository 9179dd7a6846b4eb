#pragma once
// CUFT16String: text converted to the 16-bit code units that the GDI+ text functions take.
// Characters above U+FFFF become surrogate pairs, so the number of code units can exceed the
// number of characters: GDI+ calls are given GetLength(), never the source's character count.
#include <string>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"

class CUFT16String
{
public:
    explicit CUFT16String(const wxString& text);
    explicit CUFT16String(const std::wstring& text);
    explicit CUFT16String(const wchar_t* text);
    CUFT16String(const CUFT16String&) = delete;
    CUFT16String& operator=(const CUFT16String&) = delete;

    // The code units, ended by a 0 unit; valid while the object lives.
    const Gdiplus::WCHAR* GetUFT16String() const { return m_units.c_str(); }
    // The number of code units without the ending 0.
    Gdiplus::INT GetLength() const { return static_cast<Gdiplus::INT>(m_units.size()); }

private:
    std::u16string m_units;
};
