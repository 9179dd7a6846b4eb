#pragma once
// A map theme: a named set of starting property records, one for every item kind that has a
// preset, plus the map's canvas look, map properties and shoreline edge. Documents, templates,
// dialogs and previews each own their copy. It is built from the factory defaults or from a
// theme folder (one preset file per kind) and is stored in map files and templates.
#include <wx/string.h>

#include "archive/files/ItemType.h"
#include "archive/files/KindRecord.h"
#include "items/landmass/ShorelineOptions.h"
#include "properties/map/MapProperties.h"

class CItemProperties;
class CTileImageList;
class CXMLArchive;

class CTheme : public CKindRecords
{
public:
    // Every record at its own defaults, an empty name, no texture library.
    CTheme();
    // Member-wise; the texture library pointer is shared, not the library.
    CTheme(const CTheme&) = default;
    CTheme& operator=(const CTheme&) = default;
    ~CTheme() = default;

    void SetTextureImageList(CTileImageList* imageList) { m_textureImageList = imageList; }
    CTileImageList* GetTextureImageList() const { return m_textureImageList; }

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

    // The theme's record of a kind, as a pointer into the theme; null for the guideline (31),
    // features, links, the tool kinds and anything without a record.
    CItemProperties* GetItemThemeProperty(ItemType type);

    // Factory defaults for the canvas, the shoreline edge and every record; the name emptied.
    // The map properties and the texture library pointer are left as they are.
    void SetDefaults();

    // Factory defaults, the given name, then each kind's record from the first (in plain
    // character-code order) preset file of the kind directly in the folder. Hidden files,
    // sub-folders and symbolic links are not looked at; a kind without a preset keeps its
    // default. The map properties, shoreline options and texture library are not taken from it.
    void LoadFromThemeFolder(const wxString& folderPath, const wxString& themeName);

    // Group "Theme": the name ("Text0"), the map properties, the shoreline edge, the canvas, then
    // the records of landmass, region, boundary, lake, river, road, label, travel route,
    // corridor, room, cave, wall, structure, stairs, pool, door or window, zone, path, stream,
    // railroad, shape, line, light source, contour region (both read from 0.22) and wind rose
    // (read from 0.24). The legend and the city records are not stored. major and minor are the
    // file version (as read when loading).
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    // The canvas image, texture and fill, the shoreline edge and every kind's record; not the
    // name, the map properties, the rest of the canvas record or the texture library pointer.
    bool operator==(const CTheme& other) const;
    bool operator!=(const CTheme& other) const { return !(*this == other); }

private:
    CTileImageList* m_textureImageList = nullptr;  // not owned
    wxString m_name;

public:
    // Besides one record per kind (CKindRecords):
    CMapProperties m_mapProperties;
    CShorelineOptions m_shorelineOptions;
};

// Creates the folder of a new theme under the themes data folder. The name is checked as every
// name typed by the user (IsValidUserFileName); a refused name, an existing theme or a folder
// that cannot be created is told to the user and gives false, leaving nothing behind.
bool CreateThemeFolder(const wxString& themeName);
