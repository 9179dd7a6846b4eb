// A map river's pre-render looks its segments' ends up on the parent once and builds its water
// area with them: the area, the segment outlines and the cross lines must be those a build of its
// own (which looks everything up afresh) gives, over seeded rivers and the ones users make by
// mistake, with ends on the coast and off it.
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

namespace {

struct ParentServices : CAppServices {
    ParentServices() { SetAppServices(this); }
    ~ParentServices() override { SetAppServices(nullptr); }
    CItem* GetItemParent(CItem*) override { return parent; }
    CItem* parent = nullptr;
};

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

struct Built {
    PathBytes outline;
    std::vector<PathBytes> segments;
    std::vector<LineF> lines;   // the cross lines of the last build
};

Built Snapshot(CRiverItem& r, size_t lines)
{
    Built b;
    b.outline = Read(r.GetRiverOutline());
    for (GraphicsPath* p : r.GetSegmentOutlines())
        b.segments.push_back(Read(p));
    b.lines.assign(r.offsetLines.end() - std::ptrdiff_t(std::min(lines, r.offsetLines.size())), r.offsetLines.end());
    return b;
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
    return cases;
}

} // namespace

TEST(RiverFirstRender, TheWaterAreaBuiltWithTheDrawingsEndsIsTheOneBuiltAfresh)
{
    ParentServices services;
    CRegionItem land;
    land.properties.m_outline.SetShow(true);
    land.properties.m_outline.SetSize(4);
    land.SetRect(RectF(300, 0, 400, 400));
    const std::vector<Case> cases = Cases();
    std::vector<PathBytes> onLand(cases.size());
    size_t extended = 0;   // solid rivers whose area the land changed
    for (bool withParent : {true, false})
        for (bool dashed : {false, true})
            for (size_t k = 0; k < cases.size(); ++k) {
                const Case& c = cases[k];
                SCOPED_TRACE(testing::Message() << c.what << (withParent ? " on land" : " alone")
                                                << (dashed ? ", dashed" : ""));
                services.parent = withParent ? &land : nullptr;
                CRiverItem r;
                r.properties.m_outline.SetShow(true);
                r.properties.m_outline.SetSize(2);
                r.properties.m_fill.SetStyle(dashed ? OUTLINE_STYLE_DASH : OUTLINE_STYLE_SOLID);
                r.properties.m_texture.SetShow(false);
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
                r.PreRenderItem(false, wxString(), RectF());
                ASSERT_FALSE(r.geometryDirty);
                const size_t lines = dashed ? 0 : 2 * c.figures.size();
                const Built rendered = Snapshot(r, lines);
                r.BuildRiverPath();
                const Built afresh = Snapshot(r, lines);
                EXPECT_TRUE(rendered.outline == afresh.outline);
                ASSERT_EQ(rendered.segments.size(), afresh.segments.size());
                for (size_t i = 0; i < rendered.segments.size(); ++i)
                    EXPECT_TRUE(rendered.segments[i] == afresh.segments[i]) << "segment " << i;
                ExpectSameLines(rendered.lines, afresh.lines);
                if (!dashed && withParent)
                    onLand[k] = afresh.outline;
                else if (!dashed)
                    extended += onLand[k] == afresh.outline ? 0 : 1;
            }
    EXPECT_GE(extended, 6u);   // ends on the coast were carried on into it
}
