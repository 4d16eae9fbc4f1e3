// Each result written to Wynik reaches assistive technology as a text event
// on Wynik carrying the new text, also when it equals the text before, and
// as a notification shown with the result, which a screen reader speaks
// wherever its focus is.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>

#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

struct Heard {
    QObject* object;
    QString inserted;  // a text event's new text; a notification's description when shown
    bool notification = false;
};

std::vector<Heard>* heard = nullptr;

void listen(QAccessibleEvent* event) {
    if (!heard) return;
    if (event->type() == QAccessible::TextUpdated)
        heard->push_back(
            {event->object(), static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted()});
    else if (event->type() == QAccessible::TextInserted)
        heard->push_back(
            {event->object(), static_cast<QAccessibleTextInsertEvent*>(event)->textInserted()});
    else if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (iface && iface->role() == QAccessible::Notification)
            heard->push_back({event->object(), iface->text(QAccessible::Description), true});
    }
}

class ResultAnnouncement : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        heard = &events;
        QAccessible::installUpdateHandler(listen);
        // As when a screen reader is running: Qt reports nothing before the
        // platform says so, and only its private interface can say it.
        platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform, nullptr);
        platform->setActive(true);
        ASSERT_TRUE(QAccessible::isActive());
    }
    void TearDown() override {
        if (platform) platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        heard = nullptr;
        WindowTest::TearDown();
    }

    // What Wynik's text events carried since the last call.
    QStringList announced() {
        QStringList texts;
        for (const Heard& h : events)
            if (h.object == edit(QStringLiteral("Wynik"))) texts.push_back(h.inserted);
        return texts;
    }

    // What the notifications shown since the last call said; then forgets
    // every event.
    QStringList notified() {
        QStringList texts;
        for (const Heard& h : events)
            if (h.notification) texts.push_back(h.inserted);
        events.clear();
        return texts;
    }

    std::vector<Heard> events;
    QPlatformAccessibility* platform = nullptr;
};

TEST_F(ResultAnnouncement, EveryClickThatWritesAResultIsAnnouncedOnce) {
    struct Step {
        const char* button;
        QString operand1, operand2;
        QString result;
    };
    // In order, on one window: a first result, a different one, the same
    // text from another command, the same command again, verdicts.
    const Step steps[] = {
        {"Button1", QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("4")},
        {"Button3", QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0")},
        {"Button2", QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0")},
        {"Button2", QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0")},
        {"SpeedButton1", QStringLiteral("4"), {}, QStringLiteral("Tak")},
        {"SpeedButton2", QStringLiteral("4"), {}, QStringLiteral("Nie")},
        {"SpeedButton3", QStringLiteral("5"), {}, QStringLiteral("Nie")},
        {"Button5", QStringLiteral("1"), {}, QStringLiteral("1024 GB")},
    };
    notified();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " -> " + s.result.toStdString());
        setOperands(s.operand1, s.operand2);
        clickThroughWindow(QString::fromLatin1(s.button));
        ASSERT_EQ(wynik(), s.result);
        EXPECT_EQ(announced(), QStringList{s.result});
        // Spoken wherever the focus is: a notification, the last child
        // of the window, that says the result.
        EXPECT_EQ(notified(), QStringList{s.result});
    }
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QAccessibleInterface* last = window->child(window->childCount() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->role(), QAccessible::Notification);
    EXPECT_EQ(last->text(QAccessible::Name), QStringLiteral("Wynik"));
    EXPECT_EQ(window->indexOfChild(last), window->childCount() - 1);
    EXPECT_EQ(last->parent()->object(), form.get());
}

TEST_F(ResultAnnouncement, TypingInTheOperandsAnnouncesNoResult) {
    notified();
    control(QStringLiteral("Skladnik1"))->setFocus();
    QTest::keyClicks(control(QStringLiteral("Skladnik1")), QStringLiteral("12"));
    EXPECT_EQ(announced(), QStringList{});
    EXPECT_EQ(notified(), QStringList{});
}

}  // namespace
}  // namespace kalkulator::testing
