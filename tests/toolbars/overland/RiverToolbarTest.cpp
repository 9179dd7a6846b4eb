// The river bar on a shown frame: the road bar's design with "Delta" and "Branches" behind it.
// Its numbers and fresh look, a primitive finishing the river in progress, the "Branches" field
// as the user types, leaves it and drags its slider, "Delta", the panels' reports (the river's
// own fields travel with every posted record), a re-clicked toggle, and the host handing the
// three shape-panel bars their records with the map values.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "../BarTestHelpers.h"
#include "RouteBarTestSupport.h"
#include "controls/ComboSlider.h"
#include "controls/SliderFrame.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"

namespace {
using R = CRouteToolbar;
}

// Holds one river bar, which most tests drive directly; the host test adds a second one inside a
// host window. The helpers fall into three groups: Load and LoadBranches put a record in and
// remove the echo it causes, the small getters read the controls, and Posted and PostedBranches
// read what reached the main frame under code 6.
class RiverToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_frame->SetSize(wxSize(1900, 300));   // room for the whole pen panel
        m_bar = new CRiverToolbar(m_panel);
        PlaceWithElsewhere(m_bar);
        // Single-precision 0.8 is about 0.8000000119 as a double, while the panel shows 80 percent
        // and reports exactly 0.8. This accounts for the record it sends back, so the tests begin
        // with an empty list.
        ExpectTensionSnap(0.8);   // the defaults' single-precision tension
    }

    // Loads the record; the pen panel sends it back only with the tension it shows.
    void Load(const CRiverToolSettings& record)
    {
        // The count taken before loading marks where the new messages start, so the clean-up is
        // aimed at the echo of this load and not at records a test collected earlier.
        const std::size_t before = m_mainFrame->received.size();
        m_bar->SetToolBar(record, 300.0, 0.0, 0.0);
        Relayout();
        ForgetTensionSnaps(before);
    }
    // A record with "Delta" ticked (so that "Branches" takes typing) and the given branches.
    void LoadBranches(int branches)
    {
        CRiverToolSettings record;
        record.m_Delta = true;
        record.m_Branches = branches;
        Load(record);
        // A test can compare the list directly after this call, because it holds only what the
        // user's actions add.
        m_mainFrame->received.clear();
    }
    // The casts in these getters are unchecked, so the control passed in has to be of the matching
    // kind.
    wxBitmapToggleButton* Toggle(R::Control c) { return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(c)); }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(m_bar->GetControl(R::PEN_CHOICE)); }
    bool Shown(R::Control c) { return m_bar->GetControl(c)->IsShown(); }
    bool Ticked(R::Control c) { return static_cast<wxCheckBox*>(m_bar->GetControl(c))->GetValue(); }
    wxComboSlider* Branches() { return m_bar->GetBranchesField(); }
    const CRiverToolSettings& Posted()
    {
        // Needs at least one posted message, since back() on an empty list is undefined.
        EXPECT_EQ(m_mainFrame->received.back().integer, 6);
        return m_mainFrame->LastRecord<CRiverToolSettings>();
    }
    // Every posted record's branches.
    std::vector<int> PostedBranches()
    {
        // Collects repeated values as well, so an unwanted second post of the same number is
        // noticed. Anything in the list that does not hold a river record fails the test.
        std::vector<int> found;
        for (const auto& r : m_mainFrame->received) {
            auto* holder = dynamic_cast<TToolSettingsHolder<CRiverToolSettings>*>(r.holder.get());
            EXPECT_NE(holder, nullptr) << "posted as a river record";
            if (holder != nullptr)
                found.push_back(holder->GetRecord().m_Branches);
        }
        return found;
    }
    void MoveSlider(int value)
    {
        wxSlider* slider = Branches()->GetSliderPopup()->GetSlider();
        // Setting the value from code sends no event in wxWidgets, so the drag event is built by
        // hand. It carries the slider as its object and the slider's id, and it is handled before
        // ProcessEvent returns.
        slider->SetValue(value);
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, wxSliderFrame::ID_SLIDER, value, wxHORIZONTAL);
        scroll.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(scroll);
        Pump(3);
    }
    // The controls that go with drawing by pen.
    static constexpr R::Control kPenState[] = {R::FOLLOWING, R::SEPARATOR_DELTA, R::DELTA, R::BRANCHES_LABEL,
                                               R::BRANCHES};

    CRiverToolbar* m_bar = nullptr;
};

TEST_F(RiverToolbarTest, ANewBarHasItsNumbersAndShowsTheDefaults)
{
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CRiverToolbar");
    EXPECT_EQ(m_bar->GetId(), 13799);
    EXPECT_EQ(m_bar->GetName(), "River Toolbar");
    // The "Branches" label shares id 13804 with the pen label, so a search by id cannot tell them
    // apart and the tests go through GetControl. No control listed here has 13806, which is why
    // the panel report test can use it as a foreign id.
    const std::pair<R::Control, int> ids[] = {
        {R::FREESHAPE, 13800}, {R::RECTANGLE, 13801}, {R::ELLIPSE, 13802}, {R::POLYGON, 13803},
        {R::PEN_LABEL, 13804}, {R::PEN_CHOICE, 13805}, {R::PEN_VIEW, 13807}, {R::SHAPE_PANEL, 13808},
        {R::MERGE, 13809}, {R::FOLLOWING, 13810}, {R::DELTA, 13811}, {R::BRANCHES_LABEL, 13804},
        {R::BRANCHES, 13813}, {R::SEPARATOR_A, wxID_STATIC}, {R::SEPARATOR_B, wxID_STATIC},
        {R::SEPARATOR_DELTA, wxID_STATIC}};
    for (const auto& [control, id] : ids)
        EXPECT_EQ(m_bar->GetControl(control)->GetId(), id) << control;
    EXPECT_EQ(static_cast<wxStaticText*>(m_bar->GetControl(R::BRANCHES_LABEL))->GetLabel(), "Branches");
    // 40 pixels wide, or wider where the toolkit's entry would leave no room for the number
    EXPECT_GE(Branches()->GetSize().x, 40);
    wxTextCtrl* entry = Branches()->GetTextCtrl();
    EXPECT_GE(entry->GetSize().x, entry->GetSizeFromTextSize(entry->GetTextExtent("8")).x);
    wxSlider* slider = Branches()->GetSliderPopup()->GetSlider();
    // The slider's ends, 2 and 8, are also the limits to which typed numbers are brought when the
    // field is left.
    EXPECT_EQ(slider->GetMin(), 2);
    EXPECT_EQ(slider->GetMax(), 8);
    EXPECT_EQ(slider->GetPageSize(), 1);
    EXPECT_EQ(Branches()->GetUnits(), "");

    EXPECT_EQ(PressedToggles(m_bar), "P---");
    EXPECT_EQ(PenChoice()->GetCount(), 5u);
    EXPECT_EQ(PenChoice()->GetSelection(), 0);
    const CToolSettings& pen = m_bar->GetPenPanel()->GetToolSettings();
    EXPECT_EQ(pen.FractalAmplitude, 5);
    EXPECT_EQ(pen.FractalFactor, 3);
    // An exact comparison of doubles works here because the panel holds the rounded percentage and
    // not the widened single-precision default.
    EXPECT_EQ(pen.FractalTension, 0.8) << "the percentage shown";
    EXPECT_TRUE(pen.AutoAmplitude);
    EXPECT_TRUE(Ticked(R::MERGE));
    EXPECT_FALSE(Ticked(R::FOLLOWING));
    EXPECT_FALSE(Ticked(R::DELTA));
    EXPECT_EQ(Branches()->GetValue(), "2");
    // The field shows its number even while "Delta" is off; it just takes no input.
    EXPECT_FALSE(Branches()->IsEnabled());
    EXPECT_FALSE(m_bar->GetControl(R::BRANCHES_LABEL)->IsEnabled());
    for (R::Control c : kPenState)
        EXPECT_TRUE(Shown(c)) << c;
    EXPECT_FALSE(Shown(R::SHAPE_PANEL));
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(RiverToolbarTest, APrimitiveFinishesTheRiverAndHidesTheDeltaRow)
{
    CRiverToolSettings record;
    record.PenType = PEN_BEZIER_FRACTAL;
    record.m_Delta = true;
    record.m_Branches = 5;
    Load(record);
    ClickOn(Toggle(R::ELLIPSE));
    // Leaving pen drawing for a primitive sends two messages, and the order matters: first the
    // request to finish the river in progress, then the record with the new shape.
    ASSERT_EQ(m_mainFrame->received.size(), 2u);
    EXPECT_EQ(m_mainFrame->received[0].type, UWM_FORCE_FINISHITEM);
    EXPECT_EQ(m_mainFrame->received[0].integer, 1);
    EXPECT_EQ(m_mainFrame->received[0].extraLong, 12);
    EXPECT_EQ(Posted().ShapeKind, 1);
    EXPECT_EQ(Posted().PenType, PEN_SHAPE);
    EXPECT_TRUE(Posted().m_Delta) << "the river's own fields travel with the record";
    EXPECT_EQ(Posted().m_Branches, 5);
    for (R::Control c : kPenState)
        EXPECT_FALSE(Shown(c)) << c;
    EXPECT_FALSE(Shown(R::PEN_VIEW));
    EXPECT_TRUE(Shown(R::MERGE));
    EXPECT_TRUE(Shown(R::SHAPE_PANEL));

    ClickOn(Toggle(R::POLYGON));
    // Going from one primitive to another adds a single record. No second finish request is sent,
    // as pen drawing has already ended.
    ASSERT_EQ(m_mainFrame->received.size(), 3u);
    EXPECT_EQ(Posted().ShapeKind, 2);

    ClickOn(Toggle(R::FREESHAPE));
    ASSERT_EQ(m_mainFrame->received.size(), 4u);
    // While a primitive is active the record's pen reads PEN_SHAPE, so the bar has to remember the
    // user's pen separately to bring the Bézier fractal back here.
    EXPECT_EQ(Posted().PenType, PEN_BEZIER_FRACTAL);
    EXPECT_EQ(PenChoice()->GetStringSelection(), wxString::FromUTF8("B\xc3\xa9zier fractal"));
    for (R::Control c : kPenState)
        EXPECT_TRUE(Shown(c)) << c;
    // "Delta" stayed ticked throughout, so the field is usable as soon as it is shown again.
    EXPECT_TRUE(Branches()->IsEnabled());

    // freehand hides the pen panel and keeps the delta row
    Choose(PenChoice(), 4);
    EXPECT_EQ(Posted().PenType, PEN_FREEHAND);
    EXPECT_FALSE(Shown(R::PEN_VIEW));
    for (R::Control c : kPenState)
        EXPECT_TRUE(Shown(c)) << c;
    Choose(PenChoice(), 0);
    EXPECT_TRUE(Shown(R::PEN_VIEW));
    // The panel must hold the newly chosen pen when it reappears, not the one it had before
    // freehand hid it.
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, PEN_FRACTAL);
}

TEST_F(RiverToolbarTest, BranchesAsTypedAndLeft)
{
    // As with the landmass fields, a number is posted while typing only if it lies within the
    // range and is new, and leaving brings the text to a valid value.
    struct Case {
        const char* text;
        int stored;                     // before typing
        std::vector<int> whileTyping;   // the values posted key by key
        const char* afterLeaving;       // the field's text once left
        std::vector<int> all;           // every value posted, leaving included
    };
    // For "12" the 1 is too small and the 12 too large, so nothing is posted until leaving gives
    // 8. For "5x" the 5 is taken at once, the x changes nothing, and leaving only tidies the text.
    // A number too long for an int also ends at 8, while text without a number ends at 2.
    const Case cases[] = {
        {"12", 3, {}, "8", {8}},
        {"1", 3, {}, "2", {2}},
        {"abc", 2, {}, "2", {2}},   // posted although 2 was stored
        {"5", 3, {5}, "5", {5}},    // taken at once, leaving adds nothing
        {"5x", 3, {5}, "5", {5}},
        {"-4", 3, {}, "2", {2}},
        {"7", 7, {}, "7", {}},
        {"99999999999999999999", 3, {}, "8", {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Loads a fresh record for each case, because whether a typed value counts as new depends
        // on the one stored.
        LoadBranches(c.stored);
        TypeInto(Branches(), c.text);
        EXPECT_EQ(PostedBranches(), c.whileTyping);
        Leave();
        EXPECT_EQ(Branches()->GetValue(), c.afterLeaving);
        EXPECT_EQ(PostedBranches(), c.all);
        // If nothing was posted the bar must still hold the number it started with; otherwise it
        // must hold the last one posted.
        EXPECT_EQ(m_bar->GetToolSettings().m_Branches, c.all.empty() ? c.stored : c.all.back());
    }
}

TEST_F(RiverToolbarTest, EachSliderStepIsStoredAndPosted)
{
    LoadBranches(3);
    // The repeated 6 matters: a drag event that does not change the value must not post again, so
    // four moves give three records.
    for (int value : {4, 6, 6, 8})
        MoveSlider(value);
    EXPECT_EQ(PostedBranches(), (std::vector<int> {4, 6, 8}));
    EXPECT_EQ(m_bar->GetToolSettings().m_Branches, 8);
    // The slider leaves a blank after the number, unlike typing, which ends as a plain "8".
    // Comparisons of the field's text have to allow for both.
    EXPECT_EQ(Branches()->GetValue(), "8 ") << "as the slider writes it";
}

TEST_F(RiverToolbarTest, DeltaEnablesBranchesAndKeepsTheirValue)
{
    CRiverToolSettings record;
    record.m_Delta = true;
    record.m_Branches = 6;
    record.Following = true;
    // "Delta" and "Following" are both set here, away from their defaults, so the checks below
    // show that the controls follow the record.
    Load(record);
    EXPECT_TRUE(Ticked(R::DELTA));
    EXPECT_TRUE(Ticked(R::FOLLOWING));
    EXPECT_TRUE(Branches()->IsEnabled());
    EXPECT_EQ(Branches()->GetValue(), "6");
    EXPECT_TRUE(m_mainFrame->received.empty());

    ClickCheck(m_bar->GetControl(R::DELTA));
    EXPECT_FALSE(Posted().m_Delta);
    // Unticking "Delta" switches the field off but keeps its number in the record, so ticking it
    // again restores the user's choice of 6.
    EXPECT_EQ(Posted().m_Branches, 6);
    EXPECT_FALSE(Branches()->IsEnabled());
    EXPECT_FALSE(m_bar->GetControl(R::BRANCHES_LABEL)->IsEnabled());
    EXPECT_EQ(Branches()->GetValue(), "6");
    ClickCheck(m_bar->GetControl(R::DELTA));
    EXPECT_TRUE(Posted().m_Delta);
    EXPECT_TRUE(Branches()->IsEnabled());
    EXPECT_TRUE(m_bar->GetControl(R::BRANCHES_LABEL)->IsEnabled());
    EXPECT_EQ(m_mainFrame->received.size(), 2u);

    // disabled while a primitive hides it, enabled again with the pen
    ClickCheck(m_bar->GetControl(R::DELTA));
    ClickOn(Toggle(R::RECTANGLE));
    ClickOn(Toggle(R::FREESHAPE));
    EXPECT_TRUE(Shown(R::BRANCHES));
    // Coming back to pen drawing shows the row again but must not enable it blindly: "Delta" was
    // cleared just before, so the field stays off.
    EXPECT_FALSE(Branches()->IsEnabled());
}

TEST_F(RiverToolbarTest, PanelReportsChangeOnlyTheirFieldsAndTheRiverFieldsTravel)
{
    CRiverToolSettings start;
    start.PenType = PEN_LINE;
    start.m_Delta = true;
    start.m_Branches = 7;
    // The report differs from the start in every shared field, so a value taken over by mistake
    // cannot hide behind an equal one.
    const CountedToolSettings report = EveryFieldChanged(start);
    struct Sent {
        const char* what;
        int id;
        bool pen, shape;
    };
    // The third sender matches neither panel. None of its fields may be taken over, yet the bar
    // still frees the copy and posts its record once.
    const Sent sent[] = {{"pen panel", 13807, true, false}, {"shape panel", 13808, false, true}, {"another id", 13806, false, false}};
    for (const Sent& s : sent) {
        SCOPED_TRACE(s.what);
        Load(start);
        m_mainFrame->received.clear();
        const int destroyed = g_countedDestroyed;
        Report(m_bar, report, s.id);
        // The report itself outlives the loop, so the single destruction counted is that of the
        // copy sent to the bar.
        EXPECT_EQ(g_countedDestroyed, destroyed + 1);
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        // Copying into the base type drops the river's own two fields, which is why they are
        // checked on their own below.
        CToolSettings expected = start;
        // Loading has already replaced the single-precision tension with the panel's percentage,
        // so the bar's record is expected to hold the rounded number even when no panel field is
        // taken over.
        expected.FractalTension = Percent(start.FractalTension);
        if (s.pen)
            WithPenFields(expected, report);
        if (s.shape)
            WithShapeFields(expected, report);
        EXPECT_EQ(FieldsOf(Posted()), FieldsOf(expected));
        EXPECT_TRUE(Posted().m_Delta);
        EXPECT_EQ(Posted().m_Branches, 7);
        EXPECT_EQ(Branches()->GetValue(), "7");
    }
}

// A click on the pressed toggle releases it and runs its handler again: one record, no finish,
// and no draw toggle left pressed.
TEST_F(RiverToolbarTest, AReclickedPressedTogglePostsOnceAndLeavesNonePressed)
{
    ClickOn(Toggle(R::POLYGON));
    // The first click starts a primitive and so leaves messages of its own; only those of the
    // second click are to be counted.
    m_mainFrame->received.clear();
    ClickOn(Toggle(R::POLYGON));
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Posted().ShapeKind, 2);
    EXPECT_EQ(Posted().PenType, PEN_SHAPE);
    // The button, being a toggle, releases itself on the second click, while the record still says
    // polygon. What is pressed and what is stored therefore differ at this point.
    EXPECT_EQ(PressedToggles(m_bar), "----");

    ClickOn(Toggle(R::FREESHAPE));
    m_mainFrame->received.clear();
    ClickOn(Toggle(R::FREESHAPE));
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Posted().ShapeKind, 3);
    // The pen is the default one, as this test never chose another; it comes back although the
    // polygon had put PEN_SHAPE into the record.
    EXPECT_EQ(Posted().PenType, PEN_FRACTAL) << "the remembered pen";
    EXPECT_EQ(PressedToggles(m_bar), "----");
}

// The host hands each shape-panel bar its whole record with the map values it holds, and the
// shape panel gets both; nothing is sent back.
TEST_F(RiverToolbarTest, TheHostHandsRecordsWithTheMapValues)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    // The panel already has a sizer from placing m_bar, so the host is added to it. There are now
    // two river bars, and the checks below concern the host's, not m_bar.
    m_panel->GetSizer()->Add(host, 0, wxALL, 4);
    Relayout();
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    // The map values are set before a tool is chosen, since the host hands them over together with
    // the record.
    host->SetMapInfo(150.0, "km", 2.0, 100.0);

    CRiverToolSettings river;
    river.PenType = PEN_SHAPE;
    river.ShapeKind = 0;
    river.m_Delta = true;
    river.m_Branches = 7;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_RIVER, &river);
    // The bar belongs to the host; this pointer only looks at it.
    auto* riverBar = host->GetBarAs<CRiverToolbar>(CToolOptionsWndWx::BAR_RIVER);
    EXPECT_TRUE(riverBar->IsShown());
    EXPECT_TRUE(riverBar->GetToolSettings().m_Delta);
    EXPECT_EQ(riverBar->GetToolSettings().m_Branches, 7);
    EXPECT_EQ(riverBar->GetBranchesField()->GetValue(), "7");

    CRoadToolSettings road;
    road.PenType = PEN_SHAPE;
    road.ShapeKind = 1;
    CRailroadToolSettings railroad;
    railroad.PenType = PEN_SHAPE;
    railroad.ShapeKind = 2;
    // The records are passed through base pointers, so one loop can serve the three tools. The
    // shape kinds 0, 1 and 2 differ, which would expose a bar that got another tool's record.
    const std::pair<ToolSubType, const CToolSettings*> tools[] = {
        {TOOL_RIVER, &river}, {TOOL_ROAD, &road}, {TOOL_RAILROAD, &railroad}};
    // The second pass changes the resolution from 150 to 72, so a bar or panel that kept the value
    // from its first showing would fail.
    for (double resolution : {150.0, 72.0}) {
        host->SetMapInfo(resolution, "km", 2.0, 100.0);
        for (const auto& [tool, record] : tools) {
            SCOPED_TRACE(tool);
            host->SetToolWindow(TOOL_TYPE_CREATE, tool, record);
            // The cast is unchecked and holds because the three tools listed above are the ones
            // whose bars build on CRouteToolbar.
            auto* bar = static_cast<CRouteToolbar*>(host->GetBar(CToolOptionsWndWx::BarIndexFor(TOOL_TYPE_CREATE, tool)));
            EXPECT_EQ(bar->GetResolution(), resolution);
            EXPECT_EQ(bar->GetScaleUnits(), 2.0);
            EXPECT_EQ(bar->GetScalePixels(), 100.0);
            CMapShapePanel* panel = bar->GetShapePanel();
            EXPECT_TRUE(panel->IsShown());
            // The shape panel keeps its own copy of the map values, so it is checked apart from
            // the bar: the bar could be right while the panel was left with old numbers.
            EXPECT_EQ(panel->GetResolution(), resolution);
            EXPECT_EQ(panel->GetWorldUnitValue(), 2.0);
            EXPECT_EQ(panel->GetMapUnit(), 100.0);
            EXPECT_EQ(panel->GetToolSettings().ShapeKind, record->ShapeKind);
        }
    }
    // Covers the whole run since the start-up echoes were dropped: neither the map values nor the
    // seven records handed over make a bar post.
    EXPECT_TRUE(m_mainFrame->received.empty());
}
