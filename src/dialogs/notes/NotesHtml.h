#pragma once
// Writes a rich-text XML document as an HTML file through the toolkit's HTML writer, the page
// titled `title` (escaped). False when the document does not load or the file is not written; an
// empty document gives an empty page.
#include <wx/string.h>

class wxOutputStream;
class wxRichTextBuffer;

bool WriteRichXmlAsHtml(const wxString& richXml, const wxString& path, const wxString& title);

// The rich-text XML document of a note text that is RTF ("{\rtf1" ...), through the RTF reader.
wxString RtfNoteToRichXml(const wxString& rtf);

// Writes the buffer as the toolkit's XML handler writes it, in time linear in its size (the
// toolkit's writer reaches every run of a paragraph, and every paragraph, by counting from the
// first one). False when the stream is not writable.
bool SaveRichTextXml(wxRichTextBuffer& buffer, wxOutputStream& stream);
