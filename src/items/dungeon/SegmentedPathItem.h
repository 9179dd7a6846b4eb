#pragma once
// CSegmentedPathItem<Base>: the editing that the open-path items made of separate segments share
// (free walls, paths, streams, city walls, bridges): building the path point by point, starting a
// further segment, finding and deleting a segment, the width lists, placing the whole item and
// absorbing a second item of its kind. Each segment is one figure of the item path and of the
// click path, with one entry in the width list (and, for streams, in the end-width list); every
// operation here keeps the three in step.
//
// Base is CItem (paths, streams, bridges) or CParentItem (walls and city walls, whose doors and
// windows or towers hang on them). Where the kinds differ is read from one table,
// SegmentedPathRulesOf, keyed by the item kind.
//
// A concrete kind supplies its record's Size (and EndSize) and the Size bits it marks as edited
// after a merge, and keeps its own record, tool settings, drawing and storage.
#include <cstdint>
#include <vector>

#include "items/core/parent/ParentItem.h"
#include "items/dungeon/SegmentWidths.h"

// How one kind of segmented item differs from the others.
struct SegmentedPathRules {
    bool endWidths = false;          // a second width list, the end width of every segment
    bool freehand = true;            // the freehand pen gathers points into Bezier pieces
    bool turnBackCheck = false;      // the line pen leaves out a piece that turns back by over 120 degrees
    bool selectNeedsTwo = false;     // segments are looked for only in items of two or more
    bool connectOnMerge = false;     // a merged piece continues the figure it touches
    bool firstSegmentWidth = false;  // SetFirstSegmentWidth is offered
};

// The row of a kind: wall (13), path (17), stream (18), city wall (25), bridge (27); any other
// kind gets the wall's row.
const SegmentedPathRules& SegmentedPathRulesOf(ItemType type);

template <class Base>
class CSegmentedPathItem : public Base
{
public:
    // An empty item of the kind: empty paths, one width (size) and, for kinds with end widths,
    // one end width (endSize); the starting and preview points unset.
    CSegmentedPathItem(ItemType type, int size, int endSize);
    // The base part, the kind, the starting point, the selected state and segment, the width
    // lists and a copy of the item path.
    CSegmentedPathItem(const CSegmentedPathItem& source);
    CSegmentedPathItem& operator=(const CSegmentedPathItem& source);
    ~CSegmentedPathItem() override;

    // The first point sets the start; each later one grows the click path and, by the pen, the
    // item path (line: the line or the previewed points; Bezier: the pending curve; freehand: a
    // Bezier piece every fourth point). A point within half a pixel of the last is dropped. The
    // second point also gives the last width the record's current Size.
    void AddPoint(Gdiplus::PointF point) override;
    // Opens a further segment of the record's Size (and EndSize).
    void NewPath() override;
    // The first segment whose outline holds the point within its width + 5; -1 for none.
    int GetSelectedPath(Gdiplus::PointF point) override;
    // The open-path selection (the parent form offers the click to the children first); a
    // second click on the selected segment clears it.
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // Removes the selected segment with its widths; parents also delete the children whose
    // centroid is no longer inside the outer perimeter. Nothing without a valid selection.
    void DeleteSegmentSelected() override;
    std::vector<int> GetPathStartWidths() override { return segmentWidths.Values(); }
    void SetPathStartWidths(std::vector<int> widths) override { segmentWidths = std::move(widths); }
    // Empty for kinds without end widths.
    std::vector<int> GetPathEndWidths() override;
    // Ignored by kinds without end widths.
    void SetPathEndWidths(std::vector<int> widths) override;
    // Moves the item so that its centroid lands on the point; parents carry their children along.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    // The item model's step (a change of pen forgets the pending Bezier and freehand points),
    // then the settings copied into the kind's own tool record. Nothing for no settings.
    void SetToolSettings(CToolSettings* settings) override;

    // The item drawn again as one polyline of a single segment of the record's Size (and EndSize).
    void SetPolyline(const std::vector<Gdiplus::PointF>& points);
    // The first width becomes the given one (an empty list stays empty).
    void SetFirstSegmentWidth(int width);
    // The width of segment k: the list's entry, its last entry past its end, else the record's Size.
    int SegmentWidthAt(size_t k);
    // Whether one Size stands for the whole item (the size-common flag of the panels): a selected
    // segment or a single segment does; several do when all their widths are equal (or there
    // are none). width receives the width that Size stands for when one does (the selected
    // segment's when its index is below the width count, the only segment's), else is untouched.
    bool IsSizeCommon(int* width);
    // Drops surplus widths and gives each figure without a width the last width, or the Size
    // when there is none (the same for end widths with EndSize).
    void FitSegmentWidths();

protected:
    // The record's Size and EndSize (EndSize only for kinds with end widths).
    virtual int SegmentSize() = 0;
    virtual int SegmentEndSize() { return SegmentSize(); }
    // Sets the Size bit (and EndSize bit) of the record's flag word: the merged item's Size
    // counts as edited.
    virtual void MarkSegmentSizesEdited() = 0;
    // Joins a second item of the same kind into this one (the kinds' AddWall, AddPath ...); an
    // item no subpath takes is appended as segments of its own with keepUnjoined, else refused
    // (false, this item unchanged).
    bool AddSegmentedItem(CSegmentedPathItem& other, bool keepUnjoined);

    // Segments of several widths have no one width to show (the tool's record a drawn item took
    // says its widths show): sent back with another edit, it would become every segment's.
    template <class Record>
    static void DropShownSize(Record& record)
    {
        if constexpr (requires { record.m_bShowSize = false; })
            if (!record.m_uniformSize)
                record.m_bShowSize = false;
    }
    // One drawn segment and none selected: the record takes that segment's own width (and end
    // width), which it need not hold (a segment deleted or joined away left its width there).
    // Called before an edit is assigned, so that a width the edit leaves alone stays the
    // segment's own.
    template <class Record>
    void TakeSingleSegmentWidths(Record& record)
    {
        if (this->renderBitmap == nullptr || this->selectedSegment >= 0 || FigureCount() != 1)
            return;
        record.m_size = SegmentWidthAt(0);
        if constexpr (requires { record.m_endSize; })
            if (Rules().endWidths && !segmentEndWidths.empty())
                record.m_endSize = segmentEndWidths.front();
    }
    // The kind's record with its size-common flag and, for a selected segment, that segment's
    // width as its Size (the kinds' GetProperties).
    template <class Record>
    CItemProperties* SizedRecord(Record& record)
    {
        int width = record.m_size;
        record.m_uniformSize = IsSizeCommon(&width);
        if (this->selectedSegment >= 0)
            record.m_size = width;
        DropShownSize(record);
        return &record;
    }
    // A copy of the record as SizedRecord leaves it; with no segment selected and a single
    // segment, that segment's width as its Size.
    template <class Record>
    Record SizedRecordCopy(Record& record)
    {
        SizedRecord(record);
        Record copy(record);
        if (this->selectedSegment < 0 && FigureCount() == 1)
            copy.m_size = SegmentWidthAt(0);
        return copy;
    }
    // The number of figures of the item path.
    int FigureCount();
    // A new Size handed to the widths of a drawn wall: the selected segment's, else a single
    // segment's, else with sizeBit every segment's (while the wall is still being drawn, the
    // last width alone). Whether any finished segment's width changed.
    bool ApplySizeToWidths(int size, bool sizeBit);

    // Storage of the segments: the width list (and, for kinds with end widths, the end-width
    // list), then the item path and the click path. Loading replaces the lists.
    void SerializeSegments(CXMLArchive& ar);

    // The drawn paths cleared, the preview point unset and one width of the record's Size (and
    // EndSize) left: the shared part of the kinds' Reset.
    void ResetSegments();
    // The bounds of path, flattened (unrotated: turned back by the item's rotation about its
    // centroid), grown by grow on every side and widened to whole pixels; empty for no path.
    // Every hit test asks, and most paths have not changed: the remembered box is answered here.
    Gdiplus::RectF GrownPathBounds(Gdiplus::GraphicsPath* path, bool unrotated, double grow)
    {
        if (path != nullptr && !(unrotated && this->rotationAngle != 0.0) && grownMemo.stamp == path->GetStamp()
            && grownMemo.grow == grow)
            return grownMemo.box;
        return MeasureGrownPathBounds(path, unrotated, grow);
    }

    const SegmentedPathRules& Rules() const { return SegmentedPathRulesOf(this->itemType); }

public:
    // For a scan over many items' bounds: the box GrownPathBounds(itemPath, false, grow) would
    // answer from its memo, without measuring; null when it would measure.
    const Gdiplus::RectF* RememberedBox(double grow) const
    {
        if (itemPath == nullptr || grownMemo.stamp != itemPath->GetStamp() || grownMemo.grow != grow)
            return nullptr;
        return &grownMemo.box;
    }

protected:

    // The widths, the path and the memo below in this order: a scan over many items' bounds
    // reads the kept widest width, the path pointer and the memo, side by side.
    CSegmentWidths segmentWidths;     // one per figure: the segments' (start) widths
    Gdiplus::GraphicsPath* itemPath;  // owned: one figure per segment

private:
    // The last grown box, keyed by the path's stamp and the growth (a turned item's unturned
    // box is measured each time): every hit test asks for it. Declared beside the path and
    // widths that the memo's check reads, so that a scan over many items' bounds reads few of
    // each item's cache lines.
    struct GrownMemo {
        std::uint64_t stamp = 0;  // no path has stamp 0
        double grow = 0.0;
        Gdiplus::RectF box;
    };
    GrownMemo grownMemo;

protected:
    CSegmentWidths segmentEndWidths;  // streams only: the segments' end widths

private:
    // GrownPathBounds measured (and remembered when the box is not turned back).
    Gdiplus::RectF MeasureGrownPathBounds(Gdiplus::GraphicsPath* path, bool unrotated, double grow);
};

extern template class CSegmentedPathItem<CItem>;
extern template class CSegmentedPathItem<CParentItem>;
