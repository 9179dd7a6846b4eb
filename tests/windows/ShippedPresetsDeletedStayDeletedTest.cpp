// Presets and themes that ship with the program are installed into the data folder at every
// start. What the user deleted in the presets palette must stay deleted at the next start, while
// a preset the program ships anew still arrives.
#include <filesystem>
#include "PresetPaletteTestSupport.h"
#include "archive/art/ShippedData.h"

namespace fs = std::filesystem;

TEST_F(PresetPaletteFixture, ShippedPresetsTheUserDeletedDoNotComeBackAtTheNextStart)
{
    // the shipped resources: two themes of region presets
    WritePreset("Alpha", "Bog", ITEM_REGION);
    WritePreset("Alpha", "Fen", ITEM_REGION);
    WritePreset("Beta", "Moor", ITEM_REGION);
    const fs::path shipped = m_root / "shipped";
    fs::create_directories(shipped);
    fs::copy(m_root / "Themes", shipped / "Themes", fs::copy_options::recursive);
    const wxString resources = wxString::FromUTF8(shipped.string());
    const wxString data = GetDataPath();
    InstallShippedData(resources, data);   // the first start

    MakePalette();
    m_palette->SetItemType(ITEM_REGION, nullptr, nullptr);
    m_palette->SetTheme("Beta");
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickControl(Button(CPresetPaletteWnd::kDeleteThemeId));
    }
    ASSERT_FALSE(fs::exists(ThemeDir("Beta")));
    m_palette->SetTheme("Alpha");
    ASSERT_EQ(Texts(AllList()), (std::vector<wxString> {"Bog", "Fen"}));
    ClickEntry(AllList(), 0);
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickControl(Button(CPresetPaletteWnd::kDeleteId));
    }
    ASSERT_FALSE(fs::exists(ThemeDir("Alpha") / "Bog.vttrg"));

    // the next start, with one preset the program ships anew
    {
        std::error_code ignored;
        fs::create_directories(shipped / "Themes" / "Alpha");
        fs::copy_file(ThemeDir("Alpha") / "Fen.vttrg", shipped / "Themes" / "Alpha" / "Marsh.vttrg", ignored);
    }
    InstallShippedData(resources, data);
    m_palette->ReLoadAllPresets();
    m_palette->SetItemType(0, nullptr, nullptr);
    m_palette->SetItemType(ITEM_REGION, nullptr, nullptr);
    m_palette->SetTheme("Alpha");
    EXPECT_EQ(m_palette->GetThemeNames(), (std::vector<wxString> {"Alpha"})) << "a deleted theme came back";
    EXPECT_EQ(Texts(AllList()), (std::vector<wxString> {"Fen", "Marsh"})) << "a deleted preset came back";
}
