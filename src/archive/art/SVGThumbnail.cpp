#include "archive/art/Thumbnails.h"
#include "archive/art/ThumbnailCell.h"
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>

void LoadSingleSVGThumbnail(wxImageList& list, const wxString& path, const wxSize& requested, bool /*texturePreview*/)
{
    const wxSize cell = ThumbnailCellSize(list, requested);
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(path, cell);
        if (bundle.IsOk())
            bitmap = bundle.GetBitmap(cell);
    }
    // A file the toolkit cannot read as SVG gives no bundle: the broken-link image stands in, so
    // that the list keeps one cell per file.
    if (!bitmap.IsOk()) {
        AppendBrokenLinkThumbnail(list, cell);
        return;
    }
    if (bitmap.GetSize() == cell) {
        list.Add(bitmap);
        return;
    }
    // a bitmap of another size would be refused by the list or split into several cells
    wxImage image = bitmap.ConvertToImage();
    if (!image.HasAlpha())
        image.InitAlpha();
    image.Resize(cell, wxPoint(0, 0));
    AppendThumbnailImage(list, image);
}
