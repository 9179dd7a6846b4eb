#pragma once
// The layers window's fixed words as translated for one operation (private to its sources).
#include <wx/string.h>

#include "windows/LayersWnd.h"

struct CLayersWnd::Labels {
    static constexpr int kKinds = 38;

    Labels();
    // "Grid", "Projection", "Shorelines" or "Border" for root kinds 1-4 (4 for any other).
    const wxString& OverlayLabel(int root) const;

    wxString canvas, grid, projection, shorelines, border, invalid;
    wxString rows[kBranchCount];
    int rowOfKind[kKinds];   // the first row of a kind, -1 for none
};
