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

    // `controls` is parallel to shell::controls(). Loads COM (ole32) on
    // first use and initialises it on this thread unless that is done
    // already: loading it costs a start-up tens of milliseconds, so the
    // window annotates its controls only once it has shown itself. S_OK, or
    // the failure of COM or of the annotation service.
    HRESULT annotate(const std::vector<HWND>& controls);
    // Removes every annotation made; done before the controls go.
    void clear();

private:
    HRESULT startServices();

    IAccPropServices* services_ = nullptr;
    bool initialisedCom_ = false;  // by this object, which ends it again
    std::vector<HWND> annotated_;
};

}  // namespace kalkulator::win
