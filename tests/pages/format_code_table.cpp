// Prints the tables of format codes that docs/interfaces.md gives, from the tables that the filter and the settings
// page use, so that the document is made from them and checked against them (format_code_table.cmake).
#include <cstdio>
#include <map>
#include <string>

#include "filter/format/format_table.h"
#include "foundation/codes/analog_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/models/capabilities.h"
#include "foundation/models/model_table.h"
#include "foundation/video/format_table.h"
#include "pages/format_names.h"
#include "pages/setting_choices.h"

namespace {

constexpr const char* kNotListed = "not in the list";

std::map<int, std::string> LabelsOf(const std::vector<ListEntry>& entries) {
    std::map<int, std::string> labels;
    for (const ListEntry& entry : entries) labels.emplace(entry.value, entry.text);
    return labels;
}

std::string LabelOr(const std::map<int, std::string>& labels, int value, const std::string& otherwise) {
    const auto found = labels.find(value);
    return found == labels.end() ? otherwise : found->second;
}

// The filter names and chooses only the formats of its own table; the page shows the others when it finds them.
void PrintVideoFormats() {
    std::puts("| code | format | Settings page | played |\n|---|---|---|---|");
    for (const VideoFormatRow& row : VideoFormatRows()) {
        std::printf("| %u | %s | %s | %s |\n", static_cast<unsigned>(row.format), row.text,
                    VideoFormatDisplayName(row.format), IsListedVideoFormat(row.format) ? "yes" : "no");
    }
    std::puts("");
}

// Every model that has an analog output offers the same list.
void PrintAnalogFormats() {
    std::map<int, std::string> labels;
    for (const CardModel& model : KnownModels()) labels.merge(LabelsOf(AnalogFormatChoices(model.id)));

    std::puts("| code | Settings page |\n|---|---|");
    for (uint32_t code = 0; code < kAnalogFormatInvalid; ++code) {
        std::printf("| %u | %s |\n", code, LabelOr(labels, static_cast<int>(code), kNotListed).c_str());
    }
    std::puts("");
}

// A model's list holds the references that it has.
void PrintReferences() {
    std::map<int, std::string> labels;
    for (const CardModel& model : KnownModels()) labels.merge(LabelsOf(ReferenceChoices(model.id)));

    std::puts("| code | reference | Settings page |\n|---|---|---|");
    for (uint32_t code = 0; code < ZYL4_REFERENCE_INVALID; ++code) {
        const auto reference = static_cast<ZYL4ReferenceCode>(code);
        std::printf("| %u | %s | %s |\n", code, ReferenceCodeText(reference, /*displayForm*/ true).c_str(),
                    LabelOr(labels, static_cast<int>(code), kNotListed).c_str());
    }
    std::puts("");
}

}  // namespace

int main() {
    PrintVideoFormats();
    PrintAnalogFormats();
    PrintReferences();
    return 0;
}
