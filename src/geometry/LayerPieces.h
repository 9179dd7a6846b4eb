#pragma once
// Layers drawn through temporary bitmaps (soft edges, a route's shared opacity), made only where
// the target shows them: a layer of any size (an item's bounds at a high zoom) is cut to the
// target's visible clip and made in pieces within the graphics library's bitmap limits, each
// grown by the reach of the effect applied to it, so that every pixel drawn is the one the whole
// layer would have given while the cost follows the part shown, not the zoom.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "gdiplus/Gdiplus.h"

// One part of a layer: the window a bitmap is made of and the part of it drawn, both in layer
// pixels; the window is the drawn part grown by the reach, within the layer.
struct LayerPiece {
    Gdiplus::Rect window;
    Gdiplus::Rect shown;
};

// The pieces of a layer of width x height pixels whose pixel (0, 0) lies at (left, top) on the
// target, that the target's visible clip shows. reach is how far (in pixels) an effect reads
// around a pixel (a blur's radius). None for an empty or non-finite layer, or one whose visible
// part would take more than a thousand pieces.
std::vector<LayerPiece> VisibleLayerPieces(Gdiplus::Graphics* target, double left, double top, double width,
                                           double height, double reach);

// Paints one piece: the piece's bitmap (transparent, 32-bit premultiplied, of the window's size)
// and its graphics, moved so that layer pixels address it.
using LayerPainter =
    std::function<void(const LayerPiece& piece, Gdiplus::Bitmap* bitmap, Gdiplus::Graphics* graphics)>;

// Draws the layer placed at (left, top) on the target piece by piece: paint makes each piece,
// whose shown part is then drawn one to one at its place. A piece whose bitmap cannot be made is
// left out.
void DrawLayerPieces(Gdiplus::Graphics* target, double left, double top, double width, double height, double reach,
                     const LayerPainter& paint);
// One piece as DrawLayerPieces makes it (null when its bitmap cannot be made), and one made piece
// drawn as DrawLayerPieces draws it: a piece made ahead (on any thread) and drawn in its turn
// gives the pixels of the piece made there.
std::unique_ptr<Gdiplus::Bitmap> MakeLayerPiece(const LayerPiece& piece, const LayerPainter& paint);
void DrawLayerPiece(Gdiplus::Graphics* target, double left, double top, const LayerPiece& piece,
                    Gdiplus::Bitmap* bitmap);

// Multiplies the piece's alpha by the soft-edge mask of the area (CUtilities::GetSoftEdgeMask
// with the rectangle, relative flag and spread), made for the piece's window alone; a wide
// spread's mask is made at a reduced resolution (SoftMaskReduction) and scaled up.
void SoftenLayerPiece(const LayerPiece& piece, Gdiplus::Bitmap* bitmap, Gdiplus::GraphicsPath* area,
                      const Gdiplus::RectF& rect, bool relative, double spread);

// The area a soft edge's mask fills (CUtilities::SoftEdgeArea), kept by the item that draws it
// with the exact outline and spread it was made from: drawn again at the same scale (a second
// export, print pages side by side, an export at the scale the view drew the item's bitmap at)
// the item fills the kept area instead of widening its outline and cutting the band out again.
// Any other outline makes it anew. A copy starts empty.
class SoftEdgeAreaMemo
{
public:
    SoftEdgeAreaMemo() = default;
    SoftEdgeAreaMemo(const SoftEdgeAreaMemo&) {}
    SoftEdgeAreaMemo& operator=(const SoftEdgeAreaMemo& other);
    ~SoftEdgeAreaMemo();

    // As CUtilities::GetSoftEdgeMask, through the kept area.
    void GetMask(Gdiplus::Graphics* graphics, Gdiplus::Bitmap* bitmap, Gdiplus::GraphicsPath* path,
                 const Gdiplus::RectF& rect, bool relative, double spread);

    // Every memo made anew at each use (the slow way, for comparison), or kept.
    static void Keep(bool on);

private:
    bool Matches(const std::vector<Gdiplus::PointF>& points, const std::vector<BYTE>& types, int fillMode,
                 double spread) const;

    std::mutex mutex;
    // the outline as the mask's pixels address it
    std::vector<Gdiplus::PointF> keyPoints;
    std::vector<BYTE> keyTypes;
    int keyFillMode = 0;
    double keySpread = 0.0;
    std::unique_ptr<Gdiplus::Region> area;
};

// SoftenLayerPiece through the item's memo of its mask's area (none: as above).
void SoftenLayerPiece(const LayerPiece& piece, Gdiplus::Bitmap* bitmap, Gdiplus::GraphicsPath* area,
                      const Gdiplus::RectF& rect, bool relative, double spread, SoftEdgeAreaMemo* memo);

// The factor by which a soft edge of the spread has its mask made smaller: 1 (full resolution)
// for narrow spreads, else such that the blur still spans several pixels.
int SoftMaskReduction(double spread);

// The reach around each piece that a layer softened by SoftenLayerPiece needs: the soft edge's
// reach when its mask is made at full resolution; none when it is made reduced, as that mask
// reads around the piece by itself and the layer's own pixels need no more than are shown.
double SoftLayerReach(double spread);

// The reach of a soft edge of the spread: its blur's radius and a pixel each for the band's
// antialiasing and rounding.
double SoftEdgeReach(double spread);
