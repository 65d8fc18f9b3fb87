/*
 * Stores a simulated board's registers as words in shared state and derives each channel's frame
 * period, raster and frame size from their bits. Read and Write offer an access to the installed
 * models first and fall back to the stored words, while Peek and Poke go past the models. The
 * sample counter is not stored here: Peek and Poke pass it to the card clock. Nothing here takes a
 * lock, so the caller must hold one where the state is shared.
 */
#include "sim/driver/register_file.h"

#include <utility>

#include "foundation/models/capabilities.h"
#include "foundation/system/bits.h"
#include "sim/driver/channels.h"

namespace sim {
namespace {

constexpr uint32_t kChannel1Control = 1;
constexpr uint32_t kOutputTiming = 14;
constexpr uint32_t kFlashProgram = 17;
constexpr uint32_t kLineCount = 18;
constexpr uint32_t kSampleCounter = 28;
constexpr uint32_t kBoardId = 50;
constexpr uint32_t kSerialLow = 54;
constexpr uint32_t kSerialHigh = 55;
constexpr uint32_t kGlobalControl3 = 108;
constexpr uint32_t kGlobalControl2 = 267;
constexpr uint32_t kDriverVersion = 10000;
constexpr uint32_t kTaskMode = 10270;
constexpr uint32_t kMonitorAncField1Offset = 10389;
constexpr uint32_t kMonitorAncField2Offset = 10390;
constexpr uint32_t kAncField1Offset = 10392;
constexpr uint32_t kAncField2Offset = 10393;
constexpr uint32_t kMailboxAcquire = 10459;
constexpr uint32_t kMailboxRelease = 10460;
constexpr uint32_t kMailboxAbort = 10461;
constexpr uint32_t kControllerUptime = 0x40004;
constexpr uint32_t kControllerState = 0x40005;
constexpr uint32_t kControllerInterface = 0x4000C;

constexpr uint32_t kFilledRegisters = 0x10000;
constexpr uint32_t kLinesPerFrame = 1125;

constexpr Ticks Period(int64_t framesPerSecond) { return Ticks(Ticks::period::den / framesPerSecond); }
// Multiplies before it divides, so that whole-number arithmetic keeps its precision: a nominal 30
// gives 1001/30000 of a second, the 29.97 rate.
constexpr Ticks FractionalPeriod(int64_t nominalRate) { return Period(nominalRate) * 1001 / 1000; }

// By the four-bit rate code. A channel that has been given no rate runs at 29.97.
constexpr std::array<Ticks, 16> kFramePeriods{
    FractionalPeriod(30), Period(60),  FractionalPeriod(60),  Period(30), FractionalPeriod(30),
    Period(25),           Period(24),  FractionalPeriod(24),  Period(50), Period(48),
    FractionalPeriod(48), Period(120), FractionalPeriod(120), Period(15), FractionalPeriod(15),
    Period(19),
};

}  // namespace

RegisterFile::RegisterFile(State& shared, CardClock& cardClock, uint32_t deviceId)
    : state(shared), clock(cardClock), model(deviceId) {}

void RegisterFile::PowerUp(uint32_t boardIndex) {
    Poke(kBoardId, model);
    // "SIM0000A" on the first board, "SIM0000B" on the second.
    Poke(kSerialLow, ByteSwap32(FourCharCode("SIM0")));
    // The index is added before the swap, while the last letter is still the lowest byte.
    Poke(kSerialHigh, ByteSwap32(FourCharCode("000A") + boardIndex));
    Poke(kDriverVersion, 0x03C50402);
    // FrameBytes turns this size code of 2 into 0x200000 << 2, which is 0x800000 bytes.
    Poke(kChannel1Control, WithBits(0, 20, 21, 2));  // 8 MB frames
    Poke(kFlashProgram, BitMask(9));
    Poke(kOutputTiming, 0x08001000);
    Poke(kTaskMode, 2);
    Poke(kAncField1Offset, 0x8000);
    Poke(kAncField2Offset, 0x4000);
    if (model == DEVICE_ID_10710851) {
        Poke(kMonitorAncField1Offset, 0x6000);
        Poke(kMonitorAncField2Offset, 0x2000);
    }
    if (ZYL4DeviceOffersIPVideo(model)) {
        Poke(kControllerUptime, 2);
        Poke(kControllerState, 1);
        Poke(kControllerInterface, 4);
    }
}

uint32_t RegisterFile::Peek(uint32_t reg) const {
    // A register number of kCount or more makes at() throw std::out_of_range.
    return reg == kSampleCounter ? clock.SampleCounter() : state.words.at(reg);
}

void RegisterFile::Poke(uint32_t reg, uint32_t value) {
    if (reg == kSampleCounter) {
        clock.SetSampleCounter(value);
    } else {
        state.words.at(reg) = value;
    }
}

// Covers only the registers below kFilledRegisters and spares the board's identity and driver
// version. It writes the words directly, so the card clock keeps its sample count.
void RegisterFile::Fill(uint32_t value) {
    for (uint32_t reg = 0; reg < kFilledRegisters; ++reg) {
        if (reg != kBoardId && reg != kDriverVersion) state.words[reg] = value;
    }
}

uint32_t RegisterFile::Read(uint32_t reg) {
    for (const auto& installed : models) {
        // A model that answers 0 has still answered; only an empty optional passes the read on.
        if (const auto value = installed->Read(reg)) return *value;
    }
    switch (reg) {
        case kLineCount: {
            const uint32_t line = Peek(reg);
            // The reader gets the old line and the next read gets the following one; after 1124
            // comes 0.
            Poke(reg, (line + 1) % kLinesPerFrame);
            return line;
        }
        // The first read claims the mailbox and gets 1; later ones get 0 until a release or an
        // abort.
        case kMailboxAcquire: return std::exchange(state.mailboxClaimed, true) ? 0 : 1;
        case kMailboxRelease:
        case kMailboxAbort: state.mailboxClaimed = false; return 1;
        default: return Peek(reg);
    }
}

void RegisterFile::Write(uint32_t reg, uint32_t bits, uint32_t mask) {
    for (const auto& installed : models) {
        if (installed->Write(reg, bits, mask)) return;
    }
    // Peek rather than Read, so that merging the masked bits neither steps the line count nor
    // claims the mailbox.
    Poke(reg, Merged(Peek(reg), bits, mask));
}

void RegisterFile::Install(std::unique_ptr<RegisterModel> installed) {
    // Goes in front, so a later model takes precedence over an earlier one for the same register.
    models.insert(models.begin(), std::move(installed));
}

Ticks RegisterFile::FramePeriod(uint32_t channel) const {
    const uint32_t control = GlobalControl(channel);
    // Bit 22 is the top bit of the rate code. With it set and 1 in bits 0 to 2, the index is 8 | 1
    // = 9, which is 48 frames per second.
    return kFramePeriods[Bits(control, 22, 22) << 3 | Bits(control, 0, 2)];
}

// The size code gives the unit; a large raster or a deep pixel format takes several.
uint64_t RegisterFile::FrameBytes(uint32_t channel) const {
    const uint32_t control = Peek(kChannels.at(channel).control);
    const auto pixelFormat = static_cast<ZYL4FbfCode>(Bits(control, 6, 6) << 4 | Bits(control, 1, 4));
    const auto geometry = static_cast<ZYL4GeometryCode>(Geometry(channel));
    const uint32_t units = ZYL4DeviceFrameBytesFor(model, geometry, pixelFormat) / ZYL4DeviceBaseFrameBytes(model);
    // The unit comes from channel 1's control register whichever channel is asked about. Codes 0
    // to 3 give 2, 4, 8 and 16 MB, held in 64 bits so that the product below is too.
    const uint64_t unitBytes = uint64_t{0x200000} << Bits(Peek(kChannel1Control), 20, 21);
    return units * unitBytes;
}

// Channels follow the first one unless they have been made independent.
uint32_t RegisterFile::GlobalControl(uint32_t channel) const {
    // With bit 16 clear, each channel gets the first channel's register.
    return Peek(kChannels.at(Bit(Peek(kGlobalControl2), 16) ? channel : 0).globalControl);
}

// The register holds one quadrant's raster; the 4K and 8K mode bits say how many make a picture.
uint32_t RegisterFile::Geometry(uint32_t channel) const {
    const uint32_t quadrant = Bits(GlobalControl(channel), 3, 6);
    const bool wide = quadrant == ZYL4_FG_2048x1080;
    // Tested before the 4K modes, so it wins when both are set. Channels 0 and 1 share bit 2, the
    // others bit 3.
    if (ZYL4DeviceOffersQuadQuadFrames(model) && Bit(Peek(kGlobalControl3), channel < 2 ? 2 : 3)) {
        return wide ? ZYL4_FG_4x4096x2160 : ZYL4_FG_4x3840x2160;
    }
    const bool squares = Bit(Peek(kGlobalControl2), channel < 4 ? 3 : 12);
    // Bit 24 is read from the channel's own register, even when GlobalControl would give the first
    // channel's. On other models two neighbouring channels share a bit: 4 and 5 both use bit 22.
    const bool interleaved = ZYL4DeviceOffersQuadQuadFrames(model) ? Bit(Peek(kChannels[channel].globalControl), 24)
                                                                   : Bit(Peek(kGlobalControl2), 20 + channel / 2);
    if (ZYL4DeviceOffersQuadFrames(model) && (squares || interleaved)) {
        return wide ? ZYL4_FG_4x2048x1080 : ZYL4_FG_4x1920x1080;
    }
    return quadrant;
}

}  // namespace sim
