/*
 * Builds a native texture brush from an image and forwards transform, wrap mode and image queries
 * to it. The constructors differ in how the tile rectangle is given and whether image attributes
 * apply; all of them end by storing the handle in the base class. Later calls fetch it with
 * Native() and record failures through SetStatus.
 */
#include "gdiplus/brushes/TextureBrush.h"
#include "gdiplus/Image.h"
#include "gdiplus/ImageAttributes.h"
#include "gdiplus/Matrix.h"

namespace Gdiplus {

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode)
{
    GpTexture* texture = nullptr;
    // A null image is turned into a null handle, so the native call's status reports the problem
    // and nothing is dereferenced here.
    lastResult = GdipCreateTexture(image ? image->nativeImage : nullptr, wrapMode, &texture);
    SetNativeTexture(texture);
}

// The fields of a RectF are REAL, so this delegates to the REAL overload. That one stores handle
// and status, which is why the body is empty.
TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const RectF& dstRect)
    : TextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

// Takes no wrap mode; call SetWrapMode afterwards if a particular one is needed. The attributes
// are optional and null is passed on as such.
TextureBrush::TextureBrush(Image* image, const RectF& dstRect, const ImageAttributes* imageAttributes)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTextureIA(image ? image->nativeImage : nullptr,
                                     imageAttributes ? imageAttributes->nativeImageAttr : nullptr, dstRect.X,
                                     dstRect.Y, dstRect.Width, dstRect.Height, &texture);
    SetNativeTexture(texture);
}

TextureBrush::TextureBrush(Image* image, const Rect& dstRect, const ImageAttributes* imageAttributes)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTextureIAI(image ? image->nativeImage : nullptr,
                                      imageAttributes ? imageAttributes->nativeImageAttr : nullptr, dstRect.X,
                                      dstRect.Y, dstRect.Width, dstRect.Height, &texture);
    SetNativeTexture(texture);
}

// A Rect has INT fields, so overload resolution picks the INT constructor and the coordinates are
// not converted to floating point.
TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const Rect& dstRect)
    : TextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, REAL dstX, REAL dstY, REAL dstWidth, REAL dstHeight)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTexture2(image ? image->nativeImage : nullptr, wrapMode, dstX, dstY, dstWidth,
                                    dstHeight, &texture);
    SetNativeTexture(texture);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, INT dstX, INT dstY, INT dstWidth, INT dstHeight)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTexture2I(image ? image->nativeImage : nullptr, wrapMode, dstX, dstY, dstWidth,
                                     dstHeight, &texture);
    SetNativeTexture(texture);
}

Status TextureBrush::SetTransform(const Matrix* matrix)
{
    return SetStatus(GdipSetTextureTransform(Native(), matrix ? matrix->nativeMatrix : nullptr));
}

Status TextureBrush::GetTransform(Matrix* matrix) const
{
    return SetStatus(GdipGetTextureTransform(Native(), matrix ? matrix->nativeMatrix : nullptr));
}

Status TextureBrush::ResetTransform()
{
    return SetStatus(GdipResetTextureTransform(Native()));
}

// The order of the factors changes the result: prepend applies matrix before the current
// transform, append after it.
Status TextureBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyTextureTransform(Native(), matrix ? matrix->nativeMatrix : nullptr, order));
}

Status TextureBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateTextureTransform(Native(), dx, dy, order));
}

Status TextureBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleTextureTransform(Native(), sx, sy, order));
}

Status TextureBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateTextureTransform(Native(), angle, order));
}

Status TextureBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetTextureWrapMode(Native(), wrapMode));
}

WrapMode TextureBrush::GetWrapMode() const
{
    // Also what the caller gets if the query fails without writing, so check GetLastStatus when
    // that matters.
    WrapMode mode = WrapModeTile;
    SetStatus(GdipGetTextureWrapMode(Native(), &mode));
    return mode;
}

Image* TextureBrush::GetImage() const
{
    GpImage* image = nullptr;
    // The second test covers a call that reports Ok but yields no image. In that case the result
    // is null although no error is recorded.
    if (SetStatus(GdipGetTextureImage(Native(), &image)) != Ok || !image)
        return nullptr;
    return Image::Wrap(image);
}

} // namespace Gdiplus
