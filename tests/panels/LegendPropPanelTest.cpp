// The legend panel in the frame's properties window on a map with legends: its look right after
// creation, its images, which control reaches which handler, the four sections and the rule that
// keeps one of Border, Texture and Solid Fill on, the font's face, size, style and alignment, the
// number fields while typing and on leaving, texture picks and blends, differing selections,
// locking and presets, with the results read from the legends.
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>

#include <wx/wupdlock.h>
#include "DecimalCommaLocale.h"
#include "PanelDriving.h"
#include "controls/FontChoice.h"
#include "controls/ResourceImages.h"
#include "gdiplus/text/FontFamilies.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/annotation/LegendItem.h"
#include "panels/annotation/LegendPropPanel.h"

using namespace Gdiplus;

namespace {

// The values continue by one from ID_FONT = 17404, so ID_BOLD is 17408 and ID_ALIGN_RIGHT is
// 17413. Two tests loop over the ranges ID_BOLD..ID_ALIGN_RIGHT and ID_FONT_CHOICE..ID_ALIGN_RIGHT
// with ++id, so an id inserted, removed or moved here changes which controls they visit. The
// numbers must match the ids the panel gives its controls, since the controls are looked up by
// them.
enum : int {
    ID_SAVE = 17401,
    ID_NAME = 17403,
    ID_FONT = 17404,
    ID_FONT_CHOICE,
    ID_FONT_SIZE,
    ID_FONT_COLOR,
    ID_BOLD,
    ID_ITALIC,
    ID_UNDERLINE,
    ID_ALIGN_LEFT,
    ID_ALIGN_CENTER,
    ID_ALIGN_RIGHT,
    ID_BORDER,
    ID_BORDER_COLOR,
    ID_BORDER_SIZE,
    ID_BORDER_OPACITY,
    ID_BORDER_TEXTURE_SHOW,
    ID_BORDER_TEXTURE_SAMPLE,
    ID_BORDER_TEXTURE_COLOR,
    ID_BORDER_TEXTURE_ANGLE,
    ID_BORDER_TEXTURE_SCALE,
    ID_BORDER_TEXTURE_OPACITY,
    ID_BORDER_TEXTURE_BLEND_LABEL,
    ID_BORDER_TEXTURE_BLEND,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

// The code a legend's record travels under. An edit in the panel arrives with this value alone,
// while a preset arrives as 1 << 30 | 32, which is 1073741856.
constexpr int kLegendCode = 32;
// The controls that go grey when the border's texture is hidden. ID_BORDER_TEXTURE_SHOW is left
// out on purpose: it stays enabled while the border is on, since it is the way to bring the
// texture back.
constexpr int kBorderTextureIds[] = {ID_BORDER_TEXTURE_SAMPLE, ID_BORDER_TEXTURE_COLOR, ID_BORDER_TEXTURE_ANGLE,
                                     ID_BORDER_TEXTURE_SCALE,  ID_BORDER_TEXTURE_OPACITY, ID_BORDER_TEXTURE_BLEND,
                                     ID_BORDER_TEXTURE_BLEND_LABEL};

// Answers every message box with OK, keeping its caption and whether it shows the error icon.
class RangeBoxes : public DialogScript
{
public:
    // The callback captures this while the base is being built, before captions and errorIcon
    // exist, so it must not run until the constructor has finished. It gives OK to a dialog of
    // another kind too, but adds an entry to the two lists just for message boxes.
    RangeBoxes()
        : DialogScript([this](wxDialog* dialog) {
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                  captions.push_back(box->GetCaption());
                  errorIcon.push_back((box->GetMessageDialogStyle() & wxICON_ERROR) != 0);
              }
              return int(wxID_OK);
          })
    {
    }
    // captions and errorIcon grow together, so the same index in both belongs to the same box. The
    // texts of the boxes are read from the base's messages.
    std::vector<wxString> captions;
    std::vector<bool> errorIcon;
};

// Each test gets a map and the frame's own legend panel. There are two records of what was sent:
// sent, from the base, is used for the count, the code and the item indices, and legends holds
// copies of the property records themselves.
class LegendPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function alone, so without this
        // check the lines below would go on with a frame or panel that may not be set up.
        if (HasFatalFailure())
            return;
        panel = properties->GetLegendPanel();
        // the legend records as they were sent
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            // Skipping lets the event go on to the other handlers. Without it this listener would
            // swallow the record and the legends would not take the edit.
            event.Skip();
            if (auto* record = dynamic_cast<CLegendProperties*>(GetPropertiesEventRecord(event, kLegendCode)))
                legends.push_back(*record);
        });
    }

    // A legend with its border, the border texture and the fill shown, the box texture hidden.
    CLegendItem* AddLegend(float y)
    {
        // The box is 200 by 80 at x = 100. Tests with two legends use y = 100 and y = 300, so the
        // boxes cover 100 to 180 and 300 to 380 and do not overlap; a click in the middle of one
        // cannot land in the other.
        auto* legend = static_cast<CLegendItem*>(Add(ITEM_LEGEND, RectF(100, y, 200, 80)));
        legend->boxPath->AddRectangle(RectF(100, y, 200, 80));
        CLegendProperties& r = legend->properties;
        r.SetLabelShow(true);
        // The border and its texture are edited as local copies, so each has to be put back,
        // innermost first: the texture into the border, then the border into the record. A
        // forgotten or early Set call would lose the change. The size of 4 is what the number
        // field test expects to find untouched.
        CPropertyOutline border = r.GetBorderProperties();
        border.SetShow(true);
        border.SetSize(4);
        CPropertyTexture borderTexture = border.GetTexture();
        borderTexture.SetShow(true);
        border.SetTexture(borderTexture);
        r.SetBorderProperties(border);
        CPropertyTexture texture = r.GetTextureProperties();
        texture.SetShow(false);
        r.SetTextureProperties(texture);
        CPropertySolidFill fill = r.GetFillProperties();
        fill.SetShow(true);
        r.SetFillProperties(fill);
        return legend;
    }
    // Selects the legends as clicks of the selection tool on their boxes do (a box selection
    // passes over legends), lets the frame show the selection's record, and opens every
    // section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        // Starts from an empty selection so that a second call in the same test, such as going
        // from two legends to one, does not add to the first.
        view->DeselectAllItems(false, false, nullptr);
        doc->SetCummulativeUpdateItemType(ITEM_NONE);
        for (CItem* item : items) {
            const RectF box = item->GetBounds(false);
            // The middle of the item's bounds: a legend added at y = 100 spans 100 to 300 across
            // and 100 to 180 down, so the click falls at (200, 140).
            const PointF inside(box.X + box.Width / 2, box.Y + box.Height / 2);
            CAppData data = Base()->appData;
            data.m_nToolSubType = TOOL_SELECT;
            data.m_ptDown = inside;
            Base()->AddItemToSelection(item, inside, data, false);
            // A failed ASSERT leaves Select alone, not the test that called it, so the checks that
            // follow still run and may fail as a result.
            ASSERT_TRUE(item->IsSelected());
        }
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        AwaitShownPanel();
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_FONT, ID_BORDER, ID_TEXTURE, ID_FILL})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxBitmapToggleButton* Toggle(int id) { return Control<wxBitmapToggleButton>(panel, id); }
    wxComboBox* FontSize() { return Control<wxComboBox>(panel, ID_FONT_SIZE); }
    wxCheckBox* BorderTextureShow() { return Control<wxCheckBox>(panel, ID_BORDER_TEXTURE_SHOW); }
    bool Enabled(int id) { return panel->FindWindow(id)->IsEnabled(); }
    // Runs the waiting send right away instead of waiting out the pause. The timer must be running
    // first: firing an idle one could send a record that no edit had asked for, and the test would
    // pass for the wrong reason.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Unlike FireTimer, this accepts that nothing is waiting. Tests call it before sent.clear(),
    // so that a delayed send from an earlier field is not counted for the next one.
    void FlushTyping()
    {
        if (panel->GetCore().GetTimer().IsRunning())
            FireTimer();
    }
    // The field's whole text replaced at once, as a paste over a selection does.
    void Paste(wxWindow* field, const wxString& text)
    {
        ClickAt(field, wxPoint(12, field->GetClientSize().y / 2));
        if (auto* box = dynamic_cast<wxComboBox*>(field))
            box->ChangeValue(text);
        else
            static_cast<wxComboSlider*>(field)->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // Picks the colour in the button as its palette dialog does.
    void PickColour(int id, const wxColour& colour)
    {
        auto* button = Control<wxColourPickerInvalidCtrl>(panel, id);
        // Setting the colour does not tell the panel, so the event is built and sent here. It
        // carries the colour as well, and the button must already hold it in case the handler
        // reads it from there.
        button->SetColour(colour);
        wxColourPickerEvent event(button, id, colour);
        button->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // The captions of the Font section, by their text.
    std::vector<wxWindow*> FontCaptions()
    {
        std::vector<wxWindow*> found;
        for (wxWindow* child : Section(ID_FONT)->GetPane()->GetChildren())
            if (dynamic_cast<wxStaticText*>(child) != nullptr)
                found.push_back(child);
        return found;
    }
    // Needs at least one legend record to have arrived, since back() on an empty vector is
    // undefined. The reference does not outlive the next send, which may move the vector's
    // contents.
    const CLegendProperties& Sent() const { return legends.back(); }

    CLegendPropPanel* panel = nullptr;
    std::vector<CLegendProperties> legends;
};

TEST_F(LegendPanelTest, TwoFontsTakeOneBorderColourAndKeepTheirFonts)
{
    CLegendItem* first = AddLegend(100);
    CLegendItem* second = AddLegend(300);
    // Both legends get this one font with just the face changed, so the face is the sole
    // difference in their fonts that this test sets up.
    CPropertyFont font = first->properties.GetFontProperties();
    font.SetFace("Liberation Serif");
    first->properties.SetFontProperties(font);
    font.SetFace("Liberation Mono");
    second->properties.SetFontProperties(font);
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    EXPECT_TRUE(Control<wxFontChoice>(panel, ID_FONT_CHOICE)->HasNoSelection());

    PickColour(ID_BORDER_COLOR, wxColour(10, 200, 30));
    // One pick gives one record that names both legends, not one record per legend.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kLegendCode);
    EXPECT_EQ(sent[0].indices.size(), 2u);
    for (CLegendItem* legend : {first, second}) {
        const Color colour = legend->properties.GetBorderProperties().GetColor();
        EXPECT_EQ(colour.GetValue(), Color(255, 10, 200, 30).GetValue());
    }
    EXPECT_EQ(first->properties.GetFontProperties().GetFace(), "Liberation Serif");
    EXPECT_EQ(second->properties.GetFontProperties().GetFace(), "Liberation Mono");
    // The flag bits tell which values a record carries. With the faces differing the face bit is
    // clear, and that is what keeps the colour edit from writing one face over both legends.
    EXPECT_EQ(Sent().GetFontProperties().m_flags & CPropertyFont::FLAG_FACE, 0u);
}

TEST_F(LegendPanelTest, RightAfterCreation)
{
    // A second panel, which has never been given a record, shows the bare state; the frame's own
    // panel may already have been filled. It borrows that panel's image lists, and they are handed
    // over before Create.
    auto* fresh = new CLegendPropPanel();
    fresh->SetImageLists(panel->m_texturePreviews, panel->m_textureImageList);
    ASSERT_TRUE(fresh->Create(properties));
    for (int id : {ID_FONT, ID_BORDER, ID_TEXTURE, ID_FILL}) {
        auto* section = Control<wxCollapsibleSleak>(fresh, id);
        EXPECT_TRUE(section->IsCollapsed()) << id;
        EXPECT_EQ(section->GetCheckState(), wxCHK_UNCHECKED) << id;
    }
    for (int id = ID_BOLD; id <= ID_ALIGN_RIGHT; ++id)
        EXPECT_FALSE(Control<wxBitmapToggleButton>(fresh, id)->GetValue()) << id;
    EXPECT_EQ(Control<wxCheckBox>(fresh, ID_BORDER_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNCHECKED);
    // The third state stands for a differing selection and is set by the program; a user's click
    // must go between checked and unchecked alone.
    EXPECT_FALSE(Control<wxCheckBox>(fresh, ID_BORDER_TEXTURE_SHOW)->Is3rdStateAllowedForUser());
    EXPECT_EQ(NameField(fresh)->GetValue(), "");
    EXPECT_EQ(Control<wxComboBox>(fresh, ID_FONT_SIZE)->GetValue(), "");
    auto* faces = Control<wxFontChoice>(fresh, ID_FONT_CHOICE);
    // The list is filled and yet nothing is chosen, so an empty box here means no face is known
    // and not that no fonts were found.
    EXPECT_GT(faces->GetCount(), 0u);
    EXPECT_TRUE(faces->HasNoSelection());

    // each number field: empty, with its slider range and unit
    const struct {
        int id;
        int min;
        int max;
        const char* units;
    } fields[] = {
        {ID_BORDER_SIZE, 2, 200, "px"},          {ID_BORDER_OPACITY, 1, 100, "%"},
        {ID_BORDER_TEXTURE_ANGLE, 0, 360, "°"},  {ID_BORDER_TEXTURE_SCALE, 10, 200, "%"},
        {ID_BORDER_TEXTURE_OPACITY, 1, 100, "%"}, {ID_TEXTURE_ANGLE, 0, 360, "°"},
        {ID_TEXTURE_SCALE, 10, 200, "%"},        {ID_TEXTURE_OPACITY, 1, 100, "%"},
        {ID_FILL_OPACITY, 1, 100, "%"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        auto* field = Control<wxComboSlider>(fresh, f.id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetValue(), "");
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMin(), f.min);
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMax(), f.max);
        // The degree sign takes two bytes in the UTF-8 source, so the unit is converted
        // explicitly; a plain conversion from char would depend on the current locale.
        EXPECT_EQ(field->GetUnits(), wxString::FromUTF8(f.units));
    }
    // the font sizes: 6 to 18, then by two to 48, then the larger ones
    auto* sizes = Control<wxComboBox>(fresh, ID_FONT_SIZE);
    // 6 to 18 gives 13 entries (indices 0 to 12), 20 to 48 by two gives 15 (13 to 27), and the
    // larger sizes fill the last ten (28 to 37), which makes 38. The indices checked below sit on
    // these seams and at the end.
    ASSERT_EQ(sizes->GetCount(), 38u);
    EXPECT_EQ(sizes->GetString(0), "6");
    EXPECT_EQ(sizes->GetString(12), "18");
    EXPECT_EQ(sizes->GetString(13), "20");
    EXPECT_EQ(sizes->GetString(14), "22");
    EXPECT_EQ(sizes->GetString(36), "90");
    EXPECT_EQ(sizes->GetString(37), "96");
    EXPECT_EQ(sizes->FindString("19"), wxNOT_FOUND);
    EXPECT_EQ(sizes->FindString("49"), wxNOT_FOUND);
    EXPECT_NE(sizes->FindString("50"), wxNOT_FOUND);
    for (int id : {ID_BORDER_TEXTURE_BLEND, ID_TEXTURE_BLEND}) {
        auto* blend = Control<wxChoice>(fresh, id);
        ASSERT_EQ(blend->GetCount(), 3u);
        EXPECT_EQ(blend->GetString(2), "Alpha");
        // With no record loaded there is no blend to show, so no entry is selected; the first
        // entry would look like a real setting.
        EXPECT_EQ(blend->GetSelection(), wxNOT_FOUND);
    }
    for (int id : {ID_FONT_COLOR, ID_BORDER_COLOR, ID_BORDER_TEXTURE_COLOR, ID_TEXTURE_COLOR, ID_FILL_COLOR})
        EXPECT_EQ(Control<wxColourPickerInvalidCtrl>(fresh, id)->GetColour(), *wxBLACK) << id;
    // The pickers already exist at this point, though hidden, so they can be reached without a
    // click on a sample first.
    EXPECT_FALSE(fresh->GetTexturePicker()->IsShown());
    EXPECT_FALSE(fresh->GetBorderTexturePicker()->IsShown());
    EXPECT_EQ(Control<wxWindow>(fresh, ID_BORDER_TEXTURE_BLEND_LABEL)->GetLabel(), "Blend");
    EXPECT_EQ(Control<wxWindow>(fresh, ID_TEXTURE_BLEND_LABEL)->GetLabel(), "Blend");
    EXPECT_EQ(Control<wxBitmapToggleButton>(fresh, ID_ALIGN_CENTER)->GetToolTipText(), "Align Center");
    fresh->Destroy();
}

TEST_F(LegendPanelTest, ImagesFollowTheTemperatureAndOnlySavePresetTheSize)
{
    std::vector<wxString> asked;
    // The watcher writes into a local vector by reference, so it has to be taken off again before
    // the test ends. It is also taken off after each change, which keeps image loads from later
    // steps out of the list.
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    properties->SetAppColorTemp(APP_COLOR_COOL);
    properties->SetUISize(UI_SIZE_LARGE);
    WatchResourceImagesForTesting({});
    const auto askedFor = [&asked](const char* name) {
        return std::find(asked.begin(), asked.end(), wxString(name)) != asked.end();
    };
    EXPECT_TRUE(askedFor("/Dialog Buttons/Blue/SaveLG"));
    EXPECT_TRUE(askedFor("/Dialog Buttons/Blue/bold"));
    EXPECT_TRUE(askedFor("/Dialog Buttons/Blue/justify-right"));
    // The size suffix belongs to the save image alone: at the large size SaveLG is asked for,
    // while bold keeps its plain name.
    EXPECT_FALSE(askedFor("/Dialog Buttons/Blue/boldLG"));
    for (const wxBitmap& image : panel->m_styleBitmaps)
        EXPECT_TRUE(image.IsOk()) << "every image exists";
    EXPECT_TRUE(Toggle(ID_ITALIC)->GetBitmapDisabled().IsOk());

    asked.clear();
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    properties->SetAppColorTemp(APP_COLOR_WARM);
    WatchResourceImagesForTesting({});
    EXPECT_TRUE(askedFor("/Dialog Buttons/Orange/underline"));

    // an interface size outside the three changes no image
    const wxBitmap before = panel->m_styleBitmaps[0];
    const wxBitmap save = panel->GetCore().saveBitmap;
    panel->SetUISize(UISize(7));
    EXPECT_TRUE(panel->m_styleBitmaps[0].IsSameAs(before));
    EXPECT_TRUE(panel->GetCore().saveBitmap.IsSameAs(save));

    // the first look: normal images only, the greyed ones come with SetBitmapsToButtons
    auto* fresh = new CLegendPropPanel();
    ASSERT_TRUE(fresh->Create(properties));
    // Runs the panel's dialog initialisation by hand, as this panel is never shown by the frame.
    // The order matters for the checks: after this call the greyed images are still missing, and
    // SetBitmapsToButtons adds them.
    fresh->InitDialog();
    for (int id : {ID_BOLD, ID_ALIGN_LEFT}) {
        EXPECT_TRUE(Control<wxBitmapToggleButton>(fresh, id)->GetBitmapLabel().IsOk()) << id;
        EXPECT_FALSE(Control<wxBitmapToggleButton>(fresh, id)->GetBitmapDisabled().IsOk()) << id;
    }
    EXPECT_TRUE(Control<wxBitmapButton>(fresh, ID_SAVE)->GetBitmapLabel().IsOk());
    fresh->SetBitmapsToButtons();
    EXPECT_TRUE(Control<wxBitmapToggleButton>(fresh, ID_ALIGN_LEFT)->GetBitmapDisabled().IsOk());
    fresh->Destroy();
}

// Which control's event reaches which handler, and whether it sends at once or after the pause.
TEST_F(LegendPanelTest, EachControlsEventReachesItsHandler)
{
    CLegendItem* legend = AddLegend(100);
    CPropertyTexture texture = legend->properties.GetTextureProperties();
    // AddLegend hides the box texture. It is turned on here so that its fields are live for their
    // rows, and so that the Border row at the end is not the last switch on.
    texture.SetShow(true);
    legend->properties.SetTextureProperties(texture);
    Select({legend});
    enum Send { Pause, AtOnce };
    // The order of the rows counts, because each works on what the earlier ones left. Show and the
    // section headers come after the fields they govern, so those fields are still enabled on
    // their turn. The fill has no header row and stays on, so switching Border and then Texture
    // off is not refused. The alignments follow each other so that each later one differs from the
    // one just stored.
    const struct {
        int id;
        wxEventType type;
        Send send;
    } table[] = {
        {ID_NAME, wxEVT_TEXT, AtOnce},
        {ID_FONT_CHOICE, wxEVT_COMBOBOX, AtOnce},
        {ID_FONT_SIZE, wxEVT_COMBOBOX, AtOnce},
        {ID_FONT_SIZE, wxEVT_TEXT, AtOnce},
        {ID_FONT_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_BOLD, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_ITALIC, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_UNDERLINE, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_ALIGN_RIGHT, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_ALIGN_CENTER, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_ALIGN_LEFT, wxEVT_TOGGLEBUTTON, AtOnce},
        {ID_BORDER_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_BORDER_SIZE, wxEVT_TEXT, Pause},
        {ID_BORDER_OPACITY, wxEVT_TEXT, Pause},
        {ID_BORDER_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_BORDER_TEXTURE_ANGLE, wxEVT_TEXT, Pause},
        {ID_BORDER_TEXTURE_SCALE, wxEVT_TEXT, Pause},
        {ID_BORDER_TEXTURE_OPACITY, wxEVT_TEXT, Pause},
        {ID_BORDER_TEXTURE_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_BORDER_TEXTURE_SHOW, wxEVT_CHECKBOX, AtOnce},
        {ID_TEXTURE_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_TEXTURE_ANGLE, wxEVT_TEXT, Pause},
        {ID_TEXTURE_SCALE, wxEVT_TEXT, Pause},
        {ID_TEXTURE_OPACITY, wxEVT_TEXT, Pause},
        {ID_TEXTURE_BLEND, wxEVT_CHOICE, AtOnce},
        {ID_FILL_COLOR, wxEVT_COLOURPICKER_CHANGED, AtOnce},
        {ID_FILL_OPACITY, wxEVT_TEXT, Pause},
        {ID_FONT, wxEVT_BUTTON, AtOnce},
        {ID_BORDER, wxEVT_BUTTON, AtOnce},
        {ID_TEXTURE, wxEVT_BUTTON, AtOnce},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        // A row marked Pause leaves its send waiting. It is let out here, before sent is cleared,
        // or it could be counted for the row that follows.
        FlushTyping();
        sent.clear();
        const CLegendProperties before = panel->m_properties;
        wxWindow* control = panel->FindWindow(row.id);
        ASSERT_NE(control, nullptr);
        // Each branch puts a new value into the control without raising an event; the shared code
        // further down then sends the event. Each tries to pick a value other than the present
        // one, for example 51 in a percent field that already shows 50, since an unchanged record
        // would fail the check on m_properties.
        if (row.type == wxEVT_TEXT && row.id == ID_NAME) {
            NameField(panel)->ChangeValue("Key");
        } else if (row.type == wxEVT_TEXT && row.id == ID_FONT_SIZE) {
            FontSize()->ChangeValue("33.5");
        } else if (row.type == wxEVT_TEXT) {
            auto* field = static_cast<wxComboSlider*>(control);
            field->ChangeValue(field->GetValue() == "50%" || field->GetValue() == "50 px" ? "51" : "50");
        } else if (row.type == wxEVT_COMBOBOX && row.id == ID_FONT_SIZE) {
            FontSize()->SetSelection(3);
        } else if (row.type == wxEVT_COMBOBOX) {
            auto* faces = static_cast<wxFontChoice*>(control);
            faces->SetSelection(faces->GetSelection() == 1 ? 0 : 1);
        } else if (row.type == wxEVT_COLOURPICKER_CHANGED) {
            PickColour(row.id, wxColour(1, 2, 3));
        } else if (row.type == wxEVT_CHOICE) {
            auto* choice = static_cast<wxChoice*>(control);
            choice->SetSelection(choice->GetSelection() == 2 ? 0 : 2);
        } else if (row.type == wxEVT_BUTTON) {
            auto* section = static_cast<wxCollapsibleSleak*>(control);
            // The check state is set before the event because a real click does it in that order;
            // the handler then finds the header already in its new state.
            section->SetCheckState(section->GetCheckState() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
        } else if (row.type == wxEVT_CHECKBOX) {
            auto* box = static_cast<wxCheckBox*>(control);
            box->Set3StateValue(box->Get3StateValue() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
        } else if (row.type == wxEVT_TOGGLEBUTTON) {
            auto* toggle = static_cast<wxBitmapToggleButton*>(control);
            toggle->SetValue(!toggle->GetValue());
        }
        // PickColour has already sent its event. A second one here would give two sends where the
        // row expects one.
        if (row.type != wxEVT_COLOURPICKER_CHANGED) {
            wxCommandEvent event(row.type, row.id);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
            PumpQueued();
        }
        // The flags are compared on their own, so a row also passes when an edit just marks a
        // value as carried and leaves the value itself as it was.
        EXPECT_TRUE(panel->m_properties != before || panel->m_properties.m_flags != before.m_flags)
            << "the record changed";
        if (row.send == AtOnce) {
            EXPECT_EQ(sent.size(), 1u);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(panel->GetCore().GetTimer().IsRunning());
        }
    }
    // the timer's event sends what waits
    TypeInto(Field(ID_FILL_OPACITY), "44");
    sent.clear();
    // FireTimer goes through Notify; here the event is built from the timer and given to the panel
    // directly, which shows that the panel's own event table handles it. The typed 4 and then 44
    // wait together, so one tick sends one record with 44.
    wxTimerEvent tick(panel->GetCore().GetTimer());
    panel->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(legend->properties.GetFillProperties().GetOpacity(), 44);

    // a picked texture arrives with any id
    sent.clear();
    wxCommandEvent picked(UWM_TEXTURE_SELECTION, 4321);
    picked.SetEventObject(panel->GetTexturePicker());
    // The upper sixteen bits hold the texture's index, here 1, and the sample must then show
    // texture 1. The lower bits are 0.
    picked.SetInt(1 << 16 | 0);
    panel->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), 1);
}

TEST_F(LegendPanelTest, BorderTextureAndFillKeepOneOnAndTheFontIsNeverRefused)
{
    CLegendItem* legend = AddLegend(100);
    CPropertySolidFill fill = legend->properties.GetFillProperties();
    // With the fill off and the box texture hidden by AddLegend, the border is the one thing still
    // drawn, which is the state in which switching it off must be refused.
    fill.SetShow(false);
    legend->properties.SetFillProperties(fill);
    Select({legend});
    ASSERT_EQ(Section(ID_BORDER)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNCHECKED);

    // the border is the last one on: refused, yet sent
    ClickHeaderBox(Section(ID_BORDER));
    EXPECT_EQ(Section(ID_BORDER)->GetCheckState(), wxCHK_CHECKED);
    // The refusal still sends one record, so the count alone does not tell it from a change; the
    // legend's own border is read to see that it stayed on.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(legend->properties.GetBorderProperties().GetShow());
    EXPECT_TRUE(Enabled(ID_BORDER_SIZE));

    // with the texture on, the border goes off, its controls with it
    ClickHeaderBox(Section(ID_TEXTURE));
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(legend->properties.GetTextureProperties().GetShow());
    EXPECT_TRUE(Enabled(ID_TEXTURE_SCALE));
    sent.clear();
    ClickHeaderBox(Section(ID_BORDER));
    EXPECT_EQ(Section(ID_BORDER)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(legend->properties.GetBorderProperties().GetShow());
    for (int id : {ID_BORDER_COLOR, ID_BORDER_SIZE, ID_BORDER_TEXTURE_SHOW, ID_BORDER_TEXTURE_ANGLE})
        EXPECT_FALSE(Enabled(id)) << id;

    // back on while its texture is hidden: "Show" unchecked, the texture's controls disabled
    CPropertyOutline border = panel->m_properties.GetBorderProperties();
    CPropertyTexture hidden = border.GetTexture();
    hidden.SetShow(false);
    border.SetTexture(hidden);
    CLegendProperties record = panel->m_properties;
    record.SetBorderProperties(border);
    panel->SetProperties(record, nullptr, false);
    ClickHeaderBox(Section(ID_BORDER));
    EXPECT_EQ(Section(ID_BORDER)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(Enabled(ID_BORDER_SIZE));
    EXPECT_TRUE(Enabled(ID_BORDER_TEXTURE_SHOW));
    EXPECT_EQ(BorderTextureShow()->Get3StateValue(), wxCHK_UNCHECKED);
    for (int id : kBorderTextureIds)
        EXPECT_FALSE(Enabled(id)) << id;
    // checking "Show" enables them
    ClickOn(BorderTextureShow());
    EXPECT_TRUE(legend->properties.GetBorderProperties().GetTexture().GetShow());
    for (int id : kBorderTextureIds)
        EXPECT_TRUE(Enabled(id)) << id;

    // a Texture click that leaves the show as stored is sent all the same
    sent.clear();
    // The header is set to what it already shows and the event is sent by hand, because a real
    // click would flip it. This reaches the case where the new state equals the stored one.
    Section(ID_TEXTURE)->SetCheckState(wxCHK_CHECKED);
    wxCommandEvent same(wxEVT_BUTTON, ID_TEXTURE);
    Section(ID_TEXTURE)->GetEventHandler()->ProcessEvent(same);
    EXPECT_EQ(sent.size(), 1u);
    // the same on Font sends nothing
    sent.clear();
    Section(ID_FONT)->SetCheckState(wxCHK_CHECKED);
    wxCommandEvent sameFont(wxEVT_BUTTON, ID_FONT);
    Section(ID_FONT)->GetEventHandler()->ProcessEvent(sameFont);
    EXPECT_TRUE(sent.empty());

    // the Font off is never refused, with everything else off too; its fourteen go grey
    ClickHeaderBox(Section(ID_BORDER));
    ClickHeaderBox(Section(ID_FONT));
    EXPECT_EQ(Section(ID_FONT)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(legend->properties.GetLabelShow());
    // The range from ID_FONT_CHOICE to ID_ALIGN_RIGHT covers nine controls; with the five
    // captions, which have no id here, that makes the fourteen.
    for (int id = ID_FONT_CHOICE; id <= ID_ALIGN_RIGHT; ++id)
        EXPECT_FALSE(Enabled(id)) << id;
    const std::vector<wxWindow*> captions = FontCaptions();
    ASSERT_EQ(captions.size(), 5u);
    for (wxWindow* caption : captions)
        EXPECT_FALSE(caption->IsEnabled()) << caption->GetLabel();
    ClickHeaderBox(Section(ID_FONT));
    EXPECT_TRUE(legend->properties.GetLabelShow());
    // The same caption windows are checked again, so switching the font must enable and disable
    // them in place and not rebuild them.
    for (wxWindow* caption : captions)
        EXPECT_TRUE(caption->IsEnabled()) << caption->GetLabel();
}

TEST_F(LegendPanelTest, StylesToggleAndTheAlignmentIsOneRadioGroup)
{
    CLegendItem* legend = AddLegend(100);
    legend->properties.SetFontAlignment(ALIGN_H_CENTER);
    Select({legend});
    ASSERT_TRUE(Toggle(ID_ALIGN_CENTER)->GetValue());

    // the pressed one stays pressed, and the record goes all the same
    ClickOn(Toggle(ID_ALIGN_CENTER));
    EXPECT_TRUE(Toggle(ID_ALIGN_CENTER)->GetValue());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(legend->properties.GetFontAlignment(), ALIGN_H_CENTER);

    ClickOn(Toggle(ID_ALIGN_RIGHT));
    EXPECT_TRUE(Toggle(ID_ALIGN_RIGHT)->GetValue());
    EXPECT_FALSE(Toggle(ID_ALIGN_CENTER)->GetValue());
    EXPECT_FALSE(Toggle(ID_ALIGN_LEFT)->GetValue());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(legend->properties.GetFontAlignment(), ALIGN_H_RIGHT);

    ClickOn(Toggle(ID_BOLD));
    ClickOn(Toggle(ID_UNDERLINE));
    // Two alignment clicks and two style clicks make four sends. The styles are independent: Bold
    // and Underline are both on and Italic is untouched.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE(legend->properties.GetFontProperties().GetBold());
    EXPECT_FALSE(legend->properties.GetFontProperties().GetItalic());
    EXPECT_TRUE(legend->properties.GetFontProperties().GetUnderlined());
    ClickOn(Toggle(ID_BOLD));
    EXPECT_FALSE(legend->properties.GetFontProperties().GetBold());
}

TEST_F(LegendPanelTest, FontSizesTypedChosenAndShown)
{
    CLegendItem* legend = AddLegend(100);
    Select({legend});
    // typed sizes go at once, inside 6 to 1000
    const struct {
        const char* typed;
        // 0 can serve as the mark for a refused size because it lies outside 6 to 1000 and is no
        // valid result.
        double stored;   // 0: not taken
    } typed[] = {{"5", 0}, {"6", 6}, {"12.5", 12.5}, {"1000", 1000}, {"1001", 0}, {"big", 0}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        const double before = legend->properties.GetFontProperties().GetSize();
        sent.clear();
        // Pasted and not typed, so that each text is judged once and whole. Typed key by key,
        // "1001" would store 10 and 100 on its way to being refused.
        Paste(FontSize(), t.typed);
        if (t.stored == 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_DOUBLE_EQ(legend->properties.GetFontProperties().GetSize(), before);
        } else {
            EXPECT_FALSE(sent.empty());
            EXPECT_DOUBLE_EQ(legend->properties.GetFontProperties().GetSize(), t.stored);
        }
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning()) << "never waits for the pause";
    }
    // typed key by key, every size on the way is taken
    sent.clear();
    TypeInto(FontSize(), "64");
    // Both steps are valid sizes: 6 is sent first, then 64. A text starting with a digit below 6
    // would send less often, since that first step is not taken.
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_DOUBLE_EQ(legend->properties.GetFontProperties().GetSize(), 64.0);
    // leaving the box neither asks nor rewrites
    Paste(FontSize(), "big");
    {
        RangeBoxes boxes;
        // The number fields put up a message and replace a value out of range when left. The font
        // size box does neither, so the unusable text stays in it while the legend keeps its last
        // good size.
        user::Tab();
        EXPECT_TRUE(boxes.messages.empty());
    }
    EXPECT_EQ(FontSize()->GetValue(), "big");

    // a list entry is stored even when it equals the stored size
    CLegendProperties record = panel->m_properties;
    CPropertyFont font = record.GetFontProperties();
    font.SetSize(14);
    record.SetFontProperties(font);
    panel->SetProperties(record, nullptr, false);
    sent.clear();
    FontSize()->SetSelection(FontSize()->FindString("14"));
    wxCommandEvent chosen(wxEVT_COMBOBOX, ID_FONT_SIZE);
    chosen.SetEventObject(FontSize());
    FontSize()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(sent.size(), 1u);

    // shown trimmed: a list entry selected, else the text
    const struct {
        double size;
        const char* shown;
        bool inList;
    } shown[] = {{12.0, "12", true}, {12.5, "12.5", false}, {100.0, "100", false}, {8.25, "8.25", false}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.shown);
        font.SetSize(s.size);
        record.SetFontProperties(font);
        panel->SetProperties(record, nullptr, false);
        EXPECT_EQ(FontSize()->GetValue(), s.shown);
        EXPECT_EQ(FontSize()->GetSelection() != wxNOT_FOUND, s.inList);
    }
}

TEST_F(LegendPanelTest, UnderADecimalCommaTheFontSizeIsShownTrimmedWithTheCommaAndTakenWithEitherPoint)
{
    // Must come before any size is shown or read, and lives until the end of the test so that both
    // the typing and the display run under it.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    CLegendItem* legend = AddLegend(100);
    Select({legend});
    const struct {
        const char* typed;
        // "12.25" uses a point although the locale writes a comma; it must still be read as 12.25
        // and not cut to 12 or refused.
        double stored;
    } typed[] = {{"10,5", 10.5}, {"12.25", 12.25}, {"14", 14}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        Paste(FontSize(), t.typed);
        EXPECT_DOUBLE_EQ(legend->properties.GetFontProperties().GetSize(), t.stored);
    }
    CLegendProperties record = panel->m_properties;
    CPropertyFont font = record.GetFontProperties();
    const struct {
        double size;
        const char* shown;
    } shown[] = {{12.5, "12,5"}, {8.25, "8,25"}, {100.0, "100"}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.shown);
        font.SetSize(s.size);
        record.SetFontProperties(font);
        panel->SetProperties(record, nullptr, false);
        EXPECT_EQ(FontSize()->GetValue(), s.shown);
    }
}

TEST_F(LegendPanelTest, NumberFieldsWhileTypingAndOnLeaving)
{
    CLegendItem* legend = AddLegend(100);
    CPropertyTexture shown = legend->properties.GetTextureProperties();
    shown.SetShow(true);
    legend->properties.SetTextureProperties(shown);
    Select({legend});

    // 1 and 201 are ignored while typing, 200 waits for the pause
    Paste(Field(ID_BORDER_SIZE), "1");
    Paste(Field(ID_BORDER_SIZE), "201");
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_EQ(legend->properties.GetBorderProperties().GetSize(), 4);
    TypeInto(Field(ID_BORDER_SIZE), "200");
    // 2 and 20 are in range on the way to 200, so the timer is started early, but nothing goes out
    // until it fires, and then the legend gets 200.
    EXPECT_TRUE(sent.empty());
    FireTimer();
    EXPECT_EQ(legend->properties.GetBorderProperties().GetSize(), 200);

    // leaving out of range: the message in a "Veltrana" box with the error icon, the bound
    // stored and sent at once
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;   // empty: no message
    } cases[] = {
        {ID_BORDER_SIZE, "1", "2 px", "2 px and 200 px"},
        {ID_FILL_OPACITY, "250", "100%", "1% and 100%"},
        {ID_TEXTURE_SCALE, "9", "10%", "10% and 200%"},
        {ID_BORDER_TEXTURE_ANGLE, "400", "360.00°", "0° and 360°"},
        {ID_BORDER_TEXTURE_ANGLE, "-5", "0.00°", "0° and 360°"},
        {ID_BORDER_TEXTURE_ANGLE, "45.7", "45.00°", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FlushTyping();
        sent.clear();
        RangeBoxes boxes;
        // For "250" the steps 2 and 25 are valid and leave a send waiting, while 250 itself is
        // ignored. Leaving the field then stores 100, sends it and ends the wait, which is why the
        // timer must be idle afterwards.
        TypeInto(Field(c.id), wxString::FromUTF8(c.typed));
        user::Tab();
        if (*c.bounds == '\0') {
            EXPECT_TRUE(boxes.messages.empty());
            // With a value in range the send still waits for the pause, so it is let out here;
            // otherwise the check for a sent record below would come too early.
            FlushTyping();
        } else {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.captions[0], "Veltrana");
            EXPECT_TRUE(boxes.errorIcon[0]);
            EXPECT_EQ(boxes.messages[0], wxString::FromUTF8("A value between ") + wxString::FromUTF8(c.bounds) +
                                             " is required. Replaced with closest value.");
            EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning()) << "sent at once";
        }
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_FALSE(sent.empty());
    }
    EXPECT_EQ(legend->properties.GetBorderProperties().GetSize(), 2);
    EXPECT_EQ(legend->properties.GetFillProperties().GetOpacity(), 100);
    EXPECT_EQ(legend->properties.GetTextureProperties().GetScale(), 10);
    EXPECT_DOUBLE_EQ(legend->properties.GetBorderProperties().GetTexture().GetAngle(), 45.0);

    // a fractional angle from a preset is shown, and tabbing through it stores nothing
    CLegendProperties preset = panel->m_properties;
    CPropertyTexture texture = preset.GetTextureProperties();
    // A typed fraction is cut on leaving, so 30.5 shows that this applies to edits alone: if
    // merely passing through cut it as well, the preset's angle would drop to 30 without the user
    // changing anything.
    texture.SetAngle(30.5);
    texture.SetShow(true);
    preset.SetTextureProperties(texture);
    properties->SetFromPreset(&preset, ITEM_LEGEND, false);
    ASSERT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), wxString::FromUTF8("30.50°"));
    sent.clear();
    {
        RangeBoxes boxes;
        ClickOn(Field(ID_TEXTURE_ANGLE));
        user::Tab();
        EXPECT_TRUE(boxes.messages.empty());
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_DOUBLE_EQ(legend->properties.GetTextureProperties().GetAngle(), 30.5);
    // emptied, an angle is 0 after the pause
    TypeInto(Field(ID_TEXTURE_ANGLE), "");
    // An empty angle counts as an edit to 0, not as a value out of range, so no box appears and it
    // waits for the timer like other typing.
    FireTimer();
    EXPECT_DOUBLE_EQ(legend->properties.GetTextureProperties().GetAngle(), 0.0);
}

TEST_F(LegendPanelTest, BlendsAndPicksChangeOnlyTheirOwnTexture)
{
    CLegendItem* legend = AddLegend(100);
    CPropertyTexture texture = legend->properties.GetTextureProperties();
    texture.SetShow(true);
    // The box texture starts as additive so that it differs from both blends chosen below. A
    // handler writing to the wrong texture would then show up as a changed value.
    texture.SetBlendMode(BLEND_MODE_ADDITIVE);
    legend->properties.SetTextureProperties(texture);
    Select({legend});
    const auto choose = [this](int id, int entry) {
        auto* choice = Control<wxChoice>(panel, id);
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    };
    choose(ID_BORDER_TEXTURE_BLEND, 2);
    // Entry 2 of the list is alpha and entry 0 is multiply. After each choice the other texture is
    // read as well, so a mix-up in either direction is caught.
    EXPECT_EQ(legend->properties.GetBorderProperties().GetTexture().GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(legend->properties.GetTextureProperties().GetBlendMode(), BLEND_MODE_ADDITIVE);
    choose(ID_TEXTURE_BLEND, 0);
    EXPECT_EQ(legend->properties.GetTextureProperties().GetBlendMode(), BLEND_MODE_MULTIPLY);
    EXPECT_EQ(legend->properties.GetBorderProperties().GetTexture().GetBlendMode(), BLEND_MODE_ALPHA);

    // the second picker: the border texture and its sample only
    const wxString boxName = legend->properties.GetTextureProperties().GetTextureName();
    const int boxShown = Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture();
    ClickOn(Control<CTextureSample>(panel, ID_BORDER_TEXTURE_SAMPLE));
    PumpFor(30);
    // Each sample opens its own picker, so the count must go up for the border's and stay at 0 for
    // the box texture's.
    EXPECT_EQ(panel->GetBorderTexturePicker()->GetShowCount(), 1);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 0);
    sent.clear();
    // The arguments are the texture and then its category: texture 2 of category 1. The lookups
    // below use the same order, and the border's sample must end up on 2.
    panel->GetBorderTexturePicker()->ChooseTexture(2, 1);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const CPropertyTexture border = legend->properties.GetBorderProperties().GetTexture();
    EXPECT_EQ(border.GetTextureName(), panel->m_textureImageList->GetNameFromIndex(2, 1, 0));
    EXPECT_EQ(border.GetCategoryName(), panel->m_textureImageList->GetCategoryFromIndex(1, 0));
    EXPECT_TRUE(border.GetShow());
    EXPECT_EQ(Control<CTextureSample>(panel, ID_BORDER_TEXTURE_SAMPLE)->GetCurrentTexture(), 2);
    EXPECT_EQ(legend->properties.GetTextureProperties().GetTextureName(), boxName);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), boxShown);
}

TEST_F(LegendPanelTest, DifferingSelectionsAndTheirEdits)
{
    CLegendItem* first = AddLegend(100);
    CLegendItem* second = AddLegend(300);
    first->properties.m_name.SetName("Key");
    // The second legend differs in both the border and the fill, and the two headers treat the
    // same kind of difference in different ways, as the checks below show.
    CPropertyOutline border = second->properties.GetBorderProperties();
    border.SetShow(false);
    second->properties.SetBorderProperties(border);
    CPropertySolidFill fill = second->properties.GetFillProperties();
    fill.SetShow(false);
    second->properties.SetFillProperties(fill);
    Select({first, second});

    // a differing border is undetermined with every border control off, "Show" included; a
    // differing fill stands unchecked
    EXPECT_EQ(Section(ID_BORDER)->GetCheckState(), wxCHK_UNDETERMINED);
    for (int id : {ID_BORDER_COLOR, ID_BORDER_SIZE, ID_BORDER_OPACITY, ID_BORDER_TEXTURE_SHOW,
                   ID_BORDER_TEXTURE_SAMPLE, ID_BORDER_TEXTURE_BLEND})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Enabled(ID_FILL_OPACITY));

    // clicked, the unchecked fill is switched on for both and sent
    ClickHeaderBox(Section(ID_FILL));
    ASSERT_EQ(sent.size(), 1u);
    // While the legends differ, the show value is not common to them. The click has to set its bit
    // in the record, or the legends would ignore the value and the second fill would stay hidden.
    EXPECT_NE(Sent().GetFillProperties().m_flags & CPropertySolidFill::FLAG_SHOW, 0u);
    EXPECT_TRUE(first->properties.GetFillProperties().GetShow());
    EXPECT_TRUE(second->properties.GetFillProperties().GetShow());
    EXPECT_TRUE(Enabled(ID_FILL_OPACITY));

    // one legend: the name on every keystroke, an emptied field changes nothing
    Select({first});
    sent.clear();
    TypeInto(NameField(panel), "Map");
    // M, Ma and Map are sent one by one. Emptying the field afterwards must not store an empty
    // name, so the legend keeps Map.
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(first->properties.m_name.GetName(), "Map");
    TypeInto(NameField(panel), "");
    EXPECT_EQ(first->properties.m_name.GetName(), "Map");

    // a face missing from the list shows the family it is drawn in (the first entry when the list
    // lacks that too); the record keeps its face
    CLegendProperties record = panel->m_properties;
    CPropertyFont font = record.GetFontProperties();
    font.SetFace("No Such Face Anywhere");
    record.SetFontProperties(font);
    record.SetFontAlignment(AlignH(3));
    panel->SetProperties(record, nullptr, false);
    auto* faces = Control<wxFontChoice>(panel, ID_FONT_CHOICE);
    // Which family stands in for a missing face depends on the fonts installed, so the expected
    // entry is worked out here and not written down. The false makes the search ignore letter
    // case.
    const int drawn = faces->FindString(wxString(DrawnFontFamily(L"No Such Face Anywhere")), false);
    EXPECT_EQ(faces->GetSelection(), drawn == wxNOT_FOUND ? 0 : drawn);
    EXPECT_FALSE(faces->HasNoSelection());
    EXPECT_EQ(panel->m_properties.GetFontProperties().GetFace(), "No Such Face Anywhere");
    // an alignment outside the three releases all
    for (int id : {ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT})
        EXPECT_FALSE(Toggle(id)->GetValue()) << id;
    // a face in other letter case is found
    font.SetFace(faces->GetString(1).Upper());
    record.SetFontProperties(font);
    panel->SetProperties(record, nullptr, false);
    // Compared with a search for the same upper case text and not with index 1, because the search
    // returns the first match and the list might hold two names that differ in case alone.
    EXPECT_EQ(faces->GetSelection(), faces->FindString(faces->GetString(1).Upper(), false));
    // the Font header follows the label show even with its bit clear
    panel->m_properties.SetLabelShow(false);
    // The cast comes before the ~ so that the mask is 64 bits wide; inverting a 32-bit unsigned
    // value would clear the upper half of the flags as well. The bit is cleared after
    // SetLabelShow, so it ends up clear whatever that call does to it.
    panel->m_properties.m_flags &= ~(unsigned long long)CLegendProperties::FLAG_LABEL_SHOW;
    panel->UpdateProperties();
    EXPECT_EQ(Section(ID_FONT)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Enabled(ID_FONT_SIZE));
}

TEST_F(LegendPanelTest, LockedThePresetChangesNothing)
{
    CLegendItem* legend = AddLegend(100);
    Select({legend});
    CLegendProperties record = panel->m_properties;
    // The record is the one already shown and the last argument is the lock, so the lock is the
    // only thing that changes here.
    EXPECT_FALSE(panel->SetProperties(record, nullptr, true));
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_NAME, ID_FONT_CHOICE, ID_FONT_SIZE, ID_FONT_COLOR, ID_BOLD, ID_ALIGN_RIGHT, ID_BORDER_COLOR,
                   ID_BORDER_SIZE, ID_BORDER_TEXTURE_SHOW, ID_BORDER_TEXTURE_OPACITY, ID_TEXTURE_OPACITY,
                   ID_TEXTURE_BLEND, ID_FILL_COLOR, ID_FILL_OPACITY})
        EXPECT_FALSE(Enabled(id)) << id;
    // The lock greys the controls but not the captions, unlike switching the font off, which greys
    // both.
    for (wxWindow* caption : FontCaptions())
        EXPECT_TRUE(caption->IsEnabled()) << caption->GetLabel();
    const wxCheckBoxState border = Section(ID_BORDER)->GetCheckState();
    ClickHeaderBox(Section(ID_BORDER));
    EXPECT_EQ(Section(ID_BORDER)->GetCheckState(), border) << "a locked header takes no click";

    sent.clear();
    CLegendProperties preset;
    CPropertySolidFill fill = preset.GetFillProperties();
    fill.SetOpacity(12);
    preset.SetFillProperties(fill);
    properties->SetFromPreset(&preset, ITEM_LEGEND, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(Field(ID_FILL_OPACITY)->GetValue(), "12%");
    // Reads the legend as well as the field, because a preset that skipped the locked panel could
    // still reach the item. The check works as long as no legend starts out with an opacity of 12.
    EXPECT_NE(legend->properties.GetFillProperties().GetOpacity(), 12);

    // released: the record reloads the rest, and a preset arrives as one
    panel->LockProperties(false);
    EXPECT_TRUE(Enabled(ID_NAME));
    EXPECT_TRUE(Enabled(ID_FILL_OPACITY));
    properties->SetFromPreset(&preset, ITEM_LEGEND, false);
    // The list was cleared while the panel was locked, so this count also shows that unlocking
    // sends nothing by itself. The whole preset comes as one record, not one per value, and bit 30
    // in its code sets it apart from an ordinary edit.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1 << 30 | kLegendCode);
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "12%");
    EXPECT_EQ(legend->properties.GetFillProperties().GetOpacity(), 12);
}

} // namespace
