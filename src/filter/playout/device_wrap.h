// CDeviceWrap: the playout controller, the only object through which a filter instance touches its card.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "card/scanned_device.h"
#include "filter/com/interfaces.h"
#include "filter/playout/card_slot.h"
#include "filter/playout/configuration.h"
#include "filter/playout/output_stream.h"
#include "filter/playout/reservation.h"
#include "filter/playout/resource_table.h"
#include "foundation/codes/control_codes.h"

class CRenderRoute;
class CZYL4CardEx;
class RoutePlanner;
struct RoutePlan;

// Without an open board an operation gives kErrorNoDevice, false or zero.
//
// The filter makes one call at a time of those that change something or stream, under its transfer lock; only
// IsCaptionFrame may run under the filter lock alone. The operations marked "any thread" need neither, but no call
// other than a reading of the card's time may overlap OpenBoard or CloseBoard.
//
// The stream of the channel and the card's clock are the controller's own operations, which it takes from the two
// classes that hold them; the rest of those classes is the controller's alone.
//
// Lock order: the filter's locks, then the device mutex, then `configurationLock` or the card slot's lock, under which
// nothing more is taken. The per-frame operations never wait for the device mutex, which another process may hold.
class CDeviceWrap : private OutputStream, private LockedCardSlot {
public:
    CDeviceWrap();
    ~CDeviceWrap();

    // The board (device_wrap.cpp). The first three are called once, in this order.

    void BindToIndex(uint32_t filterIndex, const void* owner);
    // REGDB_E_CLASSNOTREG unless the board has the channel and is still the one that the class was registered for.
    HRESULT CheckDeviceClass();
    // The first instance on the board, in any process, also prepares the card, and so does the next one when that
    // preparation failed or its process died.
    HRESULT OpenBoard();
    void CloseBoard();

    // Any thread.
    bool IsOpen() const;
    uint32_t Index() const { return index; }
    uint32_t Channel() const { return channel; }
    ZYL4DeviceID DeviceID() const;
    std::string Tag() const { return tagPrefix + " Wrap]"; }

    // The format and the route (device_wrap_route.cpp). A media format without a fourcc stands for none.

    // Any thread. Changes nothing; only with `trialRoute` does it heed other instances.
    HRESULT CheckMediaFormat(const QORMediaFormat& media, bool trialRoute);
    // Stores the format, unless it is refused before the card has been touched.
    HRESULT SetMediaFormat(const QORMediaFormat& media, bool apply);
    // Any thread. The stored format or, without one, the stand-in that a route would be built for.
    QORMediaFormat MediaFormatOrDefault();

    // Routes the card for the stored format and settings. A stream of this instance's is initialised afresh and, if it
    // was running or paused, started again. A failure before `touched` is set leaves all as it was; a later one leaves
    // no route.
    HRESULT ApplyFormat(bool* touched);
    // Whether a change of route has started the stream afresh since the last call. Its queue is empty then, and a
    // stream that was paused is to be paused again on its first frame, as after a start at Pause.
    bool TakeRestart() { return restarted.exchange(false); }
    // Stops the stream and gives the route's resources back.
    HRESULT ReleaseRoute();

    // Any thread. The video format of the lowest channel that another instance holds, or unknown.
    ZYL4VideoFormatCode GetReservedChannelFormat();
    // Any thread. Whether a channel that any instance holds has a stream.
    bool IsReservedChannelStreaming();

    // The stream (output_stream.h). Starting, stopping and feeding it need a route: without one the channel may be
    // another instance's.

    // Any thread.
    using OutputStream::GetCirculateState;
    // The card is gone, or has refused the route or the start of the stream.
    using OutputStream::IsLost;
    // Stops a stream on the channel unless another instance holds the channel; returns the state that is left.
    ZYL4CirculateState StopIfChannelReleased();

    bool InitCirculate();
    using OutputStream::FlushCirculate;
    using OutputStream::PauseCirculate;
    using OutputStream::StartCirculate;
    // Not while a thread is in AwaitOutputVertical.
    void StopCirculate();

    // Any thread.
    using OutputStream::AwaitOutputVertical;

    using OutputStream::ForgetTransferAnswer;
    using OutputStream::HasQueueRoom;
    using OutputStream::IsCaptionFrame;
    using OutputStream::PausedQueue;
    using OutputStream::RepeatsSinceNewestFrame;
    using OutputStream::ShowPausedFrame;
    using OutputStream::TransferFrame;

    // The card's time, in 100 ns (card_slot.h). Any thread. The offset is cleared by InitCirculate and ReleaseRoute,
    // and outlives a change of format or settings.

    using LockedCardSlot::ReadCardTime;
    // kNoTime when the card does not answer.
    int64_t ReadCardStreamTime() { return CardStreamTime(ReadCardTime()); }
    // The same for a reading already taken.
    int64_t CardStreamTime(std::optional<int64_t> cardTime) const;
    void SetCardTimeOffset(int64_t offset) { cardTimeOffset = offset; }

    // Properties and their persistence (device_wrap_properties.cpp).

    // With `apply`, a setting that bears on the format takes effect now; without, it is only checked against the stored
    // media format. The old value stays when the new one is refused before the card has been touched.
    HRESULT SetProperty(QORRenProp property, int32_t value, bool apply);
    // Any thread. A value that the card cannot give is E_FAIL, and the invalid code where there is one.
    HRESULT GetProperty(QORRenProp property, int32_t* value);
    // Any thread. S_FALSE and null when the card's serial number is no text.
    HRESULT GetSerialNumber(BSTR* text) const;

    using OutputStream::CaptionTypes;
    using OutputStream::IsCc1Field1;
    using OutputStream::SetCaptionOptions;

    // Replaces what the open board cannot do.
    void NormalizeSettings(QORRenSettings& settings) const;

    static constexpr uint32_t kSavedBytes = 40;
    HRESULT SaveSettings(IStream* target);
    // E_FAIL for the settings of another model. Nothing changes on failure, and the format is not applied.
    HRESULT LoadSettings(IStream* source);

private:
    PlayoutConfiguration Configuration() const;
    void StoreConfiguration(const PlayoutConfiguration& changed);

    HRESULT OpenCard();
    int32_t DefaultVideoOutput() const;

    RoutePlanner Planner(const PlayoutConfiguration& wanted, uint64_t others) const;
    HRESULT CheckFormat(const PlayoutConfiguration& wanted, QOROutputFormat& format) const;
    HRESULT BuildRoute(const PlayoutConfiguration& wanted, RoutePlan& plan) const REQUIRES(reservation);
    HRESULT Reconfigure(const PlayoutConfiguration& wanted, bool apply) REQUIRES(reservation);
    HRESULT SwitchToRoute(RoutePlan& plan) REQUIRES(reservation);
    HRESULT ActivateRoute(RoutePlan& plan) REQUIRES(reservation);
    HRESULT ClaimRouteChannels(uint32_t count) REQUIRES(reservation);
    void TearDownRoute() REQUIRES(reservation);
    bool IsChannelFree(uint32_t number) const REQUIRES(reservation);
    StreamContent Content() const;

    HRESULT ValidateProperty(QORRenProp property, int32_t value, bool checkResources) REQUIRES(reservation);
    HRESULT ValidateOutputChoice(int32_t videoOutput, bool checkResources) const REQUIRES(reservation);
    HRESULT RequireIdle() const;
    HRESULT StoreProperty(QORRenProp property, int32_t value, bool apply) REQUIRES(reservation);
    HRESULT SelectReference(ZYL4ReferenceCode reference);
    int32_t ReadSetting(QORRenProp property) const;
    ZYL4ReferenceCode ReadReference() const;
    AnalogFormat CurrentAnalogFormat();

    std::string tagPrefix = "[Tarv";
    uint32_t index = UINT32_MAX;  // board << 4 | channel
    uint32_t channel = 0;
    ZYL4ScannedDevice device;
    uint32_t boardCount = 0;

    std::unique_ptr<CZYL4CardEx> card;
    CResourceTable resources;
    std::atomic<int64_t> cardTimeOffset = 0;
    std::atomic<bool> restarted = false;

    CDeviceReservation reservation{LOCK_IDENTITY("CDeviceWrap::reservation", LockRank::kResource)};
    std::unique_ptr<CRenderRoute> route GUARDED_BY(reservation);
    std::atomic<uint32_t> real4KMode = DS_4K_Invalid;

    // Writers also hold the device mutex, except OpenBoard's first filling, which nothing may overlap. Readers take a
    // copy, so that a getter never waits for a change of format.
    mutable CriticalSection configurationLock ACQUIRED_AFTER(reservation){
        LOCK_IDENTITY("CDeviceWrap::configurationLock", LockRank::kLeaf)};
    PlayoutConfiguration configuration GUARDED_BY(configurationLock);
};
