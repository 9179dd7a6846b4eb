// Rendering a capped line into its cached bitmap: the stroke drawn opaque with its caps as
// geometry, then the bitmap's alpha scaled once (CLineItem::Draw with the bitmap flag). The
// reference, measured in the same run, is the plainest stroke of the same path: one GDI+
// DrawPath with a translucent pen and no caps into a bitmap of the same size. Also the line's
// GetBounds (pen bounds plus the cap shapes), against the path's pen bounds alone.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>

#include "items/annotation/LineItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

// A wavy line of 400 points across 1,000 pixels, arrows at both ends, half opaque.
std::unique_ptr<CLineItem> MakeLine()
{
    auto line = std::make_unique<CLineItem>();
    std::vector<PointF> points;
    for (int i = 0; i < 400; ++i)
        points.emplace_back(20.0f + 2.5f * float(i), 200.0f + 120.0f * float(std::sin(i * 0.05)));
    line->linePath->AddLines(points.data(), static_cast<INT>(points.size()));
    line->properties.m_size = 6;
    line->properties.m_capSize = 3;
    line->properties.m_opacity = 50;
    line->properties.m_startCap = LINE_TOOL_CAP_ARROW;
    line->properties.m_endCap = LINE_TOOL_CAP_CLASSIC_ARROW;
    line->properties.m_color = Color(255, 30, 60, 90);
    return line;
}

CLineItem& Line()
{
    static std::unique_ptr<CLineItem> line = MakeLine();
    return *line;
}

void BM_LineCachedRender(benchmark::State& state)
{
    CLineItem& line = Line();
    const RectF r = line.GetBounds(false);
    Bitmap target(static_cast<INT>(r.Width), static_cast<INT>(r.Height), PixelFormat32bppPARGB);
    Graphics graphics(&target);
    for (auto _ : state)
        line.Draw(&graphics, false, true, 1.0);
}

void BM_PlainTranslucentStroke(benchmark::State& state)
{
    CLineItem& line = Line();
    const RectF r = line.GetBounds(false);
    Bitmap target(static_cast<INT>(r.Width), static_cast<INT>(r.Height), PixelFormat32bppPARGB);
    Graphics graphics(&target);
    Pen pen(Color(127, 30, 60, 90), 6.0f);
    std::unique_ptr<GraphicsPath> copy(line.linePath->Clone());
    Matrix shift;
    shift.Translate(-r.X, -r.Y);
    copy->Transform(&shift);
    for (auto _ : state) {
        Bitmap scratch(static_cast<INT>(r.Width), static_cast<INT>(r.Height), PixelFormat32bppPARGB);
        Graphics g(&scratch);
        g.DrawPath(&pen, copy.get());
        graphics.DrawImage(&scratch, 0.0f, 0.0f);
    }
}

void BM_LineBounds(benchmark::State& state)
{
    CLineItem& line = Line();
    for (auto _ : state)
        benchmark::DoNotOptimize(line.GetBounds(false));
}

void BM_PathPenBounds(benchmark::State& state)
{
    CLineItem& line = Line();
    Pen pen(Color(255, 255, 0, 0), 6.0f);
    for (auto _ : state) {
        std::unique_ptr<GraphicsPath> copy(line.linePath->Clone());
        copy->Flatten(nullptr, 0.25f);
        RectF b;
        copy->GetBounds(&b, nullptr, &pen);
        benchmark::DoNotOptimize(b);
    }
}

BENCHMARK(BM_LineCachedRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTranslucentStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineBounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathPenBounds)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("capped line, cached render / plain translucent stroke", "BM_LineCachedRender",
                            "BM_PlainTranslucentStroke");
        reporter.PrintRatio("line bounds with caps / path pen bounds", "BM_LineBounds", "BM_PathPenBounds");
    });
}
