// A map that cannot be read, chosen in File > Open while several maps are open: the user is told,
// and the map that was shown before stays shown (its tab, the current document, the title), rather
// than whichever tab the toolkit picks once the failed map's tab is gone.
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include "FileBytes.h"
#include "FrameDriving.h"
#include "VltPaths.h"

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

} // namespace
