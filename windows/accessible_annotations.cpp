#include "accessible_annotations.h"

#include <oleacc.h>

#include <string>

#include "control_table.h"
#include "wide_text.h"

namespace kalkulator::win {
namespace {

MSAAPROPID kAnnotated[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};

// A function of a loaded DLL as its own type (through the generic function
// pointer, which any function pointer converts to and back).
template <typename Function>
Function procedure(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

AccessibleAnnotations::~AccessibleAnnotations() { clear(); }

HRESULT AccessibleAnnotations::startServices() {
    HMODULE ole = LoadLibraryW(L"ole32.dll");
    if (!ole) return HRESULT_FROM_WIN32(GetLastError());
    const auto initialise = procedure<decltype(&CoInitializeEx)>(ole, "CoInitializeEx");
    const auto create = procedure<decltype(&CoCreateInstance)>(ole, "CoCreateInstance");
    if (!initialise || !create) return E_NOINTERFACE;
    // S_FALSE: this thread had COM already, and this call is to be matched
    // all the same; another apartment model there is left as it is.
    const HRESULT com = initialise(nullptr, COINIT_APARTMENTTHREADED);
    initialisedCom_ = SUCCEEDED(com);
    const HRESULT created = create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, reinterpret_cast<void**>(&services_));
    if (FAILED(created)) services_ = nullptr;
    return created;
}

HRESULT AccessibleAnnotations::annotate(const std::vector<HWND>& controls) {
    if (!services_) {
        const HRESULT started = startServices();
        if (FAILED(started)) {
            clear();
            return started;
        }
    }
    const auto rows = shell::controls();
    for (std::size_t i = 0; i < rows.size() && i < controls.size(); ++i) {
        const shell::Accessible* text = &rows[i].accessible;
        const std::wstring name = wide(text->name);
        HRESULT hr = services_->SetHwndPropStr(controls[i], OBJID_CLIENT, CHILDID_SELF,
                                               PROPID_ACC_NAME, name.c_str());
        if (SUCCEEDED(hr) && !text->description.empty()) {
            const std::wstring description = wide(text->description);
            hr = services_->SetHwndPropStr(controls[i], OBJID_CLIENT, CHILDID_SELF,
                                           PROPID_ACC_DESCRIPTION, description.c_str());
        }
        if (FAILED(hr)) return hr;
        annotated_.push_back(controls[i]);
    }
    return S_OK;
}

void AccessibleAnnotations::clear() {
    if (services_) {
        for (HWND control : annotated_)
            services_->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, kAnnotated,
                                      int(std::size(kAnnotated)));
        annotated_.clear();
        services_->Release();
        services_ = nullptr;
    }
    if (initialisedCom_) {
        // ole32 stays loaded once COM has run on this thread.
        const auto end =
            procedure<decltype(&CoUninitialize)>(GetModuleHandleW(L"ole32.dll"), "CoUninitialize");
        if (end) end();
        initialisedCom_ = false;
    }
}

}  // namespace kalkulator::win
