#pragma once
// The property panel of travel routes (item kind 8): the line panel's twin with one cap, the end
// cap, beside the cap size in the "Caps" box. A new panel shows the default style and end cap;
// leaving a field stores an in-range value that differs, without a message.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/overland/SearouteProperties.h"

class CTravelroutePropPanel : public TPropPanel<CTravelroutePropPanel, CSearouteProperties>
{
public:
    CTravelroutePropPanel();

    void UpdateProperties() { m_core.Display(); }
    // The panel keeps every bit of a record it loads.
    unsigned long long KeptFlags(const CSearouteProperties& record, bool) const { return record.m_flags; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    wxDECLARE_DYNAMIC_CLASS(CTravelroutePropPanel);
};
