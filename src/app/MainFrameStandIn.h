#pragma once
// TODO: stand-in for the main frame (its window, menus, panes, tools and dialogs come later): an
// AUI tabbed parent frame of the map views that runs the start-up, new-map, idle auto-save and
// close steps the application and the recovery rely on.
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

class wxDocManager;

class CMainFrameStandIn : public wxDocParentFrameAny<wxAuiMDIParentFrame>
{
public:
    CMainFrameStandIn(wxDocManager* manager, const wxString& title);

    void SetShowStartup(bool show) { m_showStartup = show; }
    bool GetShowStartup() const { return m_showStartup; }
    void SetDoubleClickOpen(bool open) { m_doubleClickOpen = open; }
    bool GetDoubleClickOpen() const { return m_doubleClickOpen; }

    // After the frame is shown: recovers the maps of a run that ended abnormally, then opens
    // the files of the command line.
    void StartUp();

private:
    void OnNewMap(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnClose(wxCloseEvent& event);

    bool m_showStartup = true;
    bool m_doubleClickOpen = false;
};
