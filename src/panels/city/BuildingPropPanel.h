#pragma once
// The property panel of buildings (item kind 24): name, light blocking, the courtyard's size, the
// roof, the outline, the outer texture (with an inner one under a "Mansard" roof) and the solid
// fill. The roof styles offered follow the kind of building edited; the four sections keep at
// least one of them on.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/city/BuildingProperties.h"

class CTexturePickerDlg;
class wxBitmapToggleButton;
class wxChoice;
class wxCollapsibleSleak;
class wxSizer;

class CBuildingPropPanel : public TPropPanel<CBuildingPropPanel, CBuildingProperties>
{
public:
    CBuildingPropPanel();

    void UpdateProperties(PropertyChangeSource source = PROPERTY_CHANGE_EDIT);
    unsigned long long KeptFlags(const CBuildingProperties& record, bool) const { return record.m_flags; }
    void LockProperties(bool locked);
    // The frame's preset, with a roof the building kind does not take turned into "Gable".
    void SetFromPreset(CBuildingProperties* preset, bool severalSelected);
    // The kind of building edited: its roof styles, "Wrap" (ellipses) and "Size" (courtyards).
    // With apply a stored roof the kind does not take is converted and sent, and the panel laid
    // out; without, only the preview shows the converted roof.
    void SetBuildingType(BuildingType kind, bool apply);

    CTexturePickerDlg* GetOuterTexturePicker() const { return m_outerTexturePicker; }
    CTexturePickerDlg* GetInnerTexturePicker() const { return m_innerTexturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

    int m_buildingType = BUILDING_TYPE_RECTANGLE;

private:
    // Shows the inner texture box for a "Mansard" roof, hides it otherwise.
    void ShowInner(bool show);
    // The texture section takes its new height (the inner box shown or hidden).
    void RelayoutTexture();

    CTexturePickerDlg* m_outerTexturePicker = nullptr;
    CTexturePickerDlg* m_innerTexturePicker = nullptr;
    wxBitmapToggleButton* m_lightToggle = nullptr;
    wxChoice* m_roofStyle = nullptr;
    wxWindow* m_wrap = nullptr;
    wxWindow* m_size = nullptr;
    wxWindow* m_sizeLabel = nullptr;
    wxCollapsibleSleak* m_texture = nullptr;
    wxWindow* m_innerBox = nullptr;
    wxSizer* m_innerSizer = nullptr;
    // the inner box's "Show" and every control it enables
    std::vector<wxWindow*> m_innerControls;

    wxDECLARE_DYNAMIC_CLASS(CBuildingPropPanel);
};
