#pragma once
// Small helpers the geometry tests share: point-type shorthands, reading a path's points and
// types, comparing two readings bit for bit, and appending a figure given as points and types.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "gdiplus/Gdiplus.h"

namespace pathtest {

using namespace Gdiplus;

inline constexpr BYTE S = PathPointTypeStart;
inline constexpr BYTE L = PathPointTypeLine;
inline constexpr BYTE B = PathPointTypeBezier;
inline constexpr BYTE C = PathPointTypeCloseSubpath;

struct FigurePoints {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

inline FigurePoints Read(GraphicsPath& path)
{
    FigurePoints d;
    const INT n = path.GetPointCount();
    d.points.resize(size_t(n));
    d.types.resize(size_t(n));
    if (n > 0) {
        path.GetPathPoints(d.points.data(), n);
        path.GetPathTypes(d.types.data(), n);
    }
    return d;
}

// The two paths' points and types are the same bit for bit (an undefined coordinate equals itself).
inline void ExpectSameBits(const FigurePoints& plain, const FigurePoints& fast)
{
    ASSERT_EQ(plain.points.size(), fast.points.size());
    EXPECT_EQ(plain.types, fast.types);
    EXPECT_EQ(0, plain.points.empty()
                     ? 0
                     : std::memcmp(plain.points.data(), fast.points.data(), plain.points.size() * sizeof(PointF)));
}

inline void Append(GraphicsPath& path, const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    GraphicsPath figure(points.data(), types.data(), INT(points.size()));
    path.AddPath(&figure, false);
}

} // namespace pathtest
