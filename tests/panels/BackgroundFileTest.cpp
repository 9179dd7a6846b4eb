// Where a picked background image is taken from: in place inside the application path, else as
// the folder settings or the question box say; copies into Backgrounds under the name without
// extension, asking before an overwrite only when a file is at the target, and a failed copy
// reported with nothing taken. Files in a temporary data folder; the boxes answered through the
// modal-dialog hook; the main frame's settings event recorded.
#include <optional>
#include <string>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "frame/FrameDriving.h"
#include "PictureFixture.h"
#include "dialogs/common/QuestionDlg.h"
#include "frame/SettingsChangeEvent.h"
#include "panels/common/BackgroundFile.h"

namespace {

// The answers given: to the question box (its id, and whether "Don't ask this again" is ticked),
// to the overwrite question and to any other box; what every box said.
struct Answers {
    int question = wxID_CANCEL;
    bool dontAsk = false;
    int overwrite = wxID_NO;
};

class BackgroundFileTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        backgrounds = GetVLTFolder(VLT_FOLDER_BACKGROUNDS);
        wxFileName::Mkdir(backgrounds, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_folder + "/pictures", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        forest = m_folder + "/pictures/Forest.PNG";
        Write(forest, "forest");
        m_told.Bind(UWM_ASK_ABOUT_FOLDER, [this](wxCommandEvent& event) {
            told.push_back({event.GetInt(), event.GetExtraLong()});
        });
        SetMainFrameTargetForTesting(&m_told);
    }
    void TearDown() override
    {
        SetMainFrameTargetForTesting(nullptr);
        FrameFixture::TearDown();
    }

    // A picture that carries the text (a file picked must be a picture to be taken).
    static void Write(const wxString& path, const char* text)
    {
        ASSERT_TRUE(picture_fixture::WritePictureWithText(path, text)) << path;
    }
    static wxString Read(const wxString& path) { return picture_fixture::TextAfterPicture(path); }

    // Picks the file with the settings, answering every box as given; the settings event, if any,
    // delivered.
    std::optional<BackgroundFileChoice> Pick(const wxString& picked, const Answers& answers = {})
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                captions.push_back(box->GetCaption());
                return box->GetCaption() == "Confirm" ? answers.overwrite : int(wxID_OK);
            }
            if (auto* asked = dynamic_cast<CQuestionDlg*>(dialog)) {
                questions.push_back(asked->GetMessageText());
                asked->SetAskCheck(answers.dontAsk);
                return answers.question;
            }
            return int(wxID_CANCEL);
        });
        std::optional<BackgroundFileChoice> chosen = ChooseBackgroundFile(picked, ask, copy, question);
        messages.insert(messages.end(), script.messages.begin(), script.messages.end());
        wxTheApp->ProcessPendingEvents();
        return chosen;
    }

    wxString backgrounds;
    wxString forest;
    bool ask = true;
    bool copy = false;
    CQuestionDlg question{nullptr, 8999, "Veltrana"};
    std::vector<wxString> questions;
    std::vector<wxString> captions;
    std::vector<wxString> messages;
    std::vector<std::pair<int, long>> told;

private:
    wxEvtHandler m_told;
};

} // namespace

TEST_F(BackgroundFileTest, TheSettingsAndTheAnswerDecideBetweenInPlaceAndACopy)
{
    const wxString shipped = wxString(VLT_RESOURCES_DIR) + "/Backgrounds/Old Paper.png";
    ASSERT_TRUE(wxFileExists(shipped));
    const struct {
        const char* what;
        bool shippedFile;
        bool ask, copy;
        int answer;
        bool asked, copied;
    } cases[] = {
        {"inside the application path, asking", true, true, false, wxID_OK, false, false},
        {"inside the application path, copying", true, false, true, wxID_OK, false, false},
        {"outside, asked, No", false, true, false, wxID_CANCEL, true, false},
        {"outside, asked, Yes", false, true, false, wxID_OK, true, true},
        {"outside, asked, Yes with copying off", false, true, true, wxID_CANCEL, true, false},
        {"outside, not asked, copying", false, false, true, wxID_CANCEL, false, true},
        {"outside, not asked, not copying", false, false, false, wxID_OK, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxRemoveFile(backgrounds + "Forest");
        questions.clear();
        ask = c.ask;
        copy = c.copy;
        const wxString picked = c.shippedFile ? shipped : forest;
        const std::optional<BackgroundFileChoice> chosen = Pick(picked, Answers{c.answer});
        ASSERT_TRUE(chosen.has_value());
        ASSERT_EQ(questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(questions[0], BackgroundFileQuestion());
        }
        EXPECT_EQ(chosen->name, c.shippedFile ? "Old Paper" : "Forest");
        EXPECT_EQ(chosen->ext, "png") << "lower case, no dot";
        EXPECT_EQ(chosen->path, c.copied ? backgrounds + "Forest" : picked);
        EXPECT_EQ(wxFileExists(backgrounds + "Forest"), c.copied);
        if (c.copied) {
            EXPECT_EQ(Read(backgrounds + "Forest"), "forest");
        }
        EXPECT_EQ(ask, c.ask) << "an answer without the tick keeps the settings";
        EXPECT_EQ(copy, c.copy);
        EXPECT_TRUE(captions.empty());
    }
    EXPECT_EQ(BackgroundFileQuestion(),
              "The file you selected is not in an Veltrana folder. Would you like Veltrana to copy the file?");
    EXPECT_TRUE(told.empty());
}

TEST_F(BackgroundFileTest, DontAskAgainChangesBothSettingsTellsTheFrameAndIsFollowed)
{
    const wxString marsh = m_folder + "/pictures/Marsh.jpg";
    Write(marsh, "marsh");
    for (const int answer : {int(wxID_OK), int(wxID_CANCEL)}) {
        SCOPED_TRACE(answer == wxID_OK ? "Yes" : "No");
        const bool yes = answer == wxID_OK;
        ask = true;
        copy = !yes;
        told.clear();
        questions.clear();
        Pick(forest, Answers{answer, true});
        EXPECT_FALSE(ask);
        EXPECT_EQ(copy, yes);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, yes ? 1 : 0) << "the copy setting as the integer";
        EXPECT_EQ(told[0].second, 0) << "the ask setting as the extra long";
        // the next outside file: no question, copied or used in place as answered
        const std::optional<BackgroundFileChoice> next = Pick(marsh, Answers{wxID_CANCEL});
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(questions.size(), 1u);
        EXPECT_EQ(next->path, yes ? backgrounds + "Marsh" : marsh);
        EXPECT_EQ(told.size(), 1u);
    }
}

TEST_F(BackgroundFileTest, AFileAtTheTargetIsOverwrittenOnlyAfterConfirm)
{
    copy = true;
    ask = false;
    Write(backgrounds + "Forest", "older forest");
    const wxString jpeg = m_folder + "/pictures/Forest.jpg";
    Write(jpeg, "forest in jpeg");

    EXPECT_FALSE(Pick(jpeg, Answers{wxID_OK, false, wxID_NO}).has_value()) << "No takes nothing";
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Confirm");
    EXPECT_EQ(messages[0], "Forest already exists. Do you want to overwrite the current file?");
    EXPECT_EQ(Read(backgrounds + "Forest"), "older forest");

    const std::optional<BackgroundFileChoice> chosen = Pick(jpeg, Answers{wxID_OK, false, wxID_YES});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(captions.size(), 2u);
    EXPECT_EQ(chosen->path, backgrounds + "Forest");
    EXPECT_EQ(chosen->ext, "jpg");
    EXPECT_EQ(Read(backgrounds + "Forest"), "forest in jpeg");
}

TEST_F(BackgroundFileTest, AFailedCopyIsReportedWithoutTheOverwriteQuestionAndTakesNothing)
{
    copy = true;
    ask = false;
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        // a file where the folder should be: no mode stops a copy made as root, this does
        {"Backgrounds a file", [this] {
             wxFileName::Rmdir(backgrounds, wxPATH_RMDIR_RECURSIVE);
             Write(backgrounds.BeforeLast('/'), "not a folder");
         }},
        {"a folder at the target",
         [this] { wxFileName::Mkdir(backgrounds + "Forest", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxFileName::Rmdir(backgrounds, wxPATH_RMDIR_RECURSIVE);
        wxRemoveFile(backgrounds.BeforeLast('/'));
        wxFileName::Mkdir(backgrounds, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        c.arrange();
        captions.clear();
        messages.clear();
        EXPECT_FALSE(Pick(forest).has_value());
        ASSERT_EQ(captions.size(), 1u) << "one box, no overwrite question";
        EXPECT_EQ(captions[0], "Veltrana");
        EXPECT_TRUE(messages[0].Contains(forest)) << messages[0];
    }
}

TEST_F(BackgroundFileTest, AFileAlreadyAtItsTargetIsTakenAsItIs)
{
    // a file without extension in Backgrounds is its own target: nothing to copy, nothing emptied
    copy = true;
    ask = false;
    Write(backgrounds + "Marsh", "marsh");
    const std::optional<BackgroundFileChoice> chosen = Pick(backgrounds + "Marsh");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path, backgrounds + "Marsh");
    EXPECT_EQ(chosen->ext, "");
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(Read(backgrounds + "Marsh"), "marsh");
}

TEST_F(BackgroundFileTest, AnEmptyApplicationPathHoldsNoFile)
{
    SetApplicationPath(wxEmptyString);
    const std::optional<BackgroundFileChoice> chosen = Pick(forest, Answers{wxID_CANCEL});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(questions.size(), 1u) << "asked like any file outside it";
    EXPECT_EQ(chosen->path, forest);
}

// A file that is no picture, or one cut short, is refused in a "Veltrana" box before any question
// or copy: the canvas or landmass would only draw it as missing.
TEST_F(BackgroundFileTest, AFileThatIsNoPictureIsRefusedBeforeAnyQuestionOrCopy)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    const wxString pictures = m_folder + "/pictures/";
    wxImage noise(64, 64);
    unsigned seed = 7;
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.GetData()[i] = (unsigned char)(seed >> 24);
    }
    ASSERT_TRUE(noise.SaveFile(pictures + "Whole.jpg", wxBITMAP_TYPE_JPEG));
    wxFFile whole(pictures + "Whole.jpg", "rb");
    std::string bytes(size_t(whole.Length()), '\0');
    bytes.resize(whole.Read(bytes.data(), bytes.size()));
    whole.Close();
    ASSERT_GT(bytes.size(), 2000u);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Empty.png", ""},
        {"Notes.png", "a note, not a picture"},
        {"Cut.jpg", bytes.substr(0, bytes.size() / 2)},
        {"Shapes.gif", std::string("\0\0\x27\x0a\0\0\0\0\0\0\0\0", 12) + std::string(88, '\x01')},
    };
    copy = true;
    ask = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = pictures + c.name;
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.IsOpened());
        file.Write(c.bytes.data(), c.bytes.size());
        file.Close();
        captions.clear();
        messages.clear();
        questions.clear();
        EXPECT_FALSE(Pick(path, Answers{wxID_OK}).has_value());
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0], "Veltrana");
        EXPECT_TRUE(messages[0].Contains(path) && messages[0].Contains("cannot be used as a picture")) << messages[0];
        EXPECT_TRUE(questions.empty()) << "refused before the question";
        EXPECT_FALSE(wxFileExists(backgrounds + wxFileName(path).GetName())) << "nothing copied";
    }
    // the whole picture is taken
    EXPECT_TRUE(Pick(pictures + "Whole.jpg", Answers{wxID_CANCEL}).has_value());
}
