/*
 * Stores and loads the overlays' options through one archive, with the same function serving both
 * directions. Each overlay opens its own group, passes its fields through and closes the group, so
 * the order of calls here is the stored order.
 */
#include "app/DocOverlays.h"

#include "archive/XMLArchive.h"

void CDocGridOverlay::Serialize(CXMLArchive& ar, int major, int minor)
{
    ar.StartGridOverlayGroup();
    // Versions after 0.26 hold a counted list of grids: 0.27 and 1.0 come this way, 0.26 takes the
    // single-grid branch.
    if (major != 0 || minor > 26) {
        if (ar.IsStoring()) {
            ar.AddChildrenCount(static_cast<int>(grids.size()));
            for (CGridOptions& grid : grids)
                grid.Serialize(ar, major, minor);
        } else {
            int count = 0;
            ar.LoadChildrenCount(count);
            grids.clear();
            // The count is only an upper limit: a failed or exhausted archive ends the loop early.
            for (int i = 0; i < count && ar.IsOk() && !ar.IsExhausted(); ++i) {
                grids.emplace_back();
                grids.back().Serialize(ar, major, minor);
            }
        }
    } else {
        // older files hold one grid
        if (grids.empty())
            grids.emplace_back();
        grids.front().Serialize(ar, 0, minor);
    }
    ar.EndPropertyGroup();
}

void CDocProjectionOverlay::Serialize(CXMLArchive& ar, int major, int minor)
{
    ar.StartProjectionOverlayGroup();
    if (ar.IsStoring())
        ar.AddAttribute(XMLAttributeVLT::Show, visible);
    else
        ar.LoadAttribute(XMLAttributeVLT::Show, visible);
    options.Serialize(ar, major, minor);
    ar.EndPropertyGroup();
}

void CDocBordersOverlay::Serialize(CXMLArchive& ar, int major, int minor)
{
    ar.StartBorderOverlayGroup();
    // The options come before the visible flag here, the reverse of the projection overlay.
    options.Serialize(ar, major, minor);
    if (ar.IsStoring())
        ar.AddAttribute(XMLAttributeVLT::Show, visible);
    else
        ar.LoadAttribute(XMLAttributeVLT::Show, visible);
    ar.EndPropertyGroup();
}
