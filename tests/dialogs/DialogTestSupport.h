#pragma once
// Helpers of the dialog tests: a fixture with a toolkit assert handler that fails the test and a
// private data folder holding theme folders, a modal run driven from inside the dialog's own
// loop, real typing and clicks, and message boxes answered through the modal-dialog hook.
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/string.h>
#include "controls/SettledInput.h"

class wxChoice;
class wxDialog;
class wxTextCtrl;
class wxWindow;

// Lets the toolkit handle what is queued for about ms milliseconds.
void Pump(int ms = 30);
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);

// Shows the dialog modally and runs the driver from inside its modal loop once the dialog is on
// the screen; the driver ends the dialog through its controls. Returns what ShowModal gives. A
// dialog still open after 30 seconds is ended with wxID_ABORT, so a lost click fails the test
// instead of hanging it.
int RunModal(wxDialog* dialog, const std::function<void()>& driver);

// A real left click in the middle of the window.
void ClickOn(wxWindow* window);
// A real click on a combo's drop-down button, at its right end.
void ClickDropButton(wxWindow* combo);
// Clicks into the field, selects its text and types the text key by key.
void TypeInto(wxTextCtrl* field, const wxString& text);
// Presses Tab, so the focused field loses the focus the way a user leaves it.
void PressTab();
// Chooses the entry in the choice as the control reports a user's choice.
void Choose(wxChoice* choice, int index);
// Saves a screenshot of the whole screen as <name>.png under $VLT_SHOT_DIR when it is set.
void MaybeScreenshot(const wxString& name);

// Answers every message box shown while it lives, recording its text and caption; other modal
// dialogs (the dialog under test) show normally.
class MessageBoxes : public wxModalDialogHook
{
public:
    explicit MessageBoxes(std::function<int(const wxString&)> answer = nullptr);
    ~MessageBoxes() override;
    std::vector<wxString> texts;
    std::vector<wxString> captions;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::function<int(const wxString&)> m_answer;
};

// Fixture: asserts fail the test; the program's resources are the repository's; the data path is a temporary folder whose Themes folder holds
// "Alpine", "Dark.Forest", "beta" and the hidden ".secret".
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxString m_dataFolder;

private:
    wxAssertHandler_t m_previousHandler = nullptr;
    wxString m_previousDataPath;
    wxString m_previousApplicationPath;
};
