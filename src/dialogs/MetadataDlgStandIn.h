#pragma once
// TODO: stand-in for the map metadata dialog (eight text fields); the editing dialogs replace it
// with the real dialog under the same name and members.
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "archive/MetadataInfo.h"

class CMetadataDlg : public wxDialog
{
public:
    CMetadataDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style);
    void SetMetadataInfo(CMetadataInfo info) { m_info = info; }
    CMetadataInfo GetMetadataInfo() const { return m_info; }
    CMetadataInfo& Edit() { return m_info; }

private:
    CMetadataInfo m_info;
};
