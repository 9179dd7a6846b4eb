#pragma once
// CSegmentedParentItem: the segmented path items that hold one list of children fitted to their
// path (free walls with their doors and windows, city walls with their towers): the point edits,
// each followed by fitting the children again, and the three perimeter caches (inner, outer,
// both) kept until the shape changes.
#include <vector>

#include "items/dungeon/SegmentedPathItem.h"

class CSegmentedParentItem : public CSegmentedPathItem<CParentItem>
{
public:
    // An empty item of the kind that blocks light, without segment editing, bitmap cells or
    // perimeter caches drawn yet.
    explicit CSegmentedParentItem(ItemType type);
    // The segmented part, the shared combined-bitmap cell, the textures and copies of the
    // perimeter caches; the copy blocks light.
    CSegmentedParentItem(const CSegmentedParentItem& source);
    CSegmentedParentItem& operator=(const CSegmentedParentItem& source);
    ~CSegmentedParentItem() override;

    // Every child of the list.
    void GetAllChildrenVector(std::vector<CItem*>* children) override;
    // Copies of the selected children, out of any group.
    void CopyChildren(std::vector<CItem*>* out) override;
    // The shown children (only the selected ones with selectedOnly), when the mask has the
    // list's layer bit.
    bool DrawChildren(SvgGraphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;
    bool DrawChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;
    // The item's own bitmap with every child rendered over it, within rect.
    void PreRenderCombined(bool live, wxString name, Gdiplus::RectF rect, bool flag) override;
    // The item model's moves, then the children fitted again and the combined bitmap redrawn.
    Gdiplus::RectF MovePoints(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    Gdiplus::RectF MoveSegment(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    // The parent model's edit, then the children fitted again; when the item itself was edited
    // its pictures are made again over the fitted children.
    bool DeleteNode(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool MakeLine(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    // The item model's edit on the item when it is selected, else the edit of its first selected
    // child (false when neither is); then the children fitted again.
    bool AddNode(Gdiplus::PointF point) override;
    bool MakeCurve(Gdiplus::PointF point) override;
    bool CreateBranch(Gdiplus::PointF point) override;
    bool JoinBranch(Gdiplus::PointF point) override;
    // The item model's transform; while the caches stay valid they are transformed along.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    using CParentItem::Transform;
    // The item model's scale step; one that leaves the line and its clicks where they were (a
    // straight line pulled across its breadth) leaves the perimeters as they were too.
    Gdiplus::RectF Scale(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions, bool dragging,
                         bool withChildren) override;

    int perimeterBuilds = 0;  // how many perimeter caches were built (counted for checks)

protected:
    // The owned child list and the layer bit it is drawn behind.
    virtual std::vector<CItem*>& ChildList() = 0;
    virtual unsigned long long ChildLayer() const = 0;
    // Every child handed the item's record again, so that it fits itself to the path.
    virtual void FitChildList() = 0;
    // After an edit of the item's own points: its bitmap and combined picture made again, and
    // dirty (when given) widened to the item's bounds with its fitted children.
    void DrawnAfterChildrenFollowed(Gdiplus::RectF* dirty);
    // After a move of the item's points or a segment: the children fitted to the moved line, the
    // item's picture drawn again when that changed its bounds (dirty then widened to the bounds
    // before and after), and the combined picture made again.
    void ChildrenFollowedMove(Gdiplus::RectF* dirty);
    void ClearCaches();
    // Storage of the child list (an undo snapshot reloads the children it still holds in place;
    // the loop stops where the archive fails or runs out of data, whatever count the file gave),
    // then, for undo snapshots only, the three perimeter caches.
    void SerializeChildrenAndCaches(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind, int major, int minor,
                                    bool undo);
    // One stroke per segment to the SVG writer in colour at the segment's width (flat caps, mitred
    // joins, the dash style); with magnitudes, a negative width strokes as wide as its magnitude.
    void StrokeSegments(SvgGraphics* graphics, double scale, Gdiplus::Color colour, Gdiplus::DashStyle dash,
                        bool magnitudes = false);
    // While the item is drawn, the piece under the pointer appended to path (in the item's
    // frame, unscaled): the pending preview segment, else by the pen a piece from the last point
    // (the start while there is one point, when the last of widths also takes size) to the
    // preview point, none within half a pixel. The Bezier pen's guides are drawn at the piece's
    // start, or at the pointer with guidesAtPointer.
    void AddDrawingPiece(Gdiplus::GraphicsPath* path, std::vector<int>& widths, int size, Gdiplus::Graphics* graphics,
                         double scale, bool guidesAtPointer);

    Gdiplus::GraphicsPath* caches[3];  // owned, by PerimeterPath kind
};
