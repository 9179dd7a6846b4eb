#pragma once
// CTemplate: the set-up of a map without its items (map properties, grids, projection, border,
// shoreline rings, automatic-label options and theme), saved as a ".vltt" file in the templates
// folder and read back to start a new map. Lives for one save or one new-map command.
#include <vector>
#include <wx/string.h>
#include "archive/settings/Theme.h"
#include "items/landmass/ShorelineOptions.h"
#include "properties/map/AutoLabelOptions.h"
#include "properties/map/BorderOptions.h"
#include "properties/map/GridOptions.h"
#include "properties/map/MapProperties.h"
#include "properties/map/ProjectionOptions.h"

class CXMLArchive;

class CTemplate
{
public:
    // Every member at its defaults; no grids, no shoreline rings, projection and border hidden.
    CTemplate() = default;

    // Stores or loads, in this order: the map properties ("Map"); the grids in "Grid" (a
    // children count and each grid, from 0.27; exactly one grid and no count before); the
    // projection's shown flag ("Show") and options in "Projection"; the border's in "Border";
    // the shoreline rings' edges ("ShoreEdgeProp" each, after a children count from 0.27;
    // exactly one before); the automatic-label options; the theme. Loading appends to the grid
    // list (load into a fresh template) and replaces the shoreline list. A children count larger
    // than the data fails the archive and nothing of that list is read.
    void Serialize(CXMLArchive& ar);

    // Replace the lists by copies of the entries, in order (rings with their texture library).
    void SetGridArray(const std::vector<CGridOptions>& grids);
    void SetShorelineArray(const std::vector<CShorelineOptions>& rings);

    CMapProperties m_mapProperties;
    std::vector<CGridOptions> m_gridOptions;
    CProjectionOptions m_projectionOptions;
    CBorderOptions m_borderOptions;
    std::vector<CShorelineOptions> m_shorelineOptions;
    CAutoLabelOptions m_autoLabelOptions;
    CTheme m_theme;
    bool m_projectionShown = false;
    bool m_borderShown = false;
};

// Writes the template to the file (the XML form, unless the name ends in ".vlt"). A file that
// cannot be written is told to the user by the archive, and any file that was there is left as it
// was. True when the file was written.
bool SaveTemplateFile(CTemplate& templ, const wxString& path);
// Reads a template file, binary or XML as the file's content says, into the template (pass a
// fresh one). A file that cannot be read is told to the user. True when it was read whole.
bool LoadTemplateFile(CTemplate& templ, const wxString& path);
