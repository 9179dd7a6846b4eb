#pragma once
// The fixed fragments of the rich-text editor's XML format from which an item's combined notes
// are built, and the two operations that join notes. Each note is a whole rich-text document;
// the combined document gives every note a heading paragraph that starts a new page.
#include <wx/string.h>

// The XML declaration and the root start tag, each ended by a line feed.
wxString GetXMLFormatStart();
// The start tags of the heading's paragraph layout, paragraph and text (no line feed after the
// last).
wxString GetParaFormatStart();
// The end tags of text, paragraph and paragraph layout, separated by line feeds.
wxString GetParaFormatEnd();

// The heading as the text of a rich-text element: XML character data ("&", "<", ">" and quotes
// escaped) between double quotes, which the editor's reader removes (keeping blanks and quotes
// at the heading's ends).
wxString EscapeNoteHeading(const wxString& heading);

// A note document without its XML declaration and root start tag: everything from its first "<"
// to its second ">" is removed. A document with no "<", or with fewer than two ">" after it,
// has no such head and is returned whole.
wxString RemoveNoteDocumentHead(const wxString& document);

// The combined document of one note: format start, the heading's paragraph, then the note's
// paragraphs.
wxString StartCombinedNotes(const wxString& heading, const wxString& note);

// The combined document with a further note appended under its heading: the combined document
// loses its root end tag (the last "<" and the one character before it onward), then come the
// heading's paragraph and the note without its head.
wxString AddNoteToString(const wxString& combined, const wxString& heading, const wxString& note);

// One document holding the paragraphs of both; when one is empty the other is returned unchanged.
wxString MergeCombinedNotes(const wxString& first, const wxString& second);

// The same two joins made in place on the combined document, for joining many notes or
// documents in a loop: each join costs the size of what is added, not of the whole document
// (building a new document per note makes the joining quadratic, and thousands of notes in a
// file would hang it).
void AppendNoteToString(wxString& combined, const wxString& heading, const wxString& note);
void MergeCombinedNotesInto(wxString& first, const wxString& second);
