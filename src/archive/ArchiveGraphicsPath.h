#pragma once
// TODO: stand-in for the GDI+ GraphicsPath wrapper class (branch gdiplus-wrappers); it offers only
// what the archive and its tests call, with the standard GDI+ signatures. Remove this header and
// include "gdiplus/Gdiplus.h" once the wrapper lands.
#include "gdiplus/GdiplusFlat.h"

namespace Gdiplus {

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate)
    {
        m_status = GdipCreatePath(fillMode, &m_path);
    }
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate)
    {
        m_status = GdipCreatePath2(points, types, count, fillMode, &m_path);
    }
    ~GraphicsPath() { if (m_path) GdipDeletePath(m_path); }
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    INT GetPointCount() const
    {
        INT count = 0;
        SetStatus(GdipGetPointCount(m_path, &count));
        return count;
    }
    Status GetPathPoints(PointF* points, INT count) const { return SetStatus(GdipGetPathPoints(m_path, points, count)); }
    Status GetPathTypes(BYTE* types, INT count) const { return SetStatus(GdipGetPathTypes(m_path, types, count)); }
    FillMode GetFillMode() const
    {
        FillMode mode = FillModeAlternate;
        SetStatus(GdipGetPathFillMode(m_path, &mode));
        return mode;
    }
    Status SetFillMode(FillMode mode) { return SetStatus(GdipSetPathFillMode(m_path, mode)); }
    Status Reset() { return SetStatus(GdipResetPath(m_path)); }
    Status GetLastStatus() const
    {
        Status s = m_status;
        m_status = Ok;
        return s;
    }

private:
    Status SetStatus(Status s) const
    {
        if (s != Ok)
            m_status = s;
        return s;
    }
    GpPath* m_path = nullptr;
    mutable Status m_status = Ok;
};

} // namespace Gdiplus
