// Save As Template with a name typed without ".vltt": the new-map-from-template chooser lists
// only ".vltt" files, so the template must be written under that extension, and a template of
// that name already there is replaced only when the user agrees.
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "FileBytes.h"
#include "FrameDriving.h"

TEST_F(MapFrameFixture, ATemplateNamedWithoutItsExtensionIsSavedAsAVlttFile)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 700), nullptr);
    const wxString folder = GetVLTFolder(VLT_FOLDER_TEMPLATES);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));

    struct Case {
        const char* typed;
        bool existing;     // a "coast.vltt" lies in the folder already
        int answer;        // the answer to the replace question, if one is asked
        bool replaced;
    };
    for (const Case c : {Case {"coast", false, wxID_NO, true}, Case {"coast", true, wxID_NO, false},
                         Case {"coast", true, wxID_YES, true}, Case {"bay.vltt", false, wxID_NO, true}}) {
        const wxString name = wxString(c.typed).EndsWith(".vltt") ? wxString(c.typed) : wxString(c.typed) + ".vltt";
        const wxString target = folder + name;
        wxRemoveFile(target);
        if (c.existing) {
            wxFFile old(target, "w");
            old.Write("kept");
        }
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                TypeFileName(files, c.typed);
                return int(wxID_NONE);
            }
            if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
                return c.answer;
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8010);
        Settle();
        const wxString trace = wxString::Format("typed %s, existing %d", c.typed, int(c.existing));
        EXPECT_FALSE(wxFileExists(folder + c.typed) && !wxString(c.typed).EndsWith(".vltt"))
            << "a file without the template extension was written: " << trace;
        ASSERT_TRUE(wxFileExists(target)) << trace;
        EXPECT_EQ(ReadBytes(target) != "kept", c.replaced) << trace;
        // asked only about a file that is there
        EXPECT_EQ(script.messages.size(), c.existing ? 1u : 0u) << trace;
        if (c.existing && !script.messages.empty()) {
            EXPECT_TRUE(script.messages[0].Contains(name)) << script.messages[0];
        }
        wxRemoveFile(folder + c.typed);
    }
}
