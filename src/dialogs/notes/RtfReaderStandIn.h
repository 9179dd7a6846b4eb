#pragma once
// TODO: stand-in for the RTF reader and its converter into the rich-text control's XML form; the
// full reader (tokeniser, block processor, keyword table, attribute, font, colour and style
// tables, pictures) replaces it under the same names. This one keeps the plain text only:
// paragraphs, tabs, escaped characters, "\'hh" and raw bytes read as Windows-1252, "\uN"
// characters; destination groups (font, colour and style tables, document info, pictures, "\*"
// groups) are skipped and character formatting is dropped.
//
// Use, as the reader's callers do: make a source over the RTF bytes, a converter over the output
// stream and a logger, take their reader-side handles (internal_init) and run rtf_process; the
// output is one "richtext" document that wxRichTextXMLHandler loads.
#include <iosfwd>
#include <string>
#include <wx/stream.h>

namespace format {

// Where the reader takes its bytes from.
class source
{
public:
    virtual ~source() = default;
    // Fills at most size bytes; returns how many were delivered (0 at the end).
    virtual int read(char* buffer, int size) = 0;
    source* internal_init() { return this; }
};

// Where the reader sends its diagnostics.
class observer
{
public:
    virtual ~observer() = default;
    virtual void debug(const char* text) = 0;
    virtual void warning(int level, const char* text) = 0;
    virtual void error(int level, const char* text) = 0;
    observer* internal_init() { return this; }
};

// What the reader reports the document to, event by event.
class processor
{
public:
    // The special characters the reader reports through print_char (the others arrive as text).
    enum special_characters { tab = 25 };

    virtual ~processor() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
    virtual void paragraph_start(int style) = 0;
    virtual void paragraph_end() = 0;
    virtual void text_start() = 0;
    virtual void text_end() = 0;
    // Text bytes in the document's code page.
    virtual void print(const std::string& text) = 0;
    virtual void print_char(special_characters code) = 0;
    // A character given by its code point ("\uN"); true when it was written.
    virtual bool print_unicode(int code) = 0;
    processor* internal_init() { return this; }
};

namespace utils {

// A source over a standard input stream, read from its current position.
class stream_source : public source
{
public:
    explicit stream_source(std::istream& stream) : m_stream(stream) {}
    int read(char* buffer, int size) override;

private:
    std::istream& m_stream;
};

// An observer writing each message as one line with its kind in front.
class stream_logger : public observer
{
public:
    stream_logger(std::ostream& stream, bool debugOn, bool warningsOn, bool errorsOn)
        : m_stream(stream), m_debug(debugOn), m_warnings(warningsOn), m_errors(errorsOn)
    {
    }
    void debug(const char* text) override;
    void warning(int level, const char* text) override;
    void error(int level, const char* text) override;

private:
    void Write(const char* kind, const char* text);
    std::ostream& m_stream;
    bool m_debug;
    bool m_warnings;
    bool m_errors;
};

}   // namespace utils
}   // namespace format

// Writes the rich-text control's XML form of the reported document to a stream. Non-ASCII
// characters are written as character references, so the output is plain ASCII.
class CRTFToWxXML : public format::processor
{
public:
    explicit CRTFToWxXML(std::ostream& stream) : m_stream(stream) {}
    void begin() override;
    void end() override;
    void paragraph_start(int style) override;
    void paragraph_end() override;
    void text_start() override;
    void text_end() override;
    void print(const std::string& text) override;
    void print_char(special_characters code) override;
    bool print_unicode(int code) override;

private:
    void WriteCharacter(char32_t character);
    std::ostream& m_stream;
};

// Reads one RTF document from the source to its end and reports it to the processor.
void rtf_process(format::source* source, format::processor* processor, format::observer* observer);

// A toolkit input stream over a standard input stream it does not own.
class myStdInputStreamAdapter : public wxInputStream
{
public:
    explicit myStdInputStreamAdapter(std::istream& stream) : m_stream(stream) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    std::istream& m_stream;
};
