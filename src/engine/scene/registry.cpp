#include "engine/scene/registry.hpp"

#include <algorithm>

namespace engine {

const FieldInfo* TypeInfo::findField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view op) const {
    for (const OperationInfo& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& base) const {
    if (this == &base) return true;
    return std::any_of(bases.begin(), bases.end(), [&](const TypeInfo* b) { return b->isA(base); });
}

const TypeInfo* Registry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_)
        out.push_back(info.get());
    return out;
}

} // namespace engine
