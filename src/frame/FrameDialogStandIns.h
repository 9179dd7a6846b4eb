#pragma once
// TODO: stand-ins for the application dialogs that later work builds in src/dialogs (the update
// check, the art manager, the advanced settings, the size settings, the
// keyboard shortcuts and the about box). Each keeps the setters and getters the main frame uses
// and OK and Cancel buttons. Replace each by the real dialog and delete it here. The question
// dialog is the real one, included for the callers that still reach it through this header.
#include <vector>
#include <wx/dialog.h>
#include "archive/AdvancedSettings.h"
#include "archive/AppSettings.h"
#include "archive/VersionInformation.h"
#include "dialogs/QuestionDlg.h"

class wxStaticText;

// The art folders left out of the artwork libraries.
class CArtManagerDlg : public wxDialog
{
public:
    CArtManagerDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                   const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 450),
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetExcludedFolders(std::vector<wxString> folders) { m_excluded = std::move(folders); }
    std::vector<wxString> GetExcludedFolders() const { return m_excluded; }

private:
    std::vector<wxString> m_excluded;
};

class CAdvancedSettingsDlg : public wxDialog
{
public:
    CAdvancedSettingsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                         long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetAdvancedSettings(const CAdvancedSettings& settings) { m_settings = settings; }
    CAdvancedSettings GetAdvancedSettings() const { return m_settings; }

private:
    CAdvancedSettings m_settings;
};

// The three interface sizes, chosen from their lists.
class CSizeSettingsDlg : public wxDialog
{
public:
    CSizeSettingsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetUISizes(UISize menuTool, UISize feature, UISize preset)
    {
        m_menuTool = menuTool;
        m_feature = feature;
        m_preset = preset;
    }
    UISize GetMenuToolUISize() const { return m_menuTool; }
    UISize GetFeatureUISize() const { return m_feature; }
    UISize GetPresetUISize() const { return m_preset; }

private:
    UISize m_menuTool = UI_SIZE_SMALL;
    UISize m_feature = UI_SIZE_MEDIUM;
    UISize m_preset = UI_SIZE_LARGE;
};

// The keyboard shortcuts, listed.
class CKBShortcutsDlg : public wxDialog
{
public:
    CKBShortcutsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
};
