// A new city map (File > New Map, the City tab): an item of a kind that lies under another kind
// drawn across an item of that upper kind drawn before it, each the first of its kind on the map,
// on the new map and on the map saved and opened again. The view shows what drawing the whole
// document again shows, each landmass composed whole: the earlier upper item stays on top.
#include <wx/filename.h>
#include <wx/notebook.h>
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

// A drag with a tool drawing rectangles.
struct FirstKindStroke {
    ToolSubType tool;
    ItemType kind;
    bool shape;  // drawn from the shape panel (else the tool drags rectangles of its own)
    RectF box;
};

struct FirstPair {
    const char* name;
    FirstKindStroke upper;  // drawn first, composed above
    FirstKindStroke lower;  // drawn second across it, composed below
};

// (the wall's left side runs down x = 250, its outer edge some 25 pixels left of it: a plot
// reaching across it, and one on its outer half alone)
const FirstKindStroke kCityWall{TOOL_CITY_WALL, ITEM_CITY_WALL, true, RectF(250, 200, 400, 300)};
const FirstPair kFirstKindPairs[] = {
    {"PlotAcrossACityWall", kCityWall, {TOOL_PLOT, ITEM_PLOT, true, RectF(180, 300, 140, 120)}},
    {"PlotOnTheWallsOuterSide", kCityWall, {TOOL_PLOT, ITEM_PLOT, true, RectF(200, 300, 40, 120)}},
    {"PlotAcrossABuilding", {TOOL_BUILDING, ITEM_BUILDING, false, RectF(250, 200, 200, 160)},
     {TOOL_PLOT, ITEM_PLOT, true, RectF(180, 260, 140, 60)}},
    {"BuildingAcrossACityWall", kCityWall, {TOOL_BUILDING, ITEM_BUILDING, false, RectF(200, 320, 100, 60)}},
};

class FirstOfKindUnder : public stale::Fixture, public ::testing::WithParamInterface<FirstPair>
{
protected:
    // A city map of the size through the new-map dialog, its City tab chosen before OK.
    void OpenCity(int width = 3750, int height = 2500)
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        PumpFor(100);
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapDlg*>(dialog) == nullptr)
                return int(wxID_OK);
            dialog->CallAfter([dialog, width, height] {
                PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                Settle();
                auto* tabs = dynamic_cast<wxNotebook*>(dialog->FindWindow(9024));
                bool chosen = false;
                for (size_t page = 0; tabs != nullptr && page < tabs->GetPageCount(); ++page)
                    if (tabs->GetPageText(page) == "City") {
                        tabs->SetSelection(page);
                        chosen = true;
                    }
                EXPECT_TRUE(chosen) << "the new-map dialog has no City tab";
                Settle();
                FillNewMapDialog(dialog, width, height);
            });
            return int(wxID_NONE);
        });
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(0);
        event.SetExtraLong(1);
        frame->GetEventHandler()->AddPendingEvent(event);
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        PumpUntil([&] {
            auto* shown = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return !manager->GetDocumentsVector().empty() && shown != nullptr && shown->IsInitialized();
        });
        Settle();
        ASSERT_FALSE(manager->GetDocumentsVector().empty());
        doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        PumpFor(100);
        Settle();
    }
    // The tool with the settings a new user finds, in rectangle mode, dragged from
    // the box's corner to its opposite corner.
    void DrawRectangle(const FirstKindStroke& stroke)
    {
        CToolSettings* settings = Choose(stroke.tool, kDefaults);
        ASSERT_NE(settings, nullptr);
        if (stroke.shape) {
            // as the bar's Rectangle button sets it
            settings->ShapeKind = 0;
            settings->PenType = PEN_SHAPE;
        }
        const size_t before = List(stroke.kind).size();
        Drag(PointF(stroke.box.X, stroke.box.Y), PointF(stroke.box.GetRight(), stroke.box.GetBottom()));
        ASSERT_EQ(List(stroke.kind).size(), before + 1) << "no item was drawn with tool " << int(stroke.tool);
    }
};

TEST_P(FirstOfKindUnder, LiesUnderTheEarlierUpperItemAsAFullReRenderShowsIt)
{
    const FirstPair& pair = GetParam();
    OpenCity();
    if (HasFatalFailure())
        return;
    DrawRectangle(pair.upper);
    if (HasFatalFailure())
        return;
    DrawRectangle(pair.lower);
    if (HasFatalFailure())
        return;
    MaybeScreenshot(std::string("first-") + pair.name);
    const stale::Difference drawn = AgainstFullRender();
    EXPECT_EQ(drawn.pixels, 0) << "on the new map: " << drawn.Text();
}

TEST_P(FirstOfKindUnder, LiesUnderItOnTheMapOpenedAgain)
{
    const FirstPair& pair = GetParam();
    OpenCity();
    if (HasFatalFailure())
        return;
    DrawRectangle(pair.upper);
    if (HasFatalFailure())
        return;
    const wxString base = wxFileName::CreateTempFileName("first-of-kind");
    wxRemoveFile(base);
    const wxString path = base + ".vlt";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    ShowOpened(path);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(List(pair.upper.kind).size(), 1u);
    DrawRectangle(pair.lower);
    wxRemoveFile(path);
    if (HasFatalFailure())
        return;
    const stale::Difference drawn = AgainstFullRender();
    EXPECT_EQ(drawn.pixels, 0) << "on the map opened again: " << drawn.Text();
}

INSTANTIATE_TEST_SUITE_P(CityMap, FirstOfKindUnder, ::testing::ValuesIn(kFirstKindPairs),
                         [](const ::testing::TestParamInfo<FirstPair>& info) { return std::string(info.param.name); });

} // namespace
