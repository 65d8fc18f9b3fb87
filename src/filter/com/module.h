// The COM server as a whole: its lock count, its resources and their registration.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <atomic>
#include <string>

#include "filter/com/registry_script.h"

class CQORTarvexModule {
public:
    static CQORTarvexModule& Instance();
    ~CQORTarvexModule();

    // The server stays loaded while the count is above zero. Both return the new count.
    long Lock() { return ++lockCount; }
    long Unlock() { return --lockCount; }
    long GetLockCount() const { return lockCount; }

    // The process's global interface table, with a reference for the caller.
    HRESULT GetGITPtr(IGlobalInterfaceTable** table);

    // The DLL or program that this code is linked into.
    static HMODULE Handle();

    // While set, classes and the type library are registered for the current user rather than for the machine.
    void SetPerUserRegistration(bool forUser) { perUser = forUser; }
    bool IsPerUserRegistration() const { return perUser; }

    // Adds what every registry script may use: MODULE and APPID.
    static HRESULT AddCommonRGSReplacements(ScriptReplacements& replacements);

    // Runs, or undoes, the registry script in the REGISTRY resource of that number.
    HRESULT UpdateRegistryFromResource(int resourceId, bool install, ScriptReplacements replacements = {}) const;

    HRESULT UpdateTypeLibraryRegistration(bool install) const;

private:
    CQORTarvexModule() = default;

    std::atomic<long> lockCount = 0;
    std::atomic<IGlobalInterfaceTable*> interfaceTable = nullptr;
    bool perUser = false;
};

// Keeps the server loaded for as long as it lives.
class ModuleLock {
public:
    ModuleLock() { CQORTarvexModule::Instance().Lock(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    ~ModuleLock() { CQORTarvexModule::Instance().Unlock(); }
};
