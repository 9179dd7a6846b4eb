// The action hint as a tool shows it over a map in the frame: the whole text in its bubble, and
// nothing of it left once the hint moves on or goes.
#include "FrameDriving.h"
#include "view/ActionHintOverlay.h"
#include "view/ViewEvents.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
long DifferingPixels(const wxImage& a, const wxImage& b);
}

namespace {

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

class MapActionHint : public MapFrameFixture
{
protected:
    void SetUp() override
    {
        MapFrameFixture::SetUp();
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1600, 1000));
        ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        map = view->GetScrolledWindow();
        Settle();
        PumpFor(200);
    }

    wxImage Shown()
    {
        viewtest::FocusTopLevel(frame);
        Settle();
        PumpFor(50);
        return viewtest::ReadScreen(wxRect(map->ClientToScreen(wxPoint(0, 0)), map->GetClientSize()));
    }

    CMainFrameWx* frame = nullptr;
    CVLTView* view = nullptr;
    wxWindow* map = nullptr;
};

TEST_F(MapActionHint, TheWholeTextShowsAndLeavesNothingWhenTheHintMovesOnOrGoes)
{
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
    const wxImage plain = Shown();
    const Gdiplus::PointF places[] = {{400, 300}, {20, 300}, {780, 300}, {400, 10}, {400, 590}, {790, 590}};
    Gdiplus::PointF last(-1, -1);
    for (const Gdiplus::PointF& at : places) {
        SCOPED_TRACE(testing::Message() << "at " << at.X << "," << at.Y << " after " << last.X << "," << last.Y);
        // what a tool does on each move of the pointer: the hint at the pointer, a quick paint
        view->GetActionHint().ClearHint();
        view->GetActionHint().SetHighlightPoint(at, ActionHintType(0), "Landmass 1");
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, Gdiplus::PointF(-1, -1));
        const Gdiplus::RectF drawn = view->GetDirtyBounds();
        const wxImage shown = Shown();
        // the text's box on the window: the hint's area less its 33 px margin
        wxRect text = view->MapToViewRectangle(drawn, SCREEN_UPDATE_FULL);
        text.Deflate(33, 33);
        const wxRect visible = text.Intersect(wxRect(shown.GetSize()));
        ASSERT_FALSE(visible.IsEmpty());
        int left = shown.GetWidth(), right = -1;
        for (int y = visible.y; y < visible.GetBottom(); ++y)
            for (int x = visible.x; x < visible.GetRight(); ++x)
                if (Dark(shown, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_LE(left, text.x + 3) << "the first letters are missing; text at " << text.x << ".." << text.GetRight();
        EXPECT_GE(right, std::min(text.GetRight(), shown.GetWidth() - 1) - 3) << "the last letters are missing";
        MaybeScreenshot(wxString::Format("action-hint-at-%d-%d", int(at.X), int(at.Y)));
        last = at;
    }
    // the pointer leaves: the hint goes, and the window shows the map alone
    view->GetActionHint().ClearHint();
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, Gdiplus::PointF(-1, -1));
    const wxImage after = Shown();
    EXPECT_EQ(viewtest::DifferingPixels(after, plain), 0);
    MaybeScreenshot("action-hint-gone");
}

} // namespace
