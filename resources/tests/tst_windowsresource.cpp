// The resources of a Windows executable linked with resources/karvelo.rc: the version block
// with its Chinese comment, the icon group and the application manifest, read back through the
// Win32 API.

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00  // Windows 10: the DPI awareness contexts
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The version block of this executable, as GetFileVersionInfo would copy it.
std::vector<std::uint8_t> ownVersionBlock()
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));  // RT_VERSION
    if (found == nullptr) return {};
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<std::uint8_t>(data, data + SizeofResource(nullptr, found));
}

std::wstring versionString(std::vector<std::uint8_t>& block, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"";
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);  // without the NUL
}

struct VersionField {
    const wchar_t* name;
    const wchar_t* value;
};

TEST(WindowsResources, CarryTheVersionStrings)
{
    std::vector<std::uint8_t> block = ownVersionBlock();
    ASSERT_FALSE(block.empty());
    const VersionField fields[] = {
        {L"Comments", L"这是一个免费的绿色小软件。"},         {L"CompanyName", L"Dravin"},
        {L"LegalCopyright", L"Copyright \u00a9 2026 Dravin"}, {L"FileDescription", L"Karvelo"},
        {L"FileVersion", L"" KARVELO_VERSION_TEXT},           {L"ProductName", L"Karvelo"},
        {L"ProductVersion", L"" KARVELO_VERSION_TEXT},
    };
    for (const VersionField& field : fields) {
        SCOPED_TRACE(testing::Message() << "field index " << (&field - fields));
        EXPECT_EQ(versionString(block, field.name), field.value);
    }
}

TEST(WindowsResources, CarryTheFixedFileVersion)
{
    std::vector<std::uint8_t> block = ownVersionBlock();
    ASSERT_FALSE(block.empty());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, KARVELO_VERSION_MAJOR << 16 | KARVELO_VERSION_MINOR);
    EXPECT_EQ(fixed->dwFileVersionLS, KARVELO_VERSION_PATCH << 16);
    EXPECT_EQ(fixed->dwFileType, 1u);  // an application
}

// The group directory as the resource holds it: a header of three words, then 14-byte entries
// whose first byte is the width (0 for 256), in the order of karvelo.ico.
TEST(WindowsResources, CarryTheIconInEverySize)
{
    HRSRC found = FindResourceW(nullptr, L"IDI_ICON1", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(found, nullptr);
    const auto* group = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_GE(SizeofResource(nullptr, found), 6u);
    const unsigned count = group[4] | group[5] << 8;
    ASSERT_EQ(SizeofResource(nullptr, found), 6u + 14u * count);
    std::vector<unsigned> widths;
    for (unsigned k = 0; k < count; ++k) {
        const unsigned width = group[6 + 14 * k];
        widths.push_back(width == 0 ? 256 : width);
    }
    EXPECT_EQ(widths, (std::vector<unsigned>{32, 16, 48, 64, 256}));
}

// The manifest Windows reads at start: language neutral, no elevation, Windows 10 and 11, and
// per-monitor (v2) DPI awareness. The process itself is per-monitor aware: Windows (and Wine)
// applied the manifest's awareness before any code of the program ran.
TEST(WindowsResources, CarryTheManifest)
{
    HRSRC found = FindResourceExW(nullptr, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1),
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));  // RT_MANIFEST
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const std::string manifest(data, SizeofResource(nullptr, found));
    for (const char* part : {R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
                             R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
                             ">PerMonitorV2</dpiAwareness>", ">true/pm</dpiAware>"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), DPI_AWARENESS_PER_MONITOR_AWARE);
}

}  // namespace
