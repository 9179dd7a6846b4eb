#pragma once
// CStandInShape (test support): what the plain test items share, over CItem (CKindStandInItem)
// or CParentItem (CNestedParentStandIn): an owned path, the record of the kind with its defaults,
// the drawing tool's settings, a flat fill or a kLineWidth line in a colour of the kind, hit tests
// on the path, and the plain path edits.
#include <memory>
#include <vector>

#include "items/core/Item.h"
#include "properties/ItemProperties.h"

template <class Base>
class CStandInShape : public Base
{
public:
    explicit CStandInShape(ItemType type);
    // A copy takes the path, record and tool settings, the kind, path kind and light-blocking
    // flag; the copy constructor also the segment-editable flag and the selection.
    CStandInShape(const CStandInShape& source);
    CStandInShape& operator=(const CStandInShape& source);
    ~CStandInShape() override;

    // The flat colour the stand-ins draw a kind with (opaque, one per kind).
    static Gdiplus::ARGB ColourOf(ItemType type);

    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    // The path's bounds, open paths grown by half the line width.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    double GetPenWidth() override { return this->pathType == PATH_KIND_OPEN ? kLineWidth : 0.0; }
    // Closed and box items: inside the path; open items: on the line (within the line width).
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    Gdiplus::PointF GetStartingPoint() override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // The record of its kind with the kind's defaults.
    CItemProperties* GetProperties() override { return record.get(); }
    // A record of its kind is taken (flag-guarded) unless the properties are locked.
    bool SetProperties(CItemProperties* properties) override;
    // The settings of the tool that drew it (its Merge flag and pen are read when it is added).
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    void SetToolSettings(CToolSettings* settings) override
    {
        if (settings != nullptr)
            toolSettings = *settings;
    }

    // The join of the open-path kinds: the other's path appended end to end, then a whole
    // re-render.
    void Join(CItem* other);
    // A copy of the rectangle (closed) or of the polyline (open) as this item's paths.
    void SetRect(Gdiplus::RectF rect);
    void SetPolyline(const std::vector<Gdiplus::PointF>& points);

    static constexpr double kLineWidth = 4.0;

protected:
    CToolSettings toolSettings;
    Gdiplus::GraphicsPath* itemPath;          // owned
    std::unique_ptr<CItemProperties> record;  // null for kinds without a record
};

// Both instances are made in StandInShape.cpp; the one over CParentItem is declared with
// CNestedParentStandIn, where CParentItem is complete.
extern template class CStandInShape<CItem>;
