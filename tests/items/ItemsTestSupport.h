#pragma once
// Helpers of the artwork image tests: a temporary folder, small PNG and SVG fixtures written
// into it, and pixel reads with a tolerance.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <wx/string.h>
#include "gdiplus/Gdiplus.h"

namespace items_test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vlt-art-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    wxString Wx(const std::string& relative = "") const
    {
        return wxString((relative.empty() ? path_ : path_ / relative).string());
    }

private:
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A PNG of w x h whose pixel (x, y) is colour(x, y) (straight ARGB).
inline void WritePng(const std::filesystem::path& file, int w, int h,
                     const std::function<Gdiplus::ARGB(int, int)>& colour)
{
    std::filesystem::create_directories(file.parent_path());
    Gdiplus::Bitmap bitmap(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(colour(x, y)));
    CLSID png;
    ASSERT_GE(Gdiplus::GetEncoderClsid(u"image/png", &png), 0);
    const std::u16string wide = Gdiplus::ToGdiplusString(wxString(file.string()));
    ASSERT_EQ(Gdiplus::Ok, bitmap.Save(wide.c_str(), &png));
}

inline void WriteSolidPng(const std::filesystem::path& file, int w, int h, Gdiplus::ARGB colour)
{
    WritePng(file, w, h, [colour](int, int) { return colour; });
}

// A transparent PARGB canvas with a graphics, the way items draw into their bitmaps.
struct Canvas {
    Canvas(int w, int h) : bitmap(w, h, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    }
    // Straight ARGB of a pixel.
    Gdiplus::ARGB At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

inline int Channel(Gdiplus::ARGB c, int shift) { return int((c >> shift) & 0xFF); }

// Every channel within the tolerance.
inline ::testing::AssertionResult Near(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance = 3)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X is not within %d of 0x%08X", unsigned(actual), tolerance,
                          unsigned(expected));
            return ::testing::AssertionFailure() << text;
        }
    return ::testing::AssertionSuccess();
}

inline int Alpha(Gdiplus::ARGB c) { return Channel(c, 24); }

} // namespace items_test
