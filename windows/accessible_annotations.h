#pragma once

#include <windows.h>

#include <vector>

struct IAccPropServices;

namespace kalkulator::win {

// Gives the controls the Polish accessible names and descriptions of the
// window's accessibility table, through the system's annotation service, so
// that screen readers read them in place of the bare captions. A field named
// by a label carries that label's name.
class AccessibleAnnotations {
public:
    AccessibleAnnotations() = default;
    ~AccessibleAnnotations();
    AccessibleAnnotations(const AccessibleAnnotations&) = delete;
    AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

    // `controls` is parallel to shell::controls(). COM must be initialised on
    // this thread. S_OK, or the failure of the annotation service.
    HRESULT annotate(const std::vector<HWND>& controls);
    // Removes every annotation made; done before the controls go.
    void clear();

private:
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> annotated_;
};

}  // namespace kalkulator::win
