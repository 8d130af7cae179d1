/*
 * Copies a template's plans to the end of a blueprint and shifts their indices to fit.
 */
#include "engine/data/blueprint.h"

namespace zarvolt::engine {

std::size_t Blueprint::appendInstance(const Blueprint& instance, std::int32_t parent) {
    const std::size_t start = objects.size();
    const auto offset = static_cast<std::int32_t>(start);
    objects.reserve(start + instance.objects.size());
    for (const ObjectPlan& plan : instance.objects) {
        objects.push_back(plan);
        ObjectPlan& copy = objects.back();
        // Appended at 5, a parent of 2 becomes 7.
        copy.parent = plan.parent < 0 ? parent : plan.parent + offset;
        // Shifted too, so references still count from their own file's first object.
        copy.fileStart = plan.fileStart + start;
    }
    return start;
}

}  // namespace zarvolt::engine
