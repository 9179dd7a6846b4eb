#pragma once
// TODO: stand-in for the relink image dialog of the artwork dialogs; the dialog itself replaces
// it. It holds the current image entry; tests choose the new one with SetImage while it is shown.
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/annotation/FeatureListEntry.h"

class CRelinkImageDlg : public wxDialog
{
public:
    CRelinkImageDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);
    void SetImage(const CFeatureListEntry& entry) { m_image = entry; }
    CFeatureListEntry GetImage() const { return m_image; }

private:
    CFeatureListEntry m_image;
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CRelinkImageDlg);
    CRelinkImageDlg() = default;
};
