/*
 * Copies shipped entries into the data folders where no entry of that name exists, so the user's
 * own files are not overwritten. The data path must be set first, as the targets come from
 * GetVLTFolder.
 */
#include "archive/ShippedData.h"
#include <filesystem>
#include <system_error>
#include "archive/GlobalFunctions.h"

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const wxString& text) { return fs::path(std::string(text.utf8_str())); }

} // namespace

int SeedDataFolders(const wxString& shippedRoot)
{
    if (shippedRoot.empty())
        return 0;
    int copied = 0;
    for (int i = VLT_FOLDER_FEATURES; i <= VLT_FOLDER_COLOR_PALETTES; ++i) {
        const auto folder = static_cast<VLTFolders>(i);
        if (folder == VLT_FOLDER_FEATURE_LISTS)
            continue;
        // GetVLTFolder ends in "/": its last named component is the folder's name
        const fs::path target = ToPath(GetVLTFolder(folder)).parent_path();
        const fs::path source = ToPath(shippedRoot) / target.filename();
        std::error_code ec;
        // When both paths are the same folder there is nothing to seed. A missing target makes
        // equivalent return false, so copying goes ahead.
        if (!fs::is_directory(source, ec) || fs::equivalent(source, target, ec))
            continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
            const fs::path name = entry.path().filename();
            if (name.string().front() == '.' || fs::exists(target / name, ec))
                continue;
            fs::create_directories(target, ec);
            // A failed copy is not counted and the loop goes on. A folder copied with all its
            // contents counts as one.
            std::error_code copyError;
            fs::copy(entry.path(), target / name, fs::copy_options::recursive, copyError);
            if (!copyError)
                ++copied;
        }
    }
    return copied;
}
