// The map-area preview: the fitted map with its selection frame, and the frame moved and resized
// with the real pointer, each drag step reported with one wxEVT_BUTTON.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include "controls/PreviewTestSupport.h"
#include "controls/WindowTestSupport.h"
#include "controls/previews/MapAreaPreviewStatic.h"
#include "dialogs/newmap/NewAreaMapSettings.h"

using namespace previewtest;

namespace {

// A 2000 x 1000 map in a 400 x 200 preview (F = 0.2) with the area (500, 250, 1000, 500): the
// frame lies at (100, 50), 200 x 100 preview pixels.
class MapAreaPreviewTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_preview = new CMapAreaPreviewStatic(m_frame, 9000, wxPoint(10, 10), wxSize(400, 200));
        m_map = SolidMap({2000, 1000}, Gdiplus::Color(0xFFFF0000U));
        m_preview->SetMapBitmap(m_map.get(), wxSize(2000, 1000));
        CNewAreaMapSettings settings;
        settings.SetXOffset(500);
        settings.SetYOffset(250);
        settings.SetSelWidth(1000);
        settings.SetSelHeight(500);
        m_preview->SetSettings(settings);
        m_preview->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
            if (e.LeftIsDown())
                ++m_dragSteps;
            e.Skip();
        });
        MovePointerTo(m_frame->ClientToScreen(wxPoint(450, 350)));
        m_preview->Refresh();
        m_preview->Update();
        PumpEvents(60);
    }

    wxPoint Screen(int x, int y) const { return m_preview->ClientToScreen(wxPoint(x, y)); }

    // A real drag with the left button from one preview point to another in small steps.
    void Drag(wxPoint from, wxPoint to)
    {
        MovePointerTo(Screen(from.x, from.y));
        wxUIActionSimulator& sim = TestInput();
        sim.MouseDown();
        PumpEvents(40);
        for (int i = 1; i <= 4; ++i) {
            const wxPoint step(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            MovePointerTo(Screen(step.x, step.y));
        }
        sim.MouseUp();
        PumpEvents(60);
    }

    CMapAreaPreviewStatic* m_preview = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_map;
    int m_dragSteps = 0;
};

} // namespace

TEST_F(MapAreaPreviewTest, FittedMapWithTheFrameAndItsHandles)
{
    Offscreen image({400, 200});
    image.Draw(*m_preview);
    EXPECT_DOUBLE_EQ(m_preview->GetPreviewScale(), 0.2);
    EXPECT_TRUE(Near(image.At(50, 20), 255, 0, 0)) << "the map outside the frame";
    EXPECT_TRUE(Near(image.At(200, 100), 255, 0, 0)) << "the map inside the frame";
    // the dashed outline (black over white) covers the map along the frame's four edges
    const auto covered = [&](int x0, int y0, int dx, int dy) {
        int count = 0;
        for (int i = 0; i < 80; ++i)
            count += Near(image.At(x0 + i * dx, y0 + i * dy), 255, 0, 0) ? 0 : 1;
        return count;
    };
    EXPECT_GE(covered(100, 60, 0, 1), 70) << "left edge (the middle handle square is hollow)";
    EXPECT_GE(covered(300, 60, 0, 1), 70) << "right edge (the middle handle square is hollow)";
    EXPECT_GE(covered(110, 50, 1, 0), 70) << "top edge (the middle handle square is hollow)";
    EXPECT_GE(covered(110, 150, 1, 0), 70) << "bottom edge (the middle handle square is hollow)";
    EXPECT_EQ(covered(120, 60, 0, 1), 0) << "inside";
    EXPECT_EQ(covered(90, 60, 0, 1), 0) << "outside";
    // a handle square around the top-left corner
    EXPECT_TRUE(Near(image.At(97, 50), 0x39, 0xFF, 0x14, 60)) << Describe(image.At(97, 50));
    EXPECT_FALSE(m_preview->GetSelectionBox().Contains(Gdiplus::PointF(90, 100), 0.0));
    EXPECT_TRUE(m_preview->GetSelectionBox().Contains(Gdiplus::PointF(120, 100), 0.0));

    // nothing without a bitmap
    m_preview->SetMapBitmap(nullptr, wxSize(2000, 1000));
    Offscreen none({400, 200});
    none.Draw(*m_preview);
    EXPECT_EQ(none.At(200, 100).GetA(), 0);
}

TEST_F(MapAreaPreviewTest, HoveringPicksTheHandleAndPostsNothing)
{
    EventCounter buttons(m_frame, wxEVT_BUTTON);
    MovePointerTo(Screen(300, 100));
    EXPECT_EQ(m_preview->GetCurrentHandle(), SCALE_RIGHT);
    MovePointerTo(Screen(200, 100));
    EXPECT_EQ(m_preview->GetCurrentHandle(), SCALE_NONE);
    MovePointerTo(Screen(100, 50));
    EXPECT_EQ(m_preview->GetCurrentHandle(), SCALE_TOP_LEFT);
    PumpEvents(40);
    EXPECT_EQ(buttons.Count(), 0);
    EXPECT_EQ(m_preview->GetSettings().GetXOffset(), 500);
}

TEST_F(MapAreaPreviewTest, RealMoveReportsEachStep)
{
    EventCounter buttons(m_frame, wxEVT_BUTTON);
    Drag({200, 100}, {240, 80});   // +40, -20 preview px = +200, -100 map px
    const CNewAreaMapSettings area = m_preview->GetSettings();
    EXPECT_EQ(area.GetXOffset(), 700);
    EXPECT_EQ(area.GetYOffset(), 150);
    EXPECT_EQ(area.GetSelWidth(), 1000);
    EXPECT_EQ(area.GetSelHeight(), 500);
    EXPECT_GE(m_dragSteps, 1);
    EXPECT_EQ(buttons.Count(), m_dragSteps) << "one wxEVT_BUTTON per drag step";
    EXPECT_EQ(buttons.LastId(), 9000);
    EXPECT_EQ(m_preview->GetCurrentHandle(), SCALE_NONE) << "released";

    // the frame is drawn where the area now is
    const wxImage shown = GrabClientArea(m_preview);
    SaveShot(m_preview, "map-area-preview");
    // the left edge now at x 140, from y 30 to 130
    for (int y : {40, 60, 90, 120})
        EXPECT_FALSE(Near(shown, 140, y, 255, 0, 0)) << y << " " << Describe(shown, 140, y);
    EXPECT_TRUE(Near(shown, 100, 90, 255, 0, 0)) << "the old left edge " << Describe(shown, 100, 90);
}

TEST_F(MapAreaPreviewTest, RealResizeWithTheRightHandle)
{
    EventCounter buttons(m_frame, wxEVT_BUTTON);
    Drag({300, 100}, {320, 100});   // fx = 20 / 200: width 1000 becomes 1100
    const CNewAreaMapSettings area = m_preview->GetSettings();
    EXPECT_EQ(area.GetXOffset(), 500);
    EXPECT_EQ(area.GetSelWidth(), 1100);
    EXPECT_EQ(area.GetSelHeight(), 500);
    EXPECT_EQ(buttons.Count(), m_dragSteps);
}
