// The export commands through the real frame: the whole map through the export settings dialog
// into raster, tiled and SVG files, an area through the export area dialog, and a file that
// cannot be written told in a box, leaving nothing behind.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "FrameDriving.h"
#include "LayersPreview.h"
#include "VltPaths.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/ShippedData.h"
#include "controls/previews/ExportPreviewStatic.h"
#include "dialogs/io/ExportAreaDlg.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "dialogs/notes/NotesListDlg.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "io/MapExport.h"
#include "items/annotation/ShapeItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/toolsettings/DrawToolSettings.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
}

namespace {

// The mean colour of a rectangle of a picture file, red, green and blue.
std::array<double, 3> MeanColour(const wxString& path, const Gdiplus::Rect& area)
{
    Gdiplus::Bitmap bitmap(ToGdiplusString(path).c_str());
    std::array<double, 3> sum{};
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return sum;
    for (int y = area.Y; y < area.GetBottom(); ++y)
        for (int x = area.X; x < area.GetRight(); ++x) {
            Gdiplus::Color c;
            bitmap.GetPixel(x, y, &c);
            sum[0] += c.GetR();
            sum[1] += c.GetG();
            sum[2] += c.GetB();
        }
    for (double& channel : sum)
        channel /= double(area.Width) * area.Height;
    return sum;
}

wxSize ImageSize(const wxString& path)
{
    Gdiplus::Bitmap bitmap(ToGdiplusString(path).c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return wxSize(0, 0);
    return wxSize(int(bitmap.GetWidth()), int(bitmap.GetHeight()));
}

// A click on a check box as the toolkit reports it.
void Check(wxDialog* dialog, int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(box, nullptr);
    box->SetValue(true);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(1);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

void Type(wxDialog* dialog, int id, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(field, nullptr);
    field->SetValue(text);
}

class ExportFrameTest : public MapFrameFixture
{
protected:
    // Runs the command; the file dialog is given the path, the export dialogs are driven by
    // `drive` once shown and then accepted; other dialogs they open are answered by `other`, else
    // OK. Returns the message boxes' texts.
    std::vector<wxString> Export(CMainFrameWx* frame, int id, const wxString& path,
                                 const std::function<void(wxDialog*)>& drive = nullptr,
                                 const std::function<int(wxDialog*)>& other = nullptr)
    {
        captions.clear();
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog) || dynamic_cast<CExportAreaDlg*>(dialog)) {
                dialog->CallAfter([dialog, drive] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    if (drive)
                        drive(dialog);
                    dialog->EndModal(wxID_OK);
                });
                return int(wxID_NONE);
            }
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
                captions.push_back(box->GetCaption());
            return other ? other(dialog) : int(wxID_OK);
        });
        SendMenuCommand(frame, id);
        seen = script.seen;
        return script.messages;
    }
    wxArrayString FilesIn(const wxString& folder)
    {
        wxArrayString names;
        wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES);
        names.Sort();
        return names;
    }

    std::vector<wxString> captions;
    std::vector<wxString> seen;
};

TEST_F(ExportFrameTest, TheWholeMapIsExportedAtTheChosenScaleAsRasterTilesAndSvg)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 700), nullptr);

    const wxString png = m_folder + "/half.png";
    auto messages = Export(frame, 8012, png, [](wxDialog* d) {
        MaybeScreenshot("export-settings-of-a-map");
        Type(d, 9001, "50");
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ImageSize(png), wxSize(500, 350));

    // two-inch tiles at 300 pixels per inch, each in a file of its own
    wxFileName::Mkdir(m_folder + "/tiles");
    messages = Export(frame, 8012, m_folder + "/tiles/map.png", [](wxDialog* d) {
        Check(d, 9014);
        Type(d, 9016, "2");
        Type(d, 9019, "2");
        Check(d, 9013);
    });
    EXPECT_TRUE(messages.empty());
    const wxArrayString tiles = FilesIn(m_folder + "/tiles");
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(tiles[0].EndsWith("/map_r1_c1.png"));
    EXPECT_EQ(ImageSize(tiles[0]), wxSize(600, 600));
    EXPECT_TRUE(tiles[3].EndsWith("/map_r2_c2.png"));
    EXPECT_EQ(ImageSize(tiles[3]), wxSize(400, 100));

    const wxString svg = m_folder + "/map.svg";
    messages = Export(frame, 8012, svg);
    EXPECT_TRUE(messages.empty());
    wxString text;
    ASSERT_TRUE(wxFFile(svg).ReadAll(&text));
    EXPECT_TRUE(text.StartsWith("<?xml "));
    EXPECT_NE(text.Find("width=\"1000px\" "), wxNOT_FOUND);
    EXPECT_NE(text.Find("height=\"700px\" "), wxNOT_FOUND);
}

// The export settings dialog's preview shows the layers that are exported: a landmass left out in
// its Export Layers dialog leaves the preview, which then shows the map drawn without it, and the
// file leaves it out too.
TEST_F(ExportFrameTest, ThePreviewShowsTheLayersThatAreExported)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1500, 1000);
    ASSERT_NE(doc, nullptr);
    CDocVars* vars = doc->DocVarsGetPointer();
    CCanvasProperties canvas = vars->m_canvas.GetProperties();
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Gdiplus::Color(0xFF336699));
    vars->m_canvas.SetProperties(canvas);
    CLandmassItem* land = landtest::NewFilledRectLandmass(Gdiplus::RectF(300, 200, 600, 500), 0xFFC02020);
    land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    vars->m_landmasses.push_back(land);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
    Settle();
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);

    using namespace layerspreview;
    // The oracle: the map drawn at its own size without the landmasses, as the export draws it.
    const unsigned long long exported = CExportLayersDlg::EveryLayer() & ~kLayerLandmass;
    Gdiplus::Bitmap oracle(1500, 1000, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&oracle);
        graphics.Clear(Gdiplus::Color(0));
        ASSERT_TRUE(view->RenderMap(&graphics, 1.0, exported, true, ".png", nullptr, false));
    }

    const wxString png = m_folder + "/without-landmasses.png";
    wxImage everyLayer, chosen, drawnWithout;
    const auto messages = Export(frame, 8012, png, [&](wxDialog* dialog) {
        viewtest::FocusTopLevel(dialog);
        everyLayer = ShownPreview(dialog, 9000);
        wxCommandEvent layers(wxEVT_BUTTON, 9012);
        layers.SetEventObject(dialog->FindWindow(9012));
        dialog->GetEventHandler()->ProcessEvent(layers);
        PumpFor(300);
        chosen = ShownPreview(dialog, 9000);
        MaybeScreenshot("export-settings-without-landmasses");
        // The same preview of the map drawn without them.
        if (auto* preview = dynamic_cast<CExportPreviewStatic*>(dialog->FindWindow(9000)))
            preview->SetMapBitmap(&oracle);
        drawnWithout = ShownPreview(dialog, 9000);
    }, WithoutLandmasses);
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(everyLayer.IsOk() && chosen.IsOk() && drawnWithout.IsOk());
    ASSERT_EQ(chosen.GetSize(), drawnWithout.GetSize());
    EXPECT_GT(RedPixels(everyLayer), 1000) << "the landmass is not in the first preview";
    EXPECT_EQ(0, RedPixels(chosen)) << "the left-out landmass is still in the preview";
    EXPECT_EQ(0, UnlikePixels(chosen, drawnWithout))
        << "preview pixels unlike those of the map drawn without the landmasses";
    const wxImage file(png);
    ASSERT_TRUE(file.IsOk());
    EXPECT_EQ(file.GetSize(), wxSize(1500, 1000));
    EXPECT_EQ(0, RedPixels(file)) << "the left-out landmass was exported";
    EXPECT_TRUE(NearRgb(RgbAt(file, 600, 450), 0x336699)) << std::hex << RgbAt(file, 600, 450);
}

TEST_F(ExportFrameTest, AnAreaIsExportedAtItsSizeAndAFailedWriteIsTold)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 700), nullptr);

    const wxString jpeg = m_folder + "/area.jpg";
    auto messages = Export(frame, 8014, jpeg, [](wxDialog* d) {
        Type(d, 9003, "120");
        MaybeScreenshot("export-area-of-a-map");
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ImageSize(jpeg), wxSize(120, 350));

    // a folder nobody can write into, the super-user included
    messages = Export(frame, 8012, "/proc/vlt-map.png");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains("could not be written")) << messages[0];
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Veltrana");
    EXPECT_FALSE(wxFileExists("/proc/vlt-map.png.part"));

    // nothing selected: the selection export asks for nothing
    messages = Export(frame, 8013, m_folder + "/selection.png");
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(wxFileExists(m_folder + "/selection.png"));
}

TEST_F(ExportFrameTest, TheSelectionIsExportedAtScaleOneFromItsCorner)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 700);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    auto* shape = new CShapeItem();
    CShapeToolSettings settings;
    settings.PenType = PEN_LINE;
    settings.ShapeKind = 3;
    shape->SetToolSettings(&settings);
    for (const auto& p : {Gdiplus::PointF(300, 200), Gdiplus::PointF(420, 200), Gdiplus::PointF(420, 290),
                          Gdiplus::PointF(300, 290)})
        shape->AddPoint(p);
    shape->properties.m_fill.SetShow(true);
    shape->properties.m_fill.SetColor(Gdiplus::Color(255, 200, 0, 0));
    shape->properties.m_fill.SetOpacity(100);
    shape->properties.m_outline.SetShow(false);
    shape->Create(nullptr, nullptr, false, 0.0);
    shape->SetItemID(CItem::GetNewUniqueID());
    shape->AssignRenderBitmap(doc->NewBitmapHolder());
    doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_SHAPE].push_back(shape);
    view->SelectAllItems(true, false);
    const Gdiplus::RectF selection = view->GetSelectionRect(false);
    ASSERT_GT(selection.Width, 100.0f);

    const wxString png = m_folder + "/selection.png";
    EXPECT_TRUE(Export(frame, 8013, png).empty());
    const wxSize size(int(std::ceil(selection.Width)), int(std::ceil(selection.Height)));
    EXPECT_EQ(ImageSize(png), size);
    Gdiplus::Bitmap bitmap(ToGdiplusString(png).c_str());
    Gdiplus::Color c;
    // the shape's middle, moved by the selection's corner
    bitmap.GetPixel(int(360 - selection.X), int(245 - selection.Y), &c);
    EXPECT_EQ(c.GetValue(), 0xFFC80000u);
}

// The resolution typed in the export settings, read back from each file's own header.
double FileResolution(const wxString& path, FileType type)
{
    if (type == FILE_TYPE_BMP) {
        // The library's BMP reader reads no resolution: the information header's pixels per metre.
        wxFFile file(path, "rb");
        unsigned char header[54] = {};
        if (!file.IsOpened() || file.Read(header, sizeof header) != sizeof header)
            return -1;
        const std::uint32_t x = header[38] | header[39] << 8 | header[40] << 16 | std::uint32_t(header[41]) << 24;
        return x * 0.0254;
    }
    Gdiplus::Bitmap bitmap(ToGdiplusString(path).c_str());
    return bitmap.GetLastStatus() == Gdiplus::Ok ? bitmap.GetHorizontalResolution() : -1;
}

TEST_F(ExportFrameTest, TheResolutionTypedInTheDialogIsInEveryFile)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1400, 950), nullptr);
    for (const FileType type : {FILE_TYPE_PNG, FILE_TYPE_JPEG, FILE_TYPE_TIFF, FILE_TYPE_BMP}) {
        const wxString path = m_folder + "/map" + ExportExtension(type);
        const auto messages = Export(frame, 8012, path, [](wxDialog* d) { Type(d, 9008, "254"); });
        EXPECT_TRUE(messages.empty()) << path;
        EXPECT_EQ(ImageSize(path), wxSize(1400, 950)) << path;
        EXPECT_NEAR(FileResolution(path, type), 254.0, 0.05) << path;
    }
}

TEST_F(ExportFrameTest, AnImagePastTheLibrarysSideIsToldWithItsLimitAndTheTiles)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    // A map of 16,000 pixels across (the new-map dialog's own checks aside): 250 % of it is
    // 40,000 pixels, past what the graphics library draws into however much memory is free.
    doc->DocVarsGetPointer()->m_mapProperties.m_size = wxSize(16000, 1000);
    const auto messages = Export(frame, 8012, m_folder + "/big.png", [](wxDialog* d) { Type(d, 9001, "250"); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find("32,767"), wxNOT_FOUND) << messages[0];
    EXPECT_NE(messages[0].Find("Export tiles as separate files"), wxNOT_FOUND) << messages[0];
    EXPECT_EQ(messages[0].Find("memory"), wxNOT_FOUND) << messages[0];
    EXPECT_TRUE(FilesIn(m_folder).empty());
}

} // namespace

// The export's file dialog starts in the saved map's folder; the imports' start where the last
// file dialog of the program was left, when the map in front has no folder of its own.
TEST_F(ExportFrameTest, FileDialogsStartInTheMapsFolderOrTheLastUsedOne)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    const wxString mapFolder = m_folder + "/maps";
    const wxString exports = m_folder + "/exports";
    wxFileName::Mkdir(mapFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(exports, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(doc->OnSaveDocument(mapFolder + "/coast.vlt"));
    doc->SetFilename(mapFolder + "/coast.vlt", true);
    doc->SetDocumentSaved(true);
    const auto startFolder = [&](int command) {
        wxString folder;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                folder = files->GetDirectory();
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, command);
        // the imports ask for their file from a queued event
        PumpUntil([&] { return !script.seen.empty(); }, 3000);
        return folder;
    };
    // an item's notes list exports one note or all of them
    const auto notesFolder = [&](int button) {
        CNotesListDlg notes(APP_THEME_LIGHT, frame, 8999, "Item Notes List", wxDefaultPosition, wxSize(400, 300));
        notes.SetItemName("Harbour");
        CNotesProperties note;
        note.m_title = "Docks";
        notes.AddNote(note);
        notes.InitDialog();
        notes.List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxString folder;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                folder = files->GetDirectory();
            return int(wxID_CANCEL);
        });
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(notes.ButtonById(button));
        notes.ProcessWindowEvent(click);
        EXPECT_EQ(script.seen.size(), 1u) << "the file dialog of button " << button;
        return folder;
    };
    EXPECT_EQ(startFolder(8012), mapFolder) << "Export > Map";
    EXPECT_EQ(startFolder(8015), mapFolder) << "Export > Location Notes";
    EXPECT_EQ(notesFolder(9004), mapFolder) << "a note's Export";
    // an unsaved map: the folder the user last chose a file in
    Export(frame, 8012, exports + "/whole.png");
    CVizOdirazaDoc* unsaved = NewBlankMap(frame, 800, 600);
    ASSERT_NE(unsaved, nullptr);
    EXPECT_EQ(startFolder(8017), exports) << "Import > SVG";
    EXPECT_EQ(startFolder(8018), exports) << "Import > Shape Files";
    EXPECT_EQ(notesFolder(9005), exports) << "the notes' Export All";
}

// File > Export Map with a name typed without its extension, whose PNG file name is a symbolic
// link: to a picture elsewhere, it is asked about and that picture replaced, the link kept; to
// nothing or to a folder, the user is told so and nothing there changes. (The new file took the
// link's place and the picture it led to kept the old content; a link to nothing went the same
// way.)
TEST_F(ExportFrameTest, AFileNameThatIsALinkIsWrittenThroughOrToldAbout)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 700), nullptr);
    const wxString elsewhere = m_folder + "/elsewhere";
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    const wxString picture = elsewhere + "/picture.png";
    ASSERT_TRUE(wxFile(picture, wxFile::write).Write("old picture"));
    ASSERT_EQ(::symlink(picture.fn_str(), (m_folder + "/link.png").fn_str()), 0);
    ASSERT_EQ(::symlink((elsewhere + "/missing.png").fn_str(), (m_folder + "/gone.png").fn_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.fn_str(), (m_folder + "/dir.png").fn_str()), 0);
    const auto linkText = [](const wxString& path) {
        char text[4096];
        const ssize_t n = ::readlink(path.fn_str(), text, sizeof text - 1);
        return n > 0 ? wxString(text, *wxConvFileName, size_t(n)) : wxString();
    };
    const auto replace = [](wxDialog*) { return int(wxID_YES); };

    auto messages = Export(frame, 8012, m_folder + "/link", nullptr, replace);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains("link.png already exists")) << messages[0];
    EXPECT_EQ(linkText(m_folder + "/link.png"), picture) << "the link is kept";
    EXPECT_EQ(ImageSize(picture), wxSize(1000, 700)) << "the picture the link leads to is the export";

    struct Unusable {
        const char* typed;
        wxString told;
    };
    for (const Unusable& u : {Unusable{"gone", "it is a link to " + elsewhere + "/missing.png, which does not exist"},
                              Unusable{"dir", "it is a link to the folder " + elsewhere}}) {
        SCOPED_TRACE(u.typed);
        const wxString name = m_folder + "/" + u.typed + ".png";
        const wxString before = linkText(name);
        messages = Export(frame, 8012, m_folder + "/" + u.typed, nullptr, replace);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].Contains(name) && messages[0].Contains(u.told)) << messages[0];
        EXPECT_EQ(linkText(name), before) << "the link is kept";
        wxArrayString files;
        wxDir::GetAllFiles(elsewhere, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_EQ(files, wxArrayString(1, &picture)) << "nothing is written where the link leads";
    }
    EXPECT_EQ(ImageSize(picture), wxSize(1000, 700));
}

// The overland sample's road, a tinted texture from an RGB file drawn at half opacity, has the same
// colour in the picture exported at full size as in the one exported at twice the size.
TEST_F(ExportFrameTest, ATintedTextureHasOneColourAtEveryExportScale)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    CMainFrameWx* frame = MakeMapFrame();
    // the map draws from the libraries of the program's main frame
    BecomeMainFrame(frame);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    {
        const wxString sample = GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS) + "Overland - The Saltmere Isle.vltx";
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, sample);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        const size_t open = manager->GetDocumentsVector().size();
        SendMenuCommand(frame, 8006);
        ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == open + 1; }));
        PumpFor(100);
    }
    const wxString full = m_folder + "/full.png", twice = m_folder + "/twice.png";
    EXPECT_TRUE(Export(frame, 8012, full, [](wxDialog* d) { Type(d, 9001, "100"); }).empty());
    EXPECT_TRUE(Export(frame, 8012, twice, [](wxDialog* d) { Type(d, 9001, "200"); }).empty());
    // the middle of the road where it runs straight along y = 560
    const std::array<double, 3> one = MeanColour(full, Gdiplus::Rect(500, 559, 80, 3));
    const std::array<double, 3> two = MeanColour(twice, Gdiplus::Rect(1000, 1118, 160, 6));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(one[i], two[i], 8.0) << "channel " << i << " at 100 %: " << one[0] << ", " << one[1] << ", "
                                         << one[2] << "; at 200 %: " << two[0] << ", " << two[1] << ", " << two[2];
}

// A chosen name that cannot take the file (a folder, a link to a folder or to nothing, a name in a
// folder nobody can write into) is told as soon as it is chosen, by Export Map before its
// settings and by Export Area before its area, and nothing is written there. (It was told only
// after the user had gone through those dialogs, and the folder only after the map was drawn.)
TEST_F(ExportFrameTest, AnUnusableNameIsToldBeforeTheExportDialogs)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 700), nullptr);
    const wxString elsewhere = m_folder + "/elsewhere";
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    ASSERT_TRUE(wxFileName::Mkdir(m_folder + "/folder.png"));
    ASSERT_EQ(::symlink((elsewhere + "/missing.png").fn_str(), (m_folder + "/gone.png").fn_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.fn_str(), (m_folder + "/dir.png").fn_str()), 0);
    struct Case {
        wxString typed;
        wxString told;
    };
    const Case cases[] = {
        {m_folder + "/folder", "it is a folder"},
        {m_folder + "/gone", "it is a link to " + elsewhere + "/missing.png, which does not exist"},
        {m_folder + "/dir", "it is a link to the folder " + elsewhere},
        // a folder nobody can write into, the super-user included
        {"/proc/vlt-map", "could not be written"},
    };
    for (const int command : {8012, 8014}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(wxString::Format("%d %s", command, c.typed).ToStdString());
            bool reached = false;
            const auto messages = Export(frame, command, c.typed, [&reached](wxDialog*) { reached = true; });
            EXPECT_FALSE(reached) << "the export's own dialog came before the name was told";
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].Contains(c.typed + ".png") && messages[0].Contains(c.told)) << messages[0];
            wxArrayString files;
            wxDir::GetAllFiles(elsewhere, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
            EXPECT_TRUE(files.empty()) << "written where the link leads";
            EXPECT_FALSE(wxFileExists(c.typed + ".png"));
        }
    }
    wxArrayString left;
    wxDir::GetAllFiles(m_folder, &left, ".vlt*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << "a temporary file is left: " << left[0];
}
