/*
 * Gives a placeholder bar a window with its name as the only label, and keeps the values and look
 * settings handed to it. A load ends in Took, which counts it and fits the bar.
 */
#include "toolbars/ToolbarStandIns.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
std::function<void(const wxString&)> g_lookWatcher;
}


void CToolbarStandIn::WatchLooksForTesting(std::function<void(const wxString& barName)> watcher)
{
    g_lookWatcher = std::move(watcher);
}

bool CToolbarStandIn::CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Create was given the fixed name "panel", so the bar's own name is set after it.
    SetName(m_barName);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    m_label = new wxStaticText(this, wxID_STATIC, m_barName);
    sizer->Add(m_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sizer->Fit(this);
    return true;
}

void CToolbarStandIn::TakeMapValues(double resolution, double worldUnitValue, double mapUnit)
{
    m_resolution = resolution;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
}

void CToolbarStandIn::Took()
{
    ++m_loads;
    Layout();
    Fit();
}

void CToolbarStandIn::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CToolbarStandIn::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CToolbarStandIn::SetSizedBitmaps()
{
    if (g_lookWatcher)
        g_lookWatcher(m_barName);
}
