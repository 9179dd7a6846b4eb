#pragma once
// Bitmap slots that outlive the items pointing at them: tests and benchmarks that build items
// without a document hand each item slots from one of these, declared before the items.
#include <memory>
#include <vector>

#include "gdiplus/Gdiplus.h"

namespace landtest {

struct Slots {
    ~Slots()
    {
        for (auto& slot : slots)
            delete *slot;
    }
    Gdiplus::Bitmap** Make()
    {
        slots.push_back(std::make_unique<Gdiplus::Bitmap*>(nullptr));
        return slots.back().get();
    }
    std::vector<std::unique_ptr<Gdiplus::Bitmap*>> slots;
};

} // namespace landtest
