#pragma once
// A preset: one item kind's property record saved under a name, as one XML file in a theme
// folder ("<themes folder><theme>/<preset name><extension of the kind>"). The file holds only the
// record's own property group; the preset and theme names come from the file's place and the
// kind from its extension.
#include <wx/string.h>

#include "archive/files/ItemType.h"
#include "archive/files/KindRecord.h"

class CItemProperties;

class CPreset : public CKindRecords
{
public:
    // Item type 0, empty strings, every record at its defaults.
    CPreset() = default;
    // Deep copies: the item type, the four strings and every record by its own copy.
    CPreset(const CPreset&) = default;
    CPreset& operator=(const CPreset&) = default;
    ~CPreset() = default;

    // Stores the five values, then reads the record of the kind from the file at filePath. A file
    // that cannot be read is reported by the archive; the preset keeps its names and kind.
    void LoadPreset(const wxString& filePath, const wxString& themeName, const wxString& presetName,
                    const wxString& fileName, ItemType type);
    // Reads the record of the preset's kind from the XML file at the path (nothing for a kind
    // without presets). It only reads.
    void SerializeXML(const wxString& path);

    // The record of the preset's kind, valid as long as the preset; null for a kind without
    // presets (a new preset included).
    CItemProperties* GetProperties();
    const CItemProperties* GetProperties() const;

    // Whether the record describes the same settings as the preset: same kind, and equal once
    // the preset's name (and, for river, road, corridor, wall, path, stream, city wall and
    // bridge, its uniform-size flag) is given to a copy of the record.
    bool IsPresetEqual(const CItemProperties* record) const;

    ItemType GetItemType() const { return m_itemType; }
    const wxString& GetFilePath() const { return m_filePath; }
    const wxString& GetThemeName() const { return m_themeName; }
    const wxString& GetPresetName() const { return m_presetName; }
    const wxString& GetFileName() const { return m_fileName; }

    ItemType m_itemType = ITEM_NONE;
    wxString m_filePath;    // full path of the file
    wxString m_themeName;   // name of the theme folder that holds it
    wxString m_presetName;  // file name without extension, shown to the user
    wxString m_fileName;    // file name with extension
    // The record of the preset's kind is among the CKindRecords.
};

// The preset file extension of a kind (".vttlm" for a landmass, ".vltlg" for a legend, ...);
// with `pattern` a file pattern ("*" followed by the extension). A kind without presets gives
// the empty string, or "*" alone as a pattern.
wxString GetPresetExtensionFromItemType(ItemType type, bool pattern);

// The full path of a preset: themes folder, theme name, "/", preset name, the kind's extension.
// The theme and preset names were typed by the user: both go through IsValidUserFileName, so the
// path never leaves its theme folder. Gives false (with the user's sentence in `reason`) for a
// refused name or a kind without presets.
bool GetPresetFilePath(ItemType type, const wxString& themeName, const wxString& presetName, wxString& path,
                       wxString* reason = nullptr);

// Lets the user save the record as a preset of the kind: asks for the theme and preset names
// (the save-preset dialog, which asks before overwriting), checks them, writes the file and then
// tells the main frame ("UWM_PRESET_SAVED"). Cancelling writes and posts nothing; a refused name
// or a file that cannot be written is told to the user and posts nothing.
void SavePreset(ItemType type, CItemProperties* record);
