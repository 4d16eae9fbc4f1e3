/*
 * Derives the window title from the executable's path: "/opt/KALKULATOR.bin" gives "Kalkulator".
 */
#include "application_title.h"

namespace kalkulator {

QString applicationTitle(const QString& executablePath) {
    // Without a slash, lastIndexOf gives -1, and -1 + 1 keeps the whole name.
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

}  // namespace kalkulator
