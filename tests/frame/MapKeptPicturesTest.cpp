// What an open map keeps of its pictures: a canvas that is its fill alone, a strip of the
// canvas's rows, not a picture of the whole map; the areas, roads and rivers, the inked part of
// their own pictures. After the open, nudges, moves, undos, zooms and scrolls the view shows,
// byte for byte, what a full re-render with every picture kept whole shows. Labels alike draw one
// copy of their picture; an edit of one of them and its undo leave the others' pictures alone.
#include <algorithm>
#include <functional>
#include <set>
#include <wx/filename.h>
#include "MixedMapFixture.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/SharedPicture.h"
#include "items/core/TrimmedPicture.h"
#include "properties/annotation/LabelProperties.h"
#include "view/Canvas.h"

using namespace Gdiplus;

namespace {

class KeptPictures : public stale::MixedMapFixture
{
protected:
    void TearDown() override
    {
        trimmedpicture::SetEnabled(true);
        labeltext::KeepPictures(true);
        if (!clearPicture.IsEmpty())
            wxRemoveFile(clearPicture);
        stale::MixedMapFixture::TearDown();
    }

    CCanvas& Canvas() { return doc->DocVarsGetPointer()->m_canvas; }

    // The canvas an opaque fill alone; with covered, a fully transparent picture over the fill
    // too: the same pixels, but a canvas the view must pre-render whole.
    void SetCanvas(bool covered)
    {
        CCanvasProperties record = Canvas().GetProperties();
        record.m_fill.SetShow(true);
        record.m_fill.SetOpacity(100);
        record.m_fill.SetColor(Color(0xFF54707B));
        record.m_texture.SetShow(false);
        record.m_image.SetShow(covered);
        record.m_image.SetFileName(covered ? ClearPicture() : wxString());
        record.m_image.SetAutoFit(true);
        record.m_image.SetOpacity(100);
        Canvas().SetProperties(record);
    }
    wxString ClearPicture()
    {
        if (clearPicture.IsEmpty()) {
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
                wxImage::AddHandler(new wxPNGHandler);
            wxImage clear(5, 3);
            clear.InitAlpha();
            std::memset(clear.GetAlpha(), 0, 5 * 3);
            clearPicture = wxFileName::CreateTempFileName("vlt-clear") + ".png";
            EXPECT_TRUE(clear.SaveFile(clearPicture, wxBITMAP_TYPE_PNG));
        }
        return clearPicture;
    }

    // The back buffer now, against a full re-render with the canvas pre-rendered whole and the
    // items' pictures drawn whole, each label's its own; the map's own canvas and pictures are then drawn again, and
    // the back buffer composed whole from them.
    int AgainstWholePictures()
    {
        window->Update();
        Settle();
        int width = 0;
        const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &width);
        const auto render = [&] {
            view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
            view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
            Settle();
        };
        SetCanvas(true);
        trimmedpicture::SetEnabled(false);
        labeltext::KeepPictures(false);
        render();
        const Bitmap* whole = Canvas().GetBitmap();
        EXPECT_TRUE(whole != nullptr && whole->GetHeight() == UINT(view->GetMapSize().GetHeight()))
            << "the oracle's canvas is pre-rendered whole";
        const std::vector<std::uint32_t> fresh = stale::Pixels(view->GetViewBitmap());
        SetCanvas(false);
        trimmedpicture::SetEnabled(true);
        labeltext::KeepPictures(true);
        render();
        const stale::Difference d = stale::Compare(shown, fresh, width, 0);
        if (shown.empty() || shown.size() != fresh.size())
            return -1;
        if (d.pixels != 0)
            ADD_FAILURE() << d.Text();
        return d.pixels;
    }

    // The canvas keeps no more than a strip of rows as wide as the map.
    void ExpectStrip()
    {
        const Bitmap* kept = Canvas().GetBitmap();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->GetWidth(), UINT(view->GetMapSize().GetWidth()));
        EXPECT_LE(kept->GetHeight(), 64u) << "rows kept of a canvas of one colour";
    }

    // A few regions moved by fractions of a pixel, each one's part of the base landmass composed
    // again and the view's update made of their areas (not on whole pixels), as the view's
    // screen update after a move. The history then starts from the moved map.
    void MoveByFractions()
    {
        std::vector<CItem*>& regions = List(ITEM_REGION);
        for (int i = 0; i < 6; ++i) {
            CItem* item = regions[random() % regions.size()];
            Matrix move;
            move.Translate(float(int(random() % 90) - 45) / 7.0f, float(int(random() % 90) - 45) / 9.0f);
            RectF changed = item->GetBounds(false);
            RectF::Union(changed, changed, item->Transform(&move, false));
            changed.Inflate(4.3f, 5.6f);
            item->PreRenderItem(false, wxString(), RectF());
            Base()->PreRenderCombined(false, wxString(), changed, false);
            view->AddToDirtyRegion(changed);
        }
        view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
        Settle();
        doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), CUpdateMgr::kDefaultDepth);
    }

    // The mixed map opened and the seeded steps run; after each, what the map keeps checked and
    // the view compared with the reference.
    void OpenMixedMap()
    {
        Open(kWidth, kHeight);
        if (HasFatalFailure())
            return;
        SetCanvas(false);
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        BuildMixedMap(17, 300,
                      {.regionMargin = 90, .regionSide = 16, .regionGrowth = 60, .lakes = true, .lakeMargin = 140,
                       .lakeSide = 40, .lakeGrowth = 80, .lineMargin = 200, .lineStep = 40, .riverEndSize = 6,
                       .labelMargin = 160, .labelSize = 10, .labelGrowth = 14, .featureMargin = 80});
        // each item with its picture, as an opened map's items have them
        std::vector<CItem*> all;
        Base()->GetAllChildrenVector(&all);
        for (CItem* item : all)
            if (item->GetRenderBitmapSlot() == nullptr)
                item->AssignRenderBitmap(doc->NewBitmapHolder());
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Settle();
        doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), CUpdateMgr::kDefaultDepth);
    }

    void RunSteps(const std::function<void()>& expectKept)
    {
        OpenMixedMap();
        if (HasFatalFailure())
            return;
        expectKept();
        EXPECT_EQ(0, AgainstWholePictures()) << "after the open";

        random.seed(3);
        const struct {
            const char* what;
            int key, presses;   // an arrow nudge of the items in a random box
            int command;        // else a menu command (8023: undo; -1: items moved by fractions, their
                                // areas and the dirty region's parts not on whole pixels)
            double zoom;        // else a zoom to a random point (0: a scroll)
        } steps[] = {
            {"nudge right", WXK_RIGHT, 3, 0, 0}, {"moves", 0, 0, -1, 0},      {"nudge down", WXK_DOWN, 2, 0, 0},
            {"undo", 0, 0, 8023, 0},            {"zoom in", 0, 0, 0, 2.7},   {"moves", 0, 0, -1, 0},
            {"nudge left", WXK_LEFT, 5, 0, 0},  {"scroll", 0, 0, 0, -1},     {"undo", 0, 0, 8023, 0},
            {"zoom out", 0, 0, 0, 0.43},        {"nudge up", WXK_UP, 1, 0, 0}, {"moves", 0, 0, -1, 0},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.key != 0) {
                // the items in a box a few strips of the canvas tall
                const RectF around(Rand(kWidth - 200), Rand(kHeight - 200), 200, 170);
                view->ForcedDeselectAllItems(true);
                view->GetAppData()->m_ptDown = PointF(around.X, around.Y);
                view->SelectInRect(around);
                Settle();
                ASSERT_GT(view->GetVectorSelectedIDs().size(), 0u);
                Nudge(step.key, step.presses);
            } else if (step.command == -1) {
                MoveByFractions();
            } else if (step.command != 0) {
                Menu(step.command);
            } else {
                const PointF at(Rand(kWidth), Rand(kHeight));
                if (step.zoom > 0)
                    view->ZoomTo(at, step.zoom);
                else
                    view->SetScrollPosition(wxPoint(int(at.X / 2), int(at.Y / 2)));
                Settle();
            }
            expectKept();
            EXPECT_EQ(0, AgainstWholePictures());
        }
    }

    wxString clearPicture;
};


TEST_F(KeptPictures, ACanvasOfOneColourKeepsAStripAndShowsWhatAWholeCanvasShows)
{
    RunSteps([&] { ExpectStrip(); });
}

// The pictures of the areas, roads and rivers once composed hold their inked parts: under four
// fifths of the pixels of their bounds' boxes on this map.
TEST_F(KeptPictures, AreasRoadsAndRiversKeepTheirInkedPartsAndShowWhatTheWholeOnesShow)
{
    RunSteps([&] {
        double kept = 0, whole = 0;
        for (ItemType kind : {ITEM_REGION, ITEM_ROAD, ITEM_RIVER})
            for (CItem* item : List(kind)) {
                const Bitmap* picture = *item->GetRenderBitmapSlot();
                ASSERT_NE(picture, nullptr);
                INT w = 0, h = 0;
                ASSERT_TRUE(CachedBitmapSize(item->GetBounds(false), w, h));
                kept += double(picture->GetWidth()) * picture->GetHeight();
                whole += double(w) * h;
            }
        EXPECT_LT(kept, 0.8 * whole) << "pixels kept of the whole pictures";
    });
}

// Labels alike (the same name at the same size) hold bitmaps of their own over one copy of their
// pixels. Each label's picture stays the one it draws alone through a colour change of one label
// of a shared picture, its undo and redo and zooms, and the others' pictures are left as they were.
TEST_F(KeptPictures, LabelsAlikeShareOnePictureThatAnEditOfOneLeavesAlone)
{
    OpenMixedMap();
    if (HasFatalFailure())
        return;
    // (an undo reads the map back: its labels are found again after each step)
    std::vector<CItem*> labels = List(ITEM_LABEL);
    ASSERT_GT(labels.size(), 40u);
    const auto bytesOf = [](CItem* item) { return stale::Pixels(*item->GetRenderBitmapSlot()); };
    // every label's picture against the one a copy of it draws afresh, with no picture kept
    const auto expectOwnPictures = [&](const char* when) {
        labels = List(ITEM_LABEL);
        labeltext::KeepPictures(false);
        int differ = 0;
        for (CItem* label : labels) {
            std::unique_ptr<CItem> copy(label->Clone());
            Bitmap* fresh = nullptr;
            copy->SetRenderBitmapSlot(&fresh);
            copy->PreRenderItem(false, wxString(), RectF());
            differ += stale::Pixels(fresh) != bytesOf(label) ? 1 : 0;
            delete fresh;
        }
        labeltext::KeepPictures(true);
        EXPECT_EQ(differ, 0) << when << ": labels whose picture is not their own";
    };
    // one copy of the pixels for the labels alike
    std::set<std::vector<std::uint32_t>> distinct;
    int shared = 0;
    for (CItem* label : labels) {
        ASSERT_NE(*label->GetRenderBitmapSlot(), nullptr);
        shared += sharedpicture::IsShared(*label->GetRenderBitmapSlot()) ? 1 : 0;
        distinct.insert(bytesOf(label));
    }
    std::size_t distinctBytes = 0;
    for (const std::vector<std::uint32_t>& picture : distinct)
        distinctBytes += picture.size() * 4;
    EXPECT_EQ(shared, int(labels.size()));
    EXPECT_EQ(sharedpicture::Shared().bitmaps, labels.size());
    EXPECT_LT(distinct.size(), labels.size());
    EXPECT_EQ(sharedpicture::Shared().bytes, distinctBytes) << "the bytes of the distinct pictures, once each";
    expectOwnPictures("after the open");
    EXPECT_EQ(0, AgainstWholePictures()) << "after the open";

    // a label whose picture another label draws too, that a box selects alone
    CItem* edited = nullptr;
    for (CItem* label : labels) {
        const std::vector<std::uint32_t> own = bytesOf(label);
        const bool twin = std::any_of(labels.begin(), labels.end(),
                                      [&](CItem* other) { return other != label && bytesOf(other) == own; });
        if (!twin)
            continue;
        RectF around = label->GetBounds(false);
        around.Inflate(2, 2);
        view->ForcedDeselectAllItems(true);
        view->GetAppData()->m_ptDown = PointF(around.X, around.Y);
        view->SelectInRect(around);
        Settle();
        if (view->GetVectorSelectedIDs() == std::vector<int>{label->GetItemID()}) {
            edited = label;
            break;
        }
    }
    ASSERT_NE(edited, nullptr);
    std::vector<std::vector<std::uint32_t>> before;
    for (CItem* label : labels)
        before.push_back(bytesOf(label));
    const auto expectOthersAsBefore = [&](const char* when) {
        int changed = 0;
        for (size_t i = 0; i < labels.size(); ++i)
            changed += labels[i] != edited && bytesOf(labels[i]) != before[i] ? 1 : 0;
        EXPECT_EQ(changed, 0) << when << ": other labels whose picture changed";
    };

    std::unique_ptr<CItemProperties> record(edited->GetProperties()->Clone());
    static_cast<CLabelProperties&>(*record).m_font.SetColor(Color(0xFFC02040));
    SendRecord(*record);
    PumpFor(100);
    Settle();
    EXPECT_NE(bytesOf(edited), before[size_t(std::find(labels.begin(), labels.end(), edited) - labels.begin())])
        << "the edited label is drawn in its new colour";
    expectOthersAsBefore("colour change");
    expectOwnPictures("colour change");
    EXPECT_EQ(0, AgainstWholePictures()) << "colour change";

    const struct {
        const char* what;
        int command;   // else a zoom
        double zoom;
    } steps[] = {{"undo", 8023, 0}, {"redo", 8024, 0}, {"undo again", 8023, 0}, {"zoom in", 0, 2.3}, {"zoom out", 0, 0.6}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.command != 0)
            Menu(step.command);
        else
            view->ZoomTo(PointF(Rand(kWidth), Rand(kHeight)), step.zoom);
        Settle();
        expectOwnPictures(step.what);
        EXPECT_EQ(0, AgainstWholePictures());
    }
    // the map read back by the undos holds other items: the pictures are those of the first
    // open again, byte for byte
    labels = List(ITEM_LABEL);
    ASSERT_EQ(labels.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < labels.size(); ++i)
        changed += bytesOf(labels[i]) != before[i] ? 1 : 0;
    EXPECT_EQ(changed, 0) << "labels whose picture is not the one before the change";
}

} // namespace
