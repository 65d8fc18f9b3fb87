// The texts that the flash programmer throws, as plain `const char*`.
#pragma once

constexpr const char* kFlashErrorInvalidBlock = "Invalid block number";
constexpr const char* kFlashErrorUnreadableFile = "Bit file can't be opened";
constexpr const char* kFlashErrorBadHeader = "Can't Parse Header";
constexpr const char* kFlashErrorFileTooLarge = "Bit file is too large";
constexpr const char* kFlashErrorNoFile = "Bit File not Open";
constexpr const char* kFlashErrorUnknownDevice = "Device Not Recognized";
constexpr const char* kFlashErrorClosedAtWrite = "Board Can't be opened";
constexpr const char* kFlashErrorClosedAtErase = "Board Not Open";
constexpr const char* kFlashErrorNoResponse = "Flash Not Responding";
constexpr const char* kFlashErrorVerifyFailed = "Program Didn't Verify";
