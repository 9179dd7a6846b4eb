// The stairs bar on a shown frame, driven with real clicks and typing: its controls, the stair
// type toggles that swap the pen group for the proportion group, the reversed pen entries,
// "Fixed Proportions", and Width and Height as typed, slid and left, each change posted as one
// whole stairs record.
#include <climits>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "controls/ResourceImages.h"
#include "controls/SliderFrame.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/StairsToolbar.h"

namespace {
using S = CStairsToolbar;
}

// Each test starts with one stairs bar, window id 14699, built in SetUp and driven through real
// input. The helpers lay the panel out again before they click or type, because a stair type
// change shows one group of controls and hides the other. Results are read from two sides: the
// record kept by the bar, and the records that reached m_mainFrame.
class StairsToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_bar = new CStairsToolbar(m_panel, 14699);
        PlaceWithElsewhere(m_bar);
    }
    void TearDown() override
    {
        // The theme test installs a watcher that captures a local vector by reference. That vector
        // is gone once the test body ends, so the empty watcher has to be set before the base
        // fixture takes the window down; an image request after that point would write to a dead
        // object.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }
    wxWindow* C(S::Control c) { return m_bar->GetControl(c); }
    void ClickControl(S::Control c)
    {
        Relayout();
        ClickOn(C(c));
    }
    // A real click on "Fixed Proportions", whose box stands right of its text.
    void ClickProportions()
    {
        Relayout();
        wxWindow* box = C(S::PROPORTIONS);
        // The point lies 8 pixels in from the right edge at half height, where the box is drawn: a
        // control of 120 by 20 is clicked at (112, 10).
        Click(box, wxPoint(box->GetClientSize().x - 8, box->GetClientSize().y / 2));
    }
    // The pressed stairs toggles as "SCP" letters (segment, spiral, platform), "-" for released.
    std::string Pressed()
    {
        // Adding t to SEGMENT needs SEGMENT, SPIRAL and PLATFORM to be consecutive enum values in
        // this order. Each toggle is read by itself, so "---" is a possible answer, as after a
        // click on the pressed one.
        std::string s;
        const char letters[] = "SCP";
        for (int t = 0; t < 3; ++t)
            s += static_cast<wxBitmapToggleButton*>(C(static_cast<S::Control>(S::SEGMENT + t)))->GetValue()
                     ? letters[t]
                     : '-';
        return s;
    }
    // "pen" or "size": the group shown, checked to be the only one.
    std::string Group()
    {
        // A group counts as shown only when all its controls are: with the pen label hidden, pen
        // is false even if the choice and preview are visible. Both groups complete, or neither,
        // gives "mixed".
        const bool pen = C(S::PEN_LABEL)->IsShown() && C(S::PEN_CHOICE)->IsShown() && C(S::PEN_PREVIEW)->IsShown();
        const bool size = C(S::PROPORTIONS)->IsShown() && C(S::WIDTH_LABEL)->IsShown() && C(S::WIDTH)->IsShown() &&
                          C(S::HEIGHT_LABEL)->IsShown() && C(S::HEIGHT)->IsShown();
        return pen && !size ? "pen" : size && !pen ? "size" : "mixed";
    }
    // Looks at the last received event, so at least one must have been posted since the list was
    // last cleared.
    const CStairsToolSettings& Sent()
    {
        EXPECT_EQ(m_mainFrame->received.back().integer, 15);
        return m_mainFrame->LastRecord<CStairsToolSettings>();
    }
    // The received list also holds messages such as finish requests, so tests that must rule those
    // out compare received.size() instead.
    size_t Posts() { return m_mainFrame->Settings().size(); }
    void Type(S::Control field, const wxString& text)
    {
        Relayout();
        TypeInto(m_bar->GetField(field)->GetTextCtrl(), text);
    }
    // Starts from the bar's own record, so a pen or proportions loaded earlier survive. Spiral is
    // used because segment stairs hide the size group, and the fields accept typing only when
    // fixed is true.
    void ShowSizes(bool fixed)
    {
        CStairsToolSettings record = m_bar->GetToolSettings();
        record.StairKind = STAIR_TYPE_SPIRAL;
        record.FixedProportions = fixed;
        m_bar->SetToolBar(record);
        Relayout();
    }

    CStairsToolbar* m_bar = nullptr;
};

TEST_F(StairsToolbarTest, ControlsAndTheFirstState)
{
    EXPECT_EQ(m_bar->GetName(), "Stairs Toolbar");
    EXPECT_EQ(m_bar->GetClassInfo()->GetClassName(), wxString("CStairsToolbar"));
    std::vector<int> ids;
    for (wxWindow* child : m_bar->GetChildren())
        ids.push_back(child->GetId());
    // The numbered controls run from the window id plus one in creation order. The separator sits
    // fourth but takes no number from the run, so 14703 follows it directly.
    EXPECT_EQ(ids, (std::vector<int> {14700, 14701, 14702, wxID_STATIC, 14703, 14704, 14705, 14706, 14707, 14708,
                                      14709, 14710}));
    const char* tips[3] = {"Segment Staircase", "Spiral Staircase", "Platform Staircase"};
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(C(static_cast<S::Control>(S::SEGMENT + t))->GetToolTipText(), tips[t]);
    auto* choice = static_cast<wxChoice*>(C(S::PEN_CHOICE));
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "Line");
    EXPECT_EQ(choice->GetString(1), wxString::FromUTF8("B\xc3\xa9zier curve"));
    EXPECT_EQ(C(S::PROPORTIONS)->GetLabel(), "Fixed Proportions");
    EXPECT_TRUE(C(S::PROPORTIONS)->HasFlag(wxALIGN_RIGHT));
    EXPECT_EQ(C(S::WIDTH_LABEL)->GetLabel(), "Width");
    EXPECT_EQ(C(S::HEIGHT_LABEL)->GetLabel(), "Height");
    for (S::Control f : {S::WIDTH, S::HEIGHT}) {
        EXPECT_EQ(C(f)->GetSize().x, 70);
        wxSlider* slider = m_bar->GetField(f)->GetSliderPopup()->GetSlider();
        // The range 1 to 100 binds the slider alone; a typed number may go beyond it, as the 250
        // case below shows.
        EXPECT_EQ(slider->GetMin(), 1);
        EXPECT_EQ(slider->GetMax(), 100);
        EXPECT_EQ(slider->GetPageSize(), 10);
        EXPECT_TRUE(m_bar->GetField(f)->GetUnits().empty());
        EXPECT_TRUE(m_bar->GetField(f)->GetValue().empty());
    }
    // segment stairs with the line pen
    EXPECT_EQ(Pressed(), "S--");
    EXPECT_EQ(Group(), "pen");
    EXPECT_EQ(choice->GetSelection(), 0);
    EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_LINE);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "building posts nothing";
}

TEST_F(StairsToolbarTest, StairTypesSwapThePenForTheProportionsAndKeepThePen)
{
    auto* choice = static_cast<wxChoice*>(C(S::PEN_CHOICE));
    Choose(choice, 1);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER);
    EXPECT_EQ(Sent().StairKind, STAIR_TYPE_SEGMENT);
    CStairsToolSettings record = m_bar->GetToolSettings();
    record.ProportionWidth = 4;
    record.ProportionHeight = 9;
    // Loading a record posts nothing, so the count of 2 checked below is made up of the pen choice
    // and the spiral click.
    m_bar->SetToolBar(record);

    ClickControl(S::SPIRAL);
    ASSERT_EQ(m_mainFrame->received.size(), 2u) << "no finish request, one record";
    EXPECT_EQ(Sent().StairKind, STAIR_TYPE_SPIRAL);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER) << "the pen stays in the record";
    EXPECT_EQ(Pressed(), "-C-");
    EXPECT_EQ(Group(), "size");
    EXPECT_EQ(m_bar->GetField(S::WIDTH)->GetValue(), "4");
    EXPECT_EQ(m_bar->GetField(S::HEIGHT)->GetValue(), "9");
    EXPECT_FALSE(C(S::WIDTH)->IsEnabled()) << "proportions not fixed";
    EXPECT_FALSE(C(S::HEIGHT)->IsEnabled());

    ClickControl(S::PLATFORM);
    EXPECT_EQ(Sent().StairKind, STAIR_TYPE_PLATFORM);
    EXPECT_EQ(Pressed(), "--P");
    EXPECT_EQ(Group(), "size");

    ClickControl(S::SEGMENT);
    EXPECT_EQ(Sent().StairKind, STAIR_TYPE_SEGMENT);
    EXPECT_EQ(Pressed(), "S--");
    EXPECT_EQ(Group(), "pen");
    EXPECT_EQ(choice->GetSelection(), 1) << "Bézier curve is the second entry";
    // One post each for the pen choice, spiral, platform and segment.
    EXPECT_EQ(m_mainFrame->received.size(), 4u);

    // the pressed toggle clicked again comes up, still posts, and keeps the stair type
    ClickControl(S::SEGMENT);
    EXPECT_EQ(m_mainFrame->received.size(), 5u);
    EXPECT_EQ(Sent().StairKind, STAIR_TYPE_SEGMENT);
    EXPECT_EQ(Pressed(), "---");
    // Sets the toggles from the record again. "S--" coming back shows that the second click
    // released only the button and left the stair type alone.
    m_bar->UpdateToolBar();
    EXPECT_EQ(Pressed(), "S--");

    // a stair type the bar does not know changes nothing on it
    record = m_bar->GetToolSettings();
    record.StairKind = static_cast<StairType>(5);
    m_bar->SetToolBar(record);
    EXPECT_EQ(Pressed(), "S--");
    EXPECT_EQ(Group(), "pen");
}

TEST_F(StairsToolbarTest, FixedProportionsEnablesTheFieldsAndPosts)
{
    ClickControl(S::SPIRAL);
    ClickProportions();
    EXPECT_TRUE(Sent().FixedProportions);
    EXPECT_EQ(Sent().StairKind, STAIR_TYPE_SPIRAL);
    EXPECT_TRUE(C(S::WIDTH)->IsEnabled());
    EXPECT_TRUE(C(S::HEIGHT)->IsEnabled());
    ClickProportions();
    EXPECT_FALSE(Sent().FixedProportions);
    EXPECT_FALSE(C(S::WIDTH)->IsEnabled());
    // The spiral click, the check and the uncheck post once each.
    EXPECT_EQ(Posts(), 3u);
}

TEST_F(StairsToolbarTest, WidthAndHeightAsTypedAndAsLeft)
{
    struct TypedCase {
        S::Control field;
        int stored;
        const char* typed;
        int whileTyping;          // the stored number after typing
        // Zero is checked exactly, while one is a lower bound, because a text such as "250" may
        // pass through 2 and 25 on its way and post for each.
        size_t postsWhileTyping;
        const char* left;         // the field's text after leaving it
        int afterLeaving;
        size_t postsWhenLeaving;
    };
    // While typing, the leading digits are taken, and a result below 1 or equal to the stored
    // number neither changes the record nor posts. Leaving replaces a text whose number is below 1
    // with "1", stores 1 and posts. So "-6" over a stored 4 keeps 4 until the field is left, then
    // gives 1, while "007" over 7 is left untouched. Too many digits stop at INT_MAX and the long
    // text remains.
    const TypedCase cases[] = {
        {S::WIDTH, 1, "0", 1, 0, "1", 1, 1},                    // 1 again, and posted
        {S::HEIGHT, 3, "250", 250, 1, "250", 250, 0},           // no upper bound
        {S::WIDTH, 5, "12ab", 12, 1, "12ab", 12, 0},            // the leading digits
        {S::HEIGHT, 5, "abc", 5, 0, "1", 1, 1},                 // no number at all
        {S::WIDTH, 7, "007", 7, 0, "007", 7, 0},                // equal: the text stays
        {S::HEIGHT, 4, "-6", 4, 0, "1", 1, 1},
        {S::WIDTH, 2, "99999999999999999999", INT_MAX, 1, "99999999999999999999", INT_MAX, 0},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        CStairsToolSettings record = m_bar->GetToolSettings();
        record.ProportionWidth = c.field == S::WIDTH ? c.stored : 2;
        record.ProportionHeight = c.field == S::HEIGHT ? c.stored : 2;
        m_bar->SetToolBar(record);
        ShowSizes(true);
        m_mainFrame->received.clear();
        // Reads the bar's record anew at each call, since both typing and leaving can change it.
        auto number = [&] {
            const CStairsToolSettings& now = m_bar->GetToolSettings();
            return c.field == S::WIDTH ? now.ProportionWidth : now.ProportionHeight;
        };

        Type(c.field, c.typed);
        EXPECT_EQ(number(), c.whileTyping);
        // a post per change, the last one with the number typed so far
        if (c.postsWhileTyping > 0) {
            ASSERT_GE(Posts(), c.postsWhileTyping);
            EXPECT_EQ(c.field == S::WIDTH ? Sent().ProportionWidth : Sent().ProportionHeight, c.whileTyping);
        } else {
            EXPECT_EQ(Posts(), 0u);
        }
        // Typing may post a varying number of times, so the posts made by leaving are counted from
        // here.
        const size_t typedPosts = Posts();
        Leave();
        EXPECT_EQ(m_bar->GetField(c.field)->GetValue(), c.left);
        EXPECT_EQ(number(), c.afterLeaving);
        EXPECT_EQ(Posts(), typedPosts + c.postsWhenLeaving);
        if (c.postsWhenLeaving > 0) {
            EXPECT_EQ(c.field == S::WIDTH ? Sent().ProportionWidth : Sent().ProportionHeight, c.afterLeaving);
        }
        EXPECT_EQ(m_bar->GetToolSettings().StairKind, STAIR_TYPE_SPIRAL);
    }
}

TEST_F(StairsToolbarTest, TheSliderWritesItsNumberAndABlank)
{
    ShowSizes(true);
    m_mainFrame->received.clear();
    wxSlider* slider = m_bar->GetField(S::WIDTH)->GetSliderPopup()->GetSlider();
    slider->SetValue(25);
    // SetValue moves a wxSlider without sending an event, so the scroll event of a drag is made by
    // hand.
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, wxSliderFrame::ID_SLIDER, 25, wxHORIZONTAL);
    scroll.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(scroll);
    Pump(5);
    EXPECT_EQ(m_bar->GetField(S::WIDTH)->GetValue(), "25 ");
    EXPECT_EQ(m_bar->GetToolSettings().ProportionWidth, 25);
    // Writing the text from the slider must not add a second post to that of the scroll.
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Sent().ProportionWidth, 25);
}

TEST_F(StairsToolbarTest, TheRecordTravelsWholeAndTheHostLoadsIt)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    m_panel->GetSizer()->Add(host);
    Relayout();
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    CStairsToolSettings record;
    record.StairKind = STAIR_TYPE_PLATFORM;
    record.FixedProportions = true;
    record.ProportionWidth = 2;
    record.ProportionHeight = 1;
    record.PenType = PEN_BEZIER;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_STAIRS, &record);
    // This is the host's own bar, separate from m_bar, which stays on the panel beside it.
    auto* bar = host->GetBarAs<CStairsToolbar>(CToolOptionsWndWx::BAR_STAIRS);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetToolSettings().StairKind, STAIR_TYPE_PLATFORM);
    EXPECT_TRUE(static_cast<wxCheckBox*>(bar->GetControl(S::PROPORTIONS))->GetValue());
    EXPECT_EQ(bar->GetField(S::WIDTH)->GetValue(), "2");
    EXPECT_TRUE(m_mainFrame->received.empty());

    // the posted copy is a stairs record, not its base part
    static_cast<wxCheckBox*>(bar->GetControl(S::PROPORTIONS))->SetValue(false);
    // Changing the box by SetValue sends no event either. The handler is given one with the id of
    // "Fixed Proportions" and the int 0, matching the cleared box.
    wxCommandEvent uncheck(wxEVT_CHECKBOX, 14706);
    uncheck.SetInt(0);
    bar->GetEventHandler()->ProcessEvent(uncheck);
    Pump(5);
    const CStairsToolSettings& sent = Sent();
    EXPECT_EQ(sent.StairKind, STAIR_TYPE_PLATFORM);
    EXPECT_FALSE(sent.FixedProportions);
    EXPECT_EQ(sent.ProportionWidth, 2);
    EXPECT_EQ(sent.PenType, PEN_BEZIER);
}

TEST_F(StairsToolbarTest, ImagesAndTheDarkTheme)
{
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    m_bar->SetAppColorTemp(APP_COLOR_WARM);
    // The colour change may ask for images too. Clearing here leaves just the requests of the size
    // change, which carry both the colour set before, as the Orange folder, and the new size, as
    // the MD ending.
    asked.clear();
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    EXPECT_EQ(asked, (std::vector<wxString> {"/Toolbar Buttons/Orange/StairsMD",
                                             "/Toolbar Buttons/Orange/SpiralStairsMD",
                                             "/Toolbar Buttons/Orange/PlatformStairsMD"}));
    for (int i = 0; i < S::kImageCount; ++i)
        EXPECT_TRUE(ShowsSomething(m_bar->GetImage(i))) << i;
    EXPECT_EQ(static_cast<wxBitmapToggleButton*>(C(S::PLATFORM))->GetBitmap().GetSize(), wxSize(24, 24));

    m_bar->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    for (wxWindow* child : m_bar->GetChildren())
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
}
