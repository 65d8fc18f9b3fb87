// An open registry key, and the redirection of class registration to the current user.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() { Close(); }

    LSTATUS Open(HKEY parent, const std::wstring& path, REGSAM access) {
        Close();
        return RegOpenKeyExW(parent, path.c_str(), 0, access, &key);
    }

    // Opens the key with every right that the user has, and creates it when it is missing. Reading and writing would
    // not do: RegDeleteTree asks for DELETE on the parent.
    LSTATUS Create(HKEY parent, const std::wstring& path) {
        Close();
        return RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, MAXIMUM_ALLOWED, nullptr, &key, nullptr);
    }

    void Close() {
        if (key) RegCloseKey(std::exchange(key, nullptr));
    }

    HKEY Get() const { return key; }

private:
    HKEY key = nullptr;
};

// While it lives, HKEY_CLASSES_ROOT stands for the user's own classes in the whole process. That is the only way to
// steer the filter mapper, which knows nothing of per-user registration.
class UserClassesRedirection {
public:
    // Does nothing unless enabled.
    explicit UserClassesRedirection(bool enabled) {
        if (!enabled) return;
        status = userClasses.Create(HKEY_CURRENT_USER, L"Software\\Classes");
        if (status == ERROR_SUCCESS) status = RegOverridePredefKey(HKEY_CLASSES_ROOT, userClasses.Get());
    }
    ~UserClassesRedirection() {
        if (userClasses.Get()) RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    }

    HRESULT Result() const { return HRESULT_FROM_WIN32(status); }

private:
    RegistryKey userClasses;
    LSTATUS status = ERROR_SUCCESS;
};
