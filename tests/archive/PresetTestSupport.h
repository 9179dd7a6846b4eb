#pragma once
// Shared pieces of the preset and theme tests: a temporary data folder that the data paths point
// at (never the user's own folders), application services that answer the save-preset dialog as
// scripted and record what the model shows and posts, and file helpers.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <wx/string.h>

#include "ArchiveTestSupport.h"
#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"
#include "properties/ItemProperties.h"

class PresetRecordingServices : public ArchiveRecordingServices
{
public:
    struct Posted
    {
        ItemType type;
        wxString theme;
        wxString preset;
    };

    bool AskPresetName(ItemType type, const wxString& extension, wxString& themeName, wxString& presetName) override
    {
        ++asked;
        askedType = type;
        askedExtension = extension;
        if (!answerOk)
            return false;
        themeName = answerTheme;
        presetName = answerPreset;
        return true;
    }
    void PostPresetSaved(ItemType type, const wxString& themeName, const wxString& presetName) override
    {
        posted.push_back({type, themeName, presetName});
    }

    // the dialog's answer
    bool answerOk = true;
    wxString answerTheme = "My Theme";
    wxString answerPreset = "Untitled";

    int asked = 0;
    ItemType askedType = ITEM_NONE;
    wxString askedExtension;
    std::vector<Posted> posted;
};

// A temporary root holding "data/Themes/My Theme"; the data and user-data paths point into it
// for the life of the test and are restored afterwards.
class PresetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedData = GetDataPath();
        m_savedUserData = GetUserDataPath();
        SetDataPath(wxString::FromUTF8(m_root.Path("data")));
        SetUserDataPath(wxString::FromUTF8(m_root.Path("user")));
        std::filesystem::create_directories(ThemeDir("My Theme"));
    }
    void TearDown() override
    {
        SetDataPath(m_savedData);
        SetUserDataPath(m_savedUserData);
    }

    std::string ThemesDir() const { return m_root.Path("data/Themes"); }
    std::string ThemeDir(const std::string& theme) const { return ThemesDir() + "/" + theme; }
    std::string Root() const { return m_root.Dir(); }

    // Every file and folder below the temporary root, relative to it, sorted.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> entries;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_root.Dir()))
            entries.push_back(std::filesystem::relative(e.path(), m_root.Dir()).string());
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    PresetRecordingServices services;

private:
    ArchiveTempDir m_root;
    wxString m_savedData;
    wxString m_savedUserData;
};

// Writes a record as a preset file, as saving a preset does.
inline bool WritePresetFile(const std::string& path, CItemProperties& record)
{
    CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
    record.Serialize(ar);
    return ar.Close();
}
