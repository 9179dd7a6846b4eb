/*
 * Converts numbers and wide strings to and from the text of the archive. The integer parsers share
 * ParseMagnitude and then apply their own range, while the two floating ones share ParseFloating.
 * The C-string overloads go through ParseWhole to the same code. Every parser works on a copy of
 * the cursor and stores the cursor and the value together at the end, which is how a failure
 * leaves both untouched. Encoding measures with ArchiveUtf8Length, which also validates, and then
 * fills the buffer with ArchiveUtf8Write, which relies on that check.
 */
#include "archive/files/ArchiveText.h"
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

// The UTF-8 functions below take one wchar_t as one code point; with 16-bit units a character
// above U+FFFF would arrive as two surrogates and be refused.
static_assert(sizeof(wchar_t) == 4, "wide strings are UTF-32 on this platform");

namespace {

// A fixed set rather than isspace, whose answer depends on the locale.
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipSpace(const char* p, const char* end)
{
    while (p < end && IsCSpace(*p))
        ++p;
    return p;
}

// Optional sign, then digits; the magnitude must fit an unsigned 64-bit integer.
bool ParseMagnitude(const char*& p, const char* end, bool allowMinus, bool& negative, std::uint64_t& magnitude)
{
    const char* s = SkipSpace(p, end);
    negative = false;
    if (s < end && (*s == '+' || (allowMinus && *s == '-'))) {
        negative = *s == '-';
        ++s;
    }
    std::uint64_t m = 0;
    const auto r = std::from_chars(s, end, m, 10);   // an unsigned parse takes no sign of its own
    // Covers both no digit at all and a magnitude above 2^64 - 1; since the sign was consumed
    // above, "+-5" ends here too.
    if (r.ec != std::errc())
        return false;
    magnitude = m;
    p = r.ptr;
    return true;
}

// F decides the range as well as the precision: "1e39" reads as a double but is refused as a
// float.
template <class F>
bool ParseFloating(const char*& p, const char* end, F& value)
{
    const char* s = SkipSpace(p, end);
    bool negative = false;
    if (s < end && (*s == '+' || *s == '-')) {
        negative = *s == '-';
        ++s;
    }
    // from_chars takes a minus itself, so without this test "--5" would be read as 5.
    if (s < end && (*s == '+' || *s == '-'))
        return false;
    F v = 0;
    const char* q = nullptr;
    // from_chars expects hex digits without their prefix, so the "0x" is stepped over here; the
    // test of s[2] keeps "0x-5" from being read as a signed number.
    if (end - s >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        // hexadecimal, as scanf reads it; "0x" without hex digits reads as the 0 before it
        const auto r = (end - s > 2 && s[2] != '-' && s[2] != '+')
                           ? std::from_chars(s + 2, end, v, std::chars_format::hex)
                           : std::from_chars_result { s + 2, std::errc::invalid_argument };
        if (r.ec == std::errc::invalid_argument) {
            v = 0;
            // For "0xg" the value is 0 and the cursor stops on the "x".
            q = s + 1;
        } else if (r.ec != std::errc()) {
            return false;
        } else {
            q = r.ptr;
        }
    } else {
        const auto r = std::from_chars(s, end, v, std::chars_format::general);
        if (r.ec != std::errc())
            return false;
        q = r.ptr;
    }
    // from_chars reports success for "inf" and "nan", so they have to be turned away here.
    if (!std::isfinite(v))
        return false;
    value = negative ? -v : v;
    p = q;
    return true;
}

template <class T, class Fn>
bool ParseWhole(const char* text, T& value, Fn parse)
{
    if (!text)
        return false;
    // The advanced cursor is dropped, so text after the number is not an error: "12abc" gives 12.
    const char* p = text;
    return parse(p, text + std::strlen(text), value);
}

} // namespace

char* ArchiveFormatDouble(char* buf, double value)
{
    // One byte is held back for the terminator. Ten significant digits do not bring back every
    // double: 0.1 + 0.2 is written as "0.3", which reads as a neighbouring value.
    const auto r = std::to_chars(buf, buf + ArchiveNumberBufferSize - 1, value, std::chars_format::general, 10);
    *r.ptr = '\0';
    return r.ptr;
}

char* ArchiveFormatInt(char* buf, long long value)
{
    // The longest result, the minimum of a 64-bit long long, takes 20 characters and so fits.
    const auto r = std::to_chars(buf, buf + ArchiveNumberBufferSize - 1, value);
    *r.ptr = '\0';
    return r.ptr;
}

char* ArchiveFormatUnsigned(char* buf, unsigned long long value)
{
    const auto r = std::to_chars(buf, buf + ArchiveNumberBufferSize - 1, value);
    *r.ptr = '\0';
    return r.ptr;
}

bool ArchiveParseInt(const char*& p, const char* end, int& value)
{
    bool negative = false;
    std::uint64_t m = 0;
    // ParseMagnitude moves its cursor before the int range is tested, hence the copy.
    const char* q = p;
    if (!ParseMagnitude(q, end, true, negative, m))
        return false;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (negative ? m > static_cast<std::uint64_t>(INT_MAX) + 1 : m > static_cast<std::uint64_t>(INT_MAX))
        return false;
    // Negated as long long, because the magnitude 2147483648 does not fit an int.
    value = negative ? static_cast<int>(-static_cast<long long>(m)) : static_cast<int>(m);
    p = q;
    return true;
}

bool ArchiveParseUnsigned32(const char*& p, const char* end, std::uint32_t& value)
{
    bool negative = false;
    std::uint64_t m = 0;
    const char* q = p;
    // With allowMinus false, "-1" fails instead of wrapping to 4294967295.
    if (!ParseMagnitude(q, end, false, negative, m) || m > UINT32_MAX)
        return false;
    value = static_cast<std::uint32_t>(m);
    p = q;
    return true;
}

bool ArchiveParseUnsigned64(const char*& p, const char* end, std::uint64_t& value)
{
    bool negative = false;
    std::uint64_t m = 0;
    const char* q = p;
    if (!ParseMagnitude(q, end, false, negative, m))
        return false;
    value = m;
    p = q;
    return true;
}

bool ArchiveParseDouble(const char*& p, const char* end, double& value)
{
    return ParseFloating(p, end, value);
}

bool ArchiveParseFloat(const char*& p, const char* end, float& value)
{
    return ParseFloating(p, end, value);
}

bool ArchiveParseInt(const char* text, int& value)
{
    // The three arguments select the overload on a range, so this does not call itself.
    return ParseWhole(text, value, [](const char*& p, const char* e, int& v) { return ArchiveParseInt(p, e, v); });
}

bool ArchiveParseUnsigned32(const char* text, std::uint32_t& value)
{
    return ParseWhole(text, value,
                      [](const char*& p, const char* e, std::uint32_t& v) { return ArchiveParseUnsigned32(p, e, v); });
}

bool ArchiveParseUnsigned64(const char* text, std::uint64_t& value)
{
    return ParseWhole(text, value,
                      [](const char*& p, const char* e, std::uint64_t& v) { return ArchiveParseUnsigned64(p, e, v); });
}

bool ArchiveParseDouble(const char* text, double& value)
{
    return ParseWhole(text, value, [](const char*& p, const char* e, double& v) { return ParseFloating(p, e, v); });
}

bool ArchiveParseFloat(const char* text, float& value)
{
    return ParseWhole(text, value, [](const char*& p, const char* e, float& v) { return ParseFloating(p, e, v); });
}

std::size_t ArchiveUtf8Length(const wchar_t* text, std::size_t length)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, so that a negative wchar_t becomes a huge value and falls into the last branch
        // as invalid.
        const std::uint32_t c = static_cast<std::uint32_t>(text[i]);
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (c < 0x10000) {
            if (c >= 0xD800 && c <= 0xDFFF)
                return SIZE_MAX;
            n += 3;
        } else if (c <= 0x10FFFF)
            n += 4;
        else
            return SIZE_MAX;
    }
    return n;
}

// Checks neither the code points nor the room in out. U+20AC, for example, takes the three-byte
// branch and becomes E2 82 AC.
void ArchiveUtf8Write(const wchar_t* text, std::size_t length, char* out)
{
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t c = static_cast<std::uint32_t>(text[i]);
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

bool ArchiveUtf8Encode(const wchar_t* text, std::size_t length, std::string& out)
{
    const std::size_t n = ArchiveUtf8Length(text, length);
    if (n == SIZE_MAX) {
        out.clear();
        return false;
    }
    // Sized before the call, since ArchiveUtf8Write stores through a bare pointer.
    out.resize(n);
    ArchiveUtf8Write(text, length, out.data());
    return true;
}

bool ArchiveUtf8Decode(const char* bytes, std::size_t length, std::wstring& out)
{
    out.resize(length);   // never more code points than bytes
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0, o = 0;
    while (i < length) {
        const unsigned b = s[i];
        if (b < 0x80) {
            out[o++] = static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        std::size_t need;
        std::uint32_t c;
        // Narrowed below for four lead bytes: after E0 and F0 a lower second byte would be an
        // overlong form, after ED a higher one a surrogate, after F4 a higher one a value above
        // U+10FFFF.
        unsigned lo = 0x80, hi = 0xBF;   // range of the second byte
        // C0 and C1 could begin nothing but overlong forms; they fall through to the refusal, as
        // does a continuation byte without a lead.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            c = b & 0x0F;
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            c = b & 0x07;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        } else {
            out.clear();
            return false;
        }
        // The lead byte counts too, so need + 1 bytes must remain: with need 2 and 2 bytes left
        // the sequence is cut off.
        if (length - i <= need) {
            out.clear();
            return false;
        }
        for (std::size_t k = 1; k <= need; ++k) {
            const unsigned t = s[i + k];
            if (k == 1 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF)) {
                out.clear();
                return false;
            }
            // Six bits per continuation byte: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            c = (c << 6) | (t & 0x3F);
        }
        out[o++] = static_cast<wchar_t>(c);
        i += need + 1;
    }
    // Drops the unused tail; empty input gives an empty string and true.
    out.resize(o);
    return true;
}
