// CShoreline: construction and destruction (the worker's lifetime), the style list and its
// storage.
#include "items/landmass/Shoreline.h"

#include <algorithm>
#include <system_error>

#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"

wxDEFINE_EVENT(UWM_REDRAW_VIEW, wxCommandEvent);

CShoreline::CShoreline()
{
    styles.emplace_back();
    try {
        worker = std::thread(&CShoreline::ShorelineWorkerThread, this);
    } catch (const std::system_error&) {
        // No worker: deferred hand-overs are never rendered and the rings stay off the screen;
        // direct drawing (export, printing, the immediate form) still works.
    }
}

CShoreline::~CShoreline()
{
    {
        std::lock_guard<std::mutex> guard(sleepLock);
        stop = true;
    }
    sleepEnds.notify_all();
    if (worker.joinable())
        worker.join();
    delete ringBitmap;
    FreePaths(pendingOutlines);
    FreePaths(workingOutlines);
}

void CShoreline::FreePaths(std::vector<Gdiplus::GraphicsPath*>& paths)
{
    for (Gdiplus::GraphicsPath* path : paths)
        delete path;
    paths.clear();
}

CShorelineOptions CShoreline::GetShorelineOptions(int index) const
{
    if (styles.empty())
        return CShorelineOptions();
    if (index < 0 || index >= static_cast<int>(styles.size()))
        return styles.front();
    return styles[static_cast<size_t>(index)];
}

void CShoreline::SetShorelineOptions(CShorelineOptions options, int index)
{
    std::lock_guard<std::recursive_mutex> guard(bitmapLock);
    if (index >= 0 && index < static_cast<int>(styles.size()))
        styles[static_cast<size_t>(index)] = options;
}

void CShoreline::SetAllShorelineOptions(const std::vector<CShorelineOptions>& options)
{
    std::lock_guard<std::recursive_mutex> guard(bitmapLock);
    // Whole copies (flag words and library pointers included), not the guarded assignment.
    styles.clear();
    for (const CShorelineOptions& style : options)
        styles.push_back(CShorelineOptions(style));
}

bool CShoreline::GetAnyShow() const
{
    return std::any_of(styles.begin(), styles.end(), [](const CShorelineOptions& s) { return s.m_edge.GetShow(); });
}

double CShoreline::GetShorelineReach() const
{
    double reach = 0.0;
    for (const CShorelineOptions& style : styles)
        if (style.m_edge.GetShow())
            reach = std::max(reach, static_cast<double>(style.m_edge.GetReach() + style.m_edge.GetOffset()));
    return reach;
}

void CShoreline::ClampRingValues(CShorelineOptions& options)
{
    CPropertyEdge& edge = options.m_edge;
    // Only values out of range are written (the setters also raise their flag bits).
    if (edge.GetLevel() != std::clamp(edge.GetLevel(), 0, kMaxLevel))
        edge.SetLevel(std::clamp(edge.GetLevel(), 0, kMaxLevel));
    if (edge.GetReach() != std::clamp(edge.GetReach(), 0, kMaxReach))
        edge.SetReach(std::clamp(edge.GetReach(), 0, kMaxReach));
    if (edge.GetOffset() != std::clamp(edge.GetOffset(), 0, kMaxOffset))
        edge.SetOffset(std::clamp(edge.GetOffset(), 0, kMaxOffset));
}

void CShoreline::Serialize(CXMLArchive& ar, int major, int minor)
{
    const bool counted = major > 0 || minor >= 27;
    if (ar.IsStoring()) {
        if (counted)
            ar.AddChildrenCount(static_cast<int>(styles.size()));
        for (CShorelineOptions& style : styles) {
            style.Serialize(ar, major, minor);
            if (!counted)
                break;
        }
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(bitmapLock);
    int count = 1;
    if (counted)
        ar.LoadChildrenCount(count);
    styles.clear();
    int i = 0;
    for (; i < count && (counted ? ar.HoldsMore("ShoreEdgeProp") : ar.HoldsMore()); ++i) {
        CShorelineOptions style;
        style.Serialize(ar, major, minor);
        if (!ar.IsOk())
            break;
        // Each ring is one thread and one offset of every coast: values from a file stay within
        // what the options dialog offers.
        ClampRingValues(style);
        if (styles.size() < kMaxStyles)
            styles.push_back(style);
    }
    if (counted)
        ar.ExpectCounted(static_cast<std::size_t>(i), count);
    // A counted list may be empty (a map made from a template without rings); a file before
    // the count holds exactly one style.
    if (!counted && styles.empty())
        styles.emplace_back();
}
