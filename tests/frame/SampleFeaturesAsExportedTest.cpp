// The features of the shipped sample maps whose art has another size than the one their file
// records (64 x 64 boxes holding 80, 56 or 48 pixel art), opened as a fresh installation finds
// them: the window shows each one's art whole, as the export at 100 % draws it, and a mountain
// moved, deleted, brought back by undo, turned or hidden leaves nothing of its old picture behind.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <wx/filename.h>
#include "LayersAgainstMap.h"
#include "ScreenStaleSupport.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/ShippedData.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"

using namespace Gdiplus;

namespace {

// A single feature and the size its art is drawn at (its own size times Scale, whole pixels).
struct Placed {
    CFeatureItem* feature;
    int artWidth, artHeight;
};

// Over a map fixture of the stale family.
template <class Base>
class FeaturesAgainstExport : public Base
{
protected:
    using Base::doc;
    using Base::frame;
    using Base::view;
    using Base::window;
    void OpenShipped(const char* sample) { OpenWithShippedArt(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample); }
    void OpenWithShippedArt(const wxString& path)
    {
        // the artwork that ships, where a fresh installation finds it
        ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
        frame = this->MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        // the map draws from the libraries of the program's main frame
        this->BecomeMainFrame(frame);
        this->ShowOpened(path);
    }

    // The visible single features whose art is found and is drawn at another size than their box.
    std::vector<Placed> Mismatched()
    {
        std::vector<CItem*> all;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            land->GetAllChildrenVector(&all);
        std::vector<Placed> out;
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->GetAllChildrenVector(&all);  // a room's features too
            auto* feature = dynamic_cast<CFeatureItem*>(all[i]);
            if (feature == nullptr || !feature->GetVisibility() || feature->GetFeatureType() != FEATURE_TYPE_SINGLE ||
                feature->GetImageList() == nullptr)
                continue;
            const CFeatureProperties record = feature->GetFeatureProperties();
            CTileImage* image = nullptr;
            if (!feature->GetImageList()->LoadTileImage(record.m_image.fileName, record.m_image.category,
                                                        record.m_image.artSet, &image) ||
                image == nullptr || !(image->GetWidth() > 0.0))
                continue;
            const int w = int(std::ceil(float(image->GetWidth() * record.m_scale)));
            const int h = int(std::ceil(float(image->GetHeight() * record.m_scale)));
            const RectF box = feature->GetBounds(false);
            if (w != int(box.Width) || h != int(box.Height))
                out.push_back({feature, w, h});
        }
        return out;
    }

    // The area the feature's box and its art drawn from the box's corner cover, with a margin.
    static wxRect Reach(const Placed& p)
    {
        const RectF box = p.feature->GetBounds(false);
        const int x = int(std::floor(box.X)), y = int(std::floor(box.Y));
        return wxRect(x - 3, y - 3, std::max(int(box.Width), p.artWidth) + 6, std::max(int(box.Height), p.artHeight) + 6);
    }

    // The window's picture (the back buffer once its paints ran) and the map as the export draws
    // it at 100 %, whole.
    void Capture(std::vector<std::uint32_t>* shown, std::vector<std::uint32_t>* exported, int* width)
    {
        window->Update();
        Settle();
        this->SettleShoreline();
        window->Update();
        Settle();
        *shown = stale::Pixels(view->GetViewBitmap(), width);
        const wxSize size = view->GetMapSize();
        ASSERT_EQ(*width, size.GetWidth()) << "the whole map is in the window";
        *exported = this->ExportedPixels();
        ASSERT_EQ(shown->size(), exported->size());
    }

    // The part of a picture of the given width inside the rectangle (cut to the picture).
    static std::vector<std::uint32_t> Part(const std::vector<std::uint32_t>& pixels, int width, const wxRect& r,
                                           int* partWidth)
    {
        const int height = width > 0 ? int(pixels.size() / size_t(width)) : 0;
        const wxRect cut = r.Intersect(wxRect(0, 0, width, height));
        std::vector<std::uint32_t> out;
        for (int y = cut.y; y < cut.GetBottom() + 1; ++y)
            for (int x = cut.x; x < cut.GetRight() + 1; ++x)
                out.push_back(pixels[size_t(y) * size_t(width) + size_t(x)]);
        *partWidth = cut.width;
        return out;
    }

    // How the window differs from the export, and from the whole map drawn again, inside the
    // rectangle (map units, the map at zoom 1 from its corner).
    void ExpectAsExportedAndRedrawn(const wxRect& area, const std::string& step)
    {
        std::vector<std::uint32_t> shown, exported;
        int width = 0;
        Capture(&shown, &exported, &width);
        ASSERT_FALSE(this->HasFatalFailure());
        int w = 0;
        const std::vector<std::uint32_t> shownPart = Part(shown, width, area, &w);
        const stale::Difference againstExport = stale::CompareNear(shownPart, Part(exported, width, area, &w), w);
        EXPECT_EQ(againstExport.pixels, 0) << step << ", against the export: " << againstExport.Text();
        const std::vector<std::uint32_t> fresh = this->FullRender(&width);
        const stale::Difference againstFresh = stale::CompareNear(shownPart, Part(fresh, width, area, &w), w);
        EXPECT_EQ(againstFresh.pixels, 0) << step << ", against a full re-render: " << againstFresh.Text();
        if (againstExport.pixels != 0 || againstFresh.pixels != 0) {
            // (to look at a failure: VLT_SHOT_DIR)
            stale::MaybeSave(shown, width, "features-" + step + "-shown");
            stale::MaybeSave(exported, width, "features-" + step + "-exported");
        }
    }
};

using SampleFeaturesAsExported = FeaturesAgainstExport<stale::Fixture>;

class SampleFeaturesEach : public SampleFeaturesAsExported,
                           public ::testing::WithParamInterface<std::pair<const char*, std::set<int>>>
{};

// Every such feature of the sample shows as the export draws it, over its box and its art; the
// art sizes named are among them (the art larger and smaller than the box alike).
TEST_P(SampleFeaturesEach, ShowsTheArtOfEveryFeatureAsTheExportDrawsIt)
{
    OpenShipped(GetParam().first);
    ASSERT_FALSE(HasFatalFailure());
    window->Refresh();
    const std::vector<Placed> features = Mismatched();
    std::set<int> sizes;
    for (const Placed& p : features)
        sizes.insert(p.artWidth);
    for (int size : GetParam().second)
        EXPECT_EQ(sizes.count(size), 1u) << "no feature with art of " << size << " px in a box of another size";

    std::vector<std::uint32_t> shown, exported;
    int width = 0;
    Capture(&shown, &exported, &width);
    ASSERT_FALSE(HasFatalFailure());
    for (const Placed& p : features) {
        const wxRect area = Reach(p);
        int w = 0;
        const std::vector<std::uint32_t> shownPart = Part(shown, width, area, &w);
        const stale::Difference d = stale::CompareNear(shownPart, Part(exported, width, area, &w), w);
        const CFeatureProperties record = p.feature->GetFeatureProperties();
        EXPECT_EQ(d.pixels, 0) << record.m_image.fileName.utf8_string() << " at " << area.x + 3 << ", "
                               << area.y + 3 << " (art " << p.artWidth << " px, box "
                               << p.feature->GetBounds(false).Width << " px): " << d.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleFeaturesEach,
    ::testing::Values(std::make_pair("City - Harrowford.vltx", std::set<int>{56}),
                      std::make_pair("Dungeon - The Drowned Crypt.vltx", std::set<int>{48, 56}),
                      std::make_pair("Overland - The Saltmere Isle.vltx", std::set<int>{40, 56, 80})),
    [](const auto& info) { return std::string(info.param.first).substr(0, std::string(info.param.first).find(' ')); });

// A mountain of the island (80 px art in a 64 px box) dragged aside with the transform tool,
// deleted, brought back by undo, and turned a quarter: after each step the window shows, where
// it stood and where it stands, what the export and a full re-render show.
TEST_F(SampleFeaturesAsExported, AMountainMovedDeletedAndUndoneLeavesNoStalePixels)
{
    OpenShipped("Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    // the mountain at 838, 198 (an undo brings back another item in its place)
    const auto theMountain = [this] {
        for (const Placed& p : Mismatched())
            if (p.artWidth == 80 && p.feature->GetPosition().X == 838.0f && p.feature->GetPosition().Y == 198.0f)
                return p.feature;
        return static_cast<CFeatureItem*>(nullptr);
    };
    CFeatureItem* mountain = theMountain();
    ASSERT_NE(mountain, nullptr) << "the mountain at 838, 198";
    const auto features = [this] {
        size_t n = 0;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            n += land->lists[ITEM_FEATURE].size();
        return n;
    };
    const size_t count = features();
    // where it stands and where it goes, with all its art
    const wxRect area(800, 160, 240, 200);

    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    window->SetFocus();
    // the middle of its box, where the mountain's art is opaque
    Click(PointF(870, 230));
    ASSERT_TRUE(mountain->IsSelected());
    Drag(PointF(870, 230), PointF(930, 270));
    EXPECT_EQ(mountain->GetPosition().X, 898.0f);
    EXPECT_EQ(mountain->GetPosition().Y, 238.0f);
    ExpectAsExportedAndRedrawn(area, "moved");

    window->SetFocus();
    wxUIActionSimulator().Char(WXK_DELETE);
    PumpFor(200);
    Settle();
    ASSERT_EQ(features(), count - 1) << "the mountain is deleted";
    ExpectAsExportedAndRedrawn(area, "deleted");

    Menu(8023);
    ASSERT_EQ(features(), count) << "the undo brings it back";
    ExpectAsExportedAndRedrawn(area, "undone");
    Menu(8023);
    ExpectAsExportedAndRedrawn(area, "the move undone");

    // turned a quarter: its art turns about the art's own centre, as the export turns it
    mountain = theMountain();
    ASSERT_NE(mountain, nullptr) << "the mountain is back where it stood";
    Click(PointF(870, 230));
    ASSERT_TRUE(mountain->IsSelected());
    Menu(8037);
    EXPECT_EQ(mountain->GetRotationAngle(), 90.0);
    ExpectAsExportedAndRedrawn(area, "turned");
    Menu(8023);
    mountain = theMountain();
    ASSERT_NE(mountain, nullptr);
    EXPECT_EQ(mountain->GetRotationAngle(), 0.0);
    ExpectAsExportedAndRedrawn(area, "the turn undone");
}

using SampleFeatureEyes = FeaturesAgainstExport<layersrows::AgainstMap>;

// The same mountain hidden with its eye in the layers window and shown again: its whole art goes
// and comes back.
TEST_F(SampleFeatureEyes, AMountainHiddenAndShownWithItsEyeLeavesNoStalePixels)
{
    OpenShipped("Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    ReadyWithSelectTool();
    CFeatureItem* mountain = nullptr;
    for (const Placed& p : Mismatched())
        if (p.artWidth == 80 && p.feature->GetPosition().X == 838.0f && p.feature->GetPosition().Y == 198.0f)
            mountain = p.feature;
    ASSERT_NE(mountain, nullptr) << "the mountain at 838, 198";
    const wxRect area(820, 180, 120, 120);
    const wxTreeItemId row = RowOf(mountain);
    ASSERT_TRUE(row.IsOk()) << "the mountain's row";
    ClickEye(row);
    ASSERT_FALSE(mountain->GetVisibility()) << "the eye hides the mountain";
    ExpectAsExportedAndRedrawn(area, "hidden");
    ClickEye(RowOf(mountain));
    ASSERT_TRUE(mountain->GetVisibility()) << "the eye shows the mountain again";
    ExpectAsExportedAndRedrawn(area, "shown");
}

// Bats along a path and a fill of bats whose map records a third of their art's size, so that
// their images reach past their bounds: each dragged aside with the transform tool, deleted,
// brought back by undo, hidden and shown with its eye; after each step the window shows what the
// export and a full re-render show.
TEST_F(SampleFeatureEyes, PathAndFillFeaturesWithArtPastTheirBoundsLeaveNoStalePixels)
{
    std::string text;
    {
        std::ifstream in(std::string(VLT_TEST_DATA_DIR) + "/items/feature-kinds.vltx", std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    const std::string recorded = "<Dimensions X=\"56\" Y=\"56\"/>", third = "<Dimensions X=\"18\" Y=\"18\"/>";
    int thirds = 0;
    for (size_t at = text.find(recorded); at != std::string::npos; at = text.find(recorded, at)) {
        text.replace(at, recorded.size(), third);
        ++thirds;
    }
    ASSERT_EQ(thirds, 2) << "the path's and the fill's";
    const wxString path = wxFileName::CreateTempFileName("vlt-feature-thirds") + ".vltx";
    std::ofstream(path.ToStdString(), std::ios::binary) << text;
    OpenWithShippedArt(path);
    ASSERT_FALSE(HasFatalFailure());
    ReadyWithSelectTool();
    std::vector<CItem*>& features = doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_FEATURE];
    ASSERT_EQ(features.size(), 3u);
    const wxRect area(0, 0, 990, 790);
    struct Case {
        const char* what;
        size_t index;
        PointF on;     // where a bat of it is opaque
        PointF grip;   // a point inside its box, off its points
        PointF by;     // the drag
    };
    for (const Case& c : {Case{"the path", 1, PointF(200, 100), PointF(130, 110), PointF(40, 40)},
                          Case{"the fill", 2, PointF(250, 400), PointF(300, 450), PointF(40, -40)}}) {
        SCOPED_TRACE(c.what);
        auto* feature = dynamic_cast<CFeatureItem*>(features[c.index]);
        ASSERT_NE(feature, nullptr);
        EXPECT_GT(feature->GetDangle().Width, 0.0f) << "its art reaches past its bounds";
        const RectF before = feature->GetBounds(false);
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        window->SetFocus();
        Click(c.on);
        ASSERT_TRUE(feature->IsSelected());
        Drag(c.grip, PointF(c.grip.X + c.by.X, c.grip.Y + c.by.Y));
        EXPECT_NEAR(feature->GetBounds(false).X, before.X + c.by.X, 1.0);
        EXPECT_NEAR(feature->GetBounds(false).Y, before.Y + c.by.Y, 1.0);
        ExpectAsExportedAndRedrawn(area, "moved");

        window->SetFocus();
        wxUIActionSimulator().Char(WXK_DELETE);
        PumpFor(200);
        Settle();
        ASSERT_EQ(features.size(), 2u) << "deleted";
        ExpectAsExportedAndRedrawn(area, "deleted");
        Menu(8023);
        ASSERT_EQ(features.size(), 3u) << "the undo brings it back";
        ExpectAsExportedAndRedrawn(area, "undone");
        Menu(8023);
        ExpectAsExportedAndRedrawn(area, "the move undone");

        feature = dynamic_cast<CFeatureItem*>(features[c.index]);
        ASSERT_NE(feature, nullptr);
        ASSERT_NEAR(feature->GetBounds(false).X, before.X, 1.0) << "back where it stood";
        ReadyWithSelectTool();
        ClickEye(RowOf(feature));
        ASSERT_FALSE(feature->GetVisibility()) << "the eye hides it";
        ExpectAsExportedAndRedrawn(area, "hidden");
        ClickEye(RowOf(feature));
        ASSERT_TRUE(feature->GetVisibility()) << "the eye shows it again";
        ExpectAsExportedAndRedrawn(area, "shown");
    }
}

// The containers a feature goes into when it is put down inside one, each drawn with its tool over
// the island.
enum class Holder { Room, Corridor, Cave, Legend };
std::string HolderName(Holder h)
{
    const char* names[] = {"Room", "Corridor", "Cave", "Legend"};
    return names[int(h)];
}

class FeatureInAHolder : public SampleFeatureEyes, public ::testing::WithParamInterface<Holder>
{
protected:
    // The holder drawn about the point; null when none was made.
    CParentItem* DrawHolder(PointF c)
    {
        switch (GetParam()) {
        case Holder::Room: DrawSquareRoom(RectF(c.X - 120, c.Y - 90, 240, 180)); break;
        case Holder::Corridor: Draw(TOOL_CORRIDOR, {PointF(c.X - 150, c.Y), PointF(c.X + 150, c.Y)}); break;
        case Holder::Cave:
            Draw(TOOL_CAVE, {PointF(c.X - 130, c.Y - 90), PointF(c.X + 130, c.Y - 100), PointF(c.X + 140, c.Y + 90),
                             PointF(c.X - 120, c.Y + 100), PointF(c.X - 130, c.Y - 90)});
            break;
        case Holder::Legend:
            Choose(TOOL_LEGEND, kDefaults);
            Drag(PointF(c.X - 130, c.Y - 100), PointF(c.X + 130, c.Y + 100));
            break;
        }
        ReadyWithSelectTool();
        const ItemType kind[] = {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE, ITEM_LEGEND};
        return Newest(kind[int(GetParam())]);
    }
    // The last drawn item of the kind (looked up each time: an undo may read it back anew).
    CParentItem* Newest(ItemType kind)
    {
        std::vector<CItem*> all;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            land->GetAllChildrenVector(&all);
        CParentItem* last = nullptr;
        for (CItem* item : all)
            if (item->GetItemType() == kind)
                last = dynamic_cast<CParentItem*>(item);
        return last;
    }
    // The sample opened, its mountain at 838, 198 (80 px art from the corner of a 64 px box)
    // picked and copied, and the holder drawn about the point; kind is the holder's.
    void OpenCopyAndDraw(PointF c, bool copy, ItemType* kind)
    {
        OpenShipped("Overland - The Saltmere Isle.vltx");
        ASSERT_FALSE(this->HasFatalFailure());
        ReadyWithSelectTool();
        if (copy) {
            window->SetFocus();
            Click(PointF(870, 230));
            CItem* mountain = view->GetFirstSelectedItem();
            ASSERT_TRUE(mountain != nullptr && mountain->GetItemType() == ITEM_FEATURE) << "the mountain at 838, 198";
            ASSERT_GT(mountain->GetDangle().Width, mountain->GetBounds(false).Width) << "its art is larger than its box";
            Menu(wxID_COPY);
            view->ForcedDeselectAllItems(true);
            Settle();
        }
        CParentItem* holder = DrawHolder(c);
        ASSERT_NE(holder, nullptr) << "the holder drawn";
        *kind = holder->GetItemType();
    }
    // The holder of the kind picked by a click on its floor left of the point, and the copy pasted
    // into it at the point (its menu's Paste).
    void PasteInto(ItemType kind, PointF c, PointF at)
    {
        Click(PointF(c.X - 80, c.Y));
        ASSERT_EQ(view->GetFirstSelectedItem(), Newest(kind)) << "a click on its floor picks the holder";
        MoveTo(at);
        Menu(8027);
    }
    // Over the holder of the kind, with a margin, and as far below it as the given rows.
    wxRect AreaOf(ItemType kind, int below = 0)
    {
        const RectF hb = Newest(kind)->GetBoundsWithDangle();
        return wxRect(int(hb.X) - 24, int(hb.Y) - 24, int(hb.Width) + 48, int(hb.Height) + 48 + below);
    }
    // The features the holder keeps.
    std::vector<CItem*> FeaturesIn(ItemType kind)
    {
        CParentItem* holder = Newest(kind);
        std::vector<CItem*>* list = holder != nullptr ? holder->GetItemArrayForItem(ITEM_FEATURE) : nullptr;
        return list != nullptr ? *list : std::vector<CItem*>();
    }
};

// A mountain of the island (80 px art from the corner of a 64 px box) copied and pasted inside a
// room, a corridor, a cave and a legend; the paste undone and redone, the copy deleted and brought
// back, moved with the arrow keys, hidden and shown with its eye: after each step the window shows,
// over the holder, what the export and a full re-render show.
TEST_P(FeatureInAHolder, AMountainPastedIntoItShowsItsWholeArtAfterEachEdit)
{
    const PointF c(560, 620);
    ItemType kind = ITEM_NONE;
    OpenCopyAndDraw(c, true, &kind);
    ASSERT_FALSE(HasFatalFailure());
    const wxRect area = AreaOf(kind);
    const auto one = [&](const char* step) -> CItem* {
        const std::vector<CItem*> features = FeaturesIn(kind);
        EXPECT_EQ(features.size(), 1u) << step;
        return features.size() == 1 ? features.front() : nullptr;
    };
    PasteInto(kind, c, c);
    ASSERT_FALSE(HasFatalFailure());
    CItem* pasted = one("pasted");
    ASSERT_NE(pasted, nullptr) << "the copy went into the holder";
    ExpectAsExportedAndRedrawn(area, "pasted");
    Menu(8023);
    EXPECT_TRUE(FeaturesIn(kind).empty()) << "the paste undone";
    ExpectAsExportedAndRedrawn(area, "the paste undone");
    Menu(8024);
    pasted = one("redone");
    ASSERT_NE(pasted, nullptr);
    ExpectAsExportedAndRedrawn(area, "the paste redone");

    view->ForcedDeselectAllItems(true);
    Settle();
    const RectF box = pasted->GetBounds(false);
    Click(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
    ASSERT_EQ(view->GetFirstSelectedItem(), one("picked")) << "a click on its middle picks the copy";
    window->SetFocus();
    wxUIActionSimulator().Char(WXK_DELETE);
    PumpFor(200);
    Settle();
    EXPECT_TRUE(FeaturesIn(kind).empty()) << "deleted";
    ExpectAsExportedAndRedrawn(area, "deleted");
    Menu(8023);
    ASSERT_NE(one("the delete undone"), nullptr);
    ExpectAsExportedAndRedrawn(area, "the delete undone");

    // picked by its row in the layers window, moved with the arrow keys and the last press undone
    CItem* copy = one("to move");
    ASSERT_NE(copy, nullptr);
    ClickRow(RowOf(copy));
    ASSERT_TRUE(copy->IsSelected()) << "picked by its row";
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    for (int press = 0; press < 12; ++press) {
        wxUIActionSimulator().Char(WXK_RIGHT);
        PumpFor(40);
    }
    Settle(400);
    ASSERT_EQ(one("moved"), copy);
    EXPECT_GT(copy->GetBounds(false).X, box.X + 5) << "the arrows move it";
    ExpectAsExportedAndRedrawn(area, "moved");
    // (each press is a step of its own)
    Menu(8023);
    ASSERT_NE(one("a press undone"), nullptr);
    ExpectAsExportedAndRedrawn(area, "a press undone");
    ReadyWithSelectTool();

    copy = one("to hide");
    ASSERT_NE(copy, nullptr);
    ClickEye(RowOf(copy));
    EXPECT_FALSE(copy->GetVisibility()) << "the eye hides it";
    ExpectAsExportedAndRedrawn(area, "hidden");
    ClickEye(RowOf(copy));
    EXPECT_TRUE(copy->GetVisibility()) << "the eye shows it again";
    ExpectAsExportedAndRedrawn(area, "shown");
}

// Two mountains pasted into the holder, the second over the foot of the first's art; the first's
// row dragged onto the second's in the layers window puts it on top: the window shows the new
// order over the whole of its art, as the export does.
TEST_P(FeatureInAHolder, AMountainDraggedAboveAnotherInTheLayersShowsOnTopOverItsWholeArt)
{
    const PointF c(560, 620);
    ItemType kind = ITEM_NONE;
    OpenCopyAndDraw(c, true, &kind);
    ASSERT_FALSE(HasFatalFailure());
    for (const PointF at : {c, PointF(c.X + 30, c.Y + 30)}) {
        PasteInto(kind, c, at);
        ASSERT_FALSE(HasFatalFailure());
    }
    std::vector<CItem*> features = FeaturesIn(kind);
    ASSERT_EQ(features.size(), 2u) << "both copies went into the holder";
    CItem* first = features[0];
    const wxRect area = AreaOf(kind);
    ExpectAsExportedAndRedrawn(area, "both pasted");

    view->ForcedDeselectAllItems(true);
    Settle();
    DragBetween(OnLabel(RowOf(first)), OnLabel(RowOf(features[1])));
    features = FeaturesIn(kind);
    ASSERT_EQ(features.size(), 2u);
    ASSERT_EQ(features[1], first) << "the dragged row's mountain is drawn last";
    ExpectAsExportedAndRedrawn(area, "the first on top");
    Menu(8023);
    ASSERT_EQ(FeaturesIn(kind).size(), 2u);
    ExpectAsExportedAndRedrawn(area, "the order undone");

    // both picked by their rows and combined into one feature, which is then split again
    features = FeaturesIn(kind);
    ClickRow(RowOf(features[0]));
    ClickRow(RowOf(features[1]), true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "both picked";
    {
        // (Yes to the question whether the order they stand in may be lost)
        DialogScript answer([](wxDialog*) { return int(wxID_YES); });
        Menu(8065);
        EXPECT_EQ(answer.messages.size(), 1u) << "the question was asked";
    }
    features = FeaturesIn(kind);
    ASSERT_EQ(features.size(), 1u) << "combined into one";
    ExpectAsExportedAndRedrawn(area, "combined");
    Menu(8066);
    EXPECT_EQ(FeaturesIn(kind).size(), 2u) << "split again";
    ExpectAsExportedAndRedrawn(area, "split again");
    Menu(8023);
    Menu(8023);
    EXPECT_EQ(FeaturesIn(kind).size(), 2u) << "both undone";
    ExpectAsExportedAndRedrawn(area, "both undone");
}

// A mountain pasted into the holder, picked by its row and dragged out of it with the transform
// tool onto the island, the drag undone: the window shows the holder and the island as the
// export does.
TEST_P(FeatureInAHolder, AMountainDraggedOutOfItShowsWhole)
{
    const PointF c(560, 620);
    ItemType kind = ITEM_NONE;
    OpenCopyAndDraw(c, true, &kind);
    ASSERT_FALSE(HasFatalFailure());
    PasteInto(kind, c, c);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(FeaturesIn(kind).size(), 1u) << "the copy went into the holder";
    CItem* copy = FeaturesIn(kind).front();
    const RectF box = copy->GetBounds(false);
    const wxRect area = AreaOf(kind, 200);

    view->ForcedDeselectAllItems(true);
    Settle();
    ClickRow(RowOf(copy));
    ASSERT_TRUE(copy->IsSelected()) << "picked by its row";
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    window->SetFocus();
    const PointF middle(box.X + box.Width / 2, box.Y + box.Height / 2);
    Drag(middle, PointF(middle.X, middle.Y + 200));
    EXPECT_TRUE(FeaturesIn(kind).empty()) << "the drag takes it out of the holder";
    ExpectAsExportedAndRedrawn(area, "dragged out");
    Menu(8023);
    EXPECT_EQ(FeaturesIn(kind).size(), 1u) << "the undo puts it back";
    ExpectAsExportedAndRedrawn(area, "the drag undone");
}

// The island's mountain dragged with Shift held into the holder (the drag hands it to a room,
// corridor or cave under it), the drag undone: the window shows the island and the holder as the
// export does.
TEST_P(FeatureInAHolder, AMountainShiftDraggedIntoItShowsWhole)
{
    const PointF c(560, 620);
    ItemType kind = ITEM_NONE;
    OpenCopyAndDraw(c, false, &kind);
    ASSERT_FALSE(HasFatalFailure());
    // from the mountain's place to the holder's foot
    const RectF hb = Newest(kind)->GetBoundsWithDangle();
    const wxRect area(int(hb.X) - 24, 160, 960 - int(hb.X), int(hb.GetBottom()) + 24 - 160);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    window->SetFocus();
    Click(PointF(870, 230));
    ASSERT_TRUE(view->GetFirstSelectedItem() != nullptr && view->GetFirstSelectedItem()->GetItemType() == ITEM_FEATURE);
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_SHIFT);
    Drag(PointF(870, 230), c);
    sim.KeyUp(WXK_SHIFT);
    Settle();
    // (a legend stands on the base landmass, the mountain on the island: no legend takes it)
    EXPECT_EQ(FeaturesIn(kind).size(), GetParam() == Holder::Legend ? 0u : 1u) << "the holder under it takes it";
    ExpectAsExportedAndRedrawn(area, "dragged in");
    Menu(8023);
    EXPECT_TRUE(FeaturesIn(kind).empty()) << "the undo takes it back out";
    ExpectAsExportedAndRedrawn(area, "the drag undone");
}

INSTANTIATE_TEST_SUITE_P(Holders, FeatureInAHolder,
                         ::testing::Values(Holder::Room, Holder::Corridor, Holder::Cave, Holder::Legend),
                         [](const auto& info) { return HolderName(info.param); });

} // namespace
