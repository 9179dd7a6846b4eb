// The shoreline options dialog as the user works it: adding and deleting rings (one to five),
// the controls each ring type offers, the range corrections on leaving a field, the landmass
// ticks kept in the dialog, and sketch textures taken only from the dialog's own picker.
#include <cstdlib>
#include <memory>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include "VltPaths.h"
#include "ScreenGrab.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/previews/ShorelinePreviewStatic.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "controls/TextureSample.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "dialogs/overlays/OverlayDialogDriving.h"
#include "dialogs/overlays/ShorelineOptionsDlg.h"
#include "frame/MainFrameEvents.h"
#include "items/art/TileImageList.h"
#include "items/landmass/LandmassItem.h"

using namespace overlaytest;

namespace {

// Builds a single ring for a test's starting list. The default reach of 45 is also what the tests
// expect from a freshly added ring ("45 px"), so tests that must tell rings apart pass other
// values such as 100, 200 and 300.
CShorelineOptions Ring(EdgeType type, int reach = 45, bool dash = false)
{
    CShorelineOptions ring;
    ring.m_edge.SetType(type);
    ring.m_edge.SetReach(reach);
    ring.m_edge.SetProgDash(dash);
    return ring;
}

// Owns the landmasses and textures that a dialog from Make only points to. A test declares its
// dialog as a local, so the dialog is gone before TearDown deletes the landmasses and before the
// fixture's members are destroyed.
class ShorelineOptionsDlgTest : public DialogTest
{
protected:
    // The vector holds raw pointers, so each landmass is deleted here by hand, before the base
    // class takes down its own setup.
    void TearDown() override
    {
        for (CLandmassItem* landmass : m_landmasses)
            delete landmass;
        DialogTest::TearDown();
    }

    // Prepares a dialog without showing it; RunModal does that later. The selection is handed over
    // as given, even past the end of the list, because one test relies on the dialog correcting
    // it. Landmasses and textures go in by address, so the tests fill both before calling this.
    std::unique_ptr<CShorelineOptionsDlg> Make(std::vector<CShorelineOptions> rings, int selection = 0)
    {
        auto dialog = std::make_unique<CShorelineOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY,
                                                             "Shoreline Options");
        dialog->SetImageLists(nullptr, &m_textures);
        dialog->SetShorelineOptions(std::move(rings));
        dialog->SetShoreSelection(selection);
        dialog->SetLandmasses(&m_landmasses);
        return dialog;
    }
    // Appends in call order, and that order matters: the first landmass added gets no entry in the
    // dialog's tree, so tests add "Base" first and the ones to be ticked after it.
    void AddLandmass(const wxString& name, bool shoreline)
    {
        auto* landmass = new CLandmassItem();
        landmass->GetProperties()->m_name.Set(name);
        landmass->SetShorelineVisibility(shoreline);
        m_landmasses.push_back(landmass);
    }
    // Collects the choice's texts into a vector so that one comparison checks their number, order
    // and wording together.
    static std::vector<wxString> Entries(wxChoice* choice)
    {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            entries.push_back(choice->GetString(i));
        return entries;
    }

    std::vector<CLandmassItem*> m_landmasses;
    CTileImageList m_textures;
};

// Starts with one ring, adds one and then three more, which gives 1 + 1 + 3 = 5. At both limits
// the button must be disabled and the command behind it must refuse as well.
TEST_F(ShorelineOptionsDlgTest, RingsAreAddedUpToFiveAndTheLastCannotBeDeleted)
{
    auto dialog = Make({Ring(EDGE_TYPE_OUTLINE, 100)});
    RunModal(dialog.get(), [&] {
        const CShorelineOptionsDlg::Controls& c = dialog->GetControls();
        EXPECT_FALSE(c.remove->IsEnabled());
        // A disabled button sends no click, so the command event goes straight to the dialog's
        // handler. This proves that the handler keeps the last ring by itself and does not depend
        // on the button's state.
        wxCommandEvent remove(wxEVT_BUTTON, CShorelineOptionsDlg::ID_REMOVE);
        dialog->GetEventHandler()->ProcessEvent(remove);
        EXPECT_EQ(1u, dialog->GetShorelineOptions().size());
        ClickOn(c.add);
        EXPECT_EQ((std::vector<wxString>{"Shoreline 1", "Shoreline 2"}), Entries(c.ringChoice));
        // The new ring becomes the selected one, so the fields checked next show its values and no
        // longer the first ring's reach of 100.
        EXPECT_EQ(1, c.ringChoice->GetSelection());
        EXPECT_EQ("45 px", c.reach->GetValue());  // the default ring
        EXPECT_TRUE(c.remove->IsEnabled());
        for (int i = 0; i < 3; ++i)
            ClickOn(c.add);
        EXPECT_EQ(5u, dialog->GetShorelineOptions().size());
        EXPECT_FALSE(c.add->IsEnabled());
        // Same approach at the upper limit: a sixth ring is requested past the disabled button,
        // and the count has to stay at five.
        wxCommandEvent add(wxEVT_BUTTON, CShorelineOptionsDlg::ID_ADD);
        dialog->GetEventHandler()->ProcessEvent(add);
        EXPECT_EQ(5u, dialog->GetShorelineOptions().size());
        Press(dialog.get(), wxID_OK);
    });
    // Holds after OK even though this test adds no landmass and touches no tick.
    EXPECT_TRUE(dialog->GetIndividualLandShoreShowChange());
}

// A label's number belongs to its ring, not to its position. With reaches 100, 200 and 300,
// deleting the first leaves "Shoreline 2" and "Shoreline 3", while the selection stays at index 0
// and now shows 200.
TEST_F(ShorelineOptionsDlgTest, DeletingTheFirstRingKeepsTheOtherLabels)
{
    auto dialog = Make({Ring(EDGE_TYPE_OUTLINE, 100), Ring(EDGE_TYPE_OUTLINE, 200), Ring(EDGE_TYPE_OUTLINE, 300)});
    RunModal(dialog.get(), [&] {
        const CShorelineOptionsDlg::Controls& c = dialog->GetControls();
        ClickOn(c.remove);
        EXPECT_EQ((std::vector<wxString>{"Shoreline 2", "Shoreline 3"}), Entries(c.ringChoice));
        EXPECT_EQ(0, c.ringChoice->GetSelection());
        EXPECT_EQ("200 px", c.reach->GetValue());
        Press(dialog.get(), wxID_OK);
    });
    ASSERT_EQ(2u, dialog->GetShorelineOptions().size());
    EXPECT_EQ(200, dialog->GetShorelineOptions()[0].m_edge.GetReach());
}

// Two kinds of unusable input from the opener. An empty list with selection 3 ends up as one ring
// equal to a default-constructed one; selection 7 in a list of two falls back to index 1, the ring
// with reach 200.
TEST_F(ShorelineOptionsDlgTest, AnEmptyListGetsADefaultRingAndASelectionPastItsEndShowsTheLast)
{
    auto empty = Make({}, 3);
    RunModal(empty.get(), [&] { Press(empty.get(), wxID_OK); });
    ASSERT_EQ(1u, empty->GetShorelineOptions().size());
    EXPECT_EQ(CShorelineOptions(), empty->GetShorelineOptions()[0]);

    auto past = Make({Ring(EDGE_TYPE_OUTLINE, 100), Ring(EDGE_TYPE_OUTLINE, 200)}, 7);
    RunModal(past.get(), [&] {
        EXPECT_EQ(1, past->GetControls().ringChoice->GetSelection());
        EXPECT_EQ("200 px", past->GetControls().reach->GetValue());
        Press(past.get(), wxID_OK);
    });
}

TEST_F(ShorelineOptionsDlgTest, EachTypeOffersItsOwnControls)
{
    // One row per ring type, plus a second outline row with the dash set, which differs only in
    // the line style being off. The column "sketch" stands for texture and scale together, "lines"
    // for size, fade and dash.
    struct Case {
        EdgeType type;
        bool dash;
        bool levels, sketch, lines, style;
    } cases[] = {
        {EDGE_TYPE_OUTLINE, false, true, false, true, true},
        {EDGE_TYPE_OUTLINE, true, true, false, true, false},
        {EDGE_TYPE_SHADE, false, true, false, false, false},
        {EDGE_TYPE_SHADELINE, false, true, false, true, true},
        {EDGE_TYPE_SKETCH, false, false, true, false, false},
        {EDGE_TYPE_STROKE, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        // Both traces are needed to name the failing row, since the outline type appears twice and
        // only the dash separates the two.
        SCOPED_TRACE(int(k.type));
        SCOPED_TRACE(k.dash);
        auto dialog = Make({Ring(k.type, 45, k.dash)});
        RunModal(dialog.get(), [&] {
            const CShorelineOptionsDlg::Controls& c = dialog->GetControls();
            EXPECT_EQ(k.levels, c.levels->IsEnabled());
            EXPECT_EQ(k.levels, c.levelsLabel->IsEnabled());
            EXPECT_EQ(k.sketch, c.sketch->IsEnabled());
            EXPECT_EQ(k.sketch, c.scale->IsEnabled());
            EXPECT_EQ(k.lines, c.size->IsEnabled());
            EXPECT_EQ(k.lines, c.fade->IsEnabled());
            EXPECT_EQ(k.lines, c.dash->IsEnabled());
            EXPECT_EQ(k.style, c.style->IsEnabled());
            // Reach and colour have no column in the table because they must be enabled for every
            // type listed.
            EXPECT_TRUE(c.reach->IsEnabled());
            EXPECT_TRUE(c.color->IsEnabled());
            Press(dialog.get(), wxID_CANCEL);
        });
    }
}

// Switching away from the outline type and back must not lose the outline's own settings: the size
// of 7 set beforehand has to reappear as "7 px". The dash, in turn, disables the style but leaves
// the size enabled.
TEST_F(ShorelineOptionsDlgTest, ChangingTheTypeAndTheDashSwitchTheLineControls)
{
    CShorelineOptions ring = Ring(EDGE_TYPE_OUTLINE);
    // The outline is edited as a local copy, so the new size reaches the ring only through the
    // SetOutline call below.
    CPropertyOutline outline = ring.m_edge.GetOutline();
    outline.SetSize(7);
    ring.m_edge.SetOutline(outline);
    auto dialog = Make({ring});
    RunModal(dialog.get(), [&] {
        const CShorelineOptionsDlg::Controls& c = dialog->GetControls();
        Choose(c.type, 1);
        EXPECT_FALSE(c.size->IsEnabled());
        EXPECT_FALSE(c.style->IsEnabled());
        Choose(c.type, 0);
        EXPECT_TRUE(c.size->IsEnabled());
        EXPECT_EQ("7 px", c.size->GetValue());
        ClickOn(c.dash);
        EXPECT_FALSE(c.style->IsEnabled());
        EXPECT_TRUE(c.size->IsEnabled());
        // The second click takes the dash off again, which re-enables the style and is why the
        // stored dash is expected to be false at the end.
        ClickOn(c.dash);
        EXPECT_TRUE(c.style->IsEnabled());
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(EDGE_TYPE_OUTLINE, dialog->GetShorelineOptions()[0].m_edge.GetType());
    EXPECT_FALSE(dialog->GetShorelineOptions()[0].m_edge.GetProgDash());
}

TEST_F(ShorelineOptionsDlgTest, LeavingAFieldCorrectsItsValue)
{
    // A number outside the range moves to the nearer end: 2000 becomes 1000, -5 becomes 0 and 11
    // becomes 10. Text without a number, "abc", ends at the minimum of 1. Each row gives the value
    // stored in the ring and the text left in the field separately, because "7x" stores 7 yet
    // keeps its text.
    struct Case {
        int id;
        const char* typed;
        const char* message;  // none: no message
        int stored;
        const char* shown;
    } cases[] = {
        {CShorelineOptionsDlg::ID_REACH, "2000", "A value between 15 px and 1000 px is required. Replaced with closest value.",
         1000, "1000 px"},
        {CShorelineOptionsDlg::ID_OFFSET, "-5", "A value between 0 px and 500 px is required. Replaced with closest value.",
         0, "0 px"},
        {CShorelineOptionsDlg::ID_OPACITY, "abc", "A value between 1% and 100% is required. Replaced with closest value.",
         1, "1%"},
        {CShorelineOptionsDlg::ID_SIZE, "11", "A value between 1 px and 10 px is required. Replaced with closest value.",
         10, "10 px"},
        {CShorelineOptionsDlg::ID_LEVELS, "7x", nullptr, 7, "7x"},    // left as typed
        {CShorelineOptionsDlg::ID_REACH, "45", nullptr, 45, "45 px"},  // the stored value, rewritten
        {CShorelineOptionsDlg::ID_SCALE, "250", nullptr, 250, "250%"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // a sketch ring offers Scale, an outline ring the rest
        auto dialog = Make({Ring(k.id == CShorelineOptionsDlg::ID_SCALE ? EDGE_TYPE_SKETCH : EDGE_TYPE_OUTLINE)});
        // Created anew for each row, so the count checked below covers this row's messages only.
        MessageBoxes boxes;
        RunModal(dialog.get(), [&] {
            auto* field = static_cast<wxComboSlider*>(dialog->FindWindow(k.id));
            TypeAndLeave(field, k.typed);
            EXPECT_EQ(k.shown, field->GetValue());
            Press(dialog.get(), wxID_OK);
        });
        const CPropertyEdge ring = dialog->GetShorelineOptions()[0].m_edge;
        // Picks the getter that matches the field; opacity and size sit in the outline part, the
        // others on the edge itself. An id not named here falls through to the scale, so a row for
        // another field needs its own branch.
        const int stored = k.id == CShorelineOptionsDlg::ID_REACH     ? ring.GetReach()
                           : k.id == CShorelineOptionsDlg::ID_OFFSET  ? ring.GetOffset()
                           : k.id == CShorelineOptionsDlg::ID_OPACITY ? ring.GetOutline().GetOpacity()
                           : k.id == CShorelineOptionsDlg::ID_SIZE    ? ring.GetOutline().GetSize()
                           : k.id == CShorelineOptionsDlg::ID_LEVELS  ? ring.GetLevel()
                                                                      : ring.GetScale();
        EXPECT_EQ(k.stored, stored);
        // Stops the test on a wrong count, so that reading the first entry below cannot run past
        // the end of the list.
        ASSERT_EQ(k.message ? 1u : 0u, boxes.texts.size());
        if (k.message) {
            EXPECT_EQ(k.message, boxes.texts[0]);
            EXPECT_EQ("Veltrana", boxes.captions[0]);
        }
    }
}

// The preview draws its island in the middle of the canvas: the centre of the preview shows
// something other than the bare canvas at its corner.
TEST_F(ShorelineOptionsDlgTest, PreviewShowsTheIslandOverTheCanvas)
{
    auto dialog = Make({Ring(EDGE_TYPE_OUTLINE)});
    RunModal(dialog.get(), [&] {
        CShorelinePreviewStatic* preview = dialog->GetControls().preview;
        // The check reads pixels from the screen, so pending painting has to be finished before
        // the grab.
        preview->Update();
        SettleEvents();
        const wxRect area = preview->GetScreenRect();
        const wxImage shown = GrabScreenArea(area.x, area.y, area.width, area.height);
        ASSERT_EQ(area.width, shown.GetWidth());
        const int r = shown.GetRed(4, 4), g = shown.GetGreen(4, 4), b = shown.GetBlue(4, 4);
        // Looks at a 20 by 20 square around the centre, 400 pixels in all, of which more than 200
        // must differ. A pixel differs when its red, green and blue distances from the corner
        // pixel add up to more than 40: 20 + 15 + 10 = 45 counts, 10 + 20 + 5 = 35 does not.
        int differing = 0, total = 0;
        for (int y = area.height / 2 - 10; y < area.height / 2 + 10; ++y)
            for (int x = area.width / 2 - 10; x < area.width / 2 + 10; ++x, ++total)
                if (std::abs(shown.GetRed(x, y) - r) + std::abs(shown.GetGreen(x, y) - g) +
                        std::abs(shown.GetBlue(x, y) - b) > 40)
                    ++differing;
        EXPECT_GT(differing, total / 2) << "the centre of the preview shows the bare canvas";
        Press(dialog.get(), wxID_CANCEL);
    });
}

TEST_F(ShorelineOptionsDlgTest, LandmassTicksStayInTheDialog)
{
    AddLandmass("Base", true);
    AddLandmass("Avalon", true);
    AddLandmass("Lemuria", false);
    auto dialog = Make({Ring(EDGE_TYPE_OUTLINE)});
    RunModal(dialog.get(), [&] {
        const CShorelineOptionsDlg::Controls& c = dialog->GetControls();
        wxTreeItemIdValue cookie;
        // The tree's first entry is Avalon although Base was added first: the first landmass is
        // not listed.
        const wxTreeItemId avalon = c.tree->GetFirstChild(c.tree->GetRootItem(), cookie);
        const wxTreeItemId lemuria = c.tree->GetNextSibling(avalon);
        EXPECT_EQ("Avalon", c.tree->GetItemText(avalon));
        EXPECT_EQ(1, c.tree->GetCheck(avalon));
        EXPECT_EQ(0, c.tree->GetCheck(lemuria));
        // Unticked at the start because Lemuria's shoreline is hidden.
        EXPECT_FALSE(c.selectAll->GetValue());
        ClickOn(c.selectAll);
        EXPECT_EQ(1, c.tree->GetCheck(lemuria));
        // unticking one entry unticks Select All
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, c.tree, avalon);
        c.tree->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(0, c.tree->GetCheck(avalon));
        EXPECT_FALSE(c.selectAll->GetValue());
        Press(dialog.get(), wxID_CANCEL);
    });
    // In landmass order, Base included: Base keeps its true, Avalon was unticked by hand, Lemuria
    // was ticked through Select All. The ticks can be read even though the dialog was cancelled.
    EXPECT_EQ((std::vector<bool>{true, false, true}), dialog->GetShorelineVisibilities());
    EXPECT_TRUE(dialog->GetIndividualLandShoreShowChange());
    // the landmasses themselves are the opener's to change
    EXPECT_TRUE(m_landmasses[1]->GetShorelineVisibility());
    EXPECT_FALSE(m_landmasses[2]->GetShorelineVisibility());
}

// With no entries in the tree, Select All starts ticked. Two clicks would bring an ordinary
// checkbox back to ticked, so the expected unticked state shows that the dialog does not let the
// tick return when there is nothing to select.
TEST_F(ShorelineOptionsDlgTest, WithOnlyTheBaseLandmassSelectAllStaysUnticked)
{
    AddLandmass("Base", true);
    auto dialog = Make({Ring(EDGE_TYPE_OUTLINE)});
    RunModal(dialog.get(), [&] {
        const CShorelineOptionsDlg::Controls& c = dialog->GetControls();
        EXPECT_EQ(0u, c.tree->GetChildrenCount(c.tree->GetRootItem()));
        EXPECT_TRUE(c.selectAll->GetValue());
        ClickOn(c.selectAll);
        ClickOn(c.selectAll);
        EXPECT_FALSE(c.selectAll->GetValue());
        Press(dialog.get(), wxID_OK);
    });
}

TEST_F(ShorelineOptionsDlgTest, SketchTexturesComeOnlyFromTheDialogsPicker)
{
    const wxString sets = m_dataFolder + "/textures/Art";
    for (const char* category : {"Alpha", "Beta", "Gamma"}) {
        // The full flag also creates the parent folders that do not exist yet.
        wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* name : {"Grass", "Rock", "Sand", "Snow", "Water"})
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/" + wxString(name) + ".png",
                       sets + "/" + category + "/" + name + ".png");
        // Each category is registered once its five files are in place. Three categories of five
        // textures make the zero-based picks used below, category 2 and texture 3, valid.
        m_textures.AddTileFolder(sets + "/" + category);
    }
    auto dialog = Make({Ring(EDGE_TYPE_SKETCH)});
    // A second picker of the same class, so its event differs from the genuine one only in the
    // sender object.
    CTexturePickerDlg stranger;
    RunModal(dialog.get(), [&] {
        // The stranger has to go first: its event must leave the ring's starting texture name
        // untouched, which can only be seen before the dialog's own picker changes it.
        for (wxObject* sender : {static_cast<wxObject*>(&stranger), static_cast<wxObject*>(dialog->GetTexturePicker())}) {
            wxCommandEvent picked(UWM_TEXTURE_SELECTION);
            picked.SetEventObject(sender);
            // Packs two indices into one number, the texture in the upper 16 bits and the category
            // in the lower: 3 * 65536 + 2 = 196610 means texture 3 of category 2.
            picked.SetInt(3 * 65536 + 2);
            dialog->GetEventHandler()->ProcessEvent(picked);
            if (sender == &stranger) {
                EXPECT_EQ("Waves.png", dialog->GetShorelineOptions()[0].m_edge.GetImageName());
            }
        }
        EXPECT_EQ(3, dialog->GetControls().sketch->GetCurrentTexture());
        Press(dialog.get(), wxID_OK);
    });
    const CPropertyEdge ring = dialog->GetShorelineOptions()[0].m_edge;
    // The expected names are looked up in the list by index, so the test does not depend on the
    // order in which the list holds its folders and files.
    EXPECT_EQ(m_textures.GetCategoryFromIndex(2, 0), ring.GetImageCat());
    EXPECT_EQ(m_textures.GetNameFromIndex(3, 2, 0), ring.GetImageName());
    // Without this, the comparison above would also pass if the lookup and the ring both gave an
    // empty name.
    EXPECT_FALSE(ring.GetImageName().empty());
}

} // namespace
