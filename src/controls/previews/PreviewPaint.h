#pragma once
// What the preview windows share: each paint draws into an off-screen 32-bit premultiplied ARGB
// image of the client size and copies it to the window in one step, and the overlay previews
// put their lines on a background chosen for contrast.
#include <functional>
#include <wx/gdicmn.h>
#include "gdiplus/GdiplusTypes.h"

class wxDC;
namespace Gdiplus { class Graphics; }

// The drawing of one preview into a graphics of the given size.
using PreviewDrawing = std::function<void(Gdiplus::Graphics*, wxSize)>;

// Draws into an off-screen image of the size and copies it to the DC at (0, 0)
// (CopyBitmapToWxDC). Nothing for an empty size.
void PaintPreviewImage(wxDC& dc, wxSize size, const PreviewDrawing& draw);

// The same, the image drawn onto a GDI+ graphics made for the DC's own drawing context and
// flushed to the window one to one.
void PaintPreviewOnWindowGraphics(wxDC& dc, wxSize size, const PreviewDrawing& draw);

// Opaque black behind a light line colour (255 - Y below 105, Y the integer part of
// 0.299 R + 0.587 G + 0.114 B), opaque white behind any other.
Gdiplus::Color ContrastingBackground(const Gdiplus::Color& line);

// Fills (0, 0, size) with the background that contrasts with the line colour.
void FillContrastingBackground(Gdiplus::Graphics* graphics, wxSize size, const Gdiplus::Color& line);

// Anti-aliased grid-fitted text, anti-aliased smoothing and a clip of (0, 0, size): the set-up
// of the off-screen graphics of most previews.
void SetUpPreviewGraphics(Gdiplus::Graphics* graphics, wxSize size);
