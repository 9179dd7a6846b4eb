// The SVG file of a map stays byte for byte what it was: the island of every kind plus seeded
// regions, roads and rivers (dashed and solid), written at two scales with a translation, and the
// writer's own elements with numbers of every size. The digests were taken from the writer's
// output before it was made faster, and taken again when closed figures gained their close (the
// output then differed from the earlier one by that " Z" alone); a change of any byte fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>

#include "AllKindsMap.h"
#include "ByteDigest.h"
#include "archive/files/VersionInformation.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

namespace {

// The document the writer makes of its body, read back.
std::string Written(SvgGraphics& svg)
{
    char folder[] = "/tmp/vlt-svg-bytes-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return {};
    const std::string path = std::string(folder) + "/map.svg";
    std::string bytes;
    if (svg.WriteSVGFile(wxString::FromUTF8(path), CVersionInformation())) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return bytes;
}

// The island of every kind and seeded items of the kinds big maps hold most.
void AddSeededItems(CLandmassItem& island)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(0.0f, 620.0f), size(6.0f, 70.0f);
    for (int i = 0; i < 60; ++i) {
        const PointF p(at(rng) + 0.123f, at(rng) * 0.9f + 0.377f);
        switch (i % 4) {
        case 0:
        case 1: {
            const float w = size(rng), h = size(rng);
            island.lists[ITEM_REGION].push_back(landtest::MakeChild(ITEM_REGION, RectF(p.X, p.Y, w, h)));
            break;
        }
        case 2: {
            auto* road = new CRoadItem();
            road->SetPolyline(landtest::SeededCourse(rng, p, 4 + i % 3));
            if (i % 8 == 2)
                road->properties.m_outline.SetStyle(OUTLINE_STYLE_DASH);
            road->SetItemID(CItem::GetNewUniqueID());
            island.lists[ITEM_ROAD].push_back(road);
            break;
        }
        default: {
            auto* river = new CRiverItem();
            river->properties.m_size = 2 + i % 5;
            river->properties.m_endSize = 6 + i % 7;
            if (i % 8 == 7)
                river->properties.m_fill.SetStyle(OUTLINE_STYLE_DOT);
            river->SetPolyline(landtest::SeededCourse(rng, p, 5));
            river->SetItemID(CItem::GetNewUniqueID());
            island.lists[ITEM_RIVER].push_back(river);
            break;
        }
        }
    }
}

TEST(LandmassSvgBytes, TheMapsFileIsByteForByteWhatItWas)
{
    CLandmassItem island;
    allkinds::Fill(island);
    AddSeededItems(island);
    // Each scale with the digest of its whole file.
    const struct {
        double scale;
        std::uint64_t digest;
    } cases[] = {{1.0, 0x262bbf29c4c27cc4ULL}, {1.37, 0xad1a30bd03ac360fULL}};
    for (const auto& c : cases) {
        SvgGraphics svg(int(700 * c.scale), int(600 * c.scale));
        svg.StartGroup();
        static_cast<CItem&>(island).Draw(&svg, c.scale);
        svg.TranslateTransform(3.25, -1.5);
        island.DrawLandmassChildren(&svg, c.scale, ~0ULL, true, false);
        svg.EndGroup();
        const std::string bytes = Written(svg);
        ASSERT_GT(bytes.size(), 20000u) << c.scale;
        EXPECT_EQ(Fnv1a(bytes), c.digest) << "scale " << c.scale;
    }
}

// Roads of several figures, each with its own width from the road's list (a list shorter than
// the figures, and none), solid and dashed, lines and curves, a start at minus zero, written at
// two scales with a translation.
TEST(LandmassSvgBytes, RoadsOfSeveralFiguresAreByteForByteWhatTheyWere)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(-40.0f, 600.0f), step(-25.0f, 25.0f);
    std::vector<std::unique_ptr<CRoadItem>> roads;
    for (int r = 0; r < 6; ++r) {
        auto road = std::make_unique<CRoadItem>();
        GraphicsPath* path = road->GetItemPath();
        for (int f = 0; f < 1 + r % 4; ++f) {
            path->StartFigure();
            const PointF a = r == 0 && f == 0 ? PointF(-0.0f, -0.0f) : PointF(at(rng) + 0.37f, at(rng) * 0.8f);
            const PointF b(a.X + step(rng), a.Y + step(rng)), c(b.X + step(rng), b.Y + step(rng));
            if (f % 2 == 0)
                path->AddLines(std::vector<PointF>{a, b, c}.data(), 3);
            else
                path->AddBezier(a, b, c, PointF(c.X + 5.5f, c.Y - 3.25f));
        }
        // One width listed, two, or none.
        const size_t listed = r % 3 == 2 ? 0 : size_t(1 + r % 3);
        for (size_t k = 0; k < listed; ++k)
            road->widths.push_back(int(2 + 5 * k) + r);
        road->properties.m_size = 4 + r;
        if (r % 2 == 1)
            road->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
        roads.push_back(std::move(road));
    }
    const struct {
        double scale;
        std::uint64_t digest;
    } cases[] = {{1.0, 0x251bf02942cc88a2ULL}, {1.37, 0x6f84344def66733fULL}};
    for (const auto& c : cases) {
        SvgGraphics svg(800, 700);
        svg.TranslateTransform(0.3, -2.75);
        for (const auto& road : roads)
            road->Draw(&svg, c.scale);
        EXPECT_EQ(svg.GetPathCount(), 1 + 2 + 3 + 4 + 1 + 2) << c.scale;
        EXPECT_EQ(Fnv1a(svg.Body()), c.digest) << "scale " << c.scale;
    }
}

// The writer's own elements: every pen cap, join and dash, every brush kind, lines, the canvas,
// and numbers from the tiny to the huge, negative, with a translation that rounds.
TEST(LandmassSvgBytes, TheWritersElementsAreByteForByteWhatTheyWere)
{
    SvgGraphics svg(321, 123);
    const float values[] = {0.0f, -0.0f, 1e-7f, 0.000123456f, 0.5f, 1.0f / 3.0f, 2.0f / 3.0f, 99999.5f,
                            123456.7f, 1e7f, -42.125f, 3.999999f, 1e-30f, 7.25e12f};
    GraphicsPath mixed;
    for (size_t i = 0; i + 3 < std::size(values); i += 3) {
        mixed.StartFigure();
        mixed.AddLine(PointF(values[i], values[i + 1]), PointF(values[i + 2], values[i + 3]));
        mixed.AddBezier(PointF(values[i + 1], values[i]), PointF(values[i + 2], 1.5f), PointF(2.5f, values[i + 3]),
                        PointF(values[i], values[i]));
        if (i % 2 == 0)
            mixed.CloseFigure();
    }
    GraphicsPath closedBezier;
    closedBezier.AddEllipse(RectF(10.1f, 20.2f, 30.3f, 40.4f));
    closedBezier.SetFillMode(FillModeWinding);
    const LineCap caps[] = {LineCapFlat, LineCapSquare, LineCapRound, LineCapTriangle};
    const LineJoin joins[] = {LineJoinMiter, LineJoinBevel, LineJoinRound, LineJoinMiterClipped};
    const DashStyle dashes[] = {DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot};
    int k = 0;
    for (double translate : {0.0, 0.3, -1234.567}) {
        svg.TranslateTransform(translate, translate / 3);
        for (DashStyle dash : dashes) {
            Pen pen(Color(BYTE(37 * k % 256), BYTE(k * 11), BYTE(200 - k), BYTE(k * 7)), 0.25f + float(k) * 0.7f);
            pen.SetLineCap(caps[k % 4], caps[(k + 1) % 4], DashCapFlat);
            pen.SetLineJoin(joins[k % 4]);
            pen.SetMiterLimit(float(k % 5) * 1.3f);
            pen.SetDashStyle(dash);
            if (k % 3 == 1)
                pen.SetDashOffset(1.75f);
            svg.DrawPath(&pen, &mixed);
            svg.DrawLine(&pen, PointF(values[k % 14], 2.0f), PointF(5.5f, values[(k + 3) % 14]));
            ++k;
        }
        Pen custom(Color(0x80102030), 0.0f);
        const REAL pattern[] = {2.5f, 1.0f, 0.333f};
        custom.SetDashPattern(pattern, 3);
        svg.DrawPath(&custom, &closedBezier);
        SolidBrush solid(Color(0x00FFFFFF));
        HatchBrush hatch(HatchStyleCross, Color(0xFF112233), Color(0xFF445566));
        LinearGradientBrush linear(PointF(0, 0), PointF(10, 10), Color(0x7F010203), Color(0xFF040506));
        svg.FillPath(&solid, &mixed);
        svg.FillPath(&hatch, &closedBezier);
        svg.DrawFilledPath(&linear, &custom, &closedBezier);
        svg.FillCanvas(Color(0xC0A0B0C0), 0.5, -0.25, 321.0, 123.0);
        GraphicsPath empty;
        svg.FillPath(&solid, &empty);
    }
    const std::string bytes = Written(svg);
    ASSERT_GT(bytes.size(), 2000u);
    EXPECT_EQ(Fnv1a(bytes), 0xd4c3ca763beca36eULL);
}

} // namespace
