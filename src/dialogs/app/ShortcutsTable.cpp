/*
 * Holds the shortcut rows as constant arrays and hands them out as one span of groups. Each row
 * pairs an action with up to three pieces, written with the short helpers below, and JoinShortcut
 * later turns the pieces into text. The literals double as catalogue keys, so rewording one also
 * changes the key its translation is looked up by. Some contain a degree sign and the dialog reads
 * them with FromUTF8, so they must stay UTF-8.
 */
#include "dialogs/app/ShortcutsTable.h"

namespace {

// JoinShortcut puts its own modifier argument in place of this text, but the pointer must still
// not be null: a null text ends the row, and {M, T(" + Z")} would come out empty instead of "Ctrl
// + Z".
constexpr ShortcutPiece M {ShortcutPieceKind::Modifier, kShortcutModifier};
// The whole piece is the catalogue key, including its spaces and plus sign. A row with fewer than
// three pieces leaves the rest at their default null text, which is what ends the join.
constexpr ShortcutPiece T(const char* text) { return {ShortcutPieceKind::Translated, text}; }
// Skips the catalogue, so the piece reads the same in every language: "Zoom in" is the modifier
// followed by " + +", giving "Ctrl + +" untranslated.
constexpr ShortcutPiece V(const char* text) { return {ShortcutPieceKind::Verbatim, text}; }

// File and Edit
const ShortcutRow kFileAndEdit[] = {
    {"Undo last action", {M, T(" + Z")}},
    {"Redo action", {T("Shift + "), M, V(" + z")}},
    {"Copy selection", {M, T(" + C")}},
    {"Paste", {M, T(" + V")}},
    {"Cut selection", {M, T(" + X")}},
    {"Select all", {M, T(" + A")}},
    {"Deselect all", {M, T(" + D")}},
    {"Zoom in", {M, V(" + +")}},
    {"Zoom out", {M, V(" + -")}},
    {"New map", {M, T(" + N")}},
    {"Open map", {M, T(" + O")}},
    {"Print map", {M, T(" + P")}},
    {"Save map", {M, T(" + S")}},
    {"Copy properties", {M, T(" + Shift + C")}},
    {"Paste properties", {M, T(" + Shift + V")}},
    {"Set tool properties from selection", {M, T(" + T")}},
    {"Lock position", {M, V(" + 2")}},
    {"Lock properties", {M, V(" + 3")}},
};

// Navigation
const ShortcutRow kNavigation[] = {
    {"Vertical scroll", {T("Mouse Wheel")}},
    {"Horizontal scroll", {M, T(" + Shift + Mouse Wheel")}},
    {"Vertical & Horizontal scroll", {M, T(" + Arrows")}},
    {"Temporary switch to pan tool", {T("Space (hold)")}},
    {"Switch between current tool and pan tool", {T("Middle Mouse Button")}},
    {"Fits map to screen", {M, V(" + 0")}},
    {"Shows map in actual pixel size", {M, V(" + 1")}},
};

// Advanced Edit
const ShortcutRow kAdvancedEdit[] = {
    {"Bring item forward in z-order", {M, T(" + F")}},
    {"Bring item to the front of z-order", {M, T(" + Shift + F")}},
    {"Send item backward in z-order", {M, T(" + B")}},
    {"Send item to the back of z-order", {M, T(" + Shift + B")}},
    {"Toggle grid", {M, T(" + G")}},
    {"Move selected item", {T("Arrows")}},
    {"Move selected item by larger increment", {T("Shift + Arrows")}},
    {"Lock proportions while scaling", {T("Hold Shift while scaling")}},
    {"Rotation happens in multiples of 15°", {T("Hold Shift while rotating")}},
    {"Removes from selection", {T("Alt + Mouse click")}},
    {"Adds or removes item from selection", {M, T(" + Mouse click")}},
    {"Using eyedropper, adds color to Palette", {T("Shift + Mouse click (Color Palette)")}},
};

// Shape Edit
const ShortcutRow kShapeEdit[] = {
    {"Adds a new point at the click location", {M, T(" + Mouse Click")}},
    {"Removes the point at the click location", {T("Alt + Mouse Click")}},
    {"Moves the point clicked and dragged", {T("Shift + Mouse click and drag")}},
};

// Tool Selection
const ShortcutRow kToolSelection[] = {
    {"Select tool", {T("V")}},
    {"Marquee/rubber band select", {T("M")}},
    {"Transform tool", {T("T")}},
    {"Pan tool", {T("H")}},
    {"Zoom tool", {T("Z")}},
    {"Partition tool", {T("P")}},
    {"Measure tool", {T("E")}},
    {"Edit Points tool", {T("O")}},
    {"Feature tool", {T("F")}},
    {"Label/Text tool", {T("L")}},
    {"Link tool", {T("K")}},
    {"Line tool", {T("N")}},
    {"Shape tool", {T("B")}},
    {"Light Source tool", {T("I")}},
    {"Windrose tool", {T("R")}},
    {"Legend tool", {T("G")}},
};

// Drawing
const ShortcutRow kDrawing[] = {
    {"Snap line segment to 45° increments", {T("Shift")}},
    {"Re-generate fractal segment", {T("W")}},
    {"Return to a previous generated fractal", {T("S")}},
    {"Feature tool, change scale", {T("Control + Mouse wheel scroll")}},
    {"Lighting tool, change radius", {T("Control + Mouse wheel scroll")}},
    {"Any shape pen, change fixed size", {T("Control + Mouse wheel scroll")}},
    {"Feature tool, change rotation", {T("Alt + Mouse wheel scroll")}},
    {"Lighting tool, change angle", {T("Alt + Mouse wheel scroll")}},
    {"Zoom in and out", {M, T(" + Mouse wheel scroll")}},
    {"Disable snapping while drawing", {T("Hold "), M}},
    {"Creates a new branch in open path", {T("Alt + Click (while drawing)")}},
    {"Change width of open path", {T("Left, Right arrow (while drawing)")}},
    {"Change end width of river items", {T("Up, Down arrow (while drawing)")}},
    {"Change fractalization of item", {T("A, D (while drawing)")}},
};

// The position here is the index the dialog's handlers pass, so "Drawing" is 5. Moving a group
// also affects SetShortcutGroup, which sizes the shortcut column differently for indices 0 and 4.
// Each span takes its length from its array, so adding a row needs no count changed.
const ShortcutGroup kGroups[] = {
    {"File and Edit", kFileAndEdit}, {"Navigation", kNavigation},        {"Advanced Edit", kAdvancedEdit},
    {"Shape Edit", kShapeEdit},      {"Tool Selection", kToolSelection}, {"Drawing", kDrawing},
};

} // namespace

// Returns a view, not a copy; the arrays have static storage, so it remains valid after the call.
std::span<const ShortcutGroup> ShortcutGroups() { return kGroups; }
