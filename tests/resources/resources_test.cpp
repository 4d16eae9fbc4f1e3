// The resources a Windows program of ours carries: the icon in every size, the
// version information and the manifest, read back from the file itself. By
// default the file is this test program, which links the same resources;
// KALKULATOR_MODULE names another one (Kalkulator.exe). The manifest's
// effects (per-monitor dpi awareness, common controls 6) are checked on this
// process itself.
#include <gtest/gtest.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Windows' headers need windows.h first.
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

#include "utf16.h"

namespace {

std::wstring modulePath() {
    if (const char* named = std::getenv("KALKULATOR_MODULE")) {
        std::u16string path;
        if (calc::fromUtf8(named, path)) return std::wstring(path.begin(), path.end());
    }
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return std::wstring(buffer, n);
}

std::string narrow(const std::wstring& text) {
    return calc::toUtf8(std::u16string(text.begin(), text.end()));
}

// The module's resources, loaded as data only.
class ModuleResources : public testing::Test {
protected:
    void SetUp() override {
        path_ = modulePath();
        module_ = LoadLibraryExW(path_.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << narrow(path_);
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
    }

    // The bytes of one resource; empty when it is missing.
    std::vector<unsigned char> resource(const wchar_t* name, const wchar_t* type) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) return {};
        const auto* data =
            static_cast<const unsigned char*>(LockResource(LoadResource(module_, found)));
        return {data, data + SizeofResource(module_, found)};
    }

    std::wstring path_;
    HMODULE module_ = nullptr;
};

TEST_F(ModuleResources, MainIconHoldsEverySize) {
    std::vector<unsigned char> group =
        resource(L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_FALSE(group.empty()) << "no icon group MAINICON in " << narrow(path_);
    for (const int size : {16, 24, 32, 48, 256}) {
        SCOPED_TRACE(testing::Message() << size << " pixels");
        const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0);
        const std::vector<unsigned char> icon = resource(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
        ASSERT_GE(icon.size(), 40u);
        static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (std::memcmp(icon.data(), kPng, sizeof kPng) == 0) {
            // A PNG entry: the width and height in its header, big-endian.
            const auto be32 = [&](std::size_t at) {
                return icon[at] << 24 | icon[at + 1] << 16 | icon[at + 2] << 8 | icon[at + 3];
            };
            EXPECT_EQ(be32(16), size);
            EXPECT_EQ(be32(20), size);
        } else {
            BITMAPINFOHEADER header;
            std::memcpy(&header, icon.data(), sizeof header);
            EXPECT_EQ(header.biWidth, size);
            EXPECT_EQ(header.biHeight, 2 * size);  // the picture and its mask
            EXPECT_EQ(header.biBitCount, 32);
        }
        // Windows itself makes an icon of that size from it.
        HICON handle = CreateIconFromResourceEx(const_cast<unsigned char*>(icon.data()),
                                                static_cast<DWORD>(icon.size()), TRUE, 0x00030000,
                                                size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(handle, nullptr);
        ICONINFO info;
        ASSERT_TRUE(GetIconInfo(handle, &info));
        BITMAP bitmap;
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(handle);
    }
}

std::wstring versionString(const std::vector<unsigned char>& info, const wchar_t* name) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041504B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

TEST_F(ModuleResources, VersionInformationNamesTheProject) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version information in " << narrow(path_);
    std::vector<unsigned char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS,
              DWORD{KALKULATOR_EXPECTED_MAJOR} << 16 | DWORD{KALKULATOR_EXPECTED_MINOR});
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{KALKULATOR_EXPECTED_PATCH} << 16);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});

    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } strings[] = {
        {L"ProductName", L"Kalkulator"},
        {L"FileVersion", KALKULATOR_EXPECTED_VERSION},
        {L"ProductVersion", KALKULATOR_EXPECTED_VERSION},
        {L"CompanyName", L"Twórcy Kalkulatora"},
        {L"OriginalFilename", L"Kalkulator.exe"},
    };
    for (const auto& s : strings)
        EXPECT_EQ(narrow(versionString(info, s.name)), narrow(s.value)) << narrow(s.name);
}

// A named CALLBACK function: on 32-bit Windows a lambda converts only to a
// cdecl pointer, not to the stdcall one the API calls.
BOOL CALLBACK countResource(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

TEST_F(ModuleResources, OneManifestAskingForDpiAwarenessAndCommonControls6) {
    int manifests = 0;
    EnumResourceNamesW(module_, MAKEINTRESOURCEW(24), countResource,
                       reinterpret_cast<LONG_PTR>(&manifests));
    EXPECT_EQ(manifests, 1) << "a second manifest would be ignored or override ours";

    const std::vector<unsigned char> bytes = resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_FALSE(bytes.empty());
    const std::string manifest(bytes.begin(), bytes.end());
    for (const char* needle :
         {"PerMonitorV2", "true/pm",
          "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"", "level=\"asInvoker\"",
          "name=\"Kalkulator\" version=\"" KALKULATOR_EXPECTED_VERSION_NARROW ".0\""})
        EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
}

// What the manifest does to the process that carries it. The dpi settings
// are read as Windows reads them from the process's activation context (Wine
// reports every thread as per-monitor aware, so the awareness itself could
// not tell).
TEST(OwnManifest, AsksForPerMonitorDpiAwareness) {
    const struct {
        const wchar_t* schema;
        const wchar_t* setting;
        const wchar_t* value;
    } cases[] = {
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
    };
    for (const auto& c : cases) {
        wchar_t buffer[64] = {};
        SIZE_T written = 0;
        EXPECT_TRUE(QueryActCtxSettingsW(0, nullptr, c.schema, c.setting, buffer, std::size(buffer),
                                         &written))
            << narrow(c.setting);
        EXPECT_EQ(narrow(buffer), narrow(c.value));
    }
}

// The dependency redirects comctl32.dll to the side-by-side common controls
// 6 (DllGetVersion cannot tell: Wine's copy answers 5.81 in both places).
TEST(OwnManifest, LoadsCommonControls6) {
    ACTCTX_SECTION_KEYED_DATA redirection = {};
    redirection.cbSize = sizeof redirection;
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &redirection));
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    wchar_t buffer[MAX_PATH];
    std::wstring loaded(buffer, GetModuleFileNameW(comctl, buffer, MAX_PATH));
    FreeLibrary(comctl);
    for (wchar_t& c : loaded) c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_NE(loaded.find(L"\\winsxs\\"), std::wstring::npos) << narrow(loaded);
    EXPECT_NE(loaded.find(L"common-controls_6595b64144ccf1df_6."), std::wstring::npos)
        << narrow(loaded);
}

}  // namespace
