/*
 * Ties an item kind to its preset file: it finds the extension, builds the path, reads or writes
 * the kind's record as XML, and compares a record with a loaded preset. The extension table
 * decides which kinds can be saved, since path building and saving both stop when the lookup gives
 * an empty string. Loading, record access and comparison instead go through VisitKindRecord with
 * m_itemType, so the kind must be set before any of them. Saving needs no CPreset: it serializes
 * the caller's record straight into the archive.
 */
#include "archive/settings/Preset.h"

#include <type_traits>
#include <wx/intl.h>

#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"
#include "archive/files/KindRecord.h"
#include "archive/files/XMLArchive.h"

namespace {

// One table row. A kind without a row gets an empty extension, so GetPresetFilePath and SavePreset
// refuse it.
struct PresetExtension
{
    ItemType type;
    const char* extension;
};

// The preset file extension of every kind that has presets. The legend's begins ".vlt".
constexpr PresetExtension kPresetExtensions[] = {
    {ITEM_CANVAS, ".vttcn"},         {ITEM_LANDMASS, ".vttlm"},      {ITEM_REGION, ".vttrg"},
    {ITEM_BOUNDARY, ".vttbo"},       {ITEM_WATER, ".vttlk"},         {ITEM_RIVER, ".vttrv"},
    {ITEM_ROAD, ".vttrd"},           {ITEM_TRAVEL_ROUTE, ".vttsr"},  {ITEM_CORRIDOR, ".vttcr"},
    {ITEM_CLOSED_AREA, ".vttrm"},    {ITEM_CAVE, ".vttcv"},          {ITEM_POOL, ".vttpl"},
    {ITEM_WALL, ".vttwl"},           {ITEM_STRUCTURE, ".vttsu"},     {ITEM_STAIRS, ".vttst"},
    {ITEM_DOOR_WINDOW, ".vttdw"},    {ITEM_PATH, ".vttpt"},          {ITEM_STREAM, ".vttsm"},
    {ITEM_ZONE, ".vttzn"},           {ITEM_SHAPE, ".vttsh"},         {ITEM_RAILROAD, ".vttrr"},
    {ITEM_LINE, ".vttln"},           {ITEM_PLOT, ".vttpo"},          {ITEM_BUILDING, ".vttbd"},
    {ITEM_CITY_WALL, ".vttcw"},      {ITEM_WALL_TOWER, ".vttwt"},    {ITEM_BRIDGE, ".vttbr"},
    {ITEM_LIGHT_SOURCE, ".vttls"},   {ITEM_CONTOUR_REGION, ".vttct"}, {ITEM_WINDROSE, ".vttwr"},
    {ITEM_LEGEND, ".vltlg"},         {ITEM_LABEL, ".vttlb"},
};

// The kinds whose records carry the unstored uniform-size flag that a preset comparison ignores.
template <class R>
constexpr bool kIgnoresUniformSize = std::is_same_v<R, CRiverProperties> || std::is_same_v<R, CRoadProperties>
    || std::is_same_v<R, CCorridorProperties> || std::is_same_v<R, CWallProperties>
    || std::is_same_v<R, CPathProperties> || std::is_same_v<R, CStreamProperties>
    || std::is_same_v<R, CCityWallProperties> || std::is_same_v<R, CBridgeProperties>;

}  // namespace

wxString GetPresetExtensionFromItemType(ItemType type, bool pattern)
{
    wxString extension;
    for (const PresetExtension& entry : kPresetExtensions) {
        if (entry.type == type) {
            // The first matching row wins; ITEM_ROAD gives ".vttrd", or "*.vttrd" as a pattern.
            extension = entry.extension;
            break;
        }
    }
    return pattern ? wxS("*") + extension : extension;
}

void CPreset::LoadPreset(const wxString& filePath, const wxString& themeName, const wxString& presetName,
                         const wxString& fileName, ItemType type)
{
    m_filePath = filePath;
    m_themeName = themeName;
    m_presetName = presetName;
    m_fileName = fileName;
    // Must be set before SerializeXML, which picks the record to fill by this kind.
    m_itemType = type;
    SerializeXML(filePath);
}

void CPreset::SerializeXML(const wxString& path)
{
    CXMLArchive ar(path, {wxString::Format(_("The preset file \"%s\" could not be read."), path),
                          _("The settings it could not give keep their defaults, and the file is left as it is.")});
    // The archive sets the direction: the same Serialize call reads here and writes in SavePreset.
    VisitKindRecord(*this, m_itemType, [&](CItemProperties& record) { record.Serialize(ar); });
    ar.Close();
}

CItemProperties* CPreset::GetProperties()
{
    // Stays null when the kind has no record to visit. Otherwise it points into this preset, so
    // callers must not delete it.
    CItemProperties* record = nullptr;
    VisitKindRecord(*this, m_itemType, [&](CItemProperties& r) { record = &r; });
    return record;
}

const CItemProperties* CPreset::GetProperties() const
{
    // The cast is sound because the other overload only looks the record up and changes nothing.
    return const_cast<CPreset*>(this)->GetProperties();
}

bool CPreset::IsPresetEqual(const CItemProperties* record) const
{
    if (record == nullptr || record->GetItemType() != m_itemType)
        return false;
    bool equal = false;
    // The generic lambda receives the concrete record type, which the comparison and the
    // compile-time choices below depend on.
    VisitKindRecord(*this, m_itemType, [&](const auto& mine) {
        using Record = std::decay_t<decltype(mine)>;
        // The kind number alone does not prove the class; a record of another class leaves the
        // result false.
        const Record* given = dynamic_cast<const Record*>(record);
        if (given == nullptr)
            return;
        // A canvas record is compared as it stands. The other branch is discarded at compile time,
        // so this type needs no m_name.
        if constexpr (std::is_same_v<Record, CCanvasProperties>) {
            equal = mine == *given;
        } else {
            // the name (and the uniform-size flag) never make a record differ from a preset
            Record copy(*given);
            copy.m_name = mine.m_name;
            if constexpr (kIgnoresUniformSize<Record>)
                copy.m_uniformSize = mine.m_uniformSize;
            equal = mine == copy;
        }
    });
    return equal;
}

bool GetPresetFilePath(ItemType type, const wxString& themeName, const wxString& presetName, wxString& path,
                       wxString* reason)
{
    const wxString extension = GetPresetExtensionFromItemType(type, false);
    if (extension.empty()) {
        if (reason)
            *reason = _("This kind of item has no presets.");
        return false;
    }
    // The theme name is checked first, and a refusal skips the preset check. The path is left
    // untouched on every failure.
    if (!IsValidUserFileName(themeName, reason) || !IsValidUserFileName(presetName, reason))
        return false;
    // No separator is added after the themes folder, so GetVLTFolder must supply it. A landmass
    // preset "Coast" in theme "Old" ends in "Old/Coast.vttlm".
    path = GetVLTFolder(VLT_FOLDER_THEMES) + themeName + wxS("/") + presetName + extension;
    return true;
}

void SavePreset(ItemType type, CItemProperties* record)
{
    // A record of another kind would be written under this kind's extension and misread later.
    const wxString extension = GetPresetExtensionFromItemType(type, false);
    if (record == nullptr || extension.empty() || record->GetItemType() != type)
        return;

    wxString themeName;
    wxString presetName;
    if (!AppServices().AskPresetName(type, extension, themeName, presetName))
        return;

    wxString path;
    wxString reason;
    // Runs before the archive is opened, so a refused name creates no file.
    if (!GetPresetFilePath(type, themeName, presetName, path, &reason)) {
        AppServices().ShowMessage(_("The preset could not be saved.") + wxS("\n\n") + reason);
        return;
    }

    CXMLArchive ar(path, VLT_FILE_XML, true);
    record->Serialize(ar);
    // A file that could not be written has been reported by the archive; nothing is announced.
    if (!ar.Close())
        return;
    // Posted only after Close has succeeded, so whoever handles it can expect a finished file.
    AppServices().PostPresetSaved(type, themeName, presetName);
}
