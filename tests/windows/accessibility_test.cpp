// The Polish accessible names and descriptions of the accessibility table
// reach Windows' accessibility interface (MSAA), as a screen reader asks
// for them.
#include <oleacc.h>

#include "accessible_text.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

struct Accessible {
    IAccessible* object = nullptr;
    explicit Accessible(HWND w) {
        AccessibleObjectFromWindow(w, OBJID_CLIENT, IID_IAccessible,
                                   reinterpret_cast<void**>(&object));
    }
    ~Accessible() {
        if (object) object->Release();
    }
    std::u16string read(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        if (FAILED((object->*get)(self, &text)) || !text) return u"";
        std::u16string result(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
        SysFreeString(text);
        return result;
    }
};

using Accessibility = WindowTest;

TEST_F(Accessibility, EveryControlHasItsPolishNameAndDescription) {
    for (const accessible::Text& t : accessible::texts()) {
        SCOPED_TRACE(t.control);
        const Accessible a(control(t.control));
        ASSERT_NE(a.object, nullptr);
        EXPECT_EQ(narrow(a.read(&IAccessible::get_accName)), narrow(t.name));
        EXPECT_EQ(narrow(a.read(&IAccessible::get_accDescription)), narrow(t.description));
    }
}

TEST_F(Accessibility, AFieldIsNamedAsTheLabelThatNamesIt) {
    for (const accessible::Text& t : accessible::texts()) {
        if (t.buddy.empty()) continue;
        SCOPED_TRACE(t.control);
        EXPECT_EQ(narrow(Accessible(control(t.buddy)).read(&IAccessible::get_accName)),
                  narrow(Accessible(control(t.control)).read(&IAccessible::get_accName)));
    }
}

}  // namespace
}  // namespace kalkulator::win::testing
