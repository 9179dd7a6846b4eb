// Seeded chains of everyday edits on the shipped sample maps, made as a user makes them: an item
// picked with a click (Ctrl adds another of its kind), a value typed, a colour or an entry picked
// in its properties panel (the same value typed again among them), arrow nudges, drags and
// handle turns with the transform tool, a node moved with the points tool, delete, copy and
// paste, group and ungroup, send to back, a label typed, a line drawn, and an Undo now and then
// with edits after it. After each step the window shows what a full re-render shows; then every
// step is undone one by one (each Undo gives back both file forms of the map before it, one Undo
// more changes nothing), redone one by one (each gives back the files after it), and the map
// saved, closed and opened again writes the same files.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <wx/choice.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include "FileBytes.h"
#include "archive/art/ShippedData.h"
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "dialogs/edit/ZoomToDlg.h"
#include "geometry/BoundingMagic.h"
#include "geometry/Utilities.h"
#include "items/annotation/FeatureItem.h"
#include "items/core/DirtyRect.h"
#include "items/art/TileImageList.h"
#include "items/overland/RiverItem.h"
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
#include "windows/PresetPaletteWnd.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace viewtest {
// tests/view/ScreenPixels.cpp
void FocusTopLevel(wxWindow* topLevel);
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kDeselect = 8029, kDelete = 8030, kSendToBack = 8059, kGroup = 8061, kUngroup = 8062;
constexpr int kFlipAcross = 8035, kFlipUpDown = 8036, kForward = 8056, kBackward = 8057, kToFront = 8058,
              kLockInPlace = 8063;
// The steps of the chains (an Undo is one of them), and those that only the widened chains take.
constexpr int kSteps = 17, kWideSteps = 15;

struct ChainCase {
    const char* name;
    const char* sample;
    ToolSubType line;   // the tool of the short line drawn
    unsigned seed;
    int steps;
    bool wide = false;   // the widened chains' steps too (as VLT_CHAIN_WIDE asks of any chain)
    bool zoomed = false;   // the view zoomed and scrolled before the first step and now and then after
};
void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

// Both file forms of the map, and the ids of its items in drawing order: two twin items (a legend
// pasted onto the one it was copied from) store the same bytes, so the order of their ids alone
// tells that one was sent behind the other, a step of its own.
struct Files {
    std::string binary, xml;
    std::vector<int> order;
    bool SameFiles(const Files& o) const { return binary == o.binary && xml == o.xml; }
    bool operator==(const Files& o) const { return SameFiles(o) && order == o.order; }
};

// The first line where two texts part, for a failure message.
std::string Parting(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const size_t from = a.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    return "\n  now:    " + a.substr(start, std::min<size_t>(160, a.size() - start)) +
           "\n  wanted: " + b.substr(start, std::min<size_t>(160, b.size() - start));
}

// A shipped sample map edited in a frame that is the program's main frame, with the edit tools.
class SampleEditing : public layersrows::TreeClicks<stale::SampleNodes>
{
protected:
    // Text typed as keys into the map window.
    void Type(const std::string& text)
    {
        for (char c : text) {
            wxKeyEvent event(wxEVT_CHAR);
            event.m_uniChar = wxChar(c);
            event.m_keyCode = c;
            event.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(event);
        }
        Settle(200);
    }
    // The landmass of the open map that holds rivers (the last such), null when none does.
    CLandmassItem* IslandWithRivers()
    {
        CLandmassItem* island = nullptr;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            if (!land->lists[ITEM_RIVER].empty())
                island = land;
        return island;
    }
    // The eye of a row of the layers window clicked, the map window given the keys again.
    void ClickEyeOf(wxTreeItemId row)
    {
        PastTheDoubleClickTime();
        ClickTreeAt(OnPartOfRow(row, wxTREE_HITTEST_ONITEMSTATEICON), false);
        PastTheDoubleClickTime();
        window->SetFocus();
        Settle(100);
    }
    // A line picked with a click on one of its nodes (every third, until one takes it, where no
    // label or feature lies over it).
    void TapNodesUntilPicked(CItem* line)
    {
        GraphicsPath* path = line->GetItemPath();
        std::vector<PointF> nodes(size_t(path->GetPointCount()));
        path->GetPathPoints(nodes.data(), INT(nodes.size()));
        for (size_t k = 0; k < nodes.size() && !line->IsSelected(); k += 3)
            Tap(nodes[k]);
    }
    // The one row the layers window shows selected (the row of the item picked on the map).
    wxTreeItemId SelectedRow()
    {
        wxArrayTreeItemIds rows;
        Tree()->GetSelections(rows);
        return rows.size() == 1 ? rows[0] : wxTreeItemId();
    }
    // The panel the properties window shows, with its core and record.
    struct Pane {
        wxWindow* window = nullptr;
        CPropPanelCore* core = nullptr;
    };
    Pane ShownPane()
    {
        Pane pane;
        CPropertiesWndWx* w = frame->m_propertiesWnd;
        wxWindow* shown = w->GetShownPanel();
        if (shown == nullptr || !shown->IsShownOnScreen())
            return pane;
        w->VisitPanels([&](auto* panel) {
            if constexpr (requires { panel->GetCore(); })
                if (static_cast<wxWindow*>(panel) == shown)
                    pane = {shown, &panel->GetCore()};
        });
        return pane;
    }
    // Where a click takes the item: a middle point of its path for a line, the middle of its box
    // otherwise.
    static PointF On(CItem* item)
    {
        if (GraphicsPath* path = item->GetItemPath(); path != nullptr && path->GetPointCount() > 1) {
            const ItemType kind = item->GetItemType();
            const bool line = kind == ITEM_RIVER || kind == ITEM_ROAD || kind == ITEM_WALL || kind == ITEM_CITY_WALL ||
                              kind == ITEM_PATH || kind == ITEM_STREAM || kind == ITEM_BRIDGE || kind == ITEM_LINE;
            if (line) {
                std::vector<PointF> points(size_t(path->GetPointCount()));
                path->GetPathPoints(points.data(), INT(points.size()));
                const size_t i = points.size() / 2;
                return PointF((points[i - 1].X + points[i].X) / 2, (points[i - 1].Y + points[i].Y) / 2);
            }
        }
        const RectF b = item->GetBounds(false);
        return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
    }
    // What the shown controls of a panel show, one line a control, in the order of the window
    // tree: texts and numbers, entries picked, boxes ticked, colours, textures, list rows.
    static void Readings(wxWindow* in, std::string& out)
    {
        for (wxWindow* w : in->GetChildren()) {
            // (a folded section hides its pane, not the controls in it)
            Readings(w, out);
            if (!w->IsShown())
                continue;
            wxString value;
            bool reads = true;
            if (dynamic_cast<wxComboCtrl*>(in) != nullptr)
                reads = false;   // the text inside a number field: read with the field
            else if (auto* text = dynamic_cast<wxTextCtrl*>(w))
                value = text->GetValue();
            else if (auto* drawn = dynamic_cast<wxOwnerDrawnComboBox*>(w))
                value = wxString::Format("%d ", drawn->GetSelection()) + drawn->GetValue();
            else if (auto* combo = dynamic_cast<wxComboBox*>(w))
                value = combo->GetValue();
            else if (auto* number = dynamic_cast<wxComboCtrl*>(w)) {
                // the number without its unit: a field shows its unit's sign after an edit, not
                // when a record is loaded
                const wxString text = number->GetValue();
                size_t end = 0;
                while (end < text.length() && (wxIsdigit(text[end]) || wxString("+-.,").Find(text[end]) != wxNOT_FOUND))
                    ++end;
                value = text.Left(end);
            }
            else if (auto* choice = dynamic_cast<wxChoice*>(w))
                value = wxString::Format("%d ", choice->GetSelection()) + choice->GetStringSelection();
            else if (auto* box = dynamic_cast<wxCheckBox*>(w))
                value = wxString::Format("%d", int(box->Get3StateValue()));
            else if (auto* radio = dynamic_cast<wxRadioButton*>(w))
                value = radio->GetValue() ? "on" : "off";
            else if (auto* toggle = dynamic_cast<wxBitmapToggleButton*>(w))
                value = toggle->GetValue() ? "pressed" : "released";
            else if (auto* colour = dynamic_cast<wxColourPickerInvalidCtrl*>(w))
                value = colour->GetColour().GetAsString(wxC2S_HTML_SYNTAX);
            else if (auto* sample = dynamic_cast<CTextureSample*>(w))
                value = wxString::Format("%d/%d%s", sample->GetCurrentCategoryIndex(), sample->GetCurrentTexture(),
                                         sample->GetAutoSize() ? " auto" : "");
            else if (auto* section = dynamic_cast<wxCollapsibleSleak*>(w))
                value = wxString::Format("%d ", int(section->GetCheckState())) + section->GetLabel();
            else if (auto* file = dynamic_cast<wxFilePickerCtrl*>(w))
                value = file->GetPath();
            else if (auto* list = dynamic_cast<wxListCtrl*>(w)) {
                for (long row = 0; row < list->GetItemCount(); ++row)
                    for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column)
                        value += list->GetItemText(row, column) + "|";
            } else if (auto* label = dynamic_cast<wxStaticText*>(w))
                value = label->GetLabel();
            else
                reads = false;
            if (reads)
                out += std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " " + std::to_string(w->GetId()) + ": " +
                       std::string((w->IsEnabled() ? "" : "(off) ")) + std::string(value.utf8_str()) + "\n";
        }
    }
    // Every item of the map (each landmass, then its items) picked alone, and what its properties
    // panel shows; nothing selected after.
    std::vector<std::string> PanelReadings()
    {
        std::vector<std::string> readings;
        std::vector<CItem*> items;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses) {
            items.push_back(land);
            land->GetAllChildrenVector(&items);
        }
        for (CItem* item : items) {
            view->ForcedDeselectAllItems(true);
            // (no click point: a landmass picks itself, not its child under the last click)
            item->SetSelected(true, PointF(0, 0), CParentItem::WithoutClickPoint(*view->GetAppData()));
            view->RefreshMultiSelectionBox();
            wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
            frame->GetEventHandler()->ProcessEvent(selection);
            Settle();
            // (an item's id is given anew on opening)
            std::string shown = "kind " + std::to_string(int(item->GetItemType())) + ", panel " +
                                std::to_string(frame->m_propertiesWnd->GetShownKind()) + "\n";
            if (wxWindow* panel = frame->m_propertiesWnd->GetShownPanel())
                Readings(panel, shown);
            readings.push_back(shown);
        }
        view->ForcedDeselectAllItems(true);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
        return readings;
    }
    // The map saved in both forms as the menu's save does, closed, and opened again from each as
    // the program opens a file: the reopened map shows what the map showed (a full re-render of
    // each), saved again it writes the bytes it was opened from, and every item's panel reads as
    // it did. The map opened from the binary form stays open.
    void ExpectReopenedAsItWas(const std::string& after)
    {
        SCOPED_TRACE("saved and opened again after " + after);
        view->ForcedDeselectAllItems(true);
        Tool(TOOL_SELECT);
        Settle();
        SettleShoreline();
        int width = 0;
        const std::vector<std::uint32_t> picture = FullRender(&width);
        const wxString forms[] = {m_folder + "/reopened.vltx", m_folder + "/reopened.vlt"};
        std::string first[2];
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(doc->OnSaveDocument(forms[i])) << forms[i].utf8_str();
            first[i] = ReadBytes(forms[i]);
        }
        const std::vector<std::string> before = PanelReadings();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(forms[i].AfterLast('/').utf8_str().data());
            wxDocManager::GetDocumentManager()->CloseDocuments(true);
            Settle();
            ShowOpened(forms[i]);
            if (HasFatalFailure())
                return;
            Check("the reopened map");
            SettleShoreline();
            int w = 0;
            const std::vector<std::uint32_t> again = FullRender(&w);
            ASSERT_EQ(w, width);
            const stale::Difference d = stale::Compare(again, picture, width);
            EXPECT_EQ(d.pixels, 0) << "the reopened map against the map before: " << d.Text();
            if (d.pixels != 0) {
                stale::MaybeSave(picture, width, "before-closing");
                stale::MaybeSave(again, width, "reopened-from-" + forms[i].AfterLast('.'));
            }
            ASSERT_TRUE(doc->OnSaveDocument(forms[i])) << forms[i].utf8_str();
            const std::string resaved = ReadBytes(forms[i]);
            if (i == 0)
                EXPECT_TRUE(resaved == first[i]) << "saved again" << Parting(resaved, first[i]);
            else
                EXPECT_TRUE(resaved == first[i]) << "saved again, " << resaved.size() << " bytes against "
                                                 << first[i].size() << ", parting at byte "
                                                 << std::distance(resaved.begin(), std::mismatch(resaved.begin(),
                                                        resaved.end(), first[i].begin(), first[i].end()).first);
            const std::vector<std::string> readings = PanelReadings();
            EXPECT_EQ(readings.size(), before.size()) << "items after reopening";
            for (size_t k = 0; k < std::min(readings.size(), before.size()); ++k)
                if (readings[k] != before[k]) {
                    ADD_FAILURE() << "the panel of the reopened map's item " << k << " ("
                                  << readings[k].substr(0, readings[k].find('\n')) << ")"
                                  << Parting(readings[k], before[k]);
                    break;
                }
        }
    }

    // A shipped sample opened as the main map, the frame in front, the map window with scroll bars
    // of their own, zoomed and scrolled when a zoom is given.
    void OpenSampleOnScreen(const char* file, double zoom = 0, wxPoint scroll = wxPoint(0, 0))
    {
        OpenSampleAsMain(file);
        if (HasFatalFailure())
            return;
        viewtest::FocusTopLevel(frame);
        ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
        if (zoom > 0) {
            view->ZoomTo(PointF(0, 0), zoom);
            view->SetScrollPosition(scroll);
        }
        PumpFor(100);
        Settle();
    }

    // The map window as the screen shows it against the screen once the whole map was drawn
    // again and the whole window painted from it: a band the window left unpainted after a
    // scroll, or a changed part painted at the wrong place for the zoom, differs.
    void CheckScreen(const std::string& step)
    {
        const std::string at = step + " at " + std::to_string(view->GetZoom() * 100) + " %, scrolled to (" +
                               std::to_string(window->GetScrollPos(wxHORIZONTAL)) + ", " +
                               std::to_string(window->GetScrollPos(wxVERTICAL)) + ")";
        // (the toolkit's overlay scroll bars fade in and out over the window's edges in their own
        // time: scroll bars with room of their own stay put; a window that has them already is
        // left as it is, a reopened map's window lays itself out again)
        ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
        PumpFor(100);
        Settle();
        const wxImage shown = MapOnScreen();
        ASSERT_TRUE(shown.IsOk()) << at << ": the map window on the screen";
        FullRender();
        window->Refresh(false);
        window->Update();
        const wxImage fresh = MapOnScreen();
        ASSERT_TRUE(fresh.IsOk() && fresh.GetSize() == shown.GetSize()) << at << ": the map window drawn afresh";
        const std::vector<std::uint32_t> a = stale::Pixels(shown), b = stale::Pixels(fresh);
        const stale::Difference d = stale::CompareNear(a, b, shown.GetWidth());
        EXPECT_EQ(d.pixels, 0) << at << ", on the screen: " << d.Text();
        if (d.pixels != 0) {
            wxString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            name.Replace("/", "-");
            stale::MaybeSave(a, shown.GetWidth(), name + "-screen");
            stale::MaybeSave(b, shown.GetWidth(), name + "-screen-fresh");
        }
    }
};

class SampleEditChains : public SampleEditing, public ::testing::WithParamInterface<ChainCase>
{
protected:
    Files Now()
    {
        Files files{Bytes(), Saved(m_folder + "/now.vltx"), {}};
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses) {
            std::vector<CItem*> items{land};
            for (size_t i = 0; i < items.size(); ++i)
                items[i]->GetAllChildrenVector(&items);
            for (CItem* item : items)
                files.order.push_back(item->GetItemID());
        }
        return files;
    }
    std::string Differs(const Files& now, const Files& wanted)
    {
        if (now == wanted)
            return "";
        if (now.SameFiles(wanted))
            return " (the items' drawing order alone differs)";
        return now.xml == wanted.xml ? std::string(" (the binary form alone differs)") : Parting(now.xml, wanted.xml);
    }

    unsigned Rand(unsigned range) { return range == 0 ? 0 : unsigned(random() % range); }
    // The part of the map the window shows, less a margin of 12 window pixels (unzoomed, one map
    // pixel to a window pixel from the corner).
    RectF Shown()
    {
        const wxSize size = window->GetClientSize();
        if (!zoomMode)
            return RectF(12, 12, float(std::min(size.x, view->GetMapSize().x)) - 24,
                         float(std::min(size.y, view->GetMapSize().y)) - 24);
        const double z = view->GetZoom();
        const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
        const wxSize map = view->GetMapSize();
        const float margin = float(12 / z);
        const float left = std::max(0.0f, origin.X) + margin, top = std::max(0.0f, origin.Y) + margin;
        const float right = std::min(float(map.x), float(origin.X + size.x / z)) - margin;
        const float bottom = std::min(float(map.y), float(origin.Y + size.y / z)) - margin;
        return RectF(left, top, right - left, bottom - top);
    }
    // A click on a random item in sight with the select tool (Ctrl held: added to the selection);
    // whether anything is selected after.
    bool PickSomething(bool add)
    {
        Tool(TOOL_SELECT);
        const RectF shown = Shown();
        std::vector<CItem*> items;
        for (CItem* item : AllItems())
            if (shown.Contains(On(item)) && (!add || selectedKind == ITEM_NONE || item->GetItemType() == selectedKind))
                items.push_back(item);
        // (no item in sight: nothing is clicked, and a run of panel edits on the selection goes on)
        if (items.empty())
            return view->IsItemSelected();
        clicked = true;
        CItem* item = items[Rand(unsigned(items.size()))];
        const PointF at = On(item);
        Mouse(wxEVT_MOTION, at, false, false, add);
        Mouse(wxEVT_LEFT_DOWN, at, true, false, add);
        Mouse(wxEVT_LEFT_UP, at, false, false, add);
        Settle(300);
        if (CItem* first = view->GetFirstSelectedItem())
            selectedKind = first->GetItemType();
        if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
            std::fprintf(stderr, "  clicked (%.1f, %.1f) on kind %d: %zu selected, first kind %d\n", at.X, at.Y,
                         int(item->GetItemType()), view->GetVectorSelectedIDs().size(), int(selectedKind));
        return view->IsItemSelected();
    }

    // A control the user can reach: enabled (in a section that may be folded: opening it changes
    // nothing).
    static bool Usable(wxWindow* control) { return control != nullptr && control->IsEnabled(); }
    // A value typed into a shown number field of the pane (the typed text sent as a press
    // elsewhere sends it); same types the value the field shows again. What was done, empty for
    // nothing. A shown value that is the stored one rounded (a scale of 117.1875% shows 117.19)
    // is another value when typed: shownRounded is then set.
    std::string TypeNumber(bool same)
    {
        shownRounded = false;
        const Pane pane = ShownPane();
        if (pane.core == nullptr)
            return Log("no pane");
        std::vector<PanelNumberField*> fields;
        for (PanelNumberField& f : pane.core->numbers)
            if (Usable(f.control) && f.flagged())
                fields.push_back(&f);
        if (fields.empty())
            return Log("no number field");
        PanelNumberField& field = *fields[Rand(unsigned(fields.size()))];
        const double now = field.value();
        double value = now;
        if (!same) {
            const double step = std::max(1.0, std::round((field.max - field.min) / 20));
            value = now + (Rand(2) == 0 ? step : -step);
            if (value > field.max || value < field.min)
                value = now + (value > field.max ? -step : step);
            value = std::clamp(value, field.min, field.max);
        }
        const wxString text = field.read == NumberRead::Integer ? wxString::Format("%d", int(std::lround(value)))
                                                                : wxString::Format("%.2f", value);
        // a value the field shows rounded (a scale a handle left at 142.1875%, shown 142.19%):
        // its text typed again is a new value, an edit like any other
        double typed = 0;
        text.ToCDouble(&typed);
        shownRounded = same && std::abs(typed - now) > field.typingTolerance;
        same = same && !shownRounded;
        field.control->SetFocus();
        field.control->SetValue(text);
        pane.core->SendWaiting();
        Settle(300);
        window->SetFocus();
        Settle(100);
        return std::string(same ? "the same " : shownRounded ? "the shown " : "") + "value " +
               std::string(text.utf8_str()) + " typed into field " +
               std::to_string(field.control->GetId());
    }
    std::string PickColour()
    {
        const Pane pane = ShownPane();
        if (pane.core == nullptr)
            return "";
        std::vector<PanelColourField*> fields;
        for (PanelColourField& f : pane.core->colours)
            if (Usable(f.control))
                fields.push_back(&f);
        if (fields.empty())
            return "";
        PanelColourField& field = *fields[Rand(unsigned(fields.size()))];
        const wxColour picked(Rand(256), Rand(256), Rand(256));
        field.control->SetColour(picked);
        wxColourPickerEvent event(field.control, field.control->GetId(), picked);
        field.control->GetEventHandler()->ProcessEvent(event);
        pane.core->SendWaiting();
        Settle(300);
        return "colour " + std::string(picked.GetAsString(wxC2S_HTML_SYNTAX).utf8_str()) + " picked with button " +
               std::to_string(field.control->GetId());
    }
    std::string PickEntry()
    {
        const Pane pane = ShownPane();
        if (pane.core == nullptr)
            return "";
        std::vector<PanelChoiceField*> fields;
        for (PanelChoiceField& f : pane.core->choices)
            if (Usable(f.window) && f.control->GetCount() > 1)
                fields.push_back(&f);
        if (fields.empty())
            return "";
        PanelChoiceField& field = *fields[Rand(unsigned(fields.size()))];
        const int count = int(field.control->GetCount());
        int entry = int(Rand(unsigned(count)));
        if (auto* choice = dynamic_cast<wxChoice*>(field.window)) {
            if (entry == choice->GetSelection())
                entry = (entry + 1) % count;
            choice->SetSelection(entry);
            wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
            event.SetEventObject(choice);
            event.SetInt(entry);
            choice->GetEventHandler()->ProcessEvent(event);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(field.window)) {
            if (entry == combo->GetSelection())
                entry = (entry + 1) % count;
            combo->SetSelection(entry);
            wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
            event.SetEventObject(combo);
            event.SetInt(entry);
            combo->GetEventHandler()->ProcessEvent(event);
        } else {
            return "";
        }
        pane.core->SendWaiting();
        Settle(300);
        return "entry " + std::to_string(entry) + " picked in list " + std::to_string(field.window->GetId());
    }

    std::string Log(const char* why)
    {
        if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
            std::fprintf(stderr, "  %s\n", why);
        return "";
    }
    CItem* OneSelected()
    {
        const std::vector<int> ids = view->GetVectorSelectedIDs();
        return ids.size() == 1 ? view->GetFirstSelectedItem() : nullptr;
    }
    // One item picked, and picked again with the points tool when its path has at least that many
    // points; its points then, else none.
    std::vector<PointF> PickedWithPointsTool(int least)
    {
        if (!PickSomething(false) || OneSelected() == nullptr)
            return {};
        CItem* item = OneSelected();
        GraphicsPath* path = item->GetItemPath();
        if (path == nullptr || path->GetPointCount() < least)
            return {};
        Tool(TOOL_POINTS_EDIT);
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        Tap(On(item));
        if (!item->IsSelected())
            return {};
        path = item->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return points;
    }
    // One step of the chain, drawn from the seed; what it was (empty when nothing was done).
    std::string Edit(int what)
    {
        const RectF shown = Shown();
        switch (what) {
        case 0: case 1: case 2: case 3: {
            if (Rand(3) != 0 || !view->IsItemSelected())
                if (!PickSomething(false))
                    return "";
            if (what == 0)
                return TypeNumber(false);
            if (what == 1)
                return PickColour();
            if (what == 2)
                return PickEntry();
            return TypeNumber(true);
        }
        case 4: {
            // two of a kind picked, then two values changed for both
            if (!PickSomething(false) || !PickSomething(true) || view->GetVectorSelectedIDs().size() < 2)
                return "";
            // (a second number could take the first back: the run would then end as it began, yet
            // be a step of its own)
            const std::string first = TypeNumber(false);
            std::string second = PickColour();
            if (second.empty())
                second = PickEntry();
            if (first.empty() && second.empty())
                return "";
            return "on " + std::to_string(view->GetVectorSelectedIDs().size()) + " items: " + first + ", " + second;
        }
        case 5: {
            if (!PickSomething(false))
                return "";
            Tool(TOOL_TRANSFORM);
            static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int arrow = arrows[Rand(4)];
            window->SetFocus();
            const int presses = 1 + int(Rand(3));
            for (int i = 0; i < presses; ++i)
                Key(wxEVT_KEY_DOWN, arrow);
            Key(wxEVT_KEY_UP, arrow);
            Settle(300);
            return "nudged " + std::to_string(presses) + " times by key " + std::to_string(arrow);
        }
        case 6: {
            if (!PickSomething(false))
                return "";
            CItem* item = view->GetFirstSelectedItem();
            Tool(TOOL_TRANSFORM);
            const PointF from = On(item);
            PointF to(from.X + float(int(Rand(60)) - 30), from.Y + float(int(Rand(60)) - 30));
            if (zoomMode) {
                // (dragged within the window: past its edge the drag would go on off the map shown)
                to.X = std::clamp(to.X, shown.X, shown.X + shown.Width);
                to.Y = std::clamp(to.Y, shown.Y, shown.Y + shown.Height);
            }
            DragThrough({from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2), to});
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "  drag (%.1f, %.1f) - (%.1f, %.1f)\n", from.X, from.Y, to.X, to.Y);
            return "dragged by (" + std::to_string(int(to.X - from.X)) + ", " + std::to_string(int(to.Y - from.Y)) + ")";
        }
        case 7: {
            if (!PickSomething(false) || OneSelected() == nullptr)
                return "";
            CItem* item = OneSelected();
            Tool(TOOL_TRANSFORM);
            if (Rand(2) == 0) {
                const double degrees = 15 + Rand(40);
                TurnByHandle(item, degrees);
                return "turned by " + std::to_string(int(degrees)) + " degrees";
            }
            const PointF corner =
                item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, item->GetRotationAngle());
            const float d = float(8 + Rand(20));
            DragThrough({corner, PointF(corner.X + d / 2, corner.Y + d / 3), PointF(corner.X + d, corner.Y + d / 2)});
            return "scaled by its corner handle";
        }
        case 8: {
            const std::vector<PointF> points = PickedWithPointsTool(3);
            if (points.empty())
                return "";
            const PointF p = points[1 + Rand(unsigned(points.size() - 2))];
            if (!shown.Contains(p))
                return "";
            view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
            DragThrough({p, PointF(p.X + 4, p.Y + 3), PointF(p.X + 9, p.Y + 7)});
            return "a node moved with the points tool";
        }
        case 9:
            if (!PickSomething(false))
                return "";
            Step(kDelete);
            return "deleted";
        case 10: {
            if (!PickSomething(false))
                return "";
            Step(wxID_COPY);
            Step(wxID_PASTE);
            return "copied and pasted";
        }
        case 11: {
            if (!PickSomething(false) || !PickSomething(true))
                return "";
            if (view->GetVectorSelectedIDs().size() >= 2) {
                Step(kGroup);
                return "grouped";
            }
            Step(kUngroup);
            return "ungroup asked of one item";
        }
        case 12:
            if (!PickSomething(false))
                return "";
            Step(kSendToBack);
            return "sent to back";
        case 13: {
            view->ForcedDeselectAllItems(true);
            frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
            Settle(200);
            window->SetFocus();
            const PointF at(shown.X + float(Rand(unsigned(shown.Width - 120))),
                            shown.Y + float(Rand(unsigned(shown.Height - 40))));
            Tap(at);
            static const char* names[] = {"Old Ford", "Marsh", "Well"};
            const char* name = names[Rand(3)];
            Type(name);
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "  label at (%.1f, %.1f)\n", at.X, at.Y);
            Tool(TOOL_SELECT);
            return std::string("label \"") + name + "\" typed";
        }
        default: {
            view->ForcedDeselectAllItems(true);
            frame->ToolSelection(GetParam().line, TOOL_TYPE_CREATE, true, false);
            Settle(200);
            WithPen(GetParam().line, PEN_LINE);
            const PointF from(shown.X + float(Rand(unsigned(shown.Width - 120))),
                              shown.Y + float(Rand(unsigned(shown.Height - 120))));
            const PointF to(from.X + 40 + float(Rand(70)), from.Y + float(Rand(90)));
            ClickPath(from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2 - 6), to);
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "  line (%.1f, %.1f) - (%.1f, %.1f)\n", from.X, from.Y, to.X, to.Y);
            Tool(TOOL_SELECT);
            return "a line drawn";
        }
        }
    }
    // The closed shapes a map of the sample's kind is drawn with (its line tool tells the kind).
    std::vector<ToolSubType> ShapeTools() const
    {
        switch (GetParam().line) {
        case TOOL_CITY_WALL: return {TOOL_BUILDING, TOOL_PLOT};
        case TOOL_WALL: return {TOOL_ROOM, TOOL_CAVE, TOOL_POOL};
        default: return {TOOL_LANDMASS, TOOL_LAKE, TOOL_REGION};
        }
    }
    // A click with the select tool on a random shown item in sight that fits; whether the click
    // left one item of the kind it clicked selected.
    bool PickOf(const std::function<bool(CItem*)>& fits)
    {
        Tool(TOOL_SELECT);
        const RectF shown = Shown();
        std::vector<CItem*> items;
        for (CItem* item : AllItems())
            if (item->GetVisibility() && shown.Contains(On(item)) && fits(item))
                items.push_back(item);
        if (items.empty())
            return false;
        clicked = true;
        CItem* item = items[Rand(unsigned(items.size()))];
        const ItemType kind = item->GetItemType();
        Tap(On(item));
        if (CItem* first = view->GetFirstSelectedItem())
            selectedKind = first->GetItemType();
        return OneSelected() != nullptr && OneSelected()->GetItemType() == kind;
    }
    static bool IsLabel(CItem* item) { return item->GetItemType() == ITEM_LABEL; }
    // The rows below the node whose eye shows them hidden.
    void HiddenRows(wxTreeItemId node, std::vector<wxTreeItemId>& out)
    {
        CCustomTreeCtrl* tree = Tree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c)) {
            if (tree->GetItemState(c) == 0)
                out.push_back(c);
            HiddenRows(c, out);
        }
    }
    // A state the step passes on its way that is an undo step of its own (the cut of a cut and
    // paste): kept in the history as a step.
    void Midway(const std::string& done)
    {
        const Files now = Now();
        if (now == history.back())
            return;
        history.push_back(now);
        names.push_back(stepAt + done);
        undone.clear();
        undoneNames.clear();
        CheckPicture(stepAt + done);
    }
    // One of the steps only the widened chains take, drawn from the seed; what it was (empty when
    // nothing was done).
    std::string WideEdit(int what)
    {
        const RectF shown = Shown();
        CCustomTreeCtrl* tree = Tree();
        switch (what) {
        case 18: {
            if (!PickSomething(false))
                return "";
            Step(wxID_CUT);
            Midway("cut");
            Step(wxID_PASTE);
            return "cut and pasted";
        }
        case 19: {
            if (!PickSomething(false))
                return "";
            static const int orders[] = {kToFront, kForward, kBackward};
            static const char* said[] = {"brought to front", "brought forward", "sent backward"};
            const unsigned k = Rand(3);
            Step(orders[k]);
            return said[k];
        }
        case 20:
            if (!PickOf([](CItem* item) { return item->IsPartOfGroup(); }))
                return "";
            Step(kUngroup);
            return "a group ungrouped";
        case 21: {
            // an eye of the layers window clicked: a hidden row's to show it again, or the row of
            // an item picked on the map (or of its kind's branch, the layer it lies in) to hide it
            std::vector<wxTreeItemId> hidden;
            const wxTreeItemId canvas = layersrows::Row(tree, {"Canvas"});
            if (!canvas.IsOk())
                return Log("no canvas row");
            HiddenRows(canvas, hidden);
            wxTreeItemId row;
            std::string done;
            if (!hidden.empty() && Rand(2) == 0) {
                row = hidden[Rand(unsigned(hidden.size()))];
                done = "shown again by its eye";
            } else {
                if (!PickSomething(false))
                    return "";
                row = SelectedRow();
                done = "hidden by its eye";
                // now and then the whole layer the item's row lies in (its kind's branch)
                if (row.IsOk() && Rand(3) == 0 && tree->GetItemParent(row) != canvas)
                    row = tree->GetItemParent(row);
            }
            if (!row.IsOk())
                return Log("no row");
            done = "\"" + std::string(tree->GetItemText(row).utf8_str()) + "\" " + done;
            ClickEyeOf(row);
            return done;
        }
        case 22:
            if (!PickSomething(false))
                return "";
            Step(kLockInPlace);
            return "locked in place (or let go)";
        case 23: {
            // the picked item's row dragged onto the row above or below it in the layers window
            if (!PickSomething(false) || OneSelected() == nullptr)
                return "";
            const wxTreeItemId row = SelectedRow();
            if (!row.IsOk())
                return Log("no row");
            const bool up = Rand(2) == 0;
            const wxTreeItemId other = up ? tree->GetPrevSibling(row) : tree->GetNextSibling(row);
            if (!other.IsOk())
                return "";
            const std::string name = std::string(tree->GetItemText(row).utf8_str());
            // (each row is scrolled into sight as its point is taken: the first point is taken
            // again once the second row is in sight, and a pair the window cannot show at once is
            // not dragged)
            const wxPoint to = OnPartOfRow(other, wxTREE_HITTEST_ONITEMLABEL);
            const wxPoint from = OnPartOfRow(row, wxTREE_HITTEST_ONITEMLABEL);
            if (OnPartOfRow(other, wxTREE_HITTEST_ONITEMLABEL) != to)
                return Log("the two rows not in sight at once");
            PastTheDoubleClickTime();
            DragBetween(from, to);
            PastTheDoubleClickTime();
            window->SetFocus();
            Settle(100);
            return "row \"" + name + "\" dragged onto the row " + (up ? "above" : "below");
        }
        case 24: {
            view->ForcedDeselectAllItems(true);
            const std::vector<ToolSubType> tools = ShapeTools();
            const ToolSubType tool = tools[Rand(unsigned(tools.size()))];
            Use(tool, PEN_LINE);
            const float x = shown.X + float(Rand(unsigned(shown.Width - 160)));
            const float y = shown.Y + float(Rand(unsigned(shown.Height - 160)));
            const float w = 50 + float(Rand(90)), h = 40 + float(Rand(90));
            const float slant = float(Rand(12));
            const PointF corners[] = {PointF(x, y), PointF(x + w, y + slant), PointF(x + w - slant, y + h),
                                      PointF(x + slant, y + h - slant)};
            for (size_t i = 0; i < std::size(corners); ++i) {
                if (i > 0)
                    Mouse(wxEVT_MOTION, PointF((corners[i - 1].X + corners[i].X) / 2, (corners[i - 1].Y + corners[i].Y) / 2), false);
                Tap(corners[i]);
            }
            Finish(corners[3]);
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "  shape (%.1f, %.1f) %.0f x %.0f\n", x, y, w, h);
            Tool(TOOL_SELECT);
            return "a shape drawn with tool " + std::to_string(int(tool));
        }
        case 25: {
            // a toggle of the label's panel (bold, italic, underline, an alignment) pressed
            if (!PickOf(IsLabel))
                return "";
            const Pane pane = ShownPane();
            if (pane.core == nullptr)
                return Log("no pane");
            std::vector<wxBitmapToggleButton*> toggles;
            const std::function<void(wxWindow*)> find = [&](wxWindow* in) {
                for (wxWindow* w : in->GetChildren()) {
                    if (auto* toggle = dynamic_cast<wxBitmapToggleButton*>(w); toggle != nullptr && toggle->IsShown() && Usable(toggle))
                        toggles.push_back(toggle);
                    find(w);
                }
            };
            find(pane.window);
            if (toggles.empty())
                return Log("no toggle");
            wxBitmapToggleButton* toggle = toggles[Rand(unsigned(toggles.size()))];
            const bool pressed = !toggle->GetValue();
            toggle->SetValue(pressed);
            wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
            event.SetEventObject(toggle);
            event.SetInt(pressed ? 1 : 0);
            toggle->GetEventHandler()->ProcessEvent(event);
            pane.core->SendWaiting();
            Settle(300);
            return "toggle " + std::to_string(toggle->GetId()) + (pressed ? " pressed" : " released") + " in the label's panel";
        }
        case 26: {
            // a label opened with the label tool and typed on (or a letter taken off its end)
            if (!PickOf(IsLabel))
                return "";
            const PointF at = On(OneSelected());
            view->ForcedDeselectAllItems(true);
            frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
            Settle(200);
            window->SetFocus();
            Tap(at);
            static const char* typed[] = {" Hill", "s", "\b"};
            const unsigned k = Rand(3);
            Type(typed[k]);
            Tool(TOOL_SELECT);
            return std::string("a label's text edited: ") + (k == 2 ? "its last letter taken off" : std::string("\"") + typed[k] + "\" typed on");
        }
        case 27: {
            if (!PickSomething(false))
                return "";
            const bool across = Rand(2) == 0;
            Step(across ? kFlipAcross : kFlipUpDown);
            return across ? "flipped across" : "flipped up and down";
        }
        case 28: {
            Tool(TOOL_SELECT);
            Step(wxID_SELECTALL);
            Tool(TOOL_TRANSFORM);
            static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int arrow = arrows[Rand(4)];
            window->SetFocus();
            Key(wxEVT_KEY_DOWN, arrow);
            Key(wxEVT_KEY_UP, arrow);
            Settle(300);
            return "all selected (" + std::to_string(view->GetVectorSelectedIDs().size()) + " items) and nudged by key " +
                   std::to_string(arrow);
        }
        case 30: {
            // a feature placed with the feature tool, the one its palette holds chosen
            view->ForcedDeselectAllItems(true);
            Use(TOOL_FEATURE, kDefaults);
            window->SetFocus();
            const PointF at(shown.X + 40 + float(Rand(unsigned(shown.Width - 80))),
                            shown.Y + 40 + float(Rand(unsigned(shown.Height - 80))));
            Mouse(wxEVT_MOTION, PointF(at.X - 5, at.Y - 5), false);
            Tap(at);
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "  feature at (%.1f, %.1f)\n", at.X, at.Y);
            Tool(TOOL_SELECT);
            return "a feature placed";
        }
        case 31: {
            // a preset of the presets palette clicked while an item is picked (Apply ticked)
            if (!PickSomething(false))
                return "";
            CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
            auto* list = dynamic_cast<wxListCtrl*>(wxWindow::FindWindowById(CPresetPaletteWnd::kPresetListId, palette));
            auto* apply = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(CPresetPaletteWnd::kApplyCheckId, palette));
            if (list == nullptr || apply == nullptr || !list->IsShownOnScreen() || list->GetItemCount() == 0)
                return Log("no preset in sight");
            if (!apply->GetValue())
                ClickTreeAt(apply->ClientToScreen(wxPoint(8, apply->GetClientSize().y / 2)), false);
            const long row = long(Rand(unsigned(list->GetItemCount())));
            wxRect rect;
            if (!list->GetItemRect(row, rect, wxLIST_RECT_ICON))
                return Log("no preset's place");
            list->EnsureVisible(row);
            Settle(100);
            list->GetItemRect(row, rect, wxLIST_RECT_ICON);
            const std::string name = std::string(list->GetItemText(row).utf8_str());
            PastTheDoubleClickTime();
            ClickTreeAt(list->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)), false);
            PastTheDoubleClickTime();
            window->SetFocus();
            Settle(300);
            return "preset \"" + name + "\" applied from the palette";
        }
        default: {
            // a node deleted, or one inserted between two, with the points tool
            const std::vector<PointF> points = PickedWithPointsTool(4);
            if (points.empty())
                return "";
            if (Rand(2) == 0) {
                const PointF p = points[1 + Rand(unsigned(points.size() - 2))];
                if (!shown.Contains(p))
                    return "";
                view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_DELETE_NODE;
                Tap(p);
                return "a node deleted with the points tool";
            }
            const size_t i = Rand(unsigned(points.size() - 1));
            const PointF p((points[i].X + points[i + 1].X) / 2, (points[i].Y + points[i + 1].Y) / 2);
            if (!shown.Contains(p))
                return "";
            view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_ADD_NODE;
            Tap(p);
            return "a node inserted with the points tool";
        }
        }
    }
    void CheckPicture(const std::string& step)
    {
        if (zoomMode)
            CheckScreen(step);
        const stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
    }
    // The zoom mode's own draws, apart from the chain's: the chain's steps stay those of its seed.
    unsigned ViewRand(unsigned range) { return range == 0 ? 0 : unsigned(viewRandom() % range); }
    // A map point in the window, to put the pointer on.
    PointF SomewhereShown()
    {
        const RectF shown = Shown();
        return PointF(shown.X + float(ViewRand(1000)) / 1000 * shown.Width,
                      shown.Y + float(ViewRand(1000)) / 1000 * shown.Height);
    }
    // A turn of the wheel over the map window, the keys given held.
    void Wheel(PointF over, int notches, bool control, bool shift)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetPosition(window->ScreenToClient(OnScreen(over)));
        event.m_wheelRotation = 120 * notches;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        Settle(200);
    }
    // A scroll bar used: a line or a page either way, to an end, or its thumb dragged.
    std::string ScrollBar()
    {
        const int orientation = ViewRand(2) == 0 ? wxHORIZONTAL : wxVERTICAL;
        const std::string bar = orientation == wxHORIZONTAL ? "the horizontal scroll bar" : "the vertical scroll bar";
        const int range = window->GetScrollRange(orientation) - window->GetScrollThumb(orientation);
        const unsigned how = ViewRand(4);
        const auto send = [&](wxEventType type, int position) {
            wxScrollWinEvent event(type, position, orientation);
            event.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(event);
            Settle(100);
        };
        if (how == 0) {
            const bool up = ViewRand(2) == 0;
            const int lines = 1 + int(ViewRand(4));
            for (int i = 0; i < lines; ++i)
                send(up ? wxEVT_SCROLLWIN_LINEUP : wxEVT_SCROLLWIN_LINEDOWN, 0);
            return bar + ": " + std::to_string(lines) + " lines " + (up ? "back" : "on");
        }
        if (how == 1) {
            const bool up = ViewRand(2) == 0;
            send(up ? wxEVT_SCROLLWIN_PAGEUP : wxEVT_SCROLLWIN_PAGEDOWN, 0);
            return bar + ": a page " + (up ? "back" : "on");
        }
        if (how == 2) {
            const bool top = ViewRand(2) == 0;
            send(top ? wxEVT_SCROLLWIN_TOP : wxEVT_SCROLLWIN_BOTTOM, 0);
            return bar + (top ? ": to its start" : ": to its end");
        }
        // the thumb dragged through two places to an odd one
        const int to = range > 0 ? int(ViewRand(unsigned(range) + 1)) : 0;
        const int from = window->GetScrollPos(orientation);
        send(wxEVT_SCROLLWIN_THUMBTRACK, (from + to) / 2);
        send(wxEVT_SCROLLWIN_THUMBTRACK, to);
        send(wxEVT_SCROLLWIN_THUMBRELEASE, to);
        return bar + "'s thumb dragged to " + std::to_string(to);
    }
    // The Zoom To dialog, and the wheel or a scroll bar, are asked for with these kinds.
    static constexpr unsigned kZoomToKind = 2, kScrollKind = 9;
    // The view zoomed or scrolled as a user does it: the View menu's zoom commands (or their
    // keys), the Zoom To dialog, Ctrl and the wheel over the map, the wheel, the scroll bars.
    // Zooms stay within 25 % and 400 %, where the window holds a few items and a line's length.
    // What was done.
    std::string MoveView(unsigned kind)
    {
        constexpr int kZoomIn = 8097, kZoomOut = 8098, kZoomToDialog = 8099, kActualPixels = 8100, kFit = 8101;
        const double z = view->GetZoom();
        const bool deeper = z < 3.99, wider = z > 0.251;
        switch (kind) {
        case 0:
            Menu(deeper ? kZoomIn : kZoomOut);
            return deeper ? "View > Zoom In" : "View > Zoom Out";
        case 1:
            Menu(wider ? kZoomOut : kZoomIn);
            return wider ? "View > Zoom Out" : "View > Zoom In";
        case 2: case 3: case 4: {
            static const char* percents[] = {"25", "50", "150", "200", "400", "33", "67", "117", "37", "333", "85"};
            const char* percent = percents[ViewRand(std::size(percents))];
            DialogScript answer([&](wxDialog* dialog) {
                auto* zoom = dynamic_cast<CZoomToDlg*>(dialog);
                if (zoom == nullptr)
                    return int(wxID_CANCEL);
                zoom->GetCombo()->SetValue(percent);
                return int(wxID_OK);
            });
            Menu(kZoomToDialog);
            return std::string("View > Zoom to... ") + percent + " %";
        }
        case 5: {
            // from the View menu, or with Ctrl and the keypad's 1 or 0 over the map window
            const unsigned how = ViewRand(4);
            const bool actual = how % 2 == 0;
            if (how < 2) {
                Menu(actual ? kActualPixels : kFit);
            } else {
                window->SetFocus();
                for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
                    wxKeyEvent key(type);
                    key.m_keyCode = actual ? WXK_NUMPAD1 : WXK_NUMPAD0;
                    key.SetControlDown(true);
                    key.SetEventObject(window);
                    window->GetEventHandler()->ProcessEvent(key);
                }
                PumpFor(100);
                Settle();
            }
            return std::string(how < 2 ? "View > " : "Ctrl and the keypad's ") + (actual ? "Actual Pixels" : "Fit To Screen") +
                   (z == view->GetZoom() ? " (no change)" : "");
        }
        case 6: {
            const PointF over = SomewhereShown();
            const bool in = ViewRand(2) == 0 ? deeper : !wider;
            Wheel(over, in ? 1 : -1, true, false);
            return "Ctrl and the wheel " + std::string(in ? "in" : "out") + " over (" + std::to_string(int(over.X)) +
                   ", " + std::to_string(int(over.Y)) + ")";
        }
        case 7: {
            const int notches = (1 + int(ViewRand(5))) * (ViewRand(2) == 0 ? 1 : -1);
            const bool sideways = ViewRand(3) == 0;
            Wheel(SomewhereShown(), notches, sideways, sideways);
            return std::string(sideways ? "Ctrl, Shift and " : "") + "the wheel by " + std::to_string(notches) + " notches";
        }
        default:
            return ScrollBar();
        }
    }
    // In zoom mode: the view moved as a user moves it, then the screen and the back buffer
    // checked.
    void MaybeMoveView(int step)
    {
        if (!zoomMode || (step >= 0 && ViewRand(3) != 0))
            return;
        // (before the first step: a zoom picked in the dialog, then the map scrolled)
        const int moves = step < 0 ? 2 : 1 + int(ViewRand(3));
        for (int i = 0; i < moves && !HasFatalFailure(); ++i) {
            const std::string done =
                MoveView(step >= 0 ? ViewRand(kScrollKind + 1) : i == 0 ? kZoomToKind : kScrollKind);
            PumpFor(100);
            Settle();
            const std::string at = (step < 0 ? std::string("before the first step") : "after step " + std::to_string(step)) +
                                   ": " + done;
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "%s, now %.3f at (%d, %d)\n", at.c_str(), view->GetZoom(),
                             window->GetScrollPos(wxHORIZONTAL), window->GetScrollPos(wxVERTICAL));
            CheckPicture(at);
        }
    }

    // Whether the Edit menu offers the command now (Undo and Redo only while there is a step to
    // take back or give again: a disabled entry ignores its key too).
    bool Offered(int id)
    {
        frame->DoMenuUpdates();
        wxMenuItem* entry = frame->GetMenuBar()->FindItem(id);
        return entry != nullptr && entry->IsEnabled();
    }
    // The map saved, closed and opened again: the chain goes on with a history begun anew.
    void Reopen(const std::string& after)
    {
        ExpectReopenedAsItWas(after);
        if (zoomMode) {
            ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
            PumpFor(100);
            Settle();
        }
        history = {Now()};
        names = {"reopened"};
        undone.clear();
        undoneNames.clear();
        runIds.clear();
        selectedKind = ITEM_NONE;
    }
    // The sample opened and the chain of the case's seed run on it (VLT_CHAIN_SEED and
    // VLT_CHAIN_STEPS run another chain, VLT_CHAIN_ZOOM runs it with the view zoomed and
    // scrolled, VLT_CHAIN_LOG tells its steps); with reopenEvery, the map is also saved, closed
    // and opened again after every that many steps and after the last.
    void RunChain(int reopenEvery = 0)
    {
        const ChainCase& c = GetParam();
        const bool wide = c.wide || wxGetEnv("VLT_CHAIN_WIDE", nullptr);
        // (the widened chains apply presets: the data folder holds the shipped themes, as the
        // program's first start leaves it)
        if (wide) {
            ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
        }
        OpenSampleAsMain(c.sample);
        if (HasFatalFailure())
            return;
        wxString seedText;
        unsigned long seed = c.seed;
        if (wxGetEnv("VLT_CHAIN_SEED", &seedText))
            seedText.ToULong(&seed);
        random.seed(unsigned(seed));
        long steps = c.steps;
        if (wxGetEnv("VLT_CHAIN_STEPS", &seedText))
            seedText.ToLong(&steps);
        zoomMode = c.zoomed || wxGetEnv("VLT_CHAIN_ZOOM", nullptr);
        viewRandom.seed(unsigned(seed) ^ 0x9E3779B9u);
        if (zoomMode) {
            viewtest::FocusTopLevel(frame);
            ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
            PumpFor(100);
            Settle();
            MaybeMoveView(-1);
        }
        history = {Now()};
        names = {"opened"};
        undone.clear();
        undoneNames.clear();
        for (int step = 0; step < int(steps) && !HasFatalFailure(); ++step) {
            if (step > 0)
                MaybeMoveView(step - 1);
            if (reopenEvery > 0 && step > 0 && step % reopenEvery == 0) {
                Reopen("step " + std::to_string(step - 1));
                if (HasFatalFailure())
                    return;
            }
            const int what = int(Rand(wide ? kSteps + kWideSteps : kSteps));
            const std::string at = "step " + std::to_string(step) + ": ";
            stepAt = at;
            if (what == 16) {
                // an Undo in the chain: the edits after it drop the steps it undid (an Undo not
                // offered does nothing, and a run of panel edits goes on through it)
                const bool past = history.size() == 1;
                const bool offered = Offered(kUndo);
                if (offered)
                    runIds.clear();
                if (offered)
                    Step(kUndo);
                else
                    EXPECT_TRUE(past) << at << "Undo not offered, with \"" << names.back() << "\" to take back";
                if (wxGetEnv("VLT_CHAIN_LOG", nullptr) && !offered)
                    std::fprintf(stderr, "%sUndo not offered\n", at.c_str());
                if (!past && offered) {
                    undone.push_back(history.back());
                    undoneNames.push_back(names.back());
                    history.pop_back();
                    names.pop_back();
                }
                const Files now = Now();
                EXPECT_TRUE(now == history.back())
                    << at << "Undo" << (past ? " past the first step" : "") << " back to \""
                    << names.back() << "\"" << Differs(now, history.back());
                CheckPicture(at + "Undo");
                continue;
            }
            if (what == 17) {
                // a Redo in the chain: the step the last Undo took back comes again, or nothing
                // changes when no Undo is left to take back (a Redo not offered does nothing, and
                // a run of panel edits goes on through it)
                const bool again = !undone.empty();
                const bool offered = Offered(kRedo);
                if (offered)
                    runIds.clear();
                if (offered)
                    Step(kRedo);
                else
                    EXPECT_FALSE(again) << at << "Redo not offered, with \"" << undoneNames.back() << "\" undone";
                if (again && offered) {
                    history.push_back(undone.back());
                    names.push_back(undoneNames.back());
                    undone.pop_back();
                    undoneNames.pop_back();
                }
                const Files now = Now();
                if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                    std::fprintf(stderr, "%sRedo%s%s\n", at.c_str(), again ? "" : " (nothing undone)",
                                 offered ? "" : " not offered");
                EXPECT_TRUE(now == history.back())
                    << at << "Redo" << (again ? " of \"" + names.back() + "\"" : std::string(" with nothing undone"))
                    << Differs(now, history.back());
                CheckPicture(at + "Redo");
                continue;
            }
            // a run of panel edits on one selection, not even a click between, is one step
            clicked = false;
            const std::string done = what >= kSteps ? WideEdit(what) : Edit(what);
            // the same value typed sends nothing, unless the field showed it rounded
            const bool same = what == 3 && !shownRounded;
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "%s%s\n", at.c_str(), done.empty() ? "(nothing)" : done.c_str());
            if (done.empty()) {
                // (a click that led to nothing still ends a run of panel edits)
                if (clicked)
                    runIds.clear();
                continue;
            }
            const Files now = Now();
            if (wxGetEnv("VLT_CHAIN_LOG", nullptr))
                std::fprintf(stderr, "  %s, %s\n", now == history.back() ? "unchanged" : "changed",
                             (const char*)doc->GetUndoString().utf8_str());
            // (a preset applied from the palette is a property edit too: the edits after it, with
            // no click on the map between, join its step)
            const bool panel = what <= 4 || what == 25 || what == 31;
            const std::vector<int> ids = view->GetVectorSelectedIDs();
            const bool merged = panel && !clicked && history.size() > 1 && !runIds.empty() && ids == runIds;
            // the same value sent nothing: a run it came in goes on, unless its click ended it
            if (!same)
                runIds = panel ? ids : std::vector<int>();
            else if (clicked)
                runIds.clear();
            if (same) {
                EXPECT_TRUE(now == history.back()) << at << done << " changed the map" << Differs(now, history.back());
            } else if (merged) {
                history.back() = now;
                names.back() += ", " + done;
            } else if (!(now == history.back())) {
                history.push_back(now);
                names.push_back(at + done);
                undone.clear();
                undoneNames.clear();
            } else if (panel) {
                runIds.clear();
            }
            CheckPicture(at + done);
        }
        if (reopenEvery > 0 && !HasFatalFailure())
            Reopen("the last step");
    }

    // Every step of the chain run undone one by one (each Undo gives back the files before it),
    // redone one by one (each Redo gives back the files after it), and the map saved in both forms
    // and opened again.
    void UndoAndRedoEveryStep()
    {
        ASSERT_GE(history.size(), 4u) << "too few steps changed the map";
        // Edit > Deselect, as a user lets the selection go: its boxes leave the window with it
        Step(kDeselect);
        Tool(TOOL_SELECT);
        const size_t last = history.size() - 1;
        // the undo ring keeps its depth of snapshots, those a Redo would give again among them: a
        // longer chain undoes as far as the rest reach
        const size_t kept = size_t(std::max(0, doc->GetUpdateMgr()->GetDepth() - 1 - int(undone.size())));
        const size_t oldest = last > kept ? last - kept : 0;
        for (size_t i = last; i > oldest; --i) {
            Step(kUndo);
            const Files now = Now();
            // the first Undo that misses is that of the step at fault: the later ones would only miss by it
            ASSERT_TRUE(now == history[i - 1]) << "Undo of \"" << names[i] << "\"" << Differs(now, history[i - 1]);
            if (i % 4 == 0)
                CheckPicture("Undo of " + names[i]);
        }
        Step(kUndo);
        EXPECT_TRUE(Now() == history[oldest]) << "an Undo past the oldest step kept changed the map";
        CheckPicture("all undone");
        for (size_t i = oldest + 1; i <= last; ++i) {
            Step(kRedo);
            const Files now = Now();
            ASSERT_TRUE(now == history[i]) << "Redo of \"" << names[i] << "\"" << Differs(now, history[i]);
            if (i % 4 == 0)
                CheckPicture("Redo of " + names[i]);
        }
        Step(kRedo);
        if (undone.empty())
            EXPECT_TRUE(Now() == history.back()) << "a Redo past the last step changed the map";
        else
            EXPECT_TRUE(Now() == undone.back()) << "a Redo past the last step does not give the step undone last";
        CheckPicture("all redone");
        for (const char* form : {"chain.vlt", "chain.vltx"}) {
            SCOPED_TRACE(form);
            const wxString path = m_folder + "/" + form;
            const Files saved = Now();
            ASSERT_TRUE(doc->OnSaveDocument(path));
            wxDocManager::GetDocumentManager()->CloseDocuments(true);
            Settle();
            ShowOpened(path);
            if (HasFatalFailure())
                return;
            const Files reopened = Now();
            // The text form keeps a turned item's angle to ten digits: opened from it, the map's binary
            // form differs from the one saved in the last of them, the text form does not. (An opened
            // map gives its items new ids.)
            if (std::string(form) == "chain.vltx")
                EXPECT_TRUE(reopened.xml == saved.xml) << "the reopened map" << Differs(reopened, saved);
            else
                EXPECT_TRUE(reopened.SameFiles(saved)) << "the reopened map" << Differs(reopened, saved);
            CheckPicture(std::string("reopened from ") + form);
        }
    }

    ItemType selectedKind = ITEM_NONE;
    // what each step in the history left, the opened map first
    std::vector<Files> history;
    std::vector<std::string> names;
    // what the Undos in the chain took back and a Redo would give again (an edit that records no
    // step leaves them redoable), the last undone last
    std::vector<Files> undone;
    std::vector<std::string> undoneNames;
    std::string stepAt;   // "step N: " of the step under way
    bool clicked = false;   // whether the step clicked an item
    bool shownRounded = false;   // whether the same value typed was one the field shows rounded
    // the selection of the panel edits of the newest step, while nothing else came after them
    std::vector<int> runIds;
    std::mt19937 random;
    bool zoomMode = false;   // the view zoomed and scrolled between the steps
    std::mt19937 viewRandom;
};

TEST_P(SampleEditChains, EveryStepUndoesAndRedoesToItsFiles)
{
    RunChain();
    if (!HasFatalFailure())
        UndoAndRedoEveryStep();
}

const ChainCase kChains[] = {
    // (the dungeon's chain pastes a lone door, the overland's turns the wind rose)
    {"City", "City - Harrowford.vltx", TOOL_CITY_WALL, 11, 24},
    {"Dungeon", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, 14, 24},
    // (an Undo of a label's colour while a light in a room is selected: the room composed again)
    {"DungeonLightPicked", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, 7506, 24},
    {"Overland", "Overland - The Saltmere Isle.vltx", TOOL_RIVER, 32, 24},
    // (fifty steps, the last of them undone: the ring holds its redo, one undo fewer at the end)
    {"CityRingFullLastUndone", "City - Harrowford.vltx", TOOL_CITY_WALL, 7591, 60},
};
INSTANTIATE_TEST_SUITE_P(Samples, SampleEditChains, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// Chains that also take the steps users take beyond those: a Redo after Undos, cut and paste, a
// change of order, a group ungrouped, an eye of the layers window clicked, Lock In Place, a row of
// the layers window dragged, a closed shape drawn with a tool of the map's kind, a toggle of a
// label's panel, a label's text edited, a flip, Select All nudged, a node deleted or inserted
// with the points tool, a feature placed, and a preset of the presets palette applied.
class SampleWideChains : public SampleEditChains
{};

TEST_P(SampleWideChains, EveryStepUndoesAndRedoesToItsFiles)
{
    RunChain();
    if (!HasFatalFailure())
        UndoAndRedoEveryStep();
}

const ChainCase kWideChains[] = {
    {"City", "City - Harrowford.vltx", TOOL_CITY_WALL, 7801, 60, true},
    {"Dungeon", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, 7801, 60, true},
    {"Overland", "Overland - The Saltmere Isle.vltx", TOOL_RIVER, 7801, 60, true},
};
INSTANTIATE_TEST_SUITE_P(Samples, SampleWideChains, ::testing::ValuesIn(kWideChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// The chains with the view zoomed and scrolled as a user does it, before the first step and now
// and then between steps (VLT_CHAIN_ZOOM puts any chain in this mode): after each move the screen
// shows what the whole map drawn again shows, and the steps work on the part of the map in sight.
const ChainCase kZoomedChains[] = {
    {"City", "City - Harrowford.vltx", TOOL_CITY_WALL, 7701, 32, false, true},
    {"Dungeon", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, 7701, 32, false, true},
    {"Overland", "Overland - The Saltmere Isle.vltx", TOOL_RIVER, 7701, 32, false, true},
};
INSTANTIATE_TEST_SUITE_P(Zoomed, SampleEditChains, ::testing::ValuesIn(kZoomedChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// Widened, zoomed chains of 300 steps whose Undo still gives back another map: the Undo of a
// preset applied to a label, after a toggle pressed in a label's panel, gives a label its old
// alignment (7840); the Undo of a scale typed and a pattern picked for two features together
// gives a feature the place the scale left it (7841). Run by hand (about 8 minutes each) until
// mended.
const ChainCase kOpenChains[] = {
    {"LabelPresetAfterAToggle", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, 7840, 300, true, true},
    {"TwoFeaturesScaledAndPatterned", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, 7841, 300, true, true},
};
INSTANTIATE_TEST_SUITE_P(DISABLED_Open, SampleEditChains, ::testing::ValuesIn(kOpenChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// The same chains, the map saved in both forms, closed and opened again after every tenth step
// and the last: it shows and holds what it did before.
class SampleReopenChains : public SampleEditChains
{};

TEST_P(SampleReopenChains, ReopenedMapsShowAndHoldWhatWasSaved)
{
    RunChain(10);
}

const ChainCase kReopenChains[] = {
    {"City", "City - Harrowford.vltx", TOOL_CITY_WALL, 7601, 20},
    {"Dungeon", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, 7601, 20},
    {"Overland", "Overland - The Saltmere Isle.vltx", TOOL_RIVER, 7601, 20},
};
INSTANTIATE_TEST_SUITE_P(Samples, SampleReopenChains, ::testing::ValuesIn(kReopenChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// Lines drawn on a sample, one dragged alone across the map's top edge straight after it was drawn,
// then both grouped and the group dragged across the left and top edges and back, by whole pixels
// with the transform tool: an item's box has its corner cut toward zero, so each crossing puts the
// drawing a pixel elsewhere in its box. After each drag, its undo and its redo the window shows
// what a full re-render shows.
struct DragCase {
    const char* name;
    const char* sample;
    ToolSubType line;
    ItemType kind;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class LinesDraggedAcrossTheEdges : public SampleEditing, public ::testing::WithParamInterface<DragCase>
{
protected:
    // The line drawn (two clicks and a right click, as the chains draw it): the new item.
    CItem* Line(PointF from, PointF to)
    {
        view->ForcedDeselectAllItems(true);
        frame->ToolSelection(GetParam().line, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        WithPen(GetParam().line, PEN_LINE);
        const std::vector<CItem*> before = AllItems();
        ClickPath(from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2 - 6), to);
        Tool(TOOL_SELECT);
        for (CItem* item : AllItems())
            if (item->GetItemType() == GetParam().kind && std::find(before.begin(), before.end(), item) == before.end())
                return item;
        return nullptr;
    }
    // A press on the item with the transform tool, dragged by whole pixels.
    void DragBy(CItem* item, int dx, int dy)
    {
        Tool(TOOL_TRANSFORM);
        const PointF from = On(item);
        const PointF to(from.X + float(dx), from.Y + float(dy));
        DragThrough({from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2), to});
    }
    // How far to drag so that the box's corner, a few pixels inside the map, lands outside it.
    static int Across(float corner) { return -(int(std::floor(corner)) + 9); }
};

TEST_P(LinesDraggedAcrossTheEdges, EachDragShowsAsAFullReRender)
{
    OpenSampleAsMain(GetParam().sample);
    if (HasFatalFailure())
        return;
    CItem* first = Line(PointF(90, 120), PointF(190, 135));
    CItem* second = Line(PointF(50, 300), PointF(140, 340));
    ASSERT_TRUE(first != nullptr && second != nullptr) << "the lines drawn";
    const RectF a = first->GetBounds(false), b = second->GetBounds(false);
    ASSERT_TRUE(a.X > 0 && a.Y > 0 && b.Y > 0) << "the lines' boxes inside the map";

    // (no full re-render before: the picture is the one drawn as the line was finished)
    Tool(TOOL_SELECT);
    Tap(On(second));
    ASSERT_TRUE(second->IsSelected() && view->GetVectorSelectedIDs().size() == 1) << "the second line picked";
    const int up = Across(b.Y);
    DragBy(second, 0, up);
    ASSERT_LT(second->GetBounds(false).Y, 0) << "the second line dragged across the top edge";
    Check("the line just drawn dragged by (0, " + std::to_string(up) + ")");

    Tool(TOOL_SELECT);
    Tap(On(first));
    Tap(On(second), true);
    ASSERT_TRUE(first->IsSelected() && second->IsSelected() && view->GetVectorSelectedIDs().size() == 2)
        << "both lines picked";
    Step(kGroup);
    Check("grouped");
    const int dx = Across(a.X), dy = Across(a.Y);
    DragBy(first, dx, dy);
    const RectF moved = first->GetBounds(false);
    ASSERT_TRUE(moved.X < 0 && moved.Y < 0) << "the group dragged across the left and top edges";
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "the group dragged whole";
    Check("the group dragged by (" + std::to_string(dx) + ", " + std::to_string(dy) + ")");
    DragBy(first, -dx, -dy);
    ASSERT_GT(first->GetBounds(false).X, 0) << "the group dragged back";
    Check("the group dragged back");
    Step(kUndo);
    Check("the drag back undone");
    Step(kRedo);
    Check("the drag back redone");
}

const DragCase kDragCases[] = {
    {"CityWall", "City - Harrowford.vltx", TOOL_CITY_WALL, ITEM_CITY_WALL},
    {"Wall", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, ITEM_WALL},
    {"Road", "Overland - The Saltmere Isle.vltx", TOOL_ROAD, ITEM_ROAD},
    {"River", "Overland - The Saltmere Isle.vltx", TOOL_RIVER, ITEM_RIVER},
};
INSTANTIATE_TEST_SUITE_P(Samples, LinesDraggedAcrossTheEdges, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A press of the points tool picks the island, or one of its rivers, for editing: the press
// draws the island's picture (and a lake's a picked river meets) while the button is down, when
// the rivers holding it are left out of the coast's and the shore's cuts. After the release, and
// after a press on the open sea that lets it go, the window shows what a full re-render shows.
TEST_F(SampleEditing, PointsToolPressOnTheIslandOrARiverShowsAsAFullReRender)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* island = IslandWithRivers();
    ASSERT_NE(island, nullptr) << "the sample's rivers";
    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    // a point of the island with no item under it, then a node of each river
    std::vector<std::pair<std::string, CItem*>> picks{{"the island", island}};
    for (CItem* river : island->lists[ITEM_RIVER])
        picks.emplace_back("river " + std::to_string(river->GetItemID()), river);
    for (const auto& [name, item] : picks) {
        const PointF at = item == island ? PointF(624, 598) : NearestNode(item, On(item));
        Tap(at);
        ASSERT_TRUE(item->IsSelected()) << name << " picked";
        Check(name + " picked with the points tool");
        Tap(PointF(4, 4));
        ASSERT_FALSE(view->IsItemSelected()) << name << " let go";
        Check(name + " let go");
    }
}

// Each river of the island picked on the map and hidden by the eye of its row in the layers
// window: the coast it ran into is cut for it no more, and its water runs on past its box. After
// the click, its undo and its redo the window shows what a full re-render shows.
TEST_F(SampleEditing, ARiverHiddenByItsEyeShowsAsAFullReRender)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    std::vector<int> rivers;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        for (CItem* river : land->lists[ITEM_RIVER])
            rivers.push_back(river->GetItemID());
    ASSERT_FALSE(rivers.empty()) << "the sample's rivers";
    // (an undo gives back the map as new items: each river is looked up again by its id)
    const auto river = [this](int id) -> CItem* {
        for (CItem* item : AllItems())
            if (item->GetItemType() == ITEM_RIVER && item->GetItemID() == id)
                return item;
        return nullptr;
    };
    for (int id : rivers) {
        const std::string name = "river " + std::to_string(id);
        ASSERT_NE(river(id), nullptr) << name;
        Tool(TOOL_SELECT);
        TapNodesUntilPicked(river(id));
        ASSERT_TRUE(river(id)->IsSelected() && view->GetVectorSelectedIDs().size() == 1) << name << " picked";
        const wxTreeItemId row = SelectedRow();
        ASSERT_TRUE(row.IsOk()) << name << ": its row selected";
        ClickEyeOf(row);
        ASSERT_FALSE(river(id)->GetVisibility()) << name << ": the eye hid nothing";
        ASSERT_EQ(doc->GetUndoString(), "Undo Visibility Change River") << name;
        Check(name + " hidden by its eye");
        Step(kUndo);
        Check(name + ": the hiding undone");
        Step(kRedo);
        Check(name + ": the hiding redone");
    }
}

// The island picked on the map and hidden by the eye of its row in the layers window, its rivers
// with it: after the click, its undo and its redo the window shows what a full re-render shows
// (the coast cut again where the rivers run into it).
TEST_F(SampleEditing, TheIslandHiddenByItsEyeShowsAsAFullReRender)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* island = IslandWithRivers();
    ASSERT_NE(island, nullptr) << "the sample's rivers";
    Tool(TOOL_SELECT);
    Tap(PointF(624, 598.5));
    ASSERT_TRUE(island->IsSelected()) << "the island picked";
    const wxTreeItemId row = SelectedRow();
    ASSERT_TRUE(row.IsOk()) << "its row selected";
    ClickEyeOf(row);
    ASSERT_FALSE(island->GetVisibility()) << "the eye hid nothing";
    ASSERT_EQ(doc->GetUndoString(), "Undo Visibility Change Landmass");
    Check("the island hidden by its eye");
    Step(kUndo);
    Check("the hiding undone");
    Step(kRedo);
    Check("the hiding redone");
}

// The Rivers branch of the island hidden by its eye in the layers window, all its rivers at once:
// the coast they ran into is cut for them no more. After the click, its undo and its redo the
// window shows what a full re-render shows.
TEST_F(SampleEditing, TheRiversBranchHiddenByItsEyeShowsAsAFullReRender)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* island = IslandWithRivers();
    CItem* first = island != nullptr ? island->lists[ITEM_RIVER].front() : nullptr;
    ASSERT_NE(first, nullptr) << "the sample's rivers";
    Tool(TOOL_SELECT);
    TapNodesUntilPicked(first);
    ASSERT_TRUE(first->IsSelected()) << "a river picked";
    const wxTreeItemId row = SelectedRow();
    ASSERT_TRUE(row.IsOk()) << "its row selected";
    const wxTreeItemId branch = Tree()->GetItemParent(row);
    ASSERT_TRUE(branch.IsOk());
    ClickEyeOf(branch);
    for (CItem* item : AllItems()) {
        if (item->GetItemType() == ITEM_RIVER) {
            ASSERT_FALSE(item->GetVisibility()) << "river " << item->GetItemID() << " still shown";
        }
    }
    Check("the Rivers branch hidden by its eye");
    Step(kUndo);
    Check("the hiding undone");
    Step(kRedo);
    Check("the hiding redone");
}

// A river drawn on a sample to end on the coast, its water run on past its end into the coast
// (beyond the river's bounds) and the coast cut open there: alone, or joined (Merge) onto the end
// of a river drawn just before. After the drawing, its undo and its redo the window shows what a
// full re-render shows.
struct CoastRiverCase {
    const char* name;
    std::vector<std::pair<PointF, PointF>> lines;   // drawn in turn, the last with Merge set
};
void PrintTo(const CoastRiverCase& c, std::ostream* out) { *out << c.name; }

class RiverDrawnIntoTheCoast : public SampleEditing, public ::testing::WithParamInterface<CoastRiverCase>
{};

TEST_P(RiverDrawnIntoTheCoast, ShowsAsAFullReRender)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    const auto& lines = GetParam().lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        view->ForcedDeselectAllItems(true);
        frame->ToolSelection(TOOL_RIVER, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        WithPen(TOOL_RIVER, PEN_LINE)->Merge = i > 0;
        const auto [from, to] = lines[i];
        ClickPath(from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2 - 3), to);
        Tool(TOOL_SELECT);
        ASSERT_EQ(doc->GetUndoString(), i == 0 ? "Undo Add River" : "Undo Add Branch River") << "line " << i;
        Check("river " + std::to_string(i) + " drawn");
    }
    // the river's end on the coast: its water reaches past its bounds
    const PointF end = lines.back().second;
    CRiverItem* river = nullptr;
    for (CItem* item : AllItems())
        if (item->GetItemType() == ITEM_RIVER && item->ContainsPoint(end, *view->GetAppData()))
            river = dynamic_cast<CRiverItem*>(item);
    ASSERT_NE(river, nullptr);
    RectF water;
    river->GetCurrentRiverOutline()->GetBounds(&water);
    const RectF b = river->GetBounds(false);
    ASSERT_GT(water.X + water.Width, b.X + b.Width) << "the river's water runs on into the coast";
    Step(kUndo);
    Check("undone");
    Step(kRedo);
    Check("redone");
}

const CoastRiverCase kCoastRivers[] = {
    {"Alone", {{PointF(954, 198), PointF(1059, 223)}}},
    {"JoinedOn", {{PointF(954, 198), PointF(1010, 210)}, {PointF(1010, 210), PointF(1059, 223)}}},
};
INSTANTIATE_TEST_SUITE_P(Samples, RiverDrawnIntoTheCoast, ::testing::ValuesIn(kCoastRivers),
                         [](const ::testing::TestParamInfo<CoastRiverCase>& info) { return std::string(info.param.name); });

// A river drawn to end on the coast (its water run on into the coast), then dragged off it: after
// the drag's undo and redo, the river's water ends round at its end again, and a label typed
// elsewhere (which redraws the landmass's picture with the rivers cut into it) leaves the window
// as a full re-render shows it.
TEST_F(SampleEditing, RiverDraggedOffTheCoastEndsRoundAfterRedo)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    view->ForcedDeselectAllItems(true);
    frame->ToolSelection(TOOL_RIVER, TOOL_TYPE_CREATE, true, false);
    Settle(200);
    WithPen(TOOL_RIVER, PEN_LINE);
    const PointF from(817, 766), to(917, 786);
    ClickPath(from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2 - 6), to);
    Tool(TOOL_SELECT);
    ASSERT_EQ(doc->GetUndoString(), "Undo Add River");
    CRiverItem* river = nullptr;
    for (CItem* item : AllItems())
        if (item->GetItemType() == ITEM_RIVER && item->ContainsPoint(to, *view->GetAppData()))
            river = dynamic_cast<CRiverItem*>(item);
    ASSERT_NE(river, nullptr);
    // how far the water reaches past the river's box on the right
    const auto runOn = [&river]() {
        RectF water;
        river->GetCurrentRiverOutline()->GetBounds(&water);
        const RectF b = river->GetBounds(false);
        return (water.X + water.Width) - (b.X + b.Width);
    };
    ASSERT_GT(runOn(), 0.0f) << "the river's water runs on into the coast";

    Tap(On(river));
    ASSERT_TRUE(river->IsSelected());
    Tool(TOOL_TRANSFORM);
    const PointF at = On(river);
    const PointF moved(at.X - 16, at.Y - 22);
    DragThrough({at, PointF((at.X + moved.X) / 2, (at.Y + moved.Y) / 2), moved});
    ASSERT_EQ(doc->GetUndoString(), "Undo Move River");
    const float offCoast = runOn();
    ASSERT_LE(offCoast, 0.0f) << "the river dragged off the coast ends round";
    Check("dragged off the coast");
    Step(kUndo);
    Check("the drag undone");
    Step(kRedo);
    EXPECT_EQ(runOn(), offCoast) << "the river's water after the drag's redo";
    Check("the drag redone");

    view->ForcedDeselectAllItems(true);
    frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
    Settle(200);
    window->SetFocus();
    Tap(PointF(193, 571));
    Type("Well");
    Tool(TOOL_SELECT);
    ASSERT_EQ(doc->GetUndoString(), "Undo Add Label");
    Check("a label typed elsewhere");
}

// A river drawn to end a little short of the outline of the item that holds it (the coast of the
// island, the border of the legend it is a sample of), beyond the reach of its outline's width,
// then that outline made wider by a value typed into the holder's properties panel: the river's
// end now lies within the outline's reach and runs on into it. After the typing, its undo and its
// redo the window shows what a full re-render shows.
struct WidenedOutlineCase {
    const char* name;
    ItemType holder;
    PointF from;      // where the river starts
    PointF towards;   // the way it runs to its end
    PointF pick;      // a click there picks the holder
    int field;        // the number field of the outline's width
    int width;        // the width typed
};
void PrintTo(const WidenedOutlineCase& c, std::ostream* out) { *out << c.name; }

class OutlineWidenedBySomeRiversEnd : public SampleEditing, public ::testing::WithParamInterface<WidenedOutlineCase>
{};

TEST_P(OutlineWidenedBySomeRiversEnd, ShowsAsAFullReRender)
{
    const WidenedOutlineCase& c = GetParam();
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CItem* holder = nullptr;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses) {
        if (c.holder == ITEM_LANDMASS && !land->IsBaseLandmass() && land->ContainsPoint(c.from, *view->GetAppData()))
            holder = land;
        if (c.holder == ITEM_LEGEND && !land->lists[ITEM_LEGEND].empty())
            holder = land->lists[ITEM_LEGEND].front();
    }
    ASSERT_NE(holder, nullptr);
    const double pen = holder->GetPenWidth();
    ASSERT_LT(pen + 6, c.width + 2) << "the width typed reaches past the end";
    // the end: the first point on the way within the outline's width and 6 of it, not within 2
    CUtilities u;
    const float length = std::hypot(c.towards.X, c.towards.Y);
    PointF end = c.from;
    for (float t = 0; t < 400 && !u.PathOutlineContainsPoint(holder->GetItemPath(), end, pen + 6); t += 0.25f)
        end = PointF(c.from.X + c.towards.X / length * t, c.from.Y + c.towards.Y / length * t);
    ASSERT_TRUE(u.PathOutlineContainsPoint(holder->GetItemPath(), end, pen + 6));
    ASSERT_FALSE(u.PathOutlineContainsPoint(holder->GetItemPath(), end, pen + 2));

    view->ForcedDeselectAllItems(true);
    frame->ToolSelection(TOOL_RIVER, TOOL_TYPE_CREATE, true, false);
    Settle(200);
    WithPen(TOOL_RIVER, PEN_LINE);
    ClickPath(c.from, PointF((c.from.X + end.X) / 2, (c.from.Y + end.Y) / 2 - 6), end);
    Tool(TOOL_SELECT);
    ASSERT_EQ(doc->GetUndoString(), "Undo Add River");
    Check("the river drawn");

    Tap(c.pick);
    ASSERT_EQ(view->GetFirstSelectedItem(), holder) << "the holder picked";
    const Pane pane = ShownPane();
    ASSERT_NE(pane.core, nullptr);
    PanelNumberField* field = nullptr;
    for (PanelNumberField& f : pane.core->numbers)
        if (f.control->GetId() == c.field)
            field = &f;
    ASSERT_NE(field, nullptr);
    field->control->SetFocus();
    field->control->SetValue(wxString::Format("%d", c.width));
    pane.core->SendWaiting();
    Settle(300);
    window->SetFocus();
    Settle(100);
    ASSERT_EQ(holder->GetPenWidth(), double(c.width));
    Check("the outline's width typed");
    Step(kUndo);
    Check("the width undone");
    Step(kRedo);
    Check("the width redone");
}

const WidenedOutlineCase kWidenedOutlines[] = {
    {"IslandCoast", ITEM_LANDMASS, PointF(817, 766), PointF(100, 20), PointF(624, 598.5f), 11209, 10},
    {"LegendBorder", ITEM_LEGEND, PointF(201, 759), PointF(90, 65), PointF(54, 912), 17416, 20},
};
INSTANTIATE_TEST_SUITE_P(Samples, OutlineWidenedBySomeRiversEnd, ::testing::ValuesIn(kWidenedOutlines),
                         [](const ::testing::TestParamInfo<WidenedOutlineCase>& info) { return std::string(info.param.name); });

// Each label of the island dragged with the transform tool out onto the open sea, where the sea
// takes it (Change Parent of Label). A label's picture reaches a little past its box (the glyphs'
// edges, its outline); the sea's picture must take all of it. After the drag and its undo the
// window shows what a full re-render shows.
TEST_F(SampleEditing, LabelDraggedOffTheIslandShowsAsAFullReRender)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    // (an undo gives back the map as new items: they are looked up again for each label)
    const auto lands = [this]() -> std::vector<CLandmassItem*>& { return doc->DocVarsGetPointer()->m_landmasses; };
    ASSERT_GE(lands().size(), 2u);
    const size_t count = lands()[1]->lists[ITEM_LABEL].size();
    ASSERT_GT(count, 0u) << "the island's labels";
    const wxSize map = view->GetMapSize();
    // The nearest place for the label's centre, on whole pixels, where its box lies wholly on the
    // map and clear of every island.
    const auto seaSpot = [&](CItem* label, PointF& offset) {
        const RectF box = label->GetRotatedBounds();
        double best = std::numeric_limits<double>::max();
        for (int dy = -400; dy <= 400; dy += 8)
            for (int dx = -400; dx <= 400; dx += 8) {
                RectF at(box.X + dx, box.Y + dy, box.Width, box.Height);
                if (at.X < 8 || at.Y < 8 || at.X + at.Width > map.x - 8 || at.Y + at.Height > map.y - 8)
                    continue;
                at.Inflate(6, 6);
                bool clear = true;
                for (size_t i = 1; i < lands().size() && clear; ++i) {
                    const RectF land = lands()[i]->GetBounds(false);
                    clear = !at.IntersectsWith(land);
                }
                if (clear && std::hypot(dx, dy) < best) {
                    best = std::hypot(dx, dy);
                    offset = PointF(float(dx), float(dy));
                }
            }
        return best < std::numeric_limits<double>::max();
    };
    int dragged = 0;
    for (size_t k = 0; k < count; ++k) {
        ASSERT_EQ(lands()[1]->lists[ITEM_LABEL].size(), count) << "the island's labels after the undo";
        CItem* label = lands()[1]->lists[ITEM_LABEL][k];
        const std::string name = "label " + std::to_string(label->GetItemID());
        PointF offset;
        if (!seaSpot(label, offset))
            continue;
        Tool(TOOL_SELECT);
        Tap(On(label));
        ASSERT_TRUE(label->IsSelected() && view->GetVectorSelectedIDs().size() == 1) << name << " picked";
        Tool(TOOL_TRANSFORM);
        const PointF from = On(label);
        const PointF to(from.X + offset.X, from.Y + offset.Y);
        DragThrough({from, PointF(from.X + offset.X / 2, from.Y + offset.Y / 2), to});
        ASSERT_EQ(doc->GetUndoString(), "Undo Change Parent of Label") << name;
        const auto& now = lands().front()->lists[ITEM_LABEL];
        ASSERT_NE(std::find(now.begin(), now.end(), label), now.end()) << name << " taken by the sea";
        Check(name + " dragged by (" + std::to_string(int(offset.X)) + ", " + std::to_string(int(offset.Y)) +
              ") onto the sea");
        Step(kUndo);
        Check(name + " back on the island");
        ++dragged;
    }
    EXPECT_GT(dragged, 0) << "labels with room for them on the sea";
}


// A feature whose artwork is missing, scaled by its corner handle twice (out, then back in by a
// few pixels: the second factor is no short binary fraction, so the new scale sits a rounding away
// from a whole box): the map saved in both forms and opened again shows the red box it showed.
TEST_F(SampleEditing, AMissingArtBoxScaledByItsCornerShowsTheSameAfterAReopen)
{
    OpenSampleAsMain("City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    // (the sample's artwork sets are not installed here)
    const auto Found = [](CFeatureItem* f) {
        CTileImage* image = nullptr;
        const CFeatureListEntry& art = f->properties.m_image;
        return f->GetImageList() != nullptr &&
               f->GetImageList()->LoadTileImage(art.fileName, art.category, art.artSet, &image) && image != nullptr;
    };
    // the corners of the sample's stand-ins of scale 1, each scaled once
    std::vector<PointF> corners;
    for (CItem* item : AllItems())
        if (auto* f = dynamic_cast<CFeatureItem*>(item); f != nullptr && !Found(f) &&
            f->GetFeatureType() == FEATURE_TYPE_SINGLE && f->properties.m_scale == 1.0 && f->GetRotationAngle() == 0.0 &&
            f->GetBounds(false).X > 100 && f->GetBounds(false).Y > 100)
            corners.push_back(f->position);
    // (each drag scales the box twice, by half its length at a time: out by 6 then by 8 more
    // pixels leaves a box of 77.99... pixels, out by 8 then 20 one of 92.00..., out by 4 then in by
    // 6 one of 61.99...)
    const int drags[][2] = {{6, 8}, {8, 20}, {4, -6}};
    ASSERT_GE(corners.size(), std::size(drags)) << "missing-art features of scale 1 on the sample";
    for (size_t k = 0; k < std::size(drags); ++k) {
        const int* pair = drags[k];
        SCOPED_TRACE("dragged by " + std::to_string(pair[0]) + ", then by " + std::to_string(pair[1]));
        // (each reopen gives the map new items: the feature is the one at the same corner)
        CFeatureItem* feature = nullptr;
        for (CItem* item : AllItems())
            if (auto* f = dynamic_cast<CFeatureItem*>(item); f != nullptr && f->position.X == corners[k].X &&
                f->position.Y == corners[k].Y)
                feature = f;
        ASSERT_NE(feature, nullptr);
        Tool(TOOL_SELECT);
        Tap(On(feature));
        ASSERT_TRUE(feature->IsSelected() && view->GetVectorSelectedIDs().size() == 1) << "the feature picked";
        Tool(TOOL_TRANSFORM);
        for (int i = 0; i < 2; ++i) {
            const float d = float(pair[i]);
            const PointF from = feature->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, 0.0);
            DragThrough({from, PointF(from.X + d / 2, from.Y + d / 4), PointF(from.X + d, from.Y + d / 2)});
            ASSERT_EQ(doc->GetUndoString(), "Undo Scale Feature");
        }
        ExpectReopenedAsItWas("the corner drags");
        if (HasFatalFailure())
            return;
    }
}


// The sample's legend moved with the transform tool over the sea, onto the island and partly off
// the map's edge, each time the map saved in both forms and opened again: the window shows what a
// full re-render shows before the save, and the reopened map shows what the map showed.
TEST_F(SampleEditing, AMovedLegendShowsTheSameAfterAReopen)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    const auto legend = [this]() -> CItem* {
        for (CItem* item : AllItems())
            if (item->GetItemType() == ITEM_LEGEND)
                return item;
        return nullptr;
    };
    const PointF moves[] = {{46, -37}, {301, -263}, {-57, 41}, {13, 7}};
    for (const PointF by : moves) {
        const std::string step = "the legend dragged by (" + std::to_string(int(by.X)) + ", " + std::to_string(int(by.Y)) + ")";
        SCOPED_TRACE(step);
        CItem* item = legend();
        ASSERT_NE(item, nullptr) << "the sample's legend";
        Tool(TOOL_SELECT);
        Tap(On(item));
        ASSERT_TRUE(item->IsSelected() && view->GetVectorSelectedIDs().size() == 1) << "the legend picked";
        Tool(TOOL_TRANSFORM);
        const PointF from = On(item);
        DragThrough({from, PointF(from.X + by.X / 2, from.Y + by.Y / 2), PointF(from.X + by.X, from.Y + by.Y)});
        ASSERT_NE(doc->GetUndoString().Find("Legend"), wxNOT_FOUND) << doc->GetUndoString().utf8_str();
        Check(step);
        ExpectReopenedAsItWas(step);
        if (HasFatalFailure())
            return;
    }
}

} // namespace

// A middle node of the island's river that runs out past the coast moved with the points tool:
// its last stretch turns where it crosses the coast.
TEST_F(SampleEditing, RiverNodeMovedNearTheCoastShowsAsAFullReRender)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(PointF(1000, 460));
    CItem* river = view->GetFirstSelectedItem();
    ASSERT_NE(river, nullptr);
    ASSERT_EQ(river->GetItemType(), ITEM_RIVER);
    Check("picked");
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    DragThrough({PointF(1040, 500), PointF(1044, 503), PointF(1049, 507)});
    ASSERT_EQ(doc->GetUndoString(), "Undo Move Points River");
    Check("node moved");
}

// Two roads of the city grouped and that group picked (its box round it), then two other roads
// picked, the second with Ctrl, and grouped, then a colour picked in the panel, at 67 %: the box
// goes round the new group, and the window shows no box where it stood before.
class MovedGroupBox : public SampleEditChains
{};

TEST_F(MovedGroupBox, MovedByAColourItLeavesNoMarkBehind)
{
    OpenSampleAsMain("City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    view->ZoomTo(PointF(0, 0), 0.67);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    Tool(TOOL_SELECT);
    Tap(PointF(640, 785));
    Tap(PointF(640, 265), true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "two roads picked";
    Step(kGroup);
    Tap(PointF(640, 785));
    ASSERT_TRUE(view->IsGroupSelected()) << "the group picked";
    Tap(PointF(460, 700));
    Tap(PointF(470, 320), true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "two other roads picked";
    Step(kGroup);
    ASSERT_TRUE(view->IsGroupSelected()) << "the new group selected";
    CheckScreen("grouped");
    ASSERT_FALSE(PickColour().empty()) << "a colour button in the panel";
    CheckScreen("a colour picked");
}

// A feature of the island whose art, with the shipped artwork installed, is drawn larger than the
// box the sample stores for it, scaled up and down by a value typed into its panel's scale field:
// the art is drawn whole where it reached and where it reaches now. After the typing, its undo
// and its redo the window shows what a full re-render shows.
TEST_F(SampleEditing, AScaleTypedForAFeatureWhoseArtPassesItsBoxShowsAsAFullReRender)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    constexpr int kScaleField = 10626;
    for (const char* scale : {"140", "60"}) {
        SCOPED_TRACE(std::string("scale ") + scale + " %");
        Tool(TOOL_SELECT);
        Tap(PointF(1040, 330));
        CItem* feature = view->GetFirstSelectedItem();
        ASSERT_TRUE(feature != nullptr && feature->GetItemType() == ITEM_FEATURE) << "the feature picked";
        ASSERT_GT(feature->GetBoundsWithDangle().Width, feature->GetBounds(false).Width + 4)
            << "the feature's art reaches past its box";
        const Pane pane = ShownPane();
        ASSERT_NE(pane.core, nullptr);
        PanelNumberField* field = nullptr;
        for (PanelNumberField& f : pane.core->numbers)
            if (f.control->GetId() == kScaleField)
                field = &f;
        ASSERT_NE(field, nullptr) << "the scale field";
        field->control->SetFocus();
        field->control->SetValue(scale);
        pane.core->SendWaiting();
        Settle(300);
        window->SetFocus();
        Settle(100);
        ASSERT_EQ(doc->GetUndoString(), "Undo Change Feature");
        Check("the scale typed");
        Step(kUndo);
        Check("the scale undone");
        Step(kRedo);
        Check("the scale redone");
        Step(kUndo);
    }
}

// Two rivers that run into the coast, grouped, cut and pasted back: the cut, the paste, their
// undos and their redos each leave the window as a full re-render shows it (the coast cut where
// the rivers now are, and only there).
TEST_F(SampleEditing, GroupedRiversCutAndPastedShowAsAFullReRenderThroughUndoAndRedo)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tool(TOOL_SELECT);
    std::vector<CItem*> rivers;
    for (CItem* item : AllItems())
        if (item->GetItemType() == ITEM_RIVER)
            rivers.push_back(item);
    ASSERT_EQ(rivers.size(), 2u) << "the sample's two rivers";
    // a point on the river's path that no item above it covers (its middle has a label on it)
    const auto clear = [this](CItem* river) {
        GraphicsPath* path = river->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        for (size_t k = points.size() / 3; k + 1 < points.size(); ++k) {
            const PointF at((points[k].X + points[k + 1].X) / 2, (points[k].Y + points[k + 1].Y) / 2);
            view->ForcedDeselectAllItems(true);
            Tap(at);
            if (river->IsSelected())
                return at;
        }
        return PointF(-1, -1);
    };
    const PointF first = clear(rivers[1]), second = clear(rivers[0]);
    ASSERT_TRUE(first.X >= 0 && second.X >= 0) << "each river can be clicked";
    Tap(first);
    Tap(second, true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "both rivers picked";
    Step(kGroup);
    ASSERT_EQ(doc->GetUndoString(), "Undo Group Selection");
    Check("grouped");
    Tap(first);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "the group picked";
    Step(wxID_CUT);
    Check("cut");
    Step(wxID_PASTE);
    ASSERT_EQ(doc->GetUndoString(), "Undo Paste Selection");
    Check("pasted");
    Step(kUndo);
    Check("the paste undone");
    Step(kUndo);
    Check("the cut undone");
    Step(kRedo);
    Check("the cut redone");
    Step(kRedo);
    Check("the paste redone");
}

// The dungeon at 25 %: a label picked and the value its panel's first number field shows typed
// again (nothing changes), the light of the room beside it picked, then a press of the points
// tool on the light, which picks the room: the room's node marks are window pixels wide, many
// map pixels at this zoom, and the window shows them whole, as a full re-render does.
class PointsToolPressAtAFarZoom : public SampleEditChains
{};

TEST_F(PointsToolPressAtAFarZoom, ShowsTheNodeMarksOfTheItemItPicksWhole)
{
    OpenSampleOnScreen("Dungeon - The Drowned Crypt.vltx", 0.25, wxPoint(0, 0));
    if (HasFatalFailure())
        return;
    CheckScreen("zoomed to 25 %");
    Tool(TOOL_SELECT);
    Tap(PointF(810, 620));
    ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_LABEL) << "the label picked";
    const Pane pane = ShownPane();
    ASSERT_TRUE(pane.core != nullptr && !pane.core->numbers.empty()) << "the label's panel";
    PanelNumberField& field = pane.core->numbers.front();
    const std::string before = Bytes();
    field.control->SetFocus();
    field.control->SetValue(wxString::Format("%.2f", field.value()));
    pane.core->SendWaiting();
    Settle(300);
    window->SetFocus();
    Settle(100);
    ASSERT_TRUE(Bytes() == before) << "the same value typed changed the map";
    Tap(PointF(270.5f, 260.5f));
    ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_LIGHT_SOURCE) << "the light picked";
    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(PointF(270.5f, 260.5f));
    ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_CLOSED_AREA) << "the room picked";
    CheckScreen("the room picked by the points tool");
}

// A light of the dungeon turned by its rotate handle, then copied and pasted: the turned box of
// the light that was selected reaches past the light's bounds at its corners; after the paste
// the window shows no piece of it, as a full re-render does.
class TurnedLightPasted : public SampleEditChains
{};

TEST_F(TurnedLightPasted, LeavesNoCornerOfItsBoxBehind)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    viewtest::FocusTopLevel(frame);
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ZoomTo(PointF(0, 0), 1.17);
    view->SetScrollPosition(wxPoint(163, 143));
    FullRender();
    window->Refresh(false);
    window->Update();
    PumpFor(100);
    Settle();
    CheckScreen("zoomed to 117 %");
    const PointF light(791.5f, 686.5f);
    Tool(TOOL_SELECT);
    Tap(light);
    ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_LIGHT_SOURCE) << "the light picked";
    Tool(TOOL_TRANSFORM);
    TurnByHandle(OneSelected(), 42);
    ASSERT_EQ(doc->GetUndoString(), "Undo Rotate Light Source");
    CheckScreen("the light turned");
    Tool(TOOL_SELECT);
    Tap(light);
    ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_LIGHT_SOURCE) << "the light picked again";
    Step(wxID_COPY);
    Step(wxID_PASTE);
    ASSERT_EQ(doc->GetUndoString(), "Undo Paste Light Source");
    CheckScreen("the light copied and pasted");
}

// A lake drawn on the overland sample at 400 %, then picked and dragged by whole pixels with the
// transform tool, its first step a half pixel (where the drag draws the lake's picture again):
// the window shows the lake where it now is, as a full re-render does.
class LakeDraggedAtFourHundred : public SampleEditChains
{};

TEST_F(LakeDraggedAtFourHundred, ShowsItsPictureAfresh)
{
    OpenSampleOnScreen("Overland - The Saltmere Isle.vltx", 4.0, wxPoint(4453, 2914));
    if (HasFatalFailure())
        return;
    CheckScreen("zoomed to 400 %");
    view->ForcedDeselectAllItems(true);
    Use(TOOL_LAKE, PEN_LINE);
    const float x = 1185.2f, y = 780.5f, w = 73, h = 42, slant = 8;
    const PointF corners[] = {PointF(x, y), PointF(x + w, y + slant), PointF(x + w - slant, y + h),
                              PointF(x + slant, y + h - slant)};
    for (size_t i = 0; i < std::size(corners); ++i) {
        if (i > 0)
            Mouse(wxEVT_MOTION, PointF((corners[i - 1].X + corners[i].X) / 2, (corners[i - 1].Y + corners[i].Y) / 2), false);
        Tap(corners[i]);
    }
    Finish(corners[3]);
    ASSERT_EQ(doc->GetUndoString(), "Undo Add Water");
    Tool(TOOL_SELECT);
    CheckScreen("the lake drawn");
    const PointF at(x + w / 2, y + h / 2);
    Tap(at);
    ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_WATER) << "the lake picked";
    Tool(TOOL_TRANSFORM);
    DragThrough({at, PointF(at.X - 4.5f, at.Y), PointF(at.X - 9, at.Y)});
    ASSERT_EQ(doc->GetUndoString(), "Undo Move Water");
    CheckScreen("the lake dragged by (-9, 0)");
}

// A mountain of the island scaled by its corner handle at 83 % to a scale that is no short binary
// fraction (its box's corner stays on whole pixels), then everything selected and nudged up by an
// arrow key, and the mountain alone nudged left: its corner moves by the whole pixel, not a
// rounding off it, and the map shows the mountain where a full re-render draws it.
TEST_F(SampleEditing, AScaledFeatureNudgedKeepsItsCornerOnWholePixels)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    // (at the zoom Fit To Screen leaves, the handle's drag is no whole number of map pixels)
    view->ZoomTo(PointF(0, 0), 0.829);
    view->SetScrollPosition(wxPoint(0, 0));
    PumpFor(100);
    Settle();
    Tool(TOOL_SELECT);
    Tap(PointF(380, 230));
    auto* mountain = dynamic_cast<CFeatureItem*>(view->GetFirstSelectedItem());
    ASSERT_TRUE(mountain != nullptr && view->GetVectorSelectedIDs().size() == 1) << "the mountain picked";
    Tool(TOOL_TRANSFORM);
    const PointF corner = mountain->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, 0.0);
    DragThrough({corner, PointF(corner.X + 13, corner.Y + 26 / 3.0f), PointF(corner.X + 26, corner.Y + 13)});
    ASSERT_EQ(doc->GetUndoString(), "Undo Scale Feature");
    const PointF scaled = mountain->GetPosition();
    ASSERT_NE(mountain->properties.m_scale * 64, std::round(mountain->properties.m_scale * 64)) << "a scale of no whole size";
    Check("the mountain scaled");
    const struct {
        bool all;
        int arrow;
        PointF by;
    } nudges[] = {{true, WXK_UP, PointF(0, -1)}, {false, WXK_LEFT, PointF(-1, 0)}};
    PointF wanted = scaled;
    for (const auto& nudge : nudges) {
        const std::string step = std::string(nudge.all ? "everything" : "the mountain") + " nudged by key " +
                                 std::to_string(nudge.arrow);
        SCOPED_TRACE(step);
        Tool(TOOL_SELECT);
        if (nudge.all)
            Step(wxID_SELECTALL);
        else
            Tap(On(mountain));
        Tool(TOOL_TRANSFORM);
        window->SetFocus();
        Key(wxEVT_KEY_DOWN, nudge.arrow);
        Key(wxEVT_KEY_UP, nudge.arrow);
        Settle(300);
        ASSERT_EQ(doc->GetUndoString(), nudge.all ? "Undo Move Selection" : "Undo Move Feature");
        wanted = PointF(wanted.X + nudge.by.X, wanted.Y + nudge.by.Y);
        const PointF now = mountain->GetPosition();
        EXPECT_TRUE(now.X == wanted.X && now.Y == wanted.Y)
            << "the corner at " << wxString::Format("(%.6f, %.6f)", now.X, now.Y).utf8_str() << ", wanted at "
            << wxString::Format("(%.6f, %.6f)", wanted.X, wanted.Y).utf8_str();
        Check(step);
    }
}

// A mountain picked on the map, then a click in the layers window beside the text of its row,
// where no row is hit: the map lets the mountain go, and the window shows no box round it.
class ClickBesideTheRows : public SampleEditChains
{};

TEST_F(ClickBesideTheRows, LetsTheSelectionGoFromTheScreen)
{
    OpenSampleOnScreen("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tool(TOOL_SELECT);
    Tap(PointF(380, 230));
    ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_FEATURE) << "the mountain picked";
    CheckScreen("the mountain picked");
    CCustomTreeCtrl* tree = Tree();
    const wxTreeItemId row = SelectedRow();
    ASSERT_TRUE(row.IsOk()) << "the mountain's row";
    tree->EnsureVisible(row);
    Settle();
    wxRect text;
    ASSERT_TRUE(tree->GetBoundingRect(row, text, true));
    const wxPoint beside(text.GetRight() + 24, text.y + text.height / 2);
    int flags = 0;
    const wxTreeItemId hit = tree->HitTest(beside, flags);
    ASSERT_TRUE(beside.x < tree->GetClientSize().x && (!hit.IsOk() || (flags & (wxTREE_HITTEST_ONITEMLABEL |
        wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMSTATEICON)) == 0)) << "room beside the row's text";
    PastTheDoubleClickTime();
    ClickTreeAt(tree->ClientToScreen(beside), false);
    PastTheDoubleClickTime();
    window->SetFocus();
    Settle(100);
    EXPECT_FALSE(view->IsItemSelected()) << "the mountain let go";
    CheckScreen("a click beside the rows");
}

// The dungeon's Guard Hall and Ossuary grouped with the select tool, then a press of the points
// tool that takes the group (on the hall's light, which picks the hall and so its group) or lets
// it go (on another room, first with the group picked): every room of the group changes its
// look, not only the first selected, and the window shows what a full re-render shows.
struct GroupPressCase {
    const char* name;
    PointF picked;   // clicked with the select tool first (a negative x: nothing)
    PointF pressed;   // pressed with the points tool
    size_t selectedAfter;
};
void PrintTo(const GroupPressCase& c, std::ostream* out) { *out << c.name; }

class PointsToolPressOnAGroup : public SampleEditing, public ::testing::WithParamInterface<GroupPressCase>
{};

TEST_P(PointsToolPressOnAGroup, ShowsEveryRoomOfTheGroupAsAFullReRender)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    Tool(TOOL_SELECT);
    Tap(PointF(320, 330));
    Tap(PointF(330, 740), true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "the hall and the ossuary picked";
    Step(kGroup);
    ASSERT_EQ(doc->GetUndoString(), "Undo Group Selection");
    view->ForcedDeselectAllItems(true);
    const GroupPressCase& c = GetParam();
    if (c.picked.X >= 0) {
        Tap(c.picked);
        ASSERT_TRUE(view->IsItemSelected()) << "the first click";
    }
    Check("before the press");
    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(c.pressed);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), c.selectedAfter) << "selected after the press";
    Check("the points tool pressed");
}

const GroupPressCase kGroupPresses[] = {
    {"OnTheHallsLight", PointF(270.5f, 260.5f), PointF(270.5f, 260.5f), 2},
    {"OnAnotherRoom", PointF(320, 330), PointF(900, 330), 1},
};
INSTANTIATE_TEST_SUITE_P(Dungeon, PointsToolPressOnAGroup, ::testing::ValuesIn(kGroupPresses),
                         [](const ::testing::TestParamInfo<GroupPressCase>& info) { return std::string(info.param.name); });

// Panel edits taken back by Undo: a toggle of a label's panel pressed, then another label picked
// on the map and a preset of the presets palette applied to it (its Undo gives back the map as
// the toggle left it); two features' scale and pattern changed in one run (one Undo takes both).
class PanelEditsUndone : public SampleEditChains
{
protected:
    // The palette's preset of that name clicked with Apply ticked, as a user applies it.
    void ApplyPreset(const wxString& name)
    {
        CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
        auto* list = dynamic_cast<wxListCtrl*>(wxWindow::FindWindowById(CPresetPaletteWnd::kPresetListId, palette));
        auto* apply = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(CPresetPaletteWnd::kApplyCheckId, palette));
        ASSERT_TRUE(list != nullptr && apply != nullptr && list->IsShownOnScreen());
        if (!apply->GetValue())
            ClickTreeAt(apply->ClientToScreen(wxPoint(8, apply->GetClientSize().y / 2)), false);
        const long row = list->FindItem(-1, name);
        ASSERT_NE(row, -1) << "no preset " << name;
        list->EnsureVisible(row);
        Settle(100);
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect, wxLIST_RECT_ICON));
        PastTheDoubleClickTime();
        ClickTreeAt(list->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)), false);
        PastTheDoubleClickTime();
        window->SetFocus();
        Settle(300);
    }
    // The shown panel's toggle of that id pressed.
    void PressToggle(int id)
    {
        const Pane pane = ShownPane();
        ASSERT_NE(pane.core, nullptr);
        auto* toggle = dynamic_cast<wxBitmapToggleButton*>(pane.window->FindWindow(id));
        ASSERT_TRUE(toggle != nullptr && toggle->IsShown() && toggle->IsEnabled()) << "no toggle " << id;
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(toggle);
        event.SetInt(toggle->GetValue() ? 1 : 0);
        toggle->GetEventHandler()->ProcessEvent(event);
        pane.core->SendWaiting();
        Settle(300);
    }
};

TEST_F(PanelEditsUndone, APresetAfterALabelToggleUndoesToTheToggle)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    const PointF target(819, 620);
    // a label typed with the label tool
    view->ForcedDeselectAllItems(true);
    frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
    Settle(200);
    window->SetFocus();
    Tap(PointF(600.4f, 387.4f));
    Type("Old Ford");
    Tool(TOOL_SELECT);
    std::vector<CItem*> labels;
    for (CItem* item : AllItems())
        if (item->GetItemType() == ITEM_LABEL && item->GetVisibility() && Shown().Contains(On(item)) &&
            std::hypot(On(item).X - target.X, On(item).Y - target.Y) > 20)
            labels.push_back(item);
    ASSERT_FALSE(labels.empty());
    for (size_t i = 0; i < std::min<size_t>(labels.size(), 4); ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        Tool(TOOL_SELECT);
        Tap(On(labels[i]));
        ASSERT_TRUE(OneSelected() == labels[i]);
        const Files before = Now();
        PressToggle(10808);
        const Files toggled = Now();
        ASSERT_FALSE(toggled == before) << "the toggle changed nothing";
        Tap(target);
        ASSERT_TRUE(OneSelected() != nullptr && OneSelected()->GetItemType() == ITEM_LABEL);
        ApplyPreset("Timber");
        ASSERT_FALSE(Now() == toggled) << "the preset changed nothing";
        Step(kUndo);
        const Files undone = Now();
        EXPECT_TRUE(undone == toggled) << "Undo of the preset" << Differs(undone, toggled);
        Step(kUndo);
        const Files first = Now();
        EXPECT_TRUE(first == before) << "Undo of the toggle" << Differs(first, before);
    }
}

// Two features picked together, a scale typed into their panel and then another pattern picked
// there: one run of panel edits on one selection, taken back whole by one Undo.
TEST_F(PanelEditsUndone, TwoFeaturesScaledThenPatternedUndoAsOneStep)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    // two features placed with the feature tool
    for (const PointF at : {PointF(300, 300), PointF(381.4f, 505.4f)}) {
        view->ForcedDeselectAllItems(true);
        Use(TOOL_FEATURE, kDefaults);
        window->SetFocus();
        Mouse(wxEVT_MOTION, PointF(at.X - 5, at.Y - 5), false);
        PastTheDoubleClickTime();
        Tap(at);
        Tool(TOOL_SELECT);
    }
    std::vector<CItem*> all = AllItems();
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->GetAllChildrenVector(&all);
    std::vector<CItem*> features;
    for (CItem* item : all)
        if (item->GetItemType() == ITEM_FEATURE && item->GetVisibility() && Shown().Contains(On(item)))
            features.push_back(item);
    ASSERT_GE(features.size(), 2u);
    int pairs = 0;
    for (size_t i = 0; i + 1 < features.size() && pairs < 3; ++i) {
        SCOPED_TRACE("features " + std::to_string(i) + " and " + std::to_string(i + 1));
        Tool(TOOL_SELECT);
        view->ForcedDeselectAllItems(true);
        PastTheDoubleClickTime();
        Tap(On(features[i]));
        PastTheDoubleClickTime();
        Tap(On(features[i + 1]), true);
        // (features of different rooms are not picked together)
        if (view->GetVectorSelectedIDs().size() != 2u)
            continue;
        ++pairs;
        const Files before = Now();
        const Pane pane = ShownPane();
        ASSERT_NE(pane.core, nullptr);
        auto* scale = dynamic_cast<wxComboCtrl*>(pane.window->FindWindow(10626));
        auto* pattern = dynamic_cast<wxChoice*>(pane.window->FindWindow(10644));
        ASSERT_TRUE(scale != nullptr && pattern != nullptr);
        scale->SetFocus();
        scale->SetValue("60.00");
        pane.core->SendWaiting();
        Settle(300);
        window->SetFocus();
        Settle(100);
        const int entry = pattern->GetSelection() == 2 ? 1 : 2;
        pattern->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, 10644);
        event.SetEventObject(pattern);
        event.SetInt(entry);
        pattern->GetEventHandler()->ProcessEvent(event);
        pane.core->SendWaiting();
        Settle(300);
        ASSERT_FALSE(Now() == before) << "the edits changed nothing";
        Step(kUndo);
        const Files undone = Now();
        EXPECT_TRUE(undone == before) << "one Undo after " << std::string(doc->GetRedoString().utf8_str())
                                      << Differs(undone, before);
    }
    EXPECT_GT(pairs, 0) << "no two features picked together";
}

// The overland sample's lake with a second river drawn into it, then the sample's own river that
// runs into the lake picked and dragged off it with the transform tool at 90 %: the drag's first
// step draws the lake with its shore closed across every mouth, and the release must draw it open
// again at the drawn river's mouth though the dragged river no longer reaches it, in the back
// buffer as on the screen.
class RiverDraggedOffItsLake : public SampleEditChains
{
protected:
    // The steps up to the release; a test then checks one picture (a check draws the whole map
    // again, so the other would show nothing stale).
    void DragTheRiverOff()
    {
        OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
        if (HasFatalFailure())
            return;
        viewtest::FocusTopLevel(frame);
        ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
        view->ZoomTo(PointF(0, 0), 0.9);
        view->SetScrollPosition(wxPoint(59, 0));
        PumpFor(100);
        Settle();
        CItem* lake = nullptr;
        for (CItem* item : AllItems())
            if (item->GetItemType() == ITEM_WATER)
                lake = lake == nullptr ? item : lake;
        ASSERT_NE(lake, nullptr) << "the sample's lake";
        const RectF shore = lake->GetBounds(false);
        CItem* river = nullptr;
        for (CItem* item : AllItems())
            if (item->GetItemType() == ITEM_RIVER && RectsIntersect(item->GetBounds(false), shore))
                river = item;
        ASSERT_NE(river, nullptr) << "a river of the sample runs into the lake";
        view->ForcedDeselectAllItems(true);
        frame->ToolSelection(TOOL_RIVER, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        WithPen(TOOL_RIVER, PEN_LINE);
        const PointF mouth(shore.X + shore.Width / 2, shore.Y + shore.Height / 2);
        const PointF source(mouth.X + 10, shore.Y - 70);
        ClickPath(source, PointF((source.X + mouth.X) / 2 - 6, (source.Y + mouth.Y) / 2), mouth);
        ASSERT_EQ(doc->GetUndoString(), "Undo Add River");
        CheckScreen("a river drawn into the lake");
        Tool(TOOL_SELECT);
        view->ForcedDeselectAllItems(true);
        // (a label lies over the river's middle: clicked between its nodes along its path until it is picked)
        std::vector<PointF> points(size_t(river->GetItemPath()->GetPointCount()));
        river->GetItemPath()->GetPathPoints(points.data(), INT(points.size()));
        PointF from;
        for (size_t i = 1; i < points.size() && OneSelected() != river; ++i) {
            view->ForcedDeselectAllItems(true);
            from = PointF((points[i - 1].X + points[i].X) / 2, (points[i - 1].Y + points[i].Y) / 2);
            Tap(from);
        }
        ASSERT_EQ(OneSelected(), river) << "the sample's river picked";
        Tool(TOOL_TRANSFORM);
        const PointF to(from.X - 30, from.Y + 27);
        DragThrough({from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2), to});
        ASSERT_EQ(doc->GetUndoString(), "Undo Move River");
        ASSERT_FALSE(RectsIntersect(river->GetBounds(false), lake->GetBounds(false))) << "the river left the lake";
    }
};

TEST_F(RiverDraggedOffItsLake, LeavesTheLakeOpenAtTheOtherMouthInTheBackBuffer)
{
    DragTheRiverOff();
    if (HasFatalFailure())
        return;
    Check("the river dragged by (-30, 27)");
}

TEST_F(RiverDraggedOffItsLake, LeavesTheLakeOpenAtTheOtherMouthOnTheScreen)
{
    DragTheRiverOff();
    if (HasFatalFailure())
        return;
    CheckScreen("the river dragged by (-30, 27)");
}
