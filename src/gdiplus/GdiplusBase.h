#pragma once
// Base of the GDI+ wrapper classes: objects made with new live in the library's own heap.

#include <new>
#include "gdiplus/GdiplusFlat.h"

namespace Gdiplus {

class GdiplusBase {
public:
    static void* operator new(size_t size)
    {
        void* p = GdipAlloc(size);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    static void* operator new[](size_t size)
    {
        void* p = GdipAlloc(size);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* p) { GdipFree(p); }
    static void operator delete[](void* p) { GdipFree(p); }
};

} // namespace Gdiplus
