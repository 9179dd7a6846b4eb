// The cave panel in the frame's properties window, driven as a user does on a map with caves:
// the range check on leaving a field, the angle shown bare and written with its sign, blank
// fields of differing values, free section headers, the lock, blends, colours and names, with
// the results read from the caves.
#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "items/dungeon/CaveItem.h"
#include "panels/dungeon/CavePropPanel.h"

using namespace Gdiplus;

namespace {

// The ids by which these tests look up the cave panel's controls; they have to match the panel's
// own numbers.
enum : int {
    ID_SAVE = 9800,
    ID_OPACITY = 9802,
    ID_COLOR = 9806,
    ID_OUTLINE = 9807,
    ID_OUTLINE_COLOR = 9809,
    ID_OUTLINE_SIZE = 9811,
    ID_TEXTURE = 9812,
    ID_TEXTURE_SAMPLE = 9814,
    ID_TEXTURE_ANGLE = 9818,
    ID_TEXTURE_SCALE = 9820,
    ID_TEXTURE_BLEND = 9822,
    ID_INNER = 9823,
    ID_INNER_COLOR = 9825,
    ID_INNER_SPREAD = 9827,
    ID_INNER_OPACITY = 9829,
    ID_OUTER = 9830,
    ID_OUTER_SPREAD = 9834,
    ID_OUTER_OPACITY = 9836
};

constexpr int kCaveCode = 11;
// The degree sign is two bytes in UTF-8. Converting it explicitly keeps the comparison independent
// of the system's locale.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Drives the cave panel through a real selection on the map and reads results in two places: the
// records that were sent and the properties of the caves themselves.
class CavePanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetCavePanel();
    }

    // Caves are 80 high, so those placed at 100 and 300 do not overlap. The texture is switched on
    // before any selection, as its fields would otherwise be disabled.
    CCaveItem* AddCave(float y)
    {
        auto* cave = static_cast<CCaveItem*>(Add(ITEM_CAVE, RectF(100, y, 200, 80)));
        cave->properties.m_texture.SetShow(true);
        return cave;
    }
    // Selects the caves and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        // The qualified name calls the base version; a plain Select here would call this function
        // again without end.
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_OUTLINE, ID_TEXTURE, ID_INNER, ID_OUTER})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Finishes a send that may or may not be waiting. FireTimer alone would fail the test when
    // none is.
    void FlushTyping()
    {
        if (panel->GetCore().GetTimer().IsRunning())
            FireTimer();
    }
    const CCaveProperties& Sent() const { return Last<CCaveProperties>(); }

    CCavePropPanel* panel = nullptr;
};

// Each row types a value outside the range, or none, and leaves the field. The nearer bound must
// then be shown, sent once and stored in the cave.
TEST_F(CavePanelTest, LeavingAFieldTakesTheNearerBoundInAnOkBox)
{
    CCaveItem* cave = AddCave(100);
    cave->properties.m_opacity = 60;
    cave->properties.m_texture.SetAngle(90);
    Select({cave});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("cave-panel");
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_OPACITY, "5", "10%", "10% and 100%"},
        {ID_OPACITY, "250", "100%", "10% and 100%"},
        {ID_OPACITY, "", "10%", "10% and 100%"},   // an emptied uniform field
        {ID_OUTLINE_SIZE, "0", "1 px", "1 px and 30 px"},
        {ID_OUTLINE_SIZE, "45", "30 px", "1 px and 30 px"},
        {ID_TEXTURE_ANGLE, "400", "360.00\u00B0", "0\u00B0 and 360\u00B0"},
        {ID_TEXTURE_ANGLE, "-5", "0.00\u00B0", "0\u00B0 and 360\u00B0"},
        {ID_INNER_OPACITY, "5", "10%", "10% and 100%"},   // the cave's strokes start at 10 %
    };
    // Returns double so that whole numbers and angles can be compared alike. The inner stroke's
    // opacity, the last field in the table, is the default case.
    const auto stored = [cave](int id) -> double {
        switch (id) {
        case ID_OPACITY: return cave->properties.m_opacity;
        case ID_OUTLINE_SIZE: return cave->properties.m_outline.GetSize();
        case ID_TEXTURE_ANGLE: return cave->properties.m_texture.GetAngle();
        default: return cave->properties.m_innerStroke.GetOpacity();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // The previous opacity case left the cave at a bound. Going back to 60 and selecting again
        // gives each case a valid start, so the correction is a real change.
        if (c.id == ID_OPACITY) {
            cave->properties.m_opacity = 60;
            Select({cave});
        }
        // A send left over from the case before is let out first and then cleared away; in the
        // other order it would be counted in this case.
        FlushTyping();
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), wxString::FromUTF8(c.typed));
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + wxString::FromUTF8(c.bounds) +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_EQ(sent[0].code, kCaveCode);
        // atof stops at the first character that is no part of a number, so "30 px" gives 30 and
        // "360.00°" gives 360.
        EXPECT_EQ(stored(c.id), std::atof(c.shown));
    }
}

// What the angle field shows is a rounded view of the stored value. Clicking in and tabbing out
// may reformat the text but must not write the rounded number back.
TEST_F(CavePanelTest, TheAngleShowsBareAndGainsItsSignOnLeaving)
{
    CCaveItem* cave = AddCave(100);
    cave->properties.m_texture.SetAngle(12.345);
    cave->properties.m_opacity = 60;
    Select({cave});
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35") << "rounded, no sign";
    // Leaves time for a send that loading might have started by mistake, so that the check for no
    // sends below would catch it.
    PumpFor(600);
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    EXPECT_TRUE(sent.empty()) << "a shown angle never goes out";
    // Still 12.345 although the field reads 12.35; sending the text would have lost the third
    // decimal.
    EXPECT_EQ(cave->properties.m_texture.GetAngle(), 12.345);
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35" + kDegree);

    // 45 goes after the pause, reads 45.00° on leaving and 45.00 after a reload
    TypeInto(Field(ID_TEXTURE_ANGLE), "45");
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(cave->properties.m_texture.GetAngle(), 45);
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.00" + kDegree);
    EXPECT_EQ(sent.size(), 1u);
    // A reload writes the angle without its sign again, so the sign marks a field that has been
    // left, not a different value.
    panel->UpdateProperties();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.00");

    // 5 in the opacity waits for the focus loss
    MessageBoxes boxes;
    TypeInto(Field(ID_OPACITY), "5");
    // 5 is below the minimum of 10, so it neither starts the timer nor reaches the cave. It may be
    // the start of a longer number such as 50.
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_EQ(cave->properties.m_opacity, 60);
    EXPECT_TRUE(boxes.messages.empty());
    user::Tab();
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(cave->properties.m_opacity, 10);
}

// A field is blank when the selected caves differ. Passing through it must do nothing, yet typing
// must count even when the number equals the one the panel's record holds unseen.
TEST_F(CavePanelTest, BlankFieldsOfDifferingCavesStaySilentAndTakeEvenTheHiddenValue)
{
    CCaveItem* first = AddCave(100);
    CCaveItem* second = AddCave(300);
    first->properties.m_outerStroke.SetShow(true);
    second->properties.m_outerStroke.SetShow(true);
    first->properties.m_outerStroke.SetSize(20);
    second->properties.m_outerStroke.SetSize(40);
    first->properties.m_texture.SetAngle(5);
    second->properties.m_texture.SetAngle(7);
    first->properties.m_opacity = 50;
    Baseline();
    Select({first, second});
    ASSERT_EQ(Field(ID_OUTER_SPREAD)->GetValue(), "");
    ASSERT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "");
    ASSERT_EQ(Field(ID_OPACITY)->GetValue(), "");

    MessageBoxes boxes;
    for (int id : {ID_OUTER_SPREAD, ID_TEXTURE_ANGLE, ID_OPACITY}) {
        ClickOn(Field(id));
        user::Tab();
    }
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(sent.empty());

    const int hidden = panel->m_properties.m_outerStroke.GetSize();
    // The hidden value has to lie within 10 to 180, or typing it would bring the range correction
    // and not the send being tested.
    ASSERT_TRUE(hidden >= 10 && hidden <= 180);
    TypeInto(Field(ID_OUTER_SPREAD), wxString::Format("%d", hidden));
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    // Both caves take the number, so the panel cannot have skipped it as unchanged by comparing it
    // with its own record.
    EXPECT_EQ(first->properties.m_outerStroke.GetSize(), hidden);
    EXPECT_EQ(second->properties.m_outerStroke.GetSize(), hidden);
    // The angles and opacities still differ between the caves: a send applies the edited value and
    // leaves alone those whose bits are clear.
    EXPECT_EQ(first->properties.m_texture.GetAngle(), 5) << "untouched";
    EXPECT_EQ(first->properties.m_opacity, 50);
    EXPECT_NE(second->properties.m_opacity, 50);
}

// A header shows a third state when the caves disagree, and one click on it switches both off. The
// show bit must be set in the record sent, or the caves would not take the value.
TEST_F(CavePanelTest, HeadersSwitchFreelyAndAMixedHeaderSwitchesBothOff)
{
    CCaveItem* first = AddCave(100);
    CCaveItem* second = AddCave(300);
    first->properties.m_innerStroke.SetShow(true);
    second->properties.m_innerStroke.SetShow(false);
    Select({first, second});
    ASSERT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_INNER_SPREAD)->IsEnabled());

    ClickHeaderBox(Section(ID_INNER));
    EXPECT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(Sent().m_innerStroke.m_flags & CPropertyShadow::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_innerStroke.GetShow());
    EXPECT_FALSE(second->properties.m_innerStroke.GetShow());

    // an undetermined outer stroke (show bit clear) switched off though the record reads off
    panel->m_properties.m_outerStroke.m_flags &= ~CPropertyShadow::FLAG_SHOW;
    // The bit was cleared in the panel's record directly, so the controls need this reload to show
    // the header as undetermined.
    panel->UpdateProperties();
    ASSERT_EQ(Section(ID_OUTER)->GetCheckState(), wxCHK_UNDETERMINED);
    ClickHeaderBox(Section(ID_OUTER));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(Sent().m_outerStroke.m_flags & CPropertyShadow::FLAG_SHOW, 0u);
    // The value was off before the click as well, so the set bit is what makes this change count.
    EXPECT_FALSE(Sent().m_outerStroke.GetShow());

    // all four off; the top row stays usable
    ClickHeaderBox(Section(ID_OUTLINE));
    ClickHeaderBox(Section(ID_TEXTURE));
    // Two sends from the steps above and one for each of these two headers.
    ASSERT_EQ(sent.size(), 4u);
    for (int id : {ID_OUTLINE, ID_TEXTURE, ID_INNER, ID_OUTER})
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_UNCHECKED) << id;
    EXPECT_FALSE(first->properties.m_outline.GetShow());
    EXPECT_FALSE(second->properties.m_texture.GetShow());
    EXPECT_FALSE(Field(ID_OUTLINE_SIZE)->IsEnabled());
    EXPECT_TRUE(Field(ID_OPACITY)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_COLOR)->IsEnabled());
    // With all four sections off the opacity can still be edited, since it belongs to the cave and
    // not to a section.
    TypeInto(Field(ID_OPACITY), "70");
    FireTimer();
    EXPECT_EQ(second->properties.m_opacity, 70);
}

// Goes from two differing caves to a single one, then locks and unlocks it. Each step selects
// again, because that is what loads the caves' current state into the panel.
TEST_F(CavePanelTest, TheLockBlendsColoursAndNames)
{
    CCaveItem* first = AddCave(100);
    CCaveItem* second = AddCave(300);
    first->properties.m_name.SetName("Grotto");
    first->properties.m_texture.SetBlendMode(BLEND_MODE_MULTIPLY);
    second->properties.m_texture.SetBlendMode(BLEND_MODE_ADDITIVE);
    first->properties.m_fill.SetColor(Color(255, 10, 20, 30));
    second->properties.m_fill.SetColor(Color(255, 30, 20, 10));
    Select({first, second});
    auto* blend = Control<wxChoice>(panel, ID_TEXTURE_BLEND);
    EXPECT_EQ(blend->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->m_properties.m_fill.m_flags & CPropertySolidFill::FLAG_COLOR, 0u);
    // With differing colours the swatch must not pass off one cave's colour as common to both, so
    // its middle pixel is compared with each of them.
    const wxImage swatch = Control<wxColourPickerInvalidCtrl>(panel, ID_COLOR)->GetSwatch().ConvertToImage();
    const wxColour middle(swatch.GetRed(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetGreen(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetBlue(swatch.GetWidth() / 2, swatch.GetHeight() / 2));
    EXPECT_NE(middle, wxColour(10, 20, 30));
    EXPECT_NE(middle, wxColour(30, 20, 10));

    blend->SetSelection(2);
    // SetSelection raises no event of its own, so the choice event a user's pick would cause is
    // built by hand. Index 2 stands for BLEND_MODE_ALPHA.
    wxCommandEvent picked(wxEVT_CHOICE, ID_TEXTURE_BLEND);
    picked.SetEventObject(blend);
    picked.SetInt(2);
    blend->GetEventHandler()->ProcessEvent(picked);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(Sent().m_texture.m_flags & CPropertyTexture::FLAG_BLEND_MODE, 0u);
    EXPECT_EQ(first->properties.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(second->properties.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);

    // names: empty and unchanged send nothing
    Select({first});
    sent.clear();
    // An empty name is not accepted, and typing "Grotto" over "Grotto" is no change, so neither
    // goes out.
    for (const char* name : {"", "Grotto"}) {
        TypeInto(NameField(panel), name);
        user::Tab();
        EXPECT_TRUE(sent.empty()) << name;
    }
    EXPECT_EQ(first->properties.m_name.GetName(), "Grotto");

    // locked: the top row, the headers and the sections off, the save button on; unlocked again
    first->LockProperties(true);
    Select({first});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_OPACITY, ID_COLOR, ID_OUTLINE_SIZE, ID_TEXTURE_ANGLE, ID_TEXTURE_BLEND, ID_INNER_COLOR,
                   ID_OUTER_OPACITY})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    // The list was cleared before the name checks and nothing has been sent since, so a send here
    // could only come from the locked header.
    ClickHeaderBox(Section(ID_INNER));
    EXPECT_TRUE(sent.empty());
    first->LockProperties(false);
    Select({first});
    EXPECT_FALSE(panel->m_bLocked);
    for (int id : {ID_OPACITY, ID_COLOR, ID_OUTLINE_SIZE, ID_TEXTURE_ANGLE, ID_INNER_COLOR})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    // Unlocking gives back the fields of sections that are on; a section switched off keeps its
    // own fields disabled.
    EXPECT_FALSE(panel->FindWindow(ID_OUTER_OPACITY)->IsEnabled()) << "the outer stroke is off";
    EXPECT_TRUE(NameField(panel)->IsEnabled());
}

} // namespace
