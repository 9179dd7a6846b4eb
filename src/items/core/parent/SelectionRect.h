#pragma once
// The rectangle a child picked on its own adds to its parent's selection rectangle.
#include "gdiplus/Gdiplus.h"

class CItem;

// Tight: the child's tight bounds; else a label's or feature's turned bounds, any other child's
// bounds with what hangs out of it.
Gdiplus::RectF PickedChildRect(CItem& child, bool tight);
