#pragma once
// What the model asks of the running application (the main frame, message boxes, posted events).
// The interface tier installs its implementation at start-up; with none installed every call
// does nothing or returns the neutral value (no main frame, version 0.0.0, not dragging, ...),
// so the model works and is tested without a window.
#include <functional>
#include <vector>
#include <wx/string.h>
#include "archive/files/ItemType.h"
#include "archive/files/VersionInformation.h"
#include "gdiplus/GdiplusTypes.h"

class wxProgressDialog;
class CItem;
class CLayersItem;

class CAppServices
{
public:
    virtual ~CAppServices() = default;

    // The main frame exists.
    virtual bool HasMainFrame() const { return false; }
    // The running application's version, as the main frame holds it.
    virtual CVersionInformation GetAppVersion() const { return CVersionInformation(); }
    // A message box captioned "Veltrana" with an OK button (the text already translated).
    virtual void ShowMessage(const wxString& /*message*/) {}
    // A message box captioned "Veltrana" with the given wx style flags (wxYES_NO, ...);
    // returns the toolkit's answer code (wxYES, wxNO, wxOK, wxCANCEL). Neutral: wxNO.
    virtual int AskQuestion(const wxString& /*message*/, long /*style*/);
    // The main frame's dragging flag: set while the view drags with the mouse or moves the
    // selection with a key. Neutral: false.
    virtual bool IsDragging() const { return false; }
    // The zoom of the current view as the main frame holds it. Neutral: 1.0.
    virtual double GetZoomLevel() const { return 1.0; }
    // Moves a progress dialog the model was handed (made by the interface tier) to the
    // percentage, keeping its message. Neutral: nothing.
    virtual void UpdateProgress(wxProgressDialog* /*dialog*/, int /*percent*/) {}
    // Queues the call to run on the interface's thread at its next turn of the event loop (from
    // any thread). Neutral: nothing.
    virtual void CallOnInterfaceThread(std::function<void()> /*call*/) {}

    // ---- presets and themes
    // The save-preset dialog, captioned "New Preset", for a preset of the kind whose file gets
    // the extension; it lists the theme folders, offers "New Theme" and asks before overwriting
    // an existing file. True on OK, with the theme and preset names the user chose (not yet
    // checked). Neutral: false, as if cancelled.
    // The interface tier runs the dialog with the main frame's colour theme and colour
    // temperature.
    virtual bool AskPresetName(ItemType /*type*/, const wxString& /*extension*/, wxString& /*themeName*/,
                               wxString& /*presetName*/)
    {
        return false;
    }
    // Queues "UWM_PRESET_SAVED" to the main frame: the kind as extra long, the integer 0, and a
    // newly allocated array of the theme and preset names that the receiver deletes. Neutral:
    // nothing.
    virtual void PostPresetSaved(ItemType /*type*/, const wxString& /*themeName*/, const wxString& /*presetName*/) {}

    // ---- selection notice and colour palettes (the interface globals)
    // Posts "UWM_ITEM_SELECTION" to the main frame, window id 0, with the integer 1 when the
    // layers window needs no update, else 0. Neutral: nothing.
    virtual void PostItemSelection(bool /*layersUpdated*/) {}
    // Replaces the main frame's palette colour lists and names by copies. Neutral: nothing.
    virtual void SetPaletteLists(const std::vector<std::vector<Gdiplus::Color>>& /*palettes*/,
                                 const std::vector<wxString>& /*names*/) {}
    // Copies of the main frame's palette colour lists and names. Neutral: empty.
    virtual std::vector<std::vector<Gdiplus::Color>> GetPaletteColors() const { return {}; }
    virtual std::vector<wxString> GetPaletteNames() const { return {}; }
    // The palette chosen in the current view, "My Palette" when there is no current view.
    // Neutral: the empty string.
    virtual wxString GetViewCurrentColorPalette() const { return wxString(); }
    // Stores the name as the current view's palette; nothing without a current view.
    virtual void SetViewCurrentColorPalette(const wxString& /*name*/) {}

    // ---- layers-tree events and the view's item parent (selecting and deleting children)
    // The layers-tree entry of an item of the current document (landmass, parent and second
    // parent positions and kinds, item position and kind) written into *entry. Neutral: false,
    // the entry left as it was.
    virtual bool GetChildParentage(CItem* /*item*/, CLayersItem* /*entry*/) const { return false; }
    // Queues "UWM_LAYERS_DELETE_ITEM" to the main frame with the entry as the event's object.
    // Takes ownership: the receiver frees it. Neutral: deletes it.
    virtual void PostLayersDeleteItem(CLayersItem* entry);
    // Queues "UWM_LAYERS_DELETE_MULTIPLEITEMS" with the list as the event's object. Takes
    // ownership: the receiver frees it. Neutral: deletes it.
    virtual void PostLayersDeleteMultipleItems(std::vector<CLayersItem>* entries);
    // The item whose child lists directly hold the item in the current view (searched down to
    // the landmasses' great-grandchildren). Neutral: none.
    virtual CItem* GetItemParent(CItem* /*item*/) { return nullptr; }
    // The child list of the given kind of the landmass that holds the item in the current view
    // (the rivers that open a water item's outline). Neutral: none.
    virtual std::vector<CItem*>* GetItemArray(CItem* /*item*/, ItemType /*type*/) { return nullptr; }
    // The item is about to be freed by the model outside any command the view started (an
    // entry dropped while an undo snapshot reloads in place): the view's selection, hover and
    // drag pointers and the layers tree forget it. Neutral: nothing.
    virtual void ForgetItem(CItem* /*item*/) {}

    // ---- layers events of merged children
    // Queues "UWM_LAYERS_ADD_CHILDREN" with the entry (a parent whose children all go into the
    // tree) as the event's object; the receiver frees it. Neutral: the entry is freed.
    virtual void PostLayersAddChildren(CLayersItem* entry);
};

// The installed services, or a neutral instance when none is installed. Never null.
CAppServices& AppServices();
// Installs the services (not owned); nullptr restores the neutral instance.
void SetAppServices(CAppServices* services);
