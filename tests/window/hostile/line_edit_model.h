#pragma once

// What an edit keystroke may make of an operand field's text, for a model
// kept beside the real field. Only the edits the window's fields allow:
// no validator, no input mask, no length limit.

#include <QLineEdit>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kalkulator::testing {

// The part of a field's state that an edit starts from.
struct EditState {
    QString text;
    qsizetype cursor = 0;
    qsizetype selectionStart = 0;  // == cursor when nothing is selected
    qsizetype selectionLength = 0;

    static EditState of(const QLineEdit& edit);
    QString selected() const { return text.mid(selectionStart, selectionLength); }
};

// Typing or pasting `inserted` replaces the selection, or goes in at the
// cursor. Also every text passed through on the way (one per code point),
// which an undo may bring back.
QString inserting(const EditState& before, const QString& inserted,
                  QStringList* onTheWay = nullptr);

// Backspace (towards the start) or Delete (towards the end): the selection
// goes, else one or more code units next to the cursor (a surrogate pair, a
// letter with its marks), else nothing at that end of the text. True when
// `after` is such a result; the texts on the way are the partial removals.
bool isRemoval(const EditState& before, const QString& after, bool backwards,
               QStringList* onTheWay);

// Code points a key can carry as its text; a pair stays together.
QStringList codePoints(const QString& text);

// Texts an operand field has held, for checking an undo.
class FieldHistory {
public:
    void add(const QString& text) { seen_.insert(text); }
    void add(const QStringList& texts) {
        for (const QString& t : texts) seen_.insert(t);
    }
    bool held(const QString& text) const { return seen_.contains(text); }

private:
    QSet<QString> seen_;
};

}  // namespace kalkulator::testing
