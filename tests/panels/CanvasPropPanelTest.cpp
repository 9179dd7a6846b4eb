// The canvas panel in the frame's properties window on a map with nothing selected, driven as a
// user does: the range check and the debounce, offsets that take any integer, "Auto Fit", the
// background image switch with its default file, presets and textures, and the picked image file
// used in place, copied, confirmed or refused, with the results read from the map's canvas.
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filedlg.h>
#include <wx/filepicker.h>

#include <wx/bmpbuttn.h>
#include <wx/slider.h>

#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "PictureFixture.h"
#include "controls/SliderFrame.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "frame/MainFrameEvents.h"
#include "items/art/TileImageList.h"
#include "panels/map/CanvasPropPanel.h"

using namespace Gdiplus;

namespace {

// The tests find the panel's controls by these ids, so the numbers have to match the panel's own.
// The numbers skipped here belong to labels, which the first test checks by their literal ids;
// 9718 has a name because "Auto Fit" switches that label as well.
enum : int {
    ID_SAVE = 9700,
    ID_TEXTURE = 9701,
    ID_TEXTURE_SAMPLE = 9703,
    ID_TEXTURE_COLOR = 9705,
    ID_TEXTURE_SCALE = 9707,
    ID_TEXTURE_OPACITY = 9709,
    ID_BLEND = 9711,
    ID_IMAGE = 9712,
    ID_FILE_NAME = 9714,
    ID_FILE_PICKER = 9715,
    ID_IMAGE_OPACITY = 9717,
    ID_IMAGE_SCALE_LABEL = 9718,
    ID_IMAGE_SCALE = 9719,
    ID_AUTO_FIT = 9720,
    ID_X_OFFSET = 9722,
    ID_Y_OFFSET = 9724,
    ID_FILL = 9725,
    ID_FILL_COLOR = 9726,
    ID_FILL_OPACITY = 9727
};

// The integer an ordinary canvas edit carries in its change event. A preset's send carries the
// same code with one more bit set.
constexpr int kCanvasCode = 1;

// One change the frame received from the canvas panel: its integer, whether it carried client
// data, a copy of the record, and the texture scale field's text at that moment.
struct CanvasChange {
    int code = 0;
    bool clientData = false;
    // Held by value, so an edit made in the panel after the send cannot alter what a test
    // compares.
    CCanvasProperties record;
    wxString scaleShown;
};

// Listens on the frame for the panel's change events and keeps each canvas record in order. A test
// can so tell three states apart: what a control shows, what the panel has sent, and what the
// map's canvas has taken.
class CanvasPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would run on a fixture that is half set up.
        if (HasFatalFailure())
            return;
        panel = properties->GetCanvasPanel();
        // Skip passes the event on to the frame's other handlers. Without it this listener would
        // swallow the change, and the checks that read the map's canvas would see the old values.
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            event.Skip();
            // The cast yields null for a record of another type, so changes from other panels are
            // left out of the counts.
            if (auto* record = dynamic_cast<CCanvasProperties*>(GetPropertiesEventRecord(event, kCanvasCode)))
                changes.push_back({event.GetInt(), event.GetClientData() != nullptr, *record,
                                   Field(ID_TEXTURE_SCALE)->GetValue()});
        });
        // The tests append file names directly to this path and one of them strips the last '/',
        // so they rely on it ending with a separator.
        backgrounds = GetVLTFolder(VLT_FOLDER_BACKGROUNDS);
        wxFileName::Mkdir(backgrounds, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    // Reads the document afresh on each call and returns a copy. It shows what has reached the
    // map, whereas panel->m_properties already holds an edit that is still waiting to be sent.
    CCanvasProperties Canvas() { return doc->DocVarsGetPointer()->m_canvas.GetProperties(); }

    // The map's canvas takes the record; then nothing selected shows it in the panel with every
    // section open.
    void ShowCanvas(const CCanvasProperties& record)
    {
        // The record has to be in the map before the selection event below, since handling that
        // event is what loads the canvas into the panel.
        doc->DocVarsGetPointer()->m_canvas.SetProperties(record);
        view->DeselectAllItems(false, false, nullptr);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        // The panel may be switched by queued events, so they are handled before the check that it
        // is the one shown.
        PumpQueued();
        ASSERT_EQ(properties->GetShownPanel(), panel);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            // Fields in a collapsed section cannot be clicked or typed into. Sections already open
            // are left alone, which saves a layout for each.
            for (int id : {ID_TEXTURE, ID_IMAGE, ID_FILL})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // Opening sections changes the panel's height, so the sizes are worked out first and the
        // scrolled area is then fitted to them; clicks computed from old positions could miss
        // their control.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    // A canvas with its three sections on.
    static CCanvasProperties AllShown()
    {
        CCanvasProperties record;
        record.m_texture.SetShow(true);
        record.m_fill.SetShow(true);
        record.m_image.SetShow(true);
        // Auto Fit disables the image scale and both offsets, so it starts off to keep those
        // fields usable.
        record.m_image.SetAutoFit(false);
        return record;
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxTextCtrl* Text(int id) { return Control<wxTextCtrl>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxFilePickerCtrl* Picker() { return Control<wxFilePickerCtrl>(panel, ID_FILE_PICKER); }
    void FireTimer()
    {
        // Notify below runs the timer's handler at once, so no test waits out the real pause. This
        // check comes first because Notify would run the handler even with no send pending and
        // hide a missing debounce.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    void PickColour(int id, const wxColour& colour)
    {
        auto* button = Control<wxColourPickerInvalidCtrl>(panel, id);
        // The control takes the colour before the event goes out, so a handler reads the same
        // value from the control as from the event.
        button->SetColour(colour);
        wxColourPickerEvent event(button, id, colour);
        button->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // The file chosen in the picker, as its dialog reports it.
    void PickFile(const wxString& path)
    {
        // The path is set first for the same reason as the colour above: the control and the event
        // then agree on the file when the handler runs.
        Picker()->SetPath(path);
        wxFileDirPickerEvent chosen(wxEVT_FILEPICKER_CHANGED, Picker(), ID_FILE_PICKER, path);
        Picker()->GetEventHandler()->ProcessEvent(chosen);
        PumpQueued();
    }
    // A picture that carries the text (a file picked must be a picture to be taken).
    static void Write(const wxString& path, const char* text)
    {
        ASSERT_TRUE(picture_fixture::WritePictureWithText(path, text)) << path;
    }

    CCanvasPropPanel* panel = nullptr;
    // In the order of sending. Tests either clear it before a step or go on counting, so an extra
    // send fails a later size check too.
    std::vector<CanvasChange> changes;
    wxString backgrounds;
};

// Walks a table of ids and checks the kind of control under each, then the parts that need no
// canvas loaded: the file filters and the ids of the panel, its texture picker and its question
// box.
TEST_F(CanvasPanelTest, ControlsStandUnderTheirIdsWithTheirLabelsRangesAndFilters)
{
    enum Kind { IsButton, IsLabel, IsText, IsSection, IsColour, IsNumber, IsSample, IsChoice, IsFiles, IsCheck };
    const struct {
        int id;
        Kind kind;
        const char* label;   // a label's, section's or check box's text
        // Read for the IsNumber rows only; the other kinds leave both at 0.
        int min, max;
    } controls[] = {
        {ID_SAVE, IsButton, "", 0, 0},           {ID_TEXTURE, IsSection, "Texture", 0, 0},
        {9702, IsLabel, "Texture", 0, 0},        {ID_TEXTURE_SAMPLE, IsSample, "", 0, 0},
        {9704, IsLabel, "Color", 0, 0},          {ID_TEXTURE_COLOR, IsColour, "", 0, 0},
        {9706, IsLabel, "Scale", 0, 0},          {ID_TEXTURE_SCALE, IsNumber, "", 10, 300},
        {9708, IsLabel, "Opacity", 0, 0},        {ID_TEXTURE_OPACITY, IsNumber, "", 10, 100},
        {9710, IsLabel, "Blend", 0, 0},          {ID_BLEND, IsChoice, "", 0, 0},
        {ID_IMAGE, IsSection, "Background Image", 0, 0}, {9713, IsLabel, "Image", 0, 0},
        {ID_FILE_NAME, IsText, "", 0, 0},        {ID_FILE_PICKER, IsFiles, "", 0, 0},
        {9716, IsLabel, "Opacity", 0, 0},        {ID_IMAGE_OPACITY, IsNumber, "", 10, 100},
        {ID_IMAGE_SCALE_LABEL, IsLabel, "Scale", 0, 0}, {ID_IMAGE_SCALE, IsNumber, "", 10, 800},
        {ID_AUTO_FIT, IsCheck, "Auto Fit", 0, 0}, {9721, IsLabel, "X Offset", 0, 0},
        {ID_X_OFFSET, IsText, "", 0, 0},         {9723, IsLabel, "Y Offset", 0, 0},
        {ID_Y_OFFSET, IsText, "", 0, 0},         {ID_FILL, IsSection, "Solid Fill", 0, 0},
        {ID_FILL_COLOR, IsColour, "", 0, 0},     {ID_FILL_OPACITY, IsNumber, "", 1, 100},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        wxWindow* control = panel->FindWindow(c.id);
        // Fatal, because the cases below use the control without testing it for null again.
        ASSERT_NE(control, nullptr);
        switch (c.kind) {
        case IsButton: EXPECT_NE(dynamic_cast<wxBitmapButton*>(control), nullptr); break;
        case IsLabel: EXPECT_EQ(control->GetLabel(), c.label); break;
        case IsText: EXPECT_NE(dynamic_cast<wxTextCtrl*>(control), nullptr); break;
        case IsSection: EXPECT_EQ(Section(c.id)->GetLabel(), c.label); break;
        case IsColour: EXPECT_NE(dynamic_cast<wxColourPickerInvalidCtrl*>(control), nullptr); break;
        case IsSample: EXPECT_NE(dynamic_cast<CTextureSample*>(control), nullptr); break;
        case IsChoice: EXPECT_EQ(dynamic_cast<wxChoice*>(control)->GetCount(), 3u); break;
        case IsFiles: EXPECT_NE(dynamic_cast<wxFilePickerCtrl*>(control), nullptr); break;
        case IsCheck: {
            auto* box = dynamic_cast<wxCheckBox*>(control);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetLabel(), c.label);
            // Three states are needed because a record with its auto fit bit clear shows the box
            // as undetermined.
            EXPECT_TRUE(box->Is3State());
            break;
        }
        case IsNumber: {
            ASSERT_NE(Field(c.id), nullptr);
            EXPECT_EQ(Field(c.id)->GetUnits(), "%");
            // The range is read from the slider in the field's popup, so the bounds asserted are
            // those of dragging. What leaving the field accepts is tested separately, through
            // typing.
            wxSlider* slider = Field(c.id)->GetSliderPopup()->GetSlider();
            EXPECT_EQ(slider->GetMin(), c.min);
            EXPECT_EQ(slider->GetMax(), c.max);
            break;
        }
        }
    }
    // The name is changed through the picker or the section's switch, not by typing.
    EXPECT_TRUE(Text(ID_FILE_NAME)->HasFlag(wxTE_READONLY));
    EXPECT_EQ(CCanvasPropPanel::FileWildcard(),
              "All Supported Formats|*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|PNG (*.png)|*.png|"
              "JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
              "GIF (*.gif)|*.gif||");
    EXPECT_EQ(panel->GetId(), 9699);
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);
    // the question box: its own, no parent
    CQuestionDlg& question = panel->GetQuestionDlg();
    // Asking for the box is what creates it, so these checks also cover its creation.
    EXPECT_EQ(question.GetId(), 8999);
    EXPECT_EQ(question.GetTitle(), "Veltrana");
    EXPECT_EQ(question.GetParent(), nullptr);
}

// Two paths lead to a send. An out-of-range value stays back until the field is left, then is
// corrected and sent at once; a value in range goes into the panel's record while typing and is
// sent when the timer fires.
TEST_F(CanvasPanelTest, LeavingCorrectsUnderInvalidValueAndTypingWaitsForThePause)
{
    ShowCanvas(AllShown());
    EXPECT_TRUE(changes.empty()) << "loading sends nothing";
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_TEXTURE_SCALE, "5", "10%", "10% and 300%"},
        {ID_FILL_OPACITY, "0", "1%", "1% and 100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        changes.clear();
        // Made anew in each pass, so the count of one box below belongs to this case alone.
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        // The typed value is below the minimum, so nothing may go out before the focus leaves.
        EXPECT_TRUE(changes.empty());
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + wxString(c.bounds) +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Invalid Value");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        // Exactly one change: the corrected value goes out once, with no second send from the
        // typing before it.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].code, kCanvasCode);
        EXPECT_FALSE(changes[0].clientData) << "the canvas has no selected indices";
        if (c.id == ID_TEXTURE_SCALE) {
            EXPECT_NE(changes[0].record.m_texture.m_flags & CPropertyTexture::FLAG_SCALE, 0u);
        }
    }
    // The typed 5 became 10, the lower bound of 10 to 300, and the typed 0 became 1, the lower
    // bound of 1 to 100. Both corrected values have reached the map.
    EXPECT_EQ(Canvas().m_texture.GetScale(), 10);
    EXPECT_EQ(Canvas().m_fill.GetOpacity(), 1);

    // the image scale takes 350 while typing and sends it after the pause
    changes.clear();
    TypeInto(Field(ID_IMAGE_SCALE), "350");
    // 350 lies within 10 to 800, so the panel's record takes it at once although nothing has been
    // sent yet.
    EXPECT_EQ(panel->m_properties.m_image.GetScale(), 350);
    EXPECT_TRUE(changes.empty());
    FireTimer();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(changes[0].record.m_image.m_flags & CPropertyImage::FLAG_SCALE, 0u);
    EXPECT_EQ(Canvas().m_image.GetScale(), 350);
    user::Tab();
    // Leaving now adds the "%" and nothing more. The value has already gone out, so the count
    // stays at one.
    EXPECT_EQ(Field(ID_IMAGE_SCALE)->GetValue(), "350%");
    EXPECT_EQ(changes.size(), 1u);
}

// The flag bits in a record say which of its values count. Most controls here show a value even
// with its bit clear; the blend choice and "Auto Fit" instead show that there is no single value.
TEST_F(CanvasPanelTest, LoadingShowsEveryValueWhateverItsBitButTheBlendAndAutoFit)
{
    ShowCanvas(AllShown());
    const CCanvasProperties shown = panel->m_properties;
    // bits clear: the panel keeps its values for them and still shows them
    CCanvasProperties record = AllShown();
    // Scale, show and blend mode lose their bits together, to show that one load treats them
    // differently: the scale and the header keep a value while the blend goes blank.
    record.m_texture.m_flags &= ~(CPropertyTexture::FLAG_SCALE | CPropertyTexture::FLAG_SHOW |
                                  CPropertyTexture::FLAG_BLEND_MODE);
    record.m_image.ClearFlag(CPropertyImage::FLAG_AUTO_FIT);
    record.m_fill.m_flags &= ~CPropertySolidFill::FLAG_COLOR;
    // Given to the properties window directly, not through the map, so the cleared bits arrive as
    // they are and any change recorded would come from loading.
    properties->SetCanvasProperties(record);
    PumpFor(30);
    EXPECT_EQ(Field(ID_TEXTURE_SCALE)->GetValue(), wxString::Format("%d%%", shown.m_texture.GetScale()));
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(Field(ID_TEXTURE_SCALE)->IsEnabled());
    EXPECT_EQ(Control<wxChoice>(panel, ID_BLEND)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Control<wxCheckBox>(panel, ID_AUTO_FIT)->Get3StateValue(), wxCHK_UNDETERMINED);
    const wxColour fill = Control<wxColourPickerInvalidCtrl>(panel, ID_FILL_COLOR)->GetColour();
    EXPECT_EQ(fill.Red(), shown.m_fill.GetColor().GetRed());
    EXPECT_EQ(fill.Blue(), shown.m_fill.GetColor().GetBlue());
    EXPECT_TRUE(changes.empty());

    // emptied with its bit clear, the field stays empty and nothing is sent
    MessageBoxes boxes;
    // With the scale bit clear an empty field is a legitimate state, so leaving it brings neither
    // the range box nor a replacement by 10.
    TypeInto(Field(ID_TEXTURE_SCALE), "");
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_SCALE)->GetValue(), "");
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(changes.empty());
}

// Offsets have no range, so negative numbers pass and text that is no number turns into 0. An
// immediate change, here a colour, takes a waiting edit along in one send.
TEST_F(CanvasPanelTest, OffsetsTakeAnyIntegerAndAColourSendsAPendingEditWithIt)
{
    CCanvasProperties record = AllShown();
    record.m_image.SetXOffset(15);
    ShowCanvas(record);
    EXPECT_EQ(Text(ID_X_OFFSET)->GetValue(), "15 px");

    TypeInto(Text(ID_X_OFFSET), "-40");
    // The offset is in the panel's record before any send, which is why the colour's send below
    // can carry it.
    EXPECT_EQ(panel->m_properties.m_image.GetXOffset(), -40);
    ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning());
    // a colour while the offset waits: one change with both, the wait over
    PickColour(ID_FILL_COLOR, wxColour(20, 30, 40, 0));
    ASSERT_EQ(changes.size(), 1u);
    // Were the timer still running, the same offset would be sent a second time after the pause.
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_EQ(changes[0].record.m_image.GetXOffset(), -40);
    EXPECT_EQ(Canvas().m_image.GetXOffset(), -40);
    // The colour was picked with alpha 0 but reaches the canvas with alpha 255; red, green and
    // blue are unchanged.
    EXPECT_EQ(Canvas().m_fill.GetColor().GetValue(), Color(255, 20, 30, 40).GetValue());
    user::Tab();
    EXPECT_EQ(Text(ID_X_OFFSET)->GetValue(), "-40 px");

    TypeInto(Text(ID_X_OFFSET), "abc");
    user::Tab();
    EXPECT_EQ(Text(ID_X_OFFSET)->GetValue(), "0 px");
    // The replacement by 0 still waits for the timer after Tab, unlike a range correction, which
    // goes out on leaving. FireTimer would fail if nothing were waiting.
    FireTimer();
    EXPECT_EQ(Canvas().m_image.GetXOffset(), 0);
}

// Follows the image section through "Auto Fit" and its header: which fields each of them disables,
// when the default file is put in, and that the name shown and the path stored are separate
// things.
TEST_F(CanvasPanelTest, AutoFitAndTheImageSwitchWithItsDefaultFile)
{
    CCanvasProperties record = AllShown();
    // Name and extension are both emptied, so that switching the image on later has no file to
    // fall back on and takes the default.
    record.m_image.SetFileName(wxEmptyString);
    record.m_image.SetFileExt(wxEmptyString);
    ShowCanvas(record);
    auto* autoFit = Control<wxCheckBox>(panel, ID_AUTO_FIT);
    // Clicks 8 pixels from the left edge at half height, which falls on the box itself and not on
    // its label.
    ClickAt(autoFit, wxPoint(8, autoFit->GetClientSize().y / 2));
    PumpFor(30);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(Canvas().m_image.GetAutoFit());
    // These set the size and place of the image, which Auto Fit decides by itself. The opacity is
    // independent of it and stays enabled.
    for (int id : {ID_IMAGE_SCALE_LABEL, ID_IMAGE_SCALE, ID_X_OFFSET, ID_Y_OFFSET})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(Field(ID_IMAGE_OPACITY)->IsEnabled());

    // off: the name goes; on again without a file: the default image
    ClickHeaderBox(Section(ID_IMAGE));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(Canvas().m_image.GetShow());
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "");
    EXPECT_FALSE(Field(ID_IMAGE_OPACITY)->IsEnabled());
    ClickHeaderBox(Section(ID_IMAGE));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(Canvas().m_image.GetFileName(), backgrounds + "DefaultMapImage.png");
    EXPECT_EQ(Canvas().m_image.GetFileExt(), ".png") << "with its dot";
    // The file bit has to be set along with the name, as it marks the file as part of this change.
    EXPECT_NE(changes.back().record.m_image.m_flags & CPropertyImage::FLAG_FILE, 0u);
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "DefaultMapImage.png");
    // the header switches the whole section, Auto Fit or not, until the next load
    EXPECT_TRUE(Field(ID_IMAGE_SCALE)->IsEnabled());

    ClickHeaderBox(Section(ID_IMAGE));
    // Switching off blanks the field but not the stored path, so an empty field does not mean that
    // the canvas has no file.
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "");
    EXPECT_EQ(Canvas().m_image.GetFileName(), backgrounds + "DefaultMapImage.png") << "the path stays";
}

// A preset must go out while the controls still show the old values, and a picked texture must
// arrive as the names behind its indices. Both are checked against the map's canvas.
TEST_F(CanvasPanelTest, PresetsSendBeforeReloadingAndTexturesReachTheCanvas)
{
    ShowCanvas(AllShown());
    const wxString before = Field(ID_TEXTURE_SCALE)->GetValue();
    CCanvasProperties preset = AllShown();
    // 250 is inside the scale's range of 10 to 300, so it is shown and stored uncorrected.
    preset.m_texture.SetScale(250);
    properties->SetFromPreset(&preset, ITEM_CANVAS, false);
    ASSERT_EQ(changes.size(), 1u);
    // The code is 0x40000001 here, against the plain 1 of an edit.
    EXPECT_EQ(changes[0].code, 0x40000000 | kCanvasCode);
    // The listener copied the field's text during the event, so it still holds the old scale,
    // while the next line reads 250% once the call has returned.
    EXPECT_EQ(changes[0].scaleShown, before) << "sent before the controls reload";
    EXPECT_EQ(Field(ID_TEXTURE_SCALE)->GetValue(), "250%");
    EXPECT_EQ(Canvas().m_texture.GetScale(), 250);

    // a texture picked reaches the map's canvas
    ClickOn(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE));
    PumpFor(30);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 1);
    panel->GetTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(changes.size(), 2u);
    CTileImageList* library = panel->m_textureImageList;
    ASSERT_NE(library, nullptr);
    // The expected names come from the panel's own image list for the picked indices, so the test
    // does not depend on what the textures are called.
    EXPECT_EQ(Canvas().m_texture.GetTextureName(), library->GetNameFromIndex(1, 0, 0));
    EXPECT_EQ(Canvas().m_texture.GetCategoryName(), library->GetCategoryFromIndex(0, 0));

    // the picker's integer: category in the low half, texture above; another sender changes
    // nothing but is still followed by a send
    const CCanvasProperties kept = panel->m_properties;
    // The panel goes first as the wrong sender, then the picker as the right one, so changes[2]
    // belongs to the one that must alter nothing.
    for (wxObject* sender : {static_cast<wxObject*>(panel), static_cast<wxObject*>(panel->GetTexturePicker())}) {
        wxCommandEvent selected(UWM_TEXTURE_SELECTION, 0);
        selected.SetEventObject(sender);
        // 0x30005 splits into 5 in the low 16 bits, the category, and 3 above them, the texture;
        // the sample is checked for both at the end.
        selected.SetInt(0x30005);
        panel->GetEventHandler()->ProcessEvent(selected);
    }
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[2].record.m_texture.GetTextureName(), kept.m_texture.GetTextureName());
    auto* sample = Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE);
    EXPECT_EQ(sample->GetCurrentCategoryIndex(), 5);
    EXPECT_EQ(sample->GetCurrentTexture(), 3);
}

// Four picks in a row, each building on the last: a file used in place, one copied after a
// question, one refused because the name exists, and one whose copy fails. Each is followed by one
// send, whatever the outcome.
TEST_F(CanvasPanelTest, APickedImageIsUsedInPlaceCopiedConfirmedOrRefused)
{
    ShowCanvas(AllShown());
    // Asking is on and copying is off, so the first file outside the application folder has to
    // bring up the question.
    panel->SetAskAboutFolder(true, false);
    const wxString pictures = m_folder + "/pictures/";
    wxFileName::Mkdir(pictures, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The capital extension shows that it is stored in lower case. The second picture shares the
    // base name, so its copy would land on the same target.
    Write(pictures + "Forest.PNG", "forest");
    Write(pictures + "Forest.jpg", "forest in jpeg");
    std::vector<wxString> questions;
    std::vector<wxString> captions;
    int answer = wxID_OK;
    bool dontAsk = false;
    CQuestionDlg* asked = nullptr;
    // Captures by reference, so the test can change the answer and the check between picks.
    // Question boxes return early and are counted apart from message boxes.
    DialogScript script([&](wxDialog* dialog) {
        if (auto* question = dynamic_cast<CQuestionDlg*>(dialog)) {
            asked = question;
            questions.push_back(question->GetMessageText());
            question->SetAskCheck(dontAsk);
            return answer;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            captions.push_back(box->GetCaption());
        // The conversion gives both returns the type int, which a lambda without a declared return
        // type requires.
        return int(wxID_NO);
    });

    // inside the application folder: in place, no question
    const wxString shipped = wxString(VLT_RESOURCES_DIR) + "/Backgrounds/Old Paper.png";
    PickFile(shipped);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Canvas().m_image.GetFileName(), shipped);
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "Old Paper");

    // outside, "Yes" with "Don't ask this again": copied under the name without extension, both
    // settings told to the frame
    dontAsk = true;
    PickFile(pictures + "Forest.PNG");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(asked, &panel->GetQuestionDlg()) << "the panel's own box";
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(Canvas().m_image.GetFileName(), backgrounds + "Forest");
    // The extension of a copied file is stored without a dot, unlike that of the default image,
    // and the copy itself is named "Forest" with no extension.
    EXPECT_EQ(Canvas().m_image.GetFileExt(), "png");
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "Forest");
    EXPECT_EQ(Picker()->GetPath(), "Forest");
    EXPECT_TRUE(wxFileExists(backgrounds + "Forest"));
    EXPECT_FALSE(panel->m_bAskAboutFolder);
    EXPECT_TRUE(panel->m_bCopyToFolder);
    // The settings may reach the frame later than the pick, so this waits up to 2000 ms; the
    // checks after it report the failure if they never arrive.
    PumpUntil([&] { return !frame->GetAppSettings().askAboutFolder; }, 2000);
    EXPECT_FALSE(frame->GetAppSettings().askAboutFolder);
    EXPECT_TRUE(frame->GetAppSettings().copyToFolder);

    // the same name again: copied without asking, so "Confirm"; No keeps the record, still sent
    PickFile(pictures + "Forest.jpg");
    EXPECT_EQ(questions.size(), 1u);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Confirm");
    ASSERT_EQ(changes.size(), 3u);
    // Still "png" from the first copy: the refused jpeg has not touched the record, though a
    // change was sent.
    EXPECT_EQ(changes[2].record.m_image.GetFileExt(), "png");
    EXPECT_EQ(Canvas().m_image.GetFileName(), backgrounds + "Forest");

    // a copy that cannot be made: reported in a "Veltrana" box, the previous file kept
    wxFileName::Rmdir(backgrounds, wxPATH_RMDIR_RECURSIVE);
    // A file now stands under the folder's own name, with the trailing '/' cut off, so the folder
    // cannot be made again and the copy must fail.
    Write(backgrounds.BeforeLast('/'), "not a folder");
    PickFile(pictures + "Forest.jpg");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[1], "Veltrana");
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(Canvas().m_image.GetFileName(), backgrounds + "Forest");
    EXPECT_EQ(Canvas().m_image.GetFileExt(), "png");
}

TEST_F(CanvasPanelTest, APickedFileThatIsNoPictureIsToldAndLeavesTheImageAsItWas)
{
    ShowCanvas(AllShown());
    // No question and no copying, so the one box expected below can only be the message about the
    // file.
    panel->SetAskAboutFolder(false, false);
    const wxString before = Canvas().m_image.GetFileName();
    const wxString shown = Text(ID_FILE_NAME)->GetValue();
    const wxString broken = m_folder + "/Broken.png";
    {
        // The inner block closes the file before it is picked, so its text is on disk when the
        // panel reads it.
        wxFFile file(broken, "w");
        ASSERT_TRUE(file.IsOpened());
        file.Write("not a picture");
    }
    std::vector<wxString> captions;
    std::vector<wxString> texts;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            captions.push_back(box->GetCaption());
            texts.push_back(box->GetMessage());
        }
        return int(wxID_OK);
    });
    PickFile(broken);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Veltrana");
    EXPECT_TRUE(texts[0].Contains(broken) && texts[0].Contains("cannot be used as a picture")) << texts[0];
    EXPECT_EQ(Canvas().m_image.GetFileName(), before);
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), shown);
}

} // namespace

// The image picker makes no file dialog with the panel (a map's first open makes the panel), nor
// the panel its question box, but the picker makes one when its button is pressed, with the
// filters, the Backgrounds folder and the open style, and a file chosen there reaches the canvas
// as a file picked in the control does.
TEST_F(CanvasPanelTest, TheImagePickerMakesItsDialogWhenPressedAndItsChoiceReachesTheCanvas)
{
#ifdef __WXGTK__
    // the toolkit's native button, which makes its dialog with itself
    EXPECT_FALSE(Picker()->GetPickerCtrl()->IsKindOf(wxCLASSINFO(wxFileButton)));
#endif
    // nor is the question box made before a picked file asks it
    const auto questionBoxes = [] {
        // Counts the question boxes among all top-level windows by type, so a box is found whether
        // or not it is shown.
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            count += dynamic_cast<CQuestionDlg*>(window) != nullptr ? 1 : 0;
        return count;
    };
    // Later counts are compared with this one, as other question boxes may already exist.
    const int boxes = questionBoxes();
    // A second panel, because the one in the frame may have had its question box made already.
    auto* fresh = new CCanvasPropPanel();
    // The new panel borrows the textures of the existing one, and has them before Create builds
    // its controls.
    fresh->m_texturePreviews = panel->m_texturePreviews;
    fresh->m_textureImageList = panel->m_textureImageList;
    ASSERT_TRUE(fresh->Create(properties, wxID_ANY));
    EXPECT_EQ(questionBoxes(), boxes);
    EXPECT_EQ(fresh->GetQuestionDlg().GetId(), 8999);
    EXPECT_EQ(questionBoxes(), boxes + 1) << "made when asked for";
    // Removed before the canvas is shown, so the rest of the test deals with the frame's own panel
    // alone.
    fresh->Destroy();
    PumpQueued();
    ShowCanvas(AllShown());
    struct Shown {
        wxString wildcard, directory, message;
        long style = 0;
    };
    std::vector<Shown> shown;
    DialogScript script([&](wxDialog* dialog) {
        // The style is cut down to three flags, so others the toolkit adds do not matter. The save
        // flag is among them to prove it is not set.
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            shown.push_back({files->GetWildcard(), files->GetDirectory(), files->GetMessage(),
                             files->GetWindowStyle() & (wxFD_OPEN | wxFD_SAVE | wxFD_FILE_MUST_EXIST)});
        return int(wxID_CANCEL);
    });
    wxControl* button = Picker()->GetPickerCtrl();
    ASSERT_NE(button, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
    PumpQueued();
    ASSERT_EQ(shown.size(), 1u) << "no file dialog on the press";
    EXPECT_EQ(shown[0].wildcard, CCanvasPropPanel::FileWildcard());
    // Both paths go through DirName, so a trailing separator on one side makes no difference.
    EXPECT_EQ(wxFileName::DirName(shown[0].directory).GetFullPath(), wxFileName::DirName(backgrounds).GetFullPath());
    EXPECT_EQ(shown[0].message, "");
    EXPECT_EQ(shown[0].style, long(wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    EXPECT_TRUE(changes.empty()) << "a cancelled dialog changes nothing";

    // the button's own report of a chosen file, as after the dialog's OK
    const wxString shipped = wxString(VLT_RESOURCES_DIR) + "/Backgrounds/Old Paper.png";
    // The button is a control and a picker widget at once; the cast reaches the second side, which
    // has SetPath.
    auto* widget = dynamic_cast<wxFileDirPickerWidgetBase*>(button);
    ASSERT_NE(widget, nullptr);
    widget->SetPath(shipped);
    // Sent from the button and not from the picker, so the picker has to pass the choice on for
    // the panel to hear of it.
    wxFileDirPickerEvent chosen(wxEVT_FILEPICKER_CHANGED, button, button->GetId(), shipped);
    button->GetEventHandler()->ProcessEvent(chosen);
    PumpQueued();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(Canvas().m_image.GetFileName(), shipped);
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "Old Paper");
    EXPECT_EQ(Picker()->GetPath(), "Old Paper");
}
