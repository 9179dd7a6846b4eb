#pragma once
// TODO: stand-in for the map view, which replaces it in the document templates: it only shows
// its document in a child frame of the main frame and keeps the one landmass pointer the view
// keeps across commands, so that a reload of the document variables can reset it.
#include <wx/docview.h>
#include "app/VizOdirazaDoc.h"

class CLandmassItem;

class CMapViewStandIn : public wxView, public CDocVarsReloadListener
{
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC*) override {}
    bool OnClose(bool deleteWindow) override;
    void OnDocVarsReloaded() override { m_lastFeatureLandmass = nullptr; }

    // The landmass the last feature went to, where the search for the next one starts.
    CLandmassItem* m_lastFeatureLandmass = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CMapViewStandIn);
};
