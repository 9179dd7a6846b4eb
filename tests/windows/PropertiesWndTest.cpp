// The properties window: its panel table, which panel is shown under which title, sections,
// scrolling, the look setters, and the routing of records, presets, defaults and sub-kinds into
// the recording panel stand-ins.
#include <algorithm>
#include <functional>
#include <wx/sizer.h>

#include "WindowSnapshot.h"
#include "WindowsTestSupport.h"
#include "archive/settings/Theme.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "frame/MainFrameEvents.h"
#include "frame/SettingsChangeEvent.h"
#include "items/art/TileImageList.h"
#include "panels/AllPropPanels.h"
#include "controls/ResourceImages.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "panels/annotation/LegendPropPanel.h"
#include "panels/annotation/LinePropPanel.h"
#include "panels/annotation/LinkPropPanel.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/CityWallPropPanel.h"
#include "panels/city/PlotPropPanel.h"
#include "panels/dungeon/DoorWinPropPanel.h"
#include "panels/city/WallTowerPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/terrain/ContourRegionPropPanel.h"
#include "panels/terrain/LandmassPropPanel.h"
#include "panels/dungeon/StairsPropPanel.h"
#include "panels/dungeon/StructurePropPanel.h"
#include "panels/dungeon/WallPropPanel.h"
#include "panels/overland/RailroadPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "panels/overland/TravelRoutePropPanel.h"
#include "windows/PropertiesWndWx.h"

namespace {

// The class name of a panel.
wxString PanelName(wxWindow* panel)
{
    // The name comes from wx's run-time class information, so it is the one given in the class's
    // own declaration macro, and the table of the first test compares against exactly that
    // spelling.
    return panel->GetClassInfo()->GetClassName();
}

// Casts to the concrete panel type before reading its preview list, because the field belongs to
// the panel classes and not to wxWindow. The result is null both when the window is no Panel and
// when the panel holds no list, so the caller has to pick the type that matches the window.
template <class Panel>
std::vector<CPreviewImageList*>* PreviewsOf(wxWindow* window)
{
    auto* panel = dynamic_cast<Panel*>(window);
    return panel != nullptr ? panel->m_texturePreviews : nullptr;
}
// The same cast for the texture library pointer. A window of another class gives null instead of
// an invalid read.
template <class Panel>
CTileImageList* LibraryOf(wxWindow* window)
{
    auto* panel = dynamic_cast<Panel*>(window);
    return panel != nullptr ? panel->m_textureImageList : nullptr;
}

// Puts one properties window in a docked pane of the fixture's frame and hands it empty image
// lists whose addresses the tests can compare. The tests drive the window directly or through
// Route, and read titles from two places: the window's label and the pane's caption.
class PropertiesWndTest : public WindowsFixture
{
protected:
    // The lists and sizes are given before Create, and the panels come later still, on first use,
    // from the values stored here. The two sizes differ on purpose: the first test checks that
    // each lands in its own field of the feature panel.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        m_wnd = new CPropertiesWndWx();
        m_wnd->SetImageLists(&m_previews, m_textures, m_artwork);
        m_wnd->SetSizes(UI_SIZE_LARGE, UI_SIZE_SMALL);
        m_wnd->Create(m_top, 13199);
        // The pane starts docked on the right. The floating position and size count when a test
        // floats it, and the name "Properties" is the key by which the floating test finds it
        // again in the inner manager.
        m_top->m_aui.AddPane(m_wnd, wxAuiPaneInfo()
                                        .Name("Properties")
                                        .Caption("Properties")
                                        .Right()
                                        .BestSize(340, 600)
                                        .FloatingPosition(300, 200)
                                        .FloatingSize(340, 500));
        // AUI applies pane settings at Update, so without this call the window would have no place
        // on the screen for the tests that read its rectangle.
        m_top->m_aui.Update();
        Pump();
    }
    // Reads the title from the frame's AUI manager. It is stored apart from the window's own
    // label, so a retitle has to reach both.
    wxString Caption() { return m_top->m_aui.GetPane(m_wnd).caption; }
    // Sends a record the way a selection does, with a default theme. The defaults describe the
    // plain case: a selected item, not a tool, unlocked, and no index list, which leaves the
    // panel's own indices as they are.
    void Route(CItemProperties& record, bool tool = false, std::vector<int>* indices = nullptr, bool locked = false)
    {
        m_wnd->SetProperties(&record, CTheme(), tool, indices, locked);
    }

    // Stays empty. What matters is its address, which the texture panels must hold.
    std::vector<CPreviewImageList*> m_previews;
    // empty libraries: the built panels look their textures up in them
    CTileImageList m_textureLibrary;
    // A second library, separate from the textures, so a panel given the wrong one of the two is
    // caught by comparing pointers.
    CTileImageList m_artworkLibrary;
    CTileImageList* const m_textures = &m_textureLibrary;
    CTileImageList* const m_artwork = &m_artworkLibrary;
    // Owned by the frame as its wx parent, so the fixture does not delete it.
    CPropertiesWndWx* m_wnd = nullptr;
};

} // namespace

// Holds the panel table fixed: the order, class and window id of the panels, and which of them
// receive the texture lists. Controls are looked up by numeric id elsewhere in these tests, so a
// changed id shows up here first.
TEST_F(PropertiesWndTest, CreatesThe35PanelsHiddenInOrderWithTheirIdsAndTextureLists)
{
    // creation order, window id, texture lists
    const struct {
        const char* name;
        int id;
        // True when the panel must hold the window's preview list and texture library. False means
        // both pointers must be null.
        bool textures;
    } table[] = {{"CLabelPropPanel", 10799, false},       {"CCanvasPropPanel", 9699, true},
                 {"CFeaturePropPanel", 10599, false},     {"CNameOnlyPropPanel", 8999, false},
                 {"CShapePropPanel", 14399, true},        {"CLinkPropPanel", 11799, false},
                 {"CLinePropPanel", 11399, false},        {"CLightSourcePropPanel", 16499, false},
                 {"CWindrosePropPanel", 17099, false},    {"CLegendPropPanel", 17399, true},
                 {"CLandmassPropPanel", 11199, true},     {"CRegionPropPanel", 13499, true},
                 {"CBoundaryPropPanel", 9099, true},      {"CLakePropPanel", 10999, true},
                 {"CRiverPropPanel", 13699, true},        {"CRoadPropPanel", 13899, true},
                 {"CTravelroutePropPanel", 15499, false}, {"CRailroadPropPanel", 13299, false},
                 {"CContourRegionPropPanel", 16699, true}, {"CCavePropPanel", 9799, true},
                 {"CCorridorPropPanel", 10199, true},     {"CRoomPropPanel", 14099, true},
                 {"CPoolPropPanel", 12899, true},         {"CStructurePropPanel", 14999, true},
                 {"CWallPropPanel", 15599, true},         {"CStairPropPanel", 14599, true},
                 {"CDoorWinPropPanel", 10399, true},      {"CZonePropPanel", 16099, true},
                 {"CPathPropPanel", 12399, true},         {"CStreamPropPanel", 14799, true},
                 {"CPlotPropPanel", 12599, true},         {"CBuildingPropPanel", 9499, true},
                 {"CCityWallPropPanel", 9999, true},      {"CWallTowerPropPanel", 15799, true},
                 {"CBridgePropPanel", 9299, true}};
    // the panels are made on first use: all of them, in the order of a frame that needs each
    m_wnd->CreateAllPanels();
    // wx keeps children in the order they were created, so this filtered list gives the creation
    // order. Children that are no wxPanel are left out.
    std::vector<wxWindow*> panels;
    for (wxWindow* child : m_wnd->GetChildren())
        if (dynamic_cast<wxPanel*>(child) != nullptr)
            panels.push_back(child);
    // Has to be an ASSERT: the loop indexes the table with the panel's position, and a surplus
    // panel would read past its end.
    ASSERT_EQ(panels.size(), std::size(table));
    for (size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(PanelName(panels[i]), table[i].name);
        EXPECT_EQ(panels[i]->GetId(), table[i].id);
        EXPECT_FALSE(panels[i]->IsShown());
        // Both start as null and stay so for a panel without a branch below: label, feature,
        // name-only, line, light source, windrose, travel route and railroad. Their rows are
        // false, so null is what they expect.
        std::vector<CPreviewImageList*>* previews = nullptr;
        CTileImageList* library = nullptr;
        // Each branch recognises the panel by its getter and then casts to the class that getter
        // stands for. This checks the getters too: one that returned another panel would make the
        // cast give null and fail a row marked true. A new texture panel needs its own branch here
        // as well as a row in the table.
        if (panels[i] == m_wnd->GetPathPanel()) {
            previews = PreviewsOf<CPathPropPanel>(panels[i]);
            library = LibraryOf<CPathPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetLakePanel()) {
            previews = PreviewsOf<CLakePropPanel>(panels[i]);
            library = LibraryOf<CLakePropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetRiverPanel()) {
            previews = PreviewsOf<CRiverPropPanel>(panels[i]);
            library = LibraryOf<CRiverPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetRoadPanel()) {
            previews = PreviewsOf<CRoadPropPanel>(panels[i]);
            library = LibraryOf<CRoadPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetPlotPanel()) {
            previews = PreviewsOf<CPlotPropPanel>(panels[i]);
            library = LibraryOf<CPlotPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetBuildingPanel()) {
            previews = PreviewsOf<CBuildingPropPanel>(panels[i]);
            library = LibraryOf<CBuildingPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetBridgePanel()) {
            previews = PreviewsOf<CBridgePropPanel>(panels[i]);
            library = LibraryOf<CBridgePropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetLinkPanel()) {
            // The link panel has the two fields but its row is false, so here the nulls are really
            // read from the panel.
            previews = PreviewsOf<CLinkPropPanel>(panels[i]);
            library = LibraryOf<CLinkPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetRegionPanel()) {
            previews = PreviewsOf<CRegionPropPanel>(panels[i]);
            library = LibraryOf<CRegionPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetZonePanel()) {
            previews = PreviewsOf<CZonePropPanel>(panels[i]);
            library = LibraryOf<CZonePropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetBoundaryPanel()) {
            previews = PreviewsOf<CBoundaryPropPanel>(panels[i]);
            library = LibraryOf<CBoundaryPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetRoomPanel()) {
            previews = PreviewsOf<CRoomPropPanel>(panels[i]);
            library = LibraryOf<CRoomPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetCavePanel()) {
            previews = PreviewsOf<CCavePropPanel>(panels[i]);
            library = LibraryOf<CCavePropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetPoolPanel()) {
            previews = PreviewsOf<CPoolPropPanel>(panels[i]);
            library = LibraryOf<CPoolPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetWallPanel()) {
            previews = PreviewsOf<CWallPropPanel>(panels[i]);
            library = LibraryOf<CWallPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetStructurePanel()) {
            previews = PreviewsOf<CStructurePropPanel>(panels[i]);
            library = LibraryOf<CStructurePropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetStairPanel()) {
            previews = PreviewsOf<CStairPropPanel>(panels[i]);
            library = LibraryOf<CStairPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetDoorWinPanel()) {
            previews = PreviewsOf<CDoorWinPropPanel>(panels[i]);
            library = LibraryOf<CDoorWinPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetCityWallPanel()) {
            previews = PreviewsOf<CCityWallPropPanel>(panels[i]);
            library = LibraryOf<CCityWallPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetWallTowerPanel()) {
            previews = PreviewsOf<CWallTowerPropPanel>(panels[i]);
            library = LibraryOf<CWallTowerPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetLegendPanel()) {
            previews = PreviewsOf<CLegendPropPanel>(panels[i]);
            library = LibraryOf<CLegendPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetShapePanel()) {
            previews = PreviewsOf<CShapePropPanel>(panels[i]);
            library = LibraryOf<CShapePropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetContourRegionPanel()) {
            previews = PreviewsOf<CContourRegionPropPanel>(panels[i]);
            library = LibraryOf<CContourRegionPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetLandmassPanel()) {
            previews = PreviewsOf<CLandmassPropPanel>(panels[i]);
            library = LibraryOf<CLandmassPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetCanvasPanel()) {
            previews = PreviewsOf<CCanvasPropPanel>(panels[i]);
            library = LibraryOf<CCanvasPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetStreamPanel()) {
            previews = PreviewsOf<CStreamPropPanel>(panels[i]);
            library = LibraryOf<CStreamPropPanel>(panels[i]);
        } else if (panels[i] == m_wnd->GetCorridorPanel()) {
            previews = PreviewsOf<CCorridorPropPanel>(panels[i]);
            library = LibraryOf<CCorridorPropPanel>(panels[i]);
        }
        // Compares addresses, not contents: the panel must point at the window's own list, since
        // an equal copy would not follow later changes to it.
        EXPECT_EQ(previews, table[i].textures ? &m_previews : nullptr);
        EXPECT_EQ(library, table[i].textures ? m_textures : nullptr);
    }
    // The feature panel takes the artwork library in place of the textures, and it is the one with
    // two sizes: the general one and a separate one for its feature pictures.
    EXPECT_EQ(m_wnd->GetFeaturePanel()->m_artworkImageList, m_artwork);
    EXPECT_EQ(m_wnd->GetFeaturePanel()->m_uiSize, UI_SIZE_LARGE);
    EXPECT_EQ(m_wnd->GetFeaturePanel()->m_featureUISize, UI_SIZE_SMALL);
    // Making panels must not show one. Kind 0 together with a null panel is the state before
    // anything is routed.
    EXPECT_EQ(m_wnd->GetShownKind(), 0);
    EXPECT_EQ(m_wnd->GetShownPanel(), nullptr);
}

// Runs through kinds in one window without clearing between them, so each row also checks that the
// panel of the row before is hidden.
TEST_F(PropertiesWndTest, TitlesFollowTheKindAndTheToolFlag)
{
    // The rows cover the exceptions as well as the pattern. Kind 1 with the tool flag stays
    // "Canvas Properties" without the word "Tool", and kinds 31, 36 and 37 fall back to the bare
    // "Properties", whatever the flag.
    const struct {
        int kind;
        bool tool;
        const char* title;
    } table[] = {{15, false, "Stair Properties"},     {16, true, "Opening Tool Properties"},
                 {1, true, "Canvas Properties"},      {10, false, "Closed Area Properties"},
                 {5, true, "Water Tool Properties"},  {34, false, "Feature Properties"},
                 {36, false, "Properties"},           {37, true, "Properties"},
                 {31, false, "Properties"},           {35, true, "Link Tool Properties"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.title);
        m_wnd->SetPropertyWindow(ItemType(row.kind), row.tool);
        EXPECT_EQ(m_wnd->GetLabel(), row.title);
        EXPECT_EQ(Caption(), row.title);
        // May be null for a kind that has no panel. The shown panel must then be null too, and the
        // check on visibility is skipped.
        wxWindow* expected = m_wnd->GetPanel(row.kind);
        EXPECT_EQ(m_wnd->GetShownPanel(), expected);
        if (expected != nullptr) {
            EXPECT_TRUE(expected->IsShown());
        }
        // Counts all visible children and not just the expected one, so a panel left showing from
        // an earlier row makes the count 2 and fails.
        int shown = 0;
        for (wxWindow* child : m_wnd->GetChildren())
            shown += child->IsShown() ? 1 : 0;
        EXPECT_EQ(shown, expected != nullptr ? 1 : 0);
    }
}

// SetPropertyWindow skips its work when kind and tool flag are both unchanged. The test makes that
// visible with a marker label, which a retitle would overwrite.
TEST_F(PropertiesWndTest, SameKindTwiceTouchesNothingAndToolSwitchOnlyRetitles)
{
    m_wnd->SetPropertyWindow(ITEM_RIVER, false);
    m_wnd->SetLabel("untouched");
    m_wnd->SetPropertyWindow(ITEM_RIVER, false);
    EXPECT_EQ(m_wnd->GetLabel(), "untouched");

    // A change of the flag alone gives a new title but keeps the same panel.
    m_wnd->SetPropertyWindow(ITEM_RIVER, true);
    EXPECT_EQ(m_wnd->GetLabel(), "River Tool Properties");
    EXPECT_EQ(m_wnd->GetShownPanel(), m_wnd->GetPanel(ITEM_RIVER));
    // One sizer item shows that the panel was not added a second time by the switch of the flag.
    EXPECT_EQ(m_wnd->GetMainSizer()->GetItemCount(), 1u);

    // After Clear the same kind shows again.
    m_wnd->Clear();
    // Clear hides the panel but does not destroy it: the check on the next line still finds it,
    // and the same kind can be shown again afterwards.
    EXPECT_EQ(m_wnd->GetLabel(), "Properties");
    EXPECT_FALSE(m_wnd->GetPanel(ITEM_RIVER)->IsShown());
    m_wnd->SetPropertyWindow(ITEM_RIVER, false);
    EXPECT_TRUE(m_wnd->GetPanel(ITEM_RIVER)->IsShown());
    EXPECT_EQ(m_wnd->GetLabel(), "River Properties");
}

// The feature kind has two panels, chosen by the feature type, so kind and flag alone do not say
// whether the switch can be skipped. The window also compares the present type with the one
// before.
TEST_F(PropertiesWndTest, FeatureTypeThreeShowsTheNameOnlyPanelAndRerunsUntilTheTypeSettles)
{
    // The type has to be set before the kind is shown, because the switch reads it to choose the
    // panel.
    m_wnd->SetFeatureType(FEATURE_TYPE_COMBINED, true);
    m_wnd->SetPropertyWindow(ITEM_FEATURE, true);
    EXPECT_EQ(m_wnd->GetShownPanel(), m_wnd->GetNameOnlyPanel());
    EXPECT_EQ(m_wnd->GetLabel(), "Feature Tool Properties");
    // Proportion 0 lets the name-only panel keep its own height instead of stretching to fill the
    // window.
    EXPECT_EQ(m_wnd->GetMainSizer()->GetItem(size_t(0))->GetProportion(), 0);
    // The types differ (0 then 3): an unchanged kind and flag still re-run the switch.
    m_wnd->SetLabel("x");
    m_wnd->SetPropertyWindow(ITEM_FEATURE, true);
    EXPECT_EQ(m_wnd->GetLabel(), "Feature Tool Properties");
    // The same type again settles it.
    m_wnd->SetFeatureType(FEATURE_TYPE_COMBINED, true);
    m_wnd->SetLabel("x");
    m_wnd->SetPropertyWindow(ITEM_FEATURE, true);
    // The marker survives, so now that the previous and the present type agree, the repeated call
    // is skipped again.
    EXPECT_EQ(m_wnd->GetLabel(), "x");

    // Kind and flag stay the same here. The change of type alone brings the full feature panel
    // back.
    m_wnd->SetFeatureType(FEATURE_TYPE_SINGLE, true);
    m_wnd->SetPropertyWindow(ITEM_FEATURE, true);
    EXPECT_EQ(m_wnd->GetShownPanel(), m_wnd->GetFeaturePanel());
    // The feature panel alone fills the height.
    EXPECT_EQ(m_wnd->GetMainSizer()->GetItem(size_t(0))->GetProportion(), 1);
    // Leaving the feature panel must bring the proportion back to 0, or the next panel would be
    // stretched as well.
    m_wnd->SetPropertyWindow(ITEM_REGION, true);
    EXPECT_EQ(m_wnd->GetMainSizer()->GetItem(size_t(0))->GetProportion(), 0);
}

// A new caption on a docked pane is painted without a layout of the whole frame. The test needs
// two proofs for each title: the pixels of the caption strip, and a second pane whose pending
// change shows whether a layout took place.
TEST_F(PropertiesWndTest, ADockedPanesNewCaptionIsPaintedAsALayoutPaintsItWithoutOne)
{
    // another pane's change left pending shows whether the frame was laid out
    auto* other = new wxPanel(m_top);
    m_top->m_aui.AddPane(other, wxAuiPaneInfo().Name("Other").Left().BestSize(120, 200));
    m_top->m_aui.Update();
    Pump();
    // The caption height comes from the art provider, so the strip fits whatever theme and scaling
    // the frame uses.
    const int caption = m_top->m_aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    // AUI paints a docked pane's caption in the frame, directly above the pane's window. The strip
    // therefore starts one caption height above the window: with the window's top at 120 and a
    // height of 20 it covers 100 to 119.
    const auto strip = [&] {
        const wxRect at = m_wnd->GetScreenRect();
        return viewtest::ReadScreen(wxRect(at.x, at.y - caption, at.width, caption));
    };
    // The sizes are compared first, so that the byte comparison cannot run past the smaller image.
    // wxImage holds 3 bytes a pixel: a strip of 340 by 20 compares 20400 bytes.
    const auto same = [](const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + size_t(a.GetWidth()) * a.GetHeight() * 3, b.GetData());
    };
    // Taken while the caption is still the "Properties" given in SetUp. All four titles below are
    // compared with this one picture.
    const wxImage before = strip();
    // Neighbouring entries have different titles, so each step is a real change. The legend comes
    // twice, the second time after another title, to check the return to an earlier caption.
    for (const auto& [kind, tool] : std::vector<std::pair<ItemType, bool>>{
             {ITEM_LEGEND, false}, {ITEM_RIVER, true}, {ITEM_CANVAS, false}, {ITEM_LEGEND, false}}) {
        SCOPED_TRACE(int(kind));
        // Hide changes just the pane's record. The window itself disappears at the next Update, so
        // it stays visible for as long as nobody lays out the frame.
        m_top->m_aui.GetPane(other).Hide();
        m_wnd->SetPropertyWindow(kind, tool);
        Pump();
        EXPECT_TRUE(other->IsShown()) << "no layout of the frame";
        const wxImage painted = strip();
        EXPECT_FALSE(same(painted, before)) << "the new caption is shown";
        // a whole layout paints the same strip
        m_top->m_aui.Update();
        Pump();
        // The Update above has carried out the pending hide. This proves that the marker works, so
        // its staying visible earlier meant something.
        EXPECT_FALSE(other->IsShown());
        EXPECT_TRUE(same(strip(), painted));
        // Puts the other pane back, so that the next round starts from the same layout and has a
        // change to leave pending again.
        m_top->m_aui.GetPane(other).Show();
        m_top->m_aui.Update();
        Pump();
    }
    // a hidden pane is laid out as before: its caption waits for its showing
    m_top->m_aui.GetPane(m_wnd).Hide();
    m_top->m_aui.Update();
    m_top->m_aui.GetPane(other).Hide();
    m_wnd->SetPropertyWindow(ITEM_ROAD, false);
    EXPECT_FALSE(other->IsShown());
    EXPECT_EQ(Caption(), "Road Properties");
    // Detached before it is destroyed, so that the manager keeps no pane that points at a deleted
    // window.
    m_top->m_aui.DetachPane(other);
    other->Destroy();
}

// A floating pane shows its title in its own frame, and that frame's inner manager keeps a
// separate copy of the pane. A retitle therefore has three places to reach, all checked here.
TEST_F(PropertiesWndTest, FloatingPaneRetitlesItsFrameAndInnerCaption)
{
    m_top->m_aui.GetPane(m_wnd).Float();
    m_top->m_aui.Update();
    Pump();
    m_wnd->SetPropertyWindow(ITEM_LEGEND, false);
    Pump();
    const wxAuiPaneInfo& pane = m_top->m_aui.GetPane(m_wnd);
    // The floating frame is made by the Update above. The lines below read through this pointer,
    // so the test has to stop if it is null.
    ASSERT_NE(pane.frame, nullptr);
    EXPECT_EQ(pane.frame->GetTitle(), "Legend Properties");
    EXPECT_EQ(pane.caption, "Legend Properties");
    // The inner manager hooks itself into the floating frame as its event handler, which is how it
    // can be reached from here.
    auto* inner = dynamic_cast<wxAuiManager*>(pane.frame->GetEventHandler());
    ASSERT_NE(inner, nullptr);
    // Looked up by the pane name from SetUp, which the inner copy shares with the outer pane.
    EXPECT_EQ(inner->GetPane("Properties").caption, "Legend Properties");
}

// Neither panel is shown, so both are subject to the collapse. The rule under test is that a
// section with a tick or a half tick stays open and one without closes, apart from certain
// sections that close in spite of their tick.
TEST_F(PropertiesWndTest, CollapseNotShownKeepsTickedSectionsButForcesThree)
{
    CFeaturePropPanel* feature = m_wnd->GetFeaturePanel();
    wxWindow* contour = m_wnd->GetPanel(ITEM_CONTOUR_REGION);
    // Gives null when the id is not found or belongs to another kind of control. The loop below
    // asserts on that before any section is used.
    const auto section = [contour](int id) { return dynamic_cast<wxCollapsibleSleak*>(contour->FindWindow(id)); };
    // the contour panel's Solid Fill, Outline, Soft Edge and Contours sections, opened
    for (int id : {16750, 16728, 16755, 16703}) {
        ASSERT_NE(section(id), nullptr) << id;
        section(id)->Collapse(false);
    }
    // One section is ticked and one half ticked, while 16755 is left as it is to stand for the
    // unticked case. 16703 is ticked to show that its tick does not save it.
    section(16750)->SetCheckState(wxCHK_CHECKED);
    section(16728)->SetCheckState(wxCHK_UNDETERMINED);
    section(16703)->SetCheckState(wxCHK_CHECKED);
    feature->m_optionsPane->SetCheckState(wxCHK_CHECKED);
    feature->m_colorizePane->SetCheckState(wxCHK_CHECKED);

    m_wnd->CollapseNotShown();
    // A half tick counts like a full one: both sections stay open.
    EXPECT_FALSE(section(16750)->IsCollapsed());
    EXPECT_FALSE(section(16728)->IsCollapsed());
    EXPECT_TRUE(section(16755)->IsCollapsed());
    // Closed although it was ticked above, while the colorize pane beside it, ticked in the same
    // way, stays open.
    EXPECT_TRUE(feature->m_optionsPane->IsCollapsed());
    EXPECT_FALSE(feature->m_colorizePane->IsCollapsed());
    EXPECT_TRUE(feature->m_fillPane->IsCollapsed());
    // The second section that closes against its tick.
    EXPECT_TRUE(section(16703)->IsCollapsed());
}

// An open slider popup is a window of its own and would stay behind while its control scrolls away
// beneath it, so a scroll has to close it.
TEST_F(PropertiesWndTest, ScrollingClosesAnOpenSliderPopup)
{
    m_wnd->SetPropertyWindow(ITEM_RIVER, false);
    Pump();
    auto* slider = dynamic_cast<wxComboSlider*>(m_wnd->GetPanel(ITEM_RIVER)->FindWindow(13704));
    ASSERT_NE(slider, nullptr);
    slider->DropHideSlider(false);
    Pump();
    // Without proof that the popup really opened, the check after the scroll would pass even if
    // scrolling did nothing.
    ASSERT_TRUE(slider->IsSliderShown());
    // The event is handed straight to the window's handler, so the test does not depend on the
    // panel being tall enough to have a scroll bar.
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    scroll.SetEventObject(m_wnd);
    m_wnd->GetEventHandler()->ProcessEvent(scroll);
    Pump();
    EXPECT_FALSE(slider->IsSliderShown());

    // With no panel shown the scroll only scrolls.
    m_wnd->Clear();
    wxScrollWinEvent again(wxEVT_SCROLLWIN_THUMBTRACK, 10, wxVERTICAL);
    again.SetEventObject(m_wnd);
    m_wnd->GetEventHandler()->ProcessEvent(again);
}

// No panel exists when the setters run, so the values are stored in the window and handed to the
// panels as the visit below makes them.
TEST_F(PropertiesWndTest, LookSettersReachEveryPanelButNameOnlyAndLink)
{
    m_wnd->SetUISize(UI_SIZE_MEDIUM);
    m_wnd->SetAppColorTemp(APP_COLOR_WARM);
    // VisitPanels calls the lambda with a pointer of each panel's concrete type. That lets the
    // body read panel fields directly and choose by type at compile time.
    m_wnd->VisitPanels([this](auto* panel) {
        SCOPED_TRACE(PanelName(panel));
        // the name-only panel has no look values to reach
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(panel)>, CNameOnlyPropPanel>) {
        // The link panel does have the look fields but is left out by the setters, so it must
        // still show the small size and the cool colour.
        const bool skipped = (wxWindow*)panel == m_wnd->GetLinkPanel();
        EXPECT_EQ(panel->m_uiSize, skipped ? UI_SIZE_SMALL : UI_SIZE_MEDIUM);
        EXPECT_EQ(panel->m_appColorTemp, skipped ? APP_COLOR_COOL : APP_COLOR_WARM);
        {
            // its colour buttons and its "Save Preset" image follow
            for (const PanelColourField& colour : panel->GetCore().colours)
                EXPECT_EQ(colour.control->GetAppColorTemp(), skipped ? APP_COLOR_COOL : APP_COLOR_WARM);
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(panel)>, CFeaturePropPanel>) {
                // no presets: the light toggle's image is its look
                ASSERT_TRUE(panel->m_lightBitmap.IsOk());
                // Compared with the size of the medium orange resource itself, so new artwork of
                // another size does not break the test.
                EXPECT_EQ(panel->m_lightBitmap.GetSize(), LoadResourceImage("/Dialog Buttons/Orange/LightMD").GetSize());
            } else {
                // The link panel, passed over by the setters, has no save image at all. The others
                // must have one, and for the medium size it is 24 pixels wide.
                EXPECT_EQ(panel->GetCore().saveBitmap.IsOk(), !skipped);
                if (!skipped) {
                    EXPECT_EQ(panel->GetCore().saveBitmap.GetWidth(), 24);
                }
            }
        }
        }
    });
    // A leftover entry, put in so that the empty list below proves a clearing and not merely that
    // nothing was ever added.
    m_wnd->GetFeaturePanel()->m_setChoice->Append("stale");
    // The folder does not exist, so no sets are found. The size is still taken over and the list
    // of sets emptied.
    m_wnd->ProcessSets("/features-absent/", UI_SIZE_LARGE);
    EXPECT_EQ(m_wnd->GetFeaturePanel()->m_featureUISize, UI_SIZE_LARGE);
    // The thumbnail edge for the large size is 88 pixels times the display's scale, cut to a whole
    // number: 88 at a scale of 1, 132 at 1.5.
    EXPECT_EQ(m_wnd->GetFeaturePanel()->m_thumbSize, int(88 * m_wnd->GetFeaturePanel()->GetContentScaleFactor()));
    EXPECT_EQ(m_wnd->GetFeaturePanel()->m_setChoice->GetCount(), 0u);
    // The two arguments differ so that a mix-up of them would show: the first goes to the asking
    // flag, the second to the copying flag. Both the canvas and the landmass panel are told.
    m_wnd->SetAskAboutFolder(true, false);
    EXPECT_TRUE(m_wnd->GetCanvasPanel()->m_bAskAboutFolder);
    EXPECT_FALSE(m_wnd->GetCanvasPanel()->m_bCopyToFolder);
    EXPECT_TRUE(m_wnd->GetLandmassPanel()->m_bAskAboutFolder);
}

// ---------------------------------------------------------------- routing

TEST_F(PropertiesWndTest, SameRecordTwiceReloadsNothingButCopiesIndicesAndRelocks)
{
    CContourRegionProperties record;
    record.m_name.SetName("North");
    std::vector<int> first{1, 2}, second{3};
    Route(record, false, &first, true);
    auto* contour = m_wnd->GetContourRegionPanel();
    auto* name = dynamic_cast<wxTextCtrl*>(contour->FindWindow(16702));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(m_wnd->GetShownPanel(), contour);
    EXPECT_EQ(m_wnd->GetLabel(), "Contour Region Properties");
    EXPECT_EQ(name->GetValue(), "North");
    EXPECT_TRUE(contour->m_bLocked);
    // released by hand; the field's text then no longer the record's
    contour->LockProperties(false);
    // ChangeValue sets the text without sending a text event, so the panel's record keeps "North".
    // The text and the record now differ, and a reload would be seen.
    name->ChangeValue("typed");
    m_wnd->SetLabel("kept");

    // The tool flag changes here too, yet the title stays: for this kind the flag alone does not
    // count as a change, unlike the road further down.
    Route(record, true, &second, true);
    EXPECT_EQ(name->GetValue(), "typed") << "not reloaded";
    EXPECT_TRUE(contour->m_bLocked) << "locked again";
    // Compared by value: the panel holds its own list, which must have become 3 in place of 1 and
    // 2.
    EXPECT_EQ(contour->m_indices, second);
    EXPECT_EQ(m_wnd->GetLabel(), "kept");

    // No indices: the panel keeps its own; unlocked releases the lock once (which shows the
    // record again), then leaves it.
    Route(record, false, nullptr, false);
    EXPECT_EQ(contour->m_indices, second);
    EXPECT_FALSE(contour->m_bLocked);
    // Releasing the lock has loaded the fields again from the record, so the typed text is gone.
    EXPECT_EQ(name->GetValue(), "North");
    name->ChangeValue("typed");
    // The panel is already unlocked, so there is no lock to release, no reload follows and the
    // typed text stays.
    Route(record, false, nullptr, false);
    EXPECT_EQ(name->GetValue(), "typed");
}

TEST_F(PropertiesWndTest, LockRulesOfLandmassAndCityWall)
{
    CLandmassProperties landmass;
    Route(landmass);
    // The landmass panel is given its lock state every time: an unchanged record routed unlocked
    // still releases the lock, which shows the record again.
    auto* opacity = dynamic_cast<wxComboSlider*>(m_wnd->GetLandmassPanel()->FindWindow(11204));
    ASSERT_NE(opacity, nullptr);
    ASSERT_EQ(opacity->GetValue(), "100%");
    // Emptied without an event, so the record still holds 100 and a reload will put "100%" back.
    opacity->ChangeValue("");
    Route(landmass);
    EXPECT_EQ(opacity->GetValue(), "100%");

    // The city wall panel is locked again by an unchanged record routed locked.
    CCityWallProperties wall;
    Route(wall, false, nullptr, true);
    EXPECT_TRUE(m_wnd->GetCityWallPanel()->m_bLocked);
    // The lock is taken off behind the window's back. The record routed next is unchanged, so only
    // the handling of the lock itself can put it back.
    m_wnd->GetCityWallPanel()->LockProperties(false);
    ASSERT_FALSE(m_wnd->GetCityWallPanel()->m_bLocked);
    Route(wall, false, nullptr, true);
    EXPECT_TRUE(m_wnd->GetCityWallPanel()->m_bLocked);
}

// Lake and river have a panel and a record each. Showing one must hide the other without writing
// into it.
TEST_F(PropertiesWndTest, ALakeWhileTheRiverIsShownLeavesTheRiverAsItWas)
{
    CRiverProperties river;
    river.m_name.SetName("Eld");
    Route(river, true);
    EXPECT_EQ(m_wnd->GetLabel(), "River Tool Properties");
    // The tool flag of the routing is kept in the panel as well as shown in the title.
    EXPECT_TRUE(m_wnd->GetRiverPanel()->m_bToolDefaults);
    CLakeProperties lake;
    lake.m_name.SetName("Vale");
    Route(lake);
    EXPECT_EQ(m_wnd->GetShownPanel(), m_wnd->GetLakePanel());
    EXPECT_EQ(m_wnd->GetLakePanel()->m_properties.m_name.GetName(), "Vale");
    EXPECT_EQ(m_wnd->GetRiverPanel()->m_properties.m_name.GetName(), "Eld");
    EXPECT_FALSE(m_wnd->GetPanel(ITEM_RIVER)->IsShown());
}

TEST_F(PropertiesWndTest, ToolFlagChangeOfAnUnchangedRecordCountsAsAChange)
{
    CRoadProperties road;
    Route(road, false);
    m_wnd->SetLabel("x");
    // Same record and same flag: the marker label shows that nothing was done.
    Route(road, false);
    EXPECT_EQ(m_wnd->GetLabel(), "x");
    // The record is still equal, so it is the flag alone that brings the new title.
    Route(road, true);
    EXPECT_EQ(m_wnd->GetLabel(), "Road Tool Properties");

    // The windrose always counts as changed, so its title follows the tool flag.
    CWindroseProperties rose;
    Route(rose, false);
    Route(rose, true);
    EXPECT_EQ(m_wnd->GetLabel(), "Windrose Tool Properties");
}

// With the combined type the name-only panel is the target. It takes the record's name, and the
// full feature panel must not be touched.
TEST_F(PropertiesWndTest, FeatureOfTypeThreeOnlyPassesItsName)
{
    m_wnd->SetFeatureType(FEATURE_TYPE_COMBINED, false);
    CFeatureProperties feature;
    feature.m_name.SetName("Ruins");
    // The name flag is cleared here and in the panel below, so when it is found set afterwards,
    // the routing must have set it.
    feature.m_name.m_flags = 0;
    // A copy taken before the routing, to compare the whole record with at the end.
    const CFeatureProperties featureBefore = m_wnd->GetFeaturePanel()->m_properties;
    m_wnd->GetNameOnlyPanel()->m_properties.m_name.m_flags = 0;
    Route(feature);
    EXPECT_EQ(m_wnd->GetNameOnlyPanel()->m_properties.m_name.GetName(), "Ruins");
    EXPECT_NE(m_wnd->GetNameOnlyPanel()->m_properties.m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(m_wnd->GetNameOnlyPanel()->GetNameField()->GetValue(), "Ruins");
    EXPECT_TRUE(m_wnd->GetFeaturePanel()->m_properties == featureBefore);
    EXPECT_EQ(m_wnd->GetShownPanel(), m_wnd->GetNameOnlyPanel());
    EXPECT_EQ(m_wnd->GetLabel(), "Feature Properties");
}

// The flags in a preset say which of its values are set. For several items they are kept, so that
// unflagged values leave the items alone. For one item they are reset, and the reset state stands
// for the whole record.
TEST_F(PropertiesWndTest, PresetOnTwoItemsChangesOnlyFlaggedValuesOnOneItemSendsEverything)
{
    auto* contour = m_wnd->GetContourRegionPanel();
    auto* fillOpacity = dynamic_cast<wxComboSlider*>(contour->FindWindow(16754));
    ASSERT_NE(fillOpacity, nullptr);
    // each send with the fill opacity shown at that moment
    std::vector<std::pair<int, wxString>> sends;
    // A bare event handler takes the main frame's place and receives the change event, so no real
    // frame has to act on it.
    wxEvtHandler mainFrame;
    mainFrame.Bind(UWM_PROPERTIES_CHANGE, [&](wxCommandEvent& event) {
        sends.emplace_back(event.GetInt(), fillOpacity->GetValue());
    });
    SetMainFrameTargetForTesting(&mainFrame);
    CContourRegionProperties selection;
    selection.m_name.SetName("Own name");
    Route(selection);
    // Remembered to tell the order of steps later: the send must happen while the slider still
    // shows this text.
    const wxString shown = fillOpacity->GetValue();

    CContourRegionProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_fill.SetOpacity(40);
    // A colour that differs from the panel's but carries no flag. It is there to be ignored.
    preset.m_fill.SetColor(Gdiplus::Color(255, 10, 20, 30));
    preset.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;   // only the opacity is set
    // The last argument asks for the flags to be kept, as is needed when more than one item is
    // selected.
    m_wnd->SetFromPreset(&preset, ITEM_CONTOUR_REGION, true);
    EXPECT_EQ(contour->m_properties.m_fill.GetOpacity(), 40);
    EXPECT_NE(contour->m_properties.m_fill.GetColor().GetValue(), preset.m_fill.GetColor().GetValue());
    EXPECT_EQ(contour->m_properties.m_name.GetName(), "Own name");
    // The name flag is taken off the preset that was passed in, so the call changes the caller's
    // record. An item keeps its own name whatever preset it receives.
    EXPECT_EQ(preset.m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    // sent once as a preset, before the controls show it
    ASSERT_EQ(sends.size(), 1u);
    // The shift binds tighter than the "or", so bit 30 marks a preset and the low bits carry the
    // kind. For kind 15 the sum would be 1073741824 + 15 = 1073741839.
    EXPECT_EQ(sends[0].first, 1 << 30 | ITEM_CONTOUR_REGION);
    EXPECT_EQ(sends[0].second, shown);
    EXPECT_EQ(fillOpacity->GetValue(), "40%");

    CContourRegionProperties single;
    single.m_name.SetName("Other");
    single.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;
    // The same call for a single item. The opacity flag set above must not survive it, neither in
    // the panel's record nor in the preset itself.
    m_wnd->SetFromPreset(&single, ITEM_CONTOUR_REGION, false);
    EXPECT_EQ(contour->m_properties.m_name.GetName(), "Own name");
    EXPECT_EQ(contour->m_properties.m_fill.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(contour->m_properties.m_name.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(contour->m_properties.m_flags, CItemProperties::MAIN_FLAGS_RESET);
    EXPECT_EQ(single.m_fill.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(sends.size(), 2u);

    // Locked: dropped.
    Route(selection, false, nullptr, true);
    CContourRegionProperties ignored;
    ignored.m_fill.SetOpacity(5);
    m_wnd->SetFromPreset(&ignored, ITEM_CONTOUR_REGION, false);
    // The count is unchanged, so a locked panel drops the preset before anything is sent, and not
    // just before it is shown.
    EXPECT_EQ(sends.size(), 2u);
    EXPECT_NE(contour->m_properties.m_fill.GetOpacity(), 5);
    // The handler is a local object, so the global target has to be let go before it is destroyed.
    SetMainFrameTargetForTesting(nullptr);
}

// Collects the kinds that depart from the contour region's rules. The landmass stays the shown
// kind from start to end, although presets for other kinds are handed in.
TEST_F(PropertiesWndTest, PresetRulesOfLandmassLabelToolFlagFeatureAndLink)
{
    CLandmassProperties own;
    own.m_image.SetFileName("coast.png");
    Route(own);
    CLandmassProperties landmassPreset;
    landmassPreset.m_image.SetFileName("other.png");
    m_wnd->SetFromPreset(&landmassPreset, ITEM_LANDMASS, false);
    // The image file belongs to the landmass itself, like a name, and is not replaced by the
    // preset's.
    EXPECT_EQ(m_wnd->GetLandmassPanel()->m_properties.m_image.GetFileName(), "coast.png");

    // The label preset keeps the name flag and ignores keepFlags; it is sent as a preset and shown.
    std::vector<int> labelSends;
    wxEvtHandler mainFrame;
    mainFrame.Bind(UWM_PROPERTIES_CHANGE, [&labelSends](wxCommandEvent& event) { labelSends.push_back(event.GetInt()); });
    SetMainFrameTargetForTesting(&mainFrame);
    CLabelProperties labelPreset;
    labelPreset.m_name.SetName("Preset label");
    labelPreset.SetOpacity(40);
    labelPreset.m_flags = CLabelProperties::FLAG_OPACITY;
    m_wnd->SetFromPreset(&labelPreset, ITEM_LABEL, false);
    EXPECT_NE(labelPreset.m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(m_wnd->GetLabelPanel()->m_properties.GetOpacity(), 40);
    // With the last argument false the contour region had its flags reset. The label keeps the
    // opacity flag, both in its panel and in the preset passed in.
    EXPECT_EQ(m_wnd->GetLabelPanel()->m_properties.m_flags, CLabelProperties::FLAG_OPACITY);
    EXPECT_EQ(labelPreset.m_flags, CLabelProperties::FLAG_OPACITY);
    SetMainFrameTargetForTesting(nullptr);
    // One entry exactly: the preset bit joined with the label kind. The landmass preset came
    // before the handler was set and is not counted.
    EXPECT_EQ(labelSends, std::vector<int>{1 << 30 | ITEM_LABEL});
    EXPECT_EQ(dynamic_cast<wxComboSlider*>(m_wnd->GetLabelPanel()->FindWindow(10802))->GetValue(), "40%");

    // Features and links take no preset; nothing is shown or retitled by a preset.
    const CFeatureProperties featureBefore = m_wnd->GetFeaturePanel()->m_properties;
    const wxString title = m_wnd->GetLabel();
    CFeatureProperties featurePreset;
    featurePreset.m_name.SetName("Preset");
    CLinkProperties linkPreset;
    // A square, because the panel holds a circle: had the preset been taken, the shape would show
    // it.
    linkPreset.SetShape(LINK_TYPE_SQUARE);
    m_wnd->SetFromPreset(&featurePreset, ITEM_FEATURE, false);
    m_wnd->SetFromPreset(&linkPreset, ITEM_LINK, false);
    EXPECT_TRUE(m_wnd->GetFeaturePanel()->m_properties == featureBefore);
    EXPECT_EQ(m_wnd->GetLinkPanel()->m_properties.GetShape(), LINK_TYPE_CIRCLE);
    EXPECT_EQ(m_wnd->GetLabel(), title);
    EXPECT_EQ(m_wnd->GetShownKind(), ITEM_LANDMASS);
}

// The refresh loads the tool defaults into the panels while the window goes on showing the same
// panel under the same title.
TEST_F(PropertiesWndTest, ForcePropsRefreshPutsToolPanelsInToolModeAndShowsNothingNew)
{
    CRiverProperties river;
    river.m_name.SetName("Selected river");
    std::vector<int> indices{4};
    // Routed as a locked, selected item, the opposite of tool mode in both respects, so the
    // refresh has to change the flag and the lock.
    Route(river, false, &indices, true);
    ASSERT_FALSE(m_wnd->GetRiverPanel()->m_bToolDefaults);
    m_wnd->SetLabel("as before");
    m_wnd->ForcePropsRefresh();
    EXPECT_TRUE(m_wnd->GetRiverPanel()->m_bToolDefaults);
    EXPECT_FALSE(m_wnd->GetRiverPanel()->m_bLocked);
    // The index list survives: the refresh replaces the record, not the selection it was routed
    // with.
    EXPECT_EQ(m_wnd->GetRiverPanel()->m_indices, indices);
    // The selected river's name has given way to the empty name of the defaults.
    EXPECT_EQ(m_wnd->GetRiverPanel()->m_properties.m_name.GetName(), "");
    // The bridge was never shown or routed, so tool mode reaches more than the panel on display.
    EXPECT_TRUE(m_wnd->GetBridgePanel()->m_bToolDefaults);
    EXPECT_EQ(m_wnd->GetLabel(), "as before");
    EXPECT_EQ(m_wnd->GetShownPanel(), m_wnd->GetRiverPanel());
    EXPECT_EQ(m_wnd->GetNameOnlyPanel()->m_properties.m_name.GetName(), "");
}

// The canvas record handed again while its panel shows it (an open hands it on at several of its
// steps) leaves the panel as it is, what the user is typing into it too; another record reloads it.
TEST_F(PropertiesWndTest, TheShownCanvasRecordHandedAgainLeavesThePanel)
{
    CCanvasProperties canvas;
    canvas.m_image.SetXOffset(4);
    m_wnd->SetCanvasProperties(canvas);
    ASSERT_EQ(m_wnd->GetShownKind(), ITEM_CANVAS);
    // the X offset field: the first that shows "4 px"
    wxTextCtrl* xOffset = nullptr;
    // A std::function and not a plain lambda, because the search calls itself by name for the
    // children of each child. It walks depth first and keeps the first match.
    std::function<void(wxWindow*)> find = [&](wxWindow* w) {
        for (wxWindow* child : w->GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child); text != nullptr && xOffset == nullptr &&
                                                                text->GetValue() == "4 px")
                xOffset = text;
            find(child);
        }
    };
    find(m_wnd->GetCanvasPanel());
    ASSERT_NE(xOffset, nullptr);
    // typed, not yet left: the record takes 12 as it is typed
    xOffset->SetValue("12");
    ASSERT_EQ(m_wnd->GetCanvasPanel()->m_properties.m_image.GetXOffset(), 12);

    // Copied from the panel, not from the record above, which still has an offset of 4 and would
    // count as another record.
    CCanvasProperties same = m_wnd->GetCanvasPanel()->m_properties;
    m_wnd->SetCanvasProperties(same);
    // A reload would write the value with its unit, "12 px". The bare "12" shows that the field
    // was left alone.
    EXPECT_EQ(xOffset->GetValue(), "12") << "the same record again: the field keeps what is typed";

    CCanvasProperties alpha = same;
    // Red, green and blue stay the same and just the alpha becomes 7, so the comparison of records
    // must not overlook a difference in alpha.
    alpha.m_fill.SetColor(Gdiplus::Color(7, alpha.m_fill.GetColor().GetR(), alpha.m_fill.GetColor().GetG(),
                                         alpha.m_fill.GetColor().GetB()));
    m_wnd->SetCanvasProperties(alpha);
    EXPECT_EQ(m_wnd->GetCanvasPanel()->m_properties.m_fill.GetColor().GetA(), 7) << "a colour's alpha is taken";

    CCanvasProperties moved = same;
    moved.m_image.SetXOffset(30);
    m_wnd->SetCanvasProperties(moved);
    EXPECT_EQ(xOffset->GetValue(), "30 px") << "another record is shown";
    EXPECT_EQ(m_wnd->GetCanvasPanel()->m_properties.m_image.GetXOffset(), 30);
}

// Sub-kinds such as the label, stair and building type are set apart from the records. The second
// half checks from which source the feature panel takes its next picture.
TEST_F(PropertiesWndTest, CanvasSubKindsAndListAdvance)
{
    CCanvasProperties canvas;
    canvas.m_fill.SetOpacity(33);
    canvas.m_name.SetName("not taken");
    m_wnd->SetCanvasProperties(canvas);
    EXPECT_EQ(m_wnd->GetCanvasPanel()->m_properties.m_fill.GetOpacity(), 33);
    EXPECT_EQ(m_wnd->GetLabel(), "Canvas Properties");
    EXPECT_EQ(m_wnd->GetShownKind(), ITEM_CANVAS);

    // the path label's position toggles come on with the reload
    wxWindow* abovePath = m_wnd->GetLabelPanel()->FindWindow(10812);
    // The point type comes first to turn the toggle off, so that its coming on can be put down to
    // the change to the path type.
    m_wnd->SetLabelType(LABEL_TYPE_POINT);
    ASSERT_FALSE(abovePath->IsEnabled());
    m_wnd->SetLabelType(LABEL_TYPE_PATH);
    EXPECT_EQ(m_wnd->GetLabelPanel()->m_labelType, LABEL_TYPE_PATH);
    EXPECT_TRUE(abovePath->IsEnabled());
    CStairsProperties stairs;
    Route(stairs, false, nullptr, true);
    m_wnd->SetStairType(STAIR_TYPE_PLATFORM);
    EXPECT_EQ(m_wnd->GetStairPanel()->m_stairType, STAIR_TYPE_PLATFORM);
    // locked: stored, not reloaded, so the direction arrow's "Show" stays
    EXPECT_TRUE(m_wnd->GetStairPanel()->FindWindow(14622)->IsShown());
    // The building panel is not on display, yet it takes the type and keeps it for later.
    m_wnd->SetBuildingType(BUILDING_TYPE_COURTYARD, true);
    EXPECT_EQ(m_wnd->GetBuildingPanel()->m_buildingType, BUILDING_TYPE_COURTYARD);

    // each page advances by its own source, told apart by what an unknown picture becomes with
    // no lists and no search results: the library keeps it; the lists empty it, except that
    // search results choose at random only among themselves
    CFeaturePropPanel* feature = m_wnd->GetFeaturePanel();
    // With lists and choice empty no picture can be found in them, which leaves the result to the
    // rule of each page and not to what is installed.
    feature->m_featureLists.clear();
    feature->m_listsChoice->Clear();
    CFeatureListEntry unknown;
    unknown.artSet = "Gone";
    unknown.category = "Nowhere";
    unknown.fileName = "Lost.png";
    const struct {
        int page;
        FeatureListMode mode;
        // Whether the unknown picture is still in the record after the advance.
        bool kept;
    } advances[] = {{0, FEATURE_LIST_MODE_IN_ORDER, true}, {0, FEATURE_LIST_MODE_RANDOM, true},
                    {1, FEATURE_LIST_MODE_IN_ORDER, false}, {1, FEATURE_LIST_MODE_RANDOM, false},
                    {2, FEATURE_LIST_MODE_IN_ORDER, false}, {2, FEATURE_LIST_MODE_RANDOM, true}};
    for (const auto& a : advances) {
        // Page and mode in one number: page 2 with mode 1 would read 21.
        SCOPED_TRACE(a.page * 10 + int(a.mode));
        feature->m_currentPage = a.page;
        feature->m_properties.m_image = unknown;
        // Despite its name ClearImage leaves the picture in the record and takes off its flag, as
        // the page 3 case below shows. The flag found afterwards is therefore the advance's doing.
        feature->m_properties.ClearImage();
        m_wnd->AdvanceListItem(a.mode);
        EXPECT_EQ(feature->m_properties.m_image == unknown, a.kept);
        // The picture is flagged as set even in the rows where it stays the same.
        EXPECT_NE(feature->m_properties.m_flags & CFeatureProperties::FLAG_IMAGE, 0u);
    }
    feature->m_properties.m_image = unknown;
    feature->m_properties.ClearImage();
    // Page 3 has no source of pictures, so the advance must change neither the picture nor its
    // flag.
    feature->m_currentPage = 3;
    m_wnd->AdvanceListItem(FEATURE_LIST_MODE_IN_ORDER);
    EXPECT_EQ(feature->m_properties.m_image, unknown);
    EXPECT_EQ(feature->m_properties.m_flags & CFeatureProperties::FLAG_IMAGE, 0u);
    feature->m_currentPage = 0;
}

// A panel is made the first time it is needed; one made late, after the look setters have run,
// is the panel the window would have made at its start and passed the same setters to.
TEST_F(PropertiesWndTest, APanelMadeLateEqualsOneMadeAtTheStartAfterTheSameLookChanges)
{
    // a fresh window holds no panel; asking for one kind makes that one only
    const auto panelCount = [](wxWindow* window) {
        return std::count_if(window->GetChildren().begin(), window->GetChildren().end(),
                             [](wxWindow* child) { return dynamic_cast<wxPanel*>(child) != nullptr; });
    };
    EXPECT_EQ(panelCount(m_wnd), 0);
    CRiverProperties river;
    Route(river);
    EXPECT_EQ(panelCount(m_wnd), 1);
    EXPECT_EQ(m_wnd->GetShownPanel(), m_wnd->GetRiverPanel());

    // The look changes as data, so that one list can be played to both windows in the same order.
    enum Step { WARM, COOL, MEDIUM, LARGE, SMALL };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"no change", {}},
        {"the frame's start: its colour", {WARM}},
        {"size then colour", {MEDIUM, WARM}},
        {"colour, size, colour back", {WARM, LARGE, COOL}},
        {"size twice", {MEDIUM, SMALL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* late = new CPropertiesWndWx();
        late->SetImageLists(&m_previews, m_textures, m_artwork);
        late->SetSizes(UI_SIZE_LARGE, UI_SIZE_SMALL);
        late->Create(m_top, wxID_ANY);
        auto* early = new CPropertiesWndWx();
        early->SetImageLists(&m_previews, m_textures, m_artwork);
        early->SetSizes(UI_SIZE_LARGE, UI_SIZE_SMALL);
        early->Create(m_top, wxID_ANY);
        // The one difference between the two windows: this one makes its panels before the look
        // changes, the other leaves them to the visit afterwards.
        early->CreateAllPanels();
        for (CPropertiesWndWx* window : {early, late})
            for (Step step : c.steps)
                switch (step) {
                case WARM: window->SetAppColorTemp(APP_COLOR_WARM); break;
                case COOL: window->SetAppColorTemp(APP_COLOR_COOL); break;
                case MEDIUM: window->SetUISize(UI_SIZE_MEDIUM); break;
                case LARGE: window->SetUISize(UI_SIZE_LARGE); break;
                case SMALL: window->SetUISize(UI_SIZE_SMALL); break;
                }
        // The setters alone must not make panels, or the late window would no longer test late
        // making.
        EXPECT_EQ(panelCount(late), 0);
        // each panel's controls and the look values the panel keeps
        const auto collect = [](CPropertiesWndWx* window) {
            std::vector<std::vector<std::string>> panels;
            window->VisitPanels([&panels](auto* panel) {
                std::vector<std::string> lines = snapshot::Of(panel);
                if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(panel)>, CNameOnlyPropPanel>)
                    lines.push_back("look " + std::to_string(int(panel->m_uiSize)) + " " +
                                    std::to_string(int(panel->m_appColorTemp)));
                panels.push_back(std::move(lines));
            });
            return panels;
        };
        const auto atStart = collect(early);
        const auto made = collect(late);
        // The counts are checked first, because the loops below index both lists with one counter.
        ASSERT_EQ(made.size(), 35u);
        ASSERT_EQ(atStart.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            // The first snapshot line names the panel in a failure message, as the lists
            // themselves hold no names.
            SCOPED_TRACE(atStart[i].front());
            ASSERT_EQ(made[i].size(), atStart[i].size());
            for (size_t line = 0; line < made[i].size(); ++line)
                ASSERT_EQ(made[i][line], atStart[i][line]);
        }
        // Both windows go after each case, so that ten windows with up to 35 panels each do not
        // pile up in the frame.
        early->Destroy();
        late->Destroy();
        Pump();
    }
}
