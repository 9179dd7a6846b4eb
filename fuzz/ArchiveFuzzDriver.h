/*
 * Stores and loads a tree of test items through CXMLArchive, with helpers for the scratch folder,
 * raw file bytes and GDI+ that go with it. One Serialize serves both directions: the archive's
 * storing state picks the branch, and the order of the calls is the format, so a step added or
 * moved on one side must be matched on the other. The item recurses into its children, which it
 * owns. GDI+ has to be started before an item handles a path.
 */
#pragma once
// A persistent object for fuzzing the archive: its Serialize stores and loads every value kind,
// nested groups, a children loop with PeakID, paths and width lists, in one fixed order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/gdicmn.h>
#include "gdiplus/GraphicsPath.h"
#include "archive/files/XMLArchive.h"
#include "properties/PropertyEnums.h"

struct ArchiveFuzzItem
{
    // Items exist at depths 0 to 4. One at depth 4 neither stores nor loads a child count, so
    // children below it are left out, and recursion stays bounded whatever the input says.
    static constexpr int MaxDepth = 4;

    int id = 0;
    bool flag = false;
    double number = 0;
    int integer = 0;
    unsigned long long big = 0;
    Gdiplus::PointF point;
    wxSize size;
    Gdiplus::Color color { 0 };
    wxString text, note;
    BlendMode blend = BlendMode(0);
    OutlineStyle outline = OutlineStyle(0);
    double outlineWidth = 0;
    std::unique_ptr<Gdiplus::GraphicsPath> path;
    std::vector<int> startWidths, endWidths;
    std::vector<std::unique_ptr<ArchiveFuzzItem>> children;

    // binaryForm: the archive is a binary file or memory archive, where PeakID passes the id that
    // the parent stores before each child
    void Serialize(CXMLArchive& ar, bool binaryForm, int depth = 0)
    {
        using A = XMLAttributeVLT;
        const bool storing = ar.IsStoring();
        ar.StartObjectGroup(depth == 0 ? ITEM_LANDMASS : ITEM_LABEL);
        Value(ar, A::ID, id);
        Value(ar, A::Show, flag);
        Value(ar, A::Opacity, number);
        Value(ar, A::Level, integer);
        Value(ar, A::GroupId, big);
        Value(ar, A::Position, point);
        Value(ar, A::SizeWX, size);
        Value(ar, A::Color, color);
        // Both strings use the same attribute and are told apart by the index, 0 or 1, which Value
        // cannot pass.
        if (storing) {
            ar.AddAttribute(A::Text, text, 0);
            ar.AddAttribute(A::Text, note, 1);
        } else {
            ar.LoadAttribute(A::Text, text, 0);
            ar.LoadAttribute(A::Text, note, 1);
        }
        Value(ar, A::ColorBlendMode, blend);
        ar.StartPropertyGroup(PROPGROUP_OUTLINE);
        Value(ar, A::OutlineStyle, outline);
        Value(ar, A::Size, outlineWidth);
        // Opened inside the outline group, so the two EndPropertyGroup calls close this one first.
        // The colour goes out a second time here and is loaded into the same field as before.
        ar.StartPropertyGroup(ITEM_ROAD);
        Value(ar, A::Color, color);
        ar.EndPropertyGroup();
        ar.EndPropertyGroup();
        if (storing) {
            ar.SavePathToArchive(path.get());
            ar.SaveSegmentWidthsToArchive(&startWidths, true);
            ar.SaveSegmentWidthsToArchive(&endWidths, false);
        } else {
            Gdiplus::GraphicsPath* loaded = nullptr;
            ar.LoadPathFromArchive(&loaded);
            // The item takes ownership of the loaded path. When none comes back the present path
            // stays, whereas the width lists are emptied first.
            if (loaded)
                path.reset(loaded);
            startWidths.clear();
            endWidths.clear();
            ar.LoadSegmentWidthsFromArchive(&startWidths, true);
            ar.LoadSegmentWidthsFromArchive(&endWidths, false);
        }
        if (depth < MaxDepth) {
            if (storing) {
                ar.AddChildrenCount(static_cast<int>(children.size()));
                for (const auto& child : children) {
                    // The child's own Serialize stores the id again, so in binary form it appears
                    // twice: once for PeakID and once as the attribute.
                    if (binaryForm)
                        ar.AddAttribute(A::ID, child->id);
                    child->Serialize(ar, binaryForm, depth + 1);
                }
            } else {
                int count = 0;
                ar.LoadChildrenCount(count);
                children.clear();
                // The count comes from the input, so the loop also ends when the archive is
                // exhausted; a huge count on a short file does not make that many children. A zero
                // or negative count gives none.
                for (int k = 0; k < count && !ar.IsExhausted(); ++k) {
                    int peek = 0;
                    // The peeked id is not used; the call exercises PeakID, and the child loads
                    // its id itself.
                    ar.PeakID(peek);
                    auto child = std::make_unique<ArchiveFuzzItem>();
                    child->Serialize(ar, binaryForm, depth + 1);
                    children.push_back(std::move(child));
                }
            }
        }
        ar.EndObjectGroup();
    }

private:
    template <class T> static void Value(CXMLArchive& ar, XMLAttributeVLT id, T& value)
    {
        if (ar.IsStoring())
            ar.AddAttribute(id, value);
        else
            ar.LoadAttribute(id, value);
    }
};

// A private folder in shared memory for the files the targets write, removed at exit.
inline const std::string& ArchiveFuzzFolder()
{
    // Runs on the first call only; later calls return the same folder. mkdtemp writes the final
    // name into the array it is given, hence a writable local copied into a string.
    static const std::string folder = [] {
        char pattern[] = "/dev/shm/vlt-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        std::string f = made;
        // A separate static, because the exit handler cannot capture and would run after the outer
        // folder string is destroyed. This one is complete before the handler is registered, so it
        // outlives the handler's run.
        static std::string toRemove = f;
        std::atexit([] { std::system(("rm -rf '" + toRemove + "'").c_str()); });
        return f;
    }();
    return folder;
}

// Replaces any earlier content. Size 0 leaves an empty file and never touches data, which may then
// be null.
inline void ArchiveFuzzWriteFile(const std::string& path, const std::uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// GDI+ for the paths; shut down at exit, so that the leak check at exit sees only our own memory.
inline void ArchiveFuzzStartGdiplus()
{
    // Static so that the exit handler can reach it without a capture. Call this once per process,
    // as a second call would overwrite the token.
    static ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    std::atexit([] { GdiplusShutdown(token); });
}

// A file that cannot be opened gives an empty vector, just like an empty file. Reading goes in
// blocks: 150,000 bytes arrive as 65,536, 65,536 and 18,928.
inline std::vector<std::uint8_t> ArchiveFuzzReadFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    std::uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}
