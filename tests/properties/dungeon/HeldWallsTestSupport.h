#pragma once
// Test helpers of the records that hold a whole wall record (corridor, closed area, pool): the
// walls as parts of the holder's part table, and the walls' bytes in an older binary file.
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "properties/dungeon/WallProperties.h"

namespace records_test {

// The walls compared by their own comparison, but for the name's flag word, which every merge
// of the holders clears in the walls as in the holder.
inline bool SameWallsButNameFlags(const CWallProperties& a, const CWallProperties& b)
{
    CWallProperties bb = b;
    bb.m_name.m_flags = a.m_name.m_flags;
    return a == bb;
}

// The walls' main flag word, and two of the walls' sub-records, as parts of the holder R (a
// record with a member m_walls).
template <class R>
PartTable<R> HeldWallParts()
{
    return {
        Part<R>{"walls", [](R& r) { r.m_walls.m_size += 9; },
            [](const R& r) -> unsigned long long { return r.m_walls.m_flags; },
            [](R& r, unsigned long long f) { r.m_walls.m_flags = f; },
            [](const R& a, const R& b) { return SameWallsButNameFlags(a.m_walls, b.m_walls); }},
        VLT_PART(R, "walls fill", m_walls.m_fill, SetColor(Gdiplus::Color(0xFF303030U))),
        VLT_PART(R, "walls stroke", m_walls.m_stroke, SetShow(true)),
    };
}

// A wall record as a binary file of the given version writes it: "Show" from 0.20, the stroke
// from 0.21.
inline void PutWalls(BinaryFileBuilder& file, const CWallProperties& w, int major, int minor)
{
    PutName(file, w.m_name);
    PutLightBlocking(file, major, minor, w.IsLightBlocking());
    if (IsFileVersionAtLeast(major, minor, 20))
        file.Bool(w.GetShow());
    file.Int(w.m_size).Bool(w.m_showNotches).Int(w.m_notchSize).Int(w.m_notchPosition).Int(w.m_notchShape);
    PutSolidFill(file, w.m_fill);
    PutOutline(file, w.m_outline, major, minor);
    PutTexture(file, w.m_texture, major, minor);
    if (IsFileVersionAtLeast(major, minor, 21))
        PutShadow(file, w.m_stroke);
}

// Walls changed in every own value and sub-record, with a name of their own.
inline void ChangeWalls(CWallProperties& w)
{
    w.m_name.SetName("Outer walls");
    w.m_size = 18;
    w.SetShow(false);
    w.m_showNotches = true;
    w.m_notchSize = 6;
    w.m_notchPosition = NOTCH_POSITION_INSIDE;
    w.m_notchShape = NOTCH_SHAPE_CIRCLE;
    w.SetLightBlocking(true);
    w.m_fill.Set(true, 95, Gdiplus::Color(0xFF505050U), OUTLINE_STYLE_SOLID);
    w.m_outline.Set(false, 3, OUTLINE_STYLE_DASH, Gdiplus::Color(0xFF111111U), 80, "Brick.png", "Dungeon");
    w.m_texture.Set(true, 35, 60, "Stones.png", "Dungeon", Gdiplus::Color(0xFF404040U), 12.0, true,
        BLEND_MODE_MULTIPLY);
    w.m_stroke.Set(true, 12, 50, Gdiplus::Color(0xFF202020U));
}

// The wall defaults with the given width, as a holder's walls start.
inline void ExpectHeldWallDefaults(const CWallProperties& w, int width, const char* what)
{
    CWallProperties expected;
    expected.m_size = width;
    EXPECT_TRUE(w == expected) << what;
    EXPECT_EQ(w.m_size, width) << what;
    EXPECT_TRUE(w.GetShow()) << what;
    EXPECT_EQ(w.m_fill.GetColor().GetValue(), 0xFF808080U) << what;
    EXPECT_TRUE(w.m_outline.GetShow()) << what;
    EXPECT_EQ(w.m_outline.GetSize(), 2) << what;
    EXPECT_EQ(w.m_texture.GetScale(), 30) << what;
    EXPECT_FALSE(w.m_stroke.GetShow()) << what;
    EXPECT_FALSE(w.m_showNotches) << what;
    EXPECT_FALSE(w.IsLightBlocking()) << what;
    EXPECT_FALSE(w.m_uniformSize) << what;
    EXPECT_TRUE(w.m_name.GetName().empty()) << what;
    EXPECT_EQ(w.m_flags, 0xFFFFFFFFULL) << what;
}

}  // namespace records_test
