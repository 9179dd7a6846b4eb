// TODO: empty stand-ins for the menu commands of the view that are not built yet; each is
// replaced by its command's own handler, section by section.
#include "view/VLTView.h"

// ---------------------------------------------------------------- the clipboard commands (cut, copy, paste, delete)


// ---------------------------------------------------------------- the flip, rotate, align and centre commands


// ---------------------------------------------------------------- the properties clipboard, zoom, reduce points, rulers, guidelines, automatic labels and overlay commands


// ---------------------------------------------------------------- the merges, layer order, group, lock, colligate, rename, notes and relink commands
