#pragma once
// The property panel of paths (item kind 17): name, size (shown for the tool's defaults and right
// after a preset, else left blank and not sent), the edge with a texture of its own, the texture
// fill, the solid fill and the soft edge. "Edge", "Texture" and "Solid Fill" keep at least one of
// them on; "Soft Edge" switches freely.
#include <vector>
#include <wx/panel.h>

#include "archive/AppSettings.h"
#include "panels/common/PropPanelCore.h"
#include "properties/dungeon/PathProperties.h"

class CTexturePickerDlg;

class CPathPropPanel : public wxPanel
{
public:
    using Record = CPathProperties;

    CPathPropPanel();

    bool Create(wxWindow* parent, wxWindowID id = 12399, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void SetImageLists(std::vector<CPreviewImageList*>* previews, CTileImageList* library);

    // Takes the record when it differs (values, flag words or the tool flag) and reloads; locks
    // when asked or changed. Whether the record was taken.
    bool SetProperties(CPathProperties record, bool toolDefaults, std::vector<int>* indices, bool locked);
    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the size bit only where the size
    // shows.
    unsigned long long KeptFlags(const CPathProperties& record, bool toolDefaults) const;
    void LockProperties(bool locked);
    void SetFromPreset(CItemProperties* preset, bool severalSelected);
    void SendPropertiesUpdate(PropertyChangeSource source, bool delayed);
    void CollapseNotShown();
    void SetAppColorTheme(AppColorTheme theme);
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();

    CPropPanelCore& GetCore() { return m_core; }
    CTexturePickerDlg* GetEdgeTexturePicker() const { return m_edgeTexturePicker; }
    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    CPathProperties m_properties;
    std::vector<int> m_indices;
    std::vector<CPreviewImageList*>* m_texturePreviews = nullptr;
    CTileImageList* m_textureImageList = nullptr;
    bool m_bToolDefaults = false;
    bool m_bLocked = false;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_appColorTemp = APP_COLOR_COOL;
    AppColorTheme m_appColorTheme = APP_THEME_LIGHT;

private:
    void CreateControls();

    CPropPanelCore m_core;
    CTexturePickerDlg* m_edgeTexturePicker = nullptr;
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CPathPropPanel);
};
