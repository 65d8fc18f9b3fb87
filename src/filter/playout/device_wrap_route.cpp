/*
 * Turns a configuration into a working route on the card and takes it down again. A planner first
 * works out a route beside the other users' reservations; the configuration is then stored, the
 * old route released and the new one applied, reserved and given its frames. A stream that was
 * active is initialised again on the new frames and, if it was starting, running or paused,
 * started. A switch that fails midway ends with no route at all, while the stored configuration
 * remains. Planning, switching and teardown need the device lock, because they depend on
 * reservation masks that must not change meanwhile.
 */
#include "filter/com/errors.h"
#include "filter/playout/card_ex.h"
#include "filter/playout/device_wrap.h"
#include "filter/playout/route_planner.h"
#include "filter/route/route_context.h"

namespace {

// A picture below 4K takes one frame store, a 4K one takes two in a TSI mode and four otherwise.
uint32_t FrameStoresOf(const RoutePlan& plan) {
    if (!Is4KFormat(plan.format.videoFormat)) return 1;
    return IsTsiMode(plan.real4KMode) ? 2 : 4;
}

PlayoutConfiguration WithMedia(PlayoutConfiguration configuration, const QORMediaFormat& media) {
    // An unknown fourcc stands for "no format", so leftover fields of such a media type are
    // dropped.
    configuration.mediaFormat = media.fourcc == DS_FCC_UNK ? QORMediaFormat{} : media;
    return configuration;
}

}  // namespace

// Made afresh for each question from the configuration and mask passed in. The card is
// dereferenced here, so one must be set.
RoutePlanner CDeviceWrap::Planner(const PlayoutConfiguration& wanted, uint64_t others) const {
    return {*card, resources, channel, tagPrefix, wanted, others};
}

HRESULT CDeviceWrap::CheckFormat(const PlayoutConfiguration& wanted, QOROutputFormat& format) const {
    // With no other users counted, this judges the format alone. A format that passes can still
    // fail in BuildRoute when someone else holds what it needs.
    return Planner(wanted, /*others*/ 0).CheckFormat(format);
}

// The plan is computed without this channel's own reservation among the others, so the new route
// may reuse what the present one holds.
HRESULT CDeviceWrap::BuildRoute(const PlayoutConfiguration& wanted, RoutePlan& plan) const {
    reservation.AssertHeld();
    const uint64_t others = reservation.OthersMask();
    return ExceptionBarrier([&] { return Planner(wanted, others).BuildRoute(plan); });
}

HRESULT CDeviceWrap::CheckMediaFormat(const QORMediaFormat& media, bool trialRoute) {
    if (!IsOpen()) return kErrorNoDevice;

    RoutePlan plan;
    // The plain check stops at the format and takes no lock. The trial below plans a whole route
    // and then drops it, storing nothing.
    if (!trialRoute) return CheckFormat(WithMedia(Configuration(), media), plan.format);
    const DeviceLock lock(reservation);
    return BuildRoute(WithMedia(Configuration(), media), plan);
}

HRESULT CDeviceWrap::SetMediaFormat(const QORMediaFormat& media, bool apply) {
    if (!IsOpen()) return kErrorNoDevice;
    const DeviceLock lock(reservation);
    return Reconfigure(WithMedia(Configuration(), media), apply);
}

QORMediaFormat CDeviceWrap::MediaFormatOrDefault() {
    if (!IsOpen()) return {};
    const DeviceLock lock(reservation);
    return Planner(Configuration(), reservation.OthersMask()).MediaOrDefault();
}

// The configuration is stored as soon as it is known to be possible, since the card follows it from then on.
HRESULT CDeviceWrap::Reconfigure(const PlayoutConfiguration& wanted, bool apply) {
    reservation.AssertHeld();
    RoutePlan plan;
    // With apply off, only the format is checked, so the configuration may be stored while its
    // resources are taken.
    const HRESULT result = apply ? BuildRoute(wanted, plan) : CheckFormat(wanted, plan.format);
    if (FAILED(result)) return result;
    StoreConfiguration(wanted);
    // If the switch fails the configuration stays stored, and a later ApplyFormat can try it
    // again.
    return apply ? SwitchToRoute(plan) : S_OK;
}

// Tells through touched whether the old route still stands: false means that the planning failed
// and the card is unchanged, true that the switch was begun, even if it then failed.
HRESULT CDeviceWrap::ApplyFormat(bool* touched) {
    if (!touched) return E_POINTER;
    *touched = false;
    if (!IsOpen()) return kErrorNoDevice;

    const DeviceLock lock(reservation);
    RoutePlan plan;
    if (const HRESULT result = BuildRoute(Configuration(), plan); FAILED(result)) return result;
    *touched = true;
    return SwitchToRoute(plan);
}

HRESULT CDeviceWrap::SwitchToRoute(RoutePlan& plan) {
    reservation.AssertHeld();
    // A stream that is not this object's own counts as idle, so it is never restarted from here.
    const ZYL4CirculateState before = IsOwn() ? GetCirculateState() : kCirculateIdle;
    // A paused stream is started as at Pause, so that its first frame goes on air; the filter pauses it there again.
    const bool restart = before == kCirculateStarting || before == kCirculateRunning || before == kCirculatePaused;
    // Wider than restart: a stream that was merely initialised gets a new Init but no start.
    const bool wasActive = before != kCirculateIdle && before != kCirculateStopping;

    // The barrier turns an exception into a result, so the clean-up below runs for that case too.
    const HRESULT result = ExceptionBarrier([&] {
        const DeviceLock again(reservation);  // held already: the lambda is analysed apart from its caller
        // The old route has to go first, since its frames, connections and reservation may be the
        // very ones that the plan uses.
        TearDownRoute();
        StopIfChannelReleased();
        // Must come before ShowBlack and Init, both of which need the frames that are assigned in
        // here.
        if (const HRESULT activated = ActivateRoute(plan); FAILED(activated)) return activated;
        if (const HRESULT claimed = ClaimRouteChannels(FrameStoresOf(plan)); FAILED(claimed)) return claimed;

        // Set after the teardown, which clears it.
        real4KMode = plan.real4KMode;
        if (Configuration().settings.blackOnConnection) ShowBlack();
        if (wasActive && !Init(Content())) return E_FAIL;
        return !restart || StartCirculate() ? S_OK : E_FAIL;
    });
    if (FAILED(result)) {
        TearDownRoute();
    } else if (restart) {
        restarted = true;
    }
    return result;
}

HRESULT CDeviceWrap::ActivateRoute(RoutePlan& plan) {
    reservation.AssertHeld();
    const QORRenSettings settings = Configuration().settings;
    QORRouteContext context;
    context.format = plan.format;
    context.channel = static_cast<int32_t>(channel);
    context.sdiIndex = static_cast<int32_t>(SdiIndexOfVideoOutput(settings.videoOutput));
    context.real4KMode = plan.real4KMode;
    context.analogFormat = settings.analogFormat;

    // The route becomes a member before it is applied, so that after a failure halfway
    // TearDownRoute can still disconnect it. The plan no longer owns it from here on.
    route = std::move(plan.route);
    // The first user is the one who finds nothing reserved by others.
    if (!route->ApplyToCard(context, /*firstUser*/ reservation.OthersMask() == 0)) return E_FAIL;
    reservation.ReplaceOwnMask(plan.mask);

    // The reserved frame stores are turned into a first store and a count, and the card answers
    // with the frames that belong to them.
    int32_t firstStore = 0;
    const auto stores = static_cast<int32_t>(resources.FrameStoreSpan(plan.mask, firstStore));
    uint32_t start = 0;
    uint32_t count = 0;
    if (!card->FramesAvailable(static_cast<uint32_t>(firstStore), stores, &start, &count)) return E_FAIL;
    AssignFrames(plan.format, start, count);
    return S_OK;
}

// Stops the streams that someone has left behind on the route's channels.
HRESULT CDeviceWrap::ClaimRouteChannels(uint32_t count) {
    reservation.AssertHeld();
    // The route's channels follow one another: channel 4 with four frame stores covers 4, 5, 6 and
    // 7.
    for (uint32_t number = channel; number < channel + count; ++number) {
        const auto code = static_cast<ZYL4ChannelCode>(number);
        ZYL4CirculateStatusMsg status;
        if (!card->RiduZerevizedGetStatus(code, status)) return E_FAIL;
        if (status.state == kCirculateIdle) continue;
        // Asked only about a channel that is not idle: a stream under someone else's reservation
        // is refused, one without is stopped.
        if (!IsChannelFree(number)) return kErrorResourceReserved;
        card->RiduZerevizedStop(code);
    }
    return S_OK;
}

bool CDeviceWrap::IsChannelFree(uint32_t number) const {
    reservation.AssertHeld();
    // Frame stores are numbered like channels, so channel 3 is tested as bit 3, the mask 8.
    return resources.CanReserve(kKindFrameStore, uint64_t{1} << number, reservation.OthersMask());
}

HRESULT CDeviceWrap::ReleaseRoute() {
    const DeviceLock lock(reservation);
    TearDownRoute();
    // Cleared on a full release but not by SwitchToRoute, so the offset lasts through a change of
    // route.
    cardTimeOffset = 0;
    return S_OK;
}

// Stops the stream before its connections are cut, and gives up the reservation last, so that
// nobody can claim the units while they are in use. Works without a route too, which the failure
// path of SwitchToRoute relies on.
void CDeviceWrap::TearDownRoute() {
    reservation.AssertHeld();
    real4KMode = DS_4K_Invalid;
    ReleaseFrames();
    if (route) route->Disconnect();
    route.reset();
    reservation.ReplaceOwnMask(0);
}

ZYL4VideoFormatCode CDeviceWrap::GetReservedChannelFormat() {
    if (!IsOpen()) return ZYL4_FORMAT_UNKNOWN;
    const DeviceLock lock(reservation);
    return Planner(Configuration(), reservation.OthersMask()).ReservedChannelFormat();
}

bool CDeviceWrap::IsReservedChannelStreaming() {
    if (!IsOpen()) return false;
    const DeviceLock lock(reservation);

    // The reserved mask covers several kinds of unit; this leaves one bit per channel, so 5 means
    // channels 0 and 2.
    const uint64_t reserved = resources.UnitsOfKind(kKindFrameStore, reservation.ReservedMask());
    for (uint32_t number = 0; number < kChannelCount; ++number) {
        ZYL4CirculateStatusMsg status;
        // A channel whose status cannot be read counts as not streaming here, whereas
        // ClaimRouteChannels treats that as a failure.
        if ((reserved >> number & 1) != 0 &&
            card->RiduZerevizedGetStatus(static_cast<ZYL4ChannelCode>(number), status) &&
            status.state != kCirculateIdle) {
            return true;
        }
    }
    return false;
}
