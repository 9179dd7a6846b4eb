/*
 * Runs RTF text through the reader at three depths and flattens each run to strings, so a test can
 * compare a whole run with one literal. Parts pulls tokens one at a time, Events parses into a
 * Recorder, and Convert sends the document through CRTFToWxXML into a string stream. These three
 * build their source and sink locally and use a local Messages when the caller passes null, so
 * nothing carries over between calls. LoadsAsRichText differs: the handler it registers stays in
 * wxRichTextBuffer's static list after it returns.
 */
#include "RtfTestSupport.h"

#include <cstdio>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include "dialogs/notes/StdInputStreamAdapter.h"

int TextSource::read(char* buffer, int size)
{
    // A request is cut to what is left: ten characters read in fours give 4, 4, 2 and then 0.
    const size_t n = std::min(static_cast<size_t>(size), m_text.size() - m_at);
    m_text.copy(buffer, n, m_at);
    m_at += n;
    // The zero at the end of the text is logged as well, so reads counts calls and not just calls
    // that gave data.
    reads.push_back(static_cast<int>(n));
    return static_cast<int>(n);
}

void Messages::warning(int level, const char* text)
{
    lines.push_back(std::to_string(level) + ":" + text);
}

void Messages::error(int level, const char* text)
{
    // The prefix keeps an error apart from a warning of the same level: "error 2:x" against "2:x".
    lines.push_back("error " + std::to_string(level) + ":" + text);
}

std::vector<std::string> Parts(const std::string& rtf, Messages* messages)
{
    TextSource source(rtf);
    Messages none;
    internal_source s;
    s.source = source.internal_init();
    s.observer = (messages != nullptr ? messages : &none)->internal_init();
    std::vector<std::string> parts;
    while (rtf_part* part = get_next_part(&s)) {
        const std::string& text = part->text.text;
        switch (part->kind) {
        case RTF_PART_GROUP_OPEN: parts.push_back("{"); break;
        case RTF_PART_GROUP_CLOSE: parts.push_back("}"); break;
        case RTF_PART_HEX: parts.push_back("'" + text); break;
        case RTF_PART_COMMAND:
            // The parentheses appear only for a given parameter, so a bare \b and \b0 stay
            // distinct as "\b" and "\b(0)".
            parts.push_back("\\" + text + (part->has_param ? "(" + std::to_string(part->param) + ")" : ""));
            break;
        default: parts.push_back(text); break;
        }
    }
    release_source(&s);
    return parts;
}

void Recorder::attr_push(int kind, int value)
{
    // The stack is kept up whether or not attributes is set; the flag gates the log alone.
    attributes_stack::attr_push(kind, value);
    if (attributes)
        events.push_back("push(" + std::to_string(kind) + "," + std::to_string(value) + ")");
}

void Recorder::attr_pop(int kind)
{
    attributes_stack::attr_pop(kind);
    if (attributes)
        events.push_back("pop(" + std::to_string(kind) + ")");
}

void Recorder::attr_remove(const int* kinds, int count)
{
    attributes_stack::attr_remove(kinds, count);
    if (attributes)
        events.push_back("remove");
}

void Recorder::attr_push_style(style::types type, int number)
{
    // Logged before the base call, unlike the other attribute events, so that pushes made through
    // attr_push during that call would follow it in the log.
    if (attributes)
        events.push_back("pushstyle(" + std::to_string(int(type)) + "," + std::to_string(number) + ")");
    attributes_stack::attr_push_style(type, number);
}

void Recorder::register_style(const style& s)
{
    attributes_stack::register_style(s);
    events.push_back("style(" + std::to_string(int(s.type)) + "," + std::to_string(s.number) + "," +
                     std::to_string(s.bold) + "," + std::to_string(s.italic) + "," + std::to_string(s.font_size) +
                     "," + s.name + ")");
}

void Recorder::register_font(int number, const char* name)
{
    fonts_stack::register_font(number, name);
    events.push_back("font(" + std::to_string(number) + "," + name + ")");
}

void Recorder::register_color(unsigned char r, unsigned char g, unsigned char b)
{
    // The unsigned char values promote to int here, so 255 is logged as "255" and not as a
    // character.
    events.push_back("color(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")");
}

void Recorder::charset(int code)
{
    events.push_back("charset(" + std::to_string(code) + ")");
}

void Recorder::codepage(int number)
{
    events.push_back("codepage(" + std::to_string(number) + ")");
}

void Recorder::paragraph_start(int style)
{
    events.push_back("ps(" + std::to_string(style) + ")");
}

void Recorder::print_char(special_characters code)
{
    events.push_back("char(" + std::to_string(int(code)) + ")");
}

namespace {

// Writes into the Recorder's own event list through a reference, so a sink must not outlive its
// Recorder.
class HexSink : public format::image_mgr
{
public:
    explicit HexSink(std::vector<std::string>& events) : m_events(events) {}
    void put(const unsigned char* bytes, int count) override
    {
        std::string hex;
        char digits[3];
        for (int i = 0; i < count; ++i) {
            std::snprintf(digits, sizeof(digits), "%02x", bytes[i]);
            hex += digits;
        }
        // One event for each call, so the log also shows how the data was split: bytes 1 and 171
        // in one call give "put(01ab)".
        m_events.push_back("put(" + hex + ")");
    }

private:
    std::vector<std::string>& m_events;
};

} // namespace

format::image_mgr* Recorder::image_begin(const format::image_descr& image)
{
    events.push_back("img(" + std::to_string(image.width) + "," + std::to_string(image.height) + "," +
                     std::to_string(image.type) + ")");
    // Ownership passes to the caller until image_end deletes the sink.
    return new HexSink(events);
}

void Recorder::image_end(format::image_mgr* image)
{
    events.push_back("imgend");
    delete image;
}

std::string Events(const std::string& rtf, Messages* messages, bool attributes)
{
    TextSource source(rtf);
    Recorder recorder;
    recorder.attributes = attributes;
    Messages none;
    // Constructing the reader does the whole parse, which is why attributes is set before it and
    // the events are read straight after.
    const format::parsers::rtf reader(source, recorder, messages != nullptr ? *messages : none);
    std::string joined;
    for (const std::string& event : recorder.events)
        joined += (joined.empty() ? "" : "|") + event;
    return joined;
}

std::string Convert(const std::string& rtf, Messages* messages)
{
    std::stringstream in(rtf);
    std::stringstream out;
    format::utils::stream_source source(in);
    CRTFToWxXML converter(out);
    Messages none;
    rtf_process(source.internal_init(), converter.internal_init(),
                (messages != nullptr ? *messages : none).internal_init());
    // Read while the converter is still alive, so the XML has to be complete when rtf_process
    // returns.
    return out.str();
}

bool LoadsAsRichText(const std::string& xml, std::string* text)
{
    // The handler list is static and owns its entries; the check keeps repeated calls from adding
    // another handler.
    if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
    std::stringstream in(xml);
    myStdInputStreamAdapter input(in);
    wxRichTextBuffer buffer;
    const bool loaded = buffer.LoadFile(input, wxRICHTEXT_TYPE_XML);
    // Filled even when loading failed, so callers should look at the result first.
    if (text != nullptr)
        *text = buffer.GetText().utf8_string();
    return loaded;
}
