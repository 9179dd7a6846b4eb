// The structure panel in the frame's properties window, driven as a user does on a map with
// structures: the last layer on refused, the angle shown rounded and never written back by a
// focus loss, the range check, and presets.
#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "items/dungeon/StructureItem.h"
#include "panels/dungeon/StructurePropPanel.h"

using namespace Gdiplus;

namespace {

// Field and Section look controls up by these numbers alone, so each has to equal the id the panel
// gives that control.
enum : int {
    ID_OUTLINE = 15002,
    ID_OUTLINE_SIZE = 15004,
    ID_TEXTURE = 15006,
    ID_TEXTURE_ANGLE = 15009,
    ID_TEXTURE_SCALE = 15010,
    ID_FILL = 15014,
    ID_FILL_OPACITY = 15016
};

constexpr int kStructureCode = 14;
// Converted from UTF-8 explicitly, so comparing it with a field's text doesn't depend on the
// locale's narrow-string conversion.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

class StructurePanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone; without this check
        // the next line could use a properties window that was never set up.
        if (HasFatalFailure())
            return;
        panel = properties->GetStructurePanel();
    }

    // Each layer starts on, so a test switches off just what it needs. The record is written
    // directly, which the panel shows once Select loads it. Items at y 100 and 300 cover 100 to
    // 180 and 300 to 380, so they don't overlap.
    CStructureItem* AddStructure(float y)
    {
        auto* structure = static_cast<CStructureItem*>(Add(ITEM_STRUCTURE, RectF(100, y, 200, 80)));
        structure->properties.m_outline.SetShow(true);
        structure->properties.m_texture.SetShow(true);
        structure->properties.m_fill.SetShow(true);
        return structure;
    }
    // Hides the fixture's Select to open the three sections as well, since the tests click and
    // type in fields that sit inside them.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_OUTLINE, ID_TEXTURE, ID_FILL})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Runs after the locker's scope has ended; the layout and scroll range must match the
        // opened sections before a click is aimed at a control.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // Runs the waiting send at once instead of sitting out the pause after typing. The assertion
    // leaves just this helper, so callers still check sent afterwards.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    const CStructureProperties& Sent() const { return Last<CStructureProperties>(); }

    CStructurePropPanel* panel = nullptr;
};

TEST_F(StructurePanelTest, TheLastLayerOnIsRefusedAndAnUndeterminedOneCountsAsOn)
{
    CStructureItem* first = AddStructure(100);
    CStructureItem* second = AddStructure(300);
    // With both textures off, the fill alone decides whether the outline may go.
    for (CStructureItem* s : {first, second})
        s->properties.m_texture.SetShow(false);
    first->properties.m_fill.SetShow(false);
    second->properties.m_fill.SetShow(true);

    // the fill differs: undetermined counts as on, so the outline may go off
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("structure-panel");
    ASSERT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNDETERMINED);
    ClickHeaderBox(Section(ID_OUTLINE));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kStructureCode);
    // The first structure now has no layer on at all: the refusal goes by the header boxes of the
    // whole selection, not by each item.
    EXPECT_FALSE(first->properties.m_outline.GetShow());
    EXPECT_FALSE(Field(ID_OUTLINE_SIZE)->IsEnabled());

    // one structure with only its outline on: unchecking it snaps back, the record still sent
    sent.clear();
    // Restores the outline behind the panel's back, so the structure has to be selected again for
    // the boxes to show it.
    first->properties.m_outline.SetShow(true);
    Select({first});
    ASSERT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNCHECKED);
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u) << "refused, still sent";
    EXPECT_TRUE(Sent().m_outline.GetShow());
    EXPECT_TRUE(first->properties.m_outline.GetShow());
    EXPECT_TRUE(Field(ID_OUTLINE_SIZE)->IsEnabled());

    // another layer on: now the outline goes off
    ClickHeaderBox(Section(ID_FILL));
    // The order matters: with the fill still off, this click would be refused as above.
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_TRUE(first->properties.m_fill.GetShow());
    EXPECT_FALSE(first->properties.m_outline.GetShow());
}

TEST_F(StructurePanelTest, TheAngleShowsRoundedAndLeavingDoesNotStoreTheRounding)
{
    CStructureItem* structure = AddStructure(100);
    structure->properties.m_texture.SetAngle(45);
    Select({structure});
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.00") << "loaded bare";

    TypeInto(Field(ID_TEXTURE_ANGLE), "12.346");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(structure->properties.m_texture.GetAngle(), 12.346);
    // Leaving the field rounds the text to 12.35 and adds the degree sign. Were that text stored,
    // the angle would move by 0.004 and a second record would be sent.
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35" + kDegree);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(structure->properties.m_texture.GetAngle(), 12.346);

    // through again without typing: nothing; a freshly loaded rounded angle neither
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    EXPECT_EQ(sent.size(), 1u);
    Select({structure});
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    EXPECT_EQ(sent.size(), 1u);
    // A delayed send wouldn't show in the count yet, so the timer is checked too.
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_DOUBLE_EQ(structure->properties.m_texture.GetAngle(), 12.346);
}

TEST_F(StructurePanelTest, OutOfRangeAnglesTakeTheBoundAndLettersReadAsNought)
{
    CStructureItem* structure = AddStructure(100);
    structure->properties.m_texture.SetAngle(45);
    structure->properties.m_outline.SetSize(5);
    Select({structure});

    // Each row gives the text typed, the text shown once the field is left, and the bounds as the
    // message words them: 250 in the scale becomes 200%.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_TEXTURE_ANGLE, "400", "360.00\u00B0", "0\u00B0 and 360\u00B0"},
        {ID_TEXTURE_ANGLE, "-5", "0.00\u00B0", "0\u00B0 and 360\u00B0"},
        {ID_OUTLINE_SIZE, "0", "1 px", "1 px and 30 px"},
        {ID_TEXTURE_SCALE, "250", "200%", "10% and 200%"},
        {ID_FILL_OPACITY, "0", "1%", "1% and 100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A send still waiting from the previous row would otherwise land in this row's count.
        if (panel->GetCore().GetTimer().IsRunning())
            FireTimer();
        sent.clear();
        // Created before the typing, so a message raised at either step below is recorded.
        MessageBoxes boxes;
        TypeInto(Field(c.id), wxString::FromUTF8(c.typed));
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + wxString::FromUTF8(c.bounds) +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        // No FireTimer here: the corrected value has gone out by the time the field is left.
        ASSERT_EQ(sent.size(), 1u);
    }
    // The angle went from 45 to 360 and then to 0 with the "-5" row; the later rows edit other
    // fields.
    EXPECT_DOUBLE_EQ(structure->properties.m_texture.GetAngle(), 0);

    // letters read as 0: stored after the pause
    structure->properties.m_texture.SetAngle(45);
    Select({structure});
    sent.clear();
    TypeInto(Field(ID_TEXTURE_ANGLE), "abc");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(structure->properties.m_texture.GetAngle(), 0);
}

TEST_F(StructurePanelTest, APresetIsSentAsAPresetOfItsKind)
{
    CStructureItem* structure = AddStructure(100);
    structure->properties.m_name.SetName("Pillar");
    Select({structure});
    CStructureProperties preset;
    // The name and the opacity differ from the structure's, to show that the opacity is taken over
    // while the item keeps its own name.
    preset.m_name.SetName("Preset name");
    preset.m_fill.SetOpacity(33);
    properties->SetFromPreset(&preset, ITEM_STRUCTURE, false);
    ASSERT_EQ(sent.size(), 1u);
    // Not kStructureCode, which a plain edit in the panel sends.
    EXPECT_EQ(sent[0].code, 1073741838);
    EXPECT_EQ(structure->properties.m_fill.GetOpacity(), 33);
    EXPECT_EQ(structure->properties.m_name.GetName(), "Pillar");
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "33%");

    // locked: headers and fields off, presets refused
    structure->LockProperties(true);
    Select({structure});
    EXPECT_FALSE(Field(ID_FILL_OPACITY)->IsEnabled());
    // Read before the click, because the preset applied above may have changed whether the fill
    // shows.
    const wxCheckBoxState fill = Section(ID_FILL)->GetCheckState();
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), fill) << "a locked header takes no click";
    EXPECT_TRUE(panel->FindWindow(15000)->IsEnabled()) << "Save Preset stays";
    properties->SetFromPreset(&preset, ITEM_STRUCTURE, false);
    // Still the one record from the first preset, so neither the header click nor the second
    // preset sent anything.
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace
