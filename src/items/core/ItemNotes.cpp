// CItem: the item's notes joined into one rich-text document, each note under its title on a
// page of its own (exported with the notes of the whole map).
#include "items/core/ItemNotes.h"

#include "items/core/Item.h"
#include "archive/files/NoteFragments.h"

namespace {

RtfNoteReader g_rtfReader = nullptr;

const wxString kRootEnd = wxS("</richtext>");

// Whether the text is a rich-text document the joining can cut: the XML declaration and the
// root start tag (the head that is removed) first, the root end tag last. Anything else (a new
// note's single blank, plain text) is not.
bool IsNoteDocument(const wxString& text)
{
    const size_t open = text.find('<');
    if (open == wxString::npos || text.compare(open, 5, wxS("<?xml")) != 0)
        return false;
    const size_t first = text.find('>');
    if (first == wxString::npos)
        return false;
    const size_t second = text.find('>', first + 1);
    if (second == wxString::npos)
        return false;
    if (text.Mid(first + 1, second - first).Find(wxS("<richtext")) == wxNOT_FOUND)
        return false;
    wxString rest = text.Mid(second + 1);
    rest.Trim(true);
    return rest.EndsWith(kRootEnd);
}

} // namespace

// A document as it stands; RTF as the document the reader makes of it; a blank text as an empty
// document; other text as one paragraph holding it as character data. So the joined document
// keeps one root and stays well-formed whatever a note holds.
wxString NoteTextAsDocument(const wxString& text, RtfNoteReader reader)
{
    if (IsNoteDocument(text))
        return text;
    if (reader != nullptr && text.StartsWith(wxS("{\\rtf1"))) {
        const wxString document = reader(text);
        return IsNoteDocument(document) ? document : NoteTextAsDocument(wxString(), nullptr);
    }
    wxString body = text;
    body.Trim(true).Trim(false);
    wxString document = GetXMLFormatStart();
    if (!body.empty())
        document += wxS("<paragraphlayout>\n<paragraph>\n<text>") + EscapeNoteHeading(body) +
                    wxS("</text>\n</paragraph>\n</paragraphlayout>");
    document += wxS("\n") + kRootEnd;
    return document;
}

wxString CombineNotes(const std::vector<CNotesProperties>& notes, RtfNoteReader reader)
{
    if (notes.empty())
        return wxString();
    wxString combined = StartCombinedNotes(notes.front().m_title, NoteTextAsDocument(notes.front().m_text, reader));
    for (size_t i = 1; i < notes.size(); ++i)
        AppendNoteToString(combined, notes[i].m_title, NoteTextAsDocument(notes[i].m_text, reader));
    return combined;
}

void SetRtfNoteReader(RtfNoteReader reader)
{
    g_rtfReader = reader;
}

wxString CItem::GetAllNotesCombined()
{
    return CombineNotes(notes, g_rtfReader);
}
