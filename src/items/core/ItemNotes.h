#pragma once
// How the combined notes of an item read a note kept as RTF ("{\rtf1" ...), as older maps keep
// them: the RTF reader belongs to the notes dialogs, above the items, so the program hands its
// conversion in before the notes are combined. It gives the note's rich-text XML document, or an
// empty text when the RTF does not read. Without one, such a note is joined as plain text.
#include <vector>
#include <wx/string.h>
#include "properties/annotation/NotesProperties.h"

using RtfNoteReader = wxString (*)(const wxString& rtf);
void SetRtfNoteReader(RtfNoteReader reader);

// A note's text as a rich-text document the exports can write and join, whatever it holds (a
// document, RTF read by the reader, a blank or plain text).
wxString NoteTextAsDocument(const wxString& text, RtfNoteReader reader);
// The notes joined into one document, each under its title on a page of its own.
wxString CombineNotes(const std::vector<CNotesProperties>& notes, RtfNoteReader reader);
