#pragma once
// TODO: stand-in for the guideline appearance dialog (line style and texture); the overlay option
// dialogs replace it with the real dialog under the same name and members.
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/map/GuidelineProperties.h"

class CGuidelineOptionsDlg : public wxDialog
{
public:
    CGuidelineOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                         const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void SetProperties(const CGuidelineProperties& properties) { m_properties = properties; }
    // The edited record.
    CGuidelineProperties GetProperties() const { return m_properties; }
    CGuidelineProperties& Edit() { return m_properties; }

private:
    CGuidelineProperties m_properties;
};
