// The building panel in the frame's properties window on a map with buildings: the roof styles
// by building kind and the kind's own controls, roofs converted for a kind, presets, the inner
// texture under a "Mansard" roof, the four sections that keep one of them on, ranges and the
// images of its two buttons.
#include "PanelDriving.h"
#include <wx/tglbtn.h>

#include "controls/ResourceImages.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/ColorPaletteDlg.h"
#include "items/city/BuildingItem.h"
#include "panels/city/BuildingPropPanel.h"
#include "dialogs/TexturePickerDlg.h"

using namespace Gdiplus;

namespace {

enum : int {
    ID_SIZE = 9504,
    ID_ROOF = 9505,
    ID_ROOF_STYLE = 9506,
    ID_ROOF_COLOR = 9507,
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
    void FireTimerIfWaiting()
    {
        if (panel->GetCore().GetTimer().IsRunning())
            panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // The panel loaded with a record of the kind's building tool.
    void Tool(BuildingType kind, RoofType roof)
    {
        CBuildingProperties record;
        record.m_roof.SetType(roof);
        properties->SetProperties(&record, CTheme(), true, nullptr, false);
        panel->SetBuildingType(kind, false);
    }

    CBuildingPropPanel* panel = nullptr;
};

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
    EXPECT_EQ(hip->properties.m_roof.GetType(), ROOF_TYPE_HIP);
    EXPECT_EQ(gable->properties.m_roof.GetType(), ROOF_TYPE_GABLE);
}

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
    Pick(ID_ROOF_STYLE, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(courtyard->properties.m_roof.GetType(), ROOF_TYPE_SIMPLE_HIP);

    CBuildingItem* miter = AddBuilding(300, BUILDING_TYPE_MITER_INTERSECT);
    miter->properties.m_roof.SetShow(true);
    Select({miter});
    Pick(ID_ROOF_STYLE, 2);
    EXPECT_EQ(miter->properties.m_roof.GetType(), ROOF_TYPE_MANSARD);
    EXPECT_TRUE(panel->FindWindow(ID_INNER_SHOW)->IsShown()) << "a Mansard roof shows the inner texture";
    Pick(ID_ROOF_STYLE, 1);
    EXPECT_EQ(miter->properties.m_roof.GetType(), ROOF_TYPE_HIP);
    EXPECT_FALSE(panel->FindWindow(ID_INNER_SHOW)->IsShown());

    CBuildingItem* ellipse = AddBuilding(450, BUILDING_TYPE_ELLIPSE);
    Select({ellipse});
    EXPECT_TRUE(panel->FindWindow(ID_TEXTURE_WRAP)->IsShown());
    EXPECT_FALSE(Field(ID_SIZE)->IsShown());
    EXPECT_EQ(Style()->GetCount(), 4u);
}

TEST_F(BuildingPanelTest, TheToolsRoofIsConvertedForItsKindAndAppliedOnlyWhenAsked)
{
    // before a kind fills the list, a record shows no style
    ASSERT_EQ(Style()->GetCount(), 0u);
    CBuildingProperties mansard;
    mansard.m_roof.SetType(ROOF_TYPE_MANSARD);
    EXPECT_TRUE(panel->SetProperties(mansard, nullptr, false));
    EXPECT_EQ(Style()->GetSelection(), wxNOT_FOUND);

    // a double joint takes only "Gable"
    Tool(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD);
    ASSERT_EQ(Style()->GetSelection(), 3);
    sent.clear();
    panel->SetBuildingType(BUILDING_TYPE_DOUBLE_INTERSECT, true);
    EXPECT_EQ(panel->m_properties.m_roof.GetType(), ROOF_TYPE_GABLE);
    EXPECT_NE(panel->m_properties.m_roof.m_flags & CPropertyRoof::FLAG_TYPE, 0u);
    EXPECT_EQ(Style()->GetSelection(), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CBuildingProperties>().m_roof.GetType(), ROOF_TYPE_GABLE);

    // a courtyard turns "Hip" into "Simple Hip" whichever entry the list showed before
    for (int before : {1, -1}) {
        SCOPED_TRACE(before);
        Tool(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP);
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
    EXPECT_EQ(panel->m_properties.m_roof.GetType(), ROOF_TYPE_MANSARD);
    auto* previewed = dynamic_cast<CBuildingProperties*>(panel->GetCore().preview->GetRecordClone());
    ASSERT_NE(previewed, nullptr);
    EXPECT_EQ(previewed->m_roof.GetType(), ROOF_TYPE_GABLE);
}

TEST_F(BuildingPanelTest, APresetRoofTheKindDoesNotTakeBecomesGable)
{
    const struct {
        BuildingType kind;
        RoofType stored;
    } cases[] = {{BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_GABLE}, {BUILDING_TYPE_TRIANGLE, ROOF_TYPE_MANSARD}};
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
        EXPECT_EQ(sent[0].code, 1 << 30 | kBuildingCode);
        EXPECT_EQ(Last<CBuildingProperties>().m_roof.GetType(), c.stored);
        EXPECT_NE(Last<CBuildingProperties>().m_roof.m_flags & CPropertyRoof::FLAG_TYPE, 0u);
        EXPECT_EQ(building->properties.m_roof.GetType(), c.stored);
    }
}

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

    Click(ID_ROOF_SHADE, false);
    EXPECT_FALSE(panel->FindWindow(ID_ROOF_LIGHT_SOURCE)->IsEnabled());
    EXPECT_FALSE(building->properties.m_roof.GetShade());
    EXPECT_EQ(building->properties.m_roof.GetShadeAngle(), LIGHT_SOURCE_ANGLE_BOTTOM_LEFT);

    // the roof is the only section on: refused, yet sent
    sent.clear();
    ClickHeaderBox(Section(ID_ROOF));
    EXPECT_EQ(Section(ID_ROOF)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(building->properties.m_roof.GetShow());

    // a pasted 250 is taken on leaving as 200; an angle is rewritten with its degrees
    building->properties.m_outerTexture.SetShow(true);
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
    FireTimerIfWaiting();
    EXPECT_EQ(building->properties.m_size, 200);
    EXPECT_DOUBLE_EQ(building->properties.m_outerTexture.GetAngle(), 45);
}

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

    const CPropertyTexture outer = panel->m_properties.m_outerTexture;
    sent.clear();
    panel->GetInnerTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    EXPECT_EQ(Last<CBuildingProperties>().m_innerTexture.m_flags & bits, bits);
    EXPECT_TRUE(Last<CBuildingProperties>().m_outerTexture == outer);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_INNER_SAMPLE)->GetCurrentTexture(), 1);

    Click(ID_INNER_SHOW, false);
    EXPECT_FALSE(Field(ID_INNER_SCALE)->IsEnabled());
    EXPECT_FALSE(building->properties.m_innerTexture.GetShow());

    Pick(ID_ROOF_STYLE, 1);
    EXPECT_FALSE(panel->FindWindow(ID_INNER_SHOW)->IsShown());

    // a lock under another roof leaves the hidden inner box alone
    Select({building});
    const bool innerShowEnabled = panel->FindWindow(ID_INNER_SHOW)->IsEnabled();
    panel->LockProperties(true);
    EXPECT_FALSE(Field(ID_SIZE)->IsEnabled());
    EXPECT_EQ(panel->FindWindow(ID_INNER_SHOW)->IsEnabled(), innerShowEnabled);
    panel->LockProperties(false);
}

TEST_F(BuildingPanelTest, SaveAndLightImagesFollowTemperatureAndSize)
{
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    properties->SetAppColorTemp(APP_COLOR_WARM);
    properties->SetUISize(UI_SIZE_LARGE);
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
    building->properties.SetLightBlocking(true);
    Select({building});
    auto* toggle = Control<wxBitmapToggleButton>(panel, 9503);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->GetValue());
    toggle->SetValue(true);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, 9503);
    event.SetEventObject(toggle);
    event.SetInt(1);
    toggle->GetEventHandler()->ProcessEvent(event);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(building->properties.IsLightBlocking());
}

} // namespace
