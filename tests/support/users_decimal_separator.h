#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace test_support {

// The user's own decimal separator in the regional settings (what the
// control panel writes), saved when made and put back when it goes: removed
// again when there was none, so that the locale's own holds once more.
class UsersDecimalSeparator {
public:
    UsersDecimalSeparator() {
        wchar_t buffer[16];
        DWORD size = sizeof buffer;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_SZ, nullptr, buffer, &size) ==
            ERROR_SUCCESS)
            saved_ = buffer;
    }
    ~UsersDecimalSeparator() {
        if (saved_) {
            SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_->c_str());
        } else if (HKEY key; RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key) ==
                             ERROR_SUCCESS) {
            RegDeleteValueW(key, kValue);
            RegCloseKey(key);
        }
    }
    UsersDecimalSeparator(const UsersDecimalSeparator&) = delete;
    UsersDecimalSeparator& operator=(const UsersDecimalSeparator&) = delete;

    // Sets it as the control panel does; false when Windows refuses.
    bool set(const wchar_t* separator) {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator) != FALSE;
    }

private:
    static constexpr const wchar_t* kKey = L"Control Panel\\International";
    static constexpr const wchar_t* kValue = L"sDecimal";
    std::optional<std::wstring> saved_;
};

}  // namespace test_support
