// Selections dragged with the mouse, their undo and redo, and copied and pasted: one item, a
// label alone, labels of every kind, a group, everything on a mixed map and on a sample map. After
// each move of the drag, the release, the undo, the redo and the paste, the window and the map
// file's bytes are what the same steps leave with every label's text box measured afresh at every
// ask; after each step but the moves the window shows what a full re-render shows.
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include "MixedMapFixture.h"
#include "VltPaths.h"
#include "items/annotation/LabelItem.h"
#include "items/toolsettings/LabelToolSettings.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kGroup = 8061;

class SelectionDragAndPaste : public stale::MixedMapFixture
{
protected:
    void TearDown() override
    {
        CLabelItem::KeepTextBoxes(true);
        stale::MixedMapFixture::TearDown();
    }
    // A point label of the text at the point, its record changed by the edit.
    CLabelItem* PointLabel(const wxString& text, PointF at, const std::function<void(CLabelProperties&)>& edit)
    {
        auto* label = new CLabelItem();
        label->properties.m_font.SetFace(wxS("DejaVu Sans"));
        label->properties.m_font.SetSize(22.0);
        edit(label->properties);
        label->SetText(text);
        label->SetPosition(at, true);
        return Add(ITEM_LABEL, label);
    }
    // The labels of every kind, a road, a region and a feature over a blank map, saved.
    void WriteLabelsMap()
    {
        Open(1000, 800);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
        const auto plain = [](CLabelProperties&) {};
        PointLabel(wxS("Portsalt"), PointF(120.3f, 90.0f), plain);
        PointLabel(wxS("Kettle\nCross"), PointF(400.0f, 120.5f), [](CLabelProperties& r) {
            r.SetAlignment(ALIGN_H_CENTER);
            r.m_font.SetBold(true);
        });
        PointLabel(wxS("Grey Sound"), PointF(700.25f, 150.0f), [](CLabelProperties& r) {
            r.SetAlignment(ALIGN_H_RIGHT);
            CPropertySolidFill fill = r.GetBackgroundFill();
            fill.SetShow(true);
            r.SetBackgroundFill(fill);
            CPropertyOutline rim = r.GetBackgroundOutline();
            rim.SetShow(true);
            rim.SetSize(3);
            r.SetBackgroundOutline(rim);
        });
        PointLabel(wxS("Mere"), PointF(200.0f, 400.0f), [](CLabelProperties& r) {
            CPropertySolidFill fill = r.GetBackgroundFill();
            fill.SetShow(true);
            r.SetBackgroundFill(fill);
            r.SetBackgroundShape(BACKGROUND_SHAPE_CIRCLE);
        });
        PointLabel(wxString::FromUTF8("Z\xC3\xBCrich Ford"), PointF(450.0f, 420.0f), [](CLabelProperties& r) {
            r.m_stroke.SetShow(true);
            r.m_stroke.SetSize(2);
            r.m_textOutline.SetShow(true);
            r.m_textOutline.SetSize(2);
            r.m_font.SetItalic(true);
        });
        CLabelItem* turned = PointLabel(wxS("Highmoor"), PointF(750.0f, 450.0f), plain);
        Matrix turn;
        turn.RotateAt(30.0f, turned->FindCentroid(nullptr));
        turned->Transform(&turn, false);
        auto* along = new CLabelItem();
        CLabelToolSettings settings;
        settings.LabelKind = LABEL_TYPE_PATH;
        settings.PenType = PEN_LINE;
        along->SetToolSettings(&settings);
        along->properties.m_font.SetFace(wxS("DejaVu Sans"));
        along->properties.m_font.SetSize(18.0);
        along->AddPoint(PointF(100, 650));
        along->AddPoint(PointF(380, 600));
        along->AddPoint(PointF(600, 680));
        along->SetLabelPathFinished();
        along->SetText(wxS("Along the shore"));
        Add(ITEM_LABEL, along);
        auto* road = new CRoadItem();
        road->SetPolyline({PointF(80, 250), PointF(300, 300), PointF(520, 260), PointF(900, 330)});
        Add(ITEM_ROAD, road);
        AddArea(ITEM_REGION, RectF(600, 520, 180, 140));
        auto* feature = new CFeatureItem();
        feature->SetFeatureType(FEATURE_TYPE_SINGLE);
        feature->SetProperties(&doc->m_defaultFeature);
        feature->SetPosition(PointF(880, 600), false);
        Add(ITEM_FEATURE, feature);
        ShowDrawnAfresh();
        m_path = m_folder + "/labels.vlt";
        ASSERT_TRUE(doc->DoSaveDocument(m_path));
    }
    std::vector<CItem*> Items(ItemType kind)
    {
        std::vector<CItem*> all, out;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            land->GetAllChildrenVector(&all);
        for (CItem* item : all)
            if (kind == ITEM_NONE || item->GetItemType() == kind)
                out.push_back(item);
        return out;
    }
    // A mouse event at the map point, as the window receives it (the same sequence in every run).
    void Mouse(wxEventType type, PointF map, bool left, bool control = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(window->ScreenToClient(OnScreen(map)));
        event.SetLeftDown(left);
        event.SetControlDown(control);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    }
    // The items clicked with the transform tool, the first alone, the others with Ctrl held.
    void SelectOnly(const std::vector<CItem*>& items)
    {
        view->ForcedDeselectAllItems(true);
        Settle();
        window->SetFocus();
        for (size_t i = 0; i < items.size(); ++i)
            for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
                Mouse(type, On(items[i]), type == wxEVT_LEFT_DOWN, i > 0);
                Settle();
            }
        for (CItem* item : items)
            EXPECT_TRUE(item->IsSelected()) << "a click at (" << On(item).X << ", " << On(item).Y
                                            << ") did not select the item of kind " << item->GetItemType();
        EXPECT_EQ(view->GetVectorSelectedIDs().size(), items.size());
    }
    // The selection dragged from the point by (dx, dy) in five moves and released, then its undo
    // and redo, then copied and pasted; what each step leaves (each move's window and bytes).
    void DragUndoRedoPaste(const std::string& what, PointF from, float dx, float dy,
                           std::vector<stale::StepOutcome>* out)
    {
        SCOPED_TRACE(what);
        const auto check = [&](const std::string& step) {
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
        };
        // What a step leaves once the program is through with it: its paint done, what it queued
        // handled, and the shoreline's rings, drawn on their own thread, in (the same ones in
        // both runs).
        const auto record = [&](const std::string& step, bool contexts) {
            window->Update();
            Settle();
            SettleShoreline();
            out->push_back(RecordStep(what + ": " + step, contexts));
        };
        Mouse(wxEVT_MOTION, from, false);
        Mouse(wxEVT_LEFT_DOWN, from, true);
        for (int i = 1; i <= 5; ++i) {
            Mouse(wxEVT_MOTION, PointF(from.X + dx * float(i) / 5, from.Y + dy * float(i) / 5), true);
            record("move " + std::to_string(i), false);
        }
        Mouse(wxEVT_LEFT_UP, PointF(from.X + dx, from.Y + dy), false);
        record("release", true);
        check("release");
        for (int id : {kUndo, kRedo}) {
            Menu(id);
            record(id == kUndo ? "undo" : "redo", true);
            check(id == kUndo ? "undo" : "redo");
        }
        Menu(wxID_COPY);
        Menu(wxID_PASTE);
        record("paste", true);
        check("paste");
        Menu(kUndo);
        record("undo the paste", true);
        check("undo the paste");
    }
    // The selections, each dragged from where a click takes it, on the map opened afresh, with
    // the labels' text boxes kept or measured afresh at every ask.
    std::vector<stale::StepOutcome> Run(bool keep, const wxString& path,
                                        const std::vector<std::pair<std::string, std::function<PointF()>>>& picks)
    {
        CLabelItem::KeepTextBoxes(keep);
        std::vector<stale::StepOutcome> out;
        Reopen(path);
        if (HasFatalFailure())
            return out;
        std::mt19937 random(7);
        for (const auto& [what, pick] : picks) {
            const PointF from = pick();
            if (HasFatalFailure())
                return out;
            const float dx = float(int(random() % 41) - 20), dy = float(int(random() % 31) - 15);
            DragUndoRedoPaste(what, from, dx == 0 ? 7.0f : dx, dy, &out);
        }
        return out;
    }
    void ExpectSameWithBoxesKeptAndMeasuredAfresh(const wxString& path,
                                                  const std::vector<std::pair<std::string, std::function<PointF()>>>& picks)
    {
        const std::vector<stale::StepOutcome> afresh = Run(false, path, picks);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<stale::StepOutcome> kept = Run(true, path, picks);
        ASSERT_FALSE(HasFatalFailure());
        // (the items' selection bookkeeping is not compared: it differs between two runs alike)
        ASSERT_EQ(kept.size(), afresh.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE(afresh[i].what);
            EXPECT_TRUE(kept[i].bytes == afresh[i].bytes) << "the map file's bytes differ";
            const stale::Difference d = stale::Compare(kept[i].pixels, afresh[i].pixels, afresh[i].width, 0);
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
    }
    // Where a click takes the item: the middle of its bounds; on a road or a path label, the
    // middle of the first stretch of its path.
    static PointF On(CItem* item)
    {
        auto* label = dynamic_cast<CLabelItem*>(item);
        if (item->GetItemType() == ITEM_ROAD || (label != nullptr && label->GetLabelType() == LABEL_TYPE_PATH)) {
            GraphicsPath* path = item->GetItemPath();
            if (path != nullptr && path->GetPointCount() >= 2) {
                std::vector<PointF> p(size_t(path->GetPointCount()));
                path->GetPathPoints(p.data(), INT(p.size()));
                return PointF(std::round((p[0].X + p[1].X) / 2), std::round((p[0].Y + p[1].Y) / 2));
            }
        }
        const RectF b = item->GetBounds(false);
        return PointF(std::round(b.X + b.Width / 2), std::round(b.Y + b.Height / 2));
    }

    wxString m_path;
};

TEST_F(SelectionDragAndPaste, AnItemALabelEveryLabelAGroupAndEverything)
{
    WriteLabelsMap();
    ASSERT_FALSE(HasFatalFailure());
    ExpectSameWithBoxesKeptAndMeasuredAfresh(
        m_path,
        {{"a road",
          [&] {
              CItem* road = Items(ITEM_ROAD).front();
              SelectOnly({road});
              return On(road);
          }},
         {"a label alone",
          [&] {
              CItem* label = Items(ITEM_LABEL)[1];
              SelectOnly({label});
              return On(label);
          }},
         {"every label",
          [&] {
              SelectOnly(Items(ITEM_LABEL));
              return On(Items(ITEM_LABEL).front());
          }},
         {"a group",
          [&] {
              std::vector<CItem*> labels = Items(ITEM_LABEL);
              SelectOnly({labels[0], labels[2], labels[4], Items(ITEM_FEATURE).front()});
              Menu(kGroup);
              return On(labels[0]);
          }},
         {"everything",
          [&] {
              Menu(wxID_SELECTALL);
              return On(Items(ITEM_LABEL)[3]);
          }}});
}

TEST_F(SelectionDragAndPaste, EverythingOnASampleMap)
{
    const wxString path = m_folder + "/sample.vltx";
    ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx", path));
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    BecomeMainFrame(frame);
    PumpFor(100);
    ShowOpened(path);
    ASSERT_FALSE(HasFatalFailure());
    ExpectSameWithBoxesKeptAndMeasuredAfresh(path, {{"everything", [&] {
                                                          Menu(wxID_SELECTALL);
                                                          // from the window's middle
                                                          const wxSize c = window->GetClientSize();
                                                          return view->ViewToMapCoordinates(
                                                              PointF(float(c.x / 2), float(c.y / 2)));
                                                      }}});
}

} // namespace

namespace {

// On a map of 4,000 x 4,000 pixels, a label dragged alone: each move composes its old and new
// places, not the map; the release shows what a full re-render shows.
TEST_F(SelectionDragAndPaste, ALabelDraggedAloneOnABigMapComposesOnlyRoundIt)
{
    Open(800, 600);
    ASSERT_FALSE(HasFatalFailure());
    BecomeMainFrame(frame);
    constexpr int kSide = 4000;
    const wxString path = m_folder + "/big.vlt";
    ASSERT_TRUE(mixedmap::WriteMixedMap(path, kSide, 400));
    Reopen(path);
    ASSERT_FALSE(HasFatalFailure());
    CLabelItem* label = nullptr;
    for (CItem* item : Items(ITEM_LABEL)) {
        const RectF b = item->GetBounds(false);
        if (b.X > 100 && b.Y > 100 && b.GetRight() < 700 && b.GetBottom() < 500)
            label = dynamic_cast<CLabelItem*>(item);
    }
    ASSERT_NE(label, nullptr) << "no label in the window";
    SelectOnly({label});
    const PointF from = On(label);
    Mouse(wxEVT_MOTION, from, false);
    Mouse(wxEVT_LEFT_DOWN, from, true);
    for (int i = 1; i <= 5; ++i) {
        Settle();
        view->ResetComposedPixels();
        Mouse(wxEVT_MOTION, PointF(from.X + 6.0f * float(i), from.Y + 3.0f * float(i)), true);
        window->Update();
        Settle();
        EXPECT_GT(view->GetComposedPixels(), 0) << "move " << i;
        EXPECT_LT(view->GetComposedPixels(), 200000) << "move " << i;
    }
    Mouse(wxEVT_LEFT_UP, PointF(from.X + 30.0f, from.Y + 15.0f), false);
    Settle(300);
    const stale::Difference d = AgainstFullRender();
    EXPECT_EQ(d.pixels, 0) << d.Text();
}

} // namespace
