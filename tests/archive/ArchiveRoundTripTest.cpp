// Every value kind stored and loaded again in the binary file, XML file and memory forms.
#include "ArchiveTestSupport.h"

namespace {

// Loads a fresh sample from a file and returns it. The type comes from GetVLTFileType and not from
// the caller, so detection is tested along with loading. The checks are EXPECTs because gtest's
// ASSERT macros do not compile in a function that returns a value.
ArchiveSample LoadFile(const wxString& path, VLTFileType expectedType)
{
    EXPECT_EQ(expectedType, GetVLTFileType(path));
    CXMLArchive ar(path, GetVLTFileType(path), false);
    EXPECT_FALSE(ar.IsStoring());
    ArchiveSample loaded;
    loaded.Serialize(ar);
    EXPECT_TRUE(ar.IsOk());
    EXPECT_TRUE(ar.Close());
    return loaded;
}

void StoreFile(const wxString& path, ArchiveSample& sample)
{
    // XML is passed for "map.vlt" too, yet LoadFile then expects VLT_FILE_BINARY: when storing,
    // the form follows from the file name and not from this argument.
    CXMLArchive ar(path, VLT_FILE_XML, true);
    EXPECT_TRUE(ar.IsStoring());
    sample.Serialize(ar);
    EXPECT_TRUE(ar.Close());
}

} // namespace

TEST(ArchiveRoundTrip, BinaryFileKeepsEveryValueExactly)
{
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    ArchiveSample sample = ArchiveSample::Filled();
    sample.number = 2.0 / 3.0;   // no decimal rounding in this form
    StoreFile(dir.File("map.vlt"), sample);
    ArchiveExpectSame(sample, LoadFile(dir.File("map.vlt"), VLT_FILE_BINARY));
    EXPECT_TRUE(services.messages.empty());
}

TEST(ArchiveRoundTrip, XmlFileKeepsEveryValueItCanWrite)
{
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    ArchiveSample sample = ArchiveSample::Filled();
    StoreFile(dir.File("map.vltx"), sample);
    ArchiveExpectSame(sample, LoadFile(dir.File("map.vltx"), VLT_FILE_XML));
    EXPECT_TRUE(services.messages.empty());
}

TEST(ArchiveRoundTrip, MemoryKeepsEveryValueExactly)
{
    std::vector<std::uint8_t> buffer;
    ArchiveSample sample = ArchiveSample::Filled();
    // 2/3 has no finite decimal form. Ten digits would bring back 0.6666666667, which the exact
    // comparison in ArchiveExpectSame would report as different.
    sample.number = 2.0 / 3.0;
    {
        CXMLArchive ar(buffer, true);
        sample.Serialize(ar);
    }
    // the memory form is the binary layout without the header
    ArchiveTempDir dir;
    {
        CXMLArchive ar(dir.File("same.vlt"), VLT_FILE_XML, true);
        sample.Serialize(ar);
        ASSERT_TRUE(ar.Close());
    }
    const std::vector<std::uint8_t> file = ArchiveReadBytes(dir.Path("same.vlt"));
    // An ASSERT, since the next comparison starts 26 bytes into the file and runs for
    // buffer.size() bytes; with a shorter file it would read past the end.
    ASSERT_EQ(file.size(), buffer.size() + 26);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), file.begin() + 26));

    CXMLArchive ar(buffer, false);
    ArchiveSample loaded;
    loaded.Serialize(ar);
    EXPECT_TRUE(ar.IsOk());
    EXPECT_TRUE(ar.IsExhausted());
    ArchiveExpectSame(sample, loaded);
}

TEST(ArchiveRoundTrip, MemoryKeepsNonFiniteNumbersThatFilesRefuse)
{
    // undo snapshots restore what the objects held; files refuse such numbers
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        ar.AddAttribute(XMLAttributeVLT::Scale, nan);
        ar.AddAttribute(XMLAttributeVLT::Position, Gdiplus::PointF(inf, 1));
    }
    double d = 1;
    Gdiplus::PointF p;
    {
        CXMLArchive ar(buffer, false);
        ar.LoadAttribute(XMLAttributeVLT::Scale, d);
        ar.LoadAttribute(XMLAttributeVLT::Position, p);
        EXPECT_TRUE(ar.IsOk());
    }
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(d));
    EXPECT_EQ(inf, p.X);

    ArchiveTempDir dir;
    for (const char* name : { "n.vlt", "n.vltx" }) {
        SCOPED_TRACE(name);
        {
            CXMLArchive ar(dir.File(name), VLT_FILE_XML, true);
            ar.AddAttribute(XMLAttributeVLT::Scale, nan);
            ar.AddAttribute(XMLAttributeVLT::Position, Gdiplus::PointF(inf, 1));
            // An ordinary value behind the refused ones: getting 5 back shows that the loader
            // still steps past them and keeps its place in the file.
            ar.AddAttribute(XMLAttributeVLT::Level, 5);
            ASSERT_TRUE(ar.Close());
        }
        CXMLArchive ar(dir.File(name), GetVLTFileType(dir.File(name)), false);
        // The start values are what a refused number must leave behind: 0.25 in place of the NaN,
        // 3 in place of the infinite X.
        double d2 = 0.25;
        Gdiplus::PointF p2(3, 4);
        int level = 0;
        ar.LoadAttribute(XMLAttributeVLT::Scale, d2);
        ar.LoadAttribute(XMLAttributeVLT::Position, p2);
        ar.LoadAttribute(XMLAttributeVLT::Level, level);
        EXPECT_EQ(0.25, d2);
        EXPECT_EQ(3.0f, p2.X);   // "inf" refused
        EXPECT_EQ(1.0f, p2.Y);   // the finite coordinate is read
        EXPECT_EQ(5, level);
        EXPECT_TRUE(ar.IsOk());
    }
}
