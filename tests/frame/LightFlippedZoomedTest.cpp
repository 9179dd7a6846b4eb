// A light of the dungeon sample given a cone and turned by numbers typed into its properties
// panel, then, with the view zoomed in and scrolled, flipped across and up and down from the Edit
// menu: after each flip the screen shows what a full re-render shows. The light's box is drawn
// turned by its angle, and at that angle its corners lie well past the light's bounds.
#include <string>
#include "ScreenStaleSupport.h"
#include "UserTyping.h"
#include "controls/ComboSlider.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::PointF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

constexpr int kFlipAcross = 8035, kFlipUpDown = 8036;
// the light panel's Angle and Rotation fields
constexpr int kAngleField = 16506, kRotationField = 16508;

class LightFlippedZoomed : public stale::SampleNodes
{
protected:
    void TypeInto(int id, const char* text)
    {
        auto* field = dynamic_cast<wxComboSlider*>(wxWindow::FindWindowById(id, frame->m_propertiesWnd));
        ASSERT_TRUE(field != nullptr && field->IsShownOnScreen()) << "field " << id;
        user::TypeInto(field, text);
        user::Tab();
        PumpFor(600);  // a typed number is sent once the typing stops
        Settle();
    }
};

TEST_F(LightFlippedZoomed, ATurnedConeFlippedShowsAsAFullReRender)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ForcedDeselectAllItems(true);
    Tool(TOOL_SELECT);
    const PointF at(810.5f, 270.5f);
    Tap(at);
    CItem* light = view->GetFirstSelectedItem();
    ASSERT_TRUE(light != nullptr && light->GetItemType() == ITEM_LIGHT_SOURCE);
    wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
    frame->GetEventHandler()->ProcessEvent(selection);
    Settle();
    TypeInto(kAngleField, "342");
    TypeInto(kRotationField, "18");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NEAR(light->GetRotationAngle(), 18.0, 0.01) << "the light turned by the typed rotation";

    view->ZoomTo(PointF(0, 0), 2.0);
    view->SetScrollPosition(wxPoint(1093, 457));
    Settle();
    window->SetFocus();
    view->ForcedDeselectAllItems(true);
    Tap(at);
    ASSERT_TRUE(light->IsSelected());
    const stale::Difference picked = ScreenAgainstFullRender();
    ASSERT_EQ(picked.pixels, 0) << "the light picked: " << picked.Text();
    for (int flip : {kFlipAcross, kFlipUpDown}) {
        Step(flip);
        const stale::Difference d = ScreenAgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << (flip == kFlipAcross ? "flipped across" : "flipped up and down") << ": " << d.Text();
    }
}

} // namespace
