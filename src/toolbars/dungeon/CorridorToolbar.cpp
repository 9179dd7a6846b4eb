#include "toolbars/dungeon/CorridorToolbar.h"

#include <wx/choice.h>
#include "controls/previews/PenPreviewStatic.h"
#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCorridorToolbar, wxPanel);

namespace {
// The pens of the choice's entries, in order.
const MapPenType kEntryPens[2] = {PEN_LINE, PEN_BEZIER};
}  // namespace

void CCorridorToolbar::SetToolBar(const CCorridorToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CCorridorToolbar::AppendPenEntries(wxChoice* choice)
{
    choice->Append(_("Line"));
    choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
}

// A pen the choice does not offer leaves it on the entry it showed; the record keeps the pen and
// the preview draws with it.
void CCorridorToolbar::UpdateToolBar()
{
    if (GetControl(PEN_CHOICE) == nullptr)
        return;
    for (int entry = 0; entry < 2; ++entry)
        if (kEntryPens[entry] == m_settings.PenType)
            GetPenChoice()->SetSelection(entry);
    GetPenPreview()->SetPreviewParameters(m_settings);
    SetChecks();
    Layout();
    Fit();
}

// Posts also when the entry shown was picked again.
void CCorridorToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    const int entry = GetPenChoice()->GetSelection();
    if (entry >= 0 && entry < 2)
        m_settings.PenType = kEntryPens[entry];
    UpdateToolBar();
    SendSettingsUpdate();
}

void CCorridorToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }
