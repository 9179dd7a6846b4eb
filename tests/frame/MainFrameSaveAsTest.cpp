// File > Save As with a name typed into the chooser: a name that ends in the chosen filter's
// extension, in any letter case, is written as typed; a name without it gets it.
#include <wx/filename.h>
#include "FrameDriving.h"

namespace {

void Command(CMainFrameWx* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(MapFrameFixture, ATypedNameGetsTheMapExtensionOnce)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    struct Case {
        const char* typed;
        const char* written;
    };
    const wxString folder = m_folder;
    // the chooser opens in the map's folder
    doc->SetFilename(folder + "/" + doc->GetTitle());
    for (const Case& c : {Case{"flow.vlt", "flow.vlt"}, Case{"Coast.VLT", "Coast.VLT"}, Case{"harbour", "harbour.vlt"},
                          Case{"isle.v1", "isle.v1.vlt"}}) {
        SCOPED_TRACE(c.typed);
        doc->Modify(true);
        {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    TypeFileName(files, c.typed);
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            Command(frame, wxID_SAVEAS);
            PumpUntil([&] { return !doc->IsModified(); });
        }
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetFilename(), folder + "/" + c.written);
        EXPECT_TRUE(wxFileExists(folder + "/" + c.written));
        EXPECT_FALSE(wxFileExists(folder + "/" + c.written + ".vlt"));
        EXPECT_EQ(doc->GetTitle(), c.written);
    }
}
