// The region, boundary, lake and contour region bars on a shown frame, as one table: each bar's
// numbers, its default record, the draw-mode group, the pen choice and the pen panel, the check
// boxes and the pen panel's reports, each change posted as one whole record of the bar's kind.
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/overland/AreaToolbar.h"

namespace {

// One row of the table that drives the tests below. The three function pointers hide the concrete
// bar and record classes, so a test body works through CAreaToolbar and CToolSettings alone and
// still checks that the posted record has the exact type of its kind.
struct AreaBar {
    const char* className;
    const char* name;
    int windowId;
    // Subtract, the pen choice, the pen panel, "Following" and "Snap to Edge" take consecutive ids
    // from here. For the region bar, window 13599, they are 13600 to 13604.
    int firstOwnId;
    // The integer every record posted by this bar must carry; Posted() checks it on the last
    // event.
    int code;
    bool following;   // the kind's default
    CAreaToolbar* (*make)(wxWindow* parent);
    // The record the last event carries, when it is of the bar's own record type.
    const CToolSettings* (*posted)(const RecordingMainFrame& frame);
    // Returned by value as the base type, so only the fields of CToolSettings are kept.
    CToolSettings (*defaults)();
    int hostIndex;
};

// Builds a row from a bar class and its record class. The lambdas capture nothing, which is what
// lets them convert to the plain function pointers of AreaBar; the two types reach them through
// the template arguments instead.
template <class Bar, class Record>
AreaBar Row(const char* className, const char* name, int windowId, int code, bool following, int hostIndex)
{
    return {className,
            name,
            windowId,
            windowId + 1,
            code,
            following,
            [](wxWindow* parent) -> CAreaToolbar* { return new Bar(parent); },
            [](const RecordingMainFrame& frame) -> const CToolSettings* {
                // The cast gives null when the last event holds no record or one of another kind,
                // and Posted() reports that as a failure. At least one event must have been
                // received, because back() on an empty list is undefined.
                auto* holder = dynamic_cast<TToolSettingsHolder<Record>*>(frame.received.back().holder.get());
                return holder != nullptr ? &holder->GetRecord() : nullptr;
            },
            []() -> CToolSettings { return Record(); },
            hostIndex};
}

// Two tests pick rows by position, 0 for the region bar and 2 for the lake bar, so reordering
// changes which bar they cover. The lake row is the one whose "Following" starts off.
const AreaBar kAreaBars[] = {
    Row<CRegionToolbar, CRegionToolSettings>("CRegionToolbar", "Region Toolbar", 13599, 3, true,
                                             CToolOptionsWndWx::BAR_REGION),
    Row<CBoundaryToolbar, CBoundaryToolSettings>("CBoundaryToolbar", "Boundary Toolbar", 9199, 4, true,
                                                 CToolOptionsWndWx::BAR_BOUNDARY),
    Row<CLakeToolbar, CLakeToolSettings>("CLakeToolbar", "Lake Toolbar", 11099, 5, false,
                                         CToolOptionsWndWx::BAR_LAKE),
    Row<CContourRegionToolbar, CContourRegionToolSettings>("CContourRegionToolbar", "Contour Region Toolbar",
                                                           16799, 29, true, CToolOptionsWndWx::BAR_CONTOUR_REGION),
};

}  // namespace

// Holds one bar at a time in m_bar, which the helpers read. A test that walks the table must
// therefore remove its bar before calling Make() for the next row.
class AreaToolbarTest : public BarFixture
{
protected:
    void TearDown() override
    {
        // The image test installs a watcher that refers to its local vector and leaves it in
        // place. Dropping it here keeps later image loads from writing to a vector that no longer
        // exists.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }

    // Creates the row's bar, lays it out and deals with the tension that the pen panel sends back
    // after showing the default record. Tests rely on this: once it returns, the events they count
    // are those of their own clicks. The bar is a child of m_panel, which owns it.
    CAreaToolbar* Make(const AreaBar& row)
    {
        m_bar = row.make(m_panel);
        Place(m_bar);
        ExpectTensionSnap(Percent(row.defaults().FractalTension));
        return m_bar;
    }
    // The cast is unchecked, so pass only NEW, ADD or SUBTRACT; the other controls are of
    // different classes.
    wxBitmapToggleButton* Button(CAreaToolbar::Control control)
    {
        return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(control));
    }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(m_bar->GetControl(CAreaToolbar::PEN_CHOICE)); }
    // The pressed draw-mode buttons as "NAS" letters, "-" for released.
    std::string Pressed()
    {
        // Reads the buttons themselves, not the bar's record, so a test can see the two differ:
        // with mode 7 loaded, the record says 7 while the buttons still show "-A-".
        std::string s;
        s += Button(CAreaToolbar::NEW)->GetValue() ? 'N' : '-';
        s += Button(CAreaToolbar::ADD)->GetValue() ? 'A' : '-';
        s += Button(CAreaToolbar::SUBTRACT)->GetValue() ? 'S' : '-';
        return s;
    }
    // The last posted record, of the bar's own type and kind.
    const CToolSettings& Posted(const AreaBar& row)
    {
        const CToolSettings* record = row.posted(*m_mainFrame);
        EXPECT_NE(record, nullptr) << "the posted record is not the bar's record type";
        // A failed EXPECT does not stop the function, so a wrong record type needs something valid
        // to return. It is static because the caller receives a reference that outlives this call.
        static const CToolSettings none;
        EXPECT_EQ(m_mainFrame->received.back().integer, row.code);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return record != nullptr ? *record : none;
    }

    CAreaToolbar* m_bar = nullptr;
};

TEST_F(AreaToolbarTest, EachBarHasItsNumbersAndStartsWithItsKindsDefaults)
{
    for (const AreaBar& row : kAreaBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), row.className);
        EXPECT_EQ(m_bar->GetId(), row.windowId);
        EXPECT_EQ(m_bar->GetName(), row.name);
        // New and Add use stock ids, which is why the bar's own id range begins at Subtract.
        EXPECT_EQ(Button(CAreaToolbar::NEW)->GetId(), wxID_NEW);
        EXPECT_EQ(Button(CAreaToolbar::ADD)->GetId(), wxID_ADD);
        const CAreaToolbar::Control owned[] = {CAreaToolbar::SUBTRACT, CAreaToolbar::PEN_CHOICE, CAreaToolbar::PEN_PANEL,
                                               CAreaToolbar::FOLLOWING, CAreaToolbar::SNAP_TO_EDGE};
        // The order of the array is the order of the ids: for the boundary bar k = 0 is Subtract
        // at 9200 and k = 4 is "Snap to Edge" at 9204.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(m_bar->GetControl(owned[k])->GetId(), row.firstOwnId + k) << k;
        for (auto c : {CAreaToolbar::SEPARATOR_A, CAreaToolbar::PEN_LABEL, CAreaToolbar::SEPARATOR_B})
            EXPECT_EQ(m_bar->GetControl(c)->GetId(), wxID_STATIC);
        EXPECT_EQ(Button(CAreaToolbar::SUBTRACT)->GetToolTipText(), "Subtract");

        // the default record, shown: New pressed, "Fractal", the pen panel with the record
        const CToolSettings defaults = row.defaults();
        EXPECT_EQ(defaults.Following, row.following);
        EXPECT_EQ(m_bar->GetBaseSettings().Following, row.following);
        EXPECT_EQ(m_bar->GetBaseSettings().PenType, PEN_FRACTAL);
        EXPECT_EQ(Pressed(), "N--");
        // An ASSERT, since reading entry 4 below needs all five to exist.
        ASSERT_EQ(PenChoice()->GetCount(), 5u);
        EXPECT_EQ(PenChoice()->GetString(4), "Freehand");
        EXPECT_EQ(PenChoice()->GetSelection(), 0);
        EXPECT_TRUE(m_bar->GetPenPanel()->IsShown());
        EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalTension, Percent(defaults.FractalTension));
        EXPECT_EQ(static_cast<wxCheckBox*>(m_bar->GetControl(CAreaToolbar::FOLLOWING))->GetValue(), row.following);
        EXPECT_FALSE(static_cast<wxCheckBox*>(m_bar->GetControl(CAreaToolbar::SNAP_TO_EDGE))->GetValue());
        EXPECT_TRUE(m_mainFrame->received.empty()) << "showing a record posts nothing";
        // Setting a null sizer deletes the panel's old one, then the bar is destroyed, so the next
        // row starts on an empty panel instead of beside a bar with the same stock ids.
        m_panel->SetSizer(nullptr);
        m_bar->Destroy();
        Pump(3);
    }
}

TEST_F(AreaToolbarTest, DrawModeClicksKeepOneButtonPressedAndPostTheMode)
{
    // Command events climb from a control to its parents until a handler takes them without
    // Skip(). These two handlers on the frame count what gets past the bar, summed over all four
    // rows; the check after the loop expects zero.
    int reachedFrame = 0;
    m_frame->Bind(wxEVT_TOGGLEBUTTON, [&reachedFrame](wxCommandEvent& e) { ++reachedFrame; e.Skip(); });
    m_frame->Bind(wxEVT_MENU, [&reachedFrame](wxCommandEvent& e) { ++reachedFrame; e.Skip(); });
    for (const AreaBar& row : kAreaBars) {
        SCOPED_TRACE(row.name);
        // Removes the events of the row before, so the counts 1, 3, 4 and 5 below start from zero
        // for each bar.
        m_mainFrame->received.clear();
        Make(row);
        // re-clicking New: the click releases it, the bar presses it again and still posts mode 0
        ClickOn(Button(CAreaToolbar::NEW));
        EXPECT_EQ(Pressed(), "N--");
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        EXPECT_EQ(Posted(row).DrawMode, 0);
        ClickOn(Button(CAreaToolbar::SUBTRACT));
        EXPECT_EQ(Pressed(), "--S");
        EXPECT_EQ(Posted(row).DrawMode, 2);
        ClickOn(Button(CAreaToolbar::ADD));
        EXPECT_EQ(Pressed(), "-A-");
        EXPECT_EQ(Posted(row).DrawMode, 1);
        EXPECT_EQ(m_mainFrame->received.size(), 3u);
        EXPECT_EQ(m_bar->GetBaseSettings().DrawMode, 1);

        // a record from the host with a mode the bar does not know leaves the buttons and is
        // posted unchanged with the next change
        CToolSettings odd = row.defaults();
        odd.DrawMode = 7;
        // Starts from false so that the click on "Snap to Edge" below has to post true.
        odd.SnapToEdge = false;
        CAreaToolbar* bar = m_bar;
        if (auto* b = dynamic_cast<CRegionToolbar*>(bar)) b->SetToolBar(static_cast<const CRegionToolSettings&>(odd));
        if (auto* b = dynamic_cast<CBoundaryToolbar*>(bar)) b->SetToolBar(static_cast<const CBoundaryToolSettings&>(odd));
        if (auto* b = dynamic_cast<CLakeToolbar*>(bar)) b->SetToolBar(static_cast<const CLakeToolSettings&>(odd));
        if (auto* b = dynamic_cast<CContourRegionToolbar*>(bar))
            b->SetToolBar(static_cast<const CContourRegionToolSettings&>(odd));
        Pump(5);
        // Three clicks gave three events; the fourth comes from the load. The panel shows the
        // tension as Percent() gives it and reports that value, and the bar answers with its whole
        // record, mode 7 included.
        ASSERT_EQ(m_mainFrame->received.size(), 4u) << "back with the tension the pen panel shows";
        EXPECT_EQ(Posted(row).FractalTension, Percent(odd.FractalTension));
        EXPECT_EQ(Posted(row).DrawMode, 7);
        EXPECT_EQ(Pressed(), "-A-");
        ClickCheck(m_bar->GetControl(CAreaToolbar::SNAP_TO_EDGE));
        ASSERT_EQ(m_mainFrame->received.size(), 5u);
        EXPECT_EQ(Posted(row).DrawMode, 7);
        EXPECT_TRUE(Posted(row).SnapToEdge);

        m_panel->SetSizer(nullptr);
        m_bar->Destroy();
        Pump(3);
    }
    EXPECT_EQ(reachedFrame, 0) << "New and Add (stock ids) must not reach the frame's commands";
}

TEST_F(AreaToolbarTest, PensShowOrHideThePenPanelAndChecksPostTheirFlags)
{
    struct PenCase {
        int entry;
        bool panelShown;
    };
    // A new bar shows entry 0, so starting at 4 and stepping down makes every choice a real
    // change. The panel is hidden first and must come back at entry 3. The entry number is also
    // the pen type expected in the record.
    const PenCase pens[] = {{4, false}, {3, true}, {2, true}, {1, true}, {0, true}};
    for (const AreaBar& row : kAreaBars) {
        SCOPED_TRACE(row.name);
        m_mainFrame->received.clear();
        Make(row);
        for (const PenCase& pen : pens) {
            Choose(PenChoice(), pen.entry);
            EXPECT_EQ(Posted(row).PenType, pen.entry);
            EXPECT_EQ(m_bar->GetPenPanel()->IsShown(), pen.panelShown) << pen.entry;
            if (pen.panelShown) {
                EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, pen.entry) << "the panel has the record";
            }
        }
        EXPECT_EQ(m_mainFrame->received.size(), 5u);

        // "Following" and "Snap to Edge" are independent, each posted at its click
        ClickCheck(m_bar->GetControl(CAreaToolbar::FOLLOWING));
        // The click inverts the kind's default: the lake bar now posts true, the other three
        // false.
        EXPECT_EQ(Posted(row).Following, !row.following);
        EXPECT_FALSE(Posted(row).SnapToEdge);
        ClickCheck(m_bar->GetControl(CAreaToolbar::SNAP_TO_EDGE));
        EXPECT_EQ(Posted(row).Following, !row.following);
        EXPECT_TRUE(Posted(row).SnapToEdge);
        EXPECT_EQ(m_mainFrame->received.size(), 7u);

        m_panel->SetSizer(nullptr);
        m_bar->Destroy();
        Pump(3);
    }
}

TEST_F(AreaToolbarTest, APenPanelReportPostsTheBarsRecordWithTheFivePenFields)
{
    for (const AreaBar& row : kAreaBars) {
        SCOPED_TRACE(row.name);
        m_mainFrame->received.clear();
        Make(row);
        // These three steps move the bar to mode 2, the Bézier fractal pen and snapping on, each
        // unlike the report below. A bar that copied the whole report would fail on those fields.
        ClickOn(Button(CAreaToolbar::SUBTRACT));
        Choose(PenChoice(), 2);
        ClickCheck(m_bar->GetControl(CAreaToolbar::SNAP_TO_EDGE));
        m_mainFrame->received.clear();

        CountedToolSettings report;   // the panel's copy: other fields differ from the bar's
        report.FractalAmplitude = 33;
        report.FractalFactor = 7;
        report.FractalTension = 0.25;
        report.AutoAmplitude = false;
        report.AutoSegment = true;
        report.DrawMode = 0;
        report.PenType = PEN_LINE;
        report.Following = !row.following;
        report.SnapToEdge = false;
        report.PolygonSides = 9;
        // Read anew in each row, so that only destructions during Report() count and not those of
        // earlier rows.
        const int destroyed = g_countedDestroyed;
        Report(m_bar, report, m_bar->GetPenPanel()->GetId());
        EXPECT_EQ(g_countedDestroyed, destroyed + 1) << "the panel's copy is freed";
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        // Refers to the record inside the last event, so it is valid only while that event stays
        // in the received list.
        const CToolSettings& posted = Posted(row);
        EXPECT_EQ(posted.FractalAmplitude, 33);
        EXPECT_EQ(posted.FractalFactor, 7);
        EXPECT_EQ(posted.FractalTension, 0.25);
        EXPECT_FALSE(posted.AutoAmplitude);
        EXPECT_TRUE(posted.AutoSegment);
        EXPECT_EQ(posted.DrawMode, 2);
        EXPECT_EQ(posted.PenType, PEN_BEZIER_FRACTAL);
        EXPECT_EQ(posted.Following, row.following);
        EXPECT_TRUE(posted.SnapToEdge);
        EXPECT_EQ(posted.PolygonSides, row.defaults().PolygonSides);
        EXPECT_EQ(Pressed(), "--S");

        m_panel->SetSizer(nullptr);
        m_bar->Destroy();
        Pump(3);
    }
}

TEST_F(AreaToolbarTest, ImagesFollowSizeAndTemperature)
{
    Make(kAreaBars[0]);
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    m_bar->SetAppColorTemp(APP_COLOR_WARM);
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    // Both setters may load images, so only the last three requests are compared, with the colour
    // and the size both in force. The ASSERT also keeps the iterator arithmetic below within the
    // vector.
    ASSERT_GE(asked.size(), 3u);
    const std::vector<wxString> last(asked.end() - 3, asked.end());
    EXPECT_EQ(last, (std::vector<wxString> {"/Toolbar Buttons/Orange/DrawNewItemMD",
                                            "/Toolbar Buttons/Orange/AddToItemMD",
                                            "/Toolbar Buttons/Orange/SubFromItemMD"}));
    EXPECT_TRUE(ShowsSomething(m_bar->GetImage(2)));
    EXPECT_EQ(Button(CAreaToolbar::ADD)->GetBitmap().GetWidth(), m_bar->GetImage(1).GetWidth());

    // a size outside the three loads nothing and keeps the images
    asked.clear();
    const int width = m_bar->GetImage(0).GetWidth();
    m_bar->SetUISize(static_cast<UISize>(3));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(m_bar->GetImage(0).GetWidth(), width);
}

TEST_F(AreaToolbarTest, TheHostLoadsItsRecordIntoTheBar)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    Place(host);
    // Drops what the pen panels of the host's bars sent for their defaults; the final check
    // expects no events at all.
    ForgetTensionSnaps();
    CLakeToolSettings lake;
    // Mode, pen and "Following" all differ from the lake defaults, so the checks below pass only
    // if the record was really loaded.
    lake.DrawMode = 2;
    lake.PenType = PEN_FREEHAND;
    lake.Following = true;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_LAKE, &lake);
    auto* bar = host->GetBarAs<CLakeToolbar>(CToolOptionsWndWx::BAR_LAKE);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetToolSettings().DrawMode, 2);
    EXPECT_TRUE(bar->GetToolSettings().Following);
    EXPECT_FALSE(bar->GetPenPanel()->IsShown());
    EXPECT_TRUE(static_cast<wxBitmapToggleButton*>(bar->GetControl(CAreaToolbar::SUBTRACT))->GetValue());
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(AreaToolbarTest, TheDarkThemeColoursTheBarThePenPanelAndEveryChild)
{
    Make(kAreaBars[2]);
    m_bar->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    EXPECT_EQ(m_bar->GetPenPanel()->GetBackgroundColour(), g_darkFrameBackgroundColor);
    // GetChildren() lists direct children only, so the controls inside the pen panel need this
    // loop of their own beside the one over the bar.
    for (wxWindow* child : m_bar->GetPenPanel()->GetChildren())
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
    for (wxWindow* child : m_bar->GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), g_darkFrameBackgroundColor);
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
    }
    // The light theme is checked only for having left the dark colours, so its own colours are not
    // fixed by this test.
    m_bar->SetAppColorTheme(APP_THEME_LIGHT);
    EXPECT_NE(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    EXPECT_NE(m_bar->GetControl(CAreaToolbar::FOLLOWING)->GetForegroundColour(), g_darkWindowForegroundColor);
}
