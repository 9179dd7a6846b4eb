// The properties panels of the dungeon fixtures and the city items worked as a user works them: a
// wall with a door, stairs, a light source, a pool, a structure, a zone, a path and a stream on a
// new map, or a building, a city wall with a tower, a bridge and a plot, each picked and every
// choice, check box, section box and number field of its panel changed in turn.
// After each change, its undo and its redo the window shows what drawing the whole document again
// shows, the undo gives back the file the map had and the redo the file after the change, and
// the panel shows the values of the item as the step leaves it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include "ScreenStaleSupport.h"
#include "UserTyping.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ComboSlider.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

// The panel's choices, check boxes, section headers with a check box and number fields, in
// window order (a section's own check box is drawn by its header, which takes the click).
void Controls(wxWindow* parent, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : parent->GetChildren()) {
        auto* section = dynamic_cast<wxCollapsibleSleak*>(parent);
        if (!child->IsShown())
            continue;
        if (dynamic_cast<wxCollapsibleSleak*>(child) != nullptr || dynamic_cast<wxChoice*>(child) != nullptr ||
            dynamic_cast<wxComboSlider*>(child) != nullptr ||
            (dynamic_cast<wxCheckBox*>(child) != nullptr && (section == nullptr || child->GetId() >= 0)))
            out.push_back(child);
        if (dynamic_cast<wxComboSlider*>(child) == nullptr)
            Controls(child, out);
    }
}

// What the panel's controls show, one entry a control.
std::vector<std::string> Shown(wxWindow* panel)
{
    std::vector<wxWindow*> controls;
    std::vector<std::string> out;
    if (panel == nullptr)
        return out;
    Controls(panel, controls);
    for (wxWindow* control : controls) {
        std::string value = std::to_string(control->GetId()) + "=";
        if (auto* choice = dynamic_cast<wxChoice*>(control))
            value += std::to_string(choice->GetSelection());
        else if (auto* header = dynamic_cast<wxCollapsibleSleak*>(control))
            value += std::to_string(int(header->GetCheckState()));
        else if (auto* box = dynamic_cast<wxCheckBox*>(control))
            value += box->GetValue() ? "1" : "0";
        else if (auto* field = dynamic_cast<wxComboSlider*>(control)) {
            // the number alone: a loaded field shows some units' signs only after the focus left it
            const std::string text = field->GetValue().utf8_str().data();
            value += text.substr(0, text.find_first_not_of("-+.0123456789"));
        }
        out.push_back(value);
    }
    return out;
}

std::string Differences(const std::vector<std::string>& shown, const std::vector<std::string>& expected)
{
    std::string out;
    for (size_t i = 0; i < std::max(shown.size(), expected.size()); ++i) {
        const std::string a = i < shown.size() ? shown[i] : "-", b = i < expected.size() ? expected[i] : "-";
        if (a != b)
            out += " [" + std::to_string(i) + "] shows " + a + ", the item " + b + ";";
    }
    return out.empty() ? "the same" : out;
}

class PanelsWalk : public stale::Synthesized
{
protected:
    void SelectAt(PointF at)
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        window->SetFocus();
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(at);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
    }
    wxWindow* Panel() { return frame->m_propertiesWnd->GetShownPanel(); }
    CItem* ById(int id)
    {
        std::vector<CItem*> all = AllItems();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i]->GetItemID() == id)
                return all[i];
            all[i]->GetAllChildrenVector(&all);
        }
        return nullptr;
    }
    // Clicks of the select tool on the points, Ctrl held after the first, and the panel shown.
    void SelectTogether(const std::vector<PointF>& at)
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        window->SetFocus();
        view->ForcedDeselectAllItems(true);
        Settle();
        for (size_t i = 0; i < at.size(); ++i)
            Tap(at[i], i > 0);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
    }
    std::vector<int> Picked()
    {
        std::vector<int> ids = view->GetVectorSelectedIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The items picked again by clicks at the points; one item also where its box now lies (an
    // opened door leaves its wall's line).
    void PickAgain(const std::vector<int>& ids, const std::vector<PointF>& at)
    {
        if (at.size() > 1) {
            SelectTogether(at);
            ASSERT_EQ(Picked(), ids) << "the items picked again by clicks on them";
            return;
        }
        SelectAt(at.front());
        const int id = ids.front();
        CItem* item = ById(id);
        if (view->GetVectorSelectedIDs() == std::vector<int>{id} || item == nullptr)
            return;
        const RectF box = item->GetBounds(false);
        SelectAt(PointF(std::round(box.X + box.Width / 2), std::round(box.Y + box.Height / 2)));
        ASSERT_EQ(view->GetVectorSelectedIDs(), std::vector<int>{id}) << "the item picked again";
    }
    void PlaceOpening(PointF at)
    {
        Use(TOOL_DOOR_WINDOW, kDefaults);
        Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
        Tap(at);
    }
    void Polygon(ToolSubType tool, const std::vector<PointF>& corners)
    {
        Use(tool, PEN_LINE);
        for (size_t i = 0; i <= corners.size(); ++i) {
            const PointF p = corners[i % corners.size()];
            Mouse(wxEVT_MOTION, p, false);
            Tap(p);
        }
    }
    // One item of each fixture kind on a new map.
    void Furnish()
    {
        Use(TOOL_WALL, PEN_LINE);
        ClickPath(PointF(100, 100), PointF(250, 100), PointF(400, 100));
        PlaceOpening(PointF(250, 100));
        Use(TOOL_STAIRS, PEN_LINE);
        ClickPath(PointF(500, 100), PointF(550, 100), PointF(600, 100));
        Use(TOOL_LIGHT, kDefaults);
        Pull(PointF(750, 120), PointF(760, 130));
        Polygon(TOOL_POOL, {PointF(100, 300), PointF(250, 310), PointF(240, 420), PointF(110, 410)});
        Use(TOOL_STRUCTURE, kDefaults);
        Pull(PointF(350, 300), PointF(480, 420));
        Polygon(TOOL_ZONE, {PointF(560, 300), PointF(700, 310), PointF(690, 420), PointF(570, 410)});
        Use(TOOL_PATH, PEN_LINE);
        ClickPath(PointF(100, 600), PointF(250, 600), PointF(400, 600));
        Use(TOOL_STREAM, PEN_LINE);
        ClickPath(PointF(500, 600), PointF(650, 600), PointF(800, 600));
    }
    // The control changed as a user changes it: the next entry picked, the box ticked, a number
    // typed into the field and the field left.
    void Change(wxWindow* control)
    {
        if (auto* choice = dynamic_cast<wxChoice*>(control)) {
            const int entry = (choice->GetSelection() + 1) % int(choice->GetCount());
            choice->SetSelection(entry);
            wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
            chosen.SetEventObject(choice);
            chosen.SetInt(entry);
            choice->GetEventHandler()->ProcessEvent(chosen);
        } else if (auto* header = dynamic_cast<wxCollapsibleSleak*>(control)) {
            const wxRect box = header->GetCheckboxRect();
            wxMouseEvent up(wxEVT_LEFT_UP);
            up.SetPosition(wxPoint(box.x + box.width / 2, box.y + box.height / 2));
            up.SetEventObject(header);
            header->GetEventHandler()->ProcessEvent(up);
        } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
            box->SetValue(!box->GetValue());
            wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
            ticked.SetEventObject(box);
            ticked.SetInt(box->GetValue() ? 1 : 0);
            box->GetEventHandler()->ProcessEvent(ticked);
        } else if (auto* field = dynamic_cast<wxComboSlider*>(control)) {
            double now = 0;
            field->GetValue().ToDouble(&now);
            const int span = std::max(1, field->GetMax() - field->GetMin());
            // a step the items' neighbours stay clear of (paths 100 pixels apart do not overlap)
            const int step = std::clamp(span / 5, 1, 20);
            int next = int(std::lround(now)) + step;
            if (next > field->GetMax())
                next = std::max(field->GetMin(), int(std::lround(now)) - step);
            user::TypeInto(field, wxString::Format("%d", next));
            user::Tab();
            PumpFor(600);  // a typed number is sent once the typing stops
        }
        PumpFor(300);
        Settle();
    }
    // Every control of the panel of the items at the points changed in turn, each change undone
    // and done again.
    void WalkPanel(const char* what, const std::vector<PointF>& at, double zoom)
    {
        SCOPED_TRACE(what);
        if (at.size() > 1)
            SelectTogether(at);
        else
            SelectAt(at.front());
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), at.size()) << what << " picked";
        ASSERT_NE(Panel(), nullptr);
        const std::vector<int> id = Picked();
        std::vector<wxWindow*> controls;
        Controls(Panel(), controls);
        int edits = 0;
        for (size_t i = 0; i < controls.size(); ++i) {
            // the panel is built again for some edits: the control found by its place
            std::vector<wxWindow*> now;
            Controls(Panel(), now);
            if (i >= now.size() || !now[i]->IsEnabled())
                continue;
            wxWindow* control = now[i];
            if (auto* choice = dynamic_cast<wxChoice*>(control); choice != nullptr && choice->GetCount() < 2)
                continue;
            if (auto* header = dynamic_cast<wxCollapsibleSleak*>(control);
                header != nullptr && header->GetCheckboxRect().IsEmpty())
                continue;
            const std::string name = std::string(what) + " control " + std::to_string(i) + " (id " +
                                     std::to_string(control->GetId()) + ")";
            const std::string before = Bytes();
            const std::vector<std::string> shownBefore = Shown(Panel());
            Change(control);
            const std::string after = Bytes();
            if (after == before)
                continue;  // nothing of the item's (the entry it had, or a field of the tool's)
            ++edits;
            SCOPED_TRACE(name);
            const std::vector<std::string> shownAfter = Shown(Panel());
            Check(name + " changed");
            Step(kUndo);
            Check(name + " undone");
            EXPECT_TRUE(Bytes() == before) << name << ": the file after the undo";
            PickAgain(id, at);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(Shown(Panel()), shownBefore)
                << name << ", undone and picked again: " << Differences(Shown(Panel()), shownBefore);
            Step(kRedo);
            Check(name + " done again");
            EXPECT_TRUE(Bytes() == after) << name << ": the file after the redo";
            PickAgain(id, at);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(Shown(Panel()), shownAfter)
                << name << ", done again and picked again: " << Differences(Shown(Panel()), shownAfter);
            if (HasFailure() && zoom > 0)
                return;  // one fault at a time
        }
        EXPECT_GE(edits, 2) << "edits made of " << controls.size() << " controls";
    }
};

class PanelsAtZoom : public PanelsWalk, public ::testing::WithParamInterface<double>
{
};

TEST_P(PanelsAtZoom, EveryRowOfEachFixturePanelShowsAsAFullReRenderAndUndoes)
{
    const double zoom = GetParam();
    OpenBlankMap(zoom);
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Furnish();
    Check("furnished");
    const struct {
        const char* what;
        PointF at;
    } picks[] = {{"wall", PointF(150, 100)},      {"door", PointF(250, 100)},   {"stairs", PointF(550, 100)},
                 {"light", PointF(755, 125)},     {"pool", PointF(175, 360)},   {"structure", PointF(415, 302)},
                 {"zone", PointF(630, 360)},      {"path", PointF(175, 600)},   {"stream", PointF(575, 600)}};
    for (const auto& pick : picks) {
        WalkPanel(pick.what, {pick.at}, zoom);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(PanelsAtZoom, EveryRowOfEachCityPanelShowsAsAFullReRenderAndUndoes)
{
    const double zoom = GetParam();
    OpenBlankMap(zoom);
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Use(TOOL_BUILDING, kDefaults);
    Pull(PointF(100, 80), PointF(220, 160));
    Use(TOOL_CITY_WALL, PEN_LINE);
    ClickPath(PointF(250, 250), PointF(350, 260), PointF(450, 270));
    Use(TOOL_WALL_TOWER, kDefaults);
    Mouse(wxEVT_MOTION, PointF(401, 266), false);
    Tap(PointF(400, 265));
    Use(TOOL_BRIDGE, kDefaults);
    ClickPath(PointF(600, 200), PointF(650, 200), PointF(700, 200));
    Polygon(TOOL_PLOT, {PointF(560, 400), PointF(700, 410), PointF(690, 520), PointF(570, 510)});
    Check("built");
    const struct {
        const char* what;
        PointF at;
    } picks[] = {{"building", PointF(160, 120)}, {"city wall", PointF(300, 255)}, {"tower", PointF(400, 265)},
                 {"bridge", PointF(625, 200)},   {"plot", PointF(630, 460)}};
    for (const auto& pick : picks) {
        WalkPanel(pick.what, {pick.at}, zoom);
        if (HasFatalFailure())
            return;
    }
}

// Two or three items of one kind selected together: their panel walked the same way. Items of
// different kinds selected together show no item panel.
TEST_F(PanelsWalk, EveryRowOfThePanelOfSeveralFixturesShowsAsAFullReRenderAndUndoes)
{
    OpenBlankMap();
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Furnish();
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(100, 180), PointF(250, 180), PointF(400, 180));
    Use(TOOL_PATH, PEN_LINE);
    ClickPath(PointF(100, 700), PointF(250, 700), PointF(400, 700));
    Use(TOOL_STREAM, PEN_LINE);
    ClickPath(PointF(500, 700), PointF(650, 700), PointF(800, 700));
    Check("furnished");
    const struct {
        const char* what;
        std::vector<PointF> at;
    } mixed[] = {{"a path and a stream", {PointF(175, 600), PointF(575, 600)}},
                 {"a pool and a zone", {PointF(175, 360), PointF(630, 360)}},
                 {"stairs, a light and a wall", {PointF(550, 100), PointF(755, 125), PointF(150, 100)}}};
    for (const auto& pick : mixed) {
        SelectTogether(pick.at);
        EXPECT_EQ(view->GetVectorSelectedIDs().size(), pick.at.size()) << pick.what;
        EXPECT_EQ(Panel(), nullptr) << pick.what << ": items of several kinds show no item panel";
    }
    const struct {
        const char* what;
        std::vector<PointF> at;
    } picks[] = {{"two walls", {PointF(150, 100), PointF(150, 180)}},
                 {"two paths", {PointF(175, 600), PointF(175, 700)}},
                 {"two streams", {PointF(575, 600), PointF(575, 700)}}};
    for (const auto& pick : picks) {
        WalkPanel(pick.what, pick.at, 1.0);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, PanelsAtZoom, ::testing::Values(1.0, 0.37, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Percent" + std::to_string(int(std::lround(info.param * 100)));
                         });

} // namespace
