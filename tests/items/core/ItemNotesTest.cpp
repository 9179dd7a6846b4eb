// An item's notes joined into one rich-text document: one head, a titled page per note, one
// root end tag, and a well-formed document whatever the notes and titles hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "items/ItemStoreTestSupport.h"
#include "archive/files/NoteFragments.h"
#include "archive/files/XMLArchive.h"

using itemstore::RegionItem;

namespace {

// A note document as the rich-text editor writes it, with one paragraph of text.
wxString EditorDocument(const wxString& text)
{
    return GetXMLFormatStart() + wxS("  <paragraphlayout textcolor=\"#000000\">\n    <paragraph>\n      <text>") + text +
           wxS("</text>\n    </paragraph>\n  </paragraphlayout>\n</richtext>\n");
}

CNotesProperties Note(const wxString& title, const wxString& text)
{
    CNotesProperties note;
    note.m_title = title;
    note.m_text = text;
    return note;
}

int Occurrences(const wxString& text, const wxString& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Parses the document; the texts of every <text> element in document order.
std::vector<std::string> Texts(const wxString& document)
{
    tinyxml2::XMLDocument doc;
    const std::string utf8(document.utf8_str());
    EXPECT_EQ(doc.Parse(utf8.c_str(), utf8.size()), tinyxml2::XML_SUCCESS) << utf8;
    std::vector<std::string> texts;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root == nullptr)
        return texts;
    EXPECT_STREQ(root->Name(), "richtext");
    for (const tinyxml2::XMLElement* layout = root->FirstChildElement("paragraphlayout"); layout;
         layout = layout->NextSiblingElement("paragraphlayout"))
        for (const tinyxml2::XMLElement* p = layout->FirstChildElement("paragraph"); p;
             p = p->NextSiblingElement("paragraph"))
            for (const tinyxml2::XMLElement* t = p->FirstChildElement("text"); t; t = t->NextSiblingElement("text"))
                texts.push_back(t->GetText() ? t->GetText() : "");
    return texts;
}

} // namespace

TEST(ItemNotes, NoNotesGiveAnEmptyText)
{
    auto item = RegionItem();
    EXPECT_EQ(item->GetAllNotesCombined(), wxString());
}

TEST(ItemNotes, TwoNotesGiveOneHeadTwoTitledPagesAndOneRootEnd)
{
    auto item = RegionItem();
    item->AddNote(Note(wxS("Harbour"), EditorDocument(wxS("Ships come in."))));
    item->AddNote(Note(wxS("Tower"), EditorDocument(wxS("Old stones."))));
    const wxString all = item->GetAllNotesCombined();
    EXPECT_EQ(Occurrences(all, wxS("<?xml")), 1);
    EXPECT_EQ(Occurrences(all, wxS("<richtext")), 1);
    EXPECT_EQ(Occurrences(all, wxS("</richtext>")), 1);
    EXPECT_EQ(Occurrences(all, wxS("pagebreak=\"1\"")), 2);
    EXPECT_TRUE(all.StartsWith(GetXMLFormatStart() + GetParaFormatStart()));
    EXPECT_TRUE(all.EndsWith(wxS("</richtext>\n")));
    const std::vector<std::string> expected = {"\"Harbour\"", "Ships come in.", "\"Tower\"", "Old stones."};
    EXPECT_EQ(Texts(all), expected);
}

TEST(ItemNotes, NotesThatAreNoDocumentAndTitlesWithMarkupStayWellFormed)
{
    // A new note's text is a single blank: there is no "<" to cut at.
    auto blank = RegionItem();
    blank->AddNote(CNotesProperties());
    blank->AddNote(CNotesProperties());
    EXPECT_EQ(Texts(blank->GetAllNotesCombined()).size(), 2u);

    // Plain text with markup characters, a document without its declaration, titles with "<"
    // and "&", then a real document after them.
    auto mixed = RegionItem();
    mixed->AddNote(Note(wxS("A < B & C"), wxS("x < y & z")));
    mixed->AddNote(Note(wxS("</richtext>"), wxS("<richtext><paragraphlayout></paragraphlayout></richtext>")));
    mixed->AddNote(Note(wxS("Last"), EditorDocument(wxS("end"))));
    const std::vector<std::string> texts = Texts(mixed->GetAllNotesCombined());
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "\"A < B & C\"");
    EXPECT_EQ(texts[1], "\"x < y & z\"");
    EXPECT_EQ(texts[2], "\"</richtext>\"");
    EXPECT_EQ(texts[4], "\"Last\"");
    EXPECT_EQ(texts[5], "end");
}

TEST(ItemNotes, ThousandsOfNotesFromASnapshotJoinInOneDocument)
{
    // The common record of an item holding 20000 empty notes, as a snapshot (found by fuzzing
    // the record: joining rebuilt the whole document for every note, so such a record hung the
    // joining). Show, ShowAutoLabel, Locked, LockedProperties, GroupId, Angle, the notes count;
    // each note: title and text (empty strings), AlignH, Type, then its font: face (empty),
    // size 12, bold, italic, underlined, colour.
    const int count = 20000;
    std::vector<std::uint8_t> bytes = {0, 1, 1, 0, 7, 0, 0, 0};
    auto put = [&bytes](const void* data, size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    const double angle = 0.0, size = 12.0;
    put(&angle, sizeof angle);
    put(&count, sizeof count);
    for (int i = 0; i < count; ++i) {
        const std::int32_t zeros[5] = {0, 0, 0, 0, 0};
        const std::uint8_t tail[7] = {0, 0, 0, 0, 0, 0, 0};
        put(zeros, sizeof zeros);
        put(&size, sizeof size);
        put(tail, sizeof tail);
    }
    ASSERT_EQ(bytes.size(), 20u + 35u * count);

    auto item = RegionItem();
    {
        CXMLArchive ar(bytes, false);
        item->Serialize(ar, 0, 27, false);
        EXPECT_TRUE(ar.IsOk());
        EXPECT_TRUE(ar.IsExhausted());
    }
    ASSERT_EQ(item->notes.size(), static_cast<size_t>(count));
    const wxString all = item->GetAllNotesCombined();
    EXPECT_EQ(Occurrences(all, wxS("<?xml")), 1);
    EXPECT_EQ(Occurrences(all, wxS("</richtext>")), 1);
    EXPECT_EQ(Occurrences(all, wxS("pagebreak=\"1\"")), count);
    EXPECT_TRUE(all.EndsWith(wxS("</richtext>")));  // an empty note's document ends there
    EXPECT_EQ(Texts(all).size(), static_cast<size_t>(count));
}
