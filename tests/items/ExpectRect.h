#pragma once
// The four fields of a rectangle against the expected ones.
#include <gtest/gtest.h>

#include "gdiplus/Gdiplus.h"

namespace itemtest {

inline void ExpectRect(const Gdiplus::RectF& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
}

} // namespace itemtest
