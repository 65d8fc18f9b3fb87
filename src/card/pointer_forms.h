// The getters of CZYL4Card that also take their result by pointer. The pointer form answers false for null, and is
// otherwise the reference form.
#pragma once

// clang-format off

// X(name, result type)
#define TARVEX_POINTER_FORMS(X) \
    X(Get4KDownConverterBit1, bool) \
    X(Get4KDownConverterBit2, bool) \
    X(Get4KDownConverterBit3, bool) \
    X(Get4KDownConverterOn, bool) \
    X(GetActiveLineCount, uint32_t) \
    X(GetAnalogInputControl, uint32_t) \
    X(GetAnalogOutControlHighByte, uint32_t) \
    X(GetAnalogOutFormat, AnalogFormat) \
    X(GetAnalogOutLowField, uint32_t) \
    X(GetChannel1Bit5, uint32_t) \
    X(GetConverter2Bit6, uint32_t) \
    X(GetConverter2Bits20To22, uint32_t) \
    X(GetConverter2Bits4To5, uint32_t) \
    X(GetConverter2InputStandard, ZYL4StandardCode) \
    X(GetConverter2OutputStandard, ZYL4StandardCode) \
    X(GetConverterBit15, uint32_t) \
    X(GetConverterBit17, uint32_t) \
    X(GetConverterBit31, uint32_t) \
    X(GetConverterBit6, uint32_t) \
    X(GetConverterBits16To17, uint32_t) \
    X(GetConverterBits20To22, uint32_t) \
    X(GetConverterBits4To5, uint32_t) \
    X(GetConverterBits8To10, uint32_t) \
    X(GetConverterInputFrameRate, ZYL4FrameRateCode) \
    X(GetConverterInputStandard, ZYL4StandardCode) \
    X(GetConverterMode, ZYL4ConverterModeCode) \
    X(GetConverterOutputFrameRate, ZYL4FrameRateCode) \
    X(GetConverterOutputStandard, ZYL4StandardCode) \
    X(GetDefaultVideoOutMode, uint32_t) \
    X(GetEveryFrameTaskMode, uint32_t) \
    X(GetGlobalBit23, bool) \
    X(GetGlobalBit27, bool) \
    X(GetHdmiInStatusBit10, uint32_t) \
    X(GetHdmiInStatusBit11, uint32_t) \
    X(GetHdmiOrDviSignalling, uint32_t) \
    X(GetHdmiOut3DFlag, bool) \
    X(GetHdmiOut3DMode, uint32_t) \
    X(GetHdmiOutAudioChannels, uint32_t) \
    X(GetHdmiOutBitDepth, uint32_t) \
    X(GetHdmiOutColorModeBit, uint32_t) \
    X(GetHdmiOutColorSpace, uint32_t) \
    X(GetHdmiOutFrameRate, ZYL4FrameRateCode) \
    X(GetHdmiOutRange, uint32_t) \
    X(GetHdmiOutSourceSampling, uint32_t) \
    X(GetHdmiOutStandard, ZYL4StandardCode) \
    X(GetIndependentChannelMode, bool) \
    X(GetInputSelect, uint32_t) \
    X(GetLtcEmbeddedInEnable, bool) \
    X(GetLtcInputEnable, bool) \
    X(GetLtcOnReferenceInput, bool) \
    X(GetLutHostAccessGroup, uint32_t) \
    X(GetProgressivePictureFlag, uint32_t) \
    X(GetRasterizerBit2, bool) \
    X(GetRasterizerBit4, bool) \
    X(GetRasterizerBit8, bool) \
    X(GetRasterizerMode, uint32_t) \
    X(GetSecondaryFormatSelect, uint32_t) \
    X(GetStereoCompressorBit4, uint32_t) \
    X(GetStereoCompressorBit5, uint32_t) \
    X(GetStereoCompressorBit6, uint32_t) \
    X(GetStereoCompressorBit7, uint32_t) \
    X(GetStereoCompressorBits0To3, uint32_t) \
    X(GetStereoCompressorBits16To23, uint32_t) \
    X(GetStereoCompressorBits24To31, uint32_t) \
    X(GetStereoCompressorBits4To7, uint32_t) \
    X(GetStereoCompressorBits8To10, uint32_t) \
    X(GetVideoHOffset, int32_t) \
    X(GetVideoLimiting, ZYL4VideoLimitingCode) \
    X(GetVideoVOffset, int32_t) \
    X(ReadAnalogOutLineStandard, ZYL4StandardCode) \
    X(ReadAnalogOutSignalCoding, uint32_t) \
    X(ReadFlashProgramRegister, uint32_t) \
    X(ReadLedBits, uint32_t) \
    X(ReadLineCount, uint32_t) \
    X(ReadProcAmpC1Cb, uint32_t) \
    X(ReadProcAmpC1Cr, uint32_t) \
    X(ReadProcAmpC1Y, uint32_t) \
    X(ReadProcAmpC2Cb, uint32_t) \
    X(ReadProcAmpC2Cr, uint32_t) \
    X(ReadProcAmpHdBrightness, uint32_t) \
    X(ReadProcAmpHdCbOffset, uint32_t) \
    X(ReadProcAmpHdContrast, uint32_t) \
    X(ReadProcAmpHdCrOffset, uint32_t) \
    X(ReadProcAmpHdInitialized, uint32_t) \
    X(ReadProcAmpHdSaturationCb, uint32_t) \
    X(ReadProcAmpHdSaturationCr, uint32_t) \
    X(ReadProcAmpOffsetY, uint32_t) \
    X(ReadProcAmpSdBrightness, uint32_t) \
    X(ReadProcAmpSdCbOffset, uint32_t) \
    X(ReadProcAmpSdContrast, uint32_t) \
    X(ReadProcAmpSdCrOffset, uint32_t) \
    X(ReadProcAmpSdHue, uint32_t) \
    X(ReadProcAmpSdInitialized, uint32_t) \
    X(ReadProcAmpSdSaturation, uint32_t) \
    X(ReadReferenceSource, ZYL4ReferenceCode)

// X(name, result type, index type)
#define TARVEX_POINTER_FORMS_INDEX_LAST(X) \
    X(GetChannelFrameRate, ZYL4FrameRateCode, ZYL4ChannelCode) \
    X(GetChannelTsiMode, bool, ZYL4ChannelCode) \
    X(GetCscCoefficients, ZYL4CscCoefficients, ZYL4ChannelCode) \
    X(GetCscCoefficients13Bit, ZYL4CscCoefficients, ZYL4ChannelCode) \
    X(GetCscKeySyncFail, bool, ZYL4ChannelCode) \
    X(GetCscMakeAlphaFromKey, bool, ZYL4ChannelCode) \
    X(GetCscMatrixSelect, uint32_t, ZYL4ChannelCode) \
    X(GetCscRgbRange, uint32_t, ZYL4ChannelCode) \
    X(GetCscUseCustomCoefficients, uint32_t, ZYL4ChannelCode) \
    X(GetFrameBufferGeometry, ZYL4GeometryCode, ZYL4ChannelCode) \
    X(GetHdmiInColorSpace, uint32_t, uint32_t) \
    X(GetLutHostAccessBank, uint32_t, uint32_t) \
    X(GetLutV2HostAccessBank, uint32_t, uint32_t) \
    X(GetOutputTimingControl, uint32_t, uint32_t) \
    X(GetRegisterWriteMode, ZYL4RegWriteCode, ZYL4ChannelCode) \
    X(GetVideoFormat, ZYL4VideoFormatCode, ZYL4ChannelCode) \
    X(ReadAudioLastIn, uint32_t, ZYL4AudioSystemCode) \
    X(ReadAudioLastOut, uint32_t, ZYL4AudioSystemCode) \
    X(ReadAudioSourceRegister, uint32_t, ZYL4AudioSystemCode) \
    X(ReadHdmiInStatus, uint32_t, uint32_t)

// X(name, index type, result type)
#define TARVEX_POINTER_FORMS_INDEX_FIRST(X) \
    X(GetChannelBit18, ZYL4ChannelCode, uint32_t) \
    X(GetChannelControlCode3, ZYL4ChannelCode, uint32_t) \
    X(GetChannelDither8BitInputs, ZYL4ChannelCode, uint32_t) \
    X(GetChannelDrtDisplay, ZYL4ChannelCode, uint32_t) \
    X(GetChannelExtendedBit2, ZYL4ChannelCode, bool) \
    X(GetChannelMode, ZYL4ChannelCode, uint32_t) \
    X(GetChannelOutputFrame, ZYL4ChannelCode, uint32_t) \
    X(GetChannelVerticalFlip, ZYL4ChannelCode, uint32_t) \
    X(GetColorCorrectionBits0To9, ZYL4ChannelCode, uint32_t) \
    X(GetColorCorrectionBits17To18, ZYL4ChannelCode, uint32_t) \
    X(GetFrameBufferSize, ZYL4ChannelCode, ZYL4FrameSizeCode) \
    X(GetInputFrame, ZYL4ChannelCode, uint32_t) \
    X(GetLutBankSelect, uint32_t, uint32_t) \
    X(GetLutV2BankSelect, uint32_t, uint32_t) \
    X(GetPciAccessFrame, ZYL4ChannelCode, uint32_t) \
    X(GetSdiConnectorDirection, uint32_t, bool) \
    X(GetSdiIn3GbTo3GaConversion, uint32_t, bool) \
    X(GetSdiOut2Kx1080, uint32_t, bool) \
    X(GetSdiOut3GEnable, uint32_t, bool) \
    X(GetSdiOut3GLevelB, uint32_t, bool) \
    X(GetSdiOutBit23, uint32_t, bool) \
    X(GetSerialPortBaudRate, uint32_t, uint32_t) \
    X(GetSerialPortParity, uint32_t, SerialParity) \
    X(ReadFrameBufferFormat, ZYL4ChannelCode, ZYL4FbfCode)

// clang-format on

// The member that a row of each list stands for.
#define TARVEX_POINTER_FORM(Name, Result) \
    bool Name(Result* result) const { return result && Name(*result); }
// For getters whose reference form takes the result first. The row X(GetChannelTsiMode, bool,
// ZYL4ChannelCode) becomes an overload taking (bool*, ZYL4ChannelCode). The test for null comes
// first, so a null pointer is not dereferenced and the register is not read. Passing *result, an
// lvalue of the result type, selects the reference overload instead of calling this one again. The
// result type in the row must match the reference form exactly, because a non-const reference does
// not bind to a variable of another type.
#define TARVEX_POINTER_FORM_INDEX_LAST(Name, Result, Index) \
    bool Name(Result* result, Index index) const { return result && Name(*result, index); }
// For getters whose reference form takes the index first; the row names its types in that same
// order. The choice of list matters most where index and result are both uint32_t, as in
// GetLutBankSelect. A getter with the result first would still compile here, but it would fill the
// local copy of the index and use the caller's variable as the index. With distinct types, such as
// a channel code and a bool, the compiler rejects the mix-up. On failure the caller's variable
// holds whatever the reference form left in it.
#define TARVEX_POINTER_FORM_INDEX_FIRST(Name, Index, Result) \
    bool Name(Index index, Result* result) const { return result && Name(index, *result); }
