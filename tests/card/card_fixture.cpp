/*
 * Runs card accessors against a simulated board and checks the registers they touch, the results
 * they return and the driver requests they send. ExpectFields pokes and peeks registers, while
 * ExpectFailWithEachRequest and ExpectRefused look at the requests themselves. The board's log,
 * failures and interceptor are shared by these checks, so each check clears what it sets.
 * ExpectFields does leave the registers filled with its last background, all ones, so a test that
 * goes on must poke what it needs.
 */
#include "tests/card/card_fixture.h"

#include <algorithm>
#include <bit>
#include <map>
#include <utility>

#include "foundation/system/text.h"

namespace {

constexpr uint32_t kModelRegister = 50;
constexpr uint32_t kFeatureRegister = 267;

bool IsRegisterAccess(const sim::Request& request) { return request.code == sim::kRegisterRequest; }
// A register request has its direction at byte 20, where 1 is a read, and its register number at
// byte 24.
bool IsRegisterRead(const sim::Request& request) { return IsRegisterAccess(request) && request.U32(20) == 1; }
uint32_t RegisterOf(const sim::Request& request) { return request.U32(24); }

void Fill(sim::Board& board, uint32_t background, const sim::RegisterWrites& presets) {
    board.FillRegisters(background);
    for (const sim::RegisterWrite& preset : presets) {
        // Merging into the current contents lets several presets set different bits of one
        // register.
        board.Poke(preset.reg, sim::Merged(board.Peek(preset.reg), preset.value << preset.shift, preset.mask));
    }
}

void ExpectFieldHolds(CardOnBoard& rig, const FieldCase& field, uint32_t value) {
    const uint32_t before = rig.board.Peek(field.reg);
    // With mask 0x1FFF0000 and value 1 the shift is 16, so over all ones the register must become
    // 0xE001FFFF. An inverted value has ones above the field too, which the mask in Merged cuts
    // off.
    const uint32_t bits = (field.inverted ? ~value : value) << std::countr_zero(field.mask);
    const uint32_t after = sim::Merged(before, bits, field.mask);
    SCOPED_TRACE(Concat("value ", Hex0x(value), " over ", Hex0x(before, 8)));

    if (field.set) {
        rig.board.ClearLog();
        EXPECT_TRUE(field.set(rig.card, value));
        EXPECT_EQ(Hex0x(rig.board.Peek(field.reg), 8), Hex0x(after, 8));
        for (const sim::RegisterWrite& write : rig.board.Writes()) EXPECT_EQ(write.reg, field.reg);
    }
    if (field.get) {
        // The getter reads a poked register and not what the setter left, so a setter and getter
        // that share one mistake can't hide it from each other.
        rig.board.Poke(field.reg, after);
        uint32_t found = 0;
        EXPECT_TRUE(field.get(rig.card, found));
        EXPECT_EQ(found, value);
    }
    rig.board.Poke(field.reg, before);
}

}  // namespace

FieldCase FieldCase::UpTo(uint32_t value) const {
    FieldCase field = *this;
    field.highestValue = value;
    return field;
}

FieldCase FieldCase::Inverted() const {
    FieldCase field = *this;
    field.inverted = true;
    return field;
}

CardOnBoard::CardOnBoard(uint32_t model, sim::Pace pace) : board(model, pace) {
    EXPECT_TRUE(card.Open(0));
    // Opening the card sends requests of its own, which must not show up in a test's log.
    board.ClearLog();
}

void CardOnBoard::ExpectFields(const std::vector<FieldCase>& fields, const sim::RegisterWrites& presets) {
    for (const uint32_t background : {0u, ~0u}) {
        Fill(board, background, presets);
        for (const FieldCase& field : fields) {
            SCOPED_TRACE(Concat(field.name, " on register ", field.reg));
            // Mask 0x60000000 gives a highest value of 3. The set drops duplicates, so a one-bit
            // field is tried with 0 and 1 only.
            const uint32_t highest = std::min(field.mask >> std::countr_zero(field.mask), field.highestValue);
            for (const uint32_t value : std::set{0u, 1u, highest}) ExpectFieldHolds(*this, field, value);

            board.FailRegister(field.reg);
            uint32_t value = 0;
            // A missing setter or getter makes its expression false, which passes. Heal has to
            // follow before the next field uses the board.
            EXPECT_FALSE(field.set && field.set(card, value));
            EXPECT_FALSE(field.get && field.get(card, value));
            board.Heal();
        }
    }
}

void CardOnBoard::ExpectFailWithEachRequest(const std::vector<NamedCall>& calls, const std::set<uint32_t>& excused) {
    uint32_t doomed = 0;  // counted from 1
    uint32_t seen = 0;
    std::string failed;
    std::map<uint32_t, uint32_t> overwritten;
    board.Intercept([&](sim::Request& request) {
        if (IsRegisterAccess(request)) {
            const uint32_t reg = RegisterOf(request);
            // Runs before a write is served, and try_emplace keeps the first entry, so a register
            // written twice is put back to its value from before the call. Excused registers are
            // recorded as well, but take no number in the count.
            if (!IsRegisterRead(request)) overwritten.try_emplace(reg, board.Peek(reg));
            if (reg == kModelRegister || excused.contains(reg)) return sim::Verdict::kServe;
        }
        if (++seen != doomed) return sim::Verdict::kServe;
        failed = !IsRegisterAccess(request) ? Hex0x(request.code)
                                            : Concat(IsRegisterRead(request) ? "read " : "write ", RegisterOf(request));
        return sim::Verdict::kFail;
    });

    for (const auto& [name, call] : calls) {
        // Run 0 fails nothing, since the count starts at 1, and so finds how many requests the
        // call makes. The later runs fail one request each. Putting the registers back makes each
        // run start from the same state, or the numbering could shift.
        const auto run = [&](uint32_t failing) {
            doomed = failing;
            seen = 0;
            const bool succeeded = call(card);
            for (const auto& [reg, value] : std::exchange(overwritten, {})) board.Poke(reg, value);
            return succeeded;
        };
        EXPECT_TRUE(run(0)) << name;
        const uint32_t requests = seen;
        EXPECT_GT(requests, 0u) << name;
        for (uint32_t failing = 1; failing <= requests; ++failing) {
            EXPECT_FALSE(run(failing)) << name << " hid the failure of request " << failing << ": " << failed;
        }
    }
    // The interceptor refers to locals of this function, so it must be gone before they are.
    board.Intercept(nullptr);
}

void CardOnBoard::ExpectRefused(const std::vector<NamedCall>& calls) {
    for (const auto& [name, call] : calls) {
        board.ClearLog();
        EXPECT_FALSE(call(card)) << name;
        for (const sim::Request& request : board.Requests()) {
            // A write to either register breaks the rule too, because only reads pass.
            const bool isGate = IsRegisterRead(request) &&
                                (RegisterOf(request) == kModelRegister || RegisterOf(request) == kFeatureRegister);
            EXPECT_TRUE(isGate) << name << " sent request " << Hex0x(request.code) << " about " << request.U32(24);
        }
    }
}

sim::RegisterWrites CardOnBoard::TakeWrites() {
    sim::RegisterWrites writes = board.Writes();
    board.ClearLog();
    return writes;
}

std::vector<uint32_t> CardOnBoard::PeekBlock(uint32_t base, const std::vector<uint32_t>& offsets) const {
    std::vector<uint32_t> values;
    for (const uint32_t offset : offsets) values.push_back(board.Peek(base + offset));
    return values;
}
