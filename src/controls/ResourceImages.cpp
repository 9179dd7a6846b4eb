#include "controls/ResourceImages.h"

#include <wx/bmpbndl.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include "archive/GlobalFunctions.h"

namespace {

wxBitmap RenderSvg(const wxString& path, const wxSize& size)
{
    if (!wxFileExists(path) || size.x <= 0 || size.y <= 0)
        return wxBitmap();
    wxLogNull quiet;
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(path, size);
    return bundle.IsOk() ? bundle.GetBitmap(size) : wxBitmap();
}

wxBitmap LoadPng(const wxString& path)
{
    if (!wxFileExists(path))
        return wxBitmap();
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}

} // namespace

wxBitmap LoadResourceImage(const wxString& name)
{
    const wxString base = GetApplicationPath() + name;
    wxBitmap bitmap = LoadPng(base + ".png");
    if (bitmap.IsOk())
        return bitmap;
    bitmap = RenderSvg(base + ".svg", wxSize(kButtonImageSmall, kButtonImageSmall));
    if (bitmap.IsOk())
        return bitmap;
    int edge = 0;
    if (name.EndsWith("MD"))
        edge = kButtonImageMedium;
    else if (name.EndsWith("LG"))
        edge = kButtonImageLarge;
    if (edge == 0)
        return wxBitmap();
    return RenderSvg(base.Left(base.length() - 2) + ".svg", wxSize(edge, edge));
}

wxBitmap LoadResourceImage(const wxString& name, const wxSize& size)
{
    const wxString base = GetApplicationPath() + name;
    wxBitmap bitmap = RenderSvg(base + ".svg", size);
    if (bitmap.IsOk())
        return bitmap;
    bitmap = LoadPng(base + ".png");
    if (!bitmap.IsOk() || size.x <= 0 || size.y <= 0 || bitmap.GetSize() == size)
        return bitmap;
    return wxBitmap(bitmap.ConvertToImage().Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
}
