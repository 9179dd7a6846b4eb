// The zone bar on a shown frame, driven with real clicks: its numbers and first state, the finish
// request queued before the record only when a primitive follows freehand drawing, the pen that
// Freeshape restores, the pen panel hidden for Freehand, "Following" going with the pen and
// "Snap to Edge" staying, a host's record shown without being changed, and the two panels'
// reports told apart by their ids.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/ZoneToolbar.h"

using Z = CZoneToolbar;

class ZoneToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_frame->SetSize(wxSize(1900, 300));   // room for the whole pen panel
        m_bar = new CZoneToolbar(m_panel);
        Place(m_bar);
        ExpectTensionSnap(Percent(CZoneToolSettings().FractalTension));   // single precision
    }
    void TearDown() override
    {
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }

    wxWindow* C(Z::Control c) { return m_bar->GetControl(c); }
    void ClickControl(Z::Control c)
    {
        m_panel->Layout();
        Pump(3);
        ClickOn(C(c));
    }
    // The pressed toggles as "NAS" (modes) and "FREP" (shapes) letters, "-" for released.
    std::string Pressed()
    {
        const Z::Control toggles[7] = {Z::NEW, Z::ADD, Z::SUBTRACT, Z::FREESHAPE, Z::RECTANGLE, Z::ELLIPSE, Z::POLYGON};
        const char letters[] = "NASFREP";
        std::string s;
        for (int t = 0; t < 7; ++t) {
            if (t == 3)
                s += ' ';
            s += static_cast<wxBitmapToggleButton*>(C(toggles[t]))->GetValue() ? letters[t] : '-';
        }
        return s;
    }
    // What shows, as letters: pen label and choice "C", pen panel "P", shape panel "S",
    // "Following" "F", "Snap to Edge" "E"; "-" for hidden.
    std::string Showing()
    {
        std::string s;
        const int pen = (Shown(Z::PEN_LABEL) ? 1 : 0) + (Shown(Z::PEN_CHOICE) ? 1 : 0);
        s += pen == 2 ? 'C' : pen == 1 ? '?' : '-';
        s += Shown(Z::PEN_PANEL) ? 'P' : '-';
        s += Shown(Z::SHAPE_PANEL) ? 'S' : '-';
        s += Shown(Z::FOLLOWING) ? 'F' : '-';
        s += Shown(Z::SNAP_TO_EDGE) ? 'E' : '-';
        return s;
    }
    bool Shown(Z::Control c) { return C(c)->IsShown(); }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(C(Z::PEN_CHOICE)); }
    bool Checked(Z::Control c) { return static_cast<wxCheckBox*>(C(c))->GetValue(); }
    const CToolSettings& Posted()
    {
        EXPECT_EQ(m_mainFrame->received.back().type, UWM_SETTINGS_CHANGE);
        EXPECT_EQ(m_mainFrame->received.back().integer, 19);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return m_mainFrame->LastRecord<CZoneToolSettings>();
    }
    void Load(const CToolSettings& fields, double resolution = 300.0, double world = 0.0, double pixels = 0.0)
    {
        CZoneToolSettings record;
        static_cast<CToolSettings&>(record) = fields;
        const std::size_t before = m_mainFrame->received.size();
        m_bar->SetToolBar(record, resolution, world, pixels);
        Pump(3);
        ForgetTensionSnaps(before);   // the pen panel sends it back only with the tension it shows
    }

    CZoneToolbar* m_bar = nullptr;
};

TEST_F(ZoneToolbarTest, ItsNumbersAndFirstState)
{
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CZoneToolbar");
    EXPECT_EQ(m_bar->GetId(), 16199);
    EXPECT_EQ(m_bar->GetName(), "Zone Toolbar");
    // 16200 .. 16208, then the two panels at 16210 and 16211 (16209 unused), the checks after a line
    std::vector<int> ids;
    for (wxWindow* child : m_bar->GetChildren())
        ids.push_back(child->GetId() == wxID_STATIC ? -1 : child->GetId() - 16200);
    EXPECT_EQ(ids, (std::vector<int> {0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8, 10, 11, -1, 12, 13}));
    EXPECT_NE(wxDynamicCast(C(Z::SEPARATOR_C), wxStaticLine), nullptr);
    const char* tips[7] = {"New", "Add", "Subtract", "Pen Draw", "Rectangle Draw", "Ellipse Draw", "Polygon Draw"};
    const Z::Control toggles[7] = {Z::NEW, Z::ADD, Z::SUBTRACT, Z::FREESHAPE, Z::RECTANGLE, Z::ELLIPSE, Z::POLYGON};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(C(toggles[t])->GetToolTipText(), tips[t]);
    EXPECT_EQ(C(Z::PEN_LABEL)->GetLabel(), "Pen");
    const std::vector<wxString> entries = {"Fractal", wxString::FromUTF8("B\xc3\xa9zier curve"),
                                           wxString::FromUTF8("B\xc3\xa9zier fractal"), "Line", "Freehand"};
    EXPECT_EQ(PenChoice()->GetStrings(), wxArrayString(entries.size(), entries.data()));
    EXPECT_EQ(C(Z::FOLLOWING)->GetLabel(), "Following");
    EXPECT_EQ(C(Z::SNAP_TO_EDGE)->GetLabel(), "Snap to Edge");

    // the zone's factory record: a freeshape drawn with the Bézier curve, following
    EXPECT_EQ(Pressed(), "N-- F---");
    EXPECT_EQ(Showing(), "CP-FE");
    EXPECT_EQ(PenChoice()->GetSelection(), 1);
    EXPECT_TRUE(Checked(Z::FOLLOWING));
    EXPECT_FALSE(Checked(Z::SNAP_TO_EDGE));
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalTension, m_bar->GetToolSettings().FractalTension);
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, PEN_BEZIER);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "building posts nothing";

    // the remembered pen is the fractal one until the first record is shown, then the record's
    CZoneToolbar unbuilt;
    EXPECT_EQ(unbuilt.GetSavedFreehandPen(), PEN_FRACTAL);
    EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_BEZIER);
}

TEST_F(ZoneToolbarTest, RectangleAfterFreeshapeFinishesFirstAndFreeshapeBringsThePenBack)
{
    Load(m_bar->GetToolSettings(), 150.0, 2.0, 50.0);
    ClickControl(Z::RECTANGLE);
    auto& received = m_mainFrame->received;
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type, UWM_FORCE_FINISHITEM);
    EXPECT_EQ(received[0].id, 0);
    EXPECT_EQ(received[0].integer, 1);
    EXPECT_EQ(received[0].extraLong, 29);
    EXPECT_EQ(Posted().ShapeKind, 0);
    EXPECT_EQ(Posted().PenType, PEN_SHAPE);
    EXPECT_TRUE(Posted().Following) << "hidden, not cleared";
    EXPECT_EQ(Pressed(), "N-- -R--");
    EXPECT_EQ(Showing(), "--S-E");
    EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().ShapeKind, 0);
    EXPECT_EQ(m_bar->GetShapePanel()->GetResolution(), 150.0);
    EXPECT_EQ(m_bar->GetShapePanel()->GetMapUnit(), 50.0);

    // between primitives only the record travels
    received.clear();
    ClickControl(Z::ELLIPSE);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Posted().ShapeKind, 1);
    EXPECT_EQ(Pressed(), "N-- --E-");

    // Freeshape restores the Bézier curve a new bar showed; no finish request on the way back
    received.clear();
    ClickControl(Z::FREESHAPE);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Posted().ShapeKind, 3);
    EXPECT_EQ(Posted().PenType, PEN_BEZIER);
    EXPECT_EQ(PenChoice()->GetSelection(), 1);
    EXPECT_EQ(Pressed(), "N-- F---");
    EXPECT_EQ(Showing(), "CP-FE");

    // the pen last chosen is the one restored: Fractal through a polygon
    Choose(PenChoice(), 0);
    EXPECT_EQ(Posted().PenType, PEN_FRACTAL);
    ClickControl(Z::POLYGON);
    EXPECT_EQ(received[received.size() - 2].type, UWM_FORCE_FINISHITEM);
    EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_FRACTAL);
    ClickControl(Z::FREESHAPE);
    EXPECT_EQ(Posted().PenType, PEN_FRACTAL);
    EXPECT_EQ(PenChoice()->GetSelection(), 0);

    // a re-clicked Freeshape comes up, still posting, and shows pressed again at the next update
    received.clear();
    ClickControl(Z::FREESHAPE);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Pressed(), "N-- ----");
    m_bar->UpdateToolBar();
    EXPECT_EQ(Pressed(), "N-- F---");
}

TEST_F(ZoneToolbarTest, FreehandHidesThePenPanelAndLineShowsItRefilled)
{
    Choose(PenChoice(), 4);
    EXPECT_EQ(Posted().PenType, PEN_FREEHAND);
    EXPECT_EQ(Showing(), "C--FE");
    EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_FREEHAND);

    // a pen report while the panel is hidden, then Line: the panel shows the record it now holds
    CountedToolSettings report;
    report.FractalFactor = 8;
    report.AutoSegment = true;
    Report(m_bar, report, m_bar->GetPenPanel()->GetId());
    Choose(PenChoice(), 3);
    EXPECT_EQ(Posted().PenType, PEN_LINE);
    EXPECT_EQ(Posted().FractalFactor, 8);
    EXPECT_EQ(Showing(), "CP-FE");
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, PEN_LINE);
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalFactor, 8);
    EXPECT_TRUE(m_bar->GetPenPanel()->GetToolSettings().AutoSegment);

    // Freehand kept through a primitive: Freeshape brings it back without the panel
    Choose(PenChoice(), 4);
    ClickControl(Z::RECTANGLE);
    ClickControl(Z::FREESHAPE);
    EXPECT_EQ(Posted().PenType, PEN_FREEHAND);
    EXPECT_EQ(Showing(), "C--FE");
}

TEST_F(ZoneToolbarTest, AHostsRecordIsShownAsItIs)
{
    struct Case {
        int shape;
        MapPenType pen;
        std::string pressed;
        std::string layout;
        MapPenType savedPen;
    };
    // each case starts from the state the one before left
    const Case cases[] = {
        {2, PEN_SHAPE, "N-- ---P", "--S-E", PEN_BEZIER},
        {3, PEN_SHAPE, "N-- ---P", "--S-E", PEN_BEZIER},   // no toggle for a shape pen freeshape
        {0, PEN_LINE, "N-- F---", "CP-FE", PEN_LINE},      // the pen decides, not the shape
        {1, PEN_SHAPE, "N-- --E-", "--S-E", PEN_LINE},
        {3, PEN_FREEHAND, "N-- F---", "C--FE", PEN_FREEHAND},
        {7, PEN_SHAPE, "N-- F---", "--S-E", PEN_FREEHAND},  // an unknown shape leaves the toggles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " pen " << c.pen);
        CZoneToolSettings record;
        record.ShapeKind = c.shape;
        record.PenType = c.pen;
        record.Following = c.shape == 2;
        record.SnapToEdge = true;
        Load(record, 120.0, 1.0, 10.0);
        EXPECT_EQ(m_bar->GetToolSettings().PenType, c.pen) << "the record stays as it came";
        EXPECT_EQ(m_bar->GetToolSettings().ShapeKind, c.shape);
        EXPECT_EQ(Pressed(), c.pressed);
        EXPECT_EQ(Showing(), c.layout);
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), c.savedPen);
        EXPECT_EQ(Checked(Z::FOLLOWING), c.shape == 2) << "loaded, shown or not";
        EXPECT_TRUE(Checked(Z::SNAP_TO_EDGE));
        if (c.pen == PEN_SHAPE) {
            EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().ShapeKind, c.shape);
            EXPECT_EQ(m_bar->GetShapePanel()->GetResolution(), 120.0);
        } else {
            EXPECT_EQ(PenChoice()->GetSelection(), static_cast<int>(c.pen));
        }
    }
    EXPECT_TRUE(m_mainFrame->received.empty()) << "loading posts nothing";
}

TEST_F(ZoneToolbarTest, EachPanelsReportBringsOnlyItsOwnFields)
{
    CZoneToolSettings polygon;
    polygon.ShapeKind = 2;
    polygon.PenType = PEN_SHAPE;
    polygon.DrawMode = 1;
    polygon.Following = false;
    Load(polygon);
    const CZoneToolSettings before = m_bar->GetToolSettings();

    // a report in which every field differs from the bar's record
    CountedToolSettings report;
    report.DrawMode = 2;
    report.PenType = PEN_LINE;
    report.ShapeKind = 0;
    report.Following = true;
    report.SnapToEdge = true;
    report.Merge = true;
    report.FocusMap = true;
    report.FractalAmplitude = 33;
    report.FractalFactor = 9;
    report.AutoAmplitude = false;
    report.AutoSegment = true;
    report.FractalTension = 0.75;
    report.PolygonSides = 4;
    report.KeepProportions = true;
    report.ProportionWidth = 3;
    report.ProportionHeight = 4;
    report.FixedSize = true;
    report.FixedWidth = 250;
    report.FixedWidthUnit = 2;
    report.FixedHeight = 400;
    report.FixedHeightUnit = 3;
    report.FromCenter = true;

    // the bar's own fields, which no report brings
    auto expectOwnFields = [&](const CToolSettings& sent) {
        EXPECT_EQ(sent.DrawMode, 1);
        EXPECT_EQ(sent.PenType, PEN_SHAPE);
        EXPECT_EQ(sent.ShapeKind, 2);
        EXPECT_FALSE(sent.Following);
        EXPECT_FALSE(sent.SnapToEdge);
        EXPECT_EQ(sent.Merge, before.Merge);
        EXPECT_FALSE(sent.FocusMap);
    };
    auto shapeFieldsTaken = [&](const CToolSettings& sent, bool taken) {
        const CToolSettings& from = taken ? static_cast<const CToolSettings&>(report) : before;
        EXPECT_EQ(sent.PolygonSides, from.PolygonSides);
        EXPECT_EQ(sent.KeepProportions, from.KeepProportions);
        EXPECT_EQ(sent.ProportionWidth, from.ProportionWidth);
        EXPECT_EQ(sent.ProportionHeight, from.ProportionHeight);
        EXPECT_EQ(sent.FixedSize, from.FixedSize);
        EXPECT_EQ(sent.FixedWidth, from.FixedWidth);
        EXPECT_EQ(sent.FixedWidthUnit, from.FixedWidthUnit);
        EXPECT_EQ(sent.FixedHeight, from.FixedHeight);
        EXPECT_EQ(sent.FixedHeightUnit, from.FixedHeightUnit);
        EXPECT_EQ(sent.FromCenter, from.FromCenter);
    };
    auto penFieldsTaken = [&](const CToolSettings& sent, bool taken) {
        const CToolSettings& from = taken ? static_cast<const CToolSettings&>(report) : before;
        EXPECT_EQ(sent.FractalAmplitude, from.FractalAmplitude);
        EXPECT_EQ(sent.FractalFactor, from.FractalFactor);
        EXPECT_EQ(sent.AutoAmplitude, from.AutoAmplitude);
        EXPECT_EQ(sent.AutoSegment, from.AutoSegment);
        EXPECT_EQ(sent.FractalTension, from.FractalTension);
    };

    // an id of neither panel: the unchanged record again, the copy freed
    int destroyed = g_countedDestroyed;
    Report(m_bar, report, 16209);
    EXPECT_EQ(g_countedDestroyed, destroyed + 1);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    expectOwnFields(Posted());
    shapeFieldsTaken(Posted(), false);
    penFieldsTaken(Posted(), false);

    // the shape panel's report, then the pen panel's: each keeps what the other brought
    destroyed = g_countedDestroyed;
    Report(m_bar, report, m_bar->GetShapePanel()->GetId());
    expectOwnFields(Posted());
    shapeFieldsTaken(Posted(), true);
    penFieldsTaken(Posted(), false);
    Report(m_bar, report, m_bar->GetPenPanel()->GetId());
    EXPECT_EQ(g_countedDestroyed, destroyed + 2);
    ASSERT_EQ(m_mainFrame->received.size(), 3u);
    expectOwnFields(Posted());
    shapeFieldsTaken(Posted(), true);
    penFieldsTaken(Posted(), true);
    EXPECT_EQ(Pressed(), "-A- ---P") << "a report shows nothing new";

    // a real click on the pen panel reaches the frame as the bar's record (the fractal pen: the
    // panel shows "Auto Segment" only for the fractal pens)
    ClickControl(Z::FREESHAPE);
    Choose(PenChoice(), int(PEN_FRACTAL));
    Relayout();
    wxCheckBox* autoSegment = nullptr;
    for (wxWindow* child : m_bar->GetPenPanel()->GetChildren())
        if (auto* box = wxDynamicCast(child, wxCheckBox); box != nullptr && box->GetLabel() == "Auto Segment")
            autoSegment = box;
    ASSERT_NE(autoSegment, nullptr);
    ASSERT_TRUE(autoSegment->GetValue());
    m_mainFrame->received.clear();
    ClickCheck(autoSegment);
    Pump(5);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_FALSE(Posted().AutoSegment);
    EXPECT_EQ(Posted().ShapeKind, 3);
    EXPECT_EQ(Posted().PolygonSides, 4);
}

TEST_F(ZoneToolbarTest, ModesAndChecksPostTheirValueAlone)
{
    ClickControl(Z::SUBTRACT);
    EXPECT_EQ(Posted().DrawMode, 2);
    EXPECT_EQ(Pressed(), "--S F---");
    ClickControl(Z::ADD);
    EXPECT_EQ(Posted().DrawMode, 1);
    EXPECT_EQ(Pressed(), "-A- F---");
    // the pressed mode clicked again comes up, keeps its mode and posts
    m_mainFrame->received.clear();
    ClickControl(Z::ADD);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Posted().DrawMode, 1);
    EXPECT_EQ(Pressed(), "--- F---");

    ClickCheck(C(Z::FOLLOWING));
    EXPECT_FALSE(Posted().Following);
    EXPECT_EQ(Posted().PenType, PEN_BEZIER);
    ClickControl(Z::POLYGON);
    ClickCheck(C(Z::SNAP_TO_EDGE));
    EXPECT_TRUE(Posted().SnapToEdge);
    EXPECT_EQ(Posted().ShapeKind, 2);
    EXPECT_FALSE(Posted().Following);
    EXPECT_EQ(Posted().DrawMode, 1);
}

TEST_F(ZoneToolbarTest, ImagesThemeAndTheHost)
{
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    m_bar->SetAppColorTemp(APP_COLOR_WARM);
    asked.clear();
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    const std::vector<wxString> medium = {
        "/Toolbar Buttons/Orange/DrawNewItemMD",    "/Toolbar Buttons/Orange/AddToItemMD",
        "/Toolbar Buttons/Orange/SubFromItemMD",    "/Toolbar Buttons/Orange/FreeShapeMD",
        "/Toolbar Buttons/Orange/RectangleShapeMD", "/Toolbar Buttons/Orange/EllipseShapeMD",
        "/Toolbar Buttons/Orange/PolygonShapeMD"};
    EXPECT_EQ(asked, medium);
    for (int i = 0; i < Z::kImageCount; ++i)
        EXPECT_TRUE(ShowsSomething(m_bar->GetImage(i))) << i;
    EXPECT_EQ(static_cast<wxBitmapToggleButton*>(C(Z::POLYGON))->GetBitmap().GetSize(), wxSize(24, 24));
    asked.clear();
    m_bar->SetUISize(static_cast<UISize>(3));
    EXPECT_TRUE(asked.empty());
    WatchResourceImagesForTesting({});

    m_bar->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    for (wxWindow* panel :
         {static_cast<wxWindow*>(m_bar->GetPenPanel()), static_cast<wxWindow*>(m_bar->GetShapePanel())})
        for (wxWindow* child : panel->GetChildren())
            EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
    for (wxWindow* child : m_bar->GetChildren())
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
    m_bar->SetAppColorTheme(APP_THEME_LIGHT);
    EXPECT_NE(C(Z::SNAP_TO_EDGE)->GetForegroundColour(), g_darkWindowForegroundColor);

    // the host's own zone bar takes the record and its map values
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    m_panel->GetSizer()->Add(host, 0, wxALL, 4);
    m_panel->Layout();
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    host->SetMapInfo(150.0, "leagues", 4.0, 600.0);
    CZoneToolSettings ellipse;
    ellipse.ShapeKind = 1;
    ellipse.PenType = PEN_SHAPE;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_ZONE, &ellipse);
    auto* bar = host->GetBarAs<CZoneToolbar>(CToolOptionsWndWx::BAR_ZONE);
    EXPECT_EQ(bar->GetId(), 16199);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetToolSettings().ShapeKind, 1);
    EXPECT_EQ(bar->GetMapUnit(), 600.0);
    EXPECT_EQ(bar->GetShapePanel()->GetWorldUnitValue(), 4.0);
    EXPECT_TRUE(bar->GetShapePanel()->IsShown());
    EXPECT_TRUE(static_cast<wxBitmapToggleButton*>(bar->GetControl(Z::ELLIPSE))->GetValue());
    EXPECT_TRUE(m_mainFrame->received.empty());
}
