#pragma once
// The one serialiser of the system. Every persistent object has a single Serialize(CXMLArchive&)
// that asks IsStoring() and then stores or loads its values in one fixed order; the archive alone
// decides the physical form:
//  - binary file (".vlt"): a 26-byte header ("VLTBIN", file version, application version), then
//    the values back to back, little-endian, with no names;
//  - XML file (every other extension): a tinyxml2 document under the root "VLT", one element per
//    value and per group, read back by position;
//  - memory: the binary value layout without a header, in a caller-owned byte buffer (undo
//    snapshots).
//
// Errors: the archive keeps a sticky status instead of throwing. The first failure (a file that
// cannot be created, written, read or parsed, truncated data, a count larger than the data that
// follows it, an unbalanced group, an XML store that would make the file unreadable: an element
// id outside the table or an item kind without a name) sets it; from then on stores write nothing and loads leave
// their values unchanged; Close() returns false. Failures of file archives are shown to the user
// once through AppServices().ShowMessage: a load failure when it happens, a store failure when
// the archive is closed (or destroyed). A stored file is written to a hidden temporary file in
// the same folder and renamed over the target only when everything was written, so a failed save
// leaves the previous file as it was; a target that cannot be opened for writing is refused; one
// with several hard links gets the complete new content copied in, and one in a folder that takes
// no new file is written in place (see ArchiveFile.h).
//
// Numbers are written and parsed in the C locale, whatever the interface language. Non-finite
// numbers read from a file ("nan", "inf", or such bit patterns in a binary file) are refused: the
// value stays unchanged, as for a text that is not a number; a path with a non-finite coordinate
// is corrupt and fails the archive. The memory form restores every value bit for bit.
//
// Strings come back exactly in every form: the XML form writes a carriage return, and every
// character of a text that is white space alone, as a character reference, which the reader
// returns as it stands (files written before keep reading as they always did).
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>
#include <wx/string.h>
#include "archive/files/ArchiveBytes.h"
#include "archive/files/ArchiveFile.h"
#include "archive/files/ItemType.h"
#include "archive/files/VersionInformation.h"
#include "archive/files/XMLAttributes.h"
#include "gdiplus/GdiplusTypes.h"

class wxSize;
namespace Gdiplus { class GraphicsPath; }
namespace tinyxml2 { class XMLDocument; class XMLElement; }

// The kind of a file as GetVLTFileType sniffs it, and the type argument of the file constructor.
// When loading, only VLT_FILE_BINARY selects the binary form; when storing, the type is ignored
// and the form follows the extension.
enum VLTFileType : int {
    VLT_FILE_SHORT = 0,     // exactly 4 bytes, or 9 bytes or more whose first four (LE) are below 256
    VLT_FILE_BINARY = 1,    // starts with "VLTBIN"
    VLT_FILE_XML = 2,       // anything else, also a file that cannot be opened
    VLT_FILE_AUTOSAVE = 3   // passed by the auto-save writer; no meaning of its own
};

VLTFileType GetVLTFileType(const wxString& path);

// Where the long runs of records a memory archive stored in parts put each part, from the run's
// start. Given to the next store into the same buffer, it lets every part be stored straight
// into the place it took then, saving the copy of each part into place as long as the parts
// before it keep their sizes; a part whose place turns out to differ is copied into place as
// before. It holds places, no bytes: whatever the buffer holds in between, the bytes stored are
// those of the plain store.
//
// A path stored into a part's place is also marked there with its stamp, which every change of
// a path replaces: while the buffer still holds the bytes of the last store, a path stored at
// the same place of the same part with the same stamp has those very bytes there already, and
// is passed over instead of being read out of its path and written again.
class CArchivePartPlaces
{
public:
    // Something other than a store given these places wrote into the buffer: the paths' bytes
    // there are no longer those the marks speak of.
    void ForgetBytes() { m_bytesKept = false; }
    // After a store given these places, closed without failure, while the buffer holds its
    // bytes: where it left the very bytes the store before it left at the same place of the
    // buffer. Each part listed starts at start in the buffer and ends at end; its marks (in order
    // of place) that are passed hold such bytes, from start + at, the path's bytes
    // (PathBytes(points)) long. Empty when the buffer did not hold the bytes of the store
    // before. Asked apart from the stores, by any thread, the marks stay until the next store.
    struct PathMark;
    struct KeptPart {
        std::size_t start = 0, end = 0;
        const PathMark* marks = nullptr;
        std::size_t count = 0;
    };
    void FindKeptParts(std::vector<KeptPart>& kept) const;
    static constexpr std::size_t PathBytes(std::int32_t points)
    {
        return sizeof(std::int32_t) + static_cast<std::size_t>(points) * 9;
    }

    // the archive's own records
    // A text stored in a part's place is marked there too (points kText), its characters only
    // fetched ahead by the next store: its mark never lets anything be passed over.
    struct PathMark {
        static constexpr std::int32_t kText = -1;
        std::size_t at = 0;        // from the part's start
        std::uint64_t stamp = 0;
        std::int32_t points = 0;
        bool passed = false;          // passed over: its bytes are those the last store left
        const void* path = nullptr;   // only fetched ahead: it may be gone
    };
    struct Run {
        std::size_t count = 0, parts = 0;
        std::size_t start = 0;            // in the buffer
        std::vector<std::size_t> ends;    // each part's end, from the run's start
        std::vector<std::vector<PathMark>> marks;   // each part's paths stored into its place
    };

private:
    friend class CXMLArchive;
    std::vector<Run> m_runs;   // the runs of the last store, in order
    std::vector<Run> m_next;   // those of the store under way
    std::vector<Run> m_spare;  // those of the store before the last, whose marks' memory is reused
    bool m_bytesKept = false;  // the buffer holds the bytes of the last store
    // the last store found the bytes of the one before in the buffer (m_spare holds its runs)
    bool m_rangesKnown = false;
};

class CItem;

// Where a memory store put the records of the top-level children lists it stored: each list's
// start, and its records' lengths with the items they came from. A loading archive given the
// index, with the stored bytes still where they were, passes over the record of a listed item
// whose bytes are those the item itself stored: loading it would give the item back what it
// holds already.
class CArchiveRecordIndex
{
public:
    void Clear();
    // Storing: the list's records follow from the archive's written bytes at start on. A list
    // begun inside another one's records is not indexed (its place is its parent's business).
    // Between the two calls only that list's lengths are written, each by whichever thread
    // stores its record.
    bool BeginList(const void* list, std::size_t start, std::vector<const void*> items);
    void SetLength(std::size_t record, std::size_t length) { m_lists.back().lengths[record] = length; }
    void EndList() { --m_depth; }
    // After the store: its size bytes at stored, which stay there while the index is used;
    // false when the index holds no complete store, and nothing is passed over then.
    bool Prepare(const std::uint8_t* stored, std::size_t size);
    // Loading: the length of the item's record when the n bytes at data hold it first, else 0.
    std::size_t UnchangedRecord(const void* list, const void* item, const std::uint8_t* data, std::size_t n);
    // The same for count items of the list one after another, their records one after another
    // from data on: how many of them, from the first, are unchanged (each answered as above);
    // bytes is their length together.
    std::size_t UnchangedRun(const void* list, CItem* const* items, std::size_t count, const std::uint8_t* data,
                             std::size_t n, std::size_t& bytes);
    // Before loading from the n bytes at data: compares them with the stored bytes at the same
    // places, a stretch at a time on a few threads at once, so that a record found at its stored
    // place is answered from the stretches it lies in. Forgotten by Clear and Prepare.
    void CompareAhead(const std::uint8_t* data, std::size_t n);
    std::size_t PassedOverRecords() const { return m_passed; }

    // Storing again into the buffer the indexed store wrote: the records of the items the
    // caller knows unchanged since may be written as they stand instead of stored anew. After
    // the indexed store, KeepForReuse makes its places those of the records; the next store
    // given the index for reuse (SetRecordReuse) writes a listed record through
    // ReusedRecord: the record of the item, when its list holds the very items it held then in
    // the same order, and the item is unchanged; from is then where the record lay and the
    // result its length (0: store the item anew). copy gives n bytes of the indexed store from
    // from on (the buffer itself may be written over by then).
    using Unchanged = std::function<bool(const void* item)>;
    using CopyBytes = std::function<void(std::size_t from, std::size_t n, std::uint8_t* to)>;
    bool KeepForReuse(Unchanged unchanged, CopyBytes copy);
    // The list's entry when it holds the items (in order) it held in the indexed store, else -1.
    std::ptrdiff_t ReusableList(const void* list, const std::vector<const void*>& items) const;
    std::size_t ReusedRecord(std::ptrdiff_t list, std::size_t i, const void* item, std::size_t& from) const;
    void CopyRecord(std::size_t from, std::size_t n, std::uint8_t* to) const { m_copy(from, n, to); }
    // Whether the store that filled this index (not yet prepared) put every listed record where
    // the store of kept, kept for reuse, put its own: the same lists from the same places,
    // listing the same items, each record as long as the one before.
    bool SamePlacesAs(const CArchiveRecordIndex& kept) const;
    // How many records the stores that reused this index took as they stood (tests).
    std::size_t ReusedRecords() const { return m_reused; }
    void CountReused() { ++m_reused; }

private:
    struct List {
        const void* list = nullptr;
        std::size_t start = 0;
        std::vector<const void*> items;
        std::vector<std::size_t> lengths;   // then, once prepared, each record's start
        std::size_t ends = 0;               // once prepared: the end of the last record
        std::size_t next = 0;               // the first item not yet looked for
    };
    std::vector<List> m_lists;
    // Turns the list's record lengths into their starts; the end of its last record.
    static std::size_t LengthsToStarts(List& entry);
    // Forgets the last store and what the last load compared with it.
    void ForgetStore();
    std::unordered_map<const void*, std::size_t> m_listOf;
    int m_depth = 0;
    const std::uint8_t* m_stored = nullptr;   // null until prepared
    std::size_t m_storedSize = 0;
    // Whether the length bytes of the store at start equal those at data (whose buffer holds n
    // from there). Consecutive records are compared a stretch at a time: the stored bytes from
    // m_sameFrom to m_sameTo are known to equal those at m_sameData on.
    bool SameAsStored(std::size_t start, const std::uint8_t* data, std::size_t length, std::size_t n);
    std::size_t m_sameFrom = 0, m_sameTo = 0;
    const std::uint8_t* m_sameData = nullptr;
    // CompareAhead's answers: for each stretch of kAheadBytes from the start, whether it is the
    // same at data (up to m_aheadEnd, the shorter of the two)
    static constexpr std::size_t kAheadBytes = 4096;
    const std::uint8_t* m_aheadData = nullptr;
    std::size_t m_aheadEnd = 0;
    std::vector<std::uint8_t> m_aheadSame;
    std::size_t m_passed = 0;
    std::size_t m_lastList = 0;   // the last list looked for
    Unchanged m_unchanged;        // set while kept for reuse
    CopyBytes m_copy;
    std::size_t m_reused = 0;
};

class CXMLArchive
{
    friend class CArchiveParts;   // the helper threads of StoreRecords

public:
    // A file archive. Storing: binary when the extension is exactly "vlt", XML otherwise.
    // Loading: binary when type is VLT_FILE_BINARY, XML otherwise.
    CXMLArchive(const wxString& path, VLTFileType type, bool storing);
    // A loading archive over one of the program's own data files in the XML form (a palette, a
    // preset, a feature list): its failure is told in the given words instead of a map's.
    // heading names the file ("The palette file ... could not be read."); outcome says what the
    // program does without it and ends each damaged-file reason.
    struct DataFileWords {
        wxString heading;
        wxString outcome;
    };
    CXMLArchive(const wxString& path, const DataFileWords& words);
    // A memory archive over the caller's buffer. Storing overwrites the buffer from its start and
    // grows it as needed; a shorter snapshot leaves the older tail in place (the buffer's size is
    // final once the archive is closed or destroyed). Loading reads from its start.
    CXMLArchive(std::vector<std::uint8_t>& buffer, bool storing);
    // The same over a buffer that grows without clearing (undo snapshots). A storing archive
    // given places stores its runs in parts into the places they took in the last store given
    // the same places, and keeps this store's places there once closed without failure.
    CXMLArchive(ArchiveBytes& buffer, bool storing, CArchivePartPlaces* places = nullptr);
    // A loading memory archive over size bytes at data, which must outlive it.
    CXMLArchive(const std::uint8_t* data, std::size_t size);
    ~CXMLArchive();
    CXMLArchive(const CXMLArchive&) = delete;
    CXMLArchive& operator=(const CXMLArchive&) = delete;

    // Finishes a storing file archive (writes the XML document, completes the binary file) and
    // renames it over the target. Returns false when anything failed during the archive's life.
    // A later Close() does nothing more and returns the same answer.
    bool Close();

    // Storing into a file: what the message of a failed store ends with, telling the user what
    // to do (empty: nothing).
    void SetStoreFailureAdvice(const wxString& advice) { m_advice = advice; }

    bool IsStoring() const { return m_storing; }
    // A storing memory archive, once closed: how many bytes it wrote from the buffer's start
    // (the buffer itself may be longer, holding an older snapshot's tail).
    std::size_t GetStoredSize() const { return m_storedSize; }
    // No failure so far.
    bool IsOk() const { return !m_failed; }
    // Loading: nothing left to read (binary and memory: no bytes left; XML: the innermost open
    // group has no element left), or the archive has failed. Loops that load children ask
    // HoldsMore instead.
    bool IsExhausted() const;
    // Loading, in a loop whose count announces another record: whether there is data for it (no
    // failure so far, and data left). A binary file whose bytes end there was cut off exactly
    // between two records (the form has no end mark), and fails as cut off.
    bool HoldsMore();
    // HoldsMore for a list whose records start with the elements `first`, in order (a group's or
    // a value's name): an XML file whose next elements are others holds fewer records than its
    // count announces (the count reaches into what follows the list), and fails as damaged.
    bool HoldsMore(std::initializer_list<const char*> first);
    bool HoldsMore(const char* first) { return HoldsMore({first}); }
    // The same for a list of items whose records are the object groups of `first`.
    bool HoldsMore(ItemType first);
    // Loading a file whose last record has been read: data left after it (a record a count no
    // longer announces) fails the archive as damaged, as the map read would lack it. Whether
    // the archive is still sound.
    bool ExpectEnd();
    // Loading a file, after a loop over a count that read `read` records: fewer than the count
    // with the archive still sound (an XML group that ran out; a binary file fails in HoldsMore
    // itself) is a list the file announces and lacks, and fails the archive as damaged. Whether
    // the archive is still sound.
    bool ExpectCounted(std::size_t read, int count);
    // Either pointer may be null. A file that could not be opened or parsed reports the current
    // version 0.27, so that its callers go on to a load that changes nothing.
    void GetFileSpecVersion(int* major, int* minor) const;
    wxString GetFilePath() const { return m_path; }
    // The version of the application that wrote a binary file (0.0.0 for XML and memory loads);
    // when storing to a file, the running application's version.
    const CVersionInformation& GetAppVersion() const { return m_appVersion; }

    void AddChildrenCount(int count);
    // Leaves count unchanged when the file has none; a count larger than the data that follows
    // (a whole number beyond the int range included) fails the archive.
    void LoadChildrenCount(int& count);

    void StartPropertyGroup(PropertyGroup group);
    void StartPropertyGroup(ItemType type);
    void StartObjectGroup(ItemType type);
    void StartGridOverlayGroup();
    void StartProjectionOverlayGroup();
    void StartBorderOverlayGroup();
    void StartMapGroup();
    void StartListGroup();
    void StartThemeGroup();
    // Either closes the innermost group.
    void EndPropertyGroup() { EndGroup(); }
    void EndObjectGroup();
    // Ends an object group that earlier writers left open after its content (walls, streams), so
    // that whatever followed it was written inside it. Storing always closes the group and marks
    // the XML root as written in the closed form; loading closes it only in files so marked, and
    // files in the open form read on inside the group as they were written.
    void EndOpenFormGroup();
    // Loading: whether the file is marked as written in the closed form (storing: always true).
    bool ClosesOpenFormGroups() const { return m_storing || m_closedForm; }

    // The id of the next child, read ahead: binary and memory forms consume it, XML reads the
    // first value inside the group element under the cursor without moving.
    void PeakID(int& id);

    void AddAttribute(XMLAttributeVLT id, bool value);
    void AddAttribute(XMLAttributeVLT id, double value);
    void AddAttribute(XMLAttributeVLT id, int value);
    void AddAttribute(XMLAttributeVLT id, unsigned long long value);
    void AddAttribute(XMLAttributeVLT id, const Gdiplus::PointF& value);
    void AddAttribute(XMLAttributeVLT id, const wxSize& value);
    void AddAttribute(XMLAttributeVLT id, const Gdiplus::Color& value);
    // The index only names the XML element (name of the id followed by the index).
    void AddAttribute(XMLAttributeVLT id, const wxString& value, int index);
    // Every enumeration, stored as a signed 32-bit integer. The enumeration should have a fixed
    // underlying type (enum X : int) so that any stored value is a valid value of it; ranges are
    // checked by the records that own the values.
    template <class E>
        requires std::is_enum_v<E>
    void AddAttribute(XMLAttributeVLT id, E value)
    {
        AddEnumValue(id, static_cast<std::int32_t>(value));
    }
    // A pointer would otherwise convert silently to bool.
    template <class T> void AddAttribute(XMLAttributeVLT, T*) = delete;

    void LoadAttribute(XMLAttributeVLT id, bool& value);
    void LoadAttribute(XMLAttributeVLT id, double& value);
    void LoadAttribute(XMLAttributeVLT id, int& value);
    void LoadAttribute(XMLAttributeVLT id, unsigned long long& value);
    void LoadAttribute(XMLAttributeVLT id, Gdiplus::PointF& value);
    void LoadAttribute(XMLAttributeVLT id, wxSize& value);
    void LoadAttribute(XMLAttributeVLT id, Gdiplus::Color& value);
    // Reads whatever string element is under the cursor; the index is ignored.
    void LoadAttribute(XMLAttributeVLT id, wxString& value, int index);
    template <class E>
        requires std::is_enum_v<E>
    void LoadAttribute(XMLAttributeVLT id, E& value)
    {
        std::int32_t v = static_cast<std::int32_t>(value);
        if (LoadEnumValue(id, v))
            value = static_cast<E>(v);
    }

    // A null path is stored as an empty one. The fill mode is not stored. A file archive refuses
    // a path with a point that is not a number, which its loader would refuse: the store fails,
    // naming the item being stored (NoteStoredItem), and the file is not replaced.
    void SavePathToArchive(const Gdiplus::GraphicsPath* path);
    // Storing into a file: the item whose values follow, named in a failure of the store until
    // the object group it stands in ends. name is asked only then, with the item.
    using ItemName = wxString (*)(const void* item);
    void NoteStoredItem(const void* item, ItemName name)
    {
        if (m_checksPoints)
            PushStoredItem(item, name);
    }
    // Stores a newly created path (alternate fill mode) in *path and returns its point count; the
    // path *path held before is not released. On failure, or with nothing to read, *path is left
    // unchanged and the result is 0.
    int LoadPathFromArchive(Gdiplus::GraphicsPath** path);
    // start names the XML element ("SW" or "EW") when storing; it is ignored when loading.
    void SaveSegmentWidthsToArchive(const std::vector<int>* widths, bool start);
    // A count of 0 leaves the vector as it was.
    void LoadSegmentWidthsFromArchive(std::vector<int>* widths, bool start);
    // Stores count records, record i through store(archive, i), as if one after another into
    // this archive. In the binary and memory forms a run of at least least records is split into
    // parts, of at least minimum records each, stored at the same time on several threads, each
    // part into an archive of its own, whose bytes are then appended in order: the bytes are the
    // same as those of the run stored here record by record (a failure in a part keeps the bytes
    // written before it and fails this archive). store must only read its own record and write
    // to the archive it is given; other forms, a shorter run and a failed archive store the run
    // here, record by record.
    void StoreRecords(std::size_t count, std::size_t minimum, std::size_t least,
                      const std::function<void(CXMLArchive&, std::size_t)>& store);
    // How StoreRecords splits a run: at most threads parts at a time (threads 1: never split;
    // 0: the machine's cores up to 12). minimum (tests): the least records of a part, in place of
    // the callers' own, and any run of two parts or more is split (0: the callers' own). ownParts
    // (tests): the storing thread stores no more than that many parts itself and leaves the
    // others to the helper threads (0: as many as it reaches before they do).
    static void SetRecordParts(int threads, std::size_t minimum = 0, std::size_t ownParts = 0);
    // A memory archive's record index (storing: filled; loading: consulted), null by default.
    void SetRecordIndex(CArchiveRecordIndex* index) { m_recordIndex = index; }
    CArchiveRecordIndex* GetRecordIndex() const { return m_recordIndex; }
    // A memory store's index of the last store into the same buffer, kept for reuse (see
    // CArchiveRecordIndex::KeepForReuse), null by default. The buffer must hold that store's
    // bytes from the first reused record on: a record at the very place it lay is left there.
    void SetRecordReuse(CArchiveRecordIndex* last) { m_recordReuse = last; }
    CArchiveRecordIndex* GetRecordReuse() const { return m_recordReuse; }
    // Storing with a reuse index: writes the n bytes the indexed store wrote at from (left as
    // they are when they lie at this very place).
    void PutReusedRecord(std::size_t from, std::size_t n);
    // Storing into memory: appends the n bytes of a record stored apart into a memory archive of
    // its own.
    void PutStoredRecord(const std::uint8_t* bytes, std::size_t n);
    // Storing into memory: the bytes written so far. Loading from memory: the bytes read so far.
    std::size_t GetWrittenBytes() const;
    std::size_t GetReadBytes() const { return m_rstart != nullptr ? static_cast<std::size_t>(m_rcur - m_rstart) : 0; }
    // Loading the binary form (a file or memory): how many bytes it holds, its header included;
    // 0 for the text form and when storing.
    std::size_t GetBinaryBytes() const;
    // Loading from memory with a record index: when the record at at (bytes read) is the one
    // the item of the list stored, moves past it and returns true.
    bool PassOverUnchanged(const void* list, const void* item, std::size_t at);
    // The same for the records of count items of the list one after another from at on: moves
    // past those that are unchanged, up to the first that is not; how many it passed over.
    std::size_t PassOverUnchangedRun(const void* list, CItem* const* items, std::size_t count, std::size_t at);
    // XML storing only: appends a leaf element with that name and text to the current group.
    void AddAttributeToDoc(const wxString& name, const wxString& text);

private:
    // A storing memory archive writing into size bytes at window (a part stored into its place);
    // past them it moves what it wrote into spill and goes on there.
    // Paths are marked into marksOut while the archive is in its window; where marksIn (the
    // marks of the part stored there last, its bytes still there) holds a path at its place with
    // its stamp, the path is passed over.
    CXMLArchive(std::uint8_t* window, std::size_t size, ArchiveBytes& spill,
                const std::vector<CArchivePartPlaces::PathMark>* marksIn,
                std::vector<CArchivePartPlaces::PathMark>* marksOut);

    // A part's place with the marks of its last store: moves past the marks before at and
    // fetches the data of the mark a few ahead.
    void FetchAhead(std::size_t at);
    // Marks a text stored at at in the part's place, if the archive is still in it.
    void MarkText(std::size_t at, const wchar_t* text);

    // ---- binary and memory forms
    template <class T> static T SwapIfBigEndian(T v)
    {
        if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
            unsigned char b[sizeof(T)];
            std::memcpy(b, &v, sizeof(T));
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
                std::swap(b[i], b[sizeof(T) - 1 - i]);
            std::memcpy(&v, b, sizeof(T));
        }
        return v;
    }
    template <class T> void Put(T v)
    {
        v = SwapIfBigEndian(v);
        if (static_cast<std::size_t>(m_wlim - m_wcur) < sizeof(T) && !MakeRoom(sizeof(T)))
            return;
        std::memcpy(m_wcur, &v, sizeof(T));
        m_wcur += sizeof(T);
    }
    template <class T> bool Get(T& v)
    {
        if (static_cast<std::size_t>(m_rend - m_rcur) < sizeof(T))
            return ReadPastEnd();
        std::memcpy(&v, m_rcur, sizeof(T));
        m_rcur += sizeof(T);
        v = SwapIfBigEndian(v);
        return true;
    }
    std::size_t BytesLeft() const { return static_cast<std::size_t>(m_rend - m_rcur); }
    // Room for n more bytes at m_wcur (flushing a file buffer or growing a memory buffer).
    bool MakeRoom(std::size_t n);
    bool ReadPastEnd();
    void FinishMemoryBuffer();
    bool FlushToFile();
    // Appends n bytes as they stand (binary and memory forms).
    void PutBytes(const std::uint8_t* bytes, std::size_t n);
    // A storing memory archive: the start of its buffer (it moves when the buffer grows).
    std::uint8_t* MemoryStart() const;
    // A storing memory archive over a caller's buffer: grows it to at least size bytes, as they
    // stand; false when it cannot.
    bool ReachBufferSize(std::size_t size);

    // ---- XML form
    tinyxml2::XMLElement* Cursor() const { return m_failed ? nullptr : m_nodes.back(); }
    void Advance();
    // fixedName: the name lives as long as the program (the element tables), so it is not copied
    void AppendLeaf(const char* name, const char* text, bool fixedName = true);
    tinyxml2::XMLElement* AppendElement(const char* name, bool fixedName = true);
    // A copy of text in the archive's text blocks, valid as long as the archive.
    const char* KeepText(const char* text);
    void StartGroup(const char* name);
    void EndGroup();

    void PushStoredItem(const void* item, ItemName name);
    // The store's failure for a path with a point that is not a number.
    wxString NonFinitePointFailure() const;

    void AddEnumValue(XMLAttributeVLT id, std::int32_t value);
    bool LoadEnumValue(XMLAttributeVLT id, std::int32_t& value);

    // ---- life cycle and errors
    void OpenStoring();
    void OpenLoading(VLTFileType type);
    bool WriteXmlFile();
    bool CommitBinaryFile();
    // Why the data cannot be read, followed by what the user can do (a map's words, or the data
    // file's outcome).
    wxString Damaged(const wxString& reason) const;
    wxString XmlParseFailure(int error, int line) const;   // error: the XML library's code
    // Records the first failure; a loading file archive shows it to the user at once.
    void Fail(const wxString& reason = wxString());
    // writtenInPlace: the target itself was truncated and written, so it may now be incomplete
    void ReportStoreFailure(bool writtenInPlace = false);
    // Fails because the file could not be written (the reason as the writer gives it).
    void FailWriting(const std::string& reason);

    // texts of the XML document being stored (declared before the document, so they outlive it)
    static constexpr std::size_t TextBlockSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_textBlocks;
    char* m_textNext = nullptr;
    std::size_t m_textLeft = 0;
    std::unique_ptr<tinyxml2::XMLDocument> m_doc;
    std::vector<tinyxml2::XMLElement*> m_nodes;   // storing: open elements; loading: one cursor per group

    // output: the caller's buffer (memory) or an own buffer flushed to the file as it fills
    std::vector<std::uint8_t>* m_out = nullptr;
    ArchiveBytes* m_unclearedOut = nullptr;  // in place of m_out for an uncleared buffer
    std::uint8_t* m_window = nullptr;        // in place of both while a window archive fits its window
    ArchiveBytes* m_spill = nullptr;         // a window archive's buffer once past its window
    CArchivePartPlaces* m_places = nullptr;
    const std::vector<CArchivePartPlaces::PathMark>* m_marksIn = nullptr;
    std::size_t m_nextMark = 0;
    std::vector<CArchivePartPlaces::PathMark>* m_marksOut = nullptr;
    ArchiveBytes m_ownBuffer;   // every byte written (by the read or the store) before it is used
    std::uint8_t* m_wcur = nullptr;
    std::uint8_t* m_wlim = nullptr;
    std::size_t m_memoryInitialSize = 0;
    std::size_t m_storedSize = 0;
    CArchiveFileWriter m_writer;   // binary file: the hidden temporary file renamed over the target
    // input: the caller's buffer or the whole binary file
    const std::uint8_t* m_rcur = nullptr;
    const std::uint8_t* m_rstart = nullptr;
    CArchiveRecordIndex* m_recordIndex = nullptr;
    CArchiveRecordIndex* m_recordReuse = nullptr;
    const std::uint8_t* m_rend = nullptr;

    wxString m_path;
    int m_specMajor = 0;
    int m_specMinor = 27;
    CVersionInformation m_appVersion;
    bool m_storing = false;
    bool m_memory = false;
    bool m_binary = false;
    bool m_failed = false;
    bool m_closed = false;
    bool m_closedForm = false;   // loading: the XML root carries the closed-form marker
    bool m_reported = false;
    wxString m_failure;
    wxString m_advice;
    std::unique_ptr<DataFileWords> m_dataFile;   // loading one of the program's data files
    bool m_writeFailed = false;   // the failure was the file's, not the stored data's
    // Storing into a file (or a part of a run stored into one): paths are checked, and the items
    // being stored are noted by object group depth.
    bool m_checksPoints = false;
    struct StoredItem {
        int depth = 0;
        const void* item = nullptr;
        ItemName name = nullptr;
    };
    std::vector<StoredItem> m_storedItems;
    int m_objectDepth = 0;

    // scratch space reused by every value, so that values cost no allocation of their own
    std::string m_text;
    std::wstring m_wtext;
    std::vector<Gdiplus::PointF> m_points;
    std::vector<std::uint8_t> m_types;
    std::vector<int> m_ints;
};
