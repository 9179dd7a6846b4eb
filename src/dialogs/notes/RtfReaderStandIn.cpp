/*
 * Turns RTF bytes into wxRichText XML that keeps only text, paragraph breaks and tabs. rtf_process
 * reads the whole source into memory and hands it to PlainTextReader, which walks it once and
 * drives a processor through begin, paragraph, run and print calls, then end. CRTFToWxXML is such
 * a processor: it writes each call to its stream as it arrives, so the XML nests properly only if
 * the calls do. Warnings go to an optional observer and never stop the conversion.
 */
#include "dialogs/notes/RtfReaderStandIn.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <utility>
#include <vector>

namespace format::utils {

// Returns the number of bytes stored, which falls below size when the stream runs out and is 0
// when nothing is left or size is not positive.
int stream_source::read(char* buffer, int size)
{
    if (size <= 0)
        return 0;
    m_stream.read(buffer, size);
    return static_cast<int>(m_stream.gcount());
}

void stream_logger::Write(const char* kind, const char* text)
{
    // A null text prints as an empty message, but kind is streamed unchecked and must not be null.
    m_stream << kind << (text != nullptr ? text : "") << '\n';
    m_stream.flush();
}

void stream_logger::debug(const char* text)
{
    if (m_debug)
        Write("DEBUG   : ", text);
}

void stream_logger::warning(int, const char* text)
{
    if (m_warnings)
        Write("WARNING : ", text);
}

void stream_logger::error(int, const char* text)
{
    if (m_errors)
        Write("ERROR   : ", text);
}

}   // namespace format::utils

namespace {

// Windows-1252 in 0x80-0x9F; the undefined codes keep their value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80-0x9F needs the table; other bytes equal their code point. For example 0x95 takes entry
// 21 and gives 0x2022, the bullet.
char32_t FromWindows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kWindows1252High[byte - 0x80];
    return byte;
}

// Groups whose content is not document text.
bool IsDestination(const std::string& word)
{
    static const char* const names[] = {
        "fonttbl",   "colortbl", "stylesheet", "info",      "pict",     "header",    "footer",
        "headerl",   "headerr",  "footerl",    "footerr",   "listtable", "listoverridetable",
        "generator", "fldinst",  "object",     "objdata",   "rsidtbl",  "xmlnstbl",  "themedata",
        "latentstyles", "colorschememapping", "datastore", "filetbl", "revtbl", "footnote"};
    for (const char* name : names)
        if (word == name)
            return true;
    return false;
}

// Characters some keywords stand for, as Windows-1252 bytes.
int KeywordCharacter(const std::string& word)
{
    struct Entry {
        const char* word;
        int byte;
    };
    static const Entry entries[] = {{"bullet", 0x95}, {"emdash", 0x97}, {"endash", 0x96}, {"lquote", 0x91},
                                    {"rquote", 0x92}, {"ldblquote", 0x93}, {"rdblquote", 0x94}};
    for (const Entry& entry : entries)
        if (word == entry.word)
            return entry.byte;
    return -1;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class PlainTextReader
{
public:
    // The processor is used without a check, so it must not be null; the observer may be. Both are
    // borrowed and must outlive Run.
    PlainTextReader(std::string bytes, format::processor* processor, format::observer* observer)
        : m_bytes(std::move(bytes)), m_out(processor), m_log(observer)
    {
    }

    void Run()
    {
        if (!m_bytes.empty() && m_bytes.compare(0, 5, "{\\rtf") != 0 && m_log != nullptr)
            m_log->warning(0, "the text does not begin with {\\rtf");
        m_out->begin();
        // One flag per open group, the last for the current one. The bottom entry stands for the
        // level outside all groups and is never popped, so back() is always valid.
        std::vector<bool> skipping{false};
        size_t i = 0;
        while (i < m_bytes.size()) {
            const char c = m_bytes[i];
            if (c == '{') {
                // A nested group inherits the flag, so everything inside a skipped group stays
                // skipped; popping at the closing brace restores the outer state.
                skipping.push_back(skipping.back());
                ++i;
            } else if (c == '}') {
                if (skipping.size() > 1)
                    skipping.pop_back();
                else if (m_log != nullptr)
                    m_log->warning(0, "a group closes that was not opened");
                ++i;
            } else if (c == '\\') {
                i = Control(i + 1, skipping);
            } else {
                // Raw line breaks in the file are only layout; paragraphs come from control words
                // or from a backslash before a line break.
                if (c != '\r' && c != '\n' && !skipping.back())
                    Text(c == '\t' ? ' ' : c);
                ++i;
            }
        }
        if (skipping.size() > 1 && m_log != nullptr)
            m_log->warning(0, "the document ends inside a group");
        // Closes text that no paragraph break followed. Input ending in "\par" leaves nothing
        // open, so no extra empty paragraph appears.
        if (m_paragraphOpen || !m_pending.empty())
            EndParagraph();
        m_out->end();
    }

private:
    // One control word or symbol starting after its backslash; returns the position after it.
    size_t Control(size_t i, std::vector<bool>& skipping)
    {
        if (i >= m_bytes.size())
            return i;
        const char c = m_bytes[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            if (c == '\'') {
                // Two hex digits give one byte: "\'e9" is 14 * 16 + 9 = 233. Missing or bad digits
                // yield -1 and no text, yet the positions are still consumed, clamped to the end
                // of the input.
                const int high = i + 1 < m_bytes.size() ? HexValue(m_bytes[i + 1]) : -1;
                const int low = i + 2 < m_bytes.size() ? HexValue(m_bytes[i + 2]) : -1;
                if (high >= 0 && low >= 0 && !skipping.back())
                    Text(static_cast<char>(high * 16 + low));
                return std::min(i + 3, m_bytes.size());
            }
            // The symbol is consumed even here, so an escaped brace in a skipped group does not
            // disturb the group count.
            if (skipping.back())
                return i + 1;
            if (c == '*')
                skipping.back() = true;
            else if (c == '\\' || c == '{' || c == '}')
                Text(c);
            else if (c == '~')
                Text(static_cast<char>(0xA0));
            else if (c == '_')
                Text('-');
            else if (c == '\n' || c == '\r')
                EndParagraph();
            return i + 1;
        }
        std::string word;
        while (i < m_bytes.size() && std::isalpha(static_cast<unsigned char>(m_bytes[i])))
            word += m_bytes[i++];
        bool negative = false;
        bool hasParameter = false;
        long parameter = 0;
        if (i < m_bytes.size() && m_bytes[i] == '-') {
            negative = true;
            ++i;
        }
        while (i < m_bytes.size() && std::isdigit(static_cast<unsigned char>(m_bytes[i]))) {
            hasParameter = true;
            // Stops growth at seven digits, so the value fits a 32-bit long; further digits are
            // still consumed and do not leak into the text.
            if (parameter < 1000000)
                parameter = parameter * 10 + (m_bytes[i] - '0');
            ++i;
        }
        if (negative)
            parameter = -parameter;
        // A single space ends the control word and is not text; a second space would be.
        if (i < m_bytes.size() && m_bytes[i] == ' ')
            ++i;
        // Marks the rest of the current group as skipped, until its closing brace.
        if (IsDestination(word))
            skipping.back() = true;
        if (skipping.back())
            return i;
        if (word == "par" || word == "line") {
            EndParagraph();
        } else if (word == "tab") {
            // The tab is written as an element of its own beside the text runs, so the open run
            // must end first.
            CloseRun();
            OpenParagraph();
            m_out->print_char(format::processor::tab);
        } else if (word == "uc" && hasParameter) {
            m_fallbackLength = static_cast<int>(std::max(0L, parameter));
        } else if (word == "u" && hasParameter) {
            // Pending bytes must go out first to keep the order. OpenRun is still needed, because
            // Flush opens nothing when no bytes are pending.
            Flush();
            OpenRun();
            // The parameter is a signed 16-bit number, so larger codes arrive negative: -3913
            // becomes 61623.
            m_out->print_unicode(static_cast<int>(parameter < 0 ? parameter + 65536 : parameter));
            m_toSkip = m_fallbackLength;
        } else if (const int byte = KeywordCharacter(word); byte >= 0) {
            Text(static_cast<char>(byte));
        }
        return i;
    }

    // Counts characters, not source bytes, so a hex escape used as fallback takes up one skip.
    void Text(char byte)
    {
        if (m_toSkip > 0) {
            --m_toSkip;   // the fallback of a "\u" character
            return;
        }
        m_pending += byte;
    }

    void OpenParagraph()
    {
        if (!m_paragraphOpen) {
            m_out->paragraph_start(0);
            m_paragraphOpen = true;
        }
    }
    // Opens the paragraph before the run, and each at most once, so callers may call it freely
    // before printing.
    void OpenRun()
    {
        OpenParagraph();
        if (!m_runOpen) {
            m_out->text_start();
            m_runOpen = true;
        }
    }
    void Flush()
    {
        if (m_pending.empty())
            return;
        OpenRun();
        m_out->print(m_pending);
        m_pending.clear();
    }
    void CloseRun()
    {
        Flush();
        if (m_runOpen) {
            m_out->text_end();
            m_runOpen = false;
        }
    }
    // An empty paragraph still gets an (empty) text run, so it keeps its line.
    void EndParagraph()
    {
        OpenRun();
        CloseRun();
        m_out->paragraph_end();
        m_paragraphOpen = false;
        // Fallback characters not yet seen are no longer expected, so the next paragraph keeps its
        // first characters.
        m_toSkip = 0;
    }

    std::string m_bytes;
    format::processor* m_out;
    format::observer* m_log;
    // Windows-1252 bytes collected since the last Flush, so that a run of text is printed in one
    // call.
    std::string m_pending;
    bool m_paragraphOpen = false;
    bool m_runOpen = false;
    int m_fallbackLength = 1;
    int m_toSkip = 0;
};

}   // namespace

void CRTFToWxXML::begin()
{
    m_stream << "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n\t<paragraphlayout>\n";
}

void CRTFToWxXML::end() { m_stream << "\t</paragraphlayout>\n</richtext>\n"; }

// Styles 1, 2 and 3 write alignment 3, 2 and 4; any other value, such as the 0 that
// PlainTextReader passes, writes no attribute.
void CRTFToWxXML::paragraph_start(int style)
{
    m_stream << "\t\t<paragraph";
    if (style == 3)
        m_stream << " alignment=\"4\"";
    else if (style == 2)
        m_stream << " alignment=\"2\"";
    else if (style == 1)
        m_stream << " alignment=\"3\"";
    m_stream << ">\n";
}

void CRTFToWxXML::paragraph_end() { m_stream << "\t\t</paragraph>\n"; }

void CRTFToWxXML::text_start() { m_stream << "\t\t\t<text >"; }

void CRTFToWxXML::text_end() { m_stream << "</text>\n"; }

void CRTFToWxXML::print(const std::string& text)
{
    for (const char byte : text)
        WriteCharacter(FromWindows1252(static_cast<unsigned char>(byte)));
}

void CRTFToWxXML::print_char(special_characters code)
{
    if (code == tab)
        m_stream << "\t\t\t<symbol>9</symbol>\n";
}

bool CRTFToWxXML::print_unicode(int code)
{
    // Zero, surrogate halves and values beyond Unicode's range write nothing, since XML cannot
    // represent them as characters.
    if (code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
        WriteCharacter(static_cast<char32_t>(code));
    return true;
}

// Keeps the output pure ASCII, whatever encoding the stream's consumer assumes: markup characters
// are escaped and anything from 0x80 up becomes a decimal reference, so 0x2022 is written as
// "&#8226;".
void CRTFToWxXML::WriteCharacter(char32_t character)
{
    if (character == '&')
        m_stream << "&amp;";
    else if (character == '<')
        m_stream << "&lt;";
    else if (character == '>')
        m_stream << "&gt;";
    else if (character < 0x20 && character != '\t')
        return;   // not allowed in XML
    else if (character < 0x80)
        m_stream << static_cast<char>(character);
    else
        m_stream << "&#" << static_cast<unsigned long>(character) << ';';
}

void rtf_process(format::source* source, format::processor* processor, format::observer* observer)
{
    // Without a processor nothing is read. A null source is treated as empty input and still
    // produces begin and end.
    if (processor == nullptr)
        return;
    std::string bytes;
    if (source != nullptr) {
        char buffer[256];
        for (int count; (count = source->read(buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<size_t>(count));
            // A short read is taken as the end of the source, which saves a further call.
            if (count < static_cast<int>(sizeof buffer))
                break;
        }
    }
    PlainTextReader(std::move(bytes), processor, observer).Run();
}

size_t myStdInputStreamAdapter::OnSysRead(void* buffer, size_t size)
{
    m_stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    const auto count = static_cast<size_t>(m_stream.gcount());
    // The error is set only when no byte arrived. A short last block therefore counts as success,
    // and the following call reports the end.
    if (count == 0)
        m_lasterror = m_stream.eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
    return count;
}
