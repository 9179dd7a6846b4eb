// Three items of one kind whose records differ in nearly every value, selected together: each
// control of the kind's panel changed once as a user changes it (a colour picked, a number typed,
// an entry chosen, a font face or size picked from its list or a size typed into it, a box, a
// section header or the light toggle clicked, a texture or a background picture picked) must
// change the same fields of every item and leave every other field of every item as it was; undo
// gives the map back byte for byte and redo gives the edit back. Besides the base's own children:
// landmasses, legends (selected by clicks), doors in a room and towers on a city wall.
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/ffile.h>
#include <wx/odcombo.h>
#include <wx/tglbtn.h>

#include "PanelDriving.h"
#include "DocumentBytes.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LineItem.h"
#include "items/annotation/LinkItem.h"
#include "items/annotation/ShapeItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/city/BridgeItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/CityWallItem.h"
#include "items/city/PlotItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/StructureItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/ZoneItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/ContourRegionItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"
#include "panels/AllPropPanels.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "panels/annotation/LinePropPanel.h"
#include "panels/annotation/LinkPropPanel.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/PlotPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/overland/RailroadPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "panels/overland/TravelRoutePropPanel.h"

using namespace Gdiplus;

namespace {

// A common view of panels whose classes differ, so that one test can drive them all. The three
// pointers lead into the same panel, own nothing and hold only as long as it lives.
struct ShownPanel {
    wxWindow* window = nullptr;
    CPropPanelCore* core = nullptr;
    CItemProperties* record = nullptr;   // the record the panel shows
};
template <class Panel>
ShownPanel Shown(Panel* panel)
{
    // Works for a panel class that has GetCore and an m_properties derived from CItemProperties;
    // the exact record type is lost here, and the values are reached through its Serialize.
    return {panel, &panel->GetCore(), &panel->m_properties};
}

// All that the test knows about a kind. The four members with a null default are needed only where
// the plain way of making, listing or selecting does not fit.
struct KindCase {
    const char* name;
    ItemType kind;
    std::function<ShownPanel(CPropertiesWndWx*)> panel;
    std::function<CItemProperties*(CItem*)> record;
    // Gives the item the n-th perturbed record as an applied edit does (what follows from its
    // values made again).
    std::function<void(CItem*, int)> perturb;
    // Makes an item of the kind in the rectangle and adds it to the base's list, where the plain
    // child of the kind is no item a selection takes (null: the plain child).
    std::function<CItem*(CVizOdirazaDoc*, CLandmassItem*, RectF)> make = nullptr;
    // For the kinds that do not live in the base's own list (null: its list of the kind): the
    // items of the kind in the map, the selection of them as the user's clicks make it, and the
    // item whose record the selection's record starts from.
    std::function<std::vector<CItem*>(CVizOdirazaDoc*)> items = nullptr;
    std::function<void(CVizOdirazaDoc*, CVLTView*, const std::vector<CItem*>&)> select = nullptr;
    std::function<CItem*(CVizOdirazaDoc*)> first = nullptr;
};
// GoogleTest finds this by its name and argument type when it prints a parameter; without it the
// message would show the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

void Perturb(CItemProperties* record, int n);

template <class Item>
CItemProperties* Own(CItem* item)
{
    // Settled at compile time: item classes with a reachable properties member give its address,
    // and the others go through GetProperties. The branch not taken is discarded, so it need not
    // compile for the class.
    if constexpr (requires(Item* i) { &i->properties; })
        return &static_cast<Item*>(item)->properties;
    else
        return item->GetProperties();
}

template <class Item, class Record>
void Apply(CItem* item, int n)
{
    // Copied as its full type, since a copy as CItemProperties would lose the kind's own fields.
    // The cast is not checked, so Record must be the type the item really holds. SetProperties
    // then gets the changed copy.
    Record record = *static_cast<Record*>(Own<Item>(item));
    Perturb(&record, n);
    item->SetProperties(&record);
}

// One value of a record as its XML form stores it: the element's path and text.
struct Value {
    // The names of the enclosing elements joined by slashes, used in messages. Comparisons go by
    // position in the list.
    std::string path;
    // Kept as written between the tags and compared as text, so no rounding can hide or invent a
    // change.
    std::string text;
};

std::string FileText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    return std::string(text.utf8_str());
}

// The record's values in storing order.
std::vector<Value> Values(CItemProperties* record)
{
    const wxString path = wxFileName::CreateTempFileName("msel") + ".vltx";
    {
        // The archive is closed and gone before the file is read, otherwise its last lines might
        // still be missing.
        CXMLArchive ar(path, VLT_FILE_XML, true);
        record->Serialize(ar);
        ar.Close();
    }
    std::istringstream lines(FileText(path));
    wxRemoveFile(path);
    std::vector<Value> values;
    // The elements open at the current line, outermost first. A leaf <Size>12</Size> inside
    // <Outline> becomes the path "Outline/Size" with the text "12".
    std::vector<std::string> groups;
    // Each pattern must match a whole line, so the reading relies on one element per line. Lines
    // that fit none of the three, such as a tag with attributes, are passed over and take no
    // position in the list.
    static const std::regex open(R"(^\s*<([A-Za-z0-9]+)>\s*$)"), close(R"(^\s*</([A-Za-z0-9]+)>\s*$)"),
        leaf(R"(^\s*<([A-Za-z0-9]+)>(.*)</[A-Za-z0-9]+>\s*$)");
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, leaf)) {
            std::string where;
            for (const std::string& g : groups)
                where += g + "/";
            values.push_back({where + m[1].str(), m[2].str()});
        } else if (std::regex_match(line, m, close)) {
            // A closing tag whose opening line was passed over would otherwise pop from an empty
            // list.
            if (!groups.empty())
                groups.pop_back();
        } else if (std::regex_match(line, m, open)) {
            groups.push_back(m[1].str());
        }
    }
    return values;
}

// Moves the record's values apart from the other items': the n-th item's numbers of 5 and more
// less n, its colours of a seeded hue, its bools (other than the section switches, all on so
// that every control can be reached) flipped for the second item, its font faces and name its own.
void Perturb(CItemProperties* record, int n)
{
    // Going through the XML form lets one function change the record of every kind without knowing
    // its fields: write it, alter the lines, load it back with the same Serialize.
    const wxString path = wxFileName::CreateTempFileName("msel") + ".vltx";
    {
        CXMLArchive ar(path, VLT_FILE_XML, true);
        record->Serialize(ar);
        ar.Close();
    }
    std::istringstream lines(FileText(path));
    // The seed depends on n, so each item gets its own colours and they repeat from run to run.
    std::mt19937 rng(1234u + unsigned(n));
    std::uniform_int_distribution<unsigned> byte(0, 255);
    static const std::regex leaf(R"(^(\s*)<([A-Za-z0-9]+)>(.*)</([A-Za-z0-9]+)>\s*$)");
    // Three faces for three items, so that no two share one.
    static const char* faces[] = {"Liberation Sans", "Liberation Serif", "DejaVu Sans"};
    std::string out, line, group;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, leaf)) {
            const std::string tag = m[2].str();
            std::string text = m[3].str();
            // Whole numbers are told from decimals because they must be written back without a
            // decimal point. Text in any other form, such as an exponent, fits neither test and is
            // left as it is.
            const bool integer = std::regex_match(text, std::regex(R"(-?[0-9]+)"));
            const bool number = std::regex_match(text, std::regex(R"(-?[0-9]+(\.[0-9]+)?)"));
            // Asked first, since a colour is also an integer and would otherwise just lose n. The
            // length is checked before the end is compared, because size() - 5 would wrap round
            // for a shorter tag.
            if (tag.size() >= 5 && tag.compare(tag.size() - 5, 5, "Color") == 0 && integer) {
                const unsigned long long v = std::stoull(text);
                // Only a value with something in its top byte is changed, and that byte is kept.
                // 4278190080, which is 0xFF000000, stays 0xFF followed by three new bytes.
                if (v >= 0x1000000ull)
                    text = std::to_string((v & 0xFF000000ull) | (byte(rng) << 16) | (byte(rng) << 8) | byte(rng));
            } else if (tag == "Show") {
                // Switched on in all the items, as the controls of a section that is off could not
                // be reached.
                text = "1";
            } else if (integer && (text == "0" || text == "1")) {
                // Any integer that is 0 or 1 is taken for a bool. Items 0 and 2 keep theirs and
                // item 1 gets the opposite, so each such field differs within the selection.
                if (n == 1 && tag != "LightBlocking")
                    text = text == "0" ? "1" : "0";
            } else if (number) {
                const double v = std::stod(text);
                // Smaller numbers stay, since they may be choices or narrow ranges. A 12 becomes
                // 12, 11 and 10 for the three items, and the smallest number changed, 5, goes no
                // lower than 3.
                if (v >= 5)
                    text = integer ? std::to_string(std::stoll(text) - n) : std::to_string(v - n);
            } else if (tag == "Face0" && !text.empty()) {
                // An empty face is left empty, so only records that name a font get another one.
                text = faces[n % 3];
            } else if (tag == "Text0" && group == "NameProp") {
                // The tag is too general to go by alone, so only the text within the name's own
                // group is replaced.
                text = "Item " + std::to_string(n);
            }
            // The line keeps its indentation and tag; only the text between the tags may be new.
            out += m[1].str() + "<" + tag + ">" + text + "</" + tag + ">\n";
            continue;
        }
        // Remembers the element opened last and does not go back when it closes, unlike the list
        // in Values. It is enough for a leaf that directly follows its group's opening line or
        // other leaves.
        static const std::regex open(R"(^\s*<([A-Za-z0-9]+)>\s*$)");
        if (std::regex_match(line, m, open))
            group = m[1].str();
        out += line + "\n";
    }
    {
        // The inner scope closes the file before the archive below opens it for reading.
        wxFFile file(path, "wb");
        file.Write(wxString::FromUTF8(out.c_str()), wxConvUTF8);
    }
    {
        // The last argument is false for loading, so the same Serialize that wrote the record now
        // fills it from the altered lines.
        CXMLArchive ar(path, VLT_FILE_XML, false);
        record->Serialize(ar);
    }
    wxRemoveFile(path);
}

// The positions of the values that differ.
std::set<size_t> Changed(const std::vector<Value>& before, const std::vector<Value>& after)
{
    // Position i must mean the same field in both lists, which holds as long as a record stores
    // its values in the same order. Where one list is longer its surplus counts as changed: with 3
    // values before and 4 after, position 3 is reported.
    std::set<size_t> changed;
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i)
        if (i >= before.size() || i >= after.size() || before[i].text != after[i].text)
            changed.insert(i);
    return changed;
}

std::string Describe(const std::vector<Value>& before, const std::vector<Value>& after, const std::set<size_t>& at)
{
    // Gives one line for each position, as "path: old -> new", with a dash on the side where the
    // list is too short.
    std::string text;
    for (size_t i : at)
        text += "\n    " + (i < before.size() ? before[i].path + ": " + before[i].text : std::string("-")) + " -> " +
                (i < after.size() ? after[i].text : std::string("-"));
    return text;
}

// Items sets the order in which the rest counts: the records, the start values and the number of
// the shown item all use its positions, so it must not change between two calls.
class MultiSelectionEditTest : public PanelMapFixture, public ::testing::WithParamInterface<KindCase>
{
protected:
    // Three rather than two, so that besides the item the panel shows there are two more to
    // compare, one of them with its bools flipped.
    static constexpr int kItems = 3;

    // Asked for again each time instead of being kept, so the test holds no item pointer across an
    // undo or redo.
    std::vector<CItem*> Items()
    {
        if (GetParam().items)
            return GetParam().items(doc);
        std::vector<CItem*> items;
        for (CItem* item : Base()->lists[GetParam().kind])
            items.push_back(item);
        return items;
    }
    // Entry n belongs to item n of Items, which lets a record be compared with the same item's
    // start values.
    std::vector<std::vector<Value>> Records()
    {
        std::vector<std::vector<Value>> records;
        for (CItem* item : Items())
            records.push_back(Values(GetParam().record(item)));
        return records;
    }
    void SelectAll()
    {
        // The plain kinds are selected by the fixture. The others need the steps below: clear the
        // old selection, select in the kind's own way, then report it to the frame.
        if (!GetParam().select) {
            Select(Items());
            return;
        }
        view->DeselectAllItems(false, false, nullptr);
        doc->SetCummulativeUpdateItemType(ITEM_NONE);
        GetParam().select(doc, view, Items());
        // Looked at before the frame is told, so a failed selection shows up here and not as a
        // wrong panel later on.
        for (CItem* item : Items())
            ASSERT_TRUE(item->IsSelected());
        // The kind's own way of selecting works on the items directly, so the frame is told by
        // hand that something is selected; the panel follows from this event.
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        AwaitShownPanel();
    }
    // May be null when nothing is selected. The search in the test then finds no position, and the
    // ASSERT there reports it.
    CItem* FirstSelected() { return GetParam().first ? GetParam().first(doc) : Base()->GetFirstSelectedChild(); }
    // The test uses 8023 for undo and 8024 for redo, sent to the frame as menu commands.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    void FireTimerIfWaiting(const ShownPanel& panel)
    {
        // Some edits are sent at once and others after a pause, so unlike in the tests of single
        // panels an idle timer is no failure.
        if (panel.core->GetTimer().IsRunning())
            panel.core->GetTimer().Notify();
        PumpQueued();
    }
    // Unfolds the sections around the control, as the fold arrow of each does (a click on the
    // header's left end may land on its show box, which is an edit of its own), and lays the
    // properties window out again.
    void Open(wxWindow* control)
    {
        // Every folded section up to the properties window is opened, since one closed section
        // further out is enough to hide the control.
        for (wxWindow* up = control->GetParent(); up != nullptr && up != properties; up = up->GetParent())
            if (auto* section = dynamic_cast<wxCollapsibleSleak*>(up); section != nullptr && section->IsCollapsed())
                section->Collapse(false);
        // Unfolding moves the controls below, so the layout and the scrolled area are worked out
        // again before a click position is taken from them.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    static bool Reachable(wxWindow* control)
    {
        // IsShown tells only the control's own state and says nothing of a folded parent, which is
        // why the edits call Open first where a control can lie inside a section.
        return control != nullptr && control->IsEnabled() && control->IsShown();
    }

    // One user edit of the panel's control; false when the control cannot be reached.
    using Edit = std::function<bool(const ShownPanel&)>;
    // The name carries the kind of control and its id, and leads from a failure message to the
    // control.
    struct NamedEdit {
        std::string name;
        Edit edit;
        // The edit gives its field a value none of the items holds.
        bool exact = false;
    };
    // Lists the edits once, from the panel as it is after the first selection. The lambdas hold a
    // position or an id and no control pointer, and look the control up in the panel they are
    // given, so those lists must keep their order.
    std::vector<NamedEdit> Edits(const ShownPanel& panel)
    {
        std::vector<NamedEdit> edits;
        CPropPanelCore& core = *panel.core;
        for (size_t i = 0; i < core.colours.size(); ++i)
            edits.push_back({"colour " + std::to_string(core.colours[i].control->GetId()), [this, i](const ShownPanel& p) {
                                 wxWindow* button = p.core->colours[i].control;
                                 Open(button);
                                 // The answer false tells the test that nothing was tried, and it
                                 // then expects that nothing was sent.
                                 if (!Reachable(button))
                                     return false;
                                 // In place before the click, because the palette runs as a modal
                                 // dialog inside it. The colour is opaque and unlike the random
                                 // ones in the items, so each of them changes.
                                 DialogScript palette([](wxDialog* dialog) {
                                     if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
                                         colours->ChooseColor(0xFF1F5F3F);
                                     return int(wxID_OK);
                                 });
                                 ClickOn(button);
                                 PumpQueued();
                                 // A button that opened nothing would leave every item as it was
                                 // and could pass for an edit without effect.
                                 EXPECT_EQ(palette.seen.size(), 1u) << "the colour button opens the palette";
                                 FireTimerIfWaiting(p);
                                 return true;
                             }, true});
        for (size_t i = 0; i < core.numbers.size(); ++i)
            edits.push_back({"number " + std::to_string(core.numbers[i].control->GetId()), [this, i](const ShownPanel& p) {
                                 PanelNumberField& field = p.core->numbers[i];
                                 Open(field.control);
                                 if (!Reachable(field.control))
                                     return false;
                                 // One above the middle of the range, so it is valid without a
                                 // box: 10 to 100 gives 56, and 1 to 20 gives 10.5, cut to 10,
                                 // then 11.
                                 const int typed = int((field.min + field.max) / 2) + 1;
                                 TypeInto(field.control, wxString::Format("%d", typed));
                                 // Leaving the field completes the entry; what still waits after
                                 // that is sent by the timer below.
                                 user::Tab();
                                 PumpQueued();
                                 FireTimerIfWaiting(p);
                                 return true;
                             }, true});
        for (size_t i = 0; i < core.choices.size(); ++i)
            edits.push_back({"choice " + std::to_string(core.choices[i].window->GetId()), [this, i](const ShownPanel& p) {
                                 PanelChoiceField& field = p.core->choices[i];
                                 Open(field.window);
                                 // With a single entry there is nothing else to pick.
                                 if (!Reachable(field.window) || field.control->GetCount() < 2)
                                     return false;
                                 // The entry after the current one, starting again at the front:
                                 // with five entries, 4 leads to 0. A blank choice gives a
                                 // negative value, which is treated as 0 and so leads to entry 1.
                                 const int entry = (std::max(0, field.value()) + 1) % int(field.control->GetCount());
                                 if (auto* choice = dynamic_cast<wxChoice*>(field.window))
                                     choice->SetSelection(entry);
                                 else if (auto* box = dynamic_cast<wxComboBox*>(field.window))
                                     box->SetSelection(entry);
                                 wxCommandEvent event(wxEVT_CHOICE, field.window->GetId());
                                 // The event type follows the kind of control, not the cast that
                                 // set the selection, because a combo box may pass as a choice as
                                 // well.
                                 if (dynamic_cast<wxComboBox*>(field.window) != nullptr)
                                     event.SetEventType(wxEVT_COMBOBOX);
                                 event.SetEventObject(field.window);
                                 event.SetInt(entry);
                                 field.window->GetEventHandler()->ProcessEvent(event);
                                 PumpQueued();
                                 FireTimerIfWaiting(p);
                                 return true;
                             }});
        for (size_t i = 0; i < core.checks.size(); ++i)
            edits.push_back({"check " + std::to_string(core.checks[i].control->GetId()), [this, i](const ShownPanel& p) {
                                 wxCheckBox* box = p.core->checks[i].control;
                                 Open(box);
                                 if (!Reachable(box))
                                     return false;
                                 // Near the left end at half height, where the box itself is
                                 // drawn, as the control can be wider than its label.
                                 ClickAt(box, wxPoint(8, box->GetClientSize().y / 2));
                                 PumpQueued();
                                 FireTimerIfWaiting(p);
                                 return true;
                             }});
        for (size_t i = 0; i < core.sections.size(); ++i)
            edits.push_back({"section " + std::to_string(core.sections[i].section->GetId()), [this, i](const ShownPanel& p) {
                                 wxCollapsibleSleak* section = p.core->sections[i].section;
                                 if (!Reachable(section))
                                     return false;
                                 // Perturb switched the sections on in every item, so this click
                                 // starts from the same state in all of them.
                                 ClickHeaderBox(section);
                                 FireTimerIfWaiting(p);
                                 return true;
                             }});
        for (size_t i = 0; i < core.textures.size(); ++i) {
            // A field without a picker cannot be given a texture, and one without a sample has no
            // id to be named by.
            if (core.textures[i].picker == nullptr || core.textures[i].sample == nullptr)
                continue;
            edits.push_back({"texture " + std::to_string(core.textures[i].sample->GetId()), [this, i](const ShownPanel& p) {
                                 PanelTextureField& field = p.core->textures[i];
                                 Open(field.sample);
                                 if (!Reachable(field.sample))
                                     return false;
                                 // the picker's pick of another texture of the first set
                                 field.picker->ChooseTexture(field.sample->GetCurrentTexture() == 1 ? 2 : 1, 0);
                                 PumpQueued();
                                 FireTimerIfWaiting(p);
                                 return true;
                             }, true});
        }
        // Panels without a light toggle leave this null.
        if (core.light.control != nullptr)
            edits.push_back({"light", [this](const ShownPanel& p) {
                                 wxWindow* toggle = p.core->light.control;
                                 if (!Reachable(toggle))
                                     return false;
                                 ClickOn(toggle);
                                 PumpQueued();
                                 FireTimerIfWaiting(p);
                                 return true;
                             }});
        // a background picture picked (a shipped one, taken in place without a question)
        std::vector<int> pickers;
        // A std::function, because a lambda has to be held by name to call itself. It does not
        // look inside a picker it has found, whose parts are no pickers of their own.
        std::function<void(wxWindow*)> findPickers = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                if (dynamic_cast<wxFilePickerCtrl*>(child) != nullptr)
                    pickers.push_back(child->GetId());
                else
                    findPickers(child);
            }
        };
        findPickers(panel.window);
        for (const int id : pickers)
            edits.push_back({"picture " + std::to_string(id), [this, id](const ShownPanel& p) {
                                 auto* picker = dynamic_cast<wxFilePickerCtrl*>(p.window->FindWindow(id));
                                 if (picker == nullptr)
                                     return false;
                                 Open(picker);
                                 if (!Reachable(picker))
                                     return false;
                                 // The path is set on the control and carried by the event too, so
                                 // the panel gets the same file whichever of the two it reads.
                                 const wxString path = wxString(VLT_RESOURCES_DIR) + "/Backgrounds/Old Paper.png";
                                 picker->SetPath(path);
                                 wxFileDirPickerEvent chosen(wxEVT_FILEPICKER_CHANGED, picker, id, path);
                                 picker->GetEventHandler()->ProcessEvent(chosen);
                                 PumpQueued();
                                 FireTimerIfWaiting(p);
                                 return true;
                             }, true});
        // the panel's own toggle buttons and choices, outside the shared machinery (a label's
        // font styles and alignment, a kind's own pickers)
        std::vector<wxWindow*> own;
        // Unlike the search for pickers this one goes down into every child, including those it
        // has collected.
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                // Controls already driven through the core's lists are left out, or they would be
                // edited twice under two names.
                const bool shared =
                    child == core.light.control
                    || std::any_of(core.choices.begin(), core.choices.end(),
                                   [child](const PanelChoiceField& c) { return c.window == child; });
                const bool list = dynamic_cast<wxChoice*>(child) != nullptr || dynamic_cast<wxComboBox*>(child) != nullptr
                                  || dynamic_cast<wxOwnerDrawnComboBox*>(child) != nullptr;
                // Ids that wxWidgets hands out by itself are negative. A list with such an id is
                // skipped, since it has no fixed id to be found by again.
                if (!shared && (dynamic_cast<wxBitmapToggleButton*>(child) != nullptr || (list && child->GetId() >= 0)))
                    own.push_back(child);
                walk(child);
            }
        };
        walk(panel.window);
        for (wxWindow* window : own) {
            // Only the id is kept; the window pointer is good while the list is built, and the
            // edit finds the control afresh.
            const int id = window->GetId();
            edits.push_back({"own " + std::to_string(id), [this, id](const ShownPanel& p) {
                                 wxWindow* control = p.window->FindWindow(id);
                                 if (control == nullptr)
                                     return false;
                                 Open(control);
                                 if (!Reachable(control))
                                     return false;
                                 // (a combo box is a choice to the toolkit here, but it tells its pick as a
                                 // combo box does)
                                 const bool combo = dynamic_cast<wxComboBox*>(control) != nullptr
                                                    || dynamic_cast<wxOwnerDrawnComboBox*>(control) != nullptr;
                                 // Combo boxes are turned away here, as the branch below tells
                                 // their pick with the event type that belongs to them.
                                 if (auto* choice = dynamic_cast<wxChoice*>(control); choice != nullptr && !combo) {
                                     if (choice->GetCount() < 2)
                                         return false;
                                     const int entry = (std::max(0, choice->GetSelection()) + 1) % int(choice->GetCount());
                                     choice->SetSelection(entry);
                                     wxCommandEvent event(wxEVT_CHOICE, id);
                                     event.SetEventObject(choice);
                                     event.SetInt(entry);
                                     // The panel's own handler is reached in the same way as for a
                                     // user's pick; the selection set above raised no event.
                                     choice->GetEventHandler()->ProcessEvent(event);
                                 } else if (auto* items = dynamic_cast<wxItemContainer*>(control);
                                            items != nullptr && dynamic_cast<wxBitmapToggleButton*>(control) == nullptr) {
                                     // a font face or size picked from its list
                                     if (items->GetCount() < 2)
                                         return false;
                                     // Moves on by one entry and wraps at the end, as for the
                                     // shared choices; no selection counts as the first entry.
                                     const int entry = (std::max(0, items->GetSelection()) + 1) % int(items->GetCount());
                                     items->SetSelection(entry);
                                     wxCommandEvent event(wxEVT_COMBOBOX, id);
                                     event.SetEventObject(control);
                                     event.SetInt(entry);
                                     // A combo box event also carries the chosen text, so a
                                     // handler that reads the face or size from the event finds it
                                     // there.
                                     event.SetString(items->GetString(unsigned(entry)));
                                     control->GetEventHandler()->ProcessEvent(event);
                                 } else {
                                     // What remains are the toggle buttons, which a real click
                                     // turns over.
                                     ClickOn(control);
                                 }
                                 PumpQueued();
                                 FireTimerIfWaiting(p);
                                 return true;
                             }});
        }
        // a size typed into a list that takes typing (a font size not in the list)
        for (wxWindow* window : own)
            if (auto* combo = dynamic_cast<wxComboBox*>(window); combo != nullptr && !(combo->GetWindowStyle() & wxCB_READONLY)) {
                // These lists get this second edit besides the pick, because typing reaches the
                // panel by another way. Read-only ones take no typing and are left out.
                const int id = window->GetId();
                edits.push_back({"typed " + std::to_string(id), [this, id](const ShownPanel& p) {
                                     auto* field = dynamic_cast<wxComboBox*>(p.window->FindWindow(id));
                                     if (field == nullptr)
                                         return false;
                                     Open(field);
                                     if (!Reachable(field))
                                         return false;
                                     // 17 is meant to be a size that none of the items holds,
                                     // which is what marks the edit as exact.
                                     TypeInto(field, "17");
                                     user::Tab();
                                     PumpQueued();
                                     FireTimerIfWaiting(p);
                                     return true;
                                 }, true});
            }
        return edits;
    }
};

TEST_P(MultiSelectionEditTest, EachControlChangesTheSameFieldsOfEveryItemAndNoOther)
{
    const KindCase& kind = GetParam();
    // Lives through the whole test, so that a box opened by any edit is answered and cannot hold
    // up the run.
    MessageBoxes boxes;   // a range message answered as a user does
    for (int n = 0; n < kItems; ++n) {
        // Tops at 40, 220 and 400 with a height of 120 leave 60 between the items, so they never
        // overlap.
        const RectF rect(80, 40 + 180 * float(n), 260, 120);
        CItem* item = kind.make ? kind.make(doc, Base(), rect) : Add(kind.kind, rect);
        ASSERT_NE(item, nullptr);
        // Done after the item is complete, so that SetProperties has a finished item to work out
        // the new values on.
        kind.perturb(item, n);
    }
    Baseline();
    // The map before any edit. Each round that sends something ends with the map equal to this
    // again, so every edit starts from the same values and the start records stay valid.
    const std::vector<std::uint8_t> original = DocumentBytes(doc->DocVarsGetPointer());
    const std::vector<std::vector<Value>> start = Records();
    // With equal records a value wrongly copied from one item to the others could not be seen.
    for (int n = 1; n < kItems; ++n)
        ASSERT_FALSE(Changed(start[0], start[size_t(n)]).empty()) << "the items' records differ";

    // The list of edits is read from the panel's controls, so the panel has to show this kind
    // first.
    SelectAll();
    ShownPanel panel = kind.panel(properties);
    ASSERT_EQ(properties->GetShownPanel(), panel.window);
    const std::vector<NamedEdit> edits = Edits(panel);
    // Counts the edits that were really made; without it a panel with every control out of reach
    // would pass.
    int tried = 0;
    for (const NamedEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Selected anew for each edit, so the panel starts from the restored records and not from
        // what the last edit and its undo left in it.
        SelectAll();
        panel = kind.panel(properties);
        // the item whose record the selection's record starts from
        const std::vector<CItem*> items = Items();
        const size_t shownItem = size_t(std::find(items.begin(), items.end(), FirstSelected()) - items.begin());
        // An item that is not found gives the position past the end, which would be used as an
        // index further down.
        ASSERT_LT(shownItem, items.size());
        // Cleared after selecting, so that what is counted comes from the edit alone.
        sent.clear();
        if (!edit.edit(panel)) {
            EXPECT_TRUE(sent.empty()) << "reaching for a control that cannot be edited sent a change";
            continue;
        }
        ++tried;
        const std::vector<std::vector<Value>> after = Records();
        // The comparison goes item by item, so an edit must neither add nor remove one.
        ASSERT_EQ(after.size(), start.size());
        // The panel's record holds the values of the item the selection visits first (the merge
        // leaves the values alone). A colour, number or texture edit gives its field a value no
        // item holds: that item changes in every field the edit reaches, so its changes hold every
        // other item's; a field changed in another item alone took a value the user did not give
        // it. A pick among a few entries or a click may give the field that item's own value: a
        // field that every item holds afterwards with the value that item held is the edit's.
        std::vector<std::set<size_t>> changed;
        std::set<size_t> all;
        for (size_t n = 0; n < after.size(); ++n) {
            // Compared with the item's own start values and not with the other items.
            changed.push_back(Changed(start[n], after[n]));
            all.insert(changed.back().begin(), changed.back().end());
        }
        const size_t widest = shownItem;
        // What some item changed but the shown one did not. If the shown item changed field 4 and
        // another changed 4 and 9, field 9 is left over: a value the edit did not mean to give.
        std::set<size_t> odd;
        std::set_difference(all.begin(), all.end(), changed[widest].begin(), changed[widest].end(),
                            std::inserter(odd, odd.end()));
        // Say a box is on in the shown item and off in another, and the click turns it on for all.
        // The shown item did not change, but every item now holds its value, so the field belongs
        // to the edit and is dropped from the leftovers.
        if (!edit.exact)
            std::erase_if(odd, [&](size_t at) {
                // One item without the field, or with another value in it, is enough to keep the
                // field among the leftovers.
                for (const std::vector<Value>& record : after)
                    if (at >= record.size() || record[at].text != start[widest][at].text)
                        return false;
                return true;
            });
        // Reported without ending the test, so that the undo below still puts the map back and the
        // remaining controls get their turn.
        if (!odd.empty()) {
            std::string text;
            for (size_t n = 0; n < after.size(); ++n)
                text += "\n  item " + std::to_string(n) + ":" + Describe(start[n], after[n], odd);
            ADD_FAILURE() << "fields the edit gave a value only in some items:" << text << "\n  the edit's fields (item " << widest << ", shown by the panel):"
                          << Describe(start[widest], after[widest], changed[widest]);
        }
        // Without a send this edit has no step to undo, so an undo here would not be its own.
        if (sent.empty())
            continue;
        // Taken before the undo, as the redo must lead back to exactly these bytes.
        const std::vector<std::uint8_t> edited = DocumentBytes(doc->DocVarsGetPointer());
        const size_t sentBeforeUndo = sent.size();
        Menu(8023);
        // The panel loads the restored record during the undo; taking that for an edit would send
        // it and add a new step.
        EXPECT_EQ(sent.size(), sentBeforeUndo) << "the undo sends nothing from the panel";
        const std::vector<std::vector<Value>> undone = Records();
        for (size_t n = 0; n < undone.size() && n < start.size(); ++n) {
            // Compared field by field before the whole map is, so that a failure names the fields
            // and not just that some byte differs.
            const std::set<size_t> left = Changed(start[n], undone[n]);
            EXPECT_TRUE(left.empty()) << "undo leaves item " << n << " changed:" << Describe(start[n], undone[n], left);
        }
        // Compared inside EXPECT_TRUE so that a failure does not print both byte arrays.
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "undo gives the map back";
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == edited) << "redo gives the edit back";
        Menu(8023);
        // Fatal, because the next edits are judged against the start values and would all fail
        // after a bad undo.
        ASSERT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original);
    }
    EXPECT_GT(tried, 0);
}

CItem* MakeBuilding(CVizOdirazaDoc* doc, CLandmassItem* base, RectF rect)
{
    // Set up as by a drag of the tool: a type, the two ends of the drag, then Create. The first
    // rectangle gives the corners (80, 40) and (340, 160).
    auto* building = new CBuildingItem();
    building->SetBuildingType(BUILDING_TYPE_RECTANGLE);
    building->startingPoint = PointF(rect.X, rect.Y);
    building->previewPoint = PointF(rect.X + rect.Width, rect.Y + rect.Height);
    building->Create(nullptr, doc->NewBitmapHolder());
    // The base's list holds the pointer from here on, and Items finds the building there.
    base->lists[ITEM_BUILDING].push_back(building);
    return building;
}

CItem* MakeStairs(CVizOdirazaDoc* doc, CLandmassItem* base, RectF rect)
{
    auto* stairs = new CStairsItem();
    // Two points across the middle of the rectangle: the first one gives stairs from (80, 100) to
    // (340, 100).
    stairs->AddPoint(PointF(rect.X, rect.Y + rect.Height / 2));
    stairs->AddPoint(PointF(rect.X + rect.Width, rect.Y + rect.Height / 2));
    stairs->AssignRenderBitmap(doc->NewBitmapHolder());
    // Comes after both points, since it works on the stairs they describe.
    stairs->SetRotationAngle(0);
    base->lists[ITEM_STAIRS].push_back(stairs);
    return stairs;
}

CItem* MakeLine(CVizOdirazaDoc* doc, CLandmassItem* base, RectF rect)
{
    auto* line = static_cast<CLineItem*>(landtest::MakeChild(ITEM_LINE, rect));
    line->AssignRenderBitmap(doc->NewBitmapHolder());
    // The diagonal of the rectangle goes into both paths before CreateLine, which builds the line
    // from them.
    PointF points[] = {PointF(rect.X, rect.Y), PointF(rect.X + rect.Width, rect.Y + rect.Height)};
    line->linePath->AddLines(points, 2);
    line->clickPath->AddLines(points, 2);
    line->CreateLine(nullptr);
    base->lists[ITEM_LINE].push_back(line);
    return line;
}

CItem* MakeShape(CVizOdirazaDoc* doc, CLandmassItem* base, RectF rect)
{
    auto* shape = new CShapeItem();
    CShapeToolSettings settings;
    settings.PenType = PEN_LINE;
    settings.ShapeKind = 3;
    shape->SetToolSettings(&settings);
    // The four corners in order round the rectangle, starting at the top left. The settings come
    // before them and Create after them.
    for (const PointF& p : {PointF(rect.X, rect.Y), PointF(rect.X + rect.Width, rect.Y),
                            PointF(rect.X + rect.Width, rect.Y + rect.Height), PointF(rect.X, rect.Y + rect.Height)})
        shape->AddPoint(p);
    shape->Create(nullptr, nullptr, false, 0.0);
    shape->SetItemID(CItem::GetNewUniqueID());
    shape->AssignRenderBitmap(doc->NewBitmapHolder());
    base->lists[ITEM_SHAPE].push_back(shape);
    return shape;
}

CItem* MakeLink(CVizOdirazaDoc* doc, CLandmassItem* base, RectF rect)
{
    // Only the rectangle's top left corner counts; the marker is 20 by 20 whatever its size.
    auto* link = static_cast<CLinkItem*>(landtest::MakeChild(ITEM_LINK, RectF(rect.X, rect.Y, 20, 20)));
    link->AssignRenderBitmap(doc->NewBitmapHolder());
    link->SetPosition(PointF(rect.X, rect.Y), false);
    base->lists[ITEM_LINK].push_back(link);
    return link;
}

// Further landmasses beside the base one, selected as clicks on them select them.
CItem* MakeLand(CVizOdirazaDoc* doc, CLandmassItem*, RectF rect)
{
    auto* land = new CLandmassItem();
    landtest::SetRectCoast(*land, rect);
    land->AssignRenderBitmap(doc->NewBitmapHolder());
    land->SetItemID(CItem::GetNewUniqueID());
    // Added behind the base landmass, which must stay at the front because the other helpers fetch
    // it from there.
    doc->DocVarsGetPointer()->m_landmasses.push_back(land);
    return land;
}
std::vector<CItem*> Lands(CVizOdirazaDoc* doc)
{
    const std::vector<CLandmassItem*>& lands = doc->DocVarsGetPointer()->m_landmasses;
    // Leaves out the base landmass at the front, which is not one of the items made for the test.
    // The copy also turns the pointers into plain CItem pointers.
    return std::vector<CItem*>(lands.begin() + 1, lands.end());
}
void SelectLands(CVizOdirazaDoc*, CVLTView* view, const std::vector<CItem*>& lands)
{
    // Each landmass is selected by itself and the earlier ones stay selected, which gives the
    // selection of all three.
    for (CItem* land : lands)
        static_cast<CLandmassItem*>(land)->SetSelected(true, PointF(0, 0), *view->GetAppData());
}
CItem* FirstLand(CVizOdirazaDoc* doc)
{
    // Goes by the order of the map's list, and gives null when none is selected.
    for (CItem* land : Lands(doc))
        if (land->IsSelected())
            return land;
    return nullptr;
}

// Legends with a box, selected as clicks of the selection tool on their boxes do (a box
// selection passes over legends).
CItem* MakeLegend(CVizOdirazaDoc* doc, CLandmassItem* base, RectF rect)
{
    auto* legend = static_cast<CLegendItem*>(landtest::MakeChild(ITEM_LEGEND, rect));
    legend->AssignRenderBitmap(doc->NewBitmapHolder());
    // The box is drawn into the path by hand, so that there is something for the selecting click
    // to hit.
    legend->boxPath->AddRectangle(rect);
    base->lists[ITEM_LEGEND].push_back(legend);
    return legend;
}
void SelectLegends(CVizOdirazaDoc* doc, CVLTView*, const std::vector<CItem*>& legends)
{
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    for (CItem* legend : legends) {
        const RectF box = legend->GetBounds(false);
        const PointF inside(box.X + box.Width / 2, box.Y + box.Height / 2);
        // A copy of the base's data with the select tool and the click's point put in, so the
        // base's own data is not changed. The click falls on the middle of the legend's box.
        CAppData data = base->appData;
        data.m_nToolSubType = TOOL_SELECT;
        data.m_ptDown = inside;
        base->AddItemToSelection(legend, inside, data, false);
    }
}

RectF Around(const std::vector<CItem*>& items)
{
    // Starts from the first item, so the list must not be empty. An empty starting rectangle would
    // draw the corner (0, 0) into the union.
    RectF box = items.front()->GetBounds(false);
    for (CItem* item : items) {
        RectF both;
        RectF::Union(both, box, item->GetBounds(false));
        box = both;
    }
    // A margin of 2 on every side, so that items lying on the edge of the union are fully inside.
    box.Inflate(2, 2);
    return box;
}

// Doors in one room, selected by a drag over them inside the room.
CParentItem* Room(CVizOdirazaDoc* doc)
{
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    // Made by the first call and found again by the later ones, so all doors share one room. It
    // reaches from (50, 20) to (650, 580) and holds the lowest door, which ends at (160, 420).
    if (base->lists[ITEM_CLOSED_AREA].empty()) {
        CItem* room = landtest::MakeChild(ITEM_CLOSED_AREA, RectF(50, 20, 600, 560));
        room->AssignRenderBitmap(doc->NewBitmapHolder());
        base->lists[ITEM_CLOSED_AREA].push_back(room);
    }
    return static_cast<CParentItem*>(base->lists[ITEM_CLOSED_AREA].front());
}
CItem* MakeDoor(CVizOdirazaDoc* doc, CLandmassItem*, RectF rect)
{
    // The doors stand at x from 100 to 160, clear of the point at which the selecting drag starts.
    auto* door = static_cast<CDoorWinItem*>(landtest::MakeChild(ITEM_DOOR_WINDOW, RectF(rect.X + 20, rect.Y, 60, 20)));
    door->AssignRenderBitmap(doc->NewBitmapHolder());
    door->SetRotationAngle(0);   // its selection box
    Room(doc)->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(door);
    return door;
}
std::vector<CItem*> Doors(CVizOdirazaDoc* doc) { return *Room(doc)->GetItemArrayForItem(ITEM_DOOR_WINDOW); }
void SelectDoors(CVizOdirazaDoc* doc, CVLTView*, const std::vector<CItem*>& doors)
{
    // The drag starts at (60, 60), inside the room but beside the doors, so the doors and not the
    // room are the ones selected.
    doc->DocVarsGetPointer()->m_landmasses.front()->SelectChildren(Around(doors), PointF(60, 60), false);
}
CItem* FirstDoor(CVizOdirazaDoc* doc) { return Room(doc)->GetFirstSelectedChild(); }

// Towers on one city wall, selected by clicks on them after the wall.
CCityWallItem* TowerWall(CVizOdirazaDoc* doc)
{
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    // As with the room, the first call makes the wall and the later ones return it. It has no
    // height and runs level at y 200 from x 100 to 660.
    if (base->lists[ITEM_CITY_WALL].empty()) {
        auto* wall = static_cast<CCityWallItem*>(landtest::MakeChild(ITEM_CITY_WALL, RectF(100, 200, 560, 0)));
        wall->AssignRenderBitmap(doc->NewBitmapHolder());
        wall->properties.m_size = 20;
        // One start width for the path, the same 20 as the size in the wall's record.
        wall->SetPathStartWidths({20});
        base->lists[ITEM_CITY_WALL].push_back(wall);
    }
    return static_cast<CCityWallItem*>(base->lists[ITEM_CITY_WALL].front());
}
CItem* MakeTower(CVizOdirazaDoc* doc, CLandmassItem*, RectF rect)
{
    CCityWallItem* wall = TowerWall(doc);
    // Only a pattern on the stack, as the tool's preview is. The tower that lives in the wall is
    // the one AddWallTower returns, and that is the item handed back to the test.
    CWallTowerItem tower;
    tower.SetTowerType(TOWER_SHAPE_RECTANGLE);
    tower.properties.m_size = 30;
    tower.SetPreviewParent(wall);
    tower.GetItemPath()->Reset();
    // the n-th tower of the table's rectangles along the wall
    tower.SetFromParent(tower.GetItemPath(), PointF(150 + (rect.Y - 40), 200));
    return wall->AddWallTower(&tower, CAppData(), nullptr);
}
std::vector<CItem*> Towers(CVizOdirazaDoc* doc) { return *TowerWall(doc)->GetItemArrayForItem(ITEM_WALL_TOWER); }
void SelectTowers(CVizOdirazaDoc* doc, CVLTView*, const std::vector<CItem*>& towers)
{
    CCityWallItem* wall = TowerWall(doc);
    RectF wallBox = wall->GetBounds(false);
    wallBox.Inflate(2, 2);
    // The wall is selected first, since its towers are chosen within it. The box is widened
    // because the wall's own may be very flat.
    doc->DocVarsGetPointer()->m_landmasses.front()->SelectChildren(wallBox, PointF(-1, -1), true);
    // The second step selects inside the wall, with a box round the towers only.
    wall->SelectChildren(Around(towers), PointF(-1, -1), true);
}
CItem* FirstTower(CVizOdirazaDoc* doc) { return TowerWall(doc)->GetFirstSelectedChild(); }

// Fills the first five members and leaves the rest null. The record type comes from the Record
// named in the panel's class, so item and panel cannot be paired with different types by mistake.
// To add a kind, give its label, type, item class and the window's getter.
#define KIND(label, type, Item, getter)                                                                         \
    KindCase { label, type, [](CPropertiesWndWx* w) { return Shown(w->getter()); }, Own<Item>,                 \
               Apply<Item, std::remove_pointer_t<decltype(std::declval<CPropertiesWndWx&>().getter())>::Record> }

// Kinds whose plain child, made by the fixture, can be selected and edited as it stands.
const KindCase kKinds[] = {
    KIND("Road", ITEM_ROAD, CRoadItem, GetRoadPanel),
    KIND("River", ITEM_RIVER, CRiverItem, GetRiverPanel),
    KIND("Railroad", ITEM_RAILROAD, CRailroadItem, GetRailroadPanel),
    KIND("TravelRoute", ITEM_TRAVEL_ROUTE, CSearouteItem, GetTravelroutePanel),
    KIND("Region", ITEM_REGION, CRegionItem, GetRegionPanel),
    KIND("Zone", ITEM_ZONE, CZoneItem, GetZonePanel),
    KIND("Boundary", ITEM_BOUNDARY, CBoundaryItem, GetBoundaryPanel),
    KIND("ContourRegion", ITEM_CONTOUR_REGION, CContourRegionItem, GetContourRegionPanel),
    KIND("Lake", ITEM_WATER, CLakeItem, GetLakePanel),
    KIND("Stream", ITEM_STREAM, CStreamItem, GetStreamPanel),
    KIND("Path", ITEM_PATH, CPathItem, GetPathPanel),
    KIND("Room", ITEM_CLOSED_AREA, CRoomItem, GetRoomPanel),
    KIND("Corridor", ITEM_CORRIDOR, CCorridorItem, GetCorridorPanel),
    KIND("Cave", ITEM_CAVE, CCaveItem, GetCavePanel),
    KIND("Pool", ITEM_POOL, CPoolItem, GetPoolPanel),
    KIND("Wall", ITEM_WALL, CWallItem, GetWallPanel),
    KIND("Structure", ITEM_STRUCTURE, CStructureItem, GetStructurePanel),
    KIND("LightSource", ITEM_LIGHT_SOURCE, CLightSourceItem, GetLightSourcePanel),
    KIND("Plot", ITEM_PLOT, CPlotItem, GetPlotPanel),
    KIND("Bridge", ITEM_BRIDGE, CBridgeItem, GetBridgePanel),
    KIND("Label", ITEM_LABEL, CLabelItem, GetLabelPanel),
    KIND("Windrose", ITEM_WINDROSE, CWindroseItem, GetWindrosePanel),
    KIND("CityWall", ITEM_CITY_WALL, CCityWallItem, GetCityWallPanel),
    KIND("Feature", ITEM_FEATURE, CFeatureItem, GetFeaturePanel),
};

// The kinds whose items are made as their tools make them.
KindCase Made(KindCase kind, std::function<CItem*(CVizOdirazaDoc*, CLandmassItem*, RectF)> make)
{
    // The case is taken by value, so the maker goes into a copy, which is returned.
    kind.make = std::move(make);
    return kind;
}
// These still use the base's list and the fixture's selection; only the making differs.
const KindCase kMadeKinds[] = {
    Made(KIND("Building", ITEM_BUILDING, CBuildingItem, GetBuildingPanel), MakeBuilding),
    Made(KIND("Stairs", ITEM_STAIRS, CStairsItem, GetStairPanel), MakeStairs),
    Made(KIND("Line", ITEM_LINE, CLineItem, GetLinePanel), MakeLine),
    Made(KIND("Shape", ITEM_SHAPE, CShapeItem, GetShapePanel), MakeShape),
    Made(KIND("Link", ITEM_LINK, CLinkItem, GetLinkPanel), MakeLink),
};

// The kinds that live outside the base's own lists, or that only clicks select.
KindCase Placed(KindCase kind, std::function<CItem*(CVizOdirazaDoc*, CLandmassItem*, RectF)> make,
                std::function<std::vector<CItem*>(CVizOdirazaDoc*)> items,
                std::function<void(CVizOdirazaDoc*, CVLTView*, const std::vector<CItem*>&)> select,
                std::function<CItem*(CVizOdirazaDoc*)> first)
{
    // Null may be passed for a step where the plain way fits; the fixture tests each of these
    // before calling it.
    kind.make = std::move(make);
    kind.items = std::move(items);
    kind.select = std::move(select);
    kind.first = std::move(first);
    return kind;
}
// Legends lie in the base's own list, so they give null for the items and the first one and bring
// only their own maker and selection.
const KindCase kPlacedKinds[] = {
    Placed(KIND("Landmass", ITEM_LANDMASS, CLandmassItem, GetLandmassPanel), MakeLand, Lands, SelectLands, FirstLand),
    Placed(KIND("Legend", ITEM_LEGEND, CLegendItem, GetLegendPanel), MakeLegend, nullptr, SelectLegends, nullptr),
    Placed(KIND("DoorWindow", ITEM_DOOR_WINDOW, CDoorWinItem, GetDoorWinPanel), MakeDoor, Doors, SelectDoors, FirstDoor),
    Placed(KIND("WallTower", ITEM_WALL_TOWER, CWallTowerItem, GetWallTowerPanel), MakeTower, Towers, SelectTowers, FirstTower),
};

// GoogleTest takes only letters, digits and underscores in such a name and wants each one once
// within a table, so the labels above have no blanks.
std::string KindName(const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); }

// Each table gets a prefix of its own, which starts the test's full name:
// Kinds/MultiSelectionEditTest, then the test and the label such as Road. A single kind can be run
// by filtering on it.
INSTANTIATE_TEST_SUITE_P(Kinds, MultiSelectionEditTest, ::testing::ValuesIn(kKinds), KindName);
INSTANTIATE_TEST_SUITE_P(Made, MultiSelectionEditTest, ::testing::ValuesIn(kMadeKinds), KindName);
INSTANTIATE_TEST_SUITE_P(Placed, MultiSelectionEditTest, ::testing::ValuesIn(kPlacedKinds), KindName);

} // namespace
