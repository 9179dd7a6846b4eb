/*
 * Turns the callbacks of an RTF reader into the XML that the wxWidgets rich-text control loads,
 * writing straight to the stream as they arrive. Elements nest by call order: begin, then
 * paragraphs holding runs, then end, with print filling the run that text_start opened. Formatting
 * waits on the inherited attribute stack until text_start replays the top level through
 * enable_attr. Colours are looked up by order of registration, so they must be registered before a
 * run that uses them. Text from the document is escaped by RtfXmlEscape on its way out.
 */
#include "dialogs/notes/RTFToWxXML.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

const char kNamespace[] = "http://www.wxwidgets.org";
const char kBulletChar[] = "\xE2\xA6\x81";     // U+2981
const char kNoBreakSpace[] = "\xC2\xA0";

// The characters XML 1.0 allows: tab, line feed and carriage return are the only ones below 0x20,
// and surrogates, U+FFFE and U+FFFF are excluded. A single other one would make the whole document
// unreadable to an XML parser.
bool XmlChar(std::uint32_t c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c < 0x110000;
}

} // namespace

std::string RtfXmlEscape(const std::string& text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // The lead byte gives the length of the sequence: 0xE2 starts one of 3 bytes. A
        // continuation byte (0x80 to 0xBF) cannot start one and gives 0.
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > n) {
            ++i;   // not UTF-8: left out
            continue;
        }
        // Keeps the payload bits of the lead byte, and each continuation byte adds six more. C2 A9
        // gives 0x02, then (0x02 << 6) | 0x29 = 0xA9.
        std::uint32_t code = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool valid = true;
        for (size_t k = 1; valid && k < len; ++k) {
            valid = (s[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // The smallest code that needs this many bytes. Longer spellings of small codes are
        // refused: C0 80 decodes to 0, below 0x80.
        const std::uint32_t least = len == 1 ? 0 : len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (!valid || code < least || !XmlChar(code)) {
            // Only one byte is skipped, so good text after a broken sequence survives: in E2 41 42
            // the E2 goes and "AB" stays. The continuation bytes of a refused character are then
            // dropped one by one.
            ++i;
            continue;
        }
        switch (code) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            if (attribute)
                out += "&quot;";
            else
                out += '"';
            break;
        // The original bytes are copied, not re-encoded from the code.
        default: out.append(text, i, len); break;
        }
        i += len;
    }
    return out;
}

CRTFToWxXML::CRTFToWxXML(std::ostream& stream) : m_stream(stream) {}

void CRTFToWxXML::apply_default_style()
{
    attr_push_style(style::character, 0);
}

// Writes a complete element, so it belongs between runs and not inside an open one. The outer
// quotes are the pair the loader takes off: a lone quote is written as three and loads as one.
void CRTFToWxXML::own_run(const char* utf8)
{
    m_stream << "\t\t\t<text>\"" << RtfXmlEscape(utf8, false) << "\"</text>\n";
    m_paragraphFilled = true;
}

const std::string& CRTFToWxXML::colour_text(int index)
{
    // The index counts from 0 in order of registration. Anything outside the table gives the
    // default colour.
    if (index < 0 || static_cast<size_t>(index) >= m_colors.size())
        return m_defaultColor;
    html_color& colour = m_colors[static_cast<size_t>(index)];
    if (colour.text.empty()) {
        // Eight bytes hold "#", six hex digits and the closing null: 255, 128, 0 gives "#FF8000".
        char text[8];
        std::snprintf(text, sizeof(text), "#%02X%02X%02X", colour.r, colour.g, colour.b);
        colour.text = text;
    }
    // The reference points into m_colors, and a later register_color can move the entries. Callers
    // should copy the text, as enable_attr does.
    return colour.text;
}

void CRTFToWxXML::begin()
{
    m_stream << "<richtext version=\"1.0.0.0\" xmlns=\"" << kNamespace << "\">\n\t<paragraphlayout>\n";
}

void CRTFToWxXML::end()
{
    m_stream << "\t</paragraphlayout>\n</richtext>\n";
}

void CRTFToWxXML::paragraph_start(int style)
{
    m_stream << "\t\t<paragraph";
    // The numbers written are the toolkit's alignment values: 4 is justified, 2 centred and 3
    // right.
    if (style == 3) {
        m_stream << " alignment=\"4\"";
    } else if (style == 2) {
        m_stream << " alignment=\"2\"";
    } else if (style == 1) {
        m_stream << " alignment=\"3\"";
    } else {
        // The bullet level sits above the low eight bits. The alignments are compared with the
        // whole value, so a style of 258 is level 1 and its low bits are ignored.
        const int level = style >> 8;
        if (level != 0) {
            // Each level indents by 60 more, starting from 0: level 1 gives 0, level 3 gives 120.
            // A negative style gives a negative level, which is held at 0.
            const long long indent = static_cast<long long>(level) * 60 - 60;
            m_stream << " leftindent=\"" << (indent > 0 ? indent : 0) << "\" leftsubindent=\"60\" bulletstyle=\"512\""
                     << " bulletnumber=\"" << level << "\" bulletname=\"standard/circle\" liststyle=\"Bullet List 1\"";
        }
    }
    m_stream << ">\n";
    m_paragraphFilled = false;
}

void CRTFToWxXML::paragraph_end()
{
    // the toolkit's loader drops a paragraph without a run: an empty line keeps one
    if (!m_paragraphFilled)
        m_stream << "\t\t\t<text>\"\"</text>\n";
    m_stream << "\t\t</paragraph>\n";
}

void CRTFToWxXML::text_start()
{
    // The start tag stays open while the attributes are added and is closed after the loop.
    // Nothing but attributes may be written in between.
    m_stream << "\t\t\t<text ";
    m_written.clear();
    m_paragraphFilled = true;
    // Most recent first, one entry per kind. A copy: writing an attribute applies the default
    // character style, which may push onto the level being walked.
    const level* top = top_level();
    // With no level on the stack the run is written without attributes.
    if (top != nullptr) {
        const level entries = *top;
        std::vector<int> seen;
        // With entries (13, 12), (1, 0), (13, 10) the walk writes fontpointsize="10", then
        // fontweight, and skips the older size 12.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (std::find(seen.begin(), seen.end(), it->first) != seen.end())
                continue;
            seen.push_back(it->first);
            enable_attr(it->first, it->second, true);
        }
    }
    // The content goes between double quotes: the toolkit's loader takes off one pair around a
    // run's text, so a text that starts and ends with a quote, or with spaces, keeps them.
    m_stream << ">\"";
}

void CRTFToWxXML::text_end()
{
    m_stream << "\"</text>\n";
}

// What this writes fits only inside the start tag that text_start has open. The value counts for
// sizes, fonts and colours; the other kinds write a fixed text.
void CRTFToWxXML::enable_attr(int kind, int value, bool)
{
    apply_default_style();
    const char* name = nullptr;
    std::string text;
    if (kind == 1) {
        // the toolkit's bold weight: its loader takes the number as it stands, and the old code
        // 92 would load as a hairline weight
        name = "fontweight";
        text = "700";
    } else if (kind == 2) {
        name = "fontstyle";
        // 93 is the toolkit's number for italic.
        text = "93";
    } else if (kind >= 3 && kind <= 11) {
        // The control's attribute is just on or off, so all nine kinds come out the same.
        name = "fontunderlined";
        text = "1";
    } else if (kind == 12 || kind == 13) {
        // Both kinds share one attribute name. As text_start goes from newest to oldest, the more
        // recent of the two is the one written.
        name = "fontpointsize";
        text = std::to_string(value);
    } else if (kind == 14) {
        name = "fontface";
        if (!find_font(value, text))
            text = m_defaultFont;
    } else if (kind == 15 || kind == 16) {
        name = kind == 15 ? "textcolor" : "bgcolor";
        text = colour_text(value);
    }
    if (name == nullptr)
        return;
    // one attribute of a name per element: two underline kinds write it once
    for (const char* written : m_written)
        if (std::strcmp(written, name) == 0)
            return;
    // Storing the bare pointer works because every name is a string literal. The list is emptied
    // for each run by text_start.
    m_written.push_back(name);
    m_stream << name << "=\"" << RtfXmlEscape(text, true) << "\" ";
}

void CRTFToWxXML::print(const std::string& text)
{
    apply_default_style();
    m_stream << RtfXmlEscape(text, false);
}

void CRTFToWxXML::print_symbol(const std::string&)
{
    apply_default_style();
}

void CRTFToWxXML::print_forced_space()
{
    apply_default_style();
    own_run(kNoBreakSpace);
}

bool CRTFToWxXML::print_unicode(int)
{
    apply_default_style();
    return true;
}

void CRTFToWxXML::hyperlink(const std::string& text)
{
    apply_default_style();
    m_stream << "<a href='#'>" << RtfXmlEscape(text, false) << "</a>";
}

// Each case writes a whole element, so this too belongs between runs. Codes without a case leave
// the output unchanged.
void CRTFToWxXML::print_char(special_characters code)
{
    apply_default_style();
    switch (static_cast<int>(code)) {
    case 0: own_run(kBulletChar); break;
    case 1:
    case 2: own_run("\""); break;
    case 3:
    case 4:
    case 15:
        // A symbol element holds a character code as a number: 34 is the double quote, and 9
        // further down is the tab.
        m_stream << "\t\t\t<symbol>34</symbol>\n";
        m_paragraphFilled = true;
        break;
    case 5: own_run(kNoBreakSpace); break;
    case 13:
    case 14: own_run("-"); break;
    case 25:
        m_stream << "\t\t\t<symbol>9</symbol>\n";
        m_paragraphFilled = true;
        break;
    case 26:   // the toolkit's line break character
        m_stream << "\t\t\t<symbol>29</symbol>\n";
        m_paragraphFilled = true;
        break;
    // The plain character is passed, since own_run escapes it. Passing "&lt;" here would show
    // those four letters in the note.
    case 8: own_run("<"); break;
    case 9: own_run(">"); break;
    case 10: own_run("&"); break;
    case 11: own_run("\xC2\xA9"); break;        // copyright sign
    case 12: own_run("\xE2\x84\xA2"); break;    // trade mark sign
    default: break;   // dashes, paragraph marks and the rest write nothing
    }
}

void CRTFToWxXML::font_smaller_begin()
{
    apply_default_style();
    m_stream << "<small>";
}

void CRTFToWxXML::font_smaller_end()
{
    apply_default_style();
    m_stream << "</small>";
}

// The table methods keep no state: the nesting of table, row and cell is right only if the caller
// pairs and orders the calls.
void CRTFToWxXML::table_begin()
{
    apply_default_style();
    m_stream << "<table>";
}

void CRTFToWxXML::table_end()
{
    apply_default_style();
    m_stream << "</table>";
}

void CRTFToWxXML::table_cell_begin()
{
    apply_default_style();
    m_stream << "<td>";
}

void CRTFToWxXML::table_cell_end()
{
    apply_default_style();
    m_stream << "</td>";
}

void CRTFToWxXML::table_row_begin()
{
    apply_default_style();
    m_stream << "<tr>";
}

void CRTFToWxXML::table_row_end()
{
    apply_default_style();
    m_stream << "</tr>";
}

void CRTFToWxXML::title(const std::string& text)
{
    m_stream << "<title>" << RtfXmlEscape(text, false) << "</title>";
}

void CRTFToWxXML::keywords(const std::string& text)
{
    m_stream << "<keywords>" << RtfXmlEscape(text, false) << "</keywords>";
}

// These document details are accepted and dropped.
void CRTFToWxXML::author(const std::string&) {}
void CRTFToWxXML::summary(summary_categories, int) {}
void CRTFToWxXML::hyperlink_base(const std::string&) {}

format::image_mgr* CRTFToWxXML::image_begin(const format::image_descr&)
{
    apply_default_style();
    std::error_code error;
    // If the temporary folder cannot be found the path is empty, and the file name is then
    // relative to the current directory.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "vlt-rtf-picture-XXXXXX").string();
    // mkstemp creates the file and replaces the six X's in place, so pattern then holds the real
    // name. The descriptor is closed because only that name is passed on.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    ::close(fd);
    // The caller holds this object until it hands it back to image_end, which deletes it. A null
    // from a failed creation may be handed back too, as deleting null does nothing.
    return new format::utils::file_image_mgr(pattern);
}

void CRTFToWxXML::image_end(format::image_mgr* image)
{
    apply_default_style();
    delete image;
}

void CRTFToWxXML::register_color(unsigned char red, unsigned char green, unsigned char blue)
{
    html_color colour;
    colour.r = red;
    colour.g = green;
    colour.b = blue;
    // The position in the vector is the colour's index, so every table entry must be registered,
    // in order. The text stays empty until colour_text first needs it.
    m_colors.push_back(colour);
}

void CRTFToWxXML::image(const std::string& text)
{
    m_stream << "<img src='" << RtfXmlEscape(text, true) << "'>";
}
