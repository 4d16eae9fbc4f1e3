/*
 * Predicts what an edit may make of a line edit's text. A snapshot of text, cursor and selection
 * is taken before the key is sent; the insertion is then computed exactly, while a removal is
 * judged from the text that came out. Both can also list the texts in between, for checking a
 * later undo.
 */
#include "line_edit_model.h"

namespace kalkulator::testing {

EditState EditState::of(const QLineEdit& edit) {
    EditState s;
    s.text = edit.text();
    s.cursor = edit.cursorPosition();
    if (edit.hasSelectedText()) {
        s.selectionStart = edit.selectionStart();
        s.selectionLength = edit.selectionLength();
    } else {
        // QLineEdit reports -1 as the start when nothing is selected; the cursor takes its place,
        // so callers can cut the text without a special case.
        s.selectionStart = s.cursor;
    }
    return s;
}

QString inserting(const EditState& before, const QString& inserted, QStringList* onTheWay) {
    const QString head = before.text.left(before.selectionStart);
    const QString tail = before.text.mid(before.selectionStart + before.selectionLength);
    if (onTheWay) {
        QString typed;
        // With "ab", the cursor after a and "xy" inserted, this lists "axb" and "axyb".
        for (const QString& point : codePoints(inserted)) {
            typed += point;
            onTheWay->append(head + typed + tail);
        }
        if (before.selectionLength > 0) onTheWay->append(head + tail);
    }
    return head + inserted + tail;
}

bool isRemoval(const EditState& before, const QString& after, bool backwards,
               QStringList* onTheWay) {
    const QString& text = before.text;
    if (before.selectionLength > 0) {
        const QString expected = text.left(before.selectionStart) +
                                 text.mid(before.selectionStart + before.selectionLength);
        return after == expected;
    }
    const qsizetype removed = text.size() - after.size();
    const qsizetype room = backwards ? before.cursor : text.size() - before.cursor;
    // At the end of the text that the key works towards there is nothing to remove, so only an
    // unchanged text is accepted.
    if (room == 0) return after == text;
    if (removed < 1 || removed > room) return false;
    // Backspace in "abcd" with the cursor at 3 and two units gone starts at 1, so the result must
    // be "ad".
    const qsizetype from = backwards ? before.cursor - removed : before.cursor;
    if (after != text.left(from) + text.mid(from + removed)) return false;
    if (onTheWay)
        for (qsizetype n = 1; n < removed; ++n)
            onTheWay->append(backwards ? text.left(before.cursor - n) + text.mid(before.cursor)
                                       : text.left(from) + text.mid(from + n));
    return true;
}

QStringList codePoints(const QString& text) {
    QStringList points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        points.append(text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    return points;
}

}  // namespace kalkulator::testing
