/*
 * Ties one filter instance to one channel of a card, from the lookup of the board to its closing.
 * OpenBoard opens the card, joins the reservation that instances share, and then lends the card's
 * pointer to the stream and the clock, which do not own it. CloseBoard undoes this and also cleans
 * up after an opening that failed halfway. The configuration is passed around as whole copies
 * under its own lock, so a reader never sees a half-changed one.
 */
#include "filter/playout/device_wrap.h"

#include "card/device_scanner.h"
#include "filter/com/class_ids.h"
#include "filter/com/errors.h"
#include "filter/format/log_tag.h"
#include "filter/format/stream_time.h"
#include "filter/playout/card_ex.h"
#include "filter/route/render_route.h"
#include "foundation/models/capabilities.h"

CDeviceWrap::CDeviceWrap() { device.deviceID = DEVICE_ID_NONE; }

CDeviceWrap::~CDeviceWrap() { CloseBoard(); }

void CDeviceWrap::BindToIndex(uint32_t filterIndex, const void* owner) {
    index = filterIndex;
    // With the index laid out as board << 4 | channel, 0x12 means board 1, channel 2.
    channel = ChannelOfIndex(index);
    tagPrefix = Concat("[Tarv[", Hex(BoardOfIndex(index)), ':', Hex(channel), "] ", AddressText(owner));
}

HRESULT CDeviceWrap::CheckDeviceClass() {
    const uint32_t board = BoardOfIndex(index);
    if (board >= kMaxBoards) return E_FAIL;

    return ExceptionBarrier([&] {
        CZYL4DeviceScanner scanner;
        boardCount = scanner.DeviceCount();
        // The number of audio systems serves as the number of channels: with four of them, channel
        // 3 passes and channel 4 does not.
        if (!scanner.CopyDeviceAt(board, device) || channel >= ZYL4DeviceCountOfAudioSystems(device.deviceID)) {
            return REGDB_E_CLASSNOTREG;
        }

        // The name holds the model, so it tells when the cards have changed since the registration.
        std::wstring registeredName;
        if (const HRESULT result = ReadClassName(MakeFilterClassId(index), registeredName); FAILED(result))
            return result;
        return registeredName == MakeFilterFriendlyName(device.label, channel) ? S_OK : REGDB_E_CLASSNOTREG;
    });
}

HRESULT CDeviceWrap::OpenBoard() {
    if (IsOpen()) return S_OK;

    // Each step returns its failure into one result, so that whichever step fails, CloseBoard runs
    // below.
    const HRESULT result = ExceptionBarrier([this] {
        if (const HRESULT opened = OpenCard(); FAILED(opened)) return opened;

        const HRESULT attached = reservation.Attach(BoardOfIndex(index));
        if (FAILED(attached)) return attached;
        // Attach returns holding the mutex, which the analysis cannot read from its HRESULT.
        LOCK_HELD_UNSEEN(reservation);
        // Also when the block is there but the instance that was preparing the card died before it had finished.
        if (!reservation.IsCardPrepared()) {
            uint32_t previousTaskMode = 0;
            if (const HRESULT prepared = card->PrepareForPlayout(&previousTaskMode); FAILED(prepared)) return prepared;
            reservation.SaveTaskMode(previousTaskMode);
        }

        // The stream needs the card before StopIfChannelReleased, which reads the state through it
        // and ends a stream that is still running on a channel nobody holds. The mutex is kept
        // until then, so no other instance can claim the channel in between.
        OutputStream::SetCard(card.get(), channel);
        ResetTransferState();
        StopIfChannelReleased();
        LockedCardSlot::SetCard(card.get());
        reservation.Unlock();
        return S_OK;
    });
    // A failed preparation saves no task mode, so the next instance on the board prepares the card itself.
    if (FAILED(result)) CloseBoard();
    return result;
}

// Runs without the device mutex, since an IP card may keep it waiting for minutes.
HRESULT CDeviceWrap::OpenCard() {
    card = std::make_unique<CZYL4CardEx>();
    card->SetName(tagPrefix.substr(0, tagPrefix.size() - 1) + " Dev]");
    if (const HRESULT result = card->OpenDevice(device.deviceIndex, /*withPtp*/ false); FAILED(result)) return result;
    resources.Build(device);

    PlayoutConfiguration defaults;
    defaults.settings.videoOutput = DefaultVideoOutput();
    if (ZYL4DeviceCountOfAnalogVideoOut(DeviceID()) != 0)
        defaults.settings.analogFormat = card->GetAnalogOutputFormat();
    // Comes after OpenDevice because it judges the settings by what the open board can do.
    NormalizeSettings(defaults.settings);
    StoreConfiguration(defaults);
    return S_OK;
}

void CDeviceWrap::CloseBoard() {
    // The route goes first, while the card and the reservation are still there to give it back.
    // The clock and the stream hold plain pointers, so both must lose them before the card is
    // destroyed; the clock's SetCard also waits for a reading in progress.
    ReleaseRoute();
    reservation.Close();
    LockedCardSlot::SetCard(nullptr);
    OutputStream::SetCard(nullptr, channel);
    card.reset();
}

bool CDeviceWrap::IsOpen() const { return card && card->IsDeviceOpen(); }

ZYL4DeviceID CDeviceWrap::DeviceID() const { return card ? card->Model() : DEVICE_ID_NONE; }

// The SDI output with the channel's number, where each channel has one.
int32_t CDeviceWrap::DefaultVideoOutput() const {
    if (ZYL4DeviceCountOfSDIOut(DeviceID()) == 1 || DeviceID() == DEVICE_ID_10352300) return kVideoOutputSdi1;
    // Channel 2 gets kVideoOutputSdi1 + 2; a channel from kChannelCount upwards has no output of
    // its own and gets all of them.
    return channel < kChannelCount ? kVideoOutputSdi1 + static_cast<int32_t>(channel) : kVideoOutputAll;
}

PlayoutConfiguration CDeviceWrap::Configuration() const {
    CriticalSectionLock guard(configurationLock);
    return configuration;
}

void CDeviceWrap::StoreConfiguration(const PlayoutConfiguration& changed) {
    CriticalSectionLock guard(configurationLock);
    configuration = changed;
}

StreamContent CDeviceWrap::Content() const {
    const PlayoutConfiguration current = Configuration();
    return {.audio = current.audioActive,
            .captions = current.captionsActive,
            .captionsViaAnc = current.settings.captionsViaAnc != 0};
}

bool CDeviceWrap::InitCirculate() {
    restarted = false;
    if (!Init(Content())) return false;
    // Cleared only once Init has succeeded; a failed start keeps the earlier offset.
    cardTimeOffset = 0;
    return true;
}

void CDeviceWrap::StopCirculate() {
    Unsubscribe();
    Stop();
}

int64_t CDeviceWrap::CardStreamTime(std::optional<int64_t> cardTime) const {
    // A card time of 50,000,000 with an offset of 20,000,000 gives 30,000,000, three seconds into
    // the stream.
    return cardTime ? SubtractTimes(*cardTime, cardTimeOffset) : kNoTime;
}

ZYL4CirculateState CDeviceWrap::StopIfChannelReleased() {
    // OpenBoard calls this with the mutex already held, so the lock has to nest within a thread.
    const DeviceLock lock(reservation);
    const ZYL4CirculateState state = GetCirculateState();
    // The check and the stop share one hold of the mutex; otherwise another instance could claim
    // the channel in between and lose its new stream.
    if (state == kCirculateIdle || !IsChannelFree(channel)) return state;

    card->RiduZerevizedStop(static_cast<ZYL4ChannelCode>(channel));
    ResetTransferState();
    return kCirculateIdle;
}
