#pragma once
// Helpers of the RTF reader tests: the parts the tokeniser gives for a text, the events a
// recording processor receives, the converter's XML, and that XML loaded into a rich-text buffer
// through the toolkit's XML handler.
#include <sstream>
#include <string>
#include <vector>
#include "dialogs/notes/RTFToWxXML.h"

// A source over a text that counts its reads.
class TextSource : public format::source
{
public:
    explicit TextSource(std::string text) : m_text(std::move(text)) {}
    int read(char* buffer, int size) override;
    std::vector<int> reads;

private:
    std::string m_text;
    size_t m_at = 0;
};

// Keeps the warnings and errors as "level:text".
class Messages : public format::observer
{
public:
    void debug(const char*) override {}
    void warning(int level, const char* text) override;
    void error(int level, const char* text) override;
    std::vector<std::string> lines;
};

// The parts of a text, one string each: "{", "}", "\name" or "\name(param)", "'hex", or the text.
std::vector<std::string> Parts(const std::string& rtf, Messages* messages = nullptr);

// A processor that logs the events a test looks at, with an attribute stack and font table.
class Recorder : public format::processor,
                 public format::utils::attributes_stack,
                 public format::utils::fonts_stack
{
public:
    // Events: "ps(v)", "pe", "ts", "te", "print(x)", "char(n)", "push(k,v)", "pop(k)", "remove",
    // "pushstyle(t,n)", "font(n,name)", "color(r,g,b)", "style(type,n,b,i,fs,name)", "title(x)",
    // "keywords(x)", "link(x)", "img(w,h,type)", "put(hex)", "imgend", "charset(n)", "codepage(n)".
    std::vector<std::string> events;
    bool attributes = false;   // log attribute pushes and pops too

    void attr_push(int kind, int value) override;
    void attr_pop(int kind) override;
    void attr_remove(const int* kinds, int count) override;
    void attr_push_style(style::types type, int number) override;
    void register_style(const style& entry) override;
    void register_font(int number, const char* name) override;
    void register_color(unsigned char r, unsigned char g, unsigned char b) override;
    void enable_attr(int, int, bool) override {}
    void charset(int code) override;
    void codepage(int number) override;
    void begin() override {}
    void end() override {}
    void text_start() override { events.push_back("ts"); }
    void text_end() override { events.push_back("te"); }
    void paragraph_start(int style) override;
    void paragraph_end() override { events.push_back("pe"); }
    void title(const std::string& text) override { events.push_back("title(" + text + ")"); }
    void keywords(const std::string& text) override { events.push_back("keywords(" + text + ")"); }
    void author(const std::string&) override {}
    void summary(summary_categories, int) override {}
    void print(const std::string& text) override { events.push_back("print(" + text + ")"); }
    void print_symbol(const std::string&) override {}
    void print_forced_space() override {}
    bool print_unicode(int) override { return true; }
    void hyperlink(const std::string& text) override { events.push_back("link(" + text + ")"); }
    void hyperlink_base(const std::string&) override {}
    void print_char(special_characters code) override;
    void font_smaller_begin() override {}
    void font_smaller_end() override {}
    void table_begin() override {}
    void table_end() override {}
    void table_cell_begin() override {}
    void table_cell_end() override {}
    void table_row_begin() override {}
    void table_row_end() override {}
    format::image_mgr* image_begin(const format::image_descr& image) override;
    void image_end(format::image_mgr* image) override;
};

// The events of a document, joined by "|".
std::string Events(const std::string& rtf, Messages* messages = nullptr, bool attributes = false);
// The converter's XML of a document.
std::string Convert(const std::string& rtf, Messages* messages = nullptr);
// Loads the XML into a rich-text buffer; false when the toolkit's handler refuses it. The
// buffer's plain text goes to text.
bool LoadsAsRichText(const std::string& xml, std::string* text = nullptr);
