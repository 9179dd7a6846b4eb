#pragma once
// The class a stored child of a kind is loaded into: a new default item of the kind.
#include "archive/files/ItemType.h"

class CItem;

// A new item of the kind with its defaults; null for a kind no parent stores.
CItem* CreateChildOfKind(ItemType type);
