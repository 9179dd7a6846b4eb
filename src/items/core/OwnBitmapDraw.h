#pragma once
// Which item is drawing into its own cached bitmap on this thread. A texture turned about a
// point measured from the item's bounds corner finds that point there at the bitmap's origin;
// a draw onto any other target (the export, the print, a tool's preview) must add the corner.

class CItem;

namespace ownbitmapdraw {

// Marks the item as drawing into its own bitmap while the scope lasts (this thread only).
class Scope
{
public:
    explicit Scope(const CItem* item);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const CItem* previous;
};

// Whether the item is drawing into its own bitmap on this thread.
bool Of(const CItem* item);

} // namespace ownbitmapdraw
