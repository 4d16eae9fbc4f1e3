// The Polish accessible names and descriptions of the accessibility table
// reach Windows' accessibility interface (MSAA), as a screen reader asks
// for them.
#include <oleacc.h>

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

class Accessibility : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Wine's oleacc has the annotation service's interface but stores
        // nothing (E_NOTIMPL): there the names cannot reach a reader.
        const HRESULT annotated = form->accessibleAnnotations();
        if (annotated == E_NOTIMPL)
            GTEST_SKIP() << "this system's accessibility annotation service is a stub";
        ASSERT_EQ(annotated, S_OK);
    }
};

TEST_F(Accessibility, EveryControlHasItsPolishNameAndDescription) {
    for (const shell::Control& row : shell::controls()) {
        SCOPED_TRACE(row.name);
        const shell::Accessible& t = row.accessible;
        const Accessible a(control(row.name));
        ASSERT_NE(a.object, nullptr);
        EXPECT_EQ(narrow(a.read(&IAccessible::get_accName)), narrow(t.name));
        EXPECT_EQ(narrow(a.read(&IAccessible::get_accDescription)), narrow(t.description));
    }
}

TEST_F(Accessibility, AFieldIsNamedAsTheLabelThatNamesIt) {
    for (const shell::Control& row : shell::controls()) {
        if (row.accessible.buddy.empty()) continue;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(narrow(Accessible(control(row.accessible.buddy)).read(&IAccessible::get_accName)),
                  narrow(Accessible(control(row.name)).read(&IAccessible::get_accName)));
    }
}

}  // namespace
}  // namespace kalkulator::win::testing
