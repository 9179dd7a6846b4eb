#pragma once
// The sections many panels share, each declared once: "Outline", "Texture", the static "Texture"
// box with its "Show" inside another section, "Solid Fill", "Soft Edge" and a stroke (colour, a
// size and an opacity). A builder creates its section on the panel with the ids, widths, ranges
// and label ids its plan gives, lays out the controls in creation (tab) order, and registers them
// with the panel's machinery (number fields, colour buttons, choices, textures, the header), tied
// to the sub-record it edits: a member of the record, or a get/set pair where the sub-record is
// read and written back as a copy. Each returns its header, its controls and its index among the
// core's sections. A label id below 0 takes the static id; a control id below 0 leaves it out.
#include <functional>
#include <initializer_list>
#include <vector>

#include "gdiplus/GdiplusTypes.h"
#include "panels/common/PropPanelCore.h"

class CLineStyleCombo;
class CPropertyOutline;
class CPropertyShadow;
class CPropertySoftEdge;
class CPropertySolidFill;
class CPropertyTexture;
class CTexturePickerDlg;
class CTextureSample;
class wxCheckBox;
class wxChoice;
class wxCollapsibleSleak;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxSizer;
class wxWindow;

namespace panel {

// A sub-record the section edits: a member of the panel's record, or a copy read by get and
// written back whole by set (a texture inside an outline).
template <class T>
class SubRecord
{
public:
    SubRecord(T& member) : m_member(&member) {}
    SubRecord(std::function<T()> get, std::function<void(const T&)> set) : m_get(std::move(get)), m_set(std::move(set))
    {
    }
    T Read() const { return m_member != nullptr ? *m_member : m_get(); }
    void Edit(const std::function<void(T&)>& change) const
    {
        if (m_member != nullptr) {
            change(*m_member);
            return;
        }
        T copy = m_get();
        change(copy);
        m_set(copy);
    }
    // The "same for all" state of a flag bit of the sub-record.
    std::function<bool()> Flag(unsigned int bit) const
    {
        if (m_member != nullptr)
            return [member = m_member, bit] { return (member->m_flags & bit) != 0; };
        return [get = m_get, bit] { return (get().m_flags & bit) != 0; };
    }

private:
    T* m_member = nullptr;
    std::function<T()> m_get;
    std::function<void(const T&)> m_set;
};

// How a section behaves besides its ids.
struct Behaviour {
    // Sections of the same refusal group (not 0) keep at least one of them on.
    int group = 0;
    // false: the header's show value is not the panel's to edit; the section takes no header
    // handler, its controls follow only the lock, and it collapses with the switched-off ones.
    // The panel hides the header's box once it is built.
    bool showHeader = true;
    // The section's least width (-1: its natural width).
    int width = -1;
    // The message box of every number field's range check.
    RangeBox box = RangeBox::Veltrana;
    // A click on the header is sent even when it leaves the show value as it was.
    bool sendUnchanged = false;
    PanelSection::Mixed mixed = PanelSection::Mixed::Undetermined;
    // The header, where the panel makes its headers before their contents (null: the builder
    // makes it); the plan's section id is then left to the header.
    wxCollapsibleSleak* header = nullptr;
};

// A number field: its id, width, range and label id; adjust sets the field's own reading rules.
struct Number {
    int id = -1;
    int width = 65;
    int min = 1;
    int max = 100;
    int label = -1;
    std::function<void(PanelNumberField&)> adjust = {};
};

// A control with its label (a bare id: the label takes the static id).
struct Control {
    Control(int id_ = -1, int label_ = -1) : id(id_), label(label_) {}
    int id;
    int label;
};

// What a builder made: the header, the controls it enables (labels included, in screen order),
// and its index among the core's sections (-1: a section without a header box).
struct Built {
    wxCollapsibleSleak* section = nullptr;
    std::vector<wxWindow*> controls;
    int index = -1;
};

// ---- Outline: "Color" and "Style" (the five line styles, none selected), "Size" and "Opacity".
struct OutlinePlan {
    int section = -1;
    Control color = {};
    Control style = {};   // id below 0: no style
    int styleWidth = 70;
    Number size = {};
    Number opacity = {};
    Behaviour behaviour = {};
};
struct OutlineSection : Built {
    wxColourPickerInvalidCtrl* color = nullptr;
    CLineStyleCombo* style = nullptr;   // null where the panel has no style
    wxComboSlider* size = nullptr;
    wxComboSlider* opacity = nullptr;
};
OutlineSection AddOutline(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertyOutline> outline,
                          const OutlinePlan& plan);

// ---- Texture: "Texture" sample (with its hidden picker) and "Color" on the first row, then the
// cells in the plan's order two to a row: "Angle" (degrees, two decimals), "Scale", "Opacity",
// "Blend".
enum class TextureCell { Angle, Scale, Opacity, Blend };
struct TexturePlan {
    int section = -1;
    Control sample = {};
    Control color = {};
    Number angle = {.width = 73, .min = 0, .max = 360};
    Number scale = {.width = 65, .min = 10, .max = 200};
    Number opacity = {};
    Control blend = {};
    std::vector<TextureCell> cells = {TextureCell::Angle, TextureCell::Scale, TextureCell::Opacity, TextureCell::Blend};
    // The labels of "Opacity" and "Blend" have no gap on their right.
    bool openLabels = false;
    // "Blend" on a row of its own below the cells, at least 70 wide (the cells leave it out).
    bool blendBelow = false;
    // Where the panel keeps the picker too (null: only in the result).
    CTexturePickerDlg** picker = nullptr;
    Behaviour behaviour = {};
};
// The controls of a texture, null where the plan leaves them out.
struct TextureParts {
    CTextureSample* sample = nullptr;
    CTexturePickerDlg* picker = nullptr;
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* angle = nullptr;
    wxComboSlider* scale = nullptr;
    wxComboSlider* opacity = nullptr;
    wxWindow* blend = nullptr;
};
struct TextureSection : Built, TextureParts {};
TextureSection AddTexture(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertyTexture> texture,
                          const TexturePlan& plan);

// ---- A static box with its 3-state "Show" at the head, below what the host section's pane holds.
struct ShowBoxPlan {
    int box = -1;   // the static box's id (-1: any)
    int show = -1;
    const char* title = "Texture";
    int showBorder = 0;   // the border around "Show"
};
struct ShowBox {
    wxSizer* sizer = nullptr;
    wxWindow* box = nullptr;
    wxCheckBox* show = nullptr;
};
ShowBox AddShowBox(const Built& host, const ShowBoxPlan& plan);

// ---- The "Texture" box inside a section: "Show", then the texture's cells as in AddTexture
// ("Scale" and "Blend" unless told). Its "Show" is a sub-part check box of the host section.
struct TextureBoxPlan {
    ShowBoxPlan box = {};
    Control sample = {};
    Control color = {};
    Number angle = {.width = 73, .min = 0, .max = 360};
    Number scale = {.width = 65, .min = 10, .max = 200};
    Number opacity = {};
    Control blend = {};
    std::vector<TextureCell> cells = {TextureCell::Scale, TextureCell::Blend};
    CTexturePickerDlg** picker = nullptr;
    // The box's controls stay enabled while "Show" stands for differing values.
    bool enabledWhenMixed = false;
    // Showing a record sets "Show" only while the host section is on.
    bool keepWhileOff = false;
    RangeBox rangeBox = RangeBox::Veltrana;
};
struct TextureBox : ShowBox, TextureParts {
    std::vector<wxWindow*> controls;   // the controls "Show" switches
};
TextureBox AddTextureBox(CPropPanelCore& core, const Built& host, SubRecord<CPropertyTexture> texture,
                         const TextureBoxPlan& plan);

// ---- Solid Fill: one row, "Color" and "Opacity".
struct SolidFillPlan {
    int section = -1;
    Control color = {};
    Number opacity = {};
    Behaviour behaviour = {};
};
struct SolidFillSection : Built {
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* opacity = nullptr;
};
SolidFillSection AddSolidFill(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertySolidFill> fill,
                              const SolidFillPlan& plan);

// ---- Soft Edge: one row, "Spread".
struct SoftEdgePlan {
    int section = -1;
    Number spread = {.width = 73, .min = 10, .max = 300};
    Behaviour behaviour = {};
};
struct SoftEdgeSection : Built {
    wxComboSlider* spread = nullptr;
};
SoftEdgeSection AddSoftEdge(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertySoftEdge> softEdge,
                            const SoftEdgePlan& plan);

// ---- A stroke: "Color" alone on the first row, then the size ("Size" or "Spread") and "Opacity".
// The pane's sizer takes further boxes below (AddTextureBox, AddShowBox).
template <class V>
struct Field {
    std::function<V()> value;
    std::function<void(V)> store;   // stores the value and sets its flag bit
    std::function<bool()> flagged;
};
// The values a stroke edits: those of an outline (an edge) or a shadow (an inner or outer
// stroke) through StrokeOf, or a panel's own.
struct StrokeRecord {
    Field<Gdiplus::Color> color;
    Field<int> size;
    Field<int> opacity;
    Field<bool> show;
};
template <class T>
StrokeRecord StrokeOf(SubRecord<T> s)
{
    return {{[s] { return s.Read().GetColor(); }, [s](Gdiplus::Color c) { s.Edit([c](T& t) { t.SetColor(c); }); },
             s.Flag(T::FLAG_COLOR)},
            {[s] { return s.Read().GetSize(); }, [s](int v) { s.Edit([v](T& t) { t.SetSize(v); }); },
             s.Flag(T::FLAG_SIZE)},
            {[s] { return s.Read().GetOpacity(); }, [s](int v) { s.Edit([v](T& t) { t.SetOpacity(v); }); },
             s.Flag(T::FLAG_OPACITY)},
            {[s] { return s.Read().GetShow(); }, [s](bool v) { s.Edit([v](T& t) { t.SetShow(v); }); },
             s.Flag(T::FLAG_SHOW)}};
}
struct StrokePlan {
    int section = -1;
    const char* title = "Stroke";
    Control color = {};
    const char* sizeText = "Spread";
    Number size = {};
    Number opacity = {};
    // The empty cells 1 x 5 with a border of 5 above and below (false: 3 x 3), and the border
    // of the other cells then.
    bool tallGaps = false;
    int cellBorder = 3;
    Behaviour behaviour = {};
};
struct StrokeSection : Built {
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* size = nullptr;
    wxComboSlider* opacity = nullptr;
};
StrokeSection AddStroke(CPropPanelCore& core, wxSizer* top, const StrokeRecord& stroke, const StrokePlan& plan);

// ---- The layers of a filled shape: "Outline" (a stroke: "Color", then "Size" 1 to 30 px and
// "Opacity"), "Texture" (all four cells, the angle shown with two decimals as loaded) and "Solid
// Fill", with ids one after another from the outline section's id in the order of LayerIds.
enum LayerIds : int {
    LAYER_OUTLINE,
    LAYER_OUTLINE_COLOR,
    LAYER_OUTLINE_SIZE,
    LAYER_OUTLINE_OPACITY,
    LAYER_TEXTURE,
    LAYER_TEXTURE_SAMPLE,
    LAYER_TEXTURE_COLOR,
    LAYER_TEXTURE_ANGLE,
    LAYER_TEXTURE_SCALE,
    LAYER_TEXTURE_OPACITY,
    LAYER_TEXTURE_BLEND_LABEL,
    LAYER_TEXTURE_BLEND,
    LAYER_FILL,
    LAYER_FILL_COLOR,
    LAYER_FILL_OPACITY
};
struct LayersPlan {
    int firstId = 0;
    int angleWidth = 73;
    CTexturePickerDlg** picker = nullptr;
    Behaviour behaviour = {};
};
struct Layers {
    StrokeSection outline;
    TextureSection texture;
    SolidFillSection fill;
};
Layers AddLayers(CPropPanelCore& core, wxSizer* top, CPropertyOutline& outline, CPropertyTexture& texture,
                 CPropertySolidFill& fill, const LayersPlan& plan);

// A texture's angle shown with two decimals as a record is loaded as well.
void LoadTwoDecimals(PanelNumberField& field);

// The degree sign of angle fields.
inline const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// The number descriptor of an integer field with its display format and range box.
PanelNumberField Integer(wxComboSlider* control, int min, int max, const wxString& format,
                         std::function<double()> value, std::function<void(double)> store,
                         std::function<bool()> flagged, RangeBox box = RangeBox::Veltrana);

// A 3-state check box, unchecked.
wxCheckBox* MakeCheck(wxWindow* parent, int id, const wxString& label);
// A choice of the entries, translated.
wxChoice* MakeChoice(wxWindow* parent, int id, std::initializer_list<const char*> entries);

// The number descriptor of an integer field: "%d px" or "%d%%" by its units.
PanelNumberField IntegerField(wxComboSlider* control, const Number& plan, const wxString& units, RangeBox box,
                              std::function<double()> value, std::function<void(double)> store,
                              std::function<bool()> flagged);

// Selects the record's style in a style combo (the panels that show it before any record).
void SelectStyle(CLineStyleCombo* combo, int style);

// A read-only combo of the five dash styles in OutlineStyle order (drawn samples; the entries
// stand untranslated), none selected.
CLineStyleCombo* MakeDashCombo(wxWindow* parent, int id, int width);

// A field of the record with its flag bit in the record's flag word: read, stored with the bit
// set, and the bit's state.
template <class V, class Word>
Field<V> Member(V& member, Word& flags, unsigned long long bit)
{
    return {[&member] { return member; },
            [&member, &flags, bit](V v) {
                member = v;
                flags |= Word(bit);
            },
            [&flags, bit] { return (flags & bit) != 0; }};
}
// The number descriptor of an integer field of the record.
PanelNumberField Integer(wxComboSlider* control, int min, int max, const wxString& format, const Field<int>& field,
                         RangeBox box = RangeBox::Veltrana);
// An integer or enumerated field of the record with its flag bit, read and stored as an int.
template <class E, class Word>
Field<int> IntMember(E& member, Word& flags, unsigned long long bit)
{
    return {[&member] { return int(member); },
            [&member, &flags, bit](int v) {
                member = E(v);
                flags |= Word(bit);
            },
            [&flags, bit] { return (flags & bit) != 0; }};
}
// A choice whose entry index is the field's value.
inline PanelChoiceField ChoiceOf(wxItemContainerImmutable* control, wxWindow* window, const Field<int>& field)
{
    return {control, window, field.value, field.store, field.flagged};
}

} // namespace panel
