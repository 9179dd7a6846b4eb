#pragma once
// Shared by the overlay tests: archive round trips in the binary memory form and the XML file
// form, and reading pixels of a drawn bitmap.
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"

namespace overlay_test {

using Step = std::function<void(CXMLArchive&)>;

inline std::filesystem::path TempFile(const char* name)
{
    static int counter = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vlt-overlay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder / name;
}

// Stores with `store` and loads back with `load`, in the binary memory form (xml false) or an
// XML file; returns the XML text (empty for the memory form).
inline std::string RoundTrip(bool xml, const Step& store, const Step& load)
{
    if (!xml) {
        std::vector<std::uint8_t> buffer;
        {
            CXMLArchive ar(buffer, true);
            store(ar);
        }
        CXMLArchive ar(buffer, false);
        load(ar);
        EXPECT_TRUE(ar.IsOk());
        return {};
    }
    const auto path = TempFile("overlay.vltx");
    {
        CXMLArchive ar(wxString(path.string()), VLT_FILE_XML, true);
        store(ar);
        EXPECT_TRUE(ar.Close());
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    {
        CXMLArchive ar(wxString(path.string()), VLT_FILE_XML, false);
        load(ar);
        EXPECT_TRUE(ar.IsOk());
    }
    std::filesystem::remove_all(path.parent_path());
    return text.str();
}

// Loads with `load` from an XML file holding the text.
inline void LoadXml(const std::string& text, const Step& load)
{
    const auto path = TempFile("older.vltx");
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    {
        CXMLArchive ar(wxString(path.string()), VLT_FILE_XML, false);
        load(ar);
        EXPECT_TRUE(ar.IsOk());
    }
    std::filesystem::remove_all(path.parent_path());
}

inline int Alpha(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetA();
}

// The largest alpha in a rectangle of the bitmap.
inline int MaxAlpha(Gdiplus::Bitmap& bitmap, int x, int y, int w, int h)
{
    int best = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < int(bitmap.GetWidth()) && j < int(bitmap.GetHeight()))
                best = std::max(best, Alpha(bitmap, i, j));
    return best;
}

} // namespace overlay_test
