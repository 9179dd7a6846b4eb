// Resource images drawn by the fills and the selection marks are read once and kept: every draw
// must equal the draw of the same image freshly read from its file, whichever thread draws it, and
// a file that comes, changes or goes is seen at the next draw.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/BoundingMagic.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace kept_resource_test {

// A transparent canvas whose pixels are compared byte for byte.
struct Surface {
    Surface(int w, int h) : bitmap(w, h, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Color(0, 0, 0, 0));
    }
    std::vector<ARGB> Pixels()
    {
        std::vector<ARGB> out;
        for (UINT y = 0; y < bitmap.GetHeight(); ++y)
            for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
                Color c;
                bitmap.GetPixel(INT(x), INT(y), &c);
                out.push_back(c.GetValue());
            }
        return out;
    }
    bool Blank()
    {
        for (ARGB p : Pixels())
            if (p != 0)
                return false;
        return true;
    }
    Bitmap bitmap;
    Graphics graphics;
};

// A PNG of seeded pixels: opaque, translucent and fully transparent ones mixed.
void WriteSeededPng(const std::filesystem::path& file, int w, int h, unsigned seed)
{
    std::filesystem::create_directories(file.parent_path());
    std::mt19937 random(seed);
    Bitmap bitmap(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ARGB rgb = ARGB(random()) & 0xFFFFFFu;
            const unsigned pick = random() % 4;
            const ARGB alpha = pick == 0 ? 0u : pick == 1 ? 255u : ARGB(random() % 256);
            bitmap.SetPixel(x, y, Color((alpha << 24) | rgb));
        }
    CLSID png;
    ASSERT_GE(GetEncoderClsid(u"image/png", &png), 0);
    ASSERT_EQ(Ok, bitmap.Save(ToGdiplusString(wxString(file.string())).c_str(), &png));
}

// The draw of the plain path: the file read afresh, placed as the image draw places it.
void PlainDrawPng(Graphics* graphics, const wxString& file, const PointF& point, bool centred, double scale)
{
    Bitmap image(ToGdiplusString(GetApplicationPath() + file).c_str());
    if (image.GetLastStatus() != Ok)
        return;
    const double w = image.GetWidth(), h = image.GetHeight();
    PointF corner = point;
    if (centred)
        corner = PointF(REAL(point.X - w * scale * 0.5), REAL(point.Y - h * scale * 0.5));
    graphics->DrawImage(&image, RectF(corner.X, corner.Y, REAL(w * scale), REAL(h * scale)), 0.0f, 0.0f, REAL(w),
                        REAL(h), UnitPixel);
}

// The missing-artwork fill of the plain path: translucent red, then the image read afresh tiled.
void PlainFillPng(Graphics* graphics, const wxString& file, const RectF& rect)
{
    Bitmap image(ToGdiplusString(GetApplicationPath() + file).c_str());
    if (image.GetLastStatus() != Ok)
        return;
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(255, 0, 0, 0), 0);
    TextureBrush texture(&image, RectF(0.0f, 0.0f, REAL(image.GetWidth()), REAL(image.GetHeight())), &attributes);
    SolidBrush background(Color(180, 255, 0, 0));
    graphics->FillRectangle(&background, rect);
    graphics->FillRectangle(&texture, rect);
}

// A temporary application folder of its own for each use.
class ResourceFolder {
public:
    ResourceFolder() : saved_(GetApplicationPath())
    {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("vlt-kept-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "Item Hints");
        Enter();
    }
    ~ResourceFolder()
    {
        SetApplicationPath(saved_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Enter() const { SetApplicationPath(wxString(root_.string())); }
    std::filesystem::path Hint(const char* name) const { return root_ / "Item Hints" / name; }
    // The four hints the selection box draws, of the sizes and seeds given.
    void WriteBoxHints(int size, unsigned seed) const
    {
        WriteSeededPng(Hint("rotatehandle.png"), size, size, seed);
        WriteSeededPng(Hint("rotatehandleHot.png"), size + 1, size, seed + 1);
        WriteSeededPng(Hint("GroupedItem.png"), size - 2, size - 1, seed + 2);
        WriteSeededPng(Hint("LockedItem.png"), size - 1, size - 2, seed + 3);
    }

private:
    wxString saved_;
    std::filesystem::path root_;
};

struct DrawCase {
    const char* file;
    PointF point;
    bool centred;
    double scale;
};

const DrawCase kDrawCases[] = {
    {"/Item Hints/a.png", PointF(40, 30), true, 1.0},
    {"/Item Hints/a.png", PointF(40.4f, 29.6f), true, 2.5},
    {"/Item Hints/b.png", PointF(3, 7), false, 1.0},
    {"/Item Hints/b.png", PointF(-5, -5), false, 0.5},
    {"/Item Hints/c.png", PointF(60, 40), true, 3.0},
    {"/Item Hints/c.png", PointF(60, 40), true, 0.0},        // no size: nothing
    {"/Item Hints/a.png", PointF(1e9f, -1e9f), true, 1.0},   // far off the canvas
    {"/Item Hints/b.png", PointF(20, 20), false, 1e4},      // huge: the canvas inside one pixel's image
};

void WriteDrawCaseImages(const ResourceFolder& folder, unsigned seed)
{
    WriteSeededPng(folder.Hint("a.png"), 9, 7, seed);
    WriteSeededPng(folder.Hint("b.png"), 16, 16, seed + 1);
    WriteSeededPng(folder.Hint("c.png"), 1, 1, seed + 2);
}

} // namespace kept_resource_test

using namespace kept_resource_test;

TEST(KeptResourceImages, EachDrawEqualsTheImageReadAfreshInEveryFolder)
{
    // Two folders holding different images under the same names, entered in turn: each draw,
    // the first and the kept ones, shows its own folder's image.
    ResourceFolder first;
    WriteDrawCaseImages(first, 11);
    ResourceFolder second;
    WriteDrawCaseImages(second, 97);
    for (int round = 0; round < 3; ++round) {
        for (const ResourceFolder* folder : {&first, &second}) {
            folder->Enter();
            for (const DrawCase& c : kDrawCases) {
                Surface kept(120, 80), plain(120, 80);
                CUtilities::DrawPng(&kept.graphics, c.file, c.point, c.centred, c.scale);
                PlainDrawPng(&plain.graphics, c.file, c.point, c.centred, c.scale);
                EXPECT_EQ(kept.Pixels(), plain.Pixels()) << c.file << " round " << round;
            }
            const RectF areas[] = {RectF(0, 0, 120, 80), RectF(7.5f, 3.25f, 33, 21), RectF(50, 50, 0, 0)};
            for (const RectF& area : areas) {
                Surface kept(120, 80), plain(120, 80);
                CUtilities::FillPng(&kept.graphics, "/Item Hints/b.png", area);
                PlainFillPng(&plain.graphics, "/Item Hints/b.png", area);
                EXPECT_EQ(kept.Pixels(), plain.Pixels()) << "fill, round " << round;
            }
        }
    }
    // The images differ between the folders, so the comparisons above told them apart.
    Surface a(120, 80), b(120, 80);
    first.Enter();
    CUtilities::DrawPng(&a.graphics, "/Item Hints/b.png", PointF(0, 0), false, 4.0);
    second.Enter();
    CUtilities::DrawPng(&b.graphics, "/Item Hints/b.png", PointF(0, 0), false, 4.0);
    EXPECT_NE(a.Pixels(), b.Pixels());
}

TEST(KeptResourceImages, AFileMissingThenWrittenThenReplacedThenRemovedIsSeenEachTime)
{
    ResourceFolder folder;
    const char* name = "/Item Hints/late.png";
    const auto drawn = [&] {
        Surface kept(60, 60), plain(60, 60);
        CUtilities::DrawPng(&kept.graphics, name, PointF(30, 30), true, 2.0);
        PlainDrawPng(&plain.graphics, name, PointF(30, 30), true, 2.0);
        EXPECT_EQ(kept.Pixels(), plain.Pixels());
        return kept.Pixels();
    };
    Surface blank(60, 60);
    const std::vector<ARGB> nothing = blank.Pixels();

    EXPECT_EQ(drawn(), nothing);
    Surface fill(60, 60);
    CUtilities::FillPng(&fill.graphics, name, RectF(0, 0, 60, 60));
    EXPECT_TRUE(fill.Blank());   // no image, no fill: not even the red

    WriteSeededPng(folder.Hint("late.png"), 8, 8, 5);
    const std::vector<ARGB> written = drawn();
    EXPECT_NE(written, nothing);
    EXPECT_EQ(drawn(), written);

    // Replaced by another image: of another size, then of the same size and other pixels.
    WriteSeededPng(folder.Hint("late.png"), 12, 5, 6);
    const std::vector<ARGB> wider = drawn();
    EXPECT_NE(wider, written);
    WriteSeededPng(folder.Hint("late.png"), 12, 5, 7);
    EXPECT_NE(drawn(), wider);

    std::filesystem::remove(folder.Hint("late.png"));
    EXPECT_EQ(drawn(), nothing);
    // A file that is not an image draws nothing either, and a folder of the name no image.
    std::FILE* junk = std::fopen(folder.Hint("late.png").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("not a picture", junk);
    std::fclose(junk);
    EXPECT_EQ(drawn(), nothing);
    std::filesystem::remove(folder.Hint("late.png"));
    std::filesystem::create_directories(folder.Hint("late.png"));
    EXPECT_EQ(drawn(), nothing);
}

TEST(KeptResourceImages, ThreadsDrawingTheSameImagesAtOnceEachGetTheFreshDraw)
{
    ResourceFolder folder;
    WriteDrawCaseImages(folder, 23);
    // Each case an image draw followed by a fill of the same image.
    const RectF fillArea(10.5f, 20, 70, 33);
    std::vector<std::vector<ARGB>> expected;
    for (const DrawCase& c : kDrawCases) {
        Surface plain(120, 80);
        PlainDrawPng(&plain.graphics, c.file, c.point, c.centred, c.scale);
        PlainFillPng(&plain.graphics, c.file, fillArea);
        expected.push_back(plain.Pixels());
    }
    // Each thread starts drawing at once, so that several read the same file for the first time
    // together, and then draws every case many times.
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ++ready;
            while (ready < kThreads)
                std::this_thread::yield();
            for (int round = 0; round < 20; ++round)
                for (size_t i = 0; i < std::size(kDrawCases); ++i) {
                    const DrawCase& c = kDrawCases[(i + size_t(t)) % std::size(kDrawCases)];
                    Surface kept(120, 80);
                    CUtilities::DrawPng(&kept.graphics, c.file, c.point, c.centred, c.scale);
                    CUtilities::FillPng(&kept.graphics, c.file, fillArea);
                    if (kept.Pixels() != expected[(i + size_t(t)) % std::size(kDrawCases)])
                        ++wrong;
                }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(KeptResourceImages, SelectionBoxesWithKeptHintsEqualTheirFirstDrawFromFreshFiles)
{
    // The same box drawn in a folder whose hints were just written (each image read for the
    // first time) and then again and again with the images kept, over zooms, content scales,
    // angles and the states that show each hint; and in a second folder of other hints.
    struct BoxCase {
        double zoom, uiScale, angle;
        bool hot, dragging, locked, grouped;
    };
    const BoxCase cases[] = {
        {1.0, 1.0, 0.0, false, false, false, false},   {2.0, 1.0, 30.0, true, false, false, false},
        {0.5, 2.0, 0.0, false, false, true, true},     {1.5, 1.0, 90.0, false, false, false, true},
        {3.0, 1.5, 200.0, true, false, true, false},   {1.0, 1.0, 0.0, false, true, false, false},
    };
    CBoundingMagic box;
    box.Set(RectF(18, 18, 104, 64), RectF(20, 20, 100, 60), 0.0, PointF(70, 50), 1.0);
    const auto draw = [&](const BoxCase& c) {
        Surface canvas(420, 300);
        box.DrawBoundingRectangle(&canvas.graphics, PointF(70, 50), c.zoom, c.angle, c.hot, true, c.dragging, c.locked,
                                  c.grouped, c.uiScale);
        return canvas.Pixels();
    };
    std::vector<std::vector<ARGB>> firstFolder;
    for (unsigned seed : {3u, 41u}) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const BoxCase& c = cases[i];
            // a folder of its own for each case: its hints are read for the first time here
            ResourceFolder fresh;
            fresh.WriteBoxHints(7, seed);
            const std::vector<ARGB> first = draw(c);
            for (int again = 0; again < 3; ++again)
                EXPECT_EQ(draw(c), first) << "zoom " << c.zoom << " seed " << seed;
            // other hints show as other pixels, except where no hint is drawn (a drag)
            if (seed == 3u)
                firstFolder.push_back(first);
            else
                EXPECT_EQ(first != firstFolder[i], !c.dragging) << "case " << i;
        }
    }
    // And with no hints at all the box draws without them.
    ResourceFolder bare;
    const BoxCase& grouped = cases[2];
    Surface canvas(420, 300);
    box.DrawBoundingRectangle(&canvas.graphics, PointF(70, 50), grouped.zoom, grouped.angle, grouped.hot, true,
                              grouped.dragging, grouped.locked, grouped.grouped, grouped.uiScale);
    EXPECT_NE(canvas.Pixels(), firstFolder[2]);
}
