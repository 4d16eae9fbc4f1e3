#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kalkulator::win::testing {

// What a message box showed while it was open.
struct SeenBox {
    std::u16string caption;
    std::u16string text;
    std::vector<std::u16string> buttons;  // captions, left to right
    bool stopIcon = false;
    HWND owner = nullptr;
    // For each watched window: enabled while the box was open.
    std::vector<bool> enabledWhileOpen;
    RECT frame{};     // the box's outer rectangle on the screen
    RECT okButton{};  // its OK button's, on the screen
    RECT screen{};    // the work area of the monitor it is on
    // With BoxWatcher::kCopy: what the clipboard held after Ctrl+C in the box.
    std::u16string copied;
};

// Watches, from a thread of its own, for a message box of the window
// thread; reads it, runs `whileOpen` on that thread (as another program
// would act on the windows while the box is up), then answers OK and waits
// for it to go.
class BoxWatcher {
public:
    // kCopy: types Ctrl+C into the box before answering it (after whileOpen).
    enum Action { kAnswer, kCopy };
    explicit BoxWatcher(DWORD windowThread, std::vector<HWND> watched = {},
                        std::function<void()> whileOpen = {}, Action action = kAnswer);
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    // The box has been seen and closed (or the watch gave up).
    bool finished() const { return finished_; }
    bool seen() const { return seen_; }
    // Valid once finished().
    const SeenBox& box() const { return box_; }

private:
    void watch();

    DWORD thread_;
    std::vector<HWND> watched_;
    std::function<void()> whileOpen_;
    Action action_;
    SeenBox box_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> seen_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace kalkulator::win::testing
