#pragma once
// CItemPreview: the sample of one item kind drawn with a property record, for the property
// panels and the presets palette. The sample is a real item of the kind on a fixed geometry fitted
// to the first drawing's rectangle; the item draws itself with the record, so a sample looks
// exactly as the kind looks on a map.
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "geometry/Utilities.h"

class CItem;
class CItemProperties;
class CTileImageList;
namespace Gdiplus { class Graphics; class GraphicsPath; }

class CItemPreview : public CUtilities
{
public:
    CItemPreview();
    ~CItemPreview();
    CItemPreview(const CItemPreview&) = delete;
    CItemPreview& operator=(const CItemPreview&) = delete;

    void SetPreviewItem(ItemType type, CTileImageList* images);
    // The record is not owned; the drawing fits some of its values to the window.
    void SetPreviewParameters(CItemProperties* record, const wxString& text, bool locked);

    // The canvas preview for the canvas kind, else the item sample.
    void DrawPreview(Gdiplus::Graphics* graphics, wxRect rect, Gdiplus::Color background);
    void DrawItemPreview(Gdiplus::Graphics* graphics, wxRect rect, Gdiplus::Color background);
    void DrawCanvasPreview(Gdiplus::Graphics* graphics, wxRect rect, Gdiplus::Color background);

    // The zoom at which a sample of the kind is drawn in a window of w x h for the record: kinds
    // whose width would not fit are shrunk in steps, never below 0.1.
    static double ZoomFor(ItemType type, CItemProperties* record, int w, int h);
    // The corner text of a shrunk sample: the zoom in whole percent ("44%").
    static wxString ZoomLabel(double t);

    ItemType GetItemType() const { return m_type; }
    CItem* GetSampleItem() const { return m_item; }
    bool IsBuilt() const { return m_built; }
    wxRect GetRect() const { return m_rect; }
    // The zoom of the latest item drawing (1 when nothing was shrunk).
    double GetLastZoom() const { return m_lastZoom; }
    const wxString& GetText() const { return m_text; }

private:
    void BuildSample(wxRect rect);
    void FitRecord(int w, int h);
    void RebuildDoor(int w, int h);
    void RebuildTower(int w, int h, double t);
    void DrawFrame(Gdiplus::Graphics* graphics) const;
    void DrawZoomLabel(Gdiplus::Graphics* graphics, double t) const;

    bool m_locked = false;
    bool m_built = false;
    ItemType m_type = ITEM_NONE;
    wxRect m_rect;
    wxString m_text;
    CItem* m_item = nullptr;
    CItemProperties* m_record = nullptr;
    CTileImageList* m_images = nullptr;
    double m_lastZoom = 1.0;
};
