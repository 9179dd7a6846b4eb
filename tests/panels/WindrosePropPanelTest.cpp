// The wind rose panel in the frame's properties window on a map with wind roses: loading sends
// nothing, what waits for the pause and what goes out at once, the line reach and its "Line
// Length" row, the line levels under "Level", the range checks under "Invalid Value", the circle
// headers, the lock and presets, and the panel's build (slider steps, sections, images).
#include <cmath>
#include <functional>
#include <wx/choice.h>
#include <wx/slider.h>

#include <wx/wupdlock.h>
#include "DecimalCommaLocale.h"
#include "PanelDriving.h"
#include "controls/LineStyleCombo.h"
#include "controls/ResourceImages.h"
#include "controls/SliderFrame.h"
#include "items/annotation/WindroseItem.h"
#include "panels/annotation/WindrosePropPanel.h"

using namespace Gdiplus;

namespace {

// The ids have to match those the panel gives its controls, since the tests find each control by
// id. Their order matters too: one test walks from ID_INNER_RADIUS to ID_INNER_OPACITY and expects
// just the fields of the inner circle in between.
enum : int {
    ID_SAVE = 17101,
    ID_NAME = 17103,
    ID_OPTIONS,
    ID_LINE_REACH,
    ID_LINE_LENGTH,
    ID_CARDINAL_LEVELS,
    ID_SWEEP_ANGLE,
    ID_LINES,
    ID_LINE_LEVEL,
    ID_LINES_COLOR,
    ID_LINES_STYLE,
    ID_LINES_SIZE,
    ID_LINES_OPACITY,
    ID_INNER_CIRCLE,
    ID_INNER_RADIUS,
    ID_INNER_COLOR,
    ID_INNER_STYLE,
    ID_INNER_SIZE,
    ID_INNER_OPACITY,
    ID_OUTER_CIRCLE,
    ID_OUTER_RADIUS,
    ID_OUTER_COLOR,
    ID_OUTER_STYLE,
    ID_OUTER_SIZE,
    ID_OUTER_OPACITY
};

// Sits in the low 16 bits of a change event's int. Higher bits can carry more, as bit 30 does for
// a preset, so compare after masking unless the whole value is meant.
constexpr int kWindroseCode = 30;

// Adds to the map fixture a copy of each wind rose record the properties window sends, so that a
// test can check both what went out (sent, roses) and what the item stored (Record).
class WindrosePanelTest : public PanelMapFixture
{
protected:
    // A failed ASSERT in the base SetUp only leaves that function, so the check for a fatal
    // failure keeps this one from going on with a window that may not exist.
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetWindrosePanel();
        // Skip lets the event go on to the other handlers, so the roses on the map still receive
        // the change. The record is copied because the tests read it after the event is over.
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            event.Skip();
            // The mask lets presets through as well: (1 << 30 | 30) & 0xFFFF is 30.
            if ((event.GetInt() & 0xFFFF) == kWindroseCode)
                if (auto* record = dynamic_cast<CWindroseProperties*>(GetPropertiesEventRecord(event, kWindroseCode)))
                    roses.push_back(*record);
        });
    }
    void TearDown() override
    {
        // A watcher set by a test may hold a reference to a local of that test, which is gone by
        // now. It has to be removed before the base tears the window down, in case that asks for
        // an image.
        WatchResourceImagesForTesting({});
        PanelMapFixture::TearDown();
    }

    // A wind rose about the centre with custom lines of 100 px and both circles shown (radii 40
    // and 100), so that roses 280 px apart are selected apart.
    CWindroseItem* AddRose(float centreX)
    {
        // The box is 200 px square with its centre at y 300. Centres at 150 and 550 give boxes
        // from 50 to 250 and from 450 to 650, which don't touch.
        auto* rose = static_cast<CWindroseItem*>(Add(ITEM_WINDROSE, RectF(centreX - 100, 200, 200, 200)));
        CWindroseProperties record = Record(rose);
        record.SetInnerRadius(40);
        record.SetOuterRadius(100);
        // The outline is worked on as a copy, so it has to be set back into the record, and the
        // record into the rose, for the change to arrive.
        CPropertyOutline outer = record.GetOuterCircleLineProperties();
        outer.SetShow(true);
        record.SetOuterCircleLineProperties(outer);
        CPropertyOutline inner = record.GetInnerCircleLineProperties();
        inner.SetShow(true);
        record.SetInnerCircleLineProperties(inner);
        rose->SetProperties(&record);
        return rose;
    }
    // Gives access to the record the rose itself hands out. Tests read through it; to change
    // something they copy it and go through SetProperties, as Edit does.
    static CWindroseProperties& Record(CWindroseItem* rose)
    {
        return *static_cast<CWindroseProperties*>(rose->GetProperties());
    }
    // Changes the rose directly and not through the panel, so nothing is added to sent. A test
    // that wants the panel to show the new values has to call Select again afterwards.
    template <class Change>
    static void Edit(CWindroseItem* rose, Change change)
    {
        CWindroseProperties record = Record(rose);
        change(record);
        rose->SetProperties(&record);
    }
    template <class Change>
    static void EditInner(CWindroseItem* rose, Change change)
    {
        // Two copies are nested here: Edit copies the record, this copies the outline inside it,
        // and each is written back once the change has run.
        Edit(rose, [&](CWindroseProperties& r) {
            CPropertyOutline o = r.GetInnerCircleLineProperties();
            change(o);
            r.SetInnerCircleLineProperties(o);
        });
    }
    // Selects as the user does and opens every section, as a user who edits in them.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // Only collapsed sections are opened, so a section that is already open gets no extra
            // show event. The test that counts refits of "Options" depends on this.
            for (int id : {ID_OPTIONS, ID_LINES, ID_INNER_CIRCLE, ID_OUTER_CIRCLE})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // The panel is laid out first, then the window around it, then the scrolled area is fitted
        // to the result. The fields need their final places before a test clicks on them.
        panel->Layout();
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxChoice* Choice(int id) { return Control<wxChoice>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // The user's pick of an entry (the drop-down list itself is not driven).
    void Pick(int id, int entry)
    {
        wxWindow* window = panel->FindWindow(id);
        // SetSelection raises no event in wxWidgets, so the event a user's pick would cause is
        // built by hand below. The cast goes to the interface that wxChoice and the line style
        // combo share.
        dynamic_cast<wxItemContainerImmutable*>(window)->SetSelection(entry);
        // The two kinds of control announce a pick with different event types; with the wrong one
        // the panel's handler would not run and the test would see no change.
        const bool combo = dynamic_cast<CLineStyleCombo*>(window) != nullptr;
        wxCommandEvent event(combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(entry);
        window->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // A colour chosen in the button's palette.
    void ChooseColour(int id, const wxColour& colour)
    {
        // Setting the colour alone tells nobody, so the picker event follows with the same colour.
        // The button is set first, so a handler that reads it sees the new colour as well.
        auto* button = Control<wxColourPickerInvalidCtrl>(panel, id);
        button->SetColour(colour);
        wxColourPickerEvent event(button, id, colour);
        button->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // The field's whole text replaced at once, as a paste over a selection does.
    void Paste(wxComboSlider* field, const wxString& text)
    {
        // The click gives the field the focus, so that a later Tab really leaves it and the check
        // on leaving runs.
        ClickOn(field);
        // ChangeValue sends no text event, unlike SetValue. The one sent below is therefore the
        // only one, and the panel never sees a half-typed number.
        field->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // Ends the pause at once by calling the timer's handler directly, which spares the tests a
    // real wait. It fails if nothing is waiting, so a call also proves that a change was held
    // back.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // True while a change is held back for the pause. An empty sent alone doesn't prove that
    // nothing was taken, so tests check both.
    bool Waiting() { return panel->GetCore().GetTimer().IsRunning(); }
    std::vector<wxString> Entries(int id)
    {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < Choice(id)->GetCount(); ++i)
            entries.push_back(Choice(id)->GetString(i));
        return entries;
    }
    // The degree sign is converted from UTF-8 explicitly, so the result doesn't depend on the
    // locale the test runs in.
    static wxString Deg(const char* text) { return wxString(text) + wxString::FromUTF8("\xC2\xB0"); }

    CWindrosePropPanel* panel = nullptr;
    // Grows with each wind rose record sent, presets included, and isn't emptied between steps as
    // sent is. Read the latest one with back().
    std::vector<CWindroseProperties> roses;
};

TEST_F(WindrosePanelTest, AScaledCustomRoseSelectedSendsNothingAndAddsNoUndoStep)
{
    CWindroseItem* rose = AddRose(150);
    // dragged by its lower right handle
    const RectF box = rose->GetBounds(false);
    // The press has to land on the handle itself, otherwise no scaling starts; the ASSERT below
    // makes sure of it.
    const PointF corner(box.GetRight(), box.GetBottom());
    ASSERT_TRUE(rose->ProcessTransformEditLDown(corner));
    // The uneven offsets make a length that two decimals can't express, which the rest of the test
    // needs.
    rose->Scale(corner, PointF(corner.X + 13.7f, corner.Y + 9.3f), false, false, false);
    const double length = Record(rose).GetCustomLineLength();
    // A length such as 106.857 shows as 106.86, so a panel that read its own field back would
    // store a different number. With a length of two decimals that mistake would go unnoticed.
    ASSERT_NE(std::round(length * 100), length * 100) << "a length with more than two decimals";
    Baseline();
    const wxString undo = doc->GetUndoString();

    Select({rose});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("windrose-panel");
    EXPECT_EQ(Field(ID_LINE_LENGTH)->GetValue(), wxString::Format("%.2f px", length));
    // tabbing through the shown fields takes nothing either
    ClickOn(Field(ID_LINE_LENGTH));
    user::Tab();
    ClickOn(Field(ID_INNER_RADIUS));
    user::Tab();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Waiting());
    // Compared exactly on purpose: even a tiny difference would mean the rounded text had been
    // written back.
    EXPECT_EQ(Record(rose).GetCustomLineLength(), length);
    EXPECT_EQ(doc->GetUndoString(), undo);
}

TEST_F(WindrosePanelTest, AnOuterColourOnRosesOfDifferentSweepsWaitsAndKeepsTheirSweeps)
{
    CWindroseItem* first = AddRose(150);
    CWindroseItem* second = AddRose(550);
    Edit(first, [](CWindroseProperties& r) { r.SetSweepAngle(90); });
    Edit(second, [](CWindroseProperties& r) { r.SetSweepAngle(180); });
    Select({first, second});
    // Two different sweeps can't be shown in one field, so it stays empty.
    EXPECT_EQ(Field(ID_SWEEP_ANGLE)->GetValue(), "");

    ChooseColour(ID_OUTER_COLOR, wxColour(10, 20, 30));
    EXPECT_TRUE(sent.empty()) << "a colour waits for the pause";
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kWindroseCode);
    for (CWindroseItem* rose : {first, second})
        EXPECT_EQ(Record(rose).GetOuterCircleLineProperties().GetColor().GetValue(), Color(255, 10, 20, 30).GetValue());
    // One record went out for both roses, and it can hold only one sweep. That 90 and 180 both
    // survive shows that the sweep in the record wasn't applied.
    EXPECT_EQ(Record(first).GetSweepAngle(), 90);
    EXPECT_EQ(Record(second).GetSweepAngle(), 180);
}

TEST_F(WindrosePanelTest, TheBuildStepsSlidersByATenthAndOnlyTheCircleHeadersSwitch)
{
    CWindroseItem* rose = AddRose(150);
    Select({rose});
    const wxString px = "px";
    const struct {
        int id;
        int page;
        wxString units;
    } fields[] = {
        {ID_LINE_LENGTH, 1990, px}, {ID_SWEEP_ANGLE, 33, wxString::FromUTF8("\xC2\xB0")},
        {ID_LINES_SIZE, 3, px},     {ID_LINES_OPACITY, 10, "%"},
        {ID_INNER_RADIUS, 49, px},  {ID_INNER_SIZE, 3, px},
        {ID_INNER_OPACITY, 10, "%"}, {ID_OUTER_RADIUS, 490, px},
        {ID_OUTER_SIZE, 3, px},     {ID_OUTER_OPACITY, 10, "%"},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(Field(f.id)->GetSliderPopup()->GetSlider()->GetPageSize(), f.page) << f.id;
        EXPECT_EQ(Field(f.id)->GetUnits(), f.units) << f.id;
    }
    EXPECT_EQ(Entries(ID_LINE_REACH), (std::vector<wxString>{"Map Edge", "Border", "Custom"}));
    EXPECT_EQ(Entries(ID_CARDINAL_LEVELS), (std::vector<wxString>{"1", "2", "3", "4"}));
    EXPECT_EQ(Control<CLineStyleCombo>(panel, ID_OUTER_STYLE)->GetCount(), 5u);

    // "Options" and "Lines" have no check box: a click where it would be only folds the section
    std::vector<std::pair<int, int>> buttons;
    // Records what the headers report. A click on a check box arrives as a button event, so an
    // empty list after the first two clicks means they only folded.
    for (int id : {ID_OPTIONS, ID_LINES, ID_INNER_CIRCLE})
        Section(id)->Bind(wxEVT_BUTTON, [&buttons](wxCommandEvent& e) {
            buttons.emplace_back(e.GetId(), e.GetInt());
            e.Skip();
        });
    for (int id : {ID_OPTIONS, ID_LINES}) {
        ClickHeaderBox(Section(id));
        EXPECT_TRUE(Section(id)->IsCollapsed()) << id;
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_UNCHECKED);
    }
    EXPECT_TRUE(buttons.empty());
    EXPECT_TRUE(sent.empty());

    // a mixed "Inner Circle" clicked goes off for both, greyed, after the pause
    CWindroseItem* other = AddRose(550);
    EditInner(other, [](CPropertyOutline& o) { o.SetShow(false); });
    Select({rose, other});
    ASSERT_EQ(Section(ID_INNER_CIRCLE)->GetCheckState(), wxCHK_UNDETERMINED);
    // While the roses disagree about the circle its fields are off, just as when the circle is
    // hidden.
    EXPECT_FALSE(Field(ID_INNER_RADIUS)->IsEnabled());
    ClickHeaderBox(Section(ID_INNER_CIRCLE));
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0], std::make_pair(int(ID_INNER_CIRCLE), 1));
    EXPECT_EQ(Section(ID_INNER_CIRCLE)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    for (CWindroseItem* r : {rose, other})
        EXPECT_FALSE(Record(r).GetInnerCircleLineProperties().GetShow());
    // Goes through radius, colour, style, size and opacity by counting up the id, so these five
    // have to stay next to each other in the enum.
    for (int id = ID_INNER_RADIUS; id <= ID_INNER_OPACITY; ++id)
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;

    // folding: the sections without a check always, a circle only while it is off
    for (int id : {ID_OPTIONS, ID_LINES, ID_INNER_CIRCLE, ID_OUTER_CIRCLE})
        Section(id)->Collapse(false);
    // All four sections were opened just before, so what is folded afterwards was folded by this
    // call. The outer circle stays open because AddRose shows it.
    properties->CollapseNotShown();
    EXPECT_TRUE(Section(ID_OPTIONS)->IsCollapsed());
    EXPECT_TRUE(Section(ID_LINES)->IsCollapsed());
    EXPECT_TRUE(Section(ID_INNER_CIRCLE)->IsCollapsed());
    EXPECT_FALSE(Section(ID_OUTER_CIRCLE)->IsCollapsed());

    // the Save image by temperature and size; a size outside 0-2 keeps it
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    // Each setter loads the image again and keeps what the other one set: the last call changes
    // only the temperature, yet still asks for the "LG" image.
    panel->SetAppColorTemp(APP_COLOR_COOL);
    panel->SetUISize(UI_SIZE_LARGE);
    panel->SetAppColorTemp(AppColorTemp(2));
    EXPECT_EQ(asked, (std::vector<wxString>{"/Dialog Buttons/Blue/Save", "/Dialog Buttons/Blue/SaveLG",
                                            "/Dialog Buttons/Orange/SaveLG"}));
    const wxSize large = panel->GetCore().saveBitmap.GetSize();
    ASSERT_TRUE(panel->GetCore().saveBitmap.IsOk());
    asked.clear();
    // The value 3 is just past the last size. No image may be requested, and the large bitmap has
    // to stay in place.
    panel->SetUISize(UISize(3));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(panel->GetCore().saveBitmap.GetSize(), large);
    EXPECT_TRUE(Control<wxAnyButton>(panel, ID_SAVE)->GetBitmapDisabled().IsOk());
}

TEST_F(WindrosePanelTest, TheLineReachShowsTheLengthRowAndGoesOutAtOnce)
{
    CWindroseItem* rose = AddRose(150);
    // The length of 250 is stored while the reach is the map edge, so its row is hidden. It has to
    // appear unchanged as soon as the reach becomes custom.
    Edit(rose, [](CWindroseProperties& r) {
        r.SetLineReach(WINDROSE_LINE_REACH_MAP_EDGE);
        r.SetCustomLineLength(250);
    });
    Select({rose});
    EXPECT_FALSE(Field(ID_LINE_LENGTH)->IsShown());

    Pick(ID_LINE_REACH, WINDROSE_LINE_REACH_CUSTOM);
    EXPECT_TRUE(Field(ID_LINE_LENGTH)->IsShown());
    EXPECT_EQ(Field(ID_LINE_LENGTH)->GetValue(), "250.00 px");
    ASSERT_EQ(sent.size(), 1u) << "at once";
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Record(rose).GetLineReach(), WINDROSE_LINE_REACH_CUSTOM);
    EXPECT_EQ(Record(rose).GetCustomLineLength(), 250);

    Pick(ID_LINE_REACH, WINDROSE_LINE_REACH_CUSTOM);
    EXPECT_EQ(sent.size(), 1u) << "the stored entry again is no change";
    Pick(ID_LINE_REACH, WINDROSE_LINE_REACH_MAP_EDGE);
    EXPECT_FALSE(Field(ID_LINE_LENGTH)->IsShown());
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(Record(rose).GetLineReach(), WINDROSE_LINE_REACH_MAP_EDGE);

    // differing reaches: the entry the panel's copy happens to hold still applies to both
    CWindroseItem* other = AddRose(550);
    Edit(other, [](CWindroseProperties& r) { r.SetLineReach(WINDROSE_LINE_REACH_BORDER); });
    Select({rose, other});
    EXPECT_EQ(Choice(ID_LINE_REACH)->GetSelection(), wxNOT_FOUND);
    // With mixed reaches nothing is selected, yet the panel's own copy still holds one of the
    // values. Picking just that one would be dropped if the panel only compared the pick with its
    // copy.
    const int stale = int(panel->m_properties.GetLineReach());
    sent.clear();
    Pick(ID_LINE_REACH, stale);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(int(Record(rose).GetLineReach()), stale);
    EXPECT_EQ(int(Record(other).GetLineReach()), stale);
}

TEST_F(WindrosePanelTest, LevelsNarrowTheLevelChoiceWhoseLineTheLinesFieldsEdit)
{
    CWindroseItem* rose = AddRose(150);
    // The levels count from zero, so 3 means all four lines are in use. The sizes become 2, 3, 4
    // and 5, which lets a size tell which level's line is shown.
    Edit(rose, [](CWindroseProperties& r) {
        r.SetCardinalLevels(3);
        for (int level = 0; level < 4; ++level) {
            CPropertyOutline line = r.GetCardinalLineProperties(level);
            line.SetSize(level + 2);
            line.SetColor(Color(255, 50, 50, 50));
            r.SetCardinalLineProperties(level, line);
        }
    });
    Select({rose});
    EXPECT_EQ(Entries(ID_LINE_LEVEL).size(), 4u);

    // Entry 1 is the one labelled "2", so two levels remain in the "Level" choice.
    Pick(ID_CARDINAL_LEVELS, 1);
    EXPECT_EQ(Entries(ID_LINE_LEVEL), (std::vector<wxString>{"Cardinal", "Ordinal"}));
    EXPECT_TRUE(sent.empty()) << "waits for the pause";
    FireTimer();
    EXPECT_EQ(Record(rose).GetCardinalLevels(), 1);

    // choosing a level shows its line and changes nothing
    Pick(ID_LINE_LEVEL, 1);
    EXPECT_EQ(Field(ID_LINES_SIZE)->GetValue(), "3 px");
    EXPECT_FALSE(Waiting());
    ClickOn(Field(ID_LINES_SIZE));
    user::Tab();
    // Still the one send from the levels: neither choosing a level nor tabbing through its size
    // added another.
    EXPECT_EQ(sent.size(), 1u);

    ChooseColour(ID_LINES_COLOR, wxColour(1, 2, 3, 100));
    FireTimer();
    ASSERT_EQ(sent.size(), 2u);
    const CPropertyOutline ordinal = roses.back().GetCardinalLineProperties(1);
    // The colour was chosen with an alpha of 100 but goes out opaque, as opacity has its own
    // field.
    EXPECT_EQ(ordinal.GetColor().GetValue(), Color(255, 1, 2, 3).GetValue());
    EXPECT_NE(ordinal.m_flags & CPropertyOutline::FLAG_COLOR, 0u);
    EXPECT_EQ(Record(rose).GetCardinalLineProperties(1).GetColor().GetValue(), Color(255, 1, 2, 3).GetValue());
    // Levels 2 and 3 are no longer listed but keep their lines, so raising the number of levels
    // later brings them back as they were.
    for (int level : {0, 2, 3})
        EXPECT_EQ(Record(rose).GetCardinalLineProperties(level).GetColor().GetValue(),
                  Color(255, 50, 50, 50).GetValue())
            << level;
    EXPECT_EQ(Record(rose).GetCardinalLineProperties(1).GetSize(), 3);
}

// Fewer levels while a dropped level is chosen fall back to an earlier one; the "Lines" fields
// then show that level's line, not the dropped one's.
TEST_F(WindrosePanelTest, FewerLevelsShowTheLineOfTheLevelFallenBackTo)
{
    CWindroseItem* rose = AddRose(150);
    Edit(rose, [](CWindroseProperties& r) {
        r.SetCardinalLevels(3);
        for (int level = 0; level < 4; ++level) {
            CPropertyOutline line = r.GetCardinalLineProperties(level);
            // The lines differ in size (2, 5, 8, 11), opacity, style and colour, so a field still
            // showing the dropped level is noticed whichever one it is.
            line.SetSize(2 + 3 * level);
            line.SetOpacity(100 - 20 * level);
            line.SetStyle(OutlineStyle(level));
            line.SetColor(Color(255, 40 * level, 10, 200 - 40 * level));
            r.SetCardinalLineProperties(level, line);
        }
    });
    Select({rose});
    Pick(ID_LINE_LEVEL, 3);
    ASSERT_EQ(Field(ID_LINES_SIZE)->GetValue(), "11 px");

    // each case first chooses the last level listed, then picks a "Cardinal Levels" entry
    struct Case {
        int levels; // "Cardinal Levels" entry picked
        int chosen; // the level the "Level" choice then selects
    };
    // The cases build on each other. Level 3 is chosen and two levels remain: the choice goes to
    // 0. Level 1 is chosen and four are listed again: it stays at 1. Level 3 is chosen and three
    // remain: it goes to 1, the entry before the last.
    for (const Case c : {Case{1, 0}, Case{3, 1}, Case{2, 1}}) {
        Pick(ID_LINE_LEVEL, int(Choice(ID_LINE_LEVEL)->GetCount()) - 1);
        Pick(ID_CARDINAL_LEVELS, c.levels);
        ASSERT_EQ(Choice(ID_LINE_LEVEL)->GetSelection(), c.chosen) << c.levels;
        const CPropertyOutline line = panel->m_properties.GetCardinalLineProperties(c.chosen);
        EXPECT_EQ(Field(ID_LINES_SIZE)->GetValue(), wxString::Format("%d px", line.GetSize())) << c.levels;
        EXPECT_EQ(Field(ID_LINES_OPACITY)->GetValue(), wxString::Format("%d%%", line.GetOpacity())) << c.levels;
        EXPECT_EQ(Control<CLineStyleCombo>(panel, ID_LINES_STYLE)->GetSelection(), int(line.GetStyle())) << c.levels;
        const Color colour = line.GetColor();
        EXPECT_EQ(Control<wxColourPickerInvalidCtrl>(panel, ID_LINES_COLOR)->GetColour(),
                  wxColour(colour.GetRed(), colour.GetGreen(), colour.GetBlue()))
            << c.levels;
        // Sends the new number of levels before the next case, and fails if the pick was not taken
        // as a change.
        FireTimer();
    }
    // what was sent only changed the number of levels
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(Record(rose).GetCardinalLineProperties(level).GetSize(), 2 + 3 * level) << level;
}

TEST_F(WindrosePanelTest, FieldsLeftOutOfRangeTakeTheBoundUnderInvalidValueAndGoOutAtOnce)
{
    CWindroseItem* rose = AddRose(150);
    Select({rose});
    using R = const CWindroseProperties&;
    const struct {
        int id;
        const char* text;
        // Typing "35" would pass through "3" and typing "400" through "40", both in range, so a
        // send would start waiting. These two are pasted to keep the field out of range from the
        // start.
        bool pasted;
        wxString shown;
        wxString bounds;
        // Reads the property from the record that was sent, not from the rose.
        std::function<double(R)> stored;
        double value;
    } cases[] = {
        {ID_LINES_SIZE, "35", true, "30 px", "1 px and 30 px",
         [](R r) { return r.GetCardinalLineProperties(0).GetSize(); }, 30},
        {ID_SWEEP_ANGLE, "400", true, Deg("360"), Deg("30") + " and " + Deg("360"),
         [](R r) { return r.GetSweepAngle(); }, 360},
        {ID_SWEEP_ANGLE, "abc", false, Deg("30"), Deg("30") + " and " + Deg("360"),
         [](R r) { return r.GetSweepAngle(); }, 30},
        {ID_OUTER_RADIUS, "abc", false, "100.00 px", "100 px and 5000 px", [](R r) { return r.GetOuterRadius(); },
         100},
        {ID_INNER_OPACITY, "0", false, "1%", "1% and 100%",
         [](R r) { return r.GetInnerCircleLineProperties().GetOpacity(); }, 1},
        {ID_LINE_LENGTH, "nan", false, "100.00 px", "100 px and 20000 px",
         [](R r) { return r.GetCustomLineLength(); }, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sent.clear();
        // Made anew for each case, so the count of messages starts at zero.
        MessageBoxes boxes;
        if (c.pasted)
            Paste(Field(c.id), c.text);
        else
            TypeInto(Field(c.id), c.text);
        EXPECT_TRUE(sent.empty() && !Waiting()) << "out of range: nothing while typing";
        // The range is checked on leaving the field, so the message, the replaced text and the
        // send all come from this Tab.
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + c.bounds + " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Invalid Value");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        // This holds even where the bound is already stored: the outer radius is 100 from AddRose,
        // and "abc" in its field still sends once.
        ASSERT_EQ(sent.size(), 1u) << "at once";
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(c.stored(roses.back()), c.value);
    }
    EXPECT_EQ(Record(rose).GetOuterCircleLineProperties().GetOpacity(), 100) << "only the inner one changed";
    EXPECT_EQ(Record(rose).GetCardinalLineProperties(0).GetSize(), 30);
    EXPECT_EQ(Record(rose).GetCustomLineLength(), 100);

    // a typed fraction of a sweep is cut off
    sent.clear();
    // The first digit, 4, is below the bound of 30 and is ignored; from "45" on the number is
    // taken, and ".7" adds nothing to a whole number of degrees.
    TypeInto(Field(ID_SWEEP_ANGLE), "45.7");
    FireTimer();
    EXPECT_EQ(Record(rose).GetSweepAngle(), 45);
    user::Tab();
    EXPECT_EQ(Field(ID_SWEEP_ANGLE)->GetValue(), Deg("45"));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(WindrosePanelTest, RadiiKeepWhatWasTypedAndEmptyFieldsTakeNothing)
{
    CWindroseItem* rose = AddRose(150);
    Edit(rose, [](CWindroseProperties& r) { r.SetInnerRadius(500); });
    Select({rose});

    // the stored radius pasted again is rewritten with its decimals, nothing sent
    Paste(Field(ID_INNER_RADIUS), "500");
    user::Tab();
    EXPECT_EQ(Field(ID_INNER_RADIUS)->GetValue(), "500.00 px");
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Waiting());

    // four decimals are taken while typing and stay stored under the two shown; leaving sends
    // nothing of its own, nor does a later tab through
    TypeInto(Field(ID_INNER_RADIUS), "12.3456");
    // Leaves the field while the send is still waiting. The text is rewritten to 12.35, and the
    // waiting value has to stay 12.3456 all the same.
    user::Tab();
    EXPECT_EQ(Field(ID_INNER_RADIUS)->GetValue(), "12.35 px");
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(roses.back().GetInnerRadius(), 12.3456);
    EXPECT_DOUBLE_EQ(Record(rose).GetInnerRadius(), 12.3456);
    ClickOn(Field(ID_INNER_RADIUS));
    user::Tab();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(Waiting());

    // an emptied name changes nothing, by Enter or by leaving
    Edit(rose, [](CWindroseProperties& r) { r.m_name.SetName("North Star"); });
    Select({rose});
    sent.clear();
    TypeInto(NameField(panel), "");
    // Enter and the Tab below are two separate ways to finish the name, and neither may store the
    // empty text.
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpFor(20);
    user::Tab();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Record(rose).m_name.GetName(), "North Star");

    // differing custom lengths: the emptied field stays empty, with no message
    CWindroseItem* other = AddRose(550);
    Edit(other, [](CWindroseProperties& r) { r.SetCustomLineLength(300); });
    Select({rose, other});
    ASSERT_EQ(Field(ID_LINE_LENGTH)->GetValue(), "");
    // The boxes are watched from here on because an empty field must not count as out of range, as
    // "abc" does: here it stands for lengths that differ.
    MessageBoxes boxes;
    TypeInto(Field(ID_LINE_LENGTH), "");
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(Field(ID_LINE_LENGTH)->GetValue(), "");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Record(other).GetCustomLineLength(), 300);
}

// Under a decimal comma the panel's number fields show the comma and take either point.
TEST_F(WindrosePanelTest, UnderADecimalCommaARadiusTypedWithEitherPointIsTaken)
{
    // The locale is switched before the rose is selected, so the fields are already filled under
    // the decimal comma.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    CWindroseItem* rose = AddRose(150);
    Select({rose});
    const struct {
        const char* typed;
        double radius;
        const char* shown;
    } cases[] = {{"12.5", 12.5, "12,50 px"}, {"13,25", 13.25, "13,25 px"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(Field(ID_INNER_RADIUS), c.typed);
        user::Tab();
        FireTimer();
        EXPECT_DOUBLE_EQ(Record(rose).GetInnerRadius(), c.radius);
        EXPECT_EQ(Field(ID_INNER_RADIUS)->GetValue(), c.shown);
    }
}

TEST_F(WindrosePanelTest, FewerLevelsLoadedFallBackToTheEntryBeforeTheLast)
{
    const struct {
        int from;
        int chosen;
        int to;
        int selected;
    } cases[] = {{3, 3, 1, 0}, {3, 3, 2, 1}, {1, 1, 0, 0}};
    CWindroseItem* rose = AddRose(150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        Edit(rose, [&](CWindroseProperties& r) {
            r.SetCardinalLevels(c.from);
            for (int level = 0; level < 4; ++level) {
                CPropertyOutline line = r.GetCardinalLineProperties(level);
                line.SetSize(10 + level);
                r.SetCardinalLineProperties(level, line);
            }
        });
        Select({rose});
        Pick(ID_LINE_LEVEL, c.chosen);
        // The levels change behind the panel's back, so the next Select is a plain load. The
        // fallback has to happen there too, and without sending anything.
        Edit(rose, [&](CWindroseProperties& r) { r.SetCardinalLevels(c.to); });
        Select({rose});
        EXPECT_EQ(Choice(ID_LINE_LEVEL)->GetCount(), unsigned(c.to + 1));
        EXPECT_EQ(Choice(ID_LINE_LEVEL)->GetSelection(), c.selected);
        // The sizes run from 10 to 13 by level, so the text shows that the fields follow the level
        // now selected.
        EXPECT_EQ(Field(ID_LINES_SIZE)->GetValue(), wxString::Format("%d px", 10 + c.selected));
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(WindrosePanelTest, OnlyAChangeToOrFromCustomRefitsTheOptions)
{
    // one rose loaded three times (a rose reaching the border spans the map, so it would be
    // selected with any other)
    CWindroseItem* rose = AddRose(400);
    Edit(rose, [](CWindroseProperties& r) { r.SetLineReach(WINDROSE_LINE_REACH_BORDER); });
    Select({rose});
    ASSERT_FALSE(Section(ID_OPTIONS)->IsCollapsed());
    EXPECT_FALSE(Field(ID_LINE_LENGTH)->IsShown());
    int shows = 0;
    // A refit hides and shows the section's pane, so its show events reveal one. The section is
    // open already, so Select adds none of its own.
    Section(ID_OPTIONS)->GetPane()->Bind(wxEVT_SHOW, [&shows](wxShowEvent& e) {
        ++shows;
        e.Skip();
    });

    Edit(rose, [](CWindroseProperties& r) {
        r.SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
        r.SetCustomLineLength(250);
    });
    Select({rose});
    // How many show events a refit causes doesn't matter, only that there was one.
    EXPECT_GT(shows, 0) << "refitted";
    EXPECT_TRUE(Field(ID_LINE_LENGTH)->IsShown());
    EXPECT_FALSE(Section(ID_OPTIONS)->IsCollapsed());
    shows = 0;
    Edit(rose, [](CWindroseProperties& r) { r.SetCustomLineLength(300); });
    Select({rose});
    EXPECT_EQ(Field(ID_LINE_LENGTH)->GetValue(), "300.00 px");
    EXPECT_EQ(shows, 0) << "still custom: nothing refitted";
    EXPECT_TRUE(sent.empty());
}

TEST_F(WindrosePanelTest, MixedLooksTheLockAndPresets)
{
    CWindroseItem* first = AddRose(150);
    CWindroseItem* second = AddRose(550);
    EditInner(first, [](CPropertyOutline& o) { o.SetColor(Color(128, 10, 20, 30)); });
    Edit(first, [](CWindroseProperties& r) { r.m_name.SetName("North"); });
    Edit(second, [](CWindroseProperties& r) { r.m_name.SetName("South"); });
    Select({first});
    const wxColour shown = Control<wxColourPickerInvalidCtrl>(panel, ID_INNER_COLOR)->GetColour();
    EXPECT_EQ(shown, wxColour(10, 20, 30, 255)) << "opaque";

    // locked: all but Save Preset off; a preset changes and sends nothing
    first->LockProperties(true);
    Select({first, second});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_NAME, ID_LINE_REACH, ID_SWEEP_ANGLE, ID_LINE_LEVEL, ID_LINES_SIZE, ID_INNER_RADIUS,
                   ID_OUTER_OPACITY})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    ClickHeaderBox(Section(ID_OUTER_CIRCLE));
    EXPECT_EQ(Section(ID_OUTER_CIRCLE)->GetCheckState(), wxCHK_CHECKED) << "the header check is locked too";
    CWindroseProperties preset;
    preset.SetSweepAngle(77);
    properties->SetFromPreset(&preset, ITEM_WINDROSE, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Waiting());
    // The panel's own copy must not take the preset either, or a later change could send it.
    EXPECT_NE(panel->m_properties.GetSweepAngle(), 77);

    // released: the differing names keep the name field off, the rest comes back
    first->LockProperties(false);
    Select({first, second});
    ASSERT_FALSE(panel->m_bLocked);
    EXPECT_FALSE(panel->FindWindow(ID_NAME)->IsEnabled());
    for (int id : {ID_LINE_REACH, ID_SWEEP_ANGLE, ID_LINE_LEVEL, ID_LINES_SIZE, ID_INNER_RADIUS, ID_OUTER_OPACITY})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    Select({first});
    EXPECT_TRUE(panel->FindWindow(ID_NAME)->IsEnabled());

    // a preset on one rose: every bit goes out, as a preset, and the rose keeps its name
    properties->SetFromPreset(&preset, ITEM_WINDROSE, false);
    ASSERT_EQ(sent.size(), 1u);
    // Bit 30 marks the record as a preset; the low bits still name the wind rose.
    EXPECT_EQ(sent[0].code, 1 << 30 | kWindroseCode);
    const CWindroseProperties& out = roses.back();
    EXPECT_EQ(out.m_flags, CItemProperties::MAIN_FLAGS_RESET);
    EXPECT_EQ(out.m_name.m_flags, 0xffffu);
    // All four lines are marked, whatever number of levels the preset uses.
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(out.GetCardinalLineProperties(level).m_flags, 0xffffu) << level;
    EXPECT_EQ(out.GetInnerCircleLineProperties().m_flags, 0xffffu);
    EXPECT_EQ(Record(first).GetSweepAngle(), 77);
    // The name's flags are all set in what was sent, yet the rose keeps its own name.
    EXPECT_EQ(Record(first).m_name.GetName(), "North");
    // A loaded sweep has a space before the degree sign, while one rewritten on leaving the field,
    // such as the 45 in the range test, has none.
    EXPECT_EQ(Field(ID_SWEEP_ANGLE)->GetValue(), Deg("77 ")) << "reloaded";
}

} // namespace
