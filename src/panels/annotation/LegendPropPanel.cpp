/*
 * Builds the editing panel for a legend record and carries changes both ways between its controls
 * and m_properties. CreateControls lays out the sections and gives m_core the getters, setters and
 * flag tests for numbers, colours, choices and headers; name, font and alignment have handlers
 * here. Fonts, borders and textures are edited by copying the sub-record, changing it and
 * assigning it back, after which the handlers here send the record. UpdateProperties reloads the
 * controls with m_writing raised, so the font handlers ignore what it writes. CreateControls must
 * have run before values are loaded.
 */
#include "panels/annotation/LegendPropPanel.h"

#include <initializer_list>
#include <utility>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FontChoice.h"
#include "controls/ResourceImages.h"
#include "controls/TextureSample.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLegendPropPanel, wxPanel);

namespace {

// ID_ALIGN_LEFT, ID_ALIGN_CENTER and ID_ALIGN_RIGHT must stay consecutive and in this order,
// because OnAlignmentToggled subtracts the first from the event's id to get an index and an
// alignment value.
enum : int {
    ID_PREVIEW = 17400,
    ID_SAVE,
    ID_NAME_LABEL,
    ID_NAME,
    ID_FONT,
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

// Covers only the two known states; the caller picks undetermined itself when the flag is missing.
wxCheckBoxState StateOf(bool value)
{
    return value ? wxCHK_CHECKED : wxCHK_UNCHECKED;
}

// The toggle starts with an empty bitmap, and OnInitDialog or SetBitmapsToButtons supplies the
// image later. The tip is an untranslated key, looked up here.
wxBitmapToggleButton* MakeToggle(wxWindow* parent, int id, const char* tip)
{
    auto* toggle = new wxBitmapToggleButton(parent, id, wxBitmap(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    toggle->SetToolTip(wxGetTranslation(tip));
    return toggle;
}

// The group box's grid: captions without a left border, controls with borders above and below only
// (null: a spacer).
void AddBoxCells(wxSizer* sizer, std::initializer_list<std::pair<wxWindow*, bool>> cells)
{
    // Cells are filled in list order, so a row of the five-column grid needs five entries, with
    // null entries holding the middle column open. The flag marks captions, which get an extra
    // border of 3 on the right.
    for (const auto& [window, caption] : cells) {
        if (window == nullptr)
            sizer->Add(3, 3, 0, wxALL, 0);
        else
            sizer->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | (caption ? wxRIGHT : 0), 3);
    }
}

// The size as "%0.2f" without trailing zeros, nor the point when nothing is left after it.
wxString TrimmedSize(double size)
{
    // 11.5 becomes "11.5" and 14.0 becomes "14". The short form is needed to find the size among
    // the list entries, which are written as whole numbers.
    return TrimmedFixed(size, 2);
}

} // namespace

// The three style toggles share one handler and the three alignment toggles another; both tell
// them apart by id. The init-dialog event is missing here because CreateControls binds it at run
// time, where the order of handlers can be chosen.
wxBEGIN_EVENT_TABLE(CLegendPropPanel, wxPanel)
    EVT_TEXT(ID_NAME, CLegendPropPanel::OnNameTextctrlTextUpdated)
    EVT_COMBOBOX(ID_FONT_CHOICE, CLegendPropPanel::OnFontChoiceSelected)
    EVT_COMBOBOX(ID_FONT_SIZE, CLegendPropPanel::OnFontSizeChoiceSelected)
    EVT_TEXT(ID_FONT_SIZE, CLegendPropPanel::OnFontSizeChoiceUpdated)
    EVT_TOGGLEBUTTON(ID_BOLD, CLegendPropPanel::OnStyleToggled)
    EVT_TOGGLEBUTTON(ID_ITALIC, CLegendPropPanel::OnStyleToggled)
    EVT_TOGGLEBUTTON(ID_UNDERLINE, CLegendPropPanel::OnStyleToggled)
    EVT_TOGGLEBUTTON(ID_ALIGN_LEFT, CLegendPropPanel::OnAlignmentToggled)
    EVT_TOGGLEBUTTON(ID_ALIGN_CENTER, CLegendPropPanel::OnAlignmentToggled)
    EVT_TOGGLEBUTTON(ID_ALIGN_RIGHT, CLegendPropPanel::OnAlignmentToggled)
wxEND_EVENT_TABLE()

CLegendPropPanel::CLegendPropPanel() : TPropPanel(ITEM_LEGEND) {}

// Gives 13 sizes from 6 to 18, 15 even sizes from 20 to 48 and 10 larger ones, 38 in all and in
// rising order. Typed sizes are not limited to these.
std::vector<wxString> CLegendPropPanel::FontSizeEntries()
{
    std::vector<wxString> entries;
    for (int size = 6; size <= 18; ++size)
        entries.push_back(wxString::Format("%d", size));
    for (int size = 20; size <= 48; size += 2)
        entries.push_back(wxString::Format("%d", size));
    for (int size : {50, 56, 60, 66, 70, 76, 80, 86, 90, 96})
        entries.push_back(wxString::Format("%d", size));
    return entries;
}

// Builds the widgets section by section, then describes them to the core, then calls Finish and
// fills the lists. Font and Border are built first on screen, yet their records are added after
// those of Texture and Solid Fill, so positions in the core's lists do not follow the layout.
void CLegendPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    // The degree sign is outside ASCII, so it is decoded explicitly as UTF-8 and not by the
    // current locale.
    const wxString degrees = wxString::FromUTF8("°");

    // Unlike a frame without a name row, this one gets ids for the name caption and field; ID_NAME
    // is what the event table listens to.
    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, ID_NAME_LABEL, ID_NAME});

    // Font: face, size and colour, style and alignment
    m_fontSection = core.MakeSection(top, ID_FONT, _("Font"));
    wxWindow* pane = m_fontSection->GetPane();
    auto* fontBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(fontBox);
    auto* faceRow = new wxBoxSizer(wxHORIZONTAL);
    fontBox->Add(faceRow, 0, wxLEFT | wxRIGHT, 5);
    wxWindow* faceLabel = L::MakeLabel(pane, "Font");
    m_fontChoice = new wxFontChoice(pane, ID_FONT_CHOICE, wxEmptyString, wxDefaultPosition, wxSize(180, -1), 0,
                                    nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
    L::AddCells(faceRow, {faceLabel, m_fontChoice});
    auto* sizeGrid = new wxFlexGridSizer(2, 0, 0);
    fontBox->Add(sizeGrid, 0, wxLEFT | wxRIGHT, 5);
    wxWindow* sizeLabel = L::MakeLabel(pane, "Font Size");
    // The drop-down style keeps the text editable, so typed sizes reach OnFontSizeChoiceUpdated.
    m_fontSize = new wxComboBox(pane, ID_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxSize(65, -1), 0, nullptr,
                                wxCB_DROPDOWN);
    wxWindow* fontColorLabel = L::MakeLabel(pane, "Font Color");
    wxColourPickerInvalidCtrl* fontColor = core.MakeColour(pane, ID_FONT_COLOR);
    L::AddCells(sizeGrid, {sizeLabel, m_fontSize, fontColorLabel, fontColor});
    auto* styleGrid = new wxFlexGridSizer(4, 0, 0);
    fontBox->Add(styleGrid, 0, wxLEFT | wxRIGHT, 5);
    wxWindow* styleLabel = L::MakeLabel(pane, "Style");
    m_bold = MakeToggle(pane, ID_BOLD, "Bold");
    m_italic = MakeToggle(pane, ID_ITALIC, "Italic");
    m_underline = MakeToggle(pane, ID_UNDERLINE, "Underline");
    wxWindow* alignmentLabel = L::MakeLabel(pane, "Alignment");
    m_alignLeft = MakeToggle(pane, ID_ALIGN_LEFT, "Align Left");
    m_alignCenter = MakeToggle(pane, ID_ALIGN_CENTER, "Align Center");
    m_alignRight = MakeToggle(pane, ID_ALIGN_RIGHT, "Align Right");
    L::AddCells(styleGrid, {styleLabel, m_bold, m_italic, m_underline});
    L::AddCells(styleGrid, {alignmentLabel, m_alignLeft, m_alignCenter, m_alignRight});
    // Captions are not in the Font section's control list below, so they are gathered here for
    // EnableFontCaptions to grey them.
    m_fontCaptions = {faceLabel, sizeLabel, fontColorLabel, styleLabel, alignmentLabel};
    pane->Layout();

    // Border, with its own texture in a box
    wxCollapsibleSleak* border = core.MakeSection(top, ID_BORDER, _("Border"));
    pane = border->GetPane();
    auto* borderBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(borderBox);
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    borderBox->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxWindow* borderColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* borderColor = core.MakeColour(pane, ID_BORDER_COLOR);
    wxWindow* borderSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* borderSize = core.MakeNumber(pane, ID_BORDER_SIZE, 65, 2, 200, "px");
    wxWindow* borderOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* borderOpacity = core.MakeNumber(pane, ID_BORDER_OPACITY, 65, 1, 100, "%");
    // The three null cells complete the row of five; without them the size caption would move up
    // beside the colour.
    L::AddCells(grid, {borderColorLabel, borderColor, nullptr, nullptr, nullptr});
    L::AddCells(grid, {borderSizeLabel, borderSize, nullptr, borderOpacityLabel, borderOpacity});
    auto* textureSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    borderBox->Add(textureSizer, 0, wxEXPAND | wxALL, 5);
    // The controls of the box are made as children of the static box, not of the pane, so they
    // belong to the frame drawn around them.
    wxWindow* box = textureSizer->GetStaticBox();
    // The three-state style is what allows the undetermined state when texture shows differ. A
    // user's click still moves only between checked and unchecked, since the style that would
    // permit more is not given.
    m_borderTextureShow = new wxCheckBox(box, ID_BORDER_TEXTURE_SHOW, _("Show"), wxDefaultPosition, wxDefaultSize,
                                         wxCHK_3STATE);
    m_borderTextureShow->Set3StateValue(wxCHK_UNCHECKED);
    textureSizer->Add(m_borderTextureShow, 0, wxALL, 0);
    grid = new wxFlexGridSizer(5, 0, 0);
    textureSizer->Add(grid, 0, wxALL, 0);
    wxWindow* bTextureLabel = L::MakeLabel(box, "Texture");
    // The member's address is passed so that the picker can be stored in it. This call therefore
    // has to come before the textures entry below, which reads m_borderTexturePicker.
    CTextureSample* bSample = core.MakeTexture(box, ID_BORDER_TEXTURE_SAMPLE, &m_borderTexturePicker);
    wxWindow* bColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* bColor = core.MakeColour(box, ID_BORDER_TEXTURE_COLOR);
    wxWindow* bAngleLabel = L::MakeLabel(box, "Angle");
    wxComboSlider* bAngle = core.MakeNumber(box, ID_BORDER_TEXTURE_ANGLE, 73, 0, 360, degrees);
    wxWindow* bScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* bScale = core.MakeNumber(box, ID_BORDER_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* bOpacityLabel = L::MakeLabel(box, "Opacity");
    wxComboSlider* bOpacity = core.MakeNumber(box, ID_BORDER_TEXTURE_OPACITY, 65, 1, 100, "%");
    wxWindow* bBlendLabel = L::MakeLabel(box, "Blend", ID_BORDER_TEXTURE_BLEND_LABEL);
    // Held as a plain window; blendOf below casts it back to wxChoice.
    wxWindow* bBlend = core.MakeBlendChoice(box, ID_BORDER_TEXTURE_BLEND);
    AddBoxCells(grid, {{bTextureLabel, true}, {bSample, false}, {nullptr, false}, {bColorLabel, true}, {bColor, false}});
    AddBoxCells(grid, {{bAngleLabel, true}, {bAngle, false}, {nullptr, false}, {bScaleLabel, true}, {bScale, false}});
    AddBoxCells(grid,
                {{bOpacityLabel, true}, {bOpacity, false}, {nullptr, false}, {bBlendLabel, true}, {bBlend, false}});
    pane->Layout();

    // Texture (the box texture) and Solid Fill, each edited through a copy assigned back whole;
    // angles read whole degrees, are stored as doubles and shown with two decimals
    CLegendProperties& r = m_properties;
    // Group 1 is also the number given to the Border section below, so Texture, Solid Fill and
    // Border share one group while Font stands outside it with 0.
    const panel::Behaviour shown{.group = 1, .box = RangeBox::VeltranaError};
    // a Texture click that leaves its show as it was still sends
    panel::Behaviour textureShown = shown;
    textureShown.sendUnchanged = true;
    const panel::TextureSection boxTextureSection = panel::AddTexture(
        core, top, {[&r] { return r.GetTextureProperties(); }, [&r](const CPropertyTexture& t) { r.SetTextureProperties(t); }},
        {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
         .angle = {ID_TEXTURE_ANGLE, 73, 0, 360, -1, [](PanelNumberField& f) { f.read = NumberRead::Integer; }},
         .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100},
         .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL}, .picker = &m_texturePicker, .behaviour = textureShown});
    // Kept as a member, like the fill section, because UpdateProperties corrects the header state
    // of both after the display.
    m_textureSection = boxTextureSection.section;
    const panel::SolidFillSection fillSection = panel::AddSolidFill(
        core, top, {[&r] { return r.GetFillProperties(); }, [&r](const CPropertySolidFill& f) { r.SetFillProperties(f); }},
        {.section = ID_FILL, .color = ID_FILL_COLOR, .opacity = {ID_FILL_OPACITY, 65, 1, 100}, .behaviour = shown});
    m_fillSection = fillSection.section;

    // ---- the record behind the controls: every edit goes through a copy of its sub-record,
    // assigned back whole (the border texture through the border)
    using T = CPropertyTexture;
    using O = CPropertyOutline;
    using Font = CPropertyFont;
    // Names one texture in the record by how it is read and written. The helpers below work on
    // this pair and need not know that the texture lies inside the border.
    struct Sub {
        std::function<T()> get;
        std::function<void(const T&)> set;
    };
    // Two levels deep: the getter takes the texture out of the border, and the setter copies the
    // border, replaces only its texture and assigns the border back. Border colour, size and
    // opacity are carried over from that copy.
    const Sub borderTexture{[&r] { return r.GetBorderProperties().GetTexture(); },
                            [&r](const T& t) {
                                O b = r.GetBorderProperties();
                                b.SetTexture(t);
                                r.SetBorderProperties(b);
                            }};
    // The change runs at once on a local copy and is then written back, so the border's other
    // values are kept. Stored setters capture this helper by value, as it is a local of this
    // method.
    const auto borderEdit = [&r](const std::function<void(O&)>& change) {
        O b = r.GetBorderProperties();
        change(b);
        r.SetBorderProperties(b);
    };
    // Does the same for a texture through its Sub, so an edit of the border texture's scale passes
    // through both copies, texture and border. It captures nothing and can be copied freely into
    // the stored lambdas.
    const auto textureEdit = [](const Sub& sub, const std::function<void(T&)>& change) {
        T t = sub.get();
        change(t);
        sub.set(t);
    };
    // Gives whole-number fields their common settings. The bounds are widened to double because
    // the field record holds doubles, and the setters cast back to int where the record wants one.
    const auto integer = [](wxComboSlider* control, int min, int max, const wxString& format, auto value, auto store,
                            auto flagged) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                                RangeBox::VeltranaError, value, store, flagged};
    };
    // Makes the angle, scale and opacity fields of one texture. The inner lambdas capture sub by
    // value, because they are called long after the parameter is gone.
    const auto textureFields = [&](const Sub& sub, wxComboSlider* angleField, wxComboSlider* scaleField,
                                   wxComboSlider* opacityField) {
        // angles read whole degrees, are stored as doubles and shown with two decimals
        PanelNumberField angleNumber =
            integer(angleField, 0, 360, wxString::FromUTF8("%0.2f°"), [sub] { return sub.get().GetAngle(); },
                    [sub, textureEdit](double v) { textureEdit(sub, [v](T& t) { t.SetAngle(v); }); },
                    [sub] { return sub.get().IsEditingAllowed(T::FLAG_ANGLE); });
        // The bounds have a format of their own: an angle of 45 is shown as "45.00°", while the
        // limits 0 and 360 appear without decimals.
        angleNumber.boundsFormat = wxString::FromUTF8("%d°");
        return std::vector<PanelNumberField>{
            angleNumber,
            integer(scaleField, 10, 200, "%d%%", [sub] { return double(sub.get().GetScale()); },
                    [sub, textureEdit](double v) { textureEdit(sub, [v](T& t) { t.SetScale(int(v)); }); },
                    [sub] { return sub.get().IsEditingAllowed(T::FLAG_SCALE); }),
            integer(opacityField, 1, 100, "%d%%", [sub] { return double(sub.get().GetOpacity()); },
                    [sub, textureEdit](double v) { textureEdit(sub, [v](T& t) { t.SetOpacity(int(v)); }); },
                    [sub] { return sub.get().IsEditingAllowed(T::FLAG_OPACITY); }),
        };
    };
    // Appended, so number fields already put there by the Texture and Solid Fill helpers stay in
    // front.
    core.numbers.insert(core.numbers.end(), {
        integer(borderSize, 2, 200, "%d px", [&r] { return double(r.GetBorderProperties().GetSize()); },
                [borderEdit](double v) { borderEdit([v](O& b) { b.SetSize(int(v)); }); },
                [&r] { return r.GetBorderProperties().IsEditingAllowed(O::FLAG_SIZE); }),
        integer(borderOpacity, 1, 100, "%d%%", [&r] { return double(r.GetBorderProperties().GetOpacity()); },
                [borderEdit](double v) { borderEdit([v](O& b) { b.SetOpacity(int(v)); }); },
                [&r] { return r.GetBorderProperties().IsEditingAllowed(O::FLAG_OPACITY); }),
    });
    const std::vector<PanelNumberField> borderTextureFields = textureFields(borderTexture, bAngle, bScale, bOpacity);
    core.numbers.insert(core.numbers.end(), borderTextureFields.begin(), borderTextureFields.end());

    // The captions are listed with their controls, so the whole content of the box is covered by
    // the one check.
    const std::vector<wxWindow*> borderTextureControls{bTextureLabel, bSample,       bColorLabel, bColor,
                                                       bAngleLabel,   bAngle,        bScaleLabel, bScale,
                                                       bOpacityLabel, bOpacity,      bBlendLabel, bBlend};
    // Sections added earlier come first, so the index is taken from the size before the insert. If
    // two are present, Font becomes 2 and Border 3.
    const int FONT = int(core.sections.size());
    // Holds only while Border directly follows Font in the insert below; the check record and both
    // click callbacks depend on these two indices.
    const int BORDER = FONT + 1;
    core.sections.insert(core.sections.end(), {
        // the label show alone drives the header, never undetermined and never refused
        {m_fontSection,
         {m_fontChoice, m_fontSize, fontColor, m_bold, m_italic, m_underline, m_alignLeft, m_alignCenter, m_alignRight},
         [&r] { return r.GetLabelShow(); }, [&r](bool v) { r.SetLabelShow(v); }, [] { return true; }, 0},
        {border, {borderColorLabel, borderColor, borderSizeLabel, borderSize, borderOpacityLabel, borderOpacity},
         [&r] { return r.GetBorderProperties().GetShow(); },
         [borderEdit](bool v) { borderEdit([v](O& b) { b.SetShow(v); }); },
         [&r] { return r.GetBorderProperties().IsEditingAllowed(O::FLAG_SHOW); }, 1},
    });
    // Greys the captions as soon as the header is clicked; UpdateProperties does the same when a
    // record is loaded.
    core.sections[FONT].clicked = [this](bool on) { EnableFontCaptions(on); };
    // Switching the border on shows the texture's stored state again. Switching it off leaves the
    // box as it is, matching UpdateProperties, which preserves the box then.
    core.sections[BORDER].clicked = [this](bool on) {
        if (on)
            ShowBorderTextureBox();
    };
    // BORDER at the end ties the Show box to the section that contains it. This assigns the whole
    // list, so a check stored there earlier would be dropped.
    core.checks = {
        {m_borderTextureShow, borderTextureControls, [borderTexture] { return borderTexture.get().GetShow(); },
         [borderTexture, textureEdit](bool v) { textureEdit(borderTexture, [v](T& t) { t.SetShow(v); }); },
         [borderTexture] { return borderTexture.get().IsEditingAllowed(T::FLAG_SHOW); }, BORDER},
    };
    // The static cast is not checked at run time, so the window passed must be the blend list. The
    // entry's position is the stored BlendMode, which makes the order of the entries significant.
    const auto blendOf = [textureEdit](wxWindow* window, const Sub& sub) {
        return PanelChoiceField{static_cast<wxChoice*>(window), window, [sub] { return int(sub.get().GetBlendMode()); },
                                [sub, textureEdit](int v) {
                                    textureEdit(sub, [v](T& t) { t.SetBlendMode(BlendMode(v)); });
                                },
                                [sub] { return sub.get().IsEditingAllowed(T::FLAG_BLEND_MODE); }};
    };
    // Placed in front of any choices the Texture helper has already added.
    core.choices.insert(core.choices.begin(), blendOf(bBlend, borderTexture));
    // Captures textureEdit and sub by value for the stored lambdas, as the other helpers do.
    const auto textureColour = [textureEdit](wxColourPickerInvalidCtrl* control, const Sub& sub) {
        return PanelColourField{control, [sub] { return sub.get().GetColor(); },
                                [sub, textureEdit](Gdiplus::Color c) {
                                    textureEdit(sub, [c](T& t) { t.SetColor(c); });
                                },
                                [sub] { return sub.get().IsEditingAllowed(T::FLAG_COLOR); }};
    };
    // Inserted at the front in the order font, border, border texture, ahead of colours added by
    // the section helpers. The font colour goes through ChangeFont, so it uses the same copy and
    // write-back as the handlers.
    core.colours.insert(core.colours.begin(), {
        {fontColor, [&r] { return r.GetFontProperties().GetColor(); },
         [this](Gdiplus::Color c) { ChangeFont([c](Font& f) { f.SetColor(c); }); },
         [&r] { return r.GetFontProperties().IsEditingAllowed(Font::FLAG_COLOR); }},
        {borderColor, [&r] { return r.GetBorderProperties().GetColor(); },
         [borderEdit](Gdiplus::Color c) { borderEdit([c](O& b) { b.SetColor(c); }); },
         [&r] { return r.GetBorderProperties().IsEditingAllowed(O::FLAG_COLOR); }},
        textureColour(bColor, borderTexture),
    });
    // the border texture's sample first, as the record is shown
    core.textures.insert(core.textures.begin(), {bSample, m_borderTexturePicker, borderTexture.get, borderTexture.set});
    // Comes after the numbers, sections, checks, choices, colours and textures are complete.
    core.Finish();
    // All three colour bytes are at their maximum, which is white.
    core.preview->SetBackgroundColor(0xFFFFFF);
    core.preview->SetPreviewParameters(&m_properties, wxEmptyString, false);
    // after the machinery's own handler, which puts the "Save Preset" image, so this one runs first
    Bind(wxEVT_INIT_DIALOG, &CLegendPropPanel::OnInitDialog, this);

    for (const wxString& entry : FontSizeEntries())
        m_fontSize->Append(entry);
    CPropPanelCore::FitNumberList(m_fontSize);
    m_fontChoice->SetPopupMaxHeight(300);
    m_fontChoice->SetTrueTypeOnly(true);
    m_fontChoice->LoadFontNames();
    // Loading the names must not leave a face chosen before a record has been shown.
    m_fontChoice->SetSelection(wxNOT_FOUND);
    // every section starts collapsed
    for (PanelSection& section : core.sections)
        section.section->Collapse(true);
}

// ---------------------------------------------------------------- display

void CLegendPropPanel::UpdateProperties(PropertyChangeSource)
{
    // Keeps m_writing raised during the reload, so the font face and size handlers ignore events
    // caused by it. The name handler does not test m_writing and relies on comparing with the
    // stored name.
    WritingGuard guard(m_writing);
    // Must be read before Display, which can set the box from the record; the old state is put
    // back below unless the border is known to be shown.
    const wxCheckBoxState showBox = m_borderTextureShow->Get3StateValue();
    m_core.Display();
    const CPropertyOutline border = m_properties.GetBorderProperties();
    // the "Show" box is set only under a checked Border header
    if (!(border.IsEditingAllowed(CPropertyOutline::FLAG_SHOW) && border.GetShow()))
        m_borderTextureShow->Set3StateValue(showBox);
    // differing texture or fill shows stand unchecked, not undetermined
    for (wxCollapsibleSleak* section : {m_textureSection, m_fillSection})
        if (section->GetCheckState() == wxCHK_UNDETERMINED) {
            // Display leaves a header undetermined when the flag is missing. Only Texture and
            // Solid Fill are changed here; Border may keep that state.
            section->SetCheckState(wxCHK_UNCHECKED);
            section->Refresh();
        }
    // The captions follow the label show, as they do after a click on the Font header.
    EnableFontCaptions(m_properties.GetLabelShow());

    const CPropertyFont font = m_properties.GetFontProperties();
    if (font.IsEditingAllowed(CPropertyFont::FLAG_FACE))
        m_fontChoice->SelectFont(font.GetFace());   // the record keeps a face missing from the list
    else
        m_fontChoice->SetSelection(wxNOT_FOUND);
    // Selection and text are cleared first, so a record without a common size leaves the field
    // empty and does not keep the previous record's size.
    m_fontSize->SetSelection(wxNOT_FOUND);
    m_fontSize->ChangeValue(wxEmptyString);
    if (font.IsEditingAllowed(CPropertyFont::FLAG_SIZE)) {
        const wxString size = TrimmedSize(font.GetSize());
        // 14 is found and selected, while 14.5 or 19 has no entry and is written as text.
        const int entry = m_fontSize->FindString(size, false);
        if (entry != wxNOT_FOUND)
            m_fontSize->SetSelection(entry);
        else
            m_fontSize->ChangeValue(size);
    }
    // A toggle is pressed only if the flag is set and the value is true; a missing flag looks the
    // same as a common false.
    m_bold->SetValue(font.IsEditingAllowed(CPropertyFont::FLAG_BOLD) && font.GetBold());
    m_italic->SetValue(font.IsEditingAllowed(CPropertyFont::FLAG_ITALIC) && font.GetItalic());
    m_underline->SetValue(font.IsEditingAllowed(CPropertyFont::FLAG_UNDERLINED) && font.GetUnderlined());
    // Alignment belongs to the legend record itself, so its flag is tested in m_flags and not in
    // the font. When it is cleared, all three toggles are released.
    const bool aligned = (m_properties.m_flags & CLegendProperties::FLAG_FONT_ALIGNMENT) != 0;
    const int alignment = int(m_properties.GetFontAlignment());
    m_alignLeft->SetValue(aligned && alignment == ALIGN_H_LEFT);
    m_alignCenter->SetValue(aligned && alignment == ALIGN_H_CENTER);
    m_alignRight->SetValue(aligned && alignment == ALIGN_H_RIGHT);
}

void CLegendPropPanel::EnableFontCaptions(bool enable)
{
    // Before CreateControls has filled the list this does nothing.
    for (wxWindow* caption : m_fontCaptions)
        caption->Enable(enable);
}

void CLegendPropPanel::ShowBorderTextureBox()
{
    // Reads the texture's show from the record, not from the control, so it can restore a box left
    // stale while the border was off. A missing flag gives the undetermined state.
    const CPropertyTexture texture = m_properties.GetBorderProperties().GetTexture();
    m_borderTextureShow->Set3StateValue(texture.IsEditingAllowed(CPropertyTexture::FLAG_SHOW)
                                            ? StateOf(texture.GetShow())
                                            : wxCHK_UNDETERMINED);
}

// ---------------------------------------------------------------- editing

void CLegendPropPanel::ChangeFont(const std::function<void(CPropertyFont&)>& change)
{
    // The change runs before this method returns, so callers may capture locals by reference, as
    // OnFontChoiceSelected does with the face. Nothing is sent from here; handlers call
    // SendPropertiesUpdate themselves, once the font is stored.
    CPropertyFont font = m_properties.GetFontProperties();
    change(font);
    m_properties.SetFontProperties(font);
}

void CLegendPropPanel::OnNameTextctrlTextUpdated(wxCommandEvent&)
{
    // every keystroke that leaves a new, non-empty name
    const wxString text = m_core.nameField->GetValue();
    // An emptied field keeps the last name in the record. The comparison also stops text written
    // by a reload from going out as an edit, since it equals the stored name.
    if (text.empty() || text == m_properties.m_name.GetName())
        return;
    m_properties.m_name.SetName(text);
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLegendPropPanel::OnFontChoiceSelected(wxCommandEvent&)
{
    if (m_writing)
        return;
    const wxString face = m_fontChoice->GetSelectedFont();
    ChangeFont([&face](CPropertyFont& f) { f.SetFace(face); });
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLegendPropPanel::OnFontSizeChoiceSelected(wxCommandEvent&)
{
    const int entry = m_fontSize->GetSelection();
    // Having no selection is normal here: a typed size that is not in the list leaves the box
    // without one.
    if (m_writing || entry == wxNOT_FOUND)
        return;
    // Taken from the chosen entry and not from the text field. A text event for the same size is
    // then dropped by OnFontSizeChoiceUpdated, as the stored size is equal and its flag set.
    const double size = TypedDoubleEitherPoint(m_fontSize->GetString(entry));
    ChangeFont([size](CPropertyFont& f) { f.SetSize(size); });
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLegendPropPanel::OnFontSizeChoiceUpdated(wxCommandEvent&)
{
    if (m_writing)
        return;
    // The text is read after every change, so half-typed numbers are seen as well; the checks
    // below decide which of them count.
    const double size = TypedDoubleEitherPoint(m_fontSize->GetValue());
    const CPropertyFont font = m_properties.GetFontProperties();
    // a size hidden for differing values is a change whatever it is
    if (font.IsEditingAllowed(CPropertyFont::FLAG_SIZE) && size == font.GetSize())
        return;
    // 6 and 1000 themselves are accepted. Typing 14 passes through 1, which is ignored, but typing
    // 72 first stores and sends 7, because that is already a valid size.
    if (size < 6.0 || size > 1000.0)
        return;
    ChangeFont([size](CPropertyFont& f) { f.SetSize(size); });
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLegendPropPanel::OnStyleToggled(wxCommandEvent& event)
{
    // The button is looked up by the event's id. The cast holds because the table sends only
    // toggle ids here, and the value read is the state after the click.
    const bool pressed = static_cast<wxBitmapToggleButton*>(FindWindow(event.GetId()))->GetValue();
    switch (event.GetId()) {
    case ID_BOLD: ChangeFont([pressed](CPropertyFont& f) { f.SetBold(pressed); }); break;
    case ID_ITALIC: ChangeFont([pressed](CPropertyFont& f) { f.SetItalic(pressed); }); break;
    // Only three ids are routed to this handler, so the default case is Underline. A further
    // toggle would need its own case.
    default: ChangeFont([pressed](CPropertyFont& f) { f.SetUnderlined(pressed); }); break;
    }
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLegendPropPanel::OnAlignmentToggled(wxCommandEvent& event)
{
    // one radio group: the pressed toggle cannot be released by a click
    wxBitmapToggleButton* toggles[] = {m_alignLeft, m_alignCenter, m_alignRight};
    // ID_ALIGN_RIGHT - ID_ALIGN_LEFT is 2, which picks toggles[2] and is also cast to AlignH
    // below. Ids, array and enum must therefore keep one order.
    const int clicked = event.GetId() - ID_ALIGN_LEFT;
    // The state is the one after the click: pressed means a new choice, released means the current
    // one was clicked again.
    if (toggles[clicked]->GetValue()) {
        m_properties.SetFontAlignment(AlignH(clicked));
        for (int i = 0; i < 3; ++i)
            if (i != clicked)
                toggles[i]->SetValue(false);
    } else {
        // The toggle is pressed again and the record stays unchanged, yet the update below is
        // still sent. SetValue raises no event, so this handler is not entered a second time.
        toggles[clicked]->SetValue(true);
    }
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

// ---------------------------------------------------------------- look

std::vector<wxBitmapToggleButton*> CLegendPropPanel::StyleToggles() const
{
    // This order is shared with m_styleBitmaps and the image names in SetSizedBitmaps: style at
    // 0-2, alignment at 3-5. The pointers are null until CreateControls has run.
    return {m_bold, m_italic, m_underline, m_alignLeft, m_alignCenter, m_alignRight};
}

void CLegendPropPanel::SetSizedBitmaps()
{
    m_core.SetSizedBitmaps();
    // For any other size the six toggle images stay as they were, even if the colour temperature
    // has changed.
    if (m_uiSize != UI_SIZE_SMALL && m_uiSize != UI_SIZE_MEDIUM && m_uiSize != UI_SIZE_LARGE)
        return;
    // one size of these for every interface size
    const wxString folder =
        wxString("/Dialog Buttons/") + (m_appColorTemp == APP_COLOR_COOL ? "Blue" : "Orange") + "/";
    // Index for index the order of StyleToggles; a name moved here would put its image on another
    // button.
    const char* names[] = {"bold", "italic", "underline", "justify-left", "justify-center", "justify-right"};
    for (size_t i = 0; i < 6; ++i)
        m_styleBitmaps[i] = LoadResourceImage(folder + names[i]);
}

void CLegendPropPanel::SetBitmapsToButtons()
{
    m_core.SetBitmapsToButtons();
    // Without controls there is nothing to dress. One toggle is enough to test, since
    // CreateControls makes all six together.
    if (m_bold == nullptr)
        return;
    const std::vector<wxBitmapToggleButton*> toggles = StyleToggles();
    // the alignment first, then the style
    const size_t order[] = {3, 4, 5, 0, 1, 2};
    // An image that could not be loaded is skipped, and its toggle keeps the one it has.
    for (size_t i : order)
        if (m_styleBitmaps[i].IsOk()) {
            toggles[i]->SetBitmapLabel(m_styleBitmaps[i]);
            toggles[i]->SetBitmapPosition(wxLEFT);
        }
    // The greyed form is made from the normal image, so it has to be set again whenever the normal
    // one changes.
    for (size_t i : order)
        if (m_styleBitmaps[i].IsOk())
            toggles[i]->SetBitmapDisabled(m_styleBitmaps[i].ConvertToDisabled(255));
    for (wxBitmapToggleButton* toggle : toggles) {
        // The best size is cached and may date from before the image was set, so it is dropped
        // before being asked for again.
        toggle->InvalidateBestSize();
        toggle->SetSize(toggle->GetBestSize());
    }
    // The panel is fitted after the toggles have their new sizes, so the layout takes them into
    // account.
    if (wxSizer* sizer = GetSizer())
        sizer->Fit(this);
    Refresh();
}

void CLegendPropPanel::SetUISize(UISize size)
{
    m_uiSize = size;
    // Loading comes before applying, as SetBitmapsToButtons only uses what is already in
    // m_styleBitmaps.
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLegendPropPanel::SetAppColorTemp(AppColorTemp temperature)
{
    // the colour buttons and "Save Preset" through the machinery, then the six toggles
    m_core.SetAppColorTemp(temperature);
    // m_appColorTemp chooses the image folder, so the temperature has to reach the core before the
    // images are loaded.
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLegendPropPanel::OnInitDialog(wxInitDialogEvent& event)
{
    // normal images only; the machinery's handler then does "Save Preset"
    event.Skip();
    // Nothing is on the toggles before this first load; they were created with empty bitmaps.
    SetSizedBitmaps();
    const std::vector<wxBitmapToggleButton*> toggles = StyleToggles();
    // Toggles and bitmaps are matched by index in the order given by StyleToggles. Greyed images
    // and button sizes are left to SetBitmapsToButtons.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (m_styleBitmaps[i].IsOk()) {
            toggles[i]->SetBitmapLabel(m_styleBitmaps[i]);
            toggles[i]->SetBitmapPosition(wxLEFT);
        }
}
