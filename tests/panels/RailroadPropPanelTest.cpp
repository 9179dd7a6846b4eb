// The railroad panel in the frame's properties window on a map with railroads: its ranges and
// messages, the track style samples, the cross-tie controls that follow the style and automatic
// spacing, blank fields of differing values, locking and presets, with the results read from
// the railroads.
#include "PanelDriving.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "controls/LineStyleCombo.h"
#include "items/overland/RailroadItem.h"
#include "panels/overland/RailroadPropPanel.h"

using namespace Gdiplus;

namespace {

// Window ids of the railroad panel's controls. The spacing's caption is not among them;
// SpacingLabel finds it by its text.
enum : int {
    ID_SAVE = 13301,
    ID_STYLE = 13303,
    ID_COLOR = 13304,
    ID_SIZE = 13305,
    ID_OPACITY = 13306,
    ID_SPACING = 13308,
    ID_AUTO = 13309
};

constexpr int kRailroadCode = 21;
// Code for a preset applied to a single railroad: the ordinary code with bit 30 set, 1073741824 +
// 21 = 1073741845.
constexpr int kPresetRailroadCode = 1 << 30 | 21;

// Drives the railroad panel through a selection on the map, or by handing it a record directly.
// Ties gives the state of the three cross-tie controls in one value, so a test can compare them
// together after each change.
class RailroadPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal failure in the base does not end this function by itself, and going on would use
        // properties regardless.
        if (HasFatalFailure())
            return;
        panel = properties->GetRailroadPanel();
    }

    // A railroad in range of every field, of the defaults otherwise.
    CRailroadItem* AddRailroad(float y)
    {
        auto* railroad = static_cast<CRailroadItem*>(Add(ITEM_RAILROAD, RectF(100, y, 300, 40)));
        // Lies within the field's range of 6 to 40, so that a test which does not type a size
        // causes no correction or message for it.
        railroad->properties.m_size = 8;
        return railroad;
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    CLineStyleCombo* Style() { return Control<CLineStyleCombo>(panel, ID_STYLE); }
    wxCheckBox* Auto() { return Control<wxCheckBox>(panel, ID_AUTO); }
    // Searches the direct children by their caption. The text has to match the panel's exactly:
    // Ties uses the result without a check for null.
    wxWindow* SpacingLabel()
    {
        for (wxWindow* child : panel->GetChildren())
            if (child->GetLabel() == "Crosstie Spacing")
                return child;
        return nullptr;
    }
    // The user's pick of a style (the drop-down list itself is not driven).
    void PickStyle(int entry)
    {
        // Setting the selection in code sends no event, so the combo event follows by hand. Both
        // halves are needed: the selection for what the control shows, the event for the panel to
        // react.
        Style()->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, ID_STYLE);
        event.SetEventObject(Style());
        event.SetInt(entry);
        Style()->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // Whether the spacing field, its label and the Auto box are enabled, in that order.
    std::vector<bool> Ties() { return {Field(ID_SPACING)->IsEnabled(), SpacingLabel()->IsEnabled(), Auto()->IsEnabled()}; }
    // Sends what is waiting without the pause. The assertion leaves this helper only, so the
    // caller's own count of sends still matters.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }

    CRailroadPropPanel* panel = nullptr;
};

TEST_F(RailroadPanelTest, LeavingAFieldTakesTheNearerBoundWithTheMessage)
{
    CRailroadItem* railroad = AddRailroad(100);
    railroad->properties.m_opacity = 80;
    // With automatic spacing on, the spacing field would be disabled and the last two rows could
    // not be typed.
    railroad->properties.m_autoSpacing = false;
    railroad->properties.m_crossTieSpacing = 30;
    Select({railroad});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    MaybeScreenshot("railroad-panel");
    ASSERT_EQ(Field(ID_SIZE)->GetValue(), "8 px");
    ASSERT_TRUE(Field(ID_SPACING)->IsEnabled());

    // The typed texts take different ways to a bound. 5 is below 6 from the first key, while 150
    // passes through 15, which is in range and can leave a send waiting. Empty and "abc" have no
    // number and take the lower bound.
    const struct {
        int id;
        const char* typed;
        int stored;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_SIZE, "5", 6, "6 px", "6 px and 40 px"},
        {ID_OPACITY, "150", 100, "100%", "10% and 100%"},
        {ID_SPACING, "", 10, "10 px", "10 px and 100 px"},   // emptied while its value was uniform
        {ID_SPACING, "abc", 10, "10 px", "10 px and 100 px"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // Both spacing rows end at 10, so the stored value is put back to 30 each time. Otherwise
        // the second one would arrive at the value already stored, and its expected send would not
        // be a change.
        if (c.id == ID_SPACING) {
            railroad->properties.m_crossTieSpacing = 30;
            Select({railroad});
        }
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        EXPECT_TRUE(sent.empty()) << "nothing taken while typing";
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.messages[0],
                  wxString("A value between ") + c.bounds + " is required. Replaced with closest value.");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        // For 150 this also shows that the waiting 15 was dropped in favour of the corrected 100.
        ASSERT_EQ(sent.size(), 1u) << "sent once, at once";
        EXPECT_EQ(sent[0].code, kRailroadCode);
        EXPECT_EQ(sent[0].indices, std::vector<int>{railroad->GetItemID()});
        const int stored = c.id == ID_SIZE      ? railroad->properties.m_size
                           : c.id == ID_OPACITY ? railroad->properties.m_opacity
                                                : railroad->properties.m_crossTieSpacing;
        EXPECT_EQ(stored, c.stored);
    }

    // the current value typed in another form is only rewritten
    sent.clear();
    MessageBoxes boxes;
    // The first row left 6 stored. The zeros are out of range, and with the last digit the text
    // reads as 6, the same value, so leaving only restores the form with the unit.
    TypeInto(Field(ID_SIZE), "0006");
    user::Tab();
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "6 px");
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(sent.empty());

    // an in-range value waits for the timer and leaves once
    TypeInto(Field(ID_SIZE), "12");
    // The 1 is below the range and is not taken; 12 is, but it has to wait for the pause.
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CRailroadProperties>().m_size, 12);
    EXPECT_NE(Last<CRailroadProperties>().m_flags & CRailroadProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(railroad->properties.m_size, 12);
}

TEST_F(RailroadPanelTest, TheSubwayStyleDisablesTheTieControlsAndAnotherRestoresThemByAutoSpacing)
{
    // a new panel shows the defaults' style and automatic spacing
    auto* fresh = new CRailroadPropPanel();
    ASSERT_TRUE(fresh->Create(properties, wxID_ANY));
    EXPECT_EQ(dynamic_cast<CLineStyleCombo*>(fresh->FindWindow(ID_STYLE))->GetSelection(), 0);
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(fresh->FindWindow(ID_AUTO))->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_FALSE(fresh->FindWindow(ID_SPACING)->IsEnabled());
    fresh->Destroy();

    CRailroadItem* railroad = AddRailroad(100);
    Select({railroad});
    // Seven entries, numbered 0 to 6; the first and last names fix both ends of the list.
    ASSERT_EQ(Style()->GetCount(), 7u);
    EXPECT_EQ(Style()->GetLinesType(), CLineStyleCombo::LINES_TYPE_RAILROAD);
    EXPECT_EQ(Style()->GetString(0), "RRSingle");
    EXPECT_EQ(Style()->GetString(6), "RRSubway");
    EXPECT_EQ(Style()->GetSelection(), 0);
    EXPECT_EQ(Auto()->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(Ties(), (std::vector<bool>{false, false, true})) << "automatic spacing";

    // The style constant is passed as the list position, so this also requires that the list keeps
    // the order of the constants.
    PickStyle(RAILROAD_STYLE_SUBWAY);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CRailroadProperties>().m_style, RAILROAD_STYLE_SUBWAY);
    EXPECT_EQ(railroad->properties.m_style, RAILROAD_STYLE_SUBWAY);
    // This style has no use for cross-tie settings in the panel, so even the Auto box closes,
    // unlike with automatic spacing alone.
    EXPECT_EQ(Ties(), (std::vector<bool>{false, false, false}));

    PickStyle(RAILROAD_STYLE_DARK_STREET);
    EXPECT_EQ(railroad->properties.m_style, RAILROAD_STYLE_DARK_STREET);
    // The Auto box opens again but the spacing does not: automatic spacing stayed on while the
    // other style was chosen.
    EXPECT_EQ(Ties(), (std::vector<bool>{false, false, true}));

    // clearing Auto opens the spacing, ticking it closes it again
    sent.clear();
    ClickAt(Auto(), wxPoint(8, Auto()->GetClientSize().y / 2));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(railroad->properties.m_autoSpacing);
    EXPECT_NE(Last<CRailroadProperties>().m_flags & CRailroadProperties::FLAG_AUTO_SPACING, 0u);
    EXPECT_EQ(Ties(), (std::vector<bool>{true, true, true}));
    ClickAt(Auto(), wxPoint(8, Auto()->GetClientSize().y / 2));
    PumpFor(30);
    EXPECT_TRUE(railroad->properties.m_autoSpacing);
    EXPECT_EQ(Ties(), (std::vector<bool>{false, false, true}));
}

TEST_F(RailroadPanelTest, DifferingValuesShowBlankAndTakeWhatIsTypedOrPicked)
{
    CRailroadItem* first = AddRailroad(100);
    CRailroadItem* second = AddRailroad(300);
    first->properties.m_autoSpacing = true;
    second->properties.m_autoSpacing = false;
    // Style, colour and automatic spacing differ, but the spacing is the same in both, so its
    // field shows a number while the others have no common value to show.
    first->properties.m_crossTieSpacing = second->properties.m_crossTieSpacing = 20;
    first->properties.m_style = RAILROAD_STYLE_MULTI;
    second->properties.m_style = RAILROAD_STYLE_LIGHT_STREET;
    first->properties.m_color = Color(255, 200, 30, 30);
    second->properties.m_color = Color(255, 30, 30, 200);
    Select({first, second});

    // the Auto box undetermined, yet the spacing is open to typing
    EXPECT_EQ(Auto()->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(Ties(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Field(ID_SPACING)->GetValue(), "20 px");
    EXPECT_TRUE(Style()->HasNoSelection());
    EXPECT_EQ(panel->m_properties.m_flags & CRailroadProperties::FLAG_COLOR, 0u);

    TypeInto(Field(ID_SPACING), "35");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    const auto bits = Last<CRailroadProperties>().m_flags;
    EXPECT_NE(bits & CRailroadProperties::FLAG_CROSS_TIE_SPACING, 0u);
    // One mask covers the three values that differ. If one of their bits were set, the value held
    // in the panel would be written over both railroads.
    EXPECT_EQ(bits & (CRailroadProperties::FLAG_AUTO_SPACING | CRailroadProperties::FLAG_STYLE |
                      CRailroadProperties::FLAG_COLOR),
              0u);
    EXPECT_EQ(first->properties.m_crossTieSpacing, 35);
    EXPECT_EQ(second->properties.m_crossTieSpacing, 35);
    EXPECT_TRUE(first->properties.m_autoSpacing);
    EXPECT_FALSE(second->properties.m_autoSpacing);
    EXPECT_EQ(second->properties.m_style, RAILROAD_STYLE_LIGHT_STREET);

    // a click on the undetermined box ticks or clears it, never leaves it undetermined
    ClickAt(Auto(), wxPoint(8, Auto()->GetClientSize().y / 2));
    PumpFor(30);
    ASSERT_NE(Auto()->Get3StateValue(), wxCHK_UNDETERMINED);
    // Which state the click leads to is left open; the railroads and the spacing field are checked
    // against whatever the box shows.
    const bool automatic = Auto()->Get3StateValue() == wxCHK_CHECKED;
    EXPECT_EQ(first->properties.m_autoSpacing, automatic);
    EXPECT_EQ(second->properties.m_autoSpacing, automatic);
    EXPECT_EQ(Field(ID_SPACING)->IsEnabled(), !automatic);
    sent.clear();

    // any colour picked is stored opaque for both
    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0x40204060);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    // The colour chosen has 0x40 in its top byte, the alpha. It comes back as 0xFF with the other
    // three bytes, 20 40 60, unchanged.
    EXPECT_EQ(first->properties.m_color.GetValue(), 0xFF204060u);
    EXPECT_EQ(second->properties.m_color.GetValue(), 0xFF204060u);
    EXPECT_EQ(second->properties.m_crossTieSpacing, 35);
}

TEST_F(RailroadPanelTest, TheHiddenSizeOfTwoDifferingRailroadsReachesBoth)
{
    CRailroadItem* first = AddRailroad(100);
    CRailroadItem* second = AddRailroad(300);
    first->properties.m_size = 8;
    second->properties.m_size = 12;
    first->properties.m_color = Color(255, 200, 30, 30);
    second->properties.m_color = Color(255, 30, 30, 200);
    Select({first, second});
    ASSERT_EQ(Field(ID_SIZE)->GetValue(), "");
    // The field is blank, but the record behind it still holds a number from one of the railroads.
    // Which one is left open, so the test reads it instead of assuming it.
    const int hidden = panel->m_properties.m_size;
    ASSERT_TRUE(hidden == 8 || hidden == 12);

    // passing through the blank field takes nothing
    MessageBoxes boxes;
    ClickOn(Field(ID_SIZE));
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(sent.empty());

    // Typing exactly the number held in the record still has to count as an edit: it equals one
    // railroad's size but not the other's. A plain comparison with the record would drop it and
    // leave the two sizes different.
    TypeInto(Field(ID_SIZE), wxString::Format("%d", hidden));
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(first->properties.m_size, hidden);
    EXPECT_EQ(second->properties.m_size, hidden);
    EXPECT_EQ(first->properties.m_color.GetValue(), Color(255, 200, 30, 30).GetValue());
    EXPECT_EQ(second->properties.m_color.GetValue(), Color(255, 30, 30, 200).GetValue());
}

TEST_F(RailroadPanelTest, LockingDisablesTheSevenEditingControlsAndEqualRecordsOnlyLockAgain)
{
    CRailroadProperties record;
    record.m_autoSpacing = false;
    // Clears the name bit, the state a selection of several railroads gives, so that unlocking can
    // be seen to leave the name field closed.
    record.m_name.ClearFlag(CPropertyName::FLAG_NAME);
    std::vector<int> ids{4, 9};
    // The record goes straight to the panel, so the ids 4 and 9 need no railroads behind them; the
    // panel only has to keep the list.
    EXPECT_TRUE(panel->SetProperties(record, &ids, true));
    EXPECT_EQ(panel->m_indices, ids);
    wxWindow* const editing[] = {NameField(panel), Style(), panel->FindWindow(ID_COLOR), Field(ID_SIZE),
                                 Field(ID_OPACITY), Field(ID_SPACING), Auto()};
    for (wxWindow* control : editing)
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    EXPECT_TRUE(SpacingLabel()->IsEnabled()) << "the label is left as it was";

    // unlocking: the name stays disabled while its bit is clear, the rest follows the record
    panel->LockProperties(false);
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    // The record has automatic spacing off, which is why the spacing opens as well once the lock
    // is gone.
    EXPECT_EQ(Ties(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Style()->IsEnabled());

    // the same record is not reloaded, but a lock is applied again
    Field(ID_OPACITY)->ChangeValue("typed, not taken");
    EXPECT_FALSE(panel->SetProperties(record, nullptr, false));
    EXPECT_FALSE(panel->SetProperties(record, nullptr, true));
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "typed, not taken");
    EXPECT_FALSE(Field(ID_OPACITY)->IsEnabled());
    EXPECT_FALSE(Auto()->IsEnabled());
    // a record differing in its flag word alone is taken
    panel->LockProperties(false);
    CRailroadProperties fewer = record;
    // The cast widens the flag before it is inverted, so the mask has ones in the upper half of a
    // 64-bit word too and clears the size bit alone.
    fewer.m_flags &= ~(unsigned long long)CRailroadProperties::FLAG_SIZE;
    EXPECT_TRUE(panel->SetProperties(fewer, nullptr, false));
    // The number in the record is the same as before; the cleared bit alone turns the field blank.
    // The opacity below reads 100% again, which shows that the marker was overwritten by a real
    // load.
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "100%");

    // the Save Preset image has no greyed form of its own
    panel->SetUISize(UI_SIZE_MEDIUM);
    auto* save = Control<wxBitmapButton>(panel, ID_SAVE);
    // Confirms that the button has an image at all, without which the absence of a disabled one
    // would prove nothing.
    EXPECT_TRUE(save->GetBitmapLabel().IsOk());
    EXPECT_FALSE(save->GetBitmapDisabled().IsOk());
}

TEST_F(RailroadPanelTest, PresetsNeverRename)
{
    CRailroadItem* first = AddRailroad(100);
    CRailroadItem* second = AddRailroad(300);
    first->properties.m_name.SetName("Coast Line");
    second->properties.m_name.SetName("Ore Spur");

    // one railroad: every bit set, the name kept and shown
    Select({first});
    CRailroadProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_size = 20;
    preset.m_style = RAILROAD_STYLE_NARROW_MULTI;
    // Only the size is flagged although a style is set too. For one railroad the panel sets the
    // whole word to the reset value, so the preset's own selection of bits does not limit what is
    // applied.
    preset.m_flags = CRailroadProperties::FLAG_SIZE;
    properties->SetFromPreset(&preset, ITEM_RAILROAD, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kPresetRailroadCode);
    EXPECT_EQ(Last<CRailroadProperties>().m_flags, CItemProperties::MAIN_FLAGS_RESET);
    EXPECT_EQ(first->properties.m_name.GetName(), "Coast Line");
    EXPECT_EQ(first->properties.m_size, 20);
    // The panel shows the preset's size at once, without the railroad being selected again.
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "20 px");
    EXPECT_TRUE(NameField(panel)->IsEnabled());
    EXPECT_EQ(NameField(panel)->GetValue(), "Coast Line");

    // several: the preset's own bits, the name bit clear
    sent.clear();
    Select({first, second});
    CRailroadProperties several;
    several.m_name.SetName("Preset name");
    several.m_opacity = 40;
    several.m_flags = CRailroadProperties::FLAG_OPACITY;
    properties->SetFromPreset(&several, ITEM_RAILROAD, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CRailroadProperties>().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    // With several selected the word passes through unchanged, so only the opacity is applied and
    // the railroads keep their other values.
    EXPECT_EQ(Last<CRailroadProperties>().m_flags, CRailroadProperties::FLAG_OPACITY);
    EXPECT_EQ(first->properties.m_name.GetName(), "Coast Line");
    EXPECT_EQ(second->properties.m_name.GetName(), "Ore Spur");
    EXPECT_EQ(second->properties.m_opacity, 40);
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_EQ(NameField(panel)->GetValue(), "");

    // locked: refused
    sent.clear();
    second->LockProperties(true);
    Select({second});
    ASSERT_TRUE(panel->m_bLocked);
    // Reuses the earlier preset, now with false because a single railroad is selected. The lock
    // alone has to stop it.
    properties->SetFromPreset(&several, ITEM_RAILROAD, false);
    EXPECT_TRUE(sent.empty());
}

} // namespace
