// The measured length of a curve against its chords summed through the utilities, and the caps
// of a capped pen placed without the line beneath (the junction caps of road and wall
// bodies): there only whether each segment has a length is asked, found from its first chord
// that has one. Against the measured length (its sign) and against the caps placed with every
// segment measured (the shortcuts off): the same answers and the same cap points, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PathTestSupport.h"
#include "geometry/BezierCurve.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

PointF Next(PointF p) { return PointF(std::nextafter(p.X, kInf), p.Y); }

struct Course {
    std::string what;
    std::vector<PointF> points;
    std::vector<BYTE> types;   // empty: a polyline
};

// Seeded polylines and curves, and the courses users make by mistake: repeated ends (the caps
// turn by the first and last segments that have a length), one point only, ends a single float
// step apart, far, infinite and undefined coordinates.
std::vector<Course> Courses()
{
    std::mt19937 random(79);
    std::uniform_real_distribution<float> step(-60.0f, 60.0f);
    std::vector<Course> courses;
    for (int s = 0; s < 8; ++s) {
        Course c{"seeded " + std::to_string(s), {PointF(200, 200)}, {}};
        for (int i = 0; i < 2 + s; ++i)
            c.points.emplace_back(c.points.back().X + step(random), c.points.back().Y + step(random));
        courses.push_back(c);
    }
    const PointF a(10, 10), b(70, 30), c(90, 90);
    courses.push_back({"two points", {a, b}, {}});
    courses.push_back({"repeated first points", {a, a, a, b, c}, {}});
    courses.push_back({"repeated last points", {a, b, c, c, c}, {}});
    courses.push_back({"one point only", {a, a, a}, {}});
    courses.push_back({"ends a float step apart", {a, Next(a)}, {}});
    courses.push_back({"a float step, then a segment", {a, Next(a), b}, {}});
    courses.push_back({"near 1e7", {PointF(1e7f, -1e7f), PointF(1e7f + 3, -1e7f + 1), PointF(1e7f + 9, -1e7f)}, {}});
    courses.push_back({"near 1e30", {PointF(1e30f, 0), PointF(9e29f, 1e29f)}, {}});
    courses.push_back({"beyond 1e30", {PointF(3e30f, 0), PointF(3e30f, 0), PointF(2e30f, 1e30f)}, {}});
    courses.push_back({"an infinite point", {a, PointF(kInf, 5), b}, {}});
    courses.push_back({"an undefined point", {a, b, PointF(kNaN, 5), c}, {}});
    courses.push_back({"tiny coordinates", {PointF(1e-40f, 0), PointF(3e-40f, 0), PointF(3e-40f, 2e-40f)}, {}});
    using pathtest::B;
    using pathtest::L;
    using pathtest::S;
    courses.push_back({"a curve", {a, PointF(40, 0), PointF(60, 80), c}, {S, B, B, B}});
    courses.push_back({"a curve with its end on its start", {a, PointF(40, 0), PointF(60, 80), a}, {S, B, B, B}});
    courses.push_back({"a curve of one point, then a line", {a, a, a, a, b}, {S, B, B, B, L}});
    courses.push_back({"a line, then a curve", {c, a, PointF(40, 0), PointF(60, 80), b}, {S, L, B, B, B}});
    return courses;
}

void AddCourse(GraphicsPath& path, const Course& c)
{
    path.StartFigure();
    if (c.types.empty())
        path.AddLines(c.points.data(), INT(c.points.size()));
    else
        pathtest::Append(path, c.points, c.types);
}

// The cap shape of a road junction: a rectangle half a pen width across and e pen widths long.
struct Capped {
    explicit Capped(REAL width, double e)
    {
        const REAL x = 0.5f, y = REAL(e);
        const PointF corners[4] = {PointF(x, -y), PointF(x, y), PointF(-x, y), PointF(-x, -y)};
        shape.AddPolygon(corners, 4);
        cap = std::make_unique<CustomLineCap>(&shape, nullptr, LineCapFlat, 0.0f);
        pen = std::make_unique<Pen>(Color(255, 0, 0, 0), width);
        pen->SetCustomStartCap(cap.get());
        pen->SetCustomEndCap(cap.get());
    }
    GraphicsPath shape;
    std::unique_ptr<CustomLineCap> cap;
    std::unique_ptr<Pen> pen;
};

struct Placed {
    bool capped = false;
    pathtest::FigurePoints starts, ends;
    LineCap startCap = LineCapFlat, endCap = LineCapFlat;
};

Placed Place(Capped& c, GraphicsPath& line, int startKind, int endKind, bool shortcuts)
{
    CUtilities::SetShortcuts(shortcuts);
    Placed p;
    GraphicsPath starts, ends;
    Pen* used = nullptr;
    p.capped = CUtilities().GetCustomCapGeometry(c.pen.get(), &line, &c.shape, &c.shape, startKind, endKind, nullptr,
                                                 &starts, &ends, &used);
    CUtilities::SetShortcuts(true);
    std::unique_ptr<Pen> owned(used);
    if (owned) {
        p.startCap = owned->GetStartCap();
        p.endCap = owned->GetEndCap();
    }
    p.starts = pathtest::Read(starts);
    p.ends = pathtest::Read(ends);
    return p;
}

// The curves of the courses, and two more: one whose end points meet but whose control points do
// not, and one of -0 and +0.
std::vector<CBezierCurve> Curves()
{
    std::vector<CBezierCurve> curves;
    for (const Course& c : Courses())
        for (size_t i = 0; i + 1 < c.points.size(); ++i) {
            if (!c.types.empty() && i + 3 < c.points.size() && c.types[i + 1] == pathtest::B) {
                curves.emplace_back(c.points[i], c.points[i + 1], c.points[i + 2], c.points[i + 3]);
                i += 2;
                continue;
            }
            curves.emplace_back(c.points[i], c.points[i], c.points[i + 1], c.points[i + 1]);
        }
    curves.emplace_back(PointF(5, 5), PointF(5, 9), PointF(9, 5), PointF(5, 5));
    curves.emplace_back(PointF(-0.0f, 0.0f), PointF(0.0f, -0.0f), PointF(0.0f, 0.0f), PointF(-0.0f, -0.0f));
    return curves;
}

// The measure summed chord by chord through CUtilities::GetLineLength, as it was written first.
double ChordsThroughTheUtilities(const CBezierCurve& c)
{
    double length = 0.0;
    PointF prev = c.P0;
    for (int k = 1; k <= 999; ++k) {
        const PointF cur = c.BezierPointFromT(k * 0.001001001001001001);
        length += CUtilities::GetLineLength(prev, cur);
        prev = cur;
    }
    return length;
}

} // namespace

TEST(CapLength, TheMeasureIsTheSumOfTheUtilitiesChords)
{
    const std::vector<CBezierCurve> curves = Curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const double plain = ChordsThroughTheUtilities(curves[i]), measured = curves[i].GetCurveLenght();
        EXPECT_EQ(0, std::memcmp(&plain, &measured, sizeof(double))) << "curve " << i << ": " << plain << " / " << measured;
    }
}

TEST(CapLength, WhetherASegmentHasALengthIsTheSignOfItsMeasure)
{
    const std::vector<CBezierCurve> curves = Curves();
    size_t with = 0, without = 0;
    for (size_t i = 0; i < curves.size(); ++i) {
        const CBezierCurve& c = curves[i];
        SCOPED_TRACE(testing::Message() << "curve " << i << " from (" << c.P0.X << ", " << c.P0.Y << ") to ("
                                        << c.P3.X << ", " << c.P3.Y << ")");
        const bool measured = c.GetCurveLenght() > 0.0;
        EXPECT_EQ(measured, c.HasLength());
        (measured ? with : without) += 1;
    }
    EXPECT_GT(with, 20u);
    EXPECT_GT(without, 5u);
}

// Every course alone and all of them as figures of one line, with both caps, one of them or
// none, the end kinds that round or flatten the pen's end, narrow to wide pens.
TEST(CapLength, CapsWithoutTheLineAreThoseOfTheMeasuredSegments)
{
    const std::vector<Course> courses = Courses();
    GraphicsPath together;
    for (const Course& c : courses)
        AddCourse(together, c);
    size_t placed = 0;
    for (REAL width : {0.5f, 1.0f, 4.0f, 12.0f})
        for (double e : {0.0, 0.7})
            for (auto [startKind, endKind] : std::vector<std::pair<int, int>>{{1, 1}, {0, 2}, {255, 1}, {1, 255}, {255, 255}}) {
                Capped pen(width, e);
                for (const Course& c : courses) {
                    SCOPED_TRACE(testing::Message() << c.what << ", width " << width << ", reach " << e << ", kinds "
                                                    << startKind << "/" << endKind);
                    GraphicsPath line;
                    AddCourse(line, c);
                    const Placed plain = Place(pen, line, startKind, endKind, false);
                    const Placed fast = Place(pen, line, startKind, endKind, true);
                    EXPECT_EQ(plain.capped, fast.capped);
                    EXPECT_EQ(plain.startCap, fast.startCap);
                    EXPECT_EQ(plain.endCap, fast.endCap);
                    pathtest::ExpectSameBits(plain.starts, fast.starts);
                    pathtest::ExpectSameBits(plain.ends, fast.ends);
                    placed += plain.starts.points.size() + plain.ends.points.size();
                }
                SCOPED_TRACE("all courses as one line");
                const Placed plain = Place(pen, together, startKind, endKind, false);
                const Placed fast = Place(pen, together, startKind, endKind, true);
                pathtest::ExpectSameBits(plain.starts, fast.starts);
                pathtest::ExpectSameBits(plain.ends, fast.ends);
            }
    EXPECT_GT(placed, 1000u);   // the cases placed caps
}
