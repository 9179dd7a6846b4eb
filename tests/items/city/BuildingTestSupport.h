#pragma once
// Helpers of the building and plot tests: outlines built from a drag, point comparison.
#include <cmath>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"
#include "items/ItemsTestSupport.h"
#include "items/city/BuildingItem.h"

namespace citytest {

using itemtest::Points;

// A building of the type dragged from s to e with the tool record given (defaults otherwise).
inline void Drag(CBuildingItem& b, BuildingType type, Gdiplus::PointF s, Gdiplus::PointF e)
{
    b.SetBuildingType(type);
    b.startingPoint = s;
    b.previewPoint = e;
}

// The outline of a drag, closed or open.
inline std::vector<Gdiplus::PointF> Outline(CBuildingItem& b, bool open = false)
{
    Gdiplus::GraphicsPath path;
    b.AddBuildingToPath(&path, open, 1.0);
    return Points(&path);
}

// A placed building whose stored outline is the closed polygon through the points (in order).
inline void SetOutline(CBuildingItem& b, BuildingType type, const std::vector<Gdiplus::PointF>& corners)
{
    b.SetBuildingType(type);
    Gdiplus::GraphicsPath* path = b.GetItemPath();
    path->Reset();
    for (size_t i = 1; i < corners.size(); ++i)
        path->AddLine(corners[i - 1], corners[i]);
    path->AddLine(corners.back(), corners.front());
    path->CloseFigure();
    b.clickPath->Reset();
    b.clickPath->AddLines(corners.data(), static_cast<Gdiplus::INT>(corners.size()));
}

inline std::string Show(const std::vector<Gdiplus::PointF>& pts)
{
    std::ostringstream out;
    for (const Gdiplus::PointF& p : pts)
        out << "(" << p.X << ", " << p.Y << ") ";
    return out.str();
}

inline ::testing::AssertionResult SamePoints(const std::vector<Gdiplus::PointF>& actual,
                                             const std::vector<Gdiplus::PointF>& expected, double tolerance = 0.05)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "got " << Show(actual) << " expected " << Show(expected);
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(double(actual[i].X) - expected[i].X) > tolerance ||
            std::fabs(double(actual[i].Y) - expected[i].Y) > tolerance)
            return ::testing::AssertionFailure() << "point " << i << ": got " << Show(actual) << " expected "
                                                 << Show(expected);
    return ::testing::AssertionSuccess();
}

// The closed form of a corner list: the first point repeated at the end.
inline std::vector<Gdiplus::PointF> Closed(std::vector<Gdiplus::PointF> corners)
{
    corners.push_back(corners.front());
    return corners;
}

} // namespace citytest
