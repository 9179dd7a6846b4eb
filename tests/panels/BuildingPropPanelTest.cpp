// The building panel in the frame's properties window on a map with buildings: the roof styles
// by building kind and the kind's own controls, roofs converted for a kind, presets, the inner
// texture under a "Mansard" roof, the four sections that keep one of them on, ranges and the
// images of its two buttons.
#include "PanelDriving.h"
#include <wx/tglbtn.h>

#include "VltPaths.h"

#include "controls/ResourceImages.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "items/city/BuildingItem.h"
#include "panels/city/BuildingPropPanel.h"
#include "dialogs/edit/TexturePickerDlg.h"

using namespace Gdiplus;

namespace {

// Window ids by which the tests look up the panel's controls; they have to match the panel's own
// numbers.
enum : int {
    ID_SIZE = 9504,
    ID_ROOF = 9505,
    ID_ROOF_STYLE = 9506,
    ID_ROOF_COLOR = 9507,
    ID_ROOF_SIZE = 9508,
    ID_ROOF_SHADE = 9509,
    ID_ROOF_LIGHT_SOURCE = 9510,
    ID_OUTLINE = 9511,
    ID_TEXTURE = 9515,
    ID_TEXTURE_ANGLE = 9518,
    ID_TEXTURE_WRAP = 9521,
    ID_INNER_SHOW = 9524,
    ID_INNER_SAMPLE = 9525,
    ID_INNER_SCALE = 9528,
    ID_FILL = 9532
};

// The code of an ordinary edit from this panel. A preset adds a bit to it, as the preset test
// shows.
constexpr int kBuildingCode = 24;

class BuildingPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetBuildingPanel();
    }

    // The building is put together by hand because its kind and its two corner points have to be
    // set before Create(). The corners span 120 by 80 from (100, y). The roof type goes into the
    // record afterwards, and the building joins the base's list so that it can be selected on the
    // map.
    CBuildingItem* AddBuilding(float y, BuildingType kind = BUILDING_TYPE_RECTANGLE,
                               RoofType roof = ROOF_TYPE_GABLE)
    {
        auto* building = new CBuildingItem();
        building->SetBuildingType(kind);
        building->startingPoint = PointF(100, y);
        building->previewPoint = PointF(220, y + 80);
        building->Create(nullptr, doc->NewBitmapHolder());
        building->properties.m_roof.SetType(roof);
        Base()->lists[ITEM_BUILDING].push_back(building);
        return building;
    }
    wxChoice* Style() { return Control<wxChoice>(panel, ID_ROOF_STYLE); }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // Selecting from code raises no event, so one is built and sent to the control. The entry is a
    // position in the list as the present kind fills it: "Mansard" is entry 3 for a rectangle but
    // entry 2 for a miter.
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
    // The box gets its new state before the event is processed, as it would after a real click.
    void Click(int id, bool checked)
    {
        auto* box = Control<wxCheckBox>(panel, id);
        box->Set3StateValue(checked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(checked ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // Unlike a check that a send is waiting, this accepts a stopped timer, for use where leaving a
    // field may already have sent the value. Queued events are handled in both cases.
    void FireTimerIfWaiting()
    {
        if (panel->GetCore().GetTimer().IsRunning())
            panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // The panel loaded with a record of the kind's building tool.
    void Tool(BuildingType kind, RoofType roof)
    {
        // The record is loaded before the kind, so that the roof is known when the kind fills the
        // style list. The false argument of SetBuildingType() keeps the call from sending
        // anything.
        CBuildingProperties record;
        record.m_roof.SetType(roof);
        properties->SetProperties(&record, CTheme(), true, nullptr, false);
        panel->SetBuildingType(kind, false);
    }

    // The city sample opened as the start-up dialog's "Open Sample Map" opens it, with the
    // select tool on; its buildings stand on its one landmass besides the base.
    void OpenCitySample()
    {
        // room for the sample's buildings in the map window beside the docked panes
        frame->SetSize(wxRect(0, 0, 1800, 1050));
        PumpFor(100);
        // From here on doc and view stand for the opened sample instead of the fixture's map.
        // ClickOnMap() depends on this, since it takes its window, origin and zoom from view.
        doc = frame->OpenSampleMap(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx");
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        // The landmasses' own building lists are walked, and the cast leaves out items of another
        // class.
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* item : land->lists[ITEM_BUILDING])
                if (auto* building = dynamic_cast<CBuildingItem*>(item))
                    sampleBuildings.push_back(building);
        // One of the tests selects a pair, so a sample with fewer than two buildings fails here
        // and not later with a less clear message.
        ASSERT_GE(sampleBuildings.size(), 2u);
    }
    // A real click on the map at the building's centre (map coordinates to the window's), with
    // Ctrl held when adding to the selection.
    void ClickOnMap(CBuildingItem* building, bool adding = false)
    {
        CMapWindow* window = view->GetScrolledWindow();
        const RectF bounds = building->GetBounds(false);
        // The map point at the window's top left corner. Subtracting it and multiplying by the
        // zoom turns map coordinates into window ones: with origin (1000, 500) and zoom 0.5, a
        // centre at (1200, 700) is clicked at (100, 100).
        const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
        const double zoom = view->GetZoom();
        const wxPoint at(int((bounds.X + bounds.Width / 2 - origin.X) * zoom),
                         int((bounds.Y + bounds.Height / 2 - origin.Y) * zoom));
        // A click outside the client area would land on something else. The check stands before
        // Ctrl is pressed, so a failure here can't leave the key held down.
        ASSERT_TRUE(wxRect(window->GetClientSize()).Contains(at)) << "the building is out of view";
        wxUIActionSimulator keys;
        if (adding) {
            keys.KeyDown(WXK_CONTROL);
            user::Settle(4);
        }
        user::ClickAt(window, at);
        if (adding) {
            keys.KeyUp(WXK_CONTROL);
            user::Settle(4);
        }
        // The selection and the panel follow the click through events, so both are awaited for up
        // to three seconds. The outcome of the wait is not used; the assertion below decides.
        PumpUntil([&] { return building->IsSelected() && properties->GetShownPanel() == panel; }, 3000);
        PumpFor(50);
        ASSERT_TRUE(building->IsSelected());
    }
    // The roof fields show the sample's roof: shown, line 2 px, shade on, light from top left,
    // "Gable"; the preview draws the panel's record.
    void ExpectSampleRoofShown(const CBuildingItem* building)
    {
        ASSERT_EQ(properties->GetShownPanel(), panel);
        // the roof's values and its flag word: every roof field the same across the selection
        EXPECT_TRUE(panel->m_properties.m_roof == building->properties.m_roof);
        EXPECT_EQ(Section(ID_ROOF)->GetCheckState(), wxCHK_CHECKED);
        EXPECT_EQ(Field(ID_ROOF_SIZE)->GetValue(), "2 px");
        EXPECT_EQ(Control<wxCheckBox>(panel, ID_ROOF_SHADE)->Get3StateValue(), wxCHK_CHECKED);
        EXPECT_EQ(Control<wxChoice>(panel, ID_ROOF_LIGHT_SOURCE)->GetStringSelection(), "Top left");
        EXPECT_TRUE(panel->FindWindow(ID_ROOF_LIGHT_SOURCE)->IsEnabled());
        EXPECT_EQ(Style()->GetStringSelection(), "Gable");
        // The preview keeps a record of its own, so it is checked apart from the controls: they
        // could be right while the preview still drew another roof.
        auto* previewed = dynamic_cast<CBuildingProperties*>(panel->GetCore().preview->GetRecordClone());
        ASSERT_NE(previewed, nullptr) << "the preview was given no record";
        EXPECT_TRUE(previewed->m_roof == building->properties.m_roof);
    }

    CBuildingPropPanel* panel = nullptr;
    std::vector<CBuildingItem*> sampleBuildings;
};

// A hip and a gable have no common style, so the list shows none. The colour edit must then leave
// the type out, or both roofs would end up alike.
TEST_F(BuildingPanelTest, DifferingRoofsShowNoStyleAndAColourKeepsThem)
{
    CBuildingItem* hip = AddBuilding(100, BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP);
    CBuildingItem* gable = AddBuilding(300, BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE);
    for (CBuildingItem* building : {hip, gable})
        building->properties.m_roof.SetShow(true);
    Select({hip, gable});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    MaybeScreenshot("building-panel");
    EXPECT_EQ(Style()->GetCount(), 4u);
    EXPECT_EQ(Style()->GetSelection(), wxNOT_FOUND);

    // Answers the palette that the click on the colour button opens, choosing an opaque colour
    // given as ARGB.
    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF102030);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_ROOF_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kBuildingCode);
    EXPECT_EQ(hip->properties.m_roof.GetColor().GetValue(), 0xFF102030u);
    EXPECT_EQ(gable->properties.m_roof.GetColor().GetValue(), 0xFF102030u);
    // The colour reached both buildings above, while each kept the type it was created with.
    EXPECT_EQ(hip->properties.m_roof.GetType(), ROOF_TYPE_HIP);
    EXPECT_EQ(gable->properties.m_roof.GetType(), ROOF_TYPE_GABLE);
}

// A courtyard has a size field, no wrap box and three styles; an ellipse has the wrap box, no size
// field and four styles. Because the lists differ, an entry has to be translated to a roof type
// through the current kind.
TEST_F(BuildingPanelTest, TheKindDecidesStylesSizeAndWrapAndEntriesStoreTheirRoofs)
{
    CBuildingItem* courtyard = AddBuilding(100, BUILDING_TYPE_COURTYARD);
    courtyard->properties.m_roof.SetShow(true);
    Select({courtyard});
    ASSERT_EQ(panel->m_buildingType, BUILDING_TYPE_COURTYARD);
    EXPECT_TRUE(Field(ID_SIZE)->IsShown());
    EXPECT_FALSE(panel->FindWindow(ID_TEXTURE_WRAP)->IsShown());
    ASSERT_EQ(Style()->GetCount(), 3u);
    EXPECT_EQ(Style()->GetString(1), "Simple Hip");
    // In a courtyard's list the second entry is the simple hip. The same position stands for the
    // plain hip in the miter's list further down.
    Pick(ID_ROOF_STYLE, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(courtyard->properties.m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP);

    CBuildingItem* miter = AddBuilding(300, BUILDING_TYPE_MITER_INTERSECT);
    miter->properties.m_roof.SetShow(true);
    Select({miter});
    Pick(ID_ROOF_STYLE, 2);
    EXPECT_EQ(miter->properties.m_roof.GetType(), ROOF_TYPE_MANSARD);
    EXPECT_TRUE(panel->FindWindow(ID_INNER_SHOW)->IsShown()) << "a Mansard roof shows the inner texture";
    // Going back from "Mansard" hides the inner texture again, so its controls follow each pick
    // and are not just revealed once.
    Pick(ID_ROOF_STYLE, 1);
    EXPECT_EQ(miter->properties.m_roof.GetType(), ROOF_TYPE_HIP);
    EXPECT_FALSE(panel->FindWindow(ID_INNER_SHOW)->IsShown());

    CBuildingItem* ellipse = AddBuilding(450, BUILDING_TYPE_ELLIPSE);
    Select({ellipse});
    EXPECT_TRUE(panel->FindWindow(ID_TEXTURE_WRAP)->IsShown());
    EXPECT_FALSE(Field(ID_SIZE)->IsShown());
    EXPECT_EQ(Style()->GetCount(), 4u);
}

// The second argument of SetBuildingType() decides where a converted roof goes: with true it is
// stored in the panel's record and sent, with false it reaches the preview alone.
TEST_F(BuildingPanelTest, TheToolsRoofIsConvertedForItsKindAndAppliedOnlyWhenAsked)
{
    // before a kind fills the list, a record shows no style
    ASSERT_EQ(Style()->GetCount(), 0u);
    // This has to come before the first call that sets a kind. The list is still empty, so the
    // record loads but its roof can't be shown as an entry.
    CBuildingProperties mansard;
    mansard.m_roof.SetType(ROOF_TYPE_MANSARD);
    EXPECT_TRUE(panel->SetProperties(mansard, nullptr, false));
    EXPECT_EQ(Style()->GetSelection(), wxNOT_FOUND);

    // a double joint takes only "Gable"
    Tool(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD);
    ASSERT_EQ(Style()->GetSelection(), 3);
    // Loading the tool comes first, so the list is emptied to count just what the change of kind
    // sends.
    sent.clear();
    panel->SetBuildingType(BUILDING_TYPE_DOUBLE_INTERSECT, true);
    EXPECT_EQ(panel->m_properties.m_roof.GetType(), ROOF_TYPE_GABLE);
    // The type flag must be set along with the new type, since the flags tell which values of a
    // sent record count.
    EXPECT_NE(panel->m_properties.m_roof.m_flags & CPropertyRoof::FLAG_TYPE, 0u);
    EXPECT_EQ(Style()->GetSelection(), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CBuildingProperties>().m_roof.GetType(), ROOF_TYPE_GABLE);

    // a courtyard turns "Hip" into "Simple Hip" whichever entry the list showed before
    for (int before : {1, -1}) {
        SCOPED_TRACE(before);
        Tool(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP);
        // With -1 the list shows nothing. The result is the same as with entry 1, so the
        // conversion has to start from the roof in the record, not from the list's selection.
        Style()->SetSelection(before);
        sent.clear();
        panel->SetBuildingType(BUILDING_TYPE_COURTYARD, true);
        EXPECT_EQ(Style()->GetSelection(), 1);
        EXPECT_EQ(panel->m_properties.m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Last<CBuildingProperties>().m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP);
    }

    // without apply only the preview shows the converted roof
    Tool(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD);
    sent.clear();
    panel->SetBuildingType(BUILDING_TYPE_DOUBLE_MITER, false);
    EXPECT_TRUE(sent.empty());
    // The record still holds the mansard roof, so the choice isn't lost by trying a kind that
    // can't take it; the preview alone draws a gable.
    EXPECT_EQ(panel->m_properties.m_roof.GetType(), ROOF_TYPE_MANSARD);
    auto* previewed = dynamic_cast<CBuildingProperties*>(panel->GetCore().preview->GetRecordClone());
    ASSERT_NE(previewed, nullptr);
    EXPECT_EQ(previewed->m_roof.GetType(), ROOF_TYPE_GABLE);
}

// Both cases apply the same mansard preset. The double joint doesn't take it and stores a gable,
// while the triangle keeps it, which shows that the conversion isn't applied blindly.
TEST_F(BuildingPanelTest, APresetRoofTheKindDoesNotTakeBecomesGable)
{
    const struct {
        BuildingType kind;
        RoofType stored;
    } cases[] = {{BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_GABLE}, {BUILDING_TYPE_TRIANGLE, ROOF_TYPE_MANSARD}};
    // The distance of the element from the start of the array is its index, so the two buildings
    // stand at y 100 and 250 and don't overlap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // drawn as a rectangle, so that a box selects it whatever its kind
        CBuildingItem* building = AddBuilding(100 + 150 * float(&c - cases));
        building->SetBuildingType(c.kind);
        Select({building});
        ASSERT_EQ(panel->m_buildingType, c.kind);
        sent.clear();
        CBuildingProperties preset;
        preset.m_roof.SetType(ROOF_TYPE_MANSARD);
        properties->SetFromPreset(&preset, ITEM_BUILDING, false);
        ASSERT_EQ(sent.size(), 1u);
        // The shift binds tighter than the bitwise or, so this is bit 30 added to 24. That bit
        // sets a preset's record apart from an ordinary edit.
        EXPECT_EQ(sent[0].code, 1 << 30 | kBuildingCode);
        EXPECT_EQ(Last<CBuildingProperties>().m_roof.GetType(), c.stored);
        EXPECT_NE(Last<CBuildingProperties>().m_roof.m_flags & CPropertyRoof::FLAG_TYPE, 0u);
        EXPECT_EQ(building->properties.m_roof.GetType(), c.stored);
    }
}

// The courtyard is used because it has the size field. Outline, outer texture and fill start off,
// which leaves the roof as the one section that is on.
TEST_F(BuildingPanelTest, ShadeSectionsAndRanges)
{
    CBuildingItem* building = AddBuilding(100, BUILDING_TYPE_COURTYARD);
    building->properties.m_roof.SetShow(true);
    building->properties.m_roof.SetShade(true);
    building->properties.m_roof.SetShadeAngle(LIGHT_SOURCE_ANGLE_BOTTOM_LEFT);
    building->properties.m_outline.SetShow(false);
    building->properties.m_outerTexture.SetShow(false);
    building->properties.m_fill.SetShow(false);
    Select({building});
    ASSERT_TRUE(panel->FindWindow(ID_ROOF_LIGHT_SOURCE)->IsEnabled());

    // Turning the shade off disables the light source but doesn't reset it: the bottom left angle
    // is still in the record afterwards.
    Click(ID_ROOF_SHADE, false);
    EXPECT_FALSE(panel->FindWindow(ID_ROOF_LIGHT_SOURCE)->IsEnabled());
    EXPECT_FALSE(building->properties.m_roof.GetShade());
    EXPECT_EQ(building->properties.m_roof.GetShadeAngle(), LIGHT_SOURCE_ANGLE_BOTTOM_LEFT);

    // the roof is the only section on: refused, yet sent
    sent.clear();
    // The box ends up checked as before, since turning off the last section would leave nothing of
    // the building to show. A record is sent all the same, with the roof still on.
    ClickHeaderBox(Section(ID_ROOF));
    EXPECT_EQ(Section(ID_ROOF)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(building->properties.m_roof.GetShow());

    // a pasted 250 is taken on leaving as 200; an angle is rewritten with its degrees
    building->properties.m_outerTexture.SetShow(true);
    // The outer texture was switched on directly in the item, so the building is selected again
    // for the panel to take it over before the angle is edited.
    Select({building});
    const struct {
        int id;
        const char* text;
        const char* shown;
        const char* bounds;
    } cases[] = {{ID_SIZE, "250", "200 px", "20 px and 200 px"}, {ID_TEXTURE_ANGLE, "45", "45.00°", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MessageBoxes boxes;
        ClickOn(Field(c.id));
        // SetValue() puts in the whole text at once, without key presses. The range check
        // therefore has to work on leaving the field, whatever way the text came in.
        Field(c.id)->SetValue(c.text);   // pasted whole
        user::Tab();
        if (*c.bounds == '\0') {
            EXPECT_TRUE(boxes.messages.empty());
        } else {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0],
                      wxString("A value between ") + c.bounds + " is required. Replaced with closest value.");
        }
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
    }
    // Either edit may still be waiting for the pause, so the timer is fired before the building
    // itself is read.
    FireTimerIfWaiting();
    EXPECT_EQ(building->properties.m_size, 200);
    EXPECT_DOUBLE_EQ(building->properties.m_outerTexture.GetAngle(), 45);
}

// The inner texture is on in the record from the start, yet its controls stay hidden until the
// roof is a mansard.
TEST_F(BuildingPanelTest, AMansardRoofShowsTheInnerTextureAndItsPickerChangesOnlyIt)
{
    CBuildingItem* building = AddBuilding(100);
    building->properties.m_roof.SetShow(true);
    building->properties.m_outerTexture.SetShow(true);
    building->properties.m_innerTexture.SetShow(true);
    Select({building});
    EXPECT_FALSE(panel->FindWindow(ID_INNER_SHOW)->IsShown());
    Pick(ID_ROOF_STYLE, 3);
    EXPECT_EQ(building->properties.m_roof.GetType(), ROOF_TYPE_MANSARD);
    EXPECT_TRUE(panel->FindWindow(ID_INNER_SHOW)->IsShown());
    EXPECT_TRUE(Field(ID_INNER_SCALE)->IsEnabled());

    // A copy from before the pick, against which the outer texture in the sent record is compared
    // to show that the inner picker left it alone.
    const CPropertyTexture outer = panel->m_properties.m_outerTexture;
    sent.clear();
    panel->GetInnerTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    // Both bits have to be present: the texture's name and its category are sent together.
    EXPECT_EQ(Last<CBuildingProperties>().m_innerTexture.m_flags & bits, bits);
    EXPECT_TRUE(Last<CBuildingProperties>().m_outerTexture == outer);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_INNER_SAMPLE)->GetCurrentTexture(), 1);

    // Under a mansard roof the "Show" box stays in view and governs the scale field; the style of
    // the roof governs whether the group is visible at all.
    Click(ID_INNER_SHOW, false);
    EXPECT_FALSE(Field(ID_INNER_SCALE)->IsEnabled());
    EXPECT_FALSE(building->properties.m_innerTexture.GetShow());

    Pick(ID_ROOF_STYLE, 1);
    EXPECT_FALSE(panel->FindWindow(ID_INNER_SHOW)->IsShown());

    // a lock under another roof leaves the hidden inner box alone
    Select({building});
    // The state is remembered instead of being assumed, since the lock is expected to leave it as
    // it was, enabled or not. The disabled size field shows that the lock did take effect.
    const bool innerShowEnabled = panel->FindWindow(ID_INNER_SHOW)->IsEnabled();
    panel->LockProperties(true);
    EXPECT_FALSE(Field(ID_SIZE)->IsEnabled());
    EXPECT_EQ(panel->FindWindow(ID_INNER_SHOW)->IsEnabled(), innerShowEnabled);
    panel->LockProperties(false);
}

// The images are chosen by name: the warm temperature gives the "Orange" folder and the large size
// the "LG" ending. Watching the names asked for shows this without comparing pixels.
TEST_F(BuildingPanelTest, SaveAndLightImagesFollowTemperatureAndSize)
{
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    properties->SetAppColorTemp(APP_COLOR_WARM);
    properties->SetUISize(UI_SIZE_LARGE);
    // The watcher refers to the local list, so it has to be removed before the test ends;
    // otherwise a later image request would write to a list that is gone.
    WatchResourceImagesForTesting({});
    const auto askedFor = [&asked](const char* name) {
        return std::find(asked.begin(), asked.end(), name) != asked.end();
    };
    EXPECT_TRUE(askedFor("/Dialog Buttons/Orange/SaveLG"));
    EXPECT_TRUE(askedFor("/Dialog Buttons/Orange/LightLG"));
    EXPECT_TRUE(panel->GetCore().lightBitmap.IsOk());
    EXPECT_EQ(panel->GetCore().lightBitmap.GetWidth(), kButtonImageLarge);

    // the toggle pressed lets light through
    CBuildingItem* building = AddBuilding(100);
    // The toggle is the inverse of the stored value: a building that blocks light shows it
    // released, and pressing it clears the blocking.
    building->properties.SetLightBlocking(true);
    Select({building});
    auto* toggle = Control<wxBitmapToggleButton>(panel, 9503);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->GetValue());
    // Setting the value raises no event, so the one a press would cause is built below with the
    // same state.
    toggle->SetValue(true);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, 9503);
    event.SetEventObject(toggle);
    event.SetInt(1);
    toggle->GetEventHandler()->ProcessEvent(event);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(building->properties.IsLightBlocking());
}

// The sample's buildings carry the building defaults, the very record the panel starts with: the
// first of them shown must still fill the controls.
TEST_F(BuildingPanelTest, ClickingASampleBuildingShowsItsRoof)
{
    // A fatal failure inside a helper returns from the helper alone. The wrapper stops the test as
    // well, so sampleBuildings.front() isn't called on an empty list.
    ASSERT_NO_FATAL_FAILURE(OpenCitySample());
    CBuildingItem* building = sampleBuildings.front();
    ASSERT_EQ(building->GetBuildingType(), BUILDING_TYPE_RECTANGLE);
    // The case depends on this equality: with any other look the record would differ from the
    // panel's initial one, and a panel that skipped loading an equal record would not be noticed.
    ASSERT_TRUE(building->properties == CBuildingProperties()) << "the sample's building is no longer of default look";
    ASSERT_NO_FATAL_FAILURE(ClickOnMap(building));
    MaybeScreenshot("building-sample");
    ExpectSampleRoofShown(building);
    EXPECT_TRUE(panel->m_properties == building->properties) << "the panel holds the building's record";
    EXPECT_TRUE(panel->FindWindow(ID_ROOF_COLOR)->IsEnabled());
}

// Rectangles are picked so that both buildings offer the same styles; with their common look, the
// roof fields must show values and not the blanks of a mixed selection.
TEST_F(BuildingPanelTest, TwoSampleBuildingsShowTheirSharedRoof)
{
    ASSERT_NO_FATAL_FAILURE(OpenCitySample());
    std::vector<CBuildingItem*> rectangles;
    for (CBuildingItem* building : sampleBuildings)
        if (building->GetBuildingType() == BUILDING_TYPE_RECTANGLE && rectangles.size() < 2)
            rectangles.push_back(building);
    ASSERT_EQ(rectangles.size(), 2u);
    // Ctrl is held for the first click too, when nothing has to be kept yet; the second click then
    // adds to it instead of replacing it.
    ASSERT_NO_FATAL_FAILURE(ClickOnMap(rectangles[0], true));
    ASSERT_NO_FATAL_FAILURE(ClickOnMap(rectangles[1], true));
    ASSERT_TRUE(rectangles[0]->IsSelected());
    // The panel must hold both buildings before its fields are compared, or the values shown could
    // be those of one building alone.
    ASSERT_EQ(panel->m_indices.size(), 2u);
    ExpectSampleRoofShown(rectangles[0]);

    // an edit of the shown roof reaches both
    sent.clear();
    Click(ID_ROOF_SHADE, false);
    // A single record serves the whole selection, and the loop then finds the shade off in both
    // buildings.
    ASSERT_EQ(sent.size(), 1u);
    for (CBuildingItem* building : rectangles)
        EXPECT_FALSE(building->properties.m_roof.GetShade());
}

} // namespace
