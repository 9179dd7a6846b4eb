#pragma once
// The property panel of plots (item kind 23): name, outline, texture and solid fill. The three
// sections keep at least one of them on.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/city/PlotProperties.h"

class CTexturePickerDlg;

class CPlotPropPanel : public TPropPanel<CPlotPropPanel, CPlotProperties>
{
public:
    CPlotPropPanel();

    void UpdateProperties(PropertyChangeSource source = PROPERTY_CHANGE_EDIT);
    unsigned long long KeptFlags(const CPlotProperties& record, bool) const { return record.m_flags; }

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CPlotPropPanel);
};
