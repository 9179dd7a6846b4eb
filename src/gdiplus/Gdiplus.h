#pragma once
// The GDI+ layer: value types, the flat API and the wrapper classes.
#include "gdiplus/GdiplusTypes.h"
#include "gdiplus/GdiplusFlat.h"
