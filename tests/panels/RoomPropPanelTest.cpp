// The room panel in the frame's properties window, driven as a user does on a map with rooms:
// its controls as built, typing with the debounce, the range check and its message boxes, the
// decimal angle, blank fields of differing values, the walls' boxes, the light toggle, section
// headers, presets, locking, texture picks and names, with the results read from the rooms.
#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/common/TypedNumber.h"
#include "items/dungeon/RoomItem.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "panels/dungeon/RoomPropPanel.h"
#include "controls/SliderFrame.h"

#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

using namespace Gdiplus;

namespace {

// Ids by which the helpers below find the room panel's controls; they have to match the numbers
// the panel assigns. ID_LABEL belongs to two controls, so a plain lookup by it gives only one of
// them.
enum : int {
    ID_SAVE = 14100,
    ID_LABEL = 14101,
    ID_NAME = 14102,
    ID_OPACITY = 14103,
    ID_COLOR = 14104,
    ID_LIGHT_BLOCK = 14105,
    ID_TEXTURE = 14107,
    ID_TEXTURE_SAMPLE = 14108,
    ID_TEXTURE_SCALE = 14110,
    ID_TEXTURE_ANGLE = 14111,
    ID_TEXTURE_BLEND = 14113,
    ID_WALL = 14114,
    ID_WALL_COLOR = 14115,
    ID_WALL_SIZE = 14116,
    ID_OUTLINE_SHOW = 14117,
    ID_OUTLINE_COLOR = 14118,
    ID_WALL_TEXTURE_SHOW = 14120,
    ID_WALL_TEXTURE_SAMPLE = 14121,
    ID_WALL_TEXTURE_SCALE = 14123,
    ID_WALL_TEXTURE_BLEND = 14125,
    ID_COLUMNS_SHOW = 14127,
    ID_COLUMN_SIZE = 14128,
    ID_COLUMN_POSITION = 14129,
    ID_COLUMN_SHAPE = 14130,
    ID_INNER = 14131,
    ID_INNER_COLOR = 14132,
    ID_INNER_SPREAD = 14133,
    ID_INNER_OPACITY = 14134,
    ID_OUTER = 14135,
    ID_OUTER_SPREAD = 14137,
    ID_OUTER_OPACITY = 14138
};

constexpr int kRoomCode = 10;
// Bit 30 on top of the room code marks a record sent from a preset: 1073741824 + 10.
constexpr int kPresetRoomCode = 1 << 30 | 10;   // 1073741834
// Spelled as its two UTF-8 bytes, so the text does not depend on the encoding the source is read
// in.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Every message box answered with OK, with its caption, text and whether it carries the error
// icon (the range boxes of all room fields but the room's opacity) or the OK box's information
// icon.
class RangeBoxes : public DialogScript
{
public:
    // The base receives this lambda before the two vectors below are constructed, so it may run
    // only after the constructor has ended. Tests therefore create the object first and then do
    // what opens a box.
    RangeBoxes()
        : DialogScript([this](wxDialog* dialog) {
              // A dialog of another kind is answered with OK too but adds nothing here. Both
              // vectors grow together, so index n in each means the same box.
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                  captions.push_back(box->GetCaption());
                  // The style is a set of bits, so the icon is masked out rather than compared
                  // with the whole value.
                  errorIcon.push_back((box->GetMessageDialogStyle() & wxICON_ERROR) != 0);
              }
              return int(wxID_OK);
          })
    {
    }
    std::vector<wxString> captions;
    std::vector<bool> errorIcon;
};

// Walks the tree depth first and adds a match before looking at its children, so the result keeps
// the order of the controls. FindWindow would stop at the first match, which does not do for an id
// used twice. The start window itself is not tested.
void CollectById(wxWindow* window, int id, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->GetId() == id)
            found.push_back(child);
        CollectById(child, id, found);
    }
}

// The usual path of a test: add rooms, set their properties directly, Select them so the panel
// loads the merged record, then act as the user. Typed values in range wait for a timer, which
// FireTimer ends early; most other edits send at once. Results are read from sent, from the
// controls and from the rooms. Rooms changed directly after a Select need another one before the
// panel shows the change.
class RoomPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // Stops here when the base failed fatally, since properties may then not be usable.
        if (HasFatalFailure())
            return;
        panel = properties->GetRoomPanel();
    }

    CRoomItem* AddRoom(float y)
    {
        // Each room is 200 wide and 80 high, so rooms at y 100 and 300 do not overlap: the first
        // ends at 180.
        auto* room = static_cast<CRoomItem*>(Add(ITEM_CLOSED_AREA, RectF(100, y, 200, 80)));
        room->properties.m_texture.SetShow(true);   // its fields usable
        // Switches the columns on, as their size, position and shape controls are disabled while
        // this is false.
        room->properties.m_walls.m_showNotches = true;
        return room;
    }
    // Selects the rooms and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        // This Select hides the fixture's, which is therefore called by its full name. It goes
        // first, so that the sections are opened on a panel that already holds the selected
        // record.
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // Sections already open are left alone, which spares their layout when a test selects
            // again. The paint lock ends with this block, before the layout and the pumping below
            // need the frame to paint.
            for (int id : {ID_TEXTURE, ID_WALL, ID_INNER, ID_OUTER})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Opened sections make the content taller: Layout places the controls and FitInside then
        // updates the scrollable size, so that clicks find the fields where they now are.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    wxChoice* Choice(int id) { return Control<wxChoice>(panel, id); }
    wxBitmapToggleButton* LightToggle() { return Control<wxBitmapToggleButton>(panel, ID_LIGHT_BLOCK); }
    void ClickBox(wxWindow* box)
    {
        // Aims 8 pixels from the left at half height, at the check square itself, whatever the
        // length of the label.
        ClickAt(box, wxPoint(8, box->GetClientSize().y / 2));
        PumpFor(30);
    }
    // A choice made as the user's pick reports it.
    void Pick(int id, int index)
    {
        wxChoice* choice = Choice(id);
        // wx sends no event for a selection set by code, so the event is made by hand with the
        // choice as its object and the index as its int, as a real pick would carry them.
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    void FireTimer()
    {
        // Checked first, because Notify would run the timer's handler even when nothing is waiting
        // and could so produce a send the panel had not planned.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    const CRoomProperties& Sent() const { return Last<CRoomProperties>(); }

    CRoomPropPanel* panel = nullptr;
};

TEST_F(RoomPanelTest, IsBuiltWithItsIdsSlidersAndInitialState)
{
    // a panel as the window builds it, before any record
    auto* fresh = new CRoomPropPanel();
    // The list stays empty; only its address matters, which both pickers must return below. It is
    // local to the test, so the panel has to be destroyed before the test ends.
    std::vector<CPreviewImageList*> previews;
    // The lists are handed over before Create, which builds the controls and the pickers that use
    // them.
    fresh->SetImageLists(&previews, frame->GetTextureImageList());
    ASSERT_TRUE(fresh->Create(frame, 14099));
    fresh->Hide();
    // The fixture's Field and Section look in the frame's own panel, so this test needs its own
    // lookup for the fresh one.
    const auto field = [fresh](int id) { return dynamic_cast<wxComboSlider*>(fresh->FindWindow(id)); };

    // "Name" and the room "Opacity" share their id; 14106 is unused
    std::vector<wxWindow*> shared;
    // The walk keeps the controls' order, so the "Name" label comes first and the "Opacity" label
    // second.
    CollectById(fresh, ID_LABEL, shared);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0]->GetLabel(), "Name");
    EXPECT_EQ(shared[1]->GetLabel(), "Opacity");
    EXPECT_EQ(fresh->FindWindow(14106), nullptr);

    // four unchecked headers (the wall's shows no box: a click there sends nothing, below)
    for (int id : {ID_TEXTURE, ID_WALL, ID_INNER, ID_OUTER}) {
        auto* section = dynamic_cast<wxCollapsibleSleak*>(fresh->FindWindow(id));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetCheckState(), wxCHK_UNCHECKED);
    }

    // empty fields, unselected blends, "Center" and "Square", a released toggle, hidden pickers
    for (int id : {ID_NAME, ID_OPACITY, ID_TEXTURE_SCALE, ID_TEXTURE_ANGLE, ID_WALL_SIZE, ID_COLUMN_SIZE})
        EXPECT_EQ(dynamic_cast<wxTextEntry*>(fresh->FindWindow(id))->GetValue(), "") << id;
    EXPECT_EQ(dynamic_cast<wxChoice*>(fresh->FindWindow(ID_TEXTURE_BLEND))->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dynamic_cast<wxChoice*>(fresh->FindWindow(ID_WALL_TEXTURE_BLEND))->GetSelection(), wxNOT_FOUND);
    // Unlike the blends, the column choices start with an entry selected, though no record has
    // been loaded yet.
    EXPECT_EQ(dynamic_cast<wxChoice*>(fresh->FindWindow(ID_COLUMN_POSITION))->GetStringSelection(), "Center");
    EXPECT_EQ(dynamic_cast<wxChoice*>(fresh->FindWindow(ID_COLUMN_SHAPE))->GetStringSelection(), "Square");
    EXPECT_FALSE(dynamic_cast<wxBitmapToggleButton*>(fresh->FindWindow(ID_LIGHT_BLOCK))->GetValue());
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(fresh->FindWindow(ID_COLUMNS_SHOW))->Get3StateValue(), wxCHK_UNCHECKED);
    // Floor and wall have a picker each, but both use the same id, so only the pointers tell them
    // apart.
    ASSERT_NE(fresh->GetTexturePicker(), fresh->GetWallTexturePicker());
    for (CTexturePickerDlg* picker : {fresh->GetTexturePicker(), fresh->GetWallTexturePicker()}) {
        EXPECT_EQ(picker->GetId(), 15199);
        EXPECT_FALSE(picker->IsShown());
        EXPECT_EQ(picker->GetImageList(), &previews);
    }

    // slider pages: a tenth of each range
    const std::pair<int, int> pages[] = {{ID_OPACITY, 9},       {ID_WALL_SIZE, 30},        {ID_TEXTURE_SCALE, 19},
                                         {ID_WALL_TEXTURE_SCALE, 19}, {ID_INNER_SPREAD, 17}, {ID_OUTER_SPREAD, 17},
                                         {ID_INNER_OPACITY, 10}, {ID_OUTER_OPACITY, 10},   {ID_COLUMN_SIZE, 6},
                                         {ID_TEXTURE_ANGLE, 36}};
    // The fractions end at the next whole number: opacity 10 to 100 gives 90 / 10 = 9, wall size 1
    // to 300 gives 29.9 and so 30, column size 1 to 60 gives 5.9 and so 6.
    for (const auto& [id, page] : pages)
        EXPECT_EQ(field(id)->GetSliderPopup()->GetSlider()->GetPageSize(), page) << id;
    EXPECT_EQ(field(ID_TEXTURE_ANGLE)->GetUnits(), kDegree);
    fresh->Destroy();
}

TEST_F(RoomPanelTest, TypingIsDebouncedAndLeavingClampsWithTheFieldsBox)
{
    CRoomItem* first = AddRoom(100);
    CRoomItem* second = AddRoom(300);
    // Two different opacities leave the field blank, so the typing below starts from an empty
    // text.
    first->properties.m_innerStroke.SetOpacity(40);
    second->properties.m_innerStroke.SetOpacity(60);
    Baseline();
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_EQ(Field(ID_INNER_OPACITY)->GetValue(), "");
    MaybeScreenshot("room-panel");

    // 7 and 75 taken, 750 ignored; one record after the pause
    TypeInto(Field(ID_INNER_OPACITY), "750");
    // Each keystroke that gives a value in range updates the panel's record and leaves the send to
    // the timer. 750 is above 100, so the record stays at the 75 of the second digit.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->m_properties.m_innerStroke.GetOpacity(), 75);
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kRoomCode);
    // One record goes to both rooms through their two indices, not one record per room.
    EXPECT_EQ(sent[0].indices.size(), 2u);
    EXPECT_EQ(first->properties.m_innerStroke.GetOpacity(), 75);
    EXPECT_EQ(second->properties.m_innerStroke.GetOpacity(), 75);

    // leaving it with 750: the error box, the maximum, sent at once
    RangeBoxes boxes;
    // The field still reads 750 although 75 was sent. Leaving checks the text, so the result is
    // the bound nearest to 750, which is 100, and not the 75 stored before.
    user::Tab();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "A value between 1% and 100% is required. Replaced with closest value.");
    EXPECT_EQ(boxes.captions[0], "Veltrana");
    EXPECT_TRUE(boxes.errorIcon[0]);
    EXPECT_EQ(Field(ID_INNER_OPACITY)->GetValue(), "100%");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(second->properties.m_innerStroke.GetOpacity(), 100);

    // the stored value without its unit is only rewritten
    sent.clear();
    // ChangeValue raises no text event, so the panel sees this text only when the field is left.
    // It equals the stored 100, hence no timer and no send.
    Field(ID_INNER_OPACITY)->ChangeValue("100");
    ClickOn(Field(ID_INNER_OPACITY));
    user::Tab();
    EXPECT_EQ(Field(ID_INNER_OPACITY)->GetValue(), "100%");
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_TRUE(sent.empty());
    // The same object as above, so one message still means that no second box appeared.
    EXPECT_EQ(boxes.messages.size(), 1u);
}

TEST_F(RoomPanelTest, LeavingAFieldTakesTheNearerBoundWithItsMessageAndBits)
{
    CRoomItem* room = AddRoom(100);
    Select({room});
    // The cases run in this order on one room, each on the values the earlier ones left. The wall
    // size is thus 250 before 350 is typed, and the angle 360 before -5.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;   // null: in range, no message
        bool errorIcon;
    } cases[] = {
        {ID_OPACITY, "5", "10%", "10% and 100%", false},
        {ID_INNER_OPACITY, "0", "1%", "1% and 100%", true},
        {ID_WALL_SIZE, "250", "250 px", nullptr, true},
        {ID_WALL_SIZE, "350", "300 px", "1 px and 300 px", true},
        {ID_TEXTURE_ANGLE, "400", "360.00\u00B0", "0\u00B0 and 360\u00B0", true},
        {ID_TEXTURE_ANGLE, "-5", "0.00\u00B0", "0\u00B0 and 360\u00B0", true},
        {ID_TEXTURE_SCALE, "abc", "10%", "10% and 200%", true},
        {ID_COLUMN_SIZE, "75", "60 px", "1 px and 60 px", true},
        {ID_OUTER_SPREAD, "", "10 px", "10 px and 180 px", true},   // an emptied uniform field
    };
    // Returns a double for every field because the angle may hold a fraction; the whole numbers
    // convert without loss. Ids not named fall to the outer stroke's size, so a new field needs
    // its own case.
    const auto stored = [room](int id) -> double {
        const CRoomProperties& r = room->properties;
        switch (id) {
        case ID_OPACITY: return r.m_opacity;
        case ID_INNER_OPACITY: return r.m_innerStroke.GetOpacity();
        case ID_WALL_SIZE: return r.m_walls.m_size;
        case ID_TEXTURE_ANGLE: return r.m_texture.GetAngle();
        case ID_TEXTURE_SCALE: return r.m_texture.GetScale();
        case ID_COLUMN_SIZE: return r.m_walls.m_notchSize;
        default: return r.m_outerStroke.GetSize();
        }
    };
    // The outer spread can be typed into only while its stroke is shown. This and the angle are
    // set behind the panel's back, so the second Select is needed to load them.
    room->properties.m_outerStroke.SetShow(true);
    room->properties.m_texture.SetAngle(90);
    Select({room});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        sent.clear();
        RangeBoxes boxes;
        TypeInto(Field(c.id), wxString::FromUTF8(c.typed));
        user::Tab();
        // 250 lies within 1 to 300, so leaving the field corrects nothing and the send still waits
        // for the timer. The clamped cases send as the field is left and must not fire it.
        if (c.bounds == nullptr)
            FireTimer();   // taken while typing, sent after the pause
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        // The expected number is read out of the shown text, "300 px" giving 300, so the table
        // needs no separate column for it.
        EXPECT_EQ(stored(c.id), TypedDouble(wxString::FromUTF8(c.shown)));
        if (c.bounds == nullptr) {
            EXPECT_TRUE(boxes.messages.empty());
            continue;
        }
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + wxString::FromUTF8(c.bounds) +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.errorIcon[0], c.errorIcon);
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
    }
    // the clamp's bit goes out in the walls' own flag word
    EXPECT_NE(sent.back().record, nullptr);
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_SIZE, 0u);
    // Still the 300 from the clamp of 350: the later cases for angle, scale, column size and
    // spread did not disturb it.
    EXPECT_EQ(room->properties.m_walls.m_size, 300);
}

TEST_F(RoomPanelTest, TheAngleIsDecimalAndBlankWhileTheRoomsDiffer)
{
    CRoomItem* first = AddRoom(100);
    CRoomItem* second = AddRoom(300);
    first->properties.m_texture.SetAngle(10);
    second->properties.m_texture.SetAngle(20);
    Select({first, second});
    ASSERT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "");
    // Keeps the event loop running for a while, so that a send left waiting by the selection
    // itself would arrive and be seen in the check below.
    PumpFor(600);
    RangeBoxes boxes;
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    // A field blank because the rooms differ is no invalid input: leaving it neither clamps nor
    // opens a box. An emptied field of a single room, by contrast, takes the minimum.
    EXPECT_TRUE(sent.empty()) << "differing angles stay unsent";
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "");
    EXPECT_EQ(first->properties.m_texture.GetAngle(), 10);

    // a fraction is kept
    TypeInto(Field(ID_TEXTURE_ANGLE), "12.5");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    // 12.5 has an exact binary form, so an exact comparison is fine here.
    EXPECT_EQ(first->properties.m_texture.GetAngle(), 12.5);
    EXPECT_EQ(second->properties.m_texture.GetAngle(), 12.5);
    user::Tab();
    // Leaving only rewrites the text with two decimals and the sign. The value has already gone
    // out, so the count stays at one.
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.50" + kDegree);
    EXPECT_EQ(sent.size(), 1u);

    // a text with its degree sign reads the number before it
    Field(ID_TEXTURE_ANGLE)->ChangeValue("30" + kDegree);
    // The text was set without an event, so the panel first reads the 30 on leaving. It differs
    // from the stored 12.5 and is sent at once, without the timer.
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(first->properties.m_texture.GetAngle(), 30);
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "30.00" + kDegree);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(RoomPanelTest, TwoRoomsDifferingInWallSizeTakeATypedSizeInOneStep)
{
    CRoomItem* first = AddRoom(100);
    CRoomItem* second = AddRoom(300);
    first->properties.m_walls.m_size = 10;
    second->properties.m_walls.m_size = 20;
    first->properties.m_walls.m_notchSize = 4;
    second->properties.m_walls.m_notchSize = 9;
    // Both walls get the same colour, so the picker can show it in spite of the differing sizes.
    // It also serves later to show that a size edit leaves the colour alone.
    const Color fill(255, 90, 120, 150);
    for (CRoomItem* room : {first, second})
        room->properties.m_walls.m_fill.SetColor(fill);
    // Set on the first room alone, so the two inner opacities differ and would become equal if the
    // size edit carried them along.
    first->properties.m_innerStroke.SetOpacity(30);
    Baseline();
    Select({first, second});

    EXPECT_EQ(Field(ID_WALL_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_COLUMN_SIZE)->GetValue(), "");
    EXPECT_EQ(Control<wxColourPickerInvalidCtrl>(panel, ID_WALL_COLOR)->GetColour(), wxColour(90, 120, 150));
    // tabbing through the blank stays silent
    RangeBoxes boxes;
    ClickOn(Field(ID_WALL_SIZE));
    user::Tab();
    EXPECT_TRUE(sent.empty());
    // No message either: a blank that stands for 10 and 20 is not taken as a value below the
    // minimum.
    EXPECT_TRUE(boxes.messages.empty());

    TypeInto(Field(ID_WALL_SIZE), "15");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(first->properties.m_walls.m_size, 15);
    EXPECT_EQ(second->properties.m_walls.m_size, 15);
    // The sent record holds every room property, but only those with their bit set are applied. So
    // the first room keeps opacity 30 and column size 4, and the second its own opacity.
    EXPECT_EQ(first->properties.m_walls.m_fill.GetColor().GetValue(), fill.GetValue());
    EXPECT_EQ(first->properties.m_innerStroke.GetOpacity(), 30);
    EXPECT_NE(second->properties.m_innerStroke.GetOpacity(), 30);
    EXPECT_EQ(first->properties.m_walls.m_notchSize, 4);
    doc->DocVarsUndo();
    // After one undo the next step to take back is the one from before the edit, so both rooms
    // were changed in a single step.
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Map") << "one step";
    EXPECT_EQ(first->properties.m_walls.m_size, 10);

    // the value hidden behind a blank field reaches both rooms
    Select({first, second});
    sent.clear();
    // Although the field is blank, the panel's record holds some size behind it. Typing exactly
    // that number must not count as unchanged, or rooms that differ from it would keep their own.
    const int hidden = panel->m_properties.m_walls.m_size;
    // Outside 1 to 300 the typed number would be clamped instead, and the checks below would test
    // something else.
    ASSERT_TRUE(hidden >= 1 && hidden <= 300);
    TypeInto(Field(ID_WALL_SIZE), wxString::Format("%d", hidden));
    FireTimer();
    EXPECT_EQ(first->properties.m_walls.m_size, hidden);
    EXPECT_EQ(second->properties.m_walls.m_size, hidden);

    // a blank column size left with 0: the minimum, with the message and the walls' bit
    sent.clear();
    // 0 is below the minimum of 1, so it is not taken while typing; the value sent is the 1 that
    // leaving the field puts in its place.
    TypeInto(Field(ID_COLUMN_SIZE), "0");
    user::Tab();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "A value between 1 px and 60 px is required. Replaced with closest value.");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_NOTCH_SIZE, 0u);
    EXPECT_EQ(first->properties.m_walls.m_notchSize, 1);
    EXPECT_EQ(second->properties.m_walls.m_notchSize, 1);
}

TEST_F(RoomPanelTest, HeadersSwitchFreelyAndOnlyTheTextureHeaderSendsUnchanged)
{
    CRoomItem* first = AddRoom(100);
    CRoomItem* second = AddRoom(300);
    first->properties.m_outerStroke.SetShow(true);
    second->properties.m_outerStroke.SetShow(false);
    Select({first, second});
    ASSERT_EQ(Section(ID_OUTER)->GetCheckState(), wxCHK_UNDETERMINED);
    // A mixed section disables its fields just as an unchecked one does.
    EXPECT_FALSE(Field(ID_OUTER_SPREAD)->IsEnabled());

    // the mixed header switches the stroke off for both
    ClickHeaderBox(Section(ID_OUTER));
    EXPECT_EQ(Section(ID_OUTER)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    // While the rooms differed this bit was clear. The click sets it, and so the "off" reaches the
    // first room, which was on, as well as the second.
    EXPECT_NE(Sent().m_outerStroke.m_flags & CPropertyShadow::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_outerStroke.GetShow());
    EXPECT_FALSE(second->properties.m_outerStroke.GetShow());
    EXPECT_FALSE(Field(ID_OUTER_OPACITY)->IsEnabled());

    // every section off is allowed
    ClickHeaderBox(Section(ID_TEXTURE));
    ClickHeaderBox(Section(ID_INNER));
    // One send for the mixed header and one for each of the two clicked here.
    EXPECT_EQ(sent.size(), 3u);
    for (int id : {ID_TEXTURE, ID_INNER, ID_OUTER})
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_UNCHECKED) << id;
    EXPECT_FALSE(first->properties.m_texture.GetShow());
    EXPECT_FALSE(second->properties.m_innerStroke.GetShow());
    EXPECT_FALSE(Field(ID_TEXTURE_ANGLE)->IsEnabled());
    EXPECT_FALSE(Field(ID_INNER_SPREAD)->IsEnabled());
    // The room's opacity belongs to no switchable section, so it stays usable with all three off.
    EXPECT_TRUE(Field(ID_OPACITY)->IsEnabled());

    // a header event that changes nothing: the texture's still sends, a stroke's does not
    for (int id : {ID_TEXTURE, ID_INNER}) {
        // Raised by hand without a click, so the header's check state still equals the record when
        // the handler runs. Of the two events only the texture's adds a send, which takes the
        // count from 3 to 4.
        wxCommandEvent unchanged(wxEVT_BUTTON, id);
        unchanged.SetEventObject(Section(id));
        Section(id)->GetEventHandler()->ProcessEvent(unchanged);
    }
    EXPECT_EQ(sent.size(), 4u);

    // the wall header has no box: a click where it would be sends nothing
    sent.clear();
    ClickHeaderBox(Section(ID_WALL));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Section(ID_WALL)->GetCheckState(), wxCHK_UNCHECKED);
}

TEST_F(RoomPanelTest, TheWallBoxesTheLightToggleAndTheChoices)
{
    CRoomItem* first = AddRoom(100);
    CRoomItem* second = AddRoom(300);
    first->properties.m_walls.m_outline.SetShow(true);
    second->properties.m_walls.m_outline.SetShow(false);
    first->properties.m_walls.m_texture.SetShow(true);
    second->properties.m_walls.m_texture.SetShow(false);
    for (CRoomItem* room : {first, second}) {
        // Neither value is the one a fresh panel shows, "Center" and "Square", so the selections
        // below must come from the rooms.
        room->properties.m_walls.m_notchPosition = NOTCH_POSITION_OUTSIDE;
        room->properties.m_walls.m_notchShape = NOTCH_SHAPE_CIRCLE;
        room->properties.SetLightBlocking(true);
    }
    // Only the first wall texture is set to multiply, so the two blends differ and the choice
    // selects none.
    first->properties.m_walls.m_texture.SetBlendMode(BLEND_MODE_MULTIPLY);
    Select({first, second});

    // mixed shows: the outline's colour stays usable, the wall texture's eight do not
    EXPECT_EQ(Box(ID_OUTLINE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_TRUE(Control<wxColourPickerInvalidCtrl>(panel, ID_OUTLINE_COLOR)->IsEnabled());
    EXPECT_EQ(Box(ID_WALL_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_WALL_TEXTURE_SCALE)->IsEnabled());
    EXPECT_FALSE(Control<CTextureSample>(panel, ID_WALL_TEXTURE_SAMPLE)->IsEnabled());
    EXPECT_FALSE(Choice(ID_WALL_TEXTURE_BLEND)->IsEnabled());
    EXPECT_EQ(Choice(ID_WALL_TEXTURE_BLEND)->GetSelection(), wxNOT_FOUND);
    // the stored column position and shape
    EXPECT_EQ(Choice(ID_COLUMN_POSITION)->GetSelection(), int(NOTCH_POSITION_OUTSIDE));
    EXPECT_EQ(Choice(ID_COLUMN_SHAPE)->GetSelection(), int(NOTCH_SHAPE_CIRCLE));
    // The toggle works the other way round from the property: pressed means that the room does not
    // block light.
    EXPECT_FALSE(LightToggle()->GetValue()) << "blocking: released";

    // a click on the undetermined box settles both rooms; then on, and "Alpha" for the wall
    // texture alone
    ClickBox(Box(ID_WALL_TEXTURE_SHOW));
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_NE(Box(ID_WALL_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    // Which way an undetermined box turns is left open: the state is read back and both rooms have
    // to match it. If it went off, a second click switches it on, so the steps below start from
    // "on" either way.
    const bool on = Box(ID_WALL_TEXTURE_SHOW)->Get3StateValue() == wxCHK_CHECKED;
    EXPECT_EQ(first->properties.m_walls.m_texture.GetShow(), on);
    EXPECT_EQ(second->properties.m_walls.m_texture.GetShow(), on);
    EXPECT_EQ(Field(ID_WALL_TEXTURE_SCALE)->IsEnabled(), on);
    if (!on)
        ClickBox(Box(ID_WALL_TEXTURE_SHOW));
    ASSERT_TRUE(second->properties.m_walls.m_texture.GetShow());
    EXPECT_TRUE(Field(ID_WALL_TEXTURE_SCALE)->IsEnabled());
    EXPECT_TRUE(Control<CTextureSample>(panel, ID_WALL_TEXTURE_SAMPLE)->IsEnabled());
    // One or two clicks have been sent by now, depending on the branch above, so the count starts
    // afresh.
    sent.clear();
    // Floor and wall textures are of the same kind with the same bits, so the floor's blend is
    // remembered to show that a pick for the wall does not reach it.
    const BlendMode floorBlend = first->properties.m_texture.GetBlendMode();
    Pick(ID_WALL_TEXTURE_BLEND, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(Sent().m_walls.m_texture.m_flags & CPropertyTexture::FLAG_BLEND_MODE, 0u);
    EXPECT_EQ(first->properties.m_walls.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(second->properties.m_walls.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(first->properties.m_texture.GetBlendMode(), floorBlend);

    // the light toggle both ways
    ClickOn(LightToggle());
    PumpFor(30);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(LightToggle()->GetValue());
    EXPECT_NE(Sent().m_flags & CItemProperties::FLAG_LIGHT_BLOCKING, 0u);
    // The bit says that the record carries the light setting, not that light is blocked; here it
    // is set while the setting itself is off.
    EXPECT_FALSE(Sent().IsLightBlocking());
    EXPECT_FALSE(first->properties.IsLightBlocking());
    ClickOn(LightToggle());
    PumpFor(30);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(second->properties.IsLightBlocking());

    // columns off disables all six, on enables them again, "Position" included
    const int columnControls[] = {ID_COLUMN_SIZE, ID_COLUMN_POSITION, ID_COLUMN_SHAPE};
    // Switching off does not clear the columns' values, it only disables their controls; the
    // second click makes them usable again.
    ClickBox(Box(ID_COLUMNS_SHOW));
    EXPECT_FALSE(first->properties.m_walls.m_showNotches);
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_SHOW_NOTCHES, 0u);
    for (int id : columnControls)
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    ClickBox(Box(ID_COLUMNS_SHOW));
    EXPECT_TRUE(second->properties.m_walls.m_showNotches);
    for (int id : columnControls)
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    Pick(ID_COLUMN_POSITION, 1);
    EXPECT_EQ(first->properties.m_walls.m_notchPosition, NOTCH_POSITION_INSIDE);
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_NOTCH_POSITION, 0u);

    // differing positions select none
    second->properties.m_walls.m_notchPosition = NOTCH_POSITION_CENTER;
    Select({first, second});
    EXPECT_EQ(Choice(ID_COLUMN_POSITION)->GetSelection(), wxNOT_FOUND);
}

TEST_F(RoomPanelTest, PresetsLockingAndEqualRecords)
{
    CRoomItem* first = AddRoom(100);
    CRoomItem* second = AddRoom(300);
    first->properties.m_name.SetName("Hall");
    second->properties.m_name.SetName("Cellar");

    // one room: every bit, the room's name, sent as a preset
    Select({first});
    CRoomProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_opacity = 44;
    preset.m_walls.m_size = 33;
    // Only the opacity bit is set, yet the wall size of 33 is applied as well: for one room the
    // preset goes out with every bit, whatever it came with.
    preset.m_flags = CRoomProperties::FLAG_OPACITY;
    properties->SetFromPreset(&preset, ITEM_CLOSED_AREA, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kPresetRoomCode);
    EXPECT_EQ(Sent().m_flags, CItemProperties::MAIN_FLAGS_RESET);
    // The room's own name takes the place of "Preset name" before the send, so setting every bit
    // does not rename the room.
    EXPECT_EQ(first->properties.m_name.GetName(), "Hall");
    EXPECT_EQ(first->properties.m_opacity, 44);
    EXPECT_EQ(first->properties.m_walls.m_size, 33);
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "44%");

    // several: the preset's bits without the name bit
    sent.clear();
    Select({first, second});
    CRoomProperties several;
    several.m_name.SetName("Preset name");
    several.m_opacity = 66;
    several.m_flags = CRoomProperties::FLAG_OPACITY;
    properties->SetFromPreset(&several, ITEM_CLOSED_AREA, true);
    ASSERT_EQ(sent.size(), 1u);
    // Without the name bit each room keeps its own name, so neither "Preset name" nor one of the
    // two names spreads to both.
    EXPECT_EQ(Sent().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(second->properties.m_opacity, 66);
    EXPECT_EQ(second->properties.m_name.GetName(), "Cellar");

    // locked: everything editable off, the save button on, presets refused
    second->LockProperties(true);
    // The panel takes its lock from the selected items, so a room locked directly has to be
    // selected again.
    Select({second});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_OPACITY, ID_COLOR, ID_LIGHT_BLOCK, ID_WALL_COLOR, ID_WALL_SIZE, ID_OUTLINE_SHOW, ID_OUTLINE_COLOR,
                   ID_WALL_TEXTURE_SHOW, ID_WALL_TEXTURE_SCALE, ID_COLUMNS_SHOW, ID_COLUMN_POSITION, ID_COLUMN_SIZE,
                   ID_TEXTURE_ANGLE, ID_INNER_SPREAD, ID_INNER_COLOR})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    sent.clear();
    CRoomProperties refused;
    refused.m_opacity = 11;
    properties->SetFromPreset(&refused, ITEM_CLOSED_AREA, false);
    ClickHeaderBox(Section(ID_INNER));
    // Covers both attempts: neither the preset nor the click on a header of the locked panel may
    // send anything.
    EXPECT_TRUE(sent.empty());
    // 66 came from the preset for both rooms; the refused preset would have made it 11.
    EXPECT_EQ(second->properties.m_opacity, 66);

    // an equal record reloads nothing but locks again; unlocking restores by the values
    CRoomProperties record = panel->m_properties;
    // A marker set without an event: a reload would replace it with the stored opacity.
    Field(ID_OPACITY)->ChangeValue("not reloaded");
    // False means that the record equalled the current one and no field was loaded. The lock is
    // applied all the same, as the check of m_bLocked shows.
    EXPECT_FALSE(panel->SetProperties(record, nullptr, true));
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "not reloaded");
    EXPECT_TRUE(panel->m_bLocked);
    record.m_walls.m_showNotches = false;
    // 67 instead of 66 makes the record differ, so the next call loads it. The columns are
    // switched off as well, to have controls that must stay disabled when the lock goes.
    record.m_opacity = 67;
    EXPECT_TRUE(panel->SetProperties(record, nullptr, false));
    EXPECT_FALSE(panel->m_bLocked);
    for (int id : {ID_OPACITY, ID_COLOR, ID_LIGHT_BLOCK, ID_WALL_COLOR, ID_WALL_SIZE, ID_OUTLINE_SHOW,
                   ID_WALL_TEXTURE_SHOW, ID_COLUMNS_SHOW})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "67%");
    EXPECT_TRUE(NameField(panel)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(ID_COLUMN_POSITION)->IsEnabled()) << "columns off";
    EXPECT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(Field(ID_INNER_SPREAD)->IsEnabled());
}

TEST_F(RoomPanelTest, TexturePicksColoursAndNamesReachTheRooms)
{
    // a library of four sets of six textures
    const wxString sets = m_folder + "/textures/Art";
    const char* names[] = {"A1", "A2", "A3", "A4", "A5", "A6"};
    for (const char* category : {"Alpha", "Beta", "Gamma", "Delta"}) {
        // The full flag creates missing parent folders too. The files are copies of one image; the
        // picks below are told apart by name alone.
        wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* name : names)
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/Grass.png",
                       sets + "/" + category + "/" + name + ".png");
    }
    CTileImageList library;
    for (const char* category : {"Alpha", "Beta", "Gamma", "Delta"})
        library.AddTileFolder(sets + "/" + category);
    // Swap fills the list the frame already owns, so pointers to it that were handed out earlier
    // stay valid and see the new textures.
    frame->GetTextureImageList()->Swap(library);
    CTileImageList* textures = frame->GetTextureImageList();
    // The expected names are asked from the list by index instead of being written out, so the
    // test does not depend on the order in which sets and files were added.
    const wxString set3 = textures->GetCategoryFromIndex(3, 0);
    const wxString texture5 = textures->GetNameFromIndex(5, 3, 0);
    // An empty name would mean that the index found nothing, and the comparisons below could then
    // agree by chance.
    ASSERT_FALSE(texture5.empty());

    CRoomItem* room = AddRoom(100);
    room->properties.m_name.SetName("Hall");
    room->properties.m_walls.m_texture.SetShow(true);
    Select({room});

    // the floor picker, opened on its sample; a pick at 5 of set 3 is 327683
    ClickOn(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE));
    PumpFor(30);
    // Each picker counts how often it was shown, so this proves that the floor's sample opened the
    // floor's picker and not the wall's.
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 1);
    EXPECT_EQ(panel->GetWallTexturePicker()->GetShowCount(), 0);
    int code = 0;
    panel->Bind(UWM_TEXTURE_SELECTION, [&code](wxCommandEvent& e) {
        code = e.GetInt();
        // Lets the event go on to the panel's own handler; without it the pick would end here and
        // the room would keep its old texture.
        e.Skip();
    });
    panel->GetTexturePicker()->ChooseTexture(5, 3);
    PumpFor(30);
    // The texture index sits in the upper 16 bits and the set in the lower: 5 * 65536 + 3 =
    // 327683.
    EXPECT_EQ(code, 327683);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(room->properties.m_texture.GetTextureName(), texture5);
    EXPECT_EQ(room->properties.m_texture.GetCategoryName(), set3);
    const wxString wallBefore = room->properties.m_walls.m_texture.GetTextureName();
    // The wall still has the texture of a default record, so the floor's pick did not touch it.
    EXPECT_EQ(wallBefore, CWallProperties().m_texture.GetTextureName());

    // the wall's picker, with the same id, changes the wall texture alone
    panel->GetWallTexturePicker()->ChooseTexture(2, 1);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(room->properties.m_walls.m_texture.GetTextureName(), textures->GetNameFromIndex(2, 1, 0));
    EXPECT_EQ(room->properties.m_texture.GetTextureName(), texture5);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_WALL_TEXTURE_SAMPLE)->GetCurrentTexture(), 2);

    // a wall colour from the palette dialog
    DialogScript palette([](wxDialog* dialog) {
        // The callback picks the colour while the dialog is open and then closes it with OK. The
        // script has to outlive the click and the pumping that follow, or nothing would answer the
        // dialog.
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF102030);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_WALL_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 3u);
    // The top byte FF is the alpha: the wall takes the picked colour fully opaque.
    EXPECT_EQ(room->properties.m_walls.m_fill.GetColor().GetValue(), 0xFF102030u);

    // names: unchanged and empty send nothing, a new one goes on Return
    for (const char* name : {"Hall", ""}) {
        // Return on the present name or on an empty field is no rename, so the count stays at the
        // three sends made so far.
        TypeInto(NameField(panel), name);
        wxUIActionSimulator().Char(WXK_RETURN);
        PumpFor(30);
        EXPECT_EQ(sent.size(), 3u) << name;
    }
    TypeInto(NameField(panel), "Crypt");
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpFor(30);
    // Two texture picks, one colour and this name make four.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(room->properties.m_name.GetName(), "Crypt");
}

} // namespace
