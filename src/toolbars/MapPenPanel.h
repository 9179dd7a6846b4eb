#pragma once
// CMapPenPanel: the row of fractal pen settings inside the drawing tools' bars: a pen preview,
// "Factor", "Tension" (typed as a whole percentage), "Amplitude" with "Auto", and "Auto Segment".
// It edits the fractal fields of its own copy of the tool's record and posts a heap copy of the
// whole record to its parent bar with its own window id on every accepted edit; the bar takes
// the fractal fields from the copy and frees it. Typing takes a value at once only when it is in
// range and new; leaving a field puts an out-of-range value back into range without a message.
#include <optional>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class CPenPreviewStatic;
class wxCheckBox;
class wxComboSlider;

class CMapPenPanel : public wxPanel
{
public:
    // The controls, left to right; each has the window id kFirstId + its index.
    enum Control : int {
        PREVIEW, SEPARATOR_1, FACTOR_LABEL, FACTOR, SEPARATOR_2, TENSION_LABEL, TENSION, SEPARATOR_3,
        AMPLITUDE_LABEL, AMPLITUDE, AUTO_AMPLITUDE, SEPARATOR_4, AUTO_SEGMENT, CONTROL_COUNT
    };
    static constexpr int kFirstId = 11900;
    static constexpr int kAmplitudeLow = 1;
    static constexpr int kAmplitudeHigh = 400;

    // Which controls a draw mode and pen show; each group names a label with its field, or a
    // pair of separators.
    struct Visibility {
        bool preview, factor, tension, amplitude, autoAmplitude, autoSegment, separators12, separators34;
        bool operator==(const Visibility&) const = default;
    };
    // The controls shown for the record's draw mode and pen; none where they keep what they show.
    static std::optional<Visibility> VisibilityFor(int drawMode, int penType);

    CMapPenPanel();
    CMapPenPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Replaces the whole record and shows it.
    void SetToolBar(CToolSettings settings);
    // Record to controls: the preview, the texts (set as if typed), the checks, what is shown.
    void UpdateToolBar();
    // Posts a heap copy of the record to the parent; nothing without a parent.
    void SendSettingsUpdate();
    // Dark (1) or the default colours for the panel and every child; not stored.
    void SetAppColorTheme(AppColorTheme theme);

    const CToolSettings& GetToolSettings() const { return m_settings; }
    int GetMaximumFactor() const { return m_maxFactor; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }

private:
    wxComboSlider* Field(Control control) const;
    wxCheckBox* Check(Control control) const;
    CPenPreviewStatic* Preview() const;
    void ShowPreview();

    void OnFractalFactorValueUpdated(wxCommandEvent& event);
    void OnFractalTensionValueUpdated(wxCommandEvent& event);
    void OnFractalAmpValueUpdated(wxCommandEvent& event);
    void OnAutoampClick(wxCommandEvent& event);
    void OnAutosegmentClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    CToolSettings m_settings;
    int m_maxFactor = 8;
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_DYNAMIC_CLASS(CMapPenPanel);
    wxDECLARE_EVENT_TABLE();
};
