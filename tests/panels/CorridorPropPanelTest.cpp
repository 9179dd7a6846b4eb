// The corridor panel in the frame's properties window, driven as a user does on a map with
// corridors: its controls and images as built, the width that shows only for the tool, the
// document's record and presets, the range check with its two kinds of message box, the decimal
// angle, the light toggle, the floor texture's two-state header, the strokes, the wall's boxes,
// the two pickers, locking and presets, with the results read from the corridors.
#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "controls/ResourceImages.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "dialogs/common/TypedNumber.h"
#include "items/dungeon/CorridorItem.h"
#include "panels/dungeon/CorridorPropPanel.h"
#include "properties/dungeon/CorridorProperties.h"

#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

using namespace Gdiplus;

namespace {

// The values run without a gap from ID_SAVE to ID_OUTER_OPACITY, and the colour count below walks
// that whole span, so a new id has to fit inside it. Two entries are not one-to-one with a
// control: ID_LABEL belongs to two labels, and ID_MERGE_WALLS to no window, though its check box
// event is still handled.
enum : int {
    ID_SAVE = 10200,
    ID_LABEL = 10201,
    ID_NAME = 10202,
    ID_OPACITY = 10203,
    ID_COLOR = 10204,
    ID_SIZE = 10205,
    ID_LIGHT_BLOCK = 10206,
    ID_MERGE_WALLS = 10207,
    ID_TEXTURE = 10208,
    ID_TEXTURE_SAMPLE = 10209,
    ID_TEXTURE_COLOR = 10210,
    ID_TEXTURE_SCALE = 10211,
    ID_TEXTURE_ANGLE = 10212,
    ID_TEXTURE_BLEND_LABEL = 10213,
    ID_TEXTURE_BLEND = 10214,
    ID_WALL = 10215,
    ID_WALL_COLOR = 10216,
    ID_WALL_SIZE = 10217,
    ID_OUTLINE_SHOW = 10218,
    ID_OUTLINE_COLOR = 10219,
    ID_WALL_TEXTURE_BOX = 10220,
    ID_WALL_TEXTURE_SHOW = 10221,
    ID_WALL_TEXTURE_SAMPLE = 10222,
    ID_WALL_TEXTURE_COLOR = 10223,
    ID_WALL_TEXTURE_SCALE = 10224,
    ID_WALL_TEXTURE_BLEND_LABEL = 10225,
    ID_WALL_TEXTURE_BLEND = 10226,
    ID_COLUMNS_BOX = 10227,
    ID_COLUMNS_SHOW = 10228,
    ID_COLUMN_SIZE = 10229,
    ID_COLUMN_POSITION = 10230,
    ID_COLUMN_SHAPE = 10231,
    ID_INNER = 10232,
    ID_INNER_COLOR = 10233,
    ID_INNER_SPREAD = 10234,
    ID_INNER_OPACITY = 10235,
    ID_OUTER = 10236,
    ID_OUTER_COLOR = 10237,
    ID_OUTER_SPREAD = 10238,
    ID_OUTER_OPACITY = 10239
};

constexpr int kCorridorCode = 9;
// The shift binds tighter than the bitwise or, so this is bit 30 plus the corridor code:
// 1073741824 + 9 = 1073741833. Records sent by a preset are expected under it, and typed edits
// under the plain 9.
constexpr int kPresetCorridorCode = 1 << 30 | 9;
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Every message box answered with OK, with its caption, text and whether it carries the error
// icon (the boxes without a parent) or not (the head opacity's, with the panel as parent).
class RangeBoxes : public DialogScript
{
public:
    // The lambda captures this while the base is being built, before the two vectors exist, so it
    // may run only once construction is finished. Captions and icon flags are pushed together, so
    // index i in both means the same box. Dialogs of other kinds are answered with OK as well but
    // leave no entry.
    RangeBoxes()
        : DialogScript([this](wxDialog* dialog) {
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                  captions.push_back(box->GetCaption());
                  errorIcon.push_back((box->GetMessageDialogStyle() & wxICON_ERROR) != 0);
              }
              return int(wxID_OK);
          })
    {
    }
    std::vector<wxString> captions;
    std::vector<bool> errorIcon;
};

// FindWindow stops at the first window with an id, so a shared id needs this search. It goes depth
// first and notes a child before that child's own children, which gives the matches in a fixed
// order: the test relies on "Name" coming before "Opacity". The starting window itself is not
// compared.
void CollectById(wxWindow* window, int id, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->GetId() == id)
            found.push_back(child);
        CollectById(child, id, found);
    }
}

// An edit enters through the panel's controls and is checked at two ends: the record that reaches
// the frame, copied into records, and the corridor items, which show whether that record was
// applied. Code and item indices of a send are read from the base's sent list.
class CorridorPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A failed ASSERT inside the base's SetUp only returns from that function, so without this
        // check the lines below would go on to use a properties window that may not exist.
        if (HasFatalFailure())
            return;
        panel = properties->GetCorridorPanel();
        // a copy of every corridor record the frame receives
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // Lets the event travel on to the frame's other handlers. Handlers bound at run time
            // are tried before the event table, so without the skip the event would end here and
            // the edit would not be applied.
            event.Skip();
            // Events for other item kinds fail the cast and are passed over. The record is stored
            // by value, so a later edit in the panel does not change the flags and values noted
            // for an earlier send.
            if (auto* record = dynamic_cast<CCorridorProperties*>(GetPropertiesEventRecord(event, ITEM_CORRIDOR)))
                records.push_back(*record);
        });
    }

    // A corridor of the given width with its texture, strokes and columns on.
    CCorridorItem* AddCorridor(float y, int width = 30)
    {
        auto* corridor = static_cast<CCorridorItem*>(Add(ITEM_CORRIDOR, RectF(100, y, 300, 20)));
        CCorridorProperties& r = corridor->properties;
        r.m_size = width;
        // The width lives in two places, the record's m_size and the start widths of the path, and
        // both are set so that they agree. With the default, m_size is 30 and the widths are {30};
        // the tests read the applied width from the path.
        corridor->SetPathStartWidths({width});
        r.m_texture.SetShow(true);
        r.m_innerStroke.SetShow(true);
        r.m_outerStroke.SetShow(true);
        r.m_walls.m_showNotches = true;
        r.m_walls.m_texture.SetShow(true);
        return corridor;
    }
    // Selects the corridors and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // Only sections that are still folded are touched. They are opened after the base's
            // selection, because a collapsed section would leave its fields out of reach of the
            // simulated clicks and typing.
            for (int id : {ID_TEXTURE, ID_WALL, ID_INNER, ID_OUTER})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Opening the sections changes their heights, so positions and the scrollable area are
        // worked out again, here after the paint lock has ended. Clicks are aimed by coordinates
        // and would miss their control with the old layout.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    // Like the three lookups below, this gives null when the id belongs to a control of another
    // class. The colour count relies on that to sort the pickers out of the whole id range.
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    wxChoice* Choice(int id) { return Control<wxChoice>(panel, id); }
    wxBitmapToggleButton* LightToggle() { return Control<wxBitmapToggleButton>(panel, ID_LIGHT_BLOCK); }
    // Aims 8 pixels in from the left edge at half height, so that the click lands on the tick
    // square whatever the label's length. A box 20 pixels high is hit at (8, 10).
    void ClickBox(wxWindow* box)
    {
        ClickAt(box, wxPoint(8, box->GetClientSize().y / 2));
        PumpFor(30);
    }
    // SetSelection raises no event by itself, so the choice event is built by hand. The selection
    // is set first, so that a handler sees the same index whether it asks the control or the
    // event. The index counts from 0.
    void Pick(int id, int index)
    {
        wxChoice* choice = Choice(id);
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // Typed values wait for the panel's timer before they are sent, and this runs the timer's
    // action at once instead of waiting out the interval. The assertion leaves only this helper,
    // so after a failure the calling test goes on and its own record count fails too.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // True when each listed window is in the given state, so a result for false means that all of
    // them are disabled, not merely one. IsEnabled also counts a disabled parent. Each id must
    // belong to a window in the panel.
    bool AllEnabled(std::initializer_list<int> ids, bool enabled)
    {
        for (int id : ids)
            if (panel->FindWindow(id)->IsEnabled() != enabled)
                return false;
        return true;
    }
    // Needs at least one record. The reference is good only until the next send, since adding to
    // the vector may move its elements.
    const CCorridorProperties& Sent() const { return records.back(); }

    CCorridorPropPanel* panel = nullptr;
    std::vector<CCorridorProperties> records;
};

TEST_F(CorridorPanelTest, IsBuiltWithItsIdsSlidersAndInitialState)
{
    // A second panel, apart from the one in the properties window, shows the state straight after
    // creation, untouched by a selection or by the frame's settings.
    auto* fresh = new CCorridorPropPanel();
    std::vector<CPreviewImageList*> previews;
    // The image lists are handed over before Create, and both pickers are later found to hold the
    // address of this local vector. The panel therefore has to be destroyed before the test
    // returns, as the last line does.
    fresh->SetImageLists(&previews, frame->GetTextureImageList());
    ASSERT_TRUE(fresh->Create(frame, 10199));
    fresh->Hide();
    EXPECT_EQ(fresh->GetClassInfo()->GetClassName(), wxString("CCorridorPropPanel"));
    const auto field = [fresh](int id) { return dynamic_cast<wxComboSlider*>(fresh->FindWindow(id)); };

    // "Name" and the head's "Opacity" share their id; 10207 is free; the blends' labels have theirs
    std::vector<wxWindow*> shared;
    CollectById(fresh, ID_LABEL, shared);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0]->GetLabel(), "Name");
    EXPECT_EQ(shared[1]->GetLabel(), "Opacity");
    EXPECT_EQ(fresh->FindWindow(ID_MERGE_WALLS), nullptr);
    for (int id : {ID_TEXTURE_BLEND_LABEL, ID_WALL_TEXTURE_BLEND_LABEL})
        EXPECT_EQ(fresh->FindWindow(id)->GetLabel(), "Blend") << id;
    EXPECT_EQ(fresh->FindWindow(ID_WALL_TEXTURE_BOX)->GetLabel(), "Texture");
    EXPECT_EQ(fresh->FindWindow(ID_COLUMNS_BOX)->GetLabel(), "Columns");

    // four collapsed sections with unchecked headers
    for (int id : {ID_TEXTURE, ID_WALL, ID_INNER, ID_OUTER}) {
        auto* section = dynamic_cast<wxCollapsibleSleak*>(fresh->FindWindow(id));
        ASSERT_NE(section, nullptr) << id;
        EXPECT_EQ(section->GetCheckState(), wxCHK_UNCHECKED) << id;
        EXPECT_TRUE(section->IsCollapsed()) << id;
    }

    // empty fields, unselected blends, "Center" and "Square", unchecked boxes, a released toggle
    for (int id : {ID_NAME, ID_OPACITY, ID_SIZE, ID_TEXTURE_SCALE, ID_TEXTURE_ANGLE, ID_WALL_SIZE,
                   ID_WALL_TEXTURE_SCALE, ID_COLUMN_SIZE, ID_INNER_SPREAD, ID_OUTER_OPACITY})
        EXPECT_EQ(dynamic_cast<wxTextEntry*>(fresh->FindWindow(id))->GetValue(), "") << id;
    for (int id : {ID_TEXTURE_BLEND, ID_WALL_TEXTURE_BLEND})
        EXPECT_EQ(dynamic_cast<wxChoice*>(fresh->FindWindow(id))->GetSelection(), wxNOT_FOUND) << id;
    auto* position = dynamic_cast<wxChoice*>(fresh->FindWindow(ID_COLUMN_POSITION));
    auto* shape = dynamic_cast<wxChoice*>(fresh->FindWindow(ID_COLUMN_SHAPE));
    EXPECT_EQ(position->GetStringSelection(), "Center");
    EXPECT_EQ(position->GetString(2), "Outside");
    EXPECT_EQ(shape->GetStringSelection(), "Square");
    EXPECT_EQ(shape->GetString(1), "Circle");
    for (int id : {ID_OUTLINE_SHOW, ID_WALL_TEXTURE_SHOW, ID_COLUMNS_SHOW}) {
        auto* box = dynamic_cast<wxCheckBox*>(fresh->FindWindow(id));
        // The third state is what lets a box show that the selected corridors differ. The boxes
        // start unchecked, not undetermined, because nothing is selected yet.
        EXPECT_TRUE(box->Is3State()) << id;
        EXPECT_EQ(box->Get3StateValue(), wxCHK_UNCHECKED) << id;
    }
    auto* light = dynamic_cast<wxBitmapToggleButton*>(fresh->FindWindow(ID_LIGHT_BLOCK));
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->GetValue());
    EXPECT_EQ(light->GetToolTipText(), "Let Light Through");

    // slider ranges and units
    const struct {
        int id, min, max;
        wxString units;
    } ranges[] = {{ID_OPACITY, 10, 100, "%"},          {ID_SIZE, 10, 600, "px"},
                  {ID_WALL_SIZE, 1, 300, "px"},        {ID_TEXTURE_SCALE, 10, 200, "%"},
                  {ID_WALL_TEXTURE_SCALE, 10, 200, "%"}, {ID_INNER_SPREAD, 10, 180, "px"},
                  {ID_INNER_OPACITY, 1, 100, "%"},     {ID_OUTER_SPREAD, 10, 180, "px"},
                  {ID_OUTER_OPACITY, 1, 100, "%"},     {ID_COLUMN_SIZE, 1, 60, "px"},
                  {ID_TEXTURE_ANGLE, 0, 360, kDegree}};
    // The slider limits are the same bounds that the check on leaving a field enforces. ID_SIZE
    // has 10 to 600 here, and a typed 700 becomes 600 in the range test, so a changed bound has to
    // be changed in both tables.
    for (const auto& r : ranges) {
        EXPECT_EQ(field(r.id)->GetSliderPopup()->GetSlider()->GetMin(), r.min) << r.id;
        EXPECT_EQ(field(r.id)->GetSliderPopup()->GetSlider()->GetMax(), r.max) << r.id;
        EXPECT_EQ(field(r.id)->GetUnits(), r.units) << r.id;
    }

    // two hidden pickers, the floor's created first
    CTexturePickerDlg* floor = fresh->GetTexturePicker();
    CTexturePickerDlg* wall = fresh->GetWallTexturePicker();
    ASSERT_NE(floor, wall);
    EXPECT_LT(fresh->GetChildren().IndexOf(floor), fresh->GetChildren().IndexOf(wall));
    // Both pickers carry the same id, so a lookup by id cannot tell them apart. Only the two
    // getters and the order of creation among the panel's children do.
    for (CTexturePickerDlg* picker : {floor, wall}) {
        EXPECT_EQ(picker->GetId(), 15199);
        EXPECT_FALSE(picker->IsShown());
        EXPECT_EQ(picker->GetImageList(), &previews);
    }
    fresh->Destroy();
}

TEST_F(CorridorPanelTest, ImagesFollowTemperatureAndSizeAndTheLookReachesTheSevenColours)
{
    std::vector<wxString> asked;
    // The watcher writes into the local vector by reference, which is why an empty one replaces it
    // before the vector goes out of scope. Left in place, it would write into a dead object on the
    // next image request.
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    properties->SetAppColorTemp(APP_COLOR_WARM);
    // The expected names join both settings, Orange from the warm temperature and LG from the
    // large size, so they can be asked for only once the second one is set. The first call may
    // request other names, so the list is searched and not compared as a whole.
    properties->SetUISize(UI_SIZE_LARGE);
    WatchResourceImagesForTesting({});
    const auto askedFor = [&asked](const char* name) {
        return std::find(asked.begin(), asked.end(), name) != asked.end();
    };
    EXPECT_TRUE(askedFor("/Dialog Buttons/Orange/SaveLG"));
    EXPECT_TRUE(askedFor("/Dialog Buttons/Orange/LightLG"));
    EXPECT_TRUE(panel->GetCore().lightBitmap.IsOk());
    EXPECT_TRUE(LightToggle()->GetBitmapLabel().IsOk());

    int colours = 0;
    // Walks all 40 ids and keeps those whose control is a colour picker: head, floor texture,
    // wall, outline, wall texture, inner and outer stroke, which makes the seven expected below.
    for (int id = ID_SAVE; id <= ID_OUTER_OPACITY; ++id)
        if (auto* colour = Control<wxColourPickerInvalidCtrl>(panel, id)) {
            ++colours;
            EXPECT_EQ(colour->GetAppColorTemp(), APP_COLOR_WARM) << id;
        }
    EXPECT_EQ(colours, 7);
}

TEST_F(CorridorPanelTest, CollapsingSparesACheckedTextureAndAlwaysFoldsTheWall)
{
    CCorridorItem* corridor = AddCorridor(100);
    // With the strokes off, the floor texture is the one section whose header is checked. The wall
    // has no header box and so counts as unchecked, which is why it folds although Select had
    // opened it.
    corridor->properties.m_innerStroke.SetShow(false);
    corridor->properties.m_outerStroke.SetShow(false);
    Select({corridor});
    ASSERT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_CHECKED);
    properties->CollapseNotShown();
    EXPECT_FALSE(Section(ID_TEXTURE)->IsCollapsed());
    for (int id : {ID_WALL, ID_INNER, ID_OUTER})
        EXPECT_TRUE(Section(id)->IsCollapsed()) << id;

    // the wall's header has no box: a click where it would be sends nothing
    Section(ID_WALL)->Collapse(false);
    ClickHeaderBox(Section(ID_WALL));
    EXPECT_TRUE(records.empty());
}

TEST_F(CorridorPanelTest, ASelectionShowsNoWidthAndATypedWallSizeSendsOnlyTheWallBit)
{
    CCorridorItem* first = AddCorridor(100, 30);
    CCorridorItem* second = AddCorridor(300, 50);
    first->properties.m_walls.m_size = 6;
    second->properties.m_walls.m_size = 8;
    Baseline();
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("corridor-panel");
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
    // Blank text alone would not be enough. The width is applied under this bit, so if it stayed
    // set, the wall edit below would also carry one width to both corridors and wipe out their 30
    // and 50.
    EXPECT_EQ(panel->m_properties.m_flags & CCorridorProperties::FLAG_SIZE, 0u);

    TypeInto(Field(ID_WALL_SIZE), "20");
    EXPECT_TRUE(records.empty());
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(sent.back().code, kCorridorCode);
    EXPECT_EQ(sent.back().indices.size(), 2u);
    EXPECT_EQ(Sent().m_walls.m_size, 20);
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(Sent().m_flags & CCorridorProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(first->properties.m_walls.m_size, 20);
    EXPECT_EQ(second->properties.m_walls.m_size, 20);
    // The wall size reached both corridors as 20, yet each still has its own width. This is the
    // visible result of the cleared size bit.
    EXPECT_EQ(first->GetPathStartWidths(), std::vector<int>{30});
    EXPECT_EQ(second->GetPathStartWidths(), std::vector<int>{50});

    // a width typed goes to both under its bit
    TypeInto(Field(ID_SIZE), "120");
    FireTimer();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(Sent().m_flags & CCorridorProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(first->GetPathStartWidths(), std::vector<int>{120});
    EXPECT_EQ(second->GetPathStartWidths(), std::vector<int>{120});
}

TEST_F(CorridorPanelTest, TheWidthShowsForTheToolTheDocumentRecordAndAPreset)
{
    CCorridorProperties tool;
    tool.m_size = 44;
    // The third argument marks the record as the tool's. That alone makes the width appear: the
    // next call passes the same record with false, and the field turns blank.
    properties->SetProperties(&tool, CTheme(), true, nullptr, false);
    EXPECT_EQ(properties->GetLabel(), "Corridor Tool Properties");
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "44 px");

    // the same record for a selection: blank, the bit dropped
    EXPECT_TRUE(panel->SetProperties(tool, false, nullptr, false));
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
    EXPECT_EQ(panel->m_properties.m_flags & CCorridorProperties::FLAG_SIZE, 0u);
    CCorridorProperties document = tool;
    // This flag in the record overrides the blank width of a selection, so the document's record
    // shows its 44 px although it is not passed as the tool's.
    document.m_bShowSize = true;
    EXPECT_TRUE(panel->SetProperties(document, false, nullptr, false));
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "44 px");
    // A fresh record without the flag blanks the field again, so the panel goes by the record it
    // is given and does not remember the flag from the call before.
    panel->SetProperties(CCorridorProperties(), false, nullptr, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
}

TEST_F(CorridorPanelTest, LeavingAFieldTakesTheNearerBoundWithItsOwnKindOfBox)
{
    CCorridorItem* corridor = AddCorridor(100);
    corridor->properties.m_texture.SetAngle(90);
    Select({corridor});
    panel->SetProperties(panel->m_properties, true, nullptr, false);   // the width typed into too
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
        bool panelsOwn;   // OK box with the panel as parent, else error icon and no parent
    } cases[] = {
        {ID_OPACITY, "5", "10%", "10% and 100%", true},
        {ID_SIZE, "700", "600 px", "10 px and 600 px", false},
        {ID_TEXTURE_ANGLE, "400", "360.00\u00B0", "0\u00B0 and 360\u00B0", false},
        {ID_WALL_SIZE, "0", "1 px", "1 px and 300 px", false},
        {ID_TEXTURE_SCALE, "1e400", "10%", "10% and 200%", false},
        {ID_WALL_TEXTURE_SCALE, "300", "200%", "10% and 200%", false},
        {ID_COLUMN_SIZE, "61", "60 px", "1 px and 60 px", false},
        {ID_INNER_SPREAD, "9", "10 px", "10 px and 180 px", false},
        {ID_OUTER_OPACITY, "abc", "1%", "1% and 100%", false},
    };
    // Maps a field to the value the panel keeps for it. The default branch stands for the outer
    // opacity, so a new row in the table needs a branch of its own, or it would be compared with
    // that opacity.
    const auto stored = [this](int id) -> double {
        const CCorridorProperties& r = panel->m_properties;
        switch (id) {
        case ID_OPACITY: return r.m_opacity;
        case ID_SIZE: return r.m_size;
        case ID_TEXTURE_ANGLE: return r.m_texture.GetAngle();
        case ID_WALL_SIZE: return r.m_walls.m_size;
        case ID_TEXTURE_SCALE: return r.m_texture.GetScale();
        case ID_WALL_TEXTURE_SCALE: return r.m_walls.m_texture.GetScale();
        case ID_COLUMN_SIZE: return r.m_walls.m_notchSize;
        case ID_INNER_SPREAD: return r.m_innerStroke.GetSize();
        default: return r.m_outerStroke.GetOpacity();
        }
    };
    // A number outside the range takes the bound it overshot, such as 700 giving 600 px. A text
    // that gives no usable number takes the lower one: "abc" ends as 1%, and "1e400", too large
    // for a double, as 10% and not 200%.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // The records are cleared and the box script is made anew for each row, so a count of one
        // means one message and one send for this field alone.
        records.clear();
        RangeBoxes boxes;
        // Typing only starts the wait, and Tab moves the focus away, which triggers the check. The
        // record is expected right after that, without FireTimer, so a replaced value does not
        // wait for the timer.
        TypeInto(Field(c.id), wxString::FromUTF8(c.typed));
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + wxString::FromUTF8(c.bounds) +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.errorIcon[0], !c.panelsOwn);
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        // Compares the record with the number read back from the displayed text, so field and
        // record must agree after the correction; "360.00" with its degree sign has to match a
        // stored 360.
        EXPECT_EQ(stored(c.id), TypedDouble(wxString::FromUTF8(c.shown)));
        ASSERT_EQ(records.size(), 1u) << "sent at once";
    }
    // The records are emptied at each turn, so this is the record from the table's last row, the
    // outer opacity. Another row placed at the end would break this line.
    EXPECT_NE(Sent().m_outerStroke.m_flags & CPropertyShadow::FLAG_OPACITY, 0u);
    EXPECT_EQ(corridor->properties.m_texture.GetAngle(), 360);
    EXPECT_EQ(corridor->properties.m_walls.m_size, 1);
}

TEST_F(CorridorPanelTest, TheAngleKeepsATypedFractionAndPutsBackATextWithoutANumber)
{
    CCorridorItem* corridor = AddCorridor(100);
    corridor->properties.m_texture.SetAngle(30);
    Select({corridor});
    ASSERT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "30.00" + kDegree);

    TypeInto(Field(ID_TEXTURE_ANGLE), "45.5");
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(corridor->properties.m_texture.GetAngle(), 45.5);
    EXPECT_NE(Sent().m_texture.m_flags & CPropertyTexture::FLAG_ANGLE, 0u);
    // The value has already gone out through the timer. Leaving the field only rewrites its text,
    // from 45.5 to 45.50 with the sign, and the count staying at 1 shows that the rewrite is not
    // taken for another edit.
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.50" + kDegree);
    EXPECT_EQ(records.size(), 1u);

    // letters or an emptied field: no message, the record's angle written back, nothing sent
    RangeBoxes boxes;
    // Unlike the fields in the range test, where "abc" takes the lower bound, the angle returns to
    // its stored value. "nan" is in the list because C number parsing accepts it, yet it has to be
    // treated like letters.
    for (const char* typed : {"abc", "", "nan"}) {
        SCOPED_TRACE(typed);
        TypeInto(Field(ID_TEXTURE_ANGLE), typed);
        user::Tab();
        EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.50" + kDegree);
        // Writing the old angle back changes the field's text, which must not start the timer, or
        // the unchanged angle would be sent a moment later.
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    }
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(corridor->properties.m_texture.GetAngle(), 45.5);
}

TEST_F(CorridorPanelTest, TheLightToggleAndTheStrokeHeaders)
{
    CCorridorItem* first = AddCorridor(100);
    CCorridorItem* second = AddCorridor(300);
    first->properties.SetLightBlocking(true);
    second->properties.SetLightBlocking(false);
    second->properties.m_innerStroke.SetShow(false);
    Select({first, second});
    EXPECT_FALSE(LightToggle()->GetValue()) << "differing: released";
    ASSERT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_UNDETERMINED);
    // A stroke that is on in only one of the corridors counts as not on for its fields: they stay
    // disabled until the header is checked for both.
    EXPECT_FALSE(Field(ID_INNER_SPREAD)->IsEnabled());

    // pressed lets light through, for both
    ClickOn(LightToggle());
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(LightToggle()->GetValue());
    EXPECT_NE(Sent().m_flags & CItemProperties::FLAG_LIGHT_BLOCKING, 0u);
    // The button holds the opposite of the record's value: pressed means light passes, so blocking
    // becomes false. The first corridor changes from true, and the second was false already.
    EXPECT_FALSE(first->properties.IsLightBlocking());
    EXPECT_FALSE(second->properties.IsLightBlocking());

    // the undetermined stroke: off for both, then on again
    ClickHeaderBox(Section(ID_INNER));
    // From undetermined the first click leads to off and the second to on. The floor texture's
    // header differs: it shows a mixed selection as unchecked, so there the first click switches
    // on.
    EXPECT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(Sent().m_innerStroke.m_flags & CPropertyShadow::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_innerStroke.GetShow());
    EXPECT_TRUE(AllEnabled({ID_INNER_COLOR, ID_INNER_SPREAD, ID_INNER_OPACITY}, false));
    ClickHeaderBox(Section(ID_INNER));
    EXPECT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(second->properties.m_innerStroke.GetShow());
    EXPECT_TRUE(AllEnabled({ID_INNER_COLOR, ID_INNER_SPREAD, ID_INNER_OPACITY}, true));

    // no refusal: every stroke and the texture may be off together; an unchanged stroke header
    // event sends nothing
    ClickHeaderBox(Section(ID_INNER));
    ClickHeaderBox(Section(ID_OUTER));
    ClickHeaderBox(Section(ID_TEXTURE));
    for (int id : {ID_TEXTURE, ID_INNER, ID_OUTER})
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_UNCHECKED) << id;
    EXPECT_FALSE(first->properties.m_outerStroke.GetShow());
    const size_t count = records.size();
    wxCommandEvent unchanged(wxEVT_BUTTON, ID_OUTER);
    unchanged.SetEventObject(Section(ID_OUTER));
    // The event is raised by hand without a click, so the header's state is the same as before. A
    // stroke header compares it with the record and sends nothing, while the texture header in the
    // next test sends even then.
    Section(ID_OUTER)->GetEventHandler()->ProcessEvent(unchanged);
    EXPECT_EQ(records.size(), count);
}

TEST_F(CorridorPanelTest, DifferingFloorTexturesShowUncheckedAndOneClickSwitchesThemOn)
{
    CCorridorItem* first = AddCorridor(100);
    CCorridorItem* second = AddCorridor(300);
    second->properties.m_texture.SetShow(false);
    Select({first, second});
    // This header has two states only, so a mixed selection cannot be told from one where all
    // textures are off. The fields follow the header and are disabled, even though the first
    // corridor's texture is on.
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNCHECKED) << "never undetermined";
    EXPECT_TRUE(AllEnabled({ID_TEXTURE_SAMPLE, ID_TEXTURE_COLOR, ID_TEXTURE_SCALE, ID_TEXTURE_ANGLE,
                            ID_TEXTURE_BLEND},
                           false));

    ClickHeaderBox(Section(ID_TEXTURE));
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(Sent().m_texture.m_flags & CPropertyTexture::FLAG_SHOW, 0u);
    EXPECT_TRUE(first->properties.m_texture.GetShow());
    EXPECT_TRUE(second->properties.m_texture.GetShow());
    EXPECT_TRUE(AllEnabled({ID_TEXTURE_SAMPLE, ID_TEXTURE_COLOR, ID_TEXTURE_SCALE, ID_TEXTURE_ANGLE,
                            ID_TEXTURE_BLEND},
                           true));

    // a header event that leaves the show value as it is still sends
    wxCommandEvent unchanged(wxEVT_BUTTON, ID_TEXTURE);
    unchanged.SetEventObject(Section(ID_TEXTURE));
    Section(ID_TEXTURE)->GetEventHandler()->ProcessEvent(unchanged);
    // The repeated event toggles nothing: it sends a second record that carries the same show
    // value, still on.
    EXPECT_EQ(records.size(), 2u);
    EXPECT_TRUE(Sent().m_texture.GetShow());
}

TEST_F(CorridorPanelTest, TheWallBoxesChoicesAndColumns)
{
    CCorridorItem* first = AddCorridor(100);
    CCorridorItem* second = AddCorridor(300);
    first->properties.m_walls.m_outline.SetShow(true);
    second->properties.m_walls.m_outline.SetShow(false);
    for (CCorridorItem* corridor : {first, second}) {
        corridor->properties.m_walls.m_texture.SetShow(true);
        corridor->properties.m_walls.m_notchPosition = NOTCH_POSITION_OUTSIDE;
        corridor->properties.m_walls.m_notchShape = NOTCH_SHAPE_CIRCLE;
    }
    // The floor textures get a blend mode of their own, so that the later change to the wall
    // texture would be noticed if it reached the floor as well.
    first->properties.m_texture.SetBlendMode(BLEND_MODE_MULTIPLY);
    second->properties.m_texture.SetBlendMode(BLEND_MODE_MULTIPLY);
    Select({first, second});

    // a mixed outline show: undetermined, its colour disabled
    EXPECT_EQ(Box(ID_OUTLINE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(panel->FindWindow(ID_OUTLINE_COLOR)->IsEnabled());
    ClickBox(Box(ID_OUTLINE_SHOW));
    ASSERT_EQ(records.size(), 1u);
    // The state that a click gives an undetermined box is read back rather than assumed. The
    // corridor's outline and the colour field are then held against that state, whichever it is.
    const bool outline = Box(ID_OUTLINE_SHOW)->Get3StateValue() == wxCHK_CHECKED;
    EXPECT_EQ(second->properties.m_walls.m_outline.GetShow(), outline);
    EXPECT_EQ(panel->FindWindow(ID_OUTLINE_COLOR)->IsEnabled(), outline);

    // "Alpha" in the wall texture only
    Pick(ID_WALL_TEXTURE_BLEND, 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(Sent().m_walls.m_texture.m_flags & CPropertyTexture::FLAG_BLEND_MODE, 0u);
    EXPECT_EQ(first->properties.m_walls.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(second->properties.m_walls.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(first->properties.m_texture.GetBlendMode(), BLEND_MODE_MULTIPLY);

    // the stored position and shape; columns off and on, "Position" along with Size and Shape
    EXPECT_EQ(Choice(ID_COLUMN_POSITION)->GetSelection(), int(NOTCH_POSITION_OUTSIDE));
    EXPECT_EQ(Choice(ID_COLUMN_SHAPE)->GetSelection(), int(NOTCH_SHAPE_CIRCLE));
    // AddCorridor switched the columns on for both, so the box starts checked, this click turns
    // them off, and the one after turns them on again.
    ClickBox(Box(ID_COLUMNS_SHOW));
    EXPECT_FALSE(first->properties.m_walls.m_showNotches);
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_SHOW_NOTCHES, 0u);
    EXPECT_TRUE(AllEnabled({ID_COLUMN_SIZE, ID_COLUMN_POSITION, ID_COLUMN_SHAPE}, false));
    ClickBox(Box(ID_COLUMNS_SHOW));
    EXPECT_TRUE(second->properties.m_walls.m_showNotches);
    EXPECT_TRUE(AllEnabled({ID_COLUMN_SIZE, ID_COLUMN_POSITION, ID_COLUMN_SHAPE}, true));
    Pick(ID_COLUMN_POSITION, 1);
    EXPECT_EQ(second->properties.m_walls.m_notchPosition, NOTCH_POSITION_INSIDE);
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_NOTCH_POSITION, 0u);

    // differing positions select none
    first->properties.m_walls.m_notchPosition = NOTCH_POSITION_CENTER;
    // The position was changed in the item behind the panel's back, so the panel has to be given
    // the selection again before it can show the difference.
    Select({first, second});
    EXPECT_EQ(Choice(ID_COLUMN_POSITION)->GetSelection(), wxNOT_FOUND);

    // merge walls from a check box event of its id, though the panel offers no box
    const size_t count = records.size();
    ASSERT_FALSE(first->properties.m_mergeWalls);
    wxCommandEvent merge(wxEVT_CHECKBOX, ID_MERGE_WALLS);
    merge.SetInt(1);
    // With no control to click, the handler is called directly. The event carries only the id and
    // the value 1, which is what a check box event reports for checked.
    panel->OnMergeCheckboxClick(merge);
    ASSERT_EQ(records.size(), count + 1);
    EXPECT_NE(Sent().m_flags & CCorridorProperties::FLAG_MERGE_WALLS, 0u);
    EXPECT_TRUE(first->properties.m_mergeWalls);
    EXPECT_TRUE(second->properties.m_mergeWalls);
}

TEST_F(CorridorPanelTest, LockingDisablesEveryFieldAndUnlockingRestoresThemByTheRecord)
{
    CCorridorItem* corridor = AddCorridor(100);
    corridor->properties.m_name.SetName("Passage");
    Select({corridor});
    // the selection's record locked, as the frame hands it over for a locked corridor
    CCorridorProperties selected = panel->m_properties;
    // The last argument locks the panel. The corridor item itself is not locked, so what follows
    // depends on the panel's own state alone.
    properties->SetProperties(&selected, CTheme(), false, nullptr, true);
    ASSERT_TRUE(panel->m_bLocked);
    EXPECT_TRUE(AllEnabled({ID_OPACITY, ID_COLOR, ID_SIZE, ID_LIGHT_BLOCK, ID_TEXTURE_ANGLE, ID_TEXTURE_SAMPLE,
                            ID_WALL_COLOR, ID_WALL_SIZE, ID_OUTLINE_SHOW, ID_OUTLINE_COLOR, ID_WALL_TEXTURE_SHOW,
                            ID_WALL_TEXTURE_SCALE, ID_COLUMNS_SHOW, ID_COLUMN_SIZE, ID_COLUMN_POSITION,
                            ID_INNER_SPREAD, ID_OUTER_COLOR},
                           false));
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    CCorridorProperties refused;
    // An opacity unlike the default would give the preset something to change. The single check of
    // empty records below covers both attempts, this preset and the header click.
    refused.m_opacity = 11;
    properties->SetFromPreset(&refused, ITEM_CORRIDOR, false);
    ClickHeaderBox(Section(ID_INNER));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_CHECKED);

    // released: the head, the wall's row and boxes on; sections and boxes by their values
    CCorridorProperties record = panel->m_properties;
    // Unlocking must not simply enable everything. With the columns off in the new record, their
    // size, position and shape have to stay disabled while the Columns box itself becomes usable.
    record.m_walls.m_showNotches = false;
    record.m_opacity = 67;
    EXPECT_TRUE(panel->SetProperties(record, false, nullptr, false));
    EXPECT_FALSE(panel->m_bLocked);
    EXPECT_TRUE(AllEnabled({ID_OPACITY, ID_COLOR, ID_SIZE, ID_LIGHT_BLOCK, ID_WALL_COLOR, ID_WALL_SIZE,
                            ID_OUTLINE_SHOW, ID_WALL_TEXTURE_SHOW, ID_COLUMNS_SHOW, ID_TEXTURE_ANGLE,
                            ID_INNER_SPREAD},
                           true));
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "67%");
    EXPECT_TRUE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(AllEnabled({ID_COLUMN_SIZE, ID_COLUMN_POSITION, ID_COLUMN_SHAPE}, false)) << "columns off";
}

TEST_F(CorridorPanelTest, APresetForOneCorridorSetsEveryWordTheWallsIncluded)
{
    CCorridorItem* first = AddCorridor(100);
    CCorridorItem* second = AddCorridor(300);
    first->properties.m_name.SetName("Hall");
    second->properties.m_name.SetName("Gallery");

    Select({first});
    CCorridorProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_size = 64;
    preset.m_walls.m_size = 7;
    // a preset saved with some words cleared
    preset.m_flags &= ~(unsigned long long)CCorridorProperties::FLAG_MERGE_WALLS;
    // The preset's walls name only their size, and the wall texture and inner stroke name nothing.
    // For a single corridor, the sent record is nevertheless expected with all these words fully
    // set.
    preset.m_walls.m_flags = CWallProperties::FLAG_SIZE;
    preset.m_walls.m_texture.m_flags = 0;
    preset.m_innerStroke.m_flags = 0;
    // The last argument tells whether several corridors are selected. With false, the words are
    // filled up and the whole preset applies, apart from the name; with true, further down, only
    // the bits the preset brings along count.
    properties->SetFromPreset(&preset, ITEM_CORRIDOR, false);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(sent.back().code, kPresetCorridorCode);
    EXPECT_EQ(Sent().m_flags, CItemProperties::MAIN_FLAGS_RESET);
    EXPECT_EQ(Sent().m_walls.m_flags, CItemProperties::MAIN_FLAGS_RESET);
    EXPECT_EQ(Sent().m_walls.m_texture.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(Sent().m_innerStroke.m_flags, PROPERTY_FLAGS_RESET);
    // The width is blank for an ordinary selection, but a preset for one corridor shows it, and it
    // is applied too: the path goes from the default 30 to 64.
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "64 px");
    EXPECT_EQ(first->properties.m_name.GetName(), "Hall");
    EXPECT_EQ(first->properties.m_walls.m_size, 7);
    EXPECT_EQ(first->GetPathStartWidths(), std::vector<int>{64});

    // several: the preset's own words, the name bit clear
    Select({first, second});
    CCorridorProperties several;
    several.m_opacity = 55;
    // Only the opacity is marked, so 55 reaches the corridors while the walls' word stays 0. The
    // name bit has to be clear, or both corridors would end up with the preset's name.
    several.m_flags = CCorridorProperties::FLAG_OPACITY;
    several.m_walls.m_flags = 0;
    properties->SetFromPreset(&several, ITEM_CORRIDOR, true);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Sent().m_walls.m_flags, 0u);
    EXPECT_EQ(Sent().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(second->properties.m_opacity, 55);
    EXPECT_EQ(second->properties.m_name.GetName(), "Gallery");
}

TEST_F(CorridorPanelTest, EachPickerWritesItsOwnTexture)
{
    const wxString sets = m_folder + "/textures/Art";
    for (const char* category : {"Alpha", "Beta"}) {
        // Creates the parent folders as well, which the full flag allows. Both categories receive
        // the same three files, so a texture's name alone does not say which category it came
        // from, and the test compares the category too.
        wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* name : {"Grass", "Rock", "Sand"})
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/" + wxString(name) + ".png",
                       sets + "/" + category + "/" + name + ".png");
    }
    CTileImageList library;
    for (const char* category : {"Alpha", "Beta"})
        library.AddTileFolder(sets + "/" + category);
    // The contents are exchanged inside the frame's own list, whose address stays the same, so
    // whoever already holds a pointer to it sees the two new categories.
    frame->GetTextureImageList()->Swap(library);
    CTileImageList* textures = frame->GetTextureImageList();

    CCorridorItem* corridor = AddCorridor(100);
    corridor->properties.m_walls.m_texture.SetShow(true);
    Select({corridor});
    const CPropertyTexture floor = corridor->properties.m_texture;

    ClickOn(Control<CTextureSample>(panel, ID_WALL_TEXTURE_SAMPLE));
    PumpFor(30);
    EXPECT_EQ(panel->GetWallTexturePicker()->GetShowCount(), 1);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 0);
    // The first argument is the texture's index and the second the category's. The expected names
    // are looked up in the library with the same indices, so the test does not depend on the order
    // in which a folder's files are read.
    panel->GetWallTexturePicker()->ChooseTexture(2, 1);
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(corridor->properties.m_walls.m_texture.GetTextureName(), textures->GetNameFromIndex(2, 1, 0));
    EXPECT_EQ(corridor->properties.m_walls.m_texture.GetCategoryName(), textures->GetCategoryFromIndex(1, 0));
    EXPECT_EQ(Control<CTextureSample>(panel, ID_WALL_TEXTURE_SAMPLE)->GetCurrentTexture(), 2);
    // The floor texture is compared as a whole with the copy taken before the click, so a write to
    // any property covered by its comparison would show. The same is done for the wall below.
    EXPECT_TRUE(corridor->properties.m_texture == floor);

    const CPropertyTexture wall = corridor->properties.m_walls.m_texture;
    // The floor's picker is told the choice without having been opened: its sample was not
    // clicked. The result must still go to the floor texture alone.
    panel->GetTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(corridor->properties.m_texture.GetTextureName(), textures->GetNameFromIndex(1, 0, 0));
    EXPECT_TRUE(corridor->properties.m_walls.m_texture == wall);
}

} // namespace
