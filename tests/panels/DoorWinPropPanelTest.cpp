// The door and window panel in the frame's properties window, driven as a user does on a map
// with doors: the style's enabling table, the rule that keeps a body visible, the two-state
// "Outline" box, "Open" and its flips, the range check on leaving a field, locking, and which
// control's event does what.
#include <wx/clrpicker.h>
#include <wx/tglbtn.h>

#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "panels/dungeon/DoorWinPropPanel.h"

using namespace Gdiplus;

namespace {

// The tests find each control by these ids. The lock test walks from ID_NAME to ID_TEXTURE_BLEND
// as one unbroken range, so the numbers skipped here inside that range must also belong to windows
// in the panel, or Enabled would dereference null.
enum : int {
    ID_PREVIEW = 10400,
    ID_SAVE = 10401,
    ID_NAME = 10403,
    ID_STYLE = 10405,
    ID_WIDTH = 10407,
    ID_THICKNESS = 10409,
    ID_FOLLOW = 10410,
    ID_OPEN = 10411,
    ID_LIGHT_BLOCK = 10412,
    ID_FLIP_HINGE = 10413,
    ID_FLIP_OPEN = 10414,
    ID_OUTLINE = 10415,
    ID_OUTLINE_COLOR_LABEL = 10416,
    ID_OUTLINE_COLOR = 10417,
    ID_FILL = 10418,
    ID_FILL_COLOR = 10420,
    ID_TEXTURE = 10421,
    ID_TEXTURE_SAMPLE = 10423,
    ID_TEXTURE_COLOR = 10425,
    ID_TEXTURE_SCALE = 10427,
    ID_TEXTURE_OPACITY = 10429,
    ID_TEXTURE_BLEND = 10431
};

// The code a sent event must carry when the panel has changed doors. The tests compare it with the
// code of the first entry in sent.
constexpr int kDoorCode = 16;
using D = CDoorWinProperties;

// Shared ground for the tests below. A test puts doors in one room, writes their records directly
// through Rec, and calls Select to load them into the panel. It then drives a control and checks
// three places: the events in sent, the copies in records, and the doors' own records.
class DoorWinPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this check is
        // needed to stop before properties and frame are used.
        if (HasFatalFailure())
            return;
        panel = properties->GetDoorWinPanel();
        // the records the frame receives, as they were at the send
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // A handler bound at run time is called before the ones bound earlier and before the
            // event tables. Without Skip the event would end here, and the checks on the doors'
            // own records would fail.
            event.Skip();
            // Only the low 16 bits of the event's number are passed to the lookup. The cast gives
            // null for a record of another type, and such an event adds nothing to records.
            if (auto* record = dynamic_cast<D*>(GetPropertiesEventRecord(event, event.GetInt() & 0xFFFF)))
                records.push_back(*record);
        });
    }

    // Gives the door's live record, not a copy, so a test can set up a state without sending an
    // event. The panel learns of such a write at the next Select.
    static D& Rec(CDoorWinItem* door) { return *static_cast<D*>(door->GetProperties()); }
    // A door in the map's room with its outline, fill and texture switched as given.
    CDoorWinItem* AddDoor(float y, DoorWinStyle style, bool outline = true, bool fill = false, bool texture = false)
    {
        // The first door of a test creates the room and later doors join it. The room spans y 50
        // to 550, so doors at y 100 and 300, each 20 high, both lie inside it without touching.
        if (room == nullptr)
            room = static_cast<CParentItem*>(Add(ITEM_CLOSED_AREA, RectF(50, 50, 600, 500)));
        auto* door = static_cast<CDoorWinItem*>(landtest::MakeChild(ITEM_DOOR_WINDOW, RectF(100, y, 60, 20)));
        door->AssignRenderBitmap(doc->NewBitmapHolder());
        door->SetRotationAngle(0);   // its selection box
        // The door becomes the room's child by going straight into the room's array, which is
        // where the drag in Select has to find it.
        room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(door);
        Rec(door).m_doorStyle = style;
        Rec(door).m_outline.SetShow(outline);
        Rec(door).m_fill.SetShow(fill);
        Rec(door).m_texture.SetShow(texture);
        return door;
    }
    // Selects the doors as a drag over them inside the room does, lets the frame show their
    // record, and opens both sections, as a user does to reach their controls.
    void Select(const std::vector<CItem*>& items)
    {
        // A test may call Select many times, so the former selection and the item type gathered
        // for it are cleared before the new drag.
        view->DeselectAllItems(false, false, nullptr);
        doc->SetCummulativeUpdateItemType(ITEM_NONE);
        // The box starts as the first item's bounds and grows by union, so items must not be
        // empty. For bounds of (100, 100, 60, 20) and (100, 300, 60, 20) it becomes (100, 100, 60,
        // 220), and the Inflate below makes that (98, 98, 64, 224).
        RectF box = items.front()->GetBounds(false);
        for (CItem* item : items) {
            RectF both;
            RectF::Union(both, box, item->GetBounds(false));
            box = both;
        }
        box.Inflate(2, 2);
        // The point (60, 60) lies inside the room, whose corner is at (50, 50), but outside the
        // doors, which start at x 100.
        Base()->SelectChildren(box, PointF(60, 60), false);
        // ASSERT returns from this helper only. The calling test records the failure but carries
        // on after the call.
        for (CItem* item : items)
            ASSERT_TRUE(item->IsSelected());
        // Changing the selection through the view is followed by this event by hand, so that the
        // frame shows the record before AwaitShownPanel waits for the panel.
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        AwaitShownPanel();
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // Sections that are already open are left alone, as an earlier Select may have opened
            // them. The locker dies with this block, so painting is released before the layout
            // below.
            for (int id : {ID_FILL, ID_TEXTURE})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Opening a section changes the height of the content. The layout and the new virtual size
        // must be in place before a test clicks, because clicks go to the controls' positions.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    // wxWidgets also reports a window as disabled when one of its parents is, so a control inside
    // a disabled section counts as disabled here. The id must exist in the panel, since the result
    // of FindWindow is used unchecked.
    bool Enabled(int id) { return panel->FindWindow(id)->IsEnabled(); }
    // Setting a wxChoice from code raises no event, so the entry is set first and the event is
    // then built and processed by hand. A handler finds the same entry in the control and in the
    // event.
    void Pick(int id, int entry)
    {
        auto* choice = Control<wxChoice>(panel, id);
        ASSERT_NE(choice, nullptr);
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    void ClickBox(int id)
    {
        ClickOn(Box(id));
        PumpFor(30);
    }
    // Ends the typing pause at once by calling the timer's Notify instead of waiting for it. With
    // no timer running it only handles queued events, so it can also serve to clear leftovers
    // before a case.
    void FlushTyping()
    {
        if (panel->GetCore().GetTimer().IsRunning())
            panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Valid only after at least one send, as back() needs a record. It takes the latest, so a test
    // that clears sent but not records still reads the right one.
    const D& Sent() const { return records.back(); }

    CDoorWinPropPanel* panel = nullptr;
    CParentItem* room = nullptr;
    std::vector<D> records;
};

TEST_F(DoorWinPanelTest, DifferingStylesShowNoneAndAThicknessKeepsThem)
{
    CDoorWinItem* plain = AddDoor(100, DOOR_WIN_STYLE_PLAIN);
    CDoorWinItem* gap = AddDoor(300, DOOR_WIN_STYLE_GAP);
    // each style alone sets the enabling; both together leave it as the last one set it
    for (CDoorWinItem* first : {gap, plain}) {
        // A single door sets the enabling: the gap turns these controls off, the plain door turns
        // them on. Selecting both must then change nothing. The plain door comes last, so the
        // thickness control is enabled for the pick after the loop.
        Select({first});
        const bool offered = first == plain;
        ASSERT_EQ(Enabled(ID_THICKNESS), offered);
        Select({plain, gap});
        ASSERT_EQ(properties->GetShownPanel(), panel);
        EXPECT_EQ(Control<wxChoice>(panel, ID_STYLE)->GetSelection(), wxNOT_FOUND);
        for (int id : {ID_THICKNESS, ID_OPEN, ID_OUTLINE, ID_FILL, ID_TEXTURE, ID_OUTLINE_COLOR})
            EXPECT_EQ(Enabled(id), offered) << id;
    }
    MaybeScreenshot("door-panel");

    sent.clear();
    Pick(ID_THICKNESS, DOOR_WIN_DEPTH_NARROW);
    ASSERT_EQ(sent.size(), 1u) << "sent at once";
    EXPECT_EQ(sent[0].code, kDoorCode);
    // The style flag must be clear because the style was mixed. If it were set, one style would be
    // written to both doors; the checks below show that only the depth is shared.
    EXPECT_EQ(Sent().m_flags & D::FLAG_DOOR_STYLE, 0u);
    EXPECT_EQ(Rec(plain).m_doorDepth, DOOR_WIN_DEPTH_NARROW);
    EXPECT_EQ(Rec(gap).m_doorDepth, DOOR_WIN_DEPTH_NARROW);
    EXPECT_EQ(Rec(plain).m_doorStyle, DOOR_WIN_STYLE_PLAIN);
    EXPECT_EQ(Rec(gap).m_doorStyle, DOOR_WIN_STYLE_GAP);
}

TEST_F(DoorWinPanelTest, EachStyleOffersItsControls)
{
    CDoorWinItem* door = AddDoor(100, DOOR_WIN_STYLE_PLAIN);
    // The door is open so that the style alone decides about the flips; a closed door would have
    // them disabled under any style.
    Rec(door).m_doorOpen = true;
    // the columns: thickness, open, both flips, follow, outline colour, "Outline", the sections
    const struct {
        DoorWinStyle style;
        // Entry c of a row belongs to entry c of columns below, so both must keep the same order.
        // In the "Line" row the fourth and fifth entries are true: only follow and the outline
        // colour with its label stay enabled.
        bool on[8];
    } rows[] = {
        {DOOR_WIN_STYLE_PLAIN, {true, true, true, true, true, true, true, true}},
        {DOOR_WIN_STYLE_HORIZONTAL_SPLIT, {true, true, true, true, true, true, true, true}},
        {DOOR_WIN_STYLE_VERTICAL_SPLIT, {true, true, true, true, true, true, true, true}},
        {DOOR_WIN_STYLE_LINE, {false, false, false, true, true, false, false, false}},
        {DOOR_WIN_STYLE_BAR, {true, true, true, true, true, true, true, true}},
        {DOOR_WIN_STYLE_GAP, {false, false, false, false, false, false, false, false}},
    };
    const std::vector<std::vector<int>> columns = {{ID_THICKNESS}, {ID_OPEN}, {ID_FLIP_HINGE, ID_FLIP_OPEN},
                                                   {ID_FOLLOW}, {ID_OUTLINE_COLOR_LABEL, ID_OUTLINE_COLOR},
                                                   {ID_OUTLINE}, {ID_FILL}, {ID_TEXTURE}};
    Select({door});
    // The door is selected once and each pick starts from the style of the row before, so "Bar"
    // after "Line" also proves that controls come back. "Gap" must stay the last row, because the
    // check after the loop relies on it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.style);
        Pick(ID_STYLE, row.style);
        EXPECT_EQ(Rec(door).m_doorStyle, row.style);
        for (size_t c = 0; c < columns.size(); ++c)
            for (int id : columns[c])
                EXPECT_EQ(Enabled(id), row.on[c]) << id;
    }
    // a "Gap" leaves the name, width, style and light setting
    for (int id : {ID_NAME, ID_WIDTH, ID_STYLE, ID_LIGHT_BLOCK})
        EXPECT_TRUE(Enabled(id)) << id;
    // The hidden box still has an enabled state, which is why it has a column in the table above.
    EXPECT_FALSE(Box(ID_FOLLOW)->IsShown()) << "never shown";
}

TEST_F(DoorWinPanelTest, APlainOrVerticalSplitStyleGetsItsOutlineBack)
{
    const struct {
        DoorWinStyle style;
        bool outline;
    } cases[] = {
        {DOOR_WIN_STYLE_PLAIN, true},
        {DOOR_WIN_STYLE_VERTICAL_SPLIT, true},
        {DOOR_WIN_STYLE_HORIZONTAL_SPLIT, false},
        {DOOR_WIN_STYLE_LINE, false},
        {DOOR_WIN_STYLE_GAP, false},
    };
    // A bar with outline, fill and texture all off is the starting point, and the cases are the
    // five other styles of the enabling table. Each case shows whether leaving the bar brings the
    // outline back.
    CDoorWinItem* door = AddDoor(100, DOOR_WIN_STYLE_BAR, false, false, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The pick of the previous case changed the style and perhaps the outline, so both are put
        // back before the door is loaded again.
        Rec(door).m_doorStyle = DOOR_WIN_STYLE_BAR;
        Rec(door).m_outline.SetShow(false);
        Select({door});
        ASSERT_FALSE(Box(ID_OUTLINE)->IsChecked());
        sent.clear();
        records.clear();
        Pick(ID_STYLE, c.style);
        // The style and the restored outline must travel in one record. A second event for the
        // outline would make this count 2.
        ASSERT_EQ(sent.size(), 1u) << "one event";
        EXPECT_EQ(Sent().m_doorStyle, c.style);
        EXPECT_NE(Sent().m_flags & D::FLAG_DOOR_STYLE, 0u);
        EXPECT_EQ(Sent().m_outline.GetShow(), c.outline);
        EXPECT_EQ(Rec(door).m_outline.GetShow(), c.outline);
        EXPECT_EQ(Box(ID_OUTLINE)->IsChecked(), c.outline);
        EXPECT_FALSE(Rec(door).m_fill.GetShow());
        EXPECT_FALSE(Rec(door).m_texture.GetShow());
    }
}

TEST_F(DoorWinPanelTest, APlainBodyKeepsItsLastVisiblePart)
{
    // only the outline on: unchecking it snaps back and sends the record unchanged
    CDoorWinItem* door = AddDoor(100, DOOR_WIN_STYLE_PLAIN, true, false, false);
    Select({door});
    ClickBox(ID_OUTLINE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Box(ID_OUTLINE)->IsChecked());
    EXPECT_TRUE(Sent().m_outline.GetShow());
    EXPECT_TRUE(Rec(door).m_outline.GetShow());

    // the same for the last header on while "Outline" is off
    for (int id : {ID_FILL, ID_TEXTURE}) {
        SCOPED_TRACE(id);
        // Exactly one of the three parts is on in each round: the fill in the first, the texture
        // in the second. The refused click is therefore always on the last visible part.
        Rec(door).m_outline.SetShow(false);
        Rec(door).m_fill.SetShow(id == ID_FILL);
        Rec(door).m_texture.SetShow(id == ID_TEXTURE);
        Select({door});
        ASSERT_EQ(Section(id)->GetCheckState(), wxCHK_CHECKED);
        sent.clear();
        ClickHeaderBox(Section(id));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_CHECKED);
        EXPECT_TRUE(id == ID_FILL ? Rec(door).m_fill.GetShow() : Rec(door).m_texture.GetShow());
        // The refused click must also leave the controls under the header enabled, not just put
        // the check mark back.
        EXPECT_TRUE(id == ID_FILL ? Enabled(ID_FILL_COLOR) : Enabled(ID_TEXTURE_SCALE));
    }

    // a mixed "Solid Fill" header counts as on: "Outline" may go off
    CDoorWinItem* filled = AddDoor(300, DOOR_WIN_STYLE_PLAIN, true, true, false);
    // The loop above ended with only the texture on, so the first door is set back to an outline
    // alone. Its fill is off and the new door's is on, which makes the header mixed.
    Rec(door).m_outline.SetShow(true);
    Rec(door).m_fill.SetShow(false);
    Rec(door).m_texture.SetShow(false);
    Select({door, filled});
    ASSERT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNDETERMINED);
    sent.clear();
    ClickBox(ID_OUTLINE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(Box(ID_OUTLINE)->IsChecked());
    EXPECT_FALSE(Rec(door).m_outline.GetShow());
    EXPECT_FALSE(Rec(filled).m_outline.GetShow());

    // with "Outline" checked, a click on the mixed header switches every fill off
    ClickBox(ID_OUTLINE);
    // The outline has to be on before the fill goes off, or the rule for the last visible part
    // would refuse the click on the header.
    ASSERT_TRUE(Box(ID_OUTLINE)->IsChecked());
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Sent().m_fill.GetShow());
    // The show flag marks the value as set by the user, so it reaches both doors although their
    // fills differed.
    EXPECT_NE(Sent().m_fill.m_flags & CPropertySolidFill::FLAG_SHOW, 0u);
    EXPECT_FALSE(Rec(filled).m_fill.GetShow());
}

TEST_F(DoorWinPanelTest, OpenOffersTheFlipsAndAMixedOutlineBoxShowsEveryOutline)
{
    CDoorWinItem* open = AddDoor(100, DOOR_WIN_STYLE_PLAIN, true, true, false);
    CDoorWinItem* shut = AddDoor(300, DOOR_WIN_STYLE_PLAIN, false, true, false);
    Rec(open).m_doorOpen = true;
    Rec(open).SetLightBlocking(true);
    Rec(shut).SetLightBlocking(false);
    Select({open, shut});
    // The two doors differ in open state, outline and light blocking, and each control shows this
    // its own way: "Open" has a third state, while the outline box and the light button appear
    // off.
    EXPECT_EQ(Box(ID_OPEN)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Box(ID_OUTLINE)->IsChecked()) << "no third state";
    EXPECT_FALSE(Control<wxBitmapToggleButton>(panel, ID_LIGHT_BLOCK)->GetValue());
    for (int id : {ID_FLIP_HINGE, ID_FLIP_OPEN})
        EXPECT_FALSE(Enabled(id)) << "mixed";

    ClickBox(ID_OUTLINE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Rec(open).m_outline.GetShow());
    EXPECT_TRUE(Rec(shut).m_outline.GetShow());

    // pressed: light passes through every door
    ClickOn(Control<wxBitmapToggleButton>(panel, ID_LIGHT_BLOCK));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 2u);
    // The button works in reverse to the property: pressed means not blocking. The mixed doors
    // left it unpressed, so a single click presses it and clears the blocking of both.
    EXPECT_FALSE(Sent().IsLightBlocking());
    EXPECT_NE(Sent().m_flags & CItemProperties::FLAG_LIGHT_BLOCKING, 0u);
    EXPECT_FALSE(Rec(open).IsLightBlocking());

    // "Open" unchecked disables the flips, checked enables them at once
    Select({shut});
    ASSERT_EQ(Box(ID_OPEN)->Get3StateValue(), wxCHK_UNCHECKED);
    for (int id : {ID_FLIP_HINGE, ID_FLIP_OPEN})
        EXPECT_FALSE(Enabled(id)) << "closed";
    // This click comes before the one on the hinge flip because a disabled box would not take that
    // click.
    ClickBox(ID_OPEN);
    EXPECT_TRUE(Rec(shut).m_doorOpen);
    for (int id : {ID_FLIP_HINGE, ID_FLIP_OPEN})
        EXPECT_TRUE(Enabled(id)) << "open";
    ClickBox(ID_FLIP_HINGE);
    EXPECT_TRUE(Rec(shut).m_doorFlipHinge);
    EXPECT_NE(Sent().m_flags & D::FLAG_DOOR_FLIP_HINGE, 0u);
}

TEST_F(DoorWinPanelTest, TypingTakesOnlyValuesInTheFieldsRange)
{
    // The texture is on so that its scale and opacity fields are in use along with the width.
    CDoorWinItem* door = AddDoor(100, DOOR_WIN_STYLE_PLAIN, true, false, true);
    Select({door});
    const struct {
        int id;
        int min, max;
        // Reads the field's value from any record, so the same reader serves the panel's own
        // record and the one that was sent.
        std::function<int(const D&)> value;
    } fields[] = {
        {ID_WIDTH, 1, 1000, [](const D& r) { return r.m_size; }},
        {ID_TEXTURE_SCALE, 10, 200, [](const D& r) { return r.m_texture.GetScale(); }},
        {ID_TEXTURE_OPACITY, 1, 100, [](const D& r) { return r.m_texture.GetOpacity(); }},
    };
    // ChangeValue sets the text without raising wxEVT_TEXT, so the handler sees exactly one event
    // for each text, the one built here.
    const auto typed = [this](int id, const wxString& text) {
        Field(id)->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT, id);
        event.SetEventObject(Field(id));
        Field(id)->GetEventHandler()->ProcessEvent(event);
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        // For the width these texts are "abc", "0" and "1001"; for the scale they are "abc", "9"
        // and "201".
        for (const wxString& text : {wxString("abc"), wxString::Format("%d", f.min - 1),
                                     wxString::Format("%d", f.max + 1)}) {
            const D before = panel->m_properties;
            typed(f.id, text);
            EXPECT_EQ(f.value(panel->m_properties), f.value(before)) << text;
            // A refused text must not start the pause either. This needs the timer to be stopped
            // when a field's turn begins, so the flush at the end of the previous turn matters.
            EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning()) << text;
        }
        // Both ends of the range are accepted. The two values are typed without a pause between
        // them, so the width gets 1 and then 1000, and the single send below carries 1000.
        for (int taken : {f.min, f.max}) {
            typed(f.id, wxString::Format("%d", taken));
            EXPECT_EQ(f.value(panel->m_properties), taken);
        }
        sent.clear();
        records.clear();
        FlushTyping();
        ASSERT_EQ(sent.size(), 1u) << "one send after the pause";
        EXPECT_EQ(f.value(Sent()), f.max);
    }
}

TEST_F(DoorWinPanelTest, LeavingAFieldCorrectsItWithTheRangeMessage)
{
    CDoorWinItem* narrow = AddDoor(100, DOOR_WIN_STYLE_PLAIN, true, false, true);
    CDoorWinItem* wide = AddDoor(300, DOOR_WIN_STYLE_PLAIN, true, false, true);
    Rec(narrow).m_size = 40;
    Rec(wide).m_size = 80;
    Select({narrow, wide});
    // Widths of 40 and 80 have no common value, so the field is empty before the first case.
    ASSERT_EQ(Field(ID_WIDTH)->GetValue(), "");
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_WIDTH, "0", "1 px", "1 px and 1000 px"},
        {ID_WIDTH, "1500", "1000 px", "1 px and 1000 px"},
        {ID_TEXTURE_SCALE, "5", "10%", "10% and 200%"},
        {ID_TEXTURE_OPACITY, "abc", "1%", "1% and 100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // Anything still waiting from the case before is sent now and then dropped, so the count
        // of 1 below covers this case alone.
        FlushTyping();
        sent.clear();
        records.clear();
        // A new collector for each case keeps the first message and caption those of this case.
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        // Moving the focus away is what triggers the correction; the message, the new text and the
        // send all follow from it.
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0],
                  "A value between " + wxString(c.bounds) + " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_EQ(sent[0].code, kDoorCode);
        const D& r = Sent();
        switch (c.id) {
        case ID_WIDTH:
            // atoi stops at the first character that is no digit, so "1000 px" gives 1000 and
            // "10%" gives 10.
            EXPECT_EQ(r.m_size, std::atoi(c.shown));
            EXPECT_NE(r.m_flags & D::FLAG_SIZE, 0u);
            break;
        case ID_TEXTURE_SCALE:
            EXPECT_EQ(r.m_texture.GetScale(), std::atoi(c.shown));
            EXPECT_NE(r.m_texture.m_flags & CPropertyTexture::FLAG_SCALE, 0u);
            break;
        default:
            EXPECT_EQ(r.m_texture.GetOpacity(), std::atoi(c.shown));
            EXPECT_NE(r.m_texture.m_flags & CPropertyTexture::FLAG_OPACITY, 0u);
        }
    }
    // The cases run one after the other on the same two doors, so the width holds the result of
    // the second case, 1000, and not the 1 of the first.
    EXPECT_EQ(Rec(narrow).m_size, 1000);
    EXPECT_EQ(Rec(wide).m_size, 1000);
    EXPECT_EQ(Rec(narrow).m_texture.GetScale(), 10);
    EXPECT_EQ(Rec(wide).m_texture.GetOpacity(), 1);
}

TEST_F(DoorWinPanelTest, ALockDisablesEveryEditingControlAndItsReleaseFollowsTheRecord)
{
    CDoorWinItem* door = AddDoor(100, DOOR_WIN_STYLE_PLAIN, true, true, true);
    Select({door});
    door->LockProperties(true);
    // The lock is set on the door, and selecting it again brings it to the panel.
    Select({door});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id = ID_NAME; id <= ID_TEXTURE_BLEND; ++id) {
        // The three offsets give 10404, 10406 and 10408, the ids just before the style, width and
        // thickness controls. The sections are skipped because they must still open and close
        // while locked.
        if (id == ID_NAME + 1 || id == ID_NAME + 3 || id == ID_NAME + 5 || id == ID_FILL || id == ID_TEXTURE)
            continue;   // the labels of the top grid, and the sections as a whole
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Enabled(ID_PREVIEW));
    EXPECT_TRUE(Enabled(ID_SAVE));
    // the header boxes take no click, the sections still open and close
    ClickHeaderBox(Section(ID_FILL));
    // Nothing has cleared sent in this test, so this also shows that selecting and locking the
    // door sent no event.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_FALSE(Section(ID_FILL)->IsCollapsed());
    // A click on the header at x 20, halfway down, opens or closes the section; it does not touch
    // the check box.
    ClickAt(Section(ID_FILL), wxPoint(20, Section(ID_FILL)->GetHeaderHeight() / 2));
    PumpFor(30);
    EXPECT_TRUE(Section(ID_FILL)->IsCollapsed());

    // released: the flips follow "Open", the sections' controls their headers
    Rec(door).m_texture.SetShow(false);
    door->LockProperties(false);
    Select({door});
    ASSERT_FALSE(panel->m_bLocked);
    // The door is closed and its texture was just switched off, so these stay disabled although
    // the lock is gone. The fill is still on, so its colour is enabled in the next check.
    for (int id : {ID_FLIP_HINGE, ID_FLIP_OPEN, ID_TEXTURE_SCALE, ID_TEXTURE_SAMPLE})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {ID_STYLE, ID_WIDTH, ID_OPEN, ID_OUTLINE, ID_FILL_COLOR, ID_LIGHT_BLOCK})
        EXPECT_TRUE(Enabled(id)) << id;
    // a common "Line" disables its controls again
    Rec(door).m_doorStyle = DOOR_WIN_STYLE_LINE;
    // Here the panel alone is locked and then receives a record that is not. Releasing the lock
    // enables controls, and the style's table must still have the last word.
    panel->LockProperties(true);
    properties->SetProperties(&Rec(door), CTheme(), false, nullptr, false);
    for (int id : {ID_THICKNESS, ID_OPEN, ID_OUTLINE, ID_FILL, ID_TEXTURE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_OUTLINE_COLOR));
}

// Which control's event reaches which handler, and whether it sends at once or after the pause.
TEST_F(DoorWinPanelTest, EachControlsEventSendsAsItsHandlerDoes)
{
    // A bar enables every group in the style table, and with the door open and all parts on, the
    // controls under the headers and the flips are enabled too.
    CDoorWinItem* door = AddDoor(100, DOOR_WIN_STYLE_BAR, true, true, true);
    Rec(door).m_doorOpen = true;
    Select({door});
    // Pause means the change waits for the typing timer; AtOnce means one event is out as soon as
    // the queue is handled.
    enum Send { Pause, AtOnce };
    const struct {
        int id;
        wxEventType type;
        Send send;
    } table[] = {
        {ID_NAME, wxEVT_TEXT_ENTER, AtOnce},
        {ID_LIGHT_BLOCK, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_STYLE, wxEVT_CHOICE, AtOnce},
        {ID_WIDTH, wxEVT_TEXT, Pause},
        {ID_THICKNESS, wxEVT_CHOICE, AtOnce},
        {ID_FOLLOW, wxEVT_CHECKBOX, AtOnce},
        {ID_FLIP_HINGE, wxEVT_CHECKBOX, AtOnce},
        {ID_FLIP_OPEN, wxEVT_CHECKBOX, AtOnce},
        {ID_OPEN, wxEVT_CHECKBOX, AtOnce},
        {ID_OUTLINE, wxEVT_CHECKBOX, AtOnce},
        {ID_OUTLINE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_FILL_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_TEXTURE_SCALE, wxEVT_TEXT, Pause},
        {ID_TEXTURE_OPACITY, wxEVT_TEXT, Pause},
        {ID_TEXTURE_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_TEXTURE, wxEVT_BUTTON, AtOnce},
        {ID_FILL, wxEVT_BUTTON, AtOnce},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        // A row that waits leaves the timer running. Without this flush the width's send could be
        // counted in the thickness row, which expects exactly one.
        FlushTyping();
        sent.clear();
        const D before = panel->m_properties;
        wxWindow* control = panel->FindWindow(row.id);
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(row.type, row.id);
        event.SetEventObject(control);
        if (row.type == wxEVT_TEXT) {
            auto* field = static_cast<wxComboSlider*>(control);
            // The new text must differ from the shown one or the record might not change: a field
            // at "50%" or "50 px" gets 51, any other gets 50.
            field->ChangeValue(field->GetValue() == "50%" || field->GetValue() == "50 px" ? "51" : "50");
        } else if (row.type == wxEVT_COLOURPICKER_CHANGED) {
            static_cast<wxColourPickerInvalidCtrl*>(control)->SetColour(wxColour(1, 2, 3));
            // The picker has its own event class that carries the colour, so it is processed here
            // and the plain command event is held back further down.
            wxColourPickerEvent picked(control, row.id, wxColour(1, 2, 3));
            control->GetEventHandler()->ProcessEvent(picked);
        } else if (row.type == wxEVT_CHOICE) {
            auto* choice = static_cast<wxChoice*>(control);
            choice->SetSelection(choice->GetSelection() == 1 ? 0 : 1);
            event.SetInt(choice->GetSelection());
        } else if (row.type == wxEVT_CHECKBOX) {
            auto* box = static_cast<wxCheckBox*>(control);
            // A mixed box counts as not checked, so it becomes checked.
            const bool on = box->Get3StateValue() != wxCHK_CHECKED;
            box->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
            event.SetInt(on ? 1 : 0);
        } else if (row.type == wxEVT_BUTTON) {
            auto* section = static_cast<wxCollapsibleSleak*>(control);
            // The event for a section carries no state, so the header has to be flipped before the
            // handler runs. The same holds for the toggle button below.
            section->SetCheckState(section->GetCheckState() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
        } else if (row.type == wxEVT_TOGGLEBUTTON) {
            auto* toggle = static_cast<wxBitmapToggleButton*>(control);
            toggle->SetValue(!toggle->GetValue());
        } else {
            // Only the name's row gets here. The new name travels in the event, while the text in
            // the control stays as it was.
            event.SetString("Renamed");
        }
        if (row.type != wxEVT_COLOURPICKER_CHANGED)
            control->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
        // The flags are compared separately so that a handler which marks a property without
        // giving it a new value also counts as a change.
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
    TypeInto(Field(ID_WIDTH), "77");
    sent.clear();
    panel->GetCore().GetTimer().Notify();
    PumpQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Rec(door).m_size, 77);

    // the swatch opens the picker, which sends its pick with the texture's category and name
    Rec(door).m_texture.SetShow(true);
    Select({door});
    sent.clear();
    ClickOn(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE));
    PumpFor(50);
    // Opening the picker must not send anything; only the choice in it does.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(panel->GetTexturePicker()->IsShown());
    panel->GetTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    // Comparing with both bits requires the name and the category together. A test for non-zero
    // would pass with just one of them.
    EXPECT_EQ(Sent().m_texture.m_flags & bits, bits);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), 1);
    // The picker is still a visible window here, so it is hidden before the test ends.
    panel->GetTexturePicker()->Hide();
}

} // namespace
