#include "archive/files/ColorPaletteFiles.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"

namespace {

const wxString kExtension = ".vtcps";

// The leading decimal integer of the count's text (blanks, a sign, digits), saturated to the int
// range; 0 without digits. A count beyond the range still reads every colour present.
int LeadingCount(const wxString& text)
{
    std::size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 32);
    if (negative)
        return 0;
    return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

} // namespace

wxString ColorPaletteFilePath(const wxString& name)
{
    wxString base = name;
    const int dot = base.Find('.', true);
    if (dot != wxNOT_FOUND && base.Mid(dot) == kExtension)
        base.Truncate(dot);
    return GetVLTFolder(VLT_FOLDER_COLOR_PALETTES) + base + kExtension;
}

wxString ColorPaletteNameFromPath(const wxString& path)
{
    const wxString file = wxFileName(path).GetFullName();
    const int dot = file.Find('.', true);
    return dot == wxNOT_FOUND ? file : file.Left(dot);
}

bool SaveColorPaletteFile(const wxString& name, const PaletteColors& colors)
{
    CXMLArchive archive(ColorPaletteFilePath(name), VLT_FILE_XML, true);
    archive.AddAttribute(XMLAttributeVLT::Size, static_cast<int>(colors.size()));
    for (const Gdiplus::Color& color : colors)
        archive.AddAttribute(XMLAttributeVLT::Color, color);
    return archive.Close();
}

std::optional<PaletteColors> ReadColorPaletteFile(const wxString& path)
{
    PaletteColors colors;
    CXMLArchive archive(path, {wxString::Format(_("The colour palette file \"%s\" could not be read."), path),
                               _("The palette is left out, and the file is left as it is.")});
    if (!archive.IsOk())
        return std::nullopt;
    wxString size;
    archive.LoadAttribute(XMLAttributeVLT::Size, size, 0);
    const int count = LeadingCount(size);
    for (int i = 0; i < count && !archive.IsExhausted(); ++i) {
        Gdiplus::Color color(0xFF000000);
        archive.LoadAttribute(XMLAttributeVLT::Color, color);
        colors.push_back(color);
    }
    archive.Close();
    return colors;
}

void LoadColorPaletteFiles(std::vector<PaletteColors>& palettes, std::vector<wxString>& names)
{
    namespace fs = std::filesystem;
    const wxString folder = GetVLTFolder(VLT_FOLDER_COLOR_PALETTES);
    std::vector<wxString> paths;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(folder.utf8_string()), error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        // a link is an entry of its own, whatever it points to; what it reaches is tested below
        std::error_code kind;
        const std::filesystem::file_status status = it->symlink_status(kind);
        if (file.empty() || file[0] == '.' || kind ||
            (status.type() != fs::file_type::regular && status.type() != fs::file_type::symlink))
            continue;
        paths.push_back(folder + wxString::FromUTF8(file));
    }
    std::sort(paths.begin(), paths.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    const wxString mine = folder + "My Palette" + kExtension;
    paths.erase(std::remove(paths.begin(), paths.end(), mine), paths.end());
    paths.insert(paths.begin(), mine);

    for (const wxString& path : paths) {
        // only a regular file is read (a link to a folder or a pipe is passed over)
        if (!wxFileExists(path))
            continue;
        // one that cannot be read is left out: the palette dialog writes every palette it holds,
        // and an empty one would take the place of what is left in the file
        std::optional<PaletteColors> colors = ReadColorPaletteFile(path);
        if (!colors)
            continue;
        names.push_back(ColorPaletteNameFromPath(path));
        palettes.push_back(std::move(*colors));
    }
}

bool DeleteColorPaletteFile(const wxString& name)
{
    const wxString path = ColorPaletteFilePath(name);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::path(path.utf8_string()), error)))
        return true;
    if (wxRemoveFile(path))
        return true;
    AppServices().ShowMessage(wxString::Format(_("The palette file \"%s\" could not be deleted."), path));
    return false;
}
