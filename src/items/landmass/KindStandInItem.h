#pragma once
// CKindStandInItem: one item of a kind whose own class is not built yet (regions, rivers, roads,
// pools, walls of a room, ...). It keeps its kind, its path (closed area, open line or point
// box), stores the common record with its paths, draws itself as a flat fill or a 4-pixel line in
// a colour of its kind, and joins other open paths of its kind end to end.
//
// TODO: each kind's own class (CRegionItem, CRiverItem, CRoadItem, ...) replaces this stand-in in
// the landmass's child factory, with its record, tool settings, drawing and storage.
#include <memory>

#include "items/core/Item.h"
#include "properties/ItemProperties.h"

class CKindStandInItem : public CItem
{
public:
    explicit CKindStandInItem(ItemType type = ITEM_REGION);
    CKindStandInItem(const CKindStandInItem& source);
    CKindStandInItem& operator=(const CKindStandInItem& source);
    ~CKindStandInItem() override;

    // The path kind a kind is drawn with: open for the line kinds, a box for point kinds.
    static PathKind PathKindOf(ItemType type);
    // The flat colour the stand-in draws a kind with (opaque, one per kind).
    static Gdiplus::ARGB ColourOf(ItemType type);

    CItem* Clone() override;
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    // The path's bounds, open paths grown by half the line width.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    double GetPenWidth() override { return pathType == PATH_KIND_OPEN ? kLineWidth : 0.0; }
    // Closed and box items: inside the path; open items: on the line (within the line width).
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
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
    Gdiplus::PointF GetStartingPoint() override;

    // The join of the open-path kinds: the other's path appended end to end, then a whole
    // re-render.
    void Join(CItem* other);
    // A copy of the rectangle (closed) or of the polyline (open) as this item's paths.
    void SetRect(Gdiplus::RectF rect);
    void SetPolyline(const std::vector<Gdiplus::PointF>& points);

    static constexpr double kLineWidth = 4.0;

private:
    CToolSettings toolSettings;
    Gdiplus::GraphicsPath* itemPath;  // owned
    std::unique_ptr<CItemProperties> record;  // null for kinds without a record
};
