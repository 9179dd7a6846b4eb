// The tool options row shows the short bar on the host's own background, the same pixels as a
// freshly shown host, whichever bars were shown before and whichever window's paint draws the
// row: the host's own, the frame's around it, or both in parts, as when a window lies over part
// of the row while the host repaints (a dialog centred on the frame) and is then taken away.
#include <functional>
#include <string>
#include <wx/image.h>
#include "FrameDriving.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
}

namespace {

// Where two pictures of the row differ: how many pixels, between which columns, the first pair.
std::string Differences(const wxImage& shot, const wxImage& fresh)
{
    if (shot.GetSize() != fresh.GetSize())
        return "the row's size differs";
    int first = -1, last = -1;
    long count = 0;
    std::string pair;
    for (int x = 0; x < shot.GetWidth(); ++x)
        for (int y = 0; y < shot.GetHeight(); ++y) {
            const wxColour a(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
            const wxColour b(fresh.GetRed(x, y), fresh.GetGreen(x, y), fresh.GetBlue(x, y));
            if (a == b)
                continue;
            if (first < 0)
                pair = (a.GetAsString(wxC2S_HTML_SYNTAX) + " against " + b.GetAsString(wxC2S_HTML_SYNTAX)).ToStdString();
            if (first < 0)
                first = x;
            last = x;
            ++count;
        }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels between x " + std::to_string(first) + " and " + std::to_string(last) +
           " of " + std::to_string(shot.GetWidth()) + ", first " + pair;
}

bool WriteMap(const wxString& path)
{
    CVizOdirazaDoc doc;
    CDocVars* vars = doc.DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(600, 400);
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, doc.NewBitmapHolder(), wxSize(600, 400));
    vars->m_landmasses.push_back(base);
    return doc.DoSaveDocument(path);
}

}  // namespace

class ToolOptionsRowPaint : public MapFrameFixture
{
protected:
    // The row's screen rectangle within the frame.
    wxRect Row() const { return frame->m_toolOptionsWnd->GetScreenRect().Intersect(frame->GetScreenRect()); }

    wxImage ReadRow()
    {
        Settle();
        PumpFor(300);
        return viewtest::ReadScreen(Row());
    }

    void ChooseTool(ToolSubType tool, ToolType type)
    {
        frame->ToolSelection(tool, type, true, false);
        Settle();
    }

    // A window over the middle of the row, as a dialog centred on the frame, while the step
    // runs and paints; then taken away.
    void UnderACover(const std::function<void()>& step)
    {
        auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", wxPoint(250, Row().y - 20), wxSize(1100, 300),
                                  wxBORDER_NONE | wxFRAME_NO_TASKBAR);
        cover->Show();
        Settle();
        PumpFor(200);
        step();
        Settle();
        PumpFor(200);
        cover->Destroy();
    }

    CMainFrameWx* frame = nullptr;
};

TEST_F(ToolOptionsRowPaint, TheShortBarAfterWiderOnesShowsWhatAFreshHostShows)
{
    frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    Settle();
    PumpFor(300);
    const wxString second = m_folder + "/second.vlt";
    ASSERT_TRUE(WriteMap(second));

    // the label tool's short bar as the first bar the host shows, painted by a whole repaint of
    // the frame
    ChooseTool(TOOL_LABEL, TOOL_TYPE_CREATE);
    frame->Refresh();
    if (viewtest::IsCoveredByOthers(Row()))
        GTEST_SKIP() << "another program's window lies over the row";
    const wxImage fresh = ReadRow();
    CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
    ASSERT_LT(host->GetBar(CToolOptionsWndWx::BAR_LABEL)->GetSize().x, 400);

    struct Case {
        const char* what;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"after the region bar", [&] { ChooseTool(TOOL_REGION, TOOL_TYPE_CREATE); }},
        {"after the landmass bar", [&] { ChooseTool(TOOL_LANDMASS, TOOL_TYPE_CREATE); }},
        {"after the transform bar", [&] { ChooseTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT); }},
        // a label selected with the label tool empties the row; the tool chosen again shows its bar
        {"after an empty row",
         [&] {
             host->SetToolWindow(TOOL_TYPE_CREATE, CToolOptionsWndWx::kNoTool, nullptr);
             Settle();
             frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, true);
         }},
        {"after an open through the file chooser",
         [&] {
             ChooseTool(TOOL_REGION, TOOL_TYPE_CREATE);
             ChooseTool(TOOL_LABEL, TOOL_TYPE_CREATE);
             wxDocManager* manager = wxDocManager::GetDocumentManager();
             const size_t before = manager->GetDocumentsVector().size();
             DialogScript script([&](wxDialog* dialog) {
                 if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                     AcceptFile(files, second);
                     return int(wxID_NONE);
                 }
                 return int(wxID_OK);
             });
             SendMenuCommand(frame, wxID_OPEN);
             EXPECT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() > before; }, 8000));
         }},
    };
    for (const Case& c : cases) {
        c.step();
        ChooseTool(TOOL_LABEL, TOOL_TYPE_CREATE);
        ASSERT_EQ(host->GetCurrentTool(), TOOL_LABEL) << c.what;
        EXPECT_EQ(Differences(ReadRow(), fresh), "") << c.what;
        // the bar alone repaints
        host->GetBar(CToolOptionsWndWx::BAR_LABEL)->Refresh();
        EXPECT_EQ(Differences(ReadRow(), fresh), "") << c.what << ", the bar repainted";
        // the host repaints (as on a change of the interface size) while a window lies over part
        // of the row
        UnderACover([&] { host->SetUISize(host->GetUISize()); });
        EXPECT_EQ(Differences(ReadRow(), fresh), "") << c.what << ", the row repainted in parts";
    }
}
