#pragma once
// The cells the thumbnail loaders append, shared by the raster and the SVG loader.
#include <wx/gdicmn.h>

class wxImage;
class wxImageList;

// The size every appended bitmap must have: the list's own once it has one (a bitmap of another
// width would be refused or split into several cells), else the given cell; at least 1 x 1.
wxSize ThumbnailCellSize(const wxImageList& list, const wxSize& cell);
// Appends the image as a bitmap of content scale 1.
void AppendThumbnailImage(wxImageList& list, const wxImage& image);
// Appends the 32 x 32 broken-link hint image centred in a transparent cell, or a blank
// transparent cell when the hint image itself cannot be read.
void AppendBrokenLinkThumbnail(wxImageList& list, const wxSize& cell);
