// The frame's export of every note of the map: each kind of note text a map holds (RTF from
// older maps, plain text, the editor's rich-text document) comes out in the page as the text the
// user reads, as the notes list's export writes it.
#include <cstdio>
#include <wx/filedlg.h>
#include "FrameDriving.h"
#include "dialogs/notes/NotesHtml.h"
#include "items/landmass/LandmassItem.h"

namespace {

// The text of the page's body as an HTML reader finds it.
std::string BodyText(const wxString& path)
{
    std::string text;
    const std::string command = "xmllint --html --xpath 'string(//body)' '" + path.utf8_string() + "' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

CNotesProperties Note(const wxString& title, const wxString& text)
{
    CNotesProperties note;
    note.m_title = title;
    note.m_text = text;
    return note;
}

} // namespace

TEST_F(MapFrameFixture, MapNotesExportWritesRtfNotesAsTheirText)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 700);
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(doc->DocVarsGetPointer()->m_landmasses.empty());
    CLandmassItem* land = doc->DocVarsGetPointer()->m_landmasses.front();
    land->AddNote(Note("Old Harbour", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Ships {\\b come} in.\\par Gulls.}"));
    land->AddNote(Note("Plain", "Fish & chips"));
    land->AddNote(Note("Styled", RtfNoteToRichXml("{\\rtf1 Old {\\i stones}.}")));

    const wxString path = m_folder + "/map-notes.html";
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8015);
        EXPECT_TRUE(script.messages.empty());
    }
    const std::string body = BodyText(path);
    EXPECT_EQ(body.find("rtf1"), std::string::npos) << body;
    EXPECT_EQ(body.find("fonttbl"), std::string::npos) << body;
    const size_t harbour = body.find("Old Harbour");
    const size_t ships = body.find("Ships come in.");
    const size_t gulls = body.find("Gulls.");
    const size_t plain = body.find("Plain");
    const size_t fish = body.find("Fish & chips");
    const size_t styled = body.find("Styled");
    const size_t stones = body.find("Old stones.");
    ASSERT_NE(harbour, std::string::npos) << body;
    EXPECT_LT(harbour, ships) << body;
    EXPECT_LT(ships, gulls) << body;
    EXPECT_LT(gulls, plain) << body;
    EXPECT_LT(plain, fish) << body;
    EXPECT_LT(fish, styled) << body;
    EXPECT_LT(styled, stones) << body;
    EXPECT_NE(stones, std::string::npos) << body;
}
