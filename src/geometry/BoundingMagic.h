#pragma once
// CBoundingMagic: an item's rectangle turned with the item's rotation, with eight scale handles,
// a rotate handle beside the right edge, a crosshair at the rotation centre and the grouped and
// locked icons. A plain value type, copied with its owner.
//
// The box is kept in map coordinates; the drawing operations multiply by the zoom themselves.
// Angles are degrees, positive clockwise on the screen. Handle sizes are screen pixels times the
// UI scale, divided by the zoom for hit tests. A zoom or UI scale that is not a positive finite
// number counts as 1, and a non-finite angle as 0, so no query divides by zero.

#include <cstdint>
#include <vector>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class Graphics;
class Matrix;
}

enum CursorType : int; // archive/AppTheme.h

// The scale handle under the pointer, row by row.
enum ScaleType : int {
    SCALE_TOP_LEFT = 0,
    SCALE_TOP = 1,
    SCALE_TOP_RIGHT = 2,
    SCALE_LEFT = 3,
    SCALE_RIGHT = 4,
    SCALE_BOTTOM_LEFT = 5,
    SCALE_BOTTOM = 6,
    SCALE_BOTTOM_RIGHT = 7,
    SCALE_NONE = 8
};

class CBoundingMagic
{
public:
    // Handle index of the stored points and offsets, clockwise from the top-left corner.
    enum Handle : int {
        HANDLE_TOP_LEFT = 0,
        HANDLE_TOP = 1,
        HANDLE_TOP_RIGHT = 2,
        HANDLE_RIGHT = 3,
        HANDLE_BOTTOM_RIGHT = 4,
        HANDLE_BOTTOM = 5,
        HANDLE_BOTTOM_LEFT = 6,
        HANDLE_LEFT = 7,
        HANDLE_COUNT = 8
    };

    // Points and offsets zero, pen width 1, not valid, all handles, both show flags set.
    CBoundingMagic();

    // Handle points from the inner rectangle turned by the angle about the centre; offsets from
    // the outer rectangle's handles minus the inner one's (not turned). Marks the box valid.
    void Set(const Gdiplus::RectF& outer, const Gdiplus::RectF& inner, double angle,
             const Gdiplus::PointF& centre, double penWidth);
    // Whether Set turns the handles with one matrix per thread set back to the identity (on, the
    // default) or with a matrix made for each call: both give the same handles.
    static void ShareMatrix(bool on);
    // Moves the handle points; the offsets follow only the two pure mirrors (-1, 0, 0, 1, 0, 0)
    // and (1, 0, 0, -1, 0, 0).
    void Transform(const Gdiplus::Matrix* matrix);

    // Handle i at the angle: point i plus offset i turned by the angle (map coordinates).
    Gdiplus::PointF GetHandlePosition(int index, double angle) const;
    // Axis-aligned bounds of the eight handle positions.
    Gdiplus::RectF GetBounds(double angle) const;
    Gdiplus::RectF GetInflatedBounds(int margin, double angle) const;
    // Appends top-left, top-right, bottom-right and bottom-left; the vector is not cleared.
    void GetCorners(std::vector<Gdiplus::PointF>* corners, double angle) const;
    // Inside the polygon of the eight handle positions (alternate fill rule).
    bool Contains(const Gdiplus::PointF& point, double angle) const;

    // The scale handle under the point (map coordinates): corners within a square of 7 screen
    // pixels either side, then (unless corner-only) edges nearer than 7 pixels anywhere along them.
    ScaleType GetScaleType(const Gdiplus::PointF& point, double angle, double zoom, double uiScale) const;
    // The resize cursor (2 to 9) of a handle on a box turned by the angle.
    static CursorType GetCursorTypeFromScale(ScaleType type, double angle);

    // The rotate handle's centre, 30 x distance factor beyond the outer right-edge handle along
    // the box's horizontal axis: view coordinates for the factors (zoom, UI scale), map
    // coordinates for (1, UI scale / zoom).
    Gdiplus::PointF GetRotateHandleCenter(double positionFactor, double distanceFactor) const;
    // Within 13 screen pixels of the rotate handle's centre. The centre and angle do not enter:
    // the stored points are already turned.
    bool IsInRotateHandle(const Gdiplus::PointF& centre, double angle, double zoom,
                          const Gdiplus::PointF& point, double uiScale) const;

    // The rotation-centre crosshair at a point in view coordinates.
    static void DrawRotationCenter(Gdiplus::Graphics* graphics, const Gdiplus::PointF& centre, double uiScale);
    // The box on the window: black-and-white dashed outline, handle squares, crosshair and rotate
    // handle as the flags allow, then the info icons. The centre is in map coordinates.
    // hot: the pointer is over the rotate handle; handles: the owner shows its handles (transform
    // tool); dragging: a mouse button is down in the view.
    void DrawBoundingRectangle(Gdiplus::Graphics* graphics, const Gdiplus::PointF& centre, double zoom,
                               double angle, bool hot, bool handles, bool dragging, bool locked,
                               bool grouped, double uiScale) const;
    // The grouped and locked icons beyond the outer bottom-right corner, along the bottom edge.
    void DrawInfoIcons(Gdiplus::Graphics* graphics, double zoom, double angle, bool locked, bool grouped,
                       double uiScale) const;

    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    bool IsCornerHandlesOnly() const { return m_cornerHandlesOnly; }
    void SetCornerHandlesOnly(bool cornerOnly) { m_cornerHandlesOnly = cornerOnly; }
    bool GetShowScaleHandles() const { return m_showScaleHandles; }
    void SetShowScaleHandles(bool show) { m_showScaleHandles = show; }
    bool GetShowRotateHandle() const { return m_showRotateHandle; }
    void SetShowRotateHandle(bool show) { m_showRotateHandle = show; }
    double GetPenWidth() const { return m_penWidth; }
    // The stored point and offset of a handle (index 0 to 7; (0, 0) outside).
    Gdiplus::PointF GetHandlePoint(int index) const;
    Gdiplus::PointF GetHandleOffset(int index) const;
    // A number taken anew, unique in the process, by every change of the handles' points and
    // offsets (a copy carries it with them): two boxes of the same serial hold the same points
    // and offsets, so that a comparison of boxes need not read them.
    std::uint64_t GetSerial() const { return m_serial; }

private:
    static std::uint64_t NextSerial();
    // the serial, pen width and flags first, where one fetch from memory finds them together
    std::uint64_t m_serial;
    double m_penWidth;
    bool m_valid;
    bool m_cornerHandlesOnly;
    bool m_showScaleHandles;
    bool m_showRotateHandle;
    Gdiplus::PointF m_points[HANDLE_COUNT];
    Gdiplus::PointF m_offsets[HANDLE_COUNT];
};
