#include "card/routing/signal_router.h"

#include <new>
#include <ostream>

#include "card/routing/select_lane.h"
#include "device/records/printers.h"
#include "foundation/system/log.h"
#include "foundation/system/map_lookup.h"
#include "foundation/system/text.h"

namespace {

bool Maps(const ZYL4XptConnectionMap& map, ZYL4InputXptCode input, ZYL4OutputXptCode output) {
    const auto found = map.find(input);
    return found != map.end() && found->second == output;
}

// The pieces of DumpAsSource's text, none with a line end.
class SourceWriter {
public:
    explicit SourceWriter(const ZYL4SourceDumpOptions& options) : options(options) {}

    std::string Header(size_t count) const {
        return Comment(Concat(count, " routing ", count == 1 ? "entry:" : "entries:"));
    }

    std::string Declaration() const {
        const char* type = options.forRouter ? "CZYL4SignalRouter" : "CZYL4Card";
        return Concat(options.declarationPrefix, type, options.typeSuffix, '\t', MarkedVariable(), ';');
    }

    std::string Statement(ZYL4InputXptCode input, ZYL4OutputXptCode output) const {
        return Call(MarkedVariable(), options.methodPrefix + Method() + options.methodSuffix,
                    MarkedCrosspoint(InputXptCodeText(input, false)),
                    MarkedCrosspoint(OutputXptCodeText(output, false)));
    }

    // Empty for a connection that is neither new nor changed.
    std::string DifferenceRemark(ZYL4InputXptCode input, ZYL4OutputXptCode output) const {
        if (Maps(options.newConnections, input, output)) return Remark("New");
        const ZYL4OutputXptCode previous = ValueOr(options.changedConnections, input, output);
        return previous != output ? Remark("Changed from " + OutputXptCodeText(previous, false)) : std::string();
    }

    std::string DeletedStatement(ZYL4InputXptCode input, ZYL4OutputXptCode output) const {
        return Comment(Call(Variable(), Method(), InputXptCodeText(input, false), OutputXptCodeText(output, false))) +
               Remark("Deleted");
    }

private:
    static std::string Call(const std::string& variable, const std::string& method, const std::string& input,
                            const std::string& output) {
        return Concat(variable, '.', method, " (", input, ", ", output, ");");
    }

    std::string Variable() const { return options.forRouter ? options.routerVariableName : options.cardVariableName; }
    std::string Method() const { return options.forRouter ? "AddConnection" : "Connect"; }
    std::string MarkedVariable() const { return options.variablePrefix + Variable() + options.variableSuffix; }
    std::string MarkedCrosspoint(const std::string& name) const {
        return options.crosspointPrefix + name + options.crosspointSuffix;
    }
    std::string Comment(const std::string& text) const { return options.commentOpen + text + options.commentClose; }
    std::string Remark(const std::string& text) const { return options.commentSeparator + Comment(text); }

    const ZYL4SourceDumpOptions& options;
};

}  // namespace

bool CZYL4SignalRouter::AddConnection(ZYL4InputXptCode input, ZYL4OutputXptCode output) {
    connections.try_emplace(input, output);
    QOR_LOG(kLogUnitRouting, kLogDebug,
            __func__ << ": " << RoutingExpert::GetInputXptName(input) << ", " << RoutingExpert::GetOutputXptName(output)
                     << ": " << *this);
    return true;
}

bool CZYL4SignalRouter::DropConnection(ZYL4InputXptCode input, ZYL4OutputXptCode output) {
    return ContainsConnection(input, output) && connections.erase(input) != 0;
}

bool CZYL4SignalRouter::ContainsConnection(ZYL4InputXptCode input, ZYL4OutputXptCode output) const {
    return Maps(connections, input, output);
}

ZYL4OutputXptCode CZYL4SignalRouter::OutputForInput(ZYL4InputXptCode input) const {
    return ValueOr(connections, input, ZYL4_XptBlack);
}

bool CZYL4SignalRouter::RebuildFromRegisterValues(const ZYL4InputXptSet& inputs,
                                                  const std::vector<ZYL4RegisterAccess>& reads) {
    ClearAll();
    for (ZYL4InputXptCode input : inputs) {
        const auto lane = FindSelectLane(input);
        if (!lane) continue;
        const auto read = FindRegisterInList(reads, lane->registerNumber);
        if (read == reads.end()) continue;
        const auto output = static_cast<ZYL4OutputXptCode>((read->value & lane->mask) >> lane->shift);
        if (output != ZYL4_XptBlack) connections.emplace(input, output);
    }
    return true;
}

bool CZYL4SignalRouter::GetRegisterWrites(std::vector<ZYL4RegisterAccess>& writes) const {
    writes.clear();
    try {
        writes.reserve(connections.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const auto& [input, output] : connections) {
        auto write = FindSelectLane(input);
        if (!write) {
            writes.clear();
            return false;
        }
        write->value = output;
        writes.push_back(*write);
    }
    QOR_LOG(kLogUnitRouting, kLogDebug, __func__ << ": " << writes);
    return true;
}

bool CZYL4SignalRouter::Diff(const CZYL4SignalRouter& older, ZYL4XptConnectionMap& added, ZYL4XptConnectionMap& changed,
                             ZYL4XptConnectionMap& deleted) const {
    added.clear();
    changed.clear();
    deleted.clear();
    for (const auto& [input, output] : connections) {
        if (!older.ContainsInput(input)) added.emplace(input, output);
    }
    for (const auto& [input, olderOutput] : older.connections) {
        if (!ContainsInput(input)) {
            deleted.emplace(input, olderOutput);
        } else if (!ContainsConnection(input, olderOutput)) {
            changed.emplace(input, olderOutput);
        }
    }
    return added.empty() && changed.empty() && deleted.empty();
}

std::ostream& CZYL4SignalRouter::Dump(std::ostream& out, bool compact) const {
    if (compact) out << Dec(ConnectionCount()) << " routing entries:" << std::endl;
    for (const auto& [input, output] : connections) {
        out << (compact ? InputXptCodeText(input, true) : RoutingExpert::GetInputXptName(input))
            << " <== " << (compact ? OutputXptCodeText(output, true) : RoutingExpert::GetOutputXptName(output))
            << std::endl;
    }
    return out;
}

bool CZYL4SignalRouter::DumpAsSource(std::string& text, const ZYL4SourceDumpOptions& options) const {
    const SourceWriter writer(options);
    text.clear();
    if (options.withComments) text += writer.Header(connections.size()) + options.lineEnd;
    if (options.withDeclaration) text += writer.Declaration() + options.lineEnd;
    for (const auto& [input, output] : connections) {
        text += writer.Statement(input, output);
        if (options.withComments) text += writer.DifferenceRemark(input, output);
        text += options.lineEnd;
    }
    if (!options.withComments) return true;

    for (const auto& [input, output] : options.deletedConnections) {
        if (!ContainsInput(input)) text += writer.DeletedStatement(input, output) + options.lineEnd;
    }
    return true;
}
