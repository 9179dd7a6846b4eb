#include "windows/PreviewImageList.h"
#include <wx/imaglist.h>

CPreviewImageList::CPreviewImageList(int thumbWidth, int thumbHeight)
    : m_images(std::make_unique<wxImageList>(thumbWidth, thumbHeight, true))
{
}

CPreviewImageList::~CPreviewImageList() = default;

wxImageList* CPreviewImageList::GetImageList()
{
    return m_images.get();
}
