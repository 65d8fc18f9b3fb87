// The DLL loaded and freed as often as COM frees an in-process server, beside a DLL that imports the same system
// libraries and does nothing else: what that one leaves is the platform's, and the DLL may leave no more.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "foundation/system/text.h"
#include "tests/system/playout_graph.h"
#include "tests/system/process_usage.h"

namespace {

constexpr int kLoads = 5000;
constexpr int kWarmUpLoads = 10;
constexpr int kLoadsPerClip = 100;
constexpr int kClipFrames = 3;
constexpr int kMostVerticals = 50;
// The C++ runtime ends the process when it finds no index left; the loop stops before it gets that far.
constexpr int kFewestTlsIndexes = 2 * kLoadsPerClip;

// Every 100th, from the last of the warm-up on, so that the warm-up has played one.
bool IsClipLoad(int load) { return load % kLoadsPerClip == kWarmUpLoads; }

std::set<std::string> ImportedLibraries(HMODULE module) {
    const auto at = [module](DWORD relativeAddress) { return reinterpret_cast<const char*>(module) + relativeAddress; };
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(at(reinterpret_cast<const IMAGE_DOS_HEADER*>(module)->e_lfanew));
    std::set<std::string> names;
    for (auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
             at(headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress));
         import->Name; ++import) {
        std::string name = at(import->Name);
        names.insert(QORLowerInPlace(name));
    }
    return names;
}

// What a loop left in the process from the end of its warm-up to its end.
struct Left {
    int tlsIndexes = 0;
    int handles = 0;
    int64_t addressSpace = 0;
    int threads = 0;
};

void Print(const char* name, const Left& left) {
    std::printf("    %-52s %d TLS indexes, %d handles, %lld KiB of address space, %d threads\n", name, left.tlsIndexes,
                left.handles, static_cast<long long>(left.addressSpace / 1024), left.threads);
}

class ModuleLife : public testing::Test {
protected:
    // The card's log of requests would grow with every load.
    ModuleLife() { board.SetLogging(false); }

    // Loads and frees a module kLoads times, with `use` run on each load. The free TLS indexes must not fall after the
    // warm-up; they are counted at each clip's load, and so are the threads, which must be those of the warm-up.
    Left Loop(const wchar_t* module, const std::function<void(int)>& use) {
        ProcessUsage warm;
        for (int load = 1; load <= kLoads; ++load) {
            const HMODULE loaded = LoadLibraryW(module);
            if (!loaded) {
                ADD_FAILURE() << "load " << load << " failed with " << GetLastError();
                return {};
            }
            use(load);
            if (HasFatalFailure()) return {};
            FreeLibrary(loaded);

            if (load == kWarmUpLoads) warm = ProcessUsage::Now();
            if (load > kWarmUpLoads && IsClipLoad(load)) {
                const ProcessUsage now = ProcessUsage::Now();
                EXPECT_GE(now.freeTlsIndexes, warm.freeTlsIndexes) << "at load " << load;
                EXPECT_EQ(now.threads, warm.threads) << "at load " << load;
                if (now.freeTlsIndexes < kFewestTlsIndexes) {
                    ADD_FAILURE() << "stopped at load " << load << ", with " << now.freeTlsIndexes
                                  << " TLS indexes left";
                    return {};
                }
            }
        }
        const ProcessUsage end = ProcessUsage::Now();
        return {warm.freeTlsIndexes - end.freeTlsIndexes, end.handles - warm.handles,
                end.addressSpace - warm.addressSpace, end.threads - warm.threads};
    }

    // The platform's graph, with the fake source in it but not the DLL: run and stopped.
    static void RunAGraphWithoutTheDll() {
        const ComPtr<IFilterGraph> graph = CreateInstance<IFilterGraph>(CLSID_FilterGraph);
        const ComPtr<FakeSource> source = MakeComObject<FakeSource>();
        source->AddPin();
        ASSERT_HRESULT_SUCCEEDED(graph->AddFilter(source.Get(), L"Source"));
        const ComPtr<IMediaControl> control = QueryAs<IMediaControl>(graph.Get());
        ASSERT_HRESULT_SUCCEEDED(control->Run());
        ASSERT_HRESULT_SUCCEEDED(control->Stop());
    }

    // A short clip to EC_COMPLETE through the platform's graph. While it plays the DLL runs a worker and a clock
    // thread, which must both have ended once the graph is released.
    void PlayAClip(Server& server) {
        const int idle = ProcessUsage::Threads();
        {
            PlayoutGraph playout(server.CreateFilter(0), board);
            playout.Connect(Video625i50());
            playout.video.end = playout.captions.end = kClipFrames;
            playout.audio.end = kClipFrames * AudioFeed::kPacketSamples;
            playout.Cue();
            playout.Run();
            EXPECT_GE(ProcessUsage::Threads(), idle + 2) << "the worker and the clock thread are counted";
            for (int vertical = 0; playout.Events(EC_COMPLETE).empty(); ++vertical) {
                ASSERT_LT(vertical, kMostVerticals) << "no EC_COMPLETE";
                playout.TopUp();
                ASSERT_TRUE(board.StepInLockstep());
            }
            ASSERT_EQ(playout.control->Stop(), S_OK);
        }
        board.ClearOutput();  // what the card recorded of the clip
        EXPECT_EQ(ProcessUsage::Threads(), idle) << "a thread of the DLL outlives its objects";
    }

    ComApartment apartment;
    sim::Card board;
};

TEST_F(ModuleLife, LoadingAndFreeingTheDllAgainAndAgainLeavesNoMoreThanThePlatformDoes) {
    const HMODULE control = LoadLibraryW(L"platform_only.dll");
    ASSERT_TRUE(control);
    {
        const Server server;
        EXPECT_EQ(ImportedLibraries(control), ImportedLibraries(server.Module())) << "the control imports the same";
    }
    FreeLibrary(control);

    const Left platform = Loop(L"platform_only.dll", [](int load) {
        if (IsClipLoad(load)) RunAGraphWithoutTheDll();
    });
    const Left dll = Loop(L"tarvex.dll", [&](int load) {
        Server server;
        if (IsClipLoad(load)) return PlayAClip(server);
        ComPtr<IBaseFilter> filter = server.CreateFilter(0);
        EXPECT_EQ(server.CanUnloadNow(), S_FALSE);
    });
    std::printf("    After %d loads and frees, from the end of the first %d:\n", kLoads, kWarmUpLoads);
    Print("A DLL of system imports only, a graph every 100th", platform);
    Print("tarvex.dll, a filter each time, a clip every 100th", dll);
    EXPECT_LE(dll.tlsIndexes, 0);
    EXPECT_LE(dll.handles, platform.handles);
    EXPECT_LE(dll.addressSpace, platform.addressSpace);
    EXPECT_LE(dll.threads, 0);
}

}  // namespace
