// Texture and image fills: textures of the texture library over areas, resource images as
// missing-artwork fills and hints, and the colour matrix every tinted image is drawn through.
#include "geometry/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <shared_mutex>
#include "archive/GlobalFunctions.h"
#include "items/art/GdiPlusBitmap.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

const wchar_t* const kBrokenLinkImage = L"/Item Hints/link-broken-4x.png";
// Background of missing artwork: translucent red.
const Color kMissingArtColor(180, 255, 0, 0);
// A temporary tile beyond these is refused before allocation (512 MB).
constexpr double kMaxTileSide = 32767.0;
constexpr double kMaxTilePixels = double(1 << 27);

// The tiling image attributes of the texture brushes: wrap mode 0, border opaque black.
void SetTiling(ImageAttributes& attributes)
{
    attributes.SetWrapMode(WrapModeTile, Color(255, 0, 0, 0), 0);
}

// Loads a resource image; null when it cannot be loaded.
bool LoadResource(CGdiPlusBitmap& holder, const wxString& file)
{
    return holder.Load(GetApplicationPath() + file) && holder.GetBitmap();
}

// The missing-artwork fill of any shape: red background, then the image tiled from the origin.
template <typename FillShape>
void FillMissing(Graphics* graphics, const wxString& file, FillShape fill)
{
    if (!graphics)
        return;
    CGdiPlusBitmap holder;
    if (!LoadResource(holder, file))
        return;
    Bitmap* image = holder.GetBitmap();
    ImageAttributes attributes;
    SetTiling(attributes);
    TextureBrush texture(image, RectF(0.0f, 0.0f, REAL(image->GetWidth()), REAL(image->GetHeight())), &attributes);
    SolidBrush background(kMissingArtColor);
    fill(static_cast<const Brush*>(&background));
    fill(static_cast<const Brush*>(&texture));
}

} // namespace

int CUtilities::GetOpacityPercent(double opacity)
{
    if (!std::isfinite(opacity))
        return 0;
    const double percent = std::trunc(opacity * 100.0);
    if (percent <= double(INT32_MIN))
        return INT32_MIN;
    if (percent >= double(INT32_MAX))
        return INT32_MAX;
    return int(percent);
}

void CUtilities::GetColorBlendMatrix(BlendMode mode, const Color& color, int opacity, int strength,
                                     ColorMatrix* matrix)
{
    if (!matrix || int(mode) < 0 || int(mode) > 4)
        return;
    const float channels[3] = {color.GetR() / 255.0f, color.GetG() / 255.0f, color.GetB() / 255.0f};
    const float o = float(opacity) / 100.0f;
    const float k = float(strength) / 100.0f;
    for (auto& row : matrix->m)
        std::fill(std::begin(row), std::end(row), 0.0f);
    matrix->m[3][3] = o;
    matrix->m[4][4] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float c = channels[i];
        switch (mode) {
        case BLEND_MODE_MULTIPLY:
            matrix->m[i][i] = std::min(1.0f, c + (1.0f - c) * (1.0f - k));
            break;
        case BLEND_MODE_ADDITIVE:
            matrix->m[i][i] = 1.0f;
            matrix->m[4][i] = c * k;
            break;
        case BLEND_MODE_ALPHA:
            matrix->m[i][i] = std::min(1.0f, 1.0f - k);
            matrix->m[4][i] = c * k;
            break;
        case BLEND_MODE_3:
            matrix->m[i][i] = c > 0.5f ? 2.0f * c : c;
            break;
        case BLEND_MODE_4:
            matrix->m[i][i] = 1.0f;
            break;
        }
    }
}

void CUtilities::FillWithTexture(Graphics* graphics, CTileImageList* library, const RectF& target,
                                 CPropertyTexture texture, PreviewQuality quality, const PointF& origin, double zoom,
                                 const PointF& pivot, const RectF& pivotFrame, bool localOrigin)
{
    if (!library || !graphics)
        return;
    const REAL W = target.Width, H = target.Height;
    const double s = texture.GetScale() / 100.0 * zoom;
    const double angle = texture.GetAngle();
    if (!std::isfinite(W) || !std::isfinite(H) || !std::isfinite(s) || !std::isfinite(angle) ||
        !std::isfinite(origin.X) || !std::isfinite(origin.Y) || !std::isfinite(pivot.X) || !std::isfinite(pivot.Y))
        return;
    const double opacity = texture.GetOpacity() / 100.0;

    // The library may not free the tile while it is drawn.
    std::shared_lock<std::shared_mutex> use(library->GetUseLock());
    CTileImage* tile = nullptr;
    if (!library->LoadTileImage(texture.GetTextureName(), texture.GetCategoryName(), wxString(), &tile) || !tile) {
        FillPng(graphics, kBrokenLinkImage, RectF(0.0f, 0.0f, W, H));
        return;
    }
    std::unique_lock<std::recursive_mutex> tileLock(tile->GetLock());
    const double tw = tile->GetWidth(), th = tile->GetHeight();

    const REAL dW = W * 1.4142135623730951f;
    const REAL dH = H * 1.4142135623730951f;
    const bool section = angle == 0.0 && dW <= tw * s && dH <= th * s;
    int bw = 0, bh = 0;
    if (section) {
        const REAL D = std::max(dW, dH);
        bw = bh = D < kMaxTileSide ? int(D) : 0;
    } else {
        const double iw = tw * s, ih = th * s;
        bw = iw < kMaxTileSide ? int(iw) : 0;
        bh = ih < kMaxTileSide ? int(ih) : 0;
    }
    // a texture scaled below a pixel, or too large to hold, has nothing to tile
    if (bw <= 0 || bh <= 0 || double(bw) * double(bh) > kMaxTilePixels)
        return;
    Bitmap tileBitmap(bw, bh, PixelFormat32bppPARGB);
    if (tileBitmap.GetLastStatus() != Ok)
        return;
    {
        Graphics tileGraphics(&tileBitmap);
        SetGraphicsQuality(&tileGraphics, quality);
        tileGraphics.SetClip(RectF(0.0f, 0.0f, REAL(bw), REAL(bh)));
        if (section) {
            const double D = std::max(dW, dH);
            tile->DrawSection(&tileGraphics, D, D, D / s, D / s, texture.GetColor(), opacity,
                              texture.GetBlendMode());
        } else {
            tile->Draw(&tileGraphics, bw, bh, texture.GetColor(), opacity, texture.GetBlendMode(), 0.0, 0.0);
        }
    }
    tileLock.unlock();

    ImageAttributes attributes;
    SetTiling(attributes);
    TextureBrush brush(&tileBitmap, RectF(0.0f, 0.0f, REAL(bw), REAL(bh)), &attributes);
    const REAL px = pivot.X - pivotFrame.X, py = pivot.Y - pivotFrame.Y;
    Matrix transform;
    transform.Translate(px, py);
    transform.Rotate(REAL(angle));
    transform.Translate(-px, -py);
    if (!section) {
        if (localOrigin)
            transform.Translate(origin.X, origin.Y);
        else
            transform.Translate(origin.X - target.X, origin.Y - target.Y);
    }
    brush.SetTransform(&transform);
    graphics->FillRectangle(&brush, Rect(0, 0, int(W), int(H)));
}

void CUtilities::FillPng(Graphics* graphics, const wxString& file, const RectF& rect)
{
    FillMissing(graphics, file, [&](const Brush* brush) { graphics->FillRectangle(brush, rect); });
}

void CUtilities::FillPng(Graphics* graphics, const wxString& file, GraphicsPath* path)
{
    if (!path)
        return;
    FillMissing(graphics, file, [&](const Brush* brush) { graphics->FillPath(brush, path); });
}

void CUtilities::FillPng(Graphics* graphics, const wxString& file, Region* region)
{
    if (!region)
        return;
    FillMissing(graphics, file, [&](const Brush* brush) { graphics->FillRegion(brush, region); });
}

void CUtilities::DrawPng(Graphics* graphics, const wxString& file, const PointF& point, bool centred, double scale)
{
    if (!graphics)
        return;
    CGdiPlusBitmap holder;
    if (!LoadResource(holder, file))
        return;
    Bitmap* image = holder.GetBitmap();
    const double w = image->GetWidth(), h = image->GetHeight();
    PointF corner = point;
    if (centred)
        corner = PointF(REAL(point.X - w * scale * 0.5), REAL(point.Y - h * scale * 0.5));
    graphics->DrawImage(image, RectF(corner.X, corner.Y, REAL(w * scale), REAL(h * scale)), 0.0f, 0.0f, REAL(w),
                        REAL(h), UnitPixel);
}

void CUtilities::DrawImageTransformed(Graphics* graphics, Image* image, const RectF* source, const Matrix* matrix,
                                      const ImageAttributes* attributes)
{
    if (!graphics || !image)
        return;
    const RectF whole(0.0f, 0.0f, REAL(image->GetWidth()), REAL(image->GetHeight()));
    const RectF& from = source ? *source : whole;
    // The library has no transformed image draw of its own: the matrix is put in front of the
    // world transform for this one draw.
    const GraphicsState state = graphics->Save();
    if (matrix)
        graphics->MultiplyTransform(matrix, MatrixOrderPrepend);
    graphics->DrawImage(image, from, from.X, from.Y, from.Width, from.Height, UnitPixel, attributes);
    graphics->Restore(state);
}
