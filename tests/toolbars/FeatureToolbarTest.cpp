// The feature bar, driven with real clicks and typing: its rows, the controls each placement kind
// shows, the number fields taking a typed number at once only in range and clamping on leaving,
// the order, draw-mode, pen and list-mode controls, and the whole record posted with code 34.
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "BarTestHelpers.h"
#include "controls/ComboSlider.h"
#include "controls/ResourceImages.h"
#include "toolbars/FeatureToolbar.h"

using F = CFeatureToolbar;

// Builds the bar on a panel together with a second field, because the number fields clamp their
// text when they lose the focus and Leave needs somewhere to click. The tests then compare three
// things: what the controls show, how many settings events arrived, and what the newest record
// holds.
class FeatureToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_frame->SetSize(wxSize(1900, 300));
        m_bar = new CFeatureToolbar(m_panel, 10699);
        PlaceWithElsewhere(m_bar);
    }
    const CFeatureToolSettings& Sent() { return m_mainFrame->LastRecord<CFeatureToolSettings>(); }
    wxWindow* C(F::Control c) { return m_bar->GetControl(c); }
    bool Pressed(F::Control c) { return static_cast<wxBitmapToggleButton*>(C(c))->GetValue(); }
    wxComboSlider* Field(F::Control c) { return static_cast<wxComboSlider*>(C(c)); }
    // Choosing a kind shows and hides controls and so moves the others. The layout is brought up
    // to date first, because a simulated click goes to a place on the screen. Tests that displace
    // a control call ClickOn directly, since a layout here could put the control back.
    void ClickControl(F::Control c)
    {
        Relayout();
        ClickOn(C(c));
    }
    // Leaves the focus in the field, so a test can check the posts made while typing separately
    // from those made by Leave.
    void Type(F::Control field, const wxString& text)
    {
        Relayout();
        TypeInto(Field(field)->GetTextCtrl(), text);
    }
    size_t Posts() { return m_mainFrame->Settings().size(); }
    // The shown controls from the order buttons on.
    std::vector<F::Control> ShownAfterKinds()
    {
        // Walks the enumeration and not the window's child list, so expected lists must name their
        // controls in enumeration order.
        std::vector<F::Control> shown;
        for (int c = F::NEW_ON_TOP; c < F::CONTROL_COUNT; ++c)
            if (C(static_cast<F::Control>(c))->IsShown())
                shown.push_back(static_cast<F::Control>(c));
        return shown;
    }

    CFeatureToolbar* m_bar = nullptr;
};

TEST_F(FeatureToolbarTest, RowsAndTheDefaultRecord)
{
    EXPECT_EQ(m_bar->GetName(), "Feature Toolbar");
    EXPECT_EQ(m_bar->GetClassInfo()->GetClassName(), wxString("CFeatureToolbar"));
    ASSERT_EQ(m_bar->GetChildren().size(), 33u);
    // ids 10700-10728 in row order; the four separators on the static id
    int next = 10700;
    // The child windows must come in the order of the enumeration, since the counter is cast to a
    // control. Only children that aren't separators advance the id: 33 children less 4 separators
    // use 29 ids, which takes the next one from 10700 to 10729.
    int c = 0;
    for (wxWindow* child : m_bar->GetChildren()) {
        SCOPED_TRACE(c);
        EXPECT_EQ(child, C(static_cast<F::Control>(c)));
        if (wxDynamicCast(child, wxStaticLine) != nullptr) {
            EXPECT_EQ(child->GetId(), wxID_STATIC);
        } else {
            EXPECT_EQ(child->GetId(), next++);
        }
        ++c;
    }
    EXPECT_EQ(next, 10729);
    const std::pair<F::Control, const char*> tips[] = {
        {F::SINGLE, "Single"}, {F::TILE, "Tile"}, {F::BRICK, "Brick"}, {F::SCATTER, "Scatter"},
        {F::ALONG_PATH, "Along Path"}, {F::FILL_PATH, "Fill Path"}, {F::NEW_ON_TOP, "New on Top"},
        {F::NEW_ON_BOTTOM, "New on Bottom"}, {F::AUTO_ORDER, "Auto Order"}, {F::NEW, "New"}, {F::ADD, "Add"},
        {F::SUBTRACT, "Subtract"}};
    for (const auto& [control, tip] : tips) {
        EXPECT_EQ(C(control)->GetToolTipText(), tip);
        // This is the name wxWidgets gives a toggle button by default.
        EXPECT_EQ(C(control)->GetName(), "check");
    }
    const std::pair<F::Control, const char*> labels[] = {
        {F::VERT_LABEL, "Vert"}, {F::COUNT_LABEL, "Count"}, {F::JITTER_SIZE_LABEL, "Jitter: Size"},
        {F::ROTATION_LABEL, "Rotation"}, {F::FLIP_X, "Flip X"}, {F::FLIP_Y, "Flip Y"}, {F::PEN_LABEL, "Pen"},
        {F::CYCLE_LIST, "Cycle List"}, {F::RANDOM, "Random"}, {F::IN_ORDER, "In Order"}};
    for (const auto& [control, label] : labels)
        EXPECT_EQ(C(control)->GetLabel(), label);
    struct FieldRow {
        F::Control field;
        int width;
        const char* units;
        const char* text;
    };
    const FieldRow fields[] = {{F::HORZ_SPACING, 65, "%", "100%"}, {F::VERT_SPACING, 65, "%", "100%"},
                                {F::COUNT, 50, "", "2"}, {F::JITTER_SIZE, 65, "%", "0%"},
                                {F::JITTER_ROTATION, 65, "%", "0%"}};
    for (const FieldRow& f : fields) {
        SCOPED_TRACE(f.text);
        // Only a lower bound is tested, because a field may grow to fit its longest value.
        EXPECT_GE(Field(f.field)->GetSize().x, f.width) << "the stated width, or wider for its longest value";
        EXPECT_EQ(Field(f.field)->GetUnits(), f.units);
        EXPECT_EQ(Field(f.field)->GetValue(), f.text);
    }
    auto* pen = static_cast<wxChoice*>(C(F::PEN_CHOICE));
    ASSERT_EQ(pen->GetCount(), 2u);
    EXPECT_EQ(pen->GetString(0), "Line");
    EXPECT_EQ(pen->GetString(1), "Bezier");
    for (int i = 0; i < F::kImageCount; ++i)
        EXPECT_TRUE(ShowsSomething(m_bar->GetImage(i))) << F::kImageNames[i];

    // Single and New on Top pressed, "Spacing:", cycling off with both radio buttons disabled
    EXPECT_TRUE(Pressed(F::SINGLE));
    EXPECT_TRUE(Pressed(F::NEW_ON_TOP));
    EXPECT_FALSE(Pressed(F::NEW_ON_BOTTOM));
    EXPECT_EQ(C(F::SPACING_LABEL)->GetLabel(), "Spacing:");
    EXPECT_FALSE(static_cast<wxCheckBox*>(C(F::CYCLE_LIST))->GetValue());
    // With cycling off the two radio buttons are disabled but stay visible, so switching the list
    // mode doesn't change which controls are shown.
    EXPECT_FALSE(C(F::RANDOM)->IsEnabled());
    EXPECT_FALSE(C(F::IN_ORDER)->IsEnabled());
    EXPECT_TRUE(C(F::RANDOM)->IsShown());
    EXPECT_EQ(Posts(), 0u) << "building posts nothing";
}

TEST_F(FeatureToolbarTest, EachPlacementKindShowsItsControls)
{
    using V = std::vector<F::Control>;
    const V areas = {F::NEW_ON_TOP, F::NEW_ON_BOTTOM, F::AUTO_ORDER, F::SPACING_LABEL, F::HORZ_SPACING};
    const V jitterAndList = {F::SEPARATOR_B, F::JITTER_SIZE_LABEL, F::JITTER_SIZE, F::ROTATION_LABEL,
                             F::JITTER_ROTATION, F::FLIP_X, F::FLIP_Y, F::SEPARATOR_D, F::CYCLE_LIST, F::RANDOM,
                             F::IN_ORDER};
    // Takes its first list by value, so the shared building blocks stay unchanged and can be used
    // for several cases.
    auto join = [](V a, const V& b) { a.insert(a.end(), b.begin(), b.end()); return a; };
    const V vert = {F::VERT_LABEL, F::VERT_SPACING};
    const V count = {F::COUNT_LABEL, F::COUNT};
    struct Case {
        F::Control button;
        int mode;
        V shown;
        const char* spacing;
    };
    // The cases run in sequence on one bar, each starting from the state the last one left. The
    // path kinds hide the spacing label, yet its text must still read "Spacing: Horz". Single
    // comes last and twice: a second click would normally release a toggle button, but here it
    // must stay pressed and still post, which brings the total to 7.
    const Case cases[] = {
        {F::SCATTER, 3, join(join(join(areas, vert), count), jitterAndList), "Spacing: Horz"},
        {F::TILE, 1, join(join(areas, vert), jitterAndList), "Spacing: Horz"},
        {F::BRICK, 2, join(join(areas, vert), jitterAndList), "Spacing: Horz"},
        {F::ALONG_PATH, 4, {F::PEN_LABEL, F::PEN_CHOICE}, "Spacing: Horz"},
        {F::FILL_PATH, 5, {F::NEW, F::ADD, F::SUBTRACT, F::SEPARATOR_C, F::PEN_LABEL, F::PEN_CHOICE},
         "Spacing: Horz"},
        {F::SINGLE, 0, join(areas, jitterAndList), "Spacing:"},
        {F::SINGLE, 0, join(areas, jitterAndList), "Spacing:"},   // pressed again: stays pressed
    };
    size_t posts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        ClickControl(c.button);
        ASSERT_EQ(Posts(), ++posts);
        EXPECT_EQ(m_mainFrame->received.back().integer, 34);
        EXPECT_EQ(Sent().ToolMode, c.mode);
        EXPECT_EQ(ShownAfterKinds(), c.shown);
        EXPECT_EQ(C(F::SPACING_LABEL)->GetLabel(), c.spacing);
        for (F::Control b : {F::SINGLE, F::TILE, F::BRICK, F::SCATTER, F::ALONG_PATH, F::FILL_PATH})
            EXPECT_EQ(Pressed(b), b == c.button);
        // The kind buttons and the separator behind them stay visible for every kind;
        // ShownAfterKinds starts after them and can't see this.
        for (int k = F::SINGLE; k <= F::SEPARATOR_A; ++k)
            EXPECT_TRUE(C(static_cast<F::Control>(k))->IsShown());
    }

    // an unknown kind presses Single and changes neither the label nor the visibility
    ClickControl(F::SCATTER);
    // Scatter is chosen first because its label and controls differ from Single's. Starting from
    // Single, the test couldn't tell an untouched layout from one that had been switched to
    // Single.
    const V scatter = ShownAfterKinds();
    CFeatureToolSettings odd;
    odd.ToolMode = static_cast<FeatureToolMode>(9);
    m_bar->SetToolBar(odd);
    EXPECT_TRUE(Pressed(F::SINGLE));
    EXPECT_FALSE(Pressed(F::SCATTER));
    EXPECT_EQ(ShownAfterKinds(), scatter);
    EXPECT_EQ(C(F::SPACING_LABEL)->GetLabel(), "Spacing: Horz");
}

// The range is 50 to 200, and each key typed is checked against it. Leaving clamps the value and
// posts only if the result differs from the record: 150 equals the stored 150 and posts nothing,
// while 30 becomes 50 against a stored 100 and posts once.
TEST_F(FeatureToolbarTest, TypedSpacingIsTakenOnlyInRangeAndClampedOnLeaving)
{
    // "1", "15", "150": one post, at 150; leaving rewrites "150%" and posts nothing
    Type(F::HORZ_SPACING, "150");
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Sent().HorzSpacing, 150);
    Leave();
    EXPECT_EQ(Field(F::HORZ_SPACING)->GetValue(), "150%");
    EXPECT_EQ(Posts(), 1u);

    // "30" is ignored; leaving makes it 50 and posts once (the vertical spacing shows from Tile on)
    ClickControl(F::TILE);
    // The click on Tile is itself the second post, so the later counts build on it.
    ASSERT_EQ(Posts(), 2u);
    Type(F::VERT_SPACING, "30");
    EXPECT_EQ(Posts(), 2u);
    Leave();
    EXPECT_EQ(Field(F::VERT_SPACING)->GetValue(), "50%");
    ASSERT_EQ(Posts(), 3u);
    EXPECT_EQ(Sent().VertSpacing, 50);
    // Each post carries the whole record, so the horizontal spacing set earlier must still be in
    // it.
    EXPECT_EQ(Sent().HorzSpacing, 150);

    // "250": no prefix lies in the range; leaving makes it 200
    Type(F::HORZ_SPACING, "250");
    // The prefixes 2 and 25 lie below 50 and 250 lies above 200, so nothing is taken until the
    // field is left.
    EXPECT_EQ(Posts(), 3u);
    Leave();
    EXPECT_EQ(Field(F::HORZ_SPACING)->GetValue(), "200%");
    ASSERT_EQ(Posts(), 4u);
    EXPECT_EQ(Sent().HorzSpacing, 200);
    EXPECT_EQ(m_bar->GetToolSettings().HorzSpacing, 200);
}

// The count runs from 1 to 10 and the jitters from 0 to 100. Scatter has to be chosen first,
// because it is the only kind that shows the count field.
TEST_F(FeatureToolbarTest, TypedCountAndJitter)
{
    ClickControl(F::SCATTER);
    ASSERT_EQ(Posts(), 1u);

    // "0" over 2 gives 1 on leaving
    Type(F::COUNT, "0");
    EXPECT_EQ(Posts(), 1u);
    Leave();
    EXPECT_EQ(Field(F::COUNT)->GetValue(), "1");
    ASSERT_EQ(Posts(), 2u);
    EXPECT_EQ(Sent().Count, 1);

    // a count equal to the record's leaves its text as typed ("0" is out of range, "01" reads 1)
    Type(F::COUNT, "01");
    Leave();
    // The count's text is rewritten only when leaving changes the value. The spacing differs: it
    // gets its "150%" back even without a change.
    EXPECT_EQ(Field(F::COUNT)->GetValue(), "01");
    EXPECT_EQ(Posts(), 2u);

    // the record back to 2 (from the bar's own record, posting nothing)
    CFeatureToolSettings record = m_bar->GetToolSettings();
    // Starting from the bar's own record keeps Scatter as the kind; a default record would switch
    // to Single and hide the count field.
    record.Count = 2;
    // Gives the emptying step below a value to change. From the default 0, an empty field would
    // read as the same 0 and there would be nothing to post.
    record.JitterSize = 40;
    m_bar->SetToolBar(record);
    Pump(3);
    EXPECT_EQ(Posts(), 2u) << "SetToolBar posts nothing";
    EXPECT_EQ(Field(F::JITTER_SIZE)->GetValue(), "40%");
    // "1" is taken and posted, "12" ignored; leaving makes it 10 and posts again
    Type(F::COUNT, "12");
    // The 1 is in range and differs from the stored 2, so it is posted at once; 12 is above 10 and
    // waits for the clamp.
    ASSERT_EQ(Posts(), 3u);
    EXPECT_EQ(Sent().Count, 1);
    Leave();
    EXPECT_EQ(Field(F::COUNT)->GetValue(), "10");
    ASSERT_EQ(Posts(), 4u);
    EXPECT_EQ(Sent().Count, 10);

    // emptying a jitter posts 0 at once; leaving rewrites "0%" without a post
    Type(F::JITTER_SIZE, "");
    ASSERT_EQ(Posts(), 5u);
    EXPECT_EQ(Sent().JitterSize, 0);
    Leave();
    EXPECT_EQ(Field(F::JITTER_SIZE)->GetValue(), "0%");
    EXPECT_EQ(Posts(), 5u);

    // a long run of digits saturates and clamps to the top of the range
    Type(F::JITTER_ROTATION, "99999999999999999999");
    // The number is too large for 64 bits, so a conversion that wrapped round could end anywhere
    // in the range. The posts aren't counted here, because the prefixes 9 and 99 are in range as
    // well.
    Leave();
    EXPECT_EQ(Field(F::JITTER_ROTATION)->GetValue(), "100%");
    EXPECT_EQ(Sent().JitterRotation, 100);
}

TEST_F(FeatureToolbarTest, OrderButtons)
{
    // The displaced check box acts as a marker: if the click's handler laid out the bar, the box
    // would return to its place and the position check below would fail.
    const wxPoint moved = Displace(C(F::FLIP_Y));
    ClickOn(C(F::NEW_ON_BOTTOM));
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Sent().Placement, FEATURE_PLACEMENT_BOTTOM);
    EXPECT_TRUE(Pressed(F::NEW_ON_BOTTOM));
    EXPECT_FALSE(Pressed(F::NEW_ON_TOP));
    EXPECT_FALSE(Pressed(F::AUTO_ORDER));
    EXPECT_EQ(C(F::FLIP_Y)->GetPosition(), moved) << "the bar was laid out again";

    // a click on the pressed button releases it on screen; the placement stays and is posted again
    ClickOn(C(F::NEW_ON_BOTTOM));
    // The order buttons differ from the kind buttons here, which stay pressed when clicked again.
    // Only the picture on the screen changes; the record keeps its placement until the reload
    // shows it again.
    ASSERT_EQ(Posts(), 2u);
    EXPECT_FALSE(Pressed(F::NEW_ON_BOTTOM));
    EXPECT_EQ(Sent().Placement, FEATURE_PLACEMENT_BOTTOM);
    m_bar->UpdateToolBar();
    EXPECT_TRUE(Pressed(F::NEW_ON_BOTTOM)) << "the next reload presses it again";
}

TEST_F(FeatureToolbarTest, ListModeFlipsDrawModeAndPen)
{
    ClickCheck(C(F::CYCLE_LIST));
    ASSERT_EQ(Posts(), 1u);
    // Switching the cycle on takes the mode from the radio button that is selected, which is
    // Random at the start.
    EXPECT_EQ(Sent().ListMode, FEATURE_LIST_MODE_RANDOM);
    EXPECT_TRUE(static_cast<wxRadioButton*>(C(F::RANDOM))->GetValue());
    EXPECT_TRUE(C(F::RANDOM)->IsEnabled());
    EXPECT_TRUE(C(F::IN_ORDER)->IsEnabled());

    Relayout();
    ClickCheck(C(F::IN_ORDER));
    ASSERT_EQ(Posts(), 2u);
    EXPECT_EQ(Sent().ListMode, FEATURE_LIST_MODE_IN_ORDER);

    ClickCheck(C(F::CYCLE_LIST));
    ASSERT_EQ(Posts(), 3u);
    EXPECT_EQ(Sent().ListMode, FEATURE_LIST_MODE_OFF);
    EXPECT_FALSE(C(F::RANDOM)->IsEnabled());
    EXPECT_FALSE(C(F::IN_ORDER)->IsEnabled());
    EXPECT_TRUE(C(F::IN_ORDER)->IsShown());
    EXPECT_TRUE(static_cast<wxRadioButton*>(C(F::IN_ORDER))->GetValue()) << "the choice is kept";

    ClickCheck(C(F::FLIP_X));
    EXPECT_TRUE(Sent().JitterFlipX);
    EXPECT_FALSE(Sent().JitterFlipY);

    // the path kinds: draw mode and pen
    ClickControl(F::FILL_PATH);
    // Subtract is visible only for Fill Path, so that kind must be chosen before this click can
    // reach it.
    ClickControl(F::SUBTRACT);
    EXPECT_EQ(Sent().DrawMode, 2);
    EXPECT_TRUE(Pressed(F::SUBTRACT));
    EXPECT_FALSE(Pressed(F::NEW));
    auto* pen = static_cast<wxChoice*>(C(F::PEN_CHOICE));
    Choose(pen, 1);
    // The position in the pen list is not the pen type: entry 0 stands for the line and entry 1
    // for the Bezier pen.
    EXPECT_EQ(Sent().PenType, PEN_BEZIER);
    Choose(pen, 0);
    EXPECT_EQ(Sent().PenType, PEN_LINE);
    EXPECT_EQ(Sent().ToolMode, FEATURE_TOOL_FILL_PATH);
    EXPECT_TRUE(Sent().JitterFlipX) << "hidden controls keep their values in the record";
    for (const auto* r : m_mainFrame->Settings())
        EXPECT_EQ(r->integer, 34);

    // a pen besides 1 and 3 leaves the selection
    CFeatureToolSettings record = m_bar->GetToolSettings();
    record.PenType = PEN_FREEHAND;
    m_bar->SetToolBar(record);
    // The 0 is left from the last choice, Line, because the list has no entry for a freehand pen.
    EXPECT_EQ(pen->GetSelection(), 0);
}

TEST_F(FeatureToolbarTest, ASizeOutsideKeepsTheImages)
{
    std::vector<wxString> loaded;
    WatchResourceImagesForTesting([&loaded](const wxString& name) { loaded.push_back(name); });
    m_bar->SetAppColorTemp(APP_COLOR_WARM);
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    ASSERT_FALSE(loaded.empty());
    // The last batch of names starts kImageCount from the end, wherever earlier loads stopped. The
    // folder in the name shows that the colour took effect, and its ending shows the size.
    EXPECT_EQ(loaded[loaded.size() - F::kImageCount], "/Toolbar Buttons/Orange/SingleFeatureMD");
    const wxSize medium = m_bar->GetImage(0).GetSize();
    // A tiny bitmap marks the button. If it is gone after the call while no image was loaded, the
    // bar has put its stored images on again.
    static_cast<wxBitmapToggleButton*>(C(F::SINGLE))->SetBitmap(wxBitmap(8, 8));
    loaded.clear();
    m_bar->SetUISize(static_cast<UISize>(-1));
    // The watcher holds a reference to the local list, so it must be removed before the test
    // returns; a later load would otherwise write to a destroyed vector.
    WatchResourceImagesForTesting({});
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(static_cast<wxBitmapToggleButton*>(C(F::SINGLE))->GetBitmap().GetSize(), medium);
}
