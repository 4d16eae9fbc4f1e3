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
        annotated = form->accessibleAnnotations();
    }
    HRESULT annotated = E_PENDING;
};

// Where the annotation service works (Windows), every control reads as the
// accessibility table says.

TEST_F(Accessibility, EveryControlHasItsPolishNameAndDescription) {
    // Wine's oleacc has the annotation service's interface but stores
    // nothing: there the table's texts cannot reach a reader.
    if (annotated == E_NOTIMPL)
        GTEST_SKIP() << "this system's accessibility annotation service is a stub";
    ASSERT_EQ(annotated, S_OK);
    for (const shell::Control& row : shell::controls()) {
        SCOPED_TRACE(row.name);
        const shell::Accessible& t = row.accessible;
        const Accessible a(control(row.name));
        ASSERT_NE(a.object, nullptr);
        EXPECT_EQ(narrow(a.read(&IAccessible::get_accName)), narrow(t.name));
        EXPECT_EQ(narrow(a.read(&IAccessible::get_accDescription)), narrow(t.description));
    }
}

// A field carries the name of the label that names it: annotated with the
// same name where the service works, and in any case found by the rule
// Windows' accessibility names an unannotated field by, the label stacked
// right before it.
TEST_F(Accessibility, AFieldIsNamedByTheLabelThatNamesIt) {
    for (const shell::Control& row : shell::controls()) {
        if (row.accessible.buddy.empty()) continue;
        SCOPED_TRACE(row.name);
        const std::u16string fieldName =
            Accessible(control(row.accessible.buddy)).read(&IAccessible::get_accName);
        if (annotated == S_OK) {
            EXPECT_EQ(narrow(fieldName), narrow(row.accessible.name));
        } else {
            EXPECT_EQ(narrow(fieldName), narrow(row.caption));
        }
        EXPECT_EQ(GetWindow(control(row.accessible.buddy), GW_HWNDPREV), control(row.name));
    }
}

}  // namespace
}  // namespace kalkulator::win::testing
