#pragma once
// The property panel of labels (item kind 33): the label's opacity, then the sections "Format"
// (font, size, style, alignment and, for path labels, the position along the path), "Font Fill",
// "Outline" and "Stroke" (one of these three always stays on) and, for point labels only,
// "Background" with its own outline. Typed numbers wait for the pause in typing; the font size,
// the lists, toggles, colours and headers send at once. A preset replaces the record as it is,
// name and flags included.
#include <wx/bitmap.h>

#include "panels/annotation/AnnotationPanelTable.h"
#include "panels/common/PropPanel.h"
#include "properties/PropertyEnums.h"
#include "properties/annotation/LabelProperties.h"

class wxBitmapToggleButton;
class wxCheckBox;
class wxCollapsibleSleak;
class wxComboBox;
class wxFontChoice;
class wxInitDialogEvent;

class CLabelPropPanel : public TPropPanel<CLabelPropPanel, CLabelProperties>
{
public:
    // The nine toggles' images, in the order of their members (no size variants).
    static constexpr const char* kToggleImages[9] = {"bold",           "italic",         "underline",
                                                     "justify-left",   "justify-center", "justify-right",
                                                     "TPAbove copy",   "TPOver",         "TPBelow"};

    CLabelPropPanel();

    bool Create(wxWindow* parent, wxWindowID id = AnnotationPanel("CLabelPropPanel").windowId,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL);
    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

    // Loads every control from the record; the label type decides "Position" and "Background".
    void UpdatePanel();
    unsigned long long KeptFlags(const CLabelProperties& record, bool) const { return record.m_flags; }
    // Stores the type; reloads unless locked.
    void SetLabelType(LabelType type);
    // Unless locked: the preset taken as it is (its flags and name bit too), sent at once as a
    // preset, the controls reloaded.
    void SetFromPreset(CItemProperties* preset);

    // The look: the temperature also reaches the colour buttons; both reload the images.
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    // The nine toggle images from the temperature's folder, then "Save" by the interface size (a
    // size outside 0-2 keeps the Save image it had).
    void SetSizedBitmaps();
    // Normal images placed left and their greyed forms for the disabled state.
    void SetBitmapsToButtons();

    LabelType m_labelType = LABEL_TYPE_POINT;
    // Bold, italic, underline, justify left, center and right, above, over and below the path.
    wxBitmap m_toggleBitmaps[9];

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnFontChoiceSelected(wxCommandEvent& event);
    void OnFontSizeChoiceSelected(wxCommandEvent& event);
    void OnFontSizeChoiceUpdated(wxCommandEvent& event);
    void OnLabelboldButtonClick(wxCommandEvent& event);
    void OnLabelitalicButtonClick(wxCommandEvent& event);
    void OnLabelundrlineButtonClick(wxCommandEvent& event);
    void OnLabelaleftButtonClick(wxCommandEvent& event);
    void OnLabelacenterButtonClick(wxCommandEvent& event);
    void OnLabelarightButtonClick(wxCommandEvent& event);
    void OnLabelpaboveButtonClick(wxCommandEvent& event);
    void OnLabelpcenterButtonClick(wxCommandEvent& event);
    void OnLabelpbelowButtonClick(wxCommandEvent& event);

    // An exclusive group of three: a pressed toggle stores its index and releases the others; a
    // released one is pressed again and the record goes out unchanged. Sent at once either way.
    void ExclusiveToggle(wxBitmapToggleButton* const (&group)[3], int index, void (*store)(CLabelProperties&, int));
    // The "Show" box of the background outline by its flag (undetermined while labels differ).
    void ShowBackgroundOutlineBox();
    // Toggles in the order Align Left .. Below Path, then Bold, Italic, Underline, with their images.
    template <class F>
    void ForEachToggleImage(F f);

    wxFontChoice* m_font = nullptr;
    wxComboBox* m_fontSize = nullptr;
    wxBitmapToggleButton* m_style[3] = {};
    wxBitmapToggleButton* m_alignment[3] = {};
    wxBitmapToggleButton* m_position[3] = {};
    wxWindow* m_positionLabel = nullptr;
    wxCollapsibleSleak* m_background = nullptr;
    wxCheckBox* m_backgroundOutlineShow = nullptr;
    // Set while the panel writes the font size itself.
    bool m_writingSize = false;

    wxDECLARE_DYNAMIC_CLASS(CLabelPropPanel);
    wxDECLARE_EVENT_TABLE();
};
