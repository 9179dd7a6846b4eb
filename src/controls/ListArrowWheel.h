#pragma once
// The wheel over the arrow of a drop-down list with a field to type in: the toolkit's list takes
// it for a step through its entries before the program's wheel events see it (over the field
// they do), so a list that must not change unseen hands it on instead.
#include <functional>

class wxComboBox;
class wxMouseEvent;

// From now on the wheel turned over the list's arrow goes to `send` as a wheel event (one notch
// of 120, up positive) and leaves the list's choice as it is; an open list is not affected.
void SendListArrowWheel(wxComboBox* list, std::function<void(const wxMouseEvent&)> send);
