#pragma once
// A window shown from inside a modal dialog that must take its own input (a drop-down of its own
// top-level window). The toolkit's modal dialog holds a grab for its window group, which hands the
// keys and clicks of every other window of the group to the dialog; a window given a group of its
// own keeps them.
class wxTopLevelWindow;

void KeepOwnInput(wxTopLevelWindow* window);
