#pragma once
// The select-by-type dialog: one check box per selectable item kind, grouped under "Overland",
// "Dungeon", "General" and "City", each group with a 3-state "Enable" box, plus "Check All" and
// "Clear All". It edits an item-kind layer mask while the user clicks; the caller reads the mask
// back after OK. Bits without a check box (overlays, canvas, anything above the legend bit) are
// never changed.
#include <cstdint>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxCheckBox;

class CSelectionItemOptionsDlg : public wxDialog
{
public:
    // Every bit that has a check box.
    static constexpr std::uint64_t kAllKinds = 0x1FFFDFE1FFULL;
    static constexpr int kGroupCount = 4;
    static constexpr int kKindCount = 32;

    CSelectionItemOptionsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id = 8999,
                             const wxString& caption = _("Item Options"), const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxSize(400, 300),
                             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    void SetSelectedItemTypes(std::uint64_t mask);
    std::uint64_t GetSelectedItemTypes() const { return m_mask; }
    // Shows the mask: every kind box from its bit, every "Enable" box from its group's bits.
    void UpdateUI();

private:
    void OnCheckButtonClick(wxCommandEvent& event);
    void OnClearButtonClick(wxCommandEvent& event);
    void OnOverlandCheckClick(wxCommandEvent& event);
    void OnDungeonCheckClick(wxCommandEvent& event);
    void OnGeneralCheckClick(wxCommandEvent& event);
    void OnCityCheckClick(wxCommandEvent& event);
    // Every kind box, the wall towers' included.
    void OnKindCheckboxClick(wxCommandEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);

    void GroupClicked(int group);
    void SetAll(bool on);
    void UpdateGroupBox(int group);

    std::uint64_t m_mask = ~0ULL;
    AppColorTheme m_theme;
    wxCheckBox* m_groupBoxes[kGroupCount] = {};
    wxCheckBox* m_kindBoxes[kKindCount] = {};   // in id order

    wxDECLARE_EVENT_TABLE();
};
