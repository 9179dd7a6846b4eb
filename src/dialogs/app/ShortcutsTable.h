#pragma once
// The keyboard and mouse shortcuts the program lists, group by group, as untranslated literals.
// The shortcuts dialog shows them through the catalogue and the build's document maker prints
// them, so the table is plain data that needs no toolkit.
#include <span>

enum class ShortcutPieceKind
{
    Modifier,    // the shared modifier word ("Ctrl" as the menus show it, translated once per use)
    Translated,  // a piece passed through the catalogue
    Verbatim     // a piece shown exactly as written
};

struct ShortcutPiece
{
    ShortcutPieceKind kind = ShortcutPieceKind::Translated;
    const char* text = nullptr;  // UTF-8; nullptr ends a row's pieces
};

struct ShortcutRow
{
    const char* action;  // UTF-8, translated when shown
    ShortcutPiece pieces[3];
};

struct ShortcutGroup
{
    const char* label;  // the group's radio button, translated when shown
    std::span<const ShortcutRow> rows;
};

// The untranslated modifier word: the one the menus show for their shortcuts on this platform.
inline constexpr const char* kShortcutModifier = "Ctrl";

// The six groups in the dialog's order.
std::span<const ShortcutGroup> ShortcutGroups();

// A row's shortcut text: its pieces joined with nothing between them, the modifier word where the
// row names it and every other piece as piece(text, translated) gives it.
template <class String, class PieceText>
String JoinShortcut(const ShortcutRow& row, const String& modifier, PieceText piece)
{
    String text;
    for (const ShortcutPiece& p : row.pieces) {
        if (p.text == nullptr)
            break;
        if (p.kind == ShortcutPieceKind::Modifier)
            text += modifier;
        else
            text += piece(p.text, p.kind == ShortcutPieceKind::Translated);
    }
    return text;
}
