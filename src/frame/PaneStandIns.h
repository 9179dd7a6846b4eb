#pragma once
// TODO: stand-ins for the presets palette and the splash screen, which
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
#include "windows/PropertiesWndWx.h"
#include "windows/ToolWnd.h"
#include "windows/TutorialWnd.h"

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

class CPresetPaletteWnd : public CPaneStandIn
{
public:
    CPresetPaletteWnd();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void LoadPresetUISize(UISize menuTool, UISize preset)
    {
        m_uiSize = menuTool;
        m_presetUISize = preset;
    }
    void ReLoadAllPresets() { m_bPresetsLoaded = true; }
    bool ArePresetsLoaded() const { return m_bPresetsLoaded; }
    void SetSizedBitmaps() {}
    void SetBitmapsToButtons() {}
    void SetTextureImageList(CTileImageList* list) { m_textureImageList = list; }
    CTileImageList* GetTextureImageList() const { return m_textureImageList; }
    // The kind the palette shows (0 none, 38 several kinds), its theme and selection.
    void SetItemType(int kind) { m_itemType = kind; }
    int GetItemType() const { return m_itemType; }
    void SetTheme(const wxString& theme) { m_theme = theme; }
    const wxString& GetTheme() const { return m_theme; }
    void ClearSelection() { ++m_selectionClears; }
    int GetSelectionClearCount() const { return m_selectionClears; }
    // The active view's recent and bookmarked presets of the shown kind (not owned; null: none).
    void SetHistoryPresets(CPresetList* list) { m_historyList = list; }
    CPresetList* GetHistoryPresets() const { return m_historyList; }
    void SetBookmarkPresets(CPresetList* list) { m_bookmarkList = list; }
    CPresetList* GetBookmarkPresets() const { return m_bookmarkList; }

private:
    UISize m_presetUISize = UI_SIZE_LARGE;
    bool m_bPresetsLoaded = false;
    CTileImageList* m_textureImageList = nullptr;
    int m_itemType = 0;
    wxString m_theme;
    int m_selectionClears = 0;
    CPresetList* m_historyList = nullptr;
    CPresetList* m_bookmarkList = nullptr;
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
