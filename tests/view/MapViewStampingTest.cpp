// Stamping with the feature tool: the single, tiling, brick and scatter grids, the jitter's
// draws, the release's one undo step, and a real drag under the display.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ViewTestSupport.h"
#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImageList.h"

namespace Gdiplus {
// Compares the four floats exactly, with no tolerance, so an expected rectangle must be the very
// value the view computes, and one holding a NaN does not even equal itself. It sits in namespace
// Gdiplus because the GoogleTest macros find it there by argument-dependent lookup.
inline bool operator==(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}
// GoogleTest picks this up by the same lookup, so a failed comparison prints position and size
// instead of raw bytes.
inline void PrintTo(const RectF& r, std::ostream* out)
{
    *out << "(" << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height << ")";
}
} // namespace Gdiplus

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The artwork folder lasts for a whole test, while the map and view may be opened and torn down
// several times within it.
struct MapStamping : MapViewFixture {
    // Prepares the artwork and map size but opens nothing. Each test calls Open itself or through
    // StartStamping, so a test can run several maps over the same artwork.
    void SetUp() override
    {
        // CreateTempFileName reserves its name by creating a file, which has to go before a
        // directory can take the same path.
        folder = wxFileName::CreateTempFileName("vlt-stamp");
        wxRemoveFile(folder);
        const wxString images = folder + "/Set/Rocks";
        wxFileName::Mkdir(images, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // SetUp runs once per test but wxImage keeps its handlers for the whole process, so the
        // handler is added when none is registered yet. wxImage takes ownership of it, and
        // SaveFile below needs it to write a PNG.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        // The 40 x 20 art is the unit behind the expected rectangles: at scale 1 and 100 percent
        // spacing a grid cell is 40 wide and 20 high.
        wxImage art(40, 20);
        art.SetRGB(wxRect(0, 0, 40, 20), 30, 120, 30);
        art.SaveFile(images + "/block.png", wxBITMAP_TYPE_PNG);
        library.AddTileFolder(images);
        featureImages = &library;
        mapSize = wxSize(800, 600);
    }
    // The fixture is torn down before the folder is deleted, so the files stay in place as long as
    // the map does. Loops that need a fresh map call MapViewFixture::TearDown directly, because
    // this override would also remove the artwork.
    void TearDown() override
    {
        MapViewFixture::TearDown();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    // The feature tool in a placement type, and the first feature pressed at (120, 110): R0 is
    // (100, 100, 40 x 20).
    void StartStamping(FeatureToolMode mode)
    {
        Open();
        // Scale 1 keeps the art's own size, and the press centres it on the pointer: 120 - 20 =
        // 100 and 110 - 10 = 100.
        doc->m_defaultFeature.m_scale = 1.0;
        settings().ToolMode = mode;
        view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
        view->ProcessFeatureToolLDown(PointF(120, 110), view->GetFeatureToolItem(), &settings());
        // A failing ASSERT returns from this helper, not from the test that called it. The helper
        // has to return void for the macro to compile.
        ASSERT_EQ(1u, view->GetPlacedFeatureRects().size());
        ASSERT_EQ(RectF(100, 100, 40, 20), view->GetPlacedFeatureRects()[0]);
    }
    // Returns a reference into the view host, so a test can change spacing or jitter in the middle
    // of a stamping and the next drag sees it.
    CFeatureToolSettings& settings() { return GetViewHost().tools.feature; }
    // This is the base landmass's own list. Stamps that land in a room are kept in the room's list
    // and do not show up here.
    std::vector<CItem*>& Features() { return base->lists[ITEM_FEATURE]; }
    // The rectangle the last attempt placed, or an empty one when it placed nothing.
    RectF Attempt(PointF pointer, void (CVLTView::*drag)(PointF))
    {
        // The drag methods are called for their effect, so success is read from the growth of the
        // placed list. A rejected attempt leaves the count alone and gives the all-zero rectangle,
        // which equals an expected value of RectF() or {}.
        const size_t before = view->GetPlacedFeatureRects().size();
        (view.get()->*drag)(pointer);
        if (view->GetPlacedFeatureRects().size() == before)
            return RectF();
        return view->GetPlacedFeatureRects().back();
    }

    wxString folder;
    CTileImageList library;
};

TEST_F(MapStamping, TilingAndBrickingSnapToTheFirstFeaturesGrid)
{
    // One drag on a fresh map: the grid type, where the pointer goes, and the cell that must be
    // filled.
    struct Row {
        FeatureToolMode mode;
        PointF pointer;
        RectF expected;  // empty: nothing placed
    };
    // Cells are counted from R0 and rounded down, not towards zero. For x = -55, (-55 - 100) / 40
    // = -3.875 gives column -4 and 100 - 160 = -60, where truncation would give -20. The bricking
    // rows fit a column chosen before the half-cell shift: x = 120 on an odd row is in column 0,
    // at 100, which then moves 20 left to 80.
    const Row rows[] = {
        {FEATURE_TOOL_TILE, {185, 105}, {180, 100, 40, 20}},
        {FEATURE_TOOL_TILE, {125, 112}, {}},                  // inside R0's cell
        {FEATURE_TOOL_TILE, {120, 135}, {100, 120, 40, 20}},  // the row below
        {FEATURE_TOOL_TILE, {-55, 105}, {-60, 100, 40, 20}},  // negative coordinates
        {FEATURE_TOOL_TILE, {120, 55}, {100, 40, 40, 20}},
        {FEATURE_TOOL_BRICK, {120, 130}, {80, 120, 40, 20}},  // odd row: half a cell over
        {FEATURE_TOOL_BRICK, {160, 108}, {140, 100, 40, 20}}, // even row: as tiling
        {FEATURE_TOOL_BRICK, {120, 90}, {80, 80, 40, 20}},    // negative odd row
        {FEATURE_TOOL_BRICK, {110, 105}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << int(row.mode) << " at " << row.pointer.X << "," << row.pointer.Y);
        StartStamping(row.mode);
        auto drag = row.mode == FEATURE_TOOL_TILE ? &CVLTView::AddFeatureTilingDrag : &CVLTView::AddFeatureBrickingDrag;
        EXPECT_EQ(row.expected, Attempt(row.pointer, drag));
        // The press itself leaves one feature, so a rejected drag keeps the count at 1 and an
        // accepted one makes it 2.
        EXPECT_EQ(row.expected.IsEmptyArea() ? 1u : 2u, Features().size());
        // The stamping is released and the map closed so that the next row starts from a single
        // R0. The base class version is called because the artwork folder must survive. After the
        // last row GoogleTest runs the fixture's TearDown as well, so the base teardown has to
        // cope with being called twice.
        view->ProcessFeatureToolLUp(row.pointer, view->GetFeatureToolItem(), &settings());
        MapViewFixture::TearDown();
    }
}

TEST_F(MapStamping, SpacingWidensTheCellsAndSingleKeepsItsDistance)
{
    // Spacing is a percentage of the first feature's size: 150 percent of 40 gives the cells of
    // 60. It is set after the press, so it takes effect on a stamping already under way.
    StartStamping(FEATURE_TOOL_TILE);
    settings().HorzSpacing = 150;
    // cells of 60: columns at 160 and 220, a gap of 20 between the features
    EXPECT_EQ(RectF(160, 100, 40, 20), Attempt(PointF(165, 110), &CVLTView::AddFeatureTilingDrag));
    // (185 - 100) / 60 rounds down to column 1 again, whose cell at 160 was filled by the attempt
    // before, so nothing is placed.
    EXPECT_EQ(RectF(), Attempt(PointF(185, 110), &CVLTView::AddFeatureTilingDrag));
    EXPECT_EQ(RectF(220, 100, 40, 20), Attempt(PointF(225, 110), &CVLTView::AddFeatureTilingDrag));

    settings().ToolMode = FEATURE_TOOL_SINGLE;
    settings().HorzSpacing = 100;
    // The release empties the placed list and the press starts a new stamping with the same R0,
    // now in single mode and at 100 percent.
    view->ProcessFeatureToolLUp(PointF(), view->GetFeatureToolItem(), &settings());
    view->ProcessFeatureToolLDown(PointF(120, 110), view->GetFeatureToolItem(), &settings());
    // centred on the pointer; touching is allowed, overlapping is not
    EXPECT_EQ(RectF(), Attempt(PointF(159, 110), &CVLTView::AddFeatureSingleDrag));
    // At 159 the rectangle would start at 139 and cut one pixel into R0, which ends at 140; at 160
    // it starts exactly there. The stamp left at (160, 100) by the first stamping lies under this
    // one and does not block it, since the distance is kept only within the current stamping.
    EXPECT_EQ(RectF(140, 100, 40, 20), Attempt(PointF(160, 110), &CVLTView::AddFeatureSingleDrag));
}

TEST_F(MapStamping, RejectedAttemptConsumesTheJitterAndKeepsTheAngle)
{
    StartStamping(FEATURE_TOOL_TILE);
    settings().JitterSize = 50;
    settings().JitterRotation = 50;
    CFeatureItem* feature = view->GetFeatureToolItem();
    feature->rotationAngle = 30.0;
    // The seed is played through twice, first here to learn the values and then by the view. The
    // third value is the one std::rand must return next if the attempt took exactly two draws.
    std::srand(11);
    const int scaleDraw = std::rand();
    std::rand();
    const int next = std::rand();
    std::srand(11);
    // (121, 111) is inside R0's own cell, so the attempt fails, but it has already used its draws.
    EXPECT_EQ(RectF(), Attempt(PointF(121, 111), &CVLTView::AddFeatureTilingDrag));
    EXPECT_EQ(next, std::rand()) << "the scale and angle draws were taken";
    EXPECT_DOUBLE_EQ(30.0, feature->GetRotationAngle());
    // The draw is mapped to -0.5..0.5 and multiplied by the jitter of 50 percent, so the scale
    // lies between 0.75 and 1.25. A rejected attempt leaves this new scale on the tool's feature,
    // while the angle of 30 stays.
    EXPECT_DOUBLE_EQ(1.0 + (scaleDraw / 2147483647.0 - 0.5) * 0.5, feature->properties.m_scale);
    // flips draw too when asked, after the angle
    settings().JitterFlipX = settings().JitterFlipY = true;
    // With both flips on, an attempt takes four draws: scale, angle and one for each flip. The
    // fifth value is therefore the first one left over.
    std::srand(5);
    for (int i = 0; i < 4; ++i)
        std::rand();
    const int fifth = std::rand();
    std::srand(5);
    Attempt(PointF(121, 111), &CVLTView::AddFeatureTilingDrag);
    EXPECT_EQ(fifth, std::rand());
}

TEST_F(MapStamping, ScatterStaysWithinOneFeatureOfTheGridAndNamesLaterAttempts)
{
    StartStamping(FEATURE_TOOL_SCATTER);
    // One drag call makes three attempts of four draws each, so twelve values are used whether or
    // not an attempt finds room.
    settings().Count = 3;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        // the draws of each attempt: scale, angle, then the two offsets
        std::srand(seed);
        std::vector<RectF> predicted;
        for (int i = 0; i < 3; ++i) {
            // These two values are the scale and angle draws. They are discarded, as the predicted
            // size stays 40 x 20, but they must be taken to keep the sequence in step.
            std::rand();
            std::rand();
            // Each variable's initializer is finished before the next begins, so u1 surely gets
            // the earlier draw. Two std::rand calls among the arguments of one function call would
            // have no fixed order.
            const double u1 = std::rand() / 2147483647.0, u2 = std::rand() / 2147483647.0;
            // the grid position of (185, 105) is (180, 100)
            predicted.emplace_back(std::floor(140.0 + 80.0 * u1), std::floor(80.0 + 40.0 * u2), 40.0f, 20.0f);
        }
        // The four seeds add to one stamping, so stamps from an earlier seed can block a later
        // one. Only the rectangles after this index belong to the present call.
        const int countBefore = view->GetFeatureCount();
        const size_t before = view->GetPlacedFeatureRects().size();
        std::srand(seed);
        view->AddFeatureRandomDrag(PointF(185, 105));
        const auto& rects = view->GetPlacedFeatureRects();
        size_t p = 0;
        // The placed rectangles must be a subsequence of the predicted ones. If the first attempt
        // was rejected, rects[before] is matched with predicted[1]. The index p only moves
        // forward, so a stamp out of order runs p off the end and fails the assertion.
        for (size_t i = before; i < rects.size(); ++i) {
            while (p < predicted.size() && !(predicted[p] == rects[i]))
                ++p;
            ASSERT_LT(p, predicted.size()) << "placed where no attempt aimed";
            // The offset reaches one feature size to either side of the grid position: 180 - 40 to
            // 180 + 40 across, and 100 - 20 to 100 + 20 down.
            EXPECT_GE(rects[i].X, 140.0f);
            EXPECT_LE(rects[i].X, 220.0f);
            EXPECT_GE(rects[i].Y, 80.0f);
            EXPECT_LE(rects[i].Y, 120.0f);
            // The feature belonging to rects[i] is found by lining up the two lists at their ends,
            // which works while each stamp is appended to the base's list.
            if (p > 0) {
                // named from the running count when the attempt is not the call's first
                CFeatureItem* added = static_cast<CFeatureItem*>(Features()[Features().size() - rects.size() + i]);
                EXPECT_TRUE(added->properties.m_name.GetName().StartsWith("Feature ")) << added->properties.m_name.GetName();
            }
            // Moves past the matched attempt so that one prediction cannot account for two stamps.
            ++p;
        }
        // The running count grows by the stamps placed, not by the three attempts made.
        EXPECT_EQ(countBefore + int(rects.size() - before), view->GetFeatureCount());
    }
}

TEST_F(MapStamping, ReleaseRecordsOneAddFeatureStepOverTheUnion)
{
    StartStamping(FEATURE_TOOL_TILE);
    Attempt(PointF(185, 105), &CVLTView::AddFeatureTilingDrag);
    Attempt(PointF(120, 135), &CVLTView::AddFeatureTilingDrag);
    ASSERT_EQ(3u, Features().size());
    // The layers events are posted, so the queue has to run before the recorder's counts mean
    // anything.
    Pump();
    EXPECT_EQ(0, recorder.Count(UWM_LAYERS_ADD_ITEM)) << "no refreshed entry per stamp";
    EXPECT_EQ(3, recorder.Count(UWM_LAYERS_ADD_ITEM_NO_UPDATE));
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "no step per stamp";

    // The release is what turns the press and both drags into one undo step. It also empties the
    // placed list and announces the end of the batch.
    view->ProcessFeatureToolLUp(PointF(120, 135), view->GetFeatureToolItem(), &settings());
    Pump();
    EXPECT_TRUE(view->GetPlacedFeatureRects().empty());
    EXPECT_EQ(1, recorder.Count(UWM_LAYERS_ADD_ITEM_NO_UPDATE_FINISHED));
    // The three stamps cover x from 100 to 220 and y from 100 to 140, a union of 120 x 40 at (100,
    // 100). One more pixel on each side gives the rectangle below.
    EXPECT_EQ("Undo Add Feature", doc->GetUndoString());
    // the document widens the step's rectangle by a pixel
    EXPECT_EQ(RectF(99, 99, 122, 42), doc->DocVarsGetPointer()->GetUndoRedoParams().dirty);
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step only";

    // a release without a stamping still records and posts
    view->ProcessFeatureToolLUp(PointF(), view->GetFeatureToolItem(), &settings());
    Pump();
    // With nothing placed the union is the zero rectangle at the origin, and the same widening
    // turns it into (-1, -1, 2 x 2).
    EXPECT_EQ(RectF(-1, -1, 2, 2), doc->DocVarsGetPointer()->GetUndoRedoParams().dirty);
    EXPECT_EQ(2, recorder.Count(UWM_LAYERS_ADD_ITEM_NO_UPDATE_FINISHED));
}

TEST_F(MapStamping, ArtworkThatCannotBeLoadedStampsNothing)
{
    StartStamping(FEATURE_TOOL_TILE);
    // The name is changed after a good press, so the stamping already has an R0 and only the
    // loading of the drag's artwork can fail.
    doc->m_defaultFeature.m_image.fileName = "missing.png";
    for (FeatureToolMode mode : {FEATURE_TOOL_SINGLE, FEATURE_TOOL_TILE, FEATURE_TOOL_BRICK, FEATURE_TOOL_SCATTER}) {
        settings().ToolMode = mode;
        // (300, 300) is well clear of R0, so an overlap cannot be the reason that nothing is
        // placed. Each of the four handlers is called in each of the four modes.
        view->AddFeatureSingleDrag(PointF(300, 300));
        view->AddFeatureTilingDrag(PointF(300, 300));
        view->AddFeatureBrickingDrag(PointF(300, 300));
        view->AddFeatureRandomDrag(PointF(300, 300));
    }
    EXPECT_EQ(1u, Features().size());
    // a first feature under a pixel gives cells of 0: skipped, no remainder by zero
    doc->m_defaultFeature.m_image.fileName = "block.png";
    view->ProcessFeatureToolLUp(PointF(), view->GetFeatureToolItem(), &settings());
    // At this scale the art measures 0.8 x 0.4, less than a whole pixel each way. The scale goes
    // back to 1 after the press, so the drags bring normal artwork to the tiny first cell.
    doc->m_defaultFeature.m_scale = 0.02;
    view->ProcessFeatureToolLDown(PointF(120, 110), view->GetFeatureToolItem(), &settings());
    doc->m_defaultFeature.m_scale = 1.0;
    // Either outcome of the tiny press is accepted. When it did place a rectangle, the drags
    // merely have to return; how many features they add is not checked.
    if (!view->GetPlacedFeatureRects().empty()) {
        settings().HorzSpacing = 50;
        settings().VertSpacing = 50;
        view->AddFeatureTilingDrag(PointF(300, 300));
        view->AddFeatureRandomDrag(PointF(300, 300));
    }
    // a press with missing artwork still stamps (the stand-in square with the missing-art hint);
    // the drag from it places nothing
    doc->m_defaultFeature.m_image.fileName = "missing.png";
    view->ProcessFeatureToolLUp(PointF(), view->GetFeatureToolItem(), &settings());
    // Counted afresh because the number of features added by the tiny press and its drags was left
    // open.
    const size_t count = Features().size();
    view->ProcessFeatureToolLDown(PointF(300, 300), view->GetFeatureToolItem(), &settings());
    view->AddFeatureTilingDrag(PointF(400, 300));
    EXPECT_EQ(count + 1, Features().size());
    ASSERT_EQ(1u, view->GetPlacedFeatureRects().size());
    // The square is 64 on a side and centred on the press: 300 - 32 = 268.
    EXPECT_EQ(RectF(268, 268, 64, 64), view->GetPlacedFeatureRects()[0]);
}

TEST_F(MapStamping, RealDragTilesAlongTheGridWithOneUndoStep)
{
    // StartStamping is not used here, because the press has to come from the simulated mouse and
    // pass through the window's own event handling.
    Open();
    doc->m_defaultFeature.m_scale = 1.0;
    settings().ToolMode = FEATURE_TOOL_TILE;
    view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
    Pump(60);
    wxUIActionSimulator sim;
    window->SetFocus();
    // The simulator takes screen coordinates, so each client position is converted first.
    sim.MouseMove(window->ClientToScreen(wxPoint(100, 100)));
    Pump(60);
    sim.MouseDown();
    Pump(60);
    // The steps of 10 are a quarter of a 40-wide cell, so the pointer stops several times in each
    // column it crosses. The repeats in a filled cell must add nothing.
    for (int x = 110; x <= 260; x += 10) {
        sim.MouseMove(window->ClientToScreen(wxPoint(x, 100)));
        Pump(30);
    }
    sim.MouseUp();
    Pump(80);
    // This is a lower bound because a window system may merge mouse moves. The exact columns are
    // checked by their spacing below.
    ASSERT_GE(Features().size(), 3u);
    const RectF first = Features().front()->GetRotatedBounds();
    for (CItem* item : Features()) {
        const RectF r = item->GetRotatedBounds();
        EXPECT_EQ(first.Y, r.Y);
        // Each stamp must lie a whole number of 40-wide cells from the first, on the same row.
        EXPECT_EQ(0, int(r.X - first.X) % 40) << r.X;
    }
    EXPECT_EQ("Undo Add Feature", doc->GetUndoString());
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
}

// The layers entries a drag sends, as text; the entries are freed here as the frame would.
struct EntryRecorder : wxEvtHandler {
    // The event's client data is a heap-allocated entry that the receiver owns, so it is described
    // and then deleted. Returning true marks each event as handled, so none travels on to another
    // handler.
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == UWM_LAYERS_ADD_ITEM_NO_UPDATE || event.GetEventType() == UWM_LAYERS_ADD_ITEM) {
            auto* entry = static_cast<CLayersItem*>(static_cast<wxCommandEvent&>(event).GetClientData());
            entries.push_back(Describe(*entry));
            delete entry;
        }
        return true;
    }
    // Turns an entry into text that outlives it and compares by value. The order is landmass,
    // parent position, parent type, item position, item type and name. The expected entries go
    // through the same function, so both sides are formatted alike.
    static std::string Describe(const CLayersItem& e)
    {
        std::ostringstream out;
        out << e.GetLandmassPosition() << "/" << e.GetParentPosition() << "/" << int(e.GetParentItemType()) << "/"
            << e.GetItemPosition() << "/" << int(e.GetItemType()) << " " << e.GetItemName().ToStdString();
        return out.str();
    }
    std::vector<std::string> entries;
};

// The parent as the view found it before it learnt a quicker way: every child of every landmass
// listed afresh, three levels down.
CItem* WalkedParent(std::vector<CLandmassItem*>& landmasses, CItem* item)
{
    // The child list is built anew at each call and returned by value; the range-for that receives
    // it keeps it alive for the length of its loop.
    auto childrenOf = [](CItem* parent) {
        std::vector<CItem*> children;
        parent->GetAllChildrenVector(&children);
        return children;
    };
    // The levels are landmass, child, grandchild and great-grandchild, and the first match ends
    // the search. Landmasses themselves are not compared with the item.
    for (CLandmassItem* landmass : landmasses)
        for (CItem* child : childrenOf(landmass)) {
            if (child == item)
                return landmass;
            for (CItem* grandchild : childrenOf(child)) {
                if (grandchild == item)
                    return child;
                for (CItem* great : childrenOf(grandchild))
                    if (great == item)
                        return grandchild;
            }
        }
    // Reached for a landmass, for an item outside the map and for one nested deeper than the three
    // levels.
    return nullptr;
}

// A drag's stamps are painted together, not one by one: the same stamps, entries, back buffer
// and window as when each stamp is painted at once, over seeded drags and the awkward ones.
TEST_F(MapStamping, ADragPaintedOnceShowsWhatPaintingEachStampShows)
{
    // What one run leaves behind. The expected entries are checked against the entries of the same
    // run, and the rest is used to compare the two runs.
    struct Outcome {
        std::vector<std::string> features, entries, expectedEntries;
        std::vector<std::uint8_t> backBuffer;
        std::vector<float> undoRect;
        wxImage shown, redrawn;
        bool waited = false;
    };
    struct Case {
        const char* name;
        std::vector<PointF> pointers;  // the press, then the moves
        FeaturePlacement placement = FEATURE_PLACEMENT_TOP;
        bool room = true;  // false: the map holds nothing but its base landmass
    };
    std::vector<Case> cases;
    {
        Case grid{"a grid over a room, jittered", {}};
        // Twelve columns 37 apart and five rows 23 apart: i = 13 gives (127, 103). Many of the
        // points fall on the room, so stamps go to the room's list as well as the base's.
        for (int i = 0; i < 60; ++i)
            grid.pointers.emplace_back(90.0f + float(i % 12) * 37.0f, 80.0f + float(i / 12) * 23.0f);
        cases.push_back(grid);
        // the stacking orders put each stamp first, or between the others it overlaps
        grid.name = "a grid over a room, each stamp at the bottom";
        // The cases are stored as copies, so the same grid object can be altered and pushed again.
        grid.placement = FEATURE_PLACEMENT_BOTTOM;
        cases.push_back(grid);
        grid.name = "a grid over a room, stacked by position";
        grid.placement = FEATURE_PLACEMENT_AUTO;
        // Narrows the columns from 37 to about 22 apart, so the stamps crowd together and their
        // stacking order shows.
        for (PointF& p : grid.pointers)
            p.X *= 0.6f;
        cases.push_back(grid);
        Case same{"the same point again and again", {}};
        // Four of every five moves repeat one point and the fifth goes 43 to the right, so most
        // attempts meet a cell that is already filled.
        for (int i = 0; i < 25; ++i)
            same.pointers.emplace_back(i % 5 == 4 ? 243.0f : 200.0f, 150.0f);
        cases.push_back(same);
        Case edges{"across the map's edges", {}};
        // The points lie a few pixels outside the 800 x 600 map, so stamps straddle its top,
        // bottom, left and right edges.
        for (float x = -40; x <= 840; x += 40) {
            edges.pointers.emplace_back(x, -8.0f);
            edges.pointers.emplace_back(x, 606.0f);
        }
        for (float y = 0; y <= 600; y += 50) {
            edges.pointers.emplace_back(-12.0f, y);
            edges.pointers.emplace_back(805.0f, y);
        }
        cases.push_back(edges);
        // Ordinary points are mixed with the far ones, so the region to repaint has to join stamps
        // near and far.
        cases.push_back({"huge coordinates", {PointF(120, 110), PointF(1.0e6f, 1.0e6f), PointF(-1.0e6f, -1.0e6f),
                                              PointF(3.0e7f, 200), PointF(160, 110), PointF(200, -2.0e7f)}});
        cases.push_back({"a press alone on an empty map", {PointF(300, 200)}, FEATURE_PLACEMENT_TOP, false});
        Case row{"a row on an empty map", {}, FEATURE_PLACEMENT_TOP, false};
        for (int i = 0; i < 30; ++i)
            row.pointers.emplace_back(40.0f + float(i) * 14.0f, 60.0f);
        cases.push_back(row);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcomes[2];
        // The first run paints before each new stamp and fills outcomes[0]; the second lets the
        // paints wait and fills outcomes[1].
        for (bool eachAtOnce : {true, false}) {
            Outcome& out = outcomes[eachAtOnce ? 0 : 1];
            Open();
            EntryRecorder entryLog;
            GetViewHost().frame = &entryLog;
            CItem* room = c.room ? AddChild(ITEM_CLOSED_AREA, RectF(150, 120, 200, 150)) : nullptr;
            base->PreRenderCombined(false, wxString(), RectF(), false);
            view->OnUpdate(nullptr, nullptr);
            Pump(30);
            doc->m_defaultFeature.m_scale = 1.0;
            settings().ToolMode = FEATURE_TOOL_TILE;
            settings().Placement = c.placement;
            // At 60 percent a 40-wide first stamp gives columns only 24 apart, so neighbours
            // overlap and the order of painting matters.
            settings().HorzSpacing = 60;
            settings().JitterSize = 40;
            settings().JitterRotation = 30;
            view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
            Pump(30);
            // the entry the full parent walk gives for each new stamp, when it is added
            std::vector<CItem*> noFeatures;
            // Points at the room's live list, so stamps added later are seen through it. Without a
            // room it points at an empty vector, and the loops over both lists need no special
            // case.
            std::vector<CItem*>* inRoom =
                room != nullptr ? dynamic_cast<CParentItem*>(room)->GetItemArrayForItem(ITEM_FEATURE) : &noFeatures;
            std::vector<CItem*> known;
            // Has to run straight after each stamp. A stamp placed at the bottom shifts the
            // positions of the others, so an index read later would differ from the one the entry
            // carried.
            auto noteNewStamps = [&] {
                for (std::vector<CItem*>* list : {&Features(), inRoom})
                    for (CItem* f : *list) {
                        if (std::find(known.begin(), known.end(), f) != known.end())
                            continue;
                        known.push_back(f);
                        CItem* parent = WalkedParent(doc->DocVarsGetPointer()->m_landmasses, f);
                        ASSERT_NE(nullptr, parent);
                        CLayersItem expected;
                        expected.SetLandmassPosition(0);
                        // An item directly on the landmass has parent position -1 and type
                        // ITEM_NONE. For one in the room, the parent position is the room's index
                        // on the base and the item position is counted within the room.
                        if (parent == base) {
                            expected.SetParentPosition(-1);
                            expected.SetParentItemType(ITEM_NONE);
                            expected.SetItemPosition(base->GetIndexFromList(f));
                        } else {
                            expected.SetParentPosition(base->GetIndexFromList(parent));
                            expected.SetParentItemType(parent->GetItemType());
                            expected.SetItemPosition(parent->GetIndexFromList(f));
                        }
                        expected.SetItemType(ITEM_FEATURE);
                        expected.SetItemName(static_cast<CFeatureItem*>(f)->properties.m_name.GetName());
                        out.expectedEntries.push_back(EntryRecorder::Describe(expected));
                    }
            };
            doc->CreateDocVarsBaseline(10);  // the room is part of the map the undo returns to
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            // Both runs start from the same seed and so draw the same jitter, which leaves the
            // moment of painting as the difference between them.
            std::srand(29);
            view->ProcessFeatureToolLDown(c.pointers.front(), view->GetFeatureToolItem(), &settings());
            noteNewStamps();
            for (size_t i = 1; i < c.pointers.size(); ++i) {
                if (eachAtOnce)
                    view->ShowDeferredPaint();  // what the window did before: a paint per stamp
                view->AddFeatureTilingDrag(c.pointers[i]);
                noteNewStamps();
            }
            if (eachAtOnce)
                view->ShowDeferredPaint();
            // Read before the release, which clears the region. A non-empty region here shows that
            // stamps were still waiting to be painted.
            out.waited = !view->GetDirtyBounds().IsEmptyArea();
            view->ProcessFeatureToolLUp(c.pointers.back(), view->GetFeatureToolItem(), &settings());
            if (!eachAtOnce) {
                EXPECT_TRUE(view->GetDirtyBounds().IsEmptyArea()) << "the release shows every stamp";
            }
            // a stamp off the window waits in the dirty region for the next paint when painted
            // alone: a paint of one visible pixel composes what is left
            view->AddToDirtyRegion(RectF(0, 0, 1, 1));
            view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
            out.backBuffer = BitmapBytes(view->GetViewBitmap());
            Pump();

            for (std::vector<CItem*>* list : {&Features(), inRoom})
                for (CItem* item : *list) {
                    auto* f = static_cast<CFeatureItem*>(item);
                    const RectF r = f->GetRotatedBounds();
                    std::ostringstream text;
                    // Nine significant digits are enough to tell any two different floats apart,
                    // so equal text means equal rectangles.
                    text.precision(9);
                    text << r.X << "," << r.Y << "," << r.Width << "," << r.Height << " " << f->GetRotationAngle() << " "
                         << f->properties.m_scale << " " << f->properties.m_flipH << f->properties.m_flipV << " "
                         << f->properties.m_name.GetName().ToStdString();
                    out.features.push_back(text.str());
                }
            out.entries = entryLog.entries;
            EXPECT_EQ(out.expectedEntries, out.entries);
            // The window is captured before and after a full repaint. A pixel the deferred paint
            // missed would be stale in the first image and correct in the second.
            out.shown = WindowPixels();
            view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
            out.redrawn = WindowPixels();
            // the release's one step takes the whole stamping back
            const RectF undone = doc->DocVarsGetPointer()->GetUndoRedoParams().dirty;
            out.undoRect = {undone.X, undone.Y, undone.Width, undone.Height};
            doc->DocVarsUndo();
            EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo did not restore the map";
            // The recorder is local to this pass of the loop, so the host must let go of it before
            // the teardown and before it is destroyed.
            GetViewHost().frame = nullptr;
            MapViewFixture::TearDown();
        }
        const Outcome &each = outcomes[0], &once = outcomes[1];
        // A press without moves is left out, since this check is about stamps added while
        // dragging.
        if (c.pointers.size() > 1) {
            EXPECT_TRUE(once.waited) << "the stamps waited for one paint";
        }
        EXPECT_EQ(each.features, once.features);
        EXPECT_EQ(each.undoRect, once.undoRect);
        EXPECT_EQ(each.entries, once.entries);
        // Two empty buffers would compare equal, so the comparison needs this check to mean
        // anything.
        EXPECT_FALSE(once.backBuffer.empty());
        EXPECT_TRUE(each.backBuffer == once.backBuffer) << "the composed map differs";
        ASSERT_TRUE(each.shown.IsOk() && once.shown.IsOk() && once.redrawn.IsOk());
        // wxImage stores three bytes per pixel, red, green and blue.
        const size_t bytes = size_t(once.shown.GetWidth()) * size_t(once.shown.GetHeight()) * 3;
        EXPECT_EQ(0, std::memcmp(each.shown.GetData(), once.shown.GetData(), bytes)) << "the window differs";
        EXPECT_EQ(0, std::memcmp(once.redrawn.GetData(), once.shown.GetData(), bytes)) << "a full repaint differs";
    }
}

// The overlap test of a long stamping asks an index for the rectangles that can overlap: the
// same answers as testing every placed rectangle, for candidates on, beside and between them,
// far away, degenerate, at each spacing and placement type.
TEST_F(MapStamping, IndexedOverlapTestAnswersAsTestingEveryRectangle)
{
    StartStamping(FEATURE_TOOL_SCATTER);
    // Strong jitter varies the size and angle of the stamps, so the index has to hold rectangles
    // of many different extents.
    settings().JitterSize = 80;
    settings().JitterRotation = 60;
    settings().Count = 3;
    std::srand(41);
    // Up to 1200 attempts are spread over and just beyond the map.
    for (int i = 0; i < 400; ++i)
        view->AddFeatureRandomDrag(PointF(float(std::rand() % 900) - 50.0f, float(std::rand() % 700) - 50.0f));
    // These put a few rectangles enormous distances from the rest, where an index based on
    // position is under most strain.
    for (PointF far : {PointF(1.0e6f, 1.0e6f), PointF(-1.0e6f, 40), PointF(3.0e7f, -3.0e7f), PointF(5.0e9f, 5.0e9f)})
        view->AddFeatureRandomDrag(far);
    const std::vector<RectF> placed = view->GetPlacedFeatureRects();
    ASSERT_GT(placed.size(), 200u);

    std::vector<RectF> candidates;
    // Every third placed rectangle yields 13 candidates: itself and three neighbours at each of
    // four distances.
    for (size_t i = 0; i < placed.size(); i += 3) {
        const RectF& R = placed[i];
        candidates.push_back(R);  // the same rectangle
        // The factor is the offset in widths or heights: 0.5 overlaps by half, 1 shares an edge,
        // 1.37 leaves a small uneven gap and 2 leaves a gap of one whole feature.
        for (float k : {0.5f, 1.0f, 1.37f, 2.0f}) {
            candidates.emplace_back(R.X + R.Width * k, R.Y, R.Width, R.Height);   // beside, edges shared at 1
            candidates.emplace_back(R.X, R.Y - R.Height * k, R.Width, R.Height);  // above
            candidates.emplace_back(R.X - R.Width * k, R.Y + R.Height * k, R.Width * 0.7f, R.Height * 1.3f);
        }
    }
    for (int i = 0; i < 600; ++i)
        candidates.emplace_back(float(std::rand() % 1000) - 100.0f, float(std::rand() % 800) - 100.0f,
                                float(1 + std::rand() % 90), float(1 + std::rand() % 90));
    // Infinities, NaNs and extreme values do not convert to a usable index position, yet both ways
    // of testing must still agree on them. For (3.0e38, 3.0e38) the right edge would be 4.0e38,
    // beyond the largest float.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (RectF odd : {RectF(1.0e7f, 1.0e7f, 40, 20), RectF(-1.0e20f, 5, 40, 20), RectF(3.0e38f, 3.0e38f, 1.0e38f, 1),
                      RectF(200, 200, 0, 0), RectF(0, 0, 1.0e9f, 1.0e9f), RectF(inf, 0, 40, 20), RectF(0, 0, inf, inf),
                      RectF(nan, 100, 40, 20), RectF(100, 100, nan, 20), RectF(-inf, -inf, inf, inf)})
        candidates.push_back(odd);

    int overlapping = 0, clear = 0;
    // Five spacings with four placement types make 20 passes over the candidates. The vertical
    // spacing runs the other way, 50 with 200 up to 200 with 50, so the two axes are seldom
    // treated alike.
    for (int spacing : {50, 73, 100, 150, 200})
        for (int placement = 0; placement <= 3; ++placement) {
            settings().HorzSpacing = spacing;
            settings().VertSpacing = 250 - spacing;
            for (const RectF& N : candidates) {
                // Passing true tests each placed rectangle in turn and serves as the reference.
                // The call without it goes through the index.
                const bool plain = view->PlacedFeatureOverlaps(N, placement, true);
                ASSERT_EQ(plain, view->PlacedFeatureOverlaps(N, placement))
                    << "spacing " << spacing << ", placement " << placement << ", candidate (" << N.X << ", " << N.Y
                    << ", " << N.Width << " x " << N.Height << ")";
                (plain ? overlapping : clear) += 1;
            }
        }
    // Requires both answers to occur often, so the agreement is not that of a test which always
    // says the same.
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(clear, 1000);
}

// The parent lookup against the walk over every list, for items at each depth, in a second
// landmass, a legend, outside the map and for none.
TEST_F(MapStamping, ItemParentIsTheOneTheFullWalkFinds)
{
    Open();
    CItem* room = AddChild(ITEM_CLOSED_AREA, RectF(100, 100, 200, 150));
    auto* rooms = dynamic_cast<CParentItem*>(room);
    ASSERT_NE(nullptr, rooms);
    // The wall goes into the room and the door into the wall, which puts the door at the third and
    // deepest level that WalkedParent reaches.
    CItem* wall = CreateChildOfKind(ITEM_WALL);
    rooms->GetItemArrayForItem(ITEM_WALL)->push_back(wall);
    CItem* door = CreateChildOfKind(ITEM_DOOR_WINDOW);
    // Confirms that the wall has a list for doors before the next line dereferences it.
    ASSERT_NE(nullptr, dynamic_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_DOOR_WINDOW));
    dynamic_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(door);
    CItem* inRoom = landtest::MakeChild(ITEM_FEATURE, RectF(120, 120, 10, 10));
    rooms->GetItemArrayForItem(ITEM_FEATURE)->push_back(inRoom);
    CItem* onBase = AddChild(ITEM_FEATURE, RectF(10, 10, 10, 10));
    // A second landmass, so the lookup has to search beyond the first one.
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, RectF(300, 50, 80, 80));
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    CItem* onIsland = landtest::MakeChild(ITEM_FEATURE, RectF(310, 60, 10, 10));
    island->lists[ITEM_FEATURE].push_back(onIsland);
    // Never put in any list, so a lookup must end with no parent.
    CFeatureItem outside;
    // a legend and a sample drawn into it
    CItem* legend = CreateChildOfKind(ITEM_LEGEND);
    ASSERT_NE(nullptr, legend);
    base->lists[ITEM_LEGEND].push_back(legend);
    CItem* sample = landtest::MakeChild(ITEM_REGION, RectF(20, 20, 10, 10));
    dynamic_cast<CParentItem*>(legend)->GetItemArrayForItem(ITEM_REGION)->push_back(sample);

    std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    const struct {
        const char* what;
        CItem* item;
        CItem* parent;
    } rows[] = {
        {"feature on the base", onBase, base},   {"room", room, base},
        {"feature in the room", inRoom, room},   {"wall of the room", wall, room},
        {"door in the wall", door, wall},        {"feature on the island", onIsland, island},
        {"landmass", island, nullptr},           {"not in the map", &outside, nullptr},
        {"legend", legend, base},                {"sample in the legend", sample, legend},
        {"none", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The first check holds the table against the full walk and the second holds the view's
        // lookup against the table, so a failure shows which of the two is off.
        EXPECT_EQ(row.parent, WalkedParent(landmasses, row.item));
        EXPECT_EQ(row.parent, view->GetItemParent(row.item));
    }
}

// Several ready features inserted at once: one layers event with a record each.
TEST_F(MapStamping, MultipleAddInsertsEveryFeatureWithOneLayersEvent)
{
    struct ListRecorder : wxEvtHandler {
        // The event carries a heap-allocated vector that the receiver must delete. Its size and
        // names are copied out first, because the tests below run after it is gone.
        bool ProcessEvent(wxEvent& event) override
        {
            if (event.GetEventType() == UWM_LAYERS_ADD_MULTIPLEITEMS) {
                auto* list = static_cast<std::vector<CLayersItem>*>(static_cast<wxCommandEvent&>(event).GetClientData());
                sizes.push_back(list->size());
                for (CLayersItem& entry : *list)
                    names.push_back(entry.GetItemName());
                delete list;
            }
            return true;
        }
        std::vector<size_t> sizes;
        std::vector<wxString> names;
    } lists;
    Open();
    GetViewHost().frame = &lists;
    std::vector<CFeatureItem> features(2);
    features[0].SetSize(PointF(40, 20));
    features[0].SetPosition(PointF(50, 50), false);
    features[0].properties.m_name.SetName("north");
    features[1].SetSize(PointF(40, 20));
    features[1].SetPosition(PointF(150, 50), false);
    features[1].properties.m_name.SetName("south");
    // The first call inserts two features. The empty list inserts none but still sends an event
    // with no records. The null parent inserts nothing and sends no event, hence the sizes 2 and 0
    // below.
    view->AddMultipleFeature(features, base, 0);
    view->AddMultipleFeature({}, base, 0);
    view->AddMultipleFeature(features, nullptr, 0);
    Pump();
    EXPECT_EQ(2u, Features().size());
    EXPECT_EQ(2, view->GetFeatureCount());
    EXPECT_EQ((std::vector<size_t>{2u, 0u}), lists.sizes);
    EXPECT_EQ((std::vector<wxString>{"north", "south"}), lists.names);
    // The recorder is a local of this test, so the host drops it before it goes out of scope.
    GetViewHost().frame = nullptr;
}

} // namespace
