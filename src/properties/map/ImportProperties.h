#pragma once
// One path found in an imported SVG file or shapefile, with the item kind chosen for it; handed
// from the import dialogs to the view, which creates an item from every record marked for
// import. Not stored; copied memberwise.
#include <wx/string.h>

#include "archive/files/ItemType.h"

class CImportProperties {
public:
    CImportProperties() = default;
    ~CImportProperties() = default;

    wxString m_name;  // the path's name in the imported file
    ItemType m_itemType = ITEM_LANDMASS;
    bool m_closed = false;  // the imported path is a closed figure
    bool m_import = true;  // the view creates an item from this path
};
