#include "items/dungeon/FixtureSoftEdge.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "geometry/Utilities.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

const wxString kBrokenLinkHint = "/Item Hints/link-broken-4x.png";
// Larger layers or tiles than this are not allocated.
constexpr double kMaxPixels = 400.0 * 1000.0 * 1000.0;

} // namespace

Bitmap* NewLayerBitmap(int width, int height)
{
    if (width <= 0 || height <= 0 || double(width) * double(height) > kMaxPixels)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Ok)
        return nullptr;
    return bitmap.release();
}

void FillLayerWithTexture(Graphics* layer, CTileImageList* library, const CPropertyTexture& texture, double scale,
                          int width, int height, PointF anchor, PointF pivot, PreviewQuality quality)
{
    if (layer == nullptr || library == nullptr || width <= 0 || height <= 0)
        return;
    const RectF whole(0.0f, 0.0f, REAL(width), REAL(height));
    std::shared_lock<std::shared_mutex> use(library->GetUseLock());
    CTileImage* tile = nullptr;
    if (!library->LoadTileImage(texture.GetTextureName(), texture.GetCategoryName(), wxString(), &tile) ||
        tile == nullptr) {
        CUtilities::FillPng(layer, kBrokenLinkHint, whole);
        return;
    }
    std::unique_lock<std::recursive_mutex> tileLock(tile->GetLock());
    const double st = texture.GetScale() / 100.0 * scale;
    const double tw = tile->GetWidth(), th = tile->GetHeight();
    if (!std::isfinite(st) || st <= 0.0 || tw <= 0.0 || th <= 0.0)
        return;
    const double opacity = texture.GetOpacity() / 100.0;

    if (width <= tw * st && height <= th * st) {
        // One scaled tile covers the layer: its top-left section, unturned, drawn straight onto
        // the layer (the square of the layer's larger side, cut to the layer): the tile draws only
        // what the layer's clip shows, however large the square.
        const int n = std::max(width, height);
        Region saved;
        layer->GetClip(&saved);
        layer->SetClip(whole, CombineModeIntersect);
        tile->DrawSection(layer, n, n, n / st, n / st, texture.GetColor(), opacity, texture.GetBlendMode());
        layer->SetClip(&saved, CombineModeReplace);
        return;
    }
    std::unique_ptr<Bitmap> tileBitmap;
    Matrix place;
    {
        const int w = int(tw * st), h = int(th * st);
        tileBitmap.reset(NewLayerBitmap(w, h));
        if (!tileBitmap)
            return;
        Graphics g(tileBitmap.get());
        CUtilities::SetGraphicsQuality(&g, quality);
        tile->Draw(&g, w, h, texture.GetColor(), opacity, texture.GetBlendMode(), 0.0, 0.0);
        place.Translate(anchor.X, anchor.Y);
        place.RotateAt(REAL(texture.GetAngle()), pivot, MatrixOrderAppend);
    }
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(0xFF000000), FALSE);
    const RectF tileRect(0.0f, 0.0f, REAL(tileBitmap->GetWidth()), REAL(tileBitmap->GetHeight()));
    TextureBrush brush(tileBitmap.get(), tileRect, &attributes);
    brush.SetTransform(&place);
    layer->FillRectangle(&brush, whole);
}
