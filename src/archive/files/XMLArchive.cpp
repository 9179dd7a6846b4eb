#include "archive/files/XMLArchive.h"

#include "archive/ParallelRanges.h"
#include "gdiplus/PathTypes.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml2.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include "archive/AppServices.h"
#include "gdiplus/GraphicsPath.h"
#include "archive/files/ArchiveText.h"

using tinyxml2::XMLElement;

namespace {

// The root element of every file the archive writes.
constexpr const char* kRootElement = "VLT";

constexpr int SpecMajor = 0;
constexpr int SpecMinor = 27;
constexpr char Magic[6] = { 'V', 'L', 'T', 'B', 'I', 'N' };
constexpr std::size_t FileChunk = std::size_t(1) << 20;   // binary output is written in chunks this size
constexpr std::size_t PathPointBytes = 9;                 // float X, float Y, type byte
static_assert(CArchivePartPlaces::PathBytes(1) == sizeof(std::int32_t) + PathPointBytes);
// The XML root attribute that marks a file whose open-form groups are closed after their content.
constexpr char ClosedFormAttribute[] = "groups";
constexpr char ClosedFormValue[] = "closed";
// Groups that may be open inside the root at once: the reader refuses a document nested deeper
// than its element depth limit, of which the document, the root, a leaf and its text take four.
constexpr std::size_t MaxOpenGroups = static_cast<std::size_t>(TINYXML2_MAX_ELEMENT_DEPTH) - 4;

std::string NativePath(const wxString& path)
{
    const wxCharBuffer buf = path.fn_str();
    return buf.data() ? std::string(buf.data(), buf.length()) : std::string();
}

// The text after the last dot of the file name.
bool HasBinaryExtension(const wxString& path)
{
    const size_t slash = path.find_last_of(wxS("/"));
    const wxString name = slash == wxString::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(wxS("."));
    return dot != wxString::npos && name.substr(dot + 1) == wxS("vlt");
}

// Element names of the groups that item kinds open: the kind's label without blanks, and the
// same followed by "Prop". The guideline kind has no label; its object group is "Guideline".
class ItemGroupNames
{
public:
    static const ItemGroupNames& Get()
    {
        static const ItemGroupNames names;
        return names;
    }
    const char* Object(ItemType type) const
    {
        const int i = static_cast<int>(type);
        return (i >= 0 && i < Count) ? m_object[i].c_str() : "";
    }
    const char* Property(ItemType type) const
    {
        const int i = static_cast<int>(type);
        return (i >= 0 && i < Count) ? m_property[i].c_str() : "Prop";
    }

private:
    static constexpr int Count = 64;
    ItemGroupNames()
    {
        for (int i = 0; i < Count; ++i) {
            wxString label = GetLabelFromType(static_cast<ItemType>(i));
            label.Replace(wxS(" "), wxEmptyString);
            const wxScopedCharBuffer utf8 = label.utf8_str();
            m_object[i].assign(utf8.data(), utf8.length());
            m_property[i] = m_object[i] + "Prop";
        }
        m_object[ITEM_GUIDELINE] = "Guideline";
    }
    std::string m_object[Count];
    std::string m_property[Count];
};

const char* PropertyGroupName(PropertyGroup group)
{
    static const char* const names[] = {
        "ShoreEdgeProp", "ImageProp",    "NameProp",      "OutlineProp", "RoofProp",    "ShadowProp",
        "SoftEdgeProp",  "SolidFillProp", "FontProp",     "TextureProp", "WallEdgeProp", "AutoLabelProp",
    };
    const int i = static_cast<int>(group);
    return (i >= 0 && i < static_cast<int>(sizeof(names) / sizeof(names[0]))) ? names[i] : "";
}

const wchar_t* StringData(const wxString& s)
{
#if wxUSE_UNICODE_WCHAR
    return s.wx_str();
#else
#error "the archive expects the toolkit's wide-character string build"
#endif
}

// The white space a parser skips before markup (the C locale's isspace): a text made of nothing
// else is dropped on reading.
bool IsXmlSkippedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsBlankText(const char* text)
{
    if (!text || !*text)
        return false;
    for (; *text; ++text)
        if (!IsXmlSkippedSpace(*text))
            return false;
    return true;
}

// Prints the document into the temporary file through a fixed buffer, so that write errors are
// seen (the library's own file printer does not check them).
//
// Texts are written so that the reader gives back every byte: a parser turns a carriage return
// (alone or before a line feed) into a line feed and drops a text of white space alone, so a
// carriage return in a text, and every character of a text that is only white space, are written
// as character references ("&#13;"), which the parser returns unchanged. Files written before
// hold these texts as plain characters and read as they always did.
class ArchiveXmlPrinter : public tinyxml2::XMLPrinter
{
public:
    // the buffer grows as the document needs, up to one chunk
    explicit ArchiveXmlPrinter(CArchiveFileWriter& writer) : tinyxml2::XMLPrinter(nullptr, false), m_writer(writer) {}
    bool Finish() { return Flush() && m_ok; }

    using tinyxml2::XMLPrinter::Visit;
    bool Visit(const tinyxml2::XMLText& text) override
    {
        m_inText = !text.CData();
        m_blankText = m_inText && IsBlankText(text.Value());
        const bool result = tinyxml2::XMLPrinter::Visit(text);
        m_inText = m_blankText = false;
        return result;
    }

protected:
    void Write(const char* data, size_t size) override
    {
        if (m_inText) {
            WriteText(data, size);
            return;
        }
        WriteRaw(data, size);
    }
    void Putc(char ch) override
    {
        if (m_inText && NeedsReference(ch)) {
            WriteText(&ch, 1);
            return;
        }
        if (m_buffer.size() + 1 > FileChunk)
            Flush();
        m_buffer.push_back(ch);
    }
    void Print(const char* format, ...) override
    {
        va_list va;
        va_start(va, format);
        char small[256];
        va_list copy;
        va_copy(copy, va);
        const int n = std::vsnprintf(small, sizeof(small), format, copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < sizeof(small)) {
            Write(small, static_cast<size_t>(n));
        } else if (n >= 0) {
            std::string big(static_cast<size_t>(n) + 1, '\0');
            std::vsnprintf(big.data(), big.size(), format, va);
            Write(big.data(), static_cast<size_t>(n));
        }
        va_end(va);
    }

private:
    // Inside a text the printer writes the text's bytes and the entities it escapes ("&amp;"),
    // never a character of its own that is white space.
    bool NeedsReference(char c) const { return c == '\r' || (m_blankText && IsXmlSkippedSpace(c)); }
    void WriteText(const char* data, size_t size)
    {
        const char* run = data;
        const char* end = data + size;
        for (const char* p = data; p < end; ++p) {
            if (!NeedsReference(*p))
                continue;
            WriteRaw(run, static_cast<size_t>(p - run));
            char reference[8];
            const int n = std::snprintf(reference, sizeof(reference), "&#%d;", static_cast<unsigned char>(*p));
            WriteRaw(reference, static_cast<size_t>(n));
            run = p + 1;
        }
        WriteRaw(run, static_cast<size_t>(end - run));
    }
    void WriteRaw(const char* data, size_t size)
    {
        if (size == 0)
            return;
        if (m_buffer.size() + size > FileChunk)
            Flush();
        if (size > FileChunk) {
            m_ok = m_ok && m_writer.Write(data, size);
            return;
        }
        m_buffer.append(data, size);
    }
    bool Flush()
    {
        if (!m_buffer.empty()) {
            m_ok = m_ok && m_writer.Write(m_buffer.data(), m_buffer.size());
            m_buffer.clear();
        }
        return m_ok;
    }
    CArchiveFileWriter& m_writer;
    std::string m_buffer;
    bool m_ok = true;
    bool m_inText = false;      // printing a text (not a CDATA section)
    bool m_blankText = false;   // ... that is white space alone
};

// The encoding that the document's XML declaration names ("" when it names none).
std::string DeclaredEncoding(const tinyxml2::XMLDocument& doc)
{
    for (const tinyxml2::XMLNode* node = doc.FirstChild(); node != nullptr && node->ToElement() == nullptr;
         node = node->NextSibling()) {
        const tinyxml2::XMLDeclaration* declaration = node->ToDeclaration();
        if (declaration == nullptr || declaration->Value() == nullptr)
            continue;
        const std::string text = declaration->Value();
        std::size_t at = text.find("encoding");
        if (at == std::string::npos)
            return std::string();
        at = text.find_first_not_of(" \t\r\n", at + 8);
        if (at == std::string::npos || text[at] != '=')
            return std::string();
        at = text.find_first_not_of(" \t\r\n", at + 1);
        if (at == std::string::npos || (text[at] != '"' && text[at] != '\''))
            return std::string();
        const std::size_t end = text.find(text[at], at + 1);
        return end == std::string::npos ? std::string() : text.substr(at + 1, end - at - 1);
    }
    return std::string();
}

bool IsUtf8Name(const std::string& name)
{
    std::string lower;
    for (char c : name)
        if (c != '-' && c != '_')
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == "utf8";
}

// Whether the bytes are UTF-8 throughout.
bool IsUtf8(const char* data, std::size_t size)
{
    const wxScopedWCharBuffer wide = wxConvUTF8.cMB2WC(data, size, nullptr);
    return size == 0 || wide.length() > 0;
}

} // namespace

// ---------------------------------------------------------------------------- file type

VLTFileType GetVLTFileType(const wxString& path)
{
    const std::string native = NativePath(path);
    std::string error;   // told by the archive that then opens the file
    struct stat st;
    const int fd = ArchiveOpenRegularFd(native, error, &st);
    if (fd < 0)
        return VLT_FILE_XML;
    VLTFileType result = VLT_FILE_XML;
    {
        // the size as a signed 32-bit number, as the file format has always taken it
        const std::int32_t size = static_cast<std::int32_t>(static_cast<std::uint32_t>(st.st_size));
        if (size < 9) {
            result = size == 4 ? VLT_FILE_SHORT : VLT_FILE_XML;
        } else {
            unsigned char head[8];
            size_t got = 0;
            while (got < sizeof(head)) {
                const ssize_t n = ::read(fd, head + got, sizeof(head) - got);
                if (n <= 0)
                    break;
                got += static_cast<size_t>(n);
            }
            if (got == sizeof(head)) {
                if (head[1] == 0 && head[2] == 0 && head[3] == 0)
                    result = VLT_FILE_SHORT;
                else if (std::memcmp(head, Magic, sizeof(Magic)) == 0)
                    result = VLT_FILE_BINARY;
            }
        }
    }
    ::close(fd);
    return result;
}

// ---------------------------------------------------------------------------- life cycle

// A reason why a file's data cannot be read, and what the user can do about it.
wxString CXMLArchive::Damaged(const wxString& reason) const
{
    if (m_dataFile)
        return m_dataFile->outcome.empty() ? reason : reason + wxS(" ") + m_dataFile->outcome;
    return reason + wxS(" ") +
           _("It was not opened, and the file is left as it is. If you keep an earlier copy of it (a backup, or "
             "the copy on another disc), open that one.");
}

// Why the XML text of a file could not be read, in the user's words (the library's own error
// names mean nothing to the user).
wxString CXMLArchive::XmlParseFailure(int error, int line) const
{
    if (error == tinyxml2::XML_ERROR_EMPTY_DOCUMENT)
        return Damaged(_("The file is empty."));
    if (error == tinyxml2::XML_ERROR_FILE_READ_ERROR || error == tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED ||
        error == tinyxml2::XML_ERROR_FILE_NOT_FOUND)
        return _("The file could not be read from the disc.");
    if (m_dataFile)
        return Damaged(wxString::Format(_("The file is damaged or cut off: its text is no well-formed XML from "
                                          "line %d on."),
                                        line));
    return Damaged(wxString::Format(_("The file is not a map, or it is damaged or cut off: its text is no "
                                      "well-formed XML from line %d on."),
                                    line));
}

CXMLArchive::CXMLArchive(const wxString& path, const DataFileWords& words)
    : m_path(path), m_dataFile(std::make_unique<DataFileWords>(words))
{
    OpenLoading(VLT_FILE_XML);
}

CXMLArchive::CXMLArchive(const wxString& path, VLTFileType type, bool storing)
    : m_path(path), m_storing(storing)
{
    if (storing)
        OpenStoring();
    else
        OpenLoading(type);
}

CXMLArchive::CXMLArchive(std::vector<std::uint8_t>& buffer, bool storing)
    : m_storing(storing), m_memory(true), m_binary(true)
{
    if (storing) {
        m_out = &buffer;
        m_memoryInitialSize = buffer.size();
        m_wcur = buffer.data();
        m_wlim = buffer.data() + buffer.size();
    } else {
        m_rcur = m_rstart = buffer.data();
        m_rend = buffer.data() + buffer.size();
    }
}

CXMLArchive::CXMLArchive(ArchiveBytes& buffer, bool storing, CArchivePartPlaces* places)
    : m_storing(storing), m_memory(true), m_binary(true)
{
    if (storing) {
        m_unclearedOut = &buffer;
        m_memoryInitialSize = buffer.size();
        m_wcur = buffer.data();
        m_wlim = buffer.data() + buffer.size();
        m_places = places;
        if (m_places != nullptr) {
            m_places->m_next.clear();
            m_places->m_rangesKnown = false;
        }
    } else {
        m_rcur = m_rstart = buffer.data();
        m_rend = buffer.data() + buffer.size();
    }
}

CXMLArchive::CXMLArchive(std::uint8_t* window, std::size_t size, ArchiveBytes& spill,
                         const std::vector<CArchivePartPlaces::PathMark>* marksIn,
                         std::vector<CArchivePartPlaces::PathMark>* marksOut)
    : m_storing(true), m_memory(true), m_binary(true)
{
    m_marksIn = marksIn;
    m_marksOut = marksOut;
    m_window = window;
    m_spill = &spill;
    m_wcur = window;
    m_wlim = window + size;
}

CXMLArchive::CXMLArchive(const std::uint8_t* data, std::size_t size)
    : m_storing(false), m_memory(true), m_binary(true)
{
    m_rcur = m_rstart = data;
    m_rend = data + size;
}

CXMLArchive::~CXMLArchive()
{
    if (!m_closed) {
        if (m_storing && m_memory)
            FinishMemoryBuffer();
        else if (m_storing && m_binary)
            CommitBinaryFile();   // a binary file is complete even without Close()
        // a storing XML archive that was never closed writes nothing
    }
}

void CXMLArchive::OpenStoring()
{
    m_specMajor = SpecMajor;
    m_specMinor = SpecMinor;
    m_appVersion = AppServices().GetAppVersion();
    m_binary = HasBinaryExtension(m_path);
    m_checksPoints = true;
    if (m_binary) {
        m_ownBuffer.resize(FileChunk);
        m_wcur = m_ownBuffer.data();
        m_wlim = m_wcur + m_ownBuffer.size();
        if (!m_writer.Open(NativePath(m_path))) {
            FailWriting(m_writer.GetError());
            return;
        }
        std::memcpy(m_wcur, Magic, sizeof(Magic));   // the buffer holds a whole chunk
        m_wcur += sizeof(Magic);
        Put<std::int32_t>(m_specMajor);
        Put<std::int32_t>(m_specMinor);
        Put<std::int32_t>(m_appVersion.GetMajor());
        Put<std::int32_t>(m_appVersion.GetMinor());
        Put<std::int32_t>(m_appVersion.GetPatch());
    } else {
        m_doc = std::make_unique<tinyxml2::XMLDocument>();
        tinyxml2::XMLDeclaration* declaration = m_doc->NewDeclaration();
        XMLElement* root = m_doc->NewElement(kRootElement);
        char version[ArchiveNumberBufferSize * 2];
        std::snprintf(version, sizeof(version), "%d.%d", m_specMajor, m_specMinor);
        root->SetAttribute("version", version);
        root->SetAttribute("vltversion", static_cast<const char*>(m_appVersion.GetVersionStringShort().utf8_str()));
        m_doc->InsertFirstChild(declaration);
        m_doc->InsertAfterChild(declaration, root);
        m_nodes.push_back(root);
    }
}

std::size_t CXMLArchive::GetBinaryBytes() const
{
    if (m_storing || !m_binary || m_rend == nullptr)
        return 0;
    const std::uint8_t* start = m_rstart != nullptr ? m_rstart : m_ownBuffer.data();
    return start != nullptr && m_rend >= start ? static_cast<std::size_t>(m_rend - start) : 0;
}

void CXMLArchive::OpenLoading(VLTFileType type)
{
    m_binary = type == VLT_FILE_BINARY;
    if (!m_binary) {
        // Texts keep their white space as written (numbers are parsed past their blanks; the
        // indentation between elements is no text of any element).
        m_doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
        m_nodes.push_back(nullptr);
    }
    const std::string native = NativePath(m_path);
    std::string error;
    if (m_binary) {
        if (!ArchiveReadFile(native, m_ownBuffer, error)) {
            Fail(wxString::FromUTF8(error));
            return;
        }
        m_rcur = m_ownBuffer.data();
        m_rend = m_rcur + m_ownBuffer.size();
        if (BytesLeft() < sizeof(Magic) + 5 * sizeof(std::int32_t)) {
            Fail(Damaged(_("The file ends inside its header: it is cut off.")));
            return;
        }
        m_rcur += sizeof(Magic);   // recognised by GetVLTFileType, not compared here
        std::int32_t v[5];
        for (std::int32_t& x : v)
            Get(x);
        m_specMajor = v[0];
        m_specMinor = v[1];
        m_appVersion.SetVersionNumbers(v[2], v[3], v[4]);
        return;
    }
    // the library reads the file into its own buffer: no second copy of a large document
    FILE* file = ArchiveOpenRegularFile(native, error);
    if (!file) {
        Fail(wxString::FromUTF8(error));
        return;
    }
    // a map saved from a text editor in UTF-16 (by its byte order mark, or "<?" in 16-bit units)
    // is told as such: the XML library reads UTF-8 only, and would call it no XML from line 1
    unsigned char head[4] = {};
    const std::size_t headSize = std::fread(head, 1, sizeof head, file);
    std::rewind(file);
    const bool bom = headSize >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
    const bool wide = headSize == 4 && ((head[0] == '<' && head[1] == 0 && head[2] == '?' && head[3] == 0) ||
                                        (head[0] == 0 && head[1] == '<' && head[2] == 0 && head[3] == '?'));
    if (bom || wide) {
        std::fclose(file);
        Fail(m_dataFile ? Damaged(_("The file is written in UTF-16, as some text editors save text; the program "
                                    "reads UTF-8 only."))
                        : _("The file is written in UTF-16, as some text editors save text; maps are read in UTF-8 "
                            "only. Save the file in UTF-8 in the editor and open it again."));
        return;
    }
    const tinyxml2::XMLError parsed = m_doc->LoadFile(file);
    std::fclose(file);
    if (parsed != tinyxml2::XML_SUCCESS) {
        Fail(XmlParseFailure(parsed, m_doc->ErrorLineNum()));
        return;
    }
    XMLElement* root = m_doc->RootElement();
    if (!root) {
        Fail(Damaged(_("The file holds no data.")));
        return;
    }
    // A map re-saved by a text editor in another encoding (its declaration says which): the XML
    // library reads UTF-8 only, and each text with a letter in that encoding would read as empty.
    // One that holds no such letter reads as it stands.
    const std::string encoding = DeclaredEncoding(*m_doc);
    if (!encoding.empty() && !IsUtf8Name(encoding)) {
        ArchiveBytes bytes;
        if (ArchiveReadFile(native, bytes, error) &&
            !IsUtf8(reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
            Fail(m_dataFile ? Damaged(wxString::Format(_("The file is written in the encoding \"%s\", as some "
                                                         "text editors save text; the program reads UTF-8 only."),
                                                       wxString::FromUTF8(encoding)))
                            : wxString::Format(_("The file is written in the encoding \"%s\", as some text editors "
                                                 "save text; maps are read in UTF-8 only. Save the file in UTF-8 in "
                                                 "the editor and open it again."),
                                               wxString::FromUTF8(encoding)));
            return;
        }
    }
    // Every file this archive writes has its root; another XML document (a drawing, a page)
    // named like a map would otherwise read as a map of defaults.
    if (std::strcmp(root->Name(), kRootElement) != 0) {
        if (m_dataFile)
            Fail(Damaged(wxString::Format(_("The file is an XML document of another kind (its first element is "
                                            "\"%s\")."),
                                          wxString::FromUTF8(root->Name()))));
        else
            Fail(wxString::Format(_("The file is not a map: it is an XML document of another kind (its first "
                                    "element is \"%s\")."),
                                  wxString::FromUTF8(root->Name())));
        return;
    }
    // "major<separator>minor": a decimal integer, one character after any white space, and a
    // second decimal integer; a part that cannot be read counts as 0
    m_specMajor = 0;
    m_specMinor = 18;
    if (const char* version = root->Attribute("version")) {
        const char* p = version;
        const char* end = version + std::strlen(version);
        int major = 0, minor = 0;
        if (ArchiveParseInt(p, end, major)) {
            while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
                ++p;
            if (p < end)
                ArchiveParseInt(++p, end, minor);
        }
        m_specMajor = major;
        m_specMinor = minor;
    }
    const char* form = root->Attribute(ClosedFormAttribute);
    m_closedForm = form != nullptr && std::strcmp(form, ClosedFormValue) == 0;
    m_nodes.back() = root->FirstChildElement();
}

bool CXMLArchive::Close()
{
    if (m_closed)
        return !m_failed;
    if (m_storing) {
        if (m_memory)
            FinishMemoryBuffer();
        else if (m_binary)
            CommitBinaryFile();
        else
            WriteXmlFile();
    }
    m_closed = true;
    return !m_failed;
}

bool CXMLArchive::IsExhausted() const
{
    if (m_failed)
        return true;
    if (m_storing)
        return false;
    if (m_binary)
        return m_rcur == m_rend;
    return m_nodes.back() == nullptr;
}

bool CXMLArchive::HoldsMore()
{
    if (!IsExhausted())
        return true;
    if (!m_failed && !m_storing && m_binary && !m_memory)
        ReadPastEnd();
    return false;
}

bool CXMLArchive::HoldsMore(std::initializer_list<const char*> first)
{
    if (!HoldsMore())
        return false;
    if (m_binary || m_storing || m_memory)
        return true;
    const XMLElement* e = Cursor();
    for (const char* name : first) {
        if (e == nullptr || std::strcmp(e->Name(), name) != 0) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return false;
        }
        e = e->NextSiblingElement();
    }
    return true;
}

bool CXMLArchive::HoldsMore(ItemType first)
{
    return HoldsMore(ItemGroupNames::Get().Object(first));
}

bool CXMLArchive::ExpectEnd()
{
    if (!m_failed && !m_storing && !IsExhausted())
        Fail(Damaged(_("The file holds more than the map read from it: a count or the version in it is damaged, "
                       "and the map would open without the rest.")));
    return !m_failed;
}

bool CXMLArchive::ExpectCounted(std::size_t read, int count)
{
    if (!m_failed && !m_storing && !m_memory && count > 0 && read < static_cast<std::size_t>(count))
        Fail(Damaged(_("The file holds a count larger than its data.")));
    return !m_failed;
}

void CXMLArchive::GetFileSpecVersion(int* major, int* minor) const
{
    if (major)
        *major = m_specMajor;
    if (minor)
        *minor = m_specMinor;
}

void CXMLArchive::Fail(const wxString& reason)
{
    if (m_failed)
        return;
    if (m_storing && m_memory)
        FinishMemoryBuffer();
    m_failed = true;
    m_failure = reason;
    m_wcur = m_wlim = nullptr;
    m_rcur = m_rend;
    if (!m_storing && !m_memory && !m_reported) {
        m_reported = true;
        wxString message =
            m_dataFile ? m_dataFile->heading : wxString::Format(_("The file \"%s\" could not be read."), m_path);
        if (!reason.empty())
            message << wxS("\n\n") << reason;
        AppServices().ShowMessage(message);
    }
}

void CXMLArchive::FailWriting(const std::string& reason)
{
    if (!m_failed)
        m_writeFailed = true;
    Fail(wxString(reason.c_str(), *wxConvFileName));
}

void CXMLArchive::ReportStoreFailure(bool writtenInPlace)
{
    if (m_reported || m_memory)
        return;
    m_reported = true;
    // A store that failed before writing in place left the target as it was: a file there now
    // was there before; with none there, there was none to keep.
    struct stat st;
    const bool earlier = ::stat(NativePath(m_path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    wxString message = writtenInPlace
        ? wxString::Format(_("The file \"%s\" could not be saved completely: it was written in place and may be "
                             "incomplete."), m_path)
        : earlier
        ? wxString::Format(_("The file \"%s\" could not be saved. A file that was there before is left unchanged."),
                           m_path)
        : wxString::Format(_("The file \"%s\" could not be saved."), m_path);
    if (!m_failure.empty())
        message << wxS("\n\n") << m_failure;
    // the advice is for a file that could not be written, not for a map that cannot be stored
    if (m_writeFailed && !m_advice.empty())
        message << wxS("\n\n") << m_advice;
    AppServices().ShowMessage(message);
}

// ---------------------------------------------------------------------------- binary output

bool CXMLArchive::MakeRoom(std::size_t n)
{
    if (m_failed || m_closed)
        return false;
    if (m_memory) {
        if (m_window != nullptr) {
            // past the window: what it holds moves into the spill buffer, which grows from here
            const std::size_t used = static_cast<std::size_t>(m_wcur - m_window);
            try {
                ResizeUncleared(*m_spill, std::max({ used + n, used * 2, std::size_t(4096) }));
            } catch (const std::exception&) {
                Fail("out of memory");
                return false;
            }
            std::memcpy(m_spill->data(), m_window, used);
            m_window = nullptr;
            m_unclearedOut = m_spill;
            m_memoryInitialSize = 0;
            m_wcur = m_spill->data() + used;
            m_wlim = m_spill->data() + m_spill->size();
            return true;
        }
        const auto grow = [&](auto& out) {
            const std::size_t used = out.empty() ? 0 : static_cast<std::size_t>(m_wcur - out.data());
            const std::size_t need = used + n;
            const std::size_t size = std::max({ need, out.size() * 2, std::size_t(4096) });
            try {
                if constexpr (std::is_same_v<std::decay_t<decltype(out)>, ArchiveBytes>)
                    ResizeUncleared(out, size);
                else
                    out.resize(size);
            } catch (const std::exception&) {
                Fail("out of memory");
                return false;
            }
            m_wcur = out.data() + used;
            m_wlim = out.data() + out.size();
            return true;
        };
        return m_unclearedOut != nullptr ? grow(*m_unclearedOut) : grow(*m_out);
    }
    if (!FlushToFile())
        return false;
    if (n > m_ownBuffer.size()) {
        try {
            m_ownBuffer.resize(n);
        } catch (const std::exception&) {
            Fail("out of memory");
            return false;
        }
    }
    m_wcur = m_ownBuffer.data();
    m_wlim = m_wcur + m_ownBuffer.size();
    return true;
}

bool CXMLArchive::FlushToFile()
{
    if (m_failed || !m_writer.IsOpen())
        return false;
    const std::size_t n = static_cast<std::size_t>(m_wcur - m_ownBuffer.data());
    if (n > 0 && !m_writer.Write(m_ownBuffer.data(), n)) {
        FailWriting(m_writer.GetError());
        return false;
    }
    m_wcur = m_ownBuffer.data();
    return true;
}

bool CXMLArchive::CommitBinaryFile()
{
    if (!m_failed && FlushToFile() && !m_writer.Commit())
        FailWriting(m_writer.GetError());
    m_writer.Discard();
    m_wcur = m_wlim = nullptr;
    ArchiveBytes().swap(m_ownBuffer);
    m_closed = true;
    if (m_failed)
        ReportStoreFailure(m_writer.IsInPlace());
    return !m_failed;
}

void CXMLArchive::FinishMemoryBuffer()
{
    if (m_places != nullptr) {
        // the places of a failed store are not those of any bytes
        if (m_failed)
            m_places->m_runs.clear();
        else
            m_places->m_runs.swap(m_places->m_next);
        m_places->m_spare.swap(m_places->m_next);
        m_places->m_next.clear();
        m_places->m_rangesKnown = !m_failed && m_places->m_bytesKept;
        m_places->m_bytesKept = !m_failed;
        m_places = nullptr;
    }
    if (m_window != nullptr) {
        m_storedSize = static_cast<std::size_t>(m_wcur - m_window);
        m_window = nullptr;
        m_wcur = m_wlim = nullptr;
        return;
    }
    if ((!m_out && !m_unclearedOut) || !m_wcur)
        return;
    const auto finish = [&](auto& out) {
        const std::size_t used = static_cast<std::size_t>(m_wcur - out.data());
        m_storedSize = used;
        out.resize(std::max(m_memoryInitialSize, used));
    };
    if (m_unclearedOut != nullptr)
        finish(*m_unclearedOut);
    else
        finish(*m_out);
    m_wcur = m_wlim = nullptr;
    m_out = nullptr;
    m_unclearedOut = nullptr;
}

bool CXMLArchive::ReadPastEnd()
{
    Fail(Damaged(_("The file ends before its data.")));
    return false;
}

bool CXMLArchive::WriteXmlFile()
{
    bool inPlace = false;
    if (!m_failed) {
        CArchiveFileWriter writer;
        if (!writer.Open(NativePath(m_path))) {
            FailWriting(writer.GetError());
        } else {
            ArchiveXmlPrinter printer(writer);
            m_doc->Print(&printer);
            if (!printer.Finish() || !writer.Commit()) {
                FailWriting(writer.GetError());
                writer.Discard();   // a target written in place gets its content back
            }
            inPlace = writer.IsInPlace();   // a hard-linked target is changed only by the commit
        }
    }
    if (m_failed)
        ReportStoreFailure(inPlace);
    return !m_failed;
}

// ---------------------------------------------------------------------------- XML nodes

void CXMLArchive::Advance()
{
    XMLElement*& top = m_nodes.back();
    if (top)
        top = top->NextSiblingElement();
}

tinyxml2::XMLElement* CXMLArchive::AppendElement(const char* name, bool fixedName)
{
    if (m_failed)
        return nullptr;
    if (!*name) {
        Fail("an element without a name");
        return nullptr;
    }
    XMLElement* e;
    if (fixedName) {
        // names from the tables live as long as the program: the element points at them instead
        // of keeping a copy (the library copies every name it is given at creation)
        e = m_doc->NewElement("");
        e->SetName(name, true);
    } else {
        e = m_doc->NewElement(name);
    }
    m_nodes.back()->InsertEndChild(e);
    return e;
}

void CXMLArchive::AppendLeaf(const char* name, const char* text, bool fixedName)
{
    XMLElement* e = AppendElement(name, fixedName);
    if (!e)
        return;
    // the text node points into the archive's own text blocks, which live as long as the
    // document, instead of holding a copy allocated for it alone
    tinyxml2::XMLText* node = m_doc->NewText("");
    node->SetValue(KeepText(text), true);
    e->InsertEndChild(node);
}

const char* CXMLArchive::KeepText(const char* text)
{
    const std::size_t n = std::strlen(text) + 1;
    if (n > m_textLeft) {
        const std::size_t size = std::max(n, TextBlockSize);
        m_textBlocks.push_back(std::make_unique<char[]>(size));
        m_textNext = m_textBlocks.back().get();
        m_textLeft = size;
    }
    char* kept = m_textNext;
    std::memcpy(kept, text, n);
    m_textNext += n;
    m_textLeft -= n;
    return kept;
}

void CXMLArchive::AddAttributeToDoc(const wxString& name, const wxString& text)
{
    if (m_binary || !m_storing || m_failed)
        return;
    std::string n, t;
    ArchiveUtf8Encode(StringData(name), name.length(), n);
    ArchiveUtf8Encode(StringData(text), text.length(), t);
    AppendLeaf(n.c_str(), t.c_str(), false);
}

void CXMLArchive::StartGroup(const char* name)
{
    if (m_binary)
        return;
    if (m_storing) {
        // m_nodes holds the root too: its size is the number of groups open once this one is
        if (m_nodes.size() >= MaxOpenGroups + 1) {
            Fail("the map's items nest deeper than a map file can hold");
            return;
        }
        XMLElement* e = AppendElement(name);
        m_nodes.push_back(e);
    } else {
        XMLElement* cursor = Cursor();
        m_nodes.push_back(cursor ? cursor->FirstChildElement() : nullptr);
    }
}

void CXMLArchive::EndGroup()
{
    if (m_binary)
        return;
    if (m_nodes.size() <= 1) {
        Fail("a group was closed that was not open");
        return;
    }
    m_nodes.pop_back();
    if (!m_storing)
        Advance();
}

namespace {

// The element and the elements nested in it, counted up to limit.
int CountElements(const tinyxml2::XMLElement* element, int limit)
{
    int count = 1;
    for (const tinyxml2::XMLElement* c = element->FirstChildElement(); c && count < limit; c = c->NextSiblingElement())
        count += CountElements(c, limit - count);
    return count;
}

} // namespace

void CXMLArchive::EndOpenFormGroup()
{
    if (m_binary || m_failed)
        return;
    if (m_storing) {
        if (!m_nodes.empty() && m_nodes.front() != nullptr)
            m_nodes.front()->SetAttribute(ClosedFormAttribute, ClosedFormValue);
        EndObjectGroup();
    } else if (m_closedForm) {
        EndGroup();
    }
}

void CXMLArchive::StartPropertyGroup(PropertyGroup group) { StartGroup(PropertyGroupName(group)); }
void CXMLArchive::StartPropertyGroup(ItemType type) { StartGroup(ItemGroupNames::Get().Property(type)); }
void CXMLArchive::StartObjectGroup(ItemType type)
{
    if (m_checksPoints)
        ++m_objectDepth;
    StartGroup(ItemGroupNames::Get().Object(type));
}

void CXMLArchive::EndObjectGroup()
{
    if (m_checksPoints) {
        while (!m_storedItems.empty() && m_storedItems.back().depth >= m_objectDepth)
            m_storedItems.pop_back();
        if (m_objectDepth > 0)
            --m_objectDepth;
    }
    EndGroup();
}

void CXMLArchive::PushStoredItem(const void* item, ItemName name)
{
    if (!m_storedItems.empty() && m_storedItems.back().depth == m_objectDepth)
        m_storedItems.back() = {m_objectDepth, item, name};
    else
        m_storedItems.push_back({m_objectDepth, item, name});
}

wxString CXMLArchive::NonFinitePointFailure() const
{
    if (!m_storedItems.empty() && m_storedItems.back().name != nullptr)
        return wxString::Format(_("The item %s holds a point that is not a number; delete or redraw it."),
                                m_storedItems.back().name(m_storedItems.back().item));
    return _("The map holds a path with a point that is not a number.");
}
void CXMLArchive::StartGridOverlayGroup() { StartGroup("Grid"); }
void CXMLArchive::StartProjectionOverlayGroup() { StartGroup("Projection"); }
void CXMLArchive::StartBorderOverlayGroup() { StartGroup("Border"); }
void CXMLArchive::StartMapGroup() { StartGroup("Map"); }
void CXMLArchive::StartListGroup() { StartGroup("FeatureList"); }
void CXMLArchive::StartThemeGroup() { StartGroup("Theme"); }

// ---------------------------------------------------------------------------- children and ids

void CXMLArchive::AddChildrenCount(int count)
{
    if (m_binary) {
        Put<std::int32_t>(count);
        return;
    }
    if (XMLElement* e = AppendElement("Children")) {
        char text[ArchiveNumberBufferSize];
        ArchiveFormatInt(text, count);
        e->SetAttribute("Ct", text);
    }
}

void CXMLArchive::LoadChildrenCount(int& count)
{
    if (m_binary) {
        std::int32_t n = 0;
        if (!Get(n))
            return;
        // every child takes at least one byte
        if (n < 0 || static_cast<std::size_t>(n) > BytesLeft()) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return;
        }
        count = n;
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    const char* text = e->Attribute("Ct");
    if (!text)
        text = e->Attribute("Count");
    int n = 0;
    if (text && ArchiveParseInt(text, n)) {
        // every child is at least one element after this one: a sibling, or in the open form
        // (where each later child lies inside the one before) an element nested in a sibling
        int siblings = 0;
        for (const XMLElement* s = e->NextSiblingElement(); s && siblings < n; s = s->NextSiblingElement())
            siblings += m_closedForm ? 1 : CountElements(s, n - siblings);
        if (n < 0 || siblings < n) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return;
        }
        count = n;
    } else if (std::uint64_t big = 0; text && ArchiveParseUnsigned64(text, big)) {
        // a whole number beyond the int range announces more children than any file holds
        Fail(Damaged(_("The file holds a count larger than its data.")));
        return;
    }
    Advance();
}

void CXMLArchive::PeakID(int& id)
{
    if (m_binary) {
        std::int32_t v = 0;
        if (Get(v))
            id = v;
        return;
    }
    const XMLElement* e = Cursor();
    if (!e)
        return;
    const XMLElement* first = e->FirstChildElement();
    int v = 0;
    if (first && ArchiveParseInt(first->GetText(), v))
        id = v;
}

// ---------------------------------------------------------------------------- runs of records

namespace {

// A big map's store is bound by the work of its records more than by the memory's speed: on a
// machine of 15 cores an undo step of 100,000 items takes about 0.7 of its time with 12 threads
// against 8, and gains little more beyond.
int DefaultPartThreads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 12u));
}
std::atomic<int> g_partThreads{DefaultPartThreads()};
std::atomic<std::size_t> g_partMinimum{0};
std::atomic<std::size_t> g_ownParts{0};
// The process whose helper threads these are: a forked child (the auto-save writer) has none of
// them, and may have been forked while one held a lock, so it stores every run itself.
std::atomic<pid_t> g_helperProcess{0};

// The parts' buffers, kept from one run to the next: their pages stay mapped, so that a part
// costs no page faults once a run of its size has been stored.
class PartBuffers
{
public:
    static PartBuffers& Get()
    {
        static PartBuffers* buffers = new PartBuffers();   // never destroyed: helpers may outlive main
        return *buffers;
    }
    // The largest kept: parts differ in size, and a part given a smaller buffer than it needs
    // moves to new memory, whose pages fault again.
    ArchiveBytes Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ArchiveBytes taken;
        if (!m_free.empty()) {
            const auto largest = std::max_element(m_free.begin(), m_free.end(),
                [](const ArchiveBytes& a, const ArchiveBytes& b) { return a.capacity() < b.capacity(); });
            taken.swap(*largest);
            largest->swap(m_free.back());
            m_free.pop_back();
        }
        return taken;
    }
    void Give(ArchiveBytes& buffer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_free.size() < kKept && buffer.capacity() > 0)
            m_free.push_back(std::move(buffer));
    }

private:
    static constexpr std::size_t kKept = 64;
    std::mutex m_mutex;
    std::vector<ArchiveBytes> m_free;
};

// One run stored in parts. The storing thread takes the parts from the first on, storing each
// straight into its archive; the helpers take them from the last one down, each into a buffer of
// its own, until they meet it. A part is taken by whoever claims it first.
struct PartRun {
    enum : int { Free = 0, Taken = 1 };
    struct Part {
        std::atomic<int> claim{Free};
        bool done = false;   // under the mutex
        bool failed = false;
        wxString failure;
        std::exception_ptr thrown;
        ArchiveBytes bytes;
        // Set once every part before it has its size, while copies are Placing: where it goes in
        // the archive's buffer. Copied by whoever claims it first.
        std::size_t at = 0;
        bool placed = false;
        std::atomic<bool> copyClaim{false};
        // Stored into its window (the place it took in the last store) rather than into bytes:
        // how many bytes it wrote there.
        bool inWindow = false;
        std::size_t windowBytes = 0;
    };
    // A memory archive's helper parts are copied into place once all are placed: each helper
    // copies the parts it stored (still in its cache), the storing thread those left.
    enum Copies : int { Placing = 0, Copying = 1, Over = 2 };
    PartRun(std::size_t count, std::size_t parts, int major, int minor,
            const std::function<void(CXMLArchive&, std::size_t)>& store)
        : count(count), parts(parts), major(major), minor(minor), store(store), list(parts), back(parts)
    {
    }
    std::size_t Begin(std::size_t p) const { return count * p / parts; }
    std::size_t End(std::size_t p) const { return count * (p + 1) / parts; }
    // Part p's window, from the window's start, when the parts are stored into their places.
    std::size_t WindowBegin(std::size_t p) const { return p == 0 ? 0 : (*windowEnds)[p - 1]; }
    std::size_t WindowEnd(std::size_t p) const { return (*windowEnds)[p]; }

    const std::size_t count, parts;
    const int major, minor;
    // called only for a claimed part, so never once the storing thread has returned
    const std::function<void(CXMLArchive&, std::size_t)>& store;
    std::vector<Part> list;
    std::atomic<std::size_t> back;   // the helpers' next part, plus one
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool memory = false;               // whether the helpers' parts are copied into place
    bool checksPoints = false;         // stored into a file: the parts check their paths
    std::atomic<int> copies{Placing};  // written under the mutex
    std::uint8_t* start = nullptr;     // the buffer copied into, set before Copying
    std::size_t copied = 0;            // parts copied by helpers, under the mutex
    // Set when each part is stored into its place in the archive's buffer (which does not move
    // until every part is done): the run's start there, and the ends of the places.
    std::uint8_t* window = nullptr;
    const std::vector<std::size_t>* windowEnds = nullptr;
    // With them, each part's marks of the paths stored there last (its bytes still in its
    // place) and its marks of this store.
    const std::vector<CArchivePartPlaces::PathMark>* marksIn = nullptr;
    std::vector<CArchivePartPlaces::PathMark>* marksOut = nullptr;

    // Copies part p into place if nobody has claimed it; whether it was copied here.
    bool CopyPart(std::size_t p)
    {
        Part& part = list[p];
        if (!part.placed || part.copyClaim.exchange(true))
            return false;
        std::memcpy(start + part.at, part.bytes.data(), part.bytes.size());
        return true;
    }
};

// Threads that help with runs, started once and kept (never destroyed: they may still be
// waking for a run the storing thread has finished alone).
//
// Waking a sleeping thread costs its waker a system call and the scheduler's work, so the storing
// thread wakes at most two helpers for a run, and each helper that takes the run wakes up to two
// more while more are wanted. A helper whose run is over first stays awake a moment, as a
// snapshot stores its long lists a few microseconds apart: the next run finds it awake and
// costs no wake-up at all.
class PartHelpers
{
public:
    static PartHelpers& Get()
    {
        static PartHelpers* helpers = new PartHelpers();
        return *helpers;
    }
    // Offers the run to up to n helpers (starting them the first time they are needed); the
    // number of helpers there are.
    int Offer(const std::shared_ptr<PartRun>& run, int n)
    {
        int started = 0;
        std::size_t wake = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            try {
                while (static_cast<int>(m_threads) < n) {
                    g_helperProcess = getpid();
                    std::thread(&PartHelpers::Work, this).detach();
                    ++m_threads;
                }
            } catch (const std::exception&) {
                // no more threads: those running and the storing thread do the parts
            }
            m_run = run;
            m_wanted = n;
            m_generation.store(m_generation.load() + 1);
            started = static_cast<int>(m_threads);
            // the helpers awake (lingering, or coming back from the last run) take it unwoken
            const std::size_t awake = m_threads - m_sleeping;
            if (awake < static_cast<std::size_t>(n))
                wake = std::min<std::size_t>({m_sleeping, static_cast<std::size_t>(n) - awake, kWakes});
        }
        for (std::size_t i = 0; i < wake; ++i)
            m_wake.notify_one();
        return started;
    }

private:
    // How long a helper stays awake after a run before it sleeps.
    static constexpr std::chrono::microseconds kLinger{50};
    // How many sleeping helpers a thread wakes for a run.
    static constexpr std::size_t kWakes = 2;
    // How long a helper with parts stays awake for the copies before it sleeps.
    static constexpr std::chrono::microseconds kCopyWait{500};

    void Work()
    {
        std::uint64_t seen = 0;
        for (;;) {
            const auto until = std::chrono::steady_clock::now() + kLinger;
            while (m_generation.load() == seen && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            std::shared_ptr<PartRun> run;
            std::size_t wakeNext = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_generation.load() == seen || m_wanted == 0) {
                    ++m_sleeping;
                    m_wake.wait(lock, [&] { return m_generation.load() != seen && m_wanted > 0; });
                    --m_sleeping;
                }
                seen = m_generation.load();
                --m_wanted;
                run = m_run;
                if (m_wanted > 0)
                    wakeNext = std::min<std::size_t>({m_sleeping, static_cast<std::size_t>(m_wanted), kWakes});
            }
            for (std::size_t i = 0; i < wakeNext; ++i)
                m_wake.notify_one();
            if (run)
                Help(*run);
        }
    }
    static void Help(PartRun& run)
    {
        // the parts stored here, from the last down: a run has at most four a thread
        std::size_t mine[64];
        std::size_t stored = 0;
        for (;;) {
            const std::size_t next = run.back.fetch_sub(1);
            if (next == 0 || next > run.parts)
                break;
            PartRun::Part& part = run.list[next - 1];
            int expected = PartRun::Free;
            if (!part.claim.compare_exchange_strong(expected, PartRun::Taken))
                break;   // the storing thread has come this far: the parts below are its own
            if (stored < std::size(mine))
                mine[stored++] = next - 1;
            if (!run.stop)
                StoreClaimed(run, next - 1);
            {
                std::lock_guard<std::mutex> lock(run.mutex);
                part.done = true;
            }
            run.finished.notify_all();
        }
        if (stored == 0 || !run.memory)
            return;
        // The storing thread places the last parts a moment after the last is done: wait awake
        // for a while, then asleep.
        const auto until = std::chrono::steady_clock::now() + kCopyWait;
        while (run.copies.load() == PartRun::Placing && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        if (run.copies.load() == PartRun::Placing) {
            std::unique_lock<std::mutex> lock(run.mutex);
            run.finished.wait(lock, [&] { return run.copies.load() != PartRun::Placing; });
        }
        if (run.copies.load() != PartRun::Copying)
            return;
        // the first stored is the last part: copy from the front of the buffer on
        std::size_t copied = 0;
        for (std::size_t i = stored; i-- > 0;)
            copied += run.CopyPart(mine[i]) ? 1 : 0;
        if (copied > 0) {
            {
                std::lock_guard<std::mutex> lock(run.mutex);
                run.copied += copied;
            }
            run.finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<PartRun> m_run;
    std::atomic<std::uint64_t> m_generation{0};   // written under the mutex, read by lingering helpers
    int m_wanted = 0;
    std::size_t m_threads = 0;
    std::size_t m_sleeping = 0;   // helpers waiting for a run

public:
    // Stores part p, claimed by the calling thread, into its window or into its bytes.
    static void StoreClaimed(PartRun& run, std::size_t p);
};

} // namespace

// A part's archive takes the run's version; its failure goes to the run.
class CArchiveParts
{
public:
    static void Store(CXMLArchive& ar, int major, int minor, std::size_t begin, std::size_t end,
                      const std::function<void(CXMLArchive&, std::size_t)>& store)
    {
        ar.m_specMajor = major;
        ar.m_specMinor = minor;
        for (std::size_t i = begin; i < end && ar.IsOk(); ++i)
            store(ar, i);
    }
    static wxString Failure(const CXMLArchive& ar) { return ar.m_failure; }
    // A part of a run stored into a file checks its paths as the file's archive does.
    static void ChecksPoints(CXMLArchive& ar, bool checks) { ar.m_checksPoints = checks; }
    // Stores records begin .. end into size bytes at window, or past them into spill; how many
    // bytes it stored, and whether they are all in the window.
    static std::size_t StoreInWindow(std::uint8_t* window, std::size_t size, ArchiveBytes& spill,
                                     const std::vector<CArchivePartPlaces::PathMark>* marksIn,
                                     std::vector<CArchivePartPlaces::PathMark>* marksOut, int major, int minor,
                                     std::size_t begin, std::size_t end,
                                     const std::function<void(CXMLArchive&, std::size_t)>& store, bool& inWindow,
                                     bool& failed, wxString& failure)
    {
        // The parts' mark lists sit side by side: marked into a list of this thread's own, as
        // every part's thread writing its list's end where the others write theirs would keep
        // passing that memory from core to core.
        std::vector<CArchivePartPlaces::PathMark> marks;
        marks.swap(*marksOut);
        struct GiveBack {
            std::vector<CArchivePartPlaces::PathMark>& marks;
            std::vector<CArchivePartPlaces::PathMark>* to;
            ~GiveBack() { to->swap(marks); }
        } giveBack{marks, marksOut};
        CXMLArchive ar(window, size, spill, marksIn, &marks);
        Store(ar, major, minor, begin, end, store);
        inWindow = ar.m_window != nullptr;
        failed = !ar.Close();
        if (failed)
            failure = ar.m_failure;
        return ar.GetStoredSize();
    }
};

void PartHelpers::StoreClaimed(PartRun& run, std::size_t p)
{
    PartRun::Part& part = run.list[p];
    try {
        if (run.window != nullptr) {
            const std::size_t begin = run.WindowBegin(p);
            part.windowBytes = CArchiveParts::StoreInWindow(
                run.window + begin, run.WindowEnd(p) - begin, part.bytes, run.marksIn ? &run.marksIn[p] : nullptr,
                &run.marksOut[p], run.major, run.minor, run.Begin(p), run.End(p), run.store, part.inWindow,
                part.failed, part.failure);
            return;
        }
        part.bytes = PartBuffers::Get().Take();
        part.bytes.clear();
        CXMLArchive ar(part.bytes, true);
        CArchiveParts::ChecksPoints(ar, run.checksPoints);
        CArchiveParts::Store(ar, run.major, run.minor, run.Begin(p), run.End(p), run.store);
        part.failed = !ar.Close();
        if (part.failed)
            part.failure = CArchiveParts::Failure(ar);
    } catch (...) {
        part.thrown = std::current_exception();
    }
}

void CXMLArchive::SetRecordParts(int threads, std::size_t minimum, std::size_t ownParts)
{
    g_ownParts = ownParts;
    g_partThreads = threads > 0 ? threads : DefaultPartThreads();
    g_partMinimum = minimum;
}

void CXMLArchive::StoreRecords(std::size_t count, std::size_t minimum, std::size_t least,
                               const std::function<void(CXMLArchive&, std::size_t)>& store)
{
    const int threads = g_partThreads.load();
    if (g_partMinimum.load() > 0) {
        minimum = g_partMinimum.load();
        least = 0;
    }
    const std::size_t longest = count / std::max<std::size_t>(minimum, 1);   // parts of at least the minimum
    const pid_t helpers = g_helperProcess.load();
    if (!m_storing || !m_binary || m_failed || threads < 2 || longest < 2 || count < least ||
        (helpers != 0 && helpers != getpid())) {
        for (std::size_t i = 0; i < count; ++i)
            store(*this, i);
        return;
    }
    // More parts than threads, so that a part a helper holds keeps this thread waiting briefly.
    const std::size_t parts = std::min(longest, static_cast<std::size_t>(threads) * 4);
    auto run = std::make_shared<PartRun>(count, parts, m_specMajor, m_specMinor, store);
    // With places, each part is stored straight into the place it took in the last store, when
    // that store's run at this ordinal had as many records in as many parts: the buffer is made
    // to reach the last place's end first, so that it does not move while the parts are stored.
    const std::size_t runStart = m_memory ? static_cast<std::size_t>(m_wcur - MemoryStart()) : 0;
    std::size_t placesIndex = 0;   // this run's places in m_places->m_next
    if (m_places != nullptr) {
        placesIndex = m_places->m_next.size();
        m_places->m_next.push_back({count, parts, runStart, {}, {}});
        CArchivePartPlaces::Run& next = m_places->m_next.back();
        next.ends.reserve(parts);
        if (placesIndex < m_places->m_runs.size()) {
            const CArchivePartPlaces::Run& last = m_places->m_runs[placesIndex];
            if (last.count == count && last.parts == parts && last.ends.size() == parts &&
                ReachBufferSize(runStart + last.ends.back())) {
                run->window = MemoryStart() + runStart;
                run->windowEnds = &last.ends;
                // the paths' bytes of the last store are still where its marks say
                if (m_places->m_bytesKept && last.start == runStart && last.marks.size() == parts)
                    run->marksIn = last.marks.data();
                if (placesIndex < m_places->m_spare.size())
                    next.marks.swap(m_places->m_spare[placesIndex].marks);
                for (auto& marks : next.marks)
                    marks.clear();
                next.marks.resize(parts);
                run->marksOut = next.marks.data();
            }
        }
    }
    const bool inPlace = run->window != nullptr;
    run->memory = m_memory && !inPlace;
    run->checksPoints = m_checksPoints;
    // The helpers waiting to copy are let go whatever happens here; before Copying they copy nothing.
    struct Release {
        PartRun& run;
        ~Release()
        {
            {
                std::lock_guard<std::mutex> lock(run.mutex);
                if (run.copies.load() == PartRun::Placing)
                    run.copies.store(PartRun::Over);
            }
            run.finished.notify_all();
        }
    } release{*run};
    // The first part is this thread's before any helper is offered the run: a helper woken at
    // once would otherwise take every part while this thread is still in the offer.
    run->list[0].claim = PartRun::Taken;
    // no more helpers than there are parts besides the first
    const int wanted = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads - 1), parts - 1));
    const bool helped = PartHelpers::Get().Offer(run, wanted) > 0;
    const std::size_t own = helped && g_ownParts.load() > 0 ? g_ownParts.load() : parts;
    std::exception_ptr thrown;
    // A memory archive takes the helpers' parts in one go at the end: room is made for each in
    // order as it is reached (the buffer may still move as it grows), and the copies run once
    // every part is placed.
    std::size_t placedParts = 0;
    // Stored into their places: once a part comes out longer than its place and the parts after
    // it are in theirs, those parts are first copied out of their places, and every part from
    // there on is appended (copiedOut). Until then each part goes no further than the start of
    // the next part's place, so that no part still being stored is written over.
    bool copiedOut = false;
    std::vector<bool> lateOwn;   // parts this thread claimed when it copied out
    const auto copyOutAfter = [&](std::size_t p) {
        copiedOut = true;
        lateOwn.assign(parts, false);
        for (std::size_t q = p + 1; q < parts; ++q) {
            PartRun::Part& later = run->list[q];
            int free = PartRun::Free;
            if (later.claim.compare_exchange_strong(free, PartRun::Taken)) {
                lateOwn[q] = true;
                continue;
            }
            {
                std::unique_lock<std::mutex> lock(run->mutex);
                run->finished.wait(lock, [&] { return later.done; });
            }
            if (later.inWindow) {
                const std::uint8_t* from = run->window + run->WindowBegin(q);
                try {
                    later.bytes.assign(from, from + later.windowBytes);
                } catch (...) {
                    later.thrown = std::current_exception();
                }
                later.inWindow = false;
            }
        }
    };
    // Part p, stored into its place or into its bytes, goes where the parts before it end.
    const auto placeFromWindow = [&](std::size_t p, PartRun::Part& part) {
        const std::size_t n = part.windowBytes;
        if (copiedOut) {
            PutBytes(part.bytes.data(), n);
            return;
        }
        const std::size_t at = static_cast<std::size_t>(m_wcur - MemoryStart()) - runStart;
        if (part.inWindow && at == run->WindowBegin(p)) {
            m_wcur += n;
            return;
        }
        if (p + 1 < parts && at + n > run->WindowEnd(p))
            copyOutAfter(p);   // the part came out longer than its place, which it spilled out of
        if (part.inWindow) {
            // shorter parts before it: moved back, inside its own place (the buffer reaches it)
            std::memmove(m_wcur, run->window + run->WindowBegin(p), n);
            m_wcur += n;
            return;
        }
        PutBytes(part.bytes.data(), n);
    };
    for (std::size_t p = 0; p < parts; ++p) {
        PartRun::Part& part = run->list[p];
        int expected = PartRun::Free;
        const bool mine = p == 0 || (copiedOut && lateOwn[p]) ||
                          (!copiedOut && p < own && part.claim.compare_exchange_strong(expected, PartRun::Taken));
        if (mine && (!inPlace || copiedOut)) {
            // every part before it is appended: this one is stored here directly
            if (!run->stop && !thrown) {
                try {
                    for (std::size_t i = run->Begin(p), end = run->End(p); i < end && !m_failed; ++i)
                        store(*this, i);
                } catch (...) {
                    thrown = std::current_exception();
                }
                if (m_failed || thrown)
                    run->stop = true;
            }
        } else {
            if (mine) {
                if (!run->stop && !thrown)
                    PartHelpers::StoreClaimed(*run, p);
            } else {
                std::unique_lock<std::mutex> lock(run->mutex);
                run->finished.wait(lock, [&] { return part.done; });
            }
            if (!run->stop && !thrown) {
                if (part.thrown) {
                    thrown = part.thrown;
                } else {
                    if (inPlace) {
                        placeFromWindow(p, part);
                    } else {
                        const std::size_t n = part.bytes.size();
                        if (m_memory && n > 0) {
                            if (static_cast<std::size_t>(m_wlim - m_wcur) >= n || MakeRoom(n)) {
                                part.at = static_cast<std::size_t>(m_wcur - MemoryStart());
                                part.placed = true;
                                ++placedParts;
                                m_wcur += n;
                            }
                        } else {
                            PutBytes(part.bytes.data(), n);
                        }
                    }
                    if (part.failed)
                        Fail(part.failure);
                }
                if (m_failed || thrown)
                    run->stop = true;
            }
            if (!part.placed)
                PartBuffers::Get().Give(part.bytes);
        }
        if (m_places != nullptr)
            m_places->m_next[placesIndex].ends.push_back(static_cast<std::size_t>(m_wcur - MemoryStart()) - runStart);
    }
    if (placedParts > 0) {
        {
            std::lock_guard<std::mutex> lock(run->mutex);
            run->start = MemoryStart();
            run->copies.store(PartRun::Copying);
        }
        run->finished.notify_all();
        std::size_t copiedHere = 0;
        for (std::size_t p = 0; p < parts; ++p)
            copiedHere += run->CopyPart(p) ? 1 : 0;
        {
            std::unique_lock<std::mutex> lock(run->mutex);
            run->finished.wait(lock, [&] { return run->copied + copiedHere == placedParts; });
            run->copies.store(PartRun::Over);
        }
        for (PartRun::Part& part : run->list)
            if (part.placed)
                PartBuffers::Get().Give(part.bytes);
    }
    if (thrown) {
        // the parts after the one that threw took no place: the next store finds none here
        if (m_places != nullptr)
            m_places->m_next[placesIndex].ends.clear();
        std::rethrow_exception(thrown);
    }
}

std::uint8_t* CXMLArchive::MemoryStart() const
{
    if (m_window != nullptr)
        return m_window;
    if (m_unclearedOut != nullptr)
        return m_unclearedOut->data();
    return m_out != nullptr ? m_out->data() : nullptr;
}

bool CXMLArchive::ReachBufferSize(std::size_t size)
{
    if (m_unclearedOut == nullptr || m_failed || m_closed)
        return false;
    ArchiveBytes& out = *m_unclearedOut;
    if (out.size() < size) {
        const std::size_t used = static_cast<std::size_t>(m_wcur - out.data());
        try {
            ResizeUncleared(out, size);
        } catch (const std::exception&) {
            return false;
        }
        m_wcur = out.data() + used;
        m_wlim = out.data() + out.size();
    }
    return true;
}

void CXMLArchive::PutBytes(const std::uint8_t* bytes, std::size_t n)
{
    while (n > 0 && !m_failed) {
        std::size_t room = static_cast<std::size_t>(m_wlim - m_wcur);
        if (room == 0) {
            // a file archive takes the bytes a chunk at a time
            if (!MakeRoom(m_memory ? n : std::min(n, FileChunk)))
                return;
            room = static_cast<std::size_t>(m_wlim - m_wcur);
        }
        const std::size_t k = std::min(room, n);
        std::memcpy(m_wcur, bytes, k);
        m_wcur += k;
        bytes += k;
        n -= k;
    }
}

// ---------------------------------------------------------------------------- scalar values

void CXMLArchive::AddAttribute(XMLAttributeVLT id, bool value)
{
    if (m_binary)
        Put<std::uint8_t>(value ? 1 : 0);
    else
        AppendLeaf(GetXMLAttributeName(id), value ? "1" : "0");
}

void CXMLArchive::AddAttribute(XMLAttributeVLT id, double value)
{
    if (m_binary) {
        Put(value);
        return;
    }
    char text[ArchiveNumberBufferSize];
    ArchiveFormatDouble(text, value);
    AppendLeaf(GetXMLAttributeName(id), text);
}

void CXMLArchive::AddAttribute(XMLAttributeVLT id, int value)
{
    if (m_binary) {
        Put<std::int32_t>(value);
        return;
    }
    char text[ArchiveNumberBufferSize];
    ArchiveFormatInt(text, value);
    AppendLeaf(GetXMLAttributeName(id), text);
}

void CXMLArchive::AddAttribute(XMLAttributeVLT id, unsigned long long value)
{
    if (m_binary) {
        Put<std::uint64_t>(value);
        return;
    }
    char text[ArchiveNumberBufferSize];
    ArchiveFormatUnsigned(text, value);
    AppendLeaf(GetXMLAttributeName(id), text);
}

void CXMLArchive::AddAttribute(XMLAttributeVLT id, const Gdiplus::Color& value)
{
    if (m_binary) {
        Put<std::uint32_t>(value.GetValue());
        return;
    }
    char text[ArchiveNumberBufferSize];
    ArchiveFormatUnsigned(text, value.GetValue());
    AppendLeaf(GetXMLAttributeName(id), text);
}

void CXMLArchive::AddEnumValue(XMLAttributeVLT id, std::int32_t value)
{
    AddAttribute(id, static_cast<int>(value));
}

void CXMLArchive::AddAttribute(XMLAttributeVLT id, const Gdiplus::PointF& value)
{
    if (m_binary) {
        Put<float>(value.X);
        Put<float>(value.Y);
        return;
    }
    if (XMLElement* e = AppendElement(GetXMLAttributeName(id))) {
        char text[ArchiveNumberBufferSize];
        ArchiveFormatDouble(text, value.X);
        e->SetAttribute("X", text);
        ArchiveFormatDouble(text, value.Y);
        e->SetAttribute("Y", text);
    }
}

void CXMLArchive::AddAttribute(XMLAttributeVLT id, const wxSize& value)
{
    if (m_binary) {
        Put<std::int32_t>(value.GetWidth());
        Put<std::int32_t>(value.GetHeight());
        return;
    }
    if (XMLElement* e = AppendElement(GetXMLAttributeName(id))) {
        char text[ArchiveNumberBufferSize];
        ArchiveFormatInt(text, value.GetWidth());
        e->SetAttribute("W", text);
        ArchiveFormatInt(text, value.GetHeight());
        e->SetAttribute("H", text);
    }
}

void CXMLArchive::AddAttribute(XMLAttributeVLT id, const wxString& value, int index)
{
    const wchar_t* s = StringData(value);
    const std::size_t length = value.length();
    if (m_binary) {
        // In a part's place, the characters are read at the cost of a fetch from memory (each
        // text is an allocation of its own): this text is marked, and the texts a few marks
        // ahead are fetched meanwhile, as the paths are.
        const bool marking = m_marksOut != nullptr && m_window != nullptr && length > 0;
        const std::size_t at = marking ? static_cast<std::size_t>(m_wcur - m_window) : 0;
        if (marking && m_marksIn != nullptr)
            FetchAhead(at);
        std::size_t n = ArchiveUtf8Length(s, length);
        if (n == SIZE_MAX)
            n = 0;   // not convertible to UTF-8: stored empty, as the toolkit's conversion gives
        if (n > static_cast<std::size_t>(INT32_MAX)) {
            Fail("a string too long to store");
            return;
        }
        Put<std::int32_t>(static_cast<std::int32_t>(n));
        if (n == 0 || (static_cast<std::size_t>(m_wlim - m_wcur) < n && !MakeRoom(n)))
            return;
        ArchiveUtf8Write(s, length, reinterpret_cast<char*>(m_wcur));
        m_wcur += n;
        if (marking)
            MarkText(at, s);
        return;
    }
    const char* base = GetXMLAttributeName(id);
    if (!*base) {
        AppendElement(base);   // fails the archive
        return;
    }
    char name[64];
    const std::size_t baseLength = std::strlen(base);
    std::memcpy(name, base, baseLength);
    ArchiveFormatInt(name + baseLength, index);
    ArchiveUtf8Encode(s, length, m_text);
    AppendLeaf(name, m_text.c_str(), false);
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT id, bool& value)
{
    if (m_binary) {
        std::uint8_t b = 0;
        if (Get(b))
            value = b != 0;
        return;
    }
    XMLElement* e = Cursor();
    if (!e || std::strcmp(e->Name(), GetXMLAttributeName(id)) != 0)
        return;
    bool b = false;
    if (e->QueryBoolText(&b) == tinyxml2::XML_SUCCESS)
        value = b;
    Advance();
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT id, double& value)
{
    if (m_binary) {
        double v = 0;
        if (Get(v) && (m_memory || std::isfinite(v)))
            value = v;
        return;
    }
    XMLElement* e = Cursor();
    if (!e || std::strcmp(e->Name(), GetXMLAttributeName(id)) != 0)
        return;
    double v = 0;
    if (ArchiveParseDouble(e->GetText(), v))
        value = v;
    Advance();
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT, int& value)
{
    if (m_binary) {
        std::int32_t v = 0;
        if (Get(v))
            value = v;
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    int v = 0;
    if (ArchiveParseInt(e->GetText(), v))
        value = v;
    Advance();
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT, unsigned long long& value)
{
    if (m_binary) {
        std::uint64_t v = 0;
        if (Get(v))
            value = v;
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    std::uint64_t v = 0;
    value = ArchiveParseUnsigned64(e->GetText(), v) ? v : 0;
    Advance();
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT, Gdiplus::Color& value)
{
    if (m_binary) {
        std::uint32_t v = 0;
        if (Get(v))
            value = Gdiplus::Color(v);
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    std::uint32_t v = 0;
    value = Gdiplus::Color(ArchiveParseUnsigned32(e->GetText(), v) ? v : 0);
    Advance();
}

bool CXMLArchive::LoadEnumValue(XMLAttributeVLT, std::int32_t& value)
{
    if (m_binary)
        return Get(value);
    XMLElement* e = Cursor();
    if (!e)
        return false;
    int v = 0;
    value = ArchiveParseInt(e->GetText(), v) ? v : 0;
    Advance();
    return true;
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT, Gdiplus::PointF& value)
{
    if (m_binary) {
        if (BytesLeft() < 2 * sizeof(float)) {
            ReadPastEnd();
            return;
        }
        float x = 0, y = 0;
        Get(x);
        Get(y);
        if (m_memory || std::isfinite(x))
            value.X = x;
        if (m_memory || std::isfinite(y))
            value.Y = y;
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    float v = 0;
    if (ArchiveParseFloat(e->Attribute("X"), v))
        value.X = v;
    if (ArchiveParseFloat(e->Attribute("Y"), v))
        value.Y = v;
    Advance();
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT, wxSize& value)
{
    if (m_binary) {
        if (BytesLeft() < 2 * sizeof(std::int32_t)) {
            ReadPastEnd();
            return;
        }
        std::int32_t w = 0, h = 0;
        Get(w);
        Get(h);
        value = wxSize(w, h);
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    int v = 0;
    if (ArchiveParseInt(e->Attribute("W"), v))
        value.SetWidth(v);
    if (ArchiveParseInt(e->Attribute("H"), v))
        value.SetHeight(v);
    Advance();
}

void CXMLArchive::LoadAttribute(XMLAttributeVLT, wxString& value, int)
{
    if (m_binary) {
        std::int32_t n = 0;
        if (!Get(n))
            return;
        if (n < 0 || static_cast<std::size_t>(n) > BytesLeft()) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return;
        }
        if (ArchiveUtf8Decode(reinterpret_cast<const char*>(m_rcur), static_cast<std::size_t>(n), m_wtext))
            value.assign(m_wtext.data(), m_wtext.size());
        else
            value.clear();
        m_rcur += n;
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    const char* text = e->GetText();
    if (text && ArchiveUtf8Decode(text, std::strlen(text), m_wtext))
        value.assign(m_wtext.data(), m_wtext.size());
    else
        value.clear();
    Advance();
}

// ---------------------------------------------------------------------------- paths and widths

void CArchivePartPlaces::FindKeptParts(std::vector<KeptPart>& kept) const
{
    kept.clear();
    if (!m_rangesKnown || !m_bytesKept)
        return;
    // A path passed over left the bytes of the last store at its place in its part's place: at
    // the same place of the buffer when the part stayed in its place (its marks count from where
    // it ends up).
    try {
        for (std::size_t r = 0; r < m_runs.size() && r < m_spare.size(); ++r) {
            const Run& now = m_runs[r];
            const Run& last = m_spare[r];
            if (now.start != last.start || now.count != last.count || now.parts != last.parts ||
                now.marks.size() != now.parts || now.ends.size() != now.parts ||
                last.ends.size() != now.parts)
                continue;
            for (std::size_t p = 0; p < now.parts; ++p) {
                const std::size_t begin = p == 0 ? 0 : now.ends[p - 1];
                if ((p == 0 || begin == last.ends[p - 1]) && !now.marks[p].empty())
                    kept.push_back({now.start + begin, now.start + now.ends[p], now.marks[p].data(),
                                    now.marks[p].size()});
            }
        }
    } catch (const std::exception&) {
        kept.clear();   // a hint alone: without it every byte is compared
    }
}

void CXMLArchive::FetchAhead(std::size_t at)
{
    const std::vector<CArchivePartPlaces::PathMark>& marks = *m_marksIn;
    while (m_nextMark < marks.size() && marks[m_nextMark].at < at)
        ++m_nextMark;
    // the data a few marks ahead is most likely what is stored there next: it is fetched while
    // the records before it are stored (a path's object for its stamp, a text's characters)
    constexpr std::size_t kAhead = 4;
    if (m_nextMark + kAhead < marks.size()) {
        const CArchivePartPlaces::PathMark& next = marks[m_nextMark + kAhead];
        const char* ahead = static_cast<const char*>(next.path);
        __builtin_prefetch(ahead);
        if (next.points >= 0)
            __builtin_prefetch(ahead + sizeof(Gdiplus::GraphicsPath) - 1);
    }
}

void CXMLArchive::MarkText(std::size_t at, const wchar_t* text)
{
    // a hint alone: a text left unmarked is only not fetched ahead next time
    if (m_window == nullptr || m_failed)
        return;
    try {
        m_marksOut->push_back({at, 0, CArchivePartPlaces::PathMark::kText, false, text});
    } catch (const std::exception&) {
    }
}

void CXMLArchive::SavePathToArchive(const Gdiplus::GraphicsPath* path)
{
    if (m_failed)
        return;
    // Within a part's place, a path marked at this place with its stamp when the bytes there
    // were stored has them there still: it is passed over (and marked again).
    const bool marking = m_marksOut != nullptr && m_window != nullptr && path != nullptr;
    std::size_t at = 0;
    std::uint64_t stamp = 0;
    const auto mark = [&](std::int32_t points, bool passed) {
        try {
            m_marksOut->push_back({at, stamp, points, passed, path});
        } catch (const std::exception&) {
            Fail("out of memory");
        }
    };
    if (marking) {
        at = static_cast<std::size_t>(m_wcur - m_window);
        stamp = path->GetStamp();
        if (m_marksIn != nullptr) {
            FetchAhead(at);
            const std::vector<CArchivePartPlaces::PathMark>& marks = *m_marksIn;
            // a text's mark never matches: only a path's bytes are passed over
            if (m_nextMark < marks.size() && marks[m_nextMark].at == at && marks[m_nextMark].points >= 0 &&
                marks[m_nextMark].stamp == stamp) {
                const std::int32_t points = marks[m_nextMark].points;
                const std::size_t bytes = CArchivePartPlaces::PathBytes(points);
                if (bytes <= static_cast<std::size_t>(m_wlim - m_wcur)) {
                    m_wcur += bytes;
                    mark(points, true);
                    return;
                }
            }
        }
    }
    int n = path ? path->GetPointCount() : 0;
    if (n < 0)
        n = 0;
    // The buffers keep their largest size: sized to each path, they would clear again every
    // point a longer path after a shorter one regrows.
    if (m_points.size() < static_cast<std::size_t>(n)) {
        m_points.resize(static_cast<std::size_t>(n));
        m_types.resize(static_cast<std::size_t>(n));
    }
    if (n > 0) {
        path->GetPathPoints(m_points.data(), n);
        path->GetPathTypes(m_types.data(), n);
    }
    if (m_checksPoints) {
        for (int i = 0; i < n; ++i)
            if (!(std::isfinite(m_points[i].X) && std::isfinite(m_points[i].Y))) {
                Fail(NonFinitePointFailure());
                return;
            }
    }
    if (m_binary) {
        Put<std::int32_t>(n);
        const std::size_t bytes = static_cast<std::size_t>(n) * PathPointBytes;
        if (n > 0 && (static_cast<std::size_t>(m_wlim - m_wcur) >= bytes || MakeRoom(bytes))) {
            std::uint8_t* w = m_wcur;
            for (int i = 0; i < n; ++i) {
                const float x = SwapIfBigEndian(m_points[i].X), y = SwapIfBigEndian(m_points[i].Y);
                std::memcpy(w, &x, sizeof(float));
                std::memcpy(w + 4, &y, sizeof(float));
                w[8] = m_types[i];
                w += PathPointBytes;
            }
            m_wcur = w;
        }
        // still in its place (a path that spilled out of it is not there next time)
        if (marking && m_window != nullptr && !m_failed)
            mark(n, false);
        return;
    }
    XMLElement* e = AppendElement("Path");
    if (!e)
        return;
    char text[ArchiveNumberBufferSize];
    ArchiveFormatInt(text, n);
    e->SetAttribute("c", text);
    m_text.clear();
    for (int i = 0; i < n; ++i) {
        m_text.append(text, ArchiveFormatDouble(text, m_points[i].X));
        m_text.push_back(' ');
        m_text.append(text, ArchiveFormatDouble(text, m_points[i].Y));
        m_text.push_back(' ');
        m_text.append(text, ArchiveFormatInt(text, m_types[i]));
        m_text.push_back(' ');
    }
    e->SetAttribute("p", m_text.c_str());
}

int CXMLArchive::LoadPathFromArchive(Gdiplus::GraphicsPath** path)
{
    int n = 0;
    if (m_binary) {
        std::int32_t count = 0;
        if (!Get(count))
            return 0;
        if (count < 0 || static_cast<std::size_t>(count) > BytesLeft() / PathPointBytes) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return 0;
        }
        n = count;
        m_points.resize(static_cast<std::size_t>(n));
        m_types.resize(static_cast<std::size_t>(n));
        const std::uint8_t* r = m_rcur;
        for (int i = 0; i < n; ++i) {
            float x, y;
            std::memcpy(&x, r, sizeof(float));
            std::memcpy(&y, r + 4, sizeof(float));
            x = SwapIfBigEndian(x);
            y = SwapIfBigEndian(y);
            if (!m_memory && !(std::isfinite(x) && std::isfinite(y))) {
                Fail(Damaged(_("The file holds a path with a point that is not a number.")));
                return 0;
            }
            m_points[i] = Gdiplus::PointF(x, y);
            m_types[i] = r[8];
            r += PathPointBytes;
        }
        m_rcur = r;
    } else {
        XMLElement* e = Cursor();
        if (!e)
            return 0;
        if (!ArchiveParseInt(e->Attribute("c"), n))
            n = 0;
        if (n < 0) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return 0;
        }
        if (n > 0) {
            const char* p = e->Attribute("p");
            const char* end = p ? p + std::strlen(p) : nullptr;
            // a point takes at least three one-character numbers and their separators
            if (!p || static_cast<std::size_t>(n) > (static_cast<std::size_t>(end - p) + 1) / 6) {
                Fail(Damaged(_("The file holds a count larger than its data.")));
                return 0;
            }
            m_points.resize(static_cast<std::size_t>(n));
            m_types.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                float x = 0, y = 0;
                int type = 0;
                if (!ArchiveParseFloat(p, end, x) || !ArchiveParseFloat(p, end, y) || !ArchiveParseInt(p, end, type)) {
                    // a failed read leaves p at the value it could not take: text there is a
                    // value that is no finite number of its kind, none is a list that ran out
                    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
                        ++p;
                    Fail(Damaged(p < end ? _("The file holds a path with a point that is not a number.")
                                         : _("The file holds a path with fewer points than it announces.")));
                    return 0;
                }
                m_points[i] = Gdiplus::PointF(x, y);
                m_types[i] = static_cast<std::uint8_t>(type);
            }
        }
        Advance();
    }
    if (!path)
        return n;
    // types the library would reshape or refuse (a truncated Bezier run, a close flag inside a
    // segment) in the form it keeps, so that the path stores and reads back the same
    Gdiplus::NormalisePathTypes(m_types.data(), static_cast<std::size_t>(n));
    *path = n == 0 ? new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate)
                   : new Gdiplus::GraphicsPath(m_points.data(), m_types.data(), n, Gdiplus::FillModeAlternate);
    return n;
}

void CXMLArchive::SaveSegmentWidthsToArchive(const std::vector<int>* widths, bool start)
{
    if (m_failed)
        return;
    const std::size_t count = widths ? widths->size() : 0;
    if (count > static_cast<std::size_t>(INT32_MAX)) {
        Fail("a list too long to store");
        return;
    }
    const int n = static_cast<int>(count);
    if (m_binary) {
        Put<std::int32_t>(n);
        for (int i = 0; i < n; ++i)
            Put<std::int32_t>((*widths)[i]);
        return;
    }
    XMLElement* e = AppendElement(start ? "SW" : "EW");
    if (!e)
        return;
    char text[ArchiveNumberBufferSize];
    ArchiveFormatInt(text, n);
    e->SetAttribute("c", text);
    m_text.clear();
    for (int i = 0; i < n; ++i) {
        m_text.append(text, ArchiveFormatInt(text, (*widths)[i]));
        m_text.push_back(' ');
    }
    e->SetAttribute("w", m_text.c_str());
}

void CXMLArchive::LoadSegmentWidthsFromArchive(std::vector<int>* widths, bool)
{
    std::vector<int>& out = widths ? *widths : m_ints;
    if (m_binary) {
        std::int32_t n = 0;
        if (!Get(n))
            return;
        if (n < 0 || static_cast<std::size_t>(n) > BytesLeft() / sizeof(std::int32_t)) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return;
        }
        if (n == 0)
            return;
        out.resize(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            std::int32_t v = 0;
            Get(v);
            out[static_cast<std::size_t>(i)] = v;
        }
        return;
    }
    XMLElement* e = Cursor();
    if (!e)
        return;
    int n = 0;
    if (!ArchiveParseInt(e->Attribute("c"), n))
        n = 0;
    if (n < 0) {
        Fail(Damaged(_("The file holds a count larger than its data.")));
        return;
    }
    if (n > 0) {
        const char* p = e->Attribute("w");
        const char* end = p ? p + std::strlen(p) : nullptr;
        // every value takes at least one character and a separator
        if (!p || static_cast<std::size_t>(n) > (static_cast<std::size_t>(end - p) + 1) / 2) {
            Fail(Damaged(_("The file holds a count larger than its data.")));
            return;
        }
        m_ints.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (!ArchiveParseInt(p, end, m_ints[static_cast<std::size_t>(i)])) {
                Fail(Damaged(_("The file holds fewer values than it announces.")));
                return;
            }
        }
        if (&out != &m_ints)
            out.assign(m_ints.begin(), m_ints.end());
    }
    Advance();
}

// ---------------------------------------------------------------------------- record index

void CArchiveRecordIndex::Clear()
{
    m_lists.clear();
    m_listOf.clear();
    m_depth = 0;
    ForgetStore();
    m_unchanged = nullptr;
    m_copy = nullptr;
    m_reused = 0;
}

std::size_t CArchiveRecordIndex::LengthsToStarts(List& entry)
{
    std::size_t at = entry.start;
    for (std::size_t& length : entry.lengths) {
        const std::size_t n = length;
        length = at;   // from here on the record's start
        at += n;
    }
    entry.ends = at;
    return at;
}

bool CArchiveRecordIndex::KeepForReuse(Unchanged unchanged, CopyBytes copy)
{
    m_stored = nullptr;
    m_listOf.clear();
    m_reused = 0;
    if (m_depth != 0 || !unchanged || !copy)
        return false;
    for (std::size_t l = 0; l < m_lists.size(); ++l) {
        List& entry = m_lists[l];
        LengthsToStarts(entry);
        m_listOf.emplace(entry.list, l);
    }
    m_unchanged = std::move(unchanged);
    m_copy = std::move(copy);
    return true;
}

bool CArchiveRecordIndex::SamePlacesAs(const CArchiveRecordIndex& kept) const
{
    // kept holds its records' starts only once kept for reuse; this one, their lengths
    if (m_depth != 0 || kept.m_depth != 0 || !kept.m_unchanged || m_unchanged || m_lists.size() != kept.m_lists.size())
        return false;
    for (std::size_t l = 0; l < m_lists.size(); ++l) {
        const List& now = m_lists[l];
        const List& then = kept.m_lists[l];
        if (now.list != then.list || now.start != then.start || now.items != then.items
            || now.lengths.size() != then.lengths.size())
            return false;
        std::size_t at = now.start;
        for (std::size_t i = 0; i < now.lengths.size(); ++i) {
            if (then.lengths[i] != at)
                return false;
            at += now.lengths[i];
        }
        if (at != then.ends)
            return false;
    }
    return true;
}

std::ptrdiff_t CArchiveRecordIndex::ReusableList(const void* list, const std::vector<const void*>& items) const
{
    if (!m_unchanged)
        return -1;
    const auto found = m_listOf.find(list);
    if (found == m_listOf.end())
        return -1;
    const List& entry = m_lists[found->second];
    return entry.items == items ? static_cast<std::ptrdiff_t>(found->second) : -1;
}

std::size_t CArchiveRecordIndex::ReusedRecord(std::ptrdiff_t list, std::size_t i, const void* item,
                                              std::size_t& from) const
{
    if (list < 0 || static_cast<std::size_t>(list) >= m_lists.size())
        return 0;
    const List& entry = m_lists[static_cast<std::size_t>(list)];
    if (i >= entry.items.size() || entry.items[i] != item || !m_unchanged(item))
        return 0;
    from = entry.lengths[i];
    return (i + 1 < entry.items.size() ? entry.lengths[i + 1] : entry.ends) - from;
}

bool CArchiveRecordIndex::BeginList(const void* list, std::size_t start, std::vector<const void*> items)
{
    if (m_depth++ > 0)
        return false;
    List entry;
    entry.list = list;
    entry.start = start;
    entry.lengths.assign(items.size(), 0);
    entry.items = std::move(items);
    m_lists.push_back(std::move(entry));
    return true;
}

void CArchiveRecordIndex::ForgetStore()
{
    m_stored = nullptr;
    m_storedSize = 0;
    m_sameData = nullptr;
    m_sameFrom = m_sameTo = 0;
    m_aheadData = nullptr;
    m_aheadEnd = 0;
    m_aheadSame.clear();
    m_passed = 0;
    m_lastList = 0;
}

bool CArchiveRecordIndex::Prepare(const std::uint8_t* stored, std::size_t size)
{
    ForgetStore();
    m_listOf.clear();
    if (m_depth != 0 || stored == nullptr)
        return false;
    for (std::size_t l = 0; l < m_lists.size(); ++l) {
        List& entry = m_lists[l];
        const std::size_t at = LengthsToStarts(entry);
        if (at > size)
            return false;
        entry.next = 0;
        m_listOf.emplace(entry.list, l);
    }
    m_stored = stored;
    m_storedSize = size;
    return true;
}

void CArchiveRecordIndex::CompareAhead(const std::uint8_t* data, std::size_t n)
{
    m_aheadData = nullptr;
    m_aheadEnd = 0;
    m_aheadSame.clear();
    if (m_stored == nullptr || data == nullptr)
        return;
    const std::size_t end = std::min(n, m_storedSize);
    m_aheadSame.assign((end + kAheadBytes - 1) / kAheadBytes, 0);
    // bound by memory: one thread alone waits on it most of the time
    constexpr std::size_t kPerChunk = 64, kThreads = 8;
    const std::uint8_t* stored = m_stored;
    std::uint8_t* same = m_aheadSame.data();
    RunRangesInParallel(m_aheadSame.size(), kPerChunk, kThreads, [=](std::size_t begin, std::size_t last) {
        for (std::size_t c = begin; c < last; ++c) {
            const std::size_t at = c * kAheadBytes, k = std::min(kAheadBytes, end - at);
            same[c] = std::memcmp(stored + at, data + at, k) == 0 ? 1 : 0;
        }
    });
    m_aheadData = data;
    m_aheadEnd = end;
}

bool CArchiveRecordIndex::SameAsStored(std::size_t start, const std::uint8_t* data, std::size_t length,
                                       std::size_t n)
{
    // at its stored place: answered from the stretches compared ahead
    if (m_aheadData != nullptr
        && reinterpret_cast<std::uintptr_t>(data) - reinterpret_cast<std::uintptr_t>(m_aheadData) == start
        && start + length <= m_aheadEnd) {
        const std::size_t last = (start + length - 1) / kAheadBytes;
        for (std::size_t c = start / kAheadBytes; c <= last; ++c)
            if (m_aheadSame[c] == 0)
                return std::memcmp(m_stored + start, data, length) == 0;
        return true;
    }
    // A record compared alone costs a call and a fetch of both places; where the loaded bytes
    // follow the stored ones record after record, a stretch of many records is compared at once.
    constexpr std::size_t kStretch = 4096;
    const bool along = m_sameData != nullptr && start >= m_sameFrom && start <= m_sameTo
                       && data == m_sameData + (start - m_sameFrom);
    if (!along) {
        m_sameFrom = m_sameTo = start;
        m_sameData = data;
    }
    const std::size_t need = start + length;
    const std::size_t limit = std::min(m_storedSize, start + n);
    while (m_sameTo < need) {
        const std::size_t k = std::min(kStretch, limit - m_sameTo);
        if (k == 0 || std::memcmp(m_stored + m_sameTo, m_sameData + (m_sameTo - m_sameFrom), k) != 0)
            return std::memcmp(m_stored + start, data, length) == 0;
        m_sameTo += k;
    }
    return true;
}

std::size_t CArchiveRecordIndex::UnchangedRecord(const void* list, const void* item, const std::uint8_t* data,
                                                 std::size_t n)
{
    if (m_stored == nullptr || m_lists.empty())
        return 0;
    if (m_lists[m_lastList].list != list) {
        const auto found = m_listOf.find(list);
        if (found == m_listOf.end())
            return 0;
        m_lastList = found->second;
    }
    List& entry = m_lists[m_lastList];
    // The items keep their order through a load (entries are only dropped or added): the item
    // is the first not yet looked for, or one a few after it.
    constexpr std::size_t kLookAhead = 8;
    std::size_t j = entry.next;
    while (j < entry.items.size() && j < entry.next + kLookAhead && entry.items[j] != item)
        ++j;
    if (j >= entry.items.size() || entry.items[j] != item)
        return 0;
    // an item whose record is not the one here may be looked for again, where its record comes
    entry.next = j;
    const std::size_t start = entry.lengths[j];
    const std::size_t length = (j + 1 < entry.items.size() ? entry.lengths[j + 1] : entry.ends) - start;
    if (length == 0 || length > n || start + length > m_storedSize || !SameAsStored(start, data, length, n))
        return 0;
    entry.next = j + 1;
    ++m_passed;
    return length;
}

std::size_t CArchiveRecordIndex::UnchangedRun(const void* list, CItem* const* items, std::size_t count,
                                              const std::uint8_t* data, std::size_t n, std::size_t& bytes)
{
    bytes = 0;
    if (count == 0)
        return 0;
    // the first is looked for as one alone (it may lie a few entries on), the others only
    // where they follow it in the stored list too
    bytes = UnchangedRecord(list, items[0], data, n);
    if (bytes == 0)
        return 0;
    List& entry = m_lists[m_lastList];
    std::size_t k = 1;
    for (; k < count; ++k) {
        const std::size_t j = entry.next;
        if (j >= entry.items.size() || entry.items[j] != static_cast<const void*>(items[k]))
            break;
        const std::size_t start = entry.lengths[j];
        const std::size_t length = (j + 1 < entry.items.size() ? entry.lengths[j + 1] : entry.ends) - start;
        if (length == 0 || length > n - bytes || start + length > m_storedSize
            || !SameAsStored(start, data + bytes, length, n - bytes))
            break;
        entry.next = j + 1;
        ++m_passed;
        bytes += length;
    }
    return k;
}

void CXMLArchive::PutReusedRecord(std::size_t from, std::size_t n)
{
    if (m_failed || n == 0)
        return;
    if (!m_storing || !m_memory || m_recordReuse == nullptr || m_unclearedOut == nullptr || m_window != nullptr) {
        Fail("a record reused outside a memory store");
        return;
    }
    const std::size_t at = static_cast<std::size_t>(m_wcur - MemoryStart());
    // at its very place the buffer holds the record already (it must reach as far, too)
    if (at == from && at + n <= m_memoryInitialSize) {
        if (static_cast<std::size_t>(m_wlim - m_wcur) < n && !ReachBufferSize(at + n))
            return Fail("out of memory");
        m_wcur += n;
        return;
    }
    if (static_cast<std::size_t>(m_wlim - m_wcur) < n && !MakeRoom(n))
        return;
    m_recordReuse->CopyRecord(from, n, m_wcur);
    m_wcur += n;
}

void CXMLArchive::PutStoredRecord(const std::uint8_t* bytes, std::size_t n)
{
    if (!m_storing || !m_memory) {
        Fail("a record stored apart put outside a memory store");
        return;
    }
    PutBytes(bytes, n);
}

std::size_t CXMLArchive::GetWrittenBytes() const
{
    if (!m_storing || !m_memory)
        return 0;
    const std::uint8_t* start = MemoryStart();
    return start != nullptr ? static_cast<std::size_t>(m_wcur - start) : 0;
}

bool CXMLArchive::PassOverUnchanged(const void* list, const void* item, std::size_t at)
{
    if (m_recordIndex == nullptr || m_storing || !m_memory || m_failed || m_rstart == nullptr)
        return false;
    const std::size_t size = static_cast<std::size_t>(m_rend - m_rstart);
    const std::size_t read = GetReadBytes();
    if (at > read || at > size)
        return false;
    const std::size_t length = m_recordIndex->UnchangedRecord(list, item, m_rstart + at, size - at);
    // the record reaches at least as far as what was read of it
    if (length == 0 || at + length < read)
        return false;
    m_rcur = m_rstart + at + length;
    return true;
}

std::size_t CXMLArchive::PassOverUnchangedRun(const void* list, CItem* const* items, std::size_t count,
                                              std::size_t at)
{
    if (m_recordIndex == nullptr || m_storing || !m_memory || m_failed || m_rstart == nullptr)
        return 0;
    const std::size_t size = static_cast<std::size_t>(m_rend - m_rstart);
    const std::size_t read = GetReadBytes();
    if (at > read || at > size)
        return 0;
    // a record begun before what was read is taken alone (it must reach as far)
    if (at != read)
        count = std::min<std::size_t>(count, 1);
    std::size_t bytes = 0;
    const std::size_t run = m_recordIndex->UnchangedRun(list, items, count, m_rstart + at, size - at, bytes);
    if (run == 0 || at + bytes < read)
        return 0;
    m_rcur = m_rstart + at + bytes;
    return run;
}
