// The zone panel in the frame's properties window, driven on a map with zones: the region
// panel's twin with its own kind, an outline up to 30 px, the line style selected before any
// record, and presets saved as zone presets.
#include <wx/filename.h>

#include "TerrainPanelDriving.h"
#include "archive/AppServices.h"
#include "archive/settings/Preset.h"

using namespace Gdiplus;

namespace {

enum : int {
    ID_SAVE = 16100,
    ID_OUTLINE = 16103,
    ID_OUTLINE_STYLE = 16105,
    ID_OUTLINE_SIZE = 16106,
    ID_TEXTURE = 16108,
    ID_FILL = 16116,
};

class ZonePanelTest : public TerrainPanelFixture<CZonePropPanel>
{
protected:
    CZoneItem* AddZone(float y)
    {
        CZoneItem* zone = AddItem(y);
        zone->properties = CZoneProperties();
        zone->properties.m_outline.SetShow(true);
        return zone;
    }
};

TEST_F(ZonePanelTest, TheOutlineTakesUpTo30PxAndSendsKind19)
{
    CZoneItem* zone = AddZone(100);
    const struct {
        const char* typed;
        bool message;
        const char* shown;
        int stored;
    } cases[] = {
        {"30", false, "30 px", 30},
        {"12", false, "12 px", 12},   // a region refuses it
        {"31", true, "30 px", 30},
        {"0", true, "1 px", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        zone->properties.m_outline.SetSize(2);
        Select({zone});
        records.clear();
        codes.clear();
        MessageBoxes boxes;
        TypeInto(Field(ID_OUTLINE_SIZE), c.typed);
        user::Tab();
        if (c.message) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], RangeMessage("1 px and 30 px"));
            EXPECT_EQ(boxes.captions[0], "Veltrana");
            EXPECT_EQ(records.size(), 1u) << "corrected at once";
        } else {
            EXPECT_TRUE(boxes.messages.empty());
            EXPECT_TRUE(records.empty());
            FireTimer();
        }
        EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), c.shown);
        EXPECT_EQ(zone->properties.m_outline.GetSize(), c.stored);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0], 19);
    }

    // a preset goes out as 19 with bit 30
    records.clear();
    codes.clear();
    CZoneProperties preset;
    preset.m_fill.SetOpacity(61);
    properties->SetFromPreset(&preset, ITEM_ZONE, false);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], 1 << 30 | 19);
    EXPECT_EQ(zone->properties.m_fill.GetOpacity(), 61);

    // the last of Outline, Texture and Solid Fill stays on
    zone->properties.m_outline.SetShow(true);   // the preset's default switched it off
    Select({zone});
    ASSERT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNCHECKED);
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNCHECKED);
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(zone->properties.m_outline.GetShow());
    EXPECT_FALSE(zone->properties.m_fill.GetShow());
}

TEST_F(ZonePanelTest, TheStyleIsSelectedBeforeAnyRecordAndBlankForDifferingStyles)
{
    // a panel as the window builds it, with a record whose style is not the first
    auto* fresh = new CZonePropPanel();
    fresh->m_properties.m_outline.SetStyle(OUTLINE_STYLE_DASH_DOT);
    std::vector<CPreviewImageList*> previews;
    fresh->SetImageLists(&previews, frame->GetTextureImageList());
    ASSERT_TRUE(fresh->Create(frame, 16099));
    fresh->Hide();
    auto* style = dynamic_cast<CLineStyleCombo*>(fresh->FindWindow(ID_OUTLINE_STYLE));
    ASSERT_NE(style, nullptr);
    EXPECT_FALSE(style->HasNoSelection());
    EXPECT_EQ(style->GetSelection(), int(OUTLINE_STYLE_DASH_DOT));
    fresh->Destroy();
    // the window's own zone panel shows the default "_______"
    EXPECT_EQ(Style(ID_OUTLINE_STYLE)->GetSelection(), 0);
    EXPECT_FALSE(Style(ID_OUTLINE_STYLE)->HasNoSelection());

    CZoneItem* first = AddZone(100);
    CZoneItem* second = AddZone(300);
    first->properties.m_outline.SetStyle(OUTLINE_STYLE_DOT);
    second->properties.m_outline.SetStyle(OUTLINE_STYLE_DASH);
    Select({first, second});
    EXPECT_TRUE(Style(ID_OUTLINE_STYLE)->HasNoSelection());
    Pick(ID_OUTLINE_STYLE, 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(first->properties.m_outline.GetStyle(), OUTLINE_STYLE_DASH);
    EXPECT_EQ(second->properties.m_outline.GetStyle(), OUTLINE_STYLE_DASH);
}

// The save-preset dialog answered with a theme and a name; what is posted afterwards recorded.
class SavingServices : public CAppServices
{
public:
    bool AskPresetName(ItemType type, const wxString&, wxString& themeName, wxString& presetName) override
    {
        asked.push_back(type);
        themeName = "Mine";
        presetName = "Glade";
        return true;
    }
    void PostPresetSaved(ItemType type, const wxString&, const wxString&) override { saved.push_back(type); }
    std::vector<ItemType> asked;
    std::vector<ItemType> saved;
};

TEST_F(ZonePanelTest, SavePresetSavesAZonePreset)
{
    CZoneItem* zone = AddZone(100);
    zone->properties.m_fill.SetOpacity(42);
    Select({zone});
    wxString file;
    ASSERT_TRUE(GetPresetFilePath(ITEM_ZONE, "Mine", "Glade", file));
    wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    CAppServices* previous = &AppServices();
    SavingServices services;
    SetAppServices(&services);
    ClickOn(panel->FindWindow(ID_SAVE));
    PumpFor(30);
    SetAppServices(previous);
    EXPECT_EQ(services.asked, std::vector<ItemType>{ITEM_ZONE});
    EXPECT_EQ(services.saved, std::vector<ItemType>{ITEM_ZONE});
    ASSERT_TRUE(wxFileExists(file));
    CPreset loaded;
    loaded.LoadPreset(file, "Mine", "Glade", wxFileName(file).GetFullName(), ITEM_ZONE);
    auto* record = dynamic_cast<CZoneProperties*>(loaded.GetProperties());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_fill.GetOpacity(), 42);
    EXPECT_TRUE(records.empty()) << "saving changes nothing on the map";
}

} // namespace
