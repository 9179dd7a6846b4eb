#pragma once
// Number and text conversions of the archive's XML form. Numbers are written and read in the C
// locale whatever the interface language; the parsers follow the scanf conversions they stand for
// ("%d", "%u", "%lf", "%f": leading white space and a sign are accepted, reading stops at the
// first character that does not belong to the number) and refuse what is not a number, a value
// out of the type's range and every non-finite value ("nan", "inf").
#include <cstddef>
#include <cstdint>
#include <string>

// Enough room for any number these functions write, with its terminator.
constexpr std::size_t ArchiveNumberBufferSize = 32;

// The value as printf("%.10g") prints it in the C locale; writes a terminator and returns the end.
char* ArchiveFormatDouble(char* buf, double value);
// Decimal, with a leading "-" when negative; writes a terminator and returns the end.
char* ArchiveFormatInt(char* buf, long long value);
char* ArchiveFormatUnsigned(char* buf, unsigned long long value);

// Each reads one number from [p, end), skipping white space first, and on success moves p past it.
// On failure p and the value are left unchanged.
bool ArchiveParseInt(const char*& p, const char* end, int& value);
bool ArchiveParseUnsigned32(const char*& p, const char* end, std::uint32_t& value);
bool ArchiveParseUnsigned64(const char*& p, const char* end, std::uint64_t& value);
bool ArchiveParseDouble(const char*& p, const char* end, double& value);
bool ArchiveParseFloat(const char*& p, const char* end, float& value);

// The same over a whole C string, which may be null (not a number).
bool ArchiveParseInt(const char* text, int& value);
bool ArchiveParseUnsigned32(const char* text, std::uint32_t& value);
bool ArchiveParseUnsigned64(const char* text, std::uint64_t& value);
bool ArchiveParseDouble(const char* text, double& value);
bool ArchiveParseFloat(const char* text, float& value);

// UTF-8 of a wide string (UTF-32 code points). Returns false, and leaves out empty, when the
// string holds a value that is no Unicode scalar (a surrogate or above U+10FFFF).
bool ArchiveUtf8Encode(const wchar_t* text, std::size_t length, std::string& out);
// The number of UTF-8 bytes of a wide string, or SIZE_MAX when it holds an invalid code point.
std::size_t ArchiveUtf8Length(const wchar_t* text, std::size_t length);
// Writes exactly ArchiveUtf8Length(text, length) bytes; call only on a valid string.
void ArchiveUtf8Write(const wchar_t* text, std::size_t length, char* out);
// Strict decoding (no overlong forms, surrogates or values above U+10FFFF); false and an empty
// result for bytes that are not valid UTF-8.
bool ArchiveUtf8Decode(const char* bytes, std::size_t length, std::wstring& out);
