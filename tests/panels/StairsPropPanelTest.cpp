// The stairs panel in the frame's properties window, driven as a user does on a map with stairs:
// typing and leaving its eight number fields, the step texture, arrow and railing rules, the
// direction arrow by stair type, the mixed looks, locking, presets, and which control's event
// does what.
#include <wx/clrpicker.h>

#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "archive/settings/Theme.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "frame/MainFrameEvents.h"
#include "items/art/TileImageList.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "panels/dungeon/StairsPropPanel.h"

using namespace Gdiplus;

namespace {

// The numbers run without a gap from ID_NAME to ID_RAILING_BLEND. The lock test walks that range
// with a counter, so a control added within it is checked there as well.
enum : int {
    ID_PREVIEW = 14600,
    ID_SAVE = 14601,
    ID_NAME = 14603,
    ID_WIDTH = 14604,
    ID_LANDINGS = 14605,
    ID_DEPTH_SHADE = 14606,
    ID_INVERT = 14607,
    ID_STEPS = 14608,
    ID_STEP_COLOR = 14609,
    ID_STEP_SIZE = 14610,
    ID_STEP_SHADE = 14611,
    ID_STEP_OUTLINE_COLOR = 14612,
    ID_STEP_OUTLINE_SIZE = 14613,
    ID_STEP_TEXTURE = 14614,
    ID_STEP_TEXTURE_SAMPLE = 14615,
    ID_STEP_TEXTURE_COLOR = 14616,
    ID_STEP_TEXTURE_SCALE = 14617,
    ID_STEP_TEXTURE_OPACITY = 14618,
    ID_STAGGER = 14619,
    ID_STEP_BLEND_LABEL = 14620,
    ID_STEP_BLEND = 14621,
    ID_ARROW = 14622,
    ID_ARROW_COLOR = 14623,
    ID_RAILINGS = 14624,
    ID_RAILING_COLOR = 14625,
    ID_RAILING_SIZE = 14626,
    ID_RAILING_TEXTURE = 14627,
    ID_RAILING_TEXTURE_SAMPLE = 14628,
    ID_RAILING_TEXTURE_COLOR = 14629,
    ID_RAILING_TEXTURE_SCALE = 14630,
    ID_RAILING_TEXTURE_OPACITY = 14631,
    ID_RAILING_BLEND_LABEL = 14632,
    ID_RAILING_BLEND = 14633
};

// The plain code of a stairs record. A preset adds bit 30 to it, and SetUp masks that bit off
// again before fetching the record.
constexpr int kStairsCode = 15;
using S = CStairsProperties;

// The step texture's controls beside its "Show", and the railing texture's grid.
const int kStepTextureControls[] = {ID_STAGGER,          ID_STEP_TEXTURE_SAMPLE,  ID_STEP_TEXTURE_COLOR,
                                    ID_STEP_TEXTURE_SCALE, ID_STEP_TEXTURE_OPACITY, ID_STEP_BLEND_LABEL,
                                    ID_STEP_BLEND};
// The texture's own "Show" box is left out because it follows another rule: it needs the railings
// alone, while these controls need both the railings and their texture.
const int kRailingGrid[] = {ID_RAILING_TEXTURE_SAMPLE, ID_RAILING_TEXTURE_COLOR, ID_RAILING_TEXTURE_SCALE,
                            ID_RAILING_TEXTURE_OPACITY, ID_RAILING_BLEND_LABEL, ID_RAILING_BLEND};

// Tests write the starting state directly into the records of the stairs through Rec, then select
// them so the panel loads it. From there a click, a typed text or a hand-made event changes the
// panel's m_properties, and the panel sends the record to the frame either at once or when its
// timer fires. The handler bound in SetUp keeps a copy of what was sent, and the frame's own
// handling changes the stairs. Checks on Sent(), on m_properties and on Rec therefore look at
// three different stages.
class StairsPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal failure in the base returns only from the base's SetUp, so without this check
        // the line below could use a window that was never made.
        if (HasFatalFailure())
            return;
        panel = properties->GetStairPanel();
        // the records the frame receives, as they were at the send
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // Passing the event on keeps the frame's own handler working; the stairs would
            // otherwise never change.
            event.Skip();
            // The low 16 bits hold the plain code, so a preset's 0x4000000F becomes 15 and presets
            // are recorded like ordinary edits.
            if (auto* record = dynamic_cast<S*>(GetPropertiesEventRecord(event, event.GetInt() & 0xFFFF)))
                records.push_back(*record);
        });
    }

    // Returns the item's live record, not a copy. Writing to it sends no event and the panel does
    // not notice until the stairs are selected again. The cast is unchecked, so the item must
    // really be stairs.
    static S& Rec(CStairsItem* stairs) { return *static_cast<S*>(stairs->GetProperties()); }
    // Segment stairs of the width along a row of the map, railings and both textures shown.
    CStairsItem* AddStairs(float y, int width)
    {
        // Two points make one straight segment from x 100 to x 300. The tests place a second one
        // 200 units further down, which leaves room between them even at a width of 60.
        auto* stairs = new CStairsItem();
        stairs->AddPoint(PointF(100, y));
        stairs->AddPoint(PointF(300, y));
        stairs->AssignRenderBitmap(doc->NewBitmapHolder());
        stairs->SetRotationAngle(0);   // its selection box
        Base()->lists[ITEM_STAIRS].push_back(stairs);
        S& r = Rec(stairs);
        // The switches are turned on so that the controls depending on them start out enabled; a
        // test that needs one off changes the record before it selects.
        r.m_size = width;
        r.m_railingShow = true;
        r.m_stepTexture.SetShow(true);
        r.m_railingTexture.SetShow(true);
        r.m_arrow.SetShow(true);
        return stairs;
    }
    // Selects the stairs and opens both sections, as a user does to reach their controls.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // Every selection opens both sections again, including one that a test has just
            // collapsed. The lock on painting ends with this block, before the layout below.
            for (int id : {ID_STEPS, ID_RAILINGS})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Layout comes first, so that the scroll range is fitted to the height the opened sections
        // really have.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    // The id must exist, as the result of the lookup is used unchecked. IsEnabled also answers
    // false when a parent window is disabled.
    bool Enabled(int id) { return panel->FindWindow(id)->IsEnabled(); }
    // The text a keystroke leaves in the field, and the field's text event.
    void Typed(int id, const wxString& text)
    {
        // ChangeValue raises no text event of its own, so the one built here is the only one the
        // panel gets. Focus does not move either, which keeps the correction made on leaving a
        // field out of the picture.
        Field(id)->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT, id);
        event.SetEventObject(Field(id));
        Field(id)->GetEventHandler()->ProcessEvent(event);
    }
    void ClickBox(int id)
    {
        ClickOn(Box(id));
        PumpFor(30);
    }
    void FlushTyping()
    {
        // Does nothing when no send is waiting, so a loop can call it before each case to keep a
        // leftover from being counted there.
        if (panel->GetCore().GetTimer().IsRunning())
            panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // A hatch across the button's middle row: the mixed look, not one plain colour.
    static bool ShowsMixed(wxColourPickerInvalidCtrl* button)
    {
        // Counts how often the red value changes from one pixel to the next along the middle row.
        // A plain swatch changes only at its borders, while a hatch changes all the way across, so
        // more than 6 changes means mixed. Only red is compared.
        const wxImage swatch = button->GetSwatch().ConvertToImage();
        const int y = swatch.GetHeight() / 2;
        int changes = 0;
        for (int x = 1; x < swatch.GetWidth(); ++x)
            changes += swatch.GetRed(x, y) != swatch.GetRed(x - 1, y);
        return changes > 6;
    }
    // Needs at least one record, since back() on an empty vector is undefined; callers assert a
    // send first.
    const S& Sent() const { return records.back(); }

    CStairPropPanel* panel = nullptr;
    // Kept apart from sent, so clearing one leaves the other as it was. A test that wants to count
    // or walk the records clears this one itself.
    std::vector<S> records;
};

TEST_F(StairsPanelTest, DifferingWidthsStayBlankAndLandingsLeaveThem)
{
    CStairsItem* narrow = AddStairs(100, 40);
    CStairsItem* wide = AddStairs(300, 60);
    Select({narrow, wide});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("stairs-panel");
    // 40 and 60 have no common value, so the field stays empty instead of showing either.
    EXPECT_EQ(Field(ID_WIDTH)->GetValue(), "");

    ClickBox(ID_LANDINGS);
    ASSERT_EQ(sent.size(), 1u) << "sent at once";
    EXPECT_EQ(sent[0].code, kStairsCode);
    // The size bit is clear, which tells the receiver to leave each width alone. Were it set, the
    // one record would give both stairs the same width.
    EXPECT_EQ(Sent().m_flags & S::FLAG_SIZE, 0u);
    for (CStairsItem* stairs : {narrow, wide})
        EXPECT_TRUE(Rec(stairs).m_landing);
    EXPECT_EQ(Rec(narrow).m_size, 40);
    EXPECT_EQ(Rec(wide).m_size, 60);

    // a preset goes out at once as a preset
    sent.clear();
    CStairsProperties preset;
    preset.m_treadWidth = 15;
    properties->SetFromPreset(&preset, ITEM_STAIRS, true);
    ASSERT_EQ(sent.size(), 1u);
    // Adding is the same as combining the bits here, because 15 does not reach bit 30.
    EXPECT_EQ(sent[0].code, (1 << 30) + kStairsCode);
    // Once the preset is applied the field shows its value with the unit, as it does for a shared
    // value after loading.
    EXPECT_EQ(Field(ID_STEP_SIZE)->GetValue(), "15 px");
    EXPECT_EQ(Rec(narrow).m_treadWidth, 15);
}

TEST_F(StairsPanelTest, TypingTakesOnlyValuesInTheFieldsRange)
{
    CStairsItem* stairs = AddStairs(100, 40);
    Select({stairs});
    // Each row pairs a field with its limits and with a function that reads the value it controls,
    // so the same steps can run on the panel's record and on the sent one.
    const struct {
        int id;
        int min, max;
        std::function<int(const S&)> value;
    } fields[] = {
        {ID_WIDTH, 10, 600, [](const S& r) { return r.m_size; }},
        {ID_STEP_SIZE, 10, 120, [](const S& r) { return r.m_treadWidth; }},
        {ID_STEP_OUTLINE_SIZE, 1, 30, [](const S& r) { return r.m_stepOutline.GetSize(); }},
        {ID_STEP_TEXTURE_SCALE, 10, 200, [](const S& r) { return r.m_stepTexture.GetScale(); }},
        {ID_STEP_TEXTURE_OPACITY, 1, 100, [](const S& r) { return r.m_stepTexture.GetOpacity(); }},
        {ID_RAILING_SIZE, 2, 30, [](const S& r) { return r.m_railingWidth; }},
        {ID_RAILING_TEXTURE_SCALE, 10, 200, [](const S& r) { return r.m_railingTexture.GetScale(); }},
        {ID_RAILING_TEXTURE_OPACITY, 1, 100, [](const S& r) { return r.m_railingTexture.GetOpacity(); }},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        // For the width this tries 0, "abc", 9 and 601. Where the minimum is 1, min - 1 is 0 once
        // more, which does no harm.
        for (const wxString& text : {wxString("0"), wxString("abc"), wxString::Format("%d", f.min - 1),
                                     wxString::Format("%d", f.max + 1)}) {
            // Taken anew for every text, so each comparison shows what that text alone did to the
            // record.
            const S before = panel->m_properties;
            Typed(f.id, text);
            EXPECT_EQ(f.value(panel->m_properties), f.value(before)) << text;
            EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning()) << text;
        }
        // Both limits belong to the range. The maximum comes last, so it is the value that waits
        // and the one the send below must carry.
        for (int taken : {f.min, f.max}) {
            Typed(f.id, wxString::Format("%d", taken));
            EXPECT_EQ(f.value(panel->m_properties), taken);
        }
        // The panel's record already holds the maximum, but the frame has been told nothing yet.
        EXPECT_TRUE(panel->GetCore().GetTimer().IsRunning());
        sent.clear();
        FlushTyping();
        // Two values were typed, yet one record goes out: the second keystroke joins the pause of
        // the first instead of adding a send.
        ASSERT_EQ(sent.size(), 1u) << "one send after the pause";
        EXPECT_EQ(f.value(Sent()), f.max);
        // the value the field holds changes nothing and starts no pause
        Typed(f.id, wxString::Format("%d", f.max));
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    }
}

TEST_F(StairsPanelTest, LeavingAFieldCorrectsItWithTheRangeMessage)
{
    CStairsItem* first = AddStairs(100, 40);
    CStairsItem* second = AddStairs(300, 40);
    // The treads 10 and 20 differ, so their field is blank. Read as a number, that blank would
    // fall below the minimum of 10 and level both treads.
    Rec(first).m_treadWidth = 10;
    Rec(second).m_treadWidth = 20;
    Select({first, second});

    // blank for differing treads: passing through it changes nothing
    ASSERT_EQ(Field(ID_STEP_SIZE)->GetValue(), "");
    // Entering and leaving the blank field must neither correct it nor send anything; the check on
    // the first stairs' tread of 10 below would show a change.
    ClickOn(Field(ID_STEP_SIZE));
    user::Tab();
    // the width without its unit gets it back, and nothing goes out
    TypeInto(Field(ID_WIDTH), "40");
    user::Tab();
    EXPECT_EQ(Field(ID_WIDTH)->GetValue(), "40 px");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Rec(first).m_treadWidth, 10);

    // Too small goes to the minimum and too large to the maximum; text that is no number, like
    // "abc" for the railing, also ends at the minimum. The two width cases run in turn, so 600 is
    // the width that remains.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_WIDTH, "5", "10 px", "10 px and 600 px"},
        {ID_WIDTH, "700", "600 px", "10 px and 600 px"},
        {ID_RAILING_SIZE, "abc", "2 px", "2 px and 30 px"},
        {ID_STEP_TEXTURE_OPACITY, "0", "1%", "1% and 100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // Sends whatever an earlier case left waiting before the count is reset, so that it cannot
        // be taken for this case's correction.
        FlushTyping();
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0],
                  "A value between " + wxString(c.bounds) + " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        // In the "700" case the 70 on the way is within 10 to 600 and already waits for the timer.
        // Leaving must replace that with the one send of the corrected value.
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
    }
    for (CStairsItem* stairs : {first, second}) {
        EXPECT_EQ(Rec(stairs).m_size, 600);
        EXPECT_EQ(Rec(stairs).m_railingWidth, 2);
        EXPECT_EQ(Rec(stairs).m_stepTexture.GetOpacity(), 1);
    }
}

TEST_F(StairsPanelTest, TheTextureAndRailingSwitchesOfferTheirControls)
{
    CStairsItem* stairs = AddStairs(100, 40);
    Rec(stairs).m_railingOutline.SetSize(3);
    // Copied before the panel sees the stairs, for the comparison at the end of the test.
    const CPropertyOutline railingOutline = Rec(stairs).m_railingOutline;
    Select({stairs});
    for (int id : kStepTextureControls)
        ASSERT_TRUE(Enabled(id)) << id;

    // the step texture hidden: its controls and "Stagger" go, the stagger stays
    ClickBox(ID_STEP_TEXTURE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(Sent().m_stepTexture.GetShow());
    // Disabling the "Stagger" box must not clear its value, so that showing the texture again
    // brings back the earlier choice.
    EXPECT_TRUE(Sent().m_staggerTexture);
    for (int id : kStepTextureControls)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Rec(stairs).m_staggerTexture);

    // the arrow's colour follows its "Show"
    ClickBox(ID_ARROW);
    EXPECT_FALSE(Rec(stairs).m_arrow.GetShow());
    EXPECT_FALSE(Enabled(ID_ARROW_COLOR));

    // railings with their texture hidden: colour, width and "Show" come, the grid does not
    Rec(stairs).m_railingShow = false;
    // The record is changed behind the panel's back here, so the stairs are selected again to load
    // it.
    Rec(stairs).m_railingTexture.SetShow(false);
    Select({stairs});
    for (int id : {ID_RAILING_COLOR, ID_RAILING_SIZE, ID_RAILING_TEXTURE})
        ASSERT_FALSE(Enabled(id)) << id;
    ClickHeaderBox(Section(ID_RAILINGS));
    EXPECT_TRUE(Rec(stairs).m_railingShow);
    // The first of two levels: switching the railings on frees their colour, width and texture
    // box, while the texture's grid waits for that box.
    for (int id : {ID_RAILING_COLOR, ID_RAILING_SIZE, ID_RAILING_TEXTURE})
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : kRailingGrid)
        EXPECT_FALSE(Enabled(id)) << id;
    ClickBox(ID_RAILING_TEXTURE);
    for (int id : kRailingGrid)
        EXPECT_TRUE(Enabled(id)) << id;
    // railings off take the shown texture's controls with them
    ClickHeaderBox(Section(ID_RAILINGS));
    EXPECT_FALSE(Rec(stairs).m_railingShow);
    // The texture itself is still on at this point, so the grid has to look at both switches and
    // not at the box alone.
    for (int id : kRailingGrid)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(ID_RAILING_TEXTURE));

    // the railing picker's pick changes the railing texture only
    const CPropertyTexture step = panel->m_properties.m_stepTexture;
    sent.clear();
    // Cleared so that the walk over the records at the end covers the pick alone.
    records.clear();
    wxCommandEvent picked(UWM_TEXTURE_SELECTION, 15199);
    // The source object names the picker that the choice comes from, here the railing's.
    picked.SetEventObject(panel->GetRailingTexturePicker());
    // The texture index sits in the high word and the category in the low one: 7 << 16 | 3 is
    // 458755, which is texture 7 of category 3, matching the library lookups below.
    picked.SetInt(7 << 16 | 3);
    // The event is queued, not handled here, so nothing has changed until the pump below runs.
    wxPostEvent(panel, picked);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    EXPECT_EQ(Sent().m_railingTexture.m_flags & bits, bits);
    CTileImageList* library = panel->m_textureImageList;
    // The names expected below come from this list, so the test stops here if the panel has none.
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Sent().m_railingTexture.GetCategoryName(), library->GetCategoryFromIndex(3, 0));
    EXPECT_EQ(Sent().m_railingTexture.GetTextureName(), library->GetNameFromIndex(7, 3, 0));
    EXPECT_TRUE(Sent().m_stepTexture == step);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_RAILING_TEXTURE_SAMPLE)->GetCurrentTexture(), 7);

    // the railing outline has no control and travels as it came
    for (const S& record : records)
        EXPECT_TRUE(record.m_railingOutline == railingOutline);
    EXPECT_TRUE(Rec(stairs).m_railingOutline == railingOutline);
}

TEST_F(StairsPanelTest, EachSwitchSetsItsOwnFieldAndBit)
{
    CStairsItem* stairs = AddStairs(100, 40);
    CStairsItem* other = AddStairs(300, 40);
    // The functions return references, so one table serves both to set up the disagreement and to
    // read the outcome.
    const struct {
        int id;
        unsigned int bit;
        std::function<bool&(S&)> field;
    } boxes[] = {
        {ID_LANDINGS, S::FLAG_LANDING, [](S& r) -> bool& { return r.m_landing; }},
        {ID_DEPTH_SHADE, S::FLAG_DEPTH_SHADING, [](S& r) -> bool& { return r.m_depthShading; }},
        {ID_INVERT, S::FLAG_INVERT_DIRECTION, [](S& r) -> bool& { return r.m_invertDirection; }},
        {ID_STEP_SHADE, S::FLAG_SHADOWING, [](S& r) -> bool& { return r.m_shadowing; }},
        {ID_STAGGER, S::FLAG_STAGGER_TEXTURE, [](S& r) -> bool& { return r.m_staggerTexture; }},
    };
    // Covers the five bits of the table, so that other bits of the record do not disturb the
    // comparison with a single one.
    unsigned int all = 0;
    for (const auto& b : boxes)
        all |= b.bit;
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.id);
        // stairs that disagree on every switch
        for (const auto& each : boxes)
            each.field(Rec(other)) = !each.field(Rec(stairs));
        // A copy of the first stairs' values, used to see that the other switches stay put and to
        // undo this round at its end.
        S before = Rec(stairs);
        Select({stairs, other});
        // Unlike the section headers of the shape panel, these boxes do show a third state for
        // stairs that disagree.
        ASSERT_EQ(Box(b.id)->Get3StateValue(), wxCHK_UNDETERMINED);
        records.clear();
        ClickBox(b.id);
        ASSERT_EQ(records.size(), 1u);
        // All five switches differ between the stairs, so the four that were not clicked must have
        // their bits clear; a set one would overwrite a difference the user never touched.
        EXPECT_EQ(Sent().m_flags & all, b.bit);
        // whichever way the box went, both stairs follow it
        const bool shown = Box(b.id)->Get3StateValue() == wxCHK_CHECKED;
        EXPECT_EQ(b.field(Rec(stairs)), shown);
        EXPECT_EQ(b.field(Rec(other)), shown);
        // Only the first stairs are compared with their old values. The second were inverted on
        // purpose and are set up afresh in the next round.
        for (const auto& each : boxes) {
            if (each.id != b.id) {
                EXPECT_EQ(each.field(Rec(stairs)), each.field(before)) << each.id;
            }
        }
        // Puts the clicked switch back, so every round begins with the first stairs unchanged.
        b.field(Rec(stairs)) = b.field(before);
    }
}

TEST_F(StairsPanelTest, TheDirectionArrowShowsForSegmentAndSpiralStairsOnly)
{
    CStairsItem* stairs = AddStairs(100, 40);
    Select({stairs});
    ASSERT_TRUE(panel->FindWindow(ID_ARROW)->IsShown());
    // The height with the arrow serves as the measure: without it the section must be lower, and
    // with it again exactly as high.
    const int withArrow = Section(ID_STEPS)->GetSize().y;
    properties->SetStairType(STAIR_TYPE_PLATFORM);
    PumpFor(30);
    EXPECT_EQ(panel->m_stairType, STAIR_TYPE_PLATFORM);
    for (int id : {ID_ARROW, ID_ARROW_COLOR})
        EXPECT_FALSE(panel->FindWindow(id)->IsShown()) << id;
    EXPECT_LT(Section(ID_STEPS)->GetSize().y, withArrow) << "laid out without the box";
    for (StairType type : {STAIR_TYPE_SEGMENT, STAIR_TYPE_SPIRAL}) {
        // Goes through the platform type each time, so that for both types the arrow has to come
        // back and is not merely still shown.
        properties->SetStairType(STAIR_TYPE_PLATFORM);
        properties->SetStairType(type);
        PumpFor(30);
        for (int id : {ID_ARROW, ID_ARROW_COLOR})
            EXPECT_TRUE(panel->FindWindow(id)->IsShown()) << type;
        EXPECT_EQ(Box(ID_ARROW)->Get3StateValue(), wxCHK_CHECKED);
        EXPECT_EQ(Section(ID_STEPS)->GetSize().y, withArrow);
    }
    // hidden, the arrow's box keeps what it showed
    properties->SetStairType(STAIR_TYPE_PLATFORM);
    // A changed copy goes to the panel directly. The stairs keep their arrow on, so what the box
    // shows later can come only from this record.
    S hidden = Rec(stairs);
    hidden.m_arrow.SetShow(false);
    properties->SetProperties(&hidden, CTheme(), false, nullptr, false);
    // The record now says off, but a hidden box is not brought up to date, so its tick is still
    // the old one.
    EXPECT_EQ(Box(ID_ARROW)->Get3StateValue(), wxCHK_CHECKED);
    properties->SetStairType(STAIR_TYPE_SEGMENT);
    // Showing the arrow again is the moment the box and its colour button catch up with the
    // record.
    EXPECT_EQ(Box(ID_ARROW)->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Enabled(ID_ARROW_COLOR));

    // a locked panel only stores the type
    panel->LockProperties(true);
    // While locked the type is remembered but no control is shown or hidden, which is why the
    // arrow is still visible two lines on.
    properties->SetStairType(STAIR_TYPE_PLATFORM);
    EXPECT_EQ(panel->m_stairType, STAIR_TYPE_PLATFORM);
    EXPECT_TRUE(panel->FindWindow(ID_ARROW)->IsShown());
    panel->LockProperties(false);
    // Releasing the lock applies the remembered type without another call to SetStairType.
    EXPECT_FALSE(panel->FindWindow(ID_ARROW)->IsShown());
}

TEST_F(StairsPanelTest, StepsAlwaysCollapseAndRailingsWhenOff)
{
    CStairsItem* stairs = AddStairs(100, 40);
    Select({stairs});
    ASSERT_FALSE(Section(ID_STEPS)->IsCollapsed());
    ASSERT_FALSE(Section(ID_RAILINGS)->IsCollapsed());
    properties->CollapseNotShown();
    // The steps cannot be switched off, so there is no "shown" state that could keep them open.
    // The railings are on and stay open.
    EXPECT_TRUE(Section(ID_STEPS)->IsCollapsed()) << "no header box";
    EXPECT_FALSE(Section(ID_RAILINGS)->IsCollapsed());
    Rec(stairs).m_railingShow = false;
    // Selecting opens both sections again, so the collapse checked below comes from the second
    // call and not from the first.
    Select({stairs});
    properties->CollapseNotShown();
    EXPECT_TRUE(Section(ID_RAILINGS)->IsCollapsed());
}

TEST_F(StairsPanelTest, DifferingColoursShowTheMixedLook)
{
    CStairsItem* first = AddStairs(100, 40);
    CStairsItem* second = AddStairs(300, 40);
    Rec(first).m_stepOutline.SetColor(Color(255, 10, 20, 30));
    Rec(second).m_stepOutline.SetColor(Color(255, 30, 20, 10));
    Rec(first).m_railingFill.SetColor(Color(255, 10, 20, 30));
    Rec(second).m_railingFill.SetColor(Color(255, 30, 20, 10));
    // The step blends differ while the railing blends are left at the value they share, which
    // gives a case of each kind for the two lists below.
    Rec(first).m_stepTexture.SetBlendMode(BLEND_MODE_MULTIPLY);
    Rec(second).m_stepTexture.SetBlendMode(BLEND_MODE_ALPHA);
    Select({first, second});
    for (int id : {ID_STEP_OUTLINE_COLOR, ID_RAILING_COLOR})
        EXPECT_TRUE(ShowsMixed(Control<wxColourPickerInvalidCtrl>(panel, id))) << id;
    // The counterpart to the two checks above: it shows that the hatch test does not simply answer
    // true for every button.
    EXPECT_FALSE(ShowsMixed(Control<wxColourPickerInvalidCtrl>(panel, ID_STEP_COLOR))) << "a shared colour";
    EXPECT_EQ(Control<wxChoice>(panel, ID_STEP_BLEND)->GetSelection(), wxNOT_FOUND);
    // The blend mode's value doubles as its position in the list, so the selection can be compared
    // with it directly.
    EXPECT_EQ(Control<wxChoice>(panel, ID_RAILING_BLEND)->GetSelection(), BLEND_MODE_ADDITIVE);

    // a colour picked with transparency is stored opaque, for both
    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0x80204060);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_STEP_OUTLINE_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    for (CStairsItem* stairs : {first, second})
        EXPECT_EQ(Rec(stairs).m_stepOutline.GetColor().GetValue(), 0xFF204060u);
}

TEST_F(StairsPanelTest, ALockDisablesEveryEditingControlAndItsReleaseFollowsTheRecord)
{
    CStairsItem* stairs = AddStairs(100, 40);
    // Hidden before the lock, so that a release which simply enabled everything would be caught
    // further down.
    Rec(stairs).m_stepTexture.SetShow(false);
    Select({stairs});
    stairs->LockProperties(true);
    // The panel takes over the lock when the stairs are loaded, so they are selected once more
    // after setting it.
    Select({stairs});
    ASSERT_TRUE(panel->m_bLocked);
    // Relies on the ids running without a gap. The two sections are passed over; the railing
    // header is tried with a click below instead.
    for (int id = ID_NAME; id <= ID_RAILING_BLEND; ++id) {
        if (id != ID_STEPS && id != ID_RAILINGS) {
            EXPECT_FALSE(Enabled(id)) << id;
        }
    }
    EXPECT_TRUE(Enabled(ID_PREVIEW));
    EXPECT_TRUE(Enabled(ID_SAVE));
    // The railings are on and must stay checked, with no record sent.
    ClickHeaderBox(Section(ID_RAILINGS));
    EXPECT_TRUE(sent.empty()) << "the header box takes no click";
    EXPECT_EQ(Section(ID_RAILINGS)->GetCheckState(), wxCHK_CHECKED);

    stairs->LockProperties(false);
    Select({stairs});
    ASSERT_FALSE(panel->m_bLocked);
    // After the release the record decides again: the step texture is still hidden, so its
    // controls stay off, while the shown railing texture gets its grid back.
    for (int id : kStepTextureControls)
        EXPECT_FALSE(Enabled(id)) << "the step texture stays hidden: " << id;
    for (int id : kRailingGrid)
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {ID_WIDTH, ID_STEP_TEXTURE, ID_ARROW_COLOR, ID_RAILING_TEXTURE, ID_STEP_OUTLINE_SIZE})
        EXPECT_TRUE(Enabled(id)) << id;
}

// Which control's event reaches which handler, and whether it sends at once or after the pause.
TEST_F(StairsPanelTest, EachControlsEventSendsAsItsHandlerDoes)
{
    CStairsItem* stairs = AddStairs(100, 40);
    Select({stairs});
    enum Send { Pause, AtOnce };
    // The rows run on one panel, each starting from what the last one left, so their order
    // matters. Clicking a switch that is on turns it off and disables its controls; the step
    // texture, arrow, railing texture and railings therefore come after the controls that depend
    // on them.
    const struct {
        int id;
        wxEventType type;
        Send send;
    } table[] = {
        {ID_NAME, wxEVT_TEXT_ENTER, AtOnce},
        {ID_WIDTH, wxEVT_TEXT, Pause},
        {ID_LANDINGS, wxEVT_CHECKBOX, AtOnce},
        {ID_DEPTH_SHADE, wxEVT_CHECKBOX, AtOnce},
        {ID_INVERT, wxEVT_CHECKBOX, AtOnce},
        {ID_STEP_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_STEP_SIZE, wxEVT_TEXT, Pause},
        {ID_STEP_SHADE, wxEVT_CHECKBOX, AtOnce},
        {ID_STEP_OUTLINE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_STEP_OUTLINE_SIZE, wxEVT_TEXT, Pause},
        {ID_STEP_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_STEP_TEXTURE_SCALE, wxEVT_TEXT, Pause},
        {ID_STEP_TEXTURE_OPACITY, wxEVT_TEXT, Pause},
        {ID_STAGGER, wxEVT_CHECKBOX, AtOnce},
        {ID_STEP_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_STEP_TEXTURE, wxEVT_CHECKBOX, AtOnce},
        {ID_ARROW_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_ARROW, wxEVT_CHECKBOX, AtOnce},
        {ID_RAILING_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_RAILING_SIZE, wxEVT_TEXT, Pause},
        {ID_RAILING_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_RAILING_TEXTURE_SCALE, wxEVT_TEXT, Pause},
        {ID_RAILING_TEXTURE_OPACITY, wxEVT_TEXT, Pause},
        {ID_RAILING_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_RAILING_TEXTURE, wxEVT_CHECKBOX, AtOnce},
        {ID_RAILINGS, wxEVT_BUTTON, AtOnce},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        // A row that waits for the pause leaves the timer running, so its send is released before
        // the count for the next row starts.
        FlushTyping();
        sent.clear();
        const S before = panel->m_properties;
        wxWindow* control = panel->FindWindow(row.id);
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(row.type, row.id);
        event.SetEventObject(control);
        if (row.type == wxEVT_TEXT) {
            auto* field = static_cast<wxComboSlider*>(control);
            // A field that already holds the new value would start no pause, so 21 is used where
            // 20 stands. Both numbers lie within the range of every number field in the table.
            field->ChangeValue(field->GetValue() == "20%" || field->GetValue() == "20 px" ? "21" : "20");
        } else if (row.type == wxEVT_COLOURPICKER_CHANGED) {
            static_cast<wxColourPickerInvalidCtrl*>(control)->SetColour(wxColour(1, 2, 3));
        } else if (row.type == wxEVT_CHOICE) {
            auto* choice = static_cast<wxChoice*>(control);
            // Setting the selection by code raises no event, so the new position is also put into
            // the hand-made one.
            choice->SetSelection(choice->GetSelection() == 1 ? 0 : 1);
            event.SetInt(choice->GetSelection());
        } else if (row.type == wxEVT_CHECKBOX) {
            auto* box = static_cast<wxCheckBox*>(control);
            const bool on = box->Get3StateValue() != wxCHK_CHECKED;
            box->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
            // For a checkbox event the integer is the new state, and it has to agree with the box
            // in case the handler reads the event.
            event.SetInt(on ? 1 : 0);
        } else if (row.type == wxEVT_BUTTON) {
            auto* section = static_cast<wxCollapsibleSleak*>(control);
            section->SetCheckState(section->GetCheckState() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
        } else {
            event.SetString("Renamed");
        }
        // A colour change has an event class of its own that carries the colour. The plain command
        // event made above would not fit its handler, so it is not used for these rows.
        if (row.type == wxEVT_COLOURPICKER_CHANGED) {
            wxColourPickerEvent picked(control, row.id, wxColour(1, 2, 3));
            control->GetEventHandler()->ProcessEvent(picked);
        } else {
            control->GetEventHandler()->ProcessEvent(event);
        }
        PumpFor(10);
        // The bits are compared as well, so a row passes if just the marks of what is to be
        // applied have changed.
        EXPECT_TRUE(panel->m_properties != before || panel->m_properties.m_flags != before.m_flags)
            << "the record changed";
        if (row.send == AtOnce) {
            EXPECT_EQ(sent.size(), 1u);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(panel->GetCore().GetTimer().IsRunning());
        }
    }
    // the timer's event sends what waits
    Typed(ID_WIDTH, "77");
    sent.clear();
    panel->GetCore().GetTimer().Notify();
    PumpQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Rec(stairs).m_size, 77);

    // each swatch opens its own picker; nothing is sent until a pick
    Rec(stairs).m_stepTexture.SetShow(true);
    Rec(stairs).m_railingShow = true;
    Rec(stairs).m_railingTexture.SetShow(true);
    Select({stairs});
    sent.clear();
    const struct {
        int sample;
        CTexturePickerDlg* picker;
    } swatches[] = {{ID_STEP_TEXTURE_SAMPLE, panel->GetStepTexturePicker()},
                    {ID_RAILING_TEXTURE_SAMPLE, panel->GetRailingTexturePicker()}};
    for (const auto& swatch : swatches) {
        SCOPED_TRACE(swatch.sample);
        ClickOn(Control<CTextureSample>(panel, swatch.sample));
        PumpFor(50);
        EXPECT_TRUE(swatch.picker->IsShown());
        // With the other picker closed as well as the right one open, a swatch wired to the wrong
        // picker fails.
        for (const auto& other : swatches) {
            if (other.picker != swatch.picker) {
                EXPECT_FALSE(other.picker->IsShown());
            }
        }
        // Closed again before the next swatch is tried, as its check expects this picker to be
        // hidden.
        swatch.picker->Hide();
    }
    EXPECT_TRUE(sent.empty());
    // Only now does something go out, and it reaches the step texture's swatch, which ends up on
    // texture 1.
    panel->GetStepTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_STEP_TEXTURE_SAMPLE)->GetCurrentTexture(), 1);
    panel->GetStepTexturePicker()->Hide();
}

} // namespace
