// New From > Template with a template file that cannot be read: the user is told once, in one
// message that names the file, and no new-map dialog opens.
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "FrameDriving.h"
#include "archive/GlobalFunctions.h"

TEST_F(MapFrameFixture, AnUnreadableTemplateIsToldOnceAndMakesNoMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    const wxString folder = GetVLTFolder(VLT_FOLDER_TEMPLATES);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));

    struct Case {
        const char* name;
        const char* text;
    };
    // cut off inside its XML, not XML at all, and a binary header with nothing after it
    for (const Case c : {Case {"cut off.vltt", "<?xml version=\"1.0\"?>\n<VLT FileMajor=\"0\" FileMinor=\"27\">\n<Map>"},
                         Case {"garbage.vltt", "garbage\x01\x02"}, Case {"short.vltt", "VLTBIN\x01\x02"}}) {
        const wxString path = folder + c.name;
        {
            wxFFile file(path, "w");
            ASSERT_TRUE(file.IsOpened());
            file.Write(c.text);
        }
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        const std::size_t before = manager->GetDocumentsVector().size();
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(3);
        frame->GetEventHandler()->AddPendingEvent(event);
        Settle();
        EXPECT_EQ(std::count(script.seen.begin(), script.seen.end(), "CNewMapDlg"), 0) << c.name;
        EXPECT_EQ(manager->GetDocumentsVector().size(), before) << c.name;
        wxString told;
        for (const wxString& message : script.messages)
            told << "[" << message << "] ";
        ASSERT_EQ(script.messages.size(), 1u) << c.name << ": " << told;
        EXPECT_TRUE(script.messages[0].Contains(c.name)) << script.messages[0];
    }
}
