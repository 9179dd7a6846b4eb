#pragma once
// TODO: stand-in for the projection options dialog (type, bounds, intervals, width, lines and
// labels, validated on OK); the overlay option dialogs replace it with the real dialog under the
// same name and members.
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/map/ProjectionOptions.h"

class CProjectionDlg : public wxDialog
{
public:
    CProjectionDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                   const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void SetProjectionOptions(CProjectionOptions options) { m_options = options; }
    CProjectionOptions GetProjectionOptions() const { return m_options; }
    CProjectionOptions& Edit() { return m_options; }
    void SetMapSize(wxSize size) { m_mapSize = size; }
    wxSize GetMapSize() const { return m_mapSize; }

private:
    CProjectionOptions m_options;
    wxSize m_mapSize;
};
