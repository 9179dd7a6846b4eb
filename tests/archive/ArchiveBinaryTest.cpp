// The byte layout of the binary file and memory forms, and their handling of damaged data.
#include "ArchiveTestSupport.h"
#include <algorithm>
#include <climits>

namespace {

using A = XMLAttributeVLT;
using Bytes = std::vector<std::uint8_t>;

// Runs the given store calls on a storing archive over an empty vector and returns the bytes. The
// memory form has no header, so the result is the stored values alone and can be compared in full
// or joined to other results.
template <class Fn> Bytes StoreMemory(Fn store)
{
    Bytes buffer;
    // The second argument gives the direction: true stores into the buffer, false loads from it.
    // The archive works on the caller's vector, which is why the bytes can be returned from there
    // after Close.
    CXMLArchive ar(buffer, true);
    store(ar);
    EXPECT_TRUE(ar.Close());
    return buffer;
}

} // namespace

// Values follow each other without names, tags or padding: the first block is 1 + 4 + 8 + 4 = 17
// bytes and the second 8 + 8 + 8 + 4 + 4 = 32. A reader must therefore load the same types in the
// same order.
TEST(ArchiveBinary, ScalarsAreLittleEndianRawBytes)
{
    // bool true, int -2, double 0.5, opaque black
    EXPECT_EQ((Bytes { 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,
                       0x00, 0x00, 0x00, 0xFF }),
              StoreMemory([](CXMLArchive& ar) {
                  ar.AddAttribute(A::Show, true);
                  ar.AddAttribute(A::Level, -2);
                  ar.AddAttribute(A::Opacity, 0.5);
                  // The colour is stored as one 32-bit number, so 0xFF000000 becomes 00 00 00 FF
                  // with the alpha byte last.
                  ar.AddAttribute(A::Color, Gdiplus::Color(0xFF000000u));
              }));
    // unsigned 64-bit, point (two floats), size (two ints), enumeration (4 bytes), children count
    EXPECT_EQ((Bytes { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88,   //
                       0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0,   // 1.0f, -2.5f
                       0xFD, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00,   // -3, 7
                       0xFD, 0xFF, 0xFF, 0xFF,                           // enumeration -3
                       0x02, 0x00, 0x00, 0x00 }),
              StoreMemory([](CXMLArchive& ar) {
                  // Eight different bytes show any swap in the order, and the top byte 0x88 sets
                  // the highest bit, so the value needs the full unsigned range.
                  ar.AddAttribute(A::GroupId, 0x8807060504030201ull);
                  ar.StartObjectGroup(ITEM_REGION);   // groups write nothing
                  ar.AddAttribute(A::Position, Gdiplus::PointF(1.0f, -2.5f));
                  ar.StartPropertyGroup(PROPGROUP_FONT);
                  ar.AddAttribute(A::SizeWX, wxSize(-3, 7));
                  ar.EndPropertyGroup();
                  ar.EndObjectGroup();
                  ar.AddAttribute(A::Type, ArchiveTestEnum::MinusThree);
                  ar.AddChildrenCount(2);
              }));
}

// A string is a 32-bit count of UTF-8 bytes, not of letters, followed by the bytes without a
// terminator. Each case is checked both when stored and when loaded.
TEST(ArchiveBinary, StringsAreUtf8ByteCountAndBytes)
{
    struct Case {
        const char* utf8;
        Bytes bytes;
    } cases[] = {
        { "abc", { 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c' } },
        { "", { 0x00, 0x00, 0x00, 0x00 } },
        { "\xC3\xA9", { 0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9 } },   // one letter, two bytes
        { "\xF0\x9F\x8C\x8D", { 0x04, 0x00, 0x00, 0x00, 0xF0, 0x9F, 0x8C, 0x8D } },
        { "a\r\nb", { 0x04, 0x00, 0x00, 0x00, 'a', '\r', '\n', 'b' } },   // byte for byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const wxString s = wxString::FromUTF8(c.utf8);
        // The attribute and the last argument leave no trace in the bytes: the text is stored as
        // Text with 3 and loaded below as Face with 0, and still comes back.
        EXPECT_EQ(c.bytes, StoreMemory([&](CXMLArchive& ar) { ar.AddAttribute(A::Text, s, 3); }));
        Bytes buffer = c.bytes;
        CXMLArchive ar(buffer, false);
        // The old content makes the empty case count: a stored length of 0 must replace it with
        // the empty string, unlike a width list, where a count of 0 changes nothing.
        wxString loaded = wxS("unchanged");
        ar.LoadAttribute(A::Face, loaded, 0);
        EXPECT_EQ(s, loaded);
        EXPECT_TRUE(ar.IsOk());
    }
}

// Text that cannot be decoded is not an archive error. The string becomes empty, its bytes are
// skipped by the stored count, and the next value loads from the right place.
TEST(ArchiveBinary, BytesThatAreNotUtf8LoadAsTheEmptyString)
{
    // In turn: bytes that never occur in UTF-8, an overlong form of zero, a surrogate half, and a
    // three-byte letter without its last byte.
    for (Bytes text : { Bytes { 0xFF, 0xFE }, Bytes { 0xC0, 0x80 }, Bytes { 0xED, 0xA0, 0x80 }, Bytes { 0xE2, 0x82 } }) {
        // the byte count, the bytes, then the int 5
        Bytes buffer(4 + text.size() + 4, 0);
        // The buffer is filled with zeros, so setting the lowest byte is enough for a
        // little-endian count or int below 256.
        buffer[0] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), buffer.begin() + 4);
        buffer[4 + text.size()] = 5;
        CXMLArchive ar(buffer, false);
        wxString s = wxS("old");
        int next = 0;
        ar.LoadAttribute(A::Text, s, 0);
        ar.LoadAttribute(A::Level, next);
        EXPECT_TRUE(s.empty());
        EXPECT_EQ(5, next);   // the bytes were passed all the same
        EXPECT_TRUE(ar.IsOk());
    }
}

// A path is a point count and then nine bytes a point: x and y as floats and the type byte. Widths
// are a count and four bytes each, so -6 ends the data as FA FF FF FF.
TEST(ArchiveBinary, PathsAndWidthsLayout)
{
    // Type 0x81 is a line point (1) with the close flag (0x80).
    auto triangle = ArchiveMakePath({ { 1, 2 }, { 3, 4 }, { 5, 6 } }, { 0, 1, 0x81 });
    const std::vector<int> widths = { 4, -6 };
    const Bytes bytes = StoreMemory([&](CXMLArchive& ar) {
        ar.SavePathToArchive(triangle.get());
        ar.SavePathToArchive(nullptr);   // stored as an empty path
        ar.SaveSegmentWidthsToArchive(&widths, false);
    });
    EXPECT_EQ((Bytes { 0x03, 0x00, 0x00, 0x00,                                 //
                       0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00,   // (1, 2) start
                       0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, 0x01,   // (3, 4) line
                       0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0xC0, 0x40, 0x81,   // (5, 6) line, closes
                       0x00, 0x00, 0x00, 0x00,                                 //
                       0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0xFA, 0xFF, 0xFF, 0xFF }),
              bytes);
}

// Paths of different lengths one after another in one archive give the bytes each gives alone:
// nothing of a longer path before it is left in a shorter one, or of a shorter one in a longer.
TEST(ArchiveBinary, PathsOfEveryLengthInTurnStoreAsEachAlone)
{
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> paths;
    // The order makes the length both shrink (7 to 2 to 0, 40 to 3) and grow (1 to 7 to 40), so
    // leftovers could show in either direction.
    for (int n : {7, 2, 0, 1, 7, 40, 3}) {
        std::vector<Gdiplus::PointF> points;
        std::vector<std::uint8_t> types;
        for (int i = 0; i < n; ++i) {
            // The x value carries the length of the path, for example 4003 for point 3 of the 40,
            // so a point left over from a path of another length differs from the right one.
            points.emplace_back(float(n * 100 + i), float(-i) * 1.0e7f);
            // The test for the first point comes first, so a path of one point gets a plain start
            // and not a closing line.
            types.push_back(i == 0 ? 0 : i + 1 == n ? 0x81 : 1);
        }
        paths.push_back(n > 0 ? ArchiveMakePath(points, types) : std::make_unique<Gdiplus::GraphicsPath>());
    }
    Bytes alone;
    for (const auto& path : paths) {
        const Bytes one = StoreMemory([&](CXMLArchive& ar) { ar.SavePathToArchive(path.get()); });
        alone.insert(alone.end(), one.begin(), one.end());
    }
    // Joining the separate results is a fair expectation only because the memory form puts nothing
    // before, between or after the paths.
    EXPECT_EQ(alone, StoreMemory([&](CXMLArchive& ar) {
                  for (const auto& path : paths)
                      ar.SavePathToArchive(path.get());
              }));
}

// An uncleared buffer (a snapshot's) grows many times while a store runs, from empty, from a
// buffer kept from a longer store and from a shorter one; each time it holds the bytes a plain
// buffer does, what was written before each growth kept.
TEST(ArchiveBinary, UnclearedBufferGrowingKeepsEveryByte)
{
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> paths;
    // The points come to 75,306 a round, at nine bytes each about 678,000 bytes, and the three
    // rounds to about two million. The tiny paths between the large ones mix short writes with
    // long ones.
    for (int n : {3, 300, 1, 5000, 2, 70000}) {
        std::vector<Gdiplus::PointF> points;
        std::vector<std::uint8_t> types;
        for (int i = 0; i < n; ++i) {
            points.emplace_back(float(n + i), float(i % 97) * 0.25f);
            types.push_back(i == 0 ? 0 : 1);
        }
        paths.push_back(ArchiveMakePath(points, types));
    }
    const auto store = [&](CXMLArchive& ar) {
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < paths.size(); ++i) {
                // The number names the round and the path, 2003 for path 3 of round 2, so a block
                // that is lost or repeated shows in the comparison.
                ar.AddAttribute(A::Level, int(round * 1000 + int(i)));
                // The texts grow from 1 to 251 letters, each path with its own letter, so writes
                // of varying length fall between the paths.
                ar.AddAttribute(A::Text, wxString(char('a' + i), 1 + 50 * i), 0);
                ar.SavePathToArchive(paths[i].get());
            }
    };
    const Bytes plain = StoreMemory(store);
    // Keeps the test meaningful: with a small result the buffer might hardly have to grow, and the
    // comparisons below would prove little.
    ASSERT_GT(plain.size(), std::size_t(1) << 20);
    struct Start {
        const char* what;
        std::size_t bytes;
    } starts[] = {{"empty", 0}, {"kept from a shorter store", 1000}, {"kept from a longer store", plain.size() + 5}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        // The filler 0xAB stands for old content that nobody cleared. A byte the store skipped
        // would keep it, or be undefined after a growth, instead of being a neat zero.
        ArchiveBytes buffer(start.bytes, 0xAB);
        CXMLArchive ar(buffer, true);
        store(ar);
        ASSERT_TRUE(ar.Close());
        // The buffer may stay longer than the data, as in the last case, which starts five bytes
        // too long. The length of the data is therefore GetStoredSize and not the size of the
        // buffer.
        ASSERT_EQ(plain.size(), ar.GetStoredSize());
        // This has to stop the test before the comparison below, which reads plain.size() bytes
        // from the buffer without checking its end.
        ASSERT_GE(buffer.size(), plain.size());
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin()));
    }
}

TEST(ArchiveBinary, WidthsWithCountZeroLeaveTheVectorAsItWas)
{
    // Two lists in a row: one with count 0 and one with count 2 holding 9 and 8. The second load
    // replaces 1, 2, 3 instead of adding to them, and it also shows that the empty list took just
    // its four count bytes.
    Bytes buffer = { 0, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0 };
    CXMLArchive ar(buffer, false);
    std::vector<int> widths = { 1, 2, 3 };
    ar.LoadSegmentWidthsFromArchive(&widths, true);
    EXPECT_EQ((std::vector<int> { 1, 2, 3 }), widths);
    ar.LoadSegmentWidthsFromArchive(&widths, true);
    EXPECT_EQ((std::vector<int> { 9, 8 }), widths);
    EXPECT_TRUE(ar.IsOk());
}

// Holds the file form fixed from three sides: the shipped sample, a fresh store and a load must
// all agree on the same 62 bytes, 26 of header and 36 of values. A change that breaks existing
// files fails here.
TEST(ArchiveBinary, FixedSmallFile)
{
    // header: "VLTBIN", 0, 27, application version 1.1.1; then bool true, int -2, double 0.5,
    // opaque black, "abc", a group (nothing) around the point (0.1f, 2.5f), and the int 7
    const Bytes expected = {
        'V', 'L', 'T', 'B', 'I', 'N', 0x00, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00,   //
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,         //
        0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,   //
        0x00, 0x00, 0x00, 0xFF, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c',                  //
        0xCD, 0xCC, 0xCC, 0x3D, 0x00, 0x00, 0x20, 0x40, 0x07, 0x00, 0x00, 0x00,
    };
    const std::string fixture = ArchiveDataPath("small.vlt");
    // Checked before anything is stored, so a changed sample file can be told from a changed
    // writer.
    EXPECT_EQ(expected, ArchiveReadBytes(fixture));

    ArchiveTempDir dir;
    // Supplies the application version 1.1.1 that the store writes into the header. It has to
    // exist before the storing archive is opened and is asked again for the comparison after the
    // load.
    ArchiveRecordingServices services(1, 1, 1);
    {
        // A store opened as VLT_FILE_XML still writes the binary form, as the comparison with the
        // expected bytes shows. The loads in these tests pass VLT_FILE_BINARY.
        CXMLArchive ar(dir.File("small.vlt"), VLT_FILE_XML, true);
        ArchiveStoreSmall(ar);
        ASSERT_TRUE(ar.Close());
    }
    EXPECT_EQ(expected, ArchiveReadBytes(dir.Path("small.vlt")));

    const wxString path = wxString::FromUTF8(fixture);
    ASSERT_EQ(VLT_FILE_BINARY, GetVLTFileType(path));
    CXMLArchive ar(path, VLT_FILE_BINARY, false);
    // Starting from -1 shows that the major version 0 was really set and is not just the initial
    // value.
    int major = -1, minor = -1;
    ar.GetFileSpecVersion(&major, &minor);
    EXPECT_EQ(0, major);
    EXPECT_EQ(27, minor);
    EXPECT_TRUE(ar.GetAppVersion() == services.GetAppVersion());
    ArchiveCheckSmall(ar);
    EXPECT_TRUE(ar.Close());
}

TEST(ArchiveBinary, HeaderCarriesTheRunningVersionAndLoadsGiveTheFileOwn)
{
    ArchiveTempDir dir;
    {
        // no main frame: version 0.0.0
        CXMLArchive ar(dir.File("a.vlt"), VLT_FILE_XML, true);
        // Closing without a single value still leaves a complete header of 26 bytes: six of magic
        // and five 32-bit numbers.
        ASSERT_TRUE(ar.Close());
    }
    EXPECT_EQ((Bytes { 'V', 'L', 'T', 'B', 'I', 'N', 0, 0, 0, 0, 27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }),
              ArchiveReadBytes(dir.Path("a.vlt")));

    // a file written by version 2.3.4 in format 0.18; the magic itself is not compared
    ArchiveWriteBytes(dir.Path("b.vlt"), { 'X', 'L', 'T', 'B', 'I', 'N', 0, 0, 0, 0, 18, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0,
                                           0, 4, 0, 0, 0, 9, 0, 0, 0 });
    CXMLArchive ar(dir.File("b.vlt"), VLT_FILE_BINARY, false);
    int minor = 0;
    // A caller that needs only one part of the version may pass null for the other.
    ar.GetFileSpecVersion(nullptr, &minor);
    EXPECT_EQ(18, minor);
    EXPECT_EQ(2, ar.GetAppVersion().GetMajor());
    EXPECT_EQ(3, ar.GetAppVersion().GetMinor());
    EXPECT_EQ(4, ar.GetAppVersion().GetPatch());
    int value = 0;
    ar.LoadAttribute(A::Level, value);
    // The 9 directly follows the header, so reading it right shows that exactly 26 bytes were
    // passed.
    EXPECT_EQ(9, value);
}

// Cuts a stored file at every length from 0 to one byte short of the whole, so the cut falls in
// the header, inside values and between them. Each load must end, fail and report it once.
TEST(ArchiveBinary, TruncatedFileFailsCleanlyAtEveryLength)
{
    ArchiveTempDir dir;
    // the sample, then a value after it, as a document always has (a file cut exactly between two
    // children at its very end cannot be told from a shorter list: the form has no end mark)
    ArchiveSample sample = ArchiveSample::Filled();
    {
        CXMLArchive ar(dir.File("full.vlt"), VLT_FILE_XML, true);
        sample.Serialize(ar);
        ar.AddAttribute(A::Level, 1);
        ASSERT_TRUE(ar.Close());
    }
    const Bytes full = ArchiveReadBytes(dir.Path("full.vlt"));
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        ArchiveWriteBytes(dir.Path("cut.vlt"), Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        // New for each length, so the count of messages starts at zero, and made before the
        // archive so that a message from opening the file is caught too.
        ArchiveRecordingServices services;
        CXMLArchive ar(dir.File("cut.vlt"), VLT_FILE_BINARY, false);
        ArchiveSample loaded;
        loaded.Serialize(ar);
        int last = 0;
        ar.LoadAttribute(A::Level, last);
        // The final int lacks at least one byte at every cut, so the stored 1 must not arrive, not
        // even in part.
        EXPECT_EQ(0, last);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_TRUE(ar.IsExhausted());
        EXPECT_FALSE(ar.Close());
        EXPECT_EQ(1u, services.messages.size());   // shown once
        // A cut may shorten the list of children but must not invent entries.
        EXPECT_LE(loaded.childIds.size(), sample.childIds.size());
    }
}

// A count is checked against the bytes that are left before it is used. Each case must leave the
// target as it was and put the archive in the failed state.
TEST(ArchiveBinary, CountsLargerThanTheDataFailWithoutReadingOrAllocating)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(CXMLArchive&)> load;
    };
    const Case cases[] = {
        { "string", { 0xFF, 0xFF, 0xFF, 0x7F, 'a' },
          [](CXMLArchive& ar) {
              wxString s = wxS("kept");
              ar.LoadAttribute(A::Text, s, 0);
              EXPECT_EQ(wxS("kept"), s);
          } },
        { "negative string", { 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b' },
          [](CXMLArchive& ar) {
              wxString s = wxS("kept");
              ar.LoadAttribute(A::Text, s, 0);
              EXPECT_EQ(wxS("kept"), s);
          } },
        { "path", { 0x00, 0x00, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
          [](CXMLArchive& ar) {
              Gdiplus::GraphicsPath* path = nullptr;
              EXPECT_EQ(0, ar.LoadPathFromArchive(&path));
              EXPECT_EQ(nullptr, path);
          } },
        { "path one point short", { 0x02, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3 },
          [](CXMLArchive& ar) {
              // Two points need 18 bytes. The case has 12 after the count, and the int added below
              // makes 16, still two short. The first point is complete, yet no path is made at
              // all.
              Gdiplus::GraphicsPath* path = nullptr;
              EXPECT_EQ(0, ar.LoadPathFromArchive(&path));
              EXPECT_EQ(nullptr, path);
          } },
        { "widths", { 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0 },
          [](CXMLArchive& ar) {
              std::vector<int> w = { 3 };
              ar.LoadSegmentWidthsFromArchive(&w, true);
              EXPECT_EQ(std::vector<int> { 3 }, w);
          } },
        { "children", { 0x00, 0x94, 0x35, 0x77, 1, 2, 3 },   // 2,000,000,000
          [](CXMLArchive& ar) {
              // Seven bytes remain for two billion children. The check is no exact forecast: a
              // count of 3 with eight bytes left passes in ChildrenLoopStopsWhenTheDataRunsOut,
              // though its three ids would need twelve.
              int count = -1;
              ar.LoadChildrenCount(count);
              EXPECT_EQ(-1, count);
          } },
        { "negative children", { 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3 },
          [](CXMLArchive& ar) {
              // The stored count is -1, so the variable starts at -7; with -1 a rejected count
              // could not be told from an accepted one.
              int count = -7;
              ar.LoadChildrenCount(count);
              EXPECT_EQ(-7, count);
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes buffer = c.bytes;
        // A complete int at the end gives the load after the failure something it could read. That
        // the value stays 42 then shows that the failure lasts, and not merely that the data ran
        // out.
        const Bytes one = { 1, 0, 0, 0 };
        buffer.insert(buffer.end(), one.begin(), one.end());
        CXMLArchive ar(buffer, false);
        c.load(ar);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_TRUE(ar.IsExhausted());
        // loads after the failure leave their values unchanged
        int after = 42;
        ar.LoadAttribute(A::Level, after);
        EXPECT_EQ(42, after);
        EXPECT_FALSE(ar.Close());
    }
}

// Bezier points come in threes after a start point, and here only two follow. All three points are
// kept, at (0, 0), (10, 0) and (10, 10), and only the types change.
TEST(ArchiveBinary, TruncatedBezierRunLoadsAsLinePoints)
{
    // a start point and two points of a Bezier run that the file cut short: the library would
    // drop the whole path, so the leftovers of the run load as line points
    Bytes buffer = { 0x03, 0x00, 0x00, 0x00,
                     0, 0, 0, 0, 0, 0, 0, 0, 0x00,
                     0, 0, 0x20, 0x41, 0, 0, 0, 0, 0x03,
                     0, 0, 0x20, 0x41, 0, 0, 0x20, 0x41, 0x83 };
    CXMLArchive ar(buffer, false);
    Gdiplus::GraphicsPath* path = nullptr;
    EXPECT_EQ(3, ar.LoadPathFromArchive(&path));
    ASSERT_NE(nullptr, path);
    ASSERT_EQ(3, path->GetPointCount());
    Gdiplus::BYTE types[3] = {};
    path->GetPathTypes(types, 3);
    EXPECT_EQ(Gdiplus::PathPointTypeStart, types[0]);
    EXPECT_EQ(Gdiplus::PathPointTypeLine, types[1]);
    // Only the kind of point is replaced and the flag stays: 0x83 becomes 0x81, so the figure is
    // still closed.
    EXPECT_EQ(Gdiplus::PathPointTypeLine | Gdiplus::PathPointTypeCloseSubpath, types[2]);
    EXPECT_TRUE(ar.IsOk());
    // The loaded path belongs to the caller.
    delete path;
}

TEST(ArchiveBinary, ChildrenLoopStopsWhenTheDataRunsOut)
{
    // a count of 3 with data for one child only: the loop stops instead of loading past the end
    Bytes buffer = { 3, 0, 0, 0, 11, 0, 0, 0, 22, 0, 0, 0 };
    CXMLArchive ar(buffer, false);
    int count = 0;
    ar.LoadChildrenCount(count);
    ASSERT_EQ(3, count);
    std::vector<int> ids;
    // IsExhausted turns true as soon as the last byte is used, before any load has failed. After
    // the count eight bytes remain, so ids 11 and 22 are read and the third round is not entered.
    // Without the check it would read past the end and fail the archive.
    for (int k = 0; k < count && !ar.IsExhausted(); ++k) {
        int id = -1;
        ar.LoadAttribute(A::ID, id);
        ids.push_back(id);
    }
    EXPECT_EQ((std::vector<int> { 11, 22 }), ids);
    EXPECT_TRUE(ar.IsOk());   // nothing was read past the end
}

TEST(ArchiveBinary, VersionGateReadsLaterValuesOnlyFromTheirVersion)
{
    // a record that gained the "Scale" value in format 0.20
    auto load = [](CXMLArchive& ar, double& scale, int& level) {
        int major = 0, minor = 0;
        ar.GetFileSpecVersion(&major, &minor);
        // The major version is tested too because a later 1.0 would have a minor of 0 and yet
        // contain the value. Here 0.18 skips it and 0.27 reads it.
        if (major > 0 || minor >= 20)
            ar.LoadAttribute(A::Scale, scale);
        ar.LoadAttribute(A::Level, level);
    };
    ArchiveTempDir dir;
    Bytes v18 = { 'V', 'L', 'T', 'B', 'I', 'N', 0, 0, 0, 0, 18, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0 };
    ArchiveWriteBytes(dir.Path("old.vlt"), v18);
    double scale = 1.5;
    int level = 0;
    {
        CXMLArchive ar(dir.File("old.vlt"), VLT_FILE_BINARY, false);
        // The old file holds only four bytes after its header. Reading Scale without the gate
        // would ask for eight, fail, and lose the level as well.
        load(ar, scale, level);
        EXPECT_TRUE(ar.Close());
    }
    EXPECT_EQ(1.5, scale);   // the default stays
    EXPECT_EQ(5, level);
    {
        // A store writes the current format, 0.27, into the header, so the gate opens when this
        // file is loaded.
        CXMLArchive ar(dir.File("new.vlt"), VLT_FILE_XML, true);
        ar.AddAttribute(A::Scale, 0.75);
        ar.AddAttribute(A::Level, 6);
        ASSERT_TRUE(ar.Close());
    }
    CXMLArchive ar(dir.File("new.vlt"), VLT_FILE_BINARY, false);
    load(ar, scale, level);
    EXPECT_EQ(0.75, scale);
    EXPECT_EQ(6, level);
}

// Types from a damaged file, with close and dash flags inside Bezier runs: the path that was read
// stores through the memory form (as an undo does) and reads back the same, from the file form and
// from the memory form alike.
TEST(ArchiveBinary, DamagedPathTypesReadBackAsTheyWereRead)
{
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> types;
        // Can be less than the number of types: the lone start at the end brings three points in
        // the file down to an empty path.
        size_t kept;   // points in the path as first read
    } cases[] = {
        { "closed Bezier runs with dash flags", { 0x93, 0x93, 0x93, 0x93, 0x93, 0x93, 0x93, 0x93, 0x93, 0x91 }, 10 },
        { "close flag ending the first segment", { 0x00, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x01 }, 8 },
        { "close flag inside a segment", { 0x00, 0x03, 0x83, 0x03, 0x03, 0x03, 0x03 }, 7 },
        { "figure after a close begins with a Bezier point", { 0x00, 0x01, 0x81, 0x93, 0x03, 0x03, 0x03 }, 7 },
        { "start in the middle of a run", { 0x00, 0x13, 0x13, 0x90, 0x93, 0x93, 0x93, 0x91, 0x01 }, 9 },
        { "lone start at the end", { 0x00, 0x01, 0x00 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t n = static_cast<std::int32_t>(c.types.size());
        Bytes path = { static_cast<std::uint8_t>(n), 0, 0, 0 };
        for (std::int32_t i = 0; i < n; ++i) {
            // Gives each point its own x, for example (9, 4) for point 3, so lost or reordered
            // points show.
            const float xy[2] = { float(i * 3), float((i * i) % 5) };
            // Copies the floats as they lie in memory, which matches the stored form on a
            // little-endian machine.
            const auto* b = reinterpret_cast<const std::uint8_t*>(xy);
            path.insert(path.end(), b, b + sizeof(xy));
            path.push_back(c.types[static_cast<size_t>(i)]);
        }
        ArchiveTempDir dir;
        Bytes file = { 'V', 'L', 'T', 'B', 'I', 'N', 0, 0, 0, 0, 27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        // The file form of the path is the header followed by the same bytes as the memory form,
        // so both runs below start from equal data.
        file.insert(file.end(), path.begin(), path.end());
        ArchiveWriteBytes(dir.Path("damaged.vlt"), file);

        for (const bool fromFile : { true, false }) {
            SCOPED_TRACE(fromFile ? "file" : "memory");
            Gdiplus::GraphicsPath* read = nullptr;
            Bytes memory = path;
            if (fromFile) {
                CXMLArchive ar(dir.File("damaged.vlt"), VLT_FILE_BINARY, false);
                // The result is the count found in the data, even where the path ends up with
                // fewer points: 3 for the lone start, whose path is empty.
                EXPECT_EQ(n, ar.LoadPathFromArchive(&read));
                EXPECT_TRUE(ar.IsOk());
            } else {
                CXMLArchive ar(memory, false);
                EXPECT_EQ(n, ar.LoadPathFromArchive(&read));
                EXPECT_TRUE(ar.IsOk());
            }
            ASSERT_NE(nullptr, read);
            std::unique_ptr<Gdiplus::GraphicsPath> first(read);
            const ArchivePathData data = ArchiveGetPathData(first.get());
            EXPECT_EQ(c.kept, data.points.size());

            Bytes stored = StoreMemory([&](CXMLArchive& ar) { ar.SavePathToArchive(first.get()); });
            Gdiplus::GraphicsPath* again = nullptr;
            {
                CXMLArchive ar(stored, false);
                ar.LoadPathFromArchive(&again);
                EXPECT_TRUE(ar.IsOk());
            }
            // A stored count of 0 must still give an empty path object, as the lone start case
            // needs; null is what a failed load leaves.
            ASSERT_NE(nullptr, again);
            std::unique_ptr<Gdiplus::GraphicsPath> second(again);
            const ArchivePathData back = ArchiveGetPathData(second.get());
            // Compared with the types as first read, not with those in the table, because loading
            // may adjust damaged types. What counts is that a second trip through the archive
            // changes nothing more.
            EXPECT_EQ(data.types, back.types);
            EXPECT_TRUE(data.points == back.points);
        }
    }
}
