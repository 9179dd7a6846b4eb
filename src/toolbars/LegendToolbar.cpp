/*
 * Adapts the shape-area bar to the legend tool: the base class is given the id base, tool and
 * name, works on the record through Settings(), and posts through the SendSettingsUpdate()
 * override here.
 */
#include "toolbars/LegendToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLegendToolbar, wxPanel);

CLegendToolbar::CLegendToolbar() : CShapeAreaToolbar(175, TOOL_LEGEND, "Legend Toolbar") {}

CLegendToolbar::CLegendToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CLegendToolbar()
{
    Create(parent, id, pos, size, style);
}

bool CLegendToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateBar(parent, id, pos, size, style);
}

void CLegendToolbar::SetToolBar(const CLegendToolSettings& settings, double resolution, double worldUnitValue, double mapUnit)
{
    // Stored first, since the reload of the controls shows this record.
    m_settings = settings;
    TakeMapValues(resolution, worldUnitValue, mapUnit);
}

void CLegendToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}
