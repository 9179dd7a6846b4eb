// The label panel in the frame's properties window, driven as a user does on a map with labels:
// what it sends and when, the range checks under "Invalid Value", the three letter parts of which
// one stays on, the background switched on and off, the font size typed and shown, the label
// type's controls, presets and the lock, and the button images by temperature and size.
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/tglbtn.h>

#include <wx/wupdlock.h>
#include "DecimalCommaLocale.h"
#include "PanelDriving.h"
#include "controls/FontChoice.h"
#include "controls/ResourceImages.h"
#include "dialogs/common/TypedNumber.h"
#include "items/LabelPlacement.h"
#include "items/annotation/LabelItem.h"
#include "panels/annotation/LabelPropPanel.h"

using namespace Gdiplus;

namespace {

// These must equal the ids the panel gives its controls, because the tests look the controls up by
// number. Unassigned names count on from the one before, so adding or removing a name shifts those
// after it up to the next explicit value. 10807, 10808 and 10813 have no name here.
enum : int {
    ID_SAVE = 10801,
    ID_OPACITY,
    ID_FORMAT,
    ID_FONT,
    ID_FONT_SIZE,
    ID_BOLD,
    ID_ALIGN_LEFT = 10809,
    ID_ALIGN_CENTER,
    ID_ALIGN_RIGHT,
    ID_ABOVE_PATH,
    ID_BELOW_PATH = 10814,
    ID_FONT_FILL,
    ID_FONT_COLOR,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_STROKE,
    ID_STROKE_COLOR,
    ID_STROKE_SPREAD,
    ID_STROKE_OPACITY,
    ID_BACKGROUND,
    ID_BACKGROUND_SHAPE,
    ID_BACKGROUND_COLOR,
    ID_BACKGROUND_OPACITY,
    ID_BACKGROUND_OUTLINE_SHOW,
    ID_BACKGROUND_OUTLINE_COLOR,
    ID_BACKGROUND_OUTLINE_SIZE
};

// The record kind in the low 16 bits of the change event's int. A preset also sets bit 30, which
// the 0xFFFF mask drops, so preset sends are collected in labels too.
constexpr int kLabelCode = 33;

// A test puts labels on the map, adjusts their records, and calls Select so that the panel loads
// them. It then types, clicks or picks a colour and looks at three places: sent for the number and
// codes of sends, labels for the records sent, and Record() for what arrived on the map. A record
// changed directly is not in the panel until the next Select.
class LabelPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on with a window that may not exist.
        if (HasFatalFailure())
            return;
        panel = properties->GetLabelPanel();
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // Skip passes the event on to the frame's other handlers. Without it this listener
            // would swallow the change and the labels on the map would stay as they were.
            event.Skip();
            if ((event.GetInt() & 0xFFFF) == kLabelCode)
                if (auto* record = dynamic_cast<CLabelProperties*>(GetPropertiesEventRecord(event, kLabelCode)))
                    labels.push_back(*record);
        });
    }
    void TearDown() override
    {
        // The image test installs a watcher that refers to a vector local to its body, which is
        // gone by now. It is removed before the base tears the windows down, so an image loaded
        // meanwhile cannot reach it.
        WatchResourceImagesForTesting({});
        PanelMapFixture::TearDown();
    }

    // A label with its text, its letters filled, outlined and stroked and no background.
    CLabelItem* AddLabel(float y, const wxString& text)
    {
        auto* label = static_cast<CLabelItem*>(Add(ITEM_LABEL, RectF(100, y, 200, 40)));
        label->SetText(text);
        labeltest::PlaceLabelIn(*label, RectF(100, y, 200, 40));
        CLabelProperties& r = Record(label);
        r.SetFontColorShow(true);
        r.m_textOutline.SetShow(true);
        r.m_stroke.SetShow(true);
        SetBackground(label, false, false);
        return label;
    }
    // Gives the label's own record, not a copy: a write here changes the label at once and sends
    // no event.
    static CLabelProperties& Record(CLabelItem* label) { return *static_cast<CLabelProperties*>(label->GetProperties()); }
    // Selects as the user does and opens every section, as a user who edits in them.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_FORMAT, ID_FONT_FILL, ID_OUTLINE, ID_STROKE, ID_BACKGROUND})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Opening the sections changed the panel's height, so it is laid out first, then the
        // window around it, and FitInside last, which takes the scrollable area from the finished
        // layout.
        panel->Layout();
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxBitmapToggleButton* Toggle(int id) { return Control<wxBitmapToggleButton>(panel, id); }
    wxComboBox* FontSize() { return Control<wxComboBox>(panel, ID_FONT_SIZE); }
    void FireTimer()
    {
        // Notify would run the send even with no timer started, so a running timer is checked
        // first. Calling it directly spares the test the real pause.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // A colour chosen in the button's palette.
    void ChooseColour(int id, const wxColour& colour)
    {
        auto* button = Control<wxColourPickerInvalidCtrl>(panel, id);
        button->SetColour(colour);
        // Setting the colour from code does not announce it as a choice, so the event a user's
        // pick would cause is built and processed here.
        wxColourPickerEvent event(button, id, colour);
        button->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // The background and its outline on or off.
    static void SetBackground(CLabelItem* label, bool fillShown, bool outlineShown)
    {
        // The fill and the outline are changed as local copies, and the label takes the change
        // only when they are set back.
        CPropertySolidFill fill = Record(label).GetBackgroundFill();
        fill.SetShow(fillShown);
        Record(label).SetBackgroundFill(fill);
        CPropertyOutline outline = Record(label).GetBackgroundOutline();
        outline.SetShow(outlineShown);
        Record(label).SetBackgroundOutline(outline);
    }

    CLabelPropPanel* panel = nullptr;
    // Copies of the label records sent, oldest first. Clearing sent does not clear this list, so
    // tests read the latest send with back().
    std::vector<CLabelProperties> labels;
};

TEST_F(LabelPanelTest, AColourOnTwoLabelsWithDifferentFontsKeepsTheirFontsAndTexts)
{
    CLabelItem* first = AddLabel(100, "North");
    CLabelItem* second = AddLabel(300, "South");
    Record(first).m_font.SetFace("Liberation Sans");
    Record(second).m_font.SetFace("Liberation Serif");
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("label-panel");
    EXPECT_TRUE(Control<wxFontChoice>(panel, ID_FONT)->HasNoSelection()) << "differing faces show none";

    // The panel is now showing no face, as the two labels differ. Sending the colour from this
    // state must not carry a blank face, or one label's face or text, over to the other.
    ChooseColour(ID_OUTLINE_COLOR, wxColour(10, 20, 30));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kLabelCode);
    for (CLabelItem* label : {first, second}) {
        EXPECT_EQ(Record(label).m_textOutline.GetColor().GetValue(), Color(255, 10, 20, 30).GetValue());
    }
    EXPECT_EQ(Record(first).m_font.GetFace(), "Liberation Sans");
    EXPECT_EQ(Record(second).m_font.GetFace(), "Liberation Serif");
    EXPECT_EQ(first->GetText(), "North");
    EXPECT_EQ(second->GetText(), "South");
}

TEST_F(LabelPanelTest, TypingWaitsForThePauseAndAnImmediateSendTakesItAlong)
{
    CLabelItem* label = AddLabel(100, "North");
    Record(label).SetOpacity(80);
    Select({label});

    // 5 lies below the range and is passed over; 50 goes out once, after the pause
    TypeInto(Field(ID_OPACITY), "50");
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kLabelCode);
    EXPECT_EQ(labels.back().GetOpacity(), 50);
    EXPECT_EQ(Record(label).GetOpacity(), 50);
    user::Tab();
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "50%");
    EXPECT_EQ(sent.size(), 1u) << "leaving sends nothing more";

    // typed, then a colour at once: one send with both, nothing waits afterwards
    TypeInto(Field(ID_STROKE_OPACITY), "40");
    // The typed 40 is still waiting when the colour is chosen. The colour's send has to take it
    // along and stop the timer, or a second send would follow for the same edit.
    ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning());
    ChooseColour(ID_FONT_COLOR, wxColour(200, 0, 0));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_EQ(labels.back().m_stroke.GetOpacity(), 40);
    EXPECT_EQ(labels.back().m_font.GetColor().GetRed(), 200);

    // a decimal opacity is stored truncated, and leaving with it sends nothing further
    TypeInto(Field(ID_OPACITY), "55.7");
    FireTimer();
    EXPECT_EQ(Record(label).GetOpacity(), 55);
    // Leaving rewrites the field from 55.7 to 55%. The record already holds 55, so the count taken
    // here must not grow.
    const size_t before = sent.size();
    user::Tab();
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "55%");
    EXPECT_EQ(sent.size(), before);
}

TEST_F(LabelPanelTest, FieldsLeftOutOfRangeTakeTheBoundUnderInvalidValue)
{
    CLabelItem* label = AddLabel(100, "North");
    Record(label).m_textOutline.SetSize(4);
    // The outline has to be shown as well as the fill, because the background outline's size field
    // is disabled while that outline is off.
    SetBackground(label, true, true);
    Select({label});
    // Each row leaves the field with a bad value and expects one message, the nearest bound in the
    // field and one send. 12 is above 10 and becomes 10 px, 0 is below 1 and becomes 1 px, and
    // abc, which holds no number, takes the lower bound.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_OUTLINE_SIZE, "0", "1 px", "1 px and 10 px"},
        {ID_BACKGROUND_OPACITY, "abc", "1%", "1% and 100%"},
        {ID_OPACITY, "5", "10%", "10% and 100%"},
        {ID_BACKGROUND_OUTLINE_SIZE, "12", "10 px", "1 px and 10 px"},
        {ID_STROKE_SPREAD, "1", "2 px", "2 px and 100 px"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0],
                  "A value between " + wxString(c.bounds) + " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Invalid Value");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        EXPECT_EQ(sent.size(), 1u);
    }
    EXPECT_EQ(Record(label).m_textOutline.GetSize(), 1);
    EXPECT_EQ(Record(label).GetBackgroundFill().GetOpacity(), 1);
    EXPECT_EQ(Record(label).GetOpacity(), 10);
}

TEST_F(LabelPanelTest, AnEmptiedSpreadLeavesDifferingSpreadsAloneAndReadsAsNoughtForOne)
{
    CLabelItem* first = AddLabel(100, "North");
    CLabelItem* second = AddLabel(300, "South");
    Record(first).m_stroke.SetSize(4);
    Record(second).m_stroke.SetSize(9);
    Select({first, second});
    ASSERT_EQ(Field(ID_STROKE_SPREAD)->GetValue(), "");
    {
        // The spreads 4 and 9 differ, so an empty field is simply how the mixed value looks.
        // Leaving it empty means no change: no message, no send, and both labels keep their own
        // spread.
        MessageBoxes boxes;
        TypeInto(Field(ID_STROKE_SPREAD), "");
        user::Tab();
        EXPECT_TRUE(boxes.messages.empty());
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Record(first).m_stroke.GetSize(), 4);
    EXPECT_EQ(Record(second).m_stroke.GetSize(), 9);

    // For a single label an empty field is no longer a mixed value. It reads as 0, which lies
    // below the lower bound of 2, so the message comes up and 2 is stored.
    Select({first});
    ASSERT_EQ(Field(ID_STROKE_SPREAD)->GetValue(), "4 px");
    MessageBoxes boxes;
    TypeInto(Field(ID_STROKE_SPREAD), "");
    user::Tab();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(Field(ID_STROKE_SPREAD)->GetValue(), "2 px");
    EXPECT_EQ(Record(first).m_stroke.GetSize(), 2);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(LabelPanelTest, OneOfTheLetterPartsStaysOnAndTheBackgroundMayGoOff)
{
    CLabelItem* label = AddLabel(100, "North");
    // With outline and stroke off, the font fill is the only letter part left on, which is the
    // case in which switching it off is refused.
    Record(label).m_textOutline.SetShow(false);
    Record(label).m_stroke.SetShow(false);
    Select({label});

    // the font fill is the last part on: refused, sent all the same
    ClickHeaderBox(Section(ID_FONT_FILL));
    EXPECT_EQ(Section(ID_FONT_FILL)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Record(label).GetFontColorShow());
    EXPECT_TRUE(Control<wxWindow>(panel, ID_FONT_COLOR)->IsEnabled());

    // two labels differing on the stroke: undetermined counts as on, so the outline may go off
    CLabelItem* other = AddLabel(300, "South");
    Record(label).m_textOutline.SetShow(true);
    Record(other).m_textOutline.SetShow(true);
    Record(other).m_stroke.SetShow(true);
    Select({label, other});
    ASSERT_EQ(Section(ID_STROKE)->GetCheckState(), wxCHK_UNDETERMINED);
    // The fills are switched off in the records, past the panel, so the labels are selected again
    // below to load that. What remains is an outline on for both and a stroke on for one, so the
    // click tests whether the mixed stroke is enough to let the outline go.
    Record(label).SetFontColorShow(false);
    Record(other).SetFontColorShow(false);
    Select({label, other});
    sent.clear();
    ClickHeaderBox(Section(ID_OUTLINE));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(Record(label).m_textOutline.GetShow());
    EXPECT_FALSE(Record(other).m_textOutline.GetShow());
    EXPECT_FALSE(Field(ID_OUTLINE_SIZE)->IsEnabled());

    // a differing background clicked goes off for both, its show flag set
    SetBackground(label, true, false);
    SetBackground(other, false, false);
    Select({label, other});
    ASSERT_EQ(Section(ID_BACKGROUND)->GetCheckState(), wxCHK_UNDETERMINED);
    sent.clear();
    ClickHeaderBox(Section(ID_BACKGROUND));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(labels.back().GetBackgroundFill().m_flags & CPropertySolidFill::FLAG_SHOW, 0u);
    EXPECT_FALSE(labels.back().GetBackgroundFill().GetShow());
    EXPECT_FALSE(Record(label).GetBackgroundFill().GetShow());
    EXPECT_FALSE(Control<wxWindow>(panel, ID_BACKGROUND_SHAPE)->IsEnabled());
    EXPECT_FALSE(Control<wxWindow>(panel, ID_BACKGROUND_OUTLINE_SHOW)->IsEnabled());

    // switched on again, the outline box shows the outline's own show and follows it
    ClickHeaderBox(Section(ID_BACKGROUND));
    EXPECT_TRUE(Record(label).GetBackgroundFill().GetShow());
    auto* show = Control<wxCheckBox>(panel, ID_BACKGROUND_OUTLINE_SHOW);
    EXPECT_TRUE(show->IsEnabled());
    EXPECT_EQ(show->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Control<wxWindow>(panel, ID_BACKGROUND_OUTLINE_SIZE)->IsEnabled());
    sent.clear();
    // The outline was off for both labels, so the box is plainly unchecked rather than mixed. One
    // click switches it on for both in a single send and enables its size field.
    ClickOn(show);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Record(other).GetBackgroundOutline().GetShow());
    EXPECT_TRUE(Control<wxWindow>(panel, ID_BACKGROUND_OUTLINE_SIZE)->IsEnabled());
}

TEST_F(LabelPanelTest, TogglesOfAGroupExcludeEachOtherAndAPressedOneStaysDown)
{
    CLabelItem* label = AddLabel(100, "North");
    Record(label).SetAlignment(ALIGN_H_CENTER);
    Select({label});
    ASSERT_TRUE(Toggle(ID_ALIGN_CENTER)->GetValue());

    // A toggle button releases itself when clicked while down, so the panel has to press it again.
    // Otherwise the group could end up with no alignment chosen.
    ClickOn(Toggle(ID_ALIGN_CENTER));
    EXPECT_TRUE(Toggle(ID_ALIGN_CENTER)->GetValue()) << "pressed again";
    ASSERT_EQ(sent.size(), 1u) << "and the record still sent";
    EXPECT_EQ(Record(label).GetAlignment(), ALIGN_H_CENTER);

    ClickOn(Toggle(ID_ALIGN_RIGHT));
    EXPECT_EQ(Record(label).GetAlignment(), ALIGN_H_RIGHT);
    EXPECT_FALSE(Toggle(ID_ALIGN_CENTER)->GetValue());
    EXPECT_FALSE(Toggle(ID_ALIGN_LEFT)->GetValue());
    EXPECT_EQ(sent.size(), 2u);

    ClickOn(Toggle(ID_BOLD));
    EXPECT_TRUE(Record(label).m_font.GetBold());
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(LabelPanelTest, TheTypedFontSizeGoesOutAtOnceAndIsShownTrimmed)
{
    CLabelItem* label = AddLabel(100, "North");
    Record(label).m_font.SetSize(11.0);
    Select({label});
    EXPECT_EQ(FontSize()->GetValue(), "11");
    // The list starts at 6 and goes up by one here, so 11 is at index 11 - 6 = 5.
    EXPECT_EQ(FontSize()->GetSelection(), 5) << "the list entry 11";
    EXPECT_TRUE(sent.empty()) << "showing a size is not typing";

    TypeInto(FontSize(), "12.5");
    EXPECT_DOUBLE_EQ(Record(label).m_font.GetSize(), 12.5);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning()) << "sent at once";
    // Each key can cause a send of its own when the text so far is a valid size, so only a lower
    // limit is checked and not an exact count.
    const size_t sends = sent.size();
    EXPECT_GE(sends, 1u);
    // Key by key the text reads 1, 10, 100 and 1005. The size stays at 100 in both the label and
    // the panel's copy, so 1005 itself is not taken.
    TypeInto(FontSize(), "1005");
    EXPECT_DOUBLE_EQ(Record(label).m_font.GetSize(), 100) << "1005 passes through 100";
    EXPECT_DOUBLE_EQ(panel->m_properties.m_font.GetSize(), 100);

    // shown again: the trimmed text where no entry matches
    Record(label).m_font.SetSize(12.5);
    Select({label});
    EXPECT_EQ(FontSize()->GetValue(), "12.5");
    EXPECT_EQ(FontSize()->GetSelection(), wxNOT_FOUND);
}

TEST_F(LabelPanelTest, UnderADecimalCommaTheFontSizeIsShownWithTheCommaAndTakenWithEitherPoint)
{
    // Set up before any size is shown or typed, because the decimal sign is to come from this
    // locale in both directions.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    CLabelItem* label = AddLabel(100, "North");
    Record(label).m_font.SetSize(11.0);
    Select({label});
    const struct {
        const char* typed;
        double stored;
    } typed[] = {{"10,5", 10.5}, {"12.25", 12.25}, {"14", 14}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        TypeInto(FontSize(), t.typed);
        EXPECT_DOUBLE_EQ(Record(label).m_font.GetSize(), t.stored);
    }
    // shown again, in the language's form, and what is shown reads back as the size
    const struct {
        double size;
        const char* shown;
    } shown[] = {{12.5, "12,5"}, {8.25, "8,25"}, {12.0, "12"}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.shown);
        Record(label).m_font.SetSize(s.size);
        Select({label});
        EXPECT_EQ(FontSize()->GetValue(), s.shown);
        // Types the shown text back in. If reading understood only the point, 8,25 would stop at
        // the comma and the size would become 8.
        TypeInto(FontSize(), FontSize()->GetValue());
        EXPECT_DOUBLE_EQ(Record(label).m_font.GetSize(), s.size);
    }
}

TEST_F(LabelPanelTest, DifferingValuesShowTheirMixedLook)
{
    CLabelItem* first = AddLabel(100, "North");
    CLabelItem* second = AddLabel(300, "South");
    Record(first).m_textOutline.SetSize(2);
    Record(second).m_textOutline.SetSize(5);
    SetBackground(first, true, true);
    SetBackground(second, true, false);
    Select({first, second});
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "");
    EXPECT_NE(Field(ID_OUTLINE_OPACITY)->GetValue(), "") << "the rest of the outline is common";
    // The fill is on for both labels but its outline for only one, so the box is mixed. A mixed
    // outline leaves its colour and size disabled, just as one that is off does.
    EXPECT_EQ(Control<wxCheckBox>(panel, ID_BACKGROUND_OUTLINE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Control<wxWindow>(panel, ID_BACKGROUND_OUTLINE_COLOR)->IsEnabled());
    EXPECT_FALSE(Control<wxWindow>(panel, ID_BACKGROUND_OUTLINE_SIZE)->IsEnabled());

    Record(first).m_textOutline.SetShow(true);
    Record(second).m_textOutline.SetShow(false);
    Select({first, second});
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNDETERMINED);
    // All children of the pane are counted, and the check for six of them keeps the zero from
    // being met by an empty pane.
    int enabled = 0;
    for (wxWindow* child : Section(ID_OUTLINE)->GetPane()->GetChildren())
        enabled += child->IsEnabled() ? 1 : 0;
    EXPECT_EQ(Section(ID_OUTLINE)->GetPane()->GetChildren().size(), 6u);
    EXPECT_EQ(enabled, 0);
}

TEST_F(LabelPanelTest, AFaceDifferingInCaseSelectsItsEntryAndTheLabelTypeDecidesTheControls)
{
    auto* fonts = Control<wxFontChoice>(panel, ID_FONT);
    ASSERT_GT(fonts->GetCount(), 0u);
    // The last entry is used so that a list falling back to its first entry would not pass, as
    // long as it has more than one.
    const wxString listed = fonts->GetString(fonts->GetCount() - 1);
    CLabelItem* label = AddLabel(100, "North");
    Record(label).m_font.SetFace(listed.Upper());
    Select({label});
    EXPECT_EQ(fonts->GetSelection(), int(fonts->GetCount()) - 1);
    EXPECT_EQ(panel->m_properties.m_font.GetFace(), listed.Upper()) << "the record keeps its face";

    // The label type swaps two groups of controls: a path label gets the above and below toggles
    // and loses the background section, a point label the reverse.
    properties->SetLabelType(LABEL_TYPE_PATH);
    EXPECT_TRUE(Toggle(ID_ABOVE_PATH)->IsEnabled());
    EXPECT_FALSE(Section(ID_BACKGROUND)->IsShown());
    properties->SetLabelType(LABEL_TYPE_POINT);
    EXPECT_FALSE(Toggle(ID_BELOW_PATH)->IsEnabled());
    EXPECT_TRUE(Section(ID_BACKGROUND)->IsShown());
}

// A new label's face (Arial) is not in the list: the list shows the family the label is drawn
// in, and the record keeps its face.
TEST_F(LabelPanelTest, AFaceTheListLacksShowsTheFamilyTheLabelIsDrawnIn)
{
    auto* fonts = Control<wxFontChoice>(panel, ID_FONT);
    CLabelItem* label = AddLabel(100, "North");
    // These two checks fix the setting: a new label asks for Arial, and the list does not offer
    // it. On a machine whose list has Arial the test stops here, since no substitute would be
    // shown.
    ASSERT_EQ(Record(label).m_font.GetFace(), "Arial");
    ASSERT_EQ(fonts->FindString("Arial"), wxNOT_FOUND);
    Select({label});
    EXPECT_EQ(fonts->GetSelectedFont(), "Liberation Sans");
    EXPECT_EQ(panel->m_properties.m_font.GetFace(), "Arial") << "the record keeps its face";
}

TEST_F(LabelPanelTest, PresetsAreSentAsPresetsUnlessLockedAndAnEqualRecordIsLeftAlone)
{
    CLabelItem* label = AddLabel(100, "North");
    Select({label});
    CLabelProperties preset;
    preset.SetOpacity(33);
    properties->SetFromPreset(&preset, ITEM_LABEL, false);
    ASSERT_EQ(sent.size(), 1u);
    // The shift binds tighter than the or, so this is bit 30 plus 33, the mark of a preset on the
    // label code.
    EXPECT_EQ(sent[0].code, 1 << 30 | kLabelCode);
    EXPECT_EQ(Record(label).GetOpacity(), 33);
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "33%") << "reloaded";

    // the same record again, unlocked: the fields keep what is in them and nothing locks
    Field(ID_OPACITY)->ChangeValue("70");
    EXPECT_FALSE(panel->SetProperties(panel->m_properties, nullptr, false));
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "70");
    EXPECT_FALSE(panel->m_bLocked);
    EXPECT_TRUE(Field(ID_OPACITY)->IsEnabled());

    // locked: everything off but Save Preset, a preset changes and sends nothing
    label->LockProperties(true);
    Select({label});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_OPACITY, ID_FONT, ID_FONT_SIZE, ID_ALIGN_LEFT, ID_OUTLINE_SIZE, ID_BACKGROUND_SHAPE})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    sent.clear();
    CLabelProperties ignored;
    ignored.SetOpacity(77);
    properties->SetFromPreset(&ignored, ITEM_LABEL, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Record(label).GetOpacity(), 33);
    EXPECT_EQ(panel->m_properties.GetOpacity(), 33);
}

TEST_F(LabelPanelTest, TheBuildListsSizesAndLeavesFormatWithoutACheckBox)
{
    CLabelItem* label = AddLabel(100, "North");
    Select({label});
    std::vector<int> sizes;
    for (unsigned i = 0; i < FontSize()->GetCount(); ++i)
        sizes.push_back(TypedInt(FontSize()->GetString(i)));
    std::vector<int> expected;
    // 6 to 18 gives 13 sizes, 20 to 48 in steps of two gives 15, and the ten written out bring the
    // list to 38.
    for (int s = 6; s <= 18; ++s)
        expected.push_back(s);
    for (int s = 20; s <= 48; s += 2)
        expected.push_back(s);
    expected.insert(expected.end(), {50, 56, 60, 66, 70, 76, 80, 86, 90, 96});
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(sizes.size(), 38u);

    auto* shapes = Control<wxChoice>(panel, ID_BACKGROUND_SHAPE);
    ASSERT_EQ(shapes->GetCount(), 4u);
    EXPECT_EQ(shapes->GetString(3), "Octagon");

    // Format has no check box: a click where one would be switches nothing on
    ClickHeaderBox(Section(ID_FORMAT));
    EXPECT_EQ(Section(ID_FORMAT)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_TRUE(sent.empty());
    // Opened explicitly, so that the collapse checked next is the work of CollapseNotShown
    // whatever the click on the header did. Format is never checked, so it is folded, while the
    // font fill stays open.
    Section(ID_FORMAT)->Collapse(false);
    properties->CollapseNotShown();
    EXPECT_TRUE(Section(ID_FORMAT)->IsCollapsed());
    EXPECT_FALSE(Section(ID_FONT_FILL)->IsCollapsed()) << "the font fill is on";
}

TEST_F(LabelPanelTest, ImagesByTemperatureAndSizeAndTheirDisabledForms)
{
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    // Builds the full list of names in the order they are asked for: the toggle images first, then
    // Save, which is left out when its name is empty. The comparison therefore also catches an
    // image loaded twice or in another order.
    const auto expected = [](const wxString& folder, const wxString& save) {
        std::vector<wxString> names;
        for (const char* name : CLabelPropPanel::kToggleImages)
            names.push_back("/Dialog Buttons/" + folder + "/" + name);
        if (!save.empty())
            names.push_back("/Dialog Buttons/" + folder + "/" + save);
        return names;
    };
    // The temperature is written straight to the field, so no images are loaded for it, and the
    // names collected come from SetUISize alone.
    panel->m_appColorTemp = APP_COLOR_COOL;
    panel->SetUISize(UI_SIZE_LARGE);
    EXPECT_EQ(asked, expected("Blue", "SaveLG"));
    asked.clear();
    panel->SetAppColorTemp(AppColorTemp(2));
    EXPECT_EQ(asked, expected("Orange", "SaveLG"));
    const wxSize large = panel->GetCore().saveBitmap.GetSize();

    // a size outside 0-2 reloads the nine and keeps the Save image
    asked.clear();
    panel->SetUISize(UISize(3));
    EXPECT_EQ(asked, expected("Orange", ""));
    EXPECT_EQ(panel->GetCore().saveBitmap.GetSize(), large);
    EXPECT_TRUE(panel->m_toggleBitmaps[7].IsOk()) << "TPOver ships with the program";
    EXPECT_TRUE(panel->m_toggleBitmaps[6].IsOk()) << "so does TPAbove copy";

    // a fresh panel: the init-dialog event gives normal images only, the setter greyed ones too
    auto* fresh = new CLabelPropPanel();
    fresh->Create(properties, wxID_ANY);
    fresh->InitDialog();
    std::vector<wxAnyButton*> buttons{Control<wxAnyButton>(fresh, ID_SAVE)};
    // Walks the nine ids 10806 to 10814, including the three without a name above, so each of them
    // has to be a button in the panel.
    for (int id = ID_BOLD; id <= ID_BELOW_PATH; ++id)
        buttons.push_back(Control<wxAnyButton>(fresh, id));
    int withImage = 0;
    for (wxAnyButton* button : buttons) {
        ASSERT_NE(button, nullptr);
        withImage += button->GetBitmapLabel().IsOk() ? 1 : 0;
        EXPECT_FALSE(button->GetBitmapDisabled().IsOk()) << button->GetId();
    }
    EXPECT_GE(withImage, 4) << "Save and the three path images at least";
    fresh->SetBitmapsToButtons();
    // The two sides are compared rather than expecting a greyed image everywhere: a button without
    // a normal image must have no disabled one either.
    for (wxAnyButton* button : buttons)
        EXPECT_EQ(button->GetBitmapDisabled().IsOk(), button->GetBitmapLabel().IsOk()) << button->GetId();
    // This panel was made by the test as an extra child of the properties window, so the test
    // removes it again, through Destroy as wx windows require.
    fresh->Destroy();
}

} // namespace
