// The cave bar on a shown frame, driven with real clicks: its numbers and first state, the draw
// mode group (a re-clicked New stays pressed and still posts; New and Add never reach the frame's
// commands), the pen panel hidden for the freehand pen and refilled for the others, "Snap to Edge"
// ticked only by an event integer of 1, every panel report taken as the pen panel's, and the
// host's shape fields carried through every post.
#include <stdexcept>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>
#include "../overland/RouteBarTestSupport.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/CaveToolbar.h"

class CaveToolbarTest : public BarFixture
{
protected:
    void Make()
    {
        m_bar = new CCaveToolbar(m_panel);
        Place(m_bar);
        ExpectTensionSnap(Percent(CCaveToolSettings().FractalTension));   // single precision
    }
    wxBitmapToggleButton* Button(CAreaToolbar::Control control)
    {
        return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(control));
    }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(m_bar->GetControl(CAreaToolbar::PEN_CHOICE)); }
    wxCheckBox* Check(CAreaToolbar::Control control)
    {
        return static_cast<wxCheckBox*>(m_bar->GetControl(control));
    }
    // The pressed draw-mode buttons as "NAS" letters, "-" for released.
    std::string Pressed()
    {
        std::string s;
        s += Button(CAreaToolbar::NEW)->GetValue() ? 'N' : '-';
        s += Button(CAreaToolbar::ADD)->GetValue() ? 'A' : '-';
        s += Button(CAreaToolbar::SUBTRACT)->GetValue() ? 'S' : '-';
        return s;
    }
    // The last posted record: a cave record, with the cave's item kind.
    const CCaveToolSettings& Posted()
    {
        if (m_mainFrame->received.empty())
            throw std::runtime_error("nothing was posted");
        EXPECT_EQ(m_mainFrame->received.back().integer, 11);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return m_mainFrame->LastRecord<CCaveToolSettings>();
    }
    // A check box event as the toolkit sends it, with the given integer.
    void SendCheck(CAreaToolbar::Control control, int integer)
    {
        wxCommandEvent event(wxEVT_CHECKBOX, m_bar->GetControl(control)->GetId());
        event.SetEventObject(m_bar->GetControl(control));
        event.SetInt(integer);
        m_bar->GetControl(control)->GetEventHandler()->ProcessEvent(event);
        Pump(3);
    }

    CCaveToolbar* m_bar = nullptr;
};

TEST_F(CaveToolbarTest, HasItsNumbersAndShowsTheCaveDefaults)
{
    Make();
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CCaveToolbar");
    EXPECT_TRUE(m_bar->IsKindOf(wxCLASSINFO(wxPanel)));
    EXPECT_EQ(m_bar->GetId(), 9899);
    EXPECT_EQ(m_bar->GetName(), "Cave Toolbar");
    EXPECT_EQ(Button(CAreaToolbar::NEW)->GetId(), wxID_NEW);
    EXPECT_EQ(Button(CAreaToolbar::ADD)->GetId(), wxID_ADD);
    const CAreaToolbar::Control owned[] = {CAreaToolbar::SUBTRACT, CAreaToolbar::PEN_CHOICE, CAreaToolbar::PEN_PANEL,
                                           CAreaToolbar::FOLLOWING, CAreaToolbar::SNAP_TO_EDGE};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(m_bar->GetControl(owned[k])->GetId(), 9900 + k) << k;
    for (auto c : {CAreaToolbar::SEPARATOR_A, CAreaToolbar::PEN_LABEL, CAreaToolbar::SEPARATOR_B})
        EXPECT_EQ(m_bar->GetControl(c)->GetId(), wxID_STATIC);
    EXPECT_EQ(Button(CAreaToolbar::NEW)->GetToolTipText(), "New");
    EXPECT_EQ(Button(CAreaToolbar::ADD)->GetToolTipText(), "Add");
    EXPECT_EQ(Button(CAreaToolbar::SUBTRACT)->GetToolTipText(), "Subtract");

    // the cave defaults: New, the fractal pen with its panel holding the record, nothing ticked
    const CCaveToolSettings defaults;
    // the defaults, with the tension the pen panel shows (a whole percentage)
    CCaveToolSettings shown = defaults;
    shown.FractalTension = Percent(defaults.FractalTension);
    EXPECT_EQ(FieldsOf(m_bar->GetToolSettings()), FieldsOf(shown));
    EXPECT_EQ(Pressed(), "N--");
    ASSERT_EQ(PenChoice()->GetCount(), 5u);
    EXPECT_EQ(PenChoice()->GetString(2), wxString::FromUTF8("B\xc3\xa9zier fractal"));
    EXPECT_EQ(PenChoice()->GetSelection(), int(defaults.PenType));
    EXPECT_TRUE(m_bar->GetPenPanel()->IsShown());
    EXPECT_EQ(FieldsOf(m_bar->GetPenPanel()->GetToolSettings()), FieldsOf(shown));
    EXPECT_FALSE(Check(CAreaToolbar::FOLLOWING)->GetValue());
    EXPECT_FALSE(Check(CAreaToolbar::SNAP_TO_EDGE)->GetValue());
    EXPECT_TRUE(m_mainFrame->received.empty()) << "showing a record posts nothing";
}

TEST_F(CaveToolbarTest, DrawModeClicksKeepOneButtonPressedAndNeverReachTheFramesCommands)
{
    int reachedFrame = 0;
    m_frame->Bind(wxEVT_TOGGLEBUTTON, [&reachedFrame](wxCommandEvent& e) { ++reachedFrame; e.Skip(); });
    m_frame->Bind(wxEVT_MENU, [&reachedFrame](wxCommandEvent& e) { ++reachedFrame; e.Skip(); });
    Make();
    // the pressed New clicked again: the click releases it, the bar presses it again and posts
    ClickOn(Button(CAreaToolbar::NEW));
    EXPECT_EQ(Pressed(), "N--");
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Posted().DrawMode, 0);
    struct Step {
        CAreaToolbar::Control button;
        const char* pressed;
        int mode;
    };
    for (const Step& step : {Step{CAreaToolbar::SUBTRACT, "--S", 2}, Step{CAreaToolbar::ADD, "-A-", 1},
                             Step{CAreaToolbar::ADD, "-A-", 1}, Step{CAreaToolbar::NEW, "N--", 0}}) {
        const size_t before = m_mainFrame->received.size();
        ClickOn(Button(step.button));
        EXPECT_EQ(Pressed(), step.pressed);
        ASSERT_EQ(m_mainFrame->received.size(), before + 1);
        EXPECT_EQ(Posted().DrawMode, step.mode);
    }
    EXPECT_EQ(reachedFrame, 0) << "New and Add carry stock ids: their clicks end at the bar";

    // a mode the bar does not know leaves the buttons as they are and travels on
    CCaveToolSettings odd;
    odd.DrawMode = 5;
    m_bar->SetToolBar(odd);
    EXPECT_EQ(Pressed(), "N--");
    ClickCheck(Check(CAreaToolbar::FOLLOWING));
    EXPECT_EQ(Posted().DrawMode, 5);
    EXPECT_TRUE(Posted().Following);
}

TEST_F(CaveToolbarTest, FreehandHidesThePenPanelAndAnyOtherPenShowsItWithTheWholeRecord)
{
    Make();
    CCaveToolSettings host;   // a host record with fields the bar never shows
    host.DrawMode = 1;
    host.PolygonSides = 8;
    host.FixedWidth = 240;
    m_bar->SetToolBar(host);
    ExpectTensionSnap(Percent(host.FractalTension));

    Choose(PenChoice(), 4);
    EXPECT_EQ(Posted().PenType, PEN_FREEHAND);
    EXPECT_FALSE(m_bar->GetPenPanel()->IsShown());
    EXPECT_TRUE(PenChoice()->IsShown());

    Choose(PenChoice(), 2);
    EXPECT_EQ(Posted().PenType, PEN_BEZIER_FRACTAL);
    EXPECT_TRUE(m_bar->GetPenPanel()->IsShown());
    EXPECT_EQ(FieldsOf(m_bar->GetPenPanel()->GetToolSettings()), FieldsOf(m_bar->GetToolSettings()))
        << "the panel has the whole record";
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PolygonSides, 8);
    EXPECT_EQ(Pressed(), "-A-");
    EXPECT_EQ(m_mainFrame->received.size(), 2u);
    EXPECT_TRUE(Check(CAreaToolbar::FOLLOWING)->IsShown());
    EXPECT_TRUE(Check(CAreaToolbar::SNAP_TO_EDGE)->IsShown());
}

TEST_F(CaveToolbarTest, SnapToEdgeIsTickedOnlyByAnEventIntegerOfOne)
{
    Make();
    ClickCheck(Check(CAreaToolbar::SNAP_TO_EDGE));
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_TRUE(Posted().SnapToEdge);
    EXPECT_FALSE(Posted().Following) << "the two flags are independent";
    ClickCheck(Check(CAreaToolbar::SNAP_TO_EDGE));
    EXPECT_FALSE(Posted().SnapToEdge);

    struct Case {
        int integer;
        bool snap;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        const size_t before = m_mainFrame->received.size();
        SendCheck(CAreaToolbar::SNAP_TO_EDGE, c.integer);
        ASSERT_EQ(m_mainFrame->received.size(), before + 1) << c.integer;
        EXPECT_EQ(Posted().SnapToEdge, c.snap) << c.integer;
        EXPECT_EQ(m_bar->GetToolSettings().SnapToEdge, c.snap) << c.integer;
    }
}

// Whatever window reports, the bar takes only the pen panel's five fields; the rest of the record,
// the host's shape fields included, stays the bar's, and the report's copy is freed.
TEST_F(CaveToolbarTest, EveryReportIsThePenPanelsAndChangesOnlyItsFiveFields)
{
    Make();
    CCaveToolSettings host;
    host.ShapeKind = 1;
    host.PolygonSides = 7;
    host.KeepProportions = true;
    host.ProportionWidth = 3;
    host.FixedSize = true;
    host.FixedHeight = 321;
    host.FromCenter = true;
    host.Merge = true;
    host.FocusMap = true;
    m_bar->SetToolBar(host);
    ExpectTensionSnap(Percent(host.FractalTension));
    ClickOn(Button(CAreaToolbar::SUBTRACT));
    Choose(PenChoice(), 1);
    ClickCheck(Check(CAreaToolbar::FOLLOWING));
    ClickCheck(Check(CAreaToolbar::SNAP_TO_EDGE));
    ASSERT_EQ(m_mainFrame->received.size(), 4u);
    // every post so far carried the host's shape fields
    for (const auto* received : m_mainFrame->Settings()) {
        auto* holder = dynamic_cast<TToolSettingsHolder<CCaveToolSettings>*>(received->holder.get());
        ASSERT_NE(holder, nullptr);
        const CToolSettings& r = holder->GetRecord();
        EXPECT_EQ(r.ShapeKind, 1);
        EXPECT_EQ(r.PolygonSides, 7);
        EXPECT_TRUE(r.FixedSize);
        EXPECT_EQ(r.FixedHeight, 321);
        EXPECT_TRUE(r.FromCenter);
        EXPECT_TRUE(r.Merge);
    }
    EXPECT_EQ(Pressed(), "--S");

    for (int reporter : {int(m_bar->GetPenPanel()->GetId()), 9905, 16211, int(wxID_ANY)}) {
        SCOPED_TRACE(reporter);
        CToolSettings expected = m_bar->GetToolSettings();
        const CountedToolSettings report = EveryFieldChanged(expected);
        WithPenFields(expected, report);
        const size_t before = m_mainFrame->received.size();
        const int destroyed = g_countedDestroyed;
        Report(m_bar, report, reporter);
        EXPECT_EQ(g_countedDestroyed, destroyed + 1) << "the report's copy is freed";
        ASSERT_EQ(m_mainFrame->received.size(), before + 1);
        EXPECT_EQ(FieldsOf(Posted()), FieldsOf(expected));
        EXPECT_EQ(FieldsOf(m_bar->GetToolSettings()), FieldsOf(expected));
        EXPECT_EQ(Pressed(), "--S");
        EXPECT_EQ(PenChoice()->GetSelection(), int(PEN_BEZIER));
    }
}

TEST_F(CaveToolbarTest, TheHostShowsTheBarWithTheCaveRecordAndNoMapValues)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    Place(host);
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    host->SetMapInfo(150.0, "km", 2.0, 100.0);
    CCaveToolSettings cave;
    cave.DrawMode = 2;
    cave.PenType = PEN_FREEHAND;
    cave.SnapToEdge = true;
    cave.PolygonSides = 9;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_CAVE, &cave);
    auto* bar = host->GetBarAs<CCaveToolbar>(CToolOptionsWndWx::BAR_CAVE);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(FieldsOf(bar->GetToolSettings()), FieldsOf(cave));
    EXPECT_TRUE(static_cast<wxBitmapToggleButton*>(bar->GetControl(CAreaToolbar::SUBTRACT))->GetValue());
    EXPECT_FALSE(bar->GetPenPanel()->IsShown());
    EXPECT_TRUE(static_cast<wxCheckBox*>(bar->GetControl(CAreaToolbar::SNAP_TO_EDGE))->GetValue());
    EXPECT_TRUE(m_mainFrame->received.empty());
}
