/*
 * Gives the map creation dialogs their theme loading, shared control rows and dark colouring. The
 * text chosen in a theme choice goes from LoadChosenThemeEntry to LoadThemeEntry, which first
 * compares it with the two fixed names and otherwise uses it as a folder name, the form in which
 * ListThemeFolders returns it. The row and page builders create their controls as children of the
 * given window, so wxWidgets destroys them with it. ApplyDarkColours reaches just the children
 * that exist when it is called, so it has to follow the creation of the controls.
 */
#include "dialogs/newmap/MapDialogShared.h"

#include <algorithm>
#include <vector>
#include <wx/dir.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>
#include "archive/settings/AppTheme.h"
#include "archive/GlobalFunctions.h"
#include "archive/settings/Theme.h"
#include "dialogs/newmap/NewMapModel.h"
#include "dialogs/newmap/MapPreviewStatic.h"

const wxString defaultThemeName = "Default Theme";
const wxString currentThemeName = "Current Theme";

wxArrayString ListThemeFolders()
{
    wxArrayString names;
    const wxString path = GetVLTFolder(VLT_FOLDER_THEMES);
    // A missing folder ends here with an empty list, before wxDir tries to open it and logs an
    // error.
    if (!wxDir::Exists(path))
        return names;
    wxDir dir(path);
    if (!dir.IsOpened())
        return names;
    std::vector<wxString> found;
    wxString name;
    // wxDIR_DIRS without wxDIR_HIDDEN or wxDIR_DOTDOT leaves out files, hidden folders and the "."
    // and ".." entries.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        found.push_back(name);
    // The file system lists names in no promised order, hence the sort; "Zoo" comes before "alps",
    // as capitals compare lower.
    std::sort(found.begin(), found.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    for (const wxString& folder : found)
        names.Add(folder);
    return names;
}

void LoadThemeEntry(const wxString& entry, CTheme& mapTheme, const CTheme& currentTheme,
                    CTileImageList* textureLibrary)
{
    // The fixed names are tested first, so they win over a theme folder of the same name.
    if (entry == defaultThemeName) {
        mapTheme.SetDefaults();
    } else if (entry == currentThemeName) {
        mapTheme = currentTheme;
    } else {
        // The library has to be set before the load, which resolves the textures through it.
        mapTheme.SetTextureImageList(textureLibrary);
        mapTheme.LoadFromThemeFolder(GetVLTFolder(VLT_FOLDER_THEMES) + entry, entry);
    }
}

namespace {

void ColourChildren(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        child->SetBackgroundColour(g_darkWindowBackgroundColor);
        child->SetForegroundColour(g_darkWindowForegroundColor);
        ColourChildren(child);
    }
}

} // namespace

void ApplyDarkColours(wxWindow* window, AppColorTheme theme)
{
    if (theme != APP_THEME_DARK)
        return;
    window->SetBackgroundColour(g_darkWindowBackgroundColor);
    ColourChildren(window);
    window->Refresh();
}

void ShowMinimumSizeNotice()
{
    wxMessageBox(_("Selection size was smaller than the minimum map size. Changed map size to minimum ") +
                     wxString::Format("(%d px x %d px).", kMinMapSize, kMinMapSize),
                 "Veltrana", wxOK | wxICON_WARNING, nullptr);
}

void LoadChosenThemeEntry(const wxChoice* choice, CTheme& mapTheme, const CTheme& currentTheme,
                          CTileImageList* textureLibrary)
{
    const int selection = choice->GetSelection();
    // wxNOT_FOUND is -1 and no valid index for GetString; the map theme then stays as it was.
    if (selection < 0)
        return;
    LoadThemeEntry(choice->GetString(selection), mapTheme, currentTheme, textureLibrary);
}

void AddThemePreviewPages(wxNotebook* notebook, const int pageIds[3], const int previewIds[3],
                          CMapPreviewStatic* previews[3])
{
    const wxString titles[3] = {_("Overland"), _("Dungeon"), _("City")};
    for (int i = 0; i < 3; ++i) {
        auto* page = new wxPanel(notebook, pageIds[i]);
        auto* pageSizer = new wxBoxSizer(wxVERTICAL);
        page->SetSizer(pageSizer);
        // The preview is a child of its page, so the caller's array holds borrowed pointers.
        previews[i] = new CMapPreviewStatic(page, previewIds[i], wxDefaultPosition, wxSize(450, 270), wxBORDER_NONE);
        pageSizer->Add(previews[i], 0, wxALIGN_CENTER_HORIZONTAL);
        notebook->AddPage(page, titles[i]);
    }
}

wxTextCtrl* AddMapNameRow(wxWindow* dialog, wxSizer* column, int id)
{
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(nameRow, 0, wxEXPAND | wxALL, 5);
    nameRow->Add(new wxStaticText(dialog, wxID_STATIC, _("Map Name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* text = new wxTextCtrl(dialog, id);
    nameRow->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    return text;
}

void AddOkCancelRow(wxWindow* dialog, wxSizer* column, int okId, wxButton*& ok, wxButton*& cancel)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    ok = new wxButton(dialog, okId, _("OK"));
    // Enter presses OK, also from a text field
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    // wxID_CANCEL lets wxDialog close itself without a handler of the dialog's own.
    cancel = new wxButton(dialog, wxID_CANCEL, _("Cancel"));
    buttons->Add(cancel, 0, wxALL, 5);
}
