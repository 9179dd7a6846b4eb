// The tools palette as the user drives it: real clicks on its 41 buttons and group headers, the
// tool selections it posts, SelectTool and SelectNone, its images by interface size and the size
// it writes into its docking pane.
#include <wx/tglbtn.h>

#include "WindowsTestSupport.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ResourceImages.h"
#include "windows/ToolWnd.h"

namespace {

// Each test gets one palette with id 6000, docked on the left of m_top. The tests act on it with
// simulated clicks or direct calls, then read what the palette posted from m_top->m_selections and
// its size from the pane in m_top->m_aui.
class ToolWndTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        // This goes first, because the palette needs m_top as its parent.
        WindowsFixture::SetUp();
        m_palette = new CToolWnd(m_top, 6000);
        m_top->m_aui.AddPane(m_palette, wxAuiPaneInfo()
                                            .Name("Map Tools")
                                            .ToolbarPane()
                                            .Left()
                                            .GripperTop(true)
                                            .CaptionVisible(false)
                                            .CloseButton(false)
                                            .Resizable(false)
                                            .FloatingPosition(700, 150));
        // The tests start from the small images; the image test below relies on this when it reads
        // the width of slot 0 first.
        m_palette->SetUISize(UI_SIZE_SMALL);
        m_top->m_aui.Update();
        // Layout and painting have to be done before a click is simulated at a position on a
        // button.
        Pump(20);
    }
    // Takes the tool value, not the button id or its place in the palette, and clicks the middle
    // of the button.
    void ClickButton(int tool)
    {
        wxWindow* button = m_palette->GetToolButton(tool);
        Click(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
    }
    // Asks the buttons themselves rather than GetCurrentTool, so a button left pressed by mistake
    // shows up in the count. It relies on the tool values running from 0 to kToolCount - 1 without
    // a gap.
    int PressedCount() const
    {
        int pressed = 0;
        for (int t = 0; t < CToolWnd::kToolCount; ++t)
            pressed += m_palette->GetToolButton(t)->GetValue() ? 1 : 0;
        return pressed;
    }

    // A child of m_top, which deletes it as wxWidgets parents do, so there is no delete here.
    CToolWnd* m_palette = nullptr;
};

} // namespace

TEST_F(ToolWndTest, EveryButtonPostsItsToolAndKindAndIsPressedAlone)
{
    // The id can't be worked out from the tool value: tool 8 has id 6022, but tool 38 has 6027 and
    // tool 10 has 6024. The kind can: it is 0 for the tools 0 to 7 and 1 from 8 on.
    const struct {
        int id;
        const char* tip;
        int tool;
        int kind;
    } table[] = {
        {6002, "Select Tool (V)", 1, 0},       {6003, "Box Select Tool (M)", 0, 0},  {6004, "Transform Tool (T)", 2, 0},
        {6005, "Partition Tool (P)", 7, 0},    {6006, "Edit Shape Tool (O)", 3, 0},  {6007, "Zoom Tool (Z)", 4, 0},
        {6008, "Pan Tool (H)", 5, 0},          {6009, "Measure Tool (E)", 6, 0},     {6010, "Link Tool (K)", 17, 1},
        {6014, "Feature Tool (F)", 18, 1},     {6011, "Text Label Tool (L)", 16, 1}, {6012, "Line Tool (N)", 15, 1},
        {6013, "Shape Tool (B)", 30, 1},       {6015, "Light Source Tool (I)", 37, 1},
        {6016, "Windrose Tool (R)", 39, 1},    {6017, "Legend Tool (G)", 40, 1},     {6022, "Landmass Tool", 8, 1},
        {6023, "Region Tool", 9, 1},           {6027, "Contour Region Tool", 38, 1}, {6024, "Boundary Tool", 10, 1},
        {6021, "Water Tool", 11, 1},           {6019, "River Tool", 12, 1},          {6020, "Road Tool", 13, 1},
        {6025, "Travel Route Tool", 14, 1},    {6026, "Railroad Tool", 31, 1},       {6029, "Corridor Tool", 19, 1},
        {6030, "Closed Area Tool", 20, 1},     {6031, "Cave Tool", 21, 1},           {6035, "Pool Tool", 25, 1},
        {6032, "Structural Tool", 22, 1},      {6033, "Wall Tool", 23, 1},           {6034, "Stairs Tool", 24, 1},
        {6036, "Opening Tool", 26, 1},         {6037, "Zone Tool", 29, 1},           {6038, "Path Tool", 27, 1},
        {6039, "Stream Tool", 28, 1},          {6041, "Plot Tool", 32, 1},           {6042, "Building Tool", 33, 1},
        {6043, "City Wall Tool", 34, 1},       {6044, "Wall Tower Tool", 35, 1},     {6045, "Bridge Tool", 36, 1}};
    // A tool added to the palette without a row here fails at once instead of going untested.
    ASSERT_EQ(std::size(table), size_t(CToolWnd::kToolCount));
    EXPECT_EQ(m_palette->GetCurrentTool(), CToolWnd::kNoTool);
    EXPECT_EQ(PressedCount(), 0);
    for (const auto& row : table) {
        SCOPED_TRACE(row.tip);
        wxBitmapToggleButton* button = m_palette->GetToolButton(row.tool);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetId(), row.id);
        EXPECT_EQ(button->GetToolTipText(), row.tip);
        EXPECT_TRUE(button->GetBitmap().IsOk());
        // Without this the selections of earlier rows would pile up, and neither the size of 1 nor
        // index 0 would mean this click.
        m_top->m_selections.clear();
        ClickButton(row.tool);
        ASSERT_EQ(m_top->m_selections.size(), 1u);
        EXPECT_EQ(m_top->m_selections[0].tool, row.tool);
        EXPECT_EQ(m_top->m_selections[0].kind, row.kind);
        EXPECT_EQ(m_palette->GetCurrentTool(), row.tool);
        EXPECT_TRUE(button->GetValue());
        // The button is pressed, so a count of 1 also proves that the button of the row before was
        // released.
        EXPECT_EQ(PressedCount(), 1);
    }
}

// A toggle button flips its value at every click, so a second click would by itself release it.
// The palette has to press it again and still post the selection.
TEST_F(ToolWndTest, AClickOnThePressedButtonKeepsItPressedAndPostsAgain)
{
    ClickButton(TOOL_RIVER);
    ClickButton(TOOL_RIVER);
    ASSERT_EQ(m_top->m_selections.size(), 2u);
    EXPECT_EQ(m_top->m_selections[1].tool, TOOL_RIVER);
    EXPECT_EQ(m_top->m_selections[1].kind, 1);
    EXPECT_TRUE(m_palette->GetToolButton(TOOL_RIVER)->GetValue());
    EXPECT_EQ(PressedCount(), 1);
}

TEST_F(ToolWndTest, SelectToolShowsWithoutPostingAndOutOfRangeMeansNone)
{
    m_palette->SelectTool(TOOL_WALL);
    // Lets a selection event that was queued arrive before the list is checked for being empty.
    Pump();
    EXPECT_TRUE(m_palette->GetToolButton(TOOL_WALL)->GetValue());
    EXPECT_TRUE(m_top->m_selections.empty());

    // The current tool again changes nothing, not even the enabled state.
    m_palette->GetToolButton(TOOL_ROAD)->Enable(false);
    m_palette->SelectTool(TOOL_WALL);
    EXPECT_FALSE(m_palette->GetToolButton(TOOL_ROAD)->IsEnabled());
    // A real change of tool does enable the button. That makes the disabled button above a valid
    // sign that the repeated call did nothing.
    m_palette->SelectTool(TOOL_ROAD);
    EXPECT_TRUE(m_palette->GetToolButton(TOOL_ROAD)->IsEnabled());

    // The valid values are 0 to 40, so 41 is the first one past the end and -1 the first one
    // below; the other two lie further out.
    for (const int none : {41, 57, -1, -40}) {
        SCOPED_TRACE(none);
        // Each round starts from a pressed button. Otherwise the palette would already be at no
        // tool from the second value on, and the checks would pass without any work done.
        m_palette->SelectTool(TOOL_PAN);
        m_palette->SelectTool(none);
        EXPECT_EQ(m_palette->GetCurrentTool(), CToolWnd::kNoTool);
        EXPECT_EQ(PressedCount(), 0);
    }
    m_palette->SelectTool(TOOL_PAN);
    m_palette->SelectNone();
    EXPECT_EQ(m_palette->GetCurrentTool(), CToolWnd::kNoTool);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(ToolWndTest, CollapsingAGroupNeverNarrowsThePaletteAndSelectToolKeepsItCollapsed)
{
    wxCollapsibleSleak* city = m_palette->GetGroup(3);
    wxCollapsibleSleak* basic = m_palette->GetGroup(0);
    const wxSize before = m_palette->GetSize();
    // Half the header height keeps the click on the header and off the buttons below it.
    Click(basic, wxPoint(20, basic->GetHeaderHeight() / 2));
    Pump(10);
    ASSERT_TRUE(basic->IsCollapsed());
    const wxSize collapsed = m_palette->GetSize();
    EXPECT_LT(collapsed.y, before.y);
    EXPECT_GE(collapsed.x, before.x);
    // The pane must carry the new height too, as the docking layout works from the pane and not
    // from the window's own size.
    EXPECT_EQ(m_top->m_aui.GetPane(m_palette).best_size.y, collapsed.y);

    Click(basic, wxPoint(20, basic->GetHeaderHeight() / 2));
    Pump(10);
    EXPECT_FALSE(basic->IsCollapsed());
    EXPECT_GT(m_palette->GetSize().y, collapsed.y);

    city->Collapse(true);
    // The bridge button sits in the collapsed group. It is to be pressed although hidden, and the
    // group is not to open for it.
    m_palette->SelectTool(TOOL_BRIDGE);
    EXPECT_TRUE(city->IsCollapsed());
    EXPECT_TRUE(m_palette->GetToolButton(TOOL_BRIDGE)->GetValue());
}

TEST_F(ToolWndTest, ImagesFollowTheInterfaceSizeAndAnUnknownSizeKeepsThem)
{
    // The second argument picks the ending: none for 0, MD for 1, LG for 2. The first is a slot,
    // not a tool value: slot 0 has the select image, while the select tool is tool 1.
    EXPECT_EQ(CToolWnd::GetImageName(0, 0), "/Toolwnd Buttons/SelectTool");
    EXPECT_EQ(CToolWnd::GetImageName(33, 1), "/Toolwnd Buttons/AreaToolMD");
    EXPECT_EQ(CToolWnd::GetImageName(7, 2), "/Toolwnd Buttons/FractureToolLG");
    EXPECT_EQ(CToolWnd::GetImageName(26, 2), "/Toolwnd Buttons/RoomToolLG");
    for (int slot = 0; slot < CToolWnd::kToolCount; ++slot)
        EXPECT_TRUE(m_palette->GetToolBitmap(slot).IsOk()) << slot;
    EXPECT_EQ(m_palette->GetToolBitmap(0).GetWidth(), kButtonImageSmall);
    // Kept as a copy, since the next SetUISize changes the pane's best_size.
    const wxSize small = m_top->m_aui.GetPane(m_palette).best_size;

    m_palette->SetUISize(UI_SIZE_LARGE);
    Pump();
    for (int slot = 0; slot < CToolWnd::kToolCount; ++slot)
        EXPECT_EQ(m_palette->GetToolBitmap(slot).GetWidth(), kButtonImageLarge) << slot;
    // Docked: the frame's layout follows at once.
    const wxSize large = m_top->m_aui.GetPane(m_palette).best_size;
    EXPECT_GT(large.x, small.x);
    EXPECT_GT(large.y, small.y);
    EXPECT_EQ(m_palette->GetSize().x, large.x);
    EXPECT_EQ(m_top->m_aui.GetPane(m_palette).best_size, m_palette->GetSizer()->ComputeFittingClientSize(m_palette));

    m_palette->SetUISize(UI_SIZE_MEDIUM);
    EXPECT_EQ(m_palette->GetToolBitmap(5).GetWidth(), kButtonImageMedium);
    const wxBitmap kept = m_palette->GetToolBitmap(5);
    m_palette->SetUISize(UISize(3));
    // IsSameAs compares the shared image data, not the pixels, so even loading the same picture
    // again would fail here.
    EXPECT_TRUE(m_palette->GetToolBitmap(5).IsSameAs(kept));
}

TEST_F(ToolWndTest, SizeFloatingFrameWritesTheDockedOrTheFloatingPane)
{
    m_palette->SizeFloatingFrame(wxSize(140, 610), false);
    const wxAuiPaneInfo& docked = m_top->m_aui.GetPane(m_palette);
    EXPECT_EQ(docked.best_size, wxSize(140, 610));
    EXPECT_EQ(docked.min_size, wxSize(140, 610));
    EXPECT_EQ(m_palette->GetSize(), wxSize(140, 610));

    m_top->m_aui.GetPane(m_palette).Float();
    m_top->m_aui.Update();
    Pump(10);
    wxAuiPaneInfo& floating = m_top->m_aui.GetPane(m_palette);
    // The frame is created by the Update above once the pane floats; the checks below dereference
    // it.
    ASSERT_NE(floating.frame, nullptr);
    floating.FloatingPosition(650, 120);
    m_palette->SizeFloatingFrame(wxSize(150, 640), true);
    Pump(10);
    // The frame went to the floating position; its size events then report its outer size.
    EXPECT_EQ(floating.frame->GetPosition(), wxPoint(650, 120));
    EXPECT_EQ(floating.min_size, wxSize(150, 640));
    EXPECT_EQ(floating.frame->GetMinClientSize(), wxSize(150, 640));
    // The frame may be taller than asked, but not shorter.
    EXPECT_GE(floating.frame->GetClientSize().y, 640);

    // A palette that is no pane: nothing to write.
    CToolWnd loose(m_top, wxID_ANY);
    loose.SizeFloatingFrame(wxSize(10, 10), true);
    // For a window it doesn't manage GetPane returns a pane that is not Ok, so this shows that the
    // call added none.
    EXPECT_FALSE(m_top->m_aui.GetPane(&loose).IsOk());
}
