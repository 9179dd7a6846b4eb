#pragma once
// The recovery question as the frame tests meet it: the auto-save a killed run leaves behind, and
// the question answered once it shows on the screen.
#include <functional>
#include <utility>
#include <wx/docview.h>
#include "FrameDriving.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "dialogs/common/QuestionDlg.h"

// The map auto-saved with changes, then the program ended without closing it: its auto-save and
// the list of open maps stay in the folder; the map itself is closed.
inline void LeaveAKilledRunsAutosave(CVizOdirazaDoc* doc, const wxString& folder, unsigned options, int interval)
{
    CDataRecovery recovery(options, interval);
    ASSERT_TRUE(recovery.Initialize(folder));
    recovery.CreateDocumentInfo(doc);
    doc->Modify(true);
    ASSERT_TRUE(recovery.AutosaveDocumentInfo(doc, 1));
    doc->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    PumpFor(100);
    // stored after the close, as a crash leaves it
    ASSERT_TRUE(recovery.SaveOpenDocumentList());
}

// Lets the recovery question show on the screen, runs `shown` with it, then cancels it; any other
// dialog is cancelled at once.
class QuestionOnScreen : public DialogScript
{
public:
    explicit QuestionOnScreen(std::function<void(wxDialog*)> shown)
        : DialogScript([shown = std::move(shown)](wxDialog* dialog) {
              if (dynamic_cast<CQuestionDlg*>(dialog) == nullptr)
                  return int(wxID_CANCEL);
              dialog->CallAfter([dialog, shown] {
                  PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                  PumpFor(100);
                  shown(dialog);
                  dialog->EndModal(wxID_CANCEL);
              });
              return int(wxID_NONE);
          })
    {
    }
};
