// The pen preview: the sample stroke of each pen, the automatic amplitude, and the stroke drawn
// in the window's foreground colour on its parent's background, off screen and in a real paint.
#include <vector>
#include <gtest/gtest.h>
#include "controls/PreviewTestSupport.h"
#include "controls/WindowTestSupport.h"
#include "controls/previews/PenPreviewStatic.h"

using namespace previewtest;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

std::vector<PointF> Points(const GraphicsPath& path)
{
    std::vector<PointF> points(static_cast<size_t>(path.GetPointCount()));
    if (!points.empty())
        path.GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
}

CToolSettings Settings(MapPenType pen, int factor = 5, double tension = 0.5)
{
    CToolSettings settings;
    settings.PenType = pen;
    settings.FractalFactor = factor;
    settings.FractalTension = tension;
    settings.AutoAmplitude = false;
    settings.FractalAmplitude = 40;
    return settings;
}

const wxSize kSize(120, 40);   // m = 20

} // namespace

TEST(PenSample, FractalValuesSplitWithoutRandomness)
{
    EXPECT_EQ(CPenPreviewStatic::FractalValues(0), (std::vector<double>{0.0, 0.0}));
    const std::vector<double> two = CPenPreviewStatic::FractalValues(2);
    ASSERT_EQ(two.size(), 5u);
    const double expected[5] = {0.0, -0.075, -0.075, 0.0, 0.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(two[i], expected[i], 1e-12) << i;
    EXPECT_EQ(CPenPreviewStatic::FractalValues(5).size(), 33u);
    EXPECT_EQ(CPenPreviewStatic::FractalValues(5), CPenPreviewStatic::FractalValues(5));
    EXPECT_EQ(CPenPreviewStatic::FractalValues(-3).size(), 2u);
    EXPECT_EQ(CPenPreviewStatic::FractalValues(40).size(), (1u << CPenPreviewStatic::kMaxFactor) + 1);
}

TEST(PenSample, AutomaticAmplitudeByPen)
{
    for (MapPenType pen : {PEN_FRACTAL, PEN_BEZIER, PEN_BEZIER_FRACTAL, PEN_LINE, PEN_FREEHAND}) {
        CToolSettings settings = Settings(pen);
        settings.AutoAmplitude = true;
        EXPECT_EQ(CPenPreviewStatic::WithPreviewAmplitude(settings).FractalAmplitude,
                  pen == PEN_BEZIER_FRACTAL ? 75 : 150)
            << pen;
        settings.AutoAmplitude = false;
        EXPECT_EQ(CPenPreviewStatic::WithPreviewAmplitude(settings).FractalAmplitude, 40) << pen;
    }
}

TEST(PenSample, StrokesOfEachPen)
{
    GraphicsPath stroke, guide;
    // factor 0: the fractal pen draws a straight stroke across
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_FRACTAL, 0), kSize);
    std::vector<PointF> p = Points(stroke);
    ASSERT_GE(p.size(), 2u);
    for (const PointF& q : p)
        EXPECT_FLOAT_EQ(q.Y, 20.0f);
    EXPECT_FLOAT_EQ(p.front().X, 4.0f);
    EXPECT_FLOAT_EQ(p.back().X, 116.0f);

    // tension 0: a polyline, every segment's control points on its ends; with tension they are not
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_FRACTAL, 3, 0.0), kSize);
    p = Points(stroke);
    ASSERT_EQ(p.size(), 3u * 8 + 1);
    for (size_t k = 0; k + 3 < p.size(); k += 3) {
        EXPECT_FLOAT_EQ(p[k + 1].X, p[k].X);
        EXPECT_FLOAT_EQ(p[k + 1].Y, p[k].Y);
        EXPECT_FLOAT_EQ(p[k + 2].X, p[k + 3].X);
        EXPECT_FLOAT_EQ(p[k + 2].Y, p[k + 3].Y);
    }
    // the fractal offsets: y = m - 10 v (1 + A m / 200) at x = 4 + i (w - 8) / 8
    const std::vector<double> v = CPenPreviewStatic::FractalValues(3);
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(p[3 * i].X, 4.0 + i * 112.0 / 8.0, 1e-4);
        EXPECT_NEAR(p[3 * i].Y, 20.0 - 10.0 * v[i] * (1.0 + 40.0 * 20.0 / 200.0), 1e-4);
    }
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_FRACTAL, 3, 0.5), kSize);
    p = Points(stroke);
    EXPECT_NE(p[1].X, p[0].X);

    // the curve pen passes through its five points
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_BEZIER), kSize);
    p = Points(stroke);
    ASSERT_EQ(p.size(), 13u);
    EXPECT_FLOAT_EQ(p[3].Y, 40.0f - 40.0f / 6.0f);
    EXPECT_FLOAT_EQ(p[6].X, 60.0f);
    EXPECT_FLOAT_EQ(p[12].X, 116.0f);

    // the fractal curve pen: a guide through P0-P3, a stroke of 2^F + 1 points from P0 to P3
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_BEZIER_FRACTAL, 2), kSize);
    const std::vector<PointF> g = Points(guide);
    ASSERT_EQ(g.size(), 10u);
    EXPECT_FLOAT_EQ(g[3].X, 30.0f);
    EXPECT_FLOAT_EQ(g[6].Y, 40.0f / 6.0f);
    p = Points(stroke);
    ASSERT_EQ(p.size(), 3u * 4 + 1);
    EXPECT_NEAR(p.front().X, 4.0f, 1e-3);
    EXPECT_NEAR(p.back().X, 116.0f, 1e-3);

    // the line, then freehand empties it; an unknown pen leaves what was there
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_LINE), kSize);
    EXPECT_EQ(Points(stroke).size(), 2u);
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_SHAPE), kSize);
    EXPECT_EQ(Points(stroke).size(), 2u);
    CPenPreviewStatic::BuildSample(&stroke, &guide, Settings(PEN_FREEHAND), kSize);
    EXPECT_EQ(stroke.GetPointCount(), 0);
}

namespace {

class PenPreviewTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_frame->SetBackgroundColour(wxColour(200, 220, 240));
        m_preview = new CPenPreviewStatic(m_frame, wxID_ANY, wxPoint(10, 10), kSize);
        m_preview->SetForegroundColour(*wxBLACK);
        PumpEvents();
    }
    CPenPreviewStatic* m_preview = nullptr;
};

} // namespace

TEST_F(PenPreviewTest, StrokeOnTheParentsBackground)
{
    // an unset preview draws a straight line
    Offscreen line(kSize);
    line.Draw(*m_preview);
    EXPECT_TRUE(Near(line.At(60, 20), 0, 0, 0)) << Describe(line.At(60, 20));
    EXPECT_TRUE(Near(line.At(60, 5), 200, 220, 240)) << Describe(line.At(60, 5));
    EXPECT_TRUE(Near(line.At(1, 20), 200, 220, 240)) << "the stroke starts at x 4";

    // freehand: only the background
    m_preview->SetPreviewParameters(Settings(PEN_FREEHAND));
    Offscreen empty(kSize);
    empty.Draw(*m_preview);
    for (int x = 0; x < kSize.x; x += 7)
        for (int y = 0; y < kSize.y; y += 3)
            ASSERT_TRUE(Near(empty.At(x, y), 200, 220, 240, 0)) << x << "," << y;

    // the fractal curve pen draws its red guide
    m_preview->SetPreviewParameters(Settings(PEN_BEZIER_FRACTAL, 4));
    Offscreen guided(kSize);
    guided.Draw(*m_preview);
    int red = 0;
    for (int x = 0; x < kSize.x; ++x)
        for (int y = 0; y < kSize.y; ++y)
            red += Near(guided.At(x, y), 255, 0, 0, 60) ? 1 : 0;
    EXPECT_GT(red, 10);
}

TEST_F(PenPreviewTest, RealPaintShowsTheStroke)
{
    m_preview->SetPreviewParameters(Settings(PEN_FRACTAL, 0));
    m_preview->Refresh();
    m_preview->Update();
    PumpEvents(60);
    const wxImage shown = GrabClientArea(m_preview);
    SaveShot(m_preview, "pen-preview");
    EXPECT_TRUE(Near(shown, 60, 20, 0, 0, 0)) << Describe(shown, 60, 20);
    EXPECT_TRUE(Near(shown, 60, 5, 200, 220, 240)) << Describe(shown, 60, 5);
}
