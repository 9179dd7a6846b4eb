#pragma once
// Thumbnails of artwork files for the toolkit's image lists, the copy of a GDI+ bitmap onto a
// toolkit drawing context, and the rescaling of a toolkit bitmap by the interface scale. Raster
// files are decoded by the map's own picture loader; the broken-link image needs the toolkit's PNG
// handler, which start-up installs.
#include <wx/string.h>

class wxBitmap;
class wxSize;
class wxDC;
class wxImageList;
namespace Gdiplus { class Bitmap; }

// Appends exactly one bitmap of the cell size to the list. Without the texture-preview flag the
// image is shrunk (never enlarged) to fit and centred on a transparent cell; with it, the cell is
// light grey and shows the texture tiled at its natural size (smaller than the cell) or stretched
// over the cell (its top-left part for images over 800 pixels). The picture is the one the map
// draws for the file; a file the map cannot draw (cut short, damaged, no picture) gives the
// broken-link image centred in the cell, and a transparent cell when even that image cannot be
// read.
void LoadSingleThumbnail(wxImageList& list, const wxString& path, const wxSize& cell, bool texturePreview);

// Appends exactly one bitmap of the cell size: the toolkit's SVG bitmap bundle of the file for the
// cell size (the drawing scaled to fit, proportions kept, from the cell's top-left corner, on
// transparency); a file the toolkit cannot read as SVG gives the broken-link image as
// LoadSingleThumbnail does. The flag is not used.
void LoadSingleSVGThumbnail(wxImageList& list, const wxString& path, const wxSize& cell, bool texturePreview);

// Draws the bitmap, without its alpha channel, on the context with its top-left corner at (x, y).
void CopyBitmapToWxDC(Gdiplus::Bitmap* bitmap, wxDC& dc, int x, int y);

// A new bitmap of the source size times the factor (each side truncated, at least 1 pixel),
// scaled with nearest-neighbour sampling, of content scale 1. A factor that is not a positive
// finite number keeps the source size; an invalid source gives an invalid bitmap.
wxBitmap LoadDIPImage(const wxBitmap& source, double scale);
