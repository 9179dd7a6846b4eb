// The stream panel in the frame's properties window, driven as a user does on a map with
// streams: its controls as built, the widths that show only for the tool, the document's record
// and presets, the range check on leaving each field, the edge texture changed through a copy,
// the section headers with their refusal and the edge header that a line style freezes, the two
// pickers, locking and loading, with the results read from the streams.
#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/dungeon/paths/StreamItem.h"
#include "panels/dungeon/StreamPropPanel.h"
#include "properties/dungeon/StreamProperties.h"
#include "controls/SliderFrame.h"

#include <wx/slider.h>
#include <wx/stattext.h>

using namespace Gdiplus;

namespace {

// The tests find the panel's controls by these numbers and not through its members, so the numbers
// are themselves under test. An id changed in the panel has to be changed here as well.
enum : int {
    ID_PREVIEW = 14800,
    ID_SAVE = 14801,
    ID_NAME = 14802,
    ID_START_SIZE = 14803,
    ID_END_SIZE = 14804,
    ID_EDGE = 14805,
    ID_EDGE_COLOR = 14806,
    ID_EDGE_SIZE = 14807,
    ID_EDGE_OPACITY = 14808,
    ID_EDGE_TEXTURE_SHOW = 14809,
    ID_EDGE_TEXTURE_SAMPLE = 14810,
    ID_EDGE_TEXTURE_COLOR = 14811,
    ID_EDGE_TEXTURE_SCALE = 14812,
    ID_EDGE_TEXTURE_BLEND_LABEL = 14813,
    ID_EDGE_TEXTURE_BLEND = 14814,
    ID_TEXTURE = 14815,
    ID_TEXTURE_SAMPLE = 14816,
    ID_TEXTURE_COLOR = 14817,
    ID_TEXTURE_SCALE = 14818,
    ID_TEXTURE_OPACITY = 14819,
    ID_TEXTURE_BLEND_LABEL = 14820,
    ID_TEXTURE_BLEND = 14821,
    ID_FILL = 14822,
    ID_FILL_COLOR = 14823,
    ID_FILL_OPACITY = 14824,
    ID_SOFT_EDGE = 14825,
    ID_SPREAD = 14826
};

// The code expected in an entry of `sent` for an ordinary stream record, such as an edited field.
constexpr int kStreamCode = 18;
// The shift binds tighter than the bar, so this is bit 30 with 18 in the low bits, 1073741842. It
// marks a record that came from a preset.
constexpr int kPresetStreamCode = 1 << 30 | 18;
// Masking a record's flag word with this tells the cases apart: 0 means neither width is to be
// applied, FLAG_SIZE alone means the start width and not the end width.
constexpr unsigned long long kWidths = CStreamProperties::FLAG_SIZE | CStreamProperties::FLAG_END_SIZE;

// The eight controls of the edge texture box besides its "Show" box.
const int kEdgeTextureControls[] = {ID_EDGE_TEXTURE_SAMPLE, ID_EDGE_TEXTURE_COLOR, ID_EDGE_TEXTURE_SCALE,
                                    ID_EDGE_TEXTURE_BLEND};

// Each step can be checked in up to four places: the control on screen, the panel's own
// `m_properties`, the copy kept in `records`, and the properties of the streams on the map. A user
// action passes through them in that order, so a test that compares several of them shows where a
// value got lost.
class StreamPanelTest : public PanelMapFixture
{
protected:
    // The order matters: the base builds the window that the panel is taken from, and the handler
    // has to be bound before a test makes its first change, or `records` would miss it.
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal assertion in the base SetUp leaves that function only, so without this check the
        // lines below would go on with pointers that may not be set.
        if (HasFatalFailure())
            return;
        panel = properties->GetStreamPanel();
        // a copy of every stream record the frame receives
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // Skipping lets the event go on to the frame's other handlers. Without it the event
            // would end here and the streams on the map would not change.
            event.Skip();
            // The cast gives null when the record is of another type, and such an event is left
            // out of `records`.
            if (auto* record = dynamic_cast<CStreamProperties*>(GetPropertiesEventRecord(event, ITEM_STREAM)))
                records.push_back(*record);
        });
    }

    // A stream along the rectangle's diagonal with every section usable.
    CStreamItem* AddStream(float y)
    {
        // The cast is unchecked, so the item type asked for here and the class cast to have to
        // stay a pair.
        auto* stream = static_cast<CStreamItem*>(Add(ITEM_STREAM, RectF(100, y, 300, 40)));
        // These writes go straight into the item and send no record. The panel learns of them when
        // the stream is selected, so tests change a stream first and call Select afterwards.
        CStreamProperties& r = stream->properties;
        r.m_outline.SetShow(true);
        r.m_texture.SetShow(true);
        r.m_fill.SetShow(true);
        // The style matters to the "Edge" header, which does not react to clicks under a line
        // style such as dash; a solid fill leaves it usable.
        r.m_fill.SetStyle(OUTLINE_STYLE_SOLID);
        r.m_softEdge.SetShow(true);
        // The edge texture is changed in a local copy, and nothing reaches the outline until
        // SetTexture hands that copy back.
        CPropertyTexture edgeTexture = r.m_outline.GetTexture();
        edgeTexture.SetShow(true);
        r.m_outline.SetTexture(edgeTexture);
        return stream;
    }
    // Selects the streams and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        // The qualified name is needed: this method hides the base one, and a plain call would
        // call itself without end.
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // A section that is already open is left alone, so a second Select in the same test
            // does not open it twice.
            for (int id : {ID_EDGE, ID_TEXTURE, ID_FILL, ID_SOFT_EDGE})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // The locker's scope has ended by now, so the frame can paint again. The layout and the
        // scroll area are then brought up to date before events run, because later clicks are
        // aimed at the controls' real positions.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxCheckBox* EdgeTextureShow() { return Control<wxCheckBox>(panel, ID_EDGE_TEXTURE_SHOW); }
    void ClickBox(wxWindow* box)
    {
        // Eight pixels from the left edge and half way down the box is where the check square
        // lies, whatever the length of the label.
        ClickAt(box, wxPoint(8, box->GetClientSize().y / 2));
        PumpFor(30);
    }
    void Pick(int id, int index)
    {
        auto* choice = Control<wxChoice>(panel, id);
        // Setting the selection from code sends no event in wxWidgets, so the event a user's
        // choice would raise is built by hand below. Both parts are needed: the control has to
        // show the new index and the handler has to be called.
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        // The event names its control and index as a real one does, for handlers that read them
        // from the event and not from the control.
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    void FireTimer()
    {
        // The assertion leaves this helper alone and not the test that called it, so tests go on
        // to check the number of records themselves.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        // Calling Notify directly stands for the end of the typing pause, so no test has to wait
        // for it in real time.
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // True when not one of the listed controls is disabled.
    bool EdgeTextureEnabled()
    {
        for (int id : kEdgeTextureControls)
            if (!panel->FindWindow(id)->IsEnabled())
                return false;
        return true;
    }
    // This is not the opposite of EdgeTextureEnabled: with the sample enabled and the scale
    // disabled both return false. Tests that expect a uniform state therefore name the one they
    // mean, or check both.
    bool EdgeTextureDisabled()
    {
        for (int id : kEdgeTextureControls)
            if (panel->FindWindow(id)->IsEnabled())
                return false;
        return true;
    }
    // Needs at least one record, since back() on an empty vector is undefined; tests assert the
    // count first. The reference is good until the next record arrives or `records` is cleared, as
    // either may move or end the element.
    const CStreamProperties& Sent() const { return records.back(); }

    // Borrowed from the properties window, so it is not deleted here.
    CStreamPropPanel* panel = nullptr;
    // In order of arrival. Whole copies are kept, so a later change to the panel or to a stream
    // does not alter what was sent.
    std::vector<CStreamProperties> records;
};

TEST_F(StreamPanelTest, IsBuiltWithItsIdsRangesAndInitialState)
{
    // a panel as the window builds it, before any record
    auto* fresh = new CStreamPropPanel();
    // The pickers keep this vector's address, as checked further down, so it has to outlive the
    // panel. Destroy at the end of that part deletes the child window while the vector still
    // exists.
    std::vector<CPreviewImageList*> previews;
    fresh->SetImageLists(&previews, frame->GetTextureImageList());
    ASSERT_TRUE(fresh->Create(frame, 14799));
    fresh->Hide();
    EXPECT_EQ(fresh->GetClassInfo()->GetClassName(), wxString("CStreamPropPanel"));

    // every control of the block by its kind; the two "Blend" labels carry ids of their own
    const auto is = [fresh](int id, auto* kind) {
        // The second argument carries a type and nothing else: its value is not read, so the null
        // pointers below will do. A missing control and one of the wrong kind both give false,
        // because casting a null window gives null too.
        return dynamic_cast<decltype(kind)>(fresh->FindWindow(id)) != nullptr;
    };
    // These five pointers stay null; they name the control kinds for `is`.
    wxComboSlider* slider = nullptr;
    wxCollapsibleSleak* section = nullptr;
    wxColourPickerInvalidCtrl* colour = nullptr;
    CTextureSample* sample = nullptr;
    wxChoice* choice = nullptr;
    for (int id : {ID_START_SIZE, ID_END_SIZE, ID_EDGE_SIZE, ID_EDGE_OPACITY, ID_EDGE_TEXTURE_SCALE, ID_TEXTURE_SCALE,
                   ID_TEXTURE_OPACITY, ID_FILL_OPACITY, ID_SPREAD})
        EXPECT_TRUE(is(id, slider)) << id;
    for (int id : {ID_EDGE, ID_TEXTURE, ID_FILL, ID_SOFT_EDGE}) {
        // Fatal, unlike the slider check above, because the header is dereferenced in the lines
        // that follow.
        ASSERT_TRUE(is(id, section)) << id;
        auto* header = dynamic_cast<wxCollapsibleSleak*>(fresh->FindWindow(id));
        EXPECT_EQ(header->GetCheckState(), wxCHK_UNCHECKED) << id;
        EXPECT_TRUE(header->IsCollapsed()) << id;
    }
    for (int id : {ID_EDGE_COLOR, ID_EDGE_TEXTURE_COLOR, ID_TEXTURE_COLOR, ID_FILL_COLOR})
        EXPECT_TRUE(is(id, colour)) << id;
    for (int id : {ID_EDGE_TEXTURE_SAMPLE, ID_TEXTURE_SAMPLE})
        EXPECT_TRUE(is(id, sample)) << id;
    for (int id : {ID_EDGE_TEXTURE_BLEND, ID_TEXTURE_BLEND}) {
        ASSERT_TRUE(is(id, choice)) << id;
        auto* blend = dynamic_cast<wxChoice*>(fresh->FindWindow(id));
        // Nothing is chosen before a record is loaded, so the choice does not claim a blend mode
        // that no stream has.
        EXPECT_EQ(blend->GetSelection(), wxNOT_FOUND);
        // The positions matter as well as the words, as the index is what a pick delivers: 0 has
        // to give the multiply mode and 2 the alpha mode, which a later test relies on.
        EXPECT_EQ(blend->GetString(0), "Multiply");
        EXPECT_EQ(blend->GetString(2), "Alpha");
    }
    for (int id : {ID_EDGE_TEXTURE_BLEND_LABEL, ID_TEXTURE_BLEND_LABEL})
        EXPECT_EQ(fresh->FindWindow(id)->GetLabel(), "Blend") << id;
    EXPECT_NE(dynamic_cast<CItemPreviewStatic*>(fresh->FindWindow(ID_PREVIEW)), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(fresh->FindWindow(ID_SAVE)), nullptr);
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(fresh->FindWindow(ID_NAME)), nullptr);
    auto* show = dynamic_cast<wxCheckBox*>(fresh->FindWindow(ID_EDGE_TEXTURE_SHOW));
    ASSERT_NE(show, nullptr);
    // The third state is needed for a selection whose streams disagree about showing the edge
    // texture.
    EXPECT_TRUE(show->Is3State());
    EXPECT_EQ(show->Get3StateValue(), wxCHK_UNCHECKED);

    // ranges and units of the sliders; empty texts
    const struct {
        // These limits appear again as message texts in the test of leaving a field, so a changed
        // range has to be changed in both tables.
        int id, min, max;
        const char* units;
    } ranges[] = {{ID_START_SIZE, 20, 800, "px"},       {ID_END_SIZE, 20, 800, "px"},
                  {ID_EDGE_SIZE, 5, 180, "px"},         {ID_EDGE_OPACITY, 1, 100, "%"},
                  {ID_EDGE_TEXTURE_SCALE, 10, 200, "%"}, {ID_TEXTURE_SCALE, 10, 200, "%"},
                  {ID_TEXTURE_OPACITY, 1, 100, "%"},    {ID_FILL_OPACITY, 1, 100, "%"},
                  {ID_SPREAD, 10, 180, "px"}};
    for (const auto& r : ranges) {
        auto* field = dynamic_cast<wxComboSlider*>(fresh->FindWindow(r.id));
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMin(), r.min) << r.id;
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMax(), r.max) << r.id;
        EXPECT_EQ(field->GetUnits(), r.units) << r.id;
        EXPECT_EQ(field->GetValue(), "") << r.id;
    }

    // two hidden pickers, the edge texture's created first
    CTexturePickerDlg* edgePicker = fresh->GetEdgeTexturePicker();
    CTexturePickerDlg* picker = fresh->GetTexturePicker();
    ASSERT_NE(edgePicker, picker);
    const wxWindowList& children = fresh->GetChildren();
    EXPECT_LT(children.IndexOf(edgePicker), children.IndexOf(picker));
    for (CTexturePickerDlg* p : {edgePicker, picker}) {
        // Both pickers share one id, so the id of a selection event cannot tell which of them it
        // came from.
        EXPECT_EQ(p->GetId(), 15199);
        EXPECT_FALSE(p->IsShown());
        EXPECT_EQ(p->GetImageList(), &previews);
    }
    fresh->Destroy();

    // the temperature reaches all four colour buttons, the two inside "Edge" included
    properties->SetAppColorTemp(APP_COLOR_WARM);
    // This part uses the window's own panel, as the temperature is set on the window and `fresh`
    // was not handed to it.
    for (int id : {ID_EDGE_COLOR, ID_EDGE_TEXTURE_COLOR, ID_TEXTURE_COLOR, ID_FILL_COLOR})
        EXPECT_EQ(Control<wxColourPickerInvalidCtrl>(panel, id)->GetAppColorTemp(), APP_COLOR_WARM) << id;
}

TEST_F(StreamPanelTest, SeveralStreamsShowNoWidthsAndSendOnlyATypedOne)
{
    // streams of differing widths
    CStreamItem* first = AddStream(100);
    CStreamItem* second = AddStream(300);
    const auto widths = [](CStreamItem* stream, int start, int end) {
        // A width is held twice, in the record and in the path's own list, and both are set so
        // that the stream starts out consistent.
        stream->properties.m_size = start;
        stream->properties.m_endSize = end;
        stream->SetPathStartWidths({start});
        stream->SetPathEndWidths({end});
    };
    // The starts differ, 40 against 50, and so do the ends, 40 against 60, so neither field has
    // one value that would be true for both streams.
    widths(first, 40, 40);
    widths(second, 50, 60);
    Baseline();
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("stream-panel");
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "");
    // Blank fields alone would not protect the streams. The cleared bits are what keeps a later
    // record from carrying one stream's widths to the other.
    EXPECT_EQ(panel->m_properties.m_flags & kWidths, 0u);

    // an edge colour goes out with both width bits clear
    DialogScript palette([](wxDialog* dialog) {
        // The script has to exist before the click, since the click opens a modal dialog and does
        // not return until that dialog is answered. Here it picks an opaque colour and closes with
        // OK.
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF204060);
        return int(wxID_OK);
    });
    ClickOn(Control<wxColourPickerInvalidCtrl>(panel, ID_EDGE_COLOR));
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(sent[0].code, kStreamCode);
    EXPECT_EQ(Sent().m_flags & kWidths, 0u);
    EXPECT_EQ(first->properties.m_outline.GetColor().GetValue(), 0xFF204060u);
    EXPECT_EQ(second->properties.m_outline.GetColor().GetValue(), 0xFF204060u);

    // 120 typed: one record after the pause, with the start width bit alone
    TypeInto(Field(ID_START_SIZE), "120");
    // Still the colour's record: typing alone starts the pause and sends nothing.
    EXPECT_EQ(records.size(), 1u);
    FireTimer();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Sent().m_flags & kWidths, (unsigned long long)CStreamProperties::FLAG_SIZE);
    EXPECT_EQ(Sent().m_size, 120);
    // The paths' lists went from 40 and 50 to 120, so the typed width reached the drawn paths and
    // not just the records.
    EXPECT_EQ(first->GetPathStartWidths(), std::vector<int>{120});
    EXPECT_EQ(second->GetPathStartWidths(), std::vector<int>{120});
}

TEST_F(StreamPanelTest, WidthsShowForTheToolTheDocumentRecordAndAPreset)
{
    CStreamProperties tool;
    tool.m_size = 30;
    tool.m_endSize = 90;
    // No stream is on the map here; the record comes from the tool, where one pair of widths is
    // known and can be shown.
    properties->SetProperties(&tool, CTheme(), true, nullptr, false);
    EXPECT_EQ(properties->GetLabel(), "Stream Tool Properties");
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "30 px");
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "90 px");

    // the same record for a selection: blank, the bits dropped
    EXPECT_TRUE(panel->SetProperties(tool, false, nullptr, false));
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "");
    // The bits are dropped from the panel's copy. `tool` itself still serves as the source of the
    // next record.
    EXPECT_EQ(panel->m_properties.m_flags & kWidths, 0u);

    CStreamProperties document = tool;
    // This member is the one difference from the record that was just shown blank, and the call's
    // second argument is false as before, so it alone brings the widths back.
    document.m_bShowSize = true;
    EXPECT_TRUE(panel->SetProperties(document, false, nullptr, false));
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "90 px");

    // a preset shows its widths, also when the panel's copy comes back
    CStreamProperties preset;
    preset.m_size = 44;
    preset.m_endSize = 55;
    properties->SetFromPreset(&preset, ITEM_STREAM, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kPresetStreamCode);
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "44 px");
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "55 px");
    // A copy is taken first because the panel writes to `m_properties` while it loads, and the
    // argument should not change during the call. It then goes in with the same arguments that
    // blanked the widths earlier, and the widths have to stay.
    const CStreamProperties copy = panel->m_properties;
    panel->SetProperties(copy, false, nullptr, false);
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "44 px");
    // A default record is no preset, so the fields must not keep the preset's texts.
    panel->SetProperties(CStreamProperties(), false, nullptr, false);
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "") << "an ordinary record empties them again";
}

TEST_F(StreamPanelTest, LeavingEachFieldTakesTheNearerBoundWithItsMessageAndBit)
{
    CStreamItem* stream = AddStream(100);
    Select({stream});
    panel->SetProperties(panel->m_properties, true, nullptr, false);   // the widths typed into too
    // Each row holds the text typed, the text expected afterwards and the bounds named in the
    // message. Pixel values have a space before the unit and percentages have none. "nan" and
    // "abc" are no numbers and end at the lower bound, 5 px and 10 px.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_START_SIZE, "10", "20 px", "20 px and 800 px"},
        {ID_END_SIZE, "900", "800 px", "20 px and 800 px"},
        {ID_EDGE_SIZE, "nan", "5 px", "5 px and 180 px"},
        {ID_EDGE_OPACITY, "0", "1%", "1% and 100%"},
        {ID_EDGE_TEXTURE_SCALE, "250", "200%", "10% and 200%"},
        {ID_TEXTURE_SCALE, "5", "10%", "10% and 200%"},
        {ID_TEXTURE_OPACITY, "101", "100%", "1% and 100%"},
        {ID_FILL_OPACITY, "0", "1%", "1% and 100%"},
        {ID_SPREAD, "abc", "10 px", "10 px and 180 px"},
    };
    // Reads the panel's copy, so the check covers the stored value as well as the text. The
    // default branch returns the spread, so a new field in the table needs a case of its own or it
    // would be compared with the spread.
    const auto stored = [this](int id) {
        const CStreamProperties& r = panel->m_properties;
        switch (id) {
        case ID_START_SIZE: return r.m_size;
        case ID_END_SIZE: return r.m_endSize;
        case ID_EDGE_SIZE: return r.m_outline.GetSize();
        case ID_EDGE_OPACITY: return r.m_outline.GetOpacity();
        case ID_EDGE_TEXTURE_SCALE: return r.m_outline.GetTexture().GetScale();
        case ID_TEXTURE_SCALE: return r.m_texture.GetScale();
        case ID_TEXTURE_OPACITY: return r.m_texture.GetOpacity();
        case ID_FILL_OPACITY: return r.m_fill.GetOpacity();
        default: return r.m_softEdge.GetSpread();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // Cleared on each pass so that the count of one below belongs to this field alone.
        records.clear();
        // Made anew for each row, so index 0 is this row's message.
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        // Leaving the field is what starts the range check; the text alone brings up no message.
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.messages[0], wxString("A value between ") + c.bounds +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        // For the first row the panel has to hold 20, the bound, and not the 10 that was typed.
        EXPECT_EQ(stored(c.id), TypedInt(c.shown));
        // FireTimer is not called in this loop, so the record cannot have waited for the typing
        // pause.
        ASSERT_EQ(records.size(), 1u) << "sent at once";
    }
    // the edge texture's scale went to the edge texture alone, under its own bit
    EXPECT_EQ(stream->properties.m_outline.GetTexture().GetScale(), 200);
    EXPECT_NE(Sent().m_outline.GetTexture().m_flags & CPropertyTexture::FLAG_SCALE, 0u);
    EXPECT_EQ(stream->properties.m_texture.GetScale(), 10) << "the texture's own, typed later";
    EXPECT_EQ(stream->properties.m_size, 20);
    EXPECT_EQ(stream->properties.m_softEdge.GetSpread(), 10);
}

TEST_F(StreamPanelTest, EdgeTextureFieldsGoThroughTheEdgeTextureAlone)
{
    CStreamItem* stream = AddStream(100);
    // A mode that neither pick below uses, so a blend that lands on the wrong texture shows up as
    // a difference.
    stream->properties.m_texture.SetBlendMode(BLEND_MODE_ADDITIVE);
    Select({stream});
    const CPropertyTexture texture = stream->properties.m_texture;
    // Taken before any edit, to compare the outline's own flag word with the one that is sent.
    const unsigned int edgeFlags = panel->m_properties.m_outline.m_flags;

    TypeInto(Field(ID_EDGE_TEXTURE_SCALE), "150");
    FireTimer();
    Pick(ID_EDGE_TEXTURE_BLEND, 2);
    // One record from the typed scale, after its timer, and one from the pick, which is sent
    // without a pause.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(stream->properties.m_outline.GetTexture().GetScale(), 150);
    EXPECT_EQ(stream->properties.m_outline.GetTexture().GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_NE(Sent().m_outline.GetTexture().m_flags & CPropertyTexture::FLAG_BLEND_MODE, 0u);
    // The nested texture has a flag word of its own and the changes are marked there. Marking the
    // outline as well would claim edge fields the user did not touch.
    EXPECT_EQ(Sent().m_outline.m_flags, edgeFlags) << "the edge's own word is untouched";
    EXPECT_TRUE(stream->properties.m_texture == texture);

    // the texture's own blend: "Multiply" is 0
    Pick(ID_TEXTURE_BLEND, 0);
    // Index 0 is a real choice, so it must not be treated as "nothing chosen".
    EXPECT_EQ(stream->properties.m_texture.GetBlendMode(), BLEND_MODE_MULTIPLY);
    EXPECT_EQ(stream->properties.m_outline.GetTexture().GetBlendMode(), BLEND_MODE_ALPHA);
}

TEST_F(StreamPanelTest, HeadersKeepOneOfTheWaterPartsOnAndSoftEdgeSwitchesFreely)
{
    CStreamItem* first = AddStream(100);
    CStreamItem* second = AddStream(300);
    for (CStreamItem* stream : {first, second}) {
        // Of the edge, the texture and the fill, this leaves the edge as the one part that is
        // shown.
        stream->properties.m_texture.SetShow(false);
        stream->properties.m_fill.SetShow(false);
    }
    Select({first, second});
    ASSERT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNCHECKED);

    // "Edge" is the last one on: put back, sent unchanged
    ClickHeaderBox(Section(ID_EDGE));
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    // A refused click still sends one record, but with the edge shown as before.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(Sent().m_outline.GetShow());
    EXPECT_TRUE(first->properties.m_outline.GetShow());
    EXPECT_TRUE(Field(ID_EDGE_SIZE)->IsEnabled());

    // "Soft Edge" goes off and on whatever the others show
    for (bool on : {false, true}) {
        // The streams start with the soft edge on, so the first click turns it off and the second
        // turns it on, in the order of the loop's values.
        ClickHeaderBox(Section(ID_SOFT_EDGE));
        EXPECT_EQ(first->properties.m_softEdge.GetShow(), on);
        EXPECT_EQ(second->properties.m_softEdge.GetShow(), on);
        EXPECT_EQ(Field(ID_SPREAD)->IsEnabled(), on);
    }

    // with the textures differing the "Texture" header counts as on: "Edge" may go
    second->properties.m_texture.SetShow(true);
    Select({first, second});
    ASSERT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNDETERMINED);
    // Drops the records of the clicks so far, so that the next count covers the "Edge" click
    // alone.
    records.clear();
    ClickHeaderBox(Section(ID_EDGE));
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(records.size(), 1u);
    // The bit is what makes the new state apply to both streams; the value alone would not tell
    // that the user changed it.
    EXPECT_NE(Sent().m_outline.m_flags & CPropertyOutline::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_outline.GetShow());
    EXPECT_FALSE(second->properties.m_outline.GetShow());
    EXPECT_FALSE(Field(ID_EDGE_SIZE)->IsEnabled());
    EXPECT_FALSE(EdgeTextureShow()->IsEnabled());
    // The edge texture's own show value is still on in both streams, but its controls follow the
    // enclosing section and go grey with it.
    EXPECT_TRUE(EdgeTextureDisabled());
}

TEST_F(StreamPanelTest, TheEdgeHeaderIgnoresClicksWhileTheWaterHasALineStyle)
{
    CStreamItem* stream = AddStream(100);
    // The texture and the fill stay shown, so the refusal below cannot come from the rule that one
    // part has to remain. The line style is what causes it.
    stream->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
    Select({stream});
    ASSERT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    const CStreamProperties before = panel->m_properties;

    ClickHeaderBox(Section(ID_EDGE));
    // Unlike the refusal for the last part shown, this one sends nothing at all.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED) << "put back to the record's state";
    EXPECT_TRUE(panel->m_properties == before);
    EXPECT_TRUE(stream->properties.m_outline.GetShow());
    EXPECT_TRUE(Field(ID_EDGE_SIZE)->IsEnabled());

    // the others still switch
    ClickHeaderBox(Section(ID_TEXTURE));
    // Also proves that `records` was still listening, so the empty list above means that no record
    // was sent.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(stream->properties.m_texture.GetShow());
}

TEST_F(StreamPanelTest, DifferingEdgeTextureShowsAreSettledByOneClick)
{
    CStreamItem* first = AddStream(100);
    CStreamItem* second = AddStream(300);
    // A copy again; the second stream changes when SetTexture takes it back.
    CPropertyTexture hidden = second->properties.m_outline.GetTexture();
    hidden.SetShow(false);
    second->properties.m_outline.SetTexture(hidden);
    Select({first, second});
    ASSERT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_EQ(EdgeTextureShow()->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_TRUE(EdgeTextureShow()->IsEnabled());
    // While the streams disagree the box can be clicked but the controls under it stay disabled,
    // the same as when the texture is hidden.
    EXPECT_TRUE(EdgeTextureDisabled());

    ClickBox(EdgeTextureShow());
    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(EdgeTextureShow()->Get3StateValue(), wxCHK_UNDETERMINED);
    // Which way a click turns a mixed box is left open. The checks below hold for either result,
    // so long as the box, both streams and the controls agree on it.
    const bool on = EdgeTextureShow()->Get3StateValue() == wxCHK_CHECKED;
    EXPECT_NE(Sent().m_outline.GetTexture().m_flags & CPropertyTexture::FLAG_SHOW, 0u);
    EXPECT_EQ(first->properties.m_outline.GetTexture().GetShow(), on);
    EXPECT_EQ(second->properties.m_outline.GetTexture().GetShow(), on);
    // Both helpers are asked because a mix of enabled and disabled controls would make each of
    // them return false.
    EXPECT_EQ(EdgeTextureEnabled(), on);
    EXPECT_EQ(EdgeTextureDisabled(), !on);
    EXPECT_TRUE(first->properties.m_texture.GetShow()) << "the texture fill stays";
}

TEST_F(StreamPanelTest, EachPickerWritesItsOwnTextureAStrangersPickNothingAndTheNameGoesOnLeaving)
{
    const wxString sets = m_folder + "/textures/Art";
    for (const char* category : {"Alpha", "Beta", "Gamma"}) {
        // Three categories with the same four names make twelve files. "Grass" exists in each
        // category, so a name without its category does not identify a texture.
        wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* name : {"Grass", "Rock", "Sand", "Snow"})
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/" + wxString(name) + ".png",
                       sets + "/" + category + "/" + name + ".png");
    }
    CTileImageList library;
    for (const char* category : {"Alpha", "Beta", "Gamma"})
        library.AddTileFolder(sets + "/" + category);
    // The contents are swapped into the list the frame already has, so its address stays the same
    // for the controls that hold it.
    frame->GetTextureImageList()->Swap(library);
    CTileImageList* textures = frame->GetTextureImageList();

    CStreamItem* stream = AddStream(100);
    Select({stream});
    // Name and category have to travel together, so the check below compares the masked word with
    // both bits; a test for non-zero would pass with one of them.
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;

    // the edge texture's sample opens its own picker
    ClickOn(Control<CTextureSample>(panel, ID_EDGE_TEXTURE_SAMPLE));
    PumpFor(30);
    // Both counts are checked, since opening the wrong picker or opening both would otherwise go
    // unnoticed.
    EXPECT_EQ(panel->GetEdgeTexturePicker()->GetShowCount(), 1);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 0);
    const CPropertyTexture fill = stream->properties.m_texture;
    // The first number is the texture and the second the category, as the lookups below show:
    // index 3 in category 2.
    panel->GetEdgeTexturePicker()->ChooseTexture(3, 2);
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(stream->properties.m_outline.GetTexture().GetTextureName(), textures->GetNameFromIndex(3, 2, 0));
    EXPECT_EQ(stream->properties.m_outline.GetTexture().GetCategoryName(), textures->GetCategoryFromIndex(2, 0));
    EXPECT_EQ(Sent().m_outline.GetTexture().m_flags & bits, bits);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_EDGE_TEXTURE_SAMPLE)->GetCurrentTexture(), 3);
    EXPECT_TRUE(stream->properties.m_texture == fill);

    // the texture's picker, the reverse
    const CPropertyTexture edge = stream->properties.m_outline.GetTexture();
    // This picker is driven without being opened; the choice takes the same path to the panel.
    panel->GetTexturePicker()->ChooseTexture(1, 1);
    PumpFor(30);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(stream->properties.m_texture.GetTextureName(), textures->GetNameFromIndex(1, 1, 0));
    EXPECT_TRUE(stream->properties.m_outline.GetTexture() == edge);

    // a selection event from a window that is not one of the pickers: sent unchanged
    const CStreamProperties before = panel->m_properties;
    wxCommandEvent stranger(UWM_TEXTURE_SELECTION, 0);
    // The source is what sets this event apart: the frame is neither picker, so the panel must not
    // write the choice to either texture.
    stranger.SetEventObject(frame);
    stranger.SetInt(2 << 16 | 0);
    panel->GetEventHandler()->ProcessEvent(stranger);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(Sent() == before);

    // the name is taken when the field loses the focus
    TypeInto(NameField(panel), "Brook");
    user::Tab();
    // The field was left and no timer was fired, so the name goes out at once.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(stream->properties.m_name.GetName(), "Brook");
}

TEST_F(StreamPanelTest, AFlagOnlyDifferenceReloadsAndLockingDisablesEveryField)
{
    CStreamProperties record;
    // Passed by pointer here, while later calls pass null; the last line of this test checks that
    // null leaves the stored indices as they were.
    std::vector<int> ids{4};
    panel->SetProperties(record, true, &ids, false);
    ASSERT_EQ(Field(ID_FILL_OPACITY)->GetValue(), wxString::Format("%d%%", record.m_fill.GetOpacity()));

    // equal in every value and word: nothing reloads, but the lock comes again
    Field(ID_FILL_OPACITY)->ChangeValue("typed, not taken");
    EXPECT_FALSE(panel->SetProperties(record, true, nullptr, true));
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "typed, not taken");
    EXPECT_TRUE(panel->m_bLocked);
    for (int id : {ID_START_SIZE, ID_END_SIZE, ID_EDGE_COLOR, ID_EDGE_SIZE, ID_EDGE_TEXTURE_SHOW,
                   ID_EDGE_TEXTURE_SCALE, ID_TEXTURE_SAMPLE, ID_TEXTURE_OPACITY, ID_FILL_OPACITY, ID_SPREAD})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    // Saving stays possible, as it does not change the locked streams.
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    // Emptied so that the check below speaks of the preset alone.
    sent.clear();
    CStreamProperties refused;
    // The opacity is set so that the preset is worth sending; the lock is what stops it.
    refused.m_fill.SetOpacity(11);
    panel->SetFromPreset(&refused, false);
    EXPECT_TRUE(sent.empty());

    // the fill's flag word alone differs: reloaded, the opacity blank; unlocked
    record.m_fill.m_flags &= ~CPropertySolidFill::FLAG_OPACITY;
    EXPECT_TRUE(panel->SetProperties(record, true, nullptr, false));
    // The opacity is still in the record. The cleared bit alone blanks the field, as it does when
    // several streams have different values.
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "");
    EXPECT_FALSE(panel->m_bLocked);
    for (int id : {ID_START_SIZE, ID_END_SIZE, ID_EDGE_SIZE, ID_FILL_OPACITY})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    // Unlocking does not enable everything: a field in a section comes back only if that section
    // is shown.
    EXPECT_EQ(Field(ID_TEXTURE_OPACITY)->IsEnabled(), record.m_texture.GetShow()) << "by its section's value";
    EXPECT_EQ(panel->m_indices, ids);
}

TEST_F(StreamPanelTest, APresetForOneStreamSetsEveryWordAndForSeveralKeepsThePresets)
{
    CStreamItem* first = AddStream(100);
    CStreamItem* second = AddStream(300);
    // Distinct names, so a name carried over from a preset or from the other stream would be seen.
    first->properties.m_name.SetName("Brook");
    second->properties.m_name.SetName("Rill");

    Select({first});
    CStreamProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_softEdge.Set(true, 33);
    // Both words are emptied on purpose. With one stream selected the preset has to apply in full,
    // so the panel must fill them in and not pass them on.
    preset.m_flags = 0;
    preset.m_outline.m_flags = 0;
    properties->SetFromPreset(&preset, ITEM_STREAM, false);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Sent().m_flags, CItemProperties::MAIN_FLAGS_RESET);
    EXPECT_EQ(Sent().m_outline.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(Sent().m_outline.GetTexture().m_flags, PROPERTY_FLAGS_RESET);
    // The name is the exception: "Preset name" does not replace the stream's own, though the other
    // values do arrive.
    EXPECT_EQ(first->properties.m_name.GetName(), "Brook");
    EXPECT_EQ(first->properties.m_softEdge.GetSpread(), 33);

    Select({first, second});
    CStreamProperties several;
    several.m_fill.SetOpacity(66);
    several.m_flags = 0;
    // Opacity is the one fill value marked, so with two streams selected the rest of their fills
    // has to stay as it is.
    several.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;
    properties->SetFromPreset(&several, ITEM_STREAM, true);
    ASSERT_EQ(records.size(), 2u);
    // Compared as a whole word: had the panel reset the flags as it does for one stream, further
    // bits would be set.
    EXPECT_EQ(Sent().m_fill.m_flags, CPropertySolidFill::FLAG_OPACITY);
    EXPECT_EQ(Sent().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 66);
    EXPECT_EQ(second->properties.m_name.GetName(), "Rill");
}

} // namespace
