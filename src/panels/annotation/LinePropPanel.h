#pragma once
// The property panel of lines (item kind 22): name, dash style (drawn samples), colour, size,
// opacity, and in the "Caps" box the cap size and the start and end caps. Built whole by its
// constructor. Its range message is the "Invalid Value" box; a cap size typed as the value it
// already has keeps its text.
#include <vector>

#include "panels/PropPanelTable.h"
#include "panels/common/PropPanel.h"
#include "properties/annotation/LineProperties.h"

class CLinePropPanel : public TPropPanel<CLinePropPanel, CLineProperties>
{
public:
    // For the toolkit's creation by name only: makes no window.
    CLinePropPanel();
    CLinePropPanel(wxWindow* parent, wxWindowID id = PropPanel("CLinePropPanel").windowId,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL);

    void UpdateProperties() { m_core.Display(); }
    // The panel keeps every bit of a record it loads.
    unsigned long long KeptFlags(const CLineProperties& record, bool) const { return record.m_flags; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    wxDECLARE_DYNAMIC_CLASS(CLinePropPanel);
};
