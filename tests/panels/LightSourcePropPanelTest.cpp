// The light source panel in the frame's properties window, driven as a user does on a map with
// lights: beam width and rotation following a full circle, the "Invalid Value" box, the fields'
// own change tolerances while typing and on leaving, and text that is no number.
#include <cmath>

#include "PanelDriving.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "panels/dungeon/LightSourcePropPanel.h"

using namespace Gdiplus;

namespace {

// Field and FindWindow find the panel's controls by these ids, so they must equal the ids the
// panel gives its controls.
enum : int {
    ID_SAVE = 16500,
    ID_NAME = 16502,
    ID_COLOR = 16503,
    ID_INTENSITY = 16504,
    ID_RADIUS = 16505,
    ID_ANGLE = 16506,
    ID_BEAM_WIDTH = 16507,
    ID_ROTATION = 16508
};

// Code of an ordinary edit. A preset send carries the same number with bit 30 set, 1073741852 in
// all.
constexpr int kLightCode = 28;
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

class LightPanelTest : public PanelMapFixture
{
protected:
    // An ASSERT that fails in the base's SetUp returns only from that function, so without the
    // check the panel would be fetched from a window that may not be there.
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetLightSourcePanel();
    }

    // The record is taken as a copy, changed and handed back through SetProperties, so the item
    // takes the angle and spread as it does from an edit. The y argument keeps several lights
    // apart.
    CLightSourceItem* AddLight(float y, double angle, double spread = 100)
    {
        auto* light = static_cast<CLightSourceItem*>(Add(ITEM_LIGHT_SOURCE, RectF(100, y, 200, 200)));
        CLightSourceProperties record = light->GetItemProperties();
        record.SetAngle(angle);
        record.SetSpread(spread);
        light->SetProperties(&record);
        return light;
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    // The field's whole text replaced at once, as a paste over a selection does.
    void Paste(wxComboSlider* field, const wxString& text)
    {
        ClickOn(field);
        // ChangeValue raises no text event, so one is made by hand below. The panel then sees
        // "100.005" in a single step, with no partial number before it.
        field->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // The beam width and rotation labels and fields, enabled together.
    bool ConeControlsEnabled()
    {
        // The two fields must agree; if only one is enabled the expectation fails here, so a
        // caller expecting false cannot pass on a half-disabled pair.
        const bool beam = Field(ID_BEAM_WIDTH)->IsEnabled();
        const bool rotation = Field(ID_ROTATION)->IsEnabled();
        EXPECT_EQ(beam, rotation);
        return beam && rotation;
    }
    // Runs the waiting send by calling Notify directly instead of sitting out the pause. The
    // ASSERT leaves only this function, not the test that called it.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    CLightSourcePropPanel* panel = nullptr;
};

TEST_F(LightPanelTest, AFullCircleDisablesBeamWidthAndRotation)
{
    CLightSourceItem* light = AddLight(100, 90);
    Select({light});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("light-panel");
    EXPECT_TRUE(ConeControlsEnabled());

    TypeInto(Field(ID_ANGLE), "360");
    EXPECT_FALSE(ConeControlsEnabled()) << "at once, while typing";
    // Only 0.01 short of a full circle, which shows that the rule does not round the angle to 360.
    TypeInto(Field(ID_ANGLE), "359.99");
    EXPECT_TRUE(ConeControlsEnabled());
    // The pause may have run out by itself while typing, so the timer is fired only if it still
    // waits; either way something must have been sent.
    if (panel->GetCore().GetTimer().IsRunning())
        FireTimer();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().code, kLightCode);
    EXPECT_DOUBLE_EQ(light->GetItemProperties().GetAngle(), 359.99);

    // 3 waits for the focus loss: the box, the bound, the rule, one send
    sent.clear();
    // Must exist before the Tab below, because the box opens while the focus change is being
    // handled.
    MessageBoxes boxes;
    TypeInto(Field(ID_ANGLE), "3");
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    user::Tab();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Invalid Value");
    EXPECT_EQ(boxes.messages[0], "A value between 5" + kDegree + " and 360" + kDegree +
                                     " is required. Replaced with closest value.");
    EXPECT_EQ(Field(ID_ANGLE)->GetValue(), "5.00" + kDegree);
    EXPECT_TRUE(ConeControlsEnabled());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(light->GetItemProperties().GetAngle(), 5);

    // differing angles, after a full circle was shown: both stay usable
    CLightSourceItem* full = AddLight(400, 360);
    Select({full});
    EXPECT_FALSE(ConeControlsEnabled());
    Select({light, full});
    EXPECT_EQ(Field(ID_ANGLE)->GetValue(), "");
    EXPECT_TRUE(ConeControlsEnabled());
}

TEST_F(LightPanelTest, EachFieldHasItsOwnToleranceWhileTypingAndOnLeaving)
{
    CLightSourceItem* light = AddLight(100, 45, 100);
    Select({light});
    ASSERT_EQ(Field(ID_RADIUS)->GetValue(), "100.00 px");
    ASSERT_EQ(Field(ID_ANGLE)->GetValue(), "45.00");

    // the radius ignores 0.005, pasted or left
    Paste(Field(ID_RADIUS), "100.005");
    EXPECT_DOUBLE_EQ(panel->m_properties.GetSpread(), 100);
    user::Tab();
    EXPECT_EQ(Field(ID_RADIUS)->GetValue(), "100.00 px");
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_DOUBLE_EQ(light->GetItemProperties().GetSpread(), 100);

    // the angle ignores it while typing, takes it on leaving, without a box
    MessageBoxes boxes;
    Paste(Field(ID_ANGLE), "45.005");
    EXPECT_DOUBLE_EQ(panel->m_properties.GetAngle(), 45);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    ASSERT_EQ(sent.size(), 1u) << "sent at once";
    EXPECT_DOUBLE_EQ(light->GetItemProperties().GetAngle(), 45.005);
    // The field showed "45.00" without a unit when loaded, so the degree sign proves that leaving
    // wrote it again.
    EXPECT_TRUE(Field(ID_ANGLE)->GetValue().EndsWith(kDegree)) << "rewritten";

    // the rotation takes any difference while typing
    sent.clear();
    // The same 0.005 that the radius and the angle passed over while typing starts a send here.
    TypeInto(Field(ID_ROTATION), "0.005");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(light->GetItemProperties().GetRotation(), 0.005);
}

TEST_F(LightPanelTest, TextThatIsNoNumberReadsAsNoughtAndTakesTheBound)
{
    CLightSourceItem* light = AddLight(100, 90);
    Select({light});
    // Each row has the field, the typed text, the text shown after leaving, the range named in the
    // box and the value stored. "abc" reads as 0, lies below 10 and becomes 10; "500" lies above
    // 100 and becomes 100.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
        double stored;
    } cases[] = {
        {ID_ANGLE, "nan", "5.00\u00B0", "5\u00B0 and 360\u00B0", 5},
        {ID_ANGLE, "inf", "5.00\u00B0", "5\u00B0 and 360\u00B0", 5},
        {ID_RADIUS, "abc", "10.00 px", "10 px and 4000 px", 10},
        {ID_INTENSITY, "", "1%", "1% and 100%", 1},
        {ID_BEAM_WIDTH, "500", "100%", "1% and 100%", 100},
    };
    // Reads from the item and not from the panel, so a value that was clamped but never sent would
    // be noticed. The default branch serves the beam width, the only other id in the table.
    const auto stored = [light](int id) -> double {
        const CLightSourceProperties record = light->GetItemProperties();
        switch (id) {
        case ID_ANGLE: return record.GetAngle();
        case ID_RADIUS: return record.GetSpread();
        case ID_INTENSITY: return record.GetIntensity();
        default: return record.GetBeamWidth();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both angle rows end at 5. Without going back to 90 the second would start from the value
        // it ends with, and there would be no change to send.
        if (c.id == ID_ANGLE) {
            CLightSourceProperties record = light->GetItemProperties();
            record.SetAngle(90);
            light->SetProperties(&record);
            Select({light});
        }
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), wxString::FromUTF8(c.typed));
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Invalid Value");
        EXPECT_EQ(boxes.messages[0], "A value between " + wxString::FromUTF8(c.bounds) +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(stored(c.id), c.stored);
        // NaN compares false with both 5 and 360, so a plain range check would let it through;
        // this guards the panel's own record against that.
        EXPECT_FALSE(std::isnan(panel->m_properties.GetAngle()));
    }
}

TEST_F(LightPanelTest, LockingKeepsTheAngleRuleOnRelease)
{
    CLightSourceItem* light = AddLight(100, 360);
    Select({light});
    // The panel gets its own record back, so the lock is the only thing that changes.
    panel->SetProperties(panel->m_properties, nullptr, true);
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_NAME, ID_COLOR, ID_INTENSITY, ID_RADIUS, ID_ANGLE, ID_BEAM_WIDTH, ID_ROTATION})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    // Releasing the lock must not simply enable everything: the angle is still 360, so beam width
    // and rotation stay disabled.
    panel->LockProperties(false);
    EXPECT_TRUE(Field(ID_ANGLE)->IsEnabled());
    EXPECT_FALSE(ConeControlsEnabled()) << "still a full circle";

    // a preset: sent as one, the rule from its angle
    CLightSourceProperties preset;
    preset.SetAngle(90);
    properties->SetFromPreset(&preset, ITEM_LIGHT_SOURCE, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1 << 30 | kLightCode);
    // They were disabled just before, so being enabled here comes from the preset's 90.
    EXPECT_TRUE(ConeControlsEnabled());
}

} // namespace
