#pragma once
// CGuidelineItem: a horizontal or vertical line across the whole map that helps place things.
// Guidelines live in the document's own list, not in the item tree; every guideline of a map
// shares the document's record, handed to it by the view.
#include "items/core/Item.h"
#include "properties/map/GuidelineProperties.h"
#include "properties/map/MapProperties.h"

class CGuidelineItem : public CItem
{
public:
    // Horizontal at 0, the guideline defaults, the default map.
    CGuidelineItem();
    CGuidelineItem(const CGuidelineItem& source);
    CGuidelineItem& operator=(const CGuidelineItem& source);
    ~CGuidelineItem() override = default;

    CItem* Clone() override;
    // Translates the base item by the offset from its centroid to the point; the line's own
    // position stays.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    CItemProperties* GetProperties() override;
    // Across the map at position x scale, with a pen whose width is in device pixels.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // Within half the pen width, in device pixels, of the line.
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    // The line size, at least 4.
    double GetPenWidth() override;
    // Another kind, an unchanged line (alpha not compared) or locked properties: false.
    bool SetProperties(CItemProperties* record) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    void SetPositioningData(bool vertical, double at)
    {
        isVertical = vertical;
        position = at;
    }
    double GetPosition() const { return position; }
    bool IsLineVertical() const { return isVertical; }
    void SetMapProperties(const CMapProperties& map) { mapProperties = map; }

    double position = 0.0;  // x of a vertical line, y of a horizontal one, map pixels
    bool isVertical = false;
    CGuidelineProperties properties;
    CMapProperties mapProperties;  // its size bounds the line

private:
    void InitKind();
};
