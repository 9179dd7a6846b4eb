// The border options dialog as the user works it: the frame and corner lists read from the
// Borders data folder, the largest margins, the choices' values, the range corrections on leaving
// a field with their captions, the Show boxes that keep one of line, frame and corner shown, and
// a texture picked in the picker.
#include <memory>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include "VltPaths.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/ShippedData.h"
#include "archive/art/Thumbnails.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/TextureSample.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/OverlayDialogDriving.h"
#include "frame/MainFrameEvents.h"
#include "items/art/TileImageList.h"

using namespace overlaytest;

namespace {

// The full text is compared, so the bounds of 5 and 100 in it are part of what the size test
// checks.
const wxString kSizeMessage = "A value between 5 px and 100 px is required. Replaced with closest value.";

// Gives each test a Borders folder with frames but no corners, and a texture list that stays empty
// unless the test adds folders to it.
class BorderOptionsDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        const wxString frames = GetVLTFolder(VLT_FOLDER_BORDERS) + "Frames";
        wxFileName::Mkdir(frames + "/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // All are copies of one picture, so only the names matter. They cover an extension in
        // capitals, a lower-case name that sorts after the capitals, an .svg, a hidden file and
        // one in a subfolder; the last three must stay out of the list.
        for (const char* name : {"Rope.PNG", "Zebra.png", "apple.png", "Knot.svg", ".hidden.png", "sub/Inner.png"})
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/Grass.png", frames + "/" + name);
        // Of these, only broken.png has an extension that gets it listed, although its content
        // cannot be read as an image. The temporary wxFFile closes at the end of the statement, so
        // the text is on disk before a dialog looks.
        for (const char* name : {"notes.txt", "noextension", "broken.png"})
            wxFFile(frames + "/" + name, "w").Write("not an image");
    }

    // A dialog on the record, for a 1001 x 600 map.
    std::unique_ptr<CBorderOptionsDlg> Make(const CBorderOptions& options, wxSize map = wxSize(1001, 600))
    {
        auto dialog = std::make_unique<CBorderOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY,
                                                          "Border Options");
        // The record and the map size are both set before the dialog is handed out, so tests can
        // read the corrected margins without running it.
        dialog->SetBorderOptions(options);
        dialog->SetMapSize(map);
        // The list is passed as a pointer to a fixture member, which outlives the dialogs the
        // tests create.
        dialog->SetImageLists(nullptr, nullptr, &m_textures);
        return dialog;
    }

    CTileImageList m_textures;
};

// Gives the index of the first selected row, or -1 when none is selected; starting from -1 makes
// the search include row 0.
long Selected(wxListCtrl* list)
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

TEST_F(BorderOptionsDlgTest, FrameListHoldsTheFolderImagesInCaseSensitiveOrderAndRebuildsWhole)
{
    CBorderOptions options;
    options.SetShowFrameImage(true);
    options.SetFrameImageName("apple.png");
    options.SetShowCornerImage(true);
    options.SetCornerImageName("Gone.png");
    auto dialog = Make(options);
    RunModal(dialog.get(), [&] {
        // Capitals sort before lower-case letters, so Zebra.png comes ahead of apple.png.
        const std::vector<wxString> listed = {"Rope.PNG", "Zebra.png", "apple.png", "broken.png"};
        // The second pass looks at the lists after UpdateBorderOptions has run again. A rebuild
        // that appended would give 8 rows instead of 4.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            EXPECT_EQ(listed, dialog->GetFrameImageNames());
            EXPECT_EQ(4, dialog->GetFrameImages()->GetImageCount());
            EXPECT_EQ(4, dialog->GetControls().frameList->GetItemCount());
            // Row 2 is apple.png, the name in the record.
            EXPECT_EQ(2, Selected(dialog->GetControls().frameList));
            // no Corners folder: an empty list, nothing selected, the name kept
            EXPECT_TRUE(dialog->GetCornerImageNames().empty());
            EXPECT_EQ(0, dialog->GetControls().cornerList->GetItemCount());
            dialog->UpdateBorderOptions();
        }
        // the unreadable file shows the broken-link image
        wxImageList broken(160, 36, false, 0);
        // Loading a path with no file behind it, at the same 160 x 36 size, gives the picture to
        // compare with.
        LoadSingleThumbnail(broken, m_dataFolder + "/none.png", wxSize(160, 36), false);
        // Row 3 is broken.png.
        const wxImage shown = dialog->GetFrameImages()->GetBitmap(3).ConvertToImage();
        const wxImage expected = broken.GetBitmap(0).ConvertToImage();
        // The sizes must agree before memcmp, which would otherwise read past the smaller buffer.
        ASSERT_EQ(expected.GetSize(), shown.GetSize());
        // wxImage keeps three bytes of colour for each pixel, hence the factor 3; transparency is
        // stored apart and is not compared.
        EXPECT_EQ(0, memcmp(expected.GetData(), shown.GetData(), size_t(shown.GetWidth() * shown.GetHeight() * 3)));
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_EQ("apple.png", dialog->GetBorderOptions().GetFrameImageName());
    // With no corners to choose from, the stored name survives OK. A missing name is replaced only
    // when the list has a first entry, as the next test shows for frames.
    EXPECT_EQ("Gone.png", dialog->GetBorderOptions().GetCornerImageName());
}

TEST_F(BorderOptionsDlgTest, AStoredFrameMissingFromTheFolderGivesWayToTheFirstFrame)
{
    CBorderOptions options;
    options.SetShowFrameImage(true);
    options.SetFrameImageName("Missing.png");
    auto dialog = Make(options);
    RunModal(dialog.get(), [&] {
        // Missing.png matches no row, so row 0, Rope.PNG, is selected in its place.
        EXPECT_EQ(0, Selected(dialog->GetControls().frameList));
        // hiding the frame empties the list and keeps the name; showing it again reselects it
        ClickOn(dialog->GetControls().frameShow);
        EXPECT_EQ(0, dialog->GetControls().frameList->GetItemCount());
        // The replacement is already in the record while the dialog is open, and emptying the list
        // does not clear it.
        EXPECT_EQ("Rope.PNG", dialog->GetBorderOptions().GetFrameImageName());
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_EQ("Rope.PNG", dialog->GetBorderOptions().GetFrameImageName());
    EXPECT_EQ("png", dialog->GetBorderOptions().m_spareName);
}

// Each largest margin is half the map side, rounded down, less the line size when the line is
// shown. For 1001 x 600 with the default line of 10 that is 500 - 10 = 490 and 300 - 10 = 290. For
// 15 x 15 it would be 7 - 10 = -3, which is raised to 0.
TEST_F(BorderOptionsDlgTest, LargestMarginsAreHalfTheMapLessTheShownLine)
{
    struct Case {
        wxSize map;
        bool line;
        int storedX;
        int maxX, maxY, x;
    } cases[] = {
        {wxSize(1001, 600), true, 0, 490, 290, 0},
        {wxSize(1001, 600), false, 0, 500, 300, 0},
        {wxSize(1001, 600), true, 600, 490, 290, 490},  // a larger stored margin comes down
        {wxSize(15, 15), true, 3, 0, 0, 0},             // never below 0
    };
    for (const Case& c : cases) {
        CBorderOptions options;
        options.SetShowBorderLine(c.line);
        // The frame is shown whenever the line is not, so the record always has one of line, frame
        // and corner on.
        options.SetShowFrameImage(!c.line);
        options.SetXMargin(c.storedX);
        auto dialog = Make(options, c.map);
        // The dialog is never run here; the limits and the lowered margin are in place once Make
        // returns.
        EXPECT_EQ(c.maxX, dialog->GetXMarginMax());
        EXPECT_EQ(c.maxY, dialog->GetYMarginMax());
        EXPECT_EQ(c.x, dialog->GetBorderOptions().GetXMargin());
    }
    CBorderOptionsDlg unsized(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY, "Border Options");
    // Until a map size is set, the largest margin is 100.
    EXPECT_EQ(100, unsized.GetXMarginMax());
}

TEST_F(BorderOptionsDlgTest, ChoiceEntriesAreTheRecordValues)
{
    CBorderOptions options;
    // This is a copy, so the changed texture has to be set back into the record below.
    CPropertyTexture texture = options.GetBorderLineTexture();
    texture.SetShow(true);
    options.SetBorderLineTexture(texture);
    auto dialog = Make(options);
    RunModal(dialog.get(), [&] {
        // A choice index is stored directly as the enum value, so the order of the entries
        // matters. These two names pin positions 4 and 1, and an entry inserted ahead of them
        // would shift what gets saved.
        EXPECT_EQ("Dash", dialog->GetControls().borderStyle->GetString(4));
        EXPECT_EQ("Additive", dialog->GetControls().textureBlend->GetString(1));
        Choose(dialog->GetControls().borderStyle, 4);
        Choose(dialog->GetControls().textureBlend, 2);
        Press(dialog.get(), wxID_OK);
    });
    // The cast from the chosen index is the whole mapping between list and record.
    EXPECT_EQ(BorderLineStyle(4), dialog->GetBorderOptions().GetBorderStyle());
    EXPECT_EQ(BlendMode(2), dialog->GetBorderOptions().GetBorderLineTexture().GetBlendMode());
}

// Checks what is stored, what is shown and which caption is used for each field. A number out of
// range is moved to the nearest bound with a message, while text that is no number becomes 0
// silently.
TEST_F(BorderOptionsDlgTest, LeavingAFieldCorrectsItsValueWithTheFieldsCaption)
{
    struct Case {
        const char* name;
        // A pointer to member, because each case makes its own dialog and the control does not
        // exist yet when the table is built.
        wxComboSlider* CBorderOptionsDlg::Controls::*field;
        // Reads the stored value the case is about; the lambdas below capture nothing, so they
        // convert to plain function pointers.
        int (*value)(const CBorderOptions&);
        const char* typed;
        const char* caption;  // none: no message
        int stored;
        const char* shown;
    };
    auto x = [](const CBorderOptions& o) { return o.GetXMargin(); };
    auto y = [](const CBorderOptions& o) { return o.GetYMargin(); };
    auto scale = [](const CBorderOptions& o) { return o.GetBorderLineTexture().GetScale(); };
    auto opacity = [](const CBorderOptions& o) { return o.GetBorderLineTexture().GetOpacity(); };
    auto frame = [](const CBorderOptions& o) { return o.GetFrameImageScale(); };
    auto corner = [](const CBorderOptions& o) { return o.GetCornerImageScale(); };
    // The largest x margin is 490, as the map is 1001 wide and the line is 10. The two texture
    // fields report with a different caption from the margins and image scales. "y same" types the
    // value already stored, and 250 is inside the corner scale's range, so neither brings up a
    // box.
    const Case cases[] = {
        {"x abc", &CBorderOptionsDlg::Controls::xMargin, x, "abc", nullptr, 0, "0 px"},
        {"x 900", &CBorderOptionsDlg::Controls::xMargin, x, "900", "Invalid Value", 490, "490 px"},
        {"y same", &CBorderOptionsDlg::Controls::yMargin, y, "20", nullptr, 20, "20 px"},
        {"texture scale", &CBorderOptionsDlg::Controls::textureScale, scale, "5", "Veltrana", 10, "10%"},
        {"texture opacity", &CBorderOptionsDlg::Controls::textureOpacity, opacity, "150", "Veltrana", 100, "100%"},
        {"frame scale", &CBorderOptionsDlg::Controls::frameScale, frame, "600", "Invalid Value", 500, "500%"},
        {"corner scale", &CBorderOptionsDlg::Controls::cornerScale, corner, "250", nullptr, 250, "250%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBorderOptions options;
        options.SetShowMargin(true);
        // 35 differs from the 0 that "abc" must give, so a field that simply kept its old value
        // would fail.
        options.SetXMargin(35);
        options.SetYMargin(20);
        options.SetShowFrameImage(true);
        options.SetShowCornerImage(true);
        CPropertyTexture texture = options.GetBorderLineTexture();
        texture.SetShow(true);
        options.SetBorderLineTexture(texture);
        auto dialog = Make(options);
        MessageBoxes boxes;
        RunModal(dialog.get(), [&] {
            TypeAndLeave(dialog->GetControls().*c.field, c.typed);
            // The parentheses are needed because -> binds more tightly than .* does.
            EXPECT_EQ(c.shown, (dialog->GetControls().*c.field)->GetValue());
            Press(dialog.get(), wxID_OK);
        });
        EXPECT_EQ(c.stored, c.value(dialog->GetBorderOptions()));
        // Stops the case when the number of boxes is wrong, since the caption is then read from
        // index 0.
        ASSERT_EQ(c.caption ? 1u : 0u, boxes.captions.size());
        if (c.caption) {
            EXPECT_EQ(c.caption, boxes.captions[0]);
        }
    }
}

TEST_F(BorderOptionsDlgTest, TypedSizeIsTakenInRangeAndLeavingItRecomputesTheMargins)
{
    CBorderOptions options;
    options.SetShowMargin(true);
    options.SetXMargin(480);
    auto dialog = Make(options);
    MessageBoxes boxes;
    RunModal(dialog.get(), [&] {
        // Types without leaving the field, so the values below show what is taken while typing.
        Type(dialog->GetControls().borderSize, "150");
        // the 1 was ignored, 15 taken, 150 ignored
        EXPECT_EQ(15, dialog->GetBorderOptions().GetBorderLineSize());
        // Half of 1001 is 500, less the 15 just taken. The stored margin of 480 still fits and
        // stays.
        EXPECT_EQ(485, dialog->GetXMarginMax());
        EXPECT_EQ(480, dialog->GetBorderOptions().GetXMargin());
        // Leaving the field judges the whole text: 150 becomes 100, the largest x margin falls to
        // 500 - 100 = 400, and the stored 480 comes down with it.
        PressTab();
        EXPECT_EQ("100 px", dialog->GetControls().borderSize->GetValue());
        EXPECT_EQ("400 px", dialog->GetControls().xMargin->GetValue());
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(100, dialog->GetBorderOptions().GetBorderLineSize());
    EXPECT_EQ(400, dialog->GetXMarginMax());
    EXPECT_EQ(200, dialog->GetYMarginMax());
    EXPECT_EQ(400, dialog->GetBorderOptions().GetXMargin());
    // The one box is for the size; lowering the margin brings up no message of its own.
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(kSizeMessage, boxes.texts[0]);
    EXPECT_EQ("Invalid Value", boxes.captions[0]);
}

TEST_F(BorderOptionsDlgTest, TheLastShownOfLineFrameAndCornerCannotBeUnticked)
{
    // A default record shows the line and neither frame nor corner, so the line starts as the last
    // one shown.
    auto dialog = Make(CBorderOptions());
    RunModal(dialog.get(), [&] {
        const CBorderOptionsDlg::Controls& c = dialog->GetControls();
        ClickOn(c.borderShow);
        // The refused click must leave the tick as well as the record unchanged.
        EXPECT_TRUE(c.borderShow->GetValue());
        EXPECT_TRUE(dialog->GetBorderOptions().GetShowBorderLine());
        // With the corner shown as well, the line may now be hidden.
        ClickOn(c.cornerShow);
        ClickOn(c.borderShow);
        EXPECT_FALSE(dialog->GetBorderOptions().GetShowBorderLine());
        // The line's own controls, its texture and outline boxes among them, go off together with
        // it.
        const wxWindow* off[] = {c.borderSize, c.borderStyle, c.borderColor, c.textureShow, c.outlineShow};
        for (const wxWindow* control : off)
            EXPECT_FALSE(control->IsEnabled());
        // the corner is now the last one shown
        ClickOn(c.cornerShow);
        EXPECT_TRUE(c.cornerShow->GetValue());
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_TRUE(dialog->GetBorderOptions().GetShowCornerImage());
    EXPECT_FALSE(dialog->GetBorderOptions().GetShowFrameImage());
}

TEST_F(BorderOptionsDlgTest, APickedTextureSetsBothNamesFromTheFirstArtSet)
{
    // Three categories of five textures make category 2 and texture 3 valid, and the two numbers
    // differ, so swapping them would show.
    const wxString sets = m_dataFolder + "/textures/Art";
    for (const char* category : {"Alpha", "Beta", "Gamma"}) {
        wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* name : {"Grass", "Rock", "Sand", "Snow", "Water"})
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/" + wxString(name) + ".png",
                       sets + "/" + category + "/" + name + ".png");
        m_textures.AddTileFolder(sets + "/" + category);
    }
    // The expected names are read from the list itself, so the test does not depend on the order
    // in which folders and files were loaded.
    const wxString category = m_textures.GetCategoryFromIndex(2, 0);
    const wxString name = m_textures.GetNameFromIndex(3, 2, 0);
    // Two empty names would compare equal at the end, so both must be filled for the test to mean
    // anything.
    ASSERT_FALSE(category.empty());
    ASSERT_FALSE(name.empty());

    CBorderOptions options;
    CPropertyTexture texture = options.GetBorderLineTexture();
    texture.SetShow(true);
    // A scale other than the default shows that picking a texture changes the names and leaves the
    // other settings alone.
    texture.SetScale(70);
    options.SetBorderLineTexture(texture);
    auto dialog = Make(options);
    RunModal(dialog.get(), [&] {
        wxCommandEvent picked(UWM_TEXTURE_SELECTION);
        picked.SetEventObject(dialog->GetTexturePicker());
        // The event carries both indices in one int, the texture in the upper 16 bits and the
        // category in the lower: 3 * 65536 + 2 is texture 3 of category 2.
        picked.SetInt(3 * 65536 + 2);
        // ProcessEvent handles the event before it returns, so the sample can be checked on the
        // next line.
        dialog->GetEventHandler()->ProcessEvent(picked);
        EXPECT_EQ(2, dialog->GetControls().textureSample->GetCurrentCategoryIndex());
        EXPECT_EQ(3, dialog->GetControls().textureSample->GetCurrentTexture());
        Press(dialog.get(), wxID_OK);
    });
    const CPropertyTexture result = dialog->GetBorderOptions().GetBorderLineTexture();
    EXPECT_EQ(category, result.GetCategoryName());
    EXPECT_EQ(name, result.GetTextureName());
    EXPECT_EQ(70, result.GetScale());
    EXPECT_TRUE(result.GetShow());
}

} // namespace

namespace {
// The data folder as a first start leaves it: what ships installed, nothing else.
class ShippedBorders : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        InstallShippedData(VLT_RESOURCES_DIR, GetDataPath());
    }
};

// Reads the expected names from the resources folder and not from the installed copy, so a file
// lost during installation shows up as a difference.
std::vector<wxString> ShippedFiles(const char* folder)
{
    wxArrayString found;
    // Without wxDIR_DIRS and wxDIR_HIDDEN, subfolders and hidden files are left out. Other files
    // count whatever their type, so a shipped file the dialog does not list would fail the test.
    wxDir::GetAllFiles(wxString(VLT_RESOURCES_DIR) + "/Borders/" + folder, &found, wxEmptyString, wxDIR_FILES);
    std::vector<wxString> names;
    for (const wxString& path : found)
        names.push_back(wxFileName(path).GetFullName());
    // Directory order is unspecified, so the names are sorted by the same case-sensitive
    // comparison the dialog's lists follow.
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    return names;
}
}

// Border Image and Corner Image list every frame and corner that ships, and a chosen one is drawn
// by the map's border.
TEST_F(ShippedBorders, TheListsHoldEveryShippedFrameAndCorner)
{
    const std::vector<wxString> frames = ShippedFiles("Frames");
    const std::vector<wxString> corners = ShippedFiles("Corners");
    // Two empty lists would match each other, so a missing resources folder has to stop the test
    // here.
    ASSERT_FALSE(frames.empty());
    ASSERT_FALSE(corners.empty());
    CBorderOptions options;
    options.SetShowFrameImage(true);
    options.SetShowCornerImage(true);
    // Declared before the dialog, which gets a pointer to it, so it is destroyed after the dialog.
    CTileImageList textures;
    CBorderOptionsDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY, "Border Options");
    dialog.SetBorderOptions(options);
    dialog.SetMapSize(wxSize(1001, 600));
    dialog.SetImageLists(nullptr, nullptr, &textures);
    RunModal(&dialog, [&] {
        EXPECT_EQ(dialog.GetFrameImageNames(), frames);
        EXPECT_EQ(dialog.GetCornerImageNames(), corners);
        EXPECT_EQ(dialog.GetControls().frameList->GetItemCount(), int(frames.size()));
        EXPECT_EQ(dialog.GetControls().cornerList->GetItemCount(), int(corners.size()));
        // Ends the modal loop directly; the test only reads the lists and needs nothing saved.
        dialog.EndModal(wxID_CANCEL);
    });
    // the border library the frame loads from the same folders finds each by its name, as the
    // border draws it
    CTileImageList borders;
    // Both folders go into one list, so frames and corners are looked up side by side.
    for (const char* folder : {"Frames", "Corners"})
        borders.AddTileFolder(GetVLTFolder(VLT_FOLDER_BORDERS) + folder);
    for (const std::vector<wxString>* names : {&frames, &corners})
        for (const wxString& name : *names) {
            // Starts as null for each name, so a load that reports success without giving an image
            // still fails.
            CTileImage* image = nullptr;
            EXPECT_TRUE(borders.LoadTileImage(name, wxEmptyString, wxEmptyString, &image) && image != nullptr)
                << name;
        }
}
