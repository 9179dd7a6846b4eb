#pragma once
// The RTF reader's core: plain records and functions that read one RTF document and report it
// through four function tables. Each table's first entry is the caller's object; the object side
// (src/dialogs/notes/RtfFormat.h) fills them. Nothing here knows the toolkit.
#include <cstdint>
#include <map>
#include <set>
#include <string>

// ---------------------------------------------------------------- function tables

// Every function table derives from this, so that its owner can release it through the base.
struct bridge_table {
    virtual ~bridge_table() = default;
};

struct __source : bridge_table {
    void* object = nullptr;
    int (*cpp_read)(__source*, char* buffer, int size) = nullptr;
    void (*cpp_open)(__source*) = nullptr;
    void (*cpp_close)(__source*) = nullptr;
};

struct __observer : bridge_table {
    void* object = nullptr;
    void (*cpp_debug)(__observer*, const char* text) = nullptr;
    void (*cpp_warning)(__observer*, int level, const char* text) = nullptr;
    void (*cpp_error)(__observer*, int level, const char* text) = nullptr;
};

struct __image_mgr : bridge_table {
    void* object = nullptr;
    void (*cpp_put)(__image_mgr*, const unsigned char* bytes, int count) = nullptr;
};

// What the block processor knows of a picture: width, height, bits per pixel, kind (1 Windows
// metafile, 2 Macintosh picture, 3 "pnmetafile", 5 no format keyword, 6 JPEG, 7 PNG), mapping mode.
struct image_descr {
    int width = 0;
    int height = 0;
    int bpp = 0;
    int type = 0;
    int mapmode = 0;
};

enum TextStyleType { TEXT_STYLE_PARAGRAPH = 0, TEXT_STYLE_CHARACTER, TEXT_STYLE_SECTION, TEXT_STYLE_TABLE,
                     TEXT_STYLE_TABLE_ROW };

// One style sheet entry as collected; -1 where a value was not given.
struct TextStyle {
    int number = 0;
    TextStyleType type = TEXT_STYLE_PARAGRAPH;
    std::string name;
    int styrsid = -1;
    int bold = -1;
    int italic = -1;
    int fontSize = -1;
    int fontNumber = -1;
};

// The document events, in this order.
struct __processor : bridge_table {
    void* object = nullptr;
    void (*cpp_attr_push)(__processor*, int kind, int value) = nullptr;
    void (*cpp_attr_pop)(__processor*, int kind) = nullptr;
    void (*cpp_attrstack_push)(__processor*) = nullptr;
    void (*cpp_attrstack_drop)(__processor*) = nullptr;
    void (*cpp_attr_drop_all)(__processor*) = nullptr;
    void (*cpp_attr_pop_all)(__processor*) = nullptr;
    void (*cpp_attr_pop_dump)(__processor*) = nullptr;
    void (*cpp_attr_remove)(__processor*, const int* kinds, int count) = nullptr;
    void (*cpp_attr_push_style)(__processor*, int type, int number) = nullptr;
    void (*cpp_begin)(__processor*) = nullptr;
    void (*cpp_end)(__processor*) = nullptr;
    void (*cpp_text_start)(__processor*) = nullptr;
    void (*cpp_text_end)(__processor*) = nullptr;
    void (*cpp_paragraph_start)(__processor*, int style) = nullptr;
    void (*cpp_paragraph_end)(__processor*) = nullptr;
    void (*cpp_title)(__processor*, const char*) = nullptr;
    void (*cpp_keywords)(__processor*, const char*) = nullptr;
    void (*cpp_author)(__processor*, const char*) = nullptr;
    void (*cpp_summary)(__processor*, int category, int value) = nullptr;
    void (*cpp_hyperlink_base)(__processor*, const char*) = nullptr;
    void (*cpp_font_smaller_begin)(__processor*) = nullptr;
    void (*cpp_font_smaller_end)(__processor*) = nullptr;
    int (*cpp_translate_char)(__processor*, int) = nullptr;
    void (*cpp_print)(__processor*, const char*) = nullptr;
    void (*cpp_print_symbol)(__processor*, const char*) = nullptr;
    void (*cpp_print_forced_space)(__processor*) = nullptr;
    int (*cpp_print_unicode)(__processor*, int) = nullptr;
    void (*cpp_hyperlink)(__processor*, const char*) = nullptr;
    void (*cpp_print_char)(__processor*, int code) = nullptr;
    void (*cpp_table_begin)(__processor*) = nullptr;
    void (*cpp_table_end)(__processor*) = nullptr;
    void (*cpp_table_cell_begin)(__processor*) = nullptr;
    void (*cpp_table_cell_end)(__processor*) = nullptr;
    void (*cpp_table_row_begin)(__processor*) = nullptr;
    void (*cpp_table_row_end)(__processor*) = nullptr;
    __image_mgr* (*cpp_image_begin)(__processor*, const image_descr*) = nullptr;
    void (*cpp_image_end)(__processor*, __image_mgr*) = nullptr;
    void (*cpp_charset)(__processor*, int) = nullptr;
    void (*cpp_codepage)(__processor*, int) = nullptr;
    void (*cpp_register_font)(__processor*, int number, const char* name) = nullptr;
    void (*cpp_register_color)(__processor*, unsigned char r, unsigned char g, unsigned char b) = nullptr;
    void (*cpp_register_style)(__processor*, const TextStyle*) = nullptr;
};

// ---------------------------------------------------------------- tokeniser

// The growable text of parts and collected texts (its length is not limited).
struct string {
    std::string text;
};
void string_init(string* s);
void string_destroy(string* s);
void string_reset(string* s);
void append(string* s, const char* text);

enum { RTF_PART_TEXT = 0, RTF_PART_GROUP_OPEN = 1, RTF_PART_GROUP_CLOSE = 2, RTF_PART_COMMAND = 3,
       RTF_PART_HEX = 4 };

struct rtf_part {
    int kind = RTF_PART_TEXT;
    int has_param = 0;
    int param = 0;
    string text;
};

struct internal_source {
    __source* source = nullptr;
    __observer* observer = nullptr;
    rtf_part part;
    int pushed_back = 0;
    int last_char = -1;
    int ungot[3] = {-1, -1, -1};
    char* buffer = nullptr;
    int position = 0;
    int capacity = 0;
    int count = 0;
};

int get_next_char(internal_source* s);
// The next byte as it stands, or -1: raw data ("\binN") keeps its carriage returns, tabs and
// line feeds, each one byte of the count.
int get_next_raw_byte(internal_source* s);
rtf_part* get_next_part(internal_source* s);
rtf_part* get_next_command(internal_source* s);
void push_back_current_part(internal_source* s);
void skip_block_to_end(internal_source* s);
void skip_block_to_outside(internal_source* s);
// Releases the part's text and the read buffer.
void release_source(internal_source* s);

// ---------------------------------------------------------------- block processor

struct internal_processor {
    __processor* processor = nullptr;
    __observer* observer = nullptr;
    internal_source source;
    int table_request = 0;
    int in_table = 0;
    int row_open = 0;
    int cell_open = 0;
    int row_closed = 0;
    int cell_closed = 0;
    int picture_mode = 0;
    image_descr image;
    __image_mgr* image_sink = nullptr;
    // The document's code page ("ansicpg"), through which "\'hh" and stray 8-bit text decode.
    int codepage = 1252;
    // "ucN": fallback characters after each "\uN" (group by group), and those still to skip.
    int unicode_skip = 1;
    int pending_skip = 0;
    // The first half of a pair of "\uN" that together give a character above U+FFFF, until
    // the second half comes; 0 when none is waiting.
    int high_surrogate = 0;
    // The code pages of the font table's fonts that name a character set ("fcharsetN", "cpgN"),
    // the font in force ("fN", group by group) and the default font ("deffN"): 8-bit text in a
    // font with a code page of its own is read in that code page, else in the document's.
    std::map<int, int> font_codepages;
    int font = -1;
    int default_font = -1;
    // The first byte of a two-byte character whose second byte has not come yet; -1 none.
    int lead_byte = -1;
    // In a UTF-8 document ("ansicpg65001"), the bytes of a character given as "\'hh" escapes
    // whose last byte has not come yet.
    std::string utf8_bytes;
    // Blocks in progress, also those of field results: deeper groups are skipped.
    int blocks = 0;
    // A table cell has ended and its row has not: the row's next content follows a tab.
    int cell_ended = 0;
    // The warnings told in this document: each is told once.
    std::set<std::string> warned;
    // The paragraph state of the block in progress, which a field result takes and hands back.
    int* paragraph_state = nullptr;
};

// The deepest nesting of groups read; a group below it is skipped with a warning.
constexpr int kRtfMaxBlockDepth = 1000;

// Reads and reports one document.
void rtf_process(__source* source, __processor* processor, __observer* observer);
// Handles one group beginning with the given part; bit 0: a paragraph is open at its end, bit 1:
// the group held the bullet character.
int process_block(internal_processor* ip, rtf_part* first, int paragraphOpen, int depth);

// ---------------------------------------------------------------- keyword table

typedef int (*rtf_handler)(internal_processor*, rtf_part*);

struct rtf_keyword {
    const char* keyword;
    unsigned char param_flag;   // 0 either, 1 needs a number, 2 takes none
    rtf_handler handler;
    const char* description;
};

// The table of the keyword's first character (null for none); rows end with a null keyword.
const rtf_keyword* rtf_keyword_table(const char* name);
const rtf_keyword* rtf_find_keyword(const char* name);
extern const rtf_keyword* const hash[26];
extern const rtf_keyword hashArray_other[];

// ---------------------------------------------------------------- pictures and numbers

// Picture data of a picture group: hex digit pairs to the image sink, begun on the first data.
void rtf_picture_data(internal_processor* ip, const rtf_part* part);

// The point size of a font size written in half-points, within what a font can have.
constexpr int kRtfMaxFontPoints = 1638;
int rtf_font_points(int halfPoints);
// A left indent in twips, within a page (negative indents count as none).
constexpr int kRtfMaxIndentTwips = 31680;
// The count of fallback characters after "\uN", within what one character needs.
constexpr int kRtfMaxUnicodeSkip = 16;

// ---------------------------------------------------------------- text helpers

// Text bytes as UTF-8: valid UTF-8 sequences stay, every other byte is read in the code page.
std::string rtf_bytes_to_utf8(const std::string& bytes, int codepage);
// One character as UTF-8 (nothing for a surrogate or a value beyond Unicode).
std::string rtf_code_point_to_utf8(std::uint32_t code);
// One byte of the code page as a code point (1252 built in; others through iconv, Windows-1252 for
// a code page the system cannot convert).
std::uint32_t rtf_codepage_char(unsigned char byte, int codepage);
// The system's converter name of a code page number ("CP1251", "MACINTOSH" for 10000, ...).
std::string rtf_codepage_name(int codepage);
// The code page of a font's character set ("fcharsetN"); 0 for the ANSI and default sets and
// for the symbol set, whose text is read in the document's code page.
int rtf_charset_codepage(int charset);
// The code page in force for 8-bit text: the current font's, else the document's.
int rtf_current_codepage(const internal_processor* ip);
// Whether the byte starts a two-byte character in the code page (Japanese, Chinese, Korean).
bool rtf_is_lead_byte(unsigned char byte, int codepage);
// A two-byte character of the code page as a code point; U+FFFD when it is none.
std::uint32_t rtf_codepage_pair(unsigned char lead, unsigned char trail, int codepage);
// The byte a hex part (\'hh) gives; -1 when its two characters are not hex digits.
int rtf_hex_byte(const rtf_part* part);
// The code page of UTF-8, whose characters take one to four bytes.
constexpr int kRtfUtf8CodePage = 65001;
// Bytes given as "\'hh" escapes as UTF-8, read in the code page: in a two-byte code page a lead
// byte and the byte after it are one character; in UTF-8 as rtf_bytes_to_utf8 reads them.
std::string rtf_escaped_bytes_to_utf8(const std::string& bytes, int codepage);

// Through the tables.
void rtf_warning(internal_processor* ip, int level, const char* text);
