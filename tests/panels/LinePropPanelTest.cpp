// The line panel in the frame's properties window on a map with lines: its ranges and the
// "Invalid Value" box, the cap size without a unit, dash samples and cap choices of differing
// lines, the dark theme inside the "Caps" box, presets, and no send without a main frame.
#include <wx/choice.h>
#include <wx/statbox.h>

#include "PanelDriving.h"
#include "archive/settings/AppTheme.h"
#include "controls/LineStyleCombo.h"
#include "items/annotation/LineItem.h"
#include "panels/annotation/LinePropPanel.h"

using namespace Gdiplus;

namespace {

// The name field has no id here; the tests reach it through NameField.
enum : int {
    ID_SAVE = 11401,
    ID_COLOR = 11403,
    ID_STYLE = 11404,
    ID_SIZE = 11405,
    ID_OPACITY = 11406,
    ID_CAP_SIZE = 11407,
    ID_START_CAP = 11408,
    ID_END_CAP = 11409
};

// Expected in each edit's send; a preset's send adds bit 30 to it, giving 1073741846.
constexpr int kLineCode = 22;

class LinePanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetLinePanel();
    }

    // A straight line along the rectangle's diagonal.
    CLineItem* AddLine(float y)
    {
        // Both paths get the same two points before CreateLine builds the line from them. With y
        // at 100 the line runs from (100, 100) to (400, 140).
        auto* line = static_cast<CLineItem*>(Add(ITEM_LINE, RectF(100, y, 300, 40)));
        PointF points[] = {PointF(100, y), PointF(400, y + 40)};
        line->linePath->AddLines(points, 2);
        line->clickPath->AddLines(points, 2);
        line->CreateLine(nullptr);
        return line;
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    CLineStyleCombo* Style() { return Control<CLineStyleCombo>(panel, ID_STYLE); }
    wxChoice* Choice(int id) { return Control<wxChoice>(panel, id); }
    // The user's pick of an entry (the drop-down list itself is not driven).
    void Pick(int id, int entry)
    {
        // SetSelection raises no event, so the pick is announced by hand. The style list is a
        // combo box and the caps are plain choices, hence the two event types; with the wrong one
        // the panel's handler would not be called.
        wxWindow* window = panel->FindWindow(id);
        dynamic_cast<wxItemContainerImmutable*>(window)->SetSelection(entry);
        wxCommandEvent event(id == ID_STYLE ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(entry);
        window->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    void FireTimer()
    {
        // Stops with a message when nothing waits, so that a later count of sends is not blamed
        // for an edit that never started the timer.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }

    CLinePropPanel* panel = nullptr;
};

// Records the caption and style of each message box, answering OK.
class ErrorBoxes : public DialogScript
{
public:
    // The base is built before captions and styles, so the lambda may touch them only once a
    // dialog opens, not while the base is being constructed.
    ErrorBoxes()
        : DialogScript([this](wxDialog* dialog) {
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                  captions.push_back(box->GetCaption());
                  styles.push_back(box->GetMessageDialogStyle());
              }
              return int(wxID_OK);
          })
    {
    }
    std::vector<wxString> captions;
    std::vector<long> styles;
};

TEST_F(LinePanelTest, TypingSendsOnceAfterThePauseAndLeavingClampsWithTheInvalidValueBox)
{
    CLineItem* line = AddLine(100);
    // Written straight into the item before it is selected, so the panel loads 4 and 2 as its
    // starting values.
    line->properties.m_size = 4;
    line->properties.m_capSize = 2;
    Select({line});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    MaybeScreenshot("line-panel");
    ASSERT_EQ(Field(ID_CAP_SIZE)->GetValue(), "2");

    TypeInto(Field(ID_SIZE), "7");
    // The panel's record takes the 7 at once, while the item gets it only with the delayed send.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->m_properties.m_size, 7);
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kLineCode);
    // The flags tell which fields of the sent record count as edited; the others are to be left
    // alone in the items.
    EXPECT_NE(Last<CLineProperties>().m_flags & CLineProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(line->properties.m_size, 7);
    user::Tab();
    EXPECT_EQ(sent.size(), 1u) << "leaving a value already taken sends nothing more";

    // Every typed number lies outside its range, once above or below it: 25 is cut to 20, an
    // opacity of 5 is raised to 10, and the cap size is tried past both ends.
    const struct {
        int id;
        const char* typed;
        int stored;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_SIZE, "25", 20, "20 px", "1 px and 20 px"},
        {ID_OPACITY, "5", 10, "10%", "10% and 100%"},
        {ID_CAP_SIZE, "0", 1, "1", "1 and 3"},
        {ID_CAP_SIZE, "4", 3, "3", "1 and 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        sent.clear();
        // A new recorder for each row, so the count of one box belongs to that row alone.
        ErrorBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        EXPECT_TRUE(sent.empty());
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Invalid Value");
        EXPECT_NE(boxes.styles[0] & wxICON_ERROR, 0);
        EXPECT_EQ(boxes.messages[0],
                  wxString("A value between ") + c.bounds + " is required. Replaced with closest value.");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u);
        // Read from the item after the send, not from the panel. The last branch stands for the
        // cap size.
        const int stored = c.id == ID_SIZE      ? line->properties.m_size
                           : c.id == ID_OPACITY ? line->properties.m_opacity
                                                : line->properties.m_capSize;
        EXPECT_EQ(stored, c.stored);
    }

    // the record's own value in another form: the size is rewritten, the cap size keeps its text
    line->properties.m_size = 12;
    line->properties.m_capSize = 2;
    Select({line});
    MessageBoxes boxes;
    // "0012" reads as 12, the value already held: no box and no change, only the text is put in
    // its usual form.
    TypeInto(Field(ID_SIZE), "0012");
    user::Tab();
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "12 px");
    TypeInto(Field(ID_CAP_SIZE), "02");
    user::Tab();
    EXPECT_EQ(Field(ID_CAP_SIZE)->GetValue(), "02");
    // Long enough for a send that might still wait to go out, so the comparison below also covers
    // what it would have changed.
    PumpFor(600);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(line->properties.m_size, 12);
    EXPECT_EQ(line->properties.m_capSize, 2);
}

TEST_F(LinePanelTest, DifferingStylesAndCapsShowBlanksThatTakeAPick)
{
    // Styles and start caps differ while the end caps agree, so one selection shows both the blank
    // and the filled state.
    CLineItem* first = AddLine(100);
    CLineItem* second = AddLine(300);
    first->properties.m_style = OUTLINE_STYLE_DASH;
    second->properties.m_style = OUTLINE_STYLE_DOT;
    first->properties.m_startCap = LINE_TOOL_CAP_CIRCLE;
    second->properties.m_startCap = LINE_TOOL_CAP_SQUARE;
    first->properties.m_endCap = second->properties.m_endCap = LINE_TOOL_CAP_OPEN_ARROW;
    Select({first, second});

    EXPECT_TRUE(Style()->HasNoSelection());
    // The blank is a state of the list and not an entry, so the count stays at five.
    EXPECT_EQ(Style()->GetCount(), 5u);
    EXPECT_EQ(Style()->GetLinesType(), CLineStyleCombo::LINES_TYPE_DASH);
    EXPECT_EQ(Choice(ID_START_CAP)->GetSelection(), wxNOT_FOUND);
    // The cap's enum value is also its position in the list, which the picks below rely on too.
    EXPECT_EQ(Choice(ID_END_CAP)->GetSelection(), int(LINE_TOOL_CAP_OPEN_ARROW));
    ASSERT_EQ(Choice(ID_END_CAP)->GetCount(), 6u);
    EXPECT_EQ(Choice(ID_END_CAP)->GetString(1), "Classic Arrow");
    EXPECT_EQ(Choice(ID_START_CAP)->GetString(5), "None");

    Pick(ID_STYLE, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(Style()->HasNoSelection());
    EXPECT_NE(Last<CLineProperties>().m_flags & CLineProperties::FLAG_STYLE, 0u);
    // With this flag set the panel's one start cap would have overwritten the square cap of the
    // second line.
    EXPECT_EQ(Last<CLineProperties>().m_flags & CLineProperties::FLAG_START_CAP, 0u);
    EXPECT_EQ(first->properties.m_style, OUTLINE_STYLE_SOLID);
    EXPECT_EQ(second->properties.m_style, OUTLINE_STYLE_SOLID);
    EXPECT_EQ(second->properties.m_startCap, LINE_TOOL_CAP_SQUARE);

    // Both lines held other caps, so reaching None in both shows that a pick on a blank list
    // counts for the whole selection.
    Pick(ID_START_CAP, int(LINE_TOOL_CAP_NONE));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(Last<CLineProperties>().m_flags & CLineProperties::FLAG_START_CAP, 0u);
    EXPECT_EQ(first->properties.m_startCap, LINE_TOOL_CAP_NONE);
    EXPECT_EQ(second->properties.m_startCap, LINE_TOOL_CAP_NONE);
    EXPECT_EQ(second->properties.m_endCap, LINE_TOOL_CAP_OPEN_ARROW);
}

TEST_F(LinePanelTest, TheDarkThemeReachesTheControlsInsideTheCapsBox)
{
    wxWindow* capSize = Field(ID_CAP_SIZE);
    // The cap controls are children of the static box, not of the panel, so a theme applied to the
    // panel's direct children alone would miss them.
    ASSERT_NE(dynamic_cast<wxStaticBox*>(capSize->GetParent()), nullptr) << "a child of the Caps box";
    // Kept from before the change, so that going back to the light theme can be compared with the
    // real starting colour.
    const wxColour lightBackground = capSize->GetBackgroundColour();
    panel->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(capSize->GetBackgroundColour(), g_darkWindowBackgroundColor);
    EXPECT_EQ(capSize->GetForegroundColour(), g_darkWindowForegroundColor);
    EXPECT_EQ(Choice(ID_START_CAP)->GetBackgroundColour(), g_darkWindowBackgroundColor);
    EXPECT_EQ(NameField(panel)->GetBackgroundColour(), g_darkWindowBackgroundColor);
    panel->SetAppColorTheme(APP_THEME_LIGHT);
    EXPECT_EQ(capSize->GetBackgroundColour(), lightBackground);
    // Makes sure that the two themes differ at all; otherwise the comparison above would prove
    // nothing.
    EXPECT_NE(capSize->GetBackgroundColour(), g_darkWindowBackgroundColor);
}

TEST_F(LinePanelTest, PresetsKeepTheNameLocksHoldAndNothingIsSentWithoutAMainFrame)
{
    CLineItem* line = AddLine(100);
    line->properties.m_name.SetName("Border");
    Select({line});
    CLineProperties preset;
    preset.m_name.SetName("Line preset");
    preset.m_opacity = 60;
    properties->SetFromPreset(&preset, ITEM_LINE, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1 << 30 | kLineCode);
    EXPECT_EQ(line->properties.m_opacity, 60);
    // The opacity arrives but the preset's own name does not, neither in the item nor in the
    // panel.
    EXPECT_EQ(line->properties.m_name.GetName(), "Border");
    EXPECT_EQ(panel->m_properties.m_name.GetName(), "Border");

    // locked: every control but Save Preset disabled, also after a changed record
    CLineProperties locked = panel->m_properties;
    // Unlike the item, the panel's record now holds 9, which shows that a locked panel still loads
    // a changed record.
    locked.m_size = 9;
    panel->SetProperties(locked, nullptr, true);
    for (int id : {ID_COLOR, ID_STYLE, ID_SIZE, ID_OPACITY, ID_CAP_SIZE, ID_START_CAP, ID_END_CAP})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    sent.clear();
    // The same preset that was sent above is now dropped because the panel is locked.
    properties->SetFromPreset(&preset, ITEM_LINE, false);
    EXPECT_TRUE(sent.empty());
    panel->LockProperties(false);
    EXPECT_TRUE(Field(ID_SIZE)->IsEnabled());
    EXPECT_EQ(Field(ID_SIZE)->GetValue(), "9 px");

    // no main frame: the edit stays in the panel
    Select({line});
    // The application object outlives this test, so the frame is put back below. An ASSERT failing
    // inside FireTimer leaves only FireTimer, so that line is still reached.
    GetVltApp()->SetMainFrameForTesting(nullptr);
    TypeInto(Field(ID_OPACITY), "30");
    FireTimer();
    // The opacity goes by the timer and the cap at once, so both ways of sending are tried without
    // a frame.
    Pick(ID_END_CAP, int(LINE_TOOL_CAP_CIRCLE));
    GetVltApp()->SetMainFrameForTesting(frame);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->m_properties.m_opacity, 30);
    // Still the preset's 60: the typed 30 reached the panel's record and went no further.
    EXPECT_EQ(line->properties.m_opacity, 60);
    EXPECT_NE(line->properties.m_endCap, LINE_TOOL_CAP_CIRCLE);
}

} // namespace
