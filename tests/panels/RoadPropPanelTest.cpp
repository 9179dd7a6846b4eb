// The road panel in the frame's properties window on a map with roads: its ranges, style combos,
// blend choice, four sections that keep one of them on, mixed values, locking and collapsing.
#include "PanelDriving.h"
#include "archive/settings/Theme.h"
#include "controls/LineStyleCombo.h"
#include "items/overland/RoadItem.h"
#include "panels/overland/RoadPropPanel.h"

using namespace Gdiplus;

namespace {

// The tests reach the panel's controls by these numbers, so each must equal the id the panel gives
// that control. They are plain ints because they go straight into FindWindow and wx events; a
// mismatch appears as a failed lookup while the test runs, not as a compile error.
enum : int {
    ID_STYLE = 13903,
    ID_SIZE = 13904,
    ID_FILL = 13905,
    ID_FILL_OPACITY = 13907,
    ID_OUTLINE = 13908,
    ID_OUTLINE_OPACITY = 13912,
    ID_CENTER = 13913,
    ID_CENTER_COLOR = 13914,
    ID_CENTER_STYLE = 13915,
    ID_CENTER_SIZE = 13916,
    ID_TEXTURE = 13918,
    ID_TEXTURE_SAMPLE = 13919,
    ID_TEXTURE_OPACITY = 13922,
    ID_TEXTURE_BLEND = 13924
};

// Tests either select roads on the map or hand a record straight to the panel. They then compare
// up to three places: the control's text or state, the records gathered in sent, and the
// properties stored in the road items. Within a test sent keeps growing, so a step either clears
// it first or counts on from the earlier sends.
class RoadPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the next line would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        panel = properties->GetRoadPanel();
    }

    CRoadItem* AddRoad(float y) { return static_cast<CRoadItem*>(Add(ITEM_ROAD, RectF(100, y, 300, 40))); }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // The user's pick of an entry (the drop-down list itself is not driven).
    void Pick(int id, int entry)
    {
        wxWindow* window = panel->FindWindow(id);
        // The plain choice and the line style combo share this interface, so one helper serves
        // both. The cast yields null for a missing window as well as for a control of another
        // kind. The assert then leaves Pick only; the calling test goes on.
        auto* items = dynamic_cast<wxItemContainerImmutable*>(window);
        ASSERT_NE(items, nullptr);
        // SetSelection raises no event in wx, so the panel would not hear of the pick without the
        // event built by hand below.
        items->SetSelection(entry);
        const bool combo = dynamic_cast<CLineStyleCombo*>(window) != nullptr;
        wxCommandEvent event(combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(entry);
        window->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }

    CRoadPropPanel* panel = nullptr;
};

TEST_F(RoadPanelTest, OutOfRangeValuesTakeTheNearerBound)
{
    CRoadItem* road = AddRoad(100);
    road->properties.m_outline.SetShow(true);
    road->properties.m_texture.SetShow(true);
    Select({road});
    ASSERT_TRUE(panel->IsShownOnScreen());
    MaybeScreenshot("road-panel");
    // One value above a maximum and two below a minimum: 250 is stored as 200 and shown as "200
    // px", 0 becomes 1 and "1%", 5 becomes 10 and "10%".
    const struct {
        int id;
        const char* typed;
        int stored;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_SIZE, "250", 200, "200 px", "1 px and 200 px"},
        {ID_TEXTURE_OPACITY, "0", 1, "1%", "1% and 100%"},
        {ID_OUTLINE_OPACITY, "5", 10, "10%", "10% and 100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so that the count of one below covers this case's send alone.
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        // Leaving the field runs the range check, and its message box opens during this step, so
        // boxes has to exist by now.
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.messages[0], wxString("A value between ") + c.bounds +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, int(ITEM_ROAD));
        // Maps the id to the member its field edits. The outline is the fallback, so a case with
        // another id needs a branch of its own or it would be compared with the outline's opacity.
        const int stored = c.id == ID_SIZE             ? road->properties.m_size
                           : c.id == ID_TEXTURE_OPACITY ? road->properties.m_texture.GetOpacity()
                                                        : road->properties.m_outline.GetOpacity();
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(RoadPanelTest, StyleAndBlendChoicesSendAtOnce)
{
    CRoadItem* road = AddRoad(100);
    road->properties.m_texture.SetShow(true);
    Select({road});
    // the three style combos hold the five dash entries and show the record's styles
    for (int id : {ID_STYLE, ID_CENTER_STYLE}) {
        auto* combo = Control<CLineStyleCombo>(panel, id);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), 5u);
        EXPECT_EQ(combo->GetLinesType(), CLineStyleCombo::LINES_TYPE_DASH);
    }
    // The enum value is compared directly with the entry index, so the order of the combo's
    // entries has to follow the enum.
    EXPECT_EQ(Control<CLineStyleCombo>(panel, ID_STYLE)->GetSelection(), int(road->properties.m_fill.GetStyle()));

    Pick(ID_STYLE, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CRoadProperties>().m_fill.GetStyle(), OUTLINE_STYLE_DOT);
    // The bit marks the style as a field the record carries; the value alone would not be enough
    // for the roads to take it.
    EXPECT_NE(Last<CRoadProperties>().m_fill.m_flags & CPropertySolidFill::FLAG_STYLE, 0u);
    EXPECT_EQ(road->properties.m_fill.GetStyle(), OUTLINE_STYLE_DOT);

    Pick(ID_TEXTURE_BLEND, 2);
    // Not cleared since the first pick: the count goes from 1 to 2, one send per pick, and no
    // timer is fired in between.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Control<wxChoice>(panel, ID_TEXTURE_BLEND)->GetString(2), "Alpha");
    EXPECT_EQ(Last<CRoadProperties>().m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_NE(Last<CRoadProperties>().m_texture.m_flags & CPropertyTexture::FLAG_BLEND_MODE, 0u);
    EXPECT_EQ(road->properties.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
}

TEST_F(RoadPanelTest, DifferingCentreLinesShowTheMixedColourAndTheCommonRest)
{
    CRoadItem* first = AddRoad(100);
    CRoadItem* second = AddRoad(300);
    // Size and style are made equal so that the colour is the one centre line value set to differ.
    for (CRoadItem* road : {first, second}) {
        road->properties.m_centerLine.SetShow(true);
        road->properties.m_centerLine.SetSize(3);
        road->properties.m_centerLine.SetStyle(OUTLINE_STYLE_DASH);
    }
    first->properties.m_centerLine.SetColor(Color(255, 250, 250, 0));
    second->properties.m_centerLine.SetColor(Color(255, 0, 250, 250));
    first->properties.m_outline.SetShow(true);
    Select({first, second});

    // In the merged record a cleared bit marks a field on which the selected roads differ.
    EXPECT_EQ(panel->m_properties.m_centerLine.m_flags & CPropertyOutline::FLAG_COLOR, 0u);
    EXPECT_EQ(Field(ID_CENTER_SIZE)->GetValue(), "3 px");
    EXPECT_EQ(Control<CLineStyleCombo>(panel, ID_CENTER_STYLE)->GetSelection(), int(OUTLINE_STYLE_DASH));
    EXPECT_FALSE(Control<CLineStyleCombo>(panel, ID_CENTER_STYLE)->HasNoSelection());
    EXPECT_EQ(Section(ID_CENTER)->GetCheckState(), wxCHK_CHECKED);
    // Differing colours do not disable the picker; its section is on, so the user can still give
    // both roads one colour.
    EXPECT_TRUE(Control<wxColourPickerInvalidCtrl>(panel, ID_CENTER_COLOR)->IsEnabled());
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_OUTLINE_OPACITY)->IsEnabled());

    // the mixed "Outline" counts as on: "Solid Fill" may go while the centre line is on too
    ClickHeaderBox(Section(ID_CENTER));
    EXPECT_EQ(Section(ID_CENTER)->GetCheckState(), wxCHK_UNCHECKED);
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(first->properties.m_fill.GetShow());
    EXPECT_FALSE(second->properties.m_centerLine.GetShow());
    // the mixed "Outline" is now the last one on: refused, yet sent, the roads keep their own
    sent.clear();
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_CHECKED) << "refused";
    ASSERT_EQ(sent.size(), 1u) << "yet sent";
    // The refused click sends a record without the show bit, so applying it changes neither road:
    // the second one's outline stays off although the header now shows a check.
    EXPECT_EQ(Last<CRoadProperties>().m_outline.m_flags & CPropertyOutline::FLAG_SHOW, 0u);
    EXPECT_FALSE(second->properties.m_outline.GetShow());
}

TEST_F(RoadPanelTest, TheWidthShowsForTheToolItsDocumentRecordAndAfterAPreset)
{
    CRoadProperties road;
    road.m_size = 4;
    road.m_name.SetName("Kings Way");
    // The third argument is the tool flag. With it false, and m_bShowSize not set in the record,
    // the width field stays blank even though the record holds 4.
    properties->SetProperties(&road, CTheme(), false, nullptr, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
    // A label planted as a marker: if the equal record in the next call caused a reload, the title
    // would be overwritten.
    properties->SetLabel("kept");
    properties->SetProperties(&road, CTheme(), false, nullptr, false);
    EXPECT_EQ(properties->GetLabel(), "kept");
    // the tool flag alone differs: reloaded, retitled
    properties->SetProperties(&road, CTheme(), true, nullptr, false);
    EXPECT_EQ(properties->GetLabel(), "Road Tool Properties");
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "4 px");

    CRoadProperties document = road;
    // This flag in the record shows the width without the tool flag. The 9 differs from the tool's
    // 4, so an old text cannot pass for the new one.
    document.m_bShowSize = true;
    document.m_size = 9;
    EXPECT_TRUE(panel->SetProperties(document, false, nullptr, false));
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "9 px");

    CRoadProperties preset;
    preset.m_size = 14;
    properties->SetFromPreset(&preset, ITEM_ROAD, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "14 px");
    ASSERT_FALSE(sent.empty());
    // The shift binds tighter than the or, so this is the item type with bit 30 added. The bit
    // tells a preset's send from a plain edit, whose code is the type alone.
    EXPECT_EQ(sent.back().code, 1 << 30 | int(ITEM_ROAD));
    // Showing a preset's width does not last: the next record without m_bShowSize blanks the field
    // again.
    panel->SetProperties(road, false, nullptr, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
}

TEST_F(RoadPanelTest, AMixedTextureStaysDisabledAfterUnlockAndCollapsingSparesMixedSections)
{
    CRoadProperties record;
    record.m_fill.SetShow(true);
    record.m_outline.SetShow(false);
    record.m_centerLine.SetShow(true);
    // Clearing the show bit makes this one record look like a selection of roads that differ in
    // showing a texture.
    record.m_texture.m_flags &= ~CPropertyTexture::FLAG_SHOW;
    panel->SetProperties(record, false, nullptr, true);
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_SIZE)->IsEnabled());
    EXPECT_FALSE(Control<wxWindow>(panel, ID_STYLE)->IsEnabled());
    // Unlocking enables controls by the state of their section: those of the checked fill return,
    // those of the mixed texture do not.
    panel->LockProperties(false);
    EXPECT_TRUE(Field(ID_SIZE)->IsEnabled());
    EXPECT_TRUE(Control<wxWindow>(panel, ID_STYLE)->IsEnabled());
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());
    int disabled = 0;
    // Index 3 is the texture section, after fill, outline and centre line. The expected ten has to
    // follow when a control is added to that section or removed from it.
    for (wxWindow* control : panel->GetCore().sections[3].controls)
        disabled += control->IsEnabled() ? 0 : 1;
    EXPECT_EQ(disabled, 10);
    EXPECT_FALSE(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->IsEnabled());

    // All four are opened first, so a section found collapsed below can only have been closed by
    // CollapseNotShown.
    for (int id : {ID_FILL, ID_OUTLINE, ID_CENTER, ID_TEXTURE})
        Section(id)->Collapse(false);
    properties->CollapseNotShown();
    EXPECT_FALSE(Section(ID_FILL)->IsCollapsed());
    // Only the unchecked section closes; a mixed one counts as shown. The call goes through the
    // window here and directly to the panel further down, with the same result.
    EXPECT_TRUE(Section(ID_OUTLINE)->IsCollapsed());
    EXPECT_FALSE(Section(ID_CENTER)->IsCollapsed());
    EXPECT_FALSE(Section(ID_TEXTURE)->IsCollapsed());
    Section(ID_OUTLINE)->Collapse(false);
    panel->CollapseNotShown();
    EXPECT_TRUE(Section(ID_OUTLINE)->IsCollapsed());
    EXPECT_FALSE(Section(ID_TEXTURE)->IsCollapsed());
}

} // namespace
