// The shoreline preview: its rings as the dialog hands them over, the island kept centred, and
// rings drawn around the island by the map's shoreline engine, off screen and in a real paint.
#include <cmath>
#include <gtest/gtest.h>
#include "controls/PreviewTestSupport.h"
#include "controls/WindowTestSupport.h"
#include "controls/previews/ShorelinePreviewStatic.h"

using namespace previewtest;
using Gdiplus::Color;

namespace {

CShorelineOptions Ring(bool show, int reach, Color colour = Color(0xFF0000FFU))
{
    CShorelineOptions ring;
    ring.m_edge.SetShow(show);
    ring.m_edge.SetType(EDGE_TYPE_OUTLINE);
    ring.m_edge.SetLevel(3);
    ring.m_edge.SetReach(reach);
    ring.m_edge.SetOffset(0);
    ring.m_edge.SetColor(colour);
    return ring;
}

class ShorelinePreviewTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_preview = new CShorelinePreviewStatic(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(200, 150));
        m_preview->CreateTempLandmass();
        m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            ++m_paints;
            e.Skip();
        });
        PumpEvents(60);
    }
    int PaintsAfter(const std::function<void()>& change)
    {
        PumpEvents(40);
        const int before = m_paints;
        change();
        PumpEvents(80);
        return m_paints - before;
    }
    // Pixels whose blue clearly outweighs red and green: the test rings' colour.
    static int BluePixels(Offscreen& image)
    {
        int count = 0;
        for (int y = 0; y < image.size.y; ++y)
            for (int x = 0; x < image.size.x; ++x) {
                const Color c = image.At(x, y);
                count += c.GetB() > 150 && c.GetR() < 100 && c.GetG() < 100 ? 1 : 0;
            }
        return count;
    }
    CShorelinePreviewStatic* m_preview = nullptr;
    int m_paints = 0;
};

} // namespace

TEST_F(ShorelinePreviewTest, RingsAsTheDialogHandsThemOver)
{
    EXPECT_TRUE(m_preview->HasRingWorker());
    // the rings of SetAllShorelineOptions keep their show values, and no repaint
    EXPECT_EQ(PaintsAfter([&] { m_preview->SetAllShorelineOptions({Ring(false, 20), Ring(true, 30)}); }), 0);
    std::vector<CShorelineOptions> rings = m_preview->GetRings();
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_FALSE(rings[0].m_edge.GetShow());
    EXPECT_TRUE(rings[1].m_edge.GetShow());

    // every ring given to SetPreviewParameters shows, and a change repaints
    EXPECT_GE(PaintsAfter([&] { m_preview->SetPreviewParameters({Ring(false, 20), Ring(true, 30)}); }), 1);
    rings = m_preview->GetRings();
    EXPECT_TRUE(rings[0].m_edge.GetShow());
    EXPECT_TRUE(rings[1].m_edge.GetShow());

    // the same list again changes nothing and asks for no repaint
    EXPECT_EQ(PaintsAfter([&] { m_preview->SetPreviewParameters({Ring(false, 20), Ring(true, 30)}); }), 0);

    // a call that changes two rings shows both
    m_preview->SetPreviewParameters({Ring(true, 25), Ring(true, 35)});
    rings = m_preview->GetRings();
    EXPECT_EQ(rings[0].m_edge.GetReach(), 25);
    EXPECT_EQ(rings[1].m_edge.GetReach(), 35);

    // another length replaces the whole list
    m_preview->SetPreviewParameters({Ring(false, 12)});
    rings = m_preview->GetRings();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].m_edge.GetReach(), 12);
    EXPECT_TRUE(rings[0].m_edge.GetShow());
    m_preview->SetPreviewParameters({Ring(true, 12), Ring(true, 14), Ring(true, 16)});
    EXPECT_EQ(m_preview->GetRings().size(), 3u);
}

TEST_F(ShorelinePreviewTest, IslandCentredAtEverySizeWithRingsAroundIt)
{
    for (wxSize size : {wxSize(200, 150), wxSize(320, 90), wxSize(200, 150)}) {
        Offscreen image(size);
        image.Draw(*m_preview);
        const Gdiplus::PointF c = m_preview->GetIsland().FindCentroid(nullptr);
        EXPECT_NEAR(c.X, size.x / 2, 0.1) << size.x;
        EXPECT_NEAR(c.Y, size.y / 2, 0.1) << size.y;
    }

    Offscreen without({200, 150});
    without.Draw(*m_preview);
    EXPECT_EQ(BluePixels(without), 0) << "the default ring is hidden";

    m_preview->SetPreviewParameters({Ring(true, 30)});
    Offscreen with({200, 150});
    with.Draw(*m_preview);
    EXPECT_GT(BluePixels(with), 100);
    // ring lines lie outside the coast, within the reach: none near the window's corners
    for (int x : {0, 199})
        for (int y : {0, 149})
            EXPECT_EQ(with.At(x, y).GetValue(), without.At(x, y).GetValue()) << x << "," << y;
    // the island on top: its middle is not ring-coloured, and it is opaque
    const Color middle = with.At(100, 75);
    EXPECT_EQ(middle.GetA(), 255);
    EXPECT_EQ(middle.GetValue(), without.At(100, 75).GetValue());
}

TEST_F(ShorelinePreviewTest, BackgroundIsTheCanvasFillHandedIn)
{
    CCanvasProperties canvas;
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Color(0xFF20A040U));
    canvas.m_texture.SetShow(false);
    canvas.m_image.SetShow(false);
    m_preview->SetCanvasProperties(canvas);
    Offscreen image({200, 150});
    image.Draw(*m_preview);
    EXPECT_TRUE(Near(image.At(3, 3), 0x20, 0xA0, 0x40, 2)) << Describe(image.At(3, 3));
    EXPECT_TRUE(Near(image.At(196, 146), 0x20, 0xA0, 0x40, 2));
    EXPECT_FALSE(Near(image.At(100, 75), 0x20, 0xA0, 0x40, 30)) << "the island covers the middle";
}

TEST_F(ShorelinePreviewTest, RealPaintShowsTheRings)
{
    m_preview->SetPreviewParameters({Ring(true, 30)});
    m_preview->Refresh();
    m_preview->Update();
    PumpEvents(80);
    const wxImage shown = GrabClientArea(m_preview);
    SaveShot(m_preview, "shoreline-preview");
    int blue = 0;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            blue += shown.GetBlue(x, y) > 150 && shown.GetRed(x, y) < 100 && shown.GetGreen(x, y) < 100 ? 1 : 0;
    EXPECT_GT(blue, 100);
    Offscreen same({200, 150});
    same.Draw(*m_preview);
    const Color middle = same.At(100, 75);
    EXPECT_TRUE(Near(shown, 100, 75, middle.GetR(), middle.GetG(), middle.GetB())) << Describe(shown, 100, 75);
}
