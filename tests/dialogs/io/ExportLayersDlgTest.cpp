/*
 * Checks the layer dialog, whose result is a 64-bit mask in which each member box owns one bit and
 * each Enable box stands for a group of them. One test checks the dialog's own tables for gaps and
 * overlaps; others click the boxes and compare the mask with values written out separately here.
 * The dialog outlives its modal run, so results can be read after it closes.
 */
#include <memory>
#include <wx/checkbox.h>
#include "archive/settings/AppTheme.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/io/ExportLayersDlg.h"

namespace {

// Has all 64 bits set although the boxes cover bits 0 to 36. The bits without a box stay set in
// the result, so expected masks are written as kAll with bits taken out.
constexpr uint64_t kAll = ~uint64_t(0);

class ExportLayersDlgTest : public DialogTest
{
protected:
    void Open(AppColorTheme theme = APP_THEME_LIGHT)
    {
        m_dialog = std::make_unique<CExportLayersDlg>(theme, nullptr, 8999, "Export Layers");
    }
    // Gives null when the id is missing or is not a check box, so the member test asserts the
    // pointer before using it.
    wxCheckBox* Box(int id) { return dynamic_cast<wxCheckBox*>(m_dialog->FindWindow(id)); }
    // A real click on the box (the toolkit toggles it and raises the event).
    void Click(int id) { ClickOn(Box(id)); SettleEvents(); }

    std::unique_ptr<CExportLayersDlg> m_dialog;
};

// Every box is transcribed by label, id and bit: clicking it off clears exactly its bit.
struct Member {
    const char* label;
    int id;
    // Position of the bit, not a mask: 34 stands for 0x400000000.
    int bit;
    // The Enable box of the group, which turns undetermined while this member alone is off.
    int enableId;
};
// Kept apart from the dialog's kBoxes on purpose of comparison: a wrong bit or id there shows up
// as a mismatch here.
const Member kMembers[] = {
    {"Landmasses", 9001, 0, 9000}, {"Regions", 9002, 1, 9000}, {"Contour Regions", 9009, 34, 9000},
    {"Boundaries", 9003, 5, 9000}, {"Water", 9004, 2, 9000}, {"Rivers", 9005, 3, 9000},
    {"Roads", 9006, 6, 9000}, {"Travel Routes", 9007, 7, 9000}, {"Railroads", 9008, 25, 9000},
    {"Plots", 9011, 28, 9010}, {"Buildings", 9012, 29, 9010}, {"City Walls", 9013, 30, 9010},
    {"Wall Towers", 9014, 31, 9010}, {"Bridges", 9015, 32, 9010}, {"Corridors", 9017, 19, 9016},
    {"Closed Areas", 9018, 20, 9016}, {"Caves", 9019, 18, 9016}, {"Pools", 9020, 16, 9016},
    {"Structures", 9021, 13, 9016}, {"Stairs", 9022, 15, 9016}, {"Walls", 9023, 14, 9016},
    {"Openings", 9024, 17, 9016}, {"Zones", 9025, 22, 9016}, {"Streams", 9026, 24, 9016},
    {"Paths", 9027, 23, 9016}, {"Features", 9029, 4, 9028}, {"Labels", 9030, 8, 9028},
    {"Shapes", 9031, 26, 9028}, {"Lines", 9032, 27, 9028}, {"Light Sources", 9033, 33, 9028},
    {"Windroses", 9034, 35, 9028}, {"Legends", 9035, 36, 9028}, {"Canvas", 9037, 11, 9036},
    {"Shorelines", 9038, 10, 9036}, {"Grid", 9039, 9, 9036}, {"Projection", 9040, 12, 9036},
    {"Border", 9041, 21, 9036},
};

TEST_F(ExportLayersDlgTest, TheTablesCoverBitsZeroToThirtySixOnceEach)
{
    uint64_t groups = 0, members = 0;
    for (const auto& g : CExportLayersDlg::kGroups) {
        EXPECT_EQ(groups & g.mask, 0u) << g.label;
        groups |= g.mask;
    }
    for (const auto& b : CExportLayersDlg::kBoxes) {
        // Tested before the bit is added, so a bit already gathered means that two boxes claim it.
        EXPECT_EQ(members & b.bit, 0u) << b.label;
        EXPECT_NE(CExportLayersDlg::kGroups[b.group].mask & b.bit, 0u) << b.label;
        members |= b.bit;
    }
    // 37 ones, bits 0 to 36. With the overlap checks above, this proves that no bit is missing or
    // used twice.
    EXPECT_EQ(groups, 0x1fffffffffULL);
    EXPECT_EQ(members, 0x1fffffffffULL);
}

TEST_F(ExportLayersDlgTest, OkAtOnceReturnsEveryBitAndTheChildrenFlag)
{
    Open();
    const int result = RunModal(m_dialog.get(), [&] {
        for (int id : {9000, 9010, 9016, 9028, 9036})
            EXPECT_EQ(Box(id)->Get3StateValue(), wxCHK_CHECKED);
        MaybeScreenshot("export-layers");
        ClickOn(m_dialog->FindWindow(9043));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_dialog->GetSelectedLayers(), kAll);
    EXPECT_TRUE(m_dialog->GetExportChildren());
}

TEST_F(ExportLayersDlgTest, EachMemberBoxClearsItsOwnBitAndMixesItsGroup)
{
    Open();
    RunModal(m_dialog.get(), [&] {
        for (const Member& m : kMembers) {
            wxCheckBox* box = Box(m.id);
            ASSERT_NE(box, nullptr) << m.label;
            EXPECT_EQ(box->GetLabel(), m.label);
            Click(m.id);
            // The shift needs a 64-bit one, since bits up to 36 do not fit in an int.
            EXPECT_EQ(m_dialog->GetSelectedLayers(), kAll & ~(1ULL << m.bit)) << m.label;
            EXPECT_EQ(Box(m.enableId)->Get3StateValue(), wxCHK_UNDETERMINED) << m.label;
            // The second click restores the mask, so each row starts from kAll.
            Click(m.id);
            EXPECT_EQ(m_dialog->GetSelectedLayers(), kAll) << m.label;
            EXPECT_EQ(Box(m.enableId)->Get3StateValue(), wxCHK_CHECKED) << m.label;
        }
        m_dialog->EndModal(wxID_CANCEL);
    });
}

TEST_F(ExportLayersDlgTest, EnableBoxesSwitchTheirWholeGroup)
{
    Open();
    RunModal(m_dialog.get(), [&] {
        // "Dungeon" clears its eleven bits only: the border (bit 21) between them stays
        Click(9016);
        // The mask holds bits 13 to 20 and 22 to 24.
        EXPECT_EQ(m_dialog->GetSelectedLayers(), kAll & ~0x1dfe000ULL);
        EXPECT_TRUE(Box(9041)->GetValue());
        EXPECT_FALSE(Box(9023)->GetValue());
        Click(9016);
        EXPECT_EQ(m_dialog->GetSelectedLayers(), kAll);

        // clearing all nine overland members one by one unchecks the group's Enable box
        for (int id : {9001, 9002, 9009, 9003, 9004, 9005, 9006, 9007, 9008})
            Click(id);
        EXPECT_EQ(Box(9000)->Get3StateValue(), wxCHK_UNCHECKED);
        // Bits 0 to 3, 5 to 7, 25 and 34. Bit 4, "Features", belongs to another group and stays
        // set.
        EXPECT_EQ(m_dialog->GetSelectedLayers(), kAll & ~0x4020000efULL);

        // a mixed Enable box takes its new state for the whole group
        Click(9001);
        EXPECT_EQ(Box(9000)->Get3StateValue(), wxCHK_UNDETERMINED);
        Click(9000);
        // Which state a mixed box takes on a click is left to the toolkit, so it is read back and
        // the mask and members are checked against it.
        const bool on = Box(9000)->Get3StateValue() == wxCHK_CHECKED;
        EXPECT_EQ(m_dialog->GetSelectedLayers(), on ? kAll : kAll & ~0x4020000efULL);
        EXPECT_EQ(Box(9005)->GetValue(), on);
        // Members stay usable even when their group is off, so single layers can be switched on
        // again.
        EXPECT_TRUE(Box(9005)->IsEnabled());

        // The children flag is kept apart from the layer mask.
        Click(9042);
        EXPECT_FALSE(m_dialog->GetExportChildren());
        m_dialog->EndModal(wxID_CANCEL);
    });
}

TEST_F(ExportLayersDlgTest, PrintModeRenamesAndDarkThemeRecoloursTheBoxesInsideGroups)
{
    Open(APP_THEME_DARK);
    m_dialog->SetPrintMode(true);
    EXPECT_EQ(m_dialog->GetTitle(), "Print Layers");
    EXPECT_EQ(Box(9042)->GetLabel(), "Print Children of Unselected Parents");
    EXPECT_EQ(Box(9001)->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(Box(9001)->GetForegroundColour(), wxColour(241, 241, 241));
    EXPECT_EQ(Box(9042)->GetBackgroundColour(), wxColour(37, 37, 38));

    // Replaces the dark dialog with a new one, which must show neither the dark colours nor the
    // print title.
    Open(APP_THEME_LIGHT);
    EXPECT_NE(Box(9001)->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(m_dialog->GetTitle(), "Export Layers");
}

} // namespace
