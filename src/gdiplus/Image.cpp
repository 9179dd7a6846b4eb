#include "gdiplus/Image.h"
#include <new>
#include <string>
#include <vector>
#include "gdiplus/Bitmap.h"

namespace Gdiplus {

Image::Image(const WCHAR* filename, BOOL)
{
    lastResult = GdipLoadImageFromFile(filename, &nativeImage);
}

Image* Image::FromFile(const WCHAR* filename, BOOL)
{
    GpImage* image = nullptr;
    Status s = GdipLoadImageFromFile(filename, &image);
    return Wrap(image, s);
}

Image::~Image()
{
    if (nativeImage)
        GdipDisposeImage(nativeImage);
}

Image* Image::Wrap(GpImage* native, Status status)
{
    ImageType type = ImageTypeUnknown;
    if (native)
        GdipGetImageType(native, &type);
    Image* image = type == ImageTypeBitmap ? new Bitmap() : new Image();
    image->nativeImage = native;
    image->lastResult = status;
    return image;
}

Image* Image::Clone() const
{
    GpImage* clone = nullptr;
    if (SetStatus(GdipCloneImage(nativeImage, &clone)) != Ok)
        return nullptr;
    return Wrap(clone);
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams)
{
    return SetStatus(GdipSaveImageToFile(nativeImage, filename, clsidEncoder, encoderParams));
}

namespace {

// Where the put callback appends: the encoders' callbacks carry no user data.
thread_local std::vector<BYTE>* tSaveTarget = nullptr;
// Set when a buffer could not take its bytes: not every encoder checks what the callback took.
thread_local bool tSaveFailed = false;

int PutSavedBytes(BYTE* buffer, int size)
{
    if (tSaveTarget == nullptr || buffer == nullptr || size < 0)
        return 0;
    // No exception may cross the library's C frames: a buffer that cannot grow takes nothing.
    try {
        tSaveTarget->insert(tSaveTarget->end(), buffer, buffer + size);
    } catch (const std::bad_alloc&) {
        tSaveFailed = true;
        return 0;
    }
    return size;
}

} // namespace

Status Image::Save(std::vector<BYTE>* bytes, const CLSID* clsidEncoder, const EncoderParameters* encoderParams)
{
    if (bytes == nullptr || tSaveTarget != nullptr)
        return SetStatus(InvalidParameter);
    tSaveTarget = bytes;
    tSaveFailed = false;
    const Status s = GdipSaveImageToDelegate_linux(nativeImage, nullptr, PutSavedBytes, nullptr, nullptr, nullptr,
                                                   clsidEncoder, encoderParams);
    tSaveTarget = nullptr;
    return SetStatus(s == Ok && tSaveFailed ? OutOfMemory : s);
}

ImageType Image::GetType() const
{
    ImageType type = ImageTypeUnknown;
    SetStatus(GdipGetImageType(nativeImage, &type));
    return type;
}

Status Image::GetPhysicalDimension(SizeF* size) const
{
    if (!size)
        return SetStatus(InvalidParameter);
    REAL width = 0, height = 0;
    Status s = SetStatus(GdipGetImageDimension(nativeImage, &width, &height));
    size->Width = width;
    size->Height = height;
    return s;
}

Status Image::GetBounds(RectF* srcRect, Unit* srcUnit) const
{
    return SetStatus(GdipGetImageBounds(nativeImage, srcRect, srcUnit));
}

UINT Image::GetWidth() const
{
    UINT width = 0;
    SetStatus(GdipGetImageWidth(nativeImage, &width));
    return width;
}

UINT Image::GetHeight() const
{
    UINT height = 0;
    SetStatus(GdipGetImageHeight(nativeImage, &height));
    return height;
}

REAL Image::GetHorizontalResolution() const
{
    REAL resolution = 0;
    SetStatus(GdipGetImageHorizontalResolution(nativeImage, &resolution));
    return resolution;
}

REAL Image::GetVerticalResolution() const
{
    REAL resolution = 0;
    SetStatus(GdipGetImageVerticalResolution(nativeImage, &resolution));
    return resolution;
}

UINT Image::GetFlags() const
{
    UINT flags = 0;
    SetStatus(GdipGetImageFlags(nativeImage, &flags));
    return flags;
}

PixelFormat Image::GetPixelFormat() const
{
    PixelFormat format = PixelFormatUndefined;
    SetStatus(GdipGetImagePixelFormat(nativeImage, &format));
    return format;
}

Status Image::RotateFlip(RotateFlipType rotateFlipType)
{
    // The library turns and mirrors correctly only an image no graphics or drawing has made a
    // drawing surface for. Once there is one, a turn frees the old pixel buffer and then reads it
    // again (a double free follows), and a mirror of a 32bpp ARGB bitmap works on pixels the
    // surface no longer matches (later drawing is lost, or two mirrors cancel out). A fresh copy
    // has no surface: it is turned and then replaces the image, so no graphics made on the image
    // may outlive this call.
    if (!nativeImage || int(rotateFlipType) < 0 || int(rotateFlipType) > 7)
        return SetStatus(InvalidParameter);
    if (rotateFlipType == RotateNoneFlipNone)
        return Ok;
    GpImage* copy = nullptr;
    Status s = SetStatus(GdipCloneImage(nativeImage, &copy));
    if (s != Ok)
        return s;
    s = SetStatus(GdipImageRotateFlip(copy, rotateFlipType));
    if (s != Ok) {
        GdipDisposeImage(copy);
        return s;
    }
    GdipDisposeImage(nativeImage);
    nativeImage = copy;
    return Ok;
}

Status Image::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

// ---------------------------------------------------------------- encoders

Status GetImageEncodersSize(UINT* numEncoders, UINT* size)
{
    return GdipGetImageEncodersSize(numEncoders, size);
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders)
{
    return GdipGetImageEncoders(numEncoders, size, encoders);
}

INT GetEncoderClsid(const WCHAR* mimeType, CLSID* clsid)
{
    if (!mimeType || !clsid)
        return -1;
    UINT count = 0, size = 0;
    if (GdipGetImageEncodersSize(&count, &size) != Ok || count == 0 || size < count * sizeof(ImageCodecInfo))
        return -1;
    // The descriptions and the strings they point to come as one block of the given size.
    std::vector<ImageCodecInfo> block((size + sizeof(ImageCodecInfo) - 1) / sizeof(ImageCodecInfo));
    ImageCodecInfo* codecs = block.data();
    if (GdipGetImageEncoders(count, size, codecs) != Ok)
        return -1;
    std::u16string wanted(mimeType);
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && wanted == codecs[i].MimeType) {
            *clsid = codecs[i].Clsid;
            return INT(i);
        }
    }
    return -1;
}

} // namespace Gdiplus
