// The feature tool's click: the jitter's draws and ranges, the angle restored after a stamp, the
// landmass (or room) that takes the feature, one undo step per drag stroke, and AddFeature's
// three callers' flags.
#include <cmath>
#include <cstdlib>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/uiaction.h>
#include "ViewTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImageList.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Gives every test a one-image art library in a temporary folder and an 800 x 600 map. SetUp
// doesn't open the view: each test calls StartTool, and the looping tests do so once per round,
// closing the round with MapViewFixture::TearDown() so that the folder and the library live on for
// the next one.
struct MapFeatureTool : MapViewFixture {
    void SetUp() override
    {
        folder = wxFileName::CreateTempFileName("vlt-feature-tool");
        // CreateTempFileName leaves a real file under the name it returns. It has to go before
        // Mkdir can make a folder of that name.
        wxRemoveFile(folder);
        const wxString images = folder + "/Set/Rocks";
        wxFileName::Mkdir(images, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage art(40, 20);
        art.SetRGB(wxRect(0, 0, 40, 20), 30, 120, 30);
        art.SaveFile(images + "/block.png", wxBITMAP_TYPE_PNG);
        // The image must already be on disk here, since the library takes its contents from the
        // folder.
        library.AddTileFolder(images);
        featureImages = &library;
        mapSize = wxSize(800, 600);
    }
    void TearDown() override
    {
        // The base closes the view first, while the library it was given and the artwork on disk
        // still exist. After a looping test this is a second call in a row, because the last round
        // has already made one.
        MapViewFixture::TearDown();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    // The feature tool in single placement at the panel's scale.
    void StartTool(double scale)
    {
        Open();
        GetViewHost().advancedSettings.centerZoomedOut = false;
        doc->m_defaultFeature.m_scale = scale;
        // Resets jitter, tool mode and pen, so nothing set in an earlier round carries over. Tests
        // must therefore change settings after StartTool, not before.
        settings() = CFeatureToolSettings();
        view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
        Pump(30);
    }
    CFeatureToolSettings& settings() { return GetViewHost().tools.feature; }
    CFeatureItem* Temp() { return view->GetFeatureToolItem(); }
    // Holds the base landmass's own features. Stamps that went to an island or a room don't appear
    // here, so tests with those look into their lists as well.
    std::vector<CItem*>& Features() { return base->lists[ITEM_FEATURE]; }
    // Needs at least one feature on the base landmass, as back() on an empty vector is undefined.
    CFeatureItem* LastFeature() { return static_cast<CFeatureItem*>(Features().back()); }
    // Calls the press handler directly with exact map coordinates. No window event is involved and
    // no release follows, so a test that needs the end of a press calls ProcessFeatureToolLUp
    // itself or uses the real mouse.
    void Click(PointF map) { view->ProcessFeatureToolLDown(map, Temp(), &settings()); }

    // Appends a rectangular landmass to the document's list and returns it for inspection; the
    // tests never delete it. The base landmass has index 0, so the first island added is the one
    // GetFeatureLandmass reports as 1.
    CLandmassItem* AddIsland(RectF rect)
    {
        auto* landmass = new CLandmassItem();
        landtest::SetRectCoast(*landmass, rect);
        landmass->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(landmass);
        return landmass;
    }

    // The window point that shows the map point.
    wxPoint At(PointF map)
    {
        // Inverts ViewToMapCoordinates: the map point at the window's corner is subtracted, then
        // the rest is scaled by the zoom. With the corner at (0, 0) and a zoom of 0.5, map point
        // (300, 200) gives window point (150, 100). Rounding to whole pixels can shift a point by
        // up to half a pixel.
        const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
        const double z = view->GetZoom();
        return wxPoint(int(std::lround((map.X - origin.X) * z)), int(std::lround((map.Y - origin.Y) * z)));
    }
    void RealClick(PointF map)
    {
        wxUIActionSimulator sim;
        window->SetFocus();
        // The simulator works in screen coordinates. The move is pumped through before the click,
        // so the view has handled the motion by the time the press arrives.
        sim.MouseMove(window->ClientToScreen(At(map)));
        Pump(60);
        sim.MouseClick();
        Pump(80);
    }

    wxString folder;
    CTileImageList library;
};

TEST_F(MapFeatureTool, WithoutJitterEveryStampHasThePanelsScaleFlipsAndAngle)
{
    StartTool(1.5);
    CFeatureProperties record = Temp()->GetFeatureProperties();
    record.m_flipH = true;
    record.m_flipV = false;
    record.m_flags |= CFeatureProperties::FLAG_FLIP_H | CFeatureProperties::FLAG_FLIP_V;
    Temp()->SetProperties(&record);
    Temp()->SetRotationAngle(30.0);
    // With jitter off the result must not depend on the random sequence; the fixed seed makes a
    // failure repeatable.
    std::srand(3);
    for (int i = 0; i < 4; ++i) {
        Click(PointF(100.0f + 120.0f * float(i), 200.0f));
        ASSERT_EQ(size_t(i + 1), Features().size());
        CFeatureItem* stamped = LastFeature();
        EXPECT_DOUBLE_EQ(1.5, stamped->properties.m_scale);
        EXPECT_TRUE(stamped->properties.m_flipH);
        EXPECT_FALSE(stamped->properties.m_flipV);
        EXPECT_DOUBLE_EQ(30.0, stamped->GetRotationAngle());
        // centred on the click
        const PointF centre = stamped->FindCentroid(nullptr);
        EXPECT_NEAR(100.0 + 120.0 * i, centre.X, 1e-3);
        EXPECT_NEAR(200.0, centre.Y, 1e-3);
    }
}

TEST_F(MapFeatureTool, FullJitterSpreadsScaleAndAngleAndKeepsTheScaleInThePanelsRange)
{
    struct Row {
        double base;
        double low, high;  // the range the stamped scales must keep
    };
    // The jitter reaches 0.5 either side of the base, cut to 0.05 and 8.0. Base 1.0 keeps its full
    // range, 0.05 would reach down to -0.45 and is held at 0.05, and 8.0 would reach 8.5 and is
    // held at 8.0.
    const Row rows[] = {{1.0, 0.5, 1.5}, {0.05, 0.05, 0.55}, {8.0, 7.5, 8.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.base);
        StartTool(row.base);
        settings().JitterSize = 100;
        settings().JitterRotation = 100;
        Temp()->SetRotationAngle(30.0);
        // the draws of each click: scale, then rotation (flip jitter off)
        std::srand(17);
        std::vector<double> scales, angles;
        for (int i = 0; i < 60; ++i) {
            // The declarators are evaluated left to right, so u takes the scale's draw and v the
            // angle's. Swapping them would pair every expected value with the wrong number.
            const double u = std::rand() / 2147483647.0, v = std::rand() / 2147483647.0;
            scales.push_back(std::min(8.0, std::max(0.05, row.base + u - 0.5)));
            // The jitter turns by up to 180 degrees either way. fmod keeps the sign of its
            // argument, so 360 is added first: v = 0 gives 30 - 180 + 360 = 210 rather than -150,
            // and v = 0.25 gives 300.
            angles.push_back(std::fmod(30.0 + 360.0 * v - 180.0 + 360.0, 360.0));
        }
        // Replays the sequence the predictions were made from. Each click must take exactly two
        // numbers, or all later stamps would miss their predicted values.
        std::srand(17);
        double lowest = 100.0, highest = 0.0;
        for (int i = 0; i < 60; ++i) {
            // Lays the clicks out in ten columns and six rows within the map; i = 37 lands on
            // (540, 290).
            Click(PointF(50.0f + float(i % 10) * 70.0f, 50.0f + float(i / 10) * 80.0f));
            ASSERT_EQ(size_t(i + 1), Features().size());
            const double scale = LastFeature()->properties.m_scale;
            EXPECT_NEAR(scales[size_t(i)], scale, 1e-12);
            EXPECT_NEAR(angles[size_t(i)], LastFeature()->GetRotationAngle(), 1e-9);
            EXPECT_GE(scale, row.low);
            EXPECT_LE(scale, row.high);
            lowest = std::min(lowest, scale);
            highest = std::max(highest, scale);
            // the jitter never accumulates on the tool's feature
            EXPECT_DOUBLE_EQ(30.0, Temp()->GetRotationAngle());
        }
        // spread over the range (60 uniform draws), clamped at the panel's ends
        EXPECT_LT(lowest, row.low + 0.15);
        // For base 0.05 this needs a scale above 0.4, that is a draw above 0.85. The seed is
        // fixed, so the outcome doesn't vary from run to run.
        EXPECT_GT(highest, row.high - 0.15);
        MapViewFixture::TearDown();
    }
}

TEST_F(MapFeatureTool, FlipJitterDrawsALowBitAfterTheAngle)
{
    StartTool(1.0);
    settings().JitterFlipX = settings().JitterFlipY = true;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::srand(seed);
        // Skips the scale and angle draws, which are taken even though both of those jitters are
        // off here.
        std::rand();
        std::rand();
        const bool h = (std::rand() & 1) != 0, v = (std::rand() & 1) != 0;
        // Reads the fifth number ahead of time. If rand() returns it right after the click, the
        // stamp used four draws, no more and no fewer.
        const int next = std::rand();
        std::srand(seed);
        Click(PointF(100.0f + 80.0f * float(seed), 300.0f));
        EXPECT_EQ(h, LastFeature()->properties.m_flipH) << seed;
        EXPECT_EQ(v, LastFeature()->properties.m_flipV) << seed;
        EXPECT_EQ(next, std::rand()) << "four draws per stamp";
    }
}

TEST_F(MapFeatureTool, ARealClickStampsAndLeavesTheToolsAngleAsItWas)
{
    StartTool(1.0);
    settings().JitterRotation = 100;
    Temp()->SetRotationAngle(250.0);
    const PointF at(300, 200);
    std::srand(23);
    // Drops the scale's draw; the angle uses the second number.
    std::rand();
    const double v = std::rand() / 2147483647.0;
    std::srand(23);
    RealClick(at);
    ASSERT_EQ(1u, Features().size());
    // No extra 360 is needed here, because 250 - 180 is already positive: v = 0.9 gives 394, which
    // wraps to 34.
    EXPECT_NEAR(std::fmod(250.0 + 360.0 * v - 180.0, 360.0), LastFeature()->GetRotationAngle(), 1e-9);
    EXPECT_DOUBLE_EQ(250.0, Temp()->GetRotationAngle());
    const PointF centre = LastFeature()->FindCentroid(nullptr);
    // The mouse can only hit whole pixels, so the centre may differ slightly from the requested
    // map point.
    EXPECT_NEAR(at.X, centre.X, 1.0);
    EXPECT_NEAR(at.Y, centre.Y, 1.0);
    // the stamp shows where it was clicked, turned or not (the select tool draws no preview)
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels();
    const wxPoint p = At(at);
    // The colour is the artwork's own 30, 120, 30 from SetUp, written in hex.
    EXPECT_TRUE(Near(shown, p.x, p.y, 0x1E781E)) << Describe(shown, p.x, p.y);
    // a click records no step of its own: the release does
    EXPECT_EQ("Undo Add Feature", doc->GetUndoString());
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
}

TEST_F(MapFeatureTool, AClickInARoomOnTheBaseLandmassGoesIntoTheRoom)
{
    StartTool(1.0);
    CItem* roomItem = AddChild(ITEM_CLOSED_AREA, RectF(100, 100, 200, 150));
    auto* room = dynamic_cast<CParentItem*>(roomItem);
    ASSERT_NE(nullptr, room);
    // an island over the room: without the room rule the island would take the feature
    CLandmassItem* island = AddIsland(RectF(50, 50, 500, 400));
    base->PreRenderCombined(false, wxString(), RectF(), false);
    island->PreRenderCombined(false, wxString(), RectF(), false);
    view->OnUpdate(nullptr, nullptr);
    Pump(30);

    // The point lies in the room (100 to 300 by 100 to 250) and also on the island (50 to 550 by
    // 50 to 450), so the two rules compete.
    RealClick(PointF(200, 170));
    EXPECT_EQ(1u, room->GetItemArrayForItem(ITEM_FEATURE)->size());
    EXPECT_TRUE(island->lists[ITEM_FEATURE].empty());
    EXPECT_TRUE(Features().empty());
    // The room belongs to the base landmass, so the stroke's landmass stays 0 although the island
    // covers the click.
    EXPECT_EQ(0, view->GetFeatureLandmass());

    // beside the room, on the island: the island takes it and becomes the stroke's landmass
    RealClick(PointF(450, 300));
    EXPECT_EQ(1u, island->lists[ITEM_FEATURE].size());
    EXPECT_EQ(1u, room->GetItemArrayForItem(ITEM_FEATURE)->size());
    EXPECT_EQ(1, view->GetFeatureLandmass());
    // and off every island: the base landmass
    RealClick(PointF(25, 300));
    EXPECT_EQ(1u, Features().size());
    EXPECT_EQ(0, view->GetFeatureLandmass());
}

TEST_F(MapFeatureTool, ADragStrokeRecordsOneStepAtTheRelease)
{
    StartTool(1.0);
    settings().JitterSize = 30;
    settings().JitterRotation = 20;
    std::srand(5);
    wxUIActionSimulator sim;
    window->SetFocus();
    sim.MouseMove(window->ClientToScreen(At(PointF(100, 300))));
    Pump(60);
    sim.MouseDown();
    Pump(60);
    for (int x = 120; x <= 400; x += 20) {
        sim.MouseMove(window->ClientToScreen(At(PointF(float(x), 300))));
        Pump(30);
        EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "no step while the button is held";
    }
    sim.MouseUp();
    Pump(80);
    EXPECT_GE(Features().size(), 3u);
    EXPECT_TRUE(view->GetPlacedFeatureRects().empty());
    EXPECT_EQ("Undo Add Feature", doc->GetUndoString());
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step for the stroke";
}

TEST_F(MapFeatureTool, AddFeatureFollowsItsCallersFlags)
{
    struct Row {
        const char* caller;
        bool choose, undo, advance;
        bool combined;
        // With choose off, AddFeature keeps to this landmass and refuses a feature that lies
        // elsewhere; with choose on, it picks the landmass under the feature and stores that
        // instead.
        int landmassBefore;     // the stroke's landmass when AddFeature is called
        bool inserted;
        wxEventType layersEvent;
        const char* undoString;  // empty: no step
    };
    const Row rows[] = {
        {"click", true, false, true, false, 0, true, UWM_LAYERS_ADD_ITEM_NO_UPDATE, ""},
        {"drag in its landmass", false, false, true, false, 1, true, UWM_LAYERS_ADD_ITEM_NO_UPDATE, ""},
        {"drag out of its landmass", false, false, true, false, 0, false, 0, ""},
        {"colligate", true, true, false, true, 0, true, UWM_LAYERS_ADD_ITEM, "Undo Colligate Feature"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caller);
        StartTool(1.0);
        settings().ListMode = FEATURE_LIST_MODE_RANDOM;
        CLandmassItem* island = AddIsland(RectF(300, 200, 300, 200));
        // the stroke's landmass as the caller left it
        CFeatureItem chooser;
        // A throwaway feature sets the stroke's landmass through AddFeature itself: (400, 300) is
        // on the island and gives 1, (50, 50) is on the base and gives 0. It is really inserted,
        // so the counts below are taken afterwards, and its queued events are pumped out before
        // the recorder is cleared.
        chooser.SetSize(PointF(40, 20));
        chooser.SetPosition(row.landmassBefore == 1 ? PointF(400, 300) : PointF(50, 50), false);
        view->AddFeature(&chooser, true, false, false);
        ASSERT_EQ(row.landmassBefore, view->GetFeatureLandmass());
        Pump();
        recorder.types.clear();
        recorder.ints.clear();
        const size_t islandBefore = island->lists[ITEM_FEATURE].size();
        const int singles = view->GetFeatureCount(), groups = view->GetCombinedFeatureCount();

        CFeatureItem feature;
        feature.SetSize(PointF(40, 20));
        if (row.combined) {
            feature.SetFeatureType(FEATURE_TYPE_COMBINED);
            CFeatureProperties member;
            feature.AddToCombined(PointF(420, 290), 0.0, &member);
            feature.AddToCombined(PointF(460, 290), 0.0, &member);
            // Two 40 x 20 members side by side, at x 420 and 460, make a group 80 wide.
            feature.SetSize(PointF(80, 20));
        }
        feature.SetPosition(PointF(420, 290), false);
        feature.properties.m_name.SetName("stamp");
        // A valid starting point makes the clearing visible: the last check of the round looks at
        // whether it survived.
        feature.startingPoint = PointF(7, 7);
        CItem* added = view->AddFeature(&feature, row.choose, row.undo, row.advance);

        EXPECT_EQ(row.inserted, added != nullptr);
        EXPECT_EQ(islandBefore + (row.inserted ? 1u : 0u), island->lists[ITEM_FEATURE].size());
        EXPECT_EQ(singles + (row.inserted && !row.combined ? 1 : 0), view->GetFeatureCount());
        EXPECT_EQ(groups + (row.inserted && row.combined ? 1 : 0), view->GetCombinedFeatureCount());
        if (row.choose) {
            EXPECT_EQ(1, view->GetFeatureLandmass());
        }
        // sent at once, before any queued event is handled
        EXPECT_EQ(row.inserted ? 1 : 0, recorder.Count(UWM_TOOL_SELECTION));
        // The request to advance follows the flag alone. It is sent for the refused feature too,
        // where nothing was inserted.
        EXPECT_EQ(row.advance ? 1 : 0, recorder.Count(UWM_ADVANCE_FEATURE_LIST));
        if (row.advance) {
            const auto at = std::find(recorder.types.begin(), recorder.types.end(), UWM_ADVANCE_FEATURE_LIST);
            // The recorder's two lists run in parallel, so the position of the event's type also
            // finds its integer, here the list mode.
            EXPECT_EQ(int(FEATURE_LIST_MODE_RANDOM), recorder.ints[size_t(at - recorder.types.begin())]);
        }
        // The layers events are queued, not sent directly: none may have arrived before Pump, and
        // the matching one must arrive after it.
        EXPECT_EQ(0, recorder.Count(UWM_LAYERS_ADD_ITEM) + recorder.Count(UWM_LAYERS_ADD_ITEM_NO_UPDATE));
        Pump();
        EXPECT_EQ(row.layersEvent == UWM_LAYERS_ADD_ITEM ? 1 : 0, recorder.Count(UWM_LAYERS_ADD_ITEM));
        EXPECT_EQ(row.layersEvent == UWM_LAYERS_ADD_ITEM_NO_UPDATE ? 1 : 0,
                  recorder.Count(UWM_LAYERS_ADD_ITEM_NO_UPDATE));
        if (*row.undoString != '\0')
            EXPECT_EQ(row.undoString, doc->GetUndoString());
        else
            EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
        // a single feature is cleared for the next placement, a combined one and a refused one not
        const bool cleared = row.inserted && !row.combined;
        EXPECT_EQ(cleared, !feature.IsStartingPointValid());
        MapViewFixture::TearDown();
    }
}

TEST_F(MapFeatureTool, ARegionOutlineClosesOnItsStartWithTheLinePenOnly)
{
    for (MapPenType pen : {PEN_LINE, PEN_BEZIER}) {
        SCOPED_TRACE(int(pen));
        StartTool(1.0);
        settings().ToolMode = FEATURE_TOOL_FILL_PATH;
        settings().PenType = pen;
        for (PointF p : {PointF(100, 100), PointF(250, 100), PointF(250, 220)}) {
            Click(p);
            if (pen == PEN_BEZIER) {
                view->ProcessFeatureToolLUp(p, Temp(), &settings());  // the release ends the curve
                // ReleaseMouse may only be called by a window that holds the capture, hence the
                // test first.
                if (window->HasCapture())
                    window->ReleaseMouse();
            }
        }
        EXPECT_EQ(FEATURE_TYPE_FILL, Temp()->GetFeatureType());
        const int points = Temp()->GetNumberPoints();
        EXPECT_GE(points, 3);
        Pump();
        recorder.types.clear();
        // One unit off the start at (100, 100): closing needs a click near the start, not an exact
        // hit.
        Click(PointF(101, 100));  // on the start point
        Pump();
        if (pen == PEN_LINE) {
            EXPECT_FALSE(Temp()->IsStartingPointValid()) << "finished and emptied";
            EXPECT_EQ(1, recorder.Count(UWM_TOOL_SELECTION));
        } else {
            // the press starts a curve segment to the start point; the release ends it
            EXPECT_TRUE(Temp()->IsStartingPointValid());
            // The press is held in bezierPoints and adds no point to the outline yet.
            EXPECT_EQ(points, Temp()->GetNumberPoints());
            EXPECT_FLOAT_EQ(101.0f, Temp()->bezierPoints[1].X);
            EXPECT_EQ(0, recorder.Count(UWM_TOOL_SELECTION));
            EXPECT_TRUE(window->HasCapture()) << "the drag shapes the curve";
        }
        if (window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }
}

TEST_F(MapFeatureTool, AnAddedRegionFinishesOnceItComesBackIntoTheFeatureItStartedIn)
{
    for (int drawMode : {1, 0}) {
        SCOPED_TRACE(drawMode);
        StartTool(5.0);
        Click(PointF(200, 200));  // a 200 x 100 feature over (100, 150) to (300, 250)
        ASSERT_EQ(1u, Features().size());
        base->PreRenderCombined(false, wxString(), RectF(), false);
        settings().ToolMode = FEATURE_TOOL_FILL_PATH;
        settings().PenType = PEN_LINE;
        settings().DrawMode = drawMode;
        for (PointF p : {PointF(150, 200), PointF(400, 200), PointF(400, 320)})
            Click(p);
        EXPECT_TRUE(Temp()->IsStartingPointValid()) << "outside the feature: still drawing";
        Pump();
        recorder.types.clear();
        // About 112 units from the start at (150, 200), so it is the feature underneath that ends
        // the region in draw mode 1, not a click near the start point. In draw mode 0 the same
        // click leaves the outline open.
        Click(PointF(260, 220));  // back inside the feature
        Pump();
        EXPECT_EQ(drawMode == 1, !Temp()->IsStartingPointValid());
        EXPECT_EQ(drawMode == 1 ? 1 : 0, recorder.Count(UWM_TOOL_SELECTION));
        MapViewFixture::TearDown();
    }
}

TEST_F(MapFeatureTool, APathIgnoresClicksOutsideTheLandmassOfItsStart)
{
    StartTool(1.0);
    AddIsland(RectF(300, 200, 300, 200));
    settings().ToolMode = FEATURE_TOOL_ALONG_PATH;
    settings().PenType = PEN_LINE;
    Click(PointF(400, 300));
    EXPECT_EQ(FEATURE_TYPE_PATH, Temp()->GetFeatureType());
    const PointF start = Temp()->GetStartingPoint();
    EXPECT_FLOAT_EQ(400.0f, start.X);
    const int points = Temp()->GetNumberPoints();
    // The click is dropped without ending the path: the next one on the island still adds exactly
    // one point.
    Click(PointF(100, 100));  // off the island
    EXPECT_EQ(points, Temp()->GetNumberPoints());
    Click(PointF(500, 300));
    EXPECT_EQ(points + 1, Temp()->GetNumberPoints());
    EXPECT_TRUE(Features().empty());
}

TEST_F(MapFeatureTool, MissingArtworkStillStampsAndNoArtworkDoesNothing)
{
    StartTool(1.0);
    // The entry still names a file, so the tool counts as having artwork. Only the empty entry set
    // further down makes a click do nothing.
    doc->m_defaultFeature.m_image.fileName = "missing.png";
    Click(PointF(200, 200));
    ASSERT_EQ(1u, Features().size());
    // the stand-in square of missing artwork, centred on the click
    EXPECT_FLOAT_EQ(64.0f, LastFeature()->GetSize().X);
    EXPECT_FLOAT_EQ(64.0f, LastFeature()->GetSize().Y);
    const RectF box = LastFeature()->GetBounds(false);
    // Half of 64 to the left of and above the click: 200 - 32 = 168.
    EXPECT_FLOAT_EQ(168.0f, box.X);
    EXPECT_FLOAT_EQ(168.0f, box.Y);
    EXPECT_FLOAT_EQ(64.0f, box.Width);
    EXPECT_FLOAT_EQ(64.0f, box.Height);
    doc->m_defaultFeature.m_image = CFeatureListEntry();
    Click(PointF(300, 200));
    EXPECT_EQ(1u, Features().size());
}

} // namespace
