// The plot bar on a shown frame, driven with real clicks: its children and first layout, the
// finish request queued before the record when the pen is left, the draw modes, the pen that
// drawing with the pen returns to, "Following" hidden with the pen and kept, and the shape
// panel's reports.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/city/PlotToolbar.h"

namespace {
using S = CShapeAreaToolbar;
}

// Every test starts with a fresh bar from SetUp. Messages posted to the frame pile up in received
// until a test clears it, so a size check counts the messages since the last clear.
class PlotToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_bar = new CPlotToolbar(m_panel);
        Place(m_bar);
    }
    bool Pressed(S::Control c) { return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(c))->GetValue(); }
    bool Shown(S::Control c) { return m_bar->GetControl(c)->IsShown(); }
    // The pressed toggles as letters: New, Add, Subtract, then Pen, Rectangle, Ellipse, pOlygon.
    std::string Toggles()
    {
        std::string s;
        // The order must match the letters of "NASPREO" position by position, since the loop below
        // uses one index for both. With Add and the polygon pressed the result is "-A----O".
        const S::Control order[7] = {S::NEW, S::ADD, S::SUBTRACT, S::FREESHAPE, S::RECTANGLE, S::ELLIPSE, S::POLYGON};
        for (int i = 0; i < 7; ++i)
            s += Pressed(order[i]) ? "NASPREO"[i] : '-';
        return s;
    }
    // Whether the pen layout shows (label, choice, preview, "Following" and its separator) and the
    // shape panel does not; checks that the parts agree.
    bool PenLayout()
    {
        // The label is the reference. Each other part of the pen layout must agree with it, and
        // the shape panel must be in the opposite state, so a half-switched layout fails even
        // where a test ignores the returned value.
        const bool pen = Shown(S::PEN_LABEL);
        for (S::Control c : {S::PEN_CHOICE, S::PEN_PREVIEW, S::SEPARATOR_C, S::CHECK})
            EXPECT_EQ(Shown(c), pen) << c;
        EXPECT_NE(m_bar->GetShapePanel()->IsShown(), pen);
        return pen;
    }
    void ClickControl(S::Control c)
    {
        // The click before may have shown or hidden controls, which moves their neighbours. The
        // panel is laid out and events are pumped first so that the real click lands where the
        // control is now.
        m_panel->Layout();
        Pump(5);
        ClickOn(m_bar->GetControl(c));
    }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(m_bar->GetControl(S::PEN_CHOICE)); }
    wxCheckBox* Following() { return static_cast<wxCheckBox*>(m_bar->GetControl(S::CHECK)); }
    // Reads only the newest message, so something must have been posted since the last clear:
    // back() on an empty vector is undefined. When a finish request goes ahead of the record, this
    // still finds the record.
    const CPlotToolSettings& Sent()
    {
        EXPECT_EQ(m_mainFrame->received.back().integer, 23);
        return m_mainFrame->LastRecord<CPlotToolSettings>();
    }
    // The same three numbers go with every record here, and no test that uses Load looks at them.
    // Map values are checked in the host test at the end, with numbers of its own.
    void Load(const CPlotToolSettings& record) { m_bar->SetToolBar(record, 300.0, 1.0, 100.0); }

    CPlotToolbar* m_bar = nullptr;
};

TEST_F(PlotToolbarTest, ANewBarDrawsNewPlotsWithTheLinePen)
{
    EXPECT_EQ(m_bar->GetName(), "Plot Toolbar");
    EXPECT_EQ(m_bar->GetId(), 12699);
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CPlotToolbar");
    // The children in order, where -1 marks a separator line, which has the shared wxID_STATIC
    // instead of a number of its own. Twelve numbered controls and three lines make the fifteen.
    const int expected[15] = {12700, 12701, 12702, -1, 12703, 12704, 12705, 12706, -1,
                              12707, 12708, 12709, 12710, -1, 12711};
    // This has to stop the test on a mismatch, because the loop reads expected[i] for each child
    // and a sixteenth would run past the array.
    ASSERT_EQ(m_bar->GetChildren().size(), 15u);
    int i = 0;
    for (wxWindow* child : m_bar->GetChildren()) {
        SCOPED_TRACE(i);
        if (expected[i] < 0) {
            EXPECT_NE(wxDynamicCast(child, wxStaticLine), nullptr);
        }
        EXPECT_EQ(child->GetId(), expected[i] < 0 ? wxID_STATIC : expected[i]);
        ++i;
    }
    EXPECT_EQ(Following()->GetLabel(), "Following");
    EXPECT_EQ(m_bar->GetControl(S::SUBTRACT)->GetToolTipText(), "Subtract");

    EXPECT_EQ(Toggles(), "N--P---");
    EXPECT_TRUE(PenLayout());
    // Entry 1 of the choice is Line and entry 0 is Bezier, the same mapping the later tests use.
    EXPECT_EQ(PenChoice()->GetSelection(), 1);
    EXPECT_FALSE(Following()->GetValue());
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_LINE);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(PlotToolbarTest, LeavingThePenQueuesTheFinishFirstAndPenDrawRestoresThePen)
{
    // Bezier is chosen because it differs from the Line a new bar starts with. When the pen comes
    // back as Bezier further down, it must have been remembered and not just reset.
    Choose(PenChoice(), 0);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER);
    m_mainFrame->received.clear();

    ClickControl(S::RECTANGLE);
    auto& received = m_mainFrame->received;
    // Leaving the pen posts two messages, and their order is the point: the finish request at
    // index 0, then the record that already names the rectangle.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type, UWM_FORCE_FINISHITEM);
    EXPECT_EQ(received[0].integer, 1);
    EXPECT_EQ(received[0].extraLong, 32);
    EXPECT_EQ(received[1].type, UWM_SETTINGS_CHANGE);
    EXPECT_EQ(received[1].id, 0);
    EXPECT_EQ(Sent().ShapeKind, 0);
    EXPECT_EQ(Sent().PenType, PEN_SHAPE);
    EXPECT_FALSE(PenLayout());
    EXPECT_EQ(Toggles(), "N---R--");

    received.clear();
    // Going from one primitive to another does not leave the pen, so only the record is posted,
    // without a finish request.
    ClickControl(S::ELLIPSE);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, UWM_SETTINGS_CHANGE);
    EXPECT_EQ(Sent().ShapeKind, 1);
    EXPECT_EQ(Toggles(), "N----E-");

    received.clear();
    // Returning to the pen also posts a single message. The record's pen changes from the
    // primitive's back to Bezier, and the choice shows it again.
    ClickControl(S::FREESHAPE);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Sent().ShapeKind, 3);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER);
    EXPECT_EQ(PenChoice()->GetSelection(), 0);
    EXPECT_TRUE(PenLayout());
    EXPECT_EQ(Toggles(), "N--P---");

    Choose(PenChoice(), 1);
    EXPECT_EQ(Sent().PenType, PEN_LINE);
}

TEST_F(PlotToolbarTest, DrawModesPostOnlyTheMode)
{
    // Starting from the polygon shows that Add alters the mode alone: shape 2 and the primitive's
    // pen must come through unchanged. The clear drops the messages this first click posted.
    ClickControl(S::POLYGON);
    m_mainFrame->received.clear();
    ClickControl(S::ADD);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Sent().DrawMode, 1);
    EXPECT_EQ(Sent().ShapeKind, 2);
    EXPECT_EQ(Sent().PenType, PEN_SHAPE);
    EXPECT_EQ(Toggles(), "-A----O");
    EXPECT_FALSE(PenLayout());

    // the pressed Add clicked again: released, mode 1 posted again, pressed at the next update
    m_mainFrame->received.clear();
    ClickControl(S::ADD);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Sent().DrawMode, 1);
    EXPECT_EQ(Toggles(), "------O");
    // The record still holds mode 1 although the click released the toggle, so an update from the
    // record presses Add again.
    m_bar->UpdateToolBar();
    EXPECT_EQ(Toggles(), "-A----O");

    // a mode the bar does not know leaves the three
    CPlotToolSettings fill;
    // Only the mode is set, so the record brings the default shape. The polygon gives way to the
    // pen while Add stays pressed: "-A----O" becomes "-A-P---".
    fill.DrawMode = 3;
    Load(fill);
    EXPECT_EQ(Toggles(), "-A-P---");
}

TEST_F(PlotToolbarTest, ThePenThatRecordsFromTheHostEndWith)
{
    // The record pairs a primitive with a freehand pen. The bar replaces the pen with the
    // primitive's own and holds Line as the pen to go back to.
    CPlotToolSettings polygon;
    polygon.ShapeKind = 2;
    polygon.PenType = PEN_LINE;
    Load(polygon);
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_SHAPE);
    EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_LINE);
    EXPECT_EQ(Toggles(), "N-----O");
    EXPECT_FALSE(PenLayout());
    EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().ShapeKind, 2);

    // drawing with the pen: its own pen when Bezier curve or Line; with the primitive's pen the
    // kept one; any other pen ends as Line. The preview gets the pen from before that correction.
    struct Case {
        // The pen in the record from the host.
        MapPenType pen;
        // The pen in the bar's own record after loading.
        MapPenType after;
        // The pen the bar remembers for later, which can differ from the one in use.
        MapPenType kept;
    };
    // The rows run in order on one bar and build on each other. Row two gives Bezier only because
    // row one left it as the kept pen. In the last row the kept fractal pen is taken up and then
    // corrected to Line, while the kept one stays fractal. Reordering the rows changes the
    // expected values.
    const Case cases[] = {
        {PEN_BEZIER, PEN_BEZIER, PEN_BEZIER},
        {PEN_SHAPE, PEN_BEZIER, PEN_BEZIER},
        {PEN_LINE, PEN_LINE, PEN_LINE},
        {PEN_SHAPE, PEN_LINE, PEN_LINE},
        {PEN_FRACTAL, PEN_LINE, PEN_FRACTAL},
        {PEN_SHAPE, PEN_LINE, PEN_FRACTAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pen " << c.pen << " after " << c.after);
        CPlotToolSettings record;
        record.ShapeKind = 3;
        record.PenType = c.pen;
        Load(record);
        EXPECT_EQ(m_bar->GetToolSettings().PenType, c.after);
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), c.kept);
        EXPECT_EQ(PenChoice()->GetSelection(), c.after == PEN_BEZIER ? 0 : 1);
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, c.pen);
        EXPECT_TRUE(PenLayout());
    }
    // Nothing is cleared in this test, so this covers the polygon record and all six cases.
    EXPECT_TRUE(m_mainFrame->received.empty()) << "records from the host post nothing";
}

TEST_F(PlotToolbarTest, FollowingIsKeptWhileAPrimitiveHidesIt)
{
    ClickCheck(Following());
    EXPECT_TRUE(Sent().Following);
    ClickControl(S::RECTANGLE);
    EXPECT_FALSE(Following()->IsShown());
    // The record posted by the rectangle click must still carry the flag, although its check box
    // is hidden by then.
    EXPECT_TRUE(Sent().Following);
    ClickControl(S::FREESHAPE);
    EXPECT_TRUE(Following()->IsShown());
    EXPECT_TRUE(Following()->GetValue());
    ClickCheck(Following());
    EXPECT_FALSE(Sent().Following);
    EXPECT_EQ(Sent().ShapeKind, 3);
}

TEST_F(PlotToolbarTest, AShapePanelReportTakesOnlyItsTenFields)
{
    // Mode 2 and the ellipse are set up so that the report below disagrees with the bar in each
    // field it must not change.
    ClickControl(S::SUBTRACT);
    ClickControl(S::ELLIPSE);
    // Starting from the bar's current record keeps the mode and shape just clicked; only
    // "Following" is altered.
    CPlotToolSettings shown = m_bar->GetToolSettings();
    shown.Following = true;   // kept while hidden
    Load(shown);
    m_mainFrame->received.clear();

    CountedToolSettings report;
    report.PolygonSides = 9;
    report.KeepProportions = true;
    report.ProportionWidth = 4;
    report.ProportionHeight = 3;
    report.FixedSize = true;
    report.FixedWidth = 20;
    report.FixedWidthUnit = 4;
    report.FixedHeight = 30;
    report.FixedHeightUnit = 3;
    report.FromCenter = true;
    // From here on the fields are not the shape panel's: mode, shape, pen and "Following" all
    // contradict the bar, and the posted record must keep the bar's 2, 1, PEN_SHAPE and true.
    report.DrawMode = 0;
    report.ShapeKind = 3;
    report.PenType = PEN_LINE;
    report.Following = false;
    // Taken after the local report exists. That one lives until the test ends, so a rise of
    // exactly one means the copy handed to the bar was freed, and freed once.
    const int destroyed = g_countedDestroyed;
    Report(m_bar, report, m_bar->GetShapePanel()->GetId());
    EXPECT_EQ(g_countedDestroyed, destroyed + 1);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    const CPlotToolSettings& sent = Sent();
    EXPECT_EQ(sent.PolygonSides, 9);
    EXPECT_TRUE(sent.KeepProportions);
    EXPECT_EQ(sent.ProportionWidth, 4);
    EXPECT_EQ(sent.ProportionHeight, 3);
    EXPECT_TRUE(sent.FixedSize);
    EXPECT_EQ(sent.FixedWidth, 20);
    EXPECT_EQ(sent.FixedWidthUnit, 4);
    EXPECT_EQ(sent.FixedHeight, 30);
    EXPECT_EQ(sent.FixedHeightUnit, 3);
    EXPECT_TRUE(sent.FromCenter);
    EXPECT_EQ(sent.DrawMode, 2);
    EXPECT_EQ(sent.ShapeKind, 1);
    EXPECT_EQ(sent.PenType, PEN_SHAPE);
    EXPECT_TRUE(sent.Following);
    EXPECT_EQ(Toggles(), "--S--E-") << "no control changes";
}

TEST_F(PlotToolbarTest, TheHostHandsItTheRecordAndTheMapValues)
{
    // This host has a plot bar of its own, fetched with GetBarAs below; the fixture's m_bar plays
    // no part in this test.
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    m_panel->GetSizer()->Add(host);
    // Given before the tool is selected. The shape panel must end up with the first number as its
    // resolution and the last as its map unit.
    host->SetMapInfo(96.0, "mile", 1.0, 250.0);
    CPlotToolSettings record;
    record.ShapeKind = 0;
    record.DrawMode = 2;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_PLOT, &record);
    auto* bar = host->GetBarAs<CPlotToolbar>(CToolOptionsWndWx::BAR_PLOT);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetToolSettings().DrawMode, 2);
    // The record never set a pen; the rectangle shape alone makes the bar use the primitive's pen.
    EXPECT_EQ(bar->GetToolSettings().PenType, PEN_SHAPE);
    EXPECT_TRUE(bar->GetShapePanel()->IsShown());
    EXPECT_EQ(bar->GetShapePanel()->GetResolution(), 96.0);
    EXPECT_EQ(bar->GetShapePanel()->GetMapUnit(), 250.0);
    EXPECT_TRUE(m_mainFrame->received.empty());
}
