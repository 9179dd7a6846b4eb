#pragma once
// Shared pieces of the archive tests: a temporary folder, recorded application services, file
// helpers and a sample object that stores one value of every kind.
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <wx/gdicmn.h>
#include "archive/AppServices.h"
#include "gdiplus/GraphicsPath.h"
#include "archive/files/XMLArchive.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
class ArchiveTempDir
{
public:
    ArchiveTempDir();
    ~ArchiveTempDir();
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    wxString File(const std::string& name) const { return wxString::FromUTF8(Path(name)); }
    // The names in the folder, hidden ones included, sorted.
    std::vector<std::string> Entries() const;
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

// Application services that report a version and record the messages shown.
class ArchiveRecordingServices : public CAppServices
{
public:
    explicit ArchiveRecordingServices(int major = 1, int minor = 1, int patch = 1)
    {
        m_version.SetVersionNumbers(major, minor, patch);
        SetAppServices(this);
    }
    ~ArchiveRecordingServices() override { SetAppServices(nullptr); }
    bool HasMainFrame() const override { return true; }
    CVersionInformation GetAppVersion() const override { return m_version; }
    void ShowMessage(const wxString& message) override { messages.push_back(message); }
    std::vector<wxString> messages;

private:
    CVersionInformation m_version;
};

std::vector<std::uint8_t> ArchiveReadBytes(const std::string& path);
std::string ArchiveReadText(const std::string& path);
void ArchiveWriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
void ArchiveWriteText(const std::string& path, const std::string& text);
bool ArchiveFileExists(const std::string& path);

std::unique_ptr<Gdiplus::GraphicsPath> ArchiveMakePath(const std::vector<Gdiplus::PointF>& points,
                                                       const std::vector<std::uint8_t>& types);
// The points and types of a path, for comparisons.
struct ArchivePathData
{
    std::vector<Gdiplus::PointF> points;
    std::vector<std::uint8_t> types;
    bool operator==(const ArchivePathData&) const = default;
};
ArchivePathData ArchiveGetPathData(const Gdiplus::GraphicsPath* path);

enum class ArchiveTestEnum : int { Zero = 0, Five = 5, MinusThree = -3 };

// One value of every kind the archive stores, in groups, with a list of children.
struct ArchiveSample
{
    bool flag = false;
    double number = 0;
    int integer = 0;
    unsigned long long big = 0;
    Gdiplus::PointF point;
    wxSize size;
    Gdiplus::Color color { 0 };
    wxString text;
    wxString note;
    ArchiveTestEnum kind = ArchiveTestEnum::Zero;
    Gdiplus::Color outlineColor { 0 };
    double outlineWidth = 0;
    std::unique_ptr<Gdiplus::GraphicsPath> path;
    int pathCount = -1;   // what the load returned
    std::vector<int> startWidths, endWidths;
    std::vector<int> childIds;

    void Serialize(CXMLArchive& ar);
    // A sample with a distinct value in every field.
    static ArchiveSample Filled();
};

// Compares every field; doubles exactly.
void ArchiveExpectSame(const ArchiveSample& expected, const ArchiveSample& actual);

// The content of the fixed small files in tests/data/archive: a few values and a group.
void ArchiveStoreSmall(CXMLArchive& ar);
// Loads that content and checks every value.
void ArchiveCheckSmall(CXMLArchive& ar);
std::string ArchiveDataPath(const std::string& name);
