/*
 * Checks that a record of eight texts survives copying, comparison, and storing and loading in
 * memory, in a binary file and in an XML file. A table pairs each XML element name with a setter
 * and a getter; the loops run over it, and its order is the order expected in a file. The file
 * tests share a fixture that gives each a temporary folder and stores the record between two ints,
 * so a load that reads too much or too little spoils the second int. The last tests fix details of
 * the forms: sizes, element names, line ends and loading by position.
 */
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <cstdlib>
#include <vector>
#include "archive/files/MetadataInfo.h"
#include "archive/files/XMLArchive.h"

namespace {

using Setter = void (CMetadataInfo::*)(const wxString&);
using Getter = wxString (CMetadataInfo::*)() const;

// Holds pointers to member functions, called as (record.*f.get)(). The outer brackets are needed
// because a call binds tighter than the .* operator.
struct Field {
    const char* element;   // XML element name, index 0 appended
    Setter set;
    Getter get;
};

// The order of the rows matters: the XML tests look for each element after the place of the one
// before it, so two swapped rows would fail.
const Field kFields[] = {
    {"MetadataTitle0", &CMetadataInfo::SetTitle, &CMetadataInfo::GetTitle},
    {"MetadataDescription0", &CMetadataInfo::SetDescription, &CMetadataInfo::GetDescription},
    {"MetadataAuthor0", &CMetadataInfo::SetAuthor, &CMetadataInfo::GetAuthor},
    {"MetadataAuthorEmail0", &CMetadataInfo::SetAuthorEmail, &CMetadataInfo::GetAuthorEmail},
    {"MetadataLicenseName0", &CMetadataInfo::SetLicenseName, &CMetadataInfo::GetLicenseName},
    {"MetadataLicenseURL0", &CMetadataInfo::SetLicenseURL, &CMetadataInfo::GetLicenseURL},
    {"MetadataProjectHomepage0", &CMetadataInfo::SetProjectHomepage, &CMetadataInfo::GetProjectHomepage},
    {"MetadataComments0", &CMetadataInfo::SetComments, &CMetadataInfo::GetComments},
};

// A record whose eight fields all differ, with text the XML form keeps exactly.
CMetadataInfo FilledRecord()
{
    CMetadataInfo info;
    // A wide literal, because wxString converts narrow text by the current locale and these
    // letters are not ASCII.
    info.SetTitle(L"The Sunken Isles of Ærøvik");
    info.SetDescription("Three islands\nand a reef");
    // The blanks at both ends must survive, so no form may trim a text.
    info.SetAuthor("  A. Cartographer ");
    // The record does not judge its texts: this one must come back as it is, like the homepage
    // without a scheme.
    info.SetAuthorEmail("not an address");
    info.SetLicenseName("CC BY-SA 4.0");
    // The characters &, < and > have a meaning in XML and come back only if they are escaped on
    // writing.
    info.SetLicenseURL("https://example.org/licence?a=1&b=<2>");
    info.SetProjectHomepage("example.org");
    info.SetComments(L"日本語 \"quoted\" 'single'");
    return info;
}

// Files of the test in a temporary folder of their own.
class MetadataFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char folderTemplate[] = "/tmp/vlt-metadata-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folderTemplate));
        m_folder = folderTemplate;
    }
    void TearDown() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }

    // Stores the record between two ints inside a map group, and loads it back the same way.
    CMetadataInfo RoundTrip(const CMetadataInfo& info, const wxString& path)
    {
        {
            // Asks for XML in both cases; a path ending in ".vlt" still gives the binary form. The
            // scope ends this archive before the file is opened again.
            CXMLArchive ar(path, VLT_FILE_XML, true);
            Store(ar, info);
            // EXPECT and not ASSERT, because a fatal check can only be used in a function that
            // returns void.
            EXPECT_TRUE(ar.Close()) << path;
        }
        CXMLArchive ar(path, GetVLTFileType(path), false);
        CMetadataInfo loaded;
        Load(ar, loaded);
        EXPECT_TRUE(ar.Close());
        return loaded;
    }
    static void Store(CXMLArchive& ar, const CMetadataInfo& info)
    {
        // Serialize both stores and loads, so it needs a record it may change; the copy lets
        // callers pass a const one.
        CMetadataInfo copy(info);
        ar.StartMapGroup();
        // The ints 7 and 9 frame the record. Load must make the same calls in the same order.
        ar.AddAttribute(XMLAttributeVLT::Level, 7);
        copy.Serialize(ar, 0, 27);
        ar.AddAttribute(XMLAttributeVLT::Level, 9);
        ar.EndObjectGroup();
    }
    // Loads what Store wrote and checks the values around the record.
    static void Load(CXMLArchive& ar, CMetadataInfo& info)
    {
        // Both start at 0, so an int that was not read cannot pass for 7 or 9.
        int before = 0, after = 0;
        ar.StartMapGroup();
        ar.LoadAttribute(XMLAttributeVLT::Level, before);
        info.Serialize(ar, 0, 27);
        ar.LoadAttribute(XMLAttributeVLT::Level, after);
        ar.EndObjectGroup();
        EXPECT_EQ(7, before);
        EXPECT_EQ(9, after);
        EXPECT_TRUE(ar.IsOk());
    }
    wxString ReadText(const wxString& path)
    {
        // Binary mode, so the text is seen with the line ends that are really in the file.
        wxFFile file(path, "rb");
        wxString text;
        EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));
        return text;
    }

    wxString m_folder;
};

} // namespace

TEST(Metadata, SettersGettersCopyAndEquality)
{
    const CMetadataInfo empty;
    for (const Field& f : kFields)
        EXPECT_TRUE((empty.*f.get)().empty()) << f.element;

    const CMetadataInfo filled = FilledRecord();
    const CMetadataInfo copy(filled);
    EXPECT_TRUE(copy == filled);
    EXPECT_FALSE(copy != filled);
    EXPECT_EQ("CC BY-SA 4.0", copy.GetLicenseName());

    // a difference in any single field, including case, makes the records unequal
    for (const Field& f : kFields) {
        CMetadataInfo other(filled);
        (other.*f.set)((filled.*f.get)().Upper());
        // Upper-casing changes nothing in a text without small letters: "CC BY-SA 4.0" stays the
        // same, so an "x" is added to make it differ.
        if ((other.*f.get)() == (filled.*f.get)())
            (other.*f.set)((filled.*f.get)() + "x");
        EXPECT_FALSE(other == filled) << f.element;
        EXPECT_TRUE(other != filled) << f.element;
        EXPECT_NE((filled.*f.get)(), (other.*f.get)()) << f.element;
        // the other seven fields are untouched
        for (const Field& g : kFields) {
            // The setter tells whether both loops are at the same row.
            if (g.set != f.set) {
                EXPECT_EQ((filled.*g.get)(), (other.*g.get)()) << f.element << " / " << g.element;
            }
        }
    }
}

TEST(Metadata, MemoryRoundTripIsExact)
{
    CMetadataInfo info = FilledRecord();
    // Ends in a line end and blanks, which would be the first to go if a text were trimmed.
    info.SetComments("line one\r\nline two\r\n   ");
    info.SetAuthor("   ");
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        CMetadataInfo copy(info);
        copy.Serialize(ar, 0, 27);
    }
    CXMLArchive ar(buffer, false);
    CMetadataInfo loaded;
    loaded.Serialize(ar, 0, 27);
    EXPECT_TRUE(ar.IsOk());
    // Nothing may be left over once the eight texts are read.
    EXPECT_TRUE(ar.IsExhausted());
    EXPECT_TRUE(loaded == info);
}

TEST_F(MetadataFileTest, BinaryRoundTripIsExact)
{
    CMetadataInfo info = FilledRecord();
    info.SetComments("line one\r\nline two");
    info.SetAuthor("   ");
    const CMetadataInfo loaded = RoundTrip(info, m_folder + "/map.vlt");
    // Makes sure that the round trip above really went through the binary form.
    EXPECT_EQ(VLT_FILE_BINARY, GetVLTFileType(m_folder + "/map.vlt"));
    EXPECT_TRUE(loaded == info);
}

// The empty record stores eight empty strings: a 4-byte zero count each after the header and
// the first int.
TEST_F(MetadataFileTest, EmptyRecordStoresEightEmptyStrings)
{
    const wxString path = m_folder + "/empty.vlt";
    const CMetadataInfo loaded = RoundTrip(CMetadataInfo(), path);
    EXPECT_TRUE(loaded == CMetadataInfo());
    // 26 bytes of header, 4 for the first int, 8 times 4 for the counts and 4 for the last int
    // make 66. The sum leaves no bytes for the map group around them.
    EXPECT_EQ(wxFileOffset(26 + 4 + 8 * 4 + 4), wxFileName::GetSize(path).GetValue());
    wxFFile file(path, "rb");
    std::vector<unsigned char> bytes(66);
    ASSERT_EQ(bytes.size(), file.Read(bytes.data(), bytes.size()));
    // The counts start after header and first int, at 26 + 4 = 30, and end before 30 + 32 = 62.
    for (size_t i = 30; i < 62; ++i)
        EXPECT_EQ(0, bytes[i]) << i;

    const wxString xml = m_folder + "/empty.vltx";
    EXPECT_TRUE(RoundTrip(CMetadataInfo(), xml) == CMetadataInfo());
    const wxString text = ReadText(xml);
    // eight elements in field order, each without text
    size_t at = 0;
    for (const Field& f : kFields) {
        // Left open without ">", because an empty element may be written in the short or the long
        // form; both are accepted below. The index 0 keeps MetadataAuthor0 from matching
        // MetadataAuthorEmail0.
        const wxString open = wxString("<") + f.element;
        const size_t found = text.find(open, at);
        ASSERT_NE(wxString::npos, found) << f.element;
        const wxString rest = text.Mid(found + open.length());
        EXPECT_TRUE(rest.StartsWith("/>") || rest.StartsWith(wxString("></") + f.element + ">")) << f.element;
        at = found;
    }
}

// The XML form names each element after its field with the index 0, in field order, and keeps
// these texts exactly.
TEST_F(MetadataFileTest, XmlRoundTripAndElementNames)
{
    const wxString path = m_folder + "/map.vltx";
    const CMetadataInfo info = FilledRecord();
    const CMetadataInfo loaded = RoundTrip(info, path);
    EXPECT_TRUE(loaded == info);
    for (const Field& f : kFields)
        EXPECT_EQ((info.*f.get)(), (loaded.*f.get)()) << f.element;

    const wxString text = ReadText(path);
    // Starts at the group that Store opened, so the elements must come after it.
    size_t at = text.find("<Map>");
    ASSERT_NE(wxString::npos, at);
    for (const Field& f : kFields) {
        // All eight texts are filled here, so each opening tag ends directly with ">".
        const size_t found = text.find(wxString("<") + f.element + ">", at);
        ASSERT_NE(wxString::npos, found) << f.element;
        at = found;
    }
    // The letters stand in the file as UTF-8 characters and not as numbered references.
    EXPECT_NE(wxString::npos, text.find(L"<MetadataTitle0>The Sunken Isles of Ærøvik</MetadataTitle0>"));
}

// The XML form keeps blank-only texts and every kind of line end, as the binary form does.
TEST_F(MetadataFileTest, XmlKeepsBlankTextsAndLineEnds)
{
    CMetadataInfo info;
    info.SetAuthor("   ");
    info.SetTitle("\n");
    // An XML reader turns a plain \r\n or a single \r into \n, so the \r has to be written in a
    // way that survives this. The text has both kinds, and one \r at its very end.
    info.SetComments("line one\r\nline two\rthree\n\tfour\r");
    const CMetadataInfo loaded = RoundTrip(info, m_folder + "/map.vltx");
    EXPECT_EQ("   ", loaded.GetAuthor());
    EXPECT_EQ("\n", loaded.GetTitle());
    EXPECT_EQ("line one\r\nline two\rthree\n\tfour\r", loaded.GetComments());
    EXPECT_TRUE(loaded == info);
}

// Loading is by position: a file whose elements carry other indices, or other names, still
// fills the fields in order.
TEST_F(MetadataFileTest, XmlLoadsByPosition)
{
    const wxString path = m_folder + "/hand.vltx";
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.IsOpened());
        // Seven elements without a map group: the first has the index 3, the third another name,
        // the fifth is empty and the eighth is missing.
        file.Write(wxString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<VLT version=\"0.27\" vltversion=\"1.1.1\">\n"
                            "    <MetadataTitle3>T</MetadataTitle3>\n"
                            "    <MetadataDescription0>D</MetadataDescription0>\n"
                            "    <Text0>A</Text0>\n"
                            "    <MetadataAuthorEmail0>E</MetadataAuthorEmail0>\n"
                            "    <MetadataLicenseName0/>\n"
                            "    <MetadataLicenseURL0>U</MetadataLicenseURL0>\n"
                            "    <MetadataProjectHomepage0>H</MetadataProjectHomepage0>\n"
                            "</VLT>\n"));
    }
    CXMLArchive ar(path, GetVLTFileType(path), false);
    CMetadataInfo loaded;
    // Filled beforehand to tell two cases apart: an empty element replaces the old text with an
    // empty one, while a missing element leaves the old text in place.
    loaded.SetComments("kept");
    loaded.SetLicenseName("emptied");
    loaded.Serialize(ar, 0, 27);
    // Closing still succeeds, although the file ended before the eighth text.
    EXPECT_TRUE(ar.Close());
    EXPECT_EQ("T", loaded.GetTitle());
    EXPECT_EQ("D", loaded.GetDescription());
    EXPECT_EQ("A", loaded.GetAuthor());
    EXPECT_EQ("E", loaded.GetAuthorEmail());
    EXPECT_EQ("", loaded.GetLicenseName());
    EXPECT_EQ("U", loaded.GetLicenseURL());
    EXPECT_EQ("H", loaded.GetProjectHomepage());
    EXPECT_EQ("kept", loaded.GetComments());   // the file has no eighth element
}
