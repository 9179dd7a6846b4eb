// The wall panel in the frame's properties window, driven as a user does on a map with walls:
// the size shown only where one width holds, other changes leaving the widths alone, the range
// check with its two kinds of message box, free section headers, the light toggle, and which
// control's event does what.
#include <wx/clrpicker.h>
#include <wx/tglbtn.h>

#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "items/dungeon/WallItem.h"
#include "panels/dungeon/WallPropPanel.h"

using namespace Gdiplus;

namespace {

// FindWindow and Control<> reach the panel's children by these ids, so they have to equal the ids
// the panel gives its controls. For an id that no child has, FindWindow returns null.
enum : int {
    ID_SAVE = 15601,
    ID_NAME = 15602,
    ID_FILL_COLOR = 15603,
    ID_SIZE = 15604,
    ID_LIGHT_BLOCK = 15605,
    ID_TEXTURE = 15606,
    ID_TEXTURE_COLOR = 15608,
    ID_TEXTURE_SCALE = 15609,
    ID_TEXTURE_BLEND = 15611,
    ID_OUTLINE = 15612,
    ID_OUTLINE_COLOR = 15613,
    ID_OUTLINE_SIZE = 15614,
    ID_COLUMNS = 15615,
    ID_COLUMNS_SHAPE = 15616,
    ID_COLUMNS_SIZE = 15617,
    ID_STROKE = 15618,
    ID_STROKE_COLOR = 15619,
    ID_STROKE_SPREAD = 15620,
    ID_STROKE_OPACITY = 15621
};

constexpr int kWallCode = 13;

// Answers every message box with OK, keeping its caption, text and style.
class BoxRecorder : public DialogScript
{
public:
    BoxRecorder()
        : DialogScript([this](wxDialog* dialog) {
              // A dialog of another kind gets the same OK but leaves no entry, so messages.size()
              // counts message boxes alone. The three vectors grow together: one index stands for
              // the same box in each.
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                  captions.push_back(box->GetCaption());
                  messages.push_back(box->GetMessage());
                  styles.push_back(box->GetMessageDialogStyle());
              }
              return int(wxID_OK);
          })
    {
    }
    std::vector<wxString> captions;
    std::vector<wxString> messages;
    std::vector<long> styles;
};

class WallPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // has to be asked for here before the properties window is used.
        if (HasFatalFailure())
            return;
        panel = properties->GetWallPanel();
    }

    // Puts a horizontal wall, 300 long, on the map and writes its record directly, past the panel.
    // The width goes into the record and into the path's start widths, so the two agree. Call it
    // before Select, and make further changes to the record before Select too, because the panel
    // is filled at the selection.
    CWallItem* AddWall(float y, int width)
    {
        auto* wall = static_cast<CWallItem*>(Add(ITEM_WALL, RectF(100, y, 300, 0)));
        wall->properties.m_size = width;
        wall->SetPathStartWidths({width});
        // every section on, so that its fields take typing
        wall->properties.m_texture.SetShow(true);
        wall->properties.m_outline.SetShow(true);
        wall->properties.m_outline.SetSize(2);
        wall->properties.m_showNotches = true;
        wall->properties.m_stroke.SetShow(true);
        return wall;
    }
    // Selects the walls and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_TEXTURE, ID_OUTLINE, ID_COLUMNS, ID_STROKE})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // Calls the timer's Notify instead of letting the pause run out, so the test does not depend
    // on the clock. A failed ASSERT leaves only this helper; the calling test goes on.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Sends what an earlier step left waiting, and does nothing when no timer runs. Called before
    // sent.clear(), it keeps a late send from being counted for the next step.
    void FlushTyping()
    {
        if (panel->GetCore().GetTimer().IsRunning())
            FireTimer();
    }
    // The record of the last event. Its m_flags tell which fields are meant, so a value is best
    // checked together with its flag, and after the test has asserted that something was sent.
    const CWallProperties& Sent() const { return Last<CWallProperties>(); }

    CWallPropPanel* panel = nullptr;
};

TEST_F(WallPanelTest, DifferingWidthsStayBlankAndAColourLeavesThemAlone)
{
    CWallItem* narrow = AddWall(100, 12);
    CWallItem* wide = AddWall(300, 20);
    Select({narrow, wide});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("wall-panel");
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");

    // The click on the colour control brings up the palette dialog; the script chooses a colour in
    // it and answers OK. The value is in ARGB order: 0xFF204060 is opaque, with red 0x20, green
    // 0x40 and blue 0x60.
    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF204060);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_FILL_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u) << "a colour is sent at once";
    EXPECT_EQ(sent[0].code, kWallCode);
    // The missing size bit is what keeps 12 and 20 apart: the record holds one width only, and
    // with the bit set it would land on both walls.
    EXPECT_EQ(Sent().m_flags & CWallProperties::FLAG_SIZE, 0u) << "the widths are not sent";
    for (CWallItem* wall : {narrow, wide})
        EXPECT_EQ(wall->properties.m_fill.GetColor().GetValue(), 0xFF204060u);
    EXPECT_EQ(narrow->GetItemProperties().m_size, 12);
    EXPECT_EQ(wide->GetItemProperties().m_size, 20);

    // one wall of one width shows it
    Select({wide});
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "20 px");

    // the tool's defaults show theirs
    CWallProperties defaults;
    properties->SetProperties(&defaults, CTheme(), true, nullptr, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "12 px");

    // a preset applied to two walls shows its size, and sets it on both
    Select({narrow, wide});
    sent.clear();
    CWallProperties preset;
    preset.m_size = 33;
    properties->SetFromPreset(&preset, ITEM_WALL, true);
    ASSERT_EQ(sent.size(), 1u);
    // The shift binds tighter than the or, so this is (1 << 30) | 13 = 1073741837: the panel's
    // usual code with bit 30 added for a preset.
    EXPECT_EQ(sent[0].code, 1 << 30 | kWallCode);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "33 px");
    EXPECT_EQ(narrow->GetItemProperties().m_size, 33);
    EXPECT_EQ(wide->GetItemProperties().m_size, 33);
}

TEST_F(WallPanelTest, LeavingAFieldCorrectsItUnderItsOwnBox)
{
    CWallItem* wall = AddWall(100, 12);
    wall->properties.m_stroke.SetSize(40);
    wall->properties.m_stroke.SetOpacity(50);
    Select({wall});
    ASSERT_EQ(Field(ID_SIZE)->GetValue(), "12 px");
    // Each row types a value outside its bounds and expects the nearer bound: 400 in 1 to 300
    // becomes 300, 5 in 10 to 180 becomes 10. The rows share one wall, so a row starts from what
    // the rows before it left, as the second size row does from 1.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
        bool errorBox;   // the error icon; else a plain OK box
    } cases[] = {
        {ID_SIZE, "0", "1 px", "1 px and 300 px", false},
        {ID_SIZE, "400", "300 px", "1 px and 300 px", false},
        {ID_TEXTURE_SCALE, "250", "200%", "10% and 200%", false},
        {ID_OUTLINE_SIZE, "0", "1 px", "1 px and 60 px", false},
        {ID_COLUMNS_SIZE, "61", "60 px", "1 px and 60 px", false},
        {ID_STROKE_SPREAD, "5", "10 px", "10 px and 180 px", true},
        {ID_STROKE_OPACITY, "0", "1%", "1% and 100%", true},
    };
    // Reads the value from the wall and not from the panel, so a correction that stayed in the
    // field would be noticed. The default branch serves the opacity, the only id in the table
    // without a case of its own.
    const auto stored = [wall](int id) -> int {
        switch (id) {
        case ID_SIZE: return wall->GetItemProperties().m_size;
        case ID_TEXTURE_SCALE: return wall->properties.m_texture.GetScale();
        case ID_OUTLINE_SIZE: return wall->properties.m_outline.GetSize();
        case ID_COLUMNS_SIZE: return wall->properties.m_notchSize;
        case ID_STROKE_SPREAD: return wall->properties.m_stroke.GetSize();
        default: return wall->properties.m_stroke.GetOpacity();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        FlushTyping();
        sent.clear();
        // A new recorder for each row, so that size 1 and index 0 speak of this row alone. It must
        // exist before Tab, since leaving the field is what raises the box.
        BoxRecorder boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0],
                  "A value between " + wxString(c.bounds) + " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ((boxes.styles[0] & wxICON_ERROR) != 0, c.errorBox);
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_EQ(sent[0].code, kWallCode);
        // atoi stops at the first character after the digits, so "300 px" gives 300 and "200%"
        // gives 200, whatever the unit.
        EXPECT_EQ(stored(c.id), std::atoi(c.shown));
    }
}

TEST_F(WallPanelTest, TypingIsTakenKeyByKeyAndSentOnce)
{
    CWallItem* wall = AddWall(100, 12);
    wall->properties.m_texture.SetScale(100);
    wall->properties.m_stroke.SetSize(40);
    Select({wall});

    // 2 is out of range, 25 is taken, 250 is not: one send after the pause
    TypeInto(Field(ID_TEXTURE_SCALE), "250");
    EXPECT_TRUE(sent.empty());
    // The field shows 250 while the record holds 25, the last value typed that lies within 10 to
    // 200. The send after the pause takes the record, so the wall gets 25 first and 200 only when
    // the field is left.
    EXPECT_EQ(panel->m_properties.m_texture.GetScale(), 25);
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(wall->properties.m_texture.GetScale(), 25);
    // One recorder serves the rest of the test, so its count adds up: 1 once the scale is
    // corrected, and still 1 after the spread is left with a value in range.
    BoxRecorder boxes;
    user::Tab();
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(Field(ID_TEXTURE_SCALE)->GetValue(), "200%");
    EXPECT_EQ(wall->properties.m_texture.GetScale(), 200);

    // the spread takes 15, then 150; leaving only rewrites it
    sent.clear();
    TypeInto(Field(ID_STROKE_SPREAD), "150");
    EXPECT_EQ(panel->m_properties.m_stroke.GetSize(), 150);
    FireTimer();
    user::Tab();
    EXPECT_EQ(boxes.messages.size(), 1u) << "no further box";
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Field(ID_STROKE_SPREAD)->GetValue(), "150 px");
    EXPECT_EQ(wall->properties.m_stroke.GetSize(), 150);

    // tabbing through untouched fields sends nothing
    sent.clear();
    // The list is emptied before the selection, so a send caused by loading the panel would be
    // caught here as well.
    Select({wall});
    for (int id : {ID_SIZE, ID_TEXTURE_SCALE, ID_STROKE_SPREAD}) {
        ClickOn(Field(id));
        user::Tab();
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
}

TEST_F(WallPanelTest, AMixedColumnsHeaderSwitchesEveryWallAndTheToggleLetsLightThrough)
{
    CWallItem* with = AddWall(100, 12);
    CWallItem* without = AddWall(300, 12);
    with->properties.m_showNotches = true;
    without->properties.m_showNotches = false;
    for (CWallItem* wall : {with, without})
        wall->properties.SetLightBlocking(true);
    Select({with, without});
    ASSERT_EQ(Section(ID_COLUMNS)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_COLUMNS_SIZE)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(ID_COLUMNS_SHAPE)->IsEnabled());

    // From undetermined the first click goes to off for both walls and the second to on for both.
    // The wall that had no columns gains them, so the mixed state does not come back.
    ClickHeaderBox(Section(ID_COLUMNS));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(Sent().m_showNotches);
    EXPECT_NE(Sent().m_flags & CWallProperties::FLAG_SHOW_NOTCHES, 0u);
    EXPECT_FALSE(with->properties.m_showNotches);
    EXPECT_FALSE(Field(ID_COLUMNS_SIZE)->IsEnabled());
    ClickHeaderBox(Section(ID_COLUMNS));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(with->properties.m_showNotches);
    EXPECT_TRUE(without->properties.m_showNotches);
    EXPECT_TRUE(Field(ID_COLUMNS_SIZE)->IsEnabled());

    // pressed: light passes
    sent.clear();
    // The button's value is the reverse of the stored one: both walls block light, so it starts
    // released.
    auto* toggle = Control<wxBitmapToggleButton>(panel, ID_LIGHT_BLOCK);
    ASSERT_FALSE(toggle->GetValue());
    ClickOn(toggle);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(Sent().IsLightBlocking());
    EXPECT_NE(Sent().m_flags & CItemProperties::FLAG_LIGHT_BLOCKING, 0u);
    EXPECT_FALSE(with->properties.IsLightBlocking());
    EXPECT_FALSE(without->properties.IsLightBlocking());
    ClickOn(toggle);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(with->properties.IsLightBlocking());

    // locked: everything but Save Preset; the release restores by the record
    with->LockProperties(true);
    Select({with});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_NAME, ID_FILL_COLOR, ID_SIZE, ID_LIGHT_BLOCK, ID_COLUMNS_SIZE, ID_STROKE_SPREAD})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    // Releases the panel only. The wall itself stays locked, which is why the next selection is
    // followed by a release of its own.
    panel->LockProperties(false);
    EXPECT_TRUE(Field(ID_COLUMNS_SIZE)->IsEnabled()) << "columns are on";
    with->properties.m_stroke.SetShow(false);
    Select({with});
    panel->LockProperties(false);
    EXPECT_FALSE(Field(ID_STROKE_SPREAD)->IsEnabled()) << "a section switched off stays off";
}

// Which control's event reaches which handler, and whether it sends at once or after the pause.
TEST_F(WallPanelTest, EachControlsEventSendsAsItsHandlerDoes)
{
    CWallItem* wall = AddWall(100, 12);
    Select({wall});
    enum Send { Pause, AtOnce };
    // The stroke's header stands before its three fields, so their rows run after the section was
    // switched over. That works because the events are handed straight to the handlers, which a
    // disabled control does not prevent.
    const struct {
        int id;
        wxEventType type;
        Send send;
    } table[] = {
        {ID_NAME, wxEVT_TEXT_ENTER, AtOnce},
        {ID_FILL_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_SIZE, wxEVT_TEXT, Pause},
        {ID_LIGHT_BLOCK, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_TEXTURE_SCALE, wxEVT_TEXT, Pause},
        {ID_TEXTURE_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_OUTLINE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_OUTLINE_SIZE, wxEVT_TEXT, Pause},
        {ID_COLUMNS_SHAPE, wxEVT_CHOICE, AtOnce},
        {ID_COLUMNS_SIZE, wxEVT_TEXT, Pause},
        {ID_OUTLINE, wxEVT_BUTTON, AtOnce},
        {ID_TEXTURE, wxEVT_BUTTON, AtOnce},
        {ID_COLUMNS, wxEVT_BUTTON, AtOnce},
        {ID_STROKE, wxEVT_BUTTON, AtOnce},
        {ID_STROKE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_STROKE_SPREAD, wxEVT_TEXT, Pause},
        {ID_STROKE_OPACITY, wxEVT_TEXT, Pause},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        FlushTyping();
        sent.clear();
        const CWallProperties before = panel->m_properties;
        wxWindow* control = panel->FindWindow(row.id);
        ASSERT_NE(control, nullptr);
        if (row.type == wxEVT_TEXT) {
            auto* field = static_cast<wxComboSlider*>(control);
            // ChangeValue raises no text event of its own, so the handler runs once, through the
            // event built below. The text is 50, or 51 where the field shows 50 already, so the
            // value has to change; both numbers lie within the bounds of every field in the table.
            field->ChangeValue(field->GetValue() == "50%" || field->GetValue() == "50 px" ? "51" : "50");
            wxCommandEvent event(wxEVT_TEXT, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_COLOURPICKER_CHANGED) {
            auto* button = static_cast<wxColourPickerInvalidCtrl*>(control);
            button->SetColour(wxColour(1, 2, 3));
            wxColourPickerEvent event(control, row.id, wxColour(1, 2, 3));
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_CHOICE) {
            auto* choice = static_cast<wxChoice*>(control);
            choice->SetSelection(choice->GetSelection() == 1 ? 0 : 1);
            wxCommandEvent event(wxEVT_CHOICE, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_BUTTON) {
            auto* section = static_cast<wxCollapsibleSleak*>(control);
            section->SetCheckState(section->GetCheckState() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
            wxCommandEvent event(wxEVT_BUTTON, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_TOGGLEBUTTON) {
            auto* toggle = static_cast<wxBitmapToggleButton*>(control);
            toggle->SetValue(!toggle->GetValue());
            wxCommandEvent event(wxEVT_TOGGLEBUTTON, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else {
            wxCommandEvent event(wxEVT_TEXT_ENTER, row.id);
            event.SetString("Renamed");
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        }
        PumpFor(10);
        // The flags are compared besides the values, so a handler that marks a field without
        // giving it a new value counts as well.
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
    FlushTyping();
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace
