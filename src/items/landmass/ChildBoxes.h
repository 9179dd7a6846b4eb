#pragma once
// CChildBoxes: the bounds of a landmass's children, one box index per child kind, so that a
// partial compose finds the children that meet the changed rectangle without measuring them
// all. Each kind's index follows its list: a list that only grew at its end takes the new
// children, any other change to the list (removal, reorder, replacement) builds it again, and
// Invalidate forgets everything (a whole compose, a reload, a landmass-wide edit).
//
// A child's box is measured again whenever a query meets it (and when Touch names it). So a
// child that changed shape behind the landmass's back is found by the changed rectangle that
// erases where it was, as every change composes; hidden children and children without area
// (or whose width or height is lost at their huge coordinates), which drew nothing where they
// were, are kept in a list of their own and measured by every query.
#include <unordered_map>
#include <vector>

#include "gdiplus/GdiplusTypes.h"
#include "geometry/BoxIndex.h"
#include "archive/files/ItemType.h"

class CItem;

class CChildBoxes
{
public:
    // The bounds a child is tested with in its kind's layer.
    using Measure = Gdiplus::RectF (*)(CItem* child, ItemType kind);
    // Asks for the memory that measuring the child reads, a few children before it is measured
    // (the children every query measures are scattered over the heap: the walk over them waits
    // on memory more than it works). Changes nothing; optional.
    using Fetch = void (*)(const CItem* child, ItemType kind);
    // Whether measuring the child (and asking whether it is shown) reads the child alone, nothing
    // another thread may change meanwhile: many children every query measures are then measured
    // side by side on the workers before the query walks them (the walk waits on memory).
    // Optional; a child it refuses is measured in the walk.
    using Alone = bool (*)(const CItem* child, ItemType kind);
    explicit CChildBoxes(Measure measure, Fetch fetch = nullptr, Alone alone = nullptr)
        : measure(measure), fetch(fetch), alone(alone)
    {
    }
    // For tests: from how many children measured by every query they are measured side by side
    // (0: the default).
    static void SetSideBySideFrom(size_t count);

    void Invalidate();
    // For tests: how many times a kind's index was built over its whole list so far.
    static std::uint64_t GetBuilds() { return builds; }
    // The child's bounds may have changed: measured again by the next query of its kind.
    void Touch(CItem* child, ItemType kind);
    // The children of list (the landmass's list of the kind) whose measured bounds strictly
    // overlap dirty, in list order, replacing out's contents. With shownOnly (a compose, which
    // draws nothing of a hidden child) a child filed hidden and hidden still is left out without
    // being measured: hiding a kind's many children one by one measured every hidden one again
    // for each.
    void Query(ItemType kind, const std::vector<CItem*>& list, const Gdiplus::RectF& dirty, std::vector<CItem*>& out,
               bool shownOnly = false);
    // The same children measured again, and every child's bounds as last measured, by position
    // in list (hidden ones too), valid until the list or the boxes change.
    const std::vector<Gdiplus::RectF>& Measured(ItemType kind, const std::vector<CItem*>& list,
                                                const Gdiplus::RectF& dirty);

private:
    struct Kind {
        bool valid = false;
        std::vector<CItem*> items;    // the list as indexed
        std::vector<Gdiplus::RectF> measured;  // their bounds, by position
        CBoxIndex index;              // boxes by position in items
        std::vector<int> bare;        // positions filed without area, ascending (measured by every query)
        std::vector<CItem*> touched;
        // each child's first position in items, made when many were touched at once (finding
        // each in the list would walk it once per child)
        std::unordered_map<const CItem*, int> positions;
        bool positionsMade = false;
    };
    // The box filed for a child: its bounds, or none while it is hidden (found by every query).
    Gdiplus::RectF Filed(CItem* child, ItemType kind, Gdiplus::RectF* bounds) const;
    void Follow(Kind& entry, ItemType kind, const std::vector<CItem*>& list);
    Kind& Entry(ItemType kind);
    // Measures the child at a position again, its box refiled when it changed; its bounds.
    Gdiplus::RectF Remeasure(Kind& entry, ItemType kind, int id);
    // The same with the child's filed box and bounds measured already.
    Gdiplus::RectF Apply(Kind& entry, int id, const Gdiplus::RectF& filed, const Gdiplus::RectF& bounds);
    // The children of bareScratch the alone hook takes, measured side by side into premeasured
    // (by position in bareScratch); false when they are too few, or there is one worker.
    bool MeasureBareSideBySide(Kind& entry, ItemType kind);

    Measure measure;
    Fetch fetch;
    Alone alone;
    static inline std::uint64_t builds = 0;
    std::vector<Kind> kinds;
    // Files a box of the child at a position; keeps bare in step.
    void Refile(Kind& entry, int id, const Gdiplus::RectF& filed);

    struct Premeasured {
        Gdiplus::RectF filed, bounds;
        bool done = false;
    };
    std::vector<Premeasured> premeasured;
    std::vector<int> found, bareScratch;
    std::vector<CItem*> scratch;
};
