#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include "WindowTestSupport.h"
#include "controls/CollapsibleSleak.h"

namespace {

class CollapsibleSleakTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_panel = new wxPanel(m_frame);
        m_panel->SetBackgroundColour(wxColour(200, 100, 50));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_section = new wxCollapsibleSleak();
        ASSERT_TRUE(m_section->Create(m_panel, 610, "Outline", wxDefaultPosition, wxDefaultSize, 0x280000));
        new wxButton(m_section->GetPane(), wxID_ANY, "Inside", wxPoint(5, 5));
        m_section->GetPane()->SetMinSize(wxSize(200, 60));
        sizer->Add(m_section, 0, wxEXPAND | wxALL, 10);
        m_panel->SetSizer(sizer);
        auto* frameSizer = new wxBoxSizer(wxVERTICAL);
        frameSizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(frameSizer);
        m_frame->Layout();
        m_frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            ++m_buttons;
            m_lastInt = e.GetInt();
            m_lastId = e.GetId();
            m_stateThen = m_section->GetCheckState();
        });
        m_frame->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [this](wxCollapsiblePaneEvent& e) {
            ++m_changes;
            m_changedCollapsed = e.GetCollapsed();
            m_lastId = e.GetId();
        });
        PumpEvents();
    }

    void ClickAt(const wxPoint& client) { ASSERT_TRUE(ClickAndWait(m_section, m_section->ClientToScreen(client))); }
    wxPoint CheckboxCentre() const
    {
        const wxRect r = m_section->GetCheckboxRect();
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    wxPoint HeaderMiddle() const { return wxPoint(m_section->GetSize().x / 2, m_section->GetHeaderHeight() / 2); }

    wxPanel* m_panel = nullptr;
    wxCollapsibleSleak* m_section = nullptr;
    int m_buttons = 0, m_lastInt = -1, m_lastId = 0, m_changes = 0;
    wxCheckBoxState m_stateThen = wxCHK_UNCHECKED;
    bool m_changedCollapsed = false;
};

} // namespace

TEST(CollapsibleHeaderRows, GradientFromDarkToTheParentBackground)
{
    const wxColour bg(200, 100, 50);
    const struct { int row, h; wxColour colour; } rows[] = {
        {0, 3, wxColour(160, 80, 40)}, {1, 3, wxColour(180, 90, 45)}, {2, 3, wxColour(200, 100, 50)},
        {0, 1, wxColour(160, 80, 40)},
        {1, 4, wxColour(173, 86, 43)},   // 160 + (1 * 40 * 100 / 3) / 100 = 160 + 1333 / 100
        {23, 24, wxColour(200, 100, 50)},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.colour, wxCollapsibleSleak::HeaderRowColour(bg, r.row, r.h)) << r.row << " of " << r.h;
}

TEST_F(CollapsibleSleakTest, CreatedCollapsedWithTheHeaderAsBestSize)
{
    EXPECT_TRUE(m_section->IsCollapsed());
    EXPECT_FALSE(m_section->GetPane()->IsShown());
    EXPECT_EQ("wxCollapsiblePanePane", m_section->GetPane()->GetName());
    EXPECT_EQ("Outline", m_section->GetLabel());
    EXPECT_EQ(wxCHK_UNCHECKED, m_section->GetCheckState());
    const int h = m_section->GetHeaderHeight();
    EXPECT_GT(h, 8);
    EXPECT_EQ(h, m_section->GetBestSize().y);
    EXPECT_EQ(h, m_section->GetSize().y);
}

TEST_F(CollapsibleSleakTest, CheckboxClicksToggleWithoutCollapsing)
{
    m_section->SetCheckState(wxCHK_UNDETERMINED);
    ClickAt(CheckboxCentre());
    EXPECT_EQ(wxCHK_UNCHECKED, m_section->GetCheckState());
    EXPECT_EQ(1, m_buttons);
    EXPECT_EQ(1, m_lastInt);
    EXPECT_EQ(610, m_lastId);
    EXPECT_EQ(0, m_changes);
    EXPECT_TRUE(m_section->IsCollapsed());

    ClickAt(CheckboxCentre());
    EXPECT_EQ(wxCHK_CHECKED, m_section->GetCheckState());
    EXPECT_EQ(0, m_lastInt);

    ClickAt(CheckboxCentre());
    EXPECT_EQ(wxCHK_UNCHECKED, m_section->GetCheckState());
    EXPECT_EQ(wxCHK_UNCHECKED, m_stateThen);   // the owner reads the new state
    EXPECT_EQ(3, m_buttons);
    EXPECT_EQ(0, m_lastInt);
    EXPECT_EQ(0, m_changes);
    EXPECT_TRUE(m_section->IsCollapsed());
}

TEST_F(CollapsibleSleakTest, HeaderClickTogglesAndReportsTheNewState)
{
    const int h = m_section->GetHeaderHeight();
    ClickAt(HeaderMiddle());
    EXPECT_FALSE(m_section->IsCollapsed());
    EXPECT_TRUE(m_section->GetPane()->IsShown());
    EXPECT_EQ(1, m_changes);
    EXPECT_EQ(m_section->IsCollapsed(), m_changedCollapsed);
    EXPECT_EQ(610, m_lastId);
    EXPECT_EQ(h + 60 + 2, m_section->GetSize().y);
    EXPECT_EQ(wxPoint(1, h), m_section->GetPane()->GetPosition());
    EXPECT_EQ(0, m_buttons);
    m_section->Refresh();
    m_section->Update();
    PumpEvents();
    SaveShot(m_section, "collapsible-expanded");

    ClickAt(wxPoint(4, h / 2));   // on the arrow
    EXPECT_TRUE(m_section->IsCollapsed());
    EXPECT_EQ(2, m_changes);
    EXPECT_EQ(m_section->IsCollapsed(), m_changedCollapsed);
    EXPECT_EQ(h, m_section->GetSize().y);

    // a click below the header (none when collapsed) or Collapse with the same state: nothing
    m_section->Collapse(true);
    EXPECT_EQ(2, m_changes);
}

TEST_F(CollapsibleSleakTest, DisabledCheckboxSwallowsItsClicks)
{
    m_section->SetCheckState(wxCHK_CHECKED);
    m_section->EnableCheckbox(false);
    ClickAt(CheckboxCentre());
    EXPECT_EQ(wxCHK_CHECKED, m_section->GetCheckState());
    EXPECT_EQ(0, m_buttons);
    EXPECT_EQ(0, m_changes);
    EXPECT_TRUE(m_section->IsCollapsed());
    // hidden as well as disabled: still nothing
    m_section->ShowCheckbox(false);
    ClickAt(CheckboxCentre());
    EXPECT_EQ(0, m_changes);
    // elsewhere the header still toggles
    ClickAt(HeaderMiddle());
    EXPECT_EQ(1, m_changes);
}

TEST_F(CollapsibleSleakTest, HiddenCheckboxLeavesTheWholeHeaderToToggle)
{
    m_section->ShowCheckbox(false);
    ClickAt(CheckboxCentre());
    EXPECT_FALSE(m_section->IsCollapsed());
    EXPECT_EQ(1, m_changes);
    EXPECT_EQ(0, m_buttons);
    EXPECT_EQ(wxCHK_UNCHECKED, m_section->GetCheckState());
}

TEST_F(CollapsibleSleakTest, PaintedHeaderRowsFollowTheParentBackground)
{
    MovePointerTo(m_frame->ClientToScreen(wxPoint(400, 300)));
    m_section->Refresh();
    m_section->Update();
    PumpEvents();
    const wxImage image = GrabClientArea(m_section);
    SaveShot(m_section, "collapsible-collapsed");
    const int h = m_section->GetHeaderHeight();
    const wxColour bg(200, 100, 50);
    // a column between the label and the check box
    const int x = m_section->GetCheckboxRect().x - 6;
    auto at = [&](int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(wxColour(160, 80, 40), at(0));   // top row: dark (and the frame)
    EXPECT_EQ(wxCollapsibleSleak::HeaderRowColour(bg, 1, h), at(1));
    EXPECT_EQ(wxCollapsibleSleak::HeaderRowColour(bg, h - 2, h), at(h - 2));
    EXPECT_EQ(wxColour(160, 80, 40), at(h - 1));   // the frame's bottom edge
    EXPECT_NE(at(1), at(h - 2));

    // the check box is drawn in its rectangle: its pixels are not the gradient
    const wxRect box = m_section->GetCheckboxRect();
    const int cy = box.y + box.height / 2;
    const wxColour mid(image.GetRed(box.x + box.width / 2, cy), image.GetGreen(box.x + box.width / 2, cy),
                       image.GetBlue(box.x + box.width / 2, cy));
    EXPECT_NE(wxCollapsibleSleak::HeaderRowColour(bg, cy, h), mid);

    m_section->SetCheckState(wxCHK_UNDETERMINED);
    m_section->Update();
    PumpEvents();
    SaveShot(m_section, "collapsible-undetermined");
}

TEST_F(CollapsibleSleakTest, ColoursGoToThePaneAndTwoLevelsOfChildren)
{
    auto* inner = new wxPanel(m_section->GetPane());
    auto* deepest = new wxPanel(inner);
    auto* tooDeep = new wxPanel(deepest);
    const wxColour before = tooDeep->GetBackgroundColour();
    const wxColour own = m_section->GetBackgroundColour();
    EXPECT_TRUE(m_section->SetBackgroundColour(wxColour(1, 2, 3)));
    EXPECT_EQ(wxColour(1, 2, 3), m_section->GetPane()->GetBackgroundColour());
    EXPECT_EQ(wxColour(1, 2, 3), inner->GetBackgroundColour());
    EXPECT_EQ(wxColour(1, 2, 3), deepest->GetBackgroundColour());
    EXPECT_EQ(before, tooDeep->GetBackgroundColour());
    EXPECT_EQ(own, m_section->GetBackgroundColour());
    EXPECT_TRUE(m_section->SetForegroundColour(wxColour(4, 5, 6)));
    EXPECT_EQ(wxColour(4, 5, 6), deepest->GetForegroundColour());
}

TEST_F(CollapsibleSleakTest, PaneCheckboxesReachTheOwner)
{
    auto* box = new wxCheckBox(m_section->GetPane(), 655, "inner");
    int seen = 0;
    m_frame->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& e) { seen += e.GetId() == 655; });
    wxCommandEvent click(wxEVT_CHECKBOX, 655);
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(1, seen);
}

// A section laid out at its best size, opened with a click on its header, gives its pane the
// whole of the pane's best size: the pane's widest row is not cut.
TEST_F(CollapsibleSleakTest, OpenedAtItsBestSizeThePaneGetsItsBestSize)
{
    auto* section = new wxCollapsibleSleak();
    ASSERT_TRUE(section->Create(m_panel, 611, "Wide", wxDefaultPosition, wxDefaultSize, 0x280000));
    section->ShowCheckbox(false);   // the narrow header is all arrow, for the click
    section->GetPane()->SetMinSize(wxSize(400, 30));
    m_panel->GetSizer()->Add(section, 0, wxALL, 10);   // at its best width, not stretched
    m_panel->Layout();
    PumpEvents();
    ASSERT_TRUE(section->IsCollapsed());
    ASSERT_TRUE(ClickAndWait(section, section->ClientToScreen(wxPoint(4, section->GetHeaderHeight() / 2))));
    PumpEvents();
    ASSERT_FALSE(section->IsCollapsed());
    EXPECT_GE(section->GetPane()->GetSize().x, 400);
    EXPECT_GE(section->GetPane()->GetSize().y, 30);
}
