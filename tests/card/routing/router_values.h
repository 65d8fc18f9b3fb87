// Crosspoints and routings written as the numbers that the hardware uses.
#pragma once

#include <map>

#include "card/routing/signal_router.h"

// Input crosspoint to output crosspoint.
using Connections = std::map<int, int>;

inline ZYL4InputXptCode In(int code) { return static_cast<ZYL4InputXptCode>(code); }
inline ZYL4OutputXptCode Out(int code) { return static_cast<ZYL4OutputXptCode>(code); }

inline CZYL4SignalRouter RouterOf(const Connections& connections) {
    CZYL4SignalRouter router;
    for (const auto& [input, output] : connections) router.AddConnection(In(input), Out(output));
    return router;
}

inline Connections ValuesOf(const ZYL4XptConnectionMap& map) { return {map.begin(), map.end()}; }
inline Connections ValuesOf(const CZYL4SignalRouter& router) { return ValuesOf(router.CopyConnections()); }
