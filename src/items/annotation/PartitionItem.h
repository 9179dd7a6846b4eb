#pragma once
// CPartitionItem: the cutting line of the partition tool while the user draws it. The document
// owns one and never stores it; the view sets the item to cut, feeds the points, and splits the
// target along the cut when the user finishes.
#include "items/toolsettings/DrawToolSettings.h"
#include "items/core/Item.h"

class CPartitionItem : public CItem
{
public:
    CPartitionItem();
    CPartitionItem(const CPartitionItem&) = delete;
    CPartitionItem& operator=(const CPartitionItem&) = delete;
    ~CPartitionItem() override;

    // Adds a clicked or dragged point with the pen in force.
    void AddPoint(Gdiplus::PointF point) override;
    // The cut so far with the pending segment, in a 5-pixel grey pen.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return cutPath; }

    void DrawPartitionTool(Gdiplus::Graphics* graphics, double scale);
    // Whether the target is a closed area, pool, structure or plot, which are cut with straight
    // lines only.
    bool IsLinePenOnly() const;
    // The pen in force: Line for the line-only targets, else the settings' pen.
    MapPenType GetPenInForce() const;
    // A change of pen restarts the Bezier and freehand state; then the record is copied.
    void SetPartitionToolSettings(const CPartitionToolSettings& settings);
    const CPartitionToolSettings& GetPartitionToolSettings() const { return toolSettings; }
    void SetTargetItem(CItem* item) { targetItem = item; }
    CItem* GetTargetItem() const { return targetItem; }
    // Empty again: no start point, no target, no cut, no pen state.
    void Reset();

    CItem* targetItem = nullptr;  // borrowed
    Gdiplus::GraphicsPath* cutPath;
    Gdiplus::Color penColor;
    int penWidth = 5;  // device pixels
    CPartitionToolSettings toolSettings;
};
