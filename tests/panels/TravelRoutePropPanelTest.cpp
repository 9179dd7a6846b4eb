// The travel route panel in the frame's properties window on a map with travel routes: its one
// cap choice and cap size bit, the defaults a new panel shows, leaving a field with an in-range
// value, presets and locking, with the results read from the routes.
#include <wx/choice.h>

#include "PanelDriving.h"
#include "controls/LineStyleCombo.h"
#include "items/overland/SearouteItem.h"
#include "panels/overland/TravelRoutePropPanel.h"

using namespace Gdiplus;

namespace {

// Drives the travel route panel by typing, tabbing and picking, then checks both the records sent
// and the routes they were meant for. A test adds its routes first and then selects them, since
// the panel takes its values at selection. Picks, presets and corrected values arrive in sent at
// once, while typed values wait until FireTimer runs the timer by hand. The list sent keeps
// growing, so tests clear it before a step whose sends they count.
enum : int {
    ID_SAVE = 15501,
    ID_COLOR = 15503,
    ID_SIZE = 15504,
    ID_OPACITY = 15505,
    ID_CAP_SIZE = 15506,
    ID_END_CAP = 15507,
    ID_STYLE = 15508
};

// The full code expected with an ordinary edit; a preset adds bit 30 to it.
constexpr int kRouteCode = 8;
// The bits that stand for values (0x1 and 0x2 stand for none).
constexpr unsigned long long kValueBits = 0xFC;

// Keeps no state of its own but the panel pointer; the map, the selection and the list of sends
// come from the base fixture.
class TravelRoutePanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A failed ASSERT in the base only returns from the base's SetUp, so without this test the
        // code would go on with a half-built frame.
        if (HasFatalFailure())
            return;
        panel = properties->GetTravelroutePanel();
    }

    CSearouteItem* AddRoute(float y)
    {
        auto* route = static_cast<CSearouteItem*>(Add(ITEM_TRAVEL_ROUTE, RectF(100, y, 300, 40)));
        // A known start within the range of 1 to 3, which the tests rely on when they expect "2"
        // or type the too large 4.
        route->properties.m_capSize = 2;
        return route;
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxChoice* EndCap() { return Control<wxChoice>(panel, ID_END_CAP); }
    void Pick(int id, int entry)
    {
        wxWindow* window = panel->FindWindow(id);
        // Setting the selection from code raises no event, so the one a user's pick would raise is
        // built and sent below. The style is a combo box and needs another event type than the
        // choice.
        dynamic_cast<wxItemContainerImmutable*>(window)->SetSelection(entry);
        wxCommandEvent event(id == ID_STYLE ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(entry);
        window->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    void FireTimer()
    {
        // Shows that the typing really armed the timer; calling Notify alone would send even if it
        // had not.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }

    CTravelroutePropPanel* panel = nullptr;
};

TEST_F(TravelRoutePanelTest, ANewPanelShowsTheDefaultStyleAndEndCap)
{
    // The frame's own panel already has controls with these ids, so every lookup below starts from
    // the new panel.
    auto* fresh = new CTravelroutePropPanel();
    ASSERT_TRUE(fresh->Create(properties, wxID_ANY));
    const CSearouteProperties defaults;
    auto* style = dynamic_cast<CLineStyleCombo*>(fresh->FindWindow(ID_STYLE));
    auto* cap = dynamic_cast<wxChoice*>(fresh->FindWindow(ID_END_CAP));
    ASSERT_NE(style, nullptr);
    ASSERT_NE(cap, nullptr);
    // The entry index is the enum value, so the order of the entries must follow the enum. Pick
    // relies on this too when it is given a cap constant.
    EXPECT_EQ(style->GetSelection(), int(defaults.m_lineStyle));
    EXPECT_FALSE(style->HasNoSelection());
    EXPECT_EQ(cap->GetSelection(), int(defaults.m_endCap));
    ASSERT_EQ(cap->GetCount(), 6u);
    EXPECT_EQ(cap->GetString(5), "None");
    // No record has been set yet: number fields stay blank while the style and cap choices already
    // show their defaults.
    EXPECT_EQ(dynamic_cast<wxComboSlider*>(fresh->FindWindow(ID_SIZE))->GetValue(), "");
    // The parent window owns the panel and would keep it, with its duplicate ids, until the window
    // itself goes.
    fresh->Destroy();
}

TEST_F(TravelRoutePanelTest, TheCapSizeClampsWithItsOwnBitAndLeavingStoresAnInRangeValue)
{
    CSearouteItem* route = AddRoute(100);
    Select({route});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("travel-route-panel");
    ASSERT_EQ(Field(ID_CAP_SIZE)->GetValue(), "2");

    // Collects messages over the whole test, so the count checked at the end still includes the
    // one from the cap size.
    MessageBoxes boxes;
    TypeInto(Field(ID_CAP_SIZE), "4");
    EXPECT_TRUE(sent.empty());
    user::Tab();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Invalid Value");
    EXPECT_EQ(boxes.messages[0], "A value between 1 and 3 is required. Replaced with closest value.");
    EXPECT_EQ(Field(ID_CAP_SIZE)->GetValue(), "3");
    // The correction is sent on leaving, without the timer: 4 becomes 3 and goes out as one
    // record.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kRouteCode);
    EXPECT_NE(Last<CSearouteProperties>().m_flags & CSearouteProperties::FLAG_CAP_SIZE, 0u);
    EXPECT_EQ(route->properties.m_capSize, 3);

    // typed: one send after the pause
    sent.clear();
    TypeInto(Field(ID_SIZE), "9");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kRouteCode);
    EXPECT_EQ(route->properties.m_size, 9);

    // an in-range value the text handler never saw is stored on leaving, without a message
    sent.clear();
    // The click also takes the focus out of the size field. As sent was cleared before, the single
    // record expected below shows too that leaving an already stored 9 sends nothing.
    ClickOn(Field(ID_OPACITY));
    // ChangeValue sets the text without a text event, unlike SetValue, so no timer is started and
    // only the leaving can store it.
    Field(ID_OPACITY)->ChangeValue("45");
    user::Tab();
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "45%");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(route->properties.m_opacity, 45);
}

TEST_F(TravelRoutePanelTest, PickingNoneStoresTheEndCapAloneForDifferingRoutes)
{
    CSearouteItem* first = AddRoute(100);
    CSearouteItem* second = AddRoute(300);
    // Together with the cap size, style, colour and cap below, every value now differs between the
    // routes, so the merged record may hold none of the six bits in 0xFC.
    second->properties.m_size = 6;
    second->properties.m_opacity = 50;
    second->properties.m_capSize = 3;
    second->properties.m_lineStyle = OUTLINE_STYLE_DOT;
    second->properties.m_color = Color(255, 1, 2, 3);
    second->properties.m_endCap = LINE_TOOL_CAP_CIRCLE;
    Select({first, second});
    ASSERT_EQ(panel->m_properties.m_flags & kValueBits, 0u);
    EXPECT_EQ(EndCap()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(Control<CLineStyleCombo>(panel, ID_STYLE)->HasNoSelection());

    Pick(ID_END_CAP, int(LINE_TOOL_CAP_NONE));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kRouteCode);
    // Equality, not a mere test of the bit: any further value bit would overwrite a setting in
    // which the two routes differ.
    EXPECT_EQ(Last<CSearouteProperties>().m_flags & kValueBits, CSearouteProperties::FLAG_END_CAP);
    EXPECT_EQ(first->properties.m_endCap, LINE_TOOL_CAP_NONE);
    EXPECT_EQ(second->properties.m_endCap, LINE_TOOL_CAP_NONE);
    EXPECT_EQ(second->properties.m_capSize, 3);
    EXPECT_EQ(second->properties.m_lineStyle, OUTLINE_STYLE_DOT);
    // The first route keeps its 2 and the second its 3, so neither cap size was copied to the
    // other.
    EXPECT_NE(first->properties.m_capSize, 3);

    // differing caps, equal cap sizes: the choice blank, the size shown
    second->properties.m_capSize = 2;
    // The pick left both routes on the same cap, so one has to change to make them differ again.
    // Selecting anew makes the panel read the changed values.
    second->properties.m_endCap = LINE_TOOL_CAP_SQUARE;
    Select({first, second});
    EXPECT_EQ(EndCap()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Field(ID_CAP_SIZE)->GetValue(), "2");
}

TEST_F(TravelRoutePanelTest, PresetsSendAsPresetsAndALockedSelectionStaysLocked)
{
    CSearouteItem* first = AddRoute(100);
    CSearouteItem* second = AddRoute(300);
    first->properties.m_name.SetName("Spice Run");
    second->properties.m_name.SetName("Spice Run");
    Select({first});
    CSearouteProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_opacity = 70;
    properties->SetFromPreset(&preset, ITEM_TRAVEL_ROUTE, false);
    ASSERT_EQ(sent.size(), 1u);
    // The shift binds tighter than the or, giving 0x40000008.
    EXPECT_EQ(sent[0].code, 1 << 30 | kRouteCode);
    EXPECT_EQ(first->properties.m_opacity, 70);
    // The preset's opacity is taken over, but the route keeps its own name.
    EXPECT_EQ(first->properties.m_name.GetName(), "Spice Run");

    // a locked selection: a changed record keeps everything but Save disabled, the name too
    // where the routes agree on it
    Select({first, second});
    first->LockProperties(true);   // the item's lock takes while it is selected
    second->LockProperties(true);
    // Selected again so that the panel picks up the lock.
    Select({first, second});
    ASSERT_TRUE(panel->m_bLocked);
    CSearouteProperties changed = panel->m_properties;
    // One changed value makes the record differ from the one on show, which is why SetProperties
    // returns true here and false when given it again.
    changed.m_size = 11;
    changed.m_name.SetName("Spice Run");
    ASSERT_TRUE(panel->SetProperties(changed, nullptr, true));
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "11 px");
    for (int id : {ID_COLOR, ID_STYLE, ID_SIZE, ID_OPACITY, ID_CAP_SIZE, ID_END_CAP})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_EQ(NameField(panel)->GetValue(), "Spice Run");
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    // the same record again locks again
    Field(ID_SIZE)->Enable(true);
    EXPECT_FALSE(panel->SetProperties(changed, nullptr, true));
    EXPECT_FALSE(Field(ID_SIZE)->IsEnabled());
    // Still holds the entry of the first preset, which would hide that the locked routes get none.
    sent.clear();
    properties->SetFromPreset(&preset, ITEM_TRAVEL_ROUTE, true);
    EXPECT_TRUE(sent.empty());
}

} // namespace
