// The grid, border and projection previews: the contrasting background, the overlays drawn with
// the map's own overlay code, off screen and once each in a real paint.
#include <gtest/gtest.h>
#include "controls/PreviewTestSupport.h"
#include "controls/WindowTestSupport.h"
#include "controls/previews/BorderPreviewStatic.h"
#include "controls/previews/GridPreviewStatic.h"
#include "controls/previews/PreviewPaint.h"
#include "controls/previews/ProjectionPreviewStatic.h"

using namespace previewtest;
using Gdiplus::Color;

TEST(ContrastingBackground, LightColoursOnBlackDarkOnWhite)
{
    struct Case {
        Color line;
        bool black;
    };
    // The greys 152 and 150 sit on either side of the limit: 255 - 152 = 103 is below 105 and
    // gives black, while 105 itself is not and gives white. Blue goes on white although one of its
    // channels is at 255, so the brightest channel does not decide.
    const Case cases[] = {
        {Color(0xFFFFFFFFU), true},          // white
        {Color(255, 255, 255, 200), true},   // light yellow
        {Color(255, 152, 152, 152), true},   // Y 152: 255 - Y below 105
        {Color(255, 150, 150, 150), false},  // Y 150: 105
        {Color(255, 128, 128, 128), false},  // mid-grey
        {Color(0xFF0000FFU), false},         // blue
        {Color(0xFF000000U), false},         // black
        {Color(0x00FFFFFFU), true},          // the alpha does not enter
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContrastingBackground(c.line).GetValue(), c.black ? 0xFF000000U : 0xFFFFFFFFU)
            << Describe(c.line);
}

namespace {

// A solid rectangle grid of 4-pixel lines every 50 pixels in the colour.
CGridOptions Grid(Color colour)
{
    CGridOptions grid;
    grid.color = colour;
    // Full opacity and a solid outline keep the line pixels at the pure colour, which the pixel
    // counts below rely on.
    grid.opacity = 100;
    grid.outlineStyle = OUTLINE_STYLE_SOLID;
    grid.horSpace = grid.vertSpace = 50;
    grid.lineSize = 4;
    grid.show = true;
    return grid;
}

// The tolerance of 20 still takes in slightly blended pixels, while stronger blends count neither
// as line nor as background.
int Count(Offscreen& image, int r, int g, int b)
{
    int count = 0;
    for (int y = 0; y < image.size.y; ++y)
        for (int x = 0; x < image.size.x; ++x)
            count += Near(image.At(x, y), r, g, b, 20) ? 1 : 0;
    return count;
}

// The three controls do not overlap, so a picture grabbed from one does not contain another: the
// grid ends at x 210 and y 160, the border starts at x 220 and the projection at y 170.
class OverlayPreviewTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_grid = new CGridPreviewStatic(m_frame, wxID_ANY, wxPoint(10, 10), m_size);
        m_border = new CBorderPreviewStatic(m_frame, wxID_ANY, wxPoint(220, 10), m_size);
        m_projection = new CProjectionPreviewStatic(m_frame, wxID_ANY, wxPoint(10, 170), m_size);
        PumpEvents();
    }
    // Repaints and lets the events run before the capture, so the picture shows the state set last
    // and not an older paint.
    static wxImage Shown(wxWindow* window, const char* name)
    {
        window->Refresh();
        window->Update();
        PumpEvents(60);
        SaveShot(window, name);
        return GrabClientArea(window);
    }
    const wxSize m_size = wxSize(200, 150);
    CGridPreviewStatic* m_grid = nullptr;
    CBorderPreviewStatic* m_border = nullptr;
    CProjectionPreviewStatic* m_projection = nullptr;
};

} // namespace

TEST_F(OverlayPreviewTest, GridsOnTheFirstGridsBackgroundInListOrder)
{
    struct Case {
        std::vector<Color> colours;
        bool black;
    };
    const Case cases[] = {
        {{Color(0xFFFFFFFFU)}, true},
        {{Color(255, 255, 255, 200)}, true},
        {{Color(0xFF000000U)}, false},
        {{Color(0xFF0000FFU)}, false},
        {{Color(255, 128, 128, 128)}, false},
        {{Color(0xFF000000U), Color(0xFFFFFFFFU)}, false},   // only the first decides
        {{Color(0xFFFFFFFFU), Color(0xFF000000U)}, true},
        {{}, false},                                          // no grid: white, nothing drawn
    };
    for (const Case& c : cases) {
        std::vector<CGridOptions> grids;
        for (Color colour : c.colours)
            grids.push_back(Grid(colour));
        m_grid->SetPreviewParameters(grids);
        Offscreen image(m_size);
        image.Draw(*m_grid);
        const int background = c.black ? Count(image, 0, 0, 0) : Count(image, 255, 255, 255);
        // Whatever is not background, out of 200 x 150 = 30000 pixels, counts as line.
        const int others = m_size.x * m_size.y - background;
        SCOPED_TRACE(c.colours.empty() ? std::string("empty") : Describe(c.colours.front()));
        EXPECT_GT(background, m_size.x * m_size.y / 2);
        // The line count is checked for single grids. With two grids of the same cells the second
        // covers the first, and in both such rows it has the background's colour: a white grid
        // over a black one on white leaves hardly anything to count.
        if (c.colours.empty()) {
            EXPECT_EQ(others, 0);
        } else if (c.colours.size() == 1) {
            EXPECT_GT(others, 1000) << "the grid's lines";
        }
    }

    // a red grid under a green one of the same cells: the green lines lie on top
    m_grid->SetPreviewParameters({Grid(Color(0xFFFF0000U)), Grid(Color(0xFF00FF00U))});
    Offscreen layered(m_size);
    layered.Draw(*m_grid);
    EXPECT_GT(Count(layered, 0, 255, 0), 1000);
    // Zero can be expected because both grids have the same spacing and line size, so no red pixel
    // sticks out.
    EXPECT_EQ(Count(layered, 255, 0, 0), 0);
    // each grid in the preview's list sized to twice the window for variable grids
    for (const CGridOptions& grid : m_grid->GetGrids()) {
        EXPECT_EQ(grid.width, 400);
        EXPECT_EQ(grid.height, 300);
    }

    const wxImage shown = Shown(m_grid, "grid-preview");
    int green = 0, white = 0;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x) {
            green += Near(shown, x, y, 0, 255, 0, 20) ? 1 : 0;
            white += Near(shown, x, y, 255, 255, 255, 0) ? 1 : 0;
        }
    EXPECT_GT(green, 1000);
    EXPECT_GT(white, m_size.x * m_size.y / 2);
}

namespace {

// The first column (from the left, on the middle row) and row (from the top, on the middle
// column) that differ from the background.
wxPoint FirstDrawn(Offscreen& image, int r, int g, int b)
{
    // A coordinate stays -1 if nothing differs on its line. The tolerance is 0, so even a faintly
    // blended edge pixel counts as drawn.
    wxPoint first(-1, -1);
    for (int x = 0; x < image.size.x && first.x < 0; ++x)
        if (!Near(image.At(x, image.size.y / 2), r, g, b, 0))
            first.x = x;
    for (int y = 0; y < image.size.y && first.y < 0; ++y)
        if (!Near(image.At(image.size.x / 2, y), r, g, b, 0))
            first.y = y;
    return first;
}

} // namespace

// The first drawing has no margins and gives the edge that the drawing with margins is measured
// against, so the inset check does not depend on where exactly the line's blended edge begins.
TEST_F(OverlayPreviewTest, BorderOnItsBackgroundInsetByTheMargins)
{
    CBorderOptions border;
    border.SetShowBorderLine(true);
    border.SetBorderLineSize(6);
    border.SetBorderLineColor(Color(255, 240, 240, 200));   // pale: on black
    m_border->SetPreviewParameters(border);
    Offscreen flush(m_size);
    flush.Draw(*m_border);
    EXPECT_TRUE(Near(flush.At(100, 75), 0, 0, 0)) << Describe(flush.At(100, 75));
    const wxPoint edge = FirstDrawn(flush, 0, 0, 0);
    EXPECT_LE(edge.x, 2);
    EXPECT_LE(edge.y, 2);
    // One pixel further in, past a possibly blended edge. This also rules out a -1 from
    // FirstDrawn, which the two limits above would let through: column 0 would then be black.
    EXPECT_TRUE(Near(flush.At(edge.x + 1, 75), 240, 240, 200, 40)) << Describe(flush.At(edge.x + 1, 75));

    border.SetShowMargin(true);
    border.SetXMargin(20);
    border.SetYMargin(12);
    m_border->SetPreviewParameters(border);
    Offscreen inset(m_size);
    inset.Draw(*m_border);
    const wxPoint moved = FirstDrawn(inset, 0, 0, 0);
    EXPECT_EQ(moved.x, edge.x + 20);
    EXPECT_EQ(moved.y, edge.y + 12);

    // a dark border on white
    border.SetBorderLineColor(Color(255, 40, 40, 90));
    m_border->SetPreviewParameters(border);
    Offscreen dark(m_size);
    dark.Draw(*m_border);
    EXPECT_TRUE(Near(dark.At(100, 75), 255, 255, 255)) << Describe(dark.At(100, 75));
    // Column 5 lies inside the 20-pixel margin, so the background has to cover the margin too.
    EXPECT_TRUE(Near(dark.At(5, 75), 255, 255, 255));

    const wxImage shown = Shown(m_border, "border-preview");
    EXPECT_TRUE(Near(shown, 100, 75, 255, 255, 255)) << Describe(shown, 100, 75);
    // Just the colour has changed since moved was measured, so the position still holds.
    EXPECT_TRUE(Near(shown, moved.x + 1, 75, 40, 40, 90, 40)) << Describe(shown, moved.x + 1, 75);
}

// Follows one record from a preview without a map size, through the scaling and two drawings, to
// the real window.
TEST_F(OverlayPreviewTest, ProjectionShrunkToTheWindowFromTheStoredRecord)
{
    CProjectionOptions options;
    options.lineColor = Color(0xFFFFFFFFU);
    options.lineWidth = 2;
    options.lineOpacity = 100;
    options.projWidth = 1500;
    options.labelFont.SetSize(14.0);
    m_projection->SetPreviewParameters(options);

    // before a map size: the background only
    Offscreen before(m_size);
    before.Draw(*m_projection);
    EXPECT_EQ(Count(before, 0, 0, 0), m_size.x * m_size.y);
    CProjectionOptions scaled;
    // Without a map size there is no scale, so the call reports false; the width of 0 further down
    // is refused the same way.
    EXPECT_FALSE(m_projection->ScaledSettings(200, scaled));

    m_projection->SetMapSize(wxSize(2000, 1500));
    ASSERT_TRUE(m_projection->ScaledSettings(200, scaled));
    // The scale is 200 / 2000 = 0.1, so the width 1500 becomes 150 and the font size 14 becomes
    // 1.4.
    EXPECT_EQ(scaled.projWidth, 150);
    EXPECT_NEAR(scaled.labelFont.GetSize(), 1.4, 1e-6);
    EXPECT_TRUE(scaled.labelFont.IsEditingAllowed(CPropertyFont::FLAG_SIZE));
    EXPECT_FALSE(m_projection->ScaledSettings(0, scaled));

    Offscreen first(m_size), second(m_size);
    // Scaling must leave the stored record alone: if a drawing shrank it, the second would start
    // from 150 and come out at 15.
    first.Draw(*m_projection);
    second.Draw(*m_projection);
    EXPECT_EQ(m_projection->GetSettings().projWidth, 1500);
    EXPECT_DOUBLE_EQ(m_projection->GetSettings().labelFont.GetSize(), 14.0);
    int differing = 0, lines = 0;
    for (int y = 0; y < m_size.y; ++y)
        for (int x = 0; x < m_size.x; ++x) {
            differing += first.At(x, y).GetValue() != second.At(x, y).GetValue() ? 1 : 0;
            lines += Near(first.At(x, y), 0, 0, 0, 0) ? 0 : 1;
        }
    EXPECT_EQ(differing, 0) << "two paints give the same picture";
    EXPECT_GT(lines, 200) << "white lines on black";
    EXPECT_TRUE(Near(first.At(2, 2), 0, 0, 0, 0)) << "the 150-wide graticule leaves the sides black";

    const wxImage shown = Shown(m_projection, "projection-preview");
    int matching = 0;
    for (int y = 0; y < m_size.y; ++y)
        for (int x = 0; x < m_size.x; ++x) {
            const Color c = first.At(x, y);
            // The window is compared pixel by pixel with the first off-screen drawing, so a
            // difference between painting on screen and off it would show wherever it lies.
            matching += Near(shown, x, y, c.GetR(), c.GetG(), c.GetB(), 2) ? 1 : 0;
        }
    EXPECT_EQ(matching, m_size.x * m_size.y) << "the window shows the off-screen picture";
}
