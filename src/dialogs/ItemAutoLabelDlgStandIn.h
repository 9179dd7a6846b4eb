#pragma once
// TODO: stand-in for the automatic item labels dialog (label options per kind and the items'
// label visibility); the editing dialogs replace it with the real dialog under the same name and
// members.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/map/AutoLabelOptions.h"

class CLandmassItem;

class CItemAutoLabelDlg : public wxDialog
{
public:
    CItemAutoLabelDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                      const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void SetListAllItems(std::vector<CLandmassItem*> landmasses) { m_landmasses = landmasses; }
    const std::vector<CLandmassItem*>& GetListAllItems() const { return m_landmasses; }
    // Stores the options and reloads the controls.
    void SetAutoLabelOptions(CAutoLabelOptions options);
    CAutoLabelOptions GetAutoLabelOptions() const { return m_options; }
    CAutoLabelOptions& Edit() { return m_options; }
    bool ItemVisibilityChange() const { return m_visibilityChanged; }
    void SetItemVisibilityChange(bool changed) { m_visibilityChanged = changed; }
    void UpdateProperties() {}

private:
    std::vector<CLandmassItem*> m_landmasses;
    CAutoLabelOptions m_options;
    bool m_visibilityChanged = false;
};
