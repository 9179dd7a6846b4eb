#pragma once
// TODO: stand-in for the shoreline options dialog (ring sets with their preview, and the
// landmasses' own shoreline switches, which it changes as they are ticked); the overlay option
// dialogs replace it with the real dialog under the same name and members.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "items/landmass/ShorelineOptions.h"
#include "properties/map/CanvasProperties.h"

class CLandmassItem;
class CTileImageList;

class CShorelineOptionsDlg : public wxDialog
{
public:
    CShorelineOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                         const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void SetTextureImageList(CTileImageList* textures) { m_textures = textures; }
    void SetShorelineOptions(std::vector<CShorelineOptions> options) { m_options = options; }
    std::vector<CShorelineOptions> GetShorelineOptions() const { return m_options; }
    std::vector<CShorelineOptions>& Edit() { return m_options; }
    void SetCanvasProperties(CCanvasProperties canvas) { m_canvas = canvas; }
    void SetShoreSelection(int index) { m_selection = index; }
    int GetShoreSelection() const { return m_selection; }
    void SetLandmasses(std::vector<CLandmassItem*>* landmasses) { m_landmasses = landmasses; }
    std::vector<CLandmassItem*>* GetLandmasses() const { return m_landmasses; }
    bool GetIndividualLandShoreShowChange() const { return m_landChanged; }
    void SetIndividualLandShoreShowChange(bool changed) { m_landChanged = changed; }

private:
    std::vector<CShorelineOptions> m_options;
    CCanvasProperties m_canvas;
    CTileImageList* m_textures = nullptr;
    int m_selection = 0;
    std::vector<CLandmassItem*>* m_landmasses = nullptr;
    bool m_landChanged = false;
};
