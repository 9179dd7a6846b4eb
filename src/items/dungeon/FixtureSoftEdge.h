#pragma once
// Pieces of the soft-edged layer drawing that the dungeon fixtures share (paths, streams, pools,
// zones): the texture fill of a layer bitmap.
#include "gdiplus/Gdiplus.h"
#include "properties/PropertyEnums.h"

class CTileImageList;
class CPropertyTexture;

// Fills (0, 0, width, height) of the layer with the texture at texture scale x scale. When one
// scaled tile covers the layer, the tile's top-left section is stretched over a square of the
// layer's larger side and the angle is not applied; otherwise the whole tile is tiled, moved by
// anchor and turned by the texture angle about pivot (its bitmap made no larger than the part of
// the layer shown or the image itself, whichever is larger, and scaled up to its size). A texture missing from the library tiles
// the broken-link hint image over the layer. Nothing for a null library or a useless scale.
void FillLayerWithTexture(Gdiplus::Graphics* layer, CTileImageList* library, const CPropertyTexture& texture,
                          double scale, int width, int height, Gdiplus::PointF anchor, Gdiplus::PointF pivot,
                          PreviewQuality quality);

// A layer bitmap of width x height (32-bit premultiplied), or null when the size is not positive
// or the bitmap cannot be allocated (export scales can ask for too much).
Gdiplus::Bitmap* NewLayerBitmap(int width, int height);
