#include "windows/PreviewImageList.h"
#include <wx/filename.h>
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

void CPreviewImageList::FindCategoryFromPath(const wxString& path)
{
    wxString folder = path;
    while (folder.length() > 1 && wxFileName::IsPathSeparator(folder.Last()))
        folder.RemoveLast();
    m_category = wxFileName(folder).GetFullName();
}
