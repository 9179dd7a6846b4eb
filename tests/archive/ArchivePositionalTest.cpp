// The read cursor: XML files are read by position, and the binary forms value after value. One
// table of the cases where a wrong cursor model would still pass round trips.
#include "ArchiveTestSupport.h"

namespace {

using A = XMLAttributeVLT;

// One row of the table. The input comes from xml when it is not null, otherwise from fill, so a
// row without XML must set fill: calling an empty std::function throws.
struct PositionalCase
{
    const char* name;
    // an XML file's text, or null for a memory buffer filled by fill
    const char* xml;
    std::function<void(std::vector<std::uint8_t>&)> fill;
    // Gets an archive already opened for reading, its cursor on the first element inside the root
    // or on the first value of the buffer.
    std::function<void(CXMLArchive&)> check;
};

// Builds a memory snapshot that holds just these integers, in order. Storing them all as Level
// does not tie them to that name: the PeakID row loads one back as ID.
std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    for (std::int32_t v : values)
        ar.AddAttribute(A::Level, v);
    ar.Close();
    return bytes;
}

} // namespace

// Each row gets its own buffer and archive, so a failed or exhausted read cannot carry over into
// the next. Variables start at values that tell the outcomes apart: read, left alone or set to
// zero. The checks are EXPECT ones, so a mismatch in one row does not stop the rows after it.
TEST(ArchivePositional, CursorCases)
{
    const PositionalCase cases[] = {
        { "bool whose name differs keeps value and cursor",
          "<VLT version=\"0.27\"><Level>5</Level></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // Two mistakes are caught here: a load that sets false on a name mismatch changes b,
              // and one that steps past the element leaves nothing for the Level load, so i would
              // stay 0.
              bool b = true;
              ar.LoadAttribute(A::Show, b);
              EXPECT_TRUE(b);
              int i = 0;
              ar.LoadAttribute(A::Level, i);
              EXPECT_EQ(5, i);
          } },
        { "double whose name differs keeps value and cursor",
          "<VLT version=\"0.27\"><Level>5</Level></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // 0.25 is neither 0 nor the 5 in the file, so both a reset and a read of the wrong
              // element would show.
              double d = 0.25;
              ar.LoadAttribute(A::Opacity, d);
              EXPECT_EQ(0.25, d);
              int i = 0;
              ar.LoadAttribute(A::Level, i);
              EXPECT_EQ(5, i);
          } },
        { "bool and double whose name matches are read",
          "<VLT version=\"0.27\"><Show>true</Show><Opacity>0.125</Opacity></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // Both start at something other than the file's value. 0.125 has an exact binary
              // form, so comparing with EXPECT_EQ holds without a tolerance.
              bool b = false;
              double d = 0;
              ar.LoadAttribute(A::Show, b);
              ar.LoadAttribute(A::Opacity, d);
              EXPECT_TRUE(b);
              EXPECT_EQ(0.125, d);
          } },
        { "other loads read whatever element the cursor holds",
          "<VLT version=\"0.27\"><Show>1</Show><Anything X=\"3\" Y=\"4\"/><Other>x</Other></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // None of the names asked for (Level, Position, Text) matches its element (Show,
              // Anything, Other), yet each load takes the value and moves on. Only order counts
              // for these types, unlike the bool and double above.
              int i = 0;
              Gdiplus::PointF p;
              wxString s;
              ar.LoadAttribute(A::Level, i);
              ar.LoadAttribute(A::Position, p);
              ar.LoadAttribute(A::Text, s, 5);
              EXPECT_EQ(1, i);
              EXPECT_EQ(Gdiplus::PointF(3, 4), p);
              EXPECT_EQ(wxS("x"), s);
          } },
        { "group names are never compared; unread elements are skipped at End",
          "<VLT version=\"0.27\"><Whatever><Level>1</Level><Level>2</Level><Level>3</Level></Whatever>"
          "<Level>4</Level></VLT>",
          nullptr,
          [](CXMLArchive& ar) {
              // The group is closed after one of its three values. End has to leave from the group
              // itself, not from the cursor inside it: a step of one element would give 2 next
              // instead of 4.
              int i = 0;
              ar.StartObjectGroup(ITEM_LABEL);
              ar.LoadAttribute(A::Level, i);
              EXPECT_EQ(1, i);
              ar.EndObjectGroup();
              ar.LoadAttribute(A::Level, i);
              EXPECT_EQ(4, i);
          } },
        { "an exhausted group leaves loads without effect until its End",
          "<VLT version=\"0.27\"><Map><Level>1</Level></Map><Level>9</Level></VLT>", nullptr,
          [](CXMLArchive& ar) {
              int i = 0, j = -1;
              ar.StartMapGroup();
              EXPECT_FALSE(ar.IsExhausted());
              ar.LoadAttribute(A::Level, i);
              EXPECT_TRUE(ar.IsExhausted());
              ar.LoadAttribute(A::Level, i);   // nothing left: unchanged
              EXPECT_EQ(1, i);
              // Start and End must stay paired even here. The inner End closes only the empty
              // group; were it to close Map as well, the nesting would be off by one for the outer
              // End.
              ar.StartObjectGroup(ITEM_REGION);   // a group opened on nothing is empty
              ar.LoadAttribute(A::Level, j);
              ar.EndObjectGroup();
              EXPECT_EQ(-1, j);
              ar.EndObjectGroup();
              ar.LoadAttribute(A::Level, j);
              EXPECT_EQ(9, j);
              EXPECT_TRUE(ar.IsOk());
          } },
        { "a group opened on a leaf is empty and its End passes the leaf",
          "<VLT version=\"0.27\"><Level>1</Level><Level>2</Level></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // The text 1 belongs to the leaf itself and is not a value inside the group, so i
              // stays 0. After End the cursor is on the second Level, which gives 2.
              int i = 0;
              ar.StartThemeGroup();
              ar.LoadAttribute(A::Level, i);
              EXPECT_EQ(0, i);
              ar.EndPropertyGroup();
              ar.LoadAttribute(A::Level, i);
              EXPECT_EQ(2, i);
          } },
        { "children count from Ct, from Count when Ct is missing, unchanged with neither",
          "<VLT version=\"0.27\"><Children Ct=\"1\" Count=\"5\"/><A/><Children Count=\"2\"/><A/><B/>"
          "<Children/><Level>6</Level></VLT>",
          nullptr,
          [](CXMLArchive& ar) {
              // The groups opened between the counts are what carry the cursor over A, then A and
              // B, to the next Children element. With both attributes present Ct wins, so the
              // first count is 1 and not 5.
              int count = -1, i = 0;
              ar.LoadChildrenCount(count);
              EXPECT_EQ(1, count);
              ar.StartObjectGroup(ITEM_LABEL);
              ar.EndObjectGroup();
              ar.LoadChildrenCount(count);
              EXPECT_EQ(2, count);
              ar.StartObjectGroup(ITEM_LABEL);
              ar.EndObjectGroup();
              ar.StartObjectGroup(ITEM_LABEL);
              ar.EndObjectGroup();
              // 7 occurs nowhere in the file, so a count left alone differs from one set to 0 or
              // kept from the load before. A caller therefore has to initialise its count.
              count = 7;
              ar.LoadChildrenCount(count);
              EXPECT_EQ(7, count);
              ar.LoadAttribute(A::Level, i);   // the cursor moved on all the same
              EXPECT_EQ(6, i);
              EXPECT_TRUE(ar.IsOk());
          } },
        { "a children count beyond the elements that follow fails",
          "<VLT version=\"0.27\"><Children Ct=\"2000000000\"/><Label/><Label/></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // Two elements follow a claimed 2000000000. The count stays 0, so a caller that
              // loops on it or sizes a list by it does nothing, and the archive reports the
              // failure through IsOk.
              int count = 0;
              ar.LoadChildrenCount(count);
              EXPECT_EQ(0, count);
              EXPECT_FALSE(ar.IsOk());
              EXPECT_TRUE(ar.IsExhausted());
          } },
        { "no version attribute reads as 0.18",
          "<VLT><Level>1</Level></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // Starting at -1 shows that both numbers are really filled in when the attribute is
              // missing.
              int major = -1, minor = -1;
              ar.GetFileSpecVersion(&major, &minor);
              EXPECT_EQ(0, major);
              EXPECT_EQ(18, minor);
          } },
        { "version with a comma as separator",
          "<VLT version=\"0,27\"/>", nullptr,
          [](CXMLArchive& ar) {
              int major = -1, minor = -1;
              ar.GetFileSpecVersion(&major, &minor);
              EXPECT_EQ(0, major);
              EXPECT_EQ(27, minor);
          } },
        { "version parts around blanks and an unreadable minor",
          "<VLT version=\" 1 ; 5\"/>", nullptr,
          [](CXMLArchive& ar) {
              // The semicolon parts the numbers just as the dot and the comma do, and the blanks
              // around 1 and before 5 are passed over.
              int major = -1;
              ar.GetFileSpecVersion(&major, nullptr);   // one null pointer: only the other is filled
              EXPECT_EQ(1, major);
              int minor = -1;
              ar.GetFileSpecVersion(nullptr, &minor);
              EXPECT_EQ(5, minor);
          } },
        { "unreadable version parts count as 0",
          "<VLT version=\"0.x\" vltversion=\"9.9.9\"/>", nullptr,
          [](CXMLArchive& ar) {
              // A minor of x gives 0, not the 18 that a missing attribute gives. The vltversion
              // text 9.9.9 yields a version equal to a default-constructed one, and neither makes
              // the archive fail.
              int major = -1, minor = -1;
              ar.GetFileSpecVersion(&major, &minor);
              EXPECT_EQ(0, major);
              EXPECT_EQ(0, minor);
              EXPECT_TRUE(ar.GetAppVersion() == CVersionInformation());
          } },
        { "PeakID in XML reads the group's first value without moving",
          "<VLT version=\"0.27\"><Label><ID>12</ID><Level>3</Level></Label><Level>4</Level></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // The cursor stands before Label, and the peek looks inside it. Opening the group
              // and loading ID gives 12 a second time, which proves that nothing was consumed.
              int id = -1, again = -1, level = 0;
              ar.PeakID(id);
              EXPECT_EQ(12, id);
              ar.StartObjectGroup(ITEM_LABEL);
              ar.LoadAttribute(A::ID, again);
              ar.LoadAttribute(A::Level, level);
              ar.EndObjectGroup();
              EXPECT_EQ(12, again);
              EXPECT_EQ(3, level);
              ar.LoadAttribute(A::Level, level);
              EXPECT_EQ(4, level);
          } },
        { "PeakID in XML without a value leaves the id",
          "<VLT version=\"0.27\"><Label/></VLT>", nullptr,
          [](CXMLArchive& ar) {
              // Label has no element inside to take an id from, so the caller's 33 survives.
              int id = 33;
              ar.PeakID(id);
              EXPECT_EQ(33, id);
          } },
        { "PeakID in memory reads the next integer and passes it",
          nullptr, [](std::vector<std::uint8_t>& b) { b = Ints({ 12, 13 }); },
          [](CXMLArchive& ar) {
              // Here the peek consumes 12, so the following ID load gives 13. Code that peeks and
              // then loads the id works on XML but would be one value off in memory.
              int id = -1, next = -1;
              ar.PeakID(id);
              ar.LoadAttribute(A::ID, next);
              EXPECT_EQ(12, id);
              EXPECT_EQ(13, next);
              EXPECT_TRUE(ar.IsExhausted());
          } },
        { "an older, longer snapshot in the buffer is overwritten from its start",
          nullptr,
          [](std::vector<std::uint8_t>& b) {
              // Eight integers are stored first, then two over them from the start, and the buffer
              // keeps its length. Its size is therefore no measure of the newer snapshot. The
              // second writer goes out of scope before check opens the buffer for reading.
              b = Ints({ 1, 2, 3, 4, 5, 6, 7, 8 });
              CXMLArchive ar(b, true);
              ar.AddAttribute(A::Level, 40);
              ar.AddAttribute(A::Level, 50);
          },
          [](CXMLArchive& ar) {
              int a = 0, b = 0;
              ar.LoadAttribute(A::Level, a);
              ar.LoadAttribute(A::Level, b);
              EXPECT_EQ(40, a);
              EXPECT_EQ(50, b);
              EXPECT_FALSE(ar.IsExhausted());   // the older tail is still there, unread
          } },
        { "missing or unreadable text: int and point unchanged; colour, enumeration, u64 0; string empty",
          "<VLT version=\"0.27\"><Level/><Position X=\"a\"/><Color>x</Color><Type/><GroupId>-1</GroupId>"
          "<Text0/><Opacity>nan</Opacity><Scale>inf</Scale></VLT>",
          nullptr,
          [](CXMLArchive& ar) {
              // No variable starts at 0 or empty, so those left unchanged differ from those
              // cleared. GroupId holds -1, which must give 0 and not wrap round to the largest
              // 64-bit number. Opacity and Scale are asked for by their own names, so it is the
              // value that is refused and not the name.
              int i = 8;
              Gdiplus::PointF p(1, 2);
              Gdiplus::Color c(0xFFFFFFFFu);
              ArchiveTestEnum e = ArchiveTestEnum::Five;
              unsigned long long u = 5;
              wxString s = wxS("s");
              double d = 0.5, scale = 2;
              ar.LoadAttribute(A::Level, i);
              ar.LoadAttribute(A::Position, p);
              ar.LoadAttribute(A::Color, c);
              ar.LoadAttribute(A::Type, e);
              ar.LoadAttribute(A::GroupId, u);
              ar.LoadAttribute(A::Text, s, 0);
              ar.LoadAttribute(A::Opacity, d);
              ar.LoadAttribute(A::Scale, scale);
              EXPECT_EQ(8, i);
              EXPECT_EQ(Gdiplus::PointF(1, 2), p);
              EXPECT_EQ(0u, c.GetValue());
              EXPECT_EQ(ArchiveTestEnum::Zero, e);
              EXPECT_EQ(0u, u);
              EXPECT_TRUE(s.empty());
              EXPECT_EQ(0.5, d);   // non-finite numbers are refused
              EXPECT_EQ(2, scale);
              // All eight elements were passed, the refused ones too: an unreadable value costs
              // its element but does not fail the archive.
              EXPECT_TRUE(ar.IsExhausted());
              EXPECT_TRUE(ar.IsOk());
          } },
    };
    ArchiveTempDir dir;
    for (const PositionalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before ar, so it is destroyed after the archive that was opened on it.
        std::vector<std::uint8_t> buffer;
        std::unique_ptr<CXMLArchive> ar;
        if (c.xml) {
            // Every XML row writes the same file name. The archive of the row before is gone by
            // then, since ar ends with its pass through the loop.
            ArchiveWriteText(dir.Path("case.vltx"), c.xml);
            ar = std::make_unique<CXMLArchive>(dir.File("case.vltx"), VLT_FILE_XML, false);
        } else {
            // The buffer has to be filled before the archive is opened on it, because fill may
            // replace the whole vector.
            c.fill(buffer);
            ar = std::make_unique<CXMLArchive>(buffer, false);
        }
        c.check(*ar);
    }
}
