// The main frame's "Open Sample Map...": the maps that ship in the sample maps data folder open
// as new maps, so that a save never writes over the shipped file.
#include "frame/MainFrameWx.h"

#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "app/VizOdirazaDoc.h"
#include "archive/GlobalFunctions.h"

namespace {

// The filter list of File > Open: one entry per visible map template, in template order. The
// index of the XML form's entry (the form the samples ship in) is given back through xmlIndex.
wxString MapFileFilter(wxDocManager* manager, int* xmlIndex)
{
    wxString filter;
    int index = 0;
    *xmlIndex = 0;
    for (wxDocTemplate* temp : manager->GetTemplatesVector()) {
        if (!temp->IsVisible())
            continue;
        if (!filter.empty())
            filter << '|';
        filter << temp->GetDescription() << " (" << temp->GetFileFilter() << ") |" << temp->GetFileFilter();
        if (temp->GetDefaultExtension() == "vltx")
            *xmlIndex = index;
        ++index;
    }
    return filter;
}

} // namespace

void CMainFrameWx::OnMenuOpensampleClick(wxCommandEvent&)
{
    wxDocManager* manager = GetDocumentManager();
    if (manager == nullptr)
        return;
    int xmlIndex = 0;
    const wxString filter = MapFileFilter(manager, &xmlIndex);
    wxFileDialog files(this, _("Open Sample Map"), GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS), wxString(), filter,
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    files.SetFilterIndex(xmlIndex);
    if (files.ShowModal() != wxID_OK)
        return;
    OpenSampleMap(files.GetPath());
}

CVizOdirazaDoc* CMainFrameWx::OpenSampleMap(const wxString& path)
{
    wxDocManager* manager = GetDocumentManager();
    wxDocTemplate* temp = manager != nullptr ? manager->FindTemplateForPath(path) : nullptr;
    if (temp == nullptr || !wxFileExists(path))
        return nullptr;
    // Made without a file (a copy of the sample opens even while the sample itself is open from
    // File > Open), then read from the sample; the file history does not take it.
    wxDocument* made = temp->CreateDocument(wxString(), wxDOC_SILENT);
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(made);
    if (doc == nullptr) {
        if (made != nullptr)
            made->DeleteAllViews();
        return nullptr;
    }
    doc->SetDocumentName(temp->GetDocumentName());
    if (!doc->OnOpenDocument(path)) {
        doc->DeleteAllViews();
        return nullptr;
    }
    // Titled by the sample, with no file: Save goes to Save As.
    doc->SetTitle(wxFileName(path).GetFullName());
    doc->SetFilename(wxString(), true);
    doc->SetDocumentSaved(false);
    doc->Modify(false);
    doc->Activate();
    return doc;
}
