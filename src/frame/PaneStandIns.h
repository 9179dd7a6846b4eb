#pragma once
// TODO: stand-in for the splash screen, which later work builds in src/dialogs; the header also
// gathers the frame's pane windows. Replace the splash screen by the real one and delete it here.
#include <wx/panel.h>
#include <wx/splash.h>
#include <vector>
#include "archive/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "archive/PresetStack.h"
#include "windows/MiniMapWnd.h"
#include "windows/PresetPaletteWnd.h"
#include "windows/PropertiesWndWx.h"
#include "windows/ToolWnd.h"
#include "windows/TutorialWnd.h"

class CPreviewImageList;
class CTileImageList;

// The splash screen: the logo with the current task and the version drawn over its lower edge.
class CSplashDlg : public wxSplashScreen
{
public:
    CSplashDlg(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);
    void SetCurrentTask(const wxString& task, const wxString& version);
    const wxString& GetCurrentTask() const { return m_task; }

private:
    wxBitmap m_logo;
    wxString m_task;
};
