#include "items/art/GdiPlusBitmap.h"

#include "gdiplus/Gdiplus.h"

CGdiPlusBitmap::~CGdiPlusBitmap()
{
    delete m_bitmap;
}

bool CGdiPlusBitmap::Load(const wxString& path)
{
    delete m_bitmap;
    m_bitmap = nullptr;
    const std::u16string wide = Gdiplus::ToGdiplusString(path);
    m_bitmap = new Gdiplus::Bitmap(wide.c_str());
    return m_bitmap->GetLastStatus() == Gdiplus::Ok;
}
