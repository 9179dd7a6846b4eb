#pragma once
// Edits a copy of the advanced preferences: undo depth, scroll rate and arrow speed in slider
// fields, the point-reduction range typed or stepped, the auto-save interval picked from a list
// and its folder. An edit is taken as soon as it is in range; a field left with a number outside
// its range gets the nearest bound, with a message.
#include <wx/dialog.h>
#include "archive/settings/AdvancedSettings.h"
#include "archive/settings/AppSettings.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboSlider;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxFocusEvent;
class wxInitDialogEvent;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

class CAdvancedSettingsDlg : public wxDialog
{
public:
    CAdvancedSettingsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CAdvancedSettingsDlg() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    void SetAdvSettings(CAdvancedSettings settings) { m_settings = std::move(settings); }
    CAdvancedSettings GetAdvSettings() const { return m_settings; }

    enum {
        ID_UNDO_REDO = 9000,
        ID_CENTER_ZOOM = 9001,
        ID_SCROLL_RATE = 9002,
        ID_ARROW_SPEED = 9003,
        ID_FEATURE_ROTATION = 9004,
        ID_REDUCE_POINTS = 9005,
        ID_REDUCE_SPIN = 9006,
        ID_AUTOSAVE_TIME = 9007,
        ID_SAVE_FOLDER = 9008,
        ID_SAVE_DEFAULT = 9009,
        ID_OK = 9010,
        ID_CANCEL = 9011
    };

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAutosaveChoiceSelected(wxCommandEvent& event);
    void OnUndoredoTextUpdated(wxCommandEvent& event);
    void OnScrollrateTextUpdated(wxCommandEvent& event);
    void OnArrowspeedTextUpdated(wxCommandEvent& event);
    void OnReducePointsTextUpdated(wxCommandEvent& event);
    void OnReducePointsSpinUpdated(wxSpinEvent& event);
    void OnSavefeattoolrotCheckboxClick(wxCommandEvent& event);
    void OnCenterzoomCheckboxClick(wxCommandEvent& event);
    void OnSavefolderBrowsectrlDirPickerChanged(wxFileDirPickerEvent& event);
    void OnSaveDefaultCheckboxClick(wxCommandEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);
    void OnCancelButtonClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // The range check of the field with the id, once the user has left it.
    void CheckLeftField(int id);

    CAdvancedSettings m_settings;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    bool m_initialised = false;
    // The left button is held down on Cancel (its press came before the focus moved there).
    bool m_pressOnCancel = false;
    wxComboSlider* m_undoRedo = nullptr;
    wxCheckBox* m_centerZoom = nullptr;
    wxComboSlider* m_scrollRate = nullptr;
    wxComboSlider* m_arrowSpeed = nullptr;
    wxCheckBox* m_featureRotation = nullptr;
    wxTextCtrl* m_reducePoints = nullptr;
    wxSpinButton* m_reduceSpin = nullptr;
    wxChoice* m_autoSaveTime = nullptr;
    wxDirPickerCtrl* m_saveFolder = nullptr;
    wxCheckBox* m_saveDefault = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CAdvancedSettingsDlg);
    wxDECLARE_EVENT_TABLE();
    CAdvancedSettingsDlg() = default;
};
