#pragma once
// CRailroadItem: a railroad along a route, drawn in one of seven styles from a thin centre line,
// two rails (the outline of a band round the route), cross ties at even distances and, for the
// subway, station rings at the placed points.
#include "items/toolsettings/RouteToolSettings.h"
#include "items/overland/SingleRouteItem.h"
#include "properties/overland/RailroadProperties.h"

class CRailroadItem : public CSingleRouteItem
{
public:
    // A railroad (kind 21, open path).
    CRailroadItem();
    CRailroadItem(const CRailroadItem& source);
    CRailroadItem& operator=(const CRailroadItem& source);
    ~CRailroadItem() override = default;

    CItem* Clone() override;
    CItemProperties* GetProperties() override { return &properties; }
    // Railroad records only; a properties-locked railroad refuses every record.
    bool SetProperties(CItemProperties* record) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // The flattened route's bounds grown by Size on every side.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // One solid stroke of the route at the size, round ends.
    void Draw(SvgGraphics* graphics, double scale) override;
    using CSingleRouteItem::Draw;

    // Draws the track path in the record's style (the click path places subway stations), at
    // the scale: both paths are already scaled and placed. Also the style list's samples.
    void DrawRailRoadPath(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* trackPath,
                          Gdiplus::GraphicsPath* pointPath, CRailroadProperties record, double scale);
    // The finishing step; a shape primitive is built first.
    void CreateRailroad(Gdiplus::Bitmap** slot);
    void AddRailroad(CRailroadItem railroad) { AddRoute(&railroad); }
    void Reset() override;
    CRailroadProperties GetItemProperties() const { return properties; }

    CRailroadProperties properties;
    CRailroadToolSettings toolSettings;

protected:
    int RouteSize() const override { return properties.m_size; }
    // The centre line and the rails' pen.
    double ThinnestStroke() const override { return properties.m_size * 0.1 + 1.0; }
    CToolSettings& RouteSettings() override { return toolSettings; }
    void SerializeRecord(CXMLArchive& ar) override;
    void DrawRoute(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* route, Gdiplus::GraphicsPath* clicks,
                   bool relative, double scale) override;
    bool PreviewsShapes() const override { return true; }
};
