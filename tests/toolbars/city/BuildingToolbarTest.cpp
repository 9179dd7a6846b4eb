// The building bar on a shown frame, driven with real clicks: the templates and what each writes,
// "Rotate" on the joined templates with the swapped ratio and size, records from the host with
// templates the bar does not know, the shape panel's reports and what the panel is told.
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/city/BuildingToolbar.h"

namespace {
using B = CBuildingToolbar;
}

// Fixture with one building bar on the shown panel. Clicks change the bar's record, which is
// posted to the main frame and passed to the shape panel, so the tests compare three places: the
// buttons, the last posted record and the panel.
class BuildingToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_bar = new CBuildingToolbar(m_panel);
        Place(m_bar);
    }
    // The check runs after each test, on what was received since the last clear. It comes before
    // the base TearDown because the main frame belongs to the base fixture.
    void TearDown() override
    {
        for (const auto& r : m_mainFrame->received)
            EXPECT_NE(r.type, UWM_FORCE_FINISHITEM) << "the building bar never finishes an item";
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }
    // The cast is unchecked, so this may be asked only of the template toggles and "Rotate", not
    // of the separator.
    bool Pressed(B::Control c) { return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(c))->GetValue(); }
    // The pressed template toggles, by their place on the bar ("-" for released).
    std::string Templates()
    {
        std::string s;
        // This relies on the templates being the first control values, in bar order, and on there
        // being at most ten, since each is written as one digit. With only Double Miter pressed,
        // value 6, the result is "------6-".
        for (int t = 0; t < B::kTemplateCount; ++t)
            s += Pressed(B::Control(t)) ? char('0' + t) : '-';
        return s;
    }
    bool RotateShown() { return m_bar->GetControl(B::ROTATE)->IsShown(); }
    void ClickControl(B::Control c)
    {
        // Showing or hiding "Rotate" can move its neighbours. A real click needs the button's
        // present position, so the layout is brought up to date and the events are run first.
        m_panel->Layout();
        Pump(5);
        ClickOn(m_bar->GetControl(c));
    }
    // The last record posted, as the view takes it: the whole building record.
    const CBuildingToolSettings& Sent()
    {
        // This needs at least one received message, since back() on an empty list is undefined.
        // The code 24 tells this bar's records from the city wall's, which carry 25.
        EXPECT_EQ(m_mainFrame->received.back().integer, 24);
        return m_mainFrame->LastRecord<CBuildingToolSettings>();
    }
    // The three numbers are the resolution, the world unit value and the map unit, in that order.
    void Load(const CBuildingToolSettings& record) { m_bar->SetToolBar(record, 300.0, 1.0, 100.0); }

    CBuildingToolbar* m_bar = nullptr;
};

TEST_F(BuildingToolbarTest, ANewBarShowsTheRectangleAndPutsThePanelInBuildingMode)
{
    EXPECT_EQ(m_bar->GetName(), "Building Toolbar");
    EXPECT_EQ(m_bar->GetId(), 9599);
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CBuildingToolbar");
    // Ids in the order of the children, with -1 standing for the separator, which has the
    // toolkit's wxID_STATIC. The ids are not an unbroken run: 9602 is followed by 9604.
    const int expected[11] = {9600, 9601, 9602, 9604, 9605, 9606, 9607, 9608, -1, 9609, 9610};
    ASSERT_EQ(m_bar->GetChildren().size(), 11u);
    int i = 0;
    for (wxWindow* child : m_bar->GetChildren()) {
        SCOPED_TRACE(i);
        if (expected[i] < 0) {
            EXPECT_NE(wxDynamicCast(child, wxStaticLine), nullptr);
        }
        EXPECT_EQ(child->GetId(), expected[i] < 0 ? wxID_STATIC : expected[i]);
        ++i;
    }
    // Indexed by control value, so the order has to follow the enum. The null at 8 is the
    // separator, which has no tip and is skipped.
    const char* tips[10] = {"Rectangle Draw", "Ellipse Draw", "Polygon Draw", "Intersect", "Double Intersect",
                            "Miter Intersect", "Double Miter", "Courtyard", nullptr, "Rotate"};
    for (int c = 0; c < 10; ++c)
        if (tips[c] != nullptr) {
            EXPECT_EQ(m_bar->GetControl(B::Control(c))->GetToolTipText(), tips[c]);
        }

    EXPECT_EQ(Templates(), "0-------");
    EXPECT_FALSE(RotateShown());
    EXPECT_FALSE(Pressed(B::ROTATE));
    CMapShapePanel* panel = m_bar->GetShapePanel();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->GetBuildingMode());
    EXPECT_EQ(panel->GetBuildingType(), BUILDING_TYPE_RECTANGLE);
    EXPECT_FALSE(panel->GetBuildingRotate());
    // The panel already holds the default record before any host has loaded one.
    EXPECT_EQ(panel->GetToolSettings().FixedWidth, 100);
    EXPECT_EQ(panel->GetToolSettings().ProportionHeight, 1);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(BuildingToolbarTest, EachTemplateWritesItsValueAndShowsRotateForTheJoinedOnes)
{
    struct Case {
        B::Control button;
        BuildingType type;
        bool rotate;   // "Rotate" shown
    };
    // The rectangle is pressed on a new bar, so it is not the first entry; that way each click in
    // the table really changes the template. Joined and plain templates are mixed, which makes
    // "Rotate" appear and disappear repeatedly.
    const Case cases[] = {
        {B::MITER, BUILDING_TYPE_MITER_INTERSECT, true},
        {B::POLYGON, BUILDING_TYPE_POLYGON, false},
        {B::ELLIPSE, BUILDING_TYPE_ELLIPSE, false},
        {B::INTERSECT, BUILDING_TYPE_INTERSECT, true},
        {B::COURTYARD, BUILDING_TYPE_COURTYARD, false},
        {B::DOUBLE_INTERSECT, BUILDING_TYPE_DOUBLE_INTERSECT, true},
        {B::RECTANGLE, BUILDING_TYPE_RECTANGLE, false},
        {B::DOUBLE_MITER, BUILDING_TYPE_DOUBLE_MITER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_mainFrame->received.clear();
        ClickControl(c.button);
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        EXPECT_EQ(Sent().m_BuildingType, c.type);
        EXPECT_FALSE(Sent().m_BuildingRotate);
        // The pen and the shape kind are the same for all templates; only the building type tells
        // them apart.
        EXPECT_EQ(Sent().PenType, PEN_SHAPE);
        EXPECT_EQ(Sent().ShapeKind, 3);
        // Exactly one toggle may be down. For Miter Intersect, value 5, the string is "-----5--".
        std::string expected(B::kTemplateCount, '-');
        expected[c.button] = char('0' + c.button);
        EXPECT_EQ(Templates(), expected);
        EXPECT_EQ(RotateShown(), c.rotate);
        EXPECT_EQ(m_bar->GetShapePanel()->GetBuildingType(), c.type);
        EXPECT_TRUE(m_bar->GetShapePanel()->IsShown());
    }
    // a re-clicked template is pressed again by the bar and posted again
    m_mainFrame->received.clear();
    // Double Miter ended the loop, so its button is already down. A toggle flips itself when
    // clicked, and without the bar pressing it again no template would look chosen.
    ClickControl(B::DOUBLE_MITER);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Sent().m_BuildingType, BUILDING_TYPE_DOUBLE_MITER);
    EXPECT_TRUE(Pressed(B::DOUBLE_MITER));
}

TEST_F(BuildingToolbarTest, RotateSwapsRatioAndSizeOnEveryClickAndSurvivesOtherTemplates)
{
    // Each pair has two different values, so a swap, or one wrongly done to the units, can be
    // seen. The ratio 2:1 must become 1:2 and the size 150 x 100 must become 100 x 150.
    CBuildingToolSettings record;
    record.ProportionWidth = 2;
    record.ProportionHeight = 1;
    record.FixedWidth = 150;
    record.FixedHeight = 100;
    record.FixedWidthUnit = 2;
    record.FixedHeightUnit = 0;
    Load(record);
    // "Rotate" is hidden for the rectangle, so a joined template has to be picked before it can be
    // clicked.
    ClickControl(B::MITER);
    EXPECT_EQ(Sent().m_BuildingType, BUILDING_TYPE_MITER_INTERSECT);
    ASSERT_TRUE(RotateShown());

    m_mainFrame->received.clear();
    ClickControl(B::ROTATE);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_TRUE(Sent().m_BuildingRotate);
    EXPECT_EQ(Sent().ProportionWidth, 1);
    EXPECT_EQ(Sent().ProportionHeight, 2);
    EXPECT_EQ(Sent().FixedWidth, 100);
    EXPECT_EQ(Sent().FixedHeight, 150);
    EXPECT_EQ(Sent().FixedWidthUnit, 2) << "the units stay";
    EXPECT_EQ(Sent().FixedHeightUnit, 0);
    EXPECT_TRUE(Pressed(B::ROTATE));
    EXPECT_TRUE(m_bar->GetShapePanel()->GetBuildingRotate());
    // The panel has to get the swapped record as well, because its next report carries its own
    // size and ratio back into the bar.
    EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().FixedHeight, 150) << "the panel shows the swap";

    // The swap undoes itself: a second click brings back 2:1 and 150 x 100 with no stored copy of
    // the old values.
    ClickControl(B::ROTATE);
    EXPECT_FALSE(Sent().m_BuildingRotate);
    EXPECT_EQ(Sent().ProportionWidth, 2);
    EXPECT_EQ(Sent().FixedWidth, 150);
    EXPECT_FALSE(m_bar->GetShapePanel()->GetBuildingRotate());

    // turned on Intersect, then the rectangle: "Rotate" hides, the turn travels on
    ClickControl(B::INTERSECT);
    ClickControl(B::ROTATE);
    EXPECT_TRUE(Sent().m_BuildingRotate);
    // Picking a template changes neither the turn nor the size. The rectangle is posted as turned,
    // with 100 x 150, though its bar has no button to show that.
    ClickControl(B::RECTANGLE);
    EXPECT_FALSE(RotateShown());
    EXPECT_EQ(Sent().m_BuildingType, BUILDING_TYPE_RECTANGLE);
    EXPECT_TRUE(Sent().m_BuildingRotate);
    EXPECT_EQ(Sent().FixedWidth, 100);
    EXPECT_EQ(Sent().FixedHeight, 150);
    ClickControl(B::INTERSECT);
    EXPECT_TRUE(RotateShown());
    // No click on "Rotate" came in between: the button kept its state while it was hidden.
    EXPECT_TRUE(Pressed(B::ROTATE));
    EXPECT_EQ(Sent().PenType, PEN_SHAPE);
    EXPECT_EQ(Sent().ShapeKind, 3);
}

TEST_F(BuildingToolbarTest, RecordsFromTheHost)
{
    // a turned Double Miter: its toggle, "Rotate" shown and pressed; the panel's turn is only the
    // bar's to change
    CBuildingToolSettings turned;
    // Only a joined template shows "Rotate", so the turned record must have one for both the
    // button and its pressed state to be checked.
    turned.m_BuildingType = BUILDING_TYPE_DOUBLE_MITER;
    turned.m_BuildingRotate = true;
    turned.PolygonSides = 7;
    Load(turned);
    EXPECT_EQ(Templates(), "------6-");
    EXPECT_TRUE(RotateShown());
    EXPECT_TRUE(Pressed(B::ROTATE));
    CMapShapePanel* panel = m_bar->GetShapePanel();
    EXPECT_EQ(panel->GetBuildingType(), BUILDING_TYPE_DOUBLE_MITER);
    // Loading gives the panel the type and the record but not the turn, unlike a click on
    // "Rotate", which sets the panel's flag too.
    EXPECT_FALSE(panel->GetBuildingRotate());
    EXPECT_EQ(panel->GetToolSettings().PolygonSides, 7);

    // templates the bar does not know press nothing and leave "Rotate" and the panel
    for (int odd : {-1, 4, 9}) {
        SCOPED_TRACE(odd);
        CBuildingToolSettings record;
        record.m_BuildingType = static_cast<BuildingType>(odd);
        // The record before was turned, so a released "Rotate" shows that the pressed state
        // follows the record even with an unknown template. Whether the button is shown still
        // comes from Double Miter.
        record.m_BuildingRotate = false;
        // Different from the 7 sides loaded before, so a panel that was passed over would be
        // noticed.
        record.PolygonSides = 4;
        Load(record);
        EXPECT_EQ(Templates(), "--------");
        EXPECT_TRUE(RotateShown());
        EXPECT_FALSE(Pressed(B::ROTATE));
        EXPECT_EQ(panel->GetBuildingType(), BUILDING_TYPE_DOUBLE_MITER);
        EXPECT_TRUE(panel->IsShown());
        EXPECT_EQ(panel->GetToolSettings().PolygonSides, 4) << "the record still reaches the panel";
    }
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(BuildingToolbarTest, AShapePanelReportKeepsTemplateTurnAndPen)
{
    // The bar is put on a turned joined template first, so that there is a template and a turn
    // which the report could overwrite.
    ClickControl(B::INTERSECT);
    ClickControl(B::ROTATE);
    m_mainFrame->received.clear();

    CountedToolSettings report;
    report.PolygonSides = 8;
    report.FixedSize = true;
    // The bar is turned, yet 60 x 90 and 1:2 must arrive unchanged. The panel already shows
    // swapped values, and swapping them again would turn them back.
    report.FixedWidth = 60;
    report.FixedHeight = 90;
    report.FixedHeightUnit = 3;
    report.KeepProportions = true;
    report.ProportionWidth = 1;
    report.ProportionHeight = 2;
    report.FromCenter = true;
    // The pen and shape kind here differ from the bar's PEN_SHAPE and 3. A bar that took over the
    // whole report instead of the panel's fields would fail below.
    report.PenType = PEN_LINE;
    report.ShapeKind = 0;
    // The counter tells how many reports were destroyed during the call: no change would be a
    // leak, two a double delete. The local report lives to the end of the test and so does not
    // count.
    const int destroyed = g_countedDestroyed;
    Report(m_bar, report, m_bar->GetShapePanel()->GetId());
    EXPECT_EQ(g_countedDestroyed, destroyed + 1);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    const CBuildingToolSettings& sent = Sent();
    EXPECT_EQ(sent.PolygonSides, 8);
    EXPECT_TRUE(sent.FixedSize);
    EXPECT_EQ(sent.FixedWidth, 60);
    EXPECT_EQ(sent.FixedHeight, 90);
    EXPECT_EQ(sent.FixedHeightUnit, 3);
    EXPECT_TRUE(sent.KeepProportions);
    EXPECT_EQ(sent.ProportionHeight, 2);
    EXPECT_TRUE(sent.FromCenter);
    EXPECT_EQ(sent.m_BuildingType, BUILDING_TYPE_INTERSECT);
    EXPECT_TRUE(sent.m_BuildingRotate);
    EXPECT_EQ(sent.PenType, PEN_SHAPE);
    EXPECT_EQ(sent.ShapeKind, 3);
}

TEST_F(BuildingToolbarTest, TheHostHandsItTheWholeRecordAndTheMapValues)
{
    // The host has a building bar of its own; the fixture's m_bar plays no part in this test.
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    m_panel->GetSizer()->Add(host);
    host->SetMapInfo(72.0, "yard", 5.0, 40.0);
    CBuildingToolSettings record;
    record.m_BuildingType = BUILDING_TYPE_INTERSECT;
    record.m_BuildingRotate = true;
    // The record goes in by address. The building type and the turn arriving in the bar show that
    // it was not cut down to the common settings on the way.
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_BUILDING, &record);
    auto* bar = host->GetBarAs<CBuildingToolbar>(CToolOptionsWndWx::BAR_BUILDING);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetToolSettings().m_BuildingType, BUILDING_TYPE_INTERSECT);
    EXPECT_TRUE(bar->GetToolSettings().m_BuildingRotate);
    EXPECT_TRUE(bar->GetControl(B::ROTATE)->IsShown());
    // Exact comparison is right here, because the values are only passed on and not calculated.
    EXPECT_EQ(bar->GetResolution(), 72.0);
    EXPECT_EQ(bar->GetShapePanel()->GetWorldUnitValue(), 5.0);
    EXPECT_EQ(bar->GetShapePanel()->GetMapUnit(), 40.0);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(BuildingToolbarTest, TheDarkThemeColoursTheBarTheShapePanelAndEveryChild)
{
    m_bar->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    for (wxWindow* child : m_bar->GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), g_darkFrameBackgroundColor);
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
    }
    // The panel's children are not children of the bar, so the loop above does not reach them.
    for (wxWindow* child : m_bar->GetShapePanel()->GetChildren())
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
    // Going back to light must leave no dark colour behind. The light colours are not fixed here,
    // so the checks only ask for a difference.
    m_bar->SetAppColorTheme(APP_THEME_LIGHT);
    EXPECT_NE(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    for (wxWindow* child : m_bar->GetShapePanel()->GetChildren())
        EXPECT_NE(child->GetForegroundColour(), g_darkWindowForegroundColor);
}
