#include "dialogs/overlays/OverlayDialogShared.h"

#include <wx/intl.h>

wxString RangeMessage(const wxString& low, const wxString& high)
{
    return _("A value between ") + low + _(" and ") + high + _(" is required. Replaced with closest value.");
}

wxString PixelText(int value)
{
    return wxString::Format("%d px", value);
}

wxString PercentText(int value)
{
    return wxString::Format("%d%%", value);
}
