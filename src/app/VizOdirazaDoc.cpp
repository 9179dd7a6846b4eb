#include "app/VizOdirazaDoc.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/SavesUnderWay.h"
#include "app/WxMyApp.h"
#include "archive/files/XMLArchive.h"
#include "gdiplus/BitmapSlots.h"
#include "controls/FontEnumerator.h"
#include "dialogs/app/MissingFontDlg.h"
#include "frame/MainFrameWx.h"
#include "gdiplus/Bitmap.h"
#include "gdiplus/text/FontFamilies.h"
#include "items/annotation/LabelItem.h"
#include "items/core/Prefetch.h"
#include "items/core/parent/ParentItem.h"
#include "items/core/parent/WorkerPool.h"
#include "items/core/ReadBoxes.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/annotation/PartitionItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "windows/LayersWnd.h"
#include "controls/CustomTreeCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVizOdirazaDoc, wxDocument);

CVizOdirazaDoc::CVizOdirazaDoc()
{
    m_toolItems.emplace_back(new CMeasureToolItem());
    m_toolItems.emplace_back(new CPartitionItem());
    // One tool item of each kind a tool draws: the landmass of its own class, every other kind
    // from the factory that loads stored children, each as its own item class.
    static const ItemType kChildKinds[] = {
        ITEM_LABEL, ITEM_FEATURE, ITEM_LINK, ITEM_LINE, ITEM_SHAPE, ITEM_LIGHT_SOURCE, ITEM_WINDROSE,
        ITEM_LEGEND, ITEM_LANDMASS, ITEM_REGION, ITEM_BOUNDARY, ITEM_WATER, ITEM_RIVER, ITEM_ROAD,
        ITEM_TRAVEL_ROUTE, ITEM_RAILROAD, ITEM_CONTOUR_REGION, ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_CAVE,
        ITEM_STRUCTURE, ITEM_ZONE, ITEM_PATH, ITEM_STREAM, ITEM_WALL, ITEM_STAIRS, ITEM_POOL,
        ITEM_DOOR_WINDOW, ITEM_PLOT, ITEM_BUILDING, ITEM_CITY_WALL, ITEM_WALL_TOWER, ITEM_BRIDGE};
    for (ItemType kind : kChildKinds)
        m_toolItems.emplace_back(kind == ITEM_LANDMASS ? new CLandmassItem() : CreateChildOfKind(kind));
    // The map draws from the main frame's libraries (none while there is no main frame).
    if (CMainFrameWx* frame = GetAppMainFrame())
        SetImageLists(frame->GetFeatureImageList(), frame->GetTextureImageList());
}

CItem* CVizOdirazaDoc::GetToolItem(ItemType kind) const
{
    for (const auto& item : m_toolItems)
        if (item && item->GetItemType() == kind)
            return item.get();
    return nullptr;
}

namespace {

// Clears every place of `mine` that the item or an item inside it draws into.
void LetGoOfHolders(CItem* item, const std::set<Gdiplus::Bitmap**>& mine)
{
    Gdiplus::Bitmap** own = item->GetRenderBitmapSlot();
    Gdiplus::Bitmap** combined = item->GetCombinedBitmapSlot();
    const bool ownIsMine = own != nullptr && mine.count(own) != 0;
    const bool combinedIsMine = combined != nullptr && mine.count(combined) != 0;
    if (ownIsMine || combinedIsMine) {
        if (auto* parent = dynamic_cast<CParentItem*>(item)) {
            const int id = item->GetItemID();
            parent->CParentItem::AssignRenderBitmap(ownIsMine ? nullptr : own, combinedIsMine ? nullptr : combined);
            item->SetItemID(id);
        } else if (ownIsMine) {
            item->SetRenderBitmapSlot(nullptr);
        }
    }
    std::vector<CItem*> children;
    item->GetAllChildrenVector(&children);
    for (CItem* child : children)
        if (child != nullptr)
            LetGoOfHolders(child, mine);
}

} // namespace

CVizOdirazaDoc::~CVizOdirazaDoc()
{
    // The frame's item buffers outlive the map their copies came from: those copies share this
    // map's bitmap holders, so they let go of them before the holders are freed (a later paste
    // re-draws the buffered items, which would write into freed memory).
    CViewHost& host = GetViewHost();
    if (!m_holders.empty() && (host.clipboardItems != nullptr || host.transferItems != nullptr)) {
        std::set<Gdiplus::Bitmap**> mine;
        for (Gdiplus::Bitmap*& holder : m_holders)
            mine.insert(&holder);
        for (std::vector<CItem*>* buffer : {host.clipboardItems, host.transferItems})
            if (buffer != nullptr)
                for (CItem* item : *buffer)
                    if (item != nullptr)
                        LetGoOfHolders(item, mine);
    }
    for (Gdiplus::Bitmap*& holder : m_holders) {
        Gdiplus::ForgetBitmapSlot(&holder);
        delete holder;
        holder = nullptr;
    }
    m_holders.clear();
}

void CVizOdirazaDoc::SetImageLists(CTileImageList* artwork, CTileImageList* textures)
{
    m_artwork = artwork;
    m_textures = textures;
    m_updateMgr.SetImageLists(artwork, textures);
}

Gdiplus::Bitmap** CVizOdirazaDoc::NewBitmapHolder()
{
    m_holders.push_back(nullptr);
    Gdiplus::Bitmap** holder = &m_holders.back();
    if (m_unregistered != nullptr)
        m_unregistered->push_back(holder);
    else
        Gdiplus::RegisterBitmapSlot(holder);
    return holder;
}

void CVizOdirazaDoc::DeleteLastBitmapHolder()
{
    if (m_holders.empty())
        return;
    Gdiplus::Bitmap** holder = &m_holders.back();
    if (m_unregistered != nullptr && !m_unregistered->empty() && m_unregistered->back() == holder)
        m_unregistered->pop_back();
    else
        Gdiplus::ForgetBitmapSlot(holder);
    delete *holder;
    m_holders.pop_back();
}

namespace {
std::atomic<bool> readHoldersTogether{true};
}

void CVizOdirazaDoc::RegisterReadHoldersTogether(bool on)
{
    readHoldersTogether.store(on, std::memory_order_relaxed);
}

// ---------------------------------------------------------------- set-up and lifetime

bool CVizOdirazaDoc::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    Gdiplus::Bitmap** holder = NewBitmapHolder();
    auto* base = new CLandmassItem();
    base->CreateLandmass(m_artwork, m_textures, holder, m_docVars.m_mapProperties.m_size);
    m_docVars.m_landmasses.push_back(base);
    return true;
}

void CVizOdirazaDoc::CreateDocVarsBaseline(int depth)
{
    m_updateMgr.DocVarsReset(&m_docVars, depth);
}

void CVizOdirazaDoc::OnDocumentEvent(VLTDocumentEvent event)
{
    CDataRecovery* recovery = GetAppDataRecovery();
    if (recovery == nullptr)
        return;
    switch (event) {
    case DOC_EVENT_CREATED:
    case DOC_EVENT_OPENED:
        recovery->CreateDocumentInfo(this);
        break;
    case DOC_EVENT_SAVED:
        recovery->UpdateDocumentInfo(this);
        break;
    case DOC_EVENT_CLOSED:
        if (!recovery->GetShutdownByRestartManager())
            recovery->RemoveDocumentInfo(this);
        break;
    default:
        break;
    }
}

bool CVizOdirazaDoc::OnCloseDocument()
{
    CDataRecovery* recovery = GetAppDataRecovery();
    if (recovery != nullptr && !recovery->GetShutdownByRestartManager())
        recovery->RemoveDocumentInfo(this);
    const bool closed = wxDocument::OnCloseDocument();
    // A map closed from its tab while another is shown: answering No to its save question cleared
    // its modified mark, which put its name on the main window; the shown map's name goes back.
    if (wxDocManager* manager = GetDocumentManager())
        if (wxView* shown = manager->GetCurrentView(); shown != nullptr && shown->GetDocument() != this)
            shown->OnChangeFilename();
    return closed;
}

void CVizOdirazaDoc::NotifyReloaded()
{
    for (wxView* view : GetViewsVector())
        if (auto* listener = dynamic_cast<CDocVarsReloadListener*>(view))
            listener->OnDocVarsReloaded();
}

// ---------------------------------------------------------------- content

bool CVizOdirazaDoc::Serialize(CXMLArchive& ar)
{
    if (ar.IsStoring()) {
        m_gridOverlay.Serialize(ar, kFileMajor, kFileMinor);
        m_projectionOverlay.Serialize(ar, kFileMajor, kFileMinor);
        m_bordersOverlay.Serialize(ar, kFileMajor, kFileMinor);
        m_guidelineOptions.Serialize(ar);
        ar.AddChildrenCount(static_cast<int>(m_guidelines.size()));
        for (CGuidelineItem& guideline : m_guidelines)
            guideline.Serialize(ar, kFileMajor, kFileMinor, false);
        m_docVars.Serialize(ar, kFileMajor, kFileMinor, m_artwork, m_textures, false);
        return true;
    }

    int major = 0, minor = 0;
    ar.GetFileSpecVersion(&major, &minor);
    if (major > kFileMajor || minor < kOldestMinor || minor > kFileMinor)
        return false;

    m_gridOverlay.Serialize(ar, major, minor);
    m_docVars.m_gridOptions = m_gridOverlay.GetAllGridOverlayOptions();
    m_projectionOverlay.Serialize(ar, major, minor);
    m_docVars.m_projectionOptions = m_projectionOverlay.GetProjectionOverlayOptions();
    m_bordersOverlay.Serialize(ar, major, minor);
    if (major == 0 && minor >= 25) {
        m_guidelineOptions.Serialize(ar);
        int count = 0;
        ar.LoadChildrenCount(count);
        int i = 0;
        for (; i < count && ar.HoldsMore(ITEM_GUIDELINE); ++i) {
            m_guidelines.emplace_back();
            m_guidelines.back().Serialize(ar, major, minor, false);
        }
        ar.ExpectCounted(static_cast<std::size_t>(i), count);
    }
    m_docVars.m_borderOptions = m_bordersOverlay.GetBorderOverlayOptions();
    {
        // The selection boxes of long lists are set apart while the read goes on; they are all
        // set when this scope closes, before anything asks for them.
        const readboxes::Owner boxes;
        m_docVars.Serialize(ar, major, minor, m_artwork, m_textures, false);
        // The landmasses are the file's last records: anything after them is a part of the map
        // that a damaged count or version left unread. A file read one record out of place (an
        // element inserted) may have given no landmass at all, and is damaged all the same; one
        // read whole without a landmass is told as no map below.
        ar.ExpectEnd();
        // A damaged file, or one that holds no map (not even the base landmass), is refused
        // before anything asks the user about it (its fonts, its background images).
        if (!ar.IsOk() || m_docVars.m_landmasses.empty())
            return false;
        // Wind roses of the base landmass reach to the map's border and edge.
        if (!m_docVars.m_landmasses.empty())
            if (auto* roses = m_docVars.m_landmasses.front()->GetItemArrayForItem(ITEM_WINDROSE))
                for (CItem* item : *roses)
                    if (auto* rose = dynamic_cast<CWindroseItem*>(item)) {
                        rose->SetBorderOptions(m_docVars.m_borderOptions, m_bordersOverlay.GetVisible());
                        rose->SetMapProperties(m_docVars.m_mapProperties);
                    }
        // Only the base landmass draws legends: one a file keeps in another landmass moves there
        // (its samples lie where they lie on the map), else it would be held and never shown.
        if (!m_docVars.m_landmasses.empty())
            if (std::vector<CItem*>* legends = m_docVars.m_landmasses.front()->GetItemArrayForItem(ITEM_LEGEND))
                for (std::size_t i = 1; i < m_docVars.m_landmasses.size(); ++i)
                    if (std::vector<CItem*>* held = m_docVars.m_landmasses[i]->GetItemArrayForItem(ITEM_LEGEND)) {
                        legends->insert(legends->end(), held->begin(), held->end());
                        held->clear();
                    }
        AssignItemBitmaps();
    }
    SetMapTheme(m_docVars.m_theme, false);
    VerifyBackgroundLoad(ar.GetFilePath());
    VerifyFontLoad();
    // The map's snapshot takes about as many bytes as the binary file it was read from (a
    // little more: it also keeps each item's identity).
    if (const std::size_t read = ar.GetBinaryBytes(); read > 0)
        m_updateMgr.ExpectSnapshotBytes(read + read / 2);
    m_updateMgr.DocVarsReset(&m_docVars, GetAppUndoDepth());
    NotifyReloaded();
    m_finishedSetup = true;
    return true;
}

// Whether a face is installed, asked of fontconfig by a helper of the pool while the map is read:
// a font match takes about a third of a millisecond, a tenth of a small map's read, and the
// labels of a map mostly name the face the label tool has. Answered on the asking thread when no
// helper has taken the question by then.
struct CVizOdirazaDoc::FaceAnswerAhead {
    explicit FaceAnswerAhead(const wxString& face) : name(face.ToStdWstring())
    {
        try {
            work = [this] { Answer(); };
            helper.Start(1, work);
        } catch (const std::exception&) {
            // no helper to be had: asked when the answer is wanted
        }
    }
    ~FaceAnswerAhead() { helper.Close(); }
    FaceAnswerAhead(const FaceAnswerAhead&) = delete;
    FaceAnswerAhead& operator=(const FaceAnswerAhead&) = delete;

    bool Installed()
    {
        Answer();
        helper.Close();   // waits for a helper that took the question
        return installed;
    }

    const std::wstring name;

private:
    void Answer()
    {
        if (!taken.exchange(true))
            installed = IsFontFamilyAvailable(name);
    }
    std::atomic<bool> taken{false};
    bool installed = false;
    std::function<void()> work;   // the helper's, kept until it is waited for
    workerpool::Helpers helper;
};

bool CVizOdirazaDoc::DoOpenDocument(const wxString& path)
{
    std::optional<FaceAnswerAhead> faceAhead;
    if (auto* tool = dynamic_cast<CLabelItem*>(GetToolItem(ITEM_LABEL)); tool != nullptr && m_faceAhead == nullptr)
        faceAhead.emplace(tool->properties.m_font.GetFace());
    struct Lend {
        FaceAnswerAhead*& slot;
        ~Lend() { slot = nullptr; }
    } lend{m_faceAhead};
    if (faceAhead)
        m_faceAhead = &*faceAhead;
    CXMLArchive ar(path, GetVLTFileType(path), false);
    if (!ar.IsOk()) {
        // the archive has told the user why the file cannot be read
        ar.Close();
        return false;
    }
    int major = 0, minor = 0;
    ar.GetFileSpecVersion(&major, &minor);
    const bool versionOk = !(major > kFileMajor || minor < kOldestMinor || minor > kFileMinor);
    bool loaded = false;
    {
        // every item read builds its records from the defaults
        const CDefaults::TranslationPin pin;
        loaded = Serialize(ar);
    }
    const bool archiveOk = ar.Close();
    const bool complete = archiveOk && loaded;
    // named as every other file that cannot be opened is
    if (!versionOk)
        ShowAppMessage(wxString::Format(_("The file \"%s\" could not be read."), path) + "\n\n" +
                           _("The file you selected was created by a newer version and cannot be opened."),
                       wxOK | wxICON_ERROR);
    // Every map holds its base landmass: a file read whole that gave none (a root with nothing in
    // it) is no map, and opening it would leave a map that nothing can be drawn on.
    if (versionOk && archiveOk && m_docVars.m_landmasses.empty()) {
        ShowAppMessage(wxString::Format(_("The file \"%s\" could not be read."), path) + "\n\n" +
                           _("The file holds no map: it has no landmass, not even the base one."),
                       wxOK | wxICON_ERROR);
        return false;
    }
    // A damaged or truncated file was reported by the archive; it is refused, so that a later
    // save cannot replace the original by half a map.
    return complete;
}

bool CVizOdirazaDoc::DoSaveDocument(const wxString& path)
{
    // named until the archive has closed (declared first, it goes last)
    const CSaveUnderWay underWay(path);
    CXMLArchive ar(path, VLT_FILE_XML, true);
    // The archive reports a failed write to the user when it closes; the map stays open with its
    // changes, and the message says how to keep them.
    ar.SetStoreFailureAdvice(_("The map is still open with all its changes. Save it under another name or into "
                               "another folder with File > Save As..."));
    Serialize(ar);
    return ar.Close();
}

bool CVizOdirazaDoc::DoSaveAutoSave(const wxString& path)
{
    CXMLArchive ar(path, VLT_FILE_AUTOSAVE, true);
    ar.SetStoreFailureAdvice(_("This is the copy kept to recover the map should the program end unexpectedly; the "
                               "map and its own file are not affected. Save the map to keep its changes. Auto-saves "
                               "that fail again are not reported until one succeeds."));
    Serialize(ar);
    return ar.Close();
}

bool CVizOdirazaDoc::OnOpenDocument(const wxString& path)
{
    if (!wxDocument::OnOpenDocument(path))
        return false;
    m_fileStamp = StampOf(path);
    return true;
}

CVizOdirazaDoc::FileStamp CVizOdirazaDoc::StampOf(const wxString& path)
{
    FileStamp stamp;
    struct stat st;
    // only a file counts: what else stands at the name is left for the write to refuse
    if (path.empty() || ::stat(path.fn_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.path = path;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    return stamp;
}

bool CVizOdirazaDoc::MayReplaceFileChangedElsewhere(const wxString& path) const
{
    // only the file this map was read from or saved to here; a file removed meanwhile is simply
    // written again
    if (m_fileStamp.path.empty() || m_fileStamp.path != path)
        return true;
    const FileStamp now = StampOf(path);
    if (now.path.empty() || now == m_fileStamp)
        return true;
    return ShowAppMessage(wxString::Format(_("The file \"%s\" was changed by another program after this map was "
                                             "opened or last saved here.\n\nDo you want to replace it with this "
                                             "map? Choose No to keep that file; File > Save As... saves this map "
                                             "under another name."),
                                           path),
                          wxYES_NO | wxICON_WARNING) == wxYES;
}

bool CVizOdirazaDoc::OnSaveModified()
{
    const bool ask = m_askBeforeClose;
    m_askBeforeClose = false;
    if (!ask || !IsModified())
        return true;
    const int answer = ShowAppMessage(wxString::Format(_("Do you want to save changes to %s?"), GetUserReadableName()),
                                      wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxNO)
        return true;
    return answer == wxYES && Save();
}

bool CVizOdirazaDoc::IsModified() const
{
    if (wxDocument::IsModified())
        return true;
    for (wxView* view : GetViewsVector())
        if (auto* map = dynamic_cast<CVLTView*>(view); map != nullptr && map->HasUnsavedDrawing())
            return true;
    return false;
}

void CVizOdirazaDoc::FinishDrawingInProgress()
{
    for (wxView* view : GetViewsVector())
        if (auto* map = dynamic_cast<CVLTView*>(view))
            map->FinishDrawingInProgress();
}

bool CVizOdirazaDoc::OnSaveDocument(const wxString& path)
{
    // An item still being drawn (a road without its closing right click) is ended first: the
    // file holds what the map shows.
    FinishDrawingInProgress();
    if (!MayReplaceFileChangedElsewhere(path))
        return false;
    const bool saved = wxDocument::OnSaveDocument(path);
    if (!saved)
        return false;
    m_fileStamp = StampOf(path);
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->UpdateDocumentInfo(this);
    // A saved map is titled by its file, whatever it was called before (a recovered map's title
    // carries a mark until then); the views show the new title.
    const wxString title = wxFileName(path).GetFullName();
    if (GetTitle() != title) {
        SetTitle(title);
        OnChangeFilename(true);
    }
    return true;
}

namespace {
// Whether the two names lead to one file: the same name, or the same file on the disc (through a
// link, a hard link or another spelling of the folder).
bool SameMapFile(const wxString& one, const wxString& other)
{
    if (wxFileName(one).SameAs(wxFileName(other)))
        return true;
    struct stat a, b;
    return ::stat(one.fn_str(), &a) == 0 && ::stat(other.fn_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
} // namespace

wxString CVizOdirazaDoc::WithExtension(const wxString& path, const wxString& extension)
{
    if (extension.empty() || path.Lower().EndsWith("." + extension.Lower()))
        return path;
    return path + "." + extension;
}

bool CVizOdirazaDoc::SaveAs()
{
    wxDocTemplate* own = GetDocumentTemplate();
    wxDocManager* manager = GetDocumentManager();
    if (own == nullptr || manager == nullptr)
        return false;
    // this map's form first, then the other forms of the same document and view
    std::vector<wxDocTemplate*> forms{own};
    for (wxDocTemplate* form : manager->GetTemplatesVector())
        if (form != own && form->IsVisible() && form->GetDocClassInfo() == own->GetDocClassInfo() &&
            form->GetViewClassInfo() == own->GetViewClassInfo())
            forms.push_back(form);
    wxString filter;
    for (wxDocTemplate* form : forms) {
        if (!filter.empty())
            filter << '|';
        filter << form->GetDescription() << " (" << form->GetFileFilter() << ")|" << form->GetFileFilter();
    }
    wxString folder = own->GetDirectory();
    if (folder.empty())
        folder = wxPathOnly(GetFilename());
    if (folder.empty())
        folder = manager->GetLastDirectory();

    // The chooser selects a proposed name up to its extension; a name typed over that selection
    // would keep the extension behind it ("flow.vlt" + ".vlt"). Proposed without one, the name
    // is replaced whole.
    // A map never saved keeps the toolkit's made-up file name ("unnamed1") where it was made
    // without one: only a saved or opened map's file name is its own.
    wxString proposed = GetDocumentSaved() ? wxFileName(GetFilename()).GetName() : wxString();
    // A map without a file (a new map, a recovered map that was never saved, a sample opened as a
    // new map) is offered under its own name: its title without the recovery mark and the map
    // extension.
    if (proposed.empty()) {
        CDataRecovery* recovery = GetAppDataRecovery();
        proposed = recovery != nullptr ? recovery->GetNormalDocumentTitle(this) : wxString();
        if (proposed.empty())
            proposed = GetTitle();
        for (const wxDocTemplate* form : forms) {
            const wxString extension = "." + form->GetDefaultExtension();
            if (extension.length() > 1 && proposed.Lower().EndsWith(extension.Lower())) {
                proposed.RemoveLast(extension.length());
                break;
            }
        }
    }
    wxFileDialog files(GetDocumentWindow(), _("Save As"), folder, wxString(), filter,
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    files.SetFilename(proposed);
    // set again once the chooser runs: a name set only before it shows was at times left
    // unselected, so that typing added to it ("island" + "chart.vltx")
    files.CallAfter([&files, proposed] { files.SetFilename(proposed); });
    if (files.ShowModal() != wxID_OK)
        return false;
    const int index = files.GetFilterIndex();
    wxDocTemplate* chosen = index >= 0 && size_t(index) < forms.size() ? forms[size_t(index)] : own;
    const wxString typed = files.GetPath();
    if (typed.empty())
        return false;
    // A name that ends in the extension of one of the offered forms is kept as typed (also when
    // another form's filter is chosen); any other name gets the chosen form's extension.
    const bool formTyped = std::any_of(forms.begin(), forms.end(), [&typed](const wxDocTemplate* form) {
        return !form->GetDefaultExtension().empty() && WithExtension(typed, form->GetDefaultExtension()) == typed;
    });
    const wxString path = formTyped ? typed : WithExtension(typed, chosen->GetDefaultExtension());
    // The file of another open map is not written over: that map would go on counting as saved
    // in a file that no longer holds it, so closing it would lose it unasked and saving it would
    // overwrite this one.
    for (wxDocument* other : manager->GetDocumentsVector())
        if (other != this && !other->GetFilename().empty() && SameMapFile(path, other->GetFilename())) {
            ShowAppMessage(wxString::Format(_("The map \"%s\" is open in another tab. Save this map under another "
                                              "name, or close that map first."),
                                            wxFileName(path).GetFullName()),
                           wxOK | wxICON_WARNING);
            return false;
        }
    // the chooser asked about the name as typed; the name with its extension is asked about here
    if (path != typed && wxFileExists(path) &&
        ShowAppMessage(wxString::Format(_("%s already exists.\nDo you want to replace it?"),
                                        wxFileName(path).GetFullName()),
                       wxYES_NO | wxICON_WARNING) != wxYES)
        return false;

    if (!OnSaveDocument(path))
        return false;
    SetTitle(wxFileName(path).GetFullName());
    SetFilename(path, true);
    // a map written in any of the offered forms is a recent map, whichever filter was chosen
    if (std::any_of(forms.begin(), forms.end(), [&path](wxDocTemplate* form) { return form->FileMatchesTemplate(path); }))
        manager->AddFileToHistory(path);
    return true;
}

// ---------------------------------------------------------------- loaded-map fix-up

namespace {
// The largest group number a loaded map keeps: the counter then stays far from the end of the int
// range however many groups are made or pasted afterwards.
constexpr int kLargestGroupNumber = INT_MAX / 2;
}

void CVizOdirazaDoc::FoldGroup(CItem* item)
{
    const int group = item->GetGroupNumber();
    if (group < -1 || group > kLargestGroupNumber) {
        item->SetGroupNumber(-1);
        return;
    }
    if (group != -1 && group >= m_nextGroup)
        m_nextGroup = group + 1;
}

void CVizOdirazaDoc::AssignPlain(CItem* item)
{
    item->AssignRenderBitmap(NewBitmapHolder());
    FoldGroup(item);
}

void CVizOdirazaDoc::AssignParent(CItem* item)
{
    Gdiplus::Bitmap** own = NewBitmapHolder();
    Gdiplus::Bitmap** combined = NewBitmapHolder();
    if (auto* parent = dynamic_cast<CParentItem*>(item))
        parent->AssignRenderBitmap(own, combined);
    else
        item->AssignRenderBitmap(own);
    FoldGroup(item);
}

void CVizOdirazaDoc::AssignChildren(CItem* holder, const std::vector<ItemType>& kinds)
{
    auto* parent = dynamic_cast<CParentItem*>(holder);
    if (parent == nullptr)
        return;
    for (ItemType kind : kinds) {
        std::vector<CItem*>* list = parent->GetItemArrayForItem(kind);
        if (list == nullptr)
            continue;
        // The items read from a big map lie apart on the heap, each waited for: the one a few
        // places ahead is fetched while this one takes its slot. Only the item's first bytes are
        // fetched, those that hold what a slot's hand-out touches (its kind's table, its group,
        // id and slots), not the whole item.
        constexpr std::size_t ahead = 4, fetched = 640;
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + ahead < count)
                PrefetchBytes((*list)[i + ahead], fetched);
            CItem* item = (*list)[i];
            if (kind == ITEM_WALL) {
                AssignParent(item);
                AssignChildren(item, {ITEM_DOOR_WINDOW});
            } else if (kind == ITEM_CITY_WALL) {
                AssignParent(item);
                AssignChildren(item, {ITEM_WALL_TOWER});
            } else {
                AssignPlain(item);
            }
        }
    }
}

void CVizOdirazaDoc::AssignItemBitmaps()
{
    // The holders handed out here are registered together at the end: one lock and one growth
    // of the registry instead of one each.
    std::vector<Gdiplus::Bitmap**> made;
    struct Together {
        CVizOdirazaDoc& doc;
        std::vector<Gdiplus::Bitmap**>& made;
        ~Together()
        {
            if (doc.m_unregistered != &made)
                return;
            doc.m_unregistered = nullptr;
            Gdiplus::RegisterBitmapSlots(made.data(), made.size());
        }
    } together{*this, made};
    if (readHoldersTogether.load(std::memory_order_relaxed) && m_unregistered == nullptr)
        m_unregistered = &made;

    static const std::vector<ItemType> kPlainFirst = {
        ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_BOUNDARY, ITEM_SHAPE, ITEM_LINE, ITEM_WINDROSE, ITEM_WATER,
        ITEM_RIVER, ITEM_ROAD, ITEM_TRAVEL_ROUTE, ITEM_RAILROAD, ITEM_LIGHT_SOURCE, ITEM_FEATURE, ITEM_LABEL};
    static const std::vector<ItemType> kRoomChildren = {
        ITEM_STRUCTURE, ITEM_ZONE, ITEM_PATH, ITEM_STREAM, ITEM_WALL, ITEM_STAIRS, ITEM_POOL,
        ITEM_DOOR_WINDOW, ITEM_LIGHT_SOURCE, ITEM_FEATURE, ITEM_LABEL};
    static const std::vector<ItemType> kLegendSamples = {
        ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_BOUNDARY, ITEM_SHAPE, ITEM_LINE, ITEM_WATER,
        ITEM_RIVER, ITEM_ROAD, ITEM_TRAVEL_ROUTE, ITEM_RAILROAD, ITEM_FEATURE, ITEM_LABEL};
    static const std::vector<ItemType> kCaveChildren = {
        ITEM_STRUCTURE, ITEM_ZONE, ITEM_PATH, ITEM_STREAM, ITEM_WALL, ITEM_STAIRS, ITEM_POOL,
        ITEM_LIGHT_SOURCE, ITEM_FEATURE, ITEM_LABEL};

    for (std::size_t i = 0; i < m_docVars.m_landmasses.size(); ++i) {
        CLandmassItem* landmass = m_docVars.m_landmasses[i];
        if (i == 0) {
            landmass->AssignRenderBitmap(NewBitmapHolder(), m_docVars.m_mapProperties.m_size);
            // Legends of the base landmass: the legend as a parent, then its samples, list by list.
            if (auto* legends = landmass->GetItemArrayForItem(ITEM_LEGEND))
                for (CItem* legend : *legends) {
                    AssignParent(legend);
                    AssignChildren(legend, kLegendSamples);
                }
        } else {
            Gdiplus::Bitmap** render = NewBitmapHolder();
            Gdiplus::Bitmap** combined = NewBitmapHolder();
            landmass->AssignRenderBitmap(combined, render);
        }
        FoldGroup(landmass);
        AssignChildren(landmass, kPlainFirst);
        if (auto* links = landmass->GetItemArrayForItem(ITEM_LINK))
            for (CItem* link : *links)
                link->AssignRenderBitmap(NewBitmapHolder());
        for (ItemType kind : {ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_CAVE}) {
            if (auto* list = landmass->GetItemArrayForItem(kind))
                for (CItem* item : *list) {
                    AssignParent(item);
                    AssignChildren(item, kind == ITEM_CAVE ? kCaveChildren : kRoomChildren);
                }
        }
        AssignChildren(landmass, {ITEM_STRUCTURE, ITEM_ZONE, ITEM_PATH, ITEM_STREAM, ITEM_STAIRS, ITEM_WALL,
                                  ITEM_POOL, ITEM_PLOT, ITEM_BUILDING, ITEM_CITY_WALL, ITEM_BRIDGE});
    }
}

void CVizOdirazaDoc::SetMapTheme(CTheme theme, bool alsoMap)
{
    m_docVars.m_theme = theme;
    if (alsoMap) {
        m_docVars.m_mapProperties = theme.m_mapProperties;
        CCanvasProperties canvas = m_docVars.m_canvas.GetProperties();
        canvas = theme.m_canvas;   // the canvas record's own guarded copy
        m_docVars.m_canvas.SetProperties(canvas);
        if (m_docVars.m_shoreline->GetNumberOfShorelines() > 0) {
            CShorelineOptions first = m_docVars.m_shoreline->GetShorelineOptions(0);
            first.m_edge = theme.m_shorelineOptions.m_edge;
            m_docVars.m_shoreline->SetShorelineOptions(first, 0);
        }
    }
    static const ItemType kOrder[] = {
        ITEM_LABEL, ITEM_SHAPE, ITEM_LINE, ITEM_LIGHT_SOURCE, ITEM_WINDROSE, ITEM_LEGEND, ITEM_LANDMASS,
        ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_BOUNDARY, ITEM_WATER, ITEM_RIVER, ITEM_ROAD,
        ITEM_TRAVEL_ROUTE, ITEM_RAILROAD, ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_CAVE, ITEM_WALL,
        ITEM_STRUCTURE, ITEM_ZONE, ITEM_PATH, ITEM_STREAM, ITEM_STAIRS, ITEM_POOL, ITEM_DOOR_WINDOW,
        ITEM_PLOT, ITEM_BUILDING, ITEM_CITY_WALL, ITEM_WALL_TOWER, ITEM_BRIDGE};
    for (ItemType kind : kOrder)
        VisitKindRecord(m_defaultRecords, kind, [&](auto& record) {
            VisitKindRecord(static_cast<CKindRecords&>(theme), kind, [&](auto& source) {
                if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::decay_t<decltype(source)>>)
                    record = source;
            });
        });
    static const ItemType kToolOrder[] = {
        ITEM_LANDMASS, ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_BOUNDARY, ITEM_WATER, ITEM_RIVER, ITEM_ROAD,
        ITEM_TRAVEL_ROUTE, ITEM_RAILROAD, ITEM_LABEL, ITEM_FEATURE, ITEM_LINK, ITEM_SHAPE, ITEM_LINE,
        ITEM_LIGHT_SOURCE, ITEM_WINDROSE, ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_CAVE, ITEM_STRUCTURE, ITEM_ZONE,
        ITEM_PATH, ITEM_STREAM, ITEM_WALL, ITEM_STAIRS, ITEM_POOL, ITEM_DOOR_WINDOW, ITEM_PLOT, ITEM_BUILDING,
        ITEM_CITY_WALL, ITEM_WALL_TOWER, ITEM_BRIDGE};
    for (ItemType kind : kToolOrder) {
        CItem* tool = GetToolItem(kind);
        if (tool == nullptr)
            continue;
        if (kind == ITEM_FEATURE)
            tool->SetProperties(&m_defaultFeature);
        else if (kind == ITEM_LINK)
            tool->SetProperties(&m_defaultLink);
        else
            VisitKindRecord(m_defaultRecords, kind, [&](auto& record) { tool->SetProperties(&record); });
    }
}

bool CVizOdirazaDoc::FindBackground(CPropertyImage& image, const wxString& mapFolder)
{
    if (!image.GetShow() || image.GetFileName().empty() || wxFileExists(image.GetFileName()))
        return false;
    const wxString beside = mapFolder + "/" + image.GetFileTitle();
    if (wxFileExists(beside)) {
        image.SetFileName(beside);
        return true;
    }
    const wxString inFolder = mapFolder + "/" + image.GetCurrentFolder() + "/" + image.GetFileTitle();
    if (wxFileExists(inFolder)) {
        image.SetFileName(inFolder);
        return true;
    }
    const wxString question = _("Veltrana can not find the file ") + image.GetFileName() +
                              _(". Would you like to navigate to a new file location?");
    if (ShowAppMessage(question, wxYES_NO) != wxYES)
        return false;
    wxFileDialog dialog(nullptr, wxFileSelectorPromptStr, wxString(), wxString(),
                        "All Supported Formats|*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|PNG (*.png)|*.png|"
                        "JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
                        "GIF (*.gif)|*.gif",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString chosen = dialog.GetPath();
    image.SetFileName(chosen);
    const int dot = chosen.Find('.', true);
    image.SetFileExt((dot == wxNOT_FOUND ? chosen : chosen.Mid(static_cast<size_t>(dot) + 1)).Lower());
    return true;
}

void CVizOdirazaDoc::VerifyBackgroundLoad(const wxString& mapPath)
{
    wxString folder = mapPath.BeforeLast('/');
    // a map named relative to the working folder (on the command line): its folder, in full
    if (wxFileName map(mapPath); !map.IsAbsolute() && map.MakeAbsolute())
        folder = map.GetPath();
    for (std::size_t i = 1; i < m_docVars.m_landmasses.size(); ++i) {
        CLandmassItem* landmass = m_docVars.m_landmasses[i];
        CLandmassProperties properties = landmass->GetLandmassProperties();
        if (FindBackground(properties.m_image, folder))
            landmass->SetProperties(&properties);
    }
    CCanvasProperties canvas = m_docVars.m_canvas.GetProperties();
    if (FindBackground(canvas.m_image, folder))
        m_docVars.m_canvas.SetProperties(canvas);
}

void CVizOdirazaDoc::VerifyFontLoad()
{
    // A name counts as installed when fontconfig gives it a font of its own or through an alias
    // (maps name fonts of other systems that draw here through their metric-compatible
    // stand-ins), or when the listing has it (letter case aside where the lookup allows). The
    // listing is made only for a name fontconfig does not answer: the names a map mostly uses
    // (its defaults among them) are answered by fontconfig alone.
    wxArrayString installed;
    bool listed = false;
    std::map<wxString, bool> resolved;   // one font match per name, however many labels use it
    // one answer per name and letter-case rule, however many labels use it
    std::map<wxString, bool> answered[2];
    auto isInstalled = [&](const wxString& name, bool ignoreCase) {
        std::map<wxString, bool>& answers = answered[ignoreCase ? 1 : 0];
        if (const auto known = answers.find(name); known != answers.end())
            return known->second;
        auto known = resolved.find(name);
        if (known == resolved.end()) {
            const std::wstring wide = name.ToStdWstring();
            const bool installed = m_faceAhead != nullptr && m_faceAhead->name == wide ? m_faceAhead->Installed()
                                                                                      : IsFontFamilyAvailable(wide);
            known = resolved.emplace(name, installed).first;
        }
        bool found = known->second;
        if (!found && !listed) {
            installed = CFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false, true);
            listed = true;
        }
        for (std::size_t i = 0; !found && i < installed.size(); ++i)
            found = installed[i].IsSameAs(name, !ignoreCase);
        answers.emplace(name, found);
        return found;
    };

    std::vector<wxString*> missing;
    // labels one after another mostly name the same font: its answer is kept at hand
    const wxString* lastFace = nullptr;
    bool lastInstalled = true;
    // The labels of a big map lie apart on the heap, and each asks for three places of memory in
    // turn (its kind's table, its font name, the name's letters): the label eight ahead has the
    // first two fetched, the label four ahead the letters of its name. Where a label's name lies
    // in it is measured on the tool label (every label has the same layout).
    std::ptrdiff_t faceAt = -1;
    if (auto* tool = dynamic_cast<CLabelItem*>(GetToolItem(ITEM_LABEL)))
        faceAt = reinterpret_cast<const char*>(tool->properties.m_font.GetFacePointer()) -
                 reinterpret_cast<const char*>(static_cast<const CItem*>(tool));
    auto collectLabels = [&](std::vector<CItem*>* labels) {
        if (labels == nullptr)
            return;
        const std::size_t count = labels->size();
        for (std::size_t i = 0; i < count; ++i) {
            if (faceAt >= 0 && i + 8 < count) {
                const char* ahead = reinterpret_cast<const char*>((*labels)[i + 8]);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + faceAt);
            }
            if (i + 4 < count)
                if (auto* near = dynamic_cast<CLabelItem*>((*labels)[i + 4]))
                    __builtin_prefetch(near->properties.m_font.GetFacePointer()->wx_str());
            CItem* item = (*labels)[i];
            if (auto* label = dynamic_cast<CLabelItem*>(item)) {
                wxString* face = static_cast<CLabelProperties*>(label->GetProperties())->m_font.GetFacePointer();
                if (lastFace == nullptr || *face != *lastFace) {
                    lastInstalled = isInstalled(*face, true);
                    lastFace = face;
                }
                if (!lastInstalled)
                    missing.push_back(face);
            }
        }
    };
    for (CLandmassItem* landmass : m_docVars.m_landmasses)
        collectLabels(landmass->GetItemArrayForItem(ITEM_LABEL));
    for (CLandmassItem* landmass : m_docVars.m_landmasses) {
        std::vector<CParentItem*> parents;
        landmass->GetAllParentsVector(&parents);
        for (CParentItem* parent : parents)
            collectLabels(parent->GetItemArrayForItem(ITEM_LABEL));
    }
    static const CAutoLabelOptions::Member kAutoOrder[] = {
        CAutoLabelOptions::MEMBER_BOUNDARY, CAutoLabelOptions::MEMBER_RIVER, CAutoLabelOptions::MEMBER_WATER,
        CAutoLabelOptions::MEMBER_LANDMASS, CAutoLabelOptions::MEMBER_TRAVEL_ROUTE, CAutoLabelOptions::MEMBER_REGION,
        CAutoLabelOptions::MEMBER_FEATURE, CAutoLabelOptions::MEMBER_ROAD, CAutoLabelOptions::MEMBER_RAILROAD};
    for (CAutoLabelOptions::Member member : kAutoOrder) {
        wxString* face = m_docVars.m_autoLabelOptions.m_labels[member].font.GetFacePointer();
        if (!isInstalled(*face, member == CAutoLabelOptions::MEMBER_BOUNDARY))
            missing.push_back(face);
    }
    if (missing.empty())
        return;

    std::vector<wxString> names;
    for (const wxString* face : missing)
        if (std::find(names.begin(), names.end(), *face) == names.end())
            names.push_back(*face);
    const AppColorTheme theme = GetVltApp() ? GetVltApp()->GetAppSettings().appTheme : APP_THEME_LIGHT;
    CMissingFontDlg dialog(theme, nullptr, 8999, _("Unavailable Font"), wxDefaultPosition, wxSize(400, 300),
                           wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    for (const wxString& name : names) {
        dialog.SetFont(name);
        if (dialog.ShowModal() != wxID_OK)
            continue;
        const wxString replacement = dialog.GetFont();
        for (wxString* face : missing)
            if (*face == name)
                *face = replacement;
    }
}

void CVizOdirazaDoc::SetNonDefaultMapProperties(CMapProperties properties)
{
    properties.m_orientation = m_docVars.m_mapProperties.m_orientation;
    m_docVars.m_mapProperties = properties;
}

// ---------------------------------------------------------------- undo entry points

// The steps after which the layers tree is rebuilt: the whole map, the actions that add, remove,
// reorder, rename or re-parent entries, and a label's text edit.
bool UndoStepChangesLayersTree(UndoRedoTarget target, UndoRedoAction action)
{
    if (target == UNDO_TARGET_MAP)
        return true;
    switch (action) {
    case UNDO_ACTION_DELETE:
    case UNDO_ACTION_ADD:
    case UNDO_ACTION_PASTE:
    case UNDO_ACTION_CUT:
    case UNDO_ACTION_LAYER_ORDER:
    case UNDO_ACTION_MERGE:
    case UNDO_ACTION_VISIBILITY_CHANGE:
    case UNDO_ACTION_PARTITION:
    case UNDO_ACTION_ADD_BRANCH:
    case UNDO_ACTION_CHANGE_PARENT:
    case UNDO_ACTION_COLLIGATE:
    case UNDO_ACTION_UNCOLLIGATE:
    case UNDO_ACTION_CHANGE_NAME:
        return true;
    default:
        return target == UNDO_TARGET_LABEL && action == UNDO_ACTION_EDIT_TEXT;
    }
}

void CVizOdirazaDoc::DocVarsUpdate(UndoRedoTarget target, UndoRedoAction action, Gdiplus::RectF rect,
                                   const std::vector<int>& ids)
{
    m_cumulativeType = ITEM_NONE;
    UndoRedoParams& params = m_docVars.UndoRedoParamsRef();
    params.undoTarget = target;
    params.undoAction = action;
    params.redoTarget = UNDO_TARGET_NONE;
    params.redoAction = UNDO_ACTION_NONE;
    params.dirty = Gdiplus::RectF(rect.X - 1, rect.Y - 1, rect.Width + 2, rect.Height + 2);
    params.itemIds = ids;
    // The tree still shows the state this step leaves: its expansion goes with that snapshot.
    CCustomTreeCtrl* tree = nullptr;
    if (CWxMyApp* app = GetVltApp())
        if (CMainFrameWx* frame = app->GetMainFrame())
            if (frame->m_layersWnd != nullptr)
                tree = frame->m_layersWnd->GetTreeCtrl();
    if (tree != nullptr)
        m_updateMgr.KeepLayersExpansion(tree->GetExpandedState());
    m_updateMgr.DocVarsUpdate(&m_docVars);
    // Steps that change the layers tree keep its expansion state, to rebuild it after undo.
    if (UndoStepChangesLayersTree(target, action) && tree != nullptr)
        m_docVars.SetLayersExpansionState(tree->GetExpandedState());
    Modify(true);
}

void CVizOdirazaDoc::DocVarsUpdate(ItemType type, UndoRedoAction action, Gdiplus::RectF rect, std::vector<int> ids)
{
    DocVarsUpdate(GetUndoTargetForItemType(type), action, rect, ids);
}

void CVizOdirazaDoc::DocVarsUpdateCurrent(Gdiplus::RectF rect)
{
    Gdiplus::RectF& dirty = m_docVars.UndoRedoParamsRef().dirty;
    Gdiplus::RectF::Union(dirty, dirty, rect);
    m_updateMgr.DocVarsUpdateCurrent(&m_docVars);
}

// The metadata is edited without an undo step of its own (Map > Metadata...): reading a snapshot
// back would give the map the metadata that snapshot happened to hold, so it is kept as typed.
Gdiplus::RectF CVizOdirazaDoc::DocVarsUndo()
{
    const Gdiplus::RectF before = m_docVars.GetUndoRedoParams().dirty;
    const CMetadataInfo metadata = m_docVars.m_metadata;
    m_updateMgr.DocVarsUndo(&m_docVars);
    m_docVars.m_metadata = metadata;
    NotifyReloaded();
    Gdiplus::RectF area;
    Gdiplus::RectF::Union(area, before, m_docVars.GetUndoRedoParams().dirty);
    return area;
}

Gdiplus::RectF CVizOdirazaDoc::DocVarsRedo()
{
    const Gdiplus::RectF before = m_docVars.GetUndoRedoParams().dirty;
    const CMetadataInfo metadata = m_docVars.m_metadata;
    m_updateMgr.DocVarsRedo(&m_docVars);
    m_docVars.m_metadata = metadata;
    NotifyReloaded();
    Gdiplus::RectF area;
    Gdiplus::RectF::Union(area, before, m_docVars.GetUndoRedoParams().dirty);
    return area;
}

void CVizOdirazaDoc::DocVarsRevert()
{
    const CMetadataInfo metadata = m_docVars.m_metadata;
    m_updateMgr.DocVarsRevert(&m_docVars);
    m_docVars.m_metadata = metadata;
    NotifyReloaded();
}

wxString CVizOdirazaDoc::GetUndoString() const
{
    const UndoRedoParams& params = m_docVars.GetUndoRedoParams();
    return wxGetTranslation("Undo " + GetUndoActionName(params.undoAction) + GetUndoTargetName(params.undoTarget));
}

wxString CVizOdirazaDoc::GetRedoString() const
{
    const UndoRedoParams& params = m_docVars.GetUndoRedoParams();
    return wxGetTranslation("Redo " + GetUndoActionName(params.redoAction) + GetUndoTargetName(params.redoTarget));
}

CVizOdirazaDoc* CVizOdirazaDoc::GetDoc()
{
    wxDocManager* manager = GetAppDocManager();
    return manager ? dynamic_cast<CVizOdirazaDoc*>(manager->GetCurrentDocument()) : nullptr;
}
