// RTF documents as word processors write them, opened in the note editor: pictures whose
// properties come in nested groups, optional destinations, line breaks, tables, field results,
// bold set around nested groups, Macintosh text, a font size no font can have; the code pages the
// reader names, and one warning per unknown keyword per document.
#include <iconv.h>
#include <fstream>
#include <sstream>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include "dialogs/DialogTestSupport.h"
#include "RtfTestSupport.h"
#include "VltPaths.h"
#include "app/AssertionLog.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "dialogs/notes/NotesHtml.h"
#include "dialogs/notes/StdInputStreamAdapter.h"

namespace {

using RtfDocumentsTest = DialogTest;

std::string NoteFixture(const std::string& name)
{
    std::ifstream in(std::string(VLT_TEST_DATA_DIR) + "/notes/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens the note editor on the RTF and runs the look while it is shown; then cancels.
void OpenNoteAndLook(const std::string& rtf, const std::function<void(wxRichTextCtrl*)>& look)
{
    CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                         wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    CNotesProperties note;
    note.m_title = "Note";
    note.m_text = wxString::FromUTF8(rtf);
    dialog.SetNoteProperties(note);
    RunModal(&dialog, [&] {
        look(dialog.Editor());
        ClickOn(dialog.FindWindow(9022));
    });
}

wxString ShownText(const std::string& rtf)
{
    wxString shown;
    OpenNoteAndLook(rtf, [&](wxRichTextCtrl* editor) { shown = editor->GetValue(); });
    return shown;
}

} // namespace

TEST_F(RtfDocumentsTest, WordProcessorDocumentsShowTheirText)
{
    struct Case {
        const char* fixture;
        const char* shown;   // UTF-8
    };
    const Case cases[] = {
        // the picture group is one unit: its properties and its data print nothing
        {"picture-nested-groups.rtf", "Before after"},
        // optional destinations the reader does not know are skipped whole
        {"listtable-bookmarks.rtf", "Heading"},
        // the editor's line break character
        {"line-break.rtf", "Elle ouvrit la porte\x1D" "Les enfants"},
        {"table-cells.rtf", "one\ttwo\nthree"},
        {"field-result.rtf", "See click here now."},
        {"nested-bold.rtf", "Bold nested tail"},
        {"mac-roman.rtf", "caf\xC3\xA9, l\xE2\x80\x99" "ami"},
        // characters beyond the first 65,536 come as two "\\uN", one per half of the pair
        {"emoji-surrogates.rtf", "Smile \xF0\x9F\x98\x80 and \xF0\xA0\x80\x80 rare"},
        // 8-bit text in the code page of its font's character set, one byte a character or two
        {"wordpad-cyrillic-font.rtf", "Hello \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, caf\xC3\xA9"},
        {"wordpad-japanese-font.rtf", "Tokyo \xE6\x9D\xB1\xE4\xBA\xAC station"},
        // second bytes that read as the bullet escape B7 and as an escaped backslash
        {"japanese-code-page.rtf", "\xE6\x9D\xB1\xE4\xBA\xAC \xE3\x81\x99\xE3\x82\xBD"},
        {"korean-default-font.rtf", "Seoul \xEC\x84\x9C\xEC\x9A\xB8"},
        // a stray zero byte, as a damaged file may hold, is dropped and the text after it kept
        {"stray-nul.rtf", "Beforeafter, and more"},
        // raw picture bytes are counted as they stand: carriage returns, tabs and a backslash
        // before a line feed among them
        {"binary-pictures.rtf", "Before After\nagain"},
    };
    for (const Case& c : cases) {
        const std::string rtf = NoteFixture(c.fixture);
        ASSERT_FALSE(rtf.empty()) << c.fixture;
        EXPECT_EQ(ShownText(rtf), wxString::FromUTF8(c.shown)) << c.fixture;
    }
}

// Hex escapes read in the code page in force, in the text and in the font table's names: the
// bytes of one UTF-8 character gathered in a UTF-8 document, a two-byte font name read whole.
TEST_F(RtfDocumentsTest, HexEscapesReadAsTheirCodePageInTextAndFontNames)
{
    struct Case {
        const char* fixture;
        const char* shown;   // UTF-8
        long at;             // a character in the font below
        const char* face;    // UTF-8
    };
    const Case cases[] = {
        {"utf8-code-page.rtf", "Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80 end", 5,
         "\xE6\xB8\xB8\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
        {"japanese-font-name.rtf", "Tokyo \xE6\x9D\xB1\xE4\xBA\xAC station", 6,
         "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
    };
    for (const Case& c : cases) {
        const std::string rtf = NoteFixture(c.fixture);
        ASSERT_FALSE(rtf.empty()) << c.fixture;
        wxString shown, face;
        OpenNoteAndLook(rtf, [&](wxRichTextCtrl* editor) {
            shown = editor->GetValue();
            wxRichTextAttr attr;
            editor->GetStyle(c.at, attr);
            face = attr.GetFontFaceName();
        });
        EXPECT_EQ(shown.utf8_string(), c.shown) << c.fixture;
        EXPECT_EQ(face.utf8_string(), c.face) << c.fixture;
    }
}

TEST_F(RtfDocumentsTest, AGroupInheritsTheBoldAroundIt)
{
    OpenNoteAndLook(NoteFixture("nested-bold.rtf"), [](wxRichTextCtrl* editor) {
        const wxString text = editor->GetValue();
        ASSERT_EQ(text, "Bold nested tail");
        for (long at = 0; at < long(text.length()); ++at) {
            wxRichTextAttr attr;
            editor->GetStyle(at, attr);
            EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD) << "character " << at;
        }
    });
    // a group that turns bold off ends, and bold comes back
    std::string plain;
    ASSERT_TRUE(LoadsAsRichText(Convert("{\\rtf1\\b one {\\b0 two} three}"), &plain));
    EXPECT_EQ(plain, "one two three");
    const std::string xml = Convert("{\\rtf1\\b one {\\b0 two} three}");
    EXPECT_NE(xml.find("<text fontweight=\"700\" >\"one \"</text>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<text >\"two\"</text>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<text fontweight=\"700\" >\" three\"</text>"), std::string::npos) << xml;
}

TEST_F(RtfDocumentsTest, PicturesWithNestedPropertiesReachTheImageSinkWhole)
{
    const std::string events =
        Events("{\\rtf1 a{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv Logo}}}\\pngblip\\picw2\\pich2 8950{\\*\\blipuid ff}4e47}b}");
    EXPECT_EQ(events, "ps(0)|ts|print(a)|te|img(2,2,7)|put(8950)|put(4e47)|imgend|ts|print(b)|te|pe");
    // raw picture bytes, braces among them, are passed over by their count
    EXPECT_EQ(Events("{\\rtf1{\\pict\\picw1\\pich1\\bin4 }{x}}after}"), "ps(0)|ts|print(after)|te|pe");
    // an optional destination the reader knows is still read
    EXPECT_EQ(Events("{\\rtf1{\\*\\generator Writer;}text}"), "ps(0)|ts|print(text)|te|pe");
}

TEST_F(RtfDocumentsTest, EveryCodePageTheReaderNamesConverts)
{
    struct Case {
        int codepage;
        unsigned char byte;
        std::uint32_t code;
    };
    const Case cases[] = {
        {1250, 0x8A, 0x0160}, {1251, 0xE0, 0x0430}, {1252, 0x80, 0x20AC}, {1253, 0xE1, 0x03B1},
        {1254, 0xF0, 0x011F}, {1255, 0xE0, 0x05D0}, {1256, 0xC7, 0x0627}, {1257, 0xE0, 0x0105},
        {1258, 0xC3, 0x0102}, {874, 0xA1, 0x0E01},  {437, 0x82, 0x00E9},  {850, 0x82, 0x00E9},
        {852, 0xA5, 0x0105},  {866, 0xA0, 0x0430},  {10000, 0x8E, 0x00E9}, {10000, 0xD5, 0x2019},
        {10007, 0xE0, 0x0430}, {10017, 0xE0, 0x0430}, {10029, 0x88, 0x0105}, {10079, 0xDF, 0x00FE},
    };
    for (const Case& c : cases) {
        const std::string name = rtf_codepage_name(c.codepage);
        iconv_t cd = iconv_open("UTF-32LE", name.c_str());
        EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << c.codepage << " as " << name << " is unknown to iconv";
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
        EXPECT_EQ(rtf_codepage_char(c.byte, c.codepage), c.code) << c.codepage;
    }
    // "\mac" alone is Macintosh text; "\pc" and "\pca" the DOS code pages
    std::string text;
    ASSERT_TRUE(LoadsAsRichText(Convert("{\\rtf1\\mac caf\\'8e}"), &text));
    EXPECT_EQ(text, "caf\xC3\xA9");
    ASSERT_TRUE(LoadsAsRichText(Convert("{\\rtf1\\pc caf\\'82}"), &text));
    EXPECT_EQ(text, "caf\xC3\xA9");
}

TEST_F(RtfDocumentsTest, AnUnknownKeywordIsToldOncePerDocument)
{
    std::string body;
    for (int i = 0; i < 1000; ++i)
        body += "\\loch\\hich\\zzz5 x ";
    Messages messages;
    Events("{\\rtf1 " + body + "\\cf y \\cf z}", &messages);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"5:Command not found in hash table : loch",
                                                       "5:Command not found in hash table : hich",
                                                       "5:Command not found in hash table : zzz",
                                                       "3:Command 'cf' should be with param."}));
    // and once again in the next document
    Messages next;
    Events("{\\rtf1\\loch x}", &next);
    EXPECT_EQ(next.lines.size(), 1u);
}

// The note is opened in a child process with a handler that ends it on any toolkit assertion,
// as an assertion there would stop the program; the child reports the size it shows.
TEST_F(RtfDocumentsTest, AFontSizeNoFontCanHaveOpensClampedWithoutAnAssertion)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string rtf = NoteFixture("huge-font-size.rtf");
    ASSERT_FALSE(rtf.empty());
    EXPECT_EXIT(
        {
            wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                                  const wxString&) {
                std::fprintf(stderr, "assertion %s at %s:%d\n", cond.utf8_str().data(), file.utf8_str().data(), line);
                std::_Exit(3);
            });
            int size = 0;
            wxString shown;
            OpenNoteAndLook(rtf, [&](wxRichTextCtrl* editor) {
                shown = editor->GetValue();
                wxRichTextAttr attr;
                editor->GetStyle(1, attr);
                size = attr.GetFontSize();
            });
            std::fprintf(stderr, "shown '%s' at %d points\n", shown.utf8_str().data(), size);
            std::_Exit(shown == "Huge" && size == kRtfMaxFontPoints ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "shown 'Huge' at 1638 points");
    // the style sheet's sizes and negative ones are held the same way
    EXPECT_NE(Convert("{\\rtf1{\\stylesheet{\\s1\\fs99999999999 Big;}}\\s1 x}").find("fontpointsize=\"1638\""),
              std::string::npos);
    EXPECT_NE(Convert("{\\rtf1\\fs-40 x}").find("fontpointsize=\"1\""), std::string::npos);
    // indents within a page, fallback counts within a character
    EXPECT_EQ(Events("{\\rtf1\\li999999999 x}"), "ps(" + std::to_string(256 * (kRtfMaxIndentTwips / 360)) + ")|ts|print(x)|te|pe");
    EXPECT_EQ(Events("{\\rtf1\\li-720 x}"), "ps(0)|ts|print(x)|te|pe");
    std::string text;
    ASSERT_TRUE(LoadsAsRichText(Convert("{\\rtf1\\uc2147483647\\u233 abcdefghijklmnopqrstuvwxyz}"), &text));
    EXPECT_EQ(text, "\xC3\xA9qrstuvwxyz");
}

// The program's own handler, in a child process: each assertion is one line on the error stream
// and the program goes on (the toolkit's dialog would offer to stop it).
TEST_F(RtfDocumentsTest, TheProgramLogsAToolkitAssertionAndGoesOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InstallAssertionLog();
            wxFAIL_MSG("first\nsecond");
            wxASSERT_MSG(1 + 1 == 3, "again");
            std::fprintf(stderr, "went on\n");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "Veltrana: toolkit assertion failed: [^\n]*: first second\n"
        "Veltrana: toolkit assertion failed: 1 \\+ 1 == 3 in [^\n]*: again\n"
        "went on\n");
}

namespace {

// A document of random pieces from the given seed: words, blanks, attributes, groups, paragraph
// and line breaks, tabs, escapes, indents and bullets, characters XML must escape.
std::string RandomDocument(unsigned seed, int pieces)
{
    static const char* const vocabulary[] = {
        "word",  " ",    "  ",    "\\b ",   "\\b0 ", "\\i ",     "\\i0 ",   "\\ul ",   "\\ulnone ", "{",
        "}",     "\\par ", "\\line ", "\\tab ", "\\qc ", "\\qr ",  "\\pard ", "\\fs30 ", "\\cf1 ",   "\\'e9",
        "\\u8364?", "&<>\"'", "{\\pntext\\'B7\\tab}", "\\li720 ", "\\f1 ", " trailing ", "\\~", "\\cell ", "\\row "};
    std::string rtf = "{\\rtf1{\\fonttbl{\\f1 Arial;}}{\\colortbl;\\red200\\green10\\blue10;}";
    unsigned state = seed * 2654435761u + 1;
    int open = 0;
    for (int i = 0; i < pieces; ++i) {
        state = state * 1664525u + 1013904223u;
        std::string piece = vocabulary[(state >> 8) % (sizeof(vocabulary) / sizeof(*vocabulary))];
        if (piece == "}" && open == 0)
            continue;
        open += piece == "{" ? 1 : piece == "}" ? -1 : 0;
        rtf += piece;
    }
    return rtf + std::string(size_t(open), '}') + "}";
}

wxString ToolkitXml(wxRichTextBuffer& buffer)
{
    wxRichTextXMLHandler handler;
    wxStringOutputStream out(nullptr, wxConvUTF8);
    handler.SaveFile(&buffer, out);
    return out.GetString();
}

wxString OwnXml(wxRichTextBuffer& buffer)
{
    wxStringOutputStream out(nullptr, wxConvUTF8);
    EXPECT_TRUE(SaveRichTextXml(buffer, out));
    return out.GetString();
}

} // namespace

// The toolkit's XML writer is the oracle of the notes' own writer: the same document, byte for
// byte, for seeded documents of every feature and for what the editor holds when OK is pressed.
TEST_F(RtfDocumentsTest, NotesAreWrittenAsTheToolkitWritesThem)
{
    if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const std::string rtf = RandomDocument(seed, int(seed % 7 == 0 ? 0 : 20 + seed * 3));
        std::stringstream xml(Convert(rtf));
        myStdInputStreamAdapter input(xml);
        wxRichTextBuffer buffer;
        ASSERT_TRUE(buffer.LoadFile(input, wxRICHTEXT_TYPE_XML)) << rtf;
        EXPECT_EQ(OwnXml(buffer), ToolkitXml(buffer)) << rtf;
    }
    // an empty buffer, and the editor's buffer with its list style sheet after typing
    wxRichTextBuffer empty;
    EXPECT_EQ(OwnXml(empty), ToolkitXml(empty));
    for (unsigned seed : {3u, 11u}) {
        CNotesEditDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note", wxDefaultPosition,
                             wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        CNotesProperties note;
        note.m_text = wxString::FromUTF8(RandomDocument(seed, 80));
        dialog.SetNoteProperties(note);
        wxString expected;
        RunModal(&dialog, [&] {
            dialog.Editor()->SetInsertionPointEnd();
            dialog.Editor()->WriteText("typed <&>");
            expected = ToolkitXml(dialog.Editor()->GetBuffer());
            ClickOn(dialog.FindWindow(9021));
        });
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(dialog.GetNoteProperties().m_text, expected) << seed;
    }
    // the exports' conversion gives the same document too
    const std::string rtf = RandomDocument(5, 200);
    std::stringstream xml(Convert(rtf));
    myStdInputStreamAdapter input(xml);
    wxRichTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFile(input, wxRICHTEXT_TYPE_XML));
    EXPECT_EQ(RtfNoteToRichXml(wxString::FromUTF8(rtf)), ToolkitXml(buffer));
}
