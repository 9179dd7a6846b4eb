// The water panel in the frame's properties window on a map with lakes, driven as a user does:
// the shoreline's type and its rows, the shore edge's own outline edited through a copy, the
// range check with its unit-less and decimal fields, the four sections that keep one of them on,
// the two texture pickers, presets and the lock, with the results read from the lakes.
#include <wx/filefn.h>
#include <wx/filename.h>

#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "items/art/TileImageList.h"
#include "controls/LineStyleCombo.h"
#include "controls/SliderFrame.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/overland/LakeItem.h"
#include "panels/overland/LakePropPanel.h"

using namespace Gdiplus;

namespace {

// These values have to match the ids the panel gives its controls, since every lookup below goes
// through FindWindow. A wrong number yields null or drives a different row. The block 11000 to
// 11049 has no gaps, as the first test checks; numbers without a name here, such as 11001, are
// simply not addressed by name in these tests.
enum : int {
    ID_SAVE = 11000,
    ID_NAME = 11002,
    ID_OUTLINE = 11003,
    ID_OUTLINE_COLOR = 11005,
    ID_OUTLINE_STYLE = 11007,
    ID_OUTLINE_SIZE = 11009,
    ID_OUTLINE_OPACITY = 11011,
    ID_SHORELINE = 11012,
    ID_SHORE_TYPE_LABEL = 11013,
    ID_SHORE_TYPE = 11014,
    ID_SHORE_COLOR = 11016,
    ID_SHORE_REACH = 11018,
    ID_SHORE_SCALE_LABEL = 11019,
    ID_SHORE_SCALE = 11020,
    ID_SHORE_OPACITY = 11022,
    ID_SHORE_LEVELS_LABEL = 11023,
    ID_SHORE_LEVELS = 11024,
    ID_SKETCH_LABEL = 11025,
    ID_SKETCH_SAMPLE = 11026,
    ID_LINE_OPTIONS = 11027,
    ID_LINE_STYLE = 11028,
    ID_LINE_SIZE = 11029,
    ID_PROG_FADE = 11030,
    ID_PROG_DASH = 11031,
    ID_TEXTURE = 11032,
    ID_TEXTURE_SAMPLE = 11034,
    ID_TEXTURE_ANGLE = 11038,
    ID_TEXTURE_SCALE = 11040,
    ID_TEXTURE_OPACITY = 11042,
    ID_TEXTURE_BLEND = 11044,
    ID_FILL = 11045,
    ID_FILL_COLOR = 11047,
    ID_FILL_OPACITY = 11049
};

// The code a sent lake record carries. When a preset is applied, bit 30 is set as well: 1 << 30 |
// 5 is 1073741829, because the shift binds tighter than the or.
constexpr int kWaterCode = 5;
// Built from UTF-8 bytes explicitly, so the comparison text does not depend on the locale's
// encoding.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");
using E = CPropertyEdge;
using O = CPropertyOutline;

// Tests change lakes directly, select them, drive the panel's controls, and then compare three
// places: the panel's own copy (panel->m_properties), the last record sent (Sent()) and the lake's
// stored properties. A typed number reaches the first at once and the other two after the timer
// has fired.
class LakePanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the properties window used below comes from
        // it. A fatal assertion inside it leaves that function alone, so the check that follows
        // keeps a failed set-up from going on to a null window.
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetLakePanel();
    }
    // Copies a record under its real type, so that the lake's own members are not sliced off and
    // Sent() can read them later. A record of another kind gives null.
    std::shared_ptr<CItemProperties> CopyOfKind(CItemProperties* record) override
    {
        if (auto* lake = dynamic_cast<CLakeProperties*>(record))
            return std::make_shared<CLakeProperties>(*lake);
        return nullptr;
    }

    // A lake with its shoreline and texture on, an outline shoreline of 3 levels.
    CLakeItem* AddLake(float y)
    {
        // The cast is unchecked and relies on ITEM_WATER producing a CLakeItem. The lake is 80
        // high, so two of them at y 100 and 300 cover 100 to 180 and 300 to 380 and do not
        // overlap.
        auto* lake = static_cast<CLakeItem*>(Add(ITEM_WATER, RectF(100, y, 200, 80)));
        CPropertyEdge& edge = lake->properties.m_shoreEdge;
        edge.SetShow(true);
        edge.SetType(EDGE_TYPE_OUTLINE);
        // Later tests count on these numbers: level 3 is the shared value that stays visible for
        // two lakes, and reach 20 is what the first lake must still have after a preset that
        // leaves the reach out.
        edge.SetLevel(3);
        edge.SetReach(20);
        // Progressive dash disables the line style row, so it starts off; otherwise the row would
        // stay grey even for an outline shoreline.
        edge.SetProgDash(false);
        lake->properties.m_texture.SetShow(true);
        return lake;
    }
    // Goes beyond the base selection by opening the four sections, because the rows of a collapsed
    // section cannot be clicked or typed into.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_OUTLINE, ID_SHORELINE, ID_TEXTURE, ID_FILL})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Runs after the paint lock has gone out of scope. Opening sections changes the height of
        // the content, so the layout and the scrollable size are brought up to date before
        // simulated clicks depend on control positions.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    bool Enabled(int id) { return panel->FindWindow(id)->IsEnabled(); }
    // Replaces the typing pause: the timer's Notify is called directly instead of waiting for it.
    // The assertion makes a test fail when an edit has not scheduled a send, which a plain Notify
    // would hide.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Chooses an entry as a user would. SetSelection raises no event of its own, so the matching
    // one is built by hand and processed by the control. An unknown id ends in the assertion,
    // since casting a null window gives null.
    void Pick(int id, int entry)
    {
        wxWindow* window = panel->FindWindow(id);
        auto* items = dynamic_cast<wxItemContainerImmutable*>(window);
        ASSERT_NE(items, nullptr);
        items->SetSelection(entry);
        // The line style control reports its choice as a combo box and the others as a wxChoice;
        // with the wrong event type the panel's handler would not be reached.
        const bool combo = dynamic_cast<CLineStyleCombo*>(window) != nullptr;
        wxCommandEvent event(combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(entry);
        window->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // Read this for the flag bits that travelled with the last send; read lake->properties for
    // what was actually stored.
    const CLakeProperties& Sent() const { return Last<CLakeProperties>(); }
    // The frame's texture library: two sets of three textures.
    void UseTextureLibrary()
    {
        // Both sets receive the same three shipped pictures, so equal names exist under Alpha and
        // Beta and a texture is identified only by name and category together.
        const wxString sets = m_folder + "/textures/Art";
        CTileImageList library;
        for (const char* category : {"Alpha", "Beta"}) {
            // The full flag creates missing parent folders too and accepts a folder that is
            // already there.
            wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            for (const char* name : {"Grass", "Rock", "Sand"})
                wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/" + wxString(name) + ".png",
                           sets + "/" + category + "/" + name + ".png");
            library.AddTileFolder(sets + "/" + category);
        }
        // The list is completed locally and then swapped into the list object the frame already
        // has, so the frame's pointer to it does not change.
        frame->GetTextureImageList()->Swap(library);
    }

    CLakePropPanel* panel = nullptr;
};

// Uses a second panel next to the frame's own, since that one could already have been filled by a
// selection. The Field and Section helpers search the fixture's panel, so the lookups here go
// through fresh instead.
TEST_F(LakePanelTest, ANewPanelHoldsEveryIdOfItsBlockAndShowsNothingYet)
{
    auto* fresh = new CLakePropPanel();
    fresh->SetImageLists(panel->m_texturePreviews, panel->m_textureImageList);
    // The panel's id 10999 lies just below its children's block, so FindWindow cannot confuse the
    // panel with a control.
    ASSERT_TRUE(fresh->Create(properties, 10999));
    for (int id = 11000; id <= 11049; ++id)
        EXPECT_NE(fresh->FindWindow(id), nullptr) << id;
    // The preview is found through the core, not by a number of the block.
    EXPECT_EQ(fresh->GetCore().preview->GetId(), int(wxID_STATIC));

    // One row per number field. The levels have no unit, which later shows in their text and in
    // the range message. Most ranges start at 1, but the angle starts at 0 and the texture scale
    // at 10.
    const struct {
        int id;
        int min;
        int max;
        const char* units;
    } numbers[] = {{ID_OUTLINE_SIZE, 1, 10, "px"},     {ID_OUTLINE_OPACITY, 1, 100, "%"},
                   {ID_SHORE_REACH, 1, 300, "px"},      {ID_SHORE_SCALE, 1, 200, "%"},
                   {ID_SHORE_OPACITY, 1, 100, "%"},     {ID_SHORE_LEVELS, 1, 10, ""},
                   {ID_LINE_SIZE, 1, 10, "px"},         {ID_TEXTURE_ANGLE, 0, 360, "\xC2\xB0"},
                   {ID_TEXTURE_SCALE, 10, 200, "%"},    {ID_TEXTURE_OPACITY, 1, 100, "%"},
                   {ID_FILL_OPACITY, 1, 100, "%"}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.id);
        auto* field = dynamic_cast<wxComboSlider*>(fresh->FindWindow(n.id));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMin(), n.min);
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMax(), n.max);
        EXPECT_EQ(field->GetUnits(), wxString::FromUTF8(n.units));
        // Blank, not the minimum: without a record there is no value to show, yet the field is
        // enabled.
        EXPECT_EQ(field->GetValue(), "");
        EXPECT_TRUE(field->IsEnabled());
    }
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(fresh->FindWindow(ID_NAME))->GetValue(), "");
    for (int id : {ID_OUTLINE, ID_SHORELINE, ID_TEXTURE, ID_FILL})
        EXPECT_EQ(dynamic_cast<wxCollapsibleSleak*>(fresh->FindWindow(id))->GetCheckState(), wxCHK_UNCHECKED) << id;
    auto* type = dynamic_cast<wxChoice*>(fresh->FindWindow(ID_SHORE_TYPE));
    ASSERT_EQ(type->GetCount(), 5u);
    // Later tests hand an EDGE_TYPE_ value to Pick as the entry's index, so the order of these
    // entries has to agree with that enum. Inserting or sorting entries without changing the enum
    // would store the wrong type.
    const char* const types[] = {"Outline", "Shade", "Shadeline", "Sketch", "Stroke"};
    for (unsigned int i = 0; i < 5; ++i)
        EXPECT_EQ(type->GetString(i), types[i]);
    EXPECT_EQ(type->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dynamic_cast<wxChoice*>(fresh->FindWindow(ID_TEXTURE_BLEND))->GetSelection(), wxNOT_FOUND);
    // Unlike the two choices above, which start with no selection, the style combos start on their
    // first entry.
    for (int id : {ID_OUTLINE_STYLE, ID_LINE_STYLE}) {
        auto* combo = dynamic_cast<CLineStyleCombo*>(fresh->FindWindow(id));
        ASSERT_EQ(combo->GetCount(), 5u) << id;
        EXPECT_EQ(combo->GetString(4), "-..-..-");
        EXPECT_EQ(combo->GetSelection(), 0) << id;
    }
    // Get3StateValue keeps undetermined apart from unchecked, which a plain boolean could not.
    for (int id : {ID_PROG_FADE, ID_PROG_DASH})
        EXPECT_EQ(dynamic_cast<wxCheckBox*>(fresh->FindWindow(id))->Get3StateValue(), wxCHK_UNCHECKED) << id;
    EXPECT_EQ(fresh->FindWindow(ID_LINE_OPTIONS)->GetLabel(), "Line Options");
    EXPECT_EQ(fresh->FindWindow(ID_SHORE_LEVELS_LABEL)->GetLabel(), "Levels");
    EXPECT_EQ(fresh->FindWindow(ID_SHORE_TYPE_LABEL)->GetLabel(), "Type");
    // a picker of its own for each sample, both hidden
    ASSERT_NE(fresh->GetTexturePicker(), nullptr);
    ASSERT_NE(fresh->GetSketchPicker(), nullptr);
    EXPECT_NE(fresh->GetTexturePicker(), fresh->GetSketchPicker());
    EXPECT_FALSE(fresh->GetTexturePicker()->IsShown());
    EXPECT_FALSE(fresh->GetSketchPicker()->IsShown());
    EXPECT_EQ(fresh->GetSketchPicker()->GetId(), 15199);

    // collapsing spares the undetermined Texture
    for (int id : {ID_OUTLINE, ID_SHORELINE, ID_TEXTURE, ID_FILL})
        dynamic_cast<wxCollapsibleSleak*>(fresh->FindWindow(id))->Collapse(false);
    // The sections were opened just before, so one found closed below was closed by
    // CollapseNotShown. An unchecked section such as the fill closes, while an undetermined one
    // stays open because some selected lake may have it on.
    dynamic_cast<wxCollapsibleSleak*>(fresh->FindWindow(ID_TEXTURE))->SetCheckState(wxCHK_UNDETERMINED);
    fresh->CollapseNotShown();
    for (int id : {ID_OUTLINE, ID_SHORELINE, ID_TEXTURE, ID_FILL})
        EXPECT_EQ(dynamic_cast<wxCollapsibleSleak*>(fresh->FindWindow(id))->IsCollapsed(), id != ID_TEXTURE) << id;
    // The panel is a child of the shared properties window and would stay there for the rest of
    // the test without this.
    fresh->Destroy();
}

// Follows a number through its stages: typing stores it in the panel's copy, the timer sends it,
// and leaving the field formats it and enforces the range.
TEST_F(LakePanelTest, LevelsReachAndAngleOnTypingAndLeaving)
{
    CLakeItem* lake = AddLake(100);
    // Set before the selection, so the panel loads it. It has three decimals while the field shows
    // two, which makes any rewrite from the displayed text visible further down.
    lake->properties.m_texture.SetAngle(12.345);
    Select({lake});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    MaybeScreenshot("lake-panel");

    // the levels' slider writes the number and one blank
    wxSlider* slider = Field(ID_SHORE_LEVELS)->GetSliderPopup()->GetSlider();
    // SetValue moves the thumb without raising an event, so the scroll event of a drag is sent by
    // hand.
    slider->SetValue(4);
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 4, wxHORIZONTAL);
    scroll.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(scroll);
    PumpQueued();
    // The slider writes the number, a blank and then the unit, which is empty here. A level loaded
    // from a record has no such blank: another test reads "3".
    EXPECT_EQ(Field(ID_SHORE_LEVELS)->GetValue(), "4 ");
    FireTimer();
    EXPECT_EQ(lake->properties.m_shoreEdge.GetLevel(), 4);

    // 250 typed key by key: 2, 25 and 250 stored, one send after the pause
    sent.clear();
    TypeInto(Field(ID_SHORE_REACH), "2");
    EXPECT_EQ(panel->m_properties.m_shoreEdge.GetReach(), 2);
    // Raw key strokes append to the text, which TypeInto left at "2", so the values go 2, 25, 250.
    // Calling TypeInto again would replace the text instead.
    wxUIActionSimulator keys;
    keys.Char('5');
    user::Settle(5);
    EXPECT_EQ(panel->m_properties.m_shoreEdge.GetReach(), 25);
    keys.Char('0');
    user::Settle(5);
    EXPECT_EQ(panel->m_properties.m_shoreEdge.GetReach(), 250);
    // None of the three keys has sent anything; the single Notify below delivers the final 250 and
    // not the values on the way.
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kWaterCode);
    EXPECT_EQ(lake->properties.m_shoreEdge.GetReach(), 250);
    user::Tab();
    EXPECT_EQ(Field(ID_SHORE_REACH)->GetValue(), "250 px");
    // Leaving adds the unit to the text but must not send the same value a second time.
    EXPECT_EQ(sent.size(), 1u);

    // an angle shown with two decimals and tabbed through stays exactly as it was
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35" + kDegree);
    sent.clear();
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    EXPECT_TRUE(sent.empty());
    // Had leaving the field stored its text, the angle would now be 12.35.
    EXPECT_DOUBLE_EQ(lake->properties.m_texture.GetAngle(), 12.345);

    // The range rule in numbers: 0 levels lies below 1 and becomes 1, an angle of 400 becomes 360,
    // and a line size of 11 becomes 10. "nan" is not treated as out of range: it is taken as 0
    // without a message.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;   // empty: no message
    } cases[] = {
        {ID_SHORE_LEVELS, "0", "1", "1 and 10"},
        {ID_TEXTURE_ANGLE, "400", "360.00\xC2\xB0", "0\xC2\xB0 and 360\xC2\xB0"},
        {ID_TEXTURE_ANGLE, "45", "45.00\xC2\xB0", ""},
        {ID_TEXTURE_ANGLE, "nan", "0.00\xC2\xB0", ""},
        {ID_LINE_SIZE, "11", "10 px", "1 px and 10 px"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        // A new collector for each case, so a count of one message belongs to that case alone.
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        if (*c.bounds == '\0') {
            EXPECT_TRUE(boxes.messages.empty());
            // A value within range still waits for the timer after the field is left. A corrected
            // one has already been sent by then, which is why the other branch does not fire it.
            FireTimer();
        } else {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], wxString("A value between ") + wxString::FromUTF8(c.bounds) +
                                             " is required. Replaced with closest value.");
        }
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(sent.size(), 1u);
    }
    EXPECT_EQ(lake->properties.m_shoreEdge.GetLevel(), 1);
    // The last record comes from the line size case, and it still carries the level's bit.
    EXPECT_NE(Sent().m_shoreEdge.m_flags & E::FLAG_LEVEL, 0u);
    EXPECT_DOUBLE_EQ(lake->properties.m_texture.GetAngle(), 0);
    // The line size row edits the outline inside the shore edge, not the lake's m_outline.
    EXPECT_EQ(lake->properties.m_shoreEdge.GetOutline().GetSize(), 10);
}

// A row is usable only when the shoreline is shown, the type uses it and, for the line style,
// progressive dash is off. The cases below vary the type first and the dash afterwards.
TEST_F(LakePanelTest, TheShorelineTypeDecidesItsRows)
{
    CLakeItem* lake = AddLake(100);
    Select({lake});
    // The enabled groups per type. Shade, for example, has levels but neither sketch rows nor line
    // options, while Sketch has just its scale and texture. The lake starts as an outline, so the
    // first pick is a real change.
    const struct {
        int type;
        bool levels;
        bool sketch;
        bool lineOptions;
    } rows[] = {{EDGE_TYPE_SKETCH, false, true, false},
                {EDGE_TYPE_STROKE, false, false, false},
                {EDGE_TYPE_SHADE, true, false, false},
                {EDGE_TYPE_OUTLINE, true, false, true},
                {EDGE_TYPE_SHADELINE, true, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        sent.clear();
        Pick(ID_SHORE_TYPE, row.type);
        // A choice is sent at once, with no timer involved, unlike a typed number.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(int(lake->properties.m_shoreEdge.GetType()), row.type);
        EXPECT_NE(Sent().m_shoreEdge.m_flags & E::FLAG_TYPE, 0u);
        // These four rows belong to every type.
        for (int id : {ID_SHORE_TYPE, ID_SHORE_COLOR, ID_SHORE_REACH, ID_SHORE_OPACITY})
            EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(Enabled(ID_SHORE_LEVELS), row.levels);
        EXPECT_EQ(Enabled(ID_SHORE_LEVELS_LABEL), row.levels);
        EXPECT_EQ(Enabled(ID_SHORE_SCALE), row.sketch);
        EXPECT_EQ(Enabled(ID_SHORE_SCALE_LABEL), row.sketch);
        EXPECT_EQ(Enabled(ID_SKETCH_SAMPLE), row.sketch);
        EXPECT_EQ(Enabled(ID_SKETCH_LABEL), row.sketch);
        // The line style can follow the type here because AddLake switched progressive dash off.
        for (int id : {ID_LINE_SIZE, ID_LINE_STYLE, ID_PROG_FADE, ID_PROG_DASH})
            EXPECT_EQ(Enabled(id), row.lineOptions) << id;
    }

    // progressive dash takes the line style away at once and gives it back
    sent.clear();
    ClickOn(Control<wxCheckBox>(panel, ID_PROG_DASH));
    PumpFor(20);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(lake->properties.m_shoreEdge.GetProgDash());
    EXPECT_NE(Sent().m_shoreEdge.m_flags & E::FLAG_PROG_DASH, 0u);
    EXPECT_FALSE(Enabled(ID_LINE_STYLE));
    EXPECT_TRUE(Enabled(ID_LINE_SIZE));
    // a reload and a type change keep it away
    Select({lake});
    EXPECT_FALSE(Enabled(ID_LINE_STYLE));
    // The lake was a shadeline, and both that type and an outline use the line options. What keeps
    // the style disabled after this change is therefore the dash.
    Pick(ID_SHORE_TYPE, EDGE_TYPE_OUTLINE);
    EXPECT_FALSE(Enabled(ID_LINE_STYLE));
    ClickOn(Control<wxCheckBox>(panel, ID_PROG_DASH));
    PumpFor(20);
    EXPECT_FALSE(lake->properties.m_shoreEdge.GetProgDash());
    EXPECT_TRUE(Enabled(ID_LINE_STYLE));

    // differing types: no row chosen, the rows follow the panel's copy (the first lake's)
    CLakeItem* other = AddLake(300);
    other->properties.m_shoreEdge.SetType(EDGE_TYPE_SKETCH);
    Select({lake, other});
    EXPECT_EQ(Control<wxChoice>(panel, ID_SHORE_TYPE)->GetSelection(), wxNOT_FOUND);
    // The type is read from the panel's copy and not written out. With an outline there, the
    // levels are on and the sketch sample is off; with a sketch it is the other way round,
    // although the choice itself shows no entry.
    EXPECT_EQ(Enabled(ID_SHORE_LEVELS), panel->m_properties.m_shoreEdge.GetType() != EDGE_TYPE_SKETCH);
    EXPECT_EQ(Enabled(ID_SKETCH_SAMPLE), panel->m_properties.m_shoreEdge.GetType() == EDGE_TYPE_SKETCH);
}

TEST_F(LakePanelTest, DifferingShoresShowBlankAndTheShoreOpacityGoesThroughTheEdgesOutline)
{
    CLakeItem* first = AddLake(100);
    CLakeItem* second = AddLake(300);
    second->properties.m_shoreEdge.SetReach(60);
    for (auto [lake, opacity] : {std::pair{first, 30}, std::pair{second, 70}}) {
        // GetOutline's result is held as a separate copy, so a change to it reaches the edge only
        // through SetOutline. Leaving that call out would lose the new opacity.
        O outline = lake->properties.m_shoreEdge.GetOutline();
        outline.SetOpacity(opacity);
        lake->properties.m_shoreEdge.SetOutline(outline);
    }
    // Taken after the lakes have been prepared, since the undo below has to come back to a reach
    // of 60 for the second one.
    Baseline();
    Select({first, second});
    EXPECT_EQ(Field(ID_SHORE_REACH)->GetValue(), "");
    EXPECT_EQ(Field(ID_SHORE_OPACITY)->GetValue(), "");
    // Reach (20 and 60) and opacity (30 and 70) differ and are blank; the level is 3 in both lakes
    // and is shown without a unit.
    EXPECT_EQ(Field(ID_SHORE_LEVELS)->GetValue(), "3");

    TypeInto(Field(ID_SHORE_REACH), "40");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(first->properties.m_shoreEdge.GetReach(), 40);
    EXPECT_EQ(second->properties.m_shoreEdge.GetReach(), 40);
    // Editing the reach must not spread the panel's single opacity value to a lake whose own one
    // differs.
    EXPECT_EQ(second->properties.m_shoreEdge.GetOutline().GetOpacity(), 70);
    doc->DocVarsUndo();
    // One undo has taken back the change to both lakes, and the step that comes next is the one
    // before it.
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Map") << "one step";
    EXPECT_EQ(second->properties.m_shoreEdge.GetReach(), 60);

    // the opacity sets the edge outline's bit 0x8 and leaves the edge's own word as it was
    Select({first, second});
    // Both words are noted before the edit, so the comparison below shows exactly which bit was
    // added.
    const unsigned int edgeWord = panel->m_properties.m_shoreEdge.m_flags;
    const unsigned int outlineWord = panel->m_properties.m_shoreEdge.GetOutline().m_flags;
    // Opacities of 30 and 70 differ, so the merged record has this bit clear, and the edit is what
    // must set it.
    ASSERT_EQ(outlineWord & O::FLAG_OPACITY, 0u);
    sent.clear();
    TypeInto(Field(ID_SHORE_OPACITY), "55");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    // The edge's own word says nothing about a change within its outline. Code that decides from
    // m_shoreEdge.m_flags alone would overlook the new opacity; the nested word has to be read
    // too.
    EXPECT_EQ(Sent().m_shoreEdge.m_flags, edgeWord);
    EXPECT_EQ(Sent().m_shoreEdge.GetOutline().m_flags, outlineWord | O::FLAG_OPACITY);
    EXPECT_EQ(first->properties.m_shoreEdge.GetOutline().GetOpacity(), 55);
    EXPECT_EQ(second->properties.m_shoreEdge.GetOutline().GetOpacity(), 55);
    EXPECT_EQ(second->properties.m_shoreEdge.GetReach(), 60);

    // the line style likewise, at once
    Pick(ID_LINE_STYLE, 4);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Sent().m_shoreEdge.m_flags, edgeWord);
    EXPECT_EQ(second->properties.m_shoreEdge.GetOutline().GetStyle(), OutlineStyle(4));
}

// With outline and texture off, the shoreline and the fill are the two sections left on. That
// allows the shoreline to be switched off once freely, and makes it the last one after the fill is
// gone.
TEST_F(LakePanelTest, TheShorelineHeaderSwitchesEveryRowAndIsKeptWhenLast)
{
    CLakeItem* lake = AddLake(100);
    lake->properties.m_shoreEdge.SetType(EDGE_TYPE_SKETCH);
    lake->properties.m_texture.SetShow(false);
    lake->properties.m_outline.SetShow(false);
    Select({lake});
    // The fill is never set here, so this confirms the starting state on which the counting of
    // sections rests.
    ASSERT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);

    ClickHeaderBox(Section(ID_SHORELINE));
    ASSERT_EQ(Section(ID_SHORELINE)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(lake->properties.m_shoreEdge.GetShow());
    for (int id : {ID_SHORE_TYPE, ID_SHORE_COLOR, ID_SHORE_REACH, ID_SHORE_OPACITY, ID_SHORE_LEVELS, ID_SHORE_SCALE,
                   ID_SKETCH_SAMPLE, ID_LINE_OPTIONS, ID_LINE_SIZE, ID_PROG_FADE, ID_PROG_DASH})
        EXPECT_FALSE(Enabled(id)) << id;
    ClickHeaderBox(Section(ID_SHORELINE));
    ASSERT_EQ(sent.size(), 2u);
    // Switching the section on again brings back the rows of the sketch type, not every row that
    // was disabled: levels and line size remain off.
    EXPECT_TRUE(Enabled(ID_SHORE_REACH));
    EXPECT_TRUE(Enabled(ID_SKETCH_SAMPLE));
    EXPECT_FALSE(Enabled(ID_SHORE_LEVELS));
    EXPECT_FALSE(Enabled(ID_LINE_SIZE));

    // with the fill off too, the shoreline is the last one on: checked again, sent unchanged
    ClickHeaderBox(Section(ID_FILL));
    ASSERT_EQ(sent.size(), 3u);
    ClickHeaderBox(Section(ID_SHORELINE));
    EXPECT_EQ(Section(ID_SHORELINE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 4u);
    // The refused click still produces a send, so the record must already have its show switched
    // back on when it leaves the panel.
    EXPECT_TRUE(Sent().m_shoreEdge.GetShow());
    EXPECT_TRUE(lake->properties.m_shoreEdge.GetShow());
    EXPECT_TRUE(Enabled(ID_SKETCH_SAMPLE)) << "the sketch rows stay as the type has them";
    EXPECT_FALSE(Enabled(ID_LINE_SIZE));

    // locked: every row and header box off, Save Preset on; unlocked: the type's rows again
    panel->SetProperties(panel->m_properties, nullptr, true);
    for (int id : {ID_NAME, ID_SHORE_TYPE, ID_SHORE_REACH, ID_SKETCH_SAMPLE, ID_OUTLINE_STYLE, ID_TEXTURE_ANGLE,
                   ID_FILL_COLOR})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_SAVE));
    panel->SetProperties(panel->m_properties, nullptr, false);
    EXPECT_TRUE(Enabled(ID_SKETCH_SAMPLE));
    EXPECT_TRUE(Enabled(ID_SHORE_REACH));
    EXPECT_FALSE(Enabled(ID_SHORE_LEVELS));
}

// The Sketch picker writes the image name and category of the shore edge, the Texture picker the
// name and category of the fill texture. Each step also checks that the other side kept its value.
TEST_F(LakePanelTest, EachPickerWritesItsOwnFields)
{
    UseTextureLibrary();
    CTileImageList* textures = frame->GetTextureImageList();
    CLakeItem* lake = AddLake(100);
    lake->properties.m_shoreEdge.SetType(EDGE_TYPE_SKETCH);
    Select({lake});
    // Opens the picker by a real click; the show counts prove that the sample opened its own
    // picker and not the other one.
    ClickOn(Control<CTextureSample>(panel, ID_SKETCH_SAMPLE));
    PumpFor(30);
    EXPECT_EQ(panel->GetSketchPicker()->GetShowCount(), 1);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 0);

    // Held as a copy, because a reference would follow any wrong write and the comparison below
    // could not fail.
    const CPropertyTexture texture = lake->properties.m_texture;
    panel->GetSketchPicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const unsigned int image = E::FLAG_IMAGE_NAME | E::FLAG_IMAGE_CAT;
    // Compared with the whole mask: testing for non-zero would pass with just one of the two bits,
    // and a name without its category is ambiguous in this library.
    EXPECT_EQ(Sent().m_shoreEdge.m_flags & image, image);
    const wxString sketchName = lake->properties.m_shoreEdge.GetImageName();
    EXPECT_EQ(sketchName, textures->GetNameFromIndex(1, 0, 0));
    EXPECT_EQ(lake->properties.m_shoreEdge.GetImageCat(), textures->GetCategoryFromIndex(0, 0));
    EXPECT_EQ(Control<CTextureSample>(panel, ID_SKETCH_SAMPLE)->GetCurrentTexture(), 1);
    EXPECT_EQ(lake->properties.m_texture.GetTextureName(), texture.GetTextureName());

    // a pick in the Sketch picker while the shoreline is off still stores and sends
    ClickHeaderBox(Section(ID_SHORELINE));
    ASSERT_FALSE(Enabled(ID_SKETCH_SAMPLE));
    sent.clear();
    // Picks entry 0 after the earlier entry 1, so a store that did not happen would leave the old
    // name and be noticed.
    panel->GetSketchPicker()->ChooseTexture(0, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(lake->properties.m_shoreEdge.GetImageName(), textures->GetNameFromIndex(0, 0, 0));

    // the Texture picker writes the texture only
    const wxString edgeImage = lake->properties.m_shoreEdge.GetImageName();
    panel->GetTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 2u);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    EXPECT_EQ(Sent().m_texture.m_flags & bits, bits);
    EXPECT_EQ(lake->properties.m_texture.GetTextureName(), textures->GetNameFromIndex(1, 0, 0));
    EXPECT_EQ(lake->properties.m_shoreEdge.GetImageName(), edgeImage);
}

// The flag of SetFromPreset says whether several lakes are selected. For several, the preset's
// bits decide which fields are applied; for one, the bits are set after the copying, with the
// edge's nested outline as the exception.
TEST_F(LakePanelTest, PresetsForSeveralKeepTheirFlagsAndForOneSetTheRecordsWords)
{
    CLakeItem* first = AddLake(100);
    CLakeItem* second = AddLake(300);
    second->properties.m_shoreEdge.SetReach(60);
    for (auto [lake, opacity] : {std::pair{first, 30}, std::pair{second, 70}}) {
        O outline = lake->properties.m_shoreEdge.GetOutline();
        outline.SetOpacity(opacity);
        lake->properties.m_shoreEdge.SetOutline(outline);
    }
    Select({first, second});

    CLakeProperties preset;
    preset.m_name.SetName("Preset");
    preset.m_shoreEdge.SetReach(90);
    // Cleared after the setter, so nothing the setter does to the flags can bring the bit back.
    // The preset then holds a reach of 90 that it does not offer.
    preset.m_shoreEdge.m_flags &= ~E::FLAG_REACH;
    preset.m_fill.SetOpacity(45);
    sent.clear();
    properties->SetFromPreset(&preset, ITEM_WATER, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1 << 30 | kWaterCode);
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 45);
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 45);
    EXPECT_EQ(first->properties.m_shoreEdge.GetReach(), 20) << "the bit the preset lacks keeps each one's";
    EXPECT_EQ(second->properties.m_shoreEdge.GetReach(), 60);
    EXPECT_NE(first->properties.m_name.GetName(), "Preset");

    // one lake: every word of the record's reset, but the shore edge's own outline keeps the
    // preset's word
    Select({second});
    // Read before the preset is applied, to have the lake's own value for the comparison
    // afterwards.
    const int opacity = second->properties.m_shoreEdge.GetOutline().GetOpacity();
    CLakeProperties single;
    single.m_shoreEdge.SetReach(90);
    single.m_shoreEdge.m_flags &= ~E::FLAG_REACH;
    O outline = single.m_shoreEdge.GetOutline();
    outline.SetOpacity(5);
    // The bit is cleared on the copy before SetOutline puts it into the edge, so the preset holds
    // an opacity of 5 marked as not carried.
    outline.m_flags &= ~O::FLAG_OPACITY;
    single.m_shoreEdge.SetOutline(outline);
    properties->SetFromPreset(&single, ITEM_WATER, false);
    EXPECT_NE(single.m_shoreEdge.m_flags & E::FLAG_REACH, 0u) << "the preset's own flags are reset";
    EXPECT_EQ(second->properties.m_shoreEdge.GetReach(), 60) << "not copied, then applied as the lake's own";
    EXPECT_EQ(second->properties.m_shoreEdge.GetOutline().GetOpacity(), opacity);
    // Guards the line above: if the lake's opacity were 5 already, an equal value would prove
    // nothing.
    EXPECT_NE(opacity, 5);
    EXPECT_EQ(Sent().m_shoreEdge.GetOutline().m_flags & O::FLAG_OPACITY, 0u);
    // Blank even though one lake is selected: the nested bit stayed clear, and a clear bit is
    // displayed like differing values.
    EXPECT_EQ(Field(ID_SHORE_OPACITY)->GetValue(), "");
}

} // namespace
