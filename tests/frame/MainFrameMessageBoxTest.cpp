// The frame's message boxes and questions as a user meets them: the text of a box is not shown
// selected when the keyboard goes through it, and the recovery question opens centred over the
// frame.
#include <cstdlib>
#include <functional>
#include <memory>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "RecoveryDriving.h"
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "dialogs/common/QuestionDlg.h"
#include "windows/PropertiesWndWx.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
// Where a top-level window lies on the screen, as its X window says (the toolkit's native message
// box keeps no position or size of its own).
wxRect ScreenRectOf(wxWindow* topLevel);
}

namespace {

// Pixels in the toolkit's selection blue (the highlight behind selected text).
long SelectionPixels(const wxImage& image)
{
    long count = 0;
    const unsigned char* rgb = image.GetData();
    const long pixels = long(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i, rgb += 3)
        if (std::abs(rgb[0] - 0x35) <= 24 && std::abs(rgb[1] - 0x84) <= 24 && std::abs(rgb[2] - 0xE4) <= 24)
            ++count;
    return count;
}

// Runs the steps one after another from the toolkit's timers, which keep running while a
// message box holds the program in its own loop, the given time apart.
class TimedSteps
{
public:
    TimedSteps(int gap, std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_next < m_steps.size())
                m_steps[m_next++]();
            if (m_next >= m_steps.size())
                m_timer.Stop();
        });
        m_timer.Start(gap);
    }
    bool Done() const { return m_next >= m_steps.size(); }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    wxTimer m_timer;
};

// The boxes the frame shows: a range message over a properties field, as a panel shows it when
// a value out of its range is left, and the program's own error box without a parent. With the
// box open the keyboard goes to it and Tab moves through it as a user does: its text stays
// unselected (it can still be selected with the pointer and copied).
TEST_F(MapFrameFixture, MessageBoxTextIsNotShownSelectedAsTheKeyboardGoesThroughTheBox)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1200, 800));
    PumpFor(200);
    const wxString range = "A value between 1 px and 40 px is required. Replaced with closest value.";
    const struct {
        const char* what;
        std::function<void()> show;
    } cases[] = {
        {"range message over a field",
         [&] { wxMessageBox(range, "Veltrana", wxOK, frame->m_propertiesWnd); }},
        {"error box without a parent", [&] { ShowAppMessage(range, wxOK | wxICON_ERROR); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxDialog* box = nullptr;
        // The box's own pixels are read: the frame behind it may show a highlight of its own (a
        // picked preset, a row of the layers pane) that it paints when it will.
        const auto BoxArea = [&] { return viewtest::ScreenRectOf(box); };
        DialogScript script([&](wxDialog* dialog) {
            box = dialog;
            return int(wxID_NONE);
        });
        long opened = -1, tabbed = -1, boxPixels = 0;
        std::unique_ptr<TimedSteps> steps;
        frame->CallAfter([&] {
            steps = std::make_unique<TimedSteps>(
                400, std::vector<std::function<void()>> {
                         [&] {
                             if (box != nullptr)
                                 viewtest::FocusTopLevel(box);
                         },
                         [&] {
                             boxPixels = long(BoxArea().width) * BoxArea().height;
                             opened = SelectionPixels(viewtest::ReadScreen(BoxArea()));
                         },
                         [] { wxUIActionSimulator().Char(WXK_TAB); },
                         [&] {
                             tabbed = SelectionPixels(viewtest::ReadScreen(BoxArea()));
                             MaybeScreenshot("message-box-after-tab");
                         },
                         [] { wxUIActionSimulator().Char(WXK_ESCAPE); },
                     });
            c.show();
        });
        PumpUntil([&] { return steps && steps->Done() && wxTheApp->GetTopWindow() == frame; }, 8000);
        PumpFor(300);
        ASSERT_EQ(script.seen.size(), 1u);
        ASSERT_GE(opened, 0) << "the box was shown";
        ASSERT_GT(boxPixels, 10000) << "the box's place on the screen";
        ASSERT_GE(tabbed, 0);
        // no text of the box is shown highlighted
        EXPECT_LT(opened, 40) << "as it opened";
        EXPECT_LT(tabbed, 40) << "after Tab";
        steps.reset();
    }
}

// The recovery question has no parent and its size comes from its message: it opens centred over
// the frame, which here does not lie in the middle of the screen.
TEST_F(MapFrameFixture, RecoveryQuestionOpensCentredOverTheFrame)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1250, 820));
    PumpFor(200);
    wxRect shown;
    QuestionOnScreen script([&](wxDialog* dialog) { shown = dialog->GetScreenRect(); });
    CDataRecovery recovery(0, 0);
    recovery.QueryRestoreAutosavedDocuments();
    ASSERT_EQ(script.seen.size(), 1u);
    ASSERT_FALSE(shown.IsEmpty());
    ExpectCentredOnClient(frame, shown);
}

// At start the frame shows, and the recovery question opens at once, before the window manager
// has maximised the frame: the question, wider than the frame's first area, opens at its left
// edge and goes on to the middle of the frame's area as the frame takes the whole screen.
TEST_F(MapFrameFixture, RecoveryQuestionAtStartFollowsTheFrameToTheMiddleOfItsArea)
{
    RecordingFrame* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1250, 820));
    CVizOdirazaDoc* doc = NewBlankMap(frame, 900, 600);
    ASSERT_NE(doc, nullptr);
    // the map auto-saved with changes, and the program killed: its list stays behind
    constexpr unsigned kAllOptions = 63;
    constexpr int kHour = 3600 * 1000;
    const wxString autosaves = m_folder + "/recovery";
    LeaveAKilledRunsAutosave(doc, autosaves, kAllOptions, kHour);
    if (HasFatalFailure())
        return;
    // the next start: the frame just shown at its first size, smaller than the question
    frame->SetSize(wxRect(0, 0, 600, 400));
    PumpFor(200);
    CDataRecovery next(kAllOptions, kHour);
    ASSERT_TRUE(next.Initialize(autosaves));
    ASSERT_TRUE(next.ReadOpenDocumentList());
    wxRect opened, shown;
    QuestionOnScreen script([&](wxDialog* dialog) {
        opened = dialog->GetScreenRect();
        // the window manager maximises the frame
        frame->SetSize(wxRect(0, 0, 1250, 820));
        PumpFor(300);
        shown = dialog->GetScreenRect();
        MaybeScreenshot("recovery-question-at-start");
    });
    next.RestoreAutosavedDocuments();
    ASSERT_EQ(script.seen.size(), 1u);
    ASSERT_FALSE(shown.IsEmpty());
    ASSERT_GT(opened.width, 600) << "the question is wider than the frame's first area";
    ExpectCentredOnClient(frame, shown);
}

} // namespace
