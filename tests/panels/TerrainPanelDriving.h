#pragma once
// Driving the region, zone and boundary panels in the frame's properties window: items of the
// panel's kind on the map, every section opened as a user does to reach its fields, picks,
// colours from the palette dialog, the debounce timer fired by hand, and each record the frame
// receives copied with its flag words.
#include <memory>
#include <vector>
#include <wx/wupdlock.h>

#include "PanelDriving.h"
#include "controls/LineStyleCombo.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "items/dungeon/ZoneItem.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/RegionItem.h"
#include "panels/terrain/BoundaryPropPanel.h"
#include "panels/terrain/RegionPropPanel.h"
#include "panels/terrain/ZonePropPanel.h"

template <class Panel>
struct TerrainKind;
template <>
struct TerrainKind<CRegionPropPanel> {
    using Item = CRegionItem;
    static constexpr ItemType kind = ITEM_REGION;
    static CRegionPropPanel* Of(CPropertiesWndWx* w) { return w->GetRegionPanel(); }
};
template <>
struct TerrainKind<CZonePropPanel> {
    using Item = CZoneItem;
    static constexpr ItemType kind = ITEM_ZONE;
    static CZonePropPanel* Of(CPropertiesWndWx* w) { return w->GetZonePanel(); }
};
template <>
struct TerrainKind<CBoundaryPropPanel> {
    using Item = CBoundaryItem;
    static constexpr ItemType kind = ITEM_BOUNDARY;
    static CBoundaryPropPanel* Of(CPropertiesWndWx* w) { return w->GetBoundaryPanel(); }
};

template <class Panel>
class TerrainPanelFixture : public PanelMapFixture
{
protected:
    using Kind = TerrainKind<Panel>;
    using Item = typename Kind::Item;
    using Record = typename Panel::Record;

    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = Kind::Of(properties);
        ASSERT_NE(panel, nullptr);
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            event.Skip();
            auto* record = dynamic_cast<Record*>(GetPropertiesEventRecord(event, event.GetInt() & 0xFFFF));
            codes.push_back(event.GetInt());
            records.push_back(record != nullptr ? std::make_shared<Record>(*record) : nullptr);
        });
    }

    Item* AddItem(float y)
    {
        return static_cast<Item*>(Add(Kind::kind, Gdiplus::RectF(100, y, 200, 80)));
    }
    // Selects the items and opens every section.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        ASSERT_EQ(properties->GetShownPanel(), panel);
        OpenSections();
    }
    void OpenSections()
    {
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (wxWindow* child : panel->GetChildren())
                if (auto* section = dynamic_cast<wxCollapsibleSleak*>(child); section != nullptr && section->IsCollapsed())
                    section->Collapse(false);
        }
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    CLineStyleCombo* Style(int id) { return Control<CLineStyleCombo>(panel, id); }
    // The user's pick of an entry (the drop-down list itself is not driven).
    void Pick(int id, int entry)
    {
        wxWindow* window = panel->FindWindow(id);
        auto* items = dynamic_cast<wxItemContainerImmutable*>(window);
        ASSERT_NE(items, nullptr);
        items->SetSelection(entry);
        const bool combo = dynamic_cast<CLineStyleCombo*>(window) != nullptr;
        wxCommandEvent event(combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(entry);
        window->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // A real click on the colour button, the palette dialog answered with the colour.
    void PickColour(int id, unsigned int argb)
    {
        DialogScript palette([argb](wxDialog* dialog) {
            if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
                colours->ChooseColor(argb);
            return int(wxID_OK);
        });
        ClickOn(panel->FindWindow(id));
        PumpFor(30);
    }
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    const Record& Sent() const { return *records.back(); }

    Panel* panel = nullptr;
    std::vector<int> codes;
    std::vector<std::shared_ptr<Record>> records;
};

// The range message as the panels word it.
inline wxString RangeMessage(const wxString& bounds)
{
    return "A value between " + bounds + " is required. Replaced with closest value.";
}
