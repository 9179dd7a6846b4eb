#pragma once
// Driving the view's menu commands as the main frame passes them on (command and update events
// through the view's event table), answering the dialogs they open through the modal-dialog
// hook, and counting the undo steps they record.
#include <functional>
#include <vector>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "ViewTestSupport.h"

namespace viewtest {

// Every modal dialog passes through `answer`, which returns the id that ends it. The class names
// and message texts seen, in order.
class DialogAnswer : public wxModalDialogHook
{
public:
    explicit DialogAnswer(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) { Register(); }
    ~DialogAnswer() override { Unregister(); }
    std::vector<wxString> seen;
    std::vector<wxString> messages;
    std::vector<wxString> captions;

protected:
    int Enter(wxDialog* dialog) override
    {
        seen.push_back(dialog->GetClassInfo()->GetClassName());
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            captions.push_back(box->GetTitle());
        }
        return m_answer(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_answer;
};

// A menu command given to the view as the main frame hands it on.
inline void Command(CVLTView* view, int id, int value = 0)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(value);
    view->ProcessEvent(event);
}

struct UpdateState {
    bool handled = false;  // the handler set the enabled state
    bool enabled = false;
    bool checkSet = false;
    bool checked = false;
};

inline UpdateState Update(CVLTView* view, int id)
{
    wxUpdateUIEvent event(id);
    view->ProcessEvent(event);
    return {event.GetSetEnabled(), event.GetEnabled(), event.GetSetChecked(), event.GetChecked()};
}

// The undo steps recorded since the baseline (undoes them all).
inline int UndoAll(CVizOdirazaDoc* doc)
{
    int steps = 0;
    while (doc->GetUpdateMgr()->CanUndo() && steps < 100) {
        doc->DocVarsUndo();
        ++steps;
    }
    return steps;
}

} // namespace viewtest
