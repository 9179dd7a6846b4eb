// A map that cannot be read, chosen in File > Open while several maps are open: the user is told,
// and the map that was shown before stays shown (its tab, the current document, the title), rather
// than whichever tab the toolkit picks once the failed map's tab is gone.
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include "FileBytes.h"
#include "FrameDriving.h"
#include "VltPaths.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
} // namespace viewtest

// Declared here rather than through the GTK headers (see PrintDialogAnswer.h).
extern "C" {
struct VltGdkRectangle {
    int x, y, width, height;
};
int gtk_widget_get_mapped(void* widget);
void* gtk_widget_get_window(void* widget);
void gdk_window_get_frame_extents(void* window, VltGdkRectangle* rect);
void gtk_dialog_response(void* dialog, int response);
}

namespace {

class FailedOpen : public MapFrameFixture
{
};

wxAuiMDIChildFrame* MapTabOf(CVizOdirazaDoc* doc)
{
    return doc != nullptr && doc->GetFirstView() != nullptr
               ? dynamic_cast<wxAuiMDIChildFrame*>(doc->GetFirstView()->GetFrame())
               : nullptr;
}

// File > Open, as the menu sends it.
void ChooseFileOpen(CMainFrameWx* frame)
{
    wxCommandEvent event(wxEVT_MENU, wxID_OPEN);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

// The file picked in File > Open's dialog, every message answered with OK: the messages told
// (none when nothing was told within 8 s).
std::vector<wxString> PickInFileOpen(CMainFrameWx* frame, const wxString& path)
{
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, path);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    ChooseFileOpen(frame);
    PumpUntil([&] { return !script.messages.empty(); }, 8000);
    Settle();
    return script.messages;
}

// The file picked in File > Open's dialog, with each message box let show on the screen as the
// user sees it: once it has been up a while, `look` gets the box and where it lies on the screen
// (its frame included), then the box is answered with OK. The messages told.
std::vector<wxString> PickAndLookAtTheMessage(CMainFrameWx* frame, const wxString& path,
                                              const std::function<void(const wxRect&)>& look)
{
    wxMessageDialogBase* up = nullptr;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, path);
            return int(wxID_NONE);
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            up = box;
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    int ticks = 0;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (up == nullptr || up->GetHandle() == nullptr || !gtk_widget_get_mapped(up->GetHandle()) || ++ticks < 10)
            return;
        VltGdkRectangle r{};
        if (void* window = gtk_widget_get_window(up->GetHandle()))
            gdk_window_get_frame_extents(window, &r);
        look(wxRect(r.x, r.y, r.width, r.height));
        gtk_dialog_response(up->GetHandle(), -5);  // OK
        up = nullptr;
        ticks = 0;
    });
    poll.Start(50);
    ChooseFileOpen(frame);
    PumpUntil([&] { return !script.messages.empty() && up == nullptr; }, 8000);
    poll.Stop();
    Settle();
    return script.messages;
}

// The first part of a map saved whole: the file ends before its data.
bool WriteHalfAMap(CVizOdirazaDoc* doc, const wxString& whole, const wxString& truncated)
{
    if (!doc->DoSaveDocument(whole))
        return false;
    wxFFile in(whole, "rb");
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text) || text.length() < 200)
        return false;
    wxFFile out(truncated, "wb");
    return out.IsOpened() && out.Write(text.Left(text.length() / 2));
}

TEST_F(FailedOpen, TheMapShownBeforeStaysShown)
{
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    CVizOdirazaDoc* first = NewBlankMap(frame, 800, 600, 1);
    ASSERT_NE(first, nullptr);
    const wxString broken = m_folder + "/broken.vltx";
    ASSERT_TRUE(WriteHalfAMap(first, m_folder + "/whole.vltx", broken));
    CVizOdirazaDoc* second = NewBlankMap(frame, 800, 600, 2);
    ASSERT_NE(second, nullptr);

    // The user picks the first map's tab again: it is not the last tab.
    ASSERT_NE(MapTabOf(first), nullptr);
    MapTabOf(first)->Activate();
    Settle();
    ASSERT_EQ(manager->GetCurrentDocument(), first);
    const wxString title = first->GetUserReadableName() + " - Veltrana";
    ASSERT_EQ(frame->GetTitle(), title);

    const std::vector<wxString> messages = PickInFileOpen(frame, broken);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().Find("could not be read"), wxNOT_FOUND) << messages.front();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    EXPECT_EQ(manager->GetCurrentDocument(), first);
    EXPECT_EQ(frame->GetTitle(), title);
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(frame);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetActiveChild(), MapTabOf(first));
}

// Damaged copies of a shipped sample picked in File > Open while a map is shown: each is told once
// and the shown map stays shown, its tab, its title and its content as they were.
TEST_F(FailedOpen, DamagedSamplesLeaveTheShownMapAsItWas)
{
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    CVizOdirazaDoc* shown = NewBlankMap(frame, 800, 600, 1);
    ASSERT_NE(shown, nullptr);
    const std::string city = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx");
    const std::string count = "\n    <Children Ct=\"2\"/>\n    <Landmass>";
    ASSERT_NE(city.find(count), std::string::npos);
    std::string fewer = city;
    fewer.replace(fewer.find(count), count.size(), "\n    <Children Ct=\"1\"/>\n    <Landmass>");
    std::string nan = city;
    nan.replace(nan.find("<Children Ct=\"2\"/>"), 20, "<Children Ct=\"nan\"/>");
    const struct {
        const char* what;
        std::string bytes;
        const char* told;
    } cases[] = {
        {"the landmass count one short", fewer, "earlier copy"},
        {"cut in half", city.substr(0, city.size() / 2), "earlier copy"},
        {"zero bytes", "", "empty"},
        {"the landmass count not a number", nan, "could not be read"},
        {"a byte run zeroed", city.substr(0, 5000) + std::string(64, '\0') + city.substr(5064), "earlier copy"},
    };
    const wxString title = frame->GetTitle();
    ASSERT_TRUE(shown->DoSaveDocument(m_folder + "/shown-before.vltx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = m_folder + "/damaged.vltx";
        WriteBytes(path, c.bytes);
        const std::vector<wxString> messages = PickInFileOpen(frame, path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages.front().Find(c.told), wxNOT_FOUND) << messages.front();
        ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
        EXPECT_EQ(manager->GetCurrentDocument(), shown);
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_FALSE(shown->IsModified());
    }
    ASSERT_TRUE(shown->DoSaveDocument(m_folder + "/shown-after.vltx"));
    EXPECT_EQ(ReadBytes(m_folder + "/shown-after.vltx"), ReadBytes(m_folder + "/shown-before.vltx"));
}

// While the message of a failed open is up, the map shown before is shown (not the empty tab of
// the map that failed), drawn as it was: it is told once that tab is gone.
TEST_F(FailedOpen, TheShownMapIsDrawnWhileTheFailureIsTold)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* shown = NewBlankMap(frame, 800, 600, 1);
    ASSERT_NE(shown, nullptr);
    auto* view = dynamic_cast<CVLTView*>(shown->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxWindow* map = view->GetScrolledWindow();
    ASSERT_NE(map, nullptr);
    // a strip along the map window's top, clear of a box in the screen's middle
    const wxRect strip(map->ClientToScreen(wxPoint(0, 0)), wxSize(std::min(map->GetClientSize().x, 300), 24));
    const wxImage before = viewtest::ReadScreen(strip);
    const wxString path = m_folder + "/newer.vltx";
    ASSERT_TRUE(shown->DoSaveDocument(path));
    std::string bytes = ReadBytes(path);
    bytes.replace(bytes.find("version=\"0.27\""), 14, "version=\"0.28\"");
    WriteBytes(path, bytes);

    bool looked = false;
    const std::vector<wxString> messages = PickAndLookAtTheMessage(frame, path, [&](const wxRect& box) {
        looked = true;
        EXPECT_FALSE(box.Intersects(strip)) << "the box covers the strip looked at";
        auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(frame);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->GetActiveChild(), MapTabOf(shown)) << "another tab is in front while the box is up";
        EXPECT_EQ(viewtest::DifferingPixels(viewtest::ReadScreen(strip), before), 0)
            << "pixels of the map's top, of " << strip.width * strip.height;
    });
    EXPECT_TRUE(looked);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().Find("newer version"), wxNOT_FOUND) << messages.front();
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 1u);
}

// A file on a path of some 4,000 characters (the most a path can hold) that cannot be read: the
// box that tells it fits on the screen, its OK button with it, and still names the file (its
// folder's start and its own name).
TEST_F(FailedOpen, TheMessageForAFileOnAVeryLongPathFitsOnTheScreen)
{
    CMainFrameWx* frame = MakeMapFrame();
    wxString folder = m_folder;
    while (folder.length() < 3800)
        folder << "/" << wxString('d', 200);
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString name = wxString('m', 4040 - folder.length() - 6) + ".vltx";
    const wxString path = folder + "/" + name;
    WriteBytes(path, "<?xml version=\"1.0\"?><VLT version=\"0.27\"><Grid>");
    const wxSize screen = wxGetDisplaySize();
    bool looked = false;
    const std::vector<wxString> messages = PickAndLookAtTheMessage(frame, path, [&](const wxRect& box) {
        looked = true;
        EXPECT_TRUE(wxRect(screen).Contains(box)) << "the box lies at " << box.x << "," << box.y << " sized "
                                                  << box.width << "x" << box.height << " on a screen of "
                                                  << screen.x << "x" << screen.y;
    });
    EXPECT_TRUE(looked);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().Find("could not be read"), wxNOT_FOUND) << messages.front();
    EXPECT_NE(messages.front().Find("well-formed XML"), wxNOT_FOUND) << messages.front();
    EXPECT_TRUE(messages.front().StartsWith("The file \"" + m_folder.Left(20))) << messages.front();
    EXPECT_NE(messages.front().Find(name.Right(12) + "\""), wxNOT_FOUND) << messages.front();
}

} // namespace
