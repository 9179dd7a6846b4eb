// The partition bar: its controls, the pen panel hidden for the freehand pen and refilled from the
// record otherwise, the pen panel's reports taking only the fractal fields, Following, and the
// whole record with its defaults record posted with code 37.
#include <wx/checkbox.h>
#include <wx/statline.h>
#include "BarTestHelpers.h"
#include "archive/settings/Defaults.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/PartitionToolbar.h"

// Fixture that gives each test a partition bar whose pen panel has already settled its tension, so
// that posts are counted from an empty list.
class PartitionToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        // the host's way: default construction, then Create
        m_bar = new CPartitionToolbar();
        // Second half of the two-step creation. The children exist only after this call, so it
        // must come before Place and before a test reaches for a control.
        m_bar->Create(m_panel, 12299);
        Place(m_bar);
        // In single precision 0.1 widens to about 0.10000000149, while the panel works in whole
        // percentages and arrives at exactly 0.1. This has to be dealt with here, or the tests
        // would find an extra post.
        ExpectTensionSnap(0.1);   // the defaults' single-precision tension
    }
    const CPartitionToolSettings& Sent() { return m_mainFrame->LastRecord<CPartitionToolSettings>(); }

    CPartitionToolbar* m_bar = nullptr;
};

TEST_F(PartitionToolbarTest, ControlsAndTheDefaultRecord)
{
    EXPECT_EQ(m_bar->GetName(), "Partition Toolbar");
    EXPECT_EQ(m_bar->GetClassInfo()->GetClassName(), wxString("CPartitionToolbar"));
    const int ids[] = {12300, 12301, 12302, wxID_STATIC, 12303};
    // Stops the test on a mismatch, since ids is indexed by child below.
    ASSERT_EQ(m_bar->GetChildren().size(), 5u);
    int i = 0;
    // The increment inside the macro is sound because the test framework evaluates each argument
    // once.
    for (wxWindow* child : m_bar->GetChildren())
        EXPECT_EQ(child->GetId(), ids[i++]);
    EXPECT_NE(wxDynamicCast(m_bar->GetChildren()[3], wxStaticLine), nullptr);
    EXPECT_EQ(m_bar->GetChildren()[0]->GetLabel(), "Pen");
    EXPECT_EQ(m_bar->GetFollowingCheck()->GetLabel(), "Following");
    // The names hold bytes outside ASCII, so they are converted explicitly as UTF-8 and do not
    // depend on the locale. The hex escape ends before the z, which is no hex digit.
    const wxString entries[] = {"Fractal", wxString::FromUTF8("B\xc3\xa9zier curve"),
                                wxString::FromUTF8("B\xc3\xa9zier fractal"), "Line", "Freehand"};
    ASSERT_EQ(m_bar->GetPenChoice()->GetCount(), 5u);
    for (unsigned e = 0; e < 5; ++e)
        EXPECT_EQ(m_bar->GetPenChoice()->GetString(e), entries[e]);

    // the fractal pen, its panel filled from the record
    const CPartitionToolSettings defaults;
    EXPECT_EQ(m_bar->GetPenChoice()->GetSelection(), 0);
    EXPECT_TRUE(m_bar->GetPenPanel()->IsShown());
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalAmplitude, defaults.FractalAmplitude);
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalTension, 0.1) << "the percentage shown";
    EXPECT_EQ(m_bar->GetToolSettings().FractalTension, 0.1);
    EXPECT_EQ(m_bar->GetFollowingCheck()->GetValue(), defaults.Following);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(PartitionToolbarTest, FreehandHidesThePanelAndEveryPostCarriesTheDefaults)
{
    CPartitionToolSettings loaded;
    // The defaults record hangs off the settings by pointer. The value 33 is there to be
    // recognised in the posts.
    loaded.PartitionDefaults->partitionToolAmplitude = 33;
    loaded.FractalAmplitude = 77;
    m_bar->SetToolBar(loaded);
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalAmplitude, 77) << "refilled before it shows";
    // The loaded record brings the single-precision tension back, so the panel snaps once more.
    // That must be over before the two choices below, as the code list is expected to hold exactly
    // two entries.
    ExpectTensionSnap(0.1);

    // Entry 4 is "Freehand", the pen for which the panel is hidden.
    Choose(m_bar->GetPenChoice(), 4);
    EXPECT_FALSE(m_bar->GetPenPanel()->IsShown());
    EXPECT_EQ(Sent().PenType, PEN_FREEHAND);
    EXPECT_EQ(Sent().GetPartitionDefaults().partitionToolAmplitude, 33);
    // Different addresses mean that the posted record has its own defaults, so a later change in
    // the bar cannot alter a record already sent.
    EXPECT_NE(&Sent().GetPartitionDefaults(), &m_bar->GetToolSettings().GetPartitionDefaults()) << "a copy";

    Choose(m_bar->GetPenChoice(), 0);
    EXPECT_TRUE(m_bar->GetPenPanel()->IsShown());
    EXPECT_EQ(Sent().PenType, PEN_FRACTAL);
    // The amplitude loaded at the start has survived the detour through the freehand pen.
    EXPECT_EQ(Sent().FractalAmplitude, 77);
    EXPECT_EQ(Sent().GetPartitionDefaults().partitionToolAmplitude, 33);
    EXPECT_EQ(Codes(), (std::vector<int>{37, 37}));
    for (const auto* r : m_mainFrame->Settings())
        EXPECT_EQ(r->id, 0);
}

TEST_F(PartitionToolbarTest, PenPanelReportsChangeOnlyTheFractalFields)
{
    CPartitionToolSettings loaded;
    loaded.PenType = PEN_BEZIER_FRACTAL;
    loaded.Following = true;
    loaded.PartitionDefaults->partitionToolAmplitude = 44;
    m_bar->SetToolBar(loaded);
    // The check box inside the panel needs its final position before it is clicked.
    Relayout();
    ExpectTensionSnap(0.1);

    // a real click in the panel
    wxWindow* autoSegment = nullptr;
    // The panel's controls are found by label here; the assertion below catches a label that has
    // changed.
    for (wxWindow* child : m_bar->GetPenPanel()->GetChildren())
        if (child->GetLabel() == "Auto Segment")
            autoSegment = child;
    ASSERT_NE(autoSegment, nullptr);
    ClickCheck(autoSegment);
    ASSERT_EQ(Codes(), std::vector<int>{37});
    EXPECT_TRUE(Sent().AutoSegment);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER_FRACTAL);

    // a report whose every field differs: the five are taken, nothing else, and the copy is freed
    CountedToolSettings report;
    report.FractalAmplitude = 222;
    report.FractalFactor = 9;
    report.AutoAmplitude = false;
    // The click above left AutoSegment on, so finding it off afterwards shows that the report's
    // value was taken.
    report.AutoSegment = false;
    // A quarter is exact in binary and is a whole percentage, so it can be compared for equality.
    report.FractalTension = 0.25;
    report.PenType = PEN_LINE;
    report.Following = false;
    report.Merge = true;
    report.FixedWidth = 999;
    // Read before the report is sent. The local report lives until the end of the test, so the one
    // extra destruction is that of the copy.
    const int destroyed = g_countedDestroyed;
    Report(m_bar, report, CPartitionToolbar::ID_PEN_PANEL);
    EXPECT_EQ(g_countedDestroyed, destroyed + 1) << "the report's copy is freed";
    ASSERT_EQ(Codes(), (std::vector<int>{37, 37}));
    const CPartitionToolSettings& sent = Sent();
    EXPECT_EQ(sent.FractalAmplitude, 222);
    EXPECT_EQ(sent.FractalFactor, 9);
    EXPECT_FALSE(sent.AutoAmplitude);
    EXPECT_FALSE(sent.AutoSegment);
    EXPECT_EQ(sent.FractalTension, 0.25);
    // From here on the report differed too: its PEN_LINE, Following off, Merge on and width 999
    // must all have been left behind.
    EXPECT_EQ(sent.PenType, PEN_BEZIER_FRACTAL);
    EXPECT_TRUE(sent.Following);
    EXPECT_FALSE(sent.Merge);
    EXPECT_EQ(sent.FixedWidth, loaded.FixedWidth);
    EXPECT_EQ(sent.GetPartitionDefaults().partitionToolAmplitude, 44);
}

TEST_F(PartitionToolbarTest, FollowingPostsWithoutRelayout)
{
    Relayout();
    // Moves the pen choice out of its place, so that a layout run after the click would be noticed
    // by its return.
    const wxPoint moved = Displace(m_bar->GetPenChoice());
    ClickCheck(m_bar->GetFollowingCheck());
    EXPECT_EQ(Sent().Following, m_bar->GetFollowingCheck()->GetValue());
    // The line above shows that record and check box agree; this one shows that the click really
    // changed the value from its default.
    EXPECT_NE(Sent().Following, CPartitionToolSettings().Following);
    EXPECT_EQ(m_bar->GetPenChoice()->GetPosition(), moved) << "the bar was laid out again";
    EXPECT_EQ(Codes(), std::vector<int>{37});
}
