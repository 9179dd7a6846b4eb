// The region tool's rubber band on the map window: after seeded pointer moves (with a repaint of
// the window from the back buffer and a click among them), the window shows what one preview paint
// of the whole map through the plain paint (the back buffer drawn through the graphics onto a
// cleared surface) shows, whatever the zoom, the scroll position, the rulers, the canvas under the
// map and where the band reaches (past the map's edges, into the margins of a map smaller than the
// window).
#include "ViewTestSupport.h"
#include <cmath>
#include <random>
#include "items/toolsettings/ToolSettings.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewRubberBandPaint : MapViewFixture {
    void TearDown() override
    {
        CVLTView::SetPlainPaint(false);
        MapViewFixture::TearDown();
    }

    void Move(wxPoint at)
    {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(window);
        move.SetPosition(at);
        window->GetEventHandler()->ProcessEvent(move);
    }

};

TEST_F(MapViewRubberBandPaint, SeededMovesShowWhatThePlainPaintShows)
{
    struct Case {
        const char* what;
        wxSize map;
        double zoom;
        PointF at;          // the point zoomed to
        bool rulers;
        bool pattern;       // the canvas fill hidden: the transparency pattern under the map
        PointF centre;      // of the outline drawn, in window pixels
        float radius;
    };
    const Case cases[] = {
        {"zoom 1 in the middle", {900, 700}, 1.0, {0, 0}, false, false, {240, 180}, 90},
        {"zoom 1 scrolled, rulers", {1500, 1300}, 1.0, {1100, 900}, true, false, {250, 190}, 100},
        {"zoom 1 past the map's right and bottom edges", {900, 700}, 1.0, {900, 700}, false, true, {300, 240}, 140},
        {"zoom 1 at the window's top-left corner", {900, 700}, 1.0, {0, 0}, true, false, {70, 60}, 60},
        {"a map smaller than the window", {300, 220}, 1.0, {0, 0}, false, true, {240, 180}, 150},
        {"a map smaller than the window, rulers", {301, 199}, 1.0, {0, 0}, true, false, {250, 170}, 110},
        {"zoom 2", {900, 700}, 2.0, {300, 300}, false, false, {230, 170}, 80},
        {"zoom 0.5", {1900, 1500}, 0.5, {0, 0}, true, true, {240, 180}, 100},
        {"zoom 1.737 over a map's right and bottom edges", {230, 170}, 1.737, {0, 0}, false, true, {240, 180}, 150},
        {"zoom 2.3 over a map's right and bottom edges, rulers", {170, 120}, 2.3, {0, 0}, true, false, {250, 190}, 150},
        {"zoom 0.6 over a map's right and bottom edges", {590, 470}, 0.6, {0, 0}, false, false, {240, 180}, 150},
        {"zoom 0.5 over a map's right and bottom edges, rulers", {701, 561}, 0.5, {0, 0}, true, true, {250, 190}, 150},
    };
    unsigned seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mapSize = c.map;
        clientSize = wxSize(480, 360);
        GetViewHost().advancedSettings.centerZoomedOut = true;
        Open();
        if (c.pattern)
            HideCanvasFill();
        std::mt19937 random(++seed);
        const auto any = [&](float range) { return std::uniform_real_distribution<float>(0.0f, range)(random); };
        for (int i = 0; i < 40; ++i)
            AddChild(ITEM_REGION, RectF(any(float(c.map.x) - 40), any(float(c.map.y) - 40), 10 + any(60), 10 + any(60)));
        view->PreRenderCanvas();
        base->PreRenderCombined(false, wxString(), RectF(), false);
        view->GetRulerOverlay()->SetVisible(c.rulers);
        view->ZoomTo(c.at, c.zoom);
        view->OnUpdate(nullptr, nullptr);

        CRegionToolSettings& settings = GetViewHost().tools.region;
        settings.PenType = PEN_LINE;
        settings.DrawMode = 0;
        settings.Following = false;
        settings.Merge = false;
        settings.SnapToEdge = false;
        view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, true, true, false);
        CItem* region = view->GetToolItemOf(TOOL_REGION);
        ASSERT_NE(region, nullptr);
        for (int i = 0; i < 30; ++i) {
            const double a = 1.5 * M_PI * i / 30;
            const PointF window(float(c.centre.X + c.radius * std::cos(a)), float(c.centre.Y + c.radius * std::sin(a)));
            view->ProcessPathToolLDown(view->ViewToMapCoordinates(window), region, &settings);
        }
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump();

        // the same moves through each paint, the last one again once the frame is on top; against
        // the whole map's preview painted at once
        std::vector<wxPoint> moves;
        for (int i = 0; i < 12; ++i)
            moves.emplace_back(int(any(460)), int(any(340)));
        for (int plain = 1; plain >= 0; --plain) {
            SCOPED_TRACE(plain ? "plain paint" : "fast paint");
            CVLTView::SetPlainPaint(plain != 0);
            for (size_t i = 0; i < moves.size(); ++i) {
                if (i == 5) { // an expose: the back buffer alone
                    window->Refresh(false);
                    window->Update();
                }
                if (i == 8) // one more point inside the circle, a new one in each run
                    view->ProcessPathToolLDown(view->ViewToMapCoordinates(PointF(c.centre.X + 15.0f * float(plain),
                                                                                 c.centre.Y)),
                                               region, &settings);
                Move(moves[i]);
            }
            Pump();
            const wxImage shown = WindowPixels([&] { Move(moves.back()); });
            CVLTView::SetPlainPaint(true);
            const wxImage whole = WindowPixels([&] {
                view->AddToDirtyRegion(RectF(-1e5f, -1e5f, 2e5f, 2e5f));
                view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
            });
            ASSERT_TRUE(shown.IsOk() && whole.IsOk());
            ASSERT_EQ(whole.GetSize(), shown.GetSize());
            EXPECT_EQ(0, viewtest::DifferingPixelsBesideScrollBars(whole, shown));
        }
        CVLTView::SetPlainPaint(false);
        TearDown();
    }
}

} // namespace
