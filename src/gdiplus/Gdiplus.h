#pragma once
// The GDI+ layer: value types, the flat API and the wrapper classes.
#include "gdiplus/GdiplusTypes.h"
#include "gdiplus/GdiplusFlat.h"
#include "gdiplus/GdiplusBase.h"
#include "gdiplus/GdiplusString.h"
#include "gdiplus/Matrix.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/GraphicsPathIterator.h"
#include "gdiplus/Pen.h"
#include "gdiplus/Brush.h"
#include "gdiplus/SolidBrush.h"
#include "gdiplus/HatchBrush.h"
#include "gdiplus/TextureBrush.h"
#include "gdiplus/LinearGradientBrush.h"
#include "gdiplus/PathGradientBrush.h"
#include "gdiplus/Image.h"
#include "gdiplus/Bitmap.h"
#include "gdiplus/ImageAttributes.h"
#include "gdiplus/FontCollection.h"
#include "gdiplus/InstalledFontCollection.h"
#include "gdiplus/PrivateFontCollection.h"
#include "gdiplus/FontFamily.h"
#include "gdiplus/Font.h"
#include "gdiplus/StringFormat.h"
#include "gdiplus/CustomLineCap.h"
#include "gdiplus/AdjustableArrowCap.h"
#include "gdiplus/Graphics.h"
// Written on their own branches: picked up once they land.
#if __has_include("gdiplus/Region.h")
#include "gdiplus/Region.h"
#endif
#if __has_include("gdiplus/WindowGraphics.h")
#include "gdiplus/WindowGraphics.h"
#endif
