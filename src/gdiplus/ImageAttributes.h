#pragma once
// How an image's colours are changed when it is drawn: colour matrix, keys, gamma, wrapping.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class ImageAttributes : public GdiplusBase {
public:
    friend class Graphics;
    friend class TextureBrush;
    friend class ClampedColorDraw;

    ImageAttributes();
    ~ImageAttributes();
    ImageAttributes(const ImageAttributes&) = delete;
    ImageAttributes& operator=(const ImageAttributes&) = delete;

    ImageAttributes* Clone() const;
    Status SetToIdentity(ColorAdjustType type = ColorAdjustTypeDefault);
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetThreshold(REAL threshold, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearThreshold(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetGamma(REAL gamma, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearGamma(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetNoOp(ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearNoOp(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = 0);
    Status GetLastStatus() const;

protected:
    ImageAttributes(GpImageAttributes* native, Status status) : nativeImageAttr(native), lastResult(status) {}
    void SetNativeImageAttr(GpImageAttributes* native) { nativeImageAttr = native; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpImageAttributes* nativeImageAttr = nullptr;
    mutable Status lastResult = Ok;

private:
    // The colour matrices set for every kind (index 0) and for bitmaps (index 1), kept for the
    // drawing of images (ClampedColorDraw).
    struct KeptMatrix {
        bool set = false;
        ColorMatrixFlags mode = ColorMatrixFlagsDefault;
        ColorMatrix matrix{};
    };
    KeptMatrix kept[2];
    void Forget(ColorAdjustType type);
    // The matrix an image is drawn through: the bitmaps' own, else the one for every kind.
    const KeptMatrix* BitmapMatrix() const;
};

} // namespace Gdiplus
