// Rich-text note fragments and the joining of notes, checked by loading the results with the
// toolkit's rich-text XML handler.
#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include "archive/files/NoteFragments.h"

namespace {

// A note as the rich-text editor stores it: one paragraph per line of text.
wxString MakeNote(const wxString& text)
{
    wxRichTextBuffer buffer;
    buffer.AddParagraphs(text);
    wxRichTextXMLHandler handler;
    wxStringOutputStream out;
    EXPECT_TRUE(handler.SaveFile(&buffer, out));
    return out.GetString();
}

// The plain text of a rich-text XML document; fails the test when the document does not load.
wxString TextOf(const wxString& document)
{
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    wxStringInputStream in(document);
    EXPECT_TRUE(handler.LoadFile(&buffer, in)) << document;
    return buffer.GetText();
}

// A character above U+FFFF (musical symbol G clef).
const wxString Clef = wxString(wxUniChar(0x1D11E));

} // namespace

TEST(NoteFragmentsTest, FragmentsAreTheEditorsFormat)
{
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n",
              GetXMLFormatStart());
    EXPECT_EQ("<paragraphlayout textcolor=\"#000000\" fontpointsize=\"9\" fontfamily=\"70\" fontstyle=\"90\" "
              "fontweight=\"90\" fontunderlined=\"0\" fontface=\"Segoe UI\" alignment=\"1\" parspacingafter=\"10\" "
              "parspacingbefore=\"0\" linespacing=\"10\" margin-left=\"5,4098\" margin-right=\"5,4098\" "
              "margin-top=\"5,4098\" margin-bottom=\"5,4098\">\n"
              "<paragraph pagebreak=\"1\" fontpointsize=\"12\" fontfamily=\"70\" fontstyle=\"90\" fontweight=\"90\" "
              "fontunderlined=\"0\" fontface=\"Times New Roman\">\n"
              "<text fontpointsize=\"12\" fontfamily=\"70\" fontstyle=\"90\" fontweight=\"90\" fontunderlined=\"0\" "
              "fontface=\"Times New Roman\">",
              GetParaFormatStart());
    EXPECT_EQ("</text>\n</paragraph>\n</paragraphlayout>", GetParaFormatEnd());
}

TEST(NoteFragmentsTest, HeadingsAndNotesWithMarkupAndWideCharactersSurviveARoundTrip)
{
    const wxString heading1 = "Tower <north> & " + Clef;
    const wxString heading2 = "\"Gate\" 'A&B' < ";
    const wxString body1 = "First & <b>not bold</b> " + Clef;
    const wxString body2 = "Second";

    wxString combined = StartCombinedNotes(heading1, MakeNote(body1));
    combined = AddNoteToString(combined, heading2, MakeNote(body2));
    // the combined document is one well-formed rich-text document: the root is closed exactly
    // once, by the last note
    EXPECT_EQ(1, combined.Freq('?') / 2);
    EXPECT_EQ(wxString::npos, combined.find("</richtext>\n<"));
    EXPECT_EQ(heading1 + "\n" + body1 + "\n" + heading2 + "\n" + body2, TextOf(combined));

    // two combined documents merged hold all four paragraphs, in order
    const wxString other = StartCombinedNotes("Well " + Clef, MakeNote("Deep & dark"));
    EXPECT_EQ(heading1 + "\n" + body1 + "\n" + heading2 + "\n" + body2 + "\nWell " + Clef + "\nDeep & dark",
              TextOf(MergeCombinedNotes(combined, other)));
}

TEST(NoteFragmentsTest, MergeWithAnEmptyDocumentReturnsTheOtherUnchanged)
{
    const wxString doc = StartCombinedNotes("H", MakeNote("text"));
    EXPECT_EQ(doc, MergeCombinedNotes("", doc));
    EXPECT_EQ(doc, MergeCombinedNotes(doc, ""));
    EXPECT_EQ("", MergeCombinedNotes("", ""));
}

TEST(NoteFragmentsTest, MalformedDocumentsNeverUnderflowTheCuts)
{
    const wxString para = GetParaFormatStart() + "\"H\"" + GetParaFormatEnd();
    const struct {
        const char* combined;
        const char* note;
        const char* kept;       // what remains of the combined document
        const char* noteKept;   // what remains of the note
    } cases[] = {
        {"", "", "", ""},
        {"no markup", "plain text", "no markup", "plain text"},   // no "<": nothing to cut
        {"<richtext>", "<only one>", "", "<only one>"},           // "<" at 0; one ">" only
        {"<", "<", "", "<"},
        {"a<b", "x>y<z", "", "x>y<z"},                            // second ">" missing
        {"ab\n</r>", "<?x?>\n<r>\nbody</r>", "ab", "\nbody</r>"},
        {"a>b<c", "lead<a>b>tail", "a>", "leadtail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combined);
        EXPECT_EQ(wxString(c.kept) + para + c.noteKept, AddNoteToString(c.combined, "H", c.note));
        EXPECT_EQ(wxString(c.noteKept), RemoveNoteDocumentHead(c.note));
    }
    // the same cuts in a merge
    EXPECT_EQ("ab" + wxString("\nbody</r>"), MergeCombinedNotes("ab\n</r>", "<?x?>\n<r>\nbody</r>"));
    EXPECT_EQ("x>y<z", MergeCombinedNotes("<", "x>y<z"));
    EXPECT_EQ("no markupplain", MergeCombinedNotes("no markup", "plain"));
}

TEST(NoteFragmentsTest, TheInPlaceJoinsGiveWhatTheCopyingJoinsGive)
{
    const wxString full = StartCombinedNotes("H", MakeNote("text"));
    const wxString note = MakeNote("more " + Clef);
    const wxString documents[] = {"", "no markup", "<richtext>", "<", "a<b", "ab\n</r>", "a>b<c", full, note};
    for (const wxString& first : documents) {
        for (const wxString& second : documents) {
            SCOPED_TRACE(first + " | " + second);
            wxString appended = first;
            AppendNoteToString(appended, "T & " + Clef, second);
            EXPECT_EQ(AddNoteToString(first, "T & " + Clef, second), appended);
            wxString merged = first;
            MergeCombinedNotesInto(merged, second);
            EXPECT_EQ(MergeCombinedNotes(first, second), merged);
        }
    }
}

TEST(NoteFragmentsTest, HeadingsAreEscapedAsCharacterData)
{
    EXPECT_EQ("\"a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos; " + Clef + "\"",
              EscapeNoteHeading("a <b> & \"c\" 'd' " + Clef));
    EXPECT_EQ("\"plain\"", EscapeNoteHeading("plain"));
}
