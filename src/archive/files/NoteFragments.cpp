#include "archive/files/NoteFragments.h"

namespace {

// The combined document without its root end tag: its first p - 1 characters, p being the
// position of its last "<" (the line feed before the end tag goes as well). A document whose
// only "<" opens it keeps nothing; one without "<" has no end tag and is kept whole.
wxString CutBeforeRootEnd(const wxString& document)
{
    const size_t last = document.rfind('<');
    if (last == wxString::npos)
        return document;
    return document.Left(last > 0 ? last - 1 : 0);
}

// The same cut made in place: the last "<" lies near the end, so the search costs little.
void CutBeforeRootEndInPlace(wxString& document)
{
    const size_t last = document.rfind('<');
    if (last != wxString::npos)
        document.Truncate(last > 0 ? last - 1 : 0);
}

} // namespace

wxString GetXMLFormatStart()
{
    return wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n");
}

wxString GetParaFormatStart()
{
    return wxS("<paragraphlayout textcolor=\"#000000\" fontpointsize=\"9\" fontfamily=\"70\" fontstyle=\"90\" "
               "fontweight=\"90\" fontunderlined=\"0\" fontface=\"Segoe UI\" alignment=\"1\" parspacingafter=\"10\" "
               "parspacingbefore=\"0\" linespacing=\"10\" margin-left=\"5,4098\" margin-right=\"5,4098\" "
               "margin-top=\"5,4098\" margin-bottom=\"5,4098\">\n"
               "<paragraph pagebreak=\"1\" fontpointsize=\"12\" fontfamily=\"70\" fontstyle=\"90\" fontweight=\"90\" "
               "fontunderlined=\"0\" fontface=\"Times New Roman\">\n"
               "<text fontpointsize=\"12\" fontfamily=\"70\" fontstyle=\"90\" fontweight=\"90\" fontunderlined=\"0\" "
               "fontface=\"Times New Roman\">");
}

wxString GetParaFormatEnd()
{
    return wxS("</text>\n</paragraph>\n</paragraphlayout>");
}

wxString EscapeNoteHeading(const wxString& heading)
{
    // The editor's reader drops one double quote at each end of a text, as its writer wraps texts
    // that start or end with a blank in them: so the heading is wrapped too.
    wxString out = wxS("\"");
    out.reserve(heading.length() + 2);
    for (wxUniChar c : heading) {
        switch (c.GetValue()) {
        case '&': out += wxS("&amp;"); break;
        case '<': out += wxS("&lt;"); break;
        case '>': out += wxS("&gt;"); break;
        case '"': out += wxS("&quot;"); break;
        case '\'': out += wxS("&apos;"); break;
        default: out += c; break;
        }
    }
    out += wxS("\"");
    return out;
}

wxString RemoveNoteDocumentHead(const wxString& document)
{
    const size_t open = document.find('<');
    if (open == wxString::npos)
        return document;
    const size_t first = document.find('>');
    if (first == wxString::npos)
        return document;
    const size_t second = document.find('>', first + 1);
    if (second == wxString::npos || second < open)
        return document;
    return document.Left(open) + document.Mid(second + 1);
}

wxString StartCombinedNotes(const wxString& heading, const wxString& note)
{
    return GetXMLFormatStart() + GetParaFormatStart() + EscapeNoteHeading(heading) + GetParaFormatEnd() +
           RemoveNoteDocumentHead(note);
}

wxString AddNoteToString(const wxString& combined, const wxString& heading, const wxString& note)
{
    return CutBeforeRootEnd(combined) + GetParaFormatStart() + EscapeNoteHeading(heading) + GetParaFormatEnd() +
           RemoveNoteDocumentHead(note);
}

wxString MergeCombinedNotes(const wxString& first, const wxString& second)
{
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    return CutBeforeRootEnd(first) + RemoveNoteDocumentHead(second);
}

void AppendNoteToString(wxString& combined, const wxString& heading, const wxString& note)
{
    CutBeforeRootEndInPlace(combined);
    combined += GetParaFormatStart();
    combined += EscapeNoteHeading(heading);
    combined += GetParaFormatEnd();
    combined += RemoveNoteDocumentHead(note);
}

void MergeCombinedNotesInto(wxString& first, const wxString& second)
{
    if (second.empty())
        return;
    if (first.empty()) {
        first = second;
        return;
    }
    CutBeforeRootEndInPlace(first);
    first += RemoveNoteDocumentHead(second);
}
