/*
 * Draws, collects and copies the children a parent keeps in one list, and composes the parent's
 * combined bitmap from its own picture with the children on top. The two drawing overloads share
 * one template, so screen and SVG output pick the same children. Composing works on the bitmap
 * slots of the parent itself and can redraw just a part of the combined picture, keeping the rest
 * from the previous call.
 */
#include "items/core/SingleChildList.h"

#include <cmath>

#include "geometry/Utilities.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/ChildDrawing.h"

using namespace Gdiplus;

namespace childlist {

namespace {

// The whole list sits on one layer: with layerBit 4, a mask of 6 draws it and a mask of 3 skips
// it. True means at least one child was handed on for drawing.
template <class Target>
bool DrawShown(const std::vector<CItem*>& list, unsigned long long layerBit, unsigned long long mask, Target* target,
               double scale, bool selectedOnly)
{
    if ((mask & layerBit) == 0)
        return false;
    bool drawn = false;
    for (CItem* child : list) {
        if (!child->GetVisibility() || (selectedOnly && !child->IsSelected()))
            continue;
        childdraw::DrawItem(child, target, scale);
        drawn = true;
    }
    return drawn;
}

} // namespace

bool DrawOnLayer(const std::vector<CItem*>& list, unsigned long long layerBit, unsigned long long mask,
                 Graphics* graphics, double scale, bool selectedOnly)
{
    return DrawShown(list, layerBit, mask, graphics, scale, selectedOnly);
}

bool DrawOnLayer(const std::vector<CItem*>& list, unsigned long long layerBit, unsigned long long mask,
                 SvgGraphics* graphics, double scale, bool selectedOnly)
{
    return DrawShown(list, layerBit, mask, graphics, scale, selectedOnly);
}

// Appends the same pointers, not clones, after whatever out already holds.
void AppendAll(const std::vector<CItem*>& list, std::vector<CItem*>* out)
{
    if (out != nullptr)
        out->insert(out->end(), list.begin(), list.end());
}

// Appends new clones in list order. Nothing here frees them, so they pass to whoever holds out.
void CopySelected(const std::vector<CItem*>& list, std::vector<CItem*>* out)
{
    if (out == nullptr)
        return;
    for (CItem* child : list) {
        if (!child->IsSelected())
            continue;
        CItem* copy = child->Clone();
        // The copy leaves with group number -1 whatever its source had.
        copy->SetGroupNumber(-1);
        out->push_back(copy);
    }
}

// rect is the changed area in the same coordinates as the parent's bounds; one without width or
// height asks for the whole picture.
void ComposeCombined(CItem& parent, const std::vector<CItem*>& list, RectF rect)
{
    if (parent.renderBitmap == nullptr || parent.secondRenderBitmap == nullptr)
        return;
    const RectF bounds = parent.GetBounds(false);
    // A reference to the parent's slot, so deleting and replacing below takes effect in the parent
    // at once.
    Bitmap*& combined = *parent.secondRenderBitmap;
    INT width = 0, height = 0;
    if (!CachedBitmapSize(bounds, width, height)) {
        // Nothing that could be drawn (a damaged file can hold such a parent): no bitmap rather
        // than a broken one.
        delete combined;
        combined = nullptr;
        return;
    }
    RectF dirty(static_cast<REAL>(std::floor(rect.X)), static_cast<REAL>(std::floor(rect.Y)),
                static_cast<REAL>(std::ceil(rect.Width)), static_cast<REAL>(std::ceil(rect.Height)));
    // A partial redraw needs an old picture of the same size. If the parent grows from 200 to 210
    // pixels wide, a new bitmap is made and dirty widens to the full bounds, since a new bitmap
    // has nothing to keep.
    if (combined == nullptr || dirty.Width <= 0.0f || dirty.Height <= 0.0f ||
        static_cast<int>(combined->GetWidth()) != width || static_cast<int>(combined->GetHeight()) != height) {
        delete combined;
        combined = new Bitmap(width, height, PixelFormat32bppPARGB);
        dirty = bounds;
    }
    if (combined->GetLastStatus() != Ok) {
        // Too large to allocate: nothing to compose into.
        delete combined;
        combined = nullptr;
        return;
    }
    Graphics g(combined);
    CUtilities::SetGraphicsQuality(&g, parent.appData.m_previewQuality);
    // Set before the translation below, so it is in bitmap coordinates: bounds at x = 100 and
    // dirty at x = 130 clip from 30. Clear and all drawing stay inside it.
    g.SetClip(RectF(dirty.X - bounds.X, dirty.Y - bounds.Y, dirty.Width, dirty.Height));
    if (*parent.renderBitmap == nullptr)
        parent.PreRenderItem(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f));
    // Fully transparent. It wipes the old pixels first, as the drawing that follows would
    // otherwise blend over them.
    g.Clear(Color(0x00FFFFFF));
    // Tested again because the pre-render may leave no bitmap; the children are then composed
    // alone.
    if (Bitmap* own = *parent.renderBitmap)
        g.DrawImage(own, 0.0f, 0.0f, static_cast<REAL>(own->GetWidth()), static_cast<REAL>(own->GetHeight()));
    // Comes after the parent's picture, which already starts at the bitmap's origin; the children
    // draw at their own positions and need the shift.
    g.TranslateTransform(-std::trunc(bounds.X), -std::trunc(bounds.Y));
    for (CItem* child : list)
        child->RenderItem(&g);
}

} // namespace childlist
