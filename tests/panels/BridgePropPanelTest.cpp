// The bridge panel in the frame's properties window on a map with bridges: its controls, the
// width shown only where it stands for the whole selection, the debounce and range checks, the
// sections with their dependent boxes, the tool flag, locking and the two texture pickers.
#include "PanelDriving.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "controls/SliderFrame.h"
#include "items/city/BridgeItem.h"
#include "panels/city/BridgePropPanel.h"
#include "dialogs/edit/TexturePickerDlg.h"

using namespace Gdiplus;

namespace {

// The tests find controls by these window ids, so the numbers have to match the ones the panel
// gives its controls. Ids needed in a single place, such as 9310 or 9329, are written there as
// plain numbers.
enum : int {
    ID_WIDTH = 9303,
    ID_COLOR = 9304,
    ID_SHADE = 9305,
    ID_TEXTURE = 9306,
    ID_TEXTURE_SAMPLE = 9307,
    ID_TEXTURE_ANGLE = 9309,
    ID_PLANKS = 9313,
    ID_PLANKS_COLOR = 9314,
    ID_PLANKS_WIDTH = 9315,
    ID_PLANKS_AUTO = 9316,
    ID_RAILING = 9317,
    ID_RAILING_SIZE = 9319,
    ID_RAILING_TEXTURE_SHOW = 9320,
    ID_RAILING_TEXTURE_SAMPLE = 9321,
    ID_RAILING_TEXTURE_COLOR = 9322,
    ID_POSTS = 9327,
    ID_POSTS_SIZE = 9330,
    ID_POSTS_OUTLINE_SHOW = 9331,
    ID_POSTS_OUTLINE_COLOR = 9332
};

// The code a sent record is expected to carry when it comes from this panel.
constexpr int kBridgeCode = 27;

class BridgePanelTest : public PanelMapFixture
{
protected:
    // A fatal failure in the base SetUp() returns from that function alone, so it is checked here
    // before properties is used.
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetBridgePanel();
    }

    // The width goes into the record and is also the single path start width, so the two agree
    // from the start. The width tests read it back through GetItemProperties(), not straight from
    // the record.
    CBridgeItem* AddBridge(float y, int width = 20)
    {
        auto* bridge = static_cast<CBridgeItem*>(Add(ITEM_BRIDGE, RectF(100, y, 300, 40)));
        bridge->properties.m_size = width;
        bridge->SetPathStartWidths({width});
        return bridge;
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    // Runs the waiting send at once instead of sitting out the pause. The check comes first,
    // because calling Notify() on a stopped timer would hide that the typing had scheduled
    // nothing.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Setting a check box from code raises no event in wxWidgets, so the state is set first and
    // the event a user's click would raise is then built and handed to the box. The handler thus
    // finds the box already in its new state.
    void Click(int id, bool checked)
    {
        wxCheckBox* box = Box(id);
        box->Set3StateValue(checked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(checked ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }

    CBridgePropPanel* panel = nullptr;
};

TEST_F(BridgePanelTest, ControlsCarryTheirIdsCaptionsAndRanges)
{
    // The limits are read from the slider in each field's popup, and the units from the field
    // itself. They go through FromUTF8 because the degree sign is more than one byte.
    const struct {
        int id;
        int min;
        int max;
        const char* units;
    } fields[] = {{9303, 10, 200, "px"}, {9309, 0, 360, "°"}, {9310, 10, 200, "%"}, {9315, 4, 40, "px"},
                  {9319, 2, 30, "px"},   {9323, 0, 360, "°"}, {9324, 10, 200, "%"}, {9330, 4, 20, "px"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        wxComboSlider* field = Field(f.id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMin(), f.min);
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMax(), f.max);
        EXPECT_EQ(field->GetUnits(), wxString::FromUTF8(f.units));
    }
    const struct {
        int id;
        const char* caption;
    } labelled[] = {{9305, "Shade"},  {9306, "Texture"}, {9311, "Blend"}, {9313, "Planks"}, {9316, "Auto"},
                    {9317, "Railing"}, {9320, "Show"},   {9325, "Blend"}, {9327, "Posts"},  {9331, "Show"}};
    for (const auto& l : labelled) {
        SCOPED_TRACE(l.caption);
        ASSERT_NE(panel->FindWindow(l.id), nullptr);
        EXPECT_EQ(panel->FindWindow(l.id)->GetLabel(), l.caption);
    }
    auto* shape = Control<wxChoice>(panel, 9329);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetString(0), "Square");
    EXPECT_EQ(shape->GetString(1), "Circle");
    EXPECT_EQ(Control<wxChoice>(panel, 9326)->GetString(2), "Alpha");
    // These boxes need the third state to show a selection whose items differ, as the shade and
    // the two "Show" boxes do in later tests.
    for (int id : {ID_SHADE, ID_PLANKS_AUTO, ID_RAILING_TEXTURE_SHOW, ID_POSTS_OUTLINE_SHOW})
        EXPECT_TRUE(Box(id)->Is3State());
    // the seven colour buttons take the temperature
    properties->SetAppColorTemp(APP_COLOR_WARM);
    // The whole id range is walked and the buttons are counted, since the loop by itself would
    // also pass if it found no colour button.
    int buttons = 0;
    for (int id = 9300; id <= 9332; ++id)
        if (auto* colour = Control<wxColourPickerInvalidCtrl>(panel, id)) {
            ++buttons;
            EXPECT_EQ(colour->GetAppColorTemp(), APP_COLOR_WARM);
        }
    EXPECT_EQ(buttons, 7);
}

// Two bridges of 20 and 40 share no width, so the field is blank. An edit of another property must
// not carry a width to them, while a typed width must reach both.
TEST_F(BridgePanelTest, DifferingWidthsStayBlankUntilTyped)
{
    CBridgeItem* narrow = AddBridge(100, 20);
    CBridgeItem* wide = AddBridge(300, 40);
    for (CBridgeItem* bridge : {narrow, wide})
        bridge->properties.m_planksShow = bridge->properties.m_railingShow = true;
    Select({narrow, wide});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("bridge-panel");
    EXPECT_EQ(Field(ID_WIDTH)->GetValue(), "");

    // a colour goes without the width: both keep theirs
    DialogScript palette([](wxDialog* dialog) {
        // The script answers the modal dialog that the click opens. The value is ARGB: opaque, red
        // 60, green 40, blue 20 in hexadecimal.
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF604020);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kBridgeCode);
    // The record is sent whole, and its flags tell which values count. With the size flag clear,
    // the bridges take the new colour and stay at 20 and 40.
    EXPECT_EQ(Last<CBridgeProperties>().m_flags & CBridgeProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(narrow->properties.m_color.GetValue(), 0xFF604020u);
    EXPECT_EQ(wide->properties.m_color.GetValue(), 0xFF604020u);
    EXPECT_EQ(narrow->GetItemProperties().m_size, 20);
    EXPECT_EQ(wide->GetItemProperties().m_size, 40);

    // Typing gives the blank field a value that stands for both bridges, so this time the flag is
    // set and 20 and 40 both become 30.
    TypeInto(Field(ID_WIDTH), "30");
    FireTimer();
    EXPECT_NE(Last<CBridgeProperties>().m_flags & CBridgeProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(narrow->GetItemProperties().m_size, 30);
    EXPECT_EQ(wide->GetItemProperties().m_size, 30);
}

// Each case types a value and leaves the field with Tab. A number out of range is pulled to the
// nearest bound with a message, and text that is no number becomes 0 without one.
TEST_F(BridgePanelTest, RangesOnLeaving)
{
    CBridgeItem* bridge = AddBridge(100);
    bridge->properties.m_texture.SetShow(true);
    Select({bridge});
    ASSERT_EQ(Field(ID_WIDTH)->GetValue(), "20 px") << "one bridge of one width";
    // For example, 400 typed as an angle is stored as 360, shown as "360.00°", and brings up one
    // message naming 0° and 360°. Widths are shown whole, angles with two decimals.
    const struct {
        int id;
        const char* typed;
        double stored;
        const char* shown;
        const char* bounds;   // empty: no message
    } cases[] = {
        {ID_WIDTH, "5", 10, "10 px", "10 px and 200 px"},
        {ID_TEXTURE_ANGLE, "400", 360, "360.00°", "0° and 360°"},
        {ID_TEXTURE_ANGLE, "-1", 0, "0.00°", "0° and 360°"},
        {ID_TEXTURE_ANGLE, "20", 20, "20.00°", ""},
        {ID_TEXTURE_ANGLE, "abc", 0, "0.00°", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so that the later check for a sent record can't be met by the
        // case before. The message catcher is new in each round for the same reason.
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        if (*c.bounds == '\0') {
            // The timer may or may not still be waiting once the field has been left, so it is
            // fired only if it runs.
            EXPECT_TRUE(boxes.messages.empty());
            // an accepted value went with the typing, after the pause
            if (panel->GetCore().GetTimer().IsRunning())
                FireTimer();
        } else {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.captions[0], "Veltrana");
            EXPECT_EQ(boxes.messages[0], wxString::FromUTF8("A value between ") + wxString::FromUTF8(c.bounds) +
                                             " is required. Replaced with closest value.");
        }
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_FALSE(sent.empty());
        // The width is taken from the last record sent, the angle from the bridge itself, which
        // also shows that the edit arrived there.
        const double stored =
            c.id == ID_WIDTH ? Last<CBridgeProperties>().m_size : bridge->properties.m_texture.GetAngle();
        EXPECT_DOUBLE_EQ(stored, c.stored);
    }
    // The last case edited an angle, yet the size flag is set: a single bridge has one width, so
    // it goes along with other edits, unlike in the selection of two differing bridges.
    EXPECT_NE(Last<CBridgeProperties>().m_flags & CBridgeProperties::FLAG_SIZE, 0u);
}

// The posts and the railing each have a size of their own. The railing starts at 6, so a post size
// of 12 that went to the wrong member would show.
TEST_F(BridgePanelTest, APostSizeWaitsForThePauseAndLeavesTheRailing)
{
    CBridgeItem* bridge = AddBridge(100);
    bridge->properties.m_postsShow = true;
    bridge->properties.m_railingWidth = 6;
    Select({bridge});
    TypeInto(Field(ID_POSTS_SIZE), "12");
    // Typing alone sends nothing; the single record goes when the timer fires.
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bridge->properties.m_postsWidth, 12);
    EXPECT_EQ(bridge->properties.m_railingWidth, 6);
    // Masking leaves this one bit, so the expected value is the flag itself, whatever else is set
    // in the panel's record.
    EXPECT_EQ(panel->m_properties.m_flags & CBridgeProperties::FLAG_POSTS_WIDTH,
              (unsigned long long)CBridgeProperties::FLAG_POSTS_WIDTH);
}

// The steps build on each other: each header click starts from the state the previous one left, so
// their order matters.
TEST_F(BridgePanelTest, SectionsAndTheirDependentBoxes)
{
    CBridgeItem* first = AddBridge(100);
    CBridgeItem* second = AddBridge(300);
    // Planks on for one bridge and off for the other make the section undetermined. "Auto" is on
    // for both, so it stays determined and holds the width field disabled.
    first->properties.m_planksShow = true;
    first->properties.m_planksAutoWidth = second->properties.m_planksAutoWidth = true;
    second->properties.m_planksShow = false;
    for (CBridgeItem* bridge : {first, second})
        bridge->properties.m_railingShow = false;
    first->properties.m_railingTexture.SetShow(true);
    second->properties.m_railingTexture.SetShow(false);
    Select({first, second});
    ASSERT_EQ(Section(ID_PLANKS)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_PLANKS_WIDTH)->IsEnabled());

    // the undetermined planks, clicked, go off on both with their controls
    ClickHeaderBox(Section(ID_PLANKS));
    EXPECT_EQ(Section(ID_PLANKS)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(Last<CBridgeProperties>().m_flags & CBridgeProperties::FLAG_PLANKS_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_planksShow);
    for (int id : {ID_PLANKS_COLOR, ID_PLANKS_WIDTH, ID_PLANKS_AUTO})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;

    // on again: "Auto" checked keeps the plank width disabled; unchecked sends false
    ClickHeaderBox(Section(ID_PLANKS));
    EXPECT_EQ(Box(ID_PLANKS_AUTO)->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_FALSE(Field(ID_PLANKS_WIDTH)->IsEnabled());
    // The plank width is enabled when its section is on and "Auto" is off, and this click meets
    // the second condition.
    Click(ID_PLANKS_AUTO, false);
    EXPECT_TRUE(Field(ID_PLANKS_WIDTH)->IsEnabled());
    EXPECT_NE(Last<CBridgeProperties>().m_flags & CBridgeProperties::FLAG_PLANKS_AUTO_WIDTH, 0u);
    EXPECT_FALSE(Last<CBridgeProperties>().m_planksAutoWidth);
    EXPECT_FALSE(second->properties.m_planksAutoWidth);

    // the railing on, its texture's show mixed: "Show" undetermined, its controls off
    ClickHeaderBox(Section(ID_RAILING));
    // The railing was off on both bridges, so one click turns it on for both. Its size field is
    // enabled with the section, while the texture colour also depends on "Show".
    EXPECT_EQ(Section(ID_RAILING)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(second->properties.m_railingShow);
    EXPECT_TRUE(Field(ID_RAILING_SIZE)->IsEnabled());
    EXPECT_EQ(Box(ID_RAILING_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Control<wxColourPickerInvalidCtrl>(panel, ID_RAILING_TEXTURE_COLOR)->IsEnabled());

    // the posts on: the outline colour follows its undetermined box, off
    first->properties.m_postsShowOutline = true;
    second->properties.m_postsShowOutline = false;
    // The outline values were written straight into the items, so the bridges are selected again
    // for the panel to load them.
    Select({first, second});
    ASSERT_EQ(Box(ID_POSTS_OUTLINE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    ClickHeaderBox(Section(ID_POSTS));
    EXPECT_EQ(Section(ID_POSTS)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(Field(ID_POSTS_SIZE)->IsEnabled());
    EXPECT_FALSE(Control<wxColourPickerInvalidCtrl>(panel, ID_POSTS_OUTLINE_COLOR)->IsEnabled());
}

// SetProperties() returns whether it loaded the record. The calls below differ from one another in
// a single respect, to show what counts as a change.
TEST_F(BridgePanelTest, TheToolFlagAloneReloadsAndOnlyLockingTouchesTheTopBlock)
{
    CBridgeProperties record;
    record.m_size = 24;
    EXPECT_TRUE(panel->SetProperties(record, false, nullptr, false));
    // The record holds 24, but neither the tool flag nor m_bShowSize is set, so the field is
    // blank. Repeating the same call then returns false.
    EXPECT_EQ(Field(ID_WIDTH)->GetValue(), "");
    EXPECT_FALSE(panel->SetProperties(record, false, nullptr, false));
    EXPECT_TRUE(panel->SetProperties(record, true, nullptr, false)) << "only the tool flag differs";
    EXPECT_EQ(Field(ID_WIDTH)->GetValue(), "24 px");
    // With m_bShowSize set in the record, the width stays visible although the tool flag is off
    // again.
    record.m_bShowSize = true;
    EXPECT_TRUE(panel->SetProperties(record, false, nullptr, false));
    EXPECT_EQ(Field(ID_WIDTH)->GetValue(), "24 px") << "the document's tool record";

    // a mixed selection, locked then released: the top block comes back all the same
    CBridgeItem* first = AddBridge(100, 20);
    CBridgeItem* second = AddBridge(300, 40);
    first->properties.m_shadowing = true;
    Select({first, second});
    EXPECT_EQ(Box(ID_SHADE)->Get3StateValue(), wxCHK_UNDETERMINED);
    panel->LockProperties(true);
    for (int id : {ID_WIDTH, ID_COLOR, ID_SHADE, ID_PLANKS_WIDTH})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    // The plank width is missing from the list below because unlocking is not enough to enable it:
    // it also depends on its section and on "Auto".
    panel->LockProperties(false);
    for (int id : {ID_WIDTH, ID_COLOR, ID_SHADE})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
}

TEST_F(BridgePanelTest, ARailingPickChangesOnlyTheRailingTexture)
{
    CBridgeItem* bridge = AddBridge(100);
    bridge->properties.m_railingShow = true;
    bridge->properties.m_railingTexture.SetShow(true);
    bridge->properties.m_texture.SetShow(true);
    Select({bridge});
    // A copy taken before the pick. The deck texture in the sent record must still equal it, flags
    // included if the comparison covers them.
    const CPropertyTexture deck = panel->m_properties.m_texture;
    const int deckSample = Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture();
    panel->GetRailingTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    // Comparing with both bits, not just with nonzero, demands that the name and the category are
    // flagged together.
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    EXPECT_EQ(Last<CBridgeProperties>().m_railingTexture.m_flags & bits, bits);
    EXPECT_TRUE(Last<CBridgeProperties>().m_texture == deck);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_RAILING_TEXTURE_SAMPLE)->GetCurrentTexture(), 1);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), deckSample);
}

} // namespace
