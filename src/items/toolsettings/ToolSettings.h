#pragma once
// Tool settings records: plain values copied whole, without virtual operations. Every record
// begins with the fields of CToolSettings in the same order; code that handles records of any
// tool receives a CToolSettings* and copies only as many fields as its own record type holds.
// Here are the base, the records the view context carries (zoom, points edit, select and
// transform) and those of the closed-area and river tools; every other tool's record derives
// from the same base in the headers beside this one (landmass, draw, dungeon, route, city ...).
#include <cstdint>

#include "items/core/ItemEnums.h"

class CToolSettings
{
public:
    // The base defaults: a free shape drawn with the line pen; fill size and density 0.
    CToolSettings() = default;

    bool FocusMap = false;           // the view focuses the map window after applying the record
    int DrawMode = 0;                // 0 New, 1 Add, 2 Subtract, 3 Fill (landmass tool only)
    MapPenType PenType = PEN_LINE;   // the pen
    int FractalAmplitude = 10;       // "Amplitude", map pixels
    int FractalFactor = 5;           // "Factor", subdivision passes
    bool AutoAmplitude = true;       // "Auto": the offset scale is the segment's length
    bool AutoSegment = false;        // "Auto Segment": long segments cut into 100-pixel pieces
    double FractalTension = 0.5;     // "Tension": above 0.09 fractal segments are splines
    int ShapeKind = 3;               // 0 rectangle, 1 ellipse, 2 polygon, 3 free shape
    int PolygonSides = 5;            // "Sides:"
    bool KeepProportions = false;    // "Fixed Ratio"
    int ProportionWidth = 1;         // "W:"
    int ProportionHeight = 1;        // "H:"
    bool FixedSize = false;          // "Fixed Size"
    int FixedWidth = 100;
    int FixedWidthUnit = 0;
    int FixedHeight = 100;
    int FixedHeightUnit = 0;
    bool FromCenter = false;         // "From Center"
    bool Merge = false;
    bool SpareFlag = false;          // no tool sets or reads it
    bool Following = false;
    bool SnapToEdge = false;
    int FillMinSize = 0;             // landmass "Min Size"
    int FillDensity = 0;             // landmass "Density"
};

// The points edit tool: the base fields (whose fractal fields carry the pen of the fractal
// editing actions, taken from the factory defaults), then the action and the point display.
class CPointEditToolSettings : public CToolSettings
{
public:
    // The base fields, then the factory values of the points edit tool.
    CPointEditToolSettings();
    // The base defaults only (the factory values are built from it).
    explicit CPointEditToolSettings(int) {}

    PointEditAction NodeAction = POINT_ACTION_SEL_NODE;
    PointEditPointType PointDisplay = POINT_EDIT_ALL_POINTS;
    bool LinkControls = true;
    bool ShowAllPoints = false;
};

// The four closed-area drawing tools (region, boundary, lake, contour region): the base layout
// with no field added; each takes draw mode, pen and fractal options and "Following" from its
// tool's factory defaults (the contour region tool shares the region tool's).
class CRegionToolSettings : public CToolSettings
{
public:
    CRegionToolSettings();
};

class CBoundaryToolSettings : public CToolSettings
{
public:
    CBoundaryToolSettings();
};

class CLakeToolSettings : public CToolSettings
{
public:
    CLakeToolSettings();
};

class CContourRegionToolSettings : public CToolSettings
{
public:
    CContourRegionToolSettings();
};

// The river tool: the base layout followed by the delta options; the pen, fractal, shape and
// "Merge"/"Following" fields come from the tool's factory defaults (the fixed-size group, focus,
// draw mode and edge snap keep the base defaults).
class CRiverToolSettings : public CToolSettings
{
public:
    CRiverToolSettings();
    // The base defaults only (the factory values are built from it).
    explicit CRiverToolSettings(int);

    bool m_Delta = false;  // "Delta": a river begun or ended on another river fans out
    int m_Branches = 2;    // "Branches", 2 to 8
};

// The zoom tool: the view's zoom factor (1.0 = 100 %) and whether a zoom rectangle is dragged.
class CZoomToolSettings : public CToolSettings
{
public:
    CZoomToolSettings() = default;

    bool IsZoomDragging() const { return ZoomDragging; }
    void SetZoomDragging(bool dragging) { ZoomDragging = dragging; }

    double ZoomFactor = 1.0;
    bool ZoomDragging = false;
};

// How the current selection may be resized by numbers (the view computes it from the kinds of
// the selected items): freely, only proportionally, or not at all.
enum TransformScaleMode : int {
    TRANSFORM_SCALE_FREE = 0,
    TRANSFORM_SCALE_PROPORTIONAL = 1,
    TRANSFORM_SCALE_NONE = 2
};

// The box select, select and transform tools: the select-by-type filter and the transform
// options.
class CScaleToolSettings : public CToolSettings
{
public:
    CScaleToolSettings() = default;

    bool GetItemSelection() const { return ItemSelection; }
    void SetItemSelection(bool on) { ItemSelection = on; }
    std::uint64_t GetSelectionItemTypes() const { return SelectionItemTypes; }
    void SetSelectionItemTypes(std::uint64_t mask) { SelectionItemTypes = mask; }
    void SetSelectionSize(double width, double height)
    {
        SelectionWidth = width;
        SelectionHeight = height;
    }

    bool ItemSelection = false;                    // "Select by Type"
    std::uint64_t SelectionItemTypes = ~0ULL;      // item-kind layer mask, every bit set
    bool LockProportions = false;                  // "Lock Proportions"
    bool ApplyToChildren = true;                   // "Children"
    bool ApplyToFeatures = false;                  // "Features"
    bool ScaleWidths = false;                      // "Scale Widths"
    bool ClearAngle = false;                       // "Clear Angle"
    double RotationAngle = 0.0;                    // degrees
    double SelectionWidth = 0.0;
    double SelectionHeight = 0.0;
    int WidthUnit = 5;                             // 0 px, 1 in, 2 cm, 3 mm, 4 world, 5 %
    int HeightUnit = 5;
};
