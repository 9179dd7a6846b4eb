// The measure bar, clicked as a user does: its controls, the two mode toggles acting as radio
// buttons, select mode hiding Following without changing it, the unit, the whole record posted
// with code 36, and the images by size.
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "BarTestHelpers.h"
#include "controls/ResourceImages.h"
#include "toolbars/MeasureToolbar.h"

// Fixture that gives each test a newly built measure bar. A test loads or clicks the bar, then
// reads what it posted from m_mainFrame, either as a list of codes or as the last record.
class MeasureToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the bar is created on m_panel.
        BarFixture::SetUp();
        // The children take the ids that follow the bar's own: 12100 to 12104. The fixture doesn't
        // delete the bar, since a wxWidgets parent destroys its child windows.
        m_bar = new CMeasureToolbar(m_panel, 12099);
        Place(m_bar);
    }
    // Returns a reference to the latest record, so tests call it again after each click instead of
    // keeping the result.
    const CMeasureToolSettings& Sent() { return m_mainFrame->LastRecord<CMeasureToolSettings>(); }
    // Lays the bar out before clicking, because a mode change shows or hides Following and the
    // controls may need new positions.
    void ClickControl(wxWindow* control)
    {
        Relayout();
        ClickOn(control);
    }

    CMeasureToolbar* m_bar = nullptr;
};

TEST_F(MeasureToolbarTest, ControlsAndTheDefaultRecord)
{
    EXPECT_EQ(m_bar->GetName(), "Measure Toolbar");
    EXPECT_EQ(m_bar->GetClassInfo()->GetClassName(), wxString("CMeasureToolbar"));
    struct Child {
        int id;
        const char* label;
    };
    // In child order. An empty label marks a control whose label is not compared.
    const Child children[] = {{12100, ""}, {12101, ""}, {12102, "Units"}, {12103, ""}, {12104, "Following"}};
    // Must stop the test on a mismatch: the loop indexes the array by child, and a sixth child
    // would read past its end.
    ASSERT_EQ(m_bar->GetChildren().size(), 5u);
    int i = 0;
    for (wxWindow* child : m_bar->GetChildren()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(child->GetId(), children[i].id);
        // Tests the first character, which is the terminating zero for an empty string.
        if (*children[i].label) {
            EXPECT_EQ(child->GetLabel(), children[i].label);
        }
        ++i;
    }
    EXPECT_EQ(m_bar->GetDrawButton()->GetToolTipText(), "Draw Mode");
    EXPECT_EQ(m_bar->GetSelectButton()->GetToolTipText(), "Select Mode");
    EXPECT_EQ(m_bar->GetDrawButton()->GetName(), "check");
    wxChoice* units = m_bar->GetUnitChoice();
    const char* entries[] = {"Pixels", "Inches", "Centimeters", "Millimeters", "World Units"};
    ASSERT_EQ(units->GetCount(), 5u);
    for (unsigned e = 0; e < 5; ++e)
        EXPECT_EQ(units->GetString(e), entries[e]);

    // draw mode, inches, following
    EXPECT_TRUE(m_bar->GetDrawButton()->GetValue());
    EXPECT_FALSE(m_bar->GetSelectButton()->GetValue());
    EXPECT_EQ(units->GetStringSelection(), "Inches");
    EXPECT_TRUE(m_bar->GetFollowingCheck()->IsShown());
    EXPECT_TRUE(m_bar->GetFollowingCheck()->GetValue());
    EXPECT_TRUE(ShowsSomething(m_bar->GetImage(0)));
    EXPECT_TRUE(ShowsSomething(m_bar->GetImage(1)));
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(MeasureToolbarTest, TheModeTogglesActAsRadioButtons)
{
    CMeasureToolSettings loaded;
    loaded.FixedWidth = 321;   // a field the bar does not show travels too
    loaded.Unit = MEASURE_UNIT_MILLIMETERS;
    m_bar->SetToolBar(loaded);
    // Runs the pending events, so that a post queued by the load would show up before the check.
    Pump(3);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "loading posts nothing";

    ClickControl(m_bar->GetSelectButton());
    // Comparing the whole list also proves that the click posted once, not once per toggle
    // changed.
    ASSERT_EQ(Codes(), std::vector<int>{36});
    EXPECT_EQ(m_mainFrame->received.back().id, 0);
    EXPECT_TRUE(Sent().SelectMode);
    EXPECT_EQ(Sent().FixedWidth, 321);
    EXPECT_EQ(Sent().Unit, MEASURE_UNIT_MILLIMETERS);
    EXPECT_TRUE(m_bar->GetSelectButton()->GetValue());
    EXPECT_FALSE(m_bar->GetDrawButton()->GetValue());
    EXPECT_FALSE(m_bar->GetFollowingCheck()->IsShown());
    EXPECT_TRUE(m_bar->GetToolSettings().Following) << "hidden, not changed";

    // pressing it again keeps it pressed and posts again
    ClickControl(m_bar->GetSelectButton());
    EXPECT_EQ(Codes(), (std::vector<int>{36, 36}));
    EXPECT_TRUE(m_bar->GetSelectButton()->GetValue());
    EXPECT_TRUE(Sent().SelectMode);

    ClickControl(m_bar->GetDrawButton());
    EXPECT_FALSE(Sent().SelectMode);
    EXPECT_TRUE(m_bar->GetDrawButton()->GetValue());
    EXPECT_FALSE(m_bar->GetSelectButton()->GetValue());
    EXPECT_TRUE(m_bar->GetFollowingCheck()->IsShown());
}

TEST_F(MeasureToolbarTest, UnitAndFollowingPostWithoutRelayout)
{
    // Moves the button off its place in the layout. Any layout run by the bar would move it back,
    // so an unchanged position proves that none ran.
    const wxPoint moved = Displace(m_bar->GetSelectButton());
    Choose(m_bar->GetUnitChoice(), 4);
    EXPECT_EQ(Sent().Unit, MEASURE_UNIT_WORLD);
    EXPECT_EQ(m_bar->GetSelectButton()->GetPosition(), moved) << "the bar was laid out again";
    // Undoes the displacement before the next clicks.
    Relayout();

    ClickCheck(m_bar->GetFollowingCheck());
    EXPECT_FALSE(Sent().Following);
    EXPECT_EQ(Sent().Unit, MEASURE_UNIT_WORLD);
    EXPECT_EQ(Codes(), (std::vector<int>{36, 36}));

    // through select mode and back, Following shows unchecked again
    ClickControl(m_bar->GetSelectButton());
    ClickControl(m_bar->GetDrawButton());
    EXPECT_TRUE(m_bar->GetFollowingCheck()->IsShown());
    EXPECT_FALSE(m_bar->GetFollowingCheck()->GetValue());
    EXPECT_FALSE(Sent().Following);
}

TEST_F(MeasureToolbarTest, ImagesFollowTheSizeAndASizeOutsideKeepsThem)
{
    std::vector<wxString> loaded;
    // The watcher keeps a reference to the local vector, so it is removed again before the vector
    // goes out of scope.
    WatchResourceImagesForTesting([&loaded](const wxString& name) { loaded.push_back(name); });
    m_bar->SetAppColorTemp(APP_COLOR_WARM);
    m_bar->SetUISize(UI_SIZE_LARGE);
    WatchResourceImagesForTesting({});
    // Guards the index below: with fewer than two names, size() - 2 would wrap around to a huge
    // unsigned value. Only the last two names are compared, because the colour change may load
    // images of its own first.
    ASSERT_GE(loaded.size(), 2u);
    EXPECT_EQ(loaded[loaded.size() - 2], "/Toolbar Buttons/Orange/FreeShapeLG");
    EXPECT_EQ(loaded.back(), "/Toolbar Buttons/Orange/RectangleShapeLG");
    const wxSize large = m_bar->GetImage(0).GetSize();
    EXPECT_EQ(m_bar->GetDrawButton()->GetBitmap().GetSize(), large);

    // size 3 loads nothing, but puts the images on the buttons again
    m_bar->GetDrawButton()->SetBitmap(wxBitmap(8, 8));
    loaded.clear();
    WatchResourceImagesForTesting([&loaded](const wxString& name) { loaded.push_back(name); });
    m_bar->SetUISize(static_cast<UISize>(3));
    WatchResourceImagesForTesting({});
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(m_bar->GetImage(0).GetSize(), large);
    EXPECT_EQ(m_bar->GetDrawButton()->GetBitmap().GetSize(), large);
    EXPECT_TRUE(m_mainFrame->received.empty());
}
