// The socket, the device handle and the result codes of a remote connection, without the Winsock headers.
#pragma once

#include <cstdint>

using NubSocket = uintptr_t;
constexpr NubSocket kNoSocket = ~NubSocket{0};

constexpr uint32_t kInvalidRemoteHandle = 0xFFFFFFFF;

enum NubResult : int {
    kNubSuccess = 0,
    kNubNotConnected = -1,
    kNubCannotBuildQuery = -2,
    kNubSendFailed = -3,
    kNubConnectionClosed = -4,
    kNubWaitFailed = -5,
    kNubTimedOut = -6,
    kNubInvalidHandle = -7,  // the reply's results are delivered all the same
    kNubUnexpectedOpenReply = -8,
    kNubIncompleteHeader = -9,
    kNubUnexpectedReadReply = -10,
    kNubUnexpectedWriteReply = -11,
    kNubUnexpectedCirculateReply = -12,
    kNubUnexpectedWaitReply = -13,
    kNubWaitFailedRemotely = -14,
    kNubCirculateFailedRemotely = -15,
    kNubBitfileInfoFailedRemotely = -16,
    kNubUnexpectedBitfileInfoReply = -17,
    kNubUnexpectedTestPatternReply = -18,
    kNubTestPatternFailedRemotely = -19,
    kNubReadListFailedRemotely = -20,
    kNubUnexpectedReadListReply = -21,
    kNubWriteFailedRemotely = -22,
    kNubStatusFailedRemotely = -23,
    kNubReadFailedRemotely = -24,
    kNubBuildInfoFailedRemotely = -25,
    kNubUnexpectedBuildInfoReply = -26,
};
