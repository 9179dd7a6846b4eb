#pragma once
// CLineItem: an open path stroked with a pen of a chosen width, colour, opacity and dash style,
// with a decorative cap at each end. A line may hold several strokes after merging; one at a
// time can be selected and deleted. Its cached bitmap gets the stroke opaque, then the alpha
// scaled once, so crossings come out no darker than a single stroke.
#include "items/toolsettings/DrawToolSettings.h"
#include "items/core/Item.h"
#include "properties/annotation/LineProperties.h"

class CLineItem : public CItem
{
public:
    CLineItem();
    CLineItem(const CLineItem& source);
    CLineItem& operator=(const CLineItem& source);
    ~CLineItem() override;

    CItem* Clone() override;
    // Moves the centroid onto the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // Deletes the selected stroke (item and click paths in step).
    void DeleteSegmentSelected() override;
    CItemProperties* GetProperties() override;
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // The stroke with its dashes, without caps.
    void Draw(SvgGraphics* graphics, double scale) override;
    bool ContainsPoint(CAppData appData) override;
    // The stroke's bounds with the pen and the cap shapes, grown by half of Size x CapSize.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    double GetPenWidth() override;
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return linePath; }
    // The stroke under the point; -1 with fewer than two strokes or none under it.
    int GetSelectedPath(Gdiplus::PointF point) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    void SetToolSettings(CToolSettings* settings) override;
    // A line, road or travel route record; a locked line still takes the last two.
    bool SetProperties(CItemProperties* record) override;

    // Finishes a drawn line: its bitmap slot, a new id, the box and the cached bitmap.
    void CreateLine(Gdiplus::Bitmap** slot);
    // Joins another line's strokes into this one.
    void AddLine(CLineItem other);
    void Reset();
    CLineProperties GetLineProperties() const { return properties; }

    // The pen of the record (width size x scale, the record's alpha) with its caps set, and the
    // cap shapes DrawCustomCapPath needs.
    struct CapPen;
    static CapPen* MakePen(const CLineProperties& record, double scale);
    static void DeletePen(CapPen* pen);

    CLineProperties properties;
    CLineToolSettings toolSettings;
    Gdiplus::GraphicsPath* linePath;

private:
    void RefreshBox();
    // A record taken as a geometry change when size, cap size or caps differ.
    void TakeRecord(const CLineProperties& record);
};
