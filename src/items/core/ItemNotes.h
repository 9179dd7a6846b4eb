#pragma once
// How the combined notes of an item read a note kept as RTF ("{\rtf1" ...), as older maps keep
// them: the RTF reader belongs to the notes dialogs, above the items, so the program hands its
// conversion in before the notes are combined. It gives the note's rich-text XML document, or an
// empty text when the RTF does not read. Without one, such a note is joined as plain text.
#include <wx/string.h>

using RtfNoteReader = wxString (*)(const wxString& rtf);
void SetRtfNoteReader(RtfNoteReader reader);
