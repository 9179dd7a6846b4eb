#pragma once
// TODO: stand-in for the grid options dialog (one page per grid, refusing a grid larger than the
// map); the overlay option dialogs replace it with the real dialog under the same name and
// members.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/map/GridOptions.h"

class CGridOptionsDlg : public wxDialog
{
public:
    CGridOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                    const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void SetGridOptions(std::vector<CGridOptions> options) { m_options = options; }
    std::vector<CGridOptions> GetGridOptions() const { return m_options; }
    std::vector<CGridOptions>& Edit() { return m_options; }
    void SetGridSelection(int index) { m_selection = index; }
    int GetGridSelection() const { return m_selection; }
    void SetMapSize(wxSize size) { m_mapSize = size; }
    wxSize GetMapSize() const { return m_mapSize; }
    void SetMapResolution(double resolution) { m_resolution = resolution; }
    double GetMapResolution() const { return m_resolution; }

private:
    std::vector<CGridOptions> m_options;
    int m_selection = 0;
    wxSize m_mapSize;
    double m_resolution = 0.0;
};
