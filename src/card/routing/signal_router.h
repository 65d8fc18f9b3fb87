// A routing held in memory: which output crosspoint feeds which input crosspoint.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "card/routing/routing_expert.h"
#include "device/records/register_access.h"
#include "foundation/codes/crosspoint_codes.h"

using ZYL4XptConnectionMap = std::map<ZYL4InputXptCode, ZYL4OutputXptCode>;

// How CZYL4SignalRouter::DumpAsSource writes. The prefixes and suffixes leave room for markup.
struct ZYL4SourceDumpOptions {
    bool withComments = false;  // a header, the differences, and the deleted connections
    bool withDeclaration = false;
    bool forRouter = false;  // AddConnection on a router, not Connect on a card
    std::string commentOpen;
    std::string commentClose;
    std::string declarationPrefix;
    std::string typeSuffix;
    std::string variablePrefix;
    std::string variableSuffix;
    std::string crosspointPrefix;
    std::string crosspointSuffix;
    std::string methodPrefix;
    std::string methodSuffix;
    std::string cardVariableName;
    std::string routerVariableName;
    std::string lineEnd;
    std::string commentSeparator;  // between a statement and its comment
    // The results of CZYL4SignalRouter::Diff.
    ZYL4XptConnectionMap newConnections;
    ZYL4XptConnectionMap changedConnections;
    ZYL4XptConnectionMap deletedConnections;
};

// Never touches a card; CZYL4Card::WriteRouterToCard applies it. One thread uses a router at a time.
class CZYL4SignalRouter {
public:
    // An input that is already connected keeps its first output. Always true.
    bool AddConnection(ZYL4InputXptCode input, ZYL4OutputXptCode output);
    // False, and no change, unless the input is connected to exactly this output.
    bool DropConnection(ZYL4InputXptCode input, ZYL4OutputXptCode output);
    void ClearAll() { connections.clear(); }

    bool ContainsConnection(ZYL4InputXptCode input, ZYL4OutputXptCode output) const;
    bool ContainsInput(ZYL4InputXptCode input) const { return connections.contains(input); }
    // Black for an input that is not connected.
    ZYL4OutputXptCode OutputForInput(ZYL4InputXptCode input) const;
    uint32_t ConnectionCount() const { return connections.size(); }
    bool HasNoConnections() const { return connections.empty(); }
    ZYL4XptConnectionMap CopyConnections() const { return connections; }

    // Replaces the routing with what whole-register values read earlier say about these inputs. Always true.
    bool RebuildFromRegisterValues(const ZYL4InputXptSet& inputs, const std::vector<ZYL4RegisterAccess>& reads);
    // One masked write for each connection, by ascending input. False, with an empty list, when an input has no select
    // register.
    bool GetRegisterWrites(std::vector<ZYL4RegisterAccess>& writes) const;

    // What this routing adds to, changes in and deletes from an older one; a changed input is listed with its older
    // output. True when the two are equal. One map may be passed for several results.
    bool Diff(const CZYL4SignalRouter& older, ZYL4XptConnectionMap& added, ZYL4XptConnectionMap& changed,
              ZYL4XptConnectionMap& deleted) const;
    bool SameAs(const CZYL4SignalRouter& other) const { return connections == other.connections; }
    bool DiffersFrom(const CZYL4SignalRouter& other) const { return !SameAs(other); }

    // One line for each connection: in the routing expert's names, or when compact in display texts under a count.
    std::ostream& Dump(std::ostream& out, bool compact) const;
    // Replaces the text with statements that rebuild the routing. Always true.
    bool DumpAsSource(std::string& text, const ZYL4SourceDumpOptions& options) const;

private:
    ZYL4XptConnectionMap connections;
};

inline std::ostream& operator<<(std::ostream& out, const CZYL4SignalRouter& router) { return router.Dump(out, false); }
