#include <gtest/gtest.h>
#include "gdiplus/GdiplusFlat.h"

// The declarations match the library: a path built through the flat API reads back as given.
TEST(FlatApi, PathRoundTrip)
{
    GpPath* path = nullptr;
    ASSERT_EQ(Ok, GdipCreatePath(FillModeAlternate, &path));
    EXPECT_EQ(Ok, GdipAddPathLine(path, 1, 2, 30, 40));
    EXPECT_EQ(Ok, GdipAddPathBezier(path, 30, 40, 50, 0, 70, 80, 90, 10));
    INT count = 0;
    EXPECT_EQ(Ok, GdipGetPointCount(path, &count));
    ASSERT_EQ(5, count);
    Gdiplus::PointF pts[5];
    BYTE types[5];
    EXPECT_EQ(Ok, GdipGetPathPoints(path, pts, count));
    EXPECT_EQ(Ok, GdipGetPathTypes(path, types, count));
    EXPECT_FLOAT_EQ(1.f, pts[0].X);
    EXPECT_FLOAT_EQ(10.f, pts[4].Y);
    EXPECT_EQ(PathPointTypeStart, types[0]);
    EXPECT_EQ(PathPointTypeLine, types[1]);
    EXPECT_EQ(PathPointTypeBezier, types[4]);
    GdipDeletePath(path);
}
