// Annotations placed as a new user places them on a shown frame: links, legends with their
// samples, notes and the map's metadata. The window shows what a full re-render of the map draws,
// and what was made survives saving, reopening, undo, pasting into another map and recovery.
#include <cmath>
#include <cstdint>
#include <vector>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "RecoveryDriving.h"
#include "ScreenStaleSupport.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LinkItem.h"
#include "properties/annotation/LegendProperties.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::PointF;

namespace {

class AnnotationsWalk : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(1000, 800);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }

    // A click with the link tool, the file chosen in the dialog that follows: the link placed.
    CLinkItem* PlaceLink(PointF at, const wxString& file)
    {
        const wxString target = m_folder + "/" + file;
        wxFile(target, wxFile::write).Write("linked");
        const size_t before = List(ITEM_LINK).size();
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, target);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        Choose(TOOL_LINK, kDefaults);
        Click(at);
        PumpUntil([&] { return List(ITEM_LINK).size() > before; });
        Settle();
        return List(ITEM_LINK).size() > before ? dynamic_cast<CLinkItem*>(List(ITEM_LINK).back()) : nullptr;
    }

    CLegendItem* Legend()
    {
        return List(ITEM_LEGEND).size() == 1 ? dynamic_cast<CLegendItem*>(List(ITEM_LEGEND).front()) : nullptr;
    }

    // A point label typed with the label tool, finished by a click on the empty map.
    void TypeLabel(PointF at, const char* text)
    {
        Choose(TOOL_LABEL);
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(200);
        Click(PointF(950, 750));
        Settle();
    }

    // The map closed, and the file opened again as the one the test works on.
    void Reopen(const wxString& path)
    {
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
        ShowOpened(path);
    }

    // The view's back buffer (the map at one pixel to a map unit) at a map point.
    std::uint32_t Shown(PointF at)
    {
        window->Update();
        Settle();
        int width = 0;
        const std::vector<std::uint32_t> pixels = stale::Pixels(view->GetViewBitmap(), &width);
        const size_t i = size_t(at.Y) * size_t(width) + size_t(at.X);
        return width > 0 && i < pixels.size() ? pixels[i] : 0u;
    }
};

// A link placed with its tool shows its marker where it was clicked, and only there: a full
// re-render draws the same, and so does the copy pasted into another map. (A copy of a link once
// took the unset pointer place of a fresh item for a preview point and drew its marker about the
// map's corner, nothing where it lies.)
TEST_F(AnnotationsWalk, ALinkIsDrawnWhereItIsPlacedAndWhereItIsPasted)
{
    const std::uint32_t ground = Shown(PointF(700, 600));
    CLinkItem* link = PlaceLink(PointF(700, 600), "Report.PDF");
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->GetPosition().X, 700.0f);
    ASSERT_EQ(link->GetPosition().Y, 600.0f);
    const std::uint32_t marker = 0xFF000000u;  // the link tool's opaque black circle
    EXPECT_EQ(Shown(PointF(700, 600)), marker) << "the window shows no marker where the link was placed";
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    EXPECT_EQ(Shown(PointF(700, 600)), marker) << "a full re-render draws no marker where the link lies";
    EXPECT_EQ(Shown(PointF(1, 1)), ground) << "a full re-render draws a marker at the map's corner";

    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    Click(PointF(700, 600));
    ASSERT_TRUE(link->IsSelected());
    Menu(wxID_COPY);
    doc = NewBlankMap(frame, 1000, 800, 2);
    ASSERT_NE(doc, nullptr);
    view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    window = view->GetScrolledWindow();
    view->ZoomTo(PointF(0, 0), 1.0);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    Menu(wxID_PASTE);
    ASSERT_EQ(List(ITEM_LINK).size(), 1u);
    auto* pasted = dynamic_cast<CLinkItem*>(List(ITEM_LINK).front());
    ASSERT_NE(pasted, nullptr);
    const PointF at = pasted->GetPosition();
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    EXPECT_EQ(Shown(at), marker) << "the pasted link draws no marker where it lies";
    EXPECT_EQ(Shown(PointF(1, 1)), ground) << "the pasted link draws a marker at the map's corner";
}


// A river sample of a legend turned from the edit tool bar, moved with the arrow keys or dragged
// with the transform tool: its name follows it, and none is left where it stood. (A turn left the
// old name beside the sample's old place, drawn over by the new one where they met; each press of
// an arrow left a column of it.)
TEST_F(AnnotationsWalk, ASampleTurnedOrMovedInALegendTakesItsNameAlong)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(200, 150), PointF(700, 500));
    ASSERT_NE(Legend(), nullptr);
    Draw(TOOL_RIVER, {PointF(300, 300), PointF(400, 320)});
    ASSERT_EQ(Legend()->riverSamples.size(), 1u);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    struct Step {
        const char* what;
        int command;  // 0: a drag with the transform tool, -1: presses of the right arrow
    };
    const Step steps[] = {
        {"rotated clockwise", 8037}, {"rotated back", 8038}, {"nudged", -1}, {"dragged", 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        CItem* river = Legend()->riverSamples.front();
        const Gdiplus::RectF b = river->GetBounds(false);
        const PointF middle(b.X + b.Width / 2, b.Y + b.Height / 2);
        Click(PointF(650, 450));  // the legend
        PumpFor(700);
        Click(middle);
        PumpFor(700);
        ASSERT_TRUE(river->IsSelected());
        if (step.command > 0) {
            Menu(step.command);
        } else if (step.command < 0) {
            window->SetFocus();
            for (int press = 0; press < 6; ++press) {
                wxUIActionSimulator().Char(WXK_RIGHT);
                PumpFor(60);
            }
            Settle();
        } else {
            Drag(middle, PointF(middle.X + 60, middle.Y + 90));
        }
        EXPECT_NE(river->GetBounds(false).GetRight(), b.GetRight()) << "the sample's right edge, where its name starts, moved";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    }
}


// Labels typed into a legend as a user types them: the window shows each whole, the lowest row of
// its descenders included, as a full re-render draws it. (The legend redrew the rectangle a new
// label covers cut down to whole pixels from its corner by its size alone, and so left out the last
// row or column when the rectangle began inside a pixel.)
TEST_F(AnnotationsWalk, LabelsTypedInALegendShowWhole)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(250, 200), PointF(750, 560));
    ASSERT_NE(Legend(), nullptr);
    const struct {
        PointF at;
        const char* text;
    } labels[] = {{PointF(560, 500), "Key"}, {PointF(300, 260), "Quarry gypsum"}, {PointF(420, 380), "jetty"}};
    for (const auto& label : labels) {
        SCOPED_TRACE(label.text);
        const size_t before = Legend()->labelSamples.size();
        TypeLabel(label.at, label.text);
        ASSERT_EQ(Legend()->labelSamples.size(), before + 1) << "the label went into the legend";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    }
}


// A river and a region sample of a legend, both selected, turned by the transform tool's rotate
// handle, flipped, aligned on each other and centred: after each step, its undo and its redo the
// view shows what a full re-render draws. (Turns by the handle and flips left the samples' old
// names drawn; aligning left the river's picture where it was moved to without drawing it again.)
TEST_F(AnnotationsWalk, LegendSamplesTurnedFlippedOrAlignedLeaveNothingBehind)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(200, 150), PointF(700, 500));
    ASSERT_NE(Legend(), nullptr);
    Draw(TOOL_RIVER, {PointF(300, 300), PointF(400, 330)});
    Draw(TOOL_REGION, {PointF(460, 380), PointF(530, 380), PointF(530, 440), PointF(460, 440)});
    ASSERT_EQ(Legend()->riverSamples.size(), 1u);
    ASSERT_EQ(Legend()->regionSamples.size(), 1u);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    const auto middle = [](CItem* item) {
        const Gdiplus::RectF b = item->GetBounds(false);
        return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
    };
    const int kHandle = 0;
    const struct {
        const char* what;
        int command;  // kHandle: a drag of the rotate handle by a quarter turn
    } steps[] = {{"turned by the rotate handle", kHandle}, {"flipped horizontally", 8035},
                 {"flipped vertically", 8036},         {"centred vertically on the map", 8048},
                 {"vertical centres aligned", 8044},    {"horizontal centres aligned", 8045}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        CItem* river = Legend()->riverSamples.front();
        CItem* region = Legend()->regionSamples.front();
        Click(PointF(650, 200));  // the legend, away from its samples
        PumpFor(700);
        Click(middle(region));  // the first selected, what the others are aligned on
        PumpFor(700);
        Click(middle(river), wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
        PumpFor(700);
        ASSERT_TRUE(river->IsSelected() && region->IsSelected());
        const std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());
        if (step.command == kHandle) {
            const double csf = window->GetContentScaleFactor();
            const PointF handle = view->GetSelectionBox().GetRotateHandleCenter(1.0, csf / view->GetZoom());
            const PointF c = view->GetSelectionCentroid();
            const double radius = std::hypot(handle.X - c.X, handle.Y - c.Y);
            const double start = std::atan2(handle.Y - c.Y, handle.X - c.X);
            MoveTo(handle);
            wxUIActionSimulator sim;
            sim.MouseDown();
            PumpFor(60);
            for (int i = 1; i <= 6; ++i) {
                const double a = start + 1.5707963267948966 * i / 6;
                const wxPoint screen = OnScreen(PointF(float(c.X + radius * std::cos(a)), float(c.Y + radius * std::sin(a))));
                sim.MouseMove(screen);
                PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
                PumpFor(30);
            }
            sim.MouseUp();
            PumpFor(100);
            Settle();
        } else {
            Menu(step.command);
        }
        ASSERT_FALSE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "the step changed nothing";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after the step";
        Menu(8023);
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "the undone step";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after its undo";
        Menu(8024);
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after its redo";
    }
}


// A legend with a region, a label and a feature drawn into it, a note on the region sample and
// the map's title: all of it comes back from both file forms, through the undo and redo of the
// legend's removal, pasted into another map and recovered after a killed run.
TEST_F(AnnotationsWalk, ALegendItsSamplesNotesAndTheTitleSurviveEveryRoad)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(200, 150), PointF(600, 450));
    ASSERT_NE(Legend(), nullptr);
    Draw(TOOL_REGION, {PointF(240, 200), PointF(320, 200), PointF(320, 260), PointF(240, 260)});
    TypeLabel(PointF(260, 320), "Capital");
    Choose(TOOL_FEATURE, kDefaults);
    Click(PointF(280, 400));
    ASSERT_EQ(Legend()->regionSamples.size(), 1u);
    ASSERT_EQ(Legend()->labelSamples.size(), 1u);
    ASSERT_EQ(Legend()->featureSamples.size(), 1u);
    CNotesProperties note;
    note.m_title = "Lore";
    note.m_text = "<b>told</b>";
    Legend()->regionSamples.front()->AddNote(note);
    doc->DocVarsGetPointer()->m_metadata.SetTitle("Saltmarsh");
    const std::vector<std::uint8_t> made = FileFormBytes(doc->DocVarsGetPointer());

    for (const char* name : {"legend.vlt", "legend.vltx"}) {
        SCOPED_TRACE(name);
        const wxString path = m_folder + "/" + name;
        ASSERT_TRUE(doc->OnSaveDocument(path));
        Reopen(path);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == made) << "the reopened map differs from the saved one";
    }

    // the legend removed, the removal undone and redone, undone again
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    Click(PointF(450, 350));
    ASSERT_NE(Legend(), nullptr);
    ASSERT_TRUE(Legend()->IsSelected());
    Menu(wxID_COPY);
    Menu(8030);
    EXPECT_EQ(Legend(), nullptr);
    Menu(8023);
    EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == made) << "the undone removal";
    Menu(8024);
    EXPECT_EQ(Legend(), nullptr);
    Menu(8023);
    EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == made) << "the removal undone again";

    // pasted into a new map
    CVizOdirazaDoc* source = doc;
    doc = NewBlankMap(frame, 1000, 800, 2);
    ASSERT_NE(doc, nullptr);
    view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    window = view->GetScrolledWindow();
    Menu(wxID_PASTE);
    ASSERT_NE(Legend(), nullptr);
    EXPECT_EQ(Legend()->regionSamples.size(), 1u);
    EXPECT_EQ(Legend()->labelSamples.size(), 1u);
    EXPECT_EQ(Legend()->featureSamples.size(), 1u);
    ASSERT_FALSE(Legend()->regionSamples.empty());
    ASSERT_EQ(Legend()->regionSamples.front()->GetNotesArray().size(), 1u);
    EXPECT_EQ(Legend()->regionSamples.front()->GetNotesArray().front().m_text, note.m_text);
    ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(doc, true));
    Settle();

    // auto-saved, the program killed, the map recovered at the next start
    doc = source;
    const wxString autosaves = m_folder + "/recovery";
    LeaveAKilledRunsAutosave(doc, autosaves, 63, 3600 * 1000);
    ASSERT_FALSE(HasFatalFailure());
    CDataRecovery next(63, 3600 * 1000);
    ASSERT_TRUE(next.Initialize(autosaves));
    ASSERT_TRUE(next.ReadOpenDocumentList());
    {
        DialogScript script([](wxDialog* dialog) {
            if (dynamic_cast<CQuestionDlg*>(dialog) == nullptr)
                return int(wxID_CANCEL);
            dialog->CallAfter([dialog] {
                wxCommandEvent recover(wxEVT_BUTTON, wxID_OK);
                recover.SetEventObject(dialog->FindWindow(wxID_OK));
                if (wxWindow* button = dialog->FindWindow(wxID_OK))
                    button->GetEventHandler()->ProcessEvent(recover);
            });
            return int(wxID_NONE);
        });
        ASSERT_TRUE(next.RestoreAutosavedDocuments());
    }
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == 1; }));
    doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().front());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == made) << "the recovered map differs from the one auto-saved";
}

// A legend made on each shipped sample map as a user makes one: samples of several kinds drawn
// into it, its box resized, its name and font set in the properties panel, moved, turned and
// flipped. After each step, its undo and its redo the window shows what a full re-render draws,
// and the undo gives back the map before the step; the map saved in both file forms and opened
// again holds the legend as it was.
class LegendOnASample : public AnnotationsWalk, public ::testing::WithParamInterface<const char*>
{
protected:
    CLegendItem* Newest()
    {
        return List(ITEM_LEGEND).empty() ? nullptr : dynamic_cast<CLegendItem*>(List(ITEM_LEGEND).back());
    }
    // The legend picked with the transform tool at a point of its box away from its samples.
    void PickLegend(PointF at)
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        view->ForcedDeselectAllItems(true);
        Settle();
        Click(at);
        PumpFor(300);
    }
    // The step's effect, its undo and its redo, each against a full re-render; the undo against
    // the map before the step.
    void Steps(const char* what, const std::vector<std::uint8_t>& before)
    {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> after = FileFormBytes(doc->DocVarsGetPointer());
        ASSERT_FALSE(after == before) << "the step changed nothing";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after the step";
        Menu(8023);
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "the undone step";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after its undo";
        Menu(8024);
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == after) << "the redone step";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after its redo";
    }
    // The legend picked and its record shown in the properties panel.
    void ShowLegendPanel(PointF at)
    {
        PickLegend(at);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
    }
    // The shown panel's control of the id and class (ids of the panel's frame may repeat).
    template <class T>
    T* ShownPanelControl(int id, wxWindow* in = nullptr)
    {
        if (in == nullptr)
            in = frame->m_propertiesWnd->GetShownPanel();
        if (in == nullptr)
            return nullptr;
        for (wxWindow* child : in->GetChildren()) {
            if (auto* found = dynamic_cast<T*>(child); found != nullptr && child->GetId() == id)
                return found;
            if (T* deeper = ShownPanelControl<T>(id, child))
                return deeper;
        }
        return nullptr;
    }
    // A point of the legend's box that no sample or sample's name covers: where a click picks the
    // legend itself.
    PointF OpenPartOf(CLegendItem* legend)
    {
        const RectF b = legend->GetBounds(false);
        std::vector<CItem*> samples;
        legend->GetAllChildrenVector(&samples);
        for (float v = 0.1f; v < 0.95f; v += 0.1f)
            for (float u = 0.9f; u > 0.05f; u -= 0.1f) {
                const PointF p(b.X + b.Width * u, b.Y + b.Height * v);
                if (!legend->GetItemPath()->IsVisible(p))
                    continue;
                bool covered = false;
                for (CItem* sample : samples) {
                    RectF r = sample->GetRotatedBounds();
                    r = legend->GetItemLabelBounds(sample->GetBounds(false), r);
                    r.Inflate(12, 12);
                    covered = covered || r.Contains(p);
                }
                if (!covered)
                    return p;
            }
        return PointF(b.X + 8, b.Y + 8);
    }
};

TEST_P(LegendOnASample, ComesBackFromEveryStepAndBothFileForms)
{
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const size_t legends = List(ITEM_LEGEND).size();
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(250, 200), PointF(750, 560));
    ASSERT_EQ(List(ITEM_LEGEND).size(), legends + 1);
    CLegendItem* legend = Newest();
    ASSERT_NE(legend, nullptr);

    std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());
    Draw(TOOL_ROAD, {PointF(290, 240), PointF(380, 250)});
    EXPECT_EQ(legend->roadSamples.size(), 1u);
    Steps("a road drawn", before);
    before = FileFormBytes(doc->DocVarsGetPointer());
    Draw(TOOL_RIVER, {PointF(290, 300), PointF(380, 320)});
    EXPECT_EQ(legend->riverSamples.size(), 1u);
    Steps("a river drawn", before);
    before = FileFormBytes(doc->DocVarsGetPointer());
    Draw(TOOL_REGION, {PointF(290, 360), PointF(370, 360), PointF(370, 410), PointF(290, 410)});
    EXPECT_EQ(legend->regionSamples.size(), 1u);
    Steps("a region drawn", before);
    before = FileFormBytes(doc->DocVarsGetPointer());
    Choose(TOOL_FEATURE, kDefaults);
    Click(PointF(320, 460));
    Settle();
    EXPECT_EQ(legend->featureSamples.size(), 1u);
    Steps("a feature placed", before);
    before = FileFormBytes(doc->DocVarsGetPointer());
    TypeLabel(PointF(560, 500), "Key");
    EXPECT_EQ(legend->labelSamples.size(), 1u);
    Steps("a label typed", before);

    PickLegend(OpenPartOf(legend));
    ASSERT_TRUE(legend->IsSelected());
    before = FileFormBytes(doc->DocVarsGetPointer());
    const PointF corner =
        legend->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, legend->GetRotationAngle());
    Drag(corner, PointF(corner.X + 60, corner.Y + 40));
    Steps("the box resized by its corner", before);

    ShowLegendPanel(OpenPartOf(legend));
    ASSERT_TRUE(legend->IsSelected());
    ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_LEGEND));
    before = FileFormBytes(doc->DocVarsGetPointer());
    auto* name = ShownPanelControl<wxTextCtrl>(17403);
    ASSERT_NE(name, nullptr);
    name->SetValue("Map Key");
    PumpFor(800);
    Settle();
    EXPECT_EQ(legend->GetProperties()->m_name.GetName(), "Map Key");
    Steps("named in the panel", before);
    ShowLegendPanel(OpenPartOf(legend));
    ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_LEGEND));
    before = FileFormBytes(doc->DocVarsGetPointer());
    auto* size = ShownPanelControl<wxComboBox>(17406);
    ASSERT_NE(size, nullptr);
    const int entry = size->FindString("24");
    ASSERT_NE(entry, wxNOT_FOUND);
    size->SetSelection(entry);
    wxCommandEvent chosen(wxEVT_COMBOBOX, size->GetId());
    chosen.SetEventObject(size);
    chosen.SetInt(entry);
    size->GetEventHandler()->ProcessEvent(chosen);
    PumpFor(800);
    Settle();
    EXPECT_EQ(legend->properties.GetFontProperties().GetSize(), 24);
    Steps("its font size chosen in the panel", before);

    const struct {
        const char* what;
        int command;  // 0: a drag of the legend with the transform tool
    } moves[] = {{"moved", 0}, {"rotated clockwise", 8037}, {"flipped horizontally", 8035}, {"flipped vertically", 8036}};
    for (const auto& move : moves) {
        const PointF at = OpenPartOf(legend);
        PickLegend(at);
        ASSERT_TRUE(legend->IsSelected()) << move.what;
        before = FileFormBytes(doc->DocVarsGetPointer());
        if (move.command == 0)
            Drag(at, PointF(at.X - 40, at.Y + 30));
        else
            Menu(move.command);
        Steps(move.what, before);
    }

    // The binary form keeps every number as it is; the XML form keeps ten digits (the samples'
    // scaled sizes change in their last bits) and writes the same file again once read.
    view->ForcedDeselectAllItems(true);
    Settle();
    const std::vector<std::uint8_t> made = FileFormBytes(doc->DocVarsGetPointer());
    int width = 0;
    const std::vector<std::uint32_t> picture = stale::Pixels(view->GetViewBitmap(), &width);
    const auto fileText = [](const wxString& path) {
        wxString text;
        wxFFile(path, "rb").ReadAll(&text, wxConvISO8859_1);
        return text;
    };
    for (const char* file : {"legend.vlt", "legend.vltx"}) {
        SCOPED_TRACE(file);
        const wxString path = m_folder + "/" + file;
        ASSERT_TRUE(doc->OnSaveDocument(path));
        Reopen(path);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(List(ITEM_LEGEND).size(), legends + 1) << "the legend was lost";
        if (wxString(file).EndsWith(".vlt")) {
            EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == made) << "the reopened map differs from the saved one";
        } else {
            const wxString again = m_folder + "/again-" + file;
            ASSERT_TRUE(doc->OnSaveDocument(again));
            EXPECT_TRUE(fileText(again) == fileText(path)) << "the reopened map writes another file";
        }
        window->Update();
        Settle();
        const std::vector<std::uint32_t> reopened = stale::Pixels(view->GetViewBitmap(), &width);
        EXPECT_EQ(stale::CompareNear(reopened, picture, width).Text(), "no pixel differs")
            << "the reopened map against the picture before saving";
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "the reopened map";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, LegendOnASample,
                         ::testing::Values("Overland - The Saltmere Isle.vltx", "City - Harrowford.vltx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

} // namespace
