#pragma once
// What every item kind's property panel holds and does alike: the record shown, the selection's
// indices, the lock and tool-defaults flags, the interface look, and the operations that only hand
// over to the shared panel machinery. A panel adds its controls, its loading rules and its
// pickers. Panel is the panel's own class (its UpdateProperties and KeptFlags).
#include <vector>
#include <wx/panel.h>

#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "panels/PropPanelTable.h"
#include "panels/common/PropPanelCore.h"

class CItemProperties;
class CPreviewImageList;
class CTileImageList;

template <class Panel, class RecordT>
class TPropPanel : public wxPanel
{
public:
    using Record = RecordT;

    // Creates the window and builds the panel's controls; the id is by default the one of the
    // panel's row in the panel table.
    bool Create(wxWindow* parent, wxWindowID id = RowId(), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        return CreatePanel(parent, id, pos, size, style);
    }
    // The window id of the panel's row, found by the panel's class name (any id for a panel
    // without a row).
    static wxWindowID RowId()
    {
        const wxString name(Panel::ms_classInfo.GetClassName());
        for (const PropPanelRow& row : kPropPanels)
            if (name == wxString::FromUTF8(row.panel.data(), row.panel.size()))
                return row.windowId;
        return wxID_ANY;
    }

    void SetImageLists(std::vector<CPreviewImageList*>* previews, CTileImageList* library)
    {
        m_texturePreviews = previews;
        m_textureImageList = library;
    }
    // Takes the record when it differs (values, flag words or the tool flag) and reloads; locks
    // when asked or changed. Whether the record was taken.
    bool SetProperties(RecordT record, bool toolDefaults, std::vector<int>* indices, bool locked)
    {
        return LoadPanelRecord(Self(), record, &toolDefaults, indices, locked);
    }
    // The same for the panels without a tool-defaults flag: a record equal to the panel's is
    // never reloaded, whether it comes from a selection or a tool.
    bool SetProperties(RecordT record, std::vector<int>* indices, bool locked)
    {
        return LoadPanelRecord(Self(), record, nullptr, indices, locked);
    }
    void LockProperties(bool locked) { m_core.Lock(locked); }
    void SetFromPreset(CItemProperties* preset, bool severalSelected)
    {
        ApplyPanelPreset(Self(), dynamic_cast<RecordT*>(preset), severalSelected);
    }
    void SendPropertiesUpdate(PropertyChangeSource source, bool delayed) { m_core.Send(source, delayed); }
    void CollapseNotShown() { m_core.CollapseNotShown(); }
    void SetAppColorTheme(AppColorTheme theme)
    {
        m_appColorTheme = theme;
        m_core.SetAppColorTheme(theme);
    }
    void SetUISize(UISize size)
    {
        m_uiSize = size;
        SetSizedBitmaps();
        SetBitmapsToButtons();
    }
    void SetAppColorTemp(AppColorTemp temperature) { m_core.SetAppColorTemp(temperature); }
    void SetSizedBitmaps() { m_core.SetSizedBitmaps(); }
    void SetBitmapsToButtons() { m_core.SetBitmapsToButtons(); }

    CPropPanelCore& GetCore() { return m_core; }

    RecordT m_properties;
    std::vector<int> m_indices;
    std::vector<CPreviewImageList*>* m_texturePreviews = nullptr;
    CTileImageList* m_textureImageList = nullptr;
    bool m_bToolDefaults = false;
    bool m_bLocked = false;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_appColorTemp = APP_COLOR_COOL;
    AppColorTheme m_appColorTheme = APP_THEME_LIGHT;

protected:
    // Creates the window, hands the image lists, theme and reload step to the machinery, builds
    // the panel's controls (Panel::CreateControls) and fits the panel to them.
    bool CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    {
        SetExtraStyle(0);
        if (!wxPanel::Create(parent, id, pos, size, style))
            return false;
        m_core.texturePreviews = m_texturePreviews;
        m_core.textureLibrary = m_textureImageList;
        m_core.theme = m_appColorTheme;
        m_core.reload = [this] { ReloadPanel(Self(), PROPERTY_CHANGE_EDIT); };
        Self().CreateControls();
        if (GetSizer() != nullptr)
            GetSizer()->Fit(this);
        return true;
    }

    explicit TPropPanel(ItemType kind) : m_core(this, kind, &m_properties, &m_indices)
    {
        m_core.locked = &m_bLocked;
        m_core.uiSize = &m_uiSize;
        m_core.colorTemp = &m_appColorTemp;
    }

    CPropPanelCore m_core;

private:
    Panel& Self() { return static_cast<Panel&>(*this); }
};
