#pragma once
// One open map: its document variables (what undo restores), the undo manager, the overlays and
// guidelines, the default property records, the tool items, the application defaults and the
// render bitmap holders of its items. Opening, saving and the undo entry points are here too.
#include <deque>
#include <memory>
#include <vector>
#include <wx/docview.h>
#include "app/DocVars.h"
#include "app/UpdateMgr.h"
#include "archive/settings/Defaults.h"
#include "archive/files/KindRecord.h"
#include "items/annotation/GuidelineItem.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/map/GuidelineProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"
#include "view/overlays/RulerOverlay.h"

class CItem;
class CPropertyImage;
class CXMLArchive;
class CTileImageList;
namespace Gdiplus { class Bitmap; }

// A view of a document that keeps pointers into its landmasses: told after every reload of the
// document variables (open, undo, redo), when any landmass it pointed to may be gone.
class CDocVarsReloadListener
{
public:
    virtual ~CDocVarsReloadListener() = default;
    virtual void OnDocVarsReloaded() = 0;
};

// The undo steps that rebuild the layers tree (so the document keeps the tree's expansion state
// with them, and undo and redo rebuild the tree): the whole map, the actions that add, remove,
// reorder, rename or re-parent entries, and a label's text edit.
bool UndoStepChangesLayersTree(UndoRedoTarget target, UndoRedoAction action);

class CVizOdirazaDoc : public wxDocument
{
public:
    // The map file version written, and the oldest read.
    static constexpr int kFileMajor = 0;
    static constexpr int kFileMinor = 27;
    static constexpr int kOldestMinor = 3;

    enum VLTDocumentEvent : int { DOC_EVENT_CREATED = 0, DOC_EVENT_OPENED = 1, DOC_EVENT_SAVED = 2, DOC_EVENT_CLOSED = 3 };

    CVizOdirazaDoc();
    ~CVizOdirazaDoc() override;

    // ---- toolkit steps
    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    // File > Save As: the chooser offers the map's name without an extension, so that a name the
    // user types replaces it whole; the chosen filter's extension is added once, only to a name
    // that does not end in it (in any letter case).
    bool SaveAs() override;
    bool OnCloseDocument() override;
    // Changed since the last save, or something is being drawn in one of its views (the map
    // gains it when the drawing ends, which a save does first).
    bool IsModified() const override;
    // Ends what its views are drawing, so that a save writes what the user sees.
    void FinishDrawingInProgress();
    // Closing asks here only when the user closes this one map (File > Close, the close box of
    // its tab), as AskBeforeNextClose marks: the main frame asks about every map before it closes
    // them all, and a forced close asks nothing. Yes saves first (a failed or cancelled save
    // keeps the map open), No closes it, Cancel keeps it open.
    bool OnSaveModified() override;
    void AskBeforeNextClose() { m_askBeforeClose = true; }
    wxCommandProcessor* OnCreateCommandProcessor() override { return nullptr; }
    bool DoOpenDocument(const wxString& path) override;
    bool DoSaveDocument(const wxString& path) override;
    // Writes the map to an auto-save file; the name and modified state stay. False when the
    // file was not written completely (the archive has told the user why).
    bool DoSaveAutoSave(const wxString& path);

    // Stores or loads the document. Loading refuses a file version outside 0.3 to 0.27 before
    // reading anything (false) and fails on a damaged or truncated file (false, the archive
    // reports it); the document may then be half loaded and is discarded by the caller.
    bool Serialize(CXMLArchive& ar);

    // The path with the extension added unless its name already ends in it (in any letter case).
    static wxString WithExtension(const wxString& path, const wxString& extension);

    // ---- set-up
    void CreateDocVarsBaseline(int depth);
    CTheme GetMapTheme() const { return m_docVars.m_theme; }
    bool IsFinishedSetup() const { return m_finishedSetup; }
    void SetFinishedDocSetup() { m_finishedSetup = true; }
    void OnDocumentEvent(VLTDocumentEvent event);
    CDocVars* DocVarsGetPointer() { return &m_docVars; }
    CUpdateMgr* GetUpdateMgr() { return &m_updateMgr; }

    // ---- loaded-map fix-up
    void AssignItemBitmaps();
    void SetMapTheme(CTheme theme, bool alsoMap);
    void SetNonDefaultMapProperties(CMapProperties properties);
    // Background images of landmasses (the base one excepted) and of the canvas that are not where
    // the map says: looked for beside the map file, then in the folder of their old place there,
    // then the user is asked to find them.
    void VerifyBackgroundLoad(const wxString& mapPath);
    // Font names of labels (on landmasses and in the parents they hold) and of the automatic-label
    // options that no installed font answers: the user is asked once per distinct name for a
    // replacement, which then replaces every use of that name.
    void VerifyFontLoad();
    // A new holder (no bitmap) appended to the holder list; its address.
    Gdiplus::Bitmap** NewBitmapHolder();
    // Removes the holder appended last (and the bitmap it holds): a drawing's holders given back
    // when the map joined it onto an item it already had.
    void DeleteLastBitmapHolder();
    std::size_t GetBitmapHolderCount() const { return m_holders.size(); }
    Gdiplus::Bitmap** GetBitmapHolder(std::size_t index) const
    {
        return const_cast<Gdiplus::Bitmap**>(&m_holders.at(index));
    }
    // Off, the holders a read hands its items are registered one by one as they are made; on
    // (the default), all of them at once when the read has handed them out.
    static void RegisterReadHoldersTogether(bool on);
    // The item of a kind the creation tools build into and preview (the landmass, every child
    // kind, the measure and partition tools); null for other kinds. Never stored, never in the map.
    CItem* GetToolItem(ItemType kind) const;

    // ---- undo entry points
    void DocVarsUpdate(UndoRedoTarget target, UndoRedoAction action, Gdiplus::RectF rect, const std::vector<int>& ids);
    void DocVarsUpdate(ItemType type, UndoRedoAction action, Gdiplus::RectF rect, std::vector<int> ids);
    void DocVarsUpdateCurrent(Gdiplus::RectF rect);
    Gdiplus::RectF DocVarsUndo();
    Gdiplus::RectF DocVarsRedo();
    // The map back to its last recorded state, the undo history unchanged (an import given up).
    void DocVarsRevert();
    void SetUndoAvailability(int available) { m_undoAvailable = available; }
    void SetRedoAvailability(int available) { m_redoAvailable = available; }
    int WeHaveUndosLeft() const { return m_undoAvailable; }
    int WeHaveRedosLeft() const { return m_redoAvailable; }
    static wxString GetActionString(UndoRedoAction action) { return GetUndoActionName(action); }
    static wxString GetTargetString(UndoRedoTarget target) { return GetUndoTargetName(target); }
    wxString GetUndoString() const;
    wxString GetRedoString() const;
    void SetCummulativeUpdateItemType(ItemType type) { m_cumulativeType = type; }
    ItemType GetCummulativeUpdateItemType() const { return m_cumulativeType; }
    static CVizOdirazaDoc* GetDoc();
    CDefaults GetDefaults() const { return m_defaults; }
    int GetGroupIDCounter() const { return m_nextGroup; }
    void SetGroupIdCounter(int next) { m_nextGroup = next; }

    // The libraries the items draw from: the main frame's, taken at construction; a document
    // made without a main frame gets them here.
    void SetImageLists(CTileImageList* artwork, CTileImageList* textures);

    // ---- records beside the document variables
    CGridOverlay m_gridOverlay;
    CProjectionOverlay m_projectionOverlay;
    CBordersOverlay m_bordersOverlay;
    CRulerOverlay m_rulerOverlay;   // not stored
    std::vector<CGuidelineItem> m_guidelines;
    CGuidelineProperties m_guidelineOptions;
    CKindRecords m_defaultRecords;
    CLinkProperties m_defaultLink;
    CFeatureProperties m_defaultFeature;

private:
    // Views forget landmasses that the last reload freed.
    void NotifyReloaded();
    // One image sub-record of VerifyBackgroundLoad; true when it was changed.
    bool FindBackground(CPropertyImage& image, const wxString& mapFolder);
    // Raises the next group number above the item's group; a number no grouping hands out (below
    // -1, or so large that the counter would run out) is refused and the item leaves its group.
    void FoldGroup(CItem* item);
    void AssignPlain(CItem* item);
    void AssignParent(CItem* item);
    void AssignChildren(CItem* parent, const std::vector<ItemType>& kinds);

    // The map's file as this program last read or wrote it, so that a save can tell a file that
    // another program changed since (none known: nothing to tell).
    struct FileStamp {
        wxString path;
        unsigned long long device = 0, inode = 0;
        long long size = -1, seconds = 0, nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const wxString& path);
    // Asks before a save replaces the map's file when another program changed it since; false
    // when the user keeps that file.
    bool MayReplaceFileChangedElsewhere(const wxString& path) const;

    FileStamp m_fileStamp;
    CUpdateMgr m_updateMgr;
    CDocVars m_docVars;
    int m_undoAvailable = 0;
    int m_redoAvailable = 0;
    bool m_finishedSetup = false;
    bool m_askBeforeClose = false;
    ItemType m_cumulativeType = ITEM_NONE;
    // The holders, each at an address of its own for as long as it is held (a deque keeps its
    // elements where they are as it grows or shrinks at its ends).
    std::deque<Gdiplus::Bitmap*> m_holders;
    // While a read hands out holders: those made and not yet registered.
    std::vector<Gdiplus::Bitmap**>* m_unregistered = nullptr;
    // While a file is opened: whether the label tool's face is installed, looked up on a helper
    // as the map is read (see DoOpenDocument).
    struct FaceAnswerAhead;
    FaceAnswerAhead* m_faceAhead = nullptr;
    std::vector<std::unique_ptr<CItem>> m_toolItems;   // one per kind, in construction order
    CDefaults m_defaults;
    int m_nextGroup = 0;
    CTileImageList* m_artwork = nullptr;
    CTileImageList* m_textures = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CVizOdirazaDoc);
};
