#pragma once
// CRiverItem: an open item of several segments (one figure of the centre line each), each with
// a start and an end width, drawn as a tapering water body. Segment ends are round, or carried
// on into the coast where they touch the outline of the landmass that holds the river. A river
// begun or ended on another river in Delta mode fans out into branches. The water area (one
// outline per segment and their union) is rebuilt from the centre line; water items leave their
// outline open where it crosses their shore.
//
// The centre line, the click path and the two width lists hold one entry per segment, in the
// same order; every edit that adds or removes a figure adds or removes the widths at that index.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "items/toolsettings/ToolSettings.h"
#include "items/core/Item.h"
#include "properties/overland/RiverProperties.h"

class CRiverItem : public CItem
{
public:
    CRiverItem();
    CRiverItem(const CRiverItem& source);
    CRiverItem& operator=(const CRiverItem& source);
    ~CRiverItem() override;

    CItem* Clone() override;
    // Moves the river so that its centroid lands on the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // Starts a new segment with the record's widths.
    void NewPath() override;
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // Removes the selected segment from the centre line, the click path and both width lists;
    // the only segment stays.
    void DeleteSegmentSelected() override;
    // The record, flagged uniform when the widths of the selected, single or every segment agree.
    CItemProperties* GetProperties() override;
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool drawing, bool intoBitmap, double scale) override;
    // One path per segment at its start width times the scale, in the water colour.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The base re-render; a move step that names the river keeps its picture only while the
    // centre line stands where it stood in the picture (the box's corner is cut toward zero, so a
    // whole-pixel move across the map's left or top edge shifts the line within the box).
    void ReRenderAll(Gdiplus::RectF rect, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target) override;
    // The base transform; a pure matrix change carries the built outlines along.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The largest width plus the outline width.
    double GetPenWidth() override;
    std::vector<int> GetPathStartWidths() override { return startWidths; }
    std::vector<int> GetPathEndWidths() override { return endWidths; }
    void SetPathStartWidths(std::vector<int> widths) override { startWidths = std::move(widths); }
    void SetPathEndWidths(std::vector<int> widths) override { endWidths = std::move(widths); }
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // The base test; the centre line's last point is held at once (every band covers its line's
    // end), and the perimeter it tests is the one kept for the unchanged river, so a line of many
    // parts joined one after another does not build the perimeter of a whole river for each part.
    bool ContainsPoint(CAppData data) override;
    using CItem::ContainsPoint;
    Gdiplus::GraphicsPath* GetItemPath() override { return centrePath; }
    void MoveBezier(Gdiplus::PointF point) override;
    // The segment whose outline holds the point or passes within 5 screen pixels of it; -1 none.
    int GetSelectedPath(Gdiplus::PointF point) override;
    // Object group "River": common record, "SW", "EW", centre line, click path, record; with
    // withOutline also an outline place and "Children", stored empty (count 0) and read past: the
    // outline is built again on first use.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool withOutline) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    void SetToolSettings(CToolSettings* settings) override;
    // Its own record; the fill, outline and textures of a Water record. A properties-locked
    // river refuses every record.
    bool SetProperties(CItemProperties* properties) override;

    // The water area of every segment, each end round or run into the coast, united.
    void BuildRiverPath();
    // Whether a segment's end lies within reach of the holder's outline, where the holder's
    // outline width decides whether the end runs on into it (a dashed river's ends are round).
    bool EndNearOutline(CItem* holder, double reach);
    // The rivers of a holder whose outline width went from one value to another, drawn again
    // where an end lies within reach of either: their ends follow the width.
    static void RedrawAtWidthChange(const std::vector<CItem*>& rivers, CItem* holder, double before, double after);
    // Whether the river was last built for another outline width of the holder than it has now,
    // with an end within reach of either (an undo gave the holder its width back).
    bool BuiltForAnotherWidth(CItem* holder);
    // A fan on the first figure of the parent within 5 pixels of the anchor.
    void AddDeltaToPath(Gdiplus::GraphicsPath* parent, Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* clicks,
                        std::vector<int>* starts, std::vector<int>* ends, Gdiplus::PointF apex, Gdiplus::PointF anchor,
                        bool fromParent);
    // One fan of the given branch count (recursively), branches of width trunc(w x 2/3).
    void AddDeltaToPathSubPath(Gdiplus::GraphicsPath* figure, Gdiplus::GraphicsPath* centre,
                               Gdiplus::GraphicsPath* clicks, std::vector<int>* starts, std::vector<int>* ends,
                               Gdiplus::PointF apex, Gdiplus::PointF anchor, int branches, int arrayIndex, int width,
                               bool fromParent);
    // Joins a second river into this one.
    void AddRiver(CRiverItem river);
    // Empties the item for a new drawing.
    void Reset();
    // One segment through the points (centre line and click path) with the record's widths, the
    // shape marked changed and the box refreshed (legend samples, previews and tests).
    void SetPolyline(const std::vector<Gdiplus::PointF>& points);
    // The finishing step of a drawn river.
    void CreateRiver(CTileImageList* textures, Gdiplus::Bitmap** slot, bool unused, double unusedScale);
    CRiverProperties GetRiverProperties();
    void GetRiverRegion(Gdiplus::Region* region);
    void SetFirstRiverSegmentWidth(int start, int end);
    void SetRiverDeltaParentPath(Gdiplus::GraphicsPath* path) { deltaParent = path; }
    void SetLandmassSnapped(bool snapped) { landmassSnapped = snapped; }
    Gdiplus::PointF GetPreviewPoint() const { return previewPoint; }
    // The united water area (owned).
    Gdiplus::GraphicsPath* GetRiverOutline() { return builtOutline; }
    // The united water area of the river as it stands: built first when its shape changed since,
    // or when a reload gave it back unbuilt (a river's own drawing builds it).
    Gdiplus::GraphicsPath* GetCurrentRiverOutline()
    {
        if (geometryDirty || builtOutline->GetPointCount() == 0)
            BuildRiverPath();
        return builtOutline;
    }
    const std::vector<Gdiplus::GraphicsPath*>& GetSegmentOutlines() const { return segmentOutlines; }

    // Width k of a list: a missing entry is the last one, an empty list the fallback.
    static int WidthAt(const std::vector<int>& widths, size_t k, int fallback);

    // Whether a drawing outside the item's own bitmap keeps the water, shore and centre paths it
    // built at its scale, and draws copies of them while the centre line, the click path's
    // segments, the widths, the look's shapes, the ends found on the parent and the scale are the
    // same (on by default; off builds them afresh): every page of a print draws every river.
    static void KeepDrawings(bool on);
    // Builds and keeps the water, shore and centre paths a drawing outside the item's own bitmap
    // at the scale would build, without drawing: an export or a print page fills them on worker
    // threads before its drawing. Touches the river alone (the parent is only read); nothing when
    // Draw would keep nothing.
    void PrepareDrawing(double scale);

    // Draws the river's own picture again after a move (the end of a drag or of an arrow run),
    // keeping the picture it holds when a drawing would give the same pixels: the water, shore
    // and centre paths in the picture's pixels before their union are those it was drawn from,
    // and so are the record, the picture's size, the preview quality and the trim, and the
    // picture is the one drawn then, its pixels unchanged. The water area is built again either
    // way. A picture drawn here keeps what it was drawn from (for the rivers moved so only).
    // True when the picture was kept.
    bool PreRenderMoved();
    // PreRenderMoved for each river of a run, in order: the tests of whether each keeps its
    // picture, and the water areas of those that keep it, side by side on the workers (each river
    // touched by one thread, its parent only read); the drawings of the others on the calling
    // thread. Whether each kept its picture.
    static std::vector<bool> PreRenderMovedAll(const std::vector<CRiverItem*>& rivers);
    // Whether PreRenderMoved keeps pictures (on by default; off draws each one again).
    static void KeepPicturesOnMove(bool on);
    // The pictures PreRenderMoved kept since the last call (for tests).
    static std::uint64_t TakeKeptPictures();

    std::vector<LineF> offsetLines;
    std::vector<int> startWidths;
    std::vector<int> endWidths;
    CRiverProperties properties;
    CRiverToolSettings toolSettings;

private:
    // The rotated box computed again.
    void RefreshBounds();
    // Both lists padded (last entry, or the record's width) or cut to the figure count.
    void FitWidthLists();
    void FreeSegmentOutlines();
    // Cap of a segment end: extended when on the parent's outline within m.
    static int EndCap(CItem* parent, Gdiplus::PointF end, double m);
    // The caps of a segment's ends and the extension m of extended ones (the parent's pen width
    // + 2); round and 1 without a parent. Once sampled, the samples and normals its bands are
    // offset along (usable false when it has none).
    struct SegmentEnds {
        double m = 1.0;
        int startCap = 0;   // CUtilities::OffsetPathCapRound
        int endCap = 0;
        bool sampled = false;
        bool usable = false;
        std::vector<Gdiplus::PointF> points, normals;
    };
    // The ends of the first count segments (those beyond the click path's figures stay round).
    static std::vector<SegmentEnds> EndsOf(CItem* parent,
                                           const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& clicks,
                                           size_t count);
    // BuildRiverPath with the parent found and, when known (a drawing just made them), the ends and
    // samples of the segments.
    void BuildRiverPath(CItem* parent, const std::vector<SegmentEnds>* known);
    // What a drawing at a scale built its paths from, and the paths (not copied with the river).
    struct DrawMemo {
        double scale = 0.0;
        bool share = false, reduce = false, dashed = false, shorelines = false, outline = false;
        int size = 0, endSize = 0;
        size_t clicks = 0;
        std::uint64_t stamp = 0;   // the centre line's
        std::vector<int> starts, ends;
        std::vector<double> caps;   // m, start cap, end cap of each segment
        std::unique_ptr<Gdiplus::GraphicsPath> water, shore, wideCentre;
        std::vector<LineF> offsetLines;
        std::vector<SegmentEnds> sampled;   // the ends as the drawing left them
        bool valid = false;
        // The same key (the paths aside).
        bool SameKey(const DrawMemo& o) const;
    };
    // The memo's key for the drawing about to be made.
    DrawMemo DrawKey(double scale, bool share, bool dashed, const std::vector<int>& starts,
                     const std::vector<int>& ends, size_t clicks, const std::vector<SegmentEnds>& caps) const;
    DrawMemo drawMemo;
    // The water, shore and wide centre paths of the work line at the scale with toDrawing
    // applied, through the memo when memoise is set (copies of the kept ones while its key holds,
    // else built and kept); the segments' ends as the drawing leaves them.
    // With drawnFrom (and no memo), the paths before their union are copied there; without
    // unite (and no memo) they are left so.
    struct PathCopy;
    struct PictureKey;
    void BuildDrawnPaths(Gdiplus::GraphicsPath* work, double scale, bool share, bool dashed, CItem* parent,
                         const std::vector<int>& starts, const std::vector<int>& ends,
                         const Gdiplus::Matrix& toDrawing, bool memoise, std::vector<SegmentEnds>& segmentEnds,
                         std::unique_ptr<Gdiplus::GraphicsPath>& waterPath,
                         std::unique_ptr<Gdiplus::GraphicsPath>& shorePath,
                         std::unique_ptr<Gdiplus::GraphicsPath>& wideCentrePath, PictureKey* drawnFrom = nullptr,
                         bool unite = true);
    // The delta tests of a point being added or previewed; true when a fan was built.
    bool TryDelta(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* clicks, std::vector<int>* starts,
                  std::vector<int>* ends, Gdiplus::PointF q, Gdiplus::PointF preview, bool startSegment);

    // The perimeter last built and its bounds, kept while the centre line (by its stamp), the
    // widths and the dash style it was built from are unchanged; copies start without one. Items
    // drawn side by side may ask for it, hence the lock.
    struct PerimeterMemo {
        std::mutex lock;
        std::uint64_t stamp = 0;  // no path has stamp 0
        std::vector<int> widths;
        int dash = -1;
        std::shared_ptr<const Gdiplus::GraphicsPath> path;
        Gdiplus::RectF bounds;
    };
    // The river's perimeter (built when the memo is stale) and its bounds.
    std::shared_ptr<const Gdiplus::GraphicsPath> Perimeter(Gdiplus::RectF& bounds);

    PerimeterMemo perimeterMemo;
    Gdiplus::GraphicsPath* centrePath;      // owned
    Gdiplus::GraphicsPath* builtOutline;    // owned
    std::vector<Gdiplus::GraphicsPath*> segmentOutlines;  // owned
    Gdiplus::GraphicsPath* deltaParent = nullptr;         // not owned
    bool landmassSnapped = false;

    // What the water area was last built from: the stamps of the centre line, the click path and
    // the area itself as built, the widths, the record's parts the build reads and the parent's
    // outline (the ends run into it). A drawing that is not the item's own bitmap (a print page,
    // an export) keeps the area while all of them are the same.
    struct BuiltFrom {
        std::uint64_t centre = 0, clicks = 0, outline = 0, parentPath = 0;  // no path has stamp 0
        std::vector<int> starts, ends;
        bool outlineShown = false;
        int outlineSize = 0, fillStyle = 0;
        const CItem* parent = nullptr;
        double parentPen = 0.0;
        bool operator==(const BuiltFrom&) const = default;
    };
    BuiltFrom BuiltFromNow(CItem* parent) const;
    BuiltFrom builtFrom;

    // A path's points, point types and fill mode.
    struct PathCopy {
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
        int fillMode = 0;
        explicit PathCopy(const Gdiplus::GraphicsPath& path);
        // Bit for bit.
        bool operator==(const PathCopy& other) const;
    };
    // What the own picture was drawn from (the paths in its pixels before their union), and the
    // picture as drawn: the bitmap, the own drawings made so far and a digest of its pixels.
    struct PictureKey {
        std::unique_ptr<PathCopy> water, shore, wideCentre;
        std::unique_ptr<CRiverProperties> look;
        INT width = 0, height = 0;  // of the bitmap drawn into, before its trim
        int quality = 0;
        bool trimmed = false;
        const Gdiplus::Bitmap* picture = nullptr;
        unsigned draws = 0;
        std::uint64_t digest = 0;
        // The same drawing (the picture aside).
        bool SameDrawing(const PictureKey& other) const;
    };
    // The key's drawing for a picture of the size drawn now, the paths aside.
    void NoteDrawing(PictureKey& key, INT width, INT height) const;
    // PreRenderMoved in three steps: what the river may keep and the parent (the calling
    // thread), the test and the water area of a kept picture (any thread), and the drawing of a
    // picture not kept (the calling thread).
    struct MoveTest {
        std::unique_ptr<PictureKey> kept;
        INT width = 0, height = 0;
        bool keeps = false;   // a picture of this drawing may be kept
        bool test = false;    // the held picture is tested
        bool same = false;    // and gives the same pixels
        CItem* parent = nullptr;
        bool share = false;
    };
    void BeginMoveTest(MoveTest& test);
    void RunMoveTest(MoveTest& test);
    bool EndMoveTest(MoveTest& test);
    // Where the centre line's first point stood in the own picture when it was last drawn.
    bool pictureDrawn = false;
    Gdiplus::PointF pictureFirst;
    // The caps of the segments' ends in that picture (an end on the coast runs on into it), and
    // those the ends take where they stand now.
    std::vector<int> pictureCaps;
    std::vector<int> CapsNow();
    static std::vector<int> CapsOf(const std::vector<SegmentEnds>& ends);
    // Whether the own picture still shows the river as it stands after a move.
    bool PictureHoldsAfterMove();
    // The centre line's first point within the box.
    Gdiplus::PointF FirstInBox();
    std::unique_ptr<PictureKey> pictureKey;  // not copied with the river
    PictureKey* noteDrawing = nullptr;        // where Draw copies its paths, while PreRenderMoved draws
    unsigned ownDraws = 0;                    // drawings into the own bitmap
};
