// CItem: texture fills of an area (a path, a rectangle or a region) from the texture library,
// and the landmass's background picture. Each texture fill renders one tile at the final scale
// into a scratch bitmap and fills the area with a tiling brush of it, so the brush only repeats
// pixels. A texture or picture that cannot be found shows the broken-link hint instead.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "items/art/GdiPlusBitmap.h"
#include "items/core/Item.h"
#include "items/core/OwnBitmapDraw.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

const wchar_t* const kMissingArtHint = L"/Item Hints/link-broken-4x.png";

// Scratch tiles with more pixels than this, or a side at the graphics library's largest, are
// refused before allocation.
constexpr double kMaxTilePixels = double(1 << 27);

// A tile side from its size in drawing pixels, truncated towards zero; 0 when it cannot be
// made (below one pixel, too large or not a number).
int TileSide(double size)
{
    if (!std::isfinite(size) || size < 1.0 || size >= kMaxBitmapSide)
        return 0;
    return static_cast<int>(size);
}

// The scratch tile of a texture fill with the brush made from it.
struct TextureTile {
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<ImageAttributes> attributes;
    std::unique_ptr<TextureBrush> brush;
};

// How a texture fill obtained its tile.
enum class TileResult { Made, Missing, Nothing };

// Looks the texture up and renders the tile the fill repeats: the whole image at (w x s, h x s)
// or, with section, the top left part of it of side sectionSide / s stretched to sectionSide.
// Missing: the texture is not in the library; Nothing: no tile can be made.
template <typename ChooseSection>
TileResult MakeTile(CTileImageList* library, const CPropertyTexture& texture, bool tint, double scale,
                    PreviewQuality quality, ChooseSection chooseSection, TextureTile& out)
{
    CTileImage* tile = nullptr;
    if (!library->LoadTileImage(texture.GetTextureName(), texture.GetCategoryName(), wxString(), &tile) ||
        tile == nullptr)
        return TileResult::Missing;
    std::unique_lock<std::recursive_mutex> tileLock(tile->GetLock());
    const double s = texture.GetScale() / 100.0 * scale;
    const double a = texture.GetOpacity() / 100.0;
    const double w = tile->GetWidth(), h = tile->GetHeight();
    const Color colour = tint ? texture.GetColor() : Color(0xFF000000);
    if (!std::isfinite(s) || s <= 0.0)
        return TileResult::Nothing;

    double sectionSide = 0.0;
    const bool section = chooseSection(w, h, s, sectionSide);
    int W = 0, H = 0;
    if (section) {
        W = H = TileSide(sectionSide);
    } else {
        W = TileSide(static_cast<float>(w * s));
        H = TileSide(static_cast<float>(h * s));
    }
    if (W <= 0 || H <= 0 || double(W) * double(H) > kMaxTilePixels)
        return TileResult::Nothing;

    out.bitmap = std::make_unique<Bitmap>(W, H, PixelFormat32bppPARGB);
    if (out.bitmap->GetLastStatus() != Ok)
        return TileResult::Nothing;
    {
        Graphics tileGraphics(out.bitmap.get());
        CUtilities::SetGraphicsQuality(&tileGraphics, quality);
        tileGraphics.SetClip(RectF(0.0f, 0.0f, REAL(W), REAL(H)));
        if (section)
            tile->DrawSection(&tileGraphics, sectionSide, sectionSide, sectionSide / s, sectionSide / s, colour, a,
                              texture.GetBlendMode());
        else
            tile->Draw(&tileGraphics, W, H, colour, a, texture.GetBlendMode(), 0.0, 0.0);
    }
    out.attributes = std::make_unique<ImageAttributes>();
    out.attributes->SetWrapMode(WrapModeTile, Color(0xFF000000), FALSE);
    out.brush = std::make_unique<TextureBrush>(out.bitmap.get(), RectF(0.0f, 0.0f, REAL(W), REAL(H)),
                                               out.attributes.get());
    return TileResult::Made;
}

// The rectangle and region forms: tiles shifted by minus the offset, never turned. hint fills
// the area with the broken-link hint, fill with the brush.
template <typename Fill, typename Hint>
void FillUnturned(CTileImageList* library, const CPropertyTexture& texture, bool tint, double scale,
                  PreviewQuality quality, const PointF& offset, Fill fill, Hint hint)
{
    std::shared_lock<std::shared_mutex> use(library->GetUseLock());
    TextureTile tile;
    const TileResult made =
        MakeTile(library, texture, tint, scale, quality, [](double, double, double, double&) { return false; }, tile);
    if (made == TileResult::Missing) {
        hint();
        return;
    }
    if (made != TileResult::Made)
        return;
    tile.brush->TranslateTransform(-offset.X, -offset.Y, MatrixOrderPrepend);
    fill(tile.brush.get());
}

thread_local const CItem* ownBitmapItem = nullptr;

} // namespace

namespace ownbitmapdraw {

Scope::Scope(const CItem* item) : previous(ownBitmapItem) { ownBitmapItem = item; }
Scope::~Scope() { ownBitmapItem = previous; }
bool Of(const CItem* item) { return item != nullptr && ownBitmapItem == item; }

} // namespace ownbitmapdraw

void CItem::DrawBackgroundImage(bool tint, CTileImageList* library, PointF offset, double scale,
                                CPropertyTexture texture, Graphics* graphics, GraphicsPath* area, RectF extent,
                                bool areaPivot)
{
    if (library == nullptr || graphics == nullptr || area == nullptr)
        return;
    std::shared_lock<std::shared_mutex> use(library->GetUseLock());
    // Small areas under an unturned texture need only the top left section of one tile, a square
    // of the extent's larger side times the square root of 2.
    const float ew = static_cast<float>(extent.Width * 1.4142135623730951);
    const float eh = static_cast<float>(extent.Height * 1.4142135623730951);
    const double angle = texture.GetAngle();
    auto chooseSection = [&](double w, double h, double s, double& side) {
        if (angle != 0.0 || !(ew <= double(float(w)) * s) || !(eh <= double(float(h)) * s))
            return false;
        side = std::max(ew, eh);
        return true;
    };
    TextureTile tile;
    const TileResult made = MakeTile(library, texture, tint, scale, appData.m_previewQuality, chooseSection, tile);
    if (made == TileResult::Missing) {
        FillPng(graphics, kMissingArtHint, area);
        return;
    }
    if (made != TileResult::Made)
        return;

    // The pivot, relative to the top left corner of the bounds it is taken with (the origin of
    // a cached bitmap).
    PointF centroid;
    RectF bounds;
    if (areaPivot) {
        centroid = FindCentroid(area);
        area->GetBounds(&bounds);
    } else {
        centroid = FindCentroid(nullptr);
        bounds = GetBounds(true);
    }
    REAL qx = centroid.X - bounds.X, qy = centroid.Y - bounds.Y;
    // In the item's own bitmap q is measured from the bitmap's origin, the item's bounds corner.
    // Any other target has that corner at the scale's multiple of it (the item's own q, in map
    // units, scaled with it; an area's is in the target's units already), so that the pattern
    // turns about the same point of the map as in the picture the view shows.
    if (!ownbitmapdraw::Of(this)) {
        const RectF corner = GetBounds(false);
        if (!areaPivot) {
            qx = static_cast<REAL>(qx * scale);
            qy = static_cast<REAL>(qy * scale);
        }
        qx += static_cast<REAL>(corner.X * scale);
        qy += static_cast<REAL>(corner.Y * scale);
    }
    // Built by prepending: the tiles are shifted by the offset, then turned about q.
    tile.brush->TranslateTransform(qx, qy, MatrixOrderPrepend);
    tile.brush->RotateTransform(static_cast<REAL>(angle), MatrixOrderPrepend);
    tile.brush->TranslateTransform(-qx, -qy, MatrixOrderPrepend);
    tile.brush->TranslateTransform(offset.X, offset.Y, MatrixOrderPrepend);
    graphics->FillPath(tile.brush.get(), area);
}

void CItem::DrawBackgroundImage(bool tint, CTileImageList* library, PointF offset, double scale,
                                CPropertyTexture texture, Graphics* graphics, RectF area)
{
    if (library == nullptr || graphics == nullptr)
        return;
    FillUnturned(
        library, texture, tint, scale, appData.m_previewQuality, offset,
        [&](TextureBrush* brush) { graphics->FillRectangle(brush, area); },
        [&] { FillPng(graphics, kMissingArtHint, area); });
}

void CItem::DrawBackgroundImage(bool tint, CTileImageList* library, PointF offset, double scale,
                                CPropertyTexture texture, Graphics* graphics, Region* area)
{
    if (library == nullptr || graphics == nullptr || area == nullptr)
        return;
    FillUnturned(
        library, texture, tint, scale, appData.m_previewQuality, offset,
        [&](TextureBrush* brush) { graphics->FillRegion(brush, area); },
        [&] { FillPng(graphics, kMissingArtHint, area); });
}

void CItem::DrawBackgroundImage(int opacity, wxString file, PointF offset, double scale, Graphics* graphics,
                                GraphicsPath* area)
{
    if (graphics == nullptr || area == nullptr)
        return;
    // Colours unchanged, alpha multiplied by the opacity.
    ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = static_cast<REAL>(opacity / 100.0);
    ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);

    CGdiPlusBitmap picture;
    if (!picture.Load(file) || picture.GetBitmap() == nullptr) {
        FillPng(graphics, kMissingArtHint, area);
        return;
    }
    // below full opacity the matrix lowers alpha, which needs the picture in ARGB
    Bitmap* image = opacity < 100 ? picture.GetArgbBitmap() : picture.GetBitmap();
    attributes.SetWrapMode(WrapModeTile, Color(0xFF000000), FALSE);

    Region saved;
    graphics->GetClip(&saved);
    graphics->SetClip(area, CombineModeIntersect);
    const REAL width = REAL(image->GetWidth()), height = REAL(image->GetHeight());
    graphics->DrawImage(image, RectF(offset.X, offset.Y, static_cast<REAL>(width * scale),
                                     static_cast<REAL>(height * scale)),
                        0.0f, 0.0f, width, height, UnitPixel, &attributes);
    graphics->SetClip(&saved, CombineModeReplace);
}
