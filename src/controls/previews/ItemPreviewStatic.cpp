/*
 * Shows an item preview from a cached bitmap, rendered at the first paint after a change and
 * copied by later ones. The setters replace the record's clone or the background and drop the
 * cache under the mutex that PaintTo holds while it renders and copies. CItemPreview draws with
 * the clone, so the values it fits to the window do not reach the caller's record.
 */
#include "controls/previews/ItemPreviewStatic.h"

#include <wx/dcclient.h>
#include "archive/art/Thumbnails.h"
#include "controls/previews/ItemPreview.h"
#include "gdiplus/Gdiplus.h"
#include "properties/ItemProperties.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CItemPreviewStatic, wxWindow)
    EVT_PAINT(CItemPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CItemPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

CItemPreviewStatic::CItemPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxWindow(parent, id, pos, size, style, wxS("panel"))
{
}

CItemPreviewStatic::~CItemPreviewStatic()
{
    // The preview goes before the clone it points to.
    delete m_preview;
    delete m_cache;
    delete m_clone;
}

// Callers hold m_mutex. The null makes the next PaintTo render again.
void CItemPreviewStatic::DiscardCache()
{
    delete m_cache;
    m_cache = nullptr;
}

void CItemPreviewStatic::SetPreviewItem(ItemType type, CTileImageList* images)
{
    wxMutexLocker lock(m_mutex);
    m_type = type;
    m_images = images;
    if (m_preview)
        return;
    m_preview = new CItemPreview();
    m_preview->SetPreviewItem(type, images);
    // Passes on a record set before the preview existed, or null.
    m_preview->SetPreviewParameters(m_clone, wxString(), m_locked);
}

void CItemPreviewStatic::SetPreviewParameters(CItemProperties* record, const wxString& text, bool locked)
{
    {
        wxMutexLocker lock(m_mutex);
        CItemProperties* clone = record ? record->Clone() : nullptr;
        m_locked = locked;
        if (m_preview) {
            m_preview->SetPreviewParameters(clone, text, locked);
            DiscardCache();
        }
        // Freed only once the preview has the new clone, so it is never left with a deleted
        // record.
        delete m_clone;
        m_clone = clone;
    }
    Refresh(false);
}

void CItemPreviewStatic::SetBackgroundColor(unsigned int rgb)
{
    // Red is the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
    const Color colour(255, static_cast<BYTE>(rgb & 0xFF), static_cast<BYTE>((rgb >> 8) & 0xFF),
                       static_cast<BYTE>((rgb >> 16) & 0xFF));
    {
        wxMutexLocker lock(m_mutex);
        if (colour.GetValue() == m_background.GetValue())
            return;
        m_background = colour;
        DiscardCache();
    }
    Refresh(false);
}

void CItemPreviewStatic::OnPaint(wxPaintEvent&)
{
    // Made even if PaintTo draws nothing, as wxWidgets requires in a paint handler.
    wxPaintDC dc(this);
    PaintTo(dc);
}

void CItemPreviewStatic::PaintTo(wxDC& dc)
{
    if (!m_preview)
        return;
    wxMutexLocker lock(m_mutex);
    const wxPoint origin = GetClientAreaOrigin();
    const wxSize size = GetClientSize();
    // a window given no room has nothing to show
    if (size.x <= 0 || size.y <= 0)
        return;
    // The cached image fits one client size only.
    if (m_cache && (static_cast<int>(m_cache->GetWidth()) != size.x || static_cast<int>(m_cache->GetHeight()) != size.y))
        DiscardCache();
    if (!m_cache) {
        auto* image = new Bitmap(size.x, size.y, PixelFormat32bppPARGB);
        {
            Graphics graphics(image);
            CUtilities::SetGraphicsQuality(&graphics, PREVIEW_QUALITY_2);
            graphics.SetClip(Rect(0, 0, size.x, size.y));
            m_preview->DrawPreview(&graphics, wxRect(origin, size), m_background);
        }
        m_cache = image;
        // Counts renderings, not paints.
        ++m_renders;
    }
    CopyBitmapToWxDC(m_cache, dc, 0, 0);
}

void CItemPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: each paint covers the whole client area with the cached image
}
