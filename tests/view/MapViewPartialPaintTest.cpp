// A paint of part of the map window shows what a paint of the whole window shows: after seeded
// moves of an item (beside an item left as it was, onto the map's right and bottom edges) at whole
// and fractional zooms above and below 1, scrolled and not, with the rulers and without.
#include <cstring>
#include <random>

#include "ViewTestSupport.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewPartialPaint : MapViewFixture {
    void TearDown() override
    {
        CVLTView::SetPlainPaint(false);
        MapViewFixture::TearDown();
    }
};

// Where two window pictures first differ, and the box of all the pixels that differ.
std::string FirstDifference(const wxImage& a, const wxImage& b)
{
    std::string first;
    wxRect box;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (std::memcmp(a.GetData() + (size_t(y) * a.GetWidth() + x) * 3,
                            b.GetData() + (size_t(y) * a.GetWidth() + x) * 3, 3) != 0) {
                if (first.empty())
                    first = Describe(a, x, y) + " against " + Describe(b, x, y);
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
            }
    return first + wxString::Format(" in (%d, %d, %d, %d)", box.x, box.y, box.width, box.height).ToStdString();
}

TEST_F(MapViewPartialPaint, DirtyUpdatesShowWhatAWholePaintShows)
{
    struct Case {
        const char* what;
        double zoom;
        PointF at;  // the map point zoomed to
        bool rulers;
    };
    const Case cases[] = {
        {"zoom 1", 1.0, {0, 0}, false},
        {"zoom 1 scrolled, rulers", 1.0, {700, 560}, true},
        {"zoom 1.737", 1.737, {0, 0}, false},
        {"zoom 1.737 scrolled to the far corner, rulers", 1.737, {900, 700}, true},
        {"zoom 2.3 scrolled", 2.3, {433, 301}, false},
        {"zoom 2.3 at the far corner", 2.3, {900, 700}, true},
        {"zoom 0.6", 0.6, {0, 0}, false},
        {"zoom 0.6 scrolled, rulers", 0.6, {900, 700}, true},
        {"zoom 0.5", 0.5, {0, 0}, true},
        {"zoom 0.5 scrolled", 0.5, {900, 700}, false},
    };
    unsigned seed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mapSize = wxSize(900, 700);
        clientSize = wxSize(480, 360);
        GetViewHost().advancedSettings.centerZoomedOut = true;
        Open();
        std::mt19937 random(++seed);
        const auto any = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
        for (int i = 0; i < 40; ++i)
            AddChild(i % 3 == 0 ? ITEM_WATER : ITEM_REGION, RectF(any(0, 860), any(0, 660), 8 + any(0, 40), 8 + any(0, 40)));
        CItem* moving = AddChild(ITEM_REGION, RectF(420, 330, 23, 17));
        AddChild(ITEM_WATER, RectF(445, 330, 20, 18));  // beside it, never moved
        view->GetRulerOverlay()->SetVisible(c.rulers);
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->ZoomTo(c.at, c.zoom);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump();

        // the moves: seeded whole map units, then onto the map's right and bottom edges, so that the
        // change reaches the last column and row the map shows
        std::vector<PointF> moves;
        for (int i = 0; i < 5; ++i)
            moves.emplace_back(std::round(any(-60, 60)), std::round(any(-60, 60)));
        for (int plain = 1; plain >= 0; --plain) {
            SCOPED_TRACE(plain ? "plain paint" : "fast paint");
            CVLTView::SetPlainPaint(plain != 0);
            std::vector<PointF> all = moves;
            all.emplace_back(NAN, NAN);  // to the far corner, worked out when it comes
            for (size_t i = 0; i < all.size(); ++i) {
                PointF by = all[i];
                const RectF from = moving->GetBounds(false);
                if (std::isnan(by.X))
                    by = PointF(std::floor(900 - from.GetRight() + 0.5f), std::floor(700 - from.GetBottom() + 0.5f));
                SCOPED_TRACE(testing::Message() << "move " << i << " by " << by.X << ", " << by.Y);
                // the update made once the frame is on top, so that nothing repaints the window
                // whole before it is read
                bool moved = false;
                const wxImage partial = WindowPixels([&] {
                    if (moved)
                        return;
                    moved = true;
                    Matrix move;
                    move.Translate(by.X, by.Y);
                    RectF changed = from;
                    RectF::Union(changed, changed, moving->Transform(&move, false));
                    changed.Inflate(2.0f, 2.0f);
                    base->PreRenderCombined(false, wxString(), changed, false);
                    view->AddToDirtyRegion(changed);
                    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
                });
                const wxImage whole = WindowPixels([&] {
                    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
                });
                ASSERT_TRUE(partial.IsOk() && whole.IsOk());
                EXPECT_EQ(0, DifferingPixelsBesideScrollBars(whole, partial)) << FirstDifference(whole, partial);
            }
        }
        TearDown();
    }
}

} // namespace
