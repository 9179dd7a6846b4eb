#include "io/SVGPathTokenizer.h"

#include <charconv>

namespace agg::svg {

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

path_tokenizer::path_tokenizer()
{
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
    const char* first = *text == '+' ? text + 1 : text;
    if (std::from_chars(first, text + length, value).ec != std::errc())
        value = 0.0; // a number beyond the range of double reads 0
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
