#pragma once
// A raster image over the library's image object (libgdiplus loads every raster format as a bitmap).

#include <vector>
#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class Image : public GdiplusBase {
public:
    friend class Graphics;
    friend class TextureBrush;
    friend class Region;

    Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = 0);
    // A Bitmap when the file holds a raster image; check GetLastStatus for a load failure.
    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = 0);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // A copy of the image's own kind (a cloned Bitmap is a Bitmap).
    virtual Image* Clone() const;
    Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr);
    // The stream form of Save: the encoded file's bytes appended to `bytes` (PNG, JPEG, BMP and
    // GIF encoders; the TIFF encoder needs a seekable file). One thread at a time per call.
    Status Save(std::vector<BYTE>* bytes, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr);

    ImageType GetType() const;
    Status GetPhysicalDimension(SizeF* size) const;
    Status GetBounds(RectF* srcRect, Unit* srcUnit) const;
    UINT GetWidth() const;
    UINT GetHeight() const;
    REAL GetHorizontalResolution() const;
    REAL GetVerticalResolution() const;
    UINT GetFlags() const;
    PixelFormat GetPixelFormat() const;
    Status RotateFlip(RotateFlipType rotateFlipType);
    Status GetLastStatus() const;

protected:
    Image() = default;
    Image(GpImage* native, Status status) : nativeImage(native), lastResult(status) {}
    // Wraps a native image the caller owns into a wrapper of the image's kind.
    static Image* Wrap(GpImage* native, Status status = Ok);
    void SetNativeImage(GpImage* native) { nativeImage = native; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpImage* nativeImage = nullptr;
    mutable Status lastResult = Ok;
};

// The encoders the library has: their count and the byte size of their descriptions.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
// The class id of the encoder for a MIME type (u"image/png", u"image/jpeg", ...): its index, or -1.
INT GetEncoderClsid(const WCHAR* mimeType, CLSID* clsid);

} // namespace Gdiplus
