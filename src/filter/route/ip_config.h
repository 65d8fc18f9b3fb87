// The filter's side of an IP card, whose channels leave as SMPTE ST 2110 streams.
#pragma once

#include <windows.h>

class CZYL4Card;

// Keeps nothing of its own: everything lives on the card.
class CIPConfig {
public:
    explicit CIPConfig(CZYL4Card& card) : card(card) {}

    // S_OK once the card's controller runs and its links have been configured.
    HRESULT CheckIpReady() const;

    // For the first instance on the card: locks the outputs to PTP on the first link, or lets them run free.
    HRESULT InitIpDevice(bool usePtp);

private:
    CZYL4Card& card;
};
