// The path panel in the frame's properties window, driven as a user does on a map with paths:
// typing with the debounce, the range check on leaving a field, blank fields of differing values,
// section headers and their refusal, presets, locking, colours and texture picks, with the
// results read from the paths.
#include "PanelDriving.h"
#include "archive/AppServices.h"
#include "archive/settings/Preset.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/dungeon/paths/PathItem.h"
#include "panels/dungeon/PathPropPanel.h"

using namespace Gdiplus;

namespace {

// The tests find the panel's controls by these numeric window ids, so each value must equal the id
// the panel gives that control. The Save Preset button is reached by its bare number, 12401,
// further down.
enum : int {
    ID_SIZE = 12403,
    ID_EDGE = 12404,
    ID_EDGE_COLOR = 12405,
    ID_EDGE_SIZE = 12406,
    ID_EDGE_TEXTURE_SHOW = 12408,
    ID_EDGE_TEXTURE_SAMPLE = 12409,
    ID_EDGE_TEXTURE_SCALE = 12411,
    ID_TEXTURE = 12414,
    ID_TEXTURE_SAMPLE = 12415,
    ID_FILL = 12421,
    ID_FILL_COLOR = 12422,
    ID_FILL_OPACITY = 12423,
    ID_SOFT_EDGE = 12424,
    ID_SPREAD = 12425
};

// The code recorded in sent for an ordinary edit. A preset carries the same 17 with bit 30 set as
// well: the shift binds tighter than the or, so the value is 1073741824 + 17 = 1073741841.
constexpr int kPathCode = 17;
constexpr int kPresetPathCode = 1 << 30 | 17;

// Adds the path panel and shortcuts to its controls to the shared map fixture. The tests set
// properties directly on the path items, select them so that the panel loads them, act through the
// controls, and then compare three places: the controls, the records collected in sent, and the
// items.
class PathPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here before properties is used.
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetPathPanel();
    }

    // The cast is unchecked and relies on Add making a CPathItem for ITEM_PATH. Each path is 40
    // high, so tops of 100 and 300 give two that do not overlap (100 to 140 and 300 to 340).
    CPathItem* AddPath(float y)
    {
        return static_cast<CPathItem*>(Add(ITEM_PATH, RectF(100, y, 300, 40)));
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    // Runs the waiting send by hand instead of letting the delay pass, then handles what it
    // queued. The assertion leaves only this helper: when no send is waiting the test is marked
    // failed but its next lines still run.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }

    // Borrowed from the properties window and never deleted here. It stays null if the base set-up
    // failed.
    CPathPropPanel* panel = nullptr;
};

TEST_F(PathPanelTest, TypingIsDebouncedIntoOneSendWithTheSizeBit)
{
    CPathItem* path = AddPath(100);
    Baseline();
    Select({path});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    MaybeScreenshot("path-panel");

    // 2 is out of range and ignored, 25 and 250 are taken: nothing leaves before the timer
    TypeInto(Field(ID_SIZE), "250");
    EXPECT_TRUE(sent.empty());
    // The panel's own record takes the number while it is typed; only the sending waits for the
    // timer.
    EXPECT_EQ(panel->m_properties.m_size, 250);
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kPathCode);
    EXPECT_EQ(Last<CPathProperties>().m_size, 250);
    // A selection loads the record with the size bit clear, so finding it set shows that typing
    // set it.
    EXPECT_NE(Last<CPathProperties>().m_flags & CPathProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(sent[0].indices, std::vector<int>{path->GetItemID()});
    EXPECT_EQ(path->properties.m_size, 250);
    // Keeps events running after the send, so that a timer which repeated would add a second entry
    // to sent.
    PumpFor(700);
    EXPECT_EQ(sent.size(), 1u) << "the timer sends once";
}

TEST_F(PathPanelTest, LeavingTakesTheNearerBoundWithTheMessage)
{
    CPathItem* path = AddPath(100);
    Select({path});
    // Each row gives the text typed, the value the path must end with, the text the field must
    // then show and the bounds named in the message. Text that is no finite number takes the lower
    // bound, and so does 1e400, which is too large for a double. The twenty-digit number is finite
    // and takes the upper bound, although it does not fit a signed 64-bit integer.
    const struct {
        int id;
        const char* typed;
        int stored;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_SIZE, "5000", 800, "800 px", "20 px and 800 px"},
        {ID_SIZE, "abc", 20, "20 px", "20 px and 800 px"},
        {ID_SIZE, "nan", 20, "20 px", "20 px and 800 px"},
        {ID_SIZE, "inf", 20, "20 px", "20 px and 800 px"},
        {ID_SIZE, "1e400", 20, "20 px", "20 px and 800 px"},
        {ID_SIZE, "12345678901234567890", 800, "800 px", "20 px and 800 px"},
        {ID_FILL_OPACITY, "5", 10, "10%", "10% and 100%"},
        {ID_FILL_OPACITY, "", 10, "10%", "10% and 100%"},   // an emptied field whose value was uniform
        {ID_EDGE_TEXTURE_SCALE, "250", 200, "200%", "10% and 200%"},
    };
    // the edge and its texture on, so that the texture scale can be typed into
    path->properties.m_outline.SetShow(true);
    // The texture is changed in a local copy, so the outline sees nothing of it until SetTexture
    // hands it back.
    CPropertyTexture edgeTexture = path->properties.m_outline.GetTexture();
    edgeTexture.SetShow(true);
    path->properties.m_outline.SetTexture(edgeTexture);
    // The items were changed behind the panel's back; selecting again makes it load them and
    // enable the scale field.
    Select({path});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // Both opacity rows end at 10. Without going back to 60 the second would start with its
        // expected result already stored and prove nothing.
        if (c.id == ID_FILL_OPACITY) {
            path->properties.m_fill.SetOpacity(60);
            Select({path});   // the field shows 60%
        }
        // Each row expects exactly one send, so the sends of the row before must be dropped first.
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.messages[0], wxString("A value between ") + c.bounds +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        // Typing 5000 passes through 50 and 500, both in range, so a send is already waiting when
        // Tab leaves the field. Leaving must replace it with the single send of 800; a timer still
        // running would send a second time.
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
        ASSERT_EQ(sent.size(), 1u) << "sent at once, the pending send included";
        // Reads the value back from the path, not the panel. An id without a branch of its own
        // falls through to the edge texture scale, so a row for another field needs a branch here.
        const int stored = c.id == ID_SIZE           ? path->properties.m_size
                           : c.id == ID_FILL_OPACITY ? path->properties.m_fill.GetOpacity()
                                                     : path->properties.m_outline.GetTexture().GetScale();
        EXPECT_EQ(stored, c.stored);
    }
}

// The range check must act on what was edited, not on what was loaded: 5% lies below the field's
// minimum of 10%, yet merely passing through may neither correct it nor show the message.
TEST_F(PathPanelTest, TabbingThroughAFieldChangesNothing)
{
    CPathItem* path = AddPath(100);
    // a value below the field's range, as a file may hold it
    path->properties.m_fill.SetOpacity(5);
    Select({path});
    ASSERT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "5%");
    MessageBoxes boxes;
    ClickOn(Field(ID_FILL_OPACITY));
    user::Tab();
    // The second Tab leaves the next control too, which must be just as quiet.
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(path->properties.m_fill.GetOpacity(), 5);
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "5%");
}

TEST_F(PathPanelTest, ABlankFieldOfDifferingValuesStaysBlankAndTakesEvenTheHiddenValue)
{
    CPathItem* first = AddPath(100);
    CPathItem* second = AddPath(300);
    first->properties.m_fill.SetOpacity(40);
    second->properties.m_fill.SetOpacity(70);
    Select({first, second});
    ASSERT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "");
    // Read from the panel instead of assumed, so the test does not depend on which opacity the
    // merged record keeps behind the blank.
    const int hidden = panel->m_properties.m_fill.GetOpacity();

    MessageBoxes boxes;
    ClickOn(Field(ID_FILL_OPACITY));
    // This blank was never edited, so leaving it is silent. A field the user emptied is different:
    // it takes the lower bound with a message.
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "");

    // the value the record holds behind the blank is a change like any other
    TypeInto(Field(ID_FILL_OPACITY), wxString::Format("%d", hidden));
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    // If the panel compared the typed number with its record and skipped equal values, this bit
    // would stay clear and the path with the other opacity would keep it.
    EXPECT_NE(Last<CPathProperties>().m_fill.m_flags & CPropertySolidFill::FLAG_OPACITY, 0u);
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), hidden);
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), hidden);
}

TEST_F(PathPanelTest, TwoPathsShowTheirDifferencesAndATypedOpacityReachesBothInOneStep)
{
    CPathItem* first = AddPath(100);
    CPathItem* second = AddPath(300);
    first->properties.m_fill.SetColor(Color(255, 200, 30, 30));
    second->properties.m_fill.SetColor(Color(255, 30, 30, 200));
    // The spreads are equal and only the show state differs, so the header is undetermined, and
    // the spread field below is disabled because of that mixed state alone.
    first->properties.m_softEdge.Set(true, 20);
    second->properties.m_softEdge.Set(false, 20);
    Baseline();
    Select({first, second});

    // A clear bit marks a field whose values differ among the selected paths. The record still
    // holds some colour there, but one that must not be applied.
    EXPECT_EQ(panel->m_properties.m_fill.m_flags & CPropertySolidFill::FLAG_COLOR, 0u);
    // The middle pixel is sampled, away from any border, to show that the swatch displays neither
    // path's colour as if it were common to both.
    const wxImage swatch = Control<wxColourPickerInvalidCtrl>(panel, ID_FILL_COLOR)->GetSwatch().ConvertToImage();
    const wxColour middle(swatch.GetRed(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetGreen(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetBlue(swatch.GetWidth() / 2, swatch.GetHeight() / 2));
    EXPECT_NE(middle, wxColour(200, 30, 30));
    EXPECT_NE(middle, wxColour(30, 30, 200));
    EXPECT_EQ(Section(ID_SOFT_EDGE)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_SPREAD)->IsEnabled());
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);

    TypeInto(Field(ID_FILL_OPACITY), "55");
    FireTimer();
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 55);
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 55);
    // The record sent holds just one colour and one soft edge state for two paths. Both paths
    // keeping their own shows that only the changed opacity was applied.
    EXPECT_EQ(first->properties.m_fill.GetColor().GetValue(), Color(255, 200, 30, 30).GetValue());
    EXPECT_EQ(second->properties.m_fill.GetColor().GetValue(), Color(255, 30, 30, 200).GetValue());
    EXPECT_TRUE(first->properties.m_softEdge.GetShow());
    EXPECT_FALSE(second->properties.m_softEdge.GetShow());
    // One undo must take back the change on both paths. The item pointer is used again afterwards,
    // so the test relies on undo restoring the properties in place and not replacing the item.
    doc->DocVarsUndo();
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Map") << "one step";
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 100);
}

TEST_F(PathPanelTest, HeadersRefuseTheLastVisiblePartAndAMixedHeaderSwitchesAllOff)
{
    CPathItem* first = AddPath(100);
    CPathItem* second = AddPath(300);
    // Edge, solid fill and texture fill form the set of which one must stay visible. Leaving only
    // the edge on makes its header the one that has to refuse.
    for (CPathItem* path : {first, second}) {
        path->properties.m_outline.SetShow(true);
        path->properties.m_fill.SetShow(false);
        path->properties.m_texture.SetShow(false);
    }
    first->properties.m_softEdge.SetShow(true);
    Select({first, second});
    ASSERT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(Section(ID_SOFT_EDGE)->GetCheckState(), wxCHK_UNDETERMINED);

    // "Edge" is the last visible part: refused, yet sent
    ClickHeaderBox(Section(ID_EDGE));
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Last<CPathProperties>().m_outline.GetShow());
    EXPECT_TRUE(first->properties.m_outline.GetShow());
    EXPECT_TRUE(Field(ID_EDGE_SIZE)->IsEnabled());

    // a mixed "Soft Edge" (outside the set) switches off for both
    ClickHeaderBox(Section(ID_SOFT_EDGE));
    EXPECT_EQ(Section(ID_SOFT_EDGE)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 2u);
    // The show bit was clear while the states differed. The click must set it, or the off state
    // would not reach both paths.
    EXPECT_NE(Last<CPathProperties>().m_softEdge.m_flags & CPropertySoftEdge::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_softEdge.GetShow());
    EXPECT_FALSE(second->properties.m_softEdge.GetShow());
    EXPECT_FALSE(Field(ID_SPREAD)->IsEnabled());

    // with "Solid Fill" on, "Edge" may go
    ClickHeaderBox(Section(ID_FILL));
    // The order matters: the fill has to be on before this click, or the edge would again be the
    // last visible part and be refused.
    ClickHeaderBox(Section(ID_EDGE));
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(first->properties.m_outline.GetShow());
    EXPECT_TRUE(second->properties.m_fill.GetShow());
    EXPECT_FALSE(Control<wxCheckBox>(panel, ID_EDGE_TEXTURE_SHOW)->IsEnabled());
}

// The two controls depend on different things: the show box needs the edge on, while the scale
// field needs the edge and its texture both on.
TEST_F(PathPanelTest, TheEdgeTextureShowBoxWorksOnlyWhileTheEdgeIsOn)
{
    CPathItem* path = AddPath(100);
    path->properties.m_outline.SetShow(false);
    Select({path});
    auto* show = Control<wxCheckBox>(panel, ID_EDGE_TEXTURE_SHOW);
    EXPECT_FALSE(show->IsEnabled());
    EXPECT_FALSE(Field(ID_EDGE_TEXTURE_SCALE)->IsEnabled());

    ClickHeaderBox(Section(ID_EDGE));
    ASSERT_TRUE(show->IsEnabled());
    ASSERT_FALSE(Field(ID_EDGE_TEXTURE_SCALE)->IsEnabled());
    // Drops the send made by the header click, so that the count below belongs to the show box
    // alone.
    sent.clear();
    // Eight pixels from the left edge, at half height, hits the box itself whatever the length of
    // its label.
    ClickAt(show, wxPoint(8, show->GetClientSize().y / 2));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(path->properties.m_outline.GetTexture().GetShow());
    EXPECT_TRUE(Field(ID_EDGE_TEXTURE_SCALE)->IsEnabled());
}

TEST_F(PathPanelTest, AnEqualRecordReloadsNothingButLocksAgainAndADifferentFlagWordReloads)
{
    CPathProperties record;
    // No item with this id is needed. The list only has to be recognisable later, when a call with
    // a null list must leave it in place.
    std::vector<int> ids{7};
    panel->SetProperties(record, false, &ids, false);
    // Serves as a marker: a reload would overwrite this text with the record's opacity, so its
    // survival proves that nothing was reloaded.
    Field(ID_FILL_OPACITY)->ChangeValue("typed, not taken");
    // The result tells whether the record was loaded. It is false here, yet the lock passed in the
    // same call must still take effect.
    EXPECT_FALSE(panel->SetProperties(record, false, nullptr, true));
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "typed, not taken");
    EXPECT_TRUE(panel->m_bLocked);
    EXPECT_FALSE(Field(ID_SIZE)->IsEnabled());
    EXPECT_FALSE(Field(ID_FILL_OPACITY)->IsEnabled());
    EXPECT_EQ(panel->m_indices, ids);

    // a selection, not the tool: the size is neither shown nor kept for sending
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
    EXPECT_EQ(panel->m_properties.m_flags & CPathProperties::FLAG_SIZE, 0u);
    // a size typed since (its bit set) does not survive the same record: taken, and unlocking
    // restores the controls
    panel->m_properties.m_flags |= CPathProperties::FLAG_SIZE;
    EXPECT_TRUE(panel->SetProperties(record, false, nullptr, false));
    EXPECT_FALSE(panel->m_bLocked);
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), wxString::Format("%d%%", record.m_fill.GetOpacity()));
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "");
    EXPECT_EQ(panel->m_properties.m_flags & CPathProperties::FLAG_SIZE, 0u);
    // the tool's defaults show it
    EXPECT_TRUE(panel->SetProperties(record, true, nullptr, false));
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), wxString::Format("%d px", record.m_size));
}

TEST_F(PathPanelTest, ATypedSizeBitDoesNotSurviveIntoTheNextSelection)
{
    CPathItem* a1 = AddPath(50);
    CPathItem* a2 = AddPath(150);
    CPathItem* b1 = AddPath(300);
    CPathItem* b2 = AddPath(400);
    // the merged record of a pair takes the width of its lower path
    for (CPathItem* path : {a1, b1, a2, b2}) {
        // The second path of each pair is 120 wide and the first 50, so both pairs give a merged
        // record with size 120. That equality is what the test needs.
        path->properties.m_size = path == a2 || path == b2 ? 120 : 50;
        path->SetFirstSegmentWidth(path->properties.m_size);
    }
    Select({a1, a2});
    ASSERT_EQ(Field(ID_SIZE)->GetValue(), "");
    TypeInto(Field(ID_SIZE), "120");
    FireTimer();
    EXPECT_EQ(a1->properties.m_size, 120);

    // the second pair's record equals the panel's but for the size bit
    Select({b1, b2});
    ASSERT_EQ(panel->m_properties.m_size, 120);
    // If the equal-looking record were skipped, the bit from the first pair would remain, and the
    // opacity typed next would carry size 120 along and widen b1 from 50.
    EXPECT_EQ(panel->m_properties.m_flags & CPathProperties::FLAG_SIZE, 0u);
    TypeInto(Field(ID_FILL_OPACITY), "45");
    FireTimer();
    EXPECT_EQ(b1->properties.m_fill.GetOpacity(), 45);
    EXPECT_EQ(b1->properties.m_size, 50) << "never sized";
}

TEST_F(PathPanelTest, PresetsAreRefusedWhileLockedAndKeepTheNames)
{
    CPathItem* first = AddPath(100);
    CPathItem* second = AddPath(300);
    first->properties.m_name.SetName("Trail");
    second->properties.m_name.SetName("Track");

    // one path: every field applied, the name kept, sent as a preset
    Select({first});
    CPathProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_size = 77;
    preset.m_fill.SetOpacity(33);
    // Only the opacity is flagged here, but with a single path the panel resets the flags, so the
    // size of 77 has to arrive as well.
    preset.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;
    properties->SetFromPreset(&preset, ITEM_PATH, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kPresetPathCode);
    EXPECT_EQ(Last<CPathProperties>().m_fill.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(first->properties.m_name.GetName(), "Trail");
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 33);
    EXPECT_EQ(first->properties.m_size, 77);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "77 px") << "shown right after a preset";
    panel->SetProperties(CPathProperties(), false, nullptr, false);
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "") << "an ordinary record empties it again";

    // several paths: the preset's own flags, the name bit clear
    sent.clear();
    Select({first, second});
    CPathProperties several;
    several.m_name.SetName("Preset name");
    several.m_fill.SetOpacity(66);
    several.m_flags = 0;
    // With several paths these flags are sent as they stand, so only the opacity of 66 is applied
    // and each path keeps its other values.
    several.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;
    properties->SetFromPreset(&several, ITEM_PATH, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Last<CPathProperties>().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(Last<CPathProperties>().m_fill.m_flags, CPropertySolidFill::FLAG_OPACITY);
    EXPECT_EQ(first->properties.m_name.GetName(), "Trail");
    EXPECT_EQ(second->properties.m_name.GetName(), "Track");
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 66);

    // locked: nothing changes, nothing is sent
    second->LockProperties(true);
    Select({second});
    ASSERT_TRUE(panel->m_bLocked);
    EXPECT_FALSE(Field(ID_SIZE)->IsEnabled());
    EXPECT_FALSE(Field(ID_FILL_OPACITY)->IsEnabled());
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    // Saving only reads the record, so a lock does not disable it.
    EXPECT_TRUE(panel->FindWindow(12401)->IsEnabled()) << "Save Preset stays";
    sent.clear();
    const wxCheckBoxState edge = Section(ID_EDGE)->GetCheckState();
    ClickHeaderBox(Section(ID_EDGE));
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), edge) << "a locked header takes no click";
    CPathProperties refused;
    refused.m_fill.SetOpacity(11);
    // The preset is offered twice, through the properties window and straight to the panel,
    // because both ways in must refuse it while locked.
    properties->SetFromPreset(&refused, ITEM_PATH, false);
    panel->SetFromPreset(&refused, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 66);
}

TEST_F(PathPanelTest, ColoursNamesAndTexturePicksReachThePath)
{
    // a texture library of three sets with five textures each
    const wxString sets = m_folder + "/textures/Art";
    for (const char* category : {"Alpha", "Beta", "Gamma"}) {
        wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* name : {"Grass", "Rock", "Sand", "Snow", "Water"})
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/" + wxString(name) + ".png",
                       sets + "/" + category + "/" + name + ".png");
    }
    CTileImageList library;
    for (const char* category : {"Alpha", "Beta", "Gamma"})
        library.AddTileFolder(sets + "/" + category);
    // Exchanges contents, so the frame's list now holds the three sets and the local one whatever
    // was there before, which goes away with the test.
    frame->GetTextureImageList()->Swap(library);
    CTileImageList* textures = frame->GetTextureImageList();
    // The expected names are asked of the list by index, so the test does not depend on the order
    // in which it sorts the folders. The texture index comes before the set index, as in
    // ChooseTexture(3, 2) below.
    const wxString set2 = textures->GetCategoryFromIndex(2, 0);
    const wxString texture3 = textures->GetNameFromIndex(3, 2, 0);
    ASSERT_FALSE(set2.empty());
    ASSERT_FALSE(texture3.empty());

    CPathItem* path = AddPath(100);
    path->properties.m_texture.SetShow(true);
    path->properties.m_outline.SetShow(true);
    // An unusual colour, so that a change to it by the edge's texture pick would be noticed.
    path->properties.m_outline.SetColor(Color(255, 1, 2, 3));
    CPropertyTexture edgeTexture = path->properties.m_outline.GetTexture();
    edgeTexture.SetShow(true);
    path->properties.m_outline.SetTexture(edgeTexture);
    Select({path});

    // the texture fill's picker, opened on the sample
    ClickOn(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE));
    PumpFor(30);
    CTexturePickerDlg* picker = panel->GetTexturePicker();
    EXPECT_EQ(picker->GetShowCount(), 1);
    // The picker is not modal, so the click returns and the test can choose a texture in the open
    // window directly.
    EXPECT_FALSE(picker->WasShownModal());
    picker->ChooseTexture(3, 2);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(path->properties.m_texture.GetTextureName(), texture3);
    EXPECT_EQ(path->properties.m_texture.GetCategoryName(), set2);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    // Comparing with the whole mask requires both bits. A test against zero would pass with the
    // name sent but not its set.
    EXPECT_EQ(Last<CPathProperties>().m_texture.m_flags & bits, bits);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), 3);

    // the edge's picker changes the edge texture alone
    CPathProperties before = panel->m_properties;
    panel->GetEdgeTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(path->properties.m_outline.GetTexture().GetTextureName(), textures->GetNameFromIndex(1, 0, 0));
    EXPECT_EQ(path->properties.m_outline.GetColor().GetValue(), Color(255, 1, 2, 3).GetValue());
    EXPECT_EQ(Last<CPathProperties>().m_outline.m_flags, before.m_outline.m_flags);
    EXPECT_EQ(path->properties.m_texture.GetTextureName(), texture3);

    // a colour from the palette dialog
    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF204060);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_FILL_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 3u);
    // The value is ordered alpha, red, green, blue: FF 20 40 60 is opaque with red 32, green 64
    // and blue 96.
    EXPECT_EQ(path->properties.m_fill.GetColor().GetValue(), 0xFF204060u);

    // a name, taken on Return
    TypeInto(NameField(panel), "Old Road");
    // Typing alone does not send a name. Return commits it and brings the count from three to
    // four.
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(path->properties.m_name.GetName(), "Old Road");
}

// The save-preset dialog answered with a theme and a name; what is posted afterwards recorded.
class SavingServices : public CAppServices
{
public:
    // Returning true stands for the user confirming the dialog. The names must match those from
    // which the test builds its file path.
    bool AskPresetName(ItemType type, const wxString&, wxString& themeName, wxString& presetName) override
    {
        asked.push_back(type);
        themeName = "Mine";
        presetName = "Trail";
        return true;
    }
    void PostPresetSaved(ItemType type, const wxString& themeName, const wxString& presetName) override
    {
        saved.push_back(type);
        EXPECT_EQ(themeName, "Mine");
        EXPECT_EQ(presetName, "Trail");
    }
    std::vector<ItemType> asked;
    std::vector<ItemType> saved;
};

TEST_F(PathPanelTest, SavePresetWritesThePanelsRecordAsAPathPreset)
{
    CPathItem* path = AddPath(100);
    path->properties.m_fill.SetOpacity(42);
    Select({path});
    wxString file;
    // Works out where the preset belongs from the same theme and name the services answer with, so
    // its folder can be made before saving.
    ASSERT_TRUE(GetPresetFilePath(ITEM_PATH, "Mine", "Trail", file));
    wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    CAppServices* previous = &AppServices();
    SavingServices services;
    SetAppServices(&services);
    ClickOn(panel->FindWindow(12401));
    PumpFor(30);
    // The services object is local, so the previous one is put back before any assertion can leave
    // the test and strand a pointer to it. The events are pumped first, so that what the click
    // posts still reaches the recorder.
    SetAppServices(previous);
    EXPECT_EQ(services.asked, std::vector<ItemType>{ITEM_PATH});
    EXPECT_EQ(services.saved, std::vector<ItemType>{ITEM_PATH});
    ASSERT_TRUE(wxFileExists(file));
    CPreset loaded;
    // Reads the preset back from disk, so the opacity of 42 is checked in the written file and not
    // in the panel's memory.
    loaded.LoadPreset(file, "Mine", "Trail", wxFileName(file).GetFullName(), ITEM_PATH);
    auto* record = dynamic_cast<CPathProperties*>(loaded.GetProperties());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_fill.GetOpacity(), 42);
    EXPECT_TRUE(sent.empty()) << "saving changes nothing on the map";
}

} // namespace
