#include "gdiplus/ClampedColorDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Gdiplus {

bool ClampedColorDraw::LeavesRange(const ColorMatrix& matrix)
{
    // the lowest and highest result of each column over inputs from 0 to 1
    for (int column = 0; column < 4; ++column) {
        double low = matrix.m[4][column], high = matrix.m[4][column];
        for (int row = 0; row < 4; ++row) {
            low += std::min(0.0, double(matrix.m[row][column]));
            high += std::max(0.0, double(matrix.m[row][column]));
        }
        if (!std::isfinite(low) || !std::isfinite(high) || low < 0.0 || (column == 3 && high > 1.0))
            return true;
    }
    return false;
}

ClampedColorDraw::ClampedColorDraw(Image* image, const ImageAttributes* given)
{
    auto* bitmap = dynamic_cast<Bitmap*>(image);
    const ImageAttributes::KeptMatrix* kept = given != nullptr ? given->BitmapMatrix() : nullptr;
    if (bitmap == nullptr || kept == nullptr || kept->mode != ColorMatrixFlagsDefault || !LeavesRange(kept->matrix))
        return;
    needed = true;
    const INT width = INT(bitmap->GetWidth()), height = INT(bitmap->GetHeight());
    attributes.reset(given->Clone());
    if (attributes == nullptr) {
        status = OutOfMemory;
        return;
    }
    attributes->ClearColorMatrix(ColorAdjustTypeDefault);
    attributes->ClearColorMatrix(ColorAdjustTypeBitmap);
    // A premultiplied bitmap is read and copied premultiplied: the library filters a scaled image
    // by its own format (straight alpha would bleed the colour of clear pixels into the edges).
    const bool premultiplied = bitmap->GetPixelFormat() == PixelFormat32bppPARGB;
    const PixelFormat format = premultiplied ? PixelFormat32bppPARGB : PixelFormat32bppARGB;
    copy = std::make_unique<Bitmap>(width, height, format);
    if ((status = copy->GetLastStatus()) != Ok)
        return;
    const Rect whole(0, 0, width, height);
    BitmapData from, to;
    if ((status = bitmap->LockBits(&whole, ImageLockModeRead, format, &from)) != Ok)
        return;
    if ((status = copy->LockBits(&whole, ImageLockModeWrite, format, &to)) != Ok) {
        bitmap->UnlockBits(&from);
        return;
    }
    // worked in double and truncated, as the library does within range; a non-finite result is 0
    const ColorMatrix& m = kept->matrix;
    const auto result = [](double v) {
        return std::isfinite(v) ? std::uint8_t(std::clamp(v, 0.0, 1.0) * 255.0) : std::uint8_t(0);
    };
    for (INT y = 0; y < height; ++y) {
        const auto* in = static_cast<const std::uint8_t*>(from.Scan0) + std::ptrdiff_t(y) * from.Stride;
        auto* out = static_cast<std::uint8_t*>(to.Scan0) + std::ptrdiff_t(y) * to.Stride;
        for (INT x = 0; x < width; ++x, in += 4, out += 4) {
            // memory order blue, green, red, alpha (the matrix's: red, green, blue, alpha, then the
            // added row); a premultiplied pixel's colour is divided by its alpha first
            const double straight = premultiplied && in[3] > 0 ? 255.0 / in[3] : 1.0;
            const double c[4] = {std::min(1.0, in[2] * straight / 255.0), std::min(1.0, in[1] * straight / 255.0),
                                 std::min(1.0, in[0] * straight / 255.0), in[3] / 255.0};
            double o[4];
            for (int j = 0; j < 4; ++j)
                o[j] = c[0] * m.m[0][j] + c[1] * m.m[1][j] + c[2] * m.m[2][j] + c[3] * m.m[3][j] + m.m[4][j];
            const double a = premultiplied ? std::clamp(o[3], 0.0, 1.0) : 1.0;
            out[0] = result(std::clamp(o[2], 0.0, 1.0) * a);
            out[1] = result(std::clamp(o[1], 0.0, 1.0) * a);
            out[2] = result(std::clamp(o[0], 0.0, 1.0) * a);
            out[3] = result(o[3]);
        }
    }
    copy->UnlockBits(&to);
    bitmap->UnlockBits(&from);
}

} // namespace Gdiplus
