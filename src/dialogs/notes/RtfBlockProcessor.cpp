// The RTF block processor: one call per group, turning the flat stream of text and keywords
// into nested paragraph, run and attribute events; paragraph keywords handled here, the others
// through the keyword table; picture data decoded for an image sink.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include "dialogs/notes/RtfCore.h"

namespace {

// Windows-1252 in 0x80-0x9F; the undefined codes keep their value.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

__processor* P(internal_processor* ip)
{
    return ip->processor;
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool is_text(const rtf_part* part, const char* text)
{
    return part->text.text == text;
}

} // namespace

int rtf_hex_byte(const rtf_part* part)
{
    const std::string& t = part->text.text;
    const int hi = t.size() == 2 ? hex_value(t[0]) : -1;
    const int lo = t.size() == 2 ? hex_value(t[1]) : -1;
    return hi >= 0 && lo >= 0 ? hi * 16 + lo : -1;
}

// Picture data: hex digit pairs (letters folded, not validated) in 512-byte pieces to the sink.
void rtf_picture_data(internal_processor* ip, const rtf_part* part)
{
    if (ip->image_sink == nullptr && P(ip)->cpp_image_begin != nullptr)
        ip->image_sink = P(ip)->cpp_image_begin(P(ip), &ip->image);
    const std::string& text = part->text.text;
    if (text.empty() || text[0] == ' ' || ip->image.width == 0 || ip->image.height == 0)
        return;
    const auto nibble = [](char c) {
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        return (lower >= 'a' ? lower - 'a' + 10 : lower - '0') & 0xF;
    };
    unsigned char buffer[512];
    int filled = 0;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        buffer[filled++] = static_cast<unsigned char>((nibble(text[i]) << 4) | nibble(text[i + 1]));
        if (filled == 512) {
            if (ip->image_sink != nullptr)
                ip->image_sink->cpp_put(ip->image_sink, buffer, filled);
            filled = 0;
        }
    }
    if (filled > 0 && ip->image_sink != nullptr)
        ip->image_sink->cpp_put(ip->image_sink, buffer, filled);
}

int rtf_font_points(int halfPoints)
{
    return std::clamp(halfPoints / 2, 1, kRtfMaxFontPoints);
}

namespace {

// The control symbols the tokeniser hands on as text: their character, as text to print.
bool control_symbol(const std::string& text, std::string& printed)
{
    if (text.size() != 2 || text[0] != '\\')
        return false;
    switch (text[1]) {
    case '\\': printed = "\\"; return true;
    case '{': printed = "{"; return true;
    case '}': printed = "}"; return true;
    case '~': printed = "\xC2\xA0"; return true;   // no-break space
    case '_': printed = "-"; return true;
    case '-': printed.clear(); return true;        // optional hyphen
    default: return false;
    }
}

// Keywords whose handler writes a character: like "tab", they open a paragraph when none is.
bool prints_character(const std::string& name)
{
    static const char* const names[] = {"bullet", "rquote", "lquote", "rdblquote", "ldblquote", "emdash",
                                        "endash", "~",      "_",      "-",         "tab",      "line"};
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

struct Block {
    int paragraph_open;
    int alignment = 0;
    int bullet = 0;
    int after_par = 0;
    // A run between text_start and text_end: held here rather than read off the previous part,
    // which the end of input resets to an empty text.
    int run_open = 0;
};

void open_paragraph(internal_processor* ip, Block& b, int style)
{
    P(ip)->cpp_paragraph_start(P(ip), style);
    b.paragraph_open = 1;
}

void end_run(internal_processor* ip, Block& b)
{
    if (b.run_open)
        P(ip)->cpp_text_end(P(ip));
    b.run_open = 0;
}

// The tab between the cells of a table row, before the content of the next cell.
void separate_cell(internal_processor* ip, Block& b)
{
    if (!ip->cell_ended)
        return;
    ip->cell_ended = 0;
    end_run(ip, b);
    if (!b.paragraph_open)
        open_paragraph(ip, b, b.alignment);
    P(ip)->cpp_print_char(P(ip), 25);
}

// Prints decoded text in the block's run, opening the paragraph and the run as text does.
void print_text(internal_processor* ip, Block& b, const std::string& utf8)
{
    separate_cell(ip, b);
    if (!b.paragraph_open)
        open_paragraph(ip, b, b.alignment);
    if (!b.run_open)
        P(ip)->cpp_text_start(P(ip));
    b.run_open = 1;
    if (!utf8.empty())
        ip->high_surrogate = 0;   // text between the halves of a pair: the first half is lost
    P(ip)->cpp_print(P(ip), utf8.c_str());
}

// Drops the fallback characters still owed after a "\uN" from the start of a text.
std::string skip_fallback(internal_processor* ip, const std::string& text)
{
    if (ip->pending_skip <= 0)
        return text;
    const size_t n = std::min(text.size(), static_cast<size_t>(ip->pending_skip));
    ip->pending_skip -= static_cast<int>(n);
    return text.substr(n);
}

void close_table(internal_processor* ip)
{
    P(ip)->cpp_attr_pop_dump(P(ip));
    if (!ip->cell_closed)
        P(ip)->cpp_table_cell_end(P(ip));
    if (!ip->row_closed)
        P(ip)->cpp_table_row_end(P(ip));
    P(ip)->cpp_table_end(P(ip));
    ip->in_table = ip->row_open = ip->cell_open = ip->row_closed = ip->cell_closed = 0;
}

void handle_text(internal_processor* ip, Block& b, rtf_part* part, int depth)
{
    if (depth == 0)
        return;
    std::string printed;
    if (control_symbol(part->text.text, printed)) {
        if (ip->pending_skip > 0) {
            --ip->pending_skip;
            printed.clear();
        } else if (ip->lead_byte >= 0 && (printed == "\\" || printed == "{" || printed == "}")) {
            // the second byte of a two-byte character is the escaped backslash or brace
            printed = rtf_code_point_to_utf8(rtf_codepage_pair(static_cast<unsigned char>(ip->lead_byte),
                                                               static_cast<unsigned char>(printed[0]),
                                                               rtf_current_codepage(ip)));
        }
        ip->lead_byte = -1;
    } else {
        std::string bytes = skip_fallback(ip, part->text.text);
        const int codepage = rtf_current_codepage(ip);
        if (ip->lead_byte >= 0 && !bytes.empty()) {
            // the second byte of a two-byte character given as a plain character
            printed = rtf_code_point_to_utf8(rtf_codepage_pair(static_cast<unsigned char>(ip->lead_byte),
                                                               static_cast<unsigned char>(bytes[0]), codepage));
            bytes.erase(0, 1);
        }
        ip->lead_byte = -1;
        printed += rtf_bytes_to_utf8(bytes, codepage);
    }
    print_text(ip, b, printed);
}

// The number of bytes of a UTF-8 character beginning with the byte; 0 when it begins none.
size_t utf8_length(unsigned char lead)
{
    return lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Whether the part carries on the UTF-8 character begun by the escapes before it.
bool continues_utf8(const internal_processor* ip, const rtf_part* part)
{
    if (ip->utf8_bytes.empty() || part->kind != RTF_PART_HEX || ip->pending_skip > 0)
        return false;
    const int byte = rtf_hex_byte(part);
    return byte >= 0 && (byte & 0xC0) == 0x80 && rtf_current_codepage(ip) == kRtfUtf8CodePage;
}

// A UTF-8 character whose escapes stopped short: its bytes as stray 8-bit text.
void flush_utf8(internal_processor* ip, Block& b)
{
    if (ip->utf8_bytes.empty())
        return;
    const std::string bytes = ip->utf8_bytes;
    ip->utf8_bytes.clear();
    print_text(ip, b, rtf_bytes_to_utf8(bytes, kRtfUtf8CodePage));
}

void handle_hex(internal_processor* ip, Block& b, rtf_part* part, int depth)
{
    const std::string& t = part->text.text;
    const int hi = t.size() == 2 ? hex_value(t[0]) : -1;
    const int lo = t.size() == 2 ? hex_value(t[1]) : -1;
    if (continues_utf8(ip, part)) {
        // the next byte of a UTF-8 character, printed once its last byte has come
        ip->utf8_bytes += static_cast<char>(hi * 16 + lo);
        if (ip->utf8_bytes.size() == utf8_length(static_cast<unsigned char>(ip->utf8_bytes[0]))) {
            const std::string bytes = ip->utf8_bytes;
            ip->utf8_bytes.clear();
            print_text(ip, b, rtf_bytes_to_utf8(bytes, kRtfUtf8CodePage));
        }
        return;
    }
    if (ip->lead_byte >= 0 && hi >= 0 && lo >= 0 && depth > 0 && ip->pending_skip <= 0) {
        // the second byte of a two-byte character, whatever its value
        const unsigned char lead = static_cast<unsigned char>(ip->lead_byte);
        ip->lead_byte = -1;
        print_text(ip, b, rtf_code_point_to_utf8(rtf_codepage_pair(lead, static_cast<unsigned char>(hi * 16 + lo),
                                                                   rtf_current_codepage(ip))));
        return;
    }
    ip->lead_byte = -1;
    if (is_text(part, "B7")) {
        end_run(ip, b);
        b.bullet = 1;
        return;
    }
    if (ip->pending_skip > 0) {
        --ip->pending_skip;   // a fallback character of the "\uN" before it
        end_run(ip, b);
        return;
    }
    if (hi < 0 || lo < 0 || depth == 0) {
        end_run(ip, b);
        return;
    }
    // the character in the code page in force, in the run with the text around it; a
    // two-byte character is printed once its second byte has come
    const unsigned char byte = static_cast<unsigned char>(hi * 16 + lo);
    const int codepage = rtf_current_codepage(ip);
    if (rtf_is_lead_byte(byte, codepage)) {
        ip->lead_byte = byte;
        return;
    }
    if (codepage == kRtfUtf8CodePage && utf8_length(byte) > 0) {
        ip->utf8_bytes.assign(1, static_cast<char>(byte));
        return;
    }
    print_text(ip, b, rtf_code_point_to_utf8(rtf_codepage_char(byte, codepage)));
}

// "\uN": the character, printed as text; its fallback characters are skipped. A character
// above U+FFFF comes as two of them, its UTF-16 halves, and is printed once both have come.
void handle_unicode(internal_processor* ip, Block& b, rtf_part* part, int depth)
{
    int code = part->param;
    if (code < 0 && code >= -32768)
        code += 65536;
    ip->pending_skip = ip->unicode_skip;
    const int high = ip->high_surrogate;
    ip->high_surrogate = 0;
    if (depth == 0 || code <= 0)
        return;
    if (code >= 0xD800 && code <= 0xDBFF) {
        ip->high_surrogate = code;
        return;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        if (high == 0)
            return;   // a second half alone is no character
        code = 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00);
    }
    print_text(ip, b, rtf_code_point_to_utf8(static_cast<std::uint32_t>(code)));
}

void dispatch(internal_processor* ip, Block& b, rtf_part* part)
{
    const char* name = part->text.text.c_str();
    const rtf_keyword* row = rtf_find_keyword(name);
    char message[128];
    if (row == nullptr) {
        std::snprintf(message, 127, "Command not found in hash table : %s", name);
        rtf_warning(ip, 5, message);
        return;
    }
    if (row->handler == nullptr)
        return;
    if (row->param_flag == 2 && part->has_param) {
        std::snprintf(message, 128, "Command '%s' should be without param.", name);
        rtf_warning(ip, 4, message);
        return;
    }
    if (row->param_flag == 1 && !part->has_param) {
        std::snprintf(message, 128, "Command '%s' should be with param.", name);
        rtf_warning(ip, 3, message);
        return;
    }
    if (!b.bullet && prints_character(part->text.text)) {
        separate_cell(ip, b);
        if (!b.paragraph_open)
            open_paragraph(ip, b, b.alignment);
    }
    if (!b.bullet)
        row->handler(ip, part);
}

void handle_keyword(internal_processor* ip, Block& b, rtf_part* part, int depth);

// "\*": the destination that follows is read when the reader knows it, else its group is
// skipped whole (an optional destination: "\*\listtable", "\*\bkmkstart", ...).
void handle_optional_destination(internal_processor* ip, Block& b, int depth)
{
    rtf_part* next = get_next_part(&ip->source);
    if (next == nullptr)
        return;
    if (next->kind != RTF_PART_COMMAND) {
        push_back_current_part(&ip->source);
        return;
    }
    const rtf_keyword* row = rtf_find_keyword(next->text.text.c_str());
    if (row != nullptr && row->handler != nullptr && next->text.text != "*")
        handle_keyword(ip, b, next, depth);
    else
        skip_block_to_end(&ip->source);
}

void handle_keyword(internal_processor* ip, Block& b, rtf_part* part, int depth)
{
    const std::string& name = part->text.text;
    if (name == "u" && part->has_param) {
        handle_unicode(ip, b, part, depth);
        return;
    }
    if (name == "uc" && part->has_param) {
        ip->unicode_skip = std::clamp(part->param, 0, kRtfMaxUnicodeSkip);
        return;
    }
    end_run(ip, b);
    ip->lead_byte = -1;   // a keyword between the two bytes of a character: the first is lost
    if (name == "*") {
        handle_optional_destination(ip, b, depth);
    } else if (name == "ql" || name == "qr" || name == "qj" || name == "qc") {
        b.alignment = name == "ql" ? 0 : name == "qr" ? 1 : name == "qj" ? 3 : 2;
    } else if (name == "pard") {
        // a paragraph still open ends first, so that no paragraph starts inside another; the
        // cells of a table row, each begun with "pard", stay in the row's paragraph
        if (b.paragraph_open && !ip->cell_ended) {
            P(ip)->cpp_paragraph_end(P(ip));
            b.paragraph_open = 0;
        }
        P(ip)->cpp_attr_pop_all(P(ip));
        b.alignment = 0;
    } else if (name == "li") {
        if (b.paragraph_open)
            P(ip)->cpp_paragraph_end(P(ip));
        open_paragraph(ip, b, b.alignment + 256 * (std::clamp(part->param, 0, kRtfMaxIndentTwips) / 360));
    } else if (name == "par" || name == "row") {
        // a table row ends as a paragraph does; its cells are apart by tabs
        ip->cell_ended = 0;
        if (!b.paragraph_open) {
            P(ip)->cpp_paragraph_start(P(ip), b.alignment);
            P(ip)->cpp_text_start(P(ip));
            P(ip)->cpp_text_end(P(ip));
        }
        P(ip)->cpp_paragraph_end(P(ip));
        b.paragraph_open = 0;
    } else if (name == "cell") {
        ip->cell_ended = 1;
    } else {
        if (name == "deff")   // the font of text before any "fN"; its row has no handler
            ip->default_font = part->has_param ? part->param : -1;
        dispatch(ip, b, part);
    }
}

void handle_group(internal_processor* ip, Block& b, int depth)
{
    end_run(ip, b);
    if (ip->blocks >= kRtfMaxBlockDepth) {
        rtf_warning(ip, 2, "Groups nested too deeply: group skipped.");
        skip_block_to_outside(&ip->source);
        return;
    }
    // "ucN" and the font hold within their group
    const int unicodeSkip = ip->unicode_skip;
    const int font = ip->font;
    ip->lead_byte = -1;
    const int child = process_block(ip, get_next_part(&ip->source), b.paragraph_open, depth + 1);
    ip->unicode_skip = unicodeSkip;
    ip->font = font;
    ip->lead_byte = -1;
    if (child & 2) {
        if (child & 1)
            P(ip)->cpp_paragraph_end(P(ip));
        open_paragraph(ip, b, b.alignment + 256);
    } else {
        b.paragraph_open = child & 1;
    }
}

} // namespace

void rtf_warning(internal_processor* ip, int level, const char* text)
{
    // once per document: a long document repeats the same unknown keyword thousands of times
    if (!ip->warned.insert(text).second)
        return;
    if (ip->observer != nullptr && ip->observer->cpp_warning != nullptr)
        ip->observer->cpp_warning(ip->observer, level, text);
}

int process_block(internal_processor* ip, rtf_part* part, int paragraphOpen, int depth)
{
    ++ip->blocks;
    P(ip)->cpp_attrstack_push(P(ip));
    // Tables: nothing sets the request yet, so these never open or close one.
    if (ip->table_request && !ip->in_table) {
        ip->in_table = 1;
        ip->row_open = ip->cell_open = ip->row_closed = ip->cell_closed = 0;
        P(ip)->cpp_attrstack_push(P(ip));
        P(ip)->cpp_table_begin(P(ip));
    } else if (!ip->table_request && ip->in_table) {
        close_table(ip);
    }
    Block b;
    b.paragraph_open = paragraphOpen;
    int* const enclosingState = ip->paragraph_state;
    ip->paragraph_state = &b.paragraph_open;
    bool closed = false;
    for (; part != nullptr && !closed; part = closed ? part : get_next_part(&ip->source)) {
        if (!ip->utf8_bytes.empty() && !continues_utf8(ip, part))
            flush_utf8(ip, b);
        if (b.after_par && part->kind != RTF_PART_GROUP_OPEN && part->kind != RTF_PART_GROUP_CLOSE &&
            !is_text(part, "pard"))
            open_paragraph(ip, b, b.alignment);
        switch (part->kind) {
        case RTF_PART_TEXT:
            handle_text(ip, b, part, depth);
            break;
        case RTF_PART_GROUP_OPEN:
            handle_group(ip, b, depth);
            break;
        case RTF_PART_GROUP_CLOSE:
            end_run(ip, b);
            closed = true;
            break;
        case RTF_PART_HEX:
            handle_hex(ip, b, part, depth);
            break;
        case RTF_PART_COMMAND:
            handle_keyword(ip, b, part, depth);
            break;
        default:
            break;
        }
        if (!closed)
            b.after_par = part->kind == RTF_PART_COMMAND && (is_text(part, "par") || is_text(part, "row"));
    }
    if (!closed) {
        flush_utf8(ip, b);
        end_run(ip, b);   // the end of input
    }
    P(ip)->cpp_attr_pop_all(P(ip));
    P(ip)->cpp_attrstack_drop(P(ip));
    ip->paragraph_state = enclosingState;
    --ip->blocks;
    return (b.paragraph_open ? 1 : 0) | (b.bullet ? 2 : 0);
}

void rtf_process(__source* source, __processor* processor, __observer* observer)
{
    internal_processor ip;
    ip.processor = processor;
    ip.observer = observer;
    ip.source.source = source;
    ip.source.observer = observer;
    processor->cpp_begin(processor);
    const int result = process_block(&ip, get_next_part(&ip.source), 0, 0);
    if (result & 1)
        processor->cpp_paragraph_end(processor);
    if (ip.in_table)
        close_table(&ip);
    processor->cpp_end(processor);
    release_source(&ip.source);
}

// ---------------------------------------------------------------- text helpers

std::string rtf_code_point_to_utf8(std::uint32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF)
            return out;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string rtf_codepage_name(int codepage)
{
    // the Macintosh code pages have names of their own
    switch (codepage) {
    case 10000: return "MACINTOSH";
    case 10007: return "MAC-CYRILLIC";
    case 10017: return "MACUKRAINIAN";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    default: return "CP" + std::to_string(codepage);
    }
}

int rtf_charset_codepage(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 78: return 10001;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

int rtf_current_codepage(const internal_processor* ip)
{
    const auto found = ip->font_codepages.find(ip->font >= 0 ? ip->font : ip->default_font);
    return found != ip->font_codepages.end() ? found->second : ip->codepage;
}

bool rtf_is_lead_byte(unsigned char byte, int codepage)
{
    switch (codepage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    case 1361: return byte >= 0x84 && byte <= 0xF9;
    default: return false;
    }
}

std::uint32_t rtf_codepage_pair(unsigned char lead, unsigned char trail, int codepage)
{
    constexpr std::uint32_t kNone = 0xFFFD;
    // each pair converted once per code page: a note repeats its characters
    thread_local std::map<std::pair<int, int>, std::uint32_t> known;
    const std::pair<int, int> key{codepage, lead << 8 | trail};
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    std::uint32_t code = kNone;
    iconv_t cd = iconv_open("UTF-32LE", rtf_codepage_name(codepage).c_str());
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        unsigned char out[4] = {};
        char* inp = in;
        char* outp = reinterpret_cast<char*>(out);
        size_t inLeft = 2;
        size_t outLeft = 4;
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 && outLeft == 0)
            code = std::uint32_t(out[0]) | std::uint32_t(out[1]) << 8 | std::uint32_t(out[2]) << 16 |
                   std::uint32_t(out[3]) << 24;
        iconv_close(cd);
    }
    known.emplace(key, code);
    return code;
}

namespace {

// The upper half of one code page, converted once: a document decodes byte by byte.
struct CodePageTable {
    int codepage = 1252;
    std::uint32_t high[128] = {};
};

void fill_table(CodePageTable& table, int codepage)
{
    table.codepage = codepage;
    for (int i = 0; i < 128; ++i)
        table.high[i] = i < 32 ? kWindows1252High[i] : std::uint32_t(0x80 + i);
    if (codepage == 1252 || codepage <= 0 || codepage >= 100000)
        return;
    iconv_t cd = iconv_open("UTF-32LE", rtf_codepage_name(codepage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return;   // Windows-1252 for a code page this system cannot convert
    for (int i = 0; i < 128; ++i) {
        char in = static_cast<char>(0x80 + i);
        unsigned char out[4] = {};
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = 4;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // the code pages with combining marks hold a letter back until the flush
        const bool done = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) &&
                          iconv(cd, nullptr, nullptr, &outp, &outLeft) != static_cast<size_t>(-1);
        if (done && outLeft == 0)
            table.high[i] = std::uint32_t(out[0]) | std::uint32_t(out[1]) << 8 | std::uint32_t(out[2]) << 16 |
                            std::uint32_t(out[3]) << 24;
    }
    iconv_close(cd);
}

} // namespace

std::uint32_t rtf_codepage_char(unsigned char byte, int codepage)
{
    if (byte < 0x80)
        return byte;
    // one table per code page met: the fonts of a document may switch between code pages often
    thread_local std::map<int, CodePageTable> tables;
    auto found = tables.find(codepage);
    if (found == tables.end()) {
        if (tables.size() >= 64)
            tables.clear();   // a document naming code page after code page
        found = tables.emplace(codepage, CodePageTable{}).first;
        fill_table(found->second, codepage);
    }
    return found->second.high[byte - 0x80];
}

std::string rtf_escaped_bytes_to_utf8(const std::string& bytes, int codepage)
{
    if (codepage == kRtfUtf8CodePage)
        return rtf_bytes_to_utf8(bytes, codepage);
    std::string out;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (rtf_is_lead_byte(s[i], codepage) && i + 1 < bytes.size()) {
            out += rtf_code_point_to_utf8(rtf_codepage_pair(s[i], s[i + 1], codepage));
            ++i;
        } else {
            out += rtf_code_point_to_utf8(rtf_codepage_char(s[i], codepage));
        }
    }
    return out;
}

std::string rtf_bytes_to_utf8(const std::string& bytes, int codepage)
{
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // a well-formed UTF-8 sequence is kept as it is
        size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool valid = len != 0 && i + len <= n;
        std::uint32_t code = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; valid && k < len; ++k) {
            valid = (s[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (valid) {
            const std::uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
            valid = code >= least && code < 0x110000 && !(code >= 0xD800 && code <= 0xDFFF);
        }
        if (valid) {
            out.append(bytes, i, len);
            i += len;
        } else {
            out += rtf_code_point_to_utf8(rtf_codepage_char(c, codepage));
            ++i;
        }
    }
    return out;
}
