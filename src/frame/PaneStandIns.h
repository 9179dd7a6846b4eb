#pragma once
// TODO: stand-ins for the dockable windows, the tool options host and the splash screen, which
// later work builds in src/windows, src/toolbars and src/dialogs: each is an empty panel with the
// constructor and the setters the main frame calls, remembering what it was given. Replace each
// by the real window and delete it here.
#include <wx/panel.h>
#include <wx/splash.h>
#include <vector>
#include "archive/AppSettings.h"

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

class CToolOptionsWndWx : public CPaneStandIn
{
public:
    CToolOptionsWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};

class CToolWnd : public CPaneStandIn
{
public:
    CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};

class CMiniMapWnd : public CPaneStandIn
{
public:
    explicit CMiniMapWnd(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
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

private:
    UISize m_presetUISize = UI_SIZE_LARGE;
    bool m_bPresetsLoaded = false;
    CTileImageList* m_textureImageList = nullptr;
};

class CPropertiesWndWx : public CPaneStandIn
{
public:
    CPropertiesWndWx();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void SetImageLists(std::vector<CPreviewImageList*>* previews, CTileImageList* textures, CTileImageList* features)
    {
        m_previews = previews;
        m_textures = textures;
        m_features = features;
    }
    void SetSizes(UISize menuTool, UISize feature)
    {
        m_uiSize = menuTool;
        m_featureUISize = feature;
    }

private:
    std::vector<CPreviewImageList*>* m_previews = nullptr;
    CTileImageList* m_textures = nullptr;
    CTileImageList* m_features = nullptr;
    UISize m_featureUISize = UI_SIZE_MEDIUM;
};

class CTutorialWnd : public CPaneStandIn
{
public:
    CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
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
