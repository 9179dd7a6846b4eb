#pragma once
// Fixtures of the point editing tests: a path item with start and end widths whose paths are set
// from point and type lists, a services object that records the messages shown (and can stand
// for a main frame with a zoom), and readers of a path's figures.
#include <memory>
#include <vector>

#include <wx/string.h>

#include "archive/AppServices.h"
#include "ItemTestSupport.h"

namespace pointedit {

using namespace Gdiplus;

inline constexpr BYTE S = PathPointTypeStart;
inline constexpr BYTE L = PathPointTypeLine;
inline constexpr BYTE B = PathPointTypeBezier;
inline constexpr BYTE C = PathPointTypeCloseSubpath;

struct Fig {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

// A figure through the points, all straight.
inline Fig Poly(std::vector<PointF> points, bool closed = false)
{
    Fig f;
    f.points = points;
    for (size_t i = 0; i < points.size(); ++i)
        f.types.push_back(i == 0 ? S : L);
    if (closed)
        f.types.back() = BYTE(f.types.back() | C);
    return f;
}

inline void SetFigures(GraphicsPath& path, const std::vector<Fig>& figures)
{
    path.Reset();
    for (const Fig& f : figures) {
        GraphicsPath figure(f.points.data(), f.types.data(), INT(f.points.size()));
        path.AddPath(&figure, FALSE);
    }
}

// The figures of a path, split at start points.
inline std::vector<Fig> Figures(GraphicsPath* path)
{
    std::vector<Fig> out;
    const INT n = path->GetPointCount();
    if (n <= 0)
        return out;
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
    for (INT i = 0; i < n; ++i) {
        if (out.empty() || (types[size_t(i)] & PathPointTypePathTypeMask) == S)
            out.emplace_back();
        out.back().points.push_back(points[size_t(i)]);
        out.back().types.push_back(types[size_t(i)]);
    }
    return out;
}

inline std::vector<PointF> AllPoints(GraphicsPath* path)
{
    return itemtest::Points(path);
}

// A path item for point editing: item path and click path set by lists, pen width 2 and the
// points edit tool in its context.
class CEditItem : public itemtest::CFakeItem
{
public:
    explicit CEditItem(PathKind kind = PATH_KIND_OPEN, ItemType type = ITEM_RIVER)
        : itemtest::CFakeItem(type, kind)
    {
        penWidth = 2.0;
        WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    }

    std::vector<int> GetPathEndWidths() override { return endWidths; }
    void SetPathStartWidths(std::vector<int> widths) override { startWidths = widths; }
    void SetPathEndWidths(std::vector<int> widths) override { endWidths = widths; }
    void PreRenderCombined(bool, wxString, RectF, bool) override { ++combinedPreRenders; }

    // Both paths the same figures, or each its own.
    void SetPaths(const std::vector<Fig>& both) { SetPaths(both, both); }
    void SetPaths(const std::vector<Fig>& item, const std::vector<Fig>& click)
    {
        SetFigures(*itemPath, item);
        SetFigures(*clickPath, click);
    }
    void SetMode(PointEditPointType mode) { WriteAppData().m_pointEditSettings.PointDisplay = mode; }
    void SetAction(PointEditAction action) { WriteAppData().m_pointEditSettings.NodeAction = action; }

    std::vector<int> endWidths;
    int combinedPreRenders = 0;
};

// Records the messages; with a zoom above 0 it stands for a main frame with that view zoom.
class CRecordingServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return zoom > 0.0; }
    double GetZoomLevel() const override { return zoom; }
    void ShowMessage(const wxString& message) override { messages.push_back(message); }

    std::vector<wxString> messages;
    double zoom = 0.0;
};

// Installs the recording services for the test's lifetime.
class CServicesScope
{
public:
    CServicesScope() { SetAppServices(&services); }
    ~CServicesScope() { SetAppServices(nullptr); }
    CServicesScope(const CServicesScope&) = delete;
    CServicesScope& operator=(const CServicesScope&) = delete;

    CRecordingServices services;
};

// Open mixed figure: a line, a Bezier hump, a line. Node indexes 0, 1, 4, 5; handles 2 and 3.
inline Fig Mixed()
{
    Fig f;
    f.points = {PointF(0, 0), PointF(100, 0), PointF(130, -40), PointF(170, -40), PointF(200, 0), PointF(300, 0)};
    f.types = {S, L, B, B, B, L};
    return f;
}

inline bool Near(const PointF& a, const PointF& b, double tolerance = 1e-3)
{
    return std::abs(double(a.X) - b.X) <= tolerance && std::abs(double(a.Y) - b.Y) <= tolerance;
}

} // namespace pointedit
