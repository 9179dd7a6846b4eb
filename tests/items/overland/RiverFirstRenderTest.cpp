// A map river's pre-render looks its segments' ends up on the parent and samples each centre line
// once, for the bands it draws and the water area it builds after: against the plain pre-render
// (shortcuts off), the same pixels, area, segment outlines and cross lines, over seeded rivers and
// the ones users make by mistake, with ends on the coast and off it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/AppServices.h"
#include "items/overland/ClosedAreaTestSupport.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

using areatest::ParentServices;

namespace {

struct PathBytes {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    bool operator==(const PathBytes& o) const
    {
        return types == o.types && points.size() == o.points.size() &&
               (points.empty() || std::memcmp(points.data(), o.points.data(), points.size() * sizeof(PointF)) == 0);
    }
};

PathBytes Read(GraphicsPath* path)
{
    PathBytes b;
    const INT n = path->GetPointCount();
    b.points.resize(size_t(n));
    b.types.resize(size_t(n));
    if (n > 0) {
        path->GetPathPoints(b.points.data(), n);
        path->GetPathTypes(b.types.data(), n);
    }
    return b;
}

// What a pre-render leaves: the pixels, the water area, the segment outlines and the cross lines.
struct Rendered {
    std::vector<BYTE> pixels;
    PathBytes outline;
    std::vector<PathBytes> segments;
    std::vector<LineF> lines;
};

std::vector<BYTE> PixelsOf(Bitmap* bitmap)
{
    std::vector<BYTE> bytes;
    if (bitmap == nullptr)
        return bytes;
    const Rect all(0, 0, INT(bitmap->GetWidth()), INT(bitmap->GetHeight()));
    BitmapData data;
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return bytes;
    const BYTE* rows = static_cast<const BYTE*>(data.Scan0);
    for (UINT y = 0; y < data.Height; ++y)
        bytes.insert(bytes.end(), rows + std::ptrdiff_t(y) * data.Stride, rows + std::ptrdiff_t(y) * data.Stride + 4 * data.Width);
    bitmap->UnlockBits(&data);
    return bytes;
}

void ExpectSameLines(const std::vector<LineF>& a, const std::vector<LineF>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].P1.X, b[i].P1.X);
        EXPECT_EQ(a[i].P1.Y, b[i].P1.Y);
        EXPECT_EQ(a[i].P2.X, b[i].P2.X);
        EXPECT_EQ(a[i].P2.Y, b[i].P2.Y);
    }
}

struct Case {
    std::string what;
    std::vector<std::vector<PointF>> figures;
    int start, end;
};

std::vector<Case> Cases()
{
    std::mt19937 random(76);
    std::uniform_real_distribution<float> turn(-20, 20);
    std::vector<Case> cases;
    // Seeded courses running from inside the land out over its coast at x = 300 and back.
    for (int s = 0; s < 5; ++s) {
        Case c{"seeded " + std::to_string(s), {}, 2 + 3 * s, 6 + 2 * s};
        for (int f = 0; f < 1 + s % 3; ++f) {
            std::vector<PointF> points{PointF(200 + 20.0f * f, 100 + 40.0f * f)};
            for (int k = 0; k < 4 + s; ++k)
                points.emplace_back(points.back().X + 25 + turn(random), points.back().Y + turn(random));
            if (f == 1)
                points.back() = PointF(300, points.back().Y);   // ends on the coast
            c.figures.push_back(points);
        }
        cases.push_back(c);
    }
    cases.push_back({"two points onto the coast", {{PointF(250, 150), PointF(300, 150)}}, 8, 8});
    cases.push_back({"repeated points", {{PointF(250, 150), PointF(250, 150), PointF(280, 160), PointF(280, 160)}}, 6, 9});
    cases.push_back({"closed loop", {{PointF(260, 100), PointF(300, 100), PointF(300, 140), PointF(260, 100)}}, 5, 5});
    cases.push_back({"zero widths", {{PointF(250, 150), PointF(300, 170)}}, 0, 0});
    cases.push_back({"huge widths", {{PointF(250, 150), PointF(300, 170)}}, 900, 400});
    cases.push_back({"near 1e7", {{PointF(1.0e7f, -1.0e7f), PointF(1.0e7f + 60, -1.0e7f + 20)}}, 6, 9});
    cases.push_back({"wide, with a centre line", {{PointF(200, 150), PointF(260, 190), PointF(300, 170)}}, 20, 30});
    return cases;
}

struct Look {
    bool dashed, shore;
};

Rendered PreRendered(const Case& c, Look look, bool shortcuts)
{
    CRiverItem r;
    r.properties.m_outline.SetShow(true);
    r.properties.m_outline.SetSize(2);
    r.properties.m_fill.SetStyle(look.dashed ? OUTLINE_STYLE_DASH : OUTLINE_STYLE_SOLID);
    r.properties.m_texture.SetShow(false);
    r.properties.m_showShorelines = look.shore;
    r.properties.m_shorelineSize = 1;
    for (const auto& f : c.figures) {
        r.GetItemPath()->StartFigure();
        r.GetItemPath()->AddLines(f.data(), INT(f.size()));
        r.GetItemClickPath()->StartFigure();
        r.GetItemClickPath()->AddLines(f.data(), INT(f.size()));
        r.startWidths.push_back(c.start);
        r.endWidths.push_back(c.end);
    }
    areatest::Slot slot;
    r.AssignRenderBitmap(&slot.bitmap);
    CUtilities::SetShortcuts(shortcuts);
    r.PreRenderItem(false, wxString(), RectF());
    CUtilities::SetShortcuts(true);
    EXPECT_FALSE(r.geometryDirty);
    Rendered out;
    out.pixels = PixelsOf(slot.bitmap);
    out.outline = Read(r.GetRiverOutline());
    for (GraphicsPath* p : r.GetSegmentOutlines())
        out.segments.push_back(Read(p));
    out.lines = r.offsetLines;
    return out;
}

} // namespace

// The pre-render (the ends looked up and each centre line sampled once for the drawing's bands
// and the water area built after it) against the plain one (every band and the area looking and
// sampling afresh): the same pixels, areas and cross lines.
TEST(RiverFirstRender, SharedEndsAndSamplesGiveThePlainPixelsAndWaterArea)
{
    ParentServices services;
    CRegionItem land;
    land.properties.m_outline.SetShow(true);
    land.properties.m_outline.SetSize(4);
    land.SetRect(RectF(300, 0, 400, 400));
    const std::vector<Case> cases = Cases();
    std::vector<PathBytes> onLand(cases.size());
    size_t extended = 0;   // solid rivers whose area the land changed
    size_t painted = 0;
    for (bool withParent : {true, false})
        for (Look look : {Look{false, false}, Look{false, true}, Look{true, false}})
            for (size_t k = 0; k < cases.size(); ++k) {
                const Case& c = cases[k];
                SCOPED_TRACE(testing::Message() << c.what << (withParent ? " on land" : " alone")
                                                << (look.dashed ? ", dashed" : "") << (look.shore ? ", shores" : ""));
                services.parent = withParent ? &land : nullptr;
                const Rendered plain = PreRendered(c, look, false);
                const Rendered shared = PreRendered(c, look, true);
                EXPECT_TRUE(plain.pixels == shared.pixels);
                EXPECT_TRUE(plain.outline == shared.outline);
                ASSERT_EQ(plain.segments.size(), shared.segments.size());
                for (size_t i = 0; i < plain.segments.size(); ++i)
                    EXPECT_TRUE(plain.segments[i] == shared.segments[i]) << "segment " << i;
                ExpectSameLines(plain.lines, shared.lines);
                for (size_t i = 3; i < plain.pixels.size(); i += 4)
                    painted += plain.pixels[i] != 0;
                if (look.dashed || look.shore)
                    continue;
                if (withParent)
                    onLand[k] = plain.outline;
                else
                    extended += onLand[k] == plain.outline ? 0 : 1;
            }
    EXPECT_GE(extended, 6u);      // ends on the coast were carried on into it
    EXPECT_GT(painted, 50000u);   // the rivers were drawn
}
