/*
 * Runs small registration scripts against a scratch key under HKEY_CURRENT_USER and reads the
 * registry back. Run wraps the entries in the root and scratch key and supplies the replacements;
 * the same script installs or uninstalls depending on a flag.
 */
#include "filter/com/registry_script.h"

#include <gtest/gtest.h>

#include "filter/com/registry_key.h"
#include "tests/filter/support/registry.h"

namespace {

class RegistryScript : public testing::Test {
protected:
    // Runs after failed assertions too, so no keys leak into the next test.
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"TarvexScriptTest"); }

    static HRESULT Run(const std::wstring& entries, bool install) {
        return RunRegistryScript(L"HKCU { NoRemove TarvexScriptTest { " + entries + L" } }", install,
                                 {{L"ID", L"{0A}"}, {L"PATH", L"C:\\it's } %ID% x"}, {L"EMPTY", L""}});
    }

    static std::optional<std::wstring> Text(const std::wstring& key, const wchar_t* value = nullptr) {
        return RegistryText(HKEY_CURRENT_USER, L"TarvexScriptTest\\" + key, value);
    }

    static bool Exists(const std::wstring& key) {
        return RegistryKeyExists(HKEY_CURRENT_USER, L"TarvexScriptTest\\" + key);
    }
};

TEST_F(RegistryScript, WritesAndRemovesKeysByTheirFlags) {
    const std::wstring script = LR"(
        ForceRemove %ID% = s 'Two ''words''' {
            Server = s '%PATH%' { val Model = s 'Both' }
        }
        Own = s '' { Child }
        Shared { val Ours = s x })";
    // Plants keys the script does not mention, to tell replaced keys from shared ones.
    ASSERT_EQ(Run(L"%ID% { Stale } Shared { Theirs }", true), S_OK);

    ASSERT_EQ(Run(script, true), S_OK);
    EXPECT_EQ(Text(L"{0A}"), L"Two 'words'");
    EXPECT_EQ(Text(L"{0A}\\Server"), L"C:\\it's } %ID% x") << "a replacement is never parsed";
    EXPECT_EQ(Text(L"{0A}\\Server", L"Model"), L"Both");
    // ForceRemove deletes the old key before writing it anew.
    EXPECT_FALSE(Exists(L"{0A}\\Stale"));
    EXPECT_TRUE(Exists(L"Own\\Child"));

    // Uninstalling must take this later addition along with its ForceRemove parent.
    ASSERT_EQ(Run(L"%ID% { Added }", true), S_OK);
    EXPECT_EQ(Run(script, false), S_OK);
    EXPECT_FALSE(Exists(L"{0A}"));
    EXPECT_FALSE(Exists(L"Own"));
    // Shared survives because a foreign subkey is still in it, while Own, emptied of its child, is
    // removed.
    EXPECT_TRUE(Exists(L"Shared\\Theirs"));
    EXPECT_EQ(Text(L"Shared", L"Ours"), std::nullopt);
    EXPECT_EQ(Run(script, false), S_OK) << "what is gone already is no failure";
}

TEST_F(RegistryScript, AMalformedScriptTouchesNothing) {
    for (const wchar_t* entries : {L"A {", L"A = d 1", L"A = s 'open", L"%UNKNOWN%", L"%ID", L"val A",
                                   L"ForceRemove %EMPTY%", L"} } HKLM { A {"}) {
        // Good comes first in each script, so its absence shows that the whole text is parsed
        // before anything is written. In the last entry the braces balance once wrapped; a second
        // root is what gets it refused.
        EXPECT_EQ(Run(std::wstring(L"Good ") + entries, true), DISP_E_EXCEPTION) << entries;
        EXPECT_FALSE(Exists(L"Good"));
    }
}

}  // namespace
