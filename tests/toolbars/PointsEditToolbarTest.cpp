// The points-edit tool bar, clicked as a user does: modes show their controls and reset the
// operation, operations release the rest of their group, the record goes to the main frame with
// settings code 40 and the fractal actions as "UWM_TOOLBAR_ACTION"; the images follow the size
// and colour set.
#include "VltPaths.h"
#include <cstring>
#include <map>
#include <wx/filename.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "ToolbarTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "controls/ResourceImages.h"
#include "frame/MainFrameWx.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/PointsEditToolbar.h"

namespace {

// Consecutive ids from 12800 (ALL) to 12817 (REMOVE). The order matters: every toggle comes before
// PEN, and a test below tells toggles from the rest by id < PEN. A name inserted in the middle
// shifts all the ids after it.
enum : int {
    ALL = 12800, CONTROL, BRANCHES, SELECT, EDIT, ADD, DELETE_POINT, LINE, CURVE, LINK, SHOW_ALL, CREATE, JOIN,
    DELETE_BRANCH, PEN, RANDOM, NESTED, REMOVE
};
// The toggles that release one another. LINK and SHOW_ALL are left out, being independent
// switches. The order here is also the order in which PressedOperations reports.
const int kOperationIds[] = {SELECT, EDIT, ADD, DELETE_POINT, LINE, CURVE, CREATE, JOIN, DELETE_BRANCH};

// The colour of the image's most opaque pixel.
wxColour InkOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    // Starting below zero lets even a fully transparent first pixel count, so the result is a
    // valid colour for any image that has pixels.
    int best = -1;
    wxColour ink;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Without an alpha channel each pixel counts as opaque, and the first one, at the top
            // left, wins because later pixels must be strictly more opaque.
            const int alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
            if (alpha > best) {
                best = alpha;
                ink = wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), alpha);
            }
        }
    return ink;
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage ia = a.ConvertToImage();
    const wxImage ib = b.ConvertToImage();
    // Has to come before the comparisons: both read the byte count of the first image from the two
    // buffers, which would overrun a smaller second one.
    if (ia.GetSize() != ib.GetSize())
        return false;
    // Number of pixels: the colour data takes three bytes for each, the alpha data one.
    const size_t n = size_t(ia.GetWidth()) * ia.GetHeight();
    if (std::memcmp(ia.GetData(), ib.GetData(), n * 3) != 0)
        return false;
    return !ia.HasAlpha() || (ib.HasAlpha() && std::memcmp(ia.GetAlpha(), ib.GetAlpha(), n) == 0);
}

}  // namespace

// Fixture for the points-edit bar. Unlike the other two bars' fixtures it points the application
// at the real resources, because the tests compare the pixels of loaded images.
class PointsEditToolbarTest : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        // Set before the bar is built, so that its first images are already loaded from this
        // directory.
        SetApplicationPath(VLT_RESOURCES_DIR);
        ToolbarFixture::SetUp();
        m_frame->SetSize(wxSize(1900, 300));   // room for the whole pen panel
        m_bar = new CPointsEditToolbar(m_panel, 12799);
        Place(m_bar);
        ExpectTensionSnap(0.1);   // the defaults' single-precision tension
    }
    void TearDown() override
    {
        // The windows go first, while the path is still valid. The path is set through a free
        // function and would otherwise outlast this test, including the missing directory that the
        // image test sets.
        ToolbarFixture::TearDown();
        SetApplicationPath(wxString());
    }

    // Finds a window by id below the bar and gives null if there is none.
    wxWindow* W(int id) { return m_bar->FindWindow(id); }
    // Null for a window that is not a bitmap toggle, which ChildrenAsListed uses to tell the kinds
    // apart. Pressed dereferences the result, so it takes toggle ids only.
    wxBitmapToggleButton* T(int id) { return wxDynamicCast(W(id), wxBitmapToggleButton); }
    bool Pressed(int id) { return T(id)->GetValue(); }
    bool Shown(int id) { return W(id)->IsShown(); }
    // Asks for the control's own state. IsEnabled would also be false whenever a parent is
    // disabled.
    bool Enabled(int id) { return W(id)->IsThisEnabled(); }
    // Collects the whole group, so comparing with a one-element list proves both that the toggle
    // is pressed and that the other eight are released.
    std::vector<int> PressedOperations()
    {
        std::vector<int> pressed;
        for (int id : kOperationIds)
            if (Pressed(id))
                pressed.push_back(id);
        return pressed;
    }
    // Loads a record from plain numbers. The casts allow values outside the enums, which one test
    // uses with mode 5. The three flags are passed on beside the record, not as part of it.
    void Load(int mode, int operation, bool selection, bool fractal, bool branchable)
    {
        CPointEditToolSettings s;
        s.PointDisplay = static_cast<PointEditPointType>(mode);
        s.NodeAction = static_cast<PointEditAction>(operation);
        s.FractalTension = 0.1;   // a whole percentage: the pen panel has nothing to snap
        m_bar->SetToolBar(s, selection, true, fractal, branchable);
        // Loading shows and hides controls, so the parent is laid out and the events are run
        // before a test clicks by position.
        m_bar->GetParent()->Layout();
        Pump(5);
    }
    const CPointEditToolSettings& Sent() { return m_mainFrame->LastRecord<CPointEditToolSettings>(); }

    CPointsEditToolbar* m_bar = nullptr;
};

TEST_F(PointsEditToolbarTest, ChildrenAsListed)
{
    EXPECT_EQ(m_bar->GetName(), "Points Edit Toolbar");
    // The pen panel is missing from this table because it has neither a tooltip nor a button name
    // to compare.
    const std::map<int, const char*> tips = {
        {ALL, "Full Path Points"}, {CONTROL, "Shape Control Points"}, {BRANCHES, "Branches"},
        {SELECT, "Select Item"}, {EDIT, "Edit Point or Segment (SHIFT)"}, {ADD, "Add Point (CTRL)"},
        {DELETE_POINT, "Delete Point (ALT)"}, {LINE, "Make Line"}, {CURVE, "Make Curve"},
        {LINK, "Link Bezier Control Points"}, {SHOW_ALL, "Show all Bezier Control Points"},
        {CREATE, "Create Branch"}, {JOIN, "Join Branch"}, {DELETE_BRANCH, "Delete Branch"},
        {RANDOM, "New Random Fractal"}, {NESTED, "Nested Fractal"}, {REMOVE, "Remove Fractal"}};
    for (const auto& [id, tip] : tips) {
        ASSERT_NE(W(id), nullptr) << id;
        EXPECT_EQ(W(id)->GetToolTipText(), tip) << id;
        const bool isToggle = id < PEN;
        EXPECT_EQ(T(id) != nullptr, isToggle) << id;
        // "check" and "button" are the toolkit's default names for toggle buttons and buttons, so
        // the bar is expected to leave them alone.
        EXPECT_EQ(W(id)->GetName(), isToggle ? "check" : "button") << id;
    }
    wxSizer* sizer = m_bar->GetSizer();
    // The 18 ids of the enum and 3 separator lines make 21 items.
    ASSERT_EQ(sizer->GetItemCount(), 21u);
    const int separators[] = {3, 10, 17};
    for (int i = 0; i < 21; ++i) {
        wxSizerItem* item = sizer->GetItem(i);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_EQ(item->GetProportion(), 0);
        const bool separator = std::find(std::begin(separators), std::end(separators), i) != std::end(separators);
        if (separator) {
            EXPECT_NE(wxDynamicCast(item->GetWindow(), wxStaticLine), nullptr) << i;
            EXPECT_EQ(item->GetFlag(), wxEXPAND | wxALL) << i;
        } else if (i == 16) {
            EXPECT_EQ(item->GetWindow(), m_bar->GetPenPanel());
            // The extra flag keeps the panel's width in the row while it is hidden, so the
            // controls to its right do not jump when the mode changes.
            EXPECT_EQ(item->GetFlag(), wxALL | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
        } else {
            EXPECT_EQ(item->GetFlag(), wxALL | wxALIGN_CENTER_VERTICAL) << i;
        }
    }
}

TEST_F(PointsEditToolbarTest, StartsInFullPathModeWithNothingSelected)
{
    EXPECT_TRUE(Pressed(ALL));
    EXPECT_FALSE(Pressed(CONTROL));
    // Select is the single operation available without a selection; the ones that need a point are
    // disabled below.
    EXPECT_EQ(PressedOperations(), std::vector<int>{SELECT});
    EXPECT_TRUE(Pressed(LINK));
    EXPECT_FALSE(Pressed(SHOW_ALL));
    for (int id : {EDIT, ADD, DELETE_POINT, LINE, CURVE})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {LINE, CURVE, LINK, SHOW_ALL})
        EXPECT_TRUE(Shown(id)) << id;
    for (int id : {PEN, RANDOM, NESTED, REMOVE, CREATE, JOIN, DELETE_BRANCH})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_FRACTAL);
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, PEN_FRACTAL);
    // the hidden pen panel keeps its room
    const wxRect room = m_bar->GetSizer()->GetItem(16)->GetRect();
    // Checked while the panel is hidden. Without the reserved space the item would not be given
    // this width.
    EXPECT_GE(room.width, m_bar->GetPenPanel()->GetBestSize().x);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(PointsEditToolbarTest, ModeClicksShowTheirControlsAndResetTheOperation)
{
    // What is expected after a click on toggle. A control named in none of the lists is simply not
    // checked for that mode.
    struct Case {
        int toggle;
        int mode;
        std::vector<int> shown;
        std::vector<int> hidden;
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    // selection on; fractal segments on, not branchable
    const Case cases[] = {
        {CONTROL, 1, {SELECT, EDIT, ADD, DELETE_POINT, PEN, RANDOM, NESTED, REMOVE},
         {LINE, CURVE, LINK, SHOW_ALL, CREATE, JOIN, DELETE_BRANCH}, {EDIT, ADD, DELETE_POINT, PEN, RANDOM}, {}},
        {BRANCHES, 2, {SELECT, CREATE, JOIN, DELETE_BRANCH},
         {EDIT, ADD, DELETE_POINT, LINE, CURVE, LINK, SHOW_ALL, PEN, RANDOM, NESTED, REMOVE}, {SELECT},
         {CREATE, JOIN, DELETE_BRANCH}},
        {ALL, 0, {SELECT, EDIT, ADD, DELETE_POINT, LINE, CURVE, LINK, SHOW_ALL},
         {PEN, RANDOM, NESTED, REMOVE, CREATE, JOIN, DELETE_BRANCH}, {EDIT, LINE, CURVE}, {}},
    };
    // Operation 3 is loaded so that the first mode click has something to reset. The cases start
    // with CONTROL and end with ALL because ALL is pressed after this load, and a click on a
    // pressed toggle would release it.
    Load(0, 3, true, true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        // Emptied for each case, so the count of one below belongs to this click alone.
        m_mainFrame->received.clear();
        ClickOn(W(c.toggle));
        ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
        EXPECT_EQ(m_mainFrame->received.back().integer, 40);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        EXPECT_EQ(Sent().PointDisplay, c.mode);
        EXPECT_EQ(Sent().NodeAction, POINT_ACTION_SEL_NODE);
        EXPECT_EQ(PressedOperations(), std::vector<int>{SELECT});
        for (int mode : {ALL, CONTROL, BRANCHES})
            EXPECT_EQ(Pressed(mode), mode == c.toggle) << mode;
        for (int id : c.shown)
            EXPECT_TRUE(Shown(id)) << id;
        for (int id : c.hidden)
            EXPECT_FALSE(Shown(id)) << id;
        for (int id : c.enabled)
            EXPECT_TRUE(Enabled(id)) << id;
        for (int id : c.disabled)
            EXPECT_FALSE(Enabled(id)) << id;
        // the pen panel keeps its room while hidden
        EXPECT_GE(m_bar->GetSizer()->GetItem(16)->GetRect().width, m_bar->GetPenPanel()->GetBestSize().x);
    }
    // None of the three mode changes has touched the pen type.
    EXPECT_EQ(Sent().PenType, PEN_FRACTAL);
}

TEST_F(PointsEditToolbarTest, OperationClicksReleaseTheirGroup)
{
    struct Case {
        int toggle;
        int operation;
    };
    // The operation numbers do not follow the ids: EDIT is the second toggle of the group but
    // operation 3, while ADD is 1. SELECT comes last because the load below presses it, and
    // clicking it first would release it.
    const Case cases[] = {{EDIT, 3}, {ADD, 1}, {DELETE_POINT, 2}, {LINE, 4}, {CURVE, 5}, {SELECT, 0}};
    Load(0, 0, true, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        m_mainFrame->received.clear();
        ClickOn(W(c.toggle));
        ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
        EXPECT_EQ(Sent().NodeAction, c.operation);
        EXPECT_EQ(PressedOperations(), std::vector<int>{c.toggle});
    }
    // re-clicking the pressed toggle releases it: the operation is stored again, nothing pressed
    m_mainFrame->received.clear();
    // Select was pressed by the last case. Unlike the mode toggles of the measure bar, these are
    // not pressed again by the bar.
    ClickOn(W(SELECT));
    ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
    EXPECT_EQ(Sent().NodeAction, 0);
    EXPECT_TRUE(PressedOperations().empty());
    // the same for a mode toggle, which still resets the operation and presses Select
    ClickOn(W(EDIT));
    ClickOn(W(ALL));
    EXPECT_FALSE(Pressed(ALL));
    EXPECT_EQ(Sent().PointDisplay, 0);
    EXPECT_EQ(Sent().NodeAction, 0);
    EXPECT_EQ(PressedOperations(), std::vector<int>{SELECT});

    // branch operations in branch mode
    Load(2, 0, true, false, true);
    const Case branches[] = {{CREATE, 6}, {JOIN, 7}, {DELETE_BRANCH, 8}};
    for (const Case& c : branches) {
        SCOPED_TRACE(c.toggle);
        ClickOn(W(c.toggle));
        EXPECT_EQ(Sent().NodeAction, c.operation);
        EXPECT_EQ(PressedOperations(), std::vector<int>{c.toggle});
    }

    // the display switches
    Load(0, 0, true, false, false);
    // Link starts on and Show all starts off, so one click on each reverses both. The last check
    // shows that the second post still carries the first change.
    ClickOn(W(LINK));
    EXPECT_FALSE(Sent().LinkControls);
    ClickOn(W(SHOW_ALL));
    EXPECT_TRUE(Sent().ShowAllPoints);
    EXPECT_FALSE(Sent().LinkControls);
}

TEST_F(PointsEditToolbarTest, LoadingShowsTheRecordAndTheSelection)
{
    // One load and its expected outcome. An empty enabled or disabled list means that nothing is
    // checked there.
    struct Case {
        const char* what;
        int before;   // an operation loaded first (mode as below, selected), to see what is kept
        int mode, operation;
        bool selection, fractal, branchable;
        std::vector<int> pressed;
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    const Case cases[] = {
        {"no selection keeps the stored operation", 1, 0, 3, false, false, false, {SELECT}, {SELECT},
         {EDIT, ADD, DELETE_POINT, LINE, CURVE}},
        {"selected, edit pressed", 0, 0, 3, true, false, false, {EDIT}, {EDIT, ADD, LINE}, {}},
        {"mode 0 with a branch operation keeps the toggles", 1, 0, 7, true, false, false, {ADD}, {}, {}},
        {"control points without fractal segments", 0, 1, 5, true, false, false, {CURVE}, {EDIT},
         {PEN, RANDOM, NESTED, REMOVE}},
        {"control points with fractal segments", 0, 1, 0, true, true, false, {SELECT}, {PEN, RANDOM, REMOVE}, {}},
        {"branches, not branchable", 0, 2, 6, true, false, false, {CREATE}, {SELECT},
         {CREATE, JOIN, DELETE_BRANCH}},
        {"branches, branchable", 0, 2, 8, true, false, true, {DELETE_BRANCH}, {CREATE, JOIN, DELETE_BRANCH}, {}},
        {"branches with a point operation keeps the toggles", 7, 2, 2, true, false, true, {JOIN}, {}, {}},
        {"branches, no selection", 7, 2, 7, false, false, true, {SELECT}, {},
         {CREATE, JOIN, DELETE_BRANCH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two loads per case: the first, with all flags on, presses a known toggle, and the second
        // is the one under test. Take the third case: operation 1 presses ADD, then operation 7
        // has no toggle in mode 0, so ADD stays pressed while the record holds 7.
        Load(c.mode, c.before, true, true, true);
        Load(c.mode, c.operation, c.selection, c.fractal, c.branchable);
        EXPECT_EQ(PressedOperations(), c.pressed);
        // The stored operation is checked apart from the pressed toggle, as they may differ: with
        // no selection and operation 3, Select is pressed but 3 remains in the record.
        EXPECT_EQ(m_bar->GetToolSettings().NodeAction, c.operation);
        for (int id : c.enabled)
            EXPECT_TRUE(Enabled(id)) << id;
        for (int id : c.disabled)
            EXPECT_FALSE(Enabled(id)) << id;
        if (c.mode < 2) {
            EXPECT_EQ(Pressed(ALL), c.mode == 0);
            EXPECT_EQ(Pressed(CONTROL), c.mode == 1);
        }
    }
    EXPECT_TRUE(m_mainFrame->received.empty()) << "loading sends nothing";

    // a mode outside 0 to 2 changes no control
    Load(1, 0, true, true, false);
    // All flags are off here. Had mode 5 been treated like a known mode, the pen panel would have
    // been hidden or disabled, yet it stays as the load of mode 1 left it.
    Load(5, 3, false, false, false);
    EXPECT_TRUE(Shown(PEN));
    EXPECT_TRUE(Enabled(PEN));
    EXPECT_EQ(PressedOperations(), std::vector<int>{SELECT});
}

TEST_F(PointsEditToolbarTest, PenPanelChangesOnlyTheFractalFields)
{
    // Fields the panel does not own get values of their own here, so that a post which reset or
    // replaced them would be noticed.
    CPointEditToolSettings loaded;
    loaded.PointDisplay = POINT_EDIT_CONTROL_POINTS;
    loaded.NodeAction = POINT_ACTION_ADD_NODE;
    loaded.FractalAmplitude = 33;
    loaded.ShowAllPoints = true;
    loaded.Following = true;
    loaded.FixedWidth = 250;
    m_bar->SetToolBar(loaded, true, true, true, false);
    m_bar->GetParent()->Layout();
    Pump(5);
    // This record keeps the default tension, unlike those made by Load, so the panel's snap has to
    // be absorbed before the posts are counted.
    ExpectTensionSnap(0.1);
    CMapPenPanel* pen = m_bar->GetPenPanel();
    // The panel must be visible and enabled, or the click below would not reach its check box.
    ASSERT_TRUE(pen->IsShown());
    ASSERT_TRUE(pen->IsEnabled());
    EXPECT_EQ(pen->GetToolSettings().FractalAmplitude, 33);

    wxWindow* autoSegment = nullptr;
    for (wxWindow* child : pen->GetChildren())
        if (child->GetLabel() == "Auto Segment")
            autoSegment = child;
    ASSERT_NE(autoSegment, nullptr);
    ClickCheck(autoSegment);
    Pump(5);
    ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
    EXPECT_EQ(m_mainFrame->received.back().integer, 40);
    // Refers to the last post, so all the checks on it come before the list is cleared further
    // down.
    const CPointEditToolSettings& sent = Sent();
    EXPECT_TRUE(sent.AutoSegment);
    EXPECT_EQ(sent.FractalAmplitude, 33);
    EXPECT_TRUE(sent.AutoAmplitude);
    EXPECT_EQ(sent.PointDisplay, POINT_EDIT_CONTROL_POINTS);
    EXPECT_EQ(sent.NodeAction, POINT_ACTION_ADD_NODE);
    EXPECT_TRUE(sent.ShowAllPoints);
    EXPECT_TRUE(sent.LinkControls);
    EXPECT_TRUE(sent.Following);
    EXPECT_EQ(sent.FixedWidth, 250);
    EXPECT_EQ(sent.PenType, PEN_FRACTAL);

    // a change from the panel without record is ignored
    m_mainFrame->received.clear();
    // No settings object is attached to this event, though it carries the panel's id. Queuing
    // clones the event, so a temporary will do.
    m_bar->GetEventHandler()->AddPendingEvent(wxCommandEvent(UWM_SETTINGS_CHANGE, PEN));
    Pump(5);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(PointsEditToolbarTest, FractalButtonsOnlyPostTheirAction)
{
    // Control-point mode with fractal segments is the state in which the three buttons are shown.
    // Operation 1 is loaded to see at the end that they leave it alone.
    Load(1, 1, true, true, false);
    const int buttons[] = {RANDOM, NESTED, REMOVE};
    // The index is also the action number expected in the message: RANDOM 0, NESTED 1, REMOVE 2.
    for (int i = 0; i < 3; ++i) {
        m_mainFrame->received.clear();
        ClickOn(W(buttons[i]));
        // Counts messages of every kind, so a settings post sent beside the action would fail the
        // test.
        ASSERT_EQ(m_mainFrame->received.size(), 1u) << i;
        const auto& action = m_mainFrame->received.back();
        EXPECT_EQ(action.type, UWM_TOOLBAR_ACTION);
        EXPECT_EQ(action.id, 0);
        EXPECT_EQ(action.integer, i);
        // The code that identifies the bar travels in the extra long here, because the integer
        // holds the action. In a settings post the integer holds the code.
        EXPECT_EQ(action.extraLong, 40);
        EXPECT_FALSE(action.hadObject);
    }
    EXPECT_EQ(m_bar->GetToolSettings().NodeAction, POINT_ACTION_ADD_NODE);
}

TEST_F(PointsEditToolbarTest, ImagesFollowSizeAndColourSet)
{
    const wxColour blue(0x2f, 0x6d, 0xb5), orange(0xd9, 0x73, 0x0d);
    // Temperature 0 gives the blue set and the other values used, 1 and 7, the orange one. The
    // sizes 0, 1 and 2 have edges of 16, 24 and 32 pixels. The last row goes back to blue, so a
    // change in either direction is covered.
    const struct {
        int size;
        int temperature;
        int edge;
        wxColour ink;
    } cases[] = {{0, 0, 16, blue}, {1, 1, 24, orange}, {2, 7, 32, orange}, {1, 0, 24, blue}};
    for (const auto& c : cases) {
        // Size and temperature in one number: 27 is size 2 with temperature 7.
        SCOPED_TRACE(c.size * 10 + c.temperature);
        m_bar->SetUISize(static_cast<UISize>(c.size));
        m_bar->SetAppColorTemp(static_cast<AppColorTemp>(c.temperature));
        for (int i = 0; i < CPointsEditToolbar::kImageCount; ++i) {
            const wxBitmap& image = m_bar->GetImage(i);
            ASSERT_TRUE(image.IsOk()) << i;
            EXPECT_EQ(image.GetWidth(), c.edge) << i;
            const wxColour ink = InkOf(image);
            // The sampled pixel must be nearly opaque, otherwise its colour would say little about
            // the ink. The tolerance of 2 below allows for rounding.
            EXPECT_GE(ink.Alpha(), 240) << i;
            EXPECT_NEAR(ink.Red(), c.ink.Red(), 2) << i;
            EXPECT_NEAR(ink.Blue(), c.ink.Blue(), 2) << i;
        }
        // the Link toggle shows the linked picture when pressed, the unlinked one when released
        const wxString set = c.temperature != 0 ? "Orange" : "Blue";
        const wxString suffix[] = {"", "MD", "LG"};
        EXPECT_TRUE(SamePixels(T(LINK)->GetBitmapPressed(),
                               LoadResourceImage("/Toolbar Buttons/" + set + "/BezierLinkPoint" + suffix[c.size])));
        EXPECT_TRUE(SamePixels(T(LINK)->GetBitmapLabel(),
                               LoadResourceImage("/Toolbar Buttons/" + set + "/BezierUnlinkPoint" + suffix[c.size])));
        // the disabled form is the toolkit's, lightened towards white (brightness 255)
        const wxColour pale = InkOf(T(EDIT)->GetBitmapDisabled());
        const wxColour ink = InkOf(m_bar->GetImage(4));
        EXPECT_NEAR(pale.Red(), 0.4 * ink.Red() + 0.6 * 255, 2);
        EXPECT_NEAR(pale.Blue(), 0.4 * ink.Blue() + 0.6 * 255, 2);
    }
    EXPECT_EQ(CMainFrameWx::GetToolbarImageName(1, 1, CPointsEditToolbar::kImageNames[0]),
              "/Toolbar Buttons/Orange/PathPointsEditMD");

    // a size outside 0 to 2 keeps the images held
    const wxBitmap before = m_bar->GetImage(3);
    m_bar->SetUISize(static_cast<UISize>(5));
    EXPECT_TRUE(SamePixels(m_bar->GetImage(3), before));

    // missing images leave the buttons empty, without a toolkit message
    SetApplicationPath(wxFileName::GetTempDir() + "/no-such-resources");
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    const wxImage empty = m_bar->GetImage(0).ConvertToImage();
    EXPECT_EQ(empty.GetWidth(), 24);
    // GetAlpha returns null for an image without alpha, so the test has to stop here before the
    // pointer is used.
    ASSERT_TRUE(empty.HasAlpha());
    // A maximum of 0 means that each of the 576 pixels is fully transparent.
    EXPECT_EQ(*std::max_element(empty.GetAlpha(), empty.GetAlpha() + 24 * 24), 0);
}

TEST_F(PointsEditToolbarTest, ThemeColoursTheBarAndItsChildren)
{
    m_bar->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_bar->GetBackgroundColour(), wxColour(55, 55, 59));
    // One of each kind: a toggle, the pen panel and a plain button.
    for (int id : {ALL, PEN, REMOVE}) {
        EXPECT_EQ(W(id)->GetBackgroundColour(), wxColour(55, 55, 59)) << id;
        EXPECT_EQ(W(id)->GetForegroundColour(), wxColour(241, 241, 241)) << id;
    }
    m_bar->SetAppColorTheme(APP_THEME_LIGHT);
    // The light theme does not set light colours but removes the ones set before, so the controls
    // return to the toolkit's own look.
    EXPECT_FALSE(m_bar->UseBgCol());
    EXPECT_FALSE(W(ALL)->UseBgCol());
    EXPECT_FALSE(W(ALL)->UseForegroundColour());
}
