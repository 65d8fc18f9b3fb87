// Turns each RiduZerevized command into its driver request.
#include <cstdio>
#include <cstring>

#include "device/records/circulate_command.h"
#include "device/win/driver_connection.h"
#include "device/win/win_driver_interface.h"
#include "foundation/system/error_text.h"

namespace {

constexpr uint32_t kAudioAlignment = 4;

// The caller's blocks are as large as the request's fields; a block that is absent is left out.
template <class Field>
void CopyIn(Field& field, const void* block) {
    if (block) std::memcpy(&field, block, sizeof(field));
}

template <class Field>
void CopyOut(void* block, const Field& field) {
    if (block) std::memcpy(block, &field, sizeof(field));
}

CirculateTarget TargetOf(const ZYL4CirculateCommand& command) {
    return {static_cast<uint32_t>(command.command), command.channelDir};
}

bool SendControl(const DriverConnection& driver, const ZYL4CirculateCommand& command,
                 const std::array<uint32_t, 3>& params = {}, const RawBytes<8>& optionBytes = {}) {
    CirculateControlRequest request{.target = TargetOf(command), .params = params, .optionBytes = optionBytes};
    return driver.Send(request);
}

bool SendInit(const DriverConnection& driver, const ZYL4CirculateCommand& command) {
    if (command.param4 <= 1 && command.param5 == 0 && command.param6 == 0) {
        return SendControl(driver, command, {command.param1, command.param2, command.param3}, command.optionBytes);
    }
    CirculateExtendedInitRequest request{
        .target = TargetOf(command),
        .params{command.param1, command.param2, command.param3, command.param4, command.param5, command.param6},
        .optionBytes = command.optionBytes,
    };
    return driver.Send(request);
}

bool QueryStatus(const DriverConnection& driver, const ZYL4CirculateCommand& command) {
    CirculateStatusRequest request{.target = TargetOf(command)};
    if (!command.block1 || !driver.Send(request)) return false;
    CopyOut(command.block1, request.status);
    return true;
}

bool QueryFrameStamp(const DriverConnection& driver, const ZYL4CirculateCommand& command) {
    CirculateFrameRequest request{.target = TargetOf(command), .frame = command.param1};
    CopyIn(request.stamp, command.block1);
    if (!command.block1 || !driver.Send(request)) return false;
    CopyOut(command.block1, request.stamp);
    return true;
}

bool QueryFrameStampExtended(const DriverConnection& driver, const ZYL4CirculateCommand& command) {
    CirculateTaskRequest request{{Property::CirculateFrameExtended, Verb::Get}, TargetOf(command), command.param1};
    CopyIn(request.stamp, command.block1);
    CopyIn(request.task, command.block2);
    if (!command.block1 || !driver.Send(request)) return false;
    CopyOut(command.block1, request.stamp);
    CopyOut(command.block2, request.task);
    return true;
}

bool SendCaptureTask(const DriverConnection& driver, const ZYL4CirculateCommand& command) {
    CirculateTaskRequest request{{Property::CirculateCaptureTask, Verb::Set}, TargetOf(command)};
    CopyIn(request.task, command.block1);
    return command.block1 && driver.Send(request);
}

struct TransferForm {
    Property property;
    uint32_t inputBytes;
};

TransferForm TransferFormOf(CirculateOp op) {
    switch (op) {
        case CirculateOp::TransferWithBlock3:
            return {Property::CirculateTransferWithBlock3, CirculateTransferRequest::kWithBlock3Bytes};
        case CirculateOp::TransferWithBlock4:
            return {Property::CirculateTransferWithBlock4, CirculateTransferRequest::kWithBlock4Bytes};
        default: return {Property::CirculateTransfer, CirculateTransferRequest::kPlainBytes};
    }
}

// Why the driver could not move this audio, or null.
const char* AudioFaultOf(const CirculateTransferRequest::Transfer& transfer) {
    if (transfer.audioBytes % kAudioAlignment != 0) return "TransferRiduZerevized failed - audio buffer size not mod 4";
    if (transfer.audioBytes != 0 && transfer.audioAddress % kAudioAlignment != 0) {
        return "TransferRiduZerevized failed - audio buffer address not mod 4";
    }
    return nullptr;
}

}  // namespace

bool CZYL4WinDriverInterface::RiduZerevized(const ZYL4CirculateCommand& command) {
    if (IsRemoteConnection()) {
        return ShowIfFailed(CZYL4DriverInterface::RiduZerevized(command), "ZYL4RiduZerevizedRemote failed");
    }
    switch (command.command) {
        case CirculateOp::Init: return SendInit(*driver, command);
        case CirculateOp::Start:
        case CirculateOp::Stop:
        case CirculateOp::Flush:
        case CirculateOp::Abort: return SendControl(*driver, command);
        case CirculateOp::Pause: return SendControl(*driver, command, {}, {command.optionBytes[0]});
        case CirculateOp::Preroll: return SendControl(*driver, command, {command.param1});
        case CirculateOp::StartAtTime: return SendControl(*driver, command, {command.param1, command.param2});
        case CirculateOp::GetStatus: return QueryStatus(*driver, command);
        case CirculateOp::GetFrameStamp: return QueryFrameStamp(*driver, command);
        case CirculateOp::GetFrameStampExtended: return QueryFrameStampExtended(*driver, command);
        case CirculateOp::SetCaptureTask: return SendCaptureTask(*driver, command);
        case CirculateOp::Transfer:
        case CirculateOp::TransferWithBlock3:
        case CirculateOp::TransferWithBlock4: return TransferCirculateBlocks(command);
        default: return true;
    }
}

bool CZYL4WinDriverInterface::TransferCirculateBlocks(const ZYL4CirculateCommand& command) {
    if (!command.block1 || !command.block2) return false;

    const auto [property, inputBytes] = TransferFormOf(command.command);
    CirculateTransferRequest request{{property, Verb::Get}, static_cast<uint32_t>(command.command)};
    CopyIn(request.transfer, command.block1);
    if (command.command != CirculateOp::Transfer) CopyIn(request.block3, command.block3);
    if (command.command == CirculateOp::TransferWithBlock4) CopyIn(request.block4, command.block4);
    if (const char* fault = AudioFaultOf(request.transfer)) {
        ShowErrorMessage(fault);
        return false;
    }

    if (!driver->Control(property, &request, inputBytes, CirculateTransferRequest::kResultBytes)) {
        const std::string reason = SystemErrorText(GetLastError());
        if (ShowErrorMessage(reason.c_str())) std::printf("RiduZerevized transfer failed: %s\n", reason.c_str());
        return false;
    }
    std::memcpy(command.block2, &request, CirculateTransferRequest::kResultBytes);
    return true;
}
