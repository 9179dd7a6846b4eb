#pragma once
// CSearouteItem: a travel route, a stroke of its size, colour, opacity and dash style along
// each figure, with the same cap (arrow, barbed arrow, open arrow, dot, square or none) at every
// end where figures do not meet. Capped routes are drawn through a layer whose opacity is
// applied once, so caps and line do not show through each other.
#include "items/toolsettings/RouteToolSettings.h"
#include "items/overland/SingleRouteItem.h"
#include "properties/overland/SearouteProperties.h"

class CSearouteItem : public CSingleRouteItem
{
public:
    CSearouteItem();
    CSearouteItem(const CSearouteItem& source);
    CSearouteItem& operator=(const CSearouteItem& source);
    ~CSearouteItem() override = default;

    CItem* Clone() override;
    CItemProperties* GetProperties() override { return &properties; }
    // Its own record; the size and look of a Road record; a Line record's also with its caps.
    // A properties-locked route refuses every record.
    bool SetProperties(CItemProperties* record) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // The route path as drawn at scale 1 with its caps (see BoundsOf).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // One stroke of the route at the size, round ends; no caps.
    void Draw(SvgGraphics* graphics, double scale) override;
    using CSingleRouteItem::Draw;

    // The bounds of a path drawn with the route's pen at the scale, its caps and a margin of
    // Size x CapSize x scale, truncated to whole numbers.
    Gdiplus::RectF BoundsOf(Gdiplus::GraphicsPath* path, bool unrotated, double scale);
    void CreateSearoute(Gdiplus::Bitmap** slot) { FinishRoute(slot); }
    void AddSearoute(CSearouteItem route) { AddRoute(&route); }
    CSearouteProperties GetSearouteProperties() const { return properties; }

    // The cap shape of a cap kind in pen-width units; false for kinds without a cap. stroke tells
    // an outlined shape; the insets are the drawing and the measuring ones.
    static bool CapShape(int kind, Gdiplus::GraphicsPath& shape, bool& stroke, float& drawInset,
                         float& measureInset);

    CSearouteProperties properties;
    CSearouteToolSettings toolSettings;

protected:
    int RouteSize() const override { return properties.m_size; }
    CToolSettings& RouteSettings() override { return toolSettings; }
    void SerializeRecord(CXMLArchive& ar) override;
    void DrawRoute(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* route, Gdiplus::GraphicsPath* clicks,
                   bool relative, double scale) override;
};
