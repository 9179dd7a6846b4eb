// The city wall bar on a shown frame, driven with real clicks: its children and first layout, the
// pen kept across primitive drawing, the finish request queued only when the pen is left, the
// host's records, "Merge", the shape panel's reports and the bar's images.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "controls/ResourceImages.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/city/CityWallToolbar.h"

namespace {
using S = CShapeAreaToolbar;
}

// Fixture with one city wall bar on the shown panel. The controls are addressed through the enum
// of CShapeAreaToolbar. Tests watch the bar's own record, the pen it keeps aside while a primitive
// is drawn, and the messages received by the main frame.
class CityWallToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_bar = new CCityWallToolbar(m_panel);
        Place(m_bar);
    }
    void TearDown() override
    {
        // Takes off a watcher that refers to a test's local list before the base TearDown starts.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }
    // Only for the four drawing toggles: the cast is not checked, and "Merge" and the pen choice
    // are other kinds of control.
    bool Pressed(S::Control c) { return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(c))->GetValue(); }
    bool Shown(S::Control c) { return m_bar->GetControl(c)->IsShown(); }
    void ClickControl(S::Control c)
    {
        // Switching between pen and primitive hides or shows several controls, so positions must
        // be up to date before a real click.
        m_panel->Layout();
        Pump(5);
        ClickOn(m_bar->GetControl(c));
    }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(m_bar->GetControl(S::PEN_CHOICE)); }
    const CCityWallToolSettings& Sent()
    {
        // Records of this bar carry 25. Something must have been received before this is called,
        // since back() on an empty list is undefined.
        EXPECT_EQ(m_mainFrame->received.back().integer, 25);
        return m_mainFrame->LastRecord<CCityWallToolSettings>();
    }
    // Resolution 200, world unit value 3 and map unit 150: three different numbers, so a mix-up on
    // the way to the shape panel would show.
    void Load(const CCityWallToolSettings& record) { m_bar->SetToolBar(record, 200.0, 3.0, 150.0); }

    CCityWallToolbar* m_bar = nullptr;
};

TEST_F(CityWallToolbarTest, ANewBarShowsThePenLayoutWithItsOwnIds)
{
    EXPECT_EQ(m_bar->GetName(), "City Wall Toolbar");
    EXPECT_EQ(m_bar->GetId(), 10099);
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CCityWallToolbar");
    // four toggles, a separator, label, choice, preview, panel, a separator, "Merge"
    const int expected[11] = {10100, 10101, 10102, 10103, -1, 10104, 10105, 10106, 10107, -1, 10108};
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
    // The enum has a control that this bar does not create. GetControl gives null for it, so code
    // that handles all controls has to check for that.
    EXPECT_EQ(m_bar->GetControl(S::NEW), nullptr);
    const char* tips[4] = {"Pen Draw", "Rectangle Draw", "Ellipse Draw", "Polygon Draw"};
    const S::Control toggles[4] = {S::FREESHAPE, S::RECTANGLE, S::ELLIPSE, S::POLYGON};
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(m_bar->GetControl(toggles[b])->GetToolTipText(), tips[b]);
    EXPECT_EQ(m_bar->GetControl(S::CHECK)->GetLabel(), "Merge");

    // the pen layout: "Line", the preview, "Merge" set from the defaults, no shape panel
    EXPECT_TRUE(Pressed(S::FREESHAPE));
    EXPECT_FALSE(Pressed(S::RECTANGLE));
    // Entry 0 is the Bezier curve and entry 1 is Line; the tests below rely on this order.
    EXPECT_EQ(PenChoice()->GetSelection(), 1);
    // The accented letter is written as its two UTF-8 bytes and decoded explicitly, so the
    // comparison does not depend on the locale or the source encoding. The second escape ends at
    // "z", which is no hex digit.
    EXPECT_EQ(PenChoice()->GetString(0), wxString::FromUTF8("B\xc3\xa9zier curve"));
    for (S::Control c : {S::PEN_LABEL, S::PEN_CHOICE, S::PEN_PREVIEW, S::SEPARATOR_B, S::SEPARATOR_C, S::CHECK})
        EXPECT_TRUE(Shown(c)) << c;
    EXPECT_FALSE(m_bar->GetShapePanel()->IsShown());
    EXPECT_TRUE(static_cast<wxCheckBox*>(m_bar->GetControl(S::CHECK))->GetValue());
    EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_LINE);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(CityWallToolbarTest, PrimitivesKeepThePenAndOnlyLeavingThePenFinishesTheItem)
{
    // The Bezier curve is not the starting pen, so finding it again after the primitives shows
    // that it was kept and not just reset to Line.
    Choose(PenChoice(), 0);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER);
    EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_BEZIER);

    // Ellipse Draw while the pen is current: the finish request first, then the record
    m_mainFrame->received.clear();
    ClickControl(S::ELLIPSE);
    auto& received = m_mainFrame->received;
    // The order matters: the finish request must reach the frame before a record with another
    // shape kind and pen does. The request is sent only when the pen is left, so later clicks here
    // give single records.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type, UWM_FORCE_FINISHITEM);
    EXPECT_EQ(received[0].id, 0);
    EXPECT_EQ(received[0].integer, 1);
    EXPECT_EQ(received[0].extraLong, 34);
    EXPECT_EQ(received[1].type, UWM_SETTINGS_CHANGE);
    EXPECT_EQ(Sent().ShapeKind, 1);
    // The posted pen is PEN_SHAPE for any primitive; the Bezier curve is set aside in the bar
    // meanwhile.
    EXPECT_EQ(Sent().PenType, PEN_SHAPE);
    for (S::Control c : {S::PEN_LABEL, S::PEN_CHOICE, S::PEN_PREVIEW})
        EXPECT_FALSE(Shown(c)) << c;
    EXPECT_TRUE(m_bar->GetShapePanel()->IsShown());
    EXPECT_TRUE(Shown(S::CHECK)) << "Merge stays";
    EXPECT_FALSE(Pressed(S::FREESHAPE));

    // from one primitive to another only the record travels
    received.clear();
    ClickControl(S::POLYGON);
    ClickControl(S::RECTANGLE);
    // Two clicks, two records: the pen had been left already, so neither click asks for a finish.
    // The first message is the polygon's, the last one the rectangle's with kind 0.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type, UWM_SETTINGS_CHANGE);
    EXPECT_EQ(Sent().ShapeKind, 0);
    EXPECT_EQ(Sent().PenType, PEN_SHAPE);
    EXPECT_TRUE(Pressed(S::RECTANGLE));
    EXPECT_FALSE(Pressed(S::POLYGON));
    EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().ShapeKind, 0);

    // Pen Draw returns to the Bezier curve
    received.clear();
    ClickControl(S::FREESHAPE);
    // Going back to the pen sends no finish request either, only the record with kind 3 and the
    // pen set aside before.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Sent().ShapeKind, 3);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER);
    EXPECT_EQ(PenChoice()->GetSelection(), 0);
    EXPECT_TRUE(Shown(S::PEN_LABEL));
    EXPECT_TRUE(Shown(S::PEN_PREVIEW));
    EXPECT_FALSE(m_bar->GetShapePanel()->IsShown());
    EXPECT_FALSE(Pressed(S::RECTANGLE));

    // the pressed Pen Draw clicked again: released, posted again, pressed by the next update
    received.clear();
    // The toggle flips itself on the click and this bar does not press it again at once, unlike
    // the building bar with its templates.
    ClickControl(S::FREESHAPE);
    EXPECT_FALSE(Pressed(S::FREESHAPE));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Sent().ShapeKind, 3);
    // The update sets the toggles from the record, whose shape kind is still 3, and so presses Pen
    // Draw again.
    m_bar->UpdateToolBar();
    EXPECT_TRUE(Pressed(S::FREESHAPE));
}

TEST_F(CityWallToolbarTest, RecordsFromTheHost)
{
    // a polygon with the Line pen: pen 6 in the bar's record, Line kept for later
    CCityWallToolSettings polygon;
    // Shape kind 2 is the polygon; 0 is the rectangle, 1 the ellipse and 3 the pen. A primitive
    // arriving with a real pen makes the bar split the two: PEN_SHAPE goes into the record and
    // Line into the saved pen.
    polygon.ShapeKind = 2;
    polygon.PenType = PEN_LINE;
    polygon.Merge = false;
    Load(polygon);
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_SHAPE);
    EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_LINE);
    EXPECT_TRUE(Pressed(S::POLYGON));
    EXPECT_FALSE(Pressed(S::FREESHAPE));
    EXPECT_FALSE(Shown(S::PEN_LABEL));
    EXPECT_FALSE(static_cast<wxCheckBox*>(m_bar->GetControl(S::CHECK))->GetValue());
    CMapShapePanel* panel = m_bar->GetShapePanel();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetToolSettings().ShapeKind, 2);
    EXPECT_EQ(panel->GetResolution(), 200.0);
    EXPECT_EQ(panel->GetWorldUnitValue(), 3.0);
    EXPECT_EQ(panel->GetMapUnit(), 150.0);

    // drawing with the pen after a primitive: the label with the choice, the pen kept before
    struct Case {
        MapPenType pen;
        MapPenType after;   // the bar's pen afterwards
        int entry;          // the choice's selection afterwards
    };
    // The order of the cases counts, since each one starts with the pen left by the one before.
    // Line is saved from the polygon and comes back in the first case. The second brings the
    // Bezier curve, which is then what the third gets back for PEN_SHAPE.
    const Case cases[] = {
        {PEN_SHAPE, PEN_LINE, 1},     // the pen kept from before
        {PEN_BEZIER, PEN_BEZIER, 0},  // its own pen
        {PEN_SHAPE, PEN_BEZIER, 0},   // now the Bezier curve is the pen kept
    };
    CCityWallToolSettings primitive = polygon;
    // With PEN_LINE still in it, this record would save Line again on each pass, and the third
    // case would end with Line instead of the Bezier curve.
    primitive.PenType = PEN_SHAPE;   // leaves the kept pen
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        // A primitive is loaded before each case, so the freehand record really has to bring back
        // the pen controls and hide the panel.
        Load(primitive);
        CCityWallToolSettings freehand;
        freehand.ShapeKind = 3;
        freehand.PenType = c.pen;
        Load(freehand);
        EXPECT_EQ(m_bar->GetToolSettings().PenType, c.after);
        EXPECT_EQ(PenChoice()->GetSelection(), c.entry);
        EXPECT_TRUE(Shown(S::PEN_LABEL));
        EXPECT_TRUE(Shown(S::PEN_CHOICE));
        EXPECT_TRUE(Shown(S::PEN_PREVIEW));
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, c.after);
        EXPECT_FALSE(panel->IsShown());
        EXPECT_TRUE(Pressed(S::FREESHAPE));
    }

    // a shape kind beyond the four changes nothing but the choice's pen and "Merge"
    CCityWallToolSettings odd;
    // The four known kinds are 0 to 3. With 5 the toggles and the shown controls stay as the last
    // freehand record left them.
    odd.ShapeKind = 5;
    odd.PenType = PEN_SHAPE;
    Load(odd);
    EXPECT_TRUE(Pressed(S::FREESHAPE));
    EXPECT_TRUE(Shown(S::PEN_PREVIEW));
    // The saved pen is put in place of PEN_SHAPE only for kind 3; here PEN_SHAPE stays in the
    // record.
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_SHAPE);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "records from the host post nothing";
}

TEST_F(CityWallToolbarTest, MergeAndShapePanelReportsPostTheWholeRecord)
{
    ClickControl(S::RECTANGLE);
    // "Merge" is set by default, so one click clears it. The rectangle is picked first to show
    // that the posted record holds the shape as well.
    ClickCheck(m_bar->GetControl(S::CHECK));
    EXPECT_FALSE(Sent().Merge);
    EXPECT_EQ(Sent().ShapeKind, 0);
    m_mainFrame->received.clear();

    CountedToolSettings report;   // the panel's copy: only its ten fields count
    report.FixedSize = true;
    report.FixedWidth = 240;
    report.FixedWidthUnit = 2;
    report.FixedHeight = 80;
    report.FixedHeightUnit = 1;
    report.KeepProportions = true;
    report.ProportionWidth = 3;
    report.ProportionHeight = 2;
    report.PolygonSides = 7;
    report.FromCenter = true;
    // These four values all differ from what the bar holds: PEN_SHAPE, kind 0, "Merge" off and the
    // default amplitude. If any of them got through with the report, a check below would fail.
    report.PenType = PEN_BEZIER;
    report.ShapeKind = 2;
    report.Merge = true;
    report.FractalAmplitude = 99;
    // Exactly one more destroyed report means that the bar freed the one it was handed, once. The
    // local report is still alive at the check.
    const int destroyed = g_countedDestroyed;
    // The number is none of the ids on this bar, so the report is taken without looking at who
    // sent it.
    Report(m_bar, report, 4242);   // whatever the id
    EXPECT_EQ(g_countedDestroyed, destroyed + 1);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    const CCityWallToolSettings& sent = Sent();
    EXPECT_TRUE(sent.FixedSize);
    EXPECT_EQ(sent.FixedWidth, 240);
    EXPECT_EQ(sent.FixedWidthUnit, 2);
    EXPECT_EQ(sent.FixedHeight, 80);
    EXPECT_EQ(sent.FixedHeightUnit, 1);
    EXPECT_TRUE(sent.KeepProportions);
    EXPECT_EQ(sent.ProportionWidth, 3);
    EXPECT_EQ(sent.ProportionHeight, 2);
    EXPECT_EQ(sent.PolygonSides, 7);
    EXPECT_TRUE(sent.FromCenter);
    EXPECT_EQ(sent.PenType, PEN_SHAPE);
    EXPECT_EQ(sent.ShapeKind, 0);
    EXPECT_FALSE(sent.Merge);
    // The expected value comes from a new record, so the check still holds if the default is
    // changed.
    EXPECT_EQ(sent.FractalAmplitude, CCityWallToolSettings().FractalAmplitude);
}

TEST_F(CityWallToolbarTest, TheHostShowsItWithTheMapValuesAndItsImagesFollowTheLook)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    m_panel->GetSizer()->Add(host);
    host->SetMapInfo(150.0, "league", 2.0, 500.0);
    CCityWallToolSettings record;
    // Only the kind is set; the PEN_SHAPE found below is put in by the bar when it loads a
    // primitive.
    record.ShapeKind = 1;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_CITY_WALL, &record);
    // This is the bar made by the host, not the fixture's m_bar.
    auto* bar = host->GetBarAs<CCityWallToolbar>(CToolOptionsWndWx::BAR_CITY_WALL);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetToolSettings().ShapeKind, 1);
    EXPECT_EQ(bar->GetToolSettings().PenType, PEN_SHAPE);
    EXPECT_EQ(bar->GetShapePanel()->GetResolution(), 150.0);
    EXPECT_EQ(bar->GetShapePanel()->GetMapUnit(), 500.0);

    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    bar->SetAppColorTemp(APP_COLOR_WARM);
    // Names asked for by the change of temperature are dropped, so what remains comes from the
    // change of size alone: four images, each loaded once and in toggle order.
    asked.clear();
    bar->SetUISize(UI_SIZE_LARGE);
    EXPECT_EQ(asked, (std::vector<wxString> {"/Toolbar Buttons/Orange/FreeShapeLG",
                                             "/Toolbar Buttons/Orange/RectOpenShapeLG",
                                             "/Toolbar Buttons/Orange/EllipseOpenShapeLG",
                                             "/Toolbar Buttons/Orange/PolygonOpenShapeLG"}));
    // Image 3 belongs to the polygon. Equal widths show that the new size reached the button and
    // not only the bar's stored images.
    EXPECT_EQ(static_cast<wxBitmapToggleButton*>(bar->GetControl(S::POLYGON))->GetBitmap().GetWidth(),
              bar->GetImage(3).GetWidth());
    // Neither the host's record nor a change of look counts as a user's choice, so nothing is
    // posted.
    EXPECT_TRUE(m_mainFrame->received.empty());
}
