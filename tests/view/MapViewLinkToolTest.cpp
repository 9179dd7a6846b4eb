// The link tool driven as a user drives it: a click on the map window of a shown frame (under
// Xvfb, through the toolkit's simulator) opens the open-file dialog, answered through the modal
// dialog hook; the chosen file makes one link in the landmass or room under the symbol, with its
// extension, one undo step and one layers entry. Cancelling changes nothing.
#include "ViewTestSupport.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>
#include "frame/EventRecord.h"
#include "items/annotation/LinkItem.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

// The layers entries the view posts, taken (and freed) as the main frame takes them.
class LayersEvents : public EventRecorder
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        if (auto one = TakeEventRecord<CLayersItem>(event))
            entries.push_back(one->Get());
        else
            FreeEventRecord(event);
        return true;
    }
    std::vector<CLayersItem> entries;
};

// Answers the open-file dialog: with a path, picks that file and confirms; without, cancels.
// Keeps what the dialog offered.
class FileAnswer : public wxModalDialogHook
{
public:
    explicit FileAnswer(wxString path) : m_path(std::move(path)) { Register(); }
    ~FileAnswer() override { Unregister(); }
    int shown = 0;
    wxString message, wildcard;
    long style = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (files == nullptr) {
            ADD_FAILURE() << "an unexpected dialog: " << dialog->GetClassInfo()->GetClassName();
            return wxID_CANCEL;
        }
        ++shown;
        message = files->GetMessage();
        wildcard = files->GetWildcard();
        style = files->GetWindowStyle();
        if (m_path.empty())
            return wxID_CANCEL;
        // the toolkit takes the file asynchronously
        files->SetPath(m_path);
        const wxLongLong end = wxGetLocalTimeMillis() + 3000;
        while (files->GetPath() != m_path && wxGetLocalTimeMillis() < end)
            Pump(20);
        EXPECT_EQ(files->GetPath(), m_path);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_path;
};

struct LinkTool : MapViewFixture {
    void SetUp() override
    {
        previousAssert = wxSetAssertHandler(&FailOnAssert);
        // a folder whose name has a dot, holding the files the dialog picks
        char pattern[] = "/tmp/vlt.links-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        for (const char* file : {"Report.PDF", "README"})
            std::ofstream(folder + "/" + file) << "x";

        mapSize = wxSize(1000, 800);
        Open();
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;  // map point = window point
        view->SetTool(TOOL_LINK, TOOL_TYPE_CREATE, false, false, false);
        doc->CreateDocVarsBaseline(50);
        Pump(30);
        events.entries.clear();
    }
    void TearDown() override
    {
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
        for (const char* file : {"Report.PDF", "README"})
            std::remove((folder + "/" + file).c_str());
        rmdir(folder.c_str());
        wxSetAssertHandler(previousAssert);
    }
    // Moves to the window point and clicks there.
    void ClickAt(wxPoint at)
    {
        wxUIActionSimulator sim;
        frame->Raise();
        sim.MouseMove(window->ClientToScreen(at));
        Pump(60);
        sim.MouseClick();
        Pump(120);
    }
    std::vector<CItem*>& Links(CParentItem* parent) { return *parent->GetItemArrayForItem(ITEM_LINK); }

    LayersEvents events;
    std::string folder;
    wxAssertHandler_t previousAssert = nullptr;
};

} // namespace

TEST_F(LinkTool, AChosenFileMakesOneLinkWithItsExtensionOneStepAndOneEntry)
{
    const wxString path = folder + "/Report.PDF";
    FileAnswer answer(path);
    ClickAt(wxPoint(200, 150));

    ASSERT_EQ(answer.shown, 1);
    EXPECT_EQ(answer.message, "Select a file");
    EXPECT_EQ(answer.wildcard,
              "All Supported Formats|*.vlt;*.pdf;*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif"
              "|Veltrana (*.vlt)|*.vlt|PDF (*.pdf)|*.pdf|PNG (*.png)|*.png"
              "|JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff"
              "|BMP (*.bmp)|*.bmp|GIF (*.gif)|*.gif");
    EXPECT_TRUE(answer.style & wxFD_OPEN);
    EXPECT_TRUE(answer.style & wxFD_FILE_MUST_EXIST);

    ASSERT_EQ(Links(base).size(), 1u);
    auto* link = dynamic_cast<CLinkItem*>(Links(base)[0]);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLinkProperties().GetFilePath(), path);
    EXPECT_EQ(link->GetLinkProperties().GetExtension(), "pdf");
    EXPECT_FLOAT_EQ(link->GetPosition().X, 200.0f);
    EXPECT_FLOAT_EQ(link->GetPosition().Y, 150.0f);

    EXPECT_EQ(doc->GetUndoString(), "Undo Add Link");
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step";
    EXPECT_TRUE(base->lists[ITEM_LINK].empty());

    ASSERT_EQ(events.entries.size(), 1u);
    const CLayersItem& entry = events.entries[0];
    EXPECT_EQ(entry.GetItemName(), "Report.PDF");
    EXPECT_EQ(entry.GetItemType(), ITEM_LINK);
    EXPECT_EQ(entry.GetLandmassPosition(), 0);
    EXPECT_EQ(entry.GetParentPosition(), -1);
    EXPECT_EQ(entry.GetParentItemType(), ITEM_NONE);
}

// Each click places one link; a name without a dot has no extension, also in a dotted folder.
TEST_F(LinkTool, EachLinkGoesToTheLandmassOrRoomUnderItsSymbol)
{
    AddChild(ITEM_CLOSED_AREA, RectF(300, 250, 100, 80));
    auto* room = static_cast<CParentItem*>(AddChild(ITEM_CLOSED_AREA, RectF(40, 40, 150, 120)));
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, RectF(220, 40, 200, 150));
    island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    const wxString path = folder + "/README";
    FileAnswer answer(path);

    struct Row {
        wxPoint at;
        CParentItem* holder;
        int landmass, parent;
        ItemType parentKind;
    };
    const std::vector<Row> rows{
        {wxPoint(100, 100), room, 0, 1, ITEM_CLOSED_AREA},
        {wxPoint(300, 100), island, 1, -1, ITEM_NONE},
        {wxPoint(100, 300), base, 0, -1, ITEM_NONE},
    };
    for (size_t n = 0; n < rows.size(); ++n) {
        const Row& row = rows[n];
        ClickAt(row.at);
        ASSERT_EQ(Links(row.holder).size(), 1u) << n;
        auto* link = static_cast<CLinkItem*>(Links(row.holder)[0]);
        EXPECT_EQ(link->GetLinkProperties().GetFilePath(), path);
        EXPECT_EQ(link->GetLinkProperties().GetExtension(), "");
        ASSERT_EQ(events.entries.size(), n + 1);
        const CLayersItem& entry = events.entries[n];
        EXPECT_EQ(entry.GetItemName(), "README") << n;
        EXPECT_EQ(entry.GetLandmassPosition(), row.landmass) << n;
        EXPECT_EQ(entry.GetParentPosition(), row.parent) << n;
        EXPECT_EQ(entry.GetParentItemType(), row.parentKind) << n;
    }
    EXPECT_EQ(answer.shown, 3);
}

TEST_F(LinkTool, CancellingTheDialogChangesNothing)
{
    FileAnswer answer{wxString()};
    ClickAt(wxPoint(200, 150));
    EXPECT_EQ(answer.shown, 1);
    EXPECT_TRUE(base->lists[ITEM_LINK].empty());
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(events.Count(UWM_LAYERS_ADD_ITEM), 0);
}
