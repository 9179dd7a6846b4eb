/*
 * Runs a caller's drawing callback against a bitmap and puts the finished picture on a wxDC,
 * either by a bitmap copy or through a GDI+ graphics on the DC. The callback gets a graphics with
 * default settings, so clip, smoothing and text hint are its own job; SetUpPreviewGraphics sets
 * all three.
 */
#include "controls/previews/PreviewPaint.h"
#include <wx/dc.h>
#include "archive/art/Thumbnails.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/WindowGraphics.h"

using namespace Gdiplus;

void PaintPreviewImage(wxDC& dc, wxSize size, const PreviewDrawing& draw)
{
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    Bitmap image(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    if (image.GetLastStatus() != Ok)
        return;
    {
        // The inner scope destroys the graphics before the image is read, so drawing is complete
        // and nothing else holds the bitmap.
        Graphics graphics(&image);
        draw(&graphics, size);
    }
    CopyBitmapToWxDC(&image, dc, 0, 0);
}

void PaintPreviewOnWindowGraphics(wxDC& dc, wxSize size, const PreviewDrawing& draw)
{
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    WindowGraphics window(dc, wxPoint(0, 0), size);
    if (window.GetLastStatus() != Ok)
        return;
    window.SetClip(RectF(0.0f, 0.0f, static_cast<REAL>(size.GetWidth()), static_cast<REAL>(size.GetHeight())),
                   CombineModeReplace);
    window.SetSmoothingMode(SmoothingModeAntiAlias);
    Bitmap image(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    if (image.GetLastStatus() != Ok)
        return;
    {
        Graphics graphics(&image);
        draw(&graphics, size);
    }
    window.DrawImage(&image, 0, 0);
    window.FlushWindow();
}

Color ContrastingBackground(const Color& line)
{
    const int Y = static_cast<int>(0.299 * line.GetR() + 0.587 * line.GetG() + 0.114 * line.GetB());
    // Yellow (255, 255, 0) gives Y = 225 and 255 - 225 = 30, so black. The switch lies between Y =
    // 151 (104, black) and Y = 150 (105, white); the line's alpha plays no part.
    return 255 - Y < 105 ? Color(0xFF000000U) : Color(0xFFFFFFFFU);
}

void FillContrastingBackground(Graphics* graphics, wxSize size, const Color& line)
{
    SolidBrush brush(ContrastingBackground(line));
    graphics->FillRectangle(&brush, 0, 0, size.GetWidth(), size.GetHeight());
}

void SetUpPreviewGraphics(Graphics* graphics, wxSize size)
{
    graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    graphics->SetClip(RectF(0.0f, 0.0f, static_cast<REAL>(size.GetWidth()), static_cast<REAL>(size.GetHeight())),
                      CombineModeReplace);
}
