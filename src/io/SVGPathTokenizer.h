#pragma once
// Cuts the text of an SVG path's "d" attribute into tokens: a command letter with the number that
// follows it, or a further number of the same command. Characters it does not know are skipped;
// it never fails. Numbers always read with '.' as the decimal point, whatever the locale.
#include <cstdint>

namespace agg::svg {

class path_tokenizer
{
public:
    path_tokenizer();

    // The text is not copied: it must stay valid while tokens are read.
    void set_path_str(const char* str);
    // Reads one token; false when none is left (or no text was set). Every true consumes at least
    // one character, so a caller may loop until false.
    bool next();

    char last_command() const { return m_last_command; }
    double last_number() const { return m_last_number; }

    // Reads the longest decimal number at text (optional sign, digits with an optional point,
    // optional exponent) into value, locale-free; returns its length, 0 (value 0) when none.
    // A number beyond the range of double reads as an infinity of its sign, one too close to 0
    // for a double as 0.
    static int read_number(const char* text, double& value);

private:
    bool is_command(char c) const { return m_commands[static_cast<std::uint8_t>(c)] != 0; }
    bool is_numeric(char c) const { return m_numeric[static_cast<std::uint8_t>(c)] != 0; }
    bool is_separator(char c) const { return m_separators[static_cast<std::uint8_t>(c)] != 0; }
    static int number_length(const char* text);
    void parse_number();

    char m_commands[256] = {};
    char m_numeric[256] = {};
    char m_separators[256] = {};
    const char* m_path = nullptr;
    char m_last_command = 0;
    double m_last_number = 0.0;
};

} // namespace agg::svg
