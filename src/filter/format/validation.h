// Checks settings against what a card model can do. Each check gives S_OK, kErrorNotSupported for what the model
// cannot do, or E_INVALIDARG for a value outside its enumeration. A 4K mode is any number that claims to be a DS_4K
// value.
#pragma once

#include <cstdint>

#include "filter/format/media_format.h"
#include "filter/format/settings.h"
#include "foundation/codes/control_codes.h"
#include "foundation/models/device_id.h"

constexpr int32_t kNoChannel = -1;
constexpr int32_t kNoCsc = -1;

// DS_4K_Invalid for a model without 4K.
tagQORDSMode4K Default4KMode(ZYL4DeviceID device, bool fourWire);

// The mode itself, or the default in place of DS_4K_Auto.
uint32_t Effective4KMode(ZYL4DeviceID device, uint32_t mode4K, bool fourWire);

HRESULT ValidateVideoOutput(ZYL4DeviceID device, int32_t channel, int32_t videoOutput);

// A 4K route, whose frame stores and SDI links must form aligned groups. The one-link mode is never valid; where the
// hardware could do it the result is E_NOTIMPL.
HRESULT ValidateOutputConfig(ZYL4DeviceID device, int32_t channel, int32_t videoOutput, uint32_t mode4K, bool fourWire);

HRESULT ValidateHDRoute(ZYL4DeviceID device, int32_t channel, int32_t videoOutput, int32_t csc);

// For these two, DS_4K_Invalid stands for a format that is not 4K.
HRESULT ValidateKeyRouteMode(ZYL4DeviceID device, uint32_t mode4K);
HRESULT ValidateUpperChannelRoute(ZYL4DeviceID device, uint32_t mode4K);

HRESULT ValidateSettings(ZYL4DeviceID device, int32_t channel, const QORRenSettings& settings);

// Also gives VFW_E_INVALIDSUBTYPE and VFW_E_INVALIDMEDIATYPE.
HRESULT ValidateMediaFormat(ZYL4DeviceID device, const QORMediaFormat& media);

HRESULT ValidateAnalogFormat(ZYL4DeviceID device, AnalogFormat format);
HRESULT ValidateReferenceSource(ZYL4DeviceID device, ZYL4ReferenceCode reference);
