// The main frame's notes export and its dropped files.
#include "frame/MainFrameWx.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include "app/VizOdirazaDoc.h"
#include "archive/files/NoteFragments.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/notes/NotesHtml.h"
#include "items/core/ItemNotes.h"
#include "items/landmass/LandmassItem.h"
#include "panels/common/BackgroundFile.h"
#include "view/VLTView.h"
#include "windows/PropertiesWndWx.h"
#include "windows/ToolWnd.h"

bool CMainFrameWx::WriteNotesAsHtml(const wxString& richXml, const wxString& path, const wxString& title)
{
    // A map without notes gives an empty page.
    return WriteRichXmlAsHtml(richXml, path, title);
}

void CMainFrameWx::OnMenuExportnotesClick(wxCommandEvent&)
{
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (doc == nullptr)
        return;
    wxString name = doc->GetUserReadableName();
    const int dot = name.Find('.', true);
    if (dot != wxNOT_FOUND)
        name = name.Left(dot);
    wxFileDialog files(this, wxFileSelectorPromptStr, FileDialogFolder(), name + _(" Notes"), "html (*.html)|*.html||",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return;
    NoteFileDialogFolder(files.GetPath());
    const std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    // RTF notes are converted as the notes list's export converts them
    SetRtfNoteReader(&RtfNoteToRichXml);
    wxString notes;
    for (std::size_t i = 0; i < landmasses.size(); ++i)
        notes = i == 0 ? landmasses[i]->GetAllChildrenNotes()
                       : MergeCombinedNotes(notes, landmasses[i]->GetAllChildrenNotes());
    // A failed write is told: the user would otherwise believe the notes saved.
    if (!WriteNotesAsHtml(notes, files.GetPath(), name + _(" Notes")))
        wxMessageBox(wxString::Format(_("The notes could not be written to %s."), files.GetPath()), "Veltrana",
                     wxOK | wxICON_ERROR | wxCENTRE, nullptr);
}

void CMainFrameWx::OnFileDrop(wxDropFilesEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    for (int i = 0; i < event.GetNumberOfFiles(); ++i) {
        const wxString path = event.GetFiles()[i];
        const wxString extension = "." + wxFileName(path).GetExt().Lower();
        if (extension == ".vlt") {
            if (manager != nullptr)
                manager->CreateDocument(path, 0);
            continue;
        }
        CVLTView* view = GetCurrentView();
        CVizOdirazaDoc* doc = GetCurrentDocument();
        if (!IsValidImageExtension(extension) || view == nullptr || doc == nullptr)
            continue;
        // a file that is no picture is told, not offered (the canvas would draw it as missing)
        if (!CheckPictureFile(path))
            break;
        CQuestionDlg question(nullptr, 8999, _("Veltrana"));
        // The answer is not remembered: the question offers no "Don't ask this again".
        question.HideNoCheck();
        question.SetMessageText(_("Do you want to set this image as the canvas background?"));
        if (question.ShowModal() == wxID_OK) {
            CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
            canvas.m_image.SetShow(true);
            canvas.m_image.SetFileName(path);
            canvas.m_image.SetFileExt(extension);
            view->SetCanvasProperties(&canvas, true);
            if (m_propertiesWnd != nullptr)
                m_propertiesWnd->SetCanvasProperties(doc->DocVarsGetPointer()->m_canvas.GetProperties());
            if (m_toolWnd != nullptr)
                m_toolWnd->SelectTool(TOOL_SELECT);
        }
        // One image is offered; the rest of the drop is left.
        break;
    }
}
