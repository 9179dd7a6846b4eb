/*
 * Forwards colour and wrapping settings to a native attributes object that the wrapper creates in
 * its constructor and disposes of in its destructor. Colour matrices are also mirrored in the two
 * kept slots, which the drawing code reads through BitmapMatrix, so a method that changes a matrix
 * must update both the native object and the slots. Failures collect in lastResult until
 * GetLastStatus takes them.
 */
#include "gdiplus/ImageAttributes.h"

namespace Gdiplus {

ImageAttributes::ImageAttributes()
{
    lastResult = GdipCreateImageAttributes(&nativeImageAttr);
}

ImageAttributes::~ImageAttributes()
{
    if (nativeImageAttr)
        GdipDisposeImageAttributes(nativeImageAttr);
}

ImageAttributes* ImageAttributes::Clone() const
{
    GpImageAttributes* clone = nullptr;
    Status s = SetStatus(GdipCloneImageAttributes(nativeImageAttr, &clone));
    if (s != Ok)
        return nullptr;
    // The wrapper takes over the native clone, and the caller owns the wrapper.
    auto* copy = new ImageAttributes(clone, s);
    // The kept matrices live outside the native object, so cloning that alone would leave
    // BitmapMatrix of the copy empty.
    copy->kept[0] = kept[0];
    copy->kept[1] = kept[1];
    return copy;
}

// Empties the mirror only: Any clears both slots, Default or Bitmap just its own, and other types
// neither.
void ImageAttributes::Forget(ColorAdjustType type)
{
    if (type == ColorAdjustTypeDefault || type == ColorAdjustTypeAny)
        kept[0] = KeptMatrix();
    if (type == ColorAdjustTypeBitmap || type == ColorAdjustTypeAny)
        kept[1] = KeptMatrix();
}

const ImageAttributes::KeptMatrix* ImageAttributes::BitmapMatrix() const
{
    // The bitmap slot wins even when both are set. With only slot 0 set the default matrix is
    // returned, and with neither, null. The pointer leads into this object, so it must not outlive
    // it.
    if (kept[1].set)
        return &kept[1];
    return kept[0].set ? &kept[0] : nullptr;
}

Status ImageAttributes::SetToIdentity(ColorAdjustType type)
{
    Forget(type);
    return SetStatus(GdipSetImageAttributesToIdentity(nativeImageAttr, type));
}

Status ImageAttributes::Reset(ColorAdjustType type)
{
    Forget(type);
    return SetStatus(GdipResetImageAttributes(nativeImageAttr, type));
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode, ColorAdjustType type)
{
    const Status s = SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, 1, colorMatrix, nullptr, mode));
    // Mirrored only once the library has accepted the matrix, so a refused one leaves the earlier
    // slot as it was. The matrix is copied by value.
    if (s == Ok && colorMatrix != nullptr && (type == ColorAdjustTypeDefault || type == ColorAdjustTypeBitmap))
        kept[type == ColorAdjustTypeBitmap ? 1 : 0] = KeptMatrix{true, mode, *colorMatrix};
    return s;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type)
{
    Forget(type);
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, 0, nullptr, nullptr,
                                                       ColorMatrixFlagsDefault));
}

Status ImageAttributes::SetThreshold(REAL threshold, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, 1, threshold));
}

// Passes 0 as the enable flag; the threshold after it is just a filler.
Status ImageAttributes::ClearThreshold(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, 0, 0.0f));
}

Status ImageAttributes::SetGamma(REAL gamma, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, 1, gamma));
}

Status ImageAttributes::ClearGamma(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, 0, 0.0f));
}

Status ImageAttributes::SetNoOp(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, 1));
}

Status ImageAttributes::ClearNoOp(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, 0));
}

Status ImageAttributes::SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, 1, colorLow.GetValue(),
                                                     colorHigh.GetValue()));
}

Status ImageAttributes::ClearColorKey(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, 0, 0, 0));
}

Status ImageAttributes::SetWrapMode(WrapMode wrap, const Color& color, BOOL clamp)
{
    return SetStatus(GdipSetImageAttributesWrapMode(nativeImageAttr, wrap, color.GetValue(), clamp));
}

Status ImageAttributes::GetLastStatus() const
{
    // Reading resets the status to Ok, so a second call in a row returns Ok.
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
