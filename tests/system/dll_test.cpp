// The DLL as the system sees it: its imports and exports, its type library, and its registration.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "filter/com/class_ids.h"
#include "foundation/system/text.h"
#include "sim/simulator.h"
#include "tests/filter/support/com_apartment.h"
#include "tests/filter/support/registry.h"
#include "tests/support/row_trace.h"
#include "tests/system/server.h"

namespace {

using Indices = std::set<uint32_t>;

// A loaded module's handle is the address it is mapped at, so a relative address from its headers
// becomes a pointer by plain addition. The caller picks `Record`; nothing checks that such a
// record lies there.
template <class Record>
const Record* AtAddress(HMODULE module, DWORD relativeAddress) {
    return reinterpret_cast<const Record*>(reinterpret_cast<const char*>(module) + relativeAddress);
}

// The DOS header at address 0 leads through `e_lfanew` to the NT headers, whose data directory
// gives the table's relative address. An entry that the module lacks has address 0 and would yield
// the module's own start, not null, so ask only for tables that it has.
template <class Record>
const Record* Directory(HMODULE module, int entry) {
    const auto* headers = AtAddress<IMAGE_NT_HEADERS>(module, AtAddress<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    return AtAddress<Record>(module, headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
}

std::wstring PathOf(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the number of characters written without the terminator, so the resize cuts
    // the buffer to the path itself; a failure returns 0 and leaves an empty string.
    path.resize(GetModuleFileNameW(module, path.data(), MAX_PATH));
    return path;
}

TEST(Dll, ImportsOnlySystemLibrariesAndExportsFiveFunctions) {
    const Server server;
    const HMODULE module = server.Module();
    const std::set<std::string> system{"advapi32.dll", "cfgmgr32.dll", "comctl32.dll", "gdi32.dll",  "kernel32.dll",
                                       "msvcrt.dll",   "ole32.dll",    "oleaut32.dll", "quartz.dll", "setupapi.dll",
                                       "user32.dll",   "winmm.dll",    "ws2_32.dll"};
    // The import table carries no count: a descriptor whose `Name` is 0 ends it. Delay-loaded
    // libraries are listed in another directory and are not seen here.
    for (auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name;
         ++import) {
        std::string name = AtAddress<char>(module, import->Name);
        // Import names keep the case that the linker wrote, while the set holds lower case only.
        EXPECT_TRUE(system.contains(QORLowerInPlace(name))) << name;
    }

    const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::set<std::string> names;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        // Two steps: `AddressOfNames` is the relative address of an array, and each element is in
        // turn the relative address of a name.
        names.insert(AtAddress<char>(module, AtAddress<DWORD>(module, exports->AddressOfNames)[i]));
    }
    // Comparing whole sets fails on an extra export as well as on a missing one.
    EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllInstall", "DllRegisterServer",
                                            "DllUnregisterServer"}));
}

TEST(Dll, TypeLibraryDescribesTheClassesAndKeepsTheSlotOrder) {
    const Server server;
    ComPtr<ITypeLib> library;
    // REGKIND_NONE loads the library from the DLL's resources without registering it, so this test
    // leaves the registry alone.
    ASSERT_EQ(LoadTypeLibEx(PathOf(server.Module()).c_str(), REGKIND_NONE, library.Put()), S_OK);
    ComPtr<ITypeInfo> type;
    // Reads through `type` by reference, so it names members of whichever type was fetched last;
    // MEMBERID_NIL asks for the name of the type itself.
    const auto nameOf = [&](MEMBERID member) {
        BSTR text = nullptr;
        type->GetDocumentation(member, &text, nullptr, nullptr, nullptr);
        // The caller owns the BSTR, so it is copied before it is freed; where no name comes back
        // the result is empty and the comparison fails.
        const std::wstring name = text ? text : L"";
        SysFreeString(text);
        return name;
    };

    for (const auto& [index, name] : {std::pair{0x00, L"TarvexFilter00"},
                                      {0x23, L"TarvexFilter23"},
                                      {0x77, L"TarvexFilter77"},
                                      {0x80, L"PPRenderFilter"},
                                      {0x81, L"QZQualityPP"}}) {
        ROW_TRACE(index, name);
        ASSERT_EQ(library->GetTypeInfoOfGuid(MakeFilterClassId(index), type.Put()), S_OK);
        EXPECT_EQ(nameOf(MEMBERID_NIL), name);
    }
    EXPECT_EQ(library->GetTypeInfoOfGuid(IID_IQORTarvex, type.Put()), TYPE_E_ELEMENTNOTFOUND);

    ASSERT_EQ(library->GetTypeInfoOfGuid(IID_IQORRenderFilter, type.Put()), S_OK);
    // Slots count from the start of the vtable, where IUnknown's three methods come first, while
    // GetFuncDesc counts from the interface's own first method: slot 3 is function 0 and slot 13
    // is function 10.
    for (const auto& [slot, name] : {std::pair{3, L"GetBoardNumber"},
                                     {13, L"GetSimultaneousCapturePlayback"},
                                     {24, L"GetBoardReserved"},
                                     {32, L"SetVidKeyMode"},
                                     {40, L"GetClosedCaptionTypes"}}) {
        ROW_TRACE(slot, name);
        FUNCDESC* function = nullptr;
        ASSERT_EQ(type->GetFuncDesc(slot - 3, &function), S_OK);
        // `oVft` is an offset in bytes, with four to a pointer: slot 13 lies at 52.
        EXPECT_EQ(function->oVft, 4 * slot);
        EXPECT_EQ(nameOf(function->memid), name);
        // The description belongs to the type info and must be handed back to it, after the last
        // use of `memid`.
        type->ReleaseFuncDesc(function);
    }
}

class Registration : public testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, so no registration reaches the next test.
    // The body runs before the members are destroyed, so COM is still up for it.
    ~Registration() override { Server().Unregister(); }

    static std::wstring ClassKey(uint32_t index) { return L"CLSID\\" + FormatGuidText(MakeFilterClassId(index)); }
    // Relative, so that it serves under HKEY_CLASSES_ROOT and, behind `Software\Classes\`, under
    // either hive.
    static std::wstring LibraryKey() { return L"TypeLib\\" + FormatGuidText(LIBID_QORTarvexLib) + L"\\1.0"; }

    // The filter classes that have a key under that one.
    static Indices ClassesUnder(HKEY root, const std::wstring& parent) {
        Indices found;
        // Only indices below 0x80 are tried, so the classes 0x80 and 0x81 of the type library
        // never show up in the result.
        for (uint32_t index = 0; index < 0x80; ++index) {
            if (RegistryKeyExists(root, parent + L"\\" + FormatGuidText(MakeFilterClassId(index)))) found.insert(index);
        }
        return found;
    }
    // Reads the machine's hive itself, because HKEY_CLASSES_ROOT merges in the user's classes and
    // could not tell the two apart.
    static Indices MachineClasses() { return ClassesUnder(HKEY_LOCAL_MACHINE, L"Software\\Classes\\CLSID"); }

    // The names of our filters that the system lists in a category.
    static std::set<std::wstring> Listed(const GUID& category) {
        std::set<std::wstring> names;
        ComPtr<IEnumMoniker> monikers;
        CreateInstance<ICreateDevEnum>(CLSID_SystemDeviceEnum)->CreateClassEnumerator(category, monikers.Put(), 0);
        // For an empty category CreateClassEnumerator succeeds with S_FALSE and gives no
        // enumerator, hence the test of `monikers` before its use.
        for (ComPtr<IMoniker> moniker; monikers && monikers->Next(1, moniker.Put(), nullptr) == S_OK;) {
            if (const std::wstring name = FriendlyName(*moniker); name.starts_with(L"QOR Tarvex ")) names.insert(name);
        }
        return names;
    }

    static std::wstring FriendlyName(IMoniker& moniker) {
        ComPtr<IPropertyBag> properties;
        moniker.BindToStorage(nullptr, nullptr, IID_IPropertyBag, properties.PutVoid());
        VARIANT value{};
        // The string is copied before VariantClear frees it. A filter without a readable name
        // yields an empty one, which the callers' prefix check passes over.
        const std::wstring name = properties->Read(L"FriendlyName", &value, nullptr) == S_OK ? value.bstrVal : L"";
        VariantClear(&value);
        return name;
    }

    // How many of our filters the mapper offers for an input type, at that merit or above.
    static int OfferedFor(const GUID& major, const GUID& subtype, DWORD merit) {
        // The mapper takes types as pairs of major type and subtype, so these two GUIDs count as
        // one type in the call below.
        const GUID types[] = {major, subtype};
        ComPtr<IEnumMoniker> monikers;
        CreateInstance<IFilterMapper2>(CLSID_FilterMapper2)
            ->EnumMatchingFilters(monikers.Put(), 0, FALSE, merit, TRUE, 1, types, nullptr, nullptr, FALSE, FALSE, 0,
                                  nullptr, nullptr, nullptr);
        std::set<std::wstring> names;
        for (ComPtr<IMoniker> moniker; monikers && monikers->Next(1, moniker.Put(), nullptr) == S_OK;) {
            if (const std::wstring name = FriendlyName(*moniker); name.starts_with(L"QOR Tarvex ")) names.insert(name);
        }
        // Counts distinct names, so filters that shared a name would count once.
        return static_cast<int>(names.size());
    }

    // Built before a test's body and destroyed after it, so it outlasts the COM pointers that the
    // body holds.
    ComApartment apartment;
};

TEST_F(Registration, FollowsTheInstalledBoards) {
    {
        // The first board contributes no class here. The second, board 1, has four channels, and a
        // class index holds the board in its high digit and the channel in its low one: 1:3 is
        // 0x13.
        const sim::Machine machine({0x10244800, 0x10565400});
        const Server server;
        ASSERT_EQ(server.Register(), S_OK);
        EXPECT_EQ(MachineClasses(), (Indices{0x10, 0x11, 0x12, 0x13}));

        std::set<std::wstring> names;
        for (const uint32_t index : MachineClasses())
            names.insert(RegistryText(HKEY_CLASSES_ROOT, ClassKey(index)).value());
        // The names differ only in their last digit, so the greatest in sort order is that of
        // channel 3.
        EXPECT_EQ(*names.rbegin(), L"QOR Tarvex Model10565400 - 1:3");
        EXPECT_EQ(Listed(CLSID_LegacyAmFilterCategory), names);
        EXPECT_EQ(Listed(CLSID_TransmitCategory), names);
        EXPECT_EQ(OfferedFor(MEDIATYPE_AUXLine21Data, MEDIASUBTYPE_Line21_BytePair, 0x200000), 4);
        EXPECT_EQ(OfferedFor(MEDIATYPE_Video, MEDIASUBTYPE_UYVY, 0x200000), 4);
        // Offered at 0x200000 but not at one more: together the two checks pin the filters' merit
        // to exactly 0x200000.
        EXPECT_EQ(OfferedFor(MEDIATYPE_Video, MEDIASUBTYPE_UYVY, 0x200001), 0);

        const std::wstring key = ClassKey(0x12);
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, key + L"\\InprocServer32"), PathOf(server.Module()));
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, key + L"\\InprocServer32", L"ThreadingModel"), L"Both");
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, key + L"\\TypeLib"), FormatGuidText(LIBID_QORTarvexLib));
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, key + L"\\Version"), L"1.0");
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, LibraryKey()));

        ComPtr<IBaseFilter> filter;
        EXPECT_EQ(server.Create(0x13, filter), S_OK);
        // One index past the last channel of board 1, and the first channel of a board 2 that is
        // not there.
        for (const uint32_t absent : {0x14, 0x20}) {
            ROW_TRACE(absent);
            EXPECT_EQ(server.Create(absent, filter), REGDB_E_CLASSNOTREG);
        }
        EXPECT_EQ(server.Create(0x08, filter), CLASS_E_CLASSNOTAVAILABLE);
    }
    // The simulated boards went with the block above, but its registration was not undone.
    // Registering without a board has to fail and still clear the four old classes.
    const Server server;
    EXPECT_EQ(server.Register(), VFW_E_NOT_FOUND);
    EXPECT_EQ(MachineClasses(), Indices{});
    EXPECT_TRUE(Listed(CLSID_LegacyAmFilterCategory).empty());
    EXPECT_TRUE(Listed(CLSID_TransmitCategory).empty());

    EXPECT_EQ(server.Unregister(), S_OK);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, LibraryKey()));
    EXPECT_EQ(server.Unregister(), S_OK) << "there is nothing left to remove";
}

TEST_F(Registration, AFailedInstallationLeavesNothingBehind) {
    const sim::Machine machine({0x10756600, 0x10244800});
    const Server server;
    // A key left over from elsewhere: 0x77 is within the range that MachineClasses scans, so the
    // empty set expected below covers its removal too.
    RegistryKey().Create(HKEY_CLASSES_ROOT, ClassKey(0x77));
    EXPECT_EQ(server.Install(TRUE, nullptr), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(MachineClasses(), Indices{});
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, LibraryKey()));
}

TEST_F(Registration, PerUserWritesNothingForTheMachine) {
    const sim::Machine machine({0x10565400});
    const Server server;
    const Indices channels{0, 1, 2, 3};
    const std::wstring classes = L"Software\\Classes\\CLSID";
    // Each filter's entry in a category is a key named by its class id, so ClassesUnder can read
    // this path as well.
    const std::wstring transmit = classes + L"\\" + FormatGuidText(CLSID_TransmitCategory) + L"\\Instance";

    // Only the whole word selects the user's hive: "users" installs for the machine, while "USER"
    // below shows that case does not matter.
    ASSERT_EQ(server.Install(TRUE, L"users"), S_OK);
    EXPECT_EQ(ClassesUnder(HKEY_LOCAL_MACHINE, transmit), channels);
    // Clears the machine's hive first; otherwise the checks below that it stays empty would find
    // these entries.
    ASSERT_EQ(server.Install(FALSE, L"users"), S_OK);

    ASSERT_EQ(server.Install(TRUE, L"USER"), S_OK);
    EXPECT_EQ(ClassesUnder(HKEY_CURRENT_USER, classes), channels);
    EXPECT_EQ(ClassesUnder(HKEY_CURRENT_USER, transmit), channels);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\" + LibraryKey()));
    EXPECT_EQ(MachineClasses(), Indices{});
    EXPECT_EQ(ClassesUnder(HKEY_LOCAL_MACHINE, transmit), Indices{});
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Classes\\" + LibraryKey()));

    EXPECT_EQ(server.Install(FALSE, L"user"), S_OK);
    EXPECT_EQ(ClassesUnder(HKEY_CURRENT_USER, classes), Indices{});
    EXPECT_EQ(ClassesUnder(HKEY_CURRENT_USER, transmit), Indices{});
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\" + LibraryKey()));
}

// The DLL stays loaded, so whatever a registration chose must not reach the next one.
TEST_F(Registration, APerUserInstallationLeavesTheNextRegistrationForTheMachine) {
    const sim::Machine machine({0x10565400});
    const Indices channels{0, 1, 2, 3};
    {
        const Server server;
        ASSERT_EQ(server.Install(TRUE, L"user"), S_OK);
        // Makes sure that the first installation really went to the user's hive, without which the
        // checks at the end would prove nothing.
        ASSERT_EQ(ClassesUnder(HKEY_CURRENT_USER, L"Software\\Classes\\CLSID"), channels);
        ASSERT_EQ(server.Install(FALSE, L"user"), S_OK);
    }
    const Server server;
    ASSERT_EQ(server.Register(), S_OK);
    EXPECT_EQ(MachineClasses(), channels);
    EXPECT_EQ(ClassesUnder(HKEY_CURRENT_USER, L"Software\\Classes\\CLSID"), Indices{});
}

TEST_F(Registration, UnregisteringReportsARefusalButRemovesTheRest) {
    const sim::Machine machine({0x10565400});
    const Server server;
    ASSERT_EQ(server.Register(), S_OK);
    RegistryKey locked;
    // Opened while access is still granted: rights are checked at opening, so this handle can
    // still change the key's security once nobody else may open it.
    ASSERT_EQ(locked.Open(HKEY_CLASSES_ROOT, ClassKey(1), KEY_ALL_ACCESS), ERROR_SUCCESS);
    const auto setAccess = [&](ACL* list) {
        SECURITY_DESCRIPTOR security;
        InitializeSecurityDescriptor(&security, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&security, TRUE, list, FALSE);
        EXPECT_EQ(RegSetKeySecurity(locked.Get(), DACL_SECURITY_INFORMATION, &security), ERROR_SUCCESS);
    };
    // A list with no entries grants access to nobody, whereas the null list passed later grants it
    // to everyone.
    ACL nobody;
    InitializeAcl(&nobody, sizeof nobody, ACL_REVISION);

    setAccess(&nobody);
    EXPECT_EQ(server.Unregister(), E_ACCESSDENIED);
    // Access comes back before the check, and in time for the fixture's destructor to remove the
    // key that was refused.
    setAccess(nullptr);
    // Channels 0, 2 and 3 are gone although 1 was refused, so the removal went on past the
    // failure.
    EXPECT_EQ(MachineClasses(), Indices{1});
}

}  // namespace
