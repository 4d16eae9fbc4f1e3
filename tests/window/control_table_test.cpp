// Form1 against its designed control table (tests/data/form1_controls.tsv).
#include "control_table.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <limits>
#include <string>
#include <vector>

#include "name_difference.h"
#include "panel.h"
#include "push_button.h"
#include "tsv_table.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

// One line of the designed table. Width and height stay text because a width may be the word
// "fit"; in tab, colour and font a "-" means that the control has none of its own.
struct Row {
    QString name, cls, parent, caption, tab, colour, font;
    int left, top;
    QString width, height;
};

// Reads the table in file order, which the tests below take as creation order. A left or top that
// is not a number makes std::stoi throw, which fails the calling test.
std::vector<Row> designedControls() {
    const tsv::Table table = tsv::read(KALKULATOR_CONTROLS_TSV, {.columns = 11, .header = true});
    std::vector<Row> rows;
    for (const tsv::Row& r : table.rows) {
        const auto f = [&r](std::size_t i) { return QString::fromStdString(r[i]); };
        // The values follow the order of Row's members, not of the file: columns 7 to 10 come
        // before 3 and 4, and 5 and 6 come last. Moving a member or a column means changing this
        // line too, and as most are strings the compiler would not notice a mix-up.
        rows.push_back({f(0), f(1), f(2), f(7), f(8), f(9), f(10), std::stoi(r[3]), std::stoi(r[4]),
                        f(5), f(6)});
    }
    return rows;
}

// Each kind of control keeps its caption behind a different accessor. A kind not handled here
// returns a marker text, so it fails the comparison visibly instead of passing as an empty
// caption.
QString captionOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* p = dynamic_cast<Panel*>(w)) return p->caption();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return QStringLiteral("<no caption>");
}

// An edit field paints its background with Base; the other controls are checked by Window.
QPalette::ColorRole backgroundRole(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) ? QPalette::Base : QPalette::Window;
}

QPalette::ColorRole textRole(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) return QPalette::Text;
    if (qobject_cast<const QAbstractButton*>(w)) return QPalette::ButtonText;
    return QPalette::WindowText;
}

using ControlTable = WindowTest;

// Walks the designed table and compares each row with the live widget of that name. The name lists
// are compared first, so a missing, extra or reordered control is reported as such before the
// details.
TEST_F(ControlTable, EveryControlHasItsDesignedNameClassParentGeometryCaptionAndColour) {
    const std::vector<Row> rows = designedControls();
    // The same controls in the same (creation) order as the shell's table.
    std::vector<std::string> designed, built;
    for (const Row& row : rows) designed.push_back(row.name.toStdString());
    for (const shell::Control& c : shell::controls()) built.emplace_back(c.name);
    ASSERT_EQ(tsv::nameDifference(designed, built), "") << KALKULATOR_CONTROLS_TSV;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        // The search goes through all levels, so a name used twice anywhere in the window is
        // caught here; front() needs the one match.
        const QList<QWidget*> found = form->findChildren<QWidget*>(row.name);
        ASSERT_EQ(found.size(), 1);
        QWidget* w = found.front();
        // inherits() also accepts classes derived from the designed one, such as a push button
        // with its own subclass.
        EXPECT_TRUE(w->inherits(row.cls.toLatin1().constData())) << w->metaObject()->className();
        QWidget* parent = w->parentWidget();
        // The main window has no object name, only a title, so it is compared by address while the
        // other parents are compared by name.
        EXPECT_EQ(
            row.parent == u"Form1" ? parent == form.get() : parent->objectName() == row.parent,
            true);
        EXPECT_EQ(w->pos(), QPoint(row.left, row.top));
        // A "fit" control has no designed size: it must be as large as its own size hint, and the
        // height column is not looked at.
        if (row.width == u"fit") {
            EXPECT_EQ(w->size(), w->sizeHint());
        } else {
            EXPECT_EQ(w->size(), QSize(row.width.toInt(), row.height.toInt()));
        }
        EXPECT_TRUE(parent->rect().contains(w->geometry())) << "outside its parent";
        EXPECT_EQ(captionOf(w), row.caption);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }

        // Containers can have a tab number in the table as well, yet only push buttons and edit
        // fields are Tab stops, so the number alone does not decide.
        const bool tabStop =
            row.tab != u"-" && (row.cls == u"QPushButton" || row.cls == u"QLineEdit");
        EXPECT_EQ(bool(w->focusPolicy() & Qt::TabFocus), tabStop);
        if (row.cls == u"QPushButton") {
            EXPECT_TRUE(w->focusPolicy() & Qt::ClickFocus);
        }

        if (row.colour == u"-") {
            if (row.cls == u"QLabel") {
                EXPECT_FALSE(w->autoFillBackground()) << "a label shows its parent's colour";
            }
        } else {
            EXPECT_EQ(w->palette().color(backgroundRole(w)), QColor(row.colour));
            // Qt fills a child widget with its Window colour only when this flag is set; without
            // it the palette would be right and the colour never seen.
            if (backgroundRole(w) == QPalette::Window) {
                EXPECT_TRUE(w->autoFillBackground());
            }
        }

        // With no font of its own a control must show the window's font in black.
        if (row.font == u"-") {
            EXPECT_EQ(w->font(), form->font());
            EXPECT_EQ(w->palette().color(textRole(w)), QColor(Qt::black));
        } else {
            // Four parts split by slashes: family, pixel size, weight and text colour. Any weight
            // other than "bold" means not bold, and all four must be present as they are read by
            // index.
            const QStringList f = row.font.split(u'/');
            EXPECT_EQ(w->font().family(), f[0]);
            EXPECT_EQ(w->font().pixelSize(), f[1].toInt());
            EXPECT_EQ(w->font().bold(), f[2] == u"bold");
            EXPECT_EQ(w->palette().color(textRole(w)), QColor(f[3]));
        }
    }
}

// Qt keeps children() in stacking order, the lowest first, so a raise() or lower() after creation
// would show here as a changed order.
TEST_F(ControlTable, CreationOrderIsStackingOrderAmongSiblings) {
    // Grouping by parent keeps the file's order within each group, the only order that matters for
    // overlap.
    std::map<QString, QStringList> designed;
    for (const Row& row : designedControls()) designed[row.parent].push_back(row.name);
    for (const auto& [parentName, names] : designed) {
        SCOPED_TRACE(parentName.toStdString());
        QWidget* parent = parentName == u"Form1" ? form.get() : control(parentName);
        QStringList actual;
        // Children not named in the table, and objects that are not widgets, are passed over, so
        // helpers may exist without upsetting the comparison.
        for (QObject* child : parent->children())
            if (child->isWidgetType() && names.contains(child->objectName()))
                actual << child->objectName();
        EXPECT_EQ(actual, names);
    }
}

TEST_F(ControlTable, WindowHasItsDesignedCaptionPlaceSizeFontAndColour) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form->size(), QSize(688, 427));
    EXPECT_EQ(form->pos(), QPoint(296, 306));
    EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_FALSE(form->font().bold());
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0x3A, 0x6E, 0xA5));
    EXPECT_TRUE(form->autoFillBackground());
    // A layout would take over the controls' geometry and break their fixed places.
    EXPECT_EQ(form->layout(), nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_FALSE(form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

// font().family() gives back the name that was asked for; QFontInfo tells which font is really
// used. The caption measurements below depend on these substitutes being installed.
TEST_F(ControlTable, DesignedFontsAreDrawnWithTheirLiberationSubstitutes) {
    EXPECT_EQ(QFontInfo(control(QStringLiteral("Button1"))->font()).family(),
              QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(control(QStringLiteral("Button22"))->font()).family(),
              QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(control(QStringLiteral("Wynik"))->font()).family(),
              QStringLiteral("Liberation Mono"));
}

TEST_F(ControlTable, EditFieldsStartEmptyTakeTextsOfAnyLengthAndOnlyWynikIsReadOnly) {
    for (const char* name : {"Skladnik1", "Skladnik2", "Skladnik3", "Wynik"}) {
        SCOPED_TRACE(name);
        QLineEdit* e = edit(QString::fromLatin1(name));
        EXPECT_TRUE(e->text().isEmpty());
        // Qt's own default limit is 32767 characters, so without raising it the text of 100000
        // below would be cut.
        EXPECT_EQ(e->maxLength(), std::numeric_limits<int>::max());
        // The string_view makes this a comparison of characters, not of pointers.
        EXPECT_EQ(e->isReadOnly(), std::string_view(name) == "Wynik");
    }
    const QString longText(100000, u'7');
    edit(QStringLiteral("Skladnik1"))->setText(longText);
    EXPECT_EQ(edit(QStringLiteral("Skladnik1"))->text().size(), longText.size());
}

TEST_F(ControlTable, SpeedButtonsNeverTakeTheFocusAndNoButtonIsADefaultButton) {
    for (auto* b : form->findChildren<QToolButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(b->autoRaise());
    }
    for (auto* b : form->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
        EXPECT_FALSE(b->text().contains(u'&')) << "no accelerator keys";
    }
}

TEST_F(ControlTable, EveryCaptionFitsItsControl) {
    for (auto* b : form->findChildren<PushButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        const QFontMetrics m(b->font());
        if (b->wordWrap()) {
            // The height of 1000 leaves room for as many lines as wrapping needs, so the result
            // shows the true height. Sixteen pixels of the button's width are kept free of text.
            const QRect text =
                m.boundingRect(QRect(0, 0, b->width() - 16, 1000), Qt::TextWordWrap, b->text());
            // More than one line spacing and less than three brackets a caption of two lines.
            EXPECT_GT(text.height(), m.lineSpacing()) << "two lines";
            EXPECT_LT(text.height(), 3 * m.lineSpacing()) << "two lines";
            EXPECT_LE(text.height(), b->height() - 4);
        } else {
            EXPECT_LE(m.horizontalAdvance(b->text()), b->width() - 4);
        }
    }
    for (auto* l : form->findChildren<QLabel*>()) {
        SCOPED_TRACE(l->objectName().toStdString());
        const QFontMetrics m(l->font());
        // A label that does not wrap is measured without the flag, so a caption too wide for it
        // shows in the width instead of being broken into lines.
        const int flags = l->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect text = m.boundingRect(QRect(0, 0, l->width(), 1000), flags, l->text());
        EXPECT_LE(text.width(), l->width());
        EXPECT_LE(text.height(), l->height());
    }
    for (auto* t : form->findChildren<QToolButton*>())
        EXPECT_LE(QFontMetrics(t->font()).horizontalAdvance(t->text()), t->width() - 4);
}

TEST_F(ControlTable, WrappingLabelsBreakTheirCaptions) {
    for (const char* name : {"Label7", "Label8"}) {
        SCOPED_TRACE(name);
        auto* l = control<QLabel>(QString::fromLatin1(name));
        EXPECT_TRUE(l->wordWrap());
        // On one line the caption would overrun the label, so the wrapping is really needed and
        // not merely switched on.
        EXPECT_GT(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width())
            << "needs more than one line";
    }
}

TEST_F(ControlTable, PanelCaptionsSitCentredBetweenTheirUpperAndLowerButton) {
    const std::pair<const char*, std::pair<const char*, const char*>> panels[] = {
        {"Panel2", {"Button23", "Button24"}}, {"Panel3", {"Button25", "Button26"}}};
    for (const auto& [name, buttons] : panels) {
        SCOPED_TRACE(name);
        auto* panel = dynamic_cast<Panel*>(control(QString::fromLatin1(name)));
        ASSERT_NE(panel, nullptr);
        const QFontMetrics m(panel->font());
        // Works out where a centred caption lies, as a rectangle of the text's size in the middle
        // of the panel's contents. The buttons must be children of the panel for the comparison
        // below, because geometry() counts from the parent's corner. Touching a button's edge is
        // still allowed.
        const QRect caption = QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignCenter,
            QSize(m.horizontalAdvance(panel->caption()), m.height()), panel->contentsRect());
        EXPECT_GE(caption.top(), control(QString::fromLatin1(buttons.first))->geometry().bottom());
        EXPECT_LE(caption.bottom(), control(QString::fromLatin1(buttons.second))->geometry().top());
        EXPECT_EQ(panel->frameShape(), QFrame::Panel);
        EXPECT_EQ(panel->frameShadow(), QFrame::Raised);
        EXPECT_EQ(panel->lineWidth(), 1);
    }
}

TEST_F(ControlTable, OpcjeIsAnEmptyBlueBox) {
    auto* box = control<QGroupBox>(QStringLiteral("GroupBox1"));
    EXPECT_TRUE(box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(Qt::blue));
    // Draws the box into an image, so the colour is checked as painted and not just as set in the
    // palette.
    const QImage image = box->grab().toImage();
    EXPECT_EQ(image.pixelColor(box->width() / 2, box->height() / 2), QColor(Qt::blue));
    // Two pixels from the top lies above the frame line, which a group box draws lower down to
    // make room for its title.
    EXPECT_EQ(image.pixelColor(box->width() - 20, 2), QColor(Qt::blue)) << "above the frame too";
}

TEST_F(ControlTable, ResizingTheWindowMovesAndResizesNoControl) {
    // Taken before the first resize and used for all three sizes, so small shifts cannot add up
    // unnoticed.
    std::map<QString, QRect> before;
    for (const Row& row : designedControls()) before[row.name] = control(row.name)->geometry();
    // One size smaller than designed, one larger, then the designed 688 by 427 again, which also
    // catches a control that moves only on the way back.
    for (const QSize size : {QSize(300, 200), QSize(1200, 900), QSize(688, 427)}) {
        form->resize(size);
        // Lets pending resize events arrive before the positions are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->size(), size);
        for (const auto& [name, geometry] : before)
            EXPECT_EQ(control(name)->geometry(), geometry) << name.toStdString();
    }
}

}  // namespace
}  // namespace kalkulator::testing
