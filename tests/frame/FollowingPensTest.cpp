// The overland tools drawn with as a user draws on a shown frame, at 100 % and at 150 %: with
// "Following" on, two clicks on the same coast or outline take that outline between them (the
// short way, round its corner) instead of a straight segment; the shape pens (rectangle, ellipse,
// polygon) and the freehand pen make their item from one drag. Each drawing shows what drawing the
// whole map again shows, undo gives the map back byte for byte and redo gives the drawing back.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The island every case draws on, and a region inside it drawn without following.
const RectF kIsland(150, 150, 400, 300);
const RectF kInner(250, 200, 200, 200);

double Distance(PointF a, PointF b) { return std::hypot(double(a.X - b.X), double(a.Y - b.Y)); }

// How near the path passes the point: its nearest point (the followed stretches are straight
// runs of an outline's points).
double Nearest(Gdiplus::GraphicsPath* path, PointF p)
{
    double best = 1e9;
    if (path == nullptr)
        return best;
    const INT count = path->GetPointCount();
    std::vector<PointF> points(size_t(std::max(count, 0)));
    if (count > 0)
        path->GetPathPoints(points.data(), count);
    for (const PointF& q : points)
        best = std::min(best, Distance(p, q));
    return best;
}

// The points of a path flattened to lines.
std::vector<PointF> Flattened(Gdiplus::GraphicsPath* path)
{
    Gdiplus::GraphicsPath copy;
    copy.AddPath(path, FALSE);
    copy.Flatten(nullptr, 0.1f);
    std::vector<PointF> points(size_t(std::max(copy.GetPointCount(), 0)));
    if (!points.empty())
        copy.GetPathPoints(points.data(), INT(points.size()));
    return points;
}
// How far the point lies from the polyline through the points (closed).
double FromOutline(const std::vector<PointF>& outline, PointF p)
{
    double best = 1e9;
    for (size_t i = 0; i < outline.size(); ++i) {
        const PointF a = outline[i], b = outline[(i + 1) % outline.size()];
        const double dx = b.X - a.X, dy = b.Y - a.Y, length = dx * dx + dy * dy;
        double t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, Distance(p, PointF(float(a.X + t * dx), float(a.Y + t * dy))));
    }
    return best;
}

class FollowingPens : public stale::Fixture, public ::testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(1000, 800);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
        // the island, drawn with the landmass tool's line pen and closed on its first corner
        Choose(TOOL_LANDMASS);
        const PointF corners[] = {PointF(kIsland.X, kIsland.Y), PointF(kIsland.GetRight(), kIsland.Y),
                                  PointF(kIsland.GetRight(), kIsland.GetBottom()), PointF(kIsland.X, kIsland.GetBottom())};
        for (const PointF& p : corners)
            Click(p);
        Click(corners[0]);
        Settle();
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u) << "the island is drawn";
        island = doc->DocVarsGetPointer()->m_landmasses.back();
        Zoom(GetParam());
    }

    void Zoom(double zoom)
    {
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
    }

    // The items of the kind on every landmass.
    std::vector<CItem*> OfKind(ItemType kind)
    {
        std::vector<CItem*> found;
        for (CItem* item : AllItems())
            if (item->GetItemType() == kind)
                found.push_back(item);
        return found;
    }
    std::vector<CItem*> AllItems()
    {
        std::vector<CItem*> all;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            land->GetAllChildrenVector(&all);
        return all;
    }

    // The region inside the island, drawn with the line pen and nothing followed.
    void DrawInnerRegion()
    {
        Choose(TOOL_REGION);
        const PointF corners[] = {PointF(kInner.X, kInner.Y), PointF(kInner.GetRight(), kInner.Y),
                                  PointF(kInner.GetRight(), kInner.GetBottom()), PointF(kInner.X, kInner.GetBottom())};
        for (const PointF& p : corners)
            Click(p);
        Click(corners[0]);
        Settle();
        ASSERT_EQ(OfKind(ITEM_REGION).size(), 1u) << "the inner region is drawn";
    }

    // The drawing shows what a full re-render shows; undo gives the map as it was before, redo the
    // map as it was after, each shown as a full re-render shows it.
    void ExpectShownAndUndone(const std::vector<std::uint8_t>& before, const char* what)
    {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        ASSERT_FALSE(after == before) << "the drawing changed the map";
        // the window holds no trace of the previews drawn on the way
        const wxImage screen = MapOnScreen();
        ASSERT_TRUE(screen.IsOk());
        stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "drawn: " << d.Text();
        window->Refresh(false);
        const wxImage repainted = MapOnScreen();
        ASSERT_TRUE(repainted.IsOk());
        wxPoint first;
        EXPECT_EQ(Differing(screen, repainted, {}, &first, "repaint"), 0)
            << "the map window against a full repaint, the first pixel at (" << first.x << ", " << first.y << ")";
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "undo gives the map back";
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "undone: " << d.Text();
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "redo gives the drawing back";
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "redone: " << d.Text();
    }

    // The window while a drawing is under way against the window painted whole in the same state,
    // away from the rubber band from the last point to the pointer (which the next move of the
    // pointer draws again): what the previews drew on the way has gone.
    void ExpectNoTrail(PointF last, PointF pointer, const char* when)
    {
        const wxImage shown = MapOnScreen();
        ASSERT_TRUE(shown.IsOk());
        window->Refresh(false);
        const wxImage whole = MapOnScreen();
        ASSERT_TRUE(whole.IsOk());
        const wxPoint corner = window->GetScreenPosition();
        const wxPoint a = OnScreen(last) - corner, b = OnScreen(pointer) - corner;
        const auto nearBand = [&](int x, int y) {
            const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
            double t = length > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length : 0;
            t = std::clamp(t, 0.0, 1.0);
            return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) < 10;
        };
        wxPoint first;
        EXPECT_EQ(Differing(shown, whole, nearBand, &first, "trail"), 0)
            << when << ": pixels left beside the rubber band, the first at (" << first.x << ", " << first.y
            << ") of the window";
    }

    // The pixels that differ between two pictures of the window, passing over those that skip
    // names and the scroll bars' overlay indicators (shown while the pointer moves) at the right
    // and bottom edges. The pictures are written under $VLT_SHOT_DIR when it is set and they differ.
    static long Differing(const wxImage& a, const wxImage& b, const std::function<bool(int, int)>& skip,
                          wxPoint* first, const char* name)
    {
        long count = 0;
        *first = wxPoint(-1, -1);
        for (int y = 0; y + 10 < a.GetHeight() && y < b.GetHeight(); ++y)
            for (int x = 0; x + 10 < a.GetWidth() && x < b.GetWidth(); ++x) {
                const int differs = std::abs(a.GetRed(x, y) - b.GetRed(x, y)) +
                                    std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                                    std::abs(a.GetBlue(x, y) - b.GetBlue(x, y));
                if (differs > 30 && !(skip && skip(x, y)) && count++ == 0)
                    *first = wxPoint(x, y);
            }
        wxString folder;
        if (count != 0 && wxGetEnv("VLT_SHOT_DIR", &folder) && !folder.empty()) {
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
                wxImage::AddHandler(new wxPNGHandler);
            static int shot = 0;
            ++shot;
            a.SaveFile(wxString::Format("%s/%s-%d-shown.png", folder, name, shot), wxBITMAP_TYPE_PNG);
            b.SaveFile(wxString::Format("%s/%s-%d-whole.png", folder, name, shot), wxBITMAP_TYPE_PNG);
        }
        return count;
    }

    CLandmassItem* island = nullptr;
};

// One open path tool following the island's coast from its left side to its bottom: the path
// runs round the bottom-left corner and not round the three others.
struct OpenFollow {
    const char* name;
    ToolSubType tool;
    ItemType kind;
    int pen;
};
const OpenFollow kOpenFollows[] = {
    {"road, line pen", TOOL_ROAD, ITEM_ROAD, PEN_LINE},
    {"road, fractal pen", TOOL_ROAD, ITEM_ROAD, PEN_FRACTAL},
    {"road, Bezier fractal pen", TOOL_ROAD, ITEM_ROAD, PEN_BEZIER_FRACTAL},
    {"road, freehand pen", TOOL_ROAD, ITEM_ROAD, PEN_FREEHAND},
    {"railroad, line pen", TOOL_RAILROAD, ITEM_RAILROAD, PEN_LINE},
    {"railroad, Bezier pen", TOOL_RAILROAD, ITEM_RAILROAD, PEN_BEZIER},
    {"travel route, line pen", TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, PEN_LINE},
    {"travel route, Bezier pen", TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, PEN_BEZIER},
};

TEST_P(FollowingPens, AnOpenPathFollowsTheCoastRoundItsCorner)
{
    const PointF side(kIsland.X, kIsland.Y + 150), bottom(kIsland.X + 200, kIsland.GetBottom());
    const PointF corner(kIsland.X, kIsland.GetBottom());
    for (const OpenFollow& c : kOpenFollows) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Choose(c.tool, c.pen)->Following = true;
        Click(side);
        // along the coast to the bottom, then away inland and back
        MoveTo(PointF(kIsland.X, kIsland.GetBottom() - 40));
        MoveTo(bottom);
        MoveTo(PointF(kIsland.X + 300, kIsland.Y + 60));
        if (c.pen == PEN_LINE)
            ExpectNoTrail(side, PointF(kIsland.X + 300, kIsland.Y + 60), "the followed preview left for a straight one");
        Click(bottom);
        Click(bottom, wxMOUSE_BTN_RIGHT);
        Settle();
        const std::vector<CItem*> made = OfKind(c.kind);
        ASSERT_EQ(made.size(), 1u) << "the path is made";
        Gdiplus::GraphicsPath* path = made.front()->GetItemPath();
        EXPECT_LT(Nearest(path, corner), 1.5) << "the path runs round the coast's corner";
        for (const PointF far : {PointF(kIsland.X, kIsland.Y), PointF(kIsland.GetRight(), kIsland.Y),
                                 PointF(kIsland.GetRight(), kIsland.GetBottom())})
            EXPECT_GT(Nearest(path, far), 20.0) << "the path takes the short way (" << far.X << ", " << far.Y << ")";
        ExpectShownAndUndone(before, c.name);
        Menu(8023);
        ASSERT_TRUE(OfKind(c.kind).empty());
    }
}

// Clicks two screen pixels inland of the coast, as a hand places them, still follow it (an outline
// holds a point within half its 5-pixel reach beside a line): the first point is taken onto the
// coast, the stretch ends at the coast's point nearest the second click, and the whole road lies
// on the coast.
TEST_P(FollowingPens, ClicksALittleInlandStillFollowTheCoast)
{
    const float off = float(2 / GetParam());
    const PointF side(kIsland.X + off, kIsland.Y + 150), bottom(kIsland.X + 200, kIsland.GetBottom() - off);
    const std::vector<PointF> outline = Flattened(island->GetItemPath());
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    Choose(TOOL_ROAD, PEN_LINE)->Following = true;
    Click(side);
    Click(bottom);
    Click(bottom, wxMOUSE_BTN_RIGHT);
    Settle();
    const std::vector<CItem*> made = OfKind(ITEM_ROAD);
    ASSERT_EQ(made.size(), 1u) << "the road is made";
    double worst = 0;
    for (const PointF& p : Flattened(made.front()->GetItemPath()))
        worst = std::max(worst, FromOutline(outline, p));
    EXPECT_LT(worst, 0.5) << "every point of the road lies on the coast";
    EXPECT_LT(Nearest(made.front()->GetItemPath(), PointF(kIsland.X, kIsland.GetBottom())), 1.5)
        << "the road runs round the coast's corner";
    ExpectShownAndUndone(before, "road");
}

// The island's outline begins at its top-left corner: a stretch from its top side to its left
// side runs through the outline's first point, the short way round.
TEST_P(FollowingPens, AFollowedStretchRunsThroughTheOutlinesFirstPoint)
{
    const PointF top(kIsland.X + 150, kIsland.Y), side(kIsland.X, kIsland.Y + 150);
    const PointF first(kIsland.X, kIsland.Y);
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "from the side to the top" : "from the top to the side");
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Choose(TOOL_ROAD, PEN_LINE)->Following = true;
        Click(backwards ? side : top);
        Click(backwards ? top : side);
        Click(backwards ? top : side, wxMOUSE_BTN_RIGHT);
        Settle();
        const std::vector<CItem*> made = OfKind(ITEM_ROAD);
        ASSERT_EQ(made.size(), 1u) << "the road is made";
        Gdiplus::GraphicsPath* path = made.front()->GetItemPath();
        EXPECT_LT(Nearest(path, first), 1.5) << "the road runs round the corner the outline begins at";
        for (const PointF far : {PointF(kIsland.GetRight(), kIsland.Y), PointF(kIsland.GetRight(), kIsland.GetBottom()),
                                 PointF(kIsland.X, kIsland.GetBottom())})
            EXPECT_GT(Nearest(path, far), 20.0) << "the road takes the short way (" << far.X << ", " << far.Y << ")";
        ExpectShownAndUndone(before, "road");
        Menu(8023);
        ASSERT_TRUE(OfKind(ITEM_ROAD).empty());
    }
}

// A coast drawn with the fractal, Bezier and freehand-smoothed pens is no straight line: a road
// following it between two points of it lies on that coast all the way, through the coast's
// points between the clicks.
TEST_P(FollowingPens, AStretchOfAFractalOrCurvedCoastLiesOnThatCoast)
{
    for (const int pen : {PEN_FRACTAL, PEN_BEZIER_FRACTAL}) {
        SCOPED_TRACE(pen == PEN_FRACTAL ? "fractal coast" : "Bezier fractal coast");
        const RectF box(590, 170, 150, 260);
        Choose(TOOL_LANDMASS, pen);
        const PointF corners[] = {PointF(box.X, box.Y), PointF(box.GetRight(), box.Y), PointF(box.GetRight(), box.GetBottom()),
                                  PointF(box.X, box.GetBottom())};
        for (const PointF& p : corners)
            Click(p);
        Click(corners[0]);
        Settle();
        if (doc->DocVarsGetPointer()->m_landmasses.size() < 3)
            Click(corners[0], wxMOUSE_BTN_RIGHT);
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 3u) << "the second island is drawn";
        CLandmassItem* coast = doc->DocVarsGetPointer()->m_landmasses.back();
        const std::vector<PointF> outline = Flattened(coast->GetItemPath());
        ASSERT_GT(outline.size(), 40u) << "a coast of many points";
        // two points of the coast a little way apart, and one between them
        const size_t n = outline.size();
        const PointF from = outline[n / 10], to = outline[n / 10 + n / 8], between = outline[n / 10 + n / 16];
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Choose(TOOL_ROAD, PEN_LINE)->Following = true;
        Click(from);
        Click(to);
        Click(to, wxMOUSE_BTN_RIGHT);
        Settle();
        const std::vector<CItem*> made = OfKind(ITEM_ROAD);
        ASSERT_EQ(made.size(), 1u) << "the road is made";
        const std::vector<PointF> road = Flattened(made.front()->GetItemPath());
        ASSERT_FALSE(road.empty());
        double worst = 0;
        for (const PointF& p : road)
            worst = std::max(worst, FromOutline(outline, p));
        EXPECT_LT(worst, 1.5) << "every point of the road lies on the coast";
        EXPECT_LT(Nearest(made.front()->GetItemPath(), between), 2.0) << "the road passes the coast between the clicks";
        ExpectShownAndUndone(before, "road along the coast");
        Menu(8023);
        Menu(8023);
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    }
}

// A region drawn from the island's left side: along the coast round the bottom-left corner to the
// bottom, or in from the side and back to it along the coast round the same corner (the click on
// the start closes the outline); with the pens that place points by clicks.
TEST_P(FollowingPens, ARegionFollowsTheCoastAndClosesOnItsStart)
{
    const PointF side(kIsland.X, kIsland.Y + 150), bottom(kIsland.X + 200, kIsland.GetBottom());
    const PointF inland(kIsland.X + 200, kIsland.Y + 150);
    struct Case {
        const char* name;
        int pen;
        std::vector<PointF> clicks;
    };
    const Case cases[] = {
        {"line pen, followed first", PEN_LINE, {side, bottom, inland, side}},
        {"line pen, followed back to the start", PEN_LINE, {side, inland, bottom, side}},
        {"fractal pen, followed first", PEN_FRACTAL, {side, bottom, inland, side}},
        {"fractal pen, followed back to the start", PEN_FRACTAL, {side, inland, bottom, side}},
        {"Bezier pen, followed first", PEN_BEZIER, {side, bottom, inland}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        CToolSettings* region = Choose(TOOL_REGION, c.pen);
        region->Following = true;
        for (const PointF& p : c.clicks)
            Click(p);
        if (OfKind(ITEM_REGION).empty())
            Click(c.clicks.back(), wxMOUSE_BTN_RIGHT);
        Settle();
        const std::vector<CItem*> made = OfKind(ITEM_REGION);
        ASSERT_EQ(made.size(), 1u) << "the region is made";
        EXPECT_LT(Nearest(made.front()->GetItemPath(), PointF(kIsland.X, kIsland.GetBottom())), 1.5)
            << "the region's outline runs round the coast's corner";
        EXPECT_GT(Nearest(made.front()->GetItemPath(), PointF(kIsland.GetRight(), kIsland.Y)), 20.0);
        ExpectShownAndUndone(before, c.name);
        Menu(8023);
        ASSERT_TRUE(OfKind(ITEM_REGION).empty());
    }
}

TEST_P(FollowingPens, ALandmassFollowsAnotherCoastRoundItsCorner)
{
    // from the island's top side round its top-right corner down its right side, then out to sea
    // and back to the start
    const PointF top(kIsland.X + 200, kIsland.Y), right(kIsland.GetRight(), kIsland.Y + 150);
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    Choose(TOOL_LANDMASS)->Following = true;
    for (const PointF& p : {top, right, PointF(kIsland.GetRight() + 100, kIsland.Y + 150),
                            PointF(kIsland.GetRight() + 100, kIsland.Y - 60), PointF(kIsland.X + 200, kIsland.Y - 60)})
        Click(p);
    Click(top);
    Settle();
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 3u) << "the landmass is made";
    CLandmassItem* made = doc->DocVarsGetPointer()->m_landmasses.back();
    EXPECT_LT(Nearest(made->GetItemPath(), PointF(kIsland.GetRight(), kIsland.Y)), 1.5)
        << "the coast runs round the island's corner";
    EXPECT_GT(Nearest(made->GetItemPath(), PointF(kIsland.X, kIsland.GetBottom())), 20.0);
    ExpectShownAndUndone(before, "landmass");
}

TEST_P(FollowingPens, ARiverFollowsARegionsOutlineRoundItsCorner)
{
    DrawInnerRegion();
    ASSERT_FALSE(HasFatalFailure());
    const PointF side(kInner.X, kInner.Y + 100), bottom(kInner.X + 100, kInner.GetBottom());
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    Choose(TOOL_RIVER)->Following = true;
    Click(side);
    Click(bottom);
    Click(bottom, wxMOUSE_BTN_RIGHT);
    Settle();
    const std::vector<CItem*> made = OfKind(ITEM_RIVER);
    ASSERT_EQ(made.size(), 1u) << "the river is made";
    EXPECT_LT(Nearest(made.front()->GetItemClickPath(), PointF(kInner.X, kInner.GetBottom())), 1.5)
        << "the river runs round the region's corner";
    EXPECT_GT(Nearest(made.front()->GetItemClickPath(), PointF(kInner.GetRight(), kInner.Y)), 20.0);
    ExpectShownAndUndone(before, "river");
}

// The shape pens of the road, river and railroad bars and the freehand pen of every pen panel,
// each drawn with one drag inside the island.
struct PenCase {
    const char* name;
    ToolSubType tool;
    ItemType kind;
    int pen;
    int shape;   // the shape kind with pen 6
};
const PenCase kPens[] = {
    {"road rectangle", TOOL_ROAD, ITEM_ROAD, PEN_SHAPE, 0},
    {"road ellipse", TOOL_ROAD, ITEM_ROAD, PEN_SHAPE, 1},
    {"road polygon", TOOL_ROAD, ITEM_ROAD, PEN_SHAPE, 2},
    {"river rectangle", TOOL_RIVER, ITEM_RIVER, PEN_SHAPE, 0},
    {"river ellipse", TOOL_RIVER, ITEM_RIVER, PEN_SHAPE, 1},
    {"river polygon", TOOL_RIVER, ITEM_RIVER, PEN_SHAPE, 2},
    {"railroad rectangle", TOOL_RAILROAD, ITEM_RAILROAD, PEN_SHAPE, 0},
    {"railroad ellipse", TOOL_RAILROAD, ITEM_RAILROAD, PEN_SHAPE, 1},
    {"railroad polygon", TOOL_RAILROAD, ITEM_RAILROAD, PEN_SHAPE, 2},
    {"road freehand", TOOL_ROAD, ITEM_ROAD, PEN_FREEHAND, 3},
    {"river freehand", TOOL_RIVER, ITEM_RIVER, PEN_FREEHAND, 3},
    {"railroad freehand", TOOL_RAILROAD, ITEM_RAILROAD, PEN_FREEHAND, 3},
    {"travel route freehand", TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, PEN_FREEHAND, 3},
    {"line freehand", TOOL_LINE, ITEM_LINE, PEN_FREEHAND, 3},
};

TEST_P(FollowingPens, EachShapeAndFreehandPenMakesItsItemFromOneDrag)
{
    const PointF from(kInner.X, kInner.Y), to(kInner.GetRight(), kInner.GetBottom());
    for (const PenCase& c : kPens) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        CToolSettings* settings = Choose(c.tool, c.pen);
        settings->ShapeKind = c.shape;
        Drag(from, to, 10);
        if (c.pen == PEN_FREEHAND)
            Click(to, wxMOUSE_BTN_RIGHT);
        Settle();
        const std::vector<CItem*> made = OfKind(c.kind);
        ASSERT_EQ(made.size(), 1u) << "the drag makes the item";
        const RectF bounds = made.front()->GetBounds(false);
        EXPECT_GT(bounds.Width, 50) << "the item spans the drag";
        EXPECT_TRUE(RectF(kInner.X - 30, kInner.Y - 30, kInner.Width + 60, kInner.Height + 60).Contains(bounds))
            << "the item lies where it was dragged: " << bounds.X << ", " << bounds.Y << ", " << bounds.Width
            << " x " << bounds.Height;
        ExpectShownAndUndone(before, c.name);
        Menu(8023);
        ASSERT_TRUE(OfKind(c.kind).empty());
    }
}

// The landmass tool's own drags: the Fill mode's ellipse scatters islands inside it; a freehand
// loop brought back over its start closes the new landmass.
TEST_P(FollowingPens, ALandmassFromAFillEllipseOrAFreehandLoop)
{
    // beside the island, in the window at either zoom
    const RectF sea(590, 170, 150, 260);
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill ellipse" : "freehand loop");
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        const size_t lands = doc->DocVarsGetPointer()->m_landmasses.size();
        CToolSettings* settings = Choose(TOOL_LANDMASS, fill ? PEN_FRACTAL : PEN_FREEHAND);
        if (fill) {
            settings->DrawMode = 3;
            settings->ShapeKind = 1;
            settings->FillMinSize = 20;
            settings->FillDensity = 50;
            Drag(PointF(sea.X, sea.Y), PointF(sea.GetRight(), sea.GetBottom()), 10);
        } else {
            settings->ShapeKind = 3;
            const PointF loop[] = {PointF(sea.X, sea.Y), PointF(sea.GetRight(), sea.Y),
                                   PointF(sea.GetRight(), sea.GetBottom()), PointF(sea.X, sea.GetBottom()),
                                   PointF(sea.X, sea.Y)};
            MoveTo(loop[0]);
            wxUIActionSimulator sim;
            sim.MouseDown();
            PumpFor(60);
            for (size_t leg = 1; leg < 5; ++leg)
                for (int i = 1; i <= 8; ++i) {
                    const float t = float(i) / 8;
                    const wxPoint screen = OnScreen(PointF(loop[leg - 1].X + (loop[leg].X - loop[leg - 1].X) * t,
                                                           loop[leg - 1].Y + (loop[leg].Y - loop[leg - 1].Y) * t));
                    sim.MouseMove(screen);
                    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
                    PumpFor(20);
                }
            sim.MouseUp();
            PumpFor(100);
        }
        Settle();
        ASSERT_GT(doc->DocVarsGetPointer()->m_landmasses.size(), lands) << "the drag makes land";
        for (size_t i = lands; i < doc->DocVarsGetPointer()->m_landmasses.size(); ++i) {
            const RectF bounds = doc->DocVarsGetPointer()->m_landmasses[i]->GetBounds(false);
            EXPECT_TRUE(RectF(sea.X - 30, sea.Y - 30, sea.Width + 60, sea.Height + 60).Contains(bounds))
                << "land where it was drawn: " << bounds.X << ", " << bounds.Y << ", " << bounds.Width << " x "
                << bounds.Height;
        }
        ExpectShownAndUndone(before, fill ? "fill" : "freehand");
        Menu(8023);
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), lands);
    }
}

// The fractal pens with the pen panel's settings moved from their defaults: a region and a road
// drawn by clicks show what a full re-render shows, and undo and redo keep to the bytes.
TEST_P(FollowingPens, EachPenPanelSettingDrawsWhatAFullRenderDraws)
{
    struct Case {
        const char* name;
        int pen, factor;
        double tension;
        bool autoAmplitude;
        int amplitude;
        bool autoSegment;
    };
    const Case cases[] = {
        {"fractal, factor 1", PEN_FRACTAL, 1, 0.5, true, 10, false},
        {"fractal, factor 8, tension 0", PEN_FRACTAL, 8, 0.0, true, 10, false},
        {"fractal, tension 1, amplitude 40", PEN_FRACTAL, 5, 1.0, false, 40, false},
        {"fractal, auto segment", PEN_FRACTAL, 5, 0.5, true, 10, true},
        {"Bezier fractal, amplitude 25, auto segment", PEN_BEZIER_FRACTAL, 4, 0.3, false, 25, true},
    };
    const std::vector<PointF> outline = {PointF(kInner.X, kInner.Y), PointF(kInner.GetRight(), kInner.Y + 30),
                                         PointF(kInner.X + 120, kInner.GetBottom()), PointF(kInner.X, kInner.Y)};
    for (const Case& c : cases) {
        for (const ToolSubType tool : {TOOL_REGION, TOOL_ROAD}) {
            SCOPED_TRACE(std::string(c.name) + (tool == TOOL_REGION ? ", region" : ", road"));
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            CToolSettings* settings = Choose(tool, c.pen);
            settings->FractalFactor = c.factor;
            settings->FractalTension = c.tension;
            settings->AutoAmplitude = c.autoAmplitude;
            settings->FractalAmplitude = c.amplitude;
            settings->AutoSegment = c.autoSegment;
            const size_t points = tool == TOOL_REGION ? outline.size() : outline.size() - 1;
            for (size_t i = 0; i < points; ++i)
                Click(outline[i]);
            if (OfKind(tool == TOOL_REGION ? ITEM_REGION : ITEM_ROAD).empty())
                Click(outline[points - 1], wxMOUSE_BTN_RIGHT);
            Settle();
            ASSERT_EQ(OfKind(tool == TOOL_REGION ? ITEM_REGION : ITEM_ROAD).size(), 1u) << "the item is made";
            ExpectShownAndUndone(before, c.name);
            Menu(8023);
            ASSERT_TRUE(OfKind(tool == TOOL_REGION ? ITEM_REGION : ITEM_ROAD).empty());
        }
    }
}

// With "Fixed Size" on, one click places the shape at the set size in map pixels, whatever the
// zoom: its corner at the click, or its centre with "From Center" (a polygon on the circle whose
// diameter is the set height).
TEST_P(FollowingPens, AFixedSizeShapeIsPlacedByOneClickAtItsSetSize)
{
    const PointF at(kInner.X + 20, kInner.Y + 20);
    for (const PenCase& c : kPens) {
        if (c.pen != PEN_SHAPE)
            continue;
        for (const bool centred : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (centred ? ", from the centre" : ", from the corner"));
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            CToolSettings* settings = Choose(c.tool, c.pen);
            settings->ShapeKind = c.shape;
            settings->FixedSize = true;
            settings->FixedWidth = 120;
            settings->FixedHeight = 80;
            settings->FromCenter = centred;
            MoveTo(PointF(at.X + 10, at.Y + 10));
            Click(at);
            Settle();
            const std::vector<CItem*> made = OfKind(c.kind);
            ASSERT_EQ(made.size(), 1u) << "the click places the item";
            // the shape's line, without its stroke's width
            RectF bounds;
            made.front()->GetItemPath()->GetBounds(&bounds);
            if (c.shape == 2) {
                // a regular polygon on the circle whose diameter is the set height, centred on the
                // click or with the circle's box cornered there
                const PointF centre = centred ? at : PointF(at.X + 40, at.Y + 40);
                Gdiplus::GraphicsPath* path = made.front()->GetItemPath();
                std::vector<PointF> points(size_t(path->GetPointCount()));
                path->GetPathPoints(points.data(), INT(points.size()));
                ASSERT_FALSE(points.empty());
                for (const PointF& p : points)
                    EXPECT_NEAR(Distance(p, centre), 40, 1.5) << "a vertex on the circle: " << p.X << ", " << p.Y;
            } else {
                EXPECT_NEAR(bounds.Width, 120, 3) << "the set width";
                EXPECT_NEAR(bounds.Height, 80, 3) << "the set height";
                const PointF corner = centred ? PointF(at.X - 60, at.Y - 40) : at;
                EXPECT_LT(Distance(PointF(bounds.X, bounds.Y), corner), 3.0)
                    << "its corner: " << bounds.X << ", " << bounds.Y;
            }
            ExpectShownAndUndone(before, c.name);
            Menu(8023);
            ASSERT_TRUE(OfKind(c.kind).empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, FollowingPens, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? std::string("At100") : std::string("At150");
                         });

} // namespace
