// The plot panel in the frame's properties window on a map with plots: the debounce and range
// check of its fields (angles read as decimals, rewritten with the degree sign), blank fields of
// differing outlines, the three sections that keep one of them on, presets, reloading and
// locking, and texture picks, with the results read from the plots.
#include "PanelDriving.h"
#include "items/city/PlotItem.h"
#include "panels/city/PlotPropPanel.h"
#include "dialogs/edit/TexturePickerDlg.h"

using namespace Gdiplus;

namespace {

// Window ids by which the tests look up the panel's controls. They have to match the numbers the
// panel gives its children, because Field and Section find a control by nothing else.
enum : int {
    ID_OUTLINE = 12602,
    ID_OUTLINE_COLOR = 12603,
    ID_OUTLINE_SIZE = 12604,
    ID_OUTLINE_OPACITY = 12605,
    ID_TEXTURE = 12606,
    ID_TEXTURE_SAMPLE = 12607,
    ID_TEXTURE_ANGLE = 12609,
    ID_TEXTURE_SCALE = 12610,
    ID_FILL = 12614,
    ID_FILL_OPACITY = 12616
};

// Code that an ordinary edit of plots carries in sent. A preset for a single plot arrives with bit
// 30 set as well: 1 << 30 | 23 = 1073741847, since the shift binds tighter than the or.
constexpr int kPlotCode = 23;

// Ties the shared map fixture to the plot panel. A test adds plots, selects them so that the panel
// loads their values, works the controls, then reads the outcome twice: from the messages gathered
// in sent and from the plots themselves.
class PlotPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // An ASSERT that fails inside the base SetUp returns from that function only, so control
        // comes back here. Without this check the next line would use a properties window that may
        // not exist.
        if (HasFatalFailure())
            return;
        panel = properties->GetPlotPanel();
    }

    // Adds a plot 200 wide and 80 high, with y keeping several apart: 100 and 300 cover 100 to 180
    // and 300 to 380. The outline size of 12 is what the tests expect to read back, and outline
    // and texture are both on so that one can be switched off while the other remains.
    CPlotItem* AddPlot(float y)
    {
        auto* plot = static_cast<CPlotItem*>(Add(ITEM_PLOT, RectF(100, y, 200, 80)));
        plot->properties.m_outline.SetShow(true);
        plot->properties.m_outline.SetSize(12);
        plot->properties.m_texture.SetShow(true);
        return plot;
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    void FireTimer()
    {
        // Calls the timer's handler by hand instead of waiting for the pause. The assertion ends
        // this helper alone, not the test that called it, so a test still checks sent afterwards.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }

    // Borrowed from the properties window in SetUp; the fixture does not delete it.
    CPlotPropPanel* panel = nullptr;
};

TEST_F(PlotPanelTest, TypingIsDebouncedAndLeavingCorrectsToTheNearerBoundOnce)
{
    CPlotItem* plot = AddPlot(100);
    Select({plot});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    ASSERT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "12 px");

    // 2 and 25 are taken, 250 is beyond 30: one send after the pause, with 25
    TypeInto(Field(ID_OUTLINE_SIZE), "250");
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kPlotCode);
    EXPECT_EQ(plot->properties.m_outline.GetSize(), 25);
    EXPECT_NE(Last<CPlotProperties>().m_outline.m_flags & CPropertyOutline::FLAG_SIZE, 0u);

    // leaving with 250 in the field: the message, 30 shown, stored and sent at once
    {
        // Each block has a collector of its own, made before the focus moves, so that
        // messages.size() counts the boxes of that one step.
        MessageBoxes boxes;
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.messages[0], "A value between 1 px and 30 px is required. Replaced with closest value.");
    }
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "30 px");
    // The list was not cleared after the typing, so the count is cumulative: one send from the
    // timer with 25 and one from leaving with 30.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(plot->properties.m_outline.GetSize(), 30);

    // leaving before the timer fired: the pending send is absorbed into the corrected one
    sent.clear();
    {
        MessageBoxes boxes;
        TypeInto(Field(ID_OUTLINE_SIZE), "250");
        user::Tab();
        EXPECT_EQ(boxes.messages.size(), 1u);
    }
    // Typing 250 passes through 2 and 25 again, which starts the timer. Leaving has to stop it, or
    // a second send would follow the one that carried 30.
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CPlotProperties>().m_outline.GetSize(), 30);

    // the stored value left in the field is only rewritten
    TypeInto(Field(ID_OUTLINE_SIZE), "12");
    // The 12 is sent and stored first, so that the Tab below finds the field equal to the plot.
    // Only the text may change then, from "12" to "12 px".
    FireTimer();
    sent.clear();
    {
        MessageBoxes boxes;
        user::Tab();
        EXPECT_TRUE(boxes.messages.empty());
    }
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "12 px");
    EXPECT_TRUE(sent.empty());
}

TEST_F(PlotPanelTest, RangesAndAnglesOnLeaving)
{
    CPlotItem* plot = AddPlot(100);
    Select({plot});
    // One row for each field left, worked in this order on the same plot. The order matters for
    // the angle: 370 stores 360, then 45.5 replaces it, and that last value is the one reloaded at
    // the end. The stored column is a double because the angle keeps its decimals.
    const struct {
        int id;
        const char* typed;
        double stored;
        const char* shown;
        const char* bounds;   // empty: no message
    } cases[] = {
        {ID_OUTLINE_SIZE, "0", 1, "1 px", "1 px and 30 px"},
        {ID_TEXTURE_ANGLE, "370", 360, "360.00°", "0° and 360°"},
        {ID_TEXTURE_ANGLE, "45.5", 45.5, "45.50°", ""},
        {ID_TEXTURE_SCALE, "5", 10, "10%", "10% and 200%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared in each round, so that the check for a send further down cannot be met by an
        // earlier row.
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), wxString::FromUTF8(c.typed));
        user::Tab();
        if (*c.bounds == '\0') {
            EXPECT_TRUE(boxes.messages.empty());
            // an accepted value went with the typing, after the pause
            if (panel->GetCore().GetTimer().IsRunning())
                FireTimer();
        } else {
            ASSERT_EQ(boxes.messages.size(), 1u);
            // The degree sign takes two bytes in UTF-8, so the texts go through FromUTF8;
            // wxString's plain conversion from char depends on the current locale and could garble
            // it.
            EXPECT_EQ(boxes.messages[0], wxString::FromUTF8("A value between ") + wxString::FromUTF8(c.bounds) +
                                             " is required. Replaced with closest value.");
        }
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_FALSE(sent.empty());
        // Picks the getter that belongs to the row's field; whatever that getter returns, the
        // comparison is made in double.
        const double stored = c.id == ID_OUTLINE_SIZE    ? plot->properties.m_outline.GetSize()
                              : c.id == ID_TEXTURE_ANGLE ? plot->properties.m_texture.GetAngle()
                                                         : plot->properties.m_texture.GetScale();
        EXPECT_DOUBLE_EQ(stored, c.stored);
    }
    EXPECT_NE(plot->properties.m_outline.m_flags & CPropertyOutline::FLAG_SIZE, 0u);
    // the next load shows the angle without the degree sign
    panel->UpdateProperties();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.50");
}

TEST_F(PlotPanelTest, DifferingOutlinesStayBlankAndAColourKeepsThem)
{
    CPlotItem* first = AddPlot(100);
    CPlotItem* second = AddPlot(300);
    second->properties.m_outline.SetSize(20);
    Select({first, second});
    ASSERT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "");
    // A name belongs to a single plot, so with two selected the field is closed.
    EXPECT_FALSE(NameField(panel)->IsEnabled());

    MessageBoxes boxes;
    // A blank field stands for differing sizes, not for zero. Were it read as a number on leaving,
    // it would be raised to the lower bound of 1 and written over both the 12 and the 20.
    ClickOn(Field(ID_OUTLINE_SIZE));
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(first->properties.m_outline.GetSize(), 12);
    EXPECT_EQ(second->properties.m_outline.GetSize(), 20);

    TypeInto(Field(ID_FILL_OPACITY), "40");
    FireTimer();
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 40);
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 40);
    // The opacity went to both plots in one record, yet the differing sizes survive, because a
    // value the selection does not share is not written back.
    EXPECT_EQ(second->properties.m_outline.GetSize(), 20);
}

TEST_F(PlotPanelTest, TheLastSectionOnIsRefusedYetSentAndAMixedHeaderSwitchesAllOff)
{
    CPlotItem* first = AddPlot(100);
    CPlotItem* second = AddPlot(300);
    second->properties.m_outline.SetShow(false);
    // The fill is switched off on purpose. Together with the outline above, this leaves the first
    // plot with outline and texture and the second with texture alone, so the texture becomes the
    // last section on once the outline goes.
    for (CPlotItem* plot : {first, second})
        plot->properties.m_fill.SetShow(false);
    Select({first, second});
    ASSERT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_OUTLINE_SIZE)->IsEnabled());

    // the mixed outline, clicked, goes off on both while the texture is on
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    // The show bit has to travel with the new state, as one plot had the outline on and the other
    // off, and both are to take the same value.
    EXPECT_NE(Last<CPlotProperties>().m_outline.m_flags & CPropertyOutline::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_outline.GetShow());
    EXPECT_FALSE(second->properties.m_outline.GetShow());

    // the texture is the last one on: refused, yet sent
    ClickHeaderBox(Section(ID_TEXTURE));
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_CHECKED);
    // A refused click still sends a record, which repeats the state the plots already have. The
    // count goes from 1 to 2 while nothing on the map changes.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(Last<CPlotProperties>().m_texture.GetShow());
    EXPECT_TRUE(first->properties.m_texture.GetShow());
    EXPECT_TRUE(Field(ID_TEXTURE_SCALE)->IsEnabled());
}

TEST_F(PlotPanelTest, PresetsReloadingLockingAndSendingBeforeCreation)
{
    CPlotItem* first = AddPlot(100);
    CPlotItem* second = AddPlot(300);
    first->properties.m_name.SetName("Market");
    second->properties.m_name.SetName("Green");

    // one plot: every bit, its own name
    Select({first});
    CPlotProperties preset;
    preset.m_name.SetName("Preset");
    preset.m_fill.SetOpacity(33);
    // Assigned, not added, so the fill starts with the opacity bit alone. That makes the two paths
    // distinguishable: for one plot the panel widens the word to the reset value, for several it
    // passes the word on as it is.
    preset.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;
    properties->SetFromPreset(&preset, ITEM_PLOT, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1 << 30 | kPlotCode);
    EXPECT_EQ(Last<CPlotProperties>().m_fill.m_flags, PROPERTY_FLAGS_RESET);
    // The message carries the plot's own name in place of "Preset"; since the record for a single
    // plot has its bits set, the preset's name would otherwise overwrite it.
    EXPECT_EQ(Last<CPlotProperties>().m_name.GetName(), "Market");
    EXPECT_EQ(first->properties.m_name.GetName(), "Market");
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 33);

    // several: the preset's bits, no name bit
    sent.clear();
    Select({first, second});
    CPlotProperties several;
    several.m_name.SetName("Preset");
    several.m_fill.SetOpacity(66);
    several.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;
    properties->SetFromPreset(&several, ITEM_PLOT, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CPlotProperties>().m_fill.m_flags, CPropertySolidFill::FLAG_OPACITY);
    // The record may still hold the text "Preset", but with the name bit clear it is not applied,
    // and both plots keep their names.
    EXPECT_EQ(Last<CPlotProperties>().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(second->properties.m_name.GetName(), "Green");
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 66);

    // an equal record: nothing reloaded; locked: every control but Save Preset disabled
    CPlotProperties record = panel->m_properties;
    // ChangeValue alters the text without a text event, so the panel does not learn of it. The odd
    // text serves as a marker: a reload would replace it with the opacity.
    Field(ID_FILL_OPACITY)->ChangeValue("typed, not taken");
    EXPECT_FALSE(panel->SetProperties(record, nullptr, false));
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "typed, not taken");
    // The result tells whether the record was loaded, not whether the lock changed: it is false
    // here although the panel becomes locked.
    EXPECT_FALSE(panel->SetProperties(record, nullptr, true));
    EXPECT_TRUE(panel->m_bLocked);
    EXPECT_FALSE(Field(ID_FILL_OPACITY)->IsEnabled());
    const wxCheckBoxState outline = Section(ID_OUTLINE)->GetCheckState();
    sent.clear();
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), outline) << "a locked header takes no click";
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(panel->FindWindow(12600)->IsEnabled());
    panel->LockProperties(false);
    panel->LockProperties(true);
    EXPECT_FALSE(panel->SetProperties(record, nullptr, true));
    EXPECT_FALSE(Field(ID_FILL_OPACITY)->IsEnabled()) << "locked again";
    sent.clear();
    properties->SetFromPreset(&preset, ITEM_PLOT, false);
    EXPECT_TRUE(sent.empty());
    // A default record differs from the one shown, so this time it is loaded, and the false for
    // the lock opens the controls again.
    EXPECT_TRUE(panel->SetProperties(CPlotProperties(), nullptr, false));
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());

    // a panel not created yet sends nothing
    CPlotPropPanel unmade;
    unmade.SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
    EXPECT_TRUE(sent.empty());
}

TEST_F(PlotPanelTest, APickSetsTheTextureNameAndCategoryAndLeavesItsShow)
{
    CPlotItem* plot = AddPlot(100);
    Select({plot});
    ClickOn(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE));
    PumpFor(30);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 1);
    panel->GetTexturePicker()->ChooseTexture(2, 1);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    // Comparing with bits demands both flags; a test against zero would already pass with one of
    // them.
    EXPECT_EQ(Last<CPlotProperties>().m_texture.m_flags & bits, bits);
    // AddPlot had switched the texture on, and the pick has to leave that as it was.
    EXPECT_TRUE(plot->properties.m_texture.GetShow());
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), 2);
}

} // namespace
