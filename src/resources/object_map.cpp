#include "resources/object_map.h"

#include <vector>

#include "filter/com/class_ids.h"
#include "filter/renderer/registration.h"
#include "filter/renderer/render_filter.h"
#include "pages/settings_page.h"
#include "pages/statistics_page.h"
#include "resources/resource_ids.h"

namespace {

// Registering starts from a clean slate, so that the classes of a card that has been taken out disappear.
HRESULT UpdateFilterRegistry(bool install) {
    const HRESULT removal = UnregisterFilterClasses(IDR_FILTER_SCRIPT);
    return install ? RegisterFilterClasses(IDR_FILTER_SCRIPT) : removal;
}

template <class Page, const CLSID& kClassId, int kScript>
ObjectMapEntry PageEntry() {
    const auto create = [](const CLSID&, REFIID id, void** out) {
        return MakeComObject<Page>()->QueryInterface(id, out);
    };
    const auto updateRegistry = [](bool install) {
        return CQORTarvexModule::Instance().UpdateRegistryFromResource(kScript, install,
                                                                       {{L"PAGE_CLSID", FormatGuidText(kClassId)}});
    };
    return {kClassId, create, updateRegistry};
}

std::vector<ObjectMapEntry> BuildObjectMap() {
    std::vector<ObjectMapEntry> map;
    for (uint32_t board = 0; board < kMaxBoards; ++board) {
        for (uint32_t channel = 0; channel < kMaxOutputChannels; ++channel) {
            map.push_back({MakeFilterClassId(MakeFilterIndex(board, channel)), CQORRenderFilter::Create, nullptr});
        }
    }
    // Which filter classes exist depends on the cards, so the first entry registers them all.
    map.front().updateRegistry = UpdateFilterRegistry;
    map.push_back(PageEntry<CRenSettingsPP, CLSID_PPRenderFilter, IDR_SETTINGS_PAGE_SCRIPT>());
    map.push_back(PageEntry<CQualityPP, CLSID_QZQualityPP, IDR_STATISTICS_PAGE_SCRIPT>());
    return map;
}

}  // namespace

ObjectMap ServerObjectMap() {
    static const std::vector<ObjectMapEntry> map = BuildObjectMap();
    return map;
}
