#pragma once
// CPathItem: a dungeon path (item kind 17): an open centre line of one or more segments, each
// widened by its own width; the union of the bands is filled, textured, outlined and given a
// soft edge. The segment editing is the shared one of CSegmentedPathItem; three perimeter caches
// are kept until the shape changes.
#include <algorithm>
#include <memory>
#include <vector>

#include "items/toolsettings/PathStreamToolSettings.h"
#include "items/dungeon/SegmentedPathItem.h"
#include "properties/dungeon/PathProperties.h"

class CPerimeterHulls;

class CPathItem : public CSegmentedPathItem<CItem>
{
public:
    CPathItem();
    CPathItem(const CPathItem& source);
    CPathItem& operator=(const CPathItem& source);
    ~CPathItem() override;

    CItem* Clone() override;
    // The record with its size-common flag and, for a selected segment, that segment's width.
    CItemProperties* GetProperties() override;
    // See BandDrawing.h.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One round stroke per segment in the fill colour at the segment's width.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The item model's transform; a pure translation carries the perimeter caches along.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    using CItem::Transform;
    Gdiplus::RectF GetBounds(bool unrotated) override { return GetBounds(itemPath, unrotated); }
    // The largest width plus the outline size.
    double GetPenWidth() override;
    // Every figure widened by its width, not united; all three kinds alike.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // Object group "Path": the common record, "SW", the item path, the click path, the record;
    // undo snapshots also the three perimeter caches.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A path record; answers whether it was applied.
    bool SetProperties(CItemProperties* properties) override;

    // Finishes a drawn path: the shape pen's figure, a new id, the box, one surplus width dropped,
    // the cached bitmap.
    void Create(CTileImageList* textures, Gdiplus::Bitmap** slot);
    // Empties the path for the next drawing.
    void Reset();
    // Joins a second path into this one; false, this one unchanged, when nothing of it takes the other.
    bool AddPath(CPathItem path);
    // A copy of the record with the size-common flag and, for a single segment, its width.
    CPathProperties GetItemProperties();
    // The path's flattened bounds (turned back by the item's angle when unrotated), grown by half
    // the widest width, half the soft edge's spread and the outline size, snapped outwards.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool unrotated)
    {
        // Here rather than out of line: every hit test asks, most often of a remembered box.
        return GrownPathBounds(path, unrotated, BoundsGrowth());
    }
    // What GetBounds grows the path's bounds by.
    double BoundsGrowth() const
    {
        // The widest width as the list keeps it (0 for none): the entries are not read.
        double grow = segmentWidths.Widest() / 2.0;
        if (properties.m_softEdge.GetShow())
            grow += properties.m_softEdge.GetSpread() / 2.0;
        if (properties.m_outline.GetShow())
            grow += properties.m_outline.GetSize();
        return grow;
    }

    // True only when the hit test at the point would find it neither inside the outer perimeter
    // nor within tolerance of its outline, read from the perimeter as it stands (false when
    // it is to be rebuilt, or for a closed path). The caller keeps the hit test's own first
    // steps: the bounds, and selection under the transform and point-edit tools.
    bool PerimeterFarFrom(Gdiplus::PointF point, double tolerance);

    CPathProperties properties;
    CPathToolSettings toolSettings;

protected:
    int SegmentSize() override { return properties.m_size; }
    void MarkSegmentSizesEdited() override { properties.m_flags |= CPathProperties::FLAG_SIZE; }

private:
    void ClearCaches();

    Gdiplus::GraphicsPath* caches[3];  // owned, by PerimeterPath kind
    std::unique_ptr<CPerimeterHulls> outerHulls;  // of the outer cache, made on first use
};
