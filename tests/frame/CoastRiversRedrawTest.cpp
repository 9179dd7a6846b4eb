// An island whose rivers run into and across its coast, some with their shorelines shown, edited as
// a user edits it (a river's shoreline switched on and off through its record, undo and redo, a
// river, a wind rose and a label added by the coast, a river nudged by the arrow keys): after every
// step the view's back buffer holds, byte for byte, what drawing the whole document again gives.
#include <string>
#include <vector>
#include "MixedMapFixture.h"
#include "items/annotation/LabelItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

class CoastRivers : public stale::MixedMapFixture
{
protected:
    // The island: a quadrilateral drawn with the landmass tool.
    void DrawIsland()
    {
        Draw(TOOL_LANDMASS, {PointF(100, 100), PointF(600, 90), PointF(650, 450), PointF(120, 480), PointF(100, 100)});
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
        island = doc->DocVarsGetPointer()->m_landmasses.back();
    }
    // Where the coast takes in a point walked from `from` along (dx, dy), as a river's end tests it.
    PointF CoastFrom(PointF from, float dx, float dy) { return MixedMapFixture::CoastFrom(island, from, dx, dy); }
    CRiverItem* AddRiver(CLandmassItem* to, int size, int endSize, bool shores, const std::vector<PointF>& points)
    {
        CRiverItem* river = MixedMapFixture::AddRiver(to, size, endSize, points);
        river->properties.m_showShorelines = shores;
        return river;
    }
    // The island with its rivers (ending on the coast, a pixel or two short of it, and across
    // it), a region, a road, labels and a feature, drawn whole.
    void BuildIsland()
    {
        DrawIsland();
        if (HasFatalFailure())
            return;
        const PointF west = CoastFrom(PointF(300, 260), -0.25f, 0);
        AddRiver(island, 3, 8, true, {PointF(300, 250), PointF(200, 262), PointF(west.X, west.Y)});
        const PointF short1 = CoastFrom(PointF(260, 200), -0.25f, 0);
        AddRiver(island, 2, 6, false, {PointF(260, 190), PointF(180, 205), PointF(short1.X + 1.5f, short1.Y)});
        AddRiver(island, 4, 9, false, {PointF(250, 350), PointF(150, 372), PointF(60, 390)});
        AddRiver(island, 3, 7, true, {PointF(240, 420), PointF(160, 445), PointF(70, 470)});
        const PointF south = CoastFrom(PointF(400, 300), 0, 0.25f);
        AddRiver(island, 6, 16, true, {PointF(400, 300), PointF(390, 400), PointF(south.X, south.Y)});
        AddRiver(island, 3, 6, false, {PointF(350, 200), PointF(345, 140), PointF(350, 40)});
        AddRiver(Base(), 3, 7, true, {PointF(30, 560), PointF(90, 600), PointF(180, 590)});
        for (const RectF& r : {RectF(140, 140, 70, 60), RectF(300, 320, 90, 70)}) {
            CItem* region = CreateChildOfKind(ITEM_REGION);
            mixedmap::FiveCornered(region, r);
            region->SetItemID(CItem::GetNewUniqueID());
            region->AssignRenderBitmap(doc->NewBitmapHolder());
            island->lists[ITEM_REGION].push_back(region);
        }
        auto* road = new CRoadItem();
        road->SetPolyline({PointF(130, 300), PointF(260, 310), PointF(420, 280)});
        road->SetItemID(CItem::GetNewUniqueID());
        road->AssignRenderBitmap(doc->NewBitmapHolder());
        island->lists[ITEM_ROAD].push_back(road);
        for (const auto& [text, at] : {std::pair(L"Portsalt", PointF(130, 230)), std::pair(L"Highmoor", PointF(420, 160))}) {
            auto* label = new CLabelItem();
            label->SetText(text);
            label->properties.m_font.SetSize(14);
            label->SetPosition(at, true);
            label->SetItemID(CItem::GetNewUniqueID());
            label->AssignRenderBitmap(doc->NewBitmapHolder());
            island->lists[ITEM_LABEL].push_back(label);
        }
        ShowDrawnAfresh();
        // the edits start from a stored step, as a map drawn by hand has one
        doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, float(kWidth), float(kHeight)), {});
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
    }
    // The rivers as the map holds them now (an undo reads them back), with their landmasses.
    std::vector<std::pair<CLandmassItem*, CRiverItem*>> Rivers()
    {
        std::vector<std::pair<CLandmassItem*, CRiverItem*>> out;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* item : landmass->lists[ITEM_RIVER])
                if (auto* r = dynamic_cast<CRiverItem*>(item))
                    out.emplace_back(landmass, r);
        return out;
    }
    // The river alone selected, as a box dragged from its source inside its landmass takes it.
    void SelectRiver(CRiverItem* river)
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        RectF around = river->GetBounds(false);
        around.Inflate(3, 3);
        std::vector<PointF> course(size_t(river->GetItemPath()->GetPointCount()));
        ASSERT_FALSE(course.empty());
        river->GetItemPath()->GetPathPoints(course.data(), INT(course.size()));
        const PointF source = course.front();
        view->ForcedDeselectAllItems(true);
        view->GetAppData()->m_ptDown = source;
        view->SelectInRect(around);
        Settle();
    }
    // The river's shoreline switched as its properties panel switches it.
    void SwitchShoreline(CRiverItem* river)
    {
        SelectRiver(river);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(river->IsSelected());
        // the record the panel shows for one river
        auto* record = dynamic_cast<CRiverProperties*>(river->GetProperties());
        ASSERT_NE(record, nullptr);
        CRiverProperties sent = *record;
        sent.m_showShorelines = !sent.m_showShorelines;
        SendRecord(sent);
        PumpFor(100);
        Settle();
    }
    void Mouse(wxEventType type, PointF map, bool left, bool right = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(window->ScreenToClient(OnScreen(map)));
        event.SetLeftDown(left);
        event.SetRightDown(right);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Tap(PointF p)
    {
        Mouse(wxEVT_MOTION, p, false);
        Mouse(wxEVT_LEFT_DOWN, p, true);
        Mouse(wxEVT_LEFT_UP, p, false);
        Settle(200);
    }
    // A river drawn with the river tool's clicks, finished with a right click.
    void DrawRiver(const std::vector<PointF>& points)
    {
        frame->ToolSelection(TOOL_RIVER, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        WithPen(TOOL_RIVER, PEN_LINE);
        for (const PointF& p : points)
            Tap(p);
        Mouse(wxEVT_RIGHT_DOWN, points.back(), false, true);
        Mouse(wxEVT_RIGHT_UP, points.back(), false);
        Settle(500);
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
    }
    void PlaceWindrose(PointF at)
    {
        frame->ToolSelection(TOOL_WINDROSE, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        Tap(at);
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
    }
    // A label typed where the label tool is clicked, finished by a click away from it.
    void PlaceLabel(PointF at, const char* text)
    {
        frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        window->SetFocus();
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(100);
        Settle(200);
        Click(PointF(820, 680));
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
    }
    size_t Count(ItemType kind)
    {
        size_t n = 0;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            n += landmass->lists[kind].size();
        return n;
    }
    // The view against a full render, exact; the step and its count noted for the failure.
    void Check(const std::string& step)
    {
        const stale::Difference d = AgainstFullRender(false, 0);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
        tally += " " + step + "=" + std::to_string(d.pixels);
    }

    CLandmassItem* island = nullptr;
    std::string tally;
};

// Seeded runs of the edits: after every step the view shows what a full render shows.
TEST_F(CoastRivers, EveryEditShowsWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    BuildIsland();
    if (HasFatalFailure())
        return;
    Check("built");
    static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
    int labels = 0;
    for (unsigned seed : {21u, 30u, 44u, 57u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        int done = 0, back = 0;
        for (int step = 0; step < 14; ++step) {
            const int what = int(random() % 12);
            std::string where = "s" + std::to_string(seed) + "." + std::to_string(step);
            const auto rivers = Rivers();
            ASSERT_FALSE(rivers.empty());
            CRiverItem* river = rivers[random() % rivers.size()].second;
            if (what < 2 && done > 0) {
                Menu(8023);
                --done, ++back;
                where += "(undo)";
            } else if (what < 4 && back > 0) {
                Menu(8024);
                --back, ++done;
                where += "(redo)";
            } else if (what < 8) {
                SwitchShoreline(river);
                if (HasFatalFailure())
                    return;
                ++done, back = 0;
                where += "(shoreline)";
            } else if (what < 9) {
                SelectRiver(river);
                Nudge(arrows[random() % 4], 1 + int(random() % 3));
                ++done, back = 0;
                where += "(nudge)";
            } else if (what < 10) {
                const size_t before = Count(ITEM_RIVER);
                const float y = 150.0f + float(random() % 300);
                const PointF coast = CoastFrom(PointF(300, y), -0.25f, 0);
                DrawRiver({PointF(280, y), PointF(200, y + 7), PointF(coast.X - float(random() % 3), coast.Y + 2)});
                ASSERT_EQ(Count(ITEM_RIVER), before + 1) << where;
                ++done, back = 0;
                where += "(river)";
            } else if (what < 11) {
                const size_t before = Count(ITEM_WINDROSE);
                PlaceWindrose(PointF(60.0f + float(random() % 80), 150.0f + float(random() % 300)));
                ASSERT_EQ(Count(ITEM_WINDROSE), before + 1) << where;
                ++done, back = 0;
                where += "(windrose)";
            } else {
                const size_t before = Count(ITEM_LABEL);
                // each a row of its own (a click on a label opens it for editing)
                PlaceLabel(PointF(70.0f + float(random() % 40), 262.0f + 30.0f * float(labels++)), "Fennick Bay");
                if (HasFatalFailure())
                    return;
                ASSERT_EQ(Count(ITEM_LABEL), before + 1) << where;
                ++done, back = 0;
                where += "(label)";
            }
            Check(where);
        }
    }
    RecordProperty("steps", tally);
    std::printf("pixels per step:%s\n", tally.c_str());
}

// The map saved and opened again shows what it showed; a river's shoreline switched on and the
// switch undone shows the map as opened, and each step what a full render shows.
TEST_F(CoastRivers, AReopenedMapsShorelineSwitchAndUndoShowTheMapAsOpened)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    BuildIsland();
    if (HasFatalFailure())
        return;
    int width = 0;
    const auto shown = [&] { return ShownNow(&width); };
    // a river drawn by the coast and a shoreline switched, as a user finishes the map
    const PointF coast = CoastFrom(PointF(300, 300), -0.25f, 0);
    DrawRiver({PointF(280, 300), PointF(200, 307), PointF(coast.X, coast.Y + 2)});
    SwitchShoreline(Rivers()[2].second);
    const std::vector<std::uint32_t> before = shown();
    const wxString path = m_folder + "/coast.vltx";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    Reopen(path);
    if (HasFatalFailure())
        return;
    const std::vector<std::uint32_t> opened = shown();
    const stale::Difference reopened = stale::Compare(opened, before, width, 0);
    EXPECT_EQ(reopened.pixels, 0) << "the map opened again against the map saved: " << reopened.Text();
    // against the map as opened, before the check draws it whole again
    const auto asOpened = [&](const std::string& step) {
        const stale::Difference d = stale::Compare(shown(), opened, width, 0);
        EXPECT_EQ(d.pixels, 0) << step << " against the map as opened: " << d.Text();
        tally += " " + step + "/opened=" + std::to_string(d.pixels);
    };
    for (size_t i = 0; i < Rivers().size(); ++i) {
        const std::string which = "river " + std::to_string(i);
        SwitchShoreline(Rivers()[i].second);
        if (HasFatalFailure())
            return;
        Check(which + " switched");
        Menu(8023);
        asOpened(which + " undo");
        Check(which + " undo");
        Menu(8024);
        Check(which + " redo");
        Menu(8023);
        asOpened(which + " undo again");
        Check(which + " undo again");
    }
    std::printf("pixels per step:%s\n", tally.c_str());
}

} // namespace
namespace {

// The island's own picture drawn again inside seeded rectangles (whole pixels and fractions, as an
// undo's area and a river's points edit ask) holds what its whole drawing holds, without rivers
// and with rivers whose mouths cut its coast.
TEST_F(CoastRivers, TheIslandsPictureDrawnAgainInsideRectanglesHoldsItsWholeDrawing)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    DrawIsland();
    if (HasFatalFailure())
        return;
    for (const bool rivers : {false, true}) {
        SCOPED_TRACE(rivers ? "with rivers" : "without rivers");
        if (rivers) {
            const PointF south = CoastFrom(PointF(400, 300), 0, 0.25f);
            AddRiver(island, 6, 16, true, {PointF(400, 300), PointF(390, 400), PointF(south.X, south.Y)});
            AddRiver(island, 3, 6, false, {PointF(350, 200), PointF(345, 140), PointF(350, 40)});
            for (CItem* river : island->lists[ITEM_RIVER])
                river->PreRenderItem(false, wxString(), RectF());
        }
        island->PreRenderItem(false, wxString(), RectF());
        int width = 0;
        const std::vector<std::uint32_t> whole = stale::Pixels(*island->GetRenderBitmapSlot(), &width);
        ASSERT_FALSE(whole.empty());
        std::mt19937 seeded(3);
        for (int i = 0; i < 20; ++i) {
            RectF r(float(seeded() % 600), float(seeded() % 450), float(20 + seeded() % 300), float(20 + seeded() % 200));
            if (i % 2 == 1) {
                r.X += 0.37f;
                r.Width += 0.41f;
            }
            island->PreRenderItem(false, wxString(), r);
            const stale::Difference d = stale::Compare(stale::Pixels(*island->GetRenderBitmapSlot()), whole, width, 0);
            EXPECT_EQ(d.pixels, 0) << "inside (" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height
                                   << "): " << d.Text();
            island->PreRenderItem(false, wxString(), RectF());
        }
    }
}

} // namespace
