#pragma once
// The property panel of shapes (item kind 20): name, and the sections "Outline" (colour, size,
// opacity), "Texture" (texture, colour, angle, scale, opacity, blend) and "Solid Fill" (colour,
// opacity), of which at least one stays on. A section whose show value differs across the
// selection shows unchecked (never the third state); its first click switches it on for all.
// Range messages are the "Invalid Value" box; the angle loads with two decimals and leaves
// with its degree sign.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/annotation/ShapeProperties.h"

class CTexturePickerDlg;

class CShapePropPanel : public TPropPanel<CShapePropPanel, CShapeProperties>
{
public:
    CShapePropPanel();

    // Loads every control from the record by its flag bits.
    void UpdatePanel() { m_core.Display(); }
    // The record's main flag word stands for no value and its assignment leaves it alone: the
    // panel keeps its own.
    unsigned long long KeptFlags(const CShapeProperties&, bool) const { return m_properties.m_flags; }

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CShapePropPanel);
};
