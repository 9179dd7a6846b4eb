// The advanced settings dialog as the user edits a copy of the preferences: fields taken while
// typing only in range and repaired when left, the spin button at ten times the range, the
// auto-save interval list, the folder picker taking only existing folders, and the dark colours
// reaching the controls inside the boxes.
#include <functional>
#include <vector>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DecimalCommaLocale.h"
#include "DialogTestSupport.h"
#include "controls/ComboSlider.h"
#include "controls/SliderFrame.h"
#include "dialogs/app/AdvancedSettingsDlg.h"

namespace {

using AdvancedSettingsDlgTest = DialogTest;
using Dlg = CAdvancedSettingsDlg;

// Finds a control by its id and checks its class at run time. A wrong id or class is recorded as a
// failure naming the id, and null still comes back, because gtest's fatal ASSERT macros need a
// function returning void. Callers that dereference the result at once therefore depend on the id
// and the type matching.
template <typename T>
T* Control(Dlg& dialog, int id)
{
    auto* control = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The reduce-points field is a plain text control with the id itself; the other number fields are
// the text part of a combo slider, so for them the id finds the combo and the text control is
// asked from it. A new plain field needs its own branch here.
wxTextCtrl* FieldOf(Dlg& dialog, int id)
{
    if (id == Dlg::ID_REDUCE_POINTS)
        return Control<wxTextCtrl>(dialog, id);
    return Control<wxComboSlider>(dialog, id)->GetTextCtrl();
}

// Clicks into the field, selects its text and types the keys one by one, calling after(i) once
// the i-th key has reached the field.
void TypeKeys(wxTextCtrl* field, const wxString& keys, const std::function<void(size_t)>& after = nullptr)
{
    // The field sits inside a combo in most cases, so the focus may be reported on the field or on
    // its parent; either counts as having arrived. Keys sent before that could go to another
    // window.
    ClickOn(field);
    PumpUntil([&] { return wxWindow::FindFocus() == field || wxWindow::FindFocus() == field->GetParent(); });
    // With the old text selected the first key replaces it, so the field holds just the keys typed
    // so far: "1", "15", "150".
    field->SelectAll();
    for (size_t i = 0; i < keys.length(); ++i) {
        TestInput().Text(keys.Mid(i, 1).utf8_str());
        const wxString expected = keys.Mid(0, i + 1);
        SettleEvents();   // every key typed has been handled
        if (after)
            after(i);
    }
}

// OK pressed the way a keyboard shortcut presses it: the field being edited keeps the focus.
void PressOkKeepingFocus(Dlg& dialog)
{
    // The event goes straight to the button's handler. No mouse click takes place, so the focus
    // does not move and the field gets no leave event before OK is handled.
    wxWindow* ok = dialog.FindWindow(Dlg::ID_OK);
    wxCommandEvent press(wxEVT_BUTTON, Dlg::ID_OK);
    press.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(press);
}

void Spin(wxSpinButton* spin, int position)
{
    // The position is put both in the button and in the event, so a handler sees the same number
    // whichever of the two it reads. The event is then sent by hand, which lets a test jump to any
    // position without clicking through the ones between.
    spin->SetValue(position);
    wxSpinEvent event(wxEVT_SPIN, spin->GetId());
    event.SetPosition(position);
    event.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(event);
    Pump(10);
}

// Settings with every number inside its field's range, so that nothing is repaired unless a test
// types something. The folder exists and the default path is off, which leaves the folder picker
// enabled; the 1.5 has a fraction, so it shows which decimal sign is in use.
CAdvancedSettings Sample()
{
    CAdvancedSettings s;
    s.SetAutoSaveTime(20);
    s.SetUndoRedoDepth(20);
    s.SetScrollRate(5);
    s.SetArrowMoveSpeed(3);
    s.SetReducePoints(1.5);
    s.SetAutoSavePath("/tmp");
    s.SetDefaultSavePath(false);
    s.SetCenteredZoomedOut(true);
    s.SetSaveFeatureToolRotation(false);
    return s;
}

// Follows one set of values through the dialog: given before it is shown, read back from the
// controls while it runs, changed by slider, list and boxes, then fetched after OK. Settings
// nobody touched must come back as they were given.
TEST_F(AdvancedSettingsDlgTest, TheControlsShowTheGivenSettingsAndOkReturnsThemWithTheBoxesClicked)
{
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    // The list is filled when the dialog initialises for showing, not when it is built, so any
    // look at its entries belongs inside the modal run.
    EXPECT_EQ(Control<wxChoice>(dialog, Dlg::ID_AUTOSAVE_TIME)->GetCount(), 0u) << "empty until initialised";
    dialog.SetAdvSettings(Sample());
    const int result = RunModal(&dialog, [&] {
        EXPECT_EQ(Control<wxComboSlider>(dialog, Dlg::ID_UNDO_REDO)->GetValue(), "20");
        EXPECT_EQ(Control<wxComboSlider>(dialog, Dlg::ID_SCROLL_RATE)->GetValue(), "5");
        EXPECT_EQ(Control<wxComboSlider>(dialog, Dlg::ID_ARROW_SPEED)->GetValue(), "3");
        EXPECT_EQ(Control<wxTextCtrl>(dialog, Dlg::ID_REDUCE_POINTS)->GetValue(), "1.5");
        // Ten times the stored value: 1.5 puts the spin button at 15.
        EXPECT_EQ(Control<wxSpinButton>(dialog, Dlg::ID_REDUCE_SPIN)->GetValue(), 15);
        wxChoice* times = Control<wxChoice>(dialog, Dlg::ID_AUTOSAVE_TIME);
        wxArrayString entries;
        for (unsigned i = 0; i < times->GetCount(); ++i)
            entries.Add(times->GetString(i));
        EXPECT_EQ(wxJoin(entries, ','), "2,3,4,5,10,20,30,60");
        EXPECT_EQ(times->GetStringSelection(), "20");
        EXPECT_TRUE(Control<wxCheckBox>(dialog, Dlg::ID_CENTER_ZOOM)->GetValue());
        EXPECT_FALSE(Control<wxCheckBox>(dialog, Dlg::ID_FEATURE_ROTATION)->GetValue());
        EXPECT_FALSE(Control<wxCheckBox>(dialog, Dlg::ID_SAVE_DEFAULT)->GetValue());
        auto* picker = Control<wxDirPickerCtrl>(dialog, Dlg::ID_SAVE_FOLDER);
        EXPECT_TRUE(picker->IsEnabled());
        EXPECT_EQ(picker->GetPath(), "/tmp");

        struct Range
        {
            int id, least, most;
        };
        // The sliders must carry the same bounds as the range messages for typed numbers; a range
        // changed in one place and not in the other would show up here.
        for (const Range& r : {Range{Dlg::ID_UNDO_REDO, 10, 100}, Range{Dlg::ID_SCROLL_RATE, 1, 20},
                               Range{Dlg::ID_ARROW_SPEED, 1, 100}}) {
            wxSlider* slider = Control<wxComboSlider>(dialog, r.id)->GetSliderPopup()->GetSlider();
            EXPECT_EQ(slider->GetMin(), r.least) << r.id;
            EXPECT_EQ(slider->GetMax(), r.most) << r.id;
        }
        // the arrow speed's slider moved to 40: the number and a blank, no unit
        auto* arrow = Control<wxComboSlider>(dialog, Dlg::ID_ARROW_SPEED);
        wxSlider* slider = arrow->GetSliderPopup()->GetSlider();
        // Moving the slider in code is followed by a hand-made scroll event, so that the combo's
        // own handler writes the text. The trailing blank it leaves does not spoil the number: 40
        // is what the settings hold after OK.
        slider->SetValue(40);
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, wxSliderFrame::ID_SLIDER, 40, wxHORIZONTAL);
        scroll.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(scroll);
        Pump(20);
        EXPECT_EQ(arrow->GetValue(), "40 ");

        // These clicks turn one box off and the other on, so both directions are covered. The
        // save-default box is left alone and has to stay off.
        ClickOn(dialog.FindWindow(Dlg::ID_CENTER_ZOOM));
        ClickOn(dialog.FindWindow(Dlg::ID_FEATURE_ROTATION));
        // Entry 4, counted from zero, is "10" in the list above, and so 10 is the time expected
        // back: the entry's number is stored, not its index.
        Choose(times, 4);
        ClickOn(dialog.FindWindow(Dlg::ID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    const CAdvancedSettings got = dialog.GetAdvSettings();
    EXPECT_EQ(got.GetAutoSaveTime(), 10);
    EXPECT_EQ(got.GetUndoRedoDepth(), 20);
    EXPECT_EQ(got.GetScrollRate(), 5);
    EXPECT_EQ(got.GetArrowMoveSpeed(), 40);
    EXPECT_DOUBLE_EQ(got.GetReducePoints(), 1.5);
    EXPECT_EQ(got.GetAutoSavePath(), "/tmp");
    EXPECT_FALSE(got.GetDefaultSavePath());
    EXPECT_FALSE(got.GetCenteredZoomedOut());
    EXPECT_TRUE(got.GetSaveFeatureToolRotation());
}

// The slider dropped from a field of the modal dialog takes the user's keys and clicks, as it does
// outside a dialog.
TEST_F(AdvancedSettingsDlgTest, TheDroppedSliderTakesKeysAndClicks)
{
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    dialog.SetAdvSettings(Sample());
    // Results are gathered while the dialog runs and compared after it has closed, so each step is
    // carried out even when an earlier one did not do what was expected.
    bool opened = false;
    wxString afterEnd, afterHome, afterClick;
    const int result = RunModal(&dialog, [&] {
        auto* depth = Control<wxComboSlider>(dialog, Dlg::ID_UNDO_REDO);
        ClickDropButton(depth);
        // The combo's own state and the popup's real visibility are both waited for, since the
        // popup's screen rectangle is read next and the pointer is moved to a place worked out
        // from it.
        opened = PumpUntil([&] { return depth->IsSliderShown() && depth->GetSliderPopup()->IsShownOnScreen(); },
                           2000);
        const wxRect track = depth->GetSliderPopup()->GetSlider()->GetScreenRect();
        const auto moveTo = [](const wxPoint& at) {
            TestInput().MouseMove(at);
            // The simulated move arrives as an event, so the reported pointer position is awaited,
            // and a little more time is given for the window underneath to notice the pointer.
            PumpUntil([&] { return wxGetMousePosition() == at; });
            Pump(150);
        };
        // without a window manager the keys go to the window under the pointer
        moveTo(wxPoint(track.x + track.width / 2, track.y + track.height / 2));
        // End goes to the top of the undo range and Home to its bottom, 100 and 10, each written
        // with the blank that slider moves add. Home also sets up the click below, which starts
        // from the lowest value.
        TestInput().Char(WXK_END);
        PumpUntil([&] { return depth->GetValue() == "100 "; }, 1500);
        afterEnd = depth->GetValue();
        TestInput().Char(WXK_HOME);
        PumpUntil([&] { return depth->GetValue() == "10 "; }, 1500);
        afterHome = depth->GetValue();
        // Four fifths along the track is well away from the thumb, which Home has put at the
        // start. How far one click moves a slider depends on the platform, so only a change is
        // asked for, not a certain number.
        moveTo(wxPoint(track.x + track.width * 4 / 5, track.y + track.height / 2));
        TestInput().MouseClick();
        PumpUntil([&] { return depth->GetValue() != afterHome; }, 1500);
        afterClick = depth->GetValue();
        // The popup is put away and its events are handled before OK is clicked, so the click
        // meets the dialog's button and not the open slider.
        depth->DropHideSlider(true);
        SettleEvents();
        ClickOn(dialog.FindWindow(Dlg::ID_OK));
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(afterEnd.ToStdString(), "100 ") << "End over the open slider";
    EXPECT_EQ(afterHome.ToStdString(), "10 ") << "Home over the open slider";
    EXPECT_NE(afterClick.ToStdString(), afterHome.ToStdString()) << "a click on the slider's track moved nothing";
    EXPECT_EQ(result, wxID_OK);
    // The stored depth is formatted with the slider's trailing blank to be comparable with the
    // text. Whatever number the click produced, it must be the one in the settings.
    EXPECT_EQ(wxString::Format("%d ", dialog.GetAdvSettings().GetUndoRedoDepth()).ToStdString(), afterClick.ToStdString());
}

// Two stages of the same check: while typing, a number outside the range is merely not stored and
// no message appears; on leaving, the field is repaired and the message shown. The settings are
// read after each key to see the first stage.
TEST_F(AdvancedSettingsDlgTest, TypingOverTheRangeIsTakenOnTheWayAndLeavingReplacesItWithTheBound)
{
    // Collects the texts and captions of the messages raised, so it is created before the dialog
    // that raises them.
    MessageBoxes boxes;
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    dialog.SetAdvSettings(CAdvancedSettings());
    std::vector<int> onTheWay;
    RunModal(&dialog, [&] {
        TypeKeys(FieldOf(dialog, Dlg::ID_UNDO_REDO), "150",
                 [&](size_t) { onTheWay.push_back(dialog.GetAdvSettings().GetUndoRedoDepth()); });
        EXPECT_TRUE(boxes.texts.empty()) << "no message while typing";
        PressTab();
        EXPECT_EQ(Control<wxComboSlider>(dialog, Dlg::ID_UNDO_REDO)->GetValue(), "100");
        ClickOn(dialog.FindWindow(Dlg::ID_CANCEL));
    });
    // Starting from the default depth of 50: "1" is below 10, so 50 stays; "15" is in range and
    // stored; "150" is above 100, so 15 stays until the field is left.
    EXPECT_EQ(onTheWay, (std::vector<int>{50, 15, 15})) << "1 is below the range, 150 above it";
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "A value between 10 and 100 is required. Replaced with closest value.");
    EXPECT_EQ(boxes.captions[0], "Veltrana");
    // Cancel does not undo the dialog's own copy, which keeps the repaired 100. Dropping it is
    // left to whoever opened the dialog and looks at the result.
    EXPECT_EQ(dialog.GetAdvSettings().GetUndoRedoDepth(), 100);
}

// Runs each row in a new dialog with default settings, so no repair or message carries over to the
// next. Text that is no number, such as "x", "abc" or "nan", ends at the lower bound, while values
// in range keep the text as typed: "0.25" is not shortened to one decimal.
TEST_F(AdvancedSettingsDlgTest, EachFieldIsCheckedAgainstItsOwnRangeWhenLeft)
{
    struct Case
    {
        int id;
        const char* typed;
        const char* message;  // nullptr: no message
        const char* shown;    // the field after leaving
        // A double for every field, so whole numbers and the reduce value share one column.
        double stored;
    };
    const char* const undo = "A value between 10 and 100 is required. Replaced with closest value.";
    const char* const scroll = "A value between 1 and 20 is required. Replaced with closest value.";
    const char* const arrow = "A value between 1 and 100 is required. Replaced with closest value.";
    const char* const reduce = "A value between 0.1 and 8.0 is required. Replaced with closest value.";
    const Case cases[] = {
        {Dlg::ID_UNDO_REDO, "9", undo, "10", 10},
        {Dlg::ID_UNDO_REDO, "x", undo, "10", 10},
        {Dlg::ID_UNDO_REDO, "75", nullptr, "75", 75},
        {Dlg::ID_SCROLL_RATE, "25", scroll, "20", 20},
        {Dlg::ID_SCROLL_RATE, "0", scroll, "1", 1},
        {Dlg::ID_SCROLL_RATE, "20", nullptr, "20", 20},
        {Dlg::ID_ARROW_SPEED, "101", arrow, "100", 100},
        {Dlg::ID_ARROW_SPEED, "abc", arrow, "1", 1},
        {Dlg::ID_REDUCE_POINTS, "9", reduce, "8.0", 8.0},
        {Dlg::ID_REDUCE_POINTS, "0.05", reduce, "0.1", 0.1},
        {Dlg::ID_REDUCE_POINTS, "nan", reduce, "0.1", 0.1},
        {Dlg::ID_REDUCE_POINTS, "0.25", nullptr, "0.25", 0.25},
    };
    // Picks the getter that belongs to the field's id. Any id not named falls through to the
    // reduce value, so a row for a new field needs a branch here first.
    auto stored = [](const CAdvancedSettings& s, int id) {
        return id == Dlg::ID_UNDO_REDO     ? double(s.GetUndoRedoDepth())
               : id == Dlg::ID_SCROLL_RATE ? double(s.GetScrollRate())
               : id == Dlg::ID_ARROW_SPEED ? double(s.GetArrowMoveSpeed())
                                           : s.GetReducePoints();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("field %d typed \"%s\"", c.id, c.typed).ToStdString());
        MessageBoxes boxes;
        Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
        dialog.SetAdvSettings(CAdvancedSettings());
        RunModal(&dialog, [&] {
            wxTextCtrl* field = FieldOf(dialog, c.id);
            TypeKeys(field, c.typed);
            PressTab();
            EXPECT_EQ(field->GetValue(), c.shown);
            ClickOn(dialog.FindWindow(Dlg::ID_OK));
        });
        EXPECT_DOUBLE_EQ(stored(dialog.GetAdvSettings(), c.id), c.stored);
        // Exactly one message is expected for a repaired field: Tab raises it, and the click on OK
        // that follows finds the bound in the field and raises none. The assertion is fatal
        // because the text is then read by index.
        ASSERT_EQ(boxes.texts.size(), c.message != nullptr ? 1u : 0u);
        if (c.message != nullptr) {
            EXPECT_EQ(boxes.texts[0], c.message);
        }
    }
}

// Under a decimal comma the range shows the comma: one typed with '.' is read whole, as one typed
// with the comma is, and checked against the range as a whole.
TEST_F(AdvancedSettingsDlgTest, UnderADecimalCommaTheReduceRangeTypedWithEitherPointIsTaken)
{
    // Stays in force to the end of the test, so every dialog below formats and reads its numbers
    // under the comma.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    const char* const reduce = "A value between 0,1 and 8,0 is required. Replaced with closest value.";
    // "8.5" is the telling row: read only as far as the point it would be 8, in range and accepted
    // without a message. The text of an accepted number keeps the sign the user typed, "2.5" or
    // "2,5", whereas a bound put in by the dialog is written with the comma.
    const struct {
        const char* typed;
        const char* message;  // nullptr: no message
        const char* shown;    // the field after leaving
        double stored;
    } cases[] = {
        {"2.5", nullptr, "2.5", 2.5}, {"2,5", nullptr, "2,5", 2.5}, {"8.5", reduce, "8,0", 8.0},
        {"0.05", reduce, "0,1", 0.1}, {"nan", reduce, "0,1", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageBoxes boxes;
        Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
        dialog.SetAdvSettings(Sample());
        RunModal(&dialog, [&] {
            wxTextCtrl* field = FieldOf(dialog, Dlg::ID_REDUCE_POINTS);
            // The sample's 1.5, written by the dialog itself, already appears with the comma.
            EXPECT_EQ(field->GetValue().ToStdString(), "1,5");
            TypeKeys(field, c.typed);
            PressTab();
            EXPECT_EQ(field->GetValue().ToStdString(), c.shown);
            ClickOn(dialog.FindWindow(Dlg::ID_OK));
        });
        EXPECT_DOUBLE_EQ(dialog.GetAdvSettings().GetReducePoints(), c.stored);
        ASSERT_EQ(boxes.texts.size(), c.message != nullptr ? 1u : 0u);
        if (c.message != nullptr) {
            EXPECT_EQ(boxes.texts[0].ToStdString(), c.message);
        }
    }
}

// OK pressed from the keyboard, the focus still in the field, repairs it as a click on OK does:
// "125" is not left as the "12" taken on the way.
TEST_F(AdvancedSettingsDlgTest, OkWithAnOutOfRangeFieldStillFocusedRepairsItAsAClickDoes)
{
    // "1" and "12" lie within 1 to 20 and are stored on the way; "125" is not. If OK closed the
    // dialog without checking the focused field, 12 would come back in place of the bound, 20.
    MessageBoxes boxes;
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    dialog.SetAdvSettings(CAdvancedSettings());
    const int result = RunModal(&dialog, [&] {
        TypeKeys(FieldOf(dialog, Dlg::ID_SCROLL_RATE), "125");
        PressOkKeepingFocus(dialog);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetAdvSettings().GetScrollRate(), 20);
    // One message, not two: the check made for OK and the loss of focus as the dialog closes must
    // not both report the same field.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "A value between 1 and 20 is required. Replaced with closest value.");
}

// A click on Cancel with an out-of-range number in the field being typed in ends the dialog at
// once: the number is abandoned with the rest, so no range message asks about it first. A click
// on OK still repairs the field with the message, as leaving it does.
TEST_F(AdvancedSettingsDlgTest, CancelClickedAbandonsAnOutOfRangeFieldAndOkClickedRepairsIt)
{
    struct Case
    {
        int field;
        const char* typed;
        int button;
        int result;
        const char* message;   // nullptr: none
    };
    // The same "150" is typed for Cancel and for OK, so the button alone decides whether the
    // message appears. The reduce field has a row of its own because it is a plain text control
    // and not part of a combo.
    const Case cases[] = {
        {Dlg::ID_UNDO_REDO, "150", Dlg::ID_CANCEL, wxID_CANCEL, nullptr},
        {Dlg::ID_REDUCE_POINTS, "99", Dlg::ID_CANCEL, wxID_CANCEL, nullptr},
        {Dlg::ID_UNDO_REDO, "150", Dlg::ID_OK, wxID_OK,
         "A value between 10 and 100 is required. Replaced with closest value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("field %d typed %s, button %d", c.field, c.typed, c.button).ToStdString());
        MessageBoxes boxes;
        Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
        dialog.SetAdvSettings(Sample());
        bool endedByTheClick = false;
        const int result = RunModal(&dialog, [&] {
            TypeKeys(FieldOf(dialog, c.field), c.typed);
            ClickOn(dialog.FindWindow(c.button));
            PumpUntil([&] { return !dialog.IsModal(); }, 1500);
            // Noted before the fallback below, which ends a dialog that stayed open. Without that
            // fallback a failing case would hang the run instead of reporting.
            endedByTheClick = !dialog.IsModal();
            if (dialog.IsModal())
                dialog.EndModal(wxID_ABORT);
        });
        EXPECT_TRUE(endedByTheClick) << "the click left the dialog open";
        EXPECT_EQ(result, c.result);
        if (c.message == nullptr) {
            // The streamed text is evaluated only when the expectation fails, and then the list
            // has at least one entry, so front() is valid.
            EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front().ToStdString();
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts.front().ToStdString(), c.message);
            // Fits the one row with a message, which types into the undo field. A further row that
            // repairs another field needs its own expected value.
            EXPECT_EQ(dialog.GetAdvSettings().GetUndoRedoDepth(), 100);
        }
    }
}

// Escape pressed while a field has the focus presses Cancel, as in the other dialogs.
TEST_F(AdvancedSettingsDlgTest, EscapeInAFieldCancels)
{
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    dialog.SetAdvSettings(Sample());
    const int result = RunModal(&dialog, [&] {
        // 30 is within the undo range, so the number gives no reason for a message and Escape
        // alone is tested.
        TypeKeys(FieldOf(dialog, Dlg::ID_UNDO_REDO), "30");
        TestInput().Char(WXK_ESCAPE);
        PumpUntil([&] { return !dialog.IsModal(); });
        if (dialog.IsModal())
            dialog.EndModal(-1);   // Escape left the dialog open
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

// The button runs from 0 to 100 although the field takes 0.1 to 8.0, so positions near both ends
// give values the dialog has to pull back to a bound.
TEST_F(AdvancedSettingsDlgTest, TheSpinButtonSetsATenthOfItsPositionWithinTheRange)
{
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    dialog.SetAdvSettings(CAdvancedSettings());
    RunModal(&dialog, [&] {
        auto* spin = Control<wxSpinButton>(dialog, Dlg::ID_REDUCE_SPIN);
        wxTextCtrl* field = Control<wxTextCtrl>(dialog, Dlg::ID_REDUCE_POINTS);
        EXPECT_EQ(spin->GetMin(), 0);
        EXPECT_EQ(spin->GetMax(), 100);
        EXPECT_EQ(spin->GetValue(), 6) << "ten times the stored 0.6";

        // a real click on the up arrow (above the down arrow, or to its right as GTK draws it)
        const wxSize size = spin->GetClientSize();
        // Aims at the middle of the up arrow. A button 60 wide and 30 high has its arrows side by
        // side, giving the point 45, 15; one 20 wide and 40 high has them stacked, giving 10, 10.
        const wxPoint up = size.x > size.y ? wxPoint(size.x * 3 / 4, size.y / 2) : wxPoint(size.x / 2, size.y / 4);
        const wxPoint target = spin->ClientToScreen(up);
        wxUIActionSimulator& sim = TestInput();
        sim.MouseMove(target);
        PumpUntil([&] { return wxGetMousePosition() == target; });
        // The new position is not assumed; the test waits for a change and derives the expected
        // text and stored value from wherever the button then stands.
        const int before = spin->GetValue();
        sim.MouseClick();
        PumpUntil([&] { return spin->GetValue() != before; });
        EXPECT_EQ(field->GetValue(), wxString::Format("%0.1f", spin->GetValue() * 0.1));
        EXPECT_DOUBLE_EQ(dialog.GetAdvSettings().GetReducePoints(), spin->GetValue() * 0.1);

        struct Case
        {
            int position;
            const char* shown;
            double stored;
        };
        // Position 0 would be 0.0 and is raised to 0.1; 95 would be 9.5 and is lowered to 8.0. The
        // products are written out because 6 * 0.1 is not quite the double 0.6, a difference that
        // EXPECT_DOUBLE_EQ tolerates.
        const Case cases[] = {{0, "0.1", 0.1}, {6, "0.6", 6 * 0.1}, {79, "7.9", 79 * 0.1}, {80, "8.0", 8.0},
                              {95, "8.0", 8.0}, {100, "8.0", 8.0}};
        for (const Case& c : cases) {
            Spin(spin, c.position);
            EXPECT_EQ(field->GetValue(), c.shown) << c.position;
            EXPECT_DOUBLE_EQ(dialog.GetAdvSettings().GetReducePoints(), c.stored) << c.position;
        }
        TypeKeys(field, "2.5");
        // The last case above left the button at 100 with 8.0 in the field. Typing 2.5 changes the
        // field and the settings only, so the button and the field may disagree and the typed
        // value is the one handed back.
        EXPECT_EQ(spin->GetValue(), 100) << "typing does not move the spin button";
        ClickOn(dialog.FindWindow(Dlg::ID_OK));
    });
    EXPECT_DOUBLE_EQ(dialog.GetAdvSettings().GetReducePoints(), 2.5);
}

TEST_F(AdvancedSettingsDlgTest, TheSpinStartsAtTheStoredTenthsTruncated)
{
    // 0.29 gives 2.9 and starts at 2, where rounding would give 3. 2.3 has no exact double and
    // lies slightly below, yet must start at 23 and not slip to 22.
    for (const auto& [stored, position] : {std::pair{2.3, 23}, {0.29, 2}, {4.1, 41}, {8.0, 80}}) {
        CAdvancedSettings given;
        given.SetReducePoints(stored);
        Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
        dialog.SetAdvSettings(given);
        RunModal(&dialog, [&] {
            EXPECT_EQ(Control<wxSpinButton>(dialog, Dlg::ID_REDUCE_SPIN)->GetValue(), position) << stored;
            ClickOn(dialog.FindWindow(Dlg::ID_CANCEL));
        });
    }
}

// 7 is not among the entries 2, 3, 4, 5, 10, 20, 30 and 60. With nothing selected, OK must leave
// the stored time alone and not take an entry or an index of -1 for it.
TEST_F(AdvancedSettingsDlgTest, AStoredTimeOutsideTheListSelectsNothingAndComesBackUnchanged)
{
    CAdvancedSettings given;
    given.SetAutoSaveTime(7);
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    dialog.SetAdvSettings(given);
    RunModal(&dialog, [&] {
        EXPECT_EQ(Control<wxChoice>(dialog, Dlg::ID_AUTOSAVE_TIME)->GetSelection(), wxNOT_FOUND);
        ClickOn(dialog.FindWindow(Dlg::ID_OK));
    });
    EXPECT_EQ(dialog.GetAdvSettings().GetAutoSaveTime(), 7);
}

// Walks the box and the picker through on, off and on again. The stored folder lives on in the
// settings while the picker is blank, which is how it can return when the box is cleared.
TEST_F(AdvancedSettingsDlgTest, UseDefaultDisablesThePickerAndOnlyExistingFoldersAreStored)
{
    const wxString existing = m_dataFolder + "/Themes";
    const wxString missing = m_dataFolder + "/no such folder";
    // Checked first, since a fixture without this folder would otherwise look like the dialog
    // refusing a valid one.
    ASSERT_TRUE(wxFileName::DirExists(existing));
    CAdvancedSettings given;
    given.SetAutoSavePath(m_dataFolder);
    given.SetDefaultSavePath(true);
    Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    dialog.SetAdvSettings(given);
    RunModal(&dialog, [&] {
        auto* picker = Control<wxDirPickerCtrl>(dialog, Dlg::ID_SAVE_FOLDER);
        auto* useDefault = Control<wxCheckBox>(dialog, Dlg::ID_SAVE_DEFAULT);
        EXPECT_TRUE(useDefault->GetValue());
        EXPECT_FALSE(picker->IsEnabled());
        EXPECT_EQ(picker->GetPath(), "");
        EXPECT_EQ(picker->GetTextCtrl()->GetValue(), "");

        ClickOn(useDefault);
        EXPECT_FALSE(dialog.GetAdvSettings().GetDefaultSavePath());
        EXPECT_TRUE(picker->IsEnabled());
        EXPECT_EQ(picker->GetTextCtrl()->GetValue(), m_dataFolder) << "filled with the stored folder";

        TypeInto(picker->GetTextCtrl(), missing);
        // Nothing should change here, so there is no condition to wait for; a fixed time lets the
        // typed text be handled before the stored folder is compared.
        Pump(50);
        EXPECT_EQ(dialog.GetAdvSettings().GetAutoSavePath(), m_dataFolder) << "a missing folder is not stored";
        EXPECT_EQ(picker->GetTextCtrl()->GetValue(), missing) << "while the picker keeps the text";

        TypeInto(picker->GetTextCtrl(), existing);
        PumpUntil([&] { return dialog.GetAdvSettings().GetAutoSavePath() == existing; });
        EXPECT_EQ(dialog.GetAdvSettings().GetAutoSavePath(), existing);

        ClickOn(useDefault);
        EXPECT_TRUE(dialog.GetAdvSettings().GetDefaultSavePath());
        EXPECT_FALSE(picker->IsEnabled());
        ClickOn(dialog.FindWindow(Dlg::ID_OK));
    });
    EXPECT_TRUE(dialog.GetAdvSettings().GetDefaultSavePath());
    // Turning the default on again blanks nothing in the settings: the last accepted folder is
    // still stored beside the flag.
    EXPECT_EQ(dialog.GetAdvSettings().GetAutoSavePath(), existing);
}

TEST_F(AdvancedSettingsDlgTest, TheDarkThemeColoursTheControlsInsideTheBoxes)
{
    const wxColour dark(37, 37, 38), light(241, 241, 241);
    Dlg darkDialog(APP_THEME_DARK, nullptr, 8999, "Advanced Settings");
    // Neither dialog is shown in this test, so the colours have to be in place once the
    // constructor returns.
    EXPECT_EQ(darkDialog.GetBackgroundColour(), dark);
    for (int id : {int(Dlg::ID_UNDO_REDO), int(Dlg::ID_CENTER_ZOOM), int(Dlg::ID_ARROW_SPEED),
                   int(Dlg::ID_REDUCE_POINTS), int(Dlg::ID_AUTOSAVE_TIME), int(Dlg::ID_SAVE_DEFAULT), int(Dlg::ID_OK)}) {
        // FindWindow searches all descendants, so it also reaches controls nested in the boxes,
        // which colouring only the dialog's direct children would miss.
        wxWindow* control = darkDialog.FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->GetBackgroundColour(), dark) << id;
        EXPECT_EQ(control->GetForegroundColour(), light) << id;
    }
    Dlg lightDialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
    EXPECT_NE(lightDialog.FindWindow(Dlg::ID_CENTER_ZOOM)->GetBackgroundColour(), dark);
}

} // namespace
