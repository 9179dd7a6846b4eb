/*
 * Ties the shared shape-area bar to the Shape tool's own record, which callers load and the bar
 * posts back.
 */
#include "toolbars/ShapeToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapeToolbar, wxPanel);

// Block 145 makes control k's id 145 × 100 + k, so PEN_CHOICE (10) is 14510.
CShapeToolbar::CShapeToolbar() : CShapeAreaToolbar(145, TOOL_SHAPE, "Shape Toolbar") {}

CShapeToolbar::CShapeToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CShapeToolbar()
{
    Create(parent, id, pos, size, style);
}

bool CShapeToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateBar(parent, id, pos, size, style);
}

void CShapeToolbar::SetToolBar(const CShapeToolSettings& settings, double resolution, double worldUnitValue, double mapUnit)
{
    // Must come first: TakeMapValues reloads the controls from this record through Settings().
    m_settings = settings;
    TakeMapValues(resolution, worldUnitValue, mapUnit);
}

void CShapeToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}
