// A river's hit test and perimeter follow every change of the river although the perimeter is
// kept between tests: after each change the answers over a field of seeded points, and the
// perimeter's points, are those of the plain test that builds the perimeter again every time.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/Utilities.h"
#include "items/overland/ClosedAreaTestSupport.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;
using areatest::ParentServices;

namespace {

struct PlainTests {
    PlainTests() { CUtilities::SetShortcuts(false); }
    ~PlainTests() { CUtilities::SetShortcuts(true); }
};

std::vector<PointF> PointsOf(GraphicsPath& path)
{
    std::vector<PointF> points(size_t(path.GetPointCount()));
    if (!points.empty())
        path.GetPathPoints(points.data(), INT(points.size()));
    return points;
}

// Seeded points over the river's surroundings, many of them near its line.
std::vector<PointF> Field(unsigned seed, CRiverItem& river)
{
    std::mt19937 random(seed);
    std::vector<PointF> field;
    const RectF b = river.GetBounds(false);
    std::uniform_real_distribution<float> x(b.X - 20, b.X + b.Width + 20), y(b.Y - 20, b.Y + b.Height + 20);
    for (int i = 0; i < 300; ++i)
        field.emplace_back(x(random), y(random));
    // the line's own points and points a little off them
    std::vector<PointF> line(size_t(river.GetItemPath()->GetPointCount()));
    river.GetItemPath()->GetPathPoints(line.data(), INT(line.size()));
    std::uniform_real_distribution<float> off(-12, 12);
    for (const PointF& p : line) {
        field.push_back(p);
        field.emplace_back(p.X + off(random), p.Y + off(random));
    }
    return field;
}

// The kept answers against the plain ones over the field, and the perimeters' points.
void ExpectAsPlain(CRiverItem& river, const std::string& after)
{
    SCOPED_TRACE(after);
    CAppData data;
    const std::vector<PointF> field = Field(7, river);
    std::vector<bool> kept, plain;
    GraphicsPath keptPerimeter, plainPerimeter;
    for (const PointF& p : field)
        kept.push_back(river.ContainsPoint(p, data));
    river.GetPerimeterPath(&keptPerimeter, PERIMETER_OUTER);
    {
        PlainTests plainly;
        for (const PointF& p : field)
            plain.push_back(river.ContainsPoint(p, data));
        river.GetPerimeterPath(&plainPerimeter, PERIMETER_OUTER);
    }
    int differing = 0, held = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        differing += kept[i] != plain[i];
        held += plain[i];
    }
    EXPECT_EQ(differing, 0) << "of " << field.size() << " points";
    EXPECT_GT(held, 20) << "the field reaches the river";
    EXPECT_LT(held, int(field.size()) - 20) << "the field reaches past the river";
    const std::vector<PointF> a = PointsOf(keptPerimeter), b = PointsOf(plainPerimeter);
    ASSERT_EQ(a.size(), b.size());
    int moved = 0;
    for (size_t i = 0; i < a.size(); ++i)
        moved += !a[i].Equals(b[i]);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(keptPerimeter.GetFillMode(), plainPerimeter.GetFillMode());
}

} // namespace

TEST(RiverContainment, TheKeptPerimeterFollowsEveryChangeOfTheRiver)
{
    ParentServices services;
    CRiverItem river;
    river.properties.m_fill.SetStyle(OUTLINE_STYLE_SOLID);
    std::vector<PointF> first;
    for (int k = 0; k <= 20; ++k)
        first.emplace_back(float(40 + 6 * k), float(80 + 10 * std::sin(k / 3.0)));
    river.GetItemPath()->AddLines(first.data(), INT(first.size()));
    river.GetItemClickPath()->AddLines(first.data(), INT(first.size()));
    river.startWidths = {8};
    river.endWidths = {8};
    ExpectAsPlain(river, "made");

    // a part joined at its end, as an import joins a line's parts
    CRiverItem part;
    const PointF more[] = {first.back(), PointF(first.back().X + 30, first.back().Y + 25),
                           PointF(first.back().X + 60, first.back().Y + 10)};
    part.GetItemPath()->AddLines(more, 3);
    part.GetItemClickPath()->AddLines(more, 3);
    part.startWidths = {14};
    part.endWidths = {14};
    river.AddRiver(part);
    ExpectAsPlain(river, "a part joined");

    river.startWidths.assign(river.startWidths.size(), 20);
    ExpectAsPlain(river, "wider");

    river.properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
    ExpectAsPlain(river, "dashed");

    river.SetPosition(PointF(300, 200), false);
    ExpectAsPlain(river, "moved");

    // a copy keeps nothing of the original's: changed on its own, each follows its own line
    std::unique_ptr<CItem> copy(river.Clone());
    auto* twin = static_cast<CRiverItem*>(copy.get());
    twin->startWidths.assign(twin->startWidths.size(), 4);
    twin->SetPosition(PointF(150, 120), false);
    ExpectAsPlain(*twin, "a copy changed");
    ExpectAsPlain(river, "the original beside the changed copy");
}
