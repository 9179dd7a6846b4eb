#pragma once
// The property panel of roads (item kind 7): name, the body's dash style and width (the width
// shown for the tool's defaults, right after a preset and for the document's tool record, else
// left blank and not sent), the solid fill of the body, the edge lines ("Outline"), the centre
// line and a texture. The four sections keep at least one of them on.
#include <vector>
#include <wx/panel.h>

#include "archive/AppSettings.h"
#include "panels/common/PropPanelCore.h"
#include "properties/overland/RoadProperties.h"

class CTexturePickerDlg;

class CRoadPropPanel : public wxPanel
{
public:
    using Record = CRoadProperties;

    CRoadPropPanel();

    bool Create(wxWindow* parent, wxWindowID id = 13899, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void SetImageLists(std::vector<CPreviewImageList*>* previews, CTileImageList* library);

    // Takes the record when it differs (values, flag words or the tool flag) and reloads; locks
    // when asked or changed. Whether the record was taken.
    bool SetProperties(CRoadProperties record, bool toolDefaults, std::vector<int>* indices, bool locked);
    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the size bit only where the size
    // shows.
    unsigned long long KeptFlags(const CRoadProperties& record, bool toolDefaults) const;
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
    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    CRoadProperties m_properties;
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
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CRoadPropPanel);
};
