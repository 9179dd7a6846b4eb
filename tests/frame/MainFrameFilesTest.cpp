// The frame's notes export (a failed write is told), its size settings command, and files
// dropped on it: maps open, one image is offered as the canvas background while a map is open.
#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include "FrameDriving.h"
#include "controls/ResourceImages.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/app/SizeSettingsDlg.h"
#include "properties/map/CanvasProperties.h"
#include "windows/LayersWnd.h"

namespace {

// ProcessEvent runs the frame's handlers before it returns, so a caller that expects dialogs keeps
// its DialogScript alive around this call and can check the results straight after it.
void Drop(CMainFrameWx* frame, const std::vector<wxString>& paths)
{
    // The event takes over this array and frees it with delete[] in its destructor, so it has to
    // come from new[] and must not be freed here.
    auto* files = new wxString[paths.size()];
    std::copy(paths.begin(), paths.end(), files);
    wxDropFilesEvent event(wxEVT_DROP_FILES, int(paths.size()), files);
    frame->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(MapFrameFixture, NotesAreExportedUnderTheMapsNameAndAFailedWriteIsTold)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 700, 3);
    ASSERT_NE(doc, nullptr);
    const wxString good = m_folder + "/notes.html";
    wxString proposed;
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                // Read before AcceptFile puts the test's own path in place of the proposed name.
                proposed = files->GetFilename();
                AcceptFile(files, good);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8015);
        EXPECT_TRUE(script.messages.empty());
    }
    // The 3 handed to NewBlankMap is the number expected in the name.
    EXPECT_EQ(proposed, "Untitled-3 Notes");
    EXPECT_TRUE(wxFileExists(good));
    wxString page;
    ASSERT_TRUE(wxFFile(good).ReadAll(&page));
    EXPECT_NE(page.Find("<title>Untitled-3 Notes</title>"), wxNOT_FOUND) << page;

    // a folder nobody can write into, the super-user included
    EXPECT_FALSE(CMainFrameWx::WriteNotesAsHtml(wxString(), "/proc/vlt-notes.html", "Notes"));
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, "/proc/vlt-notes.html");
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8015);
        // An assert rather than an expect, because the next line indexes the first message and an
        // empty vector has none.
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_TRUE(script.messages[0].StartsWith("The notes could not be written to")) << script.messages[0];
    }
}

TEST_F(MapFrameFixture, SizeSettingsReloadTheImagesAndKeepThePaneLayout)
{
    CMainFrameWx* frame = MakeMapFrame();
    // A marker entry whose presence alone matters: Cancel has to leave it and OK has to remove it.
    // The leading slash makes the key absolute, whatever config path is current.
    wxConfigBase::Get()->Write("/" + CFG_AUI_PERSPECTIVE, "stored");
    // Hidden before the sizes change, so that the last check can tell a kept layout from one put
    // back to its defaults.
    frame->GetAuiManager().GetPane(frame->m_layersWnd).Hide();
    frame->GetAuiManager().Update();
    {
        DialogScript cancel([](wxDialog* dialog) {
            // The sizes are changed in the dialog and then cancelled, which shows that editing
            // alone does not reach the application settings.
            if (auto* sizes = dynamic_cast<CSizeSettingsDlg*>(dialog))
                sizes->SetUISizes(UI_SIZE_LARGE, UI_SIZE_SMALL, UI_SIZE_MEDIUM);
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, 8121);
    }
    EXPECT_EQ(frame->GetAppSettings().menuToolUISize, UI_SIZE_SMALL);
    EXPECT_TRUE(wxConfigBase::Get()->HasEntry("/" + CFG_AUI_PERSPECTIVE));

    // Starts at a value other than the expected one, so the check on it fails if the dialog never
    // appears.
    UISize shownMenu = UI_SIZE_LARGE;
    {
        DialogScript ok([&](wxDialog* dialog) {
            if (auto* sizes = dynamic_cast<CSizeSettingsDlg*>(dialog)) {
                // Has to be read before SetUISizes overwrites what the dialog opened with.
                shownMenu = sizes->GetMenuToolUISize();
                // Three different sizes, so two settings swapped on the way from the dialog would
                // show up below.
                sizes->SetUISizes(UI_SIZE_LARGE, UI_SIZE_SMALL, UI_SIZE_MEDIUM);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8121);
    }
    EXPECT_EQ(shownMenu, UI_SIZE_SMALL) << "the dialog opens on the sizes in force";
    const CAppSettings now = frame->GetAppSettings();
    EXPECT_EQ(now.menuToolUISize, UI_SIZE_LARGE);
    EXPECT_EQ(now.featureUISize, UI_SIZE_SMALL);
    EXPECT_EQ(now.presetUISize, UI_SIZE_MEDIUM);
    EXPECT_EQ(frame->GetToolbarBitmap(0).GetSize(), wxSize(kButtonImageLarge, kButtonImageLarge));
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/" + CFG_AUI_PERSPECTIVE)) << "the stored layout is gone";
    EXPECT_FALSE(frame->GetAuiManager().GetPane(frame->m_layersWnd).IsShown()) << "the closed pane stays closed";
}

TEST_F(MapFrameFixture, DroppedMapsOpenAndOneImageIsOfferedWhileAMapIsOpen)
{
    CMainFrameWx* frame = MakeMapFrame();
    // The upper-case extension also checks that images are recognised whatever the case of their
    // ending.
    const wxString image = m_folder + "/paper.PNG";
    // SaveFile below fails without a PNG handler. The lookup avoids registering a second one, and
    // wxImage owns the handler once it is added.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(wxImage(8, 8).SaveFile(image, wxBITMAP_TYPE_PNG)) << "a real picture is offered";
    const wxString text = m_folder + "/readme.txt";
    wxFFile(text, "w").Write("x");
    wxDocManager* manager = wxDocManager::GetDocumentManager();

    // without a map an image is not offered
    {
        DialogScript script([](wxDialog*) { return int(wxID_CANCEL); });
        Drop(frame, {text, image});
        EXPECT_TRUE(script.seen.empty());
    }

    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 700);
    ASSERT_NE(doc, nullptr);
    const wxString map = m_folder + "/dropped.vlt";
    ASSERT_TRUE(doc->OnSaveDocument(map));
    // Counted with the new map included, as the base for the counts after each drop.
    const std::size_t open = manager->GetDocumentsVector().size();
    {
        std::vector<wxString> questions;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* question = dynamic_cast<CQuestionDlg*>(dialog))
                questions.push_back(question->GetMessageText());
            return int(wxID_CANCEL);
        });
        // The text file raises no dialog, the first image raises the question, and the second
        // image and the map behind it are not handled. Four paths therefore give one dialog.
        Drop(frame, {text, image, image, map});
        EXPECT_EQ(questions, (std::vector<wxString> {"Do you want to set this image as the canvas background?"}));
        EXPECT_EQ(script.seen.size(), 1u) << "the rest of the drop is left after the image";
    }
    EXPECT_EQ(manager->GetDocumentsVector().size(), open);
    // The question was answered with Cancel, so the canvas must not have taken the image.
    EXPECT_FALSE(doc->DocVarsGetPointer()->m_canvas.GetProperties().m_image.GetShow());
    // answered yes: the map's canvas shows the image
    {
        DialogScript script([](wxDialog*) { return int(wxID_OK); });
        Drop(frame, {image});
    }
    const CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    EXPECT_TRUE(canvas.m_image.GetShow());
    EXPECT_EQ(canvas.m_image.GetFileName(), image);
    // once the map is closed, dropping its file opens it again
    ASSERT_TRUE(manager->CloseDocument(doc, true));
    // Closing the document deletes it, so doc must not be used from here on.
    PumpFor(100);
    // Without this drop by one, the later return to the old count would not prove that the file
    // was opened: with one map open it goes 1, 0, 1.
    ASSERT_EQ(manager->GetDocumentsVector().size(), open - 1);
    {
        DialogScript script([](wxDialog*) { return int(wxID_OK); });
        Drop(frame, {map});
        PumpFor(200);
    }
    ASSERT_EQ(manager->GetDocumentsVector().size(), open) << "a dropped map opens";
    EXPECT_EQ(manager->GetDocumentsVector().back()->GetFilename(), map);
}

// A dropped image that is no picture (a text under a picture's name, a JPEG cut short) is told in
// a "Veltrana" box and not offered as the canvas background.
TEST_F(MapFrameFixture, ADroppedImageThatIsNoPictureIsToldAndNotOffered)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 700);
    ASSERT_NE(doc, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    wxImage noise(64, 64);
    // A fixed seed gives the same picture on each run. Noise compresses badly, so half of the file
    // ends within the pixel data and not just in the headers.
    unsigned seed = 3;
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat quickly. From seed
        // 3 the first state is 3310558080, which gives the byte 197.
        noise.GetData()[i] = (unsigned char)(seed >> 24);
    }
    const wxString jpeg = m_folder + "/photo.jpg";
    ASSERT_TRUE(noise.SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    const wxString cut = m_folder + "/cut.jpg";
    {
        wxFFile whole(jpeg, "rb");
        std::string bytes(size_t(whole.Length()), '\0');
        // Trims the buffer to what was really read, so the half below is taken from real bytes.
        bytes.resize(whole.Read(bytes.data(), bytes.size()));
        // The file is closed at the end of this block, which puts the bytes on disk before the
        // drop reads them.
        wxFFile half(cut, "wb");
        half.Write(bytes.data(), bytes.size() / 2);
    }
    const wxString text = m_folder + "/notes.png";
    wxFFile(text, "w").Write("not a picture");
    for (const wxString& file : {cut, text}) {
        SCOPED_TRACE(file.ToStdString());
        std::vector<wxString> captions;
        std::vector<wxString> texts;
        int questions = 0;
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CQuestionDlg*>(dialog) != nullptr)
                ++questions;
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                captions.push_back(box->GetCaption());
                texts.push_back(box->GetMessage());
            }
            // OK would also accept the background question, so a picture wrongly offered would end
            // up on the canvas and fail the last check of the loop.
            return int(wxID_OK);
        });
        Drop(frame, {file});
        EXPECT_EQ(questions, 0);
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0], "Veltrana");
        EXPECT_TRUE(texts[0].Contains(file) && texts[0].Contains("cannot be used as a picture")) << texts[0];
        EXPECT_FALSE(doc->DocVarsGetPointer()->m_canvas.GetProperties().m_image.GetShow());
    }
    // the whole photo is offered and taken
    {
        DialogScript script([](wxDialog*) { return int(wxID_OK); });
        // The same photo uncut is taken, so the refusal of its first half came from the content
        // and not from the file type.
        Drop(frame, {jpeg});
    }
    EXPECT_EQ(doc->DocVarsGetPointer()->m_canvas.GetProperties().m_image.GetFileName(), jpeg);
}
