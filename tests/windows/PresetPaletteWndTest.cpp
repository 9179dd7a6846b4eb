// The presets palette's window, data and setters: themes, lazy loading, thumbnails, titles and
// the matching of a selection's record.
#include <cstdlib>
#include <gtest/gtest.h>
#include "PresetPaletteTestSupport.h"

namespace {

using Names = std::vector<wxString>;

Names ChoiceStrings(wxChoice* choice)
{
    Names names;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        names.push_back(choice->GetString(i));
    return names;
}

// Whether two colours agree within the preview's shading.
bool Near(const wxColour& a, const wxColour& b, int tolerance = 12)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

wxColour PixelOf(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST_F(PresetPaletteFixture, ThemesAreSortedByCharacterCodeAndAnEmptyFolderSaysSo)
{
    MakePalette();
    EXPECT_EQ(ChoiceStrings(ThemeChoice()), Names {"No Themes Found"});
    EXPECT_TRUE(m_palette->GetThemeNames().empty());
    m_palette->SetItemType(ITEM_REGION);
    EXPECT_EQ(AllList()->GetItemCount(), 0);

    std::filesystem::create_directories(ThemeDir("apple"));
    std::filesystem::create_directories(ThemeDir("Zebra"));
    std::filesystem::create_directories(ThemeDir(".hidden"));
    WritePreset("apple", "Marsh", ITEM_REGION);
    m_palette->ReLoadAllPresets();
    EXPECT_EQ(ChoiceStrings(ThemeChoice()), (Names {"Zebra", "apple"})) << "upper case first, hidden left out";
    EXPECT_EQ(m_palette->GetThemeNames(), (Names {"Zebra", "apple"}));
    EXPECT_EQ(ThemeChoice()->GetSelection(), 0);
    // every kind has one empty entry per theme, none read yet
    for (int kind = 1; kind <= CPresetPaletteWnd::kKindCount; ++kind)
        EXPECT_FALSE(m_palette->IsThemeLoaded(kind, 0) || m_palette->IsThemeLoaded(kind, 1)) << kind;

    // SetTheme looks names up ignoring case, else falls back to "My Theme"
    m_palette->SetTheme("APPLE");
    EXPECT_EQ(m_palette->GetTheme(), "apple");
    EXPECT_EQ(Texts(AllList()), Names {"Marsh"});
    m_palette->SetTheme("nowhere");
    EXPECT_EQ(ThemeChoice()->GetSelection(), wxNOT_FOUND) << "no My Theme either";
    std::filesystem::create_directories(ThemeDir("My Theme"));
    m_palette->ReLoadAllPresets();
    m_palette->SetTheme("nowhere");
    EXPECT_EQ(m_palette->GetTheme(), "My Theme");
}

TEST_F(PresetPaletteFixture, ThemesAreReadOnFirstDisplayOnly)
{
    WritePreset("Alpha", "Bog", ITEM_REGION);
    WritePreset("Alpha", "Fen", ITEM_REGION);
    WritePreset("Alpha", "Hill", ITEM_LANDMASS);
    WritePreset("Beta", "Moor", ITEM_REGION);
    MakePalette();
    EXPECT_FALSE(m_palette->IsThemeLoaded(ITEM_REGION, 0)) << "start-up reads no preset";

    m_palette->SetItemType(ITEM_REGION);
    EXPECT_EQ(Texts(AllList()), (Names {"Bog", "Fen"}));
    EXPECT_TRUE(m_palette->IsThemeLoaded(ITEM_REGION, 0));
    EXPECT_FALSE(m_palette->IsThemeLoaded(ITEM_REGION, 1));
    EXPECT_FALSE(m_palette->IsThemeLoaded(ITEM_LANDMASS, 0)) << "only the kind shown";
    // image i is the thumbnail of preset i
    ASSERT_NE(AllList()->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    EXPECT_EQ(AllList()->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 2);

    // the files go; the theme stays listed as it was read
    std::filesystem::remove(PresetPath("Alpha", "Bog", ITEM_REGION).utf8_string());
    std::filesystem::remove(PresetPath("Alpha", "Fen", ITEM_REGION).utf8_string());
    ThemeChoice()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, CPresetPaletteWnd::kThemeChoiceId);
    chosen.SetInt(1);
    ThemeChoice()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Texts(AllList()), Names {"Moor"});
    EXPECT_TRUE(m_palette->IsThemeLoaded(ITEM_REGION, 1));
    ThemeChoice()->SetSelection(0);
    chosen.SetInt(0);
    ThemeChoice()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Texts(AllList()), (Names {"Bog", "Fen"})) << "not read again";

    // another kind reads its own files
    m_palette->SetItemType(ITEM_LANDMASS);
    EXPECT_EQ(Texts(AllList()), Names {"Hill"});
    // kinds without presets stay empty
    m_palette->SetItemType(ITEM_GUIDELINE);
    EXPECT_EQ(AllList()->GetItemCount(), 0);
}

TEST_F(PresetPaletteFixture, ThumbnailsHaveTheSizeOfThePresetSizeAndTheirKindsBackground)
{
    WritePreset("Alpha", "Lamp", ITEM_LIGHT_SOURCE);
    WritePreset("Alpha", "Bog", ITEM_REGION, 0xFF3060C0);
    MakePalette(UI_SIZE_MEDIUM);
    EXPECT_EQ(CPresetPaletteWnd::ThumbnailSize(UI_SIZE_SMALL), wxSize(39, 47));
    EXPECT_EQ(CPresetPaletteWnd::ThumbnailSize(UISize(7)), wxSize(0, 0));

    m_palette->SetItemType(ITEM_LIGHT_SOURCE);
    wxImageList* lamps = m_palette->GetImageList(ITEM_LIGHT_SOURCE - 1, 0);
    ASSERT_NE(lamps, nullptr);
    ASSERT_EQ(lamps->GetImageCount(), 1);
    EXPECT_EQ(lamps->GetSize(), wxSize(48, 58));
    const wxBitmap lamp = lamps->GetBitmap(0);
    EXPECT_EQ(lamp.GetSize(), wxSize(48, 58));
    // inside the preview's frame: dark slate grey behind a light source, white behind the others
    const wxColour slate(47, 79, 79);
    EXPECT_TRUE(Near(PixelOf(lamp, 3, 3), slate)) << PixelOf(lamp, 3, 3).GetAsString().ToStdString();
    EXPECT_TRUE(Near(PixelOf(lamp, 44, 54), slate)) << PixelOf(lamp, 44, 54).GetAsString().ToStdString();

    m_palette->SetItemType(ITEM_REGION);
    const wxBitmap bog = m_palette->GetImageList(ITEM_REGION - 1, 0)->GetBitmap(0);
    EXPECT_TRUE(Near(PixelOf(bog, 3, 3), *wxWHITE)) << PixelOf(bog, 3, 3).GetAsString().ToStdString();
    // the fill is drawn in red-green-blue order (blue 0xC0 stays blue)
    const wxColour middle = PixelOf(bog, 24, 50);
    EXPECT_GT(middle.Blue(), middle.Red()) << middle.GetAsString().ToStdString();
    // and the user sees it: the thumbnail's corner on the screen
    Pump(20);
    wxRect icon;
    ASSERT_TRUE(AllList()->GetItemRect(0, icon, wxLIST_RECT_ICON));
    m_palette->SetItemType(ITEM_LIGHT_SOURCE);
    Pump(20);
    ASSERT_TRUE(AllList()->GetItemRect(0, icon, wxLIST_RECT_ICON));
    MaybeSaveScreenshot("palette-light");
    // the thumbnail's ground shows around the light's glow
    const wxImage shown = viewtest::ReadScreen(wxRect(AllList()->ClientToScreen(icon.GetPosition()), icon.GetSize()));
    int slateSeen = 0;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            slateSeen += Near(wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)), slate, 4) ? 1 : 0;
    EXPECT_GE(slateSeen, 30);

    // a new preset size empties every loaded thumbnail list; the next display draws anew
    m_palette->SetUISize(UI_SIZE_SMALL, UI_SIZE_LARGE);
    EXPECT_FALSE(m_palette->IsThemeLoaded(ITEM_REGION, 0));
    EXPECT_EQ(Notebook()->GetSelection(), CPresetPaletteWnd::PAGE_ALL);
    wxImageList* large = m_palette->GetImageList(ITEM_REGION - 1, 0);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->GetBitmap(0).GetSize(), wxSize(65, 78));
}

TEST_F(PresetPaletteFixture, TheSelectionsRecordSelectsItsLoadedPresetWithoutApplyingIt)
{
    const Gdiplus::ARGB fills[2][3] = {{0xFF101010, 0xFF202020, 0xFF303030}, {0xFF404040, 0xFF505050, 0xFF606060}};
    std::vector<CPreset> second;
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 3; ++i) {
            CPreset p = WritePreset(t == 0 ? "Alpha" : "Beta", "P" + std::to_string(t) + std::to_string(i),
                                    ITEM_REGION, fills[t][i]);
            if (t == 1)
                second.push_back(p);
        }
    const CPreset unloaded = WritePreset("Gamma", "Lone", ITEM_REGION, 0xFF707070);
    MakePalette();
    m_palette->SetItemType(ITEM_REGION);
    ThemeChoice()->SetSelection(1);
    m_palette->LoadPresetListControl();   // Beta read
    m_palette->SetTheme("Alpha");

    CRegionProperties record = second[2].m_region;
    record.m_name.SetName("another name");   // names do not count
    CPresetList recent;
    m_palette->SetItemType(&record, &recent, nullptr);
    EXPECT_EQ(m_palette->GetTheme(), "Beta");
    EXPECT_EQ(FirstSelected(AllList()), 2);
    EXPECT_EQ(AllList()->GetItemText(2), "P12");
    EXPECT_TRUE(applied.empty()) << "the palette's own selection applies nothing";
    MaybeSaveScreenshot("palette-matched");
    EXPECT_EQ(m_palette->GetHistoryPresets(), &recent);
    EXPECT_TRUE(ThemeChoice()->IsEnabled());
    // a user's selection afterwards applies again
    ClickEntry(AllList(), 0);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].name, "P10");

    // a preset of a theme not read for the kind matches nothing: every selection cleared
    CRegionProperties lone = unloaded.m_region;
    m_palette->SetItemType(&lone, nullptr, nullptr);
    EXPECT_EQ(FirstSelected(AllList()), -1);
    EXPECT_EQ(m_palette->GetTheme(), "Beta");
    for (int id : {CPresetPaletteWnd::kDeleteId, CPresetPaletteWnd::kMoveId, CPresetPaletteWnd::kBookmarkId,
                   CPresetPaletteWnd::kUnbookmarkId})
        EXPECT_FALSE(Button(id)->IsEnabled()) << id;
}

// The preset the palette selected for the map's selection, then a click on another: the clicked
// preset alone is selected and applied. Before, the matched entry stayed selected beside the
// clicked one, and the first of the two was applied, so a click below the match applied the match.
TEST_F(PresetPaletteFixture, AClickAfterTheMatchedPresetAppliesTheClickedOneAlone)
{
    std::vector<CPreset> presets;
    const Gdiplus::ARGB fills[3] = {0xFF101010, 0xFF202020, 0xFF303030};
    for (int i = 0; i < 3; ++i)
        presets.push_back(WritePreset("Alpha", "P" + std::to_string(i), ITEM_REGION, fills[i]));
    MakePalette();
    m_palette->SetItemType(ITEM_REGION);
    m_palette->SetTheme("Alpha");

    struct Case {
        int matched;
        int clicked;
    };
    // one after the other, no two clicks land on the same entry (that would be a double click)
    for (const Case c : {Case{0, 2}, Case{2, 0}, Case{1, 2}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "matched " << c.matched << ", clicked " << c.clicked);
        CRegionProperties record = presets[std::size_t(c.matched)].m_region;
        m_palette->SetItemType(&record, nullptr, nullptr);
        ASSERT_EQ(FirstSelected(AllList()), c.matched);
        applied.clear();
        ClickEntry(AllList(), c.clicked);
        std::vector<long> selected;
        for (long i = -1; (i = AllList()->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
            selected.push_back(i);
        EXPECT_EQ(selected, std::vector<long> {c.clicked});
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].name, presets[std::size_t(c.clicked)].GetPresetName());
    }
}

TEST_F(PresetPaletteFixture, TitleNamesTheKindInThePaneCaption)
{
    MakePalette();
    const struct {
        int kind;
        const char* title;
    } rows[] = {{ITEM_DOOR_WINDOW, "Opening Presets"}, {ITEM_LIGHT_SOURCE, "Light Source Presets"},
                {ITEM_LABEL, "Label Presets"},        {ITEM_GUIDELINE, "Presets"},
                {38, "Presets"},                      {0, "Presets"}};
    for (const auto& row : rows) {
        m_palette->SetItemType(row.kind);
        EXPECT_EQ(m_palette->GetLabel(), row.title) << row.kind;
        EXPECT_EQ(m_top->m_aui.GetPane("Presets").caption, row.title) << row.kind;
    }
    // Another kind of the same title leaves the frame's layout alone (another pane's pending
    // change waits); so does a new title in the docked pane, whose caption alone is painted
    // again; hidden, the pane is laid out.
    auto* other = new wxPanel(m_top);
    m_top->m_aui.AddPane(other, wxAuiPaneInfo().Name("Other").Right());
    m_top->m_aui.Update();
    ASSERT_TRUE(other->IsShown());
    m_top->m_aui.GetPane(other).Hide();
    m_palette->SetItemType(ITEM_GUIDELINE);
    EXPECT_EQ(m_palette->GetLabel(), "Presets");
    EXPECT_TRUE(other->IsShown());
    m_palette->SetItemType(ITEM_LABEL);
    EXPECT_TRUE(other->IsShown());
    EXPECT_EQ(m_top->m_aui.GetPane("Presets").caption, "Label Presets");
    m_top->m_aui.GetPane("Presets").Hide();
    m_palette->SetItemType(ITEM_REGION);
    EXPECT_FALSE(other->IsShown());
    EXPECT_EQ(m_top->m_aui.GetPane("Presets").caption, "Region Presets");
    m_top->m_aui.GetPane("Presets").Show();
    m_top->m_aui.Update();
    m_top->m_aui.DetachPane(other);
    other->Destroy();
    m_palette->SetItemType(0);
    // no kind: the controls are off
    EXPECT_FALSE(ThemeChoice()->IsEnabled());
    m_palette->SetItemType(ITEM_REGION);
    EXPECT_TRUE(ThemeChoice()->IsEnabled());
    EXPECT_TRUE(Find<wxCheckBox>(CPresetPaletteWnd::kApplyCheckId)->IsEnabled());
}

// With nothing selected the frame switches the palette to the kind first without lists and then
// hands it the record with the kind's lists: the Recent or Bookmarked page on show lists them.
TEST_F(PresetPaletteFixture, TheListsHandedWithTheRecordFillTheShownPage)
{
    const CPreset bog = WritePreset("Alpha", "Bog", ITEM_REGION, 0xFF3060C0);
    MakePalette();
    CPresetList recent {bog}, marks {bog};
    for (const int page : {int(CPresetPaletteWnd::PAGE_RECENT), int(CPresetPaletteWnd::PAGE_BOOKMARKED)}) {
        SCOPED_TRACE(page);
        m_palette->SetItemType(ITEM_LANDMASS);
        ShowPage(page);
        wxListCtrl* list = page == CPresetPaletteWnd::PAGE_RECENT ? RecentList() : BookmarkList();
        m_palette->SetItemType(ITEM_REGION);
        CRegionProperties record;
        record.m_name.SetName("unmatched");
        m_palette->SetItemType(&record, &recent, &marks);
        EXPECT_EQ(Texts(list), Names {"Bog"});
    }
}

TEST_F(PresetPaletteFixture, RecentAndBookmarkedPagesCopyTheThumbnailsOfLoadedThemes)
{
    const CPreset bog = WritePreset("Alpha", "Bog", ITEM_REGION, 0xFF3060C0);
    const CPreset moor = WritePreset("Beta", "Moor", ITEM_REGION, 0xFFC06030);
    MakePalette();
    m_palette->SetItemType(ITEM_REGION);   // Alpha read, Beta not
    CPresetList recent {moor, bog};
    m_palette->SetHistoryPresets(&recent);
    ShowPage(CPresetPaletteWnd::PAGE_RECENT);
    EXPECT_EQ(m_palette->GetCurrentPage(), CPresetPaletteWnd::PAGE_RECENT);
    EXPECT_EQ(Texts(RecentList()), (Names {"Moor", "Bog"}));
    wxListItem item;
    item.SetId(0);
    item.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(RecentList()->GetItem(item));
    EXPECT_EQ(item.GetImage(), -1) << "a theme not read has no thumbnail to copy";
    item.SetId(1);
    ASSERT_TRUE(RecentList()->GetItem(item));
    EXPECT_EQ(item.GetImage(), 0);
    wxImageList* copies = RecentList()->GetImageList(wxIMAGE_LIST_NORMAL);
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->GetImageCount(), 1);
    const wxBitmap own = m_palette->GetImageList(ITEM_REGION - 1, 0)->GetBitmap(0);
    EXPECT_EQ(PixelOf(copies->GetBitmap(0), 24, 20), PixelOf(own, 24, 20));
    EXPECT_FALSE(m_palette->IsThemeLoaded(ITEM_REGION, 1)) << "copying reads nothing";

    CPresetList marks {bog};
    m_palette->SetBookmarkPresets(&marks);
    ShowPage(CPresetPaletteWnd::PAGE_BOOKMARKED);
    EXPECT_EQ(Texts(BookmarkList()), Names {"Bog"});
    m_palette->SetHistoryPresets(nullptr);
    ShowPage(CPresetPaletteWnd::PAGE_RECENT);
    EXPECT_EQ(RecentList()->GetItemCount(), 0) << "no list, no entries";
}
