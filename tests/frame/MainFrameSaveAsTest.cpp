// File > Save As with a name typed into the chooser: a name that ends in a map extension, in any
// letter case, is written as typed; a name without one gets the chosen filter's extension. Either
// way the map is the newest of the recent maps.
#include <wx/cmdline.h>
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

// A map opened from a file of the XML form is saved again in that form: Save As offers it first,
// so a name typed without an extension is written as ".vltx", in XML. Opened by each way a user
// opens a file: from the command line (a map file opened from the desktop), File > Open, File >
// Recent Maps and as a sample.
TEST_F(MapFrameFixture, SaveAsOffersTheFormTheMapWasOpenedIn)
{
    CMainFrameWx* frame = MakeMapFrame();
    BecomeMainFrame(frame);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const wxString folder = m_folder;
    const wxString xml = folder + "/chart.vltx";
    {
        CVizOdirazaDoc* made = NewBlankMap(frame, 800, 600);
        ASSERT_NE(made, nullptr);
        made->SetFilename(folder + "/" + made->GetTitle());
        made->Modify(true);
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                TypeFileName(files, "chart.vltx");
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, wxID_SAVEAS);
        ASSERT_TRUE(PumpUntil([&] { return !made->IsModified() && wxFileExists(xml); }, 8000));
        ASSERT_EQ(FileBytes(xml).rfind("<?xml", 0), 0u) << "chart.vltx was not written as XML";
        manager->CloseDocuments(true);
        Settle();
        ASSERT_TRUE(manager->GetDocumentsVector().empty());
    }

    const auto openedBy = [&](const std::string& way) {
        // a failed open is told and answered, not left waiting
        DialogScript told([](wxDialog* dialog) {
            return dynamic_cast<wxFileDialog*>(dialog) != nullptr ? int(wxID_NONE) : int(wxID_OK);
        });
        if (way == "the command line") {
            wxCmdLineParser parser;
            GetVltApp()->OnInitCmdLine(parser);
            parser.SetCmdLine("\"" + xml + "\"");
            EXPECT_EQ(parser.Parse(false), 0);
            GetVltApp()->OnCmdLineParsed(parser);
            frame->GetEventHandler()->AddPendingEvent(wxCommandEvent(UWM_DOUBLECLICK_OPEN, 0));
        } else if (way == "File > Open") {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    AcceptFile(files, xml);
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            SendMenuCommand(frame, wxID_OPEN);
            PumpUntil([&] { return !manager->GetDocumentsVector().empty(); }, 8000);
        } else if (way == "File > Recent Maps") {
            manager->AddFileToHistory(xml);
            SendMenuCommand(frame, wxID_FILE1);
        } else {
            frame->OpenSampleMap(xml);
        }
        PumpUntil([&] { return !manager->GetDocumentsVector().empty(); }, 8000);
        Settle();
        return manager->GetDocumentsVector().empty() ? nullptr
                                                     : dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
    };
    for (const std::string way : {"the command line", "File > Open", "File > Recent Maps", "a sample"}) {
        SCOPED_TRACE(way);
        while (manager->GetHistoryFilesCount() > 0)
            manager->RemoveFileFromHistory(0);
        CVizOdirazaDoc* doc = openedBy(way);
        ASSERT_NE(doc, nullptr);
        // opened from its file, it is the newest recent map (a sample opens as a new map)
        if (way != "a sample") {
            EXPECT_EQ(manager->GetHistoryFilesCount() > 0 ? manager->GetHistoryFile(0) : wxString(), xml);
        }
        const wxString again = folder + "/again.vltx";
        wxRemoveFile(again);
        wxRemoveFile(folder + "/again.vlt");
        doc->Modify(true);
        std::string offered;
        {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    offered = files->GetWildcard().BeforeFirst('|').ToStdString();
                    TypeFileName(files, "again");
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            SendMenuCommand(frame, wxID_SAVEAS);
            PumpUntil([&] { return !doc->IsModified(); }, 8000);
        }
        EXPECT_EQ(offered, "Veltrana Map (XML) (*.vltx)");
        EXPECT_TRUE(wxFileExists(again)) << "written instead as " << doc->GetFilename();
        EXPECT_FALSE(wxFileExists(folder + "/again.vlt"));
        EXPECT_EQ(FileBytes(again).rfind("<?xml", 0), 0u) << "again.vltx is not XML";
        manager->CloseDocuments(true);
        Settle();
    }
}
