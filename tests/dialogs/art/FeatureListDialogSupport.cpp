/*
 * Puts a small catalogue of one-colour pictures on disk for the feature list dialogs and drives
 * their controls with simulated input. The set-up writes the pictures first, then loads the item
 * library and the catalogue from them and shapes the thumbnail grid after the catalogue. A dialog
 * is given pointers to these fixture members, so it must be gone before the tear-down empties
 * them. Thumbnails are recognised by colour: the middle pixel is read back as "r,g,b" text and
 * compared with the colour the picture was written in.
 */
#include "FeatureListDialogSupport.h"

#include <fstream>
#include <map>
#include <sstream>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"
#include "controls/ResourceImages.h"
#include "dialogs/art/FeatureListManagerDlg.h"
#include "dialogs/art/FillListEditorDlg.h"
#include "frame/MainFrameWx.h"

namespace {

// Every picture of the catalogue and its colour.
const std::map<std::string, wxColour>& Pictures()
{
    // Keys are set, category and file below the features folder. The colours must stay distinct,
    // since a thumbnail is known by its colour alone. Another picture here changes the row counts
    // and orders that tests expect.
    static const std::map<std::string, wxColour> pictures = {
        {"Nature/A Rocks/Boulder.png", wxColour(200, 0, 0)},   {"Nature/A Rocks/Pebble.png", wxColour(0, 200, 0)},
        {"Nature/B Sand/Dune.png", wxColour(0, 0, 200)},       {"Nature/C Trees/Oak.Tree.png", wxColour(200, 200, 0)},
        {"Nature/C Trees/Pine Tree.png", wxColour(0, 200, 200)}, {"Nature/C Trees/Pine Tree.svg", wxColour(200, 0, 200)},
        {"Nature/C Trees/Treeline.png", wxColour(100, 50, 0)}, {"Nature/C Trees/Tree.png", wxColour(0, 100, 50)},
        {"Ruins/Walls/Tower.png", wxColour(50, 0, 100)},       {"Ruins/Walls/Tree Stump.png", wxColour(120, 120, 120)},
    };
    return pictures;
}

// Reads the pixel at half width and height, (22, 22) in a 44 x 44 thumbnail, well away from edges
// that scaling may blend. Less than half opaque, an alpha of 127 or lower, counts as no colour and
// gives "".
std::string MiddleColour(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    if (image.HasAlpha() && image.GetAlpha(x, y) < 128)
        return "";
    return ColourOf(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

} // namespace

CFeatureListEntry Entry(const wxString& artSet, const wxString& category, const wxString& fileName)
{
    CFeatureListEntry entry;
    entry.artSet = artSet;
    entry.category = category;
    entry.fileName = fileName;
    return entry;
}

std::string ColourOf(const wxColour& colour)
{
    std::ostringstream text;
    // Without the casts the components would be streamed as characters, 65 as "A". The same text
    // also fits between the brackets of rgb() in the SVG written by the set-up.
    text << int(colour.Red()) << "," << int(colour.Green()) << "," << int(colour.Blue());
    return text.str();
}

// A null list gives no colours, so the result of GetImageList can be passed on unchecked.
std::vector<std::string> Colours(wxImageList* list)
{
    std::vector<std::string> colours;
    if (list != nullptr)
        for (int i = 0; i < list->GetImageCount(); ++i)
            colours.push_back(MiddleColour(list->GetBitmap(i)));
    return colours;
}

std::vector<std::string> Rows(wxListCtrl* list)
{
    std::vector<std::string> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.push_back(list->GetItemText(i).utf8_string());
    return rows;
}

std::vector<long> SelectedRows(wxListCtrl* list)
{
    std::vector<long> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
            rows.push_back(i);
    return rows;
}

// The first click is plain and replaces the old selection; the others hold Ctrl and add to it. A
// row named twice would be toggled off again, and an empty vector leaves the selection alone.
void ClickRows(wxListCtrl* list, const std::vector<long>& rows)
{
    wxUIActionSimulator& sim = TestInput();
    bool first = true;
    for (long row : rows) {
        // Scrolling moves the row, so it has to come before the rectangle is asked for.
        list->EnsureVisible(row);
        Pump(30);
        wxRect rect;
        list->GetItemRect(row, rect, wxLIST_RECT_ICON);
        const wxPoint target = list->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
        sim.MouseMove(target);
        // The click lands wherever the pointer is, so wait until it has arrived.
        PumpUntil([&] { return wxGetMousePosition() == target; });
        Pump(20);
        if (!first)
            sim.KeyDown(WXK_CONTROL);
        sim.MouseClick();
        if (!first)
            sim.KeyUp(WXK_CONTROL);
        Pump(80);
        first = false;
    }
}

void ShowPage(CFeatureBrowserDlg& dialog, int page)
{
    // SetSelection sends the page change events, which ChangeSelection would not, and the dialog
    // reacts to them.
    dialog.m_notebook->SetSelection(size_t(page));
    Pump(50);
}

void Search(CFeatureBrowserDlg& dialog, const wxString& text)
{
    // With nothing to type, the old text is removed by key. It is selected first, as Delete alone
    // would take a single character, and the button is pressed only once the box is empty.
    if (text.empty()) {
        ClickOn(dialog.m_searchTextCtrl);
        dialog.m_searchTextCtrl->SelectAll();
        TestInput().Char(WXK_DELETE);
        PumpUntil([&] { return dialog.m_searchTextCtrl->IsEmpty(); });
    } else {
        TypeInto(dialog.m_searchTextCtrl, text);
    }
    ClickOn(dialog.m_searchButton);
    Pump(50);
}

void FeatureListDialogTest::SetUp()
{
    DialogTest::SetUp();
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
    // Kept so that the tear-down can put it back for later tests.
    m_previousUserPath = GetUserDataPath();
    SetUserDataPath(m_dataFolder);
    SetAppServices(&m_messages);
    for (const auto& [relative, colour] : Pictures()) {
        const wxFileName file(GetVLTFolder(VLT_FOLDER_FEATURES) + wxString::FromUTF8(relative));
        wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // wxImage cannot save SVG, so this picture is written as text: a 40 x 40 square in the
        // same colour, such as rgb(200,0,200).
        if (file.GetExt() == "svg") {
            std::ofstream(file.GetFullPath().utf8_string(), std::ios::binary)
                << ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect width=\"40\" "
                      "height=\"40\" fill=\"rgb(" + ColourOf(colour) + ")\"/></svg>");
            continue;
        }
        wxImage image(40, 40);
        image.SetRGB(wxRect(0, 0, 40, 40), colour.Red(), colour.Green(), colour.Blue());
        ASSERT_TRUE(image.SaveFile(file.GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    // Made even when a test writes no list, because an output stream does not create missing
    // folders.
    wxFileName::Mkdir(ListsFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString features = GetVLTFolder(VLT_FOLDER_FEATURES);
    // The pictures must be on disk by now, since the library and the catalogue are both read from
    // the folder.
    CMainFrameWx::LoadItemDirectoryInto(m_library, features, {}, 0);
    m_catalogue = std::make_unique<CFeatureCatalogue>();
    ASSERT_TRUE(m_catalogue->Build(features, {}));
    m_thumbnails.Reset(*m_catalogue, FeatureThumbEdge(UI_SIZE_SMALL, 1.0));
}

void FeatureListDialogTest::TearDown()
{
    // The services point at a member of this fixture, so they are withdrawn before it is
    // destroyed.
    SetAppServices(nullptr);
    SetUserDataPath(m_previousUserPath);
    m_thumbnails.FreeAll();
    m_library.RemoveAll();
    DialogTest::TearDown();
}

std::string FeatureListDialogTest::ColourOfPicture(const std::string& relative)
{
    // A path that is not in the table throws from at(), so a misspelt name fails the test.
    return ColourOf(Pictures().at(relative));
}

wxString FeatureListDialogTest::ListsFolder() const
{
    return GetVLTFolder(VLT_FOLDER_FEATURE_LISTS);
}

void FeatureListDialogTest::WriteList(const wxString& fileName, const std::vector<CFeatureListEntry>& entries)
{
    CFeatureList list;
    for (const CFeatureListEntry& entry : entries)
        list.AddFeatureListEntry(entry);
    // The last argument opens the archive for writing; ReadList passes false to read through the
    // same Serialize.
    CXMLArchive archive(ListPath(fileName), VLT_FILE_XML, true);
    list.Serialize(archive);
    ASSERT_TRUE(archive.Close());
}

std::vector<CFeatureListEntry> FeatureListDialogTest::ReadList(const wxString& fileName)
{
    CFeatureList list;
    CXMLArchive archive(ListPath(fileName), VLT_FILE_XML, false);
    list.Serialize(archive);
    // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(archive.Close()) << fileName;
    std::vector<CFeatureListEntry> entries;
    for (int i = 0; i < list.GetSize(); ++i)
        entries.push_back(list.GetEntry(i));
    return entries;
}

// Returns the bytes as stored, line ends included; a file that cannot be opened gives "".
std::string FeatureListDialogTest::FileText(const wxString& fileName)
{
    std::ifstream in(ListPath(fileName).utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FeatureListDialogTest::WriteFile(const wxString& fileName, const std::string& text)
{
    std::ofstream(ListPath(fileName).utf8_string(), std::ios::binary) << text;
}

void FeatureListDialogTest::GiveCatalogue(CFeatureListManagerDlg& dialog, UISize size)
{
    dialog.SetFeatureInfo(&m_library, &m_thumbnails.GetGrid(), &m_catalogue->GetDetailsGrid(),
                          &m_catalogue->GetCategoryNameGrid(), m_catalogue->GetSetNames(), size);
}

void FeatureListDialogTest::GiveCatalogue(CFeatureFillListEditDlg& dialog, std::vector<CFeatureListEntry> fill)
{
    dialog.SetFeatureInfo(&m_library, &m_thumbnails.GetGrid(), &m_catalogue->GetDetailsGrid(),
                          &m_catalogue->GetCategoryNameGrid(), m_catalogue->GetSetNames(), std::move(fill),
                          UI_SIZE_SMALL);
}

std::string FeatureListDialogTest::BrokenLinkColour()
{
    const wxBitmap broken = LoadResourceImage("/Item Hints/link-broken-4x");
    if (!broken.IsOk())
        return "missing";
    // Scaled to the 44 pixel edge before the middle is read, as scaling blends neighbouring
    // pixels. "missing" can never equal a colour read from a thumbnail.
    return MiddleColour(wxBitmap(broken.ConvertToImage().Scale(44, 44, wxIMAGE_QUALITY_HIGH)));
}
