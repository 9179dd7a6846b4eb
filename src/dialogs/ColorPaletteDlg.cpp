/*
 * Builds a dialog from a palette choice and a colour field and holds the results its caller reads
 * back. Palettes, names and the choice's entries are parallel lists sharing the index m_current,
 * where -1 means none. SetPalettes fills them, so it has to run before SetCurrentPalette or
 * SetDlgToMenuMode. Picking in the colour field changes m_newColor and leaves the palettes alone.
 */
#include "dialogs/ColorPaletteDlg.h"
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include "controls/ColorControl.h"

CColorPaletteDlg::CColorPaletteDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style),
      m_theme(theme),
      m_temperature(temperature)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_choice = new wxChoice(this, wxID_ANY);
    row->Add(m_choice, 1, wxALL, 5);
    auto* newPalette = new wxButton(this, wxID_ANY, _("New Palette"));
    row->Add(newPalette, 0, wxALL, 5);
    sizer->Add(row, 0, wxEXPAND);
    m_field = new wxColorControl(this, 16905, wxDefaultPosition, wxSize(300, 200));
    sizer->Add(m_field, 1, wxEXPAND | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);

    m_choice->Bind(wxEVT_CHOICE, &CColorPaletteDlg::OnPaletteChoice, this);
    newPalette->Bind(wxEVT_BUTTON, &CColorPaletteDlg::OnNewPalette, this);
    // Bound on the dialog, not the field: command events travel up from a child to its parent.
    Bind(wxEVT_COLOR_UPDATED, &CColorPaletteDlg::OnColorUpdated, this);
}

void CColorPaletteDlg::SetPalettes(std::vector<std::vector<Gdiplus::Color>> palettes, std::vector<wxString> names)
{
    m_palettes = std::move(palettes);
    m_names = std::move(names);
    // Keeps both lists the same length: three palettes with two names get an empty third name, and
    // surplus names are dropped.
    m_names.resize(m_palettes.size());
    m_choice->Clear();
    for (const wxString& name : m_names)
        m_choice->Append(name);
    m_current = -1;
    SelectPalette(m_names.empty() ? -1 : 0);
}

void CColorPaletteDlg::SelectPalette(int index)
{
    m_current = index;
    // SetSelection sends no wxEVT_CHOICE, so OnPaletteChoice does not run and m_current has to be
    // set here.
    m_choice->SetSelection(index < 0 ? wxNOT_FOUND : index);
}

void CColorPaletteDlg::SetCurrentPalette(const wxString& name)
{
    // The true makes the search case-sensitive.
    int index = m_choice->FindString(name, true);
    if (index == wxNOT_FOUND)
        index = 0;
    // With no palettes the fallback index 0 fails the size test, and m_current stays -1.
    if (index != m_current && index < static_cast<int>(m_names.size()))
        SelectPalette(index);
}

void CColorPaletteDlg::SetCurrentColor(Gdiplus::ARGB colour)
{
    m_newColor = colour;
    const Gdiplus::Color c(colour);
    // The field gets the colour without its alpha; m_newColor keeps it.
    m_field->SetColor(wxColour(c.GetRed(), c.GetGreen(), c.GetBlue()));
}

void CColorPaletteDlg::SetDlgToMenuMode()
{
    m_menuMode = true;
    Gdiplus::ARGB colour = Gdiplus::Color::White;
    // Forces full opacity: 0x80102030 becomes 0xFF102030.
    if (m_current >= 0 && m_current < static_cast<int>(m_palettes.size()) && !m_palettes[m_current].empty())
        colour = m_palettes[m_current].front().GetValue() | 0xFF000000u;
    SetCurrentColor(colour);
}

wxString CColorPaletteDlg::GetCurrentPalette() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_names.size()))
        return wxString();
    return m_names[m_current];
}

void CColorPaletteDlg::AddPalette(const wxString& name)
{
    m_palettes.emplace_back();
    m_names.push_back(name);
    m_choice->Append(name);
    SelectPalette(static_cast<int>(m_names.size()) - 1);
    m_paletteChange = true;
}

void CColorPaletteDlg::OnPaletteChoice(wxCommandEvent& event)
{
    m_current = event.GetSelection();
}

void CColorPaletteDlg::OnColorUpdated(wxCommandEvent& event)
{
    const unsigned int value = static_cast<unsigned int>(event.GetInt());
    // The event packs red in the lowest byte, the reverse of ARGB: 0xCC8040 is red 0x40, green
    // 0x80, blue 0xCC and becomes 0xFF4080CC.
    m_newColor = Gdiplus::Color::MakeARGB(255, value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void CColorPaletteDlg::OnNewPalette(wxCommandEvent&)
{
    AddPalette(wxString::Format(_("Palette %d"), static_cast<int>(m_names.size()) + 1));
}
