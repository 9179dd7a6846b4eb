// The landmass tool after a press-and-drag the user abandoned with Escape or a right click: the
// drawing is dropped, and the next landmass, clicked corner by corner and finished with the right
// button, holds the points clicked and nothing of the drag.
#include <cmath>
#include <functional>
#include <string>
#include "BarsOnAMap.h"

namespace {

using Gdiplus::PointF;

std::vector<PointF> PathPoints(Gdiplus::GraphicsPath* path)
{
    std::vector<PointF> points(path != nullptr ? size_t(path->GetPointCount()) : 0);
    if (!points.empty())
        path->GetPathPoints(points.data(), INT(points.size()));
    return points;
}

std::string Text(const std::vector<PointF>& points)
{
    std::string text;
    for (PointF p : points)
        text += "(" + std::to_string(int(std::lround(p.X))) + "," + std::to_string(int(std::lround(p.Y))) + ") ";
    return text;
}

class LandmassAbortedDrag : public BarsOnAMap
{
protected:
    // The left button pressed at `from` and the pointer dragged to `to` in steps, still held.
    void PressAndDrag(PointF from, PointF to)
    {
        wxUIActionSimulator sim;
        barsonamap::MoveTo(OnScreen(from));
        sim.MouseDown();
        PumpFor(80);
        for (int step = 1; step <= 8; ++step) {
            sim.MouseMove(OnScreen(PointF(from.X + (to.X - from.X) * step / 8, from.Y + (to.Y - from.Y) * step / 8)));
            PumpFor(30);
        }
        PumpFor(80);
        Settle();
    }
    void Release()
    {
        wxUIActionSimulator().MouseUp();
        PumpFor(150);
        Settle();
    }
    // A landmass clicked corner by corner and finished with the right button.
    CLandmassItem* ClickLandmass(const std::vector<PointF>& corners)
    {
        const size_t before = doc->DocVarsGetPointer()->m_landmasses.size();
        for (PointF p : corners)
            ClickMap(p);
        barsonamap::ClickScreen(OnScreen(PointF(corners.back().X + 40, corners.back().Y + 40)), wxMOUSE_BTN_RIGHT);
        PumpUntil([&] { return doc->DocVarsGetPointer()->m_landmasses.size() > before; }, 3000);
        Settle();
        auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
        EXPECT_EQ(landmasses.size(), before + 1);
        return landmasses.size() > before ? landmasses.back() : nullptr;
    }
};

TEST_F(LandmassAbortedDrag, TheNextClickedLandmassHoldsOnlyItsClicks)
{
    Open();
    // the aborted press lies just beside the next landmass's first corner, where a kept point
    // would show as a spike
    const PointF press(306, 194), dragTo(420, 260);
    const std::vector<PointF> corners{PointF(300, 200), PointF(600, 220), PointF(580, 500), PointF(320, 480)};
    struct Abort {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Abort> aborts{
        {"none", [] {}},
        {"Escape during the drag",
         [&] {
             PressAndDrag(press, dragTo);
             wxUIActionSimulator().Char(WXK_ESCAPE);
             PumpFor(100);
             Release();
         }},
        {"a right click during the drag",
         [&] {
             PressAndDrag(press, dragTo);
             wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
             PumpFor(150);
             Release();
         }},
    };
    // the fractal pen (a new map's) and the line pen, whose outline is the clicks themselves
    for (MapPenType pen : {PEN_FRACTAL, PEN_LINE}) {
        std::string reference;
        for (const Abort& abort : aborts) {
            SCOPED_TRACE(::testing::Message() << "pen " << int(pen) << ", abort: " << abort.name);
            Tool(TOOL_LANDMASS, TOOL_TYPE_CREATE);
            frame->m_landmassToolSettings.PenType = pen;
            window->SetFocus();
            abort.run();
            EXPECT_EQ(view->LandmassToolItem()->GetNumberPoints(), 0) << "the abandoned drawing is dropped";
            Tool(TOOL_LANDMASS, TOOL_TYPE_CREATE);
            window->SetFocus();
            CLandmassItem* made = ClickLandmass(corners);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(Text(PathPoints(made->GetItemClickPath())), Text(corners));
            if (pen == PEN_LINE) {
                const std::string outline = Text(PathPoints(made->GetItemPath()));
                if (reference.empty())
                    reference = outline;
                EXPECT_EQ(outline, reference) << "the outline drawn without an aborted drag first";
            }
        }
    }
}

} // namespace
