// Rotating and flipping bitmaps in place: every turn and flip on small non-square bitmaps of both
// 32-bit formats, repeated, with graphics made on the bitmap before and after, then drawn and
// deleted.
#include <memory>
#include <vector>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

// A distinct opaque colour for each pixel of the original bitmap.
ARGB Mark(INT x, INT y) { return 0xFF000000u | ARGB(x + 1) << 16 | ARGB(y + 1) << 8 | ARGB((x * 7 + y * 3) & 0xFF); }

void Fill(Bitmap& b)
{
    const Rect all(0, 0, INT(b.GetWidth()), INT(b.GetHeight()));
    BitmapData data;
    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    for (INT y = 0; y < all.Height; ++y) {
        auto* row = reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        for (INT x = 0; x < all.Width; ++x)
            row[x] = Mark(x, y);
    }
    ASSERT_EQ(Ok, b.UnlockBits(&data));
}

// The pixels of a bitmap, row by row.
std::vector<ARGB> Pixels(Bitmap& b)
{
    const Rect all(0, 0, INT(b.GetWidth()), INT(b.GetHeight()));
    std::vector<ARGB> out;
    BitmapData data;
    if (b.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return out;
    for (INT y = 0; y < all.Height; ++y) {
        const auto* row = reinterpret_cast<const ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        out.insert(out.end(), row, row + all.Width);
    }
    b.UnlockBits(&data);
    return out;
}

// Where the pixel (x, y) of a w x h image goes: a clockwise turn by a multiple of 90 degrees, then
// a mirror across the vertical axis. The size after it is returned through nw, nh.
void Place(RotateFlipType type, INT w, INT h, INT x, INT y, INT& nx, INT& ny, INT& nw, INT& nh)
{
    const int turns = int(type) & 3;
    const bool flip = (int(type) & 4) != 0;
    nx = x, ny = y, nw = w, nh = h;
    for (int t = 0; t < turns; ++t) {
        const INT px = nx, py = ny;
        nx = nh - 1 - py;
        ny = px;
        std::swap(nw, nh);
    }
    if (flip)
        nx = nw - 1 - nx;
}

// The expected pixels after applying the types in order to a freshly filled w x h bitmap.
std::vector<ARGB> Expected(const std::vector<RotateFlipType>& types, INT w, INT h, INT& outW, INT& outH)
{
    // current[y * cw + x] holds the original pixel now at (x, y)
    INT cw = w, ch = h;
    std::vector<ARGB> current;
    for (INT y = 0; y < h; ++y)
        for (INT x = 0; x < w; ++x)
            current.push_back(Mark(x, y));
    for (RotateFlipType type : types) {
        INT nw = 0, nh = 0, nx = 0, ny = 0;
        Place(type, cw, ch, 0, 0, nx, ny, nw, nh);
        std::vector<ARGB> next(current.size());
        for (INT y = 0; y < ch; ++y)
            for (INT x = 0; x < cw; ++x) {
                Place(type, cw, ch, x, y, nx, ny, nw, nh);
                next[size_t(ny) * size_t(nw) + size_t(nx)] = current[size_t(y) * size_t(cw) + size_t(x)];
            }
        current.swap(next);
        cw = nw;
        ch = nh;
    }
    outW = cw;
    outH = ch;
    return current;
}

constexpr RotateFlipType kAllTypes[] = {RotateNoneFlipNone, Rotate90FlipNone,  Rotate180FlipNone, Rotate270FlipNone,
                                        RotateNoneFlipX,    Rotate90FlipX,     Rotate180FlipX,    Rotate270FlipX};

} // namespace

TEST(RotateFlip, OracleSelfCheck)
{
    // The named types the library defines agree with the turn-then-mirror reading.
    EXPECT_EQ(RotateNoneFlipY, Rotate180FlipX);
    INT w = 0, h = 0;
    // a quarter turn clockwise: the top-left goes to the top-right
    const std::vector<ARGB> turned = Expected({Rotate90FlipNone}, 3, 2, w, h);
    EXPECT_EQ(2, w);
    EXPECT_EQ(3, h);
    EXPECT_EQ(Mark(0, 0), turned[1]);
    EXPECT_EQ(Mark(0, 1), turned[0]);
}

TEST(RotateFlip, EveryTypeOnSmallNonSquareBitmapsRepeatedThenDrawnAndDeleted)
{
    struct Size {
        INT w, h;
    };
    const Size sizes[] = {{7, 3}, {3, 7}, {30, 12}, {1, 5}, {5, 1}, {16, 16}};
    const PixelFormat formats[] = {PixelFormat32bppPARGB, PixelFormat32bppARGB};
    for (const PixelFormat format : formats)
        for (const Size size : sizes)
            for (const RotateFlipType type : kAllTypes)
                for (int graphicsFirst = 0; graphicsFirst < 3; ++graphicsFirst) {
                    SCOPED_TRACE(::testing::Message() << size.w << " x " << size.h << " format " << format
                                                      << " type " << int(type) << " graphics " << graphicsFirst);
                    auto b = std::make_unique<Bitmap>(size.w, size.h, format);
                    ASSERT_EQ(Ok, b->GetLastStatus());
                    Fill(*b);
                    // 0: never drawn on; 1: a graphics made and gone before the turn; 2: the
                    // bitmap drawn from before the turn.
                    if (graphicsFirst == 1) {
                        Graphics g(b.get());
                        g.Flush();
                    } else if (graphicsFirst == 2) {
                        Canvas target(40, 40);
                        target.graphics.DrawImage(b.get(), 0, 0);
                    }
                    std::vector<RotateFlipType> applied;
                    for (int round = 0; round < 3; ++round) {
                        ASSERT_EQ(Ok, b->RotateFlip(type));
                        applied.push_back(type);
                        INT ew = 0, eh = 0;
                        const std::vector<ARGB> expected = Expected(applied, size.w, size.h, ew, eh);
                        ASSERT_EQ(UINT(ew), b->GetWidth());
                        ASSERT_EQ(UINT(eh), b->GetHeight());
                        EXPECT_EQ(expected, Pixels(*b)) << "round " << round;
                    }
                    // drawn from, drawn on, and drawn from again
                    {
                        Canvas target(40, 40, 0xFF000000);
                        target.graphics.DrawImage(b.get(), 0, 0);
                        EXPECT_EQ(Ok, target.graphics.GetLastStatus());
                        INT ew = 0, eh = 0;
                        const std::vector<ARGB> expected = Expected(applied, size.w, size.h, ew, eh);
                        EXPECT_COLOR(expected[0], target.At(0, 0));
                        EXPECT_COLOR(expected.back(), target.At(ew - 1, eh - 1));
                    }
                    {
                        Graphics g(b.get());
                        SolidBrush red(Color{Red});
                        g.FillRectangle(&red, 0, 0, 1, 1);
                    }
                    Color corner;
                    b->GetPixel(0, 0, &corner);
                    EXPECT_COLOR(Red, corner.GetValue());
                    const INT w = INT(b->GetWidth()), h = INT(b->GetHeight());
                    ASSERT_EQ(Ok, b->RotateFlip(type));
                    INT rx = 0, ry = 0, rw = 0, rh = 0;
                    Place(type, w, h, 0, 0, rx, ry, rw, rh);
                    b->GetPixel(rx, ry, &corner);
                    EXPECT_COLOR(Red, corner.GetValue());
                    Canvas again(40, 40);
                    again.graphics.DrawImage(b.get(), 0, 0);
                    b.reset();
                }
}

TEST(RotateFlip, UnknownTypeIsRefusedAndTheBitmapKept)
{
    Bitmap b(7, 3, PixelFormat32bppPARGB);
    Fill(b);
    EXPECT_EQ(InvalidParameter, b.RotateFlip(RotateFlipType(8)));
    EXPECT_EQ(InvalidParameter, b.RotateFlip(RotateFlipType(-1)));
    EXPECT_EQ(7u, b.GetWidth());
    INT w = 0, h = 0;
    EXPECT_EQ(Expected({}, 7, 3, w, h), Pixels(b));
    // the resolution goes with the copy that replaces the pixels
    ASSERT_EQ(Ok, b.SetResolution(120, 60));
    ASSERT_EQ(Ok, b.RotateFlip(Rotate180FlipNone));
    EXPECT_FLOAT_EQ(120, b.GetHorizontalResolution());
}
