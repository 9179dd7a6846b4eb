#pragma once
// TODO: stand-ins for the presets palette, the tutorial window and the splash screen, which
// later work builds in src/windows and src/dialogs: each is an empty panel with the constructor
// and the setters the main frame calls, remembering what it was given. Replace each by the real
// window and delete it here.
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

class CPreviewImageList;
class CTileImageList;

// A panel showing its name in grey, so the default layout can be seen.
class CPaneStandIn : public wxPanel
{
public:
    CPaneStandIn(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& label);
    void SetUISize(UISize size) { m_uiSize = size; }
    UISize GetUISize() const { return m_uiSize; }
    void SetAppColorTemp(AppColorTemp temperature) { m_colorTemp = temperature; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }

protected:
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
};

class CTutorialWnd : public CPaneStandIn
{
public:
    CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // The tool whose text the window shows, and how often the text was reloaded.
    void SetTool(ToolType type, ToolSubType tool)
    {
        m_toolType = type;
        m_toolSubType = tool;
    }
    ToolType GetToolType() const { return m_toolType; }
    ToolSubType GetToolSubType() const { return m_toolSubType; }
    void UpdateText() { ++m_textLoads; }
    int GetTextLoadCount() const { return m_textLoads; }

private:
    ToolType m_toolType = TOOL_TYPE_EDIT;
    ToolSubType m_toolSubType = TOOL_SELECT;
    int m_textLoads = 0;
};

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
