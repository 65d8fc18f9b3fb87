/*
 * Checks the register database from outside: labels, classes, empty answers, and its creation and
 * destruction. The database is built by the first query and shared by the whole process, so
 * ordinary tests cannot watch either event. Two child roles do that in processes of their own and
 * report through their exit codes, which the tests that start them compare with 0.
 */
#include "regdb/register_expert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/start_gate.h"

TEST(RegisterExpert, LabelsAreNamesOrNumbers) {
    // An unnamed number prints with four hexadecimal digits up to 0xFFFF and with eight beyond. An
    // unnamed virtual register prints its distance from 10000 instead, until the range ends at
    // 11023.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "kRegGlobalControl"},
        {15, "kRegReserved15"},
        {68, "kRegCh1ColorCorrectioncontrol"},
        {334, "kRegHDMIHDRMasteringLuminence"},
        {402, "kRegXptSelectGroup30"},
        {511, "kRegReserved511"},
        {512, "Reg 512"},
        {513, "Reg 0x0201"},
        {10006, "VIRTUALREG_START+6"},
        {10081, "kVRegSyncChannel"},
        {10376, "kVRegTimeStampLastOutput8VerticalHi"},
        {10575, "kVRegFirstOEM"},
        {11023, "VIRTUALREG_START+1023"},
        {11024, "Reg 0x2B10"},
        {0xFFFF, "Reg 0xFFFF"},
        {0x10000, "Reg 0x00010000"},
    };
    for (const auto& [number, label] : cases) EXPECT_EQ(RegisterNameText(number), label);
}

TEST(RegisterExpert, VirtualRegistersFillTheirRange) {
    const std::set<uint32_t> virtuals = RegisterExpert::ListRegistersInClass("kRegClass_Virtual");
    // With 1024 distinct numbers from 10000 to 11023, the range can have no gap. The assertion
    // also keeps the lines below from dereferencing an empty set.
    ASSERT_EQ(virtuals.size(), 1024u);
    EXPECT_EQ(*virtuals.begin(), 10000u);
    EXPECT_EQ(*virtuals.rbegin(), 11023u);
    EXPECT_EQ(std::ranges::count_if(virtuals, [](uint32_t n) { return RegisterNameText(n).starts_with("kVReg"); }),
              426);

    const std::set<uint32_t> anc = RegisterExpert::ListRegistersInClass("kRegClass_Anc");
    EXPECT_EQ(std::set(anc.lower_bound(10000), anc.end()), (std::set<uint32_t>{10389, 10390, 10392, 10393}));
}

TEST(RegisterExpert, UnknownThingsGiveEmptyAnswers) {
    EXPECT_TRUE(RegisterExpert::ListRegistersInClass("").empty());
    // Class names must match in full; the start of a valid one finds nothing.
    EXPECT_TRUE(RegisterExpert::ListRegistersInClass("kRegClass_Rout").empty());
    EXPECT_EQ(RegisterExpert::DecodeRegisterValue(439, 0x01010101, DEVICE_ID_NONE), "");
    EXPECT_EQ(RegisterExpert::DecodeRegisterValue(10000, 0xFFFFFFFF, DEVICE_ID_NONE), "");
}

// Only a fresh process has the first query still to make.
CHILD_ROLE(FirstRegisterQuery) {
    LogCapture log(11);
    // Passing false does not create the database, so the instance is still invalid here.
    EXPECT_FALSE(RegisterExpert::AcquireInstance(false).IsValid());

    std::vector<std::string> labels(8);
    {
        // Declared before the threads and so destroyed after them: the vector joins its threads
        // first, while they may still use the gate.
        StartGate start(labels.size());
        std::vector<std::jthread> threads;
        for (std::string& label : labels) {
            threads.emplace_back([&] {
                // Each thread writes only its own element, so no lock is needed. If the gate
                // fails, the label stays empty and the comparison below reports it.
                if (start.ArriveAndWait()) label = RegisterNameText(10575);
            });
        }
    }
    EXPECT_EQ(labels, std::vector<std::string>(8, "kVRegFirstOEM"));

    const auto address = reinterpret_cast<uintptr_t>(RegisterExpert::AcquireInstance(false).Get());
    const std::string prefix = "0x00000000" + HexLower(address, 8) + "::RegisterExpert::RegisterExpert: ";
    // One total shows that eight racing queries built a single database. The two crosspoint maps
    // agree on 122, which is 132 codes less the 10 without a lane.
    const std::vector<std::string> expected = {
        "notice: " + prefix + "1 extant, 1 total",
        "debug: " + prefix +
            "RegsToStrsMap=2190 RegsToDecodersMap=2013 ClassToRegsMMap=3509 StrToRegsMMap=2190 "
            "InpXptsToXptRegInfoMap=122 XptRegInfoToInpXptsMap=122 RegClasses=0",
    };
    EXPECT_EQ(log.Take(), expected);
    return testing::Test::HasFailure() ? 1 : 0;
}

TEST(RegisterExpert, FirstQueriesBuildOneDatabaseAndLogItsSizes) {
    EXPECT_EQ(ChildProcess("FirstRegisterQuery").Join(), 0);
}

// Exit handlers run in reverse order, so the one registered before the first query runs after the database has gone.
CHILD_ROLE(RegisterDatabaseUnload) {
    // Static, so that it outlives this function, and constructed before the handler is registered,
    // so that it is destroyed after the handler has run.
    static LogCapture log(11);
    std::atexit([] {
        const std::vector<std::string> lines = log.Take();
        const bool isLogged = lines.size() == 1 && lines[0].starts_with("notice: 0x") &&
                              lines[0].ends_with("::RegisterExpert::~RegisterExpert: 0 extant, 1 total");
        std::_Exit(isLogged ? 0 : 1);
    });
    RegisterNameText(0);
    // Discards the lines logged during construction, leaving the destructor's line as the only one
    // the handler should find.
    log.Take();
    // Reaches the parent only if the handler never ran, since _Exit replaces this code with 0 or
    // 1.
    return 2;
}

TEST(RegisterExpert, UnloadDestroysTheDatabaseAndLogsIt) {
    EXPECT_EQ(ChildProcess("RegisterDatabaseUnload").Join(), 0);
}
