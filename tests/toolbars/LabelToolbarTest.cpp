// The label bar: its controls, point and path label acting as radio buttons, the path label's pen
// and pen panel (not for the freehand pen), the pen panel's reports, Following, and the whole
// record posted with code 33.
#include <wx/checkbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "BarTestHelpers.h"
#include "controls/ResourceImages.h"
#include "toolbars/LabelToolbar.h"
#include "toolbars/MapPenPanel.h"

// The bar is placed without the extra field, as no test here types text. The pointer to that field
// stays null, so Leave must not be called from this fixture.
class LabelToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_bar = new CLabelToolbar(m_panel, 10899);
        Place(m_bar);
    }
    const CLabelToolSettings& Sent() { return m_mainFrame->LastRecord<CLabelToolSettings>(); }
    void ClickControl(wxWindow* control)
    {
        Relayout();
        ClickOn(control);
    }
    // The visible children, in order.
    std::vector<wxWindow*> Shown()
    {
        std::vector<wxWindow*> shown;
        for (wxWindow* child : m_bar->GetChildren())
            if (child->IsShown())
                shown.push_back(child);
        return shown;
    }
    // Sets only the kind and the pen; the other fields keep their defaults, which the tests rely
    // on when they compare.
    CLabelToolSettings PathLabel(MapPenType pen)
    {
        CLabelToolSettings record;
        record.LabelKind = LABEL_TYPE_PATH;
        record.PenType = pen;
        return record;
    }

    CLabelToolbar* m_bar = nullptr;
};

TEST_F(LabelToolbarTest, ControlsAndThePointLabelOfTheDefaultRecord)
{
    EXPECT_EQ(m_bar->GetName(), "Label Toolbar");
    EXPECT_EQ(m_bar->GetClassInfo()->GetClassName(), wxString("CLabelToolbar"));
    const int ids[] = {10900, 10901, wxID_STATIC, 10902, 10903, 10904, wxID_STATIC, 10905};
    // Stops the test on a wrong count, because the loop below indexes the id list once per child
    // and would run past its 8 entries.
    ASSERT_EQ(m_bar->GetChildren().size(), 8u);
    int i = 0;
    for (wxWindow* child : m_bar->GetChildren())
        EXPECT_EQ(child->GetId(), ids[i++]);
    EXPECT_EQ(m_bar->GetPointButton()->GetToolTipText(), "Horizontal");
    EXPECT_EQ(m_bar->GetPathButton()->GetToolTipText(), "Custom Path");
    EXPECT_EQ(m_bar->GetPenLabel()->GetLabel(), "Pen");
    EXPECT_EQ(m_bar->GetFollowingCheck()->GetLabel(), "Following");
    // The accented letter is given as its two UTF-8 bytes and converted explicitly, so the
    // comparison doesn't depend on the source file's encoding or the locale.
    const wxString entries[] = {"Fractal", wxString::FromUTF8("B\xc3\xa9zier curve"),
                                wxString::FromUTF8("B\xc3\xa9zier fractal"), "Line", "Freehand"};
    ASSERT_EQ(m_bar->GetPenChoice()->GetCount(), 5u);
    for (unsigned e = 0; e < 5; ++e)
        EXPECT_EQ(m_bar->GetPenChoice()->GetString(e), entries[e]);
    EXPECT_TRUE(ShowsSomething(m_bar->GetImage(0)));
    EXPECT_TRUE(ShowsSomething(m_bar->GetImage(1)));

    // a point label shows the two buttons only
    EXPECT_EQ(Shown(), (std::vector<wxWindow*>{m_bar->GetPointButton(), m_bar->GetPathButton()}));
    EXPECT_TRUE(m_bar->GetPointButton()->GetValue());
    EXPECT_FALSE(m_bar->GetPathButton()->GetValue());
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(LabelToolbarTest, PathLabelShowsThePenAndThePanelUnlessFreehand)
{
    m_bar->SetToolBar(PathLabel(PEN_FREEHAND));
    Pump(3);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "loading posts nothing";
    // Seven of the eight children are visible; the one left out is the pen panel, which a freehand
    // pen doesn't use.
    EXPECT_EQ(Shown(), (std::vector<wxWindow*>{m_bar->GetPointButton(), m_bar->GetPathButton(),
                                               m_bar->GetSeparator(0), m_bar->GetPenLabel(),
                                               m_bar->GetPenChoice(), m_bar->GetSeparator(1),
                                               m_bar->GetFollowingCheck()}));
    EXPECT_TRUE(m_bar->GetPathButton()->GetValue());
    EXPECT_FALSE(m_bar->GetPointButton()->GetValue());

    // Entry 3 is Line, so the change away from freehand must bring up the panel, already filled
    // with the bar's own fractal values.
    Choose(m_bar->GetPenChoice(), 3);
    EXPECT_TRUE(m_bar->GetPenPanel()->IsShown());
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalAmplitude, m_bar->GetToolSettings().FractalAmplitude);
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalTension, m_bar->GetToolSettings().FractalTension);
    EXPECT_EQ(Sent().PenType, PEN_LINE);
    EXPECT_EQ(Sent().LabelKind, LABEL_TYPE_PATH);
    // the choice, then the bar's record back from the panel with the tension it shows (80 %)
    EXPECT_EQ(Codes(), (std::vector<int>{33, 33}));
    // The comparison is exact on purpose: 0.8 stored in single precision reads as about
    // 0.800000012 in double precision and would fail here.
    EXPECT_EQ(Sent().FractalTension, 0.8);
}

TEST_F(LabelToolbarTest, TheKindTogglesActAsRadioButtons)
{
    // pressing the point label while it is on keeps it on and posts again
    ClickControl(m_bar->GetPointButton());
    // A click on a pressed toggle button releases it, so the bar has to press it again for the
    // pair to act as radio buttons.
    EXPECT_TRUE(m_bar->GetPointButton()->GetValue());
    EXPECT_EQ(Sent().LabelKind, LABEL_TYPE_POINT);
    ClickControl(m_bar->GetPathButton());
    EXPECT_TRUE(m_bar->GetPathButton()->GetValue());
    EXPECT_FALSE(m_bar->GetPointButton()->GetValue());
    EXPECT_EQ(Sent().LabelKind, LABEL_TYPE_PATH);
    EXPECT_TRUE(m_bar->GetPenChoice()->IsShown());
    ClickControl(m_bar->GetPointButton());
    EXPECT_FALSE(m_bar->GetPathButton()->GetValue());
    EXPECT_FALSE(m_bar->GetPenChoice()->IsShown());
    EXPECT_EQ(Sent().LabelKind, LABEL_TYPE_POINT);
    // the path label also brings the panel's snap of the single-precision tension
    EXPECT_EQ(Codes(), (std::vector<int>{33, 33, 33, 33}));
}

TEST_F(LabelToolbarTest, FollowingPostsWithoutRelayoutAndPanelReportsTakeFiveFields)
{
    CLabelToolSettings loaded = PathLabel(PEN_FRACTAL);
    // Starts unchecked so that the click below turns it on. The unusual width serves as a marker:
    // neither the click nor the panel's report may change it.
    loaded.Following = false;
    loaded.FixedWidth = 444;
    m_bar->SetToolBar(loaded);
    Relayout();
    ExpectTensionSnap(0.8);
    // Displaced only after the last layout, so any return to the old place must come from the
    // handler of the click.
    const wxPoint moved = Displace(m_bar->GetPenChoice());
    ClickCheck(m_bar->GetFollowingCheck());
    EXPECT_TRUE(Sent().Following);
    EXPECT_EQ(Sent().FixedWidth, 444);
    EXPECT_EQ(m_bar->GetPenChoice()->GetPosition(), moved) << "the bar was laid out again";

    // Every field set here differs from what the bar holds by now. The amplitude, the factor, the
    // two automatic flags and the tension must be taken over; the pen type, Following and the
    // width must not, so the bar still has the fractal pen, true and 444.
    CountedToolSettings report;
    report.FractalAmplitude = 5;
    report.FractalFactor = 8;
    report.AutoAmplitude = !loaded.AutoAmplitude;
    report.AutoSegment = !loaded.AutoSegment;
    // An exact binary fraction, so the equality check below can't fail through rounding.
    report.FractalTension = 0.125;
    report.PenType = PEN_BEZIER;
    report.Following = false;
    report.FixedWidth = 10;
    // The counter is shared by all tests in the program, so only its change counts. The local
    // report is still alive at the check, which leaves the heap copy as the one destroyed: the bar
    // must free it exactly once.
    const int destroyed = g_countedDestroyed;
    Report(m_bar, report, CLabelToolbar::ID_PEN_PANEL);
    EXPECT_EQ(g_countedDestroyed, destroyed + 1);
    // One record comes from the Following click and one from the panel's report.
    ASSERT_EQ(Codes(), (std::vector<int>{33, 33}));
    const CLabelToolSettings& sent = Sent();
    EXPECT_EQ(sent.FractalAmplitude, 5);
    EXPECT_EQ(sent.FractalFactor, 8);
    EXPECT_EQ(sent.AutoAmplitude, report.AutoAmplitude);
    EXPECT_EQ(sent.AutoSegment, report.AutoSegment);
    EXPECT_EQ(sent.FractalTension, 0.125);
    EXPECT_EQ(sent.PenType, PEN_FRACTAL);
    EXPECT_EQ(sent.LabelKind, LABEL_TYPE_PATH);
    EXPECT_TRUE(sent.Following);
    EXPECT_EQ(sent.FixedWidth, 444);
}

TEST_F(LabelToolbarTest, ASizeOutsideKeepsTheImagesButPutsThemOnAgain)
{
    std::vector<wxString> loaded;
    WatchResourceImagesForTesting([&loaded](const wxString& name) { loaded.push_back(name); });
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    // The watcher was set after the bar was built, so the list holds just the two names that the
    // change of size loads.
    EXPECT_EQ(loaded, (std::vector<wxString>{"/Toolbar Buttons/Blue/AlongLineMD", "/Toolbar Buttons/Blue/AlongPathMD"}));
    const wxSize medium = m_bar->GetImage(1).GetSize();
    // The marker goes on the path button, whose picture is image 1, the one measured above.
    m_bar->GetPathButton()->SetBitmap(wxBitmap(8, 8));
    loaded.clear();
    m_bar->SetUISize(static_cast<UISize>(5));
    WatchResourceImagesForTesting({});
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(m_bar->GetPathButton()->GetBitmap().GetSize(), medium);
}
