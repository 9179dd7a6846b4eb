#pragma once
// A brush that tiles an image (or a rectangle of it).

#include "gdiplus/brushes/Brush.h"

namespace Gdiplus {

class Image;
class ImageAttributes;
class Matrix;

class TextureBrush : public Brush {
public:
    friend class Brush;

    // The rectangles name the part of the image that makes the tile. libgdiplus 6.1 ignores the
    // colour matrix of the image attributes.
    TextureBrush(Image* image, WrapMode wrapMode = WrapModeTile);
    TextureBrush(Image* image, WrapMode wrapMode, const RectF& dstRect);
    TextureBrush(Image* image, const RectF& dstRect, const ImageAttributes* imageAttributes = nullptr);
    TextureBrush(Image* image, const Rect& dstRect, const ImageAttributes* imageAttributes = nullptr);
    TextureBrush(Image* image, WrapMode wrapMode, const Rect& dstRect);
    TextureBrush(Image* image, WrapMode wrapMode, REAL dstX, REAL dstY, REAL dstWidth, REAL dstHeight);
    TextureBrush(Image* image, WrapMode wrapMode, INT dstX, INT dstY, INT dstWidth, INT dstHeight);

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const;
    // A new image of the brush's tile; the caller deletes it.
    Image* GetImage() const;

protected:
    TextureBrush() = default;
    GpTexture* Native() const { return reinterpret_cast<GpTexture*>(nativeBrush); }
    void SetNativeTexture(GpTexture* texture) { SetNativeBrush(reinterpret_cast<GpBrush*>(texture)); }
};

} // namespace Gdiplus
