#include "dialogs/notes/NotesHtml.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/ffile.h>
#include <wx/sstream.h>
#include <iostream>
#include <sstream>
#include <typeinfo>
#include "dialogs/notes/RTFToWxXML.h"

namespace {

wxString EscapedHtml(wxString text)
{
    text.Replace("&", "&amp;");
    text.Replace("<", "&lt;");
    text.Replace(">", "&gt;");
    return text;
}

// The toolkit's HTML writer puts text out as it stands: "<Piers>" in a note would vanish into the
// page as an unknown tag. The text is escaped in the buffer before it is written.
void EscapeForHtml(wxRichTextCompositeObject* object)
{
    for (wxRichTextObject* child : object->GetChildren()) {
        if (auto* text = dynamic_cast<wxRichTextPlainText*>(child)) {
            text->SetText(EscapedHtml(text->GetText()));
        } else if (auto* composite = dynamic_cast<wxRichTextCompositeObject*>(child)) {
            EscapeForHtml(composite);
        }
    }
}

// One object as the toolkit writes it. Paragraphs and plain layout boxes are written here, their
// children in order; every other object (runs, pictures, tables, fields) by the toolkit.
void ExportObject(wxOutputStream& stream, wxRichTextObject& object, int indent, wxRichTextXMLHandler& handler)
{
    const std::type_info& type = typeid(object);
    auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(&object);
    const bool walked = type == typeid(wxRichTextParagraph) || type == typeid(wxRichTextParagraphLayoutBox) ||
                        type == typeid(wxRichTextBuffer);
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(&object);
    if (!walked || composite == nullptr) {
        handler.ExportXML(stream, object, indent);
        return;
    }
    wxRichTextXMLHelper& helper = handler.GetHelper();
    const wxString name = object.GetXMLNodeName();
    helper.OutputIndentation(stream, indent);
    helper.OutputString(stream, "<" + name);
    wxString style = wxRichTextXMLHelper::AddAttributes(&object, true);
    if (box != nullptr && box->GetPartialParagraph())
        style << " partialparagraph=\"true\"";
    helper.OutputString(stream, style + ">");
    if (object.GetProperties().GetCount() > 0)
        helper.WriteProperties(stream, object.GetProperties(), indent);
    for (wxRichTextObject* child : composite->GetChildren())
        ExportObject(stream, *child, indent + 1, handler);
    helper.OutputIndentation(stream, indent);
    helper.OutputString(stream, "</" + name + ">");
}

} // namespace

bool SaveRichTextXml(wxRichTextBuffer& buffer, wxOutputStream& stream)
{
    // the flags and encoding of the handler the program registered, when there is one
    wxRichTextXMLHandler handler;
    if (auto* registered = dynamic_cast<wxRichTextXMLHandler*>(wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML))) {
        handler.SetFlags(registered->GetFlags());
        handler.SetEncoding(registered->GetEncoding());
    }
    // a style sheet is written the toolkit's way, with the rest
    if (buffer.GetStyleSheet() != nullptr && (handler.GetFlags() & wxRICHTEXT_HANDLER_INCLUDE_STYLESHEET))
        return handler.SaveFile(&buffer, stream);
    if (!stream.IsOk())
        return false;
    wxRichTextXMLHelper& helper = handler.GetHelper();
    helper.SetupForSaving(handler.GetEncoding());
    helper.SetFlags(handler.GetFlags());
    helper.OutputString(stream, wxString::Format("<?xml version=\"1.0\" encoding=\"%s\"?>\n", helper.GetFileEncoding()));
    helper.OutputString(stream, "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">");
    ExportObject(stream, buffer, 1, handler);
    helper.OutputString(stream, "\n</richtext>");
    helper.OutputString(stream, "\n");
    return stream.IsOk();
}

bool WriteRichXmlAsHtml(const wxString& richXml, const wxString& path, const wxString& title)
{
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler reader;
    wxStringInputStream in(richXml);
    if (!richXml.empty() && !reader.LoadFile(&buffer, in))
        return false;
    EscapeForHtml(&buffer);
    wxRichTextHTMLHandler writer("HTML", "html", wxRICHTEXT_TYPE_HTML);
    // the toolkit's page has an empty head: the title goes into it before the file is written,
    // after the page's encoding, which readers otherwise guess (a Western browser as Windows-1252)
    wxStringOutputStream page(nullptr, wxConvUTF8);
    if (!writer.SaveFile(&buffer, page))
        return false;
    wxString html = page.GetString();
    const wxString titled = "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                            "<title>" + EscapedHtml(title) + "</title>";
    if (!html.Replace("<head>", titled, false))
        return false;
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(html, wxConvUTF8) && file.Close();
}

wxString RtfNoteToRichXml(const wxString& rtf)
{
    std::stringstream in(rtf.utf8_string());
    std::stringstream out;
    format::utils::stream_source source(in);
    CRTFToWxXML converter(out);
    format::utils::stream_logger logger(std::cerr);
    rtf_process(source.internal_init(), converter.internal_init(), logger.internal_init());
    // through the toolkit's reader and the writer of the editor, so that the document has the
    // head and form of the notes the editor saves (the combined exports cut documents by that form)
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    wxStringInputStream xml(wxString::FromUTF8(out.str()));
    if (!handler.LoadFile(&buffer, xml))
        return wxString();
    wxStringOutputStream saved(nullptr, wxConvUTF8);
    SaveRichTextXml(buffer, saved);
    return saved.GetString();
}
