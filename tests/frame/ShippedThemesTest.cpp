// The themes, presets and templates that ship: written through the model by a disabled test (run
// it by hand with --gtest_also_run_disabled_tests --gtest_filter='*WriteShippedThemes' after a
// change to the record or template form), then found as a user finds them: every kind's presets
// palette lists each theme's presets, a theme chosen in the new-map dialog gives the map its
// records, and File > New From Template offers a template for each kind of map.
#include <algorithm>
#include <string>
#include <vector>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include "FrameDriving.h"
#include "VltPaths.h"
#include "archive/settings/Preset.h"
#include "archive/art/ShippedData.h"
#include "archive/settings/Template.h"
#include "archive/settings/Theme.h"
#include "archive/files/XMLArchive.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "view/VLTView.h"
#include "windows/PresetPaletteWnd.h"

using namespace Gdiplus;

namespace {

const wxString kShippedThemes = wxString(VLT_RESOURCES_DIR) + "/Themes/";
const wxString kShippedTemplates = wxString(VLT_RESOURCES_DIR) + "/Templates/";

// One look of a theme: a preset of that name for every kind, in the look's colours and texture.
struct Look {
    const char* name;
    Color fill;        // areas, lines and text
    Color ink;         // outlines
    Color water;       // the fill of water kinds
    const char* category;
    const char* texture;
};
struct ShippedTheme {
    const char* name;
    std::vector<Look> looks;
    bool seaCanvas;  // the canvas is the sea round the land
};

const std::vector<ShippedTheme>& Themes()
{
    static const std::vector<ShippedTheme> themes = {
        {"Overland",
         {{"Grassland", Color(255, 122, 160, 82), Color(255, 58, 74, 40), Color(255, 86, 140, 190), "Terrain",
           "Grass.png"},
          {"Sandy", Color(255, 214, 186, 128), Color(255, 120, 90, 50), Color(255, 70, 150, 170), "Terrain",
           "Sand.png"},
          {"Highland", Color(255, 150, 142, 130), Color(255, 70, 66, 60), Color(255, 74, 110, 150), "Terrain",
           "Rock.png"},
          {"Snowfield", Color(255, 232, 238, 244), Color(255, 96, 112, 130), Color(255, 140, 180, 214), "Terrain",
           "Snow.png"}},
         true},
        {"Dungeon",
         {{"Flagstone", Color(255, 176, 172, 164), Color(255, 40, 38, 36), Color(255, 60, 110, 140), "Floors",
           "Stone Floor.png"},
          {"Timber", Color(255, 168, 120, 74), Color(255, 64, 40, 22), Color(255, 50, 96, 120), "Floors",
           "Wooden Planks.png"},
          {"Rough Cobbles", Color(255, 140, 136, 128), Color(255, 30, 30, 30), Color(255, 44, 84, 110), "Floors",
           "Cobbles.png"}},
         false},
        {"City",
         {{"Tiled Roofs", Color(255, 178, 86, 60), Color(255, 70, 36, 24), Color(255, 84, 130, 170), "Roofs",
           "Roof Tiles.png"},
          {"Cobbled Streets", Color(255, 150, 144, 132), Color(255, 48, 46, 42), Color(255, 70, 120, 160), "Floors",
           "Cobbles.png"},
          {"Old Parchment", Color(255, 220, 200, 160), Color(255, 96, 70, 40), Color(255, 110, 150, 170), "Paper",
           "Parchment.png"}},
         false},
    };
    return themes;
}

// The template of each kind of map: its file, its theme and its size.
struct ShippedTemplate {
    const char* file;
    const char* theme;
    wxSize size;
};
const std::vector<ShippedTemplate>& Templates()
{
    static const std::vector<ShippedTemplate> templates = {
        {"Overland Map.vltt", "Overland", wxSize(1600, 1200)},
        {"Dungeon Map.vltt", "Dungeon", wxSize(1200, 1000)},
        {"City Map.vltt", "City", wxSize(1400, 1100)},
    };
    return templates;
}

// Every kind that has presets.
std::vector<ItemType> PresetKinds()
{
    std::vector<ItemType> kinds;
    for (int k = ITEM_CANVAS; k <= ITEM_LABEL; ++k)
        if (!GetPresetExtensionFromItemType(ItemType(k), false).empty())
            kinds.push_back(ItemType(k));
    return kinds;
}

bool IsWater(ItemType kind, bool seaCanvas)
{
    return (seaCanvas && kind == ITEM_CANVAS) || kind == ITEM_WATER || kind == ITEM_RIVER || kind == ITEM_POOL ||
           kind == ITEM_STREAM || kind == ITEM_TRAVEL_ROUTE;
}

// The record in the look: the colours on whatever the kind has of a fill, an outline, a line
// colour or a font, and the look's texture shown on its areas.
template <class Record> void ApplyLook(Record& r, const Look& look, ItemType kind, bool seaCanvas)
{
    const bool water = IsWater(kind, seaCanvas);
    const Color fill = water ? look.water : look.fill;
    if constexpr (requires { r.m_fill.SetColor(fill); })
        r.m_fill.SetColor(fill);
    if constexpr (requires { r.m_outline.SetColor(fill); })
        r.m_outline.SetColor(look.ink);
    if constexpr (requires { r.m_texture.SetTextureName(wxString()); }) {
        r.m_texture.SetCategoryName(water ? "Terrain" : look.category);
        r.m_texture.SetTextureName(water ? "Water.png" : look.texture);
        // rivers and streams keep their own colour: the texture would grey them to a road's look
        r.m_texture.SetShow(kind != ITEM_RIVER && kind != ITEM_STREAM);
    }
    if constexpr (requires { r.m_stepFill.SetColor(fill); })
        r.m_stepFill.SetColor(fill);
    if constexpr (requires { r.m_font.SetColor(fill); })
        r.m_font.SetColor(look.ink);
    if constexpr (requires { r.m_innerCircleLine.SetColor(fill); }) {
        r.m_innerCircleLine.SetColor(look.ink);
        r.m_outerCircleLine.SetColor(look.ink);
    }
    if constexpr (requires { r.m_color = fill; })
        r.m_color = kind == ITEM_LIGHT_SOURCE ? Color(255, 255, 214, 150) : look.ink;
}

// Every preset file of the theme folder, in the order the palette and the themes read them.
std::vector<wxString> PresetFiles(const wxString& folder, ItemType kind)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, GetPresetExtensionFromItemType(kind, true), wxDIR_FILES);
    std::vector<wxString> sorted(files.begin(), files.end());
    std::sort(sorted.begin(), sorted.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    return sorted;
}

// Chooses the entry of the new-map dialog's theme box as a user does, then answers OK.
void ChooseThemeAndAccept(wxDialog* dialog, const wxString& theme, int width, int height)
{
    dialog->CallAfter([dialog, theme] {
        auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(9023));
        if (choice == nullptr || choice->FindString(theme) == wxNOT_FOUND) {
            // the map is made all the same, with the theme the dialog shows
            ADD_FAILURE() << "the new-map dialog does not offer the theme " << theme.utf8_str();
            return;
        }
        choice->SetSelection(choice->FindString(theme));
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetEventObject(choice);
        chosen.SetInt(choice->GetSelection());
        choice->GetEventHandler()->ProcessEvent(chosen);
    });
    FillNewMapDialog(dialog, width, height);
}

} // namespace

// Writes the shipped themes (one folder of presets each) and the templates into resources/.
TEST(ShippedThemes, DISABLED_WriteShippedThemes)
{
    for (const ShippedTheme& theme : Themes()) {
        const wxString folder = kShippedThemes + theme.name;
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        for (ItemType kind : PresetKinds())
            for (const Look& look : theme.looks) {
                CPreset preset;
                preset.m_itemType = kind;
                VisitKindRecord(preset, kind, [&](auto& record) { ApplyLook(record, look, kind, theme.seaCanvas); });
                CXMLArchive ar(folder + "/" + look.name + GetPresetExtensionFromItemType(kind, false), VLT_FILE_XML,
                               true);
                ASSERT_TRUE(ar.IsOk());
                preset.GetProperties()->Serialize(ar);
                ASSERT_TRUE(ar.Close()) << look.name;
            }
    }
    wxFileName::Mkdir(kShippedTemplates, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const ShippedTemplate& t : Templates()) {
        CTemplate templ;
        templ.m_mapProperties.m_size = t.size;
        CGridOptions grid;
        grid.SetVariableGridOptions(t.size);
        templ.m_gridOptions.push_back(grid);
        templ.m_borderShown = true;
        templ.m_borderOptions.SetShowFrameImage(true);
        templ.m_borderOptions.SetFrameImageName("Classic Frame.png");
        templ.m_borderOptions.SetShowCornerImage(true);
        templ.m_borderOptions.SetCornerImageName("Classic Corner.png");
        templ.m_theme.LoadFromThemeFolder(kShippedThemes + t.theme, t.theme);
        templ.m_theme.m_mapProperties = templ.m_mapProperties;
        ASSERT_TRUE(SaveTemplateFile(templ, kShippedTemplates + t.file)) << t.file;
    }
}

// Every kind's presets palette lists the presets of each shipped theme, by name; its theme box
// offers the shipped themes.
TEST_F(MapFrameFixture, EveryKindsPresetsPaletteListsTheShippedThemesPresets)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    auto* themeBox = dynamic_cast<wxChoice*>(palette->FindWindow(CPresetPaletteWnd::kThemeChoiceId));
    ASSERT_NE(themeBox, nullptr);
    for (const ShippedTheme& theme : Themes()) {
        SCOPED_TRACE(theme.name);
        EXPECT_NE(themeBox->FindString(theme.name), wxNOT_FOUND);
        const std::vector<wxString>& names = palette->GetThemeNames();
        const auto at = std::find(names.begin(), names.end(), wxString(theme.name));
        ASSERT_NE(at, names.end());
        palette->SetTheme(theme.name);
        std::vector<std::string> expected;
        for (const Look& look : theme.looks)
            expected.push_back(look.name);
        std::sort(expected.begin(), expected.end());
        for (ItemType kind : PresetKinds()) {
            palette->SetItemType(kind);
            PumpFor(5);
            std::vector<std::string> listed;
            for (const CPreset& preset : palette->GetPresets(kind, int(at - names.begin()))) {
                listed.push_back(preset.GetPresetName().ToStdString());
                EXPECT_EQ(preset.GetItemType(), kind);
            }
            EXPECT_EQ(listed, expected) << "kind " << int(kind);
        }
    }
}

// A shipped theme chosen in File > New gives the new map that theme: each kind's record is the
// theme's first preset of the kind, and the canvas shows the theme's texture.
TEST_F(MapFrameFixture, AShippedThemeChosenForANewMapGivesItsRecords)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    for (const ShippedTheme& theme : Themes()) {
        SCOPED_TRACE(theme.name);
        {
            DialogScript script([&](wxDialog* dialog) {
                if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                    ChooseThemeAndAccept(dialog, theme.name, 700, 500);
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            const size_t open = manager->GetDocumentsVector().size();
            SendMenuCommand(frame, wxID_NEW);
            ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == open + 1; }));
            PumpFor(100);
        }
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        CTheme mapTheme = doc->GetMapTheme();
        EXPECT_EQ(mapTheme.GetName().ToStdString(), theme.name);
        const wxString folder = GetVLTFolder(VLT_FOLDER_THEMES) + theme.name;
        for (ItemType kind : PresetKinds()) {
            const std::vector<wxString> files = PresetFiles(folder, kind);
            ASSERT_EQ(files.size(), theme.looks.size()) << "kind " << int(kind);
            CPreset first;
            first.LoadPreset(files.front(), theme.name, wxFileName(files.front()).GetName(),
                             wxFileName(files.front()).GetFullName(), kind);
            EXPECT_TRUE(first.IsPresetEqual(mapTheme.GetItemThemeProperty(kind)))
                << "kind " << int(kind) << " is not " << files.front().utf8_str();
        }
        // the theme's canvas reaches the map: its texture, not the default's
        EXPECT_EQ(doc->DocVarsGetPointer()->m_canvas.GetProperties().m_texture.GetTextureName(),
                  mapTheme.m_canvas.m_texture.GetTextureName());
        EXPECT_NE(mapTheme.m_canvas.m_texture.GetTextureName(), CCanvasProperties().m_texture.GetTextureName());
        doc->Modify(false);
        manager->CloseDocuments(true);
        PumpFor(50);
    }
}

// File > New From Template opens the templates folder, which offers a template for each kind of
// map; each makes a map with its size, theme, grid and border.
TEST_F(MapFrameFixture, NewFromTemplateOffersATemplateForEachKindOfMap)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    for (const ShippedTemplate& t : Templates()) {
        SCOPED_TRACE(t.file);
        // (a file the dialog cannot find would leave it open)
        ASSERT_TRUE(wxFileExists(GetVLTFolder(VLT_FOLDER_TEMPLATES) + t.file));
        wxString folder;
        {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    folder = files->GetDirectory();
                    AcceptFile(files, GetVLTFolder(VLT_FOLDER_TEMPLATES) + t.file);
                    return int(wxID_NONE);
                }
                if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                    FillNewMapDialog(dialog, t.size.x, t.size.y);
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            const size_t open = manager->GetDocumentsVector().size();
            SendMenuCommand(frame, 8004);
            ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == open + 1; }));
            PumpFor(100);
        }
        EXPECT_EQ(wxFileName::DirName(folder).GetFullPath(),
                  wxFileName::DirName(GetVLTFolder(VLT_FOLDER_TEMPLATES)).GetFullPath());
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetMapTheme().GetName().ToStdString(), t.theme);
        EXPECT_EQ(doc->DocVarsGetPointer()->m_mapProperties.m_size, t.size);
        EXPECT_FALSE(doc->DocVarsGetPointer()->m_gridOptions.empty());
        EXPECT_TRUE(doc->m_bordersOverlay.GetVisible());
        EXPECT_TRUE(doc->DocVarsGetPointer()->m_borderOptions.GetShowFrameImage());
        doc->Modify(false);
        manager->CloseDocuments(true);
        PumpFor(50);
    }
}
