// A recovered map loses its recovery mark once saved: File > Save and File > Save As title it by
// its file, in the document, its tab and the frame's title bar. A recovered map that was never
// saved is offered under the name it had before the crash.
#include <algorithm>
#include <vector>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "FrameDriving.h"
#include "RecoveryDriving.h"
#include "app/DataRecovery.h"
#include "dialogs/app/StartupDlg.h"
#include "dialogs/common/QuestionDlg.h"
#include "frame/MainFrameEvents.h"
#include "view/VLTView.h"
#include "windows/PresetPaletteWnd.h"

namespace {

constexpr unsigned kAllOptions = 63;
constexpr int kHour = 3600 * 1000;

void Command(CMainFrameWx* frame, int id)
{
    SendMenuCommand(frame, id);
    PumpFor(100);
}

TEST_F(MapFrameFixture, SavingARecoveredMapTitlesItByItsFile)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 900, 600);
    ASSERT_NE(doc, nullptr);
    const wxString path = m_folder + "/coast.vlt";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(doc->GetTitle(), "coast.vlt");

    // the map is auto-saved with changes, and the program ends without closing it
    const wxString autosaves = m_folder + "/recovery";
    LeaveAKilledRunsAutosave(doc, autosaves, kAllOptions, kHour);
    if (HasFatalFailure())
        return;

    // the next start recovers it
    CDataRecovery next(kAllOptions, kHour);
    ASSERT_TRUE(next.Initialize(autosaves));
    ASSERT_TRUE(next.ReadOpenDocumentList());
    {
        DialogScript script([](wxDialog* dialog) {
            if (dynamic_cast<CQuestionDlg*>(dialog) == nullptr)
                return int(wxID_CANCEL);
            dialog->CallAfter([dialog] {
                wxWindow* first = dialog->FindWindow(wxID_OK);
                wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                click.SetEventObject(first);
                if (first != nullptr)
                    first->GetEventHandler()->ProcessEvent(click);
            });
            return int(wxID_NONE);
        });
        ASSERT_TRUE(next.RestoreAutosavedDocuments());
    }
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == 1; }));
    PumpFor(150);
    auto* recovered = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().front());
    ASSERT_NE(recovered, nullptr);
    CVLTView* view = dynamic_cast<CVLTView*>(recovered->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(recovered->GetTitle(), "coast.vlt [Recovered]");
    ASSERT_TRUE(recovered->IsModified());

    // File > Save writes the map's own file; the title is the file's name everywhere
    Command(frame, wxID_SAVE);
    EXPECT_FALSE(recovered->IsModified());
    EXPECT_EQ(recovered->GetFilename(), path);
    EXPECT_EQ(recovered->GetTitle(), "coast.vlt");
    EXPECT_EQ(recovered->GetUserReadableName(), "coast.vlt");
    ASSERT_NE(view->GetFrame(), nullptr);
    EXPECT_EQ(view->GetFrame()->GetLabel(), "coast.vlt");
    EXPECT_EQ(frame->GetTitle(), "coast.vlt - Veltrana");

    // File > Save As of a recovered map titles it by the new file
    recovered->SetTitle(next.GetRecoveredDocumentTitle("coast.vlt"));
    recovered->Modify(true);
    const wxString other = m_folder + "/harbour.vlt";
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, other);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        Command(frame, wxID_SAVEAS);
        PumpUntil([&] { return !recovered->IsModified(); });
    }
    EXPECT_TRUE(wxFileExists(other));
    EXPECT_EQ(recovered->GetTitle(), "harbour.vlt");
    EXPECT_EQ(view->GetFrame()->GetLabel(), "harbour.vlt");
    EXPECT_EQ(frame->GetTitle(), "harbour.vlt - Veltrana");
}

// Answers the recovery question with its first button (recover) once it is shown.
class RecoverOnScreen : public DialogScript
{
public:
    RecoverOnScreen()
        : DialogScript([](wxDialog* dialog) {
              if (dynamic_cast<CQuestionDlg*>(dialog) == nullptr)
                  return int(wxID_CANCEL);
              dialog->CallAfter([dialog] {
                  wxWindow* first = dialog->FindWindow(wxID_OK);
                  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                  click.SetEventObject(first);
                  if (first != nullptr)
                      first->GetEventHandler()->ProcessEvent(click);
              });
              return int(wxID_NONE);
          })
    {
    }
};

// The name File > Save As proposes for the current map; the chooser is cancelled.
wxString SaveAsProposal(CMainFrameWx* frame)
{
    wxString proposed = "(no chooser)";
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            proposed = files->GetFilename();
            return int(wxID_CANCEL);
        }
        return int(wxID_CANCEL);
    });
    Command(frame, wxID_SAVEAS);
    return proposed;
}

TEST_F(MapFrameFixture, ARecoveredUnsavedMapIsOfferedUnderItsOwnName)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 900, 600, 4);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetTitle(), "Untitled-4");
    // before the crash the never-saved map is offered under its name
    ASSERT_EQ(SaveAsProposal(frame), "Untitled-4");

    const wxString autosaves = m_folder + "/recovery";
    LeaveAKilledRunsAutosave(doc, autosaves, kAllOptions, kHour);
    if (HasFatalFailure())
        return;

    // the next start recovers it through the program's own recovery
    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    ASSERT_TRUE(recovery->ReadOpenDocumentList());
    {
        RecoverOnScreen script;
        ASSERT_TRUE(recovery->RestoreAutosavedDocuments());
    }
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == 1; }));
    PumpFor(150);
    auto* recovered = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().front());
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(recovered->GetTitle(), "Untitled-4 [Recovered]");
    ASSERT_TRUE(recovered->GetFilename().empty());

    // File > Save As offers the name it had, not an empty name nor the recovery mark
    EXPECT_EQ(SaveAsProposal(frame), "Untitled-4");
    // File > Save of a never-saved map is Save As, with the same proposal
    wxString proposed;
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                proposed = files->GetFilename();
            return int(wxID_CANCEL);
        });
        Command(frame, wxID_SAVE);
    }
    EXPECT_EQ(proposed, "Untitled-4");
    EXPECT_TRUE(recovered->IsModified());
    recovered->Modify(false);
}

// A recovered map keeps its theme: the presets palette shows the theme the map was drawn with,
// as for the same file opened normally.
TEST_F(MapFrameFixture, ARecoveredMapShowsItsThemeInThePresetsPalette)
{
    CMainFrameWx* frame = MakeMapFrame();
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    for (const char* theme : {"Overland", "Dungeon"})
        wxFileName::Mkdir(GetVLTFolder(VLT_FOLDER_THEMES) + theme, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    palette->ReLoadAllPresets();
    const wxString path = m_folder + "/isle.vltx";
    ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx", path));
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_NE(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        return view != nullptr && view->IsInitialized();
    }));
    PumpFor(100);
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetMapTheme().GetName(), "Overland");
    ASSERT_EQ(palette->GetTheme(), "Overland");

    const wxString autosaves = m_folder + "/recovery";
    LeaveAKilledRunsAutosave(doc, autosaves, kAllOptions, kHour);
    if (HasFatalFailure())
        return;
    // another map's theme on show, so that the recovered map has to bring its own
    palette->SetTheme("Dungeon");

    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    ASSERT_TRUE(recovery->ReadOpenDocumentList());
    {
        RecoverOnScreen script;
        ASSERT_TRUE(recovery->RestoreAutosavedDocuments());
    }
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == 1; }));
    ASSERT_TRUE(PumpUntil([&] {
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        return view != nullptr && view->IsInitialized();
    }));
    PumpFor(150);
    auto* recovered = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().front());
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(recovered->GetTitle(), "isle.vltx [Recovered]");
    EXPECT_EQ(recovered->GetMapTheme().GetName(), "Overland");
    EXPECT_EQ(palette->GetTheme(), "Overland");
    recovered->Modify(false);
}

} // namespace

// Two never-saved maps left by a killed run, the program started again with its start-up dialog
// on: once the user recovers them, the two recovered maps are all that is open, and no start-up
// dialog comes up (its New map would add an empty Untitled map beside them).
TEST_F(MapFrameFixture, StartingAfterACrashOpensOnlyTheRecoveredMaps)
{
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    std::vector<CVizOdirazaDoc*> maps = {NewBlankMap(frame, 900, 600, 1), NewBlankMap(frame, 900, 600, 2)};
    ASSERT_NE(maps[0], nullptr);
    ASSERT_NE(maps[1], nullptr);
    {
        CDataRecovery killed(kAllOptions, kHour);
        ASSERT_TRUE(killed.Initialize(m_folder + "/recovery"));
        for (CVizOdirazaDoc* doc : maps) {
            killed.CreateDocumentInfo(doc);
            doc->Modify(true);
            ASSERT_TRUE(killed.AutosaveDocumentInfo(doc, 1));
            doc->Modify(false);
        }
        manager->CloseDocuments(true);
        PumpFor(100);
        ASSERT_TRUE(killed.SaveOpenDocumentList());
    }
    ASSERT_TRUE(manager->GetDocumentsVector().empty());

    int startupDialogs = 0, questions = 0;
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CStartupDlg*>(dialog) != nullptr) {
            ++startupDialogs;
            return int(wxID_CANCEL);
        }
        auto* question = dynamic_cast<CQuestionDlg*>(dialog);
        if (question == nullptr || !question->GetMessageText().Contains("auto-saved"))
            return int(wxID_CANCEL);
        ++questions;
        dialog->CallAfter([dialog] {
            wxWindow* yes = dialog->FindWindow(wxID_OK);
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(yes);
            if (yes != nullptr)
                yes->GetEventHandler()->ProcessEvent(click);
        });
        return int(wxID_NONE);
    });
    frame->SetShowStartup(true);
    wxCommandEvent startup(UWM_VIEW_STARTUP, 0);
    frame->GetEventHandler()->ProcessEvent(startup);
    Settle();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(startupDialogs, 0);
    std::vector<wxString> titles;
    for (wxDocument* doc : manager->GetDocumentsVector())
        titles.push_back(doc->GetTitle());
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<wxString>{"Untitled-1 [Recovered]", "Untitled-2 [Recovered]"}));
}
