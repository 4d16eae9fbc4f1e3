// Each button's click reaches the handler of its name, and each handler runs
// the command bound to its button's row of the control table.
#include <QAbstractButton>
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

TEST_F(Handlers, EachHandlerRunsTheCommandOfItsName) {
    const std::pair<std::string_view, void (TForm1::*)()> handlers[] = {
        {"Button1", &TForm1::Button1Click},           {"Button2", &TForm1::Button2Click},
        {"Button3", &TForm1::Button3Click},           {"Button4", &TForm1::Button4Click},
        {"Button5", &TForm1::Button5Click},           {"Button6", &TForm1::Button6Click},
        {"Button7", &TForm1::Button7Click},           {"Button8", &TForm1::Button8Click},
        {"Button9", &TForm1::Button9Click},           {"Button10", &TForm1::Button10Click},
        {"Button11", &TForm1::Button11Click},         {"Button12", &TForm1::Button12Click},
        {"Button13", &TForm1::Button13Click},         {"Button14", &TForm1::Button14Click},
        {"Button15", &TForm1::Button15Click},         {"Button16", &TForm1::Button16Click},
        {"Button17", &TForm1::Button17Click},         {"Button18", &TForm1::Button18Click},
        {"Button19", &TForm1::Button19Click},         {"Button20", &TForm1::Button20Click},
        {"Button21", &TForm1::Button21Click},         {"Button22", &TForm1::Button22Click},
        {"Button23", &TForm1::Button23Click},         {"Button24", &TForm1::Button24Click},
        {"Button25", &TForm1::Button25Click},         {"Button26", &TForm1::Button26Click},
        {"SpeedButton1", &TForm1::SpeedButton1Click}, {"SpeedButton2", &TForm1::SpeedButton2Click},
        {"SpeedButton3", &TForm1::SpeedButton3Click}, {"SpeedButton4", &TForm1::SpeedButton4Click},
        {"SpeedButton5", &TForm1::SpeedButton5Click}, {"SpeedButton6", &TForm1::SpeedButton6Click},
        {"SpeedButton7", &TForm1::SpeedButton7Click}, {"SpeedButton8", &TForm1::SpeedButton8Click},
        {"SpeedButton9", &TForm1::SpeedButton9Click},
    };
    for (const auto& [button, handler] : handlers) {
        SCOPED_TRACE(std::string(button));
        form->ran.clear();
        (form.get()->*handler)();
        ASSERT_EQ(form->ran.size(), 1u);
        EXPECT_EQ(form->ran.front()->button, button);
    }
}

}  // namespace
}  // namespace kalkulator::testing
