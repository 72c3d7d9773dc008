/*
 * Keeps widgets in two levels, first by name text, then by index, with -1 standing for a single
 * control. add() checks each newcomer against what its name already holds, and widget() and
 * members() read the same maps. Widgets are held as plain pointers and never deleted here.
 */
#include "ui/controlregistry.hpp"

#include <algorithm>

#include "ui/controlplace.hpp"

namespace karvelo::ui {

ControlRegistry::ControlRegistry(std::span<const ControlName> arraysAcrossPages) : arraysAcrossPages_(arraysAcrossPages)
{
}

void ControlRegistry::add(ControlId id, int page, QWidget& widget)
{
    // For a known name this changes nothing, so the page stays that of the first member
    // registered.
    const auto [found, fresh] = named_.try_emplace(id.name.text, Named{.page = page, .byIndex = {}});
    Named& named = found->second;
    // After 输入(0), a plain 输入 fails on its negative index; in the reverse order the stored -1
    // gives the clash away.
    if (!fresh) {
        // A single control owns its name; an array's members share it, each index once.
        if (id.index < 0 || named.byIndex.contains(-1) || named.byIndex.contains(id.index)) {
            fault(id, "is registered twice");
        }
        const bool mayCrossPages =
            std::ranges::any_of(arraysAcrossPages_, [&](ControlName allowed) { return allowed.text == id.name.text; });
        if (page != named.page && !mayCrossPages) fault(id, "lies on another page than its array's other members");
    }
    // Reached only when no check has thrown, so a refused control leaves the registry as it was.
    named.byIndex.emplace(id.index, &widget);
}

QWidget& ControlRegistry::widget(ControlId id) const
{
    const auto named = named_.find(id.name.text);
    if (named != named_.end()) {
        if (const auto member = named->second.byIndex.find(id.index); member != named->second.byIndex.end()) {
            return *member->second;
        }
    }
    fault(id, "was never registered");
}

std::vector<ControlRegistry::Member> ControlRegistry::members(ControlName name) const
{
    std::vector<Member> members;
    if (const auto named = named_.find(name.text); named != named_.end()) {
        // The map iterates in ascending index order, which gives the members their order.
        for (const auto& [index, widget] : named->second.byIndex) members.push_back({index, widget});
    }
    return members;
}

void ControlRegistry::fault(ControlId id, const char* what)
{
    throw std::logic_error("control " + controlObjectName(id).toStdString() + " " + what);
}

}  // namespace karvelo::ui
