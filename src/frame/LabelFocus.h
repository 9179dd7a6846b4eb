#pragma once
// The toolkit's message boxes show their text in selectable labels, so that it can be copied.
// GTK selects such a label's whole text whenever the keyboard focus comes to it (as the box opens
// or as Tab moves through it), and the box then shows its message highlighted. The text is left
// unselected on focus; it can still be selected with the pointer and copied.
void KeepFocusedLabelsUnselected();
