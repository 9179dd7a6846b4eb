#pragma once
// The two smallest settings bars, one row each: "Pen" with a pen choice and a pen preview, then
// "Merge" (and, on the travel route bar, "Following"). They have no button images and no pen or
// shape panel. The travel route bar offers Bezier curve, Line and Freehand; the bridge bar only
// Line. Every change posts the bar's whole record to the main frame.
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/BridgeToolSettings.h"
#include "items/toolsettings/RouteToolSettings.h"

class CPenPreviewStatic;
class wxCheckBox;
class wxChoice;

class CPenRowToolbar : public wxPanel
{
public:
    // The children in creation order; the bridge bar has no "Following".
    enum Control : int { PEN_LABEL, PEN_CHOICE, PEN_PREVIEW, SEPARATOR, MERGE, FOLLOWING, CONTROL_COUNT };

    // Creates the panel (no extra style, the toolkit's panel name) and its row, and fits it.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    // Shows the record in the controls. Posts nothing.
    virtual void UpdateToolBar() = 0;
    virtual void SendSettingsUpdate() = 0;
    void SetAppColorTheme(AppColorTheme theme);

    // Null until Create, and for a control the bar does not have.
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    wxChoice* GetPenChoice() const;
    CPenPreviewStatic* GetPenPreview() const;

protected:
    CPenRowToolbar(const char* name, int firstId, bool following)
        : m_name(name), m_firstId(firstId), m_following(following)
    {
    }
    virtual CToolSettings& Settings() = 0;
    // The choice's entries, appended after every control exists.
    virtual void AppendPenEntries(wxChoice* choice) = 0;
    virtual void OnPenTypeComboSelected(wxCommandEvent& event) = 0;
    void SetChecks();

private:
    void OnMergeCheckClick(wxCommandEvent& event);
    void OnFollowingCheckClick(wxCommandEvent& event);

    const char* m_name;
    int m_firstId;
    bool m_following;
    wxWindow* m_controls[CONTROL_COUNT] = {};
};

// The travel route bar: pens 1, 3 and 4 by entry; the preview hides for freehand.
class CSearouteToolbar : public CPenRowToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CSearouteToolbar);

public:
    static constexpr int kSettingsCode = 8;
    static constexpr int kWindowId = 14299;

    CSearouteToolbar() : CPenRowToolbar("Travel Route Toolbar", kWindowId + 1, true) {}
    CSearouteToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : CSearouteToolbar()
    {
        Create(parent, id, pos, size, style);
    }

    // Copies the record and shows it; nothing is sent back.
    void SetToolBar(const CSearouteToolSettings& settings);
    const CSearouteToolSettings& GetToolSettings() const { return m_settings; }
    void UpdateToolBar() override;
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }
    void AppendPenEntries(wxChoice* choice) override;
    void OnPenTypeComboSelected(wxCommandEvent& event) override;

private:
    CSearouteToolSettings m_settings;
};

// The bridge bar: always "Line"; a pick writes the line pen whatever the record held.
class CBridgeToolbar : public CPenRowToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CBridgeToolbar);

public:
    static constexpr int kSettingsCode = 27;
    static constexpr int kWindowId = 9399;

    CBridgeToolbar() : CPenRowToolbar("Bridge Toolbar", kWindowId + 1, false) {}
    CBridgeToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : CBridgeToolbar()
    {
        Create(parent, id, pos, size, style);
    }

    // Copies the record and shows it; nothing is sent back.
    void SetToolBar(const CBridgeToolSettings& settings);
    const CBridgeToolSettings& GetToolSettings() const { return m_settings; }
    void UpdateToolBar() override;
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }
    void AppendPenEntries(wxChoice* choice) override;
    void OnPenTypeComboSelected(wxCommandEvent& event) override;

private:
    CBridgeToolSettings m_settings;
};
