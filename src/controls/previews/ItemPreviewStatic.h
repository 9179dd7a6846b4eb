#pragma once
// CItemPreviewStatic: the sample at the top of an item property panel. It keeps its own clone of
// the panel's record, renders the sample into a cached image of its client size and copies that
// image on every paint; it renders again only after new parameters, a new background colour or a
// new size.
#include <wx/thread.h>
#include <wx/window.h>
#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "geometry/Utilities.h"

class CItemPreview;
class wxDC;
class CItemProperties;
class CTileImageList;
namespace Gdiplus { class Bitmap; }

class CItemPreviewStatic : public wxWindow, public CUtilities
{
public:
    CItemPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
    ~CItemPreviewStatic() override;

    // The kind and texture library; the first call makes the preview, later ones keep it.
    void SetPreviewItem(ItemType type, CTileImageList* images);
    // Shows a clone of the record (the caller's record is never written) and asks for a repaint.
    void SetPreviewParameters(CItemProperties* record, const wxString& text, bool locked);
    // Red in bits 0-7, green in 8-15, blue in 16-23; a new colour repaints, the same does nothing.
    void SetBackgroundColor(unsigned int rgb);

    CItemPreview* GetPreview() const { return m_preview; }
    CItemProperties* GetRecordClone() const { return m_clone; }
    Gdiplus::Bitmap* GetCachedImage() const { return m_cache; }
    Gdiplus::Color GetPreviewBackground() const { return m_background; }
    // How many times a paint rendered the sample afresh.
    int GetRenderCount() const { return m_renders; }

    // What a paint does on the given context: renders the sample into the cached image when that
    // is missing or of another size, then copies the image.
    void PaintTo(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);
    void DiscardCache();

    CItemPreview* m_preview = nullptr;
    CItemProperties* m_clone = nullptr;
    Gdiplus::Bitmap* m_cache = nullptr;
    wxMutex m_mutex{wxMUTEX_RECURSIVE};
    Gdiplus::Color m_background{0xFFFFFFFFU};
    bool m_locked = false;
    ItemType m_type = ITEM_NONE;
    CTileImageList* m_images = nullptr;
    int m_renders = 0;

    wxDECLARE_EVENT_TABLE();
};
