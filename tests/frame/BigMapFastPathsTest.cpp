// The shortcuts that keep a big map fast give what the long way gives: the centroids an item keeps
// equal the ones measured afresh and an undo gives back the saved bytes; after a river moves,
// the view shows what a full re-render shows; the mini map after edits equals its full rebuild.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include "DocumentBytes.h"
#include "MixedMapFixture.h"
#include "archive/files/XMLArchive.h"
#include "geometry/Utilities.h"
#include "items/core/TrimmedPicture.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/overland/RiverItem.h"
#include "properties/annotation/NotesProperties.h"
#include "controls/CustomTreeCtrl.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace {

class BigMapFastPaths : public stale::MixedMapFixture
{
protected:
    // A mixed map of count items from the seed, with a few lakes.
    void BuildMixedMap(unsigned seed, int count)
    {
        stale::MixedMapFixture::BuildMixedMap(seed, count, stale::kLakeMapSizes);
    }

    // Every item whose kept centroid differs from the one measured afresh, as "kind #index" text.
    std::string CentroidsThatDiffer()
    {
        std::string out;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
                for (size_t i = 0; i < landmass->lists[kind].size(); ++i) {
                    CItem* item = landmass->lists[kind][i];
                    const PointF kept = item->CItem::FindCentroid(nullptr);
                    const PointF measured = item->MeasureCentroid(nullptr);
                    if (std::memcmp(&kept, &measured, sizeof kept) != 0)
                        out += " kind " + std::to_string(kind) + " #" + std::to_string(i);
                }
        return out;
    }

    // Up to count short rivers out of every stride-th lake, a few pixels into the land beyond its
    // shore (each release draws the lake again with the mouth the river cuts).
    std::vector<CItem*> AddRiversOutOfLakes(size_t count, size_t stride = 3)
    {
        std::vector<CItem*> rivers;
        CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
        for (size_t i = 0; i < List(ITEM_WATER).size() && rivers.size() < count; i += stride) {
            const RectF lake = List(ITEM_WATER)[i]->GetBounds(false);
            const PointF from(lake.X + lake.Width / 2, lake.Y + lake.Height / 2);
            auto* river = new CRiverItem();
            river->properties.m_size = 2;
            river->properties.m_endSize = 5;
            river->SetPolyline({from, PointF(from.X + lake.Width / 2 + 20, from.Y + 6),
                                PointF(from.X + lake.Width / 2 + 45, from.Y - 4)});
            river->SetItemID(CItem::GetNewUniqueID());
            river->AssignRenderBitmap(doc->NewBitmapHolder());
            base->lists[ITEM_RIVER].push_back(river);
            rivers.push_back(river);
        }
        return rivers;
    }
};

// Seeded runs of nudges, rotations, undos and redos on a mixed map: after every step each item's
// kept centroid equals the one measured afresh (so every change of a path is seen), and every
// undo or redo gives back the bytes of the state it returns to.
TEST_F(BigMapFastPaths, CentroidsStayTrueAndUndoGivesBackTheSavedBytes)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(5, 120);
    ASSERT_EQ(CentroidsThatDiffer(), "");
    for (unsigned seed : {3u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::vector<std::vector<std::uint8_t>> states{DocumentBytes(doc->DocVarsGetPointer())};
        size_t at = 0;
        int undos = 0, redos = 0;
        for (int step = 0; step < 26; ++step) {
            const int what = int(random() % 10);
            std::string where = "step " + std::to_string(step);
            if (what < 3 && at > 0) {
                Menu(8023);
                --at;
                ++undos;
                where += " (undo)";
                EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == states[at]) << where;
            } else if (what < 5 && at + 1 < states.size()) {
                Menu(8024);
                ++at;
                ++redos;
                where += " (redo)";
                EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == states[at]) << where;
            } else {
                const PointF corner = Place(260);
                SelectIn(RectF(corner.X, corner.Y, 160 + Rand(100), 160 + Rand(100)));
                if (!view->IsItemSelected())
                    continue;
                const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
                if (what < 9) {
                    static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
                    Nudge(arrows[random() % 4], 1 + int(random() % 3));
                    where += " (nudge)";
                } else {
                    Menu(8037);
                    where += " (rotation)";
                }
                const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
                if (after == before)
                    continue;
                states.resize(at + 1);
                states.push_back(after);
                ++at;
            }
            EXPECT_EQ(CentroidsThatDiffer(), "") << where;
        }
        EXPECT_GT(undos + redos, 2);
    }
}

// A river from a lake across an island's coast, nudged with the arrow keys (the release draws it
// again with its mouths, the lake it leaves and the coast it cuts): the view shows what drawing
// the whole map again shows, after each run of presses.
TEST_F(BigMapFastPaths, ARiverNudgedShowsWhatAFullRenderShows)
{
    Open(800, 600);
    if (HasFatalFailure())
        return;
    Draw(TOOL_LANDMASS, {PointF(100, 100), PointF(600, 90), PointF(650, 450), PointF(120, 480), PointF(100, 100)});
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses.back();
    const auto give = [&](ItemType kind, CItem* item) {
        item->SetItemID(CItem::GetNewUniqueID());
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        island->lists[kind].push_back(item);
    };
    CItem* lake = CreateChildOfKind(ITEM_WATER);
    GraphicsPath shore;
    shore.AddEllipse(RectF(240, 190, 120, 110));
    lake->SetBothItemPaths(&shore, &shore);
    give(ITEM_WATER, lake);
    auto* river = new CRiverItem();
    river->properties.m_size = 3;
    river->properties.m_endSize = 9;
    river->SetPolyline({PointF(300, 250), PointF(450, 280), PointF(560, 330), PointF(700, 380)});
    give(ITEM_RIVER, river);
    auto* road = new CRoadItem();
    road->SetPolyline({PointF(150, 420), PointF(620, 200)});
    give(ITEM_ROAD, road);
    ShowDrawnAfresh();
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    const struct {
        int code, presses;
    } runs[] = {{WXK_RIGHT, 3}, {WXK_UP, 2}, {WXK_LEFT, 8}, {WXK_DOWN, 5}};
    for (const auto& run : runs) {
        SCOPED_TRACE("key " + std::to_string(run.code));
        RectF around = river->GetBounds(false);
        around.Inflate(3, 3);
        SelectIn(around);
        ASSERT_TRUE(river->IsSelected());
        Nudge(run.code, run.presses);
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << d.Text();
    }
}

// Seeded runs of arrow nudges of rivers on an island (ends at its coast, one of them taken in by
// the coast on the run's second release, out of a lake across it), by the map's middle at coordinates whose rounding changes there, dashed, with banks and
// shores shown or not, wide: the release keeps a river's picture only where drawing it afresh
// gives the same pixels. Each step nudges twice (the first release draws each river afresh, the
// second may keep it); between them a river's record may change without a drawing, or its
// picture be drawn by another route (then its record set back), or the map be undone and
// redone. After the second, every river's picture equals the one a fresh drawing makes and the
// view equals a full render.
TEST_F(BigMapFastPaths, ARiverPictureKeptOnAMoveIsTheOneDrawnAfresh)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    Draw(TOOL_LANDMASS, {PointF(100, 100), PointF(600, 90), PointF(650, 450), PointF(120, 480), PointF(100, 100)});
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses.back();
    const auto give = [&](CLandmassItem* to, ItemType kind, CItem* item) {
        item->SetItemID(CItem::GetNewUniqueID());
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        to->lists[kind].push_back(item);
    };
    CItem* lake = CreateChildOfKind(ITEM_WATER);
    GraphicsPath shore;
    shore.AddEllipse(RectF(240, 190, 120, 110));
    lake->SetBothItemPaths(&shore, &shore);
    give(island, ITEM_WATER, lake);
    std::vector<CRiverItem*> rivers;
    const auto river = [&](CLandmassItem* to, int size, int endSize, std::vector<PointF> points) {
        auto* r = new CRiverItem();
        r->properties.m_size = size;
        r->properties.m_endSize = endSize;
        r->SetPolyline(points);
        give(to, ITEM_RIVER, r);
        rivers.push_back(r);
        return r;
    };
    // out of the lake across the coast; ends a pixel or two from the coast
    river(island, 3, 9, {PointF(300, 250), PointF(450, 280), PointF(560, 330), PointF(700, 380)});
    river(island, 2, 6, {PointF(160, 300), PointF(130, 330), PointF(109.6f, 352.3f)});
    river(island, 4, 7, {PointF(400.25f, 200.5f), PointF(480.7f, 140.1f), PointF(520.3f, 92.9f)});
    // one whose end is a pixel and a half below where the coast takes it in (its end then runs
    // into the coast): two presses of Up, the second release's drawing differs
    const double reach = island->GetPenWidth() + 2.0;
    CUtilities u;
    float taken = 0;
    for (float y = 150; y > 60 && taken == 0; y -= 0.25f)
        if (u.PathOutlineContainsPoint(island->GetItemPath(), PointF(350, y), reach))
            taken = y;
    ASSERT_GT(taken, 0.0f);
    CRiverItem* coast = river(island, 3, 6, {PointF(330, taken + 61.5f), PointF(345, taken + 30.5f), PointF(350, taken + 1.5f)});
    // by the map's middle (the rounding of x + 1 changes at 512), dashed, banks off and shores on, wide
    river(Base(), 3, 8, {PointF(505.1234f, 600.377f), PointF(511.9991f, 640.123f), PointF(530.77f, 700.01f)});
    CRiverItem* dashed = river(Base(), 4, 4, {PointF(700.3f, 560.6f), PointF(780.9f, 600.2f), PointF(860.1f, 590.7f)});
    dashed->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
    CRiverItem* banks = river(Base(), 5, 10, {PointF(60.5f, 560.25f), PointF(160.75f, 620.5f), PointF(250.1f, 600.9f)});
    banks->properties.m_outline.SetShow(false);
    banks->properties.m_showShorelines = true;
    CRiverItem* wide = river(Base(), 16, 24, {PointF(300.3f, 700.7f), PointF(420.6f, 730.2f), PointF(515.5f, 700.4f)});
    wide->properties.m_showShorelines = true;
    ShowDrawnAfresh();
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    CRiverItem::TakeKeptPictures();
    // a river's picture: its size, its place in the whole picture and its pixels
    struct Picture {
        int width = 0, height = 0, x = 0, y = 0;
        std::vector<std::uint32_t> pixels;
        bool operator==(const Picture&) const = default;
    };
    const auto pictureOf = [](CItem* item) {
        Picture p;
        Bitmap** slot = item->GetRenderBitmapSlot();
        if (slot == nullptr || *slot == nullptr)
            return p;
        p.pixels = stale::Pixels(*slot, &p.width);
        p.height = int((*slot)->GetHeight());
        const Point at = trimmedpicture::OffsetOf(*slot);
        p.x = at.X;
        p.y = at.Y;
        return p;
    };
    // the rivers as the map holds them now (an undo reads them back)
    const auto allRivers = [&] {
        std::vector<CRiverItem*> out;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* item : landmass->lists[ITEM_RIVER])
                if (auto* r = dynamic_cast<CRiverItem*>(item))
                    out.push_back(r);
        return out;
    };
    ASSERT_EQ(allRivers().size(), rivers.size());
    static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
    std::uint64_t kept = 0;
    int checked = 0;
    for (unsigned seed : {4u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        for (int step = 0; step < 10; ++step) {
            const std::string where = "step " + std::to_string(step);
            rivers = allRivers();
            // the run starts with the coast river's presses
            const bool toCoast = seed == 4u && step == 0;
            CRiverItem* moved = toCoast ? coast : rivers[random() % rivers.size()];
            RectF around = moved->GetBounds(false);
            around.Inflate(3, 3);
            // a box dragged from the river's source, inside the landmass that holds it
            std::vector<PointF> course(size_t(moved->GetItemPath()->GetPointCount()));
            ASSERT_FALSE(course.empty()) << where;
            moved->GetItemPath()->GetPathPoints(course.data(), INT(course.size()));
            const PointF source = course.front();
            const auto select = [&] {
                view->ForcedDeselectAllItems(true);
                view->GetAppData()->m_ptDown = source;
                view->SelectInRect(around);
                Settle();
            };
            select();
            ASSERT_TRUE(moved->IsSelected()) << where;
            Nudge(toCoast ? WXK_UP : arrows[random() % 4], toCoast ? 1 : 1 + int(random() % 3));
            const int between = toCoast ? 5 : int(random() % 6);
            const Color was = moved->properties.m_fill.GetColor();
            if (between == 0) {
                // the record changed without a drawing
                moved->properties.m_fill.SetColor(Color(0xFF102080 + (step << 8)));
            } else if (between == 1) {
                // a picture drawn by another route, the record then set back
                moved->properties.m_fill.SetColor(Color(0xFF802010));
                moved->PreRenderItem(false, wxString(), RectF());
                moved->properties.m_fill.SetColor(was);
            } else if (between == 2) {
                Menu(8023);
                Menu(8024);
                // the undo read the map back
                select();
            }
            Nudge(toCoast ? WXK_UP : arrows[random() % 4], toCoast ? 1 : 1 + int(random() % 3));
            kept += CRiverItem::TakeKeptPictures();
            rivers = allRivers();
            for (CRiverItem* r : rivers) {
                const Picture shown = pictureOf(r);
                r->PreRenderItem(false, wxString(), RectF());
                EXPECT_TRUE(pictureOf(r) == shown) << where << ": a river's picture is not the one drawn afresh";
                ++checked;
            }
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << where << ": " << d.Text();
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GE(kept, 4u) << "pictures kept by the second releases";
}

// Seeded nudges of boxes holding several rivers side by side (on an island, its coast cut by
// some, and on the map beside it), with a road among them: the rivers of a release
// are tested together, and between the two releases of a step some rivers' records change, so
// that one release keeps some pictures and draws others afresh (some also drawn by another route
// before it, so that the river holds no picture it could keep). After the second release every
// river's picture and water area equal those a fresh drawing makes, and the view equals a full
// render.
TEST_F(BigMapFastPaths, RiversReleasedTogetherKeepWhatEachDrawnAfreshGives)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    Draw(TOOL_LANDMASS, {PointF(100, 100), PointF(600, 90), PointF(650, 450), PointF(120, 480), PointF(100, 100)});
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses.back();
    const auto give = [&](CLandmassItem* to, ItemType kind, CItem* item) {
        item->SetItemID(CItem::GetNewUniqueID());
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        to->lists[kind].push_back(item);
    };
    random.seed(17);
    // rivers in two bands, the first across the island's east coast, the second on the map
    for (CLandmassItem* to : {island, Base()}) {
        const float x0 = to == island ? 480.0f : 700.0f, y0 = to == island ? 180.0f : 520.0f;
        for (int i = 0; i < 7; ++i) {
            auto* r = new CRiverItem();
            r->properties.m_size = 2 + int(random() % 4);
            r->properties.m_endSize = r->properties.m_size + int(random() % 6);
            r->properties.m_showShorelines = i % 3 == 1;
            if (i == 5)
                r->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
            const float y = y0 + 22.0f * float(i) + Rand(7) / 4.0f;
            r->SetPolyline({PointF(x0 + Rand(9) / 8.0f, y), PointF(x0 + 70.0f + Rand(5), y + 6.0f + Rand(9) / 2.0f),
                            PointF(x0 + 150.0f + Rand(9) / 3.0f, y - 3.0f + Rand(5))});
            give(to, ITEM_RIVER, r);
        }
        auto* road = new CRoadItem();
        road->SetPolyline({PointF(x0 + 20, y0 - 10), PointF(x0 + 120, y0 + 150)});
        give(to, ITEM_ROAD, road);
    }
    ShowDrawnAfresh();
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    CRiverItem::TakeKeptPictures();
    // a river's picture (size, place in the whole picture, pixels) and its water area's points
    struct Shown {
        int width = 0, height = 0, x = 0, y = 0;
        std::vector<std::uint32_t> pixels;
        std::vector<PointF> area;
        std::vector<BYTE> types;
        bool operator==(const Shown& o) const
        {
            return width == o.width && height == o.height && x == o.x && y == o.y && pixels == o.pixels &&
                   types == o.types && area.size() == o.area.size() &&
                   (area.empty() || std::memcmp(area.data(), o.area.data(), area.size() * sizeof(PointF)) == 0);
        }
    };
    const auto shownBy = [](CRiverItem* river) {
        Shown s;
        if (Bitmap** slot = river->GetRenderBitmapSlot(); slot != nullptr && *slot != nullptr) {
            s.pixels = stale::Pixels(*slot, &s.width);
            s.height = int((*slot)->GetHeight());
            const Point at = trimmedpicture::OffsetOf(*slot);
            s.x = at.X;
            s.y = at.Y;
        }
        GraphicsPath* area = river->GetRiverOutline();
        s.area.resize(size_t(area->GetPointCount()));
        s.types.resize(s.area.size());
        if (!s.area.empty()) {
            area->GetPathPoints(s.area.data(), INT(s.area.size()));
            area->GetPathTypes(s.types.data(), INT(s.types.size()));
        }
        return s;
    };
    const auto allRivers = [&] {
        std::vector<CRiverItem*> out;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* item : landmass->lists[ITEM_RIVER])
                if (auto* r = dynamic_cast<CRiverItem*>(item))
                    out.push_back(r);
        return out;
    };
    static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
    std::uint64_t kept = 0;
    int checked = 0, mixed = 0;
    for (unsigned seed : {3u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        for (int step = 0; step < 8; ++step) {
            const std::string where = "step " + std::to_string(step);
            const bool onIsland = random() % 2 == 0;
            const float x0 = onIsland ? 470.0f : 690.0f, y0 = onIsland ? 170.0f : 510.0f;
            // a box over three to seven rivers of a band, from its west end
            const float top = y0 + 22.0f * float(random() % 3), rows = 22.0f * float(3 + random() % 5);
            const RectF around(x0, top, 180.0f, rows);
            SelectIn(around);
            int selected = 0;
            for (CRiverItem* r : allRivers())
                selected += r->IsSelected() ? 1 : 0;
            ASSERT_GE(selected, 2) << where;
            Nudge(arrows[random() % 4], 1 + int(random() % 3));
            // some selected rivers' records changed without a drawing, some pictures drawn by
            // another route: not tested, or tested and drawn afresh by the next release, beside
            // others that keep their pictures
            for (CRiverItem* r : allRivers()) {
                const unsigned what = r->IsSelected() ? unsigned(random() % 4) : 3u;
                if (what == 0)
                    r->properties.m_fill.SetColor(Color(0xFF103070 + (step << 10) + int(random() % 200)));
                else if (what == 1)
                    r->PreRenderItem(false, wxString(), RectF());
            }
            Nudge(arrows[random() % 4], 1 + int(random() % 3));
            const std::uint64_t keptNow = CRiverItem::TakeKeptPictures();
            kept += keptNow;
            if (keptNow > 0 && keptNow < std::uint64_t(selected))
                ++mixed;
            for (CRiverItem* r : allRivers()) {
                const Shown was = shownBy(r);
                r->PreRenderItem(false, wxString(), RectF());
                EXPECT_TRUE(shownBy(r) == was) << where << ": a river's picture or water area is not the one drawn afresh";
                ++checked;
            }
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << where << ": " << d.Text();
        }
    }
    EXPECT_GT(checked, 200);
    EXPECT_GE(kept, 10u) << "pictures kept by the second releases";
    EXPECT_GE(mixed, 3) << "releases that kept some pictures and drew others";
}

} // namespace

namespace {

// An undo reads back only the records its step changed, the others passed over as their items
// hold those bytes already: after each step of the table and its undo, the map stores the bytes
// it stored before the step, the view shows what a full render shows, and all but a few records
// were passed over. With an item changed outside any step just before the undo (its record then
// differs from the one kept for the current step: its path moved, or only a value beside the
// paths) the undo still gives back the saved bytes.
TEST_F(BigMapFastPaths, AnUndoReadsBackOnlyWhatItsStepChanged)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(21, 200);
    // two islands on the base, each with regions and roads of its own
    CDocVars* vars = doc->DocVarsGetPointer();
    for (const RectF coast : {RectF(60, 80, 300, 260), RectF(520, 360, 380, 300)}) {
        auto* island = new CLandmassItem();
        landtest::SetRectCoast(*island, coast);
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        vars->m_landmasses.push_back(island);
        for (int i = 0; i < 8; ++i) {
            const PointF at(coast.X + 20 + Rand(int(coast.Width) - 60), coast.Y + 20 + Rand(int(coast.Height) - 60));
            for (const ItemType kind : {ITEM_REGION, ITEM_ROAD}) {
                CItem* child = landtest::MakeChild(kind, RectF(at.X, at.Y, 18 + Rand(20), 14 + Rand(20)));
                child->SetItemID(CItem::GetNewUniqueID());
                child->AssignRenderBitmap(doc->NewBitmapHolder());
                island->lists[kind].push_back(child);
            }
        }
    }
    ShowDrawnAfresh();
    // the built map is where the history starts, as for a map just opened
    CUpdateMgr* undo = doc->GetUpdateMgr();
    undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    std::size_t records = 0;
    for (CLandmassItem* landmass : vars->m_landmasses)
        for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
            records += landmass->lists[kind].size();
    // what changes outside any step before the undo: a road of the base or of an island
    // (its path, or its lock)
    enum Apart { kNothing, kPath, kLock };
    const struct {
        const char* what;
        int command;   // a menu command on the selection, else an arrow nudge
        Apart apart;
        int on;        // the landmass whose items the step and the change outside it take
    } steps[] = {
        {"nudge", 0, kNothing, 0},
        {"rotation", 8037, kNothing, 0},
        {"delete", 8030, kNothing, 0},
        {"nudge, a road moved apart", 0, kPath, 0},
        {"nudge, a road locked apart", 0, kLock, 0},
        {"nudge on an island, its road moved apart", 0, kPath, 1},
        {"nudge on an island, its road locked apart", 0, kLock, 2},
        {"delete on an island, its road moved apart", 8030, kPath, 2},
    };
    for (unsigned seed : {4u, 9u}) {
        random.seed(seed);
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.what) + ", seed " + std::to_string(seed));
            CLandmassItem* on = vars->m_landmasses[std::size_t(step.on)];
            // the bytes the undo gives back (the selection below is not a step of its own)
            const std::vector<std::uint8_t> before = DocumentBytes(vars);
            // the items in a small box round a random region, the box on no other island (a
            // box over an island's coast takes the island, which moves all its children)
            std::vector<RectF> boxes;
            for (CItem* region : on->lists[ITEM_REGION]) {
                RectF box = region->GetBounds(false);
                box.Inflate(2, 2);
                bool clear = true;
                for (std::size_t l = 1; l < vars->m_landmasses.size(); ++l) {
                    const RectF coast = vars->m_landmasses[l]->GetBounds(false);
                    clear = clear && (vars->m_landmasses[l] == on ? coast.Contains(box) : !coast.IntersectsWith(box));
                }
                if (clear)
                    boxes.push_back(box);
            }
            ASSERT_FALSE(boxes.empty());
            SelectIn(boxes[random() % boxes.size()]);
            const std::size_t selected = view->GetVectorSelectedIDs().size();
            ASSERT_GT(selected, 0u);
            if (step.command != 0)
                Menu(step.command);
            else
                Nudge(WXK_RIGHT, 2);
            ASSERT_FALSE(DocumentBytes(vars) == before);
            std::vector<CItem*>& roads = on->lists[ITEM_ROAD];
            ASSERT_FALSE(roads.empty());
            CItem* road = step.apart != kNothing ? roads[random() % roads.size()] : nullptr;
            if (step.apart == kPath) {
                Matrix shift;
                shift.Translate(0, 5);
                road->Transform(&shift, false);
            } else if (step.apart == kLock) {
                road->SetLockStatus(!road->GetLockStatus());
            }
            Menu(8023);
            EXPECT_TRUE(DocumentBytes(vars) == before);
            // the selected items' records and the road's are read back, no others
            EXPECT_GE(undo->GetPassedOverRecords() + selected + (step.apart != kNothing ? 1 : 0), records);
            if (step.apart == kPath)
                continue;   // the road's picture was never drawn for its moved path
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
    }
}

// Seeded runs of arrow moves of boxes round rivers (short ones out of lakes, whose water they
// cut, and the map's long ones), regions and roads, mixed with undos and redos: a move stores again only what it changed, the other
// records written as the store before left them; yet after every step the snapshot the undo
// store holds is the whole store of the map as it stands, each undo and redo gives back the
// bytes of the state it returns to, and the view shows what a full render shows.
TEST_F(BigMapFastPaths, AMoveStoresOnlyWhatItChangedAndKeepsTheWholeStoresBytes)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(13, 500);
    CUpdateMgr* undo = doc->GetUpdateMgr();
    CDocVars* vars = doc->DocVarsGetPointer();
    // every move takes the short way, however much of the map it changed
    struct WholeShare {
        WholeShare() { CUpdateMgr::SetWholeShare(0); }
        ~WholeShare() { CUpdateMgr::SetWholeShare(CUpdateMgr::kWholeShare); }
    } shortWay;
    // short rivers out of lakes, each moved with the few items round it
    const std::vector<CItem*> shortRivers = AddRiversOutOfLakes(4);
    ASSERT_FALSE(shortRivers.empty());
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Settle();
    undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    int reusing = 0;
    for (unsigned seed : {2u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::vector<std::vector<std::uint8_t>> states{DocumentBytes(vars)};
        size_t at = 0;
        for (int step = 0; step < 16; ++step) {
            const int what = int(random() % 10);
            std::string where = "step " + std::to_string(step);
            if (what < 2 && at > 0) {
                Menu(8023);
                --at;
                where += " (undo)";
                EXPECT_TRUE(DocumentBytes(vars) == states[at]) << where;
            } else if (what < 3 && at + 1 < states.size()) {
                Menu(8024);
                ++at;
                where += " (redo)";
                EXPECT_TRUE(DocumentBytes(vars) == states[at]) << where;
            } else {
                static const ItemType kinds[] = {ITEM_NONE, ITEM_NONE, ITEM_RIVER, ITEM_REGION, ITEM_ROAD};
                const ItemType kind = kinds[random() % 5];
                const std::vector<CItem*>& list = kind == ITEM_NONE ? shortRivers : List(kind);
                if (list.empty())
                    continue;
                RectF around = list[random() % list.size()]->GetBounds(false);
                around.Inflate(2, 2);
                SelectIn(around);
                if (!view->IsItemSelected())
                    continue;
                static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
                Nudge(arrows[random() % 4], 1 + int(random() % 3));
                where += " (move)";
                const std::vector<std::uint8_t> after = DocumentBytes(vars);
                if (after == states[at])
                    continue;
                reusing += undo->GetReusedRecords() > 0 ? 1 : 0;
                states.resize(at + 1);
                states.push_back(after);
                ++at;
            }
            EXPECT_TRUE(undo->HoldsCurrent(vars)) << where;
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << where << ": " << d.Text();
        }
    }
    EXPECT_GT(reusing, 8) << "moves that reused records";
}

// Arrow moves store again only what they changed, every other record written where the store
// before left it: the paths stored before keep their marks, so the next whole store (a lock) and
// the undo's store of the map pass over the paths whose bytes are there already. Whatever
// the moves changed, the ring holds the whole store's bytes after each step, each undo gives back
// the bytes of the state it returns to and the view shows what a full render shows.
TEST_F(BigMapFastPaths, MovesStoredRecordByRecordKeepThePathsForTheNextWholeStore)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(19, 1200);
    CUpdateMgr* undo = doc->GetUpdateMgr();
    CDocVars* vars = doc->DocVarsGetPointer();
    // a move takes the short way, however much of the map it changed
    struct WholeShare {
        WholeShare() { CUpdateMgr::SetWholeShare(0); }
        ~WholeShare() { CUpdateMgr::SetWholeShare(CUpdateMgr::kWholeShare); }
    } shortWay;
    // the lists of this small map stored in parts, as a big map's are (only then are paths marked)
    struct Parts {
        Parts() { CXMLArchive::SetRecordParts(4, 8); }
        ~Parts() { CXMLArchive::SetRecordParts(0); }
    } parts;
    const std::vector<CItem*> shortRivers = AddRiversOutOfLakes(2);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Settle();
    // (the parts' paths are marked from the second store of the same lists on)
    undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    for (unsigned seed : {3u, 10u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::vector<std::vector<std::uint8_t>> states{DocumentBytes(vars)};
        // two or three moves of what lies round a region, a road or a short river, then a lock
        const int moves = 2 + int(random() % 2);
        for (int step = 0; step <= moves; ++step) {
            const std::string where = "step " + std::to_string(step);
            static const ItemType kinds[] = {ITEM_REGION, ITEM_ROAD, ITEM_NONE};
            const ItemType kind = kinds[random() % 3];
            const std::vector<CItem*>& list = kind == ITEM_NONE ? shortRivers : List(kind);
            ASSERT_FALSE(list.empty());
            RectF around = list[random() % list.size()]->GetBounds(false);
            around.Inflate(2, 2);
            SelectIn(around);
            ASSERT_TRUE(view->IsItemSelected()) << where;
            if (step < moves) {
                static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
                Nudge(arrows[random() % 4], 1 + int(random() % 2));
                EXPECT_GT(undo->GetReusedRecords(), 0u) << where << ": the move stored every record anew";
            } else {
                // a lock of the selection, which keeps every record's length
                CItem* item = view->GetFirstSelectedItem();
                ASSERT_NE(item, nullptr);
                item->SetLockStatus(!item->GetLockStatus());
                doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_LOCK, item->GetBounds(false), {item->GetItemID()});
                EXPECT_EQ(undo->GetReusedRecords(), 0u) << where << ": the lock is stored whole";
                // (only a store given the places passes over the paths they marked)
                EXPECT_GT(undo->GetPassedOverBytes(), 0u) << where << ": no path passed over after the moves";
            }
            const std::vector<std::uint8_t> after = DocumentBytes(vars);
            ASSERT_FALSE(after == states.back()) << where;
            states.push_back(after);
            EXPECT_TRUE(undo->HoldsCurrent(vars)) << where;
        }
        for (std::size_t at = states.size() - 1; at-- > 0;) {
            Menu(8023);
            EXPECT_TRUE(DocumentBytes(vars) == states[at]) << "undo to " << at;
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << "undo to " << at << ": " << d.Text();
        }
        // the next seed's steps start from here
        undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    }
}

// Seeded steps that change records here and there in the children lists, each undone and redone:
// a few items of one list locked apart (their records keep their places), a note added to one
// (every record after it lies further on) or taken off, the first and the last of a list
// changed, an item deleted. The undo and the redo give back the bytes of the states they return
// to, and pass over the unchanged records between the changed ones.
TEST_F(BigMapFastPaths, UndoAndRedoPassOverTheUnchangedRecordsBetweenChangedOnes)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(17, 400);
    CDocVars* vars = doc->DocVarsGetPointer();
    CUpdateMgr* undo = doc->GetUpdateMgr();
    undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    std::vector<ItemType> kinds;
    for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
        if (List(ItemType(kind)).size() >= 8)
            kinds.push_back(ItemType(kind));
    ASSERT_GE(kinds.size(), 3u);
    const auto records = [&] {
        std::size_t n = 0;
        for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
            n += List(ItemType(kind)).size();
        return n;
    };
    enum Edit { kLocksApart, kNoteAdded, kNoteTakenOff, kEnds, kDeleted };
    const struct {
        const char* what;
        Edit edit;
    } edits[] = {{"locks apart", kLocksApart}, {"a note added", kNoteAdded}, {"a note taken off", kNoteTakenOff},
                 {"the first and the last", kEnds}, {"deleted", kDeleted}};
    for (unsigned seed : {6u, 11u}) {
        random.seed(seed);
        for (int round = 0; round < 3; ++round)
            for (const auto& edit : edits) {
                SCOPED_TRACE(std::string(edit.what) + ", round " + std::to_string(round) + ", seed " +
                             std::to_string(seed));
                const std::vector<std::uint8_t> before = DocumentBytes(vars);
                const std::size_t recordsBefore = records();
                std::vector<CItem*>& list = List(kinds[random() % kinds.size()]);
                std::size_t changed = 0;
                if (edit.edit == kDeleted) {
                    // the items in a small box round a region (a locked one is not selected)
                    std::vector<CItem*>& regions = List(ITEM_REGION);
                    CItem* item = regions[random() % regions.size()];
                    for (std::size_t k = 0; k < regions.size() && item->GetLockStatus(); ++k)
                        item = regions[k];
                    RectF around = item->GetBounds(false);
                    around.Inflate(2, 2);
                    SelectIn(around);
                    ASSERT_GT(view->GetVectorSelectedIDs().size(), 0u);
                    Menu(8030);
                } else {
                    if (edit.edit == kLocksApart) {
                        for (int k = 0; k < 3; ++k) {
                            CItem* item = list[random() % list.size()];
                            item->SetLockStatus(!item->GetLockStatus());
                        }
                        changed = 3;
                    } else if (edit.edit == kNoteAdded) {
                        CItem* item = list[random() % list.size()];
                        CNotesProperties note;
                        note.m_text = wxString::Format("note %u", unsigned(random() % 1000));
                        item->AddNote(note);
                        changed = 1;
                    } else if (edit.edit == kNoteTakenOff) {
                        CItem* item = nullptr;
                        for (int kind = 0; kind < CLandmassItem::kKindCount && item == nullptr; ++kind)
                            for (CItem* listed : List(ItemType(kind)))
                                if (!listed->GetNotesArray().empty())
                                    item = listed;
                        if (item == nullptr)
                            continue;
                        item->ClearNotesArray();
                        changed = 1;
                    } else {
                        list.front()->SetLockStatus(!list.front()->GetLockStatus());
                        list.back()->SetLockStatus(!list.back()->GetLockStatus());
                        changed = 2;
                    }
                    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_LOCK, RectF(0, 0, 10, 10), {});
                }
                const std::vector<std::uint8_t> after = DocumentBytes(vars);
                ASSERT_FALSE(after == before);
                const std::size_t recordsAfter = records();
                // (the records after deleted ones may be read again: items dropped from a list or
                // put back in it leave the rest out of step)
                const bool counted = edit.edit != kDeleted;
                Menu(8023);
                EXPECT_TRUE(DocumentBytes(vars) == before) << "undo";
                if (counted) {
                    EXPECT_GE(undo->GetPassedOverRecords() + changed, recordsBefore) << "undo";
                }
                Menu(8024);
                EXPECT_TRUE(DocumentBytes(vars) == after) << "redo";
                if (counted) {
                    EXPECT_GE(undo->GetPassedOverRecords() + changed, recordsAfter) << "redo";
                }
            }
    }
}

// Seeded arrow moves of boxes round short rivers out of lakes away from the map's corner, with a
// cut-over to the whole store for big changes: the release's dirty rectangle reaches to the
// corner, yet each move stores again only the records round what it composed again, and after
// every move the undo store holds the whole store's bytes; an undo and a redo give back the bytes
// of the states they return to.
TEST_F(BigMapFastPaths, ARiverMovedFarFromTheCornerStoresOnlyWhatItChanged)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(31, 600);
    CUpdateMgr* undo = doc->GetUpdateMgr();
    CDocVars* vars = doc->DocVarsGetPointer();
    // a move that changed a quarter of the map (or of its items) is stored whole: the moves
    // below change far less, but the rectangles from the corner to them are bigger
    struct WholeShare {
        WholeShare() { CUpdateMgr::SetWholeShare(4); }
        ~WholeShare() { CUpdateMgr::SetWholeShare(CUpdateMgr::kWholeShare); }
    } quarter;
    std::vector<CItem*> rivers = AddRiversOutOfLakes(40, 1);
    const auto far = [](CItem* river) {
        const RectF r = river->GetBounds(false);
        return double(r.X + r.Width) * (r.Y + r.Height) * 4.0 > double(kWidth) * kHeight;
    };
    rivers.erase(std::remove_if(rivers.begin(), rivers.end(), [&](CItem* r) { return !far(r); }), rivers.end());
    ASSERT_GE(rivers.size(), 4u);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Settle();
    undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    int moves = 0, reusing = 0, returns = 0;
    bool returned = false;
    for (unsigned seed : {5u, 12u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        for (int step = 0; step < 8; ++step) {
            const std::string where = "step " + std::to_string(step);
            CItem* river = rivers[random() % rivers.size()];
            // the bytes an undo gives back (the selection is not a step of its own)
            const std::vector<std::uint8_t> before = DocumentBytes(vars);
            RectF around = river->GetBounds(false);
            around.Inflate(2, 2);
            SelectIn(around);
            ASSERT_TRUE(river->IsSelected()) << where;
            static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            Nudge(arrows[random() % 4], 1 + int(random() % 3));
            const std::vector<std::uint8_t> after = DocumentBytes(vars);
            ASSERT_FALSE(after == before) << where;
            // (the first store after an undo or redo is always whole)
            if (!returned) {
                ++moves;
                reusing += undo->GetReusedRecords() > 0 ? 1 : 0;
            }
            returned = false;
            EXPECT_TRUE(undo->HoldsCurrent(vars)) << where;
            if (random() % 4 == 0) {
                ++returns;
                returned = true;
                Menu(8023);
                EXPECT_TRUE(DocumentBytes(vars) == before) << where << " (undo)";
                Menu(8024);
                EXPECT_TRUE(DocumentBytes(vars) == after) << where << " (redo)";
            }
        }
    }
    EXPECT_EQ(reusing, moves) << "moves that stored only what they changed";
    EXPECT_GT(returns, 1);
}

// Seeded arrow moves of boxes round short rivers out of lakes away from the map's corner: the
// release's dirty rectangle reaches to the corner (the undo step keeps it), yet the screen update
// composes only round what the release drew again, and the view shows what a full render shows.
TEST_F(BigMapFastPaths, ARiverMovedFarFromTheCornerIsPaintedOnlyRoundIt)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(17, 400);
    std::vector<CItem*> rivers = AddRiversOutOfLakes(40, 1);
    // the rectangle from the corner to each holds more than a quarter of the map
    rivers.erase(std::remove_if(rivers.begin(), rivers.end(),
                                [](CItem* river) {
                                    const RectF r = river->GetBounds(false);
                                    return double(r.X + r.Width) * (r.Y + r.Height) * 4.0 <= double(kWidth) * kHeight;
                                }),
                 rivers.end());
    ASSERT_GE(rivers.size(), 2u);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Settle();
    for (unsigned seed : {6u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        for (int step = 0; step < 4; ++step) {
            const std::string where = "step " + std::to_string(step);
            CItem* river = rivers[random() % rivers.size()];
            RectF around = river->GetBounds(false);
            around.Inflate(2, 2);
            SelectIn(around);
            ASSERT_TRUE(river->IsSelected()) << where;
            static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int code = arrows[random() % 4];
            window->SetFocus();
            Key(wxEVT_KEY_DOWN, code);
            Settle();
            view->ResetComposedPixels();
            Key(wxEVT_KEY_UP, code);
            Settle();
            EXPECT_GT(view->GetComposedPixels(), 0) << where;
            EXPECT_LT(view->GetComposedPixels() * 4, kWidth * kHeight) << where;
            const RectF undone = doc->DocVarsGetPointer()->GetUndoRedoParams().dirty;
            EXPECT_GT(double(undone.Width) * undone.Height * 4.0, double(kWidth) * kHeight) << where;
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << where << ": " << d.Text();
        }
    }
}

} // namespace

namespace {

class RepeatedDeselects : public BigMapFastPaths
{
protected:
    void TearDown() override
    {
        CItem::SetPassRepeatedDeselects(true);
        CParentItem::SetDeselectsAskedApartFrom(CParentItem::kDeselectsAskedApart);
        BigMapFastPaths::TearDown();
    }
    // The seeded run of box selections, nudges, undos and redos from the map file, every
    // deselect in full or repeated ones passed over (with apart, every pass over the map asks
    // which on several threads first); what each step leaves.
    std::vector<stale::StepOutcome> Run(const wxString& path, bool pass, unsigned seed, int steps, bool apart = false)
    {
        CItem::SetPassRepeatedDeselects(pass);
        CParentItem::SetDeselectsAskedApartFrom(apart ? 1 : CParentItem::kDeselectsAskedApart);
        return RunSeededSteps(
            path, seed, steps,
            {.box =
                 [this](int what, PointF corner) {
                     // now and then the items at the map's corner, where a deselect's hit tests at
                     // the origin find their handles and points
                     return what == 9 ? RectF(0, 0, 48, 48)
                                      : RectF(corner.X, corner.Y, 120 + Rand(120), 120 + Rand(120));
                 },
             .record = [this](const std::string& what) { return RecordStep(what, false); },
             .recordSelections = true});
    }
    // The plain areas and routes, the single features and the point labels of the map.
    std::size_t PlainItems()
    {
        return List(ITEM_REGION).size() + List(ITEM_ROAD).size() + List(ITEM_RIVER).size() + List(ITEM_FEATURE).size()
               + List(ITEM_LABEL).size();
    }
};

// Seeded runs on a mixed map of a thousand items: a deselect of every item that passes over the
// items the last deselect left as they stand leaves, after every selection, nudge, undo and redo,
// the bytes, the items' selection and drag state, the previous-selection flags and the view's
// pixels that deselecting every item in full leaves; so does one that asks which items it passes
// over on several threads first, as on a big map.
TEST_F(RepeatedDeselects, LeaveWhatDeselectingEveryItemLeaves)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    // a region, a road and a feature at the corner, by the origin
    AddArea(ITEM_REGION, RectF(4, 4, 16, 16));
    auto* road = new CRoadItem();
    road->SetPolyline({PointF(3, 5), PointF(18, 22), PointF(36, 30)});
    Add(ITEM_ROAD, road);
    auto* feature = new CFeatureItem();
    feature->SetFeatureType(FEATURE_TYPE_SINGLE);
    feature->SetProperties(&doc->m_defaultFeature);
    feature->SetPosition(PointF(2, 3), false);
    Add(ITEM_FEATURE, feature);
    auto* label = new CLabelItem();
    label->SetText(L"Cornerby");
    label->SetPosition(PointF(1, 4), false);
    Add(ITEM_LABEL, label);
    BuildMixedMap(17, 1000);
    const wxString path = m_folder + "/seeded.vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    for (unsigned seed : {2u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::uint64_t before = CItem::GetPassedDeselects();
        const std::vector<stale::StepOutcome> full = Run(path, false, seed, 22);
        const std::uint64_t between = CItem::GetPassedDeselects();
        const std::vector<stale::StepOutcome> passed = Run(path, true, seed, 22);
        if (HasFatalFailure())
            return;
        // the second run passed over the plain items', features' and labels' deselects, many times over
        EXPECT_EQ(between, before);
        EXPECT_GT(CItem::GetPassedDeselects() - between, 4 * PlainItems());
        int undos = 0;
        ExpectSameSteps(passed, full, &undos);
        if (HasFatalFailure())
            return;
        EXPECT_GT(undos, 1);
        SCOPED_TRACE("asked apart");
        const std::uint64_t beforeApart = CItem::GetPassedDeselects();
        const std::vector<stale::StepOutcome> apart = Run(path, true, seed, 22, true);
        if (HasFatalFailure())
            return;
        // as many passed over as in the run that asks each item in turn
        EXPECT_EQ(CItem::GetPassedDeselects() - beforeApart, beforeApart - between);
        undos = 0;
        ExpectSameSteps(apart, full, &undos);
    }
}

} // namespace

namespace {

// The undo of a nudge of several items deselects them as deselecting every item in full does
// (the bytes, every item's selection state and context, the previous-selection flags, the pixels
// and the layers tree's selection), whether the nudged items lie in view or in the map's far
// corner, and visits the items it deselects, not every item of the map; so does the redo that
// follows, with the items selected again.
TEST_F(RepeatedDeselects, AnUndoDeselectsItsSelectionWithoutVisitingEveryItem)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(29, 1000);
    const wxString path = m_folder + "/undone.vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    std::size_t items = 0;
    for (int kind = 0; kind < CLandmassItem::kKindCount; ++kind)
        items += List(ItemType(kind)).size();
    const RectF boxes[] = {RectF(150, 150, 300, 260), RectF(float(kWidth) - 320, float(kHeight) - 300, 320, 300)};
    for (const RectF& box : boxes) {
        SCOPED_TRACE("box at " + std::to_string(int(box.X)) + ", " + std::to_string(int(box.Y)));
        std::vector<stale::StepOutcome> outcomes[2];
        std::size_t rows[2] = {0, 0}, selected[2] = {0, 0};
        std::uint64_t visits[2] = {0, 0};
        for (bool pass : {false, true}) {
            SCOPED_TRACE(pass ? "passing over" : "in full");
            CItem::SetPassRepeatedDeselects(pass);
            Reopen(path);
            if (HasFatalFailure())
                return;
            SelectIn(box);
            selected[pass] = view->GetVectorSelectedIDs().size();
            Nudge(WXK_RIGHT, 2);
            const std::uint64_t before = CParentItem::GetForcedDeselectVisits();
            Menu(8023);
            Settle();
            visits[pass] = CParentItem::GetForcedDeselectVisits() - before;
            outcomes[pass].push_back(RecordStep("undo", true));
            rows[pass] = frame->m_layersWnd->GetTreeCtrl()->GetSelectionList().size();
            // the redo's read-back, with its items selected again first
            SelectIn(box);
            Menu(8024);
            Settle();
            outcomes[pass].push_back(RecordStep("redo", true));
            rows[pass] += frame->m_layersWnd->GetTreeCtrl()->GetSelectionList().size();
        }
        ASSERT_GT(selected[true], 3u);
        EXPECT_EQ(selected[true], selected[false]);
        int undos = 0;
        ExpectSameSteps(outcomes[true], outcomes[false], &undos);
        EXPECT_TRUE(outcomes[true][0].selected.empty());
        EXPECT_TRUE(outcomes[true][1].selected.empty());
        EXPECT_EQ(rows[true], rows[false]);
        // the deselect in full visits every item; the undo's own, the ones it deselects and the
        // kinds that are never passed over
        EXPECT_GE(visits[false], items);
        EXPECT_LE(visits[true], selected[true] + (items - PlainItems()));
    }
}

// The undo of a change to items that were not selected (labels hidden from the layers window,
// whose read-back reads them again although it lists none of them as selected) leaves what
// deselecting every item in full leaves.
TEST_F(RepeatedDeselects, AnUndoDeselectsWhatItsReadBackReadUnselected)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(31, 1000);
    const wxString path = m_folder + "/hidden.vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    std::vector<stale::StepOutcome> outcomes[2];
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass ? "passing over" : "in full");
        CItem::SetPassRepeatedDeselects(pass);
        Reopen(path);
        if (HasFatalFailure())
            return;
        // a deselect in this context first, so that the unchanged items pass theirs over
        SelectIn(RectF(150, 150, 300, 260));
        view->ForcedDeselectAllItems(true);
        Settle();
        std::vector<CItem*> labels = List(ITEM_LABEL);
        ASSERT_GE(labels.size(), 6u);
        RectF hidden;
        for (std::size_t i = 0; i < labels.size(); i += labels.size() / 5) {
            labels[i]->SetVisibility(false);
            const RectF b = labels[i]->GetBounds(false);
            if (hidden.Width <= 0.0f)
                hidden = b;
            else
                RectF::Union(hidden, hidden, b);
        }
        doc->DocVarsUpdate(ITEM_LABEL, UNDO_ACTION_VISIBILITY_CHANGE, hidden, {});
        Settle();
        Menu(8023);
        Settle();
        outcomes[pass].push_back(RecordStep("undo of the hidden labels", true));
        Menu(8024);
        Settle();
        outcomes[pass].push_back(RecordStep("redo of the hidden labels", true));
    }
    int undos = 0;
    ExpectSameSteps(outcomes[true], outcomes[false], &undos);
    EXPECT_TRUE(outcomes[true][0].selected.empty());
}

// A single feature's deselect reads its size, which a resize leaves out of its box: a feature
// whose corner lay at the origin when last deselected, resized since so that it no longer does,
// is deselected again, as a deselect in full leaves it.
TEST_F(RepeatedDeselects, AFeatureResizedSinceTheLastDeselectIsDeselectedAgain)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    auto* feature = new CFeatureItem();
    feature->SetFeatureType(FEATURE_TYPE_SINGLE);
    feature->SetProperties(&doc->m_defaultFeature);
    feature->SetPosition(PointF(-30, -30), false);
    Add(ITEM_FEATURE, feature);
    CItem::DeselectState left[2];
    for (const bool pass : {false, true}) {
        SCOPED_TRACE(pass ? "passing over" : "in full");
        CItem::SetPassRepeatedDeselects(pass);
        feature->SetSize(PointF(28, 28));
        view->ForcedDeselectAllItems(false);
        CItem::DeselectState at;
        feature->ReadDeselectState(at);
        ASSERT_EQ(at.scaleType, SCALE_BOTTOM_RIGHT) << "the corner at the origin is held";
        feature->SetSize(PointF(100, 100));
        view->ForcedDeselectAllItems(false);
        feature->ReadDeselectState(left[pass]);
    }
    EXPECT_EQ(left[false].scaleType, SCALE_NONE);
    EXPECT_EQ(std::memcmp(&left[true], &left[false], sizeof left[0]), 0);
}

} // namespace

namespace {

// A point label's deselect with the transform tool hit-tests the corners of its bounds at the
// origin: a label whose bottom-right corner lay there when last deselected, changed since in
// what its bounds read (its text, even of the same length, its font, stroke, background or
// place), is deselected again, as a deselect in full leaves it; one left as it stands is passed
// over.
TEST_F(RepeatedDeselects, APointLabelChangedSinceTheLastDeselectIsDeselectedAgain)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    auto* label = Add(ITEM_LABEL, new CLabelItem());
    const struct {
        const char* what;
        std::function<void(CLabelItem&)> change;
        bool cornerLeaves;   // the change takes the corner away from the origin
    } changes[] = {
        {"nothing", [](CLabelItem&) {}, false},
        {"text of the same length", [](CLabelItem& l) { l.text = L"Mmmmmmmm"; }, true},
        {"longer text", [](CLabelItem& l) { l.text = L"Waterbury Mills"; }, true},
        {"font size", [](CLabelItem& l) { l.properties.m_font.SetSize(30); }, true},
        {"stroke size", [](CLabelItem& l) {
             l.properties.m_stroke.SetShow(true);
             l.properties.m_stroke.SetSize(20);
         }, true},
        {"round background", [](CLabelItem& l) {
             CPropertySolidFill fill = l.properties.GetBackgroundFill();
             fill.SetShow(true);
             l.properties.SetBackgroundFill(fill);
             l.properties.SetBackgroundShape(BACKGROUND_SHAPE_CIRCLE);
         }, true},
        {"place", [](CLabelItem& l) { l.position.X -= 30; }, true},
        {"caret", [](CLabelItem& l) { l.selectionPosition = 2; }, false},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        CItem::DeselectState left[2];
        std::array<int, 3> caret[2];
        std::uint64_t passed[2];
        for (const bool pass : {false, true}) {
            SCOPED_TRACE(pass ? "passing over" : "in full");
            CItem::SetPassRepeatedDeselects(pass);
            // the label as at first, its bottom-right corner at the origin
            label->text = L"Iiiiiiii";
            label->properties = CLabelProperties();
            label->properties.m_font.SetSize(12);
            label->properties.m_stroke.SetShow(false);
            label->position = PointF(0, 0);
            const RectF b = label->GetBounds(false);
            label->position = PointF(-(b.X + b.Width) + 2, -(b.Y + b.Height) + 2);
            label->selectionPosition = label->selectionAnchor = int(label->text.length());
            view->ForcedDeselectAllItems(false);
            CItem::DeselectState at;
            label->ReadDeselectState(at);
            ASSERT_EQ(at.scaleType, SCALE_BOTTOM_RIGHT) << "the corner at the origin is held";
            change.change(*label);
            const std::uint64_t before = CItem::GetPassedDeselects();
            view->ForcedDeselectAllItems(false);
            passed[pass] = CItem::GetPassedDeselects() - before;
            label->ReadDeselectState(left[pass]);
            left[pass].itemPathStamp = left[pass].clickPathStamp = 0;
            caret[pass] = {label->editing, label->selectionPosition, label->selectionAnchor};
        }
        const bool unchanged = std::string(change.what) == "nothing";
        EXPECT_EQ(left[false].scaleType, change.cornerLeaves ? SCALE_NONE : SCALE_BOTTOM_RIGHT);
        EXPECT_EQ(std::memcmp(&left[true], &left[false], sizeof left[0]), 0);
        EXPECT_EQ(caret[true], caret[false]);
        EXPECT_EQ(passed[true], unchanged ? 1u : 0u) << "the label's deselect passed over";
        EXPECT_EQ(passed[false], 0u);
    }
}

} // namespace

namespace {

// A deselect with the transform tool hit-tests the item's box at the origin: an item whose box
// alone was changed since its last deselect (its paths and everything else as they were), so
// that its bottom-right handle now lies at the origin, is deselected again, as a deselect in
// full leaves it (areas and routes: features and labels test their own bounds).
TEST_F(RepeatedDeselects, AnItemWhoseBoxAloneChangedIsDeselectedAgain)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    const struct {
        const char* what;
        std::function<CItem*()> make;
    } kinds[] = {
        {"region", [this] { return AddArea(ITEM_REGION, RectF(60, 60, 24, 24)); }},
        {"road", [this] {
             auto* road = new CRoadItem();
             road->SetPolyline({PointF(60, 60), PointF(80, 75), PointF(96, 90)});
             return Add(ITEM_ROAD, road);
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        CItem::DeselectState left[2];
        std::uint64_t passed[2], areas[2];
        for (const bool pass : {false, true}) {
            SCOPED_TRACE(pass ? "passing over" : "in full");
            CItem::SetPassRepeatedDeselects(pass);
            CItem* item = kind.make();
            // the new item settles in its first deselects (its paths measured, its context written)
            view->ForcedDeselectAllItems(false);
            view->ForcedDeselectAllItems(false);
            const std::uint64_t before = CItem::GetPassedDeselects();
            view->ForcedDeselectAllItems(false);
            passed[pass] = CItem::GetPassedDeselects() - before;
            areas[pass] = List(ITEM_REGION).size() + List(ITEM_ROAD).size();
            CItem::DeselectState at;
            item->ReadDeselectState(at);
            ASSERT_EQ(at.scaleType, SCALE_NONE) << "no handle at the origin yet";
            const PointF corner = item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT,
                                                                      item->rotationAngle);
            Matrix shift;
            shift.Translate(-corner.X, -corner.Y);
            item->boundingBox.Transform(&shift);
            view->ForcedDeselectAllItems(false);
            item->ReadDeselectState(left[pass]);
            // (a fresh item each time: paths of their own)
            left[pass].itemPathStamp = left[pass].clickPathStamp = 0;
        }
        EXPECT_EQ(left[false].scaleType, SCALE_BOTTOM_RIGHT) << "the handle at the origin is held";
        EXPECT_EQ(std::memcmp(&left[true], &left[false], sizeof left[0]), 0);
        // the deselect before the change passed over every area and route there is
        EXPECT_EQ(passed[true], areas[true]);
        EXPECT_EQ(passed[false], 0u);
    }
}

} // namespace

namespace {

// The walks over every child that gather some of them in order (the selection list, the ids of
// the children without a picture, the children a listed re-render visits), shared among threads
// on a big map, gather what one walk gathers: over seeded moves, with a share of the children's
// flags set and a few pictures given back, the lists are the same in the same order; the undo
// that follows, its walks shared, gives back the saved bytes and shows what a full render shows.
TEST_F(RepeatedDeselects, WalksSharedAmongThreadsGatherWhatOneWalkGathers)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(23, 1500);
    doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), CUpdateMgr::kDefaultDepth);
    CLandmassItem* base = Base();
    struct Gathered {
        std::vector<CItem*> selection;
        std::vector<int> undrawn;
    };
    const auto gather = [base](std::size_t apartFrom) {
        CParentItem::SetDeselectsAskedApartFrom(apartFrom);
        Gathered out;
        base->UpdateSelectionList();
        for (CItem* item = base->GetFirstSelectedChild(); item != nullptr; item = base->GetNextSelectedChild(item))
            out.selection.push_back(item);
        base->AddUndrawnIds(out.undrawn);
        return out;
    };
    for (unsigned seed : {1u, 6u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        CParentItem::SetDeselectsAskedApartFrom(1);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        std::vector<CItem*>& regions = List(ITEM_REGION);
        RectF around = regions[random() % regions.size()]->GetBounds(false);
        around.Inflate(2, 2);
        SelectIn(around);
        ASSERT_TRUE(view->IsItemSelected());
        Nudge(WXK_DOWN, 2);
        std::vector<CItem*> all;
        base->GetAllChildrenVector(&all);
        std::vector<bool> flags(all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            flags[i] = all[i]->selected;
            all[i]->selected = random() % 5 == 0;
        }
        for (CItem* item : all)
            if (random() % 40 == 0)
                item->ClearOffScreenBitmaps();
        const Gathered one = gather(all.size() + 1);
        const Gathered shared = gather(1);
        EXPECT_GT(one.selection.size(), all.size() / 8);
        EXPECT_GT(one.undrawn.size(), all.size() / 80);
        EXPECT_TRUE(shared.selection == one.selection);
        EXPECT_TRUE(shared.undrawn == one.undrawn);
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i]->selected = flags[i];
        base->UpdateSelectionList();
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before);
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << d.Text();
    }
}

} // namespace

namespace {

// Each feature's own record, by its item.
std::map<const CItem*, std::vector<std::uint8_t>> FeatureRecords(std::vector<CItem*>& features)
{
    std::map<const CItem*, std::vector<std::uint8_t>> records;
    for (CItem* feature : features) {
        std::vector<std::uint8_t>& out = records[feature];
        CXMLArchive ar(out, true);
        feature->Serialize(ar, 0, 27, true);
        ar.Close();
    }
    return records;
}

// After an undo or redo the children without a picture are drawn again, but a feature whose
// record the read passed over is left out: over seeded moves, rotations and deletions round
// features and regions (some with a feature moved outside any step before the undo), the ids
// listed are those every child without a picture gives, less exactly the features that stayed
// the same objects with the same bytes; the undo gives back the saved bytes and the view shows
// what a full render shows.
TEST_F(BigMapFastPaths, AnUndoListsUndrawnOnlyTheFeaturesWhoseRecordsItRead)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    BuildMixedMap(17, 400);
    CUpdateMgr* undo = doc->GetUpdateMgr();
    CDocVars* vars = doc->DocVarsGetPointer();
    // the history starts from the map once selected and deselected whole, as after a first use
    SelectIn(RectF(0, 0, float(kWidth), float(kHeight)));
    view->ForcedDeselectAllItems(true);
    Settle();
    undo->DocVarsReset(vars, CUpdateMgr::kDefaultDepth);
    CLandmassItem* base = Base();
    std::size_t readFeaturesListed = 0, featuresLeftOut = 0;
    // the ids every child without a picture gives, less the features kept with their bytes
    const auto check = [&](const std::map<const CItem*, std::vector<std::uint8_t>>& before, const std::string& where) {
        std::vector<int> all, listed;
        base->AddUndrawnIds(all);
        base->AddUndrawnIds(listed, undo->GetReadsBeforeLastRead());
        const auto after = FeatureRecords(List(ITEM_FEATURE));
        std::map<int, const CItem*> byId;
        for (CItem* feature : List(ITEM_FEATURE))
            byId[feature->GetItemID()] = feature;
        std::vector<int> expected;
        for (int id : all) {
            const auto feature = byId.find(id);
            if (feature != byId.end()) {
                const auto was = before.find(feature->second);
                if (was != before.end() && was->second == after.at(feature->second)) {
                    ++featuresLeftOut;
                    continue;
                }
                ++readFeaturesListed;
            }
            expected.push_back(id);
        }
        EXPECT_TRUE(listed == expected) << where << ": " << listed.size() << " listed, " << expected.size()
                                        << " expected";
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << where << ": " << d.Text();
    };
    const struct {
        const char* what;
        ItemType around;    // the kind of the item the selection box is drawn round
        int command;        // a menu command on the selection, else an arrow nudge
        bool movedApart;    // a feature moved outside any step before the undo
    } steps[] = {
        {"feature nudge", ITEM_FEATURE, 0, false},   {"region nudge", ITEM_REGION, 0, false},
        {"feature rotation", ITEM_FEATURE, 8037, false}, {"feature delete", ITEM_FEATURE, 8030, false},
        {"region nudge, a feature moved apart", ITEM_REGION, 0, true},
    };
    for (unsigned seed : {3u, 5u, 7u, 9u, 12u, 14u}) {
        random.seed(seed);
        for (const auto& step : steps) {
            const std::string where = std::string(step.what) + ", seed " + std::to_string(seed);
            SCOPED_TRACE(where);
            const std::vector<std::uint8_t> saved = DocumentBytes(vars);
            std::vector<CItem*>& list = List(step.around);
            ASSERT_FALSE(list.empty());
            RectF box = list[random() % list.size()]->GetBounds(false);
            box.Inflate(2, 2);
            SelectIn(box);
            if (!view->IsItemSelected())
                continue;
            if (step.command != 0)
                Menu(step.command);
            else
                Nudge(WXK_RIGHT, 2);
            const std::vector<std::uint8_t> stepped = DocumentBytes(vars);
            if (stepped == saved)
                continue;
            if (step.movedApart) {
                std::vector<CItem*>& features = List(ITEM_FEATURE);
                CItem* feature = features[random() % features.size()];
                const RectF at = feature->GetBounds(false);
                feature->SetPosition(PointF(at.X + 7, at.Y + 3), false);
            }
            const auto beforeUndo = FeatureRecords(List(ITEM_FEATURE));
            Menu(8023);
            EXPECT_TRUE(DocumentBytes(vars) == saved);
            check(beforeUndo, where + " (undo)");
            const auto beforeRedo = FeatureRecords(List(ITEM_FEATURE));
            Menu(8024);
            EXPECT_TRUE(DocumentBytes(vars) == stepped);
            check(beforeRedo, where + " (redo)");
            // back where the step started, for the next one
            const auto beforeSecondUndo = FeatureRecords(List(ITEM_FEATURE));
            Menu(8023);
            EXPECT_TRUE(DocumentBytes(vars) == saved);
            check(beforeSecondUndo, where + " (undo after the redo)");
        }
    }
    // the features the reads took and those they passed over were both met
    EXPECT_GT(readFeaturesListed, 4u);
    EXPECT_GT(featuresLeftOut, 100u);
}

} // namespace
