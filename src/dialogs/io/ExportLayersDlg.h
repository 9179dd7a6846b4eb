#pragma once
// CExportLayersDlg: which layers of the map go into an export or a printout. Each member box sets
// one bit of the item-kind layer mask; five groups each have an "Enable" box that switches the
// whole group and shows checked, mixed or unchecked for its members. The dialog always opens with
// every layer selected; bits that no box stands for stay set.
#include <cstdint>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxCheckBox;

class CExportLayersDlg : public wxDialog
{
public:
    CExportLayersDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CExportLayersDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // Speaks of printing instead of exporting (the title and the children box).
    void SetPrintMode(bool print);
    uint64_t GetSelectedLayers() const { return m_selectedLayers; }
    bool GetExportChildren() const { return m_exportChildren; }

    // One box of the dialog: its id, label, the group it belongs to (0 to 4) and its bit.
    struct LayerBox {
        int id;
        const char* label;
        int group;
        uint64_t bit;
    };
    struct LayerGroup {
        int enableId;
        const char* label;
        uint64_t mask;
    };
    static const LayerBox kBoxes[37];
    static const LayerGroup kGroups[5];
    // Every layer the dialog offers (the groups' masks together).
    static uint64_t EveryLayer();

private:
    void OnMemberCheckClick(wxCommandEvent& event);
    void OnEnableCheckClick(wxCommandEvent& event);
    void OnExportChildrenCheckClick(wxCommandEvent& event);
    void OnOKButtonClick(wxCommandEvent& event);
    void ShowGroupState(int group);
    void ApplyColorTheme();

    uint64_t m_selectedLayers = ~uint64_t(0);
    bool m_printMode = false;
    bool m_exportChildren = true;
    AppColorTheme m_colorTheme;
    wxCheckBox* m_enableBoxes[5] = {};
    wxCheckBox* m_memberBoxes[37] = {};
    wxCheckBox* m_childrenBox = nullptr;

    wxDECLARE_EVENT_TABLE();
};
