#pragma once
// CShapedFixtureItem: what structures, pools and zones share: a closed outline drawn inside a
// dungeon area or on a landmass with every pen or a shape primitive, closed by Create (or
// finished as a primitive for Add and Subtract), bounded by the outline widened by the pen width,
// and the pattern of taking property records: its own kind's record (a name-only change is
// assigned without re-rendering) or the accepted values of other kinds' records. A
// properties-locked item refuses every record.
#include <cstdint>

#include "items/overland/ClosedAreaItem.h"

class CShapedFixtureItem : public CClosedAreaItem
{
public:
    // The first point sets the start (the zone also rolls its fractal array); later points by pen.
    void AddPoint(Gdiplus::PointF point) override;
    // The shape primitive appended closed to the item path and open to the click path.
    void FinalizeShapePath() override;
    void Reset() override;
    // The finishing step of structures and pools: the primitive (pen 6) or, for the Line pen, the
    // closing line unless the last point lies within 0.5 of the start; the figure closed, a new
    // id, the box refreshed and the bitmap rendered.
    void Create(CTileImageList* textures, Gdiplus::Bitmap** slot, bool simplify, double tolerance);
    // Structures and pools: the path widened by the pen width (mitred), flattened, unturned when
    // asked, grown by 1 on every side; x and y truncated, width and height rounded up.
    Gdiplus::RectF GetBounds(bool unrotated) override { return GetBounds(outlinePath, unrotated); }
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    bool SetProperties(CItemProperties* record) override;

protected:
    CShapedFixtureItem(ItemType type, const CToolSettings& defaults, bool segmentEditable);
    CShapedFixtureItem(const CShapedFixtureItem& source) = default;

    // Own-kind record: false when it is not of the item's class or equals the item's record;
    // else assigns it (flag-guarded) and tells whether only the name differed.
    virtual bool AssignOwnRecord(CItemProperties* record, bool& nameOnly) = 0;
    // Another kind's record: false when the kind is not accepted; else its accepted values are
    // taken into the item's record.
    virtual bool TakeOtherRecord(const CItemProperties* record) = 0;
    // What the box depends on besides the outline: compared before and after a record change.
    virtual double BoxSize() { return GetPenWidth(); }
    // After the box size changed: the kind's derived geometry becomes stale.
    virtual void BoxSizeChanged() {}

    // The live preview of structures and pools: the piece being placed appended to the copy of
    // the outline (map units).
    void ExtendWithPreview(Gdiplus::GraphicsPath* copy, Gdiplus::Graphics* graphics, double scale);
    // While there is no render slot: the preview bounds from the scaled copy, or empty before the
    // first point (unless a fixed-size primitive is placed).
    void UpdatePreviewBounds(Gdiplus::GraphicsPath* scaled);
    // The vector export of structures and zones: fill and outline; with neither shown the hidden
    // outline is still written. scaledWidth: the outline width grows with the scale.
    void DrawExport(SvgGraphics* graphics, double scale, const CPropertySolidFill& fill,
                    const CPropertyOutline& outline, bool scaledWidth);
    bool PlacingFixedShape() const { return toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize; }

private:
    // The last boxes measured, keyed by the path's stamp and the pen width: the combined
    // pre-render asks every child for its box on each update, and widening the outline each time
    // cost more than the rest of the update. A turned item's unturned box is measured each time.
    struct BoxMemo {
        std::uint64_t stamp = 0;  // no path has stamp 0
        double penWidth = 0.0;
        Gdiplus::RectF box;
    };
    BoxMemo boxMemo[2];
};
