/*
 * Builds, resets, compares and stores the property records that make up a theme, and creates the
 * folder for a new one. LoadFromThemeFolder starts with SetDefaults, then has ListPresetFiles look
 * for a preset of one kind after another and copies what it finds into the matching record.
 * VisitKindRecord turns a kind number into the typed record, which is how the loops reach records
 * of different classes. SetDefaults, Serialize and operator== name records one by one, so a new
 * kind needs an entry in each that should cover it.
 */
#include "archive/settings/Theme.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <vector>
#include <wx/filefn.h>
#include <wx/intl.h>

#include "archive/AppServices.h"
#include "archive/settings/Defaults.h"
#include "archive/GlobalFunctions.h"
#include "archive/files/KindRecord.h"
#include "archive/settings/Preset.h"
#include "archive/files/XMLArchive.h"
#include "properties/PropertyArchive.h"

namespace {

// Gives the path as bytes in the file system's encoding. A failed conversion can leave no data,
// and std::string must not be built from a null pointer, so the result is then empty.
std::string NativeName(const wxString& path)
{
    const wxCharBuffer buf = path.fn_str();
    return buf.data() ? std::string(buf.data(), buf.length()) : std::string();
}

// The names of the plain files directly in the folder whose names end in the extension, sorted
// by character code. Hidden files (leading ".") and symbolic links are not listed; a folder that
// cannot be read lists nothing.
std::vector<wxString> ListPresetFiles(const wxString& folder, const wxString& extension)
{
    std::vector<wxString> names;
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code the constructor does not throw: a folder that cannot be opened sets ec
    // and the loop runs zero times.
    fs::directory_iterator it(fs::path(NativeName(folder)), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A separate code per entry, because an error in ec would end the loop; a failed type
        // query skips just this entry.
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != fs::file_type::regular || typeError)
            continue;
        const std::string native = it->path().filename().string();
        const wxString name(native.c_str(), *wxConvFileName);
        // The length test asks for at least one character before the extension, so the name
        // LoadFromThemeFolder cuts out of it is not empty.
        if (name.empty() || name[0] == '.' || name.length() <= extension.length() || !name.EndsWith(extension))
            continue;
        names.push_back(name);
    }
    // Directory iteration has no set order; sorting makes the choice of the first file repeatable.
    // By character code "Zinc" comes before "ash", as Z is 90 and a is 97.
    std::sort(names.begin(), names.end(),
              [](const wxString& a, const wxString& b) { return a.ToStdWstring() < b.ToStdWstring(); });
    return names;
}

}  // namespace

CTheme::CTheme() = default;

// The result stays null when the visitor has no record for the kind. The pointer must not outlive
// this theme, and writing through it changes the theme.
CItemProperties* CTheme::GetItemThemeProperty(ItemType type)
{
    CItemProperties* record = nullptr;
    VisitKindRecord(*this, type, [&](CItemProperties& r) { record = &r; });
    return record;
}

void CTheme::SetDefaults()
{
    const CDefaults d;
    m_name.clear();

    m_canvas.m_image.Set(d.canvasImageShow, d.canvasImageAutoFit, d.imageName, d.imageExt, d.canvasImageScale,
        d.canvasImageOpacity, d.canvasImageXOffset, d.canvasImageYOffset);
    m_canvas.m_texture.Set(d.canvasTextureShow, d.canvasTextureScale, d.canvasTextureOpacity, d.canvasTextureName,
        d.canvasTextureCategory, d.canvasTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_canvas.m_fill.Set(d.canvasFillShow, d.canvasFillOpacity, d.canvasFillColor, OUTLINE_STYLE_SOLID);

    // each record gets its own copy of the defaults
    m_shorelineOptions.SetOptions(d);
    m_label.SetProperties(d);
    m_shape.SetProperties(d);
    m_lightSource.SetProperties(d);
    m_line.SetProperties(d);
    m_windrose.SetProperties(d);
    m_legend.SetProperties(d);
    m_landmass.SetProperties(d);
    m_region.SetProperties(d);
    m_contourRegion.SetProperties(d);
    m_boundary.SetProperties(d);
    m_lake.SetProperties(d);
    m_river.SetProperties(d);
    m_road.SetProperties(d);
    m_searoute.SetProperties(d);
    m_railroad.SetProperties(d);
    m_corridor.SetProperties(d);
    m_room.SetProperties(d);
    m_cave.SetProperties(d);
    m_wall.SetProperties(d);
    m_structure.SetProperties(d);
    m_zone.SetProperties(d);
    m_path.SetProperties(d);
    m_stream.SetProperties(d);
    m_stairs.SetProperties(d);
    m_pool.SetProperties(d);
    m_doorWin.SetProperties(d);
    m_plot.SetProperties(d);
    m_building.SetProperties(d);
    m_cityWall.SetProperties(d);
    m_wallTower.SetProperties(d);
    m_bridge.SetProperties(d);

    // Some records keep their name through SetProperties(CDefaults) (line, label, city wall, wall
    // tower); a reset theme must not carry the name a preset gave before, so every record takes
    // the name text its kind starts with.
    for (int k = ITEM_CANVAS; k <= ITEM_LABEL; ++k) {
        VisitKindRecord(*this, static_cast<ItemType>(k), [](auto& record) {
            using Record = std::decay_t<decltype(record)>;
            // A default-constructed record of the same class supplies the starting name. This has
            // to come after the SetProperties calls, so that the result does not depend on what
            // they did with the name.
            record.m_name.Set(Record().m_name.GetName());
        });
    }
}

void CTheme::LoadFromThemeFolder(const wxString& folderPath, const wxString& themeName)
{
    // Resetting first keeps values of a theme loaded earlier out of kinds that have no preset
    // here. The name is set afterwards because SetDefaults empties it.
    SetDefaults();
    m_name = themeName;

    wxString folder = folderPath;
    if (!folder.empty() && !folder.EndsWith("/"))
        folder += "/";

    for (int k = ITEM_CANVAS; k <= ITEM_LABEL; ++k) {
        const ItemType type = static_cast<ItemType>(k);
        // The guideline kind has no preset: its pattern "*" would take any file for one.
        const wxString extension = GetPresetExtensionFromItemType(type, false);
        if (extension.empty())
            continue;
        const std::vector<wxString> files = ListPresetFiles(folder, extension);
        if (files.empty())
            continue;
        const wxString& fileName = files.front();
        CPreset preset;
        preset.LoadPreset(folder + fileName, themeName, fileName.Left(fileName.length() - extension.length()),
                          fileName, type);
        // the record's own copy from a record of its kind (the guarded copy)
        VisitKindRecord(*this, type, [&](auto& record) { record.SetProperties(preset.GetProperties()); });
    }
}

// One run of calls serves storing and loading, so a changed order here changes both at once, while
// files already stored keep the order they were written in.
void CTheme::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor)
{
    m_shorelineOptions.SetImageList(m_textureImageList);
    ar.StartThemeGroup();

    ArchiveString(ar, XMLAttributeVLT::Text, m_name, 0);
    m_mapProperties.Serialize(ar);
    m_shorelineOptions.m_edge.Serialize(ar, fileVersionMajor, fileVersionMinor);
    m_canvas.Serialize(ar);
    m_landmass.Serialize(ar);
    m_region.Serialize(ar);
    m_boundary.Serialize(ar);
    m_lake.Serialize(ar);
    m_river.Serialize(ar);
    m_road.Serialize(ar);
    m_label.Serialize(ar);
    m_searoute.Serialize(ar);
    m_corridor.Serialize(ar);
    m_room.Serialize(ar);
    m_cave.Serialize(ar);
    m_wall.Serialize(ar);
    m_structure.Serialize(ar);
    m_stairs.Serialize(ar);
    m_pool.Serialize(ar);
    m_doorWin.Serialize(ar);
    m_zone.Serialize(ar);
    m_path.Serialize(ar);
    m_stream.Serialize(ar);
    m_railroad.Serialize(ar);
    m_shape.Serialize(ar);
    m_line.Serialize(ar);

    // Older files end before these records; they then keep the values they had.
    const bool storing = ar.IsStoring();
    // Storing writes these records whatever version is passed. On loading, 0.21 reads none of the
    // three, 0.23 reads the light source and contour region but not the wind rose, and 1.0 reads
    // them all through its major number.
    if (storing || fileVersionMajor > 0 || fileVersionMinor >= 22) {
        m_lightSource.Serialize(ar);
        m_contourRegion.Serialize(ar);
    }
    if (storing || fileVersionMajor > 0 || fileVersionMinor >= 24)
        m_windrose.Serialize(ar);
    // The legend and the city records (plot, building, city wall, wall tower, bridge) are not
    // part of the stored theme.

    ar.EndPropertyGroup();
}

bool CTheme::operator==(const CTheme& other) const
{
    // Legend and city records count here although Serialize skips them, so a theme read back can
    // compare unequal to the one that was stored.
    return m_canvas.m_image == other.m_canvas.m_image && m_canvas.m_texture == other.m_canvas.m_texture
        && m_canvas.m_fill == other.m_canvas.m_fill && m_shorelineOptions.m_edge == other.m_shorelineOptions.m_edge
        && m_landmass == other.m_landmass && m_region == other.m_region && m_contourRegion == other.m_contourRegion
        && m_boundary == other.m_boundary && m_lake == other.m_lake && m_river == other.m_river
        && m_road == other.m_road && m_searoute == other.m_searoute && m_label == other.m_label
        && m_corridor == other.m_corridor && m_room == other.m_room && m_cave == other.m_cave
        && m_wall == other.m_wall && m_structure == other.m_structure && m_zone == other.m_zone
        && m_path == other.m_path && m_stream == other.m_stream && m_stairs == other.m_stairs
        && m_pool == other.m_pool && m_doorWin == other.m_doorWin && m_railroad == other.m_railroad
        && m_shape == other.m_shape && m_lightSource == other.m_lightSource && m_line == other.m_line
        && m_windrose == other.m_windrose && m_legend == other.m_legend && m_plot == other.m_plot
        && m_building == other.m_building && m_cityWall == other.m_cityWall && m_wallTower == other.m_wallTower
        && m_bridge == other.m_bridge;
}

bool CreateThemeFolder(const wxString& themeName)
{
    wxString reason;
    if (!IsValidUserFileName(themeName, &reason)) {
        AppServices().ShowMessage(reason);
        return false;
    }
    const wxString folder = GetVLTFolder(VLT_FOLDER_THEMES) + themeName;
    const std::string native = NativeName(folder);
    auto cannotCreate = [&folder](const std::error_code& ec) {
        wxString message = wxString::Format(_("The theme folder \"%s\" could not be created."), folder);
        if (ec)
            message << wxS("\n\n") << wxString(ec.message());
        AppServices().ShowMessage(message);
        return false;
    };
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(native, ec);
    // The type is tested before ec because a missing path may set ec as well, and that is the
    // wanted case. Links are not followed, so a dangling link or a plain file of this name also
    // counts as taken.
    if (status.type() != std::filesystem::file_type::not_found) {
        if (ec)
            return cannotCreate(ec);
        AppServices().ShowMessage(_("A Theme with this name already exists. Please choose a different name."));
        return false;
    }
    // create_directory also returns false, with no error, when the folder has appeared since the
    // test above. It makes one level only, so the themes folder must already exist.
    if (!std::filesystem::create_directory(native, ec) || ec)
        return cannotCreate(ec);
    return true;
}
