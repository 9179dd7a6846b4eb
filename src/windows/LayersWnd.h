#pragma once
// CLayersWnd: the dockable layers pane. It shows the active map as a tree: the canvas root (the
// base landmass) with one branch node per item kind in a fixed order, the Landmasses branch with
// one node per further landmass, items below their branches down to the grandchild, and the
// overlay roots (grids, projection, shoreline rings, border). Every node shows an eye. Below the
// tree sit the Copy, Paste and Delete buttons.
//
// Nodes carry a label and an eye only, no item data: a node and its entry (CLayersItem) meet by
// positions and by the translated branch labels. The window never calls the view; it posts the
// UWM_LAYERS_ events (LayersTreeEvents.h) to the main frame, its application's top window, and
// the frame calls the operations below.
//
// Sources: LayersWnd.cpp (construction, tree shape and addressing), LayersWndFill.cpp (filling,
// removal and names), LayersWndSelect.cpp (eyes and selection), LayersWndMove.cpp (drag and drop,
// buttons, double click, context menu).
#include <array>
#include <functional>
#include <vector>
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/treebase.h>

#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "items/core/LayersItem.h"

class CCustomTreeCtrl;
class CDocVars;
class CItem;
class CLandmassItem;
class wxBitmapButton;
class wxDC;
class wxTreeEvent;

// The root kind of the canvas root as read back from the tree (the model's LayerRoot starts at 1).
constexpr LayerRoot LAYER_ROOT_CANVAS = LayerRoot(0);

class CLayersWnd : public wxPanel
{
public:
    static constexpr int kWindowId = 11599;
    static constexpr int kTreeId = 11600;
    static constexpr int kCopyId = 11601;
    static constexpr int kPasteId = 11602;
    static constexpr int kDeleteId = 11603;
    static constexpr int kBranchCount = 33;

    CLayersWnd(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CLayersWnd() override;

    // The English branch label of table row 0-32 and its item kind.
    static const char* BranchLabel(int row);
    static ItemType BranchKind(int row);
    // The name a child's entry shows: a link's file name, a label's text, else its record's name.
    static wxString ChildName(CItem* child);

    // ---------------------------------------------------------------- shape and addressing
    // The canvas root; in an empty tree it is made (eyeless). Null when the top level holds none.
    wxTreeItemId GetCanvasTreeRoot();
    // The overlay root of kind 1-4, made with the eye of visible when missing; null otherwise.
    wxTreeItemId GetOverlayTreeRoot(LayerRoot root, int visible);
    void AddOverlayToTree(CLayersItem* entry);
    wxString GetBranchNameFromType(ItemType kind);
    wxTreeItemId GetBranchFromItemType(wxTreeItemId node, ItemType kind);
    // A new hidden branch node of the kind under the node, at its place in table order.
    wxTreeItemId InsertBranch(ItemType kind, wxTreeItemId node);
    // Writes the node's address into the entry; fields the node does not fix keep their values.
    void GetItemParentage(wxTreeItemId node, CLayersItem* entry);
    // The kind of an item or landmass node (by the branch above it); 0 for every other node.
    ItemType FindSelectedItemType(wxTreeItemId node);
    // 1 or 3 for an entry under the Grid or Shorelines root, else 5.
    LayerRoot FindSelectedOverlayType(wxTreeItemId node);
    void GetChildren(wxTreeItemId node, std::vector<wxTreeItemId>* out);

    // ---------------------------------------------------------------- filling, removal, names
    void AddLandmasstoTree(CLandmassItem* landmass);
    void AddAllChildrenToParent(CItem* parent, CLayersItem address);
    // The flag changes nothing.
    void AddSingleItemToTree(CLayersItem* entry, bool update);
    void AddItemsToTree(std::vector<CLayersItem>* entries);
    void ThawTree();
    void RepopulateSubBranch(CLayersItem* entries, int count);
    void DeleteSingleItemFromTree(CLayersItem* entry);
    void DeleteItemsFromTree(std::vector<CLayersItem>* entries);
    void ClearTree(bool refresh);
    void ClearChildren(CLayersItem* address);
    void ChangeItemName(CLayersItem* entry);
    // The entry's name without line feeds, cut with "..." to the window's width.
    wxString EditName(CLayersItem entry);
    void UpdateAllChildrenNameCutoffs(wxTreeItemId node);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    // The tree's eye images of the colour temperature.
    void UseEyeCheckBox(AppColorTemp temperature);

    // ---------------------------------------------------------------- eyes and selection
    void UpdateAllChildrenVisibility(wxTreeItemId node, TreeState state);
    void SendVisibilityUpdateForBranch(wxTreeItemId branch, CLayersItem entry, bool endsClick = true);
    void UpdateItemLayersVisibility(std::vector<CLayersItem>* entries);
    void UpdateSelection();
    void SetSelectedItems(std::vector<CLayersItem>* entries);
    std::vector<bool> GetTreeExpandedState();
    void SetTreeExpandedState(std::vector<bool> state);
    // The open nodes as paths of labels, and opening the nodes of such paths again, so that a
    // tree rebuilt from the map shows what was open before.
    std::vector<wxString> GetExpandedPaths() const;
    // Each item row shows a lock while its item is locked in place.
    void ShowLocks(CDocVars& vars);
    // Whether the item or anything it holds, at any depth, is locked: rows made for it need the
    // lock shown.
    static bool HoldsALock(CItem* item);
    void ExpandPaths(const std::vector<wxString>& paths);

    // ---------------------------------------------------------------- moves and commands
    void MoveMapItem(wxTreeItemId moved, wxTreeItemId insertAfter, bool last);
    wxTreeItemId MoveTreeItem(wxTreeItemId moved, wxTreeItemId insertAfter, int keep);
    void MoveChildren(wxTreeItemId newParent, wxTreeItemId oldNode);
    void UpdatePasteButton(bool enabled);

    // ---------------------------------------------------------------- what the frame answers
    // The frame's synchronous answer to a move into another container (moved, target, last);
    // the handler owns both entries. With none installed both are freed.
    using ChangeParentHandler = std::function<void(CLayersItem*, CLayersItem*, bool)>;
    void SetChangeParentHandler(ChangeParentHandler handler) { m_changeParent = std::move(handler); }
    // The item's full name for an entry (to re-cut a label that was cut). With none installed the
    // entry's own name is used.
    using FullNameProvider = std::function<wxString(CLayersItem)>;
    void SetFullNameProvider(FullNameProvider provider) { m_fullName = std::move(provider); }

    // ---------------------------------------------------------------- accessors
    CCustomTreeCtrl* GetTreeCtrl() const { return m_tree; }
    const CLayersItem& GetCurrentEntry() const { return m_currentEntry; }
    bool IsUpdating() const { return m_updating; }
    bool IsBranchSelected() const { return m_branchSelected; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    wxBitmapButton* GetCopyButton() const { return m_copyButton; }
    wxBitmapButton* GetPasteButton() const { return m_pasteButton; }
    wxBitmapButton* GetDeleteButton() const { return m_deleteButton; }
    // The names of the button images SetSizedBitmaps loaded last (Copy, Paste, Delete).
    const std::vector<wxString>& GetLoadedBitmapNames() const { return m_loadedBitmapNames; }

private:
    struct Labels;
    // Translates the fixed words once for an operation; nested operations reuse them.
    class LabelScope
    {
    public:
        explicit LabelScope(CLayersWnd* wnd);
        ~LabelScope();

    private:
        CLayersWnd* m_wnd;
    };

    // handlers
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnItemStateClick(wxTreeEvent& event);
    void OnUpdateSelection(wxCommandEvent& event);
    void OnLayersTreectrlSelChanged(wxTreeEvent& event);
    void OnLayersTreectrlBeginDrag(wxTreeEvent& event);
    void OnLayersTreectrlEndDrag(wxTreeEvent& event);
    void OnTreeDeleteItem(wxTreeEvent& event);
    void OnCopyBitmapbuttonClick(wxCommandEvent& event);
    void OnPasteBitmapbuttonClick(wxCommandEvent& event);
    void OnDeleteBitmapbuttonClick(wxCommandEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    // A plain click on an eye toggles it and nothing else: the press and release on the state
    // image are kept from the tree's selection handling. The release of a press that opened a
    // branch is kept from it too: the toolkit would select the branch alone again on it.
    void OnTreeLeftDown(wxMouseEvent& event);
    void OnTreeLeftUp(wxMouseEvent& event);
    // The node whose eye a press without modifiers hits; unset when it hits no eye.
    wxTreeItemId EyeUnderPlainPress(const wxMouseEvent& event) const;

    // shape helpers (the labels of the current operation)
    const Labels& L() const { return *m_labels; }
    int RowOfLabel(const wxString& label) const;
    wxTreeItemId HiddenRoot();
    wxTreeItemId FindCanvasRoot() const;
    wxTreeItemId ChildAt(wxTreeItemId node, int place) const;
    int PlaceOf(wxTreeItemId node) const;
    wxTreeItemId FindBranch(wxTreeItemId node, ItemType kind) const;
    wxTreeItemId MakeBranch(ItemType kind, wxTreeItemId node);
    ItemType KindOf(wxTreeItemId node) const;
    ItemType BranchKindOf(wxTreeItemId branch) const;
    // The owner node of a landmass position (canvas root for 0); null when there is none.
    wxTreeItemId OwnerNode(int landmassPosition) const;
    // The deepest node an entry's address reaches; null when unresolved.
    wxTreeItemId FindContainer(const CLayersItem& entry) const;
    // The node of an item entry (its container, branch and item position); null when none.
    wxTreeItemId FindEntryNode(const CLayersItem& entry) const;
    void SetEye(wxTreeItemId node, int state);
    int Eye(wxTreeItemId node) const;
    // A kind's branch shows its eye while any of its entries shows (nothing for other nodes).
    void UpdateBranchEye(wxTreeItemId branch);
    // Whether the node lies below the row of a landmass whose eye is closed.
    bool UnderClosedLandmass(wxTreeItemId node) const;
    bool HasKids(wxTreeItemId node) const;
    wxTreeItemId SearchTopLevelByName(const wxString& name) const;

    // filling helpers
    // With locked, the row also shows the lock before its text, which leaves that much less room.
    wxString CutName(const CLayersItem& entry, bool locked = false);
    // The room the lock takes before a row's text: its width and the tree's margin after it.
    int LockWidth() const;
    // Cuts the node's label again from the entry's whole name, to the room its row leaves now.
    void Recut(wxTreeItemId node, CLayersItem entry);
    // Where the tree starts the text of the entry's row.
    int TreeIndentation(const CLayersItem& entry) const;
    // The most first characters of the label, up to count, that with "..." fit in the room.
    size_t FittingCount(const wxString& label, size_t count, int room);
    int MeasureWidth(const wxString& text);
    // A width no smaller than the text's measured width, from its characters' widths; -1 when
    // the text holds a character outside printable ASCII.
    int WidthBound(const wxString& text);
    // Steps 2-5 of adding one entry; the container, when known, spares the walk. The new node.
    wxTreeItemId AddEntry(const CLayersItem& entry, wxTreeItemId knownContainer = wxTreeItemId());
    // Appends one child node of an item under its container (the rebuild's recursion).
    void AddChildren(CItem* parent, CLayersItem address, wxTreeItemId container);
    // The same for the parent's children as GetAllChildrenVector lists them.
    void AddChildList(CItem* parent, const std::vector<CItem*>& children, CLayersItem address,
                      wxTreeItemId container);
    void RemoveEntry(const CLayersItem& entry);
    void ResetCurrentAddress();
    void DeleteNodeAndEmptyParent(wxTreeItemId node);
    void RecutBelow(wxTreeItemId node);

    // selection helpers
    void Post(wxEventType type, int integer, CLayersItem* entry = nullptr, int id = 0);
    void EnableCopyDelete(bool enable);
    void SetEyesBelow(wxTreeItemId node, int state);

    // moves
    bool Accepts(ItemType container, ItemType kind) const;

    CLayersItem m_currentEntry;
    bool m_updating = false;
    bool m_branchSelected = false;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    wxBitmap m_copyBitmap;
    wxBitmap m_pasteBitmap;
    wxBitmap m_deleteBitmap;
    CCustomTreeCtrl* m_tree = nullptr;
    wxBitmapButton* m_copyButton = nullptr;
    wxBitmapButton* m_pasteButton = nullptr;
    wxBitmapButton* m_deleteButton = nullptr;

    // The branch an add met last, reused while a rebuild adds children of one kind in a row.
    struct BranchCache {
        bool active = false;
        wxTreeItemId container;
        ItemType kind = ITEM_NONE;
        wxTreeItemId branch;
    };
    BranchCache m_branchCache;
    Labels* m_labels = nullptr;
    int m_labelDepth = 0;
    wxString m_measured;      // the text measured last and its width
    int m_measuredWidth = 0;
    wxDC* m_measureDC = nullptr;   // the window's font on a device context, for one operation
    // Widths of the printable ASCII characters in m_boundFont (-1 until measured).
    std::array<int, 95> m_charWidths {};
    wxFont m_boundFont;
    wxTreeItemId m_eyePressed;   // the node whose eye the left button went down on
    bool m_pressOpenedBranch = false;   // the plain press being held selected a branch's children
    std::vector<wxTreeItemId> m_movedNodes;   // new nodes of the drop in progress
    bool m_dropChangedParent = false;   // the drop in progress moved an entry to another container
    std::vector<wxString> m_loadedBitmapNames;
    ChangeParentHandler m_changeParent;
    FullNameProvider m_fullName;

    wxDECLARE_EVENT_TABLE();
};
