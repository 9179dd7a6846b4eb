#include "items/dungeon/FixtureSoftEdge.h"

#include <algorithm>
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
    // The tile's period on the layer, in whole pixels.
    const double periodX = std::floor(tw * st), periodY = std::floor(th * st);
    if (!(periodX >= 1.0) || !(periodY >= 1.0))
        return;
    // The tile bitmap needs no more pixels than the part of the layer shown (a larger tile only
    // ever shows a part of itself), nor fewer than the image's own, so that what shows keeps
    // the image's detail: beyond that the brush scales it up to its period.
    RectF visible(whole);
    if (layer->GetVisibleClipBounds(&visible) != Ok || !(visible.Width > 0.0f) || !(visible.Height > 0.0f))
        visible = whole;
    const double shown = std::ceil(std::max(double(visible.Width), double(visible.Height)));
    double sb = st;
    if (std::max(periodX, periodY) > shown)
        sb = std::min(st, std::max(shown / std::max(tw, th), 1.0));
    const int w = std::max(1, int(std::min(periodX, tw * sb))), h = std::max(1, int(std::min(periodY, th * sb)));
    std::unique_ptr<Bitmap> tileBitmap;
    Matrix place;
    {
        tileBitmap.reset(NewLayerBitmap(w, h));
        if (!tileBitmap)
            return;
        Graphics g(tileBitmap.get());
        CUtilities::SetGraphicsQuality(&g, quality);
        tile->Draw(&g, w, h, texture.GetColor(), opacity, texture.GetBlendMode(), 0.0, 0.0);
        place.Translate(anchor.X, anchor.Y);
        place.RotateAt(REAL(texture.GetAngle()), pivot, MatrixOrderAppend);
        if (double(w) != periodX || double(h) != periodY)
            place.Scale(REAL(periodX / w), REAL(periodY / h), MatrixOrderPrepend);
    }
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(0xFF000000), FALSE);
    const RectF tileRect(0.0f, 0.0f, REAL(tileBitmap->GetWidth()), REAL(tileBitmap->GetHeight()));
    TextureBrush brush(tileBitmap.get(), tileRect, &attributes);
    brush.SetTransform(&place);
    layer->FillRectangle(&brush, whole);
}
