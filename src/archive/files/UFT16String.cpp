/*
 * Converts each kind of source text once, on construction, so the pointer and length handed out
 * later agree.
 */
#include "archive/files/UFT16String.h"
#include "gdiplus/GdiplusString.h"

CUFT16String::CUFT16String(const wxString& text) : m_units(Gdiplus::ToGdiplusString(text)) {}

CUFT16String::CUFT16String(const std::wstring& text) : m_units(Gdiplus::ToGdiplusString(text)) {}

CUFT16String::CUFT16String(const wchar_t* text) : m_units(Gdiplus::ToGdiplusString(text)) {}
