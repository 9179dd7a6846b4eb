// The combo boxes and collapsible sections keep their theme font and colours once looked up: the
// kept answer is the toolkit's own, what the control paints with, and is asked again after a
// change of the system's colours or of the resolution.
#include <functional>
#include <string>
#include <vector>

#include "ShownFrameFixture.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ComboSlider.h"
#include "controls/FontChoice.h"
#include "controls/LineStyleCombo.h"

namespace {

struct Kept {
    std::string name;
    wxWindow* window;
    std::function<wxVisualAttributes()> toolkits;  // the base class's own lookup
    std::function<bool()> isKept;
};

void ExpectSame(const wxVisualAttributes& a, const wxVisualAttributes& b)
{
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.colFg, b.colFg);
    EXPECT_EQ(a.colBg, b.colBg);
}

class ThemeKept : public ShownFrameFixture
{
protected:
    template <class T, class Base>
    Kept Entry(const std::string& name, T* control)
    {
        return {name, control, [control] { return control->Base::GetDefaultAttributes(); },
                [control] { return control->IsThemeKept(); }};
    }

    std::vector<Kept> MakeAll()
    {
        auto* section = new wxCollapsibleSleak();
        EXPECT_TRUE(section->Create(m_panel, wxID_ANY, "Outline", wxPoint(10, 10), wxSize(200, -1)));
        auto* slider = new wxComboSlider(m_panel, wxID_ANY, "0", wxPoint(10, 80), wxSize(120, -1));
        auto* fonts = new wxFontChoice(m_panel, wxID_ANY, wxEmptyString, wxPoint(10, 130), wxSize(160, -1), 0,
                                       nullptr, wxCB_READONLY);
        auto* lines = new CLineStyleCombo(m_panel, wxID_ANY, wxEmptyString, wxPoint(10, 180), wxSize(160, -1), 0,
                                          nullptr, wxCB_READONLY);
        return {Entry<wxCollapsibleSleak, wxNavigationEnabled<wxCollapsiblePaneBase>>("section", section),
                Entry<wxComboSlider, wxComboCtrl>("combo slider", slider),
                Entry<wxFontChoice, wxOwnerDrawnComboBox>("font choice", fonts),
                Entry<CLineStyleCombo, wxOwnerDrawnComboBox>("line style combo", lines)};
    }
};

} // namespace

TEST_F(ThemeKept, TheKeptAttributesAreTheToolkitsAndAreAskedAgainAfterAChange)
{
    const std::vector<Kept> all = MakeAll();
    m_frame->Refresh();
    m_frame->Update();
    SettleEvents();
    for (const Kept& k : all) {
        SCOPED_TRACE(k.name);
        const wxVisualAttributes own = k.toolkits();
        ExpectSame(k.window->GetDefaultAttributes(), own);
        EXPECT_TRUE(k.isKept());
        // what a paint context takes from a control without colours or a font of its own
        EXPECT_EQ(k.window->GetFont(), own.font);
        EXPECT_EQ(k.window->GetBackgroundColour(), own.colBg);
        EXPECT_EQ(k.window->GetForegroundColour(), own.colFg);

        wxSysColourChangedEvent colours;
        colours.SetEventObject(k.window);
        k.window->GetEventHandler()->ProcessEvent(colours);
        EXPECT_FALSE(k.isKept()) << "a change of the system's colours forgets the answer";
        ExpectSame(k.window->GetDefaultAttributes(), k.toolkits());
        EXPECT_TRUE(k.isKept());

        wxDPIChangedEvent resolution(wxSize(96, 96), wxSize(192, 192));
        resolution.SetEventObject(k.window);
        k.window->GetEventHandler()->ProcessEvent(resolution);
        EXPECT_FALSE(k.isKept()) << "a change of resolution forgets the answer";
        ExpectSame(k.window->GetDefaultAttributes(), k.toolkits());
    }
}

// The toolkit reads its answer from the control's own style: after the control's colours or font
// are set and unset (as the panels' dark and light themes do) the answer is still the toolkit's.
TEST_F(ThemeKept, OwnColoursAndFontsSetAndUnsetLeaveTheToolkitsAnswer)
{
    const std::vector<Kept> all = MakeAll();
    SettleEvents();
    const wxFont big = wxFont(wxFontInfo(15).Bold());
    for (const Kept& k : all) {
        SCOPED_TRACE(k.name);
        const auto set = [&](const wxColour& back, const wxColour& fore, const wxFont& font) {
            k.window->SetBackgroundColour(back);
            k.window->SetForegroundColour(fore);
            k.window->SetFont(font);
        };
        for (int round = 0; round < 2; ++round) {
            ExpectSame(k.window->GetDefaultAttributes(), k.toolkits());
            set(wxColour(40, 40, 48), wxColour(230, 230, 220), big);
            ExpectSame(k.window->GetDefaultAttributes(), k.toolkits());
            set(wxNullColour, wxNullColour, wxNullFont);
            ExpectSame(k.window->GetDefaultAttributes(), k.toolkits());
        }
    }
}
