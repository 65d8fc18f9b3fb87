// The decoders that turn a register's value into readable text. Private to the register database.
#pragma once

#include <cstdint>
#include <string>

#include "regdb/decoders/decoder_list.h"
#include "regdb/register_expert.h"

// The base class is itself the decoder of the registers that have nothing to decode.
class RegisterExpert::Decoder {
public:
    virtual ~Decoder() = default;

    // One line for each field of the value. The register number picks the member of a family of like registers.
    // Reentrant, and has a text for every input.
    virtual std::string DecodeValue(uint32_t /*number*/, uint32_t /*value*/, ZYL4DeviceID) const { return {}; }
};

#define TARVEX_DEFINE_DECODER(Name)                                                                     \
    class RegisterExpert::Name final : public RegisterExpert::Decoder {                                 \
    public:                                                                                             \
        std::string DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID deviceID) const override; \
    };
TARVEX_REGISTER_DECODERS(TARVEX_DEFINE_DECODER)
#undef TARVEX_DEFINE_DECODER

// Decoders hold no state, so one object of each class serves all its registers.
template <class DecoderClass>
inline const DecoderClass kDecoder{};
