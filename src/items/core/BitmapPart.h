#pragma once
// A bitmap over a rectangle of another bitmap's pixels: what is drawn into it lands in those
// pixels and nowhere else. A cache redrawn in part draws into one rather than under a clip cut to
// the rectangle: cutting a clip (a floor's outline, a light's mask) to the rectangle puts new
// corners where it crosses the rectangle's sides, and the library's clip, which is not
// antialiased, takes or leaves a pixel whose centre lies close to such an edge otherwise than
// when the whole bitmap is drawn under the clip uncut. The bitmap's own edges leave every clip
// as it is.
#include <memory>
#include "gdiplus/Gdiplus.h"

class CBitmapPart
{
public:
    // The pixels of `whole` inside `part` (a rectangle within it), in 32-bit premultiplied ARGB.
    CBitmapPart(Gdiplus::Bitmap* whole, const Gdiplus::Rect& part);
    // What was drawn is in the whole bitmap once the part is gone.
    ~CBitmapPart();
    CBitmapPart(const CBitmapPart&) = delete;
    CBitmapPart& operator=(const CBitmapPart&) = delete;

    // The bitmap over the part; null when the whole bitmap's pixels could not be reached.
    Gdiplus::Bitmap* Get() const { return bitmap.get(); }

private:
    Gdiplus::Bitmap* whole;
    Gdiplus::BitmapData data{};
    bool locked = false;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};
