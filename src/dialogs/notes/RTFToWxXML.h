#pragma once
// Writes the rich-text control's XML form of an RTF document as the reader reports it:
// paragraphs with their alignment or bullet level, runs with the current group's attributes,
// symbols for tabs and quotes. The output is UTF-8 and loads with the toolkit's XML handler.
#include <ostream>
#include <string>
#include <vector>
#include "dialogs/notes/RtfFormat.h"

class CRTFToWxXML : public format::processor,
                    public format::utils::attributes_stack,
                    public format::utils::fonts_stack
{
public:
    struct html_color {
        unsigned char r = 0;
        unsigned char g = 0;
        unsigned char b = 0;
        std::string text;   // "#RRGGBB", made on first use
    };

    explicit CRTFToWxXML(std::ostream& stream);

    void begin() override;
    void end() override;
    void text_start() override;
    void text_end() override;
    void paragraph_start(int style) override;
    void paragraph_end() override;
    void title(const std::string& text) override;
    void keywords(const std::string& text) override;
    void author(const std::string& text) override;
    void summary(summary_categories category, int value) override;
    void print(const std::string& text) override;
    void print_symbol(const std::string& text) override;
    void print_forced_space() override;
    bool print_unicode(int code) override;
    void hyperlink(const std::string& text) override;
    void hyperlink_base(const std::string& text) override;
    void print_char(special_characters code) override;
    void font_smaller_begin() override;
    void font_smaller_end() override;
    void table_begin() override;
    void table_end() override;
    void table_cell_begin() override;
    void table_cell_end() override;
    void table_row_begin() override;
    void table_row_end() override;
    format::image_mgr* image_begin(const format::image_descr& image) override;
    void image_end(format::image_mgr* image) override;

    void register_color(unsigned char red, unsigned char green, unsigned char blue) override;
    void enable_attr(int kind, int value, bool on) override;
    virtual void image(const std::string& text);

private:
    void apply_default_style();
    // A character written between runs: a run of its own.
    void own_run(const char* utf8);
    const std::string& colour_text(int index);

    std::ostream& m_stream;
    const std::string m_defaultFont = "Helvetica";
    const std::string m_defaultColor = "#000000";
    std::vector<html_color> m_colors;
    // The attribute names written in the run being started: each at most once.
    std::vector<const char*> m_written;
    // Whether the open paragraph holds a run or symbol yet.
    bool m_paragraphFilled = false;
};

// Text as XML character data or attribute value: "&", "<", ">" (and in attributes the double
// quote) escaped; characters XML cannot hold and bytes that are not UTF-8 left out.
std::string RtfXmlEscape(const std::string& text, bool attribute);
