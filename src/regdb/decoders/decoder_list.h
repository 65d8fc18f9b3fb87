// The register value decoders, as X(class name). Each becomes a class nested in RegisterExpert.
#pragma once

// clang-format off
#define TARVEX_REGISTER_DECODERS(X) \
    X(DecodeXptGroupReg)
// clang-format on
