// The shape panel in the frame's properties window, driven as a user does on a map with shapes:
// blank fields of differing values, the debounce, the "Invalid Value" range check and the
// angle's two formats, loading that is no edit, sections that never show the third state with
// their refusal, presets and the lock, with the results read from the shapes.
#include <array>
#include <wx/bmpbuttn.h>
#include <wx/slider.h>

#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "controls/SliderFrame.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/annotation/ShapeItem.h"
#include "panels/annotation/ShapePropPanel.h"

using namespace Gdiplus;

namespace {

// The tests look controls up by these numbers, so a renumbered control makes the lookup fail
// instead of quietly reaching another one. The two plain labels, 14402 and 14414, have no name
// here and appear as bare numbers in the first test's table.
enum : int {
    ID_PREVIEW = 14400,
    ID_SAVE = 14401,
    ID_NAME = 14403,
    ID_OUTLINE = 14404,
    ID_OUTLINE_COLOR = 14405,
    ID_OUTLINE_SIZE = 14406,
    ID_OUTLINE_OPACITY = 14407,
    ID_TEXTURE = 14408,
    ID_TEXTURE_SAMPLE = 14409,
    ID_TEXTURE_COLOR = 14410,
    ID_TEXTURE_ANGLE = 14411,
    ID_TEXTURE_SCALE = 14412,
    ID_TEXTURE_OPACITY = 14413,
    ID_BLEND = 14415,
    ID_FILL = 14416,
    ID_FILL_COLOR = 14417,
    ID_FILL_OPACITY = 14418
};

// Marks a shape record in the change event. A preset goes out with the same code plus bit 30, so
// the preset test expects 0x40000000 | 20, which is 1073741844.
constexpr int kShapeCode = 20;
// Built through FromUTF8 because a plain narrow literal would be converted by the current locale
// and could come out as two characters.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Each test puts shapes straight into the map's list, selects them so the panel loads their
// values, then works a control. A change travels as an event from the panel to the frame, where
// the handler bound in SetUp copies the record before passing the event on to the handling that
// changes the shapes. A test can therefore compare three stages: the panel's own m_properties, the
// copy in records, and the properties of the shapes. Typed changes need FireTimer or a leave of
// the field before the last two move.
class ShapePanelTest : public PanelMapFixture
{
protected:
    // The base goes first because the frame and properties window used below come from it. A fatal
    // assertion in the base only returns from the base's own SetUp, so the failure has to be asked
    // for here before those pointers are used.
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetShapePanel();
        // a copy of every shape record the frame receives
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // Skip lets the search go on to the frame's other handlers. Without it this handler
            // would swallow the event and the shapes would never take the change.
            event.Skip();
            // The cast gives null for a record of another type, which is then left out of records.
            if (auto* record = dynamic_cast<CShapeProperties*>(GetPropertiesEventRecord(event, kShapeCode)))
                records.push_back(*record);
        });
    }

    // A drawn square shape with its fill shown and its outline of the size.
    CShapeItem* AddShape(float x, float y, int outlineSize = 2)
    {
        auto* shape = new CShapeItem();
        CShapeToolSettings settings;
        settings.PenType = PEN_LINE;
        settings.ShapeKind = 3;
        shape->SetToolSettings(&settings);
        // The four corners span 100 by 80 units from the given point: AddShape(100, 300) covers x
        // 100 to 200 and y 300 to 380, clear of a shape placed at (100, 100).
        for (const PointF& p : {PointF(x, y), PointF(x + 100, y), PointF(x + 100, y + 80), PointF(x, y + 80)})
            shape->AddPoint(p);
        // Fill and outline are switched on here but the texture is not touched, so a test that
        // works the texture's fields turns it on itself before selecting.
        shape->properties.m_fill.SetShow(true);
        shape->properties.m_outline.SetShow(true);
        shape->properties.m_outline.SetSize(outlineSize);
        shape->Create(nullptr, nullptr, false, 0.0);
        shape->SetItemID(CItem::GetNewUniqueID());
        shape->AssignRenderBitmap(doc->NewBitmapHolder());
        Base()->lists[ITEM_SHAPE].push_back(shape);
        return shape;
    }
    // Selects the shapes and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        // Runs the base's selection first, since the sections opened below belong to the panel
        // that selection brings up.
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // Only collapsed sections are opened, so a second selection in the same test leaves
            // open ones alone. The inner block ends the paint lock before the layout that follows.
            for (int id : {ID_OUTLINE, ID_TEXTURE, ID_FILL})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // The opened sections have changed the panel's height, so the window is laid out first and
        // its scroll range is then fitted to the result. The pump lets the events this raises run
        // before a test clicks at a position.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    void FireTimer()
    {
        // The assertion leaves only this helper, not the calling test, but the failure is still
        // recorded. Notify is called directly so that no test waits out the real interval.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    void PickColour(int id, const wxColour& colour)
    {
        // The button gets the colour before the event is raised, so a handler sees the same value
        // whether it reads the button or the event.
        auto* button = Control<wxColourPickerInvalidCtrl>(panel, id);
        button->SetColour(colour);
        wxColourPickerEvent event(button, id, colour);
        button->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }

    // Borrowed from the properties window, which hands it out in SetUp. It stays null when the
    // base's set-up fails.
    CShapePropPanel* panel = nullptr;
    // Copies, so later changes in the panel cannot alter what was recorded. Clearing sent does not
    // clear this vector, which is why tests index it across several sends.
    std::vector<CShapeProperties> records;
};

TEST_F(ShapePanelTest, ControlsStandUnderTheirIdsWithTheirLabelsRangesAndUnits)
{
    enum Kind { IsPreview, IsButton, IsLabel, IsText, IsSection, IsColour, IsNumber, IsSample, IsChoice };
    // The meaning of label depends on the kind, and min and max are read for number fields alone;
    // other rows carry zeros there.
    const struct {
        int id;
        Kind kind;
        const char* label;   // a label's or section's text, a number field's unit
        int min, max;
    } controls[] = {
        {ID_PREVIEW, IsPreview, "", 0, 0},       {ID_SAVE, IsButton, "", 0, 0},
        {14402, IsLabel, "Name", 0, 0},          {ID_NAME, IsText, "", 0, 0},
        {ID_OUTLINE, IsSection, "Outline", 0, 0}, {ID_OUTLINE_COLOR, IsColour, "", 0, 0},
        {ID_OUTLINE_SIZE, IsNumber, "px", 1, 30}, {ID_OUTLINE_OPACITY, IsNumber, "%", 1, 100},
        {ID_TEXTURE, IsSection, "Texture", 0, 0}, {ID_TEXTURE_SAMPLE, IsSample, "", 0, 0},
        {ID_TEXTURE_COLOR, IsColour, "", 0, 0},  {ID_TEXTURE_ANGLE, IsNumber, "\xC2\xB0", 0, 360},
        {ID_TEXTURE_SCALE, IsNumber, "%", 10, 200}, {ID_TEXTURE_OPACITY, IsNumber, "%", 1, 100},
        {14414, IsLabel, "Blend", 0, 0},         {ID_BLEND, IsChoice, "", 0, 0},
        {ID_FILL, IsSection, "Solid Fill", 0, 0}, {ID_FILL_COLOR, IsColour, "", 0, 0},
        {ID_FILL_OPACITY, IsNumber, "%", 1, 100},
    };
    // The trace adds the id to a failure inside the loop. A missing control ends the test at once,
    // because the checks in the switch would otherwise use a null pointer.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        wxWindow* control = panel->FindWindow(c.id);
        ASSERT_NE(control, nullptr);
        switch (c.kind) {
        case IsPreview: EXPECT_NE(dynamic_cast<CItemPreviewStatic*>(control), nullptr); break;
        case IsButton: EXPECT_NE(dynamic_cast<wxBitmapButton*>(control), nullptr); break;
        case IsLabel: EXPECT_EQ(control->GetLabel(), c.label); break;
        case IsText: EXPECT_NE(dynamic_cast<wxTextCtrl*>(control), nullptr); break;
        case IsSection: EXPECT_EQ(Section(c.id)->GetLabel(), c.label); break;
        case IsColour: EXPECT_NE(dynamic_cast<wxColourPickerInvalidCtrl*>(control), nullptr); break;
        case IsSample: EXPECT_NE(dynamic_cast<CTextureSample*>(control), nullptr); break;
        case IsChoice: {
            auto* choice = dynamic_cast<wxChoice*>(control);
            ASSERT_NE(choice, nullptr);
            // The comparison covers the order as well as the words, since the list position is
            // what a selection reports.
            const std::array<wxString, 3> blends{"Multiply", "Additive", "Alpha"};
            EXPECT_EQ(choice->GetStrings(), wxArrayString(blends.size(), blends.data()));
            break;
        }
        case IsNumber: {
            ASSERT_NE(Field(c.id), nullptr);
            // The degree sign is outside ASCII, so the expected unit is decoded as UTF-8; for "px"
            // and "%" this makes no difference.
            EXPECT_EQ(Field(c.id)->GetUnits(), wxString::FromUTF8(c.label));
            // This reads the limits of the popup's slider. The limits applied to typed text are a
            // separate matter, covered by the test of the "Invalid Value" message.
            wxSlider* slider = Field(c.id)->GetSliderPopup()->GetSlider();
            EXPECT_EQ(slider->GetMin(), c.min);
            EXPECT_EQ(slider->GetMax(), c.max);
            break;
        }
        }
    }
    EXPECT_EQ(panel->GetId(), 14399);
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);
    EXPECT_EQ(panel->GetTexturePicker()->GetTitle(), "Texture Picker");
}

TEST_F(ShapePanelTest, DifferingSizesStandBlankAndAFillColourKeepsThem)
{
    CShapeItem* first = AddShape(100, 100, 2);
    CShapeItem* second = AddShape(100, 300, 5);
    Baseline();
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    // The sizes 2 and 5 have no common value to show, while the fill opacity is the same in both
    // shapes and is shown with its unit.
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), wxString::Format("%d%%", first->properties.m_fill.GetOpacity()));

    // The picked colour has an alpha of 40. The Gdiplus constructor takes alpha first, so the
    // expected Color(255, 10, 200, 30) is the same red, green and blue with the alpha raised to
    // full.
    PickColour(ID_FILL_COLOR, wxColour(10, 200, 30, 40));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kShapeCode);
    EXPECT_EQ(sent[0].indices.size(), 2u);
    for (CShapeItem* shape : {first, second})
        EXPECT_EQ(shape->properties.m_fill.GetColor().GetValue(), Color(255, 10, 200, 30).GetValue()) << "opaque";
    // The record covers both shapes, so a size applied along with the colour would level them.
    // They must still be 2 and 5.
    EXPECT_EQ(first->properties.m_outline.GetSize(), 2);
    EXPECT_EQ(second->properties.m_outline.GetSize(), 5);
}

TEST_F(ShapePanelTest, TypingWaitsForThePauseAndLeavingCorrectsUnderInvalidValue)
{
    CShapeItem* shape = AddShape(100, 100);
    // The scale and angle fields are disabled while the texture is hidden, so it has to be on
    // before the shape is selected.
    shape->properties.m_texture.SetShow(true);
    shape->properties.m_texture.SetAngle(30);
    Select({shape});

    // 25 lies within 1 to 30, so it is accepted as typed and merely waits. The shape changes once
    // the timer fires, and the record's size bit is what marks the value as meant to be applied.
    TypeInto(Field(ID_OUTLINE_SIZE), "25");
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_outline.GetSize(), 25);
    EXPECT_NE(records[0].m_outline.m_flags & CPropertyOutline::FLAG_SIZE, 0u);
    EXPECT_EQ(shape->properties.m_outline.GetSize(), 25);

    // whileTyping is the last value the panel accepted key by key. For "45" the 4 is in range and
    // 45 is not, so 4 stays; for "400" the steps 4 and 40 are accepted and 400 is not, so 40
    // stays. The -1 of the scale row is a filler that no check reads.
    const struct {
        int id;
        const char* typed;
        double whileTyping;
        wxString shown;
        wxString bounds;
    } cases[] = {
        {ID_OUTLINE_SIZE, "45", 4, "30 px", "1 px and 30 px"},
        {ID_TEXTURE_SCALE, "5", -1, "10%", "10% and 200%"},
        {ID_TEXTURE_ANGLE, "400", 40, "360.00" + kDegree, "0" + kDegree + " and 360" + kDegree},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        // Declared inside the loop so that each case counts its own messages from zero.
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        EXPECT_TRUE(sent.empty());
        if (c.id == ID_OUTLINE_SIZE) {
            EXPECT_EQ(panel->m_properties.m_outline.GetSize(), c.whileTyping) << "the first key is taken";
        }
        if (c.id == ID_TEXTURE_ANGLE) {
            EXPECT_EQ(panel->m_properties.m_texture.GetAngle(), c.whileTyping);
        }
        // Moving the focus away is what triggers the range check; until then the out-of-range text
        // stands in the field without a message.
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + c.bounds +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Invalid Value");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        // A timer still running here would send the same correction a second time after the pause.
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    }
    EXPECT_EQ(shape->properties.m_outline.GetSize(), 30);
    EXPECT_EQ(shape->properties.m_texture.GetScale(), 10);
    // 360 is the upper limit itself and is kept as it is, not wrapped round to 0.
    EXPECT_EQ(shape->properties.m_texture.GetAngle(), 360);

    // a common angle emptied becomes 0 without a message
    sent.clear();
    MessageBoxes boxes;
    // All selected shapes share this angle, so the field is not blank for differing values.
    // Emptying it counts as entering 0, which lies within 0 to 360 and needs no correction.
    TypeInto(Field(ID_TEXTURE_ANGLE), "");
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(shape->properties.m_texture.GetAngle(), 0);
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "0.00" + kDegree);
}

TEST_F(ShapePanelTest, LoadingIsNoEditAndTheAngleTakesItsUnitOnlyWhenLeft)
{
    CShapeItem* shape = AddShape(100, 100);
    shape->properties.m_texture.SetShow(true);
    // Three decimals are chosen on purpose: the field can show just two, so any write-back from
    // the text would turn 12.345 into 12.35 and be noticed.
    shape->properties.m_texture.SetAngle(12.345);
    Select({shape});
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35") << "two decimals, no unit";
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    // Focus goes in and out without a key pressed. The text still changes, because leaving adds
    // the unit, and that change must not count as an edit.
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35" + kDegree);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_TRUE(sent.empty());
    // An exact comparison, so even the rounding of the displayed text would fail it.
    EXPECT_EQ(shape->properties.m_texture.GetAngle(), 12.345);
}

TEST_F(ShapePanelTest, MixedSectionsShowUncheckedAndTheLastSectionStaysOn)
{
    CShapeItem* first = AddShape(100, 100);
    CShapeItem* second = AddShape(100, 300);
    // textures differ; the panel keeps the value of the shape shown before (a value whose bit is
    // clear is not copied in), here one with its texture on
    first->properties.m_texture.SetShow(false);
    second->properties.m_texture.SetShow(true);
    // Selecting the second shape alone first loads a texture that is on. The joint selection then
    // leaves that value in place and merely clears its bit.
    Select({second});
    Select({first, second});
    ASSERT_EQ(panel->m_properties.m_texture.m_flags & CPropertyTexture::FLAG_SHOW, 0u);
    ASSERT_TRUE(panel->m_properties.m_texture.GetShow()) << "the stale value is true";
    // The header has to look at the bit as well as the value. Going by the value, which is true
    // here, it would show a tick for shapes that disagree.
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNCHECKED);
    for (int id : {ID_TEXTURE_SAMPLE, ID_TEXTURE_ANGLE, ID_BLEND})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;

    // the first click switches it on for both
    ClickHeaderBox(Section(ID_TEXTURE));
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_CHECKED);
    // One record in total also proves that the two selections above sent nothing.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].m_texture.m_flags & CPropertyTexture::FLAG_SHOW, 0u);
    EXPECT_TRUE(first->properties.m_texture.GetShow());
    EXPECT_TRUE(panel->FindWindow(ID_TEXTURE_ANGLE)->IsEnabled());

    // outline and texture off: the fill is the last one on, refused yet sent
    ClickHeaderBox(Section(ID_OUTLINE));
    ClickHeaderBox(Section(ID_TEXTURE));
    // The count runs on from the first click: texture on, outline off, texture off.
    ASSERT_EQ(records.size(), 3u);
    // Switching the fill off would leave the shape with nothing to draw. The box returns to
    // checked and a record still goes out, with the fill on, which makes the fourth.
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records.back().m_fill.GetShow());
    EXPECT_TRUE(first->properties.m_fill.GetShow());
    EXPECT_TRUE(panel->FindWindow(ID_FILL_OPACITY)->IsEnabled());
    EXPECT_FALSE(second->properties.m_outline.GetShow());
}

TEST_F(ShapePanelTest, PresetsKeepTheNameAndTheLockRefusesThem)
{
    CShapeItem* first = AddShape(100, 100);
    CShapeItem* second = AddShape(100, 300);
    first->properties.m_name.SetName("Tower");
    second->properties.m_name.SetName("Gate");
    CShapeProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_fill.SetOpacity(33);

    // one shape: every bit sent, its own name included
    Select({first});
    // The call takes an address and may write to the record, so each use gets its own copy and
    // preset keeps its starting values.
    CShapeProperties one = preset;
    properties->SetFromPreset(&one, ITEM_SHAPE, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 0x40000000 | kShapeCode);
    // The panel replaces the preset's name with the shape's own before sending. With the name bit
    // set, "Preset name" would otherwise have renamed the tower.
    EXPECT_EQ(records[0].m_name.GetName(), "Tower");
    EXPECT_NE(records[0].m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(first->properties.m_name.GetName(), "Tower");
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 33);
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "33%");

    // several: no name goes out
    Select({first, second});
    CShapeProperties several = preset;
    // A value other than the 33 applied before, so a leftover from the first preset cannot pass
    // for this one.
    several.m_fill.SetOpacity(44);
    properties->SetFromPreset(&several, ITEM_SHAPE, true);
    ASSERT_EQ(records.size(), 2u);
    // One record serves both shapes, so a name sent with its bit set would give them the same
    // name. The clear bit leaves "Tower" and "Gate" alone.
    EXPECT_EQ(records[1].m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(first->properties.m_name.GetName(), "Tower");
    EXPECT_EQ(second->properties.m_name.GetName(), "Gate");
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 44);

    // locked: every editing control off but Save Preset, and the preset ignored
    first->LockProperties(true);
    // The shape is selected again so that the panel takes over the lock just set on the item.
    Select({first});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_NAME, ID_OUTLINE_COLOR, ID_OUTLINE_SIZE, ID_TEXTURE_SAMPLE, ID_TEXTURE_ANGLE, ID_BLEND,
                   ID_FILL_COLOR, ID_FILL_OPACITY})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    sent.clear();
    CShapeProperties refused = preset;
    refused.m_fill.SetOpacity(11);
    properties->SetFromPreset(&refused, ITEM_SHAPE, false);
    EXPECT_TRUE(sent.empty());
    // 44 is left from the preset before; 11 would mean that the refused one got through.
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 44);
}

TEST_F(ShapePanelTest, APickedTextureSendsItsNameAndCategory)
{
    CShapeItem* shape = AddShape(100, 100);
    shape->properties.m_texture.SetShow(true);
    Select({shape});
    ClickOn(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE));
    PumpFor(30);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 1);
    panel->GetTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    // The mask is compared with itself, not with zero, because both bits are required: a texture
    // name without its category would not tell which texture is meant.
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    EXPECT_EQ(records[0].m_texture.m_flags & bits, bits);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), 1);
}

} // namespace
