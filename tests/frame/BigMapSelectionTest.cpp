// Selecting about a thousand items of a mixed map over a band, as Select All over it does: the
// map selects the items whose own shapes meet the band (each measured in full), the layers tree
// selects the rows of their own addresses, the panes show what they show when they come to the
// selection from another one, and the map window shows what a full repaint shows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "MixedMapFixture.h"
#include "archive/InterfaceGlobals.h"
#include "geometry/ScansCentroid.h"
#include "app/WxMyApp.h"
#include "WindowSnapshot.h"
#include "controls/CustomTreeCtrl.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/DirtyRect.h"
#include "items/landmass/ChildFactory.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "windows/LayersWnd.h"
#include "windows/MiniMapWnd.h"
#include "windows/PresetPaletteWnd.h"
#include "windows/PropertiesWndWx.h"
#include "toolbars/ToolOptionsWndWx.h"

using namespace Gdiplus;

namespace {

using Address = std::tuple<int, int, int, int, int, int, int>;

Address Of(const CLayersItem& e)
{
    return {e.GetLandmassPosition(),    e.GetParentPosition(),        e.GetSecondParentPosition(),
            e.GetItemPosition(),        int(e.GetParentItemType()), int(e.GetSecondParentItemType()),
            int(e.GetItemType())};
}

class BigMapSelection : public stale::MixedMapFixture
{
protected:
    // The map window shown as the main frame, the transform tool chosen.
    void OpenWithTransformTool()
    {
        Open(kWidth, kHeight);
        if (HasFatalFailure())
            return;
        BecomeMainFrame(frame);  // the frame the selection's notice goes to
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
    }
    // count items of the big-map mix, small and dense.
    void BuildMap(unsigned seed, int count)
    {
        BuildMixedMap(seed, count,
                      {.regionMargin = 60, .regionSide = 8, .regionGrowth = 30, .lakes = false,
                       .lineMargin = 120, .lineStep = 25, .riverEndSize = 5,
                       .labelMargin = 120, .labelSize = 8, .labelGrowth = 8, .featureMargin = 60});
    }

    // The ids of the base landmass's items whose shapes meet the rectangle, each measured in full:
    // a point item's turned box, a closed item's filled outline, a line's drawn band.
    std::set<int> ItemsMeeting(const RectF& rect)
    {
        std::set<int> ids;
        std::vector<CItem*> children;
        Base()->GetAllChildrenVector(&children);
        for (CItem* child : children) {
            if (!child->GetVisibility())
                continue;
            bool meets = false;
            if (child->GetPathType() == PATH_KIND_POINT) {
                meets = Region(child->GetRotatedBounds()).IsVisible(rect) != FALSE;
            } else if (child->GetItemPath() != nullptr && child->GetPathType() == PATH_KIND_CLOSED) {
                meets = Region(child->GetItemPath()).IsVisible(rect) != FALSE;
            } else if (child->GetItemPath() != nullptr && RectsIntersect(rect, child->GetRotatedBounds())) {
                GraphicsPath band;
                child->GetPerimeterPath(&band, PERIMETER_OUTER);
                meets = Region(&band).IsVisible(rect) != FALSE;
            }
            if (meets)
                ids.insert(child->GetItemID());
        }
        return ids;
    }
    std::set<int> SelectedIds()
    {
        const std::vector<int> ids = view->GetVectorSelectedIDs();
        return std::set<int>(ids.begin(), ids.end());
    }
    // The addresses of the layers tree's selected rows, and those of the selected items found each
    // alone by searching its list, sorted.
    std::vector<Address> TreeRows()
    {
        std::vector<Address> rows;
        for (const wxTreeItemId& row : frame->m_layersWnd->GetTreeCtrl()->GetSelectionList()) {
            CLayersItem entry;
            frame->m_layersWnd->GetItemParentage(row, &entry);
            entry.SetItemType(frame->m_layersWnd->FindSelectedItemType(row));
            rows.push_back(Of(entry));
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The addresses of every row the tree control shows selected, found by walking all its rows.
    std::vector<Address> RowsShownSelected()
    {
        std::vector<Address> rows;
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        for (wxTreeItemId row = tree->GetRootItem(); row.IsOk(); row = tree->GetNext(row)) {
            if (!tree->IsSelected(row))
                continue;
            CLayersItem entry;
            frame->m_layersWnd->GetItemParentage(row, &entry);
            entry.SetItemType(frame->m_layersWnd->FindSelectedItemType(row));
            rows.push_back(Of(entry));
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<Address> AddressesOfSelected()
    {
        std::vector<Address> rows;
        for (CItem* child = Base()->GetFirstSelectedChild(); child != nullptr; child = Base()->GetNextSelectedChild(child))
            rows.push_back(Of(frame->GetChildParentage(child)));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // What the properties window, the preset palette and the tool's bar show: their shown
    // windows (a hidden one's descendants left out, as panels built for other kinds are).
    std::vector<std::string> Panes()
    {
        std::vector<std::string> lines;
        for (wxWindow* pane : {static_cast<wxWindow*>(frame->m_propertiesWnd),
                               static_cast<wxWindow*>(frame->m_presetPaletteWnd),
                               static_cast<wxWindow*>(frame->m_toolOptionsWnd)}) {
            size_t hiddenDepth = std::string::npos;
            for (const std::string& line : snapshot::Of(pane)) {
                const size_t depth = line.find_first_not_of(' ');
                if (depth <= hiddenDepth)
                    hiddenDepth = std::string::npos;
                if (hiddenDepth != std::string::npos)
                    continue;
                if (line.find(" shown=0 ") != std::string::npos)
                    hiddenDepth = depth;
                else
                    lines.push_back(line);
            }
        }
        return lines;
    }

    // The selection's centre measured afresh: its outlines gathered now and measured as the view
    // measures them, without the centre the view keeps.
    PointF MeasuredSelectionCentre()
    {
        GraphicsPath path(FillModeAlternate);
        std::vector<CLandmassItem*>& list = doc->DocVarsGetPointer()->m_landmasses;
        for (size_t i = 0; i < list.size(); ++i)
            if ((i > 0 && list[i]->IsSelected()) || list[i]->IsChildSelected())
                list[i]->GetSelectionPath(&path);
        return scans::Centroid(path);
    }
    // The mini map's thumbnail once any rebuild it waits for has run, pixel by pixel.
    std::vector<ARGB> Thumbnail()
    {
        Settle();
        PumpFor(400);
        Settle();
        std::vector<ARGB> pixels;
        Bitmap* thumb = frame->m_miniMapWnd->GetThumbnail();
        if (thumb == nullptr)
            return pixels;
        for (UINT y = 0; y < thumb->GetHeight(); ++y)
            for (UINT x = 0; x < thumb->GetWidth(); ++x) {
                Color c;
                thumb->GetPixel(INT(x), INT(y), &c);
                pixels.push_back(c.GetValue());
            }
        return pixels;
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        Settle();
    }

};

TEST_F(BigMapSelection, AThousandItemsSelectedOverABandAreShownAsTheSlowWayShowsThem)
{
    OpenWithTransformTool();
    if (HasFatalFailure())
        return;
    // the transform bar shows the selection's size in pixels (in percent it shows 100 for any)
    frame->m_selectToolSettings.WidthUnit = 0;
    frame->m_selectToolSettings.HeightUnit = 0;
    BuildMap(17, 2600);
    // a region selected alone (as its row of the layers tree selects it) comes before a band
    const std::vector<CItem*>& regions = Base()->lists[ITEM_REGION];
    ASSERT_FALSE(regions.empty());

    std::mt19937 bands(29);
    for (int run = 0; run < 4; ++run) {
        // a full-width band, or a box, holding about a thousand items
        const float height = 300.0f + float(bands() % 60);
        const float top = float(bands() % unsigned(kHeight - height));
        const RectF band = run % 2 == 0 ? RectF(-10.0f, top, kWidth + 20.0f, height)
                                        : RectF(float(bands() % 200), float(bands() % 200), 640.0f, 520.0f);
        SCOPED_TRACE("band " + std::to_string(run));
        const std::set<int> expected = ItemsMeeting(band);
        ASSERT_GT(expected.size(), 700u);

        // from nothing selected
        view->ForcedDeselectAllItems(true);
        Settle();
        view->SelectAll(band);
        Settle();
        EXPECT_TRUE(SelectedIds() == expected) << SelectedIds().size() << " selected, " << expected.size() << " meet";
        const std::vector<Address> rows = TreeRows();
        EXPECT_EQ(rows.size(), expected.size());
        EXPECT_TRUE(rows == AddressesOfSelected()) << "the tree's rows are not the selected items' own";
        EXPECT_TRUE(RowsShownSelected() == rows) << "the rows shown selected are not the listed ones";
        {
            // the last selected item's row has the focus and is scrolled into the window
            CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
            CItem* last = Base()->GetFirstSelectedChild();
            for (CItem* next = last; next != nullptr; next = Base()->GetNextSelectedChild(next))
                last = next;
            const wxTreeItemId focused = tree->GetFocusedItem();
            ASSERT_TRUE(focused.IsOk());
            CLayersItem entry;
            frame->m_layersWnd->GetItemParentage(focused, &entry);
            entry.SetItemType(frame->m_layersWnd->FindSelectedItemType(focused));
            EXPECT_TRUE(Of(entry) == Of(frame->GetChildParentage(last))) << "the focused row";
            EXPECT_TRUE(tree->IsVisible(focused)) << "the focused row is not in the window";
        }
        const std::vector<std::string> panes = Panes();
        const wxImage shown = MapOnScreen();
        ASSERT_TRUE(shown.IsOk());
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        window->Refresh(false);
        EXPECT_EQ(viewtest::DifferingPixels(shown, MapOnScreen()), 0) << "the map window against a full repaint";

        // from one region selected alone, and from another band's selection
        const RectF other(0.0f, float(bands() % 300), float(kWidth), 200.0f);
        CItem* region = regions[bands() % regions.size()];
        for (const char* from : {"a region alone", "another band"}) {
            SCOPED_TRACE(from);
            view->ForcedDeselectAllItems(true);
            Settle();
            if (from[0] == 'a') {
                Base()->SetSelectedFromLayers(frame->GetChildParentage(region));
                PostSelectionChangeEvent(false);
            } else {
                view->SelectAll(other);
            }
            Settle();
            ASSERT_TRUE(view->IsItemSelected());
            EXPECT_FALSE(Panes() == panes) << "the panes show the first selection";

            view->SelectAll(band);
            Settle();
            EXPECT_TRUE(SelectedIds() == expected);
            EXPECT_TRUE(TreeRows() == rows);
            EXPECT_TRUE(Panes() == panes) << "the panes differ from those shown coming from nothing selected";
            EXPECT_EQ(viewtest::DifferingPixels(MapOnScreen(), shown), 0) << "the map window";
        }
    }
}

// Select All over a band changes no pixel of the map: the map window shows it as a full repaint
// shows it and the mini map as a rebuild of its whole thumbnail does, whether the map was composed
// before or an item was hidden and its area waits to be composed.
TEST_F(BigMapSelection, SelectAllShowsTheMapAsAFullRepaintWhateverWaitsToBeComposed)
{
    OpenWithTransformTool();
    if (HasFatalFailure())
        return;
    BuildMap(43, 1500);
    std::vector<CItem*>& regions = Base()->lists[ITEM_REGION];
    ASSERT_FALSE(regions.empty());
    std::mt19937 seeded(47);
    for (int run = 0; run < 4; ++run) {
        const bool waiting = run % 2 == 1;
        SCOPED_TRACE(std::string(waiting ? "a hidden item waits" : "nothing waits") + ", run " + std::to_string(run));
        const RectF band(-10.0f, float(seeded() % 300), kWidth + 20.0f, 250.0f);
        view->ForcedDeselectAllItems(true);
        Settle();
        if (waiting) {
            // a region below the band hidden by hand, its part of the combined bitmap drawn again
            // and the area marked, and no screen update asked for
            CItem* region = nullptr;
            for (size_t i = seeded() % regions.size(), n = 0; n < regions.size() && region == nullptr; ++n, ++i)
                if (regions[i % regions.size()]->GetBounds(false).Y > band.GetBottom() + 40.0f &&
                    regions[i % regions.size()]->GetVisibility())
                    region = regions[i % regions.size()];
            ASSERT_NE(region, nullptr);
            RectF changed = region->GetBounds(false);
            changed.Inflate(2.0f, 2.0f);
            region->SetVisibility(false);
            Base()->PreRenderCombined(false, wxString(), changed, false);
            view->AddToDirtyRegion(changed);
        }
        view->SelectAll(band);
        Settle();
        ASSERT_TRUE(view->IsMultiSelection());
        const wxImage shown = MapOnScreen();
        ASSERT_TRUE(shown.IsOk());
        const std::vector<ARGB> thumbnail = Thumbnail();
        ASSERT_FALSE(thumbnail.empty());

        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        window->Refresh(false);
        EXPECT_EQ(viewtest::DifferingPixels(shown, MapOnScreen()), 0) << "the map window against a full repaint";
        const std::vector<ARGB> rebuilt = Thumbnail();
        ASSERT_EQ(rebuilt.size(), thumbnail.size());
        long differing = 0;
        for (size_t i = 0; i < rebuilt.size(); ++i)
            differing += rebuilt[i] != thumbnail[i];
        EXPECT_EQ(differing, 0) << "the mini map against a rebuild of its whole thumbnail";
    }
}

// The selection's centre, which every paint of a selection draws its box round, is kept while
// its outlines are unchanged: after nudges, a rotation, an undo, one region or one label moved
// alone and a new selection it is the centre measured afresh.
TEST_F(BigMapSelection, TheSelectionCentreIsTheOneMeasuredAfreshAfterEveryChange)
{
    OpenWithTransformTool();
    if (HasFatalFailure())
        return;
    BuildMap(31, 500);
    std::mt19937 seeded(37);
    const auto same = [](PointF a, PointF b) { return a.X == b.X && a.Y == b.Y; };
    for (int run = 0; run < 3; ++run) {
        const RectF box(float(seeded() % 400), float(seeded() % 300), 300.0f + float(seeded() % 200), 250.0f);
        view->ForcedDeselectAllItems(true);
        Settle();
        view->SelectAll(box);
        Settle();
        ASSERT_TRUE(view->IsMultiSelection());
        const auto check = [&](const std::string& after) {
            const PointF kept = view->GetSelectionCentroid();
            const PointF measured = MeasuredSelectionCentre();
            EXPECT_TRUE(same(kept, measured)) << "after " << after << ", run " << run << ": " << kept.X << ","
                                              << kept.Y << " against " << measured.X << "," << measured.Y;
        };
        check("the selection");
        window->SetFocus();
        for (int code : {WXK_RIGHT, WXK_DOWN, WXK_LEFT}) {
            Key(wxEVT_KEY_DOWN, code);
            Key(wxEVT_KEY_UP, code);
            Settle();
            check("a nudge");
        }
        Menu(8037);
        check("a rotation");
        Menu(8023);
        check("an undo");
        // the box selected again; one selected region moved alone, then one selected label alone
        view->ForcedDeselectAllItems(true);
        Settle();
        view->SelectAll(box);
        Settle();
        check("the selection again");
        std::vector<CItem*> selected;
        Base()->GetVectorAllSelectedItems(&selected);
        for (ItemType kind : {ITEM_REGION, ITEM_LABEL}) {
            const auto one = std::find_if(selected.begin(), selected.end(),
                                          [kind](CItem* item) { return item->GetItemType() == kind; });
            ASSERT_NE(one, selected.end());
            Matrix shift;
            shift.Translate(30.0f, 20.0f);
            (*one)->Transform(&shift, false);
            check(kind == ITEM_REGION ? "a region moved" : "a label moved");
        }
    }
}

} // namespace


// The selection's centre is measured from the scans of its outlines as they are, not first united
// (uniting 100,000 overlapping outlines took minutes): over selections of 1 to 2,000 mixed items,
// by boxes and Select All, it is the centre of the united outlines within one pixel (the centre is
// a whole pixel, and the union rounds the points where edges cross).
TEST_F(BigMapSelection, TheSelectionCentreIsTheCentreOfItsUnitedOutlines)
{
    OpenWithTransformTool();
    if (HasFatalFailure())
        return;
    BuildMap(41, 2000);
    std::mt19937 seeded(43);
    int differing = 0;
    for (int run = 0; run < 8; ++run) {
        view->ForcedDeselectAllItems(true);
        Settle();
        if (run == 0) {
            Menu(wxID_SELECTALL);
        } else {
            const float side = 4.0f + float(seeded() % 500);
            view->SelectAll(RectF(float(seeded() % 600), float(seeded() % 500), side, side * 0.8f));
            Settle();
        }
        if (!view->IsItemSelected())
            continue;
        const PointF centre = view->GetSelectionCentroid();
        GraphicsPath path(FillModeAlternate);
        std::vector<CLandmassItem*>& list = doc->DocVarsGetPointer()->m_landmasses;
        for (size_t i = 0; i < list.size(); ++i)
            if ((i > 0 && list[i]->IsSelected()) || list[i]->IsChildSelected())
                list[i]->GetSelectionPath(&path);
        const Region region(&path);
        GraphicsPath united;
        region.GetPath(&united);
        const PointF want = united.GetPointCount() > 0 ? scans::Centroid(united) : scans::Centroid(path);
        EXPECT_LE(std::fabs(centre.X - want.X), 1.0f) << "run " << run;
        EXPECT_LE(std::fabs(centre.Y - want.Y), 1.0f) << "run " << run;
        differing += centre.X != want.X || centre.Y != want.Y;
    }
    std::printf("selections whose centre differs from the united outlines' by a pixel: %d of 8\n", differing);
}
