/*
 * Reads and updates the document manager's last directory, so nothing is stored here.
 */
#include "dialogs/common/FileDialogFolder.h"

#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>

wxString FileDialogFolder()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (manager == nullptr)
        return wxString();
    if (wxDocument* doc = manager->GetCurrentDocument(); doc != nullptr && doc->GetDocumentSaved()) {
        const wxString folder = wxPathOnly(doc->GetFilename());
        // A map folder that no longer exists falls through to the last directory.
        if (!folder.empty() && wxDirExists(folder))
            return folder;
    }
    return manager->GetLastDirectory();
}

void NoteFileDialogFolder(const wxString& path)
{
    // An empty path, as a cancelled file dialog gives, keeps the remembered folder.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager(); manager != nullptr && !path.empty())
        manager->SetLastDirectory(wxPathOnly(path));
}
