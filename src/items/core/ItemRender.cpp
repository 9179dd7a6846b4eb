// CItem: the cached bitmap every item draws itself into in advance (so the view composes the map
// from bitmaps), which undo steps make an item draw it again, and the outline pen of closed items
// with its thin variant for drags and point editing.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <new>

#include <wx/intl.h>
#include <wx/thread.h>

#include "archive/AppServices.h"
#include "gdiplus/KeptPixels.h"
#include "items/core/Item.h"
#include "items/core/DeferredPreRender.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DirtyRect.h"
#include "items/core/StepIds.h"
#include "items/core/OwnBitmapDraw.h"
#include "items/core/SharedPicture.h"
#include "items/core/TrimmedPicture.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// The largest cached bitmap: the raster surfaces' side limit, and at most 2^28 pixels (1 GiB).
constexpr double kMaxBitmapPixels = double(1 << 28);

// Told once while renders keep running out of memory; a render that succeeds arms it again.
std::atomic<bool> g_outOfMemoryTold{false};
// A render on a worker thread ran out of memory, not told yet.
std::atomic<bool> g_outOfMemoryPending{false};

void ShowOutOfMemory()
{
    if (!g_outOfMemoryTold.exchange(true))
        AppServices().ShowMessage(_("There was not enough memory to draw the map: some items are left out of the "
                                    "picture. Save your work, close other maps or programs, and draw again."));
}

} // namespace

void CItem::TellRanOutOfMemory()
{
    if (wxThread::IsMain()) {
        g_outOfMemoryPending = false;
        ShowOutOfMemory();
        return;
    }
    // A worker shows no message: the user interface's thread tells it, when the render that
    // started the worker ends or, for a worker of its own, as the next queued call.
    if (!g_outOfMemoryPending.exchange(true))
        AppServices().CallOnInterfaceThread([] { TellPendingOutOfMemory(); });
}

void CItem::RenderSucceeded()
{
    g_outOfMemoryTold = false;
}

void CItem::TellPendingOutOfMemory()
{
    if (wxThread::IsMain() && g_outOfMemoryPending.exchange(false))
        ShowOutOfMemory();
}

void CItem::RenderRanOutOfMemory()
{
    // the render's own bitmaps are given back: the item is left out of the picture
    ClearOffScreenBitmaps();
    TellRanOutOfMemory();
}

bool CachedBitmapSize(const RectF& bounds, INT& width, INT& height)
{
    const double w = std::ceil(bounds.Width);  // single precision, as the bounds are
    const double h = std::ceil(bounds.Height);
    if (!BitmapSizeFits(w, h, kMaxBitmapPixels))
        return false;
    width = static_cast<INT>(w);
    height = static_cast<INT>(h);
    return true;
}

int CItem::AssignRenderBitmap(Bitmap** slot)
{
    renderBitmap = slot;
    itemID = GetNewUniqueID();
    return itemID;
}

void CItem::ClearOffScreenBitmaps()
{
    for (Bitmap** slot : {secondRenderBitmap, renderBitmap}) {
        if (slot != nullptr && *slot != nullptr) {
            delete *slot;
            *slot = nullptr;
        }
    }
}

void CItem::PreRenderItem(bool live, wxString, RectF rect)
{
    if (renderBitmap == nullptr)
        return;
    if (CDeferredPreRenders* batch = CDeferredPreRenders::Active()) {
        batch->NoteItem(this);
        return;
    }
    const RectF bounds = GetBounds(false);
    Bitmap*& bitmap = *renderBitmap;
    INT width = 0, height = 0;
    if (!CachedBitmapSize(bounds, width, height)) {
        // Nothing that could be drawn: no bitmap rather than a failed one.
        delete bitmap;
        bitmap = nullptr;
        return;
    }
    // Only a bitmap kept at its size is redrawn in part; a new one is drawn whole.
    bool partial = false;
    if (bitmap != nullptr && !IsEmptyRect(rect) && static_cast<INT>(bitmap->GetWidth()) == width &&
        static_cast<INT>(bitmap->GetHeight()) == height) {
        // a picture other items draw too is redrawn as a copy of its own
        partial = sharedpicture::OwnPixels(renderBitmap);
    }
    if (!partial) {
        delete bitmap;
        bitmap = nullptr;
        try {
            // a big item's bitmap (an island's) reuses kept pixel memory of its size
            bitmap = NewClearedBitmap(width, height, PixelFormat32bppPARGB);
        } catch (const std::bad_alloc&) {
            RenderRanOutOfMemory();
            return;
        }
    }

    bool outOfMemory = false;
    {
        Graphics graphics(bitmap);
        SetGraphicsQuality(&graphics, appData.m_previewQuality);
        if (partial && bounds.Width > rect.Width && bounds.Height > rect.Height) {
            const RectF clip(rect.X - std::trunc(bounds.X), rect.Y - std::trunc(bounds.Y), rect.Width, rect.Height);
            graphics.SetClip(clip, CombineModeReplace);
            graphics.Clear(Color(0x00FFFFFF));
        } else {
            graphics.SetClip(RectF(0.0f, 0.0f, static_cast<REAL>(width), static_cast<REAL>(height)),
                             CombineModeReplace);
            if (partial)
                graphics.Clear(Color(0x00FFFFFF));
        }
        try {
            const ownbitmapdraw::Scope own(this);
            Draw(&graphics, live, true, 1.0);
            RenderSucceeded();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    // the bitmap is given back once nothing draws into it
    if (outOfMemory) {
        RenderRanOutOfMemory();
        return;
    }
    pictureCorner = DrawingMark();
    pictureBoxCorner = PointF(bounds.X, bounds.Y);
    TrimPicture();
}

bool CItem::DrawWholePicture(bool live, const RectF& picture, int left, int top, bool atOrigin)
{
    Bitmap*& bitmap = *renderBitmap;
    delete bitmap;
    bitmap = nullptr;
    INT width = 0, height = 0;
    if (!CachedBitmapSize(picture, width, height))
        return false;
    try {
        bitmap = NewClearedBitmap(width, height, PixelFormat32bppPARGB);
    } catch (const std::bad_alloc&) {
        RenderRanOutOfMemory();
        return false;
    }
    bool outOfMemory = false;
    {
        Graphics graphics(bitmap);
        SetGraphicsQuality(&graphics, appData.m_previewQuality);
        graphics.SetClip(RectF(0.0f, 0.0f, static_cast<REAL>(width), static_cast<REAL>(height)), CombineModeReplace);
        if (left != 0 || top != 0)
            graphics.TranslateTransform(static_cast<REAL>(left), static_cast<REAL>(top));
        try {
            std::optional<ownbitmapdraw::Scope> own;
            if (atOrigin)
                own.emplace(this);
            Draw(&graphics, live, true, 1.0);
            RenderSucceeded();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    if (outOfMemory) {
        RenderRanOutOfMemory();
        return false;
    }
    return true;
}

PointF CItem::DrawingMark()
{
    // The box's outer corner will not do: made again from the item (as a read does) it is rounded
    // out to whole pixels, and a door's box is whole pixels whatever its leaf.
    PointF last;
    if (GraphicsPath* path = GetItemPath(); path != nullptr && path->GetLastPoint(&last) == Ok)
        return last;
    return boundingBox.GetHandlePoint(CBoundingMagic::HANDLE_TOP_LEFT);
}

bool CItem::PictureOffByAFraction()
{
    if (std::isnan(pictureCorner.X) || std::isnan(pictureCorner.Y))
        return false;
    const PointF mark = DrawingMark();
    // (a thousandth of a pixel, what sums of floats leave over, shows nowhere)
    const auto fraction = [](double d) { return std::fabs(d - std::round(d)) > 1e-3; };
    return fraction(double(mark.X) - double(pictureCorner.X)) || fraction(double(mark.Y) - double(pictureCorner.Y));
}

bool CItem::PictureOffInItsBox(const RectF* box)
{
    if (std::isnan(pictureCorner.X) || std::isnan(pictureBoxCorner.X))
        return false;
    const PointF mark = DrawingMark();
    const RectF b = box != nullptr ? *box : GetBounds(false);
    const double dx = (double(mark.X) - b.X) - (double(pictureCorner.X) - pictureBoxCorner.X);
    const double dy = (double(mark.Y) - b.Y) - (double(pictureCorner.Y) - pictureBoxCorner.Y);
    return std::round(dx) != 0.0 || std::round(dy) != 0.0;
}

void CItem::TrimPicture()
{
    // The areas, roads and rivers, whose pictures only RenderItem draws, keep the inked part.
    if (renderBitmap == nullptr || *renderBitmap == nullptr || !trimmedpicture::Enabled() ||
        !(itemType == ITEM_REGION || itemType == ITEM_ROAD || itemType == ITEM_RIVER))
        return;
    if (Bitmap* cut = trimmedpicture::Trimmed(*renderBitmap)) {
        delete *renderBitmap;
        *renderBitmap = cut;
    }
}

void CItem::PreRenderCombined(bool, wxString, RectF, bool) {}

void CItem::ReRenderAll(RectF rect, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    const auto fullRender = [&] {
        geometryDirty = true;
        try {
            PreRenderItem(false, wxString(), rect);
        } catch (const std::bad_alloc&) {
            RenderRanOutOfMemory();
        }
    };
    if (ids == nullptr || itemType == ITEM_WATER || (action == UNDO_ACTION_ADD_BRANCH && pathType == PATH_KIND_OPEN)) {
        fullRender();
        return;
    }
    const bool listed = stepids::Listed(ids, itemID);
    if (listed) {
        if (action == UNDO_ACTION_UNGROUP || action == UNDO_ACTION_NOTES_CHANGE ||
            action == UNDO_ACTION_VISIBILITY_CHANGE)
            return;
        // A move keeps the picture unless it leaves it a fraction of a pixel off, or a pixel off
        // in its box.
        if (action != UNDO_ACTION_MOVE || PictureOffByAFraction() || PictureOffInItsBox()) {
            fullRender();
            return;
        }
    }
    // A moved door, window or tower changes the walls of every item that receives the call.
    if (action == UNDO_ACTION_MOVE && (target == UNDO_TARGET_OPENING || target == UNDO_TARGET_WALL_TOWER)) {
        try {
            PreRenderItem(false, wxString(), rect);
        } catch (const std::bad_alloc&) {
            RenderRanOutOfMemory();
        }
    }
}

void CItem::DrawItemOutline(Graphics* graphics, GraphicsPath* path, const CPropertyOutline& outline, double scale,
                            bool force)
{
    const bool pointEditing = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    const bool thin = !outline.GetShow() || appData.m_bDragging || pointEditing;
    if (!(outline.GetShow() || appData.m_bDragging || pointEditing || force) || graphics == nullptr)
        return;
    const int alpha = AlphaOfOpacity(outline.GetOpacity());
    const Color colour((outline.GetColor().GetValue() & 0x00FFFFFFu) | (static_cast<ARGB>(alpha) << 24));
    Pen pen(colour, static_cast<REAL>(outline.GetSize() * scale));
    pen.SetDashStyle(static_cast<DashStyle>(outline.GetStyle()));
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    if (thin)
        SetDragingPen(pen, scale, outline);
    graphics->DrawPath(&pen, path);
}

void CItem::SetDragingPen(Pen& pen, double scale, const CPropertyOutline& outline)
{
    pen.SetWidth(static_cast<REAL>(2.0 * scale));
    pen.SetColor(outline.GetShow() ? outline.GetColor() : Color(0xFF000000));
}
