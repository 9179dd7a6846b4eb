#pragma once
// The property panel of wind roses (item kind 30): the name, then "Options" (how far the lines
// reach, the custom length, the number of line levels and the sweep), "Lines" (the line of one
// level at a time, chosen under "Level"), and the "Inner Circle" and "Outer Circle", each
// switched on by its header. Built whole by its constructor. The name, the line reach and every
// value taken when a field is left go out at once; typing, colours, styles, the levels and the
// circle headers wait for the pause.
#include <vector>

#include "panels/annotation/AnnotationPanelTable.h"
#include "panels/common/PropPanel.h"
#include "properties/annotation/WindroseProperties.h"

class CLineStyleCombo;
class wxChoice;
class wxCollapsibleSleak;
class wxColourPickerInvalidCtrl;
class wxComboSlider;

class CWindrosePropPanel : public TPropPanel<CWindrosePropPanel, CWindroseProperties>
{
public:
    // The "Level" entries, one per line level.
    static constexpr const char* kLevelNames[CWindroseProperties::LEVEL_COUNT] = {"Cardinal", "Ordinal",
                                                                                  "Secondary", "Tertiary"};

    // For the toolkit's creation by name only: makes no window.
    CWindrosePropPanel();
    CWindrosePropPanel(wxWindow* parent, wxWindowID id = AnnotationPanel("CWindrosePropPanel").windowId,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL);

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

    // Loads every control from the record by its flag bits; "Line Length" shows for the custom
    // reach only, and "Options" is refitted when that changes.
    void UpdatePanel();
    // Refills "Level" when the number of levels changed (the chosen level falling back to the
    // entry before the last when it is gone) and selects the chosen level.
    void UpdateLinesLevelOptions();
    unsigned long long KeptFlags(const CWindroseProperties& record, bool) const { return record.m_flags; }
    // Takes a differing record and reloads, locks when asked or changed; always true, so the
    // properties window refits after every call.
    bool SetProperties(CWindroseProperties record, std::vector<int>* indices, bool locked);

    // The level whose line "Lines" shows and edits: 0 "Cardinal" to 3 "Tertiary".
    int m_lineLevel = 0;

private:
    void OnLinereachChoiceSelected(wxCommandEvent& event);
    void OnLinelevelChoiceSelected(wxCommandEvent& event);
    // "Lines" shows the chosen level's line as stored, whatever its bits.
    void ShowChosenLevelLine();
    // The "Options" section takes its new height after "Line Length" was shown or hidden.
    void RefitOptions();
    void ShowLineLength(bool shown);

    wxCollapsibleSleak* m_options = nullptr;
    wxChoice* m_lineReach = nullptr;
    wxWindow* m_lineLengthLabel = nullptr;
    wxComboSlider* m_lineLength = nullptr;
    wxChoice* m_lineLevelChoice = nullptr;
    wxColourPickerInvalidCtrl* m_linesColor = nullptr;
    CLineStyleCombo* m_linesStyle = nullptr;
    wxComboSlider* m_linesSize = nullptr;
    wxComboSlider* m_linesOpacity = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CWindrosePropPanel);
    wxDECLARE_EVENT_TABLE();
};
