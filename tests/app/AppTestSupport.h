#pragma once
// Shared pieces of the application's tests: the private folders the test main made, message
// boxes answered and recorded through the modal hook, and new maps made through the manager.
#include <functional>
#include <vector>
#include <wx/modalhook.h>
#include <wx/string.h>

class CVizOdirazaDoc;

// The temporary HOME of this run (XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR below it).
wxString TestHome();

// Answers every modal dialog with the given id and records message dialogs' texts.
class CDialogAnswerer : public wxModalDialogHook
{
public:
    explicit CDialogAnswerer(int answer = wxID_OK) : m_answer(answer) { Register(); }
    ~CDialogAnswerer() override { Unregister(); }
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};

// Accepts the main frame's new-map dialog with its proposed map, pressing its OK button once the
// dialog runs; every other modal dialog is answered with the given id (none: left to other hooks).
class CNewMapAccepter : public wxModalDialogHook
{
public:
    explicit CNewMapAccepter(int others = wxID_NONE) : m_others(others) { Register(); }
    ~CNewMapAccepter() override { Unregister(); }
    int accepted = 0;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int m_others;
};

// A new map made as File New makes it (through the document manager), with its first undo
// snapshot; the manager owns it.
CVizOdirazaDoc* MakeNewMap();
// Closes every open document without questions.
void CloseAllDocuments();
