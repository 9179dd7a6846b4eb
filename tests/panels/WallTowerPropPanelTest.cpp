// The wall tower panel in the frame's properties window, driven as a user does on a map with
// towers on a city wall: the tower's own flag bits, typing and leaving the size and the texture
// angle (rounded display, "nan"), the light source that follows the stored shade, the edge's
// groups that follow their boxes, the edge picker, ranges, locking and the event table.
#include <cmath>
#include <wx/clrpicker.h>

#include "PanelDriving.h"
#include "archive/settings/Theme.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/city/CityWallItem.h"
#include "items/city/WallTowerItem.h"
#include "panels/city/WallTowerPropPanel.h"

using namespace Gdiplus;

namespace {

// The order counts besides the names: the locking test walks every number from ID_NAME to
// ID_OUTLINE_COLOR, including 15811 and 15827, which have no name here.
enum : int {
    ID_PREVIEW = 15800,
    ID_SAVE = 15801,
    ID_NAME = 15802,
    ID_COLOR = 15803,
    ID_SIZE = 15804,
    ID_TEXTURE = 15805,
    ID_TEXTURE_SAMPLE = 15806,
    ID_TEXTURE_COLOR = 15807,
    ID_ANGLE = 15808,
    ID_SCALE = 15809,
    ID_WRAP = 15810,
    ID_BLEND = 15812,
    ID_ROOF = 15813,
    ID_ROOF_COLOR = 15814,
    ID_ROOF_SIZE = 15815,
    ID_SHADE = 15816,
    ID_LIGHT_SOURCE = 15817,
    ID_EDGE = 15818,
    ID_EDGE_SHAPE = 15819,
    ID_EDGE_COLOR = 15820,
    ID_EDGE_SIZE = 15821,
    ID_EDGE_TEXTURE_SHOW = 15822,
    ID_EDGE_SAMPLE = 15823,
    ID_EDGE_TEXTURE_COLOR = 15824,
    ID_EDGE_SCALE = 15825,
    ID_EDGE_OPACITY = 15826,
    ID_EDGE_BLEND = 15828,
    ID_OUTLINE_SHOW = 15829,
    ID_OUTLINE_COLOR = 15830
};

constexpr int kTowerCode = 26;

using T = CPropertyTexture;
using E = CPropertyWallEdge;
using W = CWallTowerProperties;

// Answers every message box with OK, keeping its text.
class BoxRecorder : public DialogScript
{
public:
    BoxRecorder()
        : DialogScript([this](wxDialog* dialog) {
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
                  messages.push_back(box->GetMessage());
              return int(wxID_OK);
          })
    {
    }
    std::vector<wxString> messages;
};

// The edge's texture is copied into a local, so a change reaches the edge only through SetTexture
// at the end. Leaving out that last step would lose it without any error.
void SetEdgeTexture(E& edge, const std::function<void(T&)>& change)
{
    T texture = edge.GetTexture();
    change(texture);
    edge.SetTexture(texture);
}

class WallTowerPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetWallTowerPanel();
        // The event must be skipped so that the frame still gets it and the change reaches the
        // towers. The record is copied, so it outlasts the event, and an event whose record is not
        // a tower's adds nothing to the list.
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            event.Skip();
            if (auto* record = dynamic_cast<W*>(GetPropertiesEventRecord(event, kTowerCode)))
                records.push_back(*record);
        });
        // The wall runs along y = 200 from x = 100 to 600, so towers put at 200, 300 or 400 stand
        // on it. AddTower relies on that y.
        wall = static_cast<CCityWallItem*>(Add(ITEM_CITY_WALL, RectF(100, 200, 500, 0)));
        wall->properties.m_size = 20;
        wall->SetPathStartWidths({20});
    }

    // A tower on the wall at x with every part shown, so that every field takes typing.
    CWallTowerItem* AddTower(float x)
    {
        // The local tower is only a pattern and ends with this method. Tests have to change and
        // read the one that AddWallTower returns. The wall is set as the parent before
        // SetFromParent, which is given the point on the wall's line where the tower is to stand.
        CWallTowerItem tower;
        tower.SetTowerType(TOWER_SHAPE_RECTANGLE);
        W& p = tower.properties;
        p.m_size = 30;
        p.m_texture.SetShow(true);
        p.m_roof.SetShow(true);
        p.m_roof.SetShade(true);
        p.m_wallEdge.SetShow(true);
        p.m_wallEdge.SetSize(12);
        p.m_wallEdge.SetShowOutline(true);
        SetEdgeTexture(p.m_wallEdge, [](T& t) { t.SetShow(true); });
        tower.SetPreviewParent(wall);
        tower.GetItemPath()->Reset();
        tower.SetFromParent(tower.GetItemPath(), PointF(x, 200));
        return static_cast<CWallTowerItem*>(wall->AddWallTower(&tower, CAppData(), nullptr));
    }
    // Selects the towers on the wall, as clicks on them do, and opens the sections named.
    void SelectTowers(const std::vector<CWallTowerItem*>& towers,
                      std::vector<int> open = {ID_TEXTURE, ID_ROOF, ID_EDGE})
    {
        view->DeselectAllItems(false, false, nullptr);
        doc->SetCummulativeUpdateItemType(ITEM_NONE);
        RectF wallBox = wall->GetBounds(false);
        wallBox.Inflate(2, 2);
        Base()->SelectChildren(wallBox, PointF(-1, -1), true);
        // The list must not be empty, since front() would then be undefined. The box grows from
        // the first tower to the union of all bounds; for towers at 200 and 400 it covers the
        // stretch between them, so a third one standing there would lie in it as well.
        RectF box = towers.front()->GetBounds(false);
        for (CWallTowerItem* tower : towers) {
            RectF both;
            RectF::Union(both, box, tower->GetBounds(false));
            box = both;
        }
        wall->SelectChildren(box, PointF(-1, -1), true);
        for (CWallTowerItem* tower : towers)
            ASSERT_TRUE(tower->IsSelected());
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        AwaitShownPanel();
        ASSERT_EQ(properties->GetShownPanel(), panel);
        // Collapse gets true for an id that is not in the list, so each of the three sections is
        // set one way or the other, whatever an earlier selection left. An empty list closes all
        // three.
        for (int id : {ID_TEXTURE, ID_ROOF, ID_EDGE})
            Section(id)->Collapse(std::find(open.begin(), open.end(), id) == open.end());
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // IsEnabled is also false while a parent window is disabled, so this tells whether the user
    // can reach the control. The id must belong to a child, since the pointer is used unchecked.
    bool Enabled(int id) { return panel->FindWindow(id)->IsEnabled(); }
    bool Waiting() { return panel->GetCore().GetTimer().IsRunning(); }
    void FireTimer()
    {
        ASSERT_TRUE(Waiting()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    void Clear()
    {
        sent.clear();
        records.clear();
    }
    // Needs at least one record, because back() on an empty vector is undefined, so assert the
    // count first. The reference holds only until the next Clear or the next tower event, which
    // may move the vector's contents.
    const W& Sent() const { return records.back(); }

    CWallTowerPropPanel* panel = nullptr;
    CCityWallItem* wall = nullptr;
    std::vector<W> records;
};

TEST_F(WallTowerPanelTest, DifferingTowersShowBlanksAndOneClickSwitchesEveryEdge)
{
    CWallTowerItem* left = AddTower(200);
    CWallTowerItem* right = AddTower(400);
    // The two towers differ in size, 30 and 40, and in whether the edge shows. These are the two
    // mixed states checked below; the rest of their setup is the same.
    right->properties.m_size = 40;
    right->properties.m_wallEdge.SetShow(false);
    SelectTowers({left, right}, {});
    MaybeScreenshot("wall-tower-panel");
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "") << "the size stands on bit 0x2";
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_UNDETERMINED);
    for (int id : {ID_EDGE_SHAPE, ID_EDGE_SIZE, ID_EDGE_TEXTURE_SHOW, ID_EDGE_SCALE, ID_OUTLINE_SHOW, ID_OUTLINE_COLOR})
        EXPECT_FALSE(Enabled(id)) << id;

    // a colour is bit 0x1 and leaves the sizes alone
    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF305070);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_COLOR));
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(sent.back().code, kTowerCode);
    // The flags are tested both ways: the colour bit must be there and the size bit must not, or
    // the one size in the record would overwrite both 30 and 40.
    EXPECT_NE(Sent().m_flags & W::FLAG_COLOR, 0u);
    EXPECT_EQ(Sent().m_flags & W::FLAG_SIZE, 0u);
    EXPECT_EQ(left->properties.m_color.GetValue(), 0xFF305070u);
    EXPECT_EQ(right->properties.m_color.GetValue(), 0xFF305070u);
    EXPECT_EQ(left->properties.m_size, 30);
    EXPECT_EQ(right->properties.m_size, 40);

    // one click on the undetermined header: off for both, then on for both
    Clear();
    ClickHeaderBox(Section(ID_EDGE));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Sent().m_wallEdge.GetShow());
    // The edge carries flags of its own within the record, apart from the record's m_flags. The
    // bit shows that off is meant and is not just the value the field happens to hold.
    EXPECT_NE(Sent().m_wallEdge.m_flags & E::FLAG_SHOW, 0u);
    EXPECT_FALSE(left->properties.m_wallEdge.GetShow());
    EXPECT_FALSE(right->properties.m_wallEdge.GetShow());
    ClickHeaderBox(Section(ID_EDGE));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(left->properties.m_wallEdge.GetShow());
    EXPECT_TRUE(right->properties.m_wallEdge.GetShow());
    EXPECT_TRUE(Enabled(ID_EDGE_SIZE));
}

TEST_F(WallTowerPanelTest, TypingAndLeavingSizeAndAngle)
{
    CWallTowerItem* tower = AddTower(300);
    tower->properties.m_texture.SetAngle(10);
    SelectTowers({tower});
    // The degree sign takes two bytes in UTF-8, so the text is decoded explicitly and does not
    // depend on the encoding of the current locale.
    ASSERT_EQ(Field(ID_ANGLE)->GetValue(), wxString::FromUTF8("10.00°"));

    // 25 is taken on the way; leaving corrects 250 and its one send cancels the pause
    BoxRecorder boxes;
    // Of 2, 25 and 250 only 25 lies within 20 to 200, so the field reads 250 while the record
    // holds 25. The timer is not fired here: the first record has to come from leaving the field,
    // with the corrected 200.
    TypeInto(Field(ID_SIZE), "250");
    EXPECT_EQ(panel->m_properties.m_size, 25);
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(records.empty());
    user::Tab();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "A value between 20 px and 200 px is required. Replaced with closest value.");
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "200 px");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(Waiting()) << "the pause is cancelled";
    EXPECT_EQ(tower->properties.m_size, 200);
    EXPECT_NE(Sent().m_flags & W::FLAG_SIZE, 0u);

    // 45.5 after the pause; leaving only rewrites it
    Clear();
    TypeInto(Field(ID_ANGLE), "45.5");
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_DOUBLE_EQ(Sent().m_texture.GetAngle(), 45.5);
    EXPECT_NE(Sent().m_texture.m_flags & T::FLAG_ANGLE, 0u);
    user::Tab();
    EXPECT_EQ(Field(ID_ANGLE)->GetValue(), wxString::FromUTF8("45.50°"));
    EXPECT_EQ(records.size(), 1u);
    EXPECT_FALSE(Waiting());

    // 400: 4 and 40 on the way, then the bound with the message in degrees
    Clear();
    TypeInto(Field(ID_ANGLE), "400");
    EXPECT_DOUBLE_EQ(panel->m_properties.m_texture.GetAngle(), 40);
    user::Tab();
    // One recorder counts through the whole test, so the second box is found at index 1, and the
    // count must still be 2 after 0 has been accepted below.
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1],
              wxString::FromUTF8("A value between 0° and 360° is required. Replaced with closest value."));
    EXPECT_EQ(Field(ID_ANGLE)->GetValue(), wxString::FromUTF8("360.00°"));
    EXPECT_DOUBLE_EQ(tower->properties.m_texture.GetAngle(), 360);

    // "nan" reads as letters do: 0, never a non-number
    Clear();
    // A parser such as strtod turns "nan" into a real NaN, and a NaN slips through a range check,
    // because value < 0 and value > 360 are both false for it. The field has to yield 0 instead.
    TypeInto(Field(ID_ANGLE), "nan");
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Sent().m_texture.GetAngle(), 0.0);
    user::Tab();
    EXPECT_EQ(boxes.messages.size(), 2u) << "0 is in range";
    EXPECT_EQ(Field(ID_ANGLE)->GetValue(), wxString::FromUTF8("0.00°"));
    EXPECT_FALSE(std::isnan(tower->properties.m_texture.GetAngle()));
    EXPECT_EQ(tower->properties.m_texture.GetAngle(), 0.0);
}

TEST_F(WallTowerPanelTest, ARoundedAngleIsShownAndNeverTakenBack)
{
    CWallTowerItem* tower = AddTower(300);
    // The value has three decimals and the field shows two. If leaving the field read its text
    // back, the record would become 12.35 and be sent; 12.345 kept in panel and tower shows that
    // the text counts only once it is typed in.
    tower->properties.m_texture.SetAngle(12.345);
    SelectTowers({tower});
    EXPECT_EQ(Field(ID_ANGLE)->GetValue(), wxString::FromUTF8("12.35°"));
    EXPECT_FALSE(Waiting()) << "loading sends nothing";
    // tabbing through the untouched field, twice
    for (int round = 0; round < 2; ++round) {
        ClickOn(Field(ID_ANGLE));
        user::Tab();
    }
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Field(ID_ANGLE)->GetValue(), wxString::FromUTF8("12.35°"));
    EXPECT_DOUBLE_EQ(panel->m_properties.m_texture.GetAngle(), 12.345);
    EXPECT_DOUBLE_EQ(tower->properties.m_texture.GetAngle(), 12.345);
}

TEST_F(WallTowerPanelTest, TheLightSourceFollowsTheStoredShadeAndTheEdgeItsBoxes)
{
    CWallTowerItem* tower = AddTower(300);
    SelectTowers({tower}, {ID_ROOF, ID_EDGE});
    ASSERT_TRUE(Enabled(ID_LIGHT_SOURCE));

    // differing shades with the stored one on: the box undetermined, the light source on
    W mixed = panel->m_properties;
    // Clearing the flag marks the shade as differing and leaves its value true. The box goes by
    // the flag and shows undetermined, while the light source goes by the value and stays enabled.
    mixed.m_roof.m_flags &= ~CPropertyRoof::FLAG_SHADE;
    properties->SetProperties(&mixed, CTheme(), false, nullptr, false);
    EXPECT_EQ(Box(ID_SHADE)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_TRUE(Enabled(ID_LIGHT_SOURCE));
    Clear();
    ClickHeaderBox(Section(ID_ROOF));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(Enabled(ID_LIGHT_SOURCE));
    EXPECT_FALSE(Enabled(ID_SHADE));
    ClickHeaderBox(Section(ID_ROOF));
    EXPECT_TRUE(Enabled(ID_LIGHT_SOURCE));
    ClickOn(Box(ID_SHADE));
    PumpFor(30);
    EXPECT_FALSE(tower->properties.m_roof.GetShade());
    EXPECT_FALSE(Enabled(ID_LIGHT_SOURCE)) << "roof on, shade off";

    // an edge hidden keeps its boxes as they showed; switched on, its groups follow the boxes,
    // whatever the record holds
    W hidden = panel->m_properties;
    // All three switches go off in the record, yet the texture and outline boxes keep the checks
    // they had, because the edge is hidden. Box and record now disagree, so the controls enabled
    // below show which of the two is followed.
    hidden.m_wallEdge.SetShow(false);
    hidden.m_wallEdge.SetShowOutline(false);
    SetEdgeTexture(hidden.m_wallEdge, [](T& t) { t.SetShow(false); });
    properties->SetProperties(&hidden, CTheme(), false, nullptr, false);
    EXPECT_EQ(Box(ID_EDGE_TEXTURE_SHOW)->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(Box(ID_OUTLINE_SHOW)->Get3StateValue(), wxCHK_CHECKED);
    for (int id : {ID_EDGE_TEXTURE_SHOW, ID_EDGE_SCALE, ID_OUTLINE_SHOW, ID_OUTLINE_COLOR})
        EXPECT_FALSE(Enabled(id)) << id;
    Clear();
    ClickHeaderBox(Section(ID_EDGE));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(Sent().m_wallEdge.GetShow());
    EXPECT_FALSE(Sent().m_wallEdge.GetTexture().GetShow()) << "the header changes only the edge's show";
    for (int id : {ID_EDGE_TEXTURE_SHOW, ID_EDGE_SCALE, ID_EDGE_SAMPLE, ID_OUTLINE_SHOW, ID_OUTLINE_COLOR})
        EXPECT_TRUE(Enabled(id)) << id;

    // unchecking the texture box disables its group and opens no picker
    ClickOn(Box(ID_EDGE_TEXTURE_SHOW));
    PumpFor(30);
    EXPECT_FALSE(Enabled(ID_EDGE_SCALE));
    EXPECT_FALSE(panel->GetEdgeTexturePicker()->IsShown());
    // The record held false for this switch already, so its value cannot tell that the click was
    // taken up; the flag does.
    EXPECT_NE(Sent().m_wallEdge.GetTexture().m_flags & T::FLAG_SHOW, 0u);
}

TEST_F(WallTowerPanelTest, AnEdgePickChangesOnlyTheEdgeTexture)
{
    CWallTowerItem* left = AddTower(200);
    CWallTowerItem* right = AddTower(400);
    // The right tower gets another name in both its own texture and its edge's, so both names are
    // mixed. A pick for the edge must settle the one and leave the other as it is.
    right->properties.m_texture.SetTextureName("Other.png");
    SetEdgeTexture(right->properties.m_wallEdge, [](T& t) { t.SetTextureName("Other.png"); });
    SelectTowers({left, right}, {ID_EDGE});
    ASSERT_EQ(panel->m_properties.m_wallEdge.GetTexture().m_flags & T::FLAG_TEXTURE_NAME, 0u);

    ClickOn(panel->FindWindow(ID_EDGE_SAMPLE));
    PumpFor(30);
    EXPECT_TRUE(panel->GetEdgeTexturePicker()->IsShown());
    EXPECT_FALSE(panel->GetTexturePicker()->IsShown());
    Clear();
    panel->GetEdgeTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    const unsigned int bits = T::FLAG_TEXTURE_NAME | T::FLAG_CATEGORY;
    // Compared with the whole mask, so both bits must be set; a test against 0 would pass with
    // only one of them.
    EXPECT_EQ(Sent().m_wallEdge.GetTexture().m_flags & bits, bits);
    EXPECT_EQ(Sent().m_texture.m_flags & T::FLAG_TEXTURE_NAME, 0u) << "the tower texture is left alone";
    EXPECT_TRUE(Sent().m_wallEdge.GetTexture().GetShow());
    EXPECT_EQ(Control<CTextureSample>(panel, ID_EDGE_SAMPLE)->GetCurrentTexture(), 1);
    EXPECT_EQ(left->properties.m_wallEdge.GetTexture().GetTextureName(),
              right->properties.m_wallEdge.GetTexture().GetTextureName());
    EXPECT_EQ(right->properties.m_texture.GetTextureName(), "Other.png");
}

TEST_F(WallTowerPanelTest, PageStepsAndALockThatLeavesOnlyPreviewAndSave)
{
    CWallTowerItem* tower = AddTower(300);
    SelectTowers({tower}, {});
    // For the size and the angle the page is a tenth of the range that their message boxes name:
    // (200 - 20) / 10 = 18 and (360 - 0) / 10 = 36.
    const struct {
        int id;
        int page;
    } pages[] = {{ID_SIZE, 18}, {ID_SCALE, 19}, {ID_EDGE_SCALE, 19}, {ID_ANGLE, 36},
                 {ID_ROOF_SIZE, 1}, {ID_EDGE_SIZE, 3}, {ID_EDGE_OPACITY, 10}};
    for (const auto& row : pages)
        EXPECT_EQ(Field(row.id)->GetSliderPopup()->GetSlider()->GetPageSize(), row.page) << row.id;

    tower->LockProperties(true);
    SelectTowers({tower}, {});
    ASSERT_TRUE(panel->m_bLocked);
    // every control and label of the block but the sections, which still open and close
    for (int id = ID_NAME; id <= ID_OUTLINE_COLOR; ++id) {
        wxWindow* control = panel->FindWindow(id);
        // The loop runs over plain numbers, so a control without a name above is checked too, and
        // a number with no window gives null and is passed over.
        if (control != nullptr && id != ID_TEXTURE && id != ID_ROOF && id != ID_EDGE) {
            EXPECT_FALSE(control->IsEnabled()) << id;
        }
    }
    EXPECT_TRUE(Enabled(ID_PREVIEW));
    EXPECT_TRUE(Enabled(ID_SAVE));
    // AddTower switched all three parts on, so a header still checked after the click was not
    // changed by it. Nothing in this test empties the records, so the empty list below covers the
    // loads as well as the clicks.
    for (int id : {ID_TEXTURE, ID_ROOF, ID_EDGE}) {
        ClickHeaderBox(Section(id));
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_CHECKED) << id;
    }
    EXPECT_TRUE(records.empty());

    panel->LockProperties(false);
    // Each of these belongs to a part that AddTower switched on, so once the lock is gone nothing
    // else keeps it disabled.
    for (int id : {ID_COLOR, ID_SIZE, ID_SCALE, ID_LIGHT_SOURCE, ID_EDGE_OPACITY, ID_OUTLINE_COLOR})
        EXPECT_TRUE(Enabled(id)) << id;
}

// Which control's event reaches which handler, and whether it sends at once or after the pause.
TEST_F(WallTowerPanelTest, EachControlsEventSendsAsItsHandlerDoes)
{
    CWallTowerItem* tower = AddTower(300);
    SelectTowers({tower});
    enum Send { Pause, AtOnce };
    // in the order of the event table, each header after the boxes it holds
    const struct {
        int id;
        wxEventType type;
        Send send;
    } table[] = {
        {ID_NAME, wxEVT_TEXT_ENTER, AtOnce},
        {ID_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_SIZE, wxEVT_TEXT, Pause},
        {ID_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_ANGLE, wxEVT_TEXT, Pause},
        {ID_SCALE, wxEVT_TEXT, Pause},
        {ID_WRAP, wxEVT_CHECKBOX, AtOnce},
        {ID_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_ROOF_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_ROOF_SIZE, wxEVT_TEXT, Pause},
        {ID_SHADE, wxEVT_CHECKBOX, AtOnce},
        {ID_LIGHT_SOURCE, wxEVT_CHOICE, AtOnce},
        {ID_EDGE_SHAPE, wxEVT_CHOICE, AtOnce},
        {ID_EDGE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_EDGE_SIZE, wxEVT_TEXT, Pause},
        {ID_EDGE_TEXTURE_SHOW, wxEVT_CHECKBOX, AtOnce},
        {ID_EDGE_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_EDGE_SCALE, wxEVT_TEXT, Pause},
        {ID_EDGE_OPACITY, wxEVT_TEXT, Pause},
        {ID_EDGE_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_OUTLINE_SHOW, wxEVT_CHECKBOX, AtOnce},
        {ID_OUTLINE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_TEXTURE, wxEVT_BUTTON, AtOnce},
        {ID_ROOF, wxEVT_BUTTON, AtOnce},
        {ID_EDGE, wxEVT_BUTTON, AtOnce},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        // A row that waits leaves its timer running. It has to fire before Clear, or its record
        // would be counted for the row that follows.
        if (Waiting())
            FireTimer();
        Clear();
        const W before = panel->m_properties;
        wxWindow* control = panel->FindWindow(row.id);
        ASSERT_NE(control, nullptr);
        if (row.type == wxEVT_TEXT) {
            auto* field = static_cast<wxComboSlider*>(control);
            const int lowest = field->GetSliderPopup()->GetSlider()->GetMin();
            // Starting from the slider's minimum keeps the value within each field's own range:
            // with a minimum of 20 the text is 21, or 22 where the field shows 21 already. wxAtoi
            // stops at the unit, so "30 px" reads as 30. ChangeValue raises no event, which leaves
            // the one below as the only one.
            field->ChangeValue(wxString::Format("%d", wxAtoi(field->GetValue()) == lowest + 1 ? lowest + 2 : lowest + 1));
            wxCommandEvent event(wxEVT_TEXT, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_COLOURPICKER_CHANGED) {
            static_cast<wxColourPickerInvalidCtrl*>(control)->SetColour(wxColour(1, 2, 3));
            wxColourPickerEvent event(control, row.id, wxColour(1, 2, 3));
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_CHOICE) {
            auto* choice = static_cast<wxChoice*>(control);
            // A selection of 1 becomes 0 and anything else, no selection included, becomes 1, so
            // the choice differs from before.
            choice->SetSelection(choice->GetSelection() == 1 ? 0 : 1);
            wxCommandEvent event(wxEVT_CHOICE, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_CHECKBOX) {
            auto* box = static_cast<wxCheckBox*>(control);
            box->Set3StateValue(box->Get3StateValue() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
            wxCommandEvent event(wxEVT_CHECKBOX, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else if (row.type == wxEVT_BUTTON) {
            auto* section = static_cast<wxCollapsibleSleak*>(control);
            section->SetCheckState(section->GetCheckState() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
            wxCommandEvent event(wxEVT_BUTTON, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        } else {
            // Only the name row gets here. The new name travels in the event's string; the field's
            // own text is not touched.
            wxCommandEvent event(wxEVT_TEXT_ENTER, row.id);
            event.SetString("Renamed");
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
        }
        PumpFor(10);
        EXPECT_TRUE(panel->m_properties != before) << "the record changed";
        if (row.send == AtOnce) {
            EXPECT_EQ(records.size(), 1u);
        } else {
            EXPECT_TRUE(records.empty());
            EXPECT_TRUE(Waiting());
        }
    }
}

} // namespace
