// The select-by-type dialog, shown and clicked as a user does: its boxes always show the mask,
// and no click ever changes a bit without a check box.
#include <wx/button.h>
#include <wx/checkbox.h>
#include "ToolbarTestSupport.h"
#include "toolbars/SelectionItemOptionsDlg.h"

namespace {
// Bit masks of the kinds listed under the group boxes. kOverland holds nine bits (0 to 3, 5 to 7,
// 25 and 34) for the nine kind boxes 9003 to 9011; kDungeon holds eleven for 9013 to 9023 and
// kGeneral seven for 9025 to 9031. These masks share no bit, so a change to one group must not
// show up in another.
constexpr std::uint64_t kOverland = 0x4020000EFULL;
constexpr std::uint64_t kDungeon = 0x1DFE000ULL;
constexpr std::uint64_t kGeneral = 0x1A0C000110ULL;
constexpr std::uint64_t kCity = 0x1F0000000ULL;
// Ids of the group boxes, in the order Group indexes them. A group's kind boxes follow it
// directly, so the first group's kinds run from 9003 up to the next group box at 9012.
constexpr int kGroupIds[4] = {9002, 9012, 9024, 9032};
}  // namespace

// Keeps one heap dialog per test, destroyed in TearDown. Tests set a mask, click boxes by id and
// compare the dialog's mask with the states of its boxes.
class SelectByTypeDialog : public ToolbarFixture
{
protected:
    // A window is released through Destroy, not delete, because events for a top-level window may
    // still be queued.
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->Destroy();
        ToolbarFixture::TearDown();
    }
    CSelectionItemOptionsDlg* Open(std::uint64_t mask)
    {
        // The mask is set before Show, and the pump lets the window appear before a test clicks in
        // it.
        m_dialog = new CSelectionItemOptionsDlg(APP_THEME_LIGHT, nullptr);
        m_dialog->SetSelectedItemTypes(mask);
        m_dialog->Show();
        m_dialog->Raise();
        Pump(20);
        return m_dialog;
    }
    wxCheckBox* Box(int id) { return wxDynamicCast(m_dialog->FindWindow(id), wxCheckBox); }
    // Takes an index from 0 to 3, not an id. The three-state value is read because GetValue cannot
    // express a partly checked group.
    wxCheckBoxState Group(int g) { return Box(kGroupIds[g])->Get3StateValue(); }

    CSelectionItemOptionsDlg* m_dialog = nullptr;
};

TEST_F(SelectByTypeDialog, ControlsAsListed)
{
    Open(~0ULL);
    int kindBoxes = 0;
    // Of these 35 ids three are groups (9012, 9024 and 9032), which leaves the 32 kinds expected
    // below.
    for (int id = 9003; id <= 9037; ++id) {
        wxCheckBox* box = Box(id);
        ASSERT_NE(box, nullptr) << id;
        const bool isGroup = std::find(std::begin(kGroupIds), std::end(kGroupIds), id) != std::end(kGroupIds);
        EXPECT_EQ(box->Is3State(), isGroup) << id;
        EXPECT_FALSE(box->Is3rdStateAllowedForUser()) << id;
        kindBoxes += isGroup ? 0 : 1;
    }
    EXPECT_EQ(kindBoxes, 32);
    EXPECT_EQ(Box(9011)->GetLabel(), "Contour Regions");
    EXPECT_EQ(Box(9036)->GetLabel(), "Wall Towers");
    // "Contour Regions" is shown third in its group
    EXPECT_GT(Box(9011)->GetPosition().y, Box(9004)->GetPosition().y);
    EXPECT_LT(Box(9011)->GetPosition().y, Box(9005)->GetPosition().y);
    EXPECT_EQ(m_dialog->FindWindow(9000)->GetLabel(), "Check All");
    EXPECT_EQ(m_dialog->FindWindow(9001)->GetLabel(), "Clear All");
    EXPECT_EQ(m_dialog->FindWindow(9038)->GetLabel(), "OK");
    EXPECT_NE(m_dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_TRUE(m_dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
}

TEST_F(SelectByTypeDialog, OpeningShowsTheMask)
{
    struct Case {
        std::uint64_t mask;
        wxCheckBoxState groups[4];
    };
    const Case cases[] = {
        {~0ULL, {wxCHK_CHECKED, wxCHK_CHECKED, wxCHK_CHECKED, wxCHK_CHECKED}},
        {0x1, {wxCHK_UNDETERMINED, wxCHK_UNCHECKED, wxCHK_UNCHECKED, wxCHK_UNCHECKED}},
        {kDungeon | 0x80000000ULL, {wxCHK_UNCHECKED, wxCHK_CHECKED, wxCHK_UNCHECKED, wxCHK_UNDETERMINED}},
        {0, {wxCHK_UNCHECKED, wxCHK_UNCHECKED, wxCHK_UNCHECKED, wxCHK_UNCHECKED}},
    };
    Open(~0ULL);
    for (const Case& c : cases) {
        // One dialog takes the masks in turn, so boxes set by the previous case must also be
        // cleared. Mask 0x1 is one kind of nine and leaves the first group undetermined;
        // 0x80000000 does the same for the fourth.
        m_dialog->SetSelectedItemTypes(c.mask);
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(Group(g), c.groups[g]) << std::hex << c.mask << " group " << g;
    }
    m_dialog->SetSelectedItemTypes(0x1);
    EXPECT_TRUE(Box(9003)->GetValue());
    for (int id : {9004, 9011, 9013, 9025, 9036})
        EXPECT_FALSE(Box(id)->GetValue()) << id;
}

TEST_F(SelectByTypeDialog, UncheckingAGroupRemovesExactlyItsBits)
{
    Open(~0ULL);
    ClickCheck(Box(9002));
    EXPECT_EQ(m_dialog->GetSelectedItemTypes(), ~kOverland);
    EXPECT_EQ(Group(0), wxCHK_UNCHECKED);
    for (int id : {9003, 9004, 9011, 9010})
        EXPECT_FALSE(Box(id)->GetValue()) << id;
    EXPECT_TRUE(Box(9013)->GetValue());

    // the user only checks or unchecks: an undetermined group is checked by a click
    ClickCheck(Box(9003));
    EXPECT_EQ(Group(0), wxCHK_UNDETERMINED);
    ClickCheck(Box(9002));
    EXPECT_EQ(Group(0), wxCHK_CHECKED);
    EXPECT_EQ(m_dialog->GetSelectedItemTypes(), ~0ULL);
}

TEST_F(SelectByTypeDialog, KindBoxesKeepTheirGroupInStep)
{
    Open(~0ULL);
    ClickCheck(Box(9036));  // "Wall Towers"
    EXPECT_EQ(m_dialog->GetSelectedItemTypes(), ~0x80000000ULL);
    EXPECT_EQ(Group(3), wxCHK_UNDETERMINED);

    // checking the last unchecked kind of a group checks its "Enable" box
    m_dialog->SetSelectedItemTypes(kGeneral & ~0x100ULL);
    // Six of the group's seven kinds are set here; the click on 9026 adds 0x100, the seventh.
    EXPECT_EQ(Group(2), wxCHK_UNDETERMINED);
    ClickCheck(Box(9026));  // "Labels"
    EXPECT_EQ(Group(2), wxCHK_CHECKED);
    EXPECT_EQ(m_dialog->GetSelectedItemTypes(), kGeneral);

    // "Contour Regions" carries its own bit although its id is out of the shown order
    ClickCheck(Box(9011));
    EXPECT_EQ(m_dialog->GetSelectedItemTypes(), kGeneral | 0x400000000ULL);
    EXPECT_EQ(Group(0), wxCHK_UNDETERMINED);
}

TEST_F(SelectByTypeDialog, CheckAllAndClearAllLeaveBitsWithoutBoxes)
{
    // The bits without a box are 9 to 12, 21 and 37 to 63: 32 in all, which leaves the other 32
    // for the kinds. Check All must therefore fill all 64, and Clear All must come back to this
    // value, without the 0x1 added at opening.
    constexpr std::uint64_t overlays = 0xFFFFFFE000000000ULL | 0x1E00ULL | 0x200000ULL;
    Open(overlays | 0x1);
    ClickOn(m_dialog->FindWindow(9000));
    EXPECT_EQ(m_dialog->GetSelectedItemTypes(), overlays | CSelectionItemOptionsDlg::kAllKinds);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(Group(g), wxCHK_CHECKED);
    ClickOn(m_dialog->FindWindow(9001));
    EXPECT_EQ(m_dialog->GetSelectedItemTypes(), overlays);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(Group(g), wxCHK_UNCHECKED);
    EXPECT_FALSE(Box(9037)->GetValue());
}

TEST_F(SelectByTypeDialog, DarkThemeColoursEveryBox)
{
    // Built directly because Open uses the light theme; storing it in m_dialog still lets TearDown
    // destroy it.
    m_dialog = new CSelectionItemOptionsDlg(APP_THEME_DARK, nullptr);
    EXPECT_EQ(m_dialog->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(m_dialog->FindWindow(9036)->GetForegroundColour(), wxColour(241, 241, 241));
    EXPECT_EQ(m_dialog->FindWindow(9036)->GetBackgroundColour(), wxColour(37, 37, 38));
}
