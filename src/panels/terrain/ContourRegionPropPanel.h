#pragma once
// The property panel of contour regions (item kind 29): name, Outline, Texture, the panel's own
// Contours section (type, number of levels, spacing, opacity, the soft edge between the bands,
// one shade and one line colour per level shown one level at a time, and the contour lines'
// style and size), Solid Fill and Soft Edge. The Contours section has no header box; which of
// its controls are enabled follows the stored contour type. Every section may be off.
#include <vector>

#include "panels/common/PropPanel.h"
#include "panels/common/PanelSections.h"
#include "properties/overland/ContourRegionProperties.h"

class CLineStyleCombo;
class wxCheckBox;
class wxChoice;

class CContourRegionPropPanel : public TPropPanel<CContourRegionPropPanel, CContourRegionProperties>
{
public:
    // The Level choice offers at most this many levels.
    static constexpr int kMaxLevels = 10;

    CContourRegionPropPanel();

    void UpdateProperties();
    unsigned long long KeptFlags(const CContourRegionProperties& record, bool toolDefaults) const;
    // After the guarded copy of a record handed in: the values the display reads whatever their
    // bits (the contour type and whether the line takes the shade colour, which enable the
    // Contours rows, and the level count, which fills the Level choice) taken from it, flag
    // words unchanged, so that a mixed selection shows those of its merged record and not those
    // left by the selection before.
    void TakeValuesReadWithoutBits(const CContourRegionProperties& record);
    // Brings the Level choice into step with the record's level count (clamped to 1 to 10):
    // refilled only when its count differs, keeping the chosen level where it still exists.
    void SetSectionColorSelectChoice();

    CTexturePickerDlg* GetTexturePicker() const { return m_texture.picker; }
    int GetSelectedLevel() const { return m_selectedLevel; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    void BuildContours(wxSizer* top);
    // The Contours controls that follow the stored type (and, for the line colour, whether the
    // line takes the shade colour); value controls stay disabled while locked.
    void EnableByType();
    // The two colour buttons show the selected level's colours.
    void ShowLevelColours();
    // Stores a colour picked for the selected level, growing a list shorter than that level.
    void StoreLevelColour(bool shade, Gdiplus::Color colour);
    void OnLevelChosen(wxCommandEvent& event);
    void OnProgressive(wxCommandEvent& event);

    panel::OutlineSection m_outline;
    panel::TextureSection m_texture;
    panel::SolidFillSection m_fill;
    panel::SoftEdgeSection m_softEdge;
    wxCollapsibleSleak* m_contours = nullptr;
    wxChoice* m_levelChoice = nullptr;
    wxColourPickerInvalidCtrl* m_shadeColour = nullptr;
    wxColourPickerInvalidCtrl* m_lineColour = nullptr;
    wxCheckBox* m_contourSoftEdge = nullptr;
    wxCheckBox* m_useShade = nullptr;
    wxCheckBox* m_progFade = nullptr;
    wxCheckBox* m_progDash = nullptr;
    CLineStyleCombo* m_lineStyle = nullptr;
    std::vector<wxWindow*> m_shadeControls;        // "Shade" label and colour
    std::vector<wxWindow*> m_lineControls;         // "Line" label and colour
    std::vector<wxWindow*> m_lineOptionControls;   // style and size with labels, both progressive boxes
    int m_selectedLevel = 0;

    wxDECLARE_DYNAMIC_CLASS(CContourRegionPropPanel);
};
