#pragma once
// Writes a rich-text XML document as an HTML file through the toolkit's HTML writer. False when
// the document does not load or the file is not written; an empty document gives an empty page.
#include <wx/string.h>

bool WriteRichXmlAsHtml(const wxString& richXml, const wxString& path);

// The rich-text XML document of a note text that is RTF ("{\rtf1" ...), through the RTF reader.
wxString RtfNoteToRichXml(const wxString& rtf);
