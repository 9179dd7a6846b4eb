/*
 * Ties the life of the documents to the recovery's records. Start-up brings back what the last run
 * left, a new map gets its record and undo baseline, idle time writes the records when asked to,
 * and closing either keeps or clears them. Each step passes over the recovery when the application
 * has none.
 */
#include "app/MainFrameStandIn.h"

#include <wx/config.h>
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"

CMainFrameStandIn::CMainFrameStandIn(wxDocManager* manager, const wxString& title)
    : wxDocParentFrameAny<wxAuiMDIParentFrame>(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600),
                                                wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU, "frame")
{
    Bind(UWM_NEW_MAP, &CMainFrameStandIn::OnNewMap, this);
    Bind(wxEVT_IDLE, &CMainFrameStandIn::OnIdle, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrameStandIn::OnClose, this);
}

void CMainFrameStandIn::StartUp()
{
    CWxMyApp* app = GetVltApp();
    if (app == nullptr)
        return;
    if (CDataRecovery* recovery = app->GetDataRecovery())
        if (recovery->ReadOpenDocumentList()) {
            recovery->ReopenPreviousDocuments();
            recovery->RestoreAutosavedDocuments();
        }
    // Needs SetDoubleClickOpen(true) before StartUp; otherwise the input files are not opened
    // here.
    if (m_doubleClickOpen)
        for (const wxString& path : app->GetInputFiles())
            GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
}

void CMainFrameStandIn::OnNewMap(wxCommandEvent&)
{
    // A manager of another class gives null and ends the same way as a map that could not be made.
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
    CVizOdirazaDoc* doc = manager ? manager->CreateNewMap() : nullptr;
    if (doc == nullptr)
        return;
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->CreateDocumentInfo(doc);
    doc->CreateDocVarsBaseline(GetAppUndoDepth());
    // Marked finished last, once the recovery record and the undo baseline have been made.
    doc->SetFinishedDocSetup();
}

void CMainFrameStandIn::OnIdle(wxIdleEvent& event)
{
    // wxWidgets does idle work of its own, so the event is passed on even when nothing is saved
    // here.
    event.Skip();
    CDataRecovery* recovery = GetAppDataRecovery();
    // Idle events come often: the flag limits the saving to when it was requested, and is cleared
    // once documents and list are written.
    if (recovery == nullptr || !recovery->GetSaveDocumentInfoOnIdle())
        return;
    for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector())
        recovery->AutosaveDocumentInfo(doc, 1);
    recovery->SaveOpenDocumentList();
    recovery->SetSaveDocumentInfoOnIdle(0);
}

void CMainFrameStandIn::OnClose(wxCloseEvent& event)
{
    // All questions come before settings or recovery files are touched, so a refused close leaves
    // those alone. Documents saved before a Cancel stay saved.
    for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector()) {
        if (!doc->IsModified())
            continue;
        // Cancel is offered only if the close can be refused; for the same reason a failed save
        // stops only such a close.
        const long style = event.CanVeto() ? wxYES_NO | wxCANCEL : wxYES_NO;
        const int answer = ShowAppMessage(
            wxString::Format(_("Do you want to save changes to %s?"), doc->GetUserReadableName()), style | wxICON_QUESTION);
        if (answer == wxCANCEL) {
            event.Veto();
            return;
        }
        if (answer == wxYES && !doc->Save() && event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    if (CWxMyApp* app = GetVltApp())
        if (wxConfigBase* config = wxConfigBase::Get())
            WriteAppSettings(*config, app->GetAppSettings(), app->GetAdvancedSettings());
    if (CDataRecovery* recovery = GetAppDataRecovery()) {
        // A restart manager's shutdown keeps the open maps and their list for the next start; an
        // ordinary close deletes the autosaved files.
        if (recovery->GetShutdownByRestartManager()) {
            recovery->AutosaveAllDocumentInfo();
            recovery->SaveOpenDocumentList();
        } else {
            recovery->DeleteAllAutosavedFiles();
            recovery->ReadOpenDocumentList();
        }
    }
    // Hands the event on to the base frame's close handling; without it the window would stay
    // open.
    event.Skip();
}
