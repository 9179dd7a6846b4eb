#pragma once
// Bridges for the tests: one segment per polyline, the widths given, finished or not; and the
// layout of a bridge's drawing at a scale.
#include <memory>
#include <vector>

#include "items/city/BridgeItem.h"
#include "items/city/BridgeLayout.h"

namespace bridgetest {

using Polyline = std::vector<Gdiplus::PointF>;

inline void AddSegments(CBridgeItem& bridge, const std::vector<Polyline>& segments)
{
    for (const Polyline& segment : segments) {
        bridge.GetItemPath()->StartFigure();
        bridge.GetItemPath()->AddLines(segment.data(), static_cast<INT>(segment.size()));
        bridge.clickPath->StartFigure();
        bridge.clickPath->AddLines(segment.data(), static_cast<INT>(segment.size()));
    }
    bridge.SetStartingPoint(segments.front().front());
}

// A finished bridge (with a render slot when slot is given); the record's other values as given
// by the caller before Create through prepare.
template <class Prepare>
std::unique_ptr<CBridgeItem> NewBridge(const std::vector<Polyline>& segments, const std::vector<int>& widths,
                                       Prepare prepare, Gdiplus::Bitmap** slot = nullptr)
{
    auto bridge = std::make_unique<CBridgeItem>();
    AddSegments(*bridge, segments);
    bridge->SetPathStartWidths(widths);
    prepare(bridge->properties);
    bridge->CreateBridge(nullptr, slot);
    return bridge;
}

inline std::unique_ptr<CBridgeItem> NewBridge(const std::vector<Polyline>& segments, const std::vector<int>& widths)
{
    return NewBridge(segments, widths, [](CBridgeProperties&) {});
}

// The drawing's layout of the segments at scale s (railing lines in railings when given).
inline std::vector<bridgelayout::Segment> Layout(const std::vector<Polyline>& segments, const std::vector<int>& widths,
                                                 const CBridgeProperties& record, double s = 1.0,
                                                 std::vector<Polyline>* railings = nullptr)
{
    Gdiplus::GraphicsPath work;
    for (const Polyline& segment : segments) {
        work.StartFigure();
        work.AddLines(segment.data(), static_cast<INT>(segment.size()));
    }
    Gdiplus::Matrix scaling;
    scaling.Scale(Gdiplus::REAL(s), Gdiplus::REAL(s));
    work.Transform(&scaling);
    Gdiplus::GraphicsPath deck;
    auto laid = bridgelayout::LayOutSegments(&work, widths, record, s, &deck);
    if (railings != nullptr)
        *railings = bridgelayout::RailingLines(&deck, laid);
    return laid;
}

} // namespace bridgetest
