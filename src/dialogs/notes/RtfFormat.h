#pragma once
// The object side of the RTF reader: the interfaces a caller implements (input, document
// events, diagnostics, picture bytes), the bridge that turns each object into the function table
// the reader's core calls, and ready-made parts (attribute stack with a style table, font table,
// stream source, stream logger, file image sink).
//
// Use: a source over the RTF bytes, a processor (CRTFToWxXML) and an observer; hand their
// internal_init() tables to rtf_process, or build a format::parsers::rtf on the three.
#include <fstream>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "dialogs/notes/RtfCore.h"

namespace format {

// Holds the object's function table, made on the first request and released with the object.
class bridge
{
public:
    virtual ~bridge() = default;
    virtual bridge_table* internal_init() = 0;

protected:
    template <class Table> Table* table()
    {
        if (!m_table)
            m_table = std::make_unique<Table>();
        return static_cast<Table*>(m_table.get());
    }

private:
    std::unique_ptr<bridge_table> m_table;
};

class source : public bridge
{
public:
    __source* internal_init() override;
    virtual int read(char* buffer, int size) = 0;
    virtual void open() {}
    virtual void close() {}
};

class observer : public bridge
{
public:
    __observer* internal_init() override;
    virtual void debug(const char* text) = 0;
    virtual void warning(int level, const char* text) = 0;
    virtual void error(int level, const char* text) = 0;
};

class image_mgr : public bridge
{
public:
    __image_mgr* internal_init() override;
    virtual void put(const unsigned char* bytes, int count) = 0;
};

class fonts
{
public:
    virtual ~fonts() = default;
    virtual void register_font(int number, const char* name) = 0;
    virtual std::string fontname(int number) = 0;
};

class colors
{
public:
    virtual ~colors() = default;
    virtual void register_color(unsigned char red, unsigned char green, unsigned char blue) = 0;
};

class attributes
{
public:
    struct style {
        enum types { paragraph = 0, character = 1, section = 2, table = 3, table_row = 4 };
        int number = -1;
        int styrsid = -1;
        int bold = -1;
        int italic = -1;
        int font_size = -1;   // half-points, as written
        int font_number = -1;
        std::string name;
        types type = paragraph;
    };

    virtual ~attributes() = default;
    virtual void enable_attr(int kind, int value, bool on) = 0;
    virtual void attr_push(int kind, int value) = 0;
    virtual void attrstack_push() = 0;
    virtual void attrstack_drop() = 0;
    virtual void attr_pop(int kind) = 0;
    virtual void attr_drop_all() = 0;
    virtual void attr_pop_all() = 0;
    virtual void attr_pop_dump() = 0;
    virtual void attr_remove(const int* kinds, int count) = 0;
    virtual void attr_push_style(style::types type, int number) = 0;
    virtual void register_style(const style& entry) = 0;
};

struct image_descr {
    int width = 0;
    int height = 0;
    int bpp = 0;
    int type = 0;
    int mapmode = 0;
};

class processor : public bridge, public virtual fonts, public virtual colors, public virtual attributes
{
public:
    enum special_characters {
        bullet = 0, right_quote = 2, left_quote = 3, right_dbl_quote = 4, nonbreaking_space = 5, emdash = 6,
        endash = 7, lessthan = 8, greaterthan = 9, amp = 10, copyright = 11, trademark = 12,
        nonbreaking_hyphen = 13, optional_hyphen = 14, left_dbl_quote = 15, end_of_paragraph = 16, tab = 25,
        line_break = 26
    };
    enum summary_categories { number_of_pages = 0, number_of_words = 1, number_of_characters = 2 };

    __processor* internal_init() override;
    virtual void charset(int) {}
    virtual void codepage(int) {}
    virtual void begin() = 0;
    virtual void end() = 0;
    virtual void text_start() = 0;
    virtual void text_end() = 0;
    virtual void paragraph_start(int style) = 0;
    virtual void paragraph_end() = 0;
    virtual void title(const std::string& text) = 0;
    virtual void keywords(const std::string& text) = 0;
    virtual void author(const std::string& text) = 0;
    virtual void summary(summary_categories category, int value) = 0;
    virtual int translate_char(int) { return 0; }
    virtual void print(const std::string& text) = 0;
    virtual void print_symbol(const std::string& text) = 0;
    virtual void print_forced_space() = 0;
    virtual bool print_unicode(int code) = 0;
    virtual void hyperlink(const std::string& text) = 0;
    virtual void hyperlink_base(const std::string& text) = 0;
    virtual void print_char(special_characters code) = 0;
    virtual void font_smaller_begin() = 0;
    virtual void font_smaller_end() = 0;
    virtual void table_begin() = 0;
    virtual void table_end() = 0;
    virtual void table_cell_begin() = 0;
    virtual void table_cell_end() = 0;
    virtual void table_row_begin() = 0;
    virtual void table_row_end() = 0;
    virtual image_mgr* image_begin(const image_descr& image) = 0;
    virtual void image_end(image_mgr* image) = 0;
};

namespace utils {

// The attribute levels of the groups being read, and the document's style table. A group's level
// starts as a copy of its parent's (a group inherits the character attributes around it) and
// holds at most one entry of each kind.
class attributes_stack : public virtual attributes
{
public:
    using level = std::vector<std::pair<int, int>>;

    void attr_push(int kind, int value) override;
    void attrstack_push() override;
    void attrstack_drop() override;
    void attr_pop(int kind) override;
    void attr_drop_all() override;
    void attr_pop_all() override;
    void attr_pop_dump() override;
    void attr_remove(const int* kinds, int count) override;
    void attr_push_style(style::types type, int number) override;
    void register_style(const style& entry) override;

    // The current group's (kind, value) pairs, oldest first; null with no level.
    const level* top_level() const { return m_levels.empty() ? nullptr : &m_levels.back(); }
    size_t level_count() const { return m_levels.size(); }
    const style* find_style(style::types type, int number) const;

private:
    std::vector<level> m_levels;
    std::map<std::pair<int, int>, style> m_styles;
};

// The document's font table by number.
class fonts_stack : public virtual fonts
{
public:
    void register_font(int number, const char* name) override;
    // The name of the font; a number not registered gets an empty entry.
    std::string fontname(int number) override;
    // The name without adding an entry; false when the number is not registered.
    bool find_font(int number, std::string& name) const;

private:
    std::map<int, std::string> m_fonts;
};

class stream_source : public source
{
public:
    explicit stream_source(std::istream& stream) : m_stream(stream) {}
    int read(char* buffer, int size) override;

private:
    std::istream& m_stream;
};

// Writes each message as a line: "DEBUG   : ", "WARNING : " or "ERROR   : " and the text.
class stream_logger : public observer
{
public:
    explicit stream_logger(std::ostream& stream) : m_stream(stream) {}
    void debug(const char* text) override;
    void warning(int level, const char* text) override;
    void error(int level, const char* text) override;

private:
    void write(const char* kind, const char* text);
    std::ostream& m_stream;
};

// Writes picture bytes to a file it owns; the file is removed when the sink is released, as
// nothing reads it afterwards.
class file_image_mgr : public image_mgr
{
public:
    explicit file_image_mgr(const std::string& path);
    ~file_image_mgr() override;
    void put(const unsigned char* bytes, int count) override;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::ofstream m_file;
};

}   // namespace utils

namespace parsers {

// Reads the whole document from the source into the processor on construction.
class rtf
{
public:
    rtf(source& input, processor& output, observer& log);
};

}   // namespace parsers
}   // namespace format
