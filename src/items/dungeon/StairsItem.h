#pragma once
// CStairsItem: stairs in a dungeon area or on the landmass (kind 15, open path), in one of three
// forms chosen by its stair type: segment stairs, a run of treads along an open path of lines
// and Beziers; spiral stairs, wedge treads in a band between two elliptic arcs around a centre;
// platform stairs, concentric steps on an elliptic arc around a landing platform.
//
// Spiral and platform stairs keep a centre (the start point), a corner of the box of their
// ellipse (the end point) and an arc (start and sweep angles, radians, clockwise on screen as
// GDI+ arcs turn); the stairs path then holds the whole ellipse, closed, beginning at the start
// angle. Segment stairs keep their centre line in the stairs path.
//
// The members are defined by topic: StairsItem.cpp (construction, clicks, records, editing,
// bounds, hit tests, storage, SVG), StairsSegmentDraw.cpp and StairsArcDraw.cpp (the drawings).
#include <array>
#include <vector>

#include "items/core/Item.h"
#include "items/toolsettings/StairsToolSettings.h"
#include "properties/PropertyEnums.h"
#include "properties/dungeon/StairsProperties.h"

class CStairsItem : public CItem
{
public:
    // Stairs (kind 15, open path) of the segment type, no point placed yet, scaled only from
    // the four corner handles.
    CStairsItem();
    CStairsItem(const CStairsItem& source);
    CStairsItem& operator=(const CStairsItem& source);
    ~CStairsItem() override;

    CItem* Clone() override;
    // Moves the item so that the centroid of its path lands on the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // The base scaling with proportions kept.
    Gdiplus::RectF Scale(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions, bool dragging,
                         bool withChildren) override;
    // Spiral and platform stairs: drags the angle handle selected by SelectNode; the other end of
    // the arc stays. Segment stairs: the base point editing.
    Gdiplus::RectF MovePoints(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    // Stairs never follow the outline of another item.
    CItem* PointFollow(Gdiplus::PointF point, ItemType type, CItem* item) override;
    CItem* PointFollowComplex(Gdiplus::PointF point, Gdiplus::PointF second, ItemType type,
                              FollowType* follow) override;
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    CItemProperties* GetProperties() override { return &properties; }
    // One click of the drawing (map pixels): a point of the run for segment stairs, the next
    // step of the centre, size, start, sweep sequence for spiral and platform stairs.
    void AddPoint(Gdiplus::PointF point) override;
    // Segment stairs for type 0, spiral stairs for 1, platform stairs for any other value.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One "<g>" group: the floor, treads and outline of the run, or the band and treads of the
    // arc.
    void Draw(SvgGraphics* graphics, double scale) override;
    bool ContainsPoint(CAppData appData) override;
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    // Spiral and platform stairs map a matrix onto their centre, corner and angles.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    Gdiplus::RectF DrawItemPoints(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // Size plus twice 0.15 Size (single precision).
    double GetPenWidth() override;
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return stairsPath; }
    int GetSelectedPath(Gdiplus::PointF point) override;
    bool IsOverNode(Gdiplus::PointF point) override;
    // Object group "Stairs": common record, stairs path, click path, record, "Type",
    // "StartPoint", "EndPoint", "StartAngle", "SweepAngle".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    bool DeleteNode(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool AddNode(Gdiplus::PointF point) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // The whole stairs record; the item's stair type follows it.
    void SetToolSettings(CToolSettings* settings) override;
    // A stairs record only; refused while the properties are locked or when nothing changes.
    bool SetProperties(CItemProperties* properties) override;
    void SelectNode(PointEditPointType kind, Gdiplus::PointF point) override;

    // Empties the tool's item for a new drawing.
    void Reset();
    // The finishing step of a drawn staircase: texture library, render slot, the ellipse of
    // spiral and platform stairs, the item id, the box and the cached bitmap.
    void CreateStairs(CTileImageList* textures, Gdiplus::Bitmap** slot);
    CStairsProperties GetItemProperties() const { return properties; }
    unsigned char GetSpiralState() const { return spiralState; }
    StairType GetStairType() const { return stairType; }
    void SetStairType(StairType type) { stairType = type; }
    void SetSpiralParameters(double start, double sweep, Gdiplus::PointF centre, Gdiplus::PointF corner);
    double GetStartAngle() const { return startAngle; }
    double GetSweepAngle() const { return sweepAngle; }
    Gdiplus::PointF GetStairsStartPoint() const { return startPoint; }
    Gdiplus::PointF GetStairsEndPoint() const { return endPoint; }
    // The two angle handles (start and end of the arc) on the smaller handle ellipse, scaled;
    // false when the arc has fewer than two points.
    bool GetSpiralAngleHandlePoints(Gdiplus::PointF* first, Gdiplus::PointF* last, double scale);

    // One leg of a segment run with what the drawing builds along it (output pixels).
    struct RunLeg {
        CBezierCurve curve;
        double length = 0.0;
        std::vector<Gdiplus::PointF> samples;   // every half tread; the odd ones carry treads
        std::vector<LineF> crossLines;          // one per sample, across the whole width
        double bandWidth = 0.0;                 // one step's length, rounded up
        std::vector<std::vector<LineF>> strips; // the floor before each tread, cross lines every 5 px
        std::vector<LineF> treads;              // the leg's treads, its corner line last (not the last leg)
        std::vector<LineF> textureLines;        // step middles drawn with a texture
        std::vector<bool> noShadow;             // per entry of treads
        bool hasCorner = false;
        LineF corner;
    };
    // The laid-out run of segment stairs.
    struct RunLayout {
        std::vector<RunLeg> legs;
        std::vector<LineF> treads;                            // every drawn tread in run order
        std::vector<LineF> chain;                             // the floor's cross lines in run order
        std::vector<std::array<Gdiplus::PointF, 6>> landings; // one polygon per bend
        LineF startLine;                                      // across the run's first point
        bool closingStrip = false;
    };
    // Lays out a run (a centre line in output pixels) drawn at the scale.
    void LayOutRun(Gdiplus::GraphicsPath* run, double scale, RunLayout& layout);
    // The stairs path's own run at the scale (direction as drawn, no preview leg).
    RunLayout GetRunLayout(double scale);

    // The three drawings (also called directly by the view and the map preview).
    void DrawSegmentStairs(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale);
    void DrawSpiralStairs(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale);
    void DrawPlatformStairs(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale);

    // The elliptic arc around the centre through the corner (from-centre rule, aspect of the tool
    // settings) from start over sweep, appended to path (may be null); width and height receive
    // the ellipse's full size. 359 degrees or more add the closed whole ellipse.
    void AddStairsArc(Gdiplus::GraphicsPath* path, Gdiplus::PointF corner, double start, double sweep, double& width,
                      double& height);
    // The rings of platform stairs drawn at the scale: 2 trunc(Size / TreadWidth) + 1, one ring
    // for a tread width of 0 or less.
    int GetPlatformRingCount(double scale) const;
    // Height over width of the tool settings (1 for a ratio that is not positive).
    double GetAspect() const;

    CStairsProperties properties;
    CStairsToolSettings toolSettings;
    StairType stairType = STAIR_TYPE_SEGMENT;

private:
    // Draw state shared by the spiral and platform drawings.
    struct ArcFrame;
    // The drawing mode, the live preview and the preview bounds of spiral and platform stairs.
    bool PrepareArcDrawing(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale, ArcFrame& frame);
    // Outline-only drawing of the arc forms.
    bool IsArcOutlineOnly(bool live) const;
    // Spiral and platform stairs: the handle under the point (1 first, 2 last) or 0.
    int HandleUnder(Gdiplus::PointF point);
    // The box computed again.
    void RefreshBox() { RecomputeBoundingBox(); }

    Gdiplus::GraphicsPath* stairsPath;  // owned
    unsigned char spiralState = 0;      // 0 centre, 1 size, 2 start, 3 sweep, 4 done
    double startAngle = 0.0;            // radians
    double sweepAngle = 6.283185307179586;
    Gdiplus::PointF endPoint{-1.0f, -1.0f};
    Gdiplus::PointF startPoint{0.0f, 0.0f};
};
