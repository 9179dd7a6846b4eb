// The pen panel of the drawing bars: its row of controls, what each draw mode and pen shows,
// typing and leaving "Factor", "Tension" and "Amplitude" (values taken at once only in range,
// clamped silently on leaving, non-finite text read as no number), the checks, the colours, and
// the posts to the parent: one heap copy of the whole record per accepted edit, with the panel's
// id.
#include <limits>
#include <optional>
#include <set>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "BarTestHelpers.h"
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "controls/SliderFrame.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/MapPenPanel.h"

namespace {

using P = CMapPenPanel;
constexpr int kPanelId = 11407;

// A record that shows every control of the panel: the fractal pen, no automatic amplitude.
CToolSettings Fractal()
{
    CToolSettings record;
    record.PenType = PEN_FRACTAL;
    record.AutoAmplitude = false;
    return record;
}

}  // namespace

class MapPenPanelTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        // the panel's parent stands for its bar: a recorder on it keeps what the panel posts
        m_host = new wxPanel(m_panel, wxID_ANY);
        m_pen = new CMapPenPanel(m_host, kPanelId);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(m_pen, 0, wxALL, 5);
        m_host->SetSizer(sizer);
        m_host->PushEventHandler(&m_parentEvents);
        PlaceWithElsewhere(m_host);
    }
    void TearDown() override
    {
        Pump(5);
        m_host->PopEventHandler(false);
        BarFixture::TearDown();
    }

    void Load(const CToolSettings& record)
    {
        m_pen->SetToolBar(record);
        m_host->Layout();
        Relayout();
    }
    wxComboSlider* Field(P::Control c) const { return static_cast<wxComboSlider*>(m_pen->GetControl(c)); }
    wxCheckBox* Check(P::Control c) const { return static_cast<wxCheckBox*>(m_pen->GetControl(c)); }
    const CToolSettings& Record() const { return m_pen->GetToolSettings(); }
    CPenPreviewStatic* Preview() const { return static_cast<CPenPreviewStatic*>(m_pen->GetControl(P::PREVIEW)); }

    // The records posted to the parent so far; each must carry the panel's id and be a copy of
    // its own.
    std::size_t Posts()
    {
        std::set<const CToolSettings*> copies;
        for (const auto* r : m_parentEvents.Settings()) {
            EXPECT_EQ(r->id, kPanelId);
            EXPECT_EQ(r->integer, 0);
            EXPECT_NE(r->holder, nullptr);
            if (r->holder != nullptr) {
                EXPECT_NE(r->holder->GetSettings(), &Record());
                copies.insert(r->holder->GetSettings());
            }
        }
        EXPECT_EQ(copies.size(), m_parentEvents.Settings().size()) << "each post is a copy of its own";
        return m_parentEvents.Settings().size();
    }
    const CToolSettings& LastPost() const { return m_parentEvents.LastRecord<CToolSettings>(); }

    RecordingMainFrame m_parentEvents;
    wxPanel* m_host = nullptr;
    CMapPenPanel* m_pen = nullptr;
};

TEST_F(MapPenPanelTest, BuildsItsRowAndShowsOnlyThePreviewUntilABarPushesItsRecord)
{
    wxObject* made = wxCreateDynamicObject("CMapPenPanel");
    ASSERT_NE(dynamic_cast<CMapPenPanel*>(made), nullptr) << "creatable by name";
    delete made;

    EXPECT_EQ(m_pen->GetName(), "Map Pen Panel");
    EXPECT_EQ(m_pen->GetId(), kPanelId);
    ASSERT_EQ(m_pen->GetChildren().size(), std::size_t(P::CONTROL_COUNT));
    int index = 0;
    for (wxWindow* child : m_pen->GetChildren()) {
        EXPECT_EQ(child, m_pen->GetControl(static_cast<P::Control>(index))) << index;
        EXPECT_EQ(child->GetId(), 11900 + index) << index;
        ++index;
    }
    for (P::Control c : {P::SEPARATOR_1, P::SEPARATOR_2, P::SEPARATOR_3, P::SEPARATOR_4})
        EXPECT_NE(wxDynamicCast(m_pen->GetControl(c), wxStaticLine), nullptr) << c;
    EXPECT_EQ(m_pen->GetControl(P::FACTOR_LABEL)->GetLabel(), "Factor");
    EXPECT_EQ(m_pen->GetControl(P::TENSION_LABEL)->GetLabel(), "Tension");
    EXPECT_EQ(m_pen->GetControl(P::AMPLITUDE_LABEL)->GetLabel(), "Amplitude");
    EXPECT_EQ(Check(P::AUTO_AMPLITUDE)->GetLabel(), "Auto");
    EXPECT_EQ(Check(P::AUTO_SEGMENT)->GetLabel(), "Auto Segment");
    EXPECT_EQ(Preview()->GetSize(), wxSize(55, 20));

    // the default record (draw mode 0, line pen) through the controls
    const CToolSettings defaults;
    EXPECT_EQ(Record().FractalTension, defaults.FractalTension);
    EXPECT_EQ(Field(P::FACTOR)->GetValue(), "5");
    EXPECT_EQ(Field(P::TENSION)->GetValue(), "50");
    EXPECT_EQ(Field(P::AMPLITUDE)->GetValue(), "10 px");
    EXPECT_TRUE(Check(P::AUTO_AMPLITUDE)->GetValue());
    EXPECT_FALSE(Field(P::AMPLITUDE)->IsEnabled());
    EXPECT_FALSE(Check(P::AUTO_SEGMENT)->GetValue());
    for (int c = 0; c < P::CONTROL_COUNT; ++c)
        EXPECT_EQ(m_pen->GetControl(static_cast<P::Control>(c))->IsShown(), c == P::PREVIEW) << c;

    Load(Fractal());
    for (int c = 0; c < P::CONTROL_COUNT; ++c)
        EXPECT_TRUE(m_pen->GetControl(static_cast<P::Control>(c))->IsShown()) << c;
    EXPECT_TRUE(Field(P::AMPLITUDE)->IsEnabled());
    EXPECT_GE(m_pen->GetSize().x, m_pen->GetBestSize().x) << "the panel grows to its shown row";

    // the fields, laid out once shown: widths, slider ranges and units
    struct FieldRow {
        P::Control field;
        int width, low, high;
        const char* units;
    };
    const FieldRow fields[] = {{P::FACTOR, 50, 1, 8, ""}, {P::TENSION, 60, 0, 100, ""}, {P::AMPLITUDE, 70, 1, 400, "px"}};
    for (const FieldRow& f : fields) {
        // the stated width, grown where the longest value would not show whole beside the button
        wxComboSlider* field = Field(f.field);
        const wxString longest = wxString::Format("%d", f.high) + (*f.units ? wxString(" ") + f.units : wxString());
        EXPECT_GE(field->GetSize().x, f.width) << f.field;
        EXPECT_GE(field->GetSize().x, field->GetTextExtent(longest).x + field->GetButtonSize().x) << f.field;
        EXPECT_EQ(Field(f.field)->GetSliderPopup()->GetSlider()->GetMin(), f.low) << f.field;
        EXPECT_EQ(Field(f.field)->GetSliderPopup()->GetSlider()->GetMax(), f.high) << f.field;
        EXPECT_EQ(Field(f.field)->GetUnits(), f.units) << f.field;
    }

    Pump(5);
    EXPECT_EQ(Posts(), 0u) << "a pushed record is not posted back";
}

// Each row: draw mode, pen, and the shown state of the 13 controls left to right (preview,
// separator 1, factor label and field, separator 2, tension label and field, separator 3,
// amplitude label and field, "Auto", separator 4, "Auto Segment"), or null where every control
// keeps what it showed.
TEST_F(MapPenPanelTest, DrawModeAndPenDecideWhatIsShown)
{
    struct Row {
        int mode;
        int pen;
        const char* shown;
    };
    const Row rows[] = {
        {3, PEN_FRACTAL, "1111111000000"},
        {3, PEN_BEZIER, "1000000000000"},
        {3, PEN_BEZIER_FRACTAL, nullptr},
        {3, PEN_LINE, nullptr},
        {3, PEN_FREEHAND, nullptr},
        {0, PEN_FRACTAL, "1111111111111"},
        {1, PEN_BEZIER_FRACTAL, "1111111111111"},
        {2, PEN_FRACTAL, "1111111111111"},
        {0, PEN_BEZIER, "1000000000000"},
        {2, PEN_LINE, "1000000000000"},
        {0, PEN_FREEHAND, "0000000000000"},
        {1, PEN_FREEHAND, "0000000000000"},
        {0, PEN_SHAPE, nullptr},
        {2, PEN_NONE, nullptr},
        {4, PEN_FRACTAL, nullptr},
        {-1, PEN_LINE, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << ", pen " << row.pen);
        // from everything shown and from everything hidden
        for (int from : {PEN_FRACTAL, PEN_FREEHAND}) {
            CToolSettings before;
            before.PenType = static_cast<MapPenType>(from);
            Load(before);
            CToolSettings record;
            record.DrawMode = row.mode;
            record.PenType = static_cast<MapPenType>(row.pen);
            Load(record);
            for (int c = 0; c < P::CONTROL_COUNT; ++c) {
                const bool expected = row.shown != nullptr ? row.shown[c] == '1' : from == PEN_FRACTAL;
                EXPECT_EQ(m_pen->GetControl(static_cast<P::Control>(c))->IsShown(), expected) << "control " << c;
            }
        }
        // the table itself
        const std::optional<P::Visibility> visibility = P::VisibilityFor(row.mode, row.pen);
        EXPECT_EQ(visibility.has_value(), row.shown != nullptr);
    }
}

// Typed key by key into a field, then the field left: what is stored while typing and what
// leaving shows, stores and posts.
struct TypingCase {
    P::Control field;
    const char* typed;
    double typedValue;         // the field's value once the text is typed
    std::size_t typedPosts;    // posts while typing (every accepted prefix posts)
    const char* shown;         // the text once the field is left
    double leftValue;
    std::size_t leftPosts;     // posts the leaving adds
};

TEST_F(MapPenPanelTest, TypingTakesValuesInRangeAndLeavingClampsWithoutAMessage)
{
    const TypingCase cases[] = {
        // the rewrite runs the typing handler (one post), and leaving posts again
        {P::FACTOR, "0", 5, 0, "1", 1, 2},
        {P::FACTOR, "12", 1, 1, "8", 8, 2},   // "1" is taken on the way
        {P::FACTOR, "3", 3, 1, "3", 3, 0},
        {P::FACTOR, "nan", 5, 0, "1", 1, 2},
        {P::FACTOR, "inf", 5, 0, "1", 1, 2},
        {P::FACTOR, "1e400", 1, 1, "1", 1, 1},   // "1" on the way; the whole is no number
        {P::AMPLITUDE, "500", 50, 2, "400 px", 400, 2},
        {P::AMPLITUDE, "-3", 10, 0, "1 px", 1, 2},
        {P::AMPLITUDE, "25", 25, 2, "25 px", 25, 0},
        {P::AMPLITUDE, "10", 10, 2, "10 px", 10, 0},   // "1", then back to 10
        {P::AMPLITUDE, "99999999999999999999", 99, 2, "400 px", 400, 2},
        {P::TENSION, "150", 0.15, 2, "100", 1.0, 2},
        {P::TENSION, "-5", 0.0, 1, "0", 0.0, 1},   // "-" reads as 0, stored at once
        {P::TENSION, "abc", 0.0, 1, "abc", 0.0, 0},
        {P::TENSION, "nan", 0.0, 1, "nan", 0.0, 0},
        {P::TENSION, "29", 0.29, 2, "29", 0.29, 0},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " typed \"" << c.typed << "\"");
        Load(Fractal());
        m_parentEvents.received.clear();
        const auto valueIn = [&](const CToolSettings& r) {
            return c.field == P::FACTOR ? double(r.FractalFactor)
                   : c.field == P::TENSION ? r.FractalTension
                                           : double(r.FractalAmplitude);
        };
        const auto value = [&] { return valueIn(Record()); };
        TypeInto(Field(c.field), c.typed);
        EXPECT_EQ(value(), c.typedValue);
        ASSERT_EQ(Posts(), c.typedPosts);
        if (c.typedPosts > 0) {
            EXPECT_EQ(valueIn(LastPost()), c.typedValue) << "posted at once";
        }

        Leave();
        EXPECT_EQ(Field(c.field)->GetValue(), c.shown);
        EXPECT_EQ(value(), c.leftValue);
        ASSERT_EQ(Posts(), c.typedPosts + c.leftPosts);
        if (c.leftPosts > 0) {
            // every post carries the whole record as it stood
            const CToolSettings& last = LastPost();
            EXPECT_EQ(last.FractalFactor, Record().FractalFactor);
            EXPECT_EQ(last.FractalAmplitude, Record().FractalAmplitude);
            EXPECT_EQ(last.FractalTension, Record().FractalTension);
            EXPECT_EQ(last.PenType, PEN_FRACTAL);
        }
        // the clamped value reached the preview through the typing handler
        EXPECT_EQ(Preview()->GetPreviewSettings().FractalFactor, Record().FractalFactor);
        EXPECT_EQ(Preview()->GetPreviewSettings().FractalAmplitude, Record().FractalAmplitude);
        EXPECT_EQ(Preview()->GetPreviewSettings().FractalTension, Record().FractalTension);
    }
}

TEST_F(MapPenPanelTest, TensionShowsWholePercentagesAndSnapsOthersToThem)
{
    struct Case {
        double tension;
        const char* shown;
        double kept;
        std::size_t posts;
    };
    const Case cases[] = {
        {0.29, "29", 0.29, 0}, {0.57, "57", 0.57, 0}, {0.58, "58", 0.58, 0}, {0.0, "0", 0.0, 0},
        {1.0, "100", 1.0, 0},
        // a single-precision default is no whole percentage: snapped to the one shown, and posted
        {double(0.8f), "80", 0.8, 1},
        {0.294, "29", 0.29, 1},
        {0.295, "30", 0.3, 1},
        // outside the range: shown, not taken
        {1.5, "150", 1.5, 0},
        {std::numeric_limits<double>::quiet_NaN(), "0", 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tension);
        Load(Fractal());
        m_parentEvents.received.clear();
        CToolSettings record = Fractal();
        record.FractalTension = c.tension;
        Load(record);
        EXPECT_EQ(Field(P::TENSION)->GetValue(), c.shown);
        EXPECT_EQ(Record().FractalTension, c.kept);
        ASSERT_EQ(Posts(), c.posts);
        if (c.posts > 0) {
            EXPECT_EQ(LastPost().FractalTension, c.kept);
        }
    }
}

TEST_F(MapPenPanelTest, AutoDisablesTheAmplitudeAndThePreviewDrawsItsOwn)
{
    for (MapPenType pen : {PEN_FRACTAL, PEN_BEZIER_FRACTAL}) {
        SCOPED_TRACE(pen);
        CToolSettings record = Fractal();
        record.PenType = pen;
        record.FractalAmplitude = 33;
        Load(record);
        m_parentEvents.received.clear();
        EXPECT_EQ(Preview()->GetPreviewSettings().FractalAmplitude, 33);

        ClickCheck(Check(P::AUTO_AMPLITUDE));
        ASSERT_TRUE(Check(P::AUTO_AMPLITUDE)->GetValue());
        EXPECT_TRUE(Record().AutoAmplitude);
        EXPECT_FALSE(Field(P::AMPLITUDE)->IsEnabled());
        EXPECT_EQ(Record().FractalAmplitude, 33) << "the record keeps its amplitude";
        EXPECT_EQ(Field(P::AMPLITUDE)->GetValue(), "33 px");
        EXPECT_EQ(Preview()->GetPreviewSettings().FractalAmplitude, pen == PEN_BEZIER_FRACTAL ? 75 : 150);
        ASSERT_EQ(Posts(), 1u);
        EXPECT_TRUE(LastPost().AutoAmplitude);
        EXPECT_EQ(LastPost().FractalAmplitude, 33);

        ClickCheck(Check(P::AUTO_AMPLITUDE));
        EXPECT_FALSE(Record().AutoAmplitude);
        EXPECT_TRUE(Field(P::AMPLITUDE)->IsEnabled());
        EXPECT_EQ(Preview()->GetPreviewSettings().FractalAmplitude, 33);
        ASSERT_EQ(Posts(), 2u);
        EXPECT_FALSE(LastPost().AutoAmplitude);
    }

    ClickCheck(Check(P::AUTO_SEGMENT));
    EXPECT_TRUE(Record().AutoSegment);
    ASSERT_EQ(Posts(), 3u);
    EXPECT_TRUE(LastPost().AutoSegment);
    EXPECT_EQ(LastPost().PenType, PEN_BEZIER_FRACTAL) << "the whole record travels";
}

TEST_F(MapPenPanelTest, EachPostIsAQueuedCopyAndWithoutAParentNothingIsMade)
{
    Load(Fractal());
    m_parentEvents.received.clear();
    // two posts before the parent handles the first: two copies, queued, not handled at once
    m_pen->SendSettingsUpdate();
    m_pen->SendSettingsUpdate();
    EXPECT_TRUE(m_parentEvents.received.empty()) << "posted, not sent";
    Pump(5);
    ASSERT_EQ(Posts(), 2u);

    {
        CMapPenPanel unparented;   // never created: no parent to post to
        unparented.SetToolBar(Fractal());
        unparented.SendSettingsUpdate();
        EXPECT_EQ(unparented.GetToolSettings().PenType, PEN_FRACTAL);
    }
    Pump(5);
    EXPECT_EQ(Posts(), 2u);
}

TEST_F(MapPenPanelTest, TheDarkThemeColoursThePanelAndEveryChildAndTheLightOneGivesTheDefaultsBack)
{
    Load(Fractal());
    m_pen->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_pen->GetBackgroundColour(), g_darkFrameBackgroundColor);
    for (wxWindow* child : m_pen->GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), g_darkFrameBackgroundColor) << child->GetId();
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor) << child->GetId();
    }
    m_pen->SetAppColorTheme(APP_THEME_LIGHT);
    EXPECT_FALSE(m_pen->UseBackgroundColour());
    for (wxWindow* child : m_pen->GetChildren()) {
        EXPECT_FALSE(child->UseBackgroundColour()) << child->GetId();
        EXPECT_FALSE(child->UseForegroundColour()) << child->GetId();
    }
    Pump(5);
    EXPECT_EQ(Posts(), 0u);
}
