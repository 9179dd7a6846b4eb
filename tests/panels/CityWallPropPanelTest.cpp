// The city wall panel in the frame's properties window, driven as a user does on a map with city
// walls: the width shown only for the tool's defaults, a preset or one width, the edge textures
// changed inside their edges, the sections with their texture and outline groups, the shade group
// that stays disabled, the range check, locking, and which control's event does what.
#include <memory>
#include <wx/clrpicker.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "PanelDriving.h"
#include "archive/settings/Theme.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/city/CityWallItem.h"
#include "panels/city/CityWallPropPanel.h"

using namespace Gdiplus;

namespace {

// The two edge sections use parallel blocks: inner ids run from 10017 to 10029, outer ids from
// 10030 to 10042. Outer ids without a name here are reached by adding kTwin to the inner one, for
// example ID_INNER_SHAPE + 13 = 10031. The order inside both blocks must therefore stay the same.
enum : int {
    ID_PREVIEW = 10000,
    ID_SAVE = 10001,
    ID_NAME = 10002,
    ID_COLOR = 10003,
    ID_SIZE = 10004,
    ID_LIGHT_BLOCK = 10005,
    ID_TEXTURE = 10006,
    ID_TEXTURE_SAMPLE = 10007,
    ID_TEXTURE_COLOR = 10008,
    ID_TEXTURE_SCALE = 10009,
    ID_TEXTURE_BLEND_LABEL = 10010,
    ID_TEXTURE_BLEND = 10011,
    ID_ROOF = 10012,
    ID_ROOF_COLOR = 10013,
    ID_ROOF_SIZE = 10014,
    ID_ROOF_SHADE = 10015,
    ID_ROOF_LIGHT_SOURCE = 10016,
    ID_INNER = 10017,
    ID_INNER_SHAPE = 10018,
    ID_INNER_COLOR = 10019,
    ID_INNER_SIZE = 10020,
    ID_INNER_TEXTURE_SHOW = 10021,
    ID_INNER_SAMPLE = 10022,
    ID_INNER_TEXTURE_COLOR = 10023,
    ID_INNER_SCALE = 10024,
    ID_INNER_OPACITY = 10025,
    ID_INNER_BLEND_LABEL = 10026,
    ID_INNER_BLEND = 10027,
    ID_INNER_OUTLINE_SHOW = 10028,
    ID_INNER_OUTLINE_COLOR = 10029,
    ID_OUTER = 10030,
    ID_OUTER_SAMPLE = 10035,
    ID_OUTER_SCALE = 10037,
    ID_OUTER_OPACITY = 10038,
    ID_OUTER_BLEND_LABEL = 10039,
    ID_OUTER_OUTLINE_SHOW = 10041,
    ID_OUTER_OUTLINE_COLOR = 10042
};

// Identifies this panel's sends: it is compared with the code in the sent list and used to fetch
// the record from an event. A preset send carries the same number with 1 << 30 added.
constexpr int kCityWallCode = 25;
// Distance from an inner edge control to its outer counterpart: 10030 - 10017 = 13.
constexpr int kTwin = 13;

using T = CPropertyTexture;
using E = CPropertyWallEdge;

// Answers every message box with OK, keeping its caption and text.
class BoxRecorder : public DialogScript
{
public:
    // The base is built before the two vectors, so the script may run only after construction. It
    // captures this, so the recorder must stay in place while boxes can appear.
    BoxRecorder()
        : DialogScript([this](wxDialog* dialog) {
              // Dialogs that are not message boxes are answered with OK too, but leave no entry.
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                  captions.push_back(box->GetCaption());
                  messages.push_back(box->GetMessage());
              }
              return int(wxID_OK);
          })
    {
    }
    // Both lists grow together, so one index gives the caption and text of the same box.
    std::vector<wxString> captions;
    std::vector<wxString> messages;
};

// Changes one or more values of an edge's texture while keeping the others. The change is made on
// a local texture, so the closing SetTexture is what brings it into the edge.
void SetEdgeTexture(E& edge, const std::function<void(T&)>& change)
{
    T texture = edge.GetTexture();
    change(texture);
    edge.SetTexture(texture);
}

// Drives the panel and observes the result at three points: the sent list of the base fixture, the
// copied records here, and the walls on the map. Typed values wait for the core's timer, which
// FireTimer triggers by hand, while other controls send directly. A test usually adds walls, calls
// Select to load them into the panel, acts on a control, and then compares these three.
class CityWallPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before properties and frame are relied on.
        if (HasFatalFailure())
            return;
        panel = properties->GetCityWallPanel();
        // the records this panel sends, as they were at the send
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // Skipping passes the event on to the other handlers, so recording a send does not
            // swallow it.
            event.Skip();
            // The cast gives null when the event holds no city wall record. Such a send adds
            // nothing to records, so this list can be shorter than sent.
            if (auto* record = dynamic_cast<CCityWallProperties*>(GetPropertiesEventRecord(event, kCityWallCode)))
                records.push_back(*record);
        });
    }

    // A straight wall of one width with every part shown, so that every field takes typing.
    CCityWallItem* AddWall(float y, int width)
    {
        // A height of 0 makes the wall run horizontally from x = 100 over 300 units. Tests with
        // two walls give them different y values to keep them apart.
        auto* wall = static_cast<CCityWallItem*>(Add(ITEM_CITY_WALL, RectF(100, y, 300, 0)));
        wall->properties.m_size = width;
        // The width lives in the record and in the start widths of the path. Both are set to the
        // same value, and the list of one entry makes it a wall of one width.
        wall->SetPathStartWidths({width});
        CCityWallProperties& p = wall->properties;
        p.m_texture.SetShow(true);
        p.m_roof.SetShow(true);
        for (E* edge : {&p.m_innerEdge, &p.m_outerEdge}) {
            edge->SetShow(true);
            // A later test types 12 into the inner size field and expects no send, so it depends
            // on this value.
            edge->SetSize(12);
            edge->SetShowOutline(true);
            SetEdgeTexture(*edge, [](T& t) { t.SetShow(true); });
        }
        return wall;
    }
    // Selects the walls and opens the sections, as a user does to reach the fields (where the
    // headers are clicked, no more than fit the window: a scroll bar covers the header boxes).
    void Select(const std::vector<CItem*>& items, std::vector<int> open = {ID_TEXTURE, ID_ROOF, ID_INNER, ID_OUTER})
    {
        // The qualified name calls the base version, which this method hides; without it the call
        // would recurse. The selection comes first, so that the sections are opened on the panel
        // as loaded for these items.
        PanelMapFixture::Select(items);
        // A section missing from the open list is collapsed: with {ID_ROOF, ID_INNER}, the texture
        // and outer sections close.
        for (int id : {ID_TEXTURE, ID_ROOF, ID_INNER, ID_OUTER})
            Section(id)->Collapse(std::find(open.begin(), open.end(), id) == open.end());
        // Opening and closing sections changes their heights. Layout and the scroll area are
        // brought up to date before a test clicks, otherwise clicks could land at old positions.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // wxWidgets counts a disabled parent as well, so a control can read as disabled here without
    // having been disabled itself.
    bool Enabled(int id) { return panel->FindWindow(id)->IsEnabled(); }
    // Calls the timer's handler directly instead of waiting out the typing pause, then handles the
    // events this queued. The assert makes a missing pending send show up as a failure.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Delivers a typed value that is still waiting, so that it cannot turn up in the next case.
    // Call it before Clear, because the delivery itself adds to the lists. With no timer running
    // it does nothing.
    void FlushTyping()
    {
        if (panel->GetCore().GetTimer().IsRunning())
            FireTimer();
    }
    // Empties both lists together, so the counts that follow concern the next action alone.
    void Clear()
    {
        sent.clear();
        records.clear();
    }
    // The latest record. The list must not be empty, which is why callers assert its size first.
    const CCityWallProperties& Sent() const { return records.back(); }

    // Set in SetUp from the properties window; the fixture does not delete it.
    CCityWallPropPanel* panel = nullptr;
    std::vector<CCityWallProperties> records;
};

// Two walls of 40 and 60 have no common width, so the field starts empty. The test then goes
// through each case that fills it: one wall, the tool's defaults and a preset.
TEST_F(CityWallPanelTest, TheWidthShowsOnlyForToolDefaultsPresetsAndOneWidth)
{
    CCityWallItem* narrow = AddWall(100, 40);
    CCityWallItem* wide = AddWall(300, 60);
    Select({narrow, wide});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("city-wall-panel");
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");

    DialogScript palette([](wxDialog* dialog) {
        // The value is in ARGB order: FF is full alpha, followed by red 20, green 40 and blue 60.
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF204060);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_COLOR));
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u) << "a colour is sent at once";
    EXPECT_EQ(sent.back().code, kCityWallCode);
    EXPECT_EQ(Sent().m_flags & CCityWallProperties::FLAG_SIZE, 0u) << "the widths are not sent";
    for (CCityWallItem* wall : {narrow, wide})
        EXPECT_EQ(wall->properties.m_color.GetValue(), 0xFF204060u);
    // With the size flag clear in the record, the colour reached both walls while each kept its
    // own width.
    EXPECT_EQ(narrow->GetItemProperties().m_size, 40);
    EXPECT_EQ(wide->GetItemProperties().m_size, 60);

    // one wall shows its one width
    Select({wide});
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "60 px");

    // the tool's built-in defaults
    CCityWallProperties defaults;
    properties->SetProperties(&defaults, CTheme(), true, nullptr, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "50 px");

    // a preset on both walls: sent as a preset, its width shown and set on both
    Select({narrow, wide});
    // Drops the colour send from above, so the preset is the first entry.
    Clear();
    CCityWallProperties preset;
    preset.m_size = 33;
    properties->SetFromPreset(&preset, ITEM_CITY_WALL, true);
    ASSERT_EQ(sent.size(), 1u);
    // The preset mark is a high bit beside the panel's code: 1073741824 + 25 = 1073741849.
    EXPECT_EQ(sent[0].code, (1 << 30) + kCityWallCode);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "33 px");
    EXPECT_EQ(narrow->GetItemProperties().m_size, 33);
    EXPECT_EQ(wide->GetItemProperties().m_size, 33);

    // the preset's mark keeps the width through reloads, until a record without it is taken
    panel->UpdateProperties(PROPERTY_CHANGE_EDIT);
    panel->LockProperties(false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "33 px");
    // The copy differs from the panel's record in the mark alone. If the field empties, the cause
    // is the mark and not a change of width.
    CCityWallProperties unmarked = panel->m_properties;
    unmarked.m_uniformSize = false;
    properties->SetProperties(&unmarked, CTheme(), false, nullptr, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
    EXPECT_EQ(panel->m_properties.m_flags & CCityWallProperties::FLAG_SIZE, 0u);
}

// Builds a second panel that has had no record loaded, so its state is what Create leaves behind.
TEST_F(CityWallPanelTest, AFreshPanelStandsAsBuiltWithTwinEdges)
{
    auto* fresh = new CCityWallPropPanel();
    // The new panel shares the image lists of the fixture's panel, handed over before Create
    // builds the controls.
    fresh->SetImageLists(panel->m_texturePreviews, panel->m_textureImageList);
    ASSERT_TRUE(fresh->Create(frame));
    // A wxWidgets window is disposed of through Destroy instead of delete. The owner does this at
    // the end of the test, also when an assert returns early.
    std::unique_ptr<wxWindow, void (*)(wxWindow*)> owner(fresh, [](wxWindow* w) { w->Destroy(); });
    // Searches the fresh panel alone, since the fixture's panel under the same frame uses the same
    // ids.
    const auto find = [fresh](int id) { return fresh->FindWindow(id); };

    for (int id : {ID_TEXTURE, ID_ROOF, ID_INNER, ID_OUTER}) {
        auto* section = dynamic_cast<wxCollapsibleSleak*>(find(id));
        ASSERT_NE(section, nullptr) << id;
        EXPECT_TRUE(section->IsCollapsed()) << id;
        EXPECT_EQ(section->GetCheckState(), wxCHK_UNCHECKED) << id;
    }
    EXPECT_EQ(dynamic_cast<wxChoice*>(find(ID_ROOF_LIGHT_SOURCE))->GetStringSelection(), "Top left");
    EXPECT_EQ(dynamic_cast<wxChoice*>(find(ID_INNER_SHAPE))->GetStringSelection(), "Flat");
    EXPECT_EQ(dynamic_cast<wxChoice*>(find(ID_INNER_SHAPE + kTwin))->GetStringSelection(), "Flat");
    // The blend choices start with no selection, unlike the light source and the edge shapes,
    // which start on an entry.
    EXPECT_EQ(dynamic_cast<wxChoice*>(find(ID_TEXTURE_BLEND))->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dynamic_cast<wxChoice*>(find(ID_INNER_BLEND))->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(find(ID_ROOF_SHADE)->IsEnabled());
    EXPECT_FALSE(find(ID_ROOF_LIGHT_SOURCE)->IsEnabled());
    // The roof section is unchecked, yet its size field is enabled at this stage; the shade box
    // and the light source are not.
    EXPECT_TRUE(find(ID_ROOF_SIZE)->IsEnabled());
    EXPECT_EQ(dynamic_cast<wxComboSlider*>(find(ID_SIZE))->GetValue(), "");
    EXPECT_FALSE(dynamic_cast<wxBitmapToggleButton*>(find(ID_LIGHT_BLOCK))->GetValue());
    EXPECT_FALSE(fresh->GetTexturePicker()->IsShown());

    // the "Blend" labels carry their own ids
    for (int id : {ID_TEXTURE_BLEND_LABEL, ID_INNER_BLEND_LABEL, ID_OUTER_BLEND_LABEL})
        EXPECT_EQ(dynamic_cast<wxStaticText*>(find(id))->GetLabel(), "Blend") << id;

    // slider page steps follow the ranges
    const struct {
        int id;
        // A page is about a tenth of the range: 20 to 200 gives 18, 10 to 200 gives 19, 1 to 100
        // gives 10, and 1 to 10 gives 1.
        int page;
    } pages[] = {{ID_SIZE, 18},        {ID_TEXTURE_SCALE, 19}, {ID_INNER_SCALE, 19}, {ID_OUTER_SCALE, 19},
                 {ID_ROOF_SIZE, 1},    {ID_INNER_SIZE, 3},     {ID_INNER_SIZE + kTwin, 3},
                 {ID_INNER_OPACITY, 10}, {ID_OUTER_OPACITY, 10}};
    for (const auto& row : pages)
        EXPECT_EQ(dynamic_cast<wxComboSlider*>(find(row.id))->GetSliderPopup()->GetSlider()->GetPageSize(), row.page)
            << row.id;

    // each outer edge control is its inner twin's kind, 13 ids on, in the outer section
    wxWindow* innerPane = dynamic_cast<wxCollapsibleSleak*>(find(ID_INNER))->GetPane();
    wxWindow* outerPane = dynamic_cast<wxCollapsibleSleak*>(find(ID_OUTER))->GetPane();
    // Covers the 13 ids from 10017 to 10029, whose twins are 10030 to 10042.
    for (int id = ID_INNER; id <= ID_INNER_OUTLINE_COLOR; ++id) {
        SCOPED_TRACE(id);
        wxWindow* inner = find(id);
        wxWindow* outer = find(id + kTwin);
        ASSERT_NE(inner, nullptr);
        ASSERT_NE(outer, nullptr);
        // wxWidgets keeps one class info object per class, so equal pointers mean the same class.
        EXPECT_EQ(inner->GetClassInfo(), outer->GetClassInfo());
        // The header id belongs to the section itself, which is not inside its own pane.
        if (id != ID_INNER) {
            EXPECT_TRUE(innerPane->IsDescendant(inner));
            EXPECT_TRUE(outerPane->IsDescendant(outer));
        }
    }
}

// An edge has its own flags, and its texture has separate ones. A typed opacity must mark the
// texture's flags and leave those of the edge alone, or values on which the two walls differ could
// be sent along.
TEST_F(CityWallPanelTest, EdgeTextureValuesLandInTheEdgeTexturesOwnWord)
{
    CCityWallItem* first = AddWall(100, 40);
    CCityWallItem* second = AddWall(300, 40);
    // Different colours keep the colour flag out of the combined record. The outline and the
    // opacity are made to differ below for the same purpose.
    first->properties.m_innerEdge.SetColor(Color(0xFF102030));
    second->properties.m_innerEdge.SetColor(Color(0xFF405060));
    first->properties.m_innerEdge.SetShowOutline(false);
    SetEdgeTexture(second->properties.m_innerEdge, [](T& t) { t.SetOpacity(70); });
    Select({first, second});

    // edges differing on their outline: undetermined, its colour disabled
    EXPECT_EQ(Box(ID_INNER_OUTLINE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Enabled(ID_INNER_OUTLINE_COLOR));
    EXPECT_EQ(Field(ID_INNER_OPACITY)->GetValue(), "");

    // Taken before typing, to compare with the flags in the record that is sent.
    const unsigned int edgeWord = panel->m_properties.m_innerEdge.m_flags;
    ASSERT_EQ(edgeWord & E::FLAG_COLOR, 0u);
    // 0 is out of range, 4 and 40 are taken
    TypeInto(Field(ID_INNER_OPACITY), "040");
    // The keystrokes only start the pause. All three together lead to the single send after the
    // timer fires.
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(sent[0].code, kCityWallCode);
    const T sentTexture = Sent().m_innerEdge.GetTexture();
    EXPECT_EQ(sentTexture.GetOpacity(), 40);
    EXPECT_NE(sentTexture.m_flags & T::FLAG_OPACITY, 0u);
    EXPECT_EQ(Sent().m_innerEdge.m_flags, edgeWord) << "the edge's own word is left as it was";
    for (CCityWallItem* wall : {first, second})
        EXPECT_EQ(wall->properties.m_innerEdge.GetTexture().GetOpacity(), 40);
    EXPECT_EQ(first->properties.m_innerEdge.GetColor().GetValue(), 0xFF102030u) << "the colours stay apart";
    EXPECT_EQ(second->properties.m_innerEdge.GetColor().GetValue(), 0xFF405060u);
}

TEST_F(CityWallPanelTest, SectionsEnableTheirGroupsAndTheShadeGroupStaysOff)
{
    CCityWallItem* wall = AddWall(100, 40);
    // Two open sections keep the headers within the window, as header clicks need.
    const std::vector<int> open{ID_ROOF, ID_INNER};
    Select({wall}, open);
    ASSERT_TRUE(Enabled(ID_ROOF_SIZE));
    EXPECT_FALSE(Enabled(ID_ROOF_SHADE));
    EXPECT_FALSE(Enabled(ID_ROOF_LIGHT_SOURCE));

    // roof off: line and shade disabled; on: only the line comes back
    ClickHeaderBox(Section(ID_ROOF));
    // The roof starts shown, so the first click turns it off and the second, below, turns it on
    // again.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(Sent().m_roof.GetShow());
    EXPECT_FALSE(wall->properties.m_roof.GetShow());
    for (int id : {ID_ROOF_COLOR, ID_ROOF_SIZE, ID_ROOF_SHADE, ID_ROOF_LIGHT_SOURCE})
        EXPECT_FALSE(Enabled(id)) << id;
    ClickHeaderBox(Section(ID_ROOF));
    EXPECT_TRUE(wall->properties.m_roof.GetShow());
    EXPECT_TRUE(Enabled(ID_ROOF_COLOR));
    EXPECT_TRUE(Enabled(ID_ROOF_SIZE));
    EXPECT_FALSE(Enabled(ID_ROOF_SHADE));
    EXPECT_FALSE(Enabled(ID_ROOF_LIGHT_SOURCE));

    // the light source's selection follows the shade angle, the shade box is never loaded
    wall->properties.m_roof.SetShadeAngle(LIGHT_SOURCE_ANGLE_BOTTOM_LEFT);
    // The record now says the shade is on, so the unchecked box below proves that this value is
    // not loaded.
    wall->properties.m_roof.SetShade(true);
    // The wall was changed directly, which the panel learns of by loading the selection again.
    Select({wall}, open);
    EXPECT_EQ(Control<wxChoice>(panel, ID_ROOF_LIGHT_SOURCE)->GetSelection(), 2);
    EXPECT_EQ(Box(ID_ROOF_SHADE)->Get3StateValue(), wxCHK_UNCHECKED);

    // an inner edge off keeps its boxes as they showed; on again, they show the record: a hidden
    // texture enables its box, not its controls
    wall->properties.m_innerEdge.SetShow(false);
    // The texture is hidden while its edge is off. The box still shows its earlier checked state
    // until the edge is turned on and the record is read.
    SetEdgeTexture(wall->properties.m_innerEdge, [](T& t) { t.SetShow(false); });
    Select({wall}, open);
    EXPECT_EQ(Box(ID_INNER_TEXTURE_SHOW)->Get3StateValue(), wxCHK_CHECKED) << "kept while off";
    for (int id : {ID_INNER_SHAPE, ID_INNER_SIZE, ID_INNER_TEXTURE_SHOW, ID_INNER_SCALE, ID_INNER_OUTLINE_SHOW,
                   ID_INNER_OUTLINE_COLOR})
        EXPECT_FALSE(Enabled(id)) << id;
    // Removes the sends of the two roof clicks before counting the inner edge's.
    records.clear();
    ClickHeaderBox(Section(ID_INNER));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(Sent().m_innerEdge.GetShow());
    EXPECT_EQ(Box(ID_INNER_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_TRUE(Enabled(ID_INNER_TEXTURE_SHOW));
    // The edge is on but its texture is hidden, so the texture's controls stay disabled. The
    // outline does not depend on the texture and is enabled below.
    for (int id : {ID_INNER_SAMPLE, ID_INNER_TEXTURE_COLOR, ID_INNER_SCALE, ID_INNER_OPACITY, ID_INNER_BLEND})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_INNER_OUTLINE_SHOW));
    EXPECT_TRUE(Enabled(ID_INNER_OUTLINE_COLOR));

    // the texture box on enables its group
    ClickOn(Box(ID_INNER_TEXTURE_SHOW));
    PumpFor(30);
    EXPECT_TRUE(wall->properties.m_innerEdge.GetTexture().GetShow());
    EXPECT_TRUE(Enabled(ID_INNER_SCALE));
    for (CTexturePickerDlg* picker :
         {panel->GetTexturePicker(), panel->GetInnerEdgeTexturePicker(), panel->GetOuterEdgeTexturePicker()})
        EXPECT_FALSE(picker->IsShown()) << "no picker opens";
}

TEST_F(CityWallPanelTest, EachSwatchOpensItsOwnPickerAndAPickChangesOnlyItsTexture)
{
    CCityWallItem* wall = AddWall(100, 40);
    Select({wall});
    const struct {
        int sample;
        CTexturePickerDlg* picker;
    } swatches[] = {{ID_TEXTURE_SAMPLE, panel->GetTexturePicker()},
                    {ID_INNER_SAMPLE, panel->GetInnerEdgeTexturePicker()},
                    {ID_OUTER_SAMPLE, panel->GetOuterEdgeTexturePicker()}};
    // Reads the show counts of all three pickers, clicks one swatch, and expects its own picker's
    // count to rise by one and the others to stay. This catches a swatch wired to the wrong picker
    // as well as one that opens several.
    for (const auto& swatch : swatches) {
        SCOPED_TRACE(swatch.sample);
        std::vector<int> shows;
        for (const auto& other : swatches)
            shows.push_back(other.picker->GetShowCount());
        ClickOn(panel->FindWindow(swatch.sample));
        PumpFor(30);
        for (size_t i = 0; i < std::size(swatches); ++i)
            EXPECT_EQ(swatches[i].picker->GetShowCount(), shows[i] + (swatches[i].picker == swatch.picker ? 1 : 0));
        // Hidden again before the next swatch is clicked, so an open picker cannot be in the way.
        swatch.picker->Hide();
    }

    // a pick in the outer picker: only the outer edge's texture and swatch
    const CCityWallProperties before = panel->m_properties;
    Clear();
    panel->GetOuterEdgeTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    const unsigned int bits = T::FLAG_TEXTURE_NAME | T::FLAG_CATEGORY;
    // Comparing with the full mask requires both flags; a nonzero test would accept either one
    // alone.
    EXPECT_EQ(Sent().m_outerEdge.GetTexture().m_flags & bits, bits);
    EXPECT_EQ(Sent().m_outerEdge.m_flags, before.m_outerEdge.m_flags);
    EXPECT_TRUE(Sent().m_innerEdge == before.m_innerEdge);
    EXPECT_TRUE(Sent().m_texture == before.m_texture);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_OUTER_SAMPLE)->GetCurrentTexture(), 1);

    // a selection from no picker of this panel changes nothing, and is sent all the same
    Clear();
    wxWindow stranger(frame, wxID_ANY);
    wxCommandEvent foreign(UWM_TEXTURE_SELECTION, 15199);
    // The sender is a plain window and none of the three pickers, which makes the selection a
    // foreign one.
    foreign.SetEventObject(&stranger);
    foreign.SetInt(1 << 16);
    const CCityWallProperties unchanged = panel->m_properties;
    panel->GetEventHandler()->ProcessEvent(foreign);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(panel->m_properties == unchanged);
}

// Types a value, leaves the field, and checks the corrected text, the message and the value stored
// on the wall. The rows cover numbers below and above the range, text that is no number, and a
// value equal to the present one.
TEST_F(CityWallPanelTest, LeavingAFieldCorrectsItAndSendsAtOnce)
{
    CCityWallItem* wall = AddWall(100, 40);
    Select({wall});
    ASSERT_EQ(Field(ID_SIZE)->GetValue(), "40 px");
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;   // empty: no message, nothing sent
    } cases[] = {
        {ID_SIZE, "5", "20 px", "20 px and 200 px"},
        {ID_SIZE, "250", "200 px", "20 px and 200 px"},
        {ID_INNER_SCALE, "250", "200%", "10% and 200%"},
        {ID_OUTER_OPACITY, "0", "1%", "1% and 100%"},
        {ID_ROOF_SIZE, "abc", "1 px", "1 px and 10 px"},
        {ID_INNER_SIZE, "12", "12 px", ""},
    };
    // Reads the value back from the wall instead of the panel, so the send must have been applied.
    // The default branch stands for ID_INNER_SIZE, whose row leaves the loop before this is
    // called.
    const auto stored = [wall](int id) -> int {
        const CCityWallProperties& p = wall->properties;
        switch (id) {
        case ID_SIZE: return wall->GetItemProperties().m_size;
        case ID_INNER_SCALE: return p.m_innerEdge.GetTexture().GetScale();
        case ID_OUTER_OPACITY: return p.m_outerEdge.GetTexture().GetOpacity();
        case ID_ROOF_SIZE: return p.m_roof.GetSize();
        default: return p.m_innerEdge.GetSize();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // The flush comes before Clear, since it may itself send the value left from the previous
        // row.
        FlushTyping();
        Clear();
        // Must be in place before the field is left, as that is when the message box appears.
        BoxRecorder boxes;
        TypeInto(Field(c.id), c.typed);
        // Moves the focus away, which triggers the range check.
        user::Tab();
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        if (*c.bounds == '\0') {
            EXPECT_TRUE(boxes.messages.empty());
            EXPECT_TRUE(sent.empty());
            // An idle timer shows that no send is waiting either, so the unchanged value is not
            // delivered later.
            EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
            continue;
        }
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0],
                  "A value between " + wxString(c.bounds) + " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        // The timer is not fired here, so the record comes from leaving the field. Typing 250 into
        // the width passes through 25, which is in range, yet there may be just one record.
        ASSERT_EQ(records.size(), 1u) << "sent at once";
        // Reading stops at the first character that is no digit, so "200%" gives 200 and "20 px"
        // gives 20.
        EXPECT_EQ(stored(c.id), std::atoi(c.shown));
        if (c.id == ID_INNER_SCALE) {
            EXPECT_NE(Sent().m_innerEdge.GetTexture().m_flags & T::FLAG_SCALE, 0u);
        }
        if (c.id == ID_OUTER_OPACITY) {
            EXPECT_NE(Sent().m_outerEdge.GetTexture().m_flags & T::FLAG_OPACITY, 0u);
        }
    }
}

// Checks the locked panel, then its release: controls must return to what the record allows, not
// simply all be enabled.
TEST_F(CityWallPanelTest, ALockLeavesOnlyPreviewAndSaveAndItsReleaseFollowsTheRecord)
{
    CCityWallItem* wall = AddWall(100, 40);
    // Hidden before the lock, so that the texture scale has a reason to stay disabled after the
    // release.
    wall->properties.m_texture.SetShow(false);
    Select({wall}, {});
    wall->LockProperties(true);   // as the menu does for the selection
    // Selecting again makes the panel load the wall with its lock.
    Select({wall}, {});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_NAME, ID_COLOR, ID_SIZE, ID_LIGHT_BLOCK, ID_TEXTURE_SCALE, ID_ROOF_SIZE, ID_INNER_SHAPE,
                   ID_INNER_TEXTURE_SHOW, ID_INNER_OPACITY, ID_OUTER_OUTLINE_SHOW, ID_OUTER_OUTLINE_COLOR})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_SAVE));
    EXPECT_TRUE(Enabled(ID_PREVIEW));
    // the header boxes do not react
    for (int id : {ID_TEXTURE, ID_ROOF, ID_INNER, ID_OUTER}) {
        // The state is compared with itself before the click, because the texture header starts
        // unchecked while the others are checked.
        const wxCheckBoxState before = Section(id)->GetCheckState();
        ClickHeaderBox(Section(id));
        EXPECT_EQ(Section(id)->GetCheckState(), before) << id;
    }
    EXPECT_TRUE(sent.empty());

    // Releases the panel directly, without a new selection.
    panel->LockProperties(false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "40 px");
    for (int id : {ID_COLOR, ID_SIZE, ID_LIGHT_BLOCK, ID_ROOF_SIZE, ID_INNER_OPACITY, ID_OUTER_OUTLINE_COLOR})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(ID_TEXTURE_SCALE)) << "a hidden section stays disabled";
    EXPECT_FALSE(Enabled(ID_ROOF_SHADE));
    ClickHeaderBox(Section(ID_TEXTURE));
    EXPECT_EQ(sent.size(), 1u) << "the headers react again";
}

// Which control's event reaches which handler, and whether it sends at once or after the pause.
TEST_F(CityWallPanelTest, EachControlsEventSendsAsItsHandlerDoes)
{
    CCityWallItem* wall = AddWall(100, 40);
    Select({wall});
    // Pause means the send waits for the timer; AtOnce means the record arrives without it.
    enum Send { Pause, AtOnce };
    const struct {
        int id;
        wxEventType type;
        Send send;
    } table[] = {
        {ID_NAME, wxEVT_TEXT_ENTER, AtOnce},
        {ID_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_SIZE, wxEVT_TEXT, Pause},
        {ID_LIGHT_BLOCK, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_TEXTURE, wxEVT_BUTTON, AtOnce},
        {ID_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_TEXTURE_SCALE, wxEVT_TEXT, Pause},
        {ID_TEXTURE_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_ROOF, wxEVT_BUTTON, AtOnce},
        {ID_ROOF_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_ROOF_SIZE, wxEVT_TEXT, Pause},
        {ID_ROOF_SHADE, wxEVT_CHECKBOX, AtOnce},
        {ID_ROOF_LIGHT_SOURCE, wxEVT_CHOICE, AtOnce},
    };
    // the edge rows, inner and outer alike (the header last: its boxes take clicks while it is on)
    const struct {
        int offset;
        wxEventType type;
        Send send;
    } edge[] = {
        {1, wxEVT_CHOICE, AtOnce},   {2, wxEVT_COLOURPICKER_CHANGED, AtOnce}, {3, wxEVT_TEXT, Pause},
        {4, wxEVT_CHECKBOX, AtOnce}, {6, wxEVT_COLOURPICKER_CHANGED, AtOnce}, {7, wxEVT_TEXT, Pause},
        {8, wxEVT_TEXT, Pause},      {10, wxEVT_CHOICE, AtOnce},              {11, wxEVT_CHECKBOX, AtOnce},
        {12, wxEVT_COLOURPICKER_CHANGED, AtOnce}, {0, wxEVT_BUTTON, AtOnce},
    };
    // The two tables have separate unnamed types, so their rows are copied into this common one.
    struct Row {
        int id;
        wxEventType type;
        Send send;
    };
    std::vector<Row> rows;
    for (const auto& row : table)
        rows.push_back({row.id, row.type, row.send});
    // Each edge row is entered once per section, which gives 13 + 2 * 11 = 35 rows.
    for (int block : {ID_INNER, ID_OUTER})
        for (const auto& row : edge)
            rows.push_back({block + row.offset, row.type, row.send});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A row that pauses leaves its timer running. Its send is delivered here, before the lists
        // are cleared for the next row.
        FlushTyping();
        Clear();
        const CCityWallProperties before = panel->m_properties;
        wxWindow* control = panel->FindWindow(row.id);
        ASSERT_NE(control, nullptr);
        if (row.type == wxEVT_TEXT) {
            auto* field = static_cast<wxComboSlider*>(control);
            const int lowest = field->GetSliderPopup()->GetSlider()->GetMin();
            // The new value must differ from the shown one, or the record would not change. It is
            // the minimum plus 1, or plus 2 if plus 1 is already shown: a width of 40 becomes 21.
            // ChangeValue raises no text event by wxWidgets convention, so the one built below is
            // the one handled.
            field->ChangeValue(wxString::Format("%d", wxAtoi(field->GetValue()) == lowest + 1 ? lowest + 2 : lowest + 1));
            wxCommandEvent event(wxEVT_TEXT, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_COLOURPICKER_CHANGED) {
            // The colour is set on the control as well as in the event, so both agree whichever
            // the handler reads.
            static_cast<wxColourPickerInvalidCtrl*>(control)->SetColour(wxColour(1, 2, 3));
            wxColourPickerEvent event(control, row.id, wxColour(1, 2, 3));
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_CHOICE) {
            auto* choice = static_cast<wxChoice*>(control);
            // Entry 1 goes to 0 and any other state, including no selection, goes to 1, so the
            // selection really changes.
            choice->SetSelection(choice->GetSelection() == 1 ? 0 : 1);
            wxCommandEvent event(wxEVT_CHOICE, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_CHECKBOX) {
            auto* box = static_cast<wxCheckBox*>(control);
            // An undetermined box becomes checked, like an unchecked one.
            box->Set3StateValue(box->Get3StateValue() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
            wxCommandEvent event(wxEVT_CHECKBOX, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_BUTTON) {
            auto* section = static_cast<wxCollapsibleSleak*>(control);
            // The header's state is switched before the event, as a click on its box would leave
            // it.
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
            // The new name travels in the event; the text in the control itself is not changed.
            event.SetString("Renamed");
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        }
        PumpFor(10);
        // Shows that the event reached a handler which took the new value, before the timing of
        // the send is checked.
        EXPECT_TRUE(panel->m_properties != before) << "the record changed";
        if (row.send == AtOnce) {
            EXPECT_EQ(records.size(), 1u);
        } else {
            // The value is already in the panel's record but has not been sent; the running timer
            // shows that the send is waiting.
            EXPECT_TRUE(records.empty());
            EXPECT_TRUE(panel->GetCore().GetTimer().IsRunning());
        }
    }
}

} // namespace
