#include "dialogs/notes/NotesHtml.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <iostream>
#include <sstream>
#include "dialogs/notes/RTFToWxXML.h"

namespace {

// The toolkit's HTML writer puts text out as it stands: "<Piers>" in a note would vanish into the
// page as an unknown tag. The text is escaped in the buffer before it is written.
void EscapeForHtml(wxRichTextCompositeObject* object)
{
    for (wxRichTextObject* child : object->GetChildren()) {
        if (auto* text = wxDynamicCast(child, wxRichTextPlainText)) {
            wxString escaped = text->GetText();
            escaped.Replace("&", "&amp;");
            escaped.Replace("<", "&lt;");
            escaped.Replace(">", "&gt;");
            text->SetText(escaped);
        } else if (auto* composite = wxDynamicCast(child, wxRichTextCompositeObject)) {
            EscapeForHtml(composite);
        }
    }
}

} // namespace

bool WriteRichXmlAsHtml(const wxString& richXml, const wxString& path)
{
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler reader;
    wxStringInputStream in(richXml);
    if (!richXml.empty() && !reader.LoadFile(&buffer, in))
        return false;
    EscapeForHtml(&buffer);
    wxRichTextHTMLHandler writer("HTML", "html", wxRICHTEXT_TYPE_HTML);
    return writer.SaveFile(&buffer, path);
}

wxString RtfNoteToRichXml(const wxString& rtf)
{
    std::stringstream in(rtf.utf8_string());
    std::stringstream out;
    format::utils::stream_source source(in);
    CRTFToWxXML converter(out);
    format::utils::stream_logger logger(std::cerr);
    rtf_process(source.internal_init(), converter.internal_init(), logger.internal_init());
    // through the toolkit's reader and writer, so that the document has the head and form of the
    // notes the editor saves (the combined exports cut documents by that form)
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    wxStringInputStream xml(wxString::FromUTF8(out.str()));
    if (!handler.LoadFile(&buffer, xml))
        return wxString();
    wxStringOutputStream saved(nullptr, wxConvUTF8);
    handler.SaveFile(&buffer, saved);
    return saved.GetString();
}
