/*
 * Configures the shared shape-area bar for plots and keeps the plot record it edits through
 * Settings().
 */
#include "toolbars/city/PlotToolbar.h"

#include "frame/SettingsChangeEvent.h"

namespace {

CShapeAreaToolbar::Variant PlotVariant()
{
    // Options not set here keep the defaults of Variant.
    CShapeAreaToolbar::Variant variant;
    variant.check = CShapeAreaToolbar::CHECK_FOLLOWING;
    variant.freehandPen = CShapeAreaToolbar::KEPT_OR_LINE;
    return variant;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CPlotToolbar, wxPanel);

CPlotToolbar::CPlotToolbar() : CShapeAreaToolbar(127, TOOL_PLOT, "Plot Toolbar", PlotVariant()) {}

CPlotToolbar::CPlotToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CPlotToolbar()
{
    // Runs after the delegated constructor, so the variant and m_settings are ready.
    CreateBar(parent, id, pos, size, style);
}

void CPlotToolbar::SetToolBar(const CPlotToolSettings& settings, double resolution, double worldUnitValue,
                              double mapUnit)
{
    // The record precedes the map values, so TakeMapValues finds it current.
    m_settings = settings;
    TakeMapValues(resolution, worldUnitValue, mapUnit);
}

void CPlotToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}
