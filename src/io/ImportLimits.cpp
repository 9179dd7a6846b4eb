#include "io/ImportLimits.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include "archive/AppServices.h"

void ReportImportCoordinate(const std::string& utf8Path, const wxString& where)
{
    const wxString name = wxFileName(wxString::FromUTF8(utf8Path)).GetFullName();
    AppServices().ShowMessage(
        wxString::Format(_("The file \"%s\" cannot be imported: %s has a coordinate that is not a number or lies "
                           "more than %s units from the origin. Nothing was imported."),
                         name, where, "1,000,000,000"));
}
