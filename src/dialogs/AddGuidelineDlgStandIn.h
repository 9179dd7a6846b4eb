#pragma once
// TODO: stand-in for the add-guideline dialog (orientation and position in the map's units); the
// overlay option dialogs replace it with the real dialog under the same name and members.
#include <wx/dialog.h>
#include "archive/AppSettings.h"

class CAddGuidelineDlg : public wxDialog
{
public:
    CAddGuidelineDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style);
    void SetMapSize(wxSize size) { m_mapSize = size; }
    wxSize GetMapSize() const { return m_mapSize; }
    void SetMapResolution(double resolution) { m_resolution = resolution; }
    double GetMapResolution() const { return m_resolution; }
    // The line: its position in map pixels and whether it is vertical.
    void SetLine(double position, bool vertical)
    {
        m_position = position;
        m_vertical = vertical;
    }
    double GetPosition() const { return m_position; }
    bool IsLineVertical() const { return m_vertical; }

private:
    wxSize m_mapSize;
    double m_resolution = 0.0;
    double m_position = 0.0;
    bool m_vertical = false;
};
