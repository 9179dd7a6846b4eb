#pragma once
// Driving the frame's properties window on a map: items added to the map's base landmass and
// selected as the selection tools do (the frame then hands the panel the merged record), real
// clicks and typing into the shown panel, the panel's debounce timer fired by hand, and every
// "UWM_PROPERTIES_CHANGE" the frame receives recorded with a copy of its record.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "frame/FrameDriving.h"
#include "app/WxMyApp.h"
#include "items/landmass/LandmassTestSupport.h"
#include "UserTyping.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "properties/annotation/LinkProperties.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/BuildingProperties.h"
#include "properties/city/PlotProperties.h"
#include "panels/common/PropPanelCore.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/StructureProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/annotation/LineProperties.h"
#include "properties/overland/RailroadProperties.h"
#include "properties/overland/SearouteProperties.h"
#include "view/PropertiesEventRecord.h"
#include "windows/PropertiesWndWx.h"

// One change the frame received: the integer and a copy of the record as it was at the send.
struct SentChange {
    int code = 0;
    std::shared_ptr<CItemProperties> record;
    std::vector<int> indices;
};

class PanelMapFixture : public MapFrameFixture
{
protected:
    void SetUp() override
    {
        MapFrameFixture::SetUp();
        // on the screen whole, also where no window manager places it: the size of a user's last
        // session, so that the frame opens at it (resized once shown, every tool bar lays out and
        // paints again)
        StoreFrameGeometry(wxRect(0, 0, 1600, 1050));
        frame = MakeMapFrame();
        // moved into the corner, as it centres itself on opening
        frame->SetSize(wxRect(0, 0, 1600, 1050));
        // the presets pane closed, as a user does for room: the properties take the column; before
        // the map opens, so that its window is laid out once
        frame->GetAuiManager().GetPane("Presets").Hide();
        // wide enough for the widest panel and the scroll bar beside it, as a user drags the pane:
        // a header box at a narrower pane's right edge lies under the scroll bar
        wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("Properties");
        pane.BestSize(420, -1).MinSize(420, -1);
        frame->GetAuiManager().Update();
        pane.MinSize(-1, -1);
        PumpQueued();
        doc = NewBlankMapByCommand(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        properties = frame->m_propertiesWnd;
        ASSERT_NE(properties, nullptr);
        // the panels send to the application's main frame
        GetVltApp()->SetMainFrameForTesting(frame);
        frame->Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            event.Skip();
            SentChange change;
            change.code = event.GetInt();
            if (auto* indices = static_cast<std::vector<int>*>(event.GetClientData()))
                change.indices = *indices;
            if (CItemProperties* record = GetPropertiesEventRecord(event, event.GetInt() & 0xFFFF)) {
                change.record = CopyOf(record);
                if (change.record == nullptr)
                    change.record = CopyOfKind(record);
            }
            sent.push_back(change);
        });
    }

    void TearDown() override
    {
        GetVltApp()->SetMainFrameForTesting(nullptr);
        MapFrameFixture::TearDown();
    }

    // The frame's geometry as a previous session stored it: the frame opens at it.
    static void StoreFrameGeometry(const wxRect& rect)
    {
        wxConfigBase* config = wxConfigBase::Get();
        config->SetPath("/Persistent_Options/Window/VLTMainFrame");
        for (const auto& [key, value] : {std::pair<const char*, long> {"x", rect.x}, {"y", rect.y},
                                         {"w", rect.width}, {"h", rect.height}, {"Maximized", 0}, {"Iconized", 0}})
            config->Write(key, value);
        config->SetPath("/");
    }

    // A blank map made by the frame's new-map command as after a user typed the size into the
    // new-map dialog and pressed OK; the dialog is answered without being shown (its own tests
    // drive it shown). As OK does, the name is the one the dialog proposes.
    CVizOdirazaDoc* NewBlankMapByCommand(CMainFrameWx* frame, int width, int height, long untitled = 1)
    {
        DialogScript script([&](wxDialog* dialog) {
            auto* newMap = dynamic_cast<CNewMapDlg*>(dialog);
            if (newMap == nullptr)
                return int(wxID_OK);
            // what showing the dialog runs first: its lists, proposed name, sizes and theme
            newMap->InitDialog();
            auto* nameText = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9000));
            auto* widthText = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9002));
            auto* heightText = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9004));
            if (nameText == nullptr || widthText == nullptr || heightText == nullptr) {
                ADD_FAILURE() << "the new-map dialog lacks its name or size fields";
                return int(wxID_CANCEL);
            }
            widthText->SetValue(wxString::Format("%d", width));
            heightText->SetValue(wxString::Format("%d", height));
            newMap->SetMapName(nameText->GetValue());
            return int(wxID_OK);
        });
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        const std::size_t before = manager->GetDocumentsVector().size();
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(0);
        event.SetExtraLong(untitled);
        frame->GetEventHandler()->ProcessEvent(event);
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (manager->GetDocumentsVector().size() == before || view == nullptr || !view->IsInitialized())
            return nullptr;
        // what the new view posted (its start, the layers) handled
        PumpQueued();
        return dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
    }

    // Handles what is queued, the toolkit's events and the posted ones, until a round leaves
    // nothing (the first round always runs).
    static void PumpQueued(int milliseconds = 2000)
    {
        const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
        do
            wxYield();
        while ((wxTheApp->Pending() || wxTheApp->HasPendingEvents()) && wxGetLocalTimeMillis() < end);
    }

    // A memberwise copy (flag words included) of the records these panels send.
    static std::shared_ptr<CItemProperties> CopyOf(CItemProperties* record)
    {
        if (auto* path = dynamic_cast<CPathProperties*>(record))
            return std::make_shared<CPathProperties>(*path);
        if (auto* road = dynamic_cast<CRoadProperties*>(record))
            return std::make_shared<CRoadProperties>(*road);
        if (auto* plot = dynamic_cast<CPlotProperties*>(record))
            return std::make_shared<CPlotProperties>(*plot);
        if (auto* bridge = dynamic_cast<CBridgeProperties*>(record))
            return std::make_shared<CBridgeProperties>(*bridge);
        if (auto* building = dynamic_cast<CBuildingProperties*>(record))
            return std::make_shared<CBuildingProperties>(*building);
        if (auto* link = dynamic_cast<CLinkProperties*>(record))
            return std::make_shared<CLinkProperties>(*link);
        if (auto* room = dynamic_cast<CRoomProperties*>(record))
            return std::make_shared<CRoomProperties>(*room);
        if (auto* pool = dynamic_cast<CPoolProperties*>(record))
            return std::make_shared<CPoolProperties>(*pool);
        if (auto* cave = dynamic_cast<CCaveProperties*>(record))
            return std::make_shared<CCaveProperties>(*cave);
        if (auto* railroad = dynamic_cast<CRailroadProperties*>(record))
            return std::make_shared<CRailroadProperties>(*railroad);
        if (auto* line = dynamic_cast<CLineProperties*>(record))
            return std::make_shared<CLineProperties>(*line);
        if (auto* route = dynamic_cast<CSearouteProperties*>(record))
            return std::make_shared<CSearouteProperties>(*route);
        if (auto* wall = dynamic_cast<CWallProperties*>(record))
            return std::make_shared<CWallProperties>(*wall);
        if (auto* structure = dynamic_cast<CStructureProperties*>(record))
            return std::make_shared<CStructureProperties>(*structure);
        if (auto* light = dynamic_cast<CLightSourceProperties*>(record))
            return std::make_shared<CLightSourceProperties>(*light);
        return nullptr;
    }
    // The copy of a record of the test's own kinds, where CopyOf does not know them.
    virtual std::shared_ptr<CItemProperties> CopyOfKind(CItemProperties*) { return nullptr; }
    template <class Record>
    const Record& Last() const
    {
        return *std::static_pointer_cast<Record>(sent.back().record);
    }

    CLandmassItem* Base() { return doc->DocVarsGetPointer()->m_landmasses.front(); }

    // A child of the kind along the rectangle's diagonal, recorded as added.
    CItem* Add(ItemType kind, Gdiplus::RectF rect)
    {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        Base()->lists[kind].push_back(child);
        return child;
    }
    // The items added so far as the map's first step.
    void Baseline() { doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, Gdiplus::RectF(0, 0, 800, 600), {}); }

    // Selects the items as a box selection over them does, then lets the frame show the
    // selection's record in the properties window.
    void Select(const std::vector<CItem*>& items)
    {
        view->DeselectAllItems(false, false, nullptr);
        doc->SetCummulativeUpdateItemType(ITEM_NONE);
        Gdiplus::RectF box = items.front()->GetBounds(false);
        for (CItem* item : items) {
            Gdiplus::RectF both;
            Gdiplus::RectF::Union(both, box, item->GetBounds(false));
            box = both;
        }
        box.Inflate(2, 2);
        Base()->SelectChildren(box, Gdiplus::PointF(-1, -1), true);
        for (CItem* item : items)
            ASSERT_TRUE(item->IsSelected());
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        AwaitShownPanel();
    }
    // After the frame handled a selection: the record's panel on the screen, and what showing it
    // queued handled.
    void AwaitShownPanel()
    {
        PumpUntil([&] {
            wxWindow* shown = properties->GetShownPanel();
            return shown != nullptr && shown->IsShownOnScreen();
        }, 1000);
        PumpQueued();
    }

    // Scrolls the properties window, as a user does, until the area of the window (client
    // coordinates) is in view.
    void Reveal(wxWindow* window, const wxRect& area)
    {
        OpenSectionsAround(window);
        ScrollIntoView(window, area);
    }
    // Opens, as a user does with a click on its header, each folded section that holds the
    // window, the outermost first.
    void OpenSectionsAround(wxWindow* window)
    {
        std::vector<wxCollapsibleSleak*> folded;
        for (wxWindow* up = window->GetParent(); up != nullptr && up != properties; up = up->GetParent())
            if (auto* section = dynamic_cast<wxCollapsibleSleak*>(up); section != nullptr && section->IsCollapsed())
                folded.insert(folded.begin(), section);
        for (wxCollapsibleSleak* section : folded) {
            const wxPoint header(12, section->GetHeaderHeight() / 2);
            ScrollIntoView(section, wxRect(header, wxSize(1, 1)));
            user::ClickAt(section, header);
            PumpUntil([section] { return !section->IsCollapsed(); }, 2000);
            PumpQueued();
        }
    }
    void ScrollIntoView(wxWindow* window, const wxRect& area)
    {
        const wxRect view(properties->GetScreenPosition(), properties->GetClientSize());
        const wxRect wanted(window->ClientToScreen(area.GetPosition()), area.GetSize());
        if (view.Contains(wanted))
            return;
        int unitX = 0, unitY = 0, startX = 0, startY = 0;
        properties->GetScrollPixelsPerUnit(&unitX, &unitY);
        properties->GetViewStart(&startX, &startY);
        if (unitY <= 0)
            return;
        properties->Scroll(-1, std::max(0, startY + (wanted.y - view.y - 40) / unitY));
        // the window has moved once its screen place is in view (later under load)
        PumpUntil([&] {
            return view.Contains(wxRect(window->ClientToScreen(area.GetPosition()), area.GetSize()));
        }, 1000);
        PumpQueued();
    }
    void Reveal(wxWindow* window) { Reveal(window, wxRect(wxPoint(0, 0), window->GetClientSize())); }

    // A real click at a point of the window (client coordinates).
    void ClickAt(wxWindow* window, const wxPoint& point)
    {
        Reveal(window, wxRect(point, wxSize(1, 1)));
        user::ClickAt(window, point);
    }
    void ClickOn(wxWindow* window)
    {
        ClickAt(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    }
    // A real click on a section's header check box.
    void ClickHeaderBox(wxCollapsibleSleak* section)
    {
        const wxRect box = section->GetCheckboxRect();
        // under load the click arrives late: wait for its release to reach the section, then for
        // what the section queued (its report, which a refusal answers by putting the box back)
        bool released = false;
        auto onRelease = [&released](wxMouseEvent& event) {
            released = true;
            event.Skip();
        };
        section->Bind(wxEVT_LEFT_UP, onRelease);
        ClickAt(section, wxPoint(box.x + box.width / 2, box.y + box.height / 2));
        PumpUntil([&] { return released || !section->IsEnabled(); }, 2000);
        section->Unbind(wxEVT_LEFT_UP, onRelease);
        PumpQueued();
    }
    // Clicks into the field, selects its text and types over it key by key.
    void TypeInto(wxWindow* field, const wxString& text)
    {
        Reveal(field);
        user::TypeInto(field, text);
    }
    static wxTextCtrl* NameField(wxWindow* panel)
    {
        for (wxWindow* child : panel->GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                return text;
        return nullptr;
    }

    template <class T>
    static T* Control(wxWindow* panel, int id)
    {
        return dynamic_cast<T*>(panel->FindWindow(id));
    }

    CMainFrameWx* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    CPropertiesWndWx* properties = nullptr;
    std::vector<SentChange> sent;
};

// Answers every message box with OK, keeping its caption and text.
class MessageBoxes : public DialogScript
{
public:
    MessageBoxes()
        : DialogScript([this](wxDialog* dialog) {
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
                  captions.push_back(box->GetCaption());
              return int(wxID_OK);
          })
    {
    }
    std::vector<wxString> captions;
};
