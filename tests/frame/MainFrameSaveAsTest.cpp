// File > Save As with a name typed into the chooser: a name that ends in a map extension, in any
// letter case, is written as typed; a name without one gets the chosen filter's extension. Either
// way the map is the newest of the recent maps.
#include <wx/file.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include "FrameDriving.h"

namespace {
std::string FileBytes(const wxString& path)
{
    wxFile file(path);
    std::string bytes(file.IsOpened() ? std::size_t(file.Length()) : 0u, '\0');
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        bytes.clear();
    return bytes;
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
    for (const Case& c : {Case{"flow.vlt", "flow.vlt"}, Case{"Coast.VLT", "Coast.VLT"}, Case{"island", "island.vlt"},
                          Case{"chart.vltx", "chart.vltx"}, Case{"isle.v1", "isle.v1.vlt"}}) {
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
            SendMenuCommand(frame, wxID_SAVEAS);
            PumpUntil([&] { return !doc->IsModified(); });
        }
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetFilename(), folder + "/" + c.written);
        EXPECT_TRUE(wxFileExists(folder + "/" + c.written));
        EXPECT_FALSE(wxFileExists(folder + "/" + c.written + ".vlt"));
        EXPECT_EQ(doc->GetTitle(), c.written);
        // File > Open knows the file's form by its extension, and File > Recent Maps lists it first
        EXPECT_NE(wxDocManager::GetDocumentManager()->FindTemplateForPath(folder + "/" + c.written), nullptr);
        wxFileHistory* recent = wxDocManager::GetDocumentManager()->GetFileHistory();
        ASSERT_GT(recent->GetCount(), 0u);
        EXPECT_EQ(recent->GetHistoryFile(0), folder + "/" + c.written);
    }
}

// A name typed without the extension whose completed name is taken: the replacement is asked about
// under the completed name (the chooser asked about the name as typed), and No keeps the file.
TEST_F(MapFrameFixture, ACompletedNameThatIsTakenIsAskedAbout)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    const wxString folder = m_folder;
    const wxString taken = folder + "/bay.vlt";
    {
        wxFile file(taken, wxFile::write);
        ASSERT_TRUE(file.IsOpened());
        file.Write("kept");
    }
    doc->SetFilename(folder + "/" + doc->GetTitle());
    doc->Modify(true);
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            TypeFileName(files, "bay");
            return int(wxID_NONE);
        }
        return int(wxID_NO);
    });
    SendMenuCommand(frame, wxID_SAVEAS);
    PumpUntil([&] { return !script.messages.empty(); });
    PumpFor(100);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].Contains("bay.vlt already exists")) << script.messages[0];
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(doc->GetFilename(), taken);
    EXPECT_EQ(wxFileName::GetSize(taken), 4u) << "the file was replaced";
    EXPECT_FALSE(wxFileExists(folder + "/bay"));
}

// Save As onto the file of another open map: that map's window would keep showing a map its file
// no longer holds (closing it unasked, as it counts as saved, loses it, and saving it later
// overwrites this one), and both would share one recovery entry. The name is refused with a
// message that says what to do; this map stays changed and unsaved, the other map's file as it was.
TEST_F(MapFrameFixture, SaveAsOntoTheFileOfAnotherOpenMapIsRefused)
{
    CMainFrameWx* frame = MakeMapFrame();
    const wxString folder = m_folder;
    CVizOdirazaDoc* first = NewBlankMap(frame, 800, 600, 1);
    ASSERT_NE(first, nullptr);
    first->SetFilename(folder + "/" + first->GetTitle());
    const auto saveAs = [&](CVizOdirazaDoc* doc, const wxString& typed, std::vector<wxString>* messages) {
        doc->Modify(true);
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                TypeFileName(files, typed);
                return int(wxID_NONE);
            }
            return int(wxID_YES);   // a replacement asked about is allowed
        });
        SendMenuCommand(frame, wxID_SAVEAS);
        PumpUntil([&] { return !doc->IsModified() || !script.messages.empty(); });
        PumpFor(200);
        if (messages != nullptr)
            *messages = script.messages;
    };
    saveAs(first, "coast", nullptr);
    const wxString taken = folder + "/coast.vlt";
    ASSERT_EQ(first->GetFilename(), taken);
    ASSERT_FALSE(first->IsModified());
    const std::string firstBytes = FileBytes(taken);

    CVizOdirazaDoc* second = NewBlankMap(frame, 1600, 1200, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    second->SetFilename(folder + "/" + second->GetTitle());
    std::vector<wxString> messages;
    saveAs(second, "coast", &messages);
    EXPECT_TRUE(second->IsModified());
    EXPECT_NE(second->GetFilename(), taken);
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(first->GetFilename(), taken);
    EXPECT_TRUE(FileBytes(taken) == firstBytes) << "the other map's file was replaced";
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? wxString() : messages.back());
    EXPECT_TRUE(messages[0].Contains("coast.vlt")) << messages[0];
    EXPECT_TRUE(messages[0].Contains("another name")) << messages[0];
}
