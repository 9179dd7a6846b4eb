// The selection tool bar: the filter switch sends the record at once; the item options dialog
// changes the mask only when confirmed.
#include <wx/button.h>
#include <wx/checkbox.h>
#include "ToolbarTestSupport.h"
#include "toolbars/SelectionItemOptionsDlg.h"
#include "toolbars/SelectionToolbar.h"

// Hosts one bar per test on the inherited panel, drives it with clicks and reads what the main
// frame received. The bar holds a settings record: the filter box changes and sends it straight
// away, while the options button opens a dialog whose mask enters the record on OK.
class SelectionToolbarTest : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        // The base runs first because the bar is built on the inherited m_panel.
        ToolbarFixture::SetUp();
        m_bar = new CSelectionToolbar(m_panel, 16299);
        Place(m_bar);
    }
    wxCheckBox* Filter() { return wxDynamicCast(m_bar->FindWindow(16300), wxCheckBox); }
    wxButton* Options() { return wxDynamicCast(m_bar->FindWindow(16301), wxButton); }
    // Clicks "Item Options" and lets the test drive the dialog that opens.
    void OpenOptions(DialogDriver& driver, std::function<void(wxDialog*)> steps)
    {
        // The steps must be stored before the click, as the dialog opens in response to it. One
        // driver can serve several openings, since each call replaces its steps. The pump
        // afterwards lets a sent record arrive.
        driver.drive = std::move(steps);
        ClickOn(Options());
        Pump(10);
    }
    // The check argument picks the click helper, not the wanted state: true is for check boxes,
    // where clicking a ticked box unticks it, and false is for buttons.
    void ClickIn(wxDialog* dialog, int id, bool check)
    {
        wxWindow* window = dialog->FindWindow(id);
        if (check)
            ClickCheck(window);
        else
            ClickOn(window);
    }

    CSelectionToolbar* m_bar = nullptr;
};

TEST_F(SelectionToolbarTest, FilterOffDisablesTheOptions)
{
    EXPECT_EQ(m_bar->GetName(), "Selection Toolbar");
    ASSERT_NE(Filter(), nullptr);
    EXPECT_EQ(Filter()->GetLabel(), "Select by Type");
    EXPECT_EQ(Options()->GetLabel(), "Item Options");
    EXPECT_FALSE(Filter()->GetValue());
    EXPECT_FALSE(Options()->IsEnabled());

    CScaleToolSettings loaded;
    loaded.SetItemSelection(true);
    m_bar->SetToolBar(loaded);
    EXPECT_TRUE(Filter()->GetValue());
    EXPECT_TRUE(Options()->IsEnabled());
    EXPECT_TRUE(m_mainFrame->received.empty()) << "loading sends nothing";
}

TEST_F(SelectionToolbarTest, TogglingTheFilterSendsAtOnceWithTheMaskUnchanged)
{
    CScaleToolSettings loaded;
    loaded.SetSelectionItemTypes(0x1234);
    // A field the filter does not touch. Finding it in the sent record shows that the bar sends
    // the record it was loaded with, not a fresh one.
    loaded.RotationAngle = 30.0;
    m_bar->SetToolBar(loaded);

    ClickCheck(Filter());
    ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
    EXPECT_EQ(m_mainFrame->received.back().integer, 41);
    EXPECT_EQ(m_mainFrame->received.back().id, 0);
    const auto& on = m_mainFrame->LastRecord<CScaleToolSettings>();
    EXPECT_TRUE(on.GetItemSelection());
    EXPECT_EQ(on.GetSelectionItemTypes(), 0x1234u);
    EXPECT_DOUBLE_EQ(on.RotationAngle, 30.0);
    EXPECT_TRUE(Options()->IsEnabled());

    ClickCheck(Filter());
    ASSERT_EQ(m_mainFrame->Settings().size(), 2u);
    EXPECT_FALSE(m_mainFrame->LastRecord<CScaleToolSettings>().GetItemSelection());
    EXPECT_EQ(m_mainFrame->LastRecord<CScaleToolSettings>().GetSelectionItemTypes(), 0x1234u);
    EXPECT_FALSE(Options()->IsEnabled());
}

TEST_F(SelectionToolbarTest, CancelKeepsTheMaskAndSendsNothing)
{
    ClickCheck(Filter());
    // Turning the filter on has already sent a record; left in the list, it would fail the check
    // that cancelling sends nothing.
    m_mainFrame->received.clear();
    DialogDriver driver;
    // Starts at 0, so finding ~0 afterwards also proves that the steps ran.
    std::uint64_t shown = 0;
    OpenOptions(driver, [&](wxDialog* dialog) {
        shown = static_cast<CSelectionItemOptionsDlg*>(dialog)->GetSelectedItemTypes();
        EXPECT_EQ(dialog->GetTitle(), "Item Options");
        ClickIn(dialog, 9002, true);   // untick "Overland"
        ClickIn(dialog, 9036, true);   // and "Wall Towers"
        ClickIn(dialog, wxID_CANCEL, false);
    });
    EXPECT_EQ(driver.dialogs, 1);
    EXPECT_EQ(shown, ~0ULL);
    EXPECT_TRUE(m_mainFrame->received.empty());
    EXPECT_EQ(m_bar->GetToolSettings().GetSelectionItemTypes(), ~0ULL);
}

TEST_F(SelectionToolbarTest, ClearAllThenOkKeepsOverlayAndCanvasBits)
{
    CScaleToolSettings loaded;
    loaded.SetItemSelection(true);
    loaded.SetSelectionItemTypes(~0ULL);
    m_bar->SetToolBar(loaded);
    DialogDriver driver;
    OpenOptions(driver, [&](wxDialog* dialog) {
        ClickIn(dialog, 9001, false);
        ClickIn(dialog, 9038, false);
    });
    ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
    EXPECT_EQ(m_mainFrame->received.back().integer, 41);
    // The loaded mask had all bits set, so clearing the kinds that have boxes leaves exactly the
    // complement of kAllKinds.
    EXPECT_EQ(m_mainFrame->LastRecord<CScaleToolSettings>().GetSelectionItemTypes(),
              ~CSelectionItemOptionsDlg::kAllKinds);
    EXPECT_EQ(m_bar->GetToolSettings().GetSelectionItemTypes(), ~CSelectionItemOptionsDlg::kAllKinds);

    // confirming without changes sends the same mask again
    OpenOptions(driver, [&](wxDialog* dialog) { ClickIn(dialog, 9038, false); });
    ASSERT_EQ(m_mainFrame->Settings().size(), 2u);
    EXPECT_EQ(m_mainFrame->LastRecord<CScaleToolSettings>().GetSelectionItemTypes(),
              ~CSelectionItemOptionsDlg::kAllKinds);
}
