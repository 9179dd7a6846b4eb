#pragma once
// CStreamItem: a dungeon stream (item kind 18): an open centre line of one or more segments,
// each tapering from its start width to its end width; the union of the bands is filled with
// water, textured, outlined and given a soft edge. The segment editing is the shared one of
// CSegmentedPathItem (with end widths); every full drawing leaves its bands in the band cache.
#include <memory>
#include <vector>

#include "items/toolsettings/PathStreamToolSettings.h"
#include "items/dungeon/SegmentedPathItem.h"
#include "properties/dungeon/StreamProperties.h"

class CPerimeterHulls;

class CStreamItem : public CSegmentedPathItem<CItem>
{
public:
    CStreamItem();
    CStreamItem(const CStreamItem& source);
    CStreamItem& operator=(const CStreamItem& source);
    ~CStreamItem() override;

    CItem* Clone() override;
    // The record with its size-common flag and, for a selected segment, that segment's widths.
    CItemProperties* GetProperties() override;
    // See BandDrawing.h.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One round stroke per segment in the fill colour at the segment's start width.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The item model's transform; a pure translation carries the perimeter caches along.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    using CItem::Transform;
    Gdiplus::RectF GetBounds(bool unrotated) override { return GetBounds(itemPath, unrotated); }
    // The largest start or end width plus the outline size.
    double GetPenWidth() override;
    // Every figure widened by its start width, united; all three kinds alike.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // Object group "Stream": the common record, "SW", "EW", the item path, the click path, the
    // record; undo snapshots also the three perimeter caches. The group is closed after its
    // content; files that left it open still load.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A stream record, or a pool record's water look; answers whether anything was applied.
    bool SetProperties(CItemProperties* properties) override;

    // Finishes a drawn stream: the shape pen's figure, a new id, the box, one surplus width
    // dropped from each list, the cached bitmap.
    void Create(CTileImageList* textures, Gdiplus::Bitmap** slot);
    // Empties the stream for the next drawing.
    void Reset();
    // Joins a second stream into this one; its pieces stay segments of their own.
    // False, this stream unchanged, when nothing of it takes the other.
    bool AddStream(CStreamItem stream);
    // A copy of the record with the size-common flag and, for a single segment, its widths.
    CStreamProperties GetItemProperties();
    // The path's flattened bounds (turned back by the item's angle when unrotated), grown by half
    // the widest start or end width, half the soft edge's spread and the outline size.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    // What GetBounds grows the path's bounds by.
    double BoundsGrowth() const;
    // The first start width becomes the given one.
    void SetFirstStreamSegmentWidth(int width) { SetFirstSegmentWidth(width); }
    Gdiplus::PointF GetPreviewPoint() const { return previewPoint; }

    // True only when the hit test at the point would find it neither inside the outer perimeter
    // nor within tolerance of its outline (see CPathItem::PerimeterFarFrom).
    bool PerimeterFarFrom(Gdiplus::PointF point, double tolerance);

    CStreamProperties properties;
    CStreamToolSettings toolSettings;
    Gdiplus::GraphicsPath* bandCache;   // owned: the band path of the last full drawing
    Gdiplus::GraphicsPath* grownCache;  // owned: its grown band path

protected:
    int SegmentSize() override { return properties.m_size; }
    int SegmentEndSize() override { return properties.m_endSize; }
    void MarkSegmentSizesEdited() override
    {
        properties.m_flags |= CStreamProperties::FLAG_SIZE | CStreamProperties::FLAG_END_SIZE;
    }

private:
    void ClearCaches();
    std::unique_ptr<CPerimeterHulls> outerHulls;  // of the outer cache, made on first use
    // Both lists to one entry per figure: a missing start width is the last one (or Size), a
    // missing end width the start width of its segment.
    void FitStreamWidths();
    // The pool record's water look applied; false when locked.
    bool TakePoolLook(const class CPoolProperties& pool);

    Gdiplus::GraphicsPath* caches[3];  // owned, by PerimeterPath kind
};
