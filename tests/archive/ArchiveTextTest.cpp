// Numbers as the XML form writes and reads them, and the UTF-8 conversions.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include "archive/files/ArchiveText.h"

TEST(ArchiveText, DoublesPrintAsPrintfG10)
{
    const struct {
        // Ten significant digits decide the form. 1234567890 has exactly ten and prints in full,
        // while 12345678901 is rounded to 1.23456789e+10. Small numbers switch to an exponent
        // below 0.0001, so 0.00001 becomes 1e-05.
        double value;
        const char* text;
    } cases[] = {
        { 0.5, "0.5" },           { 1.0, "1" },     { 2.0 / 3.0, "0.6666666667" }, { 1e-7, "1e-07" },
        { double(0.1f), "0.1000000015" }, { -0.0, "-0" }, { 0.0, "0" },          { 1234567890.0, "1234567890" },
        { 12345678901.0, "1.23456789e+10" }, { 1e100, "1e+100" }, { 0.0001, "0.0001" }, { 0.00001, "1e-05" },
    };
    char buf[ArchiveNumberBufferSize];
    for (const auto& c : cases) {
        ArchiveFormatDouble(buf, c.value);
        EXPECT_STREQ(c.text, buf);
    }
    // the same as the C library's "%.10g" over a spread of values
    std::mt19937_64 random(42);
    // The generator has a fixed seed, so a failing value turns up again on the next run. The
    // exponents spread the values over about eighty powers of ten, in both signs.
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        char expected[64];
        std::snprintf(expected, sizeof(expected), "%.10g", v);
        ArchiveFormatDouble(buf, v);
        // ASSERT stops at the first difference instead of reporting up to 20000 of them.
        ASSERT_STREQ(expected, buf);
    }
}

TEST(ArchiveText, IntegersParseAsScanfD)
{
    const struct {
        // As with "%d", leading white space and a single sign are accepted and reading stops at
        // the first character that does not fit: "12abc" gives 12 and "0x10" gives 0. A number
        // beyond int, such as 2147483648, is a failure.
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        { "42", true, 42 },     { "  -7", true, -7 },     { "+9", true, 9 },       { "12abc", true, 12 },
        { "\n\t3", true, 3 },   { "-2147483648", true, -2147483647 - 1 },          { "2147483647", true, 2147483647 },
        { "2147483648", false, 0 }, { "abc", false, 0 },  { "", false, 0 },        { "- 5", false, 0 },
        { "+-5", false, 0 },    { "0x10", true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 99 must survive a failed parse: the result is written on success alone.
        int v = 99;
        EXPECT_EQ(c.ok, ArchiveParseInt(c.text, v));
        EXPECT_EQ(c.ok ? c.value : 99, v);
    }
    int v = 5;
    EXPECT_FALSE(ArchiveParseInt(static_cast<const char*>(nullptr), v));
    // a list, as paths and widths hold them
    const char* list = "4 6\n-8 x";
    const char* p = list;
    const char* end = list + std::strlen(list);
    int a = 0, b = 0, c = 0, d = 0;
    // This form moves p past the number it reads, so the calls continue along the list. && keeps
    // them in order and stops at the first failure.
    EXPECT_TRUE(ArchiveParseInt(p, end, a) && ArchiveParseInt(p, end, b) && ArchiveParseInt(p, end, c));
    EXPECT_EQ(4, a);
    EXPECT_EQ(6, b);
    EXPECT_EQ(-8, c);
    const char* before = p;
    EXPECT_FALSE(ArchiveParseInt(p, end, d));
    // The failed parse at "x" must leave p where it was, so that a caller can still see where
    // reading stopped.
    EXPECT_EQ(before, p);
}

TEST(ArchiveText, UnsignedParseRefusesSignsAndOverflow)
{
    std::uint32_t u = 1;
    EXPECT_TRUE(ArchiveParseUnsigned32("4278190080", u));
    EXPECT_EQ(4278190080u, u);
    // 4294967296 is 2^32, one more than 32 bits hold. "-1" has to be refused explicitly, since C's
    // strtoul would accept it and wrap it round to a large number.
    EXPECT_FALSE(ArchiveParseUnsigned32("4294967296", u));
    EXPECT_FALSE(ArchiveParseUnsigned32("-1", u));
    std::uint64_t big = 0;
    EXPECT_TRUE(ArchiveParseUnsigned64(" 18446744073709551615", big));
    EXPECT_EQ(18446744073709551615ull, big);
    EXPECT_FALSE(ArchiveParseUnsigned64("18446744073709551616", big));
}

TEST(ArchiveText, FloatingParseAsScanfLfAndRefusesNonFinite)
{
    const struct {
        // Reading stops where the number ends: "0x1p-2" is 1 * 2^-2 = 0.25, "0x" gives the 0
        // before the x, and "0,5" gives 0 because a comma is no decimal separator. 1e400 is beyond
        // a double and fails instead of becoming infinite.
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        { "0.5", true, 0.5 },      { " -2.25e1", true, -22.5 }, { "+.5", true, 0.5 },   { "1.", true, 1.0 },
        { "0.6666666667", true, 0.6666666667 }, { "3x", true, 3 }, { "0x1p-2", true, 0.25 }, { "0x", true, 0 },
        { "nan", false, 0 },       { "-inf", false, 0 },       { "infinity", false, 0 }, { "1e400", false, 0 },
        { "abc", false, 0 },       { "", false, 0 },           { "0,5", true, 0 },        { "--1", false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 7;
        EXPECT_EQ(c.ok, ArchiveParseDouble(c.text, v));
        EXPECT_EQ(c.ok ? c.value : 7, v);
    }
    float f = 0;
    EXPECT_TRUE(ArchiveParseFloat("0.1000000015", f));
    EXPECT_EQ(0.1f, f);   // ten digits bring a float back exactly
    // The largest float is about 3.4e38, so this text would fit a double but is refused here.
    EXPECT_FALSE(ArchiveParseFloat("1e39", f));   // beyond a float
    EXPECT_FALSE(ArchiveParseFloat("NaN", f));
}

TEST(ArchiveText, Utf8ConversionsAreStrict)
{
    std::string out;
    // Four characters become 1 + 2 + 3 + 4 = 10 bytes. The count of 4 takes wchar_t to hold a
    // whole code point, as it does on Linux.
    EXPECT_TRUE(ArchiveUtf8Encode(L"a\u00E9\u6771\U0001F30D", 4, out));
    EXPECT_EQ("a\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x8C\x8D", out);
    const wchar_t surrogate[] = { L'a', static_cast<wchar_t>(0xD800) };
    EXPECT_FALSE(ArchiveUtf8Encode(surrogate, 2, out));
    // A failed conversion empties the output, dropping both the earlier text and the "a" before
    // the surrogate.
    EXPECT_TRUE(out.empty());
    const wchar_t tooBig[] = { static_cast<wchar_t>(0x110000) };
    // SIZE_MAX marks text that cannot be encoded; 0x110000 is one above the last Unicode code
    // point.
    EXPECT_EQ(SIZE_MAX, ArchiveUtf8Length(tooBig, 1));

    const struct {
        std::string bytes;
        bool ok;
        std::wstring text;
    } cases[] = {
        { "abc", true, L"abc" },
        { "\xC3\xA9\xF0\x9F\x8C\x8D", true, L"\u00E9\U0001F30D" },
        { std::string("a\0b", 3), true, std::wstring(L"a\0b", 3) },
        { "\xC0\x80", false, L"" },           // overlong
        { "\xE0\x80\x80", false, L"" },       // overlong
        { "\xED\xA0\x80", false, L"" },       // surrogate
        { "\xF4\x90\x80\x80", false, L"" },   // above U+10FFFF
        { "\xE6\x9D", false, L"" },           // cut short
        { "\x80", false, L"" },               // lone continuation
        { "\xFF", false, L"" },
    };
    for (const auto& c : cases) {
        // The old content must be gone in each case, failures included, where an empty string is
        // expected. The length is passed along with the data, so the text with a zero byte inside
        // is decoded to its end.
        std::wstring decoded = L"old";
        EXPECT_EQ(c.ok, ArchiveUtf8Decode(c.bytes.data(), c.bytes.size(), decoded));
        EXPECT_EQ(c.text, decoded);
    }
}
