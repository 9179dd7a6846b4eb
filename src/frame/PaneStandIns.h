#pragma once
// TODO: stand-ins for the dockable windows, the tool options host and the splash screen, which
// later work builds in src/windows, src/toolbars and src/dialogs: each is an empty panel with the
// constructor and the setters the main frame calls, remembering what it was given. The layers
// stand-in already shows its eye images. Replace each by the real window and delete it here.
#include <wx/panel.h>
#include <wx/splash.h>
#include <memory>
#include <vector>
#include "archive/AppSettings.h"

class CItemProperties;
class CLayersItem;
class CToolSettings;

class CPreviewImageList;
class CTileImageList;
class wxTreeCheckCtrl;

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
    // The bar of the tool (sub-tool 41: none) and the inputs given before it.
    void SetToolWindow(int type, int tool, const CToolSettings* settings)
    {
        m_toolType = type;
        m_tool = tool;
        m_hadSettings = settings != nullptr;
    }
    int GetToolType() const { return m_toolType; }
    int GetTool() const { return m_tool; }
    bool HadSettings() const { return m_hadSettings; }
    void SetSelectionState(bool selected) { m_selected = selected; }
    bool GetSelectionState() const { return m_selected; }
    void SetShapeEditParams(bool path, bool segments, bool openPath)
    {
        m_shapeEdit[0] = path;
        m_shapeEdit[1] = segments;
        m_shapeEdit[2] = openPath;
    }
    const bool* GetShapeEditParams() const { return m_shapeEdit; }
    void SetMapInfo(double resolution, const wxString& worldUnit, double worldUnitValue, double mapUnit)
    {
        m_mapInfo = {resolution, worldUnitValue, mapUnit};
        m_worldUnit = worldUnit;
    }

private:
    int m_toolType = 0;
    int m_tool = 41;
    bool m_hadSettings = false;
    bool m_selected = false;
    bool m_shapeEdit[3] = {false, false, false};
    std::vector<double> m_mapInfo;
    wxString m_worldUnit;
};

class CToolWnd : public CPaneStandIn
{
public:
    CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void SelectTool(int tool) { m_tool = tool; }
    int GetSelectedTool() const { return m_tool; }
    void SetBitmapsToButtons() {}

private:
    int m_tool = 1;
};

class CMiniMapWnd : public CPaneStandIn
{
public:
    explicit CMiniMapWnd(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    // The map bitmap (not owned, null: empty) with the visible part in scrolled pixels.
    void SetMiniMap(const void* bitmap, const wxRect& visible, bool scrollOnly)
    {
        m_bitmap = bitmap;
        m_visible = visible;
        m_scrollOnly = scrollOnly;
        ++m_updates;
    }
    const void* GetMapBitmap() const { return m_bitmap; }
    wxRect GetVisibleRect() const { return m_visible; }
    int GetUpdateCount() const { return m_updates; }

private:
    const void* m_bitmap = nullptr;
    wxRect m_visible;
    bool m_scrollOnly = false;
    int m_updates = 0;
};

class CLayersWnd : public CPaneStandIn
{
public:
    CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void SetSizedBitmaps() {}
    void SetBitmapsToButtons() {}
    wxTreeCheckCtrl* GetTreeCtrl() const { return m_tree; }
    // The tree's eye images of the colour temperature.
    void UseEyeCheckBox(AppColorTemp temperature);
    // The rows the frame handed over since the last rebuild (checked records only), the
    // expansion state, the selection cleared, and the paste button.
    void DeleteAllRows();
    void AddRow(const CLayersItem& row);
    void RemoveRow(const CLayersItem& row);
    std::vector<CLayersItem> GetRows() const;
    int GetRebuildCount() const { return m_rebuilds; }
    void SetTreeExpandedState(std::vector<bool> state) { m_expanded = std::move(state); }
    const std::vector<bool>& GetTreeExpandedState() const { return m_expanded; }
    void EnablePasteButton(bool enable) { m_pasteEnabled = enable; }
    bool IsPasteEnabled() const { return m_pasteEnabled; }

private:
    wxTreeCheckCtrl* m_tree = nullptr;
    std::shared_ptr<std::vector<CLayersItem>> m_rows;   // made by the first row
    std::vector<bool> m_expanded;
    int m_rebuilds = 0;
    bool m_pasteEnabled = false;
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

private:
    int m_itemType = 0;
    wxString m_theme;
    int m_selectionClears = 0;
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
    // The record shown in the item panel (a copy) with the ids it is for, or the kind of panel
    // without a record (1 the canvas, 38 several kinds: no item panel).
    void SetProperties(const CItemProperties& record, const std::vector<int>& ids, bool locked);
    void SetPropertyWindow(int kind);
    void SetCanvasProperties() { SetPropertyWindow(1); }
    void Clear() { SetPropertyWindow(0); }
    void AdvanceListItem(int) { ++m_advances; }
    int GetAdvanceCount() const { return m_advances; }
    const CItemProperties* GetShownRecord() const { return m_record.get(); }
    int GetShownKind() const { return m_shownKind; }
    const std::vector<int>& GetShownIds() const { return m_ids; }
    bool IsShownLocked() const { return m_locked; }

private:
    std::shared_ptr<CItemProperties> m_record;   // shared: the header does not know the type
    std::vector<int> m_ids;
    int m_shownKind = 0;
    int m_advances = 0;
    bool m_locked = false;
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
