/*
 * Carries a known set of values through an archive and back so that tests can compare both ends.
 * ArchiveSample::Filled makes the set, Serialize stores or loads it depending on the archive's
 * direction, and ArchiveExpectSame compares the two samples. ArchiveStoreSmall and
 * ArchiveCheckSmall do the same for a smaller fixed content. Values are read back in the order in
 * which they were stored, so the storing and loading halves have to change together. The temporary
 * folder and the byte-wise file helpers let tests prepare and inspect files without going through
 * an archive.
 */
#include "VltPaths.h"
#include "ArchiveTestSupport.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <climits>

ArchiveTempDir::ArchiveTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vlt-archive-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, hence the writable data() pointer;
    // afterwards pattern holds the name of the folder just created.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_dir = pattern;
}

ArchiveTempDir::~ArchiveTempDir()
{
    std::error_code ec;
    // The overload with an error code does not throw for file system errors, which must not leave
    // a destructor. A folder that cannot be removed is left behind silently.
    std::filesystem::remove_all(m_dir, ec);
}

std::vector<std::string> ArchiveTempDir::Entries() const
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(m_dir))
        names.push_back(e.path().filename().string());
    // directory_iterator gives no particular order, so the names are sorted to let tests compare
    // them with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> ArchiveReadBytes(const std::string& path)
{
    // Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an
    // empty vector, the same result as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ArchiveReadText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ArchiveReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void ArchiveWriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ArchiveWriteText(const std::string& path, const std::string& text)
{
    ArchiveWriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool ArchiveFileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

std::unique_ptr<Gdiplus::GraphicsPath> ArchiveMakePath(const std::vector<Gdiplus::PointF>& points,
                                                       const std::vector<std::uint8_t>& types)
{
    // The other constructor needs at least one point and the matching types; an empty list gets a
    // path with no points. Since just the point count is passed on, types must be at least as long
    // as points.
    if (points.empty())
        return std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeWinding);
    return std::make_unique<Gdiplus::GraphicsPath>(points.data(), types.data(), static_cast<int>(points.size()),
                                                   Gdiplus::FillModeWinding);
}

ArchivePathData ArchiveGetPathData(const Gdiplus::GraphicsPath* path)
{
    ArchivePathData data;
    // A null path gives the same empty data as a path without points, so comparing the data alone
    // cannot tell the two apart.
    if (!path)
        return data;
    const int n = path->GetPointCount();
    data.points.resize(static_cast<size_t>(n));
    data.types.resize(static_cast<size_t>(n));
    if (n > 0) {
        path->GetPathPoints(data.points.data(), n);
        path->GetPathTypes(data.types.data(), n);
    }
    return data;
}

void ArchiveSample::Serialize(CXMLArchive& ar)
{
    using A = XMLAttributeVLT;
    ar.StartObjectGroup(ITEM_LANDMASS);
    // The two branches must name the same values in the same order, groups included. The archive
    // is read front to back, so a value added to or moved in one branch alone would shift those
    // after it.
    if (ar.IsStoring()) {
        ar.AddAttribute(A::Show, flag);
        ar.AddAttribute(A::Opacity, number);
        ar.AddAttribute(A::Level, integer);
        ar.AddAttribute(A::GroupId, big);
        ar.AddAttribute(A::Position, point);
        ar.AddAttribute(A::SizeWX, size);
        ar.AddAttribute(A::Color, color);
        ar.AddAttribute(A::Text, text, 0);
        ar.AddAttribute(A::Text, note, 1);
        ar.AddAttribute(A::Type, kind);
        ar.StartPropertyGroup(PROPGROUP_OUTLINE);
        ar.AddAttribute(A::Color, outlineColor);
        ar.AddAttribute(A::Size, outlineWidth);
        ar.EndPropertyGroup();
        ar.SavePathToArchive(path.get());
        ar.SaveSegmentWidthsToArchive(&startWidths, true);
        ar.SaveSegmentWidthsToArchive(&endWidths, false);
        ar.AddChildrenCount(static_cast<int>(childIds.size()));
        for (int id : childIds) {
            ar.StartObjectGroup(ITEM_LABEL);
            ar.AddAttribute(A::ID, id);
            ar.EndObjectGroup();
        }
    } else {
        ar.LoadAttribute(A::Show, flag);
        ar.LoadAttribute(A::Opacity, number);
        ar.LoadAttribute(A::Level, integer);
        ar.LoadAttribute(A::GroupId, big);
        ar.LoadAttribute(A::Position, point);
        ar.LoadAttribute(A::SizeWX, size);
        ar.LoadAttribute(A::Color, color);
        ar.LoadAttribute(A::Text, text, 0);
        ar.LoadAttribute(A::Text, note, 1);
        ar.LoadAttribute(A::Type, kind);
        ar.StartPropertyGroup(PROPGROUP_OUTLINE);
        ar.LoadAttribute(A::Color, outlineColor);
        ar.LoadAttribute(A::Size, outlineWidth);
        ar.EndPropertyGroup();
        Gdiplus::GraphicsPath* loaded = nullptr;
        // The archive hands over a newly allocated path, which the unique_ptr then owns. If the
        // pointer stays null after a failed load, the sample keeps the path it had.
        pathCount = ar.LoadPathFromArchive(&loaded);
        if (loaded)
            path.reset(loaded);
        ar.LoadSegmentWidthsFromArchive(&startWidths, true);
        ar.LoadSegmentWidthsFromArchive(&endWidths, false);
        int count = 0;
        ar.LoadChildrenCount(count);
        childIds.clear();
        // The count comes from the file, so the loop also stops once the archive has nothing left;
        // a huge count in a damaged file cannot make it run on.
        for (int k = 0; k < count && !ar.IsExhausted(); ++k) {
            int id = -1;
            ar.StartObjectGroup(ITEM_LABEL);
            ar.LoadAttribute(A::ID, id);
            ar.EndObjectGroup();
            childIds.push_back(id);
        }
    }
    ar.EndObjectGroup();
}

ArchiveSample ArchiveSample::Filled()
{
    ArchiveSample s;
    s.flag = true;
    s.number = -1234.5625;   // exact in ten digits, so that the XML form keeps it too
    s.integer = INT_MIN;
    s.big = 18446744073709551615ull;
    s.point = Gdiplus::PointF(1.5f, -0.1f);
    s.size = wxSize(-3, 70000);
    s.color = Gdiplus::Color(0x80FF1020u);
    // The literal is split before "e" because a hex escape takes in every hex digit that follows:
    // "\x9Fe" would be one escape. The text mixes UTF-8 sequences of two, three and four bytes
    // with markup characters.
    s.text = wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8C\x8D <&> \"q\"");
    s.note = wxS("  two\nlines  ");
    s.kind = ArchiveTestEnum::MinusThree;
    s.outlineColor = Gdiplus::Color(0xFF000000u);
    s.outlineWidth = 2.5;
    // a closed triangle and an open Bezier figure
    s.path = ArchiveMakePath({ { 0, 0 }, { 10.25f, 0 }, { 5, 8.125f }, { 20, 20 }, { 21, 25 }, { 30, 22 }, { 33.3f, 20 } },
                             { 0, 1, 0x81, 0, 3, 3, 3 });
    s.startWidths = { 4, 6, 8 };
    s.endWidths = { -1, 0, 2147483647 };
    s.childIds = { 7, 12, -5 };
    return s;
}

void ArchiveExpectSame(const ArchiveSample& e, const ArchiveSample& a)
{
    EXPECT_EQ(e.flag, a.flag);
    EXPECT_EQ(e.number, a.number);
    EXPECT_EQ(e.integer, a.integer);
    EXPECT_EQ(e.big, a.big);
    EXPECT_EQ(e.point, a.point);
    EXPECT_EQ(e.size, a.size);
    EXPECT_EQ(e.color.GetValue(), a.color.GetValue());
    EXPECT_EQ(e.text, a.text);
    EXPECT_EQ(e.note, a.note);
    EXPECT_EQ(e.kind, a.kind);
    EXPECT_EQ(e.outlineColor.GetValue(), a.outlineColor.GetValue());
    EXPECT_EQ(e.outlineWidth, a.outlineWidth);
    EXPECT_TRUE(ArchiveGetPathData(e.path.get()) == ArchiveGetPathData(a.path.get()));
    // Ends this helper before the path is dereferenced; the calling test goes on.
    ASSERT_TRUE(a.path);
    // The fill mode is not restored: Filled makes a winding path, and the loaded one is expected
    // to be alternate.
    EXPECT_EQ(Gdiplus::FillModeAlternate, a.path->GetFillMode());
    EXPECT_EQ(a.pathCount, e.path ? e.path->GetPointCount() : 0);
    EXPECT_EQ(e.startWidths, a.startWidths);
    EXPECT_EQ(e.endWidths, a.endWidths);
    EXPECT_EQ(e.childIds, a.childIds);
}

// The order, values and group here are also fixed in ArchiveCheckSmall, in SmallXml of the XML
// tests and in the stored small files, so a change has to be made in each of them.
void ArchiveStoreSmall(CXMLArchive& ar)
{
    using A = XMLAttributeVLT;
    ar.AddAttribute(A::Show, true);
    ar.AddAttribute(A::Level, -2);
    ar.AddAttribute(A::Opacity, 0.5);
    ar.AddAttribute(A::Color, Gdiplus::Color(0xFF000000u));
    ar.AddAttribute(A::Text, wxString("abc"), 0);
    ar.StartObjectGroup(ITEM_LABEL);
    ar.AddAttribute(A::Position, Gdiplus::PointF(0.1f, 2.5f));
    ar.EndObjectGroup();
    ar.AddAttribute(A::ID, 7);
}

void ArchiveCheckSmall(CXMLArchive& ar)
{
    using A = XMLAttributeVLT;
    bool show = false;
    int level = 0, id = 0;
    double opacity = 0;
    // The start values differ from the stored ones, so a load that does nothing is noticed.
    Gdiplus::Color color(0x12345678u);
    wxString text;
    Gdiplus::PointF position;
    ar.LoadAttribute(A::Show, show);
    ar.LoadAttribute(A::Level, level);
    ar.LoadAttribute(A::Opacity, opacity);
    ar.LoadAttribute(A::Color, color);
    ar.LoadAttribute(A::Text, text, 0);
    ar.StartObjectGroup(ITEM_LABEL);
    ar.LoadAttribute(A::Position, position);
    ar.EndObjectGroup();
    ar.LoadAttribute(A::ID, id);
    EXPECT_TRUE(show);
    EXPECT_EQ(-2, level);
    EXPECT_EQ(0.5, opacity);
    EXPECT_EQ(0xFF000000u, color.GetValue());
    EXPECT_EQ(wxString("abc"), text);
    EXPECT_EQ(Gdiplus::PointF(0.1f, 2.5f), position);
    EXPECT_EQ(7, id);
    EXPECT_TRUE(ar.IsOk());
    EXPECT_TRUE(ar.IsExhausted());
}

std::string ArchiveDataPath(const std::string& name)
{
    return std::string(VLT_TEST_DATA_DIR) + "/archive/" + name;
}
