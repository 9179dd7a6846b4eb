#pragma once
// How a dialog that offers the export layers shows its choice: a function that draws the whole map
// at scale 1 with a layer mask and the children flag into a new bitmap (the caller's), null when it
// cannot, as the output draws it.
#include <functional>

namespace Gdiplus { class Bitmap; }

using LayersMapRenderer = std::function<Gdiplus::Bitmap*(unsigned long long layers, bool children)>;
