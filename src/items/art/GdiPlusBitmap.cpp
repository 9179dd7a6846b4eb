/*
 * Holds one decoded image and derives from it, on first request, an ARGB copy that stays cached
 * until the next load.
 */
#include "items/art/GdiPlusBitmap.h"

#include "gdiplus/Gdiplus.h"

CGdiPlusBitmap::~CGdiPlusBitmap()
{
    delete m_bitmap;
}

bool CGdiPlusBitmap::Load(const wxString& path)
{
    // The copy belongs to the old bitmap; left in place, GetArgbBitmap would go on returning the
    // previous image.
    m_argb.reset();
    delete m_bitmap;
    m_bitmap = nullptr;
    const std::u16string wide = Gdiplus::ToGdiplusString(path);
    m_bitmap = new Gdiplus::Bitmap(wide.c_str());
    return m_bitmap->GetLastStatus() == Gdiplus::Ok;
}

Gdiplus::Bitmap* CGdiPlusBitmap::GetArgbBitmap()
{
    using namespace Gdiplus;
    if (m_bitmap == nullptr || m_bitmap->GetLastStatus() != Ok || m_bitmap->GetPixelFormat() == PixelFormat32bppARGB)
        return m_bitmap;
    if (!m_argb) {
        const Rect all(0, 0, INT(m_bitmap->GetWidth()), INT(m_bitmap->GetHeight()));
        std::unique_ptr<Bitmap> copy(m_bitmap->Clone(all, PixelFormat32bppARGB));
        // A failed copy is dropped, not cached, so the next call tries again.
        if (!copy || copy->GetLastStatus() != Ok || copy->GetPixelFormat() != PixelFormat32bppARGB)
            return m_bitmap;
        m_argb = std::move(copy);
    }
    return m_argb.get();
}
