/*
 * Builds the floor texture, wall and stroke sections shared by two kinds of dungeon area, plus the
 * row with opacity, colour and light toggle. Both functions follow the same path: create the
 * widgets, place them in the given sizer, then append getters, setters and flag tests to the lists
 * of the core. From then on the core works through those closures, which refer directly to the
 * caller's property objects. Those objects must therefore live as long as the core uses the
 * fields. The order of registration counts, because the wall's colour is put in front of the other
 * section colours by position.
 */
#include "panels/dungeon/FloorAndWallSections.h"

#include <functional>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"
#include "panels/common/PropPanelCore.h"
#include "properties/PropertySolidFill.h"
#include "properties/dungeon/WallProperties.h"

namespace dungeon {

// Call it after the panel has registered its own fields and before the core's Finish. The
// FloorAndWallRecord may be a temporary, since only the objects it refers to are used later. The
// options are read during the call and not kept by reference.
FloorAndWallSections BuildFloorAndWalls(CPropPanelCore& core, wxSizer* top, int firstId,
                                        const FloorAndWallRecord& record, CTexturePickerDlg** texturePicker,
                                        CTexturePickerDlg** wallTexturePicker, const FloorAndWallOptions& options)
{
    using L = CPropPanelCore;
    using O = CPropertyOutline;
    using F = CPropertySolidFill;
    using W = CWallProperties;
    // Turns an offset into a window id: with a firstId of 1000, id(WALL) is 1007. The whole block
    // takes FLOOR_AND_WALL_ID_COUNT ids, 32 in a row, which the panel must keep free of its own.
    const auto id = [firstId](int offset) { return firstId + offset; };
    constexpr RangeBox kBox = RangeBox::VeltranaError;
    // This names the CWallProperties object itself and not the member of the passed struct, so the
    // closures that capture it remain valid after the function returns.
    CWallProperties& w = record.walls;
    FloorAndWallSections built;
    // Taken before any section adds a colour. It marks where the wall's colour is inserted further
    // down, behind the colours the panel registered itself.
    const size_t firstColour = core.colours.size();

    // Texture of the floor
    const bool angleNoNumberPutBack = options.angleNoNumberPutBack;
    // The angle's closure holds a copy of its option, so it does not depend on the options object.
    // With textureMixedReadsOff the header shows differing values as unchecked, otherwise as
    // undetermined. The cells are named in display order, which is not the order of the ids.
    const panel::TextureSection texture = panel::AddTexture(
        core, top, record.texture,
        {.section = id(TEXTURE), .sample = id(TEXTURE_SAMPLE), .color = id(TEXTURE_COLOR),
         .angle = {id(TEXTURE_ANGLE), 73, 0, 360, -1,
                   [angleNoNumberPutBack](PanelNumberField& f) { f.noNumberRewrites = angleNoNumberPutBack; }},
         .scale = {id(TEXTURE_SCALE), 65, 10, 200},
         .blend = {id(TEXTURE_BLEND), id(TEXTURE_BLEND_LABEL)},
         .cells = {panel::TextureCell::Scale, panel::TextureCell::Angle, panel::TextureCell::Blend},
         .picker = texturePicker,
         .behaviour = {.box = kBox,
                       .sendUnchanged = true,
                       .mixed = options.textureMixedReadsOff ? PanelSection::Mixed::Unchecked
                                                             : PanelSection::Mixed::Undetermined}});

    // Wall: a row, then the boxes "Outline", "Texture" and "Columns"
    wxCollapsibleSleak* wall = core.MakeSection(top, id(WALL), _("Wall"));
    // The wall's controls are created as children of the section's pane, so they fold away with
    // it.
    wxWindow* pane = wall->GetPane();
    auto* wallSizer = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(wallSizer);
    auto* wallRow = new wxBoxSizer(wxHORIZONTAL);
    wallSizer->Add(wallRow, 0, wxALL, 0);
    wxColourPickerInvalidCtrl* wallColor = core.MakeColour(pane, id(WALL_COLOR));
    wxComboSlider* wallSize = core.MakeNumber(pane, id(WALL_SIZE), 73, 1, 300, "px");
    L::AddCells(wallRow, {L::MakeLabel(pane, "Color"), wallColor, nullptr, L::MakeLabel(pane, "Size"), wallSize});
    // The wall is not registered among the core's sections with a switch. It is wrapped in this
    // type only because the box builders below expect such a host to put their boxes into.
    const panel::Built host{wall, {}, -1};

    // The colour and its label take the returned box as their parent, not the pane, because they
    // stand inside that box.
    const panel::ShowBox outline = panel::AddShowBox(host, {.show = id(OUTLINE_SHOW), .title = "Outline"});
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outline.sizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(outline.box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(outline.box, id(OUTLINE_COLOR));
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});

    // The wall's own texture, separate from the floor's: it edits w.m_texture and reports its
    // picker through the second pointer. Its show box and controls come back in the result and are
    // needed again for wallControls.
    const panel::TextureBox wallTexture = panel::AddTextureBox(
        core, host, w.m_texture,
        {.box = {.box = id(WALL_TEXTURE_BOX), .show = id(WALL_TEXTURE_SHOW)},
         .sample = id(WALL_TEXTURE_SAMPLE),
         .color = id(WALL_TEXTURE_COLOR),
         .scale = {id(WALL_TEXTURE_SCALE), 65, 10, 200},
         .blend = {id(WALL_TEXTURE_BLEND), id(WALL_TEXTURE_BLEND_LABEL)},
         .picker = wallTexturePicker,
         .rangeBox = kBox});

    const panel::ShowBox columns =
        panel::AddShowBox(host, {.box = id(COLUMNS_BOX), .show = id(COLUMNS_SHOW), .title = "Columns"});
    // Two columns, so the six cells added below make three rows of label and control.
    auto* columnsGrid = new wxFlexGridSizer(2, 0, 0);
    columns.sizer->Add(columnsGrid, 0, wxALL, 0);
    wxWindow* box = columns.box;
    wxWindow* columnSizeLabel = L::MakeLabel(box, "Size");
    wxComboSlider* columnSize = core.MakeNumber(box, id(COLUMN_SIZE), 65, 1, 60, "px");
    wxWindow* positionLabel = L::MakeLabel(box, "Position");
    // The index of an item is the stored value: "Inside" is index 1 and is saved as
    // NotchPosition(1). The items must keep the order of that enumeration, and those of the shape
    // the order of NotchShape.
    auto* position = new wxChoice(box, id(COLUMN_POSITION), wxDefaultPosition, wxSize(100, -1));
    for (const char* item : {"Center", "Inside", "Outside"})
        position->Append(wxGetTranslation(item));
    // Shows the first item until a record is loaded; selecting in code sends no event, so nothing
    // is stored by it.
    position->SetSelection(0);
    wxWindow* shapeLabel = L::MakeLabel(box, "Shape");
    auto* shape = new wxChoice(box, id(COLUMN_SHAPE), wxDefaultPosition, wxSize(100, -1));
    for (const char* item : {"Square", "Circle"})
        shape->Append(wxGetTranslation(item));
    shape->SetSelection(0);
    L::AddCells(columnsGrid, {columnSizeLabel, columnSize, positionLabel, position, shapeLabel, shape});
    pane->Layout();

    // Inner and Outer Stroke
    const auto stroke = [&](int strokeId, const char* title, CPropertyShadow& record) {
        // Each stroke uses four ids in a row. The inner one starts at offset 24, so its colour,
        // size and opacity are 25, 26 and 27, and the outer one follows at 28. The parameter hides
        // the outer variable of the same name: it is one stroke, not the whole record.
        return panel::AddStroke(core, top, panel::StrokeOf<CPropertyShadow>(record),
                                {.section = strokeId, .title = title, .color = strokeId + 1,
                                 .size = {strokeId + 2, 73, 10, 180}, .opacity = {strokeId + 3, 65, 1, 100},
                                 .behaviour = {.box = kBox}});
    };
    // Built after the wall, which puts the strokes below it on the panel.
    const panel::StrokeSection inner = stroke(id(INNER), "Inner Stroke", record.innerStroke);
    const panel::StrokeSection outer = stroke(id(OUTER), "Outer Stroke", record.outerStroke);

    // ---- the wall's own values
    const auto integer = [](wxComboSlider* control, const panel::Number& plan, std::function<double()> value,
                            std::function<void(double)> store, std::function<bool()> flagged) {
        return panel::IntegerField(control, plan, "px", kBox, std::move(value), std::move(store), std::move(flagged));
    };
    // The limits 1 to 300 repeat those given to MakeNumber for the same control, as 1 to 60 do for
    // the columns below. Change both places together, or the slider and the field would disagree
    // about the range.
    core.numbers.push_back(integer(wallSize, {.min = 1, .max = 300}, [&w] { return double(w.m_size); },
                                   [&w](double v) { w.m_size = int(v), w.m_flags |= W::FLAG_SIZE; },
                                   FlagBit(w.m_flags, W::FLAG_SIZE)));
    core.numbers.push_back(integer(columnSize, {.min = 1, .max = 60}, [&w] { return double(w.m_notchSize); },
                                   [&w](double v) { w.m_notchSize = int(v), w.m_flags |= W::FLAG_NOTCH_SIZE; },
                                   FlagBit(w.m_flags, W::FLAG_NOTCH_SIZE)));
    core.choices.push_back({position, position, [&w] { return int(w.m_notchPosition); },
                            [&w](int v) { w.m_notchPosition = NotchPosition(v), w.m_flags |= W::FLAG_NOTCH_POSITION; },
                            FlagBit(w.m_flags, W::FLAG_NOTCH_POSITION)});
    core.choices.push_back({shape, shape, [&w] { return int(w.m_notchShape); },
                            [&w](int v) { w.m_notchShape = NotchShape(v), w.m_flags |= W::FLAG_NOTCH_SHAPE; },
                            FlagBit(w.m_flags, W::FLAG_NOTCH_SHAPE)});
    // One list for two uses: the "Columns" box switches these controls, and the lock has to reach
    // them through wallControls.
    const std::vector<wxWindow*> columnControls{columnSizeLabel, columnSize, positionLabel,
                                                position,        shapeLabel, shape};
    // The colour and its label depend on the outline's show value. The last member decides whether
    // they stay usable when the selected items differ in that value.
    core.checks.push_back({outline.show, {outlineColorLabel, outlineColor}, [&w] { return w.m_outline.GetShow(); },
                           [&w](bool v) { w.m_outline.SetShow(v); }, FlagBit(w.m_outline.m_flags, O::FLAG_SHOW), -1,
                           options.outlineColorWhenMixed});
    // The setter raises the flag by hand because m_showNotches is a plain field, while the outline
    // above is stored through its own SetShow.
    core.checks.push_back({columns.show, columnControls, [&w] { return w.m_showNotches; },
                           [&w](bool v) { w.m_showNotches = v, w.m_flags |= W::FLAG_SHOW_NOTCHES; },
                           FlagBit(w.m_flags, W::FLAG_SHOW_NOTCHES), -1});
    // the wall's colour, the item's main colour, stands first among the sections' colour fields
    core.colours.insert(core.colours.begin() + long(firstColour),
                        {wallColor, [&w] { return w.m_fill.GetColor(); },
                         [&w](Gdiplus::Color c) { w.m_fill.SetColor(c); }, FlagBit(w.m_fill.m_flags, F::FLAG_COLOR)});
    // Appended at the end, unlike the wall's colour, so it follows the floor texture's colour and
    // those of the strokes.
    core.colours.push_back({outlineColor, [&w] { return w.m_outline.GetColor(); },
                            [&w](Gdiplus::Color c) { w.m_outline.SetColor(c); },
                            FlagBit(w.m_outline.m_flags, O::FLAG_COLOR)});

    // outside the three switched sections: the lock disables them all, its release enables them
    // and the reload sets the boxes' controls by their values
    built.wallControls = {wallColor, wallSize, outline.show, outlineColorLabel, outlineColor, wallTexture.show};
    // Works from the wall texture's returned list, so a control added to that box is covered here
    // without a change.
    built.wallControls.insert(built.wallControls.end(), wallTexture.controls.begin(), wallTexture.controls.end());
    built.wallControls.push_back(columns.show);
    built.wallControls.insert(built.wallControls.end(), columnControls.begin(), columnControls.end());
    // Registers the wall among the sections that have no switch in their header.
    core.plainSections.push_back(wall);

    // The four section pointers and wallControls go back to the caller. The wall's controls are
    // not added to core.topLevel here.
    built.texture = texture.section;
    built.wall = wall;
    built.inner = inner.section;
    built.outer = outer.section;
    return built;
}

// The closures keep references to fill and record, so both must outlive the core's use of them.
// Called before BuildFloorAndWalls, it puts the area's colour ahead of the wall's: with this one
// colour registered, the wall's lands at index 1.
AreaRow AddAreaRow(CPropPanelCore& core, wxWindow* panel, wxSizer* top, const panel::Field<int>& opacity,
                   CPropertySolidFill& fill, CItemProperties& record, const AreaRowPlan& plan)
{
    using L = CPropPanelCore;
    using F = CPropertySolidFill;
    AreaRow built;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    built.opacity = core.MakeNumber(panel, plan.opacity.id, 65, 10, 100, "%");
    built.color = core.MakeColour(panel, plan.color.id);
    L::AddCells(row, {L::MakeLabel(panel, "Opacity", plan.opacity.label), built.opacity,
                      L::MakeLabel(panel, "Color", plan.color.label), built.color});
    // The range matches the 10 to 100 given to MakeNumber above. In the format the doubled percent
    // sign prints a single one, so 40 reads "40%".
    core.numbers.push_back(panel::Integer(built.opacity, 10, 100, "%d%%", opacity));
    core.colours.push_back({built.color, [&fill] { return fill.GetColor(); },
                            [&fill](Gdiplus::Color c) { fill.SetColor(c); }, FlagBit(fill.m_flags, F::FLAG_COLOR)});
    core.topLevel.insert(core.topLevel.end(), {built.opacity, built.color});
    // Opacity and colour are fully registered by now, so a plan without a toggle gets a complete
    // row and core.light is left untouched.
    if (plan.light < 0)
        return built;
    // The spacer takes up the free width of the expanded row and so pushes the toggle to its right
    // end.
    row->AddStretchSpacer(1);
    auto* light = new wxBitmapToggleButton(panel, plan.light, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                           wxBU_EXACTFIT);
    row->Add(light, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    // The core has a single place for a light toggle, so this assignment replaces whatever was set
    // there before.
    core.light = {light, [&record] { return record.IsLightBlocking(); },
                  [&record](bool v) { record.SetLightBlocking(v); },
                  FlagBit(record.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    core.topLevel.push_back(light);
    return built;
}

} // namespace dungeon
