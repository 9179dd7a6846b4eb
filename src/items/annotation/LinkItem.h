#pragma once
// CLinkItem: a small filled marker (triangle, square or circle) that refers to a file named in
// its record. The marker is 16 map pixels wide at every zoom and keeps its shape: transforms
// only carry its centre along, and a change of projection reprojects that centre.
#include "items/core/Item.h"
#include "properties/annotation/LinkProperties.h"

class CLinkItem : public CItem
{
public:
    // A link (kind 35, point item) with the link defaults, its centre unset (-1, -1).
    CLinkItem();
    CLinkItem(const CLinkItem& source);
    CLinkItem& operator=(const CLinkItem& source);
    ~CLinkItem() override = default;

    CItem* Clone() override;
    // The centre becomes the point; the box is refreshed.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // Moves the link by to - from; the rectangle to redraw.
    Gdiplus::RectF ProcessTransformTool(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions,
                                        bool dragging, bool withItem, CItem* item) override;
    // Stores the flag and the view context; no hit test.
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    CItemProperties* GetProperties() override;
    int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate) override;
    // The marker at trunc(16 x scale) device pixels; at the preview point while one is set.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // The box, grown by 7 device pixels while the stored view context names the transform tool.
    bool ContainsPoint(CAppData appData) override;
    // The box alone; the view context is not used.
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    // Carries the centre along; the union of the old and new boxes.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    // (centre - 8, 17 x 17) whatever the flag.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The centre as the box's truncated corner plus 8; the path is not used.
    Gdiplus::PointF FindCentroid(Gdiplus::GraphicsPath* path) override;
    // Reprojects the centre; a latitude or longitude out of range (or NaN) leaves it.
    void TransformProjection(CBaseProjection* from, CBaseProjection* to) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    // Another kind, an equal record or locked properties: false. Otherwise the guarded copy.
    bool SetProperties(CItemProperties* record) override;

    Gdiplus::PointF GetPosition() const { return position; }
    Gdiplus::PointF GetSize() const { return iconSize; }
    CLinkProperties GetLinkProperties() const { return properties; }
    wxString GetFileName() const { return properties.GetFileName(); }
    void SetPreview(Gdiplus::PointF point) { previewPoint = point; }
    // Whether the preview point is set; the settings are not used.
    bool IsPreview(CToolSettings settings);

    CLinkProperties properties;
    Gdiplus::PointF iconSize;  // (16, 16); neither drawing nor hit tests use it
    Gdiplus::PointF position;  // the marker's centre, map pixels

private:
    void RefreshBox();
};
