#pragma once
// The layers window's tests: a shown frame that stands in for the main frame and records every
// event the window posts to it, a small map (landmasses with roads, labels, closed areas, walls
// and doors, overlays), the tree dumped as labels and eyes, and real clicks on labels and eyes.
#include "VltPaths.h"
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>

#include "controls/ShownFrameFixture.h"
#include "archive/GlobalFunctions.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/DeselectAllEvent.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "windows/LayersTreeEvents.h"
#include "windows/LayersWnd.h"

// One event the window posted to the top window.
struct PostedEvent {
    wxEventType type;
    int integer;
    int id;
    bool hasEntry;
    CLayersItem entry;
};

inline const char* EventName(wxEventType type)
{
    if (type == UWM_DESELECT_ALL) return "DESELECT_ALL";
    if (type == UWM_ITEM_SELECTION) return "ITEM_SELECTION";
    if (type == UWM_LAYERS_SELECTION_CHANGE) return "SELECTION_CHANGE";
    if (type == UWM_LAYERS_SELECTION_FINISHED) return "SELECTION_FINISHED";
    if (type == UWM_LAYERS_VISIBLE_CHANGE) return "VISIBLE_CHANGE";
    if (type == UWM_LAYERS_ORDER_CHANGE) return "ORDER_CHANGE";
    if (type == UWM_LAYERS_COPY) return "COPY";
    if (type == UWM_LAYERS_PASTE) return "PASTE";
    if (type == UWM_LAYERS_DELETE) return "DELETE";
    if (type == UWM_LAYERS_CENTER_ITEM) return "CENTER_ITEM";
    if (type == UWM_LAYERS_OPEN_OVERLAY) return "OPEN_OVERLAY";
    return "?";
}

// "lm/pp:pt/sp:st/ip:it/root/vis" of an entry.
inline std::string Address(const CLayersItem& e)
{
    std::ostringstream out;
    out << e.GetLandmassPosition() << "/" << e.GetParentPosition() << ":" << int(e.GetParentItemType()) << "/"
        << e.GetSecondParentPosition() << ":" << int(e.GetSecondParentItemType()) << "/" << e.GetItemPosition()
        << ":" << int(e.GetItemType()) << "/r" << int(e.GetRootType()) << "/v" << int(e.GetVisible());
    return out.str();
}

// A recorder bound on the test frame: keeps a copy of every event and frees its entry.
class EventRecorder : public wxEvtHandler
{
public:
    void Attach(wxWindow* frame)
    {
        for (wxEventType type : {UWM_DESELECT_ALL, UWM_ITEM_SELECTION, UWM_LAYERS_SELECTION_CHANGE,
                                 UWM_LAYERS_SELECTION_FINISHED, UWM_LAYERS_VISIBLE_CHANGE, UWM_LAYERS_ORDER_CHANGE,
                                 UWM_LAYERS_COPY, UWM_LAYERS_PASTE, UWM_LAYERS_DELETE, UWM_LAYERS_CENTER_ITEM,
                                 UWM_LAYERS_OPEN_OVERLAY})
            frame->Bind(wxEventTypeTag<wxCommandEvent>(type), &EventRecorder::OnEvent, this);
    }
    void OnEvent(wxCommandEvent& event)
    {
        auto* entry = static_cast<CLayersItem*>(event.GetClientData());
        events.push_back({event.GetEventType(), event.GetInt(), event.GetId(), entry != nullptr,
                          entry != nullptr ? *entry : CLayersItem()});
        delete entry;
    }
    // "NAME int" per event, entries as their address.
    std::string Summary() const
    {
        std::ostringstream out;
        for (const PostedEvent& e : events) {
            out << EventName(e.type) << " " << e.integer;
            if (e.id != 0)
                out << " id" << e.id;
            if (e.hasEntry)
                out << " [" << Address(e.entry) << "]";
            out << "\n";
        }
        return out.str();
    }
    std::vector<PostedEvent> Of(wxEventType type) const
    {
        std::vector<PostedEvent> out;
        for (const PostedEvent& e : events)
            if (e.type == type)
                out.push_back(e);
        return out;
    }
    std::vector<PostedEvent> events;
};

class LayersFixture : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        ShownFrameFixture::SetUp();
        m_frame->SetSize(wxSize(560, 760));
        m_panel->SetSize(m_frame->GetClientSize());
        m_recorder.Attach(m_frame);
        SetApplicationPath(VLT_RESOURCES_DIR);   // the eye and button images
        m_wnd = new CLayersWnd(m_panel, CLayersWnd::kWindowId);
        m_wnd->SetSize(0, 0, 320, 700);
        m_tree = m_wnd->GetTreeCtrl();
        m_wnd->SetChangeParentHandler([this](CLayersItem* moved, CLayersItem* target, bool last) {
            m_parentChanges.push_back(Address(*moved) + " -> " + Address(*target) + (last ? " last" : ""));
            delete moved;
            delete target;
        });
        Pump(10);
    }
    void TearDown() override
    {
        m_landmasses.clear();
        ShownFrameFixture::TearDown();
        SetApplicationPath(wxString());
    }

    // ---- the map
    static CItem* Child(ItemType kind, const wxString& name, bool visible = true)
    {
        CItem* child = CreateChildOfKind(kind);
        if (kind == ITEM_LABEL)
            static_cast<CLabelItem*>(child)->SetText(name);
        else
            child->GetProperties()->m_name.Set(name);
        child->SetVisibility(visible);
        return child;
    }
    CLandmassItem* Landmass(const wxString& name, bool visible = true)
    {
        auto* landmass = new CLandmassItem();
        landmass->baseLandmass = m_landmasses.empty();
        landmass->properties.m_name.Set(name);
        landmass->SetVisibility(visible);
        m_landmasses.emplace_back(landmass);
        return landmass;
    }
    static CItem* Add(CLandmassItem* landmass, CItem* child)
    {
        landmass->lists[child->GetItemType()].push_back(child);
        return child;
    }
    static CItem* Add(CItem* parent, CItem* child)
    {
        static_cast<CParentItem*>(parent)->GetItemArrayForItem(child->GetItemType())->push_back(child);
        return child;
    }
    void Rebuild()
    {
        m_wnd->ClearTree(false);
        for (auto& landmass : m_landmasses)
            m_wnd->AddLandmasstoTree(landmass.get());
    }
    static CLayersItem Overlay(LayerRoot root, int position, const wxString& name, bool visible = true)
    {
        CLayersItem entry;
        entry.SetRootType(root);
        entry.SetLandmassPosition(0);
        entry.SetItemPosition(position);
        entry.SetItemName(name);
        entry.SetVisible(visible);
        return entry;
    }
    void AddOverlays()
    {
        for (CLayersItem entry : {Overlay(LAYER_ROOT_SHORELINES, 0, "Shoreline 1"), Overlay(LAYER_ROOT_GRID, 0, "Grid 1"),
                                  Overlay(LAYER_ROOT_GRID, 1, "Grid 2"), Overlay(LAYER_ROOT_PROJECTION, -1, "Projection"),
                                  Overlay(LAYER_ROOT_BORDER, -1, "Border")})
            m_wnd->AddOverlayToTree(&entry);
    }

    // The map most tests use. Base: roads "Road 0".."Road 4", labels "Label 0".."Label 2", a closed
    // area "Hall" with walls "W0" (doors "D0", "D1") and "W1". Landmass 1 "Isle A": a region and
    // closed areas "A0".."A3", A3 with the wall "AW0" holding the doors "AD0", "AD1". Landmass 2
    // "Isle B": a pool. Landmass 3 "Isle C": a road "C road". Then the overlays.
    void BuildWorld()
    {
        CLandmassItem* base = Landmass("Base");
        for (int i = 0; i < 5; ++i)
            Add(base, Child(ITEM_ROAD, wxString::Format("Road %d", i)));
        for (int i = 0; i < 3; ++i)
            Add(base, Child(ITEM_LABEL, wxString::Format("Label %d", i)));
        CItem* hall = Add(base, Child(ITEM_CLOSED_AREA, "Hall"));
        CItem* w0 = Add(hall, Child(ITEM_WALL, "W0"));
        Add(w0, Child(ITEM_DOOR_WINDOW, "D0"));
        Add(w0, Child(ITEM_DOOR_WINDOW, "D1"));
        Add(hall, Child(ITEM_WALL, "W1"));
        CLandmassItem* isleA = Landmass("Isle A");
        Add(isleA, Child(ITEM_REGION, "Reg"));
        CItem* last = nullptr;
        for (int i = 0; i < 4; ++i)
            last = Add(isleA, Child(ITEM_CLOSED_AREA, wxString::Format("A%d", i)));
        CItem* aw0 = Add(last, Child(ITEM_WALL, "AW0"));
        Add(aw0, Child(ITEM_DOOR_WINDOW, "AD0"));
        Add(aw0, Child(ITEM_DOOR_WINDOW, "AD1"));
        CLandmassItem* isleB = Landmass("Isle B");
        Add(isleB, Child(ITEM_POOL, "Pool"));
        CLandmassItem* isleC = Landmass("Isle C");
        Add(isleC, Child(ITEM_ROAD, "C road"));
        Rebuild();
        AddOverlays();
        m_tree->ExpandAll();
        Pump(5);
    }

    // ---- finding nodes
    // The node reached by labels from the hidden root, e.g. {"Canvas", "Roads", "Road 2"}.
    wxTreeItemId Node(std::initializer_list<const char*> labels) const
    {
        wxTreeItemId node = m_tree->GetRootItem();
        for (const char* label : labels) {
            wxTreeItemId found;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = m_tree->GetFirstChild(node, cookie); c.IsOk(); c = m_tree->GetNextSibling(c)) {
                if (m_tree->GetItemText(c) == label) {
                    found = c;
                    break;
                }
            }
            if (!found.IsOk())
                return wxTreeItemId();
            node = found;
        }
        return node;
    }
    CLayersItem EntryOf(wxTreeItemId node)
    {
        CLayersItem entry;
        m_wnd->GetItemParentage(node, &entry);
        return entry;
    }

    // The tree as "label(eye)" lines, two spaces per level; eye "-" when the node shows none.
    std::string Dump(wxTreeItemId from = wxTreeItemId()) const
    {
        std::ostringstream out;
        const wxTreeItemId start = from.IsOk() ? from : m_tree->GetRootItem();
        if (start.IsOk())
            DumpBelow(start, 0, out);
        return out.str();
    }
    std::string Labels(wxTreeItemId node) const
    {
        std::string out;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_tree->GetFirstChild(node, cookie); c.IsOk(); c = m_tree->GetNextSibling(c))
            out += (out.empty() ? "" : ",") + m_tree->GetItemText(c).ToStdString();
        return out;
    }
    int SelectedCount() const
    {
        wxArrayTreeItemIds ids;
        return int(m_tree->GetSelections(ids));
    }

    // ---- real input
    wxPoint LabelPoint(wxTreeItemId node)
    {
        m_tree->EnsureVisible(node);
        Pump(3);
        wxRect rect;
        m_tree->GetBoundingRect(node, rect, true);
        return wxPoint(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2);
    }
    // The centre of the node's eye, found by hit testing along its row.
    wxPoint EyePoint(wxTreeItemId node)
    {
        m_tree->EnsureVisible(node);
        Pump(3);
        wxRect rect;
        m_tree->GetBoundingRect(node, rect, false);
        const int y = rect.y + rect.height / 2;
        int first = -1, lastX = -1;
        for (int x = 0; x < m_tree->GetClientSize().x; ++x) {
            int flags = 0;
            const wxTreeItemId hit = m_tree->HitTest(wxPoint(x, y), flags);
            if (hit == node && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
                if (first < 0)
                    first = x;
                lastX = x;
            }
        }
        EXPECT_GE(first, 0) << "no eye on the node's row";
        return wxPoint((first + lastX) / 2, y);
    }
    void ClickLabel(wxTreeItemId node, int modifiers = wxMOD_NONE)
    {
        ASSERT_TRUE(node.IsOk());
        Click(m_tree, LabelPoint(node), modifiers);
        Settle();
    }
    void ClickEye(wxTreeItemId node)
    {
        ASSERT_TRUE(node.IsOk());
        Click(m_tree, EyePoint(node));
        Settle();
    }
    // Pumps until no event has arrived for a while: real input reaches the program late.
    void Settle()
    {
        size_t seen = m_recorder.events.size();
        for (int quiet = 0, round = 0; quiet < 15 && round < 200; ++round) {
            Pump(1);
            if (m_recorder.events.size() != seen) {
                seen = m_recorder.events.size();
                quiet = 0;
            } else {
                ++quiet;
            }
        }
    }

    // ---- drags, as the tree control reports them
    bool BeginDrag(wxTreeItemId node)
    {
        wxTreeEvent event(wxEVT_TREE_BEGIN_DRAG, m_tree, node);
        event.Veto();
        m_tree->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    }
    void EndDrag(wxTreeItemId target)
    {
        wxTreeEvent event(wxEVT_TREE_END_DRAG, m_tree, target);
        m_tree->GetEventHandler()->ProcessEvent(event);
        Pump(6);
    }
    // Selects the entries as the frame mirrors the view's selection (a blank entry first, which
    // clears the tree's selection, then the entries), drags the node given and drops.
    void DragEntries(std::vector<CLayersItem> entries, wxTreeItemId dragged, wxTreeItemId target)
    {
        std::vector<CLayersItem> clear(1);
        m_wnd->SetSelectedItems(&clear);
        m_wnd->SetSelectedItems(&entries);
        Pump(4);
        m_recorder.events.clear();
        ASSERT_TRUE(BeginDrag(dragged));
        EndDrag(target);
    }

    EventRecorder m_recorder;
    CLayersWnd* m_wnd = nullptr;
    CCustomTreeCtrl* m_tree = nullptr;
    std::vector<std::unique_ptr<CLandmassItem>> m_landmasses;
    std::vector<std::string> m_parentChanges;

private:
    void DumpBelow(wxTreeItemId node, int depth, std::ostringstream& out) const
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_tree->GetFirstChild(node, cookie); c.IsOk(); c = m_tree->GetNextSibling(c)) {
            const int eye = m_tree->GetItemState(c);
            out << std::string(size_t(depth) * 2, ' ') << m_tree->GetItemText(c) << "("
                << (eye < 0 ? std::string("-") : std::to_string(eye)) << ")\n";
            DumpBelow(c, depth + 1, out);
        }
    }
};

// An entry addressing an item: landmass position, item kind and position, optional parents.
inline CLayersItem ItemEntry(int landmass, ItemType kind, int position, ItemType parentKind = ITEM_NONE,
                             int parentPosition = -1, ItemType secondKind = ITEM_NONE, int secondPosition = -1)
{
    CLayersItem entry;
    entry.SetLandmassPosition(landmass);
    entry.SetItemType(kind);
    entry.SetItemPosition(position);
    entry.SetParentItemType(parentKind);
    entry.SetParentPosition(parentPosition);
    entry.SetSecondParentItemType(secondKind);
    entry.SetSecondParentPosition(secondPosition);
    return entry;
}
