#pragma once
// Shared parts of the wrapper tests: a 32bpp PARGB canvas with its graphics, colour checks with a
// tolerance for anti-aliasing, and a temporary folder removed after the test.

#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "gdiplus/Gdiplus.h"

namespace wrapper_test {

using namespace Gdiplus;

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Black = 0xFF000000;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;

// Channels of two colours differ by at most tol.
inline ::testing::AssertionResult ColorNear(const char* ea, const char* eb, const char*, ARGB a, ARGB b, int tol)
{
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tol) {
            char text[96];
            std::snprintf(text, sizeof text, "%08X vs %08X (tolerance %d)", unsigned(a), unsigned(b), tol);
            return ::testing::AssertionFailure() << ea << " and " << eb << " differ: " << text;
        }
    }
    return ::testing::AssertionSuccess();
}
#define EXPECT_COLOR_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::wrapper_test::ColorNear, a, b, tol)
#define EXPECT_COLOR(a, b) EXPECT_PRED_FORMAT3(::wrapper_test::ColorNear, a, b, 2)

// A bitmap cleared to a background colour, with a graphics drawing on it.
struct Canvas {
    Bitmap bitmap;
    Graphics graphics;
    Canvas(INT width, INT height, ARGB background = White)
        : bitmap(width, height, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Color(background));
    }
    // Straight (not premultiplied) ARGB of a pixel.
    ARGB At(INT x, INT y)
    {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    // Pixels of the rectangle that differ from the colour by more than tol in a channel.
    int CountNot(const Rect& r, ARGB colour, int tol = 8)
    {
        int n = 0;
        for (INT y = r.Y; y < r.GetBottom(); ++y)
            for (INT x = r.X; x < r.GetRight(); ++x)
                if (!ColorNear("", "", "", At(x, y), colour, tol))
                    ++n;
        return n;
    }
};

// A fresh folder under the system's temporary folder, removed with its content afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("vlt-gdiplus-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::u16string File(const std::string& name) const { return ToGdiplusString((path / name).wstring()); }
};

} // namespace wrapper_test
