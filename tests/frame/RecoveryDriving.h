#pragma once
// The recovery question as the frame tests meet it: the auto-save a killed run leaves behind, and
// the question answered once it shows on the screen.
#include <cstdlib>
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

// The shown rectangle's centre lies within 3 px of the middle of the frame's client area.
inline void ExpectCentredOnClient(wxWindow* frame, const wxRect& shown)
{
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    const wxPoint middle(client.x + client.width / 2, client.y + client.height / 2);
    const wxPoint centre(shown.x + shown.width / 2, shown.y + shown.height / 2);
    EXPECT_LE(std::abs(centre.x - middle.x), 3) << "question at " << shown.x << "," << shown.y << " " << shown.width
                                                << "x" << shown.height;
    EXPECT_LE(std::abs(centre.y - middle.y), 3) << "question at " << shown.x << "," << shown.y << " " << shown.width
                                                << "x" << shown.height;
}
