#pragma once
// The bitmap slots (the place where an item keeps the bitmap it was drawn into) that the program
// has handed out and not yet freed. Undo snapshots carry slot addresses; their reader takes an
// address only while it is registered here, so a snapshot the program did not write never makes an
// item write through an address that is not a live slot.
#include <cstddef>

namespace Gdiplus {

class Bitmap;

void RegisterBitmapSlot(Bitmap** slot);
void ForgetBitmapSlot(Bitmap** slot);
bool IsLiveBitmapSlot(Bitmap** slot);
// Many slots at once (a map's read hands out one or two for each of its items); nulls passed over.
void RegisterBitmapSlots(Bitmap** const* slots, std::size_t count);

} // namespace Gdiplus
