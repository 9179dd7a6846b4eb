// A user's walk through File > Export on the shipped overland map: the export is cancelled from
// its progress window once the landmasses are drawn, and a name typed without its extension names
// a file that is already there.
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include "FrameDriving.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"

namespace {

wxSize ImageSize(const wxString& path)
{
    Gdiplus::Bitmap bitmap(ToGdiplusString(path).c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return wxSize(0, 0);
    return wxSize(int(bitmap.GetWidth()), int(bitmap.GetHeight()));
}

wxString FileText(const wxString& path)
{
    wxString text;
    wxFFile file(path);
    if (!file.IsOpened() || !file.ReadAll(&text))
        return wxString();
    return text;
}

// Clicks the Cancel button of the export's progress window once the window shows the given step:
// the filter looks at the window whenever the program handles an event.
class CancelAtStep : public wxEventFilter
{
public:
    explicit CancelAtStep(const wxString& step) : m_step(step) { wxEvtHandler::AddFilter(this); }
    ~CancelAtStep() override { wxEvtHandler::RemoveFilter(this); }
    bool clicked = false;

    int FilterEvent(wxEvent&) override
    {
        if (clicked || m_inside)
            return Event_Skip;
        m_inside = true;
        for (wxWindow* top : wxTopLevelWindows) {
            auto* progress = dynamic_cast<wxGenericProgressDialog*>(top);
            wxWindow* cancel = progress != nullptr ? progress->FindWindow(wxID_CANCEL) : nullptr;
            if (cancel == nullptr || !progress->IsShownOnScreen() || progress->GetMessage() != m_step)
                continue;
            // the click as the toolkit reports it: the rendering leaves no time to move a pointer
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->GetEventHandler()->ProcessEvent(click);
            clicked = true;
            break;
        }
        m_inside = false;
        return Event_Skip;
    }

private:
    wxString m_step;
    bool m_inside = false;
};

class ExportPrintWalk : public MapFrameFixture
{
protected:
    CVizOdirazaDoc* OpenOverland()
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        if (manager->CreateDocument(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx",
                                    wxDOC_SILENT) == nullptr)
            return nullptr;
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (view == nullptr)
            return nullptr;
        PumpUntil([view] { return view->IsInitialized(); });
        Settle();
        return dynamic_cast<CVizOdirazaDoc*>(view->GetDocument());
    }

    // File > Export > Map: the file dialog takes the path, the export settings dialog gets the
    // scale typed (and, with tiles, two-inch tiles in files of their own) and is confirmed,
    // message boxes are answered with `answer`. Whether the settings were shown and the messages
    // shown are kept.
    void ExportMap(CMainFrameWx* frame, const wxString& path, const wxString& scale, int answer = wxID_OK,
                   bool tiles = false)
    {
        settingsShown = false;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog) != nullptr) {
                settingsShown = true;
                dialog->CallAfter([dialog, scale, tiles] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    const auto type = [dialog](int id, const wxString& text) {
                        if (auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)))
                            field->SetValue(text);
                    };
                    // a click on a check box as the toolkit reports it
                    const auto check = [dialog](int id) {
                        auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
                        if (box == nullptr)
                            return;
                        box->SetValue(true);
                        wxCommandEvent event(wxEVT_CHECKBOX, id);
                        event.SetInt(1);
                        event.SetEventObject(box);
                        box->GetEventHandler()->ProcessEvent(event);
                    };
                    type(9001, scale);
                    if (tiles) {
                        check(9014);
                        type(9016, "2");
                        type(9019, "2");
                        check(9013);
                    }
                    dialog->EndModal(wxID_OK);
                });
                return int(wxID_NONE);
            }
            return answer;
        });
        SendMenuCommand(frame, 8012);
        Settle();
        messages = script.messages;
    }

    bool settingsShown = false;
    std::vector<wxString> messages;
};

// The progress window keeps its Cancel button while the grid, the border and the file are done.
// Pressed then, the export stops as it does earlier: no file is written, an older file of the
// name stays as it was, and no failure is told.
TEST_F(ExportPrintWalk, CancelPressedAfterTheLandmassesWritesNoFile)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(OpenOverland(), nullptr);
    const wxString folder = m_folder + "/out";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString path = folder + "/saltmere.png";
    ASSERT_TRUE(wxFFile(path, "w").Write("an earlier export"));

    CancelAtStep cancel(_("Rendering grid..."));
    ExportMap(frame, path, "300");
    ASSERT_TRUE(cancel.clicked) << "the progress window never showed the grid step";
    EXPECT_EQ(FileText(path), "an earlier export");
    EXPECT_TRUE(messages.empty());
    wxArrayString left;
    wxDir::GetAllFiles(folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u) << "a temporary file was left behind";
    // the user exports again and lets it run: the file is written
    ExportMap(frame, path, "50");
    EXPECT_EQ(ImageSize(path), wxSize(700, 475));
}

// A name typed without an extension gets the chosen type's: when a file of that name is there,
// the user is asked before it is replaced (the file dialog asked about the name as typed). "No"
// keeps the file and ends the export before its settings; "Yes" writes it.
TEST_F(ExportPrintWalk, ANameWithoutItsExtensionAsksBeforeReplacingTheFile)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(OpenOverland(), nullptr);
    const wxString path = m_folder + "/saltmere.png";
    ASSERT_TRUE(wxFFile(path, "w").Write("an earlier export"));

    ExportMap(frame, m_folder + "/saltmere", "50", wxID_NO);
    ASSERT_EQ(messages.size(), 1u) << "nothing asked before saltmere.png was replaced";
    EXPECT_TRUE(messages[0].Contains("saltmere.png")) << messages[0];
    EXPECT_FALSE(settingsShown);
    EXPECT_EQ(FileText(path), "an earlier export");

    ExportMap(frame, m_folder + "/saltmere", "50", wxID_YES);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(settingsShown);
    EXPECT_EQ(ImageSize(path), wxSize(700, 475));
}

// A tiled export writes files named after the chosen one, which the file dialog asked nothing
// about: when tiles of those names are there, the user is asked before they are replaced. "No"
// keeps them all; "Yes" writes the new tiles.
TEST_F(ExportPrintWalk, TilesOfAnEarlierExportAreReplacedOnlyWhenTheUserSaysSo)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(OpenOverland(), nullptr);
    const wxString folder = m_folder + "/tiles";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // the 1400 x 950 map in tiles of 600 pixels: three columns and two rows
    ExportMap(frame, folder + "/saltmere.png", "100", wxID_OK, true);
    ASSERT_TRUE(messages.empty());
    ASSERT_EQ(ImageSize(folder + "/saltmere_r2_c3.png"), wxSize(200, 350));
    const wxString first = folder + "/saltmere_r1_c1.png";
    ASSERT_TRUE(wxFFile(first, "w").Write("an earlier tile"));

    ExportMap(frame, folder + "/saltmere.png", "100", wxID_NO, true);
    ASSERT_EQ(messages.size(), 1u) << "the tiles were replaced unasked";
    EXPECT_TRUE(messages[0].Contains("saltmere_r1_c1.png")) << messages[0];
    EXPECT_EQ(FileText(first), "an earlier tile");

    ExportMap(frame, folder + "/saltmere.png", "100", wxID_YES, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ImageSize(first), wxSize(600, 600));
    wxArrayString written;
    wxDir::GetAllFiles(folder, &written, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(written.size(), 6u);
}

} // namespace
