#include "accessible_annotations.h"

#include <oleacc.h>

#include <string>

#include "control_table.h"
#include "wide_text.h"

namespace kalkulator::win {
namespace {

MSAAPROPID kAnnotated[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};

}  // namespace

AccessibleAnnotations::~AccessibleAnnotations() { clear(); }

HRESULT AccessibleAnnotations::annotate(const std::vector<HWND>& controls) {
    if (!services_) {
        const HRESULT created =
            CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IAccPropServices, reinterpret_cast<void**>(&services_));
        if (FAILED(created)) {
            services_ = nullptr;
            return created;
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
    if (!services_) return;
    for (HWND control : annotated_)
        services_->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, kAnnotated,
                                  int(std::size(kAnnotated)));
    annotated_.clear();
    services_->Release();
    services_ = nullptr;
}

}  // namespace kalkulator::win
