// Each button's click reaches the handler of its name, and each handler runs
// the command bound to its button's row of the control table.
#include <QAbstractButton>
#include <span>
#include <string_view>
#include <vector>

#include "control_table.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

// Form1 noting which command each run would have run, instead of running it.
class RecordingForm final : public TForm1 {
public:
    using TForm1::TForm1;
    std::vector<const calc::Command*> ran;

protected:
    void run(const calc::Command& command) override { ran.push_back(&command); }
};

class Handlers : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<RecordingForm>(app().decimalSeparator());
        form->show();
        ASSERT_TRUE(waitForActive(form.get()));
    }
    std::unique_ptr<RecordingForm> form;
};

QString nameOf(std::string_view name) {
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

TEST_F(Handlers, EveryButtonsClickRunsTheCommandOfItsRow) {
    for (const shell::Control& row : shell::controls()) {
        if (!row.command) continue;
        SCOPED_TRACE(std::string(row.name));
        auto* button = form->findChild<QAbstractButton*>(nameOf(row.name));
        ASSERT_NE(button, nullptr);
        form->ran.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(form->ran.size(), 1u) << "one click, one command";
        EXPECT_EQ(form->ran.front(), row.command) << form->ran.front()->button;
    }
}

// The handlers as the window binds them, from its own list: the handler at
// each command's place runs that command, whichever button it is bound to.
TEST_F(Handlers, EachHandlerRunsTheCommandOfItsPlace) {
    const std::span<const TForm1::Handler> handlers = TForm1::handlers();
    ASSERT_EQ(handlers.size(), calc::kCommands.size());
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        SCOPED_TRACE(std::string(calc::kCommands[i].button));
        form->ran.clear();
        (form.get()->*handlers[i])();
        ASSERT_EQ(form->ran.size(), 1u);
        EXPECT_EQ(form->ran.front(), &calc::kCommands[i]) << form->ran.front()->button;
    }
}

}  // namespace
}  // namespace kalkulator::testing
