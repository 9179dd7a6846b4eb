/*
 * Splits path data by walking one pointer through the caller's text, with three lookup tables that
 * class the characters. A call to next() leaves the current command letter and one number in the
 * object; the letter stays in force until another replaces it, which is how repeated number groups
 * reach the reader. number_length measures a number by hand and read_number converts exactly that
 * stretch, so the transform reader can use the same number syntax without a tokenizer.
 */
#include "io/SVGPathTokenizer.h"

#include <charconv>
#include <cmath>

namespace agg::svg {

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number (sign, digits, point, exponent) out of the range of double lies below it
// when the position of its first significant digit, shifted by the exponent, is negative.
bool IsTiny(const char* at, const char* end)
{
    if (at < end && *at == '-')
        ++at;
    long long place = 0;   // the first significant digit's power of ten
    bool significant = false;
    bool point = false;
    long long fractionZeros = 0;
    for (; at < end && (IsDigit(*at) || *at == '.'); ++at) {
        if (*at == '.') {
            point = true;
        } else if (significant) {
            place += point ? 0 : 1;
        } else if (*at != '0') {
            significant = true;
            // Called for numbers already known to be out of range, so the sign of the sum settles
            // it: 0.001e-400 has place -3, sum -403, and is tiny; 12e400 has place 1, sum 401, and
            // is huge.
            place = point ? -(fractionZeros + 1) : 0;
        } else if (point) {
            ++fractionZeros;
        }
    }
    if (!significant)
        return true;
    long long exponent = 0;
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        const bool negative = at < end && *at == '-';
        if (at < end && (*at == '-' || *at == '+'))
            ++at;
        for (; at < end && IsDigit(*at); ++at)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (*at - '0');
        if (negative)
            exponent = -exponent;
    }
    return place + exponent < 0;
}
} // namespace

path_tokenizer::path_tokenizer()
{
    // The signs stand in this table too, but next() tests for them before it tests for a command.
    // The index is cast to unsigned, as a char above 127 may be negative.
    for (const char* c = "+-MmZzLlHhVvCcSsQqTtAaFfPp"; *c != 0; ++c)
        m_commands[static_cast<std::uint8_t>(*c)] = 1;
    for (const char* c = "0123456789.eE"; *c != 0; ++c)
        m_numeric[static_cast<std::uint8_t>(*c)] = 1;
    for (const char* c = " ,\t\n\r"; *c != 0; ++c)
        m_separators[static_cast<std::uint8_t>(*c)] = 1;
}

void path_tokenizer::set_path_str(const char* str)
{
    m_path = str;
    m_last_command = 0;
    m_last_number = 0.0;
}

int path_tokenizer::number_length(const char* text)
{
    int at = 0;
    if (text[at] == '+' || text[at] == '-')
        ++at;
    int digits = 0;
    while (IsDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (text[at] == '.') {
        ++at;
        while (IsDigit(text[at])) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // The exponent counts when a digit follows it: "2e5" has length 3, "2em" length 1.
    if (text[at] == 'e' || text[at] == 'E') {
        int exponent = at + 1;
        if (text[exponent] == '+' || text[exponent] == '-')
            ++exponent;
        if (IsDigit(text[exponent])) {
            while (IsDigit(text[exponent]))
                ++exponent;
            at = exponent;
        }
    }
    return at;
}

int path_tokenizer::read_number(const char* text, double& value)
{
    value = 0.0;
    const int length = number_length(text);
    if (length == 0)
        return 0;
    // std::from_chars takes a leading minus but no leading plus.
    const char* first = *text == '+' ? text + 1 : text;
    if (std::from_chars(first, text + length, value).ec == std::errc::result_out_of_range) {
        // Beyond the range of double: an infinity of its sign, which the reader refuses; below
        // the smallest double, 0.
        value = IsTiny(first, text + length) ? 0.0 : (*first == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return length;
}

void path_tokenizer::parse_number()
{
    const int length = read_number(m_path, m_last_number);
    // A sign, point or exponent letter that starts no number reads 0 and is still consumed.
    m_path += length > 0 ? length : 1;
}

bool path_tokenizer::next()
{
    if (m_path == nullptr)
        return false;
    while (*m_path != 0 && !is_command(*m_path) && !is_numeric(*m_path))
        ++m_path;
    if (*m_path == 0)
        return false;
    if (*m_path == '+' || *m_path == '-') {
        parse_number();
        return true;
    }
    if (is_command(*m_path)) {
        m_last_command = *m_path++;
        // "M10,20" gives M with 10, then M again with 20. In "zM5" no number follows the z, so it
        // comes with 0 and the M is left for the next call.
        while (*m_path != 0 && is_separator(*m_path))
            ++m_path;
        if (*m_path == 0)
            return true;
        if (number_length(m_path) == 0) {
            m_last_number = 0.0;
            return true;
        }
    }
    parse_number();
    return true;
}

} // namespace agg::svg
