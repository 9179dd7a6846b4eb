#pragma once
// CLakeItem: a body of water drawn as a closed area on a landmass: fill, texture, a shoreline
// treatment along the inside of its shore (ring lines, shaded bands, a sketched strip or a soft
// stroke) and an outline that stays open where a river's water crosses the shore. Rivers stop at
// its shrunk path, the shore drawn 0.75 px inward. A parent sets the river-update flag around the
// one re-render of a water item that it performs during a live transform drag; while it is set
// the outline is drawn closed.
#include <vector>

#include "items/overland/ClosedAreaItem.h"
#include "properties/overland/LakeProperties.h"

class CLakeItem : public CClosedAreaItem
{
public:
    CLakeItem();
    // The copy takes the shrunk path and the shoreline rings; both flags clear, no river list.
    CLakeItem(const CLakeItem& source);
    CLakeItem& operator=(const CLakeItem& source);
    ~CLakeItem() override;

    CItem* Clone() override;
    // Fill, texture, shoreline and the outline with its river openings; while drawn, the growing
    // outline and the aids only. A finished item's full drawing rebuilds the shrunk path after a
    // shape change.
    void Draw(Gdiplus::Graphics* graphics, bool drawing, bool intoBitmap, double zoom) override;
    // Fill and outline only (the outline pen scaled); with neither shown the shape is still stroked.
    void Draw(SvgGraphics* graphics, double scale) override;
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    // Its own record; the fill, outline and textures of a River or Pool record (a pool's outline
    // from its walls). A properties-locked item refuses every record.
    bool SetProperties(CItemProperties* properties) override;
    // The base transform, and the shrunk path follows the matrix.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    // A move with the transform tool re-renders the item when it ends over a visible river of its
    // landmass; otherwise as the base.
    Gdiplus::RectF FinishDragging(ToolSubType tool, unsigned char* dragKind, std::vector<CItem*>* moved,
                                  std::vector<CItem*>* landmasses, int landmass, bool reparent) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    void Reset() override;
    // The finishing step of a drawn water item.
    void CreateLake(CTileImageList* textures, Gdiplus::Bitmap** slot, bool simplify, double tolerance, bool follow);
    CLakeProperties GetLakeProperties() const { return properties; }

    // Rebuilds the shrunk path when the shape changed.
    void BuildLakeShrunkPath();
    // The inner perimeter of the outline (owned by the item); empty until first built.
    Gdiplus::GraphicsPath* GetLakeShrunkPath() { return shrunkPath; }
    // The rivers whose water opens the outline (not owned); null: the landmass's rivers.
    void SetArrayRiverItems(std::vector<CItem*>* rivers) { riverList = rivers; }

    // Whether its own picture, last drawn while the points tool's button was down, strokes the
    // shore across a river that held it (the landmass draws it again once the button is up).
    bool ShoreHeldOut() const { return shoreHeldOut; }

    void SetRiverUpdate(bool on) { riverUpdate = on; }
    bool GetRiverUpdate() const { return riverUpdate; }

    // The shoreline's level and reach as the drawing uses them: at most 10 levels, a reach of 0
    // to 300 (values from files are not checked elsewhere).
    static int ClampLevel(int level);
    static int ClampReach(int reach);
    // Width of ring k (1..n) for reach r at the zoom: 2r (1.4^k - 1) / (1.4^n - 1) x zoom.
    static double RingWidth(int k, int n, int reach, double zoom);
    // Alpha of shoreline line i with line fade from the base alpha a.
    static int FadedAlpha(double a, int i);

    CLakeProperties properties;
    bool riverUpdate;       // the live-transform flag: outline drawn closed
    bool shorelineChanged;  // the rings are rebuilt at the next drawing
    // The cached rings: element 0 the drawn outline, 1..n the rings (own-bitmap coordinates).
    std::vector<Gdiplus::GraphicsPath*> shorelineRings;
    int ringBuilds = 0;  // how many times the cache was rebuilt (tests and benchmarks)

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_outline; }
    double BoundsMargin() override;

private:
    void ApplyRecord(const CLakeProperties& record, bool shoreChanged);
    // Rings for the shoreline of the outline s (already in drawing coordinates).
    static void BuildRings(Gdiplus::GraphicsPath* s, const CPropertyEdge& edge, double zoom,
                           std::vector<Gdiplus::GraphicsPath*>& out);
    static void FreeRings(std::vector<Gdiplus::GraphicsPath*>& rings);
    void DrawShoreline(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* s, const Gdiplus::RectF& w,
                       const std::vector<Gdiplus::GraphicsPath*>& rings, double zoom);
    // The outline with its river openings.
    void DrawOutlineOpen(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* s, Gdiplus::Pen* pen,
                         Gdiplus::Matrix* toBitmap, bool intoBitmap, double zoom);

    Gdiplus::GraphicsPath* shrunkPath;          // owned
    std::vector<CItem*>* riverList = nullptr;   // not owned
    bool shoreHeldOut = false;
};
