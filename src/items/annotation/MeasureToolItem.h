#pragma once
// CMeasureToolItem: the transient item of the measure tool. In draw mode it collects the clicked
// polyline and labels each vertex with the last leg and the running total; in select mode it
// highlights a clicked item's path and labels each stroke with its length and, for closed items,
// the enclosed area less its holes. Lengths are shown in the unit of the tool's settings.
#include <vector>

#include <wx/string.h>

#include "items/toolsettings/DrawToolSettings.h"
#include "items/core/Item.h"
#include "properties/map/MapProperties.h"

class CMeasureToolItem : public CItem
{
public:
    CMeasureToolItem();
    CMeasureToolItem(const CMeasureToolItem&) = delete;
    CMeasureToolItem& operator=(const CMeasureToolItem&) = delete;
    ~CMeasureToolItem() override;

    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // A clicked vertex; one within 0.5 of the last is dropped.
    void AddPoint(Gdiplus::PointF point) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return measurePath; }
    // Copies the whole measure record.
    void SetToolSettings(CToolSettings* settings) override;

    // Select mode's input: the clicked item's path, kind and type, and the click point. A null
    // path empties the measured path and keeps the kind and type.
    void SetPath(Gdiplus::GraphicsPath* path, PathKind kind, ItemType type, Gdiplus::PointF anchor);
    void SetMapProperties(const CMapProperties& map) { mapProperties = map; }
    // The stretch of a followed outline the view appends while Following is on.
    void SetFollowPath(Gdiplus::GraphicsPath* path);
    void Reset();

    void DrawMeasureTool(Gdiplus::Graphics* graphics, double scale);
    void DrawSelectMeasureToolPaths(Gdiplus::Graphics* graphics, double scale);
    void DrawSelectMeasureToolLabels(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* stroke, double scale,
                                     bool showArea, double area);

    // A length in map pixels in the unit of the settings, and the unit's text. A unit whose
    // divisor is 0, negative or not finite shows pixels.
    double ConvertLength(double pixels, wxString* unitText) const;
    // The length of one stroke, its closing side included when the figure is closed.
    static double GetStrokeLength(Gdiplus::GraphicsPath* stroke);
    // The texts of the labels drawn by the last drawing, in order.
    const std::vector<wxString>& GetLastLabels() const { return lastLabels; }

    CMapProperties mapProperties;
    CMeasureToolSettings toolSettings;
    Gdiplus::GraphicsPath* measurePath;
    Gdiplus::ARGB lineColor = 0xFFFFFFFF;
    int lineWidth = 5;  // screen pixels
    Gdiplus::PointF anchorPoint;
    ItemType measuredType = static_cast<ItemType>(0);
    Gdiplus::GraphicsPath* followPath;

private:
    // The label's text path at the point; returns its bounds grown by 5.
    Gdiplus::RectF DrawLabel(Gdiplus::Graphics* graphics, const wxString& text, Gdiplus::PointF at);
    void DrawDot(Gdiplus::Graphics* graphics, Gdiplus::PointF at, Gdiplus::ARGB fill);
    void StrokeMeasured(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path);

    std::vector<wxString> lastLabels;
};
